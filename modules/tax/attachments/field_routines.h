// Control routines of the attachment editor's fields that the row
// preparation places: the PIT/ZG country field and the PIT/D split groups.
#pragma once
#include <cstdint>

struct DbfField;
struct WigetDefinition;
struct WigetEvent;

// The PIT/ZG country field (F02): on entering "F4" "Lista" in the help
// line, removed on leaving; F4 opens the countries list and a chosen name
// replaces the field's text.  On entering, leaving, storing and after the
// list, when F02 holds a name, B01 takes the country's code.
int CountryFieldRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);

// Seven fields of the PIT/D row that the editor's rules treat as one group.
struct PitDSplitGroup {
  DbfField* fields[7];
};
void SetPitDSplitGroup(PitDSplitGroup* group, DbfField* f1, DbfField* f2, DbfField* f3, DbfField* f4,
                       DbfField* f5, DbfField* f6, DbfField* f7);
