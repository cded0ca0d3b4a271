/*
 * Runs an editable list of one ZUS record's breaks and adds up their days. ZusBreaksList copies
 * the record number and month of the current ZUS row into a BreaksScreen, publishes it through
 * g_screen and hands the browse its columns, form and hooks; NewBreak and DateValid read the
 * record and month back from there. The rows are found by seeking the record number in the first
 * tag of the binding and walking while REK still matches. BreakDaysOfRecord makes the same kind of
 * walk without any screen, so a caller can use it after the list has closed.
 */
#include "modules/tax/zus/zus_breaks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/decl/rep_writers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/zus_record.h"

namespace {

enum : unsigned {
  kMsgTitle = 132,           // "Ewidencja przerw dla deklaracji ZUS"
  kMsgDifferentMonths = 212, // "Różne miesiące dat od dnia i do dnia"
  kMsgOutsideMonth = 147,    // "Miesiąc poza zakresem !"
  kMsgEndBeforeStart = 68,   // "Data nie może być młodsza od początkowej !"
  kMsgOtherYear = 50132,     // "Rok różny od rozrachunkowego!"
  kMsgEmpty = 50140,         // "Pole nie może być puste."
};

inline constexpr int (*BreakPage)() = TaxResource<875>;
constexpr int kBreakPageRows = 6;
constexpr int kAltD = 0x2000, kAltM = 0x3200, kAltU = 0x1600, kAltK = 0x2500;

// The break codes whose title code can be edited.
constexpr const char* kTitledBreakCodes[] = {"121", "122", "311", "319", "325", "327", "329"};

// The browse is given bare pointers to these arrays and to the title, so the struct has to outlive
// it. Define fills 4 of the 6 columns and 7 of the 10 entries in both panel and form; added
// controls must stay within those sizes.
struct BreaksScreen {
  ScrollColumn columns[6];
  TextCtrlDefinition panel[10];
  EditCtrlDefinition form[10];
  char title[64];
  int32_t menu = -1;
  int32_t record = 0;  // the ZUS record the breaks belong to
  int month = 0;
};
// The hooks get no context argument, so they find the running list here. NewBreak needs it set;
// DateValid leaves out the month check when it is null.
BreaksScreen* g_screen = nullptr;

DbfTable* B() { return PartnerContributionItemsBinding.table; }
DbfField* F(const char* name) { return BoundField(&PartnerContributionItemsBinding, name); }
DbfField** Slot(const char* name) { return BoundFieldSlot(&PartnerContributionItemsBinding, name); }

// The day count of the current break: 0 unless both dates are filled.
int Days(DbfField* from, DbfField* to) {
  if (!from || !to || FieldIsEmpty(from) || FieldIsEmpty(to)) return 0;
  const long a = date4long(f4ptr(from)), b = date4long(f4ptr(to));
  // Both ends count: the 10th to the 12th gives 12 - 10 + 1 = 3, and a single day gives 1. An end
  // before the start gives 0, so such a pair cannot lower a sum.
  return a > 0 && b >= a ? static_cast<int>(b - a + 1) : 0;
}

// ---- the new break and the checks --------------------------------------------------

// The saved breaks of the record, as day-number ranges (both dates filled).
std::vector<std::pair<long, long>> SavedBreaks(int32_t record) {
  std::vector<std::pair<long, long>> ranges;
  DbfTable* t = B();
  if (!t || !PartnerContributionItemsBinding.tags[0]) return ranges;
  // Only the tag is put back at the end, not the row, so a caller holding data in the record
  // buffer has to rebuild it, as NewBreak does.
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, PartnerContributionItemsBinding.tags[0]);
  char key[8];
  // The number is padded on the left to five characters, the length the seek is given: record 42
  // is sought as three blanks followed by 42.
  std::snprintf(key, sizeof key, "%5d", static_cast<int>(record));
  if (d4seek_n(t, key, 5) == 0) {
    DbfField* rek = F("REK");
    while (!d4eof(t) && f4long(rek) == record) {
      DbfField* from = F("DOD");
      DbfField* to = F("DDO");
      if (!d4deleted(t) && !FieldIsEmpty(from) && !FieldIsEmpty(to))
        ranges.emplace_back(date4long(f4ptr(from)), date4long(f4ptr(to)));
      if (d4skip(t, 1) != 0) break;
    }
  }
  d4tag_select(t, tag);
  return ranges;
}

// A new break proposes the first part of the record's month that no saved
// break covers: from its first free day to the day before the next saved
// break (or the month's end).  A month covered whole proposes no dates.
int NewBreak() {
  BreaksScreen* s = g_screen;
  const int year = EnvCurrent()->workingYear;
  DbfTable* t = B();
  std::vector<std::pair<long, long>> saved = SavedBreaks(s->record);
  // Sorted by start, one pass is enough to find the first free day: with 1-5 and 6-9 saved, first
  // moves from the 1st to the 6th and then to the 10th. In another order 6-9 could be tested while
  // first is still the 1st, and its days would be offered again.
  std::sort(saved.begin(), saved.end());
  // The search moved the record buffer: the new break starts blank again.
  d4blank(t);
  d4changed(t, 0);
  f4assign_long(F("REK"), s->record);
  // The title code comes from the current partners row, which is why ZusBreaksList positions that
  // table before the list opens.
  if (DbfField* title = PartnerField("KTU")) ToFieldCopyMaxString(F("KTU"), FldQStr(title, kQsTrimRight));
  char date[9];
  std::snprintf(date, sizeof date, "%04d%02d01", year, s->month);
  long first = date4long(date);
  std::snprintf(date, sizeof date, "%04d%02d%02d", year, s->month, DaysOfMonth(year, s->month));
  long last = date4long(date);
  for (const auto& [from, to] : saved)
    if (from <= first && to >= first) first = to + 1;
  // Here first has run past the month's end. REK and KTU are filled already, the dates stay blank,
  // and 0 still lets the new break be entered by hand.
  if (first > last) return 0;
  for (const auto& [from, to] : saved)
    if (from > first && from <= last) {
      // With 1-10 and 15-20 saved, first is the 11th and the break starting on the 15th sets last
      // to the 14th, so 11-14 is proposed. The sort makes the first match the nearest one.
      last = from - 1;
      break;
    }
  date4assign(date, first);
  f4assign(F("DOD"), date);
  date4assign(date, last);
  f4assign(F("DDO"), date);
  return 0;
}

int CodeValid(EntryField* field) { return valid_empty_get(field) ? 1 : 0; }

// The title code is entered only for the codes that carry one; for the
// others the field is passed over in the direction of travel.
int TitleKey(EntryField*, char*, long) {
  // Returning 0 opens the field, a key code skips it. Up is answered with Up, because answering
  // Enter would send the cursor forward again and keep it from the fields above. The code must
  // both be known to ZusBreakCodeIndex and stand in kTitledBreakCodes.
  std::string code = FldQStr(F("KZU"), kQsTrimRight);
  bool titled = false;
  if (ZusBreakCodeIndex(FldQStr(F("KZU"), 0)) >= 0)
    for (const char* c : kTitledBreakCodes) titled = titled || code == c;
  if (titled) return 0;
  Environment* env = EnvCurrent();
  return env && env->lastKey == kKeyUp ? kKeyUp : kKeyEnter;
}

// A date of the record's month of the working year; the end not before the
// start and of the same month.
int DateValid(EntryField* field) {
  if (test_daty(field) != 0) return 1;
  const char* date = static_cast<const char*>(field->data);
  if (!date || BufferIsEmpty(date, 8)) return 0;
  if (date4year(date) != EnvCurrent()->workingYear) {
    Uwaga(MSGID(kMsgOtherYear));
    return 1;
  }
  if (g_screen && date4month(date) != g_screen->month) {
    Uwaga(MSGID(kMsgOutsideMonth));
    return 1;
  }
  // The pair is compared once both dates are filled, so either may be entered first. The check
  // runs from both fields, since a later start can break the order as well as an earlier end.
  DbfField* from = F("DOD");
  DbfField* to = F("DDO");
  if (!FieldIsEmpty(from) && !FieldIsEmpty(to)) {
    if (date4long(f4ptr(to)) < date4long(f4ptr(from))) {
      Uwaga(MSGID(kMsgEndBeforeStart));
      return 1;
    }
    if (date4month(f4ptr(to)) != date4month(f4ptr(from))) {
      Uwaga(MSGID(kMsgDifferentMonths));
      return 1;
    }
  }
  return 0;
}

int BreaksKeys(int key) {
  switch (key) {
    case kKeyIns: case kAltD: case kAltM: case kKeyDel: case kAltU: case kAltK:
      // The argument and code pairs repeat those of the menu: 0 with 8871, 0 with 8872 and 1 with
      // 8873. Change them together with Define and the three actions, so that a key and its menu
      // item keep doing the same.
      return hot_keys(key, 0, 8871, 0, 8872, 1, 8873, F("INF"));
    default:
      return 0;
  }
}

int AddAction(int) { return browse_dopisz(0); }
int ModifyAction(int) { return browse_modyfikuj(0); }
int DeleteAction(int) { return browse_skasuj(1); }

void Define(BreaksScreen* s) {
  int desk = Desktop.currentWindow;
  s->menu = DefineMenuWindow();
  w4select(s->menu);
  MenuDefineItem(" Dopisz ", 8871, 'd', -1, AddAction, nullptr);
  MenuDefineItem(" Modyfikuj ", 8872, 'm', -1, ModifyAction, nullptr);
  MenuDefineItem(" Usuń "_cp, 8873, 's', -1, DeleteAction, nullptr);
  w4select(desk);

  // The Define calls name no array; they fill the one given to the latest Reset call, so each
  // group has to stay directly under its own reset.
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(Slot("KZU"), 0, "ZUS");
  DefineScrollColumn(Slot("NA1"), 0, "nazwa");
  DefineScrollColumn(Slot("DOD"), kScrollLong, "od dnia");
  DefineScrollColumn(Slot("DDO"), kScrollLong, "do dnia");

  ResetTextCtrlDefinition(s->panel, sizeof s->panel);
  DefineTextCtrl(0, 10, Slot("KZU"), 0);
  DefineTextCtrl(0, 65, Slot("KTU"), 0);
  DefineTextCtrl(1, 10, Slot("NA1"), 0);
  DefineTextCtrl(2, 10, Slot("NA2"), 0);
  DefineTextCtrl(3, 17, Slot("KCH"), 0);
  DefineTextCtrl(4, 17, Slot("DOD"), 0);
  DefineTextCtrl(5, 17, Slot("DDO"), 0);

  ResetEditCtrlDefinition(s->form, sizeof s->form);
  if (EditCtrlDefinition* c = DefineEditCtrl(0, 10, Slot("KZU"), kEditField)) c->valid = CodeValid;
  if (EditCtrlDefinition* c = DefineEditCtrl(0, 65, Slot("KTU"), kEditField)) c->call = TitleKey;
  DefineEditCtrl(1, 10, Slot("NA1"), kEditField);
  DefineEditCtrl(2, 10, Slot("NA2"), kEditField);
  if (EditCtrlDefinition* c = DefineEditCtrl(3, 17, Slot("KCH"), kEditField)) c->picture = "X/X";
  for (auto [row, name] : {std::pair{4, "DOD"}, {5, "DDO"}})
    if (EditCtrlDefinition* c = DefineEditCtrl(row, 17, Slot(name), kEditField)) {
      c->picture = "DD-MM/YY";
      c->valid = DateValid;
    }
}

}  // namespace

int BreakDaysOfRecord(int32_t record) {
  DbfTable* t = B();
  if (!t || !PartnerContributionItemsBinding.tags[0]) return 0;
  // The tag and the row are both restored, so the sum can be taken in the middle of other work on
  // the breaks table.
  DbfTag* tag = d4tag_selected(t);
  const int32_t at = d4recno(t);
  d4tag_select(t, PartnerContributionItemsBinding.tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%5d", static_cast<int>(record));
  int days = 0;
  if (d4seek_n(t, key, 5) == 0) {
    DbfField* rek = F("REK");
    while (!d4eof(t) && f4long(rek) == record) {
      days += Days(F("DOD"), F("DDO"));
      if (d4skip(t, 1) != 0) break;
    }
  }
  d4tag_select(t, tag);
  // After a walk to the end, or on an empty table, the remembered number may lie outside the
  // existing rows; the range test skips the move then.
  if (at > 0 && at <= d4reccount(t)) d4go(t, at);
  return days;
}

int ZusBreaksList() {
  DbfTable* zus = OwnerZusContributionsBinding.table;
  DbfTable* t = B();
  if (!zus || !t) return 0;
  if (PartnersBinding.table) {
    DbfField* kod = ZusField("KOD");
    if (kod && f4long(kod) > 0) d4go(PartnersBinding.table, static_cast<int32_t>(f4long(kod)));
  }
  auto* s = static_cast<BreaksScreen*>(take_mem(sizeof(BreaksScreen)));
  if (!s) return 0;
  *s = BreaksScreen{};
  // The previous pointer is kept and put back on leaving, so the hooks of an enclosing list find
  // their own screen again.
  BreaksScreen* outer = g_screen;
  g_screen = s;
  s->record = d4recno(zus);
  s->month = ZusField("MIE") ? f4int(ZusField("MIE")) : 1;
  Define(s);
  std::snprintf(s->title, sizeof s->title, "%s", EnvFindString(MSGID(kMsgTitle)));
  const int previous = w4select(-1);
  d4tag_select(t, PartnerContributionItemsBinding.tags[0]);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, PartnerContributionItemsBinding.tags[0], s->columns, s->menu) == 0) {
    // These three routines, with parentField and parentValue below, hold the list to the rows
    // whose REK equals this record's number.
    b->top = dynfiltr_top;
    b->bottom = dynfiltr_bottom;
    b->skip = dynfiltr_skip;
    b->parentField = F("REK");
    b->parentValue = s->record;
    b->title = s->title;
    b->textControls = s->panel;
    b->textPage = BreakPage;
    b->textPageLines = kBreakPageRows;
    b->editControls = s->form;
    b->formTextPage = BreakPage;
    b->formPageLines = kBreakPageRows;
    b->addPrepare = NewBreak;
    b->keyHook = BreaksKeys;
    b->historyField = F("INF");
    add_help_line();
    zrob_browse(kBreakPageRows + 2, kBreakPageRows + 2, 0);
    remove_help_line();
    free_browse(&b);
  }
  // The teardown order matters: the browse, which points into s, is freed before s, and the menu
  // number is read from s before its memory goes.
  if (s->menu >= 0) w4close(s->menu);
  g_screen = outer;
  free_mem(&s);
  w4select(previous);
  return 0;
}
