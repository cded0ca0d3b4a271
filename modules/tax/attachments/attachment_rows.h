// New rows of the annual returns' attachments (Q5PDRX with its extension
// Q5PDRY), prepared in the record buffers of ReturnAttachmentsBinding and
// ReturnAttachmentDetailsBinding from the current return of
// AnnualReturnsBinding, not appended.
//
// The unit is a folder of the tax module of its own, not a part of the
// partners: every annual return and its attachment editor lives in the tax
// module and links the module's units, so the partners' PIT-28/B rows and
// the later returns prepare their rows through the same routine.
#pragma once

// Blanks both buffers and makes the row a PIT-28/B row of number `ordinal`
// of the current return: TYP '2', LPO, REK (the return's REC), L01 (the
// working year), and the return's identification (D01, F01, E03 as E01,
// DA1).  0, -1 when one of the three tables is not open.
int NewPit28BRow(int ordinal);
