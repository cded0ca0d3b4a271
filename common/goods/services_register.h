// The services register: the card file of the firm's services (Q5USLU.DBF)
// shown as "Spis usług", the goods register's sibling without quantities,
// cash-register, collector, inventory or clipboard; its prices are
// multiplied and divided without rounding.  The code lists and the goods
// markings switch are the goods register's setup (GoodsRegisterSetup).
#pragma once
#include <cstdint>

#include "env/dbf/dbf_scan.h"

struct EntryField;

namespace goods {

// The browse over the open services table: its result, -1 when it could
// not be set up.
int ServicesRegister();
// The same behind the rights 7000 and 7700; 0 when a right is missing.
int ServicesRegisterHotKey();
// The list keys and the hot keys of the browse.
int ServiceBrowseKeys(int key);

// x raised by the rate in per cent, never below 0.
double RaiseByPercent(double value, double rate);
// The markdown of every listed service: each of the prices A, B and C, net
// and gross, raised by its rate on its own; 0 or -1 after a failed write.
int MarkDownServices(ScanFilterRoutine filter, intptr_t value, double rateA, double rateB, double rateC);
// The rates from the kinds and the other side of each price pair from the
// base one; 0 or -1.
int RecalcServices(ScanFilterRoutine filter, intptr_t value);

// Field routines of the entry (no rounding).
int ServicePurchaseKindChanged(EntryField* field);
int ServiceSaleKindChanged(EntryField* field);
int ServicePurchaseNetChanged(EntryField* field);
int ServicePurchaseGrossChanged(EntryField* field);
int ServiceSaleNetAChanged(EntryField* field);
int ServiceSaleGrossAChanged(EntryField* field);
int ServiceSaleNetBChanged(EntryField* field);
int ServiceSaleGrossBChanged(EntryField* field);
int ServiceSaleNetCChanged(EntryField* field);
int ServiceSaleGrossCChanged(EntryField* field);

}  // namespace goods
