// The contractors card file (see contractors.h).
#include "common/cards/contractors.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/cards/labels.h"
#include "common/cards/marks.h"
#include "common/fields.h"
#include "common/identifiers.h"
#include "common/lookup/lookup.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

// A document that wants a new contractor fills this and sets `open`. PrepareNewCard copies it into
// the card, and AfterNewCard clears `open` and hands the code back.
ContractorPrefill contractorPrefill{};

namespace {

constexpr unsigned kMsgTitle = 20082;            // "Ewidencja kontrahentów"
constexpr unsigned kMsgTitleShared = 20083;      // "Ewidencja kontrahentów - wspólna"
constexpr unsigned kMsgPutCodeOnDocument = 20061;  // "Czy zapisać kod kontrahenta na dokumencie VAT ?"
constexpr unsigned kMsgCodeExists = 20153;       // "Podany kod już istnieje!"
constexpr unsigned kMsgVatStatusChanged = 20221; // "Zmieniono status 'czy podatnik VAT?' na %s"
constexpr unsigned kMsgNoEntries = 50007;        // " Brak pozycji !"

int PanelPage() { return 5205; }
int CardPage() { return 5206; }

// The menu items and hot_keys in ListKeys share these numbers, so an action carries the same
// number whichever way it is started.
constexpr int kRightAdd = 6210, kRightModify = 6240, kRightDelete = 6250;
// The codes of Alt with a function key lie 0x100 apart, so F8 is seven steps after F1.
constexpr int kKeyAltF8 = kKeyAltF1 + 0x700;

// Q5KHNT in layout order.
enum {
  // The values index ContractorsBinding.fields, so their order must follow the table's layout: a
  // name put in the middle shifts all those after it. kZna to kZnd must also stay adjacent,
  // because DefineCardFilters counts through them.
  kKod, kNa1, kNa2, kKop, kPoc, kMia, kUli, kKra, kNip, kCzv, kBan, kKon, kOso, kTel, kFax, kTlx, kUwa, kSta,
  kTyp, kNet, kVat, kBru, kTko, kUpu, kIld, kPla, kNal, kDlu, kOp1, kOp2, kTyc, kZna, kZnb, kZnc, kZnd, kNdt,
  kDdt, kOwt, kWww, kEma, kInf, kRe1,
};
// Control and column definitions take the address of the binding's slot, while code that reads or
// writes a value takes the pointer in it through Fd.
DbfField** Fp(int i) { return &ContractorsBinding.fields[i]; }
DbfField* Fd(int i) { return ContractorsBinding.fields[i]; }

const char* const kTypeTexts[] = {"", "DOSTAWCA", "NABYWCA", "DOST/NAB", "WEWN.", "ODBIORCA"};
// Entry 0 is empty so that the codes 1 to 8 index the table directly. The rows of kPaymentPick
// must keep the same order, since PaymentFormKey turns the row chosen into a text from here.
const char* const kPaymentForms[] = {"",
                                     "GOTÓWKA"_cp,
                                     "PRZELEW",
                                     "CZEK Nr",
                                     "WYDŁUŻONY TERMIN"_cp,
                                     "POBRANIE POCZTOWE",
                                     "ZAPŁACONO GOTÓWKĄ"_cp,
                                     "KARTA PŁATNICZA"_cp,
                                     "POLECENIE ZAPŁATY"_cp};
// The popups of the type and the payment form ("1. GOTÓWKA" ..., 20 wide).
const char* const kTypePick[] = {" WYBIERZ    ", "1. DOSTAWCA ", "2. NABYWCA  ", "3. DOST/NAB ",
                                 "4. WEWN.    ", "5. ODBIORCA ", nullptr};
const char* const kPaymentPick[] = {"                    ",
                                    "1. GOTÓWKA          "_cp,
                                    "2. PRZELEW          ",
                                    "3. CZEK Nr          ",
                                    "4. WYDŁUŻONY TERMIN "_cp,
                                    "5. POBRANIE POCZTOWE",
                                    "6. ZAPŁACONO GOTÓWKĄ"_cp,
                                    "7. KARTA PŁATNICZA  "_cp,
                                    "8. POLECENIE ZAPŁATY"_cp,
                                    nullptr};

// The state of the running card browse.
struct CardState {
  // Each buffer holds the width of its text and the ending zero: 8, 17 and 4 characters. The key
  // routines copy exactly those widths, so a size here changes together with its format and its
  // memcpy.
  char typeText[9];
  char costText[18];
  char procedures[5];
  char goods[5];
};
CardState g_card{};

// The result keeps the padding spaces of the field, so callers that need the bare value trim it. A
// null field gives an empty text.
std::string FieldString(DbfField* f) { return f ? std::string(f4ptr(f), f->length) : std::string(); }

void SetTypeText() {
  long type = f4long(Fd(kTyp));
  std::snprintf(g_card.typeText, sizeof g_card.typeText, "%-8s", ContractorTypeText(static_cast<int>(type)));
}

void SetCostText() {
  long kind = f4long(Fd(kTko));
  const char* const* texts = LedgerCostKindTexts();
  // A kind outside 1 to 8 would index past the texts, so it gives seventeen spaces instead.
  std::snprintf(g_card.costText, sizeof g_card.costText, "%-17s", kind >= 1 && kind <= 8 ? texts[kind] : "");
}

// "TAK" when any of the thirteen marks from `first` of RE1 is set.
void SetMarkTexts() {
  std::string re1 = FieldString(Fd(kRe1));
  // The marks are read at positions 0 to 12 and 15 to 27, so padding to 30 keeps every index valid
  // even when the field is shorter.
  re1.resize(30, ' ');
  auto any = [&](int first) {
    for (int i = first; i < first + 13; ++i)
      if (re1[static_cast<std::size_t>(i)] == 'T') return true;
    return false;
  };
  std::snprintf(g_card.procedures, sizeof g_card.procedures, "%-4s", any(0) ? "TAK" : "NIE");
  std::snprintf(g_card.goods, sizeof g_card.goods, "%-4s", any(15) ? "TAK" : "NIE");
}

// A document may lack some of the prefill fields; a null source leaves what the card already has.
void Copy(int target, DbfField* source) {
  if (source && Fd(target)) ToFieldCopyField(Fd(target), source);
}

// ---- hooks -------------------------------------------------------------------------

int PrepareNewCard() {
  // The defaults come first and the prefill after them, so a value from the document replaces its
  // default.
  f4assign_long(Fd(kTyp), 3);
  f4assign(Fd(kSta), "A");
  f4assign(Fd(kCzv), "T");
  f4assign_long(Fd(kTko), 1);
  f4assign(Fd(kTyc), "A");
  if (contractorPrefill.open) {
    const ContractorPrefill& p = contractorPrefill;
    Copy(kKod, p.code);
    Copy(kNa1, p.name1);
    Copy(kNa2, p.name2);
    Copy(kKop, p.postalCode);
    Copy(kMia, p.town);
    Copy(kUli, p.street);
    Copy(kNip, p.nip);
    Copy(kCzv, p.vatPayer);
    Copy(kPla, p.paymentForm);
    Copy(kOso, p.authorisedPerson);
    Copy(kOp1, p.description1);
    Copy(kOp2, p.description2);
    // The number has the last word on the VAT-payer flag: one that does not pass sets 'N' even
    // when the document said 'T'. It must therefore follow the copying of both fields.
    if (!ContractorNipPasses(Fd(kNip))) f4assign(Fd(kCzv), "N");
    // A prefilled type outside 1 to 5 is ignored and the default 3 stays.
    if (p.type >= 1 && p.type <= 5) f4assign_long(Fd(kTyp), p.type);
  }
  // The texts shown on the card are made from the fields, so they are refreshed once the fields
  // have their final values.
  SetTypeText();
  SetCostText();
  std::snprintf(g_card.procedures, sizeof g_card.procedures, "%-4s", "NIE");
  std::snprintf(g_card.goods, sizeof g_card.goods, "%-4s", "NIE");
  return 0;
}

int AfterNewCard() {
  if (!contractorPrefill.open) return 0;
  // Cleared before the question, so a later new card is not prefilled from this document, whatever
  // the answer.
  contractorPrefill.open = 0;
  if (Pytanie(MSGID(kMsgPutCodeOnDocument)) != kKeyEsc && contractorPrefill.documentCode)
    ToFieldCopyField(contractorPrefill.documentCode, Fd(kKod));
  // The card is added for the document: the browse ends with it.
  return 1;
}

// Brings g_card in line with the current record, because the form shows those texts and not the
// fields behind them. PreviewCard calls it for the same reason.
int BeforeCardChange() {
  SetMarkTexts();
  SetTypeText();
  SetCostText();
  return 0;
}

// Fills the gaps of a card whose price, cost column or VAT flag was left unset. The NIP check
// comes after the default 'T', so a number that does not pass still ends as 'N'.
void CardLocked() {
  if (FieldIsEmpty(Fd(kTyc))) f4assign(Fd(kTyc), "A");
  if (f4long(Fd(kTko)) < 1) f4assign_long(Fd(kTko), 1);
  if (FieldIsEmpty(Fd(kCzv))) f4assign(Fd(kCzv), "T");
  if (!ContractorNipPasses(Fd(kNip))) f4assign(Fd(kCzv), "N");
  // The cost kind may just have changed from 0 to 1, and the text made by BeforeCardChange would
  // still be blank.
  SetCostText();
}

// ---- field routines of the card ------------------------------------------------------

int ValidCode(EntryField* field) {
  if (valid_empty_get(field) != 0) return 1;
  // The code is compared in upper case over 20 characters, so "abc" and "ABC" count as the same
  // code. The flag passed along tells a change of an existing card from a new one.
  std::string key = QuickStr(FieldString(Fd(kKod)).c_str(), 20, kQsUpper);
  BrowseDefinition* b = CurrentBrowse();
  return ValidUniqueTag(ContractorsBinding.table, ContractorsBinding.tags[1], key.c_str(), b && b->modifying ? 1 : 0,
                        MSGID(kMsgCodeExists))
             ? 1
             : 0;
}

// The type: the " WYBIERZ " list on any key but the moves.
int TypeKey(EntryField*, char* buffer, long) {
  int key = g4char();
  // Keys that leave the field are passed on; any other key opens the list, whichever it is. The -1
  // at the end tells the entry that the key is used up.
  if (WigetCtrlKey(key) || key == kKeyEsc) return key;
  int chosen = get_menu_function(nullptr, kTypePick, static_cast<int>(f4long(Fd(kTyp))), -1, -1);
  if (chosen >= 1) {
    f4assign_long(Fd(kTyp), chosen);
    SetTypeText();
    // The control edits a text and not the type field, so the choice goes to three places: the
    // field, g_card and the edit buffer on the screen.
    std::memcpy(buffer, g_card.typeText, 8);
    EntryShowEditBuffer();
  }
  return -1;
}

// The cost column: ChooseLedgerCostKind; Esc in it moves up.
int CostKey(EntryField*, char* buffer, long) {
  int key = g4char();
  if (WigetCtrlKey(key) || key == kKeyEsc) return key;
  int chosen = ChooseLedgerCostKind(static_cast<int>(f4long(Fd(kTko))), -1, -1);
  if (chosen < 1) return kKeyUp;
  f4assign_long(Fd(kTko), chosen);
  SetCostText();
  std::memcpy(buffer, g_card.costText, 17);
  EntryShowEditBuffer();
  return -1;
}

// The payment form: F4 "Lista".
int PaymentFormKey(EntryField* field, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  if (key == kKeyF4) {
    // The list opens on its first row, since the field keeps the text of the payment form and not
    // its number. The text stays freely editable, as other keys go back to the entry.
    int chosen = get_menu_function(nullptr, kPaymentPick, 1, -1, -1);
    if (chosen >= 1) {
      BufCopy(buffer, Fd(kPla)->length + 1, PaymentFormText(chosen));
      EntryShowEditBuffer();
    }
    key = -1;
  }
  if (WigetCtrlKey(key)) remove_fun_help("F4");
  return key;
}

// The typical price: only A, B or C.
int PriceKey(EntryField*, char* buffer, long) {
  for (;;) {
    int key = g4char();
    if (WigetCtrlKey(key) || key == kKeyEsc || key == kKeyF2) {
      // The field cannot be left blank: a move out of it, Esc or F2 puts 'A' there first.
      if (buffer[0] == ' ' || buffer[0] == 0) {
        buffer[0] = 'A';
        EntryShowEditBuffer();
      }
      return key;
    }
    // Codes from 256 up are special keys and become 0, which keeps them away from toupper and lets
    // them fall through to the warning.
    int c = key < 256 ? std::toupper(key) : 0;
    if (c == 'A' || c == 'B' || c == 'C') {
      buffer[0] = static_cast<char>(c);
      EntryShowEditBuffer();
      continue;
    }
    EnvWarning("Wybierz 'A,B,C");
  }
}

int DescriptionKey(EntryField* field, char* buffer, long) { return EventDescriptionListKey(field, buffer, 0); }

// The procedure and GTU fields: F4 "Opcje" opens the marks' window over RE1,
// then the field shows whether any of its marks is set; no other input.
int MarksKey(int (*window)(int readOnly), const char* text, char* buffer) {
  set_fun_help("F4", "Opcje", 4);
  for (;;) {
    int key = g4char();
    if (key == kKeyF4) {
      window(0);
      // `text` points into g_card, so this call rewrites what it points at, and the copy below
      // takes the fresh "TAK" or "NIE".
      SetMarkTexts();
      std::memcpy(buffer, text, 4);
      EntryShowEditBuffer();
      continue;
    }
    if (WigetCtrlKey(key) || key == kKeyEsc || key == kKeyF2) {
      remove_fun_help("F4");
      return key;
    }
  }
}
int ProceduresKey(EntryField*, char* buffer, long) { return MarksKey(EditProcedureMarks, g_card.procedures, buffer); }
int GoodsKey(EntryField*, char* buffer, long) { return MarksKey(EditGtuMarks, g_card.goods, buffer); }

// The NIP (value 1) and name (0) fields of the card: with online checks F6
// compares the card with the statistical register and then checks the NIP
// as F8 does; F8 checks the NIP and sets the VAT-payer flag.
int CardLookupKeys(EntryField* field, char* buffer, long nipControl) {
  bool online = MainOptions.checkNipOnline == 'T';
  if (online) {
    set_fun_help("F6", "GUS", 5);
    set_fun_help("F8", "weryfikuj NIP", 6);
  }
  int key = g4char();
  if (online && (key == kKeyF6 || key == kKeyF8)) {
    char nip[64];
    // On the NIP field the number being typed is still only in the edit buffer; on the name field
    // it has to come from the record.
    std::string typed = nipControl ? std::string(buffer) : FieldString(Fd(kNip));
    // For an all-blank number the search finds nothing and returns npos, which plus 1 wraps to 0,
    // so the whole text is erased. The same trimming is used wherever this file needs the bare
    // NIP.
    typed.erase(typed.find_last_not_of(' ') + 1);
    // The number as typed, ended: the checks read it up to its end.
    StrCopy(nip, sizeof nip, typed.c_str());
    bool check = key == kKeyF8;
    if (key == kKeyF6) {
      GusContractorFields f{Fd(kNa1), Fd(kNa2), Fd(kKop), Fd(kMia), Fd(kUli), Fd(kPoc),
                            Fd(kKra), Fd(kTel), Fd(kFax), Fd(kWww), Fd(kEma)};
      // The comparison gets `nip` as a writable buffer and may change it. The NIP check after F6
      // runs only when the result is 0.
      check = CompareWithGusByNip(nip, field, buffer, static_cast<int>(nipControl), f) == 0;
      // A changed number goes back into the edit buffer, padded with spaces to the buffer's
      // present width, so the entry's length stays the same.
      if (nipControl && typed != nip) {
        std::size_t width = std::strlen(buffer);
        std::string now(nip);
        now.resize(width, ' ');
        std::memcpy(buffer, now.data(), width);
      }
    }
    // The flag belongs to another field of the card, so all the input fields are redrawn, and then
    // the line being edited.
    if (check) f4assign(Fd(kCzv), IsActiveVatResult(ValidNipPlOrEu(nip, 0)) ? "T" : "N");
    RedrawInputFields();
    EntryShowEditBuffer();
    return -1;
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) {
    remove_fun_help("F6");
    remove_fun_help("F8");
  }
  return key;
}

// ---- list keys ------------------------------------------------------------------------

void TellVatStatus() {
  bool yes = f4ptr(Fd(kCzv))[0] != 'N';
  Informacja(PrintfQStr(MSGID(kMsgVatStatusChanged), yes ? "TAK" : "NIE"));
}

// Changes the current card by `change` under its lock and writes it.
int ToggleCard(void (*change)()) {
  // The record number is kept so that the list comes back to the same card. A card that cannot be
  // locked or written gives 1 and skips the message and the redraw.
  DbfTable* t = ContractorsBinding.table;
  int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return 1;
  // Read after the lock and compared after the write, so the message about the VAT status appears
  // only when the flag really changed; marks and status pass silently.
  char before = f4ptr(Fd(kCzv))[0];
  change();
  if (write_and_unlock(t) != 0) return 1;
  if (f4ptr(Fd(kCzv))[0] != before) TellVatStatus();
  return browse_call(0, rec) == 0 ? 1 : -1;
}

// The change routines take no arguments, so ListKeys names the mark to toggle here just before it
// calls ToggleCard.
int g_markField = kZna;
void ToggleMark() { f4assign(Fd(g_markField), f4ptr(Fd(g_markField))[0] == '*' ? " " : "*"); }
// Anything but 'N' counts as active, so a blank status becomes 'N' on the first press.
void ToggleStatus() { f4assign(Fd(kSta), f4ptr(Fd(kSta))[0] == 'N' ? "A" : "N"); }
// A blank flag counts as 'T', as in VatPayerCell and VatPayerTest, and so flips to 'N'.
void FlipVatPayer() { f4assign(Fd(kCzv), f4ptr(Fd(kCzv))[0] == 'N' ? "T" : "N"); }
// F8 "weryfikuj NIP": with online checks the lookup decides the VAT-payer
// flag, without them the flag flips.
void VerifyVatPayer() {
  if (MainOptions.checkNipOnline != 'T') return FlipVatPayer();
  std::string nip = FieldString(Fd(kNip));
  nip.erase(nip.find_last_not_of(' ') + 1);
  f4assign(Fd(kCzv), IsActiveVatResult(ValidNipPlOrEu(nip.c_str(), 0)) ? "T" : "N");
}

// The texts of the card that are no table fields.
void PaintCardTexts() {
  // The places must match those of the text controls in RunContractorBrowse: (0,7), (13,23),
  // (24,11) and (24,66).
  w4(0, 7, g_card.typeText);
  w4(13, 23, g_card.costText);
  w4(24, 11, g_card.procedures);
  w4(24, 66, g_card.goods);
}

// F2: the card shown read-only until a key.
int PreviewCard() {
  BrowseDefinition* b = CurrentBrowse();
  int window = w4select(-1);
  // Has to run before the form is drawn, or the type, cost and mark texts would be those of the
  // card shown before.
  BeforeCardChange();
  DefineEditModifyWindow(b);
  if (b->formWindow < 0) return 1;
  w4activate(b->formWindow);
  wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  g4char();
  w4close(b->formWindow);
  // Marks the form as closed, so the browse does not keep the number of a window that is gone.
  b->formWindow = -1;
  w4select(window);
  return 1;
}

int ListKeys(int key) {
  BrowseDefinition* b = CurrentBrowse();
  bool cardKey = key == kKeyF2 || (key >= kKeyF3 && key <= kKeyF8) || key == kKeyAltF8;
  // All keys this list does not handle itself go to the common handler, with the numbers for
  // adding, changing and deleting.
  if (!cardKey) return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, Fd(kInf));
  // The keys below act on the current card, so an empty list stops here.
  if (!b || b->empty || EmptyBrowseWarning(b) != 0) return 1;
  switch (key) {
    case kKeyF2: return PreviewCard();
    case kKeyF3: g_markField = kZna; return ToggleCard(ToggleMark);
    case kKeyF4: g_markField = kZnb; return ToggleCard(ToggleMark);
    case kKeyF5: g_markField = kZnc; return ToggleCard(ToggleMark);
    case kKeyF6: g_markField = kZnd; return ToggleCard(ToggleMark);
    case kKeyF7: return ToggleCard(ToggleStatus);
    case kKeyF8: return ToggleCard(VerifyVatPayer);
    case kKeyAltF8: CheckContractorNips(); return 1;
  }
  return 1;
}

// ---- the columns --------------------------------------------------------------------

void VatPayerCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 1;
  cell->text[0] = cell->field && f4ptr(cell->field)[0] == 'N' ? 'N' : 'T';
  cell->text[1] = 0;
}

void TypeCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 8;
  std::snprintf(cell->text, sizeof cell->text, "%-8s",
                ContractorTypeText(cell->field ? static_cast<int>(f4long(cell->field)) : 0));
}

// ---- the filters ----------------------------------------------------------------------

FilterDefinition g_filters{};
// Room for the ten items that DefineCardFilters sets up and one more. The items are in use from
// that call until FreeFilters at the end of the browse.
FilterItem g_filterItems[11];

int FiltersAction(int) {
  OpenFiltersWindow(&g_filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// Which filter item a mark test serves: the items are searched by field.
FilterItem* ItemOf(DbfField* field) {
  // The search relies on each filter having a field of its own, since the first item with the
  // field is the one returned.
  for (int i = 0; i < g_filters.count; ++i)
    if (g_filters.items[i].source == field) return &g_filters.items[i];
  return nullptr;
}

// "podatnik VAT.": 'T' also matches a blank field.
int VatPayerTest(DbfField* field, DbfTable*) {
  FilterItem* item = ItemOf(field);
  // LetterChoice keeps the chosen letter in the low byte of `mark`. Without an item the test falls
  // back to 'T'.
  char wanted = item ? static_cast<char>(item->mark & 0xFF) : 'T';
  char value = f4ptr(field)[0];
  if (value == ' ') value = 'T';
  // In this file 45 keeps a record and 40 drops it; CheckContractorNips counts the cards by the
  // same value.
  return value == wanted ? 45 : 40;
}

int StatusTest(DbfField* field, DbfTable*) {
  FilterItem* item = ItemOf(field);
  char wanted = item ? static_cast<char>(item->mark & 0xFF) : 'A';
  return f4ptr(field)[0] == wanted ? 45 : 40;
}

int SetMarkTest(DbfField* field, DbfTable*) { return f4ptr(field)[0] == '*' ? 45 : 40; }

// The key routine of a one-letter mark item: only the two letters.
int LetterChoice(FilterItem* item, char a, char b) {
  for (;;) {
    int key = g4char();
    // Esc leaves the earlier letter in place; keys other than the two letters are swallowed and
    // the loop waits on.
    if (key == kKeyEsc) return 0;
    int c = key < 256 ? std::toupper(key) : 0;
    if (c == a || c == b) {
      item->mark = c;
      return 1;
    }
  }
}
int StatusChoice(FilterItem* item) { return LetterChoice(item, 'A', 'N'); }
int VatPayerChoice(FilterItem* item) { return LetterChoice(item, 'T', 'N'); }

void DefineCardFilters() {
  ResetFiltersDefinition(&g_filters, g_filterItems, sizeof g_filterItems);
  DefineFilter(Fd(kKod), "kod..........", "kod", kFilterText, kFilterUpper, 20, nullptr, 0L, nullptr);
  static const char* const typeList[] = {"        ", "1. DOSTAWCA", "2. NABYWCA", "3. DOST/NAB", "4. WEWN.",
                                         "5. ODBIORCA", nullptr};
  DefineFilter(Fd(kTyp), "typ..........", "typ", kFilterChoice, 0, typeList);
  if (FilterItem* f = DefineFilter(Fd(kSta), "status.......", "status", kFilterMark, 0, 'A')) {
    f->test.mark = StatusTest;
    f->choose = StatusChoice;
  }
  DefineFilter(Fd(kMia), "miasto.......", "miasto", kFilterText, kFilterUpper, 25, nullptr, 0L, nullptr);
  DefineFilter(Fd(kKra), "kraj.........", "kraj", kFilterText, kFilterUpper, 0, CountryListKey,
               static_cast<long>(kCountryReturnName), nullptr);
  if (FilterItem* f = DefineFilter(Fd(kCzv), "podatnik VAT.", "VAT", kFilterMark, 0, 'T')) {
    f->test.mark = VatPayerTest;
    f->choose = VatPayerChoice;
  }
  const char* labels[] = {"typ A........", "typ B........", "typ C........", "typ D........"};
  // Label i belongs to field kZna + i, so "typ C" tests kZnc.
  for (int i = 0; i < 4; ++i)
    if (FilterItem* f = DefineFilter(Fd(kZna + i), labels[i], nullptr, kFilterMark, 0, '*')) f->test.mark = SetMarkTest;
  g_filters.off = 1;
}

// " Naklejki ": the address labels of the filtered contractors.
int ContractorLabelsPrint(int) {
  PrintContractorLabels(&g_filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int PrintAction(int) {
  // The window answers 0 however it was left: only the stored filters say
  // that the user confirmed them.
  OpenFiltersWindow(&g_filters);
  if (!g_filters.stored) return browse_call(0, 0) == 0 ? 0 : -1;
  return browse_drukuj(0);
}

// ---- the search submenu ----------------------------------------------------------------

// Asks for a text of `length` characters and seeks it upper-cased on the tag.
int SeekAsked(const char* prompt, int length, DbfTag* tag) {
  DbfTable* t = ContractorsBinding.table;
  std::string text(static_cast<std::size_t>(length), ' ');
  int window = w4select(-1);
  int w = DefineAutoModyfikacjaWindow(10, 10, 3, length + static_cast<int>(std::strlen(prompt)) + 4, nullptr);
  // Starts as Esc, so a window that could not be made ends the search like a cancelled one.
  int key = kKeyEsc;
  if (w >= 0) {
    w4activate(w);
    w4(0, 1, prompt);
    g4(0, static_cast<int>(std::strlen(prompt)) + 2, text.data());
    g4width(length, length);
    g4upper();
    key = g4read();
    w4close(w);
  }
  w4select(window);
  if (key == kKeyEsc) return 0;
  int32_t before = d4recno(t);
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, tag);
  // Trimming makes this a search by beginning: "kow" typed in a wide field seeks "KOW" and can
  // stop at a longer name.
  std::string key2 = QuickStr(text.c_str(), length, kQsUpper | kQsTrimRight);
  int status = d4seek_n(t, key2.c_str(), static_cast<int>(key2.size()));
  // Status 2 means no match, with the table standing on the next key, which is close enough to
  // show. Past the last key the list stays on the card it was on.
  int32_t found = (status == 0 || status == 2) && !d4eof(t) ? d4recno(t) : before;
  // The browse redraws in its own order, so its tag must be back before browse_call.
  d4tag_select(t, previous);
  return browse_call(0, found) == 0 ? 0 : -1;
}

int SeekByName(int) { return SeekAsked("Szukaj nazwy -", Fd(kNa1)->length / 2, ContractorsBinding.tags[0]); }
int SeekByCode(int) { return SeekAsked("Szukaj kodu nazwy -", Fd(kKod)->length, ContractorsBinding.tags[1]); }

}  // namespace

const char* ContractorTypeText(int type) { return type >= 1 && type <= 5 ? kTypeTexts[type] : ""; }
const char* PaymentFormText(int code) { return code >= 1 && code <= 8 ? kPaymentForms[code] : ""; }

// A valid PESEL passes before the text is looked at as a NIP, so a private person's number does
// not clear the VAT-payer flag. The padding is removed first.
int ContractorNipPasses(DbfField* nip) {
  std::string text = FieldString(nip);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (IsValidPesel(text.c_str(), 0)) return 1;
  int kind = CheckNipText(text.c_str());
  return kind == 0 || kind == 1 || kind == -1 ? 1 : 0;
}

int RunContractorBrowse() {
  DbfTable* t = ContractorsBinding.table;
  if (!t) return 0;
  // The browse can be opened by a hot key while another entry is under way, so the description
  // targets and g_card are saved here and put back at the end.
  DbfField* savedTarget1 = descriptionTarget1;
  DbfField* savedTarget2 = descriptionTarget2;
  descriptionTarget1 = Fd(kOp1);
  descriptionTarget2 = Fd(kOp2);
  CardState savedCard = g_card;

  // The nine columns below fill this array, so another one needs a larger size.
  ScrollColumn columns[9];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Fp(kSta), 0, "S");
  DefineScrollColumn(Fp(kCzv), 0, "V")->cell = VatPayerCell;
  DefineScrollColumn(Fp(kZna), 0, "A");
  DefineScrollColumn(Fp(kZnb), 0, "B");
  DefineScrollColumn(Fp(kZnc), 0, "C");
  DefineScrollColumn(Fp(kZnd), 0, "D");
  DefineScrollColumn(Fp(kTyp), 0, "typ")->cell = TypeCell;
  DefineScrollColumn(Fp(kKod), 0, "kod")->tag = &ContractorsBinding.tags[1];
  DefineScrollColumn(Fp(kNa1), 0, "nazwa")->tag = &ContractorsBinding.tags[0];

  TextCtrlDefinition panel[12];
  ResetTextCtrlDefinition(panel, sizeof panel);
  DefineTextCtrl(0, 8, Fp(kNa1), 0);
  DefineTextCtrl(1, 8, Fp(kNa2), 0);
  DefineTextCtrl(2, 12, Fp(kKop), 0);
  DefineTextCtrl(2, 20, Fp(kMia), 0);
  DefineTextCtrl(3, 12, Fp(kUli), 0);
  DefineTextCtrl(4, 12, Fp(kNip), 0);
  DefineTextCtrl(5, 12, Fp(kTel), 0);
  DefineTextCtrl(5, 48, Fp(kFax), 0);
  DefineTextCtrl(6, 12, Fp(kEma), 0);
  DefineTextCtrl(7, 12, Fp(kOso), 0);
  DefineTextCtrl(8, 8, Fp(kUwa), 0);

  // Thirty controls are defined below, four of them over g_card texts. The array stays valid for
  // the whole browse, because zrob_browse runs and returns inside this function.
  EditCtrlDefinition card[32];
  ResetEditCtrlDefinition(card, sizeof card);
  EditCtrlDefinition* e = DefineEditCtrl(0, 7, g_card.typeText, kEditTextInPlace);
  e->call = TypeKey;
  DefineEditCtrl(0, 53, Fp(kCzv), kEditField | kEditUpper)->call = wybierz_tak_nie;
  DefineEditCtrl(1, 8, Fp(kKod), kEditField)->valid = ValidCode;
  e = DefineEditCtrl(1, 53, Fp(kNip), kEditField | kEditUpper);
  e->valid = NipOrPeselEntryValidator;
  e->call = CardLookupKeys;
  // Tells CardLookupKeys that the edit buffer holds the NIP itself; the name control leaves the
  // value unset.
  e->callValue = 1;
  DefineEditCtrl(2, 8, Fp(kNa1), kEditField)->call = CardLookupKeys;
  DefineEditCtrl(3, 8, Fp(kNa2), kEditField);
  DefineEditCtrl(4, 12, Fp(kKop), kEditField)->picture = "99-999";
  DefineEditCtrl(4, 20, Fp(kMia), kEditField);
  DefineEditCtrl(5, 12, Fp(kUli), kEditField);
  e = DefineEditCtrl(6, 12, Fp(kKra), kEditField);
  e->call = CountryListKey;
  e->callValue = kCountryReturnName;
  DefineEditCtrl(6, 57, Fp(kTel), kEditField);
  DefineEditCtrl(7, 12, Fp(kOso), kEditField);
  DefineEditCtrl(7, 57, Fp(kFax), kEditField);
  DefineEditCtrl(9, 12, Fp(kBan), kEditField);
  DefineEditCtrl(10, 12, Fp(kKon), kEditField);
  DefineEditCtrl(11, 17, Fp(kPla), kEditField)->call = PaymentFormKey;
  DefineEditCtrl(11, 58, Fp(kIld), kEditField);
  DefineEditCtrl(11, 70, Fp(kUpu), kEditField);
  DefineEditCtrl(12, 23, Fp(kTyc), kEditField | kEditUpper)->call = PriceKey;
  DefineEditCtrl(13, 23, g_card.costText, kEditTextInPlace)->call = CostKey;
  e = DefineEditCtrl(14, 23, Fp(kOp1), kEditField);
  e->call = DescriptionKey;
  e->valid = ValidEventDescriptionCode;
  DefineEditCtrl(15, 23, Fp(kOp2), kEditField);
  DefineEditCtrl(17, 24, Fp(kNdt), kEditField);
  e = DefineEditCtrl(17, 65, Fp(kDdt), kEditField);
  e->valid = test_daty;
  DefineEditCtrl(18, 24, Fp(kOwt), kEditField);
  DefineEditCtrl(20, 24, Fp(kWww), kEditField);
  DefineEditCtrl(21, 24, Fp(kEma), kEditField);
  DefineEditCtrl(22, 6, Fp(kUwa), kEditField);
  DefineEditCtrl(24, 11, g_card.procedures, kEditTextInPlace)->call = ProceduresKey;
  DefineEditCtrl(24, 66, g_card.goods, kEditTextInPlace)->call = GoodsKey;

  // The form window paints the card's field values from text controls.
  TextCtrlDefinition cardTexts[32];
  ResetTextCtrlDefinition(cardTexts, sizeof cardTexts);
  for (EditCtrlDefinition* c = card;; ++c) {
    // Only plain field controls are copied: for the texts `data` points into g_card, and reading
    // it as a field slot would be wrong. PaintCardTexts draws those instead.
    if ((c->flags & (kEditField | kEditText | kEditInt | kEditDouble)) == kEditField)
      DefineTextCtrl(c->row, c->col, static_cast<DbfField**>(c->data), 0);
    // Tested after the copy, so the last control, which carries the end mark, is looked at as
    // well.
    if (c->flags & kCtrlEndMark) break;
  }

  // All fourteen places are used by the columns below.
  TabuColumn tabu[14];
  ResetTabuDefinition(tabu, sizeof tabu);
  DefineTabuColumn("kod", nullptr, Fp(kKod), 0, 1);
  DefineTabuColumn("nazwa", nullptr, Fp(kNa1), 0, 2);
  DefineTabuColumn("nazwa cd", nullptr, Fp(kNa2), 0, 2);
  DefineTabuColumn("kod poczt.", nullptr, Fp(kKop), 0, 3);
  DefineTabuColumn("miasto", nullptr, Fp(kMia), 0, 3);
  DefineTabuColumn("ulica", nullptr, Fp(kUli), 0, 4);
  DefineTabuColumn("kraj", nullptr, Fp(kKra), 0, 4);
  DefineTabuColumn("tel.", nullptr, Fp(kTel), 0, 5);
  DefineTabuColumn("fax.", nullptr, Fp(kFax), 0, 5);
  DefineTabuColumn("NIP", nullptr, Fp(kNip), 0, 6);
  DefineTabuColumn("osoba", nullptr, Fp(kOso), 0, 6);
  DefineTabuColumn("adres WWW", nullptr, Fp(kWww), 0, 7);
  DefineTabuColumn("email", nullptr, Fp(kEma), 0, 7);
  DefineTabuColumn("rabat", nullptr, Fp(kUpu), 0, 8);

  DefineCardFilters();

  int desk = w4select(-1);
  // The submenu is made first because the " Szukaj " item of the main menu needs its handle.
  int searchMenu = DefineMenuWindow();
  w4select(searchMenu);
  MenuDefineItem(" Nazwa ", 6272, 'n', 0, SeekByName, nullptr);
  MenuDefineItem(" Kod nazwy ", 6271, 'k', 0, SeekByCode, nullptr);
  // The menu item takes the address of this variable, so it must live as long as the menu.
  int32_t searchSubmenu = searchMenu;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr);
  MenuDefineItem(" Filtry ", 6230, 'f', 0, FiltersAction, nullptr);
  MenuDefineItem(" Szukaj ", 6270, 's', 0, nullptr, &searchSubmenu);
  MenuDefineItem(" Drukuj ", 6220, 'r', 0, PrintAction, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Naklejki ", 6280, 'n', 0, ContractorLabelsPrint, nullptr);
  w4select(desk);

  add_help_line();
  set_fun_help("F2", "Podgląd"_cp, 1);
  set_fun_help("F3", "A", 2);
  set_fun_help("F4", "B", 3);
  set_fun_help("F5", "C", 4);
  set_fun_help("F6", "D", 5);
  set_fun_help("F7", "Status", 6);
  set_fun_help("F8", "weryfikuj NIP", 7);
  set_fun_help("Alt+F8", "Sprawdź NIP-y"_cp, 8);

  d4tag_select(t, ContractorsBinding.tags[0]);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, ContractorsBinding.tags[0], columns, menu) == 0) {
    b->title = MSGID(MainOptions.sharedContractors == 'T' ? kMsgTitleShared : kMsgTitle);
    b->printTitle = b->title;
    b->textControls = panel;
    b->textPage = PanelPage;
    b->textPageLines = 9;
    b->editControls = card;
    b->formTextControls = cardTexts;
    b->formDisplay = PaintCardTexts;
    b->formTextPage = CardPage;
    b->formPageLines = 25;
    b->tabuColumns = tabu;
    b->historyField = Fd(kInf);
    b->addPrepare = PrepareNewCard;
    b->afterAdd = AfterNewCard;
    b->modifyVeto = BeforeCardChange;
    b->modifyStart = CardLocked;
    b->keyHook = ListKeys;
    b->filter = FilterRoutine;
    // The hook's value is an integer, so the address of the filters travels as one.
    b->filterValue = reinterpret_cast<intptr_t>(&g_filters);
    zrob_browse(9, 25, 0);
    free_browse(&b);
  }
  remove_help_line();
  w4close(menu);
  w4close(searchMenu);
  // The filters are freed only here, after the browse whose filter routine reads them.
  FreeFilters(&g_filters);
  g_card = savedCard;
  descriptionTarget1 = savedTarget1;
  descriptionTarget2 = savedTarget2;
  w4select(desk);
  return 0;
}

int ContractorBrowseHotKey() {
  int window = w4select(-1);
  // The entry that was interrupted has its caret hidden while the browse runs, and then gets its
  // window and caret back.
  DesktopHideCaret();
  int result = RunContractorBrowse();
  w4select(window);
  DesktopShowCaret();
  return result;
}

int ContractorBrowseHotKeyHandler(int, int) { return ContractorBrowseHotKey(); }

namespace {
// The contractor type the pick list shows (0: every type), or the types it
// leaves out.
int g_pickType = 0;
// The filter routine has no room for a list in its argument, so RunContractorPickList leaves the
// conditions in these variables before it opens the list.
std::vector<int> g_pickLeftOut;
bool g_pickOpenOnly = false;
int PickTypeFilter(intptr_t) {
  if (g_pickOpenOnly && f4char(Fd(kSta)) == 'N') return 40;
  const long type = f4long(Fd(kTyp));
  // A wanted type decides alone; the types left out are looked at only when g_pickType is 0.
  if (g_pickType) return type == g_pickType ? 45 : 40;
  for (int out : g_pickLeftOut)
    if (type == out) return 40;
  return 45;
}

int RunContractorPickList(int row, int type, std::initializer_list<int> leftOut, bool openOnly = false) {
  DbfTable* t = ContractorsBinding.table;
  if (!t) return -1;
  g_pickType = type;
  g_pickLeftOut.assign(leftOut.begin(), leftOut.end());
  g_pickOpenOnly = openOnly;
  // With nothing to test, no filter is passed at all and the list shows every card.
  const bool filtered = type != 0 || !g_pickLeftOut.empty() || openOnly;
  CodedFieldEntry columns[4];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "nazwa", Fp(kNa1), &ContractorsBinding.tags[0], 1, 40);
  DefinePoleKodowane(0, "kod", Fp(kKod), &ContractorsBinding.tags[1], 0, -1);
  DefinePoleKodowane(0, "NIP", Fp(kNip), &ContractorsBinding.tags[2], 0, 13);
  d4tag_select(t, ContractorsBinding.tags[0]);
  int window = w4select(-1);
  int answer = pole_kodowane_fun(ContractorBrowseHotKey, MSGID(kMsgTitle), columns, filtered ? PickTypeFilter : nullptr,
                                 row, 0, t);
  w4select(window);
  // The conditions belong to one call, so they are cleared again. g_pickType needs no clearing, as
  // the next call sets it.
  g_pickLeftOut.clear();
  g_pickOpenOnly = false;
  // 0 means a card was chosen and the table stands on it; 1 means the list was left another way,
  // and -1 above that the table is not open.
  return answer == kKeyEnter ? 0 : 1;
}

constexpr int kKeyAltK = 0x2500;
// The filters' list: the open cards but those of kinds 4 and 5.
bool PickFilterContractor() { return ContractorPickListOfOpen(5, {4, 5}) == 0; }
}  // namespace

int ContractorPickList(int row) { return RunContractorPickList(row, 0, {}); }
int ContractorPickListOfType(int row, int type) { return RunContractorPickList(row, type, {}); }
int ContractorPickListWithout(int row, std::initializer_list<int> types) { return RunContractorPickList(row, 0, types); }
int ContractorPickListOfOpen(int row, std::initializer_list<int> types) {
  return RunContractorPickList(row, 0, types, true);
}

void ShowContractorCodeHints() {
  set_fun_help("F4", "Lista", 4);
  set_fun_help("Alt+K", "Czyść"_cp, 5);
}

int ContractorCodeKeys(int key, EntryField* field, char* buffer, bool (*pick)()) {
  // The whole field is overwritten below, so its width comes from the entry, or from the text now
  // in the buffer when the entry gives none.
  const int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
  if (key == kKeyF4) {
    // Without a pick routine, or when the list is cancelled, the buffer stays as it was and the
    // key is used up.
    if (!pick || !pick()) return -1;
    std::string code(f4ptr(Fd(kKod)), f4len(Fd(kKod)));
    // The code is read from the card the pick left current, then cut or padded to the field: "ABC"
    // in a field of 5 becomes "ABC" and two spaces. The Enter returned below accepts it.
    code.resize(static_cast<std::size_t>(room), ' ');
    std::memcpy(buffer, code.data(), static_cast<std::size_t>(room));
    EntryShowEditBuffer();
    remove_fun_help("F4");
    remove_fun_help("Alt+K");
    return kKeyEnter;
  }
  if (key == kKeyAltK) {
    std::memset(buffer, ' ', static_cast<std::size_t>(room));
    EntryShowEditBuffer();
    // After clearing, Home puts the cursor back at the start of the now empty field.
    return kKeyHome;
  }
  if (WigetCtrlKey(key)) {
    remove_fun_help("F4");
    remove_fun_help("Alt+K");
  }
  return key;
}

int ContractorCodeFilterKey(EntryField* field, char* buffer, long) {
  ShowContractorCodeHints();
  const int key = g4char();
  // Only F4 reads the contractors, so other keys are handled without opening the table.
  if (key != kKeyF4) return ContractorCodeKeys(key, field, buffer, nullptr);
  // Remembers whether this call opened the table, so that a table already in use by the caller is
  // left open.
  const bool opened = !ContractorsBinding.table;
  if (opened && OpenContractorsTable(0) != 0) {
    ContractorsBinding.table = nullptr;
    return -1;
  }
  const int rc = ContractorCodeKeys(key, field, buffer, PickFilterContractor);
  // Closing has to wait until ContractorCodeKeys has copied the code, which it reads from the
  // current record.
  if (opened && ContractorsBinding.table) {
    d4close(ContractorsBinding.table);
    ContractorsBinding.table = nullptr;
  }
  return rc;
}

int CheckContractorNips() {
  DbfTable* t = ContractorsBinding.table;
  if (!t) return 0;
  // Uses the filters and the redraw of the running card browse, so it belongs inside
  // RunContractorBrowse, where ListKeys calls it.
  OpenFiltersWindow(&g_filters);
  if (!g_filters.stored) return browse_call(0, 0) == 0 ? 0 : -1;
  int previous = w4select(-1);
  int window = DefineAutoModyfikacjaWindow(7, 12, 15, 56, "Sprawdzanie NIP");
  if (window < 0) {
    Alarm("Błąd utworzenia okna szukania!"_cp);
    return 0;
  }
  w4activate(window);
  w4(1, 1, "Sprawdzam NIP:");
  w4centre(12, EnvFindString(MSGID(50095)));
  auto passes = [&]() { return !d4deleted(t) && FilterFunction(&g_filters) == 45; };
  int total = 0;
  // A first pass only counts the cards that match, so the progress line can show "5 z 20" from the
  // start.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
    if (passes()) ++total;
  int done = 0, active = 0, toYes = 0, inactive = 0, wrong = 0, toNo = 0;
  bool stopped = false;
  for (int rc = d4top(t); !stopped && rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (!passes()) continue;
    std::string nip = FieldString(Fd(kNip));
    nip.erase(nip.find_last_not_of(' ') + 1);
    w4(1, 16, QuickStr(nip.c_str(), 20, 0));
    w4(10, 1, PrintfQStr("RAZEM sprawdzone:            %5i z %i", done, total));
    int result = ValidNipPlOrEu(nip.c_str(), 1);
    ++done;
    char before = f4ptr(Fd(kCzv))[0];
    char wanted = 0;
    // A failed call says nothing about the number, so the card is taken off the count and its flag
    // stays. Esc at the question stops the run; any other answer goes on to the next card without
    // trying this one again.
    if (result == kVatCallFailed || result == kViesCallFailed) {
      --done;
      if (Pytanie(MSGID(50006)) == kKeyEsc) {
        stopped = true;
        break;
      }
      continue;
    }
    if (IsActiveVatResult(result)) {
      ++active;
      // A blank flag is not 'T', so an active card with a blank one gets 'T' written and counts as
      // a change. The branch below does the same with 'N'.
      if (before != 'T') {
        wanted = 'T';
        ++toYes;
      }
    } else {
      // Results from 0 up count as inactive numbers and negative ones as wrong; both lead to the
      // flag 'N'.
      if (result >= 0) ++inactive; else ++wrong;
      if (before != 'N') {
        wanted = 'N';
        ++toNo;
      }
    }
    // Only a card whose flag changes is locked and written. The first lock or write that fails
    // ends the whole run, and the cards already written keep their new flags.
    if (wanted) {
      int32_t rec = d4recno(t);
      char value[2] = {wanted, 0};
      if (go_and_lock(t, rec) != 0) {
        stopped = true;
        break;
      }
      f4assign(Fd(kCzv), value);
      if (write_and_unlock(t) != 0) {
        stopped = true;
        break;
      }
    }
    w4(3, 1, PrintfQStr("AKTYWNY:                     %5i", active));
    w4(4, 1, PrintfQStr("  podatnik VAT Nie->Tak      %5i", toYes));
    w4(6, 1, PrintfQStr("NIEAKTYWNY:                  %5i", inactive));
    w4(7, 1, PrintfQStr("BŁĘDNY lub nie NIP:          %5i"_cp, wrong));
    w4(8, 1, PrintfQStr("  podatnik VAT Tak->Nie      %5i", toNo));
    w4(10, 1, PrintfQStr("RAZEM sprawdzone:            %5i z %i", done, total));
    // Looks for a key between two cards without waiting for one. Only Esc asks about stopping, and
    // Esc at that question carries on.
    if (KeyPressed()) {
      int key = g4char();
      if (key == kKeyEsc && Pytanie("Przerwać operację?"_cp) != kKeyEsc) stopped = true;
    }
  }
  if (!stopped) {
    w4(1, 1, std::string(50, ' ').c_str());
    w4centre(12, EnvFindString(MSGID(50011)));
    WaitFor(kWaitKey, 15000);
    // Takes the key that ended the wait, so that it does not act on the list afterwards.
    if (KeyPressed() || KeyStackDepth() > 0) g4char();
  }
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  AskResetFilter(&g_filters);
  // The flags may have changed and the filters may have been reset, so the list is read again.
  return browse_call(0, 0) == 0 ? 0 : -1;
}
