/*
 * Runs the tax options dialog, whose layout depends on the working year, and stores the settings
 * when it is accepted. The text pages become label controls, and the input controls are laid over
 * them by fixed row and column. Most inputs point straight into the shared tax options, main
 * options and payroll parameters, so an edit changes those records before any save. Accepting
 * writes all three; on cancel nothing is restored here, and the menu item reads the tax and main
 * options again.
 */
#include "modules/tax/shell/tax_options.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

// The dialog: two pages of 24 rows of 78 columns inside the window's frame.
constexpr int kPageLines = 24, kWindowColumns = 78;
// Gives 31 + 48 + 8 = 87 controls. The 2022 layout needs at most 74: 48 text lines, one page mark,
// 4 headings and 21 inputs. Controls added to a layout must still fit.
constexpr int kControlRoom = 31 + 2 * kPageLines + 8;
// The first working year of the second layout.
constexpr int kFirstNewLayoutYear = 2022;
// The working year in which only the bad-debt deadline from 2018-10-03 is left.
constexpr int kOnlyNewDeadlineYear = 2021;
// The last working year whose VAT kinds name the forms.
constexpr int kLastFormNamedKindsYear = 2016;
// The lump-sum rates of rent income shown up to 2021 (not stored).
constexpr double kRentRateNormal = 8.5, kRentRateHigher = 12.5;
// The attribute of the section headings (the window's second attribute).
constexpr uint32_t kHeadingAttr = 2;

// The number is what gets stored, and 0 stands for December of the year before. The entry with
// null text ends the list.
const CodeListEntry kRemanentMonths[] = {
    {"   grudzień ub. roku"_cp, 0}, {"   styczeń"_cp, 1}, {"   luty", 2},         {"   marzec", 3},
    {"   kwiecień"_cp, 4},          {"   maj", 5},        {"   czerwiec", 6},     {"   lipiec", 7},
    {"   sierpień"_cp, 8},          {"   wrzesień"_cp, 9}, {"   październik"_cp, 10}, {"   listopad", 11},
    {nullptr, 0}};
const CodeListEntry kRemanentsCount[] = {{"1. PYTAJ", 1}, {"2. TAK", 2}, {"3. NIE", 3}, {nullptr, 0}};
const CodeListEntry kAccounts[] = {{"1. PODSTAWOWE", 1},   {"2. POMOCNICZE 1", 2}, {"3. POMOCNICZE 2", 3},
                                   {"4. POMOCNICZE 3", 4}, {"5. POMOCNICZE 4", 5}, {"6. WSPÓLNIKA"_cp, 6},
                                   {nullptr, 0}};
// The stored value is not the position in the list: the third choice, VAT-7D, is stored as 5.
const CodeListEntry kVatKindsTo2016[] = {{"1. VAT-7 ", 1}, {"2. VAT-7K", 2}, {"3. VAT-7D", 5}, {nullptr, 0}};
const CodeListEntry kVatKinds[] = {{"1. miesięczna"_cp, 1}, {"2. kwartalna", 2}, {nullptr, 0}};

// The window's working copies and page texts.
struct Window {
  // Controls keep pointers to these strings and amounts, so the object must outlive the dialog and
  // its lines must not change once their labels are defined.
  int year = 0;
  std::vector<std::string> lines;  // both pages, kPageLines each
  double rentNormal = kRentRateNormal, rentHigher = kRentRateHigher;
};

// The lines of a dialog text page, kPageLines of them.
std::vector<std::string> PageLines(ResourceIdFunc page) {
  std::vector<std::string> lines = DialogPageLines(page, kPageLines, kWindowColumns);
  // Pads or cuts to exactly 24 lines, because Page finds a line by page * 24 + row; page 1
  // therefore starts at index 24.
  lines.resize(kPageLines);
  return lines;
}

// Builds the controls; rows and columns are given from 1, as the layouts
// count them.
class Builder {
 public:
  explicit Builder(Window* w) : w_(w) {}

  void Build() {
    if (w_->year >= kFirstNewLayoutYear) {
      NewLayout();
    } else {
      OldLayout();
    }
  }

 private:
  // Each blank is a row counted from 1 and the column from which its text is cut. {18, 32} keeps
  // the first 32 characters of row 18; {19, 0} empties row 19, which then gets no label. The cut
  // must come before c_str() is taken.
  void Page(int page, std::initializer_list<std::pair<int, int>> blanks = {}) {
    page_ = page;
    if (page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    for (int row = 0; row < kPageLines; ++row) {
      std::string& line = w_->lines[static_cast<std::size_t>(page * kPageLines + row)];
      for (auto [blankRow, from] : blanks)
        if (blankRow - 1 == row && from < static_cast<int>(line.size())) line.resize(static_cast<std::size_t>(from));
      if (!line.empty()) DefineWigetEx(row, 0, line.c_str(), 0, kWigetLabel);
    }
  }
  void Heading(int row, int col, const char* text) {
    if (WigetDefinition* c = DefineWigetEx(row - 1, col - 1, text, 0, kWigetLabel)) c->labelAttr = kHeadingAttr;
  }
  WigetDefinition* Value(int row, int col, const void* source, intptr_t extra, uint32_t type) {
    return DefineWigetEx(row - 1, col - 1, source, extra, type);
  }
  void Switch(int row, int col, char* value) { Value(row, col, value, 0, kWigetSwitch); }
  // The list travels as an integer in the extra argument, and the control writes the chosen
  // entry's number to value.
  void Code(int row, int col, int32_t* value, const CodeListEntry* list) {
    Value(row, col, value, reinterpret_cast<intptr_t>(list), kWigetCodeList | kWigetWorkingYear);
  }
  void Amount(int row, int col, double* value, int width = 11, int decimals = 2, uint32_t options = 0) {
    Value(row, col, value, 0, kWigetAmount | WigetWidth(width) | WigetDecimals(decimals) | options);
  }
  void Days(int row, int col, int32_t* value) { Value(row, col, value, 0, kWigetNumber | WigetWidth(4)); }
  // Hands out the address inside the shared parameters, so the key must be a valid index of that
  // array.
  double* Payroll(int key) { return &PayrollParams.value[key]; }
  const CodeListEntry* VatKinds() const { return w_->year <= kLastFormNamedKindsYear ? kVatKindsTo2016 : kVatKinds; }

  void OldLayout() {
    TaxOptionsRecord& t = TaxOptions;
    const bool onlyNewDeadline = w_->year == kOnlyNewDeadlineYear;
    // In 2021 the row 19 input is left out together with its text, and row 18 loses what stood
    // after column 32.
    if (onlyNewDeadline) {
      Page(0, {{18, 32}, {19, 0}});
    } else {
      Page(0);
    }
    Code(3, 61, &t.openingStockMonth, kRemanentMonths);
    Switch(4, 72, &t.labourFundInContributions);
    Switch(6, 72, &t.coWorkersSocialToPartner);
    Switch(7, 72, &t.coWorkersHealthToPartner);
    Switch(8, 72, &t.contributionsFromMonthBefore);
    Code(9, 72, &t.stockTakingInIncome, kRemanentsCount);
    Amount(10, 56, &MainOptions.linearTaxRate, 5, 2);
    // Both rent rates are bound to the window's own copies and are read-only, so no save touches
    // them.
    Amount(11, 56, &w_->rentNormal, 5, 2, kWigetReadOnly);
    Amount(12, 56, &w_->rentHigher, 5, 2, kWigetReadOnly);
    Amount(12, 22, &t.rentHigherRateThreshold, 11, 2);
    Code(13, 56, &t.incomeTaxAccount, kAccounts);
    Code(16, 56, &t.vatDeclarationType, VatKinds());
    Days(18, 22, &t.unpaidDays);
    if (!onlyNewDeadline) Days(19, 22, &t.unpaidDaysBefore20181003);
    Code(20, 56, &t.vatAccount, kAccounts);
    Switch(23, 72, &t.rsaForSelfPayingPartner);
    Page(1);
    // Every second row is used: 5 to 13 for the rates, then 18, 20 and 22 for the bases.
    int row = 5;
    for (int key : {93, 94, 95, 96, 97}) Amount(row, 40, Payroll(key), 6, 2), row += 2;
    row = 18;
    for (int key : {kPayOwnersPensionBasis, kPayOwnersSicknessBasis, kPayOwnersHealthBasis})
      Amount(row, 40, Payroll(key)), row += 2;
  }

  void NewLayout() {
    TaxOptionsRecord& t = TaxOptions;
    Page(0);
    Heading(2, 25, "PODATEK DOCHODOWY i RYCZAŁT"_cp);
    Heading(11, 34, "PODATEK VAT");
    Heading(19, 38, "ZUS");
    Amount(3, 56, &MainOptions.linearTaxRate, 5, 2);
    Amount(4, 56, &t.rentHigherRateThreshold, 11, 2);
    Code(6, 56, &t.stockTakingInIncome, kRemanentsCount);
    Code(7, 56, &t.openingStockMonth, kRemanentMonths);
    Code(9, 56, &t.incomeTaxAccount, kAccounts);
    Code(12, 56, &t.vatDeclarationType, VatKinds());
    Days(15, 56, &t.unpaidDays);
    Code(17, 56, &t.vatAccount, kAccounts);
    Switch(20, 72, &t.labourFundInContributions);
    Switch(22, 72, &t.coWorkersSocialToPartner);
    Switch(23, 72, &t.coWorkersHealthToPartner);
    Switch(24, 72, &t.rsaForSelfPayingPartner);
    Page(1);
    Heading(2, 22, "ZUS DLA DZIAŁALNOŚCI GOSPODARCZEJ"_cp);
    // Rows run without gaps here, 5 to 9 and 13 to 15, and the fifth rate is key 77 where the
    // older layout has 97.
    int row = 5;
    for (int key : {93, 94, 95, 96, 77}) Amount(row++, 40, Payroll(key), 6, 2);
    row = 13;
    for (int key : {kPayOwnersPensionBasis, kPayOwnersSicknessBasis, kPayOwnersHealthBasis})
      Amount(row++, 40, Payroll(key));
    Amount(19, 40, Payroll(kPayLumpSumHealthBasis));
  }

  Window* w_;
  int page_ = 0;
};

}  // namespace

// Returns 0 after a save or a cancel, and -1 when loading, allocating or saving fails.
int TaxOptionsWindow() {
  if (LoadPayrollParameters() != 0) return -1;
  Window w;
  w.year = EnvCurrent()->workingYear;
  // Changes the value in memory before the code list is bound to it, and so even when the dialog
  // is then cancelled.
  TaxOptions.vatDeclarationType = NormalVatDeclarationType(TaxOptions.vatDeclarationType);
  const bool newLayout = w.year >= kFirstNewLayoutYear;
  // The same year test picks the controls in Build; text and controls must switch together, or
  // inputs land on the wrong rows.
  w.lines = PageLines(newLayout ? TaxOptionsPage1From2022 : TaxOptionsPage1);
  std::vector<std::string> second = PageLines(newLayout ? TaxOptionsPage2From2022 : TaxOptionsPage2);
  w.lines.insert(w.lines.end(), second.begin(), second.end());

  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(static_cast<std::size_t>(bytes)));
  if (!controls) return -1;
  // Has to precede Build, whose DefineWigetEx calls are not passed the buffer.
  ResetWigetsDefinition(controls, bytes, 0);
  Builder(&w).Build();
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  // The frame lies around the 24 rows of 78 columns of a page.
  int window = DefineOpcjeWindow(2, 0, kPageLines + 2, kWindowColumns + 2, nullptr, controls, 0, 0);
  // A window that could not be opened counts as cancelled, so nothing is saved.
  int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays) : kDlgCancelled;
  int result = 0;
  if (key == kDlgAccepted) {
    // The first failing save skips the rest, while those already done stay written.
    if (SaveTaxParams() != 0 || SaveMainOptions() != 0 || SavePayrollParameters() != 0) result = -1;
  }
  // The window goes first, since it was defined on these controls; then their contents and the
  // buffer are released.
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  remove_help_line();
  FreeWigets(controls);
  free_mem(&controls);
  return result;
}
