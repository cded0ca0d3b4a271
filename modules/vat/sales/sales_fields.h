// The fields of the sales documents table of the running register (register
// 1 Q5SPRZ, register 2 Q5SPOM; SalesBinding, the main handle), named in the
// table's definition order, and the small readers and writers the sales
// register, its entry and the positions use on the current document.
#pragma once
#include <string>

struct DbfField;
struct DbfTable;

enum SalesDocFieldId : int {
  kSdEXP, kSdSWY, kSdIFA, kSdSDR, kSdSTV, kSdTTR, kSdSTM, kSdANU, kSdTYV, kSdPRE, kSdNRV, kSdPOS, kSdDAW, kSdDAS,
  kSdDAV, kSdKHA, kSdKHB, kSdKHC, kSdKHD, kSdKNA, kSdNA1, kSdNA2, kSdKOP, kSdMIA, kSdULI, kSdKRA, kSdNIP, kSdPLA,
  kSdDPL, kSdNRZ, kSdDZM, kSdNET, kSdVAT, kSdBRU, kSdNUK, kSdDAK, kSdTYK, kSdKRN, kSdKRV, kSdUW1, kSdUW2, kSdWYS,
  kSdODE, kSdLPO, kSdDZA, kSdOP1, kSdOP2, kSdREK, kSdREC, kSdAKT, kSdTRY, kSdTRK, kSdTFA, kSdZAP, kSdKZA, kSdOZA,
  kSdTYM, kSdNRM, kSdDDU, kSdOSM, kSdWAM, kSdTYB, kSdSTA, kSdWAL, kSdKVA, kSdDKV, kSdNKV, kSdKKS, kSdDKK, kSdNKK,
  kSdDWZ, kSdNWZ, kSdUPU, kSdKSM, kSdINF, kSdRE1, kSdRE2, kSdRE3, kSdRE4, kSdRE5, kSdKON, kSdNKZ, kSdDAZ, kSdPKA,
  kSdFieldCount,
};

// Document kinds (TYV).
enum SalesKind : int {
  kSaleFV = 1, kSaleRA, kSaleFK, kSaleRK, kSaleBR, kSalePF, kSaleMP, kSaleFM, kSaleFP, kSaleZP, kSaleFZ,
};

// Tags of the documents table, in their order.
enum SalesDocTag : int {
  kSdTagNumber, kSdTagIssueDate, kSdTagName, kSdTagRek, kSdTagRec, kSdTagNumbering, kSdTagNip, kSdTagFreeNumber,
  kSdTagDateFreeNumber,
};

DbfTable* SalesTable();
DbfField* SalesDoc(int id);
// The variable of the binding that holds the field (for screen tables).
DbfField** SalesDocSlot(int id);

int SdInt(int id);
double SdNumber(int id);
char SdChar(int id);
// The field's text without trailing blanks.
std::string SdText(int id);
bool SdBlank(int id);
void SdSetInt(int id, long value);
void SdSetNumber(int id, double value);
void SdSetChar(int id, char value);
void SdSetText(int id, const char* text);
// Character `n` (1-based) of a marks field (NKV, NKK): 'T' or not.
bool SdMark(int id, int n);
void SdSetMark(int id, int n, bool on);
// True when any of the 13 marks of the field is 'T'.
bool SdAnyMark(int id);
// The document's number as shown: the free text OSM when RE4 is 'N', else
// the standard number of PRE, NRV and POS (trimmed).
std::string SalesDocumentNumberText();
// The book rate KKS and the VAT rate KVA (1 when not positive).
double SalesBookRate();
double SalesVatRate();
