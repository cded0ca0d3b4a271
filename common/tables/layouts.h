// The layouts of the shared tables, kept as data.
//
// Every table of the catalogue is one entry of a constant array
// (layouts_data.cpp): its file names, folder, the years for which an opener
// chooses it, its fields as a short text in the catalogue's own notation and
// its index tags.  One reader turns an entry into a TableLayout, the parsed
// form from which a table opener builds its DbfDefinition (one
// DefineField_ per field with LayoutFieldSpecification, one DefineTag_ per
// tag) and binds the opened table.
//
// Field notation, fields separated by ", ":
//   NAZ C 20        a character field of 20 bytes
//   KWO N 11.2      a numeric field of width 11 with 2 decimals (N 5: none)
//   DAT D           a date field (8 characters CCYYMMDD)
//   B C 2100        the long character field (field code type 4)
//   O01-O71 N 12.2  a run of fields O01, O02, ... O71, each N 12.2; the
//                   numbers keep the width of the first one
// Field names are 1 to 10 characters A-Z, 0-9 and '_', beginning with a
// letter, and unique within their table.
//
// Yearly tables have a file name with two blanks before the extension
// ("Q5DANE  .DBF"); SetDbfYear writes the year's last two digits there.
#pragma once
#include <cstdint>

// Where a table lives; the opener enters the folder.
enum TableFolder : int8_t {
  kFolderFirm,         // the current folder: the firm's data folder
  kFolderProgram,      // the program folder
  kFolderCommon,       // the common card-file folder (SwitchDir kind 3)
  kFolderContractors,  // chosen by EnterContractorsFolder
  kFolderGiven,        // a folder the caller gives (export copies, JPK rows)
};

enum : int32_t {
  kLayoutMaxFields = 241,  // the room of a table definition
  kLayoutMaxTags = 10,     // tags "1" to "9" and "A"
  kLayoutMaxFiles = 8,
  kLayoutMaxNameLength = 10,
};

// One index tag as written in the catalogue.  No tag of the catalogue is
// unique.
struct TagSource {
  const char* key;                // the key expression, exactly as defined
  const char* filter = nullptr;   // nullptr: ".NOT.DELETED()"
  bool descending = false;
};

// One entry of the catalogue: one layout and the files that have it.
struct TableSource {
  // The file names as the openers write them, yearly names with their two
  // blanks; unused slots are null.  The JPK rows table has none: its caller
  // names the file.
  const char* files[kLayoutMaxFiles];
  TableFolder folder;
  // The years (the year an opener chooses the file by) for which these
  // files are used; 0 leaves that side open.
  int16_t firstYear;
  int16_t lastYear;
  // The routines that open or create these files, separated by blanks.
  const char* openers;
  // The number of fields the layout has: the reader checks the list against it.
  int16_t fieldCount;
  // A file of another entry whose fields come first, then `fields`.
  const char* base;
  const char* fields;
  TagSource tags[kLayoutMaxTags];
  // The leading fields and tags the table's binding routine binds; 0: all.
  int16_t boundFields;
  int16_t boundTags;
  // The tag selected after binding (1 for tag "1"); 0: none.
  int8_t workingTag;
};

// One field of a parsed layout.
struct LayoutField {
  char name[kLayoutMaxNameLength + 1];
  char type;          // 'C', 'N' or 'D'
  uint16_t length;    // 8 for 'D'
  uint8_t decimals;
  uint8_t longText;   // 1 for the long character field (C 2100)
};

// One tag of a parsed layout.
struct LayoutTag {
  char name[2];         // "1" to "9", then "A"
  const char* key;      // the entry's text
  const char* filter;   // nullptr: the definition's default ".NOT.DELETED()"
  uint16_t descending;  // 0 ascending, 10 descending
};

// A layout read from its entry.  Key and filter texts point into the
// catalogue's constant data; field names live in the layout.
struct TableLayout {
  const TableSource* source;
  int32_t fieldCount;
  int32_t tagCount;
  int32_t boundFields;   // 1 to fieldCount
  int32_t boundTags;     // 0 to tagCount
  int32_t recordLength;  // the deletion flag plus every field's width
  LayoutField fields[kLayoutMaxFields];
  LayoutTag tags[kLayoutMaxTags];
};

// The field code of a table definition:
// (length << 8) | (decimals << 4) | type, with type 1 'N', 2 'C', 3 'D' and
// 4 for the long character field.
uint32_t LayoutFieldSpecification(const LayoutField* field);

// The catalogue's entries in order.
int TableSourceCount();
const TableSource* TableSourceAt(int index);  // nullptr outside 0 .. count - 1

// The entry that has this file name, as the openers write it (yearly names
// with their two blanks; letters in either case); nullptr when none has.
const TableSource* FindTableSource(const char* fileName);
// The first entry opened by this routine whose years include `year`;
// nullptr when there is none.  An opener that chooses between entries by
// something other than the year (the VAT returns by their kind) finds its
// entry by the file name instead.
const TableSource* FindOpenerSource(const char* opener, int year);
// 1 when the entry's years include `year`.
int TableSourceCoversYear(const TableSource* source, int year);
// 1 when the routine is one of the entry's openers.
int TableSourceHasOpener(const TableSource* source, const char* opener);

// Reads an entry into *layout: 0, or -1 when the entry is faulty; the
// reason then goes into `message` (of messageSize bytes) when one is given.
int ReadTableLayout(const TableSource* source, TableLayout* layout, char* message, int messageSize);
