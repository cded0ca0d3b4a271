// The settings store: small parameter tables of one common layout, one per
// store.  A parameter is a row found by the store's two section keys (K1,
// K2), its number (K3) and its type letter: 'C' text, 'D' decimal number,
// 'I' integer, 'L' long integer.  Reading a parameter the store does not
// hold appends it with the caller's default, so that a new store fills
// itself on its first reading.
//
// A reading routine opens its store once, reads every parameter with its
// default, and closes the store (d4close); a writing routine likewise.  The
// first error of a pass is shown once, with the store's title; after it the
// rest of the pass keeps its defaults and writes nothing.
#pragma once
#include <cstdint>

struct DbfTable;
struct DbfField;
struct DbfTag;
struct IndexFile;

// An open store; the caller owns it (as a rule a local of its routine) and
// sets k1, k2 and title before ParamOpen.
struct ParamTable {
  int32_t errorState;   // 0 while usable; -1 after an error was shown
  int32_t k1;
  int32_t k2;
  const char* title;    // shown with every error message of the store
  DbfTable* table;
  IndexFile* index;
  DbfTag* tag;
  DbfField* fieldK1;
  DbfField* fieldK2;
  DbfField* fieldK3;
  DbfField* fieldTY;
  DbfField* fieldDO;
  DbfField* fieldLO;
  DbfField* fieldIN;
  DbfField* fieldCH;
};

// Folder kinds of ParamOpen.
enum : int { kParamFolderCurrent = 0, kParamFolderCommon = 1, kParamFolderProgram = 2 };

// Clears errorState, enters the folder (0 the current, i.e. firm, folder; 1
// the common card-file folder; 2 the program folder), opens the store with
// open_dbf in the mode, restores the folder, binds the fields and the tag
// and selects the tag.  0 when the store is open; otherwise the result of
// the folder change or of open_dbf (the store must not be used then).
int ParamOpen(ParamTable* store, const char* fileName, int mode, int folderKind);

// The reads: the default goes into `out` first, then the stored value (a
// missing row is appended with the default).
void ParamGetInt(ParamTable* store, int number, int* out, int defaultValue);
void ParamGetChar(ParamTable* store, int number, char* out, char defaultValue);
// Fills size - 1 bytes with the default (text, message id or null) padded
// with blanks, then reads at most size - 1 bytes; the last byte of the
// buffer is not touched.
void ParamGetString(ParamTable* store, int number, char* out, int size, const char* defaultText);
void ParamGetDouble(ParamTable* store, int number, double* out, double defaultValue);
// The read behind them, `out` already holding the default ('C': size bytes,
// 'D' a double, 'I' an int, 'L' a long).
void ParamGet(ParamTable* store, int number, char type, void* out, int size);

void ParamPutString(ParamTable* store, int number, const char* text);
void ParamPutInt(ParamTable* store, int number, const int* value);
void ParamPutDouble(ParamTable* store, int number, const double* value);
void ParamPut(ParamTable* store, int number, char type, const void* value, int size);

// Seeks the row (k1, k2, number, type) on the store's tag: the seek result.
int ParamSeek(ParamTable* store, int number, char type);
// Appends a blank row with the key; 1 when appended, 0 when not.
int ParamAppendKey(ParamTable* store, int number, char type);

// The stores of the system: file, title, section K2 and folder.
enum SettingsStore : int {
  kStoreMainOptions,        // Q5PAQM<station>.DBF, program folder
  kStoreRegisterOptions,    // Q5PAQV.DBF
  kStoreTaxOptions,         // Q5PAQT.DBF
  kStoreZusOptions,         // Q5PAZU.DBF
  kStoreDeclarationOptions, // Q5PADE.DBF
  kStorePayrollParameters,  // Q5PAPL  .DBF, yearly, common card-file folder
  kStoreWorkingTime,        // Q5PAZR  .DBF, yearly
  kStoreWarehouseOptions,   // Q5PAQS.DBF
  kStoreRetailOptions,      // Q5PAQP.DBF
  kStoreCashRegisters,      // Q5PAKF.DBF
  kStorePosnet,             // Q5PAPO.DBF
  kStoreSpark,              // Q5PASP.DBF
  kStoreCompart,            // Q5PACO.DBF
  kStoreElzab,              // Q5PAEL.DBF
  kStoreOrhmet,             // Q5PAOR.DBF
  kStoreCount,
};
struct SettingsStoreInfo {
  const char* file;   // the main options' name takes the station code; yearly names have two blanks
  const char* title;
  int32_t k2;
  int32_t folderKind;
};
const SettingsStoreInfo* SettingsStoreAt(int store);
// Sets K1 = 1, K2 and the title of the store and opens its file in its
// folder (the yearly stores with the year's digits).
int ParamOpenStore(ParamTable* table, int store, int year, int mode);
