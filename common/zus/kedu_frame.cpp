// The frame of the KEDU files (see kedu_frame.h).
#include "common/zus/kedu_frame.h"

#include <cstdio>
#include <cstring>

#include "common/decl/rep_writers.h"
#include "common/formatters.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf_field.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned { kMsgMaker = 20100 };
constexpr const char* kProgramSymbol = "QUILLANER WIN";
constexpr const char* kProgramVersion = "2025.00.01";
constexpr const char* kRepName = "platnik.rep";

// version, first year and month, root attributes (common messages), classic
// reports, RCA total in p29, annual health settlement.
const KeduLayout kLayouts[] = {
    {1, 0, 1, 20431, true, false, false},     // ".../2016/KEDU_4_3"
    {2, 2019, 1, 20432, true, false, false},  // ".../2018/KEDU_5"
    {3, 2020, 6, 20433, true, true, false},   // ".../2020/KEDU_5_2"
    {4, 2022, 1, 20434, false, true, false},  // ".../2021/KEDU_5_4"
    {5, 2023, 1, 20435, false, true, true},   // ".../2022/KEDU_5_5"
    {6, 2024, 9, 20436, false, true, true},   // ".../2024/KEDU_5_6"
};

}  // namespace

// Scans the whole table and keeps the last row already begun, so the rows must stay in ascending
// order of period. May 2020 gives version 2, June 2020 gives version 3, and January 2021 also
// gives 3 because a later year passes whatever the month. The first row starts at year 0 and so
// covers the periods before 2019.
const KeduLayout* KeduLayoutOfPeriod(int year, int month) {
  const KeduLayout* found = &kLayouts[0];
  for (const KeduLayout& l : kLayouts)
    if (year > l.fromYear || (year == l.fromYear && month >= l.fromMonth)) found = &l;
  return found;
}

std::string KeduMoney(double value) {
  // Adding 0.0 turns a negative zero into a plain one, so a tiny negative value that rounds to
  // zero is written as 0.00 and not as -0.00.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ROUND(value, 2) + 0.0);
  return text;
}

void KeduAmount(int indent, const char* tag, double value, bool skipZero) {
  // The zero test is left to XmlString, which gets the rounded text: 0.004 reaches it as 0.00.
  XmlString(indent, tag, KeduMoney(value).c_str(), skipZero ? kXmlSkipZero : 0);
}

std::string KeduTag(int n) { return "p" + std::to_string(n); }

void KeduTitleCode(int indent, const char* tag, const std::string& code) {
  std::string c = code;
  // Brings the code to exactly six characters, padding a short one and cutting a long one, so that
  // the loop can index positions 4 and 5. A code of 0510 becomes 051000 and is split into 0510, 0
  // and 0. Blanks among the first four characters are left as they are.
  c.resize(6, ' ');
  for (std::size_t i = 4; i < 6; ++i)
    if (c[i] == ' ') c[i] = '0';
  XmlElement(indent, kXmlOpenTag, tag);
  WriteZusP1P2(indent + 1, c.c_str());
  XmlElement(indent, 0, tag);
}

std::string KeduDocumentTag(const char* name, int id) { return PrintfQStr("%s id_dokumentu=\"%i\"", name, id); }
std::string KeduBlockTag(const char* name, int id) { return PrintfQStr("%s id_bloku=\"%i\"", name, id); }

void KeduDateBlock(const char* tag, DbfField* date) {
  XmlElement(2, kXmlOpenTag, tag);
  XmlField(3, "p1", date, 0);
  XmlElement(2, 0, tag);
}

std::string KeduDate(const std::string& date) {
  // Fewer than eight characters, or only blanks, count as no date; otherwise 20240131 becomes
  // 2024-01-31 and characters past the eighth are ignored.
  if (date.size() < 8 || date.find_first_not_of(' ') == std::string::npos) return "";
  return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

bool KeduTitleCodeGiven(const std::string& code, const std::string& person, const char* remedy) {
  // Trailing blanks do not count towards the four characters, so a field holding 051 and a blank
  // has length 3 and is refused. A code of blanks only finds no position and gets length 0.
  std::size_t length = code.find_last_not_of(' ');
  length = length == std::string::npos ? 0 : length + 1;
  if (length >= 4) return true;
  MessageWindow(kMwWarning | kMwTitle, "Brak danych ubezpieczonego wymaganych w pliku:"_cp, person.c_str(),
                "kod tytułu ubezpieczenia"_cp, remedy, nullptr);
  return false;
}

void WriteKeduPayer(const KeduPayer& p) {
  XmlElement(2, kXmlOpenTag, "II");
  XmlString(3, "p1", NipDigitsOfText(p.nip.c_str()), 0);
  XmlString(3, "p2", NipDigitsOfText(p.regon.c_str()), 0);
  if (p.natural) {
    XmlString(3, "p3", NipDigitsOfText(p.pesel.c_str()), 0);
    // Another kind, a blank one included, leaves out p5 as well, so a document number is not
    // written without its kind.
    if (p.idKind == "1" || p.idKind == "2") {
      XmlString(3, "p4", p.idKind.c_str(), 0);
      XmlString(3, "p5", NipDigitsOfText(p.idNumber.c_str()), 0);
    }
  }
  XmlString(3, "p6", p.shortName.c_str(), 0);
  // The elements of a natural person are split into two groups because p6, written for both sorts
  // of payer, has to come between them in number order.
  if (p.natural) {
    XmlString(3, "p7", p.surname.c_str(), 0);
    XmlString(3, "p8", p.firstName.c_str(), 0);
    XmlString(3, "p9", KeduDate(p.birthDate).c_str(), 0);
  }
  XmlElement(2, 0, "II");
}

// Works on a name relative to the current folder, so WriteKeduFile calls it only after entering
// the export folder. That caller ignores the result: a file already there does not stop the KEDU
// file.
int WritePlatnikRep(const KeduPayer& p) {
  // Created only when it is not there: an existing file stays untouched.
  std::FILE* f = std::fopen(OsPath(kRepName).c_str(), "wx");
  if (!f) return 0;
  const char* today = get_cur_das(0);
  for (const char* line : {"<!DOCTYPE BDPLAT SYSTEM 'BDPLAT.DTD'[", "<!ENTITY wersja '000.00'>",
                           "<!ENTITY strona.kodowa 'ISO 8859-2'>]>", "<BDPLAT>", "<PLATNIK>", "<DOPL>"})
    WriteRepString(f, line);
  WriteRepText(f, p.natural ? "F" : "P", 1, 1);
  WriteRepDate(f, today, 8);
  WriteRepDate(f, today, 8);
  WriteRepCharRun(f, ' ', 24);
  WriteRepString(f, "</DOPL>");
  WriteRepString(f, "<GDPZ>");
  for (int i = 0; i < 3; ++i) {
    WriteRepCharRun(f, ' ', 1);
    WriteRepCharRun(f, '0', 1);
    WriteRepCharRun(f, ' ', 18);
  }
  WriteRepString(f, "</GDPZ>");
  WriteRepString(f, "<ADIPL>");
  WriteRepDigits(f, p.nip.c_str(), 10);
  WriteRepText(f, NipDigitsOfText(p.regon.c_str()), 14, 1);
  // Used for the values that only a natural person has. The lines of this file are told apart by
  // order and width, so for a firm each of them is still written instead of being dropped.
  const std::string none;
  // The kind and the number of the document depend on the same test, so both lines are filled or
  // both are empty.
  const bool document = p.natural && (p.idKind == "1" || p.idKind == "2");
  WriteRepText(f, NipDigitsOfText((p.natural ? p.pesel : none).c_str()), 11, 1);
  WriteRepText(f, (document ? p.idKind : none).c_str(), 1, 1);
  WriteRepText(f, NipDigitsOfText((document ? p.idNumber : none).c_str()), 9, 1);
  WriteRepText(f, p.shortName.c_str(), 31, 1);
  WriteRepText(f, (p.natural ? p.surname : none).c_str(), 31, 1);
  WriteRepText(f, (p.natural ? p.firstName : none).c_str(), 22, 1);
  WriteRepDate(f, p.natural ? p.birthDate.c_str() : nullptr, 8);
  WriteRepString(f, "</ADIPL>");
  WriteRepString(f, "<ADKP>");
  WriteRepCharRun(f, ' ', 146);
  WriteRepString(f, "</ADKP>");
  WriteRepString(f, "<NRBP>");
  WriteRepCharRun(f, ' ', 20);
  WriteRepText(f, p.account.c_str(), 36, 1);
  for (int i = 0; i < 4; ++i) WriteRepCharRun(f, 'X', 1);
  WriteRepCharRun(f, ' ', 1);
  for (const char* line : {"</NRBP>", "</PLATNIK>", "</BDPLAT>"}) WriteRepString(f, line);
  std::fclose(f);
  return 1;
}

std::string KeduNamePart(const std::string& text) {
  std::string s = text;
  // The conversion works in the string's own buffer, so s keeps its size. The loop after it
  // replaces one character by one, turning a backslash or colon that is still there into an
  // apostrophe.
  ConvXmlExportName(s.data());
  // The folder separators of either system never reach the name either.
  for (char& c : s)
    if (c == '\\' || c == ':') c = '\'';
  return s;
}

int WriteKeduFile(const KeduFileJob& job) {
  if (!job.layout || !job.body) return -1;
  DirRecord where{};
  // Resolved before SaveDir, so this failure can return without restoring anything.
  if (!TransDir(job.folder, &where)) return -1;
  // Must come before ChangeDir. From here on each way out calls RestoreDir, or the program would
  // go on working in the export folder.
  SaveDir();
  // A folder that cannot be entered fails the file: nothing is written in
  // the folder that was current.
  if (ChangeDir(&where, 0, 0) != 0) {
    RestoreDir();
    return -1;
  }
  // Written before the XML output is opened, so it stays in the folder even if the KEDU file fails
  // later.
  if (job.repPayer) WritePlatnikRep(*job.repPayer);
  // Keeps this value when XmlOpenWhole fails.
  int rc = -1;
  // Kept in memory until it is written whole: a refused file never stands
  // in the folder, and an older file of the name stays until then.
  if (XmlOpenWhole(job.name.c_str())) {
    const std::string root = XmlAttrTag("KEDU", RcQStr(job.layout->rootMessage));
    XmlElement(0, kXmlOpenTag, root.c_str());
    XmlElement(1, kXmlOpenTag, "naglowek.KEDU");
    XmlElement(2, kXmlOpenTag, "program");
    XmlString(3, "producent", RcQStr(kMsgMaker), 0);
    XmlString(3, "symbol", kProgramSymbol, 0);
    XmlString(3, "wersja", kProgramVersion, 0);
    XmlElement(2, 0, "program");
    XmlField(2, "data_utworzenia_KEDU", job.creationDate, 0);
    XmlElement(1, 0, "naglowek.KEDU");
    // A failure status is held and not returned at once, because the output still has to be closed
    // and the folder restored.
    const int written = job.body(job.value);
    XmlElement(0, 0, "KEDU");
    // A non-zero status from the body is passed as ok = 0, which makes the close discard the
    // collected output.
    const int closed = XmlCloseWhole(job.name.c_str(), written == 0 ? 1 : 0);
    // The body's own status wins over the close: a body returning 3 gives 3, although the close
    // then answers -1. With a body status of 0 the result is that of the close.
    rc = written != 0 ? written : closed;
  }
  RestoreDir();
  return rc;
}

void KeduHealthFormBlock(int indent, const char* tag, const KeduHealthForm& h) {
  // Tested before the opening tag, so an unknown form leaves no empty block. It also means that
  // the default case below is reached by 'R' alone.
  if (h.form != 'P' && h.form != 'L' && h.form != 'R' && h.form != 'K') return;
  XmlElement(indent, kXmlOpenTag, tag);
  const int i = indent + 1;
  switch (h.form) {
    case 'P':
      XmlString(i, "p1", "true", 0);
      KeduAmount(i, "p2", h.income, false);
      KeduAmount(i, "p3", h.basis, false);
      KeduAmount(i, "p4", h.contribution, false);
      break;
    case 'L':
      XmlString(i, "p5", "true", 0);
      KeduAmount(i, "p6", h.income, false);
      KeduAmount(i, "p7", h.basis, false);
      KeduAmount(i, "p8", h.contribution, false);
      break;
    // This form has no income element; h.income is ignored.
    case 'K':
      XmlString(i, "p9", "true", 0);
      KeduAmount(i, "p10", h.basis, false);
      KeduAmount(i, "p11", h.contribution, false);
      break;
    default:
      XmlString(i, "p12", "true", 0);
      // Either the cost mark with p15 or the income in p13 is written, never both; the basis and
      // the contribution follow in both cases.
      if (h.ownCost) {
        XmlString(i, "p14", "true", 0);
        KeduAmount(i, "p15", h.cost, false);
      } else {
        KeduAmount(i, "p13", h.income, false);
      }
      KeduAmount(i, "p16", h.basis, false);
      KeduAmount(i, "p17", h.contribution, false);
      break;
  }
  XmlElement(indent, 0, tag);
}

namespace {
double FieldAmount(DbfField* (*field)(const char*), const char* name) {
  DbfField* f = field(name);
  // A field the record does not have counts as zero.
  return f ? f4double(f) : 0;
}
char FieldFlag(DbfField* (*field)(const char*), const char* name) {
  DbfField* f = field(name);
  // Only the first character is read; a missing field gives a blank, which the caller treats as
  // not marked.
  return f ? f4ptr(f)[0] : ' ';
}
}  // namespace

// Adds the three ZAP fields and subtracts the three ZWR fields without looking at the form flags.
// With ZAPP 300 and ZWRL 120 the balance is 180; a negative result is a refund.
double KeduAnnualHealthBalance(DbfField* (*field)(const char* name)) {
  double balance = 0;
  for (const char* name : {"ZAPP", "ZAPL", "ZAPR"}) balance += FieldAmount(field, name);
  for (const char* name : {"ZWRP", "ZWRL", "ZWRR"}) balance -= FieldAmount(field, name);
  return balance;
}

void KeduAnnualHealthBlock(int indent, const char* tag, int year, DbfField* (*field)(const char* name)) {
  XmlElement(indent, kXmlOpenTag, tag);
  const int i = indent + 1;
  // The settlement belongs to the year before the one passed in: 2024 writes 2023.
  XmlString(i, "p1", std::to_string(year - 1).c_str(), 0);
  DbfField* zfo = field("ZFO");
  // ZFO 2 or 4 sets p2 and 3 sets p3. With another value, or without the field, both are written
  // as false.
  const long change = zfo ? f4long(zfo) : 0;
  XmlString(i, "p2", change == 2 || change == 4 ? "true" : "false", 0);
  XmlString(i, "p3", change == 3 ? "true" : "false", 0);
  // Each form's column: its flag, the box of the flag, then the boxes of
  // its six amounts (the scale column has no p6).
  struct Column {
    const char* flag;
    int box;
    // The amount of fields[k] goes to the element numbered boxes[k], so the two arrays must keep
    // the same order.
    const char* fields[6];
    int boxes[6];
  };
  static const Column kColumns[] = {
      {"FORP", 4, {"PRZP", "RPWP", "RSKP", "SSKP", "ZAPP", "ZWRP"}, {5, 7, 8, 9, 10, 11}},
      {"FORL", 12, {"PRZL", "RPWL", "RSKL", "SSKL", "ZAPL", "ZWRL"}, {13, 14, 15, 16, 17, 18}},
      {"FORR", 19, {"PRZR", "RPWR", "RSKR", "SSKR", "ZAPR", "ZWRR"}, {20, 21, 22, 23, 24, 25}}};
  for (const Column& c : kColumns) {
    // A form not marked 'T' is left out whole, its amounts included; several marked forms are
    // written one after another.
    if (FieldFlag(field, c.flag) != 'T') continue;
    XmlString(i, KeduTag(c.box).c_str(), "true", 0);
    for (int k = 0; k < 6; ++k) KeduAmount(i, KeduTag(c.boxes[k]).c_str(), FieldAmount(field, c.fields[k]), false);
  }
  const double balance = KeduAnnualHealthBalance(field);
  // Both elements are written each time and at most one is above zero: a balance of 180 gives p26
  // 180.00 and p27 0.00, while -45 gives 0.00 and 45.00.
  KeduAmount(i, "p26", balance > 0 ? balance : 0, false);
  KeduAmount(i, "p27", balance < 0 ? -balance : 0, false);
  XmlElement(indent, 0, tag);
}
