// The turnover lists on the headless console: the purchase register's
// fixture with contractors, goods and services cards of the firm, and
// documents and positions that name them.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/text/codepage.h"
#include "modules/vat/registers/purchase_fields.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace turnovertest {

struct Card {
  const char* code;
  const char* name;
  int type = 0;  // TYP: 1 supplier only, 2 customer only
};

class TurnoverScreen : public purchasetest::PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    MainOptions.sharedContractors = 'N';
  }
  void TearDown() override {
    d4close_all(s);
    ContractorsBinding.table = nullptr;
    GoodsBinding.table = nullptr;
    ServicesBinding.table = nullptr;
    PurchaseScreen::TearDown();
  }
  // Contractor cards with NET, VAT and BRU left as a previous run of
  // another program might have left them (they must stay so).
  void AddCards(std::initializer_list<Card> cards) {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* t = ContractorsBinding.table;
    for (const Card& c : cards) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(BoundField(&ContractorsBinding, "KOD"), c.code);
      f4assign(BoundField(&ContractorsBinding, "NA1"), Utf8ToCodePage(c.name).c_str());
      f4assign_long(BoundField(&ContractorsBinding, "TYP"), c.type);
      f4assign_double(BoundField(&ContractorsBinding, "NET"), 7.77);
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    ContractorsBinding.table = nullptr;
  }
  // A document of the contractor with the code; its REC.
  static long AddOf(const char* code, purchasetest::Document d, double krn = 0, double krv = 0, double kvo = 0) {
    long rec = AddDocument(d);
    DbfTable* t = PurchaseTable();
    PdSetText(kPdKDO, code);
    PdSetNumber(kPdKRN, krn);
    PdSetNumber(kPdKRV, krv);
    PdSetNumber(kPdKVO, kvo);
    EXPECT_EQ(d4write(t, d4recno(t)), 0);
    EXPECT_EQ(d4flush(t), 0);
    return rec;
  }
  std::string ContractorsFile() const { return data + "/Q5KHNT.DBF"; }
  static std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A python3 script's output over the given file (its lines).
  std::vector<std::string> Script(const std::string& body, const std::string& file) {
    const std::string path = dir->file("script.py");
    quiltest::WriteFile(path, "import sys, dbfread\nt = list(dbfread.DBF(sys.argv[1], char_decode_errors='replace'))\n" + body);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + path + " '" + file + "'", &out), 0) << out;
    std::vector<std::string> lines;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
  // The row of the snapshot that shows the text, or "".
  static std::string RowWith(const std::string& snapshot, const std::string& text) {
    for (const std::string& row : screentest::Lines(snapshot))
      if (row.find(text) != std::string::npos) return row;
    return {};
  }
};

}  // namespace turnovertest
