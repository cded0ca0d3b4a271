// The worksheet "DANE DO OBLICZEN" of a VAT-7 return.
#include "modules/tax/vat7print/vat7_worksheet.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "platform/keys.h"

using namespace vat7f;

namespace {

// Builds a fixed text page with the figures behind a VAT-7 return, shows it in the page editor and
// prints it on request. FillVat7Worksheet lays down the form text first and then writes numbers
// over it through Sheet, so the row and column literals must agree with that form.
// PrintVat7Worksheet owns the page buffer, fills it once and goes on to the printer when the
// editor returns F2. The page is one flat array without line ends, which is why the width goes
// along with it to the editor and the printer.
constexpr int kWidth = 78, kRows = 70, kFirstSheetRows = 44;
constexpr unsigned kMsgHeading = 65;  // "Dane do obliczenia podatku VAT metodą uproszczoną za m-c %d/%d"
constexpr unsigned kCents = 2 | 0x20;
constexpr unsigned kWeight = 4 | 0x20;
inline constexpr int (*WorksheetPage)() = TaxResource<849>;
// The rate groups of the split, in the worksheet's order.
enum : int { kExempt, kZero, kSuperReduced, kReduced, kBasic, kGroups };

// Borrows the page buffer and addresses it by row and column counted from 1. Row 4, column 43 is
// the character at 3 * 78 + 42 = 276.
struct Sheet {
  char* text;
  void Put(int row, int col, const char* s) const {
    const int n = static_cast<int>(std::strlen(s));
    // A row outside the page or a column below 1 drops the text. The loop below cuts a long text
    // at the right edge so that it can't run into the next row: five characters at column 76 leave
    // three.
    if (row < 1 || row > kRows || col < 1) return;
    for (int i = 0; i < n && col - 1 + i < kWidth; ++i) text[(row - 1) * kWidth + col - 1 + i] = s[i];
  }
  void Amount(int row, int col, double v, int width = 11, unsigned flags = kCents) const {
    char s[64] = {};
    const int n = MemPrintDoubleFmt(s, v, width, flags);
    // A length of 0 or less, or of 63 and more, gives an empty string, so Put leaves the form's
    // own characters in place.
    s[n > 0 && n < 63 ? n : 0] = 0;
    Put(row, col, s);
  }
};

}  // namespace

void FillVat7Worksheet(const Vat7ListState* s, char* text) {
  std::memset(text, ' ', static_cast<std::size_t>(kWidth * kRows));
  // The form goes in before the state is tested, so without a state or record the caller still
  // gets the page with no figures on it.
  EnvLoadBinResource(text, kWidth * kRows, WorksheetPage);
  if (!s || !s->record) return;
  const Vat7ReturnRecord* r = s->record;
  auto b = [r](std::initializer_list<int16_t> fields) {
    double sum = 0;
    for (int16_t f : fields) sum += Vat7Amount(r, f);
    return sum;
  };
  const Sheet sheet{text};
  const int year = EnvCurrent() ? EnvCurrent()->workingYear : 0;
  sheet.Put(1, 34, PrintfQStr("%02i", s->period));
  sheet.Put(1, 37, PrintfQStr("%04i", year));
  sheet.Amount(4, 43, b({L(1)}), 3, 0x20);
  // The input VAT by the deductible share: investment purchases, other purchases.
  sheet.Amount(8, 31, b({P(4), P(5), P(7), P(8), P(10), P(11)}));
  sheet.Amount(8, 48, b({P(13), P(14), P(30), P(31), P(32), P(33)}));
  sheet.Amount(9, 31, b({P(6), P(9), P(12)}));
  sheet.Amount(9, 48, b({P(15)}));
  sheet.Amount(10, 31, b({O(35)}));
  sheet.Amount(10, 48, b({O(36)}));
  // Row 11 is the sum of rows 9 and 10, taken again from the fields; a field added to either row
  // must be added here too.
  sheet.Amount(11, 31, b({P(6), P(9), P(12), O(35)}));
  sheet.Amount(11, 48, b({P(15), O(36)}));
  sheet.Amount(12, 31, s->deduction.notDeductedAssetsVat);
  sheet.Amount(12, 48, s->deduction.vatToCosts);
  // The weights of the purchases for resale and the split of the sales without a rate.
  const Vat7SalesSplit& x = s->split;
  // The five purchase fields from P(20) on must follow one another in the order of the rate
  // groups. A share of 0.25 is shown as 25.
  for (int g = 0; g < kGroups; ++g) {
    sheet.Amount(23 + g, 31, b({static_cast<int16_t>(P(20) + g)}));
    sheet.Amount(23 + g, 48, x.share[g] * 100, 9, kWeight);
  }
  sheet.Amount(29, 31, x.weightTotal);
  sheet.Amount(32, 31, b({P(3)}));
  // The exempt and zero groups carry no tax, so their gross counts as net: a gross of 100 gives
  // net 100 and tax 0.
  const bool taxed[kGroups] = {false, false, true, true, true};
  double splitNet[kGroups], splitVat[kGroups], nets = 0, taxes = 0;
  for (int g = 0; g < kGroups; ++g) {
    splitNet[g] = taxed[g] ? x.net[g] : x.gross[g];
    splitVat[g] = taxed[g] ? x.vat[g] : 0;
    sheet.Amount(36 + g, 31, x.gross[g]);
    sheet.Amount(36 + g, 48, splitNet[g]);
    sheet.Amount(36 + g, 64, splitVat[g]);
    nets += splitNet[g];
    taxes += splitVat[g];
  }
  sheet.Amount(42, 48, nets);
  sheet.Amount(42, 64, taxes);
  // The sales of each rate: from the documents, from the split, both.
  const VatDeclSums& d = s->sums;
  // The order must be that of the group enum: reduced2 fills the super-reduced place and reduced1
  // the reduced one.
  const double docNet[kGroups] = {d.exemptNet, d.zeroDomesticNet, d.reduced2Net, d.reduced1Net, d.basicNet};
  const double docVat[kGroups] = {0, 0, d.reduced2Vat, d.reduced1Vat, d.basicVat};
  double allNet = 0, allVat = 0;
  for (int g = 0; g < kGroups; ++g) {
    // A group takes four rows and fills three of them. The last one (g = 4) starts at 65 and ends
    // at 67, clear of the totals in row 69.
    const int row = 49 + 4 * g;
    sheet.Amount(row, 48, docNet[g]);
    sheet.Amount(row + 1, 48, splitNet[g]);
    sheet.Amount(row + 2, 48, docNet[g] + splitNet[g]);
    if (taxed[g]) {
      sheet.Amount(row, 64, docVat[g]);
      sheet.Amount(row + 1, 64, splitVat[g]);
      sheet.Amount(row + 2, 64, docVat[g] + splitVat[g]);
    }
    allNet += docNet[g] + splitNet[g];
    allVat += docVat[g] + splitVat[g];
  }
  sheet.Amount(69, 48, allNet);
  sheet.Amount(69, 64, allVat);
}

int PrintVat7Worksheet(Vat7ListState* s) {
  std::vector<char> text(static_cast<std::size_t>(kWidth * kRows) + 1, ' ');
  std::vector<char> bold(text.size(), ' ');
  FillVat7Worksheet(s, text.data());
  // The buffer shown here is the one printed below; another key leaves before the printer is
  // opened.
  if (edytuj_memory(text.data(), bold.data(), kRows, kWidth, "DANE DO OBLICZEN", 1, 1, 1) != kKeyF2) return 0;
  Environment* env = EnvCurrent();
  const int year = env ? env->workingYear : 0;
  if (init_prn(TaxpayerBinding.table, "SUM", "DANE DO OBLICZEN", kWidth, 2304) == 0) {
    for (;;) {
      char heading[128];
      std::snprintf(heading, sizeof heading, "%s", PrintfQStr(MSGID(kMsgHeading), s ? s->period : 0, year));
      conv_str(heading, static_cast<int>(std::strlen(heading)));
      // The first call that returns non-zero stops the chain, so nothing more of the page is sent
      // and the loop ends.
      const bool printed = drukuj_nazwa_wlasciciela() == 0 && drukuj(heading) == 0 && drukuj_line_feed(1) == 0 &&
                           print_lines(text.data(), bold.data(), kWidth, 0, kFirstSheetRows, 0, -1) == 0 &&
                           drukuj_form_feed() == 0 &&
                           print_lines(text.data(), bold.data(), kWidth, kFirstSheetRows, kRows, 0, -1) == 0 &&
                           drukuj_form_feed() == 0;
      if (!printed || !env) break;
      // The test uses the count from before the decrement: a start of 2 gives three passes and
      // leaves -1 in the environment.
      const int left = env->copiesLeft;
      env->copiesLeft = left - 1;
      if (left <= 0) break;
    }
  }
  deinit_prn();
  return 0;
}
