// The generation of a VAT-UE period from the registers through the list's
// " Generuj ": the documents summed by contractor into whole złoty, the
// rejected VAT numbers asked about and listed with the period's rows kept,
// the member states' prefixes by the year, and another station's lock
// waited for, Esc leaving everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/vat/eu/vat_ue_generate.h"
#include "modules/vat/eu/vat_ue_list.h"
#include "modules/vat/eu/vat_ue_rows.h"
#include "tests/modules/vat/eu/eu_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using Strings = std::vector<std::string>;

class VatUeGenerate : public eutest::EuScreen {
 protected:
  // " Generuj " of April (the proposed month) on the list; `answers` are
  // the keys after the period's Enter, then the printout's filer window and
  // the export's question are refused and the list is left.
  void Generate(std::initializer_list<int> answers, bool refuseAfter = true) {
    Key('g');
    Key(kKeyEnter);  // "Podaj miesiąc - " 4
    for (int k : answers) {
      uitest::Snap();
      Key(k);
    }
    if (refuseAfter) {
      Key(kKeyEsc);  // "Dane do informacji"
      Key(kKeyEsc);  // "Czy eksportować do pliku XML ?"
    }
    Key(kKeyEsc);  // the list
    RunScreen([] { VatUeReturnsList(0); });
  }
  Strings Rows() { return DbfRows(VatUeFile(), "MIE,TYZ,KOK,NIP,KWO,TTR,KOR"); }
};

TEST_F(VatUeGenerate, DocumentsAreSummedByContractorIntoWholeZloty) {
  AddSales({
      {.nip = "DE123456789", .nets = {1000.25, 234.25}},                       // 1234.50
      {.nip = "DE 987654321", .nets = {-1234.50}},                             // a correcting sum
      {.nip = "de555", .nets = {10.0}},                                        // lower case accepted
      {.nip = "AT111", .type = '5', .nets = {300.0}, .rate = 11},             // services
      {.nip = "CZ222", .type = '7', .nets = {700.0}, .rate = 5, .triangular = 'T'},
      {.nip = "FR333", .nets = {100.0, -100.0}},                               // exactly 0: no row
      {.nip = "IT444", .dav = "20250515", .nets = {999.0}},                    // another month
  });
  AddPurchases({{.nip = "FR12345678901", .nets = {500.40}}});
  Generate({});
  // In the register's NIP order: "DE 9..." before "DE1...", the blank
  // after the country code dropped from the row.
  EXPECT_EQ(Rows(), (Strings{"4|U|AT|111|300|N|N", "4|S|CZ|222|700|T|N", "4|S|DE|987654321|-1235|N|N",
                             "4|S|DE|123456789|1235|N|N", "4|S|de|555|10|N|N", "4|Z|FR|12345678901|500|N|N"}))
      << Screens();
  // The work tables are gone.
  EXPECT_FALSE(std::filesystem::exists(data + "/UE_TMP.DBF"));
  EXPECT_FALSE(std::filesystem::exists(data + "/UE_ERR.DBF"));
}

// A generation replaces the period's rows, corrected and hand-made ones
// included, and asks before it does.
TEST_F(VatUeGenerate, APeriodWithRowsIsReplacedOnlyAfterTheQuestion) {
  AddUeRows({{4, 'M', "DE", "999", 0, 'T', 'N', "", "", 0, 'N', "", ""},
             {4, 'S', "DE", "123456789", 50, 'N', 'T', "DE", "123456789", 70, 'N', "", ""},
             {3, 'S', "FR", "1", 10}});
  AddSales({{.nip = "DE123456789", .nets = {100}}});
  Generate({kKeyEsc}, false);  // "Czy chcesz nadpisać?" refused
  EXPECT_TRUE(Said("Informacja za podany okres już istnieje.")) << Screens();
  EXPECT_EQ(Rows().size(), 3u);
  Generate({'t'});
  EXPECT_EQ(Rows(), (Strings{"3|S|FR|1|10|N|N", "4|S|DE|123456789|100|N|N"})) << Screens();
}

// A rejected number is asked about once a pass ("Zignorować?"), listed in
// "Błędy numeru VAT", and the period keeps its rows; Esc at the question
// stops the pass, and the period still keeps them.
TEST_F(VatUeGenerate, ARejectedNumberIsListedAndThePeriodKeepsItsRows) {
  for (int answer : {int{'t'}, int{kKeyEsc}}) {
    SCOPED_TRACE(answer);
    AddUeRows({{4, 'S', "DE", "1", 42}});
    AddSales({{.nip = "DE123456789", .nets = {100}}, {.nip = "PL5260250274", .nets = {200}, .number = "FV/7"}});
    uitest::Snapshots().clear();
    ui->shown.clear();
    Key('g');
    Key(kKeyEnter);  // April
    Key('t');        // "Czy chcesz nadpisać?"
    uitest::Snap();
    Key(answer);     // "Zignorować?"
    uitest::Snap();  // the error list
    Key(kKeyEsc);
    Key(kKeyEsc);    // "Czy eksportować do pliku XML ?"
    Key(kKeyEsc);    // the list
    RunScreen([] { VatUeReturnsList(0); });
    EXPECT_TRUE(Said("Błąd numeru identyfikacji VAT")) << Screens();
    EXPECT_TRUE(Said("Dokument dostawy nr FV/7 z dnia 15-04-2025")) << Screens();
    EXPECT_TRUE(Said("Zignorować?")) << Screens();
    EXPECT_TRUE(Said("Błędy numeru VAT")) << Screens();
    EXPECT_TRUE(Said("PL5260250274")) << Screens();
    EXPECT_EQ(Rows(), Strings{"4|S|DE|1|42|N|N"});
    d4close_all(s);
    std::filesystem::remove(VatUeFile());
    std::filesystem::remove(data + "/Q5SPRZ25.DBF");
    std::filesystem::remove(data + "/Q5SPRE25.DBF");
  }
}

// The member states by the year: the United Kingdom up to 2020; from 2021
// Northern Ireland for goods only.
TEST_F(VatUeGenerate, TheMemberStatesFollowTheYear) {
  struct Case {
    const char* number;
    int year;
    bool services, accepted;
  } cases[] = {
      {"GB123", 2020, false, true},  {"GB123", 2021, false, false}, {"XI123", 2020, false, false},
      {"XI123", 2021, false, true},  {"XI123", 2021, true, false},  {"EL123", 2025, false, true},
      {"el123", 2025, true, true},   {"PL123", 2025, false, false}, {"12345", 2025, false, false},
      {"D", 2025, false, false},     {"", 2025, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EuVatPrefixAccepted(c.number, c.year, c.services), c.accepted) << c.number << " " << c.year;
}

// Another station holds the sales positions: the generation waits; Esc in
// the wait ends it with the period's rows as they were and nothing asked
// after it; without Esc it goes on once the other station lets go.
TEST_F(VatUeGenerate, ALockedRegisterIsWaitedForAndEscLeavesThePeriod) {
  AddUeRows({{4, 'S', "DE", "1", 42}});
  AddSales({{.nip = "DE123456789", .nets = {100}}});
  {
    eutest::OtherStation other;
    other.Start(dir->path(), s, kKeyEsc, [] {
      if (OpenSalesItemsTable(0, 0, 1) != 0 || set_lock(SalesItemsBinding.table, -1) != 0) return (DbfTable*)nullptr;
      return SalesItemsBinding.table;
    });
    Key('g');
    Key(kKeyEnter);
    uitest::Snap();
    Key('t');       // "Czy chcesz nadpisać?"
    uitest::Snap();
    Key(kKeyEsc);   // the list
    RunScreen([] { VatUeReturnsList(0); });
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(eutest::OtherStation::Text(), "Oczekiwanie na dostęp do danych.");
  }
  EXPECT_EQ(Rows(), Strings{"4|S|DE|1|42|N|N"});
  EXPECT_TRUE(XmlFiles().empty());
  {
    eutest::OtherStation other;
    other.Start(dir->path(), s, 0, [] {
      if (OpenPurchasesTable(0, 0) != 0 || set_lock(PurchasesBinding.table, -1) != 0) return (DbfTable*)nullptr;
      return PurchasesBinding.table;
    });
    Generate({'t'});
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(eutest::OtherStation::Text(), "Oczekiwanie na dostęp do danych.");
  }
  EXPECT_EQ(Rows(), Strings{"4|S|DE|123456789|100|N|N"});
}

}  // namespace
