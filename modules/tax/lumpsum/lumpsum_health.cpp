/*
 * Derives the health contribution from the current settlement row and the sums of the earlier
 * months, and uses the result in two ways. LumpSumHealthContribution puts PNA into the row buffer
 * and hands the base and contribution to WriteHealthIntoZus, with callbacks for the correction
 * question and two extra fields. PrintHealthCalcData lays the same figures out on a fixed
 * character page and shows or prints it, without changing the row. Both start from
 * LumpSumHealthFiguresOf, so the page and the ZUS record follow one calculation.
 */
#include "modules/tax/lumpsum/lumpsum_health.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/decl/tax_year.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/health_compute.h"
#include "modules/tax/returns/lumpsum_record.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/zus_record.h"
#include "modules/tax/zus/health_into_zus.h"
#include "platform/keys.h"

namespace {

constexpr int kFirstYearOfLaterBase = 2023;
constexpr int kPageWidth = 67, kPageRows = 25;
inline constexpr int (*HealthDataPage)() = TaxResource<1044>;

int WorkingYear() { return EnvCurrent()->workingYear; }
double A(const char* name) { return RyczaltAmount(name); }
// Both amounts are rounded to the grosz first, and the half-grosz tolerance absorbs floating-point
// noise: 100.004 equals 100.00, while 100.01 differs.
bool Differs(double a, double b) { return std::fabs(ROUND(a, 2) - ROUND(b, 2)) >= 0.005; }

// The average-wage base the month takes: the 2022 one for every month of
// 2022, the year's own later.
double AverageWageBase() {
  return PayrollParams.value[WorkingYear() < kFirstYearOfLaterBase ? kPayLumpSumHealthBasis2022
                                                                     : kPayLumpSumHealthBasis];
}

// The question of a declaration with other figures: 1 to add a correction.
int AskCorrection(const ZusHealthEntry* e) {
  const auto* f = static_cast<const LumpSumHealthFigures*>(e->user);
  const double storedBase = ZusAmount("PZD"), storedIncome = ZusAmount("SWC");
  // A stored figure of 0 counts as not filled in, so it does not lead to the question by itself.
  // The income is compared with PNA, the same value that LumpSumHealthContribution passes on as
  // e.income.
  const bool changed = (storedBase > 0 && Differs(f->base, storedBase)) || (storedIncome > 0 && Differs(f->pna, storedIncome));
  if (!changed) return 0;
  const std::string which = PrintfQStr("deklaracja ZUS m-c %02i nr %02i", static_cast<int>(ZusNumber("MIE")),
                                       static_cast<int>(ZusNumber("NUM")));
  const std::string declared = PrintfQStr("deklaracja    %9.2f           %9.2f", storedIncome, storedBase);
  const std::string computed = PrintfQStr("obliczone     %9.2f           %9.2f", f->pna, f->base);
  return MessageWindow(kMwQuestion | kMwYesEsc, "Zmieniły się dane do obliczenia "_cp,
                       "podstawy wymiaru składki zdrowotnej."_cp, which.c_str(), " ",
                       "               przychód            podstawa"_cp, declared.c_str(), computed.c_str(), " ",
                       "Czy chcesz dopisać korektę deklaracji ZUS ?"_cp, nullptr) != kKeyEsc
             ? 1
             : 0;
}

// The lump sum's own fields of the record: whether the base is the declared
// one, and the year before's revenue less contributions.
void LumpSumFlags(const ZusHealthEntry*) {
  // Anything but 'T' in N62 is stored as 'N', so ZPC does not stay blank.
  if (DbfField* f = ZusField("ZPC")) f4assign_char(f, PartnerFlag("N62") == 'T' ? 'T' : 'N');
  if (DbfField* f = ZusField("NSK")) f4assign_double(f, PartnerAmount("ZAR"));
}

}  // namespace

// A null context is allowed and means no earlier months. Otherwise AccumulateEarlierMonths has to
// have filled its sums for the month of the current row.
LumpSumHealthFigures LumpSumHealthFiguresOf(const LumpSumWindowContext* c) {
  LumpSumHealthFigures f{};
  const double month = A("RSR") + A("BIR");
  const double cumRevenue = c ? c->cumRevenue : 0, cumOZU = c ? c->cumOZU : 0;
  f.revenue = month + cumRevenue;
  // A month without revenue does not add its own OZU; the earlier months' contributions still
  // count.
  f.social = month != 0 ? A("OZU") + cumOZU : cumOZU;
  f.income = f.revenue - f.social > 0 ? f.revenue - f.social : 0;
  // With 30 000 of revenue and 3 600 of contributions the income is 26 400; if the month before
  // had 27 000, PNA stays at 27 000. The factor of the base is chosen by the income, not by PNA.
  f.pna = c && c->prevPNA > f.income ? c->prevPNA : f.income;
  f.averageWage = AverageWageBase();
  f.declaredBase = PartnerFlag("N62") == 'T';
  f.base = f.declaredBase ? PartnerAmount("PZD") : ROUND(f.averageWage * LumpSumHealthFactor(WorkingYear(), f.income), 2);
  // The rate is held as a percentage: a base of 5 000 at a rate of 9 gives 450.00.
  f.contribution = ROUND(PayrollParams.value[kPayHealthRate] * 0.01 * f.base, 2);
  return f;
}

void LumpSumHealthContribution(LumpSumWindowContext* c, long partner, int month) {
  LumpSumHealthFigures f = LumpSumHealthFiguresOf(c);
  SetRyczaltAmount("PNA", f.pna);
  ZusHealthEntry e{};
  e.month = month;
  e.partnerCode = partner;
  e.pot = 'R';
  e.base = f.base;
  e.contribution = f.contribution;
  e.income = f.pna;
  e.askCorrection = AskCorrection;
  e.extra = LumpSumFlags;
  // Points to a local variable, so the callbacks may use it only while WriteHealthIntoZus is
  // running.
  e.user = &f;
  WriteHealthIntoZus(&e);
}

// ---- the computation page ---------------------------------------------------------------

namespace {

struct Page {
  // The page is one flat block without line breaks, the cell at row * kPageWidth + col. bold is
  // sized from text, so text has to be declared first.
  std::vector<char> text, bold;
  Page() : text(static_cast<std::size_t>(kPageWidth * kPageRows) + 1, ' '), bold(text.size(), ' ') {}
  // Text past the right edge is cut instead of running into the next row, and a row outside the
  // page is ignored. col has to be 0 or more.
  void Put(int row, int col, const std::string& s) {
    if (row < 0 || row >= kPageRows) return;
    for (std::size_t i = 0; i < s.size() && col + static_cast<int>(i) < kPageWidth; ++i)
      text[static_cast<std::size_t>(row * kPageWidth + col) + i] = s[i];
  }
  void Amount(int row, int col, double v) { Put(row, col, PrintfQStr("%12.2f", v)); }
};

// "60 000" for 60000.
std::string Thousands(double v) {
  const long n = std::lround(v);
  char s[32];
  if (n >= 1000)
    std::snprintf(s, sizeof s, "%ld %03ld", n / 1000, n % 1000);
  else
    std::snprintf(s, sizeof s, "%ld", n);
  return s;
}

// The resource text goes down first and the figures are written over it, so the fixed rows and
// columns below have to agree with its layout. Without the resource the figures stand on an empty
// page.
void FillPage(Page* p, const LumpSumHealthFigures& f) {
  unsigned size = 0;
  if (const unsigned char* data = FindResourceData(kMsgClassActive, HealthDataPage(), &size)) {
    std::string t(reinterpret_cast<const char*>(data), size);
    // The text ends at the first zero byte, or at the resource's size when there is none.
    t = t.substr(0, t.find('\0'));
    std::size_t at = 0;
    for (int row = 0; row < kPageRows && at < t.size(); ++row) {
      std::size_t end = t.find('\n', at);
      std::string line = t.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      p->Put(row, 0, line);
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  const int month = RyczaltMonthOfRow();
  p->Put(1, 2, TrimFldsToQStr_(PartnerField("IM1"), PartnerField("NAZ"), nullptr));
  const std::string period =
      month >= 1 && month <= 12 ? PrintfQStr("%s %i", Trim(MonthTable[month - 1].name).c_str(), WorkingYear()) : "";
  p->Put(4, (kPageWidth - static_cast<int>(std::string(period).size())) / 2, period);
  p->Amount(7, 50, f.revenue);
  p->Amount(8, 50, f.social);
  p->Amount(9, 50, f.income);
  p->Put(11, 52, f.declaredBase ? "TAK" : "NIE");
  if (f.declaredBase) {
    p->Put(12, 2, "przychód - składki ZUS"_cp);
    p->Amount(12, 50, PartnerAmount("ZAR"));
    p->Put(13, 2, "podstawa");
    p->Amount(13, 50, PartnerAmount("PZD"));
  }
  p->Amount(15, 50, f.base);
  p->Amount(16, 50, f.contribution);
  const TaxYearFigures* year = TaxFiguresOfYear(WorkingYear());
  const double limits[2] = {year ? year->lumpSumHealthLimits[0] : 0, year ? year->lumpSumHealthLimits[1] : 0};
  // The tiers meet without overlap: limits of 60 000 and 300 000 give "do 60 000", "60 001 - 300
  // 000" and "od 300 001". A year without figures shows zeros.
  const std::string tiers[3] = {"do " + Thousands(limits[0]),
                                Thousands(limits[0] + 1) + " - " + Thousands(limits[1]),
                                "od " + Thousands(limits[1] + 1)};
  for (int i = 0; i < 3; ++i) {
    p->Put(21 + i, 4, tiers[i]);
    p->Amount(21 + i, 30, ROUND(f.averageWage * (year ? year->lumpSumHealthFactors[i] : 0), 2));
  }
}

}  // namespace

int PrintHealthCalcData(LumpSumWindowContext* c) {
  const LumpSumHealthFigures f = LumpSumHealthFiguresOf(c);
  Page p;
  FillPage(&p, f);
  const char* const kTitle = "ZDROWOTNE - DANE DO OBLICZEŃ"_cp;
  const int previous = w4select(-1);
  // The editor and the printer get the same two buffers, so the page need not be built again for
  // F2.
  const int key = edytuj_memory(p.text.data(), p.bold.data(), kPageRows, kPageWidth, kTitle, 1, 1, 1);
  w4select(previous);
  if (key != kKeyF2) return 0;
  if (init_prn(TaxpayerBinding.table, "PLZ", kTitle, kPageWidth, 2304) == 0)
    PrintTextPageCopies(p.text.data(), p.bold.data(), kPageWidth, kPageRows);
  deinit_prn();
  return 0;
}
