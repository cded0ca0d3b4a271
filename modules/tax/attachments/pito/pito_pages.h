// The editor's pages of PIT/O: one page routine for the family, the year's
// form given as data (which rows of parts B and C stand where, the donees'
// and the children's blocks, the kind lists, the text pages).  A page
// routine defines its controls into the editor's current control table,
// pages separated by page breaks, the first control of a page its text
// page; it keeps the row's ordinal in the context.  Parts B and C stand on
// the main row (ordinal 1) only, part E from 2022 too.
#pragma once

struct AttachmentContext;

// The working year 2018 (form variant 23).
void DefinePitOPages2018(AttachmentContext* context, int ordinal);
// 2019 (variant 24).
void DefinePitOPages2019(AttachmentContext* context, int ordinal);
// 2020 and 2021 (variants 25 and 26).
void DefinePitOPages2020(AttachmentContext* context, int ordinal);
// 2022 (variant 27).
void DefinePitOPages2022(AttachmentContext* context, int ordinal);
// The working years 2023 and 2024 (form variants 28 and 29).
void DefinePitOPages2023(AttachmentContext* context, int ordinal);
