// The run shared by the sales register printouts (see register_run.h).
#include "modules/vat/totals/sales/register_run.h"

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/wait_message.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/sales/sales_list_filters.h"
#include "modules/vat/totals/sales/sales_rows.h"

namespace {

constexpr unsigned kMsgPurchasesHeld = 3812;  // the purchase tables are held: no printout
constexpr unsigned kMsgAuxiliaryHeld = 3813; // the auxiliary positions are held: no printout
constexpr unsigned kMsgWait = 50030;        // " Proszę czekać. "

}  // namespace

// The positions stay locked from before the work table is made until after it is closed, so the
// rows and their totals come from one state of the register. Every exit after the lock releases
// it.
int RunRegisterPrintout(const RegisterRun& run) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* items = SalesItemsBinding.table;
  if (!b || !items) return -1;
  if (set_lock(items, -1) != 0) return -1;
  if (run.create() != 0) {
    d4unlock(items);
    return -1;
  }
  const int window = Desktop.currentWindow;
  const bool basic = SalesRegisterKind() != 2;
  int done = 0;
  bool complete = true;
  {
    // The inner block ends the wait message before printing starts.
    WaitMessage wait(MSGID(kMsgWait), nullptr, true, false);
    DbfTag* order = d4tag_selected(items);
    // The list is walked by VAT date; its own order is put back at the end of the block.
    d4tag_select(items, SalesItemsBinding.tags[kItemTagVatDate]);
    // One accumulator serves all the walks, because Finish empties it after each.
    RegisterRowAccumulator a;
    if (WalkListPositions(&b->relation, &a, run.list) == 0) ++done;
    if (basic) {
      const int rc = WalkAuxiliaryPositions(&a, run.aux);
      if (rc == 0) ++done;
      // Clearing `complete` also skips the purchases, the numbering and the print.
      if (rc == -2) complete = false, Uwaga(MSGID(kMsgAuxiliaryHeld));
    }
    if (complete && basic && run.purchasesWanted()) {
      // The object lives until the end of this branch, so it covers the whole purchase walk.
      PurchaseTablesForRun purchases;
      if (!purchases.ok()) {
        complete = false;
        Uwaga(MSGID(kMsgPurchasesHeld));
      } else if (WalkPurchasesWithOutputVat(SalesFilterItems().vatFrom, SalesFilterItems().vatTo, &a,
                                            run.purchases) == 0) {
        ++done;
      }
    }
    // NumberRowsAndTotal numbers in the selected order, so the tag must be set before it.
    d4tag_select(run.binding->table, run.binding->tags[0]);
    if (complete) NumberRowsAndTotal(run.binding, run.starred);
    d4tag_select(items, order);
  }
  if (complete && done > 0) run.print(basic);
  w4select(window);
  // The work table is closed whether or not anything was printed, and the binding is nulled so
  // that it does not keep a closed table.
  const int rc = d4close(run.binding->table) == 0 ? 0 : -1;
  run.binding->table = nullptr;
  d4unlock(items);
  return complete ? rc : -1;
}
