/*
 * Moves two groups of settings, the warehouse options and the shop cash-register parameters,
 * between their settings stores and global records. The warehouse side is driven by one option
 * table that pairs each parameter number with an offset and a default, so loading and saving run
 * over the same list. Four of its options live in the environment record and pass through a
 * staging struct on the way in and out. The cash-register side walks the families, handling six
 * rate symbols and then a family's further parameters, and ends with the values that are merely
 * kept. Loaders fill a local record and copy it to the global one afterwards. Savers write
 * whatever the globals hold, so a load has to come first or zeroed fields go into the store.
 */
#include "common/goods/stock_params.h"

#include <cstddef>
#include <cstring>
#include <span>

#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"

StockParamsRecord StockParams;
CashRegisterParamsRecord CashRegisterParams;

namespace {

// Message numbers of the default document names, given to options 21 and 11 through MSGID in place
// of a literal text.
enum : unsigned { kMsgReceiptDocument = 20072, kMsgIssueDocument = 20073 };

// ---- warehouse options ---------------------------------------------------------------

// The warehouse options together with those that live in the environment,
// as a reading fills them and a writing takes them.
struct StockStage {
  // The option table addresses fields by byte offset from one base, so the record and the four
  // environment values must sit in the same struct. A new option kept in the environment needs a
  // field here, an SE entry in the table and a copy in both the loader and the saver.
  StockParamsRecord params;
  int32_t registerType;  // 19
  int32_t registerPort;  // 20
  char codeLengthCheck;  // 22
  char transmissionLog;  // 25
};

#define SP(member) offsetof(StockStage, params.member)
#define SE(member) offsetof(StockStage, member)

// Every warehouse option in the order of reading.
const OptionEntry kStockOptions[] = {
    TextOpt(1, SP(issuer), 26),
    TextOpt(2, SP(issuePlace), 26),
    FlagOpt(4, SP(printAfterSave), 'N'),
    FlagOpt(5, SP(updateQuantities), 'N'),
    FlagOpt(8, SP(updateQuantitiesOnImport), 'N'),
    FlagOpt(9, SP(addGoodsOnImport), 'N'),
    FlagOpt(10, SP(updatePricesOnImport), 'N'),
    FlagOpt(6, SP(printGoodsCode), 'N'),
    FlagOpt(7, SP(findGoodsByName), 'N'),
    TextOpt(11, SP(issueDocumentName), 79, MSGID(kMsgIssueDocument)),
    TextOpt(12, SP(warehouseCode), 21),
    FlagOpt(13, SP(listRecipients), 'N'),
    FlagOpt(14, SP(priceFromMargin), 'N'),
    DecimalOpt(15, SP(marginA), 0),
    DecimalOpt(16, SP(marginB), 0),
    DecimalOpt(17, SP(marginC), 0),
    FlagOpt(18, SP(minimumWarning), 'N'),
    IntOpt(19, SE(registerType), 1),
    IntOpt(20, SE(registerPort), 1),
    TextOpt(21, SP(receiptDocumentName), 79, MSGID(kMsgReceiptDocument)),
    FlagOpt(22, SE(codeLengthCheck), 'T'),
    FlagOpt(25, SE(transmissionLog), 'N'),
    IntOpt(23, SP(printPriceBasis), 1),
    IntOpt(24, SP(issuePrintPrices), 1),
    TextOpt(26, SP(collectorDir), 51),
    IntOpt(27, SP(pickPrices), 1),
    FlagOpt(28, SP(autoNumber), 'N'),
    FlagOpt(29, SP(markOnChange), 'N'),
    FlagOpt(33, SP(roundPrices), 'T'),
    IntOpt(34, SP(defaultGoodsMark), 14),
    IntOpt(35, SP(defaultServicesMark), 14),
};

#undef SP
#undef SE

// ---- cash registers --------------------------------------------------------------------

const CashRegisterFamilyInfo kFamilies[kCashRegisterFamilies] = {
    {"dla kasy BMC PS2000", {2}, "[0..8]", {1, 2, 3, 94, 4, 5}, {'1', '2', '4', '4', '3', '0'}, false},
    {"dla kas serii BMC CR280", {3, 7, 8, 14}, "[0..6]", {19, 20, 21, 95, 22, 23}, {'1', '2', '4', '4', '3', '0'},
     false},
    {"dla kas ELZAB", {4}, "[A..G]", {28, 29, 30, 96, 31, 32}, {'A', 'B', 'C', 'C', 'D', 'G'}, false},
    {"dla kasy OMRON GR30", {5}, "[0..6]", {36, 37, 38, 97, 39, 40}, {'0', '0', '0', '0', '0', '0'}, false},
    {"dla kas ADAX-FASY 3100/TOTAL TAX", {6, 16}, "[0..6]", {47, 48, 49, 98, 50, 51},
     {'0', '2', '1', '0', '3', '6'}, false},
    {"dla kasy OPTIMUS-MAŁA"_cp, {9}, "[1..8]", {55, 56, 57, 99, 58, 59}, {'1', '2', '4', '4', '3', '0'}, false},
    {"dla kas NOVITUS", {17}, "[A..G]", {106, 107, 108, 109, 110, 111}, {'A', 'B', 'D', 'D', 'C', 'G'}, true},
    {"dla kas OPTIMUS-TANGO/BRAVO", {10, 15}, "[A..F,Z]", {72, 73, 74, 101, 75, 76}, {'A', 'B', 'D', 'D', 'C', 'Z'},
     true},
    {"dla kas DSA40,DSA100,DSA4000S", {11, 12, 13}, "[1..7]", {85, 86, 87, 102, 88, 89},
     {'1', '2', '5', '5', '3', '4'}, false},
};

// These offsets count from the cash-register record itself, with no staging struct between,
// because none of these values is kept in the environment.
#define CR(member) offsetof(CashRegisterParamsRecord, member)

// The further parameters of each family, read after its symbols.  Parameter
// 105 belongs to the ELZAB, NOVITUS and TANGO/BRAVO pages and 80 to 84 to
// the NOVITUS and TANGO/BRAVO pages; each is read and written once.
constexpr OptionEntry kPs2000[] = {IntOpt(17, CR(ps2000EcrNumber), 1), IntOpt(18, CR(ps2000CodeLength), 4),
                                   IntOpt(93, CR(ps2000Timeout), 1)};
constexpr OptionEntry kElzab[] = {IntOpt(27, CR(elzabEcrNumber), 1), IntOpt(45, CR(elzabUnitDecimals), 2),
                                  FlagOpt(46, CR(elzabBarcode), 'N'), FlagOpt(105, CR(goodsNumberAsRegister), 'T')};
constexpr OptionEntry kOmron[] = {FlagOpt(44, CR(omronVariablePrice), 'N')};
constexpr OptionEntry kTango[] = {FlagOpt(80, CR(openPrice), 'N'), FlagOpt(81, CR(programmedPrice), 'T'),
                                  FlagOpt(82, CR(repeatedSale), 'N'), FlagOpt(83, CR(singleSale), 'N'),
                                  IntOpt(84, CR(quantityDecimals), 2)};
constexpr OptionEntry kDsa[] = {FlagOpt(104, CR(dsaBarcode), 'N')};
// Kept and written back.
constexpr OptionEntry kKept[] = {
    TextOpt(63, CR(kept63), 4),  TextOpt(64, CR(kept64), 4),  TextOpt(65, CR(kept65), 4),
    TextOpt(100, CR(kept100), 4), TextOpt(66, CR(kept66), 4), TextOpt(67, CR(kept67), 4),
    TextOpt(68, CR(kept68), 4),  TextOpt(69, CR(kept69), 4),  TextOpt(70, CR(kept70), 4),
    TextOpt(71, CR(kept71), 52), FlagOpt(103, CR(kept103), ' '),
};

#undef CR

// The spans view arrays of static storage, so they stay valid after the return.
std::span<const OptionEntry> FurtherOf(int family) {
  switch (family) {
    case kFamilyPs2000: return kPs2000;
    case kFamilyElzab: return kElzab;
    case kFamilyOmron: return kOmron;
    case kFamilyTango: return kTango;
    case kFamilyDsa: return kDsa;
    // An empty span makes the option pass do nothing. NOVITUS lands here although it has further
    // parameters, because 105 is handled in the ELZAB list and 80 to 84 in the TANGO one.
    default: return {};
  }
}

}  // namespace

// ---- warehouse options ------------------------------------------------------------------

int OpenStockParams(ParamTable* table, int mode) { return ParamOpenStore(table, kStoreWarehouseOptions, 0, mode); }

int LoadStockParams() {
  StockStage read{};
  int rc = ReadOptionsPass(OpenStockParams, kStockOptions, &read);
  // Leaves before the first assignment, so both the global record and the environment keep their
  // old values. After a failed read the staged values are still copied below and the error is
  // returned.
  if (rc == kPassNotOpened) return -1;
  StockParams = read.params;
  Environment* env = EnvCurrent();
  env->cashRegisterModel = read.registerType;
  env->cashRegisterPort = read.registerPort;
  env->stockCashOption = static_cast<uint8_t>(read.codeLengthCheck);
  env->cashRegisterLog = static_cast<uint8_t>(read.transmissionLog);
  return rc;
}

int SaveStockParams() {
  StockStage write{};
  // Every entry of the table is written, so the stage must be complete: the record first, then the
  // four environment values. One left out would be stored as zero.
  write.params = StockParams;
  const Environment* env = EnvCurrent();
  write.registerType = env->cashRegisterModel;
  write.registerPort = env->cashRegisterPort;
  write.codeLengthCheck = static_cast<char>(env->stockCashOption);
  write.transmissionLog = static_cast<char>(env->cashRegisterLog);
  int rc = WriteOptionsPass(OpenStockParams, kStockOptions, &write);
  return rc == kPassNotOpened ? -1 : rc;
}

// ---- cash registers ----------------------------------------------------------------------

const CashRegisterFamilyInfo* CashRegisterFamilyAt(int family) {
  // The index follows the CashRegisterFamily order, so kFamilies must list its rows in that order.
  // With nine families, 0 to 8 give a row, and -1 or 9 give null.
  return family >= 0 && family < kCashRegisterFamilies ? &kFamilies[family] : nullptr;
}

int OpenCashRegisterParams(ParamTable* table, int mode) { return ParamOpenStore(table, kStoreCashRegisters, 0, mode); }

void ParamGetDigit(ParamTable* table, int number, char* out, char defaultCharacter) {
  // The unsigned cast keeps characters above 127 positive. The default 'G' (71) becomes 23, and
  // adding 48 to a stored 23 gives 'G' again.
  int value = static_cast<unsigned char>(defaultCharacter) - 48;
  ParamGetInt(table, number, &value, value);
  *out = static_cast<char>(value + 48);
}

void ParamPutDigit(ParamTable* table, int number, char character) {
  const int value = static_cast<unsigned char>(character) - 48;
  ParamPutInt(table, number, &value);
}

int LoadCashRegisterParamsFile() {
  ParamTable store{};
  if (OpenCashRegisterParams(&store, 0) != 0) return -1;
  CashRegisterParamsRecord read{};
  for (int family = 0; family < kCashRegisterFamilies; ++family) {
    const CashRegisterFamilyInfo& f = kFamilies[family];
    for (int k = 0; k < kRateSymbols; ++k) {
      char* symbol = &read.symbols[family][k];
      // The flag decides how a symbol is stored, and the saver must branch the same way. NOVITUS
      // reads parameter 106 as the text 'A', while ELZAB reads parameter 28 as the number 17 and
      // turns it into 'A'.
      if (f.textSymbols)
        ParamGetChar(&store, f.symbolParams[k], symbol, f.symbolDefaults[k]);
      else
        ParamGetDigit(&store, f.symbolParams[k], symbol, f.symbolDefaults[k]);
    }
    ReadOptions(&store, FurtherOf(family), &read);
  }
  ReadOptions(&store, kKept, &read);
  int rc = ClosePass(&store);
  // Copied whatever the pass returned, so after a failed read the record holds what was read,
  // while the caller gets the error.
  CashRegisterParams = read;
  return rc;
}

int SaveCashRegisterParamsFile() {
  // A reference is enough here, since saving only reads the record.
  const CashRegisterParamsRecord& params = CashRegisterParams;
  ParamTable store{};
  if (OpenCashRegisterParams(&store, 0) != 0) return -1;
  for (int family = 0; family < kCashRegisterFamilies; ++family) {
    const CashRegisterFamilyInfo& f = kFamilies[family];
    for (int k = 0; k < kRateSymbols; ++k) {
      const char symbol = params.symbols[family][k];
      // A text symbol goes out as a one-character 'C' parameter with its length given, because a
      // single char has no closing NUL.
      if (f.textSymbols)
        ParamPut(&store, f.symbolParams[k], 'C', &symbol, 1);
      else
        ParamPutDigit(&store, f.symbolParams[k], symbol);
    }
    WriteOptions(&store, FurtherOf(family), &params);
  }
  WriteOptions(&store, kKept, &params);
  // The result of closing is the result of the whole save, as the single writes above are not
  // checked one by one.
  return ClosePass(&store);
}
