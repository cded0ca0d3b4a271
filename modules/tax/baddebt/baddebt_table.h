// The bad-debt relief table: one row per correction of an unpaid document
// or per later payment of it (Q5VZNM / Q5VZNK from 2017, Q5VZDM / Q5VZDK up
// to 2016, bound in BadDebtReliefBinding by OpenBadDebtReliefTable), its
// orders and keys, and the dates of the relief: when a document becomes a
// bad debt, in which settlement period it is corrected and up to which day
// its payments count as made before the correction.
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTag;
struct DbfTable;

// The sides of a row (ETY).
enum : int { kBadDebtSales = 1, kBadDebtPurchases = 2 };
// The correction status of a row (CDE).
enum : int { kBadDebtNormal = 0, kBadDebtWithdrawn = 1, kBadDebtReplacing = 2 };
// The orders of the table, as numbered by its tags.
enum : int {
  kBadDebtByDocument = 1,     // ETY, ERO, ERE
  kBadDebtByNumber = 2,       // NRD, ETY, ERO, ERE, RDE, MDE, DZA
  kBadDebtByPeriod = 3,       // RDE, MDE, ETY, CDE, NRD, DZA
  kBadDebtByDeclaration = 4,  // RZL, MZL
  kBadDebtOfReturn = 5,       // ETY, RZL, MZL, OKR
  kBadDebtListOrder = 6,      // RDE, MDE, ETY, CDE, NRD, DZA, RECNO()
};

// The open table (null while it is closed).
DbfTable* BadDebtTable();
// The field of the open table (null when the table is closed or its year's
// layout has no such field, as ADR up to 2016).
DbfField* BadDebtField(const char* name);
// The tag of an order (1-6), null when the table is closed.
DbfTag* BadDebtTag(int order);
// Values of the current row.
double BadDebtAmount(const char* name);
int BadDebtInt(const char* name);
void SetBadDebtAmount(const char* name, double value);

// The 12-character key of the rows of a document in order 1: the side, the
// register year and the record number right-aligned in 1, 4 and 7
// characters; `key` receives 12 characters and a NUL.
char* BadDebtDocumentKey(char* key, int side, int year, long record);
// 1 when the current row belongs to that document.
int RowBelongsToDocument(int side, int year, long record);

// A NIP with its check digit right: every character that is not a digit
// ignored, exactly ten digits whose first nine, weighted 6 5 7 2 3 4 5 6 7,
// leave the tenth as their sum's remainder by 11.
bool NipCheckDigitOk(const char* nip);

// The days a document waits after its due date (CCYYMMDD) before it is a
// bad debt: tax option 16 for due dates before 3 October 2018, else 35.
int BadDebtWaitingDays(const char* dueDate);
// The bad-debt date of a due date: the due date plus its waiting days.
void BadDebtDateOf(const char* dueDate, char badDebtDate[9]);

// The settlement of a bad-debt date for a side: its year and month, or the
// quarter of the month for quarterly returns; and the check date, up to
// which payments count as made before the correction.
struct BadDebtPeriod {
  int year = 0;
  int period = 0;
  char checkDate[9] = "        ";
};
BadDebtPeriod BadDebtSettlementPeriod(const char* badDebtDate, int side, int quarterly);
// The period of a payment date: its year and month, or quarter.
BadDebtPeriod BadDebtPaymentPeriod(const char* paymentDate, int quarterly);
