// Ctrl+C of the purchase register: the pointed document copied with all its
// positions as a new document with the number and issue date the user
// types.  The copy travels through the purchase exchange files Q5ZAEX?? and
// Q5EZEX?? of the data folder, written out and read back as an exchange
// between installations would, while both purchase tables are locked.
#pragma once

// The key's routine: nothing on an empty browse or for a kind other than
// 1 FV, 2 RA, 5 FR and 6 MP; the copy opens in the change form.  The
// browse's redisplay result.
int CopyPurchaseDocumentKey();

// Writes the current document and its positions into new exchange files of
// the working year in the data folder: 0, 1 when it has no positions
// (" Brak pozycji !"), -1 on a failure ("Eksport zakończony błędnie.").
int StorePurchaseDocumentForCopy();

// What the dialog asks for a copy.  A VAT RR invoice (kind 5) has its
// number in three parts; the counter proposed is the one the dialog read,
// and when the user leaves it so the copy takes the counter current under
// the lock of its row in the options store (another station may have used
// the proposed one meanwhile).  Either way the stored counter is raised by
// one under that lock.
struct PurchaseCopyRequest {
  int kind;
  char number[31];   // kinds 1, 2 and 6
  char prefix[5];    // kind 5
  long counter;
  long proposedCounter;
  char suffix[10];
  char date[9];      // the new issue date, CCYYMMDD
};

// Reads the exchange files back as a new document of the request (the
// purchase tables are locked by the caller): 0 with the new document
// current, 1 nothing to read (" Brak pozycji !"), -1 on a failure
// ("Import zakończony błędnie.").
int AppendCopiedPurchaseDocument(const PurchaseCopyRequest& request);
