// The retail module's menu, its item chains and hot keys.
#include "modules/retail/shell/retail_menu.h"

#include <initializer_list>

#include "common/firm/firm_change.h"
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
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/printers/windows/printer_windows.h"
#include "modules/retail/receipts/receipt_items.h"
#include "modules/retail/receipts/receipt_register.h"

namespace {

// Combined by | with an item's hot key letter: 'o' (0x6F) becomes 0xEF, the letter staying in the
// low seven bits. " Drukarki ", which opens a submenu, is defined without it.
constexpr int kHistory = 0x80;
// The items' ids (their access rights and help topics) and the types their
// action is given.
enum : int { kReceiptsId = 11000, kOptionsId = 13000, kPrintersId = 14000, kPrinterOptionsId = 14100, kPrinterFunctionsId = 14200 };
// These run 1 to 4 and come back as the argument of RetailMenuItem. 0 stays free for " Drukarki ",
// which has no action.
enum : int { kReceipts = 1, kOptions, kPrinterOptions, kPrinterFunctions };

int WorkingYear() { return EnvCurrent()->workingYear; }

// Every binding an item's opener may leave open: closed with the engine's
// d4close_all, their handles are cleared after it.
TableBinding* const kItemBindings[] = {&AccountsBinding,     &ReceiptInvoicesBinding, &ReceiptItemsBinding,
                                       &ReceiptsBinding,     &GoodsBinding,           &ServicesBinding,
                                       &ContractorsBinding};

// The count comes from the array itself, so a table added to a chain below needs its binding added
// to the list and nothing here.
void CloseEveryTable() {
  CloseModuleTables(kItemBindings, static_cast<int>(sizeof kItemBindings / sizeof kItemBindings[0]));
}

// These three fix the openers' argument at 0, giving them the argument-free form that the step
// lists take.
int Invoices() { return OpenReceiptInvoicesTable(0); }
int Items() { return OpenReceiptItemsTable(0); }
int Receipts() { return OpenReceiptsTable(0); }

// " Paragon ": the register inside the printer connection, which it runs
// whatever the connection's outcome.
void ReceiptsItem() {
  // When the chain fails, no printer session is started. Tables already opened are left to
  // RetailMenuItem, which closes them after the item returns.
  if (!RunModuleSteps({MainOptionsStep, RegisterOptionsStep, LoadRetailOptions, StockParamsStep, AccountsStep, Invoices, Items,
                 Receipts}))
    return;
  PrinterSessionStart(1);
  ReceiptRegister();
  PrinterSessionEnd();
}

// " Drukarki " / " Opcje ": the options window of the configured printer's
// family.
void PrinterOptionsItem() {
  // The order of the || matters: the printer is checked only once the chain, with
  // LoadRetailOptions in it, has succeeded.
  if (!RunModuleSteps({MainOptionsStep, RegisterOptionsStep, LoadRetailOptions}) || NoPrinterSelected()) return;
  // The family comes from the configured type, not from an open driver, so no printer session is
  // started here.
  switch (PrinterFamilyOf(RetailOptions.printerType)) {
    case kPrinterFamilyPosnet: PosnetOptionsWindow(); break;
    case kPrinterFamilySpark: SparkOptionsWindow(); break;
    case kPrinterFamilyElzab: ElzabOptionsWindow(); break;
    case kPrinterFamilyOrhmet: OrhmetOptionsWindow(); break;
    case kPrinterFamilyTpLine: TpLineOptionsWindow(); break;
    default: break;
  }
}

// " Drukarki " / " Funkcje ": the auxiliary functions of the open driver
// inside a connection.
void PrinterFunctionsItem() {
  if (!RunModuleSteps({MainOptionsStep, RegisterOptionsStep, LoadRetailOptions})) return;
  // Only a result of 1 lets the driver be read from CurrentPrinter; with any other result no
  // function window is shown.
  if (PrinterSessionStart(0) == 1) {
    switch (CurrentPrinter()->openDriver) {
      case kDriverPosnet: PosnetFunctions(); break;
      case kDriverTpLine: TpLineFunctions(); break;
      case kDriverOrhmet: OrhmetFunctions(); break;
      case kDriverElzab: ElzabFunctions(); break;
      case kDriverSpark: SparkFunctions(); break;
      default: break;
    }
  }
  // Outside the if, so the session is ended after an unsuccessful start too.
  PrinterSessionEnd();
}

}  // namespace

int RetailMenuItem(int item) {

  // Only the receipt and options items depend on the firm's title data. The two printer items skip
  // this refresh and run even where it would fail.
  if ((item == kReceipts || item == kOptions) && RefreshFirmTitleData() != 0) {
    CloseEveryTable();
    return -1;
  }
  switch (item) {
    case kReceipts: ReceiptsItem(); break;
    case kOptions: RetailOptionsWindow(); break;
    case kPrinterOptions: PrinterOptionsItem(); break;
    case kPrinterFunctions: PrinterFunctionsItem(); break;
    default: break;
  }
  // Set again after each item, so the menu gets its own key routine back whatever the item
  // installed.
  n4char_routine(RetailMenuKeyRoutine);
  CloseEveryTable();
  return 0;
}

int RetailMenuKeyRoutine() { return ModuleMenuKeyRoutine(); }

// The year is read at each key press, so the notes follow a change of working year.
int RetailNotesHotKey(int, int) { return edytuj_i_drukuj_notes("detal", "DEN", 5, WorkingYear()); }

int RunRetailModule() {
  LoadMainOptions();
  ResetItemCodeState();
  const int remembered = w4select(-1);
  g4set_key_to(kKeyShiftF2, RetailNotesHotKey);
  g4set_key_to(kKeyShiftF3, ChangeFirmHotKey);
  // The submenu is defined before the bar because the bar's " Drukarki " item takes the address of
  // its handle. A negative handle skips the menu, yet the function still returns 0.
  int32_t printers = DefineMenuWindow();
  if (printers >= 0) {
    MenuDefineItem(" Opcje ", kPrinterOptionsId, 'o' | kHistory, kPrinterOptions, RetailMenuItem, nullptr);
    MenuDefineItem(" Funkcje ", kPrinterFunctionsId, 'f' | kHistory, kPrinterFunctions, RetailMenuItem, nullptr);
    int32_t bar = DefineMenuWindow();
    if (bar >= 0) {
      MenuDefineItem(" Paragon ", kReceiptsId, 'p' | kHistory, kReceipts, RetailMenuItem, nullptr);
      MenuDefineItem(" Opcje ", kOptionsId, 'o' | kHistory, kOptions, RetailMenuItem, nullptr);
      MenuDefineItem(" Drukarki ", kPrintersId, 'd', 0, nullptr, &printers);
      n4char_routine(RetailMenuKeyRoutine);
      init_help_line();
      add_help_line();
      RunModuleBar(bar);
      remove_help_line();
      // The key routine is removed before the windows close; the bar then goes before the submenu
      // it refers to.
      n4char_routine(nullptr);
      w4close(bar);
    }
    w4close(printers);
  }
  // Selects again the window number kept on entry, also when no menu could be defined.
  w4select(remembered);
  return 0;
}
