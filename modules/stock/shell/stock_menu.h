// The warehouse module's menu: " Wydanie ", " Przyjęcie ", " Towary ",
// " Usługi " and " Opcje " side by side, each item a chain of loaders and
// openers before its screen; the notes and the firm change on Shift+F2 and
// Shift+F3.
#pragma once

// The module's work after the entry checks: the menu until Esc; 0.
int RunStockModule();
// The action of a menu item (its type 1 to 5): -1 when the firm's title data
// cannot be read (which closes the module's menu), else 0 whatever the
// chain did; every table is closed afterwards.
int StockMenuItem(int type);
// The menu's key reading: one key, the keys typed ahead dropped.
int StockMenuKeyRoutine();
// Shift+F2: the notes of the warehouse.
int ShowStockNotes(int scanCode, int arg);
