// The option readers: the main options of the station ("OPCJE GŁÓWNE",
// Q5PAQM<station>.DBF in the program folder), the firm's tax options
// ("PODATKI", Q5PAQT.DBF) and the firm's register options ("EWIDENCJE",
// Q5PAQV.DBF), both in the firm folder.  Each store is a settings store
// (settings.h) with K1 = 1 and K2 = 1; a reading appends every missing
// option with its default, so that a new station or firm fills its store
// on the first reading.
//
// Each deliverable keeps its own copy of the three records, filled by its
// own call of the loaders, and sees the options as they were when it last
// read them.
#pragma once
#include <cstdint>

struct ParamTable;

// ---- main options -------------------------------------------------------------------

// Options of the station that live in the environment record while the
// program runs (option numbers in the comments); the loader sets them only
// after a reading without failure.
//   1 colourScheme, 2 askConfirmations, 25 screenLockPassword (the password
//   to leave the screen saver), 26 usageHistoryOn, 27 dateFromClock,
//   30 sharedDir, 52 printFilesInProgramDir, 64 printSettingsDir,
//   75 tabuInCurrentDir, 82 noStretchBlt.

// The main options of the station (option numbers in the comments).  Texts
// are blank padded to their size and end with a NUL.
struct MainOptionsRecord {
  int32_t workingYear;                // 3; default the year of the computer clock
  char sharedContractors;             // 71: 'T' the contractors live in a common folder
  char sharedContractorsDir[35];      // 72: that folder
  int32_t screenSaverMinutes;         // 5: idle minutes before the screen saver; 0 none
  int32_t screenFont;                 // 16: screen font number (0 to 5)
  int32_t labelLineSpacing;           // 17: address labels: lines from one label to the next
  int32_t labelColumnPitch;           // 18: address labels: characters from one label to the next
  int32_t labelsPerRow;               // 19: address labels side by side
  int32_t labelsPerColumn;            // 20: address labels per page column; 0 no page feed
  char labelHeader[3][36];            // 21 to 23: header lines of the address labels
  char archiveDir[35];                // 29: folder of archives
  char checkNip;                      // 31: check NIP numbers in entry fields
  char checkPesel;                    // 32: check PESEL numbers in entry fields
  char transferPrintAddresses;        // 34: payment orders: print addresses
  char transferAmountFrameChar;       // 35: payment orders: character around the amount
  int32_t transferAmountFrameCount;   // 36: payment orders: how many of them
  char transferSplitAccount;          // 37: payment orders: split the account number
  int32_t transferLineLength;         // 39: ordinary order: characters per line (landscape form)
  char transferPrePrintedForms;       // 40: ordinary order: pre-printed forms
  char transferPaymentForm;           // 41: ordinary order: 'P' transfer, 'W' cash deposit
  char zusTransferPrePrintedForms;    // 42: ZUS order: pre-printed forms
  char zusTransferPaymentForm;        // 43: ZUS order: form of payment
  char taxTransferPrePrintedForms;    // 44: tax order: pre-printed forms
  char taxTransferPaymentForm;        // 45: tax order: form of payment
  char taxTransferSeparateBoxes;      // 49: tax order: characters in separate boxes
  int32_t taxTransferLineLength;      // 50: tax order: characters per line (landscape form)
  char taxTransferAsOrdinary;         // 51: tax order printed as an ordinary one
  double vatRatesTo2010[4];           // 56, 57, 58, 60: basic, reduced 1, reduced 2, RR refund
  int32_t transferFormParts;          // 61: ordinary order: form parts (2 or 4)
  double linearTaxRate;               // 62: per cent of the linear income tax
  char transferSeparateBoxes;         // 63: ordinary order: characters in separate boxes
  double vatRatesFrom2011[4];         // 65 to 68: the same four rates from 2011
  int32_t taxTransferFormParts;       // 69: tax order: form parts
  char checkNipOnline;                // 73: check NIP numbers through the registry lookup
  char formatJpkFileNames;            // 74: formatted names of JPK files
  double vatRate5;                    // 80: flat VAT rate of taxi services
  char checkLedgerNumbers;            // 81: check document numbers in the ledger

  // Derived by the loader, never stored.
  double vatRates[4];       // the rates of the working year: basic, reduced 1, reduced 2, RR refund
  double lumpSumRates[11];  // lump-sum rates of the working year, in the register's order
};
extern MainOptionsRecord MainOptions;

// Reads every main option (a missing one is appended with its default) and
// derives the values of the working year.  When every read succeeded it also
// sets the environment's options above, its workingYear and keyboardMode (3),
// the February entry of MonthTable and the main window's title.  0; -1 when
// the store cannot be opened (the record then stays as it was) or a read
// failed (the record holds what was read, the environment stays as it was).
int LoadMainOptions();
// Writes every stored main option from MainOptions and the environment.
// 0, or -1 when the store cannot be opened or a write failed.
int SaveMainOptions();
// Writes only the main options whose values differ between `before` (as an
// editor read them) and `after` (as it leaves them): what another program
// wrote meanwhile into the others stays; nothing is opened when no option
// differs.  0 or -1.
int SaveChangedMainOptions(const MainOptionsRecord& before, const MainOptionsRecord& after);
int OpenMainOptions(ParamTable* table, int mode);

// "Quillaner WIN: <working year>", set by the last successful LoadMainOptions
// ("Quillaner WIN" before it).
const char* MainWindowTitle();

// The program's months: name and length.  February has 28 days until
// LoadMainOptions sets it for the working year.
struct MonthEntry {
  const char* name;
  int32_t days;
};
extern MonthEntry MonthTable[12];

// Days of February of a year: 29 in a leap year, else 28.
int FebruaryDays(int year);
// Days of a month (1-12) of a year, February by the year; 0 for another
// month.
int DaysOfMonth(int year, int month);
// 1 for the months that end a quarter (3, 6, 9 and 12), else 0 (also for a
// month outside 1-12).
int IsQuarterEndMonth(int month);
// The VAT rates of a working year (basic, reduced 1, reduced 2, RR refund)
// from the two sets of the record: up to 2010 the first, later the second.
void VatRatesOfYear(const MainOptionsRecord& options, int year, double rates[4]);
// The eleven lump-sum rates of a working year.
void LumpSumRatesOfYear(int year, double rates[11]);

// ---- tax options --------------------------------------------------------------------

struct TaxOptionsRecord {
  char labourFundInContributions;      // 1: add the Labour Fund to the social contributions
  char contributionsFromMonthBefore;   // 2: contributions from the declaration of the month before
  char unused5;                        // 5: kept
  int32_t stockTakingInIncome;         // 6: stock-taking in the income computation
  char coWorkersSocialToPartner;       // 8: co-workers' social contributions added to the partner's
  char coWorkersHealthToPartner;       // 9: co-workers' health contributions added to the partner's
  int32_t incomeTaxAccount;            // 10: bank account of income-tax payments (list choice)
  int32_t furtherOrderAccount;         // 11: bank account of the further kind of payment order
  int32_t vatAccount;                  // 12: bank account of VAT payments (list choice)
  char archiveFolder[13];              // 15: the firm's archive folder name
  int32_t unpaidDaysBefore20181003;    // 16: days for the correction of unpaid receivables, before 3 Oct 2018
  char rsaForSelfPayingPartner;        // 22: RSA report of a partner paying only for himself
  char unused26;                       // 26: kept
  int32_t openingStockMonth;           // 28: month of the opening stock-taking
  int32_t vatDeclarationType;          // 29: normalised (0; 1 monthly; 2 quarterly; above 8 as stored)
  int32_t vatReturnsKind;              // derived: 13 when the type is 1, else 14
  double rentHigherRateThreshold;      // 34: rent revenue above which the higher rent rate applies
  int32_t unpaidDays;                  // 35: days for the correction of unpaid receivables, from 3 Oct 2018
};
extern TaxOptionsRecord TaxOptions;

// 0, or -1 when the store cannot be opened (the record stays as it was) or a
// read failed.
int LoadTaxParams();
// Writes every tax option (and option 25 as 'N').  0 or -1.
int SaveTaxParams();
// The same for the tax options.
int SaveChangedTaxParams(const TaxOptionsRecord& before, const TaxOptionsRecord& after);
int OpenTaxParams(ParamTable* table, int mode);
// The stored VAT declaration type as the tax module uses it: 1, 3 and 6 are
// 1; 2, 4, 5, 7 and 8 are 2; 0 and larger values stay.
int NormalVatDeclarationType(int stored);

// ---- register options ---------------------------------------------------------------

// A document numbering set: printed title, prefix and suffix.
struct DocumentNumbering {
  char title[41];
  char prefix[5];
  char suffix[10];
};
// The numbering sets in the order of the VAT module's options window.
enum : int {
  kNumberingFV, kNumberingMP, kNumberingFM, kNumberingFK, kNumberingBR, kNumberingPF, kNumberingFP,
  kNumberingFZ, kNumberingZP, kNumberingRU, kNumberingRK, kNumberingNK, kNumberingRR, kNumberingCount,
};

// The register options (option numbers in the comments; texts blank padded).
struct RegisterOptionsRecord {
  char cashRegisterCode[5];            // 34: cash-register code of the cash-book numbering
  DocumentNumbering numbering[kNumberingCount];
  int32_t nkNumberPart;                // 54
  int32_t rrNumberPart;                // 82
  char summaryPrefix[5];               // 70: documents in the invoice summaries
  char summarySuffix[10];              // 71
  char billSummaryPrefix[5];           // 72: bill summaries (window before 2024)
  char billSummarySuffix[10];          // 73
  char autoNumberSales;                // 62
  char proposeSalesNumber;             // 48
  char standardNumbering;              // 39
  char noGoodsData;                    // 18
  char vatRateSumsOnly;                // 24
  char askPostingAfterSave;            // 25
  char salesPaymentForm[26];           // 75
  char purchasePaymentForm[26];        // 76
  char purchasesPaidOnAdd;             // 108
  char paidToCashBook;                 // 113
  char roundSalesPrices;               // 124
  char checkRepeatedPurchase;          // 74
  char askExchangeRateDate;            // 129
  char useAccounts;                    // 19
  double simplifiedInvoiceLimitPln;    // 105
  double simplifiedInvoiceLimitEur;    // 106
  char cashMethodVat;                  // 93
  char cashMethodIncome;               // 144
  char zeroRatePurchasesOnReturn;      // 59
  char purchaseCorrectionsInStructure; // 28
  char hypotheticalVatOnBills;         // 21
  char quarterlyVatUe;                 // 125
  char quarterlyVat27;                 // 127
  char procedureAndGoodsMarks;         // 134
  int32_t salesVatKind;                // 13
  int32_t purchaseVatKind;             // 14
  char goodsByName;                    // 27
  char blockSaleWithoutStock;          // 122
  char updateStockOnVatDocuments;      // 22
  char updateStockOnReceiptInvoices;   // 36
  char updateStockOnProForma;          // 47
  char updateStockOnSalesImport;       // 42
  char updateStockOnPurchaseImport;    // 41
  char stockRulesForAuxiliarySales;    // 58
  char updatePurchasePrice;            // 43
  char costTypeFromContractor;         // 126
  char printAfterSalesSave;            // 20
  char issuePlace[26];                 // 12
  char issuingPerson[31];              // 11
  char printClassification;            // 104 (up to working year 2012 not read, holds 'T')
  char classificationLabel[9];         // 78
  char printGoodsCode;                 // 26
  char printCashReceipts;              // 89
  char printMarkCodes;                 // 133
  char printSaleMonthOnly;             // 40
  char saleDateLabel[66];              // 109
  char saleMonthLabel[66];             // 110
  char printOriginalCopy;              // 52
  char printReceivedBy;                // 111
  char receivedByLabel[46];            // 112
  char printFinalInvoiceList;          // 35
  char printListAmounts;               // 33
  char extraInfo[3][79];               // 30, 31, 32: lines A, B, C on sales documents
  char jpkFaImportDir[51];             // 130
  char jpkFaExportDir[51];             // 140
  char documentImportDir[51];          // 138
  char documentExportDir[51];          // 139
  int32_t option15;                    // 15
  int32_t registerDocumentKind;        // 16
  int32_t documentKind37;              // 37 (derived from 16 when 0)
  char option23;                       // 23
  char option49;                       // 49
  int32_t option44, option50, option51, option56, option61, option77, option79, option101, option120,
      option102;                       // 44, 50, 51, 56, 61, 77, 79, 101, 120, 102
  int32_t option107;                   // 107
  int32_t option60, option103;         // 60, 103
  char option121[26];                  // 121
  int32_t option128;                   // 128
  int32_t option131, option132;        // 131, 132
};
extern RegisterOptionsRecord RegisterOptions;

// Clears the record, reads every register option and applies the rules of
// the working year (MainOptions.workingYear).  0, or -1 when the store
// cannot be opened (the record stays as it was) or a read failed.
int LoadRegisterOptions();
// Writes every register option the loader reads.  0 or -1.
int SaveRegisterOptions();
// The same for the register options: a window that changed none of the
// numbering counters (54, 82) never sets back a counter another station
// moved while it was open.
int SaveChangedRegisterOptions(const RegisterOptionsRecord& before, const RegisterOptionsRecord& after);
int OpenRegisterOptions(ParamTable* table, int mode);

// The VAT kind grouping of the VAT kinds: 5, 6 and 13 are 3; 7, 10 and 11
// are 7; others stay.
int VatKindGroup(int kind);
