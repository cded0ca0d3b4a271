// The VAT returns list of the working year.
#include "modules/tax/vat/vat7_list.h"

#include "common/tables/options.h"
#include "env/environment.h"
#include "env/ui_hooks.h"
#include "modules/tax/vat/vat7_record.h"

namespace {

constexpr unsigned kMsgFrom2013 = 236;  // "Ta wersja programu obsługuje deklaracje od roku 2013."
constexpr int kFirstYear = 2013;

VatReturnRecord g_returns{};
Vat7ListState* g_state = nullptr;

}  // namespace

VatReturnRecord& Vat7Returns() { return g_returns; }

Vat7ListState* CurrentVat7ListState() { return g_state; }

int Vat7ReturnsList(int) {
  if (MainOptions.workingYear < kFirstYear) {
    EnvWarning(MSGID(kMsgFrom2013));
    return 0;
  }
  return 0;
}
