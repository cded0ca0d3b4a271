#include "main/menus.h"

#include "common/firm/firm_change.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/program/modules.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "main/archives/archives.h"
#include "main/archives/exchange.h"
#include "main/efiling/efiling_register.h"
#include "main/firms.h"
#include "main/ledger/ledger.h"
#include "main/ryczalt/revenue_screen.h"
#include "main/taxpayer.h"
#include "main/users/history_window.h"

int FrontWindow = -1;

namespace {

constexpr unsigned kMsgNotAvailable = 269;  // "Funkcja niedostępna w tej wersji programu."
// Call-site codes of the folder changes.
constexpr unsigned kSiteSharedFolder = 355;
constexpr unsigned kSiteBackToStartup = 325;
// The hot letter's flag that records the item's use in the usage history.
constexpr int kHistory = 0x80;

int NotesPage(const char* title, const char* key, int group) {
  edytuj_i_drukuj_notes(title, key, group, EnvCurrent()->workingYear);
  return 0;
}

int32_t AdminMenu = -1;
int32_t ArchiveMenu = -1;

// The firm's line of the program menu: a status line that an item left
// shown over it is hidden, and the line is drawn again from the
// environment's title fields.
void ShowFirmLine() {
  Environment* env = EnvCurrent();
  if (env->taxpayerWindow < 0) return;
  StatusLineHide();
  int selected = w4select(-1);
  w4select(env->taxpayerWindow);
  w4clear(0);
  DrawTaxpayerLine();
  w4select(selected);
}

// Every item ends by clearing the menu key routine and closing its tables;
// the firm's line shows again.
int EndItem() {
  n4char_routine(nullptr);
  d4close_all(&EnvCurrent()->engineSettings);
  ShowFirmLine();
  return 0;
}

// Runs a module; an entry its module has no function for in this version
// gets the answer of every function not built yet.
int LaunchModule(const char* module) {
  if (EnvLoadModule(module) == kModuleNotBuilt) NotAvailableYet();
  ShowFirmLine();
  return 0;
}

int HistoryItem(int) {
  UsageHistoryWindow();
  return EndItem();
}
int EFilingItem(int jpk) {
  OpenEFilingRegister(jpk);
  return EndItem();
}
int ExportItem(int) {
  ExportFirmData();
  return EndItem();
}
int ImportItem(int) {
  ImportSalesData();
  return EndItem();
}
// Opens the taxpayer data of the current folder.  A folder that has never
// had its taxpayer record (the data folder of an empty firm catalogue, a new
// firm) gets it blank, so that the program menu can open there.
int OpenTaxpayerRecord() {
  int rc = OpenTaxpayerTable();
  DbfTable* t = TaxpayerBinding.table;
  if (rc != 0 && t && d4reccount(t) == 0 && d4append_blank(t) == 0 && d4flush(t) == 0 && d4go(t, 1) == 0) rc = 0;
  return rc;
}

int TaxpayerEditItem(int) {
  TaxpayerItem(1);
  return 0;
}

}  // namespace

int NotAvailableYet(int) {
  Informacja(MSGID(kMsgNotAvailable));
  return 0;
}

int GeneralNotesKey(int, int) { return NotesPage("ogólny"_cp, "OGN", 3); }
int FirmNotesKey(int, int) { return NotesPage("firma", "FIN", 3); }

int LaunchVatModule(int) { return LaunchModule("Qvat"); }
int LaunchRecordsModule(int) { return LaunchModule("Qrec"); }
int LaunchStockModule(int) { return LaunchModule("Qstock"); }
int LaunchRetailModule(int) { return LaunchModule("Qretail"); }
int LaunchTaxModule(int) { return LaunchModule("Qtax"); }

// The ledger and the revenue register browses come with the books.
int OpenLedgerItem(int) {
  LedgerMenuItem();
  return EndItem();
}
int OpenRevenueRegisterItem(int) {
  RevenueRegisterMenuItem();
  return EndItem();
}
int ServiceItem(int) {
  int TableService(int workingYear, int firmTables, int commonTables);  // main/service.h
  if (Pytanie(MSGID(29)) != kKeyEsc) TableService(EnvCurrent()->workingYear, 1, 1);
  n4char_routine(nullptr);
  ShowFirmLine();
  return 0;
}
int ArchiveItem(int mode) {
  ArchiveWindow(mode);
  return EndItem();
}

int TaxpayerItem(int edit) {
  if (OpenTaxpayerRecord() != 0) {
    d4close_all(&EnvCurrent()->engineSettings);
    return -1;
  }
  if (edit) TaxpayerDataEditor();
  CopyFirmTitleData();
  // Entering the program menu only reads the record; it is written when a
  // missing micro-account number is made from the NIP or the PESEL.
  if (!edit) FillTaxpayerMicroAccount();
  d4close_all(&EnvCurrent()->engineSettings);
  ShowFirmLine();
  return 0;
}

int RunProgramMenu(int skipFirmChoice) {
  Environment* env = EnvCurrent();
  SaveDir();
  int reached = SwitchDir(kDirShared, kSiteSharedFolder);
  RestoreDir();
  if (reached != 0) return 0;

  if (!skipFirmChoice) {
    int chosen = ChooseFirm();
    if (chosen <= 0) return chosen;
  }
  int selected = w4select(-1);
  w4activate(env->taxpayerWindow);
  if (TaxpayerItem(0) != 0) return -1;

  ArchiveMenu = DefineMenuWindow();
  MenuDefineItem(" Zapis ", 9210, 'z' | kHistory, 1, ArchiveItem, nullptr);
  MenuDefineItem(" Odczyt ", 9220, 'o' | kHistory, 2, ArchiveItem, nullptr);

  AdminMenu = DefineMenuWindow();
  MenuDefineItem(" Podatnik ", 9300, 'p' | kHistory, 1, TaxpayerEditItem, nullptr);
  MenuDefineItem(" Serwis ", 9100, 's' | kHistory, -1, ServiceItem, nullptr);
  MenuDefineItem(" Historia ", 940, 'h', -1, HistoryItem, nullptr);
  MenuDefineItem(" Archiwum ", 9200, 'a', -1, nullptr, &ArchiveMenu);
  MenuDefineItem(" e-Deklaracje ", 960, 'd' | kHistory, 0, EFilingItem, nullptr);
  MenuDefineItem(" JPK ", 976, 'j' | kHistory, 1, EFilingItem, nullptr);
  MenuDefineItem(" Eksport ", 983, 'e', -1, ExportItem, nullptr);
  MenuDefineItem(" Import ", 984, 'i', -1, ImportItem, nullptr);

  int menu = DefineMenuWindow();
  MenuDefineItem(" Ewidencje ", 1000, 'e', -1, LaunchVatModule, nullptr);
  MenuDefineItem(" Księga "_cp, 2000, 'k' | kHistory, -1, OpenLedgerItem, nullptr);
  MenuDefineItem(" Ryczałt "_cp, 3000, 'y' | kHistory, -1, OpenRevenueRegisterItem, nullptr);
  MenuDefineItem(" Kartoteki ", 4000, 'r', -1, LaunchRecordsModule, nullptr);
  MenuDefineItem(" Magazyn ", 7000, 'm', -1, LaunchStockModule, nullptr);
  MenuDefineItem(" Detal ", 10000, 'd', -1, LaunchRetailModule, nullptr);
  MenuDefineItem(" Podatki ", 8000, 'p', -1, LaunchTaxModule, nullptr);
  MenuDefineItem(" Administrator ", 90, 'a', -1, nullptr, &AdminMenu);

  g4set_key_to(kKeyShiftF2, FirmNotesKey);
  n4lotus(menu);
  add_help_line();
  while (n4activate(menu, 1, nullptr, nullptr, 1) == '/') {
  }
  remove_help_line();
  g4set_key_to(kKeyShiftF2, GeneralNotesKey);
  w4close(menu);
  w4close(AdminMenu);
  w4close(ArchiveMenu);
  AdminMenu = ArchiveMenu = -1;

  w4deactivate(env->taxpayerWindow);
  w4select(selected);
  return ChangeDir(&env->startupDir, kSiteBackToStartup, 0) == 0 ? 0 : -1;
}
