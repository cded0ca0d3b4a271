// The warehouse module's menu, its item chains and hot keys.
#include "modules/stock/shell/stock_menu.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "common/firm/firm_change.h"
#include "common/goods/goods_register.h"
#include "common/goods/services_register.h"
#include "common/goods/stock_params.h"
#include "common/shell/module_menu.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_table.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/stock/cashreg/register_actions.h"
#include "modules/stock/documents/stock_register.h"
#include "modules/stock/options/warehouse_options.h"
#include "modules/stock/shell/stock_resources.h"

namespace {


// The hot letter's flag that records the item's use in the usage history.
constexpr int kHistory = 0x80;

// These numbers tie the menu to the chains: RunStockModule gives a menu item its type, the item's
// action StockMenuItem receives it and looks for the row of kItems with the same number. A new
// item therefore needs a value here, a row there and a MenuDefineItem call.
enum ItemType { kIssues = 1, kReceipts, kGoods, kServices, kOptions };

int WorkingYear() { return EnvCurrent()->workingYear; }

// ---- the loaders and openers, as steps ------------------------------------------------

int CashRegisterParamsStep() { return LoadCashRegisterParamsFile(); }
int IssueItems() { return OpenStockIssueItemsTable(0); }
int Issues() { return OpenStockIssuesTable(0); }
int ReceiptItems() { return OpenStockReceiptItemsTable(0); }
int Receipts() { return OpenStockReceiptsTable(0); }
int Goods() { return OpenGoodsTable(0); }
int Services() { return OpenServicesTable(0); }

// ---- the screens ------------------------------------------------------------------------

// The goods register of this module: the common setup, with the cash
// register's and the data collector's submenus.
int GoodsScreen() {
  goods::GoodsRegisterSetup setup = goods::StandardGoodsRegisterSetup();
  const MenuAction cash[] = {CashPriceListAction, CashReportAction, CashZeroingAction,
                             CashVerifyAction,    CashDeleteAction, CashOptionsAction};
  // The order in `cash` is the slot order of setup.cashRoutines. std::copy checks no bounds, so
  // the array must not grow beyond the slots the setup has.
  std::copy(std::begin(cash), std::end(cash), setup.cashRoutines);
  setup.collectorRoutines[0] = CollectorZeroingAction;
  setup.collectorRoutines[1] = CollectorUpdateAction;
  // GoodsRegister takes no arguments and works from the setup stored here, so the setup must be
  // complete before this call.
  goods::SetGoodsRegisterSetup(setup);
  return goods::GoodsRegister();
}
int ServicesScreen() {
  // The setup is shared by both registers; setting the standard one again drops the cash-register
  // and collector routines that an earlier GoodsScreen put in.
  goods::SetGoodsRegisterSetup(goods::StandardGoodsRegisterSetup());
  return goods::ServicesRegister();
}
int OptionsScreen() { return WarehouseOptionsWindow(); }
int IssuesScreen() { return IssueRegister(); }
int ReceiptsScreen() { return GoodsInRegister(); }

// One item: its type, its loaders and openers in order after the firm's
// title data, its screen.
using Step = ModuleStep;
// An initializer_list does not own its elements. The step arrays live as long as kItems because
// they are part of its initialisation; a row filled by assignment elsewhere would be left with a
// dangling list.
struct ItemChain {
  int type;
  std::initializer_list<Step> steps;
  Step screen;
};
const ItemChain kItems[] = {
    {kIssues, {MainOptionsStep, RegisterOptionsStep, StockParamsStep, AccountsStep, IssueItems, Issues}, IssuesScreen},
    {kReceipts, {MainOptionsStep, RegisterOptionsStep, StockParamsStep, AccountsStep, ReceiptItems, Receipts},
     ReceiptsScreen},
    {kGoods, {MainOptionsStep, CashRegisterParamsStep, RegisterOptionsStep, StockParamsStep, AccountsStep, Goods},
     GoodsScreen},
    {kServices, {MainOptionsStep, RegisterOptionsStep, StockParamsStep, AccountsStep, Services}, ServicesScreen},
    {kOptions, {StockParamsStep}, OptionsScreen},
};

// Every binding an item's opener may leave open: closed with the engine's
// d4close_all, their handles are cleared after it.
TableBinding* const kItemBindings[] = {
    &AccountsBinding,          &StockIssuesBinding,   &StockIssueItemsBinding, &StockReceiptsBinding,
    &StockReceiptItemsBinding, &GoodsBinding,         &ServicesBinding,        &TaxpayerBinding,
    &ContractorsBinding,
};

// The count comes from the array itself, so a step that opens a further table needs only its
// binding added to kItemBindings.
void CloseEveryTable() {
  CloseModuleTables(kItemBindings, static_cast<int>(sizeof kItemBindings / sizeof kItemBindings[0]));
}

}  // namespace

// The title data is read anew at every choice, before any table of the chain is opened. The screen
// runs only when RunModuleSteps reports success, and its result is dropped; a type without a row
// in kItems opens nothing and still gives 0.
int StockMenuItem(int type) {
  if (RefreshFirmTitleData() != 0) {
    CloseEveryTable();
    return -1;
  }
  for (const ItemChain& item : kItems) {
    if (item.type != type) continue;
    if (RunModuleSteps(item.steps)) item.screen();
    break;
  }
  // Set again after the screen, so that the menu reads its keys through this routine whatever
  // routine was in force meanwhile.
  n4char_routine(StockMenuKeyRoutine);
  CloseEveryTable();
  return 0;
}

int StockMenuKeyRoutine() {
  // The key is taken before the buffer is cleared: the first key typed ahead still counts and only
  // those behind it are lost.
  int key = g4char();
  clr_key_buf();
  return key;
}

int ShowStockNotes(int, int) {
  edytuj_i_drukuj_notes("magazyn", "MAN", 7, WorkingYear());
  return 0;
}

int RunStockModule() {
  LoadMainOptions();
  // The window selected on entry, selected again at the end even when the menu window could not be
  // defined.
  const int remembered = w4select(-1);
  g4set_key_to(kKeyShiftF2, ShowStockNotes);
  g4set_key_to(kKeyShiftF3, ChangeFirmHotKey);
  int32_t bar = DefineMenuWindow();
  if (bar >= 0) {
    // An ASCII letter leaves the top bit free, so the flag can share its byte: 'w' is 0x77 and
    // becomes 0xF7.
    MenuDefineItem(" Wydanie ", 7100, 'w' | kHistory, kIssues, StockMenuItem, nullptr);
    MenuDefineItem(" Przyjęcie "_cp, 7300, 'p' | kHistory, kReceipts, StockMenuItem, nullptr);
    MenuDefineItem(" Towary ", 7500, 't' | kHistory, kGoods, StockMenuItem, nullptr);
    MenuDefineItem(" Usługi "_cp, 7700, 'u' | kHistory, kServices, StockMenuItem, nullptr);
    MenuDefineItem(" Opcje ", 7600, 'o' | kHistory, kOptions, StockMenuItem, nullptr);
    n4char_routine(StockMenuKeyRoutine);
    init_help_line();
    add_help_line();
    RunModuleBar(bar);
    remove_help_line();
    n4char_routine(nullptr);
    w4close(bar);
  }
  w4select(remembered);
  return 0;
}
