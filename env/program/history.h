// The environment's own tables: the usage history (Q5HIST.DBF), in which
// every use of a marked menu item is recorded with its user, date and start
// and end times, and the report-layout table (Q5TABW.DBF), in which column
// reports and print settings keep their layouts.
#pragma once

struct DbfTable;
struct DbfField;
struct DbfTag;
struct IndexFile;

// An open usage history, bound by open_hist.
struct HistoryRecord {
  DbfTable* table;
  IndexFile* index;
  DbfTag* tag;        // "1": DTOS(DAT)+OGO
  DbfField* COS;      // C 15 the menu item's text
  DbfField* KTO;      // C 15 the user's name
  DbfField* DAT;      // D the date of the use
  DbfField* OGO;      // C 8 start time HH:MM:SS
  DbfField* DGO;      // C 8 end time HH:MM:SS
};

// Opens the usage history in the current folder with the open_dbf flags,
// binds its fields and tag into the record and selects the tag.  The
// open_dbf result.
int open_hist(HistoryRecord* hist, int flags);

// Called by the menu layer around each menu function: with record number 0
// it records the start of a use and returns the record's number; with that
// number it records the end.  -1 when nothing was written (the history is
// off, the item is not marked, or the write failed: always silently).
int LogMenuUse(int marked, const char* text, int recordNumber);

// The report-layout table with its index, its tag "1" (WER+BAZ+POL) and its
// first nineteen fields, bound by open_tabu for the column reports and the
// print settings.  RE4 and RE5 are defined but not bound.
struct TabuBindings {
  DbfTable* table;
  IndexFile* index;
  DbfTag* tag;
  DbfField *WER, *BAZ, *POL, *CZY, *TYP, *RZA, *KOL, *WID, *NAZ, *ILK, *ILP, *POD, *LMA, *GMA,
      *SOD, *SDO, *RE1, *RE2, *RE3;
};
extern TabuBindings Tabu;

// Starts the current table definition with the report-layout table's
// fields (WER C3, BAZ C12, POL C8, CZY N2, TYP C1, RZA N2, KOL N3, WID N2,
// NAZ C30, ILK N2, ILP N2, POD N2, LMA N2, GMA N2, SOD N5, SDO N5, RE1 C20,
// RE2 N3, RE3 C20, RE4 N3, RE5 C20) and its tag; the caller releases it.
void DefineTabu();

// Opens the report-layout table in the print-settings folder (in the current
// folder when tabuInCurrentDir is 'T'; in the program folder when the
// settings folder cannot be reached) with the open_dbf flags, binds it into
// Tabu and selects its tag.  The open_dbf result, or -1 when no folder could
// be entered.
int open_tabu(int flags);
