// The yearly sales structure: the share of taxed sales in whole per cent,
// the corrections that are too small to count, the record of a year
// computed from its returns, and the corrections of the earlier years.
#include <gtest/gtest.h>

#include <string>

#include "env/dbf/dbf_field.h"
#include "modules/tax/vat/sales_structure.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;

TEST(SalesStructureShare, TheShareRoundsUpToAWholePerCent) {
  struct Case {
    double taxed, exempt;
    int year, share;
  } cases[] = {
      {750000, 250000, 2019, 75}, {750001, 249999, 2019, 75}, {1, 2, 2019, 34},   {2, 1, 2019, 67},
      {12, 988, 2010, 2},         {9, 991, 2010, 0},          {985, 15, 2010, 100}, {1, 99, 2011, 1},
      {99, 1, 2011, 99},          {500, 0, 2019, 100},        {0, 500, 2019, 0},   {0, 0, 2019, 0},
      {-5, 10, 2019, 0},          {999999, 1, 2019, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SetSharePercent(c.taxed, c.exempt, c.year), c.share) << c.taxed << " / " << c.exempt << " in " << c.year;
  // The rounding to two decimals comes first: 75.0001 is 75.00.
  EXPECT_EQ(RoundSharePercent(75.0001, 2019), 75);
  EXPECT_EQ(RoundSharePercent(75.004, 2019), 75);
}

TEST(SalesStructureShare, CorrectionsBelowATenThousandthOfTheBaseDoNotCount) {
  EXPECT_EQ(CorrectionOrZero(0.50, 10000.00), 0.0);
  EXPECT_EQ(CorrectionOrZero(1.00, 10000.00), 1.00);
  EXPECT_EQ(CorrectionOrZero(-0.99, 10000.00), 0.0);
  EXPECT_EQ(CorrectionOrZero(-1.004, 10000.00), -1.00);
  EXPECT_EQ(CorrectionOrZero(200.00, 5000.00), 200.00);
  EXPECT_EQ(CorrectionOrZero(0.001, 0), 0.0);
}

class SalesStructure : public vat7test::Vat7Firm {
 protected:
  void AddYear(int y, std::initializer_list<std::pair<const char*, double>> values) {
    DbfTable* t = VatDeductionRatioBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    // Every amount written, as the edit window writes a record.
    for (DbfField* f : VatDeductionRatioBinding.fields)
      if (f && f4type(f) == 'N') f4assign_double(f, 0);
    vat7test::Set(VatDeductionRatioBinding, "ROK", y);
    for (auto [name, v] : values) vat7test::Set(VatDeductionRatioBinding, name, v);
    ASSERT_EQ(d4append(t), 0);
  }
  std::string Ratio(const std::string& fields) {
    std::string all;
    for (const std::string& r : DbfRows(data + "/Q5VATR.DBF", fields)) all += r + "\n";
    return all;
  }
};

// The year's record from its monthly returns: the sales of every period,
// the purchases weighed by each period's share, the last period skipped
// when it holds only carried figures.
TEST_F(SalesStructure, TheYearsRecordFromItsReturns) {
  OpenReturns(1);
  struct Period {
    int month;
    double p01, p02, l01, p14, p05, p11, o34;
  } periods[] = {
      {1, 1000.00, 3000.00, 75, 400.00, 1000.00, 0, 100},
      {2, 0, 1000.00, 80, 100.00, 0, 500.00, 100},
      {12, 5000.00, 0, 50, 999.00, 0, 0, 0},  // only carried figures
  };
  for (const Period& p : periods) {
    ASSERT_EQ(d4go(Vat7Returns().table, p.month), 0);
    SetBox(P(1), p.p01);
    SetBox(P(2), p.p02);
    SetBox(L(1), p.l01);
    SetBox(P(14), p.p14);
    SetBox(P(5), p.p05);
    SetBox(P(11), p.p11);
    SetBox(O(34), p.o34);
    WriteReturn();
  }
  CloseReturns();
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  AddYear(2018, {{"PNI", 5000.00}, {"POI", 3000.00}, {"PNN", 1000.00}, {"PON", 0}});
  ASSERT_EQ(ComputeSalesStructureYear(2019, 1), 0);
  CloseVatDeductionRatioTable();
  // Taxed 4000, exempt 6000 (the December sales count, its purchases not):
  // share 40 %; other purchases 500 charged, 400*0.75 + 100*0.8 = 380
  // deducted; investments 1000 / 750; real estate 500 / 400.
  EXPECT_EQ(Ratio("ROK,SPO,SZW,USO,PNP,POP,PDP,KOP,PNI,POI,PDI,I01,PNN,PON,PDN,N01"),
            "2018|0.0|0.0|0|0.0|0.0|0.0|0.0|5000.0|3000.0|0.0|0.0|1000.0|0.0|0.0|0.0\n"
            "2019|4000.0|6000.0|40|500.0|380.0|200.0|-180.0|1000.0|750.0|400.0|-70.0|500.0|400.0|200.0|-20.0\n");
  // 2018's later-year corrections by 2019's share: investments
  // (5000 * 0.4 - 3000) * 0.2 = -200, real estate (400 - 0) * 0.1 = 40.
  EXPECT_EQ(Ratio("ROK,I02,N02"), "2018|-200.0|40.0\n2019|None|None\n");
}

// 2020 has both families: every VAT-7 table and every JPK_V7 table of the
// year adds up; of a JPK month only its latest correction counts, and a
// month without its correction 0 not at all.
TEST_F(SalesStructure, TwoThousandTwentyAddsBothFamiliesAndTheLatestCorrectionOfAJpkMonth) {
  year = 2020;
  OpenReturns(9);
  SetBox(P(2), 900.00);
  SetBox(P(1), 100.00);
  WriteReturn();
  CloseReturns();
  VatReturnRecord jpk{};
  ASSERT_EQ(OpenVatReturnsTable(&jpk, 1, 2020, 13, 0), 0);
  struct Row {
    int month, correction;
    double taxed, exempt;
  } rows[] = {{10, 0, 5000.00, 0}, {10, 1, 6000.00, 0}, {11, 0, 1000.00, 1000.00}, {12, 1, 77777.00, 0}};
  for (const Row& r : rows) {
    ASSERT_EQ(d4append_start(jpk.table, 0), 0);
    d4blank(jpk.table);
    SetVat7Amount(&jpk, MIE, r.month);
    SetVat7Amount(&jpk, K(3), r.correction);
    SetVat7Amount(&jpk, P(2), r.taxed);
    SetVat7Amount(&jpk, P(1), r.exempt);
    ASSERT_EQ(d4append(jpk.table), 0);
  }
  d4close(jpk.table);
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  ASSERT_EQ(ComputeSalesStructureYear(2020, 1), 0);
  CloseVatDeductionRatioTable();
  // Taxed 900 + 6000 + 1000, exempt 100 + 1000: 7900 / 9000 = 87.78 -> 88.
  EXPECT_EQ(Ratio("ROK,SPO,SZW,USO"), "2020|7900.0|1100.0|88\n");
}

TEST_F(SalesStructure, WithoutReturnsNothingIsComputed) {
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  const std::string shots = Answering({kKeyEnter}, [] { EXPECT_EQ(ComputeSalesStructureYear(2017, 1), 0); });
  EXPECT_EQ(d4reccount(VatDeductionRatioBinding.table), 0);
  CloseVatDeductionRatioTable();
  EXPECT_TRUE(Has(shots, "Brak danych.")) << shots;
}

// The corrections of up to nine earlier years, stopping at the first
// missing one.
TEST_F(SalesStructure, TheCorrectionsOfTheEarlierYearsStopAtAMissingYear) {
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  AddYear(2009, {{"PNI", 1000.00}, {"POI", 500.00}, {"PNN", 2000.00}, {"PON", 1000.00}});
  AddYear(2008, {{"PNI", 100.00}, {"POI", 100.00}, {"PNN", 100.00}, {"PON", 0}, {"I04", 9}});
  AddYear(2006, {{"PNI", 100.00}, {"I05", 7}});
  EXPECT_EQ(RecomputeAssetCorrections(2010, 60), -1);
  CloseVatDeductionRatioTable();
  // 2009: (600 - 500) * 0.2 = 20, (1200 - 1000) * 0.1 = 20; 2008:
  // (60 - 100) * 0.2 = -8, (60 - 0) * 0.1 = 6; 2006 behind the gap stays.
  EXPECT_EQ(Ratio("ROK,I02,N02,I03,N03,I04,I05"),
            "2009|20.0|20.0|0.0|0.0|0.0|0.0\n2008|0.0|0.0|-8.0|6.0|9.0|0.0\n2006|0.0|0.0|0.0|0.0|0.0|7.0\n");
  // Ten years back the real-estate corrections reach N10 and the
  // investments stop at I05.
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  for (int y = 2011; y <= 2019; ++y) AddYear(y, {{"PNI", 100.00}, {"PNN", 100.00}});
  EXPECT_EQ(RecomputeAssetCorrections(2020, 50), 0);
  CloseVatDeductionRatioTable();
  auto rows = DbfRows(data + "/Q5VATR.DBF", "ROK,I05,N06,N10");
  EXPECT_EQ(rows.back(), "2019|0.0|0.0|0.0");
  EXPECT_EQ(rows[3], "2011|0.0|0.0|5.0");
  EXPECT_EQ(rows[7], "2015|0.0|5.0|0.0");
  EXPECT_EQ(rows[8], "2016|10.0|0.0|0.0");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The browse of " Kor.rok " on the headless console.
class SalesStructureBrowse : public SalesStructure {
 protected:
  void SetUp() override {
    SalesStructure::SetUp();
    savedRights_ = env->rightsTable;
    rights_.assign(kRightsBytes, 0xFF);
    env->rightsTable = rights_.data();
    // The year's returns: taxed 3000, exempt 1000, other purchases 400.
    OpenReturns(1);
    SetBox(P(1), 1000.00);
    SetBox(P(2), 3000.00);
    SetBox(L(1), 70);
    SetBox(P(14), 400.00);
    SetBox(O(34), 100);
    WriteReturn();
    CloseReturns();
  }
  void TearDown() override {
    env->rightsTable = savedRights_;
    SalesStructure::TearDown();
  }
  std::vector<unsigned char> rights_;
  unsigned char* savedRights_ = nullptr;
};

TEST_F(SalesStructureBrowse, F7ComputesTheTypedYearAndTheSavedRecordRecomputesTheEarlierYears) {
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  AddYear(2018, {{"PNI", 1000.00}, {"POI", 0}});
  CloseVatDeductionRatioTable();
  uitest::Key(kKeyIns);
  uitest::Type("2019");
  uitest::Key(kKeyF7);
  uitest::Snap();
  uitest::Key(kKeyF2);
  uitest::Snap();
  uitest::Key('t');  // "Czy przeliczyć korekty z poprzednich lat?"
  uitest::Key(kKeyEsc);
  uitest::Snap();
  uitest::Key(kKeyEsc);
  RunScreen([] { EXPECT_EQ(SalesStructureList(0), 0); });
  const std::string shots = AllShots();
  EXPECT_EQ(Ratio("ROK,SPO,SZW,USO,PNP,POP,PDP,KOP"),
            "2018|0.0|0.0|0|0.0|0.0|0.0|0.0\n2019|3000.0|1000.0|75|400.0|280.0|300.0|20.0\n")
      << shots;
  // 2018's investments corrected by 2019's share: 1000 * 0.75 * 0.2.
  EXPECT_EQ(Ratio("ROK,I02"), "2018|150.0\n2019|None\n") << shots;
  EXPECT_TRUE(Has(shots, "Roczne korekty podatku naliczonego")) << shots;
  EXPECT_TRUE(Has(shots, "Czy przeliczyć korekty z poprzednich lat?")) << shots;
  // The list's returns table of the working year is open again after F7.
  EXPECT_NE(Vat7Returns().table, nullptr);
}

TEST_F(SalesStructureBrowse, AYearIsRefusedBlankBefore2003OrWhenAnotherRecordHoldsIt) {
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  AddYear(2018, {{"SPO", 10.00}});
  CloseVatDeductionRatioTable();
  uitest::Key(kKeyIns);
  uitest::Type("2018");
  uitest::Key(kKeyEnter);  // held by the other record
  uitest::Type("2002");
  uitest::Key(kKeyEnter);  // refused without a message
  uitest::Type("2003");
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyF2);
  uitest::Key(kKeyEsc);  // no recomputation of the earlier years
  uitest::Key(kKeyEsc);
  uitest::Key(kKeyEsc);
  RunScreen([] { EXPECT_EQ(SalesStructureList(0), 0); });
  EXPECT_EQ(Shown("Taki rok jest już wpisany."), 1) << AllShots();
  EXPECT_EQ(Ratio("ROK,SPO"), "2018|10.0\n2003|0.0\n") << AllShots();
}

// A changed amount recomputes what depends on it at once.
TEST_F(SalesStructureBrowse, ChangedSalesRecomputeTheShareAndTheDeductibleAmounts) {
  ASSERT_EQ(OpenVatDeductionRatioTable(0), 0);
  AddYear(2019, {{"SPO", 3000.00}, {"SZW", 1000.00}, {"USO", 75}, {"PNP", 400.00}, {"POP", 280.00}, {"PDP", 300.00},
                 {"KOP", 20.00}});
  CloseVatDeductionRatioTable();
  uitest::Key(0x3200);  // Alt+M
  uitest::Key(kKeyEnter);
  uitest::Type("1000");
  uitest::Key(kKeyEnter);
  uitest::Snap();
  uitest::Key(kKeyF2);
  uitest::Key(kKeyEsc);
  uitest::Key(kKeyEsc);
  RunScreen([] { EXPECT_EQ(SalesStructureList(0), 0); });
  // 1000 / 2000: 50 %; other purchases 400 * 0.5 = 200 against 280 deducted.
  EXPECT_EQ(Ratio("ROK,SPO,SZW,USO,PDP,KOP"), "2019|1000.0|1000.0|50|200.0|-80.0\n") << AllShots();
}

}  // namespace
