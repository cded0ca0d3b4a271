// The registers' shared browse pieces (see catalogue_browse.h).
#include "common/goods/catalogue_browse.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_prices.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_register.h"
#include "common/identifiers.h"
#include "common/tables/options.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace goods {

namespace {
constexpr unsigned kMsgClearMarkers = 20055;  // "Czy usunąć znaczniki ?"
// The callback given to ForEachListed takes no arguments, so ClearListedMarkers hands over the
// marker field through this pointer and must set it before the walk.
DbfField** g_marker = nullptr;
void BlankMarker() { f4assign_char(*g_marker, ' '); }
}  // namespace

// Fills the whole buffer: size - 1 characters, padded or cut, and the NUL. A null list or a code
// outside 1 to the list's count gives blanks, so a text shown earlier never lingers for an unknown
// code.
void ItemText(char* out, int size, PickList list, int code) {
  const char* text = "";
  if (list && code >= 1 && code <= PickListCount(list)) text = list[code];
  std::snprintf(out, static_cast<std::size_t>(size), "%-*.*s", size - 1, size - 1, text);
}

// Copies exactly length bytes and adds no NUL, so text must hold at least that many; the texts
// built by ItemText are padded for this.
void ShowText(char* buffer, const char* text, int length) {
  std::memcpy(buffer, text, static_cast<std::size_t>(length));
  EntryShowEditBuffer();
}

// Stores the pick in the field, lets refresh rebuild the display texts from the fields, and only
// then copies the text into the edit buffer. In another order the buffer would show the previous
// choice. A cancelled list returns kKeyUp and leaves field and buffer untouched.
int PickIntoField(char* buffer, DbfField* f, PickList list, const char* title, bool digit, void (*refresh)(),
                  const char* text, int length) {
  // A character field holds the code as a digit: '3' gives 3, while a blank gives 32 - 48 = -16,
  // which makes the list start at item 1.
  int current = digit ? f4char(f) - '0' : f4int(f);
  int chosen = get_menu_function(title, list, current < 1 ? 1 : current, -1, -1);
  if (chosen < 1) return kKeyUp;
  if (digit) f4assign_char(f, '0' + chosen);
  else f4assign_int(f, chosen);
  if (refresh) refresh();
  ShowText(buffer, text, length);
  return kKeyEnter;
}

int PickVatKindIntoField(char* buffer, DbfField* kindField, DbfField* rate, bool purchase, double (*rateOf)(int),
                         void (*refresh)(), const char* text, int length) {
  int kind = f4int(kindField);
  // Working years before 2024 pick from the full list with the purchase or sale choice; from 2024
  // on ChooseVatRate serves both, and purchase plays no part.
  int chosen = MainOptions.workingYear < 2024
                   ? ChooseFromList(VatRateKindList(), kind < 1 ? 1 : kind, -1, -1,
                                    purchase ? kChoicePurchases : kChoiceSales)
                   : ChooseVatRate(kind, 0);
  if (chosen < 1) return kKeyUp;
  f4assign_int(kindField, chosen);
  // The rate is written together with its kind, so the two fields cannot disagree after a pick.
  f4assign_double(rate, rateOf(chosen));
  if (refresh) refresh();
  ShowText(buffer, text, length);
  // The rate stands in a field of its own on the form, which ShowText does not repaint.
  RedrawInputFields();
  return kKeyEnter;
}

namespace {

// List position that stands for a stored 0: the texts and the pick lists map 0 to it, and
// StoreMarkingField maps it back to 0.
constexpr int kNoMarking = 14;
constexpr int kLastYearBefore2022 = 2021;
// Set through UseCodedFields. The key handlers below use both pointers without a test, so that
// call has to come before a form with these handlers is read.
const CodedFields* g_fields = nullptr;
CodedTexts* g_texts = nullptr;

int Year() { return MainOptions.workingYear; }
const GoodsRegisterSetup& Setup() { return CurrentGoodsRegisterSetup(); }
// The lists are asked for on each use, so they follow a change of the working year or of the
// register setup. The result is null when the setup has no such routine, and ItemText then shows
// blanks.
PickList GtuList() { return Setup().gtuList ? Setup().gtuList(Year()) : nullptr; }
PickList FlatRateList() { return Setup().flatRateList ? Setup().flatRateList(Year()) : nullptr; }
PickList DeductionList() { return Setup().deductionList ? Setup().deductionList(Year()) : nullptr; }
bool ShortDeductionList() { return Year() >= 2024; }
// CodedFields holds addresses of field pointers, so the field is looked up at the moment of use
// and not when the form was described.
DbfField* F(DbfField** f) { return *f; }
int CodeOf(DbfField** f) { return f4int(*f); }
int DigitOf(DbfField** f) { return f4char(*f) - '0'; }
DbfField** FlatRateField() { return Year() > kLastYearBefore2022 ? g_fields->rty : g_fields->ryt; }

int Kind(char* buffer, bool purchase) {
  const CodedFields& c = *g_fields;
  return PickVatKindIntoField(buffer, F(purchase ? c.vzt : c.vst), F(purchase ? c.vzs : c.vss), purchase, c.rateOf,
                              RefreshCodedTexts, purchase ? g_texts->vzt : g_texts->vst, 18);
}

}  // namespace

// Keeps the pointers and copies nothing: both objects must outlive the forms that use them.
void UseCodedFields(const CodedFields* fields, CodedTexts* texts) {
  g_fields = fields;
  g_texts = texts;
}

// Rebuilds all the display texts from the fields of the current record. It has to run after each
// change of a coded field, as the form shows these texts and not the codes.
void RefreshCodedTexts() {
  if (!g_fields || !g_texts) return;
  const CodedFields& c = *g_fields;
  CodedTexts* t = g_texts;
  ItemText(t->vzt, sizeof t->vzt, VatRateKindList(), CodeOf(c.vzt));
  ItemText(t->vst, sizeof t->vst, VatRateKindList(), CodeOf(c.vst));
  int re2 = CodeOf(c.re2);
  ItemText(t->re2, sizeof t->re2, GtuList(), re2 == 0 ? kNoMarking : re2);
  ItemText(t->nas, sizeof t->nas, Setup().saleUseList, DigitOf(c.nas));
  ItemText(t->tyz, sizeof t->tyz, Setup().purchaseTypeList, DigitOf(c.tyz));
  ItemText(t->tyk, sizeof t->tyk, LedgerCostKindTexts(), DigitOf(c.tyk));
  int cva = DigitOf(c.cva);
  // From 2024 the list is numbered differently from the stored digit. VatKindPickerGroup turns the
  // digit into a list position, and CodedDeductionKey goes the other way with VatKindPickerItem;
  // the two must be changed together.
  ItemText(t->cva, sizeof t->cva, DeductionList(), ShortDeductionList() ? VatKindPickerGroup(cva) : cva);
  ItemText(t->typ, sizeof t->typ, Setup().revenueTypeList, DigitOf(c.typ));
  ItemText(t->flat, sizeof t->flat, FlatRateList(), CodeOf(FlatRateField()));
}

int CodedPurchaseKindKey(EntryField*, char* buffer, long) { return Kind(buffer, true); }
int CodedSaleKindKey(EntryField*, char* buffer, long) { return Kind(buffer, false); }

int CodedMarkingKey(EntryField*, char* buffer, long) {
  int current = CodeOf(g_fields->re2);
  int chosen = get_menu_function(" WYBIERZ OZNACZENIE ", GtuList(), current < 1 ? kNoMarking : current, -1, -1);
  if (chosen < 1) return kKeyUp;
  f4assign_int(F(g_fields->re2), chosen);
  RefreshCodedTexts();
  ShowText(buffer, g_texts->re2, 70);
  RedrawInputFields();
  return kKeyEnter;
}

int CodedSaleUseKey(EntryField*, char* buffer, long) {
  return PickIntoField(buffer, F(g_fields->nas), Setup().saleUseList, " NA SPRZEDAŻ "_cp, true, RefreshCodedTexts,
                       g_texts->nas, 25);
}

int CodedPurchaseTypeKey(EntryField*, char* buffer, long) {
  int rc = PickIntoField(buffer, F(g_fields->tyz), Setup().purchaseTypeList, " WYBIERZ ", true, RefreshCodedTexts,
                         g_texts->tyz, 25);
  if (rc == kKeyEnter && DigitOf(g_fields->tyz) == 2) {
    // Type 2 carries no cost kind, so the one left from an earlier type is cleared. The texts are
    // then rebuilt a second time, and the redraw is needed because the cost kind is a different
    // input field.
    f4assign_char(F(g_fields->tyk), ' ');
    RefreshCodedTexts();
    RedrawInputFields();
  }
  return rc;
}

int CodedCostKindKey(EntryField*, char* buffer, long) {
  // No list opens while the type is 2. The next key is read and returned instead, so the user can
  // still move off the field.
  if (DigitOf(g_fields->tyz) == 2) return g4char();
  int current = DigitOf(g_fields->tyk);
  int chosen = ChooseLedgerCostKind(current < 1 ? 1 : current, -1, -1);
  if (chosen < 1) return kKeyUp;
  f4assign_char(F(g_fields->tyk), '0' + chosen);
  RefreshCodedTexts();
  ShowText(buffer, g_texts->tyk, 20);
  return kKeyEnter;
}

int CodedDeductionKey(EntryField*, char* buffer, long) {
  int stored = DigitOf(g_fields->cva);
  int current = ShortDeductionList() ? VatKindPickerGroup(stored) : stored;
  int chosen = get_menu_function(" WYBIERZ ", DeductionList(), current < 1 ? 1 : current, -1, -1);
  if (chosen < 1) return kKeyUp;
  f4assign_char(F(g_fields->cva), '0' + (ShortDeductionList() ? VatKindPickerItem(chosen) : chosen));
  RefreshCodedTexts();
  ShowText(buffer, g_texts->cva, 15);
  return kKeyEnter;
}

int CodedRevenueTypeKey(EntryField*, char* buffer, long) {
  return PickIntoField(buffer, F(g_fields->typ), Setup().revenueTypeList, " WYBIERZ ", true, RefreshCodedTexts,
                       g_texts->typ, 15);
}

int CodedFlatRateKey(EntryField*, char* buffer, long) {
  // The list opens at the setup's default rate, or at item 1 without one; the rate already stored
  // in the record is not looked at.
  int start = Setup().defaultFlatRate >= 1 ? Setup().defaultFlatRate : 1;
  int chosen = get_menu_function(" WYBIERZ ", FlatRateList(), start, -1, -1);
  if (chosen < 1) return kKeyUp;
  // Up to 2021 the choice goes into both code fields, later into rty alone. FlatRateField reads by
  // the same year limit, so the text shown matches what is stored here.
  if (Year() <= kLastYearBefore2022) f4assign_int(F(g_fields->ryt), chosen);
  f4assign_int(F(g_fields->rty), chosen);
  f4assign_double(F(g_fields->rys), FlatRatePercent(chosen));
  RefreshCodedTexts();
  ShowText(buffer, g_texts->flat, 20);
  return kKeyEnter;
}

void MarkingCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 2;
  int v = cell->field ? f4int(cell->field) : 0;
  // A code of 0 shows as two blanks; 5 shows as " 5", keeping the column aligned.
  std::snprintf(cell->text, sizeof cell->text, v == 0 ? "  " : "%2i", v);
}

bool AllowedRights(std::initializer_list<int> rights) {
  // Stops at the first right the user lacks, so at most one refusal is reported.
  for (int r : rights)
    if (!pass_tab_test_and_inform(r)) return false;
  return true;
}

int RedrawBrowse(int32_t start) {
  // Callers may run with no list open; there is nothing to redraw then, and that is no error.
  if (!CurrentBrowse()) return 0;
  return browse_call(0, start) == 0 ? 0 : -1;
}

// Changes one field of the listed record through a callback that runs under the lock. Refusal,
// failed lock and success all return 1, so the caller cannot tell from the result whether the
// record changed.
int ChangeListedRecord(DbfTable* t, std::initializer_list<int> rights, void (*change)(int), int value) {
  if (!AllowedRights(rights)) return 1;
  int32_t rec = d4recno(t);
  // What the list's buffer holds is no change: only the record read under
  // the lock is changed and written.
  d4changed(t, 0);
  if (go_and_lock(t, rec) == 0) {
    change(value);
    if (write_and_unlock(t) != 0) {
      // The changed flag is cleared before unlocking: otherwise the d4go below would first try to
      // write the record that has just failed.
      d4changed(t, 0);
      d4unlock(t);
    }
  } else {
    d4changed(t, 0);
    d4unlock(t);
  }
  d4go(t, rec);
  RedrawBrowse(rec);
  return 1;
}

// Asks for a text on the status line and moves the list to the first match in the given tag. The
// tag is not switched back afterwards. Without Enter, or when the prompt does not fit, the list is
// only redrawn.
int SeekListedText(DbfTable* t, DbfTag* tag, int length, const char* prompt) {
  std::string text(static_cast<std::size_t>(length), ' ');
  int remembered = -1;
  int col = StatusLinePrompt(prompt, &remembered);
  int key = kKeyEsc;
  if (col >= 0) {
    // The entry edits the string's own bytes in place, so its size must not change before
    // StatusLineRead returns.
    g4(0, col + 1, text.data());
    // The visible part is limited by the room left after the prompt: with col 60 and a length of
    // 40, 17 characters show while 40 can be typed.
    g4width(std::min(length, 78 - col - 1), length);
    g4upper();
    key = StatusLineRead(remembered);
  }
  if (key != kKeyEnter) return RedrawBrowse(0);
  d4tag_select(t, tag);
  // Trailing blanks are cut so that the typed beginning alone is compared; left in, they would
  // have to match as well.
  std::string wanted = QuickStr(text.c_str(), length, kQsUpper | kQsTrimRight);
  int status = d4seek_n(t, wanted.c_str(), static_cast<int>(wanted.size()));
  // Status 2 means no match but a position on the next higher key, which is still a useful place
  // to land. Otherwise 0 is passed on instead of a record number.
  int32_t found = (status == 0 || status == 2) && !d4eof(t) ? d4recno(t) : 0;
  return RedrawBrowse(found);
}

int ClearListedMarkers(DbfTable* t, DbfField** marker) {
  if (Pytanie(MSGID(kMsgClearMarkers)) == kKeyEsc) return 0;
  BrowseDefinition* b = CurrentBrowse();
  g_marker = marker;
  // Takes the filter of the open list, so markers on rows the user has filtered out are left
  // alone.
  ForEachListed(t, b ? b->filter : nullptr, b ? b->filterValue : 0, BlankMarker);
  return RedrawBrowse(0);
}

}  // namespace goods

namespace goods {

namespace {
constexpr unsigned kMsgCodeExists = 20153;  // "Podany kod już istnieje!"
}  // namespace

bool CodeTaken(DbfTable* t, DbfTag* codeTag, DbfField* code, bool modifying) {
  // The full field with its blanks is copied, since f4ptr gives no terminated text and the key has
  // to match the tag's width.
  std::string key(f4ptr(code), f4len(code));
  return ValidUniqueTag(t, codeTag, key.c_str(), modifying ? 1 : 0, MSGID(kMsgCodeExists)) != 0;
}

void DefineFormTexts(TextCtrlDefinition* texts, int bytes, EditCtrlDefinition* controls) {
  ResetTextCtrlDefinition(texts, bytes);
  for (EditCtrlDefinition* c = controls;; ++c) {
    // Only plain field controls are taken, because data points to a DbfField* just for them;
    // controls on texts or numbers hold other addresses. Further flags such as kEditDisabled do
    // not matter.
    if ((c->flags & (kEditField | kEditText | kEditInt | kEditDouble)) == kEditField)
      DefineTextCtrl(c->row, c->col, static_cast<DbfField**>(c->data), 0);
    // Tested at the end of the loop, as the control carrying the end mark is itself a valid one. A
    // table without the mark would be read past its end.
    if (c->flags & kCtrlEndMark) break;
  }
}

void PriceCellOfWidth(ScrollCell* cell, int width) {
  cell->type = 'C';
  cell->length = width;
  // The width is a minimum and does not cut: 1234.5 prints as "1234.5000" and needs 9 places.
  std::snprintf(cell->text, sizeof cell->text, "%*.4f", width, cell->field ? f4double(cell->field) : 0.0);
}

void ToggleMarkerField(DbfField* marker) { f4assign_char(marker, f4char(marker) == kMarker ? ' ' : kMarker); }
// Anything but 'A', a blank included, becomes 'A'.
void ToggleStatusField(DbfField* status) { f4assign_char(status, f4char(status) == 'A' ? 'N' : 'A'); }
void StoreMarkingField(DbfField* marking, int chosen) { f4assign_int(marking, chosen == kNoMarking ? 0 : chosen); }

// The rights are tested before the list opens, so a user without them is not asked for a choice
// first. The lock is taken only in ChangeListedRecord, after the choice, so the record is not held
// while the list is on screen.
int ChooseListedMarking(DbfTable* t, std::initializer_list<int> rights, DbfField* marking, PickList list,
                        void (*store)(int)) {
  if (!AllowedRights(rights)) return 1;
  int current = f4int(marking);
  int chosen = get_menu_function(" WYBIERZ OZNACZENIE ", list, current < 1 ? kNoMarking : current, -1, -1);
  if (chosen > 0) return ChangeListedRecord(t, rights, store, chosen);
  return 1;
}

int SeekCodeOrName(DbfTable* t, int kind, DbfField* code, DbfTag* codeTag, DbfField* name, DbfTag* nameTag,
                   const char* codePrompt, const char* namePrompt) {
  int length = static_cast<int>(f4len(kind == 1 ? code : name));
  // Only the name is limited to 40 characters; a code is asked for in its full field length.
  if (kind == 2 && length > 40) length = 40;
  return SeekListedText(t, kind == 1 ? codeTag : nameTag, length, kind == 1 ? codePrompt : namePrompt);
}

void SetRegisterEntry(BrowseDefinition* b, const RegisterEntry& e) {
  b->title = e.title;
  b->printTitle = e.title;
  b->editControls = e.controls;
  b->formTextControls = e.formTexts;
  b->formTextPage = e.formPage;
  b->formPageLines = e.formLines;
  b->formDisplay = e.formDisplay;
  b->tabuColumns = e.tabu;
  b->historyField = e.history;
  b->addPrepare = e.addPrepare;
  b->beforeAppend = e.beforeAppend;
  b->modifyStart = e.modifyStart;
  b->modifyAccepted = e.modifyAccepted;
  b->keyHook = e.keyHook;
  b->filter = FilterRoutine;
  // The filter set travels as an integer holding its address, so it must stay in place as long as
  // the browse uses the filter.
  b->filterValue = reinterpret_cast<intptr_t>(e.filters);
}

namespace {
// Given to the filter as a routine instead of a finished list, so the list fits the working year
// at the time it is called.
const void* GtuFilterListNow() {
  const GoodsRegisterSetup& setup = CurrentGoodsRegisterSetup();
  return setup.gtuFilterList ? setup.gtuFilterList(MainOptions.workingYear) : nullptr;
}
}  // namespace

void DefineCodeFilter(DbfField* code, const char* label) {
  if (FilterItem* f = DefineFilter(code, label, "kod", kFilterText, kFilterUpper, 0, nullptr, 0L, nullptr))
    f->test.text = CodePatternTest;
}
void DefineMarkerFilter(DbfField* marker, const char* label) {
  if (FilterItem* f = DefineFilter(marker, label, "znacznik", kFilterMark, 0, kMarkStarts << 8))
    f->test.mark = MarkerFilterTest;
}
void DefineMarkingFilter(DbfField* marking, const char* label) {
  if (FilterItem* f = DefineFilter(marking, label, "oznaczenie", kFilterChoice, kFilterListRoutine,
                                   reinterpret_cast<const void*>(GtuFilterListNow)))
    f->test.choice = MarkingFilterTest;
}

void DefineMarkerColumns(DbfField** marker, DbfField** status, DbfField** marking, bool markings) {
  DefineScrollColumn(marker, 0, " ");
  DefineScrollColumn(status, 0, " ");
  if (!markings) return;
  ScrollColumn* c = DefineScrollColumn(marking, 0, "OZ");
  if (!c) return;
  c->cell = MarkingCell;
  c->width = 2;
  c->flags |= kScrollFixedWidth;
}

void DefineVatKindControls(CodedTexts* texts, DbfField** purchaseRate, DbfField** saleRate,
                           int (*purchaseKey)(EntryField*, char*, long), int (*purchaseValid)(EntryField*),
                           int (*saleKey)(EntryField*, char*, long), int (*saleValid)(EntryField*), bool markings) {
  EditCtrlDefinition* e = DefineEditCtrl(7, 21, texts->vzt, kEditTextInPlace);
  e->call = purchaseKey;
  e->valid = purchaseValid;
  // Disabled for typing: the rate is filled in by the kind picked in the control to its left, as
  // is the sale rate below.
  DefineEditCtrl(7, 40, purchaseRate, kEditField | kEditDisabled);
  e = DefineEditCtrl(7, 55, texts->vst, kEditTextInPlace);
  e->call = saleKey;
  e->valid = saleValid;
  DefineEditCtrl(7, 74, saleRate, kEditField | kEditDisabled);
  if (markings) DefineEditCtrl(8, 4, texts->re2, kEditTextInPlace)->call = CodedMarkingKey;
}

// Runs a register on top of whatever is on screen and puts back the selected window, the caret
// and, on request, the cursor position. A missing right returns 0 without running anything.
int RunRegisterFromHotKey(int moduleRight, int registerRight, int (*run)(), bool keepCursor) {
  if (!pass_tab_test_and_inform(moduleRight) || !pass_tab_test_and_inform(registerRight)) return 0;
  int window = w4select(-1);
  Environment* env = keepCursor ? EnvCurrent() : nullptr;
  int row = env ? env->cursorRow : 0, col = env ? env->cursorCol : 0;
  DesktopHideCaret();
  int result = run();
  if (env) {
    env->cursorRow = row;
    env->cursorCol = col;
  }
  w4select(window);
  DesktopShowCaret();
  return result;
}

int32_t DefineItemsMenu(std::initializer_list<MenuItemSpec> items) {
  int32_t menu = DefineMenuWindow();
  // MenuDefineItem takes no window, so the new menu has to be the selected one while the items are
  // added. It is still selected on return.
  w4select(menu);
  for (const MenuItemSpec& i : items)
    if (!i.omitted) MenuDefineItem(i.text, i.right, i.letter, i.parameter, i.action, i.submenu);
  return menu;
}

int ReadWindowAndClose(int32_t window, int remembered) {
  int key = g4read();
  w4deactivate(window);
  w4close(window);
  // Comes after the close, so that input and output go on in the caller's window.
  w4select(remembered);
  return key;
}

// The filter tests answer 45 to show a row and 40 to skip it.
int MarkerFilterTest(DbfField* f, DbfTable*) { return f4char(f) == kMarker ? 45 : 40; }
int MarkingFilterTest(DbfField* f, int code, DbfTable*) { return MarkingFilterMatch(f, code); }

}  // namespace goods
