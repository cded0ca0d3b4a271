// The simplified entry of a purchase document by VAT rate (register option
// 24 'T', for accounting offices): one window of amounts per VAT rate row
// under the document form, turned into one position per used row when the
// document is saved.  The register keeps the state for the life of the
// register and clears it for every new document.
#pragma once
#include <cstdint>

// Rows of the table: 1 to 13 (the rate rows of the year and the rows of the
// choices below them).
constexpr int kRateTableRows = 13;

struct RateTableRow {
  double net, vat, gross, correctionNet, correctionVat;
  char account[9];       // "999-9999" and NUL (register option 19)
  int32_t accountRecord; // KON
  int32_t purchaseKind;  // TYZ
  int32_t servedSales;   // TYS
  int32_t costType;      // TYW
};

struct RateTableState {
  RateTableRow rows[kRateTableRows + 1];  // 1-based
  int32_t deduction;      // CZO choice: 1 to 9
  int32_t reverseCharge;  // 1 NIE; 2 'T', 3 '8', 4 '5' (4 when the acquisition type is 4)
  int32_t margin;         // 1 NIE, 2 TAK
  double totalNet, totalVat, totalGross, totalCorrectionNet, totalCorrectionVat;
  int32_t prepared;       // the defaults of the current document were set
};

// Clears the table for a new document (the defaults follow when the window
// opens first).
void ResetRateTable(RateTableState* state);

// The window of rows under the document form for the current document of
// kind `documentKind`; F4 opens it with the net basis, F5 with the gross
// one (`basis` 1 or 2).  F2 or F1 closes it; the row totals then stand in
// PositionSums (slots 0-4, the non-deductible VAT of a half deduction in
// slot 6) for PurchaseTotalsToHeader, which the caller runs with the
// redraw.  The closing key.
int RateTableWindow(RateTableState* state, int documentKind, int basis);

// Appends one position per row with a non-zero amount to the current
// (written) document.  0, or -1 when an append failed (the register then
// deletes the document and its positions).
int SaveRateTableAsPositions(const RateTableState* state, int documentKind);
