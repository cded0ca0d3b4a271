// " JPK_VAT rejestr ": the file of a period from the registers, judged by
// the schema and by a dbfread script over the rows table beside it; the
// rows of the VAT return, the register row, the period dialog's refusals.
#include <gtest/gtest.h>

#include <string>

#include "common/tables/catalogue.h"
#include "tests/support/held_table.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "tests/modules/vat/jpk/jpk_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using jpktest::Line;
using jpktest::Purchase;
using jpktest::Sale;

// The file's counts and tax sums against the rows table: "ok" or what differs.
const char* kJudge = R"(import os, sys, dbfread, xml.etree.ElementTree as ET
folder, name = os.path.split(sys.argv[1])
rows = list(dbfread.DBF(os.path.join(folder, name[:-4].upper() + '.DBF'), encoding='cp852'))
ns = {'j': 'http://jpk.mf.gov.pl/wzor/2017/11/13/1113/'}
x = ET.parse(sys.argv[1]).getroot()
k = lambda r, n: float(r['K%d' % n] or 0)
sales = [r for r in rows if r['TYP'] in ('S', 'X')]
buys = [r for r in rows if r['TYP'] in ('Z', 'X')]
out = sum(k(r, 16) + k(r, 18) + k(r, 20) + k(r, 24) + k(r, 26) + k(r, 28) + k(r, 30) + k(r, 33) + k(r, 35)
          + k(r, 36) + k(r, 37) - k(r, 38) - k(r, 39) for r in sales)
inp = sum(k(r, 43) + k(r, 45) + k(r, 46) + k(r, 47) + k(r, 48) + k(r, 50) for r in buys)
got = (x.findtext('j:SprzedazCtrl/j:LiczbaWierszySprzedazy', '0', ns), x.findtext('j:SprzedazCtrl/j:PodatekNalezny', '0', ns),
       x.findtext('j:ZakupCtrl/j:LiczbaWierszyZakupow', '0', ns), x.findtext('j:ZakupCtrl/j:PodatekNaliczony', '0', ns))
want = (str(len(sales)), '%.2f' % out, str(len(buys)), '%.2f' % inp)
print('ok' if got == want else 'file %s rows %s' % (got, want))
print(' '.join(got))
for w in x.findall('j:ZakupWiersz', ns):
    print('Z', w.findtext('j:NazwaDostawcy', '', ns), w.findtext('j:DataZakupu', '', ns), w.findtext('j:K_47', '-', ns))
for w in x.findall('j:SprzedazWiersz', ns):
    print('S', w.findtext('j:NrKontrahenta', '', ns), w.findtext('j:DowodSprzedazy', '', ns))
)";

class JpkVatTest : public jpktest::JpkScreen {
 protected:
  // May 2019: two sales invoices (one with an exempt line), a domestic
  // purchase, imported services and a purchase of June; the return of May.
  void May2019() {
    ASSERT_NO_FATAL_FAILURE(AddSales({
        Sale{.number = 1},
        Sale{.number = 2, .lines = {Line{2, 8, 200, 16}, Line{4, 0, 50, 0}}, .nip = ""},
        Sale{.number = 3, .date = "20190601"},
    }));
    ASSERT_NO_FATAL_FAILURE(AddPurchases({
        Purchase{},
        Purchase{.number = "IMP/7", .lines = {Line{1, 23, 1000, 230, "Usługa", 1, '3'}}, .supplier = "Google Ireland",
                 .nip = "IE6388047V"},
        Purchase{.number = "Z/9", .date = "20190603"},
    }));
    ASSERT_NO_FATAL_FAILURE(SetReturn(5, {{"L01", 100}, {"O35", 120}}));
  }
  // The item run with the month typed into the dialog and, when given, the
  // period's last day (DDMMYY) in its "Data do"; the proposed name taken,
  // every later box answered with Enter.
  int Export(const std::string& month, const std::string& lastDay = "") {
    uitest::Snapshots().clear();
    uitest::Type(month);
    uitest::Key(kKeyEnter);
    // F2 takes the period as it stands, the last day as typed.
    if (!lastDay.empty()) {
      uitest::Key(kKeyEnter);
      uitest::Type(lastDay);
    }
    uitest::Snap();
    uitest::Key(kKeyF2);
    for (int i = 0; i < 3; ++i) {
      uitest::Snap();
      uitest::Key(kKeyEnter);
    }
    const int rc = JpkVatRegisterExport(0);
    platform::HeadlessClearScript();
    return rc;
  }
};

TEST_F(JpkVatTest, MayFileValidatesAndMatchesItsRows) {
  ASSERT_NO_FATAL_FAILURE(May2019());
  EXPECT_EQ(Export("5"), 0);
  // The proposed name: the month, the version and the short name.
  const std::string file = data + "/JPK_VAT_2019-05_00_Firma_Testowa.XML";
  ASSERT_TRUE(fs::exists(file)) << Shown();
  std::string out;
  EXPECT_EQ(Validate(file, jpktest::kSchemaVat3, &out), 0) << out;
  const std::string judged = Python(kJudge, file);
  // Imported services stand in both parts; the return's further deduction
  // is a purchase row of the month's last day.
  EXPECT_EQ(judged,
            "ok\n3 269.00 3 396.00\n"
            "Z DOSTAWCA S.A. 2019-05-12 -\n"
            "Z GOOGLE IRELAND 2019-05-12 -\n"
            "Z DEKLARACJA VAT 2019-05-31 120.00\n"
            "S 5260250274 FV/1/2019\n"
            "S brak FV/2/2019\n"
            "S IE6388047V IMP/7\n")
      << judged;
  EXPECT_NE(Shown().find("Eksport zakończony."), std::string::npos) << Shown();
  EXPECT_EQ(RegisterRows(), "103 0 5 2019-05-01 2019-05-31 JPK_VAT_2019-05_00_Firma_Testowa.XML\n");
}


// The rows of a file: each part's rows with the party and the amounts that
// the corrections and the return fill.
const char* kRowsOfFile = R"(import sys, xml.etree.ElementTree as ET
ns = {'j': 'http://jpk.mf.gov.pl/wzor/2017/11/13/1113/'}
x = ET.parse(sys.argv[1]).getroot()
for w in x.findall('j:SprzedazWiersz', ns):
    print('S', w.findtext('j:NazwaKontrahenta', '', ns), w.findtext('j:K_20', '-', ns))
for w in x.findall('j:ZakupWiersz', ns):
    print('Z', w.findtext('j:NazwaDostawcy', '', ns), w.findtext('j:K_47', '-', ns), w.findtext('j:K_49', '-', ns))
)";

class JpkVatPeriodsTest : public JpkVatTest {
 protected:
  // A quarterly taxpayer's bad-debt corrections settled in quarters 1 and 2
  // (a seller's and a buyer's each) and the further deductions of both
  // quarters' returns.
  void Quarters() {
    ASSERT_NO_FATAL_FAILURE(Returns(2));
    ASSERT_EQ(OpenBadDebtReliefTable(2, 0), 0);
    const TableBinding& b = BadDebtReliefBinding;
    struct Debt {
      int party, quarter;
      const char* name;
    } debts[] = {{1, 1, "Dłużnik I"}, {2, 1, "Wierzyciel I"}, {1, 2, "Dłużnik II"}, {2, 2, "Wierzyciel II"}};
    for (const Debt& d : debts) {
      ASSERT_EQ(d4append_start(b.table, 0), 0);
      d4blank(b.table);
      jpktest::Put(b, "ETY", d.party);
      jpktest::Put(b, "ERE", 1);
      jpktest::Put(b, "NA1", d.name);
      jpktest::Put(b, "ADR", "Łódź, Piotrkowska 1");
      jpktest::Put(b, "NIP", "5260250274");
      jpktest::Put(b, "NRD", "FV 7/18");
      jpktest::Put(b, "DWY", "20180820");
      jpktest::Put(b, "NET", 1000);
      jpktest::Put(b, "VAT", 230);
      jpktest::Put(b, "NEP", 1000);
      jpktest::Put(b, "VAP", 230);
      jpktest::Put(b, "KNE", -1000);
      jpktest::Put(b, "KPO", -230);
      jpktest::Put(b, "RZL", 2019);
      jpktest::Put(b, "MZL", d.quarter);
      ASSERT_EQ(d4append(b.table), 0);
    }
    CloseAll();
    ASSERT_NO_FATAL_FAILURE(SetReturn(1, {{"L01", 100}, {"O35", 70}}));
    ASSERT_NO_FATAL_FAILURE(SetReturn(2, {{"L01", 100}, {"O35", 50}}));
  }
};

// A quarterly file takes the corrections and the further deductions of the
// quarters that end in its period, and nothing of a quarter before it; the
// files of two ranges have names and register rows of their own.
TEST_F(JpkVatPeriodsTest, QuarterlyFilesTakeOnlyTheirOwnQuarters) {
  ASSERT_NO_FATAL_FAILURE(Quarters());
  const std::string q2 =
      "S DŁUŻNIK II -230.00\n"
      "Z WIERZYCIEL II - -230.00\n"
      "Z DEKLARACJA VAT 50.00 -\n";
  struct Case {
    const char *month, *lastDay, *file, *rows;
  } cases[] = {
      {"4", "300619", "JPK_VAT_2019_0401-0630_00_Firma_Testowa.XML", q2.c_str()},
      {"6", "", "JPK_VAT_2019-06_00_Firma_Testowa.XML", q2.c_str()},
      {"4", "", "JPK_VAT_2019-04_00_Firma_Testowa.XML", ""},
      {"4", "310519", "JPK_VAT_2019_0401-0531_00_Firma_Testowa.XML", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Export(c.month, c.lastDay), 0);
    const std::string file = data + "/" + c.file;
    ASSERT_TRUE(fs::exists(file)) << Shown();
    std::string out;
    EXPECT_EQ(Validate(file, jpktest::kSchemaVat3, &out), 0) << out;
    EXPECT_EQ(Python(kRowsOfFile, file), c.rows);
  }
  EXPECT_EQ(RegisterRows(),
            "103 0 0 2019-04-01 2019-06-30 JPK_VAT_2019_0401-0630_00_Firma_Testowa.XML\n"
            "103 0 6 2019-06-01 2019-06-30 JPK_VAT_2019-06_00_Firma_Testowa.XML\n"
            "103 0 4 2019-04-01 2019-04-30 JPK_VAT_2019-04_00_Firma_Testowa.XML\n"
            "103 0 0 2019-04-01 2019-05-31 JPK_VAT_2019_0401-0531_00_Firma_Testowa.XML\n");
}

// The period dialog refuses the months of the JPK_V7 structures and a last
// day before the first; the item then ends with nothing written.
TEST_F(JpkVatPeriodsTest, RefusedPeriodsWriteNothing) {
  struct Case {
    int year;
    const char *month, *lastDay, *message;
  } cases[] = {
      {2020, "10", "", "Od października 2020 r. obowiązuje struktura JPK_V7M lub JPK_V7K."},
      {2021, "1", "", "Uruchom JPK VAT-7 z menu PODATKI / VAT."},
      {2019, "5", "300419", "Błąd daty 'DO'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    char date[9];
    std::snprintf(date, sizeof date, "%04d0115", c.year);
    ASSERT_NO_FATAL_FAILURE(UseYear(c.year, date));
    ASSERT_NO_FATAL_FAILURE(SetReturn(1, {{"L01", 100}}));
    uitest::Snapshots().clear();
    uitest::Type(c.month);
    uitest::Key(kKeyEnter);
    if (*c.lastDay) {
      uitest::Key(kKeyEnter);
      uitest::Type(c.lastDay);
      uitest::Key(kKeyEnter);
    }
    uitest::Snap();
    uitest::Key(kKeyEnter);
    for (int i = 0; i < 3; ++i) uitest::Key(kKeyEsc);
    EXPECT_EQ(JpkVatRegisterExport(0), 0);
    platform::HeadlessClearScript();
    EXPECT_NE(Shown().find(c.message), std::string::npos) << Shown();
    for (const auto& e : fs::directory_iterator(data))
      EXPECT_EQ(e.path().filename().string().rfind("JPK_VAT", 0), std::string::npos) << e.path();
    EXPECT_EQ(RegisterRows(), "");
  }
}

// A purchase without the supplier's name stops the export before the file:
// "BŁĄD DANYCH!" names the field and the document; no file, no register row.
// Another station holds the e-filing register (its sending of a set runs):
// the file's row waits for it; given up, the user is told the register was
// not updated, and no message says the export was done.
TEST_F(JpkVatTest, AFileTheRegisterCouldNotTakeIsNotReportedDone) {
  ASSERT_NO_FATAL_FAILURE(May2019());
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  d4close(EFilingRegisterBinding.table);
  EFilingRegisterBinding.table = nullptr;
  std::string shared = env->sharedDir, file;
  shared.erase(shared.find_last_not_of(' ') + 1);
  for (const std::string& folder : {shared, data, prog})
    if (file.empty() && !folder.empty() && fs::exists(folder + "/Q5DEKL.DBF")) file = folder + "/Q5DEKL.DBF";
  ASSERT_FALSE(file.empty());
  {
    const quiltest::HeldByOtherStation other(file, s);
    Export("5");
    EXPECT_EQ(quiltest::HeldByOtherStation::Waits(), 1);
  }
  EXPECT_NE(Shown().find("Błąd aktualizacji kartoteki e-Deklaracji."), std::string::npos) << Shown();
  EXPECT_EQ(Shown().find("Zapisano pozycji:"), std::string::npos) << Shown();
  EXPECT_EQ(RegisterRows(), "");
}

TEST_F(JpkVatTest, ASupplierWithoutANameStopsTheExport) {
  ASSERT_NO_FATAL_FAILURE(AddPurchases({Purchase{.number = "Z/5", .supplier = ""}}));
  ASSERT_NO_FATAL_FAILURE(SetReturn(5, {{"L01", 100}}));
  EXPECT_EQ(Export("5"), 0);
  const std::string shown = Shown();
  EXPECT_NE(shown.find("BŁĄD DANYCH!"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Puste pole \"nazwa dostawcy\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("Dokument zakupu nr Z/5 z 12-05-2019."), std::string::npos) << shown;
  EXPECT_FALSE(fs::exists(data + "/JPK_VAT_2019-05_00_Firma_Testowa.XML"));
  EXPECT_EQ(RegisterRows(), "");
}

}  // namespace
