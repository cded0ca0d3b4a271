// A sales position with its document, read through the bindings of one of
// the two sales registers: the running register's (the main handles) or,
// while register 1 runs, the auxiliary register's (the second handles).
// The totals and the register prints read every field through it.
#pragma once
#include <string>

struct DbfField;
struct TableBinding;

// The positions' tags: VAT date order, document order.
enum : int { kItemTagVatDate = 1, kItemTagDocument = 3 };

class SalesRow {
 public:
  static SalesRow Register();
  static SalesRow Auxiliary();

  DbfField* Field(const char* name) const;
  double Num(const char* name) const;
  int Int(const char* name) const;
  char Char(const char* name) const;
  // The field's text without trailing blanks.
  std::string Text(const char* name) const;

  // The document's fields by SalesDocFieldId (sales_fields.h).
  DbfField* Doc(int id) const;
  int DocInt(int id) const;
  double DocNum(int id) const;
  char DocChar(int id) const;
  std::string DocText(int id) const;
  // Flag n (1-based) of a marks field of the document ('T' set).
  bool DocMark(int id, int n) const;

  // The position's document number: RE1 when not blank (cut to 40), else
  // the standard number of PRE, NRV and POS.
  std::string NumberText() const;
  // Positions the document table on the position's document (its REK on
  // the REC tag): 0 found, 1 none (the record emptied), -1 an error.
  int SeekDocument() const;

  TableBinding* items;
  TableBinding* docs;
};
