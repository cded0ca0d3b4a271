// The posting of the current accounting document into the tax book or the
// lump-sum revenue register of the register options, through the posting
// engine; the document keeps the entry's number, key and date.
#pragma once

// The current document (Q5DOWO's record, locked by the caller): its
// positions summed by column or code, one request filled and posted (over
// the entry it names, or over an entry of its number that no document
// names: one left by an earlier posting whose document could not be
// written), and LPO, REK, DAZ and TRK written when the engine wrote the
// entry.  The engine's answer, or -1 when the sums or the write fail.
int PostDocument();
