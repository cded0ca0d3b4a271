// The goods register's printouts and its exchange table (see inventory.h).
#include "common/goods/inventory.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/goods/catalogue_browse.h"
#include "common/goods/goods_pages.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/layouts.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace goods {

namespace {

// Prints the stock-taking sheet, the goods list with group sums and the page of stock values, and
// opens a table for exchanging goods records. The menu actions take the filter of the open browse,
// so they cover the goods that the user sees listed, and walk the goods table with a TableScan
// that puts the current record back afterwards. The sheet keeps its running page, line count and
// sums in InventorySettings, while the group list is first built in a work table and then printed
// from there.
constexpr unsigned kMsgTitle = 20168;     // "Spis towarów"
constexpr unsigned kMsgNoEntries = 50007; // " Brak pozycji !"
constexpr int kFlags = 2304;

// Sheet template lines.
enum : int {
  // kPageHeadEnd is exclusive and therefore equals kItemLine, whereas kHeadLast, kTotalLine and
  // kEndLast are the last lines themselves and get + 1 when passed to Print.
  kHeadLast = 12, kPageHead = 13, kPageHeadEnd = 18, kItemLine = 18, kTotalFirst = 19, kTotalLine = 20,
  kEndFirst = 21, kEndLast = 28,
};

// The blank entry at index 0 makes the index equal to the basis number 1 to 4 used by BasisFields.
// The text from the fourth character on also goes into the sheet's title, so the "1. " prefix must
// stay three characters long.
const char* const kBasisList[] = {"                      ",
                                  "1. wg cen ZAKUPU",
                                  "2. wg cen SPRZEDAŻY A"_cp,
                                  "3. wg cen SPRZEDAŻY B"_cp,
                                  "4. wg cen SPRZEDAŻY C"_cp,
                                  nullptr};

// The page buffer of the sheet: the template's 29 lines of 128.
struct Sheet {
  // The working copy that Put overwrites; templ stays as loaded, so that Reset can clear a row of
  // the values of the previous item.
  std::string page;
  std::string templ;
  char* Line(int n) { return page.data() + static_cast<std::size_t>(n) * kSheetWidth; }
  // Text running past the right edge is cut, so it cannot spill into the next row; row and col
  // themselves are not checked.
  void Put(int row, int col, const std::string& text) {
    for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < kSheetWidth; ++i)
      Line(row)[col + static_cast<int>(i)] = text[i];
  }
  void Reset(int row) {
    std::memcpy(Line(row), templ.data() + static_cast<std::size_t>(row) * kSheetWidth, kSheetWidth);
  }
  // The end line is exclusive: Print(18, 19) prints the item line alone.
  int Print(int first, int end) { return print_lines(page.data(), nullptr, kSheetWidth, first, end, 0, -1); }
};

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FieldText(DbfField* f) {
  // The length comes from the field, since its text lies inside the record and has no terminator
  // of its own.
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The VAT column: " ZW   " exempt, "n.pod." out of scope, else the rate.
std::string VatRateText(int kind, DbfField* rate) {
  if (kind == 4) return " ZW   ";
  if (kind == 7 || kind == 10 || kind == 11) return "n.pod.";
  char text[16];
  std::snprintf(text, sizeof text, "%*.*f", static_cast<int>(f4len(rate)), f4decimals(rate), f4double(rate));
  return text;
}

// The fields of a price basis: net, gross, kind, rate.
struct Basis {
  int net, gross, kind, rate;
};
// The three sale prices share one VAT kind and rate; the purchase price has its own pair.
Basis BasisFields(int basis) {
  switch (basis) {
    case 2: return {kCsn, kCsb, kVst, kVss};
    case 3: return {kCbn, kCbb, kVst, kVss};
    case 4: return {kCcn, kCcb, kVst, kVss};
    default: return {kCzn, kCzb, kVzt, kVzs};
  }
}

// A page length of 10 lines or fewer after the margin is not taken at its word: 72 rows with a
// margin of 6 give 66 lines, 12 rows with a margin of 4 give 60.
int UsableLines() { return Printer.rows - Printer.topMargin > 10 ? Printer.rows - Printer.topMargin : 60; }

// One copy of the sheet over the listed goods (the scan stands on the first).
int PrintCopy(InventorySettings* s, int basis, TableScan* scan, bool any) {
  Sheet sheet;
  sheet.templ.assign(static_cast<std::size_t>(kSheetTemplateLines) * kSheetWidth, ' ');
  EnvLoadBinResource(sheet.templ.data(), static_cast<int>(sheet.templ.size()), InventorySheetTemplate);
  // Lines are printed at a fixed width, so zero bytes of the template are turned into blanks.
  for (char& c : sheet.templ)
    if (c == 0) c = ' ';
  sheet.page = sheet.templ;
  // Sums, numbering and pages start afresh here because the function runs once for each copy.
  s->sumNet = s->sumVat = s->sumGross = 0;
  s->lineNumber = 0;
  s->page = 1;
  // The sheet's head.
  DbfField* na1 = BoundField(&TaxpayerBinding, "NA1");
  DbfField* na2 = BoundField(&TaxpayerBinding, "NA2");
  if (na1) sheet.Put(0, 2, FieldText(na1));
  if (na2) sheet.Put(1, 2, FieldText(na2));
  std::string title = std::string("SPIS Z NATURY ") + (kBasisList[basis] + 3);
  // Centred on the width: "SPIS Z NATURY wg cen ZAKUPU" has 27 characters, so it starts at column
  // (128 - 27) / 2 = 50.
  sheet.Put(3, (kSheetWidth - static_cast<int>(title.size())) / 2, title);
  for (int i = 0; i < 4; ++i) sheet.Put(7 + i, 4, s->members[i]);
  sheet.Put(12, 21, FullDateQStr(s->startDate));
  sheet.Put(12, 69, FullDateQStr(s->endDate));
  if (drukuj_top_margin() != 0 || sheet.Print(0, kHeadLast + 1) != 0) return -1;
  // Takes its own lines off linesLeft, so linesLeft must be set for the new page before the call.
  auto pageHead = [&]() {
    sheet.Reset(kPageHead);
    sheet.Put(kPageHead, 122, Format("%3.0f", s->page));
    s->linesLeft -= kPageHeadEnd - kPageHead;
    return sheet.Print(kPageHead, kPageHeadEnd);
  };
  s->linesLeft = UsableLines() - (kHeadLast + 1);
  if (pageHead() != 0) return -1;
  const Basis b = BasisFields(basis);
  // With no goods listed the body is skipped and the sheet still comes out, with zero totals.
  for (bool more = any; more; more = x4skip(scan, 1) == 0) {
    double quantity = f4double(G(kIlo));
    // 'N' leaves out negative quantities as well as zero ones. This stands before the numbering,
    // so the printed numbers have no gaps.
    if (s->printZero[0] == 'N' && quantity <= 0) continue;
    // Filled name fields are counted beforehand, so that the page break falls before the item's
    // first line and not between its name lines; an item without a name still takes one line.
    int need = CountFilledFields(G(kNa1), G(kNa2), G(kNa3), G(kNa4), G(kNa5), G(kNa6));
    if (need < 1) need = 1;
    if (need > s->linesLeft) {
      if (drukuj_form_feed() != 0) return -1;
      s->linesLeft = UsableLines();
      ++s->page;
      if (pageHead() != 0) return -1;
    }
    ++s->lineNumber;
    // Each line's amounts are rounded as printed, so that the total is the
    // sum of the printed lines.
    double net = ROUND(quantity * f4double(G(b.net)), 2);
    double gross = ROUND(quantity * f4double(G(b.gross)), 2);
    // VAT is the difference of the rounded amounts, not computed from the rate, so net and VAT add
    // up to gross in the printed line: 4.56 - 3.70 = 0.86.
    double vat = ROUND(gross - net, 2);
    sheet.Reset(kItemLine);
    sheet.Put(kItemLine, 0, Format("%5.0f", s->lineNumber));
    sheet.Put(kItemLine, 6, FieldText(G(kNa1)));
    sheet.Put(kItemLine, 47, FieldText(G(kJed)));
    sheet.Put(kItemLine, 53, Format("%13.4f", quantity));
    sheet.Put(kItemLine, 66, Format("%10.4f", f4double(G(b.net))));
    // The VAT text's sixth place is the gross price's first: a leading blank
    // of the price gives way to it.
    sheet.Put(kItemLine, 77, VatRateText(f4int(G(b.kind)), G(b.rate)));
    std::string grossPrice = Format("%10.4f", f4double(G(b.gross)));
    // A price of 12.5 comes as "   12.5000" and loses one blank, which spares column 82 for the
    // VAT text; 10000 fills all ten places and has to start at 82.
    if (grossPrice[0] == ' ') sheet.Put(kItemLine, 83, grossPrice.substr(1));
    else sheet.Put(kItemLine, 82, grossPrice);
    sheet.Put(kItemLine, 93, Format("%11.2f", net));
    sheet.Put(kItemLine, 105, Format("%11.2f", vat));
    sheet.Put(kItemLine, 117, Format("%11.2f", gross));
    if (sheet.Print(kItemLine, kItemLine + 1) != 0) return -1;
    --s->linesLeft;
    for (int i = 1; i < 6; ++i) {
      // Relies on the six name fields having consecutive numbers from kNa1.
      std::string more = FieldText(G(kNa1 + i));
      if (more.empty()) continue;
      // Clears the amounts of the item's first line, so that a further name line carries the name
      // only.
      sheet.Reset(kItemLine);
      sheet.Put(kItemLine, 6, more);
      if (sheet.Print(kItemLine, kItemLine + 1) != 0) return -1;
      --s->linesLeft;
    }
    s->sumNet += net;
    s->sumVat += vat;
    s->sumGross += gross;
  }
  sheet.Put(kTotalLine, 93, Format("%11.2f", s->sumNet));
  sheet.Put(kTotalLine, 105, Format("%11.2f", s->sumVat));
  sheet.Put(kTotalLine, 117, Format("%11.2f", s->sumGross));
  // lineNumber now holds the number of items printed, without those left out for their quantity.
  sheet.Put(kEndFirst, 28, Format("%5.0f", s->lineNumber));
  // The two total lines are kept together; a page opened here gets no page head.
  if (s->linesLeft < 2) {
    if (drukuj_form_feed() != 0) return -1;
    s->linesLeft = UsableLines();
  }
  if (sheet.Print(kTotalFirst, kTotalLine + 1) != 0) return -1;
  s->linesLeft -= 2;
  if (s->linesLeft < 6 && drukuj_form_feed() != 0) return -1;
  if (sheet.Print(kEndFirst, kEndLast + 1) != 0) return -1;
  return drukuj_form_feed();
}

// The sheet's window: the commission, the dates, the zero option.
bool AskSheetSettings(InventorySettings* s) {
  std::memset(s->members, ' ', sizeof s->members);
  // Each name has 40 places for the entry field and the terminator behind them.
  for (auto& m : s->members) m[40] = 0;
  std::memset(s->startDate, ' ', 8);
  std::memset(s->endDate, ' ', 8);
  s->startDate[8] = s->endDate[8] = 0;
  s->printZero[0] = 'N';
  s->printZero[1] = 0;
  int remembered = w4select(-1);
  int w = DefineAutoModyfikacjaWindow(5, 20, 10, 60, nullptr);
  if (w < 0) return false;
  w4activate(w);
  w4(0, 1, "OSOBY KOMISJI SPISOWEJ:");
  for (int i = 0; i < 4; ++i) {
    char label[4];
    std::snprintf(label, sizeof label, "%d.", i + 1);
    w4(1 + i, 1, label);
    g4(1 + i, 4, s->members[i]);
    g4width(40, 40);
  }
  w4(5, 1, "Data rozpoczęcia:"_cp);
  g4date(5, 20, s->startDate);
  g4picture("DD-MM/YY");
  g4valid(test_daty);
  w4(6, 1, "Data zakończenia:"_cp);
  g4date(6, 20, s->endDate);
  g4picture("DD-MM/YY");
  g4valid(test_daty);
  w4(7, 1, "Czy drukować pozycje dla których ilość równa się zero:"_cp);
  g4(7, 56, s->printZero);
  g4width(1, 1);
  g4call(wybierz_tak_nie, 0);
  return ReadWindowAndClose(w, remembered) != kKeyEsc;
}

void Redraw() {
  if (CurrentBrowse()) browse_call(0, 0);
}

BrowseDefinition* Browse() { return CurrentBrowse(); }
// Without an open browse the filter is null and its value 0.
ScanFilterRoutine BrowseFilter() { return Browse() ? Browse()->filter : nullptr; }
intptr_t BrowseFilterValue() { return Browse() ? Browse()->filterValue : 0; }

// The group list's columns.
TabuColumn g_groupColumns[16];
void DefineGroupColumns() {
  TableBinding* w = &GoodsWorkBinding;
  ResetTabuDefinition(g_groupColumns, sizeof g_groupColumns);
  struct Col {
    const char* name;
    const char* description;
    int field;
  } cols[] = {{" lp ", nullptr, kLpo},          {"kod", nullptr, kKod},         {"nazwa", nullptr, kNa1},
              {" cd ", nullptr, kNa2},          {" cd ", nullptr, kNa3},        {" cd ", nullptr, kNa4},
              {" cd ", nullptr, kNa5},          {" cd ", nullptr, kNa6},        {"ilość"_cp, nullptr, kIlo},
              {"KWiU", nullptr, kKwu},          {" jm ", nullptr, kJed},        {"cena zakup", nullptr, kCzn},
              {"wart.zakup", "netto", kWzn},    {"cena sprz A", nullptr, kCsn}, {"wart.sprz A", "netto", kWsn},
              {"uwagi", nullptr, kUwa}};
  int group = 0;
  // Each column gets a group number of its own, 1 to 16. The list fills all 16 places of
  // g_groupColumns, so a further column needs a larger array.
  for (const Col& c : cols) DefineTabuColumn(c.name, c.description, &w->fields[c.field], 4, ++group);
}

int PrintGroupList() {
  DbfTable* t = GoodsBinding.table;
  if (set_lock(t, -1) != 0) return 0;
  // The record and the order are noted before the list is built, and put back after the print
  // whether or not the build succeeded.
  int32_t before = d4recno(t);
  DbfTag* tag = d4tag_selected(t);
  if (ReserveGoodsWorkFiles() == 0 && CreateGoodsWorkTable() == 0) {
    if (BuildGoodsGroupList(BrowseFilter(), BrowseFilterValue()) == 0) {
      DbfTable* w = GoodsWorkBinding.table;
      // The work table must be read in the order of appending: its sum lines belong behind their
      // groups, and the partly blanked codes would sort elsewhere.
      d4tag_select(w, nullptr);
      DefineGroupColumns();
      TableScan scan{};
      x4init(&scan, w, nullptr, 0);
      prn_tab_rap(g_groupColumns, &scan, w, nullptr, MSGID(kMsgTitle), nullptr, nullptr, 0);
    }
    if (GoodsWorkBinding.table) d4close(GoodsWorkBinding.table);
  }
  DeleteGoodsWorkFiles();
  d4tag_select(t, tag);
  d4unlock(t);
  if (before > 0) d4go(t, before);
  return 0;
}

int PrintSheetItem() {
  InventorySettings* s = RegisterInventorySettings();
  // Stands in when no register supplies settings; the answers then last for this one print.
  InventorySettings local{};
  if (!s) s = &local;
  if (!AskSheetSettings(s)) return 0;
  DbfTable* t = GoodsBinding.table;
  TableScan scan{};
  // This scan only finds out whether anything is listed. It is released before the result is
  // tested, so both outcomes leave the goods table on its former record; the print opens a scan of
  // its own.
  int rc = InitDbScan(&scan, t, BrowseFilter(), BrowseFilterValue(), kScanSaveRecord | kScanTop);
  DbScan(&scan, kScanBack | kScanRestoreRecord | kScanFreeRecord);
  if (rc != 0) {
    Uwaga(MSGID(kMsgNoEntries));
    return 0;
  }
  int basis = get_menu_function(" WYBIERZ ", kBasisList, 1, -1, -1);
  if (basis < 1) return 0;
  PrintInventorySheet(s, basis, BrowseFilter(), BrowseFilterValue());
  return 0;
}

// Takes the sums as net and gross pairs in the order of SumInventoryValue: the purchase pair goes
// to row 3, sale prices A, B and C to rows 5 to 7. For B, i is 1 and the pair is sums[4] and
// sums[5]. The page has no terminators, so only the text's own bytes are copied.
void FillValue(char* page, const double sums[8]) {
  auto put = [&](int row, int col, double v) {
    std::string text = Format("%13.2f", v);
    std::memcpy(page + row * 78 + col, text.data(), text.size());
  };
  put(3, 33, sums[0]);
  put(3, 48, sums[1]);
  for (int i = 0; i < 3; ++i) {
    put(5 + i, 33, sums[2 + 2 * i]);
    put(5 + i, 48, sums[3 + 2 * i]);
  }
}

}  // namespace

int PrintInventorySheet(InventorySettings* s, int basis, ScanFilterRoutine filter, intptr_t value) {
  DbfTable* t = GoodsBinding.table;
  if (!t || !s || basis < 1 || basis > 4) return -1;
  TableScan scan{};
  int rc = InitDbScan(&scan, t, filter, value, kScanSaveRecord | kScanLock | kScanTop);
  // Results of 2 or below zero end the print. Of the rest, 0 means that the scan stands on a
  // record, and any other still prints a sheet without items.
  if (rc == 2 || rc < 0) return -1;
  int result = -1;
  bool any = rc == 0;
  // A failed opening is accepted when the binding already holds a table, as PrintCopy needs only
  // its fields for the head.
  if (OpenTaxpayerTable() == 0 || TaxpayerBinding.table) {
    Environment* env = EnvCurrent();
    if (init_prn(t, "SPN", "Spis z natury", kSheetWidth, kFlags) == 0) {
      result = 0;
      for (;;) {
        // The previous copy ran the scan to its end, so each copy starts again from the top.
        if (any) x4top(&scan);
        if (PrintCopy(s, basis, &scan, any) != 0) {
          result = -1;
          break;
        }
        // copiesLeft counts the copies still to come after this one: a value of 2 gives three
        // sheets.
        if (!env || env->copiesLeft <= 0) break;
        --env->copiesLeft;
      }
    }
    deinit_prn();
    if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
  }
  DbScan(&scan, kScanUnlock | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return result;
}

// Copies the filtered records to the work table and adds a sum line after each run of codes with
// the same first three characters, then a grand total. Codes ABC001, ABC002 and ABD001 give
// ABC001, "   002", ABC***, ABD001, ABD*** and a line of asterisks. The code field must have at
// least three places, and the first tag of the source must bring equal beginnings together, or a
// group would be summed in pieces.
int BuildGroupList(const GroupListOf& of, ScanFilterRoutine filter, intptr_t value) {
  DbfTable* t = of.source->table;
  DbfTable* w = of.work->table;
  if (!t || !w) return -1;
  TabuShowBusy(" Proszę czekać. "_cp);
  TableScan scan{};
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, of.source->tags[0]);
  int rc = InitDbScan(&scan, t, filter, value, kScanSaveRecord | kScanTop);
  // A result of 1 also counts as success and leaves the work table without any line, even the
  // total.
  int result = rc == 0 || rc == 1 ? 0 : -1;
  auto W = [&](int i) { return of.work->fields[i]; };
  double group[2] = {0, 0}, total[2] = {0, 0};
  // A line of sums: the code, the name, the summed fields.
  auto sumLine = [&](const std::string& code, const char* name, const double* sums) {
    if (d4append_start(w, 0) != 0) return false;
    // Fields that are not summed stay blank in a sum line instead of showing what the buffer held
    // before.
    std::memset(d4record(w), ' ', d4record_width(w));
    f4assign_n(W(of.code), code.data(), static_cast<uint32_t>(code.size()));
    f4assign(W(of.name), name);
    for (int i = 0; i < of.sumCount; ++i) f4assign_double(W(of.sums[i]), sums[i]);
    return d4append(w) == 0;
  };
  auto groupLine = [&](std::string code) {
    code.replace(3, 3, "***");
    return sumLine(code, " Suma grupy ", group);
  };
  if (rc == 0) {
    long number = 0;
    std::string groupCode;
    bool inGroup = false;
    const std::size_t codeLength = f4len(of.source->fields[of.code]);
    for (bool more = true; more && result == 0; more = x4skip(&scan, 1) == 0) {
      std::string code(f4ptr(of.source->fields[of.code]), codeLength);
      // Tested before the new record is appended, so that the sum line lands right behind its
      // group.
      if (inGroup && code.compare(0, 3, groupCode, 0, 3) != 0) {
        if (!groupLine(groupCode)) result = -1;
        inGroup = false;
      }
      if (result != 0 || d4append_start(w, 0) != 0) {
        result = -1;
        break;
      }
      // The record is copied as raw bytes, so both tables must have the same fields in the same
      // places.
      std::memcpy(d4record(w), d4record(t), d4record_width(w));
      // Numbers the goods only, since sum lines do not pass here; a negative field index means
      // that the list has no number field.
      if (of.number >= 0) f4assign_long(W(of.number), ++number);
      if (inGroup) {
        // The first record of a group shows the full code, the following ones only what comes
        // after the common beginning.
        std::memset(f4assign_ptr(W(of.code)), ' ', 3);
      } else {
        groupCode = code;
        group[0] = group[1] = 0;
        inGroup = true;
      }
      if (d4append(w) != 0) result = -1;
      for (int i = 0; i < of.sumCount; ++i) {
        group[i] += f4double(of.source->fields[of.sums[i]]);
        total[i] += f4double(of.source->fields[of.sums[i]]);
      }
    }
    // No later code closes the last group, so it gets its sum line here.
    if (result == 0 && inGroup && !groupLine(groupCode)) result = -1;
    if (result == 0 && !sumLine(std::string(codeLength, '*'), " RAZEM      ", total)) result = -1;
    d4flush(w);
  }
  DbScan(&scan, kScanBack | kScanRestoreRecord | kScanFreeRecord);
  d4tag_select(t, tag);
  TabuShowBusy(nullptr);
  return result;
}

// Sums the net purchase value and the net sale value A; the other amounts stay blank in the sum
// lines.
int BuildGoodsGroupList(ScanFilterRoutine filter, intptr_t value) {
  static const int kSums[2] = {kWzn, kWsn};
  return BuildGroupList({&GoodsBinding, &GoodsWorkBinding, kKod, kNa1, kLpo, kSums, 2}, filter, value);
}

void SumInventoryValue(ScanFilterRoutine filter, intptr_t value, double sums[8]) {
  for (int i = 0; i < 8; ++i) sums[i] = 0;
  DbfTable* t = GoodsBinding.table;
  if (!t) return;
  // Net and gross alternate, purchase first and then sale A, B and C; FillValue places the sums by
  // this order.
  const int fields[8] = {kWzn, kWzb, kWsn, kWsb, kWbn, kWbb, kWcn, kWcb};
  TableScan scan{};
  if (InitDbScan(&scan, t, filter, value, kScanSaveRecord | kScanTop) == 0) {
    do {
      for (int i = 0; i < 8; ++i) sums[i] += f4double(G(fields[i]));
    } while (x4skip(&scan, 1) == 0);
  }
  DbScan(&scan, kScanBack | kScanRestoreRecord | kScanFreeRecord);
}

// Sums the listed goods, shows the filled template and prints it only when the user leaves with
// F2.
int InventoryValueItem(int) {
  double sums[8];
  SumInventoryValue(BrowseFilter(), BrowseFilterValue(), sums);
  std::string page(static_cast<std::size_t>(kValueTemplateLines) * 78, ' ');
  EnvLoadBinResource(page.data(), static_cast<int>(page.size()), InventoryValueTemplate);
  for (char& c : page)
    if (c == 0) c = ' ';
  FillValue(page.data(), sums);
  std::string bold(page.size(), ' ');
  int key = edytuj_memory(page.data(), bold.data(), kValueTemplateLines, 78, "Wartość spisu"_cp, 1, 1, 0);
  if (key == kKeyF2 && init_prn(GoodsBinding.table, "SUM", "Wartość spisu"_cp, 78, kFlags) == 0) {
    Environment* env = EnvCurrent();
    for (;;) {
      if (drukuj_top_margin() != 0 || drukuj_nazwa_wlasciciela() != 0 ||
          print_lines(page.data(), nullptr, 78, 0, kValueTemplateLines, 0, -1) != 0 || drukuj_form_feed() != 0)
        break;
      if (!env || env->copiesLeft <= 0) break;
      --env->copiesLeft;
    }
  }
  // Reached also when nothing was printed or a copy broke off.
  deinit_prn();
  if (CurrentBrowse()) return browse_call(0, d4recno(GoodsBinding.table)) == 0 ? 0 : -1;
  return 0;
}

// Kind 1 is the group list, any other the stock-taking sheet. The result is 0 whatever became of
// the print.
int GoodsPrintItem(int kind) {
  if (kind == 1) PrintGroupList();
  else PrintSheetItem();
  Redraw();
  return 0;
}

namespace {
// Its table pointer is null until OpenInventoryExchangeTable fills it through the binding slots.
TableBinding g_exchange{};
}

// Gives the exchange table the field layout of the goods table, in the caller's folder. Mode 0
// opens an existing file only, any other mode makes it afresh, so the former contents are lost.
int OpenInventoryExchangeTable(int mode, const char* folder) {
  const TableSource* goodsSource = FindTableSource("Q5TOWA  .DBF");
  if (!goodsSource) return -1;
  // A copy is changed, because the found entry describes the goods table itself and must keep its
  // own folder.
  TableSource source = *goodsSource;
  source.folder = kFolderGiven;
  static TableLayout layout;
  if (ReadTableLayout(&source, &layout, nullptr, 0) != 0) return -1;
  layout.source = &source;
  // Only the first tag of the goods table is taken over.
  layout.tagCount = 1;
  layout.boundTags = 1;
  std::string dir = folder ? folder : "";
  BindingSlots slots = BindingSlotsOf(&g_exchange);
  int rc = OpenTableLayout(&layout, "Q5SPISEX.DBF", 0, mode == 0 ? kOpenNoCreate : kOpenCreateAfresh, &slots,
                           dir.c_str());
  return rc == 0 && g_exchange.table ? 0 : -1;
}

TableBinding& InventoryExchangeBinding() { return g_exchange; }

// Reports the error code held in the settings of the open exchange table, or -1 when none is open.
int ActivateInventoryExchangeFields() {
  DbfTable* t = g_exchange.table;
  if (!t) return -1;
  return t->settings->errorCode;
}

}  // namespace goods
