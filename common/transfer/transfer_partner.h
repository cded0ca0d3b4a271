// The partners of the working year (Q5WSPL) as parties of the current
// payment order (Q5PLEW): their choice list and the fills of the payee or
// the payer from the partner the table stands on.
#pragma once
#include <string>

#include "env/dbf/dbf_scan.h"
#include "env/screen/dialog/validators.h"

struct TableBinding;

// A party code kept as a record number: five digits with leading zeros.
std::string TransferRecordCode(long recordNumber);

// The choice list of the people of a table by surname (NAZ, its first tag)
// and first name (IM1), with its title, filter and add routine; true when
// one was chosen (the table stands on it).
bool PickPersonByName(TableBinding* people, const char* title, ScanFilterRoutine filter, CodedAddRoutine add);
// The payer's identifier from the current partner into IDD and NRD: with
// `nipFirst` the NIP when he has one, else the PESEL, else his identity
// document; without it NIP takes the partner's NIP as well.
void SetPayerIdentifierFromPartner(int nipFirst);

// The partners' choice list, without the partners whose insurance title
// code begins with "0511", "0521", "0531" or "0542"; true when one was
// chosen (the table stands on it).
bool PickTransferPartner();

// The payee from the current partner: surname and first name, the street
// line (street and house number, "/" and the flat when one is given) and
// the postcode with the city, the partner's bank and account, the record
// number as the code, payee kind 5 (the caller sets 6 where it means the
// partner); then the order's refresh routine.
void FillPayeeFromPartner();

// The payer from the current partner.  With `withMenu` the account menu
// "1. PODSTAWOWE" ... "6. WSPÓLNIKA" (Esc counts as 1) chooses the firm's
// account of that kind or the partner's own (6); without it the firm's
// first account.  With `nipFirst` (tax orders) the identifier is the NIP
// when the partner has one and NIP is left as it is; otherwise NIP takes
// the partner's NIP and the identifier is the PESEL, or the identity
// document when there is no PESEL.  Payer kind 6; then the refresh routine.
void FillPayerFromPartner(int withMenu, int nipFirst);
