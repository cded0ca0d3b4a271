// The editor's pages of the business attachments in their older layouts:
// PIT/B of 2018 (two own activities and three partnerships) and of 2019 to
// 2021, PIT-28/B of 2019-2020 and of 2018, and PIT-28/A of every year;
// the rows recomputed after a stored change.
#pragma once
#include <cstdint>

struct AttachmentContext;
struct WigetDefinition;
struct WigetEvent;

// PIT/B of 2018: four pages.  An amount left beside an empty kind of
// activity, partnership name or place of activity warns that the field
// must be filled and goes there.
void DefinePitBPages2018(AttachmentContext* context, int ordinal);
int PitB2018PlaceRule(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// PIT/B of 2019 to 2021: three pages on the first row of a person, two on
// the others.
void DefinePitBPages2019(AttachmentContext* context, int ordinal);

// PIT-28/B of 2019 and 2020 (four pages) and of the other years (five).
void DefinePit28BPages2019(AttachmentContext* context, int ordinal);
void DefinePit28BPages2018(AttachmentContext* context, int ordinal);

// PIT-28/A: two pages, the revenue by rate laid out by year.
void DefinePit28APages(AttachmentContext* context, int ordinal);
// PIT-28/A up to 2014: the revenue by rate across the page.
void DefinePit28APages2014(AttachmentContext* context, int ordinal);
