// A sales position with its document (see sales_rows.h).
#include "modules/vat/totals/sales/sales_rows.h"

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/vat/sales/sales_fields.h"

// Reads fields of the current sales position by name and of its document by field id, for either
// register, through a pair of table bindings. A field that is not there reads as 0, a blank or an
// empty text instead of failing. SeekDocument must follow each move to another position, since the
// Doc readers use whatever document record is current.
SalesRow SalesRow::Register() { return {&SalesItemsBinding, &SalesBinding}; }
SalesRow SalesRow::Auxiliary() { return {&SecondSalesItemsBinding, &SecondSalesBinding}; }

DbfField* SalesRow::Field(const char* name) const { return BoundField(items, name); }
double SalesRow::Num(const char* name) const {
  DbfField* f = Field(name);
  return f ? f4double(f) : 0;
}
int SalesRow::Int(const char* name) const {
  DbfField* f = Field(name);
  return f ? static_cast<int>(f4long(f)) : 0;
}
char SalesRow::Char(const char* name) const {
  DbfField* f = Field(name);
  return f ? f4char(f) : ' ';
}
std::string SalesRow::Text(const char* name) const {
  DbfField* f = Field(name);
  if (!f) return {};
  // The field's bytes are taken by length, as they carry no terminating zero.
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

DbfField* SalesRow::Doc(int id) const { return docs->fields[id]; }
int SalesRow::DocInt(int id) const {
  DbfField* f = Doc(id);
  return f ? static_cast<int>(f4long(f)) : 0;
}
double SalesRow::DocNum(int id) const {
  DbfField* f = Doc(id);
  return f ? f4double(f) : 0;
}
char SalesRow::DocChar(int id) const {
  DbfField* f = Doc(id);
  return f ? f4char(f) : ' ';
}
std::string SalesRow::DocText(int id) const {
  DbfField* f = Doc(id);
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// `n` counts from 1: 13 reads the byte at index 12, and a shorter field gives false.
bool SalesRow::DocMark(int id, int n) const {
  DbfField* f = Doc(id);
  return f && static_cast<int>(f4len(f)) >= n && f4ptr(f)[n - 1] == 'T';
}

// A number text in RE1 takes precedence, cut to 40 bytes; otherwise the number is composed from
// its parts.
std::string SalesRow::NumberText() const {
  std::string own = Text("RE1");
  if (own.find_first_not_of(' ') != std::string::npos) return own.substr(0, 40);
  return DocumentNumberFieldText(Field("PRE"), Field("NRV"), Field("POS"));
}

// Returns 0 when found, 1 when there is no document and -1 on a seek error. A miss blanks the
// record, so values of the previous document are not read.
int SalesRow::SeekDocument() const {
  DbfTable* t = docs->table;
  if (!t) return 1;
  long rek = static_cast<long>(Num("REK"));
  if (rek == 0) {
    EmptyRecord(t);
    return 1;
  }
  d4tag_select(t, docs->tags[kSdTagRec]);
  int rc = d4seek_double(t, static_cast<double>(rek));
  if (rc < 0) return -1;
  // A positive result can leave the table on the next higher key, which is another document, so it
  // counts as a miss.
  if (rc != 0 || d4eof(t)) {
    EmptyRecord(t);
    return 1;
  }
  return 0;
}
