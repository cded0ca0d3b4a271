// The ORD-ZU attachment in a declaration's XML: schema data by edition and
// year, the reason text, and the written file checked with xmllint.
#include "common/decl/ord_zu.h"

#include <filesystem>
#include <string>

#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/io/xml_writer.h"
#include "env/text/cp_literal.h"
#include "platform/keys.h"
#include "tests/common/decl/decl_fixture.h"

namespace QUIL_FILE_SCOPE {

using decltest::DeclTest;

// Writes the attachment from five reason fields of a one-table fixture and checks the resulting
// XML as text. Written wraps the attachment in a root element, closes the file, has xmllint parse
// it and returns its content. The remaining tests edit the reasons through their window with
// queued keys and compare the joined text, the stored record or the message shown. The reason
// pointers refer to the current record buffer, so whatever moves or rereads the record changes
// what they yield.
class OrdZuTest : public DeclTest {
 protected:
  void SetUp() override {
    DeclTest::SetUp();
    DbfFieldInfo fields[] = {{"U1", 'C', 60, 0}, {"U2", 'C', 60, 0}, {"U3", 'C', 60, 0}, {"U4", 'C', 60, 0},
                             {"U5", 'C', 60, 0}, {nullptr, 0, 0, 0}};
    t = d4create(s, "DEKL.DBF", fields, nullptr);
    ASSERT_NE(t, nullptr);
    d4blank(t);
    // d4field_j counts fields from 1, so reasons[0] is U1 and reasons[4] is U5.
    for (int i = 0; i < 5; ++i) reasons[i] = d4field_j(t, i + 1);
  }
  // The attachment inside a root element, as a declaration writer puts it.
  std::string Written(int edition) {
    const std::string path = dir->file("dekl.xml");
    EXPECT_EQ(XmlOpen(path.c_str()), 1);
    XmlElement(0, kXmlOpenTag, "Deklaracja");
    WriteOrdZuXml(edition, 1, reasons);
    XmlElement(0, 0, "Deklaracja");
    EXPECT_EQ(XmlClose(), 0);
    std::string out;
    // With --noout xmllint only parses the file, and its exit code is 0 when the XML is well
    // formed.
    EXPECT_EQ(quiltest::Run("xmllint --noout '" + path + "' 2>&1", &out), 0) << out;
    return quiltest::ReadFile(path);
  }
  DbfTable* t = nullptr;
  DbfField* reasons[5] = {};
};

TEST_F(OrdZuTest, EditionsGiveTheirSchemaVersionsAndNamespaces) {
  struct Case {
    int edition, year;
    const char* kod;
    const char* version;
    const char* ns;
  };
  // Edition 310 gives the same data in 2017 and 2025, while edition 2 depends on the year: schema
  // 1-0E for 2017 and 2-0E for 2018, each with its own namespace.
  const Case cases[] = {
      {310, 2017, "ORD-ZU (3)", "10-0E", "mf/2022/09/13/eD/ORDZU/"},
      {310, 2025, "ORD-ZU (3)", "10-0E", "mf/2022/09/13/eD/ORDZU/"},
      {311, 2025, "ORD-ZU (3)", "11-0E", "mf/2024/07/08/eD/ORDZU/"},
      {33, 2020, "ORD-ZU (3)", "3-0E", "mf/2020/03/25/eD/ORDZU/"},
      {2, 2017, "ORD-ZU (2)", "1-0E", "mf/2016/02/05/eD/ORDZU/"},
      {2, 2018, "ORD-ZU (2)", "2-0E", "mf/2018/08/24/eD/ORDZU/"},
  };
  f4assign(reasons[0], "Korekta omyłki pisarskiej"_cp);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.edition) + "/" + std::to_string(c.year));
    SetYear(c.year);
    std::string xml = Written(c.edition);
    EXPECT_NE(xml.find(std::string("<KodFormularza kodSystemowy=\"") + c.kod + "\" wersjaSchemy=\"" + c.version +
                       "\">ORD-ZU</KodFormularza>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find(std::string("xmlns:zzu=\"http://crd.gov.pl/xml/schematy/dziedzinowe/") + c.ns + "\""),
              std::string::npos)
        << xml;
    // Index 8 of "ORD-ZU (3)" is the digit in the brackets, which must also appear as the form
    // variant.
    EXPECT_NE(xml.find(std::string("<WariantFormularza>") + c.kod[8] + "</WariantFormularza>"), std::string::npos);
  }
}

TEST_F(OrdZuTest, TheReasonLinesAreJoinedWithoutEmptyOnes) {
  f4assign(reasons[2], "  tylko trzecia linia  ");
  EXPECT_EQ(std::string(OrdZuReasonText(reasons)), "tylko trzecia linia");
  std::string xml = Written(310);
  EXPECT_NE(xml.find("\t\t\t\t\t<P_13>tylko trzecia linia</P_13>\n"), std::string::npos) << xml;
  EXPECT_NE(xml.find("\t<Zalaczniki>\n\t\t\t<Zalacznik_ORD-ZU xmlns:zzu="), std::string::npos) << xml;
  f4assign(reasons[0], "pierwsza");
  f4assign(reasons[4], "piąta"_cp);
  EXPECT_EQ(quiltest::Utf8(OrdZuReasonText(reasons)), "pierwsza tylko trzecia linia piąta");
}

TEST_F(OrdZuTest, PrefixedNamesCarryTheZzuPrefix) {
  f4assign(reasons[0], "powód"_cp);
  // The mode is global, so it is set back right after writing; otherwise later documents would
  // carry prefixed names too.
  XmlPrefixMode = 1;
  std::string xml = Written(310);
  XmlPrefixMode = 0;
  EXPECT_NE(xml.find("<zzu:Zalacznik_ORD-ZU xmlns:zzu="), std::string::npos) << xml;
  EXPECT_NE(xml.find("<zzu:P_13>powód</zzu:P_13>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("</zzu:Zalacznik_ORD-ZU>"), std::string::npos) << xml;
}

// Two Down keys lead to the third line, yet the joined text starts directly with the typed words
// because empty lines are skipped.
TEST_F(OrdZuTest, TheReasonsAreWrittenInTheirWindowAndKeptOnF2) {
  uitest::Key(kKeyDown);
  uitest::Key(kKeyDown);
  uitest::Type("omyłka w kwocie");
  uitest::Snap();
  uitest::Key(kKeyF2);
  EXPECT_EQ(EditOrdZuReasons(reasons), kKeyF2);
  auto shown = TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Przyczyny złożenia korekty:"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("ORD-ZU"), std::string::npos);
  EXPECT_EQ(quiltest::Utf8(OrdZuReasonText(reasons)), "omyłka w kwocie");
  uitest::Key(kKeyEsc);
  EXPECT_EQ(EditOrdZuReasons(reasons), kKeyEsc);
}

// Stored with the record on F2; after Esc the record is read back, so that
// nothing typed in the window is kept in it or written later.
TEST_F(OrdZuTest, TheReasonsAreStoredOnF2AndForgottenOnEsc) {
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(reasons[0], "stary");
  ASSERT_EQ(d4append(t), 0);
  // The row must be on disk before the window opens, since Esc restores the old reason by reading
  // the record back.
  ASSERT_EQ(d4flush(t), 0);
  uitest::Key(0x19);  // Ctrl+Y clears the line
  uitest::Type("nowy");
  uitest::Key(kKeyEsc);
  EXPECT_FALSE(StoreOrdZuReasons(t, reasons));
  EXPECT_EQ(quiltest::Utf8(OrdZuReasonText(reasons)), "stary");
  // A negative flag makes d4changed report the state without setting it: the reread buffer must
  // not count as changed, or a later move could write it.
  EXPECT_EQ(d4changed(t, -1), 0);
  uitest::Key(0x19);  // Ctrl+Y clears the line
  uitest::Type("nowy");
  uitest::Key(kKeyF2);
  EXPECT_TRUE(StoreOrdZuReasons(t, reasons));
  ASSERT_EQ(d4go(t, 1), 0);
  EXPECT_NE(quiltest::Utf8(OrdZuReasonText(reasons)).find("nowy"), std::string::npos);
}

TEST_F(OrdZuTest, EmptyReasonsHaveNothingToPrint) {
  // A line of blanks counts as empty, so the print ends with the message and returns 0 before the
  // options dialog could create its store.
  f4assign(reasons[1], "   ");
  Answer(kKeyEsc);
  EXPECT_EQ(PrintOrdZuForm(reasons, 8, 1, 1, 3), 0);
  EXPECT_TRUE(Shows(TakeShown(), "Brak danych dla wydruku ORD-ZU."));
  EXPECT_FALSE(std::filesystem::exists(Firm("Q5PADE.DBF"))) << "no print options are asked";
}

}  // namespace
