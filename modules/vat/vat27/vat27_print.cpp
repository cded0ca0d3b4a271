// The printouts of the VAT-27 return.
#include "modules/vat/vat27/vat27_print.h"

#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/eu_form.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/vat27/vat27_list.h"
#include "modules/vat/vat27/vat27_print_v1.h"
#include "modules/vat/vat27/vat27_rows.h"

namespace {

// Lays out the VAT-27 return or its correction as pages of fixed lines copied from a form
// template, with the period's rows written over them. PrintVat27Period checks that there is
// something to print, asks for the filer's data and picks the form by the working year. For the
// newer form, Composer reads the rows of both kinds and prints them as two parts, with line_
// carrying the position from one step to the next. The scans move the shared table, so the menu
// item notes the list's row beforehand.
inline constexpr int (*FormTemplate)() = VatResource<3020>;
inline constexpr int (*FormSlots)() = VatResource<3021>;
constexpr int kWidth = 129, kHeight = 63, kMaxPages = 99, kPageSlot = 16;
constexpr int kFirstYearOfVersion2 = 2017;

DbfField* V(const char* name) { return Vat27Field(name); }
// Gives null while the taxpayer table is not open, so a caller has to test the result.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }

struct PrintRow {
  std::string name1, name2, nip;
  double amount;
  bool corrected;
};

// The rows of a kind as the printout shows them: the return leaves out the
// rows a kind correction added; the correction shows the corrected values.
std::vector<PrintRow> RowsOf(int period, char kind, bool correction) {
  // For 100.00 moved to a new row of the other kind, the return shows 100.00 under the old kind
  // and leaves the added row out, as its KWO is 0. The correction shows 0.00 under the old kind
  // and 100.00 under the new one.
  std::vector<PrintRow> rows;
  ForVat27Rows(period, kind, [&] {
    if (!correction && f4int(V("DOD")) == 1) return;
    const bool corrected = correction && f4char(V("KOR")) == 'T';
    rows.push_back({Trimmed(V(corrected ? "KN1" : "NA1")), Trimmed(V(corrected ? "KN2" : "NA2")),
                    Trimmed(V(corrected ? "KNI" : "NIP")), f4double(V(corrected ? "KKW" : "KWO")), corrected});
  });
  return rows;
}

class Composer {
 public:
  Composer(PrintJob* job, int correction, int period, const EuFilerData& filer)
      : correction_(correction), period_(period), filer_(filer),
        page_(job, FormTemplate, FormSlots, 24, kWidth, kHeight) {}

  int Compose() {
    if (!page_.Ready()) return -1;
    const std::vector<PrintRow> goods = RowsOf(period_, 'T', correction_), services = RowsOf(period_, '8', correction_);
    page_.CopyRun(1, 25, 1);
    page_.CopyRun(33, 38, 26);
    Heading();
    line_ = goods.empty() ? 31 : 30;
    Part(goods, 27, 40);
    const int t = line_;
    page_.Copy(29, t);
    page_.CopyRun(33, 36, t + 1);
    page_.CopyRun(37, 38, t + 5);
    // The blank row of the second part stands on t+5 and t+6, so rows start at t+5 and an empty
    // part's total goes below it, at t+7.
    line_ = services.empty() ? t + 7 : t + 5;
    Part(services, 31, 44);
    return EndEuForm(page_, line_, filer_, 12, kPageSlot);
  }

 private:
  void Heading() {
    const bool person = Taxpayer("FIZF") && f4char(Taxpayer("FIZF")) == 'T';
    PutEuHeading(page_, 16, period_, correction_);
    page_.Slot(correction_ ? 22 : 7, "X");
    page_.Slot(person ? 23 : 8, "X");
    PutEuTaxpayerName(page_, 9, 24, true);
  }

  void ClosePage() {
    page_.Copy(63, 63);
    page_.End(kPageSlot);
  }

  // The page closed under a part's rows and the next one begun, with the
  // part's continuation title and heads when rows remain.
  void Break(int continuation, bool remaining) {
    if (line_ <= 61) page_.Copy(38, 61);
    page_.Copy(49, 62);
    ClosePage();
    page_.Copy(12, 1);
    if (remaining) {
      page_.Copy(continuation, 2);
      page_.CopyRun(33, 36, 3);
      line_ = 7;
    } else {
      line_ = 2;
    }
  }

  void Part(const std::vector<PrintRow>& rows, int continuation, int totalLine) {
    double sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const PrintRow& r = rows[i];
      if (line_ >= 61) Break(continuation, true);
      page_.CopyRun(37, 38, line_);
      page_.Put(line_, 6, PrintfQStr("%4i", static_cast<int>(i) + 1));
      if (r.corrected) page_.Put(line_, 13, "Tak");
      page_.Put(line_, 19, r.name1);
      page_.Put(line_ + 1, 19, r.name2);
      page_.Put(line_, 92, QuickStr(r.nip.c_str(), 20, 0));
      page_.Put(line_, 115, PrintfQStr("%11.2f", ROUND(r.amount, 2)));
      // Amounts are rounded before they are added, so the total matches the printed rows: twice
      // 10.004 gives 20.00, not 20.01.
      sum += ROUND(r.amount, 2);
      line_ += 2;
      if (line_ >= 61) Break(continuation, i + 1 < rows.size());
    }
    // The part's total.
    if (line_ >= 61) {
      // Reached by a part without rows that starts too low, such as t = 54, which puts line_ at
      // 61.
      for (; line_ <= 61; ++line_) page_.Copy(38, line_);
      page_.Copy(49, 62);
      ClosePage();
      line_ = 2;
    }
    if (line_ == 2) {
      page_.Copy(42, 1);
    } else {
      page_.Copy(39, line_++);
    }
    page_.CopyRun(totalLine, totalLine + 1, line_);
    page_.Put(line_, 114, PrintfQStr("%12.2f", ROUND(sum, 2)));
    line_ += 2;
    if (line_ > 55) {
      for (; line_ <= 61; ++line_) page_.Copy(53, line_);
      page_.Copy(line_ == 63 ? 46 : 47, 62);
      ClosePage();
      page_.Copy(12, 1);
      line_ = 2;
    }
  }

  int correction_, period_;
  const EuFilerData& filer_;
  EuFormPages page_;
  int line_ = 1;
};

PrintoutKey KeyOf(int period) {
  PrintoutKey key{};
  key.owner = 1;
  // Quarters and months both count from 1, so separate form numbers keep the printout of quarter 1
  // apart from that of January.
  key.form = Vat27Quarterly() ? 9 : 8;
  key.period = period;
  key.year = EuYear();
  return key;
}

// The list's row when an item starts: the period's scan moves the table.
int32_t CurrentRow() {
  DbfTable* t = Vat27Table();
  return t ? d4recno(t) : 0;
}

}  // namespace

int ComposeVat27Form(PrintJob* job, int correction, int period, const EuFilerData& filer) {
  Composer c(job, correction, period, filer);
  return c.Compose();
}

void PrintVat27Period(int period, int correction) {
  // The scan comes before the filer's data is asked, so the user fills in nothing for a period
  // that cannot be printed.
  bool any = false, corrected = false;
  ForVat27Rows(period, 0, [&] {
    any = true;
    if (f4char(V("KOR")) == 'T') corrected = true;
  });
  if (!any || (correction && !corrected)) {
    const std::string when = Vat27Quarterly() ? PrintfQStr("%s kwartał"_cp, QuarterRoman(period))
                                              : std::string(EuMonthName(period));
    Uwaga(PrintfQStr("Brak danych do %sVAT-27 za %s %i.", correction ? "korekty " : "", when.c_str(), EuYear()));
    return;
  }
  EuFilerData filer{};
  if (!AskFilerData(&filer)) return;
  if (EuYear() < kFirstYearOfVersion2) {
    PrintVat27Form2015(period, correction, filer);
    return;
  }
  PrintEuForm("VAT-27", kWidth, kHeight, kMaxPages, KeyOf(period),
              [&](PrintJob* job) { return ComposeVat27Form(job, correction, period, filer); });
}

int PrintVat27Item(int parameter) {
  const int32_t row = CurrentRow();
  const int period = AskVat27Period();
  if (period == 0) return 0;
  PrintVat27Period(period, parameter);
  // Redrawn even when nothing was printed, because the check alone has already moved the table.
  return RedrawVat27List(row);
}

int Vat27ArchiveItem(int) {
  const int period = AskVat27Period();
  if (period == 0) return 0;
  const PrintoutKey key = KeyOf(period);
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "VAT", "VAT-27", kEuPrintFlags);
  return 0;
}
