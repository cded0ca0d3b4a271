// The tax module's menu: the hot keys bound while the module runs, the menu
// bar with its " VAT " submenu shown by the working year, and the handlers
// of the items.  Every handler runs its openers in a fixed order; the first
// failing one ends the item; the tables opened are closed again in reverse
// order, and the user stays in the menu.
#pragma once

// The module's work after its entry (the interface number checked, the
// environment kept, message table 1 registered): message table 302
// registered after it, the main and tax options read, the hot keys bound,
// the menu run until Esc.  0.
int RunTaxModule();

// The key routine of the module's menus: one key read, the keyboard buffer
// emptied, the key returned.
int TaxMenuKeyRoutine();
// Shift+F2: the notes page "podatki".
int TaxNotesKey(int scanCode, int arg);
