// Settlement links and document payments: the settlement key and the paid
// test, the settlement row of a document, the cash-book rows a document's
// payment writes (number, sign, amount) and what they post back into the
// ledger entry and the settlement row; read back with python3-dbfread, and
// numbered by two stations at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/cash/cash_book.h"
#include "common/cash/document_cash.h"
#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "tests/common/catalogue_fixture.h"

namespace QUIL_FILE_SCOPE {

// One row as python3-dbfread reads it (deleted rows are left out).
struct CashRow {
  std::string typ, pre, tka;
  long num = 0, tyk = 0, tyz = 0, rok = 0, rek = 0;
  double kwo = 0;
  std::string dat;
};

struct SettlementRow {
  std::string rol, typ, dok;
  long tyz = 0, rok = 0, rek = 0;
  double kwo = 0, zap = 0;
};

// Runs python3-dbfread over a table of the firm folder; one line per live
// record, the named fields separated by '|'.
std::vector<std::vector<std::string>> ReadWithDbfread(const std::string& path, const std::string& fields) {
  std::string out;
  int rc = quiltest::Run("/usr/bin/python3 -c \"\n"
                         "import dbfread, sys\n"
                         "t = dbfread.DBF('" + path + "', load=True, char_decode_errors='replace')\n"
                         "for r in t.records:\n"
                         "    print('|'.join('' if r[f] is None else str(r[f]) for f in '" + fields + "'.split()))\n"
                         "\" 2>&1",
                         &out);
  EXPECT_EQ(rc, 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream parts(line);
    while (std::getline(parts, cell, '|')) cells.push_back(cell);
    if (line.back() == '|') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

long Long(const std::string& s) { return s.empty() ? 0 : std::stol(s); }
double Double(const std::string& s) { return s.empty() ? 0 : std::stod(s); }

class SettlementTest : public cattest::InstallationTest {
 protected:
  void SetUp() override {
    InstallationTest::SetUp();
    std::snprintf(RegisterOptions.cashRegisterCode, sizeof RegisterOptions.cashRegisterCode, "K1  ");
    // Answer every information box; questions take the queued answers.
    ui->answers.assign(64, 13);
  }
  void TearDown() override {
    InstallationTest::TearDown();
    // The tables were closed with the engine: no binding may keep them.
    CashBookBinding.table = SettlementsBinding.table = LedgerBinding.table = nullptr;
  }
  std::string Firm(const char* name) const { return dir->file("firm") + "/" + name; }

  std::vector<CashRow> CashRows() {
    std::vector<CashRow> rows;
    for (const auto& c : ReadWithDbfread(Firm("Q5KASA.DBF"), "TYP PRE TKA NUM TYK TYZ ROK REK KWO DAT")) {
      if (c.size() < 10) {
        ADD_FAILURE() << "short row";
        continue;
      }
      rows.push_back({c[0], c[1], c[2], Long(c[3]), Long(c[4]), Long(c[5]), Long(c[6]), Long(c[7]), Double(c[8]), c[9]});
    }
    return rows;
  }
  std::vector<SettlementRow> SettlementRows() {
    std::vector<SettlementRow> rows;
    for (const auto& c : ReadWithDbfread(Firm("Q5ROZL.DBF"), "ROL TYP DOK TYZ ROK REK KWO ZAP")) {
      if (c.size() < 8) {
        ADD_FAILURE() << "short row";
        continue;
      }
      rows.push_back({c[0], c[1], c[2], Long(c[3]), Long(c[4]), Long(c[5]), Double(c[6]), Double(c[7])});
    }
    return rows;
  }

  // A ledger entry of 2025 with the given revenue and costs, marked unpaid;
  // its identifier REC (the record number of its settlement key), which is
  // not its record number.
  long AddLedgerEntry(double revenue, double costs) {
    if (!LedgerBinding.table) { EXPECT_EQ(OpenLedgerTable(2025, 0), 0); }
    DbfTable* t = LedgerBinding.table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    EmptyRecord(t);
    auto field = [](const char* name) { return BoundField(&LedgerBinding, name); };
    ToFieldCopyLongint(field("LPO"), d4reccount(t) + 1);
    FldCopyString(field("DAT"), "20250310");
    FldCopyString(field("NUM"), "FV 1/03");
    ToFieldCopyDouble(field("PSP"), revenue);
    ToFieldCopyDouble(field("ZAK"), costs);
    FldCopyString(field("ZAP"), "N");
    ToFieldCopyLongint(field("REC"), kIdentifierBase + d4reccount(t) + 1);
    EXPECT_EQ(d4append(t), 0);
    EXPECT_EQ(d4flush(t), 0);
    return kIdentifierBase + d4recno(t);
  }
  static constexpr long kIdentifierBase = 500;
  char LedgerPaidFlag(long identifier) {
    EXPECT_EQ(d4go(LedgerBinding.table, static_cast<int32_t>(identifier - kIdentifierBase)), 0);
    return f4char(BoundField(&LedgerBinding, "ZAP"));
  }

  // The link the ledger builds for an entry: revenue as a receipt, costs as
  // a payment with the amount negative.
  static DocumentPaymentLink Link(int kind, long record, double amount, const char* date = "20250310") {
    DocumentPaymentLink link{};
    link.direction = amount < 0 ? '2' : '1';
    link.bankAccount = 1;
    link.kind = kind;
    link.year = 2025;
    link.recordNumber = static_cast<int32_t>(record);
    link.amountDue = link.amountPaid = amount;
    link.amountDueRate = link.amountPaidRate = 1;
    std::snprintf(link.documentDate, sizeof link.documentDate, "%s", date);
    std::snprintf(link.dueDate, sizeof link.dueDate, "%s", date);
    std::snprintf(link.currency, sizeof link.currency, "PLN");
    std::snprintf(link.documentNumber, sizeof link.documentNumber, "FV %ld/03", record);
    std::snprintf(link.title, sizeof link.title, "sprzedaz towaru");
    std::snprintf(link.nameLine1, sizeof link.nameLine1, "Firma Testowa");
    std::snprintf(link.postalCode, sizeof link.postalCode, "00-950");
    std::snprintf(link.town, sizeof link.town, "Warszawa");
    return link;
  }
};

class SettlementKeyTest : public quiltest::EnvTest {};

TEST_F(SettlementKeyTest, KeyAndPaidRules) {
  // The key is the index expression STR(TYZ,2,0)+STR(ROK,4,0)+STR(REK,6,0).
  EXPECT_STREQ(SettlementKey(3, 2025, 17), " 32025    17");
  EXPECT_STREQ(SettlementKey(12, 2024, 123456), "122024123456");

  struct Case {
    double amount, paid;
    int fully;
  } cases[] = {
      {0, 0, 1},        {0, -5, 1},        {100, 100, 1},    {100, 120, 1},   {100, 99.99, 0},
      {-100, -100, 1},  {-100, -50, 0},    {-100, -150, 1},  {-100, 100, 0},  {100, -100, 0},
      {0.0000001, 0, 1}, {100, 99.9999996, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AmountFullyPaid(c.amount, c.paid), c.fully) << c.amount << " paid " << c.paid;

  struct Owed {
    double due, paid, rest;
  } owed[] = {{100, 30, 70}, {100, 120, 0}, {0, 10, 0}, {-40, 0, -40}, {-40, -50, 0}, {-40, -10, -30}};
  for (const Owed& o : owed) EXPECT_DOUBLE_EQ(AmountStillDue(o.due, o.paid), o.rest) << o.due << " " << o.paid;
}

// A payment proposed on today's date while the working year is another one
// was numbered in the other year's series: the date proposed lies inside the
// working year.
TEST_F(SettlementKeyTest, ACashPaymentProposesADateInsideTheWorkingYear) {
  struct Case {
    const char* workingDate;
    int year;
    const char* proposed;
  } cases[] = {
      {"20250410", 2025, "20250410"},
      {"20260105", 2025, "20251231"},
      {"20240620", 2025, "20250101"},
  };
  for (const Case& c : cases) {
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, c.workingDate, 9);
    env->workingYear = c.year;
    EXPECT_STREQ(CashDateInWorkingYear(), c.proposed) << c.workingDate << " in " << c.year;
  }
}

TEST_F(SettlementTest, PaidLedgerEntryGetsOneCashRowAndItsPaidFlag) {
  long revenue = AddLedgerEntry(100, 0);
  long costs = AddLedgerEntry(0, 40);
  long second = AddLedgerEntry(250.5, 0);

  DocumentPaymentLink link = Link(kSettlementLedger, revenue, 100);
  ASSERT_EQ(AppendCashEntryForDocument(&link), 0);
  link = Link(kSettlementLedger, costs, -40);
  ASSERT_EQ(AppendCashEntryForDocument(&link), 0);
  link = Link(kSettlementLedger, second, 250.5);
  ASSERT_EQ(AppendCashEntryForDocument(&link), 0);
  // The cash book was opened for each payment and closed again.
  EXPECT_EQ(CashBookBinding.table, nullptr);

  std::vector<CashRow> rows = CashRows();
  ASSERT_EQ(rows.size(), 3u);
  // Revenue: a receipt (KP) of 100, the first of its register and year.
  EXPECT_EQ(rows[0].typ, "1");
  EXPECT_EQ(rows[0].tka, "G");
  EXPECT_EQ(rows[0].tyk, 0);
  EXPECT_EQ(rows[0].pre, "K1");
  EXPECT_EQ(rows[0].num, 1);
  EXPECT_DOUBLE_EQ(rows[0].kwo, 100);
  EXPECT_EQ(rows[0].tyz, 3);
  EXPECT_EQ(rows[0].rok, 2025);
  EXPECT_EQ(rows[0].rek, revenue);
  EXPECT_EQ(rows[0].dat, "2025-03-10");
  // Costs: a payment (KW) of -40, numbered in its own register.
  EXPECT_EQ(rows[1].typ, "2");
  EXPECT_EQ(rows[1].num, 1);
  EXPECT_DOUBLE_EQ(rows[1].kwo, -40);
  EXPECT_EQ(rows[1].rek, costs);
  // The next receipt follows the first one.
  EXPECT_EQ(rows[2].typ, "1");
  EXPECT_EQ(rows[2].num, 2);
  EXPECT_DOUBLE_EQ(rows[2].kwo, 250.5);

  // Each entry is paid now by its cash rows.
  EXPECT_EQ(LedgerPaidFlag(revenue), 'T');
  EXPECT_EQ(LedgerPaidFlag(costs), 'T');
  EXPECT_EQ(LedgerPaidFlag(second), 'T');

  // Paying the same entry again writes no second row: nothing is owed.
  ui->shown.clear();
  link = Link(kSettlementLedger, revenue, 100);
  ASSERT_EQ(AppendCashEntryForDocument(&link), 0);
  EXPECT_EQ(CashRows().size(), 3u);
  ASSERT_FALSE(ui->shown.empty());
  EXPECT_NE(ui->all().find("Dokument jest już zapłacony."), std::string::npos) << ui->all();
}

TEST_F(SettlementTest, NumbersFollowRegisterKindAccountAndYear) {
  // A KW of the year with number 7 does not move the receipts' numbers; a
  // receipt of another year starts again at 1; a bank entry is numbered by
  // its account type.
  ASSERT_EQ(OpenCashBookTable(0), 0);
  DbfTable* t = CashBookBinding.table;
  EmptyRecord(t);
  FldCopyString(BoundField(&CashBookBinding, "TYP"), "2");
  FldCopyString(BoundField(&CashBookBinding, "PRE"), "K1");
  ToFieldCopyLongint(BoundField(&CashBookBinding, "TYK"), 0);
  FldCopyString(BoundField(&CashBookBinding, "DAT"), "20250101");
  ToFieldCopyLongint(BoundField(&CashBookBinding, "NUM"), 7);
  ASSERT_EQ(d4append_start(t, 0), 0);
  ASSERT_EQ(d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);

  struct Step {
    int kind;
    double amount;
    char direction;
    const char* date;
    long number;
  } steps[] = {
      {kSettlementSalesImport, 10, '1', "20250105", 1},  {kSettlementSalesImport, 20, '1', "20250106", 2},
      {kSettlementSalesImport, -5, '2', "20250107", 8},  {kSettlementSalesImport, 30, '1', "20241231", 1},
      {kSettlementSalesImport, 40, '3', "20250108", 1},  {kSettlementSalesImport, 50, '3', "20250109", 2},
  };
  long record = 100;
  for (const Step& s : steps) {
    DocumentPaymentLink link = Link(s.kind, ++record, s.amount, s.date);
    link.direction = s.direction;
    link.bankAccount = 2;
    ASSERT_EQ(AppendCashEntryForDocument(&link), 0);
  }
  // The caller's open cash book stays open.
  EXPECT_EQ(CashBookBinding.table, t);
  d4close(t);
  CashBookBinding.table = nullptr;

  std::vector<CashRow> rows = CashRows();
  ASSERT_EQ(rows.size(), 7u);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(rows[i + 1].num, steps[i].number) << "row " << i + 1;
    EXPECT_EQ(rows[i + 1].typ, std::string(1, steps[i].direction));
  }
  // A bank entry carries its account type and the bank mark.
  EXPECT_EQ(rows[5].tka, "K");
  EXPECT_EQ(rows[5].tyk, 2);
}

TEST_F(SettlementTest, SettlementRowFollowsTheCashRowsOfItsDocument) {
  // The settlement row of a receivable of 100, open.
  DocumentPaymentLink sale = Link(kSettlementSales, 7, 100);
  sale.amountPaid = 0;
  ASSERT_EQ(UpdateSettlementRow(0, &sale), 0);
  // A paid document is not written unless forced.
  DocumentPaymentLink paid = Link(kSettlementSales, 8, 50);
  ASSERT_EQ(UpdateSettlementRow(0, &paid), 0);
  DocumentPaymentLink zero = Link(kSettlementSales, 9, 0);
  ASSERT_EQ(UpdateSettlementRow(0, &zero), 0);
  std::vector<SettlementRow> rows = SettlementRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rol, "N");
  EXPECT_DOUBLE_EQ(rows[0].kwo, 100);
  EXPECT_DOUBLE_EQ(rows[0].zap, 0);
  EXPECT_EQ(rows[0].rek, 7);

  // A cash row of 60 entered for it, then the payment of what is left.
  ASSERT_EQ(OpenCashBookTable(0), 0);
  DocumentPaymentLink part = sale;
  part.amountDue = 60;
  ASSERT_EQ(AppendCashEntryForDocument(&part), 0);
  EXPECT_EQ(SettlementRows()[0].rol, "N");
  EXPECT_DOUBLE_EQ(SettlementRows()[0].zap, 60);
  ASSERT_EQ(AppendCashEntryForDocument(&sale), 0);
  // A row of another document sorts after this document's rows.
  DocumentPaymentLink other = Link(kSettlementSales, 70, 5);
  ASSERT_EQ(AppendCashEntryForDocument(&other), 0);

  std::vector<CashRow> cash = CashRows();
  ASSERT_EQ(cash.size(), 3u);
  EXPECT_DOUBLE_EQ(cash[0].kwo, 60);
  EXPECT_DOUBLE_EQ(cash[1].kwo, 40);
  EXPECT_EQ(cash[1].num, 2);
  EXPECT_DOUBLE_EQ(CashPaidForDocument(kSettlementSales, 2025, 7), 100);
  rows = SettlementRows();
  ASSERT_EQ(rows.size(), 1u);  // the row is updated, never added twice
  EXPECT_DOUBLE_EQ(rows[0].zap, cash[0].kwo + cash[1].kwo);
  EXPECT_EQ(rows[0].rol, "R");

  // Rewriting the row forced keeps one row per document.
  sale.amountPaid = 100;
  ASSERT_EQ(UpdateSettlementRow(1, &sale), 0);
  EXPECT_EQ(SettlementRows().size(), 1u);

  // Deleting the document's cash rows: Esc keeps them, 'T' deletes both and
  // stops at the other document's row.
  ui->answers = {27};
  EXPECT_EQ(DeleteCashEntriesOfDocument(kSettlementSales, 2025, 7), 0);
  EXPECT_EQ(CashRows().size(), 3u);
  ui->answers = {'T'};
  EXPECT_EQ(DeleteCashEntriesOfDocument(kSettlementSales, 2025, 7), 2);
  cash = CashRows();
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0].rek, 70);
  EXPECT_DOUBLE_EQ(CashPaidForDocument(kSettlementSales, 2025, 7), 0);
  // The selected tag of the cash book is restored.
  EXPECT_EQ(d4tag_selected(CashBookBinding.table), CashBookBinding.tags[0]);

  // The settlement row goes with its document.
  ASSERT_EQ(DeleteSettlementRow(kSettlementSales, 2025, 7), 0);
  EXPECT_TRUE(SettlementRows().empty());
  EXPECT_EQ(DeleteSettlementRow(kSettlementSales, 2025, 7), 0);
}

TEST_F(SettlementTest, PaymentPostingRecomputesFromAllRows) {
  // A ledger cost entry of 40 with a settlement row: one KW of -15, then the
  // rest; the entry and its row are paid only by the sum of both.
  long entry = AddLedgerEntry(0, 40);
  DocumentPaymentLink link = Link(kSettlementLedger, entry, -40);
  link.amountPaid = 0;
  ASSERT_EQ(UpdateSettlementRow(1, &link), 0);
  DocumentPaymentLink part = link;
  part.amountDue = -15;
  ASSERT_EQ(AppendCashEntryForDocument(&part), 0);
  EXPECT_EQ(LedgerPaidFlag(entry), 'N');
  EXPECT_DOUBLE_EQ(SettlementRows()[0].zap, -15);
  EXPECT_EQ(SettlementRows()[0].rol, "N");
  ASSERT_EQ(AppendCashEntryForDocument(&link), 0);
  EXPECT_EQ(LedgerPaidFlag(entry), 'T');
  EXPECT_DOUBLE_EQ(SettlementRows()[0].zap, -40);
  EXPECT_EQ(SettlementRows()[0].rol, "R");

  // Taking a row out (the change of a deletion) makes the entry open again.
  ASSERT_EQ(OpenCashBookTable(0), 0);
  ASSERT_EQ(d4go(CashBookBinding.table, 2), 0);
  EXPECT_DOUBLE_EQ(f4double(BoundField(&CashBookBinding, "KWO")), -25);
  ASSERT_EQ(PostCashPaymentToDocument(25, nullptr, 0), 0);
  EXPECT_EQ(LedgerPaidFlag(entry), 'N');
  EXPECT_DOUBLE_EQ(SettlementRows()[0].zap, -15);
  // The cash book stays on its record.
  EXPECT_EQ(d4recno(CashBookBinding.table), 2);
}

TEST_F(SettlementTest, TwoStationsNumberCashRowsAtOnce) {
  // The cash book exists before the stations start; both append receipts of
  // their own documents at the same time.
  ASSERT_EQ(OpenCashBookTable(0), 0);
  d4close(CashBookBinding.table);
  CashBookBinding.table = nullptr;
  const int kEach = 12;
  std::string program = std::string(QUIL_PROGRAM_DIR) + "/../tests/cashappender";
  std::string firm = dir->file("firm");
  std::string script = dir->file("stations.sh");
  quiltest::WriteFile(script, "'" + program + "' '" + firm + "' 1 " + std::to_string(kEach) + " & a=$!\n'" +
                                  program + "' '" + firm + "' 1001 " + std::to_string(kEach) + " & b=$!\n" +
                                  "wait $a; x=$?; wait $b; y=$?; echo $x $y\n");
  std::string out;
  ASSERT_EQ(quiltest::Run("sh '" + script + "' 2>&1", &out), 0) << out;
  EXPECT_EQ(out, "0 0\n");

  std::vector<CashRow> rows = CashRows();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * kEach));
  std::set<long> numbers;
  std::set<long> documents;
  for (const CashRow& r : rows) {
    numbers.insert(r.num);
    documents.insert(r.rek);
    EXPECT_EQ(r.typ, "1");
    EXPECT_DOUBLE_EQ(r.kwo, 10);
  }
  // Distinct and consecutive: 1 .. 2 * kEach.
  ASSERT_EQ(numbers.size(), rows.size());
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
  EXPECT_EQ(documents.size(), rows.size());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

class DocumentValueTest : public cattest::InstallationTest {
 protected:
  void TearDown() override {
    InstallationTest::TearDown();
    SalesBinding.table = PurchasesBinding.table = PurchaseItemsBinding.table = nullptr;
  }
  static void Set(TableBinding* b, const char* name, double value) { ToFieldCopyDouble(BoundField(b, name), value); }
  static void SetText(TableBinding* b, const char* name, const char* text) { FldCopyString(BoundField(b, name), text); }
  void AddPosition(long document, double wan, double wab, const char* re3, double krn = 0, double krv = 0,
                   const char* czo = " ", double vas = 23) {
    DbfTable* t = PurchaseItemsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    EmptyRecord(t);
    Set(&PurchaseItemsBinding, "REK", document);
    Set(&PurchaseItemsBinding, "WAN", wan);
    Set(&PurchaseItemsBinding, "WAB", wab);
    Set(&PurchaseItemsBinding, "KRN", krn);
    Set(&PurchaseItemsBinding, "KRV", krv);
    Set(&PurchaseItemsBinding, "VAS", vas);
    SetText(&PurchaseItemsBinding, "RE3", re3);
    SetText(&PurchaseItemsBinding, "CZO", czo);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
};

TEST_F(DocumentValueTest, SalesAndPurchaseHeaderValues) {
  ASSERT_EQ(OpenSalesTable(2025, 0, 1), 0);
  struct Sale {
    int kind;
    double bru, krn, krv, value;
  } sales[] = {{1, 123, 5, 1, 123}, {3, 123, -10, -2.3, -12.3}, {4, 50, 10, 2.3, 12.3}, {9, 80, 1, 1, 80}};
  for (const Sale& c : sales) {
    EmptyRecord(SalesBinding.table);
    Set(&SalesBinding, "TYV", c.kind);
    Set(&SalesBinding, "BRU", c.bru);
    Set(&SalesBinding, "KRN", c.krn);
    Set(&SalesBinding, "KRV", c.krv);
    int kind = 0;
    EXPECT_NEAR(SalesDocumentGross(&kind), c.value, 1e-9) << "kind " << c.kind;
    EXPECT_EQ(kind, c.kind);
    EXPECT_NEAR(SalesDocumentGross(nullptr), c.value, 1e-9);
  }

  ASSERT_EQ(OpenPurchasesTable(2025, 0), 0);
  struct Purchase {
    int kind, type;
    double bru, net, krn, krv, kvo, value;
  } purchases[] = {
      {1, 1, 123, 100, 0, 0, 0, 123},  // domestic: gross
      {1, 2, 123, 100, 0, 0, 0, 100},  // other purchases: net
      {3, 1, 0, 0, -10, -2.3, -0.5, -12.8},
      {4, 3, 0, 0, -10, -2.3, -0.5, -10},
  };
  for (const Purchase& c : purchases) {
    EmptyRecord(PurchasesBinding.table);
    Set(&PurchasesBinding, "TYV", c.kind);
    Set(&PurchasesBinding, "STM", c.type);
    Set(&PurchasesBinding, "BRU", c.bru);
    Set(&PurchasesBinding, "NET", c.net);
    Set(&PurchasesBinding, "KRN", c.krn);
    Set(&PurchasesBinding, "KRV", c.krv);
    Set(&PurchasesBinding, "KVO", c.kvo);
    int kind = 0;
    EXPECT_NEAR(PurchaseHeaderGross(&kind), c.value, 1e-9) << "kind " << c.kind << " type " << c.type;
    EXPECT_EQ(kind, c.kind);
  }
}

TEST_F(DocumentValueTest, PurchaseValueSummedOverItsPositions) {
  ASSERT_EQ(OpenPurchasesTable(2025, 0), 0);
  ASSERT_EQ(OpenPurchaseItemsTable(2025, 0), 0);
  // Document 9 (an invoice): a domestic position counts gross, a reverse
  // charge one net; document 10's position is not its.
  AddPosition(9, 100, 123, " ");
  AddPosition(9, 50, 61.5, "T");
  AddPosition(10, 1000, 1230, " ");
  // Document 11 (a correction): a half-deductible position adds the VAT of
  // its net, another its stored VAT.
  AddPosition(11, 0, 0, " ", 100, 99, "4");
  AddPosition(11, 0, 0, " ", 10, 2.3, "1");
  struct Case {
    long document;
    int kind, type;
    double value;
  } cases[] = {
      {9, 1, 1, 173},     // 123 + 50
      {9, 1, 2, 150},     // not domestic: every position net
      {11, 3, 1, 135.3},  // 100 + 23, 10 + 2.3
      {11, 4, 2, 110},    // not domestic: corrections by their net
      {9, 7, 1, 0},       // kinds without a value rule add nothing
  };
  for (const Case& c : cases) {
    EmptyRecord(PurchasesBinding.table);
    Set(&PurchasesBinding, "REC", c.document);
    Set(&PurchasesBinding, "TYV", c.kind);
    Set(&PurchasesBinding, "STM", c.type);
    int kind = 0;
    EXPECT_NEAR(PurchaseDocumentGross(&kind), c.value, 1e-9) << "document " << c.document << " kind " << c.kind;
    EXPECT_EQ(kind, c.kind);
  }
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
  // A document without positions is worth nothing, with a warning.
  EmptyRecord(PurchasesBinding.table);
  Set(&PurchasesBinding, "REC", 12);
  Set(&PurchasesBinding, "TYV", 1);
  EXPECT_EQ(PurchaseDocumentGross(nullptr), 0);
  EXPECT_EQ(ui->shown.size(), 1u);
}

}  // namespace
