/*
 * Takes the amounts of a sales document as one row per VAT kind and later turns the used rows into
 * positions. RateSumsKey answers F4 and F5, sets the modes in g_state and runs the window, whose
 * menu opens EnterRateRow for a row. The entry fields work on the buffer g_state.edit; their
 * checks compute the dependent amounts, copy the buffer into the row and redraw. On closing, the
 * totals go to PositionSums and the hand-over routine is called. The rows outlive the window,
 * because WriteRateSumPositions reads them afterwards, so ClearRateRows has to run before rows of
 * another document are entered.
 */
#include "modules/vat/positions/sales_rate_sums.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/sales/sales_fields.h"

namespace {

constexpr int kKinds = 13;
constexpr int kAmountWidth = 11;
// The amount columns start one column to the right of the row labels.
constexpr int kLabelWidth = 18;  // "1.podstawowa......"

// One row per VAT kind: its amounts, account and type of revenue or
// lump-sum rate.
struct RateRow {
  // Gross has no correction counterpart here; FillRowPosition derives the corrected gross from the
  // net and VAT when it writes a correction.
  double net, vat, gross, correctionNet, correctionVat;
  int32_t account;     // KON
  char accountText[9]; // "999-9999" as typed
  int32_t revenueType; // TYP
  int32_t flatRate;    // RYT
};

// Shared by the drawing code, the menu routine and the field checks, which receive no row of their
// own and find it through `typing`. Row 0 stays unused, so a VAT kind is its own index.
struct RateSumsState {
  int32_t correction, grossMode, flatTarget;
  RateRow rows[kKinds + 1];  // by VAT kind, 1-based
  double totals[5];          // net, VAT, gross, correction net, correction VAT
  double edit[5];            // the row being typed
  int32_t typing;            // its VAT kind
  double rate;               // its rate
  int32_t window;
  // Screen columns of the amounts, the account and the last column.
  int32_t firstCol, accountCol, lastCol, vatCol, otherCol;
  int32_t totalsLine;
  void (*handOver)();
};
RateSumsState g_state{};

// Indexes into both `totals` and `edit`. RateSumsKey copies the totals to PositionSums by
// position, so this order must agree with the order there.
enum : int { kNet, kVat, kGross, kCorrectionNet, kCorrectionVat };

int Year() { return MainOptions.workingYear; }
bool Accounts() { return RegisterOptions.useAccounts == 'T'; }

// Kinds whose rows take no VAT amount.
bool WithoutVat(int kind) {
  switch (kind) {
    case 3: case 4: case 5: case 6: case 7: case 10: case 11: case 13: return true;
    default: return false;
  }
}

// The rows of the year's layout: their VAT kinds by screen line.
const int kLines2024[] = {1, 2, 8, 3, 4, 7, 6, 9, 12};
int LineOfKind(int kind) {
  if (Year() < 2024) return kind;
  for (int i = 0; i < 9; ++i)
    if (kLines2024[i] == kind) return i + 1;
  return 0;
}

// Tests the amounts alone: a row with just an account or a type of revenue counts as unused and
// yields no position. Amounts are tested one by one, so opposite signs do not cancel out.
bool RowUsed(const RateRow& r) {
  return r.net != 0 || r.vat != 0 || r.gross != 0 || r.correctionNet != 0 || r.correctionVat != 0;
}

void LoadEdit(const RateRow& r) {
  g_state.edit[kNet] = r.net;
  g_state.edit[kVat] = r.vat;
  g_state.edit[kGross] = r.gross;
  g_state.edit[kCorrectionNet] = r.correctionNet;
  g_state.edit[kCorrectionVat] = r.correctionVat;
}
void SaveEdit(RateRow& r) {
  r.net = g_state.edit[kNet];
  r.vat = g_state.edit[kVat];
  r.gross = g_state.edit[kGross];
  r.correctionNet = g_state.edit[kCorrectionNet];
  r.correctionVat = g_state.edit[kCorrectionVat];
}

}  // namespace

// ---- the rows --------------------------------------------------------------------------

namespace {

void ClearRateSumTotals() { std::memset(g_state.totals, 0, sizeof g_state.totals); }

// Recomputes from zero, so it can be called at any time. Rounding after the summing removes the
// binary remainders that adding doubles leaves behind.
void SumRateRows() {
  ClearRateSumTotals();
  for (int k = 1; k <= kKinds; ++k) {
    const RateRow& r = g_state.rows[k];
    g_state.totals[kNet] += r.net;
    g_state.totals[kVat] += r.vat;
    g_state.totals[kGross] += r.gross;
    g_state.totals[kCorrectionNet] += r.correctionNet;
    g_state.totals[kCorrectionVat] += r.correctionVat;
  }
  for (double& t : g_state.totals) t = ROUND(t, 2);
}

void ClearRateRow(int kind) {
  RateRow& r = g_state.rows[kind];
  r = RateRow{};
}

// Right-aligned to 11 characters, so 1234.5 becomes four blanks and "1234.50". The width is a
// minimum: a longer number is not cut and would run into the next column.
std::string Amount(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.2f", kAmountWidth, v);
  return text;
}

// The name of the row's type of revenue or lump-sum rate, without its key.
std::string LastColumnText(const RateRow& r) {
  const char* text = g_state.flatTarget ? CodeListText(LumpSumRateListOfYear(Year()), r.flatRate)
                                        : CodeListText(RevenueKindList, r.revenueType);
  // Padded or cut to exactly 12 characters, which overwrites the previous text on the screen and
  // matches the length LastColumnKey copies into the field.
  std::string s = std::strlen(text) > 3 ? text + 3 : "";
  s.resize(12, ' ');
  return s;
}

void Put(int line, int col, const std::string& text) { w4(line, col, text.c_str()); }

// A row (kind > 0) or the totals (kind 0) on its line.
void DrawRateRow(int line, int kind) {
  RateRow totals{};
  if (kind == 0) {
    // Drawing the totals line also refreshes g_state.totals, so the totals follow the rows on each
    // redraw.
    SumRateRows();
    totals.net = g_state.totals[kNet];
    totals.vat = g_state.totals[kVat];
    totals.gross = g_state.totals[kGross];
    totals.correctionNet = g_state.totals[kCorrectionNet];
    totals.correctionVat = g_state.totals[kCorrectionVat];
  }
  const RateRow& r = kind == 0 ? totals : g_state.rows[kind];
  const bool corr = g_state.correction != 0, gross = g_state.grossMode != 0;
  Put(line, g_state.firstCol - 1, " ");
  Put(line, g_state.firstCol, Amount(corr ? r.correctionNet : gross ? r.gross : r.net));
  if (kind != 0) {
    // The padding relies on accountText holding at most 8 characters; a longer text would make the
    // unsigned difference wrap around.
    if (Accounts()) Put(line, g_state.accountCol, std::string(r.accountText).append(8 - std::strlen(r.accountText), ' '));
    Put(line, g_state.lastCol, LastColumnText(r));
  }
  if (corr) Put(line, g_state.vatCol, Amount(r.correctionVat));
  else if (kind != 0 && WithoutVat(kind)) Put(line, g_state.vatCol, std::string(kAmountWidth, ' '));
  else Put(line, g_state.vatCol, Amount(r.vat));
  if (!corr) Put(line, g_state.otherCol, Amount(gross ? r.net : r.gross));
}

void DrawRateRows() {
  for (int k = 1; k <= kKinds; ++k)
    if (int line = LineOfKind(k); line > 0) DrawRateRow(line, k);
  DrawRateRow(g_state.totalsLine, 0);
}

void DrawRateHeadings() {
  w4attribute(23);
  const bool corr = g_state.correction != 0, gross = g_state.grossMode != 0;
  if (corr) {
    Put(0, g_state.firstCol + 2, "k.netto");
    Put(0, g_state.vatCol + 3, "k.VAT");
  } else {
    Put(0, g_state.firstCol + 2, gross ? "brutto" : "netto");
    Put(0, g_state.vatCol + 5, "VAT");
    Put(0, g_state.otherCol + 3, gross ? "netto" : "brutto");
  }
  if (Accounts()) Put(0, g_state.accountCol, "nr konta");
  Put(0, g_state.lastCol + 2, g_state.flatTarget ? "ryczałt"_cp : "przychód"_cp);
  w4attribute(31);
  w4repeat(g_state.totalsLine - 1, 21, static_cast<char>(0xC4), 57);
}

void StoreRateRow() {
  SaveEdit(g_state.rows[g_state.typing]);
  DrawRateRows();
}

// ---- the arithmetic of the row being typed ---------------------------------------------------

void VatAndGrossFromNet() {
  // The gross is built from the rounded VAT, so the three amounts agree to the grosz. At a rate of
  // 23, net 99.99 gives 22.9977, VAT 23.00 and gross 122.99.
  double* e = g_state.edit;
  e[kVat] = WithoutVat(g_state.typing) ? 0 : ROUND(e[kNet] * g_state.rate * 0.01, 2);
  e[kGross] = ROUND(e[kNet] + e[kVat], 2);
}
void VatAndNetFromGross() {
  // The VAT is taken out of the gross and the net is what remains. At a rate of 23, gross 100.00
  // gives 2300 / 123, VAT 18.70 and net 81.30.
  double* e = g_state.edit;
  e[kVat] = WithoutVat(g_state.typing) ? 0 : ROUND(e[kGross] * g_state.rate / (g_state.rate + 100), 2);
  e[kNet] = ROUND(e[kGross] - e[kVat], 2);
}

int NetTyped(EntryField*) {
  VatAndGrossFromNet();
  StoreRateRow();
  return 0;
}
int GrossTyped(EntryField*) {
  VatAndNetFromGross();
  StoreRateRow();
  return 0;
}
// In net mode a VAT typed by hand leaves the net alone and moves the gross.
int VatTypedNetMode(EntryField*) {
  g_state.edit[kGross] = ROUND(g_state.edit[kNet] + g_state.edit[kVat], 2);
  StoreRateRow();
  return 0;
}
// In gross mode the gross is the fixed amount, so a VAT typed by hand moves the net instead.
int VatTypedGrossMode(EntryField*) {
  g_state.edit[kNet] = ROUND(g_state.edit[kGross] - g_state.edit[kVat], 2);
  StoreRateRow();
  return 0;
}
// Proposes the VAT of the correction with its sign: at a rate of 23, a correction of -30.00 gives
// -6.90. The VAT field that follows can still overrule it.
int CorrectionNetTyped(EntryField*) {
  double* e = g_state.edit;
  e[kCorrectionVat] = WithoutVat(g_state.typing) ? 0 : ROUND(e[kCorrectionNet] * g_state.rate * 0.01, 2);
  StoreRateRow();
  return 0;
}
int StoreTyped(EntryField*) {
  StoreRateRow();
  return 0;
}

// Runs the common account check and, when it returns 0, keeps the record number it found. That
// number goes to KON of the position; the typed text is for display.
int RateRowAccountCheck(EntryField* field) {
  long record = 0;
  int rc = ValidAccountField(field, nullptr, &record, nullptr);
  if (rc == 0) g_state.rows[g_state.typing].account = static_cast<int32_t>(record);
  return rc;
}

// The last column: Enter or F4 opens its pick; a choice is stored and the
// rows drawn again.
int LastColumnKey(EntryField*, char* buffer, long) {
  // Other keys go back unchanged to the entry. Leaving the pick without a choice returns Esc and
  // keeps the row as it was. The choice is written straight into the row, since the edit buffer
  // holds amounts only.
  int key = g4char();
  if (key != kKeyEnter && key != kKeyF4) return key;
  RateRow& r = g_state.rows[g_state.typing];
  int chosen;
  if (g_state.flatTarget) {
    // A row without a rate opens the pick on the register's default, which from 2022 is kept in a
    // different option. EnterRateRow chooses its default by the same test, and the two must stay
    // alike.
    const int start = Year() >= 2022 ? RegisterOptions.documentKind37 : RegisterOptions.registerDocumentKind;
    chosen = get_menu_function(" WYBIERZ ", LumpSumRateListOfYear(Year()), r.flatRate > 0 ? r.flatRate : start, -1, -1);
    if (chosen < 1) return kKeyEsc;
    r.flatRate = chosen;
  } else {
    chosen = get_menu_function(" WYBIERZ ", RevenueKindList, r.revenueType > 0 ? r.revenueType : 1, -1, -1);
    if (chosen < 1) return kKeyEsc;
    r.revenueType = chosen;
  }
  std::string text = LastColumnText(r);
  std::memcpy(buffer, text.data(), text.size());
  DrawRateRows();
  EntryShowEditBuffer();
  return kKeyEnter;
}

char g_lastText[13];

// The entry of one row.
int EnterRateRow(int kind) {
  // Called by the menu with the VAT kind of the chosen item. The typing kind and its rate must be
  // set before the fields are read, because the checks compute with them.
  RateSumsState& s = g_state;
  add_help_line();
  set_fun_help("F2", "Zapisz", 2);
  w4select(s.window);
  s.typing = kind;
  s.rate = VatRateOfKind(kind);
  RateRow& r = s.rows[kind];
  // The default is set before the last column is formatted, so the field opens with a text. It
  // stays in the row even if no amount is typed, which does no more than preset the next entry.
  if (s.flatTarget && r.flatRate == 0)
    r.flatRate = Year() >= 2022 ? RegisterOptions.documentKind37 : RegisterOptions.registerDocumentKind;
  if (!s.flatTarget && r.revenueType == 0) r.revenueType = 1;
  LoadEdit(r);
  const int line = LineOfKind(kind);
  const bool corr = s.correction != 0, gross = s.grossMode != 0;
  constexpr const char* kPicture = "########.##";
  w4attribute(143);
  if (corr) {
    g4double(line, s.firstCol, &s.edit[kCorrectionNet]);
    g4picture(kPicture);
    g4valid(CorrectionNetTyped);
  } else {
    g4double(line, s.firstCol, &s.edit[gross ? kGross : kNet]);
    g4picture(kPicture);
    g4valid(gross ? GrossTyped : NetTyped);
  }
  if (Accounts()) {
    g4(line, s.accountCol, r.accountText);
    g4picture("999-9999");
    g4call(AccountListKey, 0);
    g4valid(RateRowAccountCheck);
  }
  std::string last = LastColumnText(r);
  std::snprintf(g_lastText, sizeof g_lastText, "%s", last.c_str());
  g4(line, s.lastCol, g_lastText);
  g4call(LastColumnKey, 0);
  // Kinds without VAT get no VAT field and no second amount. Their check sets VAT to 0, so net and
  // gross come out equal.
  if (!WithoutVat(kind)) {
    if (corr) {
      g4double(line, s.vatCol, &s.edit[kCorrectionVat]);
      g4picture(kPicture);
      g4valid(StoreTyped);
    } else {
      g4double(line, s.vatCol, &s.edit[kVat]);
      g4picture(kPicture);
      g4valid(gross ? VatTypedGrossMode : VatTypedNetMode);
      // The second amount may be overtyped and is stored as typed, with nothing recomputed from
      // it. It is replaced when the check of the first amount or of the VAT runs again.
      g4double(line, s.otherCol, &s.edit[gross ? kNet : kGross]);
      g4picture(kPicture);
      g4valid(StoreTyped);
    }
  }
  g4read();
  EntryReleaseFields(s.window);
  w4attribute(31);
  // Saved once more after the read, whichever way it ended, so the row matches the buffer even
  // where no check has stored it.
  SaveEdit(r);
  // For a correction only the correction amounts decide. An emptied row loses its account, so that
  // it does not come back with the next amount typed there.
  const bool empty = corr ? r.correctionNet == 0 && r.correctionVat == 0 : !RowUsed(r);
  if (empty) {
    std::memset(r.accountText, 0, sizeof r.accountText);
    r.account = 0;
  }
  remove_help_line();
  DrawRateRows();
  return 0;
}

// F1 and F2 close the rate menu as Esc does.
int RateMenuKey() {
  int key = g4char();
  return key == kKeyF1 || key == kKeyF2 ? kKeyEsc : key;
}

struct MenuRow {
  const char* text;
  int kind;
  char key;
};
// The key is the character that starts the label, while the kind is what EnterRateRow receives.
// From 2024 they part: key 3 opens kind 8.
const MenuRow kMenuBefore2024[] = {
    {"1.podstawowa......", 1, '1'}, {"2.obniżona 1......"_cp, 2, '2'}, {"3.zero ...........", 3, '3'},
    {"4.zwolnione.......", 4, '4'}, {"5.zero eksport....", 5, '5'}, {"6.bez stawki......", 6, '6'},
    {"7.nie podlega.....", 7, '7'}, {"8.obniżona 2......"_cp, 8, '8'}, {"9.zwrot RR........", 9, '9'},
    {"A.nie podl. z odl.", 10, 'a'}, {"B.eksport usł. UE."_cp, 11, 'b'}, {"C.ryczałt TAXI...."_cp, 12, 'c'},
    {"D.zero zwrot......", 13, 'd'},
};
const MenuRow kMenu2024[] = {
    {"1.podstawowa......", 1, '1'}, {"2.obniżona 1......"_cp, 2, '2'}, {"3.obniżona 2......"_cp, 8, '3'},
    {"4.zero ...........", 3, '4'}, {"5.zwolnione.......", 4, '5'}, {"6.nie podlega.....", 7, '6'},
    {"7.bez stawki......", 6, '7'}, {"8.zwrot RR........", 9, '8'}, {"9.ryczałt TAXI...."_cp, 12, '9'},
};

// From 2024 a zero-rated sale (WDT, export) offers only the zero rate and a
// sale outside the country only "nie podlega".
bool RowOffered(int kind) {
  if (Year() < 2024) return true;
  const int stm = SdInt(kSdSTM);
  if (stm == 2 || stm == 3 || (stm >= 7 && stm <= 9)) return kind == 3;
  if (stm == 5 || stm == 6) return kind == 7;
  return true;
}

// The menu and its row entries.
void RunRateWindow() {
  RateSumsState& s = g_state;
  const int remembered = w4select(-1);
  s.window = DefineBroAppeWindow(8, 0, 20, 80, nullptr, 0, nullptr, 0);
  if (s.window < 0) return;
  w4activate(s.window);
  w4clear(0);
  // The columns build on each other, with one blank between them. With accounts they start at 20,
  // 32, 41, 54 and 66; without, the last column moves to 32 and the later ones to 45 and 57.
  s.firstCol = kLabelWidth + 2;
  s.accountCol = s.firstCol + kAmountWidth + 1;
  s.lastCol = Accounts() ? s.accountCol + 9 : s.accountCol;
  s.vatCol = s.lastCol + 13;
  s.otherCol = s.vatCol + kAmountWidth + 1;
  s.totalsLine = Year() >= 2024 ? 11 : 15;
  DrawRateRows();
  DrawRateHeadings();
  const WindowRecord* w = w4record(s.window);
  const int top = w ? w->startRow : 9;
  const int left = w ? w->startCol : 1;
  const MenuRow* rows = Year() >= 2024 ? kMenu2024 : kMenuBefore2024;
  // Must equal the length of the chosen menu table, as the loop below runs by it.
  const int count = Year() >= 2024 ? 9 : 13;
  // The menu's items are two columns narrower than its window.
  int menu = w4define(top + 1, left, top + 15, left + kLabelWidth + 1);
  w4select(menu);
  w4attribute(31);
  // The rows in 23, the current one in 142.
  n4attribute(23, 142);
  for (int i = 0; i < count; ++i) {
    int item = DefineMenuItemWithKey(rows[i].text, i, 0, rows[i].kind, EnterRateRow, rows[i].key);
    if (item >= 0 && !RowOffered(rows[i].kind)) n4skip_over(item, 1);
  }
  add_help_line();
  set_fun_help("F2", "Zapisz", 2);
  n4char_routine(RateMenuKey);
  n4activate(menu, 0, nullptr, nullptr, 1);
  // Removed again so that later menus do not inherit the closing by F1 and F2.
  n4char_routine(nullptr);
  remove_help_line();
  w4close(menu);
  w4deactivate(s.window);
  w4close(s.window);
  s.window = -1;
  w4select(remembered);
}

}  // namespace

// Leaves the modes and the hand-over routine in place; only amounts, accounts, types and totals
// go.
void ClearRateRows() {
  for (int kind = 1; kind <= kKinds; ++kind) ClearRateRow(kind);
  ClearRateSumTotals();
}

void SetRateSumsHandOver(void (*handOver)()) { g_state.handOver = handOver; }

// Works as a key routine: a key below 1 means it reads one itself. Keys other than F4 and F5 are
// returned for the caller to handle, and the key help is taken down for extended keys, Enter, Esc
// and Tab, while ordinary characters leave it up.
int RateSumsKey(int documentKind, int key) {
  const bool margin = IsMarginSalesDocument() != 0;
  const int option = RegisterOptions.option128;
  if (margin || option == 2) {
    set_fun_help("F4,F5", "Poz.Brutto", 4);
  } else if (option == 1) {
    set_fun_help("F4,F5", "Poz.Netto", 4);
  } else {
    set_fun_help("F4", "Poz.Netto", 4);
    set_fun_help("F5", "Poz.Brutto", 5);
  }
  if (key < 1) key = g4char();
  if (key != kKeyF4 && key != kKeyF5) {
    if (key >= 0x100 || key == kKeyEnter || key == kKeyEsc || key == kKeyTab) {
      remove_fun_help("F4,F5");
      remove_fun_help("F4");
      remove_fun_help("F5");
    }
    return key;
  }
  RateSumsState& s = g_state;
  s.correction = documentKind == 3 || documentKind == 4 ? 1 : 0;
  // A margin document is gross whatever the option says. Otherwise option 2 forces gross and
  // option 1 net for both keys, and with any other value F4 means net and F5 gross.
  s.grossMode = margin || option == 2 || (option != 1 && key == kKeyF5) ? 1 : 0;
  s.flatTarget = RegisterOptions.option15 != 1 ? 1 : 0;
  SumRateRows();
  RunRateWindow();
  SumRateRows();
  // The order matters: the old position totals are cleared, the new ones copied and the price mode
  // set in TRY before the hand-over routine runs, so that it finds them all ready.
  ClearPositionTotals();
  for (int i = 0; i < 5; ++i) PositionSums.totals[i] = s.totals[i];
  SdSetInt(kSdTRY, s.grossMode ? 2 : 1);
  if (s.handOver) s.handOver();
  if (Desktop.currentWindow >= 0) EntryDisplayWindow(Desktop.currentWindow);
  return kKeyEnter;
}

// ---- the positions of the rows ---------------------------------------------------------------

namespace {

// Carry the row and the document kind to FillRowPosition, whose int parameter it does not use;
// WriteRateSumPositions sets them before each append.
int g_writingKind = 0;
int g_writingDocument = 0;

DbfField* I(const char* name) { return BoundField(&SalesItemsBinding, name); }

// The rate a position of the kind takes: the reduced, refund and taxi
// kinds their own, the basic kind the basic rate, any other kind 0.
double PositionRate(int kind) {
  // These are exactly the kinds for which WithoutVat is false. A new kind with VAT has to be
  // entered in both places.
  switch (kind) {
    case 1: case 2: case 8: case 9: case 12: return VatRateOfKind(kind);
    default: return 0;
  }
}

int FillRowPosition(int) {
  const int kind = g_writingKind;
  const RateRow& r = g_state.rows[kind];
  DbfTable* t = SalesItemsBinding.table;
  d4blank(t);
  set_pass_inf(0, I("INF"));
  f4assign_double(I("ILO"), 1);
  f4assign_int(I("VAT"), kind);
  const double rate = PositionRate(kind);
  f4assign_double(I("VAS"), rate);
  // The register records either the type of revenue or the lump-sum rate. In the second case TYP
  // is fixed at 1, and both the code of the rate and its percentage are stored.
  if (RegisterOptions.option15 == 1) {
    f4assign_int(I("TYP"), r.revenueType > 0 ? r.revenueType : 1);
  } else {
    f4assign_int(I("TYP"), 1);
    f4assign_int(I("RYT"), r.flatRate);
    f4assign_double(I("RYS"), goods::FlatRatePercent(r.flatRate));
  }
  f4assign_long(I("KON"), r.account);
  f4assign_int(I("TYV"), g_writingDocument);
  ToFieldCopyField(I("REK"), SalesDoc(kSdREC));
  // Copies the document's fields into the position fields of the same name, so each id listed here
  // needs a namesake in the positions table.
  for (int id : {kSdPRE, kSdNRV, kSdPOS, kSdDAW, kSdDAV, kSdSTM, kSdWAL, kSdKVA, kSdKKS})
    ToFieldCopyField(I(f4name(SalesDoc(id))), SalesDoc(id));
  if (SdChar(kSdRE4) == 'N') ToFieldCopyField(I("RE1"), SalesDoc(kSdOSM));
  f4assign_char(I("CSS"), 'T');
  ToFieldCopyField(I("STV"), SalesDoc(kSdTTR));
  f4assign_double(I("RAS"), 0);
  // The quantity is 1 and the discount 0, so the prices before and after discount equal the value
  // of the row.
  for (const char* name : {"CNB", "CNR", "WNE"}) f4assign_double(I(name), r.net);
  for (const char* name : {"CBB", "CBR", "WAB"}) f4assign_double(I(name), r.gross);
  f4assign_double(I("WAV"), r.vat);
  f4assign_double(I("KRN"), r.correctionNet);
  f4assign_double(I("KRV"), r.correctionVat);
  // The number the new record is about to get. It holds only while the record is not yet counted
  // and nothing else is appended in between.
  f4assign_long(I("REC"), d4reccount(t) + 1);
  f4assign_char(I("RE3"), 'N');
  f4assign_char(I("STA"), 'N');
  // A correction also stores the state after it, as amount plus correction. Net 100.00 and VAT
  // 23.00 corrected by -30.00 and -6.90 give 70.00, 16.10 and a gross of 86.10.
  if (g_writingDocument == 3 || g_writingDocument == 4) {
    const double kwne = ROUND(r.correctionNet + r.net, 2), kwav = ROUND(r.correctionVat + r.vat, 2);
    const double kwab = ROUND(kwne + kwav, 2);
    f4assign_double(I("KWNE"), kwne);
    f4assign_double(I("KWAV"), kwav);
    f4assign_double(I("KWAB"), kwab);
    f4assign_double(I("KILO"), 1);
    f4assign_double(I("KCNB"), kwne);
    f4assign_double(I("KCNR"), kwne);
    f4assign_double(I("KCBB"), kwab);
    f4assign_double(I("KCBR"), kwab);
    f4assign_double(I("KRAS"), 0);
    f4assign_int(I("KVAT"), kind);
    f4assign_double(I("KVAS"), rate);
  }
  return 0;
}

}  // namespace

// Appends one position per used row in the order of the VAT kinds, not of the screen: in the 2024
// layout kind 8 is third in the window but written after kind 7. With no used row nothing is
// appended and the result is 0.
int WriteRateSumPositions(int documentKind) {
  DbfTable* t = SalesItemsBinding.table;
  if (!t || !SalesBinding.table) return -1;
  for (int kind = 1; kind <= kKinds; ++kind) {
    if (!RowUsed(g_state.rows[kind])) continue;
    g_writingKind = kind;
    g_writingDocument = documentKind;
    if (lock_and_append(t, FillRowPosition, nullptr) != 0) return -1;
  }
  return 0;
}
