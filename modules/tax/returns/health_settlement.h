// " Zdrowotne rok ": the annual settlement of the current partner's health
// contribution in its window, kept in the partner row and, on F2, copied
// into the partner's April ZUS record of the working year; its printout;
// and the read-only view of a settlement copied into a ZUS record.
#pragma once

// The action of the partners list, on its current row (the partners table
// open).  0, -1 when memory for the window's controls cannot be taken.
int AnnualHealthSettlement();
// The settlement page of the current partner row into the page editor
// (F6 of the window).  0.
int PrintHealthSettlement();
// A hook of the owner's ZUS browse, called with each key: on F6 the stored
// settlement of the current ZUS record is shown (April records only).  1
// when the key was used, else 0.
int ShowHealthSettlementOfZusRecord(int key);

// Copies the settlement of the current partner row into the partner's last
// April record of the working year's ZUS table.  The report number written
// (shown as "Dane zapisane w raporcie ZUS nr %i za kwiecień !"), 0 when
// the partner has no April record ("Brak raportu ZUS za kwiecień !"), -1
// when the table does not open or the record cannot be written.
int SaveHealthSettlementToZus(long partnerCode);
