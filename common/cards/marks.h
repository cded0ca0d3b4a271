// The procedure marks and the goods-and-services (GTU) marks a contractor
// card keeps as defaults for the documents: field RE1 of the contractors,
// characters 1 to 13 the procedure marks, characters 16 to 28 the GTU
// marks, each 'T' when set.  The windows' texts follow the law of the
// working year (before 2022 or from 2022).
#pragma once
#include <string>

struct DbfField;

// The windows over RE1 of the current contractor record buffer; with the
// read-only flag every box is read-only (the fourth procedure mark always
// is).  The caller writes the record.  The key that closed the window
// (15360 accepted, 27 left: RE1 then stays as it was).
int EditGtuMarks(int readOnly);
int EditProcedureMarks(int readOnly);
// The same windows over the marks of another record: thirteen characters
// of `field` from character `first` (1-based), as the sales documents keep
// them in NKK and NKV from character 1.
int EditGtuMarksOf(DbfField* field, int first, int readOnly);
int EditProcedureMarksOf(DbfField* field, int first, int readOnly);
// 1 when any of the thirteen marks from character `first` (1 or 16) of the
// text is 'T'.
int AnyMarkSet(const char* re1, int length, int first);

// The PROC/GTU line of a document printout: "PROC: " with the codes of the
// set procedure marks, each followed by a blank (the names of the working
// year: "SW", "EE" before 2022, "WSTO_EE", "IED" from 2022, then "TP" ..
// "MPP"), three blanks, and with `withGtu` "GTU:" and a blank followed by
// the number of each set GTU mark as "%02i ".  `procedures` and `gtu` hold
// thirteen marks each ('T' set; a shorter text has the rest unset).
std::string ProcedureGtuLine(const char* procedures, const char* gtu, bool withGtu, int workingYear);
// Its two parts: the codes of the set procedure marks, each followed by a
// blank, and the numbers of the set GTU marks.
std::string ProcedureCodesText(const char* procedures, int workingYear);
std::string GtuNumbersText(const char* gtu);
