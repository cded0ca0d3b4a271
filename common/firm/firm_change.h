// The firm choice and the firm change (Shift+F3), shared by the main program
// and the modules: the firm is picked from the catalogue Q5KATA.DBF in the
// program folder, its folder becomes the data folder and the current
// folder, and the firm's title data (its name lines and NIP) are read into
// the environment and shown on the taxpayer line.  Users without right 2
// see only the firms their list in Q5KAPA.DBF names.
#pragma once
#include <cstdint>

struct DirRecord;

// ---- the firm choice -----------------------------------------------------------

// 1 a firm was chosen and its folder is current; 3 the catalogue is empty and
// the data folder is unchanged; 0 cancelled, the firm has no folder, or its
// folder failed (the start-up folder is current again); -1 the catalogue
// cannot be positioned or neither folder can be entered.
int ChooseFirm();
// The pick list's row filter over the catalogue's current row: 40 skip, 45
// show.  The argument is unused (the filter routine form of the lists).
int FirmListFilter(intptr_t unused = 0);
// 1 when Q5KAPA.DBF has the pair (user record number, firm record number).
int UserMayOpenFirm(long userRecord, long firmRecord);

// The data folder a catalogue folder text names: a text without a drive
// letter lies below the data root (with or without a leading separator); a
// text with one, or from the root, is used as it stands.  0; -1 an empty
// text; -2 a text with a ".." component (it would leave the folder it
// names); -3 the folder exists as a file.
int ResolveFirmFolder(const char* text, DirRecord* out);

// ---- the taxpayer line -----------------------------------------------------------

// Opens the taxpayer table of the current folder, copies the firm title data
// into the environment and closes the table.  0, or -1 when the table
// cannot be opened.
int RefreshFirmTitleData();
// The firm's two name lines, centred on row 0 of the selected window.
void DrawTaxpayerLine();
// RefreshFirmTitleData, then redraws the taxpayer line window.  0 or -1.
int RefreshTaxpayerLine();

// ---- the firm change -------------------------------------------------------------

// The Shift+F3 handler: back to the start-up folder, the firm choice, the
// chosen firm's folder entered and its line shown.  Refused (non-zero)
// while a table is open: the firm changes only from a menu.  0 when a firm
// was changed, else non-zero (the folder current before is entered again).
int ChangeFirmKey();
// The same from a menu item.
int ChangeFirm();
// The same as a hot-key handler (g4set_key_to(kKeyShiftF3, ChangeFirmHotKey)).
int ChangeFirmHotKey(int scanCode, int arg);
