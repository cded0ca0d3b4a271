// The one-page register summaries (" Suma " of the sales registers and of
// the purchase register): a page template of the module's resources filled
// with the counts and amounts of a cell map, shown in the page preview and
// printed with F2 under the report key "SUM", and the steps every summary
// shares around it (the currency of the register's currency filter, the
// printed filter line, the question at a document whose header disagrees
// with its positions, the warning of documents from another year).
#pragma once
#include <string>
#include <vector>

#include "common/docprint/print_page.h"
#include "env/program/environment.h"

struct DbfTable;
struct FilterItem;

namespace summaries {

// A number on the page: right-aligned in `width` characters from (row,
// col), with `decimals` places (MemPrintDoubleFmt without thousands
// groups; a zero is printed).
struct Cell {
  int row, col, width, decimals;
  double value;
};
using CellMap = std::vector<Cell>;

// An amount (12 characters, 2 decimals) and a count (5 characters).
inline Cell Amount(int row, int col, double value) { return {row, col, 12, 2, value}; }
inline Cell Count(int row, int col, double value, int width = 5) { return {row, col, width, 0, value}; }

// The page of one summary: its template and size.
struct PageLayout {
  ResourceIdFunc page;
  int width, rows;
};

struct SummaryReport {
  const char* title;        // "Podsumowanie sprzedaży" (program code page)
  DbfTable* table;          // the register's document table, for the print job
  PageLayout layout;
  std::string basisName;    // CurrencyBasisName: the end of the preview's title
  std::string filterLine;   // the printed line of active filters and the basis label
};

// The cells written into the page's data layer.
void FillSummaryPage(docprint::PrintPage* page, const CellMap& cells);

// Allocates the page from its template, fills it, shows it in the preview
// titled "<title> w <basis name>"; each F2 prints it (the owner line, the
// title, the filter line, the page rows, a form feed, for every copy).
// Nothing is shown when the page cannot be allocated.
void ShowSummaryPage(const SummaryReport& report, const CellMap& cells);

// The currency code of the register's "waluta" filter item while it is
// switched on (trailing blanks cut), else empty.
std::string ActiveCurrency(const FilterItem* currency);

// The printed filter line: for each item that is on, its status text with
// the label given for it (" od daty wyst:" ...), then the basis label
// (CurrencyBasisLabel).  Null items are skipped.
struct LabelledItem {
  FilterItem* item;
  const char* label;
};
std::string FilterLine(const std::vector<LabelledItem>& items, int basis, const std::string& currency);

// The error box at a document whose header disagrees with its positions:
// "Nie zgadza się podsumowanie dokumentu z sumą pozycji !", the line of
// its number and date, "Czy kontynuować ?".  False after Esc.
bool GoOnAfterMismatch(const std::string& documentLine);

// "Liczba dokumentów poza rokiem rozrachunkowym - n" when n is not 0.
void WarnOutsideYear(int count);
// "Błąd dokumentów !".
void WarnDocumentErrors();

}  // namespace summaries
