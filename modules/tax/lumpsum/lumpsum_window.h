// The computation window "RYCZAŁT" of a month of the lump-sum settlement
// from 2022: the month's revenue taken from the register (" Oblicz ", or
// " Modyfikuj " when asked), the contributions taken from the partner's ZUS
// declarations, the entered values and the computed tax on its pages, the
// health contribution written into the ZUS record, F5 its computation page;
// after F2 the month's print, the payment order and, on a quarter's last
// month, the quarter's settlement.  And the payment order of a month's or a
// quarter's tax.
#pragma once

struct LumpSumWindowContext;

// Runs the window for the current row of the settlement table, which the
// caller holds locked (the partners table standing on the partner).  1 when
// the row was saved, -1 on failure (the earlier months or the register
// could not be read, the row could not be written), else 0.
int ComputeLumpSumWindow(LumpSumWindowContext* context, int month, int mode);

// The steps of the computation before the window opens, for a caller that
// shows none: the earlier months, the register summed again (mode 0), the
// contributions from the ZUS declarations (taken without the questions when
// `takeZus`), the row computed and its health contribution written.  0, or
// -1 as ComputeLumpSumWindow.
int PrepareLumpSumMonth(LumpSumWindowContext* context, int month, int mode, bool takeZus);

// The payment order of the lump-sum tax of a month (a quarter for a
// quarterly partner: `period` is then the quarter) to the partner's tax
// office; when the ordered amount differs from the row's ZAP, "Czy kwotę
// przelewu zapisać jako zapłaconą zaliczkę?" and ZAP := the amount.  0.
int IssueLumpSumTransfer(LumpSumWindowContext* context, int period, double amount);
