// The fields of the purchase documents table Q5ZAKU of the working year
// (PurchasesBinding), named in the table's definition order, and the small
// readers and writers the purchase register uses on the current document.
#pragma once
#include <string>

struct DbfField;
struct DbfTable;

enum PurchaseDocFieldId : int {
  kPdTTR, kPdSTM, kPdANU, kPdTYV, kPdNRV, kPdDAV, kPdDZK, kPdKHA, kPdKHB, kPdKHC, kPdKHD, kPdKDO, kPdNA1,
  kPdNA2, kPdKOP, kPdMIA, kPdULI, kPdKRA, kPdNIP, kPdNET, kPdVAT, kPdBRU, kPdPLA, kPdDPL, kPdNUK, kPdDAK,
  kPdKRN, kPdKRV, kPdTYK, kPdUWA, kPdLPO, kPdDZA, kPdOP1, kPdOP2, kPdREK, kPdREC, kPdAKT, kPdTRY, kPdTRK,
  kPdZAP, kPdOZA, kPdKZA, kPdTYM, kPdNRM, kPdDAM, kPdOSM, kPdWAM, kPdSTA, kPdWAL, kPdKVA, kPdDKV, kPdNKV,
  kPdKKS, kPdDKK, kPdNKK, kPdDPZ, kPdNPZ, kPdTKO, kPdREJ, kPdKVO, kPdPKA, kPdINF,
  kPdBoundFields,
};

// Document kinds (TYV).
enum PurchaseKind : int { kPurchaseFV = 1, kPurchaseRA, kPurchaseFK, kPurchaseRK, kPurchaseFR, kPurchaseMP };

// Tags of the documents table, in their order.
enum PurchaseDocTag : int {
  kPdTagNumber, kPdTagReceipt, kPdTagName, kPdTagRek, kPdTagRec, kPdTagNip, kPdTagVatDate,
};

DbfTable* PurchaseTable();
DbfField* PurchaseDoc(int id);
// The variable of the binding that holds the field (for screen tables).
DbfField** PurchaseDocSlot(int id);

int PdInt(int id);
double PdNumber(int id);
char PdChar(int id);
// The field's text without trailing blanks.
std::string PdText(int id);
bool PdBlank(int id);
void PdSetInt(int id, long value);
void PdSetNumber(int id, double value);
void PdSetChar(int id, char value);
void PdSetText(int id, const char* text);
// The document number joined from NRV and NKV (likewise NUK and NKK for
// `corrected`), trailing blanks cut.
std::string PurchaseDocumentNumber(bool corrected = false);
// The book rate KKS (1 when not positive).
double PurchaseBookRate();
// The VAT rate KVA (1 when not positive).
double PurchaseVatRate();
