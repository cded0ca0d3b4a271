/*
 * Fills the current transfer order's buffer with payer, payee, account and title data taken from
 * the taxpayer, tax office and partner tables. Payer fills begin by clearing the old party, then
 * set the account slot, name and address, so a changed party leaves no remains. Nothing here
 * writes the record; the operations change fields and some then run the window's redraw hook.
 * FillPayrollTaxOrder chains the other fills without asking the user, and its order of calls
 * matters because later steps overwrite earlier ones.
 */
#include "common/decl/payments/payment_orders.h"
#include "common/fields.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"

namespace {

PaymentOrderRefreshHook g_refresh = nullptr;

// Entry 0 is a blank line, so an item's index equals its slot number. The labels below have no
// such entry and are read at slot - 1: slot 2 shows "2. POMOCNICZE 1" and stores "POMOCNICZE 1".
const char* const kAccountMenu[] = {"                 ", "1. PODSTAWOWE", "2. POMOCNICZE 1", "3. POMOCNICZE 2",
                                    "4. POMOCNICZE 3",   "5. POMOCNICZE 4", "6. INNE",        nullptr};
// The labels stored in KOZ / KOO, blank-padded to 12 characters.
const char* const kAccountLabels[] = {"PODSTAWOWE  ", "POMOCNICZE 1", "POMOCNICZE 2",
                                      "POMOCNICZE 3", "POMOCNICZE 4", "WSPÓLNIKA   "_cp};
// These are compared as beginnings of the text, so PIT also reserves "PIT-4". The comparison
// respects case.
const char* const kReservedSymbols[] = {"ZUS", "ZUSSP", "ZUSZD", "ZUSFP", "PIT", "VAT", "CIT", "AKC",
                                        "GL",  "KP",    "PPE",   "PN",    "SD",  "PCC", "OS",  "INNE"};

DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
DbfField* P(const char* name) { return BoundField(&TaxpayerBinding, name); }
DbfField* U(const char* name) { return BoundField(&TaxOfficesBinding, name); }

// This helper and the setters below accept a null field, so a column absent from a table reads as
// empty or is left out of the fill.
std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }

void Set(DbfField* f, const std::string& text) {
  if (f) f4assign(f, text.c_str());
}
void Clear(DbfField* f) {
  if (f) f4blank(f);
}
void SetNumber(DbfField* f, int value) {
  if (f) f4assign_int(f, value);
}

void Refresh() {
  if (g_refresh) g_refresh();
}

// The firm's name as the order shows it.
std::string FirmName(int variant) {
  // This variant prefers the short name and falls back to NA1. With the name choice T the other
  // variants take SKN even when it is empty.
  if (variant == kPartyZusTo2017) {
    std::string shortName = Trimmed(P("SKN"));
    return shortName.empty() ? Trimmed(P("NA1")) : shortName;
  }
  if (TaxpayerNameChoiceFlag() == 'T') return Trimmed(P("SKN"));
  std::string name = Trimmed(P("NA1"));
  std::string more = Trimmed(P("NA2"));
  if (!more.empty()) name += (name.empty() ? "" : " ") + more;
  return name;
}

void FillFirmPayer(int variant) {
  WrapOverTwoFields(FirmName(variant), O("NZ1"), O("NZ2"));
  FirmAddressIntoFields(O("AZ1"), O("AZ2"));
}

// NIP is cleared too, and ChooseTransferParty fills it again except for the VAT split variant,
// where it stays blank.
void ClearPayer() {
  for (const char* f : {"KOZ", "NZ1", "NZ2", "AZ1", "AZ2", "BAZ", "KNZ", "NRD", "NIP"}) Clear(O(f));
  SetNumber(O("SOZ"), kPartyFirm);
}

// Runs the account menu from item 1; Esc counts as item 1.
int AskAccountSlot() {
  int chosen = get_menu_function(" WYBIERZ ", kAccountMenu, 1, -1, -1);
  return chosen >= 1 && chosen <= 6 ? chosen : 1;
}

// Bank and account of a slot (empty for slot 6).
void SlotAccount(int slot, DbfField* bank, DbfField* account) {
  // Slot 3 reads BAN3 and NRR3 of the taxpayer. Slot 6 has no such columns, so bank and account
  // are left for the user to type.
  if (slot >= 1 && slot <= 5) {
    char b[8], n[8];
    std::snprintf(b, sizeof b, "BAN%i", slot);
    std::snprintf(n, sizeof n, "NRR%i", slot);
    Set(bank, Trimmed(P(b)));
    Set(account, Trimmed(P(n)));
  } else {
    Clear(bank);
    Clear(account);
  }
}

void PayerSlot(int slot) {
  SetNumber(O("TYB"), slot);
  Set(O("KOZ"), FirmAccountLabel(slot));
  SlotAccount(slot, O("BAZ"), O("KNZ"));
}

}  // namespace

void SetPaymentOrderRefreshHook(PaymentOrderRefreshHook hook) { g_refresh = hook; }

int RefreshPaymentOrder() { return g_refresh ? g_refresh() : 0; }

void WrapOverTwoFields(const std::string& text, DbfField* first, DbfField* second) {
  if (!first || !second) return;
  const int w1 = static_cast<int>(f4len(first)), w2 = static_cast<int>(f4len(second));
  // One byte more than the field is given for the terminator. The lengths are then cut at that
  // terminator, so no filler from the buffers reaches the fields.
  std::string a(static_cast<std::size_t>(w1) + 1, ' '), b(static_cast<std::size_t>(w2) + 1, ' ');
  div_str(text.c_str(), static_cast<int>(text.size()), a.data(), w1 + 1, b.data(), w2 + 1, nullptr);
  a.resize(strnlen(a.c_str(), a.size()));
  b.resize(strnlen(b.c_str(), b.size()));
  Set(first, a);
  Set(second, b);
}

void FirmAddressIntoFields(DbfField* first, DbfField* second) {
  if (!first || !second) return;
  std::string street = JoinNameAddress(nullptr, P("POC"), P("MIA"), P("ULI"), P("NRD"), P("NRM"));
  std::string town = Trimmed(P("KOD"));
  std::string place = Trimmed(P("POC"));
  // The post office names the town, and MIA stands in when POC is blank: 00-950 and Warszawa give
  // "00-950 Warszawa".
  if (place.empty()) place = Trimmed(P("MIA"));
  if (!place.empty()) town += (town.empty() ? "" : " ") + place;
  if (street.size() > f4len(first)) {
    WrapOverTwoFields(street + " " + town, first, second);
  } else {
    Set(first, street);
    Set(second, town);
  }
}

const char* const* FirmAccountMenu() { return kAccountMenu; }
const char* FirmAccountLabel(int slot) { return slot >= 1 && slot <= 6 ? kAccountLabels[slot - 1] : ""; }

void FillTransferFromOffice(int, const char* accountField) {
  for (const char* f : {"NO2", "AO1", "AO2"}) Clear(O(f));
  Set(O("NO1"), Trimmed(U("NAZ")));
  Set(O("BAO"), Trimmed(U("BCP")));
  DbfField* account = accountField ? BoundField(&TaxOfficesBinding, accountField) : nullptr;
  // The search goes by whether a table has the column, not by its value: a taxpayer column that
  // exists but is blank ends the search, and KNO is then emptied.
  if (!account && accountField) account = P(accountField);
  // A partner's tax micro-account (the income-tax advances' orders).
  if (!account && accountField && PartnersBinding.table) account = BoundField(&PartnersBinding, accountField);
  Set(O("KNO"), Trimmed(account));
  DbfField* code = U("KOD");
  // The code passes through a number, so leading zeros are lost: 0271 is stored as 271.
  Set(O("KOO"), code ? std::to_string(f4long(code)) : std::string());
  SetNumber(O("SOO"), kPartyOffice);
  Refresh();
}

void SetFirmAccountSlotAsPayer(int slot) { PayerSlot(slot >= 1 && slot <= 6 ? slot : 1); }

int ChooseFirmAccountAsPayer() {
  // Clearing must come before PayerSlot, since it also blanks KOZ, BAZ and KNZ. The redraw hook is
  // not run here.
  ClearPayer();
  int slot = AskAccountSlot();
  PayerSlot(slot);
  FillFirmPayer(kPartyOrdinary);
  return slot;
}

int ChooseTransferParty(int askAccount, int variant) {
  ClearPayer();
  PayerSlot(askAccount ? AskAccountSlot() : 1);
  Refresh();
  FillFirmPayer(variant);
  if (variant != kPartyVatSplit) Set(O("NIP"), Trimmed(P("NIP")));
  bool naturalPersonRule = false;
  switch (variant) {
    case kPartyTaxOrder: {
      bool noNip = Trimmed(P("NIP")).empty();
      // IDD tells which identifier NRD holds: N for the NIP, R for REG when there is no NIP.
      Set(O("IDD"), noNip ? "R" : "N");
      Set(O("NRD"), Trimmed(P(noNip ? "REG" : "NIP")));
      naturalPersonRule = true;
      break;
    }
    case kPartyZusTo2017:
      Set(O("IDD"), "R");
      Set(O("NRD"), Trimmed(P("REG")));
      naturalPersonRule = true;
      break;
    case kPartyZusFrom2018: Set(O("KNO"), Trimmed(P("ZN1"))); break;
    default: break;
  }
  // This runs after the switch and replaces what it stored. A natural person without REG gets NRPF
  // with type P, or, when that is blank too, the document type and number from IDOF and NUDF.
  if (naturalPersonRule && Trimmed(P("REG")).empty() && P("FIZF") && f4char(P("FIZF")) == 'T') {
    std::string pesel = Trimmed(P("NRPF"));
    if (!pesel.empty()) {
      Set(O("IDD"), "P");
      Set(O("NRD"), pesel);
    } else {
      Set(O("IDD"), Trimmed(P("IDOF")));
      Set(O("NRD"), Trimmed(P("NUDF")));
    }
  }
  return 0;
}

int ChooseFirmAccountAsPayee() {
  for (const char* f : {"KOO", "NO1", "NO2", "AO1", "AO2", "BAO", "KNO", "NRD"}) Clear(O(f));
  SetNumber(O("SOO"), kPartyFirm);
  int slot = AskAccountSlot();
  Set(O("KOO"), FirmAccountLabel(slot));
  SlotAccount(slot, O("BAO"), O("KNO"));
  Refresh();
  WrapOverTwoFields(FirmName(kPartyOrdinary), O("NO1"), O("NO2"));
  FirmAddressIntoFields(O("AO1"), O("AO2"));
  return 0;
}

int FillPit4PaymentOrder() {
  for (const char* f : {"NO2", "AO1", "AO2", "BAO"}) Clear(O(f));
  Set(O("NO1"), Trimmed(P("UNA4")));
  DbfField* date = O("DAP");
  std::string dap = Trimmed(date);
  // The order date picks the account: 20191220 takes UNR4, while 20200107 or a blank date takes
  // ZN3. DAP must therefore be set before this call.
  bool microAccount = dap.empty() || c4atoi(dap.c_str(), 4) > 2019;
  Set(O("KNO"), Trimmed(P(microAccount ? "ZN3" : "UNR4")));
  Set(O("KOO"), "PIT4URZ");
  Set(O("SYP"), "PIT-4");
  SetNumber(O("SOO"), kPartyOffice);
  return RefreshPaymentOrder();
}

// The date goes in first because FillPit4PaymentOrder chooses the account by it.
// ChooseTransferParty sets slot 1, so the wanted slot follows it, and the symbol comes after the
// PIT-4 fill, which stores its own.
int FillPayrollTaxOrder(double amount, int month, int accountSlot, const char* symbol, const char* title) {
  Set(O("DAP"), get_cur_das(0));
  if (DbfField* f = O("KWO")) f4assign_double(f, amount);
  ChooseTransferParty(0, kPartyOrdinary);
  FillPit4PaymentOrder();
  SetFirmAccountSlotAsPayer(accountSlot);
  Set(O("SYP"), symbol);
  char period[16];
  // Working year 2024 and month 3 give "24M03", the layout that the tax form cuts into its
  // separate boxes.
  std::snprintf(period, sizeof period, "%02iM%02i", EnvCurrent()->workingYear % 100, month);
  Set(O("DEK"), period);
  Set(O("TY1"), title);
  Set(O("TY2"), "NIP:" + Trimmed(P("NIP")));
  const char form = MainOptions.taxTransferPaymentForm;
  // An option not set, zero or blank, means a transfer.
  if (DbfField* f = O("ROW")) f4assign_char(f, form == 0 || form == ' ' ? 'P' : form);
  return RefreshPaymentOrder();
}

int IsReservedTitleSymbol(const char* text) {
  if (!text) return 0;
  for (const char* symbol : kReservedSymbols)
    if (std::strncmp(text, symbol, std::strlen(symbol)) == 0) return 1;
  return 0;
}

int CheckTitleSymbol(EntryField* control) {
  if (!control || !control->data) return 0;
  // A control with a known length is copied by that length, which gives the prefix test a
  // terminated string; otherwise the data must end with a null.
  std::string text(static_cast<const char*>(control->data),
                   control->dataLength > 0 ? static_cast<std::size_t>(control->dataLength)
                                           : std::strlen(static_cast<const char*>(control->data)));
  if (!IsReservedTitleSymbol(text.c_str())) return 0;
  Uwaga(MSGID(kMsgReservedSymbol));
  return -1;
}
