// Purchase positions into the purchase part of the VAT declaration sums
// (vat_decl_sums.h).
//
// Every routine reads the current row of the purchase positions table
// (Q5ZAKE of the year, PurchaseItemsBinding).  Amounts are the field times
// the multiplier and the position's exchange rate (KVA), rounded to grosze;
// the net and VAT of a half-deductible position are halved before rounding
// (its gross is not).  Every addition to a field of the purchase block adds
// to its running twin as well.
//
// Register options read (RegisterOptions): 28 trade-goods corrections in
// the purchase structure, 59 zero-rate purchases in the deduction amounts,
// 21 (earlier rules) purchase bills in the structure increased by their
// rate.
#pragma once

struct VatDeclSums;

// Deduction codes (CZO): '1' "TAK", '2' "NIE", '3' "Paliwa", '4' "TAK 50%",
// '5' "Śr.Tr.UE 100%", '6' "Art.28b", '7' "Paliwa UE", '8' "Śr.Tr.UE  50%",
// '9' "Art.28b   50%".
// 1 when the code is '1' or '4' to '9'.
int PurchaseItemDeductible();
// 1 when the code is '4', '8' or '9'.
int PurchaseItemHalfDeductible();
// The VAT of the correction net at the position's rate: KRN * VAS / 100,
// rounded to 2 decimals.
double VatAmountOfNet();

// The purchase types 1 to 13 (working years from 2024); `forceDeductible`
// sums the position as deductible whatever its deduction code.
void AddPurchaseItemToVatSums(VatDeclSums* sums, double multiplier, int forceDeductible);
// The purchase types 1 to 6 with the deduction code and the reverse-charge
// mark (working years before 2024).
void AddPurchaseItemToVatSumsByKind(VatDeclSums* sums, double multiplier);

// The trade-goods gross of the position (purchase structure), added to the
// trade-goods field of its rate kind and to its running twin: 1 basic,
// 2 reduced 1, 8 reduced 2, 4 exempt, 3 zero, other kinds nothing.  The
// gross is the converted WAB; of an FK (and an RK) the converted KRN plus
// the converted VAT as stored (VatAmountOfNet for a half-deductible
// position, else KRV), each rounded.
void AddTradeGrossByRate(VatDeclSums* sums, double multiplier);
// The earlier rules, where 12 counts as reduced 1 and 13 as zero: the gross
// of an FK or RK (an RK's is its net increased by its rate while option 21
// is 'T') ...
void AddTradeCorrectionGrossByRate(VatDeclSums* sums, double multiplier);
// ... and of the other documents (an RA's is its gross increased by its
// rate while option 21 is 'T').
void AddTradeDocumentGrossByRate(VatDeclSums* sums, double multiplier);
