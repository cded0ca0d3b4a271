// The editor's pages of the attachments of incomes: PIT/ZG (incomes
// abroad, per country), PIT/M (incomes of minor children) and PIT/D (the
// housing deductions split between a return's parts and the spouses), with
// the field rules bound to them.  Each page routine defines its controls
// into the editor's current control table; the rules work on the current
// attachment row in the record buffers.
#pragma once
#include <cstdint>

struct AttachmentContext;
struct WigetDefinition;
struct WigetEvent;

// PIT/ZG: one page; up to 2022 the table of PIT-36 and the PIT-36L boxes,
// from 2023 the part of the return kind (PIT-36, PIT-36L, PIT-38).
void DefinePitZGPages(AttachmentContext* context, int ordinal);
void DefinePitZGPages2023(AttachmentContext* context, int ordinal);
// Leaving a field of one group (the control's userValue 0 the ust. 8 group, 1 the ust. 9
// group) above 0 hides and zeroes the other group, else shows it; from
// 2023 (userValue + 2) the totals O20-O22 follow.
int PitZGGroupRule(WigetEvent* event, WigetDefinition* control, int32_t userValue);

// PIT/M: the years 2015 to 2021 (and after 2024 without pages of their
// own), 2022 and from 2023.
void DefinePitMPages(AttachmentContext* context, int ordinal);
void DefinePitMPages2022(AttachmentContext* context, int ordinal);
void DefinePitMPages2023(AttachmentContext* context, int ordinal);
// The income and loss of each line, the totals, the halves of B.2 and B.3.
void ComputePitMSums();
// PIT/M up to 2014: one page, the income and advance halved for both
// parents (A01 '1').
void DefinePitMPages2014(AttachmentContext* context, int ordinal);
void ComputePitMSums2014();

// PIT/D: four pages, every year.
void DefinePitDPages(AttachmentContext* context, int ordinal);
// The split-group rules: the control's userValue is group * 8 + the field's place in the
// group (0 total ... 6 spouse's PIT-36/37 share).
int PitDSplitRule(WigetEvent* event, WigetDefinition* control, int32_t userValue);
