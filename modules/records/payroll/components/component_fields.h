// The field rules of the salary component form: the three layouts
// (addition, deduction, benefit) with the routines of their fields, chosen
// by the component's code through the code rules: the fields a code enters,
// the checks of the dates, counts and amounts and the amounts filled in
// (hours, days, overtime, the basic pay by the hour, prorated allowances,
// late certificates and the benefits).
#pragma once

struct EntryField;
struct EditCtrlDefinition;
struct TextCtrlDefinition;

// The controls of a layout (0 addition, 1 deduction, 2 benefit) into the
// caller's tables.
void DefineComponentLayout(int layout, EditCtrlDefinition* edits, int editBytes, TextCtrlDefinition* texts,
                           int textBytes);
// 0 while a component is added, 1 while one is changed.
void SetComponentFormMode(int mode);

// The amount of the current component against its count of benefits or
// days.  0, or -1 after the message.
int CheckComponentAmount(double amount);
// The same as the validator of an amount field bound to a double.
int CheckTypedComponentAmount(EntryField* field);

// The date checks of the current component (CCYYMMDD), for the salary
// row's month of the working year: the month or the one before it.  0 or
// -1 after the message.
int CheckSalaryMonthWindow(const char* date);

// The filling rules on leaving a field, for the tests and the form: each
// reads the current component, salary row and employee and writes the
// fields it fills.  0, or -1 when the value is refused (the cursor stays).
int ComponentStartDateLeft();
int ComponentEndDateLeft();
int ComponentDeliveryDateLeft();
int ComponentCountLeft();
// `up`: the field was left with the Up key.
int ComponentDaysLeft(bool up);
int ComponentHoursLeft();
int ComponentTitleLeft();
