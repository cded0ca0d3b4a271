// Field access of the VAT-7 return record.
#include "modules/tax/returns/vat/vat7_record.h"

#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/qstr.h"

// Gives access to the record buffer by field number. The accessors all go through this lookup, so
// for a null record, a number outside 0 to 235 or an empty slot the readers answer 0.0, a blank or
// an empty string, and the setters do nothing.
DbfField* Vat7Field(const Vat7ReturnRecord* record, int16_t field) {
  if (!record || field < 0 || field >= vat7f::kCount) return nullptr;
  return record->fields[field];
}

double Vat7Amount(const Vat7ReturnRecord* record, int16_t field) {
  DbfField* f = Vat7Field(record, field);
  return f ? f4double(f) : 0.0;
}

void SetVat7Amount(Vat7ReturnRecord* record, int16_t field, double value) {
  // Rounded to the decimals of the bound field itself: with two decimals, 12.346 is stored as
  // 12.35.
  if (DbfField* f = Vat7Field(record, field)) f4assign_double(f, ROUND(value, f4decimals(f)));
}

char Vat7Mark(const Vat7ReturnRecord* record, int16_t field) {
  DbfField* f = Vat7Field(record, field);
  return f ? f4char(f) : ' ';
}

void SetVat7Mark(Vat7ReturnRecord* record, int16_t field, char mark) {
  if (DbfField* f = Vat7Field(record, field)) f4assign_char(f, mark);
}

const char* Vat7Text(const Vat7ReturnRecord* record, int16_t field) {
  DbfField* f = Vat7Field(record, field);
  return f ? FldQStr(f, kQsTrimRight) : "";
}

void SetVat7Text(Vat7ReturnRecord* record, int16_t field, const char* text) {
  if (DbfField* f = Vat7Field(record, field)) FldCopyString(f, text);
}
