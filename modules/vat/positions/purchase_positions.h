// The positions of a purchase document (Q5ZAKE of the year, REK = the
// document's REC): their browse under the document with its entry form
// (full, with goods data, or the short value form of register option 18),
// the arithmetic of a position, its defaults, and the stock and purchase
// price updates of goods positions (register options 22 and 43).
//
// The document is the current record of the purchase documents table
// (PurchasesBinding); the caller has it locked or freshly appended.
#pragma once

// Price basis of the positions (the document's TRY).
enum PurchasePriceBasis : int { kBasisNet = 1, kBasisGross = 2 };

// Runs the positions browse of the current document with the document kind
// (TYV) and the price basis.  Mode 1 shows only " Zakończ " (view).  0
// nothing changed, 1 changed, -1 failure.
int EditPurchasePositions(int mode, int documentKind, int basis);

// EditPurchasePositions, then (view mode 0) the positions summed into
// PositionSums (SumPurchasePositions), ready for the header.  A result
// other than 0 or 1 of the browse, or a failed sum, gives -1.  The caller
// copies the sums into the header (PurchaseTotalsToHeader) and marks its
// state.
int EnterPurchasePositions(int viewMode, int documentKind, int basis);

// The cost type (ledger column) of a new position: the contractor's when
// the card gives one, else the document's TKO when above 0 and register
// option 126 is 'T', else option 120.
int DefaultCostType();

// ---- the arithmetic of one position ------------------------------------------------
// On the current position record; `withoutVat` for bills (kinds 2 and 4).
// 0, or -1 after "Przekroczona maks. wartość netto !" (or "brutto",
// "korekty netto") when a computed value reaches 100,000,000; then nothing
// is stored.

// Quantity or unit price changed (ILO, CEN / CEB by the basis).
int RecomputePurchasePosition(int basis, int withoutVat);
// Value changed (value mode: WAN or WAB by the basis, no price).
int RecomputePurchasePositionValue(int basis, int withoutVat);
// After either: KRV of an invoice (kinds 1, 6) is -round(WAV x 0.5) for a
// half-deductible code (4, 8, 9), else 0; of a correction (kind 3)
// round(VAS x KRN x 0.01).
void SetPurchaseNonDeductibleVat(int documentKind);
// Quantity correction (ILK) of a correction document.
int RecomputePurchaseCorrection(int basis, int withoutVat);
