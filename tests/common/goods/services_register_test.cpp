// The services register "Spis usług": a new service's defaults, the
// markdown that raises each price on its own without rounding and never
// below 0, the recalculation from the sale kind, and the list keys and the
// delete key asking the rights of their items.
#include "common/goods/services_register.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/goods/inventory.h"
#include "modules/vat/goods/goods_catalogue.h"
#include "tests/common/goods/goods_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace goodstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// Fixture with the services table open and register options of its own. Tests fill the table
// through AddService and read the file back through Rows, so they check what was stored and not
// what is in memory.
class ServicesScreen : public GoodsScreen {
 protected:
  void SetUp() override {
    GoodsScreen::SetUp();
    RegisterOptions.procedureAndGoodsMarks = 'T';
    // The sale and purchase kinds differ on purpose for the tests: a new service has to show 2 for
    // the sale and 1 for the purchase, and a mix-up would be seen.
    RegisterOptions.salesVatKind = 2;
    RegisterOptions.purchaseVatKind = 1;
    SetVatGoodsRegisterSetup();
    ASSERT_EQ(OpenServicesTable(0), 0);
    u = ServicesBinding.table;
  }
  void TearDown() override {
    // Tests clear bits in this table; every right is granted again before the base class tidies
    // up.
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    GoodsScreen::TearDown();
  }
  // Stores one service with its net and gross price copied to all three price pairs, so a test can
  // tell what was done to each pair. The rate itself is left blank; just the sale kind is given.
  void AddService(const std::string& code, double csn, double csb, char trc = 'T', int vts = 1) {
    ASSERT_EQ(d4append_start(u, 0), 0);
    d4blank(u);
    f4assign(S(kSKod), code.c_str());
    f4assign(S(kSNa1), "Usluga");
    f4assign_char(S(kSSta), 'A');
    f4assign_char(S(kSZna), ' ');
    f4assign_char(S(kSTrc), trc);
    f4assign_int(S(kSVts), vts);
    f4assign_int(S(kSRe2), 0);
    for (auto [f, v] : {std::pair{kSCsn, csn}, std::pair{kSCsb, csb}, std::pair{kSCbn, csn}, std::pair{kSCbb, csb},
                        std::pair{kSCcn, csn}, std::pair{kSCcb, csb}})
      f4assign_double(S(f), v);
    ASSERT_EQ(d4append(u), 0);
    // Rows reads the file from a separate process and would otherwise miss the new record.
    d4flush(u);
  }
  std::vector<std::string> Rows(const std::string& fields) {
    return DbfRows(data + "/Q5USLU.DBF", fields, "encoding='latin-1'");
  }
  // Rights are bits counted from the highest bit of each byte. For 7731 that is byte 966 and bit
  // 3, so the mask is 0x80 >> 3 = 0x10. Bits are cleared and not set back, so callers refill the
  // table between cases.
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
  DbfTable* u = nullptr;
};

TEST_F(ServicesScreen, ANewServiceTakesTheRegisterOptionsKindsAndItsDefaults) {
  Key(kKeyIns);
  Type("U1");
  Key(kKeyF2);
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  ServicesRegister();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Spis usług")) << Snapshots()[0];
  // Kind 2 brings the sale rate 8 and kind 1 the purchase rate 23; the code is the one value typed
  // in.
  EXPECT_EQ(Rows("KOD,VTS,VSS,VTZ,VSZ,RYT,RTY,RYS,TYP,NAS,TYZ,TYK,STA,TRC,CVA,RE2"),
            std::vector<std::string>{"U1|2|8.0|1|23.0|1|3|8.5|1|1|1|5|A|T|1|0.0"});
}

TEST_F(ServicesScreen, MarkdownRaisesEachPriceOnItsOwnWithoutRounding) {
  AddService("U1", 10.00, 12.35);
  AddService("U2", 10.00, 12.30);
  // The three percentages belong to the three price pairs. With 10 the net 10.00 becomes 11.0 and
  // the gross 12.35 becomes 13.585, kept to three decimals. U2 has the same net but another gross
  // and gets 13.53, so gross is not worked out from net.
  ASSERT_EQ(MarkDownServices(nullptr, 0, 10, -150, -100), 0);
  EXPECT_EQ(Rows("KOD,CSN,CSB,CBN,CBB,CCN,CCB"),
            (std::vector<std::string>{"U1|11.0|13.585|0.0|0.0|0.0|0.0", "U2|11.0|13.53|0.0|0.0|0.0|0.0"}));
  EXPECT_DOUBLE_EQ(RaiseByPercent(10, 10), 11.0);
  // 10 less 150 percent would be -5, which is cut to 0.
  EXPECT_EQ(RaiseByPercent(10, -150), 0);
}

TEST_F(ServicesScreen, RecalculationTakesTheRateOfTheSaleKind) {
  // 'T' keeps the net price and works out the gross, 10 x 1.08 = 10.8. The 'N' service below goes
  // the other way, 10.8 / 1.08 = 10. The price to be found is stored as 0 in both.
  AddService("T1", 10, 0, 'T', 2);
  AddService("N1", 0, 10.8, 'N', 2);
  ASSERT_EQ(RecalcServices(nullptr, 0), 0);
  EXPECT_EQ(Rows("KOD,VSS,CSN,CSB,CCN,CCB"),
            (std::vector<std::string>{"T1|8.0|10.0|10.8|10.0|10.8", "N1|8.0|10.0|10.8|10.0|10.8"}));
}

TEST_F(ServicesScreen, TheGroupListGroupsByTheFirstThreeCharactersWithoutSums) {
  AddService("USL1", 10, 12.3);
  AddService("USL2", 20, 24.6);
  AddService("X", 5, 6.15);
  ASSERT_EQ(ReserveServicesWorkFiles(), 0);
  ASSERT_EQ(CreateServicesWorkTable(), 0);
  // The same builder as a list of its own for services: source and work binding, then the code and
  // name fields. USL1 and USL2 form one group, and X is padded to three characters before its
  // stars.
  ASSERT_EQ(BuildGroupList({&ServicesBinding, &ServicesWorkBinding, kSKod, kSNa1, -1, nullptr, 0}, nullptr, 0), 0);
  DbfTable* w = ServicesWorkBinding.table;
  std::vector<std::string> lines;
  for (int32_t r = 1; r <= d4reccount(w); ++r) {
    ASSERT_EQ(d4go(w, r), 0);
    std::string code(f4ptr(ServicesWorkBinding.fields[kSKod]), 18), name(f4ptr(ServicesWorkBinding.fields[kSNa1]), 12);
    while (!code.empty() && code.back() == ' ') code.pop_back();
    lines.push_back(code + "|" + name);
  }
  d4close(w);
  ServicesWorkBinding.table = nullptr;
  DeleteServicesWorkFiles();
  EXPECT_EQ(lines, (std::vector<std::string>{"USL1|Usluga      ", "   2|Usluga      ", "USL***| Suma grupy ",
                                             "X|Usluga      ", "X  ***| Suma grupy ", "******************| RAZEM      "}));
}

TEST_F(ServicesScreen, ListKeysAndTheDeleteKeyAskTheRightsOfTheirItems) {
  AddService("U1", 10, 12.3);
  // Pairs a refused right with the key it must block. F6, F7 and F8 share 7720, while the delete
  // key needs both 7731 and 7730: lacking either one is enough to stop it.
  struct {
    int right;
    int key;
  } cases[] = {{7720, kKeyF6}, {7720, kKeyF7}, {7720, kKeyF8}, {7731, kKeyDel}, {7730, kKeyDel}, {7710, kKeyIns}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.right));
    // Refilled in every round, so that exactly one right is missing.
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    Refuse(c.right);
    // Drops the picture of the round before, so index 0 is this round's.
    Snapshots().clear();
    Key(c.key);
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    ServicesRegister();
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
    // A refused key must leave the record as it was, neither marked nor deleted, and add none.
    EXPECT_EQ(Rows("KOD,ZNA,STA"), std::vector<std::string>{"U1||A"});
  }
  // With the rights: F6 and F7 change the service as it is stored.
  std::memset(env->rightsTable, 0xFF, kRightsBytes);
  Key(kKeyF6);
  Key(kKeyF7);
  Key(kKeyEsc);
  ServicesRegister();
  // The mark is the single byte 0x9D. Read as latin-1 and printed as UTF-8 it arrives as the two
  // bytes C2 9D.
  EXPECT_EQ(Rows("KOD,ZNA,STA"), std::vector<std::string>{"U1|\xC2\x9D|N"});
}

}  // namespace
