// Browse lists: a scrolling list of the records of one table in the order of
// one index tag, seen through a filtered view, with a one-row action menu
// above it, an optional edit window under it that shows the current record,
// and a form window for adding and changing records.
//
// A feature makes the record with allocate_browse, sets the fields it needs,
// runs the list with zrob_browse and frees it with free_browse.  Browses
// nest: the library keeps them on a stack and the current browse is the one
// on top.  Every hook left null behaves as the default that does nothing and
// answers 0.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/program/environment.h"
#include "env/screen/screendef.h"

struct DbfTable;
struct DbfTag;
struct DbfField;
struct WigetDefinition;

// Relation routines: 0 (or 4 for top) positioned, 3 no record, negative an
// error; skip: 0 moved, positive stopped at an end.
typedef int (*BrowseMoveRoutine)(TableScan* relation);
typedef int (*BrowseSkipRoutine)(TableScan* relation, int32_t count);
// The append routine: the table, the before-append and after-append hooks.
typedef int (*BrowseAppendRoutine)(DbfTable* table, LockAppendRoutine before, LockAppendRoutine after);
typedef int (*BrowseHook)();
typedef void (*BrowsePaintHook)();
typedef int (*BrowseKeyHook)(int key);
// Called with the loaded text page before it is painted.
typedef void (*BrowsePageTransform)(char* page);
// The related columns to use for the current record.
typedef ScrollColumn* (*BrowseColumnsRoutine)();

struct BrowseDefinition {
  BrowseMoveRoutine top;                 // x4top
  BrowseMoveRoutine bottom;              // x4bottom
  BrowseSkipRoutine skip;                // x4skip
  BrowseAppendRoutine append;            // lock_and_append
  BrowseHook addPrepare;                 // on the emptied record before the add form; non-zero ends adding
  LockAppendRoutine beforeAppend;        // under the lock with 0; non-zero: nothing appended
  LockAppendRoutine afterAppend;         // under the lock with 1 (appended) or 0; non-zero fails
  BrowseHook addCancelled;
  BrowseHook formRefused;                // after the add or modify form was accepted: non-zero shows the
                                         // form again with what was typed (the hook told the user why)
  BrowseHook addAccepted;                // non-zero ends adding without storing
  BrowseHook afterAdd;                   // non-zero ends the add loop
  BrowseHook modifyVeto;                 // non-zero: no modification
  BrowsePaintHook modifyStart;           // after the record was locked, before the form
  BrowseHook modifyAccepted;             // non-zero: the record is not written
  BrowseHook afterModify;
  BrowseHook modifyCancelled;
  BrowseHook deleteVeto;                 // 0 delete, 1 keep and stay, other keep and fail
  BrowseHook afterDelete;
  BrowseKeyHook otherKey;                // keys the browse does not handle, before the menu
  BrowseKeyHook keyHook;                 // every key first
  BrowsePaintHook recordDisplay;         // after the edit window's text controls
  BrowsePaintHook formDisplay;           // after the form window's page and controls
  BrowsePaintHook controlsDisplay;       // before the edit window's dialog controls
  ScanFilterRoutine filter;              // browse_empty_filter
  intptr_t filterValue;
  TableScan relation;                    // set up by zrob_browse
  MenuKeyRoutine savedMenuKeyRoutine;
  int32_t menu;                          // the action menu's window
  ScrollColumn* columns;
  TextCtrlDefinition* textControls;      // painted in the edit window
  EditCtrlDefinition* editControls;      // the add and modify form
  TextCtrlDefinition* formTextControls;  // painted in the form window (default: textControls)
  TabuColumn* tabuColumns;               // for the print action
  WigetDefinition* dialogControls;       // painted in the edit window
  ResourceIdFunc textPage;               // of the edit window
  BrowsePageTransform textPageTransform;
  int32_t textPageLines;                 // 78-character lines
  ResourceIdFunc formTextPage;           // default: textPage with its lines
  BrowsePageTransform formPageTransform;
  int32_t formPageLines;
  int32_t listRows;
  int32_t editWindowRows;                // 11
  int32_t editWindowTop;                 // 16
  int32_t formWindowRows;                // 10
  int32_t formTop;
  int32_t listWidth;
  DbfTable* relatedTable;
  DbfTag* relatedTag;
  DbfField* parentKeyField;              // of the browsed table: its long value selects the related records
  DbfField* relatedKeyField;             // of the related table
  DbfField* historyField;                // stamped by adding and modifying
  ScrollColumn* relatedColumns;
  BrowseColumnsRoutine relatedColumnsRoutine;
  const char* relatedTitle;
  const char* printTitle;
  const char* printSubtitle;
  const char* title;                     // centred over the list
  const char* footer;                    // centred on a footer row
  DbfTable* table;
  int32_t listWindow, relatedWindow, editWindow, formWindow, seekWindow;  // -1 none
  int32_t currentRow;
  int32_t result;                        // what zrob_browse returns
  uint8_t empty;                         // no record is shown
  uint8_t firstEntry;                    // set just before a form is read
  uint8_t spare;
  uint8_t panelShown;
  uint8_t formShown;
  uint8_t modifying;                     // 0 adding, 1 modifying
  uint8_t atBeginning;                   // set by relation routines that report an end here
  uint8_t atEnd;
  DbfTag* headerTag;                     // selected when the header was drawn
  int32_t savedCursorRow, savedCursorCol;
  long parentValue;                      // for the parent-value routines
  DbfField* parentField;
  int32_t lastAppended;                  // record number of the last record added here
  BrowseDefinition* next;                // the browse below this one
};

// Makes the record with its defaults, selects the tag, pushes it on the
// browse stack and stores it in *browse.  0, or -1 when memory is short.
int allocate_browse(BrowseDefinition** browse, DbfTable* table, DbfTag* tag, ScrollColumn* columns, int menu);
// Runs the current browse: start 0 from the first record, negative from the
// last, positive from that record number.  0 when the user left with Esc or
// browse_zakoncz, else -1.
int zrob_browse(int editRows, int formRows, int32_t start);
// Pops the current browse and frees it; *browse becomes the browse below.
void free_browse(BrowseDefinition** browse);
// The browse on top of the stack, or null.
BrowseDefinition* CurrentBrowse();

// Redisplays the current browse from the start given (as zrob_browse).  0,
// or non-zero when a move failed.
int browse_call(int ignored, int32_t start);
// Whether the browse has no record to show.  A list drawn empty is read
// and shown again first: another station may have added records since.
bool BrowseEmptyNow(BrowseDefinition* browse);
// " Brak pozycji !" and -1 when the browse has no record to show (as
// BrowseEmptyNow), else 0.
int EmptyBrowseWarning(BrowseDefinition* browse);
void DefineEditModifyWindow(BrowseDefinition* browse);
void wyswietl_edit_window_modify(BrowseDefinition* browse, int window, int pageAttr, int controlAttr);
int BrowseSwitchTag(BrowseDefinition* browse);
void BrowseDispFilterState(int on);
int browse_empty_function();
int browse_empty_filter(intptr_t value);

// ---- for the browse actions and the locate search ------------------------------------

// Displays the browse from a record (the redisplay of the list); 0 or -1.
int BrowseDisplayFrom(BrowseDefinition* browse, int32_t start);
// The related-records panel over the edit window: shown, refilled for the
// current record, and closed again (the list is then shown from the current
// record).
void browse_active_display_relate(BrowseDefinition* browse);
void BrowseFillRelated(BrowseDefinition* browse);
void browse_reset_display_relate(BrowseDefinition* browse);
// Repaints the edit window (or the related panel) for the current record.
void BrowseRefreshRecord(BrowseDefinition* browse);
// The relation routines of a browse, defaults applied.
int BrowseTop(BrowseDefinition* browse);
int BrowseBottom(BrowseDefinition* browse);
int BrowseSkip(BrowseDefinition* browse, int32_t count);
// Draws a column header (title, headers, rule) at rows 0 to 2 of the current
// window, recording each column's end position; the total width.
int BrowseDrawHeader(ScrollColumn* columns, const char* title, DbfTag* selected, int titleAttr, int headerAttr);
// Paints one row of the columns for the table's current record at `row` of
// the current window; `blank` paints background and separators only.
void BrowsePaintRow(ScrollColumn* columns, int row, int background, int value, int negative, bool blank);
