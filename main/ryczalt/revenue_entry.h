// The entry form of the revenue register and the hooks of the browse's add
// and modify routines around it: the proposals of a new entry, its ordinal
// number and identifier taken under the table's lock, the total, the
// revenue date, the month marks, the links to source documents and, from
// 2022, the rent split.
#pragma once
#include <cstdint>

struct EntryField;
struct EditCtrlDefinition;

// ---- hooks (0 lets the browse go on) ----------------------------------------------------
int PrepareNewRevenueEntry();
// After the form is accepted (from 2022): NAJ = NAO.
int CopyRentToLowerRate();
// The fill routine of lock_and_append, the table locked: the number, the
// identifier, the month mark, the total and the date.  -1 refuses.
int CompleteNewRevenueEntry(int done);
// The numbering alone, for every appender: LPO = the last entry's in month
// + LPO order plus 1 (1 when empty), REC = record count + 1.  0 or -1.
int NumberNewRevenueEntry();
int AfterRevenueAppend();
void BeginRevenueEdit();
int CompleteRevenueEdit();
int AfterRevenueEdit();
int RevenueEditCancelled();

// The rent split of the year over the locked register (from 2022), with
// "Proszę czekać." shown meanwhile; the entries rewritten or -1.
long RunRentSplit();

// ---- the form --------------------------------------------------------------------------
void DefineRevenueForm(EditCtrlDefinition* table, int bytes);
// The rows of the form and of the panel where the rate rows start.
int RevenueFormRateRow();

// ---- checks ---------------------------------------------------------------------------
int ValidRevenueMonth(EntryField* field);
int ValidRevenueDay(EntryField* field);
int ValidRevenueNumber(EntryField* field);
int ValidRevenueAccount(EntryField* field);
// 0 when (day, month, year) is a date, else "Nielegalna data !" and -1.
int CheckRevenueDate(int day, int month, int year);
