// The retail module's menu: " Paragon ", " Opcje " and " Drukarki " (with
// " Opcje " and " Funkcje ") side by side, each item a chain of loaders and
// openers before its screen; the notes and the firm change on Shift+F2 and
// Shift+F3.
#pragma once

// The module's work after the entry checks: the menu until Esc; 0.
int RunRetailModule();
// The items (type 1 Paragon, 2 Opcje, 3 and 4 the printer's options and
// functions): -1 when
// the firm's title data cannot be read (which closes the module's menu),
// else 0; every table is closed afterwards.
int RetailMenuItem(int item);
// The menu's key reading: one key, the keys typed ahead dropped.
int RetailMenuKeyRoutine();
// Shift+F2: the notes of the retail module.
int RetailNotesHotKey(int scanCode, int arg);
