// The PIT-28 lists of the working years 2022 (variant 25) and from 2023
// (variant 26): the partner's returns of the year with their e-filing state
// taken over from the register each time the list opens, and the actions
// that add, change, delete, export, print and attach.
#pragma once
#include <cstdint>

// The menu handlers (the parameter 1 from the lump-sum menu): open the
// tables, synchronise, run the list, close.  0 always.
int Pit28ListV26(int fromLumpSumMenu);
int Pit28ListV25(int fromLumpSumMenu);
int Pit28ListV24(int fromLumpSumMenu);

struct Pit28Variant;
// The list of the variant's returns of the kind (TYP '1' or '7'); from the
// lump-sum menu the attachments list offers the PIT-28 attachments first.
int Pit28ListOfVariant(const Pit28Variant& variant, char kind, bool fromLumpSumMenu);

// The list's routines on the current browse.
int Pit28ListFilter(intptr_t value);
int Pit28HotKeys(int key);
int Pit28EditHook(int mode);
int Pit28ExportHook(int parameter);
int Pit28AttachmentsHook(int parameter);
// The delete veto of the lists without the e-filing state: the attachment
// rows and the amounts row go with the return (when the attachment rows
// cannot, the return stays).  0 allows the deletion.
int Pit28PlainDeleteGuard();
int Pit28PrintHook(int parameter);
// The " Archiwum " item: the stored printout of the current return (key 6,
// 1, record, 0, working year) shown and printed again, and for a correction
// its ORD-ZU (8, 8, record, 0, working year).  0.
int ReprintPit28Archive();
