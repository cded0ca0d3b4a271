// New attachment rows appended to a return: their numbering by kind and
// person, the keys, the stamp and the detail row as another program (dbfread)
// reads them from the firm folder, the table of the working year, and two
// stations appending at once.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"
#include "tests/modules/tax/attachments/row_text.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

constexpr long kReturnNumber = 12;

class AttachmentRows : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    std::memcpy(env->userName, "ANNA NOWAK     ", 16);
  }
  // The tables of the working year opened, with one return (REC 12) of the
  // kind, filed in the manner, current.
  void OpenYear(int year, char returnKind = kReturnPit36, char manner = '2') {
    OpenAttachmentTables(year);
    AppendBlank(&AnnualReturnsBinding);
    struct {
      const char* name;
      const char* value;
    } const texts[] = {{"D01", "5260250274"}, {"F01", "Kowalski"}, {"E01", "Jan"}, {"E03", "Janusz"},
                       {"D02", "7740001454"}, {"F05", "Kowalska"}, {"E05", "Ewa"}};
    for (const auto& t : texts) f4assign(Field(&AnnualReturnsBinding, t.name), t.value);
    f4assign_char(Field(&AnnualReturnsBinding, "TYP"), returnKind);
    f4assign_char(Field(&AnnualReturnsBinding, "A01"), manner);
    f4assign_long(Field(&AnnualReturnsBinding, "REC"), kReturnNumber);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  }
  // A row added as the preparation numbers it: the count of the return's
  // rows of the kind (and person) plus one.
  long Add(char kind, char person, bool detail = true) {
    AttachmentContext context{};
    context.attachmentKind = kind;
    const int ordinal = CountAttachmentsOfKind(&context, person) + 1;
    EXPECT_EQ(StartAttachmentRow(kind, ordinal, person, true), 0);
    return AppendAttachmentRow(detail);
  }
  // A row of another return, taking a record number ahead.
  void AddForeignRow() {
    ASSERT_EQ(StartAttachmentRow(kAttachmentPitB, 1, kPersonTaxpayer, true), 0);
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), 99);
    ASSERT_GT(AppendAttachmentRow(true), 0);
  }
  // Every table of this station closed (another station, or the reader,
  // then sees the files whole).
  void CloseAll() {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  std::vector<std::string> Read(const char* file, const char* fields) { return DbfRows(data + "/" + file, fields); }
  // The stamp of record `record` of the binding's table, unscrambled.
  std::string Stamp(TableBinding* b, int32_t record) {
    EXPECT_EQ(d4go(b->table, record), 0);
    std::string stamp(f4ptr(Field(b, "INF")), 32);
    deconver_pass(stamp.data(), 32, 1);
    return stamp;
  }
};

TEST_F(AttachmentRows, AJointReturnNumbersEachPersonsRowsAndTiesDetailRowsToTheirRow) {
  OpenYear(2024);
  AddForeignRow();
  const char rows[][2] = {{'3', 'P'}, {'b', 'P'}, {'3', 'M'}, {'3', 'P'}, {'b', 'M'}, {'b', 'P'}};
  long record = 1;
  for (const auto& r : rows) EXPECT_EQ(Add(r[0], r[1]), ++record);
  EXPECT_EQ(Read("Q5PDRX.DBF", "TYP,REC,REK,LPO,A01,L01,D01,F01,E01"),
            (std::vector<std::string>{
                "3|1|99|1|P|2024|5260250274|Kowalski|Jan",
                "3|2|12|1|P|2024|5260250274|Kowalski|Jan",
                "b|3|12|1|P|2024|5260250274|Kowalski|Jan",
                "3|4|12|1|M|2024|7740001454|Kowalska|Ewa",
                "3|5|12|2|P|2024|5260250274|Kowalski|Jan",
                "b|6|12|2|M|2024|7740001454|Kowalska|Ewa",
                "b|7|12|3|P|2024|5260250274|Kowalski|Jan",
            }));
  EXPECT_EQ(Read("Q5PDRY.DBF", "TYP,REK,LPO"),
            (std::vector<std::string>{"3|1|1", "3|2|1", "b|3|1", "3|4|1", "3|5|2", "b|6|2", "b|7|3"}));
  char today[10] = {};
  ClockDateText(today, sizeof today);
  const std::string stamp = std::string("DANNA NOWAK     ") + today;
  for (int32_t r : {2, 7}) {
    EXPECT_EQ(Stamp(&ReturnAttachmentsBinding, r).substr(0, stamp.size()), stamp) << r;
    EXPECT_EQ(Stamp(&ReturnAttachmentDetailsBinding, r).substr(0, stamp.size()), stamp) << r;
  }
}

// The person's identification by kind and return: the second first name of
// the lump-sum returns' forms, the spouse's fields, and the returns that
// hold the taxpayer only.
TEST_F(AttachmentRows, TheRowTakesThePersonsIdentificationFromTheReturn) {
  struct Case {
    char returnKind, kind, person;
    const char* expected;  // A01, A02, D01, E01
  } const cases[] = {
      {kReturnPit28, kAttachmentPit28B, 'P', "||5260250274|Janusz"},
      {kReturnPit28, kAttachmentPitD, 'P', "||5260250274|Janusz"},
      {kReturnPit36, kAttachmentPitD, 'P', "||5260250274|Jan"},
      {kReturnPit38, kAttachmentPitO, 'P', "||5260250274|Janusz"},
      {kReturnPit37, kAttachmentPitO, 'P', "||5260250274|Jan"},
      {kReturnPit36, kAttachmentPitM, 'M', "1|M|7740001454|Ewa"},
      {kReturnPit36, kAttachmentPitWZR, 'M', "P||5260250274|Janusz"},
      {kReturnPit36L, kAttachmentPitB, 'M', "M||5260250274|Jan"},
      {kReturnPit38, kAttachmentPitZG, 'M', "M||5260250274|Jan"},
      {kReturnPit36, kAttachmentPitZG, 'M', "M||7740001454|Ewa"},
  };
  OpenYear(2024);
  for (const Case& c : cases) {
    f4assign_char(Field(&AnnualReturnsBinding, "TYP"), c.returnKind);
    ASSERT_EQ(StartAttachmentRow(c.kind, 1, c.person, true), 0);
    const std::string got = attachmentstest::FieldsText(&ReturnAttachmentsBinding, {"A01", "A02", "D01", "E01"});
    EXPECT_EQ(got, c.expected) << c.returnKind << " " << c.kind << " " << c.person;
  }
}

// Rows of a return of 2015 live in Q5PDRZ, of 2016 and 2017 in Q5PDRX, and
// neither has detail rows; from 2018 each row has one.
TEST_F(AttachmentRows, TheWorkingYearChoosesTheTableAndWhetherARowHasADetailRow) {
  struct Case {
    int year;
    const char* file;
    const char* other;  // the table that gets nothing
    std::size_t details;
  } const cases[] = {
      {2015, "Q5PDRZ.DBF", "Q5PDRX.DBF", 0},
      {2016, "Q5PDRX.DBF", "Q5PDRZ.DBF", 0},
      {2018, "Q5PDRX.DBF", "Q5PDRZ.DBF", 2},
  };
  for (const Case& c : cases) {
    OpenYear(c.year);
    EXPECT_EQ(Add(kAttachmentPitB, 'P'), 1) << c.year;
    EXPECT_EQ(Add(kAttachmentPitB, 'P'), 2) << c.year;
    CloseAll();
    EXPECT_EQ(Read(c.file, "TYP,REC,REK,LPO,L01"),
              (std::vector<std::string>{"3|1|12|1|" + std::to_string(c.year), "3|2|12|2|" + std::to_string(c.year)}))
        << c.year;
    EXPECT_FALSE(std::filesystem::exists(data + "/" + c.other) && !Read(c.other, "TYP").empty()) << c.year;
    EXPECT_EQ(Read("Q5PDRY.DBF", "REK").size(), c.details) << c.year;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().filename().string().rfind("Q5PDR", 0) == 0) std::filesystem::remove(e.path());
  }
}

class TwoStations : public AttachmentRows {
 protected:
  // The other station: opens the tables, stands on the return and appends
  // `rows` PIT/B rows marked with O01 (and the detail's O100) = `mark` + i.
  pid_t Station(int rows, double mark, const std::string& go) {
    pid_t child = fork();
    if (child != 0) return child;
    if (!go.empty() && !awaitGo(go)) _exit(4);
    int rc = OpenAnnualReturnsTable(0, ' ') == 0 && OpenReturnAttachmentsTable(0) == 0 &&
                     OpenReturnAttachmentDetailsTable(0) == 0 && d4go(AnnualReturnsBinding.table, 1) == 0
                 ? 0
                 : 3;
    for (int i = 1; rc == 0 && i <= rows; ++i) {
      if (StartAttachmentRow(kAttachmentPitB, i, kPersonTaxpayer, true) != 0) rc = 5;
      f4assign_double(BoundField(&ReturnAttachmentsBinding, "O01"), mark + i);
      f4assign_double(BoundField(&ReturnAttachmentDetailsBinding, "O100"), mark + i);
      if (rc == 0 && AppendAttachmentRow(true) < 0) rc = 6;
    }
    _exit(rc);
  }
  static bool awaitGo(const std::string& path) {
    for (int i = 0; i < 600 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(path);
  }
  static void Wait(pid_t child) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // Each row's REC is its record number, and each detail row's REK names
  // the row carrying its mark.
  void ExpectRowsAndDetailsMatch(std::size_t expected) {
    const std::vector<std::string> rows = Read("Q5PDRX.DBF", "REC,O01");
    const std::vector<std::string> details = Read("Q5PDRY.DBF", "REK,O100");
    ASSERT_EQ(rows.size(), expected);
    ASSERT_EQ(details.size(), expected);
    std::map<std::string, std::string> markOfRecord;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string rec = rows[i].substr(0, rows[i].find('|'));
      EXPECT_EQ(rec, std::to_string(i + 1)) << rows[i];
      markOfRecord[rec] = rows[i].substr(rows[i].find('|') + 1);
    }
    for (const std::string& d : details) {
      const std::string rek = d.substr(0, d.find('|'));
      EXPECT_EQ(markOfRecord[rek], d.substr(d.find('|') + 1)) << "detail " << d;
    }
  }
};

// The other station holds the table while this station is about to append
// its prepared row, and appends a row of its own before it lets go: this
// station's row takes the record number its own append gave, and so does
// its detail row.
TEST_F(TwoStations, ARowAppendedMeanwhileByAnotherStationMovesThisRowsNumberAndItsDetailRow) {
  OpenYear(2024);
  CloseAll();
  vat7test::PurchaseLocker other;
  other.Start(
      data, s, 0,
      [] {
        if (OpenAnnualReturnsTable(0, ' ') != 0 || OpenReturnAttachmentsTable(0) != 0 ||
            OpenReturnAttachmentDetailsTable(0) != 0 || d4go(AnnualReturnsBinding.table, 1) != 0 ||
            set_lock(ReturnAttachmentsBinding.table, -1) != 0)
          return static_cast<DbfTable*>(nullptr);
        return ReturnAttachmentsBinding.table;
      },
      [](DbfTable*) {
        StartAttachmentRow(kAttachmentPitB, 1, kPersonTaxpayer, true);
        f4assign_double(BoundField(&ReturnAttachmentsBinding, "O01"), 101);
        f4assign_double(BoundField(&ReturnAttachmentDetailsBinding, "O100"), 101);
        if (AppendAttachmentRow(true) != 1) _exit(7);
        // The detail rows' table is closed as a station leaving closes it
        // (the other station's end closes only the table it holds).
        d4close(ReturnAttachmentDetailsBinding.table);
        ReturnAttachmentDetailsBinding.table = nullptr;
      });
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
  ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(StartAttachmentRow(kAttachmentPitB, 2, kPersonTaxpayer, true), 0);
  f4assign_double(Field(&ReturnAttachmentsBinding, "O01"), 202);
  f4assign_double(Field(&ReturnAttachmentDetailsBinding, "O100"), 202);
  EXPECT_EQ(AppendAttachmentRow(true), 2);
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  CloseAll();
  ExpectRowsAndDetailsMatch(2);
  EXPECT_EQ(Read("Q5PDRX.DBF", "O01"), (std::vector<std::string>{"101.0", "202.0"}));
}

TEST_F(TwoStations, TwoStationsAppendingAtOnceKeepEveryRowsNumberAndDetailRow) {
  constexpr int kRows = 40;
  OpenYear(2024);
  CloseAll();
  const std::string go = data + "/go";
  const pid_t first = Station(kRows, 1000, go);
  const pid_t second = Station(kRows, 2000, go);
  std::ofstream(go) << "go\n";
  Wait(first);
  Wait(second);
  ExpectRowsAndDetailsMatch(2 * kRows);
}

}  // namespace
