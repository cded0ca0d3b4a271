// Filters: a small set of conditions (date bounds, marks, texts, choices,
// numbers) a feature defines once and the user switches on and edits in the
// "FILTRY" window; FilterFunction keeps (45) or skips (40) the current
// record by them.  The header and the item buffer are the caller's.
#pragma once
#include <cstdint>

#include "env/screen/dialog/entry.h"

struct DbfField;
struct DbfTable;
struct FilterItem;

// Item types.
enum : uint8_t {
  kFilterDate = 1,
  kFilterMark = 2,
  kFilterText = 3,        // length from the field
  kFilterChoice = 4,      // from a numbered pick list
  kFilterNumber = 5,
  kFilterTextLength = 6,  // text with a given length
  kFilterCodeList = 7,    // from a code list
};

// Item flags.
enum : uint32_t {
  kFilterUpper = 0x1,
  kFilterUpperBound = 0x2,     // date: a later date is skipped (else an earlier one)
  kFilterNotEmpty = 0x4,       // date: must not be empty; empty dates are skipped
  kFilterOrMember = 0x8,
  kFilterOrClose = 0x10,
  kFilterSameRow = 0x20,       // continues the previous item on its row
  kFilterNotTested = 0x40,
  kFilterListRoutine = 0x80,   // the list argument is a routine returning the list
  kFilterShortDate = 0x100,
  kFilterSecondSameRow = 0x200,
  kFilterSecondHidden = 0x400,
  kFilterFixed = 0x800,        // not tested and not edited
  kFilterHidden = 0x1000,      // not shown and not edited
  kFilterForceOn = 0x2000,
  kFilterForceOff = 0x4000,
  kFilterDirectSource = 0x8000,
  kFilterProtectedBits = 0x6AA,
};

// Mark modes (high byte of the mark word).
enum : int { kMarkStarts = 1, kMarkNotStarts = 2, kMarkZero = 4, kMarkNotZero = 8 };

// Test routines that decide instead of the default test, by type.
typedef int (*FilterDateTest)(FilterItem* item, DbfField* field, const char* date, DbfTable* context);
typedef int (*FilterMarkTest)(DbfField* field, DbfTable* context);
typedef int (*FilterTextTest)(DbfField* field, const char* text, int length, DbfTable* context);
typedef int (*FilterChoiceTest)(DbfField* field, int code, DbfTable* context);
typedef int (*FilterNumberTest)(DbfField* field, long number, DbfTable* context);
// Called when the user chooses the item; 0: the item is not edited.
typedef int (*FilterChooseRoutine)(FilterItem* item);
// The list of a choice item given as a routine.
typedef const void* (*FilterListRoutine)();

struct FilterItem {
  DbfField* source;              // below 256: no field but a text length
  const char* label;             // the item's line in the window
  const char* description;       // prefix in the status text, or null
  uint8_t active;                // committed
  uint8_t workingActive;
  uint8_t type;
  uint32_t flags;
  EntryKeyRoutine call;
  long callValue;
  EntryValidRoutine valid;
  const char* picture;           // numbers
  int16_t row, col;              // of the value in the window
  union {
    FilterDateTest date;
    FilterMarkTest mark;
    FilterTextTest text;
    FilterChoiceTest choice;
    FilterNumberTest number;
  } test;                        // null: the default test
  FilterChooseRoutine choose;
  // values, by type
  char date[9], workingDate[9];  // CCYYMMDD
  int32_t mark;                  // low byte the character, high byte the mode
  char* text;                    // length + 1, blank-filled
  char* workingText;
  int32_t length;
  char* text2;
  char* workingText2;
  int32_t length2;
  int32_t code, workingCode;     // choices
  int32_t startPos;              // -1: from the code
  const void* list;              // pick list (type 4), code list (type 7), or a routine
  long number, workingNumber;
};

// Starts empty wherever it lives (a screen's record on the stack too), so
// that its first reset finds nothing defined.
struct FilterDefinition {
  uint8_t off = 0;                   // 1: no item is active, every record passes
  uint8_t stored = 0;                // "Zapamiętaj" stored the window's values
  int16_t secondWidth = 0;
  int16_t valueCol = 0;
  int32_t window = 0;
  FilterItem* current = nullptr;
  FilterItem* items = nullptr;
  int16_t count = 0;
  int16_t capacity = 0;
};

void ResetFiltersDefinition(FilterDefinition* header, FilterItem* buffer, int bytes);
// Appends an item to the current definition.  Further arguments by type:
//   2  int mark word
//   3  int second length, EntryKeyRoutine call, long parameter, EntryValidRoutine valid
//   6  int length, int second length, EntryKeyRoutine call, long parameter, EntryValidRoutine valid
//   4, 7  the list (or a FilterListRoutine with kFilterListRoutine)
//   5  const char* picture, EntryValidRoutine valid
// The item, or null (full: error 68; bad type: error 4).
FilterItem* DefineFilter(DbfField* source, const char* label, const char* description, int type, uint32_t flags,
                         ...);
void FreeFilters(FilterDefinition* header);
int AskResetFilter(FilterDefinition* header);
int OpenFiltersWindow(FilterDefinition* header);
// 45 keep, 40 skip.  A context table redirects every item's field to the
// field in the same position of that table.
int FilterFunctionEx(FilterDefinition* header, DbfTable* context);
int FilterFunction(FilterDefinition* header);
// The filter routine of a browse or view with the header as its value.
int FilterRoutine(intptr_t header);
void AddFilterItemStatus(FilterItem* item, char* text);
// The name shown beside a text item's code (its second text): the field's
// text blank-filled, or blanks for none.
void ShowFilterSecondText(FilterItem* item, DbfField* name);
void MakeFilterStatusString(FilterDefinition* header, char* text);
int CompareDbfDates(const char* a, const char* b);
int FilterCompareStr(const char* a, int length, const char* b);
void ParamsOfFiget(FilterItem* item, uint32_t bits, int on);
void ParamsOfFigets_(uint32_t bits, int on, ...);
