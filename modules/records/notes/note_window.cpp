// The note window and the numbering of the notes (see note_window.h).
#include "modules/records/notes/note_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/contractors.h"
#include "common/cards/dictionaries.h"
#include "common/cards/employees.h"
#include "common/field_keys.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/lists/dialog_pages.h"
#include "common/lookup/lookup.h"
#include "common/posting/exchange_rates.h"
#include "common/posting/late_interest.h"
#include "common/running_number.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/shell/records_resources.h"

namespace {

const char* const kNumberTaken = "Podany numer już istnieje!"_cp;
const char* const kNoContractor = "UWAGA! Brak kontrahenta w kartotece.";

DbfTable* Notes() { return DebitNotesBinding.table; }
DbfField* N(const char* name) { return BoundField(&DebitNotesBinding, name); }
DbfField** S(const char* name) { return BoundFieldSlot(&DebitNotesBinding, name); }
DbfField* K(const char* name) { return BoundField(&ContractorsBinding, name); }

// The window that runs, its kind and the record it was opened on.
WigetDefinition* g_controls = nullptr;
int g_kind = 0;

WigetDefinition* Ctl(const char* name) { return g_controls ? WigetBySource(g_controls, S(name)) : nullptr; }

std::string Trimmed(const char* text) {
  std::string s = text ? text : "";
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A value of the note: the window's control while it runs, else the
// record buffer's field.
double Amount(const char* name) {
  if (WigetDefinition* c = Ctl(name)) return WigetAsDouble(c);
  return f4double(N(name));
}
std::string Text(const char* name) {
  if (WigetDefinition* c = Ctl(name)) return Trimmed(WigetAsQStr(c, 0));
  return Trimmed(FldQStr(N(name), 0));
}
std::string Date(const char* name) {
  char date[9] = {0};
  if (WigetDefinition* c = Ctl(name)) WigetAsDate(c, date);
  else std::memcpy(date, f4ptr(N(name)), 8);
  date[8] = 0;
  return date;
}
void SetAmount(const char* name, double value) {
  if (WigetDefinition* c = Ctl(name)) WigetSetDouble(c, value);
  else f4assign_double(N(name), value);
}
void SetLong(const char* name, long value) {
  if (WigetDefinition* c = Ctl(name)) WigetSetLong(c, value);
  else f4assign_long(N(name), value);
}
void SetText(const char* name, const std::string& value) {
  if (WigetDefinition* c = Ctl(name)) WigetSetString(c, value.c_str());
  else f4assign(N(name), value.c_str());
}

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// ---- the record buffer kept over a search ---------------------------------------------

// Runs `look` over the records of the notes table and puts the buffer, its
// changed mark, the position and the tag back afterwards.
template <typename F>
void ForEachNote(F look) {
  DbfTable* t = Notes();
  if (!t) return;
  const uint32_t width = d4record_width(t);
  const std::string saved(d4record(t), width);
  const int32_t position = d4recno(t);
  const int changed = d4changed(t, 0);
  const int32_t count = d4reccount(t);
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) break;
    if (d4deleted(t)) continue;
    look(r);
  }
  if (position >= 1 && position <= count) d4go(t, position);
  std::memcpy(d4record(t), saved.data(), width);
  d4changed(t, changed);
}

std::string PrefixKey(const std::string& prefix) {
  std::string p = prefix.substr(0, 4);
  p.resize(4, ' ');
  return p;
}

}  // namespace

long NextFreeNoteNumber(int kind, const char* prefix, long recNo) {
  const std::string want = PrefixKey(prefix ? prefix : "");
  long highest = 0;
  ForEachNote([&](int32_t r) {
    if (r == recNo || f4long(N("TYP")) != kind) return;
    if (std::string(f4ptr(N("PRE")), 4) != want) return;
    highest = std::max(highest, f4long(N("NUM")));
  });
  return highest + 1;
}

bool NoteNumberTaken(int kind, const char* prefix, long number, long recNo) {
  const std::string want = PrefixKey(prefix ? prefix : "");
  bool taken = false;
  ForEachNote([&](int32_t r) {
    if (r == recNo || f4long(N("TYP")) != kind) return;
    if (std::string(f4ptr(N("PRE")), 4) == want && f4long(N("NUM")) == number) taken = true;
  });
  return taken;
}

void NextNoteNumber(int kind) {
  std::string latestDate;
  int32_t latest = 0;
  long number = 0;
  std::string prefix, suffix;
  ForEachNote([&](int32_t r) {
    if (f4long(N("TYP")) != kind) return;
    const std::string date(f4ptr(N("DAT")), 8);
    if (latest == 0 || date > latestDate || (date == latestDate && r > latest)) {
      latest = r;
      latestDate = date;
      number = f4long(N("NUM"));
      prefix = QuickStr(f4ptr(N("PRE")), 4, kQsUpper);
      suffix = QuickStr(f4ptr(N("POS")), 9, kQsUpper);
    }
  });
  // The number after the latest note's; a back-dated note may hold it
  // already, and then the next number no note of the prefix holds.
  long next = latest ? number + 1 : 1;
  while (latest && NoteNumberTaken(kind, prefix.c_str(), next, 0)) ++next;
  SetLong("NUM", next);
  SetText("PRE", latest ? prefix : "");
  SetText("POS", latest ? suffix : "");
}

void RecomputeNoteTotals() {
  if (g_kind == kInterestNote || (!g_controls && f4long(N("TYP")) == kInterestNote))
    SetAmount("KWO", Round2(Amount("NAL") + Amount("ODS")));
  SetAmount("KZA", Round2(Amount("KWO") * Amount("KUR")));
}

namespace {

// ---- the routines of the window ------------------------------------------------------------

// The prefix: a changed prefix renumbers within it.
std::string g_prefix;
int PrefixEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  const std::string prefix = Text("PRE");
  if (prefix == g_prefix) return 0;
  g_prefix = prefix;
  // The highest number of the kind and prefix gives the number and the
  // suffix.
  long highest = 0;
  std::string suffix;
  const std::string want = PrefixKey(prefix);
  ForEachNote([&](int32_t) {
    if (f4long(N("TYP")) != g_kind || std::string(f4ptr(N("PRE")), 4) != want) return;
    if (f4long(N("NUM")) > highest) {
      highest = f4long(N("NUM"));
      suffix = QuickStr(f4ptr(N("POS")), 9, kQsUpper);
    }
  });
  SetLong("NUM", highest + 1);
  if (highest > 0) SetText("POS", suffix);
  return 0;
}

// The number: one the kind and prefix do not hold yet.
long g_originalNumber = 0;
int32_t g_record = 0;
int NumberEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate || e->newLong == g_originalNumber) return 0;
  if (!NoteNumberTaken(g_kind, Text("PRE").c_str(), e->newLong, g_record)) return 0;
  e->message = kNumberTaken;
  return 1;
}

// The fields a contractor of the card file gives the note.
const char* const kContractorFields[] = {"NIP", "NA1", "NA2", "KOP", "MIA", "ULI"};

void LockContractorFields(bool locked) {
  for (const char* f : kContractorFields)
    if (WigetDefinition* c = Ctl(f)) StateOfWigets_(kWsDisabled, locked ? 1 : 0, c, nullptr);
}

void CopyContractor() {
  for (const char* f : kContractorFields) SetText(f, Trimmed(FldQStr(K(f), 0)));
}

// The contractor types the note's list leaves out.
constexpr int kLeftOutTypes[] = {4, 5};

int ContractorEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  int answer = 0;
  auto pick = [](WigetEvent*, WigetDefinition* c) {
    if (!ContractorsBinding.table) return 1;
    if (ContractorPickListWithout(5, {kLeftOutTypes[0], kLeftOutTypes[1]}) == 0) {
      WigetSetString(c, Trimmed(FldQStr(K("KOD"), 0)).c_str());
      CopyContractor();
      LockContractorFields(true);
    }
    return 1;
  };
  if (FieldKeyEvent(e, control, "F4", "Lista", kKeyF4, pick, &answer)) return answer;
  switch (e->code) {
    case kWeValidate: {
      const std::string code = Trimmed(e->text);
      if (code.empty() || !ContractorsBinding.table) return 0;
      if (SeekContractorByCode(code.c_str()) == 0) return 0;
      EnvWarning(kNoContractor);
      if (e->text && e->textLength > 0) std::memset(e->text, ' ', static_cast<std::size_t>(e->textLength));
      return 0;
    }
    case kWeStored: {
      const std::string code = Text("KOD");
      if (!code.empty() && ContractorsBinding.table && SeekContractorByCode(code.c_str()) == 0) CopyContractor();
      LockContractorFields(!code.empty());
      return 0;
    }
    default:
      return 0;
  }
}

// The NIP: F6 looks the typed number up in the public register (when the
// main options allow it) and puts the name and address found into the
// note's contractor fields.
int NipEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  int answer = 0;
  auto lookup = [](WigetEvent*, WigetDefinition* c) {
    if (MainOptions.checkNipOnline != 'T') return 1;
    const char* typed = WigetAsQStr(c, kQsTrimRight);
    std::vector<char> nip(typed ? typed : "", typed ? typed + std::strlen(typed) : nullptr);
    nip.push_back(0);
    GusContractorFields fields{};
    fields.name1 = N("NA1");
    fields.name2 = N("NA2");
    fields.postalCode = N("KOP");
    fields.town = N("MIA");
    fields.street = N("ULI");
    // The lookup writes the record buffer's fields: the window's own
    // controls take them from there.
    if (CompareWithGusByNip(nip.data(), nullptr, nullptr, 1, fields) == 0)
      for (const char* f : {"NA1", "NA2", "KOP", "MIA", "ULI"})
        if (WigetDefinition* target = Ctl(f)) WigetSetString(target, Trimmed(FldQStr(N(f), 0)).c_str());
    return 1;
  };
  if (FieldKeyEvent(e, control, "F6", "GUS", kKeyF6, lookup, &answer)) return answer;
  return 0;
}

// The issuer: F4 picks an employee, whose surname and first name joined by
// a blank become the issuer.
int IssuerEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  int answer = 0;
  auto pick = [](WigetEvent*, WigetDefinition* c) {
    std::string surname, firstName;
    if (PickEmployeeName(&surname, &firstName)) WigetSetString(c, (surname + " " + firstName).c_str());
    return 1;
  };
  if (FieldKeyEvent(e, control, "F4", "Lista", kKeyF4, pick, &answer)) return answer;
  return 0;
}

// A stored currency takes its rate of the note's day.
void TakeCurrencyRate() {
  const std::string currency = Text("WAL");
  if (currency.empty() || currency == "PLN") {
    SetAmount("KUR", 1);
  } else {
    double rate = Amount("KUR");
    const std::string day = Date("DAT");
    if (FindCurrencyRate(currency.c_str(), date4long(day.c_str()), &rate, 0, 0) == 1) SetAmount("KUR", rate);
  }
  RecomputeNoteTotals();
}

std::string g_currency;
int CurrencyEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  int answer = 0;
  auto pick = [](WigetEvent*, WigetDefinition* c) {
    char chosen[32];
    if (CountryPickList(1, chosen) == kKeyEnter) WigetSetString(c, chosen);
    return 1;
  };
  if (FieldKeyEvent(e, control, "F4", "Lista", kKeyF4, pick, &answer)) return answer;
  switch (e->code) {
    case kWeStored:
      // Only a changed currency takes a rate again.
      if (Text("WAL") == g_currency) return 0;
      g_currency = Text("WAL");
      TakeCurrencyRate();
      return 0;
    default:
      return 0;
  }
}

int TotalsEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) RecomputeNoteTotals();
  return 0;
}

// The interest of an interest note over its due date, the day up to which
// it runs and the amount due.  A failed computation (its message shown by
// the engine) leaves the interest and the days as they were.
void ComputeNoteInterest() {
  struct Opened {
    TableBinding* binding;
    int (*open)(int);
  } tables[] = {{&NonWorkingDaysBinding, OpenNonWorkingDaysTable},
                {&StatutoryInterestRatesBinding, OpenStatutoryInterestRatesTable},
                {&TaxArrearsInterestRatesBinding, OpenTaxArrearsInterestRatesTable}};
  bool ok = true;
  bool openedHere[3] = {false, false, false};
  for (int i = 0; i < 3 && ok; ++i) {
    if (tables[i].binding->table) continue;
    ok = tables[i].open(0) == 0;
    openedHere[i] = tables[i].binding->table != nullptr;
  }
  if (ok) {
    double arrears = 0, statutory = 0;
    int days = 0;
    const std::string due = Date("FDP"), until = Date("DOD");
    if (ComputeLateInterest(due.c_str(), until.c_str(), Amount("NAL"), &arrears, &statutory, &days) == 0) {
      SetAmount("ODS", Round2(statutory));
      SetLong("ILD", days);
      RecomputeNoteTotals();
    }
  }
  for (int i = 0; i < 3; ++i)
    if (openedHere[i]) {
      d4close(tables[i].binding->table);
      tables[i].binding->table = nullptr;
    }
}

// The inputs of the last computation (or of the note when the window
// opened): only a change of one of them computes again.
std::string g_interestInputs;
std::string InterestInputs() { return Date("FDP") + Date("DOD") + std::to_string(Amount("NAL")); }
int InterestEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  const std::string inputs = InterestInputs();
  if (inputs == g_interestInputs) return 0;
  g_interestInputs = inputs;
  ComputeNoteInterest();
  return 0;
}

// The account of the firm printed on the note: accounts 1 to 5 of the
// taxpayer, grouped for print; 6 none.
std::string FirmAccount(long kind) {
  if (kind < 1 || kind > 5 || !TaxpayerBinding.table) return "";
  char name[8];
  std::snprintf(name, sizeof name, "NRR%ld", kind);
  DbfField* f = BoundField(&TaxpayerBinding, name);
  return f ? Trimmed(GroupAccountNumberOfField(f)) : "";
}

int AccountEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeStored) SetText("KON", FirmAccount(WigetAsLong(control)));
  return 0;
}

const CodeListEntry kAccountKinds[] = {{"1. PODSTAWOWE", 1},  {"2. POMOCNICZE 1", 2}, {"3. POMOCNICZE 2", 3},
                                       {"4. POMOCNICZE 3", 4}, {"5. POMOCNICZE 4", 5}, {"6. INNE", 6},
                                       {nullptr, 0}};

const char* const kTitles[] = {"", "NOTA OBCIĄŻENIOWA"_cp, "NOTA UZNANIOWA", "NOTA ODSETKOWA"};

// ---- the window ---------------------------------------------------------------------------

constexpr uint32_t kOwn = kWigetField | kWigetOwnBuffer;

WigetDefinition* Field(int row, int col, const char* name, uint32_t options = 0) {
  return DefineWigetEx(row, col, S(name), 0, kOwn | options);
}

void DefineNoteControls(WigetDefinition* controls, int bytes, int kind, bool view) {
  const uint32_t ro = view ? kWigetReadOnly : 0;
  const uint32_t shown = kWigetReadOnly;
  ResetWigetsDefinition(controls, bytes, 1);
  ResourceIdFunc page = kind == kDebitNote ? DebitNoteForm : kind == kCreditNote ? CreditNoteForm : InterestNoteForm;
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(page), 0, kWigetTextBlock);
  Field(1, 17, "PRE", ro)->routine = PrefixEvent;
  Field(1, 22, "NUM", ro | kWigetNotEmpty | kWigetNotZero | kWigetNotNegative)->routine = NumberEvent;
  Field(1, 28, "POS", ro);
  Field(1, 62, "DAT", ro | kWigetNotEmpty);
  Field(2, 17, "KOD", ro)->routine = ContractorEvent;
  Field(2, 62, "NIP", ro)->routine = NipEvent;
  Field(3, 8, "NA1", ro | kWigetNotEmpty);
  Field(4, 8, "NA2", ro);
  Field(5, 14, "KOP", ro);
  Field(5, 34, "MIA", ro | kWigetNotEmpty);
  Field(6, 14, "ULI", ro);
  if (kind != kInterestNote) {
    Field(8, 1, "OP1", ro | kWigetNotEmpty);
    for (int i = 2; i <= 5; ++i) {
      char name[4] = {'O', 'P', static_cast<char>('0' + i), 0};
      Field(7 + i, 1, name, ro);
    }
    Field(13, 22, "KWO", ro | kWigetNotZero | kWigetNotNegative)->routine = TotalsEvent;
    Field(13, 34, "WAL", ro)->routine = CurrencyEvent;
    Field(14, 22, "KUR", ro)->routine = TotalsEvent;
    Field(14, 62, "KZA", shown);
    if (kind == kDebitNote) Field(15, 22, "DPL", ro | kWigetNotEmpty);
  } else {
    Field(7, 22, "FAK", ro);
    Field(8, 22, "FDA", ro | kWigetNotEmpty);
    Field(9, 22, "FDP", ro | kWigetNotEmpty)->routine = InterestEvent;
    Field(9, 65, "DOD", ro | kWigetNotEmpty)->routine = InterestEvent;
    Field(10, 22, "ILD", shown);
    Field(11, 22, "NAL", ro | kWigetNotZero | kWigetNotNegative)->routine = InterestEvent;
    Field(11, 34, "WAL", ro)->routine = CurrencyEvent;
    Field(12, 22, "ODS", shown);
    Field(12, 62, "KWO", shown);
    Field(13, 22, "KUR", ro)->routine = TotalsEvent;
    Field(13, 62, "KZA", shown);
    Field(14, 22, "DPL", ro | kWigetNotEmpty);
  }
  if (kind != kCreditNote) {
    DefineWigetEx(16, 22, S("TYK"), reinterpret_cast<intptr_t>(kAccountKinds), kWigetCodeField | kWigetOwnBuffer | ro)
        ->routine = AccountEvent;
    Field(16, 37, "KON", shown);
  }
  Field(17, 22, "WYS", ro | kWigetNotEmpty)->routine = IssuerEvent;
  Field(19, 1, "UWA", ro);
}

// The buffer of a new note (mode 0) or a copy (mode 3).
void PrepareNewNote(int mode, int kind) {
  if (mode == kNoteAdd) d4blank(Notes());
  NextNoteNumber(kind);
  f4assign_long(N("TYP"), kind);
  const std::string today = get_cur_das(0);
  f4assign(N("DAT"), today.c_str());
  char deadline[9] = {};  // the date is written without its end mark
  date4assign(deadline, date4long(today.c_str()) + 14);
  f4assign(N("DPL"), deadline);
  if (kind == kInterestNote) {
    for (const char* f : {"FDA", "FDP", "DOD"}) f4assign(N(f), today.c_str());
    if (mode == kNoteCopy) {
      f4assign(N("FAK"), "");
      f4assign_long(N("ILD"), 0);
      f4assign_double(N("NAL"), 0);
      f4assign_double(N("ODS"), 0);
    }
  }
  if (mode == kNoteAdd) {
    f4assign(N("WAL"), "PLN");
    f4assign_double(N("KUR"), 1);
    f4assign_long(N("TYK"), 1);
    f4assign(N("KON"), FirmAccount(1).c_str());
    f4assign(N("WYS"), RegisterOptions.issuingPerson);
  }
}

}  // namespace

int EditNote(int mode, int kind) {
  DbfTable* t = Notes();
  if (!t || kind < kDebitNote || kind > kInterestNote) return 0;
  const uint32_t width = d4record_width(t);
  const std::string before(d4record(t), width);
  const int32_t current = d4recno(t);
  const bool adding = mode == kNoteAdd || mode == kNoteCopy;
  if (adding) PrepareNewNote(mode, kind);
  g_kind = kind;
  g_record = mode == kNoteChange ? current : 0;
  g_originalNumber = mode == kNoteChange ? f4long(N("NUM")) : 0;
  g_prefix = Trimmed(FldQStr(N("PRE"), 0));

  int stored = 0;
  for (;;) {
    WigetDefinition controls[40];
    DefineNoteControls(controls, sizeof controls, kind, mode == kNoteView);
    WigetDefinition* previous = g_controls;
    g_controls = controls;
    // The contractor's fields stay locked while the code names one.
    if (!Trimmed(FldQStr(N("KOD"), 0)).empty()) LockContractorFields(true);
    g_interestInputs = InterestInputs();
    g_currency = Text("WAL");
    const int window = DefineWprowadzWindow(7, 0, 21, 80, kTitles[kind], controls, 0);
    int key = kKeyEsc;
    if (window >= 0) {
      add_help_line();
      if (mode != kNoteView) set_fun_help("F2", "Zapisz", 1);
      // A note only shown is left with Esc or F2 without a question.
      key = ActivateWindow(window, nullptr, nullptr, mode == kNoteView ? kDlgViewOnly | kDlgNoQuestions : kDlgNoQuestions);
      remove_help_line();
      w4deactivate(window);
      w4close(window);
    }
    g_controls = previous;
    FreeWigets(controls);
    if (mode == kNoteView || key != kDlgAccepted) break;
    // Under the lock the number is checked once more: another station may
    // have stored it since it was proposed.
    const std::string prefix = Trimmed(FldQStr(N("PRE"), 0));
    if (NoteNumberTaken(kind, prefix.c_str(), f4long(N("NUM")), g_record)) {
      f4assign_long(N("NUM"), NextFreeNoteNumber(kind, prefix.c_str(), g_record));
      g_originalNumber = f4long(N("NUM"));
      EnvWarning(kNumberTaken);
      continue;
    }
    RecomputeNoteTotals();
    set_pass_inf(adding ? 0 : 1, N("INF"));
    if (adding) {
      const long rec = NextRunningNumber(t, N("REC"));
      if (rec < 0) {
        stored = -1;
        break;
      }
      f4assign_long(N("REC"), rec);
      const std::string record(d4record(t), width);
      d4changed(t, 0);
      if (d4append_start(t, 0) != 0) {
        stored = -1;
        break;
      }
      std::memcpy(d4record(t), record.data(), width);
      stored = d4append(t) == 0 && d4flush(t) == 0 ? 1 : -1;
    } else {
      stored = d4write(t, current) == 0 && d4flush(t) == 0 ? 1 : -1;
    }
    break;
  }
  if (stored != 1) {
    // The buffer held the window's values: nothing of them is written.
    d4changed(t, 0);
    if (current >= 1 && current <= d4reccount(t)) d4go(t, current);
    std::memcpy(d4record(t), before.data(), width);
    d4changed(t, 0);
  }
  g_kind = 0;
  return stored;
}
