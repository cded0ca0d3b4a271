// The records module's registers over large tables of 2026: the payment
// orders (" Suma " by the payer's account and " Wybrane ", every order
// marked and printed into the spool folder), the settlements (" Suma " over
// all rows and over a date filter), and the cars' trips and bills (the
// mileage log of one car from December with the kilometres before it,
// " Rozlicz " of one car and the bills' " Suma ").  Run by hand:
//   records_registers_bench [orders=10000] [settlements=100000] [trips=50000] [bills=20000]
// Prints the time of each step with the engine's reads per row of the table
// it goes over and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/filters.h"
#include "modules/records/settlements/settlements_register.h"
#include "modules/records/transfers/transfer_register.h"
#include "modules/records/vehicles/bills_register.h"
#include "modules/records/vehicles/mileage_log.h"
#include "modules/records/vehicles/trips_register.h"

using namespace benchsupport;

namespace {

// The year is also written out as text below: the documents' "/2026" and the company cars' log
// range "2026010120261231" must change together with this constant.
constexpr int kYear = 2026;
// Trips and bills are dealt out by i % kCars, and the timings of one car divide by it, so changing
// it also changes which rows each car gets.
constexpr long kCars = 20;


// Appends the orders in date order with no randomness, so the same count gives the same rows on
// every run.
void FillOrders(long count) {
  const TableBinding& b = TransferOrdersBinding;
  for (long i = 1; i <= count; ++i) {
    char date[9];
    // Integer division spreads the rows evenly as day numbers 0 to 364: with 10000 orders, i = 1
    // gives 0, i = 5001 gives 182 and i = 10000 gives 364. A count of 0 never enters the loop, so
    // it is never divided by. The other dated tables are filled the same way.
    DateOfDay(kYear, (i - 1) * 365 / count, date);
    d4append_start(b.table, 0);
    d4blank(b.table);
    // Ordinary and ZUS orders only: a VAT split order is never printed by
    // " Wybrane " and a tax order goes with the ordinary ones (option 51).
    f4assign_int(F(b, "TYP"), i % 5 == 0 ? 2 : 1);
    // Takes the values 1 to 6 in turn, as many as the accounts array in main has places.
    f4assign_int(F(b, "TYB"), static_cast<int>(1 + i % 6));
    // Amounts run from 100.37 to 1096.37 and start again after 997 orders.
    f4assign_double(F(b, "KWO"), 100 + static_cast<double>(i % 997) + 0.37);
    f4assign(F(b, "DAP"), date);
    f4assign(F(b, "DRU"), "T");
    f4assign(F(b, "ROW"), "P");
    f4assign(F(b, "NO1"), ("Odbiorca " + std::to_string(i)).c_str());
    d4append(b.table);
  }
  d4flush(b.table);
}

void FillSettlements(long count) {
  const TableBinding& b = SettlementsBinding;
  for (long i = 1; i <= count; ++i) {
    char date[9];
    DateOfDay(kYear, (i - 1) * 365 / count, date);
    d4append_start(b.table, 0);
    d4blank(b.table);
    f4assign(F(b, "TYP"), i % 3 == 0 ? "Z" : "N");
    f4assign(F(b, "ROL"), "R");
    f4assign_int(F(b, "TYZ"), static_cast<int>(1 + i % 5));
    f4assign(F(b, "DOK"), ("FV " + std::to_string(i) + "/2026").c_str());
    f4assign(F(b, "DAW"), date);
    // The amount minus ZAP is at least 200 on every row, so no settlement is paid in full or
    // overpaid: row 1399 has 599 against 199, which leaves 400.
    f4assign_double(F(b, "KWO"), 200 + static_cast<double>(i % 1000));
    f4assign_double(F(b, "ZAP"), static_cast<double>(i % 200));
    // The codes K0 to K499 repeat, so with 100000 rows each code has 200 settlements.
    f4assign(F(b, "KOD"), ("K" + std::to_string(i % 500)).c_str());
    d4append(b.table);
  }
  d4flush(b.table);
}

// The cars: private ones but every fifth, a company car with its log
// from 1 January at 45000 km.
void FillCars() {
  // No number is stored for a car here; trips and bills point to the cars by 1 to kCars, the order
  // in which they are appended.
  const TableBinding& b = VehiclesBinding;
  for (long i = 1; i <= kCars; ++i) {
    const bool company = i % 5 == 0;
    d4append_start(b.table, 0);
    d4blank(b.table);
    f4assign(F(b, "TYP"), company ? "S" : "P");
    f4assign(F(b, "STA"), "T");
    f4assign(F(b, "KIE"), ("Kierowca " + std::to_string(i)).c_str());
    f4assign(F(b, "NUM"), ("WX " + std::to_string(1000 + i)).c_str());
    f4assign(F(b, "MAR"), "Opel");
    f4assign(F(b, "ROP"), "4");
    if (company) {
      // Two dates run together without a separator, the first and the last day of the log.
      f4assign(F(b, "RE1"), "2026010120261231");
      f4assign(F(b, "RE2"), "45000");
    }
    d4append(b.table);
  }
  d4flush(b.table);
}

void FillTrips(long count) {
  const TableBinding& b = VehicleTripsBinding;
  for (long i = 1; i <= count; ++i) {
    char date[9];
    DateOfDay(kYear, (i - 1) * 365 / count, date);
    d4append_start(b.table, 0);
    d4blank(b.table);
    // Car 1 gets rows 20, 40 and so on, car 5 gets rows 4, 24, 44: with 50000 trips each car has
    // 2500, spread over the whole year.
    f4assign_long(F(b, "KOD"), 1 + i % kCars);
    f4assign(F(b, "DAT"), date);
    f4assign_double(F(b, "ILO"), static_cast<double>(10 + i % 190));
    // The same distance as in ILO times 1.15, so the two expressions must be changed together.
    f4assign_double(F(b, "WAR"), (10 + i % 190) * 1.15);
    f4assign(F(b, "POD"), "Warszawa - Łódź");
    d4append(b.table);
  }
  d4flush(b.table);
}

void FillBills(long count) {
  const TableBinding& b = VehicleBillsBinding;
  for (long i = 1; i <= count; ++i) {
    char date[9];
    DateOfDay(kYear, (i - 1) * 365 / count, date);
    // Because kCars is a multiple of 4, all bills of one car are of one kind: cars 1, 5, 9, 13 and
    // 17 get only the ROP "1" bills of 40.00, the other cars only fuel.
    const bool fuel = i % 4 != 0;
    d4append_start(b.table, 0);
    d4blank(b.table);
    f4assign_long(F(b, "KOD"), 1 + i % kCars);
    f4assign(F(b, "DAT"), date);
    f4assign(F(b, "ROP"), fuel ? "4" : "1");
    f4assign_double(F(b, "ILO"), fuel ? 40 : 1);
    f4assign_double(F(b, "CEB"), fuel ? 6.49 : 40);
    // Keeps quantity times price equal to the value: 40 * 6.49 = 259.60, and 1 * 40 = 40 for the
    // other bills.
    f4assign_double(F(b, "WAR"), fuel ? 259.60 : 40);
    f4assign_double(F(b, "WAB"), fuel ? 33.60 : 0);
    d4append(b.table);
  }
  d4flush(b.table);
}

}  // namespace

int main(int argc, char** argv) {
  // The counts are taken by position, so giving the number of trips means giving orders and
  // settlements before it.
  const long orders = argc > 1 ? std::atol(argv[1]) : 10000;
  const long settlements = argc > 2 ? std::atol(argv[2]) : 100000;
  const long trips = argc > 3 ? std::atol(argv[3]) : 50000;
  const long bills = argc > 4 ? std::atol(argv[4]) : 20000;
  BenchFirm firm = StartFirm(argv, "qrr", kYear);
  OpenHeadlessScreen(true);
  EnvCurrent()->workingYear = kYear;
  // Has to come before PrintMarkedTransfers, whose prints are counted in the firm's spool folder
  // below; EndSpooledPrints ends it.
  SpoolEveryPrint(firm);
  MainOptions.taxTransferAsOrdinary = 'T';
  MainOptions.transferPrePrintedForms = MainOptions.taxTransferPrePrintedForms = 'N';
  MainOptions.zusTransferPrePrintedForms = 'N';
  // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
  // open every table and name the one that failed.
  struct Opener {
    const char* name;
    int (*open)();
  };
  const Opener openers[] = {
      {"orders", [] { return OpenTransferOrdersTable(0); }},
      {"contractors", [] { return OpenContractorsTable(0); }}, {"employees", [] { return OpenEmployeesTable(0); }},
      {"partners", [] { return OpenPartnersTable(0); }},     {"offices", [] { return OpenTaxOfficesTable(0); }},
      {"settlements", [] { return OpenSettlementsTable(0); }}, {"cars", [] { return OpenVehiclesTable(0); }},
      {"trips", [] { return OpenVehicleTripsTable(0); }},    {"bills", [] { return OpenVehicleBillsTable(0); }}};
  // The firm's record (a new taxpayer table opens empty, with an error the
  // record appended clears).
  OpenTaxpayerTable();
  firm.s->errorCode = 0;
  // The result of opening is not looked at; the table pointer in the binding decides whether the
  // record can be appended.
  if (DbfTable* t = TaxpayerBinding.table) {
    d4append_start(t, 0);
    d4blank(t);
    f4assign(d4field(t, "NA1"), "Firma testowa");
    f4assign(d4field(t, "NIP"), "5260250274");
    f4assign(d4field(t, "NRR1"), "11 1111 1111");
    f4assign(d4field(t, "MIA"), "Warszawa");
    d4append(t);
  }
  for (const Opener& o : openers) {
    if (o.open() != 0) {
      std::fprintf(stderr, "the table of %s cannot be opened\n", o.name);
      return 1;
    }
  }
  Clock::time_point start = Clock::now();
  FillOrders(orders);
  FillSettlements(settlements);
  FillCars();
  FillTrips(trips);
  FillBills(bills);
  std::printf("tables filled (%ld orders, %ld settlements, %ld trips, %ld bills): %.0f ms\n", orders, settlements,
              trips, bills, Ms(start));

  // The clock and the read counter are started again right before each step, so filling, printing
  // and earlier steps stay out of its figures.
  start = Clock::now();
  ReadCount reads;
  double accounts[6];
  const int sumOrdersRc = SumTransfersByAccount(accounts);
  double ordersTotal = 0;
  for (double a : accounts) ordersTotal += a;
  std::printf("orders' Suma by account:      %14.2f  %8.2f ms %6.1f reads/order\n", ordersTotal, Ms(start),
              reads.PerRow(orders));
  start = Clock::now();
  reads.Restart();
  const int printRc = PrintMarkedTransfers();
  long spooled = 0;
  std::error_code none;
  // With the error code passed, a spool folder that cannot be opened gives an empty walk and a
  // count of 0 instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(firm.top / "spool", none)) {
    (void)entry;
    ++spooled;
  }
  std::printf("orders' Wybrane (all marked):                  %8.2f ms %6.1f reads/order %.3f syncs/order (result %d, "
              "%ld print files)\n",
              Ms(start), reads.PerRow(orders), reads.SyncsPerRow(orders), printRc, spooled);

  start = Clock::now();
  reads.Restart();
  SettlementSums all;
  // A null filter sums all rows; the filtered run below uses the same method.
  const int allRc = SumSettlements(nullptr, &all);
  std::printf("settlements' Suma:            %14.2f  %8.2f ms %6.1f reads/row (%ld rows)\n", all.receivable - all.payable,
              Ms(start), reads.PerRow(settlements), static_cast<long>(all.rows));
  FilterDefinition filters{};
  FilterItem items[2]{};
  // DefineFilter is not handed this definition, so the reset has to run first. The size is that of
  // the whole array in bytes, not the number of items.
  ResetFiltersDefinition(&filters, items, sizeof items);
  FilterItem* from = DefineFilter(BoundField(&SettlementsBinding, "DAW"), "od dnia........", " od:", kFilterDate, 0);
  // Stays -1 when the filter cannot be defined, which makes the program end with 1.
  int filteredRc = -1;
  if (from) {
    from->active = from->workingActive = 1;
    // October to December is 92 of 365 days, so about 25200 of 100000 rows are dated within the
    // filter; the reads are therefore divided by the rows summed, not by the whole table.
    std::snprintf(from->date, sizeof from->date, "%04d1001", kYear);
    filters.off = 0;
    start = Clock::now();
    reads.Restart();
    SettlementSums filtered;
    filteredRc = SumSettlements(&filters, &filtered);
    std::printf("settlements' Suma from 1.10:  %14.2f  %8.2f ms %6.1f reads/row summed (%ld rows)\n",
                filtered.receivable - filtered.payable, Ms(start), reads.PerRow(filtered.rows),
                static_cast<long>(filtered.rows));
  }
  FreeFilters(&filters);

  TripsFilter december;
  december.accepted = december.fromOn = december.carOn = true;
  std::snprintf(december.from, sizeof december.from, "%04d1201", kYear);
  // Needs the starting date, so it follows the line that sets it.
  SetFilterEndOfMonth(&december);
  // Depends on FillCars making every fifth car a company car with a log and opening kilometres.
  december.car = 5;  // the first company car
  // The car's trips of the year (the kilometres before December are
  // summed too) are the rows the log goes over.
  start = Clock::now();
  reads.Restart();
  const std::vector<MileageLogPage> log = BuildMileageLog(december, 40);
  std::printf("mileage log of one car in December:            %8.2f ms %6.1f reads/trip of the car (%zu pages)\n",
              Ms(start), reads.PerRow(trips / kCars), log.size());

  start = Clock::now();
  reads.Restart();
  BillSettlement settled;
  // Car 1 is a private car and holds the bills whose i divides by 20: 1000 of 20000, the divisor
  // used for its reads.
  const int settleRc = SettleCarBills(1, &settled);
  std::printf("Rozlicz of one car:           %14.2f  %8.2f ms %6.1f reads/bill of the car\n", settled.billsTotal,
              Ms(start), reads.PerRow(bills / kCars));
  start = Clock::now();
  reads.Restart();
  BillYearSums billSums;
  const int billsRc = SumBills(nullptr, &billSums);
  std::printf("bills' Suma:                  %14.2f  %8.2f ms %6.1f reads/bill\n", billSums.yearTotal, Ms(start),
              reads.PerRow(bills));

  PrintPeak("peak memory (max RSS):       ", 8);
  // Printing and the screen are closed before the firm they work in is stopped.
  EndSpooledPrints();
  CloseHeadlessScreen();
  StopFirm(firm);
  // The mileage log returns no result code, so an empty log shows only as 0 pages in the printout
  // and does not change the exit status.
  return sumOrdersRc == 0 && printRc == 0 && allRc == 0 && filteredRc == 0 && settleRc == 0 && billsRc == 0 ? 0
                                                                                                               : 1;
}
