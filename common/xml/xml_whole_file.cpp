// An XML file that takes its name only when it was written whole.
#include "common/xml/xml_whole_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>

#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgWriteError = 50033;  // "Błąd zapisu na dysk lub brak miejsca na dysku."

std::string Temporary(const char* path) { return std::string(path ? path : "") + ".tmp"; }

}  // namespace

int XmlOpenWhole(const char* path) {
  if (!path || !*path) return 0;
  // A folder the file cannot be made in is told now, as before any of the
  // work; the file itself is kept in memory until it is written whole, so
  // that nothing half-written stands in the folder while a refusal or a
  // question waits for the user.
  const std::string temporary = Temporary(path);
  const std::string native = OsPath(temporary.c_str());
  // A file of that name already there (left by an earlier run) is only
  // opened, not taken away: the writing at the end replaces it.
  std::error_code error;
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(native, error));
  std::FILE* probe = std::fopen(native.c_str(), existed ? "ab" : "wb");
  if (!probe) {
    EnvAlarm(temporary.c_str());
    return 0;
  }
  std::fclose(probe);
  if (!existed) std::remove(native.c_str());
  return XmlOpenMemory(temporary.c_str());
}

int XmlCloseWhole(const char* path, int ok) {
  std::string bytes;
  if (XmlCloseInto(&bytes) != 0 || !ok || !path || !*path) return -1;
  const std::string temporary = Temporary(path);
  const std::string native = OsPath(temporary.c_str());
  std::FILE* f = std::fopen(native.c_str(), "wb");
  bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f && std::fclose(f) != 0) written = false;
  if (!written) {
    std::remove(native.c_str());
    EnvAlarm(MSGID(kMsgWriteError), temporary.c_str());
    return -1;
  }
  // Only a complete file takes the name; an older file of that name stays
  // until then.
  if (std::rename(native.c_str(), OsPath(path).c_str()) != 0) {
    std::remove(native.c_str());
    Alarm(PrintfQStr("Błąd zapisu pliku %s"_cp, path));
    return -1;
  }
  return 0;
}
