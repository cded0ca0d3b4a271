// The prints of the revenue register: the register of a month or a quarter
// and the yearly summary by month, each in the rate layout of its working
// year (a 179-column text page for wide printers, copied into the work file
// "Ryczgr.$MC", "Ryczgr.$KW" or "Ryczgr.$RO" of the current folder, or a
// 209-column graphic page through the column-report engine on a 10-inch
// printer in graphic mode), the column report of the filtered register, the
// posting order " PK " of an entry and the statistics "Statystyka
// ryczałtu".  The register and its totals must be open.
#pragma once

// The " Drukuj " items: 1 month, 2 year, 3 quarter, 4 the cash-method list.
int RevenuePrintItem(int kind);
// Month 1..12, or quarter 1..4 with `quarterly`: the print job (key "ERK"
// or "ERM"), the print by the printer, the job ended.  0, or -1.
int PrintRevenueRegisterPeriod(int number, int quarterly);
// The yearly summary (key "ERR").
int PrintRevenueRegisterYear();
// " Ewid. kasa ": the cash-method list with its own filters.
int PrintCashMethodList();
// " Tabulogram ".
int PrintRevenueTabulogram(int parameter = 0);
// " PK ": nothing for RAZ 0.
int RevenuePostingOrderItem(int parameter = 0);
int PrintRevenuePostingOrder(double amount);
// " Przychody " of " Statystyka ".
int RevenueStatisticsItem(int parameter = 0);
// The statistics page (`rows` x `width`, filled from the totals, which the
// caller brought up to date); the page's text.
void FillRevenueStatistics(char* page, int width, int rows);
int RevenueStatisticsWidth(int year);
int RevenueStatisticsRows(int year);
