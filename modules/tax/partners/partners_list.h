// The " Wspólnik " list: the owners and partners of the working year (the
// co-worker rows of the same table are listed apart), its menu, adding and
// changing a partner, and the co-workers list reached from it.
#pragma once

// The list, with the partners table open (its name tag selected), the
// tax-office dictionary open and the payroll parameters loaded.  0.
int PartnersBrowse();
// " Dopisz " and " Modyfikuj ": 0 when the list goes on, -1 after a failed
// write.
int AddPartner(int parameter);
int EditPartner(int parameter);

// The co-workers list (" Współpracownik ").  0.
int CoworkersList();
int AddCoworker(int parameter);
int EditCoworker(int parameter);

// Prepares the current row for the partner form as " Modyfikuj " does
// (derived sex, cleared flags, the holiday code, the old years' defaults).
void PreparePartnerForEdit();
// The defaults of a new partner in the emptied record buffer.
void SetNewPartnerDefaults();
// The defaults of a new co-worker of the owner (its record number, surname
// and first name) in the emptied record buffer.
void SetNewCoworkerDefaults(long ownerCode, const char* surname, const char* name);
// The sex of a row whose N60 is neither 'K' nor 'M': 'K' when the first
// name is empty or ends in 'a', else 'M'.
char DerivedSex(const char* firstName);
