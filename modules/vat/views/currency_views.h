// Currency views of the VAT registers: documents in a foreign currency carry
// the rate for VAT (KVA) and the rate for the books (KKS), and lists, totals
// and printouts show their amounts in one of three views:
//   0  PLN at the VAT rate
//   1  PLN at the book rate
//   2  the document currency (rate 1)
// F5 steps 0 -> 1 -> 2 -> 0; a register starts in view 2.  Texts are in the
// program code page.
#pragma once

struct DbfField;
struct ScrollCell;
struct TextCtrlDefinition;

// The view's rate: view 0 the VAT rate field, 1 the book rate field, any
// other 1.0; a field's rate is its value, or 1 when that is not positive.
double CurrencyViewRate(int view, DbfField* vatRate, DbfField* bookRate);
// Appends the view's heading to the buffer (which must hold both):
// " waluty wg kursu dla VAT", " waluty wg kursu dla księgowania", or
// " waluta:" followed by the text (a currency code or name).
void CurrencyBasisLabel(char* buffer, int view, const char* text);
// "PLN dla rozliczenia VAT", "PLN dla księgowania", or the text.
const char* CurrencyBasisName(int view, const char* text);
// The help line's F5 item names the view F5 switches to: "PLN-księg." in
// view 0, "Waluta" in 1, "PLN-VAT" in 2, at the given slot; any other view
// only removes the item.
void SetCurrencyViewKeyLabel(int view, int slot);
// Writes the control's three-character currency cell ("PLN" in views 0 and
// 1, else the control's field, the currency code) at the control's place,
// then the view's column label (" VAT  ", "księg.", six blanks) at (row,
// col) of the current window.
void ShowCurrencyCell(TextCtrlDefinition* control, int view, int row, int col);
// Writes the control's amount field at its place with the field's width and
// decimals: multiplied by the view's rate and rounded to 2 places in views
// 0 and 1, as stored in the others.
void ShowAmountInView(TextCtrlDefinition* control, int view, DbfField* vatRate, DbfField* bookRate);
// The same for a unit price: rounded to the field's own places (four).
void ShowPriceInView(TextCtrlDefinition* control, int view, DbfField* vatRate, DbfField* bookRate);
// A browse cell about to show an amount: in views 0 and 1 its value is
// multiplied by the view's rate and rounded to 2 places.
void ConvertAmountToView(ScrollCell* cell, int view, DbfField* vatRate, DbfField* bookRate);
