// What the e-declaration writers of the annual returns' attachments share:
// the attachment's header from its edition, the person block, box elements
// from rows of a box table, and the locked pass over the attachment table.
//
// Every writer writes into the XML output the return's writer has open,
// below its "Zalaczniki" element: the attachment element at indent 2,
// "Naglowek", "Podmiot1" and "PozycjeSzczegolowe" at 3, their children at 4
// and the children of a group at 5.  Fields are those of the current row of
// the attachment table (ReturnAttachmentsBinding) unless named otherwise.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "modules/tax/attachments/rows/row_fields.h"

struct DbfField;

// The element name with the attachment's namespace prefix (while the prefix
// mode is on).
using AttachmentPrefix = const char* (*)(const char* name);

// The header facts of one published edition of an attachment.
struct AttachmentXmlHeader {
  unsigned startTag;          // module message: the root element and the declaration of its prefix
  AttachmentPrefix prefix;
  const char* prefixName;     // "zbr36": the prefix the start tag declares
  const char* path;           // the schema path of that declaration
  const char* formCode;       // kodSystemowy, a format taking the variant: "PIT/B (%i)"
  const char* schemaVersion;  // wersjaSchemy
  int variant;                // WariantFormularza
  const char* formName;       // the text of KodFormularza: "PIT/B"
  const char* taxCode = nullptr;  // kodPodatku of KodFormularza ("PIT"), null: none
};

// The start tag's text of the edition ("Zalacznik_PIT_B xmlns:zb36=...").
const char* AttachmentStartTag(const AttachmentXmlHeader& h);
// The root element, opened, and "Naglowek" whole.
void OpenAttachmentXml(const AttachmentXmlHeader& h);
// Closes the root element.
void CloseAttachmentXml(const AttachmentXmlHeader& h);
// Opens or closes an element of the attachment at the indent.
void AttachmentElement(const AttachmentXmlHeader& h, int indent, bool open, const char* name);

// How "Podmiot1" names the person of the row (D01, E01, F01, DA1).  The
// schemas require the identifier, both names and the date of birth: a row
// that lacks one refuses the file (RefuseAttachmentXml) naming the field.
enum AttachmentIdentity : uint8_t {
  kIdentityNone,          // no "Podmiot1"
  kIdentityEtd,           // NIP (its digits; a NIP is required), names and date with "etd:"
  kIdentityOwnPrefix,     // the same with the attachment's prefix
  kIdentityPersonId,      // WritePersonIdXml: NIP or PESEL with "etd:"
  kIdentityOwnPrefixAll,  // NIP (ten digits) or PESEL, names and date with the attachment's prefix, all written
};
// "Podmiot1" (or the element named) with the attributes, when given, from
// the identity fields, or nothing for kIdentityNone.
void WriteAttachmentPerson(const AttachmentXmlHeader& h, AttachmentIdentity identity, const char* attributes,
                           DbfField* nip, DbfField* firstName, DbfField* surname, DbfField* birthDate,
                           const char* element = "Podmiot1");

// A required element the current row leaves empty: the file being written
// is refused (RefuseDeclFile) with "Załącznik PIT/ZG nr 1: wypełnij pole
// ..." naming the attachment, the row's ordinal (LPO) and `field`.
void RefuseAttachmentXml(const AttachmentXmlHeader& h, const std::string& field);
// The text element; an empty text refuses the file naming `field`.
void WriteRequiredAttachmentText(const AttachmentXmlHeader& h, int indent, const char* element,
                                 const std::string& text, const std::string& field);

// A field of the current attachment row, of the current return (Q5PDRR) or
// of its amounts row (Q5PDRN); null when the table or the field is absent.
DbfField* RowField(const char* name);
DbfField* ReturnField(const char* name);
DbfField* ReturnAmountField(const char* name);
// A field of the current row's detail row (Q5PDRY), null when the table is
// closed, the field absent or the row has no detail row; and the field of
// either: "Y.O81" names the detail row's O81, "O81" the row's own.
DbfField* DetailField(const char* name);
DbfField* RowOrDetailField(const char* name);
// Seeks the current row's detail row (the detail table off any row when it
// has none): the engine's status, negative on an engine error.
int SeekRowDetail();
// The row's numeric field's value (0 when absent), its character field
// trimmed (empty when absent), 'T' test of a flag field.
double RowAmount(const char* name);
std::string RowText(const char* name);
bool RowFlag(const char* name);
char RowChar(const char* name);
// A field's text as the elements hold it: trimmed and upper-cased (empty
// for a null field); a date field as CCYY-MM-DD, empty when blank.
std::string FieldText(DbfField* f);
std::string FieldDate(DbfField* f);

// How a box element is written.
enum AttachmentBoxRule : uint8_t {
  kBoxAlways,     // the amount with two decimals, also "0.00"
  kBoxNonZero,    // the amount, left out when zero
  kBoxPositive,   // the amount, only when above zero
  kBoxWhole,      // the amount as a whole number, also "0"
  kBoxShare,      // the amount with three decimals
  kBoxFlag12,     // "1" when the field is 'T', else "2"
  kBoxOne,        // the text "1"
  kBoxText,       // the text, upper-cased, left out when blank
  kBoxTextNonZero,  // kBoxText, left out also when it holds only zeros, dots and dashes
  kBoxJoined,     // the field and `field2` trimmed and joined by one blank, left out when blank
  kBoxNip,        // the digits of the NIP, left out when there are none
  kBoxDate,       // the date field as CCYY-MM-DD, left out when blank
  kBoxPlace,      // kBoxText, and when blank the warning `arg` first
};

// One element of a box table: its name, its source field(s), its rule and
// the condition of the family's writer that decides whether it is written
// (0: always).
struct AttachmentBox {
  const char* element;
  const char* field;
  uint8_t rule;
  uint8_t when;
  const char* field2;
  unsigned arg;
};

// The element of the box from the current row (the field read through
// `field`, RowField when null).
void WriteAttachmentBox(const AttachmentXmlHeader& h, int indent, const AttachmentBox& box,
                        DbfField* (*field)(const char*) = nullptr);
// The rows in order whose condition `when` accepts.
void WriteAttachmentBoxes(const AttachmentXmlHeader& h, int indent, const AttachmentBox* rows, int count,
                          const std::function<bool(uint8_t)>& when);
// An amount element by the rule (kBoxAlways, kBoxNonZero, kBoxPositive,
// kBoxWhole, kBoxShare).
void WriteAttachmentAmount(const AttachmentXmlHeader& h, int indent, const char* element, double value,
                           uint8_t rule);
// A text element, left out when the text is empty.
void WriteAttachmentText(const AttachmentXmlHeader& h, int indent, const char* element, const std::string& text);

// A pass over the whole attachment table in its selected order with the
// table locked: `visit` is called on every row (it tests the row itself)
// and the row current before is current again afterwards.  While another
// station holds the table the pass waits ("Oczekiwanie na dostęp do
// danych."); false when the user gave up waiting with Esc (nothing was
// visited) or the table is not open.  With `locked` false the caller holds
// the lock already.
bool ScanAttachmentRows(const std::function<void()>& visit, bool locked = true);
// Locks and unlocks the attachment table around several passes (false when
// the user gave up waiting).
bool LockAttachmentRows();
void UnlockAttachmentRows();
