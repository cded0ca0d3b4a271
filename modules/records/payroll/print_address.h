// The two address lines of a firm or person record as the payroll's
// printed documents show them (the fields KOD, POC, MIA, ULI, NRD, NRM of
// the taxpayer or the employees table).
#pragma once
#include <string>

struct TableBinding;

// The postal code and post office (the town when there is no post office).
std::string PostalLineOf(TableBinding* binding);
// The street, house and flat number ("ULI NRD/NRM"), after the town when
// the post office is another place.
std::string StreetLineOf(TableBinding* binding);
