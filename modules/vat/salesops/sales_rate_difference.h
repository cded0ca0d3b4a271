// Ctrl+R of the sales register: the payment of a foreign-currency sale at
// the day's rate and the posting of the exchange-rate difference it makes.
#pragma once

// Register 1 only, for a document in a currency other than PLN that is not
// a pro forma, and only when the currency's rate for the day before the
// payment is found: the window "RÓŻNICA KURSOWA" (shared with the
// purchases) over the document's net (corrections: KRN), the part of it
// paid already and the payment; F2 adds the payment to KZA, sets the paid
// mark and the VAT date of the cash method.  A difference other than 0 is
// then posted on request (right 1130): into the ledger as other revenue (a
// gain) or other costs (a loss), or, from 2022, into the lump-sum register
// spread over the document's rates in proportion to its sums.  The browse
// is redrawn on the document.
int PostExchangeRateDifference(int ignored);
