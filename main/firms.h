// Firms: the firm catalogue and the users' firm lists.
//
// One installation keeps many firms, each in a folder of its own named by
// the catalogue Q5KATA.DBF in the program folder.  The firm choice and the
// firm change (common/firm_change.h) make a firm's folder the data folder
// and the current folder; users without right 2 see only the firms their
// list in Q5KAPA.DBF names.
#pragma once
#include <cstdint>

#include "common/firm/firm_change.h"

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
