// The payment-order register's entry forms (see transfer_forms.h).
#include "modules/records/transfers/transfer_forms.h"

#include <cstdio>
#include <cstring>

#include "common/cards/contractors.h"
#include "common/cards/dictionaries.h"
#include "common/decl/payments/payment_orders.h"
#include "common/decl/payroll_params.h"
#include "common/fields.h"
#include "common/identifiers.h"
#include "common/posting/transfer_orders.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_partner.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

// Prepares payment orders for entry by filling defaults, selecting the control table for the
// order's type and attaching key routines that fetch the payer and payee. PrepareNewTransfer and
// PrepareTransferChange both end in BuildForm, which works through the TransferFormState
// registered beforehand. While a code field is edited, its routine shows key hints, waits for one
// key, lets a pick list position a table, copies that party into the order record and finishes
// through AfterFill. The order fields are read and written directly in the current record of the
// payment-orders table, so that record must already be the one being edited.
constexpr unsigned kMsgContractorsTitle = 20082;  // "Ewidencja kontrahentów"
constexpr unsigned kMsgOfficesTitle = 20087;      // "Ewidencja urzędów skarbowych"
constexpr unsigned kMsgEmployeesTitle = 108;      // "Ewidencja pracowników"
// The first year whose ZUS contributions go to the firm's one account.
constexpr int kFirstSingleZusAccountYear = 2018;

// Borrowed pointer, set through SetTransferFormState. With null, PrepareNewTransfer returns 27,
// BuildForm does nothing and the ordinary payer routine behaves as for a non-ZUS order.
TransferFormState* g_state = nullptr;

// O reaches a field of the order being edited and P one of the taxpayer table. The result can be
// null, which Trimmed, Set and SetNumber tolerate.
DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
DbfField* P(const char* name) { return BoundField(&TaxpayerBinding, name); }

// f4ptr gives the raw field without relying on a terminator, so the length is passed explicitly. A
// missing field reads as empty text.
std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
void Set(const char* name, const std::string& text) {
  if (DbfField* f = O(name)) f4assign(f, text.c_str());
}
void SetNumber(const char* name, int value) {
  if (DbfField* f = O(name)) f4assign_int(f, value);
}

// The field's edit buffer set to the text, padded.
void PutInBuffer(EntryField* field, char* buffer, const std::string& text) {
  // The room is the field's data length, or the present text length of the buffer when no length
  // is known. Text is padded or cut to exactly that size: "ABC" in a room of 6 becomes "ABC" and
  // three spaces. No terminator is written, so the one behind the data stays in place.
  const int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
  std::string padded = text;
  padded.resize(static_cast<std::size_t>(room), ' ');
  std::memcpy(buffer, padded.data(), static_cast<std::size_t>(room));
}

// The hints of a routine, shown while its field is edited.
struct Hint {
  const char* key;
  const char* text;
};
void ShowHints(std::initializer_list<Hint> hints) {
  // Hints take consecutive places from 4 in list order, so four hints occupy places 4 to 7.
  int place = 4;
  for (const Hint& h : hints) set_fun_help(h.key, h.text, place++);
}
void RemoveHints(std::initializer_list<Hint> hints) {
  for (const Hint& h : hints) remove_fun_help(h.key);
}

// After a fill: the routine's hints gone, the code in the field, the
// fields redrawn, the cursor past the filled fields.
int AfterFill(EntryField* field, char* buffer, const char* code, int enters, std::initializer_list<Hint> hints) {
  // The code is taken from the record, which the caller has already filled, and put into the
  // buffer of the field still being edited. That buffer has to be set separately because redrawing
  // the form from the record does not by itself change the text under the cursor.
  RemoveHints(hints);
  PutInBuffer(field, buffer, Trimmed(O(code)));
  RedrawInputFields();
  RefreshPaymentOrder();
  EntryShowEditBuffer();
  // The returned Enter counts as the first one, so only enters - 1 are queued: for 6, five are
  // pushed and one is returned. The count depends on the form's field order, so adding or removing
  // a field between the code and the next party means adjusting it in the callers. Zero would
  // return -1 and leave the cursor where it is.
  if (enters > 0) PushKeyMessage(kKeyEnter, enters - 1);
  return enters > 0 ? kKeyEnter : -1;
}

// Either the working year or the year of the working date is enough; a date in January 2018 counts
// even while the working year is still 2017.
bool WorkingDateFrom2018() {
  return EnvCurrent()->workingYear >= kFirstSingleZusAccountYear ||
         date4year(get_cur_das(0)) >= kFirstSingleZusAccountYear;
}

// ---- the key routines ----------------------------------------------------------------

constexpr int kF3 = kKeyF3, kF4 = kKeyF4, kF5 = kKeyF5, kF6 = kKeyF6;

// Each choice fills the payee from a different table and ends with the code in KOO. A cancelled
// pick returns Home before any order field is written, so the previous payee stays. Other keys go
// back to the caller for normal editing, and the hints are removed only when the key is a control
// key or Esc.
int OrdinaryPayeeKeys(EntryField* field, char* buffer, long) {
  const std::initializer_list<Hint> hints = {
      {"F3", "Firma"}, {"F4", "Kontrahent"}, {"F5", "Pracownik"}, {"F6", "Wspólnik"_cp}};
  ShowHints(hints);
  const int key = g4char();
  switch (key) {
    case kF3:
      ChooseFirmAccountAsPayee();
      return AfterFill(field, buffer, "KOO", 6, hints);
    case kF4:
      if (!PickTransferContractor()) return kKeyHome;
      Set("KOO", Trimmed(BoundField(&ContractorsBinding, "KOD")));
      FillTransferPayeeFromContractor();
      return AfterFill(field, buffer, "KOO", 6, hints);
    case kF5:
      if (!PickTransferEmployee()) return kKeyHome;
      FillPayeeFromEmployee();
      // The employee's record number, not a field of the employee record, is turned into the code
      // stored in KOO.
      Set("KOO", TransferRecordCode(d4recno(EmployeesBinding.table)));
      return AfterFill(field, buffer, "KOO", 6, hints);
    case kF6:
      if (!PickTransferPartner()) return kKeyHome;
      FillPayeeFromPartner();
      SetNumber("SOO", kPartyPartner);
      return AfterFill(field, buffer, "KOO", 6, hints);
    default:
      if (WigetCtrlKey(key) || key == kKeyEsc) RemoveHints(hints);
      return key;
  }
}

int OrdinaryPayerKeys(EntryField* field, char* buffer, long) {
  // The flag was computed by BuildForm when the form was selected. For such a ZUS order the
  // contractor choice is withheld: F4 is not hinted and falls through to the end as a plain key.
  const bool zus = g_state && g_state->zusFrom2018;
  const std::initializer_list<Hint> all = {{"F3", "Firma"}, {"F4", "Kontrahent"}, {"F6", "Wspólnik"_cp}};
  const std::initializer_list<Hint> noContractor = {{"F3", "Firma"}, {"F6", "Wspólnik"_cp}};
  ShowHints(zus ? noContractor : all);
  const int key = g4char();
  if (key == kF3) {
    ChooseTransferParty(1, zus ? kPartyZusFrom2018 : kPartyOrdinary);
    // The full hint list is removed even when F4 was not shown, so one list serves both variants.
    return AfterFill(field, buffer, "KOZ", 6, all);
  }
  if (key == kF4 && !zus) {
    if (!PickTransferContractor()) return kKeyHome;
    Set("KOZ", Trimmed(BoundField(&ContractorsBinding, "KOD")));
    FillTransferPayerFromContractor();
    SetNumber("TYB", 6);
    return AfterFill(field, buffer, "KOZ", 6, all);
  }
  if (key == kF6) {
    if (!PickTransferPartner()) return kKeyHome;
    FillPayerFromPartner(1, 0);
    // For a ZUS order of the years from 2018 the payee's account follows the payer: choosing a
    // partner replaces the account in KNO with the one in the partner's RE1.
    if (zus) Set("KNO", Trimmed(BoundField(&PartnersBinding, "RE1")));
    return AfterFill(field, buffer, "KOZ", 6, all);
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) RemoveHints(all);
  return key;
}

// Only a contractor can be fetched as payee here; a cancelled list leaves the order as it was and
// returns Home.
int VatPayeeKeys(EntryField* field, char* buffer, long) {
  const std::initializer_list<Hint> hints = {{"F4", "Kontrahent"}};
  ShowHints(hints);
  const int key = g4char();
  if (key == kF4) {
    if (!PickTransferContractor()) return kKeyHome;
    Set("KOO", Trimmed(BoundField(&ContractorsBinding, "KOD")));
    FillTransferPayeeFromContractor();
    return AfterFill(field, buffer, "KOO", 6, hints);
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) RemoveHints(hints);
  return key;
}

int VatPayerKeys(EntryField* field, char* buffer, long) {
  const std::initializer_list<Hint> hints = {{"F4", "Konta"}};
  ShowHints(hints);
  const int key = g4char();
  if (key == kF4) {
    // This choice reports no cancellation, so the refresh and the jump past the payer fields
    // always follow.
    ChooseFirmAccountAsPayer();
    return AfterFill(field, buffer, "KOZ", 6, hints);
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) RemoveHints(hints);
  return key;
}

// The payee from the tax office the offices table stands on, with the
// firm's tax micro-account; KOO the office's number in five digits.
void FillPayeeFromOffice() {
  // The offices table must already stand on the wanted office, either by PickTransferOffice or by
  // the seek in ValidTransferTaxDate.
  FillTransferFromOffice(0, "ZN3");
  Set("KOO", TransferRecordCode(f4long(BoundField(&TaxOfficesBinding, "KOD"))));
  RefreshPaymentOrder();
}

int TaxPayeeKeys(EntryField* field, char* buffer, long) {
  const std::initializer_list<Hint> hints = {{"F4", "Urząd PIT"_cp}, {"F5", "Urząd VAT"_cp}};
  ShowHints(hints);
  const int key = g4char();
  // Both keys open the same office list and fill the payee identically; only their hints differ.
  if (key == kF4 || key == kF5) {
    if (!PickTransferOffice()) return kKeyHome;
    FillPayeeFromOffice();
    return AfterFill(field, buffer, "KOO", 2, hints);
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) RemoveHints(hints);
  return key;
}

int TaxPayerKeys(EntryField* field, char* buffer, long) {
  const std::initializer_list<Hint> hints = {{"F3", "Firma"}, {"F6", "Wspólnik"_cp}};
  ShowHints(hints);
  const int key = g4char();
  if (key == kF3) {
    // The tax order passes its own party kind, and the partner branch passes 1 as the last
    // argument where the ordinary and ZUS forms pass 0.
    ChooseTransferParty(1, kPartyTaxOrder);
    return AfterFill(field, buffer, "KOZ", 8, hints);
  }
  if (key == kF6) {
    if (!PickTransferPartner()) return kKeyHome;
    FillPayerFromPartner(1, 1);
    return AfterFill(field, buffer, "KOZ", 8, hints);
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) RemoveHints(hints);
  return key;
}

// Used by the separate ZUS form; a ZUS order of the years from 2018 uses the ordinary form and so
// goes through OrdinaryPayerKeys instead.
int ZusPayerKeys(EntryField* field, char* buffer, long) {
  const std::initializer_list<Hint> hints = {{"F3", "Firma"}, {"F6", "Wspólnik"_cp}};
  ShowHints(hints);
  const int key = g4char();
  if (key == kF3) {
    ChooseTransferParty(1, kPartyOrdinary);
    return AfterFill(field, buffer, "KOZ", 7, hints);
  }
  if (key == kF6) {
    if (!PickTransferPartner()) return kKeyHome;
    FillPayerFromPartner(1, 0);
    return AfterFill(field, buffer, "KOZ", 7, hints);
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) RemoveHints(hints);
  return key;
}

// ---- the forms ------------------------------------------------------------------------

void BuildForm(int kind) {
  // Without a registered state or control table nothing is built and the remembered kind stays
  // unchanged.
  if (!g_state || !g_state->controls) return;
  EditCtrlDefinition* table = g_state->controls;
  const int bytes = g_state->controlBytes;
  g_state->kind = kind;
  // KOO must hold its final value before this line, since the test reads it from the record. The
  // result picks the layout below and later steers OrdinaryPayerKeys.
  g_state->zusFrom2018 = kind == kOrderOrdinary && IsZusFrom2018Order();
  switch (kind) {
    case kOrderOrdinary:
      if (g_state->zusFrom2018) {
        // The payee is fixed here, so its fields are only shown or left out, and the payer code is
        // the field with a key routine.
        BuildTransferForm(kind,
                          {{"SYP", kTransferShown}, {"KOO", kTransferShown}, {"NO1", kTransferShown},
                           {"NO2", kTransferLeftOut}, {"AO1", kTransferLeftOut}, {"AO2", kTransferLeftOut},
                           {"BAO", kTransferLeftOut}, {"KNO", kTransferShown},
                           {"KOZ", kTransferUpper, OrdinaryPayerKeys}},
                          table, bytes);
      } else {
        BuildTransferForm(kind,
                          {{"SYP", kTransferUpper, nullptr, CheckTitleSymbol},
                           {"KOO", kTransferUpper, OrdinaryPayeeKeys},
                           {"KOZ", kTransferUpper, OrdinaryPayerKeys}},
                          table, bytes);
      }
      break;
    case kOrderZus:
      BuildTransferForm(kind,
                        {{"DEK", kTransferUpper},
                         {"SYP", kTransferEntered, TransferZusSymbolKeys, nullptr, 1},
                         {"KOZ", kTransferUpper, ZusPayerKeys},
                         {"NRD", kTransferUpper}},
                        table, bytes);
      break;
    case kOrderTax:
      BuildTransferForm(kind,
                        {{"DAP", kTransferEntered, nullptr, ValidTransferTaxDate},
                         {"DEK", kTransferUpper},
                         {"SYP", kTransferUpper, TransferTaxSymbolKeys},
                         {"KOO", kTransferUpper, TaxPayeeKeys},
                         {"KOZ", kTransferUpper, TaxPayerKeys},
                         {"NRD", kTransferUpper}},
                        table, bytes);
      break;
    case kOrderVatSplit:
      BuildTransferForm(kind, {{"KOO", kTransferUpper, VatPayeeKeys}, {"KOZ", kTransferUpper, VatPayerKeys}},
                        table, bytes);
      break;
    default: break;
  }
}

const char* const kTypeMenu[] = {" WYBIERZ ", "1. ZWYKŁY"_cp, "2. ZUS", "3. PODATEK", "4. VAT", nullptr};

// The tax period of the working date: "YYMmm".
std::string TaxPeriod() {
  // The working date is text in the form YYYYMMDD: from "20240315" the characters at 2 and 4 give
  // "24M03". That takes five characters and a terminator, within the eight reserved.
  const char* date = get_cur_das(0);
  char period[8];
  std::snprintf(period, sizeof period, "%.2sM%.2s", date + 2, date + 4);
  return period;
}

void PasteCopy() {
  DbfTable* t = TransferOrdersBinding.table;
  // The copy is a raw record image, so it is used only when its size equals the present record
  // width. Otherwise the record is left untouched.
  if (g_state && t && g_state->copy.size() == static_cast<std::size_t>(d4record_width(t)))
    std::memcpy(d4record(t), g_state->copy.data(), g_state->copy.size());
}

}  // namespace

// The state is not owned here; it must outlive its registration, and the caller clears it with
// null.
void SetTransferFormState(TransferFormState* state) { g_state = state; }

bool IsZusFrom2018Order() {
  // The working date decides, not the date stored in the order. The code is compared in upper
  // case, so "zus" matches as well.
  return WorkingDateFrom2018() && QuickStr(Trimmed(O("KOO")).c_str(), -1, kQsUpper) == std::string("ZUS");
}

bool PickTransferContractor() { return ContractorsBinding.table && ContractorPickList(5) == 0; }

bool PickTransferOffice() {
  DbfTable* t = TaxOfficesBinding.table;
  if (!t) return false;
  CodedFieldEntry columns[3];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  // The two columns let the list be searched by name or by code, each through its own tag.
  DefinePoleKodowane(0, "nazwa", BoundFieldSlot(&TaxOfficesBinding, "NAZ"), &TaxOfficesBinding.tags[3], 1, -1);
  DefinePoleKodowane(0, "kod", BoundFieldSlot(&TaxOfficesBinding, "KOD"), &TaxOfficesBinding.tags[0], 0, -1);
  // The list opens in name order, and this tag stays selected afterwards; code that seeks by
  // number must select tags[0] itself, as ValidTransferTaxDate does.
  d4tag_select(t, TaxOfficesBinding.tags[3]);
  const int window = w4select(-1);
  const int answer = pole_kodowane_fun(TaxOfficeListHotKey, MSGID(kMsgOfficesTitle), columns, nullptr, 5, 0, t);
  w4select(window);
  return answer == kKeyEnter;
}

bool PickTransferEmployee() {
  return PickPersonByName(&EmployeesBinding, MSGID(kMsgEmployeesTitle), nullptr, OpenEmployeeRegisterForPick);
}

int ValidTransferTaxDate(EntryField* field) {
  if (test_daty(field) != 0) return 1;
  DbfTable* offices = TaxOfficesBinding.table;
  const std::string code = Trimmed(O("KOO"));
  // Only a purely numeric KOO can name an office. A blank or lettered code ends the check with the
  // date accepted and the payee unchanged.
  if (!offices || code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return 0;
  // The office the order names, wherever the table stood.
  DbfTag* previous = d4tag_selected(offices);
  const int32_t stood = d4recno(offices);
  d4tag_select(offices, TaxOfficesBinding.tags[0]);
  // The found record's number is compared again, so a seek that stops on another office does not
  // count. A code of "00123" is sought as 123 and must match KOD 123.
  const bool found = d4seek_double(offices, std::atof(code.c_str())) == 0 &&
                     f4long(BoundField(&TaxOfficesBinding, "KOD")) == std::atol(code.c_str());
  if (found) {
    FillPayeeFromOffice();
    RedrawInputFields();
  } else if (stood > 0 && stood <= d4reccount(offices)) {
    // After a failed seek the table returns to its earlier record, but only if that number was a
    // real one. After a successful seek it stays on the found office.
    d4go(offices, stood);
  }
  d4tag_select(offices, previous);
  return 0;
}

int PrepareNewTransfer() {
  if (!g_state) return 27;
  int type = 0;
  // A paste happens twice. This first one is needed to learn the copied order's type without
  // showing the menu; the defaults set below then overwrite parts of the record.
  if (g_state->pastePending) {
    PasteCopy();
    type = f4int(O("TYP"));
  } else {
    type = get_menu_function(" WYBIERZ ", kTypeMenu, 1, -1, -1);
    if (type < 1 || type > 4) return 27;
  }
  SetNumber("TYP", type);
  Set("DAP", get_cur_das(0));
  Set("DRU", "T");
  int form = type;
  switch (type) {
    case kOrderOrdinary:
      ChooseTransferParty(0, kPartyOrdinary);
      Set("ROW", std::string(1, MainOptions.transferPaymentForm));
      break;
    case kOrderZus:
      if (WorkingDateFrom2018()) {
        // From 2018 a ZUS order is stored and edited as an ordinary one, so both the form and TYP
        // change. The "ZUS" written to KOO is what makes BuildForm recognise it later.
        form = kOrderOrdinary;
        SetNumber("TYP", kOrderOrdinary);
        ChooseTransferParty(0, kPartyZusFrom2018);
        SetNumber("SOO", kPartyZus);
        for (const char* f : {"KOO", "NO1", "SYP"}) Set(f, "ZUS");
        Set("KNO", Trimmed(P("ZN1")));
      } else {
        SetNumber("SOO", kPartyZus);
        Set("TWP", "S");
        ChooseTransferParty(0, kPartyZusTo2017);
        Set("NO1", "ZUS");
        Set("SYP", "ZUSSP");
        Set("KNO", PayrollParams.zusAccounts[0]);
        // The year and month of the working date followed by "01": "20170915" gives "20170901".
        Set("DEK", std::string(get_cur_das(0), 6) + "01");
      }
      Set("ROW", std::string(1, MainOptions.zusTransferPaymentForm));
      break;
    case kOrderTax:
      SetNumber("SOO", kPartyOffice);
      ChooseTransferParty(0, kPartyTaxOrder);
      Set("DEK", TaxPeriod());
      Set("ROW", std::string(1, MainOptions.taxTransferPaymentForm));
      break;
    case kOrderVatSplit:
      ChooseTransferParty(0, kPartyVatSplit);
      Set("ROW", "P");
      Set("SYP", "PRZ_VAT");
      break;
    default: break;
  }
  if (g_state->pastePending) {
    // An exact copy of the copied order, its date and print mark included.
    PasteCopy();
    g_state->pastePending = false;
    form = f4int(O("TYP"));
  }
  // Comes after all defaults because the layout depends on the type and on KOO.
  BuildForm(form);
  RefreshPaymentOrder();
  return 0;
}

int PrepareTransferChange() {
  // The stored values are kept; only the form matching the order's TYP is selected.
  BuildForm(f4int(O("TYP")));
  RefreshPaymentOrder();
  return 0;
}
