// Alt+F5 of the sales and purchase registers: after the questions "Czy
// dopisać dokumenty kasowe ?", "Czy sprawdzać "czy zapłacono?" ?" and,
// under the cash method, "Zostanie skorygowana data rozliczenia VAT.", a
// cash-book row for every document of the register's list (its order and
// filter, the documents locked whole) that is worth something, paid
// (unless the check was declined) and has no row yet; each row numbered
// under the cash book's lock and refused there when the document got one
// meanwhile.  The register says how a document becomes its link and how
// it follows its new row.
#pragma once
#include <string>

struct DbfTable;
struct DocumentPaymentLink;

struct PaidDocumentsToCash {
  DbfTable* documents;  // the register's documents (its browse the current one)
  // The current document's paid mark is 'T'.
  bool (*paid)();
  // The current document's link (kind, year and record number of its
  // settlement key, direction, amount, date...).
  DocumentPaymentLink (*link)();
  // After its row was appended (`kwo` the row's amount, `note` its caption)
  // the current document brought up to it and written; under the cash
  // method (`cashVat`) its VAT date and its positions' become `date`.
  // False on a failure, which ends the run.
  bool (*follow)(double kwo, const std::string& note, const char* date, bool cashVat);
};

// The run; the count of rows added is shown ("Dopisano dokumentów kasowych:
// %i").  -1 when the questions were declined or the run could not start,
// else the count.
int AddCashRowsForPaidDocuments(const PaidDocumentsToCash& how);

// Appends the link's row to the cash book (opened here when it is not
// open; numbered under its lock) and brings the current document of
// `documents` up to its rows as after any cash-book entry: its paid amount
// from all of them plus `change`, its paid mark, the new row's note as its
// description and its settlement row (PostCashPaymentToDocument with
// `flags`).  0, or -1 when the cash book cannot be opened or the row not
// appended (nothing is written then) or the document not brought up.
int AppendCashRowForDocument(DbfTable* documents, const DocumentPaymentLink* link, double change, int flags);
