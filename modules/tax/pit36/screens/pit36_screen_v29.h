// The entry screen of a PIT-36 (29) return, the working year 2021: 18 pages
// over the text pages 893 to 910 of the module, each control bound to the
// field of its box in the variant's map (or to the context's copies of the
// part C flags); the shared field logic (pit36_field_logic.h) switches the
// dependent controls and the amount routines recompute the return.
#pragma once
#include <cstdint>

struct ReturnEntryContext;
struct WigetDefinition;
struct WigetEvent;

// Appends the controls of the 18 pages to the context's control table
// (started by the caller).
void DefinePit36ScreenV29(ReturnEntryContext* context);

// The routine of the entered amounts: on a change the additions' title
// (I12), the losses' text (I01) and the two exempt business incomes follow
// their amounts and flags, and the return is computed again.
int RecomputePit36ScreenV29(WigetEvent* event, WigetDefinition* control, int32_t userValue);
