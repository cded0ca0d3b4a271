// A new PIT-28 return of 2023 prepared from the partner card and the
// lump-sum settlement (monthly and quarterly amounts, the PIT-0 relief, the
// private-rental split), the attachment totals taken over, and the list's
// delete veto over the e-filing state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit28/pit28_return.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class Pit28New : public pit28test::Pit28Return {
 protected:
  void TearDown() override {
    if (RyczaltYearBinding.table) d4close(RyczaltYearBinding.table);
    RyczaltYearBinding.table = nullptr;
    Pit28Return::TearDown();
  }
  // The tables of 2023 without a return; the partner with the office and
  // the card's fields given.
  void OpenPartner(std::map<std::string, std::string> card) {
    OpenAttachmentTables(2023);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    std::map<std::string, std::string> all = {{"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"NIP", "1234563218"},
                                              {"URZ", "1471"}};
    for (const auto& [k, v] : card) all[k] = v;
    for (const auto& [k, v] : all) {
      DbfField* f = Field(&PartnersBinding, k.c_str());
      if (f4type(f) == 'N')
        f4assign_double(f, std::stod(v));
      else
        f4assign(f, v.c_str());
    }
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(Field(&TaxOfficesBinding, "NAZ"), "URZAD SKARBOWY WARSZAWA-BIELANY");
    f4assign(Field(&TaxOfficesBinding, "XML"), "1471");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    ASSERT_EQ(OpenRyczaltYearTable(2023, card.count("RE5") && card["RE5"] == "T" ? 1 : 0, 0), 0);
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  }
  void Settlement(int month, std::map<std::string, double> values) {
    DbfTable* t = RyczaltYearBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&RyczaltYearBinding, "KOD"), 1);
    f4assign_int(BoundField(&RyczaltYearBinding, "MIE"), month);
    for (const auto& [name, value] : values) {
      DbfField* f = BoundField(&RyczaltYearBinding, name.c_str());
      ASSERT_NE(f, nullptr) << name;
      f4assign_double(f, value);
    }
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
  }
  int New(const char* variant = nullptr) {
    int rc = -1;
    (void)variant;
    RunScreen([&] { rc = NewPit28Return(*Pit28VariantRecord(26), true); });
    return rc;
  }
};

TEST_F(Pit28New, TheSettlementFillsTheMonthsTheContributionsAndTheRevenue) {
  for (const char* quarterly : {"N", "T"}) {
    SCOPED_TRACE(quarterly);
    OpenPartner({{"RE5", quarterly}});
    const int months[4] = {3, 6, 9, 12};
    for (int m = 1; m <= 12; ++m) {
      if (quarterly[0] == 'T' && m % 3 != 0) continue;
      Settlement(m, {{"UDZ", 100}, {"EUS", quarterly[0] == 'T' ? 30000 : 10000}, {"OZU", 1300}, {"OIN", 750},
                     {"ZAP", 700}, {"RNA", 700}});
    }
    (void)months;
    ASSERT_EQ(New(), 0) << AllShots();
    if (quarterly[0] == 'N') {
      for (const char* f : {"N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24", "N25", "N26", "N27", "N29"})
        EXPECT_EQ(Amount(f), 700) << f;
      EXPECT_EQ(Amount("N28"), 0);
      EXPECT_NEAR(Amount("O47"), 15600, 1e-9);
      EXPECT_NEAR(Amount("N.O84"), 9000, 1e-9);
      EXPECT_EQ(Amount("N14"), 8400);
      EXPECT_NEAR(Amount("O03"), 120000, 1e-9);
      EXPECT_NEAR(Amount("O08"), 120000, 1e-9);
      EXPECT_EQ(Text("A01"), "1");
      EXPECT_EQ(Text("B02"), "PLN");
      EXPECT_EQ(Text("H01"), "URZAD SKARBOWY WARSZAWA-BIELANY");
      EXPECT_EQ(Text("F01"), "KOWALSKI");
      EXPECT_EQ(Amount("N12"), 8109);
      EXPECT_EQ(Amount("N15"), 0);
      EXPECT_EQ(Amount("N16"), 291);
      EXPECT_EQ(Amount("REC"), 1);
      EXPECT_EQ(Amount("N.REK"), 1);
    } else {
      for (const char* f : {"N19", "N22", "N25", "N29"}) EXPECT_EQ(Amount(f), 700) << f;
      for (const char* f : {"N17", "N18", "N20", "N21", "N23", "N24", "N26", "N27", "N28"}) EXPECT_EQ(Amount(f), 0) << f;
    }
    TearDown();
    SetUp();
  }
}

// The PIT-0 relief of a returning partner: the limit of the year used up
// month by month (factors 0 for months 1-8, 0.4472 for month 9, 1 after).
TEST_F(Pit28New, ThePit0ReliefUsesTheYearsLimitMonthByMonth) {
  OpenPartner({{"RE6", "T"}, {"ILP", "2020"}, {"ILI", "2025"}});
  for (int m = 1; m <= 12; ++m) Settlement(m, {{"UDZ", 100}, {"ERA", 10000}, {"EUS", 10000}});
  ASSERT_EQ(New(), 0) << AllShots();
  EXPECT_EQ(Text("A10"), "T");
  EXPECT_NEAR(Amount("N.O119"), 85528, 1e-9);
  EXPECT_NEAR(Amount("O03"), 34472, 1e-9);
  EXPECT_NEAR(Amount("O66"), 85528, 1e-9);
}

TEST_F(Pit28New, PrivateRentalAboveTheLimitTakesTheHigherRate) {
  for (const char* joint : {"N", "T"}) {
    SCOPED_TRACE(joint);
    OpenPartner({{"KON", joint}});
    Settlement(1, {{"NPU", 150000}});
    ASSERT_EQ(New(), 0) << AllShots();
    EXPECT_NEAR(Amount("O18"), joint[0] == 'T' ? 0 : 50000, 1e-9);
    EXPECT_NEAR(Amount("O17"), joint[0] == 'T' ? 150000 : 100000, 1e-9);
    EXPECT_NEAR(Amount("O19"), 150000, 1e-9);
    TearDown();
    SetUp();
  }
}

// A partner without an office: the warning, and the return still made with
// a blank office name; the second return of the year is a correction that
// carries the first one's KRS number and bank data, and REC is one above the
// highest, also after a row was removed.
TEST_F(Pit28New, WithoutAnOfficeTheReturnIsStillMadeAndTheNextIsACorrection) {
  OpenPartner({{"URZ", "0"}});
  Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  ASSERT_EQ(New(), 0);
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_NE(Snapshots()[0].find("Brak urzędu skarbowego wspólnika !"), std::string::npos) << AllShots();
  EXPECT_EQ(Text("H01"), "");
  Put({{"F07", "0000012345"}, {"H05", "PL61109010140000071219812874"}, {"REC", "7"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  Key(kKeyEnter);
  ASSERT_EQ(New(), 0);
  EXPECT_EQ(Text("A01"), "2");
  EXPECT_EQ(Text("F07"), "0000012345");
  EXPECT_EQ(Text("H05"), "PL61109010140000071219812874");
  EXPECT_EQ(Amount("REC"), 8);
}

// A partner with shares of a partnership gets its PIT-28/B rows, one per
// two distinct shares, and the return counts them.
TEST_F(Pit28New, PartnershipSharesMakeThePit28BRows) {
  const struct {
    std::vector<double> shares;
    int rows;
  } cases[] = {{{50, 50, 30}, 1}, {{50, 30, 20}, 2}, {{100, 100}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    OpenPartner({});
    int month = 1;
    for (double share : c.shares) Settlement(month++, {{"UDZ", share}, {"ERA", 1000}, {"EUS", 1000}});
    ASSERT_EQ(New(), 0) << AllShots();
    EXPECT_EQ(Amount("K07"), c.rows);
    EXPECT_EQ(static_cast<int>(DbfRows(data + "/Q5PDRX.DBF", "TYP").size()), c.rows);
    TearDown();
    SetUp();
  }
}

// The attachment rows taken into the return: a PIT-28/B row's shares by
// rate (business and art. 17, the layout of 2022 on), the counts being the
// rows found, 0 when there are none.
TEST_F(Pit28New, TheAttachmentsTotalsAndCountsAreTakenOver) {
  OpenReturn(2023);
  Put({{"K01", "2"}, {"K02", "1"}, {"K07", "3"}, {"L01", "2023"}});
  const Pit28Variant& v = *Pit28VariantRecord(26);
  ASSERT_EQ(TakeOverPit28Attachments(v), 0);
  EXPECT_EQ(Amount("K01"), 0);
  EXPECT_EQ(Amount("K02"), 0);
  EXPECT_EQ(Amount("K07"), 0);
  Attachment('2', 1, {{"M01", "50"}, {"O01", "200000"}, {"O02", "50000"}, {"O04", "150000"}, {"O14", "100000"},
                      {"O15", "25000"}, {"O17", "75000"}, {"O21", "300"}, {"O47", "200"}});
  AppendBlank(&ReturnAttachmentDetailsBinding);
  f4assign_long(Field(&ReturnAttachmentDetailsBinding, "REK"), d4recno(ReturnAttachmentsBinding.table));
  ASSERT_EQ(d4write(ReturnAttachmentDetailsBinding.table, d4recno(ReturnAttachmentDetailsBinding.table)), 0);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(TakeOverPit28Attachments(v), 0);
  EXPECT_NEAR(Amount("O09"), 25000, 1e-9);
  EXPECT_NEAR(Amount("O11"), 75000, 1e-9);
  EXPECT_NEAR(Amount("O34"), 500, 1e-9);  // the art. 17 share at 3 % of both partnerships
  EXPECT_EQ(Amount("K07"), 1);
  EXPECT_NEAR(Amount("O16"), 100000, 1e-9);
}

// The list's delete veto in both variants: a receipted return is kept, a
// sent one only after a yes, and the register row of a sent file stays.
TEST_F(Pit28New, TheDeleteVetoFollowsTheFilingState) {
  const struct {
    const char* receipt;
    const char* sent;
    int key;  // the answer to the question, 0 none
    int veto;
    const char* message;
  } cases[] = {{"T", "T", kKeyEnter, 1, "Deklaracja została wysłana do M.F. i pobrano UPO !"},
               {"N", "T", kKeyEsc, 1, "Deklaracja została już wysłana do M.F. !"},
               {"N", "T", 't', 0, "Czy na pewno chcesz ją usunąć ?"},
               {"N", "N", 0, 0, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.receipt << c.sent << c.key);
    OpenReturn(2023);
    AppendBlank(&EFilingRegisterBinding);
    f4assign(Field(&EFilingRegisterBinding, "WYS"), c.sent);
    ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
    Put({{"A15", c.receipt}, {"A14", c.sent}, {"N49", "1"}});
    Snapshots().clear();
    if (c.key) {
      Snap();
      Key(c.key);
    }
    int veto = -1;
    RunScreen([&] { veto = Pit28DeleteGuard(); });
    EXPECT_EQ(veto, c.veto);
    if (c.message) {
      ASSERT_FALSE(Snapshots().empty());
      EXPECT_NE(Snapshots()[0].find(c.message), std::string::npos) << AllShots();
    }
    ASSERT_EQ(d4go(EFilingRegisterBinding.table, 1), 0);
    // Only the row of a file never sent goes with the return.
    EXPECT_EQ(d4deleted(EFilingRegisterBinding.table) != 0, c.sent[0] == 'N' && !c.veto);
    TearDown();
    SetUp();
  }
}

}  // namespace
