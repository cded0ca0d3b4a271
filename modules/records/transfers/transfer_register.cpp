// The payment-order register (see transfer_register.h).
#include "modules/records/transfers/transfer_register.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/cards/contractors.h"
#include "common/decl/payments/payment_orders.h"
#include "common/decl/payments/payment_prints.h"
#include "common/fields.h"
#include "common/identifiers.h"
#include "common/lists/browse_search.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "common/tables/key_rows.h"
#include "common/tables/options.h"
#include "common/transfer/transfer_partner.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/shell/records_resources.h"
#include "modules/records/transfers/transfer_forms.h"

namespace {

// Runs the payment-order screen. TransferRegister builds the filters, list columns, detail panel,
// tabulogram columns and menus, hands them to RunListScreen, and undoes it all when the list
// closes. The menu and key handlers work on the table's current record or on the orders the
// filters accept, then have the browse redrawn. They share one TransferScreen, reached through
// g_screen, which must be set before the filters are defined. Sums, batch prints and mark clearing
// collect their orders with EachAccepted, which moves the table, so the record to work on has to
// be selected again afterwards.
constexpr unsigned kMsgTitle = 111;  // "Ewidencja przelewów"
const char* const kNoPositions = " Brak pozycji !";

// The menu items carry these numbers, and Keys and PasteCopy use the add, modify and delete ones
// again, so a change has to reach both the menu and the key route.
enum : int {
  kRightAdd = 6610, kRightModify = 6620, kRightPrint = 6630, kRightPrintMarked = 6631, kRightPrintOne = 6632,
  kRightPrintTabulogram = 6633, kRightDelete = 6640, kRightSearch = 6650, kRightSearchDate = 6651,
  kRightSearchTitle = 6652, kRightSearchPayee = 6655, kRightMark = 6660, kRightClearMarks = 6670,
  kRightSum = 6680, kRightFilters = 6690, kRightOptions = 42,
};
constexpr int kCtrlC = 3, kCtrlZ = 26, kKeyAltK = 0x2500;
// The default of the amount filter.
constexpr long kAmountFilterDefault = 999999;
// The filters: their count, and where the kinds of the payee and the payer
// stand among them.
enum : int { kFilterCount = 16, kPayeeKindFilter = 3, kPayerKindFilter = 5, kAmountFilter = 14 };

// Read from the binding on each call rather than kept, so the helpers follow whatever table is
// bound at that moment.
DbfTable* Orders() { return TransferOrdersBinding.table; }
DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
// Gives the address of the bound field pointer. The column, panel and tabulogram definitions take
// fields in this form, while filters and record access use O().
DbfField** S(const char* name) { return BoundFieldSlot(&TransferOrdersBinding, name); }
// The bytes are taken by pointer and length because a field inside the record buffer has no
// terminator of its own. A null field gives an empty string.
std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }

// The lists of the codes, as the panel, the list and the filters show
// them (the panel's text controls drop the first two characters).
const CodeListEntry kTypeCodes[] = {
    {"1. ZWYKŁY"_cp, 1}, {"2. ZUS", 2}, {"3. PODATEK", 3}, {"4. VAT", 4}, {nullptr, 0}};
// Both party filters, SOO and SOZ, use this list. CodeFilterKeys compares the chosen code with the
// kParty constants, so the codes here have to keep those values. The null text ends the list.
const CodeListEntry kPartyCodes[] = {{"1. KONTRAHENT", 1}, {"2. URZĄD"_cp, 2}, {"3. ZUS", 3},
                                     {"4. PRACOWNIK", 4},  {"5. FIRMA", 5},   {"6. WSPÓLNIK"_cp, 6},
                                     {"7. INNY", 7},       {nullptr, 0}};
// The panel shows the kind's name alone, before the code's label.
const char* const kPanelParties[] = {"            ", "  KONTRAHENT", "  URZĄD     "_cp, "  ZUS       ",
                                     "  PRACOWNIK ", "  FIRMA     ", "  WSPÓLNIK  "_cp, "  INNY      ",
                                     nullptr};
// Indexed by TYP; entry 0 is the blank that TypeCell shows for a value outside 1 to 4. Each text
// fills the cell's 9 places, which is why the third one is cut short.
const char* const kTypeTexts[] = {"         ", "1. ZWYKŁY"_cp, "2. ZUS   ", "3. PODATE", "4. VAT   "};

// The form pages of the kinds and their rows.
struct FormPage {
  ResourceIdFunc page;
  int rows;
};
// A kind other than 2, 3 or 4 gets the ordinary page, so kind 0 still has a form to show. Page and
// row count belong together: the ZUS page has 21 rows, the others 23.
FormPage PageOfKind(int kind) {
  switch (kind) {
    case 2: return {TransferZusForm, 21};
    case 3: return {TransferTaxForm, 23};
    case 4: return {TransferVatForm, 23};
    default: return {TransferOrdinaryForm, 23};
  }
}

// What the screen keeps while it runs.
struct TransferScreen {
  FilterDefinition filters;
  // DefineFilters passes the size of this array when it resets the definition, so it must stay a
  // real array, and a further filter needs kFilterCount raised.
  FilterItem filterItems[kFilterCount + 1];
  char title[96];
  char subtitle[512];
  // Keeps the order kind, the copied record and the paste flag. Its controls pointer leads to
  // formControls in this same object, so the two have to live equally long.
  TransferFormState forms;
  EditCtrlDefinition formControls[34];
  TextCtrlDefinition noTexts[2];
  // The main menu stores the addresses of these two handles, so they have to outlive the menu;
  // that is why they are not locals.
  int32_t printMenu = -1, searchMenu = -1;
};
// Null while the register is closed, which Accepted, TransferFilters and RefreshTransferTexts
// allow for. TransferRegister saves the earlier value and puts it back on leaving.
TransferScreen* g_screen = nullptr;

// Callers pass the record the list should stand on, or 0 when no particular order has to be kept.
int Redraw(int32_t record) { return browse_call(0, record) == 0 ? 0 : -1; }
// A missing browse counts as empty, so a caller needs just this one test before it touches the
// current order.
bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}
// Reads the browse's own flag without going through EmptyBrowseWarning; the mark items use it.
bool EmptyQuiet() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || b->empty;
}

// Whether the current order is one the filters accept (every order not
// deleted when the register's screen is not open).
bool Accepted() { return !d4deleted(Orders()) && !(g_screen && FilterFunction(&g_screen->filters) != 45); }

// The orders the filters accept, from the first one in record order, each
// visited by `visit` (false ends the walk).  The table's tag comes back.
template <typename Visit>
void EachAccepted(Visit visit) {
  DbfTable* t = Orders();
  // Without a selected tag the walk follows record numbers. The earlier tag is put back even when
  // `visit` stops the walk, because the break leaves just the loop. The current record is not put
  // back, so a caller that needs its order must go to it again.
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, nullptr);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (!Accepted()) continue;
    if (!visit()) break;
  }
  d4tag_select(t, tag);
}

// What tells the current order's record as it was read from another
// reading of it.
std::size_t RecordImage(DbfTable* t) {
  // One hash per order is kept instead of a copy of the record. It covers the full record width,
  // so a change in a field the user does not see here counts as well.
  return std::hash<std::string_view>{}(std::string_view(d4record(t), static_cast<std::size_t>(d4record_width(t))));
}

// The record numbers of the accepted orders PICK takes, in record order.
template <typename Pick>
std::vector<int32_t> AcceptedOrders(Pick pick) {
  // The numbers are gathered before anything is printed or written, so later locking and moving
  // cannot disturb the walk. They are candidates only: another station may change an order in
  // between, and both users of this list test each record again.
  std::vector<int32_t> records;
  EachAccepted([&] {
    if (pick()) records.push_back(d4recno(Orders()));
    return true;
  });
  return records;
}

// ---- the form hooks -------------------------------------------------------------------

// The form of the order's kind in the browse's form window.
void SelectForm() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return;
  b->editControls = g_screen->formControls;
  // Depends on forms.kind, so the callers run their prepare routine first. The page and its row
  // count must change together with the kind.
  const FormPage p = PageOfKind(g_screen->forms.kind);
  b->formTextPage = p.page;
  b->formPageLines = p.rows;
}

int PrepareAdd() {
  // A non-zero result goes back to the browse unchanged, and the form is then left as it was.
  const int rc = PrepareNewTransfer();
  if (rc == 0) SelectForm();
  return rc;
}

void PrepareModify() {
  PrepareTransferChange();
  SelectForm();
}

// Serves the browse as its formDisplay routine and RefreshTransferTexts as well. Without an open
// screen, kind 0 is painted.
void PaintFormNames() { PaintTransferNames(g_screen ? g_screen->forms.kind : 0); }

// ---- the actions ---------------------------------------------------------------------

void SwitchPaymentForm() {
  DbfTable* t = Orders();
  const int32_t current = d4recno(t);
  if (go_and_lock(t, current) != 0) return;
  // Read after the lock is held. P turns into W, and whatever else is stored, a blank included,
  // turns into P.
  f4assign(O("ROW"), f4char(O("ROW")) == 'P' ? "W" : "P");
  write_and_unlock(t);
  Redraw(current);
}

void CopyCurrent() {
  DbfTable* t = Orders();
  // The whole raw record is copied by its width, so moving to another order later leaves the copy
  // intact. It lives in the screen state and goes when the register closes.
  g_screen->forms.copy.assign(d4record(t), static_cast<std::size_t>(d4record_width(t)));
  g_screen->forms.copied = true;
}

void PasteCopy() {
  if (!g_screen->forms.copied) return;
  // Pasting reaches browse_dopisz without passing the menu item and its right, so the right to add
  // is tested here.
  if (!pass_tab_test_and_inform(kRightAdd)) return;
  // The flag is up just for the length of this one add. It is lowered whatever the outcome, so
  // that a later ordinary add is not taken for a paste.
  g_screen->forms.pastePending = true;
  browse_dopisz(1);
  g_screen->forms.pastePending = false;
}

// The keys handled here return 1 even when the list is empty and nothing was done. The rest goes
// to hot_keys with the same rights as the menu items.
int Keys(int key) {
  switch (key) {
    case kCtrlC:
      if (!Empty()) CopyCurrent();
      return 1;
    // No test for an empty list, since a copied order can also be pasted as the first one.
    case kCtrlZ:
      PasteCopy();
      return 1;
    case kKeyF7:
      if (!Empty()) SwitchPaymentForm();
      return 1;
    default:
      return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, O("INF"));
  }
}

int MarkItem(int) {
  if (EmptyQuiet()) return 0;
  DbfTable* t = Orders();
  const int32_t current = d4recno(t);
  // A mark other than T becomes T, so a blank is treated as unmarked. When the lock is not
  // obtained the field stays, and the list is redrawn on the same order.
  if (go_and_lock(t, current) == 0) {
    f4assign(O("DRU"), f4char(O("DRU")) == 'T' ? "N" : "T");
    write_and_unlock(t);
  }
  return Redraw(current);
}

int ClearMarksItem(int) {
  if (EmptyQuiet()) return 0;
  ClearTransferMarks();
  return Redraw(0);
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_screen->filters);
  return Redraw(0);
}

int SumItem(int) {
  FilterDefinition* f = &g_screen->filters;
  OpenFiltersWindow(f);
  // The sum goes on only when the filters window left its filters stored; otherwise the list is
  // just redrawn.
  if (!f->stored) return Redraw(0);
  const int remembered = w4select(-1);
  // A framed box: the frame takes its edge rows and columns.
  const int w = w4define(17, 0, 17 + 10 - 1, 79);
  w4attribute(142);
  w4border(DefaultFrameChars(), 142);
  w4popup();
  w4activate(w);
  w4clear(0);
  // The frame leaves eight of the ten rows: the heading takes row 0 and the six sums rows 1 to 6.
  w4centre(0, "PODSUMOWANIE");
  double sums[6] = {};
  // If the lock was given up, the box closes at once without figures. The wait for a key belongs
  // to the successful case, where there is something to read.
  if (SumTransfersByAccount(sums) == 0) {
    static const char* const kLabels[] = {"Konto podstawowe..", "Konto pomocnicze 1", "Konto pomocnicze 2",
                                          "Konto pomocnicze 3", "Konto pomocnicze 4", "Konto inne........"};
    for (int i = 0; i < 6; ++i) {
      char amount[32] = {};
      const int n = MemPrintDoubleFmt(amount, sums[i], 11, 2);
      // The returned length marks the end of the text, so the terminator goes there before the
      // amount is shown.
      amount[n] = 0;
      w4(1 + i, 1, kLabels[i]);
      // The labels are all 18 characters long, so the amounts line up at column 1 + 18 + 1 = 20. A
      // label of another length would shift its amount.
      w4(1 + i, 1 + static_cast<int>(std::strlen(kLabels[i])) + 1, amount);
    }
    g4char();
  }
  w4deactivate(w);
  w4close(w);
  w4select(remembered);
  return Redraw(0);
}

int PrintMarkedItem(int) {
  if (Empty()) return 0;
  PrintMarkedTransfers();
  return Redraw(0);
}

int PrintOneItem(int) {
  if (Empty()) return 0;
  DbfTable* t = Orders();
  const int32_t current = d4recno(t);
  int kind = f4int(O("TYP"));
  // With this option a tax order is printed as an ordinary one. Only the local kind changes; TYP
  // in the record stays. PrintMarkedTransfers follows the same rule.
  if (kind == kOrderTax && MainOptions.taxTransferAsOrdinary == 'T') kind = kOrderOrdinary;
  // The record stays locked during the whole print, so that the order on paper is the one whose
  // mark is written afterwards.
  if (go_and_lock(t, current) == 0) {
    // The end call below runs even when this one is refused, and its failure overrides a good
    // print. So rc is 0 only if opening, printing and closing all succeeded.
    const bool opened = InitPaymentOrderPrint(kind) == 0;
    int rc = -1;
    if (opened) rc = PrintPaymentOrderByKind(1, kind);
    // The mark goes only with a job that reached the printer.
    if (EndPaymentOrderPrint() != 0) rc = -1;
    if (rc == 0) {
      write_and_unlock(t);
    } else {
      // The print routine may have changed the mark in the buffer. Dropping the changed flag
      // before the unlock keeps that from being written, and going to the record again brings back
      // the stored contents.
      t->recordChanged = 0;
      d4unlock(t);
      d4go(t, current);
    }
  }
  return Redraw(current);
}

int PrintTabulogramItem(int) {
  FilterDefinition* f = &g_screen->filters;
  OpenFiltersWindow(f);
  if (!f->stored) return Redraw(0);
  BrowseDefinition* b = CurrentBrowse();
  // Emptied first, so that nothing of an earlier print's description can remain.
  g_screen->subtitle[0] = 0;
  MakeFilterStatusString(f, g_screen->subtitle);
  b->printTitle = g_screen->title;
  b->printSubtitle = g_screen->subtitle;
  add_help_line();
  browse_drukuj(0);
  remove_help_line();
  // The subtitle described the filters of this print alone, so the browse must not keep pointing
  // at it. The title stays, since it holds for as long as the screen does.
  b->printSubtitle = nullptr;
  return Redraw(0);
}

int SearchDateItem(int) {
  // Eight characters of a dBase date and the terminator.
  char date[9];
  if (!AskStatusLineDate("Szukaj daty -", date)) return Redraw(0);
  // The first tag is the one the "data" column uses, so the search runs in date order.
  return SeekInBrowseTag(CurrentBrowse(), TransferOrdersBinding.tags[0], date, Redraw);
}

// Holds the text whose pointer TitleText and PayeeText return. Each call overwrites it, so the
// text must be used before the next call.
std::string g_joined;
const char* TitleText() {
  // The two fields are joined by one space so that a pattern can run across them: "OPLATA ZA" and
  // "TELEFON" become "OPLATA ZA TELEFON", where "ZA TELEFON" is found.
  g_joined = Trimmed(O("TY1")) + " " + Trimmed(O("TY2"));
  return g_joined.c_str();
}
const char* PayeeText() {
  g_joined = Trimmed(O("NO1")) + " " + Trimmed(O("NO2"));
  return g_joined.c_str();
}

int SearchText(const char* prompt, LocateTextRoutine routine) {
  char text[64];
  // The payee search uses the width of TY1 too. That width has to fit into the 64 bytes of `text`
  // with its terminator.
  const int width = static_cast<int>(f4len(O("TY1")));
  if (!AskStatusLineText(prompt, text, width)) return Redraw(0);
  const std::string pattern = Trim(text);
  // An entry of blanks trims to nothing and is treated like a search that was given up.
  if (pattern.empty()) return Redraw(0);
  return LocateInBrowse(CurrentBrowse(), pattern, routine, Redraw);
}
int SearchTitleItem(int) { return SearchText("Szukaj wzorca w tytułem -"_cp, TitleText); }
int SearchPayeeItem(int) { return SearchText("Wzorzec w odbiorcy -", PayeeText); }

int OptionsItem(int) {
  TransferOptionsWindow();
  return Redraw(d4recno(Orders()));
}

// ---- the filters ----------------------------------------------------------------------

template <int N>
int AccountKindIs(DbfField* field, DbfTable*) {
  // 45 accepts the order and 40 refuses it. The account number is a template argument because a
  // mark test receives just the field and the table, with no value to compare.
  return field && f4int(field) == N ? 45 : 40;
}

int AmountTest(DbfField* field, long number, DbfTable*) {
  return field && TransferAmountAtLeast(f4double(field), number) ? 45 : 40;
}

// "czy drukować": one letter, T or N.
int PrintMarkKeys(EntryField*, char* buffer, long) {
  for (;;) {
    const int key = g4char();
    if (key == 't' || key == 'T' || key == 'n' || key == 'N') {
      // Stored as a capital, because DRU is compared with capital letters elsewhere. Returning
      // Enter makes one key press complete the field; a key that is neither a letter wanted here
      // nor a control key is ignored and the loop reads again.
      buffer[0] = static_cast<char>(key == 't' || key == 'T' ? 'T' : 'N');
      EntryShowEditBuffer();
      return kKeyEnter;
    }
    if (key == kKeyEsc || key == kKeyEnter || WigetCtrlKey(key)) return key;
  }
}

// The payee's or the payer's code in the filters window: what F4 offers
// depends on the kind chosen in the kind filter of that party.
int CodeFilterKeys(EntryField* field, char* buffer, long kindFilter) {
  // `kindFilter` is the position of the party's kind filter, 3 for the payee and 5 for the payer.
  // The working values are read, so the choice just made in the open window already counts.
  const FilterItem& kindItem = g_screen->filters.items[kindFilter];
  const int kind = kindItem.workingActive ? kindItem.workingCode : 0;
  // For these two kinds there is no list to pick a code from, so the field is left at once. With
  // no kind chosen, the key is passed on and the code is typed by hand.
  if (kind == kPartyZus || kind == kPartyOther) return kKeyEsc;
  if (kind == 0) return g4char();
  set_fun_help("F4", "Lista", 4);
  set_fun_help("Alt+K", "Czyść"_cp, 5);
  const int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
  auto put = [&](const std::string& code) {
    std::string padded = code;
    // Padded or cut to exactly `room` bytes, so the copy stays within the field and wipes the old
    // code. With room 6, "AB" is followed by four blanks, and an empty code clears the field.
    padded.resize(static_cast<std::size_t>(room), ' ');
    std::memcpy(buffer, padded.data(), static_cast<std::size_t>(room));
    EntryShowEditBuffer();
  };
  const int key = g4char();
  if (key == kKeyF4) {
    switch (kind) {
      case kPartyContractor:
        if (!PickTransferContractor()) return kKeyHome;
        put(Trimmed(BoundField(&ContractorsBinding, "KOD")));
        return -1;
      case kPartyOffice:
        if (!PickTransferOffice()) return kKeyHome;
        // A tax office is identified by its own KOD value, while employees and partners below are
        // identified by their record numbers.
        put(TransferRecordCode(f4long(BoundField(&TaxOfficesBinding, "KOD"))));
        return -1;
      case kPartyEmployee:
        if (!PickTransferEmployee()) return kKeyHome;
        put(TransferRecordCode(d4recno(EmployeesBinding.table)));
        return -1;
      case kPartyFirm: {
        static const char* const kLabels[] = {" WYBIERZ ",       "1. PODSTAWOWE",   "2. POMOCNICZE 1",
                                              "3. POMOCNICZE 2", "4. POMOCNICZE 3", "5. POMOCNICZE 4",
                                              "6. WSPÓLNIKA"_cp, nullptr};
        const int slot = get_menu_function(" WYBIERZ ", kLabels, 1, -1, -1);
        // Entry 0 is the menu's heading, so the choices run from 1 to 6 and go to FirmAccountLabel
        // unchanged. Another result means that nothing was chosen.
        if (slot < 1 || slot > 6) return kKeyEsc;
        put(Trim(FirmAccountLabel(slot)));
        return -1;
      }
      case kPartyPartner:
        if (!PickTransferPartner()) return kKeyEsc;
        put(TransferRecordCode(d4recno(PartnersBinding.table)));
        return -1;
      default: return -1;
    }
  }
  if (key == kKeyAltK) {
    put("");
    return kKeyHome;
  }
  // The key help goes away when the field is being left; after an ordinary character it stays, as
  // the entry continues.
  if (WigetCtrlKey(key) || key == kKeyEsc) {
    remove_fun_help("F4");
    remove_fun_help("Alt+K");
  }
  return key;
}

void DefineFilters() {
  TransferScreen& s = *g_screen;
  // The order of the definitions below is fixed by the position constants: SOO is the fourth, at
  // index 3, SOZ the sixth, at index 5, and KWO the fifteenth, at index 14. A filter inserted
  // before one of them requires new constants.
  ResetFiltersDefinition(&s.filters, s.filterItems, sizeof s.filterItems);
  DefineFilter(O("DAP"), "od dnia........", " od:", kFilterDate, 0);
  DefineFilter(O("DAP"), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  DefineFilter(O("TYP"), "typ przelewu...", "typ przelewu:", kFilterCodeList, 0, kTypeCodes);
  DefineFilter(O("SOO"), "status odbiorcy", "status odbiorcy:", kFilterCodeList, 0, kPartyCodes);
  DefineFilter(O("KOO"), "kod odbiorcy...", "kod odbiorcy:", kFilterText, kFilterUpper, 0, CodeFilterKeys,
               static_cast<long>(kPayeeKindFilter), nullptr);
  DefineFilter(O("SOZ"), "status zlecen..", "status zlecen:", kFilterCodeList, 0, kPartyCodes);
  DefineFilter(O("KOZ"), "kod zlecen.....", "kod zlecen:", kFilterText, kFilterUpper, 0, CodeFilterKeys,
               static_cast<long>(kPayerKindFilter), nullptr);
  // A text filter of one character, with no field at definition and DRU set as its source
  // afterwards. PrintMarkKeys sees to it that the letter is T or N.
  DefineFilter(nullptr, "czy drukować..."_cp, "czy drukować:"_cp, kFilterTextLength, kFilterUpper, 1, 0,
               PrintMarkKeys, 0L, nullptr)
      ->source = O("DRU");
  struct Account {
    const char* label;
    const char* description;
    FilterMarkTest test;
  };
  const Account accounts[] = {
      {"konto podstaw..", "konto podstaw:", AccountKindIs<1>}, {"konto pomocn. 1", "konto pomocn 1:", AccountKindIs<2>},
      {"konto pomocn. 2", "konto pomocn 2:", AccountKindIs<3>}, {"konto pomocn. 3", "konto pomocn 3:", AccountKindIs<4>},
      {"konto pomocn. 4", "konto pomocn 4:", AccountKindIs<5>}, {"konto inne.....", "konto inne:", AccountKindIs<6>},
  };
  // The six marks on TYB form one "or" group, so an order passes when it matches one of the ticked
  // accounts. The last carries the closing flag and therefore has to stay last.
  for (std::size_t i = 0; i < 6; ++i) {
    const uint32_t flags = kFilterOrMember | (i == 5 ? kFilterOrClose : 0);
    if (FilterItem* it = DefineFilter(O("TYB"), accounts[i].label, accounts[i].description, kFilterMark, flags,
                                      (kMarkNotZero << 8)))
      it->test.mark = accounts[i].test;
  }
  if (FilterItem* it =
          DefineFilter(O("KWO"), "tylko kwoty >=.", "tylko kwoty >=:", kFilterNumber, 0, "999999", nullptr)) {
    // The text default given in the definition and this constant have to agree, and the stored and
    // working numbers start out equal.
    it->number = it->workingNumber = kAmountFilterDefault;
    it->test.number = AmountTest;
  }
  DefineFilter(O("SYP"), "symb.płatności."_cp, "symbpłatności:"_cp, kFilterText, kFilterUpper, 0, nullptr, 0L,
               nullptr);
}

// ---- the list ---------------------------------------------------------------------------

void TypeCell(ScrollCell* cell) {
  const int type = f4int(O("TYP"));
  SetScrollCellText(cell, kTypeTexts[type >= 1 && type <= 4 ? type : 0], 9);
}
// Anything but P is shown as the second form, in step with the switch made by F7.
void FormCell(ScrollCell* cell) { SetScrollCellText(cell, f4char(O("ROW")) == 'P' ? "PRZELEW" : "WPŁATA "_cp, 7); }

}  // namespace

FilterDefinition* TransferFilters() { return g_screen ? &g_screen->filters : nullptr; }

// Rounding to two places comes first, so that binary noise does not refuse a whole amount:
// 99.9999999 becomes 100.00 and passes 100, while 99.99 does not.
int TransferAmountAtLeast(double amount, long number) { return ROUND(amount, 2) >= static_cast<double>(number); }

int RefreshTransferTexts() {
  BrowseDefinition* b = CurrentBrowse();
  // Does nothing unless the form is on screen, so the hook may be called while just the list is
  // shown.
  if (!b || !b->formShown || b->formWindow < 0 || !g_screen) return 0;
  // The form's window is selected for the painting alone; the caller's window comes back so that
  // its output goes on where it was.
  const int current = w4select(-1);
  w4select(b->formWindow);
  PaintFormNames();
  w4select(current);
  return 0;
}

int SumTransfersByAccount(double sums[6]) {
  // Cleared before the lock is tried, so the caller has six defined values even after -1.
  for (int i = 0; i < 6; ++i) sums[i] = 0;
  DbfTable* t = Orders();
  if (!t || set_lock(t, -1) != 0) return -1;
  EachAccepted([&] {
    const int kind = f4int(O("TYB"));
    // Kinds 1 to 5 go to places 0 to 4, and every other value, 0 or a blank included, to place 5.
    // So each accepted order is counted exactly once.
    sums[kind >= 1 && kind <= 5 ? kind - 1 : 5] += f4double(O("KWO"));
    return true;
  });
  d4unlock(t);
  return 0;
}

int PrintMarkedTransfers() {
  DbfTable* t = Orders();
  const bool taxAsOrdinary = MainOptions.taxTransferAsOrdinary == 'T';
  struct Batch {
    int kind;
    bool (*takes)(int type, bool taxAsOrdinary);
  };
  // An order falls into one batch at most. When tax orders are printed as ordinary ones, the first
  // batch takes them and the loop skips the tax batch.
  const Batch batches[] = {
      {kOrderOrdinary, [](int type, bool tax) { return type == kOrderOrdinary || (tax && type == kOrderTax); }},
      {kOrderTax, [](int type, bool tax) { return !tax && type == kOrderTax; }},
      {kOrderZus, [](int type, bool) { return type == kOrderZus; }},
  };
  for (const Batch& batch : batches) {
    if (batch.kind == kOrderTax && taxAsOrdinary) continue;
    // Reads the table's current record, so the same test serves for collecting the orders and for
    // checking each one again before it is printed.
    auto marked = [&] { return f4char(O("DRU")) == 'T' && batch.takes(f4int(O("TYP")), taxAsOrdinary); };
    const std::vector<int32_t> records = AcceptedOrders(marked);
    if (records.empty()) continue;
    // The batch's job takes its layout from its first order; refused (the
    // settings window left), nothing of the batch is printed.
    if (d4go(t, records.front()) != 0) return -1;
    if (InitPaymentOrderPrint(batch.kind) != 0) continue;
    // Each order printed as it stands now (one another station changed
    // since the walk is left out when it is no longer a marked order of the
    // batch), the image it was printed from kept.
    std::vector<int32_t> printed;
    std::unordered_map<int32_t, std::size_t> images;
    bool failed = false;
    for (int32_t r : records) {
      if (d4go(t, r) != 0) {
        failed = true;
        break;
      }
      if (!Accepted() || !marked()) continue;
      // Taken before the print, since the print routine sets the mark in the buffer and a later
      // image would no longer match the stored record.
      const std::size_t image = RecordImage(t);
      const int rc = PrintPaymentOrderByKind(0, batch.kind);
      // With the changed flag down, moving on to the next order does not write the buffer.
      d4changed(t, 0);  // the mark the print set is written below
      if (rc != 0) {
        failed = true;
        break;
      }
      printed.push_back(r);
      images[r] = image;
    }
    // Only a job that reached the printer takes the marks of its orders
    // (one broken off with Esc printed none of them), under the table's
    // lock with one sync; an order another station changed since its print
    // keeps its mark for the next one.
    if (EndPaymentOrderPrint() == 0 &&
        ChangeRows(t, printed, [&] {
          // `printed` and `images` are filled together, so each row handled here has its image.
          if (RecordImage(t) != images[d4recno(t)]) return RowChange::Leave;
          f4assign(O("DRU"), "N");
          return RowChange::Write;
        }) < 0)
      failed = true;
    // A failed print still closes its job first, and the result of that decides about the marks.
    // The batches after it are not started.
    if (failed) return -1;
  }
  return 0;
}

int ClearTransferMarks() {
  DbfTable* t = Orders();
  if (!t) return 0;
  // Everything but N counts as marked, a blank included, so afterwards the field holds one clear
  // value. Orders already at N are not written again.
  auto marked = [] { return f4char(O("DRU")) != 'N'; };
  ChangeRows(t, AcceptedOrders(marked), [&] {
    // Tested again on the row as it is now, because it may have been deleted, changed or cleared
    // since the list was collected.
    if (!Accepted() || !marked()) return RowChange::Leave;
    f4assign(O("DRU"), "N");
    return RowChange::Write;
  });
  return 0;
}

int TransferRegister() {
  DbfTable* t = Orders();
  if (!t) return 0;
  const int remembered = w4select(-1);
  TransferScreen* screen = new (std::nothrow) TransferScreen();
  if (!screen) return 0;
  TransferScreen* previous = g_screen;
  // Has to come before DefineFilters, which reaches the filters through this pointer.
  g_screen = screen;
  screen->forms.controls = screen->formControls;
  screen->forms.controlBytes = static_cast<int>(sizeof screen->formControls);
  SetTransferFormState(&screen->forms);
  std::snprintf(screen->title, sizeof screen->title, "%s %d", RcQStr(kMsgTitle), EnvCurrent()->workingYear);
  DefineFilters();

  // The definition arrays are locals. That works because RunListScreen returns before this
  // function does.
  ScrollColumn columns[8];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(S("DRU"), 0, "druk?");
  DefineScrollColumn(S("DAP"), 0, "data")->tag = &TransferOrdersBinding.tags[0];
  // No field stands behind "typ" and "forma"; their text comes from the cell routine, so the width
  // has to be given by hand.
  if (ScrollColumn* c = DefineScrollColumn(nullptr, 0, "typ")) {
    c->cell = TypeCell;
    c->width = 9;
  }
  if (ScrollColumn* c = DefineScrollColumn(nullptr, 0, "forma")) {
    c->cell = FormCell;
    c->width = 7;
  }
  DefineScrollColumn(S("KWO"), 0, "kwota");
  DefineScrollColumn(S("SYP"), 0, "płatność"_cp);
  DefineScrollColumn(S("DEK"), 0, "okres");

  // The detail panel (rows and columns of the text page, from 0).
  TextCtrlDefinition texts[16];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 8, S("TY1"), 0);
  DefineTextCtrl(1, 8, S("TY2"), 0);
  DefineTextCtrl(3, 16, S("SOO"), 0)->valueTexts = kPanelParties;
  DefineTextCtrl(3, 32, S("KOO"), 0);
  DefineTextCtrl(5, 8, S("NO1"), 0);
  DefineTextCtrl(6, 8, S("NO2"), 0);
  DefineTextCtrl(7, 8, S("BAO"), 0);
  DefineTextCtrl(8, 8, S("KNO"), 0);
  DefineTextCtrl(10, 16, S("SOZ"), 0)->valueTexts = kPanelParties;
  DefineTextCtrl(10, 32, S("KOZ"), 0);
  DefineTextCtrl(12, 8, S("NZ1"), 0);
  DefineTextCtrl(13, 8, S("NZ2"), 0);
  DefineTextCtrl(14, 8, S("BAZ"), 0);
  DefineTextCtrl(15, 8, S("KNZ"), 0);
  // The forms' pages carry every label: one hidden control ends the table.
  ResetTextCtrlDefinition(screen->noTexts, sizeof screen->noTexts);
  DefineTextCtrl(0, 0, nullptr, kTextCtrlHidden);

  TabuColumn tabu[10];
  ResetTabuDefinition(tabu, sizeof tabu);
  DefineTabuColumn("w ciężar"_cp, nullptr, S("NZ1"), kTabuChosen, 1);
  DefineTabuColumn(" c.d.", nullptr, S("NZ2"), kTabuChosen, 1);
  DefineTabuColumn("na dobro", nullptr, S("NO1"), kTabuChosen, 2);
  DefineTabuColumn(" c.d.", nullptr, S("NO2"), kTabuChosen, 2);
  DefineTabuColumn("bank", nullptr, S("BAO"), kTabuChosen, 3);
  DefineTabuColumn("konto", nullptr, S("KNO"), kTabuChosen, 3);
  DefineTabuColumn("data", nullptr, S("DAP"), kTabuChosen, 4);
  DefineTabuColumn("kwota", nullptr, S("KWO"), kTabuChosen | kTabuSummed, 4);

  // The first form built, so that the browse has a form before the first
  // preparation chooses one.
  BuildTransferForm(1, {}, screen->formControls, static_cast<int>(sizeof screen->formControls));

  const int desk = w4select(-1);
  // The submenus are built first. The main menu's items take the addresses of their handles in
  // place of an action.
  screen->printMenu = BuildListMenu({{" Wybrane ", kRightPrintMarked, 'w', 0, PrintMarkedItem},
                                     {" Jeden ", kRightPrintOne, 'j', 0, PrintOneItem},
                                     {" Tabulogram ", kRightPrintTabulogram, 't', 0, PrintTabulogramItem}});
  screen->searchMenu = BuildListMenu({{" Data ", kRightSearchDate, 'd', 0, SearchDateItem},
                                      {" Tytułem "_cp, kRightSearchTitle, 't', 0, SearchTitleItem},
                                      {" Odbiorca ", kRightSearchPayee, 'o', 0, SearchPayeeItem}});
  const int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr);
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, nullptr, &screen->printMenu);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Szukaj ", kRightSearch, 's', -1, nullptr, &screen->searchMenu);
  MenuDefineItem(" Filtry ", kRightFilters, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", kRightSum, 'a', 0, SumItem, nullptr);
  MenuDefineItem(" Ustaw ", kRightMark, 't', 0, MarkItem, nullptr);
  MenuDefineItem(" Kasuj ", kRightClearMarks, 'k', 0, ClearMarksItem, nullptr);
  MenuDefineItem(" Opcje ", kRightOptions, 'o' | 0x80, 0, OptionsItem, nullptr);
  w4select(desk);

  // Installed just for the run of the list and removed right after it, because the routine paints
  // into this screen's form.
  SetPaymentOrderRefreshHook(RefreshTransferTexts);
  // The edit controls are passed as null here and set in the lambda from the screen state, since
  // their contents change with the order's kind.
  ListScreen list{t, TransferOrdersBinding.tags[0], screen->title, columns, nullptr, texts, tabu, TransferPanel,
                  16 + 2, 23, O("INF"), Keys, PrepareAdd, nullptr, -1,
                  [](BrowseDefinition* b) {
                    b->filter = FilterRoutine;
                    // FilterRoutine receives the address of the filters through this value.
                    b->filterValue = reinterpret_cast<intptr_t>(&g_screen->filters);
                    b->editControls = g_screen->formControls;
                    b->textPageLines = 16;
                    b->formTextControls = g_screen->noTexts;
                    b->formTextPage = TransferOrdinaryForm;
                    b->formPageLines = 23;
                    b->modifyStart = PrepareModify;
                    b->formDisplay = PaintFormNames;
                    set_fun_help("F7", "Forma płatności"_cp, 6);
                  }};
  RunListScreen(list, menu);
  remove_fun_help("F7");
  SetPaymentOrderRefreshHook(nullptr);
  for (int32_t m : {screen->printMenu, screen->searchMenu}) w4close(m);
  // The filters and the form state refer to memory inside `screen`, so both are released before it
  // is deleted.
  FreeFilters(&screen->filters);
  SetTransferFormState(nullptr);
  g_screen = previous;
  delete screen;
  w4select(remembered);
  return 0;
}
