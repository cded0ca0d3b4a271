// The JPK_KPiR export of the revenue and expense ledger.
#include "main/jpk/jpk_kpir.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/jpk/jpk_period.h"
#include "main/jpk/jpk_xml.h"
#include "platform/files.h"

namespace {

enum : unsigned {
  kMsgRootVariant1 = 260,
  kMsgRootVariant2 = 261,
  kMsgNoData = 20027,           // "Brak danych do eksportu!"
  kMsgPleaseWait = 50030,       // " Proszę czekać. "
};

constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

int WorkingYear() {
  // Without an environment the year is 0, which VariantOfYear turns into variant 1.
  Environment* env = EnvCurrent();
  return env ? env->workingYear : 0;
}

// Variant 1 for the working years up to 2016, variant 2 from 2017.
int VariantOfYear(int year) { return year <= 2016 ? 1 : 2; }

// Takes the month digits of a CCYYMMDD date as they stand: "20240315" gives 0 * 10 + 3 = 3. The
// text must hold digits there, as nothing is checked.
int Month(const char* d) { return (d[4] - '0') * 10 + (d[5] - '0'); }

// The ledger's fields the export reads.
struct LedgerFields {
  // The pointers hold nothing usable until Bind has run. They are bound once and then read the
  // values of whichever record the ledger stands on, so one Bind serves a whole walk.
  DbfField *lpo, *dat, *num, *na[4], *mia, *ul1, *ul2, *op1, *op2, *psp, *pop, *zak, *ubo, *wyn, *inn, *uwa, *anu,
      *re1, *re2;
  bool Bind() {
    auto f = [](const char* n) { return BoundField(&LedgerBinding, n); };
    lpo = f("LPO"); dat = f("DAT"); num = f("NUM");
    na[0] = f("NA1"); na[1] = f("NA2"); na[2] = f("NA3"); na[3] = f("NA4");
    mia = f("MIA"); ul1 = f("UL1"); ul2 = f("UL2"); op1 = f("OP1"); op2 = f("OP2");
    psp = f("PSP"); pop = f("POP"); zak = f("ZAK"); ubo = f("UBO"); wyn = f("WYN"); inn = f("INN");
    uwa = f("UWA"); anu = f("ANU"); re1 = f("RE1"); re2 = f("RE2");
    // A single missing field refuses the whole export, so the code after Bind reads each field
    // without a null test.
    return lpo && dat && num && na[0] && na[1] && na[2] && na[3] && mia && ul1 && ul2 && op1 && op2 && psp &&
           pop && zak && ubo && wyn && inn && uwa && anu && re1 && re2;
  }
};

// Walks the entries of the period in date order (ties by record number):
// `each` is called for every entry not annulled.  The ledger's tag and
// record are restored afterwards.  0, or -1 on an engine error.
template <class Each>
int WalkPeriod(const LedgerFields& f, const char* firstDay, const char* lastDay, Each each) {
  DbfTable* t = LedgerBinding.table;
  if (!t || !LedgerBinding.tags[0]) return -1;
  // Tag and record are noted before the seek, since the walk changes both and the ledger browse
  // may be standing on this table.
  DbfTag* savedTag = d4tag_selected(t);
  int32_t savedRec = d4recno(t);
  d4tag_select(t, LedgerBinding.tags[0]);
  // Only a negative answer is an error. A first day without entries is no failure: the loop goes
  // on from where the seek landed and the date tests below decide.
  int rc = d4seek_n(t, firstDay, 8);
  int result = 0;
  if (rc < 0) result = -1;
  for (; result == 0 && rc >= 0 && !d4eof(t); rc = d4skip(t, 1)) {
    const char* d = f4ptr(f.dat);
    // CCYYMMDD texts compare in calendar order, and the tag delivers the entries by date, so the
    // first one past the last day ends the walk. The break leaves rc as it was, so this counts as
    // success.
    if (std::memcmp(d, lastDay, 8) > 0) break;
    if (std::memcmp(d, firstDay, 8) < 0) continue;
    if (f4char(f.anu) == 'A') continue;
    // The callback reads the bound fields of the current record. It must not move the ledger or
    // change its tag, or the skip would go on from the wrong place.
    each();
  }
  // A skip that fails ends the loop through its condition and is turned into -1 here, so a walk
  // cut short is not taken for a complete one.
  if (rc < 0) result = -1;
  d4tag_select(t, savedTag);
  // A number outside 1 to the record count, as at the end of the file, is no record to return to;
  // the ledger then stays where the walk ended.
  if (savedRec >= 1 && savedRec <= d4reccount(t))
    d4go(t, savedRec);
  return result;
}

// Texts of fields trimmed and joined by single blanks, or "brak" when the
// first one is empty.
std::string Joined(DbfField* const* fields, int count) {
  // The first field decides alone: with NA1 empty the answer is "brak" even when NA2 holds text.
  // With NA1 filled, empty later parts are passed over, so "Jan", "", "Sklep" gives "Jan Sklep"
  // with one blank.
  if (FieldIsEmpty(fields[0])) return "brak";
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string part = FldQStr(fields[i], kTrim);
    if (part.empty()) continue;
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out.empty() ? std::string("brak") : out;
}

// The stock value of row 1..13 of the stock-taking table; 0 (and false) when
// it cannot be read.
bool StockRow(int row, double* value) {
  *value = 0;
  DbfTable* t = StockTakingBinding.table;
  DbfField* rem = t ? BoundField(&StockTakingBinding, "REM") : nullptr;
  // The row is the record number itself. The table is left standing on that record, and its
  // earlier position is not kept.
  if (!t || !rem || row < 1 || row > d4reccount(t) || d4go(t, row) != 0) return false;
  *value = f4double(rem);
  return true;
}

}  // namespace

int CountJpkKpirEntries(const char* firstDay, const char* lastDay, JpkKpirSummary* s, int progress) {
  *s = JpkKpirSummary{};
  LedgerFields f;
  if (!f.Bind()) return -1;
  Environment* env = EnvCurrent();
  // -1 stands for no display; the callback and the closing steps below test the same value.
  int window = progress && env ? env->messageWindow : -1;
  int previous = w4select(-1);
  if (window >= 0) {
    w4activate(window);
    w4centre(0, EnvFindString(MSGID(kMsgPleaseWait)));
    w4centre(1, "Analiza księgi."_cp);
    w4(2, 1, "Ilość zapisów ="_cp);
  }
  int rc = WalkPeriod(f, firstDay, lastDay, [&] {
    ++s->rows;
    if (window >= 0) w4long(2, 17, s->rows, 5);
    // Each amount is rounded before it is added, as in the rows of the file, so the sums agree
    // with the written amounts: 10.004 twice gives 20.00, whereas rounding the sum 20.008 would
    // give 20.01.
    s->psp += ROUND(f4double(f.psp), 2);
    s->pop += ROUND(f4double(f.pop), 2);
    s->zak += ROUND(f4double(f.zak), 2);
    s->ubo += ROUND(f4double(f.ubo), 2);
    s->wyn += ROUND(f4double(f.wyn), 2);
    s->inn += ROUND(f4double(f.inn), 2);
  });
  if (window >= 0) {
    w4deactivate(window);
    w4select(previous);
  }
  return rc;
}

void JpkKpirIncome(const char* firstDay, const char* lastDay, JpkKpirSummary* s) {
  // The stock at the start of the period is the one taken at the end of the
  // month before it (row 1: the start of the year); the stock at its end is
  // the one taken at the end of its last month (row 13: the end of the year).
  int openingRow = Month(firstDay);
  // A period from March to June opens with row 3, the stock at the end of February, and closes
  // with row 7, the stock at the end of June. A whole year uses rows 1 and 13.
  int closingRow = Month(lastDay) + 1;
  if (!StockRow(openingRow, &s->openingStock)) Uwaga("Błód pobrania remanentu początkowego!"_cp);
  if (!StockRow(closingRow, &s->closingStock)) Uwaga("Błód pobrania remanentu końcowego!"_cp);
  // The column sums must already be in the summary, so the counting pass runs first. Opening stock
  // 1000, zak 5000, ubo 200, wyn 3000, inn 300 and closing stock 1500 give costs of 8000.
  s->costs = ROUND(s->openingStock + s->zak + s->ubo + s->wyn + s->inn - s->closingStock, 2);
  // Uses the costs already rounded, so P_4 agrees with the written P_3. Revenue of 12000 against
  // costs of 8000 gives 4000; a loss comes out negative.
  s->income = ROUND((s->psp + s->pop) - s->costs, 2);
}

int WriteJpkKpirFile(const char* path, const char* firstDay, const char* lastDay, const char* officeCode,
                     const JpkKpirSummary* s) {
  LedgerFields f;
  // Checked before the file is opened, so a refusal here leaves nothing to close or remove.
  if (!f.Bind() || !path || !*path) return -1;
  const int year = WorkingYear();
  // The variant follows the working year, not the dates of the period.
  const int variant = VariantOfYear(year);
  // From here on there is no early return: every path must reach FinishJpkFile, which closes the
  // file.
  if (!XmlOpenWhole(path)) return -1;

  std::string root = EnvFindString(MSGID(variant == 1 ? kMsgRootVariant1 : kMsgRootVariant2));
  WriteJpkHeading(root, variant == 1 ? "JPK_PKPIR (1)" : "JPK_PKPIR (2)", "1-0", "JPK_PKPIR",
                  variant == 1 ? "1" : "2", firstDay, lastDay, officeCode);

  WriteSubjectHeaderXml(variant == 1 ? 1 : 0, 0);

  XmlElement(1, kXmlOpenTag, "PKPIRInfo");
  XmlString(2, "P_1", JpkAmount(s->openingStock).c_str(), 0);
  XmlString(2, "P_2", JpkAmount(s->closingStock).c_str(), 0);
  XmlString(2, "P_3", JpkAmount(s->costs).c_str(), 0);
  XmlString(2, "P_4", JpkAmount(s->income).c_str(), 0);
  const int firstMonth = Month(firstDay), lastMonth = Month(lastDay);
  // In variant 1 the stock-taking at the end of the period is given only when the period ends
  // before December. A period up to June reads row 7 and dates it with the last day of the period.
  if (variant == 1 && lastMonth != 12) {
    double stock = 0;
    // A row that cannot be read costs only P_5A and P_5B; the user is told and the rest of the
    // document is still written.
    if (!StockRow(lastMonth + 1, &stock)) {
      Uwaga("Błód pobrania remanentu!"_cp);
    } else if (stock > 0) {
      XmlString(2, "P_5A", JpkXmlDate(lastDay).c_str(), 0);
      XmlString(2, "P_5B", JpkAmount(stock).c_str(), 0);
    }
  }
  XmlElement(1, 0, "PKPIRInfo");

  if (variant == 2) {
    // Variant 2 gives each month-end stock an element of its own: January to March reads rows 2, 3
    // and 4. Unreadable rows are passed over without a message.
    for (int m = firstMonth; m <= lastMonth; ++m) {
      double stock = 0;
      if (!StockRow(m + 1, &stock)) continue;
      // The row of the last month is the closing row itself, so its stock already stands in P_2
      // and is not repeated here. Months without stock have 0 and are left out too.
      if (stock > 0 && stock != s->openingStock && stock != s->closingStock) {
        XmlElement(1, kXmlOpenTag, XmlAttrTag("PKPIRSpis", "typ=\"G\""));
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, m, DaysOfMonth(year, m));
        XmlString(2, "P_5A", date, 0);
        XmlString(2, "P_5B", JpkAmount(stock).c_str(), 0);
        XmlElement(1, 0, "PKPIRSpis");
      }
    }
  }

  // The control figures are gathered afresh while the rows are written, so they describe what went
  // into the file and not what the counting pass saw.
  long rows = 0;
  double revenue = 0;
  const std::string rowTag = XmlAttrTag("PKPIRWiersz", "typ=\"G\"");
  int rc = WalkPeriod(f, firstDay, lastDay, [&] {
    // Rounded before adding, so that K_9 is the sum of the written K_7 and K_8, K_14 that of K_12
    // and K_13, and the control total that of the K_9 amounts.
    double psp = ROUND(f4double(f.psp), 2), pop = ROUND(f4double(f.pop), 2);
    double wyn = ROUND(f4double(f.wyn), 2), inn = ROUND(f4double(f.inn), 2);
    XmlElement(1, kXmlOpenTag, rowTag.c_str());
    XmlString(2, "K_1", LongQStr(f4long(f.lpo), 0), 0);
    XmlString(2, "K_2", JpkXmlDate(f4ptr(f.dat)).c_str(), 0);
    std::string num = FldQStr(f.num, kTrim);
    XmlString(2, "K_3", num.empty() ? "brak" : num.c_str(), 0);
    XmlString(2, "K_4", Joined(f.na, 4).c_str(), 0);
    DbfField* address[3] = {f.mia, f.ul1, f.ul2};
    XmlString(2, "K_5", Joined(address, 3).c_str(), 0);
    DbfField* description[2] = {f.op1, f.op2};
    XmlString(2, "K_6", Joined(description, 2).c_str(), 0);
    XmlString(2, "K_7", JpkAmount(psp).c_str(), 0);
    XmlString(2, "K_8", JpkAmount(pop).c_str(), 0);
    XmlString(2, "K_9", JpkAmount(psp + pop).c_str(), 0);
    XmlString(2, "K_10", JpkAmount(f4double(f.zak)).c_str(), 0);
    XmlString(2, "K_11", JpkAmount(f4double(f.ubo)).c_str(), 0);
    XmlString(2, "K_12", JpkAmount(wyn).c_str(), 0);
    XmlString(2, "K_13", JpkAmount(inn).c_str(), 0);
    XmlString(2, "K_14", JpkAmount(wyn + inn).c_str(), 0);
    XmlString(2, "K_15", "0", 0);
    std::string remarks = FldQStr(f.uwa, kTrim);
    // The variants differ in the last columns: remarks are K_16 in variant 1 and K_17 in variant
    // 2, where K_16A and K_16B come before them. Empty remarks write no element.
    if (variant == 1) {
      if (!remarks.empty()) XmlString(2, "K_16", remarks.c_str(), 0);
    } else {
      // The amount in RE2 decides whether the pair is written; a text in RE1 alone is not enough.
      // An amount without a text gets "brak" as K_16A.
      if (f4double(f.re2) > 0) {
        std::string research = FldQStr(f.re1, kTrim);
        XmlString(2, "K_16A", research.empty() ? "brak" : research.c_str(), 0);
        XmlString(2, "K_16B", JpkAmount(f4double(f.re2)).c_str(), 0);
      }
      if (!remarks.empty()) XmlString(2, "K_17", remarks.c_str(), 0);
    }
    XmlElement(1, 0, rowTag.c_str());
    ++rows;
    revenue += psp + pop;
  });

  // The walk's answer is handed on, so a ledger error met halfway keeps the file from getting its
  // final name.
  return FinishJpkFile("PKPIRCtrl", rows, revenue, root, path, rc);
}

const char* JpkKpirFileName(int year, int version, const char* firstDay, const char* lastDay) {
  return JpkFileName("JPK_KPiR", year, version, firstDay, lastDay);
}

namespace {


// Everything after the openers; returns whether the date dialog completed.
bool RunExport() {
  const int year = WorkingYear();
  XmlPrefixMode = 1;
  // Read from the taxpayer data, so the tables must be open by now. Without a code the run ends
  // before any window of the period is shown.
  std::string officeCode = JpkTaxOfficeCode();
  if (officeCode.empty()) return false;
  // A file the schema refuses is never written: the taxpayer data first.
  if (!CheckSubjectHeaderData(0)) return false;

  // The whole working year is the default; the period window then edits these same buffers.
  std::snprintf(JpkDateFrom, sizeof JpkDateFrom, "%04d0101", year);
  std::snprintf(JpkDateTo, sizeof JpkDateTo, "%04d1231", year);
  // Once the window has been shown each way out answers true, a cancelled one included, and the
  // caller then redraws the browse.
  if (AskJpkPeriod() != 0) return true;
  // Own copies of the eight characters, so the steps below do not depend on the shared buffers.
  const std::string first(JpkDateFrom, 8), last(JpkDateTo, 8);

  JpkKpirSummary summary;
  if (CountJpkKpirEntries(first.c_str(), last.c_str(), &summary, 1) != 0) return true;
  if (summary.rows == 0) {
    Informacja(MSGID(kMsgNoData));
    return true;
  }
  JpkKpirIncome(first.c_str(), last.c_str(), &summary);

  // Each period has its own versions: a file of another period is never
  // taken for this one.
  int version = CheckAlreadyExported(kExportJpkKpir, year, 0, 0, first.c_str(), last.c_str());
  if (version < 0) return true;
  char path[61];
  // Copied at once, because the name comes from the result ring, whose places are used again by
  // later text calls.
  std::string proposed = JpkKpirFileName(year, version, first.c_str(), last.c_str());
  if (GetFileOutputName(path, sizeof path, proposed.c_str(), 1) != 0) return true;
  // The file is written before it is registered, so a failed write enters nothing in the register.
  if (WriteJpkKpirFile(path, first.c_str(), last.c_str(), officeCode.c_str(), &summary) != 0) return true;
  // A file the register could not take (the user was told why) ends
  // without the message of an export done.
  if (RegisterJpkExport(kExportJpkKpir, year, 0, version, path, first.c_str(), last.c_str(), nullptr) > 0)
    TellJpkExportDone(path);
  return true;
}

}  // namespace

int ExportJpkKpir() {
  BrowseDefinition* browse = CurrentBrowse();
  if (browse && EmptyBrowseWarning(browse) != 0) return 0;
  bool refresh = false;
  {
    // The inner block closes the tables the run opened before the browse is redrawn, also when
    // Open fails halfway.
    JpkExportTables tables(true);
    if (tables.Open() != 0) return 0;
    refresh = RunExport();
  }
  // Redraws at the ledger's current record, or at 0 when no ledger is open.
  if (refresh && browse) browse_call(0, LedgerBinding.table ? d4recno(LedgerBinding.table) : 0);
  return 0;
}
