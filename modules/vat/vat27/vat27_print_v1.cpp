// The version 1 printout of the VAT-27 return.
#include "modules/vat/vat27/vat27_print_v1.h"

#include <algorithm>
#include <string>

#include "common/decl/decl_options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/eu_form.h"
#include "modules/vat/eu/eu_old_form.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/vat27/vat27_rows.h"

namespace {

DbfField* V(const char* name) { return Vat27Field(name); }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }

// Goods rows on page 1 and 2, services on page 2; the official form holds
// fewer goods and more services on page 2.
const EuOldSheet& Sheet() {
  // Built on the first call and shared from then on, so the returned reference stays valid for the
  // whole run. The official form differs from the plain print only in the page 2 counts, 9 goods
  // instead of 12 and 9 services instead of 5.
  static const EuOldSheet s{VatResource<3056>, VatResource<3057>, 2,
                            {{1, 'T', 27, 16, 27, 16}, {2, 'T', 8, 12, 8, 9}, {2, '8', 37, 5, 37, 9}}};
  return s;
}

constexpr int kMarkCol = 10, kNumberCol = 3, kNameCol = 16, kNipCol = 86, kAmountCol = 103;

// The name joined and word-wrapped into lines of `first` and `second`
// characters, for the official form.
void Wrap(const std::string& name, std::size_t first, std::size_t second, std::string* a, std::string* b) {
  std::string line, rest;
  std::size_t at = 0;
  while (at < name.size()) {
    // Words end at a space or at the end of the name; for the last word end is name.size(), so at
    // passes the end and the loop stops.
    std::size_t end = name.find(' ', at);
    if (end == std::string::npos) end = name.size();
    const std::string word = name.substr(at, end - at);
    at = end + 1;
    // The 1 counts the joining space: with first 38, a line of 30 takes a word of 7 (30 + 1 + 7 =
    // 38) but not one of 8. Once a word has gone to rest, all later ones follow it even if they
    // would fit, or the name would change its word order. A first word longer than first leaves
    // the first line empty.
    if (rest.empty() && (line.empty() ? word.size() : line.size() + 1 + word.size()) <= first) {
      line += (line.empty() ? "" : " ") + word;
    } else {
      rest += (rest.empty() ? "" : " ") + word;
    }
  }
  *a = line;
  *b = rest.substr(0, second);
}

// The printable rows of one kind, with the sum of their amounts as printed.
struct Part {
  std::vector<EuOldRow> rows;
  double total = 0;
};

// Builds the rows of one kind from the table, laid out for the official form or the plain print.
// The layout depends on onForm, so the result must not be reused after that choice changes.
Part RowsOf(int period, char kind, int correction, bool onForm) {
  Part part;
  ForVat27Rows(period, kind, [&] {
    // A row added by a correction (DOD 1) was not in the return, so it appears only when the
    // correction is printed.
    if (!correction && f4int(V("DOD")) == 1) return;
    // A correction lists the unchanged rows too: those with KOR 'T' show the corrected fields and
    // the mark, the others the reported ones.
    const bool corrected = correction && f4char(V("KOR")) == 'T';
    const std::string n1 = Trimmed(V(corrected ? "KN1" : "NA1")), n2 = Trimmed(V(corrected ? "KN2" : "NA2"));
    // Rounded before it is added, so the total agrees with the printed amounts: 10.004 twice
    // prints 10.00 and 10.00 with a total of 20.00, not 20.01.
    const double amount = ROUND(f4double(V(corrected ? "KKW" : "KWO")), 2);
    // Each row takes two lines: the second holds only the rest of the name, everything else stands
    // on the first.
    EuOldRow row(2);
    if (corrected) row[0].push_back({kMarkCol, "X"});
    if (onForm) {
      std::string a, b;
      Wrap(TrimStringsToQStr_(n1.c_str(), n2.c_str(), nullptr), 38, 68, &a, &b);
      row[0].push_back({kNameCol, a});
      row[1].push_back({kNameCol, b});
    } else {
      // The number is taken before the row is pushed, so it starts at 1 for each kind.
      row[0].push_back({kNumberCol, PrintfQStr("%3i.", static_cast<int>(part.rows.size()) + 1)});
      row[0].push_back({kNameCol, n1});
      row[1].push_back({kNameCol, n2});
    }
    row[0].push_back({kNipCol, Trimmed(V(corrected ? "KNI" : "NIP"))});
    row[0].push_back({kAmountCol, PrintfQStr("%10.2f", amount)});
    part.total += amount;
    part.rows.push_back(row);
  });
  return part;
}

// Goods and services fill their own places in the same copies, so the larger need decides: 3
// copies for goods and 1 for services make 3.
int CopiesOf(const Part& goods, const Part& services, bool onForm) {
  const EuOldSheet& s = Sheet();
  return std::max(EuOldCopies(static_cast<int>(goods.rows.size()), s.Capacity('T', onForm)),
                  EuOldCopies(static_cast<int>(services.rows.size()), s.Capacity('8', onForm)));
}

}  // namespace

void PrintVat27Form2015(int period, int correction, const EuFilerData& filer) {
  if (LoadDeclarationOptions() < 0) return;
  // A reference to the shared record: the dialog below writes the user's choices straight into its
  // flags.
  DeclarationOptionsRecord& o = DeclarationOptions;
  const bool quarterly = Vat27Quarterly();
  // Reads the flag anew at each call, because the dialog can change it.
  auto onForm = [&] { return o.flag[kEuVat27FormKey] == 'T'; };
  // A first count under the stored form choice, needed as the limit shown in the dialog. An empty
  // period still gives one copy.
  int copies = std::max(1, CopiesOf(RowsOf(period, 'T', correction, onForm()),
                                    RowsOf(period, '8', correction, onForm()), onForm()));
  int first = 1, last = copies;
  if (!DeclPrintOptionsShort("VAT-27", &o.flag[kEuVat27FormKey], &first, &last, nullptr, nullptr, nullptr, nullptr,
                             nullptr, copies, copies, &o.flag[kEuZerosKey], 0))
    return;
  // The choice is fixed from here on. Rows and copies are built again because both the name layout
  // and the page capacities depend on it.
  const bool form = onForm();
  const Part goods = RowsOf(period, 'T', correction, form), services = RowsOf(period, '8', correction, form);
  copies = std::max(1, CopiesOf(goods, services, form));
  // The range was chosen against the earlier count, so it is fitted to the new one, last before
  // first because first is bounded by it. Copies 3 to 4 of a set that shrank to 2 become 2 to 2.
  last = std::min(std::max(last, 1), copies);
  first = std::min(std::max(first, 1), last);
  const EuOldSheet& sheet = Sheet();
  const EuOldRows rows{{'T', goods.rows}, {'8', services.rows}};
  // The rows of the skipped copies are passed over: with a capacity of 25, printing from copy 3
  // starts at index 50.
  const std::map<char, int> start{{'T', (first - 1) * sheet.Capacity('T', form)},
                                  {'8', (first - 1) * sheet.Capacity('8', form)}};
  // The same register kinds as Vat27RegisterKind gives, so the reference is looked up where the
  // export entered it.
  const std::string document = SentExportReference(quarterly ? 17 : 16, EuYear(), period, correction ? 1 : 0, 0);
  PrintoutKey key{};
  key.owner = 1;
  key.form = quarterly ? 9 : 8;
  key.period = period;
  key.year = EuYear();
  RunEuPagePrint("VAT", EuOldTitle("VAT-27", period, quarterly).c_str(), kEuOldWidth, kEuOldHeight, key, 1, 100,
                 [&](PrintJob* job) {
                   // The lambdas capture this function's locals by reference, so they must run
                   // before it returns.
                   return ComposeEuOldCopies(job, sheet, form, rows, start, first, last,
                                             [&](EuFormPages& page, int number, int copy) {
                                               if (number == 1) {
                                                 EuOldHeading(page, period, quarterly, false, true);
                                                 page.Slot(kOldDocument, document);
                                                 page.Slot(kOldCopy, PrintfQStr("%i", copy));
                                                 // The size of the whole set, not of the chosen
                                                 // range: copy 2 printed alone from 5 still shows 5.
                                                 page.Slot(kOldCopies, PrintfQStr("%i", copies));
                                                 page.Slot(correction ? kOldPurposeCorrection : kOldPurposeReturn, "X");
                                                 return;
                                               }
                                               EuOldSecondPage(page);
                                               // The totals cover all rows of the period and stand
                                               // only on the last copy of the whole set; a range
                                               // that ends earlier prints none.
                                               if (copy == copies) {
                                                 page.Slot(kOldGoodsTotal, PrintfQStr("%12.2f", goods.total));
                                                 page.Slot(kOldServicesTotal, PrintfQStr("%12.2f", services.total));
                                               }
                                               EuOldFiler(page, filer);
                                             });
                 });
}
