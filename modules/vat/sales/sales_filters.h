// The filters of the sales registers: the two sets of items (working
// years before 2024 and from 2024) defined into the running register's
// filter definition, and the test routines of their items.  The filter
// window, the stored values and the test of a record are the filter
// service's (env/screen/filters.h); the tests read the current record of
// the register's documents table (SalesBinding).
#pragma once

struct DbfField;
struct DbfTable;
struct SalesRegisterState;

// Reset the state's filter definition and define the items of the year's
// set for the state's register (1 basic, 2 auxiliary); the items other code
// reads are kept in the state's slots.  Every item starts switched off.
void DefineSalesFiltersBefore2024(SalesRegisterState* state);
void DefineSalesFilters(SalesRegisterState* state);

// The typed pattern walked over the NIP from its first character: '?'
// matches any character, '*' keeps at once, any other character must equal
// the NIP's in upper case; the end of the pattern (its trailing blanks
// dropped) keeps.  45 keep, 40 skip.
int NipPatternMatches(const char* nip, int nipLength, const char* pattern, int patternLength);
// The text test of a NIP item (the field's text against the pattern).
int NipPatternFilter(DbfField* field, const char* text, int length, DbfTable* context);
