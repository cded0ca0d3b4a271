// The VAT-12 returns of the working year: the list of the twelve months of
// Q5VA12 (the module's TaxVatReturns, opened by the menu item), the
// computation of a month from the auxiliary sales register, the two-page
// entry window with the carry-over of the signer, and the payment order.
#pragma once

struct VatDeclSums;

// The list (returns 0).
int Vat12List();

// The entry window of the pointed month: computed first with modify 0
// (" Oblicz "), as stored with 1 (" Modyfikuj ").  The caller holds the
// sales positions and the returns table locked.  -3 when the list could not
// be redrawn, else 0.
int Vat12Edit(int modify);

// Fills the current record of the month from the taxpayer record and the
// month's sales positions (the sales tables open on the main handle); the
// sums go through `sums`.
void ComputeVat12(VatDeclSums* sums);

// The payment order of the month's tax (the record of the month current).
int Vat12PaymentOrder(int month);

// 1 after "Ta wersja programu obsługuje deklaracje od lipca 2018." for a
// period before July 2018, else 0.
int Vat12PeriodRefused(int year, int month);
// 1 after "Deklaracja niewypełniona !" when the current month was never
// computed (D01 blank), else 0.
int Vat12NotFilled();
