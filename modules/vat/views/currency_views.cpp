// Currency views of the VAT registers (see currency_views.h).
#include "modules/vat/views/currency_views.h"

#include <cstring>

#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/envwin.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// The texts of one view, indexed by the view number.
struct ViewTexts {
  const char* keyLabel;
  const char* heading;
  const char* name;
  const char* column;
};
// The first text names the view that F5 goes to next, not the current one. The last is six
// characters wide in each row, blanks included, so that it covers the label of the view before.
// View 2 has no name of its own; the caller's text serves instead.
const ViewTexts kViews[3] = {
    {"PLN-księg."_cp, " waluty wg kursu dla VAT", "PLN dla rozliczenia VAT", " VAT  "},
    {"Waluta", " waluty wg kursu dla księgowania"_cp, "PLN dla księgowania"_cp, "księg."_cp},
    {"PLN-VAT", " waluta:", nullptr, "      "},
};

// Also guards the indexing: a view outside 0 to 2 is not in PLN and falls back to row 2.
bool InPln(int view) { return view == 0 || view == 1; }

}  // namespace

double CurrencyViewRate(int view, DbfField* vatRate, DbfField* bookRate) {
  if (view == 0) return vatRate ? FldKurs(vatRate) : 1.0;
  if (view == 1) return bookRate ? FldKurs(bookRate) : 1.0;
  return 1.0;
}

void CurrencyBasisLabel(char* buffer, int view, const char* text) {
  if (!buffer) return;
  // Appends, so the buffer must already hold a terminated string. View 2 with EUR adds "
  // waluta:EUR".
  std::strcat(buffer, InPln(view) ? kViews[view].heading : kViews[2].heading);
  if (!InPln(view) && text) std::strcat(buffer, text);
}

const char* CurrencyBasisName(int view, const char* text) {
  if (InPln(view)) return kViews[view].name;
  return text ? text : "";
}

void SetCurrencyViewKeyLabel(int view, int slot) {
  // Removed first in every case, so no label of the former view stays behind.
  remove_fun_help("F5");
  if (view >= 0 && view <= 2) set_fun_help("F5", kViews[view].keyLabel, slot);
}

void ShowCurrencyCell(TextCtrlDefinition* control, int view, int row, int col) {
  if (!control) return;
  // The control holds the address of a field pointer, so both levels can be null and both are
  // tested.
  DbfField* currency = control->field ? *control->field : nullptr;
  if (InPln(view)) w4num(control->row, control->col, "PLN", 3);
  else if (currency) w4num(control->row, control->col, f4ptr(currency), 3);
  w4num(row, col, kViews[InPln(view) ? view : 2].column, 6);
}

void ShowAmountInView(TextCtrlDefinition* control, int view, DbfField* vatRate, DbfField* bookRate) {
  DbfField* amount = control && control->field ? *control->field : nullptr;
  if (!amount) return;
  double value = f4double(amount);
  // Only the shown value is converted, the field keeps its own: 100.00 at a rate of 4.2567 shows
  // 425.67.
  if (InPln(view)) value = ROUND(value * CurrencyViewRate(view, vatRate, bookRate), 2);
  w4double(control->row, control->col, value, static_cast<int>(amount->length), amount->decimals);
}

void ShowPriceInView(TextCtrlDefinition* control, int view, DbfField* vatRate, DbfField* bookRate) {
  DbfField* price = control && control->field ? *control->field : nullptr;
  if (!price) return;
  double value = f4double(price);
  // Two places would lose too much of a unit price: 1.2346 at 4.1 is 5.06186, shown as 5.0619 with
  // four decimals.
  if (InPln(view)) value = ROUND(value * CurrencyViewRate(view, vatRate, bookRate), price->decimals);
  w4double(control->row, control->col, value, static_cast<int>(price->length), price->decimals);
}

void ConvertAmountToView(ScrollCell* cell, int view, DbfField* vatRate, DbfField* bookRate) {
  // Overwrites the cell's value, so call it once for each loaded value; a second call would apply
  // the rate again.
  if (cell && InPln(view)) cell->value = ROUND(cell->value * CurrencyViewRate(view, vatRate, bookRate), 2);
}
