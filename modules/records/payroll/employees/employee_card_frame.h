// What the two employee cards (before 2023 and from 2023) share: the
// definers of their controls over the person record of Q5PRAC.DBF, the
// lists both show, the tax-office and special-conditions code choices,
// and the run of a card from the lock of the record to its storing.
#pragma once
#include <cstdint>

#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"

struct DbfField;

// The card open now: its controls, the issuing-country buffer (characters
// 2 to 30 of RE1 while the card runs) and the sex control.
struct EmployeeCardState {
  WigetDefinition controls[200];
  char issuingCountry[31];
  WigetDefinition* sex = nullptr;
  bool modify = false;
  void (*states)(WigetDefinition* controls) = nullptr;
};
EmployeeCardState* CurrentEmployeeCard();

// The steps of one card: the defaults of a new person, the update of an
// existing one (record locked, the issuing country already taken out of
// RE1), the controls, and the visibility of the controls by the switches.
struct EmployeeCardSteps {
  void (*newDefaults)();
  void (*prepareExisting)();
  void (*define)(EmployeeCardState* card);
  void (*states)(WigetDefinition* controls);
};

// Mode 0 adds a person, 1 modifies the current one: the record locked (1),
// the steps, the sex by the first name, the dialog with F2 "Zapisz"; on F2
// a modified person is stored only with access right 5304, a new one is
// stamped and appended with the highest REK + 1 under the table lock.
// 0; -1 when the record to modify cannot be locked; -3 when the register
// cannot be redrawn.
int RunEmployeeCard(int mode, const EmployeeCardSteps& steps);

// The highest employee number (REK) of the table, deleted records
// included, plus one; the record buffer and position kept.
long NextEmployeeNumber();

// Control definers over the fields of the person record.
WigetDefinition* CardField(int row, int col, const char* name, uint32_t options = 0);
// The insurance title code KTU, which the ZUS settlements and their KEDU
// file carry for every person: a new person's card is not stored without
// it (F2 says the field may not be empty and goes to it); a card of older
// data keeps what it holds.
WigetDefinition* CardTitleCode(int row, int col, const EmployeeCardState* card);
WigetDefinition* CardList(int row, int col, const char* name, const CodeListEntry* list);
WigetDefinition* CardSwitch(int row, int col, const char* name, int position = 0);
WigetDefinition* CardCountry(int row, int col, const char* name);
void CardLabel(int row, int col, const char* text);
void CardPage(int (*text)());
void CardPageBreak();
// The address of the person from `row` down (the country with F4, the
// voivodeship, district, commune, postal code and post office, town,
// street, house and flat, telephone) at columns 49 to 67.
void CardAddress(int row);
// The tax office of the person (its name; F4 "Urząd" chooses, KOU stored)
// and the code of work in special conditions (F4 "Kod", the ZUS codes of
// group 2).
WigetDefinition* CardTaxOffice(int row, int col);
WigetDefinition* CardSpecialConditionsCode(int row, int col);

// The one-letter value a control holds now (its edit buffer while it is
// being left, else what it stored); the field's value when no control
// shows it.
char CardControlChar(WigetDefinition* controls, const char* name);
// The states re-applied when a switch that rules them is stored.
int CardStatesChanged(WigetEvent* e, WigetDefinition* control, int32_t userValue);

// The PPK rate checks of the employee's and the employer's rate.
int CardEmployeeRateEvent(WigetEvent* e, WigetDefinition* control, int32_t userValue);
int CardEmployerRateEvent(WigetEvent* e, WigetDefinition* control, int32_t userValue);

// The lists of the card: kinds of person, sexes, identifier kinds, the
// Labour Fund choice.
extern const CodeListEntry kEmployeeKinds[];
extern const CodeListEntry kEmployeeSexes[];
extern const CodeListEntry kEmployeeIdentifierKinds[];
extern const CodeListEntry kEmployeeFundChoices[];
// The reduction of the monthly advance (the card's ZMN and ZMR, the PIT-2
// statement's boxes 6 and 8): 0 none, 1 1/12, 2 1/24, 3 1/36.
extern const CodeListEntry kEmployeeReductions[];
// The list text of a code (empty when the code is not in the list).
const char* EmployeeListText(const CodeListEntry* list, int code);
