/*
 * Turns the partner record on which the partners table stands into one party of the current
 * payment order. The choice list positions that table, then a fill copies names, address, bank
 * data and record code into the order's fields and ends with the order's refresh routine. Both
 * tables are reached through shared bindings, so they must be open and the partner chosen before a
 * fill runs.
 */
#include "common/transfer/transfer_partner.h"

#include <cstdio>
#include <cstring>

#include "common/decl/payments/payment_orders.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"

namespace {

const char* const kPartnersTitle = "Ewidencja wspólników"_cp;

DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
DbfField* W(const char* name) { return BoundField(&PartnersBinding, name); }

// A field that is not bound reads as empty text, and Set skips one, so a missing field does not
// stop a fill.
std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
void Set(DbfField* f, const std::string& text) {
  if (f) f4assign(f, text.c_str());
}

// Partners of these insurance titles are not parties of orders.
const char* const kLeftOutTitles[] = {"0511", "0521", "0531", "0542"};

// Only the first four characters of the title are compared, so a longer code such as "051100" is
// left out (40) as well; other partners stay in the list (45).
int PartnerFilter(intptr_t) {
  const std::string title = Trimmed(W("KTU"));
  for (const char* t : kLeftOutTitles)
    if (title.compare(0, 4, t) == 0) return 40;
  return 45;
}

std::string StreetLine() { return JoinNameAddress(nullptr, nullptr, W("MIA"), W("ULI"), W("NRD"), W("NRM")); }
std::string PostalLine() {
  const std::string code = Trimmed(W("KOD")), town = Trimmed(W("MIA"));
  if (code.empty()) return town;
  return town.empty() ? code : code + " " + town;
}

// Zero stands for a closed table, which gives the party code "00000".
long PartnerRecord() { return PartnersBinding.table ? d4recno(PartnersBinding.table) : 0; }

// The heading takes index 0, so the menu's answer is the account number itself, 1 to 6.
const char* const kPayerAccounts[] = {" WYBIERZ ",       "1. PODSTAWOWE",   "2. POMOCNICZE 1", "3. POMOCNICZE 2",
                                      "4. POMOCNICZE 3", "5. POMOCNICZE 4", "6. WSPÓLNIKA"_cp, nullptr};

}  // namespace

// Record 42 gives "00042"; a number above 99999 keeps all its digits and makes a longer code.
std::string TransferRecordCode(long recordNumber) {
  char code[16];
  std::snprintf(code, sizeof code, "%05ld", recordNumber);
  return code;
}

bool PickPersonByName(TableBinding* people, const char* title, ScanFilterRoutine filter, CodedAddRoutine add) {
  DbfTable* t = people->table;
  if (!t) return false;
  CodedFieldEntry columns[3];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "nazwisko", BoundFieldSlot(people, "NAZ"), &people->tags[0], 1, -1);
  DefinePoleKodowane(0, "imię"_cp, BoundFieldSlot(people, "IM1"), nullptr, 0, -1);
  d4tag_select(t, people->tags[0]);
  // The list may change the selected window, so the caller's is remembered here and selected again
  // afterwards.
  const int window = w4select(-1);
  const int answer = pole_kodowane_fun(add, title, columns, filter, 5, 0, t);
  w4select(window);
  // Without an add routine the list answers 0 for a choice, with one Enter.
  return add ? answer == kKeyEnter : answer == 0;
}

bool PickTransferPartner() { return PickPersonByName(&PartnersBinding, kPartnersTitle, PartnerFilter, nullptr); }

// Type and number are chosen as a pair: N with the NIP, P with the PESEL, otherwise the document's
// own type and number, which may both be blank.
void SetPayerIdentifierFromPartner(int nipFirst) {
  const std::string nip = Trimmed(W("NIP")), pesel = Trimmed(W("PES"));
  std::string type, number;
  if (nipFirst && !nip.empty()) {
    type = "N", number = nip;
  } else if (!pesel.empty()) {
    type = "P", number = pesel;
  } else {
    type = Trimmed(W("TID")), number = Trimmed(W("NUD"));
  }
  if (!nipFirst) Set(O("NIP"), nip);
  Set(O("IDD"), type);
  Set(O("NRD"), number);
}

void FillPayeeFromPartner() {
  Set(O("NO1"), Trimmed(W("NAZ")));
  Set(O("NO2"), Trimmed(W("IM1")));
  Set(O("AO1"), StreetLine());
  Set(O("AO2"), PostalLine());
  Set(O("BAO"), Trimmed(W("BAN")));
  Set(O("KNO"), Trimmed(W("KNT")));
  Set(O("KOO"), TransferRecordCode(PartnerRecord()));
  if (DbfField* f = O("SOO")) f4assign_int(f, kPartyFirm);
  RefreshPaymentOrder();
}

void FillPayerFromPartner(int withMenu, int nipFirst) {
  Set(O("BAZ"), "");
  Set(O("KNZ"), "");
  Set(O("NZ1"), Trimmed(W("NAZ")));
  Set(O("NZ2"), Trimmed(W("IM1")));
  const std::string street = StreetLine(), postal = PostalLine();
  DbfField* az1 = O("AZ1");
  // A street line longer than AZ1 is joined with the postal line and wrapped over both fields
  // instead of being cut at the width of AZ1.
  if (az1 && street.size() > f4len(az1)) {
    WrapOverTwoFields(street + " " + postal, az1, O("AZ2"));
  } else {
    Set(az1, street);
    Set(O("AZ2"), postal);
  }
  int slot = 1;
  if (withMenu) {
    slot = get_menu_function(" WYBIERZ ", kPayerAccounts, 1, -1, -1);
    // Any answer outside 1 to 6, Esc included, falls back to the firm's first account.
    if (slot < 1 || slot > 6) slot = 1;
  }
  if (DbfField* f = O("TYB")) f4assign_int(f, slot);
  if (slot == 6) {
    Set(O("BAZ"), Trimmed(W("BAN")));
    Set(O("KNZ"), Trimmed(W("KNT")));
  } else {
    Set(O("BAZ"), Trim(FieldTextOfSlot(slot, nullptr)));
    Set(O("KNZ"), Trim(FieldByIndex(slot, nullptr)));
  }
  Set(O("KOZ"), TransferRecordCode(PartnerRecord()));
  SetPayerIdentifierFromPartner(nipFirst);
  if (DbfField* f = O("SOZ")) f4assign_int(f, kPartyPartner);
  // The refresh comes last so that it works on the complete payer, with the identifier and party
  // kind already set.
  RefreshPaymentOrder();
}
