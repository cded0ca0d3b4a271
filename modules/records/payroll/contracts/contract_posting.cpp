// The posting and payment order of a contract (see contract_posting.h).
#include "modules/records/payroll/contracts/contract_posting.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/decl/payments/payment_orders.h"
#include "common/firm/zus_options.h"
#include "common/formatters.h"
#include "common/posting/posting_engine.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

// Turns the pointed contract into a tax-book entry or a new payment order. Post serves both kinds
// of entry: it locks the contract's record, fills a PostingRequest, hands it to the engine through
// the shared CurrentPostingRequest and writes the entry's number, record and date back into the
// contract. ContractPaymentOrder instead passes FillContractPaymentOrder to the payment-order
// window as its callback. Both paths read whatever records the table bindings point at, so
// CardOfContract has to succeed before either of them starts.
enum : unsigned { kMsgWork = 249, kMsgMandate = 250 };
enum : int { kGrossKind = 7, kContributionsKind = 8 };

DbfTable* Rows() { return ContractsBinding.table; }
DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* P(const char* name) { return BoundField(&TaxpayerBinding, name); }
double Cd(const char* name) { return f4double(C(name)); }
// A missing field and an all-blank one both give "", so callers can join parts without testing for
// either.
std::string Trimmed(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  return s;
}
std::string TrimmedText(const char* text) {
  std::string s(text);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
// An unset date is eight blanks in the record, so one non-blank character is enough to count as a
// date.
bool Dated(DbfField* f) {
  if (!f) return false;
  const std::string s(f4ptr(f), 8);
  return s.find_first_not_of(' ') != std::string::npos;
}
// Text longer than the request's field is cut to fit and still ends with a zero.
void Put(char* out, const std::string& text) { std::snprintf(out, kRequestTextSize, "%s", text.c_str()); }
bool WorkContract() {
  const long type = f4long(C("TYP"));
  return type == 2 || type == 4;
}

// The person's address: post office (when it is not the town), town,
// street, house and flat numbers.
std::string PersonAddress() {
  std::string text;
  auto add = [&text](const std::string& part) {
    if (!part.empty()) text += (text.empty() ? "" : " ") + part;
  };
  const std::string office = Trimmed(E("POC")), town = Trimmed(E("MIA"));
  if (office != town) add(office);
  add(town);
  add(Trimmed(E("ULI")));
  std::string house = Trimmed(E("NRD"));
  const std::string flat = Trimmed(E("NRM"));
  // House 5 with flat 3 gives "5/3"; without a flat the house number stands alone.
  if (!flat.empty()) house += "/" + flat;
  add(house);
  return text;
}

// The person's card of the pointed contract (the filter positions it).
bool CardOfContract() {
  // An empty list has no contract to point at, so this stops before the filter; a negative answer
  // from the filter counts as no card.
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return false;
  return ContractListFilter(0) >= 0;
}

// One posting of the pointed contract under its record's lock.
int Post(int kind) {
  DbfTable* t = Rows();
  if (!t || !CardOfContract()) return -1;
  // The record number is kept because the lock and the write-back below must both name this same
  // record.
  const int32_t at = d4recno(t);
  d4changed(t, 0);
  if (set_lock(t, at) != 0) return -1;
  auto request = std::make_unique<PostingRequest>();
  PostingRequest* r = request.get();
  std::memset(r, 0, sizeof *r);
  const bool gross = kind == kGrossKind;
  std::memcpy(r->postingDate, f4ptr(C("DAR")), 8);
  r->dueDay = static_cast<int32_t>(date4long(r->postingDate));
  r->paidMark = 'T';
  r->cashMark = ' ';
  r->annulMark = ' ';
  std::memset(r->issueDate, ' ', 8);
  std::memset(r->paymentDate, ' ', 8);
  r->sourceKind = kind;
  // The description names the contract's own type in both entries.
  Put(r->description1, EnvFindString(MSGID(WorkContract() ? kMsgWork : kMsgMandate)));
  if (gross) {
    r->bookAmounts[kBookWyn] = Cd("BRU") + Cd("SEP");
    // A dated earlier posting supplies the book record to correct in place; 0 asks for a new
    // entry. The contributions branch does the same with DAZ and RKZ.
    r->entryRecord = Dated(C("DAB")) ? static_cast<int32_t>(f4long(C("RKB"))) : 0;
    Put(r->partyLines[0], Trimmed(C("NAZ")));
    Put(r->partyLines[1], Trimmed(C("IMI")));
    Put(r->partyLines[4], JoinNameAddress(E("KOD"), E("POC"), E("MIA"), nullptr, nullptr, nullptr));
    char line1[40], line2[40];
    const std::string address = PersonAddress();
    // The address is spread over two party lines; the buffers are larger than the width of 32
    // passed here.
    pisz_slownie(line1, line2, address.c_str(), 32);
    Put(r->partyLines[5], TrimmedText(line1));
    Put(r->partyLines[6], TrimmedText(line2));
  } else {
    r->bookAmounts[kBookInn] = Cd("FUP") + Cd("FUG") + Cd("KEP") + Cd("KRP") + Cd("KWP");
    r->entryRecord = Dated(C("DAZ")) ? static_cast<int32_t>(f4long(C("RKZ"))) : 0;
    Put(r->partyLines[0], Trimmed(P("ZNA")));
    Put(r->partyLines[4], JoinFieldsWithBlank(P("ZKO"), P("ZMI")));
    std::string street = Trimmed(P("ZUL"));
    const std::string house = Trimmed(P("ZDO"));
    if (!house.empty()) street += (street.empty() ? "" : " ") + house;
    Put(r->partyLines[5], street);
    Put(r->description2, Trimmed(C("NAZ")) + " " + Trimmed(C("IMI")));
  }
  // The engine finds its request through this global. The old pointer is put back before returning
  // because the request is freed at the end of this function.
  PostingRequest* previous = CurrentPostingRequest;
  CurrentPostingRequest = r;
  if (gross) add_help_line();
  const int rc = PostToBook(0);
  if (gross) remove_help_line();
  CurrentPostingRequest = previous;
  int result = -1;
  // The contract is marked as posted when the engine both returns 0 and reports a written entry; a
  // cancelled or failed posting leaves the earlier marks alone.
  if (rc == 0 && r->written) {
    f4assign_long(C(gross ? "LPB" : "LPZ"), r->entryNumber);
    f4assign_long(C(gross ? "RKB" : "RKZ"), r->entryRecord);
    f4assign(C(gross ? "DAB" : "DAZ"), r->entryDate);
    // Success also needs the marks on disk, since the next posting finds its entry through them.
    if (d4write(t, at) == 0 && d4flush(t) == 0) result = 0;
  }
  // Clears the changed flag before the lock goes, so that a later move in the table does not try
  // to write this record again.
  d4changed(t, 0);
  d4unlock(t);
  return result;
}

}  // namespace

int PostContractGross() { return Post(kGrossKind); }
int PostContractContributions() { return Post(kContributionsKind); }

int FillContractPaymentOrder() {
  DbfField* o = BoundField(&TransferOrdersBinding, "DAP");
  // The field pointer leads into the record buffer, which has no terminator after the field, hence
  // the copy of exactly eight characters.
  f4assign(o, std::string(f4ptr(C("DAR")), 8).c_str());
  f4assign_double(BoundField(&TransferOrdersBinding, "KWO"), Cd("NET"));
  ChooseTransferParty(0, kPartyOrdinary);
  FillPayeeFromEmployee();
  // Account slots count from 1, so an option below that falls back to the first.
  SetFirmAccountSlotAsPayer(ZusOptions.choice50 >= 1 ? ZusOptions.choice50 : 1);
  f4assign(BoundField(&TransferOrdersBinding, "SYP"), "UMOWA");
  char title[64];
  const std::string signed_(f4ptr(C("DAW")), 8);
  // Stays empty for a blank DAW; otherwise 20240315 is shown as "15-03/24".
  char shown[12] = "";
  if (signed_.find_first_not_of(' ') != std::string::npos)
    std::snprintf(shown, sizeof shown, "%.2s-%.2s/%.2s", signed_.c_str() + 6, signed_.c_str() + 4,
                  signed_.c_str() + 2);
  std::snprintf(title, sizeof title, "%s z dnia %s", WorkContract() ? "umowa o dzieło"_cp : "umowa zlecenia", shown);
  f4assign(BoundField(&TransferOrdersBinding, "TY1"), title);
  const char form = MainOptions.transferPaymentForm;
  // An option never set, whether zero or blank, becomes 'P'.
  f4assign_char(BoundField(&TransferOrdersBinding, "ROW"), form == 0 || form == ' ' ? 'P' : form);
  RefreshPaymentOrder();
  return 0;
}

int ContractPaymentOrder() {
  // The fill reads the payee from the person's card, so the card must be current before the window
  // opens.
  if (!CardOfContract()) return -1;
  double amount = -1;
  return PayrollPaymentOrderWindow(kOrderOrdinary, FillContractPaymentOrder, &amount);
}
