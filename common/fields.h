// Small business routines that entry screens and printouts of every
// deliverable share: the account-number field (check and F4 list), the code
// field of a standard event description, numbered choice popups (the VAT-kind
// chooser and the ledger cost-column chooser), keyed seeks in the contractors
// and purchase-positions tables, the fifteen VAT rate slots with the
// `VatRateSums` record, and text fragments of printouts (rate labels, page
// labels, the ORYGINAŁ/KOPIA mark, the duplicate mark, a month-and-year
// text).
//
// The tables these routines read are opened by their callers unless a
// routine says otherwise.  Texts are in the program code page.
#pragma once
#include <cstdint>
#include <string>

struct DbfField;
struct EntryField;

// ---- the account-number field -------------------------------------------------------

// 1 when every character of the field's edit buffer is a blank, the dash of
// the picture "999-9999" in the fourth position excepted; else 0.
int AccountFieldIsBlank(EntryField* field);
// The check of an account-number field over the open accounts table
// (Q5KONT.DBF).  A blank number empties REC and NAZ of the accounts record
// and passes; otherwise the number is sought in the number tag: not found
// empties REC and NAZ, shows "Niezdefiniowany numer konta!" and fails; an
// engine error fails silently.  In every case the account's REC is then
// copied into `recordField`, into `*record` as a long and NAZ into `name`
// (each when given; `name` must hold the 34 characters and a NUL), and the
// entry fields are redrawn.  0 passes, -1 fails.
int ValidAccountField(EntryField* field, DbfField* recordField, long* record, char* name);
// Key routine of an account-number field: the hint "F4" "Lista"; F4 opens
// the accounts pick list "Ewidencja kont" (the accounts browse on its add
// key) and on a choice copies the account's number into the buffer.  The
// hint is removed when the key leaves the field.  Returns the key.
int AccountListKey(EntryField* field, char* buffer, long value);
// The number (NUM) of the account whose identifier the field holds, copied
// into the buffer (blanks when there is none); `size` counts the NUL.
void AccountNumberByRecord(char* buffer, int size, DbfField* recordField);

// ---- dates of the working year ------------------------------------------------------

// Validator of a date field: a valid, non-blank date ("Pole nie może być
// puste." for a blank one) of the working year, else the alarm "Rok różny od
// rozrachunkowego!".  0 accepts, -1 refuses.
int ValidNonEmptyDateInYear(EntryField* field);

// ---- the event-description code field ------------------------------------------------

// Where a found description goes: the two description fields of the screen
// that runs (the ledger entry's OP1/OP2, the contractor card's OP1/OP2) and
// the copy mode of the last EventDescriptionListKey.
extern DbfField* descriptionTarget1;
extern DbfField* descriptionTarget2;
extern uint8_t descriptionCopyMode;
// Validator of a description field: a text of 1 to 5 characters is sought as
// a code in Q5OPIS.DBF (opened and closed here); when found, mode 0 copies
// the first line into the field and both lines into the targets, mode 1 the
// first line into the field only.  Mode 0 refuses an empty field with
// "Pole nie może być puste."; otherwise 0.
int ValidEventDescriptionCode(EntryField* field);
// Key routine of a description field: stores the copy mode, the hint "F4"
// "Lista"; F4 opens the pick list "Spis opisów zdarzeń" over Q5OPIS.DBF and
// copies the chosen description (mode 0 into the buffer and the targets,
// mode 1 the first line into the buffer, other modes both lines into the
// buffer).  Returns the key.
int EventDescriptionListKey(EntryField* field, char* buffer, long copyMode);

// ---- numbered choice popups -------------------------------------------------------------

// Kinds of ChooseFromList: the title and the items that cannot be chosen.
enum : int {
  kChoiceVatKinds = 1,    // item 12 disabled
  kChoiceSales = 5,       // titled "SPRZEDAŻ"
  kChoicePurchases = 6,   // titled "ZAKUP", items 5, 10 and 11 disabled
};
// A numbered popup over `items` (the first entry a width pattern, then the
// items up to a null).  Item i gets the hot key '1'..'9', then 'a', 'b', ...
// A negative row centres the popup.  The chosen item (1-based), or -1 on Esc.
int ChooseFromList(const char* const* items, int start, int row, int col, int kind);
// The same popup over the eight ledger cost columns ("1. ZAKUP HANDL." to
// "8. INNE 20%"); item 3 cannot be chosen from working year 2007 on.
// 1 to 8, or -1.
int ChooseLedgerCostKind(int start, int row, int col);
// The texts of the eight ledger cost columns (index 0 is the width pattern,
// then the items, then null).
const char* const* LedgerCostKindTexts();

// ---- keyed seeks -------------------------------------------------------------------------

// Over the open contractors table Q5KHNT.DBF: by the code (padded to 20
// characters) in tag 2, by the NIP as a prefix in tag 3.  The seek status:
// 0 found.
int SeekContractorByCode(const char* code);
int SeekContractorByNip(const char* nip);
// Over the open purchase positions table Q5ZAKE of the year: the first
// position of the document (its 7-digit record number).  The seek status.
int SeekPurchaseItemsByDocument(long documentNumber);

// ---- VAT rate slots ------------------------------------------------------------------------

// The entry field's text as stored, over the whole variable when its length
// is known, else over the field's width (its validator runs when the field
// has been left).
std::string EntryText(const EntryField* field);
// The text without its leading and trailing blanks.
std::string Trim(const std::string& text);

enum : int { kRateSlots = 15 };
// Sums of register rows by VAT rate slot: net, VAT and gross amount per
// slot, and the rate (per cent) of the slots that keep the rate of their
// rows (11 to 14, 9, 10 and 8).  The caller clears what it uses.
struct VatRateSums {
  double net[kRateSlots];
  double vat[kRateSlots];
  double gross[kRateSlots];
  double rate[kRateSlots];
};
void ClearRateSlots(double* slots);
double TotalOfRateSlots(const double* slots);
// Adds the amounts of one row to the slot chosen by its VAT kind and rate
// (the rates of the working year of the main options decide which slots
// are the standard ones).
void AddToVatRateSums(VatRateSums* sums, int vatKind, double net, double vat, double gross, double rate);
// The slot AddToVatRateSums uses, and whether it keeps the row's rate.
int VatRateSlot(int vatKind, double rate, bool* keepsRate);

// ---- print fragments -------------------------------------------------------------------------

// " zw." for VAT kind 4, " np." for kinds 7, 10 and 11, else the rate
// field's text.  `destination` must hold the field's width and a NUL (at
// least 5 characters).
void VatRateLabel(char* destination, DbfField* rateField, int vatKind);
// "str." (or "page") and the page number in two digits ("str. 03") five
// characters further on (7 characters and a NUL).
void PageNumberLabel(char* destination, int page, int english);
// Writes the ORYGINAŁ/KOPIA mark into `line` so that it ends at position
// `end` (register option 52 decides whether there is one).
void PutOriginalCopyMark(char* line, int end, int original);
// The Polish month name of the date field, a blank and the year ("Styczeń
// 2024"), in the result ring; empty for a blank date.
const char* MonthYearText(DbfField* dateField);
// True unless the current printer is an HP Laser or DeskJet or prints in
// graphic mode.
bool IsTextPrinter();
// The state a document printer sets before it prints a duplicate: the flag
// and the date (CCYYMMDD) of the original.
extern uint8_t duplicatePrint;
extern const char* duplicateDate;
// Writes the document title, the number and the duplicate mark centred into
// the line buffer of `width` characters (no NUL written).
void PutDuplicateMark(char* line, int width, const char* title, const char* number);
// How many of the six fields (null fields count as blank) are not blank.
int CountFilledFields(DbfField* a, DbfField* b, DbfField* c, DbfField* d, DbfField* e, DbfField* f);
