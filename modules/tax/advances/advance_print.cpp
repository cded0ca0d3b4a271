/*
 * Prints the advance calculations, the summaries of revenue and costs by source, and the health
 * contribution sheet. The first two give a SlotPrintout and a fill function to RunSlotPrintout,
 * which loads the page resources, points the shared DeklCtx at its buffers, runs the fill, shows
 * the page and passes on the storing key if that succeeded. The fills read the current records of
 * the advance and partners tables, so both must already be positioned. The health sheet is laid
 * out in a TextPage, shown from memory and printed on F2, without a storing key.
 */
#include "modules/tax/advances/advance_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_health.h"
#include "modules/tax/advances/advance_record.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"

namespace {

enum : unsigned { kMsgPitTitle = 191, kMsgPitLTitle = 192, kMsgSummaryTitle = 385 };
constexpr unsigned kAmount = 514, kWhole = 512, kWholeAlways = 0, kTwoDecimals = 2, kShare = 515;
constexpr int kAmountWidth = 11, kShareWidth = 7;
constexpr int kPrintOptions = 2304, kScalePrintOptions = 6400;
constexpr uint8_t kStoredClass = 1;
// Stored-printout kinds: the calculations (monthly / quarterly) and the
// summaries of the sources.
constexpr uint8_t kScaleMonthly = 17, kScaleQuarterly = 21, kLinearMonthly = 18, kLinearQuarterly = 22;
constexpr uint8_t kLinearSummaryMonthly = 23, kLinearSummaryQuarterly = 24;
constexpr uint8_t kScaleSummaryMonthly = 25, kScaleSummaryQuarterly = 26;
constexpr int kTitleLength = 70, kFirmNameLength = 60;

inline constexpr int (*ScalePage)() = TaxResource<1015>;
inline constexpr int (*ScaleSlots)() = TaxResource<1016>;
inline constexpr int (*LinearPage)() = TaxResource<1007>;
inline constexpr int (*LinearSlots)() = TaxResource<1008>;
inline constexpr int (*LinearSummaryPage)() = TaxResource<1039>;
inline constexpr int (*LinearSummarySlots)() = TaxResource<1040>;
inline constexpr int (*ScaleSummaryPage)() = TaxResource<1041>;
inline constexpr int (*ScaleSummarySlots)() = TaxResource<1042>;
inline constexpr int (*HealthPage)() = TaxResource<1043>;

int WorkingYear() { return EnvCurrent()->workingYear; }
bool Quarterly(const AdvanceWorkRecord* w) { return w->quarterly == 'T'; }

std::string MonthName(int month) {
  return month >= 1 && month <= 12 ? Trim(MonthTable[month - 1].name) : std::string();
}

// The resource's bytes into the buffer; false when it is missing or short.
bool Loaded(ResourceIdFunc id, void* buffer, int size) {
  unsigned have = 0;
  // The size is checked before loading, so a resource shorter than the buffer is refused whole
  // rather than leaving a page half filled. A longer one passes, and `size` limits what is asked
  // for.
  if (!FindResourceData(kMsgClassActive, id(), &have) || have < static_cast<unsigned>(size)) return false;
  EnvLoadBinResource(buffer, size, id);
  return true;
}

// ---- a page filled by slots ---------------------------------------------------

void Amount(int slot, double value, unsigned format = kAmount, int width = kAmountWidth) {
  // Writes through DeklCtx, as the Text overloads do, so these helpers work only inside a fill
  // function run by RunSlotPrintout.
  copy_dekl_double(slot, 0, value, width, format);
}
void Text(int slot, DbfField* f) {
  if (f) copy_dekl_maxfield(slot, 0, f);
}
void Text(int slot, const std::string& text) {
  if (!text.empty()) copy_dekl_maxstring(slot, 0, text.c_str());
}
void Partner() {
  Text(2, PartnerField("NAZ"));
  Text(3, PartnerField("IM1"));
  Text(4, PartnerField("NIP"));
}

// Overwrites `word` in the row (from 1) of the page's text with `with`.
void ReplaceInRow(char* text, int width, int row, const char* word, const char* with) {
  // The page is one block of rows without line breaks: with a width of 119, row 47 starts at
  // offset 46 * 119 = 5474. The search stays within that row, and a word that is not there leaves
  // the page unchanged.
  char* line = text + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width);
  const std::string s(line, static_cast<std::size_t>(width));
  const std::size_t at = s.find(word);
  if (at != std::string::npos)
    std::memcpy(line + at, with, std::min(std::strlen(with), static_cast<std::size_t>(width) - at));
}

std::string Title(unsigned message, const std::string& period) {
  return PrintfQStr(MSGID(message), std::string(TrimFldsToQStr_(PartnerField("NAZ"), nullptr)).c_str(), period.c_str(), WorkingYear());
}

// Identifies a printout both when it is stored and when ReprintArchive looks it up, so the two
// must build it alike; renumbering a kind would cut off the printouts already stored under it. The
// period is a month for the calculations and the period's own number for the summaries: the second
// quarter is 6 in the first case and 2 in the second.
PrintoutKey KeyOf(uint8_t kind, long partner, int period) {
  return PrintoutKey{kStoredClass, kind, static_cast<int32_t>(partner), period, WorkingYear()};
}

// ---- the calculations -----------------------------------------------------------

double A(const AdvanceWorkRecord* w, const char* name) { return AdvanceAmount(*w->kind, name); }

// Values go into slots 1 to 30 of the values layer, while `text` is the page's fixed wording,
// touched just for the quarterly words. The highest slot used must agree with the slot count given
// in PrintCalculation.
void FillScale(const AdvanceWorkRecord* w, int month, char* text, int width) {
  Text(1, PrintfQStr("%s %d", AdvancePeriodName(w, month), WorkingYear()));
  Partner();
  Amount(5, A(w, "R19"));
  // A negative difference prints as 0: with R28 = 500 and R24 = 800 the slot gets 0, not -300.
  Amount(6, std::max(0.0, A(w, "R28") - A(w, "R24")));
  Amount(7, A(w, "R21"));
  // The position decides the slot: R23 goes to slot 8 and RE4, the fifteenth, to slot 22.
  // Inserting or reordering a name shifts the amounts against the printed labels.
  const char* rows[] = {"R23", "R24", "R25", "R27", "R28", "R29", "R22", "R26", "R30", "R33", "R43", "R41",
                        "R37", "RE3", "RE4"};
  for (int i = 0; i < 15; ++i) Amount(8 + i, A(w, rows[i]));
  Amount(23, A(w, "R44"), kWholeAlways, 10);
  Amount(24, A(w, "R45"), kTwoDecimals);
  Amount(25, A(w, "R57"), kWhole, 10);
  Amount(26, A(w, "R58"));
  Text(27, std::string(TrimFldsToQStr_(AdvanceField(*w->kind, "R49"), nullptr)));
  Amount(28, A(w, "R59"), kWhole, 10);
  Amount(29, A(w, "R52"), kWhole, 10);
  Amount(30, A(w, "R53"), kWholeAlways, 10);
  // The replacements are 11 characters long against the 8 they look for, so they also blank the
  // three characters after the word. The row numbers belong to this page's resource and must
  // follow any change of its layout.
  if (Quarterly(w) && IsQuarterEndMonth(month)) {
    ReplaceInRow(text, width, 47, "miesiące"_cp, "kwartały   "_cp);
    ReplaceInRow(text, width, 49, "miesiąc "_cp, "kwartał    "_cp);
  }
}

void FillLinear(const AdvanceWorkRecord* w, int month, char* text, int width) {
  Text(1, PrintfQStr("%s %d", AdvancePeriodName(w, month), WorkingYear()));
  Partner();
  // Also in slot order, not in order of field name: R69 is sixth and lands in slot 10. The ten
  // names take slots 5 to 14, and the lines below go on from 15.
  const char* amounts[] = {"R19", "R20", "R21", "R29", "R23", "R69", "R78", "R26", "R67", "R68"};
  for (int i = 0; i < 10; ++i) Amount(5 + i, A(w, amounts[i]));
  Amount(15, A(w, "R27"), kWhole);
  Amount(16, A(w, "R28"));
  Amount(17, A(w, "R31"), kWhole);
  Amount(18, A(w, "R32"), kWhole);
  Amount(19, A(w, "R41"), kWhole);
  if (Quarterly(w) && IsQuarterEndMonth(month)) {
    ReplaceInRow(text, width, 39, "miesiące"_cp, "kwartały   "_cp);
    ReplaceInRow(text, width, 41, "miesiąc "_cp, "kwartał    "_cp);
  }
}

int PrintCalculation(AdvanceWorkRecord* w, int month) {
  const bool linear = w->kind->linear;
  // A partner who settles quarterly still gets the monthly kind for a month inside a quarter: May
  // is stored as monthly, June as quarterly.
  const bool quarterly = Quarterly(w) && IsQuarterEndMonth(month);
  SlotPrintout p{linear ? "PITL" : "PIT",
                 linear ? "PIT-L" : "PIT",
                 linear ? kPrintOptions : kScalePrintOptions,
                 119,
                 linear ? 47 : 51,
                 linear ? LinearPage : ScalePage,
                 linear ? LinearSlots : ScaleSlots,
                 linear ? 19 : 30,
                 Title(linear ? kMsgPitLTitle : kMsgPitTitle, AdvancePeriodName(w, month)),
                 KeyOf(linear ? (quarterly ? kLinearQuarterly : kLinearMonthly)
                              : (quarterly ? kScaleQuarterly : kScaleMonthly),
                       w->partnerCode, month)};
  RunSlotPrintout(p, [&](char* text) {
    linear ? FillLinear(w, month, text, p.width) : FillScale(w, month, text, p.width);
  });
  return 0;
}

int ReprintArchive(const AdvanceKind& kind, int variant, uint8_t monthly, uint8_t quarterly, const char* report,
                   const char* title) {
  // Works from the record the advance table stands on, so the user's current row decides which
  // stored printout is opened.
  DbfField* code = AdvanceField(kind, "KOD");
  DbfField* month = AdvanceField(kind, "MIE");
  if (!code || !month) return 0;
  const PrintoutKey key = KeyOf(variant == 2 ? quarterly : monthly, f4long(code), f4int(month));
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, report, title, kPrintOptions);
  return 0;
}

// ---- the summaries of the sources -------------------------------------------------

struct SourceTotals {
  // The arrays are indexed like the kind's list of sources, so entry i belongs to k.sources[i] in
  // both SumSources and PrintSummary.
  double share[kMaxAdvanceSources] = {};
  double revenue[kMaxAdvanceSources] = {};
  double costs[kMaxAdvanceSources] = {};
};

// Months 1 to the period's last of the partner's records: the highest
// share, revenue and costs at each month's share (rounded to grosze when
// `rounded`).  false when a record could not be reached.
bool SumSources(const AdvanceWorkRecord* w, int lastMonth, bool rounded, SourceTotals* t) {
  const AdvanceKind& k = *w->kind;
  DbfTable* table = AdvanceTable(k);
  bool ok = table != nullptr;
  for (int m = 1; table && m <= lastMonth; ++m) {
    if (SeekAdvancePeriod(table, w->partnerCode, m) != 0) {
      // A missing month adds nothing, yet the later months are still summed.
      ok = false;
      continue;
    }
    for (int i = 0; i < k.sourceCount; ++i) {
      const AdvanceSource& s = k.sources[i];
      const double share = AdvanceAmount(k, s.share);
      double revenue = AdvanceAmount(k, s.revenue) * share / 100, costs = AdvanceAmount(k, s.costs) * share / 100;
      // Rounding comes before adding. Three months of 100.00 at a share of 33.333 give 3 * 33.33 =
      // 99.99, where rounding the sum would give 100.00.
      if (rounded) revenue = ROUND(revenue, 2), costs = ROUND(costs, 2);
      // The share is a maximum, not an average, so it need not match the sums: 1000 at 50% and
      // then 1000 at 25% show a share of 50 beside a revenue of 750.
      t->share[i] = std::max(t->share[i], share);
      t->revenue[i] += revenue;
      t->costs[i] += costs;
    }
  }
  return ok;
}

std::string SourceName(const AdvanceSource& s) {
  // A source without a partner field of its own is named after the taxpayer's firm, cut to 60
  // characters.
  if (s.partnerName) return std::string(TrimFldsToQStr_(PartnerField(s.partnerName), nullptr));
  return std::string(TrimFldsToQStr_(BoundField(&TaxpayerBinding, "NA1"), nullptr)).substr(0, kFirmNameLength);
}

// Takes five slots in a row from `first`, which is why PrintSummary steps its blocks by 5.
void Source(int first, const AdvanceSource& s, const SourceTotals& t, int i) {
  Text(first, SourceName(s));
  Amount(first + 1, t.share[i], kShare, kShareWidth);
  Amount(first + 2, t.revenue[i]);
  Amount(first + 3, t.costs[i]);
  Amount(first + 4, t.revenue[i] - t.costs[i]);
}

void Totals(int first, double revenue, double costs) {
  Amount(first, revenue);
  Amount(first + 1, costs);
  Amount(first + 2, revenue - costs);
}

int PrintSummary(AdvanceWorkRecord* w, int period) {
  const AdvanceKind& k = *w->kind;
  DbfTable* table = AdvanceTable(k);
  if (!table) return 0;
  // SumSources moves the table, so the record number is kept and the table returned to it before
  // anything is shown.
  const int32_t current = d4recno(table);
  const bool quarterly = Quarterly(w);
  // The second quarter covers months 1 to 6; the cap keeps the loop within the year.
  const int lastMonth = quarterly ? std::min(12, 3 * period) : period;
  SourceTotals t;
  SumSources(w, lastMonth, !k.linear, &t);
  if (current > 0) d4go(table, current);
  const std::string name = quarterly ? QuarterRoman(period) : MonthName(period);
  SlotPrintout p{k.linear ? "PITLA" : "PITA",
                 "ZESTAWIENIE PRZYCHODÓW"_cp,
                 kPrintOptions,
                 k.linear ? 120 : 121,
                 k.linear ? 30 : 50,
                 k.linear ? LinearSummaryPage : ScaleSummaryPage,
                 k.linear ? LinearSummarySlots : ScaleSummarySlots,
                 k.linear ? 47 : 80,
                 Title(kMsgSummaryTitle, name),
                 KeyOf(k.linear ? (quarterly ? kLinearSummaryQuarterly : kLinearSummaryMonthly)
                                : (quarterly ? kScaleSummaryQuarterly : kScaleSummaryMonthly),
                       w->partnerCode, period)};
  RunSlotPrintout(p, [&](char*) {
    Text(1, PeriodLabel(period, w->quarterly));
    Partner();
    double revenue[3] = {}, costs[3] = {};
    int business = 0, zone = 0, rental = 0;
    for (int i = 0; i < k.sourceCount; ++i) {
      const AdvanceSource& s = k.sources[i];
      int first = 0;
      // Slots 1 to 4 hold the period and the partner, so the first business block starts at 5. In
      // the scale summary eight business blocks end at 44, two zone blocks fill 45 to 54, the
      // totals 55 to 57, four rental blocks 58 to 77 and the last totals 78 to 80. One more source
      // in a group would overwrite the slots of the next.
      if (s.group == kSourceBusiness) first = 5 * ++business;
      else if (s.group == kSourceZone) first = 45 + 5 * zone++;
      else first = 58 + 5 * rental++;
      Source(first, s, t, i);
      // Zone sources are totalled together with business ones; rental is kept apart for its own
      // totals.
      const int group = s.group == kSourceRental ? 2 : 0;
      revenue[group] += t.revenue[i];
      costs[group] += t.costs[i];
    }
    if (k.linear) {
      Totals(45, revenue[0], costs[0]);
    } else {
      Totals(55, revenue[0], costs[0]);
      Totals(78, revenue[2], costs[2]);
    }
  });
  return 0;
}

// ---- the health computation ---------------------------------------------------------

constexpr int kHealthWidth = 121, kHealthRows = 47;
// Rows and columns here are counted from 1, as Put expects, and are tied to the layout of the
// page's resource.
constexpr int kTableFirstRow = 9, kLowerFirstRow = 23, kAmountColumn = 60;

struct TextPage {
  std::vector<char> text, bold;
  // `bold` takes its size from `text`, so `text` must stay declared first: members are initialised
  // in order of declaration.
  TextPage() : text(static_cast<std::size_t>(kHealthWidth * kHealthRows) + 1, ' '), bold(text.size(), ' ') {}
  void Put(int row, int col, const std::string& s) {  // row and column from 1
    // A row outside the page is ignored and text past the right edge is cut, so a long name cannot
    // run into the next row. An empty string writes nothing and leaves what stands there.
    if (row < 1 || row > kHealthRows || col < 1) return;
    for (std::size_t i = 0; i < s.size() && col - 1 + static_cast<int>(i) < kHealthWidth; ++i)
      text[static_cast<std::size_t>((row - 1) * kHealthWidth + col - 1) + i] = s[i];
  }
  void Centre(int row, const std::string& s) {
    // A text of 21 characters starts at column (121 - 21) / 2 + 1 = 51. From 123 characters the
    // column falls below 1 and Put drops the text altogether.
    Put(row, (kHealthWidth - static_cast<int>(s.size())) / 2 + 1, s);
  }
  void Number(int row, int col, double v) { Put(row, col, PrintfQStr("%11.2f", v)); }
  void Template(ResourceIdFunc id) {
    unsigned size = 0;
    const unsigned char* data = FindResourceData(kMsgClassActive, id(), &size);
    if (!data) return;
    std::string t(reinterpret_cast<const char*>(data), size);
    // The text ends at the first zero byte, if there is one; lines may end in LF or CR LF.
    t = t.substr(0, t.find('\0'));
    std::size_t at = 0;
    for (int row = 1; row <= kHealthRows && at < t.size(); ++row) {
      const std::size_t end = t.find('\n', at);
      std::string line = t.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Put(row, 1, line);
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
};

void FillHealthPage(const AdvanceWorkRecord* w, TextPage* p) {
  const int year = WorkingYear();
  const int month = w->month;
  const AdvanceHealthFigures h = AdvanceHealthOfMonth(w, month);
  // Must come first, since the template's lines would otherwise overwrite the figures.
  p->Template(HealthPage);
  p->Centre(2, std::string(TrimFldsToQStr_(PartnerField("IM1"), nullptr)) + " " + std::string(TrimFldsToQStr_(PartnerField("NAZ"), nullptr)));
  p->Centre(3, PrintfQStr("%s %i", MonthName(month).c_str(), year));
  if (month == 1 && year >= 2023) p->Centre(4, PrintfQStr("(dane z roku %i)", year - 1));
  for (int m = 1; m <= 12; ++m) {
    const HealthIncomeRow& r = w->healthRows[m];
    const int row = kTableFirstRow + m - 1;
    p->Put(row, 2, PrintfQStr("%2i", m));
    const double amounts[9] = {r.monthRevenue, r.monthCosts, r.social, r.stockAdjustment, r.baseReduction,
                               r.cumulativeRevenue, r.cumulativeDeductions, std::max(0.0, r.cumulativeIncome),
                               r.monthHealthIncome};
    // Nine columns of 11 characters, 13 apart: the last starts at 111 and ends at 121, the page's
    // full width, so there is no room for a tenth.
    for (int i = 0; i < 9; ++i) p->Number(row, 7 + 13 * i, amounts[i]);
  }
  const int s = h.sourceMonth;
  if (h.fixedJanuary) {
    // The fixed base has no income behind it, so the rows of the income's derivation stay as in
    // the template.
    p->Number(kLowerFirstRow + 2, kAmountColumn, h.base);
  } else {
    double before = 0;
    // Shows how the month's income follows from the running total. For April the source month is
    // 3: the first row names March with its cumulative income, the second February with the sum of
    // months 1 and 2, the third gives the income used. With source month 1 nothing comes before,
    // so the sum is 0 and no month is named.
    for (int m = 1; m < s; ++m) before += w->healthRows[m].monthHealthIncome;
    const bool second = s == 1;
    p->Put(kLowerFirstRow, 22, second ? std::string() : MonthName(s));
    p->Number(kLowerFirstRow, kAmountColumn, std::max(0.0, w->healthRows[s].cumulativeIncome));
    p->Put(kLowerFirstRow + 1, 22, second ? std::string() : MonthName(s - 1));
    p->Number(kLowerFirstRow + 1, kAmountColumn, before);
    p->Number(kLowerFirstRow + 2, kAmountColumn, h.income);
  }
  p->Number(kLowerFirstRow + 4, kAmountColumn, h.minimumBase);
  p->Number(kLowerFirstRow + 5, kAmountColumn, h.base);
  p->Number(kLowerFirstRow + 6, kAmountColumn, h.computed);
  p->Number(kLowerFirstRow + 7, kAmountColumn, h.minimumContribution);
  p->Number(kLowerFirstRow + 9, kAmountColumn, h.contribution);
}

int PrintHealth(AdvanceWorkRecord* w, const char* report, const char* title) {
  TextPage p;
  FillHealthPage(w, &p);
  // The selected table is remembered and restored around the viewer, so the caller's selection
  // holds whatever the viewer does.
  const int previous = w4select(-1);
  const int key = edytuj_memory(p.text.data(), p.bold.data(), kHealthRows, kHealthWidth, title, 1, 1, 1);
  w4select(previous);
  if (key != kKeyF2) return 0;
  if (init_prn(TaxpayerBinding.table, report, title, kHealthWidth, kPrintOptions) == 0)
    PrintTextPageCopies(p.text.data(), p.bold.data(), kHealthWidth, kHealthRows);
  deinit_prn();
  return 0;
}

}  // namespace

int RunSlotPrintout(const SlotPrintout& p, const std::function<void(char* text)>& fill) {
  DeclarationOptionsRecord& o = DeclarationOptions;
  // Giving up in the options window returns 1 before the printer or any temporary file is touched.
  if (!DeclPrintOptions(p.title, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, 1, &o.flag[kDeclPrintZeros]))
    return 1;
  EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(o.flag[kDeclPrintZeros]);
  int rc = 1;
  if (init_prn(TaxpayerBinding.table, p.report, p.title, p.width, p.options) == 0) {
    const int bytes = p.width * p.height;
    // Two layers of the same size: `text` takes the page's wording, `values` what the fill writes,
    // and they are joined when the page is written. The slot table has two bytes for each slot.
    std::vector<char> text(static_cast<std::size_t>(bytes), ' '), values(text.size(), ' ');
    std::vector<unsigned char> slots(static_cast<std::size_t>(2 * p.slotCount));
    const bool ready = Loaded(p.page, text.data(), bytes) &&
                       Loaded(p.slots, slots.data(), static_cast<int>(slots.size()));
    PrintJob job{};
    std::snprintf(job.title, sizeof job.title, "%s", p.jobTitle.substr(0, kTitleLength).c_str());
    char today[9] = {};
    // Copies the eight characters of the date; the ninth byte stays 0 and ends the string.
    std::memcpy(today, get_cur_das(0), 8);
    std::snprintf(job.subtitle, sizeof job.subtitle, "Data opracowania - %s", FullDateQStr(today));
    job.pageWidth = static_cast<int16_t>(p.width);
    job.pageHeight = static_cast<int16_t>(p.height);
    job.declarationFlag = 1;
    if (open_tmp_edit_file(&job) == 0) {
      if (ready) {
        // The context points into local buffers, so it is cleared right after the fill; left set,
        // it would point at freed memory once this block ends.
        DeklCtx = DeklPage{values.data(), slots.data(), static_cast<uint32_t>(p.width),
                           static_cast<uint32_t>(p.height), 0, static_cast<uint32_t>(slots.size())};
        fill(text.data());
        DeklCtx = DeklPage{};
        if (write_page_edit_file(&job, 1, text.data(), values.data(), p.width, p.height, 0, -1) == 0)
          rc = edytuj_i_drukuj(&job, 1, p.title, 1, 1) == 0 ? 0 : 1;
      }
      // The key is handed over only when the page was written and the viewer returned 0; after a
      // failure the file is closed without one.
      close_tmp_edit_file(rc == 0 ? &p.key : nullptr, rc == 0 ? 0 : 1);
    }
  }
  deinit_prn();
  return rc;
}

const char* AdvancePeriodName(const AdvanceWorkRecord* w, int month) {
  // The quarter's name appears just in its last month: for a quarterly partner month 6 gives
  // quarter 6 / 3 = 2, while month 5 keeps its own name.
  if (Quarterly(w) && IsQuarterEndMonth(month)) return QuarterRoman(month / 3);
  // Formatted into a string buffer because MonthName returns a temporary, whose characters would
  // be gone after the return.
  return PrintfQStr("%s", MonthName(month).c_str());
}

const char* PeriodLabel(int period, char quarterly) {
  const bool q = quarterly == 'T';
  const std::string name = q ? QuarterRoman(period) : MonthName(period);
  // A first period stands alone; later ones print as a range from the start of the year, so month
  // 3 gives January to March.
  if (period == 1) return PrintfQStr("%s %d", name.c_str(), WorkingYear());
  return PrintfQStr("%s - %s %d", q ? "I" : "Styczeń"_cp, name.c_str(), WorkingYear());
}

int PrintPit5Advance(AdvanceWorkRecord* w, int month) { return PrintCalculation(w, month); }
int PrintPit5LAdvance(AdvanceWorkRecord* w, int month) { return PrintCalculation(w, month); }

int Pit5PrintArchive(int variant) {
  // The kinds and the report name must match those PrintCalculation uses for the same form, or the
  // stored printout is not found.
  return ReprintArchive(kPit5Advances, variant, kScaleMonthly, kScaleQuarterly, "PIT", "PIT");
}
int Pit5LPrintArchive(int variant) {
  return ReprintArchive(kPit5LAdvances, variant, kLinearMonthly, kLinearQuarterly, "PITL", "PIT-L");
}

int PrintPit5IncomeSummary(AdvanceWorkRecord* w, int period) { return PrintSummary(w, period); }
int PrintPit5LSourcesSummary2022(AdvanceWorkRecord* w, int period) { return PrintSummary(w, period); }

int PrintHealthCalcPit(AdvanceWorkRecord* w) {
  return PrintHealth(w, "PIZ", "ZDROWOTNE - obliczenia  PIT");
}
int PrintHealthCalcPitL(AdvanceWorkRecord* w) {
  return PrintHealth(w, "PLZ", "ZDROWOTNE - obliczenia  PIT-L");
}
