// The list of one annual return's attachment rows, opened by the lists of
// saved returns for their current return, and the direct opening of the
// attachment editor that the return checks use.  The menu adds, modifies, deletes and prints rows; the editor runs
// under the lock of the whole attachment table.
#pragma once
#include <cstdint>

struct AttachmentContext;

// The list of the current return of AnnualReturnsBinding; `declarationKind`
// is the calling family's e-filing kind (13 PIT-28, 14 PIT-36, 15 PIT-36L,
// 18 PIT-37, 27 PIT-38) or 0, which selects the return's relief marks the
// context takes.  The return register, the attachment table and its detail
// table are open.  0.
int AttachmentsList(int declarationKind);
// The same list for the working years before 2018 (which AttachmentsList
// serves too for those years): every kind's rows are numbered again across
// both persons after a delete, and the PIT/O totals follow these years'
// rule.
int AttachmentsListOld();

// The editor on the current attachment row for a return check: `callerMode`
// and `callerAmount` go into the context; `startSource` is the control
// entered first.  The window selected before is selected again.
void OpenAttachmentEditor(int callerMode, const void* startSource, double callerAmount);

// The context with (mode 0) or without (mode 1) the list's menu windows and
// columns; 0, -1 when memory is short.
int AllocateAttachmentContext(AttachmentContext** context, int mode);
void FreeAttachmentContext(AttachmentContext* context, int mode);

// The list's hooks, on the module's current context.
int AttachmentRowFilter(intptr_t value);
int BeforeAttachmentDelete();
int AfterAttachmentDelete();
int AttachmentsListKeys(int key);
int EditAttachmentFromList(int mode);
int PrintAttachment(int parameter);
int ReprintAttachment(int parameter);

// The title of the return kind's list ("ZAŁĄCZNIKI DO ZEZNANIA PIT-36").
const char* AttachmentsListTitle(char returnKind);

// One row of the print dispatch: the kind and working years it serves and
// its print and stored-printout entries (null while that print is not
// there: the item then does nothing).
struct AttachmentPrintEntry {
  char kind;
  int16_t firstYear, lastYear;
  int (*print)();
  int (*reprint)();
};
// The row of the current attachment row's kind in the working year; null
// for a kind outside the table.
const AttachmentPrintEntry* FindAttachmentPrint(char kind, int year);
