// The tax offices and the countries of a new installation: a new table is
// filled from its list (given here by a small resource directory of the
// test) in the program code page, numbered, read back by dbfread; a table
// that has records is never filled again, the service's index rebuild adds
// nothing, a table made empty by an earlier program is filled on its next
// open; and the lists committed with the program agree with the official
// code lists of the schemas.
#include "common/tables/official_lists.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/dialog/entry.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/resource_dir.h"
#include "tests/common/catalogue_fixture.h"

namespace QUIL_FILE_SCOPE {

using cattest::InstallationTest;
namespace fs = std::filesystem;

const std::string kXsd = quiltest::SchemaDir();

// The two lists as the resource compiler leaves them (the program code
// page), with a remark, a blank line and a line end of the other kind.
const std::string kOffices = Utf8ToCodePage(
    "# urzędy\n"
    "0202;US W BOLESŁAWCU;URZĄD SKARBOWY W BOLESŁAWCU\n"
    "\n"
    "1433;US WARSZAWA-MOKOTÓW;URZĄD SKARBOWY WARSZAWA-MOKOTÓW\r\n"
    "3271;ZACHODNIOPOM. US W SZCZECINIE;ZACHODNIOPOMORSKI URZĄD SKARBOWY W SZCZECINIE\n");
const std::string kCountries = Utf8ToCodePage(
    "# kraje\n"
    "CW;N;CURAÇAO;ANG\n"
    "DE;T;NIEMCY;EUR\n"
    "PL;T;POLSKA;PLN");

class OfficialListsTest : public InstallationTest {
 protected:
  void SetUp() override {
    InstallationTest::SetUp();
    saved_ = ExecutableInstance;
    UseLists(true);
  }
  void TearDown() override {
    ExecutableInstance = saved_;
    for (TableBinding* b : {&TaxOfficesBinding, &CountriesBinding}) b->table = nullptr;
    InstallationTest::TearDown();
  }
  // The program's resources with the lists, or without them.
  void UseLists(bool with) {
    entries_ = {{kTaxOfficesListResource, reinterpret_cast<const unsigned char*>(kOffices.data()),
                 static_cast<unsigned>(kOffices.size())},
                {kCountriesListResource, reinterpret_cast<const unsigned char*>(kCountries.data()),
                 static_cast<unsigned>(kCountries.size())}};
    resources_ = {"test", entries_.data(), with ? 2 : 0};
    ExecutableInstance = &resources_;
  }
  void Close(TableBinding* b) {
    if (b->table) d4close(b->table);
    b->table = nullptr;
  }
  // The rows of a common table as dbfread reads them: the fields joined by
  // '|', trailing blanks cut, texts shown in UTF-8.
  std::vector<std::string> Rows(const char* file, const char* fields) {
    quiltest::WriteFile(dir->file("rows.py"),
                        "import sys, dbfread\n"
                        "for r in dbfread.DBF(sys.argv[1], encoding='latin-1'):\n"
                        "    line = '|'.join(str(r[f]).rstrip() for f in sys.argv[2].split(','))\n"
                        "    sys.stdout.buffer.write(('>' + line + '\\n').encode('latin-1'))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + dir->file("rows.py") + " " + dir->file("common/") + file + " " +
                                fields + " 2>&1",
                            &out),
              0)
        << "python3-dbfread is needed (scripts/setup installs it): " << out;
    std::vector<std::string> rows;
    std::size_t at = 0;
    while ((at = out.find('>', at)) != std::string::npos) {
      std::size_t end = out.find('\n', at);
      rows.push_back(quiltest::Utf8(out.substr(at + 1, end - at - 1).c_str()));
      at = end;
    }
    return rows;
  }

 private:
  const ResourceDirectory* saved_ = nullptr;
  std::vector<ResourceEntry> entries_;
  ResourceDirectory resources_{};
};

struct ListCase {
  const char* what;
  int (*open)(int mode);
  TableBinding* binding;
  const char* file;
  const char* fields;
  std::vector<std::string> rows;
};

std::vector<ListCase> Lists() {
  return {
      {"tax offices", OpenTaxOfficesTable, &TaxOfficesBinding, "Q5USKA.DBF", "XML,SKN,NAZ,KOD,ULI",
       {"0202|US W BOLESŁAWCU|URZĄD SKARBOWY W BOLESŁAWCU|1|", "1433|US WARSZAWA-MOKOTÓW|URZĄD SKARBOWY WARSZAWA-MOKOTÓW|2|",
        "3271|ZACHODNIOPOM. US W SZCZECINIE|ZACHODNIOPOMORSKI URZĄD SKARBOWY W SZCZECINIE|3|"}},
      {"countries", OpenCountriesTable, &CountriesBinding, "Q5KRAJ.DBF", "KKR,SUE,KRA,KOD",
       {"CW|N|CURAÇAO|ANG", "DE|T|NIEMCY|EUR", "PL|T|POLSKA|PLN"}},
  };
}

TEST_F(OfficialListsTest, ANewTableIsFilledFromItsListOnceAndStaysFilled) {
  for (const ListCase& c : Lists()) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.open(0), 0);
    EXPECT_EQ(d4reccount(c.binding->table), static_cast<int32_t>(c.rows.size()));
    Close(c.binding);
    EXPECT_EQ(Rows(c.file, c.fields), c.rows);
    // Opened again: the table has its records, nothing is added.
    ASSERT_EQ(c.open(0), 0);
    Close(c.binding);
    EXPECT_EQ(Rows(c.file, c.fields), c.rows);
  }
  // The tags were kept with the records: the offices by code, the countries by name.
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  d4tag_select(TaxOfficesBinding.table, TaxOfficesBinding.tags[1]);
  EXPECT_EQ(d4seek(TaxOfficesBinding.table, "1433"), 0);
  EXPECT_EQ(d4recno(TaxOfficesBinding.table), 2);
  ASSERT_EQ(OpenCountriesTable(0), 0);
  d4tag_select(CountriesBinding.table, CountriesBinding.tags[1]);
  std::string key = Utf8ToCodePage("CURAÇAO");
  key.resize(30, ' ');
  EXPECT_EQ(d4seek(CountriesBinding.table, key.c_str()), 0);
  EXPECT_EQ(d4recno(CountriesBinding.table), 1);
}

TEST_F(OfficialListsTest, OnlyATableWithoutRecordsIsFilledAndTheServiceRebuildAddsNothing) {
  for (const ListCase& c : Lists()) {
    SCOPED_TRACE(c.what);
    // Made by a program without the lists: created empty.
    UseLists(false);
    ASSERT_EQ(c.open(0), 0);
    EXPECT_EQ(d4reccount(c.binding->table), 0);
    Close(c.binding);
    // The service rebuilds the index and adds no record.
    UseLists(true);
    ASSERT_EQ(c.open(kOpenRebuildIndex | kOpenNoCreate), 0);
    EXPECT_EQ(d4reccount(c.binding->table), 0);
    Close(c.binding);
    // The next ordinary open fills it.
    ASSERT_EQ(c.open(0), 0);
    Close(c.binding);
    EXPECT_EQ(Rows(c.file, c.fields), c.rows);
  }
  // A table with a record of its own is left as it is.
  fs::remove(dir->file("common/Q5USKA.DBF"));
  fs::remove(dir->file("common/Q5USKA.MDX"));
  UseLists(false);
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  DbfTable* t = TaxOfficesBinding.table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(d4field(t, "XML"), "9999");
  f4assign(d4field(t, "NAZ"), "WŁASNY"_cp);
  ASSERT_EQ(d4append(t), 0);
  Close(&TaxOfficesBinding);
  UseLists(true);
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  Close(&TaxOfficesBinding);
  EXPECT_EQ(Rows("Q5USKA.DBF", "XML,NAZ"), (std::vector<std::string>{"9999|WŁASNY"}));
}

// A foreign NIP's prefix is looked up in the countries table of a fresh
// installation: the first lookup makes the table, fills it from the list
// and closes it again; an open table is used where it stands.
TEST_F(OfficialListsTest, AForeignPrefixIsLookedUpInTheListOfAFreshInstallation) {
  ASSERT_FALSE(fs::exists(dir->file("common/Q5KRAJ.DBF")));
  struct Case {
    const char* nip;
    int expected;
  } cases[] = {{"DE123456789", 1}, {"CW123456", 2}, {"XX123456", 3}, {"de123456789", 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(CheckNipText(c.nip), c.expected) << c.nip;
    EXPECT_EQ(CountriesBinding.table, nullptr) << c.nip;
  }
  EXPECT_EQ(Rows("Q5KRAJ.DBF", "KKR,SUE,KRA"),
            (std::vector<std::string>{"CW|N|CURAÇAO", "DE|T|NIEMCY", "PL|T|POLSKA"}));
  ASSERT_EQ(OpenCountriesTable(0), 0);
  d4tag_select(CountriesBinding.table, CountriesBinding.tags[1]);
  d4go(CountriesBinding.table, 3);
  EXPECT_EQ(CheckNipText("DE123456789"), 1);
  ASSERT_NE(CountriesBinding.table, nullptr);
  EXPECT_EQ(d4recno(CountriesBinding.table), 3);
  EXPECT_EQ(d4tag_selected(CountriesBinding.table), CountriesBinding.tags[1]);
  Close(&CountriesBinding);
}

// A new installation knows the currencies of its countries: a euro amount
// is entered without the user filling the countries in first.
TEST_F(OfficialListsTest, TheCurrencyOfACountryOfTheListIsAKnownCurrencyCode) {
  ASSERT_FALSE(fs::exists(dir->file("common/Q5KRAJ.DBF")));
  struct Case {
    const char* text;
    int result;
  } cases[] = {{"EUR", 0}, {"eur", 0}, {"ANG", 0}, {"USD", -1}};
  for (const Case& c : cases) {
    char text[4];
    std::memcpy(text, c.text, 4);
    EntryField field{};
    field.data = text;
    field.dataLength = 3;
    field.width = 3;
    EXPECT_EQ(ValidCurrencyCode(&field), c.result) << c.text;
  }
}

// The lists the program ships agree with the code lists of the schemas:
// every office with its code and name, every country with its code, its name
// (or a shorter form where the name does not fit), its EU mark and a
// currency the JPK schemas know.
TEST_F(OfficialListsTest, CommittedListsAgreeWithTheSchemasCodeLists) {
  std::string out;
  int rc = quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tools/official_lists/official_lists.py check '" + kXsd +
                             std::string("' ") + QUIL_SOURCE_DIR + " 2>&1",
                         &out);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(out, "ok\n");
}

}  // namespace
