// The export register of e-filing files: one row of Q5DEKL.DBF (common
// card-file folder) per XML declaration or JPK file written, and version.
//
// These routines are the only writers of new rows.  A declaration writer
// calls NextExportNumber (stop on -1), writes its file, then RegisterExport
// with the code.  A JPK writer calls CheckAlreadyExported (stop on a
// negative result), writes its file completely, then RegisterJpkExport.
// The caller opens the register with OpenEFilingRegisterTable, and the
// taxpayer data with OpenTaxpayerTable (positioned on its record); for the
// person-level forms also the employee, annual-return or partner table,
// positioned on the record being exported.  Every routine leaves the
// register's selected tag changed.  Texts returned live in the result ring.
//
// A JPK file given by a date range (period 0) is one file per range: the
// rows of one kind, year and period whose first and last day (ADA, RDA)
// differ are different files, each with its own versions, so that a
// second partial-period export never replaces the row of another range.
#pragma once

// Kind codes of the register.
enum : int {
  kExportPit11 = 3,
  kExportIft1r = 25,
  kExportViuDo = 26,
  kExportJpkEwp = 100,
  kExportJpkFa = 101,
  kExportJpkKpir = 102,
  kExportJpkVat = 103,
  kExportJpkV7m = 104,
  kExportJpkV7k = 105,
};

// The eight-character form name of a kind ("JPK_KPiR" for 102); an empty
// text for a kind outside the table.
const char* ExportKindName(int kind);

// The version code of a new declaration export: 0 to 99 write a new row
// with that version, 100 + n overwrite the unsent row of version n, -1 the
// user cancelled.  Purpose 1 asks for a first filing, any other value for a
// correction.  A sent row (its receipt fetched or not) is never overwritten:
// after it only a correction is offered.  The person flag: kind 3 before
// 2018 keys the employee by NIP instead of PESEL.
int NextExportNumber(int kind, int year, int period, int purpose, int personFlag);
// Writes the row of a declaration for the version code; returns the version
// written (an overwrite of a sent row is refused with a warning).  *recordNumber gets the row's record number, 0 when nothing was
// written.  `fileName` is converted in place from the Windows code page.
int RegisterExport(int code, int kind, int year, int period, char* fileName, int personFlag, long* recordNumber);
// The reference number of the sent version (version 0: that row only; else,
// for a correction, the last sent row of the taxpayer's, whatever its
// version), or an empty text.
const char* SentExportReference(int kind, int year, int period, int version, int personFlag);
// The version number for a JPK file of the kind and period: mode 0 reuses
// the first unsent version and asks before a new version after a sent one;
// a non-zero mode asks at every row (Esc overwrites that version, unless it
// was sent: a sent row is never overwritten, Esc gives up).  -1 when
// the user cancelled; 0 when no row exists.  With `firstDay` and `lastDay`
// (CCYYMMDD) only the rows of that date range count (rows without a range
// count always).
int CheckAlreadyExported(int kind, int year, int period, int askingMode, const char* firstDay = nullptr,
                         const char* lastDay = nullptr);
// Writes the row of a JPK file (a new row, or the row of that version and
// date range rewritten, its sending and receipt fields cleared); returns its
// record number, 0 when nothing could be written.  `folder` null: the
// current data folder.  The file name is converted to the Windows code page.
long RegisterJpkExport(int kind, int year, int period, int version, const char* fileName, const char* firstDay,
                       const char* lastDay, const char* folder);
// The state of the row of a JPK file of that version and date range, as
// RegisterJpkExport keys it: 0 no row, 1 not sent, 2 sent (the receipt not
// yet fetched), 3 sent with its receipt.  A sent row is never to be written
// over: its reference number is what fetches the receipt.
int JpkExportState(int kind, int year, int period, int version, const char* firstDay, const char* lastDay);
// The row of a file whose purpose is also its version (VIU-DO).
long RegisterExportByPurpose(int kind, int year, int period, int purpose, const char* fileName, const char* folder);
// 1 when a row of the register names the file (a name as RegisterExport
// takes it, in the Windows code page) as sent: a sent file is the one its
// reference number and receipt belong to, and is never written over.
int ExportFileWasSent(const char* fileName);

// A run that writes many files one after another (a year's informations
// generated for every person): while one of these lives, ExportFileWasSent
// does not read the whole register for every file.  The register (opened
// here unless it is open, and then kept open for the run) is read once,
// each row's file noted; at every question the rows other stations
// appended since are read, and the rows that name the file asked about are
// read again, so that a row another station appends or marks as sent
// during the run counts at once.  A row another station rewrites to name
// that very file (an export given the same name) and sends during the run
// is not seen: the generations' files are named after their informations,
// and every export of those informations waits for the lock the generation
// holds on them.  Runs do not nest (an inner one does nothing).
class ExportRegisterRun {
 public:
  ExportRegisterRun();
  ~ExportRegisterRun();
  ExportRegisterRun(const ExportRegisterRun&) = delete;
  ExportRegisterRun& operator=(const ExportRegisterRun&) = delete;

 private:
  bool own_ = false;     // this object started the run
  bool opened_ = false;  // and opened the register for it
};

// Deletes the row when the number names one that can be read; else nothing.
void DeleteExportEntry(long recordNumber);
// The lookup key of tag 7 (person flag 0) or tag 8 (person flag 1).
const char* ExportRegisterKey(int kind, int year, int period, int version, int personFlag, const char* nip,
                              const char* npr);
// 1 while the current row belongs to the taxpayer and form being scanned.
int SameExportTaxpayer(int kind, int year, int period, int personFlag, int employeeNipFlag);
