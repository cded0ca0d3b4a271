// Lines of the payroll's printed documents: the two address lines of a
// firm or person record (the fields KOD, POC, MIA, ULI, NRD, NRM of the
// taxpayer or the employees table) and an amount in words.
#pragma once
#include <string>
#include <vector>

struct TableBinding;

// The postal code and post office (the town when there is no post office).
std::string PostalLineOf(TableBinding* binding);
// The street, house and flat number ("ULI NRD/NRM"), after the town when
// the post office is another place.
std::string StreetLineOf(TableBinding* binding);

// The amount in words with its currency (PLN): one line up to 80
// characters, else the first `split` characters and the rest.
std::vector<std::string> AmountInWordsLines(double amount, int split = 70);
