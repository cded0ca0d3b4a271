// Fields of an open table: lookup by name or position, properties, and the
// f4 reads and writes of the field's bytes in the current record buffer.
// Numbers are right-aligned text, dates CCYYMMDD text.
#pragma once
#include <cstdint>

struct DbfTable;

struct DbfField {
  char name[11];       // upper case, NUL-terminated
  char type;           // C, N, F, D, L, M or G
  uint32_t length;
  int32_t decimals;    // 0 for all but N and F
  uint32_t offset;     // in the record; the deletion byte is offset 0
  DbfTable* table;
};

DbfField* d4field(DbfTable* table, const char* name);
int d4field_number(DbfTable* table, const char* name);
DbfField* d4field_j(DbfTable* table, int j);
// The field of `other` at the same position with the same length, type and
// offset (fatal -950 otherwise); the field itself when other is NULL.
DbfField* EquField(DbfTable* other, DbfField* field);

const char* f4name(DbfField* field);
uint32_t f4len(DbfField* field);
int f4decimals(DbfField* field);
DbfTable* f4data(DbfField* field);
char f4type(DbfField* field);  // F reported as N
char* f4ptr(DbfField* field);
char* f4assign_ptr(DbfField* field);

char f4char(DbfField* field);
double f4double(DbfField* field);
long f4long(DbfField* field);
int f4int(DbfField* field);

void f4assign_n(DbfField* field, const char* data, uint32_t length);
void f4assign(DbfField* field, const char* text);
void f4blank(DbfField* field);
void f4assign_char(DbfField* field, int character);
void f4assign_double(DbfField* field, double value);
void f4assign_long(DbfField* field, long value);
void f4assign_int(DbfField* field, int value);

// 1 for the characters of field and function names: letters, digits, & @ _.
int IsNameChar(unsigned char c);

// The current time "%02d:%02d:%02d" (size above 8) and today's date
// "%04d%02d%02d" (size above 7; a buffer of exactly 8 bytes gets the digits
// without a NUL); a smaller buffer is left unchanged.
void ClockTimeText(char* buffer, int size);
void ClockDateText(char* buffer, int size);
