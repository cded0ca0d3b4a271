// The rules of the absence register's entries: what an absence code decides
// (one row per code of the register's code table), the field rules of the
// entry form over the absences table's record buffer, the filter of the
// register and the sums of its summary and of the report by employee.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

enum AbsenceRule : uint32_t {
  kAbsTitle1211 = 1u << 0,        // KTU "1211" + characters 5 and 6 of the employee's
  kAbsTitle1240 = 1u << 1,
  kAbsTitle12xx = 1u << 2,
  kAbsNoTitle = 1u << 3,          // KTU left empty
  kAbsDelivery = 1u << 4,         // DDZ entered, today when adding
  kAbsTitleFrom12 = 1u << 5,      // KTU must begin with "12"
  kAbsEmployerPaid = 1u << 6,     // told the days of sick pay the employer still pays
  kAbsBenefit = 1u << 7,          // told the days past the employer-paid limit
  kAbsTwoDaysAtMost = 1u << 8,    // DDO at most one day after DOD; hours entered, not from days
};

// The rules of an absence code (blank padded or shorter); 0 for an own code
// or a bare "N".
uint32_t AbsenceCodeRules(const char* code);
// The summary category of a code (1 "choroba" .. 11 "inna", own codes 11),
// 0 for N999.
int AbsenceCategory(const char* code);
// The labels of the categories 1 to 11.
const char* AbsenceCategoryLabel(int category);

// The defaults of a new absence in the record buffer (KGS set, the current
// employee in Q5PRAC): today's dates, one day of eight hours, the insurance
// title code and the delivery date by the code.
void ApplyAbsenceDefaults(const char* today);

// The field rules, each on the record buffer after the field was stored; 0
// accepts, -1 keeps the cursor in the field (the message shown).
// DDO left (`up` when left with the Up key; both dates valid dates of the
// working year, checked by the form): the order and month checks, the days, the
// sick-day information against `limit` (the employer-paid days), the
// working days and the hours.
// An entry whose days meet a stored absence of the same employee (other
// than the record `own` being modified, 0 for a new entry) is refused with
// a message naming the first of them.
int AbsenceEndDateLeft(bool up, int limit, int32_t own = 0);
// The first stored absence of the buffer's employee whose days meet the
// buffer's (`own` not counted), as "code name od DD-MM-YYYY do DD-MM-YYYY";
// empty when there is none.  The buffer, record and tag are kept.
std::string OverlappingAbsence(int32_t own);
// True (after the message naming it) when there is such an absence.
bool AbsenceOverlapRefused(int32_t own);
// ILR left: at most the calendar days; the hours at most eight a day.
int AbsenceWorkingDaysLeft();
// ILG left, `typed` the hours entered.
int AbsenceHoursLeft(long typed);
// KTU left.
int AbsenceTitleLeft();

// The calendar days of the current employee's S331, S333 and S399 salary
// components from January to `month` (the components table of the year
// open; its record and tag kept).  0, or negative after "Błąd sumowania
// składników !".
int CountEmployerSickDays(int month, int* days);

// The filter of the register: each part on or off.
struct AbsenceFilter {
  bool employeeOn = false, monthOn = false, codeOn = false;
  long employee = 0;
  int month = 0;
  std::string code;
  bool Any() const { return employeeOn || monthOn || codeOn; }
};
// Whether the absences table's current record passes the filter.
bool AbsencePasses(const AbsenceFilter& filter);

// The days, working days and hours of the categories 1 to 11 (index 0
// unused) of the records that pass the filter, summed under the table's
// lock.  0, 1 when the lock was refused, -1 on a table error.
using AbsenceCategorySums = std::array<std::array<long, 3>, 12>;
int SumAbsencesByCategory(const AbsenceFilter& filter, AbsenceCategorySums* sums);

// The report by employee: under the employees table's lock every
// employee's counters SUN and SUG are set to the working days and hours of
// the filtered absences and written; `sums` gets the same figures by the
// employee's record number, taken under that lock, which the printout
// uses.  0, 1 when a lock was refused, -1 on a table error.
struct EmployeeAbsenceSums {
  long days = 0, hours = 0;
};
int SumAbsencesByEmployee(const AbsenceFilter& filter, std::map<long, EmployeeAbsenceSums>* sums);
