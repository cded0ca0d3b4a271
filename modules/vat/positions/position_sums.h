// Document totals of the purchase register kept in step with the positions:
// the module-wide sums of the current document's positions, the comparison
// of the header with them, the copy of header fields down into the
// positions, and the deletion of all positions of a document with their
// quantities given back to the goods stock.  Also the small routines the
// register browses share (the F3 switch between documents and positions).
//
// Every routine works on the current records of the purchase documents
// table (PurchasesBinding) and its positions table (PurchaseItemsBinding,
// tag 4 "STR(REK,7,0)+STR(RECNO(),7,0)"); positions belong to a document
// through REK = the document's REC.  Results: 0 done, -1 an engine error,
// unless told otherwise.
#pragma once
#include <cstdint>

// The sums of one document's positions, cleared and refilled per document.
// Slots of `totals` (purchases fill all twelve): 0 net, 1 VAT, 2 gross,
// 3 correction net, 4 correction VAT, 5 correction gross, 6 input VAT that
// may not be deducted (the header's KVO), 7 the half of the correction
// net, 8-11 the booking amounts of the purchase posting (VAT of the
// columns, deductible VAT, net of the columns, cost).
struct PositionSumsRecord {
  double totals[12];
  double byPurchaseKind[4];  // position TYZ - 1
  double byCostColumn[9];    // position TYW 0-8
  double byRevenueType[4];   // sales: position TYP 0-3
  double byFlatRate[10];     // sales: position RYT 0-9
};
extern PositionSumsRecord PositionSums;

enum PositionSumSlot : int {
  kSumNet = 0, kSumVat = 1, kSumGross = 2, kSumCorrectionNet = 3, kSumCorrectionVat = 4,
  kSumCorrectionGross = 5, kSumNonDeductibleVat = 6, kSumHalfCorrectionNet = 7,
};

// Copies the document's kind, number, VAT date, REC (into REK),
// acquisition type, TTR (into STV), currency and rates into the current
// position.
void CopyDocumentIntoPosition();

void ClearPositionTotals();
void ClearPurchasePositionSums();

// The current position's quantity: ILO for the kinds 1, 2, 5 and 6, the
// corrected quantity ILK for the corrections 3 and 4.
double PurchasePositionQuantity(int documentKind);
// Adds the current purchase position to PositionSums.
void AccumulatePurchasePosition();
// Clears the sums and adds every position of the current document.
int SumPurchasePositions();
// 0 when the current document's header agrees with PositionSums (amounts
// rounded to grosze; corrections: KRN with slot 3, slot 4 with KRV or
// twice KRV), -1 when not.
int PurchaseTotalsMatchPositions(int documentKind);
// Copies the header's kind, number, VAT date, REC, acquisition type, TTR
// and currency into every position of the current document (repairing the
// deduction code and the reverse-charge mark that the acquisition type no
// longer allows), rewrites it and sums it (with its values before the
// copy).
int SyncPurchasePositions();
// SyncPurchasePositions, then the comparison; a difference shows "Nie
// zgadza się podsumowanie dokumentu z sumą pozycji !" / "Skontroluj
// pozycje !".  0 or -1 (sync failed or totals differ).
int CheckPurchaseTotalsOrWarn(int documentKind);

// Deletes every position of the current document.  While the register
// option of the stock on document entry (22) is 'T', a position whose STA
// is 'T' first takes its quantity back out of the goods stock.  0 all
// deleted; 1 stopped by the stock update (the user chose to stop): then
// nothing at all is deleted, so the document and every position stay as
// they were and the caller must keep the document; -1 an engine error.
// The stock report window is closed (with a key wait) before returning.
int DeletePurchasePositions();

// The chart of accounts positioned on the account of that record number
// (blank record when there is none).  45, or -1 on an engine error.
int RelatePositionAccount(long account);
// Relation callback of the positions browse when accounts are used: seeks
// the position's KON in the chart of accounts (blank record when not
// found).  45, or -1 on an engine error.
int RelatePurchasePositionAccount();

// Key routine of the register browses (the current browse): F3 switches
// the related display of the positions on ("Dokument" in the help line) or
// off ("Pozycje"); other keys do nothing.
void TogglePositionsRelationKey(int key);
