// The bad-debt relief computation: its dates, the rows it writes for a
// document's payments, the rows it withdraws and replaces once reported,
// its refusals, and two stations computing at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/tables/options.h"
#include "env/dbf/dbf_lock.h"
#include "platform/keys.h"
#include "tests/modules/tax/baddebt/baddebt_fixture.h"

namespace QUIL_FILE_SCOPE {

using baddebttest::BadDebtFirm;
using baddebttest::Document;

// The dates need only an environment (their strings come from its ring).
class BadDebtDates : public quiltest::EnvTest {};

// The wait is counted in calendar days from the due date, and its length depends on which side of
// 3 October 2018 that date falls: 1 October plus 150 days gives 28 February 2019, while 3 October
// plus 90 gives 1 January, earlier than for the older debt. Both lengths come from TaxOptions, so
// the test sets them first.
TEST_F(BadDebtDates, TheWaitAndTheSettlementFollowTheDueDateAndTheSide) {
  TaxOptions.unpaidDaysBefore20181003 = 150;
  TaxOptions.unpaidDays = 90;
  char date[9];
  BadDebtDateOf("20181001", date);
  EXPECT_STREQ(date, "20190228");
  BadDebtDateOf("20181002", date);
  EXPECT_STREQ(date, "20190301");
  BadDebtDateOf("20181003", date);
  EXPECT_STREQ(date, "20190101");

  struct Case {
    const char* badDebt;
    int side, quarterly;
    int year, period;
    const char* check;
  } cases[] = {
      {"20210310", kBadDebtSales, 0, 2021, 3, "20210425"},
      {"20210310", kBadDebtSales, 1, 2021, 1, "20210425"},
      {"20240210", kBadDebtSales, 1, 2024, 1, "20240229"},
      {"20230210", kBadDebtSales, 1, 2023, 1, "20230228"},
      {"20240210", kBadDebtPurchases, 0, 2024, 2, "20240229"},
      {"20241215", kBadDebtSales, 0, 2024, 12, "20250125"},
      {"20241215", kBadDebtSales, 1, 2024, 4, "20250125"},
      {"21000210", kBadDebtPurchases, 1, 2100, 1, "21000228"},
  };
  // A monthly sale is checked on the 25th of the next month, which for December falls in the next
  // year while the period stays 12 of 2024. Purchases are checked on the last day of the month. A
  // quarterly sale expects the month's last day for February but the 25th of the next month for
  // March and December. The year 2100 is no leap year, hence 28 February.
  for (const Case& c : cases) {
    BadDebtPeriod p = BadDebtSettlementPeriod(c.badDebt, c.side, c.quarterly);
    EXPECT_EQ(p.year, c.year) << c.badDebt;
    EXPECT_EQ(p.period, c.period) << c.badDebt << " side " << c.side << " quarterly " << c.quarterly;
    EXPECT_STREQ(p.checkDate, c.check) << c.badDebt << " side " << c.side << " quarterly " << c.quarterly;
  }
}

// The weighted sum of the first nine digits modulo 11 must equal the tenth: for 526025027 it is
// 169, and 169 mod 11 is 4. Dashes are passed over, but an eleventh digit, blanks or a foreign
// prefix fail.
TEST_F(BadDebtDates, TheNipCheckDigit) {
  EXPECT_TRUE(NipCheckDigitOk("5260250274"));
  EXPECT_TRUE(NipCheckDigitOk("526-025-02-74"));
  EXPECT_FALSE(NipCheckDigitOk("5260250275"));
  EXPECT_FALSE(NipCheckDigitOk("52602502740"));
  EXPECT_FALSE(NipCheckDigitOk("          "));
  EXPECT_FALSE(NipCheckDigitOk("DE123"));
}

// The expected strings below hold their values in exactly this order, joined with "|", so a column
// added or moved here has to be changed in them too.
constexpr const char* kRowFields = "ETY,ERO,ERE,NRD,DKO,DZD,DZA,BRU,WTE,WPO,ZAN,ZAV,KNE,KPO,CDE,RDE,MDE";

TEST_F(BadDebtFirm, APartlyPaidInvoiceIsReducedAndItsLaterPaymentReversed) {
  const long doc = AddSale({});
  AddSale({.due = "20181003", .number = "FV/2/2018"});
  // The check date is 25 March 2019, so the January payment lowers the correction itself: a third
  // of 3000.00 is paid, 813.01 of the net, leaving 2439.02 - 813.01 = 1626.01 to take off. The
  // April payment comes after it and gets a row with a positive amount.
  Pay(1, 2018, doc, {{"20190101", 1000}, {"20190410", 500}});
  ASSERT_EQ(Compute(), 0);
  EXPECT_EQ(Shown("Koniec obliczania korekt."), 1) << ui->all();
  const std::vector<std::string> expected = {
      // due 1 October 2018: 150 days, 1,000 paid before the 25th of March
      "1|2018|1|FV/1/2018|2019-02-28|2019-03-25|2019-02-28|3000.0|1000.0|0.0|813.01|186.99|-1626.01|-373.99|0|2019|2",
      // the later payment of the first one, in its own month
      "1|2018|1|FV/1/2018|2019-02-28|2019-03-25|2019-04-10|3000.0|0.0|500.0|406.5|93.5|406.5|93.5|0|2019|4",
      // due 3 October 2018: 90 days, nothing paid
      "1|2018|2|FV/2/2018|2019-01-01|2019-02-25|2019-01-01|3000.0|0.0|0.0|0.0|0.0|-2439.02|-560.98|0|2019|1",
  };
  EXPECT_EQ(Rows(kRowFields), expected);
  EXPECT_EQ(Rows("NA1,ADR,NIP,DWY,DPL,NEP,VAP,NET,VAT,USO")[0],
            "Odbiorca Sp. z o.o.|00-950 Warszawa Prosta 1|5260250274|2018-10-01|2018-10-01|2439.02|560.98|2439.02|560.98|100");

  // A second run finds the same rows and keeps them, once.
  ASSERT_EQ(Compute(), 0);
  EXPECT_EQ(Rows(kRowFields), expected);
}

TEST_F(BadDebtFirm, AReportedRowIsWithdrawnAndReplacedWhenThePaymentsChange) {
  const long doc = AddSale({});
  Pay(1, 2018, doc, {{"20190101", 1000}});
  ASSERT_EQ(Compute(), 0);
  // Only the reported mark makes the next run keep this row; compare the unmarked document of the
  // next test, whose row disappears.
  Mark(1, "M", 2019, 2);
  Pay(1, 2018, doc, {{"20190310", 500}});
  ASSERT_EQ(Compute(), 0);
  // The new payment also precedes 25 March, so 1500.00 of 3000.00 now counts and both parts are
  // halved: 1219.51 and 280.49. The reported row keeps its figures and turns to CDE 1, its
  // replacement carries CDE 2 and no mark, and both stay in the same period.
  EXPECT_EQ(Rows("CDE,OKR,RZL,MZL,WTE,ZAN,ZAV,KNE,KPO,RDE,MDE"),
            (std::vector<std::string>{"1|M|2019|2|1000.0|813.01|186.99|-1626.01|-373.99|2019|2",
                                      "2||None|None|1500.0|1219.51|280.49|-1219.51|-280.49|2019|2"}));
  // Nothing changed since: both rows stay as they are.
  ASSERT_EQ(Compute(), 0);
  EXPECT_EQ(Rows("CDE,WTE").size(), 2u);
}

TEST_F(BadDebtFirm, APaidInvoiceLeavesNoRowsUnlessOneWasReported) {
  const long kept = AddSale({});
  const long reported = AddSale({.number = "FV/2/2018"});
  Pay(1, 2018, kept, {{"20190101", 1000}});
  Pay(1, 2018, reported, {{"20190101", 1000}});
  ASSERT_EQ(Compute(), 0);
  ASSERT_EQ(Rows("ERE").size(), 2u);
  Mark(2, "M", 2019, 2);
  // Together with the first 1000.00 this settles the full 3000.00 before the check date, so no
  // correction is due for either document.
  Pay(1, 2018, kept, {{"20190320", 2000}});
  Pay(1, 2018, reported, {{"20190320", 2000}});
  ASSERT_EQ(Compute(), 0);
  // The unreported row is gone. The reported one stays as CDE 1 beside a CDE 2 row of zeros, which
  // replaces the correction with nothing.
  EXPECT_EQ(Rows("ERE,CDE,OKR,DZA,RDE,MDE,WTE,KNE,KPO"),
            (std::vector<std::string>{"2|1|M|2019-02-28|2019|2|1000.0|-1626.01|-373.99",
                                      "2|2||2019-02-28|2019|2|0.0|0.0|0.0"}));
}

TEST_F(BadDebtFirm, AMovedDueDateDropsTheOldRowAndTheNextRunAddsTheNewOne) {
  AddSale({.due = "20181003"});
  ASSERT_EQ(Compute(), 0);
  ASSERT_EQ(Rows("RDE,MDE"), std::vector<std::string>{"2019|1"});
  ASSERT_EQ(OpenSalesTable(2018, 0, 1), 0);
  ASSERT_EQ(d4go(SalesBinding.table, 1), 0);
  baddebttest::Set(SalesBinding, "DPL", "20181201");
  ASSERT_EQ(d4write(SalesBinding.table, 1), 0);
  CloseVatRegisterTables();
  ASSERT_EQ(Compute(), 0);
  // The run that meets the changed date only removes the row of the old one; the new row, 1
  // December plus 90 days, needs a further run.
  EXPECT_TRUE(Rows("RDE,MDE").empty());
  ASSERT_EQ(Compute(), 0);
  EXPECT_EQ(Rows("RDE,MDE,DKO"), std::vector<std::string>{"2019|3|2019-03-01"});
}

TEST_F(BadDebtFirm, MoreThanFortyThreeLaterPaymentsStopTheComputation) {
  const long many = AddSale({.number = "FV/44"});
  const long most = AddSale({.number = "FV/43"});
  auto payDaily = [&](long record, int count) {
    ASSERT_EQ(OpenCashBookTable(0), 0);
    DbfTable* t = CashBookBinding.table;
    for (int i = 0; i < count; ++i) {
      char date[9];
      // 28 days to a month keep every date valid: payment 44 falls on 16 May. All of them come
      // after the check date of 25 March, so each counts as a later payment, and at 10.00 apiece
      // they never settle the invoice.
      std::snprintf(date, sizeof date, "2019%02d%02d", 4 + i / 28, 1 + i % 28);
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      baddebttest::Set(CashBookBinding, "TYZ", 1);
      baddebttest::Set(CashBookBinding, "ROK", 2018);
      baddebttest::Set(CashBookBinding, "REK", static_cast<double>(record));
      baddebttest::Set(CashBookBinding, "DAT", date);
      baddebttest::Set(CashBookBinding, "KWO", 10.0);
      ASSERT_EQ(d4append(t), 0);
    }
    baddebttest::Close(&CashBookBinding);
  };
  payDaily(most, 43);
  ASSERT_EQ(Compute(), 0);
  const std::vector<std::string> before = Rows("ERE,WPO,DZA");
  auto count = [&](long record) {
    // The closing "|" keeps record 1 from matching rows of record 10 and above.
    const std::string prefix = std::to_string(record) + "|";
    return std::count_if(before.begin(), before.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(count(most), 44);  // the correction and 43 payments
  EXPECT_EQ(count(many), 1);

  payDaily(many, 44);
  // The 44th payment stops the whole run, not just its document, so the rows of FV/43 must stay
  // untouched as well.
  ASSERT_EQ(Compute(), -1);
  EXPECT_EQ(Shown("Za dużo płatności w kasie dla dokumentu nr FV/44 z 01-10-2018! Sprawdź!"), 1) << ui->all();
  EXPECT_EQ(Shown("Obliczenia zostały przerwane z powodu błędów."), 1);
  // The stopped run changed no row.
  EXPECT_EQ(Rows("ERE,WPO,DZA"), before);
}

TEST_F(BadDebtFirm, ADocumentWithAWrongNipIsSkippedOrStopsTheRun) {
  AddSale({.nip = baddebttest::kBadNip});
  AddSale({.number = "FV/2/2018"});
  AddSale({.number = "FV/3/2018", .nip = "BRAK"});
  // Any key but Esc skips the document.
  ASSERT_EQ(Compute(false, {uitest::kSnapKey, 'n'}), 0);
  ASSERT_FALSE(uitest::Snapshots().empty());
  const std::string box = uitest::Snapshots().back();
  EXPECT_TRUE(Has(box, "BŁĄD")) << box;
  EXPECT_TRUE(Has(box, "Błąd NIP 5260250275 w dokumencie nr FV/1/2018 z 01-10/18!")) << box;
  EXPECT_TRUE(Has(box, "Czy pominąć ten dokument?")) << box;
  EXPECT_EQ(Rows("NRD"), std::vector<std::string>{"FV/2/2018"});

  ASSERT_EQ(Compute(false, {kKeyEsc}), -1);
  EXPECT_EQ(Shown("Obliczenia zostały przerwane."), 1) << ui->all();
  EXPECT_EQ(Shown("Obliczenia zostały przerwane z powodu błędów."), 1);
}

TEST_F(BadDebtFirm, AnUnpaidPurchaseIsCorrectedAtTheEndOfItsMonth) {
  AddPurchase({.year = 2019, .due = "20190110", .net = 1000, .vat = 230, .number = "Z/1"});
  // The share of taxed sales of 2019 is asked (no return holds it); Enter
  // takes the proposed 100.
  ASSERT_EQ(Compute(false, {kKeyEnter}), 0);
  // 10 January plus 90 days is 10 April, and a purchase is checked at the end of that month. With
  // the share at 100 the whole net and VAT are taken off.
  EXPECT_EQ(Rows("ETY,ERO,NRD,DKO,DZD,NEO,VAO,NET,VAT,USO,KNE,KPO,RDE,MDE"),
            std::vector<std::string>{"2|2019|Z/1|2019-04-10|2019-04-30|1000.0|230.0|1000.0|230.0|100|-1000.0|-230.0|2019|4"});
}

TEST_F(BadDebtFirm, AQuarterlyTableCountsInQuarters) {
  const long doc = AddSale({});
  Pay(1, 2018, doc, {{"20190801", 300}});
  ASSERT_EQ(Compute(true), 0);
  // The check date is 28 February here, not 25 March as in the monthly table, and the August
  // payment lands in period 3, its quarter.
  EXPECT_EQ(Rows("DZD,DZA,RDE,MDE,WPO", true),
            (std::vector<std::string>{"2019-02-28|2019-02-28|2019|1|0.0", "2019-02-28|2019-08-01|2019|3|300.0"}));
}

// Two stations computing at once: each run holds the table for its whole
// course, so every document keeps one correction row.
TEST_F(BadDebtFirm, TwoStationsComputingAtOnceLeaveEachDocumentsRowsOnce) {
  constexpr int kDocuments = 150;
  ASSERT_EQ(OpenBadDebtReliefTable(1, 0), 0);
  // Closed before the fork, so that the children do not inherit an open table and share its file
  // position; each opens its own.
  baddebttest::Close(&BadDebtReliefBinding);
  for (int i = 0; i < kDocuments; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "FV/%d", i + 1);
    AddSale({.year = 2019, .due = "20190105", .number = number});
  }
  const std::string go = data + "/go";
  pid_t children[2] = {0, 0};
  for (pid_t& child : children) {
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Both children wait for the same file, so neither starts computing before the parent has
      // forked them both.
      vat7test::AwaitFile(go, 30);
      BadDebtListState st;
      int rc = OpenBadDebtReliefTable(1, 0) == 0 ? ComputeBadDebtCorrections(&st) : -1;
      // _exit leaves the child at once, without running the fixture's TearDown or the rest of the
      // tests a second time.
      _exit(rc == 0 ? 0 : 3);
    }
  }
  std::ofstream(go) << "go\n";
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::string> rows = Rows("NRD,CDE");
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(kDocuments));
  // adjacent_find compares neighbours only, so equal rows have to be brought together first.
  std::sort(rows.begin(), rows.end());
  auto twice = std::adjacent_find(rows.begin(), rows.end());
  // The message is built only when the check fails, so the end iterator is never dereferenced.
  EXPECT_TRUE(twice == rows.end()) << "written twice: " << *twice;
}

}  // namespace
