// The running-cost bills of the cars in the working year (Q5RASA): fuel
// bills with their quantity and fuel weight and other expenses; the year
// summary by month and fuel, the settlement of a private car's bills
// against its trips, and the tabulogram.
#pragma once

struct FilterDefinition;
struct RecordsPage;

// The weight of a fuel bill: quantity x the density of the fuel, 0 for a
// bill of a quantity of 1 or less (not a fuel bill) and for an unknown fuel.
double BillFuelWeight(double quantity, char fuel);
// A bill made before the fuel fields (blank ROP) upgraded in the record
// buffer: the car's fuel, quantity 1, price and net value from the value at
// the basic VAT rate; a bill with a fuel code is left as it is.  True when
// it was upgraded.
bool UpgradeOldBill();

// The year summary: per month (1 to 12) and fuel (1 to 5, 6 other
// expenses) the quantities, weights and values, with their totals.
struct BillYearSums {
  double quantity[13][7] = {}, weight[13][7] = {}, value[13][7] = {};
  double quantityTotal[7] = {}, weightTotal[7] = {}, valueTotal[7] = {};
  double monthTotal[13] = {}, yearTotal = 0;
};
// Sums the bills the filters accept (null: every bill) under the table's
// lock.  0, or -1 when the lock was given up.
int SumBills(FilterDefinition* filters, BillYearSums* sums);
// The page of the summary (61 x 130).
void FillBillsSummary(const BillYearSums& sums, const char* description, RecordsPage* page);

// The settlement of a car's bills against its trips, per month.
struct BillSettlement {
  double bills[13] = {}, trips[13] = {}, toBook[13] = {};
  double billsTotal = 0, tripsTotal = 0;
};
// Sums the car's bills and trips of the working year under both tables'
// locks and settles them.  0, or -1 when a lock was given up.
int SettleCarBills(long car, BillSettlement* settlement);
// The page of the settlement (21 x 66) of the current car.
void FillBillSettlement(const BillSettlement& settlement, RecordsPage* page);

// " Rachunki ": the register over the open cars, trips and bills tables.  0.
int VehicleBillsRegister();
