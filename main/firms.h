// Firms: the firm catalogue, the firm choice and the firm change.
//
// One installation keeps many firms, each in a folder of its own named by
// the catalogue Q5KATA.DBF in the program folder.  Choosing a firm makes its
// folder the data folder and the current folder; users without right 2 see
// only the firms their list in Q5KAPA.DBF names.
#pragma once
#include <cstdint>

struct DirRecord;

// ---- entries of the main menu ------------------------------------------------

// " Quillaner ": the firm choice, then (when a firm was chosen or the
// catalogue is empty) `programMenu`, then back to the start-up folder.
// Returns programMenu's result, or ChooseFirm's result (0 / -1) when the
// menu did not open.  A null programMenu only chooses.
int ChooseFirmAndRun(int (*programMenu)());

// " Katalogi ": opens the catalogue, runs its browse, closes it.  0, or -1
// when the catalogue cannot be opened.
int FirmCatalogue();

// Shift+F3 from a menu: the firm change (see ChangeFirmKey).
int ChangeFirm();
// The same as a hot-key handler (g4set_key_to(kKeyShiftF3, ChangeFirmHotKey)).
int ChangeFirmHotKey(int scanCode, int arg);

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
// Reads the firm title data of the current folder's taxpayer table into the
// environment.  0, or -1 when the table cannot be opened.
int RefreshFirmTitleData();
// The firm's two name lines, centred on row 0 of the selected window.
void DrawTaxpayerLine();
// RefreshFirmTitleData, then redraws the taxpayer line window.  0 or -1.
int RefreshTaxpayerLine();
// The Shift+F3 handler: 0 when a firm was changed, else non-zero.
int ChangeFirmKey();

// The data folder a catalogue folder text names: a text without a drive
// letter lies below the program folder (with or without a leading
// separator); a text with one is used as it stands.  0; -1 an empty text;
// -2 a text with a ".." component (it would leave the folder it names);
// -3 the folder exists as a file.
int ResolveFirmFolder(const char* text, DirRecord* out);

// ---- the firm catalogue --------------------------------------------------------

// The catalogue's browse; the caller has opened the catalogue.  0.
int FirmCatalogueWindow();

// Hooks of the catalogue's browse (used while FirmCatalogueWindow runs).
struct ScrollCell;
struct EntryField;
struct FilterItem;
struct DbfField;
struct DbfTable;
// A new row starts active: STA := 'A'.
int NewFirmStatus();
// The "S" column: "N" for status 'N', "A" for any other.
void FirmStatusColumn(ScrollCell* cell);
// F7 toggles the current row's status ('A' or blank -> 'N', else 'A');
// other keys go to the browse's add, modify and delete keys under rights
// 21, 22 and 23.  0 not handled, 1 handled, negative a failed action.
int ToggleFirmStatusKey(int key);
// The folder field: not empty, national letters made plain, and a folder
// that ResolveFirmFolder accepts.  0 accepts.
int FirmFolderValid(EntryField* field);
// The "Aktywny" filter: value 'T' keeps active rows ('A' or blank), 'N'
// hidden ones; 45 keep, 40 skip.
int ActiveFirmFilter(DbfField* status, DbfTable* context);
// The filter's value entry: T/t or N/n (non-zero), Esc cancels (0).  An
// active filter is switched off without asking.
int ActiveFirmFilterKey(FilterItem* item);

// ---- the firm list of a user ---------------------------------------------------

// The browse of the firms a user may open (rows of Q5KAPA.DBF with JK =
// the user's record number).  The caller has opened the catalogue and the
// user firm lists.  Adding and modifying need right 35 (" Dopisz "),
// deleting right 36 (" Usuń "), from the menu and from the keys alike.  0.
int UserFirmListWindow(long userRecord, const char* userName);
// 45 a row of the listed user, 40 another user's.
int UserFirmRowFilter(intptr_t unused = 0);
// The new row belongs to the listed user.
int NewUserFirmRow();
// Key routine of the form's firm field: the catalogue's pick list (every
// firm, whatever its status); 13 chosen (name shown, WM set), 27 not.
int PickFirmForUser(EntryField* field, char* buffer, long value);
