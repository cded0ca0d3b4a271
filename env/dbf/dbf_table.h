// Open tables: the DbfTable handle, the .DBF header and record layout,
// opening and closing, the record buffer and its old copy, the header
// update, and engine start and stop.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_list.h"
#include "env/dbf/engine_settings.h"

struct DbfField;

// The first ten bytes of the file, as the table keeps them.
struct DbfHeaderCopy {
  uint8_t version;
  uint8_t year, month, day;  // of the last update; year minus 1900
  int32_t recordCount;       // -1: not known, read it from the file
  uint16_t headerLength;     // start of record 1
};

struct DbfTable {
  ListNode link;             // in the settings' list of open tables
  DbfHeaderCopy header;
  char* record;              // recordWidth + 1 bytes, deletion byte first
  char* oldRecord;           // the stored copy of the current record
  uint32_t recordWidth;      // deletion byte included
  int32_t recordChanged;
  int32_t recNo;             // > 0 positioned; 0 appending; -1 none
  int32_t oldRecNo;          // -1 when the old copy is not valid
  int32_t oldUnderLock;      // the old copy was taken under the record lock
  File dataFile;
  char alias[11];
  EngineSettings* settings;
  int32_t hasProductionIndex;  // header byte 28
  DbfField* fields;
  int32_t fieldCount;
  int32_t memoFieldCount;    // M and G fields
  int32_t* locks;            // locked record numbers
  int32_t lockCapacity;
  int32_t lockCount;
  int32_t lockSlot;          // the built-in slot `locks` points to at first
  int32_t fileLocked;
  int32_t appendLocked;
  int32_t headerChanged;
  List indexFiles;           // open IndexFiles; current: the selected tag's
  int32_t bof;
  int32_t eof;
  File memoFile;             // handle stays -1: memo files are not opened
  int32_t lastCount;         // the last record count read from the header
  int32_t appendedCount;     // the count this station's last append wrote (-1: none)
  DbfTable** owner;          // the caller's variable holding this handle
  int32_t badFlagLogged;     // a damaged deletion byte was logged since the open
  int32_t countSettled;      // the open changed the header's count (a confirmed
                             // correction, an unfinished append cut off): an
                             // index file opened for the table is built anew
  // Records read ahead by moves in record-number order (d4skip without a
  // tag) on a file the block cache does not hold: aheadCount records from
  // record aheadFirst, read at aheadAtUs (monotonic microseconds).
  char* ahead;
  int32_t aheadFirst;
  int32_t aheadCount;
  int64_t aheadAtUs;
  int32_t lastRead;  // the record d4read read last (a pass reads the next)
  int32_t flushingAppend;  // the append under way is flushed to the disk at once
                           // (lock_and_append): its writes start early
};

int d4init(EngineSettings* settings);
int d4init_undo(EngineSettings* settings);
DbfTable* d4open(EngineSettings* settings, const char* name);
int d4close(DbfTable* table);
int d4close_all(EngineSettings* settings);
// The open table with the alias (upper case, up to 11 characters); with two
// tables of one alias open, the one opened first.
DbfTable* d4data(EngineSettings* settings, const char* alias);
int d4num_fields(DbfTable* table);
char* d4record(DbfTable* table);
uint32_t d4record_width(DbfTable* table);
int32_t d4recno(DbfTable* table);
int64_t d4record_position(DbfTable* table, int32_t n);
int32_t d4reccount(DbfTable* table);
int d4read(DbfTable* table, int32_t n, char* buffer);
int d4read_old(DbfTable* table, int32_t n);
int d4update_header(DbfTable* table, int writeDate, int writeCount);
void d4blank(DbfTable* table);
void d4delete(DbfTable* table);
int d4deleted(DbfTable* table);

// Internal to the engine.
// Whether the table holds the append lock or the file lock, or its file is
// exclusive (the header's count can then be trusted).
bool DbfCountTrusted(const DbfTable* table);
// Today's date into the header copy.
void DbfStampDate(DbfTable* table);
// A table whose file holds `records` whole records against the header's
// `count`, which the engine does not take: the error-log line and the alarm
// "Baza %s jest uszkodzona !".
void DbfReportDamaged(DbfTable* table, int64_t records, int32_t count);
// Whether a record's deletion byte marks it deleted: only '*' does.  Any
// byte other than a blank or '*' (a damaged record, or another program's
// 0x00) reads as a live record, and the first such byte met since the table
// was opened is written to the error log with record number `recNo`.
bool DbfFlagDeleted(DbfTable* table, char flag, int32_t recNo);
