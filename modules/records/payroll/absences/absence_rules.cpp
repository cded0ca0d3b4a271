// The rules of the absence register's entries (see absence_rules.h).
#include "modules/records/payroll/absences/absence_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/decl/rep_writers.h"
#include "common/ledger/keep_record.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "modules/records/payroll/absences/absence_days.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/salary/component_totals.h"

namespace {

// Maps absence codes to rule bits and summary categories, and uses them to fill, check and total
// entries of the absences table. The code table is built once, on first use, and every lookup goes
// through the same code index. The defaults and field rules take no record argument: they read and
// write the table's current record buffer, so KGS must already hold the code when they run. The
// two summaries walk all records by number through one shared loop, hold a lock meanwhile and put
// the record position back.
constexpr int kCodes = 28;
constexpr int kHoursOfADay = 8;

// One rule bit with the codes it holds for. A code may stand in several rows and collects all
// their bits: N313 gets kAbsNoTitle, kAbsDelivery and kAbsEmployerPaid, while N334 gets
// kAbsNoTitle alone.
struct RuleCodes {
  uint32_t rule;
  std::initializer_list<const char*> codes;
};

const RuleCodes kRules[] = {
    {kAbsTitle1211, {"N121", "N122"}},
    {kAbsTitle1240, {"N311", "N319", "N325", "N327", "N337", "N338"}},
    {kAbsTitle12xx, {"N350"}},
    {kAbsNoTitle, {"N334", "N313", "N314", "N398"}},
    {kAbsDelivery, {"N313", "N314", "N398"}},
    {kAbsTitleFrom12, {"N121", "N122", "N311", "N319", "N325", "N327", "N337", "N338"}},
    {kAbsEmployerPaid, {"N313", "N398"}},
    {kAbsBenefit, {"N331", "N333", "N399"}},
    {kAbsTwoDaysAtMost, {"N900"}},
};

// The categories of the summary with their codes; N999 is in none, own
// codes fall into the last.
struct Category {
  const char* label;
  std::initializer_list<const char*> codes;
};
// The position of a row is its category number less one, so the order is part of the result. A row
// added or moved renumbers the summary; kOther and the twelve slots of AbsenceCategorySums must
// follow it.
const Category kCategories[] = {
    {"choroba", {"N313", "N314", "N331", "N332", "N333", "N334", "N398", "N399"}},
    {"nieobecność usprawiedliwiona"_cp, {"N151"}},
    {"nieobecność nieusprawiedliwiona"_cp, {"N152"}},
    {"okres niezdolności do pracy (ART.92 KP)"_cp, {"N155"}},
    {"opieka", {"N312"}},
    {"urlop bezpłatny"_cp, {"N111", "N112"}},
    {"urlop wychowawczy", {"N121", "N122"}},
    {"urlop macierzyński"_cp, {"N311", "N319", "N325", "N327", "N337", "N338"}},
    {"urlop wypoczynkowy", {"N800"}},
    {"rehabilitacja", {"N321", "N322"}},
    {"inna", {"N350", "N900"}},
};
// Both the number of rows above and the number of the last category, which is also the default for
// codes no row lists.
constexpr int kOther = 11;

// Pads or cuts to exactly four characters, so "N12" becomes "N12 " and null becomes four blanks.
std::string Padded(const char* code) {
  std::string c(code ? code : "");
  c.resize(4, ' ');
  return c;
}

struct CodeRow {
  uint32_t rules = 0;
  int category = kOther;
};

// Built inside a function-local static, so it is filled at the first lookup and not at program
// start. A code whose index falls outside 0 to 27 is left out instead of being written past the
// array.
const std::array<CodeRow, kCodes>& Table() {
  static const std::array<CodeRow, kCodes> table = [] {
    std::array<CodeRow, kCodes> t{};
    for (const RuleCodes& r : kRules)
      for (const char* code : r.codes) {
        const int i = AbsenceCodeIndexN(Padded(code).c_str());
        if (i >= 0 && i < kCodes) t[static_cast<std::size_t>(i)].rules |= r.rule;
      }
    for (int c = 0; c < kOther; ++c)
      for (const char* code : kCategories[c].codes) {
        const int i = AbsenceCodeIndexN(Padded(code).c_str());
        if (i >= 0 && i < kCodes) t[static_cast<std::size_t>(i)].category = c + 1;
      }
    // Every row starts in category 11, so N999 has to be taken out explicitly; without this its
    // days would be summed under "inna".
    const int unpaid = AbsenceCodeIndexN("N999");
    if (unpaid >= 0 && unpaid < kCodes) t[static_cast<std::size_t>(unpaid)].category = 0;
    return t;
  }();
  return table;
}

DbfField* A(const char* name) { return BoundField(&AbsencesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
// Copies the full field width, trailing blanks included, because the field's bytes in the record
// buffer are not closed by a zero.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Code() { return Text(A("KGS")); }
bool Rule(AbsenceRule rule) { return (AbsenceCodeRules(Code().c_str()) & rule) != 0; }
bool BlankDate(DbfField* f) { return !f || f4ptr(f)[0] == ' ' || f4ptr(f)[0] == 0; }
// A day number, so that two dates can be compared and subtracted; a blank date gives 0, which is
// why callers test for <= 0.
long Day(DbfField* f) { return BlankDate(f) ? 0 : date4long(Text(f).c_str()); }

int Refuse(const char* text) {
  Alarm(text);
  return -1;
}
std::string Trimmed(std::string s) {
  // For an all-blank string the search yields npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
// A stored date as the register shows it, DD-MM-YYYY.
std::string ShownDate(DbfField* f) {
  // "20240315" becomes "15-03-2024"; a value shorter than eight characters is returned as it
  // stands.
  const std::string d = Text(f);
  return d.size() >= 8 ? d.substr(6, 2) + "-" + d.substr(4, 2) + "-" + d.substr(0, 4) : d;
}

}  // namespace

uint32_t AbsenceCodeRules(const char* code) {
  const int i = AbsenceCodeIndexN(Padded(code).c_str());
  return i >= 0 && i < kCodes ? Table()[static_cast<std::size_t>(i)].rules : 0;
}

int AbsenceCategory(const char* code) {
  const int i = AbsenceCodeIndexN(Padded(code).c_str());
  return i >= 0 && i < kCodes ? Table()[static_cast<std::size_t>(i)].category : kOther;
}

const char* AbsenceCategoryLabel(int category) {
  return category >= 1 && category <= kOther ? kCategories[category - 1].label : "";
}

void ApplyAbsenceDefaults(const char* today) {
  f4assign(A("DOD"), today);
  f4assign(A("DDO"), today);
  f4assign_long(A("ILD"), 1);
  f4assign_long(A("ILR"), 1);
  f4assign_long(A("ILG"), kHoursOfADay);
  const std::string own = Text(E("KTU"));
  // Characters 5 and 6 of the employee's own title: with "011003" the tail is "03" and an N121
  // absence gets "121103". A shorter title gives two blanks.
  const std::string tail = own.size() >= 6 ? own.substr(4, 2) : std::string("  ");
  // The four title rules share no code, so the order of the tests does not matter; a code with
  // none of them takes over the employee's title unchanged.
  if (Rule(kAbsTitle1211)) f4assign(A("KTU"), ("1211" + tail).c_str());
  else if (Rule(kAbsTitle1240)) f4assign(A("KTU"), ("1240" + tail).c_str());
  else if (Rule(kAbsTitle12xx)) f4assign(A("KTU"), ("12xx" + tail).c_str());
  else if (Rule(kAbsNoTitle)) f4assign(A("KTU"), "");
  else f4assign(A("KTU"), own.c_str());
  f4assign(A("DDZ"), Rule(kAbsDelivery) ? today : "");
}

std::string OverlappingAbsence(int32_t own) {
  DbfTable* t = AbsencesBinding.table;
  if (!t || Day(A("DOD")) <= 0 || Day(A("DDO")) <= 0) return "";
  const long person = f4long(A("KOD"));
  // The person and the span are copied out before the seek, since the seek loads other records
  // into the very buffer that A() reads.
  const long from = Day(A("DOD")), to = Day(A("DDO"));
  const int month = date4month(Text(A("DOD")).c_str());
  // The entry's buffer, as typed, is kept around the look at the others.
  KeepRecord keep(t);
  std::string first;
  int rc = SeekAbsenceByEmployeeMonth(person, month);
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    // Matching records must be adjacent in the order the seek leaves selected, so the first one of
    // another person or month ends the search. Looking at the starting month is enough as long as
    // absences stay within one month, which AbsenceEndDateLeft demands.
    if (f4long(A("KOD")) != person || date4month(Text(A("DOD")).c_str()) != month) break;
    // Record numbers start at 1, so own = 0 excludes nothing for a new entry.
    if (d4deleted(t) || d4recno(t) == own) continue;
    // Both ends count as absent days: 10 to 12 meets a stored 12 to 14, while 13 to 14 does not.
    if (Day(A("DOD")) > to || Day(A("DDO")) < from) continue;
    const std::string code = Text(A("KGS")), name = Text(A("NA1"));
    char text[160];
    std::snprintf(text, sizeof text, "%s %s od %s do %s"_cp, Trimmed(code).c_str(), Trimmed(name).c_str(),
                  ShownDate(A("DOD")).c_str(), ShownDate(A("DDO")).c_str());
    first = text;
    break;
  }
  return first;
}

bool AbsenceOverlapRefused(int32_t own) {
  const std::string overlapping = OverlappingAbsence(own);
  if (overlapping.empty()) return false;
  MessageWindow(kMwError, "Nieobecność pokrywa się z zapisaną:"_cp, overlapping.c_str(), nullptr);
  return true;
}

// All refusals come before the first store, so a rejected date leaves the day and hour counts as
// they were. Blank or invalid dates return -1 without a message.
int AbsenceEndDateLeft(bool up, int limit, int32_t own) {
  if (Day(A("DOD")) <= 0 || Day(A("DDO")) <= 0) return -1;
  const long from = Day(A("DOD")), to = Day(A("DDO"));
  const std::string dod = Text(A("DOD")), ddo = Text(A("DDO"));
  if (to < from) return Refuse("Data nie może być młodsza od początkowej !"_cp);
  if (date4month(dod.c_str()) != date4month(ddo.c_str())) return Refuse("Różne miesiące dat od dnia i do dnia"_cp);
  // From the 10th, the 11th is accepted and the 12th refused.
  if (Rule(kAbsTwoDaysAtMost) && to > from + 1) return Refuse("Za długie zwolnienie (max. 2 dni)."_cp);
  // One person is absent once a day: an entry meeting a stored absence of
  // the same person is refused, naming that absence.
  if (AbsenceOverlapRefused(own)) return -1;
  const long days = to - from + 1;
  // A negative count is the table error of the working days (its message
  // shown): nothing is stored and the date is refused.
  const int working = WorkingDaysBetween(dod.c_str(), ddo.c_str());
  if (working < 0) return -1;
  f4assign_long(A("ILD"), days);
  if (!up && (Rule(kAbsEmployerPaid) || Rule(kAbsBenefit))) {
    int q = 0;
    // When the count fails, the information is left out but the date is still accepted.
    if (CountEmployerSickDays(date4month(ddo.c_str()), &q) == 0) {
      char text[32];
      // With a limit of 33 and 30 days already counted, an employer-paid code is told 3 days,
      // whatever the length of this entry. A benefit code of 5 days is told 30 + 5 - 33 = 2. No
      // code carries both rules.
      if (Rule(kAbsEmployerPaid) && q < limit) {
        std::snprintf(text, sizeof text, "za %d dni", limit - q);
        MessageWindow(kMwInfo, "Pracownikowi przysługuje wynagrodzenie za chorobę ze środków pracodawcy"_cp, text,
                      nullptr);
      } else if (Rule(kAbsBenefit) && q + days > limit) {
        std::snprintf(text, sizeof text, "za %ld dni", q + days - limit);
        MessageWindow(kMwInfo, "Pracownikowi przysługuje zasiłek z ubezpieczenia chorobowego"_cp, text, nullptr);
      }
    }
  }
  // A span without a working day keeps 0 working days and 0 hours: the
  // settlement and the absence deductions count these days.
  f4assign_long(A("ILR"), std::min<long>(working, days));
  // For the two-day code the hours are typed by the user, so they are not overwritten here.
  if (!Rule(kAbsTwoDaysAtMost)) f4assign_long(A("ILG"), kHoursOfADay * f4long(A("ILR")));
  return 0;
}

int AbsenceWorkingDaysLeft() {
  long working = f4long(A("ILR"));
  // The 10th to the 12th allows at most 3 working days; with a blank date only the lower bound of
  // 0 applies.
  if (!BlankDate(A("DOD")) && !BlankDate(A("DDO"))) working = std::min(working, Day(A("DDO")) - Day(A("DOD")) + 1);
  working = std::max(0L, working);
  f4assign_long(A("ILR"), working);
  // Hours are lowered but never raised: 3 working days turn 40 hours into 24 and leave 10 as they
  // are.
  f4assign_long(A("ILG"), std::min<long>(f4long(A("ILG")), kHoursOfADay * working));
  return 0;
}

int AbsenceHoursLeft(long typed) {
  const long working = f4long(A("ILR"));
  // With 3 working days, 30 typed hours are stored as 24, while 10 stay 10.
  if (typed == 0 || typed > kHoursOfADay * working) f4assign_long(A("ILG"), kHoursOfADay * working);
  else f4assign_long(A("ILG"), typed);
  // At least one hour for each working day: 2 hours over 3 days are refused and the field is set
  // to 3.
  if (typed < working) {
    char text[64];
    std::snprintf(text, sizeof text, "Minimalna ilość godzin = %ld"_cp, working);
    Uwaga(text);
    f4assign_long(A("ILG"), working);
    return -1;
  }
  return 0;
}

int AbsenceTitleLeft() {
  if (Rule(kAbsTitleFrom12) && Text(A("KTU")).compare(0, 2, "12") != 0)
    return Refuse("Dla podanego typu kod musi zaczynać się od '12' !"_cp);
  return 0;
}

int CountEmployerSickDays(int month, int* days) {
  *days = 0;
  int32_t hours = 0, counted = 0;
  const int rc = CountSickDaysAndHoursUpTo(f4long(A("KOD")), month, false, &hours, &counted);
  *days = counted;
  return rc;
}

bool AbsencePasses(const AbsenceFilter& filter) {
  if (filter.employeeOn && f4long(A("KOD")) != filter.employee) return false;
  // An entry without a starting date never passes while the month filter is on.
  if (filter.monthOn && (BlankDate(A("DOD")) || date4month(Text(A("DOD")).c_str()) != filter.month)) return false;
  if (filter.codeOn && Code() != Padded(filter.code.c_str())) return false;
  return true;
}

namespace {

// Every live record of the absences table that passes the filter, in
// record order; the table's record and tag kept.  0, or -1 on a read error.
template <typename Body>
int ForEachAbsence(const AbsenceFilter& filter, Body body) {
  DbfTable* t = AbsencesBinding.table;
  if (!t) return -1;
  const int32_t at = d4recno(t);
  const int32_t count = d4reccount(t);
  int rc = 0;
  // Goes by record number, so the selected tag plays no part; the count is taken once, and records
  // appended meanwhile are not visited.
  for (int32_t r = 1; r <= count; ++r) {
    // A failed read leaves the loop but still reaches the step that restores the record.
    if (d4go(t, r) != 0) {
      rc = -1;
      break;
    }
    if (d4deleted(t) || !AbsencePasses(filter)) continue;
    body();
  }
  if (at >= 1 && at <= count) d4go(t, at);
  return rc;
}

}  // namespace

int SumAbsencesByCategory(const AbsenceFilter& filter, AbsenceCategorySums* sums) {
  *sums = AbsenceCategorySums{};
  DbfTable* t = AbsencesBinding.table;
  if (!t) return -1;
  if (set_lock(t, -1) != 0) return 1;
  const int rc = ForEachAbsence(filter, [&] {
    const int c = AbsenceCategory(Code().c_str());
    // Category 0, that is N999, is left out of the sums.
    if (c < 1) return;
    (*sums)[c][0] += f4long(A("ILD"));
    (*sums)[c][1] += f4long(A("ILR"));
    (*sums)[c][2] += f4long(A("ILG"));
  });
  d4unlock(t);
  return rc;
}

int SumAbsencesByEmployee(const AbsenceFilter& filter, std::map<long, EmployeeAbsenceSums>* sums) {
  sums->clear();
  DbfTable* p = EmployeesBinding.table;
  if (!p || !AbsencesBinding.table) return -1;
  // The lock is on the employees table because that is the one written; the absences are just
  // read.
  if (set_lock(p, -1) != 0) return 1;
  int rc = ForEachAbsence(filter, [&] {
    EmployeeAbsenceSums& s = (*sums)[f4long(A("KOD"))];
    s.days += f4long(A("ILR"));
    s.hours += f4long(A("ILG"));
  });
  const int32_t at = d4recno(p), count = d4reccount(p);
  // After a failed scan no counter is written, so employees never receive partial sums; a failed
  // write also ends the loop.
  for (int32_t r = 1; rc == 0 && r <= count; ++r) {
    if (d4go(p, r) != 0) {
      rc = -1;
      break;
    }
    // KOD of an absence is the employee's record number, which is why the record number serves as
    // the key. Employees not found get 0, which clears figures left by an earlier report.
    const auto it = sums->find(r);
    f4assign_long(E("SUN"), it == sums->end() ? 0 : it->second.days);
    f4assign_long(E("SUG"), it == sums->end() ? 0 : it->second.hours);
    if (d4write(p, r) != 0) rc = -1;
  }
  // The changes are flushed while the lock is still held, and only then is the table released.
  d4flush(p);
  d4unlock(p);
  if (at >= 1 && at <= count) d4go(p, at);
  return rc;
}
