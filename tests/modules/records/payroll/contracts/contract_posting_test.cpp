// A contract into the tax book from the register (the gross into the
// wages column, the payer's contributions into other expenses, each
// rewritten when posted again, the contract keeping its entries) and its
// payment order; the book, the contracts and the orders read back with
// python3-dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/text/cp_literal.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/contracts/contracts_fixture.h"

namespace QUIL_FILE_SCOPE {

using contest::Fields;
using uitest::Key;

// A key given once the screen before it has settled (a posting drops the
// keys typed ahead of its end).
void Then(int key) {
  uitest::Snap();
  Key(key);
}

class ContractPosting : public contest::ContractsTest {
 protected:
  void SetUp() override {
    ContractsTest::SetUp();
    SetYear(2026, "20260320");
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "Z"}, {"DAU", "19800315"},
                 {"KOD", "00-950"}, {"MIA", "WARSZAWA"}, {"ULI", "MARSZAŁKOWSKA"}, {"NRD", "10"}, {"NRM", "5"},
                 {"BAN", "PKO BP"}, {"KON", "12102010260000000000000001"}}});
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "ZNA"), "ZUS II ODDZIAŁ W WARSZAWIE"_cp);
    f4assign(BoundField(&TaxpayerBinding, "ZUL"), "SENATORSKA");
    f4assign(BoundField(&TaxpayerBinding, "ZDO"), "6");
    f4assign(BoundField(&TaxpayerBinding, "ZKO"), "00-917");
    f4assign(BoundField(&TaxpayerBinding, "ZMI"), "WARSZAWA");
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  void Contract(const char* type) {
    AddContracts(2026, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"IMI", "JAN"}, {"TYP", type}, {"TYT", "5"},
                         {"DAR", "20260310"}, {"DAW", "20260301"}, {"REC", "1"}, {"BRU", "3000"},
                         {"KEP", "292.80"}, {"KRP", "195.00"}, {"KWP", "50.10"}, {"FUP", "73.50"},
                         {"FUG", "3.00"}, {"NET", "2166.60"}}});
  }
  std::vector<std::string> Book(const std::string& fields) {
    return liststest::Utf8Rows(DbfRows(data + "/Q5DANE26.DBF", fields, "encoding='latin-1'"));
  }
  void RunRegister() { RunScreen([] { PayrollMenuDispatch(3); }); }
  // The engine's form stored, and its note of the cash book.
  static void Accept() {
    for (int key : {int(kKeyF2), int('t'), int(kKeyEnter)}) Then(key);
    Key(kKeyEsc);  // the submenu " Brutto  ZUS " stays until Esc
  }
  // The re-posting agreed and the form stored.
  static void Repost() {
    for (int key : {int(kKeyEnter), int('t'), int(kKeyF2), int('t')}) Then(key);
    Key(kKeyEsc);
  }
};

TEST_F(ContractPosting, TheGrossIsOneEntryAndASecondPostingRewritesIt) {
  Contract("1");
  Key('k');
  Key('b');
  Accept();
  Then(kKeyEsc);
  RunRegister();
  const std::vector<std::string> book = Book("ZRK,WYN,OP1,NA1,NA2,DAT,REC,LPO");
  ASSERT_EQ(book.size(), 1u) << AllShots();
  EXPECT_EQ(book[0], "7|3000.0|Umowa zlecenia|KOWALSKI|JAN|2026-03-10|1|1");
  EXPECT_EQ(Contracts(2026, "LPB,RKB,DAB,LPZ,DAZ"), (std::vector<std::string>{"1|1|2026-03-10|None|None"}));

  Key('k');
  Key('b');
  Repost();
  Then(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Book("ZRK,WYN").size(), 1u) << AllShots();
}

// The contributions go to the ZUS unit; an o dzieło contract is described
// as such in both entries.
TEST_F(ContractPosting, TheContributionsAreDescribedByTheContractsType) {
  struct Case {
    const char* type;
    const char* description;
  } cases[] = {{"1", "Umowa zlecenia"}, {"2", "Umowa o dzieło"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CloseTables();
    for (const char* f : {"/Q5UMOW26.DBF", "/Q5UMOW26.MDX", "/Q5DANE26.DBF", "/Q5DANE26.MDX"})
      std::remove((data + f).c_str());
    Contract(c.type);
    Key('k');
    Key('z');
    Accept();
    Key('k');
    Key('b');
    Accept();
    Then(kKeyEsc);
    RunRegister();
    const std::vector<std::string> book = Book("ZRK,INN,WYN,OP1,OP2,NA1");
    ASSERT_EQ(book.size(), 2u) << AllShots();
    EXPECT_EQ(book[0], std::string("8|614.4|0.0|") + c.description + "|KOWALSKI JAN|ZUS II ODDZIAŁ W WARSZAWIE");
    EXPECT_EQ(book[1], std::string("7|0.0|3000.0|") + c.description + "||KOWALSKI");
    EXPECT_EQ(Contracts(2026, "LPB,LPZ,RKZ,DAZ"), (std::vector<std::string>{"2|1|1|2026-03-10"}));
  }
}

// Esc in the engine's window leaves the contract's posting fields.
TEST_F(ContractPosting, ACancelledPostingChangesNothing) {
  Contract("1");
  Key('k');
  Key('b');
  Then(kKeyEsc);
  Then('t');
  Then(kKeyEsc);
  Then(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Contracts(2026, "LPB,RKB,DAB"), (std::vector<std::string>{"None|None|None"})) << AllShots();
}

TEST_F(ContractPosting, ThePaymentOrderOfAContract) {
  Contract("1");
  Key('p');
  Then(kKeyF2);
  Then(kKeyEsc);    // no print
  Then(kKeyEsc);
  RunRegister();
  EXPECT_EQ(liststest::Utf8Rows(DbfRows(data + "/Q5PLEW26.DBF", "KWO,DAP,SYP,TY1,NO1,NO2", "encoding='latin-1'")),
            (std::vector<std::string>{"2166.6|2026-03-10|UMOWA|umowa zlecenia z dnia 01-03/26|KOWALSKI|JAN"}))
      << AllShots();
}

}  // namespace
