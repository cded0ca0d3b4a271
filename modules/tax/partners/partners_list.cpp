#include "modules/tax/partners/partners_list.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/partners/partner_prints.h"
#include "modules/tax/returns/health_settlement.h"
#include "modules/tax/returns/partner_form.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

enum : unsigned {
  kMsgNoSurname = 20,        // "Brak nazwiska wspólnika!"
  kMsgCoworkersTitle = 190,  // "OSOBY WSPÓŁPRACUJĄCE"
  kMsgPartnersTitle = 273,   // "WSPÓLNICY"
};
// The menu items, which are also the access rights.
enum : int {
  kRightAdd = 8610, kRightModify = 8620, kRightDelete = 8630, kRightPrint = 8631, kRightCoworkers = 8600,
  kRightHealth = 8602, kRightSave = 8621,
};

constexpr int kKeyAltD = 0x2000, kKeyAltM = 0x3200, kKeyAltU = 0x1600, kKeyAltK = 0x2500;
constexpr int kFirstLayout2022 = 2022;
// " Zdrowotne rok " is offered from the working year after this one.
constexpr int kLastYearWithoutHealthSettlement = 2022;
constexpr int kPanelRows = 6, kCoworkerPanelRows = 4;

inline constexpr int (*PartnersPanel)() = TaxResource<870>;
inline constexpr int (*PartnersPanel2022)() = TaxResource<871>;
inline constexpr int (*CoworkersPanel)() = TaxResource<872>;

DbfTable* Table() { return PartnersBinding.table; }
int WorkingYear() { return EnvCurrent()->workingYear; }

void SetFlag(const char* name, char value) {
  if (DbfField* f = PartnerField(name)) f4assign_char(f, value);
}
void SetNumber(const char* name, double value) {
  if (DbfField* f = PartnerField(name)) f4assign_double(f, value);
}
std::string Text(const char* name) {
  DbfField* f = PartnerField(name);
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// While a form is open the record buffer holds what is being typed: a
// session ended meanwhile (the terminal gone) must not have the engine's
// shutdown write it over the row the table stands on.
class FormOpen {
 public:
  FormOpen() : outer_(EnvUiHooks()->engineShutdown) {
    s_outer = outer_;
    EnvUiHooks()->engineShutdown = DropTyped;
  }
  ~FormOpen() { EnvUiHooks()->engineShutdown = outer_; }
  FormOpen(const FormOpen&) = delete;
  FormOpen& operator=(const FormOpen&) = delete;

 private:
  static void DropTyped() {
    if (DbfTable* t = PartnersBinding.table) d4changed(t, 0);
    if (s_outer) {
      s_outer();
    } else if (Environment* env = EnvCurrent()) {
      if (env->engineSettings.initMarker == kEngineInitMarker) d4init_undo(&env->engineSettings);
    }
  }
  static inline void (*s_outer)() = nullptr;
  void (*outer_)();
};

// The row as it is in the file again: what the buffer holds is dropped.
void DropChanges(int32_t record) {
  DbfTable* t = Table();
  d4changed(t, 0);
  if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
  d4unlock(t);
}

int Redisplay(int32_t record) { return browse_call(0, record) == 0 ? 0 : -1; }

// ---- the list's panel -------------------------------------------------------------------------

void PaintYesNo(TextCtrlDefinition* c, char value) { w4(c->row, c->col, value == 'T' ? "TAK" : "NIE"); }
void PaintQuarterly(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("POK")); }
void PaintLinear(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("PLI")); }
void PaintLinearQuarterly(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("PLK")); }
void PaintQuarterly2022(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("RE5")); }
void PaintMiddleClass(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("N61")); }
void PaintFamilies(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("UR4")); }
void PaintSeniors(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("USN") == 'T' && PartnerReliefMonthsSet() ? 'T' : 'N'); }
void PaintReturn(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("RE6")); }
void PaintReducing(TextCtrlDefinition* c) { PaintYesNo(c, PartnerFlag("COD")); }
void PaintTaxForm(TextCtrlDefinition* c) {
  char text[24];
  std::snprintf(text, sizeof text, "%-18s", CodeListText(kTaxFormList, static_cast<int>(PartnerNumber("ILR"))));
  w4(c->row, c->col, text);
}

struct ListScreen {
  ScrollColumn columns[3];
  TextCtrlDefinition panel[12];
  int32_t menu = -1;
};

void DefinePanel(TextCtrlDefinition* panel, int bytes, bool from2022) {
  ResetTextCtrlDefinition(panel, bytes);
  if (from2022) {
    DefineTextCtrl(0, 10, PartnerSlot("NIP"), 0);
    DefineTextCtrl(1, 10, PartnerSlot("PES"), 0);
    DefineTextCtrl(2, 47, PartnerSlot("ILR"), 0)->display = PaintTaxForm;
    DefineTextCtrl(3, 48, PartnerSlot("RE5"), 0)->display = PaintQuarterly2022;
    DefineTextCtrl(4, 26, PartnerSlot("N61"), 0)->display = PaintMiddleClass;
    DefineTextCtrl(4, 42, PartnerSlot("UR4"), 0)->display = PaintFamilies;
    DefineTextCtrl(4, 57, PartnerSlot("USN"), 0)->display = PaintSeniors;
    DefineTextCtrl(4, 74, PartnerSlot("RE6"), 0)->display = PaintReturn;
    DefineTextCtrl(5, 48, PartnerSlot("COD"), 0)->display = PaintReducing;
  } else {
    DefineTextCtrl(0, 49, PartnerSlot("POK"), 0)->display = PaintQuarterly;
    DefineTextCtrl(1, 49, PartnerSlot("PLI"), 0)->display = PaintLinear;
    DefineTextCtrl(2, 49, PartnerSlot("PLK"), 0)->display = PaintLinearQuarterly;
    DefineTextCtrl(4, 10, PartnerSlot("PES"), 0);
    DefineTextCtrl(5, 10, PartnerSlot("NIP"), 0);
  }
}

int PartnersFilter(intptr_t) { return SeekPartnerTaxOffice(); }
int CoworkersFilter(intptr_t) { return IsPartnerNotCoworker(PartnerField("KTU")) ? 40 : 45; }

// Del and Alt+U delete behind their right; adding and changing go through
// the menu only; Alt+K shows the row's stamp.
int ListKeys(int key) {
  switch (key) {
    case kKeyIns: case kKeyAltD: case kKeyAltM:
      return 1;
    case kKeyDel: case kKeyAltU: case kKeyAltK:
      return hot_keys(key, 27, 0, 27, 0, 1, kRightDelete, PartnerField("INF"));
    default:
      return 0;
  }
}

// Stamps and appends the prepared row under the table lock; true when
// appended.
bool AppendRow() {
  DbfTable* t = Table();
  set_pass_inf(0, PartnerField("INF"));
  return lock_and_append(t, nullptr, nullptr) == 0;
}

// The row was typed into the buffer of the row the table stood on: after
// an add, with or without the append, that row is read again.
int32_t AfterAdd(int32_t before, bool appended) {
  DbfTable* t = Table();
  d4changed(t, 0);
  if (appended) return d4recno(t);
  if (before >= 1 && before <= d4reccount(t)) d4go(t, before);
  return before;
}

// An action on the list's current row, which is shown again afterwards.
int OnCurrentRow(int (*action)()) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(Table());
  action();
  return Redisplay(record);
}

int HealthItem(int) { return OnCurrentRow(AnnualHealthSettlement); }
int PrintItem(int) { return OnCurrentRow(PartnerDataPrint); }
int CoworkerPrintItem(int) { return OnCurrentRow(CoworkerDataPrint); }
int CoworkersItem(int) {
  return OnCurrentRow([] { return LoadPayrollParameters() == 0 ? CoworkersList() : 0; });
}

}  // namespace

char DerivedSex(const char* firstName) {
  std::string name = firstName ? firstName : "";
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty()) return 'K';
  const char last = QuickStr(name.substr(name.size() - 1).c_str(), -1, kQsUpper)[0];
  return last == 'A' ? 'K' : 'M';
}

void SetNewPartnerDefaults() {
  const int year = WorkingYear();
  SetNumber("UDZ", 100);
  for (const char* name : {"UEM", "URE", "UCH", "UWY", "UZD", "UBE", "UFP", "CWS", "FWS"}) SetFlag(name, 'T');
  for (const char* name : {"RZA", "N61", "COD", "N62", "POT", "RE6", "UR4", "USN", "RE5", "KON"}) SetFlag(name, 'N');
  SetFlag("TID", 'P');
  SetFlag("N60", 'M');
  SetNumber("ILR", 1);
  SetNumber("PER", PayrollParams.value[kPayOwnersPensionBasis]);
  SetNumber("PFP", PayrollParams.value[kPayOwnersPensionBasis]);
  SetNumber("PCH", PayrollParams.value[kPayOwnersSicknessBasis]);
  SetNumber("PWY", PayrollParams.value[kPayOwnersSicknessBasis]);
  if (year < kFirstLayout2022) SetNumber("PZD", PayrollParams.value[kPayOwnersHealthBasis]);
}

void SetNewCoworkerDefaults(long ownerCode, const char* surname, const char* name) {
  if (DbfField* f = PartnerField("P75")) FldCopyString(f, surname);
  if (DbfField* f = PartnerField("P76")) FldCopyString(f, name);
  SetNumber("POC", static_cast<double>(ownerCode));
  if (DbfField* f = PartnerField("KTU")) FldCopyString(f, "0511");
  for (const char* flag : {"UEM", "URE", "UCH", "UWY", "UZD", "UFP"}) SetFlag(flag, 'T');
  for (const char* flag : {"UBE", "RZA", "COD"}) SetFlag(flag, 'N');
  SetNumber("PER", PayrollParams.value[kPayOwnersPensionBasis]);
  SetNumber("PCH", PayrollParams.value[kPayOwnersSicknessBasis]);
  SetNumber("PWY", PayrollParams.value[kPayOwnersSicknessBasis]);
  SetNumber("PZD", PayrollParams.value[kPayOwnersHealthBasis]);
  SetNumber("PFP", PayrollParams.value[kPayOwnersPensionBasis]);
}

void PreparePartnerForEdit() {
  const int year = WorkingYear();
  if (PartnerFlag("N60") != 'K' && PartnerFlag("N60") != 'M') SetFlag("N60", DerivedSex(Text("IM1").c_str()));
  SetFlag("RZA", 'N');
  if (Text("KTW").empty() && !Text("KTU").empty()) {
    std::string ktw = Text("KTU");
    ktw.resize(4, ' ');
    ktw[3] = '4';
    FldCopyString(PartnerField("KTW"), ktw.c_str());
  }
  if (PartnerFlag("CWS") == ' ' && PartnerFlag("UCH") == 'T') SetFlag("CWS", 'T');
  if (PartnerFlag("FWS") == ' ' && PartnerFlag("UFP") == 'T') SetFlag("FWS", 'T');
  if (PartnerNumber("ILR") == 0) SetNumber("ILR", PartnerFlag("PLI") == 'T' ? 2 : 1);
  if (PartnerFlag("RE5") == ' ') SetFlag("RE5", PartnerFlag("POK") == 'T' || PartnerFlag("PLK") == 'T' ? 'T' : 'N');
  for (const char* name : {"POT", "RE6", "USN", "UR4", "N61", "N62", "KON"})
    if (PartnerFlag(name) == ' ') SetFlag(name, 'N');
  if (year >= kFirstLayout2022) {
    if (PartnerFlag("N62") != 'T') SetNumber("PZD", 0);
    if (PartnerFlag("RE6") == 'T' && PartnerNumber("ILP") == 0) {
      SetNumber("ILP", 2022);
      SetNumber("ILI", 2025);
    }
    DbfField* n30 = PartnerField("N30");
    if (n30 && FieldIsEmpty(n30) && PartnerFlag("USN") == 'T') {
      std::string months(f4len(n30), ' ');
      for (std::size_t i = 1; i <= 12 && i < months.size(); ++i) months[i] = 'T';
      f4assign_n(n30, months.data(), static_cast<uint32_t>(months.size()));
    }
  }
}

namespace {

// A new row prepared by `prepare` in the buffer of the row the table stands
// on, entered in `form` and appended unless its surname is empty; without
// the append the list shows the row `before` again.
int AddRow(int32_t before, void (*prepare)(), int (*form)()) {
  DbfTable* t = Table();
  FormOpen open;
  EmptyRecord(t);
  prepare();
  bool appended = false;
  int result = 0;
  if (form() == 0) {
    if (Text("NAZ").empty()) {
      Uwaga(MSGID(kMsgNoSurname));
    } else {
      appended = AppendRow();
      if (!appended) result = -1;
    }
  }
  const int32_t show = AfterAdd(before, appended);
  if (Redisplay(show) != 0) return -1;
  return result;
}

// The current row edited in `form` after `prepare` and written when the
// user holds the right to save.  The row stays this station's while its
// form is open: another station changing it waits, and this one saves its
// edit of the row as it was under the lock.
int EditRow(void (*prepare)(), int (*form)()) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!b || !t || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(t);
  if (go_and_lock(t, record) != 0) return Redisplay(record);
  FormOpen open;
  prepare();
  int result = 0;
  if (form() == 0 && pass_tab_test_and_inform(kRightSave)) {
    set_pass_inf(1, PartnerField("INF"));
    if (d4write(t, record) != 0 || d4flush(t) != 0) result = -1;
    d4unlock(t);
  } else {
    DropChanges(record);
  }
  if (result != 0) DropChanges(record);
  if (Redisplay(record) != 0) return -1;
  return result;
}

void PrepareNewPartner() {
  EmptyLookupRecord(TaxOfficesBinding.table);
  SetNewPartnerDefaults();
}

}  // namespace

int AddPartner(int) {
  DbfTable* t = Table();
  return t ? AddRow(d4recno(t), PrepareNewPartner, PartnerForm) : 0;
}
int EditPartner(int) { return EditRow(PreparePartnerForEdit, PartnerForm); }

int PartnersBrowse() {
  DbfTable* t = Table();
  if (!t) return 0;
  const int year = WorkingYear();
  auto* s = new (std::nothrow) ListScreen;
  if (!s) return 0;
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(PartnerSlot("NAZ"), 0, "nazwisko");
  DefineScrollColumn(PartnerSlot("IM1"), 0, "imię"_cp);
  DefinePanel(s->panel, sizeof s->panel, year >= kFirstLayout2022);

  int desk = w4select(-1);
  s->menu = DefineMenuWindow();
  w4select(s->menu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', -1, AddPartner, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', -1, EditPartner, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, PrintItem, nullptr);
  MenuDefineItem(" Współpracownik "_cp, kRightCoworkers, 'w', -1, CoworkersItem, nullptr);
  if (year > kLastYearWithoutHealthSettlement)
    MenuDefineItem(" Zdrowotne rok ", kRightHealth, 'z', -1, HealthItem, nullptr);
  w4select(desk);

  d4tag_select(t, PartnersBinding.tags[0]);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, PartnersBinding.tags[0], s->columns, s->menu) == 0) {
    b->title = MSGID(kMsgPartnersTitle);
    b->printTitle = b->title;
    b->textControls = s->panel;
    b->textPage = year >= kFirstLayout2022 ? PartnersPanel2022 : PartnersPanel;
    b->textPageLines = kPanelRows;
    b->filter = PartnersFilter;
    b->keyHook = ListKeys;
    b->historyField = PartnerField("INF");
    zrob_browse(kPanelRows + 2, 0, 0);
    free_browse(&b);
  }
  w4close(s->menu);
  w4select(desk);
  delete s;
  return 0;
}

// ---- the co-workers -----------------------------------------------------------------------------

namespace {

void PaintName(TextCtrlDefinition* c, const char* surname, const char* name) {
  char text[64];
  std::snprintf(text, sizeof text, "%-41.41s", TrimFldsToQStr_(PartnerField(surname), PartnerField(name), nullptr));
  w4(c->row, c->col, text);
}
void PaintCoworkerName(TextCtrlDefinition* c) { PaintName(c, "NAZ", "IM1"); }
void PaintOwnerName(TextCtrlDefinition* c) { PaintName(c, "P75", "P76"); }

// The owner the co-worker being added belongs to.
struct NewCoworkerOwner {
  long code = 0;
  std::string surname, name;
};
NewCoworkerOwner g_owner;

void PrepareNewCoworker() { SetNewCoworkerDefaults(g_owner.code, g_owner.surname.c_str(), g_owner.name.c_str()); }

void PrepareCoworkerForEdit() {
  if (PartnerFlag("N60") != 'K' && PartnerFlag("N60") != 'M') SetFlag("N60", DerivedSex(Text("IM1").c_str()));
  if (PartnerFlag("RZA") != 'T' && PartnerFlag("RZA") != 'N') SetFlag("RZA", 'N');
}

}  // namespace

int AddCoworker(int) {
  DbfTable* t = Table();
  if (!t) return 0;
  const int32_t before = d4recno(t);
  if (!PickPartnerFromList(0, 0)) return Redisplay(before);
  g_owner = {d4recno(t), Text("NAZ"), Text("IM1")};
  return AddRow(before, PrepareNewCoworker, CoworkerForm);
}

int EditCoworker(int) { return EditRow(PrepareCoworkerForEdit, CoworkerForm); }

int CoworkersList() {
  DbfTable* t = Table();
  if (!t) return 0;
  ScrollColumn columns[3];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(PartnerSlot("NAZ"), 0, "nazwisko");
  DefineScrollColumn(PartnerSlot("IM1"), 0, "imię"_cp);
  TextCtrlDefinition panel[4];
  ResetTextCtrlDefinition(panel, sizeof panel);
  DefineTextCtrl(1, 18, PartnerSlot("NAZ"), 0)->display = PaintCoworkerName;
  DefineTextCtrl(3, 18, PartnerSlot("P75"), 0)->display = PaintOwnerName;

  int desk = w4select(-1);
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', -1, AddCoworker, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', -1, EditCoworker, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Drukuj ", kRightDelete, 'r', -1, CoworkerPrintItem, nullptr);
  w4select(desk);

  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, PartnersBinding.tags[0], columns, menu) == 0) {
    b->title = MSGID(kMsgCoworkersTitle);
    b->printTitle = b->title;
    b->textControls = panel;
    b->textPage = CoworkersPanel;
    b->textPageLines = kCoworkerPanelRows;
    b->filter = CoworkersFilter;
    b->keyHook = ListKeys;
    b->historyField = PartnerField("INF");
    zrob_browse(kCoworkerPanelRows + 2, 0, 0);
    free_browse(&b);
  }
  w4close(menu);
  w4select(desk);
  return 0;
}
