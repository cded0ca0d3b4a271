// The printouts of the VAT-UE return and its correction VAT-UEK.
#include "modules/vat/eu/vat_ue_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/filters.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_form.h"
#include "modules/vat/eu/vat_ue_list.h"
#include "modules/vat/eu/vat_ue_print_old.h"
#include "modules/vat/eu/vat_ue_rows.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

// Prints the VAT-UE return, its correction VAT-UEK and a summary by country, and reopens stored
// printouts. The menu items ask for a period, count its rows and choose a form by the working
// year; from 2017 on Composer builds the pages. It takes the rows of one kind at a time from
// RowsOf and lays them out with kParts, which names the template lines of each part, while line_
// carries the position from part to part and page to page. Counting and scanning move the table,
// so the items remember the record first and redraw the list at it.
enum : unsigned {
  kMsgNoData = 55,            // "BRAK DANYCH"
  kMsgPrintEmpty = 61,        // "Czy chcesz wydrukować pustą informację VAT-UE ?"
  kMsgNoCorrectionPrint = 62, // "Brak danych do wydruku korekty."
};

inline constexpr int (*UeForm2017)() = VatResource<3010>;
inline constexpr int (*UekForm2017)() = VatResource<3011>;
inline constexpr int (*UeForm2020)() = VatResource<3012>;
inline constexpr int (*UekForm2020)() = VatResource<3013>;
inline constexpr int (*Slots2017)() = VatResource<3014>;
inline constexpr int (*Slots2020)() = VatResource<3015>;
inline constexpr int (*SummaryPage)() = VatResource<3016>;

constexpr int kWidth = 129, kHeight = 63;
constexpr int kMaxPages = 99;
constexpr int kPageSlot = 13;
// The first year of the composed forms.
constexpr int kFirstYearOfComposedForms = 2017;

DbfField* V(const char* name) { return VatUeField(name); }
// Gives null while the taxpayer's table is not open; Trimmed turns that into an empty text and
// Person into false.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
bool Person() { return Taxpayer("FIZF") && f4char(Taxpayer("FIZF")) == 'T'; }

// A part of the form: its kind, template lines and value columns.
struct FormPart {
  char kind;
  int titleFirst, titleLast;  // the title line(s)
  int headFirst, headLast;    // the column heads
  int rowLine;                // the row line
  int rule, pageRule;         // the rule closing the part, the one closing a page
  int amountCol;              // 0: no amount (call-off stock)
  bool triangular;
};
// The order is the order of printing. M stands last, so that Compose can leave it out for earlier
// periods by taking three parts instead of four. S and Z differ only in their title line and share
// the heads, row and rules.
constexpr FormPart kParts[] = {
    {'S', 28, 28, 30, 32, 33, 34, 35, 85, true},
    {'Z', 29, 29, 30, 32, 33, 34, 35, 85, true},
    {'U', 36, 36, 37, 39, 40, 41, 42, 108, false},
    {'M', 43, 44, 45, 48, 49, 50, 51, 0, false},
};

// One printed line of a row.
struct RowLine {
  std::string country, number, third;  // third: the amount, or the replacing acquirer's number
  bool mark = false;                   // triangular, or return movement
  bool corrected = false;              // the "Jest" line
};
// One line on the return; on the correction one or two, the reported state before the corrected
// one.
struct FormRow {
  std::vector<RowLine> lines;
};

// Returns at most `cut` characters, and an empty text for a missing field.
std::string Digits(DbfField* f, std::size_t cut) {
  std::string n = f ? NipDigits(f) : "";
  if (n.size() > cut) n.resize(cut);
  return n;
}
// Rounds to whole units in a field of 12: 1234.56 becomes 1235 after eight blanks. A missing field
// prints as 0.
std::string WholeAmount(DbfField* f) { return PrintfQStr("%12.0f", ROUND(f ? f4double(f) : 0, 0)); }

// The rows of a kind of the period as the form prints them.
std::vector<FormRow> RowsOf(int period, char kind, bool correction) {
  std::vector<FormRow> rows;
  // The callback reads the fields of the row the walk stands on, so what is needed later is copied
  // into FormRow.
  ForVatUeRows(period, kind, [&] {
    const bool corrected = f4char(V("KOR")) == 'T';
    if (correction && !corrected) return;
    FormRow r;
    // Takes the field names as arguments, so one routine serves the reported fields and the
    // corrected ones.
    auto line = [&](const char* k, const char* n, const char* third, const char* mark, bool after) {
      RowLine l;
      l.country = Trimmed(V(k));
      l.number = Trimmed(V(n));
      if (kind == 'M') {
        l.third = Digits(V(third), 12);
        // A movement is marked as a return only when it has a number of its own; the other kinds
        // go by the flag alone.
        l.mark = !l.number.empty() && f4char(V(mark)) == 'T';
      } else {
        l.third = WholeAmount(V(third));
        l.mark = f4char(V(mark)) == 'T';
      }
      l.corrected = after;
      r.lines.push_back(l);
    };
    if (!correction) {
      // A movement without a number is left off the return, as the correction below also leaves
      // off a side without one.
      if (kind == 'M' && FieldIsEmpty(V("NIP"))) return;
      line("KOK", "NIP", kind == 'M' ? "KW1" : "KWO", "TTR", false);
    } else {
      // Each side is printed only when it holds something. With 0 reported and 500 corrected there
      // is just the "Jest" line; with 500 reported and 0 corrected just the "Było" line; with 500
      // and 700 there are both.
      const bool before = kind == 'M' ? !FieldIsEmpty(V("NIP")) : f4double(V("KWO")) != 0;
      const bool after = kind == 'M' ? !FieldIsEmpty(V("KNI")) : f4double(V("KKW")) != 0;
      if (before) line("KOK", "NIP", kind == 'M' ? "KW1" : "KWO", "TTR", false);
      if (after) line("KKK", "KNI", kind == 'M' ? "KW2" : "KKW", "KTT", true);
      if (r.lines.empty()) return;
    }
    rows.push_back(r);
  });
  return rows;
}

class Composer {
 public:
  // The four-part form with movements applies from period 6 of 2020: period 5 still gets the
  // three-part one. This choice fixes the template, the slots and the number of parts together.
  Composer(PrintJob* job, int correction, int period, const EuFilerData& filer)
      : correction_(correction),
        period_(period),
        filer_(filer),
        movements_(EuYear() > 2020 || (EuYear() == 2020 && period > 5)),
        page_(job, movements_ ? (correction ? UekForm2020 : UeForm2020) : (correction ? UekForm2017 : UeForm2017),
              movements_ ? Slots2020 : Slots2017, movements_ ? 29 : 28, kWidth, kHeight) {}

  int Compose() {
    if (!page_.Ready()) return -1;
    page_.CopyRun(1, 28, 1);
    page_.CopyRun(30, 32, 29);
    Heading();
    line_ = 32;
    const int count = movements_ ? 4 : 3;
    for (int i = 0; i < count; ++i) {
      const FormPart& p = kParts[i];
      // The first part has its title and heads from the lines copied above, so only later parts
      // get them here.
      if (i > 0) {
        BetweenParts(kParts[i - 1], p.kind == 'M');
        Title(p, false);
      }
      Rows(p, RowsOf(period_, p.kind, correction_ != 0));
    }
    if (line_ != 2) page_.Copy(kParts[count - 1].rule, line_++);
    if (line_ > 49) {
      Fill(kParts[count - 1].rowLine);
      page_.Copy(kParts[count - 1].pageRule, 62);
      NewPage();
    }
    return EndEuForm(page_, line_, filer_, 9, kPageSlot);
  }

 private:
  void Heading() {
    PutEuHeading(page_, 5 + (correction_ ? 1 : 0), period_, correction_);
    // The same cross goes into one of two slots, 14 for a natural person and 7 for others.
    page_.Slot(Person() ? 14 : 7, "X");
    PutEuTaxpayerName(page_, 8, 15, !movements_);
  }

  // The part's title (with "c.d." on a continuation) and column heads.
  void Title(const FormPart& p, bool continued) {
    for (int n = p.titleFirst; n <= p.titleLast; ++n) {
      page_.Copy(n, line_);
      if (continued && n == p.titleFirst) page_.Put(line_, 62, "c.d.");
      ++line_;
    }
    // The heads follow the title directly. For S the two take 4 lines, for M with its two title
    // lines and four heads 6.
    page_.CopyRun(p.headFirst, p.headLast, line_);
    line_ += p.headLast - p.headFirst + 1;
  }

  // Empty row lines up to line 61.
  void Fill(int rowLine) {
    for (; line_ <= 61; ++line_) page_.Copy(rowLine, line_);
  }

  void NewPage() {
    page_.Copy(63, 63);
    page_.End(kPageSlot);
    page_.Copy(14, 1);
    line_ = 2;
  }

  void BetweenParts(const FormPart& previous, bool beforeMovements) {
    const int limit = (correction_ ? 55 : 56) - (beforeMovements ? 1 : 0);
    if (line_ > limit) {
      Fill(previous.rowLine);
      page_.Copy(previous.pageRule, 62);
      NewPage();
    } else if (line_ != 2) {
      page_.Copy(previous.rule, line_++);
    }
  }

  void RowValues(const FormPart& p, int number, const RowLine& l, bool numbered) {
    const int shift = correction_ ? 1 : 0;
    // The template line goes down first, as the values are then put over it.
    page_.Copy(p.rowLine, line_);
    if (numbered) page_.Put(line_, 7, PrintfQStr("%4i", number));
    if (l.corrected) {
      // The template carries the word "Było", and a corrected line needs "Jest" in its place,
      // which has the same four letters. find counts from 0 and the page columns from 1: a word
      // found at 12 is put at 13.
      const std::size_t at = RowTemplateText(p.rowLine).find("Było"_cp);
      if (at != std::string::npos) page_.Put(line_, static_cast<int>(at) + 1, "Jest");
    }
    // The correction's template has the country, the numbers and a movement's third value further
    // to the right, while the amount keeps its column in both.
    page_.Put(line_, shift ? 26 : 15, l.country);
    page_.Put(line_, shift ? 34 : 23, QuickStr(l.number.c_str(), 20, 0));
    if (p.kind == 'M') {
      page_.Put(line_, shift ? 68 : 61, l.third);
      if (l.mark) page_.Put(line_, 116, "X");
    } else {
      page_.Put(line_, p.amountCol, l.third);
      if (p.triangular && l.mark) page_.Put(line_, 118, "X");
    }
    ++line_;
  }

  // Must choose the template exactly as the constructor does, or the word would be looked for in
  // another form. Template lines count from 1, hence n - 1. The reference returned points into
  // rowText_ and holds until the next call.
  const std::string& RowTemplateText(int n) {
    static std::string none;
    rowText_ = decl::TemplateLines(correction_ ? (movements_ ? UekForm2020() : UekForm2017())
                                               : (movements_ ? UeForm2020() : UeForm2017()))
                   .at(static_cast<std::size_t>(n - 1));
    return rowText_.empty() ? none : rowText_;
  }

  // Closes a page inside a part. The title with "c.d." is repeated only when rows are still to
  // come.
  void Break(const FormPart& p, bool remaining) {
    page_.Copy(p.pageRule, 62);
    NewPage();
    if (remaining) Title(p, true);
  }

  void Rows(const FormPart& p, const std::vector<FormRow>& rows) {
    if (rows.empty()) {
      if (line_ >= 61) Break(p, false);
      page_.Copy(p.rowLine, line_++);
      return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const FormRow& r = rows[i];
      // A row starts on line 60 at the latest (a corrected one takes 60 and
      // 61); a later one goes whole to the next page, an empty row line
      // standing in its place.
      if (line_ >= 61) {
        if (line_ == 61) page_.Copy(p.rowLine, line_++);
        Break(p, true);
      }
      for (std::size_t k = 0; k < r.lines.size(); ++k) {
        // The reported and the corrected line of one row share a number, printed on the first of
        // them. Movements repeat it on the corrected line as well.
        const bool numbered = k == 0 || (p.kind == 'M' && r.lines[k].corrected);
        RowValues(p, static_cast<int>(i) + 1, r.lines[k], numbered);
      }
    }
  }

  // Members are initialised in the order of declaration, and the arguments of page_ use
  // movements_, which in turn must stay declared before it.
  int correction_, period_;
  const EuFilerData& filer_;
  bool movements_;
  EuFormPages page_;
  // The next free line of the page, counted from 1.
  int line_ = 1;
  std::string rowText_;
};

// The key under which the printout is stored. VatUeArchiveItem builds owner 1 with form 15 or 30
// for the same return, so a change here has to be made there too.
PrintoutKey FormKey(int correction, int period) {
  PrintoutKey key{};
  key.owner = correction ? 7 : 1;
  key.form = correction ? 10 : (VatUeQuarterly() ? 15 : 30);
  key.period = period;
  key.year = EuYear();
  return key;
}

// The form from 2017: the options dialog (pages 1 to 99), then the pages.
void PrintVatUeForm2017(int correction, int period, const VatUeCounts& counts, const EuFilerData& filer) {
  const char* name = correction ? "VAT-UEK" : "VAT-UE";
  PrintEuForm(name, kWidth, kHeight, kMaxPages, FormKey(correction, period),
              [&](PrintJob* job) { return ComposeVatUeForm(job, correction, period, counts, filer); });
}

// The list's row when an item starts: the period's count moves the table.
int32_t CurrentRow() {
  // Without a table the answer is 0, which makes the later redraw start from the top.
  DbfTable* t = VatUeTable();
  return t ? d4recno(t) : 0;
}

// The summary's countries, in the order of its page.
constexpr const char* kSummaryCountries[] = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI",
                                             "FR", "EL", "ES", "NL", "IE", "LT", "LV", "LU", "MT",
                                             "DE", "PT", "RO", "SK", "SI", "SE", "HU", "IT"};
constexpr int kSummaryWidth = 74, kSummaryHeight = 63;

}  // namespace

int ComposeVatUeForm(PrintJob* job, int correction, int period, const VatUeCounts&, const EuFilerData& filer) {
  Composer c(job, correction, period, filer);
  return c.Compose();
}

void PrintVatUe(int period, const VatUeCounts& counts) {
  // An empty period is printed only on request: Esc at the question leaves before the filer's data
  // are asked for.
  if (counts.Total() == 0 &&
      MessageWindow(kMwTitle | kMwQuestion | kMwYesEsc, MSGID(kMsgNoData), MSGID(kMsgPrintEmpty), nullptr) == kKeyEsc)
    return;
  EuFilerData filer{};
  if (!AskFilerData(&filer)) return;
  if (EuYear() >= kFirstYearOfComposedForms)
    PrintVatUeForm2017(0, period, counts, filer);
  else if (EuYear() >= 2010)
    PrintVatUeForm2010(period, counts, filer);
  else
    PrintVatUeForm2004(period, counts, filer);
}

int PrintVatUeItem(int) {
  const int32_t row = CurrentRow();
  const int period = AskVatUePeriod();
  // No period chosen: nothing was counted yet, so the list is left without a redraw.
  if (period == 0) return 0;
  PrintVatUe(period, CountVatUeRows(period, false));
  return RedrawVatUeList(row);
}

int PrintVatUeCorrectionItem(int) {
  const int32_t row = CurrentRow();
  const int period = AskVatUePeriod();
  if (period == 0) return 0;
  // A period without corrections ends with a message, before the filer's data are asked for.
  if (!VatUePeriodCorrected(period)) {
    Uwaga(MSGID(kMsgNoCorrectionPrint));
    return RedrawVatUeList(row);
  }
  const VatUeCounts counts = CountVatUeRows(period, true);
  EuFilerData filer{};
  // Cancelling here still redraws, because the checks and the count have already read the table.
  if (!AskFilerData(&filer)) return RedrawVatUeList(row);
  if (EuYear() >= kFirstYearOfComposedForms)
    PrintVatUeForm2017(1, period, counts, filer);
  else
    PrintVatUekForm2010(period, filer);
  return RedrawVatUeList(row);
}

int VatUeArchiveItem(int parameter) {
  const int period = AskVatUePeriod();
  if (period == 0) return 0;
  static const char* const kTitles[] = {"VAT-UE", "VAT-UE/A", "VAT-UE/B", "VAT-UE/C", "VAT-UEK"};
  const bool quarterly = VatUeQuarterly();
  PrintoutKey key{};
  key.period = period;
  key.year = EuYear();
  const char* job = "VAT";
  switch (parameter) {
    case 0: key.owner = 1; key.form = quarterly ? 15 : 30; break;
    // Monthly printouts have the even form numbers and quarterly ones the next odd number:
    // VAT-UE/A is 4 or 5, VAT-UE/B 6 or 7, VAT-UE/C 8 or 9.
    case 1: key.owner = 7; key.form = 4 + (quarterly ? 1 : 0); break;
    case 2: key.owner = 7; key.form = 6 + (quarterly ? 1 : 0); break;
    case 3: key.owner = 7; key.form = 8 + (quarterly ? 1 : 0); break;
    default:
      key.owner = 7;
      key.form = 10 + (quarterly ? 1 : 0);
      if (EuYear() < kFirstYearOfComposedForms) job = "KVU";
      break;
  }
  // A parameter outside 0 to 4 was handled as the correction by the default case, so the title
  // follows it and the index stays inside kTitles.
  if (parameter < 0 || parameter > 4) parameter = 4;
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, job, kTitles[parameter], kEuPrintFlags);
  return 0;
}

int PrintVatUeSummary(int) {
  FilterDefinition* filters = VatUeListFilters();
  DbfTable* t = VatUeTable();
  if (!filters || !t) return 0;
  // The loop below runs through the whole table, so the position is kept for the redraw.
  const int32_t at = d4recno(t);
  OpenFiltersWindow(filters);
  if (filters->off) return RedrawVatUeList(at);
  char status[256] = {0};
  MakeFilterStatusString(filters, status);
  // The 26 places correspond to the entries of kSummaryCountries; the loops and the page lines
  // below rely on the same number.
  double deliveries[26] = {0}, acquisitions[26] = {0}, deliveryTotal = 0, acquisitionTotal = 0;
  // The list's tag is selected for the scan and the earlier one put back afterwards, so the order
  // of the table is unchanged for others.
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, VatUeListTag());
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || FilterFunction(filters) != 45) continue;
    const char kind = f4char(V("TYZ"));
    // Movements carry no amount and have no column in the summary.
    if (kind == 'M') continue;
    // The field's contents are taken with an explicit length of 2, as a dbf field does not end
    // with a zero byte.
    const std::string country(f4ptr(V("KOK")), 2);
    // A corrected row counts with its corrected amount alone, not with both.
    const double amount = f4double(V(f4char(V("KOR")) == 'T' ? "KKW" : "KWO"));
    // A country that is not in the table keeps -1: its amount enters the total but no line, so a
    // total can exceed the sum of the lines above it.
    int index = -1;
    for (int i = 0; i < 26; ++i)
      if (country == kSummaryCountries[i]) index = i;
    // Goods and services are added into one column of deliveries.
    if (kind == 'S' || kind == 'U') {
      deliveryTotal += amount;
      if (index >= 0) deliveries[index] += amount;
    } else if (kind == 'Z') {
      acquisitionTotal += amount;
      if (index >= 0) acquisitions[index] += amount;
    }
  }
  d4tag_select(t, saved);
  const PrintoutKey none{};
  RunEuPagePrint("UES", "Podsumowanie VAT-UE", kSummaryWidth, kSummaryHeight, none, 1, 1, [&](PrintJob* job) {
    EuFormPages page(job, SummaryPage, nullptr, 0, kSummaryWidth, kSummaryHeight);
    if (!page.Ready()) return -1;
    page.CopyRun(1, kSummaryHeight, 1);
    page.Put(1, 1, ::Trimmed(Taxpayer("NA1")));
    page.Put(2, 1, ::Trimmed(Taxpayer("NA2")));
    page.Put(5, 6, QuickStr(status, -1, kQsTrimRight));
    // Both branches give 12 characters, so a zero shows as blanks without shifting the column.
    auto amount = [](double v) { return v == 0 ? std::string(12, ' ') : std::string(PrintfQStr("%12.0f", v)); };
    // Countries stand on every second line: the first on 10, the last on 10 + 2*25 = 60, and the
    // totals on 62, just inside the 63 lines of the page.
    for (int i = 0; i < 26; ++i) {
      page.Put(10 + 2 * i, 43, amount(deliveries[i]));
      page.Put(10 + 2 * i, 59, amount(acquisitions[i]));
    }
    page.Put(10 + 2 * 26, 43, PrintfQStr("%12.0f", deliveryTotal));
    page.Put(10 + 2 * 26, 59, PrintfQStr("%12.0f", acquisitionTotal));
    page.End(0);
    return page.Failed() ? -1 : 1;
  }, false);
  // The filter chosen for the summary belongs to the list as well, so its reset is offered before
  // the list is drawn again.
  AskResetFilter(filters);
  return RedrawVatUeList(at);
}
