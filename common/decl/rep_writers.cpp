/*
 * Writes the lines of a fixed-width text export, finds the export folders and looks codes up in
 * fixed tables. Field and identifier values go through WriteRepText, which pads, cuts and converts
 * them in a local buffer; it, the character runs and the dates all end in WriteLine, which adds
 * the newline. WriteRepString alone writes its text directly, at its own length. The code lookups
 * share one linear search, and the folder functions hand out result strings, the year folder being
 * derived from the plain one.
 */
#include "common/decl/rep_writers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/firm/zus_options.h"
#include "common/formatters.h"
#include "env/dbf/dbf_field.h"
#include "env/io/folders.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// The Polish capitals of the program code page and their ISO 8859-2 codes,
// as a pair table ended by a zero pair.
struct IsoPairs {
  // Nine pairs and the closing zero pair; the zero initialisation supplies the end mark, so the
  // constructor fills only the first 18 entries.
  std::uint16_t pairs[2 * 9 + 2] = {};
  IsoPairs() {
    static constexpr unsigned char kIso[9] = {0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAC, 0xAF};
    const char* capitals = "ĄĆĘŁŃÓŚŹŻ"_cp;
    for (int i = 0; i < 9; ++i) {
      // The cast through unsigned char keeps a code above 127 from being sign-extended into a
      // different 16-bit value.
      pairs[2 * i] = static_cast<unsigned char>(capitals[i]);
      pairs[2 * i + 1] = kIso[i];
    }
  }
};
const std::uint16_t* IsoCapitals() {
  // Built at the first call and kept for the rest of the run, so the returned pointer stays valid.
  static const IsoPairs table;
  return table.pairs;
}

void WriteLine(std::FILE* file, const char* line, int length) {
  if (!file) return;
  std::fwrite(line, 1, static_cast<std::size_t>(length), file);
  std::fputc('\n', file);
}

// Each code list ends with an empty entry.
const char* const kAbsenceCodes[] = {
    "D11 ", "D121", "D122", "D123", "D211", "D221", "D31 ", "D32 ", "D501", "D502", "D503", "D504", "D505", "D506",
    "D507", "P111", "P112", "P121", "P122", "P130", "P140", "P151", "P152", "P155", "P311", "P312", "P313", "P314",
    "P315", "P321", "P322", "P331", "P332", "P333", "P334", "P350", "P900", "P901", "P902", "P903", "P999", "S211",
    "S212", "S213", "S214", "S215", "S216", "S220", "S223", "S224", "S311", "S312", "S313", "S314", "S315", "S316",
    "S317", "S318", "S321", "S322", "S323", "S324", "S331", "S332", "S333", "S334", "S335", "S336", "S337", "S338",
    "S350", "S500", "S501", "S502", "P319", "P325", "P327", "S319", "S320", "S325", "S326", "S327", "S328", "P398",
    "P399", "S398", "S399", "D508", "S329", "D510", "D511", "D512", "S339", "S340", "P337", "P338", ""};
const char* const kZusBreakCodes[] = {
    "11 ", "12 ", "21 ", "22 ", "31 ", "32 ", "50 ", "111", "112", "121", "122", "130", "140", "151", "152",
    "155", "211", "212", "213", "214", "215", "216", "220", "311", "312", "313", "314", "315", "316", "317",
    "318", "321", "322", "323", "324", "331", "332", "333", "334", "335", "336", "337", "338", "350", "900",
    "901", "902", "903", "319", "320", "325", "326", "327", "328", "398", "399", "329", "51 ", "339", "340", ""};
const char* const kAbsenceCodesN[] = {"N111", "N112", "N121", "N122", "N151", "N152", "N155", "N311", "N312", "N313",
                                      "N314", "N321", "N322", "N331", "N332", "N333", "N334", "N350", "N800", "N999",
                                      "N319", "N325", "N327", "N398", "N399", "N900", "N337", "N338", ""};

// The comparison takes exactly `width` bytes, so `code` must have that many readable and needs no
// terminator. The blanks count: "D11 " gives 0 in the four-character table, while "D11" followed
// by a zero byte gives -1.
int CodeIndex(const char* const* table, int width, const char* code) {
  if (!code) return -1;
  for (int i = 0; table[i][0]; ++i)
    if (std::memcmp(table[i], code, static_cast<std::size_t>(width)) == 0) return i;
  return -1;
}

}  // namespace

void WriteRepText(std::FILE* file, const char* text, int width, int convert) {
  // The text is cut to the width before it goes into the line, so that a
  // whole field longer than the line never runs past it.
  width = std::clamp(width, 0, static_cast<int>(kRepLineMax));
  char line[kRepLineMax + 1];
  std::memset(line, ' ', sizeof line);
  // The length is bounded by the width, so the text need not be terminated within it. A null text
  // has length 0 and still gives a line of blanks: "ABC" at width 5 becomes "ABC" and two blanks.
  std::size_t length = text ? strnlen(text, static_cast<std::size_t>(width)) : 0;
  if (length) std::memcpy(line, text, length);
  line[width] = 0;
  if (convert) ConvChars(line, width, IsoCapitals(), kConvUpper);
  WriteLine(file, line, width);
}

void WriteRepString(std::FILE* file, const char* text) {
  if (!file || !text) return;
  std::fputs(text, file);
  std::fputc('\n', file);
}

void WriteRepField(std::FILE* file, DbfField* field, int width) {
  if (!field) return;
  // A null field writes no line at all, unlike a null text in WriteRepText. The copy is made by
  // the field's length and supplies the terminator at which the shorter value ends.
  std::string value(f4ptr(field), f4len(field));
  WriteRepText(file, value.c_str(), width, 1);
}

void WriteRepDigits(std::FILE* file, const char* text, int width) {
  WriteRepText(file, NipDigitsOfText(text ? text : ""), width, 1);
}

void WriteRepCharRun(std::FILE* file, char character, int count) {
  // A negative count becomes 0 and leaves just the newline.
  count = std::clamp(count, 0, static_cast<int>(kRepLineMax));
  char line[kRepLineMax];
  std::memset(line, character, static_cast<std::size_t>(count));
  WriteLine(file, line, count);
}

// The parts are rearranged by position without checking the date: "20240305" gives "05032024". A
// text shorter than eight characters is filled with blanks on the right.
void WriteRepDate(std::FILE* file, const char* date, int length) {
  char source[8];
  std::memset(source, ' ', sizeof source);
  if (date) std::memcpy(source, date, strnlen(date, 8));
  bool blank = std::all_of(source, source + 8, [](char c) { return c == ' '; });
  // Only the unbroken run of blanks at the start is replaced. With length 4, "    0305" becomes
  // "00000305" and is written as "05030000"; with length 2 just the first two blanks change.
  if (!blank)
    for (int i = 0; i < std::min(length, 8) && source[i] == ' '; ++i) source[i] = '0';
  char line[8] = {source[6], source[7], source[4], source[5], source[0], source[1], source[2], source[3]};
  WriteLine(file, line, 8);
}

const char* ExportFolder() {
  // The length is bounded by the array, so a folder name that fills it completely needs no
  // terminator.
  std::string folder(ZusOptions.payerFolder, strnlen(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder));
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  if (folder.empty()) folder = WorkDirQStr();
  // A closing backslash is exchanged for '/', so "C:\ZUS\" becomes "C:\ZUS/" and does not end with
  // two separators.
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty() || folder.back() != '/') folder += '/';
  if (folder.size() > 227) folder.resize(227);
  return QuickStr(folder.c_str(), -1, 0);
}

const char* ExportYearFolder(int year) {
  std::string folder = ExportFolder();
  // The separator must come off before the year is added: "/zus/" and 2024 give "/zus.W2024/".
  if (!folder.empty()) folder.pop_back();
  return PrintfQStr("%s.W%i/", folder.c_str(), year);
}

int AbsenceCodeIndex(const char* code) { return CodeIndex(kAbsenceCodes, 4, code); }
// Break codes are three characters wide, the other two tables four; the width passed must match
// the entries of the table.
int ZusBreakCodeIndex(const char* code) { return CodeIndex(kZusBreakCodes, 3, code); }
int AbsenceCodeIndexN(const char* code) { return CodeIndex(kAbsenceCodesN, 4, code); }
