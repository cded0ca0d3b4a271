// The firm's warehouse options ("MAGAZYN", Q5PAQS.DBF) and the settings of
// the shop cash registers ("KASY FISKALNE", Q5PAKF.DBF), both settings
// stores in the firm folder (section keys 1 and 1).
//
// Every loader clears its record first and then reads each parameter with
// its default, so that a new store fills itself on its first reading; every
// saver writes each value back.  The register type (19), its serial port
// (20), the goods-code length check (22) and the transmission log (25) live
// in the environment record; the rest in the records below.
#pragma once
#include <cstdint>

struct ParamTable;

// The warehouse options (parameter numbers in the comments; texts blank
// padded to their size less one and NUL ended).
struct StockParamsRecord {
  char issuer[26];               // 1 "Wystawiający dokumenty.."
  char issuePlace[26];           // 2 "Miejscowość wystawiania."
  char printAfterSave;           // 4
  char updateQuantities;         // 5 when documents are entered
  char updateQuantitiesOnImport; // 8
  char addGoodsOnImport;         // 9
  char updatePricesOnImport;     // 10
  char printGoodsCode;           // 6
  char findGoodsByName;          // 7
  char issueDocumentName[79];    // 11 default "Dokument wydania nr"
  char warehouseCode[21];        // 12
  char listRecipients;           // 13 contractors of the status ODBIORCA in the list
  char priceFromMargin;          // 14 sale prices from the purchase price and the margin
  double marginA, marginB, marginC; // 15, 16, 17 default margins [%]
  char minimumWarning;           // 18
  char receiptDocumentName[79];  // 21 default "Dokument przyjęcia nr"
  int32_t printPriceBasis;       // 23 1 net prices, 2 gross prices, 3 ask
  int32_t issuePrintPrices;      // 24 1 purchase prices, 2-4 sale prices A-C, 5 ask
  char collectorDir[51];         // 26 folder of the data-collector files
  int32_t pickPrices;            // 27 1 both, 2 net only, 3 gross only
  char autoNumber;               // 28
  char markOnChange;             // 29 marker on a new goods or a changed price A
  char roundPrices;              // 33 prices rounded to grosze
  int32_t defaultGoodsMark;      // 34 GTU 1-10, 14 none
  int32_t defaultServicesMark;   // 35 11-13, 14 none
};
extern StockParamsRecord StockParams;

// ParamOpen of Q5PAQS.DBF titled "MAGAZYN" in the firm folder: 0 or the
// settings store's error.
int OpenStockParams(ParamTable* table, int mode);
// Reads every warehouse option; -1 when the store cannot be opened (nothing
// changes then), else 0 or -1 after a failed read.
int LoadStockParams();
// Writes every warehouse option back; the same results.
int SaveStockParams();

// ---- cash registers ------------------------------------------------------------------

// The six VAT rate symbols of a register family, in this order.
enum : int {
  kSymbolBasic, kSymbolReduced, kSymbolSuperReduced, kSymbolFarmersRefund, kSymbolZero, kSymbolExempt,
  kRateSymbols,
};

// The families of registers that have a settings page.
enum CashRegisterFamily : int {
  kFamilyPs2000, kFamilyCr280, kFamilyElzab, kFamilyOmron, kFamilyAdax, kFamilyMala, kFamilyNovitus,
  kFamilyTango, kFamilyDsa, kCashRegisterFamilies,
};

// One family: its page title, register types (0 ends the list), the symbol
// range shown, the parameters of its six symbols and their defaults, and
// whether the symbols are text parameters (else digit parameters).
struct CashRegisterFamilyInfo {
  const char* title;
  int8_t types[5];
  const char* range;
  int16_t symbolParams[kRateSymbols];
  char symbolDefaults[kRateSymbols];
  bool textSymbols;
};
const CashRegisterFamilyInfo* CashRegisterFamilyAt(int family);

// The cash-register settings (parameter numbers in the comments).
struct CashRegisterParamsRecord {
  char symbols[kCashRegisterFamilies][kRateSymbols];  // one character each
  int32_t ps2000EcrNumber;        // 17 "Wewnętrzny numer kasy (ECR No.)"
  int32_t ps2000CodeLength;       // 18 characters of the goods code, 4 or 13
  int32_t ps2000Timeout;          // 93
  int32_t elzabEcrNumber;         // 27
  int32_t elzabUnitDecimals;      // 45 decimals of the unit of measure, 1 to 3
  char elzabBarcode;              // 46 the goods code is a bar code
  char goodsNumberAsRegister;     // 105 the goods code is the register's goods number
  char omronVariablePrice;        // 44
  char openPrice;                 // 80
  char programmedPrice;           // 81
  char repeatedSale;              // 82
  char singleSale;                // 83
  int32_t quantityDecimals;       // 84 decimals of the quantity, 0 to 3
  char dsaBarcode;                // 104 the goods code sent as a bar code (DSA4000S)
  // Kept and written back without use here.
  char kept63[4], kept64[4], kept65[4], kept100[4];
  char kept66[4], kept67[4], kept68[4], kept69[4], kept70[4];
  char kept71[52];
  char kept103;
};
extern CashRegisterParamsRecord CashRegisterParams;

// ParamOpen of Q5PAKF.DBF titled "KASY FISKALNE" in the firm folder.
int OpenCashRegisterParams(ParamTable* table, int mode);
// A rate symbol kept as an integer parameter: the character's code less
// 48 ('0' is 0, 'A' is 17).  Reads parameter `number` with the default
// character into `out`; writes the character.
void ParamGetDigit(ParamTable* table, int number, char* out, char defaultCharacter);
void ParamPutDigit(ParamTable* table, int number, char character);
// Reads and writes every cash-register setting: 0, or -1 when the store
// cannot be opened (nothing changes then) or a read or write failed.
int LoadCashRegisterParamsFile();
int SaveCashRegisterParamsFile();
