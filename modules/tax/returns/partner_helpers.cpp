/*
 * Picks the person to settle from the partners table, completes that person's PIT-0 relief
 * settings, creates their advance records and decides which documents a ZUS report needs. The
 * field accessors read the row the table currently stands on, so a routine that chooses a partner
 * hands its result over as the table position, and the routines that scan for an answer alone put
 * the position back. Partner rows are changed by locking with go_and_lock, assigning fields, then
 * releasing through write_and_unlock. The relief routines build on each other: CheckPartnerRelief
 * opens TaxReliefWindow first and then fills in what the chosen kind requires.
 */
#include "modules/tax/returns/partner_helpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgNoLinearPartners = 30,   // "Brak wspólników do rozliczenia podatkiem liniowym !"
  kMsgNoPartners = 31,         // "Brak wspólników!"
  kMsgPartnerIsLinear = 272,   // "Ten wspólnik rozlicza działalność metodą liniową !"
  kMsgPartnersTitle = 273,     // "WSPÓLNICY"
  kMsgNoScalePartners = 464,   // "Brak wspólników rozliczających się wg tabeli PIT !"
  kMsgNoLinearFormPartners = 465,
  kMsgNoLumpSumPartners = 466,
  kMsgDamagedTable = 20179,    // "Uszkodzona baza."
};

// SeekPartnerTaxOffice returns these values as well, so they are part of what its callers rely on
// and not just of the choice list.
constexpr int kFilterKeep = 45, kFilterSkip = 40;
// The age from which the seniors' relief is offered first: 60 for women,
// 65 for men.
constexpr int kSeniorAgeWoman = 60, kSeniorAgeMan = 65;
// The return relief runs four years from its first one.
constexpr int kFirstReturnReliefYear = 2022, kReturnReliefSpan = 3;

DbfTable* Table() { return PartnersBinding.table; }
int WorkingYear() { return EnvCurrent()->workingYear; }

// Changes the record buffer only, and a field that is not bound is skipped silently. The caller
// must hold the row's lock and write the row afterwards.
void SetFlag(const char* name, char value) {
  if (DbfField* f = PartnerField(name)) f4assign_char(f, value);
}
void SetNumber(const char* name, long value) {
  if (DbfField* f = PartnerField(name)) f4assign_long(f, value);
}

// A blank, short or unbound KTU matches no co-worker code, so such a row counts as a partner.
bool IsPartnerRow() { return IsPartnerNotCoworker(PartnerField("KTU")); }
bool IsLinearRow() { return PartnerFlag("PLI") == 'T'; }

// The filters of the choice list, by the value they are given.
enum PartnerFilter : intptr_t {
  kAllPartners = 0,
  kLinearOrPli = 1,   // PLI 'T' or ILR 2
  kFormScale = 11,    // ILR 1
  kFormLinear = 12,   // ILR 2
  kFormLumpSum = 13,  // ILR 3
};

// Judges the row the table stands on. Co-workers are rejected before the value is looked at, so
// kAllPartners, which falls to the default branch, still means partners only.
int ChoiceFilter(intptr_t value) {
  if (!IsPartnerRow()) return kFilterSkip;
  const long form = PartnerNumber("ILR");
  switch (value) {
    case kLinearOrPli: return IsLinearRow() || form == 2 ? kFilterKeep : kFilterSkip;
    case kFormScale: return form == 1 ? kFilterKeep : kFilterSkip;
    case kFormLinear: return form == 2 ? kFilterKeep : kFilterSkip;
    case kFormLumpSum: return form == 3 ? kFilterKeep : kFilterSkip;
    default: return kFilterKeep;
  }
}

// The common coded list of partners on the name tag: 1 chosen.
int RunChoiceList(intptr_t filter) {
  // The callback captures nothing, so the filter reaches it through a static that is set anew on
  // each call.
  DbfTable* t = Table();
  if (!t) return 0;
  static intptr_t s_filter = 0;
  s_filter = filter;
  CodedFieldEntry columns[3];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "nazwisko", &PartnersBinding.fields[0], &PartnersBinding.tags[0], 1, -1);
  DefinePoleKodowane(0, "imię"_cp, &PartnersBinding.fields[1], nullptr, 0, -1);
  d4tag_select(t, PartnersBinding.tags[0]);
  // Remembers the selected window so that it can be selected again once the list closes.
  int window = w4select(-1);
  int answer = pole_kodowane_fun(nullptr, MSGID(kMsgPartnersTitle), columns,
                                 [](intptr_t) { return ChoiceFilter(s_filter); }, 5, 0, t);
  w4select(window);
  return answer == 0 ? 1 : 0;
}

// Counts the rows the filter keeps, stopping at the second; the first one's
// record number in *first.
int CountUpToTwo(intptr_t filter, int32_t* first) {
  // Two matches are enough to know that a list is needed. The scan moves the table, so the caller
  // has to go back to *first itself, and it must have checked that the table is open.
  DbfTable* t = Table();
  int count = 0;
  *first = 0;
  for (int rc = d4top(t); rc == 0 && !d4eof(t) && count < 2; rc = d4skip(t, 1)) {
    if (ChoiceFilter(filter) != kFilterKeep) continue;
    if (count++ == 0) *first = d4recno(t);
  }
  return count;
}

// Silent when only linear partners were asked for, since the warning would then tell the user
// nothing new.
void WarnIfLinear(int linearOnly, int warnLinear) {
  if (warnLinear && !linearOnly && IsLinearRow()) Informacja(MSGID(kMsgPartnerIsLinear));
}

// N30 with every month of the senior relief set.
void FillReliefMonths() {
  // Works on a copy of the whole field, so character 0 and anything after character 12 are written
  // back unchanged. A shorter field is filled as far as it reaches.
  DbfField* f = PartnerField("N30");
  if (!f) return;
  std::string months(f4ptr(f), f4len(f));
  for (std::size_t i = 1; i <= 12 && i < months.size(); ++i) months[i] = 'T';
  f4assign_n(f, months.data(), static_cast<uint32_t>(months.size()));
}

// A field that is not bound counts as blank.
bool FieldBlank(const char* name) {
  DbfField* f = PartnerField(name);
  return !f || FieldIsEmpty(f);
}

// Writes the current row under its lock; true when written.
bool WriteRow() { return write_and_unlock(Table()) == 0; }

// For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
// is erased.
std::string Text(DbfField* f) {
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

DbfField* PartnerField(const char* name) { return BoundField(&PartnersBinding, name); }

// The loop variable is a reference, so the address returned is that of the binding's own array
// element and not of a local copy.
DbfField** PartnerSlot(const char* name) {
  for (DbfField*& f : PartnersBinding.fields)
    if (f && std::strcmp(f->name, name) == 0) return &f;
  return nullptr;
}

double PartnerAmount(const char* name) {
  DbfField* f = PartnerField(name);
  return f ? f4double(f) : 0;
}
long PartnerNumber(const char* name) {
  DbfField* f = PartnerField(name);
  return f ? f4long(f) : 0;
}
char PartnerFlag(const char* name) {
  DbfField* f = PartnerField(name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}

long CurrentPartnerCode() { return Table() ? d4recno(Table()) : 0; }

// Only the first four characters are compared, so a longer code such as "051100" is recognised as
// the co-worker code "0511". A null code passes as a partner's.
bool IsPartnerTitleCode(const char* code) {
  if (!code) return true;
  for (const char* coworker : kCoworkerTitleCodes)
    if (std::strncmp(code, coworker, 4) == 0) return false;
  return true;
}

// The field's bytes lie in the record buffer without a terminator, so four of them are copied into
// a zeroed five-byte array first.
bool IsPartnerNotCoworker(DbfField* titleCode) {
  if (!titleCode || f4len(titleCode) < 4) return true;
  char code[5] = {};
  std::memcpy(code, f4ptr(titleCode), 4);
  return IsPartnerTitleCode(code);
}

// Follows the order of the currently selected tag. A table that is not open ends in the same
// message as one without a matching row.
int FindFirstPartner(int linearOnly) {
  DbfTable* t = Table();
  if (t) {
    for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
      if (IsPartnerRow() && (!linearOnly || IsLinearRow())) return 0;
  }
  Informacja(MSGID(linearOnly ? kMsgNoLinearPartners : kMsgNoPartners));
  return 1;
}

// The search comes first because it reports an empty result itself, so no empty list is opened. It
// looks at PLI alone, while the list it leads to also keeps rows with ILR 2.
int PickPartnerFromList(int linearOnly, int warnLinear) {
  if (FindFirstPartner(linearOnly) != 0) return 0;
  if (!RunChoiceList(linearOnly ? kLinearOrPli : kAllPartners)) return 0;
  WarnIfLinear(linearOnly, warnLinear);
  return 1;
}

int ChoosePartner(int linearOnly, int warnLinear) {
  DbfTable* t = Table();
  if (!t || d4top(t) != 0 || d4eof(t)) {
    Uwaga(MSGID(kMsgNoPartners));
    return 0;
  }
  // With PLI 'T' only, as the linear choice counts them.
  int32_t first = 0;
  int count = 0;
  for (int rc = d4top(t); rc == 0 && !d4eof(t) && count < 2; rc = d4skip(t, 1)) {
    if (!IsPartnerRow() || (linearOnly && !IsLinearRow())) continue;
    if (count++ == 0) first = d4recno(t);
  }
  // With a single match the scan ran on to the end of the table, so the row has to be fetched
  // again. A count of 0 goes on to PickPartnerFromList, whose search shows the message and gives
  // 0.
  if (count == 1) {
    d4go(t, first);
    WarnIfLinear(linearOnly, warnLinear);
    return 1;
  }
  return PickPartnerFromList(linearOnly, warnLinear);
}

int ChoosePartnerByTaxForm(int form) {
  DbfTable* t = Table();
  if (!t || d4top(t) != 0 || d4eof(t)) {
    Uwaga(MSGID(kMsgNoPartners));
    return 0;
  }
  // Rows without a form take the one their linear flag gives, stored.
  for (int32_t n = 1; n <= d4reccount(t); ++n) {
    // Goes by record number, so storing ILR cannot disturb the order of the walk. Co-worker rows
    // get a form too, but ChoiceFilter drops them later.
    if (d4go(t, n) != 0 || PartnerNumber("ILR") != 0) continue;
    if (go_and_lock(t, n) != 0) continue;
    // Tested again under the lock, because another user may have stored a form since the first
    // read.
    if (PartnerNumber("ILR") == 0) {
      SetNumber("ILR", IsLinearRow() ? 2 : 1);
      write_and_unlock(t);
    } else {
      d4unlock(t);
    }
  }
  // Any form other than 1 and 2 is treated as lump sum, here and in the choice of the warning
  // below.
  const intptr_t filter = form == 1 ? kFormScale : form == 2 ? kFormLinear : kFormLumpSum;
  int32_t first = 0;
  const int count = CountUpToTwo(filter, &first);
  if (count == 1) {
    d4go(t, first);
    return 1;
  }
  if (count > 1) return RunChoiceList(filter);
  Uwaga(MSGID(form == 1 ? kMsgNoScalePartners : form == 2 ? kMsgNoLinearFormPartners : kMsgNoLumpSumPartners));
  return 0;
}

// Scans by record number and skips deleted rows. Codes are record numbers, so one below 1 can name
// nobody.
int PartnerHasCoworker(long code) {
  DbfTable* t = Table();
  if (!t || code < 1) return 0;
  const int32_t saved = d4recno(t);
  int found = 0;
  for (int32_t n = 1; n <= d4reccount(t) && !found; ++n) {
    if (d4go_data(t, n) != 0 || d4deleted(t)) continue;
    if (!IsPartnerRow() && PartnerNumber("POC") == code) found = 1;
  }
  // A starting position outside 1 to the record count, such as the end of file, is not returned
  // to.
  if (saved >= 1 && saved <= d4reccount(t)) d4go_data(t, saved);
  return found;
}

int SeekPartnerTaxOffice() {
  DbfTable* offices = TaxOfficesBinding.table;
  if (!IsPartnerRow()) {
    EmptyLookupRecord(offices);
    return kFilterSkip;
  }
  // Without an office table the partner still stays in the list.
  if (!offices) return kFilterKeep;
  // The dictionary's order on the office code KOD (its first tag).
  if (DbfTag* byCode = TaxOfficesBinding.tags[0]) d4tag_select(offices, byCode);
  const int rc = d4seek_double(offices, static_cast<double>(PartnerNumber("URZ")));
  if (rc < 0) return -1;
  // Emptied so that the office found for an earlier row is not taken for this partner's.
  if (rc != 0) EmptyLookupRecord(offices);
  return kFilterKeep;
}

int PartnerReliefMonthsSet() {
  DbfField* f = PartnerField("N30");
  if (!f) return 0;
  const char* p = f4ptr(f);
  for (uint32_t i = 1; i <= 12 && i < f4len(f); ++i)
    if (p[i] == 'T') return 1;
  return 0;
}

// Both ends of the return relief count: with ILP 2022 and ILI 2025 the year 2025 passes and 2026
// does not. USN alone is not enough, as at least one month must be set.
int PartnerReliefAppliesInYear(int year) {
  if (PartnerFlag("UR4") == 'T') return 1;
  if (PartnerFlag("RE6") == 'T' && PartnerNumber("ILP") <= year && year <= PartnerNumber("ILI")) return 1;
  if (PartnerFlag("USN") == 'T' && PartnerReliefMonthsSet()) return 1;
  return 0;
}

int PartnerReliefApplies() { return PartnerReliefAppliesInYear(WorkingYear()); }

int TaxReliefWindow() {
  DbfTable* t = Table();
  if (!t) return 0;
  char returnRelief = 'N', families = 'N', seniors = 'N';
  // Families first for the young and for an unknown birth date.
  DbfField* born = PartnerField("DAU");
  const std::string date = Text(born);
  const int age = PartnerFlag("N60") == 'K' ? kSeniorAgeWoman : kSeniorAgeMan;
  // Only the birth year is compared, and reaching the age during the working year still gives
  // families. For 2024 a man born in 1960 gives 2025 and families, one born in 1958 gives 2023 and
  // seniors. Any N60 other than 'K' uses the men's age.
  if (date.size() < 4 || std::atoi(date.substr(0, 4).c_str()) + age >= WorkingYear())
    families = 'T';
  else
    seniors = 'T';

  // The ten definitions below fill this array, so a further control needs it enlarged. The
  // switches edit the local flags through their addresses.
  WigetDefinition controls[10];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(2, 1, "W danych podatnika nie został ustawiony rodzaj ulgi."_cp, 0, kWigetLabel);
  DefineWigetEx(3, 1, "          Wstępnie ustawiliśmy rodzaj."_cp, 0, kWigetLabel);
  DefineWigetEx(4, 1, "         Jeśli trzeba popraw i zapisz [F2]."_cp, 0, kWigetLabel);
  DefineWigetEx(6, 1, "Rodzaj ulgi PIT-0:", 0, kWigetLabel);
  DefineWigetEx(7, 17, &returnRelief, 0, kWigetSwitch);
  DefineWigetEx(7, 21, " na powrót"_cp, 0, kWigetLabel);
  DefineWigetEx(8, 17, &families, 0, kWigetSwitch);
  DefineWigetEx(8, 21, " dla rodzin 4+", 0, kWigetLabel);
  DefineWigetEx(9, 17, &seniors, 0, kWigetSwitch);
  DefineWigetEx(9, 21, " dla seniorów"_cp, 0, kWigetLabel);
  int previous = w4select(-1);
  int window = DefineWprowadzWindow(7, 12, 12, 55, "RODZAJ ULGI PODATNIKA", controls, 0);
  // Starts as Esc so that a window that could not be opened ends as a cancelled one.
  int key = kKeyEsc;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions);
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }
  FreeWigets(controls);
  w4select(previous);
  if (key != kDlgAccepted) return 0;
  const int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return 0;
  SetFlag("RE6", returnRelief);
  SetFlag("UR4", families);
  SetFlag("USN", seniors);
  // With POT left at 'T' and no kind set, CheckPartnerRelief would open this window again on its
  // next call.
  if (returnRelief == 'N' && families == 'N' && seniors == 'N') SetFlag("POT", 'N');
  return WriteRow() ? 1 : 0;
}

int CheckPartnerRelief() {
  DbfTable* t = Table();
  if (!t) return 0;
  const int32_t rec = d4recno(t);
  // Comes first because the kind chosen here decides which of the steps below apply.
  if (PartnerFlag("POT") == 'T' && PartnerFlag("UR4") != 'T' && PartnerFlag("USN") != 'T' && PartnerFlag("RE6") != 'T') TaxReliefWindow();
  // A wholly blank N30 is filled with all twelve months without asking, after which the question
  // below no longer arises.
  if (FieldBlank("N30") && PartnerFlag("USN") == 'T') {
    if (go_and_lock(t, rec) == 0) {
      FillReliefMonths();
      WriteRow();
    }
  }
  // Reached with N30 filled in but no 'T' in it, or when the lock above was not obtained. The row
  // is locked only after the answer, so it is not held while the question is on screen. Esc leaves
  // the months unset, and USN then gives no relief.
  if (PartnerFlag("USN") == 'T' && !PartnerReliefMonthsSet()) {
    if (MessageWindow(kMwQuestion | kMwYesEsc | kMwTitle, "ULGA DLA SENIORÓW"_cp, "Niewypełnione pola miesięcy!"_cp,
                      "Czy ulga przez cały rok?"_cp, "(jeśli nie, zmodyfikuj dane wspólnika)"_cp,
                      nullptr) != kKeyEsc &&
        go_and_lock(t, rec) == 0) {
      FillReliefMonths();
      WriteRow();
    }
  }
  // An empty ILP takes the years 2022 to 2025, replacing whatever ILI held.
  if (PartnerFlag("RE6") == 'T' && PartnerNumber("ILP") == 0 && go_and_lock(t, rec) == 0) {
    SetNumber("ILP", kFirstReturnReliefYear);
    SetNumber("ILI", kFirstReturnReliefYear + kReturnReliefSpan);
    WriteRow();
  }
  return 0;
}

// Code 7 and period 3 give the key "  7 3". The widths must match the tag's key, or the seek finds
// nothing.
int SeekAdvancePeriod(DbfTable* table, long code, int period) {
  char key[16];
  std::snprintf(key, sizeof key, "%3ld%2d", code, period);
  return d4seek(table, key);
}

int EnsurePartnerPeriodRecords(char quarterly, long code, DbfTable* table, DbfField* codeField,
                               DbfField* periodField, DbfField* auditField) {
  DbfTable* partners = Table();
  if (!partners || !table || !codeField || !periodField) return 0;
  // A wait the user gave up checked nothing: the records are not known to
  // be there, so the caller must not go on as if they were.
  if (set_lock(partners, -1) != 0) {
    d4unlock(partners);
    return 0;
  }
  if (set_lock(table, -1) != 0) {
    d4unlock(table);
    d4unlock(partners);
    return 0;
  }
  const int expected = quarterly == 'T' ? 4 : 12;
  int result = 1;
  // Finding period 1 is taken to mean that the set exists. The records of one code lie together in
  // tag order, so counting stops at the first other code. A partner with 12 monthly records asked
  // for as quarterly gives 12 against 4 and is refused.
  if (SeekAdvancePeriod(table, code, 1) == 0) {
    int count = 0;
    for (int rc = 0; rc == 0 && !d4eof(table) && f4long(codeField) == code; rc = d4skip(table, 1)) ++count;
    if (count != expected) {
      MessageWindow(kMwError, MSGID(kMsgDamagedTable), table->alias, nullptr);
      result = 0;
    }
  } else {
    for (int period = 1; period <= expected; ++period) {
      if (d4append_start(table, 0) != 0) {
        result = 0;
        break;
      }
      // Clears the buffer so that a new period does not inherit values from the record held there
      // before.
      EmptyRecord(table);
      f4assign_long(codeField, code);
      f4assign_int(periodField, period);
      if (auditField) set_pass_inf(0, auditField);
      if (d4append(table) != 0) {
        result = 0;
        break;
      }
    }
    // Flushed before the locks are released, so the new records are written out by the time others
    // can lock the table.
    d4flush(table);
  }
  d4unlock(table);
  d4unlock(partners);
  return result;
}

// ---- the documents of one ZUS report ---------------------------------------------------

namespace {

DbfField* Zus(const char* name) { return BoundField(&OwnerZusContributionsBinding, name); }

// A field shorter than the prefix never matches, which keeps the comparison inside the field.
bool TitleBegins(DbfField* f, const char* prefix) {
  return f && f4len(f) >= std::strlen(prefix) && std::strncmp(f4ptr(f), prefix, std::strlen(prefix)) == 0;
}

// 1 when a co-worker row of the partners table names the code in POC.
bool CoworkerOf(long code) { return PartnerHasCoworker(code) != 0; }

}  // namespace

int WriteZusReportDocuments(intptr_t first, intptr_t second, int version, ZusDocumentWriter writer) {
  DbfTable* zus = OwnerZusContributionsBinding.table;
  if (!zus || !writer) return -1;
  // The scans below move the ZUS table, and the writer may too, so this position is restored
  // before each document and on every way out after it.
  const int32_t own = d4recno(zus);
  const long month = f4long(Zus("MIE")), number = f4long(Zus("NUM")), code = f4long(Zus("KOD"));
  const bool partnerHasCoworker = CoworkerOf(code);

  // The report's persons: the partner's own record, then its co-workers'.
  struct Person {
    int32_t record;
    long code;
    bool needsRza;
    bool counts;
  };
  std::vector<Person> persons;
  // A partner without a co-worker and with a title other than "0580" does not count, so such a
  // person alone calls for neither ZUSRCA nor ZUSRZA.
  persons.push_back({own, code, f4ptr(Zus("RZT"))[0] == 'T', partnerHasCoworker || TitleBegins(Zus("KTU"), "0580")});
  // Only records after the partner's own are searched. A co-worker belongs to the report when
  // month and number agree and RGA holds the partner's code.
  for (int32_t n = own + 1; n <= d4reccount(zus); ++n) {
    if (d4go(zus, n) != 0 || d4deleted(zus)) continue;
    if (f4long(Zus("MIE")) != month || f4long(Zus("NUM")) != number || f4long(Zus("RGA")) != code) continue;
    persons.push_back({n, f4long(Zus("KOD")), f4ptr(Zus("RZT"))[0] == 'T', true});
  }
  bool needsRca = false, needsRza = false, needsRsa = false;
  for (const Person& p : persons) {
    if (!p.counts) continue;
    (p.needsRza ? needsRza : needsRca) = true;
  }

  // Breaks: the first record that has one decides.
  DbfTable* breaks = PartnerContributionItemsBinding.table;
  if (breaks) {
    for (const Person& p : persons) {
      char key[16];
      // The key is the ZUS record's number, not the person's code: record 42 gives "   42". Only
      // these five characters are compared, so any break of that record is found.
      std::snprintf(key, sizeof key, "%5ld", static_cast<long>(p.record));
      const int rc = d4seek_n(breaks, key, 5);
      if (rc < 0) {
        d4go(zus, own);
        return -1;
      }
      if (rc != 0) continue;
      // A break found for a person without a co-worker counts unless the option is 'N'. The loop
      // ends here either way, so later persons are not looked at.
      if (PartnerHasCoworker(p.code) || TaxOptions.rsaForSelfPayingPartner != 'N') needsRsa = true;
      break;
    }
  }
  d4go(zus, own);

  int id = 0;
  const ZusReportDocument order[] = {kZusDocDra, kZusDocRca, kZusDocRsa, kZusDocRza};
  for (ZusReportDocument document : order) {
    const bool wanted = document == kZusDocDra || (document == kZusDocRca && needsRca) ||
                        (document == kZusDocRsa && needsRsa) || (document == kZusDocRza && needsRza);
    if (!wanted) continue;
    // The number rises only for documents that are written: with ZUSDRA and ZUSRZA alone they get
    // 1 and 2. A failure stops the rest.
    if (writer(document, ++id, first, second, version) != 0) {
      d4go(zus, own);
      return -1;
    }
    d4go(zus, own);
  }
  return 0;
}

std::string PartnerNipOrPesel() {
  // A NIP field holding only blanks, dashes or dots holds no NIP.
  for (const char* name : {"NIP", "PES"})
    if (DbfField* f = PartnerField(name); f && *NipDigits(f) != '\0')
      return QuickStr(f4ptr(f), static_cast<int>(f4len(f)), kQsTrimLeft | kQsTrimRight);
  return {};
}

std::string PartnerOfficeXmlCode() {
  if (SeekPartnerTaxOffice() < 0) return {};
  DbfField* kod = BoundField(&TaxOfficesBinding, "KOD");
  DbfField* xml = BoundField(&TaxOfficesBinding, "XML");
  // After a seek without a match the buffer is empty, so comparing KOD with URZ keeps a blank or
  // foreign office from supplying the code.
  if (!TaxOfficesBinding.table || !kod || !xml || f4long(kod) != PartnerNumber("URZ")) return {};
  std::string code(f4ptr(xml), f4len(xml));
  code.erase(code.find_last_not_of(' ') + 1);
  code.erase(0, code.find_first_not_of(' ') == std::string::npos ? code.size() : code.find_first_not_of(' '));
  return code;
}
