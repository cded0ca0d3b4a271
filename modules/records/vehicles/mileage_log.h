// The mileage log "Ewidencja przebiegu" of one car over the trips the
// trips filter keeps: the private layout (with rates and values) and the
// company layout (with the driver and the odometer).
#pragma once
#include <string>
#include <vector>

struct TripsFilter;

// One printed page of the log: its lines of 130 characters, the labels of
// the page template with the values over them, and the values alone.
struct MileageLogPage {
  std::vector<std::string> lines, values;
};
// The pages of the log over the open trips, cars and taxpayer tables; the
// car is the filter's.  `entriesPerPage` 0 puts every trip on one page.
std::vector<MileageLogPage> BuildMileageLog(const TripsFilter& filter, int entriesPerPage);
// " Ewidencja ": the filter must name a car ("Ustaw filtr na samochód."),
// a filter without trips gives " Brak pozycji !"; the log is shown in the
// page preview of the print job "EWP" and printed on F2.  0.
int PrintMileageLog(const TripsFilter& filter);
