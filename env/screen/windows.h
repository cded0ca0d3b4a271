// Text windows: rectangles of the cell grid with their own cursor,
// attribute, optional frame and title, shown over others (saving what they
// cover) and hidden again.  All output of the screens goes through the w4
// calls of the current window, at window-relative positions.
//
// A window is named by its handle, the index of its record in the window
// pool; -1 means none, and the calls that take a handle take -1 as "the
// current window".  Records live in one growing table, so their addresses
// change when the table grows: keep handles, not record pointers.
#pragma once
#include <cstdint>

#include "env/screen/console.h"

struct DbfField;
struct WigetDefinition;

// ---- record pools ---------------------------------------------------------
//
// One growing table of fixed-size records (windows, entry fields, menu
// items): a 16-byte header followed by the records.  Every record starts with
// PoolLinks; a free record is on the free chain (its `prev` is kPoolFree).
struct RecordPool {
  int32_t freeHead;     // first free record, -1 when none
  int32_t capacity;     // records in the table
  int32_t recordSize;   // bytes of one record
  int32_t growth;       // records added each time the table is full
};
static_assert(sizeof(RecordPool) == 16);

struct PoolLinks {
  int32_t next, prev;
};
enum : int32_t { kPoolFree = -2 };
// Largest table (header included) that the pools make without complaint.
enum : int { kPoolLimitBytes = 65504 };

// A pool of `capacity` records of `recordSize` bytes (rounded up to 16),
// growing by `growth`; nullptr when memory is short.  A table above the
// limit is reported (error 41) and made all the same.
RecordPool* PoolCreate(int capacity, int recordSize, int growth);
// Takes a record: its index, or -1 when the table cannot grow (growth past
// the limit is reported as error 42).  The record is zeroed, its links -1.
// Growing moves the table: *pool changes, and so do record addresses.
int PoolTake(RecordPool** pool);
// Gives a record back: 0, or -2 (reported as error 43) for an index outside
// the table or a record already free.
int PoolRelease(RecordPool* pool, int index);
// The record at `index`, nullptr outside the table.
void* PoolRecord(RecordPool* pool, int index);
// Number of records in use.
int PoolUsed(const RecordPool* pool);
void PoolDestroy(RecordPool** pool);

// ---- the window record ------------------------------------------------------

// What the dialog engine keeps in a window (set by the window styles).
struct WindowDialogState {
  WigetDefinition* controls;           // the control table
  int32_t userValue;                   // passed to every control routine
  const unsigned char* attributes;     // label, value, read-only, edit
  int32_t currentPage;                 // -1 before the first
  int32_t pageCount;
};

struct WindowRecord {
  int32_t next, prev;                  // stacking order (pool links)
  int32_t startRow, startCol;          // screen cell of the top-left content cell
  int32_t cursorRow, cursorCol;        // relative to the window
  int32_t width, height;               // content area, without the frame
  uint8_t shown;
  uint8_t keepContent;
  const unsigned char* frame;          // top, bottom, left, right, 4 corners; null: none
  int32_t frameAttr;
  int32_t attr;                        // text attribute (default 7)
  uint16_t* saved;                     // framed rectangle kept while hidden (keep-content)
  uint16_t* background;                // cells under the framed rectangle (popup)
  int32_t titleRow, titleCol;          // relative to the framed rectangle; col -1 centres
  char* title;                         // owned copy, null when none
  int32_t titleAttr;
  // entry fields
  int32_t firstField, lastField;
  int32_t releaseFields;               // -1 (default): free the fields after every read
  int32_t fieldAttr;                   // default 112
  // menu items
  int32_t firstItem, lastItem;
  int32_t startItem;                   // -1: the first
  uint8_t horizontal;
  int32_t itemWidth;                   // 0: width - 2
  int32_t letterMode;                  // 0 none, 1 hot letters, 2 prefix search
  uint8_t caseBlind;
  int32_t itemAttr, selectedAttr;      // 7 and 112
  uint8_t redrawRequest;
  uint8_t returnUnhandled;
  int32_t exitKeys[2];                 // 27 and 3, from Desktop
  int32_t endKeyLow, endKeyHigh;       // keys that end the menu when no item answers them
  WindowDialogState dialog;
  // bookkeeping of this library
  uint8_t popup;
  int32_t savedRows, savedCols;        // size of the `saved` buffer
  int32_t backRow, backCol, backRows, backCols;   // where `background` was taken
};

// The record of a window (-1: the current one), nullptr when there is none.
// Valid until the next window, entry field or menu item is made.
WindowRecord* w4record(int handle);
// The framed rectangle of a window (content grown by the frame).
void w4framed_rect(const WindowRecord* w, int* row, int* col, int* height, int* width);

// ---- window calls -----------------------------------------------------------

int w4define(int row1, int col1, int row2, int col2);
int w4select(int handle);
int w4activate(int handle);
int w4deactivate(int handle);
void w4close(int handle);
// A copy of the whole cell image, for a screen that covers the desktop with
// windows of its own and puts back what it covered when it ends (a window
// gives back what it covered when it is hidden or closed).  Null: no memory.
struct ScreenImageCopy;
ScreenImageCopy* SaveScreenImage();
// Puts the copy back, unless the grid changed size meanwhile, and frees it.
void RestoreScreenImage(ScreenImageCopy** copy);
void w4popup();
void w4border(const unsigned char* chars, int attr);
void w4title(int row, int col, const char* text, int attr);
int w4attribute(int attr);
int w4row();
int w4col();
int w4width();
int w4height();
int w4start_row();
int w4start_col();
void w4position(int row, int col);
void w4num(int row, int col, const char* text, int length);
void w4num_att(int row, int col, const char* text, int length, int attr);
void w4(int row, int col, const char* text);
void w4centre(int row, const char* text);
void w4double(int row, int col, double value, int length, int decimals);
void w4int(int row, int col, int value, int length);
void w4long(int row, int col, long value, int length);
void w4repeat(int row, int col, int character, int count);
void w4field(int row, int col, DbfField* field);
void w4clear(int row);
void w4scroll(int dir);
void write_to_screen(const char* lines, int row, int width, int first, int count, int attr);
// Places a window laid out for an 80 x 30 grid on the actual grid; bit 0 of
// *result tells whether frame room was made.  Returns the w4define handle.
int DefineWindow(int row, int col, int height, int width, int flags, int defaultRow, int defaultCol,
                 int defaultHeight, int defaultWidth, int style, int* result);
void SetWindowKeepContent();
void w4init_undo();
// Writes into the cell image only (no redraw), at a position of the current
// window.  A `text` value of 255 or less is that character repeated
// `length` times; a negative length writes the whole text.
void PutCells(int col, int row, const char* text, int length, int attr);

// The default frame characters of the console.
const unsigned char* DefaultFrameChars();
// Shows a rectangle of the current window (window-relative) from the image.
void w4refresh(int row, int col, int height, int width);
