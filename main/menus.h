// The main program's menus below the main menu: the program menu with its
// module launchers and the Administrator submenu, the small item handlers,
// the notes keys (Shift+F2) of each place, and the one answer of every item
// whose function this version does not have yet.
#pragma once

// The front window of the main program (the start-up pass keeps it here,
// the program menu selects it back); -1 while there is none.
extern int FrontWindow;

// Tells the user that the chosen function is not part of this version.  0.
int NotAvailableYet(int parameter = 0);

// The program menu: the common card-file folder checked, the firm chosen
// (unless `skipFirmChoice`), the taxpayer data read, then the menu until
// Esc.  0 to stay in the main menu, a negative value to end the program, or
// the firm choice's result when no firm was chosen.
int RunProgramMenu(int skipFirmChoice);

// The taxpayer data of the current folder: read (and with `edit` shown in
// its editor) and copied into the environment's title fields.  0, or -1
// when the taxpayer table cannot be opened.
int TaxpayerItem(int edit);

// Items of the program menu.
int LaunchVatModule(int);
int LaunchRecordsModule(int);
int LaunchStockModule(int);
int LaunchRetailModule(int);
int LaunchTaxModule(int);
int OpenLedgerItem(int);
int OpenRevenueRegisterItem(int);
int ServiceItem(int);
int ArchiveItem(int value);

// Shift+F2 of the main menu and of the program menu: the notes pages.
int GeneralNotesKey(int scanCode, int arg);
int FirmNotesKey(int scanCode, int arg);
