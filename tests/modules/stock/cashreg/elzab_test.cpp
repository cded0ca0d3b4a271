// The ELZAB driver with small programs standing in for the maker's
// communication programs in the data root: the files each is given, its
// argument vector, the log line, the refusals before anything runs and
// the failures of a program told with their description.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/text/cp_literal.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/drivers/elzab/elzab_driver.h"
#include "modules/stock/cashreg/register_actions.h"
#include "platform/console.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class Elzab : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026, "20260310");
    ASSERT_EQ(LoadStockParams(), 0);
    ASSERT_EQ(LoadCashRegisterParamsFile(), 0);
    env->cashRegisterModel = 4;
    env->cashRegisterPort = 2;
    env->stockCashOption = 'T';
    CashRegisterParams.elzabEcrNumber = 1;
    CashRegisterParams.goodsNumberAsRegister = 'N';
    CashRegisterParams.elzabUnitDecimals = 2;
    CashRegisterParams.elzabBarcode = 'N';
    root_ = RegisterProgramFile("");
    logStart_ = quiltest::ReadFile(std::string(EnvGetDataRootPath()) + ErrLogName()).size();
  }
  std::string Logged() { return quiltest::ReadFile(std::string(EnvGetDataRootPath()) + ErrLogName()).substr(logStart_); }
  // A program standing in for a communication program: it writes its
  // arguments, one a line, into "<name>.args", copies its output file from
  // "<name>.out" when there is one, and ends with the code of "<name>.rc".
  void StandIn(const std::string& name) {
    const std::string path = root_ + name;
    for (const char* left : {".args", ".out", ".rc"}) std::remove((path + left).c_str());
    quiltest::WriteFile(path,
                        "#!/bin/sh\n"
                        "n=$(basename \"$0\")\n"
                        "printf '%s\\n' \"$@\" > \"$n.args\"\n"
                        "[ -f \"$n.out\" ] && [ -n \"$2\" ] && cp \"$n.out\" \"$2\"\n"
                        "exit $(cat \"$n.rc\" 2>/dev/null || echo 0)\n");
    ::chmod(path.c_str(), 0755);
  }
  std::string File(const std::string& name) { return quiltest::ReadFile(root_ + name); }
  bool Told(const std::string& utf8) {
    for (const std::string& shot : Snapshots())
      if (maintest::Shows(shot, utf8)) return true;
    return false;
  }
  std::string Shots() {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static void Box() {
    Snap();
    Key(kKeyEnter);
  }
  std::string root_;
  std::size_t logStart_ = 0;
};

std::string Padded(const char* text, std::size_t n) {
  std::string s(text);
  s.resize(n, ' ');
  return s;
}

// The goods of record 7 sent: "ses600.plu" with the header and the PLU
// record (the name's 19 characters in 852), "ztowar.exe" run with the
// file's name alone, the log line; "zctowar.exe" for prices only.
TEST_F(Elzab, APluIsWrittenForTheProgramAndItsNameOnlyGoesAsArgument) {
  StandIn("ztowar.exe");
  StandIn("zctowar.exe");
  const std::string name = Padded("Chleb żytni"_cp, 40), code = Padded("123", 18);
  std::string plu;
  ASSERT_TRUE(elzab::PluNumber(code.c_str(), 18, 7, &plu));
  EXPECT_EQ(plu, "00007");
  EXPECT_EQ(elzab::SendPlu(5, plu, name.c_str(), 40, 12.35, 1, "0", 0), 0);
  EXPECT_EQ(File("ses600.plu"), "#1\n#\n#\n$7\tChleb \xBEytni        \t1\t5\t2\t1\t0\t0\t1235\t0\n");
  EXPECT_EQ(File("ztowar.exe.args"), "ses600.plu\n");
  EXPECT_NE(Logged().find(" ELZAB ztowar.exe, @123, $7"), std::string::npos) << Logged();
  EXPECT_EQ(elzab::SendPlu(5, plu, name.c_str(), 40, 12.35, 1, "0", 1), 0);
  EXPECT_EQ(File("zctowar.exe.args"), "ses600.plu\n");

  // Prices to the grosz, and a name that a shell would read as commands.
  struct Case {
    double price;
    const char* grosze;
  } cases[] = {{12.346, "1235"}, {12.344, "1234"}, {1.005, "100"}};
  for (const Case& c : cases) {
    ASSERT_EQ(elzab::SendPlu(5, plu, name.c_str(), 40, c.price, 1, "0", 0), 0);
    EXPECT_NE(File("ses600.plu").find(std::string("\t") + c.grosze + "\t0\n"), std::string::npos) << c.price;
  }
  const std::string odd = Padded("a\"b;c$(x)`d`", 40);
  ASSERT_EQ(elzab::SendPlu(5, plu, odd.c_str(), 40, 1, 1, "0", 0), 0);
  EXPECT_EQ(File("ztowar.exe.args"), "ses600.plu\n");
  EXPECT_NE(File("ses600.plu").find("a\"b;c$(x)`d`"), std::string::npos);
}

// The PLU number from the goods code when the code is the register's goods
// number; its refusals.
TEST_F(Elzab, TheGoodsCodeAsTheRegistersNumber) {
  CashRegisterParams.goodsNumberAsRegister = 'T';
  for (int i = 0; i < 3; ++i) Box();
  struct Case {
    const char* code;
    long recno;
    bool ok;
    const char* plu;
  } cases[] = {{"00123", 1, true, "123"}, {"12A", 1, false, nullptr}, {"123456", 1, false, nullptr}};
  for (const Case& c : cases) {
    const std::string code = Padded(c.code, 18);
    std::string plu;
    EXPECT_EQ(elzab::PluNumber(code.c_str(), 18, c.recno, &plu), c.ok) << c.code;
    if (c.ok) EXPECT_EQ(plu, c.plu);
  }
  CashRegisterParams.goodsNumberAsRegister = 'N';
  const std::string code = Padded("1", 18);
  std::string plu;
  EXPECT_FALSE(elzab::PluNumber(code.c_str(), 18, 30001, &plu));
  EXPECT_TRUE(Told("Kod zawiera znak różny od cyfry - 12A")) << Shots();
  EXPECT_TRUE(Told("Za duża ilość znaków w kodzie dla danej kasy - 123456")) << Shots();
  EXPECT_TRUE(Told("Błąd numeru towaru")) << Shots();
}

// A missing program, a program ending with code 3 (the third line of
// "Koment.txt" told), the same without "Koment.txt", and a register number
// of 0 (nothing run).
TEST_F(Elzab, AFailedProgramIsToldWithItsDescription) {
  const std::string name = Padded("Chleb", 40);
  for (int i = 0; i < 4; ++i) Box();
  std::remove((root_ + "ztowar.exe").c_str());
  EXPECT_EQ(elzab::SendPlu(5, "00007", name.c_str(), 40, 1, 1, "0", 0), -1);
  StandIn("ztowar.exe");
  quiltest::WriteFile(root_ + "ztowar.exe.rc", "3\n");
  quiltest::WriteFile(root_ + "Koment.txt", "jeden\ndwa\nBrak papieru w kasie\ncztery\n");
  EXPECT_EQ(elzab::SendPlu(5, "00007", name.c_str(), 40, 1, 1, "0", 0), -1);
  std::remove((root_ + "Koment.txt").c_str());
  EXPECT_EQ(elzab::SendPlu(5, "00007", name.c_str(), 40, 1, 1, "0", 0), -1);
  std::remove((root_ + "ztowar.exe.args").c_str());
  CashRegisterParams.elzabEcrNumber = 0;
  EXPECT_EQ(elzab::SendPlu(5, "00007", name.c_str(), 40, 1, 1, "0", 0), -1);
  EXPECT_EQ(File("ztowar.exe.args"), "");
  EXPECT_TRUE(Told("Brak programu komunikacyjnego ZTOWAR.EXE w katalogu")) << Shots();
  EXPECT_TRUE(Told("Program komunikacyjny ZTOWAR.EXE zgłosił błąd numer 3.")) << Shots();
  EXPECT_TRUE(Told("Brak papieru w kasie")) << Shots();
  EXPECT_TRUE(Told("Błąd odczytu lub brak pliku opisu błędów Koment.txt")) << Shots();
  EXPECT_TRUE(Told("Błąd numeru kasy.")) << Shots();
}

// The price list and the sales of one PLU read from the programs' output.
TEST_F(Elzab, ThePriceListAndTheSalesFromTheProgramsFiles) {
  StandIn("towarmax.exe");
  quiltest::WriteFile(root_ + "towarmax.exe.out",
                      "#1\n#\n#\n$7\tChleb \xBEytni        \t1\t5\t2\t1\t0\t0\t1235\t0\n"
                      "$8\tMleko              \t2\t3\t2\t1\t0\t0\t299\t0\n");
  const std::string path = data + "/cennik.cen";
  std::FILE* file = std::fopen(path.c_str(), "w+");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(elzab::ReadPriceList(file), 0);
  std::fclose(file);
  EXPECT_EQ(File("towarmax.exe.args"), "ass600.plu\nses600.plu\n");
  EXPECT_EQ(File("ass600.plu"), "#1\n#\n#\n");
  EXPECT_EQ(quiltest::ReadFile(path), std::string("7\tChleb ") + "ży"_cp + "tni        \t1\t        12.3500\t5\n" +
                                          "8\tMleko              \t2\t         2.9900\t3\n");

  StandIn("otsprzed.exe");
  quiltest::WriteFile(root_ + "otsprzed.exe.out", "#1\n#\n#\n$7\t3.5\t4322\n");
  double quantity = 0, value = 0;
  EXPECT_EQ(elzab::ReadPluSales("00007", &quantity, &value), 0);
  EXPECT_DOUBLE_EQ(quantity, 3.5);
  EXPECT_DOUBLE_EQ(value, 43.22);
  EXPECT_EQ(File("ass600.plu"), "#1\n#\n#\n$7\n");
  // A report of another PLU is not taken, silently.
  EXPECT_EQ(elzab::ReadPluSales("00008", &quantity, &value), -1);
}

// " Kasa " / " Cennik " over an empty goods register: of the three PLU lines
// the programs give, the middle one has eight TABs; the other two become
// goods, and the one left out is told by its line and logged.
TEST_F(Elzab, APriceListLineThatCannotBeReadIsToldAndTheOthersTaken) {
  StandIn("towarmax.exe");
  quiltest::WriteFile(root_ + "towarmax.exe.out",
                      "#1\n#\n#\n$7\tChleb razowy       \t1\t5\t2\t1\t0\t0\t1235\t0\n"
                      "$9\tKawa               \t1\t5\t2\t1\t0\t0\t2999\n"
                      "$8\tMleko              \t2\t3\t2\t1\t0\t0\t299\t0\n");
  ASSERT_EQ(OpenGoodsTable(0), 0);
  Key('t');  // "Czy odczytać cennik z kasy ?"
  Box();
  RunScreen([] { CashPriceListAction(0); });
  d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  EXPECT_EQ(DbfRows(data + "/Q5TOWA26.DBF", "KOD,NA1,CSB"),
            (std::vector<std::string>{"7|Chleb razowy|12.35", "8|Mleko|2.99"}));
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Told("Pominięto wiersze cennika z kasy, których nie można odczytać: 1.")) << Shots();
  EXPECT_TRUE(Told("Pierwszy z nich (wiersz 5 zbioru ses600.plu):")) << Shots();
  EXPECT_TRUE(Told("$9 Kawa                1 5 2 1 0 0 2999")) << Shots();
  EXPECT_NE(Logged().find(" ses600.plu, wiersz 5: $9\tKawa"), std::string::npos) << Logged();
}

// The transfer of an ELZAB opens no port: it writes the programs' line
// settings, the register number and the port, into "KONFIG.TXT"; the goods
// go through the layer with the question of prices only asked once.
TEST_F(Elzab, TheTransferWritesTheProgramsConfigurationAndAsksPricesOnlyOnce) {
  StandIn("ztowar.exe");
  StandIn("zctowar.exe");
  std::remove((root_ + "KONFIG.TXT").c_str());
  RegisterPriceOnly() = -1;
  Key(kKeyEsc);  // "Czy przesłać tylko cenę towaru ?": whole records
  const int waits = platform::HeadlessExhaustedWaits();
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  const std::string name = Padded("Chleb", 40), code = Padded("123", 18);
  RegisterGoods g;
  g.group = 5;
  g.code = code.c_str();
  g.codeLen = 18;
  g.name = name.c_str();
  g.nameLen = 40;
  g.price = 1;
  g.recno = 7;
  EXPECT_EQ(KFSendTow(g), 0);
  g.recno = 8;
  EXPECT_EQ(KFSendTow(g), 0);
  CloseRegisterTransfer();
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), waits);  // no second question
  EXPECT_EQ(File("KONFIG.TXT"), "$1\tCOM2:9600:MUX0:1\t3\r\n");
  EXPECT_EQ(File("ztowar.exe.args"), "ses600.plu\n");
  EXPECT_EQ(File("zctowar.exe.args"), "");
  EXPECT_NE(File("ses600.plu").find("$8\t"), std::string::npos);
}

}  // namespace
