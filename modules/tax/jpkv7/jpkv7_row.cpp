// Field access of the JPK_V7 register rows.
#include "modules/tax/jpkv7/jpkv7_row.h"

#include <cstdio>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/qstr.h"

// Reads and writes the current record's buffer of the bound rows table and builds the keys for its
// tags. The accessors get their field through one guarded lookup, so with the table closed reads
// give 0, a blank or empty text and writes do nothing. Appending, positioning and flushing the
// record are left to the caller.
DbfTable* JpkRows() { return JpkVatReturnsBinding.table; }

DbfField* JpkRowField(int16_t field) {
  // Valid numbers run from 0 to kCount - 1, that is 90.
  if (!JpkVatReturnsBinding.table || field < 0 || field >= jpkf::kCount) return nullptr;
  return JpkVatReturnsBinding.fields[field];
}

double JpkRowAmount(int16_t field) {
  DbfField* f = JpkRowField(field);
  return f ? f4double(f) : 0.0;
}

void SetJpkRowAmount(int16_t field, double value) {
  if (DbfField* f = JpkRowField(field)) f4assign_double(f, ROUND(value, f4decimals(f)));
}

char JpkRowMark(int16_t field) {
  DbfField* f = JpkRowField(field);
  return f ? f4char(f) : ' ';
}

const char* JpkRowText(int16_t field) {
  DbfField* f = JpkRowField(field);
  return f ? FldQStr(f, kQsTrimRight) : "";
}

void SetJpkRowText(int16_t field, const char* text) {
  if (DbfField* f = JpkRowField(field)) FldCopyString(f, text ? text : "");
}

char JpkRowMarkAt(int16_t field, int position) {
  DbfField* f = JpkRowField(field);
  if (!f || position < 0 || position >= static_cast<int>(f4len(f))) return ' ';
  return f4ptr(f)[position];
}

void SetJpkRowMarkAt(int16_t field, int position, char mark) {
  DbfField* f = JpkRowField(field);
  if (!f || position < 0 || position >= static_cast<int>(f4len(f))) return;
  // Overwrites one character in place, so the other marks of the field stay as they were.
  f4assign_ptr(f)[position] = mark;
}

const char* JpkTypeKey(char type, int month, int correction) { return PrintfQStr("%c%2i%2i", type, month, correction); }

const char* JpkSourceKey(char type, int month, int correction, long source) {
  // The widths pad with leading blanks: 'S', month 3, correction 0 and source 999999 give "S 3
  // 0999999".
  return PrintfQStr("%c%2i%2i%6li", type, month, correction, source);
}

const char* JpkMonthKey(int month, int correction) { return PrintfQStr("%2i%2i", month, correction); }
