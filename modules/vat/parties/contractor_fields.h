// The contractor of a VAT document: the code field (F4 list of the
// contractors card file Q5KHNT.DBF, the validator that copies the card into
// the document and applies its trade terms), the NIP field of a document
// without a code (statistical registry, card file and register lookups by
// NIP, the NIP verification), the browse item that adds the document's
// contractor to the card file and the lookup of a contractor's bank account.
//
// The register that opens a document form points `contractorTargets` at
// its document fields first; a target left null is skipped.
#pragma once
#include <cstdint>

struct DbfTable;
struct DbfTag;
struct DbfField;
struct EntryField;

// Register sides (ContractorTargets::side) and field kinds (the key
// routines' value).
enum : int { kSidePurchases = 0, kSideSales = 1, kSideInternal = 2 };
enum : int { kFieldPurchase = 1, kFieldSales = 2, kFieldFilterName = 7 };

// Messages of the module's table used here.
enum : unsigned {
  kMsgUnknownCode = 27,            // "Niezdefiniowany kod pozycji!"
  kMsgNoNipMatch = 95,             // "Brak pozycji z zadanym NIP-em."
  kMsgContractorExists = 96,       // "Kontrahent o podanym kodzie już istnieje."
};

struct ContractorTargets {
  int side;                        // kSidePurchases, kSideSales, kSideInternal
  // The document fields that receive the card's data.
  DbfField *code, *name1, *name2, *postalCode, *town, *street, *nip, *vatPayer, *paymentForm, *remark1,
      *remark2, *contact, *rrDocument, *country, *discount, *costType;
  // The document's own fields the terms and the checks use.
  DbfTable* table;                 // the register's header table
  DbfTag* nipTag;                  // its NIP tag
  DbfField* kind;                  // TYV
  DbfField* baseDate;              // DAM (purchases) or DAS (sales): the due date counts from it
  DbfField* dueDate;               // DPL
  DbfField* paid;                  // ZAP
  DbfField* paidAmount;            // KZA
  DbfField* procedureMarks;        // sales NKV (13 marks)
  DbfField* gtuMarks;              // sales NKK (GTU marks)
  DbfField* saleType;              // sales: 4 is OSS, whose NIP field is passed over
  // Refreshes the document's sums and payment defaults after the terms
  // changed the due date or the paid mark (null: nothing).
  void (*refreshDocument)();
  // The code field's text while the form is open (the NIP field's key
  // routine passes over when it is not blank); null: the code target.
  const char* (*currentCode)();
  // Kind 7 (a filter): receives the card's NA1 (room for 71 bytes).
  char* filterName;
};
extern ContractorTargets contractorTargets;

// The terms of the current contractor, reset (0, 0, 'A', 0) at every
// validation of a code or a NIP.
extern double contractorDiscount;      // UPU, percent
extern int contractorPaymentDays;      // ILD
extern char contractorPriceLetter;     // TYC
extern int contractorCostType;         // TKO when the register option asks for it, else 0
void ResetContractorTerms();

// Record filter of the contractors list (45 show, 40 hide): STA 'N' hidden;
// by side purchases hide TYP 2, 4, 5, sales TYP 1, 4, 5, internal all but 4.
int ContractorListFilter(intptr_t value);

// Key routine of the code field (value: field kind).  F4 "Lista" opens the
// list (Enter copies the code, 13 returned), Alt+K "Czyść" blanks the field
// (0x4700 returned); kinds 1 and 2 first pass Ctrl+O to the clipboard.
int ContractorCodeKey(EntryField* field, char* buffer, long kind);
// Validator of the code field: 0 accept, -1 refuse ("Niezdefiniowany kod
// pozycji!" with the code; for kind 7 a blank code "Wprowadź kod !").  The
// kind is the one the key routine last saw.
int ContractorCodeFieldValid(EntryField* field);
// The card's trade terms into the module-wide terms and, while a document is
// being added, into the document (payment form, contact, remarks, due date,
// paid mark, RR identity document).  The contractors table stands on the
// card.
void ApplyContractorTerms();
// Terms of the card with this code without refilling the document: 0 (also
// for a blank code), -1 unknown code (message 27) or no table.
int ContractorByCodeQuiet(const char* code, int length);

// Key routine of the document's NIP field (value: field kind): F6 "GUS",
// F7 "NIP-lista", F8 "weryfikuj NIP" (F6 and F8 only with main option 73
// 'T'), Alt+F8 "NIP-dokumenty".
int NipFieldKey(EntryField* field, char* buffer, long kind);
// The first card with this NIP into the document: 0, -1 none (message 95)
// or no table.
int ContractorByNip(const char* nip, int kind);
// Another document of the register with this NIP into the document: 0
// filled, 1 none (message 95), -1 engine failure.
int DocumentsByNip(const char* nip, int kind);

// " Kontrahent " of a register browse: adds the current document's
// contractor to the card file.  0, or -1 when the document's write fails.
int AddDocumentContractorToCards(int key);

// The bank (BAN) and the account (KON) of the contractor with this code:
// both buffers blanked (bank 31, account 43 bytes at least), filled when
// found; 0, or -1 when the table cannot be opened.
int GetContractorBankAccount(const char* code, int length, char* bank, char* account);
