// The register of cost corrections (Q5KORE, rebuilt from the books by its
// generator before every use) and the internal proofs issued for its rows:
// the proof headers Q5DOWO and positions Q5DOWE of the working year, which
// the records module writes too.  Every deliverable that keeps the register
// links this unit and opens it with its own origin code (3 the ledger).
//
// The register's table is open in CostCorrectionsBinding (its first tag:
// year, month, status, due date) when the browse starts.
#pragma once
#include <cstdint>

// The proof defaults of one run of the register: date, and who drew the
// proof up.
struct ProofDefaults {
  char date[9];  // CCYYMMDD
  char name1[31];
  char name2[31];
};

// The 6-character key of the first tag for a year and a month: the year
// right-aligned in 4 characters and the month in 2 (a result string).
const char* YearMonthKey(int year, int month);

// Links every row again to the proof issued for it, then runs the browse
// titled "Korekty kosztów.".  0.
int CorrectionsRegister(int origin);
// The relinking alone (the proof tables are opened and closed here); 0, or
// -1 when the proof tables cannot be opened ("Błąd otwarcia bazy
// dowodów.").
int RelinkCorrectionProofs(int origin);

// " Dowód " on the pointed row of the browse.  0.
int IssueCorrectionProof(int parameter);

// The proof number proposed for a kind: the last number of the kind that
// begins with digits, plus one, with the rest of its text; "1" when there
// is none.  Right-aligned in 10 characters into `number` (11 bytes).  The
// proof headers are open.
void NextProofNumber(int kind, char* number);
// 1 when a proof of the kind other than record `except` (0: none) has the
// number (right-aligned in 10 characters); the proof headers are open, their
// record buffer and tag are kept.
int ProofNumberTaken(int kind, const char* number, int32_t except = 0);
// The identifier (REC) of a new proof: the highest REC of the headers plus
// one.  Taken with the headers locked, so that no other station takes it
// meanwhile; the record buffer is kept.
int32_t NextProofKey();
