/*
 * Finds the fields of a table and reads or writes their values in the table's record buffer. A
 * field is a run of bytes at its offset in that buffer, so the accessors convert straight from and
 * to those bytes and keep no copy of the value. Assigning changes memory only and sets the table's
 * recordChanged. Two clock helpers and a name character test close the file.
 */
#include "env/dbf/dbf_field.h"

#include <cstdio>
#include <cstring>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_table.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"

namespace {

// Ends the program when the field is null or belongs to no table, so code after it may use
// f->table unchecked. Returning the field lets the call wrap an argument.
inline DbfField* Need(DbfField* f, unsigned op) {
  if (!f || !f->table) EngineFatal(kErrParameter, op);
  return f;
}

inline char* Bytes(DbfField* f) { return f->table->record + f->offset; }
inline void MarkChanged(DbfField* f) { f->table->recordChanged = 1; }
// True while an engine error is pending. The character and number assignments then leave the
// record as it is; f4assign_n, f4assign and f4blank do not ask.
inline bool Blocked(DbfField* f) { return f->table->settings->errorCode < 0; }
inline bool IsDate(const DbfField* f) { return f->type == 'D'; }

// A date field holds eight characters; a field of another width (a damaged
// descriptor) gets what fits.
void WriteDate(DbfField* f, long dayNumber) {
  char date[8];
  date4assign(date, dayNumber);
  // Blanks go in first, so a field of ten bytes ends in two of them, while one of six gets the
  // first six characters.
  std::memset(Bytes(f), ' ', f->length);
  std::memcpy(Bytes(f), date, f->length < 8 ? f->length : 8);
}

void WriteDouble(DbfField* f, double value) {
  char* p = Bytes(f);
  int len = static_cast<int>(f->length);
  if (len > 128) {  // wider than any number: right-aligned in the last 128
    std::memset(p, ' ', f->length - 128);
    p += f->length - 128;
    len = 128;
  }
  int dec = f->decimals;
  // Length 5 with 7 decimals is taken as 4 decimals, and an empty field as 0.
  if (dec > len - 1) dec = len > 0 ? len - 1 : 0;  // a descriptor no table is created with
  if (dec < 0) dec = 0;
  c4dtoa(value, p, len, dec, 0);
}

}  // namespace

// ------------------------------------------------------------------ lookup

int d4field_number(DbfTable* t, const char* name) {
  if (!t || !t->settings) EngineFatal(kErrParameter, kMsgD4FieldNumber);
  EngineSettings* s = t->settings;
  // A null name gives -1 without a message, even when fieldNameErrors is set.
  if (s->errorCode < 0 || !name) return -1;
  char want[256];
  // Trimming and upper-casing work on this copy, so the caller's text stays untouched; a name is
  // cut at 255 bytes.
  std::snprintf(want, sizeof want, "%s", name);
  char* p = want;
  while (*p == ' ') ++p;
  std::size_t n = std::strlen(p);
  while (n > 0 && p[n - 1] == ' ') p[--n] = 0;
  c4upper(p);
  // The comparison is exact, so it relies on field names held in upper case, as d4create writes
  // them. The first match wins, and the result counts from 1.
  for (int i = 0; i < t->fieldCount; ++i)
    if (std::strcmp(t->fields[i].name, p) == 0) return i + 1;
  if (s->fieldNameErrors) {
    char line[600];
    std::snprintf(line, sizeof line, "Baza - %s, pole - %s"_cp, t->dataFile.name ? t->dataFile.name : "", name);
    EngineError(s, kErrFieldName, line);
  }
  return -1;
}

DbfField* d4field(DbfTable* t, const char* name) {
  int j = d4field_number(t, name);
  return j > 0 ? &t->fields[j - 1] : nullptr;
}

// Unlike d4field, which returns nullptr for an unknown name, a number outside 1 to fieldCount ends
// the program.
DbfField* d4field_j(DbfTable* t, int j) {
  if (!t || !t->settings || j < 1) EngineFatal(kErrParameter, kMsgD4FieldJ);
  if (j > t->fieldCount) EngineFatal(kErrInfo, kMsgD4FieldJ);
  return &t->fields[j - 1];
}

DbfField* EquField(DbfTable* other, DbfField* field) {
  Need(field, kMsgEquField);
  if (!other) return field;
  // The subtraction gives the field's index only if it points into its own table's fields array,
  // not to a copy of the entry.
  long j = field - field->table->fields;
  if (j >= 0 && j < other->fieldCount) {
    DbfField* f = &other->fields[j];
    // Length, type and offset must agree, so both records hold the field in the same bytes; names
    // and decimals are not compared.
    if (f->length == field->length && f->type == field->type && f->offset == field->offset) return f;
  }
  EngineFatal(kErrResult, kMsgEquField);
}

// ------------------------------------------------------------------ properties

const char* f4name(DbfField* f) { return Need(f, kMsgF4Name)->name; }
uint32_t f4len(DbfField* f) { return Need(f, kMsgF4Len)->length; }
int f4decimals(DbfField* f) { return Need(f, kMsgF4Decimals)->decimals; }
DbfTable* f4data(DbfField* f) { return Need(f, kMsgF4Data)->table; }
// F is reported as N, so callers meet one numeric type.
char f4type(DbfField* f) { return Need(f, kMsgF4Type)->type == 'F' ? 'N' : f->type; }
char* f4ptr(DbfField* f) { return Bytes(Need(f, kMsgF4Ptr)); }

// The record counts as changed from this call on, whether or not the caller writes through the
// pointer.
char* f4assign_ptr(DbfField* f) {
  MarkChanged(Need(f, kMsgF4AssignPtr));
  return Bytes(f);
}

// ------------------------------------------------------------------ reading

char f4char(DbfField* f) { return *Bytes(Need(f, kMsgF4Char)); }

// A date field yields its day number, the same scale f4assign_double takes.
double f4double(DbfField* f) {
  Need(f, kMsgF4Double);
  if (IsDate(f)) return static_cast<double>(date4long(Bytes(f)));
  return QuickDouble(Bytes(f), static_cast<int>(f->length));
}

long f4long(DbfField* f) {
  Need(f, kMsgF4Long);
  if (IsDate(f)) return date4long(Bytes(f));
  return c4atol(Bytes(f), static_cast<int>(f->length));
}

int f4int(DbfField* f) {
  Need(f, kMsgF4Int);
  // The -1 of a pending error looks the same as a stored -1.
  if (Blocked(f)) return -1;
  return c4atoi(Bytes(f), static_cast<int>(f->length));
}

// ------------------------------------------------------------------ writing

void f4assign_n(DbfField* f, const char* data, uint32_t length) {
  Need(f, kMsgF4AssignN);
  if (!data && length > 0) EngineFatal(kErrParameter, kMsgF4AssignN);
  // Longer data is cut and shorter is padded: "AB" in a field of five becomes AB and three blanks.
  // No NUL is stored.
  uint32_t n = length < f->length ? length : f->length;
  char* p = Bytes(f);
  if (n) std::memcpy(p, data, n);
  std::memset(p + n, ' ', f->length - n);
  MarkChanged(f);
}

void f4assign(DbfField* f, const char* text) {
  Need(f, kMsgF4Assign);
  // Null text has length 0, which f4assign_n accepts, so it blanks the field.
  f4assign_n(f, text, text ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

void f4blank(DbfField* f) {
  Need(f, kMsgF4Blank);
  std::memset(Bytes(f), ' ', f->length);
  MarkChanged(f);
}

void f4assign_char(DbfField* f, int character) {
  Need(f, kMsgF4AssignChar);
  if (Blocked(f)) return;
  std::memset(Bytes(f), ' ', f->length);
  // A field of length 0 has no byte of its own; writing one would hit whatever follows in the
  // record.
  if (f->length) *Bytes(f) = static_cast<char>(character);
  MarkChanged(f);
}

void f4assign_double(DbfField* f, double value) {
  Need(f, kMsgF4AssignDouble);
  if (Blocked(f)) return;
  if (IsDate(f))
    WriteDate(f, static_cast<long>(value));
  else
    WriteDouble(f, value);
  MarkChanged(f);
}

// A date field takes the value as a day number. One with decimals goes through WriteDouble, which
// passes their count on; c4ltoa is given only the width.
void f4assign_long(DbfField* f, long value) {
  Need(f, kMsgF4AssignLong);
  if (Blocked(f)) return;
  if (IsDate(f))
    WriteDate(f, value);
  else if (f->decimals > 0)
    WriteDouble(f, static_cast<double>(value));
  else
    c4ltoa(value, Bytes(f), static_cast<int>(f->length));
  MarkChanged(f);
}

void f4assign_int(DbfField* f, int value) {
  Need(f, kMsgF4AssignInt);
  if (Blocked(f)) return;
  if (f->decimals > 0)
    WriteDouble(f, static_cast<double>(value));
  else
    c4ltoa(value, Bytes(f), static_cast<int>(f->length));
  MarkChanged(f);
}

// ------------------------------------------------------------------ names and clock texts

int IsNameChar(unsigned char c) {
  // Plain ASCII letters only, so accented letters of a code page are no name characters.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '&' || c == '@' ||
         c == '_';
}

void ClockTimeText(char* buffer, int size) {
  // The text needs eight characters and its NUL; a smaller buffer is left untouched rather than
  // given a cut time.
  if (!buffer || size <= 8) return;
  platform::LocalTime now = platform::LocalNow();
  std::snprintf(buffer, static_cast<std::size_t>(size), "%02d:%02d:%02d", now.hour, now.minute, now.second);
}

void ClockDateText(char* buffer, int size) {
  if (!buffer || size <= 7) return;
  platform::LocalTime now = platform::LocalNow();
  char text[24];
  // The remainder keeps the year at four digits, so the text is eight digits and a NUL, the nine
  // bytes copied below.
  std::snprintf(text, sizeof text, "%04d%02d%02d", now.year % 10000, now.month, now.day);
  // A buffer of exactly eight bytes gets the eight digits without a NUL
  // (the width of a date field); a larger one the text with its NUL.
  std::memcpy(buffer, text, size == 8 ? 8 : 9);
}
