// The payroll tables' keyed seeks, the yearly table of the PIT-4R advances
// and the payee of a payment order taken from the current employee.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"

// The seeks: each selects its tag on the table's main handle and seeks the
// key of right-aligned numbers (as the tag's STR() parts hold them); the
// engine's status (0 found, 3 not found, negative an error).
int SeekAbsenceByEmployeeMonth(long employee, int month);
int SeekSalaryByEmployeeMonth(long employee, int month);
int SeekSalaryByMonth(int month);
int SeekSalaryByEmployee(long employee);
int SeekComponentsByEmployeeMonth(long employee, int month);
int SeekComponentsByList(long employee, int month, int list);
int SeekComponentsBySalaryRow(long row);
int SeekAverageByEmployeeMonth(long employee, int year, int month);
int SeekContractByEmployeeMonth(long employee, int month);
int SeekContractByEmployee(long employee);
int SeekZusSettlementByMonth(int month);

// Q5PZAL  .DBF of the working year (firm folder, no index), one record a
// month: opened (a missing file created) and bound; a table without
// records gets its twelve months MIE 1 to 12, under the table's lock.  0, or
// -1 when the table cannot be opened or bound.
extern TableBinding Pit4AdvancesBinding;
int OpenPit4AdvancesTable();

// The work tables of the payroll prints and the list copy, in the firm
// folder without an index under the station's own names (the station code
// before ".DBF": Q5PETM25B2.DBF on station B2, Q5PETM25.DBF on a station
// started without a code), every field of their layout bound; the caller
// closes them.  The salary work table Q5PETM of the working year (the
// payroll lists' layout) is made empty; the list-copy tables Q5PENSEX (the
// payroll lists' layout) and Q5PESKEX (the salary components' layout) are
// made empty with `create`, otherwise the existing files opened.  An old
// file is replaced, but never while another station holds it (waited for,
// Esc gives up).  0, or -1 when the table cannot be made, opened or bound.
extern TableBinding SalaryWorkBinding, SalaryExportBinding, ComponentExportBinding;
int CreateSalaryWorkTable();
int OpenSalaryExportTable(int create);
int OpenComponentExportTable(int create);

// The payee of the payment order being made (Q5PLEW) from the current
// employee (Q5PRAC): surname and first name, the address line with the
// postal line under it (both wrapped over the two address fields when the
// line does not fit the first), bank and account, the employee's record
// number as the payee code and the party kind 4; then the payment-order
// window's redraw.  0.
int FillPayeeFromEmployee();

// A table of another year (or a second handle of the working year's) open
// in its binding while the object lives, by `open`; the binding as it was
// (the caller's handle untouched) afterwards.
class YearTableUse {
 public:
  YearTableUse(TableBinding* binding, const std::function<int()>& open);
  ~YearTableUse();
  YearTableUse(const YearTableUse&) = delete;
  YearTableUse& operator=(const YearTableUse&) = delete;
  bool ok() const { return ok_; }

 private:
  TableBinding* binding_;
  TableBinding saved_;
  bool ok_ = false;
};

// ---- the person's number ----------------------------------------------------------
//
// A person of Q5PRAC is linked to his salary rows, components, absences,
// averages, contracts, ZUS rows and PIT informations by one number, the
// card's REK, which is also the person's record number.

// The number of the current card: its REK, or its record number when REK
// was never filled; 0 without a card.
long PersonNumber();

// The card of person `number` current in Q5PRAC: 0 found, 1 none (the card
// blanked, never written back), -1 a read error.
int GoToPerson(long number);

// The yearly files of the firm folder whose names are `stem`, two digits of
// a year and ".DBF" (upper case compared), in directory order.
std::vector<std::string> YearFilesOf(const char* stem);

// The mark in a card's RE2 that the rows of the person go by the card's
// number (set on every new card and by AlignPersonNumbers).
constexpr double kRowsByCardNumber = 1;

// Older data: the salary rows, components, absences and averages the
// landed lists linked by the person's record number, where a card's REK
// differs from it (a card file packed or brought in from elsewhere), take
// the card's number once, so that they meet the contracts, ZUS rows and
// PIT informations linked by it; a card that never had a number gets its
// record number.  Each such card is marked when its rows are done.  Done
// at once under the locks of every table it changes, or not at all when
// one cannot be had (tried again next time).  The rows to move are
// written down (Q5PRAC.JRN, synced) before the first change, so that a move
// cut short is finished by the next run without moving any row twice; the
// file is removed when all is done.  Q5PRAC must not be open in the
// binding.  0 (nothing to do, or done), 1 not done, -1 an error.
int AlignPersonNumbers();

// Called after each row the move changed, with the count so far (a test
// stops the move there); none by default.
extern void (*AlignPersonNumbersRowMoved)(long moved);
