// The screens the records module's menus run, from the module's folders.
#pragma once

#include "modules/records/assets/fixed_assets.h"
#include "modules/records/documents/documents_register.h"
#include "modules/records/equipment/equipment_register.h"
#include "modules/records/notes/notes_register.h"
#include "modules/records/payroll/absences/absence_register.h"
#include "modules/records/payroll/averages/average_register.h"
#include "modules/records/payroll/calculator/calculator.h"
#include "modules/records/payroll/fund/social_fund.h"
#include "modules/records/payroll/calculator/calculator_2022.h"
#include "modules/records/payroll/dictionary/component_dictionary.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/parameters/payroll_parameters_window.h"
#include "modules/records/payroll/lists/payroll_lists_browse.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/rates/exchange_rates_list.h"
#include "modules/records/rates/interest_rate_lists.h"
#include "modules/records/settlements/settlements_register.h"
#include "modules/records/transfers/transfer_register.h"
#include "modules/records/vehicles/bills_register.h"
#include "modules/records/vehicles/trips_register.h"
#include "modules/records/vehicles/vehicle_register.h"
#include "modules/records/zus_codes/zus_codes.h"

// " Noty ": the notes register; " Rozlicz ": the settlements (not in this
// version).  0.
inline int NotesItem(int) { return NotesRegister(); }
inline int SettlementsItem(int) { return SettlementsRegister(); }
// " Pracownicy ": the employee register.  0.
inline int EmployeesItem() { return EmployeesBrowse(0); }
// " Listy płac ": the payroll lists of the working year.  0.
inline int PayrollListsItem() {
  PayrollListsBrowse();
  return 0;
}
