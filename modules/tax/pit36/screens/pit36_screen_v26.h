// The entry screen of a PIT-36 return of the working years 2017 and 2018
// (variants 25 and 26): the older layout's eleven pages (text pages 158 to
// 168 of 2018, of 2017 145 and 147 to 153 where they differ), then the last
// pages of the year's layout.  Every control routine is the shared field
// logic of the screens up to 2022 (pit36_field_logic.h).
#pragma once

struct ReturnEntryContext;

// Appends the controls page by page to the context's control table (started
// by the caller); the context's variant (25 or 26) chooses the pages.
void DefinePit36ScreenV26(ReturnEntryContext* context);
