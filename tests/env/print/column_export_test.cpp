#include "env/print/column_export.h"

#include <string>
#include <vector>

#include "tests/env/print/column_fixture.h"

using coltest::ColumnTest;

namespace QUIL_FILE_SCOPE {

// The export file as dbfread reads it: a line with each field's
// name:type:length:decimals, then one line per record.
std::string ReadExport(const std::string& file) {
  std::string script =
      "import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], encoding='cp1250')\n"
      "print(' '.join('%s:%s:%d:%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))\n"
      "for r in t:\n"
      "    print('|'.join(repr(v) for v in r.values()))\n";
  quiltest::WriteFile("readexport.py", script);
  std::string out;
  EXPECT_EQ(quiltest::Run("/usr/bin/python3 readexport.py " + file, &out), 0) << out;
  return out;
}

class ExportTest : public ColumnTest {
 protected:
  // Records in record order.  Name (no description: the field's name), date ("Data zakupu"),
  // quantity (not chosen) and amount ("Cena netto"), an N(12,2) field.
  void MakeGoods() {
    if (table) d4close(table);
    table = nullptr;
    std::filesystem::remove("TOWARY.DBF");
    std::filesystem::remove("TOWARY.MDX");
    MakeTable({{"Żółw"_cp, "20240105", 3, 12.5}, {"Chleb", "20240212", 10, 1234.56}, {"Ser", "", 0, -7}});
    ResetTabuDefinition(columns, sizeof columns);
    DefineTabuColumn("Nazwa", nullptr, &name, kTabuChosen, 1);
    DefineTabuColumn("Data", "Data zakupu", &date, kTabuChosen, 1);
    DefineTabuColumn("Ilość"_cp, nullptr, &qty, 0, 2);
    DefineTabuColumn("Kwota", "Cena netto", &amount, kTabuChosen, 3);
  }
  int Export(const std::vector<int>& keys, const std::vector<std::string>& files = {"EXSPIS.DBF"}) {
    ui->inputs = files;
    platform::HeadlessClearScript();
    for (int k : keys) platform::HeadlessQueueKey(k);
    int rc = ustaw_export(columns, &relation, table, "ExSpis.DBF");
    platform::HeadlessClearScript();
    return rc;
  }
};

const char* const kAllChosen =
    "NAZWA:C:10:0 DATA ZAKUP:D:8:0 CENA NETTO:N:11:2\n"
    "'Żółw'|datetime.date(2024, 1, 5)|12.5\n"
    "'Chleb'|datetime.date(2024, 2, 12)|1234.56\n"
    "'Ser'|None|-7.0\n";

TEST_F(ExportTest, WritesExactlyTheChosenColumnsAndRowsThatDbfreadReadsBack) {
  MakeGoods();
  ASSERT_EQ(Export({kKeyF2}), kKeyF2) << platform::HeadlessDump() << ui->all();
  EXPECT_EQ(ReadExport("EXSPIS.DBF"), kAllChosen);
  // Numbers are copied as stored, digit for digit.
  std::string raw = quiltest::ReadFile("EXSPIS.DBF");
  EXPECT_NE(raw.find("    1234.56"), std::string::npos);
  // Nothing else is left beside it.
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename().string().rfind("EXSPIS", 0) == 0) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"EXSPIS.DBF"});
  // The master table is back on the record it was on.
  EXPECT_EQ(d4recno(table), 3);
}

TEST_F(ExportTest, EscLeavesTheScreenWithoutAFile) {
  MakeGoods();
  EXPECT_EQ(Export({kKeyEsc}), kKeyEsc);
  EXPECT_FALSE(std::filesystem::exists("EXSPIS.DBF"));
  // A refused file prompt exports nothing either.
  EXPECT_EQ(Export({kKeyF2}, {}), kKeyF2);
  EXPECT_FALSE(std::filesystem::exists("EXSPIS.DBF"));
}

TEST_F(ExportTest, AStoredChoiceGivesTheSameFieldsInTheOrderOfTheColumnsAndFactorySettingsChooseAll) {
  MakeGoods();
  // Unchoose the name, choose the quantity under the name SZTUKI, store.
  EXPECT_EQ(Export({kKeyDown, kKeyEnter, kKeyDown, kKeyDown, kKeyEnter, 'S', 'Z', 'T', 'U', 'K', 'I', kKeyEnter,
                    kKeyF4, 'T', kKeyEsc}),
            kKeyEsc)
      << platform::HeadlessDump();
  EXPECT_FALSE(std::filesystem::exists("EXSPIS.DBF"));
  const char* expected =
      "DATA ZAKUP:D:8:0 SZTUKI:N:4:0 CENA NETTO:N:11:2\n"
      "datetime.date(2024, 1, 5)|3|12.5\n"
      "datetime.date(2024, 2, 12)|10|1234.56\n"
      "None|0|-7.0\n";
  for (int run = 0; run < 2; ++run) {
    MakeGoods();  // fresh entries: the choice comes from Q5TABW.DBF
    ASSERT_EQ(Export({kKeyF2}, {run == 0 ? "EXSPIS.DBF" : "EXSPIS2.DBF"}), kKeyF2);
    EXPECT_EQ(ReadExport(run == 0 ? "EXSPIS.DBF" : "EXSPIS2.DBF"), expected) << run;
  }
  // Factory settings: every entry chosen under its default name.
  MakeGoods();
  ASSERT_EQ(Export({kKeyF3, 'T', kKeyF2}, {"EXSPIS3.DBF"}), kKeyF2);
  EXPECT_EQ(ReadExport("EXSPIS3.DBF"),
            "NAZWA:C:10:0 DATA ZAKUP:D:8:0 ILOSC:N:4:0 CENA NETTO:N:11:2\n"
            "'Żółw'|datetime.date(2024, 1, 5)|3|12.5\n"
            "'Chleb'|datetime.date(2024, 2, 12)|10|1234.56\n"
            "'Ser'|None|0|-7.0\n");
}

TEST_F(ExportTest, ANameBreakingTheNamingRuleIsRefusedInTheField) {
  MakeGoods();
  // The quantity: "1AB" is refused (the warning, dismissed with Enter, keeps
  // the cursor in the field), Esc then leaves the entry unchosen.  "A B" is
  // refused for the blank inside it.
  uitest::Snapshots().clear();
  ui->inputs = {"EXSPIS.DBF"};
  platform::HeadlessClearScript();
  for (int k : std::vector<int>{kKeyDown, kKeyDown, kKeyDown, kKeyEnter, int('1'), int('A'), int('B'), kKeyEnter}) uitest::Key(k);
  uitest::Snap();
  for (int k : std::vector<int>{kKeyEnter, kKeyEsc, kKeyEnter, int('A'), int(' '), int('B'), int(' '), int(' '), kKeyEnter}) uitest::Key(k);
  uitest::Snap();
  for (int k : {kKeyEnter, kKeyEsc, kKeyF2}) uitest::Key(k);
  EXPECT_EQ(ustaw_export(columns, &relation, table, "ExSpis.DBF"), kKeyF2);
  ASSERT_EQ(uitest::Snapshots().size(), 2u);
  EXPECT_NE(uitest::Snapshots()[0].find("Jako pierwsza może być tylko litera lub znak \"_\"."), std::string::npos)
      << uitest::Snapshots()[0];
  EXPECT_NE(uitest::Snapshots()[1].find("Tylko litery, cyfry oraz znak \"_\"."), std::string::npos)
      << uitest::Snapshots()[1];
  EXPECT_EQ(ReadExport("EXSPIS.DBF"), kAllChosen);
}

// Skips the records after the first with an answer that is neither keep
// nor skip: the relation fails in the middle of the export.
int FailAfterFirst(intptr_t) {
  static int calls = 0;
  return ++calls == 1 ? 45 : (calls = 0, 99);
}

TEST_F(ExportTest, AnExportThatFailsHalfwayLeavesTheExistingFileAsItWas) {
  MakeGoods();
  quiltest::WriteFile("EXSPIS.DBF", "the previous export");
  x4init(&relation, table, FailAfterFirst, 0);
  ui->answers = {'T'};  // replace the existing file
  EXPECT_EQ(Export({kKeyF2}), -1);
  EXPECT_EQ(quiltest::ReadFile("EXSPIS.DBF"), "the previous export");
  EXPECT_FALSE(std::filesystem::exists("EXSPIS.DBF.TMP"));
}

TEST_F(ExportTest, AnEmptyRelationGivesATableWithTheFieldsAndNoRows) {
  MakeTable({});
  ResetTabuDefinition(columns, sizeof columns);
  DefineTabuColumn("Nazwa", nullptr, &name, kTabuChosen, 1);
  DefineTabuColumn("Kwota", "Cena netto", &amount, kTabuChosen, 3);
  ASSERT_EQ(Export({kKeyF2}), kKeyF2);
  EXPECT_EQ(ReadExport("EXSPIS.DBF"), "NAZWA:C:10:0 CENA NETTO:N:11:2\n");
}

}  // namespace
