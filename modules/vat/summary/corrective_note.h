// The corrective note ("NOTA KORYGUJĄCA") of the purchase register: the
// buyer's note to the seller of the pointed purchase invoice that puts
// right the buyer's data the invoice carries.  " Nota " of " Modyfikuj "
// fills it in a window and prints it; the first copy is kept as a stored
// printout of the document, which " Nota (archiwum) " of " Drukuj "
// reprints as it was.
//
// The note number comes from the "NK" numbering set of the register
// options; its counter (option 54) is read and raised in the firm's
// options store under the lock of its row, so that two stations never
// print two notes with one number: a note printed with the number the
// counter holds raises it by one, a note printed again with a number
// already used raises nothing.
#pragma once
#include <cstdint>

struct CorrectiveNote {
  int32_t number;
  char noteDate[9];      // CCYYMMDD
  char invoiceDate[9];
  char saleDate[9];
  char issuer[27];
  char sellerAddress[71];
  char buyerAddress[71];
  char corrected[4][73];
  char correct[4][73];
};

// " Nota ": the window over the pointed document; an empty register or a
// taxpayer table that cannot be opened does nothing.  Redraws the
// register at the document.
int CorrectiveNoteWindow(int parameter);
// Prints the note of the current purchase document: the job "NOK", every
// copy of the print settings, the first also stored under the document's
// key.  0 when printed, -1 when the job or the stored copy failed.
int PrintCorrectiveNote(const CorrectiveNote* note);
// " Nota (archiwum) ": the stored note of the pointed document previewed
// and printed again.  0.
int PrintStoredCorrectiveNote(int parameter);
