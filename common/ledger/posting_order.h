// The posting order ("Polecenie księgowania") of a book entry: the one-page
// internal document of the ledger's and the revenue register's " PK ", on
// the program's page template, shown in the page editor to be printed.
#pragma once

#include <cstdint>
#include <string>

// What one posting order shows besides the taxpayer's name and address
// (from the open taxpayer data).
struct PostingOrderText {
  void* table;               // the book's table, for the print settings
  const char* printKey;      // "KPK" the ledger, "PKR" the revenue register
  unsigned printOptions;     // of the print job
  const char* book;          // "KPiR", "RYCZAŁT" (program code page)
  int bookColumn;            // where the book's word stands on row 3
  long number;               // the entry's ordinal number (row 4)
  const char* entryDate;     // CCYYMMDD (row 12)
  std::string document;      // the document number (row 17)
  std::string text;          // the description or remarks (row 17)
  std::string party[4];      // name and address lines (rows 7 to 10), may be empty
  double amount;             // row 17, with two decimals
  uint8_t recordKind;        // of the stored printout's key
  int32_t record;            // the entry's identifier
};

// Prints one posting order; the editor's result, or -1 when the job or the
// page cannot be had.
int PrintPostingOrderPage(const PostingOrderText& order);

// The posting order of the current ledger entry (print key "KPK", "KPiR")
// for one amount, with the taxpayer data open; the editor's result, or -1.
int PrintPostingOrder(double amount);
