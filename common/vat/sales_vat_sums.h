// Sales positions into the VAT declaration sums (vat_decl_sums.h).
//
// Every routine adds the current position of the sales positions table on
// the main handle (SalesItemsBinding, with its document on SalesBinding) or
// on the second handle (SecondSalesItemsBinding with SecondSalesBinding),
// whichever register the caller opened there; the caller positions the
// document table on the position's document (REK = the document's REC)
// before the call.  Amounts are converted into PLN with the position's
// exchange rate (KVA) and rounded to grosze before they are added, so that
// every box is the sum of the rounded rows.
//
// Two families: the sums family files a row by its supply type
// (AccumulateVatRow); the declaration family files it by its rate kind,
// warns when the rate kind does not fit the supply type, and fills the box
// of supplies whose tax the buyer settles.
#pragma once

struct VatDeclSums;

// Files one amount pair by rate kind and supply type: the counted boxes get
// the amounts only when `counted`, the "All" boxes always.  Zero-rate,
// exempt and outside-country boxes take the net only; combinations outside
// the table add nothing.
void AccumulateVatRow(VatDeclSums* sums, int rateKind, double net, double vat, int supplyType, int inStructure,
                      int counted);

// The sums family on the main handle: OSS rows go into the OSS part only;
// `negativeMarginCheck` leaves margin rows with a negative margin out of the
// counted boxes; every amount is multiplied by `multiplier`.
void AddSalesItemToVatSums(VatDeclSums* sums, int unused, int negativeMarginCheck, double multiplier);
// The sums family on the second handle.
void AddSecondSalesItemToVatSums(VatDeclSums* sums);

// The declaration family on the main handle.  `noConversion` takes the
// amounts as they stand (lastRate still gets the row's rate); mode 1
// counts every document but advance invoices (FP) and settled final
// invoices, mode 2 counts only FP rows of ordinary documents.
void AddSalesItemToDeclSums(VatDeclSums* sums, int noConversion, int mode, int negativeMarginCheck,
                            double multiplier);
// The declaration family on the second handle.
void AddSecondSalesItemToDeclSums(VatDeclSums* sums, int noConversion);

// The warning box "Stawka VAT nieodpowiednia dla typu dostawy !" with the
// rate kind, the supply type of the working year and the number of the
// current main-handle position; for the second handle with the document
// number only.
void WarnRateForSupplyType(int rateKind, int supplyType);
void WarnRateForSupplyTypeSecond();
