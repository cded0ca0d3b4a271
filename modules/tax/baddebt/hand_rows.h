// The dialog of a bad-debt relief row entered by hand (KZP 1): every amount,
// date and period of the row, the dependent amounts recomputed as they are
// typed.  " Modyfikuj " of the corrections list opens it for such rows.
#pragma once

#include <cstdint>

struct WigetDefinition;
struct WigetEvent;

// Runs the dialog on the current row of the open bad-debt table (side: ETY
// of the row, 1 sales, 2 purchases); 15360 when F2 wrote the row, -1
// otherwise.
int HandEntryRowDialog(int side);

// The working values of the dialog, loaded from the row.
struct HandRowValues {
  int side = 0;
  double paid = 0;                  // WPO for a payment row (DZA after DZD), else WTE
  double share = 100;               // USO, 100 when 0
  double mixedAssetsNet = 0, mixedAssetsVat = 0;   // NES, VAS before the share
  double mixedOtherNet = 0, mixedOtherVat = 0;     // NEX, VAX before the share
  double mixedNet = 0, mixedVat = 0;               // NES + NEX, VAS + VAX
  int year = 0, period = 0;         // the settlement of the bad-debt date
  char badDebtDate[9] = "        ", checkDate[9] = "        ";
};
// Loads them from the current row (also for the tests).
void LoadHandRowValues(HandRowValues* values, int side);
// The values of the dialog that runs (null when none).
HandRowValues* CurrentHandRowValues();

// ---- the handlers of the dialog's controls ------------------------------------------
int HandRowNipValid(WigetEvent* event, WigetDefinition* control, int32_t value);
int HandIssueDateChanged(WigetEvent* event, WigetDefinition* control, int32_t value);
int HandSalesNetChanged(WigetEvent* event, WigetDefinition* control, int32_t value);
int HandPurchaseAmountsChanged(WigetEvent* event, WigetDefinition* control, int32_t value);
int HandDueDateChanged(WigetEvent* event, WigetDefinition* control, int32_t value);
int HandPaymentDateChanged(WigetEvent* event, WigetDefinition* control, int32_t value);
int HandPaidAmountChanged(WigetEvent* event, WigetDefinition* control, int32_t value);
// The amounts of the row from the paid amount: a payment row when DZA is
// after DZD, else a correction row.
void RecomputeHandRow(const HandRowValues& values);
