// The cash-register layer and the CR280 driver: the checks of codes,
// departments and record numbers; the frames a CR280 PLUS receives on a
// simulated register at the far end of COM2 for a price list, a sales
// report and a price-list reading; the answers that end them; and the
// goods the price list and the report change (read back by dbfread).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/drivers/cr280/cr280_driver.h"
#include "modules/stock/cashreg/register_actions.h"
#include "tests/modules/stock/cashreg/register_fixture.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/other_station.h"
#include "tests/support/simulated_line.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

constexpr char kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kDle = 0x10;

class CashRegister : public cashregtest::RegisterScreen {
 protected:
  // A CR280 PLUS speaking in STX ... ETX check frames.
  CashRegister() : RegisterScreen(3, cashregtest::EndFramer(std::string(1, kEtx), 1)) {}
  void Prepare() override {
    SetYear(2026, "20260310");
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
  }
  void AddGoods(const char* code, const char* name, double gross, int group, char state = 'A', double stock = 20) {
    if (!GoodsBinding.table) ASSERT_EQ(OpenGoodsTable(0), 0);
    DbfTable* g = GoodsBinding.table;
    ASSERT_EQ(d4append_start(g, 0), 0);
    d4blank(g);
    f4assign(goods::G(goods::kKod), code);
    f4assign(goods::G(goods::kNa1), name);
    f4assign_char(goods::G(goods::kSta), state);
    f4assign_long(goods::G(goods::kDzi), group);
    f4assign_long(goods::G(goods::kVst), 1);
    f4assign_double(goods::G(goods::kVss), 23);
    f4assign_double(goods::G(goods::kCsb), gross);
    f4assign_double(goods::G(goods::kCsn), 10.04);
    f4assign_double(goods::G(goods::kIlo), stock);
    ASSERT_EQ(d4append(g), 0);
    d4flush(g);
  }
  std::vector<std::string> Goods(const char* fields) { return DbfRows(data + "/Q5TOWA26.DBF", fields); }
};

RegisterGoods Bread(const std::string& code, const std::string& name) {
  RegisterGoods g;
  g.group = 5;
  g.code = code.c_str();
  g.codeLen = static_cast<int>(code.size());
  g.name = name.c_str();
  g.nameLen = static_cast<int>(name.size());
  g.price = 12.35;
  g.vat = 1;
  g.date = "20260310";
  g.recno = 1;
  return g;
}

std::string Padded(const char* text, std::size_t n) {
  std::string s(text);
  s.resize(n, ' ');
  return s;
}

// The checks of the layer, each refusal with its message.
TEST_F(CashRegister, CodesDepartmentsAndRecordNumbersAreChecked) {
  for (int i = 0; i < 5; ++i) Box();  // the five refusals below
  EXPECT_EQ(CheckDepartmentNumber(16, "123", 3), 0);
  EXPECT_EQ(CheckDepartmentNumber(17, "123   ", 6), -1);
  EXPECT_TRUE(Told("Niedopuszczalny numer działu/grupy 17 (1-16) dla 123")) << Shots();
  EXPECT_EQ(CheckCodeLength(5, "12345     ", 10), 0);
  EXPECT_EQ(CheckCodeLength(5, "123456    ", 10), -1);
  EXPECT_TRUE(Told("Za duża ilość znaków w kodzie dla danej kasy - 123456")) << Shots();
  env->stockCashOption = 'N';
  EXPECT_EQ(CheckCodeLength(5, "123456789", 9), 0);
  EXPECT_EQ(CheckCodeDigits("0000000012A", 11), -1);
  EXPECT_TRUE(Told("Kod zawiera znak różny od cyfry - 0000000012A")) << Shots();
  EXPECT_EQ(CheckCodeDigitsOrBlanks("   12 3", 7), 0);
  EXPECT_EQ(CheckCodeFirstDigit("0123", 4), -1);

  // Record numbers as the four digits of a DSA4000S PLU: every record from
  // 1 to 9999 keeps its own number; one that does not fit is refused.
  struct Case {
    long recno;
    int rc;
    const char* code;
  } cases[] = {{1, 0, "0001"}, {40, 0, "0040"}, {399, 0, "0399"}, {9999, 0, "9999"}, {10000, -1, nullptr}};
  for (const Case& c : cases) {
    const char* code = "ABC";
    int codeLen = 3;
    const char* barcode = nullptr;
    int barcodeLen = 0;
    EXPECT_EQ(FormatFixedDigits('T', c.recno, 4, &code, &codeLen, &barcode, &barcodeLen), c.rc) << c.recno;
    if (c.rc == 0) {
      EXPECT_EQ(std::string(code, static_cast<std::size_t>(codeLen)), c.code);
      EXPECT_EQ(std::string(barcode, static_cast<std::size_t>(barcodeLen)), "ABC");
    }
  }
  EXPECT_TRUE(Told("Błąd numeru towaru")) << Shots();
  const char* code = "ABC";
  int codeLen = 3;
  const char* barcode = nullptr;
  int barcodeLen = 0;
  EXPECT_EQ(FormatFixedDigits('N', 40, 4, &code, &codeLen, &barcode, &barcodeLen), 0);
  EXPECT_EQ(std::string(barcode, static_cast<std::size_t>(barcodeLen)), "0");
  EXPECT_EQ(std::string(code, 3), "ABC");
}

// The PLU frame of a CR280 PLUS: the code filled with '0', the department,
// the VAT letter, three zero bytes, the price in hundredths, the first
// eight characters of the name through table A, ETX and the check.
TEST_F(CashRegister, ThePluFrameOfACr280Plus) {
  const std::string name = Padded("Chleb żytni"_cp, 40), code = Padded("123", 18);
  const std::string frame = cr280::PluFrame(3, 5, code.c_str(), 18, name.c_str(), 40, 12.35, 1, '0');
  std::string expected = std::string(1, kStx) + "P0" + "0000000000123" + "05" + "1" + std::string(3, '\0') +
                         "00001235" + "Chleb " + "\x9E" + "y" + "    " + kEtx;
  expected += static_cast<char>(0xE5);
  EXPECT_EQ(frame, expected);
  EXPECT_EQ(frame.size(), 44u);
  // PLUS3: blanks fill the code, four blanks before ETX; THER3: table B.
  const std::string plus3 = cr280::PluFrame(14, 5, code.c_str(), 18, name.c_str(), 40, 0, 7, '1');
  EXPECT_EQ(plus3.size(), 48u);
  EXPECT_EQ(plus3.substr(2, 14), "1          123");
  EXPECT_EQ(plus3.substr(18, 1), "0");  // kind 7 goes as '0'
  EXPECT_EQ(plus3.substr(22, 8), "00000000");
  const std::string ther3 = cr280::PluFrame(7, 5, code.c_str(), 18, name.c_str(), 40, 1, 1, '0');
  EXPECT_EQ(static_cast<unsigned char>(ther3[36]), 0x9F);  // ż in table B
  // A code with a letter fails the PLUS digit test.
  const std::string bad = Padded("12A", 18);
  EXPECT_TRUE(cr280::PluFrame(3, 5, bad.c_str(), 18, name.c_str(), 40, 1, 1, '0').empty());
}

// " Cennik " on a CR280 PLUS: the port opened and logged, the active goods
// sent as one frame each, EOT at the end; the inactive goods is not sent.
TEST_F(CashRegister, ThePriceListGoesOutFrameByFrame) {
  AddGoods("123", "Chleb żytni"_cp, 12.35, 5);
  AddGoods("124", "Bułka"_cp, 0.5, 5, 'N');
  Line().Start([](const std::string& unit, bool framed) {
    quiltest::SimulatedLine::Answer a;
    if (framed) a.bytes = std::string(1, kAck);
    return a;
  });
  uitest::Key('t');  // "Czy przesłać cennik spisu do kasy ?"
  RunScreen([] { CashPriceListAction(0); });
  const std::vector<std::string> frames = Line().Frames();
  ASSERT_EQ(frames.size(), 1u) << Logged();
  EXPECT_EQ(frames[0].substr(0, 16), std::string(1, kStx) + "P00000000000123");
  EXPECT_EQ(static_cast<unsigned char>(frames[0].back()), 0xE5);
  EXPECT_EQ(BareBytesSoon(1), std::string(1, kEot));
  EXPECT_NE(Logged().find(" CR280 PLUS, COM2"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find("KFSendTow"), std::string::npos) << Logged();
}

// The answers to a PLU frame: EOT every time gives seven sends and the
// message; DLE ';' then ACK among the next bytes counts as sent.
TEST_F(CashRegister, ARegisterAnsweringEotIsGivenUpAfterSevenSends) {
  const std::string name = Padded("Chleb", 40), code = Padded("123", 18);
  struct Case {
    std::string answer;
    int rc;
    std::size_t frames;
  } cases[] = {{std::string(1, kEot), -1, 7}, {std::string{kDle, ';', 'x', 'y', kAck}, 0, 1}};
  for (const Case& c : cases) {
    port_.reset();  // a fresh line for each case
    Line().Start([answer = c.answer](const std::string&, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (framed) a.bytes = answer;
      return a;
    });
    if (c.rc != 0) {
      Box(kKeyEnter);  // message 41
      uitest::Key('x');            // taken by the look for a break
      Box(kKeyEsc);                // question 47: not again
    }
    const std::size_t before = Line().Frames().size();
    ASSERT_EQ(OpenRegisterTransfer(), 0) << Logged();
    EXPECT_EQ(KFSendTow(Bread(code, name)), c.rc);
    CloseRegisterTransfer();
    EXPECT_EQ(Line().Frames().size() - before, c.frames) << Logged();
  }
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !")) << Shots();
}

// A 58-byte record of a CR280 PLUS: code 123, department 5, letter '1',
// price, name, quantity and value, ETX and the check over bytes 1 to 56.
std::string Record(const char* quantity, const char* value, const char* name = "Chleb \x9Ey    ") {
  std::string r = std::string(1, kStx) + "p0" + "0000000000123" + "05" + "1" + std::string(3, '\0') + "00001235" +
                  name + quantity + value + kEtx;
  int x = 0;
  for (std::size_t i = 1; i < r.size(); ++i) x ^= static_cast<unsigned char>(r[i]);
  return r + static_cast<char>(x);
}

std::string Status(char digit) { return std::string(1, kStx) + "S0" + digit + "000000"; }

// A register answering a sales request with the record given, as the
// protocol goes: ACK, ENQ after EOT, the record after ACK, the status
// frame after the next ACK.
quiltest::SimulatedLine::Responder SalesRegister(std::string record) {
  return [record, acks = 0](const std::string& unit, bool framed) mutable {
    quiltest::SimulatedLine::Answer a;
    if (framed) {
      acks = 0;
      a.bytes = std::string(1, kAck);
    } else if (unit[0] == kEot) {
      a.bytes = std::string(1, kEnq);
    } else if (unit[0] == kAck) {
      ++acks;
      a.bytes = acks == 1 ? record : acks == 2 ? Status('0') : std::string(1, kAck);
    }
    return a;
  };
}

// " Raport ": the request of 31 bytes (check 0x43), the record's quantity 3
// and value 37.05; the stock lowered by 3 and its values from 17.
TEST_F(CashRegister, TheSalesReportLowersTheStock) {
  AddGoods("123", "Chleb żytni"_cp, 12.35, 5);
  Line().Start(SalesRegister(Record("0003", "0000003705")));
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  const std::string name = Padded("Chleb żytni"_cp, 40), code = Padded("123", 18);
  double quantity = 0, value = 0;
  EXPECT_EQ(KFRapTow(Bread(code, name), &quantity, &value), 0);
  CloseRegisterTransfer();
  EXPECT_DOUBLE_EQ(quantity, 3);
  EXPECT_DOUBLE_EQ(value, 37.05);
  const std::vector<std::string> frames = Line().Frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0].size(), 31u);
  EXPECT_EQ(static_cast<unsigned char>(frames[0].back()), 0x43);

  // The whole action: the value told, the list, both questions yes.
  port_.reset();
  Line().Start(SalesRegister(Record("0003", "0000003705")));
  uitest::Key('t');       // "Czy pobrać raport o ilości sprzedanych towarów ?"
  Box(kKeyEnter);  // the value sold
  Box(kKeyEsc);            // the list "Raport."
  uitest::Key('t');        // "Czy aktualizować stan spisu o raport kasowy ?"
  uitest::Key('t');        // "Czy na pewno aktualizować ..."
  Box();                   // "Spis zaktualizowany."
  RunScreen([] { CashReportAction(0); });
  EXPECT_TRUE(Told("Wartość brutto sprzedaży towarów =        37.05")) << Shots();
  EXPECT_TRUE(Told("Spis zaktualizowany.")) << Shots();
  EXPECT_EQ(Goods("KOD,ILO,WSB"), (std::vector<std::string>{"123|17.0|209.95"}));
}

// Bad answers to a sales request: a record with a wrong check, a status
// frame with the paper out; each is told and gives no figures.
TEST_F(CashRegister, ABadRecordOrStatusEndsTheSalesRead) {
  std::string garbled = Record("0003", "0000003705");
  garbled.back() = static_cast<char>(garbled.back() ^ 1);
  struct Case {
    const char* what;
    std::string record;
    const char* told;
  } cases[] = {{"check", garbled, nullptr}, {"paper", Status('4'), "Brak papieru"}};
  const std::string name = Padded("Chleb", 40), code = Padded("123", 18);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uitest::Snapshots().clear();
    Box(kKeyEnter);  // the register's fault
    Box(kKeyEnter);  // message 41
    uitest::Key('x');            // taken by the look for a break
    Box(kKeyEsc);                // question 47: not again
    port_.reset();  // a fresh line for each case
    Line().Start(SalesRegister(c.record));
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    double quantity = 0, value = 0;
    EXPECT_EQ(KFRapTow(Bread(code, name), &quantity, &value), -1);
    CloseRegisterTransfer();
    if (c.told) EXPECT_TRUE(Told(c.told)) << Shots();
    EXPECT_EQ(quantity, 0);
  }
}

// A register's price list read into an empty goods register: two records,
// then EOT; "cennik.cen" holds the lines, the new goods their fields.
TEST_F(CashRegister, ThePriceListOfTheRegisterBecomesNewGoods) {
  const std::vector<std::string> records = {Record("0000", "0000000000"),
                                           Record("0000", "0000000000", "Mleko      =")};
  Line().Start([records, sent = std::size_t(0), enqs = 0](const std::string& unit, bool framed) mutable {
    quiltest::SimulatedLine::Answer a;
    if (framed) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot) a.bytes = std::string(1, kEnq);
    else if (unit[0] == kAck) a.bytes = sent < records.size() ? records[sent++] : std::string(1, kEot);
    return a;
  });
  ASSERT_EQ(OpenGoodsTable(0), 0);
  const std::string path = data + "/cennik.cen";
  std::FILE* file = std::fopen(path.c_str(), "w+");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(kasfis_cennik_odczyt(file), 0);
  CloseRegisterTransfer();
  std::fflush(file);
  EXPECT_EQ(quiltest::Utf8(quiltest::ReadFile(path).c_str()),
            "0000000000123\tChleb ży    \t1\t12.350000\t5\n0000000000123\tMleko      =\t1\t12.350000\t5\n");
  // A line of kind 6 becomes kind 1 at the basic rate, '=' kind 13 at 0.
  std::fputs("777\tWoda\t6\t2.460000\t3\n888\tZwrot\t=\t1.000000\t3\n", file);
  EXPECT_EQ(ImportPriceListFile(file), 0);
  std::fclose(file);
  d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  // Read as bytes: the name's letter is the program's own byte for "ż".
  EXPECT_EQ(DbfRows(data + "/Q5TOWA26.DBF", "KOD,NA1,VST,VSS,CSB,CSN,DZI,ILO,STA,RYT,RTY,NAS,TYZ,TYK,TYP",
                    "encoding='latin-1'"),
            (std::vector<std::string>{
                "0000000000123|Chleb \xC2\xA7y|1|23.0|12.35|10.0407|5|0.0|A|3|1|1|1|1|1",
                "0000000000123|Mleko      =|1|23.0|12.35|10.0407|5|0.0|A|3|1|1|1|1|1",
                "777|Woda|1|23.0|2.46|2.0|3|0.0|A|3|1|1|1|1|1", "888|Zwrot|13|0.0|1.0|1.0|3|0.0|A|3|1|1|1|1|1"}));
}

// A line of four fields ends the import with error 142; the goods before
// it stay.
TEST_F(CashRegister, AShortPriceListLineEndsTheImport) {
  ASSERT_EQ(OpenGoodsTable(0), 0);
  const std::string path = data + "/cennik.cen";
  quiltest::WriteFile(path, "111\tA\t1\t1.230000\t1\n222\tB\t1\t1.230000\n333\tC\t1\t1.230000\t1\n");
  std::FILE* file = std::fopen(path.c_str(), "r+");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ImportPriceListFile(file), -1);
  std::fclose(file);
  d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  EXPECT_EQ(Goods("KOD"), (std::vector<std::string>{"111"}));
  EXPECT_NE(Logged().find("222"), std::string::npos) << Logged();
}

// A register that keeps sending records cut short holds the station no
// longer than seven tries of the same record.
TEST_F(CashRegister, RecordsCutShortAreAskedForAFewTimesOnly) {
  const std::string cut = Record("0000", "0000000000").substr(0, 20);
  Line().Start([cut, tries = 0](const std::string& unit, bool framed) mutable {
    quiltest::SimulatedLine::Answer a;
    if (framed) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot) a.bytes = std::string(1, kEnq);
    else if (unit[0] == kAck && ++tries < 50) a.bytes = cut;
    return a;
  });
  const std::string path = data + "/cennik.cen";
  std::FILE* file = std::fopen(path.c_str(), "w+");
  ASSERT_NE(file, nullptr);
  Box(kKeyEnter);  // message 41, after seven tries of 3 s
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(kasfis_cennik_odczyt(file), -1);
  CloseRegisterTransfer();
  std::fclose(file);
  EXPECT_LE(Line().BareBytes().size(), 9u);
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !")) << Shots();
}


// " Kolektor " / " Zerowanie ": "remazero.inw" keeps every goods' code and
// quantity as stored, then the stock and its values are zero.
TEST_F(CashRegister, TheCollectorZeroingKeepsTheOldQuantities) {
  AddGoods("A12", "Towar A", 12.35, 5, 'A', 7.5);
  AddGoods("B7", "Towar B", 1, 5, 'A', 2);
  uitest::Key('t');  // "Czy na pewno zerować stan ilościowy spisu ?"
  RunScreen([] { CollectorZeroingAction(0); });
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("remazero.inw")),
            "A12               ,       7.5000\nB7                ,       2.0000\n");
  EXPECT_EQ(Goods("KOD,ILO,WSB,WZN"), (std::vector<std::string>{"A12|0.0|0.0|0.0", "B7|0.0|0.0|0.0"}));
}

// " Kolektor " / " Aktualizacja " of "A.INW": A12 raised by 3.5, ZZZ listed
// as unknown with value 0 and left out, the file archived as "A.INX"; a
// line without a comma adds nothing.
TEST_F(CashRegister, TheCollectorAddsAnInventoryFileToTheStock) {
  AddGoods("A12", "Towar A", 12.35, 5, 'A', 1);
  const std::string root = RegisterDataFile("");
  for (const char* left : {"A.INX", "B.INW", "B.INX"}) std::remove((root + left).c_str());
  quiltest::WriteFile(root + "A.INW", "A12,3.5\nZZZ,1\n");
  uitest::Key(kKeyEnter);  // the file chosen
  uitest::Key('t');        // "Czy na pewno aktualizować stan ilościowy spisu ?"
  uitest::Snap();          // the list
  uitest::Key(kKeyEsc);
  uitest::Key('t');        // "Czy na pewno aktualizować stan ilościowy spisu o raport kasowy ?"
  uitest::Key('t');        // "Czy archiwować zbiór inwentaryzacyjny ?"
  RunScreen([] { CollectorUpdateAction(0); });
  EXPECT_TRUE(Told("BRAK KODU W SPISIE !")) << Shots();
  EXPECT_EQ(Goods("KOD,ILO"), (std::vector<std::string>{"A12|4.5"}));
  EXPECT_TRUE(quiltest::ReadFile(root + "A.INW").empty());
  EXPECT_EQ(quiltest::ReadFile(root + "A.INX"), "A12,3.5\nZZZ,1\n");

  quiltest::WriteFile(root + "B.INW", "A12,1\nzepsuta linia\nA12,1\n");
  uitest::Snapshots().clear();
  uitest::Key(kKeyEnter);
  uitest::Key('t');
  Box();                   // "Zakończono błędnie !"
  RunScreen([] { CollectorUpdateAction(0); });
  EXPECT_TRUE(Told("Zakończono błędnie !")) << Shots();
  EXPECT_EQ(Goods("KOD,ILO"), (std::vector<std::string>{"A12|4.5"}));
}

// " Weryfikacja ": the goods checked without a transfer; the first code the
// register cannot take is told and the list stops on it; all good is told
// so, and no port is opened either way.
TEST_F(CashRegister, TheVerificationStopsOnTheFirstRefusedCode) {
  AddGoods("123", "Chleb", 1, 5);
  AddGoods("12A", "Bułka"_cp, 1, 5);
  AddGoods("124", "Rogal", 1, 5);
  uitest::Key('t');  // "Czy zweryfikować cennik spisu dla kasy ?"
  Box();             // the refused code
  RunScreen([] { CashVerifyAction(0); });
  EXPECT_TRUE(Told("Kod zawiera znak różny od cyfry - 000000000012A")) << Shots();
  EXPECT_FALSE(Told("Weryfikacja zakończona poprawnie.")) << Shots();
  EXPECT_EQ(d4recno(GoodsBinding.table), 2);

  f4assign(goods::G(goods::kKod), "125");
  ASSERT_EQ(d4write(GoodsBinding.table, 2), 0);
  uitest::Snapshots().clear();
  uitest::Key('t');
  Box();             // "Weryfikacja zakończona poprawnie."
  RunScreen([] { CashVerifyAction(0); });
  EXPECT_TRUE(Told("Weryfikacja zakończona poprawnie.")) << Shots();
  EXPECT_EQ(Logged().find("KasfisOpen"), std::string::npos) << Logged();
}

// " Zerowanie ": the zeroing frame and EOT, then the message; a register
// that does not answer is told and nothing is said to be zeroed.
TEST_F(CashRegister, TheZeroingSendsItsFrame) {
  struct Case {
    bool answers;
    const char* told;
  } cases[] = {{true, "Zerowanie zakończone poprawnie."}, {false, "Brak komunikacji z kasą lub operacja nielegalna !"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    port_.reset();
    uitest::Snapshots().clear();
    Line().Start([answers = c.answers](const std::string&, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (framed && answers) a.bytes = std::string(1, kAck);
      return a;
    });
    uitest::Key('t');             // "Czy na pewno wyzerować ... w kasie ?"
    Box(kKeyEnter);  // the outcome (after the 3 s deadline)
    RunScreen([] { CashZeroingAction(0); });
    EXPECT_TRUE(Told(c.told)) << Shots();
    EXPECT_EQ(Told("Zerowanie zakończone poprawnie."), c.answers) << Shots();
    const std::vector<std::string> frames = Line().Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].substr(0, 4), std::string(1, kStx) + "Zp" + kEtx);
  }
  EXPECT_EQ(BareBytesSoon(1), std::string(1, kEot));
}

// " Usuń ": the PLU frame in mode '1' for the goods under the list, then
// EOT; the goods becomes inactive.  An inactive goods is refused without a
// transfer, and a deletion the register does not take leaves the goods
// active.
TEST_F(CashRegister, DeletingAPluMakesTheGoodsInactive) {
  AddGoods("124", "Bułka"_cp, 0.5, 5, 'N');
  uitest::Snapshots().clear();
  Box();  // "Towar ma status nieaktywny."
  RunScreen([] { CashDeleteAction(0); });
  EXPECT_TRUE(Told("Towar ma status nieaktywny.")) << Shots();
  EXPECT_EQ(Logged().find("KasfisOpen"), std::string::npos) << Logged();

  AddGoods("123", "Chleb żytni"_cp, 12.35, 5);
  struct Case {
    char answer;
    const char* state;
  } cases[] = {{kEot, "A"}, {kAck, "N"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    port_.reset();
    Line().Start([answer = c.answer](const std::string&, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (framed) a.bytes = std::string(1, answer);
      return a;
    });
    uitest::Key('t');  // "Czy kasować wskazany PLU w kasie ?"
    if (c.answer == kEot) {
      Box(kKeyEnter);  // message 41 after seven sends
      Box(kKeyEsc);           // question 47: not again
    }
    RunScreen([] { CashDeleteAction(0); });
    ASSERT_FALSE(Line().Frames().empty());
    EXPECT_EQ(Line().Frames()[0].substr(0, 3), std::string(1, kStx) + "P1");
    EXPECT_EQ(Goods("KOD,STA"), (std::vector<std::string>{"124|N", std::string("123|") + c.state}));
  }
}

// The collector's writing waits for another station's hold on the goods
// table: Esc while waiting ends the zeroing before anything is written; a
// wait that lasts until the other station has booked its change adds the
// inventory to the quantity that station left.
TEST_F(CashRegister, TheCollectorWaitsForAnotherStationsHold) {
  AddGoods("A12", "Towar A", 12.35, 5, 'A', 1);
  const std::string root = RegisterDataFile("");
  std::remove((root + "remazero.inw").c_str());
  const auto lockGoods = [] {
    if (OpenGoodsTable(0) != 0 || set_lock(GoodsBinding.table, -1) != 0) return (DbfTable*)nullptr;
    return GoodsBinding.table;
  };
  {
    d4close_all(s);
    GoodsBinding.table = nullptr;
    quiltest::OtherStation other;
    other.Start(dir->path(), s, kKeyEsc, lockGoods);
    ASSERT_EQ(OpenGoodsTable(0), 0);
    uitest::Key('t');  // "Czy na pewno zerować stan ilościowy spisu ?"
    RunScreen([] { CollectorZeroingAction(0); });
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(quiltest::OtherStation::Text(), "Oczekiwanie na dostęp do danych.");
  }
  EXPECT_FALSE(std::filesystem::exists(root + "remazero.inw"));
  EXPECT_EQ(Goods("KOD,ILO"), (std::vector<std::string>{"A12|1.0"}));

  for (const char* left : {"A.INX", "A.INW"}) std::remove((root + left).c_str());
  quiltest::WriteFile(root + "A.INW", "A12,3.5\n");
  {
    d4close_all(s);
    GoodsBinding.table = nullptr;
    quiltest::OtherStation other;
    other.Start(dir->path(), s, 0, lockGoods, [](DbfTable* t) {
      std::string code = "A12";
      code.resize(18, ' ');
      if (goods::SeekGoodsByCode(code.c_str()) != 0) _exit(6);
      f4assign_double(goods::G(goods::kIlo), f4double(goods::G(goods::kIlo)) + 1);
      if (d4write(t, d4recno(t)) != 0) _exit(7);
      d4flush(t);
    });
    ASSERT_EQ(OpenGoodsTable(0), 0);
    uitest::Key(kKeyEnter);  // the file chosen
    uitest::Key('t');        // "Czy na pewno aktualizować stan ilościowy spisu ?"
    uitest::Snap();          // the list
    uitest::Key(kKeyEsc);
    uitest::Key('t');        // "... o raport kasowy ?"
    uitest::Key(kKeyEsc);    // "Czy archiwować zbiór inwentaryzacyjny ?": no
    RunScreen([] { CollectorUpdateAction(0); });
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(quiltest::OtherStation::Text(), "Oczekiwanie na dostęp do danych.");
  }
  EXPECT_EQ(Goods("KOD,ILO"), (std::vector<std::string>{"A12|5.5"}));
}

// Each register type opens its line as its family speaks: speed, stop bits
// and handshake (a pseudo-terminal does not tell its parity and data bits;
// the codes behind them are the serial port's own tests).
TEST_F(CashRegister, EachTypeOpensItsLine) {
  struct Case {
    int type, stops;
    bool handshake;
  } cases[] = {{3, 1, false}, {5, 1, false}, {2, 1, true}, {9, 1, true}, {10, 1, true}, {13, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    port_.reset();  // a fresh line for each open
    Line().Start([](const std::string&, bool) { return quiltest::SimulatedLine::Answer{}; });
    env->cashRegisterModel = c.type;
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    platform::SerialSettings s;
    EXPECT_TRUE(Line().Settings(&s));
    CloseRegisterTransfer();
    EXPECT_EQ(s.baud, 9600);
    EXPECT_EQ(s.stopBits, c.stops);
    EXPECT_EQ(s.hardwareHandshake, c.handshake);
  }
}

}  // namespace
