// The VAT module's menu tree and its item handlers.
#include "modules/vat/registers/vat_menu.h"

#include <initializer_list>

#include "common/firm/firm_change.h"
#include "common/goods/stock_params.h"
#include "common/shell/module_entry.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/vat/documents/auxregs/skup_register.h"
#include "modules/vat/documents/auxregs/zestawy_register.h"
#include "modules/vat/documents/costs/cost_corrections.h"
#include "modules/vat/eu/vat_ue_list.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "modules/vat/registers/register_options.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/vat27/vat27_list.h"

namespace {

constexpr unsigned kMsgNotBuilt = 269;  // "Funkcja niedostępna w tej wersji programu."

// The hot letter's flag that records the item's use in the usage history.
constexpr int kHistory = 0x80;
// n4activate's answer that keeps the module's menu running.
constexpr int kKeepMenu = '/';
// The last working year with the VAT-27 returns.
constexpr int kLastVat27Year = 2019;

// The continuation submenu " menu cd " (its window handle, which the menu
// layer reads through the item while the module runs).
int32_t g_moreMenu = -1;

using Step = int (*)();

// Runs the steps in order; 0 when all of them passed, else the first
// failing step's answer (it has told the user).
int RunChain(std::initializer_list<Step> steps) {
  for (Step step : steps)
    if (int rc = step(); rc != 0) return rc;
  return 0;
}

int WorkingYear() { return EnvCurrent()->workingYear; }

// The openers of the chains, as steps.
int Accounts() { return OpenAccountsTable(0); }
int CashBook() { return OpenCashBookTable(0); }
int SalesItems() { return OpenSalesItemsTable(0, 0, 1); }
int SalesDocuments() { return OpenSalesTable(0, 0, 1); }
int AuxItemsSecond() { return OpenSalesItemsTable(0, 0, 4); }
int AuxDocumentsSecond() { return OpenSalesTable(0, 0, 4); }
int AuxItems() { return OpenSalesItemsTable(0, 0, 2); }
int AuxDocuments() { return OpenSalesTable(0, 0, 2); }
int SalesRecipients() { return OpenSalesRecipientsTable(0, 0, 0); }
int SalesSummaries() { return OpenSalesSummariesTable(0); }
int FarmPurchases() { return OpenFarmPurchasesTable(0); }

// An outer guard failed: the item ends and the menu closes.
int GuardFailed() {
  d4close_all(&EnvCurrent()->engineSettings);
  return -1;
}

// The register of an item whose chain passed.
int RunRegister(int (*run)()) {
  run();
  return EndVatMenuItem();
}

}  // namespace

int VatMenuKeyRoutine() {
  int key = g4char();
  clr_key_buf();
  return key;
}

int VatNotesKey(int, int) {
  edytuj_i_drukuj_notes("ewidencje", "EWN", 4, WorkingYear());
  return 0;
}

int VatRegisterNotBuilt() {
  Informacja(MSGID(kMsgNotBuilt));
  return 0;
}

int EndVatMenuItem() {
  n4char_routine(VatMenuKeyRoutine);
  d4close_all(&EnvCurrent()->engineSettings);
  return 0;
}

// ---- the items ------------------------------------------------------------------

int SalesMenuItem(int) {
  if (RefreshFirmTitleData() != 0 || LoadTaxParams() != 0) return GuardFailed();
  if (RunChain({LoadMainOptions, LoadRegisterOptions, LoadStockParams, Accounts, SalesItems, SalesDocuments,
                CashBook, AuxItemsSecond, AuxDocumentsSecond, SalesRecipients}) != 0)
    return EndVatMenuItem();
  return RunRegister([] { return RunSalesRegister(1); });
}

int AuxSalesMenuItem(int) {
  if (RefreshFirmTitleData() != 0) return GuardFailed();
  if (RunChain({LoadMainOptions, LoadRegisterOptions, LoadStockParams, Accounts, AuxItems, AuxDocuments,
                CashBook, SalesRecipients}) != 0)
    return EndVatMenuItem();
  return RunRegister([] { return RunSalesRegister(2); });
}

int SummariesMenuItem(int) {
  if (RefreshFirmTitleData() != 0) return GuardFailed();
  if (RunChain({LoadMainOptions, LoadRegisterOptions, LoadStockParams, SalesSummaries}) != 0)
    return EndVatMenuItem();
  return RunRegister(ZestawyBrowse);
}

// The register of purchases from individuals does not depend on the firm's
// title data.
int SkupMenuItem(int) {
  if (RunChain({LoadMainOptions, LoadRegisterOptions, FarmPurchases}) != 0) return EndVatMenuItem();
  return RunRegister(SkupBrowse);
}

int OptionsMenuItem(int) {
  if (RefreshFirmTitleData() != 0) return GuardFailed();
  if (RunChain({LoadMainOptions, LoadRegisterOptions, LoadTaxParams}) != 0) return EndVatMenuItem();
  RegisterOptionsWindow(0);
  return EndVatMenuItem();
}

// ---- the module's menu ------------------------------------------------------------

int RunVatModule() {
  // The module's own copy of the main options: the working year (and the
  // window's title) as the station's options say now.
  LoadMainOptions();
  int remembered = w4select(-1);
  g4set_key_to(kKeyShiftF2, VatNotesKey);
  g4set_key_to(kKeyShiftF3, ChangeFirmHotKey);

  g_moreMenu = DefineMenuWindow();
  int menu = -1;
  if (g_moreMenu >= 0) {
    MenuDefineItem(" VAT-UE ", 1950, 'u' | kHistory, -1, VatUeReturnsList, nullptr);
    if (WorkingYear() <= kLastVat27Year) MenuDefineItem(" VAT-27 ", 1980, '2' | kHistory, -1, Vat27ReturnsList, nullptr);
    MenuDefineItem(" JPK_VAT rejestr ", 1979, 'j' | kHistory, -1, JpkVatRegisterExport, nullptr);
    menu = DefineMenuWindow();
  }
  if (menu >= 0) {
    MenuDefineItem(" Sprzedaż "_cp, 1100, 's' | kHistory, -1, SalesMenuItem, nullptr);
    MenuDefineItem(" Zakupy ", 1300, 'z' | kHistory, -1, PurchasesMenuItem, nullptr);
    MenuDefineItem(" Skup ", 1500, 'k' | kHistory, -1, SkupMenuItem, nullptr);
    MenuDefineItem(" Sprzedaż pom. "_cp, 1700, 'p' | kHistory, -1, AuxSalesMenuItem, nullptr);
    MenuDefineItem(" Zestawy ", 1800, 'e' | kHistory, -1, SummariesMenuItem, nullptr);
    MenuDefineItem(" Korekty koszt ", 1910, 'r' | kHistory, -1, CostCorrectionsMenuItem, nullptr);
    MenuDefineItem(" Opcje ", 1900, 'o' | kHistory, -1, OptionsMenuItem, nullptr);
    MenuDefineItem(" menu cd ", 1901, 'm' | kHistory, -1, nullptr, &g_moreMenu);

    n4char_routine(VatMenuKeyRoutine);
    n4lotus(menu);
    init_help_line();
    add_help_line();
    while (n4activate(menu, 1, nullptr, nullptr, 1) == kKeepMenu) {
    }
    remove_help_line();
    n4char_routine(nullptr);
  }
  if (menu >= 0) w4close(menu);
  if (g_moreMenu >= 0) w4close(g_moreMenu);
  g_moreMenu = -1;
  w4select(remembered);
  return 0;
}
