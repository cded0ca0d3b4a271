// The frame of the employee cards (see employee_card_frame.h).
#include "modules/records/payroll/employees/employee_card_frame.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/payroll/employees/employee_form.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

// Runs an employee card from the locking of the record to its storing, and supplies the control
// definers a card builds its pages with. RunEmployeeCard fills the record buffer, lets the card's
// steps define controls over that buffer, opens the window, and then writes or appends the record,
// or puts the old contents back. The open card is held in g_card, which the event routines and
// some definers read, so those work only while a card runs. Controls edit the person record in
// place, which is why images of the record are taken before filling and after it. The state rules
// of a card are applied once before the window opens and again whenever a ruling switch is stored.
constexpr int kRightModify = 5304;
constexpr unsigned kMsgSpecialCodesTitle = 129;

DbfTable* Persons() { return EmployeesBinding.table; }
DbfField* P(const char* name) { return BoundField(&EmployeesBinding, name); }
// A control is defined over the address of the field's slot and is found again by that same
// address (WigetBySource in CardControlChar), so the definition and the lookup must both go
// through PS with the same name.
DbfField** PS(const char* name) { return BoundFieldSlot(&EmployeesBinding, name); }

// Null when no card is open. RunEmployeeCard sets it before any step runs and puts the previous
// value back at the end.
EmployeeCardState* g_card = nullptr;

// A field's bytes in the record have no terminating zero, so the name is copied by its length
// before it is passed on as a C string.
char SexOfCard() { return SexFromFirstName(std::string(f4ptr(P("IM1")), f4len(P("IM1"))).c_str()); }

// Storing the first name sets the sex control again, also over a sex chosen by hand earlier. The
// control is looked up in g_card when the event comes, so IM1 may be defined before PLE.
int FirstNameEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && g_card && g_card->sex)
    WigetSetLong(g_card->sex, static_cast<unsigned char>(SexOfCard()));
  return 0;
}

// The control shows a name from the tax-office table; what the person record keeps of the choice
// is the office's code.
void OfficeChosen(WigetDefinition*) { f4assign_long(P("KOU"), f4long(BoundField(&TaxOfficesBinding, "KOD"))); }
int OfficeEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  const int rc = TaxOfficeChoiceEvent(e, control, OfficeChosen);
  // After a key other than Enter the tax office is sought anew from the person, so the name shown
  // again belongs to the stored KOU.
  if (e->code == kWeKey && e->key != kKeyEnter) SeekEmployeeTaxOffice();
  return rc;
}

// The ZUS codes of work in special conditions: group 2 only.
int SpecialCodeFilter(intptr_t) { return f4long(BoundField(&ZusCodesBinding, "KGL")) == 2 ? 45 : 40; }
int SpecialCodeEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeEntered) set_fun_help("F4", "Kod", 4);
  if (e->code == kWeLeaving) remove_fun_help("F4");
  if (e->code != kWeKey || e->key != kKeyF4) return 0;
  DbfTable* codes = ZusCodesBinding.table;
  // F4 counts as handled even when the table of codes is not open: 1 is returned and nothing is
  // shown.
  if (!codes) return 1;
  CodedFieldEntry columns[4];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "kod", BoundFieldSlot(&ZusCodesBinding, "KPG"), nullptr, 0, -1);
  DefinePoleKodowane(0, "opis", BoundFieldSlot(&ZusCodesBinding, "SOP"), nullptr, 0, 50);
  // The list opens a window of its own; the card's window is remembered here and selected again
  // below, whether or not a code was chosen.
  const int window = w4select(-1);
  if (pole_kodowane_fun(nullptr, MSGID(kMsgSpecialCodesTitle), columns, SpecialCodeFilter, 5, 0, codes) == 0) {
    // The chosen code is cut to the length of KPS before it goes into the control. Leaving the
    // list without a choice keeps the control as it was.
    std::string code(f4ptr(BoundField(&ZusCodesBinding, "KPG")), 10);
    WigetSetString(control, code.substr(0, f4len(P("KPS"))).c_str());
  }
  w4select(window);
  return 1;
}

// A T/N mark an older card left blank reads as 'N', so that the card can
// be stored again.
void BlankSwitchesToNo(WigetDefinition* table) {
  std::vector<WigetSlot> slots;
  WigetFlatten(table, &slots);
  for (const WigetSlot& slot : slots) {
    WigetDefinition* c = slot.control;
    if (WigetTypeOf(c) != kWigetSwitchField) continue;
    DbfField* f = WigetFieldOf(c);
    // For a switch, `extra` is the position of its mark inside the field, so one field can hold
    // several marks or a mark and other data. RE1 does so: its character 0 is a switch and the
    // issuing country follows.
    const uint32_t at = static_cast<uint32_t>(c->extra);
    if (!f || at >= f4len(f)) continue;
    char* mark = f4ptr(f) + at;
    if (*mark != 'T' && *mark != 'N') *mark = 'N';
  }
}

// A PPK rate refused with the check's message.
int RateEvent(WigetEvent* e, const char* (*refusal)(double)) {
  if (e->code != kWeValidate) return 0;
  // The check gets the value being entered, not the one in the record. A message makes the event
  // return 1, which refuses the value; null accepts it.
  e->message = refusal(e->newDouble);
  return e->message ? 1 : 0;
}

// A field that was blank in the stored record and that the user left as
// the card filled it for the window goes back blank: the save stores what
// the user gave, not the fill of older data.
void KeepUntouchedBlanks(DbfTable* t, const std::string& stored, const std::string& opened) {
  char* record = d4record(t);
  for (int j = 1; j <= d4num_fields(t); ++j) {
    const DbfField* f = d4field_j(t, j);
    if (!f) continue;
    const std::size_t at = f->offset, n = f->length;
    if (at + n > stored.size()) continue;
    // For a field that is all blanks the search ends at or past the field's end, or finds nothing
    // (npos, the largest value); either way the test is false and the field stays a candidate.
    if (stored.find_first_not_of(' ', at) < at + n) continue;
    if (std::memcmp(record + at, opened.data() + at, n) != 0) continue;
    std::memcpy(record + at, stored.data() + at, n);
  }
}

// Called back from lock_and_append, so the number is taken at the moment of appending and not when
// the card opens. The entries of the card are in the record buffer by then and survive because
// NextEmployeeNumber restores it.
int NumberNewPerson(int) {
  f4assign_long(P("REK"), NextEmployeeNumber());
  // The rows of a new person go by this number from the start.
  if (DbfField* mark = BoundField(&EmployeesBinding, "RE2")) f4assign_double(mark, kRowsByCardNumber);
  return 0;
}

}  // namespace

// Each of these lists closes with an entry of null text, which must stay last when codes are
// added.
const CodeListEntry kEmployeeReductions[] = {{"1. NIE", 0},
                                             {"2. 1/12 kwoty zmniejszającej (300 zł)"_cp, 1},
                                             {"3. 1/24 kwoty zmniejszającej (150 zł)"_cp, 2},
                                             {"4. 1/36 kwoty zmniejszającej (100 zł)"_cp, 3},
                                             {nullptr, 0}};
const CodeListEntry kEmployeeKinds[] = {{"P. PRACOWNIK", 'P'}, {"Z. ZLECENIOBIORCA", 'Z'},
                                        {"W. PRACOWNIK I ZLECENIOBIORCA", 'W'},
                                        {"A. ZLECENIOBIORCA ZAGRANICZNY", 'A'}, {nullptr, 0}};
const CodeListEntry kEmployeeSexes[] = {{"1. kobieta", 'K'}, {"2. mężczyzna"_cp, 'M'}, {nullptr, 0}};
const CodeListEntry kEmployeeIdentifierKinds[] = {
    {"P. PESEL", 'P'},
    {"N. NIP", 'N'},
    {"D. dowód osobisty"_cp, 'D'},
    {"S. paszport polski", 'S'},
    {"1. zagraniczny numer identyfikacyjny TIN", '1'},
    {"2. zagraniczny numer ubezpieczeniowy", '2'},
    {"3. paszport zagraniczny", '3'},
    {"4. zagraniczny urzędowy dokument tożsamości"_cp, '4'},
    {"8. inny zagraniczny identyfikator podatkowy", '8'},
    {"9. inny zagraniczny dokument tożsamości"_cp, '9'},
    {nullptr, 0}};
const CodeListEntry kEmployeeFundChoices[] = {{"T. TAK", 'T'}, {"N. NIE", 'N'}, {"Z. Zawsze", 'Z'}, {nullptr, 0}};

const char* EmployeeListText(const CodeListEntry* list, int code) {
  const int i = ListCodeIndex(list, code);
  return i < 0 ? "" : list[i].text;
}

EmployeeCardState* CurrentEmployeeCard() { return g_card; }

int CardEmployeeRateEvent(WigetEvent* e, WigetDefinition*, int32_t) { return RateEvent(e, EmployeePpkRateRefusal); }
int CardEmployerRateEvent(WigetEvent* e, WigetDefinition*, int32_t) { return RateEvent(e, EmployerPpkRateRefusal); }

WigetDefinition* CardTitleCode(int row, int col, const EmployeeCardState* card) {
  return CardField(row, col, "KTU", card && !card->modify ? kWigetNotEmpty : 0);
}

WigetDefinition* CardField(int row, int col, const char* name, uint32_t options) {
  WigetDefinition* c = DefineWigetEx(row, col, PS(name), 0, kWigetField | options);
  // The sex rule hangs on `second`, which leaves `routine` free for a card to attach its own
  // handler to the first name.
  if (c && std::strcmp(name, "IM1") == 0) c->second = FirstNameEvent;
  return c;
}
WigetDefinition* CardList(int row, int col, const char* name, const CodeListEntry* list) {
  WigetDefinition* c = DefineWigetEx(row, col, PS(name), reinterpret_cast<intptr_t>(list), kWigetCodeField);
  // The control is remembered for FirstNameEvent, which has to set it when the first name changes.
  if (c && std::strcmp(name, "PLE") == 0 && g_card) g_card->sex = c;
  return c;
}
WigetDefinition* CardSwitch(int row, int col, const char* name, int position) {
  return DefineWigetEx(row, col, PS(name), position, kWigetSwitchField);
}
// A null name means the issuing country, edited in the open card's buffer and not in a field, so
// that form needs g_card set. RunEmployeeCard moves the buffer's text back into RE1 on saving.
WigetDefinition* CardCountry(int row, int col, const char* name) {
  WigetDefinition* c = name ? CardField(row, col, name, kWigetSection)
                            : DefineWigetEx(row, col, g_card->issuingCountry, 30, kWigetText);
  if (c) {
    c->routine = CountryListControl;
    c->userValue = kCountryReturnName;
  }
  return c;
}
void CardLabel(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }
void CardPage(int (*text)()) { DefineWigetEx(1, 1, reinterpret_cast<const void*>(text), 0, kWigetTextBlock); }
void CardPageBreak() { DefineWigetEx(0, 0, nullptr, 0, kWigetPage); }

// Takes nine rows, `row` to `row` + 8: called with 4 it fills rows 4 to 12 and leaves the columns
// left of 49 to the caller.
void CardAddress(int row) {
  CardCountry(row, 49, "KRA");
  CardField(row + 1, 49, "WOJ");
  CardField(row + 2, 49, "POW");
  CardField(row + 3, 49, "GMI");
  CardField(row + 4, 51, "KOD", kWigetPostal);
  CardField(row + 4, 59, "POC");
  CardField(row + 5, 49, "MIA");
  CardField(row + 6, 49, "ULI");
  CardField(row + 7, 49, "NRD");
  CardField(row + 7, 67, "NRM");
  CardField(row + 8, 49, "TEL");
}

WigetDefinition* CardTaxOffice(int row, int col) {
  WigetDefinition* c = DefineWigetEx(row, col, BoundFieldSlot(&TaxOfficesBinding, "NAZ"), 0, kWigetField);
  if (c) c->routine = OfficeEvent;
  return c;
}
WigetDefinition* CardSpecialConditionsCode(int row, int col) {
  WigetDefinition* c = CardField(row, col, "KPS");
  if (c) c->routine = SpecialCodeEvent;
  return c;
}

// The state rules read switches through this, because during an event the record may not yet hold
// what the control does. A field that the layout does not show still answers, from the record.
char CardControlChar(WigetDefinition* table, const char* name) {
  WigetDefinition* c = WigetBySource(table, PS(name));
  if (!c) return f4char(P(name));
  return static_cast<char>(WigetStoredLong(c));
}

// The control that follows `control` on its page and takes entries (labels
// and text blocks passed over), or null.
WigetDefinition* NextEntryControl(WigetDefinition* table, WigetDefinition* control) {
  std::vector<WigetSlot> slots;
  WigetFlatten(table, &slots);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].control != control) continue;
    // Hidden controls are returned as well; CardStatesChanged depends on that to notice one that
    // the change brings into view. The search stops at the end of the page and gives null there.
    for (std::size_t j = i + 1; j < slots.size() && slots[j].page == slots[i].page; ++j) {
      const uint32_t type = WigetTypeOf(slots[j].control);
      if (type != kWigetLabel && type != kWigetTextBlock && type != kWigetBlank) return slots[j].control;
    }
    return nullptr;
  }
  return nullptr;
}

int CardStatesChanged(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored || !g_card || !g_card->states) return 0;
  // A control shown by the change right after the switch is entered next,
  // as if it had been there when the switch was left.
  WigetDefinition* next = NextEntryControl(g_card->controls, control);
  // The hidden flag has to be read before the states are applied, since applying them may clear
  // it. For example, with PI0-like rules, a field hidden before and visible after is entered next,
  // while one that was visible all along gets no special treatment.
  const bool wasHidden = next && (next->state & kWsHidden);
  g_card->states(g_card->controls);
  if (wasHidden && !(next->state & kWsHidden)) WigetToEnter(next);
  return 0;
}

long NextEmployeeNumber() {
  DbfTable* t = Persons();
  const int32_t at = d4recno(t);
  const std::string image(d4record(t), d4record_width(t));
  // The walk below would lose the edits in the buffer or write them to the record they came from.
  // So the position, the image and the changed flag are saved, and the flag is cleared before the
  // first move.
  const int changed = d4changed(t, 0);
  long highest = 0;
  // Over every record in record order, deleted ones included.
  const int32_t count = d4reccount(t);
  // An empty table leaves `highest` at 0 and the first person gets 1; with numbers 3, 41 and 7 the
  // next is 42. Gaps are not filled.
  for (int32_t r = 1; r <= count; ++r)
    if (d4go(t, r) == 0 && f4long(P("REK")) > highest) highest = f4long(P("REK"));
  // The position goes back first, as the move reads the record into the buffer; the image is
  // copied over it afterwards, and the changed flag comes last.
  if (at >= 1 && at <= count) d4go(t, at);
  std::memcpy(d4record(t), image.data(), image.size());
  d4changed(t, changed);
  return highest + 1;
}

int RunEmployeeCard(int mode, const EmployeeCardSteps& steps) {
  DbfTable* t = Persons();
  BrowseDefinition* b = CurrentBrowse();
  if (!t) return 0;
  const bool modify = mode == 1;
  if (modify && b && EmptyBrowseWarning(b) != 0) return 0;
  const int32_t current = d4recno(t);
  if (modify && go_and_lock(t, current) != 0) return -1;
  const uint32_t width = d4record_width(t);
  // Taken after the lock, so for a modified person it is the record as no other station can change
  // it until the unlock at the end.
  const std::string before(d4record(t), width);

  EmployeeCardState* card = new EmployeeCardState{};
  // A card opened from within another one hides it for the time being; the outer card is put back
  // before returning.
  EmployeeCardState* previous = g_card;
  g_card = card;
  card->modify = modify;
  card->states = steps.states;
  std::memset(card->issuingCountry, ' ', 30);
  if (!modify) {
    d4blank(t);
    // Blanking touches the buffer of the current person. Clearing the flag keeps that from being
    // written to the table as a change of that person.
    d4changed(t, 0);
    steps.newDefaults();
    SeekEmployeeTaxOffice();
  } else {
    // RE1 has no terminating zero, so the precision of 29 bounds the read. The text is padded to
    // 29 characters plus one blank, which with the zero fills the 31 bytes exactly.
    std::snprintf(card->issuingCountry, sizeof card->issuingCountry, "%-29.29s ", f4ptr(P("RE1")) + 1);
    steps.prepareExisting();
    SeekEmployeeTaxOffice();
  }
  // A blank sex comes from the first name; 'm' becomes 'M' and other letters become 'K'. This is
  // done before `opened` is taken, so a sex filled into a blank field and left alone is not stored
  // for a modified person.
  const char sex = f4char(P("PLE"));
  if (sex == ' ' || sex == 0)
    f4assign_char(P("PLE"), SexOfCard());
  else
    f4assign_char(P("PLE"), sex == 'M' || sex == 'm' ? 'M' : 'K');
  steps.define(card);
  // Must come after the controls exist and before the states: a rule that tests for 'N' would
  // otherwise miss a blank mark and leave its dependent field open.
  BlankSwitchesToNo(card->controls);
  steps.states(card->controls);
  // What the card shows as it opens: the blank fields of older data filled
  // for the window only.
  const std::string opened(d4record(t), width);

  // Stays Esc if the window cannot be defined, so that case ends in the same restoring branch as a
  // cancelled card.
  int key = kKeyEsc;
  const int window = DefineBroAppeWindow(2, 0, 27, 80, "", 0, card->controls, 0);
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
    remove_fun_help("F2");
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }

  bool stored = false;
  if (key == kDlgAccepted) {
    // The country returns to RE1 behind its switch character. This precedes KeepUntouchedBlanks,
    // which compares RE1 as one whole field.
    char* re1 = f4ptr(P("RE1"));
    std::memcpy(re1 + 1, card->issuingCountry, 29);
    if (modify) {
      KeepUntouchedBlanks(t, before, opened);
      // The right is tested on saving and not on opening, so a user without it can look through
      // the card, but the changes are dropped below.
      if (pass_tab_test_and_inform(kRightModify)) {
        set_pass_inf(1, P("INF"));
        stored = d4write(t, current) == 0 && d4flush(t) == 0;
      }
    } else {
      set_pass_inf(0, P("INF"));
      // The new person's data lie in the buffer while the table may still stand on another record;
      // with the flag cleared they are not written over that record.
      d4changed(t, 0);
      stored = lock_and_append(t, NumberNewPerson, nullptr) == 0;
    }
  }
  // Cancelling, a missing right and a failed write all come here. The flag is cleared first, so
  // that the reload discards the edits and does not store them; with no record to go back to, the
  // saved image is copied in.
  if (!stored) {
    d4changed(t, 0);
    if (current >= 1 && current <= d4reccount(t)) d4go(t, current);
    else std::memcpy(d4record(t), before.data(), width);
    d4changed(t, 0);
  }
  // The window was given this control table, so the controls are freed and the card deleted only
  // after the window is closed.
  FreeWigets(card->controls);
  g_card = previous;
  delete card;
  if (modify) d4unlock(t);
  // The register is redrawn at the stored or restored person. Without a register the card ends
  // with 0, whether or not anything was stored.
  if (b) return browse_call(0, d4recno(t) >= 1 ? d4recno(t) : 0) == 0 ? 0 : -3;
  return 0;
}
