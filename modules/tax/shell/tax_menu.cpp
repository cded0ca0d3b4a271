// The tax module's menu tree and its item handlers.
#include "modules/tax/shell/tax_menu.h"

#include <initializer_list>

#include "common/decl/decl_tables.h"
#include "common/decl/payroll_params.h"
#include "common/firm/firm_change.h"
#include "common/firm/zus_options.h"
#include "common/shell/module_entry.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/advances/advance_screen.h"
#include "modules/tax/advances_old/old_advances.h"
#include "modules/tax/lumpsum/lumpsum_advance_browse.h"
#include "modules/tax/lumpsum/lumpsum_list.h"
#include "modules/tax/partners/partners_list.h"
#include "modules/tax/returns/function_not_built.h"
#include "modules/tax/returns/scale_remanent.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/shell/tax_options.h"
#include "modules/tax/vat/status_sync.h"
#include "modules/tax/vat/vat7_list.h"
#include "modules/tax/vat12/vat12_list.h"
#include "modules/tax/vat8/vat8.h"
#include "modules/tax/viudo/viudo_list.h"
#include "modules/tax/zus/zus_browse.h"

namespace {

// The hot letter's flag that records the item's use in the usage history.
constexpr int kHistory = 0x80;
// n4activate's answer that keeps the module's menu running.
constexpr int kKeepMenu = '/';
// No item carries a parameter.
constexpr int kNoParameter = -1;

// The working years of the law's changes the menu follows.
constexpr int kLastTaxScaleYear = 2018;
constexpr int kFirstJpkV7Year = 2020;
constexpr int kLastVat7Year = 2020;

// The " VAT " submenu (its window handle, which the menu layer reads
// through the item while the module runs).
int32_t g_vatMenu = -1;

int WorkingYear() { return EnvCurrent()->workingYear; }

// One opener of a handler's chain and the handle it leaves open (null for
// the option loaders, which leave nothing open).
struct Step {
  int (*open)();
  DbfTable** table;
};

// Runs the openers in order; the first failing one stops the chain.  The
// tables opened are closed in reverse order when the chain goes out of
// scope, whether the item's screen ran or not, and their handles cleared.
class Chain {
 public:
  explicit Chain(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      const int rc = step.open();
      // An opener that failed after opening its file leaves it open: it is
      // closed with the others.
      if (step.table && *step.table) opened_[count_++] = step.table;
      if (rc != 0) return;
    }
    passed_ = true;
  }
  ~Chain() {
    while (count_ > 0) {
      DbfTable** table = opened_[--count_];
      if (*table) d4close(*table);
      *table = nullptr;
    }
  }
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;
  bool passed() const { return passed_; }

 private:
  DbfTable** opened_[16] = {};
  int count_ = 0;
  bool passed_ = false;
};

// ---- the openers, as steps ----------------------------------------------------------

int Nothing() { return 0; }
int Zus() { return LoadZusOptions(); }
int Payroll() { return LoadPayrollParameters(); }
int Register() { return LoadRegisterOptions(); }
int Taxpayer() { return OpenTaxpayerTable(); }
int LedgerTotals() { return OpenLedgerTotalsTable(WorkingYear()); }
int RevenueTotals() { return OpenRevenueTotalsTable(WorkingYear()); }
int Partners() { return OpenPartnersTable(0); }
int TaxOffices() { return OpenTaxOfficesTable(0); }
int EFiling() { return OpenEFilingRegisterTable(0); }
int OwnerZus() { return OpenOwnerZusContributionsTable(WorkingYear(), 0); }
int PartnerItems() { return OpenPartnerContributionItemsTable(0); }
int TaxScale() { return OpenTaxScaleTable(); }
int StockTaking() { return OpenStockTakingTable(); }
int EbcRates() { return OpenEbcRatesTable(0); }
int Oss() { return OpenOssTable(0); }
int ViuDo() { return OpenViuDoTable(0); }
int ViuDoRows() { return OpenViuDoRowsTable(0); }

// The cash book in its order by kind, year, number and date (its fifth tag).
constexpr int kCashBookNumberDateTag = 4;
int CashBookByNumber() {
  if (int rc = OpenCashBookTable(0); rc != 0) return rc;
  d4tag_select(CashBookBinding.table, CashBookBinding.tags[kCashBookNumberDateTag]);
  return 0;
}
int BadDebts() { return OpenBadDebtReliefTable(TaxOptions.vatDeclarationType, 0); }
int JpkReturns() { return OpenJpkVatReturnsTable(0, TaxOptions.vatReturnsKind); }
int VatReturnsOf(int kind) { return OpenVatReturnsTable(&TaxVatReturns, 1, WorkingYear(), kind, 0); }
// The VAT-7 family's returns, in the record the returns list runs on.
int Vat7ReturnsOf(int kind) { return OpenVatReturnsTable(&Vat7Returns(), 1, WorkingYear(), kind, 0); }
int Vat7ReturnsTable() { return Vat7ReturnsOf(TaxOptions.vatDeclarationType); }
int JpkVat7ReturnsTable() { return Vat7ReturnsOf(TaxOptions.vatReturnsKind); }
int Vat8Returns() { return VatReturnsOf(8); }
int Vat9mReturns() { return VatReturnsOf(9); }
int Vat12Returns() { return VatReturnsOf(12); }

DbfTable** const kTaxpayer = &TaxpayerBinding.table;

// ---- the items ----------------------------------------------------------------------

// The income-tax advances: the ledger's or the revenue register's totals;
// `screen` runs with the tables open (null: not in this version).
int AdvancesItem(int (*totals)(), DbfTable** totalsTable, bool withRegister, int (*screen)() = nullptr) {
  Chain chain{{Zus, nullptr},
              {Taxpayer, kTaxpayer},
              {totals, totalsTable},
              {Partners, &PartnersBinding.table},
              {TaxOffices, &TaxOfficesBinding.table},
              {EFiling, &EFilingRegisterBinding.table},
              {withRegister ? Register : Nothing, nullptr},
              {Payroll, nullptr}};
  if (chain.passed()) {
    if (screen)
      screen();
    else
      TaxFunctionNotBuilt();
  }
  return 0;
}

// The lump-sum settlement window of the years from 2022.
constexpr int kFirstLumpSumSettlementYear = 2022;

// The tax-scale and linear advance screens of the years from 2022.
constexpr int kFirstAdvanceScreenYear = 2022;

int PitItem(int) {
  return AdvancesItem(LedgerTotals, &LedgerTotalsBinding.table, false,
                      WorkingYear() >= kFirstAdvanceScreenYear ? OpenPit5Advances : PitAdvancesBrowse);
}
int PitLItem(int) {
  return AdvancesItem(LedgerTotals, &LedgerTotalsBinding.table, false,
                      WorkingYear() >= kFirstAdvanceScreenYear ? OpenPit5LAdvances : PitLAdvancesBrowse);
}
int RyczaltItem(int) {
  return AdvancesItem(RevenueTotals, &RevenueTotalsBinding.table, true,
                      WorkingYear() >= kFirstLumpSumSettlementYear ? OpenRyczaltAdvances : RyczaltAdvancesBrowse);
}

int ZusItem(int) {
  Chain chain{{Zus, nullptr},
              {Taxpayer, kTaxpayer},
              {Partners, &PartnersBinding.table},
              {TaxOffices, &TaxOfficesBinding.table},
              {OwnerZus, &OwnerZusContributionsBinding.table},
              {PartnerItems, &PartnerContributionItemsBinding.table},
              {Payroll, nullptr}};
  if (chain.passed()) ZusBrowse();
  return 0;
}

int TaxScaleItem(int) {
  Chain chain{{TaxScale, &TaxScaleBinding.table}};
  if (chain.passed()) TaxScaleWindow();
  return 0;
}

int RemanentItem(int) {
  Chain chain{{StockTaking, &StockTakingBinding.table}};
  if (chain.passed()) RemanentList();
  return 0;
}

int PartnersItem(int) {
  CarryOverPartners();
  Chain chain{{Taxpayer, kTaxpayer},
              {Partners, &PartnersBinding.table},
              {TaxOffices, &TaxOfficesBinding.table},
              {Payroll, nullptr}};
  if (chain.passed()) PartnersBrowse();
  return 0;
}

// Whatever the window answered, the options are read again: what Esc left
// edited in memory is dropped.
int OptionsItem(int) {
  TaxOptionsWindow();
  LoadTaxParams();
  LoadMainOptions();
  return 0;
}

int Vat7Item(int) {
  Chain chain{{CashBookByNumber, &CashBookBinding.table},
              {Taxpayer, kTaxpayer},
              {EFiling, &EFilingRegisterBinding.table},
              {Register, nullptr},
              {BadDebts, &BadDebtReliefBinding.table},
              {Vat7ReturnsTable, &Vat7Returns().table}};
  if (chain.passed()) Vat7ReturnsList(kVat7Family);
  return 0;
}

int JpkVat7Item(int) {
  Chain chain{{CashBookByNumber, &CashBookBinding.table},
              {Register, nullptr},
              {Taxpayer, kTaxpayer},
              {EFiling, &EFilingRegisterBinding.table},
              {BadDebts, &BadDebtReliefBinding.table},
              {JpkReturns, &JpkVatReturnsBinding.table},
              {JpkVat7ReturnsTable, &Vat7Returns().table}};
  if (!chain.passed()) return 0;
  SyncJpkV7Status(TaxOptions.vatReturnsKind);
  Vat7ReturnsList(kJpkV7Family);
  return 0;
}

// VAT-8, VAT-9M and VAT-12: the taxpayer, the e-filing register and the
// returns table, then the returns' list.
int ReturnsListItem(int (*returns)(), int (*list)()) {
  Chain chain{{Taxpayer, kTaxpayer}, {EFiling, &EFilingRegisterBinding.table}, {returns, &TaxVatReturns.table}};
  if (chain.passed()) list();
  return 0;
}
int Vat8Item(int) { return ReturnsListItem(Vat8Returns, Vat8ReturnsList); }
int Vat9mItem(int) { return ReturnsListItem(Vat9mReturns, Vat9mReturnsList); }
int Vat12Item(int) { return ReturnsListItem(Vat12Returns, Vat12List); }

int ViuDoItem(int) {
  Chain chain{{EbcRates, &EbcRatesBinding.table},
              {Taxpayer, kTaxpayer},
              {EFiling, &EFilingRegisterBinding.table},
              {Oss, &OssBinding.table},
              {ViuDo, &ViuDoBinding.table},
              {ViuDoRows, &ViuDoRowsBinding.table}};
  if (!chain.passed()) return 0;
  SyncViuDoStatus();
  ViuDoList();
  return 0;
}

// ---- the menus ----------------------------------------------------------------------

void DefineVatMenu() {
  const int year = WorkingYear();
  if (year >= kFirstJpkV7Year) MenuDefineItem(" JPK VAT-7 ", 8010, 'j' | kHistory, kNoParameter, JpkVat7Item, nullptr);
  if (year <= kLastVat7Year) MenuDefineItem(" VAT-7 ", 8200, '7' | kHistory, kNoParameter, Vat7Item, nullptr);
  MenuDefineItem(" VAT-8 ", 8280, '8' | kHistory, kNoParameter, Vat8Item, nullptr);
  MenuDefineItem(" VAT-9M ", 8290, '9' | kHistory, kNoParameter, Vat9mItem, nullptr);
  MenuDefineItem(" VAT-12 ", 8291, '1' | kHistory, kNoParameter, Vat12Item, nullptr);
  MenuDefineItem(" VIU-DO ", 8011, 'v' | kHistory, kNoParameter, ViuDoItem, nullptr);
}

void DefineMenuBar() {
  MenuDefineItem(" PIT ", 8100, 'p' | kHistory, kNoParameter, PitItem, nullptr);
  MenuDefineItem(" PIT-L ", 8900, 'l' | kHistory, kNoParameter, PitLItem, nullptr);
  MenuDefineItem(" VAT ", 8101, 'v', kNoParameter, nullptr, &g_vatMenu);
  MenuDefineItem(" Ryczałt "_cp, 8300, 'r' | kHistory, kNoParameter, RyczaltItem, nullptr);
  MenuDefineItem(" ZUS ", 8800, 'z' | kHistory, kNoParameter, ZusItem, nullptr);
  if (WorkingYear() <= kLastTaxScaleYear)
    MenuDefineItem(" Tabela ", 8400, 't' | kHistory, kNoParameter, TaxScaleItem, nullptr);
  MenuDefineItem(" Remanent ", 8500, 'e' | kHistory, kNoParameter, RemanentItem, nullptr);
  MenuDefineItem(" Wspólnik "_cp, 8600, 'w' | kHistory, kNoParameter, PartnersItem, nullptr);
  MenuDefineItem(" Opcje ", 8700, 'o' | kHistory, kNoParameter, OptionsItem, nullptr);
}

}  // namespace

int TaxMenuKeyRoutine() {
  int key = g4char();
  clr_key_buf();
  return key;
}

int TaxNotesKey(int, int) {
  edytuj_i_drukuj_notes("podatki", "PON", 8, WorkingYear());
  return 0;
}

int RunTaxModule() {
  // Table 302 after table 1, which the module's entry registered.
  EnvAddRcsObj(TaxMessagesMore, kMsgClassActive);
  LoadMainOptions();
  LoadTaxParams();
  int remembered = w4select(-1);
  g4set_key_to(kKeyShiftF2, TaxNotesKey);
  g4set_key_to(kKeyShiftF3, ChangeFirmHotKey);

  // The bar is defined first, its " VAT " item pointing to the submenu's
  // handle, which the submenu's definition fills in.
  int bar = DefineMenuWindow();
  if (bar >= 0) {
    DefineMenuBar();
    g_vatMenu = DefineMenuWindow();
    if (g_vatMenu >= 0) {
      DefineVatMenu();
      n4char_routine(TaxMenuKeyRoutine);
      n4lotus(bar);
      init_help_line();
      add_help_line();
      while (n4activate(bar, 1, nullptr, nullptr, 1) == kKeepMenu) {
      }
      remove_help_line();
      n4char_routine(nullptr);
      w4close(g_vatMenu);
    }
    g_vatMenu = -1;
    w4close(bar);
  }
  w4select(remembered);
  return 0;
}
