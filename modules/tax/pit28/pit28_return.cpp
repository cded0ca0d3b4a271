#include "modules/tax/pit28/pit28_return.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <cstring>
#include <string>

#include "common/decl/decl_tables.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/before2018/old_rows.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/pit28_rows.h"
#include "modules/tax/attachments/rows/pit28b_rows.h"
#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/returns/partner_helpers.h"

const FilingStatusParams kPit28FilingStatusV26{kPit28Form, kPit28RegisterKind, "A13", "A14", "A15", "I01",
                                               "PIT-28", "F01", "E03", true};
const FilingStatusParams kPit28FilingStatusV25{kPit28Form, kPit28RegisterKind, "A13", "A14", "A15", "I01",
                                               "PIT-28", "F01", "E03", false};

namespace {

enum : unsigned { kMsgNoOffice = 29 };  // "Brak urzędu skarbowego wspólnika !"

constexpr char kPit28A = '1', kPit28B = '2', kPitD = '4', kPitO = '6', kPitWzr = '9';

// The forms of 2018 to 2020: the PIT-28/A amounts of column 6 at 3 % to
// 10 %, the PIT-28/B row totals of the taxpayer's shares at the six rates
// and of the art. 17 revenue.
const char* const kPit28AArt17[4] = {"O09", "O10", "O11", "O12"};
const char* const kPit28BTotals2018[6] = {"O53", "O54", "O55", "O56", "O57", "O58"};
const char* const kPit28BArt17Totals2018[6] = {"O59", "O60", "O61", "O62", "O63", "O64"};

// The 2021 layout: the partnership boxes 27-33 and the art. 17 boxes 52-58
// of the return at 3 %, 5.5 %, 8.5 %, 10 %, 12.5 %, 15 % and 17 %, the
// PIT-28/B row totals of the taxpayer's shares that feed them, and where
// the return keeps the partnerships' part of its art. 17 boxes.
const char* const kPartnershipBoxes2021[7] = {"O09", "O10", "O11", "O12", "O13", "O14", "O15"};
const char* const kArt17Boxes2021[7] = {"O34", "O35", "O36", "O37", "O38", "O39", "O40"};
const char* const kPit28BRowTotals2021[7] = {"O53", "O54", "O55", "O56", "O73", "O57", "O58"};
const char* const kPit28BRowArt17Totals2021[7] = {"O59", "O60", "O61", "O62", "O74", "O63", "O64"};

DbfField* R(const char* n) { return AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, n) : nullptr; }
DbfField* N(const char* n) { return ReturnAmountsBinding.table ? BoundField(&ReturnAmountsBinding, n) : nullptr; }
DbfField* W(const char* n) { return PartnersBinding.table ? BoundField(&PartnersBinding, n) : nullptr; }
DbfField* S(const char* n) { return RyczaltYearBinding.table ? BoundField(&RyczaltYearBinding, n) : nullptr; }
DbfField* X(const char* n) {
  return ReturnAttachmentsBinding.table ? BoundField(&ReturnAttachmentsBinding, n) : nullptr;
}
DbfField* Y(const char* n) {
  return ReturnAttachmentDetailsBinding.table ? BoundField(&ReturnAttachmentDetailsBinding, n) : nullptr;
}
double V(DbfField* f) { return f ? f4double(f) : 0; }
long L(DbfField* f) { return f ? f4long(f) : 0; }
char C(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
void Set(DbfField* f, double v) {
  if (f) f4assign_double(f, v);
}
void Add(DbfField* f, double v) {
  if (f) FldAddDouble(f, v);
}
void Put(DbfField* f, const std::string& s) {
  if (f) ToFieldCopyMaxString(f, s.c_str());
}
void Mark(DbfField* f, char c) {
  if (f) f4assign_char(f, c);
}
std::string Raw(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Upper(DbfField* f) { return QuickStr(Raw(f).c_str(), -1, kQsUpper); }
int Year() { return EnvCurrent() ? EnvCurrent()->workingYear : 0; }
void Compute(const Pit28Variant& v) {
  if (v.compute) v.compute();
}
bool Quarterly(const Pit28Variant& v) { return C(W(v.variant <= 25 ? "POK" : "RE5")) == 'T'; }
bool Is2021(const Pit28Variant& v) { return v.rules == Pit28Rules::k2021; }

// The partner's lump-sum advance rows of 2021 (Q5RYTM or Q5RYTK).
double A(const char* n) {
  DbfField* f = LumpSumTaxAdvancesBinding.table ? BoundField(&LumpSumTaxAdvancesBinding, n) : nullptr;
  return f ? f4double(f) : 0;
}
// The revenue of an advance row's column when its share is the partner's whole one.
double Whole(const char* revenue, const char* share) { return A(share) == 100 ? A(revenue) : 0; }

// Where the advance rows' figures go: the months 1 to 12, the quarters 1
// to 4, the months' total, the losses, the social and health contributions
// (the latter two not on a PIT-28S) and the lump sum paid.
struct AdvanceBoxes {
  const char* monthly[12];
  const char* quarterly[4];
  const char *monthsTotal, *losses, *social, *health, *paid;
  char healthTable;  // 'N' the amounts row, 'R' the return
};
constexpr AdvanceBoxes kAdvanceBoxes2021{
    {"N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24", "N25", "N26", "N27", "N29"},
    {"N19", "N22", "N25", "N29"}, "N28", "O46", "O47", "O84", "N14", 'N'};
constexpr AdvanceBoxes kAdvanceBoxes2018{
    {"N14", "N15", "N16", "N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24", "N26"},
    {"N16", "N19", "N22", "N26"}, "N25", "O32", "O33", "O59", "N11", 'R'};

// The monthly lump sums, the losses, the contributions and the lump sum
// paid of the partner's lump-sum advance rows (2018 to 2021): quarters 1 to
// 4 or months 1 to 12 into their boxes, the paid sum up to November (the
// third quarter).
void TakeOverAdvancesOfRows(const Pit28Variant& variant, bool ask, const AdvanceBoxes& boxes, char kind) {
  const bool quarterly = Quarterly(variant);
  const char* const* kMonthly = boxes.monthly;
  const char* const* kQuarterly = boxes.quarterly;
  double losses = 0, social = 0, health = 0, paid = 0;
  ForEachPartnerLumpSumAdvance([&] {
    losses += A("OST");
    social += A("OZU");
    health += A("DUZ");
    const long period = static_cast<long>(A("MIE"));
    if (period < (quarterly ? 4 : 12)) paid += A("RE2");
    if (period < 1 || period > (quarterly ? 4 : 12)) return;
    const std::string name = quarterly ? QuarterRoman(static_cast<int>(period)) : MonthTable[period - 1].name;
    const std::string question = PrintfQStr("Czy przepisać ryczałt za %s?"_cp, name.c_str());
    SetAmountAskText(R(quarterly ? kQuarterly[period - 1] : kMonthly[period - 1]), A("RNA"), question.c_str(),
                     ask ? 1 : 0);
  });
  double months = 0;
  for (int k = 0; k < 11; ++k) months += V(R(kMonthly[k]));
  Set(R(boxes.monthsTotal), months);
  // Before 2015 the lump sum paid is the months' own total.
  if (Year() < 2015) paid = months;
  SetAmountAskText(R(boxes.losses), losses, "Czy przepisać straty z bazy zaliczek?"_cp, ask ? 1 : 0);
  if (kind != kPit28SForm) {
    SetAmountAskText(R(boxes.social), social, "Czy przepisać składki ZUS z bazy zaliczek?"_cp, ask ? 1 : 0);
    SetAmountAskText(boxes.healthTable == 'N' ? N(boxes.health) : R(boxes.health), health,
                     "Czy przepisać składkę na ubezpieczenie zdrowotne z bazy zaliczek?"_cp, ask ? 1 : 0);
  }
  SetAmountAskText(R(boxes.paid), paid, "Czy przepisać sumę ryczałtu od stycznia do listopada?"_cp, ask ? 1 : 0);
}

// The own business's revenue of 2019 and 2020 by rate (the shares of 100),
// the private rental and the farm products whatever their share; whether
// the rows hold own revenue (for a PIT-28 also rental or farm products)
// and partnership revenue.
void OwnRevenue2018(bool fill, char kind, bool* own, bool* partnership, bool before2018 = false) {
  static const char* const kGroups[6] = {"HA", "PR", "US", "NI", "UI", "WZ"};
  static const char* const kBoxes[6] = {"O01", "O02", "O03", "O04", "O05", "O06"};
  double rates[6] = {}, rentalLow = 0, rentalHigh = 0, farm = 0;
  auto flags = [&](const char* share, double amount) {
    if (amount <= 0) return;
    if (A(share) == 100) *own = true;
    if (A(share) > 0 && A(share) < 100) *partnership = true;
  };
  ForEachPartnerLumpSumAdvance([&] {
    double first = 0;
    for (int k = 0; k < 6; ++k) {
      const std::string e = std::string("E") + kGroups[k], i = std::string("I") + kGroups[k];
      const std::string u = std::string("U") + kGroups[k];
      rates[k] += Whole(e.c_str(), "UDZ") + Whole(i.c_str(), u.c_str());
      first += A(e.c_str());
      flags(u.c_str(), A(i.c_str()));
    }
    flags("UDZ", first);
    // Before 2018 only the farm products (from 2016) make the PIT-28/A row.
    if (before2018 ? Year() >= 2016 && A("ERO") > 0
                   : kind == kPit28Form && (A("ERO") > 0 || A("IR1") > 0 || A("IR2") > 0))
      *own = true;
    rentalLow += A("IR1");
    rentalHigh += A("IR2");
    farm += A("ERO");
  });
  if (!fill) return;
  for (int k = 0; k < 6; ++k) Set(R(kBoxes[k]), ROUND(rates[k], 2));
  Set(R("O15"), ROUND(rentalLow, 2));
  Set(N("O05"), ROUND(rentalHigh, 2));
  Set(R("O70"), ROUND(farm, 2));
}

// The revenue of the business on the partner's own account (the shares of
// 100) by rate, the farm products at the partner's share of them and the
// private rental at its share; true when a partnership share (above 0 and
// below 100) holds revenue.
bool OwnRevenue2021() {
  double rates[7] = {}, farm = 0, rentalLow = 0, rentalHigh = 0;
  bool partnership = false;
  auto shared = [&](const char* share, double revenue) {
    if (A(share) > 0 && A(share) < 100 && revenue > 0) partnership = true;
  };
  ForEachPartnerLumpSumAdvance([&] {
    rates[0] += Whole("EHA", "UDZ") + Whole("IHA", "UHA");
    rates[1] += Whole("EPR", "UDZ") + Whole("IPR", "UPR");
    // The services' own column at its share of 100 as the other rates.
    rates[2] += Whole("EUS", "UDZ") + Whole("WR1", "UDZ") + Whole("IUS", "UUS");
    rates[3] += Whole("ENI", "UDZ") + Whole("INI", "UNI");
    rates[4] += Whole("ER1", "UDZ");
    rates[5] += Whole("EUI", "UDZ") + Whole("IUI", "UUI");
    rates[6] += Whole("EWZ", "UDZ") + Whole("IWZ", "UWZ");
    // The farm products are entered with the partner's share of them.
    farm += A("ERO") * A("URO") / 100;
    rentalLow += A("IR1") * A("UR1") * 0.01;
    rentalHigh += A("IR2") * A("UR1") * 0.01;
    shared("UDZ", A("EHA") + A("EPR") + A("EUS") + A("WR1") + A("ENI") + A("ER1") + A("EUI") + A("EWZ"));
    for (const char* g : {"HA", "PR", "US", "NI", "UI", "WZ"})
      shared((std::string("U") + g).c_str(), A((std::string("I") + g).c_str()));
  });
  const char* boxes[7] = {"O01", "O02", "O03", "O04", "O05", "O06", "O07"};
  for (int k = 0; k < 7; ++k) Set(R(boxes[k]), ROUND(rates[k], 2));
  Set(R("O20"), ROUND(farm, 2));
  Set(R("O17"), ROUND(rentalLow, 2));
  Set(R("O18"), ROUND(rentalHigh, 2));
  return partnership;
}

// The partner's settlement rows of the working year, opened for the call
// when the list has not opened them.
class Settlement {
 public:
  explicit Settlement(bool quarterly) {
    if (!RyczaltYearBinding.table) opened_ = OpenRyczaltYearTable(Year(), quarterly ? 1 : 0, 0) == 0;
  }
  ~Settlement() {
    if (opened_ && RyczaltYearBinding.table) {
      d4close(RyczaltYearBinding.table);
      RyczaltYearBinding.table = nullptr;
    }
  }
  // Each row of the partner in the table's order.
  template <typename F>
  void Each(F f) {
    DbfTable* t = RyczaltYearBinding.table;
    DbfTable* people = PartnersBinding.table;
    if (!t || !people) return;
    const long partner = d4recno(people);
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      if (d4go(t, r) != 0 || d4deleted(t) || L(S("KOD")) != partner) continue;
      f();
    }
  }

 private:
  bool opened_ = false;
};

// The values a correction carries from the partner's first return of the year.
struct Carried {
  bool found = false;
  std::string krs, purpose, consent, info, holder, country, iban, swift, currency;
  double amount = 0;
};
Carried CarryOver(char kind, bool to2020) {
  Carried c;
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* people = PartnersBinding.table;
  if (!t || !people) return c;
  for (int32_t r = 1; r <= d4reccount(t) && !c.found; ++r) {
    if (d4go(t, r) != 0 || d4deleted(t)) continue;
    if (C(R("TYP")) != kind || L(R("RWS")) != d4recno(people) || L(R("L01")) != Year()) continue;
    c.found = true;
    c.krs = Raw(R("F07")).substr(0, 10);
    // Up to 2020 the 1 % amount and the consent are boxes of the return.
    c.amount = to2020 ? V(R("O64")) : PositionPit28Amounts() ? V(N("O88")) : 0;
    c.purpose = Raw(R("I10"));
    c.consent = Raw(R(to2020 ? "A05" : "A04"));
    c.info = Raw(R("I02"));
    c.holder = Raw(R("I09"));
    c.country = Raw(R("G02"));
    c.iban = Raw(R("H05"));
    c.swift = Raw(R("C03"));
    c.currency = Raw(R("B02"));
  }
  return c;
}

// The nine category pairs of the settlement and where their sums go.
const char* const kCategoryOwn[9] = {"EHA", "EPR", "EUS", "ENI", "EKO", "ENA", "EZD", "EUI", "EWZ"};
const char* const kCategoryOther[9] = {"IHA", "IPR", "IUS", "INI", "IKO", "INA", "IZD", "IUI", "IWZ"};
enum { kCatRental = 5 };

// The revenue of a category on the current settlement row: the register
// part when the whole of it is the partner's (UDZ 100), the other part
// likewise (IUD 100).
double RowRevenue(const char* own, const char* other) {
  return (V(S("UDZ")) == 100 ? V(S(own)) : 0) + (V(S("IUD")) == 100 ? V(S(other)) : 0);
}

}  // namespace

int ClearPit28FilingStatus() { return ResetReturnFilingStatus(kPit28FilingStatusV26); }

bool PositionPit28Amounts() { return PositionReturnAmounts(); }

void TakeOverPit28Advances(const Pit28Variant& variant, bool ask, char kind) {
  if (Is2021(variant) || variant.rules == Pit28Rules::kTo2020 || variant.rules == Pit28Rules::kTo2017) {
    TakeOverAdvancesOfRows(variant, ask, Is2021(variant) ? kAdvanceBoxes2021 : kAdvanceBoxes2018, kind);
    return;
  }
  const bool quarterly = Quarterly(variant);
  Settlement settlement(quarterly);
  static const char* const kMonthly[12] = {"N17", "N18", "N19", "N20", "N21", "N22",
                                           "N23", "N24", "N25", "N26", "N27", "N29"};
  double losses = 0, social = 0, health = 0, paid = 0;
  settlement.Each([&] {
    losses += V(S("OST"));
    social += V(S("OZU"));
    health += V(S("OIN"));
    paid += V(S("ZAP"));
    const long month = L(S("MIE"));
    if (month < 1 || month > 12 || (quarterly && month % 3 != 0)) return;
    const std::string period = quarterly ? QuarterRoman(static_cast<int>(month / 3)) : MonthTable[month - 1].name;
    const std::string question = PrintfQStr("Czy przepisać ryczałt za %s?"_cp, period.c_str());
    SetAmountAskText(R(kMonthly[month - 1]), V(S("RNA")), question.c_str(), ask ? 1 : 0);
  });
  SetAmountAskText(R("O46"), losses, "Czy przepisać straty z bazy zaliczek?"_cp, ask ? 1 : 0);
  SetAmountAskText(R("O47"), social, "Czy przepisać składki ZUS z bazy zaliczek?"_cp, ask ? 1 : 0);
  SetAmountAskText(N("O84"), health, "Czy przepisać składkę na ubezpieczenie zdrowotne z bazy zaliczek?"_cp,
                   ask ? 1 : 0);
  SetAmountAskText(R("N14"), paid, "Czy przepisać sumę zapłaconego ryczałtu?"_cp, ask ? 1 : 0);
}

int NewPit28Return(const Pit28Variant& variant, bool fromLumpSumMenu, char kind) {
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* amounts = ReturnAmountsBinding.table;
  DbfTable* people = PartnersBinding.table;
  if (!t || !amounts || !people || d4recno(people) < 1) return -1;
  const bool v26 = variant.rules == Pit28Rules::kFrom2023;
  const bool to2017 = variant.rules == Pit28Rules::kTo2017;
  const bool to2020 = variant.rules == Pit28Rules::kTo2020 || to2017;
  // Before 2018 nothing is carried over: the earlier return only makes this
  // one a correction.
  Carried carried = CarryOver(kind, to2020);
  if (to2017) carried = Carried{carried.found};
  const long number = NextAnnualReturnLink();

  // The tax office: a partner without one gets a blank office name.
  std::string officeName;
  if (const long office = L(W("URZ")); office == 0) {
    Uwaga(MSGID(kMsgNoOffice));
  } else if (DbfTable* offices = TaxOfficesBinding.table) {
    KeptPosition kept(offices);
    d4tag_select(offices, TaxOfficesBinding.tags[0]);
    if (d4seek_double(offices, static_cast<double>(office)) == 0) officeName = Raw(BoundField(&TaxOfficesBinding, "NAZ"));
  }

  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  if (d4append_start(amounts, 0) != 0) return -1;
  d4blank(amounts);
  if (carried.found && to2020) {
    // Up to 2020 the bank data and the currency are not carried over.
    Put(R("F07"), carried.krs);
    Set(R("O64"), carried.amount);
    Put(R("I10"), carried.purpose);
    Put(R("A05"), carried.consent);
    Put(R("I02"), carried.info);
  } else if (carried.found) {
    Put(R("F07"), carried.krs);
    Set(N("O88"), carried.amount);
    Put(R("I10"), carried.purpose);
    Put(R("A04"), carried.consent);
    Put(R("I02"), carried.info);
    Put(R("I09"), carried.holder);
    Put(R("G02"), carried.country);
    Put(R("H05"), carried.iban);
    Put(R("C03"), carried.swift);
    Put(R("B02"), carried.currency);
  } else if (!to2020) {
    Put(R("B02"), "PLN");
  }
  Put(R("DAT"), get_cur_das(0));
  Set(R("RWS"), d4recno(people));
  Set(R("REC"), number);
  Set(N("REK"), number);
  Mark(R("TYP"), kind);
  Put(R("D01"), PartnerNipOrPesel());
  Set(R("L01"), Year());
  Put(R("H01"), officeName);
  Mark(R("A01"), carried.found ? '2' : '1');
  if (!to2017) Mark(R(to2020 ? "A07" : "A02"), '1');
  auto name = [&](const char* to, const char* from) { Put(R(to), v26 ? Upper(W(from)) : Raw(W(from))); };
  name("F01", "NAZ");
  name("E03", "IM1");
  if (DbfField* born = R("DA1"); born && W("DAU")) ToFieldCopyField(born, W("DAU"));
  // A PIT-28S carries no address.
  if (kind == kPit28Form) {
    name("G01", "KRA");
    name("F02", "WOJ");
    name("F03", "POW");
    name("F04", "GMI");
    name("F05", "ULI");
    name("F06", "MIA");
    Put(R("B01"), Raw(W("KOD")));
    Put(R("C01"), Raw(W("NRD")));
    Put(R("C02"), Raw(W("NRM")));
    Put(R("E06"), Raw(W("PCZ")));
  }
  Mark(R(to2020 ? "A02" : "A05"), '3');
  if (v26) Mark(R("A06"), '1');
  Mark(R("A03"), '3');
  if (to2017) {
    Mark(R("A04"), '2');
  } else {
    Mark(R("A08"), 'N');
    Mark(R("A09"), 'N');
  }
  if (!Is2021(variant) && !to2020)
    for (const char* f : {"A10", "A11", "A12"}) Mark(R(f), 'N');
  bool shareSeen = false, ownSeen = false;
  double partnershipRevenue = 0;
  if (to2020) {
    TakeOverPit28Advances(variant, false, kind);
    // 2018 and the years before take the own revenue from a PIT-28/A row.
    OwnRevenue2018(variant.variant > 21, kind, &ownSeen, &shareSeen, to2017);
    partnershipRevenue = shareSeen ? 1 : 0;
  } else if (Is2021(variant)) {
    TakeOverPit28Advances(variant, false);
    shareSeen = OwnRevenue2021();
    partnershipRevenue = shareSeen ? 1 : 0;
  } else if (fromLumpSumMenu) {
    Mark(R("A10"), C(W("RE6")) == 'T' ? 'T' : 'N');
    Mark(R("A11"), C(W("UR4")) == 'T' ? 'T' : 'N');
    Mark(R("A12"), C(W("USN")) == 'T' ? 'T' : 'N');
    TakeOverPit28Advances(variant, false);
    const TaxYearFigures* figures = TaxFiguresOfYear(Year());
    const bool relief = PartnerReliefApplies() != 0;
    double limitLeft = figures ? figures->pit0Limit : 0, reliefUsed = 0;
    double sums[9] = {}, rental = 0, rentalLow = 0, rentalHigh = 0;
    auto shared = [](const char* share) { return V(S(share)) > 0 && V(S(share)) < 100; };
    const std::string months = Raw(W("N30"));
    Settlement settlement(Quarterly(variant));
    settlement.Each([&] {
      const long month = L(S("MIE"));
      const bool monthFlag = month >= 1 && month <= static_cast<long>(months.size()) && months[month - 1] == 'T';
      double factor = 1;
      if (relief && (C(R("A10")) == 'T' || C(R("A11")) == 'T' || monthFlag)) {
        const double w = RowRevenue("ERA", "IRA");
        const double used = std::min(w, limitLeft);
        if (w > 0) factor = 1 - used / w;
        limitLeft -= used;
        reliefUsed += used;
      }
      for (int k = 0; k < 9; ++k) sums[k] += RowRevenue(kCategoryOwn[k], kCategoryOther[k]) * factor;
      // The partnerships' revenue: the rows whose share is the partner's part only.
      if (shared("UDZ") || shared("IUD")) shareSeen = true;
      partnershipRevenue += (shared("UDZ") ? V(S("ERA")) : 0) + (shared("IUD") ? V(S("IRA")) : 0);
      rental += V(S("NPU"));
      rentalLow += V(S("RNP"));
      rentalHigh += V(S("RWP"));
    });
    if (v26) {
      const double limit = figures ? (C(W("KON")) == 'T' ? figures->jointRentalLimit : figures->singleRentalLimit) : 0;
      Set(R("O18"), std::max(0.0, rental - limit));
      Set(R("O17"), std::max(0.0, rental - V(R("O18"))));
    } else {
      Set(R("O17"), rentalLow);
      Set(R("O18"), rentalHigh);
    }
    Set(N("O119"), reliefUsed);
    const char* fields[9] = {"O01", "O02", "O03", "O04", "O89", nullptr, "O90", "O06", "O07"};
    for (int k = 0; k < 9; ++k) {
      if (!fields[k]) continue;
      Set(k == 4 || k == 6 ? N(fields[k]) : R(fields[k]), ROUND(sums[k], 2));
    }
    // The business rental: up to the option's threshold at 8.5 %, above it at 12.5 %.
    Set(N("O115"), sums[kCatRental]);
    const double threshold = TaxOptions.rentHigherRateThreshold;
    const double low = threshold > 0 ? std::min(sums[kCatRental], threshold) : sums[kCatRental];
    Set(R("O03"), V(R("O03")) + ROUND(low, 2));
    Set(R("O05"), ROUND(sums[kCatRental] - low, 2));
    Set(R("O08"), V(R("O01")) + V(R("O02")) + V(R("O03")) + V(R("O04")) + V(R("O05")) + V(N("O89")) + V(N("O90")) +
                      V(R("O06")) + V(R("O07")));
    if (v26) Set(R("O19"), V(R("O17")) + V(R("O18")));
  }
  if (d4append(t) != 0) return -1;
  if (d4append(amounts) != 0) {
    d4delete(t);
    d4write(t, d4recno(t));
    return -1;
  }
  // When the attachment pass follows, it computes the return with all its
  // revenue: computed before it, a return whose revenue comes from its
  // attachments would have its contributions cut to the revenue it does
  // not have yet.
  const bool passFollows = to2020 ? ownSeen || shareSeen : shareSeen && partnershipRevenue > 0;
  if (!passFollows) Compute(variant);
  d4write(t, d4recno(t));
  d4write(amounts, d4recno(amounts));
  d4flush(t);
  d4flush(amounts);
  if (to2017) {
    if (ownSeen) ImportPit28ARowsOld(true);
    if (shareSeen) BuildPit28BRowsOld();
    if (ownSeen || shareSeen) TakeOverPit28Attachments(variant);
  } else if (to2020) {
    if (ownSeen && variant.variant == 21) ImportPit28ARows(true, kind);
    if (shareSeen) BuildPit28BRows();
    if (ownSeen || shareSeen) TakeOverPit28Attachments(variant);
  } else if (shareSeen && partnershipRevenue > 0) {
    if (Is2021(variant)) {
      BuildPit28BRows();
    } else {
      Settlement settlement(Quarterly(variant));
      if (v26)
        BuildPit28BRows2023();
      else
        BuildPit28BRows2022();
    }
    TakeOverPit28Attachments(variant);
  }
  return 0;
}

int NewPit28ReturnV24() {
  const Pit28Variant* v = Pit28VariantRecord(24);
  return v ? NewPit28Return(*v, true) : -1;
}
int ApplyPit28AttachmentsV24() {
  const Pit28Variant* v = Pit28VariantRecord(24);
  return v ? TakeOverPit28Attachments(*v) : -1;
}
int NewPit28ReturnV23(char kind) {
  const Pit28Variant* v = FindPit28Variant(EnvCurrent()->workingYear);
  return v && v->rules == Pit28Rules::kTo2020 ? NewPit28Return(*v, true, kind) : -1;
}
int NewPit28ReturnV20() {
  const Pit28Variant* v = FindPit28Variant(EnvCurrent()->workingYear);
  return v && v->rules == Pit28Rules::kTo2017 ? NewPit28Return(*v, true, kPit28Form) : -1;
}
int ApplyPit28AttachmentsV20() {
  const Pit28Variant* v = FindPit28Variant(EnvCurrent()->workingYear);
  return v && v->rules == Pit28Rules::kTo2017 ? TakeOverPit28Attachments(*v) : -1;
}
int ApplyPit28AttachmentsV23() {
  const Pit28Variant* v = FindPit28Variant(EnvCurrent()->workingYear);
  return v && v->rules == Pit28Rules::kTo2020 ? TakeOverPit28Attachments(*v) : -1;
}

namespace {

// The PIT/O part B (the row of ordinal 1) and PIT/D part B boxes of the
// pass, each kind computed after; the counts K01 and K02 from the rows
// found.  `pitDMarks` are the return's marks a PIT/D sets.
struct PitOPitDBoxes {
  const char *pitO, *interest, *housing;
  std::initializer_list<std::pair<const char*, char>> pitDMarks;
};
void TakePitOAndPitD(const Pit28Variant& variant, const PitOPitDBoxes& b) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  int count = 0;
  if (FindAttachmentOfKind(kPitO))
    for (; MatchAttachmentRow(kPitO); d4skip(rows, 1)) {
      ++count;
      if (L(X("LPO")) == 1) Set(R(b.pitO), V(X("O15")));
    }
  Set(R("K01"), count);
  Compute(variant);
  const bool pitD = FindAttachmentOfKind(kPitD);
  if (pitD) {
    Set(R(b.interest), V(X("O04")) > 0 ? V(X("O04")) : V(X("O02")));
    Set(R(b.housing), V(X("O13")) > 0 ? V(X("O13")) : V(X("O11")));
    for (const auto& [field, mark] : b.pitDMarks) Mark(R(field), mark);
    Compute(variant);
  }
  Set(R("K02"), pitD ? 1 : 0);
}

// The attachment pass of 2013 to 2020: PIT-28/A (up to 2018), PIT-28/B,
// PIT/O, PIT/D and PIT/WZR (2020) into the return, computed after each; the
// counts are the rows found.  The attachment table is locked by the caller.
void TakeOverAttachments2018(const Pit28Variant& variant) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const bool before2018 = variant.rules == Pit28Rules::kTo2017;
  const bool y2018 = variant.variant == 21 || before2018;
  const bool farm = Year() >= 2016;
  static const char* const kOwn[6] = {"O01", "O02", "O03", "O04", "O05", "O06"};
  static const char* const kPartnerships[6] = {"O08", "O09", "O10", "O11", "O12", "O13"};
  static const char* const kArt17[6] = {"O25", "O26", "O27", "O28", "O29", "O30"};
  if (!y2018) Mark(R("A03"), '3');
  for (int k = 0; k < 6; ++k) {
    Set(R(kPartnerships[k]), 0);
    Set(R(kArt17[k]), 0);
    if (y2018) Set(R(kOwn[k]), 0);
  }
  for (const char* f : {"O34", "O36", "O38", "O60", "O61"}) Set(R(f), 0);
  if (y2018) {
    for (const char* f : {"O15", "O16"}) Set(R(f), 0);
    if (farm) {
      Set(R("O70"), 0);
      Set(N("O02"), 0);
    }
  } else {
    for (const char* f : {"O13", "O21", "O29", "O44", "O45"}) Set(N(f), 0);
  }
  if (y2018) {
    int found = 0;
    if (FindAttachmentOfKind(kPit28A))
      for (; MatchAttachmentRow(kPit28A); d4skip(rows, 1)) {
        found = 1;
        for (int k = 0; k < 6; ++k) Set(R(kOwn[k]), V(X(kOwn[k])));
        Set(R("O15"), V(X("O07")));
        if (farm) {
          Set(R("O70"), V(X("O08")));
          Set(N("O02"), V(X("O15")));
        }
        for (int k = 0; k < 4; ++k) Set(R(kArt17[k]), V(X(kPit28AArt17[k])));
        Set(R("O29"), V(X("O13")));
        Set(R("O30"), V(X("O14")));
        // 2018 has the 12.5 % rental and its column 6 box.
        if (!before2018) {
          Set(N("O05"), V(X("O16")));
          Set(N("O07"), V(X("O17")));
        }
      }
    Set(R("K06"), found);
  }
  int count = 0;
  if (FindAttachmentOfKind(kPit28B))
    for (; MatchAttachmentRow(kPit28B); d4skip(rows, 1)) {
      ++count;
      for (int k = 0; k < 6; ++k) {
        Add(R(kPartnerships[k]), ROUND(V(X(kPit28BTotals2018[k])), 2));
        Add(R(kArt17[k]), ROUND(V(X(kPit28BArt17Totals2018[k])), 2));
      }
    }
  Set(R("K07"), count);
  Compute(variant);
  if (before2018)
    TakePitOAndPitD(variant, {"O34", "O36", "O38", {{"A03", '3'}, {"A04", '1'}}});
  else
    TakePitOAndPitD(variant, {"O34", "O36", "O38", {{"A03", '3'}}});
  if (!y2018) {
    count = 0;
    if (FindAttachmentOfKind(kPitWzr))
      for (; MatchAttachmentRow(kPitWzr); d4skip(rows, 1)) {
        ++count;
        Add(N("O44"), ROUND(V(X("O03")) + V(X("O06")), 2));
        Add(N("O29"), ROUND(V(X("O09")) + V(X("O12")) + V(X("O17")) + V(X("O22")), 2));
        Add(N("O45"), ROUND(V(X("O27")) + V(X("O32")), 2));
      }
    Set(R("K08"), count);
    Compute(variant);
  }
  if (SeekDeclAttachment(kPitO, L(R("REC")), 1) == 0) {
    Set(R("O60"), V(X("O25")));
    Compute(variant);
  }
  if (FindAttachmentOfKind(kPitD)) {
    Set(R("O61"), V(X("O22")) > 0 ? V(X("O22")) : V(X("O20")));
    Compute(variant);
  }
}

}  // namespace

int TakeOverPit28Attachments(const Pit28Variant& variant) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTable* returns = AnnualReturnsBinding.table;
  if (!rows || !returns) return -1;
  if (set_lock(rows, -1) != 0) return -1;
  if (variant.rules == Pit28Rules::kTo2020 || variant.rules == Pit28Rules::kTo2017) {
    const int32_t record = d4recno(returns);
    TakeOverAttachments2018(variant);
    d4unlock(rows);
    if (record >= 1) d4go(returns, record);
    PositionPit28Amounts();
    Compute(variant);
    d4write(returns, d4recno(returns));
    if (ReturnAmountsBinding.table && d4recno(ReturnAmountsBinding.table) >= 1)
      d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table));
    d4flush(returns);
    if (ReturnAmountsBinding.table) d4flush(ReturnAmountsBinding.table);
    return 0;
  }
  const int32_t record = d4recno(returns);
  const bool v24 = variant.rules == Pit28Rules::k2021;
  const bool v25 = variant.rules == Pit28Rules::k2022;
  Mark(R("A05"), '3');
  for (const char* f : {"O09", "O10", "O11", "O12", "O13", "O14", "O15", "O48", "O50", "O52"}) Set(R(f), 0);
  // Variant 24 keeps the taxpayer's own art. 17 revenue in those boxes
  // beside the partnerships' part the pass adds (SetPassPart below).
  if (!variant.passAdded)
    for (int k = 0; k < 7; ++k) Set(R(kArt17Boxes2021[k]), 0);
  for (const char* f : {"O85", "O87"}) Set(N(f), 0);
  if (!v24)
    for (const char* f : {"O91", "O92", "O120", "O95", "O96"}) Set(N(f), 0);
  if (v25 || v24) {
    Set(N("O21"), 0);
    Set(N("O33"), 0);
  }
  int count = 0;
  if (v24) {
    // PIT-28/B of 2021: the row totals of the taxpayer's shares by rate.
    double partnerships[7] = {};
    if (FindAttachmentOfKind(kPit28B))
      for (; MatchAttachmentRow(kPit28B); d4skip(rows, 1)) {
        ++count;
        for (int k = 0; k < 7; ++k) {
          Add(R(kPartnershipBoxes2021[k]), ROUND(V(X(kPit28BRowTotals2021[k])), 2));
          partnerships[k] += ROUND(V(X(kPit28BRowArt17Totals2021[k])), 2);
        }
      }
    for (int k = 0; variant.passAdded && variant.passAdded[k].box; ++k)
      SetPassPart({R(variant.passAdded[k].box), N(variant.passAdded[k].passPart)}, k < 7 ? partnerships[k] : 0);
  }
  // PIT-28/B: the taxpayer's shares of the partnerships' revenue by rate and
  // of their art. 17 revenue (the layout of 2022 on).
  if (!v24 && FindAttachmentOfKind(kPit28B))
    for (; MatchAttachmentRow(kPit28B); d4skip(rows, 1)) {
      ++count;
      Add(R("O09"), V(X("O15")) + V(X("O41")));
      Add(R("O10"), V(X("O16")) + V(X("O42")));
      Add(R("O11"), V(X("O17")) + V(X("O43")));
      Add(R("O12"), V(X("O18")) + V(X("O44")));
      Add(N("O91"), V(Y("O79")) + V(Y("O87")));
      Add(R("O13"), V(X("O67")) + V(X("O71")));
      Add(N("O92"), V(Y("O80")) + V(Y("O88")));
      Add(R("O14"), V(X("O19")) + V(X("O45")));
      Add(R("O15"), V(X("O20")) + V(X("O46")));
      Add(R("O34"), V(X("O21")) + V(X("O47")));
      Add(R("O35"), V(X("O22")) + V(X("O48")));
      Add(R("O36"), V(X("O23")) + V(X("O49")));
      Add(R("O37"), V(X("O24")) + V(X("O50")));
      Add(N("O95"), V(Y("O81")) + V(Y("O89")));
      Add(R("O38"), V(X("O68")) + V(X("O72")));
      Add(N("O96"), V(Y("O82")) + V(Y("O90")));
      Add(R("O39"), V(X("O25")) + V(X("O51")));
      Add(R("O40"), V(X("O26")) + V(X("O52")));
      Add(N("O120"), V(Y("O96")) + V(Y("O98")));
    }
  // The counts are the rows found, 0 when there are none.
  Set(R("K07"), count);
  Compute(variant);
  TakePitOAndPitD(variant, {"O48", "O50", "O52", {{"A05", '3'}}});
  if (v25 || v24) {
    count = 0;
    if (FindAttachmentOfKind(kPitWzr))
      for (; MatchAttachmentRow(kPitWzr); d4skip(rows, 1)) {
        ++count;
        Add(N("O21"), V(X("O09")) + V(X("O12")) + V(X("O16")) + V(X("O21")));
        Add(N("O33"), V(X("O03")) + V(X("O06")) + V(X("O26")) + V(X("O31")));
      }
    Set(R("K08"), count);
  }
  Compute(variant);
  if (SeekDeclAttachment(kPitO, L(R("REC")), 1) == 0) {
    Set(N("O85"), V(X("O25")));
    Compute(variant);
  }
  if (FindAttachmentOfKind(kPitD)) {
    Set(N("O87"), V(X("O22")) > 0 ? V(X("O22")) : V(X("O20")));
    Compute(variant);
  }
  d4unlock(rows);
  if (record >= 1) d4go(returns, record);
  PositionPit28Amounts();
  Compute(variant);
  d4write(returns, d4recno(returns));
  if (ReturnAmountsBinding.table && d4recno(ReturnAmountsBinding.table) >= 1)
    d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table));
  d4flush(returns);
  if (ReturnAmountsBinding.table) d4flush(ReturnAmountsBinding.table);
  return 0;
}

int Pit28DeleteGuard() {
  return RemoveReturnWithItsRows("A15", "A14", "Deklaracja została już wysłana do M.F. !"_cp, DeleteAnnualReturnRows)
             ? 0
             : 1;
}

bool DeleteNewPit28Return() {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return false;
  if (!DeleteDeclarationAttachments()) return false;
  DeleteAnnualReturnRows(L(R("REC")));
  d4delete(t);
  d4write(t, d4recno(t));
  d4flush(t);
  return true;
}
