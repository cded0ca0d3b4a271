// What the two EU returns of the VAT module, VAT-UE (with its correction
// VAT-UEK) and VAT-27, share: the working year and the months of a period,
// the period prompt on the status line, the filer's data of a printout, the
// names of the months, the schema host of the namespaces and the export
// frame that numbers, names, writes whole and registers an e-declaration.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "env/screen/dialog/entry.h"

struct DbfField;
struct DbfTable;
struct DbfTag;
struct TableBinding;

int EuYear();

// The first and last month of a period: a month itself, or the three months
// of a quarter.
void EuPeriodMonths(int period, bool quarterly, int* first, int* last);

// The status-line prompt of a period: the text, then an integer field with
// the picture, proposed at `value` and checked by `valid`.  The value when
// left with Enter, else 0.
int AskEuPeriod(const char* prompt, const char* picture, int value, EntryValidRoutine valid);

// The filer's data of a printout (texts blank-padded, date CCYYMMDD).
struct EuFilerData {
  char surname[31];
  char firstName[16];
  char phone[26];
  char date[9];
};
// The window "Dane do informacji": surname and first name proposed from the
// taxpayer's NAZP and IMIP, the phone empty, the date from the working
// date.  1 when accepted (Enter or F2), else 0.
int AskFilerData(EuFilerData* data);
// A filer date as DD-MM-CCYY ("" when blank).
std::string EuDayFirst(const char* date);

// "styczeń" to "grudzień".
const char* EuMonthName(int month);

// The tax administration's schema host (a text of the module's resources).
const char* EuSchemaHost();
// The root element of a form: the message's text (its namespace paths
// preceded by %s) with the host put before every path.
std::string EuRootElement(unsigned message);

// The taxpayer's part of a default file name, cut at 35 characters.
std::string EuFileFirmText();

// One export of an e-declaration of a period.
struct EuExport {
  const char* formName;          // "VAT-UE", "VAT-UEK", "VAT-27": message 20064
  int registerKind;
  int purpose;                   // 1 the return, 2 the correction
  int automatic;                 // 1: the period given and the made name
  int period;
  bool quarterly;
  unsigned sentQuarterMessage;   // "Deklaracja ... za %i kwartał %i została już wysłana."
  unsigned sentMonthMessage;     // "Deklaracja ... za %s %i została już wysłana."
  std::function<int()> askPeriod;              // without the automatic flag; 0 stops
  std::function<bool(int period)> dataReady;   // false stops (the user was told)
  std::function<std::string(int period, int code)> fileName;
  std::function<void(int period, const char* officeCode)> body;
};
// The prefix mode on, the taxpayer's NIP present and valid, the period, the
// tax office code, the export number (a sent return refused, a correction
// numbered from 1), the data checked, the file named, written whole and
// then registered.  0 when the file was written and registered, else -1;
// every stop before the file leaves no file and no register row.
int RunEuExport(const EuExport& e);

// What a list gives every export of its period: its rows' table, the
// redraw of the list at a record, the period prompt and the messages of a
// sent return.
struct EuListExport {
  DbfTable* (*table)();
  int (*redraw)(int32_t record);
  int (*askPeriod)();
  unsigned sentQuarterMessage;
  unsigned sentMonthMessage;
};
// The export of a list's period (the correction's when `correction`): the
// purpose, the automatic flag and the period from the call, the prompt and
// the messages from the list, the rest as set in `e`; run, then the list
// redrawn at the row it stood on.  0 without the rows' table.
int RunEuListExport(const EuListExport& list, EuExport& e, int correction, int automatic, int period);

// The rows of a period in the order of the period tag from the key on, while
// the month field holds the period and, when `kind` is given, the kind
// field holds the kind: `row` for every one not deleted, the table standing
// on it; then the tag put back and, when `backToRow`, the row the table
// stood on before.
void ForEuPeriodRows(DbfTable* rows, DbfTag* periodTag, const std::string& key, DbfField* month, DbfField* kindField,
                     int period, char kind, bool backToRow, const std::function<void()>& row);

// The documents of a register in the order of the tag, the deleted ones
// passed over: `each` for every one until it sets its stop flag.  0, or -1
// when the register could not be read or `each` answered -1.
int ForEuDocuments(DbfTable* documents, DbfTag* tag, const std::function<int(bool* stop)>& each);
// The positions of the current document of `documents` (`rec` its REC, the
// positions in the order of their REK tag, the fourth): `each` for every
// one not deleted, then the document current again.  0, or -1 on an engine
// error.
int ForEuPositions(DbfTable* documents, TableBinding& items, long rec, const std::function<void()>& each);

// A register's documents and positions held for one pass of a generation:
// opened and locked whole (the wait "Oczekiwanie na dostęp do danych." while
// another station holds one, Esc gives up), unlocked and closed at the end.
class EuHeldRegister {
 public:
  // False when a table could not be opened or its lock was given up.
  bool Hold(const std::function<int()>& openDocuments, const std::function<int()>& openItems,
            TableBinding& documents, TableBinding& items);
  ~EuHeldRegister();

 private:
  DbfTable* documents_ = nullptr;
  DbfTable* items_ = nullptr;
};
