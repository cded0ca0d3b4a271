// Exchange of a firm's data with another installation: the export of the
// taxpayer record and the dictionaries into one packed file, and the import
// of a sales station's packed file of the working year (sales documents of
// both registers with their positions, recipients, cash rows and
// settlements, and the dictionaries merged into the firm's).
#pragma once
#include <string>

#include "common/file_copy.h"

struct DbfTable;

struct ExportSettings {
  char name[36];       // the export name
  char fileName[96];   // the file name made from it
  char folder[51];     // the target folder
};

// "QUIL_<year>_<today>_<name>.EXP" from the trimmed name (a name that would
// leave the folder has its separators replaced).
void ExportFileName(ExportSettings* settings);
// 1 when the export failed (the folder could not be made current, a copy
// or the packing failed), else 0.
int RunFirmExport(const ExportSettings* settings);
int ExportFirmData();

struct ImportCounters {
  long mainDocuments, auxiliaryDocuments, recipients, cashRows, settlements;
  long accountsAdded, accountsChanged, contractorsAdded, contractorsChanged, descriptionsAdded;
};
// Unpacks the exchange tables of the file (only those) into the current
// folder and merges them.  0, or -1 when the file could not be unpacked.
int ImportSalesFile(const char* path, ImportCounters* counters);
int ImportSalesData();
// Merges the unpacked exchange tables of the current folder.
int RunSalesImport(ImportCounters* counters);

void DeleteTableFiles(const char* name);
int AppendCopy(DbfTable* target, DbfTable* source);
int OverwriteCopy(DbfTable* target, DbfTable* source);
