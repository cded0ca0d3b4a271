// The revenue and expense ledger's table (KPiR, "Q5DANE  .DBF" of a year,
// opened by OpenLedgerTable into LedgerBinding): the indexes of its fields
// and tags, the posting sources an entry names, and the small services the
// main program's ledger, the posting engine of the modules and the cash
// book share: the entry's cash row and its posting order.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

struct DbfField;
struct DbfTag;
struct DbfTable;

// The fields of a ledger entry in file order: the index into
// LedgerBinding.fields.
enum LedgerFieldIndex : int {
  kLedgerLpo, kLedgerDat, kLedgerNum, kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4, kLedgerMia,
  kLedgerUl1, kLedgerUl2, kLedgerOp1, kLedgerOp2, kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo,
  kLedgerRel, kLedgerWyn, kLedgerInn, kLedgerK15, kLedgerUwa, kLedgerAnu, kLedgerZrk, kLedgerNlp,
  kLedgerKon, kLedgerZap, kLedgerRec, kLedgerInf, kLedgerRe1, kLedgerRe2, kLedgerKas, kLedgerRew,
  kLedgerDwf, kLedgerKnf, kLedgerDnf, kLedgerFieldCount,
};
// The index tags in order: date, name, document number, description, month
// and entry number (the browse order), identifier.
enum LedgerTagIndex : int {
  kLedgerTagDate, kLedgerTagName, kLedgerTagNumber, kLedgerTagDescription, kLedgerTagMonth, kLedgerTagRec,
};

DbfTable* LedgerTable();
// The variable holding the bound field (for screen tables) and the field.
DbfField** LedgerFieldSlot(int index);
DbfField* LedgerField(int index);
DbfTag* LedgerTag(int index);
// The current entry's fields, each without trailing blanks, joined by one
// blank.
std::string JoinedLedgerFields(std::initializer_list<int> fields);

// Posting sources (ZRK) and their coded list "źródło księgowania".
enum : int { kSourceSales = 1, kSourcePurchases = 2, kSourceVouchers = 3, kSourceDepreciation = 4,
             kSourceSecondarySales = 9 };
// The nine source names as stored ("1. SPRZEDAŻ     " ...), blank for 0,
// null-ended.
extern const char* const LedgerSourceNames[];

// The cash row of the current entry: mode 0 opens the cash book for it
// (and redraws the running browse on the entry), 1 and 2 write its cash row
// at once (2 is the call after an entry under the cash method).  0.
int LedgerPayments(int mode);
