// A new shop's road through the program menu, typed as a new user types:
// " Magazyn ": the goods card, a goods-in document with the entry option as
// a new firm has it (the position stored, the stock unchanged, the notice
// telling why), the option switched on in " Opcje " and the position
// stored again (the stock 10); " Detal ": the options and the printer's
// (POSNET ONLINE on COM2, a simulated printer answering each command), a
// receipt of the goods printed on it, its invoice and the JPK_FA of the
// month, judged by xmllint against its schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "env/text/cp_literal.h"
#include "tests/main/vat_fixture.h"
#include "tests/support/simulated_line.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

// A frame of the POSNET online protocol as the printer sends it: STX, the
// text, '#', its CRC-16/XMODEM in four hexadecimal digits, ETX.
std::string OnlineFrame(const std::string& text) {
  unsigned crc = 0;
  for (unsigned char c : text) {
    crc ^= static_cast<unsigned>(c) << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
  }
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", crc);
  return "\x02" + text + "#" + digits + "\x03";
}
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class NewShop : public vattest::VatModule {
 protected:
  void SetUp() override {
    VatModule::SetUp();
    for (const char* m : {"Qstock.so", "Qretail.so"})
      fs::copy_file(std::string(QUIL_PROGRAM_DIR) + "/" + m, prog + "/" + m);
    WorkingYear(2026);
    env->dateFromClock = 'N';
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20260312");
    ASSERT_EQ(SaveMainOptions(), 0);
    // The firm's tax number and tax office, which the JPK file names.
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    for (auto [field, text] : {std::pair{"NIP", "7740001454"}, {"TLX", "1009"}, {"KRA", "POLSKA"}, {"WOJ", "ŁÓDZKIE"},
                               {"POW", "Łódź"}, {"GMI", "Łódź"}, {"MIA", "Łódź"}, {"KOD", "90-001"},
                               {"POC", "Łódź"}, {"ULI", "Zielona"}, {"NRD", "5"}})
      f4assign(BoundField(&TaxpayerBinding, field), Utf8ToCodePage(text).c_str());
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  void TearDown() override {
    port_.reset();
    VatModule::TearDown();
  }
  // A POSNET ONLINE printer on COM2 from now on, answering every command
  // with its name (the real clock runs while it is there).
  void ConnectPrinter() {
    port_ = std::make_unique<quiltest::SimulatedPort>(data + "/config", 2);
    port_->line.SetFramer([](const std::string& p) {
      if (p[0] != 0x02) return quiltest::SimulatedLine::Unit{1, false};
      const std::size_t etx = p.find('\x03');
      return etx == std::string::npos ? quiltest::SimulatedLine::Unit{} : quiltest::SimulatedLine::Unit{etx + 1, true};
    });
    port_->line.Start([](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (!framed) return a;
      const std::string text = unit.substr(1, unit.size() - 7);
      a.bytes = OnlineFrame(text.substr(0, text.find('\t')) + "\t");
      return a;
    });
  }
  // The printer's commands, their names and fields.
  std::vector<std::string> Printed() {
    std::vector<std::string> texts;
    for (const std::string& f : port_->line.Frames()) texts.push_back(f.substr(1, f.size() - 7));
    return texts;
  }
  std::unique_ptr<quiltest::SimulatedPort> port_;
  std::vector<std::string> Rows(const char* file, const char* fields) { return DbfRows(Firm(file), fields); }
};

// The goods card typed in " Magazyn " / " Towary ": KAWA, kg, no stock,
// purchase net 30.00, price A net 40.00 (gross 49.20).
void TypeTheGoods() {
  Key('t');        // " Towary "
  Key('d');
  Type("KAWA");
  Key(kKeyEnter);
  Type("Kawa ziarnista");
  for (int i = 0; i < 7; ++i) Key(kKeyEnter);  // the further name lines and KWiU
  Type("kg");
  Key(kKeyEnter);
  Key(kKeyDel);
  Type("0");
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // the minimum, both VAT kinds and the marking as they are
  Type("30");
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // the purchase gross, its account, "czy przeliczać od netto"
  Type("40");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);    // the next goods given up
  Key(kKeyEsc);    // out of the goods
}

// " Przyjęcie ": a document of 10 KAWA; the notice of the unbooked
// position snapped.
void TypeTheGoodsIn() {
  Key('p');
  Key('d');
  Key(kKeyEnter);  // the number proposed
  Key(kKeyEnter);  // the working date
  Key(kKeyEnter);  // no contractor code
  Key(kKeyF4);     // the positions, adding
  Type("kawa");
  Key(kKeyEnter);
  Key(kKeyDel);
  Type("10");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the rate picker: the card's kind
  Key(kKeyF2);
  Snap();          // the notice
  Key(kKeyEnter);
  Key(kKeyEsc);    // the next position given up
  Key(kKeyEsc);    // out of the positions
  Key(kKeyF2);     // the document stored
  Key(kKeyEsc);    // the next document given up
  Key(kKeyEsc);    // out of the register
}

// " Opcje " of the warehouse: "- przy wprowadzaniu dokumentów" TAK; then
// the position opened and stored again through " Modyfikuj " / " Pozycje ".
void BookTheGoodsIn() {
  Key('o');
  for (int i = 0; i < 4; ++i) Key(kKeyDown);
  Type("T");
  Key(kKeyF2);
  Key('p');
  Key('m');
  Key('p');
  Key('m');        // the position
  Key(kKeyF2);
  Key(kKeyEnter);  // the stock report
  Key(kKeyEsc);    // out of the positions
  Key(kKeyEsc);    // out of " Modyfikuj "
  Key(kKeyEsc);    // out of the register
}

// " Detal " / " Opcje ": the invoices' prefix FR, printing after the save,
// the printer "13.POSNET ONLINE" on COM2; " Drukarki " / " Opcje ": the
// new protocol.
void ChooseThePrinter() {
  Key('o');
  for (int i = 0; i < 4; ++i) Key(kKeyDown);
  Type("FR");
  for (int i = 0; i < 7; ++i) Key(kKeyDown);
  Type("T");       // "Czy drukować po zapisaniu paragonu?"
  for (int i = 0; i < 6; ++i) Key(kKeyDown);
  Key(kKeyEnter);  // the printers' list
  for (int i = 0; i < 12; ++i) Key(kKeyDown);
  Key(kKeyEnter);  // "13.POSNET ONLINE"
  Type("2");       // COM2
  Key(kKeyF2);
  Key('d');        // " Drukarki "
  Key('o');
  for (int i = 0; i < 22; ++i) Key(kKeyDown);
  Type("T");       // "Komunikacja przez nowy protokół Posnet?"
  Key(kKeyF2);
  Key(kKeyEsc);
}

// " Paragon ": one KAWA at its price A, printed after the save; its
// invoice for a buyer typed with his address; " JPK fakt." of March.
void SellInvoiceAndExport() {
  Key('p', uitest::kWhenAsked);
  Key('d', uitest::kWhenAsked);  // once the printer's connection is made (its start drops keys typed ahead)
  Key(kKeyEnter);  // "1. ZWYKŁY"
  Type("KAWA");
  Key(kKeyEnter);  // the line from the card
  Key(kKeyEnter);  // the price
  Key(kKeyEnter);  // the discount: the rate picker
  Key(kKeyEnter);  // the card's rate
  Key(kKeyF2);     // the line saved
  Key(kKeyEsc);    // no further line
  Key(kKeyEsc);    // out of the lines
  Key(kKeyEnter);  // the remarks
  Key(kKeyF2, uitest::kWhenAsked);  // the receipt saved
  Key('t', uitest::kWhenAsked);   // "Czy rozpocząć wydruk ?"
  Key(kKeyEsc, uitest::kWhenAsked);  // the next receipt given up, once the receipt is printed
  Key('k');        // " Faktura "
  Key(kKeyF2);     // FR/1
  Key(kKeyEnter);  // the issue date
  Key(kKeyEnter);  // no contractor code
  Type("5260250274");
  Key(kKeyEnter);
  Type("Jan Nowak");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("90-001");
  Key(kKeyEnter);
  Type("Łódź");
  Key(kKeyEnter);
  Type("Piotrkowska 1");
  Snap();          // the invoice window
  Key(kKeyF2);
  Key(kKeyEsc);    // the print list
  Key('j');        // " JPK fakt."
  Type("3");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEnter);  // the file's name proposed
  Snap();          // "Eksport zakończony."
  Key(kKeyEnter);
  Key(kKeyEsc);    // out of the receipts
  // Out of the module once the printer's connection has ended (its end
  // drops keys typed ahead).
  Key(kKeyEsc, uitest::kWhenAsked);
}

TEST_F(NewShop, FromTheGoodsCardToTheJpkFaOfTheReceiptInvoice) {
  ConnectPrinter();
  Key(kKeyEnter);  // "Wygenerowano numer mikrorachunku podatkowego" on the first entry
  Key('m');        // " Magazyn "
  TypeTheGoods();
  TypeTheGoodsIn();
  BookTheGoodsIn();
  Key(kKeyEsc);
  Key('d');        // " Detal "
  ChooseThePrinter();
  SellInvoiceAndExport();
  Key(kKeyEsc, uitest::kWhenAsked);
  RunProgramMenu();
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Pozycja zapisana bez zmiany stanu towaru w spisie:")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "nr dokumentu... FR/1 ")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Zapisano faktur - 1")) << Snapshots()[2];
  EXPECT_EQ(Rows("Q5TOWA26.DBF", "KOD,NA1,JED,ILO,CZN,CSN,CSB"),
            std::vector<std::string>{"KAWA|Kawa ziarnista|kg|10.0|30.0|40.0|49.2"});
  EXPECT_EQ(Rows("Q5MAPE26.DBF", "NUM,KOT,ILO,STP"), std::vector<std::string>{"1|KAWA|10.0|T"});
  // The receipt as the printer received it.
  const std::vector<std::string> printed = Printed();
  ASSERT_GE(printed.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(printed.begin(), printed.begin() + 2),
            (std::vector<std::string>{"trinit\tbm1\t", "trline\tnaKawa ziarnista\tvt0\tpr4920\twa4920\til1.000\t"}));
  EXPECT_EQ(printed[3], "trend\tto4920\tfp0\t");
  EXPECT_EQ(Rows("Q5PARA26.DBF", "NRV,BRU,WYD,TYF,PRF,NRF"), std::vector<std::string>{"1|49.2|T|9|  FR|1"});
  // The JPK_FA file: valid against its schema, the invoice with the buyer's
  // address and the line.
  const std::string file = Firm("JPK_FAKT_2026-03_01_Zaklad_Stolarski_Lodz.XML");
  ASSERT_TRUE(fs::exists(file));
  const std::string xsd = quiltest::SchemaDir();
  std::string out;
  EXPECT_EQ(quiltest::Run("XML_CATALOG_FILES='" + xsd + "/catalog.xml' xmllint --noout --nonet --schema '" + xsd +
                              "/jpk.mf.gov.pl/wzor/2022/02/17/02171/Schemat_JPK_FA(4)_v1-0.xsd' '" + file + "' 2>&1",
                          &out),
            0)
      << out;
  quiltest::WriteFile(dir->file("judge.py"), R"(import sys, xml.etree.ElementTree as ET
x = ET.parse(sys.argv[1]).getroot()
ns = {'j': x.tag[1:x.tag.index('}')]}
for f in x.findall('j:Faktura', ns):
    print('|'.join(f.findtext('j:' + e, '-', ns) for e in ('P_2A', 'P_3A', 'P_3B', 'P_5B', 'P_13_1', 'P_14_1', 'P_15')))
for w in x.findall('j:FakturaWiersz', ns):
    print('|'.join(w.findtext('j:' + e, '-', ns) for e in ('P_2B', 'P_7', 'P_8A', 'P_8B', 'P_11', 'P_12')))
)");
  quiltest::Run("/usr/bin/python3 '" + dir->file("judge.py") + "' '" + file + "' 2>&1", &out);
  EXPECT_EQ(out,
            "FR/1|JAN NOWAK|POLSKA 90-001 ŁÓDŹ PIOTRKOWSKA 1|5260250274|40.00|9.20|49.20\n"
            "FR/1|KAWA ZIARNISTA|KG|1.0000|40.00|23\n");
}

}  // namespace
