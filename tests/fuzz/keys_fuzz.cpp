// Bytes from the terminal translated into key codes as the console takes
// them: while more bytes may come (an incomplete sequence waits), then with
// the terminal quiet.  The first byte picks the keyboard mode.  Besides
// memory faults the target stops on a broken promise of the translator:
// bytes used beyond those given, nothing used for a finished answer, an
// answer still incomplete when no more bytes will come, or a key code that
// is none.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/keys.h"

namespace {

void Broken(const char* what, const unsigned char* b, std::size_t n, bool final, int mode) {
  std::fprintf(stderr, "fuzz: key translation: %s (mode %d, final %d, bytes", what, mode, final ? 1 : 0);
  for (std::size_t i = 0; i < n && i < 40; ++i) std::fprintf(stderr, " %02X", b[i]);
  std::fprintf(stderr, ")\n");
  std::abort();
}

// A character (1 to 255) or a scan code shifted left by eight.
bool IsKeyCode(int code) { return (code > 0 && code < 256) || (code >= 0x100 && code <= 0xFF00 && code % 256 == 0); }

platform::KeyParseResult Checked(const unsigned char* b, std::size_t n, bool final, int mode) {
  platform::KeyParseResult r = platform::TranslateKeyBytes(b, n, final, mode);
  if (r.consumed > n) Broken("more bytes used than given", b, n, final, mode);
  if (r.status != platform::KeyParseStatus::kIncomplete && r.consumed == 0)
    Broken("an answer that uses no byte", b, n, final, mode);
  if (final && r.status == platform::KeyParseStatus::kIncomplete)
    Broken("incomplete although no more bytes come", b, n, final, mode);
  if (r.status == platform::KeyParseStatus::kKey && !IsKeyCode(r.code)) Broken("no key code", b, n, final, mode);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 4;
  // An exact copy, so that a read past the bytes given shows.
  std::vector<unsigned char> bytes(data + 1, data + size);
  const unsigned char* b = bytes.data();
  std::size_t n = bytes.size(), pos = 0;
  while (pos < n) {
    platform::KeyParseResult r = Checked(b + pos, n - pos, false, mode);
    if (r.status == platform::KeyParseStatus::kIncomplete) r = Checked(b + pos, n - pos, true, mode);
    pos += r.consumed;
  }
  for (unsigned c = 0; c < 256; ++c) (void)platform::ConvertKeyboardChar(mode, static_cast<unsigned char>(c));
  return 0;
}
