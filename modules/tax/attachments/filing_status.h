// The e-filing state of the annual returns copied back from the e-filing
// register (Q5DEKL): every list of annual returns that shows it runs the
// same pass with the names of its own form.
#pragma once

// What one form calls the status of its returns: the fields of the
// returns table (AnnualReturnsBinding) and how the form is named in the
// warnings.
struct FilingStatusParams {
  char formKind;               // TYP of the form's returns
  int registerKind;            // KDE of its register rows
  const char* exportedField;   // 'T' once written to a registered file
  const char* sentField;       // copy of the register's WYS
  const char* receiptField;    // copy of the register's UPO
  const char* referenceField;  // copy of the register's NRF (as much as it holds)
  const char* formName;        // "PIT-37": the warnings' "<form> z <date> dla <name> za rok <year>"
  const char* surnameField;
  const char* firstNameField;
  // A return without a register row (N49 0) keeps its marks instead of
  // losing them.
  bool keepUnlinked;
  // The exported, sent and receipt marks are fields of the return's
  // continuation row (ReturnContinuationBinding, REK = the return's REC,
  // open) instead of the return's own; the reference number and N49 stay
  // the return's.
  bool marksInContinuation = false;
};

// The current return loses its status: the exported, sent and receipt
// marks 'N', the reference number blank, N49 0, and the record written at
// its own number.  The result of the write (0 when written).
int ResetReturnFilingStatus(const FilingStatusParams& params);

// One pass over every return of the form of the working year (L01), of
// every person, in the order of the selected tag: each takes the sent and
// receipt marks and the reference number of the register row that its N49
// names when that row is of the form's register kind, of the return's year
// (L01) and of the return's NIP (D01); a return whose row is gone (N49 0 or past the register's
// end: silently; a deleted row: "Brak w e-Deklaracjach !"; a row of another
// kind or taxpayer: "Błąd aktualizacji statusu !") loses its status.  A
// return whose row cannot be read keeps its status.  Each record rewritten
// is locked first: one that another station holds is skipped (the next
// pass brings it up to date), and one that the pass would leave as it is
// is not written.  The returns table's tag and current record are kept.
void SyncReturnFilingStatus(const FilingStatusParams& params);
