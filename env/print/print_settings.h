// The print settings of a job: the "PARAMETRY WYDRUKU" dialog that every
// print job starts with, the settings it keeps per report and table as one
// "PARAMETR" row of the report-layout table Q5TABW.DBF, and the identity of
// a printer (a 32-bit number computed from its name, so that the row keeps a
// fixed width).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "env/print/printer.h"

// The identity of a printer: the MD5 digest of the name's bytes as four
// little-endian words d0..d3 give ((d0 + d1) XOR d2) + d3, modulo 2^32.
uint32_t PrnPrinterId(const char* name);

// Reads (Load) or writes (Save) the Printer record's settings for the report
// and table (may be null) from or into their row of Q5TABW.DBF, with the
// message on the environment's message window.  Nothing happens when the
// table cannot be opened.  0, or -1 when nothing was read or written.
int PrnLoadSettings(void* table, const char* reportName);
int PrnSaveSettings(void* table, const char* reportName);

// The report key the column reports and exports set for the settings row in
// place of the table's alias (null or "" clears it).
void PrnSetReportKey(const char* key);

// The dialog: arguments as init_prn's.  1 when the user confirmed with F2
// and the printer opened, 0 when the user refused or the printer list could
// not be read.  The Printer record and PrnJobSettings hold the settings.
int PrnSettingsDialog(void* table, const char* reportName, const char* title, int reportWidth, int flags);

// Where the dialog takes the printer names from: 0 with the names in their
// order, or -1 when the list cannot be read.  The default asks the print
// system (platform::ListPrinters).
typedef int (*PrinterListSource)(std::vector<std::string>* names);
// Installs a source (null: the default); returns the previous one.
PrinterListSource PrnSetPrinterListSource(PrinterListSource source);
