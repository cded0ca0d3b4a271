// New rows of the annual returns' attachments (Q5PDRX, Q5PDRZ up to 2015,
// with the detail rows of Q5PDRY from 2018), prepared in the record buffers
// of ReturnAttachmentsBinding and ReturnAttachmentDetailsBinding from the
// current return of AnnualReturnsBinding, and appended.
//
// The unit is a folder of the tax module of its own, not a part of the
// partners: every annual return and its attachment editor lives in the tax
// module and links the module's units, so the partners' PIT-28/B rows and
// the later returns prepare their rows through the same routine.
#pragma once

struct AttachmentContext;

// The first working year whose attachment rows have a detail row.
constexpr int kFirstDetailRowYear = 2018;

// The person a row belongs to: the taxpayer or the spouse.
constexpr char kPersonTaxpayer = 'P';
constexpr char kPersonSpouse = 'M';

// Blanks the attachment buffer (and the detail buffer when `blankDetail`)
// and sets the keys of a new row of the current return: TYP, LPO, REK (the
// return's REC), L01 (the working year), the person (A01; for PIT/M A02 with
// A01 '1') where the kind has one, and the person's NIP, surname, first
// name and date of birth from the return (D01, F01, E01, DA1; the spouse's
// from D02, F05, E05, DA2).  0, -1 when the attachment table or the return
// register is not open.
int StartAttachmentRow(char kind, int ordinal, char person, bool blankDetail);

// A row prepared in the buffers belongs to no record of the tables: its
// changed marks are cleared, so that a move of either table (a seek, a
// walk over the return's rows) reads the other record instead of writing
// the prepared row over the current one.
void KeepPreparedRowApart();

// Appends the prepared row: stamps INF with the user's stamp, appends it
// under the table's lock, sets REC to the record number the append gave,
// and, when `withDetail` and the working year has detail rows, appends the
// detail row with REK = that record number and LPO a copy of the row's.
// The record number of the new row, -1 when an append failed.
long AppendAttachmentRow(bool withDetail);

// Blanks both buffers and makes the row a PIT-28/B row of number `ordinal`
// of the current return: TYP '2', LPO, REK (the return's REC), L01 (the
// working year), and the return's identification (D01, F01, E03 as E01,
// DA1).  0, -1 when one of the three tables is not open.
int NewPit28BRow(int ordinal);

// The two group sums of parts B and C of the current PIT/O row (O39 + O41
// + O43 + O45 + O47 + O55 and O40 + O42 + O44 + O46 + O48 + O56) kept in
// the context as those of row `ordinal` (1 to 3) and added to the overall
// two; the row's children (K02) added to the context's count.
void AddPitORowTotals(AttachmentContext* context, int ordinal);

// The number of the current return's rows of the context's attachment kind
// (of the person, where the kind numbers each person's rows; PIT/ZG and
// PIT/WZR of either person), gathering on the way the running totals the
// pages need: PIT/O group sums and earlier children, PIT/B exempt revenue
// and the partner's shares of the other rows, PIT-28/B relief and rental
// amounts.  The attachment row and detail row current before stay current.
// *highestOrdinal, when given, receives the highest ordinal (LPO) among the
// rows counted (0 without any).
int CountAttachmentsOfKind(AttachmentContext* context, char person, int* highestOrdinal = nullptr);
