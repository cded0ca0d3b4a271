// The retail module's settings: the retail options ("DETAL", Q5PAQP.DBF)
// and the settings of the five fiscal-printer families (Q5PAPO "POSNET",
// Q5PACO "COMPART", Q5PAOR "ORHMET", Q5PAEL "ELZAB", Q5PASP "SPARK"), all
// settings stores in the firm folder.  Every loader clears its record and
// reads each setting with its default (a missing row is appended with it);
// every saver writes back exactly what its loader reads.
#pragma once
#include <cstdint>
#include <span>

#include "common/tables/option_list.h"

#include "env/screen/dialog/validators.h"

struct RetailOptionsRecord {
  char receiptPrefix[5];        // 1
  char receiptSuffix[10];       // 2
  char invoicePrefix[5];        // 3
  char invoiceSuffix[10];       // 4
  char thirdPrefix[5];          // 5 stored only
  char thirdSuffix[10];         // 6 stored only
  char vatFromRateTotals;       // 7 'T': new receipts get OP "TAK"
  char useAccounts;             // 8 accounts in the item lines
  char goodsByName;             // 9 the pick lists sorted by name
  char updateGoodsQuantity;     // 10 goods lines change the stock
  char printAfterSave;          // 11 fiscal printing
  char netItems;                // 12 'T': new receipts get TRY 1, else 2
  int32_t printerType;          // 14 code of the printer type list
  int32_t printerPort;          // 15 COM 1 to 4
  char showPaymentWindow;       // 16
  char option17;                // 17 stored only
  char monthOnly;               // 18 print only the month on sales documents
  int32_t defaultSalePrice;     // 19 1 A, 2 B, 3 C
  int32_t goodsListPrices;      // 20 1 both, 2 net only, 3 gross only
  char allowPriceChange;        // 21 the sale price of listed goods may change
  char receiptName[41];         // 22 "PARAGON nr"
  char invoiceName[41];         // 23 "FAKTURA nr"
  char thirdName[41];           // 24 "RACHUNEK nr", stored only
  char paymentForm[26];         // 25 default payment form of invoices
  char fillRemarks;             // 27
  int32_t startField;           // 28 1 the goods code, 2 the quantity
};
extern RetailOptionsRecord RetailOptions;

int LoadRetailOptions();
int SaveRetailOptions();

// The printer families' settings.  The nine VAT-group letters in the order
// the connection keeps them: basic, reduced 1, reduced 2, farmers' refund,
// zero, exempt, zero (margin), two further ones.
enum : int { kPrinterLetters = 9 };
struct PosnetSettingsRecord {
  char letters[kPrinterLetters];
  int32_t errorsOnScreen;       // 1 "Komunikat o błędach wyświetlać na": 0 display, 1 screen
  char trainingHeader[5][41];   // 11-15
  char extraHeader[2][41];      // 17, 18 additional receipt header lines
  char endLines[3][41];         // 19-21
  char option22[3];             // stored only
  char option23[2];             // stored only
  char shortSummary;            // 24
  char openDrawer;              // 25
  char detailedDisplay;         // 27
  int32_t printingMode;         // 28 0 after issuing, 1 during issuing
  char newProtocol;             // 29
  char printBuyerNip;           // 30
};
struct TpLineSettingsRecord {
  char letters[kPrinterLetters];
  char header[5][25];           // 9-13
  char stored[3][25];           // 14-16
  int32_t device, cashier;      // 17, 18
};
struct OrhmetSettingsRecord {
  char letters[kPrinterLetters];
  char stored1[8][19];          // 9-16
  char extraHeader[2][19];      // 18, 19
  char stored2[8][19];          // 20-27
  char terminal[3], cashier[3]; // 28, 29
};
struct ElzabSettingsRecord {
  char letters[kPrinterLetters];
  char terminal[3], cashier[3]; // 9, 10
};
struct SparkSettingsRecord {
  char letters[kPrinterLetters];
  char header[5][29];           // 11-15
  char stored16[2];             // 16
  char device[3];               // 17
  char cashier[6];              // 18
};
extern PosnetSettingsRecord PosnetSettings;
extern TpLineSettingsRecord TpLineSettings;
extern OrhmetSettingsRecord OrhmetSettings;
extern ElzabSettingsRecord ElzabSettings;
extern SparkSettingsRecord SparkSettings;

int LoadPosnetSettings();
int SavePosnetSettings();
int LoadTpLineSettings();
int SaveTpLineSettings();
int LoadOrhmetSettings();
int SaveOrhmetSettings();
int LoadElzabSettings();
int SaveElzabSettings();
int LoadSparkSettings();
int SaveSparkSettings();
// Each writes only the family's settings whose values differ between
// `before` (the family's record as an editor read it) and the family's
// record now, so that what another station wrote meanwhile into the others
// stays.  0, or -1 when the file cannot be opened or a write failed.
int SavePosnetSettingsChanges(const void* before);
int SaveTpLineSettingsChanges(const void* before);
int SaveOrhmetSettingsChanges(const void* before);
int SaveElzabSettingsChanges(const void* before);
int SaveSparkSettingsChanges(const void* before);
// Each family's settings as its loader and saver read and write them: the
// K3 of every setting, its kind, size and place in the family's record.
std::span<const OptionEntry> PosnetSettingsList();
std::span<const OptionEntry> TpLineSettingsList();
std::span<const OptionEntry> OrhmetSettingsList();
std::span<const OptionEntry> ElzabSettingsList();
std::span<const OptionEntry> SparkSettingsList();

// The printer type list of K3 14 (texts of 18 characters, the stored codes).
extern const CodeListEntry kPrinterTypeList[];
inline constexpr int kPrinterNone = 1;
// 1 after "Brak wybranej drukarki fiskalnej !" when the type is "BRAK".
int NoPrinterSelected();
// The configured printer's name: its list text from the fourth character
// on, trimmed; empty for a code not in the list.
const char* PrinterTypeName();

// "OPCJE paragonów": loaded first, saved when closed with F2.  0.
int RetailOptionsWindow();
