// The rows of a VAT return's VAT-ZD attachment: the bad-debt relief rows of
// the open bad-debt table (BadDebtReliefBinding) that belong to the return
// of a period and are reported for its purpose.  The XML attachment, the
// attachment count of the printed form and the attachment print walk the
// same rows through these tests.
#pragma once

// Selects order 5 of the table ("STR(ETY,1,0)+STR(RZL,4,0)+STR(MZL,2,0)+OKR")
// and seeks the first row of the return (BadDebtReliefKey of the year, the
// period and the kind letter 'M' or 'K'); 1 when one was found, else 0.
int SeekVatZdRows(int year, int period, char letter);
// 1 while the current row belongs to the return: ETY 1, RZL the year, MZL
// the period, OKR the letter.
int VatZdRowInReturn(int year, int period, char letter);
// 1 when the current row is reported in a return of the purpose ('1' a
// return, '2' a correction): KNE or KPO below 0, and CDE 0 or the purpose.
int VatZdRowReported(char purpose);
// The rows of the return reported for the purpose (the table's position
// and order are left where the count ends).
int CountVatZdRows(int year, int period, char letter, char purpose);
