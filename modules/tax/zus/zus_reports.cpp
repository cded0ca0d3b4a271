/*
 * Adds up an owner's monthly ZUS records and lays them out in two ways: a two-page settlement
 * report over a range of months, and a one-page text summary of the year. Both start from a
 * partner the user picks; its record number is the owner's code, and its row must stay current
 * because names and addresses are read from it while the pages are filled. The report goes from
 * sums to templates with values laid over them, then to the preview. The summary is built as a
 * block of characters in memory, shown, and printed on F2. The table's tag and position are put
 * back after each pass over the records.
 */
#include "modules/tax/zus/zus_reports.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_print.h"
#include "env/print/page_sink.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/zus_record.h"
#include "modules/tax/zus/zus_browse.h"

namespace {

enum : unsigned {
  kMsgRange = 194,         // "Podaj miesięczny zakres raportu - od"
  kMsgBadMonth = 50137,    // "Nielegalny miesiąc !"
};

inline constexpr int (*ReportPage1)() = TaxResource<2>;
inline constexpr int (*ReportPage2)() = TaxResource<3>;
inline constexpr int (*SummaryPage)() = TaxResource<2016>;

// The summary is one flat buffer of 81 * 53 = 4293 characters without line ends, so a row is found
// only by multiplying with the width.
constexpr int kReportWidth = 120, kReportHeight = 63;
constexpr int kSummaryWidth = 81, kSummaryHeight = 53;
// The settlement report's stored printouts: owner 1, form 4.
constexpr uint8_t kStoredOwner = 1, kStoredForm = 4;

DbfTable* T() { return OwnerZusContributionsBinding.table; }
double A(const char* name) { return ZusAmount(name); }
long L(const char* name) { return ZusNumber(name); }
char C(const char* name) { return ZusFlag(name); }

// Right-aligns the number with blanks: 12 in width 5 gives "   12". The width is a minimum, so a
// value must fit it, or the key parts after it shift.
std::string Key(long value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*ld", width, value);
  return text;
}

// Seeks a key prefix on tag `tag` of Q5ZUWS; 0 found.
int Seek(int tag, const std::string& key) {
  // The chosen tag stays selected, so a d4skip after a successful seek walks on in that tag's
  // order. Callers treat a nonzero result as nothing found, the -1 for a missing table or tag
  // included.
  DbfTable* t = T();
  if (!t || !OwnerZusContributionsBinding.tags[tag]) return -1;
  d4tag_select(t, OwnerZusContributionsBinding.tags[tag]);
  return d4seek_n(t, key.c_str(), static_cast<int>(key.size()));
}

// Keeps the table's tag and position.
struct KeptPosition {
  // The members are filled in this order, so `t` has to come first. The destructor goes back only
  // to a record within the table; a position past the last one, as at end of file, is not
  // restored, though the tag is.
  DbfTable* t = T();
  DbfTag* tag = t ? d4tag_selected(t) : nullptr;
  int32_t record = t ? d4recno(t) : 0;
  ~KeptPosition() {
    if (!t) return;
    d4tag_select(t, tag);
    if (record > 0 && record <= d4reccount(t)) d4go(t, record);
  }
};

// Adds the current record (owner's when `owner`) to the sums.
void AddRecord(ZusReportSums* s, bool owner) {
  // Only the owner's record can count as a holiday month. Its pension, disability and accident
  // amounts then go to the budget's sums instead of the insured's.
  const bool holiday = owner && L("ILR") == 1;
  // Counts records, not people: an owner with two co-workers over three months gives 9.
  s->insured += 1;
  s->pension += A("KSE");
  s->disability += A("KSR");
  // The joint amounts come from their own fields and are not added up from the two parts.
  s->both += A("SES");
  if (!holiday) {
    s->insuredPension += A("KEU");
    s->insuredDisability += A("KRU");
  } else {
    s->budgetPension += A("KEU");
    s->budgetDisability += A("KRU");
  }
  s->payerPension += A("KEP");
  s->payerDisability += A("KRP");
  s->payerBoth += A("SEP");
  s->sickness += A("SUC");
  // The holiday flag alone does not move the sickness amount; ILP must be 1 too. Otherwise the
  // amount stays with the insured, and KCP is added to it.
  if (holiday && L("ILP") == 1)
    s->budgetSickness += A("KCU");
  else
    s->insuredSickness += A("KCU") + A("KCP");
  // The owner's accident amount is read from KWU and a co-worker's from KWP, so one record feeds
  // just one of the three accident sums.
  if (owner) {
    if (holiday)
      s->budgetAccident += A("KWU");
    else
      s->insuredAccident += A("KWU");
  } else {
    s->payerAccident += A("KWP");
  }
  s->health += A("NSP");
  // Left out only when the owner's record has both ILR and ILI at 1; a holiday month without ILI
  // still adds its fund amount.
  if (!(holiday && L("ILI") == 1)) s->fund += A("SFP");
  s->socialPaid += A("NAL");
  s->fundPaid += A("KZ2");
  s->surcharges += A("DUS") + A("DUZ") + A("DFF");
}

// ---- the settlement report ------------------------------------------------------------

int g_firstMonth = 1;

// Returns 0 to accept the field and 1 to refuse it. An accepted month is kept in g_firstMonth, as
// ValidLast sees only its own field.
int ValidFirst(EntryField* field) {
  const int v = *static_cast<int*>(field->data);
  if (v < 1 || v > 12) {
    Uwaga(MSGID(kMsgBadMonth));
    return 1;
  }
  g_firstMonth = v;
  return 0;
}
int ValidLast(EntryField* field) {
  const int v = *static_cast<int*>(field->data);
  // The range may be a single month: with 4 as the first month, 4 to 12 are accepted.
  if (v < g_firstMonth || v > 12) {
    Uwaga(MSGID(kMsgBadMonth));
    return 1;
  }
  return 0;
}

// "Podaj miesięczny zakres raportu - od" mm "do" mm; false after Esc.
bool AskRange(int* first, int* last) {
  // The columns follow from the prompt's length: with a length of 37 the first month stands at
  // column 38, "do" at 41 and the last month at 44.
  int remembered = -1;
  const int len = StatusLinePrompt(MSGID(kMsgRange), &remembered);
  if (len < 0) return false;
  // Gives ValidLast a lower bound even if ValidFirst has not run yet.
  g_firstMonth = *first;
  g4int(0, len + 1, first);
  g4picture("99");
  g4valid(ValidFirst);
  w4(0, len + 4, "do");
  g4int(0, len + 7, last);
  g4picture("99");
  g4valid(ValidLast);
  const int key = StatusLineRead(remembered);
  return key == kKeyEnter || key == kKeyF2;
}

constexpr unsigned kReportAmount = PtAmount(12, 2u | 0x20u);  // no thousands groups

void Amount(PrintContext* ctx, int row, int col, double value) {
  PrintDouble(ctx, kPtCell, row, col, kPtValue, value, kReportAmount);
}
void Text(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}
// A field missing from the partners table leaves its place on the form empty.
void Partner(PrintContext* ctx, int row, int col, const char* name) {
  if (DbfField* f = PartnerField(name)) PrintField(ctx, kPtCell, row, col, kPtValue, f, 0u);
}
std::string Two(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

void FillReportPage1(PrintContext* ctx, const ZusReportSums& s, int first, int last) {
  const std::string year = std::to_string(EnvCurrent()->workingYear);
  Text(ctx, 0, 37, year);
  Text(ctx, 0, 50, Two(first));
  Text(ctx, 0, 61, Two(last));
  Text(ctx, 3, 33, "1");
  Text(ctx, 3, 36, year);
  static const struct {
    int row, col;
    const char* field;
  } kPlaces[] = {{7, 13, "NIP"},  {8, 13, "PES"},  {8, 62, "TID"},  {9, 31, "NUD"},  {11, 21, "NAZ"},
                 {12, 21, "IM1"}, {12, 106, "DAU"}, {16, 20, "KOD"}, {16, 69, "MIA"}, {17, 13, "ULI"},
                 {18, 15, "NRD"}, {18, 43, "NRM"}, {18, 63, "GMI"}, {19, 15, "TEL"}, {19, 66, "TEF"}};
  for (const auto& p : kPlaces) Partner(ctx, p.row, p.col, p.field);
  const double rows[][3] = {{s.pension, s.disability, s.both},
                            {s.insuredPension, s.insuredDisability, s.InsuredBoth()},
                            {s.payerPension, s.payerDisability, s.payerBoth},
                            {s.budgetPension, s.budgetDisability, s.BudgetBoth()}};
  // Rows 25, 27, 29 and 31 hold the total, insured, payer and budget amounts; columns 69, 88 and
  // 108 hold pension, disability and both. The columns are not evenly spaced, hence the explicit
  // choice: i = 2, k = 1 puts the payer's disability at row 29, column 88.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) Amount(ctx, 25 + 2 * i, 69 + (k == 0 ? 0 : k == 1 ? 19 : 39), rows[i][k]);
  Amount(ctx, 35, 69, s.sickness);
  Amount(ctx, 35, 88, s.AccidentTotal());
  Amount(ctx, 35, 108, s.SicknessAndAccident());
  Amount(ctx, 37, 69, s.insuredSickness);
  Amount(ctx, 37, 88, s.insuredAccident);
  Amount(ctx, 37, 108, s.InsuredSicknessAndAccident());
  // The payer has no sickness amount, so the accident amount is also the row's total and is
  // printed twice.
  Amount(ctx, 39, 88, s.payerAccident);
  Amount(ctx, 39, 108, s.payerAccident);
  Amount(ctx, 41, 69, s.budgetSickness);
  Amount(ctx, 41, 88, s.budgetAccident);
  Amount(ctx, 41, 108, s.BudgetSicknessAndAccident());
  Amount(ctx, 43, 108, s.ToTransfer());
}

// The health sum serves both as due and as paid, since no separate paid amount is gathered for it;
// TotalPaid counts it the same way.
void FillReportPage2(PrintContext* ctx, const ZusReportSums& s) {
  Amount(ctx, 36, 108, s.ToTransfer());
  Amount(ctx, 40, 47, s.health);
  Amount(ctx, 42, 108, s.health);
  Amount(ctx, 46, 47, s.fund);
  Amount(ctx, 48, 108, s.fund);
  Amount(ctx, 51, 108, s.TotalToPay());
  Amount(ctx, 55, 47, s.socialPaid);
  Amount(ctx, 57, 47, s.health);
  Amount(ctx, 59, 47, s.fundPaid);
  Amount(ctx, 55, 108, s.surcharges);
  Amount(ctx, 59, 108, s.TotalPaid());
}

// ---- the annual summary ---------------------------------------------------------------

struct SummaryLine {
  // `present` tells a month without a record, whose row stays blank, from one whose amounts are
  // all zero.
  bool present = false;
  bool holiday = false;
  long number = 0;
  double base = 0, social = 0, fund = 0, healthBase = 0, health = 0;
};

// Writes no terminator and pads nothing: a longer text is cut at `width`, a shorter one leaves the
// characters already there. The caller must keep col + width within the row, or the text runs into
// the next one.
void PutCell(char* line, int col, int width, const std::string& text) {
  for (int i = 0; i < width && i < static_cast<int>(text.size()); ++i) line[col + i] = text[static_cast<std::size_t>(i)];
}
// Pads on the left to at least `width`, so decimals line up in a column. When the formatting
// yields nothing, the result is all blanks.
std::string AmountText(double value, int width) {
  std::string text(static_cast<std::size_t>(width), ' ');
  std::vector<char> memory(static_cast<std::size_t>(width) + 16, ' ');
  const int n = MemPrintDoubleFmt(memory.data(), value, width, 2u | 0x20u);
  text.assign(memory.data(), static_cast<std::size_t>(n > 0 ? n : 0));
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

// A range whose first month is after its last gives zero sums.
ZusReportSums SumOwnerZusMonths(long owner, int firstMonth, int lastMonth) {
  ZusReportSums s;
  if (!T()) return s;
  KeptPosition kept;
  DbfTable* t = T();
  for (int month = firstMonth; month <= lastMonth; ++month) {
    const int number = LastZusNumber(month, owner);
    // Covers both a month without records and an engine error; either way the month adds nothing.
    if (number <= 0) continue;
    // The key is nine characters, month, owner and number: month 5, owner 12, number 2 give " 5
    // 12 2".
    if (Seek(1, Key(month, 2) + Key(owner, 5) + Key(number, 2)) != 0) continue;
    AddRecord(&s, true);
    // The co-workers are sought on another tag with the same key text, there led by the owner they
    // belong to (RGA). An owner without co-workers simply ends the month here.
    if (Seek(2, Key(month, 2) + Key(owner, 5) + Key(number, 2)) != 0) continue;
    do {
      // The seek finds only the first match; the walk must stop at the first record of another
      // month, owner or number, or it would add other declarations.
      if (L("MIE") != month || L("RGA") != owner || L("NUM") != number) break;
      if (C("TYP") == 'P') AddRecord(&s, false);
    } while (d4skip(t, 1) == 0 && !d4eof(t));
  }
  return s;
}

int ZusSettlementReport() {
  if (!T() || !PartnersBinding.table) return 0;
  if (PickPartnerFromList(0, 0) != 1) return 0;
  int first = 1, last = 12;
  if (!AskRange(&first, &last)) return 0;
  const long owner = d4recno(PartnersBinding.table);
  const ZusReportSums sums = SumOwnerZusMonths(owner, first, last);
  // The surname of the owner, copied into each of its records.
  const std::string surname = TrimFldsToQStr_(PartnerField("NAZ"), nullptr);
  static const char* const kTitle = "ZUS-Raport";
  // deinit_prn is called even when init_prn fails, here and in PrintSummary.
  if (init_prn(T(), "DRR", kTitle, kReportWidth, 0) != 0) {
    deinit_prn();
    return 0;
  }
  PrintPageDefinition definitions[2];
  PrintContext ctx;
  InitPrint(&ctx, kReportWidth, kReportHeight, 0, 0, definitions, sizeof definitions, kTitle);
  // Both pages are defined before the first is begun; `definitions` has room for exactly these
  // two.
  for (int i = 0; i < 2; ++i) PrintDefinePage(&ctx, nullptr, kReportWidth, kReportHeight, 0, 0, nullptr, nullptr, 0);
  int pages = 0;
  if (PrintBeginPage(&ctx)) {
    // The template goes down first and the values are laid over it.
    LayPrintTemplate(&ctx, ReportPage1());
    FillReportPage1(&ctx, sums, first, last);
    PrintEndPage(&ctx);
    ++pages;
  }
  if (PrintBeginPage(&ctx)) {
    LayPrintTemplate(&ctx, ReportPage2());
    FillReportPage2(&ctx, sums);
    PrintEndPage(&ctx);
    ++pages;
  }
  // The preview opens only when both pages were laid and the context reports no failure, so half a
  // report is not shown.
  if (pages == 2 && !ctx.failed) {
    const std::string title = PrintfQStr("DRRB dla %s", surname.c_str());
    edytuj_i_drukuj(&ctx.job, ctx.job.pageCount, title.c_str(), -1, 0);
  }
  // The key holds the partner and the year but not the months, so reports for months 1-3 and 4-6
  // of one owner and year share it.
  PrintoutKey key{kStoredOwner, kStoredForm, static_cast<int32_t>(owner), 0, EnvCurrent()->workingYear};
  close_tmp_edit_file(&key, 0);
  deinit_prn();
  return 0;
}

std::string ZusSummaryPageText(long owner) {
  std::string page(static_cast<std::size_t>(kSummaryWidth * kSummaryHeight), ' ');
  // Points into `page`, which must therefore not be resized while the rows are being filled.
  auto line = [&](int n) { return page.data() + static_cast<std::size_t>(n) * kSummaryWidth; };
  {
    unsigned size = 0;
    const unsigned char* data = FindResourceData(kMsgClassActive, SummaryPage(), &size);
    std::string text = data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    // Cuts the template at its first zero byte, so nothing after the text gets onto the page.
    // Without the resource the page keeps its values on a blank background.
    text = text.substr(0, text.find('\0'));
    std::size_t at = 0;
    // Template lines beyond the 53rd are dropped, and PutCell cuts those longer than 81
    // characters.
    for (int row = 0; row < kSummaryHeight && at < text.size(); ++row) {
      std::size_t end = text.find('\n', at);
      std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!l.empty() && l.back() == '\r') l.pop_back();
      PutCell(line(row), 0, kSummaryWidth, l);
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  const std::string name = TrimFldsToQStr_(PartnerField("IM1"), PartnerField("NAZ"), nullptr);
  PutCell(line(0), 2, kSummaryWidth - 2, name);
  PutCell(line(2), 61, 4, std::to_string(EnvCurrent()->workingYear));
  // Indexed by month directly, so element 0 stays unused.
  SummaryLine owners[13], coworkers[13];
  if (DbfTable* t = T()) {
    KeptPosition kept;
    d4tag_select(t, OwnerZusContributionsBinding.tags[1]);
    for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
      const long month = L("MIE");
      if (L("KOD") != owner || C("TYP") == 'P' || month < 1 || month > 12) continue;
      SummaryLine& o = owners[month];
      // Assigned, not added: a later record of the month replaces the earlier. The tag's key ends
      // in the number, so of records 1 and 2 the second remains.
      o = SummaryLine{true, L("ILR") == 1, L("NUM"), A("WCH"), A("SES") + A("SUS"), A("KZ2"), A("WZD"), A("NSP")};
    }
    // A second pass is needed because the owner's final number of each month is known only after
    // the first one has ended.
    for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
      const long month = L("MIE");
      if (C("TYP") != 'P' || L("RGA") != owner || month < 1 || month > 12) continue;
      // Co-workers of a replaced declaration are passed over: if the owner's line has number 2,
      // those with number 1 do not count.
      if (!owners[month].present || L("NUM") != owners[month].number) continue;
      SummaryLine& c = coworkers[month];
      c.present = true;
      c.number = L("NUM");
      c.base += A("WCH");
      c.social += A("SES") + A("SUS");
      c.fund += A("KZ2");
      c.healthBase += A("WZD");
      c.health += A("NSP");
    }
  }
  double ownerSocial = 0, ownerFund = 0, ownerHealth = 0, coSocial = 0, coFund = 0, coHealth = 0;
  static const char kHoliday[] = "    wakacje";
  for (int m = 1; m <= 12; ++m) {
    const SummaryLine& o = owners[m];
    const SummaryLine& c = coworkers[m];
    // Each month takes three rows, the owner's, the co-workers' and a spacer: January uses 9 and
    // 10, December 42 and 43.
    const int row = 9 + 3 * (m - 1);
    if (o.present) {
      char number[4];
      // The remainder keeps the number within its two-character cell: 112 is shown as 12.
      std::snprintf(number, sizeof number, "%2ld", o.number % 100);
      PutCell(line(row), 7, 2, number);
      PutCell(line(row), 13, 11, AmountText(o.base, 11));
      PutCell(line(row), 27, 11, o.holiday ? kHoliday : AmountText(o.social, 11));
      PutCell(line(row), 41, 11, o.holiday ? kHoliday : AmountText(o.fund, 11));
      PutCell(line(row), 55, 11, AmountText(o.healthBase, 11));
      PutCell(line(row), 69, 11, AmountText(o.health, 11));
      // The cells of a holiday month show a word instead of social and fund amounts, so the totals
      // leave these out and match the column. The health amount is shown and counted.
      if (!o.holiday) {
        ownerSocial += o.social;
        ownerFund += o.fund;
      }
      ownerHealth += o.health;
    }
    if (c.present) {
      char number[4];
      std::snprintf(number, sizeof number, "%2ld", c.number % 100);
      PutCell(line(row + 1), 7, 2, number);
      PutCell(line(row + 1), 13, 11, AmountText(c.base, 11));
      PutCell(line(row + 1), 27, 11, AmountText(c.social, 11));
      PutCell(line(row + 1), 41, 11, AmountText(c.fund, 11));
      PutCell(line(row + 1), 55, 11, AmountText(c.healthBase, 11));
      PutCell(line(row + 1), 69, 11, AmountText(c.health, 11));
      coSocial += c.social;
      coFund += c.fund;
      coHealth += c.health;
    }
  }
  const double totals[3][3] = {{ownerSocial, ownerFund, ownerHealth},
                               {coSocial, coFund, coHealth},
                               {ownerSocial + coSocial, ownerFund + coFund, ownerHealth + coHealth}};
  // The totals stand on rows 45, 47 and 49, for the owner, the co-workers and both, under the
  // monthly columns they add up. The two base columns get no total.
  for (int i = 0; i < 3; ++i) {
    PutCell(line(45 + 2 * i), 27, 11, AmountText(totals[i][0], 11));
    PutCell(line(45 + 2 * i), 41, 11, AmountText(totals[i][1], 11));
    PutCell(line(45 + 2 * i), 69, 11, AmountText(totals[i][2], 11));
  }
  return page;
}

namespace {

// Returns -1 when the printer cannot be opened or closed, even if the page itself went through.
int PrintSummary(std::string& text, std::string& bold, const char* title) {
  if (init_prn(T(), "ZSU", title, kSummaryWidth, 0) != 0) {
    deinit_prn();
    return -1;
  }
  int rc = PrintTextPageCopies(text.data(), bold.data(), kSummaryWidth, kSummaryHeight);
  if (deinit_prn() != 0) rc = -1;
  return rc;
}

}  // namespace

int ZusAnnualSummary() {
  if (!T() || !PartnersBinding.table) return 0;
  if (ChoosePartner(0, 0) != 1) return 0;
  const long owner = d4recno(PartnersBinding.table);
  std::string text = ZusSummaryPageText(owner);
  // Must match the text in size, as both are passed on with the same page dimensions.
  std::string bold(text.size(), ' ');
  const char* title = "Podsumowanie składek"_cp;
  const int key = edytuj_memory(text.data(), bold.data(), kSummaryHeight, kSummaryWidth, title, 1, 1, 1);
  // Prints from the same two buffers the preview was given, so a change made to them there reaches
  // the paper. Any other key leaves without printing.
  if (key == kKeyF2) PrintSummary(text, bold, title);
  return 0;
}
