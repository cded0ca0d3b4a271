// What the entry windows of the tax module's VAT returns (the VAT-7 family,
// VAT-8 and VAT-9M) do alike with their controls and at their end.
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTable;
struct WigetDefinition;

// The control of the field (its source) disabled or enabled, and redrawn.
void LockReturnControl(WigetDefinition* controls, DbfField** field, bool locked);
// Every control of the table redrawn.
void RedrawReturnControls(WigetDefinition* controls);
// The window closed: its help line, its controls (and their memory when the
// window took it) and the window itself.
void CloseReturnWindow(int window, WigetDefinition** controls, bool ownControls);
// What the window typed is dropped: the record read again as it is stored.
void RereadReturnRecord(DbfTable* table, int32_t recno);
