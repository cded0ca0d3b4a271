// The partner helpers: partners told from co-workers by their title codes,
// the reliefs of a working year, the choice of the partner of a form of
// taxation, the period records of an advance table (also while another
// station holds the partners table) and the documents of a ZUS report.
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "modules/tax/returns/partner_form.h"
#include "tests/modules/tax/partners/partners_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace partnerstest;
using vat7test::PurchaseLocker;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Rows are appended through the fixture, the helpers run on them, and the results are checked by
// return code, by messages shown and by the files read back. Several helpers take no row argument
// and read the partners table's current row, so the tests position it with d4go first. Keys that
// answer a message are queued before the call that shows it. The period tests add the advance
// table to this, and the report tests pass in a writer that only notes its calls.
class PartnerHelpers : public PartnersFirm {};

TEST_F(PartnerHelpers, TitleCodesTellPartnersFromCoworkersAndLimitTheHolidayCode) {
  struct Case {
    const char* code;
    bool partner;       // a partner's code (IsPartnerTitleCode)
    bool holidayCode;   // allowed as the holiday title code KTW
  };
  // Six blanks count as a partner's code and also pass as the holiday code, while 051500 is a
  // partner's code that the holiday check refuses.
  const Case cases[] = {
      {"051000", true, false}, {"051100", false, false}, {"057000", true, false}, {"058100", false, false},
      {"058000", true, false}, {"054200", false, false}, {"051400", true, true},  {"057400", true, true},
      {"059400", true, true},  {"051500", true, false},  {"      ", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsPartnerTitleCode(c.code), c.partner);
    EXPECT_EQ(PartnerTitleCodePasses(c.code, false), c.partner ? 1 : 0);
    // The flag turns the question round: 051100 gives 0 with false and 1 with true.
    EXPECT_EQ(PartnerTitleCodePasses(c.code, true), c.partner ? 0 : 1);
    EXPECT_EQ(HolidayTitleCodePasses(c.code), c.holidayCode ? 1 : 0);
    long row = AddPerson(Owner({{"KTU", c.code}}));
    ASSERT_EQ(d4go(PartnersBinding.table, row), 0);
    EXPECT_EQ(IsPartnerNotCoworker(PartnerField("KTU")), c.partner);
  }
}

TEST_F(PartnerHelpers, TheReliefAppliesByItsKindAndYears) {
  // A leading blank and then twelve marks, so the marks stand at indexes 1 to 12; the lone T of
  // "seniors with a month" is at index 6.
  const std::string allMonths = " TTTTTTTTTTTT";
  struct Case {
    const char* name;
    Values row;
    int year;
    bool applies;
  };
  // The last year of the return relief still counts: with ILP 2022 and ILI 2025 it applies in 2025
  // and no longer in 2026.
  const Case cases[] = {
      {"none", {}, 2025, false},
      {"families", {{"UR4", "T"}}, 2025, true},
      {"return, in the years", {{"RE6", "T"}, {"ILP", "2022"}, {"ILI", "2025"}}, 2025, true},
      {"return, after the years", {{"RE6", "T"}, {"ILP", "2022"}, {"ILI", "2025"}}, 2026, false},
      {"seniors without months", {{"USN", "T"}}, 2025, false},
      {"seniors with a month", {{"USN", "T"}, {"N30", "      T"}}, 2025, true},
      {"months without the mark", {{"USN", "N"}, {"N30", allMonths}}, 2025, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long row = AddPerson(Owner(c.row));
    ASSERT_EQ(d4go(PartnersBinding.table, row), 0);
    EXPECT_EQ(PartnerReliefAppliesInYear(c.year), c.applies ? 1 : 0);
  }
}

TEST_F(PartnerHelpers, TheFormOfTaxationChoosesItsOnlyPartnerAndCoworkersAreNoPartners) {
  long coworkerOfNobody = AddPerson(Coworker(0));
  Box(kKeyEnter);
  // Here 1 means that no partner was found, the table holding just a co-worker;
  // ChoosePartnerByTaxForm below returns 1 when it has chosen one.
  RunScreen([] { EXPECT_EQ(FindFirstPartner(0), 1); });
  EXPECT_EQ(Said("Brak wspólników!"), 1) << AllShots();

  long scale = AddPerson(Owner({{"NAZ", "Nowak"}, {"ILR", "0"}, {"PLI", "N"}}));
  long lumpSum = AddPerson(Owner({{"NAZ", "Zielinski"}, {"ILR", "3"}}));
  AddPerson(Coworker(lumpSum));
  RunScreen([] { EXPECT_EQ(ChoosePartnerByTaxForm(3), 1); });
  EXPECT_EQ(d4recno(PartnersBinding.table), lumpSum);
  // The row without a form took the scale, written to the file.
  RunScreen([] { EXPECT_EQ(ChoosePartnerByTaxForm(1), 1); });
  EXPECT_EQ(d4recno(PartnersBinding.table), scale);
  // Record numbers start at 1 and the rows read back at 0, hence the subtraction.
  EXPECT_EQ(Partners("ILR")[static_cast<std::size_t>(scale - 1)], "1");
  Box(kKeyEnter);
  RunScreen([] { EXPECT_EQ(ChoosePartnerByTaxForm(2), 0); });
  EXPECT_EQ(Said("Brak wspólników rozliczających się podatkiem liniowym"), 1) << AllShots();

  // The table is placed on a known row because PartnerHasCoworker has to leave it there after its
  // search, found or not.
  ASSERT_EQ(d4go(PartnersBinding.table, scale), 0);
  EXPECT_EQ(PartnerHasCoworker(lumpSum), 1);
  EXPECT_EQ(PartnerHasCoworker(scale), 0);
  EXPECT_EQ(d4recno(PartnersBinding.table), scale);
  (void)coworkerOfNobody;
}

class PeriodRecords : public PartnersFirm {
 protected:
  void OpenAdvances() {
    ASSERT_EQ(OpenRyczaltYearTable(year_, 0, 0), 0);
    ASSERT_NE(RyczaltYearBinding.table, nullptr);
  }
  int Ensure(char quarterly, long code) {
    TableBinding& b = RyczaltYearBinding;
    // Stays -1 if the screen never runs the call, which neither expected result (0 or 1) can hide.
    int rc = -1;
    RunScreen([&] {
      rc = EnsurePartnerPeriodRecords(quarterly, code, b.table, BoundField(&b, "KOD"), BoundField(&b, "MIE"),
                                      BoundField(&b, "INF"));
    });
    return rc;
  }
  // Reads KOD and MIE from the file itself, not through the open binding; the name ends in the
  // year's last two digits, 25 for 2025.
  std::vector<std::string> Advances() { return DbfRows(data + "/Q5RYZM" + std::to_string(year_ % 100) + ".DBF", "KOD,MIE"); }
  // The binding outlives a test, so its pointer is cleared here to keep the next one from starting
  // with this test's table.
  void TearDown() override {
    RyczaltYearBinding.table = nullptr;
    PartnersFirm::TearDown();
  }
};

TEST_F(PeriodRecords, ThePeriodsAreAppendedOnceAndAnotherCountIsADamagedTable) {
  long first = AddPerson(Owner());
  long second = AddPerson(Owner({{"NAZ", "Nowak"}}));
  OpenAdvances();
  EXPECT_EQ(Ensure('N', first), 1);
  // The second call finds the 12 monthly records and appends none, yet still reports them ready.
  EXPECT_EQ(Ensure('N', first), 1);
  std::vector<std::string> rows = Advances();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows.front(), std::to_string(first) + "|1");
  EXPECT_EQ(rows.back(), std::to_string(first) + "|12");
  // Quarterly the partner would need 4 of them: nothing is appended.
  Box(kKeyEnter);
  EXPECT_EQ(Ensure('T', first), 0);
  EXPECT_EQ(Said("Uszkodzona baza."), 1) << AllShots();
  EXPECT_EQ(Ensure('T', second), 1);
  // 12 monthly records of the first partner and 4 quarterly ones of the second; the refused call
  // added nothing.
  EXPECT_EQ(Advances().size(), 16u);
}

// Another station holds the partners table: the user gives up the wait and
// the caller is told the records are not ready.
TEST_F(PeriodRecords, AWaitGivenUpLeavesTheRecordsNotReady) {
  long owner = AddPerson(Owner());
  // The owner's row is written and the tables closed first, so that the other station can open and
  // lock the table before this one opens it again.
  CloseTables();
  PurchaseLocker other;
  other.Start(dir->path(), s, kKeyEsc, [] {
    if (OpenPartnersTable(0) != 0 || set_lock(PartnersBinding.table, -1) != 0) return static_cast<DbfTable*>(nullptr);
    return PartnersBinding.table;
  });
  ASSERT_EQ(OpenPartnersTable(0), 0);
  OpenAdvances();
  EXPECT_EQ(Ensure('N', owner), 0);
  EXPECT_FALSE(PurchaseLocker::Text().empty());
  // The other station has to finish before the second attempt below, which needs the partners
  // table free.
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_TRUE(Advances().empty());
  // Once the other station let go the records are made.
  EXPECT_EQ(Ensure('N', owner), 1);
  EXPECT_EQ(Advances().size(), 12u);
}

class ReportDocuments : public PartnersFirm {
 protected:
  // Static, since Writer has no object through which to reach the list; it therefore lasts from
  // call to call and Documents clears it first.
  static std::vector<std::string>& Written() {
    static std::vector<std::string> written;
    return written;
  }
  // Stands in for the real document writer and notes each call as name:id:version. The call is
  // noted before the result is returned, so a failing document is listed too.
  static int Writer(int document, int id, intptr_t first, intptr_t, int version) {
    static const char* const kNames[] = {"", "DRA", "RCA", "RSA", "RZA"};
    Written().push_back(std::string(kNames[document]) + ":" + std::to_string(id) + ":" + std::to_string(version));
    return first == document ? 1 : 0;  // `first` names the document that fails
  }
  // Runs the report from the given contribution record and returns the calls noted. The default 0
  // for the failing document matches none of the named ones, which start at 1. The record must be
  // current again afterwards, although the co-workers' records were looked up meanwhile.
  std::vector<std::string> Documents(long record, intptr_t failing = 0, int* rc = nullptr) {
    Written().clear();
    EXPECT_EQ(d4go(OwnerZusContributionsBinding.table, record), 0);
    int result = WriteZusReportDocuments(failing, 0, 3, Writer);
    if (rc) *rc = result;
    EXPECT_EQ(d4recno(OwnerZusContributionsBinding.table), record);
    return Written();
  }
};

TEST_F(ReportDocuments, TheReportCarriesItsCoworkersDocumentsInOrder) {
  long alone = AddPerson(Owner());
  long owner = AddPerson(Owner({{"NAZ", "Nowak"}}));
  long coworker = AddPerson(Coworker(owner));
  long aloneRecord = MakeRecord(alone, 3);
  long ownerRecord = MakeRecord(owner, 3);
  MakeRecord(coworker, 3);
  // A co-worker record of another month is not of the report.
  MakeRecord(coworker, 4);
  EXPECT_EQ(Documents(aloneRecord), (std::vector<std::string>{"DRA:1:3"}));
  // The co-worker's month 3 record adds one RCA with the next id, 2. The closing 3 is the version
  // handed to the writer, not the month.
  EXPECT_EQ(Documents(ownerRecord), (std::vector<std::string>{"DRA:1:3", "RCA:2:3"}));
  int rc = 0;
  // A DRA that fails ends the report: the RCA is not attempted and the caller gets -1.
  EXPECT_EQ(Documents(ownerRecord, kZusDocDra, &rc), (std::vector<std::string>{"DRA:1:3"}));
  EXPECT_EQ(rc, -1);
}

}  // namespace
