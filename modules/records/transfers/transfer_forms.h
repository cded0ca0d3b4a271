// The four entry forms of the payment-order register (Q5PLEW of the
// working year): the preparation of a new order and of a change, the
// forms' controls, and the key routines that fill the payer and the payee
// from the firm, a contractor, an employee, a partner, a tax office or ZUS.
#pragma once
#include <string>

struct EditCtrlDefinition;
struct EntryField;

// What the register keeps for its forms: the kind whose form is selected,
// its controls, and the copy buffer of Ctrl+C with its flags.
struct TransferFormState {
  int kind = 0;
  bool zusFrom2018 = false;
  EditCtrlDefinition* controls = nullptr;
  int controlBytes = 0;
  std::string copy;
  bool copied = false;
  bool pastePending = false;
};
// The register's state while it runs (null otherwise).
void SetTransferFormState(TransferFormState* state);

// The add preparation over the emptied record: the type menu (or the
// pasted copy), the defaults of the type, the form selected.  0 to go on
// with the form, 27 when the menu was left.
int PrepareNewTransfer();
// The modify preparation: the form of the order's type.  0.
int PrepareTransferChange();

// An ordinary order to ZUS of the years from 2018: its payee code is "ZUS".
bool IsZusFrom2018Order();

// The choice lists of the parties over their open tables; true when one
// was chosen (the table stands on it).
bool PickTransferContractor();
bool PickTransferOffice();
bool PickTransferEmployee();

// The tax order's date: valid or blank; a date accepted refills the payee
// from the office whose number KOO holds (left as it is when KOO is blank
// or names no office).
int ValidTransferTaxDate(EntryField* field);
