// The " Kasa " and " Kolektor " actions of the warehouse's goods register:
// the price list sent to the shop cash register, one PLU deleted, the
// register's price list read into an empty goods register, the sales report
// read and subtracted from the stock, the goods checked against the
// register's limits, the register's sales zeroed; and the data collector's
// zeroing and inventory update through files.  Each works on the goods the
// register shows (its filter and order) and returns 0 to stay in it.
#pragma once
#include <cstdio>

int CashPriceListAction(int);
int CashReportAction(int);
int CashZeroingAction(int);
int CashVerifyAction(int);
int CashDeleteAction(int);
int CashOptionsAction(int);
int CollectorZeroingAction(int);
int CollectorUpdateAction(int);

// The price-list file of the register read back into new goods: 0, or -1
// (a line of fewer than five fields ends the import, the goods before it
// stay).
int ImportPriceListFile(std::FILE* file);
// The stock lowered by the sales report in the work table: every code
// checked first (one missing changes nothing), then the question; 0, -1.
int UpdateStockFromReport();
