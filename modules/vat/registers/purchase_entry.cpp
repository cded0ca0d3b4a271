// The entry of a purchase document (see purchase_entry.h).
#include "modules/vat/registers/purchase_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/posting/exchange_rates.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/settings.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/numbering/option_counter.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/purchase_positions.h"
#include "modules/vat/positions/rate_table.h"
#include "modules/vat/posters/purchase_posting.h"
#include "modules/vat/registers/purchase_document.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_payments.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/totals/purchase/purchase_cash.h"

namespace {

// Drives the entry form of a purchase document from the new record to the work after saving.
// NewPurchaseDocument fills and appends a record at once, PreparePurchaseModify loads an existing
// one, and SelectPurchaseForm gives the browse the control set that fits the kind. Key and check
// routines then change the current record and redraw the form. The register state links them: its
// appended record number tells a new document from an older one, and its number buffers reach the
// record through StorePurchaseNumbers. The last part applies similar payment and VAT date rules to
// sales documents.
constexpr unsigned kMsgPostQuestion = 111;       // "Czy zaksięgować pozycję?"
constexpr unsigned kMsgSplitPayment = 2701;      // "Czy mechanizm podzielonej płatności?"
constexpr unsigned kMsgChooseTN = 2702;          // "Wybierz 'T'-Tak lub 'N'-Nie"
constexpr unsigned kMsgOtherYear = 50132;        // "Rok różny od rozrachunkowego!"
constexpr unsigned kMsgEmptyField = 50140;       // "Pole nie może być puste."

// The VAT RR counter and the parts of the number around it.
constexpr int kOptionRrCounter = 82;
// The split-payment limit, in PLN.
constexpr double kSplitPaymentLimitPln = 15000.0;
// The last working year with the split-payment question of purchases.
constexpr int kLastSplitQuestionYear = 2020;
// Payment forms that pay at once: "GOTÓWKA", "CZEK Nr", "ZAPŁACONO
// GOTÓWKĄ", "KARTA PŁATNICZA".
bool PaidForm(int position) { return position == 1 || position == 3 || position == 6 || position == 7; }

constexpr int kFormPageAttr = 23, kFormValueAttr = 31;
// The rows of the text pages of the forms.
constexpr int kFormPageRows = 23;

PurchaseRegisterState* State() { return CurrentPurchaseRegister(); }
int Year() { return MainOptions.workingYear; }
// The document is the new one appended for the form being filled.
bool Adding() {
  PurchaseRegisterState* s = CurrentPurchaseRegister();
  DbfTable* t = PurchaseTable();
  // The appended record must still be the current one; when the table stands elsewhere, the rules
  // for new documents do not apply.
  return s && t && s->appended > 0 && d4recno(t) == s->appended;
}
bool Simplified() { return RegisterOptions.vatRateSumsOnly == 'T'; }
bool CashMethodVat() { return RegisterOptions.cashMethodVat == 'T'; }
int Kind() { return PdInt(kPdTYV); }

// The form again after a check or a key changed what it shows.
void RedrawForm() {
  // Does nothing while no form is open, so that checks can call it freely. The window selected
  // before is restored.
  BrowseDefinition* b = CurrentBrowse();
  if (!b || b->formWindow < 0) return;
  int r = w4select(b->formWindow);
  wyswietl_edit_window_modify(b, b->formWindow, kFormPageAttr, kFormValueAttr);
  EntryDisplayWindow(b->formWindow);
  w4select(r);
}

// The target comes first and the source second.
void CopyDate(int to, int from) { ToFieldCopyField(PurchaseDoc(to), PurchaseDoc(from)); }

// The text buffer of 45 characters from the two parts of a number.
void NumberIntoBuffer(char* buffer, int first, int second) {
  // The form edits two fields as one text of 45 characters, in a buffer of 46 bytes. Both parts
  // are joined at full width, blanks included, so that NumberFromBuffer can split them at the same
  // place.
  std::string s(f4ptr(PurchaseDoc(first)), f4len(PurchaseDoc(first)));
  s.append(f4ptr(PurchaseDoc(second)), f4len(PurchaseDoc(second)));
  s.resize(45, ' ');
  std::memcpy(buffer, s.data(), 45);
  buffer[45] = 0;
}
// Splits at the width of the first field, not at a blank: were that field 20 wide, the 21st
// character would begin the second one. A short text is padded, so both fields are fully
// overwritten.
void NumberFromBuffer(const char* buffer, int first, int second) {
  DbfField* a = PurchaseDoc(first);
  DbfField* b = PurchaseDoc(second);
  std::string s(buffer, strnlen(buffer, 45));
  s.resize(45, ' ');
  std::size_t la = f4len(a);
  f4assign(a, s.substr(0, la).c_str());
  f4assign(b, s.substr(la, f4len(b)).c_str());
}
void BlankBuffer(char* buffer) {
  std::memset(buffer, ' ', 45);
  buffer[45] = 0;
}

// ---- key routines -----------------------------------------------------------------------

// Reads a key with the help entries of the positions keys shown.
int ReadPositionsKey() {
  // The help entries stand only while the key is awaited; they are removed again so that other
  // fields do not show them.
  if (Simplified()) {
    set_fun_help("F4", "Netto", 4);
    set_fun_help("F5", "Brutto", 5);
  } else {
    set_fun_help("F4", "Poz.Netto", 4);
    set_fun_help("F5", "Poz.Brutto", 5);
  }
  int key = g4char();
  remove_fun_help("F4");
  remove_fun_help("F5");
  return key;
}

// The positions of the document, or the rate table in the simplified
// mode, entered from the form with the basis of the key.
void EnterPositionsWithBasis(int basis) {
  PurchaseRegisterState* s = State();
  int kind = Kind();
  // The positions take the document's number (and their browse shows it).
  StorePurchaseNumbers();
  // Entering positions may select other windows, so the form's own is remembered here.
  int window = Desktop.currentWindow;
  if (Simplified()) {
    if (s) {
      RateTableWindow(&s->rateTable, kind, basis);
      s->rateTableUsed = 1;
    }
  } else {
    PdSetInt(kPdTRY, basis);
    // After a negative result the totals are not carried over, and the header keeps the sums it
    // had.
    if (EnterPurchasePositions(0, kind, basis) < 0) {
      w4select(window);
      RedrawForm();
      return;
    }
    if (s) s->positionsEntered = 1;
  }
  w4select(window);
  // This order must stay: PurchaseTotalsToHeader sets the paid mark ZAP, which
  // PaidAmountAfterPositions then reads.
  PurchaseTotalsToHeader(kind);
  if (Adding()) PaidAmountAfterPositions();
  RedrawForm();
}

// F4 opens the positions with basis 1 (net), F5 with basis 2 (gross), and Enter is returned
// afterwards so that the form moves on. On a document not being added the key is handed back
// untouched. Outside the simplified mode, kinds 1 and 3 get the positions only where allKinds is
// set.
int PositionsKeyOf(bool allKinds) {
  int key = ReadPositionsKey();
  if (!Adding()) return key;
  if (key != kKeyF4 && key != kKeyF5) return key;
  int kind = Kind();
  if (!Simplified() && !allKinds && kind != 2 && kind != 4 && kind != 5 && kind != 6) return key;
  EnterPositionsWithBasis(key == kKeyF4 ? 1 : 2);
  return kKeyEnter;
}

// Passes over a field of the seller while a seller code is filled.
bool SellerCodeFilled() { return !PdBlank(kPdKDO); }

int PositionsKeyWithoutSeller(EntryField*, char*, long) {
  if (SellerCodeFilled()) return kKeyEnter;
  return PositionsKeyOf(true);
}

int CountryKeyWithoutSeller(EntryField* field, char* buffer, long) {
  if (SellerCodeFilled()) return kKeyEnter;
  return CountryListKey(field, buffer, kCountryReturnName);
}

// F4 of the currency: the countries with a currency, by the acquisition
// type (EU for type 2, outside it for 3 and 4).
int CurrencyListKey(EntryField* field, char* buffer, long) {
  int type = PdInt(kPdSTM);
  int flags = type == 2 ? 3 : (type == 3 || type == 4) ? 5 : 1;
  return CountryListKey(field, buffer, flags);
}

// A blank currency counts as PLN.
bool InPln() {
  std::string w = PdText(kPdWAL);
  return w.empty() || w == "PLN";
}

// In PLN the rate fields are passed over, which keeps the rate of 1 that CurrencyCheck puts there.
int RateFieldKey(EntryField*, char*, long) {
  if (InPln()) return kKeyEnter;
  return g4char();
}

// A code chosen from a list for the numeric field being edited: into the
// record and into the field's edit buffer (right-aligned in its width), so
// that leaving the field keeps it instead of the code typed before.
void SetPickedCode(int id, char* buffer, int code) {
  // The present length of the buffer serves as the field's width: in two places code 7 becomes "
  // 7". A code too long for the buffer goes into the record alone.
  PdSetInt(id, code);
  if (buffer) {
    int width = static_cast<int>(std::strlen(buffer));
    std::string text = std::to_string(code);
    if (static_cast<int>(text.size()) <= width) {
      std::memset(buffer, ' ', static_cast<std::size_t>(width));
      std::memcpy(buffer + width - static_cast<int>(text.size()), text.data(), text.size());
    }
  }
  RedrawForm();
}

int AcquisitionTypeKey(EntryField*, char* buffer, long) {
  int kind = Kind();
  // The remaining kinds pass over the field; NewPurchaseDocument has given them type 1.
  if (kind != 1 && kind != 3 && kind != 6) return kKeyEnter;
  int key = g4char();
  // Enter opens the list just as F4 does, while other keys go back to the form for ordinary
  // editing. Enter is also the result when the list is left without a choice, so the form moves on
  // either way.
  if (key != kKeyEnter && key != kKeyF4) return key;
  int type = PdInt(kPdSTM);
  if (PickAcquisitionType(Year(), &type, 6, 10) == 0) SetPickedCode(kPdSTM, buffer, type);
  return kKeyEnter;
}

int FundKey(EntryField*, char* buffer, long) {
  int key = g4char();
  if (key != kKeyEnter && key != kKeyF4) return key;
  int fund = PdInt(kPdTYM);
  if (PickListCode(" WYBIERZ ", PromotionFundList, &fund, 6, 20) == 0) SetPickedCode(kPdTYM, buffer, fund);
  return kKeyEnter;
}

// F4 of the payment form: the text after the key of the chosen form.
int PaymentFormKey(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  remove_fun_help("F4");
  if (key != kKeyF4) return key;
  int position = PaymentFormIndex(PurchaseDoc(kPdPLA));
  // PaymentFormIndex answers with the count plus one for a text not in the list; the menu then
  // starts at its first item.
  if (position > PickListCount(PaymentFormList)) position = 1;
  if (PickListCode(" WYBIERZ ", PaymentFormList, &position, 10, 20) == 0) {
    const char* text = PaymentFormList[position] + 3;
    PdSetText(kPdPLA, text);
    // The edit buffer gets the text as well, cut or padded to its length, so that leaving the
    // field does not bring back the old text.
    std::size_t n = std::strlen(buffer);
    std::string shown = text;
    shown.resize(n, ' ');
    std::memcpy(buffer, shown.data(), n);
    if (Adding()) {
      // The paid mark is set first, because the VAT date is derived from it.
      SetPurchasePaidByForm();
      if (CashMethodVat()) UpdateCashMethodVatDate();
    }
    RedrawForm();
    return kKeyEnter;
  }
  return -1;
}

// The mark can be edited only where the kind and the posting mark allow it; otherwise the field is
// passed over.
int CashPitKey(EntryField* field, char* buffer, long value) {
  if (!IsCashPitPurchase(0)) return kKeyEnter;
  return wybierz_tak_nie(field, buffer, value);
}

// The two targets are shared variables, so they are pointed at this document's fields before each
// use of the list.
int DescriptionKey(EntryField* field, char* buffer, long) {
  descriptionTarget1 = PurchaseDoc(kPdOP1);
  descriptionTarget2 = PurchaseDoc(kPdOP2);
  return EventDescriptionListKey(field, buffer, 0);
}

// ---- checks -----------------------------------------------------------------------------

// The year warning of a date field (accepted afterwards).
void WarnOtherYear(const char* date) {
  char year[5] = {date[0], date[1], date[2], date[3], 0};
  if (std::atoi(year) != Year()) MessageWindow(kMwError, MSGID(kMsgOtherYear), nullptr);
}

int NonEmptyDate(EntryField* field) { return test_daty_niepustej(field) == 0 ? 0 : -1; }
int OptionalDate(EntryField* field) { return test_daty(field) == 0 ? 0 : -1; }

int PaymentFormChanged(EntryField*) {
  // On an older document a changed form of payment leaves the paid mark as it is.
  if (!Adding()) return 0;
  SetPurchasePaidByForm();
  // For kind 6 the VAT date hangs on payment. Without the cash method it is blanked, with it the
  // date follows from the paid mark just set.
  if (Kind() == 6) {
    if (!CashMethodVat()) EmptyField(PurchaseDoc(kPdDAV));
    else UpdateCashMethodVatDate();
  }
  RedrawForm();
  return 0;
}

// A new document whose positions are still to come has no amount due yet.
bool NoAmountDueYet() {
  // The simplified mode enters no positions, so there the amount alone decides.
  PurchaseRegisterState* s = State();
  if (!Simplified() && s && !s->positionsEntered) return true;
  return ROUND(PurchaseAmountDue(), 2) == 0;
}

int PaidAmountChanged(EntryField*) {
  if (!Adding()) return 0;
  // Without an amount due the paid amount says nothing about being paid:
  // the mark stays as the user set it.
  if (!NoAmountDueYet()) UpdatePurchasePaidFlag();
  int kind = Kind();
  // Runs after the paid mark is settled, since the date rule reads it. Kind 6 is treated as after
  // a change of the payment form; kind 1 has a date tied to payment only under the cash method.
  if (kind == 6) {
    if (!CashMethodVat()) EmptyField(PurchaseDoc(kPdDAV));
    else UpdateCashMethodVatDate();
  } else if (kind == 1 && CashMethodVat()) {
    UpdateCashMethodVatDate();
  }
  RedrawForm();
  return 0;
}

// The number field: never empty, then the repeated-number warning.
int NumberCheck(EntryField* field) {
  if (valid_empty_get(field) != 0) return -1;
  return RepeatedNumberCheck(field);
}

// ---- form controls ------------------------------------------------------------------------

EditCtrlDefinition* Ctrl(int row, int col, int id, EntryKeyRoutine key = nullptr, EntryValidRoutine valid = nullptr,
                         long value = 0) {
  // Binds the control to the slot of the field. The result can be null, so callers test it before
  // they set more.
  EditCtrlDefinition* c = DefineEditCtrl(row, col, PurchaseDocSlot(id), kEditField);
  if (c) {
    if (PurchaseDoc(id) && PurchaseDoc(id)->type == 'D') c->picture = "DD-MM/YY";
    c->call = key;
    c->callValue = value;
    c->valid = valid;
  }
  return c;
}
EditCtrlDefinition* YesNo(int row, int col, int id, EntryKeyRoutine key = wybierz_tak_nie) {
  return Ctrl(row, col, id, key);
}

void ContractorControls(int row) {
  // A filled seller code makes the name and address fields below pass over themselves, which is
  // why the code is defined before them. The block takes five rows.
  Ctrl(row, 16, kPdKDO, ContractorCodeKey, ContractorCodeFieldValid, kFieldPurchase);
  Ctrl(row, 58, kPdNIP, NipFieldKey, nullptr, kFieldPurchase);
  Ctrl(row + 1, 8, kPdNA1, PositionsKeyWithoutSeller);
  Ctrl(row + 2, 8, kPdNA2, PositionsKeyWithoutSeller);
  Ctrl(row + 3, 8, kPdULI, PositionsKeyWithoutSeller);
  if (EditCtrlDefinition* c = Ctrl(row + 4, 16, kPdKOP, PositionsKeyWithoutSeller)) c->picture = "99-999";
  Ctrl(row + 4, 23, kPdMIA, PositionsKeyWithoutSeller);
}

void CurrencyControls(int row) {
  // The check of the currency fills both rates, KVA and KKS, which can then be corrected in their
  // own fields.
  if (EditCtrlDefinition* c = Ctrl(row, 43, kPdWAL, CurrencyListKey, CurrencyCheck)) c->flags |= kEditUpper;
  if (EditCtrlDefinition* c = Ctrl(row, 67, kPdKVA, RateFieldKey, RateCheck)) c->picture = "999.999999";
  if (EditCtrlDefinition* c = Ctrl(row + 1, 67, kPdKKS, RateFieldKey, RateCheck)) c->picture = "999.999999";
}

// The controls from the country down to the VAT date, alike on the
// ordinary form (from row 9, with the keys of the payment fields) and on
// the correction form (from row 10, without them).
void TailControls(PurchaseRegisterState* s, int row, bool ordinary) {
  Ctrl(row, 16, kPdKRA, CountryKeyWithoutSeller);
  Ctrl(row + 1, 8, kPdOP1, DescriptionKey);
  Ctrl(row + 1, 38, kPdOP2, PositionsKey);
  YesNo(row + 2, 16, kPdANU);
  YesNo(row + 2, 47, kPdTTR);
  // On the correction form PLA has neither list nor check, so a change there does not touch the
  // paid mark. KZA is treated the same way below.
  if (ordinary) Ctrl(row + 3, 16, kPdPLA, PaymentFormKey, PaymentFormChanged);
  else Ctrl(row + 3, 16, kPdPLA);
  YesNo(row + 3, 60, kPdKHD);
  Ctrl(row + 4, 16, kPdDPL, ordinary ? PositionsKey : nullptr, OptionalDate);
  Ctrl(row + 5, 8, kPdUWA, PositionsKey);
  YesNo(row + 6, 16, kPdZAP);
  Ctrl(row + 6, 51, kPdKZA, nullptr, ordinary ? PaidAmountChanged : nullptr);
  Ctrl(row + 7, 16, kPdOZA);
  YesNo(row + 8, 16, kPdSTA, ordinary ? PostingMarkKey : wybierz_tak_nie);
  if (s->cashPitAllowed) YesNo(row + 8, 36, kPdPKA, CashPitKey);
  if (ordinary) YesNo(row + 8, 66, kPdKHC);
  Ctrl(row + 9, 25, kPdDAV, nullptr, CheckNewVatDate);
}

void OrdinaryForm(PurchaseRegisterState* s, bool before2024) {
  // The define calls name no table; they go to the one reset last. The forms must therefore be
  // laid out one after another, not interleaved.
  ResetEditCtrlDefinition(s->forms[kFormOrdinary], sizeof s->forms[kFormOrdinary]);
  // The number spans two fields, so it is edited in the state's buffer and not in the record.
  if (EditCtrlDefinition* c = DefineEditCtrl(1, 9, s->number, kEditTextInPlace)) {
    c->call = PositionsKeyByKind;
    c->valid = NumberCheck;
  }
  // From 2024 on the type is picked before the record is appended, and the form merely shows it.
  if (before2024) Ctrl(2, 9, kPdSTM, AcquisitionTypeKey);
  Ctrl(0, 67, kPdDZK, PositionsKeyByKind, ReceiptDateCheck);
  Ctrl(1, 67, kPdDAM, PositionsKeyByKind, NonEmptyDate);
  CurrencyControls(2);
  ContractorControls(4);
  TailControls(s, 9, true);
}

void RrForm(PurchaseRegisterState* s, bool before2024) {
  ResetEditCtrlDefinition(s->forms[kFormRr], sizeof s->forms[kFormRr]);
  // The whole number of kind 5 stands in NRV, so it is edited directly, and StorePurchaseNumbers
  // leaves this kind alone.
  Ctrl(1, 9, kPdNRV, PositionsKey, NumberCheck);
  if (before2024) Ctrl(2, 9, kPdSTM, AcquisitionTypeKey);
  Ctrl(0, 67, kPdDZK, PositionsKey, ReceiptDateCheck);
  // Here the issue date has its own check, since for kind 5 the VAT date follows it and not the
  // receipt date.
  Ctrl(1, 67, kPdDAM, PositionsKeyByKind, IssueDateCheck);
  ContractorControls(4);
  Ctrl(10, 8, kPdOP1, DescriptionKey);
  Ctrl(10, 38, kPdOP2, PositionsKey);
  Ctrl(12, 1, kPdUWA, PositionsKey);
  Ctrl(13, 16, kPdOSM, PositionsKey);
  Ctrl(14, 16, kPdPLA, PaymentFormKey, PaymentFormChanged);
  Ctrl(14, 60, kPdDPL, PositionsKey, OptionalDate);
  YesNo(15, 16, kPdZAP);
  Ctrl(15, 51, kPdKZA, nullptr, PaidAmountChanged);
  Ctrl(16, 16, kPdOZA);
  // For kind 5 TYM holds the code of the chosen fund; on corrections the same field holds the kind
  // of the corrected document.
  Ctrl(17, 18, kPdTYM, FundKey);
  YesNo(18, 16, kPdSTA);
  if (s->cashPitAllowed) YesNo(18, 36, kPdPKA, CashPitKey);
  Ctrl(19, 25, kPdDAV, nullptr, CheckNewVatDate);
}

void CorrectionForm(PurchaseRegisterState* s, bool before2024) {
  ResetEditCtrlDefinition(s->forms[kFormCorrection], sizeof s->forms[kFormCorrection]);
  if (EditCtrlDefinition* c = DefineEditCtrl(1, 9, s->number, kEditTextInPlace)) {
    c->call = PositionsKeyByKind;
    c->valid = NumberCheck;
  }
  Ctrl(0, 67, kPdDZK, PositionsKeyByKind, ReceiptDateCheck);
  Ctrl(1, 67, kPdDAM, PositionsKeyByKind, NonEmptyDate);
  // Without a check routine, the number of the corrected document may stay blank, unlike the
  // document's own.
  if (EditCtrlDefinition* c = DefineEditCtrl(2, 9, s->correctedNumber, kEditTextInPlace))
    c->call = PositionsKeyByKind;
  Ctrl(2, 67, kPdDAK, PositionsKeyByKind, OptionalDate);
  if (before2024) Ctrl(3, 9, kPdSTM, AcquisitionTypeKey);
  CurrencyControls(3);
  ContractorControls(5);
  TailControls(s, 10, false);
}

// The shown-only values of the forms.
const char* const* PriceBasisTexts() {
  // The stored code is the index: 0 shows blanks, 1 net and 2 gross. The array is static because
  // the controls keep just a pointer to it.
  static const char* const texts[] = {"  ", "1. NETTO", "2. BRUTTO", nullptr};
  return texts;
}
const char* const* PostedToTexts() {
  static const char* const texts[] = {"  ", "1. KSIĘGI PODATKOWEJ"_cp, "2. EWIDENCJI RYCZAŁTU"_cp, nullptr};
  return texts;
}

// An amount of the form, also when it is 0.
void ShowFormAmount(TextCtrlDefinition* c) {
  DbfField* f = *c->field;
  char text[24];
  // The field's length sets the width, so amounts align on the right: in 10 places 12.5 becomes
  // five blanks and 12.50.
  std::snprintf(text, sizeof text, "%*.2f", static_cast<int>(f4len(f)), f4double(f));
  w4num(c->row, c->col, text, static_cast<int>(std::strlen(text)));
}

// The controls hold the slots of the fields, and the values are read when the form is drawn, so
// one layout serves whatever document is current.
void FormTexts(TextCtrlDefinition* table, int bytes, int form) {
  ResetTextCtrlDefinition(table, bytes);
  DefineTextCtrl(0, 15, PurchaseDocSlot(kPdTYV), 0)->valueTexts = PurchaseKindNames;
  int typeRow = form == kFormCorrection ? 3 : 2;
  // Before 2024 the type's code is entered at column 9 (two places): its
  // text stands after it, not under it ("1RAJOWE").
  DefineTextCtrl(typeRow, Year() < 2024 ? 11 : 9, PurchaseDocSlot(kPdSTM), 0)->valueTexts =
      Year() < 2024 ? AcquisitionTypeListOld : AcquisitionTypeList;
  // The form of kind 5 has its totals on one row and shows no price basis or posting data, so it
  // ends here.
  if (form == kFormRr) {
    DefineTextCtrl(20, 16, PurchaseDocSlot(kPdNET), 0)->display = ShowFormAmount;
    DefineTextCtrl(20, 40, PurchaseDocSlot(kPdVAT), 0)->display = ShowFormAmount;
    DefineTextCtrl(20, 62, PurchaseDocSlot(kPdBRU), 0)->display = ShowFormAmount;
    DefineTextCtrl(17, 22, PurchaseDocSlot(kPdTYM), 0)->valueTexts = PromotionFundList;
    return;
  }
  // The correction form has one more row at the top, which moves this block down from 19 to 20.
  int base = form == kFormCorrection ? 20 : 19;
  DefineTextCtrl(base, 22, PurchaseDocSlot(kPdTRY), 0)->valueTexts = PriceBasisTexts();
  DefineTextCtrl(base, 60, PurchaseDocSlot(kPdTRK), 0)->valueTexts = PostedToTexts();
  if (form == kFormCorrection) {
    // "RAZEM korekty:" with the net and the VAT of the correction before
    // "DATA ZAKSIĘGOWANIA..." of the same row, "LP" on the last row.
    DefineTextCtrl(21, 15, PurchaseDocSlot(kPdKRN), 0)->display = ShowFormAmount;
    DefineTextCtrl(21, 26, PurchaseDocSlot(kPdKRV), 0)->display = ShowFormAmount;
    DefineTextCtrl(21, 60, PurchaseDocSlot(kPdDZA), 0);
    DefineTextCtrl(22, 3, PurchaseDocSlot(kPdLPO), 0);
    return;
  }
  DefineTextCtrl(20, 16, PurchaseDocSlot(kPdNET), 0)->display = ShowFormAmount;
  DefineTextCtrl(21, 16, PurchaseDocSlot(kPdVAT), 0)->display = ShowFormAmount;
  DefineTextCtrl(22, 16, PurchaseDocSlot(kPdBRU), 0)->display = ShowFormAmount;
  DefineTextCtrl(20, 60, PurchaseDocSlot(kPdDZA), 0);
  DefineTextCtrl(21, 60, PurchaseDocSlot(kPdLPO), 0);
}

// A kind other than 3, 4 and 5, unknown ones included, gets the ordinary form.
int FormOfKind(int kind) {
  if (kind == 5) return kFormRr;
  if (kind == 3 || kind == 4) return kFormCorrection;
  return kFormOrdinary;
}

int OrdinaryPage() { return VatResource<62>(); }
int RrPage() { return VatResource<63>(); }
int CorrectionPage() { return VatResource<64>(); }

}  // namespace

// ---- the VAT RR counter ----------------------------------------------------------------------

struct VatRrCounterHold {
  // Keeps the counter held between TakeVatRrNumber and ReleaseVatRrNumber. The caller owns it and
  // must release it exactly once, as the release also frees it.
  OptionCounterHold counter;
};

// Joins prefix, counter and suffix with slashes; an empty prefix or suffix is left out with its
// slash. The counter takes at least five places filled with blanks, so "RR", 12 and "2024" give
// "RR/   12/2024".
std::string VatRrNumberText(const char* prefix, long counter, const char* suffix) {
  std::string p = QuickStr(prefix, -1, kQsTrimLeft | kQsTrimRight);
  std::string x = QuickStr(suffix, -1, kQsTrimLeft | kQsTrimRight);
  std::string s;
  if (!p.empty()) s = p + "/";
  char digits[24];
  std::snprintf(digits, sizeof digits, "%5ld", counter);
  s += digits;
  if (!x.empty()) s += "/" + x;
  return s;
}

// The size includes the terminator, and a number too long for it is cut.
void FormatVatRrNumber(int counter, char* out, int size) {
  const std::string s = VatRrNumberText(RegisterOptions.numbering[kNumberingRR].prefix, counter,
                                        RegisterOptions.numbering[kNumberingRR].suffix);
  std::snprintf(out, static_cast<std::size_t>(size), "%s", s.c_str());
}

// Takes the counter and writes the number made from it into the document, replacing the
// provisional one shown on the form, which may be outdated by now. Null means that no counter is
// held and the document was not changed.
VatRrCounterHold* TakeVatRrNumber() {
  auto* hold = new (std::nothrow) VatRrCounterHold{};
  if (!hold) return nullptr;
  if (!TakeOptionCounter(&hold->counter, kOptionRrCounter, RegisterOptions.rrNumberPart)) {
    delete hold;
    return nullptr;
  }
  char number[46];
  // The held counter is used here, not the option read earlier.
  FormatVatRrNumber(hold->counter.counter, number, sizeof number);
  PdSetText(kPdNRV, number);
  EmptyField(PurchaseDoc(kPdNKV));
  return hold;
}

int HeldVatRrCounter(const VatRrCounterHold* hold) { return hold ? hold->counter.counter : 0; }

// Null is accepted. With advance set, the counter moves on by one, and the option in memory
// follows only if the release really answered with that next value. Without advance the option
// stays, so the next document can get the same number.
void ReleaseVatRrNumber(VatRrCounterHold* hold, bool advance) {
  if (!hold) return;
  int next = hold->counter.counter + 1;
  if (ReleaseOptionCounter(&hold->counter, advance, next) == next && advance) RegisterOptions.rrNumberPart = next;
  delete hold;
}

// ---- rules ---------------------------------------------------------------------------------

bool IsCashPitPurchase(int askPka) {
  // Kinds 1 and 6 qualify, and so does a correction of either, provided STA is 'T'. With askPka 0
  // the answer tells whether the mark may be set; otherwise PKA must be 'T' as well. TYV, TYM and
  // STA must be filled before the call.
  int kind = Kind();
  int corrected = PdInt(kPdTYM);
  bool kindOk = kind == 1 || kind == 6 || (kind == 3 && (corrected == 1 || corrected == 6));
  if (!kindOk || PdChar(kPdSTA) != 'T') return false;
  return !askPka || PdChar(kPdPKA) == 'T';
}

int PaymentFormIndex(DbfField* paymentForm) {
  std::string text = paymentForm ? std::string(f4ptr(paymentForm), f4len(paymentForm)) : std::string();
  int count = PickListCount(PaymentFormList);
  for (int i = 1; i <= count; ++i) {
    std::string item = PaymentFormList[i] + 3;
    // Only the shorter of the two lengths is compared. A form cut off by the field is still
    // recognised, and so is one with more text behind it, such as "CZEK Nr 123" for the item "CZEK
    // Nr".
    std::size_t width = std::min(item.size(), text.size());
    std::string a = text.substr(0, width), b = item;
    b.resize(width, ' ');
    while (!a.empty() && a.back() == ' ') a.pop_back();
    while (!b.empty() && b.back() == ' ') b.pop_back();
    // A blank field matches no item, and the first match in the list wins.
    if (!a.empty() && a == b) return i;
  }
  return count + 1;
}

// The simplified mode takes the gross from the header, the full mode from the document's gross.
double PurchaseAmountDue() {
  if (Simplified()) return PurchaseHeaderGross(nullptr);
  return PurchaseDocumentGross(nullptr);
}

void UpdatePurchasePaidFlag() {
  PdSetChar(kPdZAP, AmountFullyPaid(PurchaseAmountDue(), PdNumber(kPdKZA)) ? 'T' : 'N');
}

void PaidAmountAfterPositions() {
  // A paid mark wins, and KZA is set to the whole amount due. Without the mark, a paid amount
  // typed earlier is compared with the new total and may turn the mark to 'T'; a zero amount
  // leaves it at 'N'.
  if (PdChar(kPdZAP) == 'T') PdSetNumber(kPdKZA, PurchaseAmountDue());
  else if (ROUND(PdNumber(kPdKZA), 2) != 0) UpdatePurchasePaidFlag();
}

void SetPurchasePaidByForm() {
  // The tests that follow can only take the paid state away. An older document ends as 'N'
  // whatever its form, and from 2013 on so does a new one unless the option is 'T'.
  bool paid = PaidForm(PaymentFormIndex(PurchaseDoc(kPdPLA)));
  if (!Adding()) paid = false;
  if (Year() >= 2013 && RegisterOptions.purchasesPaidOnAdd != 'T') paid = false;
  PdSetChar(kPdZAP, paid ? 'T' : 'N');
}

void UpdateCashMethodVatDate() {
  if (!CashMethodVat()) return;
  DbfField* dav = PurchaseDoc(kPdDAV);
  DbfField* dzk = PurchaseDoc(kPdDZK);
  // A date that differs from the receipt date DZK is taken as entered by hand and kept. A blank
  // one, or one equal to DZK, counts as derived and may change: a paid document gets DZK, an
  // unpaid one a blank.
  if (!PdBlank(kPdDAV) && std::memcmp(f4ptr(dav), f4ptr(dzk), 8) != 0) return;
  if (PdChar(kPdZAP) == 'T') ToFieldCopyField(dav, dzk);
  else EmptyField(dav);
}

// A rate of 0 or less counts as 1, and the limit itself is not above the limit: 3000 at rate 5
// gives 15000 and false, 3000.01 gives 15000.05 and true.
bool AboveSplitPaymentLimit(double amount, double rate) {
  double pln = ROUND(amount * (rate > 0 ? rate : 1.0), 2);
  return pln > kSplitPaymentLimitPln;
}

// PositionSums must hold this document's sums beforehand. Corrections fill KRN and KRV and leave
// NET, VAT and BRU alone; the other kinds do the reverse. Once KHD is 'T', the split-payment
// question is not put again.
void PurchaseTotalsToHeader(int kind) {
  const double* t = PositionSums.totals;
  double amount;
  if (kind == 3 || kind == 4) {
    PdSetNumber(kPdKRN, ROUND(t[kSumCorrectionNet], 2));
    PdSetNumber(kPdKRV, ROUND(t[kSumCorrectionVat], 2));
    amount = ROUND(t[kSumCorrectionNet] + t[kSumCorrectionVat], 2);
  } else {
    PdSetNumber(kPdNET, ROUND(t[kSumNet], 2));
    PdSetNumber(kPdVAT, ROUND(t[kSumVat], 2));
    PdSetNumber(kPdBRU, ROUND(t[kSumGross], 2));
    amount = ROUND(t[kSumGross], 2);
  }
  PdSetNumber(kPdKVO, ROUND(t[kSumNonDeductibleVat], 2));
  // A new document is paid by its form; an existing one by what it was paid.
  if (Adding()) SetPurchasePaidByForm();
  else UpdatePurchasePaidFlag();
  // Comes after the paid mark, which decides this date.
  if (CashMethodVat()) UpdateCashMethodVatDate();
  // The limit is one of PLN: a foreign document's amount counts at its
  // VAT rate.
  if (Year() <= kLastSplitQuestionYear && PdChar(kPdKHD) != 'T' && AboveSplitPaymentLimit(amount, PdNumber(kPdKVA)) &&
      Pytanie(MSGID(kMsgSplitPayment)) != kKeyEsc)
    PdSetChar(kPdKHD, 'T');
}

// The first choice gives 0, the second 1, and a skipped question 2. Leaving the menu returns 1 and
// does not touch basis, so the caller must look at the result first.
int AskCurrencyBasis(int* basis, int skip) {
  // Only the low byte counts: a skip of 256 still asks.
  if (skip & 0xFF) {
    *basis = 2;
    return 0;
  }
  static const char* const items[] = {"                      ", "1. dla VAT", "2. dla księgowania"_cp, nullptr};
  int chosen = get_menu_function("Waluty przeliczyć wg kursu"_cp, items, 1, 8, 20);
  if (chosen < 1) return 1;
  *basis = chosen - 1;
  return 0;
}

// Answers with the same values as AskCurrencyBasis: 0 or 1 by choice, 2 when skipped, and a result
// of 1 when the menu is left.
int AskSummaryBasis(int* basis, int skip) {
  if (skip & 0xFF) {
    *basis = 2;
    return 0;
  }
  static const char* const items[] = {"                      ", "1. rozliczenia VAT", "2. księgowania"_cp, nullptr};
  int chosen = get_menu_function("Podsumowanie dla", items, 1, 8, 20);
  if (chosen < 1) return 1;
  *basis = chosen - 1;
  return 0;
}

// ---- checks and keys -------------------------------------------------------------------------

int ReceiptDateCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  const char* date = static_cast<const char*>(field->data);
  WarnOtherYear(date);
  // On a new document the receipt date leads: the issue date takes it over, and so does the VAT
  // date unless the cash method or kind 6 ties that to payment. An older document keeps its other
  // dates.
  if (Adding()) {
    CopyDate(kPdDAM, kPdDZK);
    EmptyField(PurchaseDoc(kPdDAV));
    if (!CashMethodVat() && Kind() != 6) CopyDate(kPdDAV, kPdDZK);
    if (PurchaseRegisterState* s = State()) {
      // Kept so that the next new document starts with this date.
      std::memcpy(s->defaultDate, date, 8);
      s->defaultDate[8] = 0;
    }
    RedrawForm();
  }
  return 0;
}

int IssueDateCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  WarnOtherYear(static_cast<const char*>(field->data));
  // A receipt date already entered is kept; only a blank one is filled from the issue date.
  if (PdBlank(kPdDZK)) CopyDate(kPdDZK, kPdDAM);
  if (Adding()) CopyDate(kPdDAV, kPdDAM);
  RedrawForm();
  return 0;
}

int RateCheck(EntryField* field) { return valid_wart_dodat(field) == 0 ? 0 : -1; }

int CurrencyCheck(EntryField* field) {
  // Currency codes are kept in capitals, as the rates and the countries
  // store them.
  std::string code = PdText(kPdWAL);
  for (char& c : code) c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
  PdSetText(kPdWAL, code.c_str());
  // A blank code ends here too and is stored as "PLN". Both rates become 1, so that later
  // conversions leave the amounts unchanged.
  if (InPln()) {
    PdSetText(kPdWAL, "PLN");
    PdSetNumber(kPdKVA, 1);
    PdSetNumber(kPdKKS, 1);
    RedrawForm();
    return 0;
  }
  if (ValidCurrencyCode(field) != 0) return -1;
  std::string currency = PdText(kPdWAL);
  long dzk = date4long(f4ptr(PurchaseDoc(kPdDZK)));
  long dam = date4long(f4ptr(PurchaseDoc(kPdDAM)));
  // The VAT rate KVA is that of the day before the earlier of receipt and issue, the rate KKS that
  // of the day before issue. Received on 10 May and issued on 14 May, a document asks for 9 May
  // and 13 May. A blank date does not count as the earlier one.
  long earlier = dzk > 0 && (dam <= 0 || dzk < dam) ? dzk : dam;
  double rate = 0;
  // When no rate is found, 0 is stored, so that the rate of a currency chosen before does not
  // remain.
  if (earlier > 0 && FindCurrencyRate(currency.c_str(), earlier - 1, &rate, 0, 0) == 1)
    PdSetNumber(kPdKVA, rate);
  else
    PdSetNumber(kPdKVA, 0);
  // Cleared so that the first search cannot lend its rate to the second.
  rate = 0;
  if (dam > 0 && FindCurrencyRate(currency.c_str(), dam - 1, &rate, 0, 1) == 1)
    PdSetNumber(kPdKKS, rate);
  else
    PdSetNumber(kPdKKS, 0);
  RedrawForm();
  return 0;
}

// Takes T or N in either case and lets the listed movement keys through unchanged; on another key
// it shows a message and waits again.
int PostingMarkKey(EntryField* field, char* buffer, long value) {
  for (;;) {
    int key = g4char();
    if (key == 'T' || key == 't' || key == 'N' || key == 'n') {
      buffer[0] = static_cast<char>(key == 't' || key == 'T' ? 'T' : 'N');
      // A document that is not to be posted cannot keep the PKA mark, since IsCashPitPurchase
      // demands STA 'T'.
      if (buffer[0] == 'N') PdSetChar(kPdPKA, 'N');
      EntryShowEditBuffer();
      return kKeyEnter;
    }
    if (key == kKeyEnter || key == kKeyEsc || key == kKeyUp || key == kKeyDown || key == kKeyF2 ||
        key == kKeyPgUp || key == kKeyPgDn || key == kKeyTab || key == kKeyShiftTab || key == kKeyCtrlUp ||
        key == kKeyCtrlDown)
      return key;
    Uwaga(MSGID(kMsgChooseTN));
  }
  (void)field;
  (void)value;
}

int PositionsKey(EntryField*, char*, long) { return PositionsKeyOf(true); }
int PositionsKeyByKind(EntryField*, char*, long) { return PositionsKeyOf(false); }

// ---- the forms -------------------------------------------------------------------------------

void DefinePurchaseForms(PurchaseRegisterState* s) {
  // All forms are laid out in advance and later merely switched. The working year shapes the
  // layout, so a change of year calls for defining them anew.
  bool before2024 = Year() < 2024;
  OrdinaryForm(s, before2024);
  RrForm(s, before2024);
  CorrectionForm(s, before2024);
  for (int f = 0; f < kFormCount; ++f) FormTexts(s->formTexts[f], sizeof s->formTexts[f], f);
}

// Points the browse at tables inside the register state, so the state must live as long as the
// browse uses them.
void SelectPurchaseForm(int kind) {
  PurchaseRegisterState* s = State();
  BrowseDefinition* b = CurrentBrowse();
  if (!s || !b) return;
  int form = FormOfKind(kind);
  s->formKind = form;
  b->editControls = s->forms[form];
  b->formTextControls = s->formTexts[form];
  b->formTextPage = form == kFormRr ? RrPage : form == kFormCorrection ? CorrectionPage : OrdinaryPage;
  b->formPageLines = kFormPageRows;
}

// The form edits the numbers in buffers, so this must run before anything reads them from the
// record. The corrected number is stored for kinds 3 and 4 alone.
void StorePurchaseNumbers() {
  PurchaseRegisterState* s = State();
  if (!s || Kind() == 5) return;
  NumberFromBuffer(s->number, kPdNRV, kPdNKV);
  if (Kind() == 3 || Kind() == 4) NumberFromBuffer(s->correctedNumber, kPdNUK, kPdNKK);
}

// ---- the hooks ---------------------------------------------------------------------------------

namespace {

// REC of a new document under the append lock: the record count plus one.
int SetPurchaseRecNo(int) {
  PdSetInt(kPdREC, d4reccount(PurchaseTable()) + 1);
  return 0;
}

}  // namespace

// The lists come before the append, so leaving one of them returns -1 without adding a record. The
// order of the assignments matters, because later defaults are worked out from fields set earlier.
int NewPurchaseDocument() {
  PurchaseRegisterState* s = State();
  DbfTable* t = PurchaseTable();
  if (!s || !t) return -1;
  BlankBuffer(s->number);
  BlankBuffer(s->correctedNumber);
  ResetRateTable(&s->rateTable);
  s->positionsEntered = 0;
  s->rateTableUsed = 0;
  // Keeps Adding() false until the append has succeeded.
  s->appended = 0;
  const int year = Year();

  // The kind already in the record buffer is offered first, or 1 if there is none.
  int kind = PdInt(kPdTYV) > 0 ? PdInt(kPdTYV) : 1;
  if (PickPurchaseKind(year, &kind, 4, 10) != 0) return -1;
  int corrected = 0;
  // TYM depends on the kind: for 3 it is the corrected kind picked by the user, for 4 it is 2, and
  // for 5 it is the first fund of the list.
  if (kind == 3) {
    corrected = 1;
    if (PickCorrectedKind(&corrected, 6, 32) != 0) return -1;
  } else if (kind == 4) {
    corrected = 2;
  } else if (kind == 5) {
    corrected = 1;
  }
  PdSetInt(kPdTYV, kind);
  PdSetInt(kPdTYM, corrected);

  int type = 1;
  if (year < 2024) {
    // The type last saved with kind 1 or 3 is proposed; other kinds than these and 6 start with 1.
    type = (kind == 1 || kind == 3 || kind == 6) ? s->rememberedAcquisitionType : 1;
    PdSetChar(kPdTTR, 'N');
    PdSetChar(kPdANU, 'T');
  } else {
    // These kinds, and corrections of kinds 5 and 6, keep type 1 without a question.
    bool fixed = kind == 5 || kind == 6 || (kind == 3 && (corrected == 5 || corrected == 6));
    if (!fixed) {
      type = 1;
      if (PickAcquisitionType(year, &type, 6, 14) != 0) return -1;
    }
    // Both marks follow from the type: type 1 gives 'N' and 'N', type 2 gives TTR 'N' and ANU 'T',
    // type 11 gives 'T' and 'T'.
    PdSetChar(kPdTTR, type >= 10 && type <= 13 ? 'T' : 'N');
    PdSetChar(kPdANU, type == 2 || (type >= 8 && type <= 13) ? 'T' : 'N');
  }
  PdSetInt(kPdSTM, type);

  PdSetText(kPdDZK, s->defaultDate);
  PdSetText(kPdDAM, s->defaultDate);
  EmptyField(PurchaseDoc(kPdDAV));
  EmptyField(PurchaseDoc(kPdDKV));
  // Under the cash method or for kind 6 both dates stay blank, as they wait for payment.
  if (!CashMethodVat() && kind != 6) {
    CopyDate(kPdDAV, kPdDZK);
    CopyDate(kPdDKV, kPdDAM);
  }
  PdSetChar(kPdZAP, 'N');
  PdSetChar(kPdSTA, 'T');
  // TYV, TYM and STA must be set by now, since the answer is drawn from them.
  PdSetChar(kPdPKA, IsCashPitPurchase(0) ? 'T' : 'N');
  PdSetChar(kPdKHC, 'N');
  PdSetChar(kPdKHD, 'N');
  SelectPurchaseForm(kind);
  if (kind == 5) {
    // Shown as the counter stands now; the number is taken again under the
    // lock of the counter when the document is saved.
    char number[46];
    FormatVatRrNumber(RegisterOptions.rrNumberPart, number, sizeof number);
    PdSetText(kPdNRV, number);
  }
  PdSetInt(kPdTRY, 1);
  PdSetText(kPdPLA, RegisterOptions.purchasePaymentForm);
  PdSetText(kPdWAL, "PLN");
  PdSetNumber(kPdKVA, 1);
  PdSetNumber(kPdKKS, 1);
  PdSetText(kPdKRA, "POLSKA");
  PdSetInt(kPdTKO, 0);
  PdSetText(kPdOP1, kind == 3 ? "korekta zakupu" : "zakup");

  // The prepared record is a new one, not a change of the record the
  // table stood on.
  d4changed(t, 0);
  if (lock_and_append(t, SetPurchaseRecNo, nullptr) != 0) return -1;
  // From here on Adding() holds, and the rules for new documents apply while this record is
  // current.
  s->appended = d4recno(t);
  return 0;
}

// Loads the buffers from the record and fills gaps in it with defaults before the form opens.
int PreparePurchaseModify() {
  PurchaseRegisterState* s = State();
  if (!s) return 0;
  int kind = Kind();
  SelectPurchaseForm(kind);
  NumberIntoBuffer(s->number, kPdNRV, kPdNKV);
  NumberIntoBuffer(s->correctedNumber, kPdNUK, kPdNKK);
  s->positionsEntered = 0;
  s->rateTableUsed = 0;
  bool changed = false;
  // Notes whether anything was mended, so that a complete record is not written needlessly.
  auto repair = [&](bool needed, auto apply) {
    if (needed) {
      apply();
      changed = true;
    }
  };
  repair(kind == 5 && PdInt(kPdTYM) == 0, [] { PdSetInt(kPdTYM, 1); });
  // A document of kind 4 corrects one of kind 2, the same value that NewPurchaseDocument gives.
  repair(kind == 4 && PdInt(kPdTYM) != 2, [] { PdSetInt(kPdTYM, 2); });
  repair(PdChar(kPdANU) != 'N' && PdChar(kPdANU) != 'T', [] { PdSetChar(kPdANU, 'T'); });
  repair(PdBlank(kPdKRA), [] { PdSetText(kPdKRA, "POLSKA"); });
  repair(PdBlank(kPdKHC), [] { PdSetChar(kPdKHC, 'N'); });
  repair(PdBlank(kPdKHD), [] { PdSetChar(kPdKHD, 'N'); });
  // Comes after the repairs of TYM, which IsCashPitPurchase reads for corrections.
  repair(PdBlank(kPdPKA), [] { PdSetChar(kPdPKA, IsCashPitPurchase(0) ? 'T' : 'N'); });
  if (changed) d4write(PurchaseTable(), d4recno(PurchaseTable()));
  return 0;
}

int AfterPurchaseSaved() {
  PurchaseRegisterState* s = State();
  int kind = Kind();
  int rc = 0;
  if (RegisterOptions.updatePurchasePrice == 'T' && RegisterOptions.updateStockOnVatDocuments == 'T')
    UpdateGoodsPurchasePrices(PurchaseItemsBinding.table, PurchaseItemsBinding.tags[3],
                              BoundField(&PurchaseItemsBinding, "REK"), kind);
  // Posting is offered only when both options ask for it and STA is not 'N'; Esc declines it.
  if (RegisterOptions.option15 == 1 && RegisterOptions.askPostingAfterSave == 'T' && PdChar(kPdSTA) != 'N' &&
      Pytanie(MSGID(kMsgPostQuestion)) != kKeyEsc)
    PostPurchaseDocument(1);
  // Before 2024 NewPurchaseDocument proposes this type for the next document.
  if (s && (kind == 1 || kind == 3)) s->rememberedAcquisitionType = PdInt(kPdSTM);
  // A document saved as paid gets its cash-book row at once when register
  // option 113 asks for it.
  if (PdChar(kPdZAP) == 'T' && RegisterOptions.paidToCashBook == 'T') PurchaseToCashBook(1);
  UpdatePurchaseSettlement(0);
  return rc;
}

// ---- sales twins ------------------------------------------------------------------------------

namespace {

// Looks the field up by name on each call, so it follows whatever table the sales binding holds at
// that moment.
DbfField* Sf(const char* name) { return BoundField(&SalesBinding, name); }
double SalesAmountDue() { return SalesDocumentGross(nullptr); }
bool SalesPaidByForm() { return PaidForm(PaymentFormIndex(Sf("PLA"))); }

// The cash-method VAT date of a sales document of kind 7; `unpaid` decides.
void SalesVatDateBy(bool unpaid) {
  DbfField* dav = Sf("DAV");
  // A VAT date already present is not overwritten.
  if (!BufferIsEmpty(f4ptr(dav), 8)) return;
  // A paid document, or one with STM '2', takes the date DAW.
  if (!unpaid || f4char(Sf("STM")) == '2') {
    ToFieldCopyField(dav, Sf("DAW"));
    return;
  }
  if (f4char(Sf("RE3")) == 'N') {
    long das = date4long(f4ptr(Sf("DAS")));
    char date[9];
    // The day is the 180th counted from DAS itself: 1 January 2023 plus 179 days is 29 June 2023.
    // A blank DAS leaves the VAT date blank.
    date4assign(date, das + 179);
    date[8] = 0;
    f4assign(dav, das > 0 ? date : "        ");
  }
}

}  // namespace

void UpdateSalesPaidFlag() {
  f4assign_char(Sf("ZAP"), AmountFullyPaid(SalesAmountDue(), f4double(Sf("KZA"))) ? 'T' : 'N');
}

void SetSalesPaidByForm() {
  bool paid = SalesPaidByForm();
  f4assign_char(Sf("ZAP"), paid ? 'T' : 'N');
  if (paid) ToFieldCopyField(Sf("DPL"), Sf("DAW"));
  // The paid amount is replaced, not added to: it becomes the whole amount due or 0, so an earlier
  // part payment does not survive this call.
  f4assign_double(Sf("KZA"), paid ? SalesAmountDue() : 0.0);
  // Comes last, because it reads the mark ZAP set above.
  SalesCashMethodVatDate();
}

void SalesCashMethodVatDate() {
  if (!CashMethodVat() || f4int(Sf("TYV")) != 7) return;
  // Here the document counts as paid only when ZAP is 'T'.
  SalesVatDateBy(f4char(Sf("ZAP")) != 'T');
}

void RecomputeSalesCashMethodVatDate() {
  if (!CashMethodVat() || f4int(Sf("TYV")) != 7) return;
  // Here a payment above 0 is enough: 100 paid on 1000 already brings the date DAW, while
  // SalesCashMethodVatDate would wait for ZAP.
  SalesVatDateBy(!(f4double(Sf("KZA")) > 0));
}

// Besides asking the question, this carries the position sums into the header and settles the paid
// state, so PositionSums must belong to the current document.
void AskSplitPayment(char* splitMark, int exemptSales, int registerKind) {
  const double* t = PositionSums.totals;
  int kind = f4int(Sf("TYV"));
  double amount;
  if (kind == 1 || kind == 2 || (kind >= 5 && kind <= 11)) {
    f4assign_double(Sf("NET"), ROUND(t[kSumNet], 2));
    f4assign_double(Sf("VAT"), ROUND(t[kSumVat], 2));
    f4assign_double(Sf("BRU"), ROUND(t[kSumGross], 2));
    amount = ROUND(t[kSumGross], 2);
  } else {
    f4assign_double(Sf("KRN"), ROUND(t[kSumCorrectionNet], 2));
    f4assign_double(Sf("KRV"), ROUND(t[kSumCorrectionVat], 2));
    // The absolute value lets a reduction count by its size: -20000 is above the limit as well.
    amount = ROUND(std::abs(t[kSumCorrectionNet] + t[kSumCorrectionVat]), 2);
  }
  if (kind != 5 && splitMark && *splitMark != 'T' && AboveSplitPaymentLimit(amount, f4double(Sf("KVA"))) &&
      Pytanie(MSGID(kMsgSplitPayment)) != kKeyEsc) {
    *splitMark = 'T';
    f4assign_long(Sf("NRM"), 1);
    DbfField* nkv = Sf("NKV");
    // The mark goes into the 13th character of NKV and leaves the others as they are; a shorter
    // field is passed over.
    if (f4len(nkv) >= 13) {
      char* p = const_cast<char*>(f4ptr(nkv));
      p[12] = 'T';
    }
  }
  if (exemptSales == 1) {
    std::string basis = QuickStr(f4ptr(Sf("RE1")), static_cast<int>(f4len(Sf("RE1"))), kQsTrimLeft | kQsTrimRight);
    // Only a blank basis or the word "brak" is replaced, so one typed by the user stays.
    if (basis.empty() || EqualText(basis.c_str(), "brak", kQsUpper)) f4assign(Sf("RE1"), "art.43 ust.1 ustawy o ptu.");
  }
  // Runs after the amounts are in place. Before 2024 kind 9 is marked paid in full when
  // registerKind is 1, and the other kinds follow their payment form when it is not 1. From 2024
  // kinds 5 and 9 are marked paid in full, 10 and 11 are left alone, and the rest follow their
  // form.
  if (Year() < 2024) {
    if (registerKind == 1 && kind == 9) {
      f4assign_double(Sf("KZA"), amount);
      f4assign_char(Sf("ZAP"), 'T');
    } else if (registerKind != 1 && kind != 9) {
      SetSalesPaidByForm();
    }
  } else if (kind == 9 || kind == 5) {
    f4assign_double(Sf("KZA"), amount);
    f4assign_char(Sf("ZAP"), 'T');
  } else if (kind != 10 && kind != 11) {
    SetSalesPaidByForm();
  }
}
