// The PIT-28 entry window of variants 26, 25 and 24.
#include "modules/tax/pit28/pit28_window.h"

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
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit28/pit28_print.h"
#include "modules/tax/pit28/pit28_return.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/pit28/pit28_xml.h"
#include "modules/tax/returns/partner_helpers.h"
#include "platform/keys.h"

// Lets the user enter or change one PIT-28 return in a paged dialog, then stores the result or
// undoes it. Pit28EntryWindow prepares or refreshes the current return and its amounts row, has
// Build bind the variant's control table to their fields, and runs the state functions to set
// which boxes show. While the dialog is open the rules call those same functions again, recompute
// and redraw. They all reach the running window through g_window, so it must be set before them
// and put back afterwards. F2 leads to Save and the follow-up offers; leaving otherwise deletes a
// new return or drops the edits of an old one.
const CodeListEntry kPit28Purposes[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA ", '2'}, {nullptr, 0}};
const CodeListEntry kPit28Corrections[] = {{"1. zwykła                         "_cp, '1'},
                                           {"2. w toku postępowania podatkowego"_cp, '2'},
                                           {nullptr, 0}};
const CodeListEntry kPit28Exemptions[] = {{"1. Tak, od całości przychodów"_cp, '1'},
                                          {"2. Tak, od części przychodów"_cp, '2'},
                                          {"3. Nie                       ", '3'},
                                          {nullptr, 0}};
// The number shown is not the code stored: choosing "1." here stores '2'. The codes keep the
// meaning they have in the list of variant 25, where '2' is the spouse and '3' nobody.
const CodeListEntry kPit28PitDFilers26[] = {{"1. małżonek   "_cp, '2'}, {"2. nikt       ", '3'}, {nullptr, 0}};
const CodeListEntry kPit28PitDFilers25[] = {
    {"1. Podatnik   ", '1'}, {"2. Małżonek   "_cp, '2'}, {"3. nikt       ", '3'}, {nullptr, 0}};
const CodeListEntry kPit28PitDForms[] = {{"1. PIT-28", '1'}, {"2. PIT-36", '2'}, {"3. PIT-37", '3'}, {nullptr, 0}};

namespace {

enum : unsigned {
  kMsgReturnDiffers = 157,  // "Niezgodność zeznania z załącznikiem."
  kMsgFixPitDB1 = 207,
  kMsgFixPitOB = 208,
  kMsgFixPitOC = 209,
  kMsgIllegalYear = 20125,  // "Nielegalny rok !"
};
// Capacity of the control table, which Build fills without counting. Page breaks and page texts
// take definitions too: eleven pages need 10 + 11 = 21 before the first box.
constexpr int kControlRoom = 295;
constexpr int kEditPart1 = 1, kEditPart2 = 2;

// Borrowed pointers only: the state belongs to the caller and the controls to a vector local to
// Pit28EntryWindow.
struct Window {
  Pit28ListState* state = nullptr;
  const Pit28PageSet* pages = nullptr;
  WigetDefinition* controls = nullptr;
};
// Null while no entry window runs. Pit28EntryWindow saves the former value and restores it on its
// way out, so the helpers below test it before use.
Window* g_window = nullptr;

// Null when the table is not bound. V and Mark turn such a null into 0 and a blank, so the state
// functions can ask for a field without a check of their own.
DbfField* R(const char* n) { return AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, n) : nullptr; }
DbfField* N(const char* n) { return ReturnAmountsBinding.table ? BoundField(&ReturnAmountsBinding, n) : nullptr; }
double V(DbfField* f) { return f ? f4double(f) : 0; }
// Looks at the first character only; a field is not a terminated string, so its length is tested
// first.
char Mark(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
bool V26() { return g_window && g_window->pages->variant == 26; }
bool V24() { return g_window && g_window->pages->variant == 24; }
// The fields of the years up to 2020, null from 2021 on.
const Pit28FieldRoles* Older() { return g_window ? g_window->pages->roles : nullptr; }
bool Pit28SReturn() { return Mark(R("TYP")) == kPit28SForm; }

// Gives the address of the binding's field pointer, not the field. Build uses the same address as
// a control's source, which is how Hide and ReadOnly find the control again by field name.
DbfField** SlotOf(char table, const char* name) {
  return BoundFieldSlot(table == 'N' ? &ReturnAmountsBinding : &AnnualReturnsBinding, name);
}
// A name without a control on this variant's pages is passed over, so one list may serve several
// variants. The value in the field is left alone; a function that also wants it emptied must do
// that itself.
void Hide(char table, std::initializer_list<const char*> names, bool hide) {
  if (!g_window) return;
  for (const char* n : names)
    if (WigetDefinition* c = WigetBySource(g_window->controls, SlotOf(table, n)))
      StateOfWigets_(kWsHidden, hide ? 1 : 0, c, nullptr);
}
void ReadOnly(char table, std::initializer_list<const char*> names, bool readOnly) {
  if (!g_window) return;
  for (const char* n : names)
    if (WigetDefinition* c = WigetBySource(g_window->controls, SlotOf(table, n)))
      StateOfWigets_(kWsDisabled, readOnly ? 1 : 0, c, nullptr);
}
void RedrawAll() {
  if (!g_window || !g_window->controls) return;
  for (WigetDefinition* c = g_window->controls;; ++c) {
    // Marked before the end test, so the last control is redrawn as well.
    c->state |= kWsRedraw;
    if (c->state & kWsEnd) break;
  }
}
// From the 2023 rules on the results go into state->revenues, the very numbers the display-only
// revenue boxes point at; a redraw is then enough to show them. Earlier variants bring their own
// function, or none.
void Compute() {
  if (!g_window || !g_window->state->variant) return;
  if (g_window->state->variant->rules == Pit28Rules::kFrom2023)
    ComputePit28V26(&g_window->state->revenues);
  else if (g_window->state->variant->compute)
    g_window->state->variant->compute();
}

// ---- the states ---------------------------------------------------------------------

void PurposeState() {
  if (const Pit28FieldRoles* older = Older()) {
    // A filing, '1', has no kind of correction to ask for. A null role means the window has no
    // such box.
    if (older->correctionKind) Hide('R', {older->correctionKind}, Mark(R("A01")) == '1');
    return;
  }
  Hide('R', {"A02"}, Mark(R("A01")) == '1');
}

// Up to 2020 the spouse's PIT/D is asked in A03 with its form in A04.
void OlderPitDState() {
  const bool attached = V(R("K02")) > 0;
  const char a03 = Mark(R("A03"));
  // An attached PIT/D, or a mark outside '1' to '3', is turned into '3' in the record itself, so
  // the tests below meet a valid code. Then '1' shows A04 alone, '2' shows A04 with H02 and H03,
  // and '3' shows none of them.
  if (attached || (a03 != '1' && a03 != '2' && a03 != '3'))
    if (DbfField* f = R("A03")) f4assign_char(f, '3');
  Hide('R', {"A03"}, attached);
  Hide('R', {"A04"}, Mark(R("A03")) == '3');
  Hide('R', {"H02", "H03"}, Mark(R("A03")) != '2');
}

void PitDState() {
  if (Older()) {
    // The PIT-28S has no PIT/D.
    if (!Pit28SReturn()) OlderPitDState();
    return;
  }
  const bool attached = V(R("K02")) > 0;
  // Variant 26 writes nothing into A05: an empty answer stays empty and leaves A06, H02 and H03
  // shown, since only '3' hides them. The attached case hides the question too.
  if (V26()) {
    Hide('R', {"A05", "A06", "H02", "H03"}, attached);
    if (!attached) Hide('R', {"A06", "H02", "H03"}, Mark(R("A05")) == '3');
    return;
  }
  // The same forcing to '3' as in OlderPitDState, with A05 and A06 in the place of A03 and A04.
  const char a05 = Mark(R("A05"));
  if (attached || (a05 != '1' && a05 != '2' && a05 != '3'))
    if (DbfField* f = R("A05")) f4assign_char(f, '3');
  Hide('R', {"A05"}, attached);
  Hide('R', {"A06"}, Mark(R("A05")) == '3');
  Hide('R', {"H02", "H03"}, Mark(R("A05")) != '2');
}

// Only changes what is shown; the monthly amounts keep their values. The exemption is asked in A02
// up to 2020 and in A03 later, with '1' for the whole revenue.
void MonthsState() {
  if (Older()) {
    if (Pit28SReturn()) return;
    Hide('R', {"N11", "N12", "N13", "N14", "N15", "N16", "N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24", "N25",
               "N26"},
         Mark(R("A02")) == '1');
    return;
  }
  const bool exempt = Mark(R("A03")) == '1';
  Hide('R', {"N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24", "N25", "N26", "N27", "N29"}, exempt);
  // 2021: the paid, due and overpaid boxes and the months' total too.
  if (V24()) Hide('R', {"N14", "N15", "N16", "N28"}, exempt);
}

void ExemptYearState() {
  const Pit28FieldRoles* older = Older();
  // Other variants have no check of this kind and leave the amount as it is.
  if (!V24() && !(older && older->exemptYearCheck)) return;
  // The 20 % of the exempt return's lump sum: N13 in 2021, N10 before.
  const char* amount = older ? "N10" : "N13";
  const bool none = V(R("L02")) == 0;
  // Without a year the amount has no ground, so it is zeroed as well as hidden; otherwise an
  // unseen figure would stay in the record.
  if (none)
    if (DbfField* f = R(amount)) f4assign_double(f, 0);
  Hide('R', {amount}, none);
}

// The 1 % (1.5 % from 2022) amount and the boxes that go with it.
DbfField* OppAmount() { return Older() ? R("O64") : N("O88"); }

void OppState() {
  const bool none = V(OppAmount()) == 0;
  const char* purpose = Older() ? Older()->oppPurpose : "I10";
  const char* consent = Older() ? "A05" : "A04";
  // Hiding alone would leave the organisation's number, purpose and consent stored beside a zero
  // amount, so they are blanked too.
  if (none)
    for (const char* f : {"F07", purpose, consent})
      if (DbfField* field = R(f)) ToFieldCopyMaxString(field, "");
  Hide('R', {"F07", purpose, consent}, none);
}

// At most the year's share of the lump sum due (N12; N09 up to 2020), cut
// to one decimal.
double OppMaximum() {
  // With a lump sum of 1234 and a share of 0.015 the product 18.51 is cut to 18.5. Without figures
  // for the year the share counts as 0, and so does the maximum.
  const TaxYearFigures* y = TaxFiguresOfYearOrFirst(EnvCurrent()->workingYear);
  return TruncateOneDecimal(V(R(Older() ? "N09" : "N12")) * (y ? y->taxTransferShare : 0));
}

// The PIT-28S of 2018 lacks the address, the private rental and the farm
// products, the 2 % and 12.5 % rates, the contributions and the PIT/D;
// the PIT-28 lacks the succession administrator.
void Pit28SState() {
  // Variant 21 is the one window here that serves both forms, so the choice of boxes depends on
  // the return's TYP and not on the variant.
  if (!Older() || g_window->pages->variant != 21) return;
  const bool s = Pit28SReturn();
  Hide('R', {"G01", "F02", "F03", "F04", "F05", "F06", "C01", "C02", "B01", "E06", "O15", "O17", "O70", "O71", "M13",
             "O33", "O65", "O36", "O38", "N27", "N28", "O59", "O68", "O61", "A02", "K02", "K03", "A03", "A04", "H02",
             "H03", "A06", "H04"},
       s);
  Hide('N', {"O05", "O01", "O06", "O08", "O03", "O10", "O04", "O11"}, s);
  Hide('R', {"H06"}, !s);
}

}  // namespace

// ---- the rules ------------------------------------------------------------------------

int Pit28NipRule(WigetEvent* e, WigetDefinition*, int32_t) {
  // The result stays 0 whatever the number looks like: the user is warned but the entry is
  // accepted.
  if (e->code == kWeValidate && e->text) WarnUnlessNipOrPesel(e->text);
  return 0;
}

int Pit28UpperRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && e->text) {
    const std::string upper = QuickStr(e->text, e->textLength > 0 ? e->textLength : -1, kQsUpper);
    // Written over the start of the edit buffer without a terminator, so the capitals must take no
    // more bytes than the text they came from.
    std::memcpy(e->text, upper.data(), upper.size());
  }
  return 0;
}

int Pit28PurposeRule(WigetEvent* e, WigetDefinition*, int32_t) {
  // PurposeState reads the field and not the event, so it has to wait until the new value is
  // stored. The PIT/D and months rules below wait for the same reason.
  if (e->code == kWeStored) {
    PurposeState();
    RedrawAll();
  }
  return 0;
}

int Pit28PitDRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    PitDState();
    RedrawAll();
  }
  return 0;
}

int Pit28MonthsRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    MonthsState();
    RedrawAll();
  }
  return 0;
}

// The 1.5 % for an organisation: at most the year's share of the lump sum
// due, cut to one decimal; F4 puts the maximum.
int Pit28OppAmountRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  // The maximum is worked out anew at each event, so it follows a lump sum changed since the last
  // one. The callback shows or empties the boxes that depend on the amount.
  return OppAmountEvent(e, control, OppMaximum(), OppAmount(), [] {
    OppState();
    RedrawAll();
  });
}

int Pit28KrsRule(WigetEvent* e, WigetDefinition*, int32_t) { return KrsNumberEvent(e, V(OppAmount())); }

int Pit28DateRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  const int duplicate = CheckDuplicateReturnDate(date4long(e->date), 1, kMsgDuplicateReturnDate,
                                                 ReturnAmountsBinding.table, nullptr);
  if (duplicate) e->message = nullptr;
  return duplicate;
}

int Pit28ExemptYearRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) {
    // The new value may come as a whole number or as a double, so the second is taken when the
    // first is 0.
    const long year = e->newLong != 0 ? e->newLong : static_cast<long>(e->newDouble);
    const int working = EnvCurrent()->workingYear;
    // In the working year 2021 the years 2016 to 2020 pass. 0 passes too, since it means that no
    // year is given.
    if (year != 0 && (year < working - 5 || year > working - 1)) {
      e->message = MSGID(kMsgIllegalYear);
      return 1;
    }
    return 0;
  }
  if (e->code == kWeStored) {
    // First, because it may zero the amount; Compute then works from the emptied box.
    ExemptYearState();
    Compute();
    RedrawAll();
  }
  return 0;
}

int Pit28SpouseOfficeRule(WigetEvent* e, WigetDefinition* control, int32_t userValue) {
  return TaxOfficeNameControl(e, control, userValue);
}

namespace {

int RecomputeRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    Compute();
    RedrawAll();
  }
  return 0;
}

// The variant's box the user types and the attachments' pass adds to,
// over the return's field; null for another field.
const Pit28PassAddedField* PassAddedOf(DbfField* field) {
  const Pit28Variant* v = g_window && g_window->state ? g_window->state->variant : nullptr;
  // The list ends at an entry with a null box. Fields are compared by pointer, so a name the table
  // lacks cannot match a real field.
  for (const Pit28PassAddedField* f = v && field ? v->passAdded : nullptr; f && f->box; ++f)
    if (R(f->box) == field) return f;
  return nullptr;
}

// Such a box typed: what the user typed is his own part, the pass's part is
// added to it at once (the box shows them together, as the form does).
int PassAddedRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored) return 0;
  DbfField* box = WigetFieldOf(control);
  // The two parts are joined before Compute, so the totals are made from the full box and not from
  // the typed part.
  if (const Pit28PassAddedField* f = PassAddedOf(box)) TypedIntoPassAddedBox(e, {box, N(f->passPart)});
  Compute();
  RedrawAll();
  return 0;
}

void Build(const Pit28PageSet* pages, WigetDefinition* table, Pit28RateRevenues* revenues) {
  ResetWigetsDefinition(table, kControlRoom * static_cast<int>(sizeof(WigetDefinition)), 1);
  for (int page = 1; page <= pages->pageCount; ++page) {
    if (page > 1) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    DefineWigetEx(1, 1, reinterpret_cast<const void*>(pages->pageTexts[page - 1]), 0, kWigetTextBlock);
    // The whole table is scanned once for each page, so its entries need not be sorted by page;
    // within a page they keep the table's order.
    for (int i = 0; i < pages->count; ++i) {
      const Pit28Control& c = pages->controls[i];
      if (c.page != page) continue;
      const void* source = nullptr;
      if (c.kind == kPit28RevenueShown) {
        // Numbers 0 to 8 are the own revenues by rate and 9 their total, 10 to 18 the
        // partnerships' and 19 their total; 12, for example, is partnership[2]. The control keeps
        // this address, so the revenues must not move while the window is open.
        source = c.revenue < 10 ? (c.revenue < 9 ? &revenues->own[c.revenue] : &revenues->ownTotal)
                                : (c.revenue < 19 ? &revenues->partnership[c.revenue - 10] : &revenues->partnershipTotal);
      } else {
        DbfField** slot = SlotOf(c.table, c.name);
        // A field the bound table does not have simply gives no box.
        if (!slot || !*slot) continue;
        source = slot;
      }
      uint32_t type = kWigetField;
      intptr_t extra = 0;
      Pit28Rule rule = c.rule;
      switch (c.kind) {
        case kPit28Date: type = kWigetField | kWigetSub1; break;
        case kPit28Amount:
          type = kWigetField | kWigetNotNegative;
          // An amount without a rule of its own still has to recompute the return. In the return
          // row a box shared with the attachments' pass needs the rule that keeps the two parts
          // apart.
          if (!rule) rule = c.table == 'R' && PassAddedOf(R(c.name)) ? PassAddedRule : RecomputeRule;
          break;
        case kPit28Plain: type = kWigetField | kWigetNotNegative; break;
        case kPit28Shown: type = kWigetField | kWigetReadOnly; break;
        case kPit28YesNo: type = kWigetSwitchField; break;
        case kPit28List:
          type = kWigetCodeField;
          extra = reinterpret_cast<intptr_t>(c.list);
          break;
        case kPit28RevenueShown: type = kWigetAmount | kWigetReadOnly; break;
        default: break;
      }
      if (c.width > 0) type |= WigetTextWidth(c.width);
      WigetDefinition* w = DefineWigetEx(c.line, c.col, source, extra, type);
      if (w) w->routine = rule;
    }
  }
}

void Save(int mode) {
  auto x = [](const char* n) { return BoundField(&ReturnAttachmentsBinding, n); };
  // The boxes of PIT/O part B, PIT/D part B.1 and PIT/O part C: O34, O36
  // and O60 up to 2020 (PIT/D not for a PIT-28S).
  const bool older = Older() != nullptr;
  DbfField* partB = R(older ? "O34" : "O48");
  DbfField* interest = R(older ? "O36" : "O50");
  DbfField* partC = older ? R("O60") : N("O85");
  // The return is compared with its attachments before it is written. No result is tested here, so
  // a difference does not stop the save.
  CheckAttachmentField('6', partB, x("O15"), V(partB), kMsgReturnDiffers, kMsgFixPitOB, x("O05"), kEditPart1);
  DbfField* b1 = x("O04") && f4double(x("O04")) > 0 ? x("O04") : x("O02");
  if (!(older && Pit28SReturn()))
    CheckAttachmentField('4', interest, b1, V(interest), kMsgReturnDiffers, kMsgFixPitDB1, x("O01"), kEditPart1);
  CheckAttachmentField('6', partC, x("O25"), V(partC), kMsgReturnDiffers, kMsgFixPitOC, x("O17"), kEditPart2);
  // Set before the writes below, which carry the mark to the file.
  set_pass_inf(mode, R("INF"));
  set_pass_inf(mode, N("INF"));
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* amounts = ReturnAmountsBinding.table;
  // Marks the record as changed so that d4write stores it even when no field assignment did.
  d4changed(t, 1);
  d4write(t, d4recno(t));
  // The amounts table may stand on no row: with 12 rows position 13 is the end of the file. Only a
  // real row is written.
  if (amounts && d4recno(amounts) >= 1 && d4recno(amounts) <= d4reccount(amounts)) {
    d4changed(amounts, 1);
    d4write(amounts, d4recno(amounts));
  }
}

}  // namespace

const Pit28FieldRoles kPit28Roles2019 = {"A07", "I10", true};
const Pit28FieldRoles kPit28Roles2018 = {nullptr, "H05", true};

const Pit28PageSet* Pit28PagesOf(int variant) {
  // The years 2014 to 2017 share one window.
  if (variant >= 17 && variant <= 20) return &kPit28PagesV20;
  for (const Pit28PageSet* p :
       {&kPit28PagesV26, &kPit28PagesV25, &kPit28PagesV24, &kPit28PagesV23, &kPit28PagesV22, &kPit28PagesV21})
    if (p->variant == variant) return p;
  return nullptr;
}

// Expects the returns table to stand on the return to modify. Gives 0 without opening anything
// when the table, the variant or its pages are missing.
int Pit28EntryWindow(Pit28ListState* state, int mode) {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!t || !state || !state->variant) return 0;
  const Pit28Variant& variant = *state->variant;
  const Pit28PageSet* pages = Pit28PagesOf(variant.variant);
  if (!pages) return 0;
  // Sized once and not resized later, because Window and the dialog hold pointers into it.
  std::vector<WigetDefinition> controls(kControlRoom);
  Window w{state, pages, controls.data()};
  Window* outer = g_window;
  g_window = &w;
  state->mode = mode;
  state->relief = PartnerReliefApplies() != 0;
  const char kind = Mark(R("TYP")) == kPit28SForm || state->kind == kPit28SForm ? kPit28SForm : kPit28Form;
  if (mode == 0 && NewPit28Return(variant, state->fromLumpSumMenu, state->kind) != 0) {
    // The early exit has to restore g_window as well, or it would point at a local that is gone.
    g_window = outer;
    return browse_call(0, d4recno(t)) == 0 ? 0 : -3;
  }
  // The amounts row must match the return before the refresh and the state functions read it.
  PositionPit28Amounts();
  // A modified return is refreshed from the books it was made from (the
  // list of 2021 is the lump-sum advances menu's).
  if (mode == 1 && (state->fromLumpSumMenu || variant.rules == Pit28Rules::k2021 || pages->roles))
    TakeOverPit28Advances(variant, true, kind);
  const int32_t record = d4recno(t);
  state->revenues = ApportionRevenueAdditions();
  Build(pages, controls.data(), &state->revenues);
  // The PIT-0 reliefs only when the partner's relief applies, and then
  // read-only; the farm products only from the lump-sum menu.
  // (Up to 2020 these fields are other boxes, always shown.)
  if (!pages->roles) {
    // Without the relief the boxes are hidden; with it they are shown but cannot be typed into.
    Hide('R', {"A10", "O66", "A11", "O67", "A12", "O68"}, !state->relief);
    ReadOnly('R', {"A10", "O66", "A11", "O67", "A12", "O68"}, state->relief);
    if (variant.rules != Pit28Rules::k2021) Hide('R', {"O20"}, !state->fromLumpSumMenu);
  }
  // The rules run only after an edit, so the first display needs these calls. They may already
  // change the record, for instance by setting an invalid PIT/D answer to '3'.
  PurposeState();
  PitDState();
  MonthsState();
  OppState();
  ExemptYearState();
  Pit28SState();
  // "PIT-28(23)", "PIT-28S(21)" in 2018 to 2020, "PIT-28" before.
  char title[24];
  if (pages->roles && variant.variant >= 21)
    std::snprintf(title, sizeof title, "%s(%d)", Mark(R("TYP")) == kPit28SForm ? "PIT-28S" : "PIT-28", variant.variant);
  else
    std::snprintf(title, sizeof title, "PIT-28");
  const int window = DefineDochodoweWindow(variant.variant == 26 ? 2 : 1, pages->windowColumn, 25, 78, title,
                                           controls.data(), 0);
  bool saved = false;
  // A window that could not be opened counts as not saved, so a return made for it is removed
  // below.
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 2);
    saved = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays) == kDlgAccepted;
    if (saved) Save(mode);
  }
  bool removed = false;
  if (!saved && mode == 0) {
    removed = DeleteNewPit28Return();
    // The deleted return was the current one, so a list over the same table steps back to the row
    // before it.
    if (removed)
      if (BrowseDefinition* b = CurrentBrowse(); b && b->table == t) d4skip(t, -1);
  }
  if (!saved && mode == 1) {
    // Nothing typed is kept.
    DropReturnEdits(record);
    PositionPit28Amounts();
  }
  // Runs after a save, a removal and a drop alike, so the files agree with what the list shows
  // next.
  d4flush(t);
  if (ReturnAmountsBinding.table) d4flush(ReturnAmountsBinding.table);
  if (window >= 0) remove_help_line();
  FreeWigets(controls.data());
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  // Restored before the offers, so the print and the e-declaration run without this window's
  // state.
  g_window = outer;
  if (saved) {
    // Reasons belong to a correction only; they are asked for before the offers, as the
    // e-declaration carries them.
    if (Mark(R("A01")) == '2') {
      DbfField* reasons[5] = {R("I04"), R("I05"), R("I06"), R("I07"), R("I08")};
      StoreOrdZuReasons(t, reasons);
    }
    SavedReturnOffers offers;
    offers.position = [] { PositionPit28Amounts(); };
    offers.print = [&variant] { PrintPit28Return(variant, 0); };
    offers.writeXml = [&variant, t] {
      // A result of 1 means that WritePit28Xml has set the e-filing mark in the record but not
      // written it, so the write is done here.
      if (WritePit28Xml(variant, 1) == 1) d4write(t, d4recno(t));
    };
    OfferSavedReturn(t, d4recno(t), offers);
  }
  // A removed return has no record to go back to, so the list is redrawn with 0.
  const int32_t at = removed ? 0 : d4recno(t);
  return browse_call(0, at) == 0 ? 0 : -3;
}
