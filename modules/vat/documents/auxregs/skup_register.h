// The register of purchases from individuals (" Skup "): goods bought from
// private persons under a sale contract, one record of the firm's Q5SKUP
// table each: the seller, the object, the price with the stamp duty held
// back from it, the amount paid out, later the resale.  The browse adds
// and modifies (the contract number unique in its prefix and suffix,
// checked in the form and again under the append lock), prints the
// contract "Umowa kupno-sprzedaż", a tabulogram of a period and a summary
// window.
#pragma once

// The register over the opened table: -1 when the definitions, the browse
// or the contractor clipboard cannot be made, else the browse's result.
int SkupBrowse();

// The stamp duty and the amount to pay of the current record from its
// price and duty rate (PWA = NET x PST x 0.01, BRU = NET - the stored PWA).
void SkupDutyFromPrice();

// " Dokument ": the contract of the pointed record in the page preview,
// printed on F2 (the first copy whole, further copies without the slips).
int PrintSkupContract(int ignored);
