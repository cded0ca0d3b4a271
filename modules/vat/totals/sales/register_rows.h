// The document accumulator of the sales register printouts (the VAT
// register print " Rejestr " and the register sheet " Zestawienie rej. "):
// the row of the document being walked, its texts and its amounts by the
// work table's column, flushed into the work table when a position of
// another document comes; and the closing step that numbers the rows in
// the table's order and appends the totals row marked "*".
#pragma once
#include <string>
#include <utility>
#include <vector>

struct DbfTable;
struct TableBinding;
struct TableScan;
class SalesRow;

struct RegisterRowAccumulator {
  long rek = -1;         // the document's record; -1 before the first
  int kind = 0;          // of a register position's document (6 pro forma is not flushed)
  bool open = false;     // a document is loaded
  std::string number, daw, das, dav, na1, na2, ad1, ad2, nip, uw1, uw2, procedures, gtu, marks;
  double entry = 0;      // the ledger entry number
  std::vector<std::string> services;  // at most six name lines
  std::vector<std::pair<const char*, double>> amounts;

  void Clear();
  void Add(const char* column, double amount);
  // A name line of the position (a blank line is skipped; six at most).
  void AddServiceNameLine(const std::string& line);
};

// Which fields of the work table take the texts (null: not kept).
struct RegisterRowTexts {
  const char *number, *daw, *das, *dav, *na1, *na2, *ad1, *ad2, *nip, *entry, *uw1, *uw2, *procedures, *gtu, *marks;
  bool services;  // US1 to US6
};

// The taxed rate kinds (1 basic, 2 and 12 reduced 1, 8 reduced 2, 9 reduced
// 3): net and VAT to their pair of columns.  False for the other kinds.
bool AddTaxedByRate(RegisterRowAccumulator* a, int rate, double net, double vat);
// Loads the document of a sales position (texts from the position's issue
// date and number and its document's fields); the marks are the caller's.
void LoadSalesDocument(RegisterRowAccumulator* a, const SalesRow& position);
// Loads the purchase document of the current purchase position
// (PurchasesBinding positioned on it).
void LoadPurchaseDocument(RegisterRowAccumulator* a);

// Appends the accumulated row to the work table.  0 or -1.
int AppendRegisterRow(TableBinding* table, const RegisterRowTexts& texts, const RegisterRowAccumulator& a);

// The 13 flags (characters 'T') of a marks field as the printed text:
// flags 1 to 9 one character each, 10 to 13 two each.
std::string MarkFlagsText(const std::string& flags);

// Walks the work table in its selected order: numbers LPO from 1 and sums
// every numeric field but LPK; appends the totals row with "*" in the
// `starred` text fields and the sums.  An empty table is left as it is.
// 0, 1 when empty, or -1.
int NumberRowsAndTotal(TableBinding* table, const std::vector<const char*>& starred);

// A printout's rules for the positions of a sales register: `keep` (may be
// null) decides whether a position counts, `loaded` adds the printout's
// marks to a newly loaded document, `add` adds the position's amounts,
// `flush` appends the accumulated row.
struct SalesRowRules {
  bool (*keep)(const SalesRow& p);
  void (*loaded)(RegisterRowAccumulator* a, const SalesRow& p);
  void (*add)(RegisterRowAccumulator* a, const SalesRow& p);
  int (*flush)(RegisterRowAccumulator* a);
};

// The list's filter scan (its positions in the selected order, each with
// its document): OSS positions (delivery type 4) are skipped, a position of
// another document flushes the accumulator and loads its document; after
// the last the accumulator is flushed once more.  0 or -1.
int WalkListPositions(TableScan* scan, RegisterRowAccumulator* a, const SalesRowRules& rules);
// Every position of the auxiliary register (second handles) in document
// order, each with its document, under the lock of its positions table.
// 0, -1 on a table error, -2 when the lock was refused.
int WalkAuxiliaryPositions(RegisterRowAccumulator* a, const SalesRowRules& rules);
