// Screen definitions: the small tables every screen of a feature is
// described by, and the calls that fill them.
//
// Menus are built from item definitions (MenuDefineItem on a menu window).
// Forms, browse lists and column reports are described by four kinds of
// caller-owned tables: text controls (read-only field values painted on a
// window), scroll columns (the columns of a browse list), tabulogram columns
// (the columns of a column report or export) and edit controls (the entry
// fields of a form, run by build_get_struct).
//
// All four tables work alike: a Reset call names a caller buffer and its size
// in bytes and makes it the current table of its kind (nothing is written into
// the buffer); each Define call appends an entry to the current table of its
// kind and moves the end mark (bit 7 of the flags) onto the new entry, so the
// newest entry always carries it.  The caller keeps the buffer alive for as
// long as the screen that uses it, and finishes one table of a kind before it
// starts the next.
#pragma once
#include <cstdint>

#include "env/screen/dialog/entry.h"
#include "env/screen/menus.h"

struct DbfField;
struct DbfTag;

// The end mark of every entry of the four tables (bit 7 of its flags).
inline constexpr uint32_t kCtrlEndMark = 0x80;

// ---- menus ---------------------------------------------------------------------------

// A window over the whole screen, popup, attribute 7 (the main menu bar);
// its handle, or -1.
int DefineMainMenuWindow();
// A window over the whole screen for a menu tree (laid out later with n4calc
// or n4lotus); its handle, negative on failure.
int DefineMenuWindow();
// Adds an item to the current menu window: the item id is the access-right
// bit tested before the action runs; the hot letter's low 7 bits are the hot
// key (highlighted at its first occurrence in the text, case-blind), bit 7
// records the item's use in the usage history; the parameter is stored when
// its low byte, taken as a signed 8-bit value, is 0 or more (else the item's
// index stays); a null action opens the submenu whose window handle the
// submenu variable holds.  The item index, or a negative value when the menu
// layer cannot take another item.
int MenuDefineItem(const char* text, int id, int hotLetter, int parameter, MenuAction action,
                   int32_t* submenu);

// ---- text controls -------------------------------------------------------------------

struct TextCtrlDefinition;
// Paints the control itself instead of the default display.
typedef void (*TextCtrlDisplayRoutine)(TextCtrlDefinition* control);

enum : uint8_t {
  kTextCtrlGrouped = 0x01,   // amount with thousands grouping
  kTextCtrlHidden = 0x02,    // not painted
};

struct TextCtrlDefinition {
  int8_t row, col;                  // on the window the controls are painted on
  DbfField** field;                 // the feature's variable holding the field
  uint8_t flags;                    // kTextCtrl*, kCtrlEndMark
  const char* const* valueTexts;    // null, or a null-ended list: the text at the field's
                                    // integer value is shown without its first two characters
                                    // (entry 0 for an index out of range)
  TextCtrlDisplayRoutine display;   // null: the default display
};

void ResetTextCtrlDefinition(TextCtrlDefinition* buffer, int bytes);
// Appends a control (no value texts, no display routine); null when the table
// is full (error 9).
TextCtrlDefinition* DefineTextCtrl(int row, int col, DbfField** field, int flags);
// Hides the control of that field when bit 7 of the low byte of flags is set,
// shows it otherwise.  The control, or the place after the last entry.
TextCtrlDefinition* SetTextCtrlEnabled(TextCtrlDefinition* table, DbfField** field, int flags);
// A display routine's body for a text field that must stop before the
// column `rightEdge` of its window (the rest of a long field would run into
// the frame or the next row): the field's text up to there.
void ShowTextCtrlClipped(TextCtrlDefinition* control, int rightEdge);

// ---- scroll columns ------------------------------------------------------------------

// One cell of a browse row as a cell routine fills it.
struct ScrollCell {
  DbfField* field;     // the column's field (null when the column has none)
  char type;           // type letter of the value: 'C', 'N', 'D', ...
  int32_t length;      // width of the value
  char text[81];       // at most 80 characters and a NUL; cleared before the call
  double value;        // for 'N'
  int32_t decimals;    // for 'N'
};
// Fills the cell instead of the field's own content.
typedef void (*ScrollCellRoutine)(ScrollCell* cell);
// A cell routine's body for a text column: `text` cut or filled with blanks
// to `width` characters.
void SetScrollCellText(ScrollCell* cell, const char* text, int width);
// A cell routine's body for an amount column showing `field` (null: 0) in
// `width` characters with `decimals` places.
void SetScrollCellNumber(ScrollCell* cell, DbfField* field, int width, int decimals);

enum : uint32_t {
  kScrollGrouped = 0x001,     // numbers with thousands grouping
  kScrollLong = 0x004,        // dates "DD-MM-CCYY"; negative numbers in their attribute
  kScrollFixedWidth = 0x100,  // the column never widens
};

struct ScrollColumn {
  const char* header;         // centred over the column
  DbfField** field;           // the feature's variable holding the field shown
  ScrollCellRoutine cell;     // null: the field's content
  uint32_t flags;             // kScroll*, kCtrlEndMark
  int8_t width;               // -1 or 0: the field's own; above 0 the minimum width
  uint16_t endPos;            // screen column after the column (set when the header is drawn)
  DbfTag** tag;               // null, or the variable holding the tag this column sorts by
};

void ResetScrollDefinition(ScrollColumn* buffer, int bytes);
// Appends a column (width -1, no cell routine, no tag); null when the table
// is full (error 10).
ScrollColumn* DefineScrollColumn(DbfField** field, int flags, const char* header);

// ---- tabulogram columns --------------------------------------------------------------

struct TabuColumn;
// The value record of the column report (defined there).
struct TabuValue;
// Supplies (or overwrites) the value of a column for the current record.
typedef int (*TabuValueRoutine)(TabuColumn* column, TabuValue* value);

struct TabuColumn {
  const char* name;           // first header line
  const char* description;    // second header line, may be null
  DbfField** field;           // may be null when the value routine supplies the value
  TabuValueRoutine value;     // null, or set by the caller on the returned entry
  uint16_t flags;             // the column report's flags, kCtrlEndMark
  uint8_t width;              // 255: the field's own
  uint8_t number;             // within the group: 1, 2, ...
  uint8_t group;              // the report column the entry belongs to
  uint8_t group2;             // starts equal to the group (the report's configuration)
};

void ResetTabuDefinition(TabuColumn* buffer, int bytes);
// Appends a column (no value routine, width 255, numbered within its group);
// null when the table is full (error 12).
TabuColumn* DefineTabuColumn(const char* name, const char* description, DbfField** field, int flags, int group);

// ---- edit controls -------------------------------------------------------------------

enum : uint32_t {
  kEditFormatted = 0x001,   // formatted numeric entry
  kEditSkip = 0x002,        // the control is not built
  kEditText = 0x004,        // kinds: bits 2 to 5, see below
  kEditInt = 0x008,
  kEditDouble = 0x010,
  kEditField = 0x020,
  kEditUpper = 0x040,
  kEditSection = 0x100,     // target of Ctrl+Up and Ctrl+Down
  kEditDisabled = 0x200,    // shown, not entered
  // The kinds, tested in this order (the first match wins):
  kEditDate = 0x030,        // CCYYMMDD buffer
  kEditBit = 0x00C,         // T/N on bit `callValue` of the bit table the data variable points to
  kEditLong = 0x018,        // long
  //          0x020            table field: the variable holding the DbfField
  kEditTextInPlace = 0x014, // the text buffer itself
  //          0x004            the variable holding a pointer to the text buffer
  //          0x008            int
  //          0x010            double
};

struct EditCtrlDefinition {
  int8_t row, col;              // of the entry field on the current window
  void* data;                   // the value or the feature's variable, by kind
  uint32_t flags;               // kEdit*, kCtrlEndMark
  EntryKeyRoutine call;         // handed to the entry field (g4call) with callValue
  long callValue;               // for the bit kind also the bit number
  EntryValidRoutine valid;      // null, or 0 to accept
  const char* picture;          // null, or the entry field's picture
};

void ResetEditCtrlDefinition(EditCtrlDefinition* buffer, int bytes);
// Appends a control (no routines, no picture); null when the table is full
// (error 13).
EditCtrlDefinition* DefineEditCtrl(int row, int col, void* data, int flags);
// Skips the control of that data when bit 7 of the low byte of flags is set,
// builds it otherwise.  The control, or the place after the last entry.
EditCtrlDefinition* set_is_format(EditCtrlDefinition* table, void* data, int flags);
// Builds the entry fields of the table on the current window (entry-field
// attribute `attribute`) and reads them.  Mode (low two bits):
//   0  read until the form is accepted: 0 store, -1 abandoned (the questions
//      " Czy rezygnujesz z zapisu ?" and, with bit 2 of the mode,
//      "Czy zapisać pozycję ?", else " Czy zapisać zmiany ?");
//   1  a paged read: the key that ended it (Esc only when the user gave up);
//   2  one read: the key that ended it.
// -1 at once for a control of no kind (error 37).
int build_get_struct(int mode, EditCtrlDefinition* table, int attribute);
