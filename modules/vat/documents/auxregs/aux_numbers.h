// The numbers of the auxiliary registers (the sales summaries and the
// purchases from individuals): a number is a prefix, a number and a suffix,
// unique within its series.  A register describes its series by its table,
// the tag "[lead]+UPPER(PRE)+UPPER(POS)+STR(number,5,0)" and the optional
// lead of the key (the summary type); the next number and the check that a
// number is free work on that description, so that both registers give and
// check their numbers by one rule.  Each routine keeps the table's tag,
// current record and record buffer as they were.
#pragma once
#include <cstdint>
#include <string>

struct DbfTable;
struct DbfTag;
struct DbfField;

struct AuxNumberSeries {
  DbfTable* table;
  DbfTag* tag;           // the series tag
  DbfField* leadField;   // the type (N1) leading the key, or null
  DbfField* prefixField; // PRE, POS and the number of the records
  DbfField* suffixField;
  DbfField* numberField;
  int lead;              // the type of the series (with leadField)
  std::string prefix; // PRE as typed (cut or padded to 4, upper case)
  std::string suffix; // POS (9)
  int32_t number;
};

// The key of the series tag for the given number text (5 characters).
std::string AuxNumberKey(const AuxNumberSeries& series, const std::string& number);
// The highest number stored in the series plus 1 (1 for an empty series),
// or -1 on a table error.
int32_t NextAuxNumber(const AuxNumberSeries& series);
// 1 after "Podany numer już istnieje!" (with the number) when a record
// other than `ownRecord` (0: none) holds the series' number, 0 when it is
// free, -1 on a table error.  Called again under the append lock, it
// decides what is stored.
int AuxNumberTaken(const AuxNumberSeries& series, int32_t ownRecord);
// 0, or -1 after "Wypełnij numer dokumentu." when the number is 0.
int AuxNumberFilled(int32_t number);
