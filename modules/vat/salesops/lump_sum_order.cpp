// The posting order of a lump-sum register posting (see lump_sum_order.h).
#include "modules/vat/salesops/lump_sum_order.h"

#include <string>

#include "common/formatters.h"
#include "common/ledger/posting_order.h"
#include "common/posting/posting_engine.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "modules/vat/sales/sales_fields.h"

namespace {

// The stored printout's kind of a lump-sum posting order.
constexpr uint8_t kStoredKind = 4;

// An empty part brings no separator with it, so the order's text gets no stray leading blank.
std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

}  // namespace

int PrintLumpSumPostingOrder(double amount) {
  const PostingRequest* r = CurrentPostingRequest;
  // Both are needed: the request supplies number, dates and texts, the current sales record the
  // buyer. The request is tested here before its first use below.
  if (!r || !SalesTable()) return -1;
  PostingOrderText order{};
  order.table = SalesTable();
  order.printKey = "PKR";
  order.printOptions = 0x0900;
  order.book = "RYCZAŁT"_cp;
  order.bookColumn = 116;
  order.number = r->entryNumber;
  order.entryDate = r->postingDate;
  order.document = SalesDocumentNumberText();
  // Trailing blanks are cut only after joining, so blanks between the two parts stay; a text of
  // blanks alone ends up empty.
  order.text = Joined(std::string(r->note15), std::string(r->description1));
  while (!order.text.empty() && order.text.back() == ' ') order.text.pop_back();
  order.party[0] = SdText(kSdNA1);
  order.party[1] = SdText(kSdNA2);
  order.party[2] = JoinFieldsWithBlank(SalesDoc(kSdKOP), SalesDoc(kSdMIA));
  order.party[3] = SdText(kSdULI);
  order.amount = amount;
  order.recordKind = kStoredKind;
  order.record = r->entryRecord;
  return PrintPostingOrderPage(order);
}

int PrintLumpSumPostingOrderForFirm(double amount) {
  // Remembers whether the table was closed on entry, so a table the caller already holds is left
  // open. A failed opening returns before anything is printed.
  bool opened = !TaxpayerBinding.table;
  if (opened && OpenTaxpayerTable() != 0) return -1;
  int rc = PrintLumpSumPostingOrder(amount);
  // The result is already kept in rc. Clearing the binding after the close leaves no dangling
  // handle and lets the next call see that the table must be opened again.
  if (opened && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  return rc;
}
