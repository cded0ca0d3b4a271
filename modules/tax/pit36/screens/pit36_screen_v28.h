// The entry screen of a PIT-36 return of the working years 2019 and 2020
// (variants 27 and 28): one layout of the form's pages, the pages that the
// two variants do not share chosen by the variant (text pages 639 to 662 of
// the module).  The section C marks are edited on the context's working
// copies of E09/E10; every control routine is the shared field logic of the
// screens up to 2022 (pit36_field_logic.h).
#pragma once

struct ReturnEntryContext;

// Appends the controls page by page to the context's control table (started
// by the caller); the context's variant (27 or 28) chooses the pages.
void DefinePit36ScreenV28(ReturnEntryContext* context);
