// Entry fields: the fields of a form on a text window, each bound to a
// variable of the caller, edited one after another by `g4read`.  The value
// typed into a field is stored into its variable when the field is left.
//
// Definition calls act on the current window; the option calls act on the
// field defined last on it.  Field records live in a growing table, so a
// returned pointer is valid only until the next field is defined.
#pragma once
#include <cstdint>

#include "env/screen/windows.h"

struct EntryField;
struct DbfField;

// Called before each key: (field, edit buffer, user value); a nonzero result
// is taken as the key, -1 means no key (the field is redrawn and the routine
// called again).
typedef int (*EntryKeyRoutine)(EntryField* field, char* buffer, long value);
// Called when the field is left by any key but Esc; nonzero keeps the cursor
// in the field.
typedef int (*EntryValidRoutine)(EntryField* field);

// Option bits of a field.
enum : uint8_t {
  kFieldFormatted = 0x01,   // numbers with group separators when not edited
  kFieldUpper = 0x02,
  kFieldSection = 0x04,     // target of Ctrl+Up and Ctrl+Down
  kFieldDisabled = 0x08,    // shown, never entered
};

struct EntryField {
  int32_t next, prev;          // fields of the window, in definition order
  int32_t row, col;
  const char* picture;         // the caller's text, or null
  uint8_t options;
  EntryKeyRoutine keyRoutine;
  long keyValue;
  EntryValidRoutine valid;
  char kind;                   // 'C' 'D' 'd' 'i' 'l' 'B' 'N'
  void* data;                  // the bound variable ('B': the bit table)
  int32_t dataLength;          // bytes of the variable ('C', 'D', 'N'); 0 unknown
  int32_t storedDecimals;      // 'N'
  int32_t width;               // display width
  int32_t decimals;            // display decimals ('d', 'N')
  int32_t attr;                // while being edited
  int32_t separators;          // group separators of the last formatted display
  int32_t bitNumber;           // 'B': byte n / 8, mask 0x80 >> (n % 8)
  // bookkeeping of this library
  int32_t window;              // the owning window
  uint8_t widthGiven;          // g4width set the display width
  uint8_t lengthGiven;         // the variable's length is known (g4width, g4date, g4field)
};

EntryField* g4(int row, int col, char* buffer);
EntryField* g4date(int row, int col, char* buffer);
EntryField* g4double(int row, int col, double* value);
EntryField* g4int(int row, int col, int* value);
EntryField* g4long(int row, int col, long* value);
EntryField* g4bit(int row, int col, unsigned char* table);
void g4bit_number(int n);
// A table field: M is refused (null); F becomes 'N'; L a text field with
// the picture "L"; C, D and N keep their letter.
EntryField* g4field(int row, int col, DbfField* field);
void g4attribute(int attr);
void g4picture(const char* picture);
void g4upper();
void g4disabled();
void g4format();
void g4section();
void g4valid(EntryValidRoutine routine);
void g4call(EntryKeyRoutine routine, long value);
void g4width(int width, int length);
void g4display();
int g4read();
int g4read_paged();
void g4release(int flag);

// ---- for the other screen units ------------------------------------------------

// The field of an index, nullptr when none.
EntryField* EntryFieldAt(int index);
// Frees the entry fields of a window (closing the window).
void EntryReleaseFields(int window);
// Menus and selection lists note every key they read here; a key routine
// whose menu ended with Ctrl+Up, Ctrl+Down, Ctrl+PgUp or Ctrl+PgDn passes
// that key on to the field editor.
void EntryNoteMenuKey(int key);
// Draws the field being edited from the edit buffer (key routines that
// change the buffer while they wait for keys).
void EntryShowEditBuffer();
// The display form of a field into `out` (room for width + separators + 1),
// without separators unless `grouped`; returns its length.
int EntryDisplayText(EntryField* field, char* out, int size, bool grouped);
// Shows the fields of a window in their display form (the calculator's
// paste key refreshes the window under it).
void EntryDisplayWindow(int window);
