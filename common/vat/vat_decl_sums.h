// The VAT declaration sums: one caller-owned record of amounts in PLN that
// the VAT returns, the JPK files and the retail module fill position by
// position through the sales routines (sales_vat_sums.h) and the purchase
// routines (purchase_vat_sums.h), and then read box by box.
//
// A caller clears what its computation needs (ClearDeclarationVatSums,
// ClearSalesVatSums, ClearVatSumsTail, ClearPurchaseVatSums), walks the
// positions of its period, calls one routine per position and reads the
// boxes.  The routines keep no state of their own.
//
// "Counted" boxes receive a row's amounts only when the row belongs in the
// return; the "All" boxes receive every row's amounts.
#pragma once
#include <cstdint>

// The running purchase sums: every addition to a field of the purchase
// block (fields 1 to 33) adds to its twin here as well, and callers keep
// this block over several computations.  `notSubjectGross` has no twin in
// the block; `purchasesGross` has none here.
struct PurchaseRunningSums {
  double tradeGrossBasic, tradeGrossReduced1, tradeGrossReduced2, tradeGrossExempt, tradeGrossZero;
  double wntNet, wntVat;
  double import33aNet, import33aVat;
  double importServicesNet, importServicesVat;
  double buyerSettledPurchNet, buyerSettledPurchVat;
  double wntTransportVat;
  double import28bNet, import28bVat;
  double otherForTaxedNet, otherForMixedNet, otherForTaxedVat, otherForMixedVat;
  double investForTaxedNet, investForMixedNet, investForTaxedVat;
  double investMixedVat, investCostsMixedVat, realEstateMixedVat;
  double other20MixedVat, other75MixedVat;
  double notSubjectGross;  // gross of not-taxable purchases summed all the same
  double buyerPaysNet, buyerPaysVat;
  double wntFuelVat;
  double item8Net, item8Vat;
};

struct VatDeclSums {
  double callerLead[4];           // the caller's own data, never touched here
  int32_t outsideCountryMarked;   // 1 once a row to be shown as supply outside the country was added
  double callerAmounts[2];        // cleared by ClearDeclarationVatSums, filled by callers
  double netTotal;                // net of every row added (of a correction: its net difference)
  double lastRate;                // exchange rate of the last row added
  double grossTotal;              // gross of every row added
  // ---- sales: counted boxes ----
  double noRateSalesGross;        // gross of BR rows with rate kind 6
  double buyerSettledNet;         // supplies whose tax the buyer settles
  double exemptInStructureNet;    // exempt rows inside the sales structure
  double structureNet;            // rows inside the sales structure
  double outsideCountryNet, wdtNet, euServicesNet, exportNet, exemptNet, zeroDomesticNet, taxFreeNet;
  double reduced2Net, reduced2Vat, reduced1Net, reduced1Vat, basicNet, basicVat, taxiNet, taxiVat;
  // ---- sales: every row, counted or not ----
  double wdtAll, outsideCountryAll, euServicesAll, outsideCountryOtherAll, exportAll, exemptAll, zeroDomesticAll,
      taxFreeAll;
  double reduced2NetAll, reduced2VatAll, reduced1NetAll, reduced1VatAll, basicNetAll, basicVatAll, taxiNetAll,
      taxiVatAll;
  double rowsNet, rowsGross;      // net and gross of the rows processed (sales and purchases)
  double marginGross;             // gross of margin sales
  double splitArea[20];           // cleared by ClearDeclarationVatSums, filled by callers
  // ---- purchases: the block callers clear for each computation ----
  double tradeGrossBasic, tradeGrossReduced1, tradeGrossReduced2, tradeGrossExempt, tradeGrossZero;
  double wntNet, wntVat;
  double import33aNet, import33aVat;
  double importServicesNet, importServicesVat;
  double buyerSettledPurchNet, buyerSettledPurchVat;
  double wntTransportVat;
  double import28bNet, import28bVat;
  double otherForTaxedNet, otherForMixedNet, otherForTaxedVat, otherForMixedVat;
  double investForTaxedNet, investForMixedNet, investForTaxedVat;
  double investMixedVat, investCostsMixedVat, realEstateMixedVat;
  double other20MixedVat, other75MixedVat;
  double buyerPaysNet, buyerPaysVat;
  double wntFuelVat;
  double item8Net, item8Vat;
  double purchasesGross;
  PurchaseRunningSums running;
  double callerMiddle[4];         // the caller's own data, never touched here
  // ---- OSS sales ----
  double ossGross;                // net plus VAT of OSS rows
  double oss1Net, oss1Vat;        // OSS rate 1 "PODSTAWOWA"
  double oss2Net, oss2Vat;        // OSS rate 2 "OBNIŻONA 1"
  double oss3Net, oss3Vat;        // OSS rate 3 "OBNIŻONA 2"
  double oss4Net, oss4Vat;        // OSS rate 4 "SUPER OBNIŻONA"
};

// Zeroes the OSS part.
void ClearVatSumsTail(VatDeclSums* sums);
// Zeroes the "All" boxes, rowsNet, rowsGross and marginGross.
void ClearSalesVatSums(VatDeclSums* sums);
// Zeroes the two caller amounts, netTotal, grossTotal, every counted sales
// box (noRateSalesGross to taxiVat), rowsNet, rowsGross, marginGross and the
// split area; lastRate, the "All" boxes, the purchase part and the flag stay.
void ClearDeclarationVatSums(VatDeclSums* sums);
// Zeroes the purchase block of one computation (tradeGrossBasic to
// purchasesGross); the running block stays.
void ClearPurchaseVatSums(VatDeclSums* sums);
