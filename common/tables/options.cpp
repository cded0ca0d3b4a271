/*
 * Loads the main, tax and register options from their settings stores into three global records,
 * writes them back, and answers questions that depend on the working year. Constant lists tie each
 * stored option to a place in a record, and loading, full saving and saving of changes all walk
 * the same list. A loader reads into a zeroed local record, derives or corrects values there, and
 * only then replaces the global one. The main options must be loaded first, because the register
 * options are read, corrected and written by MainOptions.workingYear. Some main options live in
 * the environment record instead and pass through a staging struct on their way in and out.
 */
#include "common/tables/options.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>

#include "common/identifiers.h"
#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "platform/console.h"

// All three records are zero until their loaders run, so a working year of 0 means that the main
// options have not been loaded yet.
MainOptionsRecord MainOptions;
TaxOptionsRecord TaxOptions;
RegisterOptionsRecord RegisterOptions;

// Index 0 is January. LoadMainOptions overwrites the February length, so the table fits the
// working year only; DaysOfMonth answers for other years without it.
MonthEntry MonthTable[12] = {
    {"Styczeń"_cp, 31}, {"Luty", 28},          {"Marzec", 31},          {"Kwiecień"_cp, 30},
    {"Maj", 31},        {"Czerwiec", 30},      {"Lipiec", 31},          {"Sierpień"_cp, 31},
    {"Wrzesień"_cp, 30}, {"Październik"_cp, 31}, {"Listopad", 30},      {"Grudzień"_cp, 31},
};

namespace {

// The longest title is 15 characters of text plus at most 11 for an int, 26 and the NUL, which
// fits the 32 bytes.
char g_windowTitle[32] = "Quillaner WIN";

// Every option of a store is one entry of an option list (option_list.h).
using Kind = OptionKind;
using Option = OptionEntry;

// ---- main options -------------------------------------------------------------------

// The main options together with those that live in the environment, as a
// reading fills them and a writing takes them.
struct MainStage {
  // The list functions take a single base address, so the record and the environment's options
  // must sit in one struct for one list to cover both. An option's number is what finds it in the
  // store; its offset only says where it lies here, so members may move but numbers may not
  // change.
  MainOptionsRecord options;
  char colourScheme, askConfirmations, screenLockPassword, usageHistoryOn, dateFromClock, printFilesInProgramDir,
      tabuInCurrentDir, noStretchBlt;
  // These sizes must agree with the 35 given in the list entries for options 30 and 64, and with
  // the environment's buffers, since TakeText copies by the size of the destination.
  char sharedDir[35];
  char printSettingsDir[35];
};

// MO gives the offset of a member of the nested options record and ME that of a member of the
// stage itself. Both count from the start of MainStage, which is the base passed for this list.
#define MO(member) offsetof(MainStage, options.member)
#define ME(member) offsetof(MainStage, member)

// Every main option in the order of reading.
constexpr Option kMainOptions[] = {
    FlagOpt(1, ME(colourScheme), 'T'),
    FlagOpt(2, ME(askConfirmations), 'T'),
    {3, Kind::ClockYear, 4, static_cast<uint32_t>(MO(workingYear)), 0, 0, nullptr},
    IntOpt(5, MO(screenSaverMinutes), 0),
    IntOpt(16, MO(screenFont), 0),
    IntOpt(17, MO(labelLineSpacing), 10),
    IntOpt(18, MO(labelColumnPitch), 40),
    IntOpt(19, MO(labelsPerRow), 2),
    IntOpt(20, MO(labelsPerColumn), 0),
    TextOpt(21, MO(labelHeader[0]), 36),
    TextOpt(22, MO(labelHeader[1]), 36),
    TextOpt(23, MO(labelHeader[2]), 36),
    FlagOpt(25, ME(screenLockPassword), 'N'),
    FlagOpt(26, ME(usageHistoryOn), 'T'),
    FlagOpt(27, ME(dateFromClock), 'T'),
    TextOpt(29, MO(archiveDir), 35, "A:"),
    TextOpt(30, ME(sharedDir), 35),
    FlagOpt(31, MO(checkNip), 'N'),
    FlagOpt(32, MO(checkPesel), 'N'),
    FlagOpt(34, MO(transferPrintAddresses), 'N'),
    FlagOpt(35, MO(transferAmountFrameChar), ' '),
    IntOpt(36, MO(transferAmountFrameCount), 0),
    FlagOpt(37, MO(transferSplitAccount), 'N'),
    IntOpt(39, MO(transferLineLength), 54),
    FlagOpt(40, MO(transferPrePrintedForms), 'T'),
    FlagOpt(41, MO(transferPaymentForm), 'P'),
    FlagOpt(42, MO(zusTransferPrePrintedForms), 'T'),
    FlagOpt(43, MO(zusTransferPaymentForm), 'P'),
    FlagOpt(44, MO(taxTransferPrePrintedForms), 'T'),
    FlagOpt(45, MO(taxTransferPaymentForm), 'P'),
    FlagOpt(49, MO(taxTransferSeparateBoxes), 'T'),
    IntOpt(50, MO(taxTransferLineLength), 27),
    FlagOpt(51, MO(taxTransferAsOrdinary), 'N'),
    FlagOpt(52, ME(printFilesInProgramDir), 'N'),
    DecimalOpt(56, MO(vatRatesTo2010[0]), 22),
    DecimalOpt(57, MO(vatRatesTo2010[1]), 7),
    DecimalOpt(58, MO(vatRatesTo2010[2]), 3),
    DecimalOpt(60, MO(vatRatesTo2010[3]), 6),
    IntOpt(61, MO(transferFormParts), 4),
    DecimalOpt(62, MO(linearTaxRate), 19),
    FlagOpt(63, MO(transferSeparateBoxes), 'N'),
    TextOpt(64, ME(printSettingsDir), 35),
    DecimalOpt(65, MO(vatRatesFrom2011[0]), 23),
    DecimalOpt(66, MO(vatRatesFrom2011[1]), 8),
    DecimalOpt(67, MO(vatRatesFrom2011[2]), 5),
    DecimalOpt(68, MO(vatRatesFrom2011[3]), 7),
    IntOpt(69, MO(taxTransferFormParts), 2),
    FlagOpt(71, MO(sharedContractors), 'N'),
    TextOpt(72, MO(sharedContractorsDir), 35),
    FlagOpt(73, MO(checkNipOnline), 'T'),
    FlagOpt(74, MO(formatJpkFileNames), 'T'),
    FlagOpt(75, ME(tabuInCurrentDir), 'N'),
    DecimalOpt(80, MO(vatRate5), 4),
    FlagOpt(81, MO(checkLedgerNumbers), 'N'),
    FlagOpt(82, ME(noStretchBlt), 'N'),
};

#undef MO
#undef ME

// A text of the environment into a stage buffer of the same size (NUL ended).
void TakeText(char* to, const char* from, std::size_t size) {
  // At most size - 1 characters are taken, 34 for a buffer of 35, and the rest is zeroed, so the
  // result ends with a NUL even when the source fills its buffer. The source must be readable up
  // to its NUL or for size - 1 characters.
  std::size_t n = strnlen(from, size - 1);
  std::memcpy(to, from, n);
  std::memset(to + n, 0, size - n);
}

// Needs workingYear and both VAT rate sets to be read already. The results are not in the option
// list, so they are neither stored nor compared, and a later change of the year or the rates in
// the record does not reach them until this runs again.
void DeriveMainOptions(MainOptionsRecord* o) {
  VatRatesOfYear(*o, o->workingYear, o->vatRates);
  LumpSumRatesOfYear(o->workingYear, o->lumpSumRates);
}

// ---- tax options --------------------------------------------------------------------

#define TO(member) offsetof(TaxOptionsRecord, member)
// vatReturnsKind has no entry because LoadTaxParams derives it. A new stored option needs a field
// and an entry here; reading, saving and comparing then follow.
constexpr Option kTaxOptions[] = {
    FlagOpt(1, TO(labourFundInContributions), 'N'),
    FlagOpt(2, TO(contributionsFromMonthBefore), 'N'),
    FlagOpt(5, TO(unused5), 'N'),
    IntOpt(6, TO(stockTakingInIncome), 1),
    FlagOpt(8, TO(coWorkersSocialToPartner), 'N'),
    FlagOpt(9, TO(coWorkersHealthToPartner), 'N'),
    IntOpt(10, TO(incomeTaxAccount), 1),
    IntOpt(11, TO(furtherOrderAccount), 1),
    IntOpt(12, TO(vatAccount), 1),
    TextOpt(15, TO(archiveFolder), 13),
    IntOpt(16, TO(unpaidDaysBefore20181003), 150),
    FlagOpt(22, TO(rsaForSelfPayingPartner), 'T'),
    FlagOpt(26, TO(unused26), 'T'),
    IntOpt(28, TO(openingStockMonth), 0),
    IntOpt(29, TO(vatDeclarationType), 1),
    DecimalOpt(34, TO(rentHigherRateThreshold), 100000),
    IntOpt(35, TO(unpaidDays), 90),
};
#undef TO
// This option is outside the list: LoadTaxParams does not read it and SaveChangedTaxParams does
// not write it. Only SaveTaxParams puts it into the store.
constexpr int kTaxOptionWrittenAsN = 25;

// ---- register options ---------------------------------------------------------------

// Message ids of the default titles and texts (common message table).
enum : unsigned {
  kMsgTitleFP = 20091, kMsgTitleFK = 20092, kMsgTitleFV = 20093, kMsgTitlePF = 20094, kMsgTitleRR = 20095,
  kMsgTitleFM = 20096, kMsgTitleMP = 20097, kMsgTitleFZ = 20099, kMsgTitleNK = 20135, kMsgSaleDate = 20146,
  kMsgSaleMonth = 20147, kMsgTitleRK = 20162, kMsgTitleRU = 20163, kMsgTitleBR = 20170,
};

#define RO(member) offsetof(RegisterOptionsRecord, member)
// One use makes three list entries. For kNumberingFV these are option 63 for the title (40
// characters and a NUL), option 1 for the prefix with default "FV", and option 2 for the suffix,
// empty by default.
#define SET(n, titleKey, titleMsg, prefixKey, prefixText, suffixKey)                        \
  TextOpt(titleKey, RO(numbering[n].title), 41, MSGID(titleMsg)),                          \
      TextOpt(prefixKey, RO(numbering[n].prefix), 5, prefixText),                          \
      TextOpt(suffixKey, RO(numbering[n].suffix), 10)

// Named because the list entry and RegisterOptionSkipped must mean the same option.
constexpr int kOptPrintClassification = 104;
constexpr int kOptSalesVatKind = 13, kOptPurchaseVatKind = 14;

// The order here is the order of reading. Option numbers must be unique in the list, or two fields
// would share one stored value.
const Option kRegisterOptions[] = {
    SET(kNumberingFV, 63, kMsgTitleFV, 1, "FV", 2),
    SET(kNumberingMP, 92, kMsgTitleMP, 90, "MP", 91),
    SET(kNumberingFM, 119, kMsgTitleFM, 117, "FM", 118),
    SET(kNumberingFK, 65, kMsgTitleFK, 5, "FK", 6),
    SET(kNumberingBR, 67, kMsgTitleBR, 9, "BR", 10),
    SET(kNumberingPF, 68, kMsgTitlePF, 45, "PF", 46),
    SET(kNumberingFP, 135, kMsgTitleFP, 136, "FP", 137),
    SET(kNumberingFZ, 116, kMsgTitleFZ, 114, "FZ", 115),
    SET(kNumberingZP, 141, kMsgTitleFZ, 142, "ZP", 143),
    SET(kNumberingRU, 64, kMsgTitleRU, 3, "RU", 4),
    SET(kNumberingRK, 66, kMsgTitleRK, 7, "RK", 8),
    SET(kNumberingNK, 69, kMsgTitleNK, 53, "NK", 55),
    IntOpt(54, RO(nkNumberPart), 1),
    SET(kNumberingRR, 84, kMsgTitleRR, 81, "RR", 83),
    IntOpt(82, RO(rrNumberPart), 1),
    TextOpt(70, RO(summaryPrefix), 5),
    TextOpt(71, RO(summarySuffix), 10),
    TextOpt(72, RO(billSummaryPrefix), 5),
    TextOpt(73, RO(billSummarySuffix), 10),
    FlagOpt(62, RO(autoNumberSales), 'N'),
    FlagOpt(48, RO(proposeSalesNumber), 'N'),
    FlagOpt(39, RO(standardNumbering), 'T'),
    FlagOpt(18, RO(noGoodsData), 'N'),
    FlagOpt(24, RO(vatRateSumsOnly), 'N'),
    FlagOpt(25, RO(askPostingAfterSave), 'N'),
    TextOpt(75, RO(salesPaymentForm), 26),
    TextOpt(76, RO(purchasePaymentForm), 26),
    FlagOpt(108, RO(purchasesPaidOnAdd), 'N'),
    FlagOpt(113, RO(paidToCashBook), 'N'),
    FlagOpt(124, RO(roundSalesPrices), 'T'),
    FlagOpt(74, RO(checkRepeatedPurchase), 'N'),
    FlagOpt(129, RO(askExchangeRateDate), 'N'),
    FlagOpt(19, RO(useAccounts), 'N'),
    DecimalOpt(105, RO(simplifiedInvoiceLimitPln), 450),
    DecimalOpt(106, RO(simplifiedInvoiceLimitEur), 100),
    FlagOpt(93, RO(cashMethodVat), 'N'),
    FlagOpt(144, RO(cashMethodIncome), 'N'),
    FlagOpt(59, RO(zeroRatePurchasesOnReturn), 'N'),
    FlagOpt(28, RO(purchaseCorrectionsInStructure), 'N'),
    FlagOpt(21, RO(hypotheticalVatOnBills), 'T'),
    FlagOpt(125, RO(quarterlyVatUe), 'N'),
    FlagOpt(127, RO(quarterlyVat27), 'N'),
    FlagOpt(134, RO(procedureAndGoodsMarks), 'T'),
    IntOpt(kOptSalesVatKind, RO(salesVatKind), 1),
    IntOpt(kOptPurchaseVatKind, RO(purchaseVatKind), 1),
    FlagOpt(27, RO(goodsByName), 'N'),
    FlagOpt(122, RO(blockSaleWithoutStock), 'N'),
    FlagOpt(22, RO(updateStockOnVatDocuments), 'N'),
    FlagOpt(36, RO(updateStockOnReceiptInvoices), 'N'),
    FlagOpt(47, RO(updateStockOnProForma), 'N'),
    FlagOpt(42, RO(updateStockOnSalesImport), 'N'),
    FlagOpt(41, RO(updateStockOnPurchaseImport), 'N'),
    FlagOpt(58, RO(stockRulesForAuxiliarySales), 'T'),
    FlagOpt(43, RO(updatePurchasePrice), 'N'),
    FlagOpt(126, RO(costTypeFromContractor), 'N'),
    FlagOpt(20, RO(printAfterSalesSave), 'N'),
    TextOpt(12, RO(issuePlace), 26),
    TextOpt(11, RO(issuingPerson), 31),
    FlagOpt(kOptPrintClassification, RO(printClassification), 'N'),
    TextOpt(78, RO(classificationLabel), 9, "PKWiU   "),
    FlagOpt(26, RO(printGoodsCode), 'N'),
    FlagOpt(89, RO(printCashReceipts), 'N'),
    FlagOpt(133, RO(printMarkCodes), 'N'),
    FlagOpt(40, RO(printSaleMonthOnly), 'N'),
    TextOpt(109, RO(saleDateLabel), 66, MSGID(kMsgSaleDate)),
    TextOpt(110, RO(saleMonthLabel), 66, MSGID(kMsgSaleMonth)),
    FlagOpt(52, RO(printOriginalCopy), 'N'),
    FlagOpt(111, RO(printReceivedBy), 'N'),
    TextOpt(112, RO(receivedByLabel), 46, "odebrał"_cp),
    FlagOpt(35, RO(printFinalInvoiceList), 'T'),
    FlagOpt(33, RO(printListAmounts), 'N'),
    TextOpt(30, RO(extraInfo[0]), 79),
    TextOpt(31, RO(extraInfo[1]), 79),
    TextOpt(32, RO(extraInfo[2]), 79),
    TextOpt(130, RO(jpkFaImportDir), 51),
    TextOpt(140, RO(jpkFaExportDir), 51),
    TextOpt(138, RO(documentImportDir), 51),
    TextOpt(139, RO(documentExportDir), 51),
    IntOpt(15, RO(option15), 1),
    IntOpt(16, RO(registerDocumentKind), 1),
    IntOpt(37, RO(documentKind37), 0),
    FlagOpt(23, RO(option23), 'N'),
    FlagOpt(49, RO(option49), 'T'),
    IntOpt(44, RO(option44), 1),
    IntOpt(50, RO(option50), 1),
    IntOpt(51, RO(option51), 1),
    IntOpt(56, RO(option56), 1),
    IntOpt(61, RO(option61), 1),
    IntOpt(77, RO(option77), 1),
    IntOpt(79, RO(option79), 1),
    IntOpt(101, RO(option101), 1),
    IntOpt(120, RO(option120), 1),
    IntOpt(102, RO(option102), 1),
    IntOpt(107, RO(option107), 3),
    IntOpt(60, RO(option60), 4),
    IntOpt(103, RO(option103), 4),
    TextOpt(121, RO(option121), 26, "120"),
    IntOpt(128, RO(option128), 3),
    TextOpt(34, RO(cashRegisterCode), 5),
    IntOpt(131, RO(option131), 14),
    IntOpt(132, RO(option132), 14),
};
#undef SET
#undef RO

// The document kind of option 37 that a register's document kind (option
// 16) stands for.
int DocumentKindOf(int registerKind) {
  // No case gives 0, so a derived kind is not taken for a missing one at the next load. Kind 3 and
  // unknown numbers fall to 1.
  switch (registerKind) {
    case 1: return 3;
    case 2: return 2;
    case 4: return 8;
    case 5: return 9;
    case 6: return 5;
    case 7:
    case 8: return 4;
    default: return 1;
  }
}

// The steps depend on their order: the register kind is first limited for old years, then option
// 37 is derived from it, and last the register kind may be replaced by option 37. The changed
// values stay in RegisterOptions, so a full save stores them.
void ApplyRegisterRules(RegisterOptionsRecord* r, int year) {
  if (year > 2023) {
    // Grouping a value twice changes nothing, so a kind saved after grouping loads the same: 13
    // becomes 3, and 3 stays 3.
    r->salesVatKind = VatKindGroup(r->salesVatKind);
    r->purchaseVatKind = VatKindGroup(r->purchaseVatKind);
  }
  // Must come before option 37 is derived. In 2015 a stored kind 7 becomes 1 here and then gives
  // document kind 3; derived from the 7 it would be 4.
  if (year < 2016 && r->registerDocumentKind > 6) r->registerDocumentKind = 1;
  // Zero is the default and means that no kind has been stored yet; a value other than 0 is kept
  // as it is.
  if (r->documentKind37 == 0) r->documentKind37 = DocumentKindOf(r->registerDocumentKind);
  // From 2022 this field holds a number of option 37's kind, not of its own. With 16 stored as 4
  // and 37 as 0, both end as 8. Run before the derivation, it would copy the 0.
  if (year >= 2022) r->registerDocumentKind = r->documentKind37;
  // The option was skipped in reading, so the field is still zero here. The year limit must stay
  // equal to the one in RegisterOptionSkipped.
  if (year <= 2012) r->printClassification = 'T';
  if (year >= 2017) {
    r->quarterlyVatUe = 'N';
    r->quarterlyVat27 = 'N';
  }
}

// Up to working year 2012 option 104 is not read (and so not written).
int RegisterOptionSkipped(int year) { return year <= 2012 ? kOptPrintClassification : 0; }

}  // namespace

// ---- shared rules of the working year -------------------------------------------------

int FebruaryDays(int year) {
  // Eight digits and the NUL fill the 9 bytes exactly; the remainder by 10000 and the floor of 0
  // keep the year to four digits.
  char date[9];
  std::snprintf(date, sizeof date, "%04d0229", year < 0 ? 0 : year % 10000);
  // The date library decides about leap years: date4long gives a positive day number only for a
  // date that exists. "20240229" gives 29, while "20230229" and "21000229" give 28.
  return date4long(date) > 0 ? 29 : 28;
}

int DaysOfMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Keeps the index below within the table.
  if (month < 1 || month > 12) return 0;
  return month == 2 ? FebruaryDays(year) : kDays[month - 1];
}

// The range test is needed beside the remainder, since 0 and 15 also divide by 3.
int IsQuarterEndMonth(int month) { return month >= 3 && month <= 12 && month % 3 == 0 ? 1 : 0; }

// Year 2010 still takes the first set and 2011 the second. The target may be the vatRates member
// of the same record, as DeriveMainOptions passes it, because the sources are other arrays.
void VatRatesOfYear(const MainOptionsRecord& options, int year, double rates[4]) {
  const double* from = year > 2010 ? options.vatRatesFrom2011 : options.vatRatesTo2010;
  for (int i = 0; i < 4; ++i) rates[i] = from[i];
}

void LumpSumRatesOfYear(int year, double rates[11]) {
  const bool from2021 = year >= 2021;
  // A rate is known by its position, not its value. Only indexes 7 and 8 depend on the year: 17
  // and 20 up to 2020, 15 and 17 from 2021, so 17 moves from one place to the next.
  const double list[11] = {3.0, 5.5, 8.5, 8.5, 10.0, 12.0, 14.0, from2021 ? 15.0 : 17.0, from2021 ? 17.0 : 20.0,
                           12.5, 2.0};
  for (int i = 0; i < 11; ++i) rates[i] = list[i];
}

// ApplyRegisterRules uses this for both VAT kinds when the working year is after 2023.
int VatKindGroup(int kind) {
  switch (kind) {
    case 5:
    case 6:
    case 13: return 3;
    case 7:
    case 10:
    case 11: return 7;
    default: return kind;
  }
}

// The results 1 and 2 map to themselves, so a type that was normalised and then saved reads back
// unchanged.
int NormalVatDeclarationType(int stored) {
  switch (stored) {
    case 1:
    case 3:
    case 6: return 1;
    case 2:
    case 4:
    case 5:
    case 7:
    case 8: return 2;
    default: return stored;
  }
}

// ---- main options -------------------------------------------------------------------

int OpenMainOptions(ParamTable* table, int mode) { return ParamOpenStore(table, kStoreMainOptions, 0, mode); }

// The pointer leads to a static buffer that the next successful load rewrites in place, so a
// caller that needs the old title must copy it.
const char* MainWindowTitle() { return g_windowTitle; }

// Works in two stages: the record and the identifier checks are set even after a failed read,
// while the environment, the February length and the title follow only when every read succeeded.
int LoadMainOptions() {
  MainStage read{};
  int rc = ReadOptionsPass(OpenMainOptions, kMainOptions, &read);
  // Nothing was read, so leaving here keeps the zeroed stage from replacing MainOptions.
  if (rc == kPassNotOpened) return -1;
  // Done before the copy, so that MainOptions receives the derived rates together with the options
  // they come from.
  DeriveMainOptions(&read.options);
  MainOptions = read.options;
  // The NIP and PESEL checks of the entry fields run as options 31 and 32 say.
  IdentifierCheckSettings()->checkNip = MainOptions.checkNip;
  IdentifierCheckSettings()->checkPesel = MainOptions.checkPesel;
  if (rc != 0) return -1;

  Environment* env = EnvCurrent();
  env->colourScheme = static_cast<uint8_t>(read.colourScheme);
  env->askConfirmations = static_cast<uint8_t>(read.askConfirmations);
  env->screenLockPassword = static_cast<uint8_t>(read.screenLockPassword);
  env->usageHistoryOn = static_cast<uint8_t>(read.usageHistoryOn);
  env->dateFromClock = static_cast<uint8_t>(read.dateFromClock);
  env->printFilesInProgramDir = static_cast<uint8_t>(read.printFilesInProgramDir);
  env->tabuInCurrentDir = static_cast<uint8_t>(read.tabuInCurrentDir);
  env->noStretchBlt = static_cast<uint8_t>(read.noStretchBlt);
  TakeText(env->sharedDir, read.sharedDir, sizeof env->sharedDir);
  TakeText(env->printSettingsDir, read.printSettingsDir, sizeof env->printSettingsDir);
  env->keyboardMode = 3;
  env->workingYear = MainOptions.workingYear;
  // Index 1 is February.
  MonthTable[1].days = FebruaryDays(MainOptions.workingYear);
  std::snprintf(g_windowTitle, sizeof g_windowTitle, "Quillaner WIN: %i", MainOptions.workingYear);
  platform::ConsoleSetTitle(g_windowTitle);
  return 0;
}

// The reverse of the loader's copying: every environment option in the list must be filled here,
// otherwise the zero of the fresh stage would be written over the stored value. Call it only after
// a successful load, when MainOptions and the environment hold real values.
int SaveMainOptions() {
  MainStage write{};
  write.options = MainOptions;
  const Environment* env = EnvCurrent();
  write.colourScheme = static_cast<char>(env->colourScheme);
  write.askConfirmations = static_cast<char>(env->askConfirmations);
  write.screenLockPassword = static_cast<char>(env->screenLockPassword);
  write.usageHistoryOn = static_cast<char>(env->usageHistoryOn);
  write.dateFromClock = static_cast<char>(env->dateFromClock);
  write.printFilesInProgramDir = static_cast<char>(env->printFilesInProgramDir);
  write.tabuInCurrentDir = static_cast<char>(env->tabuInCurrentDir);
  write.noStretchBlt = static_cast<char>(env->noStretchBlt);
  TakeText(write.sharedDir, env->sharedDir, sizeof write.sharedDir);
  TakeText(write.printSettingsDir, env->printSettingsDir, sizeof write.printSettingsDir);
  int rc = WriteOptionsPass(OpenMainOptions, kMainOptions, &write);
  // Callers know only 0 and -1, so the separate code for a store that did not open is folded into
  // -1.
  return rc == kPassNotOpened ? -1 : rc;
}

int SaveChangedMainOptions(const MainOptionsRecord& before, const MainOptionsRecord& after) {
  // The options the environment holds are the same in both stages.
  MainStage a{}, b{};
  // The environment members stay zero in both stages, so they never count as changed; a change to
  // one of them reaches the store through SaveMainOptions only. The derived rates have no list
  // entries and are not compared either.
  a.options = before;
  b.options = after;
  return WriteChangedOptions(OpenMainOptions, kMainOptions, &a, &b);
}

// ---- tax options --------------------------------------------------------------------

int OpenTaxParams(ParamTable* table, int mode) { return ParamOpenStore(table, kStoreTaxOptions, 0, mode); }

int LoadTaxParams() {
  TaxOptionsRecord read{};
  int rc = ReadOptionsPass(OpenTaxParams, kTaxOptions, &read);
  if (rc == kPassNotOpened) return -1;
  // Must come before the next line: a stored type 3 becomes 1 and gives 13, while the raw 3 would
  // give 14. SaveTaxParams later writes the normalised type, not the one first stored.
  read.vatDeclarationType = NormalVatDeclarationType(read.vatDeclarationType);
  read.vatReturnsKind = read.vatDeclarationType == 1 ? 13 : 14;
  // Also reached when a read failed; the record then holds what was read and the result is -1.
  TaxOptions = read;
  return rc;
}

// Opens the store itself instead of using WriteOptionsPass, because the option outside the list is
// written in the same pass. ClosePass must come last, as it reports a failure of any of these
// writes.
int SaveTaxParams() {
  ParamTable store{};
  if (OpenTaxParams(&store, 0) != 0) return -1;
  WriteOptions(&store, kTaxOptions, &TaxOptions);
  const char no = 'N';
  ParamPut(&store, kTaxOptionWrittenAsN, 'C', &no, 1);
  return ClosePass(&store);
}

// Only list entries are compared, so a difference in vatReturnsKind alone writes nothing.
int SaveChangedTaxParams(const TaxOptionsRecord& before, const TaxOptionsRecord& after) {
  return WriteChangedOptions(OpenTaxParams, kTaxOptions, &before, &after);
}

// ---- register options ---------------------------------------------------------------

int OpenRegisterOptions(ParamTable* table, int mode) {
  return ParamOpenStore(table, kStoreRegisterOptions, 0, mode);
}

int LoadRegisterOptions() {
  // Taken from the loaded main options, so LoadMainOptions has to come first. With the year still
  // 0, option 104 would be skipped and the rules for the oldest years applied. After a change of
  // the working year this loader must run again.
  const int year = MainOptions.workingYear;
  RegisterOptionsRecord read{};
  int rc = ReadOptionsPass(OpenRegisterOptions, kRegisterOptions, &read, RegisterOptionSkipped(year));
  if (rc == kPassNotOpened) return -1;
  // Runs on the local record, so RegisterOptions does not show values that the rules of the year
  // have yet to correct.
  ApplyRegisterRules(&read, year);
  RegisterOptions = read;
  return rc;
}

int SaveRegisterOptions() {
  // The same skip rule as in loading leaves the stored option 104 alone up to 2012, when the
  // record holds a forced 'T' and not the user's choice.
  int rc = WriteOptionsPass(OpenRegisterOptions, kRegisterOptions, &RegisterOptions,
                            RegisterOptionSkipped(MainOptions.workingYear));
  return rc == kPassNotOpened ? -1 : rc;
}

// Both records should come from the same load. Values that the year's rules changed are then equal
// on both sides and are not written, unlike in a full save.
int SaveChangedRegisterOptions(const RegisterOptionsRecord& before, const RegisterOptionsRecord& after) {
  return WriteChangedOptions(OpenRegisterOptions, kRegisterOptions, &before, &after,
                             RegisterOptionSkipped(MainOptions.workingYear));
}
