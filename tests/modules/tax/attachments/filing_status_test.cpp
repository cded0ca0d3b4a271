// The e-filing state copied from the register into the annual returns: a
// sent and receipted row's marks and reference number, the silent and the
// reported resets, returns of other years and kinds left alone, the forms'
// own exception for unlinked returns, and a return another station holds
// skipped without a wait.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/text/codepage.h"
#include "modules/tax/attachments/filing_status.h"
#include "platform/clock.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

using Values = std::vector<std::pair<const char*, std::string>>;

const FilingStatusParams kPit37{'4', 18, "A08", "A09", "A10", "H06", "PIT-37", "F01", "E01", false};

const std::string kReference = "REF-" + std::string(50, '7') + "ABCDEFGHIJ";  // 64 characters

class FilingStatus : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    SetYear(2023);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    // Register rows (NIP is 11 characters wide, so a written-out NIP holds
    // one dash at most): 1 sent and receipted, 2 deleted, 3 of PIT-28, 4 of
    // another taxpayer, 5 exported only.
    Append(&EFilingRegisterBinding, {{"KDE", "18"}, {"NIP", "123-4563218"}, {"WYS", "T"}, {"UPO", "T"},
                                     {"NRF", kReference}});
    Append(&EFilingRegisterBinding, {{"KDE", "18"}, {"NIP", "1234563218"}, {"WYS", "T"}, {"UPO", "N"}});
    Append(&EFilingRegisterBinding, {{"KDE", "13"}, {"NIP", "1234563218"}, {"WYS", "T"}, {"UPO", "T"}});
    Append(&EFilingRegisterBinding, {{"KDE", "18"}, {"NIP", "5260250274"}, {"WYS", "T"}, {"UPO", "T"}});
    Append(&EFilingRegisterBinding, {{"KDE", "18"}, {"NIP", "1234563218"}, {"WYS", "N"}, {"UPO", "N"}});
    ASSERT_EQ(d4go(EFilingRegisterBinding.table, 2), 0);
    d4delete(EFilingRegisterBinding.table);
    ASSERT_EQ(d4write(EFilingRegisterBinding.table, 2), 0);
  }
  void TearDown() override {
    if (EFilingRegisterBinding.table) d4close(EFilingRegisterBinding.table);
    EFilingRegisterBinding.table = nullptr;
    ReturnTables::TearDown();
  }
  void Append(TableBinding* b, const Values& values) {
    AppendBlank(b);
    for (const auto& [name, value] : values) f4assign(Field(b, name), Utf8ToCodePage(value).c_str());
    ASSERT_EQ(d4write(b->table, d4recno(b->table)), 0);
    ASSERT_EQ(d4flush(b->table), 0);
  }
  // A PIT-37 return of 2023 of the taxpayer, marked as exported, sent and
  // receipted, linked to register row `link`.
  void Return(const std::string& link, const Values& more = {}) {
    Values v{{"TYP", "4"}, {"L01", "2023"}, {"DAT", "20240410"}, {"D01", "1234563218"}, {"F01", "KOWALSKI"},
             {"E01", "JAN"}, {"A08", "T"}, {"A09", "T"}, {"A10", "T"}, {"H06", "STARY"}, {"N49", link}};
    for (const auto& m : more)
      for (auto& e : v)
        if (std::string(e.first) == m.first) e.second = m.second;
    Append(&AnnualReturnsBinding, v);
  }
  std::vector<std::string> Returns() {
    d4close(AnnualReturnsBinding.table);
    AnnualReturnsBinding.table = nullptr;
    return DbfRows(data + "/Q5PDRR.DBF", "A08,A09,A10,H06,N49");
  }
};

TEST_F(FilingStatus, EachReturnTakesItsRegisterRowOrLosesItsStatusAndTheUserHearsWhy) {
  Return("1");
  Return("2");
  Return("3");
  Return("99");
  Return("0");
  Return("4");
  Return("5", {{"A09", "N"}, {"A10", "N"}, {"H06", ""}});
  Return("1", {{"L01", "2022"}});
  Return("1", {{"TYP", "2"}});
  Return("-1");
  for (int i = 0; i < 3; ++i) {
    Snap();
    Key(kKeyEnter);
  }
  RunScreen([] { SyncReturnFilingStatus(kPit37); });
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  const std::vector<std::vector<std::string>> warnings = {
      {"PIT-37 z 2024-04-10 dla KOWALSKI JAN za rok 2023", "Brak w e-Deklaracjach !"},
      {"Błąd aktualizacji statusu !", "PIT-37 z 2024-04-10 dla KOWALSKI JAN za rok 2023"},
      {"Błąd aktualizacji statusu !", "PIT-37 z 2024-04-10 dla KOWALSKI JAN za rok 2023"},
  };
  for (std::size_t i = 0; i < warnings.size(); ++i)
    for (const std::string& line : warnings[i]) EXPECT_TRUE(Shows(Snapshots()[i], line)) << Snapshots()[i];
  EXPECT_EQ(Returns(), (std::vector<std::string>{
                           "T|T|T|" + kReference.substr(0, 54) + "|1",  // the mark of the export stays
                           "N|N|N||0", "N|N|N||0", "N|N|N||0", "N|N|N||0", "N|N|N||0",
                           "T|N|N||5",        // exported, not sent
                           "T|T|T|STARY|1",   // another year
                           "T|T|T|STARY|1",   // another form
                           "T|T|T|STARY|-1",  // a link below 1 is left
                       }));
}

TEST_F(FilingStatus, AFormThatKeepsUnlinkedReturnsLeavesThemAndResetsTheOthers) {
  FilingStatusParams keeping = kPit37;
  keeping.keepUnlinked = true;
  Return("0");
  Return("99");
  RunScreen([&] { SyncReturnFilingStatus(keeping); });
  EXPECT_EQ(Returns(), (std::vector<std::string>{"T|T|T|STARY|0", "N|N|N||0"}));
}

// The other station holds the first return's record (its entry window is
// open there): the pass does not wait for it, leaves it, and brings the
// second one up to date.
DbfTable* HoldFirstReturn() {
  AnnualReturnsBinding.table = nullptr;
  if (OpenAnnualReturnsTable(0, ' ') != 0) return nullptr;
  return d4lock(AnnualReturnsBinding.table, 1) == 0 ? AnnualReturnsBinding.table : nullptr;
}

TEST_F(FilingStatus, AReturnAnotherStationHoldsIsSkippedWithoutAWait) {
  Return("99");
  Return("99");
  ASSERT_EQ(d4flush(AnnualReturnsBinding.table), 0);
  platform::SetVirtualClock(false);
  {
    vat7test::PurchaseLocker other;
    other.Start(std::filesystem::path(data).parent_path().string(), s, 27, HoldFirstReturn);
    SyncReturnFilingStatus(kPit37);
    EXPECT_EQ(vat7test::PurchaseLocker::Text(), "");
  }
  EXPECT_EQ(Returns(), (std::vector<std::string>{"T|T|T|STARY|99", "N|N|N||0"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The PIT-36L list's form: the marks lie in the return's continuation row
// (Q5PDRA, REK = REC), the reference number and the link in the return; a
// register row of the taxpayer's return of another year is not this one's.
class FilingStatusInContinuation : public FilingStatus {
 protected:
  void SetUp() override {
    FilingStatus::SetUp();
    ASSERT_EQ(OpenReturnContinuationTable(0), 0);
    // 6: the taxpayer's PIT-36L of 2023, sent; 7: his PIT-36L of 2022.
    Append(&EFilingRegisterBinding, {{"KDE", "15"}, {"ROK", "2023"}, {"NIP", "1234563218"}, {"WYS", "T"},
                                     {"UPO", "N"}, {"NRF", "REF-36L"}});
    Append(&EFilingRegisterBinding, {{"KDE", "15"}, {"ROK", "2022"}, {"NIP", "1234563218"}, {"WYS", "T"},
                                     {"UPO", "T"}, {"NRF", "REF-2022"}});
  }
  void TearDown() override {
    if (ReturnContinuationBinding.table) d4close(ReturnContinuationBinding.table);
    ReturnContinuationBinding.table = nullptr;
    FilingStatus::TearDown();
  }
  void Pit36LReturn(const char* rec, const char* link) {
    Append(&AnnualReturnsBinding, {{"TYP", "3"}, {"L01", "2023"}, {"DAT", "20240410"}, {"D01", "1234563218"},
                                   {"F01", "KOWALSKI"}, {"E01", "JAN"}, {"REC", rec}, {"N49", link}});
    Append(&ReturnContinuationBinding, {{"REK", rec}, {"A18", "T"}, {"A19", "N"}, {"A20", "N"}});
  }
  static FilingStatusParams Params() {
    FilingStatusParams p{'3', 15, "A18", "A19", "A20", "H04", "PIT-36L", "E01", "F01", false};
    p.marksInContinuation = true;
    return p;
  }
};

TEST_F(FilingStatusInContinuation, TheMarksAreCopiedIntoTheContinuationRowOfTheReturnsYear) {
  Pit36LReturn("1", "6");
  Pit36LReturn("2", "7");
  Snap();
  Key(kKeyEnter);
  RunScreen([] { SyncReturnFilingStatus(Params()); });
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Błąd aktualizacji statusu !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT-36L z 2024-04-10 dla JAN KOWALSKI za rok 2023")) << Snapshots()[0];
  d4close(ReturnContinuationBinding.table);
  ReturnContinuationBinding.table = nullptr;
  EXPECT_EQ(DbfRows(data + "/Q5PDRA.DBF", "REK,A18,A19,A20"),
            (std::vector<std::string>{"1|T|T|N", "2|N|N|N"}));
  d4close(AnnualReturnsBinding.table);
  AnnualReturnsBinding.table = nullptr;
  EXPECT_EQ(DbfRows(data + "/Q5PDRR.DBF", "REC,H04,N49"), (std::vector<std::string>{"1|REF-36L|6", "2||0"}));
}

}  // namespace
