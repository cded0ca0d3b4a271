// The dispatch of a stored receipt's printouts, the settlement window, the
// fiscal receipt and the receipt on paper (see receipt_print.h).
#include "modules/retail/print/receipt_print.h"

#include <cstdio>
#include <string>

#include "common/docprint/print_page.h"
#include "common/docprint/print_parts.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/shell/retail_resources.h"

using namespace docprint;

namespace {

// Routes a stored receipt to the fiscal printer, to paper or to the invoice printout.
// PrintReceiptDocument decides, and sets the printed mark only after PrintFiscalReceipt succeeds.
// The fiscal path walks the items twice, first to count and sum them and then to send them, while
// the paper path composes each item in the same page rows and sums as it prints. All of them read
// the current receipt row, and every walk moves the items table, so each one begins with its own
// seek.
enum : unsigned { kMsgEmptyReceipt = 13 };  // "Pusty paragon!"
// kLastItemRow is an exclusive bound: items are composed in rows 14 to 20, and row 21 separates
// them from the sum.
enum : int { kPaperWidth = 107, kPaperRows = 32, kFirstItemRow = 14, kLastItemRow = 21, kSumRow = 22 };

DbfField* R(const char* name) { return ReceiptField(name); }
DbfField* I(const char* name) { return ItemField(name); }
double N(const char* name) { return f4double(I(name)); }
bool CorrectionItem() { return f4ptr(I("ODC"))[0] == 'T'; }

// The current receipt's first item: 0 there, 1 none (after "Pusty
// paragon!"), -1 an engine error.
int FirstItem() {
  const int rc = SeekFirstReceiptItem(f4long(R("REC")));
  if (rc == 0) return 0;
  if (rc != 3) return -1;
  Uwaga(MSGID(kMsgEmptyReceipt));
  return 1;
}

// The next item of the receipt: 0 there, 1 the receipt's items ended, -1 an
// engine error.
int NextItem() {
  const int rc = d4skip(ItemsTable(), 1);
  if (rc != 0 && rc != 3) return -1;
  return rc == 0 && ItemOfReceipt(f4long(R("REC"))) ? 0 : 1;
}

// The blank entry takes index 0, so that choices 1 and 2 equal the variants PrintReceiptInvoice
// expects.
const char* const kInvoiceVariants[] = {"                  ", "1. OD CEN NETTO", "2. OD CEN BRUTTO", nullptr};

// ---- the receipt on paper ----------------------------------------------------------------

struct PaperPass {
  double total = 0;
};

std::string ReceiptTitle() {
  const std::string name = Trim(RetailOptions.receiptName);
  return name.empty() ? "PARAGON nr" : name;
}
std::string ReceiptNumber() { return Trim(DocumentNumberText(R("PRE"), R("NRV"), R("POS"))); }

int PaperHeader(PrintPage* page) {
  if (PrintTopMargin(page) != 0) return -1;
  const std::string place = Trim(RegisterOptions.issuePlace);
  const std::string date = FldFullDateQStr(R("DSP"));
  PutTextRight(page, kData, 0, 105, place.empty() ? date : place + " " + date);
  PutDuplicateMark(RowOf(page, kData, 2), kPaperWidth, ReceiptTitle().c_str(), ReceiptNumber().c_str());
  PutReceiptPageSeller(page);
  // In the receipt row RE1 holds the buyer's NIP; the invoice row's field of the same name holds
  // the marks that ProcGtuText splits.
  if (!FieldText(R("RE1")).empty()) {
    PutText(page, kForm, 10, 4, "NIP nabywcy:");
    PutField(page, 10, 17, R("RE1"));
  }
  PutPageNumber(page, 10, 96);
  return PrintRows(page, 0, 14);
}

int PaperContinuationHeader(PrintPage* page, void*) {
  // On the first page row 10 carries the buyer's NIP, so it is cleared before the title goes
  // there. Only rows 10 to 13 are printed, without the seller.
  ClearRows(page, 10, 11);
  PutText(page, kData, 10, 4, ReceiptTitle() + " " + ReceiptNumber());
  PutPageNumber(page, 10, 88);
  return PrintRows(page, 10, 14);
}

void PaperCarrySums(PrintPage* page, int row, void* context) {
  PutAmount(page, row, 85, static_cast<PaperPass*>(context)->total);
}

int PrintPaperItem(PrintPage* page, PaperPass* pass, int number) {
  RestoreRows(page, kFirstItemRow, kLastItemRow);
  PutText(page, kData, kFirstItemRow, 6, PrintfQStr("%3d", number));
  const int rows = PutNameLines(page, kFirstItemRow, 10, &ReceiptItemsBinding);
  PutField(page, kFirstItemRow, 51, I("JED"));
  PutQuantity(page, kFirstItemRow, 58, N("ILO"));
  PutNumber(page, kFirstItemRow, 72, N("CBR"), 12, 0x84);
  PutAmount(page, kFirstItemRow, 85, N("WAB"));
  // Added as the item is printed, so a carry-over shows just the items already on paper: after
  // 10.00 and 5.00 it reads 15.00. Correction lines are not filtered here; they are printed and
  // summed like the others.
  pass->total += N("WAB");
  return PrintRows(page, kFirstItemRow, kFirstItemRow + rows);
}

int PaperPassBody(PrintPage* page, int, void* context) {
  auto* pass = static_cast<PaperPass*>(context);
  // Each copy sums from zero; otherwise the second would start from the first one's total.
  pass->total = 0;
  if (PaperHeader(page) != 0) return -1;
  int rc = SeekFirstReceiptItem(f4long(R("REC")));
  if (rc != 0) return -1;
  for (int number = 1;; ++number) {
    if (PrintPaperItem(page, pass, number) != 0) return -1;
    rc = NextItem();
    if (rc < 0) return -1;
    if (rc == 1) break;
    // Tested after moving on, so NameLines measures the item about to be printed, and the last
    // item is followed by no page change of its own.
    if (NeedsCarryOver(page, NameLines(&ReceiptItemsBinding))) {
      CarryOver carry{kSumRow, 80, "Do przeniesienia", "Z przeniesienia", {21, kSumRow}, {kSumRow},
                      PaperCarrySums, PaperContinuationHeader, pass};
      if (CarryOverPage(page, carry) != 0) return -1;
    }
  }
  ClearRows(page, kSumRow, kSumRow + 1);
  PutTextRight(page, kForm, kSumRow, 82, "RAZEM");
  PutAmount(page, kSumRow, 85, pass->total);
  RestoreRows(page, kLastItemRow, kLastItemRow + 1);
  return PrintRows(page, kLastItemRow, 31);
}

// The receipt marked printed: the receipts table locked whole meanwhile.
void MarkPrinted() {
  // The record number is taken before locking and the row is gone to again under the lock, before
  // the change. If the lock fails, the receipt simply stays unmarked. The flush comes before the
  // unlock, so the mark is written out before other stations can lock the table.
  DbfTable* t = ReceiptsTable();
  const int32_t rec = d4recno(t);
  if (set_lock(t, -1) != 0) return;
  if (d4go(t, rec) == 0) {
    f4assign_char(R("WYD"), 'T');
    d4write(t, rec);
    d4flush(t);
  }
  d4unlock(t);
}

}  // namespace

// Both results stay 0 unless the operator confirms with Enter, also when the window cannot be
// opened.
void PaymentSettlementWindow(double* paid, double* change) {
  *paid = 0;
  *change = 0;
  const double due = ROUND(f4double(R("BRU")), 2);
  // Preset with the amount due, so a plain Enter means exact payment. For 37.50 due, typing 50.00
  // gives 12.50 change; typing 30.00 gives paid 30.00 and change 0.
  double typed = due;
  const int window = DefineWprowadzWindow(8, 24, 7, 31, "Rozliczenie", nullptr, 0);
  if (window < 0) return;
  w4activate(window);
  char text[32];
  std::snprintf(text, sizeof text, "%11.2f", due);
  w4(1, 2, "Do zapłaty -"_cp);
  w4(1, 15, text);
  w4(2, 2, "Wpłacono   -"_cp);
  g4double(2, 15, &typed);
  g4picture("99999999.99");
  const int key = g4read();
  if (key == kKeyEnter) {
    *paid = ROUND(typed, 2);
    *change = *paid - due > 0 ? ROUND(*paid - due, 2) : 0;
    w4(3, 0, std::string(29, '-').c_str());
    std::snprintf(text, sizeof text, "%11.2f", *change);
    w4(4, 2, "Reszta     -");
    w4(4, 15, text);
    // Waits for a key so that the change can be read before the window closes.
    g4char();
  }
  w4deactivate(window);
  w4close(window);
}

// Returns 0 only when the printer accepted the whole receipt. Once FiscalReceiptBegin has been
// called, every failure goes through FiscalReceiptCancel.
int PrintFiscalReceipt() {
  const int first = FirstItem();
  if (first != 0) return -1;
  // The lines the printer receives: counted and summed, the correction
  // lines left out (the printer adds up only what it was sent).
  int count = 0;
  double total = 0;
  int rc = 0;
  for (; rc == 0; rc = NextItem()) {
    if (CorrectionItem()) continue;
    ++count;
    total += N("WAB");
  }
  // Stops on an engine error, and also when the receipt holds nothing but correction lines.
  if (rc < 0 || count == 0) return -1;
  total = ROUND(total, 2);
  // The counting walk ended past the last item, so the table has to return to the first one before
  // sending.
  if (SeekFirstReceiptItem(f4long(R("REC"))) != 0) return -1;
  double paid = 0, change = 0;
  // Asked before the receipt is begun on the printer. With the option off, paid and change are
  // passed on as 0.
  if (RetailOptions.showPaymentWindow == 'T') PaymentSettlementWindow(&paid, &change);
  const std::string nip(f4ptr(R("RE1")), f4len(R("RE1")));
  if (FiscalReceiptBegin(count, total, nip.c_str()) != 0) {
    FiscalReceiptCancel();
    return -1;
  }
  for (int rc = 0; rc != 1; rc = NextItem()) {
    if (rc < 0) {
      FiscalReceiptCancel();
      return -1;
    }
    // Must be the same filter as in the counting loop, or the lines sent would not match the count
    // and total already announced: 10.00, 4.00 and a correction line are announced as 2 lines and
    // 14.00.
    if (CorrectionItem()) continue;
    const std::string name = FieldText(I("NA1"));
    if (FiscalReceiptLine(name.c_str(), static_cast<int>(f4long(I("VAT"))), N("ILO"), N("CBR"), N("WAB")) != 0) {
      FiscalReceiptCancel();
      return -1;
    }
  }
  if (FiscalReceiptFinish(total, paid, change, nullptr) != 0) {
    FiscalReceiptCancel();
    return -1;
  }
  return 0;
}

int PrintReceiptOnPaper() {
  if (FirstItem() != 0) return -1;
  if (init_prn(ReceiptsTable(), "PPR", "Paragon", kPaperWidth, 0) != 0) {
    deinit_prn();
    return 0;
  }
  PaperPass pass;
  PrintCopies(PaperReceiptTemplate, kPaperWidth, kPaperRows, false, PaperPassBody, &pass);
  deinit_prn();
  return 0;
}

int PrintReceiptDocument(int kind) {
  TaxpayerData firm;
  if (!firm.ok()) return 0;
  DbfTable* payer = TaxpayerBinding.table;
  // When the taxpayer table stands on no record, its first one is taken, so that its fields have a
  // row to be read from.
  if (d4recno(payer) < 1 && d4reccount(payer) > 0) d4go(payer, 1);
  if (kind == 0) {
    const PrinterContext* p = CurrentPrinter();
    // Without a current printer, or with openDriver at -1, the receipt goes to paper, and that
    // path leaves WYD as it was.
    if (p && p->openDriver != -1) {
      if (PrintFiscalReceipt() == 0) MarkPrinted();
    } else {
      PrintReceiptOnPaper();
    }
    return 0;
  }
  const int chosen = get_menu_function(" WYBIERZ ", kInvoiceVariants, 1, -1, -1);
  // Any other menu result, such as leaving the menu, prints nothing.
  if (chosen == 1 || chosen == 2) PrintReceiptInvoice(chosen);
  return 0;
}
