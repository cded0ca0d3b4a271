/*
 * Runs the six-page entry window of a PIT-38 return, from building its controls to storing,
 * discarding or offering the result for print and export. Pit38EntryWindow makes or takes the
 * current return, Build turns the variant's page tables into controls bound to the record's
 * fields, and the rules then react to events by recomputing, hiding and redrawing. The rules reach
 * the open window through g_controls, which must be set before Build and restored on leaving.
 * Amounts are recomputed in the record buffer while typing, and an accepted window writes them.
 */
#include "modules/tax/pit38/pit38_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/decl/tax_year.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit38/pit38_print.h"
#include "modules/tax/pit38/pit38_return.h"
#include "modules/tax/pit38/pit38_variants.h"
#include "modules/tax/pit38/pit38_xml.h"
#include "platform/keys.h"

// The characters are the values kept in A04: NewPit38Return stores '1' or '2', and the checks for
// a correction compare with '2'. The null entry ends the list.
const CodeListEntry kPit38Purposes[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA ", '2'}, {nullptr, 0}};
const CodeListEntry kPit38Corrections[] = {{"1. zwykła                         "_cp, '1'},
                                           {"2. w toku postępowania podatkowego"_cp, '2'},
                                           {nullptr, 0}};

namespace {

// Sizes the vector in Pit38EntryWindow and the reset in Build alike; both must use the same
// number.
constexpr int kControlRoom = 381;

// Set only while an entry window is being prepared or is open. The previous value is put back
// afterwards, so a window opened from within another leaves the outer one working.
WigetDefinition* g_controls = nullptr;

DbfField* R(const char* n) { return AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, n) : nullptr; }
double V(DbfField* f) { return f ? f4double(f) : 0; }
char Mark(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

void Hide(std::initializer_list<const char*> names, bool hide) {
  if (!g_controls) return;
  // Controls are found by the field they are bound to, not by position, so the page tables can be
  // reordered freely; a field without a control is passed over.
  for (const char* n : names)
    if (WigetDefinition* c = WigetBySource(g_controls, BoundFieldSlot(&AnnualReturnsBinding, n)))
      StateOfWigets_(kWsHidden, hide ? 1 : 0, c, nullptr);
}
void RedrawAll() {
  if (!g_controls) return;
  for (WigetDefinition* c = g_controls;; ++c) {
    c->state |= kWsRedraw;
    // Tested after the flag is set, so the last control is redrawn too.
    if (c->state & kWsEnd) break;
  }
}

// The organisation's number, purpose and consent only with an amount.
void OppControlsState() { Hide({"F06", "I01", "A06"}, V(R("O26")) == 0); }

double OppMaximum() {
  const TaxYearFigures* y = TaxFiguresOfYearOrFirst(EnvCurrent()->workingYear);
  // The small addition keeps a product held just under its decimal value from losing a tenth when
  // cut. With taxes of 945 and a share of 0.015 the product 14.175 gives 14.1. A year without
  // figures gives a maximum of 0.
  return TruncateOneDecimal((V(R("N02")) + V(R("N04"))) * (y ? y->taxTransferShare : 0) + 1e-9);
}

void OfficeChosen(WigetDefinition* control) {
  if (DbfField* name = R("H02")) ToFieldCopyMaxString(name, FldQStr(BoundField(&TaxOfficesBinding, "NAZ"), 0));
  const std::string code = FldQStr(BoundField(&TaxOfficesBinding, "XML"), kQsTrimLeft | kQsTrimRight);
  if (DbfField* b01 = R("B01")) ToFieldCopyMaxString(b01, code.c_str());
  // The field alone is not enough: the control being edited has its own text, which must show the
  // chosen code too.
  WigetSetString(control, code.c_str());
  RedrawAll();
}

int RecomputeRule(WigetEvent* e, WigetDefinition*, int32_t) {
  // Waits until the value is in the field, because ComputePit38 reads the record and not the text
  // being typed.
  if (e->code == kWeStored) {
    ComputePit38();
    RedrawAll();
  }
  return 0;
}

void Build(const Pit38PageSet* pages, WigetDefinition* table) {
  ResetWigetsDefinition(table, kControlRoom * static_cast<int>(sizeof(WigetDefinition)), 1);
  for (int page = 1; page <= 6; ++page) {
    if (page > 1) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    DefineWigetEx(1, 1, reinterpret_cast<const void*>(pages->pageTexts[page - 1]), 0, kWigetTextBlock);
    for (int i = 0; i < pages->sharedCount + pages->ownCount; ++i) {
      const Pit38Control& c =
          i < pages->sharedCount ? pages->shared[i] : pages->own[i - pages->sharedCount];
      // Every page goes through both tables, so a row may stand anywhere in them as long as its
      // page number is right.
      if (c.page != page) continue;
      DbfField** slot = BoundFieldSlot(&AnnualReturnsBinding, c.name);
      // A name without a bound field is left out without a message, so a misspelt name in the page
      // tables shows up only as a missing control.
      if (!slot || !*slot) continue;
      uint32_t type = kWigetField;
      intptr_t extra = 0;
      Pit38Rule rule = c.rule;
      switch (c.kind) {
        case kPit38Date: type = kWigetField | kWigetSub1; break;
        case kPit38Amount:
          type = kWigetField | kWigetNotNegative;
          // Applies only to rows without a rule; an amount with a rule of its own would have to
          // recompute by itself.
          if (!rule) rule = RecomputeRule;
          break;
        case kPit38Plain: type = kWigetField | kWigetNotNegative; break;
        case kPit38Shown: type = kWigetField | kWigetReadOnly; break;
        case kPit38YesNo: type = kWigetSwitchField; break;
        case kPit38List:
          type = kWigetCodeField;
          extra = reinterpret_cast<intptr_t>(c.list);
          break;
        default: break;
      }
      if (c.width > 0) type |= WigetTextWidth(c.width);
      WigetDefinition* w = DefineWigetEx(c.line, c.col, slot, extra, type);
      if (w) w->routine = rule;
    }
  }
}

}  // namespace

int Pit38NipRule(WigetEvent* e, WigetDefinition*, int32_t) {
  // Only warns: the result is 0 either way, so a number that fails the check can still be entered.
  if (e->code == kWeValidate && e->text) WarnUnlessNipOrPesel(e->text);
  return 0;
}

int Pit38UpperRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && e->text) {
    const std::string upper = QuickStr(e->text, e->textLength > 0 ? e->textLength : -1, kQsUpper);
    // Written back in place without a terminator, which relies on upper-casing keeping the length.
    // A textLength of zero or less passes -1 to QuickStr instead.
    std::memcpy(e->text, upper.data(), upper.size());
  }
  return 0;
}

int Pit38PurposeChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    // The kind of correction has no meaning for a first return, so A05 is shown only when the
    // purpose is not '1'.
    Hide({"A05"}, Mark(R("A04")) == '1');
    RedrawAll();
  }
  return 0;
}

int Pit38TaxOfficeKey(WigetEvent* e, WigetDefinition* control, int32_t) {
  return TaxOfficeChoiceEvent(e, control, OfficeChosen);
}

// The 1.5 % for an organisation: at most the year's share of the taxes due,
// cut to one decimal; F4 puts the maximum.
int Pit38OppAmountRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  // The maximum is worked out anew at each event, so it follows N02 and N04 as the amounts on
  // earlier pages change.
  return OppAmountEvent(e, control, OppMaximum(), R("O26"), [] {
    OppControlsState();
    RedrawAll();
  });
}

int Pit38KrsRule(WigetEvent* e, WigetDefinition*, int32_t) { return KrsNumberEvent(e, V(R("O26"))); }

int Pit38EntryWindow(const Pit38Variant& variant, int mode) {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!t) return 0;
  const Pit38PageSet* pages = variant.variant == 16 ? &kPit38PagesV16 : &kPit38PagesV17;
  std::vector<WigetDefinition> controls(kControlRoom);
  WigetDefinition* outer = g_controls;
  g_controls = controls.data();
  // In mode 0 the return is appended before the window opens, because the controls are bound to
  // fields of the current record. Giving up the window therefore has to remove it again below.
  if (mode == 0 && NewPit38Return() != 0) {
    g_controls = outer;
    return browse_call(0, d4recno(t)) == 0 ? 0 : -3;
  }
  PositionPit38Amounts();
  const int32_t record = d4recno(t);
  Build(pages, controls.data());
  // Must follow Build, since it looks the controls up in the finished table.
  OppControlsState();
  char title[16];
  std::snprintf(title, sizeof title, "PIT-38(%i)", variant.variant);
  const int window = DefineDochodoweWindow(2, 1, 25, 78, title, controls.data(), 0);
  bool saved = false;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 2);
    saved = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays) == kDlgAccepted;
    if (saved) {
      set_pass_inf(mode, R("INF"));
      set_pass_inf(mode, BoundField(&ReturnAmountsBinding, "INF"));
      // Marks the record as changed so that d4write stores it.
      d4changed(t, 1);
      d4write(t, d4recno(t));
      if (DbfTable* amounts = ReturnAmountsBinding.table;
          amounts && d4recno(amounts) >= 1 && d4recno(amounts) <= d4reccount(amounts)) {
        d4changed(amounts, 1);
        d4write(amounts, d4recno(amounts));
      }
    }
  }
  bool removed = false;
  if (!saved && mode == 0) {
    removed = DeleteNewPit38Return();
    // Steps back from the row just deleted when the browse shows this same table.
    if (removed)
      if (BrowseDefinition* b = CurrentBrowse(); b && b->table == t) d4skip(t, -1);
  }
  if (!saved && mode == 1) {
    // Nothing typed is kept.
    DropReturnEdits(record);
    PositionPit38Amounts();
  }
  d4flush(t);
  if (ReturnAmountsBinding.table) d4flush(ReturnAmountsBinding.table);
  if (window >= 0) remove_help_line();
  FreeWigets(controls.data());
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  // Done before the offers to print and export, so nothing called from them can reach controls
  // already freed.
  g_controls = outer;
  if (saved) {
    if (Mark(R("A04")) == '2') {
      DbfField* reasons[5] = {R("I03"), R("I04"), R("I05"), R("I06"), R("I07")};
      StoreOrdZuReasons(t, reasons);
    }
    SavedReturnOffers offers;
    // The print and the export may move the tables, so the offers get a way to find the amounts
    // row again.
    offers.position = [] { PositionPit38Amounts(); };
    offers.print = [&variant] { PrintPit38Form(variant, 0); };
    offers.writeXml = [] { WritePit38Xml(1); };
    OfferSavedReturn(t, d4recno(t), offers);
  }
  // After a removal there is no record to return to, so 0 is passed in place of a record number.
  const int32_t at = removed ? 0 : d4recno(t);
  return browse_call(0, at) == 0 ? 0 : -3;
}
