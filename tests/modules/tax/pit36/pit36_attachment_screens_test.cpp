// A PIT-36 return and its attachments through the list's screens, typed as
// a user types: the return added, an attachment typed in its editor, the
// attachments list left, and what the return's rows and files hold then.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/official_lists.h"
#include "common/tables/options.h"
#include "common/xml/export_register.h"
#include "env/program/environment.h"
#include "env/text/resource_dir.h"
#include "modules/tax/pit36/pit36_list.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_list_fixture.h"
#include "tests/support/program_lists.h"

extern const ResourceDirectory MainResources;

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;

class Pit36AttachmentScreens : public pit36test::Pit36ListScreen {
 protected:
  // " Dopisz " in the list: the new return saved with F2, its print and
  // its e-declaration declined.
  void AddReturnKeys() {
    Key('d');
    Key(kKeyF2);
    Key(kKeyEsc);  // the print's options
    Key(kKeyEsc);  // "Czy eksportować do pliku XML ?"
  }
  // " Dopisz " saved with F2 (on a second return, a correction, the
  // filling `date` typed: another return's date is refused), no print, the
  // export asked for, its file's path told.
  void AddExportedKeys(const char* date) {
    Key('d');
    Type(date);
    Key(kKeyF2);
    if (*date) Key(kKeyEsc);    // a correction's ORD-ZU: no reasons
    Key(kKeyEsc);               // the print's options
    if (*date) Key(kKeyEnter);  // "Brak danych dla wydruku ORD-ZU."
    Key('t');                   // "Czy eksportować do pliku XML ?"
    Key(kKeyEnter);             // the file's path told
  }
  // " Załączniki " / " Dopisz " and the attachment kind's line of the choice.
  void AddAttachmentKeys(char line) {
    Key('z');
    Key('d');
    Key(line);
  }
  // " Załączniki " / " Dopisz " / "1. PIT/B" typed from the surname on (the
  // person's lines as they came), revenue 120000.00 and costs 50000.00,
  // stored with F2, back on the attachments list; with `activity` the
  // activity's lines are typed first ("usługi informatyczne", no REGON,
  // "Kraków").
  void AddPitBKeys(bool activity = false) {
    AddAttachmentKeys('1');
    for (int i = 0; i < 4; ++i) Key(kKeyEnter);
    if (activity) {
      Type("usługi informatyczne");
      Key(kKeyEnter);
      Key(kKeyEnter);  // no REGON
      Type("Kraków");
      Key(kKeyEnter);
    }
    Type("120000.00");
    Key(kKeyEnter);
    Type("50000.00");
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyEsc);  // the attachments list
  }
  // The list run on the queued keys, left with Esc at the end.
  void RunList() {
    Key(kKeyEsc);
    RunScreen([] { Pit36ReturnList('2'); });
  }
  // The path of the file of that name below the test's folder ("" when none).
  std::string FileNamed(const std::string& name) const {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
      if (e.path().filename() == name) return e.path().string();
    return {};
  }
  // The PIT-5 table of the year: twelve months of `due` (R60 up to 2021),
  // paid as due.
  void MonthlyAdvances(double due) {
    ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
    for (int month = 1; month <= 12; ++month) {
      ASSERT_EQ(d4append_start(IncomeTaxAdvancesBinding.table, 0), 0);
      d4blank(IncomeTaxAdvancesBinding.table);
      ASSERT_EQ(d4append(IncomeTaxAdvancesBinding.table), 0);
      f4assign_long(BoundField(&IncomeTaxAdvancesBinding, "KOD"), 1);
      f4assign_long(BoundField(&IncomeTaxAdvancesBinding, "MIE"), month);
      f4assign_double(BoundField(&IncomeTaxAdvancesBinding, "R60"), due);
      f4assign_double(BoundField(&IncomeTaxAdvancesBinding, "PRZ"), due);
      ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, d4recno(IncomeTaxAdvancesBinding.table)), 0);
    }
    d4flush(IncomeTaxAdvancesBinding.table);
  }
  // The tax-scale table of the working year (the years before 2017 keep
  // their scale there): the brackets' bound, base and rate.
  void ScaleOfTheYear(std::initializer_list<std::tuple<double, double, double>> brackets) {
    ASSERT_EQ(OpenTaxScaleTable(), 0);
    for (const auto& [bound, base, rate] : brackets) {
      AppendBlank(&TaxScaleBinding);
      f4assign_double(Field(&TaxScaleBinding, "PODS"), bound);
      f4assign_double(Field(&TaxScaleBinding, "PODA"), base);
      f4assign_double(Field(&TaxScaleBinding, "PROC"), rate);
      ASSERT_EQ(d4write(TaxScaleBinding.table, d4recno(TaxScaleBinding.table)), 0);
    }
    d4close(TaxScaleBinding.table);
    TaxScaleBinding.table = nullptr;
  }
  // A taxpayer's attachment row (ordinal 1) of the return numbered `rek`:
  // its kind and amounts, written and flushed.
  void AddAttachmentRow(const char* kind, std::initializer_list<std::pair<const char*, double>> amounts,
                        long rek = 1) {
    AppendBlank(&ReturnAttachmentsBinding);
    f4assign(Field(&ReturnAttachmentsBinding, "TYP"), kind);
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), rek);
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
    for (const auto& [name, value] : amounts) f4assign_double(Field(&ReturnAttachmentsBinding, name), value);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
    d4flush(ReturnAttachmentsBinding.table);
  }
  std::vector<std::string> Rows(const char* file, const char* fields) {
    return DbfRows(data + "/" + file, fields, "encoding='cp852'");
  }
  // A refused export: every line of its message shown, no file written
  // and no register row.
  void ExpectRefused(std::initializer_list<const char*> lines) {
    const std::string shown = AllShots();
    for (const char* line : lines) EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
      EXPECT_NE(e.path().extension(), ".xml") << e.path();
    EXPECT_TRUE(Rows("../common/Q5DEKL.DBF", "KDE").empty());
  }
  // The file's one attachment with a stored schema is `element`, judged by
  // the schema named `schema` and found valid.
  static void ExpectValidAttachment(const std::string& xml, const char* element, const char* schema) {
    const quiltest::XmlJudgement judged = quiltest::JudgeXmlFile(xml);
    EXPECT_EQ(judged.errors, "");
    ASSERT_EQ(judged.validated.size(), 1u);
    EXPECT_EQ(judged.validated[0].element, element);
    EXPECT_NE(judged.validated[0].schema.find(schema), std::string::npos);
  }
};

// The PIT/B's business revenue and costs typed in the editor reach the
// return's business row and its tax in every year the editor keeps its
// totals after adding (2019 on): the first row's part D.3.
TEST_F(Pit36AttachmentScreens, APitBTypedInTheEditorGivesTheBusinessIncome) {
  const struct {
    int year;
    const char* tax;      // R O52, to pay, by the year's scale on 70000
  } cases[] = {{2019, "11877.0"}, {2021, "11375.0"}, {2022, "4800.0"}, {2023, "4800.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    UseYear(c.year);
    pit36test::DropEveryRow();  // the earlier year's return
    AddReturnKeys();
    AddPitBKeys();
    RunList();
    EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP,LPO,O29,O30,O31,O32"),
              std::vector<std::string>{"3|1|120000.0|50000.0|70000.0|0.0"})
        << AllShots();
    EXPECT_EQ(Rows("Q5PDRN.DBF", "O09,O10,O11,O12"), std::vector<std::string>{"120000.0|50000.0|70000.0|0.0"});
    EXPECT_EQ(Rows("Q5PDRR.DBF", "K01,O52"), std::vector<std::string>{std::string("1|") + c.tax});
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The 2021 return's " Export " writes its PIT/O in the PIT/O (26) edition
// of the writer of the years up to 2021, instead of refusing the export.
TEST_F(Pit36AttachmentScreens, The2021ExportWritesThePitO26) {
  UseYear(2021);
  AddReturnKeys();
  AddAttachmentKeys('4');
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // from the surname
  Type("1500.00");  // the rehabilitation expenses (the donations come from the donees)
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // the attachments list
  Key(kKeyEsc);  // no income to deduct from: the return's deduction is cut
  Key('e');
  Key(kKeyEnter);  // the file's path told
  RunList();
  EXPECT_EQ(ui->all().find("Brak wzoru"), std::string::npos) << AllShots();
  const std::string xml = FileNamed("PIT-36 2021(0) KOWALSKI JAN.xml");
  std::string out;
  ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + xml + "' 2>&1", &out), 0) << out << AllShots();
  auto xpath = [&](const std::string& e) { return quiltest::XPath(xml, e); };
  EXPECT_EQ(xpath("string(//*[local-name()='Zalacznik_PIT_O']/*[local-name()='Naglowek']/*[local-name()="
                  "'KodFormularza']/@kodSystemowy)"),
            "PIT/OD (26)");
  EXPECT_EQ(xpath("string(//*[local-name()='Zalacznik_PIT_O']//*[local-name()='P_27'])"), "1500.00");
  EXPECT_EQ(Rows("Q5PDRR.DBF", "K05"), std::vector<std::string>{"1"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Box 283 of 2023 (R O36, the foreign income that raises the rate) typed on
// page 13 stays when the attachments list is left, and a PIT/ZG adds its
// foreign income to it; each pass replaces only the attachments' part.
TEST_F(Pit36AttachmentScreens, ATypedForeignIncomeBoxKeepsItsTypedPart) {
  UseYear(2023);
  AddReturn(1);
  Put(kPit36Return, "L01", 2023.0);
  Put(kPit36Return, "RWS", 1.0);
  Put(kPit36Return, "A01", "1");
  Put(kPit36Return, "A02", "1");
  Write(kPit36Return);
  for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
  Put(kPit36Amounts, "O01", 120000.0);  // wages
  Write(kPit36Amounts);
  Flush();
  Key('m');
  for (int page = 1; page < 13; ++page) Key(kKeyPgDn);
  Type("5000.00");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);  // the print's options
  Key(kKeyEsc);  // the export
  Key('z');
  Key(kKeyEsc);  // the attachments list, nothing changed
  RunList();
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots()[0].find("13/"), std::string::npos) << AllShots();
  // 120000 x ScaleTax(125000) / 125000 = 120000 x 12400 / 125000.
  EXPECT_EQ(Rows("Q5PDRR.DBF", "O36,O38"), std::vector<std::string>{"5000.0|11904.0"}) << AllShots();

  // A PIT/ZG with 2000.00 of foreign income, the list left twice.
  UseYear(2023);
  AddAttachmentRow("b", {{"O20", 2000}});
  for (int i = 0; i < 2; ++i) {
    Key('z');
    Key(kKeyEsc);
  }
  RunList();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "O36,K06"), std::vector<std::string>{"7000.0|1"});
  EXPECT_EQ(Rows("Q5PDRB.DBF", "O259"), std::vector<std::string>{"2000.0"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// From 2022 the deductions of the costs of trial production and of raising
// sales (boxes 228-231, N O115-O118) are typed; leaving the attachments
// list keeps them, while the PIT/BR's qualified costs (N O113) follow the
// rows.
TEST_F(Pit36AttachmentScreens, TypedCostDeductionsSurviveTheAttachmentsList) {
  for (int year : {2022, 2023}) {
    SCOPED_TRACE(year);
    UseYear(year);
    pit36test::DropEveryRow();
    AddReturn(1);
    Put(kPit36Return, "L01", static_cast<double>(year));
    Put(kPit36Return, "RWS", 1.0);
    Put(kPit36Return, "A01", "1");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    Put(kPit36Amounts, "O113", 999.0);  // left from a PIT/BR since deleted
    Put(kPit36Amounts, "O117", 300.0);
    Write(kPit36Amounts);
    AddAttachmentRow("3", {{"O29", 100000}, {"O30", 20000}, {"O31", 80000}});
    Flush();
    Key('z');
    Key(kKeyEsc);
    RunList();
    EXPECT_EQ(Rows("Q5PDRN.DBF", "O11,O113,O117"), std::vector<std::string>{"80000.0|0.0|300.0"}) << AllShots();
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {


// A return made while the books hold monthly advances and no business
// figures puts the month sum into the rent advance (N O29); once the PIT/B
// gives the business figures the sum is the business advance (N O13) and
// leaves O29, so the advances are counted once (box 297, R O53).
TEST_F(Pit36AttachmentScreens, TheAdvancesAreCountedOnceWhenTheBusinessArrives) {
  const struct {
    int year;
    bool activity;         // the PIT/B editor of the year asks the kind and place of the activity
    const char* advances;  // the total advances, the tax, to pay and overpaid
  } cases[] = {{2021, false, "16500.0|11374.88|0.0|5125.0"}, {2016, true, "16500.0|12043.98|0.0|4456.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    UseYear(c.year);
    pit36test::DropEveryRow();
    if (c.year == 2016) ScaleOfTheYear({{0, -556.02, 18}, {85528, 14839.02, 32}});
    MonthlyAdvances(1375);
    AddReturnKeys();
    RunList();
    EXPECT_EQ(Rows("Q5PDRN.DBF", "O13,O29"), std::vector<std::string>{"0.0|16500.0"});
    UseYear(c.year);
    AddPitBKeys(c.activity);
    RunList();
    EXPECT_EQ(Rows("Q5PDRN.DBF", "O09,O13,O29,O43"), std::vector<std::string>{"120000.0|16500.0|0.0|16500.0"})
        << AllShots();
    // 70000 by the scale (2021: 17 % less 525.12; 2016: 18 % less 556.02),
    // the advances paid above the tax overpaid.
    EXPECT_EQ(Rows("Q5PDRR.DBF", "O53,O42,O52,O55"), std::vector<std::string>{c.advances}) << AllShots();
    d4close(IncomeTaxAdvancesBinding.table);
    IncomeTaxAdvancesBinding.table = nullptr;
    uitest::Snapshots().clear();
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A 2022 return made before its income: the contributions of the PIT-5
// table (1500.00 a month) are cut to the income of 0 once, with the
// message, and kept; typing another box tells nothing again; when the
// PIT/B brings the income the whole 18000.00 is deducted.
TEST_F(Pit36AttachmentScreens, TheContributionsTakenBeforeTheIncomeAreKept) {
  UseYear(2022);
  Advances(0, 0, 1500);
  Key('d');
  Snap();
  Key(kKeyEnter);  // the contributions cut to the income
  Key(kKeyF2);
  Key(kKeyEsc);  // the print's options
  Key(kKeyEsc);  // the export
  RunList();
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Ograniczono wysokość składek ZUS podatnika"), std::string::npos)
      << AllShots();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "O09"), std::vector<std::string>{"0.0"});
  EXPECT_EQ(Rows("Q5PDRB.DBF", "O264"), std::vector<std::string>{"18000.0"});

  // Modyfikuj: nothing asked about the contributions; the wages' advance
  // of page 4 typed, the return computed again without a message.
  uitest::Snapshots().clear();
  UseYear(2022);
  Key('m');
  for (int page = 1; page < 4; ++page) Key(kKeyPgDn);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("100.00");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunList();
  ASSERT_EQ(uitest::Snapshots().size(), 1u) << AllShots();
  EXPECT_NE(uitest::Snapshots()[0].find("4/19"), std::string::npos) << AllShots();
  EXPECT_EQ(Rows("Q5PDRN.DBF", "O05"), std::vector<std::string>{"100.0"});
  EXPECT_EQ(Rows("Q5PDRR.DBF", "O09"), std::vector<std::string>{"0.0"});

  // The income arrives with the PIT/B: the kept contributions are deducted.
  UseYear(2022);
  AddPitBKeys();
  RunList();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "O09,O11"), std::vector<std::string>{"18000.0|52000.0"}) << AllShots();
  EXPECT_EQ(Rows("Q5PDRB.DBF", "O264"), std::vector<std::string>{"18000.0"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// 2023: the contributions paid above the income are cut with the message
// when the cut changes the deduction, not again on every computation (a
// typed advance recomputes the return and says nothing).
TEST_F(Pit36AttachmentScreens, TheContributionsCutIsToldOnce) {
  UseYear(2023);
  Advances(0, 0, 1500);
  AddReturn(1);
  Put(kPit36Return, "L01", 2023.0);
  Put(kPit36Return, "RWS", 1.0);
  Put(kPit36Return, "A01", "1");
  Put(kPit36Return, "A02", "1");
  Write(kPit36Return);
  for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
  Put(kPit36Amounts, "O01", 10000.0);  // wages
  Write(kPit36Amounts);
  Put(kPit36Supplement, "O254", 18000.0);
  Put(kPit36Supplement, "O256", 18000.0);
  Write(kPit36Supplement);
  Flush();
  Key('m');
  Snap();
  Key(kKeyEnter);  // 18000.00 cut to the income of 10000.00
  for (int page = 1; page < 4; ++page) Key(kKeyPgDn);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("100.00");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunList();
  ASSERT_EQ(uitest::Snapshots().size(), 2u) << AllShots();
  EXPECT_NE(uitest::Snapshots()[0].find("Ograniczono wysokość składek ZUS podatnika"), std::string::npos)
      << AllShots();
  EXPECT_EQ(uitest::Snapshots()[1].find("Ograniczono"), std::string::npos) << AllShots();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "O09"), std::vector<std::string>{"10000.0"});
  EXPECT_EQ(Rows("Q5PDRN.DBF", "O05"), std::vector<std::string>{"100.0"});
  EXPECT_EQ(Rows("Q5PDRB.DBF", "O254"), std::vector<std::string>{"18000.0"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// " Modyfikuj " of a 2016 return, the changed advance of March taken with T,
// then Esc: the return's tables stay byte for byte as they were.
TEST_F(Pit36AttachmentScreens, EscAfterModifyOf2016StoresNothing) {
  UseYear(2016);
  ScaleOfTheYear({{0, -556.02, 18}, {85528, 14839.02, 32}});
  MonthlyAdvances(1000);
  AddReturnKeys();
  RunList();
  // The business figures of a PIT/B, taken by leaving the attachments list.
  UseYear(2016);
  AddAttachmentRow("3", {{"O25", 120000}, {"O26", 50000}});
  Key('z');
  Key(kKeyEsc);
  RunList();
  ASSERT_EQ(Rows("Q5PDRN.DBF", "N51,O13"), std::vector<std::string>{"1000|12000.0"});
  ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
  ASSERT_EQ(d4go(IncomeTaxAdvancesBinding.table, 3), 0);
  f4assign_double(BoundField(&IncomeTaxAdvancesBinding, "R60"), 1200);
  ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, 3), 0);
  d4flush(IncomeTaxAdvancesBinding.table);
  std::vector<std::string> before;
  for (const char* file : {"Q5PDRR.DBF", "Q5PDRN.DBF", "Q5PDRA.DBF", "Q5PDRB.DBF"})
    before.push_back(quiltest::ReadFile(data + "/" + file));
  UseYear(2016);
  env->askConfirmations = 'T';
  Key('m');
  Snap();
  Key('T');       // "Czy przepisać zaliczkę za Marzec?"
  Key(kKeyEsc);   // "Czy przepisać sumę zapłaconych zaliczek z bazy zaliczek?"
  Key(kKeyEsc);   // the screen
  Key(kKeyEsc);   // "Czy rezygnujesz z zapisu ?"
  RunList();
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots()[0].find("Czy przepisać zaliczkę za Marzec?"), std::string::npos) << AllShots();
  int i = 0;
  for (const char* file : {"Q5PDRR.DBF", "Q5PDRN.DBF", "Q5PDRA.DBF", "Q5PDRB.DBF"})
    EXPECT_TRUE(quiltest::ReadFile(data + "/" + file) == before[i++]) << file;
  EXPECT_EQ(Rows("Q5PDRN.DBF", "N51"), std::vector<std::string>{"1000"});
}

}  // namespace


namespace QUIL_FILE_SCOPE {

// The 2021 screen's pages of two columns: the page counter beside the
// title, the persons' column names on a line of their own; page 12 names
// its foreign-income rows (boxes 281/282, 287/288) as the form does.
TEST_F(Pit36AttachmentScreens, The2021PagesNameTheirColumnsAndRows) {
  UseYear(2021);
  AddReturn(1);
  Put(kPit36Return, "L01", 2021.0);
  Put(kPit36Return, "RWS", 1.0);
  Put(kPit36Return, "A01", "1");
  Write(kPit36Return);
  for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
  Flush();
  Key('m');
  for (int page = 1; page <= 15; ++page) {
    if (page == 9 || page == 12 || page == 15) Snap();
    if (page < 15) Key(kKeyPgDn);
  }
  Key(kKeyEsc);
  RunList();
  ASSERT_EQ(uitest::Snapshots().size(), 3u) << AllShots();
  const char* counters[] = {"9/18", "12/18", "15/18"};
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> lines = screentest::Lines(uitest::Snapshots()[static_cast<std::size_t>(i)]);
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(counters[i]) != std::string::npos; });
    ASSERT_NE(at, lines.end()) << uitest::Snapshots()[static_cast<std::size_t>(i)];
    EXPECT_EQ(at->find("podatnik"), std::string::npos) << *at;
    ASSERT_NE(at + 1, lines.end());
    EXPECT_NE((at + 1)->find("podatnik      małżonek"), std::string::npos) << *(at + 1);
  }
  const std::string& page12 = uitest::Snapshots()[1];
  EXPECT_NE(page12.find("dochody z zagranicy (art.27 ust.8)"), std::string::npos) << page12;
  EXPECT_NE(page12.find("podatek zapłacony za granicą (art.27 ust.9)"), std::string::npos) << page12;
  EXPECT_EQ(page12.find("wdowiec"), std::string::npos) << page12;
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A 2023 return exported with F2, its filing sent and receipted, then
// exported again through " Export " as a correction: the return's link moves
// to the correction's row.  A second return of the person and year saved
// with F2 and exported then writes a row and a file of its own: the first
// return's correction keeps its row and its file.
TEST_F(Pit36AttachmentScreens, ACorrectionTakesTheReturnsLinkAndAnotherReturnKeepsItsFile) {
  UseYear(2023);
  auto registered = [&] {
    d4flush(EFilingRegisterBinding.table);
    return DbfRows(dir->file("common") + "/Q5DEKL.DBF", "NRK,CEL,WYS,XNA");
  };
  auto text = [&](const std::string& name) {
    const std::string path = FileNamed(name);
    return path.empty() ? std::string() : quiltest::ReadFile(path);
  };
  const std::string first = "PIT-36 2023(0) KOWALSKI JAN.xml";
  const std::string correction = "PIT-36 2023(1) KOWALSKI JAN.xml";
  const std::string second = "PIT-36 2023(2) KOWALSKI JAN.xml";
  AddExportedKeys("");
  RunList();
  ASSERT_EQ(registered(), std::vector<std::string>{"0|1||" + first}) << AllShots();
  // The register's row sent and receipted, as the main program marks it.
  ASSERT_EQ(d4go(EFilingRegisterBinding.table, 1), 0);
  f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(Field(&EFilingRegisterBinding, "UPO"), "T");
  f4assign(Field(&EFilingRegisterBinding, "NRF"), "A1B2C3D4E5F6");
  ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
  ASSERT_EQ(d4flush(EFilingRegisterBinding.table), 0);
  const std::string sent = text(first);
  UseYear(2023);
  Key('e');
  Key('t');  // "Czy wyeksportować jako korektę?"
  ui->inputs.push_back(correction);
  Key(kKeyEnter);  // the file's path told
  RunList();
  ASSERT_EQ(registered(), (std::vector<std::string>{"0|1|T|" + first, "1|2||" + correction})) << AllShots();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "REC,N49"), std::vector<std::string>{"1|2"});
  const std::string corrected = text(correction);
  ASSERT_FALSE(corrected.empty());
  UseYear(2023);
  uitest::Snapshots().clear();
  AddExportedKeys("15032024");
  RunList();
  EXPECT_EQ(registered(), (std::vector<std::string>{"0|1|T|" + first, "1|2||" + correction, "2|2||" + second}))
      << AllShots();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "REC,N49"), (std::vector<std::string>{"1|2", "2|3"}));
  EXPECT_EQ(text(first), sent);
  EXPECT_EQ(text(correction), corrected);
  for (const std::string& name : {first, correction, second}) {
    std::string out;
    EXPECT_EQ(quiltest::Run("xmllint --noout --nonet '" + FileNamed(name) + "' 2>&1", &out), 0) << name << out;
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The 2021 export of a return whose taxpayer lives abroad meets a damaged
// countries table (its header counts three records more than it holds):
// the user reads that the table is damaged, not the error log's figures,
// and no file is written.
TEST_F(Pit36AttachmentScreens, ADamagedCountriesTableIsToldInWords) {
  UseYear(2021);
  ASSERT_EQ(OpenCountriesTable(0), 0);
  d4close(CountriesBinding.table);
  CountriesBinding.table = nullptr;
  const std::string table = FileNamed("Q5KRAJ.DBF");
  ASSERT_FALSE(table.empty());
  std::string bytes = quiltest::ReadFile(table);
  ASSERT_GT(bytes.size(), 8u);
  const uint32_t count = static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8 |
                         static_cast<unsigned char>(bytes[6]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(bytes[7])) << 24;
  ASSERT_GT(count, 0u);
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(((count + 3) >> (8 * i)) & 0xFF);
  quiltest::WriteFile(table, bytes);
  AddReturnKeys();
  RunList();
  UseYear(2021);
  ASSERT_EQ(d4top(AnnualReturnsBinding.table), 0);
  Put(kPit36Return, "G01", "NIEMCY");
  Write(kPit36Return);
  Flush();
  ClosePit36ReturnTables();
  ui->shown.clear();
  Key('e');
  Key(kKeyEnter);  // the damaged table's alarm
  RunList();
  EXPECT_NE(ui->all().find("Baza Q5KRAJ.DBF jest uszkodzona !"), std::string::npos) << ui->all();
  EXPECT_EQ(ui->all().find("ERRCODE"), std::string::npos) << ui->all();
  EXPECT_EQ(FileNamed("PIT-36 2021(0) KOWALSKI JAN.xml"), "");
  EXPECT_EQ(DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE").size(), 0u);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The PIT/WZ (1) of a 2020 return typed in its editor: a receivable settled
// in the year with its name, NIP and dates but no invoice number (P_D23,
// which the schema requires).  F2 stores the row and says what the export
// needs; the return's " Export " is refused naming the attachment, its row
// and the field, leaving no file and no register row.  With the number
// typed in the row the export's file validates, the PIT/WZ against its own
// schema.
TEST_F(Pit36AttachmentScreens, APitWZOf2020IsRefusedUntilItsInvoiceNumberIsTyped) {
  UseYear(2020);
  AddReturnKeys();
  AddAttachmentKeys('6');
  Key(kKeyPgDn);
  Key(kKeyPgDn);  // page 3: D. the receivables settled
  Type("1234,56");
  Key(kKeyEnter);
  Type("DELTA SP. Z O.O.");
  Key(kKeyEnter);
  Type("521-301-72-28");
  Key(kKeyEnter);
  Key(kKeyEnter);  // no invoice number
  for (const char* date : {"15012020", "15022020", "20032020"}) {
    Type(date);
    Key(kKeyEnter);
  }
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // what the export needs
  Key(kKeyEsc);    // the attachments list
  Key('e');
  Snap();
  Key(kKeyEnter);  // the refusal
  RunList();
  ExpectRefused({"Załącznik PIT/WZ nr 1: wypełnij pole", "\"Numer faktury\" (wpis 5).",
                 "Bez niego e-deklaracja nie zostanie utworzona.", "Plik nie zostanie utworzony."});
  EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP,LPO,I09,D06,I10,O16"),
            std::vector<std::string>{"a|1|DELTA SP. Z O.O.|521-301-72-28||1234.56"});

  // The number typed in the row: the export writes the file and it validates.
  uitest::Snapshots().clear();
  Key('z');
  Key('m');
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // the amount, the name, the NIP
  Type("FV 17/2019");
  Key(kKeyF2);
  Key(kKeyEsc);  // the attachments list
  Key('e');
  Key(kKeyEnter);  // the file's path told
  RunList();
  EXPECT_EQ(AllShots().find("wypełnij pole"), std::string::npos) << AllShots();
  const std::string xml = FileNamed("PIT-36 2020(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(xml.empty()) << AllShots();
  ExpectValidAttachment(xml, "Zalacznik_PIT_WZ", "PIT_WZ(1)_Z36");
  EXPECT_EQ(quiltest::XPath(xml, "string(//*[local-name()='P_D23'])"), "FV 17/2019");
  EXPECT_EQ(Rows("../common/Q5DEKL.DBF", "KDE").size(), 1u);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The name a new return's F2 export makes is a file already in the folder
// that the register does not hold for the return (a deleted return's, or a
// person's of the same name): the export asks before writing over it.  Esc
// leaves the file as it was and registers nothing; T writes and registers it.
TEST_F(Pit36AttachmentScreens, AMadeNameThatIsAnotherFilingsFileIsAskedAbout) {
  UseYear(2023);
  const std::string name = "PIT-36 2023(0) KOWALSKI JAN.xml";
  AddExportedKeys("");
  RunList();
  const std::string path = FileNamed(name);
  ASSERT_FALSE(path.empty()) << AllShots();
  // The return and its register row gone, the file of another filing left.
  UseYear(2023);
  pit36test::DropEveryRow();
  DeleteExportEntry(1);
  d4flush(EFilingRegisterBinding.table);
  quiltest::WriteFile(path, "<inny/>");
  auto registered = [&] {
    d4flush(EFilingRegisterBinding.table);
    return DbfRows(dir->file("common") + "/Q5DEKL.DBF", "NRK,XNA");
  };
  ASSERT_EQ(registered().size(), 0u);
  ui->shown.clear();
  ui->answers = {kKeyEsc};  // "Podany zbiór już istnieje. Kontynuować ?"
  Key('d');
  Key(kKeyF2);
  Key(kKeyEsc);  // the print's options
  Key('t');      // "Czy eksportować do pliku XML ?"
  RunList();
  EXPECT_NE(ui->all().find(name + "\nPodany zbiór już istnieje. Kontynuować ?"), std::string::npos) << ui->all();
  EXPECT_EQ(quiltest::ReadFile(path), "<inny/>");
  EXPECT_EQ(registered().size(), 0u);
  UseYear(2023);
  ui->answers = {'T'};  // "Podany zbiór już istnieje. Kontynuować ?"
  Key('m');
  Key(kKeyF2);
  Key(kKeyEsc);    // the print's options
  Key('t');        // "Czy eksportować do pliku XML ?"
  Key(kKeyEnter);  // the file's path told
  RunList();
  EXPECT_EQ(registered(), std::vector<std::string>{"0|" + name}) << AllShots();
  std::string out;
  EXPECT_EQ(quiltest::Run("xmllint --noout --nonet '" + path + "' 2>&1", &out), 0) << out;
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A person whose card holds a PESEL and no NIP: his new PIT-36 of 2020
// shows the PESEL in "NIP/PESEL" on page 1, stores it and names him by it in
// the file.  His PIT/B, whose form takes a NIP alone, refuses the export
// naming the box while it holds the PESEL; with the NIP typed on the PIT/B
// the file is written and the PIT/B passes its schema.
TEST_F(Pit36AttachmentScreens, APeselOnlyPersonIsNamedByItAndHisPitBWaitsForTheNip) {
  UseYear(2020);
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  f4assign(Field(&PartnersBinding, "NIP"), "");
  f4assign(Field(&PartnersBinding, "PES"), "80010112340");
  ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  Key('d');
  Snap();  // page 1 of the new return
  Key(kKeyF2);
  Key(kKeyEsc);  // the print's options
  Key(kKeyEsc);  // "Czy eksportować do pliku XML ?"
  AddPitBKeys();
  Key('e');
  Snap();
  Key(kKeyEnter);  // the refusal
  RunList();
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots()[0].find("80010112340"), std::string::npos) << uitest::Snapshots()[0];
  EXPECT_EQ(Rows("Q5PDRR.DBF", "D01"), std::vector<std::string>{"80010112340"});
  EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP,D01"), std::vector<std::string>{"3|80010112340"});
  ExpectRefused({"Załącznik PIT/B nr 1: wypełnij pole", "\"NIP\" podatnika.", "Plik nie zostanie utworzony."});

  // The NIP typed on the PIT/B: the file is written and validates.
  uitest::Snapshots().clear();
  Key('z');
  Key('m');
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // the surname, the first name, the date of birth
  Type("5260001246");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // the attachments list
  Key('e');
  Key(kKeyEnter);  // the file's path told
  RunList();
  EXPECT_EQ(AllShots().find("wypełnij pole"), std::string::npos) << AllShots();
  EXPECT_EQ(Rows("Q5PDRX.DBF", "D01"), std::vector<std::string>{"5260001246"});
  const std::string xml = FileNamed("PIT-36 2020(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(xml.empty()) << AllShots();
  ExpectValidAttachment(xml, "Zalacznik_PIT_B", "PIT_B(18)_Z36");
  auto xpath = [&](const std::string& e) { return quiltest::XPath(xml, e); };
  EXPECT_EQ(xpath("string(/*/*[local-name()='Podmiot1']//*[local-name()='PESEL'])"), "80010112340");
  EXPECT_EQ(xpath("string(//*[local-name()='Zalacznik_PIT_B']/*[local-name()='Podmiot1']/*[local-name()='NIP'])"),
            "5260001246");
  EXPECT_EQ(Rows("../common/Q5DEKL.DBF", "KDE").size(), 1u);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A new installation's 2016 return: the scale of the years before 2017
// comes with the program (18 % less the tax-reducing amount 556.02, 32 %
// above 85528.00), so three PIT/B typed on a fresh data root are counted
// and taxed by it without "Brak tabeli podatkowej!"; opened again, the
// scale keeps its rows and is not filled twice.
TEST_F(Pit36AttachmentScreens, ANewInstallationTaxesThe2016BusinessByTheLawsScale) {
  const ResourceDirectory* saved = ExecutableInstance;
  ExecutableInstance = &MainResources;  // as the program runs
  UseYear(2016);
  AddReturnKeys();
  for (int i = 0; i < 3; ++i) AddPitBKeys(true);
  RunList();
  EXPECT_EQ(AllShots().find("Brak tabeli podatkowej"), std::string::npos) << AllShots();
  EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP,LPO").size(), 3u);
  // 3 x 70000 = 210000: (210000 - 85528) x 32 % + 14839.02 = 54670.06.
  EXPECT_EQ(Rows("Q5PDRN.DBF", "O09,O10,O11"), std::vector<std::string>{"360000.0|150000.0|210000.0"});
  EXPECT_EQ(Rows("Q5PDRR.DBF", "K01,O42"), std::vector<std::string>{"3|54670.06"}) << AllShots();
  ASSERT_EQ(OpenTaxScaleTable(), 0);
  d4close(TaxScaleBinding.table);
  TaxScaleBinding.table = nullptr;
  ExecutableInstance = saved;
  EXPECT_EQ(Rows("../common/Q5TABE16.DBF", "PODS,PODA,PROC"),
            (std::vector<std::string>{"0.0|-556.02|18.0", "85528.0|14839.02|32.0"}));
}

// The return's only PIT/B deleted in the attachments list: leaving the list
// clears the business income and the tax it gave, the list shows nothing to
// pay, and the export writes neither the income nor the tax.
TEST_F(Pit36AttachmentScreens, DeletingTheLastPitBTakesItsIncomeAndTaxAway) {
  const struct {
    int year;
    const char* income;  // the boxes of the income and of the tax due
    const char* tax;
    const char* listed;  // the tax to pay the list showed with the PIT/B
    bool activity;       // the PIT/B editor of the year asks the kind and place of the activity
  } cases[] = {{2016, nullptr, nullptr, "12044.00", true},
               {2019, "P_192", "P_238", "11877.00", false},
               {2023, "P_89", "P_282", "4800.00", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    UseYear(c.year);
    pit36test::DropEveryRow();
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
      if (e.path().extension() == ".xml") std::filesystem::remove(e.path());
    if (c.year == 2016) ScaleOfTheYear({{0, -556.02, 18}, {85528, 14839.02, 32}});
    AddReturnKeys();
    AddPitBKeys(c.activity);
    RunList();
    ASSERT_EQ(Rows("Q5PDRN.DBF", "O11"), std::vector<std::string>{"70000.0"}) << AllShots();
    ASSERT_NE(Rows("Q5PDRR.DBF", "O52"), std::vector<std::string>{"0.0"});
    UseYear(c.year);
    uitest::Snapshots().clear();
    Key('z');
    Key('u');
    Key('T');       // "Czy usunąć pozycję ?"
    Key(kKeyEsc);   // the attachments list, now empty
    Snap();
    const std::string name = "PIT-36 " + std::to_string(c.year) + "(0) KOWALSKI JAN.xml";
    Key('e');
    ui->inputs.push_back(name);  // asked for where the year's export asks
    Key(kKeyEnter);              // the file's path told
    RunList();
    EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP"), std::vector<std::string>{});
    EXPECT_EQ(Rows("Q5PDRN.DBF", "O09,O10,O11,O02"), std::vector<std::string>{"0.0|0.0|0.0|0.0"});
    EXPECT_EQ(Rows("Q5PDRR.DBF", "K01,O35,O52"), std::vector<std::string>{"0|0.0|0.0"}) << AllShots();
    ASSERT_EQ(uitest::Snapshots().size(), 1u);
    const std::vector<std::string> lines = screentest::Lines(uitest::Snapshots()[0]);
    auto row = std::find_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("złożenie") != std::string::npos; });
    ASSERT_NE(row, lines.end()) << uitest::Snapshots()[0];
    EXPECT_EQ(row->find(c.listed), std::string::npos) << *row;
    EXPECT_NE(row->find("│        0.00"), std::string::npos) << *row;
    const std::string xml = FileNamed(name);
    ASSERT_FALSE(xml.empty()) << AllShots();
    EXPECT_EQ(quiltest::JudgeXmlFile(xml).errors, "");
    EXPECT_EQ(quiltest::ReadFile(xml).find(">70000.00<"), std::string::npos) << quiltest::ReadFile(xml);
    for (const char* box : {c.income, c.tax})
      if (box)
        EXPECT_EQ(quiltest::XPath(xml, std::string("number(0") + "+sum(//*[local-name()='" + box + "']))"), "0")
            << box << "\n" << quiltest::ReadFile(xml);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A return whose PIT/O deducts 20000.00 from a smaller tax (part C above
// what the return can take): leaving the attachments list asks once whether
// to correct the PIT/O; Esc ends the check with its warning, and neither the
// pass's further computations nor its last one ask again, in the words of
// this check or of the deduction's limit.  The return deducts what its tax
// allows, in its row and in the file.
TEST_F(Pit36AttachmentScreens, EscEndsTheAttachmentCheckOfThePass) {
  const struct {
    int year;
    const char* deducted;  // K05, O45 (the deduction, cut to the tax) and O52
    const char* box;       // the deduction's box in the file, where known here
  } cases[] = {{2019, "1|11876.7|0.0", nullptr}, {2022, "1|4800.0|0.0", nullptr}, {2024, "1|4800.0|0.0", "P_292"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    UseYear(c.year);
    pit36test::DropEveryRow();
    AddReturnKeys();
    AddPitBKeys();
    RunList();
    UseYear(c.year);
    ASSERT_EQ(d4top(AnnualReturnsBinding.table), 0);  // the PIT/O names the return's taxpayer
    AddAttachmentRow("6", {{"O25", 20000}}, f4long(Field(&AnnualReturnsBinding, "REC")));
    ASSERT_NE(ReturnAttachmentDetailsBinding.table, nullptr);
    AppendBlank(&ReturnAttachmentDetailsBinding);  // the PIT/O's detail row, empty
    f4assign_long(Field(&ReturnAttachmentDetailsBinding, "REK"), d4recno(ReturnAttachmentsBinding.table));
    ASSERT_EQ(d4write(ReturnAttachmentDetailsBinding.table, d4recno(ReturnAttachmentDetailsBinding.table)), 0);
    d4flush(ReturnAttachmentDetailsBinding.table);
    uitest::Snapshots().clear();
    const std::string name = "PIT-36 " + std::to_string(c.year) + "(0) KOWALSKI JAN.xml";
    Key('z');
    Key(kKeyEsc);    // the attachments list left
    Snap();
    Key(kKeyEsc);    // "Czy chcesz skorygować załącznik?"
    Snap();
    Key(kKeyEnter);  // "... nie została usunięta."
    Snap();
    Key('e');
    ui->inputs.push_back(name);
    Key(kKeyEnter);  // the file's path told
    RunList();
    ASSERT_EQ(uitest::Snapshots().size(), 3u) << AllShots();
    EXPECT_NE(uitest::Snapshots()[0].find("Trzeba poprawić załącznik PIT/O część C."), std::string::npos)
        << AllShots();
    EXPECT_NE(uitest::Snapshots()[1].find("Niezgodność zeznania z załącznikiem nie została usunięta."),
              std::string::npos)
        << AllShots();
    EXPECT_EQ(uitest::Snapshots()[2].find("PIT/O"), std::string::npos) << uitest::Snapshots()[2];
    EXPECT_EQ(Rows("Q5PDRR.DBF", "K05,O45,O52"), std::vector<std::string>{c.deducted});
    EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP,O25"), (std::vector<std::string>{"3|120000.0", "6|20000.0"}));
    const std::string xml = FileNamed(name);
    ASSERT_FALSE(xml.empty()) << AllShots();
    EXPECT_EQ(quiltest::JudgeXmlFile(xml).errors, "");
    if (c.box)
      EXPECT_EQ(quiltest::XPath(xml, std::string("string(/*/*[local-name()='PozycjeSzczegolowe']/*[local-name()='") +
                                         c.box + "'])"),
                "4800.00");
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A return that still holds the figures of a PIT/B its rows no longer have
// (the row gone without the pass, as data left by an older program): " Modyfikuj "
// computes it again in the window, and Esc, given up with Esc, leaves its
// four tables byte for byte as they were.
TEST_F(Pit36AttachmentScreens, EscAfterModifyOfAStaleReturnStoresNothing) {
  const char confirmations = env->askConfirmations;
  for (int year : {2019, 2023}) {
    SCOPED_TRACE(year);
    UseYear(year);
    pit36test::DropEveryRow();
    AddReturnKeys();
    AddPitBKeys();
    RunList();
    UseYear(year);
    pit36test::DropRows(ReturnAttachmentsBinding.table);
    ClosePit36ReturnTables();
    ASSERT_EQ(Rows("Q5PDRR.DBF", "K01,O35"), std::vector<std::string>{"1|70000.0"});
    std::vector<std::string> before;
    for (const char* file : {"Q5PDRR.DBF", "Q5PDRN.DBF", "Q5PDRA.DBF", "Q5PDRB.DBF"})
      before.push_back(quiltest::ReadFile(data + "/" + file));
    UseYear(year);
    env->askConfirmations = 'T';
    uitest::Snapshots().clear();
    Key('m');
    Key(kKeyEsc);  // the window
    Snap();
    Key(kKeyEsc);  // "Czy rezygnujesz z zapisu ?"
    RunList();
    ASSERT_EQ(uitest::Snapshots().size(), 1u);
    EXPECT_NE(uitest::Snapshots()[0].find("Czy rezygnujesz z zapisu ?"), std::string::npos) << AllShots();
    int i = 0;
    for (const char* file : {"Q5PDRR.DBF", "Q5PDRN.DBF", "Q5PDRA.DBF", "Q5PDRB.DBF"})
      EXPECT_TRUE(quiltest::ReadFile(data + "/" + file) == before[i++]) << file;
    env->askConfirmations = confirmations;
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A 2016 return on an installation whose tax-scale table is empty: leaving
// the attachments list computes the return several times, and the user is
// told "Brak tabeli podatkowej!" once in that pass, one box that takes one
// key; the keys typed after it reach the list, so three PIT/B typed in turn
// are all stored and counted beside their rows.
TEST_F(Pit36AttachmentScreens, AnEmptyScaleIsToldOnceALeavingOfTheAttachments) {
  const ResourceDirectory* saved = ExecutableInstance;
  ExecutableInstance = &MainResources;
  {
    quiltest::ProgramWithoutLists noScales({kTaxScaleListResource});
    UseYear(2016);
    AddReturnKeys();
    for (int i = 0; i < 3; ++i) {
      AddPitBKeys(true);
      Snap();               // the box of the pass
      Key(kKeyEnter);
      Snap();               // the list again
    }
    RunList();
    ClosePit36ReturnTables();
  }
  ExecutableInstance = saved;
  const auto& shots = uitest::Snapshots();
  ASSERT_EQ(shots.size(), 6u) << AllShots();
  for (std::size_t i = 0; i < shots.size(); i += 2) {
    EXPECT_NE(shots[i].find("Brak tabeli podatkowej!"), std::string::npos) << shots[i];
    EXPECT_EQ(shots[i + 1].find("Brak tabeli podatkowej!"), std::string::npos) << shots[i + 1];
  }
  EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP,LPO").size(), 3u) << AllShots();
  EXPECT_EQ(Rows("Q5PDRN.DBF", "O09,O10,O11"), std::vector<std::string>{"360000.0|150000.0|210000.0"});
  EXPECT_EQ(Rows("Q5PDRR.DBF", "K01"), std::vector<std::string>{"3"}) << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// With the confirmations asked, as a new installation asks them: a 2023
// return changed and saved (" Modyfikuj ", F2, T to "Czy zapisać zmiany ?")
// goes on to the print's window, drawn at once; a new correction of 2019
// and of 2023 (" Dopisz ", F2, T, its ORD-ZU saved with F2, Esc to the
// return's print window and to the ORD-ZU's) asks "Czy eksportować do
// pliku XML ?" once: after its Esc the next key finds the list.
TEST_F(Pit36AttachmentScreens, TheSavedReturnsWindowsAreDrawnAndTheExportIsAskedOnce) {
  auto confirmations = [&](char asked) {
    env->askConfirmations = static_cast<uint8_t>(asked);
    ASSERT_EQ(SaveMainOptions(), 0);
  };
  auto showing = [](const char* text) {
    std::vector<std::size_t> shots;
    for (std::size_t i = 0; i < uitest::Snapshots().size(); ++i)
      if (uitest::Snapshots()[i].find(text) != std::string::npos) shots.push_back(i);
    return shots;
  };
  UseYear(2023);
  AddReturnKeys();
  RunList();
  uitest::Snapshots().clear();
  UseYear(2023);
  confirmations('T');
  Key('m');
  Key(kKeyF2);
  Snap();
  Key('t');  // "Czy zapisać zmiany ?"
  Snap();
  Key(kKeyEsc);  // the print's window
  Key(kKeyEsc);  // the export
  RunList();
  confirmations('N');
  ASSERT_EQ(uitest::Snapshots().size(), 2u) << AllShots();
  EXPECT_NE(uitest::Snapshots()[0].find("Czy zapisać zmiany ?"), std::string::npos) << AllShots();
  EXPECT_NE(uitest::Snapshots()[1].find("Parametry wydruku PIT-36"), std::string::npos) << AllShots();
  EXPECT_EQ(uitest::Snapshots()[1].find("[F2]-Zapisz"), uitest::Snapshots()[1].rfind("[F2]-Zapisz"));

  for (const auto& [year, date] : {std::pair{2019, "15042020"}, {2023, "15042024"}}) {
    SCOPED_TRACE(year);
    UseYear(year);
    pit36test::DropEveryRow();
    AddReturnKeys();
    RunList();
    uitest::Snapshots().clear();
    UseYear(year);
    confirmations('T');
    Key('d');
    Type(date);
    Key(kKeyF2);
    Key('t');  // "Czy zapisać zmiany ?"
    Snap();    // the ORD-ZU
    Type("Błąd w kwocie");
    Key(kKeyF2);
    Snap();        // the return's print window
    Key(kKeyEsc);
    Snap();        // the ORD-ZU's print window
    Key(kKeyEsc);
    Snap();        // the export's question
    Key(kKeyEsc);
    Snap();
    Key(kKeyDown);  // one more key
    Snap();
    RunList();
    confirmations('N');
    ASSERT_EQ(uitest::Snapshots().size(), 6u) << AllShots();
    EXPECT_NE(uitest::Snapshots()[0].find("Przyczyny złożenia korekty:"), std::string::npos) << AllShots();
    EXPECT_NE(uitest::Snapshots()[1].find("Parametry wydruku PIT-36"), std::string::npos) << AllShots();
    EXPECT_NE(uitest::Snapshots()[2].find("Parametry wydruku ORD-ZU"), std::string::npos) << AllShots();
    EXPECT_EQ(showing("Czy eksportować do pliku XML ?"), std::vector<std::size_t>{3}) << AllShots();
    EXPECT_EQ(Rows("Q5PDRR.DBF", "A02").size(), 2u);
  }
}

}  // namespace
