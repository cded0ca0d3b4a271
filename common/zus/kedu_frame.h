// The frame of every KEDU file written for the ZUS payer program (the
// owners' monthly records of the tax module and the payroll's monthly
// settlements): the published layouts by period, the file itself (folder,
// root, header, close, removal of a file that could not be finished), the
// value forms of its elements, the payer's block II and the payer-data file
// "platnik.rep" from one payer record.  The documents stay with their
// modules.
#pragma once
#include <string>

struct DbfField;

// ---- the layouts ---------------------------------------------------------------------

struct KeduLayout {
  int version;
  // The first period of the layout (year, month); it lasts until the next
  // row's first period.
  int fromYear, fromMonth;
  // The common message holding the root element's attributes (schema
  // version, namespace, schema location).
  unsigned rootMessage;
  // Up to layout 3 every amount is written and the older report documents
  // (ZUSRZA among them) exist; from 4 zero amounts are left out.
  bool classicReports;
  // The total of a ZUSRCA person's contributions goes to p29 (else p28).
  bool rcaTotalInP29;
  // An April declaration carries the annual health settlement of the
  // previous year.
  bool annualHealthSettlement;
};

// The layout of a declaration's period; never null.  A new layout is one
// more row of the table behind it.
const KeduLayout* KeduLayoutOfPeriod(int year, int month);

// ---- value forms ---------------------------------------------------------------------

// An amount with two decimals and a point ("1234.50", "0.00", "-3.10").
std::string KeduMoney(double value);
// An amount element; left out when zero with `skipZero`.
void KeduAmount(int indent, const char* tag, double value, bool skipZero);
// "p<n>".
std::string KeduTag(int n);
// A six-character title code inside `tag`: p1 the first four characters,
// p2 the fifth, p3 the sixth; a code kept with four characters has "0" in
// both.
void KeduTitleCode(int indent, const char* tag, const std::string& code);
// `name id_dokumentu="<id>"` and `name id_bloku="<id>"`.
std::string KeduDocumentTag(const char* name, int id);
std::string KeduBlockTag(const char* name, int id);
// A closing block of a document (at the documents' block level) with p1 the
// date of the field.
void KeduDateBlock(const char* tag, DbfField* date);
// The date CCYYMMDD as CCYY-MM-DD; empty for a blank date.
std::string KeduDate(const std::string& date);

// ---- the insured persons -------------------------------------------------------------

// Every insured person's block carries the person's title code, of four
// characters at least (the file's schema refuses one without it).  True
// when `code` holds one; else false after the warning naming `person` and
// telling where the code is typed (`remedy`): the file is not to be made.
bool KeduTitleCodeGiven(const std::string& code, const std::string& person, const char* remedy);

// ---- the payer ------------------------------------------------------------------------

// The payer of a file, its texts trimmed and in upper case.
struct KeduPayer {
  bool natural = false;  // a natural person
  std::string nip;       // digits only
  std::string regon;
  std::string pesel, idKind, idNumber;  // a natural person's identifiers
  std::string shortName;                // empty: not written
  std::string surname, firstName;
  std::string birthDate;                // CCYYMMDD or blank
  std::string account;                  // the bank account of platnik.rep
};

// Block II of a document from the payer: p1 NIP, p2 REGON; a natural person
// also p3 PESEL, p4 and p5 the identity document when its kind is '1' or
// '2', p6 the short name, p7 the surname, p8 the first name, p9 the birth
// date; any other payer only p6.  Empty values leave their elements out.
void WriteKeduPayer(const KeduPayer& payer);

// "platnik.rep" in the current folder for the payer, with CR LF line ends
// and the fixed line widths; a file already there is never replaced.  1 when
// written, 0 when it existed or could not be created.
int WritePlatnikRep(const KeduPayer& payer);

// ---- the file ------------------------------------------------------------------------

// A text as the name part of an export file (path characters and Polish
// letters converted; digits, letters and dashes unchanged).
std::string KeduNamePart(const std::string& text);

struct KeduFileJob {
  const char* folder = nullptr;         // the export folder
  std::string name;                     // the file name in it
  const KeduLayout* layout = nullptr;
  DbfField* creationDate = nullptr;     // data_utworzenia_KEDU (left out when blank)
  const KeduPayer* repPayer = nullptr;  // platnik.rep written in the folder when set
  // The documents under the root; 0, or a non-zero status that fails the
  // file.
  int (*body)(void* value) = nullptr;
  void* value = nullptr;
};

// Writes the file: the export folder entered (made when missing) for the
// time of the writing and left again, platnik.rep beside the file, the root
// with the layout's attributes, the header, the documents, the end tag; the
// close is checked.  0 when the whole file was written; -1 when the folder
// cannot be entered (nothing written anywhere) or the file cannot be
// created; otherwise the documents' status or -1 for a failed close, and the
// file that could not be finished is removed.
int WriteKeduFile(const KeduFileJob& job);

// ---- the health blocks of an owner ---------------------------------------------------

// The form of taxation and the health figures of a month.
struct KeduHealthForm {
  char form = ' ';        // 'P' scale, 'L' linear, 'R' lump sum, 'K' tax card
  double income = 0;      // the income of the month (P, L, R)
  bool ownCost = false;   // R: p14 "true" with p15 the cost instead of p13 the income
  double cost = 0;
  double basis = 0, contribution = 0;
};
// The health block by the form (nothing for another form): its "true" mark,
// the income, the basis and the contribution in the form's elements.
void KeduHealthFormBlock(int indent, const char* tag, const KeduHealthForm& h);

// The annual health settlement of the year before `year` from a record of
// the fields FORP/FORL/FORR, ZFO, PRZ?, RPW?, RSK?, SSK?, ZAP?, ZWR? (by
// name through `field`), with p26/p27 the balance to pay or to refund.
void KeduAnnualHealthBlock(int indent, const char* tag, int year, DbfField* (*field)(const char* name));
// ZAP? − ZWR? of the three forms.
double KeduAnnualHealthBalance(DbfField* (*field)(const char* name));
