// The purchase contract of the register of purchases from individuals (see
// skup_register.h): a page of 57 rows of 120 columns over its template,
// the contract above the cut line and two slips under it.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/docprint/print_page.h"
#include "common/docprint/print_parts.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/auxregs/skup_register.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

using namespace docprint;

constexpr const char* kTitle = "Umowa kupno-sprzedaż"_cp;
constexpr int kWidth = 120, kRows = 57;
// The rows of the first copy above the cut line, printed on every copy.
constexpr int kCopyRows = 48;
constexpr int kCutRow = 49;
constexpr char kCutChar = static_cast<char>(0xC4);

int ContractPage() { return VatResource<75>(); }
DbfField* F(const char* name) { return BoundField(&FarmPurchasesBinding, name); }

std::string NumberText() {
  std::string n = DocumentNumberText(F("PRE"), F("NUM"), F("POS"));
  n.erase(0, n.find_first_not_of(' '));
  return n;
}

void PutFieldAt(PrintPage* p, int row, int col, const char* name) { PutField(p, row, col, F(name)); }

void PutFixed(PrintPage* p, int row, int col, double value, int width, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, ROUND(value, decimals));
  PutText(p, kData, row, col, text);
}

void FillSkupContractPage(PrintPage* p) {
  // Place and date of the purchase, ending at the right edge.
  std::string place = TrimStringsToQStr_(RegisterOptions.issuePlace, FldFullDateQStr(F("DAT")), nullptr);
  PutTextRight(p, kData, 0, kWidth, place);
  // The title in the wide print of a character printer.
  const std::string number = NumberText();
  PutText(p, kData, 2, 63, number);
  PutOriginalCopyMark(RowOf(p, kData, 4), kWidth, 1);
  // The seller.
  PutFieldAt(p, 6, 18, "NA1");
  PutFieldAt(p, 7, 18, "ULI");
  PutFieldAt(p, 8, 18, "KOP");
  PutFieldAt(p, 8, 25, "MIA");
  PutFieldAt(p, 9, 18, "NRD");
  PutFieldAt(p, 10, 18, "PES");
  // The buyer: the taxpayer.
  PutText(p, kData, 12, 18, FieldText(Taxpayer("NA1")));
  PutText(p, kData, 13, 18, FieldText(Taxpayer("NA2")));
  PutText(p, kData, 14, 18,
          TrimStringsToQStr_(FieldText(Taxpayer("ULI")).c_str(), FieldText(Taxpayer("NRD")).c_str(), nullptr));
  PutText(p, kData, 15, 18, FieldText(Taxpayer("KOD")));
  PutText(p, kData, 15, 25, FieldText(Taxpayer("MIA")));
  // The table's row.
  PutText(p, kData, 21, 7, " 1");
  PutFieldAt(p, 21, 10, "PR1");
  PutFieldAt(p, 22, 10, "PR2");
  PutFieldAt(p, 23, 10, "PR3");
  PutFixed(p, 21, 53, f4double(F("NET")), 9, 2);
  // A zero rate prints as a field of X.
  if (f4double(F("PST")) != 0) PutFixed(p, 21, 72, f4double(F("PST")), 4, 1);
  else PutText(p, kForm, 21, 72, "XXXX");
  PutFixed(p, 21, 81, f4double(F("PWA")), 9, 2);
  PutFixed(p, 21, 99, f4double(F("BRU")), 9, 2);
  const double pay = f4double(F("BRU"));
  PutFixed(p, 27, 17, pay, 9, 2);
  PutAmountInWords(p, 28, 14, pay, nullptr, 60);
  PutFieldAt(p, 46, 12, "UW1");
  PutFieldAt(p, 47, 12, "UW2");
  PutRule(p, kCutRow, 0, 119, kCutChar);
  // The two slips.
  for (int col : {14, 60}) PutText(p, kData, 50, col, number);
  for (int i = 0; i < 3; ++i) {
    const char* name = i == 0 ? "PR1" : i == 1 ? "PR2" : "PR3";
    PutFieldAt(p, 52 + i, 4, name);
    PutFieldAt(p, 52 + i, 50, name);
  }
  PutText(p, kForm, 56, 10, "Cena detaliczna..........");
  PutText(p, kForm, 56, 56, "Cena detaliczna..........");
}

// One copy: the first one whole, the others with " KOPIA  " and without
// the slips.
int ContractPass(PrintPage* p, int copy, void*) {
  FillSkupContractPage(p);
  if (copy > 0) PutTextRight(p, kData, 4, kWidth, " KOPIA  ");
  // The title line in the wide print of a character printer (only on
  // paper: the preview shows the page without the printer's codes).
  if (IsTextPrinter()) {
    PutTextRight(p, kData, 2, 21, test_ibm_printer() ? "\x12" : "\x1bP");
    PutText(p, kData, 2, 63 + static_cast<int>(NumberText().size()), "\x0f");
  }
  if (PrintTopMargin(p) != 0) return -1;
  return PrintRows(p, 0, copy == 0 ? kRows : kCopyRows);
}

int PrintContract() {
  int rc = -1;
  if (init_prn(FarmPurchasesBinding.table, "UMO", kTitle, kWidth, kPrnCharacterOnly) == 0)
    rc = PrintCopies(ContractPage, kWidth, kRows, false, ContractPass, nullptr);
  deinit_prn();
  return rc;
}

}  // namespace

int PrintSkupContract(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = FarmPurchasesBinding.table;
  if (!b || !t || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t rec = d4recno(t);
  {
    TaxpayerData taxpayer;
    if (!taxpayer.ok()) return 0;
    PrintPage page;
    if (AllocPrintPage(&page, ContractPage, kWidth, kRows) == 0) {
      FillSkupContractPage(&page);
      if (edytuj_memory(page.form, page.overlay, kRows, kWidth, kTitle, 1, 1, 0) == kKeyF2) PrintContract();
      FreePrintPage(&page);
    }
  }
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
  return browse_call(0, rec >= 1 ? rec : 0) == 0 ? 0 : -1;
}
