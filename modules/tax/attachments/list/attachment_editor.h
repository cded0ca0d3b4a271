// The one entry window of every attachment row: the row prepared (a new one of the kind and person chosen, or the
// current one), the pages of the kind's form variant defined from the
// kind's descriptor row, the dialog run, and on F2 the row stored with its
// detail row and the totals its kind carries on the first row.  The working
// years before 2018 prepare their rows the older way, carry no variant in
// the title, open one row lower (but PIT/BR after 2016) and keep the older
// PIT/O totals.
//
// The caller holds the lock on the whole attachment table for the call.
#pragma once
#include <cstdint>

struct AttachmentContext;
struct WigetDefinition;

// Closing keys of the dialog.
constexpr int kAttachmentStored = 15360;  // F2
constexpr int kAttachmentLeft = 27;       // Esc

// Mode 0 adds a row, 1 edits the current one; `startSource` is the source of
// the control entered first (a DbfField** slot of the row, or null).  The
// key that closed the dialog, or the preparation's result (0 when the user
// gave up a choice, negative on a failure) with no window opened.
int EditAttachment(AttachmentContext* context, int mode, const void* startSource);

// The window's title: the kind's title and variant ("PIT/ZG(8)"), and for
// the numbered kinds the row's ordinal ("PIT/ZG(8) nr 3"); at most 31
// characters.
const char* AttachmentEditorTitle(char kind, int variant, int ordinal);
// The title before 2018: the kind's title, with "nr %i" for PIT-28/B, PIT/B,
// PIT/O and PIT/BR.
const char* AttachmentEditorTitleOld(char kind, int ordinal);

// The control states of the working years before 2018 (PIT/BR).
void PrepareEditorControlsOld(AttachmentContext* context);

// Brings values kept outside the row's fields into the context and the
// row, fills defaults and hides the controls that do not apply to the
// kind, the return, the ordinal and the working year, before the dialog
// opens.  The controls are those of the context's control table.
void SetAttachmentControlStates(AttachmentContext* context, int mode, int ordinal);

// Moves the context's values back into the row, completes derived fields,
// stamps the row, writes it (mode 1) or appends it with its detail row
// (mode 0), carries the PIT/B and PIT/O totals into the first rows and
// flushes the table.
void StoreAttachment(AttachmentContext* context, int mode, int ordinal);

// The current context of the attachments list or of the direct opening,
// which the page routines and the list's hooks use; null when none runs.
AttachmentContext* CurrentAttachmentContext();
void SetCurrentAttachmentContext(AttachmentContext* context);
