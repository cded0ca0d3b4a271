// The control routines of dialog controls that hold a Polish tax
// identifier: a NIP, a NIP or a PESEL, a PESEL.  On the value check each
// runs its identifier check with the check's warnings and keeps whatever
// was typed: a wrong identifier warns, it is never refused.
#pragma once
#include <cstdint>

struct WigetDefinition;
struct WigetEvent;

// ValidNip with its warnings (gated by main option 31).
int NipFieldCallback(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Warns "Błędny NIP lub PESEL !" when the text is neither a valid NIP nor a
// valid PESEL (a blank text passes).
int NipOrPeselFieldCallback(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// ValidPesel with its warnings (gated by main option 32).
int PeselFieldCallback(WigetEvent* event, WigetDefinition* control, int32_t userValue);
