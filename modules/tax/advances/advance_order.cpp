/*
 * Fills a payment order for an income-tax advance, runs the payment-order window on it and, if the
 * user agrees, stores the ordered amount as the advance paid. The window calls FillOrder without
 * arguments, so the order reaches it through g_order, which is set just for the time of the call.
 * The partner's data come from the record the partners table stands on, which must be positioned
 * beforehand.
 */
#include "modules/tax/advances/advance_order.h"

#include <cstdio>
#include <string>

#include "common/decl/payments/payment_orders.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/partner_helpers.h"
#include "platform/keys.h"

namespace {

enum : unsigned { kMsgKeepAsPaid = 64 };  // "Czy kwotę przelewu zapisać jako zapłaconą zaliczkę?"

constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

const AdvanceOrder* g_order = nullptr;

DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
void Set(const char* name, const std::string& text) {
  // A field missing from the transfer-orders table is skipped here, without an error.
  if (DbfField* f = O(name)) f4assign(f, text.c_str());
}
std::string Partner(const char* name) {
  DbfField* f = PartnerField(name);
  return f ? std::string(FldQStr(f, kTrim)) : std::string();
}

std::string PeriodText(const AdvanceOrder& o) {
  if (o.quarterly == 'T') return QuarterRoman(o.period);
  if (o.period < 1 || o.period > 12) return {};
  std::string name = MonthTable[o.period - 1].name;
  // Cuts the padding of the month table; a name of blanks alone gives npos + 1 = 0 and so an empty
  // text.
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

int FillOrder() {
  const AdvanceOrder& o = *g_order;
  f4assign(O("DAP"), get_cur_das(0));
  if (DbfField* kwo = O("KWO")) f4assign_double(kwo, o.amount);
  FillTransferFromOffice(0, "N50");
  FillTaxPaymentOrder(0, 1);
  // May 2023 gives "23M05", the second quarter of 2023 "23K02".
  char period[8];
  std::snprintf(period, sizeof period, "%02i%c%02i", EnvCurrent()->workingYear % 100, o.quarterly == 'T' ? 'K' : 'M',
                o.period);
  Set("DEK", period);
  Set("SYP", o.symbol ? o.symbol : "");
  if (o.obligation) Set("IZO", o.obligation);
  WrapOverTwoFields(AdvanceOrderTitle(&o), O("TY1"), O("TY2"));
  if (DbfField* row = O("ROW")) {
    // The whole field is copied first because just its first character is replaced; the rest must
    // survive the assignment.
    std::string mark(f4ptr(row), f4len(row));
    const char form = MainOptions.taxTransferPaymentForm;
    mark[0] = form && form != ' ' ? form : 'P';
    f4assign(row, mark.c_str());
  }
  return 0;
}

}  // namespace

const char* AdvanceOrderTitle(const AdvanceOrder* o) {
  std::string address = Partner("MIA");
  const std::string street = JoinNameAddress(nullptr, nullptr, nullptr, PartnerField("ULI"), PartnerField("NRD"),
                                             PartnerField("NRM"));
  if (!street.empty()) address += (address.empty() ? "" : " ") + street;
  const std::string name = TrimFldsToQStr_(PartnerField("NAZ"), PartnerField("IM1"), nullptr);
  return PrintfQStr("%s za %s NIP:%s %s %s ", o->titleHead, PeriodText(*o).c_str(), Partner("NIP").c_str(),
                    name.c_str(), address.c_str());
}

int IssueAdvanceOrder(const AdvanceOrder* order, DbfTable* table, DbfField* paid) {
  // The previous pointer is put back after the window, so a nested call leaves the outer order in
  // place.
  const AdvanceOrder* outer = g_order;
  g_order = order;
  // Stays negative unless the window reports an amount, which the test below takes as nothing to
  // store.
  double amount = -1;
  const int rc = PaymentOrderWindow(kPaymentToIncomeTaxOffice, FillOrder, &amount, 0);
  g_order = outer;
  if (rc != 0 || amount < 0 || !table || !paid) return 0;
  // Compared in grosze, so a rounding remainder raises no question; Esc leaves the paid field as
  // it was.
  if (ROUND(amount, 2) != ROUND(f4double(paid), 2) && Pytanie(MSGID(kMsgKeepAsPaid)) != kKeyEsc) {
    f4assign_double(paid, amount);
    // Under the lock of a computation the record is written as it stands;
    // else under its own lock.
    if (d4lock_test(table, d4recno(table)) == 1) {
      d4write(table, d4recno(table));
      d4flush(table);
    } else {
      write_and_unlock(table);
    }
  }
  return 0;
}
