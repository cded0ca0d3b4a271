// The list of the VAT returns of the working year: one row per settlement
// period of the VAT-7 family (VAT-7 monthly, VAT-7K quarterly), or one row
// per month and correction of the declaration part of JPK_V7M / JPK_V7K,
// with the actions that compute, edit, delete and pay a return.
//
// The menu handler opens the tables first (cash book, taxpayer, e-filing
// register, register options, bad-debt relief, the returns table of the
// year and kind in Vat7Returns(), and for JPK the JPK VAT rows table), then
// calls the list and closes the tables afterwards.
#pragma once

#include "common/tables/special.h"

#include "modules/tax/returns/vat/vat7_record.h"

// The families of the list.
enum : int { kVat7Family = 0, kJpkV7Family = 1 };

// The returns table of the running list, bound by the menu handler with
// OpenVatReturnsTable (kind 1 or 2 for the VAT-7 family, 13 or 14 for JPK).
VatReturnRecord& Vat7Returns();

// Runs the list of the family until the user leaves it; 0.  Working years
// up to 2012 get a warning and no list.
int Vat7ReturnsList(int family);

// The list state of the running list (null while no list runs).
Vat7ListState* CurrentVat7ListState();

// The payment order of the period's tax (month, or quarter for the
// quarterly kinds) from the current record; asks to record the saved amount
// as the VAT paid (O73).  0.
int Vat7PaymentOrder(int period);

// The list's compute, modify and add actions (kVat7Compute, kVat7Modify,
// kVat7AddJpk, kVat7ModifyJpk) on the pointed record; what browse_call
// returns after the list was redrawn on the record.
int RunVat7Action(int code);
