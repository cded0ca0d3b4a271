// ORD-ZU, the explanation of the reasons for correcting a declaration: the
// attachment written into a declaration's e-filing XML.
#pragma once

struct DbfField;
struct DbfTable;

enum : unsigned { kMsgNoOrdZuData = 20026 };

// The schema data of an edition code: form variant, schema version and the
// message id of the opening tag with its namespace.
struct OrdZuEdition {
  int variant;
  const char* schemaVersion;
  unsigned openingTag;
};
OrdZuEdition OrdZuEditionOf(int edition, int workingYear);

// The five reason lines trimmed and joined with single blanks (a result
// string); empty lines add nothing.
const char* OrdZuReasonText(DbfField* const reasons[5]);
// Writes the attachment into the open XML output at `indent` (wrapped in
// "Zalaczniki" from indent 1).  0.
int WriteOrdZuXml(int edition, int indent, DbfField* const reasons[5]);

// The window "ORD-ZU" in which the five reason lines are written; the key
// that ended it (F2 saves: the caller stores the record).
int EditOrdZuReasons(DbfField* reasons[5]);
// The window over the reasons of `table`'s current record: F2 writes the
// record and answers true; any other key reads the record back, so that
// nothing typed there is kept, and answers false.
bool StoreOrdZuReasons(DbfTable* table, DbfField* reasons[5]);

// The printout: "Brak danych dla wydruku ORD-ZU." when all five lines are
// empty; otherwise the print options (page shift, zero values), the job and
// the page shown and printed; once printed it is the stored printout of kind
// 8, the return kind, record `number2`, period `number1` and the working year.  The subject is the annual return's taxpayer
// for return kinds 8, 9, 10 and 13, else the firm.  0.
int PrintOrdZuForm(DbfField* const reasons[5], int returnKind, long number1, long number2, int variant);

// 1 when the filing method of the current annual return (A01 of Q5PDRR) is
// '1' or '4'.
int IsSingleFilingA();
int IsSingleFilingB();
