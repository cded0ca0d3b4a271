// The register of the employees' PIT-2 statements of variant 9 (working
// years 2023 and later, Q5PIT2.DBF): the list with its filters, the
// three-page form of a statement filled from the employee card, its
// printout on the two-page form and the write-back into the card.
#pragma once
#include <cstdint>

struct FilterItem;
struct WigetDefinition;
struct WigetEvent;

// The list over the open employees table; what browse_call (0, 0) returns.
int Pit2List();
// The employees list's " PIT-2 " item.
int Pit2ListItem(int unused);

// The filter item's pick of an employee (every status but 'N'): the item's
// text becomes "surname first name", the rows kept are the employee's. 13
// with an employee chosen, 27 when the pick list was left.
int Pit2PersonFilterPick(FilterItem* item, char* text);

// Adding (0) or modifying (1) a statement under the table's lock.
int AddModifyPit2Action(int modify);
// The number of the current employee's next statement: one more than his
// last one's NRO in the order of employee and date, 1 for his first.
int NextPit2Number();
// The record buffer of Q5PIT2 blanked and filled for the current employee:
// the card's fields, with the defaults of the card's empty fields computed
// into the statement (the card itself is not changed).  0.
int NewPit2Record();

// The enabled states of the form's controls by its current values: the
// withdrawals only from the second statement on, the years of the return
// relief with G_1, the year of J with J_1, the 120 000 zł answers with a
// preferential taxation.
void Pit2FieldStates(WigetDefinition* controls);
// The changed-value routines of the form (event 4): E11 sets E12 to the
// opposite answer first; both apply the states again.  0.
int Pit2E11Changed(WigetEvent* e, WigetDefinition* control, int32_t userValue);
int Pit2FieldChanged(WigetEvent* e, WigetDefinition* control, int32_t userValue);

// The current statement written into its employee's card (the card's record
// locked for it, waiting while another station holds it); a card that
// cannot be read or locked: "Bez aktualizacji", nothing changed.  0.
int UpdateEmployeeFromPit2();

// The current statement printed on the form (plain pages or the
// pre-printed form), kept under (6, 9, its record number, 0, working year);
// 0, -1 when a page or the printer failed.
int PrintPit2Form();
int ReprintPit2FormArchive();
int PrintPit2Action(int archive);
