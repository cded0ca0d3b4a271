/*
 * Lets the amounts of a purchase document be entered as one row per VAT rate instead of goods
 * positions, and turns the used rows into position records. The caller resets the state, runs the
 * window, and saves separately; the window itself writes no records, it only fills the state and
 * PositionSums. Rows are numbered from 1 and keep the same number in every year, whatever digit
 * their label shows. The field callbacks receive only a field, and the append callback only an
 * int, so both reach their data through file-level variables set just before use.
 */
#include "modules/vat/positions/rate_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/positions_fields.h"
#include "modules/vat/positions/purchase_positions.h"

namespace {

using posf::Item;

// The row of the taxi rate, stored as VAT kind 12.
constexpr int kTaxiRow = 10;

// Kind 4 is both a bill and a correction, so code that branches on the two must mind the order:
// AmountValid asks for the correction first.
bool IsBill(int kind) { return kind == 2 || kind == 4; }
bool IsCorrection(int kind) { return kind == 3 || kind == 4; }
int Year() { return MainOptions.workingYear; }

// The rate of a row's VAT kind: 0 for the zero, exempt and not-taxed rows.
double RowRate(int row) {
  switch (row) {
    case 1: return VatRateOfKind(kVatBasic);
    case 2: return VatRateOfKind(kVatReduced1);
    case 8: return VatRateOfKind(kVatReduced2);
    case 9: return VatRateOfKind(kVatFarmersRefund);
    case kTaxiRow: return VatRateOfKind(kVatTaxi);
    default: return 0;
  }
}

// The VAT kind and rate a row's position gets.
int RowVatKind(int row) {
  // The result also serves as a row number for RowRate when a position is saved. Only the taxi row
  // differs: row 10 becomes kVatTaxi, which RowRate does not know as a row.
  switch (row) {
    case kTaxiRow: return kVatTaxi;
    case 2: case 3: case 4: case 7: case 8: case 9: return row;
    default: return kVatBasic;
  }
}

// One amount is enough: a row with zero net but some VAT still counts as used, is saved and keeps
// its choices.
bool RowUsed(const RateTableRow& r) {
  return r.net != 0 || r.vat != 0 || r.gross != 0 || r.correctionNet != 0 || r.correctionVat != 0;
}

char DeductionCode(const RateTableState* s, int kind) {
  // Bills get '2' whatever the state holds. For the rest the result is a digit from '1' to '9',
  // which callers can turn back into a number with `- '0'`; an unset or out-of-range deduction
  // becomes '1'.
  if (IsBill(kind)) return '2';
  return s->deduction >= 1 && s->deduction <= 9 ? static_cast<char>('0' + s->deduction) : '1';
}

// The row being appended, handed to FillRowPosition; valid only during the lock_and_append call in
// SaveRateTableAsPositions.
const RateTableState* g_saving = nullptr;
int g_savingRow = 0;
int g_savingKind = 0;

// Fills the blank record of one row while lock_and_append runs. g_saving must be set, since it is
// dereferenced without a test.
int FillRowPosition(int) {
  const RateTableState* s = g_saving;
  const RateTableRow& r = s->rows[g_savingRow];
  const int kind = g_savingKind;
  DbfTable* t = posf::Items();
  d4blank(t);
  // Quantity 1 makes the unit price equal the value, so CEN and WAN below take the same net, and
  // CEB and WAB the same gross.
  f4assign_double(Item("ILO"), 1);
  int vatKind = RowVatKind(g_savingRow);
  f4assign_int(Item("VAT"), vatKind);
  // The taxi row passes its row number, not its VAT kind, because RowRate would give 0 for
  // kVatTaxi.
  f4assign_double(Item("VAS"), RowRate(g_savingRow == kTaxiRow ? kTaxiRow : vatKind));
  f4assign_int(Item("TYS"), r.servedSales);
  f4assign_int(Item("TYW"), r.costType);
  f4assign_int(Item("TYZ"), r.purchaseKind);
  f4assign_long(Item("KON"), r.accountRecord);
  CopyDocumentIntoPosition();
  f4assign_int(Item("TYV"), kind);
  char czo = DeductionCode(s, kind);
  f4assign_char(Item("CZO"), czo);
  f4assign_double(Item("CEN"), r.net);
  f4assign_double(Item("WAN"), r.net);
  f4assign_double(Item("CEB"), r.gross);
  f4assign_double(Item("WAB"), r.gross);
  f4assign_double(Item("WAV"), r.vat);
  f4assign_double(Item("KRN"), r.correctionNet);
  // Half of the VAT is non-deductible only on invoices with a half code: VAT 23.00 gives KRV
  // -11.50. Otherwise KRV takes the row's correction VAT, which the window computes for
  // corrections alone.
  bool half = !IsBill(kind) && !IsCorrection(kind) && DeductionIsHalf(czo - '0');
  f4assign_double(Item("KRV"), half ? -ROUND(r.vat * 0.5, 2) : r.correctionVat);
  // The number the new record will have, one past the present count; it holds because the record
  // is not yet in the table here.
  f4assign_long(Item("REC"), d4reccount(t) + 1);
  char re3 = 'N';
  // Only documents with STM 4 carry a reverse charge code: choice 2 gives 'T', 3 gives '8', 4
  // gives '5', and any other 'N'.
  if (posf::DocLong("STM") == 4) re3 = s->reverseCharge == 2 ? 'T' : s->reverseCharge == 3 ? '8'
                                     : s->reverseCharge == 4 ? '5' : 'N';
  f4assign_char(Item("RE3"), re3);
  f4assign_char(Item("CET"), s->margin == 2 ? 'T' : 'N');
  // These positions have no goods, so they are marked as not counted in the stock.
  f4assign_char(Item("STA"), 'N');
  return 0;
}

}  // namespace

// Zero means "not chosen yet" throughout the state, and clearing `prepared` makes the next window
// fill in the defaults again. The state must stay plain data for memset to be valid.
void ResetRateTable(RateTableState* state) { std::memset(state, 0, sizeof *state); }

// Appends one position for each used row, in row order. Stops at the first append that fails and
// returns -1; the rows before it are already written by then.
int SaveRateTableAsPositions(const RateTableState* state, int documentKind) {
  DbfTable* t = posf::Items();
  if (!t || !posf::Docs()) return -1;
  for (int row = 1; row <= kRateTableRows; ++row) {
    if (!RowUsed(state->rows[row])) continue;
    g_saving = state;
    g_savingRow = row;
    g_savingKind = documentKind;
    int rc = lock_and_append(t, FillRowPosition, nullptr);
    g_saving = nullptr;
    if (rc != 0) return -1;
  }
  return 0;
}

// ---- the window ------------------------------------------------------------------------

namespace {

struct RowLabel {
  const char* text;
  int row;        // the row's VAT kind in the state
  bool entered;   // its amounts can be entered
};

// The rows of the year: before 2024 in kind order with "5.0% exp." and
// "6.bez st." shown only; from 2024 the shorter list.
const RowLabel kRowsBefore2024[] = {
    {"1.podst. "_cp, 1, true},  {"2.obniż.1"_cp, 2, true},  {"3.0%     "_cp, 3, true}, {"4.zwoln. "_cp, 4, true},
    {"5.0% exp."_cp, 5, false}, {"6.bez st."_cp, 6, false}, {"7.n.podl."_cp, 7, true}, {"8.obniż.2"_cp, 8, true},
    {"9.zwr. RR"_cp, 9, true},  {"a.taxi   "_cp, 10, true},
};
// The digit in the label is not the row number: "3.obniż.2" edits rows[8] and "4.0%" edits
// rows[3]. Rates and saving therefore need no test of the year.
const RowLabel kRowsFrom2024[] = {
    {"1.podst. "_cp, 1, true}, {"2.obniż.1"_cp, 2, true}, {"3.obniż.2"_cp, 8, true}, {"4.0%     "_cp, 3, true},
    {"5.zwoln. "_cp, 4, true}, {"6.n.podl."_cp, 7, true}, {"7.zwr. RR"_cp, 9, true}, {"8.taxi   "_cp, 10, true},
};

struct WindowRun {
  RateTableState* state;
  int kind;
  int basis;
};
// What the callbacks work on while the window is open; the state belongs to the caller.
WindowRun g_run{};

// Ten characters wide; with one blank this gives the step of 11 between the amount columns.
constexpr const char* kAmount = "#######.##";

// The row whose amount field `data` points into.
int RowOf(const void* data) {
  // Compares addresses with the whole extent of each row, so it also serves the account and choice
  // fields. A pointer outside rows 1 to kRateTableRows gives 0.
  for (int row = 1; row <= kRateTableRows; ++row) {
    const RateTableRow& r = g_run.state->rows[row];
    const char* begin = reinterpret_cast<const char*>(&r);
    const char* p = static_cast<const char*>(data);
    if (p >= begin && p < begin + sizeof r) return row;
  }
  return 0;
}

// A row left without amounts loses what was chosen for it: its account
// goes and its choices return to the defaults of a new document.
void ClearUnusedRow(RateTableRow& r) {
  // PrepareDefaults runs once per state, so the defaults of an emptied row have to be put back
  // here.
  if (RowUsed(r)) return;
  r.accountRecord = 0;
  std::memset(r.account, 0, sizeof r.account);
  r.costType = DefaultCostType();
  r.servedSales = r.purchaseKind = 1;
}

// Derives the other amounts of the row from the one entered. VAT is computed anew from the rate,
// so a VAT typed earlier by hand is replaced.
int AmountValid(EntryField* field) {
  int row = RowOf(field->data);
  if (row == 0) return 0;
  RateTableRow& r = g_run.state->rows[row];
  double rate = RowRate(row);
  if (IsCorrection(g_run.kind)) {
    // A correction has only its net entered: 200.00 at 23% gives correction VAT 46.00.
    r.correctionVat = IsBill(g_run.kind) ? 0 : ROUND(r.correctionNet * rate * 0.01, 2);
  } else if (IsBill(g_run.kind)) {
    r.vat = 0;
    if (g_run.basis == 2) r.net = r.gross;
    else r.gross = r.net;
  } else if (g_run.basis == 2) {
    // VAT contained in the gross: 123.00 at 23% gives 123 x 23 / 123 = 23.00. Net is then the
    // difference, 100.00, so that net and VAT always add up to the gross.
    r.vat = ROUND(r.gross * rate / (rate + 100), 2);
    r.net = ROUND(r.gross - r.vat, 2);
  } else {
    r.vat = ROUND(r.net * rate * 0.01, 2);
    r.gross = ROUND(r.net + r.vat, 2);
  }
  if (!RowUsed(r)) ClearUnusedRow(r);
  EntryDisplayWindow(Desktop.currentWindow);
  return 0;
}

// Keeps the VAT as typed and adjusts only the amount that is not the basis: gross 123.00 with VAT
// 22.99 gives net 100.01.
int VatValid(EntryField* field) {
  int row = RowOf(field->data);
  if (row == 0) return 0;
  RateTableRow& r = g_run.state->rows[row];
  if (g_run.basis == 2) r.net = ROUND(r.gross - r.vat, 2);
  else r.gross = ROUND(r.net + r.vat, 2);
  EntryDisplayWindow(Desktop.currentWindow);
  return 0;
}

// The field holds the account's text, but positions store its record number, so the number is
// taken over only when the account is accepted.
int AccountValid(EntryField* field) {
  int row = RowOf(field->data);
  long record = 0;
  int rc = ValidAccountField(field, nullptr, &record, nullptr);
  if (row > 0 && rc == 0) g_run.state->rows[row].accountRecord = static_cast<int32_t>(record);
  return rc;
}

// F1 closes the window as F2 does.
int CloseKey(int key) { return key == kKeyF1 ? kKeyF2 : key; }
int PlainKey(EntryField*, char*, long) { return CloseKey(g4char()); }

int CostTypeKey(EntryField* field, char*, long) {
  int key = CloseKey(g4char());
  if (key != kKeyF4) return key;
  int row = RowOf(field->data);
  RateTableRow& r = g_run.state->rows[row];
  int chosen = ChooseLedgerCostKind(r.costType < 1 ? 1 : r.costType, -1, -1);
  if (chosen < 1) return kKeyUp;
  r.costType = chosen;
  // This choice in one row changes the deduction of the whole document, to a half-deductible code.
  if (chosen == 7 || chosen == 8) g_run.state->deduction = 4;
  EntryDisplayWindow(Desktop.currentWindow);
  return kKeyEnter;
}

// One handler for the list fields of a row; `member` says which value it edits. The choice is made
// on a copy, so giving up the list leaves the row unchanged.
int ListKey(EntryField* field, int32_t RateTableRow::* member, const char* title, CodeList list) {
  int key = CloseKey(g4char());
  if (key != kKeyF4) return key;
  int row = RowOf(field->data);
  RateTableRow& r = g_run.state->rows[row];
  int code = r.*member;
  if (PickListCode(title, list, &code, -1, -1) != 0) return kKeyUp;
  r.*member = code;
  EntryDisplayWindow(Desktop.currentWindow);
  return kKeyEnter;
}
int ServedSalesKey(EntryField* f, char*, long) {
  return ListKey(f, &RateTableRow::servedSales, kServedSalesTitle, ServedSalesList);
}
int PurchaseKindKey(EntryField* f, char*, long) {
  return ListKey(f, &RateTableRow::purchaseKind, " WYBIERZ ", PurchaseUseList);
}

// The choice fields are bound to these buffers, so they must outlive the field definitions and
// follow the state through ChoiceTexts. The fixed-width formats pad with blanks, so a short text
// fully covers a longer one.
char g_deductionText[20], g_reverseText[30], g_marginText[6];

void ChoiceTexts() {
  RateTableState* s = g_run.state;
  CodeList d = DeductionList;
  int code = s->deduction >= 1 && s->deduction <= 9 ? s->deduction : 1;
  std::snprintf(g_deductionText, sizeof g_deductionText, "%-18.18s", d[code]);
  int rc = s->reverseCharge >= 1 && s->reverseCharge <= 4 ? s->reverseCharge : 1;
  std::snprintf(g_reverseText, sizeof g_reverseText, "%-27.27s", ReverseChargeList[rc]);
  std::snprintf(g_marginText, sizeof g_marginText, "%-4s", s->margin == 2 ? "TAK" : "NIE");
}

// A choice field shows the text of its choice.  F4 opens its list; a
// character typed is the number of an item of the list and takes that item,
// as choosing it in the list would; any other character is refused with a
// word, so that the field never shows a choice it does not hold.  The item
// chosen (1..), 0 when the key is no choice key (it is passed on), -1 when
// the key was refused or the list given up.
int ChoiceKey(int key, CodeList list, int current, int* chosen) {
  if (key == kKeyF4) {
    *chosen = get_menu_function(" WYBIERZ ", list, current >= 1 ? current : 1, -1, -1);
    return *chosen >= 1 ? *chosen : -1;
  }
  // Keys outside the character range, such as arrows and function keys, go back to the caller
  // untouched.
  if (key < 32 || key > 255) return 0;
  const int items = CodeListCount(list);
  if (key >= '1' && key < '1' + items) {
    *chosen = key - '0';
    return *chosen;
  }
  Uwaga(PrintfQStr("Wpisz numer pozycji od 1 do %d albo wybierz z listy klawiszem F4."_cp, items));
  return -1;
}

// After a choice the field shows its text and the cursor moves on; a
// refused key leaves the field as it was (the field is drawn again).
int AfterChoice(int outcome, int key, char* buffer, const char* text) {
  if (outcome == 0) return key;
  if (outcome < 0) return key == kKeyF4 ? kKeyUp : -1;
  // `text` points to one of the buffers ChoiceTexts rewrites, so this must come before the copy.
  ChoiceTexts();
  std::memcpy(buffer, text, std::strlen(text));
  EntryShowEditBuffer();
  return kKeyEnter;
}

int DeductionKey(EntryField*, char* buffer, long) {
  int key = CloseKey(g4char());
  RateTableState* s = g_run.state;
  int chosen = 0;
  int outcome;
  if (key == kKeyF4) {
    char code = static_cast<char>('0' + (s->deduction >= 1 ? s->deduction : 1));
    outcome = PickDeduction(Year(), &code, -1, -1) != 0 ? -1 : 1;
    chosen = code - '0';
  } else {
    // The items typed are those the list of the year shows.
    outcome = ChoiceKey(key, DeductionListOfYear(Year()), 0, &chosen);
    // From 2024 the number typed is a place in the year's list, not a deduction code, and has to
    // be translated.
    if (outcome > 0 && Year() >= 2024) chosen = VatKindPickerItem(chosen);
  }
  if (outcome > 0) {
    int stm = static_cast<int>(posf::DocLong("STM"));
    // Codes 5 and 6 belong to documents with STM 2 and 3 respectively; on others the choice falls
    // back to 1.
    if ((chosen == 5 && stm != 2) || (chosen == 6 && stm != 3)) chosen = 1;
    s->deduction = chosen;
  }
  return AfterChoice(outcome, key, buffer, g_deductionText);
}

int ReverseChargeKey(EntryField*, char* buffer, long) {
  int key = CloseKey(g4char());
  RateTableState* s = g_run.state;
  int chosen = 0;
  int outcome = ChoiceKey(key, ReverseChargeList, s->reverseCharge, &chosen);
  // "1. NIE" keeps the current choice.
  if (outcome > 0 && chosen > 1) s->reverseCharge = chosen;
  return AfterChoice(outcome, key, buffer, g_reverseText);
}

// Entry 0 is a blank, so that an index equals its choice: 1 no, 2 yes.
const char* const kMarginList[] = {"      ", "1. NIE", "2. TAK", nullptr};

int MarginKey(EntryField*, char* buffer, long) {
  int key = CloseKey(g4char());
  RateTableState* s = g_run.state;
  int chosen = 0;
  int outcome = ChoiceKey(key, kMarginList, s->margin, &chosen);
  if (outcome > 0) s->margin = chosen;
  return AfterChoice(outcome, key, buffer, g_marginText);
}

void PrepareDefaults(RateTableState* s, int kind) {
  // Without this guard, reopening the window would reset the reverse charge and margin, which are
  // set below without looking at their present value.
  if (s->prepared) return;
  s->prepared = 1;
  int cost = DefaultCostType();
  for (int row = 1; row <= kRateTableRows; ++row) {
    RateTableRow& r = s->rows[row];
    if (r.costType == 0) r.costType = cost;
    if (r.servedSales == 0) r.servedSales = 1;
    if (r.purchaseKind == 0) r.purchaseKind = 1;
  }
  // The window offers this field only before 2020, so for later years with STM 4 this default is
  // what gets saved, as RE3 '5'.
  s->reverseCharge = posf::DocLong("STM") == 4 ? 4 : 1;
  s->margin = 1;
  if (s->deduction == 0) s->deduction = IsBill(kind) ? 2 : 1;
}

// The totals of the rows into the state and the document sums.
void StoreTotals(RateTableState* s, int kind) {
  s->totalNet = s->totalVat = s->totalGross = s->totalCorrectionNet = s->totalCorrectionVat = 0;
  for (int row = 1; row <= kRateTableRows; ++row) {
    const RateTableRow& r = s->rows[row];
    s->totalNet += r.net;
    s->totalVat += r.vat;
    s->totalGross += r.gross;
    s->totalCorrectionNet += r.correctionNet;
    s->totalCorrectionVat += r.correctionVat;
  }
  // Clears first, so sums not set below do not survive from an earlier document.
  ClearPurchasePositionSums();
  double* t = PositionSums.totals;
  t[kSumNet] = ROUND(s->totalNet, 2);
  t[kSumVat] = ROUND(s->totalVat, 2);
  t[kSumGross] = ROUND(s->totalGross, 2);
  t[kSumCorrectionNet] = ROUND(s->totalCorrectionNet, 2);
  t[kSumCorrectionVat] = ROUND(s->totalCorrectionVat, 2);
  // The sign follows the kind: total VAT 46.00 gives -23.00 on an invoice, while correction VAT
  // 46.00 gives 23.00.
  if (!IsBill(kind) && DeductionIsHalf(s->deduction))
    t[kSumNonDeductibleVat] =
        IsCorrection(kind) ? ROUND(s->totalCorrectionVat * 0.5, 2) : -ROUND(s->totalVat * 0.5, 2);
}

}  // namespace

// Runs the entry and returns the closing key, F2 or Esc. Totals are stored in both cases, so the
// caller must look at the key to tell saving from giving up.
int RateTableWindow(RateTableState* state, int documentKind, int basis) {
  PrepareDefaults(state, documentKind);
  WindowRun previous = g_run;
  g_run = {state, documentKind, basis == 2 ? 2 : 1};
  const bool bill = IsBill(documentKind), correction = IsCorrection(documentKind);
  const bool accounts = RegisterOptions.useAccounts == 'T';
  const RowLabel* rows = Year() >= 2024 ? kRowsFrom2024 : kRowsBefore2024;
  // Must equal the length of the list chosen above, as the loop below indexes it by this count.
  const int rowCount = Year() >= 2024 ? 8 : 10;
  // An invoice before 2024 takes 10 + 3 + 3 = 16 lines; a bill from 2024 takes 8 + 0 + 3 = 11.
  const int height = rowCount + (bill ? 0 : 3) + 3;
  int remembered = w4select(-1);
  int top = Desktop.rows - height - 1;
  int window = w4define(top < 3 ? 3 : top, 0, (top < 3 ? 3 : top) + height - 1, 79);
  w4popup();
  w4attribute(31);
  w4activate(window);
  w4clear(0);
  add_help_line();
  set_fun_help("F2", "Zapisz", 2);
  // The header row.
  std::string header = "          ";
  if (correction) header += bill ? "k.netto    " : "k.netto    k.vat      ";
  else header += basis == 2 ? (bill ? "brutto     " : "brutto     vat        ") : (bill ? "netto      " : "netto      vat        ");
  if (!correction && !bill) header += basis == 2 ? "netto      " : "brutto     ";
  if (accounts) header += "nr konta  ";
  header += "wydatek ";
  if (!bill) header += "sprzedaż "_cp;
  header += "zakup";
  w4(0, 0, header.c_str());
  for (int i = 0; i < rowCount; ++i) {
    const RowLabel& l = rows[i];
    RateTableRow& r = state->rows[l.row];
    int line = i + 1;
    w4(line, 0, l.text);
    if (!l.entered) continue;
    int col = 10;
    double* amount = correction ? &r.correctionNet : basis == 2 ? &r.gross : &r.net;
    g4double(line, col, amount);
    g4picture(kAmount);
    g4valid(AmountValid);
    g4call(PlainKey, 0);
    col += 11;
    // Rows 3, 4 and 7 have no rate, so their VAT stays computed. On corrections the VAT is
    // likewise shown only.
    bool vatEntered = !bill && l.row != 3 && l.row != 4 && l.row != 7;
    if (!bill) {
      double* vat = correction ? &r.correctionVat : &r.vat;
      g4double(line, col, vat);
      g4picture(kAmount);
      if (vatEntered && !correction) {
        g4valid(VatValid);
        g4call(PlainKey, 0);
      } else {
        g4disabled();
      }
      col += 11;
    }
    if (!correction && !bill) {
      g4double(line, col, basis == 2 ? &r.net : &r.gross);
      g4picture(kAmount);
      g4disabled();
      col += 11;
    }
    if (accounts) {
      g4(line, col, r.account);
      g4picture("999-9999");
      g4call(AccountListKey, 0);
      g4valid(AccountValid);
      col += 10;
    }
    g4int(line, col, &r.costType);
    g4picture("9");
    g4call(CostTypeKey, 0);
    col += 8;
    if (!bill) {
      g4int(line, col, &r.servedSales);
      g4picture("9");
      g4call(ServedSalesKey, 0);
      col += 9;
    }
    g4int(line, col, &r.purchaseKind);
    g4picture("9");
    g4call(PurchaseKindKey, 0);
  }
  ChoiceTexts();
  int line = rowCount + 1;
  if (!bill) {
    w4(line, 0, "VAT odl.?");
    g4(line, 10, g_deductionText);
    g4call(DeductionKey, 0);
    w4(line, 30, "czy odliczać VAT? / sposób odliczenia"_cp);
    ++line;
    // The line is used up even when the field is not shown, so the margin line keeps its place and
    // the height stays valid.
    if (posf::DocLong("STM") == 4 && Year() < 2020) {
      w4(line, 0, "odw.obc.?");
      g4(line, 10, g_reverseText);
      g4call(ReverseChargeKey, 0);
    }
    ++line;
    w4(line, 0, "marża?   "_cp);
    g4(line, 10, g_marginText);
    g4call(MarginKey, 0);
    w4(line, 16, "nabycie dla sprzedaży opodatkowanej marżą (art.120)"_cp);
  }
  int key = kKeyEsc;
  for (;;) {
    // Other keys that end the read only start it again; F1 arrives here as F2 through the key
    // handlers.
    key = g4read();
    if (key == kKeyF2 || key == kKeyEsc) break;
  }
  // VatValid does not clear a row it leaves empty, so all rows are checked once more before the
  // caller sees the state.
  for (int row = 1; row <= kRateTableRows; ++row) ClearUnusedRow(state->rows[row]);
  StoreTotals(state, documentKind);
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  w4select(remembered);
  g_run = previous;
  return key;
}
