// Preparing the row the attachment editor shows: for a new row the kind, the
// activity and the person are asked, the row is numbered within its kind
// and person and pre-filled from the return (or, for the first row of some
// kinds, built from the books and appended at once); for an existing row
// the running totals of the earlier rows of its kind are gathered.
#pragma once

struct AttachmentContext;

// 1 when a row is ready in the record buffers and *ordinal is set; 0 when
// the user left a choice with Esc, or when the rows were built from the
// books and appended (the context's attachment kind is then 0): the editor
// does not open.
int PrepareAttachmentRow(AttachmentContext* context, int* ordinal);

// The kinds a return of the kind may carry in the working year, in the
// order they are offered; `eFiling` is the context's PIT-28 e-filing flag.
const char* OfferedAttachmentKinds(char returnKind, int year, bool eFiling);

// The declaration kind number the PIT/B rows of the return are built with:
// 13 PIT-28 (and a PIT-36 computed as PIT-28), 15 PIT-36L, PIT-36LS (and a
// PIT-36 computed as PIT-36L), 14 PIT-36 and PIT-36S.
int PitBDeclarationKind(const AttachmentContext& context);

// The kind chosen from the list of `kinds` (their titles, numbered),
// started on `start`; 0 on Esc.  The older years' preparation offers its
// own lists through it.
int ChooseAttachmentKind(const char* kinds, char start);
// The person of a new row of the kind: asked ("1. Podatnik " / "2. Małżonek
// ") only on a PIT-36 filed jointly for the kinds kept per person; Esc and
// every other return the taxpayer.
char ChooseAttachmentPerson(char kind, char returnKind);
