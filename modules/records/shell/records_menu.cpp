// The records module's menu tree, its dispatch tables and its item routines.
#include "modules/records/shell/records_menu.h"

#include <initializer_list>

#include "common/cards/contractors.h"
#include "common/cards/dictionaries.h"
#include "common/cash/cash_browse.h"
#include "common/decl/decl_tables.h"
#include "common/decl/payroll_params.h"
#include "common/firm/firm_change.h"
#include "common/firm/zus_options.h"
#include "common/posting/late_interest.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_table.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/declarations/zus/zus_register.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_fills.h"
#include "modules/records/shell/records_resources.h"
#include "modules/records/shell/records_screens.h"

namespace {

constexpr unsigned kMsgNotBuilt = 269;  // "Funkcja niedostępna w tej wersji programu."

// The hot letter's flag that records the item's use in the usage history.
constexpr int kHistory = 0x80;
// n4activate's answer that keeps the module's menu running.
constexpr int kKeepMenu = '/';
// An item without a type.
constexpr int kNoType = -1;

// The years of the calculators: the older one ends with 2022.
constexpr int kFirstNewCalculatorYear = 2023;

int WorkingYear() { return EnvCurrent()->workingYear; }

// ---- the loaders and openers, as steps ------------------------------------------------

int Payroll() { return LoadPayrollParameters(); }
int Register() { return LoadRegisterOptions(); }
int TaxParams() { return LoadTaxParams(); }
int Zus() { return LoadZusOptions(); }
int Calendar() { return PayrollYearParams(WorkingYear()); }
int TaxOffices() { return OpenTaxOfficesTable(0); }
int VoucherItems() { return OpenVoucherItemsTable(0); }
int Vouchers() { return OpenVouchersTable(0); }
int Equipment() {
  if (int rc = OpenEquipmentTable(0); rc != 0) return rc;
  FillEquipmentStatus();
  return 0;
}
int FixedAssets() {
  if (int rc = OpenFixedAssetsTable(0); rc != 0) return rc;
  FillFixedAssetsActiveMark();
  return 0;
}
int Accounts() { return OpenAccountsTable(0); }
int Contractors() { return OpenContractorsTable(0); }
int Descriptions() { return OpenEventDescriptionsTable(0); }
int ZusCodes() { return OpenZusCodesTable(0); }
int Transfers() { return OpenTransferOrdersTable(0); }
int Employees() { return OpenEmployeesTable(0); }
int Partners() { return OpenPartnersTable(0); }
int Vehicles() { return OpenVehiclesTable(0); }
int Trips() { return OpenVehicleTripsTable(0); }
int Bills() { return OpenVehicleBillsTable(0); }
int Countries() { return OpenCountriesTable(0); }
int Rates() { return OpenExchangeRatesTable(0); }
int EbcRates() { return OpenEbcRatesTable(0); }
int Averages() { return OpenPayAveragesTable(0); }
int ContractsOfYear() { return OpenContractsTable(0, 0); }
int Components() { return OpenSalaryComponentsTable(0, 0, 0); }
int Salaries() { return OpenSalariesTable(0, 0, 0); }
int EFiling() { return OpenEFilingRegisterTable(0); }
int DaysOff() { return OpenNonWorkingDaysTable(0); }
int Taxpayer() { return OpenTaxpayerTable(); }
int ZusBreaks() { return OpenZusBreaksTable(0); }
int ZusBenefits() { return OpenZusBenefitsTable(0); }
int ZusPersons() { return OpenZusPersonContributionsTable(0); }
int ZusDeclarations() { return OpenZusDeclarationsTable(0); }
int ZusYears() { return OpenZusZTable(0); }
int Absences() { return OpenAbsencesTable(0, 0); }
int ComponentTypes() { return OpenSalaryComponentTypesTable(0); }
int SocialFund() { return OpenSocialFundTable(0); }
int StatutoryRates() { return OpenStatutoryInterestRatesTable(0); }
int TaxArrearsRates() { return OpenTaxArrearsInterestRatesTable(0); }

// The cash book opens and closes its own tables.
int WholeCashBook() { return CashBookBrowse(nullptr, 1, 0); }

// Every binding an item's opener may leave open: closed with the engine's
// d4close_all, their handles are cleared after it.
TableBinding* const kItemBindings[] = {
    &TaxpayerBinding,     &TaxOfficesBinding,    &VoucherItemsBinding,     &VouchersBinding,
    &EquipmentBinding,    &FixedAssetsBinding,   &AccountsBinding,         &ContractorsBinding,
    &EventDescriptionsBinding, &ZusCodesBinding, &TransferOrdersBinding,   &EmployeesBinding,
    &PartnersBinding,     &VehiclesBinding,      &VehicleTripsBinding,     &VehicleBillsBinding,
    &CountriesBinding,    &ExchangeRatesBinding, &EbcRatesBinding,         &PayAveragesBinding,
    &ContractsBinding,    &SalaryComponentsBinding, &SalariesBinding,      &EFilingRegisterBinding,
    &NonWorkingDaysBinding, &ZusBreaksBinding,   &ZusBenefitsBinding,      &ZusPersonContributionsBinding,
    &ZusDeclarationsBinding, &AbsencesBinding,   &SalaryComponentTypesBinding, &SocialFundBinding,
    &StatutoryInterestRatesBinding, &TaxArrearsInterestRatesBinding, &DebitNotesBinding, &ZusYearAmountsBinding,
};

// Closes every table and clears the handles the bindings kept.
void CloseEveryTable() {
  d4close_all(&EnvCurrent()->engineSettings);
  for (TableBinding* b : kItemBindings) b->table = nullptr;
}

// One item of a bar: its type, its loaders and openers in order, its
// screen.
using Step = int (*)();
struct MenuType {
  int type;
  std::initializer_list<Step> steps;
  Step screen;
};

int NotBuilt() { return RecordsFunctionNotBuilt(); }

const MenuType kRecordsTypes[] = {
    {1, {Payroll, Register, TaxOffices, VoucherItems, Vouchers}, DocumentsBrowse},
    {2, {Equipment}, EquipmentBrowse},
    {3, {FixedAssets}, FixedAssetsBrowse},
    {4, {Accounts}, AccountsBrowse},
    {5, {Contractors}, RunContractorBrowse},
    {6, {Descriptions}, EventDescriptionsBrowse},
    {7, {TaxOffices}, TaxOfficeList},
    {8, {ZusCodes}, ZusCodesBrowse},
    {9, {TaxParams, Zus, Payroll, Transfers, Contractors, Employees, Partners, TaxOffices}, TransferRegister},
    {10, {Vehicles, Trips, Bills}, VehicleBillsRegister},
    {11, {Vehicles, Trips}, TripsRegister},
    {12, {Vehicles}, VehicleRegister},
    {13, {Countries}, RunCountryBrowse},
    {14, {Rates}, ExchangeRatesList},
    {16, {Register}, WholeCashBook},
    {18, {EbcRates}, EcbRatesList},
};

const MenuType kPayrollTypes[] = {
    {1, {Zus, Calendar, Payroll, Averages, TaxOffices, Employees, ContractsOfYear, Components, Salaries, EFiling,
         DaysOff, Taxpayer},
     PayrollListsItem},
    {2, {Payroll, Zus, Calendar, ZusBreaks, ZusBenefits, ZusPersons, ZusDeclarations, ZusYears, Employees},
     ZusSettlementsBrowse},
    {3, {Zus, Payroll, TaxOffices, Employees, Salaries, ContractsOfYear, EFiling}, ContractsBrowse},
    {4, {Register, Payroll, TaxOffices, Salaries, ContractsOfYear, Employees, EFiling}, EmployeesItem},
    {5, {Payroll, TaxOffices, Employees, Components, Absences, DaysOff}, AbsencesBrowse},
    {6, {Calendar, Zus, Payroll, TaxOffices, Salaries, ContractsOfYear, Components, Employees, Averages},
     AverageEarningsBrowse},
    {7, {ComponentTypes}, ComponentDictionaryBrowse},
    {8, {TaxOffices, Employees, SocialFund}, SocialFundBrowse},
    {9, {Payroll, Zus, Calendar}, EditPayrollParameters},
    {10, {Payroll, Zus, Employees}, PayrollCalculatorItem},
    {11, {Payroll, Zus}, PayrollCalculator2022Item},
};

// The one routine of both dispatch tables: the taxpayer table first (the
// item ends when it cannot be opened), the steps in order until one fails,
// the screen when all passed; the key routine set again and every table
// closed in any case.
template <std::size_t N>
int Dispatch(const MenuType (&types)[N], int type) {
  if (OpenTaxpayerTable() != 0) {
    CloseEveryTable();
    return 0;
  }
  for (const MenuType& row : types) {
    if (row.type != type) continue;
    bool passed = true;
    for (Step step : row.steps)
      if (step() != 0) {
        passed = false;
        break;
      }
    if (passed) row.screen();
    break;
  }
  n4char_routine(ModuleMenuKeyRoutine);
  CloseEveryTable();
  return 0;
}

// An Odsetki list: its table, then the list; every table closed; the menus
// read keys with the default reading afterwards.
int InterestList(Step open, Step list) {
  if (open() == 0) list();
  CloseEveryTable();
  n4char_routine(nullptr);
  return 0;
}

// ---- the menus ----------------------------------------------------------------------

// The submenus' windows, which the menu layer reads through the items while
// the module runs.
int32_t g_auxiliary = -1, g_transport = -1, g_interest = -1, g_payrollAuxiliary = -1;

void DefineRecordsBar() {
  MenuDefineItem(" Płace "_cp, 5300, 'p', kNoType, RunPayrollMenu, nullptr);
  MenuDefineItem(" Dowody ", 5100, 'd' | kHistory, 1, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Transp ", 5200, 't', kNoType, nullptr, &g_transport);
  MenuDefineItem(" Wyposażenie "_cp, 5800, 'w' | kHistory, 2, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Amort ", 5900, 'a' | kHistory, 3, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Kasa ", 4100, 'k' | kHistory, 16, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Rozlicz ", 4150, 'r' | kHistory, kNoType, SettlementsItem, nullptr);
  MenuDefineItem(" Noty ", 4200, 'n' | kHistory, kNoType, NotesItem, nullptr);
  MenuDefineItem(" Pomocnicze ", 6000, 'o', kNoType, nullptr, &g_auxiliary);
}

void DefineAuxiliaryMenu() {
  MenuDefineItem(" Konta ", 6100, 'n' | kHistory, 4, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Kontrahenci ", 6200, 'k' | kHistory, 5, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Opisy ", 6300, 'o' | kHistory, 6, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Urzędy "_cp, 6400, 'u' | kHistory, 7, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Kody ", 6700, 'd' | kHistory, 8, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Przelewy ", 6600, 'p' | kHistory, 9, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Kraje ", 129, 'e' | kHistory, 13, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Kursy ", 135, 'y' | kHistory, 14, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" EBC ", 141, 'b' | kHistory, 18, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Odsetki ", 950, 's', kNoType, nullptr, &g_interest);
}

void DefineTransportMenu() {
  MenuDefineItem(" Rachunki ", 5220, 'r' | kHistory, 10, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Przejazdy ", 5210, 'p' | kHistory, 11, RecordsMenuDispatch, nullptr);
  MenuDefineItem(" Samochody ", 5230, 's' | kHistory, 12, RecordsMenuDispatch, nullptr);
}

void DefineInterestMenu() {
  MenuDefineItem(" Oblicz ", 951, 'o', kNoType, InterestMenuCalculate, nullptr);
  MenuDefineItem(" Ustawowe ", 952, 'u' | kHistory, kNoType, InterestMenuStatutoryRates, nullptr);
  MenuDefineItem(" Podatkowe ", 953, 'p' | kHistory, kNoType, InterestMenuTaxRates, nullptr);
  MenuDefineItem(" Dni wolne ", 954, 'd' | kHistory, kNoType, InterestMenuDaysOff, nullptr);
}

void DefinePayrollBar() {
  MenuDefineItem(" Listy płac "_cp, 5310, 'l' | kHistory, 1, PayrollMenuDispatch, nullptr);
  MenuDefineItem(" ZUS ", 6800, 'z' | kHistory, 2, PayrollMenuDispatch, nullptr);
  MenuDefineItem(" Umowy ", 5350, 'u' | kHistory, 3, PayrollMenuDispatch, nullptr);
  MenuDefineItem(" Pracownicy ", 5330, 'p' | kHistory, 4, PayrollMenuDispatch, nullptr);
  MenuDefineItem(" Nieobecność "_cp, 5600, 'n' | kHistory, 5, PayrollMenuDispatch, nullptr);
  MenuDefineItem(" Średnie "_cp, 5700, 'r' | kHistory, 6, PayrollMenuDispatch, nullptr);
  MenuDefineItem(" ZFŚS "_cp, 5400, 'f' | kHistory, 8, PayrollMenuDispatch, nullptr);
  MenuDefineItem(" Pomocnicze ", 5500, 'm' | kHistory, kNoType, nullptr, &g_payrollAuxiliary);
}

void DefinePayrollAuxiliaryMenu() {
  MenuDefineItem(" Składniki "_cp, 5510, 's' | kHistory, 7, PayrollMenuDispatch, nullptr);
  MenuDefineItem(" Parametry ", 5520, 'p' | kHistory, 9, PayrollMenuDispatch, nullptr);
  if (WorkingYear() < kFirstNewCalculatorYear) {
    MenuDefineItem(" Kalkulator ", 5530, 'k' | kHistory, 10, PayrollMenuDispatch, nullptr);
    MenuDefineItem(" Kalkulator 2022 ", 5530, '2' | kHistory, 11, PayrollMenuDispatch, nullptr);
  } else {
    MenuDefineItem(" Kalkulator ", 5530, 'k' | kHistory, 11, PayrollMenuDispatch, nullptr);
  }
}

// Runs a bar in lotus style until it answers anything but '/'.
void RunBar(int bar) {
  n4lotus(bar);
  while (n4activate(bar, 1, nullptr, nullptr, 1) == kKeepMenu) {
  }
}

void CloseWindow(int32_t* window) {
  if (*window >= 0) w4close(*window);
  *window = -1;
}

}  // namespace

int RecordsMenuDispatch(int type) { return Dispatch(kRecordsTypes, type); }
int PayrollMenuDispatch(int type) {
  // Older cards whose numbers are not their record numbers are aligned
  // first, so that every payroll screen links a person by one number.
  if (!EmployeesBinding.table) AlignPersonNumbers();
  return Dispatch(kPayrollTypes, type);
}

int RunPayrollMenu(int) {
  const int remembered = w4select(-1);
  g4set_key_to(kKeyShiftF2, ShowPayrollNotes);
  int32_t bar = DefineMenuWindow();
  if (bar >= 0) {
    DefinePayrollBar();
    g_payrollAuxiliary = DefineMenuWindow();
    if (g_payrollAuxiliary >= 0) {
      DefinePayrollAuxiliaryMenu();
      RunBar(bar);
    }
    CloseWindow(&g_payrollAuxiliary);
    CloseWindow(&bar);
  }
  g4set_key_to(kKeyShiftF2, ShowRecordsNotes);
  w4select(remembered);
  return 0;
}

int InterestMenuCalculate(int) {
  // Both dates the working date (one copy, since the call's buffer is reused).
  char today[9];
  std::snprintf(today, sizeof today, "%s", get_cur_das(0));
  InterestCalculator(today, today, 0.0);
  n4char_routine(nullptr);
  return 0;
}
int InterestMenuStatutoryRates(int) { return InterestList(StatutoryRates, StatutoryRatesList); }
int InterestMenuTaxRates(int) { return InterestList(TaxArrearsRates, TaxArrearsRatesList); }
int InterestMenuDaysOff(int) { return InterestList(DaysOff, DaysOffList); }

int ShowRecordsNotes(int, int) {
  edytuj_i_drukuj_notes("kartoteki", "KAN", 6, WorkingYear());
  return 0;
}
int ShowPayrollNotes(int, int) {
  edytuj_i_drukuj_notes("płace"_cp, "PLA", 10, WorkingYear());
  return 0;
}

int ModuleMenuKeyRoutine() {
  int key = g4char();
  clr_key_buf();
  return key;
}

int RecordsFunctionNotBuilt() {
  Informacja(MSGID(kMsgNotBuilt));
  return 0;
}

int RunRecordsModule() {
  LoadMainOptions();
  const int remembered = w4select(-1);
  g4set_key_to(kKeyShiftF2, ShowRecordsNotes);
  g4set_key_to(kKeyShiftF3, ChangeFirmHotKey);

  // The bar first, its submenu items pointing to the handles that the
  // submenus' definitions fill in; a window that cannot be made closes the
  // ones made before and the menu is not run.
  int32_t bar = DefineMenuWindow();
  if (bar >= 0) {
    DefineRecordsBar();
    g_auxiliary = DefineMenuWindow();
    if (g_auxiliary >= 0) {
      DefineAuxiliaryMenu();
      g_transport = DefineMenuWindow();
      if (g_transport >= 0) {
        DefineTransportMenu();
        g_interest = DefineMenuWindow();
        if (g_interest >= 0) {
          DefineInterestMenu();
          n4char_routine(ModuleMenuKeyRoutine);
          init_help_line();
          add_help_line();
          RunBar(bar);
          remove_help_line();
          n4char_routine(nullptr);
        }
      }
    }
    CloseWindow(&g_interest);
    CloseWindow(&g_transport);
    CloseWindow(&g_auxiliary);
    CloseWindow(&bar);
  }
  w4select(remembered);
  return 0;
}

