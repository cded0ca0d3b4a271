// The sale without invoice (see noninvoice_printout.h).
#include "modules/vat/documents/noninvoice_printout.h"

#include "common/docprint/print_page.h"
#include "common/docprint/rate_rows.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/print/printer.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/invoice_frame.h"
#include "modules/vat/documents/sales_print_state.h"
#include "modules/vat/sales/sales_fields.h"

using namespace docprint;

namespace {

enum : unsigned { kMsgInternalDocument = 230 };
enum : int { kWidth = 109, kRows = 33 };

// Slots 0 to 3 hold the four rates of the options, 11 to 14 positions of the same VAT kinds stored
// with another rate, 8 the fifth rate, and 4 to 6 the groups printed without rate and VAT.
VatRateSums g_sums{};
double g_noRateGross = 0;  // positions of no rate group: their gross only

bool Same(double a, double b) { return ROUND(a, 2) == ROUND(b, 2); }

// Amounts accumulate, while the rate is simply overwritten by the latest position.
void Add(int slot, double net, double vat, double gross, double rate) {
  g_sums.net[slot] += net;
  g_sums.vat[slot] += vat;
  g_sums.gross[slot] += gross;
  g_sums.rate[slot] = rate;
}

// The positions' amounts as stored, by the rate group of their VAT kind.
void SumNonInvoiceSaleByRate() {
  // PrintPass calls this again on a further pass, so the sums must start from zero.
  ClearRateSums(&g_sums);
  g_noRateGross = 0;
  const double* rates = MainOptions.vatRates;
  for (bool more = FirstDocumentPosition(); more; more = NextDocumentPosition()) {
    double net = PosNumber("WNE"), vat = PosNumber("WAV"), gross = PosNumber("WAB"), vas = PosNumber("VAS");
    switch (PosLong("VAT")) {
      // The stored rate decides between the two slots. If rates[0] is 23, a position of kind 1
      // with VAS 23 goes to slot 0, and one with VAS 22 to slot 11, which is printed on the next
      // row with its own rate.
      case 1: Same(vas, rates[0]) ? Add(0, net, vat, gross, vas) : Add(11, net, vat, gross, vas); break;
      case 2: Same(vas, rates[1]) ? Add(1, net, vat, gross, vas) : Add(12, net, vat, gross, vas); break;
      case 8: Same(vas, rates[2]) ? Add(2, net, vat, gross, vas) : Add(13, net, vat, gross, vas); break;
      case 9: Same(vas, rates[3]) ? Add(3, net, vat, gross, vas) : Add(14, net, vat, gross, vas); break;
      case 12: Add(8, net, vat, gross, MainOptions.vatRate5); break;
      case 3: case 5: case 13: Add(4, net, vat, gross, 0); break;
      case 4: Add(5, net, vat, gross, 0); break;
      case 7: case 10: case 11: Add(6, net, vat, gross, 0); break;
      default: g_noRateGross += gross; break;
    }
  }
}

// Tests net and VAT after rounding, so remainders of adding doubles do not bring up a row of
// zeros.
bool Used(int slot) { return ROUND(g_sums.net[slot], 2) != 0 || ROUND(g_sums.vat[slot], 2) != 0; }

void AmountsRow(PrintPage* page, int row, int slot, bool withRate, bool withVat) {
  if (withRate) PutRate(page, row, 23, g_sums.rate[slot]);
  PutAmount(page, row, 41, g_sums.net[slot]);
  if (withVat) PutAmount(page, row, 66, g_sums.vat[slot]);
  PutAmount(page, row, 89, g_sums.gross[slot]);
}

int PrintNonInvoiceSaleHeader(PrintPage* page) {
  if (PrintTopMargin(page) != 0) return -1;
  PutText(page, kData, 0, 34, PlaceAndIssueDate());
  PutDuplicateMark(RowOf(page, kData, 2), kWidth, PrintedKindName(kSaleBR, 0, SalesPrint().registerKind).c_str(),
                   DocumentNumber().c_str());
  if (DocChar("SDR") == '2') PutText(page, kData, 3, 44, Message(kMsgInternalDocument));
  PutField(page, 5, 17, FirmField("NA1"));
  PutField(page, 6, 17, FirmField("NA2"));
  return PrintRows(page, 0, 11);
}

int PrintNonInvoiceSaleTable(PrintPage* page) {
  // Rows 11 to 19: the rates with VAT, each group and its other rate.
  const int slots[9] = {0, 11, 1, 12, 2, 13, 3, 14, 8};
  const double* rates = MainOptions.vatRates;
  // Parallel to `slots`. A value of -1 means that the slot keeps the rate taken from its
  // positions; otherwise the rate of the options is printed.
  const double standard[9] = {rates[0], -1, rates[1], -1, rates[2], -1, rates[3], -1, MainOptions.vatRate5};
  for (int i = 0; i < 9; ++i) {
    int slot = slots[i];
    if (!Used(slot)) continue;
    if (standard[i] >= 0) g_sums.rate[slot] = standard[i];
    AmountsRow(page, 11 + i, slot, true, true);
  }
  if (Used(4)) AmountsRow(page, 21, 4, false, false);
  if (Used(5)) AmountsRow(page, 23, 5, false, false);
  if (g_noRateGross > 0) PutAmount(page, 25, 89, g_noRateGross);
  if (Used(6)) AmountsRow(page, 27, 6, false, false);
  // TotalsOf sees only g_sums, so the gross without a rate group is added by hand, and to the
  // gross column alone. With net 100, VAT 23 and 50 without a group the row reads 100, 23 and 173.
  RateTotals t = TotalsOf(g_sums);
  PutAmount(page, 29, 41, t.net);
  PutAmount(page, 29, 66, t.vat);
  PutAmount(page, 29, 89, t.gross + g_noRateGross);
  if (ProcedureLineDue()) PutText(page, kData, 31, 4, ProcedureMarksLine(0, 0));
  return PrintRows(page, 11, kRows);
}

// The sums must be complete before the table is printed; the header does not use them.
int PrintPass(PrintPage* page, int, void*) {
  if (PrintNonInvoiceSaleHeader(page) != 0) return -1;
  SumNonInvoiceSaleByRate();
  return PrintNonInvoiceSaleTable(page);
}

}  // namespace

int PrintNonInvoiceSale() {
  // The register kind is read from the print state before the reset and handed back to it, as this
  // function has no parameter for it.
  ResetSalesPrint(kSaleBR, SalesPrint().registerKind);
  if (!CheckDocumentHasPositions()) return -1;
  if (!StartSalesPrintJob("BRA", "Sprzed. bezrach.", kWidth, 0, false)) return 0;
  PrintCopies(NonInvoiceSaleTemplate, kWidth, kRows, false, PrintPass, nullptr);
  deinit_prn();
  return 0;
}
