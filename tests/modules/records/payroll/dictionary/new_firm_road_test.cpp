// The road of a new firm's payroll through the screens, on the dictionary
// a new installation starts with: the payer's data and an employee's card
// as their screens store them, the December salary typed in " Listy płac "
// (D11 picked from the dictionary's list), its posting into the book, the
// ZUS settlement of the month with its KEDU file and the PIT-11 of the
// year; every file judged by xmllint against its schema, the amounts read
// back from the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/firm/zus_options.h"
#include "env/program/environment.h"
#include "env/text/resource_dir.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

extern const ResourceDirectory MainResources;

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using pit11test::Fields;
using uitest::Key;
using uitest::Type;

class NewFirmRoad : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    saved_ = ExecutableInstance;
    ExecutableInstance = &MainResources;  // the dictionary as the program starts it
    SetYear(2026, "20261231");
    ASSERT_EQ(LoadPayrollParameters(), 0);
    ASSERT_EQ(LoadZusOptions(), 0);
    ZusOptions.rateFrom2018 = 1.67;
    payer = data + "/platnik";
    fs::create_directories(payer);
    std::snprintf(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder, "%s", payer.c_str());
    ASSERT_EQ(SaveZusOptions(), 0);
  }
  void TearDown() override {
    ExecutableInstance = saved_;
    Pit11Test::TearDown();
  }
  // The XML files of a folder.
  static std::vector<std::string> XmlFiles(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".xml") found.push_back(e.path().string());
    return found;
  }
  static std::string Judge(const std::string& schema, const std::string& file) {
    const std::string xsd = quiltest::SchemaDir();
    std::string out;
    quiltest::Run("XML_CATALOG_FILES='" + xsd + "/catalog.xml' xmllint --noout --nonet --schema '" + xsd + schema +
                      "' '" + file + "' 2>&1",
                  &out);
    return out;
  }
  // The texts of the elements named, in document order, by their local
  // names: "name=text;...".
  std::string Values(const std::string& file, const std::string& names) const {
    const std::string py = data + "/values.py";
    quiltest::WriteFile(py,
                        "import sys,xml.etree.ElementTree as E\n"
                        "want=sys.argv[2].split(';')\n"
                        "out=[]\n"
                        "for e in E.parse(sys.argv[1]).getroot().iter():\n"
                        "  n=e.tag.split('}')[-1]\n"
                        "  if n in want and len(e)==0: out.append(n+'='+(e.text or '').strip())\n"
                        "print(';'.join(out))\n");
    std::string out;
    quiltest::Run("python3 '" + py + "' '" + file + "' '" + names + "' 2>&1", &out);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::vector<std::string> Salaries(const std::string& fields) { return DbfRows(data + "/Q5PENS26.DBF", fields); }
  std::vector<std::string> Components(const std::string& fields) { return DbfRows(data + "/Q5PESK26.DBF", fields); }
  const ResourceDirectory* saved_ = nullptr;
  std::string payer;
};

TEST_F(NewFirmRoad, FromTheFirstSalaryToTheKeduAndThePit11) {
  AddOfficeAndPayer("1009", {{"NIP", "7740001454"}, {"REG", "123456785"}, {"NA1", "PIEKARNIA ŹRÓDŁO"},
                             {"NA2", "SP. Z O.O."}, {"SKN", "Piekarnia Źródło"}, {"FIZF", "N"}});
  AddPersons({Person({{"NAZ", "WIŚNIEWSKA"}, {"IM1", "MAŁGORZATA"}, {"DAU", "19900515"}, {"PES", "90051512340"},
                      {"PLE", "K"}, {"TID", "P"}, {"DAP", "20260101"}, {"BRG", "6500.50"}, {"CPM", "N"},
                      {"KTU", "011000"}, {"RKO", "1"}, {"ZMN", "1"}, {"UBS", "T"}, {"UBC", "T"}, {"UBZ", "T"}, {"FPU", "T"},
                      {"FGU", "T"}},
                     "1471")});
  d4close_all(s);
  for (TableBinding* b : {&EmployeesBinding, &TaxpayerBinding, &TaxOfficesBinding}) b->table = nullptr;

  // " Listy płac ": the December salary, its only component D11 picked
  // from the dictionary's list; then " Księguj " / " Brutto " of December.
  Key('d');
  Key(kKeyEnter);  // WIŚNIEWSKA
  Key(kKeyF2);     // "PENSJA DLA": December, list 1
  Key(kKeyEnter);  // the payment date offered, 31-12-26
  Key(kKeyF3);     // the components
  Key('d');
  Key(kKeyF4);     // the dictionary's list
  Key(kKeyEnter);  // D11, the basic pay of the card
  Key(kKeyF2);
  Key(kKeyEsc);    // back in the salary window
  Key(kKeyF2);     // the salary stored
  Key(kKeyEsc);    // the next person's pick list
  Key('k');
  Key('b');
  Key('t');        // the filter: the month
  Key(kKeyF2);
  Key(kKeyF2);     // the engine's form stored
  Key('t');        // "Czy dopisać pozycję ?"
  Key(kKeyEnter);  // "Dopisano do kasy."
  Key(kKeyEsc);    // the submenu
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(1); });
  EXPECT_EQ(InShots("Niezdefiniowany kod!"), 0) << AllShots();
  // Gross 6500.50, the employee's contributions, costs 250.00, the tax of
  // 5359 (643.08) less the monthly reduction of 300.00 (343), 4761.44 paid.
  EXPECT_EQ(Salaries("KOD,MIE,BRP,KEU,KRU,KCU,KZU,KUZ,POD,WYP,BRE"),
            (std::vector<std::string>{"1|12|6500.5|634.45|97.51|159.26|504.84|250.0|643.08|4761.44|1"}))
      << AllShots();
  EXPECT_EQ(Components("KOD,KGS,KWO"), (std::vector<std::string>{"1|D11|6500.5"}));
  EXPECT_EQ(liststest::Utf8Rows(DbfRows(data + "/Q5DANE26.DBF", "ZRK,WYN,OP1,DAT", "encoding='latin-1'")),
            (std::vector<std::string>{"5|6500.5|Wynagrodzenia|2026-12-31"}));

  // " ZUS ": " Generuj " of December, exported to the payer folder.
  Key('g');
  Type("12");
  Key(kKeyEnter);
  Key('t');        // "Czy generować raport ZUS ?"
  Key(kKeyEnter);  // "Zakończono !"
  Key('t');        // the export
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(2); });
  const std::vector<std::string> kedu = XmlFiles(payer);
  ASSERT_EQ(kedu.size(), 1u) << AllShots();
  EXPECT_EQ(Judge("/www.zus.pl/2024/KEDU_5_6/kedu_5_6.xsd", kedu[0]), kedu[0] + " validates\n");
  const std::string dra = Values(kedu[0], "p37");
  EXPECT_NE(dra.find("p37=2056.76"), std::string::npos) << dra;  // the social contributions of the month

  // " Pracownicy " / " PIT-11 " / " Generuj ": the information of 2026.
  Key('1');
  Key('g');
  Key(kKeyEnter);  // "Dopisano 1 informacji PIT-11."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(4); });
  std::vector<std::string> pit;
  for (const std::string& f : XmlFiles(data))
    if (fs::path(f).filename().string().rfind("PIT-11", 0) == 0) pit.push_back(f);
  ASSERT_EQ(pit.size(), 1u) << AllShots();
  EXPECT_EQ(Judge("/crd.gov.pl/wzor/2024/10/15/13535/schemat.xsd", pit[0]), pit[0] + " validates\n");
  EXPECT_EQ(Values(pit[0], "NIP;PESEL;P_29;P_30;P_31;P_33;P_95;P_122"),
            "NIP=7740001454;PESEL=90051512340;P_29=6500.50;P_30=250.00;P_31=6250.50;P_33=343;P_95=891.22;"
            "P_122=504.84");
}

}  // namespace
