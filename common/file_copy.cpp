// Copying a file as it stands.
#include "common/file_copy.h"

#include <cstdio>

#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"

namespace {

constexpr unsigned kMsgFileOpenError = 20157;  // "Błąd otwarcia pliku"

}  // namespace

int CopyFileBlocks(const char* source, const char* target) {
  std::FILE* in = std::fopen(OsPath(source).c_str(), "rb");
  if (!in) {
    MessageWindow(kMwError, MSGID(kMsgFileOpenError), source, nullptr);
    return 0;
  }
  // Opening for writing empties an existing target, so it happens only once the source is known to
  // open.
  std::FILE* out = std::fopen(OsPath(target).c_str(), "wb");
  if (!out) {
    std::fclose(in);
    MessageWindow(kMwError, MSGID(kMsgFileOpenError), target, nullptr);
    return 0;
  }
  char block[4096];
  bool ok = true;
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;)
    if (std::fwrite(block, 1, n, out) != n) ok = false;
  // A read returning 0 means either the end or an error, and only ferror tells them apart.
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  // Closing flushes buffered bytes, so a full disk may show up only here.
  if (std::fclose(out) != 0) ok = false;
  return ok ? 1 : 0;
}
