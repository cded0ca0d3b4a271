// The register of the monthly ZUS settlements of the payroll (" Płace " →
// " ZUS "): one row of Q5ZUSR per generated report of a month; generation,
// correction of its dates and surcharges, export for the ZUS payer program,
// deletion with the report's person rows, and the payment orders of the
// contributions.  The tables are opened by the menu before the call.
#pragma once

// The register; the whole Q5ZUSR table locked while it runs (a station
// that gives up waiting does not open it).  0.
int ZusSettlementsBrowse();

// " Generuj " for a month: the report row (number = the month's last + 1,
// REC = the table's highest + 1), the settlement, the flags and counts of
// the row.  The new row's record number, 0 when not asked through or the
// generation failed (its row deleted).
int GenerateZusReport(int month);

// The transfer sums of the current report row.
struct ZusTransferSums {
  double social, health, funds, fep;
  double benefitsPaid, benefitsForFee, healthForFee;
};
// 0, or a negative engine status.
int ComputeZusTransferSums(ZusTransferSums* sums);
// " Przelew " for the current report row.
int ZusReportPaymentOrders();
