// The run shared by the sales register printouts that fill one document
// accumulator (the sales VAT register " Rejestr " and the register sheet
// " Zestawienie rej. "): lock the register's positions, make the work table, walk the
// list's positions, in register 1 the auxiliary register's and then the
// purchases with output VAT, number the rows and close them by the totals
// row, print, close the work table.  When the auxiliary positions or the
// purchase tables are held by another station the user is told so and
// nothing is printed: a printout without their rows would look complete.
#pragma once
#include <vector>

#include "modules/vat/totals/sales/purchase_output_vat.h"
#include "modules/vat/totals/sales/register_rows.h"

struct TableBinding;

struct RegisterRun {
  TableBinding* binding;          // the work table (opened by `create`)
  int (*create)();                // makes and opens the work table: 0 or not
  SalesRowRules list, aux;        // the rules for the list's and the auxiliary positions
  PurchaseRowRules purchases;     // the rules for the purchases with output VAT
  bool (*purchasesWanted)();      // whether register 1 walks the purchases
  std::vector<const char*> starred;  // the text fields of the totals row
  int (*print)(bool basic);       // prints the filled work table
};

// 0, or -1 on a table error or when a table was held (nothing printed).
int RunRegisterPrintout(const RegisterRun& run);
