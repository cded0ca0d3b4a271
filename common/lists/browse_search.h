// The search dialog a browse offers under " Szukaj ": one page per search
// field, each an index search (the text is sought in a tag of the browse's
// table through its filter) or a pattern search (records are stepped
// through until the field contains the text).  The browse owner builds the
// list of fields in a buffer of its own.
#pragma once
#include <cstdint>

#include <string>

#include "env/screen/browse/locate.h"
#include "env/screen/dialog/entry.h"

struct DbfField;
struct DbfTag;
struct BrowseDefinition;

// Entry kinds of a search field (low byte of the control flags; a number
// carries its width in bits 8-12).
enum : uint32_t { kSearchText = 0, kSearchNumber = 2, kSearchLong = 4, kSearchDate = 8 };
constexpr uint32_t SearchWidth(int width) { return static_cast<uint32_t>(width & 0x1F) << 8; }

struct SearchField {
  const char* label;
  DbfField* field;    // searched by pattern, or null
  DbfTag* tag;        // the tag of an index search, or null (a pattern search)
  char* entry;        // the buffer the user types into (its length is the text's width)
  int32_t entrySize;  // bytes of the buffer, its NUL included
  uint32_t flags;     // kind and width
  uint8_t last;       // set on the newest item
};

// The window holder of a dialog: its window and the control used last.
struct SearchWindowHolder {
  int32_t window;
  int32_t lastItem;
};

// Starts an empty list in the buffer.
void BeginSearchFieldList(SearchField* buffer, int bytes);
// Appends an item (the last-item mark moves onto it) and returns it; a full
// list writes an error-log line (code 14) and returns null; a number item
// without a width writes a log line (code 74) with the label.  `entry` holds
// `entrySize` bytes.
SearchField* AddSearchField(const char* label, DbfField* field, DbfTag* tag, char* entry, int entrySize,
                            uint32_t flags);
// The number of items of the current list.
int SearchFieldCount();
// Runs the dialog over the current list for the current browse; 0, or -1
// when memory is short.  A search that found a record closes the dialog and
// the browse shows the record.
int RunSearchDialog(SearchWindowHolder* holder);
// Steps through the browse's records from the current one for the pattern
// in the item's field (case not regarded); 1 when the user accepted a
// found record with Enter or Esc.
int PatternSearch(BrowseDefinition* browse, SearchWindowHolder* holder, SearchField* item, const char* pattern);

// ---- the one-line prompt of the searches --------------------------------------------

// A text of `width` characters asked after `prompt` (spaces at first; the
// buffer holds width + 1), with an optional list key routine and validator;
// false when left with another key than Enter.
bool AskStatusLineText(const char* prompt, char* text, int width, EntryKeyRoutine call = nullptr,
                       long callValue = 0, EntryValidRoutine valid = nullptr);

// As AskStatusLineText with `offered` shown as the text's first value.
bool AskStatusLineValue(const char* prompt, char* text, int width, const char* offered);

// ---- the searches of the register browses ----------------------------------------------

// A date "DD-MM/YY" asked after `prompt` into `date` (CCYYMMDD and a NUL);
// false when left with another key than Enter or blank.
bool AskStatusLineDate(const char* prompt, char date[9]);
// Selects the tag on the browse's table (and as the browse's header tag),
// seeks the key through the browse's relation and shows the browse on the
// record found, from its first record when no record follows the key.
// `redraw` shows the browse at a record (0 from the first).  The redraw's
// answer, or -1 (the browse shown where it stood) on an engine error.
int SeekInBrowseTag(BrowseDefinition* browse, DbfTag* tag, const std::string& key, int (*redraw)(int32_t));
// The record the current browse points at in `table`, 0 when the browse
// is empty, at the end or there is none.
int32_t PointedBrowseRecord(DbfTable* table);
// Searches the pattern along the browse's relation (LocateEx, the arrows
// leading from hit to hit) in the text `routine` gives for each record, and shows
// the browse on the record found (where it stood when none).  -1 without
// moving the browse on an engine error.
int LocateInBrowse(BrowseDefinition* browse, const std::string& pattern, LocateTextRoutine routine,
                   int (*redraw)(int32_t));
