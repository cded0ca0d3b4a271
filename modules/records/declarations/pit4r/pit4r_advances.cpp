// The PIT-4R monthly advances (see pit4r_advances.h).
#include "modules/records/declarations/pit4r/pit4r_advances.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <cstring>
#include <set>
#include <vector>
#include <string>

#include "common/cash/settlement.h"
#include "common/decl/decl_options.h"
#include "common/decl/payments/payment_orders.h"
#include "common/firm/zus_options.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/monthly/month_rows.h"
#include "modules/records/declarations/monthly/month_sheet.h"
#include "modules/records/declarations/pit4r/pit4r_print.h"
#include "modules/records/declarations/pit4r/pit4r_xml.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Keeps one row of monthly tax advances per month: sums them from salaries and contracts, lets the
// user correct them, then prints, exports and orders payment of the result. The list opened by
// Pit4rAdvancesBrowse drives everything through its menu, and its handlers share the current
// record of Pit4AdvancesBinding, whose field buffer the formulas, the month window and the
// printouts read directly. The row must therefore be current, and repositioned after work that may
// move it, before a field is read or set. The working year picks the formulas, the window lines
// and the field that holds the payable amount.
enum : unsigned { kMsgTitle = 293, kMsgOrderTitle = 171, kMsgAskTransfer = 20058, kMsgSheetCaption = 169 };
// Two independent switches: 2018 changes the recalculation formulas, 2023 changes the payable
// amount from KZA to O04 and the monthly printout.
constexpr int kFirstYearOfNewRules = 2018, kFirstYearOfReduction = 2023;

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfTable* Rows() { return Pit4AdvancesBinding.table; }
DbfField* F(const char* name) { return BoundField(&Pit4AdvancesBinding, name); }
// A field the table lacks reads as 0, and Set skips it, so one set of formulas serves tables of
// differing structure. Without RWY, for instance, the O04 formula yields KZA.
double V(const char* name) { return F(name) ? f4double(F(name)) : 0; }
void Set(const char* name, double v) {
  if (DbfField* f = F(name)) ToFieldCopyDouble(f, v);
}
// Stops an amount at zero: an excess of deductions is dropped here, not carried into another
// month.
double Positive(double x) { return x > 0 ? x : 0; }

}  // namespace

// Persons are counted by distinct KOD with a positive advance, while the sum takes in every row
// visited. KOD 7 with 100 and 50 and KOD 8 with 0 give 1 person and 150. The sums are to be used
// only when the result is 0, as MonthItem does.
int SumSalaryAdvancesOfMonth(int month, long* persons, double* advances) {
  *persons = 0;
  *advances = 0;
  std::set<long> counted;
  TableBinding* b = &SalariesBinding;
  const int rc = ForEachSalaryPaidInMonth(month, [&] {
    const double advance = f4double(BoundField(b, "ODZ"));
    *advances += advance;
    // The set keeps a person paid several times in the month from being counted more than once.
    if (advance > 0) counted.insert(f4long(BoundField(b, "KOD")));
  });
  *persons = static_cast<long>(counted.size());
  return rc;
}

// Works like the salary sum but gives no head count; P01 is filled from salaries alone. The result
// code of the walk is passed on for the caller to test.
int SumContractAdvancesOfMonth(int month, double* advances) {
  *advances = 0;
  TableBinding* b = &ContractsBinding;
  return ForEachContractPaidInMonth(month, [&] {
    const long type = f4long(BoundField(b, "TYP"));
    // Contracts of other types are visited but add nothing to the sum.
    if (type == 1 || type == 2) *advances += f4double(BoundField(b, "NPO"));
  });
}

// Here RZA holds just Z01 and Z02, so D03 and D04 enter at ZAP, which also deducts O05. The steps
// run in this order because each reads the field the previous one stored.
void RecalcPit4rMonthBefore2018() {
  Set("RZA", V("Z01") + V("Z02"));
  Set("ZAP", Positive(V("RZA") + V("D01") + V("D02") + V("D03") + V("D04") - (V("O01") + V("O02") + V("O03") + V("O05"))));
  Set("KZA", Positive(V("ZAP") - V("WYN")));
}

// D03 and D04 are already inside RZA, so adding them again at ZAP would count them twice. With Z01
// 1000, D04 200, O01 50 and WYN 3, the rest zero, RZA is 1200, ZAP 1150 and KZA 1147; RWY 1200
// then brings O04 to 0, not -53.
void RecalcPit4rMonth() {
  Set("RZA", V("Z01") + V("Z02") + V("D04") + V("D03"));
  // The floor is applied before WYN is taken off, so a negative balance never reaches the KZA
  // step.
  Set("ZAP", Positive(V("RZA") + V("D01") + V("D02") - (V("O01") + V("O02") + V("O03"))));
  Set("KZA", Positive(V("ZAP") - V("WYN")));
  Set("O04", Positive(V("KZA") - V("RWY")));
}

namespace {

// ---- the month window -----------------------------------------------------------------

// One line of a month window's layout: the field, its label, computed or not.
struct WindowLine {
  const char* field;
  const char* label;
  // A computed line is shown read-only and gets no recalculation rule; its value comes from the
  // Recalc formulas.
  bool computed;
};
struct WindowLayout {
  int firstYear, lastYear;
  const WindowLine* lines;
  int count;
};
// The order of the lines is the order of both the window and the printed sheet, so moving an entry
// changes both.
const WindowLine kBefore2018[] = {
    {"P01", "Ilość podatników"_cp, false},
    {"Z01", "Zaliczki od wynagrodzeń"_cp, false},
    {"Z02", "Dniówki obrachunkowe itp..."_cp, false},
    {"RZA", "RAZEM", true},
    {"O01", "Zaliczki, których pobór został ograniczony art.32 ust.2"_cp, false},
    {"D01", "Zaliczki do pobrania w związku z ogranicz. w poprzednich m-cach"_cp, false},
    {"D02", "Dodatkowo pobrany podatek z rozliczenia za rok ubiegły"_cp, false},
    {"O02", "Nadpłaty z rozliczenia za rok ubiegły, zwroty w gotówce"_cp, false},
    {"O03", "Pobrany podatek, przekazany na PFRON oraz zakł. fundusz rehabilit."_cp, false},
    {"D04", "Zaliczki od umów zlecenia i o dzieło"_cp, false},
    {"D03", "Zaliczki od innych należności (umowa aktywizacyjna)"_cp, false},
    {"ZAP", "KWOTA POBRANEGO PODATKU", true},
    {"WYN", "Wynagrodzenie płatnika"_cp, false},
    {"KZA", "KWOTA DO WPŁATY"_cp, true},
};
const WindowLine k2018[] = {
    {"Z01", "1. Zaliczki od wynagrodzeń ze stosunku pracy"_cp, false},
    {"P01", "   ilość podatników"_cp, false},
    {"Z02", "2. Dniówki obrachunkowe itp..."_cp, false},
    {"D04", "3. Zaliczki od umów zlecenia i o dzieło"_cp, false},
    {"D03", "4. Zaliczki od innych należności (umowa aktywizacyjna)"_cp, false},
    {"RZA", "5.RAZEM zaliczki (1+2+3+4)", true},
    {"O01", "6. Zaliczki, których pobór został ograniczony art.32 ust.2"_cp, false},
    {"D01", "7. Zaliczki do pobrania w związku z ogranicz. w poprzednich m-cach"_cp, false},
    {"D02", "8. Dodatkowo pobrany podatek z rozliczenia za rok ubiegły"_cp, false},
    {"O02", "9. Nadpłaty z rozliczenia za rok ubiegły, zwroty w gotówce"_cp, false},
    {"O03", "10. Pobrany podatek, przekazany na PFRON"_cp, false},
    {"ZAP", "11. Kwota pobranego podatku", true},
    {"WYN", "12. Wynagrodzenie płatnika"_cp, false},
    {"KZA", "13. Kwota do wpłaty"_cp, true},
};
// Differs from the previous layout by having no O02 line, which shifts the printed numbering from
// 9 on.
const WindowLine k2020[] = {
    {"Z01", "1. Zaliczki od wynagrodzeń ze stosunku pracy"_cp, false},
    {"P01", "   ilość podatników"_cp, false},
    {"Z02", "2. Dniówki obrachunkowe itp..."_cp, false},
    {"D04", "3. Zaliczki od umów zlecenia i o dzieło"_cp, false},
    {"D03", "4. Zaliczki od innych należności (umowa aktywizacyjna)"_cp, false},
    {"RZA", "5.RAZEM zaliczki (1+2+3+4)", true},
    {"O01", "6. Zaliczki, których pobór został ograniczony art.32 ust.2"_cp, false},
    {"D01", "7. Zaliczki do pobrania w związku z ogranicz. w poprzednich m-cach"_cp, false},
    {"D02", "8. Dodatkowo pobrany podatek z rozliczenia za rok ubiegły"_cp, false},
    {"O03", "9. Pobrany podatek, przekazany na PFRON"_cp, false},
    {"ZAP", "10. Kwota pobranego podatku", true},
    {"WYN", "11. Wynagrodzenie płatnika"_cp, false},
    {"KZA", "12. Kwota do wpłaty"_cp, true},
};
// Adds the reduction RWY and the amount left after it, O04, which is the one paid from 2023.
const WindowLine kFrom2023[] = {
    {"Z01", "1. Zaliczki od wynagrodzeń ze stosunku pracy"_cp, false},
    {"P01", "   ilość podatników"_cp, false},
    {"Z02", "2. Dniówki obrachunkowe itp..."_cp, false},
    {"D04", "3. Zaliczki od umów zlecenia i o dzieło"_cp, false},
    {"D03", "4. Zaliczki od innych należności (umowa aktywizacyjna)"_cp, false},
    {"RZA", "5. RAZEM zaliczki (1+2+3+4)", true},
    {"O01", "6. Zaliczki, których pobór został ograniczony art.32 ust.2"_cp, false},
    {"D01", "7. Zaliczki do pobrania w związku z ogranicz. w poprzednich m-cach"_cp, false},
    {"D02", "8. Dodatkowo pobrany podatek z rozliczenia za rok ubiegły"_cp, false},
    {"O03", "9. Pobrany podatek, przekazany na PFRON"_cp, false},
    {"ZAP", "10. Kwota pobranego podatku", true},
    {"WYN", "11. Wynagrodzenie płatnika"_cp, false},
    {"KZA", "12. Kwota do wpłaty"_cp, true},
    {"RWY", "13. Pomniejszenie zaliczek  (art.26eb PIT , art.18db CIT)"_cp, false},
    {"O04", "14. Kwota do wpłaty po pomniejszeniu"_cp, true},
};
// The year ranges are inclusive and must neither overlap nor leave a gap. A new layout means
// closing the open range of the last entry and moving the fallback index in LayoutOfYear.
const WindowLayout kLayouts[] = {
    {0, 2017, kBefore2018, static_cast<int>(std::size(kBefore2018))},
    {2018, 2019, k2018, static_cast<int>(std::size(k2018))},
    {2020, 2022, k2020, static_cast<int>(std::size(k2020))},
    {2023, 9999, kFrom2023, static_cast<int>(std::size(kFrom2023))},
};
const WindowLayout& LayoutOfYear(int year) {
  for (const WindowLayout& l : kLayouts)
    if (year >= l.firstYear && year <= l.lastYear) return l;
  // A year outside every range, such as 10000, takes the newest layout.
  return kLayouts[3];
}

void Recalc() {
  if (WorkingYear() < kFirstYearOfNewRules) RecalcPit4rMonthBefore2018();
  else RecalcPit4rMonth();
}

// The controls of the open month window, kept here because RecalcRule needs the whole array to
// redraw it.
WigetDefinition* g_controls = nullptr;
// Runs after an entered value has been stored in its field, so the totals are worked out from the
// new value and every line is redrawn, the read-only ones included.
int RecalcRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    Recalc();
    RedrawAllWigets(g_controls);
  }
  return 0;
}

// The month window over the current row: true when F2 accepted it.
bool RunMonthWindow(int month) {
  const WindowLayout& layout = LayoutOfYear(WorkingYear());
  // Each layout line takes two definitions, a label and a field: the longest layout, 15 lines,
  // uses 30 of the 40. Longer layouts must stay within this number.
  constexpr int kControls = 40;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  // Reported like a cancelled window, so MonthItem discards the unsaved values.
  if (!controls) return false;
  // The former pointer is put back at the end, so a window opened over another one leaves the
  // outer window's redraw working.
  WigetDefinition* outer = g_controls;
  g_controls = controls;
  ResetWigetsDefinition(controls, bytes, 1);
  int row = 2;
  for (int i = 0; i < layout.count; ++i) {
    const WindowLine& l = layout.lines[i];
    // Only January to April carry tax from the previous year's settlement.
    if (std::string(l.field) == "D02" && month > 4) continue;
    DefineWigetEx(row, 1, l.label, 0, kWigetLabel);
    // The field is edited in place in the record buffer; nothing is saved here, and the caller
    // must write or discard the row. The row number moves on only after the field, so the label
    // shares its line and a skipped D02 leaves no gap.
    WigetDefinition* w = DefineWigetEx(row++, 70, BoundFieldSlot(&Pit4AdvancesBinding, l.field), 0,
                                       kWigetField | (l.computed ? kWigetReadOnly : 0u));
    if (w && !l.computed) w->routine = RecalcRule;
  }
  // Relies on the month being 1 to 12, which MonthItem checks before coming here.
  std::string caption = MonthTable[month - 1].name;
  caption += " " + std::to_string(WorkingYear());
  const int key = RunFormWindow(2, 0, 24, 80, caption.c_str(), controls);
  FreeWigets(controls);
  free_mem(&controls);
  g_controls = outer;
  return key == kDlgAccepted;
}

// Holds what the browse points to while it runs, so it must outlive zrob_browse. A menu of -1
// means no menu window was made.
struct BrowseRun {
  int menu = -1;
  ScrollColumn columns[6]{};
  TextCtrlDefinition panel[10]{};
};

// The panel under the list: eight more values of the current month.
inline constexpr int (*PanelPage)() = RecordsResource<18>;
void DefinePanel(BrowseRun* run) {
  ResetTextCtrlDefinition(run->panel, sizeof run->panel);
  int row = 0;
  // The number of names must agree with textPageLines in Pit4rAdvancesBrowse, now 8.
  for (const char* name : {"Z02", "D03", "O01", "D01", "D02", "O03", "WYN", "RWY"})
    DefineTextCtrl(row++, 66, BoundFieldSlot(&Pit4AdvancesBinding, name), 0);
}

// Ends the menu actions that may have moved the record: repaints the list at the given record and
// turns a failed repaint into -3.
int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -3; }

void PaymentOrder();

// The firm as the payer's lines of a sheet: a natural person's surname,
// first name and birth date, else the two name lines.
std::vector<std::string> PayerLines() {
  auto T = [](const char* name) { return BoundField(&TaxpayerBinding, name); };
  // Without an open taxpayer table the sheet is still printed, with no payer lines.
  if (!TaxpayerBinding.table) return {};
  if (T("FIZF") && f4char(T("FIZF")) == 'T')
    return {TrimStringsToQStr_(FldQStr(T("NAZF"), kQsTrimRight), FldQStr(T("IM1F"), kQsTrimRight),
                               FldFullDateQStr(T("DATF")), nullptr)};
  return {std::string(FldQStr(T("NA1"), kQsTrimRight)), std::string(FldQStr(T("NA2"), kQsTrimRight))};
}

}  // namespace

// Prints the current row as it stands, without recalculating. It returns 0 also when there is no
// row, the month is not 1 to 12, or the options are declined; otherwise the result of the
// printing.
int PrintPit4rMonth() {
  DbfTable* t = Rows();
  if (!t || d4recno(t) < 1) return 0;
  const int month = static_cast<int>(f4long(F("MIE")));
  if (month < 1 || month > 12) return 0;
  const int year = WorkingYear();
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // The transfer date, as the calendar of the year last kept it.
  PayrollYearParams(year);
  // The date is 8 characters without a terminator of its own; the zeroed buffer supplies one and
  // leaves the options dialog room to edit.
  char transfer[16] = {};
  std::memcpy(transfer, PayrollCalendarData.transferDates[month - 1], 8);
  int first = 1, last = 1;
  if (!DeclPrintOptions("PIT zaliczki", nullptr, nullptr, nullptr, nullptr, transfer, nullptr, &first, &last, nullptr,
                        nullptr, nullptr, 1, nullptr))
    return 0;
  MonthSheet sheet{"PIT zaliczki", "PZA", 127, 50};
  sheet.caption = PrintfQStr(RcQStr(kMsgSheetCaption), MonthOfWorkingYearCaption(month).c_str());
  sheet.payer = PayerLines();
  const WindowLayout& layout = LayoutOfYear(year);
  for (int i = 0; i < layout.count; ++i) {
    const WindowLine& l = layout.lines[i];
    // The same rule as in the month window, so the sheet shows the lines the user saw.
    if (std::string(l.field) == "D02" && month > 4) continue;
    sheet.lines.push_back({l.label, SheetAmount(V(l.field), false)});
  }
  sheet.firstLine = 5;
  sheet.lineStep = 2;
  sheet.amountEnd = 110;
  if (TaxpayerBinding.table) sheet.office = FldQStr(BoundField(&TaxpayerBinding, "UNA4"), kQsTrimRight);
  const PrintoutKey key{1, 16, d4recno(t), month, year};
  sheet.key = &key;
  const int rc = PrintMonthSheet(sheet);
  // The date goes back to the calendar only after a successful printout; a failed one leaves the
  // former date.
  if (rc == 0) {
    // The date the advances were handed over, kept for the month.
    std::memcpy(PayrollCalendarData.transferDates[month - 1], transfer, 8);
    PayrollMonthParams(year);
  }
  return rc;
}

namespace {

// Mode 0 sums the month afresh, mode 1 opens the stored values for correction. Both then
// recalculate, show the window and save only on acceptance.
int MonthItem(int mode) {
  DbfTable* t = Rows();
  if (!t) return 0;
  const int32_t at = d4recno(t);
  const int month = static_cast<int>(f4long(F("MIE")));
  if (month < 1 || month > 12) return 0;
  // Tests the text of the field, not its value: a blank Z01 means the month was never computed.
  if (mode == 1 && FldQStr(F("Z01"), kQsTrimLeft | kQsTrimRight)[0] == 0) {
    MessageWindow(kMwInfo, "Zaliczki nie zostały obliczone."_cp, "Nie można modyfikować."_cp, "Uruchom OBLICZ.",
                  nullptr);
    return 0;
  }
  // A lock the user gave up waiting for ends the action: nothing is
  // computed, saved, printed or paid.
  if (set_lock(t, -1) != 0) return Redraw(at);
  bool filled = true;
  if (mode == 0) {
    long persons = 0;
    double salaries = 0, contracts = 0;
    // Contracts come first, and a failure there skips the salaries; either failure leaves the row
    // unchanged.
    filled = SumContractAdvancesOfMonth(month, &contracts) == 0 &&
             SumSalaryAdvancesOfMonth(month, &persons, &salaries) == 0;
    if (filled) {
      // Set writes into the current record, so the month's row is made current again after the
      // walks through the other tables.
      d4go(t, at);
      Set("D04", contracts);
      Set("P01", static_cast<double>(persons));
      Set("Z01", salaries);
    }
  }
  bool accepted = false;
  if (filled) {
    // Done before the window opens, so its read-only lines agree with the fresh sums from the
    // start.
    Recalc();
    if (RunMonthWindow(month)) {
      set_pass_inf(1, F("INF"));
      d4write(t, at);
      d4flush(t);
      accepted = true;
    } else {
      // The changed mark is cleared before the record is read again; otherwise moving could write
      // the rejected values to the table.
      d4changed(t, 0);
      d4go(t, at);
    }
  } else {
    d4changed(t, 0);
    d4go(t, at);
  }
  // Released before printing and payment, so their dialogs do not keep other users from the table.
  d4unlock(t);
  // Only a month computed and saved is printed and paid.
  if (accepted) {
    d4go(t, at);
    if (WorkingYear() < kFirstYearOfReduction) PrintPit4rMonth();
    else PrintPit4rMonthSheet();
    d4go(t, at);
    // Any answer but Esc goes on to the payment order.
    if (Pytanie(MSGID(kMsgAskTransfer)) != kKeyEsc) {
      d4go(t, at);
      PaymentOrder();
    }
  }
  return Redraw(at);
}

// " PIT-4R ": the return's text form (from 2013).
int FormItem(int) {
  DbfTable* t = Rows();
  const int32_t at = t ? d4recno(t) : 0;
  PrintPit4r();
  return Redraw(at);
}

// From 2023 the monthly sheet of the later layout.
int PrintItem(int) {
  DbfTable* t = Rows();
  if (!t || d4recno(t) < 1) return 0;
  const int32_t at = d4recno(t);
  if (WorkingYear() >= kFirstYearOfReduction) PrintPit4rMonthSheet();
  else PrintPit4rMonth();
  return Redraw(at);
}

// The order of the current month's amount to pay to the PIT office.
void PaymentOrder() {
  const int month = static_cast<int>(f4long(F("MIE")));
  // The amount is taken from the stored row, so the order matches the last saved calculation.
  PayrollTaxOrderWindow(V(WorkingYear() >= kFirstYearOfReduction ? "O04" : "KZA"), month, ZusOptions.choice47, "PIT-4",
                        PrintfQStr(RcQStr(kMsgOrderTitle), month));
}

int TransferItem(int) {
  DbfTable* t = Rows();
  if (!t || d4recno(t) < 1) return 0;
  const int32_t at = d4recno(t);
  PaymentOrder();
  return Redraw(at);
}

// The e-declarations from 2018 are written here; the older ones are the
// earlier writers'.
int ExportItem(int) {
  // A year from 2013 on without a variant of its own ends here, before any export begins.
  if (WorkingYear() >= 2013 && !Pit4rVariantOfYear(WorkingYear())) return RecordsFunctionNotBuilt();
  ExportPit4rXml(0);
  return 0;
}

void MonthColumn(ScrollCell* cell) {
  const long m = f4long(cell->field);
  // A month number outside 1 to 12 shows as an empty cell instead of indexing past the month
  // table.
  SetScrollCellText(cell, m >= 1 && m <= 12 ? MonthTable[m - 1].name : "", 12);
}

}  // namespace

int Pit4rAdvancesBrowse(int) {
  if (OpenPit4AdvancesTable() != 0) return -1;
  DbfTable* t = Rows();
  // For 2023 each opening of the list works out O04 again in all rows from the stored KZA and RWY:
  // 5000 less 1200 gives 3800. If the lock is not obtained, the step is skipped and the list shows
  // the values as stored.
  if (WorkingYear() == kFirstYearOfReduction && set_lock(t, -1) == 0) {
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      if (d4go(t, r) != 0) break;
      Set("O04", Positive(V("KZA") - V("RWY")));
      d4write(t, r);
    }
    d4flush(t);
    d4unlock(t);
  }
  const int selected = w4select(-1);
  BrowseRun run;
  run.menu = DefineMainMenuWindow();
  if (run.menu >= 0) {
    w4select(run.menu);
    // This item and the next share one handler; the 0 or 1 before its name is the mode it
    // receives.
    MenuDefineItem(" Oblicz ", 5296, 'o', 0, MonthItem, nullptr);
    MenuDefineItem(" Modyfikuj ", 5296, 'm', 1, MonthItem, nullptr);
    MenuDefineItem(" Drukuj ", 5297, 'r', 0, PrintItem, nullptr);
    MenuDefineItem(" PIT-4R ", 5298, '4', 0, FormItem, nullptr);
    MenuDefineItem(" Eksportuj PIT-4R ", 5301, 'e', 0, ExportItem, nullptr);
    MenuDefineItem(" Przelew ", 5299, 'p', 0, TransferItem, nullptr);
  }
  ResetScrollDefinition(run.columns, sizeof run.columns);
  ScrollColumn* c = DefineScrollColumn(BoundFieldSlot(&Pit4AdvancesBinding, "MIE"), 0, "m-c");
  c->cell = MonthColumn;
  c->width = 12;
  DefineScrollColumn(BoundFieldSlot(&Pit4AdvancesBinding, "Z01"), 0, "zaliczki od płac"_cp);
  DefineScrollColumn(BoundFieldSlot(&Pit4AdvancesBinding, "D04"), 0, "zaliczki od umów"_cp);
  DefineScrollColumn(BoundFieldSlot(&Pit4AdvancesBinding, "ZAP"), 0, "podatek");
  // Shows the same field that PaymentOrder pays, so the two choices must change together.
  DefineScrollColumn(BoundFieldSlot(&Pit4AdvancesBinding, WorkingYear() >= kFirstYearOfReduction ? "O04" : "KZA"), 0,
                     "do wpłaty"_cp);
  // The browse keeps only a pointer to this text, so the string has to live until the browse is
  // freed.
  const std::string title = PrintfQStr(RcQStr(kMsgTitle), WorkingYear());
  BrowseDefinition* b = nullptr;
  DefinePanel(&run);
  // If the browse cannot be allocated, the list is skipped but the menu, window and table are
  // still cleaned up below.
  if (allocate_browse(&b, t, nullptr, run.columns, run.menu) == 0) {
    b->title = title.c_str();
    b->historyField = F("INF");
    b->textPage = PanelPage;
    b->textPageLines = 8;
    b->textControls = run.panel;
    zrob_browse(8, 8, 0);
    free_browse(&b);
  }
  if (run.menu >= 0) w4close(run.menu);
  w4select(selected);
  d4close(t);
  // Clearing the binding makes Rows() return null, which the public print function checks, instead
  // of a pointer to a closed table.
  Pit4AdvancesBinding.table = nullptr;
  return 0;
}
