// Two stations adding a document of one type at the same moment: the number
// proposed to the first is stored meanwhile by the other; the first is told
// so under the table's lock and keeps its form, and the two documents end
// with numbers and keys of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/cost_corrections/corrections_register.h"
#include "tests/modules/records/documents/documents_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using documentstest::DocumentsTest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class DocumentStations : public DocumentsTest {
 protected:
  DocumentStations() { folders.data = "firm"; }
};

// The other station: while the first is in its form, a document of type 1
// numbered 1, appended under the table's lock with the next key.
TEST_F(DocumentStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  Open();
  DbfTable* t = VouchersBinding.table;
  d4blank(t);
  f4assign_int(BoundField(&VouchersBinding, "TYP"), 1);
  f4assign(BoundField(&VouchersBinding, "NUM"), "         1");
  f4assign(BoundField(&VouchersBinding, "DAT"), "20260310");
  d4changed(t, 0);
  const int rc = lock_and_append(t, [](int) {
    f4assign_long(BoundField(&VouchersBinding, "REC"), NextProofKey());
    return 0;
  }, nullptr);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.result") << rc;
}

TEST_F(DocumentStations, ANumberTakenMeanwhileIsRefusedUnderTheLock) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "DocumentStations.DISABLED_Other"), 0);
  Key(kKeyIns);
  Key(kKeyEnter);               // 1. WEWNĘTRZNY, proposed number 1
  Key(stationtest::kProbeKey);  // in the form: the other station stores its 1
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // "Podany numer już istnieje!"
  Key(kKeyEnter);  // nothing saved, the form again
  Key(0x19);
  Type("2");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // the positions
  Key(kKeyEsc);  // the next type
  Key(kKeyEsc);  // the list
  RunScreen([] {
    ASSERT_EQ(OpenVoucherItemsTable(0), 0);
    ASSERT_EQ(OpenVouchersTable(0), 0);
    DocumentsBrowse();
  });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "0") << stationtest::OtherOutput(top);
  EXPECT_TRUE(Said("Podany numer już istnieje!")) << Screens();
  EXPECT_EQ(Documents("TYP,NUM,REC"), (std::vector<std::string>{"1|         1|1", "1|         2|2"}));
}

}  // namespace
