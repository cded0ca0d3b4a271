// The employee register: the card file of the persons the firm pays
// (Q5PRAC.DBF), as the payroll menu's " Pracownicy " and, in pick mode,
// from every choice list of persons.
#pragma once
#include <cstdint>

// The register (mode 0) or the register in pick mode (1), over the open
// employees table; the ZUS code dictionary is opened for it and closed
// again.  0, or -1 when the dictionary cannot be opened.
int EmployeesBrowse(int mode);
// The register in pick mode with the caret kept.
int OpenEmployeeRegisterForPick();

// The choice of a person from the card file (surname and first name in
// surname order, the list titled "Ewidencja pracowników"), the persons the
// filter keeps (null: all), `add` offered to add one (null: none).  The
// card current on the chosen person; the key the choice ended with
// (Enter when chosen).  The window current before stays current.
int PickEmployee(int (*add)(), int (*filter)(intptr_t));

// The filters of the choice lists of persons (45 keep, 40 skip); an
// inactive person (STA 'N') is always skipped.
int EmployeePickFilter(intptr_t unused);          // kind 'P' or 'W'
int ContractorPickFilter(intptr_t unused);        // kind 'Z' or 'W'
int ForeignContractorPickFilter(intptr_t unused); // none of 'P', 'W', 'Z'
int InsuredEmployeePickFilter(intptr_t unused);   // KTU beginning with "01"
// The filters that decide by one card field alone.
int ActiveEmployeeFilter(intptr_t unused);        // status STA 'A'
int SkipInactiveEmployeeFilter(intptr_t unused);  // every status but 'N'
int WorkerKindFilter(intptr_t unused);            // kind 'P' or 'W', any status

// 1 when a contract (salary row) of the working year refers to the current
// person, 0 when none, -1 on a read error.  The table is left on another
// record and tag.
int EmployeeHasContracts();
int EmployeeHasSalaries();
// 1 when a contract or salary row of any year in the firm folder refers to
// the current person, 0 when none, -1 on a read error: a person some year
// still refers to is never deleted.
int EmployeeReferredToInAnyYear(int* contracts);

// Positions the tax offices on the current person's office (blank when the
// person has none or it is not found).
void SeekEmployeeTaxOffice();

// The person picked from the employees choice list ("Ewidencja
// pracowników", surname and first name) of the persons `filter` keeps; the
// employee current.  True when one was chosen; false on Esc or without one.
bool PickEmployeeFromList(int (*filter)(intptr_t));
