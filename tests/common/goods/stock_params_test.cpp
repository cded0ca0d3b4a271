// The warehouse options and the cash-register settings: a new firm's stores
// get every parameter with its default (read back by dbfread), what the
// savers write is what the loaders read, rate symbols are kept as text for
// NOVITUS and TANGO/BRAVO and as the code less 48 for the other families,
// and a store that cannot be opened changes nothing.
#include "common/goods/stock_params.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "common/tables/settings.h"
#include "env/dbf/dbf.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/resource_dir.h"
#include "tests/common/catalogue_fixture.h"

extern const ResourceDirectory MainResources;

namespace QUIL_FILE_SCOPE {

int CommonTable() { return 1; }

// A code-page text as Python shows the bytes of a text parameter.
std::string Escaped(const char* text) {
  // Builds what Python's repr gives for such bytes: printable ASCII as it is, others as a
  // backslash, x and two lower-case hex digits, all in single quotes. Reading through unsigned
  // char matters, since a negative char for 0x9C would be printed as ffffff9c.
  std::string out = "'";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    char hex[8];
    if (*p >= 0x20 && *p < 0x7F && *p != '\\' && *p != '\'') {
      out += static_cast<char>(*p);
    } else {
      std::snprintf(hex, sizeof hex, "\\x%02x", *p);
      out += hex;
    }
  }
  return out + "'";
}

// Fixture that works on the parameter stores in the test firm's folder. The stores are read back
// by an independent Python reader, so an error shared by saver and loader still shows.
class StockParamsTest : public cattest::InstallationTest {
 protected:
  void SetUp() override {
    InstallationTest::SetUp();
    ExecutableInstance = &MainResources;
    ActiveInstance = &MainResources;
    EnvAddRcsObj(CommonTable, kMsgClassExe);
  }
  std::string Store(const char* name) { return dir->file("firm") + "/" + name; }
  // The rows of a store in file order: "K3 TY value" (texts as bytes
  // without their trailing blanks).
  std::string Rows(const char* name) {
    // The script picks the value column by the type letter: IN for I, CH for C, DO for D. Encoding
    // back to latin-1 restores the stored bytes, and [1:] drops the b in front of Python's byte
    // text. A row whose K1 and K2 are not both 1 stops the script and fails the test.
    std::string out;
    int rc = quiltest::Run("/usr/bin/python3 -c \"\n"
                           "import dbfread\n"
                           "for r in dbfread.DBF('" + Store(name) + "', encoding='latin-1'):\n"
                           "    assert (r['K1'], r['K2']) == (1, 1)\n"
                           "    text = repr(r['CH'].rstrip().encode('latin-1'))[1:]\n"
                           "    v = {'I': r['IN'], 'C': text, 'D': r['DO']}[r['TY']]\n"
                           "    print(r['K3'], r['TY'], v)\n"
                           "\" 2>&1",
                           &out);
    EXPECT_EQ(rc, 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
    return out;
  }
  // Turns the rows into a map from number and type to value, so "19 I 17" is found under "19 I" as
  // "17". A key that occurs twice is reported, because the map alone would hide it.
  std::map<std::string, std::string> RowsByKey(const char* name) {
    std::map<std::string, std::string> by;
    std::string rows = Rows(name);
    std::size_t start = 0;
    while (start < rows.size()) {
      std::size_t end = rows.find('\n', start);
      std::string line = rows.substr(start, end - start);
      // Splitting at the second blank keeps values with blanks whole, such as 'Dokument wydania
      // nr'.
      std::size_t second = line.find(' ', line.find(' ') + 1);
      EXPECT_EQ(by.count(line.substr(0, second)), 0u) << "two rows of " << line;
      by[line.substr(0, second)] = line.substr(second + 1);
      start = end == std::string::npos ? rows.size() : end + 1;
    }
    return by;
  }
};

TEST_F(StockParamsTest, ANewFirmGetsEveryWarehouseOptionWithItsDefault) {
  env->cashRegisterModel = 9;
  env->stockCashOption = 0;
  // Filled with junk beforehand, as are the env fields above, so a default that the loader fails
  // to set shows up.
  std::memset(&StockParams, 'x', sizeof StockParams);
  ASSERT_EQ(LoadStockParams(), 0) << ui->all();
  // Rows stand in the order in which they were added, not by number: 8, 9 and 10 come before 6 and
  // 7.
  EXPECT_EQ(Rows("Q5PAQS.DBF"),
            "1 C ''\n2 C ''\n4 C 'N'\n5 C 'N'\n8 C 'N'\n9 C 'N'\n10 C 'N'\n6 C 'N'\n7 C 'N'\n"
            "11 C 'Dokument wydania nr'\n12 C ''\n13 C 'N'\n14 C 'N'\n15 D 0.0\n16 D 0.0\n17 D 0.0\n18 C 'N'\n"
            "19 I 1\n20 I 1\n21 C " + Escaped("Dokument przyjęcia nr"_cp) + "\n22 C 'T'\n25 C 'N'\n23 I 1\n24 I 1\n"
            "26 C ''\n27 I 1\n28 C 'N'\n29 C 'N'\n33 C 'T'\n34 I 14\n35 I 14\n");
  // These settings live in env but come from the same store: rows 19 and 20 hold model and port,
  // 22 the cash option and 25 the log.
  EXPECT_EQ(env->cashRegisterModel, 1);
  EXPECT_EQ(env->cashRegisterPort, 1);
  EXPECT_EQ(env->stockCashOption, 'T');
  EXPECT_EQ(env->cashRegisterLog, 'N');
  EXPECT_EQ(StockParams.roundPrices, 'T');
  EXPECT_EQ(StockParams.priceFromMargin, 'N');
  EXPECT_EQ(StockParams.markOnChange, 'N');
  EXPECT_EQ(StockParams.minimumWarning, 'N');
  EXPECT_EQ(StockParams.marginA, 0);
  EXPECT_EQ(StockParams.defaultServicesMark, 14);
  // In memory texts are padded with blanks to their full width, here 19 characters and 59 blanks;
  // Rows shows them without the padding.
  EXPECT_EQ(std::string(StockParams.issueDocumentName), "Dokument wydania nr" + std::string(78 - 19, ' '));
  EXPECT_EQ(std::string(StockParams.issuer), std::string(25, ' '));
  // A second reading adds no row.
  ASSERT_EQ(LoadStockParams(), 0);
  // Missing rows are created on the first load, so the second one must find all 31.
  EXPECT_EQ(RowsByKey("Q5PAQS.DBF").size(), 31u);
}

TEST_F(StockParamsTest, WhatTheSaverWritesTheLoaderReads) {
  ASSERT_EQ(LoadStockParams(), 0);
  // Padded to full width, the form the loader gives back; the byte comparison at the end would
  // fail on an unpadded text.
  std::snprintf(StockParams.issuer, sizeof StockParams.issuer, "%-25s", "Jan Kowalski");
  std::snprintf(StockParams.collectorDir, sizeof StockParams.collectorDir, "%-50s", "/dane/kolektor");
  StockParams.priceFromMargin = 'T';
  StockParams.marginB = 12.5;
  StockParams.issuePrintPrices = 5;
  StockParams.defaultGoodsMark = 7;
  env->cashRegisterModel = 17;
  env->cashRegisterPort = 3;
  env->stockCashOption = 'N';
  env->cashRegisterLog = 'T';
  ASSERT_EQ(SaveStockParams(), 0) << ui->all();
  auto rows = RowsByKey("Q5PAQS.DBF");
  // Saving updates the existing rows and adds none.
  EXPECT_EQ(rows.size(), 31u);
  EXPECT_EQ(rows["1 C"], "'Jan Kowalski'");
  EXPECT_EQ(rows["14 C"], "'T'");
  EXPECT_EQ(rows["16 D"], "12.5");
  EXPECT_EQ(rows["19 I"], "17");
  EXPECT_EQ(rows["20 I"], "3");
  EXPECT_EQ(rows["22 C"], "'N'");
  EXPECT_EQ(rows["25 C"], "'T'");
  EXPECT_EQ(rows["24 I"], "5");
  EXPECT_EQ(rows["26 C"], "'/dane/kolektor'");
  EXPECT_EQ(rows["34 I"], "7");

  StockParamsRecord saved = StockParams;
  // Wiped along with model and port, so the values compared below can come from nothing but the
  // file.
  std::memset(&StockParams, 0, sizeof StockParams);
  env->cashRegisterModel = env->cashRegisterPort = 0;
  ASSERT_EQ(LoadStockParams(), 0);
  EXPECT_EQ(std::memcmp(&StockParams, &saved, sizeof saved), 0);
  EXPECT_EQ(env->cashRegisterModel, 17);
  EXPECT_EQ(env->cashRegisterPort, 3);
  EXPECT_EQ(env->stockCashOption, 'N');
  EXPECT_EQ(env->cashRegisterLog, 'T');
}

TEST_F(StockParamsTest, AStoreThatCannotBeOpenedChangesNothing) {
  quiltest::WriteFile(Store("Q5PAQS.DBF"), "not a table at all, not a table at all, not a table");
  quiltest::WriteFile(Store("Q5PAKF.DBF"), "not a table at all, not a table at all, not a table");
  // Recognisable junk shows whether a failed load touches the records. Defaults must not be put in
  // either, and the broken file has to keep its content.
  std::memset(&StockParams, 'x', sizeof StockParams);
  std::memset(&CashRegisterParams, 'y', sizeof CashRegisterParams);
  env->cashRegisterModel = 9;
  EXPECT_EQ(LoadStockParams(), -1);
  EXPECT_EQ(SaveStockParams(), -1);
  EXPECT_EQ(LoadCashRegisterParamsFile(), -1);
  EXPECT_EQ(SaveCashRegisterParamsFile(), -1);
  EXPECT_EQ(StockParams.roundPrices, 'x');
  EXPECT_EQ(CashRegisterParams.symbols[0][0], 'y');
  EXPECT_EQ(env->cashRegisterModel, 9);
  EXPECT_EQ(quiltest::ReadFile(Store("Q5PAQS.DBF")), "not a table at all, not a table at all, not a table");
}

TEST_F(StockParamsTest, RateSymbolsAreTextForNovitusAndTangoAndTheCodeLess48ForTheRest) {
  std::memset(&CashRegisterParams, 'y', sizeof CashRegisterParams);
  ASSERT_EQ(LoadCashRegisterParamsFile(), 0) << ui->all();
  // The key's type letter and the value's form both follow from textSymbols. A key missing from
  // the map yields an empty text, which no expected value equals.
  auto rows = RowsByKey("Q5PAKF.DBF");
  // Every family's six symbols with their defaults.
  for (int family = 0; family < kCashRegisterFamilies; ++family) {
    const CashRegisterFamilyInfo* f = CashRegisterFamilyAt(family);
    for (int k = 0; k < kRateSymbols; ++k) {
      std::string key = std::to_string(f->symbolParams[k]) + (f->textSymbols ? " C" : " I");
      std::string value = f->textSymbols ? std::string("'") + f->symbolDefaults[k] + "'"
                                         : std::to_string(f->symbolDefaults[k] - 48);
      EXPECT_EQ(rows[key], value) << f->title << " " << k;
      // In memory a symbol is a character for every family; the two forms differ in the file
      // alone.
      EXPECT_EQ(CashRegisterParams.symbols[family][k], f->symbolDefaults[k]) << f->title << " " << k;
    }
  }
  EXPECT_EQ(rows["106 C"], "'A'");   // NOVITUS 'A' as text
  EXPECT_EQ(rows["28 I"], "17");     // ELZAB 'A' as an integer
  EXPECT_EQ(rows["72 C"], "'A'");
  EXPECT_EQ(rows["76 C"], "'Z'");
  EXPECT_EQ(rows["1 I"], "1");
  EXPECT_EQ(rows["18 I"], "4");
  EXPECT_EQ(rows["45 I"], "2");
  EXPECT_EQ(rows["105 C"], "'T'");
  EXPECT_EQ(rows["81 C"], "'T'");
  EXPECT_EQ(rows["84 I"], "2");
  EXPECT_EQ(rows["71 C"], "''");
  // 54 symbol rows and 25 others make 79, so a superfluous row fails the test too.
  EXPECT_EQ(rows.size(), 9u * 6 + 3 + 4 + 1 + 5 + 1 + 11);
  EXPECT_EQ(CashRegisterParams.ps2000CodeLength, 4);
  EXPECT_EQ(CashRegisterParams.goodsNumberAsRegister, 'T');

  // Changed symbols go back the same way.
  CashRegisterParams.symbols[kFamilyNovitus][kSymbolBasic] = 'E';
  // Stored as 69 - 48 = 21, while the same 'E' for NOVITUS stays text. The '7' below becomes 55 -
  // 48 = 7.
  CashRegisterParams.symbols[kFamilyElzab][kSymbolBasic] = 'E';
  CashRegisterParams.symbols[kFamilyDsa][kSymbolExempt] = '7';
  CashRegisterParams.quantityDecimals = 3;
  ASSERT_EQ(SaveCashRegisterParamsFile(), 0);
  rows = RowsByKey("Q5PAKF.DBF");
  EXPECT_EQ(rows["106 C"], "'E'");
  EXPECT_EQ(rows["28 I"], "21");
  EXPECT_EQ(rows["89 I"], "7");
  EXPECT_EQ(rows["84 I"], "3");
  CashRegisterParamsRecord saved = CashRegisterParams;
  // With the record wiped, equality after loading proves that both kinds of storage are turned
  // back into the same characters.
  std::memset(&CashRegisterParams, 0, sizeof CashRegisterParams);
  ASSERT_EQ(LoadCashRegisterParamsFile(), 0);
  EXPECT_EQ(std::memcmp(&CashRegisterParams, &saved, sizeof saved), 0);
}

TEST_F(StockParamsTest, DigitParametersKeepTheCodeLess48) {
  ParamTable store{};
  ASSERT_EQ(OpenCashRegisterParams(&store, 0), 0);
  struct Case {
    char put;
    int stored;
  };
  // The rule is plain subtraction without a range check: 'Z' gives 90 - 48 = 42, and a blank gives
  // 32 - 48 = -16, which must survive the round trip as a negative number.
  const Case cases[] = {{'0', 0}, {'9', 9}, {'A', 17}, {'Z', 42}, {' ', -16}};
  // Every case gets a number of its own from here on, so no case reads the row of another.
  int number = 200;
  for (const Case& c : cases) {
    ParamPutDigit(&store, number, c.put);
    int raw = 0;
    // The default 99 matches no expected value, so a row that was not written cannot pass.
    ParamGetInt(&store, number, &raw, 99);
    EXPECT_EQ(raw, c.stored) << c.put;
    char back = 0;
    ParamGetDigit(&store, number, &back, '5');
    EXPECT_EQ(back, c.put);
    ++number;
  }
  char missing = 0;
  // This number has not been used yet. The default 'C' is returned and also stored, as 67 - 48 =
  // 19, which is why the integer read below gives 19 and not its own default 99.
  ParamGetDigit(&store, number, &missing, 'C');
  EXPECT_EQ(missing, 'C');
  int raw = 0;
  ParamGetInt(&store, number, &raw, 99);
  EXPECT_EQ(raw, 19);
  EXPECT_EQ(store.errorState, 0);
  // The test opened this store itself and so closes it itself.
  d4close(store.table);
}

}  // namespace
