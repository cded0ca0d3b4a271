// The page model of the VAT module's document printouts: a page image of
// fixed rows and columns made of two layers of the same size, the *form*
// (the page template of the module's resources: rules, boxes and fixed
// captions, plus the captions a printout adds) and the *overlay* (the
// data), printed row by row with print_lines, where every non-blank
// overlay character replaces the form's.  The unit also keeps the count of
// lines left on the physical page (`linesLeft`), the page counter
// (`pageNo`), the carry-over of running sums at a page end ("Do
// przeniesienia" / "Z przeniesienia") and the loop over the copies.  Every
// printout of invoices, corrections, receipts, VAT RR invoices, purchase
// documents, goods notes and stock documents is built on it.
//
// Rows and columns count from 0.  Texts are in the program code page; a
// text is cut at the end of its row and never wraps.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "env/program/environment.h"

struct DbfField;

namespace docprint {

enum PageLayer : int { kForm = 0, kData = 1 };

struct PrintPage {
  char* form = nullptr;     // print_alloc's template layer
  char* overlay = nullptr;  // print_alloc's data layer
  std::vector<char> templ;  // the template as loaded, for RestoreRows
  int width = 0;
  int rows = 0;
  int linesLeft = 0;        // lines left on the physical page
  int pageNo = 1;           // the next page number PutPageNumber writes
  bool english = false;     // PutPageNumber writes "page" instead of "str."
};

// ---- the buffers -------------------------------------------------------------------

// Allocates both layers (rows x width), the form loaded from the template
// resource (blank when null or missing), the overlay blank.  0, or -1 when
// memory is short (nothing is left allocated).
int AllocPrintPage(PrintPage* page, ResourceIdFunc templ, int width, int rows);
void FreePrintPage(PrintPage* page);

// The start of a row of a layer (null outside the page).
char* RowOf(PrintPage* page, int layer, int row);

// ---- placing text ------------------------------------------------------------------

// The text from (row, col); the part past the row's end is cut.
void PutText(PrintPage* page, int layer, int row, int col, std::string_view text);
// The text ending just before column `end` (its last character at end - 1):
// "right-aligned to column c" is `end` c + 1.
void PutTextRight(PrintPage* page, int layer, int row, int end, std::string_view text);
// The text centred over `width` columns from `col`.
void PutTextCentred(PrintPage* page, int layer, int row, int col, int width, std::string_view text);
// The field's text without trailing blanks into the overlay.
void PutField(PrintPage* page, int row, int col, DbfField* field);
// `count` characters `c` from (row, col) into the form (rules).
void PutRule(PrintPage* page, int row, int col, int count, char c);
// A caption through "%s:" into the form, ending just before `end`; the
// column after its colon.
int PutCaptionRight(PrintPage* page, int row, int end, std::string_view caption);

// Numbers into the overlay, right-aligned in their widths from `col`
// (MemPrintDoubleFmt; a number wider than its width takes more columns to
// the right):
void PutNumber(PrintPage* page, int row, int col, double value, int width, unsigned flags);
// an amount: 11 wide, 2 decimals, thousands separated (flags 2);
void PutAmount(PrintPage* page, int row, int col, double value);
// a quantity: 13 wide, 4 decimals with the zero decimals dropped (flags 164);
void PutQuantity(PrintPage* page, int row, int col, double value);
// a unit price: 12 wide, 4 decimals, separators within the width, zeros
// dropped down to 2 decimals (flags 452);
void PutPrice(PrintPage* page, int row, int col, double value);
// a rate: 4 wide, 1 decimal (flags 33).
void PutRate(PrintPage* page, int row, int col, double value);
// The same formats as texts (for a printout that places them itself).
std::string AmountText(double value);
std::string RateText(double value);

// "PLN" at (row, 77) and the three amounts times `rate` (rounded to 2
// places) at their columns, only when `amountsIn` is 'O' and the currency is
// not PLN.  True when printed.
bool PutPlnTotalsRow(PrintPage* page, int row, char amountsIn, const std::string& currency, double rate,
                     double basis, double vat, double other, int colBasis, int colVat, int colOther);

// PageNumberLabel of `pageNo` ("str. 01", English "page 01") into the
// overlay at (row, col); `pageNo` then counts on.
void PutPageNumber(PrintPage* page, int row, int col);

// ---- rows ----------------------------------------------------------------------------

// Rows [first, last) blank in both layers.
void ClearRows(PrintPage* page, int first, int last);
// Rows [first, last): the form as the template has it, the overlay blank.
void RestoreRows(PrintPage* page, int first, int last);
// Prints rows [first, last) (print_lines of the form and the overlay, the
// printer's left margin) and decreases `linesLeft` by their count.  0 or -1.
int PrintRows(PrintPage* page, int first, int last);
int PrintRow(PrintPage* page, int row);

// ---- the physical page -------------------------------------------------------------------

// `linesLeft` for a new page: the printer settings' rows less their top
// margin.
void StartPhysicalPage(PrintPage* page);
// The top margin of the print settings.  0 or -1.
int PrintTopMargin(PrintPage* page);
// A form feed, then a new physical page (StartPhysicalPage) and its top
// margin.  0 or -1.
int NextPhysicalPage(PrintPage* page);

// ---- carry-over at a page end ---------------------------------------------------------------

// A printout's carry-over: the row of the sums is cleared (both layers),
// `outLabel` is put into it ending before `labelEnd` and `sums` writes the
// running sums; the rows of `before` are printed in their order; a form
// feed and a new page with its top margin follow; `header` prints the
// continuation header; the row is cleared again, gets `inLabel` and the
// same sums, and the rows of `after` are printed in their order.
struct CarryOver {
  int row;
  int labelEnd;
  const char* outLabel;  // "Do przeniesienia"
  const char* inLabel;   // "Z przeniesienia"
  std::vector<int> before, after;
  // Writes the sums into the overlay of the row.
  void (*sums)(PrintPage* page, int row, void* context);
  // Prints the continuation header; 0 or -1.
  int (*header)(PrintPage* page, void* context);
  void* context;
};
// 0, or -1 on a printing error.
int CarryOverPage(PrintPage* page, const CarryOver& carry);
// The labels in the printouts' languages.
const char* CarryOutLabel(bool english);  // "Do przeniesienia" / "To next page"
const char* CarryInLabel(bool english);   // "Z przeniesienia" / "From previous page"

// True when the next item of `rowsNeeded` rows does not fit: `linesLeft`
// less the two rows of the carry-over is smaller than it.
bool NeedsCarryOver(const PrintPage* page, int rowsNeeded);

// ---- the closing block --------------------------------------------------------------------

// The closing block of an invoice-like printout that starts at row 34
// (the template's rule row): when it does not fit in `linesLeft`, the page
// is left first with row 34, `totalLabel` ending before `labelEnd` of row 22
// with `totals`, `nextPageLabel` ending before column 131 of row 22, a form
// feed and the next page's title row 22 (written by `title`).
struct FooterFit {
  const char* totalLabel;
  int labelEnd;
  const char* nextPageLabel;
  void (*totals)(PrintPage* page, int row, void* context);
  void* context;
  void (*title)(PrintPage* page, void* context) = nullptr;
};
// Prints rows 34 .. end - 1, the page left first as FooterFit says.  0 or -1.
int PrintClosingRows(PrintPage* page, int end, const FooterFit& fit);

// ---- copies ------------------------------------------------------------------------------------

// One pass of a printout over the page: copy 0 is the first (the only one
// that says "ORYGINAŁ").  0, or -1 on a printing error.
typedef int (*PrintPassFn)(PrintPage* page, int copy, void* context);
// The copies loop of an open print job: per pass `pageNo` starts at 1, the
// page is allocated with its template, StartPhysicalPage, `pass` runs, a
// form feed ends it and the page is freed; passes repeat while the
// environment's copies counter (set by init_prn to "Liczba kopii"),
// decreased after every pass, was above 0 before the decrease, so n copies
// give n + 1 passes.  A failed allocation or pass ends the loop.  0, or -1
// when one did.
int PrintCopies(ResourceIdFunc templ, int width, int rows, bool english, PrintPassFn pass, void* context);

}  // namespace docprint
