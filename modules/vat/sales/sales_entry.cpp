// The header entry of a sales document (see sales_entry.h).
#include "modules/vat/sales/sales_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/posting/exchange_rates.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/sales_marks.h"
#include "modules/vat/positions/sales_positions.h"
#include "modules/vat/positions/sales_rate_sums.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_dates.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/sales/sales_rules.h"

// Runs the header entry of a sales document: it builds three form layouts, fills new or reopened
// documents and answers the keys and checks of their fields. The preparing functions set the
// record buffer, choose a layout for the current browse, switch its fields and refill the shown
// texts; the key and check routines then take over. Codes live in the record, while the register
// state holds their readable texts, which must be refilled whenever a code changes. The browse
// points into the state's tables, so DefineSalesForms must build them before a form is shown.
std::string IssuingPerson() {
  std::string person = QuickStr(RegisterOptions.issuingPerson, -1, kQsTrimLeft | kQsTrimRight);
  // A name in the options wins. The user's name is the fallback when the option is blank after
  // trimming, and without an environment the result is empty.
  if (!person.empty()) return person;
  Environment* env = EnvCurrent();
  return env ? QuickStr(env->userName, -1, kQsTrimLeft | kQsTrimRight) : std::string();
}

namespace {

constexpr unsigned kMsgEmptyField = 50140;        // "Pole nie może być puste."
constexpr unsigned kMsgDefaultProcedure = 2808;   // "Czy podstawić domyślną procedurę ?"
constexpr unsigned kMsgNoCountry1 = 2816;         // "Niewypełnione pole 'KRAJ'."
constexpr unsigned kMsgNoCountry2 = 2817;         // "Trzeba je wypełnić przed dopisaniem pozycji. "

// The attributes of the form: its page and its values.
constexpr int kPageAttr = 23, kValueAttr = 31;
// A code of the markings lists that stands for "none".
constexpr int kNoMark = 14;
// The margin procedure is offered from this working year.
constexpr int kFirstMarginKindYear = 2013;

SalesRegisterState* State() { return CurrentSalesRegister(); }
int Year() { return MainOptions.workingYear; }
// Folds each value other than 2 into 1, so comparing the result with 1 and 2 covers all cases.
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }
int Kind() { return SdInt(kSdTYV); }
// The delivery type is stored as a digit character; callers subtract '0' where they need an index
// into a list.
char Delivery() { return SdChar(kSdSTM); }
bool Oss() { return Delivery() == '4'; }
bool Markings() { return RegisterOptions.procedureAndGoodsMarks == 'T'; }
bool RateSumsOnly() { return RegisterOptions.vatRateSumsOnly == 'T'; }

// The document is the new one appended for the open form.
bool Adding() {
  SalesRegisterState* s = State();
  // The state's appended number is 0 until lock_and_append has succeeded, so this is false while
  // the defaults are being filled and for a document opened for a change. The proposals made for
  // new documents depend on that.
  return s && s->appended > 0 && SalesTable() && d4recno(SalesTable()) == s->appended;
}

// A margin document: kind 8, or a correction of one.
bool MarginDocument() { return Kind() == kSaleFM || ((Kind() == 3 || Kind() == 4) && SdInt(kSdTYM) == kSaleFM); }

// The text of a plain list's code without its key ("1. "), blank-padded to
// `width` (cut to it).
std::string ListText(CodeList list, int code, int width) {
  const char* t = CodeListText(list, code);
  // Three characters of key are dropped: "1. FAKTURA" at width 10 gives "FAKTURA" and three
  // blanks. A text of three characters or fewer gives blanks only.
  std::string s = std::strlen(t) > 3 ? t + 3 : "";
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}

// The entry buffer holds `width` characters (its entry field is as wide):
// the text padded or cut to them.
void Fill(char* buffer, int size, const std::string& text, int width) {
  // One place is kept for the null, so a buffer of 21 holds at most 20 characters. CopyIntoBuffer
  // later takes the field's width from this length, which is why the padding matters.
  std::size_t n = static_cast<std::size_t>(std::min(width, size - 1));
  std::string s = text;
  s.resize(n, ' ');
  std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
}

void Paint(int row, int col, const std::string& text) {
  w4num_att(row, col, text.c_str(), static_cast<int>(text.size()), kValueAttr);
}

// The list changes with the working year, so a stored type has to be read through this function to
// get the text of its own year.
CodeList DeliveryList() { return Year() < 2024 ? DeliveryTypeListOld : DeliveryTypeList; }

// The key the field was entered with decides where a passed-over field
// sends the cursor: back up when it was entered from below.
int PassOver() {
  Environment* env = EnvCurrent();
  int last = env ? env->lastKey : 0;
  // Returning the same direction keeps the cursor moving: Up from below goes on up, and another
  // key acts as Enter. A fixed Enter here would trap a user who moves upwards.
  if (last == kKeyUp || last == kKeyShiftTab) return kKeyUp;
  return kKeyEnter;
}

bool NavigationKey(int key) {
  return key == kKeyEnter || key == kKeyEsc || key == kKeyUp || key == kKeyDown || key == kKeyF2 ||
         key == kKeyPgUp || key == kKeyPgDn || key == kKeyTab || key == kKeyShiftTab || key == kKeyCtrlUp ||
         key == kKeyCtrlDown;
}

// ---- the buffers ------------------------------------------------------------------------

void FillPickBuffers(SalesRegisterState* s) {
  // Each text must be cut to the width of its entry field in the layouts, and the pick routines
  // below use the same widths.
  Fill(s->deliveryShown, sizeof s->deliveryShown, ListText(DeliveryList(), Delivery() - '0', 31), 31);
  Fill(s->accountShown, sizeof s->accountShown, ListText(BankAccountList, SdInt(kSdTYB), 15), 15);
  int sort = SdChar(kSdSDR) - '0';
  Fill(s->sortShown, sizeof s->sortShown, ListText(SalesDocumentSortListWithReceipts, sort, 15), 15);
  Fill(s->marginKindShown, sizeof s->marginKindShown, ListText(MarginKindList, SdChar(kSdKSM) - '0', 42), 42);
  std::string margin = CodePairsText(MarginPairs, SdChar(kSdSTA), "   ");
  // The key is cut off as in ListText; a result of three characters or fewer leaves the field as
  // five blanks.
  Fill(s->marginShown, sizeof s->marginShown, margin.size() > 3 ? margin.substr(3) : std::string(), 5);
}

void FillNonInvoiceBuffers(SalesRegisterState* s);

void FillMarkBuffers(SalesRegisterState* s) {
  // NRM counts as on from 1 upwards. Both words have three characters, so one can be written over
  // the other in place without changing the field's length.
  std::snprintf(s->splitShown, sizeof s->splitShown, "%s", SdInt(kSdNRM) >= 1 ? "TAK" : "NIE");
  std::snprintf(s->proceduresShown, sizeof s->proceduresShown, "%s", SdAnyMark(kSdNKV) ? "TAK" : "NIE");
  std::snprintf(s->gtuShown, sizeof s->gtuShown, "%s", SdAnyMark(kSdNKK) ? "TAK" : "NIE");
}

// ---- display routines ---------------------------------------------------------------------

CodeList KindNames() {
  // From 2024 one list serves both registers; before that the basic register has its own.
  if (Year() >= 2024) return SalesKindNames;
  return Register() == 1 ? SalesKindPickNamesBasic : SalesKindPickNames;
}

std::string KindName() {
  int kind = Kind();
  int akt = SdInt(kSdAKT);
  if (Year() >= 2024) {
    // From 2024 AKT moves an invoice of kind 1 or 7 to the entries 12 to 14 of the list: AKT 2
    // gives 11 + 2 = 13. Only the shown name changes, TYV stays as it is.
    if ((kind == 1 || kind == 7) && akt >= 1 && akt <= 3) kind = 11 + akt;
  } else if (Register() == 2 && kind == kSaleFP && SdChar(kSdSDR) == '3') {
    kind = 10;
  }
  return ListText(KindNames(), kind, 28);
}

void ShowKind(TextCtrlDefinition* c) { Paint(c->row, c->col, KindName()); }

// The corrected kind of layout B as its short text.
void ShowCorrectedKind(TextCtrlDefinition* c) {
  int corrected = SdInt(kSdTYM);
  CodeList list = SalesKindShortList;
  // The older short names apply only before 2024, in register 2, and when SDR is not '3'; all
  // other cases keep the common list.
  if (Year() < 2024 && Register() == 2 && SdChar(kSdSDR) != '3') list = SalesKindShortOld;
  Paint(c->row, c->col, ListText(list, corrected, 3));
}

// The receipt number, or the linked pro forma's number, beside the kind.
void ShowReceipt(TextCtrlDefinition* c) {
  std::string s = SdText(kSdNUK).substr(0, std::min<std::size_t>(SdText(kSdNUK).size(), 20));
  s.resize(20, ' ');
  Paint(c->row, c->col, s);
}

void ShowBasis(TextCtrlDefinition* c) { Paint(c->row, c->col, ListText(PriceBasisList, SdInt(kSdTRY), 6)); }

// The document's number in `width` columns.
void ShowNumberIn(TextCtrlDefinition* c, std::size_t width) {
  std::string number;
  // Until a number exists, either free text (RE4 'N') or NRV above 0, blanks are painted. They
  // also wipe whatever number the place showed before.
  if (SdChar(kSdRE4) == 'N' || SdInt(kSdNRV) > 0) number = SalesDocumentNumberText();
  number.resize(width, ' ');
  Paint(c->row, c->col, number);
}
void ShowNumber(TextCtrlDefinition* c) { ShowNumberIn(c, 40); }
// In the window of the sale without invoice "dostawa" follows at column 40.
void ShowNonInvoiceNumber(TextCtrlDefinition* c) { ShowNumberIn(c, 36); }

void ShowDelivery(TextCtrlDefinition* c) { Paint(c->row, c->col, ListText(DeliveryList(), Delivery() - '0', 31)); }

void ShowYesNoWord(TextCtrlDefinition* c) {
  // The control holds the address of a field slot, so both the slot and the field in it are
  // checked; a missing field reads NIE.
  DbfField* f = c->field ? *c->field : nullptr;
  Paint(c->row, c->col, f && f4char(f) == 'T' ? "TAK" : "NIE");
}

void ShowBuffer(TextCtrlDefinition* c, const char* buffer) { Paint(c->row, c->col, buffer); }
// The display routine of a text the state keeps for the form (its member
// `Buffer`).
template <auto Buffer>
void ShowStateBuffer(TextCtrlDefinition* c) {
  // Without a current register nothing is painted, and the place keeps its former text.
  if (SalesRegisterState* s = State()) ShowBuffer(c, s->*Buffer);
}
// The buffer is a template argument because a display routine receives only its control; each name
// below is therefore a plain function that can be stored in that control.
constexpr auto ShowSplit = ShowStateBuffer<&SalesRegisterState::splitShown>;
constexpr auto ShowProcedures = ShowStateBuffer<&SalesRegisterState::proceduresShown>;
constexpr auto ShowGtu = ShowStateBuffer<&SalesRegisterState::gtuShown>;
constexpr auto ShowAccount = ShowStateBuffer<&SalesRegisterState::accountShown>;
constexpr auto ShowSort = ShowStateBuffer<&SalesRegisterState::sortShown>;
constexpr auto ShowMarginKind = ShowStateBuffer<&SalesRegisterState::marginKindShown>;
constexpr auto ShowMargin = ShowStateBuffer<&SalesRegisterState::marginShown>;

// A blank country reads "POLSKA".
void ShowCountry(TextCtrlDefinition* c) {
  std::string s = SdBlank(kSdKRA) ? std::string("POLSKA") : SdText(kSdKRA);
  s.resize(30, ' ');
  Paint(c->row, c->col, s);
}

void ShowAmount(TextCtrlDefinition* c) {
  DbfField* f = *c->field;
  char text[24];
  // The amount is right-aligned to the field's length, so a shorter one covers a longer one
  // painted before. With length 12, 1234.5 becomes five blanks and "1234.50".
  std::snprintf(text, sizeof text, "%*.2f", static_cast<int>(f4len(f)), f4double(f));
  Paint(c->row, c->col, text);
}

// ---- field switches ------------------------------------------------------------------------

void SwitchEntry(EditCtrlDefinition* table, void* data, bool on) { set_is_format(table, data, on ? 0 : 0x80); }
void SwitchText(TextCtrlDefinition* table, DbfField** field, bool on) {
  SetTextCtrlEnabled(table, field, on ? 0 : 0x80);
}

// ---- key routines ---------------------------------------------------------------------------

// A key that ends a form's field: the navigation keys and the function keys.
bool LeavesField(int key) { return NavigationKey(key) || key >= 0x100; }

// A T/N field: 't' and 'n' taken in capitals, a blank shown as 'T', any
// other character refused with its message.
int YesNoKey(EntryField*, char* buffer, long) {
  // A blank or foreign character is replaced before the key is read, so leaving the field at once
  // still leaves a valid 'T' in it.
  if (buffer[0] != 'T' && buffer[0] != 'N') {
    buffer[0] = 'T';
    EntryShowEditBuffer();
  }
  int key = ReadYesNoKey(LeavesField);
  // Leaving keys go back with the buffer as it is. A typed 'T' or 'N' is stored and reported as
  // Enter, which moves the cursor on.
  if (key != 'T' && key != 'N') return key;
  buffer[0] = static_cast<char>(key);
  EntryShowEditBuffer();
  return kKeyEnter;
}

// A coded field entered through its pick: Enter, F4 or the space bar opens
// the pick (at the field); a choice is stored by `store`, which refills the
// entry's buffer; typed characters are ignored.
using PickRoutine = bool (*)(char* buffer);
int PickKey(char* buffer, PickRoutine pick, bool withF4Help = true) {
  if (withF4Help) set_fun_help("F4", "Lista", 4);
  for (;;) {
    int key = g4char();
    // Enter is accepted here as well, so walking through the form with Enter opens each list on
    // its way.
    if (key == kKeyEnter || key == kKeyF4 || key == ' ') {
      bool chosen = pick(buffer);
      if (withF4Help) remove_fun_help("F4");
      // A pick may change other fields besides its own, so the whole form is redrawn and not just
      // this entry.
      EntryShowEditBuffer();
      RedrawSalesForm();
      // After a cancelled pick F4 and the space bar keep the cursor in the field, while Enter
      // moves on. Without this difference Enter could not get past a field whose list is closed
      // with Esc.
      if (!chosen && key != kKeyEnter) return -1;
      return kKeyEnter;
    }
    if (NavigationKey(key) || key >= 0x100) {
      if (withF4Help) remove_fun_help("F4");
      return key;
    }
  }
}

void CopyIntoBuffer(char* buffer, const char* shown) {
  // The width is the buffer's present length, so the buffer must have been filled before. The
  // terminator stays where it is: a five-character field given "NETTO" takes all of it, a longer
  // text is cut.
  std::size_t n = std::strlen(buffer);
  std::string s = shown;
  s.resize(n, ' ');
  std::memcpy(buffer, s.data(), n);
}

// The delivery type (before 2024): type 1 in add mode sets PLN; types 2
// and 3 preset nothing here (the positions take their kinds); type 4 sets
// EUR, RE3 'N', ANU 'N' and clears a country "POLSKA"; while adding the
// VAT date is proposed again.
bool PickDelivery(char* buffer) {
  int type = Delivery() - '0';
  // Register 2 is offered the list without OSS, but the text shown afterwards comes from the
  // common list of the year.
  CodeList list = Register() == 2 ? DeliveryTypeListNoOss : DeliveryTypeListOld;
  if (PickListCode(kDeliveryTitle, list, &type, 4, 14) != 0) return false;
  SdSetChar(kSdSTM, static_cast<char>('0' + type));
  // The currency and both rates go together, because PLN is handled everywhere here as rate 1.
  if (type == 1 && Adding()) {
    SdSetText(kSdWAL, "PLN");
    SdSetNumber(kSdKVA, 1);
    SdSetNumber(kSdKKS, 1);
  }
  if (type == 4) {
    SdSetText(kSdWAL, "EUR");
    SdSetChar(kSdRE3, 'N');
    SdSetChar(kSdANU, 'N');
    // Only the preset country is cleared, so that one already chosen by the user survives.
    // CountryCheck then insists on a country for type 4.
    if (SdText(kSdKRA) == "POLSKA") SdSetText(kSdKRA, "");
    if (SalesRegisterState* s = State()) {
      std::snprintf(s->proceduresShown, sizeof s->proceduresShown, "NIE");
      std::snprintf(s->gtuShown, sizeof s->gtuShown, "NIE");
    }
  }
  if (State()) CopyIntoBuffer(buffer, ListText(DeliveryList(), type, 31).c_str());
  // This must follow the storing of STM above, so that the proposal is made for the type just
  // chosen.
  if (Adding()) ProposeSalesVatDate();
  return true;
}
int DeliveryKey(EntryField*, char* buffer, long) { return PickKey(buffer, PickDelivery); }

bool PickAccount(char* buffer) {
  int code = SdInt(kSdTYB);
  if (PickListCode(" WYBIERZ ", BankAccountList, &code, 10, 15) != 0) return false;
  SdSetInt(kSdTYB, code);
  CopyIntoBuffer(buffer, ListText(BankAccountList, code, 15).c_str());
  return true;
}
int AccountKey(EntryField*, char* buffer, long) { return PickKey(buffer, PickAccount); }

bool PickSort(char* buffer) {
  int sort = SdChar(kSdSDR) - '0';
  // The pick offers two sorts only; a stored '3' or a blank starts the list at 1.
  if (sort < 1 || sort > 2) sort = 1;
  if (PickListCode("RODZAJ DOKUMENTU", SalesDocumentSortList, &sort, 12, 15) != 0) return false;
  SdSetChar(kSdSDR, static_cast<char>('0' + sort));
  CopyIntoBuffer(buffer, ListText(SalesDocumentSortListWithReceipts, sort, 15).c_str());
  return true;
}
int SortKey(EntryField*, char* buffer, long) {
  if (Oss()) return PassOver();
  return PickKey(buffer, PickSort);
}

bool PickMarginKind(char* buffer) {
  int kind = SdChar(kSdKSM) - '0';
  if (PickListCode(" WYBIERZ ", MarginKindList, &kind, 10, 16) != 0) return false;
  SdSetChar(kSdKSM, static_cast<char>('0' + kind));
  // The marks are set after KSM is stored, and the mark texts are refilled after that, so the form
  // shows the procedure that belongs to the new margin kind.
  SetMarginProcedureMarks();
  CopyIntoBuffer(buffer, ListText(MarginKindList, kind, 42).c_str());
  if (SalesRegisterState* s = State()) FillMarkBuffers(s);
  return true;
}
int MarginKindKey(EntryField*, char* buffer, long) { return PickKey(buffer, PickMarginKind); }

// STA of a margin document: NETTO or MARŻA; Esc passes over.
bool PickMargin(char* buffer) {
  int code = SdChar(kSdSTA);
  // Any other stored character starts the list at '1'; it is replaced in the record only when a
  // choice is made.
  if (code != '1' && code != '2') code = '1';
  // A cancelled pick still reports true, so PickKey answers Enter and the cursor leaves the field
  // with STA unchanged.
  if (PickPairCode("KSIĘGUJ"_cp, MarginPairs, &code, 12, 19) != 0) return true;
  SdSetChar(kSdSTA, static_cast<char>(code));
  std::string t = CodePairsText(MarginPairs, code, "   ");
  CopyIntoBuffer(buffer, t.size() > 3 ? t.c_str() + 3 : "");
  return true;
}
int MarginKey(EntryField*, char* buffer, long) { return PickKey(buffer, PickMargin, false); }

// The split payment: 'T' / 'N' shown as "TAK" / "NIE"; NRM and the split
// payment's procedure mark (character 13) follow it.
int SplitKey(EntryField*, char* buffer, long) {
  int key = ReadYesNoKey(LeavesField);
  if (key != 'T' && key != 'N') return key;
  bool on = key == 'T';
  // Three characters are copied without a null because the buffer already holds a word of that
  // length.
  std::memcpy(buffer, on ? "TAK" : "NIE", 3);
  SdSetInt(kSdNRM, on ? 1 : 0);
  // NRM and mark 13 of NKV have to change together; PrepareSalesDocumentModify restores the mark
  // when it finds NRM 1 without it. The texts are refilled once both are stored.
  SdSetMark(kSdNKV, 13, on);
  if (SalesRegisterState* s = State()) FillMarkBuffers(s);
  EntryShowEditBuffer();
  RedrawSalesForm();
  return kKeyEnter;
}

// The marks windows (F4), not for OSS; other keys than navigation keys
// are ignored.
int MarksKey(char* buffer, bool gtu) {
  if (Oss()) return PassOver();
  set_fun_help("F4", "Lista", 4);
  for (;;) {
    int key = g4char();
    if (key == kKeyF4) {
      if (gtu) GtuMarkingsDialog(0);
      else EditSalesProcedureMarks(0);
      // The dialog changes the record, so the texts are rebuilt from it first and then copied into
      // the buffer being edited.
      if (SalesRegisterState* s = State()) {
        FillMarkBuffers(s);
        CopyIntoBuffer(buffer, gtu ? s->gtuShown : s->proceduresShown);
      }
      EntryShowEditBuffer();
      RedrawSalesForm();
      // The cursor stays in the field after the dialog, so the new TAK or NIE can be seen and F4
      // pressed again.
      continue;
    }
    if (NavigationKey(key)) {
      remove_fun_help("F4");
      return key;
    }
  }
}
int ProceduresKey(EntryField*, char* buffer, long) { return MarksKey(buffer, false); }
int GtuKey(EntryField*, char* buffer, long) { return MarksKey(buffer, true); }

// A buyer's field passed over while a contractor code is filled.
bool BuyerCodeFilled() { return !SdBlank(kSdKNA); }

int BuyerTextKey(EntryField* field, char* buffer, long value) {
  // While KNA holds a contractor code the buyer's data cannot be typed over. Without a code the
  // field accepts typing, and its F4 and F5 open the positions while adding.
  if (BuyerCodeFilled()) return PassOver();
  return SalesPositionsKey(field, buffer, value);
}

int CountryKey(EntryField* field, char* buffer, long) {
  if (BuyerCodeFilled()) return PassOver();
  return CountryListKey(field, buffer, Oss() ? 18 : 16);
}

int CountryCheck(EntryField*) {
  // OSS is the one delivery type that needs a country here; a blank one keeps the cursor in the
  // field.
  if (Oss() && SdBlank(kSdKRA)) {
    Uwaga(MSGID(kMsgEmptyField));
    return -1;
  }
  return 0;
}

// RE3: passed over for OSS or while a contractor code is filled.
int VatPayerKey(EntryField* field, char* buffer, long value) {
  if (Oss() || BuyerCodeFilled()) return PassOver();
  return YesNoKey(field, buffer, value);
}

int NipKey(EntryField* field, char* buffer, long value) {
  if (Oss()) return PassOver();
  return NipFieldKey(field, buffer, value);
}

// F4 of the currency: the countries with a currency by the delivery type.
int CurrencyKey(EntryField* field, char* buffer, long) {
  char type = Delivery();
  int flags = (type == '2' || type == '4' || type == '5' || type == '7' || type == '9') ? 3 : type == '3' ? 5 : 1;
  return CountryListKey(field, buffer, flags);
}

bool InPln() {
  std::string w = SdText(kSdWAL);
  return w == "PLN";
}

int RateKey(EntryField*, char*, long) {
  // For PLN the rates are never typed: both are set back to 1 and the cursor goes past, in the
  // direction it came from.
  if (InPln()) {
    SdSetNumber(kSdKVA, 1);
    SdSetNumber(kSdKKS, 1);
    return PassOver();
  }
  return g4char();
}

int RateCheck(EntryField* field) {
  // The same reset is repeated on leaving the field, so a currency turned to PLN cannot keep a
  // foreign rate.
  if (InPln()) {
    SdSetNumber(kSdKVA, 1);
    SdSetNumber(kSdKKS, 1);
    return 0;
  }
  return valid_wart_dodat(field) == 0 ? 0 : -1;
}

// The currency: empty refused; PLN gives both rates 1; a code the
// currency table lacks is refused; the rates of the day before the
// decisive date looked up (a missing rate leaves the field as it was).
int CurrencyCheck(EntryField* field) {
  std::string code = SdText(kSdWAL);
  std::size_t a = code.find_first_not_of(' ');
  code = a == std::string::npos ? std::string() : code.substr(a);
  for (char& c : code) c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
  // The code is written back without leading blanks and in capitals before it is tested, so " eur"
  // is stored and looked up as "EUR".
  SdSetText(kSdWAL, code.c_str());
  if (code.empty()) {
    Uwaga(MSGID(kMsgEmptyField));
    return -1;
  }
  if (code == "PLN") {
    SdSetNumber(kSdKVA, 1);
    SdSetNumber(kSdKKS, 1);
    RedrawSalesForm();
    return 0;
  }
  if (ValidCurrencyCode(field) != 0) return -1;
  // For OSS the code is checked but no rate is looked up, and KVA and KKS keep their values.
  if (Oss()) return 0;
  long daw = date4long(f4ptr(SalesDoc(kSdDAW)));
  long das = date4long(f4ptr(SalesDoc(kSdDAS)));
  char type = Delivery();
  // Example: issued on 15 May, sold on 10 May. Type 1 takes the sale day, so the VAT rate is
  // sought for 9 May; type 2 takes the issue day and seeks 14 May.
  bool byIssue = das >= daw || type == '2' || type == '5' || type == '7' || type == '9';
  long vatDay = byIssue ? daw : das;
  // The book rate goes by the earlier of the two days, 10 May in that example, so KKS is sought
  // for 9 May whatever the type. With an empty sale date the issue day is used.
  long bookDay = das > 0 && das < daw ? das : daw;
  double rate = 0;
  // An empty decisive date means no search at all, since there is no day before it.
  if (vatDay > 0) {
    int rc = FindCurrencyRate(code.c_str(), vatDay - 1, &rate, 0, 0);
    // An error refuses the field, result 1 stores the rate, and other results leave the rate as it
    // stands.
    if (rc < 0) return -1;
    if (rc == 1) SdSetNumber(kSdKVA, rate);
  }
  rate = 0;
  if (bookDay > 0) {
    int rc = FindCurrencyRate(code.c_str(), bookDay - 1, &rate, 0, 1);
    if (rc < 0) return -1;
    if (rc == 1) SdSetNumber(kSdKKS, rate);
  }
  RedrawSalesForm();
  return 0;
}

// F4 of the payment form: the text after the key of the chosen form; while
// adding, the paid mark, due date and paid amount by the form.
void PaidByFormOfKind() {
  // The advance kinds are left out in both periods: their paid amount is spread over positions by
  // SalesPaidAmountCheck and must not be set from the payment form.
  int kind = Kind();
  if (Year() < 2024) {
    if (Register() == 2 && kind != kSaleFP) SetSalesPaidByForm();
  } else if (kind != kSaleZP && kind != kSaleFZ) {
    SetSalesPaidByForm();
  }
}

int PaymentFormKey(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  remove_fun_help("F4");
  if (key != kKeyF4) return key;
  // The list opens on the form already in PLA; an index past the end of the list starts it at the
  // first entry.
  int position = PaymentFormIndex(SalesDoc(kSdPLA));
  if (position > PickListCount(PaymentFormList)) position = 1;
  if (PickListCode(" WYBIERZ ", PaymentFormList, &position, 10, 20) != 0) return -1;
  // The three characters of the list key are skipped, so "1. " never reaches the record.
  const char* text = PaymentFormList[position] + 3;
  SdSetText(kSdPLA, text);
  CopyIntoBuffer(buffer, text);
  if (Adding()) PaidByFormOfKind();
  RedrawSalesForm();
  return kKeyEnter;
}

int PaymentFormChanged(EntryField*) {
  // A stored document keeps its paid mark and amount when its payment form is changed; only a new
  // one has them set by the form.
  if (!Adding()) return 0;
  SetSalesPaidByForm();
  RedrawSalesForm();
  return 0;
}

// F4 of the exemption basis: the text after the key of the chosen basis.
int ExemptionKey(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  remove_fun_help("F4");
  if (key != kKeyF4) return key;
  int position = 1;
  // The stored text is compared with each entry without its key to open the list on it. A text
  // typed by hand matches none and leaves the list at 1.
  std::string current = SdText(kSdRE1);
  for (int i = 1; i <= CodeListCount(ExemptionBasisList); ++i)
    if (current == ExemptionBasisList[i] + 3) position = i;
  if (PickListCode(" WYBIERZ ", ExemptionBasisList, &position, 10, 20) != 0) return -1;
  SdSetText(kSdRE1, ExemptionBasisList[position] + 3);
  CopyIntoBuffer(buffer, ExemptionBasisList[position] + 3);
  return kKeyEnter;
}

// KZA: passed over for final invoices of register 1 and for the advance
// invoices of register 2 settled by a final one.
int PaidAmountKey(EntryField*, char*, long) {
  int akt = SdInt(kSdAKT);
  // AKT 2 is not passed over, so its paid amount can still be typed.
  if (Register() == 1 && (akt == 1 || akt == 3)) return PassOver();
  int tym = SdInt(kSdTYM);
  if (Register() == 2 && Kind() == kSaleFP && (tym == 1 || tym == 2 || tym == 7)) return PassOver();
  return g4char();
}

// STV 'N' also sets PKA 'N'.
int PostingMarkKey(EntryField* field, char* buffer, long value) {
  int key = YesNoKey(field, buffer, value);
  // Enter pressed on an existing 'N' also comes back as Enter, so it clears PKA too. The link is
  // one-way: 'T' leaves PKA as it was.
  if (key == kKeyEnter && buffer[0] == 'N') SdSetChar(kSdPKA, 'N');
  return key;
}

int DescriptionKey(EntryField* field, char* buffer, long) {
  // The shared targets must be set before the call, which itself passes only the entry under the
  // cursor and not the pair OP1 and OP2.
  descriptionTarget1 = SalesDoc(kSdOP1);
  descriptionTarget2 = SalesDoc(kSdOP2);
  return EventDescriptionListKey(field, buffer, 0);
}

// The entry expects 0 or -1, so each nonzero answer of the date test is turned into a refusal.
int OptionalDate(EntryField* field) { return test_daty(field) == 0 ? 0 : -1; }
int RequiredDate(EntryField* field) { return test_daty_niepustej(field) == 0 ? 0 : -1; }

// The number fields of layout B: while adding, the rate sums (mode "Tylko
// suma stawek VAT", not OSS) or, for kinds 2, 4 and 5, the positions.
int CorrectionNumberKey(EntryField* field, char* buffer, long value) {
  // When a stored correction is changed the number is plain typing; opening the positions from
  // this field belongs to a new document only.
  if (!Adding()) return g4char();
  if (RateSumsOnly() && !Oss()) return RateSumsKey(Kind(), 0);
  int kind = Kind();
  if (kind == 2 || kind == 4 || kind == 5) return SalesPositionsKey(field, buffer, value);
  return g4char();
}

// F4 and F5 in add mode: the positions (or the rate sums) with the basis of
// the key.  In the window of the sale without invoice a positions browse
// that fails gives the window Esc, and the GTU marks are cleared after it.
int PositionsKeyOf(bool nonInvoice) {
  if (!Adding()) return g4char();
  // The help line must offer the same basis that SalesPriceBasisOfKey will return: margin
  // documents gross only, options 1 and 2 one basis for both keys, otherwise F4 net and F5 gross.
  bool margin = MarginDocument() || (nonInvoice && SdInt(kSdRE5) == 2);
  int option = RegisterOptions.option128;
  if (margin) {
    set_fun_help("F4,F5", "Poz.Brutto", 4);
  } else if (option == 1 || option == 2) {
    set_fun_help("F4,F5", option == 1 ? "Poz.Netto" : "Poz.Brutto", 4);
  } else {
    set_fun_help("F4", "Poz.Netto", 4);
    set_fun_help("F5", "Poz.Brutto", 5);
  }
  int key = g4char();
  // Which help was set depends on the branch above, so all three names are removed.
  remove_fun_help("F4,F5");
  remove_fun_help("F4");
  remove_fun_help("F5");
  if (key != kKeyF4 && key != kKeyF5) return key;
  // When only sums by VAT rate are kept, the key leads to the rate sums instead of the positions.
  // OSS documents are excepted and go on to the positions.
  if (RateSumsOnly() && !Oss()) {
    int answer = RateSumsKey(Kind(), key);
    RedrawSalesForm();
    return answer;
  }
  // The window of the sale without invoice opens the positions on their
  // add key.
  if (nonInvoice) PushKeyMessage(kKeyIns, 1);
  int rc = EnterSalesPositionsWithBasis(SalesPriceBasisOfKey(key));
  if (nonInvoice) {
    if (rc < 0) {
      // The Ins key queued above may still be waiting if the browse failed; left there, it would
      // act on the next window that reads a key.
      ClearKeyMessages();
      return kKeyEsc;
    }
    // The marks are replaced in the record first and the texts rebuilt afterwards, so the window
    // shows them as cleared. Thirteen characters stand for marks 1 to 13.
    SdSetText(kSdNKK, "NNNNNNNNNNNNN");
    if (SalesRegisterState* s = State()) {
      FillMarkBuffers(s);
      FillNonInvoiceBuffers(s);
    }
  }
  RedrawSalesForm();
  return kKeyEnter;
}
int NonInvoicePositionsKey(EntryField*, char*, long) { return PositionsKeyOf(true); }

// ---- the controls -------------------------------------------------------------------------------

struct FormBuilder {
  SalesRegisterState* s;
  // The builder adds to the table last reset, so it must be used right after the two reset calls
  // of its layout.
  int layout;

  // Defines the input control and, at the same place, the text control that shows the field.
  // withText is false where the shown text needs a routine of its own and is added separately.
  EditCtrlDefinition* Field(int row, int col, int id, EntryKeyRoutine key = nullptr, EntryValidRoutine valid = nullptr,
                            long value = 0, bool withText = true) {
    EditCtrlDefinition* c = DefineEditCtrl(row, col, SalesDocSlot(id), kEditField);
    if (c) {
      if (SalesDoc(id) && SalesDoc(id)->type == 'D') c->picture = "DD-MM/YY";
      c->call = key;
      c->callValue = value;
      c->valid = valid;
    }
    if (withText) DefineTextCtrl(row, col, SalesDocSlot(id), 0);
    return c;
  }
  // The user edits a readable text in the state, while the text control is tied to the record
  // field whose code it stands for. SwitchEntry therefore finds such a field by its buffer,
  // SwitchText by its record slot.
  EditCtrlDefinition* Buffer(int row, int col, char* buffer, EntryKeyRoutine key, int textField,
                             TextCtrlDisplayRoutine show) {
    EditCtrlDefinition* c = DefineEditCtrl(row, col, buffer, kEditTextInPlace);
    if (c) c->call = key;
    if (TextCtrlDefinition* t = DefineTextCtrl(row, col, SalesDocSlot(textField), 0)) t->display = show;
    return c;
  }
  void Text(int row, int col, int id, TextCtrlDisplayRoutine show) {
    if (TextCtrlDefinition* t = DefineTextCtrl(row, col, SalesDocSlot(id), 0)) t->display = show;
  }
};

// The rows from the buyer down: `first` is the buyer code's row (4 in
// layout A, 6 in layout B).
void BuyerControls(FormBuilder& f, int first, int currencyRow, bool correction) {
  // All rows are counted from the first one, so both layouts share this block: KNA stands in row 4
  // or 6, and the country, six rows lower, in row 10 or 12.
  f.Field(first, 14, kSdKNA, ContractorCodeKey, ContractorCodeFieldValid, kFieldSales);
  f.Field(first, 54, kSdRE3, VatPayerKey, VatPayerCheck);
  f.Field(first + 1, 14, kSdNIP, NipKey, nullptr, kFieldSales);
  f.Field(first + 2, 8, kSdNA1, BuyerTextKey);
  f.Field(first + 3, 8, kSdNA2, BuyerTextKey);
  f.Field(first + 4, 8, kSdULI, BuyerTextKey);
  if (EditCtrlDefinition* c = f.Field(first + 5, 16, kSdKOP, BuyerTextKey)) c->picture = "99-999";
  f.Field(first + 5, 23, kSdMIA, BuyerTextKey);
  f.Field(first + 5, 57, kSdOP1, DescriptionKey);
  f.Field(first + 6, 57, kSdOP2);
  // The plain text control is left out because ShowCountry has to print POLSKA for a blank field;
  // two controls here would paint over each other.
  f.Field(first + 6, 16, kSdKRA, CountryKey, CountryCheck, 0, false);
  f.Text(first + 6, 16, kSdKRA, ShowCountry);
  (void)currencyRow;
  (void)correction;
}

void CurrencyControls(FormBuilder& f, int row, int rateCol) {
  // Capitals are forced while typing, and CurrencyCheck does the same again for codes that reach
  // the field another way.
  if (EditCtrlDefinition* c = f.Field(row, 14, kSdWAL, CurrencyKey, CurrencyCheck)) c->flags |= kEditUpper;
  if (EditCtrlDefinition* c = f.Field(row, rateCol, kSdKVA, RateKey, RateCheck)) c->picture = "999.999999";
  if (EditCtrlDefinition* c = f.Field(row, 68, kSdKKS, RateKey, RateCheck)) c->picture = "999.999999";
}

// The EU marks: entered before 2024, shown as TAK / NIE from 2024.
void EuMarkControls(FormBuilder& f, int row) {
  if (Year() < 2024) {
    f.Field(row, 16, kSdANU, YesNoKey);
    f.Field(row, 74, kSdTTR, YesNoKey);
  } else {
    f.Text(row, 16, kSdANU, ShowYesNoWord);
    f.Text(row, 74, kSdTTR, ShowYesNoWord);
  }
}

void PaymentControls(FormBuilder& f, int row) {
  f.Field(row, 16, kSdPLA, PaymentFormKey, PaymentFormChanged);
  f.Buffer(row, 60, f.s->splitShown, SplitKey, kSdNRM, ShowSplit);
  // The due date may stay empty, unlike the corrected document's date in layout B, which uses
  // RequiredDate.
  f.Field(row, 70, kSdDPL, SalesPositionsKey, OptionalDate);
}

// Layout A starts at row 14 and ends this block in row 19, leaving 20 and 21 for the exemption and
// the margin procedure. Layout B starts at 16 and ends in 21, so the fixed rows 22 and 23 serve
// both.
void TailControls(FormBuilder& f, int row, bool layoutA) {
  // row: the remarks' first row.
  f.Field(row, 8, kSdUW1, SalesPositionsKey);
  f.Field(row + 1, 8, kSdUW2, SalesPositionsKey);
  f.Field(row + 2, 9, kSdWYS, SalesPositionsKey);
  f.Field(row + 2, 51, kSdODE, SalesPositionsKey);
  f.Buffer(row + 3, 15, f.s->accountShown, AccountKey, kSdTYB, ShowAccount);
  f.Field(row + 4, 16, kSdZAP, YesNoKey);
  f.Field(row + 4, 64, kSdKZA, PaidAmountKey, SalesPaidAmountCheck);
  f.Field(row + 5, 16, kSdOZA);
  if (layoutA) {
    f.Field(20, 35, kSdRE1, ExemptionKey);
    f.Buffer(21, 16, f.s->marginKindShown, MarginKindKey, kSdKSM, ShowMarginKind);
  }
  f.Field(22, 16, kSdSTV, PostingMarkKey);
  if (layoutA) f.Buffer(22, 19, f.s->marginShown, MarginKey, kSdSTA, ShowMargin);
  // The field exists only in register 1 and only when the state's cashPit is on as the forms are
  // built; a later change of it needs the forms defined again.
  if (Register() == 1 && f.s->cashPit) f.Field(22, 44, kSdPKA, CashPitEntryKey);
  f.Field(22, 69, kSdDAV, nullptr, VatDateCheck);
  f.Buffer(23, 15, f.s->sortShown, SortKey, kSdSDR, ShowSort);
  // Without the markings option the fields are not defined at all, so code that switches them
  // tests the option first.
  if (Markings()) {
    f.Buffer(23, 42, f.s->proceduresShown, ProceduresKey, kSdNKV, ShowProcedures);
    f.Buffer(23, 74, f.s->gtuShown, GtuKey, kSdNKK, ShowGtu);
  }
}

void LayoutA(SalesRegisterState* s) {
  FormBuilder f{s, kLayoutA};
  // The define calls take no table, so these resets decide where the controls go. They must come
  // before the first definition, and the tables of another layout must not be reset in between.
  ResetEditCtrlDefinition(s->forms[kLayoutA], sizeof s->forms[kLayoutA]);
  ResetTextCtrlDefinition(s->formTexts[kLayoutA], sizeof s->formTexts[kLayoutA]);
  f.Text(0, 4, kSdTYV, ShowKind);
  f.Buffer(0, 30, s->receiptNumber, SalesPositionsKey, kSdNUK, ShowReceipt);
  f.Text(0, 67, kSdTRY, ShowBasis);
  f.Text(1, 4, kSdNRV, ShowNumber);
  f.Field(1, 68, kSdDAW, nullptr, SalesIssueDateCheck);
  // Before 2024 the type can be changed in the form. From 2024 it is only shown, as
  // NewSalesDocumentDefaults asks for it before the document is created.
  if (Year() < 2024) f.Buffer(2, 14, s->deliveryShown, DeliveryKey, kSdSTM, ShowDelivery);
  else f.Text(2, 14, kSdSTM, ShowDelivery);
  f.Field(2, 68, kSdDAS, nullptr, SaleDateCheck);
  CurrencyControls(f, 3, 32);
  BuyerControls(f, 4, 3, false);
  EuMarkControls(f, 11);
  f.Field(12, 16, kSdNRZ, SalesPositionsKey);
  f.Field(12, 68, kSdDZM, SalesPositionsKey, OptionalDate);
  PaymentControls(f, 13);
  TailControls(f, 14, true);
  DefineTextCtrl(24, 14, SalesDocSlot(kSdNET), 0)->display = ShowAmount;
  DefineTextCtrl(24, 37, SalesDocSlot(kSdVAT), 0)->display = ShowAmount;
  DefineTextCtrl(24, 64, SalesDocSlot(kSdBRU), 0)->display = ShowAmount;
}

void LayoutB(SalesRegisterState* s) {
  FormBuilder f{s, kLayoutB};
  ResetEditCtrlDefinition(s->forms[kLayoutB], sizeof s->forms[kLayoutB]);
  ResetTextCtrlDefinition(s->formTexts[kLayoutB], sizeof s->formTexts[kLayoutB]);
  f.Text(0, 4, kSdTYV, ShowKind);
  f.Buffer(0, 43, s->marginShown, MarginKey, kSdSTA, ShowMargin);
  f.Text(1, 4, kSdNRV, ShowNumber);
  f.Field(1, 68, kSdDAW, nullptr, SalesIssueDateCheck);
  // The line of the corrected document takes row 2, so the blocks below stand lower than in layout
  // A: currency in row 4, buyer from row 6, payment in row 15.
  f.Text(2, 3, kSdTYM, ShowCorrectedKind);
  f.Field(2, 10, kSdNUK, CorrectionNumberKey);
  f.Field(2, 68, kSdDAK, CorrectionNumberKey, RequiredDate);
  if (Year() < 2024) f.Buffer(3, 14, s->deliveryShown, DeliveryKey, kSdSTM, ShowDelivery);
  else f.Text(3, 14, kSdSTM, ShowDelivery);
  f.Field(3, 68, kSdDAS, nullptr, SaleDateCheck);
  CurrencyControls(f, 4, 34);
  BuyerControls(f, 6, 4, true);
  f.Field(13, 16, kSdTYK, SalesPositionsKey);
  EuMarkControls(f, 14);
  PaymentControls(f, 15);
  TailControls(f, 16, false);
  // A correction totals its differences from KRN and KRV, where layout A shows NET, VAT and BRU.
  DefineTextCtrl(24, 22, SalesDocSlot(kSdKRN), 0)->display = ShowAmount;
  DefineTextCtrl(24, 42, SalesDocSlot(kSdKRV), 0)->display = ShowAmount;
}

// ---- the window of the sale without invoice ------------------------------------------------

std::string PairShown(CodeListPairs pairs, int code, int width) {
  std::string t = CodePairsText(pairs, code, "");
  // The key is cut from the pair's text as in ListText; a text no longer than the key becomes
  // blanks of the full width.
  t = t.size() > 3 ? t.substr(3) : std::string();
  t.resize(static_cast<std::size_t>(width), ' ');
  return t;
}

void FillNonInvoiceBuffers(SalesRegisterState* s) {
  Fill(s->entryKindShown, sizeof s->entryKindShown, PairShown(AuxiliaryEntryKindPairs, SdInt(kSdRE5), 31), 31);
  Fill(s->basisShown, sizeof s->basisShown, ListText(PriceBasisList, SdInt(kSdTRY), 6), 6);
  // FillPickBuffers writes the same buffer from the ordinary delivery list. This function must
  // therefore run after it, or the window would show the wrong list's text.
  Fill(s->deliveryShown, sizeof s->deliveryShown, PairShown(DeliveryTypeReceiptPairs, Delivery(), 20), 20);
}

// The margin lines while RE5 is 2; the procedures not for RE5 1.
void SwitchNonInvoiceFields(SalesRegisterState* s) {
  EditCtrlDefinition* e = s->forms[kLayoutNonInvoice];
  TextCtrlDefinition* t = s->formTexts[kLayoutNonInvoice];
  bool margin = SdInt(kSdRE5) == 2;
  // Input and display are switched together, so a hidden margin line neither takes the cursor nor
  // paints an old value.
  SwitchEntry(e, s->marginKindShown, margin);
  SwitchText(t, SalesDocSlot(kSdKSM), margin);
  SwitchEntry(e, s->marginShown, margin);
  SwitchText(t, SalesDocSlot(kSdSTA), margin);
  if (Markings()) SwitchEntry(e, s->proceduresShown, SdInt(kSdRE5) != 1);
}

// An option outside the list is brought to its nearest end: 0 gives '1' and 7 gives '4'.
char DefaultMarginKind() { return static_cast<char>('0' + std::clamp(RegisterOptions.option102, 1, 4)); }

// RE5 2: gross prices, the margin kind and what is posted, and the margin
// marks; any other kind the remembered price basis without them.
void ApplyEntryKind(SalesRegisterState* s) {
  if (SdInt(kSdRE5) == 2) {
    SdSetInt(kSdTRY, 2);
    // Valid choices already in the record are kept; only missing or foreign codes get a default,
    // so switching the entry kind back and forth does not lose them.
    if (SdChar(kSdKSM) < '1' || SdChar(kSdKSM) > '4') SdSetChar(kSdKSM, DefaultMarginKind());
    if (SdChar(kSdSTA) != '1' && SdChar(kSdSTA) != '2') SdSetChar(kSdSTA, '1');
    // Runs after KSM has been filled, because the margin marks follow the margin kind.
    SetMarginProcedureMarks();
  } else {
    // The basis the user last picked comes back when the margin kind is left, since the margin
    // branch forces TRY to 2.
    SdSetInt(kSdTRY, s->rememberedBasis == 2 ? 2 : 1);
    ClearMarginProcedureMarks();
  }
  // Fields are switched and texts rebuilt only when all codes are final, so the window agrees with
  // the record.
  SwitchNonInvoiceFields(s);
  FillPickBuffers(s);
  FillNonInvoiceBuffers(s);
  FillMarkBuffers(s);
}

bool PickEntryKind(char* buffer) {
  int code = SdInt(kSdRE5);
  if (PickPairCode(" WYBIERZ ", AuxiliaryEntryKindPairs, &code, 10, 7) != 0) return false;
  SdSetInt(kSdRE5, code);
  if (SalesRegisterState* s = State()) ApplyEntryKind(s);
  CopyIntoBuffer(buffer, PairShown(AuxiliaryEntryKindPairs, code, 31).c_str());
  return true;
}
int EntryKindKey(EntryField*, char* buffer, long) { return PickKey(buffer, PickEntryKind); }

bool PickBasis(char* buffer) {
  int code = SdInt(kSdTRY) == 2 ? 2 : 1;
  if (PickListCode("SPOSÓB WYPEŁNIENIA"_cp, PriceBasisList, &code, 10, 61) != 0) return false;
  SdSetInt(kSdTRY, code);
  // The choice is also kept in the state, because ApplyEntryKind overwrites TRY for margin sales
  // and later needs the user's own basis.
  if (SalesRegisterState* s = State()) s->rememberedBasis = code;
  CopyIntoBuffer(buffer, ListText(PriceBasisList, code, 6).c_str());
  return true;
}
int BasisKey(EntryField*, char* buffer, long) {
  // Margin sales are always entered gross, so the basis cannot be changed while RE5 is 2.
  if (SdInt(kSdRE5) == 2) return PassOver();
  return PickKey(buffer, PickBasis);
}

bool PickReceiptDelivery(char* buffer) {
  int code = Delivery();
  if (PickPairCode(kDeliveryTitle, DeliveryTypeReceiptPairs, &code, 11, 54) != 0) return false;
  SdSetChar(kSdSTM, static_cast<char>(code));
  CopyIntoBuffer(buffer, PairShown(DeliveryTypeReceiptPairs, code, 20).c_str());
  // As in PickDelivery, the VAT date is proposed again for a new document once the new type is
  // stored.
  if (Adding()) ProposeSalesVatDate();
  return true;
}
int ReceiptDeliveryKey(EntryField*, char* buffer, long) { return PickKey(buffer, PickReceiptDelivery); }

constexpr auto ShowEntryKind = ShowStateBuffer<&SalesRegisterState::entryKindShown>;
constexpr auto ShowBasisShown = ShowStateBuffer<&SalesRegisterState::basisShown>;
constexpr auto ShowReceiptDelivery = ShowStateBuffer<&SalesRegisterState::deliveryShown>;

void LayoutNonInvoice(SalesRegisterState* s) {
  FormBuilder f{s, kLayoutNonInvoice};
  ResetEditCtrlDefinition(s->forms[kLayoutNonInvoice], sizeof s->forms[kLayoutNonInvoice]);
  ResetTextCtrlDefinition(s->formTexts[kLayoutNonInvoice], sizeof s->formTexts[kLayoutNonInvoice]);
  // The first entry decides which of the later ones are open: RE5 switches the margin lines and
  // the procedures.
  f.Buffer(0, 7, s->entryKindShown, EntryKindKey, kSdRE5, ShowEntryKind);
  f.Buffer(0, 61, s->basisShown, BasisKey, kSdTRY, ShowBasisShown);
  f.Text(1, 3, kSdNRV, ShowNonInvoiceNumber);
  f.Buffer(1, 54, s->deliveryShown, ReceiptDeliveryKey, kSdSTM, ShowReceiptDelivery);
  f.Field(2, 17, kSdDAW, nullptr, NonInvoiceIssueDateCheck);
  f.Field(2, 61, kSdDAS, nullptr, NonInvoiceSaleDateCheck);
  f.Field(3, 21, kSdDAV, nullptr, NonInvoiceVatDateCheck);
  // Most text fields carry this key routine, so the positions can be opened from nearly anywhere
  // in the window.
  f.Field(4, 8, kSdNA1, NonInvoicePositionsKey);
  f.Field(5, 8, kSdOP1, DescriptionKey);
  f.Field(5, 30, kSdOP2, NonInvoicePositionsKey);
  f.Field(6, 8, kSdUW1, NonInvoicePositionsKey);
  f.Field(7, 8, kSdUW2, NonInvoicePositionsKey);
  f.Field(8, 15, kSdSTV, PostingMarkKey);
  if (Markings()) f.Buffer(8, 51, s->proceduresShown, ProceduresKey, kSdNKV, ShowProcedures);
  f.Field(9, 35, kSdRE1, ExemptionKey);
  f.Buffer(10, 35, s->marginKindShown, MarginKindKey, kSdKSM, ShowMarginKind);
  f.Buffer(11, 35, s->marginShown, MarginKey, kSdSTA, ShowMargin);
  f.Field(12, 14, kSdWYS, NonInvoicePositionsKey);
  DefineTextCtrl(15, 14, SalesDocSlot(kSdNET), 0)->display = ShowAmount;
  DefineTextCtrl(15, 37, SalesDocSlot(kSdVAT), 0)->display = ShowAmount;
  DefineTextCtrl(15, 65, SalesDocSlot(kSdBRU), 0)->display = ShowAmount;
}

int NonInvoicePage() { return VatResource<17>(); }

int FormAPage() { return VatResource<15>(); }
int FormBPage() { return VatResource<16>(); }

// ---- the document's defaults -------------------------------------------------------------------

// The default procedure and GTU marks of the options (14: none).
void DefaultMarks() {
  int procedure = RegisterOptions.option131;
  // Values from 1 to 13 name a mark; 0 and 14 set nothing.
  if (procedure >= 1 && procedure < kNoMark) SdSetMark(kSdNKV, procedure, true);
  // Mark 5 is both set and cleared from TTR, after the default procedure. TTR must therefore be
  // filled before this call, and with TTR 'N' the mark ends up off.
  SdSetMark(kSdNKV, 5, SdChar(kSdTTR) == 'T');
  int gtu = RegisterOptions.option132;
  if (gtu >= 1 && gtu < kNoMark) SdSetMark(kSdNKK, gtu, true);
}

std::string DefaultExemptionBasis() {
  int basis = RegisterOptions.option103;
  // An option outside the list gives an empty text, so the list is never read past its ends.
  if (basis < 1 || basis > CodeListCount(ExemptionBasisList)) return std::string();
  return ExemptionBasisList[basis] + 3;
}


// The corrected kind of a new correction (kind 3): Esc stops the add.
bool PickCorrectedKind(int* corrected) {
  // These tables turn the menu position into a kind. Position 0 is only a filler: for register 2
  // from 2024, choice 2 (an advance invoice to a receipt) gives kind 10. A menu text and its code
  // must keep the same place.
  static const int kOld1[] = {0, 1, 7, 8, 9};
  static const int kOld2[] = {0, 1, 7, 8};
  static const int k2024r1[] = {0, 1, 7, 8};
  static const int k2024r2[] = {0, 11, 10, 9};
  const char* const* list;
  const int* codes;
  if (Year() < 2024) {
    static const char* const r1[] = {"                        ", "1. FAKTURA", "2. FAKTURA mały podatnik"_cp,
                                     "3. FAKTURA marża"_cp, "4. FAKTURA do paragonu", nullptr};
    static const char* const r2[] = {"                           ", "1. FAKTURA               FV",
                                     "2. FAKTURA mały podatnik MP"_cp, "3. FAKTURA marża         FM"_cp, nullptr};
    list = Register() == 1 ? r1 : r2;
    codes = Register() == 1 ? kOld1 : kOld2;
  } else {
    static const char* const r1[] = {"                        ", "1. FAKTURA", "2. FAKTURA mały podatnik"_cp,
                                     "3. FAKTURA marża"_cp, nullptr};
    static const char* const r2[] = {"                         ", "1. FAKTURA zaliczkowa",
                                     "2. ZALICZKOWA do paragonu", "3. FAKTURA do paragonu", nullptr};
    list = Register() == 1 ? r1 : r2;
    codes = Register() == 1 ? k2024r1 : k2024r2;
  }
  int chosen = get_menu_function(" WYBIERZ TYP KORYGOWANEGO DOKUMENTU", list, 1, 6, 22);
  // Besides a cancelled menu, an answer beyond the list is refused, so the table of codes is not
  // read outside its entries.
  if (chosen < 1 || chosen > PickListCount(list)) return false;
  *corrected = codes[chosen];
  return true;
}

// REC of a new document under the append lock: the record count plus one;
// and the receipt number of an invoice to a receipt.
int PrepareNewRecordNumber(int) {
  SalesRegisterState* s = State();
  if (s && IsInvoiceToReceipt(Register(), s->entryMode)) SdSetText(kSdNUK, s->receiptNumber);
  // With 120 records the new REC is 121. Deleted records are counted as well, so they do not free
  // their numbers until the table is packed.
  SdSetInt(kSdREC, d4reccount(SalesTable()) + 1);
  return 0;
}

// The next number as the numbering asks for it (a standard number in its
// window, or the free text); 0 or -1.
int PrepareNumber(SalesRegisterState* s) {
  // The whole entry state is reset first, so nothing of the previous document's number can pass
  // into this one.
  SalesEntry = SalesEntryState{};
  SalesEntry.kind = s->kind;
  SalesEntry.registerKind = Register();
  // Nine bytes are copied: the eight of the date and its null.
  std::memcpy(SalesEntry.issueDate, s->workingDate, 9);
  bool standard = RegisterOptions.standardNumbering == 'T';
  int rc = AskDocumentNumberDate(standard ? 1 : 0, 0, 0);
  if (rc != 0) {
    // When the numbering is cancelled or fails, no lock on the sales table may stay behind for
    // other users.
    d4unlock(SalesTable());
    return -1;
  }
  return 0;
}

void StorePreparedNumber() {
  // The number waits in SalesEntry because the record is blanked after it was asked for; this call
  // has to come after d4blank, which would otherwise wipe it.
  if (RegisterOptions.standardNumbering == 'T') {
    StoreDocumentNumber(SalesDoc(kSdPRE), SalesDoc(kSdNRV), SalesDoc(kSdPOS), &SalesEntry.number);
  } else {
    SdSetText(kSdOSM, SalesEntry.freeNumber);
    SdSetChar(kSdRE4, 'N');
  }
}

// The paid amount KZA typed for the advance kinds goes through the
// checks of the advances (the split of the paid amount over the
// positions) and then the sums into the header.
bool AdvanceKind() {
  // Before 2024 this is one kind in register 2 only; from 2024 there are two kinds, whatever the
  // register.
  int kind = Kind();
  if (Year() < 2024) return Register() == 2 && kind == kSaleFP;
  return kind == kSaleZP || kind == kSaleFZ;
}

}  // namespace

void SalesSumsIntoHeader() {
  SalesRegisterState* s = State();
  // The question starts from the present state of NRM, and the mark texts are refilled after it so
  // that they agree with the record whatever was answered.
  char split = SdInt(kSdNRM) >= 1 ? 'T' : 'N';
  AskSplitPayment(&split, SalesExemptSalesMark, Register());
  if (s) FillMarkBuffers(s);
}

namespace {
void SumsIntoHeader() { SalesSumsIntoHeader(); }
}  // namespace

// ---- the forms ---------------------------------------------------------------------------------

void DefineSalesForms(SalesRegisterState* s) {
  LayoutA(s);
  LayoutB(s);
  LayoutNonInvoice(s);
}

void SelectNonInvoiceLayout() {
  SalesRegisterState* s = State();
  BrowseDefinition* b = CurrentBrowse();
  if (!s || !b) return;
  // The layout number and the browse's pointers must change together: SalesFormLabels goes by the
  // number, the browse by the pointers.
  s->layout = kLayoutNonInvoice;
  b->editControls = s->forms[kLayoutNonInvoice];
  b->formTextControls = s->formTexts[kLayoutNonInvoice];
  b->formTextPage = NonInvoicePage;
  b->formPageLines = 17;
}

void NonInvoiceSaleTexts(const char* date) {
  int re5 = SdInt(kSdRE5);
  const char* sale = re5 == 1   ? "sprzedaż wg raportu kasowego"_cp
                     : re5 == 2 ? "sprzedaż z marżą wg raportu kasowego"_cp
                                : "sprzedaż bezrachunkowa"_cp;
  const char* book = re5 == 1 ? "raport kasowy" : re5 == 2 ? "raport kasowy marża"_cp : "bezrachunkowa";
  // A null date is allowed and gives month 0, an empty month name and the year 0000 in the text.
  int month = date ? date4month(date) : 0;
  int year = date ? date4year(date) : 0;
  const char* name = month >= 1 && month <= 12 ? MonthCaptionNames[month - 1] : "";
  // For a date in March 2024 and RE5 1 the buyer line reads "sprzedaż wg raportu kasowego - ", the
  // month's name and 2024.
  SdSetText(kSdNA1, PrintfQStr("%s - %s %04i", sale, name, year));
  int issueMonth = date4month(f4ptr(SalesDoc(kSdDAW)));
  SdSetText(kSdOP1, PrintfQStr("sprzedaż - %02i.%04i"_cp, issueMonth, year));
  SdSetText(kSdOP2, book);
}

void SelectSalesBrowseLayout(int kind) {
  SalesRegisterState* s = State();
  BrowseDefinition* b = CurrentBrowse();
  if (!s || !b) return;
  int layout;
  if (kind == 3 || kind == 4) layout = kLayoutB;
  else if (kind == 1 || kind == 2 || (kind >= 5 && kind <= 11)) layout = kLayoutA;
  else return;
  s->layout = layout;
  b->editControls = s->forms[layout];
  b->formTextControls = s->formTexts[layout];
  b->formTextPage = layout == kLayoutA ? FormAPage : FormBPage;
  b->formPageLines = 25;
}

void SwitchSalesFormFields() {
  SalesRegisterState* s = State();
  if (!s) return;
  int kind = Kind();
  bool margin = kind == kSaleFM || (kind == 3 && SdInt(kSdTYM) == kSaleFM);
  bool marginKind = kind == kSaleFM && Year() >= kFirstMarginKindYear;
  bool receipt = IsInvoiceToReceipt(Register(), s->entryMode);
  // The switches are set in all layouts and not just the current one, so a later change of layout
  // meets no stale states.
  for (int l = 0; l < kLayoutCount; ++l) {
    EditCtrlDefinition* e = s->forms[l];
    TextCtrlDefinition* t = s->formTexts[l];
    SwitchEntry(e, s->marginShown, margin);
    SwitchText(t, SalesDocSlot(kSdSTA), margin);
    SwitchEntry(e, s->marginKindShown, marginKind);
    SwitchText(t, SalesDocSlot(kSdKSM), marginKind);
    SwitchEntry(e, s->receiptNumber, receipt);
    // An invoice linked to a pro forma shows the number from NUK beside its kind but does not let
    // it be edited: only the text is switched on, the entry needs a receipt.
    bool linked = Register() == 1 && (kind == 1 || kind == 2 || kind == 9) && SdInt(kSdTYM) == 6;
    SwitchText(t, SalesDocSlot(kSdNUK), l == kLayoutB || receipt || linked);
    SwitchEntry(e, s->sortShown, !receipt && !Oss());
    if (Markings()) {
      SwitchEntry(e, s->proceduresShown, !Oss());
      SwitchEntry(e, s->gtuShown, !Oss());
    }
  }
  // Layout B's corrected number is an entry of its own, always shown.
  SwitchText(s->formTexts[kLayoutB], SalesDocSlot(kSdNUK), true);
}

void FillSalesFormBuffers() {
  SalesRegisterState* s = State();
  if (!s) return;
  // The margin marks follow the margin kind.
  if (Kind() == kSaleFM || SdInt(kSdTYM) == kSaleFM || (Kind() == kSaleBR && SdInt(kSdRE5) == 2))
    SetMarginProcedureMarks();
  FillPickBuffers(s);
  FillMarkBuffers(s);
  // The receipt field needs its full 20 characters even when NUK is empty, because its entry is as
  // wide as the buffer's text.
  Fill(s->receiptNumber, sizeof s->receiptNumber, SdText(kSdNUK), 20);
}

void SalesFormLabels() {
  SalesRegisterState* s = State();
  // A negative layout means that none has been chosen yet, so there is no page to label.
  if (!s || s->layout < 0) return;
  if (s->layout == kLayoutNonInvoice) {
    if (SdInt(kSdRE5) == 2) {
      w4num_att(10, 0, "procedura marży..................."_cp, 34, kPageAttr);
      w4num_att(11, 0, "co księgować?....................."_cp, 34, kPageAttr);
    }
    if (Markings()) w4num_att(8, 40, "procedury:", 10, kPageAttr);
    return;
  }
  int kind = Kind();
  bool correction = kind == 3 || kind == 4;
  if (!correction && Register() == 1 && s->cashPit) w4num_att(22, 27, "czy PIT kasowy ?", 16, kPageAttr);
  // The labels are painted only for fields that SwitchSalesFormFields opens, so the two sets of
  // conditions have to be changed together.
  bool margin = kind == kSaleFM || (correction && SdInt(kSdTYM) == kSaleFM);
  if (!correction && margin && Year() >= kFirstMarginKindYear)
    w4num_att(21, 0, "procedura marży"_cp, 15, kPageAttr);
  if (correction && margin) w4num_att(0, 28, "co księgować?"_cp, 13, kPageAttr);
  if (!correction) {
    if (IsInvoiceToReceipt(Register(), s->entryMode)) {
      w4num_att(0, 27, "nr", 2, kPageAttr);
    } else if (Register() == 1 && (kind == 1 || kind == 2 || kind == 9) && SdInt(kSdTYM) == 6) {
      w4num_att(0, 27, "do", 2, kPageAttr);
    }
  }
  const char* total = correction ? "RAZEM KOREKTY:" : "RAZEM:";
  w4num_att(24, 0, total, static_cast<int>(std::strlen(total)), kValueAttr);
  // The fixed page already carries the captions of both mark fields. Without the option 42 blanks
  // from column 31 cover them, up to column 72.
  if (!Markings()) w4num_att(23, 31, std::string(42, ' ').c_str(), 42, kPageAttr);
}

void RedrawSalesForm() {
  BrowseDefinition* b = CurrentBrowse();
  // Without an open form window this does nothing, so key and check routines may call it at any
  // time.
  if (!b || b->formWindow < 0) return;
  int r = w4select(b->formWindow);
  wyswietl_edit_window_modify(b, b->formWindow, kPageAttr, kValueAttr);
  EntryDisplayWindow(b->formWindow);
  // The window selected before is made current again, so the caller goes on painting where it was.
  w4select(r);
}

// ---- new and changed documents ---------------------------------------------------------------

int NewSalesDocumentDefaults() {
  SalesRegisterState* s = State();
  DbfTable* t = SalesTable();
  if (!s || !t) return -1;
  const int year = Year();
  const int kind = s->kind;
  // Clearing both marks first makes Adding() false until the append succeeds, even if this
  // function returns early.
  s->appended = 0;
  s->modifying = 0;
  ClearRateRows();
  // Twenty blanks, not an empty text: the entry takes its width from the buffer.
  std::memset(s->receiptNumber, ' ', 20);
  s->receiptNumber[20] = 0;
  SelectSalesBrowseLayout(kind);

  // The delivery type (from 2024) and the corrected kind are asked first:
  // Esc there adds nothing, and no number is taken for it.
  int type = s->deliveryType >= 1 && s->deliveryType <= 9 ? s->deliveryType : 1;
  if (year >= 2024 && kind != 2 && kind != 4) {
    if (PickListCode(kDeliveryTitle, DeliveryTypeList, &type, 4, 22) != 0) return -1;
    s->deliveryType = type;
  }
  int corrected = 0;
  if (kind == 3 && !PickCorrectedKind(&corrected)) return -1;
  // Kind 4 has only one kind to correct, so nothing is asked.
  if (kind == 4) corrected = 2;

  if (PrepareNumber(s) != 0) return -1;

  // Blanking waits until all questions have been answered, so a cancelled add leaves the record
  // buffer as it was. Everything the document needs is set again below.
  d4blank(t);
  d4changed(t, 0);
  SdSetInt(kSdTYV, kind);
  SdSetInt(kSdTYM, corrected);
  SdSetText(kSdWAL, "PLN");
  SdSetNumber(kSdKVA, 1);
  SdSetNumber(kSdKKS, 1);
  SdSetText(kSdNKV, "NNNNNNNNNNNNN");
  SdSetText(kSdNKK, "NNNNNNNNNNNNN");
  if (year < 2024) {
    SdSetChar(kSdTTR, 'N');
    SdSetChar(kSdANU, 'T');
    SdSetText(kSdKRA, "POLSKA");
    SdSetChar(kSdRE3, 'T');
  } else {
    // Kinds 2 and 4 were not asked for a type and count as type 1 here.
    int t2 = kind == 2 || kind == 4 ? 1 : type;
    // Type 7 or 9 gives TTR and ANU 'T', type 2 or 5 only ANU. Type 4 differs in more fields and
    // is handled below.
    SdSetChar(kSdTTR, t2 == 7 || t2 == 9 ? 'T' : 'N');
    SdSetChar(kSdANU, t2 == 2 || t2 == 5 || t2 == 7 || t2 == 9 ? 'T' : 'N');
    SdSetChar(kSdRE3, 'T');
    SdSetText(kSdKRA, "POLSKA");
    if (t2 == 4) {
      SdSetText(kSdWAL, "EUR");
      SdSetChar(kSdRE3, 'N');
      SdSetChar(kSdANU, 'N');
      // The preset country is taken away again, so that CountryCheck makes the user choose one.
      SdSetText(kSdKRA, "");
    }
  }
  if (kind == kSaleFM) SdSetChar(kSdKSM, static_cast<char>('0' + std::clamp(RegisterOptions.option102, 1, 4)));
  StorePreparedNumber();
  SdSetInt(kSdTYB, 1);
  bool margin = kind == kSaleFM || (kind == 3 && corrected == kSaleFM);
  // Margin documents are priced gross (2) and start with '1' in STA, others start net (1).
  SdSetInt(kSdTRY, margin ? 2 : 1);
  if (margin) SdSetChar(kSdSTA, '1');
  // Kinds 2, 4 and 5 are fixed at '1'. Before 2024 the state's type is used as it stands, so the
  // next line catches a value outside '1' to '9'.
  char delivery = kind == 2 || kind == 4 || kind == 5 ? '1' : static_cast<char>('0' + (year >= 2024 ? type : s->deliveryType));
  if (delivery < '1' || delivery > '9') delivery = '1';
  SdSetChar(kSdSTM, delivery);
  SdSetText(kSdDAW, s->workingDate);
  SdSetText(kSdDAS, s->workingDate);
  SdSetText(kSdDAV, s->workingDate);
  // Under the cash method this kind starts without a VAT date; SalesPaidAmountCheck has it worked
  // out again when the paid amount is entered.
  if (RegisterOptions.cashMethodVat == 'T' && kind == kSaleMP) SdSetText(kSdDAV, "        ");
  SdSetChar(kSdZAP, 'N');
  SdSetChar(kSdSTV, 'T');
  SdSetChar(kSdPKA, s->cashPit && IsCashPitSale(0) ? 'T' : 'N');
  // An entry mode of 0 is stored as '1', a mode of 3 as '3'.
  SdSetChar(kSdSDR, static_cast<char>('0' + std::max(s->entryMode, 1)));
  SdSetText(kSdWYS, IssuingPerson().c_str());
  SdSetText(kSdPLA, RegisterOptions.salesPaymentForm);
  SdSetText(kSdRE1, DefaultExemptionBasis().c_str());
  DefaultMarks();
  // The option without goods data comes first and gives 1, rate sums alone give 2, and full
  // positions 0.
  SdSetInt(kSdTFA, RegisterOptions.noGoodsData == 'T' ? 1 : RateSumsOnly() ? 2 : 0);
  SdSetText(kSdOP1, kind == 3 ? "korekta sprzedaży"_cp : "sprzedaż"_cp);
  // This follows DefaultMarks, so the marks of the margin procedure are laid over the defaults
  // from the options.
  if (margin) SetMarginProcedureMarks();
  SwitchSalesFormFields();
  FillSalesFormBuffers();
  // The mark is cleared so that the append does not take the filled buffer for a pending change of
  // the record it came from.
  d4changed(t, 0);
  // REC is set by the callback while the append lock is held, so two stations cannot get the same
  // number.
  int rc = lock_and_append(t, PrepareNewRecordNumber, nullptr);
  d4unlock(t);
  if (rc != 0) return -1;
  // Set only after success: from here on Adding() is true as long as the table stays on this
  // record.
  s->appended = d4recno(t);
  return 0;
}

void PrepareSalesDocumentModify() {
  SalesRegisterState* s = State();
  if (!s) return;
  // With no appended record the routines that propose dates, rates of payment and positions for a
  // new document stay quiet.
  s->appended = 0;
  s->modifying = 1;
  s->kind = Kind();
  SelectSalesBrowseLayout(s->kind);
  // Each repair below is made in the record buffer only: it is stored with
  // the change, and Esc reads the stored document back unchanged.
  bool changed = false;
  auto repair = [&](bool needed, auto apply) {
    if (needed) {
      apply();
      changed = true;
    }
  };
  int procedure = RegisterOptions.option131;
  // The question stands last in the condition, so the user is asked only when the document has no
  // procedure mark, the option names one and markings are in use. Esc declines.
  if (!SdAnyMark(kSdNKV) && procedure >= 1 && procedure < kNoMark && Markings() &&
      Pytanie(MSGID(kMsgDefaultProcedure)) != kKeyEsc)
    repair(true, [&] { SdSetMark(kSdNKV, procedure, true); });
  repair(SdChar(kSdSDR) == '0' || SdChar(kSdSDR) == ' ', [] { SdSetChar(kSdSDR, '1'); });
  int akt = SdInt(kSdAKT);
  // In register 1 sort '3' is kept only for AKT 1 and 3. Otherwise the document becomes sort '1',
  // and kind 1 or 7 becomes 9, the invoice to a receipt.
  if (Register() == 1 && SdChar(kSdSDR) == '3' && akt != 1 && akt != 3) {
    repair(true, [&] {
      SdSetChar(kSdSDR, '1');
      if (Kind() == 1 || Kind() == 7) SdSetInt(kSdTYV, 9);
    });
    // The repair may have changed TYV, so the state's kind and the layout are taken from it again.
    s->kind = Kind();
    SelectSalesBrowseLayout(s->kind);
  }
  // Each of the four T/N fields gets its usual value when it holds neither letter; valid ones stay
  // untouched.
  repair(SdChar(kSdANU) != 'N' && SdChar(kSdANU) != 'T', [] { SdSetChar(kSdANU, 'T'); });
  repair(SdChar(kSdTTR) != 'T' && SdChar(kSdTTR) != 'N', [] { SdSetChar(kSdTTR, 'N'); });
  repair(SdChar(kSdRE3) != 'N' && SdChar(kSdRE3) != 'T', [] { SdSetChar(kSdRE3, 'T'); });
  repair(SdChar(kSdSTV) != 'N' && SdChar(kSdSTV) != 'T', [] { SdSetChar(kSdSTV, 'T'); });
  repair(SdBlank(kSdKRA), [] { SdSetText(kSdKRA, "POLSKA"); });
  repair(SdInt(kSdNRM) == 1 && !SdMark(kSdNKV, 13), [] { SdSetMark(kSdNKV, 13, true); });
  if (SdBlank(kSdPKA)) SdSetChar(kSdPKA, s->cashPit && IsCashPitSale(0) ? 'T' : 'N');
  (void)changed;
  // Switching and filling come last because both read the fields repaired above.
  SwitchSalesFormFields();
  FillSalesFormBuffers();
}

int NewNonInvoiceSaleDefaults() {
  SalesRegisterState* s = State();
  DbfTable* t = SalesTable();
  if (!s || !t) return -1;
  s->appended = 0;
  s->modifying = 0;
  s->kind = kSaleBR;
  // A mode left from an earlier invoice would make PrepareNewRecordNumber treat this sale as an
  // invoice to a receipt.
  s->entryMode = 0;
  s->rememberedBasis = 1;
  ClearRateRows();
  std::memset(s->receiptNumber, ' ', 20);
  s->receiptNumber[20] = 0;
  if (PrepareNumber(s) != 0) return -1;
  d4blank(t);
  d4changed(t, 0);
  SdSetInt(kSdTYV, kSaleBR);
  SdSetChar(kSdSDR, '2');
  StorePreparedNumber();
  SdSetInt(kSdTYB, 1);
  SdSetInt(kSdTRY, 1);
  SdSetChar(kSdSTM, '1');
  SdSetText(kSdDAW, s->workingDate);
  SdSetText(kSdDAS, s->workingDate);
  SdSetText(kSdDAV, s->workingDate);
  // Unlike an invoice, this sale starts as paid, with the first payment form of the list.
  SdSetChar(kSdZAP, 'T');
  SdSetText(kSdPLA, PaymentFormList[1] + 3);
  SdSetChar(kSdANU, 'N');
  SdSetChar(kSdTTR, 'N');
  SdSetChar(kSdSTV, 'T');
  SdSetChar(kSdRE3, 'T');
  SdSetText(kSdWYS, IssuingPerson().c_str());
  SdSetText(kSdWAL, "PLN");
  SdSetText(kSdKRA, "POLSKA");
  SdSetNumber(kSdKVA, 1);
  SdSetNumber(kSdKKS, 1);
  SdSetText(kSdRE1, DefaultExemptionBasis().c_str());
  SdSetText(kSdNKV, "NNNNNNNNNNNNN");
  SdSetText(kSdNKK, "NNNNNNNNNNNNN");
  int procedure = RegisterOptions.option131;
  // Only the procedure is preset here; the GTU marks stay at N, and PositionsKeyOf clears them
  // again after the positions.
  if (procedure >= 1 && procedure < kNoMark) SdSetMark(kSdNKV, procedure, true);
  SdSetChar(kSdPKA, 'N');
  SdSetInt(kSdTFA, RegisterOptions.noGoodsData == 'T' ? 1 : RateSumsOnly() ? 2 : 0);
  SelectNonInvoiceLayout();
  // The order of the two fills matters: the second replaces the delivery text with that of the
  // receipt list.
  FillPickBuffers(s);
  FillNonInvoiceBuffers(s);
  FillMarkBuffers(s);
  SwitchNonInvoiceFields(s);
  d4changed(t, 0);
  // Same append as for an invoice: the callback numbers the record under the lock, the lock is
  // released whatever the result, and the record counts as new only on success.
  int rc = lock_and_append(t, PrepareNewRecordNumber, nullptr);
  d4unlock(t);
  if (rc != 0) return -1;
  s->appended = d4recno(t);
  return 0;
}

void PrepareNonInvoiceSale(bool modify) {
  SalesRegisterState* s = State();
  if (!s) return;
  s->appended = 0;
  s->modifying = modify ? 1 : 0;
  s->kind = kSaleBR;
  s->entryMode = 0;
  if (modify) {
    // In the record buffer only, stored with the change.
    if (SdBlank(kSdRE1)) SdSetText(kSdRE1, DefaultExemptionBasis().c_str());
    if (SdChar(kSdKSM) < '1' || SdChar(kSdKSM) > '4') SdSetChar(kSdKSM, DefaultMarginKind());
    if (SdChar(kSdSTA) != '1' && SdChar(kSdSTA) != '2') SdSetChar(kSdSTA, '1');
    SdSetInt(kSdRE5, SdInt(kSdRE5));
  }
  // The stored basis becomes the one that ApplyEntryKind returns to when the user leaves the
  // margin kind.
  s->rememberedBasis = SdInt(kSdTRY) == 2 ? 2 : 1;
  SelectNonInvoiceLayout();
  FillPickBuffers(s);
  FillNonInvoiceBuffers(s);
  FillMarkBuffers(s);
  SwitchNonInvoiceFields(s);
}

// ---- positions from the form ------------------------------------------------------------------

int SalesPriceBasisOfKey(int key) {
  // Margin overrides both the key and the option, for kind 8, its corrections and the margin sale
  // without invoice.
  if (MarginDocument() || (Kind() == kSaleBR && SdInt(kSdRE5) == 2)) return 2;
  switch (RegisterOptions.option128) {
    case 1: return 1;
    case 2: return 2;
    // With no fixed basis in the options the key decides: F5 gross (2), F4 or another key net (1).
    default: return key == kKeyF5 ? 2 : 1;
  }
}

int EnterSalesPositionsWithBasis(int basis) {
  // For OSS the positions are refused until a country is chosen, and the negative result tells the
  // caller that nothing was entered.
  if (Oss() && SdBlank(kSdKRA)) {
    MessageWindow(kMwWarning, MSGID(kMsgNoCountry1), MSGID(kMsgNoCountry2), nullptr);
    return -1;
  }
  // Any basis but 1 and 2 means the document's own; EnterSalesDocumentPositions passes 0 for that.
  if (basis != 1 && basis != 2) basis = SdInt(kSdTRY) == 2 ? 2 : 1;
  int window = Desktop.currentWindow;
  int rc = SalesPositionsBrowse(SdNumber(kSdUPU) != 0 ? 1 : 0, Kind(), basis, 0, Register());
  // The browse works in windows of its own, so the caller's window is selected again even when it
  // failed.
  w4select(window);
  if (rc < 0) return rc;
  // TRY is stored only after a successful browse and before the sums, so a failed one leaves the
  // basis as it was and the totals are made with the new one.
  SdSetInt(kSdTRY, basis);
  if (SumSalesPositions(0) != 0) return -1;
  SumsIntoHeader();
  return rc;
}

int EnterSalesDocumentPositions() { return EnterSalesPositionsWithBasis(0); }

int SalesPositionsKey(EntryField*, char*, long) { return PositionsKeyOf(false); }

int SalesPaidAmountCheck(EntryField*) {
  double paid = SdNumber(kSdKZA);
  // A new document without an amount yet (its positions still to come)
  // says nothing about being paid: the mark stays as the user set it.
  const bool noAmountYet = Adding() && ROUND(SalesDocumentGross(nullptr), 2) == 0;
  // For the advance kinds the order is fixed: the amount is spread over the positions, these are
  // summed, and the sums go into the header. A failure in either of the first two keeps the cursor
  // in the field.
  if (AdvanceKind()) {
    if (SplitAdvanceOverPositions(paid) != 0) return -1;
    if (SumSalesPositions(0) != 0) return -1;
    SumsIntoHeader();
  } else if (Kind() != kSaleZP && !noAmountYet) {
    SdSetChar(kSdZAP, AmountFullyPaid(SalesDocumentGross(nullptr), paid) ? 'T' : 'N');
  }
  if (Adding()) {
    if (!noAmountYet) UpdateSalesPaidFlag();
    // The VAT date is worked out after the paid flag has been updated, and only for a new
    // document.
    RecomputeSalesCashMethodVatDate();
  }
  RedrawSalesForm();
  return 0;
}
