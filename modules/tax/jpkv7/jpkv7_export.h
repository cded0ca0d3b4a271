// The JPK_V7M / JPK_V7K file of a month and correction: the header, the
// taxpayer, the declaration part (the current record of the returns table)
// and the register part (the JPK_V7 rows), entered in the e-filing register
// once the file was written whole.
//
// The caller has the taxpayer record, the e-filing register, the returns
// table (Vat7Returns(), standing on the declaration row) and the rows table
// open.
#pragma once

struct JpkV7Variant;

// What ExportJpkV7Xml answers.
enum : int {
  kJpkV7ExportDone = 0,        // written and registered, or given up (told)
  kJpkV7ExportFailed = -1,     // nothing written or nothing registered (told)
  kJpkV7CorrectionWanted = 1,  // the file was sent: the user asked for a correction instead
};

// Writes the file.  `declarationPart`: the declaration part is asked for
// (a monthly return, or the last month of a quarter); `defaultName`: the
// name is made, not asked; `quiet`: no closing message.
int ExportJpkV7Xml(int month, int correction, int declarationPart, int defaultName, int quiet);
// The file name of the period: "JPK_V7M_2025-03_00_<name>.XML" (main option
// 74 'T'), else "JPK_V7M 2025-03(00) <name>.XML".
const char* JpkV7FileName(int year, int month, int correction, int quarterly);

// ---- the pieces of the file (XmlOpen'ed output, the rows table on the row) ----------------

// The current row as one SprzedazWiersz / ZakupWiersz with the row number;
// with `negate` every amount with its sign turned.
void WriteSalesRowXml(const JpkV7Variant* v, long rowNumber, int negate);
void WritePurchaseRowXml(const JpkV7Variant* v, long rowNumber, int negate);
// The current row twice: as row n + 1, and as row n + 2 negated.
void WriteReversalRowsXml(const JpkV7Variant* v, long rowNumber, int sales);
// The current row against the row of the previous correction (same type,
// month and source): 0 none or other amounts, 1 the same, 2 to 10 the text
// that differs (with `write`, after the previous row was written reversed
// as rows n + 1 and n + 2: then 2).  The row and tag are kept.
int CompareWithPreviousCorrectionRow(const JpkV7Variant* v, long rowNumber, int write, int sales);
// 1 when the rows of the current correction differ from those of `previous`.
int RegisterChangedSincePreviousCorrection(int month, int correction, int previous);
// 1 when the declaration boxes differ from those of the previous correction
// of the month; `registerChanged` set when a box of the register differs.
int DeclarationChangedSincePreviousCorrection(int* registerChanged, int* previous);
