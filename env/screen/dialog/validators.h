// Small shared helpers of the forms: validation routines of entry fields with
// their standard messages, the uniqueness test of a key, the working date,
// case-blind comparisons, the two-line amount in words, the numbered choice
// popup, option-window menu items, code lists and the coded-field lookup (a
// popup list over a dictionary table in which the user picks a record).
#pragma once
#include <cstdint>

#include "env/dbf/dbf_scan.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/menus.h"

struct DbfField;
struct DbfTag;
struct DbfTable;

// ---- code lists ----------------------------------------------------------------------

// One pair of a code list; the list ends with a pair whose text is null.  The
// text begins with its number, a dot and a blank ("1. Tak") and is shown
// from its fourth character; the code is an int (a character code for
// one-letter codes).  Selection lists have the same form.
struct CodeListEntry {
  const char* text;
  int32_t code;
};

// The code of a blank coded field.
enum : int32_t { kEmptyCode = 0x7FFF };

// The code kept in a coded field: kEmptyCode when the field is blank, the
// integer value of an N field, else its first character (unsigned).
int FldListCode(DbfField* field);
// The index of the pair with that code, or -1.
int ListCodeIndex(const CodeListEntry* list, int code);

// ---- entry-field validators (0 accepts) --------------------------------------------

int test_daty(EntryField* field);
int test_daty_niepustej(EntryField* field);
int valid_empty_get(EntryField* field);
int valid_wart_dodat(EntryField* field);
int valid_wart_nieujemna(EntryField* field);
int valid_int_month(EntryField* field);
int valid_int_kwartal(EntryField* field);

// ---- other helpers -------------------------------------------------------------------

// 1 (after the warning `messageId`, none when it is null) when another record of the table holds
// exactly `key` under the tag; with excludeCurrent the current record does
// not count.  The table's record, position and tag are as before.
int ValidUniqueTag(DbfTable* table, DbfTag* tag, const char* key, int excludeCurrent, const char* messageId);
// The working date, CCYYMMDD in a static buffer that the next call
// overwrites: today when `force` or the environment's dateFromClock is not
// 'N', else the environment's workingDate.
const char* get_cur_das(int force);
// When `active` is 0: fills `date` (8 characters) with the working date, the
// day "01" when firstOfMonth.  Nothing when active.
void set_dzien_filter(int active, char* date, int firstOfMonth);
// Writes CCYYMMDD into the buffer (blanks become '0').
void set_data_str(int year, int month, int day, char* buffer);
// -1, 0 or 1 by the first difference of the upper-cased characters.
int cmp_str(const char* a, const char* b, int length);
int cmp_str_field(const char* text, DbfField* field);
// Splits an amount in words into two lines of `width` characters (at most
// 100) at a word boundary; the lines are space-padded and NUL-terminated.
void pisz_slownie(char* line1, char* line2, const char* words, int width);

// An option-window item on the current menu window: attributes 142 and 126;
// key 0 and 1 bind no hot key (1 also adds a skipped blank item after it), a
// key with bit 7 set binds F2, other positive keys bind that key.
int n4item_menu(const char* text, int row, int col, int parameter, MenuAction action, int key);
// The same item in the attributes the menu window was given (n4attribute).
int DefineMenuItemWithKey(const char* text, int row, int col, int parameter, MenuAction action, int key);
// A numbered choice popup over a pick list (a null-ended list of texts: a
// heading that gives the width, then the items); the 1-based number of the
// item chosen, or -1 on Esc.
int get_menu_function(const char* title, const char* const* pickList, int start, int row, int col);
// The same popup with items the cursor passes over: those for which
// `skipped(item, value)` (1-based item) is true; a start on such an item falls
// on the first item that can be chosen.
int get_menu_function_skipping(const char* title, const char* const* pickList, int start, int row, int col,
                               bool (*skipped)(int item, int value), int value);
// The number of items of a pick list (the entries after the heading).
int PickListCount(const char* const* pickList);

// ---- the coded-field lookup ------------------------------------------------------------

enum : uint8_t {
  kCodedGrouped = 0x01,   // numbers grouped by thousands
  kCodedDetail = 0x02,    // shown on a line of its own under the list
  kCodedHidden = 0x04,
};

// One column of a coded-field lookup; the entry after the last is all zero.
struct CodedFieldEntry {
  uint8_t flags;
  const char* header;
  DbfField** field;       // null ends the list
  DbfTag** tag;           // null, or the tag by which this column is searched
  uint8_t searchStart;    // 1: this column's tag is used first
  int8_t width;           // negative: the field's length
};

void ResetPoleKodowaneDefinition(CodedFieldEntry* buffer, int bytes);
// Appends a column; null when the table is full (error 23).
CodedFieldEntry* DefinePoleKodowane(int flags, const char* header, DbfField** field, DbfTag** tag, int searchStart,
                                    int width);
// Adds a new entry to the dictionary (usually a browse of it); 0 when the
// lookup shall run again.
typedef int (*CodedAddRoutine)();
// The coded-field lookup: a popup list over `table` (filtered by `filter`),
// at `row`, leaving `reservedRows` rows below it.  Without an add routine:
// 0 chosen (the record is current), 1 Esc, -3 no records, -1 a failed move.
// With one: 13 chosen, Home (0x4700) on Esc, F7 (0x4100) when a price was
// asked for, 27 after an error or a refused add; F6 (and an empty list
// answered with yes) runs the add routine and then the list again.
// `start` (a record number, 0 the first) is where a lookup without an add
// routine opens: the entry the field already holds.
int pole_kodowane_fun(CodedAddRoutine add, const char* title, CodedFieldEntry* columns, ScanFilterRoutine filter,
                      int row, int reservedRows, DbfTable* table, int32_t start = 0);
// The record number a browse appended last; it becomes the start record of a
// coded-field lookup that runs again after its add routine.
void SetLastCodedChoice(int32_t recordNumber);
int32_t LastCodedChoice();
