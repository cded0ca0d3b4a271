// What the goods and the services registers share of their browses: the
// texts of coded fields, the popup keys' first step, the rights on the way
// to an item, the change of the pointed record under its lock, the search
// on the status line and the clearing of markers.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "env/screen/browse/browse.h"

struct DbfField;
struct DbfTable;
struct DbfTag;
struct EntryField;
struct EditCtrlDefinition;
struct FilterDefinition;
struct ScrollCell;
struct TextCtrlDefinition;

namespace goods {

using PickList = const char* const*;

// The item's text of a pick list ("" outside it), cut and padded to size - 1.
void ItemText(char* out, int size, PickList list, int code);
// The text into the control's edit buffer, shown.
void ShowText(char* buffer, const char* text, int length);
// A coded field's popup, opened as soon as the field is entered: the list opens on
// the stored code (the digit of a character field when `digit`), a choice is
// stored, `refresh` rebuilds the texts and `text` (length characters) goes
// into the control; Enter after a choice, Up after Esc, else the key.
int PickIntoField(char* buffer, DbfField* field, PickList list, const char* title, bool digit, void (*refresh)(),
                  const char* text, int length);
// A VAT kind's popup: before 2024 the kinds' list "ZAKUP" or "SPRZEDAŻ",
// from 2024 "Wybierz stawkę VAT"; the kind stored with `rateOf` of it into
// the rate field, the entry fields redrawn; the results as above.
int PickVatKindIntoField(char* buffer, DbfField* kind, DbfField* rate, bool purchase, double (*rateOf)(int),
                         void (*refresh)(), const char* text, int length);

// The coded fields of an entry window (goods or services) and the texts
// their controls show.  A register makes its pair current while its entry
// runs; the coded fields' key routines below work on the current pair with
// the lists of the register setup.
struct CodedTexts {
  char vzt[19], vst[19], re2[71], nas[26], tyz[26], tyk[21], cva[16], typ[16], flat[21];
};
struct CodedFields {
  DbfField **vzt, **vzs, **vst, **vss, **re2, **nas, **tyz, **tyk, **cva, **typ, **ryt, **rty, **rys;
  double (*rateOf)(int kind);  // the rate a VAT kind sets
};
void UseCodedFields(const CodedFields* fields, CodedTexts* texts);
// The texts from the record (a marking of 0 shown as "e. BRAK").
void RefreshCodedTexts();
// Key routines of the coded controls (Enter after a choice, Up after Esc).
int CodedPurchaseKindKey(EntryField* field, char* buffer, long value);
int CodedSaleKindKey(EntryField* field, char* buffer, long value);
int CodedMarkingKey(EntryField* field, char* buffer, long value);
int CodedSaleUseKey(EntryField* field, char* buffer, long value);
// TYZ 2 (investment) clears the cost kind, which is then not chosen.
int CodedPurchaseTypeKey(EntryField* field, char* buffer, long value);
int CodedCostKindKey(EntryField* field, char* buffer, long value);
// Before 2024 nine deduction kinds, from 2024 three, the stored kind shown
// on its group.
int CodedDeductionKey(EntryField* field, char* buffer, long value);
int CodedRevenueTypeKey(EntryField* field, char* buffer, long value);
// The flat-rate list of the year from the register options' default code;
// before 2022 the code also into RYT, always into RTY, its percentage RYS.
int CodedFlatRateKey(EntryField* field, char* buffer, long value);

// The cell of the list column "OZ": the marking in two places, blank for
// none.
void MarkingCell(ScrollCell* cell);

// Every right on the menu's way to an item ("Zabroniony dostęp !" at the
// first missing one).
bool AllowedRights(std::initializer_list<int> rights);
// The pointed record of the current browse changed by `change`: the rights
// first, then the record locked and read again (another station may have
// changed it since the list read it), changed, written and unlocked; the
// list redrawn on it.  1 (the key was taken).
int ChangeListedRecord(DbfTable* table, std::initializer_list<int> rights, void (*change)(int), int value);
// The search of a register: `prompt` on the status line, an upper-case
// entry of `length` characters, the seek on the tag; the list redrawn on
// the record found (from its first record after Esc or past the last key).
int SeekListedText(DbfTable* table, DbfTag* tag, int length, const char* prompt);
// "Czy usunąć znaczniki ?", then the marker field blank in every record the
// current browse lists; the list redrawn.
int ClearListedMarkers(DbfTable* table, DbfField** marker);
// The current browse redrawn from the record (0: its first).
int RedrawBrowse(int32_t start);

// ---- the pieces both registers build the same way ----------------------------------

// The code field's text is on the code tag already ("Podany kod już
// istnieje!" shown); the current record is passed over when `modifying`.
bool CodeTaken(DbfTable* table, DbfTag* codeTag, DbfField* code, bool modifying);
// The form window's text controls (`bytes` of them): one for every plain
// field control of the entry, at its place.
void DefineFormTexts(TextCtrlDefinition* texts, int bytes, EditCtrlDefinition* controls);
// A price cell of the list: the amount in `width` places, four decimals.
void PriceCellOfWidth(ScrollCell* cell, int width);
// The list keys' record changes: the marker '*' set or cleared, the status
// between 'A' and 'N', a marking chosen (14, "e. BRAK", stored as 0).
void ToggleMarkerField(DbfField* marker);
void ToggleStatusField(DbfField* status);
void StoreMarkingField(DbfField* marking, int chosen);
// F8: the markings' list " WYBIERZ OZNACZENIE " on the stored marking (none
// on "e. BRAK"); a choice goes to the pointed record through `store`.
int ChooseListedMarking(DbfTable* table, std::initializer_list<int> rights, DbfField* marking, PickList list,
                        void (*store)(int));
// The search menu's "Kod" (kind 1) and "Nazwa" (kind 2, at most 40
// characters) on their tags, with the register's prompts.
int SeekCodeOrName(DbfTable* table, int kind, DbfField* code, DbfTag* codeTag, DbfField* name, DbfTag* nameTag,
                   const char* codePrompt, const char* namePrompt);
// The entry of a register's browse: its title (also the print's), the
// form with its page, the hooks of adding, modifying and keys, the
// tabulogram's columns, the history field and the filters of the list.
struct RegisterEntry {
  const char* title;
  EditCtrlDefinition* controls;
  TextCtrlDefinition* formTexts;
  ResourceIdFunc formPage;
  int32_t formLines;
  BrowsePaintHook formDisplay;
  TabuColumn* tabu;
  DbfField* history;
  BrowseHook addPrepare;
  LockAppendRoutine beforeAppend;
  BrowsePaintHook modifyStart;
  BrowseHook modifyAccepted;
  BrowseKeyHook keyHook;
  FilterDefinition* filters;
};
void SetRegisterEntry(BrowseDefinition* b, const RegisterEntry& entry);
// The filters both registers offer, with their labels: the code pattern
// ("kod"), the marker set ("znacznik") and the marking chosen from the
// register setup's list of the working year ("oznaczenie").
void DefineCodeFilter(DbfField* code, const char* label);
void DefineMarkerFilter(DbfField* marker, const char* label);
void DefineMarkingFilter(DbfField* marking, const char* label);
// The list's first columns: the marker, the status and, with markings,
// "OZ" two places wide.
void DefineMarkerColumns(DbfField** marker, DbfField** status, DbfField** marking, bool markings);
// The entry's row of VAT kinds (purchase, its rate, sale, its rate) and,
// with markings, the marking below it; the kinds' key and check routines.
void DefineVatKindControls(CodedTexts* texts, DbfField** purchaseRate, DbfField** saleRate,
                           int (*purchaseKey)(EntryField*, char*, long), int (*purchaseValid)(EntryField*),
                           int (*saleKey)(EntryField*, char*, long), int (*saleValid)(EntryField*), bool markings);
// A register's hot key: both rights asked (0 without one of them), the
// caret hidden while `run` runs, the window (and with `keepCursor` the
// cursor's place) of before it given back; the register's result.
int RunRegisterFromHotKey(int moduleRight, int registerRight, int (*run)(), bool keepCursor);
// An item of a register's menu: its text, right, hot letter, parameter and
// action or submenu; an item left out when `omitted`.
struct MenuItemSpec {
  const char* text;
  int right;
  char letter;
  int parameter;
  MenuAction action;
  int32_t* submenu;
  bool omitted = false;
};
// A new menu window with the items in their order, left selected; the window.
int32_t DefineItemsMenu(std::initializer_list<MenuItemSpec> items);
// The entries of the active window read; the window closed and the one
// before it selected again.  The key that ended the entries.
int ReadWindowAndClose(int32_t window, int remembered);
// Filter tests (45 accepts, 40 rejects): the marker set; the marking chosen.
int MarkerFilterTest(DbfField* field, DbfTable* context);
int MarkingFilterTest(DbfField* field, int code, DbfTable* context);

}  // namespace goods
