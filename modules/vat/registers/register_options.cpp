// The register options window.
#include "modules/vat/registers/register_options.h"

#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/registers/vat_resources.h"
#include "platform/files.h"

namespace {

constexpr unsigned kMsgReservedName = 50023;  // "Nazwa jest zastrzeżona dla systemu."
constexpr unsigned kMsgNoSuchFolder = 50145;  // "Nie ma takiego katalogu."

// The window and its pages.
constexpr int kPages = 6, kPageLines = 25, kWindowRows = 25, kWindowColumns = 78;
// Room for the controls of all six pages together. Each label line, heading, page start and value
// takes one DefineWigetEx call; the labels alone can reach 6 * 25 = 150, so rows added to a page
// count against this number.
constexpr int kControlRoom = 340;
// Value columns shared by most rows of the pages: T/N answers and lists.
constexpr int kSwitchCol = 66, kListCol = 56;
// The columns of the numbering rows of page 1.
constexpr int kNameCol = 4, kPrefixCol = 46, kSuffixCol = 54, kCounterCol = 68;
// The attribute of the headings (the window's second attribute).
constexpr uint32_t kHeadingAttr = 2;
// Procedure and GTU marking "none".
constexpr int kNoMarking = 14;

// Years that change the window.
constexpr int kYearNewKinds = 2024;      // the document kinds of page 1, the VAT-kind picker
constexpr int kYearMarkings = 2020;      // the procedure and GTU markings
constexpr int kYearNoQuarterlyEu = 2017; // no quarterly VAT-UE / VAT-27 information
constexpr int kYearDocumentKind37 = 2022;// the lump-sum rate of option 37
constexpr int kYearClassification = 2013;// option 104 is read

// ---- the options' own lists ---------------------------------------------------------

const CodeListEntry kPurchaseDates[] = {{"1. DATA OTRZYMANIA", 1}, {"2. DATA WYSTAWIENIA", 2}, {nullptr, 0}};
// In this and the other lists here the digit that opens a text equals the code beside it, and an
// entry with a null text ends the list. A new choice needs both numbers and must stand before the
// closing entry.
const CodeListEntry kSalesDates[] = {{"1. DATA SPRZEDAŻY"_cp, 1}, {"2. DATA WYSTAWIENIA", 2}, {nullptr, 0}};
const CodeListEntry kLumpSumDates[] = {{"1. DATA BIEŻĄCA"_cp, 1}, {"2. DATA WYSTAWIENIA", 2}, {nullptr, 0}};
const CodeListEntry kPriceKinds[] = {{"1. NETTO", 1}, {"2. BRUTTO", 2}, {"3. NETTO / BRUTTO", 3}, {nullptr, 0}};
const CodeListEntry kSalePrices[] = {
    {"1. CENA A", 1}, {"2. CENA B", 2}, {"3. CENA C", 3}, {"4. KONTRAHENTA", 4}, {nullptr, 0}};
const CodeListEntry kTakenPrices[] = {
    {"1. OBIE CENY", 1}, {"2. TYLKO NETTO", 2}, {"3. TYLKO BRUTTO", 3}, {nullptr, 0}};
const CodeListEntry kInvoicePrint[] = {
    {"1. OD CEN NETTO", 1}, {"2. OD CEN BRUTTO", 2}, {"3. PYTAJ", 3}, {nullptr, 0}};
const CodeListEntry kBillPrint[] = {{"1. OD CEN NETTO", 1},       {"2. OD CEN BRUTTO", 2},
                                    {"3. PARAGON", 3},            {"4. bez VAT(od netto)", 4},
                                    {"5. bez VAT(od brutto)", 5}, {"6. PYTAJ", 6},
                                    {nullptr, 0}};
const CodeListEntry kSimplifiedPrint[] = {{"1. TAK", 1}, {"2. NIE", 2}, {"3. PYTAJ", 3}, {nullptr, 0}};

// ---- the window's state -------------------------------------------------------------

struct OptionsWindow {
  int year = 0;
  // What the item's readers left, and the copies the window edits.
  RegisterOptionsRecord registerBefore{}, registerWork{};
  // Page 3 edits the VAT rates in mainWork, so this window changes the main options as well as the
  // register's own.
  MainOptionsRecord mainBefore{}, mainWork{};
  TaxOptionsRecord taxBefore{}, taxWork{};
  // The page texts, one entry per line (the labels point into them).
  std::vector<std::string> lines;
  // Code lists made from the plain lists (kept while the window runs).
  std::deque<std::vector<CodeListEntry>> lists;
  // Set by page 3 only when the working year has the markings, otherwise they stay null.
  // MarkingDefaultsState tests them for that reason.
  WigetDefinition* procedure = nullptr;
  WigetDefinition* marking = nullptr;
};
// The control routines receive only the event and the control, so they reach the window's state
// through this pointer. RegisterOptionsWindow sets it before the controls are built and puts the
// former value back afterwards.
OptionsWindow* g_window = nullptr;

// The pairs of a plain list: item k with the code k (blank items left out).
const CodeListEntry* PairsOf(const char* const* list) {
  // Codes count from 1 because element 0 of a plain list is skipped. A blank item still uses up
  // its number: with items 1 and 3 filled and 2 blank, the pairs carry the codes 1 and 3. A null
  // list gives just the closing entry.
  std::vector<CodeListEntry> pairs;
  for (int k = 1; list && list[k]; ++k) {
    const char* t = list[k];
    if (std::strspn(t, " ") == std::strlen(t)) continue;
    pairs.push_back({t, k});
  }
  pairs.push_back({nullptr, 0});
  // The controls keep a raw pointer to the pairs, so the vector is moved into the window's deque,
  // where adding further lists leaves the earlier ones in place. It lives as long as the
  // OptionsWindow, and g_window must be set before the first call.
  g_window->lists.push_back(std::move(pairs));
  return g_window->lists.back().data();
}

// ---- control routines ------------------------------------------------------------

// Every control's second routine: the page hint of the page it stands on
// (its userValue), PgDn on the first, PgUp on the last, both between.
int PageHint(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (event->code != kWeEntered) return 0;
  // The control left before may have stood on another page with a different hint, so all three
  // labels are cleared before the right one is set.
  for (const char* label : {"PgUp,PgDn", "PgDn", "PgUp"}) remove_fun_help(label);
  int page = control->userValue;
  // Pages count from 0: page 0 shows "PgDn", page 5 shows "PgUp", and pages 1 to 4 show
  // "PgUp,PgDn".
  const char* label = page == 0 ? "PgDn" : page == kPages - 1 ? "PgUp" : "PgUp,PgDn";
  set_fun_help(label, "Zmiana stron", 3);
  return 0;
}

// The VAT kinds of sales and purchases: Enter opens the picker of the
// working year with the current kind chosen; Esc in it keeps the kind.
int ChooseVatKind(WigetDefinition* control, int purchase) {
  int kind = static_cast<int>(WigetAsLong(control));
  // The picker works on the local copy, and the control is changed only when it returns 0.
  if (g_window && PickVatKind(g_window->year, purchase, &kind, -1, -1) == 0) WigetSetLong(control, kind);
  return 0;
}
int SalesVatKindKey(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (event->code == kWeKey && event->key == kKeyEnter) return ChooseVatKind(control, 0);
  return 0;
}
int PurchaseVatKindKey(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (event->code == kWeKey && event->key == kKeyEnter) return ChooseVatKind(control, 1);
  return 0;
}

// The cost type of purchases: Enter opens the ledger columns.
int CostKindKey(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (event->code != kWeKey || event->key != kKeyEnter) return 0;
  int chosen = ChooseLedgerCostKind(static_cast<int>(WigetAsLong(control)), -1, -1);
  // A result of 0 or less leaves the present cost type as it is.
  if (chosen > 0) WigetSetLong(control, chosen);
  return 0;
}

// The text of a payment form after its key ("1. GOTÓWKA" -> "GOTÓWKA").
std::string PaymentFormText(const char* item) {
  std::string t = item;
  // The first three characters are the key, such as "1. ". A text of three characters or fewer has
  // nothing after its key and gives an empty string.
  t = t.size() > 3 ? t.substr(3) : std::string();
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The payment forms: F4 "Lista" puts the chosen form's text into the field.
int PaymentFormKey(WigetEvent* event, WigetDefinition* control, int32_t) {
  // The F4 hint belongs to this field alone: it is put up on entry and taken down on leaving, so
  // that it doesn't stay on the help line for fields without a list.
  if (event->code == kWeEntered) {
    set_fun_help("F4", "Lista", 4);
  } else if (event->code == kWeLeaving) {
    remove_fun_help("F4");
  } else if (event->code == kWeKey && event->key == kKeyF4) {
    std::string current = WigetAsQStr(control, 0) ? WigetAsQStr(control, 0) : "";
    while (!current.empty() && current.back() == ' ') current.pop_back();
    // The list opens on the form already in the field, compared without key and trailing blanks. A
    // text typed by hand that matches no item opens it on item 1.
    int start = 1;
    for (int k = 1; PaymentFormList[k]; ++k)
      if (PaymentFormText(PaymentFormList[k]) == current) start = k;
    int chosen = get_menu_function(" WYBIERZ ", PaymentFormList, start, -1, -1);
    // When nothing is chosen the field keeps its text, and the routine ends here with F4 still in
    // the event.
    if (chosen < 1) return 1;
    WigetSetString(control, PaymentFormText(PaymentFormList[chosen]).c_str());
    // After a choice the event carries Enter instead of F4, so what handles it next sees the field
    // confirmed with its new text.
    event->key = kKeyEnter;
  }
  return 0;
}

// The procedure and GTU defaults are chosen only while the markings are
// used; otherwise they are "none" and passed over.
void MarkingDefaultsState(char marksUsed) {
  // Years without the markings have no such controls, and there is nothing to switch.
  if (!g_window || !g_window->procedure || !g_window->marking) return;
  if (marksUsed != 'T') {
    // The values are overwritten, not just hidden. Turning the markings off and on again leaves
    // both defaults at "none" until new ones are chosen.
    WigetSetLong(g_window->procedure, kNoMarking);
    WigetSetLong(g_window->marking, kNoMarking);
  }
  // One call serves both directions: the second argument is true to disable the two controls and
  // false to open them again. The null closes the list of controls.
  StateOfWigets_(kWsDisabled, marksUsed != 'T', g_window->procedure, g_window->marking, nullptr);
}
int MarkingsUsedControl(WigetEvent* event, WigetDefinition* control, int32_t) {
  // On storing, the answer is taken from the event, which carries the new value; on loading it is
  // read from the field behind the control. The two defaults therefore follow the switch both when
  // the window fills and when the user changes it.
  if (event->code == kWeStored) MarkingDefaultsState(static_cast<char>(event->newLong));
  else if (event->code == kWeLoad && control->source) MarkingDefaultsState(*static_cast<const char*>(control->source));
  return 0;
}
// "none" is shown blank while the markings are not used.
int MarkingDefaultDraw(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (event->code != kWeDraw || !g_window || g_window->registerWork.procedureAndGoodsMarks == 'T') return 0;
  // Any other code is drawn as usual, even while the markings are off.
  if (WigetAsLong(control) != kNoMarking) return 0;
  static char blank[] = "";
  // The buffer is static because the event keeps a pointer to it after this routine has returned.
  event->text = blank;
  return 6;
}

// The JPK_FA export folder.
int ExportFolderControl(WigetEvent* event, WigetDefinition*, int32_t) {
  if (event->code != kWeValidate || !event->text) return 0;
  // The text is passed with its length, so the check doesn't depend on a closing zero. A refusal
  // hands its message to the event and returns 1; 0 accepts the folder.
  unsigned refusal = ExportFolderRefusal(std::string_view(event->text, static_cast<std::size_t>(event->textLength)));
  if (refusal == 0) return 0;
  event->message = MSGID(refusal);
  return 1;
}

// ---- the controls ---------------------------------------------------------------

// Builds the controls page by page: the text lines of the page, its
// headings, its values.
class Builder {
 public:
  explicit Builder(OptionsWindow* w) : w_(w), r_(w->registerWork) {}

  // The order of the pages matters: each call adds its controls after those of the page before,
  // and StartPage opens the next page with a control of its own.
  void Build() {
    Page1();
    Page2();
    Page3();
    Page4();
    Page5();
    Page6();
  }

 private:
  // ---- pieces -----------------------------------------------------------------
  void StartPage(int page, std::initializer_list<std::pair<int, const char*>> headings,
                 const std::vector<int>& blankRows = {}) {
    page_ = page;
    // The first page needs no page control; each later one begins with it, ahead of its labels and
    // values.
    if (page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    for (int row = 0; row < kPageLines; ++row) {
      // The texts of all pages lie in one run of lines: row 3 of page 2 is entry 2 * 25 + 3 = 53.
      // Rows past the end or with no text get no label.
      std::size_t at = static_cast<std::size_t>(page * kPageLines + row);
      if (at >= w_->lines.size() || w_->lines[at].empty()) continue;
      bool blank = false;
      for (int b : blankRows) blank = blank || b == row;
      // The label keeps a pointer into w_->lines, so those strings must not be changed or moved
      // while the controls exist.
      if (!blank) DefineWigetEx(row, 0, w_->lines[at].c_str(), 0, kWigetLabel);
    }
    for (auto [row, text] : headings) {
      // Centres the heading in the 78 columns: "8. WYDRUKI" has 10 characters and starts at column
      // (78 - 10) / 2 = 34.
      int col = (kWindowColumns - static_cast<int>(std::strlen(text))) / 2;
      if (WigetDefinition* c = DefineWigetEx(row, col, text, 0, kWigetLabel)) c->labelAttr = kHeadingAttr;
    }
  }
  WigetDefinition* Value(int row, int col, const void* source, intptr_t extra, uint32_t type) {
    WigetDefinition* c = DefineWigetEx(row, col, source, extra, type);
    if (c) {
      // PageHint reads the page number from userValue. It takes the second routine, which leaves
      // the first free for a control's own keys and checks, so fields added to a page should be
      // made through Value or the helpers built on it.
      c->userValue = page_;
      c->second = PageHint;
    }
    return c;
  }
  WigetDefinition* Switch(int row, char* value, int col = kSwitchCol) { return Value(row, col, value, 0, kWigetSwitch); }
  WigetDefinition* Text(int row, int col, char* buffer, int length, uint32_t options = 0) {
    return Value(row, col, buffer, length, kWigetText | options);
  }
  WigetDefinition* Code(int row, int32_t* value, const CodeListEntry* list, int col = kListCol) {
    return Value(row, col, value, reinterpret_cast<intptr_t>(list), kWigetCodeList | kWigetWorkingYear);
  }
  // A code shown from its list and chosen by the routine's picker.
  WigetDefinition* Picked(int row, int32_t* value, const CodeListEntry* list, WigetRoutine picker) {
    WigetDefinition* c = Value(row, kListCol, value, reinterpret_cast<intptr_t>(list),
                               kWigetCodeList | kWigetSub1 | kWigetWorkingYear);
    if (c) c->routine = picker;
    return c;
  }
  WigetDefinition* Amount(int row, double* value, int width, int decimals) {
    return Value(row, kSwitchCol, value, 0, kWigetAmount | WigetWidth(width) | WigetDecimals(decimals));
  }
  template <std::size_t N>
  static constexpr int Width(const char (&)[N]) {
    // Leaves one byte of the array for the closing zero. It works on real arrays only; a char
    // pointer does not match the parameter.
    return static_cast<int>(N - 1);
  }

  // ---- page 1: the numbering of documents --------------------------------------------
  void NumberingRow(int row, int set, int titleOf = -1, int32_t* counter = nullptr) {
    DocumentNumbering& n = r_.numbering[set];
    if (titleOf >= 0) {
      // The printed name of another kind, shown only.
      Text(row, kNameCol, r_.numbering[titleOf].title, Width(n.title), kWigetReadOnly);
    } else {
      Text(row, kNameCol, n.title, Width(n.title));
    }
    // Prefix and suffix always belong to the row's own set, even where the title is borrowed. In
    // the FP row of the newer layout the name comes from FV and can't be edited, while the
    // numbering is that of FP.
    Text(row, kPrefixCol, n.prefix, Width(n.prefix));
    Text(row, kSuffixCol, n.suffix, Width(n.suffix));
    if (counter) Value(row, kCounterCol, counter, 0, kWigetNumber | WigetWidth(5));
  }
  void Page1() {
    StartPage(0, {{0, "1. NUMERACJA DOKUMENTÓW"_cp}});
    // Both layouts bring the margin list to row 17. From 2024 on, 13 numbering rows fill rows 2 to
    // 14 and the summary stands in row 16; before that, 12 rows fill 2 to 13 and two summary rows
    // stand in 15 and 16. A row added to one layout moves everything below it away from the page
    // text.
    int row = 2;
    if (w_->year >= kYearNewKinds) {
      NumberingRow(row++, kNumberingFV);
      NumberingRow(row++, kNumberingMP);
      NumberingRow(row++, kNumberingFM);
      NumberingRow(row++, kNumberingFK);
      NumberingRow(row++, kNumberingBR);
      NumberingRow(row++, kNumberingPF);
      NumberingRow(row++, kNumberingFP, kNumberingFV);
      NumberingRow(row++, kNumberingFZ);
      NumberingRow(row++, kNumberingZP, kNumberingFZ);
      NumberingRow(row++, kNumberingRU);
      NumberingRow(row++, kNumberingRK);
      NumberingRow(row++, kNumberingNK, -1, &r_.nkNumberPart);
      NumberingRow(row++, kNumberingRR, -1, &r_.rrNumberPart);
    } else {
      NumberingRow(row++, kNumberingFV);
      NumberingRow(row++, kNumberingRU);
      NumberingRow(row++, kNumberingFK);
      NumberingRow(row++, kNumberingRK);
      NumberingRow(row++, kNumberingBR);
      NumberingRow(row++, kNumberingPF);
      NumberingRow(row++, kNumberingNK, -1, &r_.nkNumberPart);
      NumberingRow(row++, kNumberingMP);
      NumberingRow(row++, kNumberingRR, -1, &r_.rrNumberPart);
      NumberingRow(row++, kNumberingFM);
      NumberingRow(row++, kNumberingFZ);
      NumberingRow(row++, kNumberingFP);
    }
    ++row;
    Text(row, kPrefixCol, r_.summaryPrefix, Width(r_.summaryPrefix));
    Text(row++, kSuffixCol, r_.summarySuffix, Width(r_.summarySuffix));
    if (w_->year < kYearNewKinds) {
      Text(row, kPrefixCol, r_.billSummaryPrefix, Width(r_.billSummaryPrefix));
      Text(row++, kSuffixCol, r_.billSummarySuffix, Width(r_.billSummarySuffix));
    }
    Value(row++, 40, &r_.option102, reinterpret_cast<intptr_t>(PairsOf(MarginKindList)),
          kWigetCodeList | kWigetWorkingYear);
    Switch(row++, &r_.autoNumberSales);
    Switch(row++, &r_.proposeSalesNumber);
    Switch(row++, &r_.standardNumbering);
  }

  // ---- page 2: entry, posting, payments, others --------------------------------------
  void Page2() {
    StartPage(1, {{0, "2. TRYB WPROWADZANIA"},
                  {3, "3. KSIĘGOWANIE"_cp},
                  {9, "4. PŁATNOŚCI"_cp},
                  {14, "5. RÓŻNE"_cp}});
    Switch(1, &r_.noGoodsData);
    Switch(2, &r_.vatRateSumsOnly);
    Switch(4, &r_.askPostingAfterSave);
    Code(5, &r_.option15, PairsOf(PostingTargetList));
    Code(6, &r_.option79, kPurchaseDates);
    Code(7, &r_.option101, kSalesDates);
    Code(8, &r_.option56, kLumpSumDates);
    // Inside std::pair the two arrays become pointers, which Width can't measure, so both fields
    // take the length of salesPaymentForm. The two arrays must stay the same size.
    for (auto [row, form] : {std::pair{10, r_.salesPaymentForm}, std::pair{11, r_.purchasePaymentForm}})
      if (WigetDefinition* c = Text(row, 52, form, Width(r_.salesPaymentForm))) c->routine = PaymentFormKey;
    Switch(12, &r_.purchasesPaidOnAdd);
    Switch(13, &r_.paidToCashBook);
    Switch(15, &r_.roundSalesPrices);
    Switch(16, &r_.checkRepeatedPurchase);
    Picked(17, &r_.option120, PairsOf(LedgerCostKindTexts()), CostKindKey);
    Switch(18, &r_.askExchangeRateDate);
    Switch(19, &r_.useAccounts);
    Amount(20, &r_.simplifiedInvoiceLimitPln, 6, 2);
    Amount(21, &r_.simplifiedInvoiceLimitEur, 6, 2);
  }

  // ---- page 3: VAT, PIT, lump sum ----------------------------------------------------
  void Page3() {
    const bool quarterlyEu = w_->year < kYearNoQuarterlyEu;
    const bool markings = w_->year >= kYearMarkings;
    // Text rows whose controls are not built for the year are left out too. For 2018, with neither
    // the quarterly information nor the markings, rows 8 to 13 stay empty.
    std::vector<int> blank;
    if (!quarterlyEu) blank.push_back(8);
    if (!markings)
      for (int row : {9, 10, 11, 12, 13}) blank.push_back(row);
    StartPage(2, {{0, "6. OPCJE DLA VAT, PIT, ryczałt"_cp}}, blank);

    Switch(1, &r_.cashMethodVat);
    Switch(2, &r_.cashMethodIncome);
    Switch(3, &r_.zeroRatePurchasesOnReturn);
    Switch(4, &r_.purchaseCorrectionsInStructure);
    Switch(6, &r_.hypotheticalVatOnBills);
    Value(7, 41, &r_.option103, reinterpret_cast<intptr_t>(PairsOf(ExemptionBasisList)),
          kWigetCodeList | kWigetWorkingYear);
    if (quarterlyEu) {
      Switch(8, &r_.quarterlyVatUe, 46);
      Switch(8, &r_.quarterlyVat27, kSwitchCol);
    }
    if (markings) {
      if (WigetDefinition* c = Switch(9, &r_.procedureAndGoodsMarks)) c->routine = MarkingsUsedControl;
      // The two controls are remembered so that the switch in row 9 can reset and disable them
      // through MarkingDefaultsState.
      w_->procedure = Value(11, 2, &r_.option131, reinterpret_cast<intptr_t>(PairsOf(ProcedureListOfYear(w_->year))),
                            kWigetCodeList | kWigetWorkingYear);
      w_->marking = Value(13, 2, &r_.option132, reinterpret_cast<intptr_t>(PairsOf(GtuListOfYear(w_->year))),
                          kWigetCodeList | kWigetWorkingYear);
      for (WigetDefinition* c : {w_->procedure, w_->marking})
        if (c) c->routine = MarkingDefaultDraw;
    }
    // Sales and purchases share one list for display; the choice itself is made in the picker,
    // which each routine opens for its own side.
    const CodeListEntry* kinds = PairsOf(VatRateKindList());
    Picked(14, &r_.salesVatKind, kinds, SalesVatKindKey);
    Picked(15, &r_.purchaseVatKind, kinds, PurchaseVatKindKey);
    Code(16, &r_.option128, kPriceKinds);
    MainOptionsRecord& m = w_->mainWork;
    // Rows 17 to 20 hold the four rates of vatRatesFrom2011 and row 21 holds vatRate5, each with
    // one decimal. They are bound to the main options, so SaveChangedMainOptions is what stores
    // them.
    for (int i = 0; i < 4; ++i) Amount(17 + i, &m.vatRatesFrom2011[i], 4, 1);
    Amount(21, &m.vatRate5, 4, 1);
  }

  // ---- page 4: goods and services ----------------------------------------------------
  void Page4() {
    StartPage(3, {{0, "7. POBIERANIE DANYCH Z KARTOTEK TOWARÓW I USŁUG"_cp}});
    Switch(1, &r_.goodsByName);
    Code(2, &r_.option44, PairsOf(GoodsOrServicesList));
    Code(3, &r_.option60, kSalePrices);
    Code(4, &r_.option61, kTakenPrices);
    Code(5, &r_.option77, kTakenPrices);
    Switch(6, &r_.blockSaleWithoutStock);
    Switch(8, &r_.updateStockOnVatDocuments);
    Switch(9, &r_.updateStockOnReceiptInvoices);
    Switch(10, &r_.updateStockOnProForma);
    Switch(11, &r_.updateStockOnSalesImport);
    Switch(12, &r_.updateStockOnPurchaseImport);
    Switch(13, &r_.stockRulesForAuxiliarySales);
    Switch(14, &r_.updatePurchasePrice);
    Switch(15, &r_.costTypeFromContractor);
  }

  // ---- page 5: printouts -------------------------------------------------------------
  void Page5() {
    StartPage(4, {{0, "8. WYDRUKI"}});
    Switch(1, &r_.printAfterSalesSave);
    Text(2, 46, r_.issuePlace, Width(r_.issuePlace));
    Text(3, 46, r_.issuingPerson, Width(r_.issuingPerson));
    Code(4, &r_.option50, kInvoicePrint);
    Code(5, &r_.option51, kBillPrint);
    // Up to working year 2012 the classification is always printed.
    if (WigetDefinition* c = Switch(6, &r_.printClassification); c && w_->year < kYearClassification)
      c->type |= kWigetReadOnly;
    Text(7, kSwitchCol, r_.classificationLabel, Width(r_.classificationLabel));
    Switch(8, &r_.printGoodsCode);
    Code(9, &r_.option107, kSimplifiedPrint);
    Switch(10, &r_.printCashReceipts);
    Switch(11, &r_.printMarkCodes);
    Switch(12, &r_.printSaleMonthOnly);
    Text(14, 2, r_.saleDateLabel, Width(r_.saleDateLabel));
    Text(16, 2, r_.saleMonthLabel, Width(r_.saleMonthLabel));
  }

  // ---- page 6: printouts continued, lump sum, exchange folders ------------------------
  void Page6() {
    StartPage(5, {{0, "WYDRUKI c.d."}, {12, "9. RYCZAŁT"_cp}, {14, "10. IMPORT / EKSPORT FAKTUR"}});
    Switch(1, &r_.printOriginalCopy);
    Switch(2, &r_.printReceivedBy);
    Text(3, 20, r_.receivedByLabel, Width(r_.receivedByLabel));
    Switch(4, &r_.printFinalInvoiceList);
    Switch(5, &r_.printListAmounts);
    // The three fields stand in rows 7, 9 and 11 and begin at column 0.
    for (int i = 0; i < 3; ++i) Text(7 + 2 * i, 0, r_.extraInfo[i], Width(r_.extraInfo[i]));
    // Just one of the two fields is bound: documentKind37 from 2022 on, registerDocumentKind for
    // earlier years. The other keeps its value, and the list of rates follows the same working
    // year.
    int32_t* rate = w_->year >= kYearDocumentKind37 ? &r_.documentKind37 : &r_.registerDocumentKind;
    Code(13, rate, PairsOf(LumpSumRateListOfYear(w_->year)));
    Text(16, 2, r_.jpkFaImportDir, Width(r_.jpkFaImportDir));
    if (WigetDefinition* c = Text(18, 2, r_.jpkFaExportDir, Width(r_.jpkFaExportDir))) c->routine = ExportFolderControl;
    Text(20, 2, r_.documentImportDir, Width(r_.documentImportDir));
    Text(22, 2, r_.documentExportDir, Width(r_.documentExportDir));
  }

  OptionsWindow* w_;
  RegisterOptionsRecord& r_;
  int page_ = 0;
};

// The page texts of the working year, line by line.
std::vector<std::string> PageLines(int year) {
  // The year picks one of two sets of page texts, split at 2024 just as the layouts of page 1 are,
  // because the controls are placed by row over these texts.
  return DialogPageLines(year >= kYearNewKinds ? RegisterOptionsPages2024 : RegisterOptionsPages, kPages * kPageLines,
                         kWindowColumns);
}

}  // namespace

unsigned ExportFolderRefusal(std::string_view text) {
  std::size_t a = text.find_first_not_of(' ');
  // An empty or blank field is accepted, so the folder may be left unset.
  if (a == std::string_view::npos) return 0;
  std::size_t b = text.find_last_not_of(' ');
  std::string name(text.substr(a, b - a + 1));
  std::string upper;
  // Only the comparison with the device names uses capitals: "prn" is refused as reserved, while
  // the folder is looked up as it was typed, without the outer blanks.
  for (char c : name) upper += static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
  for (const char* device : {"PRN", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "AUX"})
    if (upper == device) return kMsgReservedName;
  if (!platform::IsDirectory(OsPath(name.c_str()).c_str())) return kMsgNoSuchFolder;
  return 0;
}

int RunOptionsPages(WigetDefinition* controls) {
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  // The window's frame lies around the 25 rows of 78 columns of a page.
  int window = DefineOpcjeWindow(1, 0, kWindowRows + 2, kWindowColumns + 2, "OPCJE", controls, 0, 0);
  // A window that could not be defined counts as cancelled, so the function still takes the help
  // line down and returns -1.
  int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays) : kDlgCancelled;
  // F2 asks before anything is written; Esc writes nothing.
  bool saved = key == kDlgAccepted && AskSaveForm(0);
  if (window >= 0) {
    w4deactivate(window);  // hidden first, so that the screen under it comes back
    w4close(window);
  }
  remove_help_line();
  return saved ? 0 : -1;
}

int RegisterOptionsWindow(int) {
  OptionsWindow w;
  w.year = MainOptions.workingYear;
  // The controls write into the work copies, and the before copies stay untouched for comparison
  // when saving. The global options keep their old values until the user has confirmed.
  w.registerBefore = w.registerWork = RegisterOptions;
  w.mainBefore = w.mainWork = MainOptions;
  w.taxBefore = w.taxWork = TaxOptions;
  w.lines = PageLines(w.year);
  // Without the markings the procedure and GTU defaults are "none".
  if (w.year >= kYearMarkings && w.registerWork.procedureAndGoodsMarks != 'T')
    w.registerWork.option131 = w.registerWork.option132 = kNoMarking;

  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(static_cast<std::size_t>(bytes)));
  // Nothing has been set up yet at this point, so a failed allocation can simply return.
  if (!controls) return 0;
  OptionsWindow* outer = g_window;
  // Must come before Build, since PairsOf stores its lists through g_window.
  g_window = &w;
  // DefineWigetEx is given no array, so the one to fill has to be set here before Build makes its
  // first control.
  ResetWigetsDefinition(controls, bytes, 0);
  Builder(&w).Build();
  if (RunOptionsPages(controls) == 0) {
    SaveChangedRegisterOptions(w.registerBefore, w.registerWork);
    SaveChangedMainOptions(w.mainBefore, w.mainWork);
    SaveChangedTaxParams(w.taxBefore, w.taxWork);
    // The running program takes over the new options only on this path; after Esc or a refused
    // question all three global records stay as they were.
    RegisterOptions = w.registerWork;
    MainOptions = w.mainWork;
    TaxOptions = w.taxWork;
  }
  // The controls are released while the texts and lists they point to still exist in w, and before
  // the array holding them is freed.
  FreeWigets(controls);
  g_window = outer;
  free_mem(&controls);
  return 0;
}
