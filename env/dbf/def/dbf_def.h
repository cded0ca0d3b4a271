// Table definitions and table opening.
//
// Every table of the suite is described in code: a definer lists its fields
// and index tags into the current table definition, and open_dbf brings the
// file on disk into line with it before handing out the open table.  A
// missing table is created; a table whose structure differs is converted
// field by field, keeping its data and its previous file as NAME.BAK; an
// index whose tags are missing or differ is rebuilt.  After opening, the
// definer binds the table's fields and tags in definition order
// (ResetDbfActivation, ActivateField, ActivateTag).
//
// The usual order in a table opener:
//   AllocDbfDefinition();  DefineField(...) per field;  DefineTag(...) per tag;
//   rc = open_dbf(name, &table, GetFieldsInfo(), &index, GetTagsInfo(), flags);
//   if (rc == 0) { ResetDbfActivation(table, index); ActivateField() ...; ActivateTag() ...; }
//   ReleaseDbfDefinition();
//
// One definition exists at a time (single-threaded, process-wide); a definer
// releases it before another starts, also after a failed open.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_create.h"

struct DbfTable;
struct DbfField;
struct DbfTag;
struct IndexFile;

enum : int32_t {
  kDefMaxFields = 241,   // the field list has room for 241 fields (and its end entry)
  kDefMaxTags = 10,      // tags are named "1" to "9" and "A"; an eleventh is refused
  kDefNameBufferSize = 1205,
  kDefLongTextLength = 2100,
};

// Field code types: (length << 8) | (decimals << 4) | type.
enum : uint32_t { kSpecNumeric = 1, kSpecCharacter = 2, kSpecDate = 3, kSpecLongText = 4 };
constexpr uint32_t FieldSpec(uint32_t length, uint32_t decimals, uint32_t type) {
  return (length << 8) | (decimals << 4) | type;
}
// A name of up to four letters packed big-endian: the first letter in the
// highest byte, the bytes after a shorter name zero.
constexpr uint32_t PackedName(const char (&name)[2]) { return uint32_t(uint8_t(name[0])) << 24; }
constexpr uint32_t PackedName(const char (&name)[3]) {
  return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16);
}
constexpr uint32_t PackedName(const char (&name)[4]) {
  return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) | (uint32_t(uint8_t(name[2])) << 8);
}
constexpr uint32_t PackedName(const char (&name)[5]) {
  return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
         (uint32_t(uint8_t(name[2])) << 8) | uint32_t(uint8_t(name[3]));
}

// Flags of open_dbf.
enum : int {
  kOpenRebuildIndex = 1,  // rebuild the index even when it exists and matches
  kOpenNoCreate = 2,      // a missing table is not created: open_dbf returns 1
  kOpenKeepExtension = 4, // the name keeps its own extension (else ".DBF")
  kOpenCreateAfresh = 8,  // the table is created afresh even when it exists
};

// Error-log codes of definitions and of open_dbf.
enum : unsigned {
  kLcDefinitionTwice = 1,     // a definition was started while another existed
  kLcDefinitionPart = 2,      // a part the arena does not know
  kLcDefinitionNoFields = 6,  // GetFieldsInfo without a definition
  kLcDefinitionFull = 5,      // the field list is full
  kLcDefinitionTagsFull = 7,  // the tag list is full
  kLcDefinitionNoTags = 8,    // GetTagsInfo without a definition
  kLcIndexRebuilt = 150,      // an index differing from its definition is rebuilt
  kLcIndexStillDiffers = 1086,
  kLcConversionWouldLose = 1087,  // a conversion refused: a value would not survive it
  kLcConversionInUse = 1088,      // a conversion refused: the table is open elsewhere
  kLcConversionBackup = 1089,     // a conversion refused: no backup could be kept
  kLcConversionReplace = 1090,    // a conversion failed: the new file could not take the table's place
};

// The current table definition.  The field list and the tag list are the
// forms that d4create and the index layer take; names of DefineField live
// in the name buffer, names of DefineField_ and all key and filter texts are
// the caller's and must stay valid until the definition is released.
struct DbfDefinition {
  DbfFieldInfo* fields;   // kDefMaxFields + 1 entries, ended by a null name
  char* names;            // kDefNameBufferSize bytes
  DbfTagInfo* tags;       // kDefMaxTags + 2 entries, ended by a null name
  int32_t fieldCount;
  int32_t nameBytes;      // used bytes of the name buffer
  int32_t tagCount;
  // Activation state: what is being bound and the next entries to bind.
  DbfTable* table;
  IndexFile* index;
  int32_t nextField;
  int32_t nextTag;
};

// Starts a new definition; returns its tag list.
DbfTagInfo* AllocDbfDefinition();
// Appends a field with that name pointer.  A full field list is logged
// (flags 0x10, code 5) and the field is not added.  An unknown type in the
// field code is a fatal misuse.
void DefineField_(const char* name, uint32_t fieldCode);
// Stores the packed name in the name buffer and appends the field; with the
// field list full neither is added.
void DefineField(uint32_t packedName, uint32_t fieldCode);
// Appends a tag: filter null for ".NOT.DELETED()", descending 0 or 10.
// Returns the new entry, or null when the tag list is full (logged, code 7).
DbfTagInfo* DefineTag_(const char* keyExpression, const char* filter, int descending);
DbfTagInfo* DefineTag(const char* keyExpression);
// The lists of the current definition (null and logged, codes 6 and 8,
// when there is none).
DbfFieldInfo* GetFieldsInfo();
DbfTagInfo* GetTagsInfo();
// Frees the definition; 0.  Without one the release is logged (code 2).
int ReleaseDbfDefinition();
// The definition being built (null when none); for the openers' checks.
const DbfDefinition* CurrentDbfDefinition();

// Rewinds both activation cursors, remembers the table and the index file
// and sets the engine's errorCode to 0.
void ResetDbfActivation(DbfTable* table, IndexFile* index);
// The next defined field, looked up by name in the remembered table (null
// past the last one or when the table lacks it; the engine reports that).
DbfField* ActivateField();
// The next defined tag, looked up by its name in the remembered index file.
DbfTag* ActivateTag();

// Writes the year's last two digits into the 7th and 8th characters of the
// name template ("Q5DANE  .DBF" with 2024 gives "Q5DANE24.DBF") and returns
// the template.
char* SetDbfYear(char* nameTemplate, int year);

// Opens the table, bringing the file into line with the definition (see the
// flags above): 0 when the table is open (and its index, when asked), 1
// when the table is missing and kOpenNoCreate forbids creating it, -1 on
// failure (the user has been told; *table is then null).  Without an index
// variable, or without tags, no index is opened.
int open_dbf(const char* name, DbfTable** table, const DbfFieldInfo* fields, IndexFile** index,
             const DbfTagInfo* tags, int flags);

// A missing table is made under a name of this process beside it and put
// in place whole, so that another station never opens it half-written; an
// index left behind by a table that is gone belongs to no table and goes
// first.  1 when this station put it in place, 0 when another station did
// meanwhile (its table is used), -1 on a failure (the user has been told).
int CreateInPlace(EngineSettings* s, const char* tableName, const char* indexName, const DbfFieldInfo* fields);

// Copies a value between fields of possibly different tables and layouts:
// a character destination takes the source's bytes (cut or padded), a date
// only from a date, a number the bytes of a number of the same size or else
// the numeric value, a logical only from a logical.
void f4assign_field(DbfField* destination, DbfField* source);

// The file operations a conversion uses to keep the previous table and to
// put the new one in its place.  They take engine names (code page) and
// return 0 or -1.  Tests replace them to make one step fail.
struct DbfConversionFileOps {
  int (*copyFile)(const char* from, const char* to);   // a new file, flushed to the disk
  int (*renameFile)(const char* from, const char* to); // replaces an existing target
};
DbfConversionFileOps* DbfConversionFiles();
