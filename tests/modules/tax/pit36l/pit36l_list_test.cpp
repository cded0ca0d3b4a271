// The PIT-36L list's rules over a saved return: the delete veto of a sent
// and of a receipted return, the register row a sent return keeps, the
// attachment rows deleted with the return; the years' variants.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "modules/tax/pit36l/pit36l_xml.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36l/pit36l_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
namespace fs = std::filesystem;

class Pit36LList : public pit36ltest::Pit36LTables {
 protected:
  // A saved and exported return of 2025 with its PIT/B row; its register
  // row marked sent and receipted as given.
  void ExportedReturn(const char* sent, const char* receipt) {
    FixtureReturn(2025);
    Key(kKeyEnter);
    RunScreen([&] { ASSERT_EQ(WritePit36LXml(work->variant, 1), 0); });
    DbfTable* reg = EFilingRegisterBinding.table;
    ASSERT_EQ(d4go(reg, 1), 0);
    f4assign(BoundField(&EFilingRegisterBinding, "WYS"), sent);
    f4assign(BoundField(&EFilingRegisterBinding, "UPO"), receipt);
    d4write(reg, 1);
    d4flush(reg);
    SetPit36LNextChar("A19", sent[0]);
    SetPit36LNextChar("A20", receipt[0]);
    WriteReturn();
  }
  std::vector<std::string> Register() {
    d4flush(EFilingRegisterBinding.table);
    for (const auto& e : fs::recursive_directory_iterator(dir->path()))
      if (e.path().filename() == "Q5DEKL.DBF") return DbfRows(e.path().string(), "KDE,WYS", "encoding='cp852'");
    return {};
  }
  int veto = -1;
};

TEST_F(Pit36LList, AReceiptedReturnIsNeverDeleted) {
  ExportedReturn("T", "T");
  Snap();
  Key(kKeyEnter);
  RunScreen([&] { veto = BeforeDeletePit36LReturn(); });
  EXPECT_EQ(veto, 1);
  EXPECT_NE(AllShots().find("Deklaracja została wysłana do M.F. i pobrano UPO !"), std::string::npos) << AllShots();
  EXPECT_NE(AllShots().find("Nie można jej usunąć."), std::string::npos);
  EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP").size(), 1u);
  EXPECT_EQ(Register().size(), 1u);
}

// A sent return: Esc keeps it; yes deletes its attachment rows and keeps the
// register row with its reference number.
TEST_F(Pit36LList, ASentReturnIsDeletedOnlyAfterTheSecondQuestionAndKeepsItsRegisterRow) {
  ExportedReturn("T", "N");
  Snap();
  Key(kKeyEsc);
  RunScreen([&] { veto = BeforeDeletePit36LReturn(); });
  EXPECT_EQ(veto, 1);
  EXPECT_NE(AllShots().find("Czy na pewno chcesz ją usunąć ?"), std::string::npos) << AllShots();
  EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP").size(), 1u);
  Key('T');
  RunScreen([&] { veto = BeforeDeletePit36LReturn(); });
  EXPECT_EQ(veto, 0);
  EXPECT_TRUE(Rows("Q5PDRX.DBF", "TYP").empty());
  EXPECT_EQ(Register(), (std::vector<std::string>{"15|T"}));
}

// A return never sent goes with its register row and attachment rows.
TEST_F(Pit36LList, AnUnsentReturnGoesWithItsRegisterRow) {
  ExportedReturn("N", "N");
  RunScreen([&] { veto = BeforeDeletePit36LReturn(); });
  EXPECT_EQ(veto, 0);
  EXPECT_TRUE(Rows("Q5PDRX.DBF", "TYP").empty());
  EXPECT_TRUE(Register().empty());
}

// The list's variant, title and generation by working year and form.
TEST_F(Pit36LList, EachWorkingYearFindsItsVariant) {
  const struct {
    char form;
    int year;
    int variant;
    const char* title;
    const char* schema;
    bool newList;
  } cases[] = {
      {kPit36LForm, 2013, 9, "PIT-36L", "1-0E", false},  {kPit36LForm, 2017, 14, "PIT-36L", "1-0E", false},
      {kPit36LForm, 2018, 15, "PIT-36L", "1-0E", true},  {kPit36LSForm, 2018, 15, "PIT-36LS", "1-0E", true},
      {kPit36LForm, 2021, 18, "PIT-36L", "1-0E", true},  {kPit36LForm, 2022, 19, "PIT-36L", "1-1E", true},
      {kPit36LForm, 2023, 20, "PIT-36L", "1-1E", true},  {kPit36LForm, 2025, 20, "PIT-36L", "2-0E", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const Pit36LVariant* v = FindPit36LVariant(c.form, c.year);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->variant, c.variant);
    EXPECT_STREQ(v->title, c.title);
    EXPECT_STREQ(v->schemaVersion, c.schema);
    EXPECT_EQ(v->list == kPit36LList, c.newList);
  }
  EXPECT_EQ(FindPit36LVariant(kPit36LForm, 2012), nullptr);
  EXPECT_EQ(FindPit36LVariant(kPit36LSForm, 2019), nullptr);
}

// Every start tag of the table declares the row's two namespaces.
TEST_F(Pit36LList, EveryStartTagDeclaresTheRowsNamespaces) {
  const std::string host = "http://crd.gov.pl";
  for (int i = 0; i < kPit36LVariantCount; ++i) {
    const Pit36LVariant& v = kPit36LVariants[i];
    if (!v.xml) continue;
    SCOPED_TRACE(v.variant);
    EXPECT_EQ(std::string(RcQStr(v.rootMessage)),
              "Deklaracja xmlns=\"" + host + v.formPath + "\" xmlns:etd=\"" + host + v.etdPath + "\"");
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// What the import and the window changed in the buffers of a return left
// without saving is dropped: the stored rows are read again, and a later
// write of the records writes what was stored.
TEST_F(Pit36LList, ChangesLeftWithoutSavingAreDropped) {
  FixtureReturn(2025);
  const Pit36LKeptRecords kept = KeepPit36LRecords();
  Set("O10", 1.0);
  Set("A.N130", 7.0);
  Set("F01", "ZMIENIONE");
  DropPit36LChanges(kept);
  WriteReturn();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "O10,F01").back(), "18000.0|KOWALSKI");
  EXPECT_EQ(Rows("Q5PDRA.DBF", "N130").back(), "1500");
}

}  // namespace
