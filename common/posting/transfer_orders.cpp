// Transfer orders from VAT documents (see transfer_orders.h).
#include "common/posting/transfer_orders.h"

#include <string>

#include "common/cash/settlement.h"
#include "common/decl/payments/payment_orders.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgAlreadyPaid = 91,       // "Dokument już zapłacony."
  kMsgNothingDue = 92,        // "Kwota do zapłaty musi być większa od zera."
  kMsgAddToPaid = 93,         // "Czy modyfikować kwotę zapłaconą ?"
};

DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
DbfField* P(const char* name) { return BoundField(&PurchasesBinding, name); }
DbfField* S(const char* name) { return BoundField(&SalesBinding, name); }
DbfField* K(const char* name) { return BoundField(&ContractorsBinding, name); }

std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
void Set(DbfField* f, const std::string& text) {
  if (f) f4assign(f, text.c_str());
}
std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

// The VAT exchange rate of the document (1 when not positive).
double VatRate(DbfField* kva) {
  const double rate = kva ? f4double(kva) : 1;
  return rate > 0 ? rate : 1;
}

// The party's lines from a document or a card: names joined and wrapped
// over the two name fields, the street, the postal code with the town.
struct PartyFields {
  const char *code, *name1, *name2, *address1, *address2, *bank, *account, *kind;
};
constexpr PartyFields kPayee{"KOO", "NO1", "NO2", "AO1", "AO2", "BAO", "KNO", "SOO"};
constexpr PartyFields kPayer{"KOZ", "NZ1", "NZ2", "AZ1", "AZ2", "BAZ", "KNZ", "SOZ"};

void FillParty(const PartyFields& to, TableBinding* from, const char* code, bool withBank) {
  auto F = [from](const char* name) { return BoundField(from, name); };
  Set(O(to.code), Trimmed(F(code)));
  WrapOverTwoFields(Joined(Trimmed(F("NA1")), Trimmed(F("NA2"))), O(to.name1), O(to.name2));
  Set(O(to.address1), Trimmed(F("ULI")));
  Set(O(to.address2), Joined(Trimmed(F("KOP")), Trimmed(F("MIA"))));
  if (withBank) {
    Set(O(to.bank), Trimmed(F("BAN")));
    Set(O(to.account), Trimmed(F("KON")));
  }
  f4assign_int(O(to.kind), kPartyContractor);
}

// The contractor of the code sought in the contractors file (opened for the
// look-up unless open already): true with his card current.
template <typename Found>
bool WithContractor(const std::string& code, Found found) {
  if (code.empty()) return false;
  TableUse contractors(&ContractorsBinding, [] { return OpenContractorsTable(0); });
  if (!contractors.ok() || SeekContractorByCode(code.c_str()) != 0) return false;
  found();
  return true;
}

}  // namespace

// ---- the fillers ---------------------------------------------------------------------------

void FillTransferPayeeFromContractor() {
  FillParty(kPayee, &ContractorsBinding, "KOD", true);
  Set(O("NIP"), Trimmed(K("NIP")));
  RefreshTransferChoiceTexts();
}

void FillTransferPayerFromContractor() {
  FillParty(kPayer, &ContractorsBinding, "KOD", true);
  RefreshTransferChoiceTexts();
}

void FillPayeeFromPurchase() {
  FillParty(kPayee, &PurchasesBinding, "KDO", false);
  Set(O("NIP"), Trimmed(P("NIP")));
  RefreshTransferChoiceTexts();
}

void FillPayeeForPurchase() {
  if (!WithContractor(Trimmed(P("KDO")), FillTransferPayeeFromContractor)) FillPayeeFromPurchase();
}

void FillPayerFromSale() {
  FillParty(kPayer, &SalesBinding, "KNA", false);
  f4assign_int(O("TYB"), 6);
  RefreshTransferChoiceTexts();
}

void FillPayerForSale() {
  if (!WithContractor(Trimmed(S("KNA")), FillTransferPayerFromContractor)) FillPayerFromSale();
}

int FillTransferFromPurchase() {
  const double rate = VatRate(P("KVA"));
  const double amount = ROUND((PurchaseHeaderGross(nullptr) - f4double(P("KZA"))) * rate, 2);
  Set(O("DAP"), std::string(f4ptr(P("DPL")), 8));
  f4assign_double(O("KWO"), amount);
  ChooseTransferParty(1, kPartyOrdinary);
  FillPayeeForPurchase();
  const int kind = static_cast<int>(f4long(O("TYP")));
  Set(O("SYP"), kind == kOrderOrdinary ? "ZAKUPY" : "ZAK_VAT");
  // The title's word and the VAT part of the amount by the document kind.
  const int documentKind = static_cast<int>(f4long(P("TYV")));
  const char* word = "";
  double vat = 0;
  const double bru = f4double(P("BRU")), krn = f4double(P("KRN")), krv = f4double(P("KRV"));
  switch (documentKind) {
    case 1: case 5: case 6: case 2:
      word = documentKind == 2 ? "rachunek nr" : "faktura nr";
      vat = bru != 0 ? amount * f4double(P("VAT")) / bru : 0;
      break;
    case 3: case 4:
      word = documentKind == 4 ? "rachunek nr" : "faktura nr";
      vat = krn + krv != 0 ? amount * krv / (krv + krn) : 0;
      break;
    default: break;
  }
  const std::string number = Trimmed(P("NRV"));
  if (kind == kOrderVatSplit) {
    f4assign_double(O("RE2"), ROUND(vat, 2));
    Set(O("TY1"), Joined(word, number));
    Set(O("ROW"), "P");
  } else {
    const std::string date = Trim(std::string(f4ptr(P("DAM")), 8)).empty() ? std::string()
                                                                         : DateFmtQStr(f4ptr(P("DAM")), "DD-MM-CCYY");
    // A kind without a title word starts with the number.
    WrapOverTwoFields(Trim(PrintfQStr("%s %s z %s", word, number.c_str(), date.c_str())), O("TY1"), O("TY2"));
    Set(O("ROW"), std::string(1, MainOptions.transferPaymentForm == 'W' ? 'W' : 'P'));
  }
  RefreshTransferChoiceTexts();
  return 0;
}

// ---- the purchase register's order -------------------------------------------------------

int PurchaseTransferOrder() {
  DbfTable* t = PurchasesBinding.table;
  if (!t || d4eof(t) || d4recno(t) < 1) return -1;
  const int32_t record = d4recno(t);
  if (f4char(P("ZAP")) == 'T') Uwaga(MSGID(kMsgAlreadyPaid));
  const double due = PurchaseHeaderGross(nullptr);
  if (ROUND(due - f4double(P("KZA")), 2) <= 0) {
    Uwaga(MSGID(kMsgNothingDue));
    return -1;
  }
  int kind = kOrderOrdinary;
  if (f4long(P("STM")) == 1) {
    static const char* const kKinds[] = {" WYBIERZ ", "1. ZWYKŁY"_cp, "2. VAT", nullptr};
    const int chosen = get_menu_function(" WYBIERZ ", kKinds, 1, -1, -1);
    if (chosen != 1 && chosen != 2) return -1;
    if (chosen == 2) kind = kOrderVatSplit;
  }
  if (go_and_lock(t, record) != 0) return -1;
  double amount = -1;
  const int rc = EnterTransferOrder(kind, FillTransferFromPurchase, &amount, 1);
  bool changed = false;
  if (rc == 0 && Pytanie(MSGID(kMsgAddToPaid)) != kKeyEsc) {
    const double paid = ROUND(f4double(P("KZA")) + (amount > 0 ? amount : 0) / VatRate(P("KVA")), 2);
    f4assign_double(P("KZA"), paid);
    if (paid >= ROUND(PurchaseHeaderGross(nullptr), 2)) f4assign(P("ZAP"), "T");
    changed = true;
  }
  if (changed) {
    write_and_unlock(t);
  } else {
    d4unlock(t);
  }
  return rc;
}
