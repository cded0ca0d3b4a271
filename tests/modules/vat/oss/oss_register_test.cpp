// The VAT-OSS register on the headless console, opened from the sales
// positions list: a month prepared from the OSS sales of the register (read
// back with dbfread and summed per country by a script of its own over the
// sales tables), the question before a month is replaced, a write that
// fails, the print, and a second station preparing a month while this one
// has the register open.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "modules/vat/documents/oss/oss_register.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

int OnePass(void* table, const char* report, const char* title, int width, int flags) {
  const int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.copies = 0;
  Printer.columns = 600;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  return rc;
}

// A position: net and VAT at a rate kind and rate; for corrections the
// values after the correction too.
struct Item {
  double net, vat;
  int kind;
  double rate;
  double knet = 0, kvat = 0;
  int kkind = 0;
  double krate = 0;
  char akc = '1';
  int zrp = 0;
};

class OssTest : public salesregtest::SalesRegisterScreen {
 protected:
  void SetUp() override {
    SalesRegisterScreen::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(OnePass);
    Firm();
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    SalesRegisterScreen::TearDown();
  }
  void Firm() {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    f4assign(BoundField(&TaxpayerBinding, "KRA"), "Polska");
    f4assign(BoundField(&TaxpayerBinding, "MIA"), "Łódź"_cp);
    ASSERT_EQ(d4write(t, 1), 0);
    d4unlock(t);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  // An OSS sale (or another one when `type` says so) with its positions.
  static long Sale(int kind, int number, const char* dav, const char* country, const std::vector<Item>& items,
                   char type = '4', const char* dak = "") {
    salesregtest::Doc d;
    d.kind = kind;
    d.number = number;
    d.daw = d.das = d.dav = dav;
    d.country = country;
    d.type = type;
    d.currency = "EUR";
    long rec = AddDoc(d);
    SdSetText(kSdKOP, "10115");
    SdSetText(kSdMIA, "Berlin");
    SdSetText(kSdULI, "Unter den Linden 1");
    SdSetText(kSdDAK, dak);
    EXPECT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
    d4unlock(SalesTable());
    DbfTable* t = SalesItemsBinding.table;
    auto f = [](const char* n) { return BoundField(&SalesItemsBinding, n); };
    for (const Item& i : items) {
      AddPosition(rec, kind, i.net);
      f4assign_double(f("WAV"), i.vat);
      f4assign_long(f("VAT"), i.kind);
      f4assign_double(f("VAS"), i.rate);
      f4assign_double(f("KWNE"), i.knet);
      f4assign_double(f("KWAV"), i.kvat);
      f4assign_long(f("KVAT"), i.kkind);
      f4assign_double(f("KVAS"), i.krate);
      f4assign_double(f("KRN"), i.knet - i.net);
      f4assign_double(f("KRV"), i.kvat - i.vat);
      f4assign(f("AKC"), std::string(1, i.akc).c_str());
      f4assign_long(f("ZRP"), i.zrp);
      f4assign(f("WAL"), "EUR");
      f4assign(f("STM"), std::string(1, type).c_str());
      EXPECT_EQ(d4write(t, d4recno(t)), 0);
    }
    d4unlock(t);
    return rec;
  }
  // The sales of the tests: March OSS sales to two countries, a correction
  // that changes the rate, and sales that stay out.
  static void Sales() {
    Sale(1, 1, "20250310", "NIEMCY", {{100, 19, 1, 19}, {50, 3.5, 2, 7, 0, 0, 0, 0, '0', 2}});
    Sale(3, 2, "20250320", "FRANCJA", {{200, 40, 1, 20, 210, 11.55, 2, 5.5}}, '4', "20250110");
    Sale(3, 3, "20250321", "FRANCJA", {{100, 20, 1, 20, 80, 16, 1, 20}});  // no corrected date
    Sale(1, 4, "20250311", "NIEMCY", {{999, 0, 1, 23}}, '1');             // domestic
    Sale(1, 5, "20250405", "NIEMCY", {{999, 0, 1, 19}});                  // April
    Sale(6, 6, "20250312", "NIEMCY", {{999, 0, 1, 19}});                  // pro forma
    Sale(9, 7, "20250313", "NIEMCY", {{999, 0, 1, 19}});                  // FP
    Sale(1, 8, "20240312", "NIEMCY", {{999, 0, 1, 19}});                  // VAT date of 2024
  }
  // The keys to the positions list of the sales register and its
  // " VAT OSS ", queued before those of the register.
  static void Open() {
    Key('e');
    Key('e');
    Key('v');
  }
  // " Dopisz " of the month typed (the proposed one left when empty).
  static void Prepare(const std::string& month) {
    Key('d');
    if (!month.empty()) Type(month);
    Key(kKeyEnter);
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  std::string OssFile() const { return data + "/Q5VOSS25.DBF"; }
  std::vector<std::string> Rows(const std::string& fields) { return DbfRows(OssFile(), fields, "encoding='latin-1'"); }
  // The messages of the preparation: the two notices of document 3, the
  // end.
  static void Answers(int boxes) {
    for (int i = 0; i < boxes; ++i) {
      Snap();
      Key(kKeyEsc);
    }
  }
};

TEST_F(OssTest, AMonthIsPreparedFromTheOssSalesOfTheRegister) {
  Sales();
  Open();
  Prepare("03");
  Answers(2);  // the missing corrected date, the end
  Snap();
  Key(kKeyEsc);  // the browse
  Key(kKeyEsc);  // the positions list
  Key(kKeyEsc);  // the register
  RunRegister();
  EXPECT_TRUE(Said("brakuje daty korygowanego dokumentu.")) << Screens();
  EXPECT_TRUE(Said("Aktualizacja ewidencji VAT-OSS zakończona.")) << Screens();
  EXPECT_TRUE(Said("Zapisano dokumentów sprzedaży - 3.")) << Screens();
  EXPECT_TRUE(Said("Ewidencja VAT-OSS")) << Screens();
  EXPECT_EQ(Rows("MIE,TYD,KRA,KKR,ROD,NET,VAT,RST,VST,NWA,DAK,KRO,KKW,NRD"),
            (std::vector<std::string>{
                "3|1|NIEMCY|DE|1|100.0|19.0|1|19.0|EUR|None|None|None|1",
                "3|1|NIEMCY|DE|2|50.0|3.5|2|7.0|EUR|None|None|None|1",
                "3|2|FRANCJA|FR|1|-200.0|-40.0|1|20.0|EUR|2025-01-10|2025|1|2",
                "3|2|FRANCJA|FR|1|210.0|11.55|2|5.5|EUR|2025-01-10|2025|1|2",
                "3|2|FRANCJA|FR|1|-20.0|-4.0|1|20.0|EUR|None|None|None|3",
            }))
      << Screens();
  const std::string ad1 = DbfRows(OssFile(), "AD1,AD2", "encoding='latin-1'")[0];
  EXPECT_EQ(ad1.substr(0, 7), "POLSKA ") << ad1;
  EXPECT_NE(ad1.find("|NIEMCY 10115 Berlin Unter den Linden 1"), std::string::npos) << ad1;
  // Per country, the register's NET and VAT are the sales' own, as a script
  // of its own sums them from the sales tables.
  const std::string script = dir->file("oss.py");
  quiltest::WriteFile(script,
                      "import sys, dbfread\n"
                      "d, p, o = (dbfread.DBF(f, encoding='latin-1') for f in sys.argv[1:4])\n"
                      "docs = {r['REC']: r for r in d}\n"
                      "want, got = {}, {}\n"
                      "def add(s, k, n, v):\n"
                      "    a = s.setdefault(k, [0, 0]); a[0] = round(a[0] + n, 2); a[1] = round(a[1] + v, 2)\n"
                      "for r in p:\n"
                      "    h = docs[r['REK']]\n"
                      "    if h['STM'] != '4' or h['TYV'] in (6, 9) or not h['DAV']: continue\n"
                      "    if h['DAV'].year != 2025 or h['DAV'].month != 3: continue\n"
                      "    if h['TYV'] in (3, 4): add(want, h['KRA'], r['KWNE'] - r['WNE'], r['KWAV'] - r['WAV'])\n"
                      "    else: add(want, h['KRA'], r['WNE'], r['WAV'])\n"
                      "for r in o: add(got, r['KRA'], r['NET'], r['VAT'])\n"
                      "print('same' if want == got else 'differ %s %s' % (want, got))\n");
  std::string out;
  EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " " + DocsFile() + " " + ItemsFile() + " " + OssFile(), &out),
            0)
      << out;
  EXPECT_EQ(out, "same\n");
}

TEST_F(OssTest, AMonthWithRowsIsReplacedOnlyWhenTheUserAgrees) {
  Sales();
  Open();
  Prepare("03");
  Answers(2);
  // " Modyfikuj ": a description entered by hand.
  Key('m');
  Snap();
  Type("Opis faktury 7/2025");
  Key(kKeyF2);
  // Again: Esc to the question asks for the month again, Esc there gives up.
  Prepare("03");
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Dla wybranego miesiąca dane już są !")) << Screens();
  EXPECT_TRUE(Said("Czy chcesz je nadpisać ?")) << Screens();
  EXPECT_EQ(Rows("OFA").size(), 5u);
  EXPECT_EQ(Rows("OFA")[0], "Opis faktury 7/2025") << Screens();
  // Yes: the month is made again and what was typed by hand is gone.
  Snapshots().clear();
  Open();
  Prepare("03");
  Key('T');
  Answers(2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows("OFA"), std::vector<std::string>(5, "")) << Screens();
}

TEST_F(OssTest, AFailedWriteLeavesTheMonthEmpty) {
  Sales();
  // Rows of January make the table larger than its index; then the table
  // may grow by one and a half rows only: the first row of March is
  // written, the second one is not.
  ASSERT_EQ(OpenOssTable(0), 0);
  DbfTable* t = OssBinding.table;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&OssBinding, "MIE"), 1);
    ASSERT_EQ(d4append(t), 0);
  }
  d4unlock(t);
  const int recordLength = static_cast<int>(d4record_width(t));
  d4close(t);
  OssBinding.table = nullptr;
  ASSERT_EQ(std::string(CountryCodeOfName("NIEMCY", "")), "DE");  // the countries table made before
  ASSERT_GT(fs::file_size(OssFile()), fs::file_size(data + "/Q5VOSS25.MDX") + recordLength * 2);
  const auto room = static_cast<rlim_t>(fs::file_size(OssFile()) + recordLength * 3 / 2);
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto old = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = saved;
  limit.rlim_cur = room;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  Open();
  Prepare("03");
  Answers(6);  // the engine's error, the register's, what else the failure brings
  RunRegister();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old);
  EXPECT_TRUE(Said("Błąd zapisu do rejestru VAT-OSS!")) << Screens();
  EXPECT_EQ(Rows("MIE"), std::vector<std::string>(20, "1")) << Screens();
}

TEST_F(OssTest, ThePrintListsTheRowsWithTheirAmountsAndRates) {
  Sales();
  Open();
  Prepare("03");
  Answers(2);
  Key('r');
  Key(kKeyUp);
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap(1000);
  Key('T');        // wider than the printer
  Key('T', 1000);  // the columns beyond its width on pages of their own
  Key(kKeyEsc, 20000);  // after the print
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const std::string out = printtest::SpoolText(dir->file("spool"));
  EXPECT_NE(out.find("Ewidencja VAT-OSS"), std::string::npos) << out << Screens();
  EXPECT_NE(out.find("      210.00 EUR"), std::string::npos) << out;
  EXPECT_NE(out.find("         5.5 [%]"), std::string::npos) << out;
  EXPECT_TRUE(Said("Za szeroki tabulogram do danego typu drukarki.")) << Screens();
  EXPECT_NE(out.find("korygowany kwartał 1/2025"), std::string::npos) << out;
  EXPECT_NE(out.find("usługa"), std::string::npos) << out;
}

// Another station prepares a month while this one has the register open
// on a row of another month: the row stays where this station has it.
TEST_F(OssTest, APreparationElsewhereLeavesTheRecordsOfAnOpenRegisterInPlace) {
  Sale(1, 1, "20250210", "NIEMCY", {{10, 1.9, 1, 19}, {20, 3.8, 1, 19}});
  Sales();
  Open();
  Prepare("02");
  Answers(1);
  Prepare("03");
  Answers(2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Rows("MIE").size(), 7u) << Screens();
  d4close_all(s);
  ASSERT_EQ(OpenOssTable(0), 0);
  DbfTable* t = OssBinding.table;
  const int32_t last = d4reccount(t);
  ASSERT_EQ(last, 7);
  ASSERT_EQ(d4go(t, last), 0);
  const std::string row(f4ptr(BoundField(&OssBinding, "NET")), 12);
  const std::string top = Top();
  ASSERT_EQ(stationtest::StartOtherStation(top, "*DISABLED_OtherStationPreparesFebruary"), 0);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result", 60)) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "prepared") << stationtest::OtherOutput(top);
  // Read again from the file, past what this station keeps of it.
  d4close_all(s);
  ASSERT_EQ(OpenOssTable(0), 0);
  t = OssBinding.table;
  ASSERT_GE(d4reccount(t), last);
  ASSERT_EQ(d4go(t, last), 0);
  EXPECT_FALSE(d4deleted(t));
  EXPECT_EQ(std::string(f4ptr(BoundField(&OssBinding, "NET")), 12), row);
  d4close_all(s);
  // The month made again by the other station, the rest as it was.
  EXPECT_EQ(Rows("MIE").size(), 7u);
}

TEST_F(OssTest, DISABLED_OtherStationPreparesFebruary) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  OpenTables(1);
  Open();
  Prepare("02");
  Key('T');
  Answers(1);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  std::ofstream(std::string(top) + "/B.result")
      << (Said("Zapisano dokumentów sprzedaży - 1.") ? "prepared" : "not:\n" + Screens());
}

}  // namespace
