// The register of the monthly ZUS settlements over a fixture firm of 2025
// (employee A with salary rows of 8000.00 and 1000.00 in March): the
// generation through " Płace " → " ZUS ", the report rows read back with
// python3-dbfread, the KEDU file of the payer program judged by xmllint
// against the published schema and read again with an XML parser,
// platnik.rep read as bytes, the corrections and the deletion.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/special.h"
#include "common/zus/kedu_frame.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/print/page_file.h"
#include "env/screen/dialog/validators.h"
#include "modules/records/declarations/zus/zus_annual_prints.h"
#include "modules/records/declarations/zus/zus_kedu.h"
#include "modules/records/declarations/zus/zus_register.h"
#include "modules/records/payroll/zus/zus_settlement.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;
namespace fs = std::filesystem;

class ZusRegister : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2025, "20250410");
    payer = data + "/platnik";
    SetTaxpayer({{"NIP", "1234563218"}, {"REG", "123456785"}, {"FIZF", "N"}, {"SKN", "Firma Bąk"},
                 {"NRR1", "12 1020 1026 0000 1234 5678 9012"}, {"TDE", "6"}, {"ZN1", "83 6000 0002 0260 1234 5678 9012"}});
    zusSetup = [this] {
      std::snprintf(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder, "%s", payer.c_str());
      ZusOptions.rateFrom2018 = 1.67;
      ZusOptions.option26 = 'N';
    };
    AddPersons({{{"NAZ", "ADAMSKI"}, {"IM1", "ANDRZEJ"}, {"KTU", "011000"}, {"PES", "80031512345"}, {"STA", "A"}}});
    AddSalaries(2025, {Salary("1", "1", {{"PER", "8000"}, {"PCW", "8000"}, {"PSZ", "6903.20"}, {"KZU", "621.29"},
                                         {"KCU", "196"}, {"KWP", "133.6"}, {"FPP", "196"}, {"FGP", "8"}}),
                       Salary("2", "2", {{"PER", "1000"}, {"PCW", "1000"}, {"PSZ", "862.90"}, {"KZU", "77.66"},
                                         {"KCU", "24.5"}, {"KWP", "16.7"}, {"FPP", "24.5"}, {"FGP", "1"}})});
    AddComponents(2025, {});
  }
  static Fields Salary(const char* rec, const char* list, Fields more) {
    Fields f = {{"REC", rec}, {"KOD", "1"}, {"MIE", "3"}, {"NRL", list}, {"KTU", "011000"}, {"NAZ", "ADAMSKI"},
                {"IMI", "ANDRZEJ"}, {"DWY", "20250331"}};
    for (auto& m : more) f.push_back(m);
    return f;
  }
  // The register through the payroll menu on the queued keys.
  void RunRegister() {
    RunScreen([this] {
      ASSERT_EQ(LoadZusOptions(), 0);
      if (zusSetup) zusSetup();
      ASSERT_EQ(SaveZusOptions(), 0);
      PayrollMenuDispatch(2);
    });
  }
  // " Generuj " of a month with yes to the generation and `exportAnswer` to
  // the export question.
  static void Generate(const char* month, int exportAnswer = kKeyEsc) {
    Key('g');
    Type(month);
    Key(kKeyEnter);
    Snap();
    Key('t');  // "Czy generować raport ZUS ?"
    Snap();
    Key(kKeyEnter);  // "Zakończono !"
    Snap();
    Key(exportAnswer);
    if (exportAnswer != kKeyEsc) {
      Snap();
      Key(kKeyEnter);
    }
  }
  // " Generuj " of March answered yes and its export asked for, then
  // " Export " of the same report, each refused: a snapshot of the
  // generation's export question (with `question`), of each refusal and of
  // the register after them.
  static void RefusedExportKeys(bool question) {
    Key('g');
    Type("03");
    Key(kKeyEnter);
    Key('t');        // "Czy generować raport ZUS ?"
    Key(kKeyEnter);  // "Zakończono !"
    if (question) Snap();  // the export question
    Key('t');
    Snap();          // the warning
    Key(kKeyEnter);
    Key('e');        // " Export " of the same report
    Key('t');
    Snap();
    Key(kKeyEnter);
    Snap();          // the register again, nothing else shown
    Key(kKeyEsc);
  }
  std::vector<std::string> Reports(const std::string& fields) { return DbfRows(data + "/Q5ZUSR25.DBF", fields); }
  std::vector<std::string> Persons(const std::string& fields) { return DbfRows(data + "/Q5ZUSS25.DBF", fields); }
  std::string KeduPath() const { return payer + "/ZUS 2025-03_01 1234563218 pracownicy.xml"; }
  std::string Validate(const std::string& file) const {
    const std::string xsd = quiltest::SchemaDir();
    std::string out;
    quiltest::Run("XML_CATALOG_FILES='" + xsd + "/catalog.xml' xmllint --noout --nonet --schema '" + xsd +
                      "/www.zus.pl/2024/KEDU_5_6/kedu_5_6.xsd' '" + file + "' 2>&1",
                  &out);
    return out;
  }
  // python over the file: "document/block/element=value" for each path.
  std::string Values(const std::string& file, const std::string& paths) const {
    const std::string script =
        "import sys,xml.etree.ElementTree as E\n"
        "r=E.parse(sys.argv[1]).getroot()\n"
        "ns={'k':r.tag[1:r.tag.index('}')]}\n"
        "out=[]\n"
        "for p in sys.argv[2].split(';'):\n"
        "  q='./'+'/'.join('k:'+s for s in p.split('/'))\n"
        "  e=r.find(q,ns)\n"
        "  out.append(p+'='+('-' if e is None else (e.text or '').strip()))\n"
        "print(';'.join(out))\n";
    const std::string py = data + "/values.py";
    FILE* f = std::fopen(py.c_str(), "w");
    std::fputs(script.c_str(), f);
    std::fclose(f);
    std::string out;
    quiltest::Run("python3 '" + py + "' '" + file + "' '" + paths + "' 2>&1", &out);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string payer;
};

// Generating March: the report row, the list, the export at once; March
// again is report 2; a month without pay still makes its row.
TEST_F(ZusRegister, GeneratingAMonthMakesItsReportRow) {
  Generate("03", 't');
  Generate("03");
  Generate("05");
  Snap();
  Key(kKeyEsc);
  RunRegister();
  const std::string today = "2025-04-10";
  EXPECT_EQ(Reports("MIE,INR,ILU,RCA,RSA,RZA,RMA,REC,DWY,DAZ"),
            (std::vector<std::string>{"3|1|1|1|0|0|0|1|" + today + "|" + today, "3|2|1|1|0|0|0|2|" + today + "|" + today,
                                      "5|1|0|0|0|0|0|3|" + today + "|" + today}))
      << AllShots();
  EXPECT_EQ(Persons("REK,NAZ,KTU"), (std::vector<std::string>{"1|ADAMSKI|011000", "2|ADAMSKI|011000"}));
  EXPECT_FALSE(Reports("INF")[0].empty());
  EXPECT_GT(InShots("Czy generować raport ZUS ?"), 0);
  EXPECT_GT(InShots("Zakończono !"), 0);
  EXPECT_GT(InShots("Czy eksportować dane do katalogu programu 'PŁATNIK' ?"), 0);
  const std::vector<std::string> lines = screentest::Lines(uitest::Snapshots().back());
  bool listed = false;
  for (const std::string& l : lines) listed = listed || l.find("m-c") != std::string::npos;
  EXPECT_TRUE(listed) << uitest::Snapshots().back();
  EXPECT_TRUE(fs::exists(KeduPath())) << AllShots();
}

// The KEDU file of March against the schema and its figures by python.
TEST_F(ZusRegister, TheKeduFileOfMarch) {
  Generate("03", 't');
  Key(kKeyEsc);
  RunRegister();
  ASSERT_TRUE(fs::exists(KeduPath())) << AllShots();
  EXPECT_EQ(Validate(KeduPath()), KeduPath() + " validates\n");
  const std::string xml = quiltest::ReadFile(KeduPath());
  EXPECT_NE(xml.find("xmlns=\"http://www.zus.pl/2024/KEDU_5_6\""), std::string::npos);
  EXPECT_NE(xml.find("<ZUSDRA id_dokumentu=\"1\">"), std::string::npos);
  EXPECT_NE(xml.find("<ZUSRCA id_dokumentu=\"2\">"), std::string::npos);
  EXPECT_EQ(xml.find("<ZUSRSA"), std::string::npos);
  EXPECT_NE(xml.find("<III id_bloku=\"1\">"), std::string::npos);
  EXPECT_EQ(Values(KeduPath(),
                   "ZUSDRA/III/p1;ZUSDRA/III/p3;ZUSDRA/IV/p1;ZUSDRA/IV/p2;ZUSDRA/IV/p3;ZUSDRA/IV/p4;ZUSDRA/IV/p5;"
                   "ZUSDRA/IV/p6;ZUSDRA/IV/p7;ZUSDRA/IV/p8;ZUSDRA/IV/p9;ZUSDRA/IV/p19;ZUSDRA/IV/p20;ZUSDRA/IV/p21;"
                   "ZUSDRA/IV/p22;ZUSDRA/IV/p24;ZUSDRA/IV/p26;ZUSDRA/IV/p27;ZUSDRA/IV/p37;ZUSDRA/IV/p10;ZUSDRA/IV/p23"),
            "ZUSDRA/III/p1=1;ZUSDRA/III/p3=1.67;ZUSDRA/IV/p1=1756.80;ZUSDRA/IV/p2=720.00;ZUSDRA/IV/p3=2476.80;"
            "ZUSDRA/IV/p4=878.40;ZUSDRA/IV/p5=135.00;ZUSDRA/IV/p6=1013.40;ZUSDRA/IV/p7=878.40;ZUSDRA/IV/p8=585.00;"
            "ZUSDRA/IV/p9=1463.40;ZUSDRA/IV/p19=220.50;ZUSDRA/IV/p20=150.30;ZUSDRA/IV/p21=370.80;"
            "ZUSDRA/IV/p22=220.50;ZUSDRA/IV/p24=220.50;ZUSDRA/IV/p26=150.30;ZUSDRA/IV/p27=150.30;"
            "ZUSDRA/IV/p37=2847.60;ZUSDRA/IV/p10=-;ZUSDRA/IV/p23=-");
  EXPECT_EQ(Values(KeduPath(),
                   "ZUSDRA/V/p1;ZUSDRA/V/p5;ZUSDRA/VI/p2;ZUSDRA/VI/p5;ZUSDRA/VI/p7;ZUSDRA/VII/p1;ZUSDRA/VII/p2;"
                   "ZUSDRA/VII/p3;ZUSDRA/VIII/p1;ZUSDRA/VIII/p2;ZUSDRA/VIII/p3;ZUSDRA/IX/p1;ZUSDRA/IX/p2;"
                   "ZUSDRA/XIII/p1;ZUSDRA/I/p1;ZUSDRA/II/p1;ZUSDRA/II/p6"),
            "ZUSDRA/V/p1=0.00;ZUSDRA/V/p5=0.00;ZUSDRA/VI/p2=698.95;ZUSDRA/VI/p5=698.95;ZUSDRA/VI/p7=698.95;"
            "ZUSDRA/VII/p1=220.50;ZUSDRA/VII/p2=9.00;ZUSDRA/VII/p3=229.50;ZUSDRA/VIII/p1=0;ZUSDRA/VIII/p2=0;"
            "ZUSDRA/VIII/p3=0.00;ZUSDRA/IX/p1=0.00;ZUSDRA/IX/p2=3776.05;ZUSDRA/XIII/p1=2025-04-10;ZUSDRA/I/p1=6;"
            "ZUSDRA/II/p1=1234563218;ZUSDRA/II/p6=FIRMA BĄK");
  EXPECT_EQ(Values(KeduPath(),
                   "ZUSRCA/III/B/p1/p1;ZUSRCA/III/B/p1/p2;ZUSRCA/III/B/p1/p3;ZUSRCA/III/B/p3/p1;ZUSRCA/III/B/p3/p2;"
                   "ZUSRCA/III/B/p4;ZUSRCA/III/B/p5;ZUSRCA/III/B/p6;ZUSRCA/III/B/p7;ZUSRCA/III/B/p8;ZUSRCA/III/B/p9;"
                   "ZUSRCA/III/B/p11;ZUSRCA/III/B/p12;ZUSRCA/III/B/p14;ZUSRCA/III/B/p29;ZUSRCA/III/C/p1;"
                   "ZUSRCA/III/C/p2;ZUSRCA/III/C/p4;ZUSRCA/III/C/p3;ZUSRCA/III/A/p1;ZUSRCA/III/A/p4"),
            "ZUSRCA/III/B/p1/p1=0110;ZUSRCA/III/B/p1/p2=0;ZUSRCA/III/B/p1/p3=0;ZUSRCA/III/B/p3/p1=001;"
            "ZUSRCA/III/B/p3/p2=001;ZUSRCA/III/B/p4=9000.00;ZUSRCA/III/B/p5=9000.00;ZUSRCA/III/B/p6=9000.00;"
            "ZUSRCA/III/B/p7=878.40;ZUSRCA/III/B/p8=135.00;ZUSRCA/III/B/p9=220.50;ZUSRCA/III/B/p11=878.40;"
            "ZUSRCA/III/B/p12=585.00;ZUSRCA/III/B/p14=150.30;ZUSRCA/III/B/p29=2847.60;ZUSRCA/III/C/p1=7766.10;"
            "ZUSRCA/III/C/p2=0.00;ZUSRCA/III/C/p4=698.95;ZUSRCA/III/C/p3=-;ZUSRCA/III/A/p1=ADAMSKI;"
            "ZUSRCA/III/A/p4=80031512345");
  // platnik.rep beside the file, as bytes: the shared line writers' line
  // ends, the widths.
  const std::string rep = quiltest::ReadFile(payer + "/platnik.rep");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < rep.size();) {
    const std::size_t end = rep.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(rep.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(lines[6], "P");
  EXPECT_EQ(lines[23], "1234563218");
  EXPECT_EQ(lines[25], std::string(11, ' '));
  EXPECT_EQ(lines[28], "FIRMA B\xA1K" + std::string(22, ' '));
  EXPECT_EQ(lines[38], "12 1020 1026 0000 1234 5678 9012    ");
  EXPECT_EQ(lines[38].size(), 36u);
}

// The files of the payer folder (empty when it is not there).
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  return names;
}

// Without the payer's identification neither " Generuj " nor " Export "
// writes a file: the warning names what is missing and where it is mended,
// and neither the KEDU file nor platnik.rep is made; "Zakończono błędnie !"
// does not follow the warning.  The question shows the payer folder as the
// system names it.
TEST_F(ZusRegister, WithoutThePayersIdentificationNoFileIsWritten) {
  struct Case {
    const char* name;
    Fields payer;
    std::vector<const char*> missing;
  } cases[] = {
      {"a firm without data", {{"NIP", ""}, {"REG", ""}, {"SKN", ""}, {"FIZF", "N"}}, {"NIP", "REGON", "nazwa skrócona"}},
      {"a NIP too short", {{"NIP", "123-456-32"}}, {"NIP"}},
      {"a natural person without data",
       {{"FIZF", "T"}, {"NRPF", ""}, {"NAZF", ""}, {"IM1F", ""}},
       {"PESEL", "nazwisko", "imię"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTaxpayer({{"NIP", "1234563218"}, {"REG", "123456785"}, {"FIZF", "N"}, {"SKN", "Firma Bąk"}});
    SetTaxpayer(c.payer);
    fs::remove_all(payer);
    uitest::Snapshots().clear();
    RefusedExportKeys(true);
    RunRegister();
    ASSERT_EQ(uitest::Snapshots().size(), 4u) << AllShots();
    const std::string& question = uitest::Snapshots()[0];
    EXPECT_TRUE(maintest::Shows(question, payer + "/")) << question;
    EXPECT_EQ(question.find('\\'), std::string::npos) << question;
    for (std::size_t shot : {1u, 2u}) {
      const std::string& warning = uitest::Snapshots()[shot];
      EXPECT_TRUE(maintest::Shows(warning, "Brak danych płatnika wymaganych w pliku:")) << warning;
      EXPECT_TRUE(maintest::Shows(warning, "Popraw dane firmy ADMINISTRATOR/PODATNIK.")) << warning;
      for (const char* part : c.missing) EXPECT_TRUE(maintest::Shows(warning, part)) << part << "\n" << warning;
    }
    EXPECT_EQ(InShots("Zakończono błędnie !"), 0) << AllShots();
    EXPECT_TRUE(FilesIn(payer).empty()) << FilesIn(payer).front();
    EXPECT_FALSE(fs::exists(data + "/platnik.rep"));
  }
}

// A NIP typed with a path character: every block II and platnik.rep carry
// its digits, and the file validates; the file's name keeps no path
// character.
TEST_F(ZusRegister, ANipTypedWithAPathCharacterIsWrittenAsItsDigits) {
  SetTaxpayer({{"NIP", "123/456-32-18"}});
  Generate("03", 't');
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> files = FilesIn(payer);
  std::erase(files, std::string("platnik.rep"));
  ASSERT_EQ(files.size(), 1u) << AllShots();
  // The name keeps the NIP as typed, its path character made safe: a copy
  // under a plain name goes to the tools.
  EXPECT_EQ(files[0].find('/'), std::string::npos) << files[0];
  const std::string file = payer + "/kedu.xml";
  fs::copy_file(payer + "/" + files[0], file);
  EXPECT_EQ(Validate(file), file + " validates\n");
  const std::string xml = quiltest::ReadFile(file);
  EXPECT_EQ(xml.find("123/"), std::string::npos) << xml;
  EXPECT_EQ(Values(file, "ZUSDRA/II/p1;ZUSRCA/II/p1"), "ZUSDRA/II/p1=1234563218;ZUSRCA/II/p1=1234563218");
  const std::string rep = quiltest::ReadFile(payer + "/platnik.rep");
  std::vector<std::string> lines = screentest::Lines(rep);
  ASSERT_GT(lines.size(), 24u);
  EXPECT_EQ(lines[23].substr(0, 10), "1234563218");
}

// The owners of the month joined (ZUS option 26): an owner whose social
// contributions the budget finances (ILR 1) without the title code of his
// budget block makes no file, the warning naming him; with the code the
// file validates.  A firm with owners and no employee makes the owners'
// report without "Brak danych o płacach !"; without owners nothing is made
// and the message says why.
TEST_F(ZusRegister, TheOwnersOfTheMonthInTheFile) {
  zusSetup = [this] {
    std::snprintf(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder, "%s", payer.c_str());
    ZusOptions.rateFrom2018 = 1.67;
    ZusOptions.option26 = 'T';
  };
  auto owners = [this](const char* ktw) {
    ASSERT_EQ(OpenOwnerZusContributionsTable(2025, 0), 0);
    Append(&OwnerZusContributionsBinding,
           {{{"MIE", "3"}, {"NUM", "1"}, {"ROP", "T"}, {"ILR", "1"}, {"ILP", "1"}, {"NAZ", "WLASCICIEL"},
             {"IMI", "JAN"}, {"TID", "P"}, {"PES", "80031512345"}, {"KTU", "057000"}, {"KTW", ktw}, {"KCU", "80"},
             {"KEU", "300"}, {"WER", "5000"}, {"WCH", "5000"}, {"WZD", "5000"}, {"NSP", "450"},
             {"REC", "11"}}});
    ASSERT_EQ(OpenPartnerContributionItemsTable(0), 0);
    Append(&PartnerContributionItemsBinding, {});
    for (TableBinding* b : {&OwnerZusContributionsBinding, &PartnerContributionItemsBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  };
  owners("");
  Key('g');
  Type("03");
  Key(kKeyEnter);
  Key('t');        // "Czy generować raport ZUS ?"
  Key(kKeyEnter);  // the owners joined
  Key(kKeyEnter);  // "Zakończono !"
  Key('t');        // the export
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(uitest::Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "Brak kodu tytułu ubezpieczenia na okres wakacji składkowych"))
      << AllShots();
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "właściciela WLASCICIEL JAN.")) << AllShots();
  EXPECT_TRUE(FilesIn(payer).empty()) << AllShots();

  // With the code, the report made again, the owner's file is written and
  // validates.
  ASSERT_EQ(OpenOwnerZusContributionsTable(2025, 0), 0);
  ASSERT_EQ(d4go(OwnerZusContributionsBinding.table, 1), 0);
  f4assign(BoundField(&OwnerZusContributionsBinding, "KTW"), "057400");
  ASSERT_EQ(d4write(OwnerZusContributionsBinding.table, 1), 0);
  d4close(OwnerZusContributionsBinding.table);
  OwnerZusContributionsBinding.table = nullptr;
  uitest::Snapshots().clear();
  Key('g');
  Type("03");
  Key(kKeyEnter);
  Key('t');
  Key(kKeyEnter);  // the owners joined
  Key(kKeyEnter);  // "Zakończono !"
  Key('t');        // the export
  Key(kKeyEnter);  // "Zakończono !"
  Key(kKeyEsc);
  RunRegister();
  const std::string second = payer + "/ZUS 2025-03_02 1234563218 pracownicy.xml";
  ASSERT_TRUE(fs::exists(second)) << AllShots();
  EXPECT_EQ(Validate(second), second + " validates\n");
  const std::string rca = quiltest::ReadFile(second);
  EXPECT_NE(rca.find("<p1>WLASCICIEL</p1>"), std::string::npos) << rca;
  EXPECT_NE(rca.find("<p1>0574</p1>"), std::string::npos) << rca;

  // Owners and no employee: March is the owners' report, without a
  // message about pay; May, with no owner either, is no report at all.
  ClearDataFolder();
  for (const char* stem : {"Q5ZUSS", "Q5ZUSP", "Q5ZUSZ"}) fs::remove(data + "/" + stem + "25.DBF");
  AddSalaries(2025, {});
  AddComponents(2025, {});
  uitest::Snapshots().clear();
  Key('g');
  Type("03");
  Key(kKeyEnter);
  Key('t');
  Key(kKeyEnter);  // the owners joined
  Key(kKeyEnter);  // "Zakończono !"
  Key(kKeyEsc);    // no export
  Key('g');
  Type("05");
  Key(kKeyEnter);
  Key('t');
  Snap();
  Key(kKeyEnter);  // "Brak danych o płacach !"
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Persons("NAZ"), (std::vector<std::string>{"WLASCICIEL"})) << AllShots();
  EXPECT_EQ(Reports("MIE"), (std::vector<std::string>{"3"})) << AllShots();
  EXPECT_EQ(InShots("Brak danych o płacach !"), 1) << AllShots();
  EXPECT_FALSE(maintest::Shows(ui->all(), "Zakończono błędnie !")) << AllShots();
}

// A report after a pack takes the highest REC + 1, never the record count
// + 1 of a live report; Usuń takes the report's person rows with it;
// Modyfikuj refuses a payment date before the filling-in date.
TEST_F(ZusRegister, TheNumberDeletionAndThePaymentDate) {
  ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
  Append(&ZusDeclarationsBinding, {{{"MIE", "1"}, {"INR", "1"}, {"REC", "9"}, {"DWY", "20250210"}, {"DAZ", "20250215"}}});
  Generate("03");
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Reports("MIE,REC"), (std::vector<std::string>{"1|9", "3|10"})) << AllShots();
  EXPECT_EQ(Persons("REK"), (std::vector<std::string>{"10"}));

  // The list: January, March.  Modyfikuj of January: 05-02/25 is before
  // the filling-in date 10-02/25.
  uitest::Snapshots().clear();
  Key('m');
  Key(kKeyEnter);  // DWY
  Type("050225");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message
  Key(kKeyEsc);
  Key('t');  // leave the form without saving
  Key(kKeyDown);
  Key('u');
  Snap();
  Key('t');
  Snap();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_GT(InShots("Data nie może być starsza od daty wypełnienia."), 0) << AllShots();
  EXPECT_EQ(Reports("MIE,REC,DAZ"), (std::vector<std::string>{"1|9|2025-02-15"})) << AllShots();
  EXPECT_TRUE(Persons("REK").empty());
}

// Przelew: from 2018 one order of the ordinary kind to the taxpayer's
// contribution account; in 2017 the four questions, each a ZUS order.
TEST_F(ZusRegister, ThePaymentOrdersOfAReport) {
  Generate("03");
  Key('p');
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);  // no print
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(liststest::Utf8Rows(DbfRows(data + "/Q5PLEW25.DBF", "TYP,SYP,KNO,KWO,DEK,TY1,NO1,NIP,TWP", "encoding='latin-1'")),
            (std::vector<std::string>{"1|ZUS|83 6000 0002 0260 1234 5678 9012|3776.05|20250301|"
                                      "Składki ZUS, deklaracja 2025/3 nr 1|ZUS|1234563218|S"}))
      << AllShots();

  SetYear(2017, "20170410");
  ASSERT_EQ(LoadPayrollParameters(), 0);
  const std::string social = PayrollParams.zusAccounts[0];
  ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
  Append(&ZusDeclarationsBinding, {{{"MIE", "3"}, {"INR", "1"}, {"REC", "1"}, {"DWY", "20170410"}, {"DUS", "10"}}});
  ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
  Append(&ZusPersonContributionsBinding,
         {{{"REK", "1"}, {"REC", "1"}, {"NAZ", "ADAMSKI"}, {"KTU", "011000"}, {"KWSP", "1000"}, {"KZUP", "200"},
           {"KOSP", "200"}, {"FPPP", "50"}, {"FGPP", "2"}}});
  uitest::Snapshots().clear();
  Key('p');
  Snap();
  Key('t');  // "Ubezpieczenie społeczne ?"
  Key(kKeyEnter);  // the symbol's list: the first, ZUSSP
  Key(kKeyF2);
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);  // health
  Snap();
  Key(kKeyEsc);  // funds
  Snap();
  Key(kKeyEsc);  // bridging
  Key(kKeyEsc);
  RunRegister();
  EXPECT_GT(InShots("Ubezpieczenie społeczne ?"), 0) << AllShots();
  EXPECT_GT(InShots("Ubezpieczenie zdrowotne ?"), 0);
  EXPECT_GT(InShots("Fundusz Pracy i FGŚP ?"), 0);
  EXPECT_GT(InShots("Fundusz Emerytur Pomostowych ?"), 0);
  EXPECT_EQ(liststest::Utf8Rows(DbfRows(data + "/Q5PLEW17.DBF", "TYP,SYP,KNO,KWO,TY1,TY2", "encoding='latin-1'")),
            (std::vector<std::string>{"2|ZUSSP|" + social + "|810.0|NIP 1234563218, identyfikator R 123456785, typ wpłaty|"
                                      "S, deklaracja 2017/3 nr 1"}))
      << AllShots();
}

// " Info mies. " → " Info jeden " previews A's information; " Raport "
// refuses a range from 5 to 3 and previews the declaration of 1 to 3.
TEST_F(ZusRegister, ThePrintoutsOfTheRegister) {
  PrintIntoSpool();
  Generate("03");
  Key('i');
  Snap();
  Key('i');
  Snap(300);              // the preview
  Key(kKeyF2, 100);       // prints
  Snap(300);
  Key(kKeyEnter, 300);
  Key(kKeyEsc);           // the persons' list
  Key('r');
  Type("05");
  Key(kKeyEnter);
  Type("03");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Nielegalny miesiąc !"
  Key(kKeyEsc);
  Key('r');
  Type("01");
  Key(kKeyEnter);
  Type("03");
  Key(kKeyEnter);
  Snap(300);          // the preview
  Key(kKeyF2, 100);   // prints
  Snap(300);
  Key(kKeyEnter, 300);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_GT(InShots("Raporty ZUS-RMUA dla deklaracji numer 1 miesiąc 3 rok 2025"), 0) << AllShots();
  EXPECT_GT(InShots("INFORMACJA MIESIĘCZNA DLA OSOBY UBEZPIECZONEJ"), 0) << AllShots();
  EXPECT_GT(InShots("Nielegalny miesiąc !"), 0);
  const std::string out = Printed();
  for (const char* part : {"INFORMACJA MIESIĘCZNA DLA OSOBY UBEZPIECZONEJ", "01/03/2025", "9000.00", "2847.60",
                           "DEKLARACJA ROZLICZENIOWA", "3776.05"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
}

// The per-person list's F3 shows the person's Q5ZUSD rows under the list
// and F4 his Q5ZUSP rows; while one is shown the other key does nothing and
// the same key closes it.
TEST_F(ZusRegister, ThePersonListsRelatedPanels) {
  Generate("03");
  Key(kKeyEsc);
  RunRegister();
  const std::vector<std::string> rec = Persons("REC");
  ASSERT_EQ(rec.size(), 1u) << AllShots();
  ASSERT_EQ(OpenZusBenefitsTable(0), 0);
  Append(&ZusBenefitsBinding, {{{"REC", rec[0]}, {"KOD", "211"}, {"DOD", "20250303"}, {"DDO", "20250307"}, {"KWO", "123.45"}}});
  ASSERT_EQ(OpenZusBreaksTable(0), 0);
  Append(&ZusBreaksBinding, {{{"REC", rec[0]}, {"KOD", "331"}, {"KTU", "011000"}, {"DOD", "20250310"}, {"DDO", "20250312"},
                              {"ILZ", "3"}, {"KWO", "456.78"}}});
  uitest::Snapshots().clear();
  Key('i');         // " Info mies. "
  Snap();
  Key(kKeyF3);      // the Q5ZUSD rows
  Snap();
  Key(kKeyF4);      // nothing while they are shown
  Snap();
  Key(kKeyF3);      // closed
  Key(kKeyF4);      // the Q5ZUSP rows
  Snap();
  Key(kKeyF4);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const std::vector<std::string>& shots = uitest::Snapshots();
  ASSERT_EQ(shots.size(), 5u) << AllShots();
  EXPECT_TRUE(maintest::Shows(shots[0], "[F3]-Dodatki [F4]-Świadczenia")) << shots[0];
  EXPECT_FALSE(maintest::Shows(shots[0], "123.45")) << shots[0];
  for (int i : {1, 2}) {
    EXPECT_TRUE(maintest::Shows(shots[i], "211")) << shots[i];
    EXPECT_TRUE(maintest::Shows(shots[i], "123.45")) << shots[i];
    EXPECT_FALSE(maintest::Shows(shots[i], "456.78")) << shots[i];
    EXPECT_TRUE(maintest::Shows(shots[i], "[F3]-Dokument")) << shots[i];
    EXPECT_FALSE(maintest::Shows(shots[i], "[F4]")) << shots[i];
  }
  EXPECT_TRUE(maintest::Shows(shots[3], "331")) << shots[3];
  EXPECT_TRUE(maintest::Shows(shots[3], "456.78")) << shots[3];
  EXPECT_TRUE(maintest::Shows(shots[3], "il.")) << shots[3];
  EXPECT_TRUE(maintest::Shows(shots[3], "[F4]-Dokument")) << shots[3];
  EXPECT_FALSE(maintest::Shows(shots[4], "456.78")) << shots[4];
  EXPECT_TRUE(maintest::Shows(shots[4], "[F3]-Dodatki [F4]-Świadczenia")) << shots[4];
}

// The summary declaration's print job carries the payer's name: the short
// name, else the surname (the title read from the page file while the
// preview is shown).
std::string g_jobTitle;
int ReadJobTitle(int, int) {
  g_jobTitle = PageFileIsOpen() ? quiltest::Utf8(PageFileHeader()->title) : "none";
  return 0;
}

TEST_F(ZusRegister, TheSummarysJobCarriesThePayersName) {
  struct Case {
    Fields payer;
    const char* title;
  } cases[] = {{{}, "DRRB dla Firma Bąk"}, {{{"SKN", ""}, {"FIZF", "T"}, {"NAZF", "Nowak"}}, "DRRB dla Nowak"}};
  PrintIntoSpool();
  g4set_key_to(stationtest::kProbeKey, ReadJobTitle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SetTaxpayer(c.payer);
    g_jobTitle.clear();
    Generate("03");
    Key('r');
    Type("01");
    Key(kKeyEnter);
    Type("03");
    Key(kKeyEnter);
    Key(stationtest::kProbeKey, 300);  // in the preview
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(g_jobTitle, c.title) << AllShots();
  }
  g4set_key_to(stationtest::kProbeKey, nullptr);
}

// " Info rok " → " RMUA roczny ": the choice of person and title, the
// preview, the print; no choice table is left.
TEST_F(ZusRegister, TheAnnualRmuaThroughTheRegister) {
  PrintIntoSpool();
  Generate("03");
  Key('o');
  Key('r');
  Snap();             // the choice
  Key(kKeyEnter);
  Snap(300);          // the preview
  Key(kKeyF2, 100);   // prints
  Snap(300);
  Key(kKeyEnter, 300);
  Key(kKeyEsc);       // the submenu
  Key(kKeyEsc);
  RunRegister();
  EXPECT_GT(InShots("kod ZUS"), 0) << AllShots();
  EXPECT_GT(InShots("ADAMSKI"), 0);
  const std::string out = Printed();
  for (const char* part : {"IMIENNY RAPORT DLA OSOBY UBEZPIECZONEJ ZA ROK", "01/03", "9000.00", "80031512345"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
  for (const auto& e : fs::directory_iterator(data))
    EXPECT_NE(e.path().filename().string().rfind("RMUA", 0), 0u) << e.path();
}

// Two stations over one firm's ZUS register.
class ZusStations : public ZusRegister {
 protected:
  ZusStations() { folders.data = "firm"; }
};

// The other station holds the table named in top/B.table until the first
// one is done: the register's (Q5ZUSR) or the person rows' (Q5ZUSS).
TEST_F(ZusStations, DISABLED_HoldsATable) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  const std::string table = quiltest::ReadFile(std::string(top) + "/B.table");
  TableBinding* b = table == "R" ? &ZusDeclarationsBinding : &ZusPersonContributionsBinding;
  ASSERT_EQ(table == "R" ? OpenZusDeclarationsTable(0) : OpenZusPersonContributionsTable(0), 0);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(set_lock(b->table, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  d4unlock(b->table);
  d4close_all(s);
  b->table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

// While the other station is in the register, this one waits and, given
// up, does not open it; while the other holds the person rows, a
// generation given up leaves no report row and says it failed.
TEST_F(ZusStations, TheRegisterAndTheGenerationWaitForTheOtherStation) {
  const std::string top = stationtest::Top(data);
  struct Case {
    const char* table;
    bool generate;
  } cases[] = {{"R", false}, {"S", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    for (const char* f : {"/A.waiting", "/A.done", "/B.locked", "/B.done", "/B.table"}) fs::remove(top + f);
    uitest::Snapshots().clear();
    ui->shown.clear();
    quiltest::WriteFile(top + "/B.table", c.table);
    stationtest::EnterFirm(env, s, top);
    stationtest::ProbeTop() = top;
    ASSERT_EQ(stationtest::StartOtherStation(top, "ZusStations.DISABLED_HoldsATable"), 0);
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.table"));
    // The hand-over before the register's own lock.
    std::ofstream(top + "/A.waiting") << "1";
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.locked")) << stationtest::OtherOutput(top);
    stationtest::CaptureLockWait(s);
    EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
    if (c.generate) {
      Key('g');
      Type("03");
      Key(kKeyEnter);
      Key('t');
      Snap();
      Key(kKeyEnter);  // "Zakończono błędnie !"
      Key(kKeyEsc);
    }
    RunRegister();
    std::ofstream(top + "/A.done") << "1";
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
    EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
    if (c.generate) {
      EXPECT_GT(InShots("Zakończono błędnie !"), 0) << AllShots();
      EXPECT_TRUE(Reports("MIE").empty());
      EXPECT_TRUE(Persons("REK").empty());
    } else {
      EXPECT_EQ(InShots("Ewidencja deklaracji ZUS"), 0) << AllShots();
      EXPECT_EQ(ui->all().find("Ewidencja deklaracji ZUS"), std::string::npos);
    }
  }
}

// The other station tries to take the whole register table while the first
// one waits in it.
TEST_F(ZusStations, DISABLED_TriesTheRegister) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
  stationtest::TryToLockAll(s, ZusDeclarationsBinding.table, top);
  ZusDeclarationsBinding.table = nullptr;
}

// A correction saved (and a report deleted) in the register keeps the
// register's table this station's: the other station cannot take it.
TEST_F(ZusStations, TheRegisterStaysHeldAfterACorrectionAndADeletion) {
  const std::string top = stationtest::Top(data);
  ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
  Append(&ZusDeclarationsBinding, {{{"MIE", "1"}, {"INR", "1"}, {"REC", "1"}, {"DWY", "20250210"}, {"DAZ", "20250215"}},
                                   {{"MIE", "2"}, {"INR", "1"}, {"REC", "2"}, {"DWY", "20250310"}, {"DAZ", "20250315"}}});
  struct Case {
    const char* name;
    std::vector<int> keys;
  } cases[] = {{"Modyfikuj", {'m', kKeyF2}}, {"Usuń", {'u', 't'}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f : {"/A.waiting", "/B.result"}) fs::remove(top + f);
    stationtest::EnterFirm(env, s, top);
    stationtest::ProbeTop() = top;
    g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
    ASSERT_EQ(stationtest::StartOtherStation(top, "ZusStations.DISABLED_TriesTheRegister"), 0);
    for (int k : c.keys) Key(k);
    Snap();
    Key(stationtest::kProbeKey);
    Key(kKeyEsc);
    RunRegister();
    g4set_key_to(stationtest::kProbeKey, nullptr);
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
    EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "50") << AllShots();
  }
  EXPECT_EQ(Reports("MIE").size(), 1u);
}

// The other station makes its annual RMUA work table while the first is
// about to print its own, and keeps it until the first is done: then its
// rows are still there and it removes its table itself.
TEST_F(ZusStations, DISABLED_PrintsTheAnnualRmua) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
  ASSERT_EQ(CreateRmuaWorkTable(), 0);
  const long rows = d4reccount(RmuaWorkBinding.table);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  const bool kept = RmuaWorkBinding.table && d4reccount(RmuaWorkBinding.table) == rows && rows > 0 &&
                    d4go(RmuaWorkBinding.table, 1) == 0;
  DropRmuaWorkTable();
  d4close_all(s);
  ZusPersonContributionsBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << (kept ? "kept" : "lost");
}

TEST_F(ZusStations, TwoStationsPrintTheAnnualRmuaEachFromItsOwnTable) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  stationtest::ProbeTop() = top;
  PrintIntoSpool();
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(top, "ZusStations.DISABLED_PrintsTheAnnualRmua"), 0);
  Generate("03");
  Key(stationtest::kProbeKey);  // until the other station has its table
  Key('o');
  Key('r');
  Snap();             // the choice
  Key(kKeyEnter);
  Key(kKeyF2, uitest::kWhenAsked);   // the preview prints
  Key(kKeyEnter, uitest::kWhenAsked);
  Key(kKeyEsc);       // the submenu
  Key(kKeyEsc);
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::vector<std::string> during;
  for (const auto& e : fs::directory_iterator(top + "/firm"))
    if (e.path().filename().string().rfind("RMUA", 0) == 0 && e.path().extension() == ".DBF")
      during.push_back(e.path().filename().string());
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.done"), "kept") << stationtest::OtherOutput(top);
  // This station's table is gone, the other's still there until it ended.
  EXPECT_EQ(during.size(), 1u) << AllShots();
  EXPECT_GT(InShots("ADAMSKI"), 0) << AllShots();
  EXPECT_NE(Printed().find("IMIENNY RAPORT DLA OSOBY UBEZPIECZONEJ ZA ROK"), std::string::npos) << AllShots();
  for (const auto& e : fs::directory_iterator(top + "/firm"))
    EXPECT_NE(e.path().filename().string().rfind("RMUA", 0), 0u) << e.path();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A person of the month without a title code (a contractor whose card was
// made without it): neither " Generuj " nor " Export " writes a file the
// schema would refuse; the warning names the person and where the code is
// typed, and no "Zakończono !" follows it.
TEST_F(ZusRegister, APersonWithoutATitleCodeGetsNoFile) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "JAN"}, {"PES", "85010112345"}, {"STA", "A"}, {"ROD", "Z"}}});
  AddSalaries(2025, {{{"REC", "3"}, {"KOD", "2"}, {"MIE", "3"}, {"NRL", "3"}, {"NAZ", "NOWAK"}, {"IMI", "JAN"},
                      {"DWY", "20250331"}, {"PER", "2000"}, {"PCW", "2000"}, {"PSZ", "1725.80"}, {"KZU", "155.32"},
                      {"KCU", "49"}, {"KWP", "33.4"}}});
  uitest::Snapshots().clear();
  RefusedExportKeys(false);
  RunRegister();
  ASSERT_EQ(uitest::Snapshots().size(), 3u) << AllShots();
  for (std::size_t shot : {0u, 1u}) {
    const std::string& warning = uitest::Snapshots()[shot];
    EXPECT_TRUE(maintest::Shows(warning, "Brak danych ubezpieczonego wymaganych w pliku:")) << warning;
    EXPECT_TRUE(maintest::Shows(warning, "NOWAK JAN")) << warning;
    EXPECT_TRUE(maintest::Shows(warning, "kod tytułu ubezpieczenia")) << warning;
  }
  EXPECT_FALSE(maintest::Shows(uitest::Snapshots()[2], "Zakończono")) << uitest::Snapshots()[2];
  EXPECT_EQ(InShots("Zakończono błędnie !"), 0) << AllShots();
  EXPECT_FALSE(fs::exists(KeduPath())) << AllShots();
  EXPECT_EQ(Persons("NAZ,KTU").size(), 2u);
}

}  // namespace
