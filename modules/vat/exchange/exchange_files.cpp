// The exchange files' checks, read-only opening and export staging (see
// exchange_files.h).
#include "modules/vat/exchange/exchange_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/engine_settings.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// A DBF header is 32 bytes of table data, 32 bytes for each field and a closing 0x0D byte.
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kDescriptorBytes = 32;
constexpr std::size_t kMaxFields = 255;

// Both readers put little-endian numbers together byte by byte, so neither the alignment of the
// buffer nor the byte order of the machine matters.
unsigned Word(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned long Long(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

std::string Name(const fs::path& path) { return path.filename().string(); }

}  // namespace

// Two blanks in a row become the two year digits and a lone blank is dropped: "Q5SPEX  .DBF" with
// 2024 gives "Q5SPEX24.DBF".
std::string ExchangeFilePath(const std::string& folder, const char* name, int year) {
  std::string file;
  char yy[3];
  // The second modulo keeps a negative year within 00 to 99, so the result fits the three bytes of
  // yy.
  std::snprintf(yy, sizeof yy, "%02d", ((year % 100) + 100) % 100);
  for (const char* p = name; *p; ++p) {
    if (*p != ' ') {
      file += *p;
    } else if (p[1] == ' ') {
      file += yy;
      ++p;
    }
  }
  return platform::NativePath((folder + "/" + file).c_str());
}

// Stops at the first mismatch and puts the file's name before the reason; why may be null.
int CheckExchangeLayout(const std::string& path, DbfTable* layout, std::string* why) {
  const std::string name = Name(path);
  auto fail = [&](const std::string& reason) {
    if (why) *why = name + ": " + reason;
    return -1;
  };
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return fail("brak pliku");
  const auto size = fs::file_size(path, ec);
  if (ec) return fail("plik nieczytelny");
  std::ifstream in(path, std::ios::binary);
  // Room for 8225 bytes. A small file ends sooner, so a short read is normal and only the count
  // actually read is used.
  std::vector<unsigned char> head(kHeaderBytes + kDescriptorBytes * (kMaxFields + 1) + 1);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  if (got < kHeaderBytes) return fail("plik obcięty"_cp);
  const unsigned long records = Long(&head[4]);
  const unsigned headerLength = Word(&head[8]);
  const unsigned recordLength = Word(&head[10]);
  // With headerLength no larger than what was read, the later tests against headerLength also keep
  // every index inside the bytes read.
  if (headerLength < kHeaderBytes + 1 || headerLength > got) return fail("uszkodzony nagłówek"_cp);
  const int count = d4num_fields(layout);
  std::size_t at = kHeaderBytes;
  unsigned long width = 1;  // the deletion mark
  for (int j = 1; j <= count; ++j, at += kDescriptorBytes) {
    DbfField* f = d4field_j(layout, j);
    // A 0x0D where a descriptor should start means the file has fewer fields than the layout.
    if (at + kDescriptorBytes > headerLength || head[at] == 0x0D)
      return fail(PrintfQStr("brak pola %s", f4name(f)));
    // Eleven name bytes go into twelve zeroed ones, so the name is terminated even when it fills
    // its place.
    char field[12] = {};
    std::memcpy(field, &head[at], 11);
    char type = static_cast<char>(head[at + 11]);
    // Type F counts as N, so a numeric column passes under either letter.
    if (type == 'F') type = 'N';
    const unsigned length = head[at + 16];
    const unsigned decimals = head[at + 17];
    if (std::strcmp(field, f4name(f)) != 0) return fail(PrintfQStr("pole %s zamiast %s", field, f4name(f)));
    if (type != f4type(f) || length != f4len(f) || (type == 'N' && static_cast<int>(decimals) != f4decimals(f)))
      return fail(PrintfQStr("pole %s innego typu lub szerokości"_cp, field));
    width += length;
  }
  // After the last expected field the end mark must follow; anything else there is a further
  // field.
  if (at >= headerLength || head[at] != 0x0D) return fail("nadmiarowe pola");
  if (width != recordLength) return fail("zła długość rekordu"_cp);
  // Computed in 64 bits so large counts don't wrap. Header 97, record 50 and 10 records need 597
  // bytes; a longer file passes, for instance one with an end-of-file byte.
  if (static_cast<unsigned long long>(size) <
      headerLength + static_cast<unsigned long long>(records) * recordLength)
    return fail(PrintfQStr("plik obcięty (%lu rekordów w nagłówku)"_cp, records));
  return 0;
}

// The settings belong to the whole engine, so the caller's values are put back whether or not the
// open succeeds.
DbfTable* OpenExchangeForReading(const std::string& path) {
  EngineSettings* s = &EnvCurrent()->engineSettings;
  const int32_t autoOpen = s->autoOpen, readOnly = s->readOnly;
  s->autoOpen = 0;
  s->readOnly = 1;
  s->errorCode = 0;
  DbfTable* t = d4open(s, path.c_str());
  s->autoOpen = autoOpen;
  s->readOnly = readOnly;
  if (!t) s->errorCode = 0;
  return t;
}

// mkdtemp rewrites the X's in place and needs a writable, terminated buffer. On failure stage_
// stays empty, which ok() reports.
ExportStage::ExportStage(const std::string& folder) : folder_(platform::NativePath(folder.c_str())) {
  std::string pattern = folder_ + "/.q5eksport.XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data())) stage_ = buffer.data();
}

// The error_code form is used so that a failed removal doesn't throw out of the destructor.
ExportStage::~ExportStage() {
  if (stage_.empty()) return;
  std::error_code ec;
  fs::remove_all(stage_, ec);
}

// One file that can't be moved doesn't stop the rest, but makes the result false.
bool ExportStage::Commit() {
  if (stage_.empty()) return false;
  std::error_code ec;
  bool all = true;
  for (fs::directory_iterator it(stage_, ec), end; !ec && it != end; it.increment(ec)) {
    // An old file of the name in another letter case is the one replaced.
    const std::string target = platform::NativePath((folder_ + "/" + Name(it->path())).c_str());
    std::error_code moved;
    fs::rename(it->path(), target, moved);
    if (moved) all = false;
  }
  return all && !ec;
}
