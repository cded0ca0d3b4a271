// What the entry windows of the tax module's VAT returns (the VAT-7 family,
// VAT-8 and VAT-9M) do alike with their controls and at their end.
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTable;
struct VatReturnRecord;
struct WigetDefinition;
struct WigetEvent;

// The control of the field (its source) disabled or enabled, and redrawn.
void LockReturnControl(WigetDefinition* controls, DbfField** field, bool locked);
// Every control of the table redrawn.
void RedrawReturnControls(WigetDefinition* controls);
// The window closed: its help line, its controls (and their memory when the
// window took it) and the window itself.
void CloseReturnWindow(int window, WigetDefinition** controls, bool ownControls);
// What the window typed is dropped: the record read again as it is stored.
void RereadReturnRecord(DbfTable* table, int32_t recno);

// The ORD-ZU part of a return that asks for it in A03 (VAT-8, VAT-9M,
// VAT-12): A03 open only for a correction (A01 '2'), its explanation lines
// I03-I07 only while A03 is 'T'.
void OrdZuReturnStates(WigetDefinition* controls, VatReturnRecord* r);
// A01 stored: anything but a correction empties A03 and the lines; the states
// follow and every control is redrawn. 0 (the key goes on).
int OrdZuReturnPurposeStored(WigetEvent* e, WigetDefinition* controls, VatReturnRecord* r);
// A03 stored: anything but 'T' empties the lines; as above.
int OrdZuReturnChoiceStored(WigetEvent* e, WigetDefinition* controls, VatReturnRecord* r);
// I03 validated: while A03 is 'T' it may not stay blank ("Pole nie może być
// puste."); 1 refuses the text.
int OrdZuReturnFirstLineRequired(WigetEvent* e, VatReturnRecord* r);
