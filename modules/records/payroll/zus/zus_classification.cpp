// The classification of the salary components for the ZUS settlement
// (see zus_settlement.h): break and benefit periods, pay items with ZUS
// income codes, the budget-financed parental leave and maternity titles,
// the child-raising allowance and the reducing components.
#include "modules/records/payroll/zus/zus_classification.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/decl/rep_writers.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/zus/zus_workspace.h"

namespace {

// Sorts one salary component at a time into the person's break periods, pay items and reducing
// total, and into the current contributions row. The component is read into a small record and
// tested in a fixed order: parental leave, maternity benefits, two allowances that end the run,
// then periods, pay items and reductions. One component can meet several of these tests. The
// person's work area keeps state between calls, such as whether parental leave was handled, and
// the component, contributions and employee tables must already stand on the right records.
enum : unsigned { kMsgOnParentalLeave = 2, kMsgPutOnRca = 58, kMsgSecondAllowance = 24, kMsgNoParentalBase = 36 };
enum : unsigned { kLogTooManyItems = 78, kLogTooManyPeriods = 79 };
enum : int { kPPensionPerson = 47, kPPensionPayer = 48, kPDisabilityPerson = 49, kPDisabilityPayer = 50,
             kPHealth = 53, kPMinimumWage = 55, kPSocialAllowance = 71 };

DbfField* K(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Sd(const char* name) { return f4double(S(name)); }
double P(int key) { return PayrollParams.value[key]; }
double r2(double x) { return ROUND(x, 2); }
// Trailing blanks are cut. In a blank field nothing is found, npos + 1 wraps to 0 and the erase
// leaves an empty string.
std::string Text(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
// Keeps the padding, since the codes are compared with their blanks. It reads n bytes whatever the
// field's length, so n must not exceed the field's width. A missing field gives n blanks.
std::string Raw(DbfField* f, std::size_t n) { return f ? std::string(f4ptr(f), n) : std::string(n, ' '); }
// Both ends count: the 3rd to the 7th of a month is 5 days. A blank date at either end gives 0.
int Days(const std::string& from, const std::string& to) {
  if (from.find_first_not_of(' ') == std::string::npos || to.find_first_not_of(' ') == std::string::npos) return 0;
  return static_cast<int>(date4long(to.c_str()) - date4long(from.c_str()) + 1);
}
void Copy(char* out, std::size_t size, const std::string& text) { std::snprintf(out, size, "%s", text.c_str()); }

// The component's code and its index in the component codes' table.
struct Component {
  std::string code;  // 4 characters
  char kind;         // first letter
  std::string from, to;
  double amount;
  int count;
  std::string illness, title, zus;
};
Component Current() {
  Component c;
  c.code = Raw(K("KGS"), 4);
  c.kind = c.code[0];
  c.from = Raw(K("DOD"), 8);
  c.to = Raw(K("DDO"), 8);
  c.amount = f4double(K("KWO"));
  c.count = static_cast<int>(f4long(K("ILS")));
  c.illness = Raw(K("KCH"), 3);
  c.title = Text(K("KTU"));
  c.zus = Raw(K("KZU"), 3);
  return c;
}
// A listed code shorter than four characters matches only when blanks follow it: "D11" matches
// "D11 " but not "D112".
bool Is(const Component& c, std::initializer_list<const char*> codes) {
  for (const char* code : codes)
    if (c.code.compare(0, std::strlen(code), code) == 0 &&
        (std::strlen(code) == 4 || c.code.substr(std::strlen(code)).find_first_not_of(' ') == std::string::npos))
      return true;
  return false;
}
// An exact comparison, padding included, so two-digit ZUS codes are listed with their trailing
// blank, as "51 ".
bool In(const std::string& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (code == c) return true;
  return false;
}

// A break or benefit period of the row.
void AddPeriod(const Component& c, const std::string& zus, char kind) {
  ZusPersonWork& p = ZusPerson();
  // A paid benefit with the code and dates of a period already listed completes that entry instead
  // of adding a second one. The absence component usually brings no amount of its own, see the end
  // of this function.
  if (kind == 'S')
    for (ZusBreakPeriod& z : p.periods)
      if (zus == z.code && c.from == z.from && c.to == z.to) {
        z.amount = c.amount;
        if (In(zus, {"311", "319", "320", "325", "326", "327", "328", "329"}) && c.amount != 0)
          z.days = Days(c.from, c.to);
        if (In(zus, {"313", "314", "398"})) {
          z.days = Days(c.from, c.to);
          Copy(z.illness, sizeof z.illness, c.illness);
        }
        if (In(zus, {"321", "322"})) z.days = c.count;
        return;
      }
  // Past the limit the period is logged and dropped, and the classification goes on.
  if (static_cast<int>(p.periods.size()) >= kZusRowListLimit) {
    ErrLogMessage(kLogError | kLogText, kLogTooManyPeriods, "Za dużo okresów przerw i świadczeń w pensji."_cp);
    return;
  }
  ZusBreakPeriod z{};
  Copy(z.code, sizeof z.code, zus);
  // These two codes are stored with blank dates even when the component has dates.
  const bool undated = In(zus, {"213", "220"});
  Copy(z.from, sizeof z.from, undated ? std::string(8, ' ') : c.from);
  Copy(z.to, sizeof z.to, undated ? std::string(8, ' ') : c.to);
  // The explicit lists are tested first, so their codes take the component's own count, or 0, even
  // if their index lies in 15 to 59. Other codes in that range count calendar days, and the rest
  // keep the 0 set at creation.
  const int index = ZusBreakCodeIndex(zus.c_str());
  if (In(zus, {"211", "213", "321", "322", "323", "324"}))
    z.days = c.count;
  else if (In(zus, {"220", "900", "901", "902", "903", "51 "}))
    z.days = 0;
  else if (index >= 15 && index <= 59)
    z.days = Days(c.from, c.to);
  if (In(zus, {"313", "314", "317", "318", "331", "332", "333", "334", "335", "336", "337", "338", "350", "398",
               "399"}))
    Copy(z.illness, sizeof z.illness, c.illness);
  else
    Copy(z.illness, sizeof z.illness, "   ");
  // Only an 'S' component brings its amount. A 'P' entry starts at 0 and can be filled by a
  // matching 'S' component later.
  z.amount = kind == 'S' ? c.amount : 0.0;
  p.periods.push_back(z);
}

void AddPayItem(const Component& c) {
  ZusPersonWork& p = ZusPerson();
  if (static_cast<int>(p.items.size()) >= kZusRowListLimit) {
    ErrLogMessage(kLogError | kLogText, kLogTooManyItems, "Za dużo składników z kodem ZUS w pensji."_cp);
    return;
  }
  ZusPayItem i{};
  i.flag = Is(c, {"D11"}) ? 'T' : 'N';
  Copy(i.code, sizeof i.code, c.zus);
  Copy(i.from, sizeof i.from, c.from);
  Copy(i.to, sizeof i.to, c.to);
  i.amount = c.amount;
  p.items.push_back(i);
}

// True only from day 01 to the last day of the same month in the working year. For 2025, 20250301
// to 20250331 passes, while an end of 20250430 fails.
bool WholeMonth(const Component& c) {
  if (c.from.find_first_not_of(' ') == std::string::npos || c.from.substr(6, 2) != "01") return false;
  return c.to == MonthEndDateString(EnvCurrent()->workingYear, date4month(c.from.c_str()));
}

// The pension base of a parental leave starting in the month.
double ParentalBase(const Component& c) {
  const int year = date4year(c.from.c_str()), month = date4month(c.from.c_str());
  double base = 0;
  if (year < 2012) {
    base = P(kPMinimumWage);
  } else {
    // The groups change in March, June, September and December: April gives group 1, November 3,
    // and December stands alone as 4.
    const int group = month <= 2 ? 0 : month <= 5 ? 1 : month <= 8 ? 2 : month <= 11 ? 3 : 4;
    base = PayrollParams.parentalBasis[group];
  }
  // The employee's own amount can only lower the base: with a base of 3000, 2500 is taken but 4000
  // is ignored. An own amount of 0 counts as none.
  const double own = f4double(E("ERW"));
  if (own > 0 && base > 0 && own < base) base = own;
  if (base == 0 && year >= 2012) Uwaga(MSGID(kMsgNoParentalBase));
  return base;
}

void ParentalLeave(const Component& c) {
  ZusPersonWork& p = ZusPerson();
  // Set before any question is asked, so a refusal below also counts as handled and the user is
  // not asked again for the person's next component.
  p.parentalHandled = true;
  AddPeriod(c, Is(c, {"P122"}) ? "122" : "121", 'P');
  const char pls = f4ptr(BoundField(&TaxpayerBinding, "PLS"))[0];
  // Asked only for a leave of the whole month. Esc keeps the period just added but leaves before
  // any base or contribution is written.
  if (pls == 'N' && WholeMonth(c)) {
    const std::string name = Text(E("NAZ")) + " " + Text(E("IM1"));
    if (MessageWindow(kMwQuestion | kMwYesEsc, name.c_str(), MSGID(kMsgOnParentalLeave), MSGID(kMsgPutOnRca),
                      nullptr) == kKeyEsc) {
      ZusWorkspace().mayGoOnRca = false;
      p.nrca = true;
      return;
    }
  }
  f4assign(S("KUW"), c.title.c_str());
  // With title 121120 nothing is added to PERW, but the health base and the contributions below
  // are still worked out.
  if (c.title != "121120") {
    const double base = ParentalBase(c);
    // The month lengths of the working year (February 29 days in a leap
    // working year).
    const int monthDays = MonthTable[date4month(c.from.c_str()) - 1].days;
    // The base is shared out by days: 10 days of a 30-day month on a base of 3000 add 1000. The
    // result is added, so an amount already in PERW is kept.
    if (monthDays > 0)
      f4assign_double(S("PERW"), r2(Sd("PERW") + r2(Days(c.from, c.to) * base / monthDays)));
  }
  if (Is(c, {"S502"}) && c.amount > 0) f4assign_double(S("PSZW"), Sd("PSZW") + c.amount);
  // The parameter steps in only while PSZW is still 0, so this must follow the S502 amount above.
  if (Sd("PSZW") == 0) f4assign_double(S("PSZW"), P(kPSocialAllowance));
  // The person's and payer's rates are summed before the rounding: rates of 10 and 10 percent on
  // 1000 give 200. PERW and PSZW must be final by here.
  f4assign_double(S("KEPW"), r2(Sd("PERW") * (P(kPPensionPerson) + P(kPPensionPayer)) / 100));
  f4assign_double(S("KRPW"), r2(Sd("PERW") * (P(kPDisabilityPerson) + P(kPDisabilityPayer)) / 100));
  f4assign_double(S("KSZW"), r2(Sd("PSZW") * P(kPHealth) / 100));
}

// Maternity and related benefits: the component and its ZUS code.
struct MaternityRow {
  const char* codes[2];
  const char* zus;
};
// Either component code of a row leads to its ZUS code, and nullptr marks a row with only one.
const MaternityRow kMaternity[] = {
    {{"P311", "S311"}, "311"}, {{"S337", "P337"}, "337"}, {{"S338", "P338"}, "338"}, {{"P319", "S319"}, "319"},
    {{"S320", nullptr}, "320"}, {{"P325", "S325"}, "325"}, {{"S326", nullptr}, "326"}, {{"P327", "S327"}, "327"},
    {{"S328", nullptr}, "328"}, {{"S329", nullptr}, "329"}, {{"S339", nullptr}, "339"}, {{"S340", nullptr}, "340"},
};

// The components whose own last three characters are their period's code.
bool OwnPeriodCode(const Component& c) {
  // No code of kMaternity may be listed here, nor fall in the ranges below: the caller runs both
  // tests, and a 'P' code would enter its period twice.
  if (Is(c, {"P111", "P112", "P130", "P140", "P151", "P152", "P155", "P312", "P313", "P314", "P321", "P322",
             "P331", "P332", "P333", "P334", "P350", "S211", "S212", "S213", "S214", "S215", "S216", "S220",
             "S321", "S322", "S323", "S324", "S350"}))
    return true;
  if (c.kind != 'S') return false;
  const int n = std::atoi(c.code.substr(1, 3).c_str());
  return (n >= 312 && n <= 318) || (n >= 331 && n <= 336);
}

}  // namespace

void ClassifyZusComponent() {
  ZusPersonWork& p = ZusPerson();
  const Component c = Current();
  if (Is(c, {"P121", "P122", "S502"}) && !p.parentalHandled) {
    ParentalLeave(c);
    // After a refusal nothing more is classified. Otherwise the component goes on, since S502 must
    // still reach its own amount below and a 'P' component may still count as reducing.
    if (p.nrca && !ZusWorkspace().mayGoOnRca) return;
  }
  for (const MaternityRow& m : kMaternity)
    if ((m.codes[0] && Is(c, {m.codes[0]})) || (m.codes[1] && Is(c, {m.codes[1]}))) {
      AddPeriod(c, m.zus, c.kind);
      const char pls = f4ptr(BoundField(&TaxpayerBinding, "PLS"))[0];
      if (pls == 'T') f4assign(S("KUM"), c.title.c_str());
      if (c.kind == 'S') {
        // PERM gathers the amounts of all such components, and the two contributions are worked
        // out anew from the total, so rounding errors of single components do not add up.
        f4assign_double(S("PERM"), Sd("PERM") + c.amount);
        f4assign_double(S("KEPM"), r2(Sd("PERM") * (P(kPPensionPerson) + P(kPPensionPayer)) / 100));
        f4assign_double(S("KRPM"), r2(Sd("PERM") * (P(kPDisabilityPerson) + P(kPDisabilityPayer)) / 100));
      }
      break;
    }
  if (Is(c, {"S502"})) {
    // The first non-zero allowance is kept, and a further one only brings the warning.
    if (p.s502 != 0)
      Uwaga(MSGID(kMsgSecondAllowance));
    else
      p.s502 = c.amount;
    return;
  }
  // By now the maternity loop has added the period and the base, so only the amount is left to
  // note.
  if (Is(c, {"S329"})) {
    p.s329 = c.amount;
    return;
  }
  if (OwnPeriodCode(c)) AddPeriod(c, c.code.substr(1, 3), c.kind);
  // These two go under another code than their own digits, so they are kept out of OwnPeriodCode.
  if (Is(c, {"P398", "S398"})) AddPeriod(c, "313", c.kind);
  if (Is(c, {"P399", "S399"})) AddPeriod(c, "331", c.kind);
  if (c.kind == 'D' && In(c.zus, {"11 ", "12 ", "21 ", "22 ", "31 ", "32 ", "50 ", "51 "})) AddPayItem(c);
  if (c.kind == 'P' && f4ptr(K("OBN"))[0] == 'T') p.reducing += c.amount;
}
