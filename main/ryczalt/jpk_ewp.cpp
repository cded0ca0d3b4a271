// The JPK_EWP export of the revenue register.
#include "main/ryczalt/jpk_ewp.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/ryczalt/revenue_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/jpk/jpk_period.h"
#include "main/jpk/jpk_xml.h"
#include "main/ryczalt/revenue_screen.h"

namespace {

// Exports the revenue register's entries of a chosen period as a JPK_EWP file. ExportJpkEwp
// refuses a year without a variant, opens the tables and lets RunExport ask for the period, check
// the entries, write the file and register it, in that order. Checking and writing share
// WalkPeriod, so both see the same entries in the same order. The layout comes from a row of
// kVariants picked by the working year, and one writer serves every row. A faulty entry's record
// number travels back to the browse, which is then called with it.
enum : unsigned {
  kMsgNoData = 20027,          // "Brak danych do eksportu!"
};

constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

// A box of a row: a rate column, the sum of the boxes before it
// (kSumOfBoxes) or the remarks (kRemarks).
enum : int { kSumOfBoxes = -2, kRemarks = -3 };
// The negative codes above stand in `column.field` in place of a revenue field, so the writer must
// test for them before it asks RevenueColumnAmount for a value.
struct Box {
  const char* name;
  RevenueRateColumn column;
};

// One published variant of the form.
struct JpkEwpVariant {
  int firstYear, lastYear;
  unsigned rootMessage;
  const char* systemCode;
  const char* schemaVersion;
  const char* variant;
  int subjectFlag;       // the second flag of WriteSubjectHeaderXml
  bool rowType;          // EWPWiersz typ="G"
  Box boxes[12];
  int boxCount;
  int totalBox;          // the box whose sum is SumaPrzychodow
};

// Box order is the order of the elements in the file, and `totalBox` is a zero-based index into
// it. In the first row index 5 is K_10, the sum of K_5 to K_9; K_11 comes later and stays out of
// the total. In the second row index 9 is K_14. Inserting a box means adjusting both `boxCount`
// and `totalBox`.
const JpkEwpVariant kVariants[] = {
    {0, 2020, 262, "JPK_EWP (1)", "1-0", "1", 0, true,
     {{"K_5", {kRevWza, -1, nullptr, -1}},
      {"K_6", {kRevUin, -1, nullptr, -1}},
      {"K_7", {kRevUsl, -1, nullptr, -1}},
      {"K_8", {kRevPro, -1, nullptr, -1}},
      {"K_9", {kRevHan, -1, nullptr, -1}},
      {"K_10", {kSumOfBoxes, -1, nullptr, -1}},
      {"K_11", {kRevNie, -1, nullptr, -1}}},
     7, 5},
    {2022, 9999, 268, "JPK_EWP (3)", "1-1", "3", 1, false,
     {{"K_5", {kRevWza, -1, nullptr, -1}},
      {"K_6", {kRevUin, -1, nullptr, -1}},
      {"K_7", {kRevZdr, -1, nullptr, -1}},
      {"K_8", {kRevNaw, -1, nullptr, -1}},
      {"K_9", {kRevKom, -1, nullptr, -1}},
      {"K_10", {kRevNie, -1, nullptr, -1}},
      {"K_11", {kRevUsl, kRevNaj, nullptr, -1}},
      {"K_12", {kRevPro, -1, nullptr, -1}},
      {"K_13", {kRevHan, -1, nullptr, -1}},
      {"K_14", {kRevRaz, -1, nullptr, -1}},
      {"K_15", {kRemarks, -1, nullptr, -1}}},
     11, 9},
};

// Both ends of a range are included. A year between the ranges, such as 2021, gives nullptr, which
// callers take as "cannot be written".
const JpkEwpVariant* VariantOf(int year) {
  for (const JpkEwpVariant& v : kVariants)
    if (year >= v.firstYear && year <= v.lastYear) return &v;
  return nullptr;
}

int WorkingYear() { return EnvCurrent()->workingYear; }

bool Empty(DbfField* f) { return std::string(FldQStr(f, kTrim)).empty(); }

// Walks the entries of the period in date order, the tag and record kept;
// `each` returns false to stop.  0, or -1 on an engine error.
template <class Each>
int WalkPeriod(const char* firstDay, const char* lastDay, Each each) {
  DbfTable* t = RevenueTable();
  DbfField* dpr = RevenueField(kRevDpr);
  // Without the date tag the walk could not stop at the first later entry, so a missing tag is an
  // error.
  if (!t || !dpr || !RevenueTag(kRevTagDate)) return -1;
  DbfTag* savedTag = d4tag_selected(t);
  int32_t savedRec = d4recno(t);
  d4tag_select(t, RevenueTag(kRevTagDate));
  // The seek may land on a later date when no entry has exactly the first day; that is accepted,
  // and the loop tests the dates itself. Code 3 is the end of the table.
  int rc = d4seek_n(t, firstDay, 8);
  int result = 0;
  for (; rc >= 0 && rc != 3 && !d4eof(t); rc = d4skip(t, 1)) {
    // The field's bytes are compared by length, since they are not a terminated string. In
    // CCYYMMDD form text order is date order: "20240131" comes before "20240201".
    const char* d = f4ptr(dpr);
    if (std::memcmp(d, lastDay, 8) > 0) break;
    if (std::memcmp(d, firstDay, 8) < 0) continue;
    if (!each()) break;
  }
  if (rc < 0) result = -1;
  d4tag_select(t, savedTag);
  // A table that stood before its first or past its last record has no record to return to, so the
  // position is then left alone.
  if (savedRec >= 1 && savedRec <= d4reccount(t)) d4go(t, savedRec);
  return result;
}

}  // namespace

bool JpkEwpYearWritable(int year) { return VariantOf(year) != nullptr; }

const char* JpkEwpFileName(int year, int version, const char* firstDay, const char* lastDay) {
  return JpkFileName("JPK_EWP", year, version, firstDay, lastDay);
}

int CheckJpkEwpEntries(const char* firstDay, const char* lastDay, long* rows, int32_t* faulty) {
  *rows = 0;
  *faulty = 0;
  DbfField* num = RevenueField(kRevNum);
  int rc = WalkPeriod(firstDay, lastDay, [&] {
    // The walk stops at the first entry without a number, so `*rows` then holds only the entries
    // before it.
    if (Empty(num)) {
      *faulty = d4recno(RevenueTable());
      return false;
    }
    ++*rows;
    return true;
  });
  if (rc != 0) return -1;
  return *faulty ? 1 : 0;
}

int WriteJpkEwpFile(const char* path, const char* firstDay, const char* lastDay, const char* officeCode,
                    JpkEwpSums* sums) {
  const JpkEwpVariant* v = VariantOf(WorkingYear());
  // The year and the path are tested before anything is opened, so a refusal here touches no file.
  if (!v || !path || !*path) return -1;
  *sums = JpkEwpSums{};
  if (!XmlOpenWhole(path)) return -1;
  std::string root = EnvFindString(MSGID(v->rootMessage));
  WriteJpkHeading(root, v->systemCode, v->schemaVersion, "JPK_EWP", v->variant, firstDay, lastDay, officeCode);
  WriteSubjectHeaderXml(1, v->subjectFlag);

  // The same text opens and closes each row, so it is built once before the walk.
  const std::string rowTag = v->rowType ? XmlAttrTag("EWPWiersz", "typ=\"G\"") : std::string("EWPWiersz");
  int rc = WalkPeriod(firstDay, lastDay, [&] {
    XmlElement(1, kXmlOpenTag, rowTag.c_str());
    XmlString(2, "K_1", LongQStr(f4long(RevenueField(kRevLpo)), 0), 0);
    XmlString(2, "K_2", JpkXmlDate(f4ptr(RevenueField(kRevDat))).c_str(), 0);
    XmlString(2, "K_3", JpkXmlDate(f4ptr(RevenueField(kRevDpr))).c_str(), 0);
    XmlString(2, "K_4", FldQStr(RevenueField(kRevNum), kTrim), 0);
    double sum = 0, total = 0;
    for (int i = 0; i < v->boxCount; ++i) {
      const Box& b = v->boxes[i];
      if (b.column.field == kRemarks) {
        std::string a = FldQStr(RevenueField(kRevUw1), kTrim), c = FldQStr(RevenueField(kRevUw2), kTrim);
        // The two remark fields are joined by a space only when both are filled; with neither, the
        // element is left out altogether.
        std::string text = a.empty() ? c : c.empty() ? a : a + " " + c;
        if (!text.empty()) XmlString(2, b.name, text.c_str(), 0);
        continue;
      }
      // The sum box takes what the boxes before it have added up and is not added again itself.
      // With 100.10 in K_5, 50.25 in K_7 and zeros elsewhere, K_10 gets 150.35.
      double value = b.column.field == kSumOfBoxes ? ROUND(sum, 2) : RevenueColumnAmount(b.column);
      if (b.column.field != kSumOfBoxes) sum += value;
      if (i == v->totalBox) total = value;
      XmlString(2, b.name, JpkAmount(value).c_str(), 0);
    }
    XmlElement(1, 0, rowTag.c_str());
    ++sums->rows;
    // Rounding after each row keeps binary fractions from building up over a long register.
    sums->revenue = ROUND(sums->revenue + total, 2);
    return true;
  });
  // The walk's result goes along with the control count and sum, so that a walk broken off by an
  // engine error is not taken for a complete document.
  return FinishJpkFile("EWPCtrl", sums->rows, sums->revenue, root, path, rc);
}

namespace {


// The entry without a document number, told in four lines.
void TellMissingNumber(int32_t record) {
  DbfTable* t = RevenueTable();
  // The check pass has already put the register back on its earlier record, so the faulty one must
  // be fetched again before its fields are read.
  d4go(t, record);
  std::string field = std::string("Puste pole ") + "\"Nr dowodu księgowego\""_cp;
  std::string date = DateFmtQStr(f4ptr(RevenueField(kRevDpr)), "DD-MM-CCYY");
  std::string entry = PrintfQStr("l.p. = %i z %s.", static_cast<int>(f4long(RevenueField(kRevLpo))), date.c_str());
  MessageWindow(kMwError | kMwTitle, "BŁĄD DANYCH!"_cp, field.c_str(), entry.c_str(), "Eksport zostanie przerwany.",
                nullptr);
}

// Everything after the openers: the record the browse shows afterwards.
int32_t RunExport() {
  const int year = WorkingYear();
  XmlPrefixMode = 1;
  std::string officeCode = JpkTaxOfficeCode();
  if (officeCode.empty()) return 0;
  // A file the schema refuses is never written: the taxpayer data first.
  if (const JpkEwpVariant* v = VariantOf(year); v && !CheckSubjectHeaderData(v->subjectFlag)) return 0;
  // The whole working year is set as the period before the question, for example 20240101 to
  // 20241231.
  std::snprintf(JpkDateFrom, sizeof JpkDateFrom, "%04d0101", year);
  std::snprintf(JpkDateTo, sizeof JpkDateTo, "%04d1231", year);
  if (AskJpkPeriod() != 0) return 0;
  // The period is copied out of the shared date buffers as exactly eight characters each; all
  // later steps use these copies.
  const std::string first(JpkDateFrom, 8), last(JpkDateTo, 8);
  long rows = 0;
  int32_t faulty = 0;
  int rc = CheckJpkEwpEntries(first.c_str(), last.c_str(), &rows, &faulty);
  if (rc < 0) return 0;
  if (rc == 1) {
    TellMissingNumber(faulty);
    // The faulty record is returned rather than 0, so that the browse is called with the entry to
    // be corrected.
    return faulty;
  }
  if (rows == 0) {
    Informacja(MSGID(kMsgNoData));
    return 0;
  }
  // Each date range has its own versions.
  int version = CheckAlreadyExported(kExportJpkEwp, year, 0, 0, first.c_str(), last.c_str());
  if (version < 0) return 0;
  char path[61];
  std::string proposed = JpkEwpFileName(year, version, first.c_str(), last.c_str());
  if (GetFileOutputName(path, sizeof path, proposed.c_str(), 1) != 0) return 0;
  // The file is whole before its row names it.
  JpkEwpSums sums{};
  // When writing fails the function leaves before the registration, so the e-filing register gets
  // no row for a file that does not exist.
  if (WriteJpkEwpFile(path, first.c_str(), last.c_str(), officeCode.c_str(), &sums) != 0) return 0;
  // A file the register could not take (the user was told why) ends
  // without the message of an export done.
  if (RegisterJpkExport(kExportJpkEwp, year, 0, version, path, first.c_str(), last.c_str(), nullptr) > 0)
    TellJpkExportDone(path);
  return 0;
}

}  // namespace

int ExportJpkEwp(int) {
  BrowseDefinition* browse = CurrentBrowse();
  // Without a current browse the export still runs; the empty-browse test and the final browse
  // call are then skipped.
  if (browse && EmptyBrowseWarning(browse) != 0) return 0;
  if (!JpkEwpYearWritable(WorkingYear())) {
    MessageWindow(kMwError, "Eksport JPK_EWP za rok 2021 nie jest możliwy:"_cp,
                  "ten rok wymaga wariantu JPK_EWP (2), którego program nie tworzy."_cp,
                  "Plik JPK_EWP (1) nie ma pól na przychody tego roku."_cp, nullptr);
    return 0;
  }
  int32_t record = 0;
  {
    // The inner block ends the life of `tables` before the browse is called below.
    JpkExportTables tables(false);
    if (tables.Open() != 0) return 0;
    record = RunExport();
  }
  if (browse) browse_call(0, record);
  return 0;
}
