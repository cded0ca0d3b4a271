// Small routines over the partners table (the owners, partners and
// co-workers of the working year, Q5WSPL) that the tax module calls before
// it settles one person: telling partners from co-workers, choosing the
// partner to settle, positioning the tax-office dictionary on the partner's
// office, the PIT-0 reliefs, the advance records of a partner's periods and
// the documents of one ZUS report.
//
// They work on the partners table as the caller opened it (PartnersBinding)
// and, unless said otherwise, leave it positioned on the chosen row.
#pragma once
#include <string>
#include <cstdint>

struct DbfField;
struct DbfTable;

// The partners table's field of that name (null when it is not bound).
DbfField* PartnerField(const char* name);
// The binding's variable that holds that field (for the screens' controls,
// which keep the variable); null when it is not bound.
DbfField** PartnerSlot(const char* name);
// The current row's value of the field: an amount, a number, or the first
// character (a flag; blank when the field is empty or not bound); 0 for a
// field not bound.
double PartnerAmount(const char* name);
long PartnerNumber(const char* name);
char PartnerFlag(const char* name);
// The identifier a new annual return names the current row's person by:
// the NIP when the card holds one, else the PESEL (trimmed, as the card
// holds it); empty when the card has neither.
std::string PartnerNipOrPesel();
// The partner row's record number: the code that the monthly ZUS records,
// the advance records and the co-worker rows name the person by.
long CurrentPartnerCode();

// The co-worker title codes, in their order.
inline constexpr const char* kCoworkerTitleCodes[] = {"0511", "0521", "0531", "0542", "0545", "0581"};

// True unless the ZUS title code (the field's first four characters: a
// partner row's KTU or a monthly ZUS record's) is a co-worker's.
bool IsPartnerNotCoworker(DbfField* titleCode);
// The same for a text of at least four characters.
bool IsPartnerTitleCode(const char* titleCode);

// From the top, the first partner row (with PLI 'T' when linearOnly): 0
// positioned on it; none: "Brak wspólników!" (or, linearOnly, "Brak
// wspólników do rozliczenia podatkiem liniowym !") and 1.
int FindFirstPartner(int linearOnly);
// The choice list of partners (or of the linear ones): 1 chosen (the table
// positioned on the row), 0 none or left.  With warnLinear and without
// linearOnly a chosen row with PLI 'T' shows "Ten wspólnik rozlicza
// działalność metodą liniową !".
int PickPartnerFromList(int linearOnly, int warnLinear);
// One partner is taken without a question, several are offered in the list;
// 1 positioned, 0 none or cancelled.
int ChoosePartner(int linearOnly, int warnLinear);
// The partner of a form of taxation (1 tax scale, 2 linear, 3 lump sum);
// rows without a form get 2 (PLI 'T') or 1 stored first.  1 positioned, 0
// none (after the warning of the form) or cancelled.
int ChoosePartnerByTaxForm(int form);
// 1 when a co-worker row names the partner code in POC; the table's
// position is kept.
int PartnerHasCoworker(long code);
// For the current row: a co-worker empties the tax-office buffer and gives
// 40; a partner positions the dictionary on its URZ (emptied when there is
// no such office) and gives 45; -1 on a seek error.  The partners list's
// filter.
int SeekPartnerTaxOffice();
// The e-filing code (XML) of the current partner's tax office; empty when
// no office has the partner's URZ.  The office table is positioned on it.
std::string PartnerOfficeXmlCode();
// 1 when any of the senior-relief month flags (N30 characters 2-13) is 'T'.
int PartnerReliefMonthsSet();
// 1 when a PIT-0 relief applies to the current row in the working year:
// UR4 'T', RE6 'T' with ILP <= year <= ILI, or USN 'T' with a month flag.
int PartnerReliefApplies();
// The same for a given year.
int PartnerReliefAppliesInYear(int year);
// "RODZAJ ULGI PODATNIKA": the relief kind preselected by age and chosen by
// the user; F2 stores RE6, UR4 and USN (POT 'N' when none is set) and
// writes the row.  1 when written, 0 otherwise.
int TaxReliefWindow();
// The relief settings of the current row completed (and written) before an
// advance screen of 2022 or later settles it.  0.
int CheckPartnerRelief();

// Seeks the partner's period in an advance table (its first tag: the code
// right-aligned in 3 characters, the period in 2): the engine's seek result.
int SeekAdvancePeriod(DbfTable* table, long code, int period);
// Makes sure the partner's period records of an advance table exist: 4
// ('T' quarterly) or 12, appended together when there are none, under the
// locks of the partners table and of the advance table.  1 ready; 0 when a
// lock wait was given up, the table holds another number of the partner's
// records ("Uszkodzona baza.", nothing appended) or an append failed.
int EnsurePartnerPeriodRecords(char quarterly, long code, DbfTable* table, DbfField* codeField,
                               DbfField* periodField, DbfField* auditField);

// The documents of one ZUS report, in the order they are written.
enum ZusReportDocument { kZusDocDra = 1, kZusDocRca, kZusDocRsa, kZusDocRza };
// Writes one document of the KEDU file (the writer's values passed on as
// they came); 0, or non-zero when it failed.
typedef int (*ZusDocumentWriter)(int document, int documentId, intptr_t first, intptr_t second, int version);
// The documents of the partner's report (KEDU layouts 1 to 3): the current
// monthly ZUS record (OwnerZusContributionsBinding) is the partner's own;
// the partners table and the breaks table (Q5WSSK) are open.  ZUSDRA
// always, ZUSRCA when a person of the report needs it, ZUSRSA when breaks
// count, ZUSRZA when a person needs it; numbered from 1 in that order.  0
// written, -1 when a seek or the first writer failed.  The ZUS record's
// position is kept.
int WriteZusReportDocuments(intptr_t first, intptr_t second, int version, ZusDocumentWriter writer);
