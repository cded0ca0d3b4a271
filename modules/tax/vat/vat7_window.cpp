// The entry window of the VAT-7 family: the one screen builder over the page
// arrays of the form variants, the control states, the field rules and the
// run of the window with its save chain.
#include "modules/tax/vat/vat7_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/baddebt/baddebt_return.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/return_window.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/jpk_v7_list.h"
#include "modules/tax/vat/sales_structure.h"
#include "modules/tax/vat/vat7_carry_over.h"
#include "modules/tax/vat/vat7_compute.h"
#include "modules/tax/vat/vat7_list.h"
#include "modules/tax/vat7print/vat7_print.h"
#include "modules/tax/vat7print/vat7_worksheet.h"
#include "modules/tax/vat7xml/vat7_xml.h"

namespace {

using namespace vat7f;

// Turns the page arrays of a form variant into a control table, runs the window over it and saves
// the record. RunVat7EntryWindow prepares the amounts, calls DefineVat7Screen, then sets the
// locks. From there each control's routine gets the events: validation may refuse a value, and
// storing one brings the record up to date, sets locks where needed and redraws. The routines find
// their record through g_window, which the run sets and must put back at each exit. The record is
// written before the JPK rows or the next period are touched, since those steps belong to a saved
// return alone.
enum : unsigned {
  kMsgTooMuch = 313,          // "Za duża kwota !"
  kMsgOnlyNotPositive = 244,  // "Tylko kwoty ujemne lub zero!"
  kMsgNotEmpty = 50140,       // "Pole nie może być puste."
  kMsgDateOutOfRange = 20066, // "Data poza dopuszczalnym zakresem."
  kMsgExportXml = 20041,      // "Czy eksportować do pliku XML ?"
  kMsgIssueTransfer = 20058,  // "Czy wystawić przelew ?"
};

// Room of the control table (the page texts count one control each).
constexpr int kVat7ControlRoom = 166;
constexpr int kWindowRow = 2, kWindowColumns = 78;
constexpr int kKeyAltF5 = 0x6C00;
// Year, month, day order, so that comparing the text also compares the dates.
constexpr const char* kFirstDate = "20130401";

// The window that runs (the handlers reach its state through it).
struct Window {
  Vat7ListState* state = nullptr;
  const Vat7Variant* form = nullptr;
  // Indexed by the kVat7Show* numbers. Display controls hold addresses into this array, so a
  // Window must stay in place as long as its controls are in use.
  double shown[kVat7ShowOtherVatPrevious + 1] = {};
};
// Null while no window runs. Code that sets it keeps the earlier value and puts it back, so one
// run may start inside another.
Window* g_window = nullptr;
// The screen built outside a running window (its display values live here).
Window g_standalone;

Vat7ListState* State() { return g_window ? g_window->state : nullptr; }
Vat7ReturnRecord* Rec() { return g_window && g_window->state ? g_window->state->record : nullptr; }
int Year() { return EnvCurrent()->workingYear; }

double Amount(int16_t f) { return Vat7Amount(Rec(), f); }
// Rounded to the nearest whole, halves away from zero: 12.50 gives 13, 0.49 gives 0. The lock
// rules compare these whole values, while the limits of the validations use the exact amounts.
long Whole(int16_t f) { return std::lround(Amount(f)); }
void SetAmount(int16_t f, double v) { SetVat7Amount(Rec(), f, v); }
char Mark(int16_t f) { return Vat7Mark(Rec(), f); }
void SetMark(int16_t f, char m) { SetVat7Mark(Rec(), f, m); }
// Looks at the pointer and the first character alone; unlike IsBlankText it does not skip spaces.
bool Blank(int16_t f) {
  const char* t = Vat7Text(Rec(), f);
  return !t || !*t;
}

// ---- the page texts ---------------------------------------------------------------

template <int... N>
ResourceIdFunc FindPageText(int id, std::integer_sequence<int, N...>) {
  // TaxResource takes its number as a template argument, so a number known only at run time has to
  // be compared with each one of the list. A page number missing from PageTexts gives null, and
  // the page is then built without its text block.
  ResourceIdFunc found = nullptr;
  ((id == N ? (found = TaxResource<N>, 0) : 0), ...);
  return found;
}
// Every screen page the pages name.
using PageTexts = std::integer_sequence<int, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 513, 514, 515, 516,
                                        517, 521, 522, 562, 563, 564, 565, 570, 571, 572, 573, 574, 575, 576, 577,
                                        578, 583, 584, 585, 782, 783, 791, 792, 793, 794, 795, 796, 797, 798, 804,
                                        805, 806, 811, 812, 813, 814, 1019>;

// ---- the code lists ---------------------------------------------------------------

const CodeListEntry kRefundTerms[] = {
    {"1. na rachunek VAT", 1}, {"2. w terminie 25 dni", 2}, {"3. w terminie 60 dni", 3},
    {"4. w terminie 180 dni", 4}, {"5. w terminie 15 dni", 5}, {"6. w terminie 40 dni", 6}, {nullptr, 0}};
// Ends at term 4; terms 5 and 6 exist only in the list of the kVat7RefundNew variants.
const CodeListEntry kRefundTermsOld[] = {
    {"1. na rachunek VAT", 1}, {"2. w terminie 25 dni", 2}, {"3. w terminie 60 dni", 3},
    {"4. w terminie 180 dni", 4}, {nullptr, 0}};
const CodeListEntry kCashBases[] = {{"1. pomniejszona o kasy", 1}, {"2. cała nadwyżka"_cp, 2}, {nullptr, 0}};

// Without a form the older terms are taken. The lists are static, so a control may keep the
// address.
const CodeListEntry* ListOf(char which, const Vat7Variant* form) {
  if (which == kVat7ListCashBasis) return kCashBases;
  return form && form->refund == kVat7RefundNew ? kRefundTerms : kRefundTermsOld;
}

// ---- controls by field ---------------------------------------------------------------

void Lock(int16_t f, bool locked) {
  // The address of the field slot in the record names the control; it is the same address that
  // Place hands to DefineWigetEx.
  Vat7ListState* s = State();
  if (s && s->record) LockReturnControl(s->controls, &s->record->fields[f], locked);
}
// Both ends are included, so I(3) to I(7) covers five lines. The field numbers between the ends
// must belong to the same group.
void LockRange(int16_t first, int16_t last, bool locked) {
  for (int16_t f = first; f <= last; ++f) Lock(f, locked);
}
void Empty(int16_t first, int16_t last) {
  for (int16_t f = first; f <= last; ++f) SetVat7Text(Rec(), f, nullptr);
}

// The display sums the window shows, from the record (whole złoty, cut
// towards zero), and every control drawn again after a change.
void Refresh() {
  Vat7ListState* s = State();
  if (!s || !Rec()) return;
  // The two parts are added before the cut: 10.60 and 5.70 show 16, where cutting each first would
  // give 15. A sum of -3.70 shows -3.
  auto sum = [](int a, int b) { return std::trunc(Amount(O(a)) + Amount(O(b))); };
  double* v = g_window->shown;
  v[kVat7ShowBase5] = sum(5, 58);
  v[kVat7ShowVat5] = sum(6, 61);
  v[kVat7ShowBase8] = sum(7, 57);
  v[kVat7ShowVat8] = sum(8, 60);
  v[kVat7ShowBase23] = sum(9, 56);
  v[kVat7ShowVat23] = sum(10, 59);
  // These two sums keep their decimals; Place gives their controls two decimal places.
  v[kVat7ShowOtherVatCurrent] = Amount(P(14)) + Amount(P(31)) + Amount(P(33));
  v[kVat7ShowOtherVatPrevious] = Amount(P(13)) + Amount(P(30)) + Amount(P(32));
  s->display.base5 = static_cast<long>(v[kVat7ShowBase5]);
  s->display.vat5 = static_cast<long>(v[kVat7ShowVat5]);
  s->display.base8 = static_cast<long>(v[kVat7ShowBase8]);
  s->display.vat8 = static_cast<long>(v[kVat7ShowVat8]);
  s->display.base23 = static_cast<long>(v[kVat7ShowBase23]);
  s->display.vat23 = static_cast<long>(v[kVat7ShowVat23]);
  RedrawReturnControls(s->controls);
}

// Leaves the locks as they are; for fields whose change can open or close other controls use
// SettleAndStates.
void Settle() {
  if (Vat7ListState* s = State()) SettleVat7Return(s);
  Refresh();
}
void SettleAndStates() {
  if (Vat7ListState* s = State()) {
    // Settled first, because the locks are decided from amounts in the record.
    SettleVat7Return(s);
    Vat7WidgetStates(s);
  }
  Refresh();
}

// The ORD-ZU controls: open only for a correction, its lines only with A15.
void OrdZuStates() {
  bool correction = Mark(A(1)) == '2';
  Lock(A(15), !correction);
  LockRange(I(3), I(7), !correction || Mark(A(15)) != 'T');
}

// A request of the return (VAT-ZZ with its reason A12, VAT-ZT) chosen or
// not: its justification lines are emptied when not, and open only when it
// is; a VAT-ZZ request without a reason takes reason 4.
void RequestChoice(bool on, int16_t firstLine, int16_t lastLine, bool withReason) {
  // Lines are emptied before they are locked, so a dropped request leaves no justification text in
  // the record.
  if (!on) Empty(firstLine, lastLine);
  if (withReason) {
    // Only VAT-ZZ comes here with withReason set; a change of VAT-ZT leaves A(12) alone.
    if (!on) SetVat7Text(Rec(), A(12), nullptr);
    else if (Blank(A(12))) SetMark(A(12), '4');
    Lock(A(12), !on);
  }
  LockRange(firstLine, lastLine, !on);
  Refresh();
}

// A refusal with a message.
int Refuse(WigetEvent* e, unsigned message) {
  // The routines answer 1 together with a message to refuse a value, and 0 to let it pass.
  e->message = MSGID(message);
  return 1;
}
bool IsBlankText(const WigetEvent* e) {
  // No text, an empty text and a text of spaces all count as blank. The scan ends at textLength or
  // at the terminator, whichever comes first.
  if (!e->text) return true;
  for (int i = 0; i < e->textLength && e->text[i]; ++i)
    if (e->text[i] != ' ') return false;
  return true;
}

// The first line of an explanation may not stay blank while its request
// (the mark) is chosen.
int RequiredWhileChosen(WigetEvent* e, int16_t mark) {
  if (e->code == kWeValidate && Mark(mark) == 'T' && IsBlankText(e)) return Refuse(e, kMsgNotEmpty);
  return 0;
}

// Placing one control of a page array.
WigetDefinition* Place(Window* w, const Vat7PageControl& pc, const Vat7Variant* form, WigetDefinition* radioFirst) {
  Vat7ListState* s = w->state;
  // For display values and labels pc.field is not a record field but an index into shown or a
  // message number, so no slot address may be formed from it.
  DbfField** field = pc.kind == kVat7CtlDisplay || pc.kind == kVat7CtlLabel ? nullptr : &s->record->fields[pc.field];
  WigetDefinition* c = nullptr;
  switch (pc.kind) {
    case kVat7CtlAmount:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField);
      break;
    case kVat7CtlAmountSigned:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField | kWigetNotNegative);
      break;
    case kVat7CtlReadOnly:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField | kWigetReadOnly);
      break;
    case kVat7CtlDisplay:
      // The control points straight into the window's own array, so Refresh only has to change the
      // numbers and redraw. The two other-VAT sums get width 12 with 2 decimals, the rest width 10
      // without decimals.
      c = DefineWigetEx(pc.row, pc.col, &w->shown[pc.field], 0,
                        kWigetAmount | WigetWidth(pc.field >= kVat7ShowOtherVatCurrent ? 12 : 10) |
                            WigetDecimals(pc.field >= kVat7ShowOtherVatCurrent ? 2 : 0) | kWigetReadOnly);
      break;
    case kVat7CtlYesNo:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetSwitchField);
      break;
    case kVat7CtlRadio:
    case kVat7CtlRadioShown: {
      // The first button carries the field, the others their distance to it.
      uint32_t type = kWigetRadioField | (pc.kind == kVat7CtlRadioShown ? kWigetReadOnly : 0);
      // A button joins the group only when it has the same field as the first one; another field
      // starts a new group.
      if (radioFirst && WigetFieldOf(radioFirst) == *field) {
        c = DefineWigetEx(pc.row, pc.col, nullptr, pc.value, type);
        // Counted in table entries: with the first button at entry 20, the one at entry 22 stores
        // 2. Both must therefore lie in the same control table.
        if (c) c->source = reinterpret_cast<const void*>(static_cast<uintptr_t>(c - radioFirst));
      } else {
        c = DefineWigetEx(pc.row, pc.col, field, pc.value, type);
      }
      break;
    }
    case kVat7CtlCodeList:
      // The value of a code list control is the letter that selects its list, and the address of
      // the list travels in the numeric argument.
      c = DefineWigetEx(pc.row, pc.col, field, reinterpret_cast<intptr_t>(ListOf(pc.value, form)), kWigetCodeField);
      break;
    case kVat7CtlText:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField);
      break;
    case kVat7CtlDate:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField | kWigetSub1);
      break;
    case kVat7CtlNumber:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField);
      break;
    case kVat7CtlLabel:
      // The note that the purchase structure counts correcting documents.
      if (pc.field == kVat7LabelStructureCorrections && RegisterOptions.purchaseCorrectionsInStructure != 'T') return nullptr;
      c = DefineWigetEx(pc.row, pc.col, MSGID(static_cast<unsigned>(pc.field)), 0, kWigetLabel);
      break;
    default:
      break;
  }
  // Set for whatever kind was placed; this is the link between a page array entry and the rules
  // below.
  if (c) c->routine = pc.handler;
  return c;
}

// ---- the save chain: what later editions of the suite do -----------------------------

// The XML file of the saved return, named without asking.
void WriteVat7XmlFile() { WriteVat7Xml(1); }
// The printed return: this version has no print of it.
void PrintVat7ReturnOfPeriod() {
  if (Vat7ListState* s = State()) PrintVat7Return(s->period);
}

}  // namespace

// ---- the builder ----------------------------------------------------------------------

int DefineVat7Screen(Vat7ListState* s) {
  // Returns the number of entries defined, page breaks and text blocks included, or 0 when the
  // state, its controls, its record or the form is absent.
  if (!s || !s->controls || !s->record) return 0;
  // When the state belongs to the running window the display controls must point at that window's
  // sums, or Refresh would change numbers nobody sees. Otherwise the static window is used, whose
  // array outlives this call.
  Window* w = g_window && g_window->state == s ? g_window : &g_standalone;
  if (w == &g_standalone) {
    // Starts afresh for each build outside a run, so the sums of an earlier screen do not remain.
    // There is one such window, hence one such screen at a time.
    g_standalone = Window{};
    g_standalone.state = s;
    g_standalone.form = Vat7VariantRecord(s->variant);
  }
  const Vat7Variant* form = w->form;
  if (!form) return 0;
  const int bytes = kVat7ControlRoom * static_cast<int>(sizeof(WigetDefinition));
  ResetWigetsDefinition(s->controls, bytes, 0);
  int count = 0;
  for (int p = 0; p < form->pageCount; ++p) {
    const Vat7Page& page = form->pages[p];
    // A page break stands between pages, so the first page gets none.
    if (p > 0 && DefineWigetEx(0, 0, nullptr, 0, kWigetPage)) ++count;
    if (ResourceIdFunc text = FindPageText(page.text, PageTexts{}))
      if (DefineWigetEx(0, 0, reinterpret_cast<const void*>(text), 0, kWigetTextBlock)) ++count;
    WigetDefinition* radioFirst = nullptr;
    for (int i = 0; i < page.count; ++i) {
      const Vat7PageControl& pc = page.controls[i];
      WigetDefinition* c = Place(w, pc, form, radioFirst);
      // A control left out on purpose, such as the corrections note, is not counted and does not
      // end a radio group.
      if (!c) continue;
      ++count;
      if (pc.kind == kVat7CtlRadio || pc.kind == kVat7CtlRadioShown) {
        // For buttons on fields X, X, Y the first X stays the head for the second, and Y becomes
        // the head of its own group.
        if (!radioFirst || WigetFieldOf(radioFirst) != WigetFieldOf(c)) radioFirst = c;
      } else {
        radioFirst = nullptr;
      }
    }
  }
  return count;
}

// ---- the control states ----------------------------------------------------------------

void Vat7WidgetStates(Vat7ListState* s) {
  if (!s || !s->record) return;
  // Lock, Whole and Mark all read g_window, so for a state that is not the running one a temporary
  // window is put in its place. It lives on the stack: no return may be added before the restore
  // at the end.
  Window* outer = g_window;
  Window local;
  if (!g_window || g_window->state != s) {
    local.state = s;
    local.form = Vat7VariantRecord(s->variant);
    g_window = &local;
  }
  const Vat7Variant* form = g_window->form ? g_window->form : Vat7VariantRecord(s->variant);
  // Without a form no rule flag is set, and only the steps that do not ask for a flag take effect.
  uint32_t rules = form ? form->states : 0;
  long o24 = Whole(O(24)), o37 = Whole(O(37)), o38 = Whole(O(38)), o42 = Whole(O(42)), o43 = Whole(O(43));
  long o45 = Whole(O(45)), k04 = Whole(K(4));
  bool newRefund = rules & kVat7LockNewRefund;
  bool cashByCount = (rules & kVat7LockCashByCount) && k04 == 0;
  // With L(2) at 1 the amount O(41) is held back from the refund. If O(41) and O(42) are both 500
  // nothing is left to refund, and O(43) is locked under the new refund rule.
  long kept = Whole(L(2)) == 1 ? Whole(O(41)) : 0;
  Lock(O(38), o37 > o24 || cashByCount);
  // Reaching O(24) exactly does not lock: with O(24) at 1000 and O(37) at 600, O(38) at 400 leaves
  // O(39) open and 401 locks it.
  Lock(O(39), o37 + o38 > o24);
  Lock(O(43), o42 == 0 || (newRefund && kept == o42));
  if (newRefund) {
    Lock(K(2), o43 == 0);
    Lock(O(45), o43 == 0);
    Lock(I(17), o43 == 0 || o45 == 0);
  }
  // Without a refund neither request can stand. The marks are cleared before the kVat7LockZzZt
  // step reads them, so the justification lines close in this same pass.
  if (o43 == 0 || (rules & kVat7NoRefundRequests)) {
    SetMark(A(7), 'N');
    SetMark(A(8), 'N');
  }
  if (rules & kVat7LockRefundTerms)
    for (int16_t f : {O(44), O(45), O(46), A(7), A(8)}) Lock(f, o43 == 0);
  if (rules & kVat7LockTermBox)
    for (int16_t f : {K(2), O(72), A(7), A(8)}) Lock(f, o43 == 0);
  // With a register count of zero the cash-register relief fields have nothing to rest on.
  if (rules & kVat7LockCashByCount)
    for (int16_t f : {O(49), P(34), L(2)}) Lock(f, k04 == 0);
  if (rules & kVat7LockTermOnly) Lock(K(2), o43 == 0);
  if (rules & kVat7LockZzZt) {
    Lock(A(12), Mark(A(7)) != 'T');
    LockRange(I(8), I(12), Mark(A(7)) != 'T');
    LockRange(I(13), I(17), Mark(A(8)) != 'T');
  }
  if (rules & kVat7LockZdCount) Lock(K(1), Mark(A(14)) != 'T');
  // Puts back the window found on entry, also when that was null.
  g_window = outer;
}

// ---- the control routines ----------------------------------------------------------------

int Vat7Recompute(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) Settle();
  return 0;
}

int Vat7RecomputeStates(WigetEvent* e, WigetDefinition*, int32_t) {
  // Differs from Vat7Recompute in setting the locks too.
  if (e->code == kWeStored) SettleAndStates();
  return 0;
}

int Vat7ShareRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) {
    // The year's rounding of the share, as the sales structure rounds it;
    // never more than 100.
    long v = std::min(100, RoundSharePercent(static_cast<double>(e->newLong), Year()));
    // Both forms of the new value are replaced, so they agree whichever one is read afterwards.
    e->newLong = v;
    e->newDouble = static_cast<double>(v);
  } else if (e->code == kWeStored) {
    if (Vat7ListState* s = State()) {
      // A share of 85 becomes 0.85. The fraction has to be set before ApplyDeductionShare, and the
      // share applied before the return is settled.
      s->shareFraction = Amount(L(1)) * 0.01;
      ApplyDeductionShare(s);
    }
    Settle();
  }
  return 0;
}

int Vat7YearCorrections(WigetEvent* e, WigetDefinition*, int32_t) {
  // The key hints exist only while the cursor is in the field; leaving takes them away again,
  // since the keys work in this routine alone.
  if (e->code == kWeEntered) {
    set_fun_help("F7", PrintfQStr("Korekty rok < %i", Year()), 4);
    set_fun_help("F8", PrintfQStr("Korekty rok %i", Year()), 5);
  } else if (e->code == kWeLeaving) {
    remove_fun_help("F7");
    remove_fun_help("F8");
  } else if (e->code == kWeKey && (e->key == kKeyF7 || e->key == kKeyF8)) {
    // Both take the corrections the hint names: F7 those of the years
    // before the working year, F8 those of the working year itself.
    AddAnnualDeductionCorrections(Year(), e->key == kKeyF7 ? 0 : 1, Rec());
    // For a JPK return the rows are prepared again, as the corrections have just changed the
    // record.
    if (Vat7ListState* s = State(); s && s->jpk) PrepareJpkV7Rows(s, 0, 1, 1);
    SettleAndStates();
    return 1;
  } else if (e->code == kWeStored) {
    SettleAndStates();
  }
  return 0;
}

int Vat7OnlyNotPositive(WigetEvent* e, WigetDefinition*, int32_t) {
  // Zero passes and 0.01 is refused.
  if (e->code == kWeValidate && e->newDouble > 0) return Refuse(e, kMsgOnlyNotPositive);
  if (e->code == kWeStored) SettleAndStates();
  return 0;
}

// A limit refuses an amount above it; nothing (0) is never too much, also
// where the limit is below zero and the control is locked.
bool AboveLimit(const WigetEvent* e, double limit) { return e->newDouble > 0 && e->newDouble > limit; }

int Vat7O38Limit(WigetEvent* e, WigetDefinition*, int32_t) {
  // O(38) can take at most what O(37) leaves of O(24): with 1000 and 600 the limit is 400.
  if (e->code == kWeValidate && AboveLimit(e, Amount(O(24)) - Amount(O(37)))) return Refuse(e, kMsgTooMuch);
  if (e->code == kWeStored) SettleAndStates();
  return 0;
}

int Vat7O39Limit(WigetEvent* e, WigetDefinition*, int32_t) {
  // What is left after both earlier deductions: 1000 less 600 and 300 allows 100.
  if (e->code == kWeValidate && AboveLimit(e, Amount(O(24)) - (Amount(O(37)) + Amount(O(38)))))
    return Refuse(e, kMsgTooMuch);
  if (e->code == kWeStored) SettleAndStates();
  return 0;
}

int Vat7O43Refund(WigetEvent* e, WigetDefinition*, int32_t) {
  const Vat7Variant* form = g_window ? g_window->form : nullptr;
  // Without a form the refund counts as split by terms.
  Vat7RefundRule rule = form ? form->refund : kVat7RefundTerms;
  if (e->code == kWeValidate) {
    double limit = Amount(O(42));
    // The held-back O(41) lowers the limit: O(42) at 1000 and O(41) at 300 allow a refund of 700.
    if (rule == kVat7RefundNew && Whole(L(2)) == 1) limit -= Amount(O(41));
    if (AboveLimit(e, limit)) return Refuse(e, kMsgTooMuch);
  } else if (e->code == kWeStored) {
    if (rule == kVat7RefundTerms) {
      // A new refund drops the earlier split and goes wholly into O(45), so that O(44), O(45) and
      // O(46) together again make O(43).
      SetAmount(O(44), 0);
      SetAmount(O(46), 0);
      SetAmount(O(45), e->newDouble);
    } else {
      SetAmount(O(72), e->newDouble);
      // With no refund left, the basis goes back to 1.
      if (rule == kVat7RefundNew && Whole(O(72)) == 0) SetAmount(L(2), 1);
    }
    SettleAndStates();
  }
  return 0;
}

int Vat7O44Term(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && AboveLimit(e, Amount(O(43)))) return Refuse(e, kMsgTooMuch);
  if (e->code == kWeStored) {
    // The rest of the refund moves to O(45): with O(43) at 1000, entering 300 gives 700 there and
    // 0 in O(46).
    SetAmount(O(45), Amount(O(43)) - e->newDouble);
    SetAmount(O(46), 0);
    Refresh();
  }
  return 0;
}

int Vat7O45Term(WigetEvent* e, WigetDefinition*, int32_t) {
  const Vat7Variant* form = g_window ? g_window->form : nullptr;
  bool newRefund = form && form->refund == kVat7RefundNew;
  if (e->code == kWeValidate) {
    // Under the new rule O(45) may take the whole of O(43); otherwise only what O(44) leaves of
    // it.
    double limit = newRefund ? Amount(O(43)) : Amount(O(43)) - Amount(O(44));
    if (AboveLimit(e, limit)) return Refuse(e, kMsgTooMuch);
  } else if (e->code == kWeStored) {
    if (newRefund) {
      // I(17) is open or locked according to O(45), so the states must be set again here.
      SettleAndStates();
    } else {
      // The last term takes the remainder: from 1000, with 300 in O(44) and 500 entered here,
      // O(46) gets 200.
      SetAmount(O(46), Amount(O(43)) - (Amount(O(44)) + e->newDouble));
      Refresh();
    }
  }
  return 0;
}

int Vat7O72Limit(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && AboveLimit(e, Amount(O(43)))) return Refuse(e, kMsgTooMuch);
  if (e->code == kWeStored) Refresh();
  return 0;
}

int Vat7RefundTerm(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  bool refund = Amount(O(72)) > 0;
  // Both marks are written on each change, so choosing another term withdraws the earlier one.
  // With O(72) above zero term 2 gives A(10) 'N' and A(8) 'T'; terms from 3 on, or no refund, give
  // 'N' in both.
  SetMark(A(10), refund && e->newLong == 1 ? 'T' : 'N');
  SetMark(A(8), refund && e->newLong == 2 ? 'T' : 'N');
  // Called after the marks, because A(8) decides whether the lines I(13) to I(17) are open.
  if (Vat7ListState* s = State()) Vat7WidgetStates(s);
  Refresh();
  return 0;
}

int Vat7CashBasis(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  // With O(42) at 900 and O(41) at 200, basis 2 proposes 900 and basis 1 proposes 700.
  SetAmount(O(72), e->newLong == 2 ? Amount(O(42)) : Amount(O(42)) - Amount(O(41)));
  SettleAndStates();
  return 0;
}

int Vat7ZzChoice(WigetEvent* e, WigetDefinition*, int32_t) {
  // For a yes/no control newLong carries the character, not a number.
  if (e->code == kWeStored) RequestChoice(e->newLong == 'T', I(8), I(12), true);
  return 0;
}

int Vat7ZtChoice(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) RequestChoice(e->newLong == 'T', I(13), I(17), false);
  return 0;
}

int Vat7ZdChoice(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  Lock(K(1), e->newLong != 'T');
  Refresh();
  return 0;
}

int Vat7ZzTextRequired(WigetEvent* e, WigetDefinition*, int32_t) { return RequiredWhileChosen(e, A(7)); }

int Vat7ZtTextRequired(WigetEvent* e, WigetDefinition*, int32_t) { return RequiredWhileChosen(e, A(8)); }

int Vat7OrdZuChoice(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  if (e->newLong != 'T') Empty(I(3), I(7));
  OrdZuStates();
  Refresh();
  return 0;
}

int Vat7OrdZuTextRequired(WigetEvent* e, WigetDefinition*, int32_t) { return RequiredWhileChosen(e, A(15)); }

int Vat7PurposeChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  // The purpose is compared as the character '2', unlike the code lists, whose values are plain
  // numbers. Leaving the correction purpose also removes the ORD-ZU mark and its lines, which
  // belong to a correction only.
  if (e->newLong != '2') {
    SetVat7Text(Rec(), A(15), nullptr);
    Empty(I(3), I(7));
  }
  OrdZuStates();
  Refresh();
  return 0;
}

int Vat7DateRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // Eight spaces are an empty date and pass. Of filled dates 20130331 is refused and 20130401
  // accepted.
  bool empty = std::strspn(e->date, " ") >= 8;
  if (!empty && std::strncmp(e->date, kFirstDate, 8) < 0) return Refuse(e, kMsgDateOutOfRange);
  return 0;
}

int Vat7StructureChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  // The split comes first, so that settling works with the new division of the sales.
  if (Vat7ListState* s = State()) SplitSalesWithoutRate(s);
  Settle();
  return 0;
}

// ---- the key routine ----------------------------------------------------------------------

int Vat7WindowKeys(int key, int, int32_t) {
  Vat7ListState* s = State();
  if (!s) return 0;
  if (key == kKeyF5) {
    PrintVat7Worksheet(s);
  } else if (key == kKeyAltF5) {
    // The bad-debt relief corrections of the period, into the boxes.
    if (ApplyBadDebtCorrectionsTo(s->record, s->quarterly, Year(), s->period) > 0) {
      // Remembered until after the save, when the run prepares the JPK rows again for a JPK
      // return.
      s->correctionsAdded = 1;
      Settle();
    }
  }
  return 0;
}

// ---- the run -----------------------------------------------------------------------------

int RunVat7EntryWindow(Vat7ListState* s, int action) {
  // Returns 1 only after a successful save. A missing record or form, a window that does not open,
  // a cancelled entry and a failed write all give 0.
  if (!s || !s->record || !s->record->table) return 0;
  DbfTable* table = s->record->table;
  Window w;
  w.state = s;
  w.form = Vat7VariantRecord(s->variant);
  if (!w.form) return 0;
  s->form = w.form;
  Window* outer = g_window;
  // From here on the Amount and Mark helpers work on this record, and each exit below must put the
  // outer window back.
  g_window = &w;
  s->correctionsAdded = 0;
  // Kept because the record must be found again when the entry is dropped, and when the tables are
  // reopened for the yearly structure.
  const int32_t recno = d4recno(table);

  // The title: form, edition, period and year.
  const char* period = s->quarterly ? QuarterRoman(s->period)
                                    : (s->period >= 1 && s->period <= 12 ? MonthTable[s->period - 1].name : "");
  std::string title = PrintfQStr("Deklaracja %s%s - %s %i", Vat7FormName(s->quarterly ? 2 : 1),
                                 Vat7EditionLabel(s->variant, s->quarterly), period, Year());
  // The JPK declaration part: the cash-register refund by the registers.
  if (w.form->cash == kVat7CashRelief) {
    // Worked out only when the register count or the relief is missing, so values already stored
    // are not replaced.
    double spent = Amount(O(49));
    if (spent > 0 && (Whole(K(4)) == 0 || Amount(P(34)) == 0)) {
      long registers = Vat7CashRegistersFor(w.form, spent);
      SetAmount(K(4), static_cast<double>(registers));
      SetAmount(P(34), Vat7CashRelief(w.form, spent, static_cast<double>(registers)));
    }
    if (Whole(L(2)) == 0) SetAmount(L(2), 1);
  }

  const int bytes = kVat7ControlRoom * static_cast<int>(sizeof(WigetDefinition));
  // A control table brought by the caller is used as it is; only one taken here is freed here.
  bool ownControls = !s->controls;
  if (ownControls) s->controls = static_cast<WigetDefinition*>(take_mem(static_cast<std::size_t>(bytes)));
  int window = s->controls ? DefineDochodoweWindow(kWindowRow, 0, w.form->windowRows, kWindowColumns, title.c_str(),
                                                   s->controls, 0)
                           : -1;
  // Also reached when no memory was given for the controls.
  if (window < 0) {
    if (ownControls) free_mem(&s->controls);
    g_window = outer;
    return 0;
  }
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  set_fun_help("F5", "wg struktury", 2);
  set_fun_help("Alt+F5", "Dodaj korekty", 3);

  // A computation reads the registers; without them the stored values stay.
  if (action == kVat7Compute && OpenVatRegisterTables() == 0) {
    // Must come before the share and the split below, which work on the amounts it leaves in the
    // record.
    ComputeVat7Return(s);
    CloseVatRegisterTables();
  }
  s->shareFraction = Amount(L(1)) * 0.01;
  ApplyDeductionShare(s);
  SplitSalesWithoutRate(s);
  // Defaults for a record not yet filled in: purpose '1' and refund term 1. Values already chosen
  // stay.
  if (Blank(A(1))) SetMark(A(1), '1');
  if (Whole(K(2)) < 1) SetAmount(K(2), 1);

  // The controls must exist before they can be redrawn or locked. OrdZuStates is called separately
  // because Vat7WidgetStates does not handle the ORD-ZU controls.
  DefineVat7Screen(s);
  Refresh();
  Vat7WidgetStates(s);
  OrdZuStates();
  int key = ActivateWindow(window, nullptr, Vat7WindowKeys, kDlgNoQuestions | kDlgEnterStays);
  bool saved = key == kDlgAccepted;
  if (saved) {
    // The note of who changed the record goes into INF before the write, so it is stored together
    // with the amounts; 1 stands for the modifying actions.
    set_pass_inf(action == kVat7Modify || action == kVat7ModifyJpk ? 1 : 0, Vat7Field(s->record, INF));
    // A failed write is handled like a cancelled entry: no later step runs and the record is read
    // back.
    if (write_and_unlock(table) != 0) saved = false;
  }
  if (saved) {
    if (s->jpk) {
      UpdateDeclarationJpkRow(kJpkRemanentRow, Amount(O(21)));
      UpdateDeclarationJpkRow(kJpkRefundRow, Amount(O(70)));
      UpdateDeclarationJpkRow(kJpkAnnualRow, 1.0);
      if (s->chosenMonth == 12) {
        // The sales structure of the year, from the returns table as saved:
        // the table is closed for the time of it and opened again on the
        // saved record.
        StoreSalesStructureOfYear(s->record, Year(), s->kind, recno);
        // Reopening may give another table pointer, so the old one must not be used after this
        // call.
        table = s->record->table;
      }
    } else {
      // Only the plain return carries its amounts on from here; a JPK return updates its
      // declaration rows instead.
      CarryOverToNextPeriod(s);
    }
  }
  CloseReturnWindow(window, &s->controls, ownControls);
  if (!saved) {
    // Nothing typed is kept: the record is read again as it is stored.
    RereadReturnRecord(table, recno);
    g_window = outer;
    return 0;
  }
  // Runs after the save, so the rows are prepared from corrections that are really stored.
  if (s->jpk && s->correctionsAdded) PrepareJpkV7Rows(s, 1, 0, 1);
  // Any answer other than Esc counts as yes.
  if (Pytanie(MSGID(kMsgExportXml)) != kKeyEsc) {
    if (s->jpk) ExportJpkV7Xml(s->chosenMonth, s->chosenCorrection, 1, 1, 0);
    else WriteVat7XmlFile();
  }
  PrintVat7ReturnOfPeriod();
  // A transfer is offered only when there is an amount to pay in O(40).
  if (Amount(O(40)) > 0 && Pytanie(MSGID(kMsgIssueTransfer)) != kKeyEsc) Vat7PaymentOrder(s->period);
  // Put back last, because the print and the payment test above still read the state through
  // g_window.
  g_window = outer;
  return 1;
}
