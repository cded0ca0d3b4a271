// The payroll tables' keyed seeks, the yearly table of the PIT-4R advances
// and the payee of a payment order taken from the current employee.
#pragma once

#include <functional>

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
