// Two stations: while another process holds the whole attachment table the
// PIT/WZ and PIT/ZG passes wait; Esc there stops the export, so that no file
// stands under the name and the e-filing register gains no row.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/decl/decl_file.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf_lock.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "platform/clock.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

// The other station (a forked process): the table opened afresh, so that
// its lock is its own and not the descriptor this station holds, then
// locked whole.
DbfTable* LockAttachments() {
  ReturnAttachmentsBinding.table = nullptr;
  if (OpenReturnAttachmentsTable(0) != 0) return nullptr;
  DbfTable* t = ReturnAttachmentsBinding.table;
  return t && set_lock(t, -1) == 0 ? t : nullptr;
}

struct StationCase {
  const char* name;
  std::function<void()> position;  // the caller's seek before the writer
  std::function<int()> writer;
  int year = 2021;  // the tax year of the edition
};

class AttachmentStations : public attxmltest::AttachmentXml,
                           public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AttachmentXml::SetUp();
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    Return(70, 2021);
    Row('a', 70, 'P', 1,
        {{"K01", "1"}, {"I01", "GAMMA"}, {"I02", "FV 1/2021"}, {"O01", attxmltest::Day("20210510")},
         {"O02", attxmltest::Day("20210610")}, {"O03", "10.00"}});
    Row('b', 70, 'P', 2, {{"B01", "DE"}, {"O01", "5.00"}});
    Current(70);
    platform::SetVirtualClock(false);
  }
  void TearDown() override {
    if (EFilingRegisterBinding.table) d4close(EFilingRegisterBinding.table);
    EFilingRegisterBinding.table = nullptr;
    AttachmentXml::TearDown();
  }
  int RegisterRows() {
    std::string shared = env->sharedDir;
    shared.erase(shared.find_last_not_of(' ') + 1);
    return static_cast<int>(DbfRows(shared + "/Q5DEKL.DBF", "KDE").size());
  }
  // The export of a declaration whose attachments the case writes, with the
  // other station holding the table and this one answering the wait with
  // the key.
  int Export(const StationCase& c, int waitKey, const std::string& file) {
    c.position();
    vat7test::PurchaseLocker other;
    other.Start(fs::path(data).parent_path().string(), s, waitKey, LockAttachments);
    DeclFileExport e{0, 14, 2021, 0, 1, file.c_str(), "PIT-36", DeclarationBody(c.year, c.writer)};
    const int rc = WriteRegisteredDeclFile(e, nullptr);
    EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
    EXPECT_EQ(other.Finish(), 0);
    return rc;
  }
  // Where the export puts a made name: the current folder.
  static fs::path Written(const std::string& file) { return fs::current_path() / file; }
  static const StationCase& Case(int i) {
    static const StationCase cases[] = {
        {"PIT/WZ", [] { FindAttachmentOfKindPerson('a', 'P', 1); }, [] { return WritePitWZXmlV2(2, 0, 'P'); }},
        {"PIT/ZG", [] { FindAttachmentOfKind('b'); }, [] { return WritePitZGXmlV7(73, 0); }},
        {"PIT/WZ (1)", [] { FindAttachmentOfKindPerson('a', 'P', 1); }, [] { return WritePitWZXmlV1(1, 0); }, 2020},
    };
    return cases[i];
  }
};

TEST_P(AttachmentStations, EscInTheWaitStopsTheExport) {
  const StationCase& c = Case(GetParam());
  const int before = RegisterRows();
  const std::string file = std::string("PIT-36 2021(0) Stop ") + std::to_string(GetParam()) + ".xml";
  EXPECT_EQ(Export(c, 27, file), -1) << c.name;
  EXPECT_FALSE(fs::exists(Written(file))) << c.name;
  EXPECT_FALSE(fs::exists(Written(file + ".tmp"))) << c.name;
  EXPECT_EQ(RegisterRows(), before) << c.name;
}

TEST_P(AttachmentStations, AfterTheWaitTheFileIsWrittenAndRegistered) {
  const StationCase& c = Case(GetParam());
  const int before = RegisterRows();
  const std::string file = std::string("PIT-36 2021(0) Wait ") + std::to_string(GetParam()) + ".xml";
  EXPECT_EQ(Export(c, 0, file), 0) << c.name;
  ASSERT_TRUE(fs::exists(Written(file))) << c.name;
  EXPECT_EQ(RegisterRows(), before + 1) << c.name;
  const std::string element = GetParam() == 1 ? "Zalacznik_PIT_ZG" : "Zalacznik_PIT_WZ";
  EXPECT_EQ(Count(Written(file).string(), "//" + L(element)), 1);
  EXPECT_EQ(Written(file).parent_path(), fs::path(data)) << "the firm's folder, never the build tree";
}

INSTANTIATE_TEST_SUITE_P(Writers, AttachmentStations, ::testing::Values(0, 1, 2));

}  // namespace
