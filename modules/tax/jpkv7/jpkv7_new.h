// A new JPK_V7 declaration row: its period, correction, counter and date,
// and what the previous return hands on (the sales share L01, the excess
// carried forward O47 into O25, and the texts F06, F07 and E02).
#pragma once

struct Vat7ListState;
struct VatReturnRecord;

// What a return hands on to the next one.
struct JpkCarryOver {
  int share;            // L01 when positive
  double excess;        // O47 (P_62)
  char text1[26];       // F06
  char text2[26];       // F07
  char text3[21];       // E02
};

// Fills the record buffer of the list's returns table (Vat7Returns()) for a
// new row of the state's chosen month and correction; the caller appends
// it.  The previous return is read from the VAT-7 / VAT-7K table of 2020
// (the first JPK return), the JPK table of the previous year (the first
// return of a year) or the open table; for January the share comes from
// the previous year's row of the sales-structure table.  0.
int NewJpkV7Declaration(Vat7ListState* state);
// Copies the carried items of the current row of `record` into `carry`
// (the share only when positive).
void CarryOverFromDeclaration(const VatReturnRecord* record, JpkCarryOver* carry);
// The carry-over of the last call of NewJpkV7Declaration.
const JpkCarryOver& LastJpkCarryOver();
