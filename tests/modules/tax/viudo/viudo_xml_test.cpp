// The VIU-DO file of a prepared return: well formed, one block of supplies
// per state, the totals, its register row and the marks of the return; a
// file cut short that is never registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/tax/viudo/viudo_xml.h"
#include "tests/modules/tax/viudo/viudo_fixture.h"
#include "tests/support/held_table.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::Shows;
using uitest::Key;
using Strings = std::vector<std::string>;

class ViuDoFile : public viudotest::ViuDoFirm {
 protected:
  void SetUp() override {
    ViuDoFirm::SetUp();
    ThirdQuarter();
    AddRate(3, "GBP", 0.85);
    record = NewReturn(3);
    const std::string shots = Answering({kKeyEnter}, [&] { EXPECT_EQ(PrepareViuDo(0, record), 0); });
    ASSERT_TRUE(Has(shots, "Aktualizacja ewidencji VAT-VIU zakończona.")) << shots;
    ASSERT_EQ(d4go(ViuDoBinding.table, static_cast<int32_t>(record)), 0);
  }
  std::string Path() { return fs::current_path().string() + "/VIU_DO 2025-3(Z) Firma Testowa.xml"; }
  // The export under the name typed into the name window (none: the window
  // left), the question about a file of that name answered by `replies`,
  // the boxes by `answers`.
  std::string Export(std::initializer_list<int> answers, bool named = true, std::vector<int> replies = {}) {
    ui->inputs.clear();
    if (named) ui->inputs.push_back("VIU_DO 2025-3(Z) Firma Testowa.xml");
    ui->answers = replies;
    return Answering(answers, [] { WriteViuDoXml(0); });
  }
  Strings RegisterRows() {
    Strings kept;
    for (const std::string& r : DbfRows(Common() + "/Q5DEKL.DBF", "KDE,OKR,NRK,XNA"))
      if (r.rfind("26|", 0) == 0) kept.push_back(r);
    return kept;
  }
  static int Count(const std::string& xml, const std::string& text) {
    int n = 0;
    for (std::size_t at = xml.find(text); at != std::string::npos; at = xml.find(text, at + 1)) ++n;
    return n;
  }
  long record = 0;
};

TEST_F(ViuDoFile, TheFileHoldsOneBlockPerStateAndTheTotalAndIsRegistered) {
  const std::string shots = Export({kKeyEnter});
  EXPECT_TRUE(Has(shots, "Eksport zakończony.")) << shots;
  ASSERT_TRUE(fs::exists(Path())) << shots;
  EXPECT_FALSE(fs::exists(Path() + ".tmp"));
  std::string out;
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + Path() + "' 2>&1", &out), 0) << out;
  const std::string xml = quiltest::ReadFile(Path());
  EXPECT_NE(xml.find("http://crd.gov.pl/wzor/2024/05/14/13428/"), std::string::npos);
  EXPECT_NE(xml.find("<WariantFormularza>2</WariantFormularza>"), std::string::npos);
  EXPECT_NE(xml.find("<Kwartal>3</Kwartal>"), std::string::npos);
  EXPECT_NE(xml.find("<dto:StartDate>2025-07-01</dto:StartDate>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<dto:EndDate>2025-09-30</dto:EndDate>"), std::string::npos) << xml;
  EXPECT_EQ(Count(xml, "<MSIDSupplies>"), 3);
  EXPECT_EQ(Count(xml, "<MSCONBalance>"), 3);
  for (const char* state : {"DE", "FR", "XI"})
    EXPECT_EQ(Count(xml, std::string("<MSCONCountryCode>") + state + "</MSCONCountryCode>"), 2) << state;
  EXPECT_NE(xml.find("<dto:TaxableAmount currency=\"EUR\">1000.00</dto:TaxableAmount>"), std::string::npos);
  EXPECT_NE(xml.find("<GrandTotal currency=\"EUR\">490.00</GrandTotal>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<TotalAmountOfVATDue currency=\"EUR\">490.00</TotalAmountOfVATDue>"), std::string::npos) << xml;
  EXPECT_EQ(Count(xml, "<Corrections>"), 0);
  EXPECT_EQ(RegisterRows(), Strings{"26|3|1|VIU_DO 2025-3(Z) Firma Testowa.xml"});
  EXPECT_EQ(Returns("RDE,EXP"), Strings{"1|T"});
}

// Another station holds the e-filing register (its sending of a set runs):
// the file's row waits for it; given up, the user is told, the return is not
// marked exported and no message says it was.
TEST_F(ViuDoFile, AFileTheRegisterCouldNotTakeIsNotReportedDone) {
  ASSERT_NE(EFilingRegisterBinding.table, nullptr);  // the screen's register, open
  std::string shots;
  {
    const quiltest::HeldByOtherStation other(Common() + "/Q5DEKL.DBF", s);
    shots = Export({kKeyEnter});
    EXPECT_EQ(quiltest::HeldByOtherStation::Waits(), 1);
  }
  EXPECT_TRUE(Has(shots, "Błąd aktualizacji kartoteki e-Deklaracji.")) << shots;
  EXPECT_FALSE(Has(shots, "Eksport zakończony.")) << shots;
  EXPECT_TRUE(RegisterRows().empty());
  EXPECT_EQ(Returns("RDE,EXP"), Strings{"0|N"});
}

// A disk that takes nothing: no file under the name, no register row, the
// return not marked exported.
TEST_F(ViuDoFile, AFileCutShortIsNotRegistered) {
  fs::create_symlink("/dev/full", Path() + ".tmp");
  fs::create_symlink("/dev/full", Path());
  const std::string shots = Export({}, true, {'T'});
  fs::remove(Path() + ".tmp");
  const bool kept = fs::is_symlink(Path());
  fs::remove(Path());
  EXPECT_TRUE(kept);
  EXPECT_FALSE(Has(shots, "Eksport zakończony.")) << shots;
  EXPECT_TRUE(Shows(ui->all(), "Firma Testowa.xml.tmp")) << ui->all();
  EXPECT_TRUE(RegisterRows().empty());
  EXPECT_EQ(Returns("RDE,EXP"), Strings{"None|N"});
}

// A return with its receipt, and a sent one still waiting for it, are not
// written again: no file, and the register row (with the reference number
// that fetches the receipt) stays as it was.
TEST_F(ViuDoFile, ASentReturnIsNotExportedAgain) {
  for (const char* mark : {"UPO", "WYS"}) {
    SCOPED_TRACE(mark);
    vat7test::Set(ViuDoBinding, "UPO", "N");
    vat7test::Set(ViuDoBinding, "WYS", "N");
    vat7test::Set(ViuDoBinding, mark, "T");
    ASSERT_EQ(d4write(ViuDoBinding.table, static_cast<int32_t>(record)), 0);
    const std::string shots = Export({kKeyEnter}, false);
    EXPECT_TRUE(Has(shots, "Nie można eksportować ponownie.")) << shots;
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_TRUE(RegisterRows().empty());
  }
}

// A sent return still waiting for its receipt: its register row keeps the
// reference number that fetches the receipt, and no new file is written
// over it.
TEST_F(ViuDoFile, ASentRowKeepsItsReferenceNumber) {
  ASSERT_TRUE(Has(Export({kKeyEnter}), "Eksport zakończony."));
  const std::uintmax_t size = fs::file_size(Path());
  DbfTable* reg = EFilingRegisterBinding.table;
  ASSERT_NE(reg, nullptr);
  ASSERT_EQ(go_and_lock(reg, d4reccount(reg)), 0);
  f4assign(d4field(reg, "WYS"), "T");
  f4assign(d4field(reg, "NRF"), "REF-1");
  ASSERT_EQ(write_and_unlock(reg), 0);
  ASSERT_EQ(d4go(ViuDoBinding.table, static_cast<int32_t>(record)), 0);
  vat7test::Set(ViuDoBinding, "WYS", "T");
  ASSERT_EQ(d4write(ViuDoBinding.table, static_cast<int32_t>(record)), 0);
  fs::resize_file(Path(), 1);  // a mark that the refused export leaves alone
  quiltest::LeaveXmlUnjudged(Path());
  const std::string shots = Export({kKeyEnter});
  EXPECT_TRUE(Has(shots, "Nie można eksportować ponownie.")) << shots;
  EXPECT_EQ(fs::file_size(Path()), 1u) << size;
  Strings rows;
  for (const std::string& r : DbfRows(Common() + "/Q5DEKL.DBF", "KDE,WYS,NRF"))
    if (r.rfind("26|", 0) == 0) rows.push_back(r);
  EXPECT_EQ(rows, Strings{"26|T|REF-1"});
}

}  // namespace
