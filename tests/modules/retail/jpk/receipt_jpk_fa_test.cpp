// " JPK fakt." of the receipt register over the three receipts of February
// 2026 of the fixture (PutFebruaryReceipts): PA/1 with the invoice FR/3,
// whose header row the test adds, PA/2 and PA/4 without one.  Each file is judged by xmllint against its edition's schema
// and by a script reading its values; the rows table by dbfread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/jpk/jpk_period.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "modules/retail/jpk/receipt_jpk_fa.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/receipts/receipt_register.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "common/jpk/jpk_rows_table.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

constexpr const char* kSchemaFa[] = {
    "", "jpk.mf.gov.pl/wzor/2016/03/09/03095/Schemat_JPK_FA_v1-0.xsd",
    "jpk.mf.gov.pl/wzor/2019/03/21/03211/Schemat_JPK_FA(2)_v1-0.xsd",
    "jpk.mf.gov.pl/wzor/2019/09/27/09271/Schemat_JPK_FA(3)_v1-0.xsd",
    "jpk.mf.gov.pl/wzor/2022/02/17/02171/Schemat_JPK_FA(4)_v1-0.xsd"};

// The edition, the invoice's buyer and rate groups, the control sums and
// the lines' rates, read from the file.
const char* kJudge = R"(import sys, xml.etree.ElementTree as ET
x = ET.parse(sys.argv[1]).getroot()
ns = {'j': x.tag[1:x.tag.index('}')]}
print(x.find('j:Naglowek/j:KodFormularza', ns).get('kodSystemowy'))
for f in x.findall('j:Faktura', ns):
    print(' '.join(f.findtext('j:' + e, '-', ns) for e in
          ('P_2A', 'P_3A', 'P_5B', 'P_13_1', 'P_14_1', 'P_13_2', 'P_14_2', 'P_13_4', 'P_14_4', 'P_15', 'P_16', 'P_18')))
print(' '.join(x.findtext('j:' + e, '-', ns) for e in ('FakturaCtrl/j:LiczbaFaktur', 'FakturaCtrl/j:WartoscFaktur',
      'FakturaWierszCtrl/j:LiczbaWierszyFaktur', 'FakturaWierszCtrl/j:WartoscWierszyFaktur')))
print(' '.join(w.findtext('j:P_12', '-', ns) for w in x.findall('j:FakturaWiersz', ns)))
)";

// The groups of the rates without a basic or reduced one, and the lines of
// each invoice.
const char* kJudgeGroups = R"(import sys, xml.etree.ElementTree as ET
x = ET.parse(sys.argv[1]).getroot()
ns = {'j': x.tag[1:x.tag.index('}')]}
for f in x.findall('j:Faktura', ns):
    n = f.findtext('j:P_2A', '', ns)
    lines = [w for w in x.findall('j:FakturaWiersz', ns) if w.findtext('j:P_2B', '', ns) == n]
    print(n, ' '.join(f.findtext('j:' + e, '-', ns) for e in
          ('P_13_4', 'P_14_4', 'P_13_5', 'P_14_5', 'P_13_6', 'P_13_7', 'P_15', 'P_18')), len(lines))
)";

// Whether the export's last row append is to fail, and how many went.
int g_appends = 0;
int g_failAt = 0;
int CountedAppend() {
  ++g_appends;
  return g_appends == g_failAt ? -1 : AppendJpkRow();
}

class ReceiptJpk : public retailtest::ReceiptsFirm {
 protected:
  void SetUp() override {
    ReceiptsFirm::SetUp();
    SetYear(2026, "20260315");
    MainOptions.formatJpkFileNames = 'T';
    RegisterOptions.cashMethodVat = 'N';
    g_appends = 0;
    g_failAt = 0;
    ReceiptJpkAppendRow = CountedAppend;
    Taxpayer("7740001454");
    PutFebruaryReceipts();
    DbfTable* v = InvoicesTable();
    ASSERT_EQ(d4append_start(v, 0), 0);
    d4blank(v);
    f4assign_long(InvoiceField("REK"), 1);
    f4assign(InvoiceField("DAW"), "20260210");
    f4assign(InvoiceField("NA1"), "Jan Kowalski");
    f4assign(InvoiceField("NA2"), "Warsztat");
    f4assign(InvoiceField("KOP"), "00-001");
    f4assign(InvoiceField("MIA"), "Warszawa");
    f4assign(InvoiceField("ULI"), "Prosta 1");
    f4assign(InvoiceField("NIP"), "526-025-02-74");
    ASSERT_EQ(d4append(v), 0);
    d4flush_files(s);
  }
  void TearDown() override {
    ReceiptJpkAppendRow = AppendJpkRow;
    ReceiptsFirm::TearDown();
  }
  void Taxpayer(const char* nip) {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    auto put = [](const char* name, const char* text) {
      f4assign(BoundField(&TaxpayerBinding, name), Utf8ToCodePage(text).c_str());
    };
    put("NA1", "Sklep Róża s.c.");
    put("SKN", "Sklep Róża");
    put("NIP", nip);
    put("TLX", "1402");
    put("KRA", "POLSKA");
    put("WOJ", "MAZOWIECKIE");
    put("POW", "Warszawa");
    put("GMI", "Warszawa");
    put("ULI", "Prosta");
    put("NRD", "5");
    put("MIA", "Warszawa");
    put("KOD", "00-950");
    put("POC", "Warszawa");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  // The export of a month on the queued keys: the month typed, the
  // proposed name taken, every box answered.
  int Export(const char* month) {
    uitest::Snapshots().clear();
    uitest::Type(month);
    uitest::Key(kKeyEnter);
    uitest::Key(kKeyF2);
    for (int i = 0; i < 3; ++i) {
      uitest::Snap();
      uitest::Key(kKeyEnter);
    }
    const int rc = ExportReceiptInvoicesJpkFa();
    platform::HeadlessClearScript();
    return rc;
  }
  std::string File(const char* name = "JPK_FAKT_2026-02_01_Sklep_Roza.XML") const { return data + "/" + name; }
  int Validate(const std::string& file, int edition, std::string* out) {
    const std::string xsd = quiltest::SchemaDir();
    return quiltest::Run("XML_CATALOG_FILES='" + xsd + "/catalog.xml' xmllint --noout --nonet --schema '" + xsd +
                             "/" + kSchemaFa[edition] + "' '" + file + "' 2>&1",
                         out);
  }
  std::string Judge(const std::string& file) {
    const std::string script = dir->file("judge.py");
    quiltest::WriteFile(script, kJudge);
    std::string out;
    quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' 2>&1", &out);
    return out;
  }
  void RemoveFiles() {
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("JPK_FAKT", 0) == 0) fs::remove(e.path());
  }
};

// The file of the working date 2026-03-15 (JPK_FA (4)): the invoice's rows
// beside it, the taxi line with the reduced rate, the buyer in capitals;
// nothing registered.
TEST_F(ReceiptJpk, TheInvoiceOfTheMonthAsAValidFileAndItsRows) {
  EXPECT_EQ(Export("2"), 0);
  const std::string file = File();
  ASSERT_TRUE(fs::exists(file)) << AllShots();
  std::string out;
  EXPECT_EQ(Validate(file, 4, &out), 0) << out;
  EXPECT_EQ(Judge(file),
            "JPK_FA (4)\n"
            "FR/3 JAN KOWALSKI WARSZTAT 5260250274 40.00 9.20 62.00 2.96 - - 114.16 false false\n"
            "1 114.16 3 102.00\n"
            "23 8 4\n");
  EXPECT_EQ(Rows("JPK_FAKT_2026-02_01_Sklep_Roza.DBF", "TYP,NRD,P07,P12,P11,P11A"),
            (std::vector<std::string>{"W|FR/3|Kawa ziarnista|23|40.0|49.2", "W|FR/3|Chleb|8|12.0|12.96",
                                      "W|FR/3|Przejazd|4|50.0|52.0", "S|FR/3|||None|None"}));
  EXPECT_EQ(Rows("JPK_FAKT_2026-02_01_Sklep_Roza.DBF", "TYP,K19,K20,K17,K18,VNA,P15,NET,NAB,ADR,P16,P18,ROD")[3],
            "S|40.0|9.2|62.0|2.96|12.16|114.16|102.0|Jan Kowalski Warsztat|POLSKA 00-001 Warszawa Prosta 1|false|"
            "false|VAT");
  EXPECT_NE(AllShots().find("Zapisano faktur - 1 "), std::string::npos) << AllShots();
  EXPECT_FALSE(fs::exists(data + "/Q5DEKL.DBF"));
  EXPECT_FALSE(fs::exists(std::string(env->sharedDir) + "/Q5DEKL.DBF"));
}

// An invoice typed in the invoice window for a buyer whose address is left
// empty (PA/4 gets FR/4): its row keeps no address and its Faktura no
// P_3B, not "POLSKA" with the postcode field's "-"; a seller whose postcode
// is left empty likewise has no "-" in P_3D.  The file validates.
TEST_F(ReceiptJpk, ABuyerWithoutAnAddressWritesNoAddress) {
  DbfTable* t = TaxpayerRecord();
  ASSERT_NE(t, nullptr);
  f4assign(BoundField(&TaxpayerBinding, "KOD"), "  -   ");
  ASSERT_EQ(d4write(t, 1), 0);
  d4close(t);
  TaxpayerBinding.table = nullptr;
  std::snprintf(RetailOptions.invoicePrefix, sizeof RetailOptions.invoicePrefix, "FR");
  RetailOptions.invoiceSuffix[0] = 0;
  d4bottom(ReceiptsTable());
  uitest::Key('k');              // " Faktura " of PA/4
  uitest::Key(kKeyF2);           // FR/4
  uitest::Key(kKeyEnter);        // the issue date
  uitest::Key(kKeyEnter);        // no contractor code
  uitest::Type("5260250274");
  uitest::Key(kKeyEnter);
  uitest::Type("Jan Nowak");
  for (int i = 0; i < 4; ++i) uitest::Key(kKeyEnter);  // the second line, the postcode, town, street left empty
  uitest::Key(kKeyF2);
  uitest::Key(kKeyEsc);          // the print list
  uitest::Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_EQ(Receipts("NRV,TYF,NRF"), (std::vector<std::string>{"1|9|3", "2|None|None", "4|9|4"}));
  EXPECT_EQ(Export("2"), 0);
  const std::string file = File();
  std::string out;
  EXPECT_EQ(Validate(file, 4, &out), 0) << out;
  const std::string script = dir->file("address.py");
  quiltest::WriteFile(script, R"(import sys, xml.etree.ElementTree as ET
x = ET.parse(sys.argv[1]).getroot()
ns = {'j': x.tag[1:x.tag.index('}')]}
for f in x.findall('j:Faktura', ns):
    print(f.findtext('j:P_2A', '', ns), f.findtext('j:P_3A', '', ns), f.findtext('j:P_3B', '(none)', ns), '/',
          f.findtext('j:P_3D', '', ns))
)");
  quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' 2>&1", &out);
  EXPECT_EQ(out,
            "FR/3 JAN KOWALSKI WARSZTAT POLSKA 00-001 WARSZAWA PROSTA 1 / Warszawa Prosta 5\n"
            "FR/4 JAN NOWAK (none) / Warszawa Prosta 5\n");
  EXPECT_EQ(Rows("JPK_FAKT_2026-02_01_Sklep_Roza.DBF", "TYP,NRD,ADR").back(), "S|FR/4|");
}

// The earlier working dates choose the earlier editions, each file valid
// against its own schema; the taxi line has a group of its own only in the
// second, and none in the first (which knows no 4 %).
TEST_F(ReceiptJpk, EachEditionOfTheWorkingDateValidates) {
  const struct {
    const char* date;
    int edition;
    const char* invoice;
    const char* rates;
  } cases[] = {
      {"20190630", 1, "FR/3 JAN KOWALSKI WARSZTAT 5260250274 40.00 9.20 12.00 0.96 - - 114.16 false false", "23 8 -"},
      {"20190801", 2, "FR/3 JAN KOWALSKI WARSZTAT 5260250274 40.00 9.20 12.00 0.96 50.00 2.00 114.16 false false",
       "23 8 4"},
      {"20200102", 3, "FR/3 JAN KOWALSKI WARSZTAT 5260250274 40.00 9.20 62.00 2.96 - - 114.16 false false",
       "23 8 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    RemoveFiles();
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", c.date);
    EXPECT_EQ(Export("2"), 0);
    const std::string file = File();
    ASSERT_TRUE(fs::exists(file)) << AllShots();
    std::string out;
    EXPECT_EQ(Validate(file, c.edition, &out), 0) << out;
    EXPECT_EQ(Judge(file), "JPK_FA (" + std::to_string(c.edition) + ")\n" + c.invoice + "\n1 114.16 3 102.00\n" +
                               c.rates + "\n");
  }
}

// The lines without a basic or reduced rate: the no-rate and outside-scope
// nets have groups of their own only in the second edition, the refund's
// zero rate none, the exempt net its own; the no-rate net makes P_18 true.
// An invoice without items stands in the file with P_15 0.00 and no line.
TEST_F(ReceiptJpk, TheOtherRatesByEditionAndAnInvoiceWithoutItems) {
  PutReceipt(4, 5, "20260225", 4);
  PutReceipt(5, 6, "20260226", 5);
  const struct {
    int kind;
    double net;
  } lines[] = {{4, 30.00}, {6, 10.00}, {7, 5.00}, {11, 8.00}, {13, 3.00}};
  for (const auto& l : lines) PutItem({4, 5, "20260225", "", "Usługa", l.kind, 0, 1, l.net, 0, l.net, l.net, l.net});
  for (long rek : {4L, 5L}) {
    DbfTable* v = InvoicesTable();
    ASSERT_EQ(d4append_start(v, 0), 0);
    d4blank(v);
    f4assign_long(InvoiceField("REK"), rek);
    f4assign(InvoiceField("DAW"), "20260226");
    f4assign(InvoiceField("NA1"), "Odbiorca");
    ASSERT_EQ(d4append(v), 0);
  }
  d4flush_files(s);
  const struct {
    const char* date;
    int edition;
    const char* groups;
  } cases[] = {
      {"20190801", 2, "FR/4 10.00 0.00 13.00 0 - 30.00 56.00 true 5\nFR/5 - - - - - - 0.00 false 0\n"},
      {"20260315", 4, "FR/4 - - - - - 30.00 56.00 true 5\nFR/5 - - - - - - 0.00 false 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    RemoveFiles();
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", c.date);
    EXPECT_EQ(Export("2"), 0);
    ASSERT_TRUE(fs::exists(File())) << AllShots();
    std::string out;
    EXPECT_EQ(Validate(File(), c.edition, &out), 0) << out;
    const std::string script = dir->file("groups.py");
    quiltest::WriteFile(script, kJudgeGroups);
    quiltest::Run("/usr/bin/python3 " + script + " '" + File() + "' 2>&1", &out);
    EXPECT_NE(out.find(c.groups), std::string::npos) << out;
  }
  EXPECT_EQ(Rows("JPK_FAKT_2026-02_01_Sklep_Roza.DBF", "TYP,NRD,K10,K11,K12,K13,K14,K31")[9],
            "S|FR/4|30.0|13.0|8.0|0.0|3.0|10.0");
}

// The proposed names: option 74 on and off, one month and several.
TEST_F(ReceiptJpk, TheProposedNameByTheFileNameOption) {
  ASSERT_NE(TaxpayerRecord(), nullptr);
  const struct {
    char option;
    int month;
    const char* name;
  } cases[] = {{'T', 2, "JPK_FAKT_2026-02_01_Sklep_Roza.XML"},
               {'N', 2, "JPK_FAKT 2026-02(01) Sklep Róża.XML"},
               {'T', 0, "JPK_FAKT_2026_01_Sklep_Roza.XML"},
               {'N', 0, "JPK_FAKT 2026(01) Sklep Róża.XML"}};
  for (const auto& c : cases) {
    MainOptions.formatJpkFileNames = c.option;
    EXPECT_EQ(quiltest::Utf8(ReceiptJpkFaFileName(2026, c.month, 1)), c.name);
  }
}

// What stops the export without a file: a seller without NIP (the
// receipt named), a period without invoices, a file that cannot be made, a
// line row that cannot be written (the invoice's own row would still have
// counted it).
TEST_F(ReceiptJpk, AnExportThatCannotBeWholeWritesNoFile) {
  Taxpayer("");
  EXPECT_EQ(Export("2"), 0);
  EXPECT_FALSE(fs::exists(File()));
  for (const char* line : {"BŁĄD DANYCH!", "Puste pole \"NIP sprzedawcy\"", "Dokument sprzedaży nr PA/1/26 z 10-02-2026.",
                           "Eksport zostanie przerwany."})
    EXPECT_NE(AllShots().find(line), std::string::npos) << line << AllShots();
  EXPECT_EQ(AllShots().find("Eksport zakończony."), std::string::npos);

  Taxpayer("7740001454");
  ui->shown.clear();
  EXPECT_EQ(Export("1"), 0);
  EXPECT_NE(AllShots().find("Brak danych do eksportu!"), std::string::npos) << AllShots();
  EXPECT_FALSE(fs::exists(File("JPK_FAKT_2026-01_01_Sklep_Roza.XML")));

  // A file that cannot be created (a folder stands under its temporary
  // name) is told.
  ui->shown.clear();
  fs::create_directory(File() + ".tmp");
  EXPECT_EQ(Export("2"), 0);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_NE(AllShots().find("Błąd otwarcia pliku XML!."), std::string::npos) << AllShots();
  EXPECT_EQ(AllShots().find("Eksport zakończony."), std::string::npos) << AllShots();
  fs::remove(File() + ".tmp");

  ui->shown.clear();
  g_appends = 0;
  g_failAt = 2;  // the second line
  EXPECT_EQ(Export("2"), 0);
  EXPECT_EQ(g_appends, 2);
  EXPECT_FALSE(fs::exists(File())) << AllShots();
  EXPECT_NE(AllShots().find("Błąd zapisu do pomocniczej bazy JPK!"), std::string::npos) << AllShots();
  EXPECT_EQ(AllShots().find("Eksport zakończony."), std::string::npos) << AllShots();
}

// A buyer without NIP is "brak"; a line of code 5 warns with its receipt;
// the tables are let go when the export ends.
TEST_F(ReceiptJpk, AnEmptyBuyerNipAndAnExportLineAndTheLocksLetGo) {
  DbfTable* v = InvoicesTable();
  ASSERT_EQ(d4go(v, 1), 0);
  f4assign(InvoiceField("NIP"), "");
  ASSERT_EQ(d4write(v, 1), 0);
  DbfTable* p = ItemsTable();
  ASSERT_EQ(d4go(p, 3), 0);
  f4assign_long(ItemField("VAT"), 5);
  f4assign_double(ItemField("WAV"), 0);
  ASSERT_EQ(d4write(p, 3), 0);
  d4flush_files(s);
  EXPECT_EQ(Export("2"), 0);
  ASSERT_TRUE(fs::exists(File())) << AllShots();
  std::string out;
  EXPECT_EQ(Validate(File(), 4, &out), 0) << out;
  EXPECT_NE(AllShots().find("Stawka VAT nieodpowiednia dla typu dostawy !"), std::string::npos) << AllShots();
  EXPECT_NE(AllShots().find("Nr dokumentu: PA/1/26"), std::string::npos) << AllShots();
  EXPECT_EQ(Rows("JPK_FAKT_2026-02_01_Sklep_Roza.DBF", "TYP,NIP,K13,P12"),
            (std::vector<std::string>{"W||None|23", "W||None|8", "W||None|0", "S|brak|50.0|"}));
  for (DbfTable* t : {ReceiptsTable(), ItemsTable(), InvoicesTable()}) EXPECT_EQ(d4lock_test_file(t), 0);
}

class ReceiptJpkStations : public ReceiptJpk {
 protected:
  ReceiptJpkStations() { folders.data = "firm"; }
  static std::string& Top() { return stationtest::ProbeTop(); }
  void TearDown() override {
    g4set_key_to(stationtest::kProbeKey, nullptr);
    ReceiptJpk::TearDown();
  }
};

// The other station: the items held while it adds a line, then, once the
// export has ended, every receipt table locked whole at the first try.
TEST_F(ReceiptJpkStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  OpenReceiptTables();
  DbfTable* p = ItemsTable();
  ASSERT_EQ(set_lock(p, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  d4unlock(p);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  s->lockAttempts = 1;
  int rc = 0;
  for (DbfTable* t : {ReceiptsTable(), ItemsTable(), InvoicesTable()}) {
    rc |= set_lock(t, -1);
    d4unlock(t);
  }
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.result") << rc;
}

// While the other station holds the items the export waits "Oczekiwanie na
// dostęp do danych." and then writes the whole file; afterwards the other
// station has every receipt table at once.
TEST_F(ReceiptJpkStations, TheExportWaitsForTheItemsAndLetsTheTablesGoWhenItEnds) {
  Top() = stationtest::Top(data);
  stationtest::EnterFirm(env, s, Top());
  OpenReceiptTables();
  stationtest::CaptureLockWait(s);
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(Top(), "ReceiptJpkStations.DISABLED_Other"), 0);
  uitest::Key(stationtest::kProbeKey);
  EXPECT_EQ(Export("2"), 0);
  std::ofstream(Top() + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(Top() + "/B.result")) << stationtest::OtherOutput(Top());
  EXPECT_EQ(quiltest::ReadFile(Top() + "/B.result"), "0") << stationtest::OtherOutput(Top());
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.");
  std::string out;
  EXPECT_EQ(Validate(File(), 4, &out), 0) << out << AllShots();
}

}  // namespace
