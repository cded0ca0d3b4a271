// The PIT-37 entry windows of every variant: one page set per group of
// variants (pit37_pages.cpp) built into the control table, the field rules
// with the set's switches where the windows differ, and the save.
#include "modules/tax/pit37/pit37_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/decl/tax_year.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit37/pit37_compute.h"
#include "modules/tax/pit37/pit37_list.h"
#include "modules/tax/pit37/pit37_pages.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/pit37/pit37_variants.h"
#include "modules/tax/returns/function_not_built.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgReturnDiffers = 157,  // "Niezgodność zeznania z załącznikiem."
  kMsgFixPitOB = 208,
  kMsgFixPitOC = 209,
  kMsgTooBig = 313,         // "Za duża kwota !"
  kMsgMaximum = 143,        // "Maksymalna kwota wynosi %0.2f"
};
constexpr int kControlRoom = 381;
constexpr int kEditPart1 = 1, kEditPart2 = 2;

// The window that runs.
struct Window {
  Pit37ListContext* list = nullptr;
  const Pit37Variant* variant = nullptr;
  const Pit37PageSet* pages = nullptr;
  WigetDefinition* controls = nullptr;
};
Window* g_window = nullptr;

DbfField* R(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
DbfField* N(const char* name) { return BoundField(&ReturnAmountsBinding, name); }
double V(DbfField* f) { return f ? f4double(f) : 0; }
void Set(DbfField* f, double v) {
  if (f) f4assign_double(f, v);
}
char Mark(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
void SetMark(DbfField* f, char c) {
  if (f) f4assign_char(f, c);
}

void Compute() {
  if (g_window && g_window->variant) g_window->variant->compute();
}

// The control over a source (a field slot or a relief flag), null when the
// window has none.
WigetDefinition* ControlOf(const void* source) {
  return g_window && source ? WigetBySource(g_window->controls, source) : nullptr;
}
void Hide(const void* source, bool hide) {
  if (WigetDefinition* c = ControlOf(source)) StateOfWigets_(kWsHidden, hide ? 1 : 0, c, nullptr);
}
const void* Slot(char table, const char* name) {
  return BoundFieldSlot(table == 'N' ? &ReturnAmountsBinding : &AnnualReturnsBinding, name);
}
void HideFields(char table, std::initializer_list<const char*> names, bool hide) {
  for (const char* n : names) Hide(Slot(table, n), hide);
}
void RedrawAll() {
  if (!g_window || !g_window->controls) return;
  for (WigetDefinition* c = g_window->controls;; ++c) {
    c->state |= kWsRedraw;
    if (c->state & kWsEnd) break;
  }
}
char* Reliefs() { return g_window && g_window->list ? g_window->list->reliefs : nullptr; }

bool Joint() { return !IsSingleFilingA(); }
bool Has(uint16_t s) { return g_window && g_window->pages->has(s); }

// ---- the states ------------------------------------------------------------------

// The exempt revenues of a person shown while any of its four relief flags
// is 'T' (variant 30).
void ExemptState(int person) {
  if (!g_window || !g_window->pages->exemptState) return;
  const char* f = Reliefs();
  const bool none = f[person] == 'N' && f[person + 2] == 'N' && f[person + 4] == 'N' && f[person + 6] == 'N';
  if (person == 0) {
    HideFields('R', {"O01", "O03", "O53", "O23"}, none);
    HideFields('N', {"O08"}, none);
  } else if (Joint()) {
    HideFields('R', {"O02", "O04", "O54", "O24"}, none);
    HideFields('N', {"O09"}, none);
  }
}

void PitDState() {
  const bool attached = V(R("K02")) > 0;
  if (!g_window->pages->exemptState) {
    // Variant 29 and the windows before 2022: the count rule.  Before 2018
    // the Part left A11 of an attached PIT/D open; it is set as later.
    const char a11 = Mark(R("A11"));
    if (attached || (a11 != '1' && a11 != '2' && a11 != '3')) SetMark(R("A11"), '3');
    HideFields('R', {"A11"}, attached);
    if (Has(kPit37PitDBefore2018)) {
      HideFields('R', {"A12"}, Mark(R("A11")) == ' ');
      if (Mark(R("A11")) != '2')
        for (const char* n : {"H02", "H03"})
          if (DbfField* f = R(n)) f4blank(f);
    } else {
      HideFields('R', {"A12"}, Mark(R("A11")) == '3');
    }
    HideFields('R', {"H02", "H03"}, Mark(R("A11")) != '2');
    return;
  }
  HideFields('R', {"A11", "A12", "H03", "H02"}, attached);
  HideFields('R', {"A12", "H03", "H02"}, Mark(R("A11")) == '3');
}

void AccountState(bool withCurrency) {
  const bool none = Mark(R("A03")) == 'N' && Mark(R("A04")) == 'N';
  HideFields('R', {"G03", "F12", "H05", "D03"}, none);
  if (withCurrency) HideFields('R', {"B04"}, none);
}

void TransferState() {
  const bool none = V(R("O62")) == 0;
  if (Has(kPit37KrsBlanked)) {
    if (none)
      if (DbfField* f = R("F09")) f4blank(f);
    HideFields('R', {"F09"}, none);
    return;
  }
  HideFields('R', {"F09", "I04", "A15"}, none);
}

void UpdatePit37States() {
  const bool single = !Joint();
  for (const Pit37Control& c : g_window->pages->spouseControls()) Hide(c.source(Reliefs()), single);
  HideFields('R', {"A07"}, Mark(R("A02")) == '1');
  AccountState(false);
  if (Has(kPit37A04OnlyJoint)) HideFields('R', {"A04"}, Mark(R("A01")) != '2');
  PitDState();
  ExemptState(0);
  ExemptState(1);
  HideFields('R', {"I01"}, V(R("O39")) == 0);
}

// The fields of the spouse's controls blanked (the relief flags stay).
void BlankSpouse() {
  for (const Pit37Control& c : g_window->pages->spouseControls()) {
    if (c.relief >= 0) continue;
    DbfField* f = c.field();
    if (!f) continue;
    if (f4type(f) == 'N' || f4type(f) == 'F')
      f4assign_double(f, 0);
    else
      f4blank(f);
  }
  // The spouse's deductions; the forms before 2022 keep other boxes in O26
  // and O28, and the spouse's income after contributions in O12.
  for (const char* n : {"O10", "O14", "O46"})
    if (DbfField* f = R(n)) f4assign_double(f, 0);
  static const char* const kLater[] = {"O26", "O28", nullptr, nullptr};
  static const char* const kOlder[] = {"O12", "O44", "O64", "O66"};
  for (const char* n : Has(kPit37ReliefFlags) ? kLater : kOlder)
    if (DbfField* f = n ? R(n) : nullptr) f4assign_double(f, 0);
  for (const char* n : {"O108", "O110"})
    if (DbfField* f = N(n)) f4assign_double(f, 0);
}

// The value a page gave its control (the row group, the person of a relief
// flag): the dialog hands every routine the window's value instead, so a
// rule that must tell its controls apart reads the control's own.
int OwnValue(const WigetDefinition* control) { return control ? control->userValue : 0; }

int Refuse(WigetEvent* e, const char* message) {
  e->message = message;
  return 1;
}

}  // namespace

// ---- the field rules -----------------------------------------------------------------

int Pit37MannerRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  if (Has(kPit37MannerResetsA04) && Mark(R("A01")) != '2') SetMark(R("A04"), 'N');
  UpdatePit37States();
  if (!Joint()) BlankSpouse();
  Compute();
  RedrawAll();
  return 0;
}

int Pit37NipRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && e->text) WarnUnlessNipOrPesel(e->text);
  return 0;
}

namespace {
void OfficeChosen(WigetDefinition* control) {
  DbfField* name = BoundField(&TaxOfficesBinding, "NAZ");
  DbfField* code = BoundField(&TaxOfficesBinding, "XML");
  if (name && R("H01")) f4assign_n(R("H01"), f4ptr(name), f4len(name));
  if (code) WigetSetString(control, std::string(f4ptr(code), f4len(code)).c_str());
  RedrawAll();
}
}  // namespace

int Pit37OfficeRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  return TaxOfficeChoiceEvent(e, control, OfficeChosen);
}
int Pit37PitDOfficeRule(WigetEvent* e, WigetDefinition* control, int32_t userValue) {
  return TaxOfficeNameControl(e, control, userValue);
}

int Pit37PurposeRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    HideFields('R', {"A07"}, Mark(R("A02")) == '1');
    RedrawAll();
  }
  return 0;
}

int Pit37UpperRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && e->text) {
    const std::string upper = QuickStr(e->text, e->textLength > 0 ? e->textLength : -1, kQsUpper);
    std::memcpy(e->text, upper.data(), upper.size());
  }
  return 0;
}

// The young relief of a person (flag 0 or 1): the senior flag hidden while
// it is 'T'; 'T' clears the senior flag, 'N' the internship revenue.
int Pit37YoungReliefRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored || !Reliefs()) return 0;
  const int person = OwnValue(control);
  char* f = Reliefs();
  const bool on = f[person] == 'T';
  Hide(&f[person + 6], on);
  if (on)
    f[person + 6] = 'N';
  else
    Set(R(person == 0 ? "O53" : "O54"), 0);
  if (g_window->pages->exemptState) ExemptState(person);
  Compute();
  RedrawAll();
  return 0;
}

// The senior relief (flag 6 or 7): the young flag and the internship
// revenue hidden while it is 'T', which clears the internship revenue.
int Pit37SeniorReliefRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored || !Reliefs()) return 0;
  const int person = OwnValue(control);
  char* f = Reliefs();
  const bool on = f[person + 6] == 'T';
  Hide(&f[person], on);
  Hide(Slot('R', person == 0 ? "O53" : "O54"), on);
  if (on) Set(R(person == 0 ? "O53" : "O54"), 0);
  if (g_window->pages->exemptState) ExemptState(person);
  Compute();
  RedrawAll();
  return 0;
}

int Pit37ExemptStateRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeStored) {
    ExemptState(OwnValue(control));
    RedrawAll();
  }
  return 0;
}

int Pit37ExemptRevenueRule(WigetEvent* e, WigetDefinition*, int32_t) {
  const double ceiling = g_window ? g_window->variant->exemptRevenueCeiling : 0;
  if (e->code == kWeValidate && ceiling > 0 && ROUND(e->newDouble, 2) > ROUND(ceiling, 2)) {
    static char message[64];
    std::snprintf(message, sizeof message, "%s%.0f.", "Maksymalna kwota = ", ceiling);
    return Refuse(e, message);
  }
  if (e->code == kWeStored) {
    Compute();
    RedrawAll();
  }
  return 0;
}

// An income row: income and loss from the revenues and costs of its two
// lines; the row is the control's own value.
int Pit37RowRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored) return 0;
  Pit37RecomputeRow(OwnValue(control));
  Compute();
  RedrawAll();
  return 0;
}

int Pit37RecomputeRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    HideFields('R', {"I01"}, V(R("O39")) == 0);
    Compute();
    RedrawAll();
  }
  return 0;
}

// The second rule of the 50 % costs: the year's limit of those costs.
int Pit37HalfCostsRule(WigetEvent* e, WigetDefinition*, int32_t) {
  const double ceiling = g_window ? g_window->variant->halfCostsCeiling : 0;
  if (e->code == kWeStored && ROUND(e->newDouble, 2) > ROUND(ceiling, 2)) {
    char text[96];
    std::snprintf(text, sizeof text, EnvFindString(MSGID(221)), ceiling);
    Uwaga(text);
  }
  return 0;
}

// The 1.5 % amount: F4 puts the maximum; the amount is cut to one decimal
// and to the maximum (ValidateTransferAmount); then the transfer state.
int Pit37TransferRule(WigetEvent* e, WigetDefinition* control, int32_t user) {
  // The share of the tax that may be passed on is the year's figure.
  const double share = TaxFiguresOfYearOrFirst(EnvCurrent()->workingYear)->taxTransferShare;
  const double maximum = TruncateOneDecimal(V(R("N02")) * share);
  switch (e->code) {
    case kWeEntered:
      set_fun_help("F4", "Oblicz", 4);
      return 0;
    case kWeLeaving:
      remove_fun_help("F4");
      return 0;
    case kWeKey:
      if (e->key != kKeyF4) return 0;
      WigetSetDouble(control, ROUND(maximum, 2));
      Set(R("O62"), ROUND(maximum, 2));
      TransferState();
      RedrawAll();
      return 1;
    case kWeStored:
      ValidateTransferAmount(e, control, user);
      TransferState();
      RedrawAll();
      return 0;
    default:
      return ValidateTransferAmount(e, control, user);
  }
}

int Pit37PitDRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    PitDState();
    RedrawAll();
  }
  return 0;
}

int Pit37AccountRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored) return 0;
  AccountState(Has(kPit37CurrencyFollows));
  if (WigetFieldOf(control) == R("A04") && Mark(R("A04")) == 'T' && Mark(R("A01")) != '2')
    MessageWindow(kMwWarning, "Niewłaściwy wybór."_cp, "TAK tylko wtedy, gdy rozliczenie wspólnie z małżonkiem. "_cp,
                  nullptr);
  RedrawAll();
  return 0;
}

// Variant 29: the date of filling refused when another return of the list
// has it; the amounts row is kept as it was.
int Pit37DateRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  const int duplicate = CheckDuplicateReturnDate(date4long(e->date), 1, kMsgDuplicateReturnDate,
                                                 ReturnAmountsBinding.table, nullptr);
  if (duplicate) e->message = nullptr;
  return duplicate;
}

// Variant 29: the spouse's contributions up to the spouse's income.
int Pit37SpouseSocialRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && ROUND(e->newDouble, 2) > ROUND(V(N("O85")), 2)) return Refuse(e, MSGID(kMsgTooBig));
  if (e->code == kWeStored) {
    Compute();
    RedrawAll();
  }
  return 0;
}

// Variant 29: the number of PIT/D attachments typed.
int Pit37PitDCountRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    PitDState();
    RedrawAll();
  }
  return 0;
}

// The spouse's health contributions: at most the tax less the taxpayer's
// contributions, cut to it without a message; the computation follows.
int Pit37SpouseHealthRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) {
    const double most = ROUND(V(R("O42")) - V(R("O43")), 2);
    if (ROUND(e->newDouble, 2) > most) e->newDouble = most > 0 ? most : 0;
  }
  if (e->code == kWeValidate || e->code == kWeStored) {
    Compute();
    RedrawAll();
  }
  return 0;
}

// The 1 % of the windows before 2022: cut to one decimal, refused above the
// year's share of the tax due (also cut to one decimal); then the state of
// the organisation's controls.
int Pit37OnePercentRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) {
    const double share = TaxFiguresOfYearOrFirst(EnvCurrent()->workingYear)->taxTransferShare;
    const double maximum = TruncateOneDecimal(V(R("N02")) * share);
    const double value = TruncateOneDecimal(e->newDouble);
    if (ROUND(value, 2) > ROUND(maximum, 2)) {
      static char message[80];
      std::snprintf(message, sizeof message, EnvFindString(MSGID(kMsgMaximum)), maximum);
      return Refuse(e, message);
    }
    e->newDouble = ROUND(value, 2);
    return 0;
  }
  if (e->code == kWeStored) {
    TransferState();
    RedrawAll();
  }
  return 0;
}

// ---- the run ------------------------------------------------------------------------

namespace {

// Save steps: the PIT/O reconciliation, the relief flags, the stamps and
// the writes.
void Save(Pit37ListContext* c) {
  const bool joint = Joint();
  const Pit37Limits& limits = LastPit37Limits();
  auto x = [](const char* n) { return BoundField(&ReturnAttachmentsBinding, n); };
  CheckAttachmentField('6', R("O13"), x("O15"), limits.taxpayerPartB, kMsgReturnDiffers, kMsgFixPitOB, x("O05"),
                       kEditPart1);
  if (joint)
    CheckAttachmentField('6', R("O14"), x("O16"), limits.spousePartB, kMsgReturnDiffers, kMsgFixPitOB, x("O06"),
                         kEditPart1);
  CheckAttachmentField('6', R("O45"), x("O25"), limits.partC, kMsgReturnDiffers, kMsgFixPitOC, x("O17"), kEditPart2);
  if (joint)
    CheckAttachmentField('6', R("O46"), x("O26"), limits.partC, kMsgReturnDiffers, kMsgFixPitOC, x("O18"),
                         kEditPart2);
  if (DbfField* d04 = R("D04"); d04 && f4len(d04) >= 8 && Has(kPit37ReliefFlags))
    std::memcpy(f4ptr(d04), c->reliefs, 8);
  set_pass_inf(c->mode, R("INF"));
  set_pass_inf(c->mode, N("INF"));
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* amounts = ReturnAmountsBinding.table;
  d4changed(t, 1);
  d4write(t, d4recno(t));
  if (amounts && d4recno(amounts) >= 1 && d4recno(amounts) <= d4reccount(amounts)) {
    d4changed(amounts, 1);
    d4write(amounts, d4recno(amounts));
  }
}

int Run(Pit37ListContext* c, int mode, int variantNumber) {
  DbfTable* t = AnnualReturnsBinding.table;
  const Pit37Variant* variant = Pit37VariantRecord(variantNumber);
  const Pit37PageSet* pages = Pit37Pages(variantNumber);
  if (!t || !variant || !pages) return 0;
  std::vector<WigetDefinition> controls(kControlRoom);
  Window w{c, variant, pages, controls.data()};
  Window* outer = g_window;
  g_window = &w;
  // The PIT-36 screens' shared rules (the 1.5 % transfer, the KRS number,
  // the employee costs) read their year and controls from this context.
  ReturnEntryContext entry{};
  InitReturnEntryContext(&entry, EnvCurrent()->workingYear, '1', kPit37Form);
  entry.controls = controls.data();
  ReturnEntryContext* outerEntry = ActivePit36Context();
  SetActivePit36Context(&entry);

  c->mode = mode;
  c->variant = variantNumber;
  if (mode == 0 && variant->newReturn() != 0) {
    SetActivePit36Context(outerEntry);
    g_window = outer;
    return browse_call(0, d4recno(t)) == 0 ? 0 : -3;
  }
  PositionPit37Amounts();
  const int32_t record = d4recno(t);
  if (DbfField* d04 = R("D04"); d04 && f4len(d04) >= 8 && pages->has(kPit37ReliefFlags))
    for (int i = 0; i < 8; ++i) c->reliefs[i] = f4ptr(d04)[i] == 'T' ? 'T' : 'N';
  BuildPit37Controls(pages, controls.data(), kControlRoom, c->reliefs);
  UpdatePit37States();
  TransferState();
  if (!pages->exemptState) PitDState();
  // The relief flags' own hiding.
  for (int person = 0; person < 2; ++person) {
    if (c->reliefs[person] == 'T') Hide(&c->reliefs[person + 6], true);
    if (c->reliefs[person + 6] == 'T') {
      Hide(&c->reliefs[person], true);
      Hide(Slot('R', person == 0 ? "O53" : "O54"), true);
    }
  }
  char title[16];
  if (pages->numberedTitle)
    std::snprintf(title, sizeof title, "%s(%i)", "PIT-37", variantNumber);
  else
    std::snprintf(title, sizeof title, "%s", "PIT-37");
  const int window =
      DefineDochodoweWindow(2, pages->windowColumn, pages->windowRows, 78, title, controls.data(), 0);
  bool saved = false;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 2);
    saved = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays) == kDlgAccepted;
    if (saved) Save(c);
  }
  bool removed = false;
  if (!saved && mode == 0) removed = CancelNewPit37();
  if (!saved && mode == 1) {
    // Nothing typed is kept.
    DropReturnEdits(record);
    PositionPit37Amounts();
  }
  d4flush(t);
  if (ReturnAmountsBinding.table) d4flush(ReturnAmountsBinding.table);
  if (window >= 0) remove_help_line();
  FreeWigets(controls.data());
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  SetActivePit36Context(outerEntry);
  g_window = outer;
  if (saved) {
    if (Mark(R("A02")) == '2') {
      DbfField* reasons[5] = {R("I05"), R("I06"), R("I07"), R("I08"), R("I09")};
      StoreOrdZuReasons(t, reasons);
    }
    // A variant without its writer says so when the export is asked for.
    SavedReturnOffers offers;
    offers.position = [] { PositionPit37Amounts(); };
    if (variant->printForm) offers.print = [variant] { variant->printForm(0); };
    offers.writeXml = [variant] {
      if (variant->writeXml)
        variant->writeXml(1);
      else
        TaxFunctionNotBuilt();
    };
    OfferSavedReturn(t, d4recno(t), offers);
  }
  const int32_t at = removed ? 0 : d4recno(t);
  return browse_call(0, at) == 0 ? 0 : -3;
}

}  // namespace

int EditPit37(Pit37ListContext* c, int mode) { return Run(c, mode, 30); }
int EditPit37V29(Pit37ListContext* c, int mode) { return Run(c, mode, 29); }
int EditPit37V28(Pit37ListContext* c, int mode) { return Run(c, mode, 28); }
int EditPit37Years2018To2020(Pit37ListContext* c, int mode) { return Run(c, mode, c->variant); }
int EditPit37Before2018(Pit37ListContext* c, int mode) { return Run(c, mode, c->variant); }

bool CancelNewPit37() {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!DeletePit37Return()) return false;
  if (BrowseDefinition* b = CurrentBrowse(); b && b->table == t) d4skip(t, -1);
  return true;
}
