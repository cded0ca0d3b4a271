/*
 * Writes XML under a temporary name and renames it at the close. Both calls derive that name from
 * the path, so they must be given the same one.
 */
#include "common/xml_whole_file.h"

#include <cstdio>
#include <string>

#include "env/cp_literal.h"
#include "env/folders.h"
#include "env/io/xml_writer.h"
#include "env/qstr.h"
#include "env/screen/msgbox.h"

namespace {

std::string Temporary(const char* path) { return std::string(path) + ".tmp"; }

}  // namespace

int XmlOpenWhole(const char* path) { return XmlOpen(Temporary(path).c_str()); }

int XmlCloseWhole(const char* path, int ok) {
  const std::string native = OsPath(Temporary(path).c_str());
  // XmlClose is tested first, so the output is closed even when ok is zero.
  if (XmlClose() != 0 || !ok) {
    std::remove(native.c_str());
    return -1;
  }
  if (std::rename(native.c_str(), OsPath(path).c_str()) != 0) {
    std::remove(native.c_str());
    Alarm(PrintfQStr("Błąd zapisu pliku %s"_cp, path));
    return -1;
  }
  return 0;
}
