// Column reports (tabulograms): the records of a table, with fields of
// related tables, printed as a framed table on a character printer.  The
// feature describes the printable values as TabuColumn entries and calls
// prn_tab_rap; the user chooses on the screen "WYBIERZ DANE DO WYDRUKU"
// which values to print, where and how wide, may store that layout in the
// report-layout table Q5TABW.DBF, look at a sample, and prints.
//
// The value record, the layout rows and the automatic widths are shared
// with the column export (column_export.h).
#pragma once
#include <string>
#include <cstdint>

#include "env/screen/screendef.h"

struct DbfTable;
struct DbfTag;
struct TableScan;

// Flags of a TabuColumn entry as the column report reads them.
enum : uint16_t {
  kTabuPassMask = 0x0003,      // 0 not printed in this run, 1 this pass, 2 an earlier pass
  kTabuPassCurrent = 0x0001,
  kTabuPassEarlier = 0x0002,
  kTabuChosen = 0x0004,        // printed
  kTabuSummed = 0x0008,        // numeric values go into the totals
  kTabuFreeItem = 0x0010,      // a free item ('-'); clear: a table column ('|')
  kTabuConfigC = 0x0020,       // on the first entry: configuration letter 'C'
  kTabuConfigB = 0x0040,       // on the first entry: configuration letter 'B' (C wins)
  kTabuNoDefaultName = 0x0100, // the default printed name is blank
};

enum : int {
  kTabuMaxEntries = 70,      // the totals and printed names of one report
  kTabuMaxReportEntries = 69,
  kTabuNameLength = 30,      // a printed name
  kTabuLineLength = 600,     // a printed line is cut here
};

// The value of one entry for the current record: filled from the entry's
// field, then by its value routine, which may fill or overwrite it.
struct TabuValue {
  int32_t length;     // the field's length, at most 99
  char type;          // the field's type letter ('N' for F)
  double amount;      // numbers
  int32_t decimals;   // numbers
  char text[101];     // other types: the first 100 bytes of the field
  char fieldName[9];  // the field's name
  char key[21];       // the report key, else the alias of the field's table
};

// Prints the column report.  `columns` is the caller's entry table (at most
// 69 entries; with more the selection screen ends as with Esc), `relation`
// gives the record order and the related records, `table` is the master
// table (locked for the run), `tag` is selected on it; title and subtitle
// are texts or message ids (either may be null); `reportKey` names the
// stored layout (null: the table's alias); flag bit 0 leaves out the firm's
// name lines of the page header.  The environment's tabuPrintCallback, when
// set, is called with the master table before each record and cleared on
// return.  0, or -1 when printing failed.
int prn_tab_rap(TabuColumn* columns, TableScan* relation, DbfTable* table, DbfTag* tag, const char* title,
                const char* subtitle, const char* reportKey, int flags);

// The browse action "print": the column report of the current browse (its
// tabulogram columns, relation, table, header tag, print title and
// subtitle), then a redisplay from the top.  0, or -1 when the redisplay
// failed.
int browse_drukuj(int ignored);

// ---- shared with the column export ---------------------------------------------------

// The number of entries up to and including the one with the end mark.
int TabuEntryCount(const TabuColumn* columns);
// Starts a run: the value of an entry without field and routine is logged
// once per run.
void TabuBeginRun();
// Fills the value record for the entry and the current record; `reportKey`
// (or null) goes into the record's key.
void TabuFillValue(TabuColumn* entry, TabuValue* value, const char* reportKey);
// The POL of entry `index` of `columns` in the report-layout table: the
// field's name from its value record, or "#" and the entry's number (01..)
// for an entry without a field of its own (its value comes from a routine)
// or on a field an earlier entry already shows, so that every entry keeps
// its own row.
std::string TabuLayoutField(const TabuColumn* columns, int index, const TabuValue& value);
// Positions the open report-layout table (Tabu) on the row of WER + BAZ +
// POL whose RE1 is empty or equals `re1`; 1 when found, else 0.
int TabuFindLayoutRow(const char* wer, const char* baz, const char* pol, const char* re1);
// Writes the key part of a layout row (WER, BAZ, POL) into an appended row
// when `found` is 0; the caller sets the other fields and calls
// TabuFinishLayoutRow.  0, or non-zero when the append could not start.
int TabuStartLayoutRow(int found, const char* wer, const char* baz, const char* pol);
// Appends (found 0) or writes the current layout row; 0 or the engine's result.
int TabuFinishLayoutRow(int found);
// Shows a text centred on the environment's message window (null: takes
// it down again).
void TabuShowBusy(const char* text);
