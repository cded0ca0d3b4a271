// The editor's pages of the partner-share attachments: PIT-28/B of the
// working year 2021, PIT-28/B of 2022 to 2024 and PIT/B of 2022 to 2024.
// Each page routine defines its controls into the editor's current control
// table (ResetWigetsDefinition done by the caller), the pages separated by
// page breaks, the first control of a page the text page it is drawn on;
// the controls edit the current attachment row and its detail row in the
// record buffers.  The control routines refuse a share of 100 or more,
// warn of a wrong NIP, refuse a blank partnership name beside a NIP, and
// recompute the row after a stored change.
#pragma once
#include <cstdint>

struct AttachmentContext;
struct WigetDefinition;
struct WigetEvent;

// The context is kept for the control routines while the dialog runs; the
// row ordinal decides (PIT/B) whether parts B, D and the third page are
// defined (the first row only).
void DefinePit28BPages2021(AttachmentContext* context, int ordinal);
void DefinePit28BPages2022(AttachmentContext* context, int ordinal);
void DefinePitBPages2022(AttachmentContext* context, int ordinal);

// The PIT/B computation from 2022 with the other rows' partner revenue and
// costs the context gathered.
void ComputePitBShares2022(const AttachmentContext* context);
// The same for the working years 2019 to 2021.
void ComputePitBShares2019(const AttachmentContext* context);

// Share fields: a value of 100 or more is refused with "Za duży udział !";
// after a stored change the row is recomputed (ComputePit28BShares,
// SplitPit28BExemptRevenue, ComputePitBShares2022).
int Pit28BShareRoutine2021(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit28BShareRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitBShareRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Amount fields: the row recomputed after a stored change.
int Pit28BAmountRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitBAmountRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The name of partnership 1 or 2 (the control's userValue 0 or 1): refused
// with 50140 "Pole nie może być puste." when blank while the partnership's
// NIP (D03, D05) is filled.
int Pit28BNameRequired(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// A NIP field: the NIP check warns (20020 "Błędny NIP !", 20219) and the
// value is kept whatever the result.
int Pit28BNipRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
