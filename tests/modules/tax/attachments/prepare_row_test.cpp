// Preparing a new attachment row on the headless console: the kind list of
// the return, the person's question, the refusals, the rows and amounts the
// preparation puts in the buffers, Esc, and the PIT-28/B rows built from
// the books before the editor would open.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/prepare_row.h"
#include "tests/modules/tax/attachments/lumpsum_partner_fixture.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"
#include "tests/modules/tax/attachments/row_text.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using Values = std::map<std::string, std::string>;

class PrepareRow : public taxtest::ReturnTables {
 protected:
  // The tables of the year with one return of the kind and manner (REC 5).
  void Open(int year, char returnKind, char manner, const Values& more = {}) {
    OpenAttachmentTables(year);
    AppendBlank(&AnnualReturnsBinding);
    Values v = {{"D01", "5260250274"}, {"F01", "Kowalski"}, {"E01", "Jan"}, {"D02", "7740001454"},
                {"F05", "Kowalska"},   {"E05", "Ewa"},      {"DA2", "19820304"}};
    for (const auto& m : more) v[m.first] = m.second;
    for (const auto& [name, value] : v) f4assign(Field(&AnnualReturnsBinding, name.c_str()), value.c_str());
    f4assign_char(Field(&AnnualReturnsBinding, "TYP"), returnKind);
    f4assign_char(Field(&AnnualReturnsBinding, "A01"), manner);
    f4assign_long(Field(&AnnualReturnsBinding, "REC"), 5);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    context = {};
    context.returnKind = returnKind;
  }
  // The preparation run on the queued keys (every key used); its answer.
  int Prepare() {
    int answer = -9;
    RunScreen([&] { answer = PrepareAttachmentRow(&context, &ordinal); });
    return answer;
  }
  // Prepared and appended, as the editor's store does.
  void PrepareAndStore(std::initializer_list<int> keys, const Values& fields = {}) {
    for (int k : keys) Key(k);
    ASSERT_EQ(Prepare(), 1) << AllShots();
    for (const auto& [name, value] : fields) f4assign(Field(&ReturnAttachmentsBinding, name.c_str()), value.c_str());
    ASSERT_GT(AppendAttachmentRow(true), 0);
  }
  std::string RowFields(std::initializer_list<const char*> names) {
    return attachmentstest::FieldsText(&ReturnAttachmentsBinding, names);
  }
  // The lines of the list window in the snapshot: those holding "N. ".
  static std::vector<std::string> Items(const std::string& shot) {
    std::vector<std::string> items;
    for (const std::string& line : screentest::Lines(shot)) {
      for (int n = 1; n <= 9; ++n) {
        const std::string mark = "║ " + std::to_string(n) + ". ";
        const auto at = line.find(mark);
        if (at == std::string::npos) continue;
        std::string item = line.substr(at + std::string("║ ").size());
        item = item.substr(0, item.find("║"));
        items.push_back(item.substr(0, item.find_last_not_of(' ') + 1));
      }
    }
    return items;
  }
  std::size_t StoredRows() { return static_cast<std::size_t>(d4reccount(ReturnAttachmentsBinding.table)); }

  AttachmentContext context{};
  int ordinal = 0;
};

TEST_F(PrepareRow, AnIndividualPit36OffersItsKindsInOrderAndNeverAsksForThePerson) {
  Open(2024, kReturnPit36, '1');
  Snap();
  Key(kKeyEnter);  // PIT/B, where the list starts
  ASSERT_EQ(Prepare(), 1);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_EQ(Items(Snapshots()[0]),
            (std::vector<std::string>{"1. PIT/B", "2. PIT/D", "3. PIT/M", "4. PIT/O", "5. PIT/BR", "6. PIT/WZ",
                                      "7. PIT/ZG"}));
  EXPECT_EQ(RowFields({"TYP", "LPO", "REK", "A01", "L01", "D01"}), "3|1|5|P|2024|5260250274");
  EXPECT_EQ(ordinal, 1);
  EXPECT_EQ(context.attachmentKind, kAttachmentPitB);
  EXPECT_EQ(StoredRows(), 0u);
}

// Filed jointly: PIT/B asks for the person, PIT/O and PIT/D do not.
TEST_F(PrepareRow, AJointPit36AsksForThePersonOfAPitBOnly) {
  Open(2024, kReturnPit36, '2');
  Key(kKeyEnter);  // PIT/B
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);  // the spouse
  ASSERT_EQ(Prepare(), 1);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_EQ(Items(Snapshots()[0]), (std::vector<std::string>{"1. Podatnik", "2. Małżonek"}));
  EXPECT_EQ(RowFields({"TYP", "A01", "D01", "F01", "E01"}), "3|M|7740001454|Kowalska|Ewa");
  // PIT/D and PIT/O: the choice of the kind is the last key the
  // preparation waits for (a person's list would wait for one more).
  for (int downs : {1, 3}) {
    for (int i = 0; i < downs; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    ASSERT_EQ(Prepare(), 1);
    EXPECT_EQ(RowFields({"TYP", "A01", "D01"}), downs == 1 ? "4||5260250274" : "6|T|5260250274");
  }
}

TEST_F(PrepareRow, APit38TakesPitZGWithoutAList) {
  Open(2024, kReturnPit38, '1');
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(RowFields({"TYP", "LPO", "A01"}), "b|1|P");
  EXPECT_TRUE(Snapshots().empty());
}

TEST_F(PrepareRow, EscInAnyListPreparesAndAppendsNothing) {
  struct Case {
    const char* name;
    char returnKind;
    char manner;
    int year;
    std::vector<int> keys;
  } const cases[] = {
      {"the kind list", kReturnPit36, '2', 2024, {kKeyEsc}},
      {"the activity list of a PIT/WZ", kReturnPit36, '1', 2021, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
                                                                   kKeyEnter, kKeyEsc}},
  };
  for (const Case& c : cases) {
    Open(c.year, c.returnKind, c.manner);
    for (int k : c.keys) Key(k);
    EXPECT_EQ(Prepare(), 0) << c.name << AllShots();
    EXPECT_EQ(StoredRows(), 0u) << c.name;
  }
  // Esc in the person's list keeps the taxpayer.
  Open(2024, kReturnPit36, '2');
  Key(kKeyEnter);
  Key(kKeyEsc);
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(RowFields({"TYP", "A01"}), "3|P");
}

TEST_F(PrepareRow, ASecondPitDIsRefusedAndTheKindListComesBack) {
  Open(2024, kReturnPit36, '1');
  PrepareAndStore({kKeyDown, kKeyEnter});  // PIT/D
  Key(kKeyDown);
  Key(kKeyEnter);  // PIT/D again: refused
  Snap();          // the warning
  Key(kKeyEnter);
  Snap();  // the kind list again
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);  // PIT/O
  ASSERT_EQ(Prepare(), 1) << AllShots();
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Taki załącznik jest już zapisany.")) << Snapshots()[0];
  EXPECT_EQ(Items(Snapshots()[1]).size(), 7u) << Snapshots()[1];
  EXPECT_EQ(RowFields({"TYP", "LPO"}), "6|1");
  EXPECT_EQ(StoredRows(), 1u);
}

TEST_F(PrepareRow, APitBRTakesThePersonsPitBIncomeOnItsFirstRowAndIsRefusedWhenNotNeeded) {
  Open(2024, kReturnPit36, '2');
  const int pitBR = 4;  // downs to PIT/BR
  PrepareAndStore({kKeyEnter, kKeyEnter}, {{"O27", "1200.50"}});           // PIT/B of the taxpayer
  PrepareAndStore({kKeyEnter, kKeyEnter}, {{"O27", "300.25"}});            // and a second
  PrepareAndStore({kKeyEnter, kKeyDown, kKeyEnter}, {{"O27", "999.00"}});  // the spouse's
  auto toPitBR = [&](bool spouse) {
    for (int i = 0; i < pitBR; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    if (spouse) Key(kKeyDown);
    Key(kKeyEnter);
  };
  toPitBR(false);
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(RowFields({"TYP", "LPO", "A01", "K01", "O12"}), "8|1|P|1|1500.75");
  f4assign(Field(&ReturnAttachmentsBinding, "A03"), "T");
  f4assign(Field(&ReturnAttachmentsBinding, "A05"), "T");
  ASSERT_GT(AppendAttachmentRow(true), 0);
  // A further row of the same person: K01 0 and no income.
  toPitBR(false);
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(RowFields({"LPO", "A01", "K01", "O12", "G01"}), "2|P|0||POLSKA");
  // The spouse's first row, stored with A03 'N': a further one is refused.
  toPitBR(true);
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(RowFields({"LPO", "A01", "K01", "O12"}), "1|M|1|999.00");
  ASSERT_GT(AppendAttachmentRow(true), 0);
  toPitBR(true);
  Snap();  // the warning
  Key(kKeyEnter);
  Key(kKeyEsc);  // the kind list shown again
  EXPECT_EQ(Prepare(), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Nie ma potrzeby dopisania kolejnego załącznika PIT/BR."))
      << Snapshots()[0];
}

TEST_F(PrepareRow, ANewPitOOfAJointPit37HasItsMarksAndTheSpouse) {
  Open(2024, kReturnPit37, '2');
  Key(kKeyEnter);  // PIT/O, where the list starts
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(RowFields({"TYP", "A01", "A10", "A11", "A14", "A15", "A16", "A17", "D02", "F02", "E02", "DA2"}),
            "6|T|T|N|N|T|T|N|7740001454|Kowalska|Ewa|19820304");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(context.pitOLineNumbers[i], i + 1);
}

// The running totals of the earlier rows: a new PIT/O after two rows, and
// each existing row opened for a change.
TEST_F(PrepareRow, TheEarlierRowsOfTheKindGiveTheirTotalsToTheRowShown) {
  Open(2024, kReturnPit37, '1');
  int32_t last = 0;  // the record of the row stored last
  auto store = [&](char kind, int lpo, char person, const std::map<std::string, double>& amounts) {
    ASSERT_EQ(StartAttachmentRow(kind, lpo, person, true), 0);
    for (const auto& [name, value] : amounts) f4assign_double(Field(&ReturnAttachmentsBinding, name.c_str()), value);
    last = static_cast<int32_t>(AppendAttachmentRow(true));
    ASSERT_GT(last, 0);
  };
  store('6', 1, 'P', {{"K02", 2}, {"O39", 100}, {"O55", 1}, {"O40", 50}, {"O25", 10}, {"O26", 5}});
  store('6', 2, 'P', {{"K02", 1}, {"O41", 200}, {"O56", 20}});
  const int32_t second = last;
  // A new PIT/O, twice in the list's one context: the second counts the
  // earlier rows anew, not on top of the first.
  for (int run = 1; run <= 2; ++run) {
    Key(kKeyEnter);
    ASSERT_EQ(Prepare(), 1);
    EXPECT_EQ(ordinal, 3);
    EXPECT_EQ(context.earlierChildren, 3) << run;
    EXPECT_EQ(std::vector<double>(context.pitOTotals, context.pitOTotals + 6),
              (std::vector<double>{301, 70, 101, 50, 200, 20}))
        << run;
    EXPECT_EQ(std::vector<int>(context.pitOLineNumbers, context.pitOLineNumbers + 8),
              (std::vector<int>{4, 5, 6, 7, 8, 9, 0, 0}))
        << run;
  }
  // The second row opened: the first row's children and balance only.
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, second), 0);
  context.editMode = 1;
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(ordinal, 2);
  EXPECT_EQ(context.attachmentKind, kAttachmentPitO);
  EXPECT_EQ(context.earlierChildren, 2);
  EXPECT_DOUBLE_EQ(context.pitOFirstRowBalance, 15);
  EXPECT_EQ(std::vector<int>(context.pitOLineNumbers, context.pitOLineNumbers + 6),
            (std::vector<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(d4recno(ReturnAttachmentsBinding.table), second);  // the row stays current

  // PIT/B of a joint return: the exempt revenue of the person's earlier rows.
  Open(2024, kReturnPit36, '2');
  store('3', 1, 'P', {{"O37", 1000}, {"O39", 1}});
  store('3', 1, 'M', {{"O37", 5000}});
  store('3', 2, 'P', {{"O41", 300}});
  store('3', 3, 'P', {{"O37", 7}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, last), 0);
  context.editMode = 1;
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(ordinal, 3);
  EXPECT_DOUBLE_EQ(context.pitBExemptRevenue, 1301);
  // A new taxpayer's PIT/B counts the person's rows and their shares.
  context = {};
  context.returnKind = kReturnPit36;
  Key(kKeyEnter);
  Key(kKeyEnter);
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(ordinal, 4);
  EXPECT_DOUBLE_EQ(context.pitBExemptRevenue, 1308);
}

TEST_F(PrepareRow, AnExistingPit28BRowCountsTheReliefOfTheRowsBeforeIt) {
  Open(2024, kReturnPit28, '1');
  for (int lpo = 1; lpo <= 3; ++lpo) {
    ASSERT_EQ(StartAttachmentRow(kAttachmentPit28B, lpo, 'P', true), 0);
    f4assign_double(Field(&ReturnAttachmentDetailsBinding, "O96"), 100 * lpo);
    f4assign_double(Field(&ReturnAttachmentDetailsBinding, "O98"), lpo);
    ASSERT_GT(AppendAttachmentRow(true), 0);
  }
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 3), 0);
  context.editMode = 1;
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(ordinal, 3);
  // No relief mark: the return gives 0; rows 1 and 2 add theirs.
  EXPECT_DOUBLE_EQ(context.pit28ReliefAmount, 303);
}

// The taxpayer's first PIT/B is built from the advance records and
// appended: the preparation answers 0 and the editor does not open; the
// spouse's first PIT/B is a row to type.
TEST_F(PrepareRow, TheTaxpayersFirstPitBIsBuiltFromTheAdvancesWithoutTheEditor) {
  Open(2023, kReturnPit36, '2');
  ASSERT_EQ(OpenPartnersTable(0), 0);
  AppendBlank(&PartnersBinding);
  f4assign(Field(&PartnersBinding, "NAZ"), "Kowalski");
  ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
  for (int month = 1; month <= 12; ++month) {
    AppendBlank(&IncomeTaxAdvancesBinding);
    f4assign_long(Field(&IncomeTaxAdvancesBinding, "KOD"), 1);
    f4assign_int(Field(&IncomeTaxAdvancesBinding, "MIE"), month);
    f4assign_double(Field(&IncomeTaxAdvancesBinding, "R68"), 100);
    f4assign_double(Field(&IncomeTaxAdvancesBinding, "R69"), 10000);
    f4assign_double(Field(&IncomeTaxAdvancesBinding, "R70"), 6000);
    ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, d4recno(IncomeTaxAdvancesBinding.table)), 0);
  }
  ASSERT_EQ(OpenStockTakingTable(), 0);
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  Key(kKeyEnter);  // PIT/B
  Key(kKeyEnter);  // of the taxpayer
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(context.attachmentKind, 0);
  EXPECT_EQ(StoredRows(), 1u);
  Key(kKeyEnter);
  Key(kKeyDown);
  Key(kKeyEnter);  // of the spouse
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(RowFields({"TYP", "LPO", "A01", "O01"}), "3|1|M|");
  EXPECT_EQ(StoredRows(), 1u);
  for (TableBinding* b : {&PartnersBinding, &IncomeTaxAdvancesBinding}) {
    d4close(b->table);
    b->table = nullptr;
  }
  d4flush(ReturnAttachmentsBinding.table);
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "TYP,REC,REK,LPO,A01,O36"), (std::vector<std::string>{"3|1|5|1|P|120000.0"}));
}

// Rows the list deleted are no rows of the return: they are neither
// counted nor summed, a deleted PIT/D makes room for a new one, and the
// gap a deleted row of a kind that is not renumbered leaves is not filled
// with a number another row holds.
TEST_F(PrepareRow, DeletedRowsAreLeftOutOfTheCountsSumsAndSeeks) {
  Open(2024, kReturnPit36, '2');
  auto store = [&](char kind, int lpo, char person, double income, bool deleted) {
    ASSERT_EQ(StartAttachmentRow(kind, lpo, person, true), 0);
    f4assign_double(Field(&ReturnAttachmentsBinding, "O27"), income);
    const long record = AppendAttachmentRow(true);
    ASSERT_GT(record, 0);
    if (!deleted) return;
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(record)), 0);
    d4delete(ReturnAttachmentsBinding.table);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, static_cast<int32_t>(record)), 0);
  };
  store(kAttachmentPitB, 1, 'P', 500, true);
  store(kAttachmentPitB, 1, 'P', 700, false);
  store(kAttachmentPitD, 1, 'P', 0, true);
  store(kAttachmentPitZG, 1, 'P', 0, false);
  store(kAttachmentPitZG, 2, 'M', 0, true);
  store(kAttachmentPitZG, 3, 'P', 0, false);
  RunScreen([] { EXPECT_DOUBLE_EQ(SumPitBIncome('P'), 700); });
  EXPECT_TRUE(FindAttachmentOfKindPerson(kAttachmentPitB, 'P', 1));
  EXPECT_DOUBLE_EQ(f4double(Field(&ReturnAttachmentsBinding, "O27")), 700);
  EXPECT_FALSE(FindAttachmentOfKind(kAttachmentPitD));
  AttachmentContext counting{};
  counting.attachmentKind = kAttachmentPitB;
  EXPECT_EQ(CountAttachmentsOfKind(&counting, 'P'), 1);
  // A new PIT/D: no warning.
  Key(kKeyDown);
  Key(kKeyEnter);
  ASSERT_EQ(Prepare(), 1) << AllShots();
  EXPECT_EQ(RowFields({"TYP", "LPO"}), "4|1");
  // A new PIT/ZG after rows 1 and 3: number 4.
  for (int i = 0; i < 6; ++i) Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyEnter);
  ASSERT_EQ(Prepare(), 1) << AllShots();
  EXPECT_EQ(RowFields({"TYP", "LPO"}), "b|4");
}

// From 2022 the relief amount of a PIT-28 is the tax year's PIT-0 limit
// less the own revenue already exempt.
TEST_F(PrepareRow, APit28WithAReliefMarkStartsFromTheYearsLimitLessTheExemptRevenue) {
  struct Case {
    int year;
    const char* mark;
    double expected;
  } const cases[] = {{2024, "T", 55528.00}, {2024, "N", 0}, {2022, "T", 55528.00}};
  for (const Case& c : cases) {
    Open(c.year, kReturnPit28, '1', {{"A11", c.mark}});
    DbfTable* amounts = ReturnAmountsBinding.table;
    AppendBlank(&ReturnAmountsBinding);
    f4assign_long(Field(&ReturnAmountsBinding, "REK"), 99);
    f4assign_double(Field(&ReturnAmountsBinding, "O119"), 1);
    ASSERT_EQ(d4write(amounts, d4recno(amounts)), 0);
    AppendBlank(&ReturnAmountsBinding);
    f4assign_long(Field(&ReturnAmountsBinding, "REK"), 5);
    f4assign_double(Field(&ReturnAmountsBinding, "O119"), 30000);
    f4assign_double(Field(&ReturnAmountsBinding, "O115"), 1234.50);
    ASSERT_EQ(d4write(amounts, d4recno(amounts)), 0);
    d4go(amounts, 1);  // another return's record current
    Key(kKeyEsc);
    EXPECT_EQ(Prepare(), 0);
    EXPECT_DOUBLE_EQ(context.pit28ReliefAmount, c.expected) << c.year << c.mark;
    EXPECT_DOUBLE_EQ(context.pit28RentalAmount, 1234.50);
  }
}

TEST_F(PrepareRow, ThePitBRowsOfEveryReturnKindAreBuiltWithItsDeclarationKind) {
  struct Case {
    char returnKind;
    int asPit36L, asPit28;
    int expected;
  } const cases[] = {
      {kReturnPit28, 0, 0, 13},  {kReturnPit36L, 0, 0, 15}, {kReturnPit36LS, 0, 0, 15}, {kReturnPit36S, 0, 0, 14},
      {kReturnPit36, 0, 0, 14},  {kReturnPit36, 1, 0, 15},  {kReturnPit36, 0, 1, 13},   {kReturnPit36, 1, 1, 15},
  };
  for (const Case& c : cases) {
    AttachmentContext ctx{};
    ctx.returnKind = c.returnKind;
    ctx.pit36AsPit36L = c.asPit36L;
    ctx.pit36AsPit28 = c.asPit28;
    EXPECT_EQ(PitBDeclarationKind(ctx), c.expected) << c.returnKind << c.asPit36L << c.asPit28;
  }
}

TEST_F(PrepareRow, TheKindsOfferedFollowTheReturnAndTheYear) {
  struct Case {
    char returnKind;
    int year;
    bool eFiling;
    const char* kinds;
  } const cases[] = {
      {kReturnPit28, 2018, false, "1246"}, {kReturnPit28, 2019, false, "246"},  {kReturnPit28, 2021, false, "2469"},
      {kReturnPit28, 2022, true, "2469"},  {kReturnPit28, 2022, false, "46"},   {kReturnPit28, 2025, false, "246"},
      {kReturnPit36, 2023, false, "38456b"}, {kReturnPit36, 2026, false, "34568ab"}, {kReturnPit36LS, 2023, false, "386b"},
      {kReturnPit36L, 2018, false, "38"},  {kReturnPit37, 2024, false, "64"},   {kReturnPit28S, 2020, false, "126"},
      {'9', 2024, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(OfferedAttachmentKinds(c.returnKind, c.year, c.eFiling), c.kinds) << c.returnKind << c.year;
}

// A lump-sum partner's first PIT-28/B row: up to 2021 and from 2022 the
// rows of the shares are built and appended and the editor does not open;
// a partner without shares gets an empty row 1.
class PreparePit28B : public attachmentstest::LumpSumPartner {
 protected:
  int Year() const override { return year; }
  void Open() {
    context = {};
    context.returnKind = kReturnPit28;
    context.pit28EFiling = 1;
  }
  int Prepare() {
    int answer = -9;
    uitest::Key(kKeyEnter);  // PIT-28/B, the first of the list (no PIT-28/A after 2018)
    RunScreen([&] { answer = PrepareAttachmentRow(&context, &ordinal); });
    return answer;
  }
  void Settlement(int month, const std::map<std::string, double>& values) {
    DbfTable* t = RyczaltYearBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&RyczaltYearBinding, "KOD"), partner_);
    f4assign_int(BoundField(&RyczaltYearBinding, "MIE"), month);
    for (const auto& [name, value] : values) f4assign_double(BoundField(&RyczaltYearBinding, name.c_str()), value);
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
  }
  int year = 2022;
  AttachmentContext context{};
  int ordinal = 0;
};

TEST_F(PreparePit28B, From2022ThePartnersRowsAreAppendedAndNoSecondRowOneIsPrepared) {
  ASSERT_EQ(OpenRyczaltYearTable(2022, 1, 0), 0);
  Settlement(1, {{"UDZ", 50}, {"EHA", 1000}, {"ERA", 1000}});
  Settlement(2, {{"UDZ", 30}, {"EHA", 3000}, {"ERA", 3000}});
  Settlement(3, {{"UDZ", 20}, {"EHA", 3000}, {"ERA", 3000}});
  Open();
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(context.attachmentKind, 0);
  EXPECT_EQ(Rows("REC,LPO,M01,M02"), (std::vector<std::string>{"1|1|50.0|30.0", "2|2|20.0|None"}));
  // The next PIT-28/B is the third.
  Open();
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(ordinal, 3);
  EXPECT_EQ(Buffer({"TYP", "LPO", "M01"}), "2|3|");
  EXPECT_EQ(Rows("LPO").size(), 2u);
}

class PreparePit28B2021 : public PreparePit28B {
 protected:
  PreparePit28B2021() { year = 2021; }
};

TEST_F(PreparePit28B, APartnerWithoutSharesGetsAnEmptyFirstRow) {
  ASSERT_EQ(OpenRyczaltYearTable(2022, 1, 0), 0);
  Settlement(1, {{"UDZ", 100}, {"EHA", 1000}});
  Open();
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(ordinal, 1);
  EXPECT_EQ(Buffer({"TYP", "LPO", "REK", "L01"}), "2|1|7|2022");
  EXPECT_TRUE(Rows("LPO").empty());
}

TEST_F(PreparePit28B2021, APartnerWithoutSharesGetsAnEmptyFirstRow) {
  Advance(1, {{"UDZ", 100}, {"EHA", 8000}});
  Open();
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(ordinal, 1);
  EXPECT_EQ(Buffer({"TYP", "LPO", "REK", "L01"}), "2|1|7|2021");
  EXPECT_TRUE(Rows("LPO").empty());
}

TEST_F(PreparePit28B2021, TheSharesOfTheAdvancesAreAppendedWithoutTheEditor) {
  QuarterlyAdvances();
  Open();
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(context.attachmentKind, 0);
  EXPECT_EQ(Rows("LPO,M01,M02"), (std::vector<std::string>{"1|50.0|30.0", "2|40.0|0.0"}));
}

}  // namespace
