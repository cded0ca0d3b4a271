// The export register of e-filing files: version numbers of declarations and
// JPK files, re-registering that leaves nothing of the old file's sending or
// receipt, one row per date range, and the bounds of deleting a row.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/folders.h"
#include "env/screen/screen.h"
#include "env/text/qstr.h"
#include "platform/dbf_io.h"
#include "tests/env/screen/ui_fixture.h"
#include "tests/support/held_table.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

class ExportRegisterTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    s = &env->engineSettings;
    d4init(s);
    s->exclusive = 0;
    s->lockAttempts = 1;
    platform::SetVirtualClock(true);
    for (const char* d : {"common", "firm"}) fs::create_directory(dir->file(d));
    std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", fs::canonical(dir->file("common")).c_str());
    SplitPathInto((fs::canonical(dir->file("firm")).string() + "/").c_str(), &env->dataDir);
    ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
    env->workingYear = 2025;
    std::memcpy(env->workingDate, "20250415", 9);
    OpenTaxpayerTable();
    DbfTable* t = TaxpayerBinding.table;
    ASSERT_NE(t, nullptr);
    s->errorCode = 0;
    d4append_start(t, 0);
    d4blank(t);
    f4assign(d4field(t, "NIP"), "526-025-02-74");
    f4assign(d4field(t, "SKN"), "Firma");
    d4append(t);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    uitest::DeskWindow();
  }
  void TearDown() override {
    platform::HeadlessClearScript();
    d4close_all(s);
    TaxpayerBinding.table = EFilingRegisterBinding.table = nullptr;
    s->errorCode = 0;
    d4init_undo(s);
    platform::SetVirtualClock(false);
    UiScreen::TearDown();
  }
  DbfTable* Reg() { return EFilingRegisterBinding.table; }
  // Marks the row sent (and its receipt fetched) as the e-filing register does.
  void MarkSent(long rec, bool receipt) {
    d4go(Reg(), static_cast<int32_t>(rec));
    f4assign(d4field(Reg(), "WYS"), "T");
    f4assign(d4field(Reg(), "NRF"), "REF-1");
    f4assign(d4field(Reg(), "STA"), "200");
    if (receipt) {
      f4assign(d4field(Reg(), "UPO"), "T");
      f4assign(d4field(Reg(), "WDA"), "20250420");
      f4assign(d4field(Reg(), "RC1"), "US");
    }
    d4write(Reg(), static_cast<int32_t>(rec));
  }
  std::string F(long rec, const char* name) {
    d4go(Reg(), static_cast<int32_t>(rec));
    return FldQStr(d4field(Reg(), name), kQsTrimLeft | kQsTrimRight);
  }
  // The lock another station gets on row `rec` of the register: 0, or 50
  // while this station still holds it.
  int OtherStationLocks(long rec) {
    EngineSettings other{};
    d4init(&other);
    other.exclusive = 0;
    other.lockAttempts = 1;
    DbfTable* t = d4open(&other, (fs::canonical(dir->file("common")) / "Q5DEKL.DBF").c_str());
    const int rc = t ? d4lock(t, static_cast<int32_t>(rec)) : -1;
    d4close_all(&other);
    d4init_undo(&other);
    return rc;
  }
  EngineSettings* s = nullptr;
};

TEST_F(ExportRegisterTest, JpkVersionsReuseUnsentAndAskAfterSent) {
  EXPECT_EQ(CheckAlreadyExported(kExportJpkKpir, 2025, 0, 0, "20250101", "20251231"), 0);
  long rec = RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "a.xml", "20250101", "20251231", nullptr);
  ASSERT_GT(rec, 0);
  EXPECT_EQ(F(rec, "NDE"), "JPK_KPiR");
  EXPECT_EQ(F(rec, "NIP"), "5260250274");
  EXPECT_EQ(F(rec, "XNA"), "a.xml");
  EXPECT_EQ(F(rec, "ADA"), "20250101");
  EXPECT_EQ(F(rec, "RDA"), "20251231");
  // Not sent: reused without a question.
  EXPECT_EQ(CheckAlreadyExported(kExportJpkKpir, 2025, 0, 0, "20250101", "20251231"), 0);
  EXPECT_TRUE(uitest::Snapshots().empty());
  MarkSent(rec, true);
  uitest::Snap();
  uitest::Key('T');
  EXPECT_EQ(CheckAlreadyExported(kExportJpkKpir, 2025, 0, 0, "20250101", "20251231"), 1);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Plik za rok 2025 nr 0 został już wysłany do MF."), std::string::npos);
  uitest::Key(kKeyEsc);
  EXPECT_EQ(CheckAlreadyExported(kExportJpkKpir, 2025, 0, 0, "20250101", "20251231"), -1);
}

// A file written again under a row is a new file: no sent flag, status,
// reference number, receipt flag, receipt date or office stays with it.
TEST_F(ExportRegisterTest, ReRegisteringClearsSendingAndReceipt) {
  long rec = RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "a.xml", "20250101", "20251231", nullptr);
  MarkSent(rec, true);
  EXPECT_EQ(RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "b.xml", "20250101", "20251231", nullptr), rec);
  EXPECT_EQ(d4reccount(Reg()), 1);
  for (const char* f : {"WYS", "NRF", "STA", "UPO", "WDA", "RC1"}) EXPECT_EQ(F(rec, f), "") << f;
  EXPECT_EQ(F(rec, "XNA"), "b.xml");
}

// Two parts of a year are two files: each keeps its own row and versions.
TEST_F(ExportRegisterTest, EachDateRangeHasItsOwnRow) {
  long q1 = RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "q1.xml", "20250101", "20250331", nullptr);
  EXPECT_EQ(CheckAlreadyExported(kExportJpkKpir, 2025, 0, 0, "20250401", "20250630"), 0);
  long q2 = RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "q2.xml", "20250401", "20250630", nullptr);
  EXPECT_NE(q1, q2);
  EXPECT_EQ(d4reccount(Reg()), 2);
  EXPECT_EQ(F(q1, "XNA"), "q1.xml");
  EXPECT_EQ(F(q2, "XNA"), "q2.xml");
  // Q1 sent; Q2 is still reused silently, Q1 asks.
  MarkSent(q1, false);
  EXPECT_EQ(CheckAlreadyExported(kExportJpkKpir, 2025, 0, 0, "20250401", "20250630"), 0);
  EXPECT_TRUE(uitest::Snapshots().empty());
  uitest::Key('T');
  EXPECT_EQ(CheckAlreadyExported(kExportJpkKpir, 2025, 0, 0, "20250101", "20250331"), 1);
}

TEST_F(ExportRegisterTest, DeclarationVersions) {
  // First export: version 0, purpose 1.
  EXPECT_EQ(NextExportNumber(10, 2025, 3, 1, 0), 0);
  char name[] = "vat7.xml";
  long rec = 0;
  EXPECT_EQ(RegisterExport(0, 10, 2025, 3, name, 0, &rec), 0);
  ASSERT_GT(rec, 0);
  EXPECT_EQ(F(rec, "CEL"), "1");
  EXPECT_EQ(F(rec, "NDE"), "VAT-7");
  // Not sent yet: overwrite version 0, every verification field cleared.
  d4go(Reg(), static_cast<int32_t>(rec));
  f4assign(d4field(Reg(), "VPO"), "T");
  f4assign(d4field(Reg(), "STA"), "100");
  d4write(Reg(), static_cast<int32_t>(rec));
  EXPECT_EQ(NextExportNumber(10, 2025, 3, 1, 0), 100);
  long again = 0;
  char name2[] = "vat7b.xml";
  EXPECT_EQ(RegisterExport(100, 10, 2025, 3, name2, 0, &again), 0);
  EXPECT_EQ(again, rec);
  EXPECT_EQ(F(rec, "VPO"), "");
  EXPECT_EQ(F(rec, "STA"), "");
  EXPECT_EQ(F(rec, "XNA"), "vat7b.xml");
  // Filed (sent with its receipt): a correction after the question; Esc cancels.
  MarkSent(rec, true);
  uitest::Key('T');
  EXPECT_EQ(NextExportNumber(10, 2025, 3, 1, 0), 1);
  uitest::Key(kKeyEsc);
  EXPECT_EQ(NextExportNumber(10, 2025, 3, 1, 0), -1);
  char name3[] = "vat7k.xml";
  long corr = 0;
  EXPECT_EQ(RegisterExport(1, 10, 2025, 3, name3, 0, &corr), 1);
  EXPECT_EQ(F(corr, "CEL"), "2");
  // Version 1 not sent: the next export overwrites it.
  uitest::Key('T');
  EXPECT_EQ(NextExportNumber(10, 2025, 3, 1, 0), 101);
  EXPECT_EQ(std::string(SentExportReference(10, 2025, 3, 0, 0)), "REF-1");
  // The correction, its own row unsent, names the filing it corrects.
  EXPECT_EQ(std::string(SentExportReference(10, 2025, 3, 1, 0)), "REF-1");
  // Overwriting a version that has no row: told, nothing written.
  long none = 5;
  uitest::Key(kKeyEnter);
  EXPECT_EQ(RegisterExport(107, 10, 2025, 3, name3, 0, &none), 7);
  EXPECT_EQ(none, 0);
}

// A sent row whose receipt is not fetched yet is never reused: its reference
// number is what fetches the receipt of the file really sent.  The next
// export of a declaration (VAT-7) is offered as a correction, a JPK file
// (JPK_V7M) as the next version, and the sent row keeps its sending fields.
TEST_F(ExportRegisterTest, ASentRowWithoutItsReceiptIsNeverReused) {
  char name[] = "vat7.xml";
  long rec = 0;
  ASSERT_EQ(RegisterExport(NextExportNumber(10, 2025, 3, 1, 0), 10, 2025, 3, name, 0, &rec), 0);
  MarkSent(rec, false);
  struct Case {
    int purpose, key, expected;
  } cases[] = {
      {1, 'T', 1},        // a first filing asked: a correction offered
      {1, kKeyEsc, -1},   // refused: nothing
      {2, 0, 1},          // a correction asked: the first correction
  };
  for (const Case& c : cases) {
    uitest::Snapshots().clear();
    if (c.key) {
      uitest::Snap();
      uitest::Key(c.key);
    }
    EXPECT_EQ(NextExportNumber(10, 2025, 3, c.purpose, 0), c.expected) << c.purpose << " " << c.key;
    if (c.key) {
      ASSERT_EQ(uitest::Snapshots().size(), 1u);
      EXPECT_NE(uitest::Snapshots()[0].find("Czy wyeksportować jako korektę?"), std::string::npos);
    }
  }
  // The correction is a row of its own; once it is sent, the next one follows it.
  char name1[] = "vat7k.xml";
  long corr = 0;
  ASSERT_EQ(RegisterExport(1, 10, 2025, 3, name1, 0, &corr), 1);
  EXPECT_NE(corr, rec);
  MarkSent(corr, false);
  EXPECT_EQ(NextExportNumber(10, 2025, 3, 2, 0), 2);
  // An overwrite of a sent row (another station chose it before the sending)
  // is refused with a warning, and the row stays as it was sent.
  char name2[] = "vat7b.xml";
  long over = 5;
  uitest::Key(kKeyEnter);
  EXPECT_EQ(RegisterExport(100, 10, 2025, 3, name2, 0, &over), 0);
  EXPECT_EQ(over, 0);
  for (long r : {rec, corr}) {
    EXPECT_EQ(F(r, "WYS"), "T");
    EXPECT_EQ(F(r, "NRF"), "REF-1");
    EXPECT_EQ(F(r, "STA"), "200");
  }
  EXPECT_EQ(F(rec, "XNA"), "vat7.xml");
  EXPECT_EQ(d4reccount(Reg()), 2);

  // JPK_V7M: the sent file is asked about in either mode; Esc gives up.
  long jpk = RegisterJpkExport(kExportJpkV7m, 2025, 3, 0, "v7.xml", nullptr, nullptr, nullptr);
  EXPECT_EQ(JpkExportState(kExportJpkV7m, 2025, 3, 0, nullptr, nullptr), 1);
  MarkSent(jpk, false);
  EXPECT_EQ(JpkExportState(kExportJpkV7m, 2025, 3, 0, nullptr, nullptr), 2);
  for (int mode : {0, 1}) {
    uitest::Key(kKeyEsc);
    EXPECT_EQ(CheckAlreadyExported(kExportJpkV7m, 2025, 3, mode), -1) << mode;
    uitest::Key('T');
    EXPECT_EQ(CheckAlreadyExported(kExportJpkV7m, 2025, 3, mode), 1) << mode;
  }
  EXPECT_EQ(F(jpk, "NRF"), "REF-1");
  MarkSent(jpk, true);
  EXPECT_EQ(JpkExportState(kExportJpkV7m, 2025, 3, 0, nullptr, nullptr), 3);
}

TEST_F(ExportRegisterTest, DeleteOutsideTheTableDoesNothing) {
  long rec = RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "a.xml", "20250101", "20251231", nullptr);
  for (long bad : {0L, -1L, 2L}) DeleteExportEntry(bad);
  d4go(Reg(), 1);
  EXPECT_FALSE(d4deleted(Reg()));
  DeleteExportEntry(rec);
  d4go(Reg(), 1);
  EXPECT_TRUE(d4deleted(Reg()));
  EXPECT_EQ(CheckAlreadyExported(kExportJpkKpir, 2025, 0, 0), 0);
}

// A row the register writes is let go at once: the register stays open
// while the caller's screen runs, and another station sending the file (it
// writes the row's sending fields) must not wait for it.  A whole-table
// lock the caller took stays.
TEST_F(ExportRegisterTest, ARowWrittenIsNotLeftLocked) {
  char name[] = "vat7.xml";
  long rec = 0;
  ASSERT_EQ(RegisterExport(NextExportNumber(10, 2025, 3, 1, 0), 10, 2025, 3, name, 0, &rec), 0);
  EXPECT_EQ(OtherStationLocks(rec), 0) << "a new row";
  long again = 0;
  ASSERT_EQ(RegisterExport(NextExportNumber(10, 2025, 3, 1, 0), 10, 2025, 3, name, 0, &again), 0);
  ASSERT_EQ(again, rec);
  EXPECT_EQ(OtherStationLocks(rec), 0) << "an unsent row written again";
  long jpk = RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "a.xml", "20250101", "20251231", nullptr);
  EXPECT_EQ(OtherStationLocks(jpk), 0) << "a JPK row";
  EXPECT_EQ(RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "b.xml", "20250101", "20251231", nullptr), jpk);
  EXPECT_EQ(OtherStationLocks(jpk), 0) << "a JPK row written again";
  DeleteExportEntry(jpk);
  EXPECT_EQ(OtherStationLocks(jpk), 0) << "a row deleted";
  ASSERT_EQ(set_lock(Reg(), -1), 0);
  ASSERT_EQ(RegisterExport(NextExportNumber(10, 2025, 4, 1, 0), 10, 2025, 4, name, 0, &again), 0);
  EXPECT_EQ(OtherStationLocks(again), 50) << "under the caller's whole-table lock";
  d4unlock(Reg());
}

// Another station holds the register (its sending of a set runs): a new
// row waits for it with the engine's window; given up, nothing is written,
// the user is told and no row number is given, so that the file is not
// taken for registered.
TEST_F(ExportRegisterTest, ARowGivenUpInTheWaitForTheRegisterIsToldAndNotTakenForWritten) {
  char name[] = "vat7.xml";
  long rec = 5;
  {
    const quiltest::HeldByOtherStation other((fs::canonical(dir->file("common")) / "Q5DEKL.DBF").string(), s);
    uitest::Snap();
    uitest::Key(kKeyEnter);
    EXPECT_EQ(RegisterExport(0, 10, 2025, 3, name, 0, &rec), 0);
    EXPECT_EQ(rec, 0);
    uitest::Snap();
    uitest::Key(kKeyEnter);
    EXPECT_EQ(RegisterJpkExport(kExportJpkKpir, 2025, 0, 0, "a.xml", "20250101", "20251231", nullptr), 0);
    EXPECT_EQ(quiltest::HeldByOtherStation::Waits(), 2);
  }
  // The warning of message 20003 (its text is not loaded here).
  int told = 0;
  for (const std::string& shot : uitest::Snapshots())
    told += shot.find("UWAGA") != std::string::npos && shot.find("20003") != std::string::npos;
  EXPECT_EQ(told, 2);
  EXPECT_EQ(d4reccount(Reg()), 0);
  // Let go, the same rows are written.
  EXPECT_EQ(RegisterExport(0, 10, 2025, 3, name, 0, &rec), 0);
  EXPECT_EQ(rec, 1);
}

// A run of many files (a generation of informations) asks for each file
// whether the register holds it as sent.  The answers are those of a whole
// pass, also for rows that change during the run, and a question costs a
// few reads whatever the register holds.
TEST_F(ExportRegisterTest, ARunAnswersAsAWholePassWithoutReadingTheRegisterForEachFile) {
  // 2,000 rows of older filings (every tenth one sent, the 7th deleted),
  // written by an exclusive open so that the filling is quick.
  constexpr int32_t kOld = 2000;
  d4close(Reg());
  EFilingRegisterBinding.table = nullptr;
  s->exclusive = 1;
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  const std::string firm = fs::canonical(dir->file("firm")).string() + "/";
  for (int32_t i = 1; i <= kOld; ++i) {
    ASSERT_EQ(d4append_start(Reg(), 0), 0);
    d4blank(Reg());
    f4assign_long(d4field(Reg(), "KDE"), 10);
    f4assign_long(d4field(Reg(), "ROK"), 2020 + i % 5);
    f4assign_long(d4field(Reg(), "OKR"), 1 + i % 12);
    f4assign(d4field(Reg(), "XKA"), firm.c_str());
    f4assign(d4field(Reg(), "XNA"), ("old " + std::to_string(i) + ".xml").c_str());
    f4assign(d4field(Reg(), "WYS"), i % 10 == 0 ? "T" : "N");
    ASSERT_EQ(d4append(Reg()), 0);
  }
  d4go(Reg(), 70);
  d4delete(Reg());
  d4close(Reg());
  s->exclusive = 0;
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);

  // The questions of the cases, the same outside a run and within one.
  const std::string whole = firm + "old 2000.xml";
  struct Case {
    const char* file;
    int sent;
  } cases[] = {
      {"old 10.xml", 1},               // a sent row
      {"old 11.xml", 0},               // an unsent one
      {"old 70.xml", 0},               // a deleted sent one
      {"new.xml", 0},                  // none
      {"other/old 20.xml", 0},         // the name of a sent file, in another folder
      {whole.c_str(), 1},              // the whole path of a sent file
  };
  for (const Case& c : cases) EXPECT_EQ(ExportFileWasSent(c.file), c.sent) << c.file;
  int64_t reads = 0;
  {
    const ExportRegisterRun run;
    for (const Case& c : cases) EXPECT_EQ(ExportFileWasSent(c.file), c.sent) << c.file << " (within a run)";
    // The run's own files, one registered after each question; the reads
    // of the questions alone counted.
    for (int i = 1; i <= 100; ++i) {
      std::string file = "PIT-11 2025(0) person " + std::to_string(i) + ".xml";
      const int64_t before = platform::DbfIoCount().reads;
      EXPECT_EQ(ExportFileWasSent(file.c_str()), 0) << file;
      reads += platform::DbfIoCount().reads - before;
      long rec = 0;
      ASSERT_EQ(RegisterExport(0, 10, 2025, 1 + i % 12, file.data(), 0, &rec), 0);
    }
    // Rows that change during the run count at once: a row of the run
    // sent, a row of the older ones sent, a row appended naming a file,
    // a row naming a file written over to name another.
    MarkSent(kOld + 5, false);
    EXPECT_EQ(ExportFileWasSent("PIT-11 2025(0) person 5.xml"), 1);
    MarkSent(11, false);
    EXPECT_EQ(ExportFileWasSent("old 11.xml"), 1);
    ASSERT_EQ(d4append_start(Reg(), 0), 0);
    d4blank(Reg());
    f4assign_long(d4field(Reg(), "KDE"), 10);
    f4assign(d4field(Reg(), "XKA"), firm.c_str());
    f4assign(d4field(Reg(), "XNA"), "appended.xml");
    f4assign(d4field(Reg(), "WYS"), "T");
    ASSERT_EQ(d4append(Reg()), 0);
    EXPECT_EQ(ExportFileWasSent("appended.xml"), 1);
    char again[] = "PIT-11 2025(0) person 6 again.xml";
    long rec = 0;
    ASSERT_EQ(RegisterExport(100, 10, 2025, 7, again, 0, &rec), 0);
    ASSERT_EQ(rec, kOld + 6);
    MarkSent(rec, false);
    EXPECT_EQ(ExportFileWasSent("PIT-11 2025(0) person 6 again.xml"), 1);
    EXPECT_EQ(ExportFileWasSent("PIT-11 2025(0) person 6.xml"), 0);
  }
  // A whole pass for each question read the 2,000 rows again each time
  // (about 4,100 reads a question row by row, 320 in the engine's reads
  // ahead); within the run a question reads the row appended since, about
  // two reads, also on a loaded machine.
  EXPECT_LT(reads, 100 * 10) << reads << " reads for 100 questions";
  // After the run the register answers by the whole pass again, the same.
  EXPECT_EQ(ExportFileWasSent("PIT-11 2025(0) person 5.xml"), 1);
  EXPECT_EQ(ExportFileWasSent("PIT-11 2025(0) person 4.xml"), 0);
}

}  // namespace
