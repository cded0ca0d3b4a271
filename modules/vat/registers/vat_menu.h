// The VAT module's menu: the hot keys bound while the module runs, the
// menu tree with its two windows, and the handlers of the items.  Every
// handler runs its guards (the firm's title data and option readers) and
// its chain of table openers, the first failing one ending the item, then
// its register, and closes every table.
#pragma once

// The module's work after its entry (the interface number checked, the
// environment kept, the message table registered): the main options read,
// the hot keys bound, the menu run until Esc.  0.
int RunVatModule();

// The key routine of the module's menus: one key read, the keyboard buffer
// emptied, the key returned.
int VatMenuKeyRoutine();
// Shift+F2: the notes page "ewidencje".
int VatNotesKey(int scanCode, int arg);

// Items of the main menu.  0 to stay in the menu; -1 (the menu closes) when
// the firm's title data or, for the sales, the tax options cannot be read.
int SalesMenuItem(int parameter);
int PurchasesMenuItem(int parameter);
int SkupMenuItem(int parameter);
int AuxSalesMenuItem(int parameter);
int SummariesMenuItem(int parameter);
int OptionsMenuItem(int parameter);

// The items' ending: the menu key routine installed again and every table
// closed.  0.
int EndVatMenuItem();
// Tells the user that the chosen register is not part of this version.  0.
int VatRegisterNotBuilt();
