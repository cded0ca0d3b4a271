#include "modules/tax/attachments/before2018/old_pito_pages.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/list/attachment_totals.h"
#include "modules/tax/attachments/pages/page_fields.h"
#include "modules/tax/attachments/pito/pito_rules.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

enum : unsigned {
  kMsgIncomeTooHigh = 247,  // "Ulga nie przysługuje - za duży dochód."
};

// The first working year whose donees carry their kinds (and a sixth
// child), and the first whose child reliefs are typed on the child.
constexpr int kFirstYearOfKinds = 2016;
constexpr int kFirstYearOfTypedReliefs = 2014;
// The income limits of the one-child relief in these years.
constexpr double kOneChildIncomeLimit = 56000.00;
constexpr double kJointIncomeLimit = 112000.00;
// The columns of the taxpayer's and the spouse's amounts.
constexpr int kTaxpayerColumn = 50, kSpouseColumn = 67;
// The column of the first month mark and the distance between them.
constexpr int kFirstMonthColumn = 28, kMonthStep = 4;

int Year() { return EnvCurrent()->workingYear; }

// A child of part E: identification, the whole-year marks, the months
// fields and the reliefs, the taxpayer's and the spouse's.
struct OldChild {
  const char *pesel, *first, *surname, *birth;
  const char* mark[2];
  const char* months[2];
  const char* relief[2];
};
constexpr OldChild kChildren[6] = {
    {"D05", "E05", "F07", "DA3", {"A01", "A02"}, {"D06", "D07"}, {"O39", "O40"}},
    {"D08", "E06", "F08", "DA4", {"A03", "A04"}, {"D09", "D10"}, {"O41", "O42"}},
    {"D11", "E07", "F09", "DA5", {"A05", "A06"}, {"D12", "D13"}, {"O43", "O44"}},
    {"D14", "E08", "F10", "DA6", {"A07", "A08"}, {"D15", "D16"}, {"O45", "O46"}},
    {"D17", "E09", "F11", "DA7", {"A09", "A10"}, {"D18", "D19"}, {"O47", "O48"}},
    {"D20", "E13", "F18", "DA8", {"A15", "A16"}, {"D21", "D22"}, {"O55", "O56"}},
};
int ChildCount() { return Year() >= kFirstYearOfKinds ? 6 : 5; }

// A donee of part D: the taxpayer's and the spouse's amount and its
// address.
struct OldDonee {
  const char* amount[2];
  const char *name, *country, *town, *street, *house, *flat, *postal, *office;
};
constexpr OldDonee kDonees[5] = {
    {{"O27", "O28"}, "I01", "G01", "F03", "F04", "C01", "C02", "B01", "E03"},
    {{"O29", "O30"}, "I02", "G02", "F05", "F06", "C03", "C04", "B02", "E04"},
    {{"O49", "O50"}, "I03", "G03", "F12", "F13", "C05", "C06", "B03", "E10"},
    {{"O51", "O52"}, "I04", "G04", "F14", "F15", "C07", "C08", "B04", "E11"},
    {{"O53", "O54"}, "I05", "G05", "F16", "F17", "C09", "C10", "B05", "E12"},
};

const CodeListEntry kDonationKinds[] = {
    {"1. na działalność pożytku publicznego"_cp, '1'}, {"2. na cele kultu religijnego         "_cp, '2'},
    {"3. na cele krwiodawstwa              "_cp, '3'}, {"4. wynikająca z odrębnych ustaw      "_cp, '4'},
    {nullptr, 0}};

char ReturnChar(const char* name) {
  DbfField* f = AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, name) : nullptr;
  return f ? f4ptr(f)[0] : ' ';
}
double ReturnField(const char* name) {
  DbfField* f = AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, name) : nullptr;
  return f ? f4double(f) : 0;
}
bool ChildPart(const AttachmentContext* c) {
  return c->returnKind == kReturnPit36 || c->returnKind == kReturnPit37;
}
bool Joint() {
  const char manner = ReturnChar("A01");
  return manner == '2' || manner == '3';
}

char Mark(const char* name) {
  DbfField* f = AttachmentField(name);
  return f ? f4ptr(f)[0] : ' ';
}
void SetMark(const char* name, char c) {
  if (DbfField* f = AttachmentField(name)) f4assign_char(f, c);
}

char* MonthsOf(AttachmentContext* c, int child, int person) { return c->childMonthMarks[2 * child + person]; }

void HideMonths(AttachmentContext* c, int child, int person, bool hide) {
  if (!c->controls) return;
  char* months = MonthsOf(c, child, person);
  for (int m = 0; m < 12; ++m) StateOfWigetsBySrc_(kWsHidden, hide ? 1 : 0, c->controls, &months[m], nullptr);
}

// The limit the relief boxes are held to: the limit of the children, and
// in the tax check no more than the return allows.
double CappedLimit(const AttachmentContext* c, bool warn) {
  double limit = ChildReliefLimitOld(c, static_cast<int>(AttachmentAmount("K02")), warn);
  if (c->callerMode == 2 && c->callerAmount < limit) limit = c->callerAmount;
  return limit;
}

// The groups of the children beyond K02 hidden: the identification, the
// taxpayer's mark, months and relief, and with a spouse part the spouse's.
void ChildrenStates(AttachmentContext* c) {
  const int count = static_cast<int>(AttachmentAmount("K02"));
  for (int i = 0; i < ChildCount(); ++i) {
    const OldChild& k = kChildren[i];
    const bool above = count < i + 1;
    HideAttachmentFields({k.pesel, k.mark[0], k.relief[0]}, above);
    HideAttachmentFields({k.first, k.surname, k.birth}, above || !FieldIsEmpty(AttachmentField(k.pesel)));
    HideMonths(c, i, 0, above || Mark(k.mark[0]) == 'T');
    if (!c->spouseFlag) continue;
    HideAttachmentFields({k.mark[1], k.relief[1]}, above);
    HideMonths(c, i, 1, above || Mark(k.mark[1]) == 'T');
  }
}

// ---- the routines --------------------------------------------------------------------

int ChildrenCountRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = AttachmentPagesContext();
  if (!c) return 0;
  const int count = static_cast<int>(AttachmentAmount("K02"));
  const double limit = CappedLimit(c, true);
  if (c->spouseFlag) {
    SetAttachmentAmount("O21", ROUND(limit * 0.5, 2));
    SetAttachmentAmount("O22", ROUND(limit * 0.5, 2));
  } else {
    SetAttachmentAmount("O21", limit);
  }
  if (count == 0) {
    for (int i = 0; i < 5; ++i) {
      const OldChild& k = kChildren[i];
      for (const char* name : {k.pesel, k.first, k.surname, k.birth})
        if (DbfField* f = AttachmentField(name)) EmptyField(f);
      for (int person = 0; person < 2; ++person) {
        SetAttachmentAmount(k.relief[person], 0);
        SetMark(k.mark[person], 'T');
        std::memset(MonthsOf(c, i, person), 'N', 12);
      }
    }
  }
  ChildrenStates(c);
  PitOTaxTotal(c, 0);
  PitOTaxTotal(c, 1);
  RedrawAttachmentPages(control);
  return 0;
}

// The taxpayer's child relief held to the limit; jointly the spouse takes
// the rest of it.
int TaxpayerChildReliefRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = AttachmentPagesContext();
  if (!c) return 0;
  const double limit = CappedLimit(c, false);
  if (AttachmentAmount("O21") > limit) SetAttachmentAmount("O21", limit);
  if (Joint()) {
    const double rest = limit - AttachmentAmount("O21");
    SetAttachmentAmount("O22", rest > 0 ? ROUND(rest, 2) : 0);
  }
  PitOTaxTotal(c, 0);
  PitOTaxTotal(c, 1);
  RedrawAttachmentPages(control);
  return 0;
}

// The spouse's child relief: the two together never pass the limit of the
// children.
int SpouseChildReliefRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = AttachmentPagesContext();
  if (!c) return 0;
  const double limit = ChildReliefLimitOld(c, static_cast<int>(AttachmentAmount("K02")), false);
  if (ROUND(AttachmentAmount("O21") + AttachmentAmount("O22"), 2) > ROUND(limit, 2)) {
    const double rest = limit - AttachmentAmount("O21");
    SetAttachmentAmount("O22", rest > 0 ? ROUND(rest, 2) : 0);
  }
  PitOTaxTotal(c, 1);
  RedrawAttachmentPages(control);
  return 0;
}

// A whole-year mark 'T' clears its twelve months and hides them; 'N' shows
// them.
int WholeYearRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored || !control) return 0;
  AttachmentContext* c = AttachmentPagesContext();
  if (!c) return 0;
  const int child = control->userValue / 2, person = control->userValue % 2;
  const bool whole = Mark(kChildren[child].mark[person]) == 'T';
  if (whole) std::memset(MonthsOf(c, child, person), 'N', 12);
  HideMonths(c, child, person, whole);
  RedrawAttachmentPages(control);
  return 0;
}

// A donee's amount, the taxpayer's (user value 0) or the spouse's: the
// donation boxes and the part-B total follow.  The donee's kind, name and
// country stay shown whatever the amount: on these pages the kind stands
// above the amount, and hiding it when an amount of 0 is left would keep
// the cursor from it for good.
int DoneeRule(WigetEvent* e, WigetDefinition* control, int32_t userValue) {
  if (e && e->code == kWeLeaving) return 0;
  return control && control->userValue ? PitODoneeAmountRoutineSpouse(e, control, userValue)
                                       : PitODoneeAmountRoutine(e, control, userValue);
}

// ---- the pages -----------------------------------------------------------------------

WigetDefinition* Place(int row, int col, const char* field, AttachmentControlKind kind, WigetRoutine rule = nullptr,
                       WigetRoutine second = nullptr, int32_t userValue = 0) {
  WigetDefinition* w = PlaceAttachmentField({row, col, field, kind, rule, 0, userValue});
  if (w && second) w->second = second;
  return w;
}

// The taxpayer's and (with a spouse part) the spouse's amount of one row.
void Pair(const AttachmentContext* c, int row, const char* taxpayer, const char* spouse, AttachmentControlKind kind,
          WigetRoutine taxpayerRule, WigetRoutine spouseRule, WigetRoutine second = nullptr) {
  Place(row, kTaxpayerColumn, taxpayer, kind, taxpayerRule, second);
  if (c->spouseFlag) Place(row, kSpouseColumn, spouse, kind, spouseRule, second);
}

// Before 2016 the form has seven pages: the first three texts, which count
// eight, carry a "7" over their count.
void StartPage(int page, int (*text)(), bool sevenPages) {
  StartAttachmentPage(page, text);
  if (sevenPages) PlaceAttachmentLabel(1, 76, "7");
}

void PartA(AttachmentContext* c, bool sevenPages) {
  StartPage(0, TaxResource<2400>, sevenPages);
  Place(2, 21, "D01", kFieldNipPesel);
  Place(3, 21, "F01", kFieldText);
  Place(4, 21, "E01", kFieldText);
  Place(5, 21, "DA1", kFieldDate);
  if (!ChildPart(c) || ReturnChar("A01") == '4') return;
  Place(8, 21, "D02", kFieldNipPesel);
  Place(9, 21, "F02", kFieldText);
  Place(10, 21, "E02", kFieldText);
  Place(11, 21, "DA2", kFieldDate);
}

// The caller's line under a total: the most the return allows.
void CallerLine(AttachmentContext* c, int row) {
  PlaceAttachmentLabel(row, 2, "Maksymalna kwota odliczeń ......................."_cp);
  DefineWigetEx(row, c->spouseFlag ? kSpouseColumn : kTaxpayerColumn, &c->callerAmount, 0,
                kWigetAmount | kWigetReadOnly);
}

void PartB(AttachmentContext* c, bool sevenPages) {
  StartPage(1, TaxResource<2401>, sevenPages);
  const WigetRoutine in = PitOIncomeTotalRoutine, inSpouse = PitOIncomeTotalRoutineSpouse;
  Pair(c, 4, "O01", "O02", kFieldShown, nullptr, nullptr);
  Pair(c, 5, "O35", "O36", kFieldShown, nullptr, nullptr);
  Pair(c, 6, "O37", "O38", kFieldShown, nullptr, nullptr);
  Pair(c, 7, "O03", "O04", kFieldShown, nullptr, nullptr);
  Pair(c, 8, "O05", "O06", kFieldAmount, in, inSpouse, PitOStandardLimitHint);
  Pair(c, 9, "O07", "O08", kFieldAmount, in, inSpouse);
  Pair(c, 10, "O09", "O10", kFieldAmount, in, inSpouse, PitOInternetLimitRoutine);
  Pair(c, 11, "A11", "A13", kFieldSwitch, nullptr, nullptr);
  Pair(c, 12, "A12", "A14", kFieldSwitch, nullptr, nullptr);
  Pair(c, 13, "O11", "O12", kFieldAmount, in, inSpouse);
  Pair(c, 14, "O33", "O34", kFieldAmount, in, inSpouse);
  Place(16, 3, "H01", kFieldText);
  Pair(c, 17, "O13", "O14", kFieldAmount, in, inSpouse);
  Pair(c, 18, "O15", "O16", kFieldShown, nullptr, nullptr);
  if (c->callerMode == 1) CallerLine(c, 20);
}

void PartC(AttachmentContext* c, bool sevenPages) {
  StartPage(2, TaxResource<2402>, sevenPages);
  const WigetRoutine tax = PitOTaxTotalRoutine, taxSpouse = PitOTaxTotalRoutineSpouse;
  Pair(c, 4, "O17", "O18", kFieldAmount, tax, taxSpouse, PitOStandardLimitHint);
  Pair(c, 5, "O19", "O20", kFieldAmount, tax, taxSpouse);
  if (ChildPart(c)) {
    Place(6, kTaxpayerColumn, "K02", kFieldNumber, ChildrenCountRule);
    Place(7, kTaxpayerColumn, "O21", kFieldAmount, TaxpayerChildReliefRule);
    if (c->spouseFlag) Place(7, kSpouseColumn, "O22", kFieldAmount, SpouseChildReliefRule);
  }
  Pair(c, 8, "O31", "O32", kFieldAmount, tax, taxSpouse);
  Place(10, 3, "H02", kFieldText);
  Pair(c, 11, "O23", "O24", kFieldAmount, tax, taxSpouse);
  Pair(c, 12, "O25", "O26", kFieldShown, nullptr, nullptr);
  if (c->callerMode == 2) CallerLine(c, 14);
}

// A donee's block of six rows from `top`.
void Donee(AttachmentContext* c, int index, int top, bool kinds) {
  const OldDonee& d = kDonees[index];
  if (kinds) {
    if (WigetDefinition* k = DefineWigetEx(top, 30, &c->donationKinds[index],
                                           reinterpret_cast<intptr_t>(kDonationKinds), kWigetCodeList))
      k->routine = PitODonationKindRoutine;
  }
  Place(top + 1, 19, d.amount[0], kFieldAmount, DoneeRule, nullptr, 0);
  if (c->spouseFlag) Place(top + 1, 43, d.amount[1], kFieldAmount, DoneeRule, nullptr, 1);
  PlaceAttachmentField({top + 2, 10, d.name, kFieldText, nullptr, 66});
  Place(top + 3, 9, d.country, kFieldText);
  PlaceAttachmentField({top + 3, 54, d.town, kFieldText, nullptr, 22});
  Place(top + 4, 10, d.street, kFieldText);
  Place(top + 4, 46, d.house, kFieldText);
  Place(top + 4, 67, d.flat, kFieldText);
  Place(top + 5, 8, d.postal, kFieldText);
  Place(top + 5, 25, d.office, kFieldText);
}

void PartD(AttachmentContext* c, int& page) {
  if (Year() >= kFirstYearOfKinds) {
    StartAttachmentPage(page++, TaxResource<2403>);
    for (int i = 0; i < 3; ++i) Donee(c, i, 3 + 6 * i, true);
    StartAttachmentPage(page++, TaxResource<2404>);
    for (int i = 3; i < 5; ++i) Donee(c, i, 3 + 6 * (i - 3), true);
  } else {
    StartAttachmentPage(page++, TaxResource<2405>);
    for (int i = 0; i < 2; ++i) Donee(c, i, 3 + 6 * i, false);
  }
}

// A child's block of eight rows from `top`.
void Child(AttachmentContext* c, int index, int top) {
  const OldChild& k = kChildren[index];
  Place(top, 21, k.pesel, kFieldText, PitOChildPeselRoutine);
  Place(top, 67, k.birth, kFieldDate);
  Place(top + 1, 13, k.surname, kFieldText);
  Place(top + 1, 48, k.first, kFieldText);
  for (int person = 0; person < (c->spouseFlag ? 2 : 1); ++person) {
    const int row = top + 3 + person;
    Place(row, 22, k.mark[person], kFieldSwitch, WholeYearRule, nullptr, 2 * index + person);
    char* months = MonthsOf(c, index, person);
    for (int m = 0; m < 12; ++m)
      DefineWigetEx(row, kFirstMonthColumn + kMonthStep * m, &months[m], 0, kWigetSwitch | kWigetSub1);
  }
  if (Year() >= kFirstYearOfTypedReliefs) {
    PlaceAttachmentLabel(top + 5, 3, "Kwota ulgi:  podatnik"_cp);
    Place(top + 5, 26, k.relief[0], kFieldAmount);
    if (c->spouseFlag) {
      PlaceAttachmentLabel(top + 5, 41, "małżonek"_cp);
      Place(top + 5, 53, k.relief[1], kFieldAmount);
    }
  }
}

void PartE(AttachmentContext* c, int& page) {
  const bool from2016 = Year() >= kFirstYearOfKinds;
  int (*const pages2016[3])() = {TaxResource<2406>, TaxResource<2407>, TaxResource<2408>};
  int (*const pagesBefore[3])() = {TaxResource<2409>, TaxResource<2410>, TaxResource<2411>};
  for (int p = 0; p < 3; ++p) {
    StartAttachmentPage(page++, from2016 ? pages2016[p] : pagesBefore[p]);
    for (int i = 2 * p; i < 2 * p + 2 && i < ChildCount(); ++i) Child(c, i, 3 + 9 * (i - 2 * p));
  }
}

}  // namespace

void DefinePitOPagesOld(AttachmentContext* context, int ordinal) {
  AttachmentContext* c = context;
  UseAttachmentPagesContext(c);
  c->pitORowOrdinal = ordinal;
  const bool sevenPages = Year() < kFirstYearOfKinds;
  PartA(c, sevenPages);
  int page = 1;
  if (ordinal == 1) {
    PartB(c, sevenPages);
    PartC(c, sevenPages);
    page = 3;
  }
  PartD(c, page);
  if (ChildPart(c)) PartE(c, page);
}

double ChildReliefLimitOld(const AttachmentContext* context, int children, bool warn) {
  (void)context;
  if (children <= 0) return 0;
  if (children == 1) {
    const char manner = ReturnChar("A01");
    double income = 0, limit = kOneChildIncomeLimit;
    if (manner == '2' || manner == '3') {
      income = CurrentReturnAmount("O42") + CurrentReturnAmount("O85") - ReturnField("O09") - ReturnField("O10");
      limit = kJointIncomeLimit;
    } else {
      income = CurrentReturnAmount("O42") - ReturnField("O09");
      if (manner == '4') limit = kJointIncomeLimit;
    }
    if (ROUND(income, 2) > limit) {
      if (warn) Uwaga(MSGID(kMsgIncomeTooHigh));
      return 0;
    }
  }
  return ChildReliefLimit(children, Year());
}

void PreparePitOControlsOld(AttachmentContext* c) {
  UseAttachmentPagesContext(c);
  if (Year() >= kFirstYearOfKinds) {
    if (DbfField* kinds = AttachmentField("B06")) {
      if (FieldIsEmpty(kinds)) {
        const std::string fours(f4len(kinds), '4');
        f4assign_n(kinds, fours.data(), static_cast<uint32_t>(fours.size()));
      }
      // A donee whose kind is not one of the list's (a blank place of an
      // older row) takes the kind under other acts, as an empty field does:
      // every donee's kind is shown and can be chosen.
      std::string text(f4ptr(kinds), f4len(kinds));
      for (int i = 0; i < 5 && i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] < '1' || text[static_cast<std::size_t>(i)] > '4')
          text[static_cast<std::size_t>(i)] = '4';
        c->donationKinds[i] = text[static_cast<std::size_t>(i)];
      }
      f4assign_n(kinds, text.data(), static_cast<uint32_t>(text.size()));
    }
  }
  std::memset(c->childMonthMarks, 'N', sizeof c->childMonthMarks);
  if (!ChildPart(c)) return;
  for (int i = 0; i < ChildCount(); ++i)
    for (int person = 0; person < 2; ++person) {
      DbfField* f = AttachmentField(kChildren[i].months[person]);
      if (!f) continue;
      char* months = MonthsOf(c, i, person);
      for (int m = 0; m < 12 && m < static_cast<int>(f4len(f)); ++m) months[m] = f4ptr(f)[m] == 'T' ? 'T' : 'N';
    }
  ChildrenStates(c);
}

void StorePitOMonthsOld(const AttachmentContext* c) {
  if (!ChildPart(c)) return;
  for (int i = 0; i < ChildCount(); ++i)
    for (int person = 0; person < 2; ++person) {
      DbfField* f = AttachmentField(kChildren[i].months[person]);
      if (!f) continue;
      std::string text(f4ptr(f), f4len(f));
      for (int m = 0; m < 12 && m < static_cast<int>(text.size()); ++m)
        text[static_cast<std::size_t>(m)] = c->childMonthMarks[2 * i + person][m];
      f4assign_n(f, text.data(), static_cast<uint32_t>(text.size()));
    }
}
