#include "env/dbf/def/field_helpers.h"

#include <cstdarg>
#include <cstring>

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Caller tags of the ring's commits.
enum : int { kTagTrimFields = 3, kTagMaxField = 6 };

inline char* Ptr(DbfField* f) { return f4ptr(f); }
inline int Len(DbfField* f) { return static_cast<int>(f4len(f)); }

// Bytes from the field's start to the end of its record: copies that the
// callers size by another field or by a count never run past the record.
inline int Room(DbfField* f) { return static_cast<int>(f->table->recordWidth - f->offset); }
inline int Clamp(int n, int room) { return n < 0 ? 0 : n > room ? room : n; }

int DecimalsFor(DbfField* f) {
  int len = Len(f), dec = f->decimals;
  if (dec > len - 1) dec = len > 0 ? len - 1 : 0;
  return dec < 0 ? 0 : dec;
}

// c4dtoa into the field; a field wider than any number gets it right-aligned.
void WriteNumber(DbfField* f, double value) {
  int len = Len(f);
  char* p = Ptr(f);
  if (len > 128) {
    std::memset(p, ' ', static_cast<std::size_t>(len - 128));
    p += len - 128;
    len = 128;
  }
  if (len > 0) c4dtoa(value, p, len, DecimalsFor(f) < len ? DecimalsFor(f) : len - 1, 0);
}

void CopyIntoField(DbfField* f, const char* text, int maximum) {
  int len = Len(f);
  int n = text ? static_cast<int>(std::strlen(text)) : 0;
  if (maximum >= 0 && n > maximum) n = maximum;
  if (n > len) n = len;
  if (n > 0) std::memcpy(Ptr(f), text, static_cast<std::size_t>(n));
  std::memset(Ptr(f) + n, ' ', static_cast<std::size_t>(len - n));
}

}  // namespace

// ------------------------------------------------------------------ ring texts

const char* FldQStr(DbfField* f, unsigned flags) { return QuickStr(Ptr(f), Len(f), flags); }

const char* FldDefQStr(DbfField* f, const char* defaultText, unsigned flags) {
  if (BufferIsEmpty(Ptr(f), Len(f))) return QuickStr(defaultText ? EnvFindString(defaultText) : "", -1, flags);
  return QuickStr(Ptr(f), Len(f), flags);
}

const char* MaxFldQStr(DbfField* f) {
  int len = Len(f);
  char* out = GetCycleBuffer(len);
  std::memcpy(out, Ptr(f), static_cast<std::size_t>(len));
  return CommitCycleBuffer(len, kTagMaxField);
}

const char* FldDoubleQStr(DbfField* f, int width, unsigned flags) { return DoubleQStr(f4double(f), width, flags); }

const char* TrimFldsToQStr_(DbfField* field, ...) {
  int total = 1;
  va_list args;
  va_start(args, field);
  for (DbfField* f = field; f; f = va_arg(args, DbfField*)) total += Len(f) + 1;
  va_end(args);
  char* out = GetCycleBuffer(total);
  int used = 0;
  va_start(args, field);
  for (DbfField* f = field; f; f = va_arg(args, DbfField*)) {
    int n = RTrimLength(Ptr(f), Len(f));
    if (n == 0) continue;
    if (used > 0) out[used++] = ' ';
    std::memcpy(out + used, Ptr(f), static_cast<std::size_t>(n));
    used += n;
  }
  va_end(args);
  return CommitCycleBuffer(used, kTagTrimFields);
}

const char* FldDateQStr(DbfField* f) { return DateQStr(Ptr(f)); }
const char* FldFullDateQStr(DbfField* f) { return FullDateQStr(Ptr(f)); }

int MemPrintFieldFmt(char* memory, DbfField* f, int width, unsigned flags) {
  return MemPrintDoubleFmt(memory, f4double(f), width, flags);
}

// ------------------------------------------------------------------ values

double ProcentKwoty(DbfField* amount, DbfField* percent) { return f4double(amount) * f4double(percent) * 0.01; }

double Suma_(DbfField* field, ...) {
  double sum = 0;
  va_list args;
  va_start(args, field);
  for (DbfField* f = field; f; f = va_arg(args, DbfField*)) sum += f4double(f);
  va_end(args);
  return sum;
}

double Suma2(DbfField* a, DbfField* b) { return f4double(a) + f4double(b); }

double FldKurs(DbfField* rate) {
  double v = f4double(rate);
  return v > 0 ? v : 1;
}

double FldAddDouble(DbfField* f, double value) {
  double v = ROUND(QuickDouble(Ptr(f), Len(f)) + value, DecimalsFor(f));
  WriteNumber(f, v);
  return v;
}

void ToFieldCopyDouble(DbfField* f, double value) { WriteNumber(f, value); }

void ToFieldCopyLongint(DbfField* f, long value) { c4ltoa(value, Ptr(f), Len(f)); }

void ZeroFields_(DbfField* field, ...) {
  va_list args;
  va_start(args, field);
  for (DbfField* f = field; f; f = va_arg(args, DbfField*)) WriteNumber(f, 0.0);
  va_end(args);
}

// ------------------------------------------------------------------ copies

void ToFieldCopyField(DbfField* d, DbfField* s) {
  int n = Len(d) < Len(s) ? Len(d) : Len(s);
  std::memmove(Ptr(d), Ptr(s), static_cast<std::size_t>(n));
}

void ToFieldCopyMaxField(DbfField* d, DbfField* s) {
  std::memmove(Ptr(d), Ptr(s), static_cast<std::size_t>(Clamp(Len(s), Room(d))));
}

void ToMaxFieldCopyField(DbfField* d, DbfField* s) {
  int n = Clamp(Len(d), Room(s));
  std::memmove(Ptr(d), Ptr(s), static_cast<std::size_t>(n));
  if (n < Len(d)) std::memset(Ptr(d) + n, ' ', static_cast<std::size_t>(Len(d) - n));
}

void ToMaxFieldCopyMem(DbfField* f, const char* memory) { std::memmove(Ptr(f), memory, static_cast<std::size_t>(Len(f))); }

void ToFieldCopyMem(DbfField* f, const char* memory, int n) {
  std::memmove(Ptr(f), memory, static_cast<std::size_t>(Clamp(n, Room(f))));
}

void ToFieldCopyMaxString(DbfField* f, const char* text) {
  std::memset(Ptr(f), ' ', static_cast<std::size_t>(Len(f)));
  CopyIntoField(f, text, -1);
}

void FldCopyString(DbfField* f, const char* text) { CopyIntoField(f, text, -1); }

void FldCopyStringEx(DbfField* f, const char* text, int maximum) { CopyIntoField(f, text, maximum); }

void ToMemCopyMaxField(char* memory, DbfField* f) { std::memmove(memory, Ptr(f), static_cast<std::size_t>(Len(f))); }

void ToMemCopyField(char* memory, DbfField* f, int n) {
  std::memmove(memory, Ptr(f), static_cast<std::size_t>(Clamp(n, Room(f))));
}

void EmptyRecord(DbfTable* t) { std::memset(d4record(t), ' ', d4record_width(t)); }

void EmptyLookupRecord(DbfTable* t) {
  if (!t) return;
  EmptyRecord(t);
  d4changed(t, 0);
}

void EmptyField(DbfField* f) { std::memset(Ptr(f), ' ', static_cast<std::size_t>(Len(f))); }

void EmptyFields_(DbfField* field, ...) {
  va_list args;
  va_start(args, field);
  for (DbfField* f = field; f; f = va_arg(args, DbfField*)) EmptyField(f);
  va_end(args);
}

void FillMaxField(DbfField* f, int character) { std::memset(Ptr(f), character, static_cast<std::size_t>(Len(f))); }

void EmptyMemSizeOfField(char* memory, DbfField* f) { std::memset(memory, ' ', static_cast<std::size_t>(Len(f))); }

// ------------------------------------------------------------------ tests

int FieldIsEmpty(DbfField* f) { return BufferIsEmpty(Ptr(f), Len(f)); }

int FldEqualText(DbfField* a, DbfField* b, unsigned flags) {
  const char* x = QuickStr(Ptr(a), Len(a), flags);
  const char* y = QuickStr(Ptr(b), Len(b), flags);
  return std::strcmp(x, y) == 0;
}

int FldEqualStr(DbfField* f, const char* text, unsigned flags) {
  const char* x = QuickStr(Ptr(f), Len(f), flags);
  const char* y = QuickStr(text ? text : "", -1, flags);
  return std::strcmp(x, y) == 0;
}

const char* FieldAsPopupMenuString(DbfField* f, const char* const* items) {
  return KodAsPopupMenuString(static_cast<int>(f4long(f)), items);
}

char* InitBufferByFieldPopupMenu(char* buffer, int size, DbfField* f, const char* const* items) {
  return InitBufferByKodPopupMenu(buffer, size, static_cast<int>(f4long(f)), items);
}
