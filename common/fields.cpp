// Shared field routines and print fragments (see fields.h).
#include "common/fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

// Checks and fills entry fields from dictionary tables, sorts amounts into VAT rate slots and puts
// text fragments into print lines. A field's key routine runs while the field is edited and can
// copy a record picked from a list into its buffer; the validator later seeks what was typed and
// copies the result out. The two sides of a description field share the copy mode and the targets
// held in these globals. Event descriptions are opened on demand, while the account, contractor
// and purchase routines return a failure or blanks when their table is not open.
DbfField* descriptionTarget1 = nullptr;
DbfField* descriptionTarget2 = nullptr;
// Written by EventDescriptionListKey on each call and read by ValidEventDescriptionCode, which has
// no mode argument of its own.
uint8_t descriptionCopyMode = 0;
uint8_t duplicatePrint = 0;
// Held as a bare pointer, so the date text must outlive the printing. The duplicate mark appears
// only when this and the flag are both set.
const char* duplicateDate = nullptr;

namespace {

constexpr unsigned kMsgUnknownAccount = 20129;    // "Niezdefiniowany numer konta!"
constexpr unsigned kMsgAccountsTitle = 20084;     // "Ewidencja kont"
constexpr unsigned kMsgDescriptionsList = 20167;  // "Spis opisów zdarzeń"
constexpr unsigned kMsgFieldEmpty = 50140;        // "Pole nie może być puste."

// The accounts and event descriptions in layout order.
DbfField** AccNaz() { return &AccountsBinding.fields[0]; }
// These accessors return the address of the binding's slot, because the pick-list columns take a
// DbfField**. Dereference them only while the table is open.
DbfField** AccNum() { return &AccountsBinding.fields[1]; }
DbfField** AccRec() { return &AccountsBinding.fields[7]; }
DbfField** DescOp1() { return &EventDescriptionsBinding.fields[0]; }
DbfField** DescOp2() { return &EventDescriptionsBinding.fields[1]; }
DbfField** DescKod() { return &EventDescriptionsBinding.fields[2]; }

// The room of an entry field's buffer (without the NUL).
int EntryRoom(const EntryField* field) {
  // A known data length wins over the display width, the same choice EntryText makes, so reading
  // and writing cover the same bytes.
  if (!field) return 0;
  if (field->dataLength > 0) return field->dataLength;
  return field->width;
}

// Copies `n` bytes of a field into a text buffer, blank padded, keeping its NUL.
void CopyFieldInto(char* buffer, int room, DbfField* source) {
  // The NUL survives because nothing is written at or past `room`. With room 10, a field of 8
  // bytes gives 8 bytes and 2 blanks; a field of 34 gives its first 10.
  if (!buffer || room <= 0 || !source) return;
  int n = std::min(room, static_cast<int>(source->length));
  std::memcpy(buffer, f4ptr(source), static_cast<std::size_t>(n));
  for (int i = n; i < room; ++i) buffer[i] = ' ';
}

// Copies as many bytes as the shorter of the two fields.
void CopyFieldToField(DbfField* target, DbfField* source) {
  if (target && source) ToFieldCopyField(target, source);
}

// A dictionary table used for one look-up: opened when the caller has not
// opened it, closed again only then.
class TableUse {
 public:
  // A table found open belongs to the caller: opened_ stays false and the destructor leaves it
  // alone.
  TableUse(TableBinding* binding, int (*opener)(int)) : binding_(binding) {
    if (binding_->table) {
      ok_ = true;
      return;
    }
    ok_ = opener(0) == 0 && binding_->table;
    opened_ = ok_;
    // An opener can fail after setting the table pointer. Closing and clearing it here keeps the
    // next TableUse from taking it for a table the caller opened.
    if (!ok_ && binding_->table) {
      d4close(binding_->table);
      binding_->table = nullptr;
    }
  }
  ~TableUse() {
    if (opened_ && binding_->table) {
      d4close(binding_->table);
      binding_->table = nullptr;
    }
  }
  bool ok() const { return ok_; }

 private:
  TableBinding* binding_;
  bool ok_ = false;
  bool opened_ = false;
};

// Copies the current description into the field's buffer and the targets
// as the copy mode says (step 2 of the check and of the list key).
void CopyDescription(char* buffer, int room, int mode) {
  // Reads the current record, so the table must be open and positioned by a seek or by the pick
  // list.
  DbfField* op1 = *DescOp1();
  DbfField* op2 = *DescOp2();
  if (mode == 0) {
    int n = op1->length;
    // In mode 0 the field shows no more than the first target can store: a line of 40 bytes with a
    // target of 30 copies 30.
    if (descriptionTarget1) n = std::min(n, static_cast<int>(descriptionTarget1->length));
    CopyFieldInto(buffer, std::min(room, n), op1);
    CopyFieldToField(descriptionTarget1, op1);
    CopyFieldToField(descriptionTarget2, op2);
  } else if (mode == 1) {
    CopyFieldInto(buffer, room, op1);
  }
}

// The hint of a list key, removed when the key leaves the field.
int ListKeyRead(int order) {
  set_fun_help("F4", "Lista", order);
  return g4char();
}

void ListKeyDone(int key) {
  // Ordinary typing keeps the hint on the help line; only a key that WigetCtrlKey accepts removes
  // it.
  if (WigetCtrlKey(key)) remove_fun_help("F4");
}

}  // namespace

std::string EntryText(const EntryField* field) {
  if (!field || !field->data) return {};
  // The whole variable where its length is known: a field shown narrower
  // than it holds (a number of 12 shown in 10) is read whole, never as its
  // leading characters.
  const int width = field->dataLength > 0 ? field->dataLength : field->width;
  if (width <= 0) return {};
  const char* data = static_cast<const char*>(field->data);
  // The text ends at the first NUL or at `width`, whichever comes first, so a buffer filled to its
  // full length needs no terminator.
  return std::string(data, strnlen(data, static_cast<std::size_t>(width)));
}

std::string Trim(const std::string& s) {
  // Only the blank character counts. For "  ab " the first hit is 2 and the last is 3, so two
  // characters from position 2 remain; a text of blanks alone gives an empty string.
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}


// ---- the account-number field ----------------------------------------------------------

int AccountFieldIsBlank(EntryField* field) {
  std::string text = EntryText(field);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Index 3 is the picture's dash, so "   -    " is blank, while a dash in another position
    // counts as content. An empty text is blank too.
    if (i == 3 && text[i] == '-') continue;
    if (text[i] != ' ') return 0;
  }
  return 1;
}

int ValidAccountField(EntryField* field, DbfField* recordField, long* record, char* name) {
  DbfTable* t = AccountsBinding.table;
  if (!t) return -1;
  int result = 0;
  if (AccountFieldIsBlank(field)) {
    // Emptying the fields of the accounts record lets the copies below serve the blank and unknown
    // cases as well: they hand out empty values instead of those of the account read before.
    EmptyFields_(*AccRec(), *AccNaz(), nullptr);
  } else {
    std::string number = EntryText(field);
    // The seek gets a key of exactly the number field's length: shorter input is padded with
    // blanks, longer input is cut.
    number.resize(static_cast<std::size_t>((*AccNum())->length), ' ');
    int status = SeekAccountByNumber(number.c_str());
    // An engine error leaves before the copies, so recordField, *record and name keep their former
    // values and no redraw takes place.
    if (status < 0) return -1;
    if (status != 0) {
      EmptyFields_(*AccRec(), *AccNaz(), nullptr);
      EnvWarning(MSGID(kMsgUnknownAccount));
      result = -1;
    }
  }
  if (recordField) ToFieldCopyField(recordField, *AccRec());
  if (record) *record = f4long(*AccRec());
  if (name) {
    // Field contents carry no terminator, hence the explicit NUL; `name` needs the field length
    // plus one byte.
    std::memcpy(name, f4ptr(*AccNaz()), static_cast<std::size_t>((*AccNaz())->length));
    name[(*AccNaz())->length] = 0;
  }
  RedrawInputFields();
  return result;
}

int AccountListKey(EntryField* field, char* buffer, long) {
  int key = ListKeyRead(4);
  // Without an open accounts table F4 goes back to the caller as an ordinary key.
  if (key == kKeyF4 && AccountsBinding.table) {
    CodedFieldEntry columns[4];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    DefinePoleKodowane(0, "numer", AccNum(), &AccountsBinding.tags[0], 1, -1);
    DefinePoleKodowane(0, "nazwa", AccNaz(), &AccountsBinding.tags[2], 0, -1);
    // The window selected before the list is remembered and selected again before the edit buffer
    // is touched.
    int window = w4select(-1);
    int answer = pole_kodowane_fun(AccountsBrowseHotKey, MSGID(kMsgAccountsTitle), columns, nullptr, 5, 0,
                                   AccountsBinding.table);
    w4select(window);
    if (answer == kKeyEnter) {
      CopyFieldInto(buffer, EntryRoom(field), *AccNum());
      EntryShowEditBuffer();
      // A choice is reported as Enter, as if the number had been typed and confirmed. Leaving the
      // list without one gives -1, so the F4 itself is not passed on.
      key = kKeyEnter;
    } else {
      key = -1;
    }
  }
  ListKeyDone(key);
  return key;
}

void AccountNumberByRecord(char* buffer, int size, DbfField* recordField) {
  if (!buffer || size <= 0) return;
  // Zeroing the whole buffer first provides the NUL, since the later writes stop at size - 1. With
  // size 9 and a number of 8, bytes 0 to 7 are filled and byte 8 stays zero.
  std::memset(buffer, 0, static_cast<std::size_t>(size));
  int room = size - 1;
  if (AccountsBinding.table && recordField && SeekAccountByRecord(f4long(recordField)) == 0) {
    CopyFieldInto(buffer, std::min(room, static_cast<int>((*AccNum())->length)), *AccNum());
  } else {
    // The table is tested before the number field is dereferenced. When the field's length is not
    // available, the blanks fill the whole room.
    int n = AccountsBinding.table && *AccNum() ? std::min(room, static_cast<int>((*AccNum())->length)) : room;
    std::memset(buffer, ' ', static_cast<std::size_t>(n));
  }
}

// ---- the event-description code field ---------------------------------------------------

int ValidEventDescriptionCode(EntryField* field) {
  std::string text = Trim(EntryText(field));
  int mode = descriptionCopyMode;
  // Only a text this short can be a code; a longer one is taken as a description already written
  // out and is not sought.
  if (!text.empty() && text.size() <= 5) {
    // The table is closed when this block ends, so the description has to be copied inside it.
    TableUse use(&EventDescriptionsBinding, OpenEventDescriptionsTable);
    if (!use.ok()) return -1;
    char key[81] = {};
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>((*DescKod())->length));
    // The code is sought in upper case, so "ab1" finds "AB1". The zero-filled array supplies the
    // terminator.
    std::memcpy(key, QuickStr(text.c_str(), static_cast<int>(n), kQsUpper), n);
    // A code that is not found raises no message: the typed text stays and is accepted as a
    // description.
    if (SeekEventDescriptionByCode(key) == 0) {
      CopyDescription(static_cast<char*>(field->data), EntryRoom(field), mode);
      RedrawInputFields();
    }
  }
  // The field is read afresh because the copy above may have replaced its text.
  if (mode == 0 && Trim(EntryText(field)).empty()) {
    EnvWarning(MSGID(kMsgFieldEmpty));
    return -1;
  }
  return 0;
}

int EventDescriptionListKey(EntryField* field, char* buffer, long copyMode) {
  // Stored before waiting for the key, so the validator finds the right mode even when the list is
  // never opened.
  descriptionCopyMode = static_cast<uint8_t>(copyMode);
  int key = ListKeyRead(4);
  if (key == kKeyF4) {
    TableUse use(&EventDescriptionsBinding, OpenEventDescriptionsTable);
    if (use.ok()) {
      CodedFieldEntry columns[4];
      ResetPoleKodowaneDefinition(columns, sizeof columns);
      DefinePoleKodowane(0, "kod", DescKod(), &EventDescriptionsBinding.tags[1], 1, -1);
      DefinePoleKodowane(0, "opis", DescOp1(), &EventDescriptionsBinding.tags[0], 0, -1);
      DefinePoleKodowane(0, "", DescOp2(), nullptr, 0, -1);
      int window = w4select(-1);
      int answer = pole_kodowane_fun(EventDescriptionsBrowseHotKey, MSGID(kMsgDescriptionsList), columns, nullptr,
                                     5, 0, EventDescriptionsBinding.table);
      w4select(window);
      if (answer == kKeyEnter) {
        int room = EntryRoom(field);
        if (copyMode == 0 || copyMode == 1) {
          CopyDescription(buffer, room, static_cast<int>(copyMode));
        } else {
          // Both lines one behind the other.
          int first = std::min(room, static_cast<int>((*DescOp1())->length));
          CopyFieldInto(buffer, first, *DescOp1());
          // The second line gets what the first leaves over: with room 60 and a first line of 40
          // it has 20 bytes. With room 30 the first takes all 30 and this call copies nothing.
          CopyFieldInto(buffer + first, std::max(0, room - first), *DescOp2());
        }
        RedrawInputFields();
        EntryShowEditBuffer();
      }
      // Once the table could be opened, F4 is used up whether or not a description was chosen, so
      // the user stays in the field to edit the text. If opening failed, F4 is returned unchanged.
      key = -1;
    }
  }
  ListKeyDone(key);
  return key;
}

// ---- numbered choice popups ----------------------------------------------------------------

namespace {

// The pattern at index 0 makes a 1-based choice the index of its own text, and the null ends the
// list for the menu.
const char* const kLedgerCostKinds[] = {
    "                 ",   "1. ZAKUP HANDL.  ", "2. KOSZT ZAKUPU  ", "3. KOSZT REKLAMY ", "4. WYNAGRODZENIA ",
    "5. INNE          ",   "6. ZAKUP PRODUK. ", "7. INNE 75%      ", "8. INNE 20%      ", nullptr,
};

// The menu hands `kind` through to this callback; kinds not named here have no disabled items.
bool ListItemDisabled(int item, int kind) {
  if (kind == kChoiceVatKinds) return item == 12;
  if (kind == kChoicePurchases) return item == 5 || item == 10 || item == 11;
  return false;
}

bool CostItemDisabled(int item, int) {
  Environment* env = EnvCurrent();
  // Without an environment the year is unknown and item 3 stays selectable.
  return item == 3 && env && env->workingYear >= 2007;
}

}  // namespace

int ChooseFromList(const char* const* items, int start, int row, int col, int kind) {
  const char* title = kind == kChoicePurchases ? "ZAKUP" : kind == kChoiceSales ? "SPRZEDAŻ"_cp : "WYBIERZ";
  return get_menu_function_skipping(title, items, start, row, col, ListItemDisabled, kind);
}

int ChooseLedgerCostKind(int start, int row, int col) {
  return get_menu_function_skipping(nullptr, kLedgerCostKinds, start, row, col, CostItemDisabled, 0);
}

const char* const* LedgerCostKindTexts() { return kLedgerCostKinds; }

// ---- keyed seeks ------------------------------------------------------------------------------

int SeekContractorByCode(const char* code) {
  DbfTable* t = ContractorsBinding.table;
  if (!t || !ContractorsBinding.tags[1]) return -1;
  char key[21];
  BufCopy(key, 21, code);
  key[20] = 0;
  // The tag remains selected after the seek, so a caller that skips on from the found record moves
  // in this tag's order.
  d4tag_select(t, ContractorsBinding.tags[1]);
  return d4seek_n(t, QuickStr(key, 20, kQsUpper), 20);
}

int SeekContractorByNip(const char* nip) {
  DbfTable* t = ContractorsBinding.table;
  if (!t || !ContractorsBinding.tags[2] || !nip) return -1;
  d4tag_select(t, ContractorsBinding.tags[2]);
  return d4seek_n(t, nip, static_cast<int>(std::strlen(nip)));
}

int SeekPurchaseItemsByDocument(long documentNumber) {
  DbfTable* t = PurchaseItemsBinding.table;
  DbfTag* documentTag = PurchaseItemsBinding.tags[3];  // STR(REK,7,0)+STR(RECNO(),7,0)
  if (!t || !documentTag) return -1;
  char key[8];
  // Right-aligned to match STR(REK,7,0): 123 becomes four blanks and "123". The number must fit
  // seven characters, as the buffer has no room for more.
  std::snprintf(key, sizeof key, "%7ld", documentNumber);
  d4tag_select(t, documentTag);
  // Comparing only the first 7 of the key's 14 characters ignores the record-number half, so the
  // seek lands on the document's first position.
  return d4seek_n(t, key, 7);
}

// ---- VAT rate slots ------------------------------------------------------------------------------

void ClearRateSlots(double* slots) {
  if (slots) std::fill(slots, slots + kRateSlots, 0.0);
}

double TotalOfRateSlots(const double* slots) {
  double total = 0;
  if (slots)
    for (int i = 0; i < kRateSlots; ++i) total += slots[i];
  return total;
}

int VatRateSlot(int vatKind, double rate, bool* keepsRate) {
  const double* rates = MainOptions.vatRates;
  // Rates are compared after rounding to two decimals, so 22.999 and 23 count as equal despite
  // binary fractions.
  auto same = [](double a, double b) { return ROUND(a, 2) == ROUND(b, 2); };
  int slot = 4;
  bool keep = false;
  switch (vatKind) {
    // Kinds 1, 2, 8 and 9 use slots 0 to 3 while the rate equals the one in the options, otherwise
    // slots 11 to 14 with the rate kept. With rates[0] at 23, a row of kind 1 at 23 goes to slot 0
    // and one at 22 to slot 11.
    case 1: same(rate, rates[0]) ? slot = 0 : (slot = 11, keep = true); break;
    case 2: same(rate, rates[1]) ? slot = 1 : (slot = 12, keep = true); break;
    case 8: same(rate, rates[2]) ? slot = 2 : (slot = 13, keep = true); break;
    case 9: same(rate, rates[3]) ? slot = 3 : (slot = 14, keep = true); break;
    // Kinds 3 and 4 expect a zero rate; another rate moves the row to slot 9 or 10 and is kept.
    case 3: same(rate, 0) ? slot = 4 : (slot = 9, keep = true); break;
    case 4: same(rate, 0) ? slot = 5 : (slot = 10, keep = true); break;
    case 7: case 10: case 11: slot = 6; break;
    case 6: slot = 7; break;
    case 12: slot = 8; keep = true; break;
    // An unknown kind shares slot 4 with kind 3 at a zero rate.
    default: slot = 4; break;
  }
  if (keepsRate) *keepsRate = keep;
  return slot;
}

void AddToVatRateSums(VatRateSums* sums, int vatKind, double net, double vat, double gross, double rate) {
  if (!sums) return;
  bool keep = false;
  int slot = VatRateSlot(vatKind, rate, &keep);
  sums->net[slot] += net;
  sums->vat[slot] += vat;
  sums->gross[slot] += gross;
  // Each slot stores a single rate, that of the last row added to it.
  if (keep) sums->rate[slot] = rate;
}

// ---- print fragments -------------------------------------------------------------------------------

void VatRateLabel(char* destination, DbfField* rateField, int vatKind) {
  if (!destination) return;
  if (vatKind == 4) {
    std::strcpy(destination, " zw.");
  } else if (vatKind == 7 || vatKind == 10 || vatKind == 11) {
    std::strcpy(destination, " np.");
  } else if (rateField) {
    std::memcpy(destination, f4ptr(rateField), static_cast<std::size_t>(rateField->length));
    destination[rateField->length] = 0;
  } else {
    destination[0] = 0;
  }
}

void PageNumberLabel(char* destination, int page, int english) {
  if (!destination) return;
  char text[16];
  // The word is padded to five characters and the number reduced to two digits, so the label is 7
  // characters and the copy of 8 below includes the NUL. Page 103 prints as 03.
  std::snprintf(text, sizeof text, "%-5s%02d", english ? "page" : "str.", (page < 0 ? -page : page) % 100);
  std::memcpy(destination, text, 8);
}

void PutOriginalCopyMark(char* line, int end, int original) {
  if (!line || RegisterOptions.printOriginalCopy != 'T') return;
  Environment* env = EnvCurrent();
  const char* mark = nullptr;
  // When copies are printed separately, each sheet gets its own mark, both eight characters long
  // so that they fill the same columns. Otherwise one combined mark may serve, depending on the
  // year or option 49.
  if (Printer.copies != 0) {
    mark = original ? "ORYGINAŁ"_cp : " KOPIA  ";
  } else if ((env && env->workingYear > 2012) || RegisterOptions.option49 == 'T') {
    mark = "ORYGINAŁ / KOPIA"_cp;
  }
  if (!mark) return;
  int length = static_cast<int>(std::strlen(mark));
  int start = std::max(0, end - length);
  // If the mark does not fit before `end`, its left part is dropped: with end 5 and length 8,
  // start is 0 and the last five characters are written.
  std::memcpy(line + start, mark + (length - (end - start)), static_cast<std::size_t>(end - start));
}

const char* MonthYearText(DbfField* dateField) {
  if (!dateField || FieldIsEmpty(dateField)) return QuickStr("", 0, 0);
  const char* d = f4ptr(dateField);
  int year = 0, month = 0;
  for (int i = 0; i < 4; ++i) year = year * 10 + (d[i] - '0');
  month = (d[4] - '0') * 10 + (d[5] - '0');
  // Keeps a malformed date from indexing outside MonthTable. For "20240105" the month is 1 and its
  // name is entry 0.
  if (month < 1 || month > 12) return QuickStr("", 0, 0);
  return PrintfQStr("%s %04d", MonthTable[month - 1].name, year);
}

bool IsTextPrinter() { return Printer.kind != 6 && Printer.kind != 7 && Printer.orientation == 0; }

void PutDuplicateMark(char* line, int width, const char* title, const char* number) {
  if (!line) return;
  std::string mark;
  if (duplicatePrint && duplicateDate) {
    mark = Printer.languageVersion == 1 ? "  DUPLICATE from " : "  DUPLIKAT z ";
    mark += FullDateQStr(duplicateDate);
  }
  std::string pieces[5];
  int count = 0;
  bool text = IsTextPrinter();
  // On a text printer the title is preceded by the code for normal pitch and followed by the one
  // for condensed print.
  if (text) pieces[count++] = test_ibm_printer() ? std::string("\x12") : std::string("\x1bP");
  pieces[count++] = title ? EnvFindString(title) : "";
  pieces[count++] = number ? number : "";
  pieces[count++] = mark;
  if (text) pieces[count++] = "\x0f";
  std::string joined;
  for (int i = 0; i < count; ++i) {
    // Trimming and joining with one blank drops empty pieces without leaving double gaps; the
    // control codes are not blanks and survive.
    std::string piece = Trim(pieces[i]);
    if (piece.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += piece;
  }
  int length = static_cast<int>(joined.size());
  // The line is measured in condensed columns, and a title character takes width / 80 of them.
  // With width 136 and length 40 the title covers 68 columns and starts at 34; without the pitch
  // change it would start at 48.
  int start = text ? (width - length * width / 80) / 2 : (width - length) / 2;
  start = std::max(0, start);
  int n = std::min(length, std::max(0, width - start));
  std::memcpy(line + start, joined.data(), static_cast<std::size_t>(n));
}

int CountFilledFields(DbfField* a, DbfField* b, DbfField* c, DbfField* d, DbfField* e, DbfField* f) {
  int count = 0;
  for (DbfField* field : {a, b, c, d, e, f})
    if (field && !FieldIsEmpty(field)) ++count;
  return count;
}

int ValidNonEmptyDateInYear(EntryField* field) {
  // This check comes first so that the year is taken only from a filled, valid date.
  if (test_daty_niepustej(field) != 0) return -1;
  if (date4year(static_cast<const char*>(field->data)) == EnvCurrent()->workingYear) return 0;
  Alarm(MSGID(50132));  // "Rok różny od rozrachunkowego!"
  return -1;
}
