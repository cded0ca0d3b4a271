// A new JPK_V7 declaration row and what it takes over from the return
// before it: the VAT-7 rows of 2020 for the first JPK return, last year's
// JPK table and sales structure for January, the open table otherwise; and
// " Dopisz " of the list, which must leave the earlier rows as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/tax/vat/sales_structure.h"
#include "tests/modules/tax/jpkv7/jpkv7_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace jpkv7test;
using namespace vat7f;
using Rows = std::vector<std::string>;

// What a return hands on: share, excess and the three texts.
struct Handed {
  int share;
  double excess;
  const char* first;
  const char* last;
  const char* phone;
};

class JpkNew : public JpkFirm {
 protected:
  // A row of a returns table (open or not) with what it hands on.
  static void Hand(VatReturnRecord* r, int32_t record, const Handed& h) {
    DbfTable* t = r->table;
    if (record > 0) {
      ASSERT_EQ(d4go(t, record), 0);
    } else {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign_int(Vat7Field(r, MIE), -record);
    }
    SetVat7Amount(r, L(1), h.share);
    SetVat7Amount(r, O(47), h.excess);
    SetVat7Text(r, F(6), h.first);
    SetVat7Text(r, F(7), h.last);
    SetVat7Text(r, E(2), h.phone);
    if (record > 0) {
      ASSERT_EQ(d4write(t, record), 0);
    } else {
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
  }
  // A row of the returns table of another year or kind, that table closed again.
  void HandIn(int y, int kind, int32_t record, const Handed& h) {
    VatReturnRecord other{};
    ASSERT_EQ(OpenVatReturnsTable(&other, 1, y, kind, 0), 0);
    Hand(&other, record, h);
    d4close(other.table);
  }
  // The sales share of a year in the sales-structure table.
  void Share(int y, int share) {
    ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
    DbfTable* t = VatDeductionRatioBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Set(VatDeductionRatioBinding, "ROK", y);
    Set(VatDeductionRatioBinding, "USO", share);
    ASSERT_EQ(d4append(t), 0);
    CloseVatDeductionRatioTable();
  }
  // The new row's buffer for the month, as " Dopisz " fills it; the items
  // handed on as "share|excess|F06|F07|E02", and its own fields.
  std::string Added(int month, std::string* own = nullptr) {
    StateFor(month, 0);
    EXPECT_EQ(NewJpkV7Declaration(&state), 0);
    VatReturnRecord* r = &Vat7Returns();
    if (own)
      *own = std::to_string(f4int(Vat7Field(r, ROK))) + "|" + std::to_string(f4int(Vat7Field(r, MIE))) + "|" +
             std::to_string(f4int(Vat7Field(r, K(3)))) + "|" + std::to_string(f4long(Vat7Field(r, REC))) + "|" +
             Vat7Text(r, DAT);
    char amounts[64];
    std::snprintf(amounts, sizeof amounts, "%g|%.2f|", Vat7Amount(r, L(1)), Vat7Amount(r, O(25)));
    return std::string(amounts) + Vat7Text(r, F(6)) + "|" + Vat7Text(r, F(7)) + "|" + Vat7Text(r, E(2));
  }
};

// The first JPK returns of 2020 follow the VAT-7 row of September or the
// VAT-7K row of the third quarter.
TEST_F(JpkNew, TheFirstReturnsOf2020FollowTheVat7Rows) {
  struct Case {
    bool quarterly;
    int month;
    int kind, record;  // the VAT-7 table and row handed on
  } cases[] = {{false, 10, 1, 9}, {true, 10, 2, 3}, {true, 12, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    Year(2020, c.quarterly);
    HandIn(2020, c.kind, c.record, {85, 700, "Jan", "Kowalski", "601200300"});
    HandIn(2020, c.kind, c.record - 1, {60, 10, "Inny", "Ktoś", "1"});
    OpenTables();
    EXPECT_EQ(Added(c.month), "85|700.00|Jan|Kowalski|601200300");
    CloseAll();
    d4close_all(s);
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("Q5VAT", 0) == 0) fs::remove(e.path());
  }
}

// January: the excess and texts of last year's last row that is not deleted,
// the share of last year's sales-structure row (0 without one).
TEST_F(JpkNew, JanuaryTakesLastYearsLastRowAndSalesStructure) {
  HandIn(2024, 13, -11, {90, 120, "Anna", "Nowak", "221112233"});
  HandIn(2024, 13, -12, {91, 450, "Piotr", "Zieliński"_cp, "229998877"});
  HandIn(2024, 13, -12, {92, 999, "Usunięta"_cp, "Korekta", "0"});
  {
    VatReturnRecord last{};
    ASSERT_EQ(OpenVatReturnsTable(&last, 1, 2024, 13, 0), 0);
    ASSERT_EQ(d4go(last.table, 3), 0);
    d4delete(last.table);
    ASSERT_EQ(d4flush(last.table), 0);
    d4close(last.table);
  }
  OpenTables();
  EXPECT_EQ(Added(1), "0|450.00|Piotr|" + std::string("Zieliński"_cp) + "|229998877");
  CloseAll();
  Share(2024, 87);
  Share(2023, 50);
  OpenTables();
  std::string own;
  EXPECT_EQ(Added(1, &own), "87|450.00|Piotr|" + std::string("Zieliński"_cp) + "|229998877");
  EXPECT_EQ(own, "2025|1|0|1|20250331");
}

// Later months: the last earlier row of the open table; a quarter's last
// month only from the last row of month 9, 6 or 3; nothing earlier gives
// zeros and blank texts, and a share of 0 keeps the cleared one.
TEST_F(JpkNew, LaterMonthsTakeTheLastEarlierRowOfTheTable) {
  OpenTables();
  VatReturnRecord* r = &Vat7Returns();
  EXPECT_EQ(Added(3), "0|0.00|||");
  Hand(r, -2, {80, 300, "Ewa", "Lis", "1"});
  Hand(r, -3, {0, 40, "Jan", "Kos", "2"});
  Hand(r, -5, {70, 99, "Po", "Maju", "3"});
  EXPECT_EQ(Added(4), "0|40.00|Jan|Kos|2");
  EXPECT_EQ(Added(3), "80|300.00|Ewa|Lis|1");
  CloseAll();

  Year(2025, true);
  OpenTables();
  r = &Vat7Returns();
  Hand(r, -3, {75, 10, "Marzec", "", ""});
  Hand(r, -9, {76, 20, "Wrzesień"_cp, "", ""});
  Hand(r, -10, {77, 30, "Październik"_cp, "", ""});
  Hand(r, -11, {78, 40, "Listopad", "", ""});
  EXPECT_EQ(Added(12), "76|20.00|" + std::string("Wrzesień"_cp) + "||");
  EXPECT_EQ(Added(11), "77|30.00|" + std::string("Październik"_cp) + "||");
}

// " Dopisz " of the list after February: the new row of March carries
// February's excess, and February's row stays as it was.
TEST_F(JpkNew, AddingFromTheListKeepsTheEarlierRow) {
  OpenTables();
  Hand(&Vat7Returns(), -2, {0, 321, "Jan", "Kowalski", "601200300"});
  const Rows before = DbfRows(Yearly("Q5V7MC", 2025), "MIE,K03,O47,F06");
  uitest::Key('d');
  uitest::Key(kKeyEnter);  // March, proposed after February
  uitest::Key(kKeyF2);     // the share of taxed sales
  uitest::Key(kKeyEnter);  // the rows of March prepared
  uitest::Key(kKeyEsc);    // the entry window
  uitest::Key(kKeyEsc);    // the list
  RunScreen([] { Vat7ReturnsList(kJpkV7Family); });
  const Rows after = DbfRows(Yearly("Q5V7MC", 2025), "MIE,K03,O47,F06");
  ASSERT_GE(after.size(), 1u) << AllShots();
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(LastJpkCarryOver().excess, 321);
  EXPECT_STREQ(LastJpkCarryOver().text1, "Jan");
}

}  // namespace
