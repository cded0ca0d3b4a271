// What the positions lists share: their browse run, their deletion rule
// and their searches: a date or a text asked on the
// status line and sought in a tag of the list's table, and the pattern
// search over the list's records; afterwards the list is shown in the
// tag's order on the record found, on the next one when there was no exact
// match, from its first record when nothing follows, and where it was after
// Esc.
#pragma once
#include <string>

struct BrowseDefinition;
struct DbfField;
struct DbfTag;

// A date ("DD-MM/YY") after the prompt: the CCYYMMDD key, or empty after Esc.
std::string AskSearchDate(const char* prompt);
// A text of up to `width` characters after the prompt, in upper case with
// trailing blanks cut; empty after Esc or for a blank entry.
std::string AskSearchText(const char* prompt, int width);
// Seeks the key in the tag of the browse's table and shows the list there;
// an empty key shows the list where it stood.  The redisplay result, -1 on
// an engine error.
int SeekPositionInTag(BrowseDefinition* browse, DbfTag* tag, const std::string& key);
// Asks the pattern and looks it up in the field of the list's records from
// the current one on; the redisplay result, -1 on an engine error.
int SearchPositionPattern(BrowseDefinition* browse, DbfField* field, const char* prompt);
// `text` right-aligned in `width` characters (trailing blanks cut first).
std::string RightAligned(const std::string& text, int width);

// Runs the list's browse (zrob_browse with `panel` preview rows) over the
// register it was opened from; the row the browse leaves between its list
// and its preview is blanked for the time, so no line of the register's own
// panel shows through.  The browse's result.
int RunPositionsBrowse(int panel);

struct DbfTable;

// The tags and fields the five searches of a positions list go by.
struct PositionsSearchKeys {
  DbfTag* vatDate;        // search 1, "Szukaj daty -"
  DbfTag* name;           // search 2, the position's name (40 characters)
  DbfTag* number;         // search 3, the document number, right-aligned in `numberField`
  DbfField* numberField;  // NRV
  DbfField* nameField;    // search 4, a pattern in the name
  DbfField* patternField; // search 5, a pattern in the document number
};
// Runs search `kind` (1 to 5) over the list's browse; the redisplay result.
int RunPositionsSearch(BrowseDefinition* browse, int kind, const PositionsSearchKeys& keys);

// The deletion rule of a positions list, after seeking the position's
// document (`seek`: 0 found, 1 not found, -1 an engine error): a position
// whose document is there (and not deleted) is refused with message 20178;
// 1 refused, 0 may go.  An engine error lets the deletion go as the engine
// decides, its error cleared.
int RefusePositionOfExistingDocument(int seek, DbfTable* documents);
