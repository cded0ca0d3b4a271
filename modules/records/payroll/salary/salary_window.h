// The salary entry window of the payroll lists: the page of the working
// year with the row's amounts (display controls, also for the preview) and
// the entry controls of adding and changing a row.
#pragma once

struct EntryField;
struct TextCtrlDefinition;
struct EditCtrlDefinition;
struct PayrollListState;

// The page of the working year: 145 before 2022, 313 in 2022, 348 from 2023.
int SalaryWindowPage();
// Fills the caller's tables (room for 80 display and 60 entry controls)
// for the working year.
void DefineSalaryWindow(PayrollListState* st, TextCtrlDefinition* texts, int textBytes, EditCtrlDefinition* edits,
                        int editBytes);
// ZAZ and WYP of the current row from the advance to pay and the
// contributions; then the entry fields are redrawn.  0.
int RecomputeSalaryAndPay(EntryField* field);
// The key routine of "zaliczka do zapłacenia" in 2022: F3 takes the
// advance of the 2022 rules (NPO), F4 that of the 2021 rules (OBP).
int AdvanceToPayKeys2022(EntryField* field, char* buffer, long value);
