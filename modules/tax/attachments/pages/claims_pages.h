// The editor's pages of PIT/WZR and PIT/WZ (the debtors' and creditors'
// unpaid invoices): eight entries of a name, a NIP, an invoice, amounts and
// dates kept in the context's date buffers; the entries' text fields and
// dates hidden while their amounts are 0, and in the four-page layout the
// amount settled in the year and the one settled after it excluding each
// other.
#pragma once
#include <cstdint>

struct AttachmentContext;
struct WigetDefinition;
struct WigetEvent;

// Two pages of the working years 2021 and 2022, the section letters drawn
// over them by the variant chosen in K01; four pages of the other years.
void DefinePitWZPages2021(AttachmentContext* context, int ordinal);
void DefinePitWZPages(AttachmentContext* context, int ordinal);

// Every entry's states as its amounts ask, in the layout of the working
// year (the editor's control states and the entries' rules).
void SetPitWZEntryStates(AttachmentContext* context);
// The entries' amounts (the control's userValue: the entry, plus 8 for the
// amount settled after the year): the states on leaving; a first amount of
// the four-page layout above 0 zeroes the second and the other way round.
int PitWZAmountRule(WigetEvent* event, WigetDefinition* control, int32_t userValue);
