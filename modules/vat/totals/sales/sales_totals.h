// The totals of the sales positions list (" Suma " of either sales
// register): the positions the list lets through its filters, summed by VAT
// rate kind (documents, sales without invoice and corrections), by lump-sum
// rate and into the sales structure; register 1 adds the auxiliary
// register's advance invoices.  The page of the working year's layout is
// shown and printed on F2 (PrintSalesRegisterTotals of register_totals.h).
#pragma once

struct DbfTable;

// Amounts in PLN or, while the currency filter names another currency, in
// that currency.  A triple is net, VAT, gross; the nine amounts of a rate
// group are the triples of documents, sales without invoice and
// corrections; the three amounts of a single-amount group are those three
// parts.
struct SalesTotals {
  double totalNet, totalVat, totalGross;
  double basic[9];          // rate kind 1
  double reduced1[9];       // kinds 2 and 12
  double reduced2[9];       // kind 8
  double farmersRefund[9];  // kind 9
  double zeroDomestic[3];   // kinds 3 and 13 (net)
  double zeroExport[3];     // kind 5 (net)
  double exempt[3];         // kind 4 (net)
  double noRate[3];         // every other kind (gross)
  double notSubject;                          // kind 7, net of documents and sales without invoice
  double notSubjectWithDeduction;             // kinds 10 and 11
  double notSubjectCorrections;               // kind 7, corrections
  double notSubjectWithDeductionCorrections;  // kinds 10 and 11, corrections
  double lumpSum[10];                         // by lump-sum rate slot
  double structureTaxed, structureExempt, structureTotal;
  double structureShare;  // per cent of taxed sales
  double structureNotIncluded;
};

// The parts of a group.
enum : int { kPartDocuments = 0, kPartNoInvoice = 1, kPartCorrections = 2 };

// Fills the totals from the running list's filter scan (the positions table
// locked by the caller); `check` stops at a position without its document
// after the question.  0; -1 when the user stopped; -2 when the auxiliary
// register's positions could not be locked (the user has been told), so
// that the totals would miss its advance invoices.
int ComputeSalesRegisterTotals(int check, SalesTotals* totals);

// The auxiliary register's current row (second handles) for register 1's
// sums (finalOnly 1: advance invoices only) or prints (0: with the invoices
// to receipts), its document positioned: 45 keep, 40 skip, -1 a table error.
int AuxRegisterPositionFilter(int finalOnly);

// The lump-sum rate slot (1-10) of a rate code in the working year; 0 none.
int LumpSumRateSlot(int code, int year);
