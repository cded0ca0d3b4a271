// The exchange-rate difference of a foreign-currency document paid at
// another rate than it was booked at, as the sales and the purchase
// registers' Ctrl+R compute, show and post it: the window "RÓŻNICA
// KURSOWA" over the working values, and the ledger entry of the
// difference (a gain into other revenue, a loss into other costs) with its
// posting orders.
#pragma once

struct PostingRequest;

struct RateDifference {
  char currency[4];
  double amount;        // the document's amount in the currency
  double paidPart;      // the part of it paid already
  double toPay;         // the payment (entered; at most amount - paidPart)
  double documentRate;  // the book rate of the document
  double paymentRate;   // entered; looked up again when the date changes
  char documentDate[9]; // CCYYMMDD, shown
  char paymentDate[9];  // entered
  char description[61]; // OZA, entered
  double difference;    // the result in PLN
  // +1: a payment rate above the document's gains (a sale); -1: it loses
  // (a purchase).
  int gainSign;
};

// difference = ROUND(gainSign x (payment rate - document rate) x toPay, 2).
void RecomputeRateDifference(RateDifference* d);

// The window "RÓŻNICA KURSOWA" (row 9, 11 rows, 78 columns) over `d`: the
// booked amount with its date, rate and PLN value, the paid part, the
// payment at the book rate, then the payment's amount, date and rate and
// the description entered, the payment in PLN and the difference shown
// again after each field.  A payment above what is left is refused ("Za
// duża kwota !").  True when it was left with F2 "Zapisz".
bool RunRateDifferenceWindow(RateDifference* d);

// What every entry of a difference has: dated on the payment, paid, no
// annulment, no issue or payment date.
void PrepareRateDifferenceRequest(const RateDifference* d, PostingRequest* r);

// Posts the difference into the ledger: `r` comes with the party lines
// and the number of the document filled; the description "różnica
// kursowa" / "zapłata <amount> <currency>", the payment date, the note
// "1 <currency> = <rate> PLN" and the amount (other revenue for a gain,
// other costs for a loss) are added here.  After a written entry and the
// question "Czy drukować polecenie księgowania ?", the posting orders of
// its revenue and of its costs are printed.  1 when an entry was written,
// 0 when not, -1 when the posting failed.
int PostRateDifferenceToBook(const RateDifference* d, PostingRequest* r);
