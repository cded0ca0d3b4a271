// The period of a JPK file of the VAT registers or the receipt invoices:
// the work record an export keeps (JpkExportContext), the two period
// dialogs that edit it, the month-end rule, and the proposed file names.
//
// The caller fills the defaults (JpkDefaultPeriod), runs its dialog and
// then fixes the month (JpkSettleMonth): 0 for a period of several months.
// A file of a period that is not one whole month is named by its days, so
// that the files of two ranges never share a name (the export register
// keys them by the range as well).
#pragma once
#include <cstdint>

#include "common/vat/vat_decl_sums.h"
#include "env/screen/dialog/dialog_controls.h"

struct WigetEvent;

// The work record of one JPK export, allocated zero-filled at its start.
struct JpkExportContext {
  VatDeclSums sums;              // one document's amounts, filled by the VAT aggregation
  char dateFrom[9];              // CCYYMMDD and a NUL
  char dateTo[9];
  int32_t month;                 // 1-12 for a period within one month, 0 for several months
  WigetDefinition controls[8];   // the period dialog's control table
};

// The month-end rule of the dialogs is DaysOfMonth (common/tables/options.h).
// Month 1, 1 January to 31 January of the working year.
void JpkDefaultPeriod(JpkExportContext* context);
// Month 0 when the months of dateFrom and dateTo differ, else their month.
void JpkSettleMonth(JpkExportContext* context);
// 1 when the period is one whole month (its first to its last day).
int JpkWholeMonth(const char* dateFrom, const char* dateTo);

// "DANE DO EKSPORTU EWIDENCJI VAT": refuses the months from October 2020
// on (the JPK_V7 structures replace it).  0 when accepted with Enter or F2,
// -1 after Esc.
int JpkVatExportDialog(JpkExportContext* context);
// "DANE DO EKSPORTU FAKTUR": every month.  Results as above.
int JpkFaExportDialog(JpkExportContext* context);
// The check of a "Data do" control: on the validate event a date before
// `dateFrom` is refused with "Błąd daty 'DO'." (1); otherwise 0.
int JpkDateToRefused(WigetEvent* event, const char* dateFrom);

// The taxpayer's name for a file name (open taxpayer data): the short name,
// else for a natural person the surname and first name, else the full name
// (result ring).  Never holds a path separator or "..".
const char* JpkTaxpayerNamePart();
// The proposed names (result ring) of a JPK_VAT and a JPK_FA file of the
// working year, month (0: several months) and version number.  With main
// option 74 'T' "JPK_VAT_2019-05_00_<name>.XML", else
// "JPK_VAT 2019-05(00) <name>.XML".  A period given by dateFrom and dateTo
// that is not one whole month is named by its days instead of the month:
// "JPK_VAT_2019_0201-0331_00_<name>.XML".
const char* JpkVatFileName(int year, int month, int number, const char* dateFrom = nullptr,
                           const char* dateTo = nullptr);
const char* JpkFaFileName(int year, int month, int number, const char* dateFrom = nullptr,
                          const char* dateTo = nullptr);
// The proposed name of the file of `form` ("JPK_FAKT") by the same rules for
// a month or several months (no day range): the name text cut to
// `cutFormatted` characters (main option 74 'T') or `cutOther`, 3 more
// without a month.
const char* JpkFormFileName(const char* form, int year, int month, int number, int cutFormatted, int cutOther);
