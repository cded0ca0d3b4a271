// The editor's pages of PIT/O: one page routine for the family, the year's
// form given as data (which rows of parts B and C stand where, the donees'
// and the children's blocks, the kind lists, the text pages).  A page
// routine defines its controls into the editor's current control table,
// pages separated by page breaks, the first control of a page its text
// page; it keeps the row's ordinal in the context.  Parts B and C stand on
// the main row (ordinal 1) only, part E from 2022 too.
#pragma once

struct AttachmentContext;

// The working years 2023 and 2024 (form variants 28 and 29).
void DefinePitOPages2023(AttachmentContext* context, int ordinal);
