// The trips of the cars in the working year (Q5PRZE): date, purpose,
// route, kilometres and, for private cars, the rate and the value; the
// trips filter, the sum, the tabulogram and the mileage log of one car;
// the dictionary of purposes and routes (Q5PRCE).
#pragma once
#include <string>

// The trips filter: dates from and to (CCYYMMDD) and one car, each on or
// off.
struct TripsFilter {
  bool fromOn = false, toOn = false, carOn = false;
  char from[9] = "", to[9] = "";
  long car = 0;          // record number of the car
  std::string carText;   // its registration number and owner
  bool accepted = false;
};
// The register's filter while it runs (null otherwise).
TripsFilter* CurrentTripsFilter();
// The filter's test of the current trip: 45 kept, 40 skipped.
int TripPasses(const TripsFilter& filter);
// "do dnia" filled from a date-from without one: the last day of its
// month (29 February in a leap year).
void SetFilterEndOfMonth(TripsFilter* filter);

// The two remembered rates per kilometre: engine classes up to and over
// 900 cm.
struct TripRates {
  double upTo900 = 0, over900 = 0;
};
// The rates of the newest private trips of each class, from the last trip
// by date backwards.  0, or -1 on an engine error.
int RememberTripRates(TripRates* rates);

// The sum of the value and the kilometres of the trips the filter keeps.
void SumTrips(const TripsFilter& filter, double* value, double* kilometres);

// " Przejazdy ": the register over the open cars and trips tables.  0, or
// -1 when the rates could not be read.
int TripsRegister();
// The dictionary of trip purposes and routes over the open table.  0.
int TripRoutesRegister();
