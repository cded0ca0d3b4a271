// The XML subject blocks and their helpers: address checks, the identifier
// choices of a natural person, a firm abroad, prefixes and small texts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

// Every test gets its own "common" and "firm" directories, a started table engine and a virtual
// clock. The table bindings and XmlPrefixMode outlive a test, so TearDown has to put them back.
class XmlSubjectTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    s = &env->engineSettings;
    d4init(s);
    platform::SetVirtualClock(true);
    for (const char* d : {"common", "firm"}) fs::create_directory(dir->file(d));
    // fs::canonical throws for a path that does not exist, so both directories are created first.
    // It returns no trailing slash, hence the one appended for dataDir.
    std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", fs::canonical(dir->file("common")).c_str());
    SplitPathInto((fs::canonical(dir->file("firm")).string() + "/").c_str(), &env->dataDir);
    ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
    uitest::DeskWindow();
    XmlPrefixMode = 0;
  }
  void TearDown() override {
    XmlPrefixMode = 0;
    platform::HeadlessClearScript();
    d4close_all(s);
    // Closing the tables does not count as clearing the bindings, so they are set to null by hand.
    // OfficeCodeOfFourDigitsNeedsNoTable relies on finding its binding null.
    TaxpayerBinding.table = TaxOfficesBinding.table = CountriesBinding.table = nullptr;
    s->errorCode = 0;
    d4init_undo(s);
    platform::SetVirtualClock(false);
    UiScreen::TearDown();
  }
  // Appends one record and leaves it current, so a test can read or change its fields through
  // d4field. Fields not named in values stay blank, which is how the tests get a missing town,
  // surname or birth date. A failed ASSERT here ends only this helper, not the calling test.
  void Taxpayer(std::initializer_list<std::pair<const char*, const char*>> values) {
    OpenTaxpayerTable();
    DbfTable* t = TaxpayerBinding.table;
    ASSERT_NE(t, nullptr);
    s->errorCode = 0;
    d4append_start(t, 0);
    d4blank(t);
    for (auto& [n, v] : values) f4assign(d4field(t, n), Utf8ToCodePage(v).c_str());
    d4append(t);
  }
  // The subject writers take no file argument and rely on a document being open, so write runs
  // between XmlOpen and XmlClose. Each call reuses out.xml, but the text comes back as a copy.
  template <class Write>
  std::string Xml(Write write) {
    std::string path = dir->file("out.xml");
    EXPECT_EQ(XmlOpen(path.c_str()), 1);
    write();
    EXPECT_EQ(XmlClose(), 0);
    // The subject blocks alone, outside the declaration they belong in.
    quiltest::LeaveXmlUnjudged(path);
    return quiltest::ReadFile(path);
  }
  EngineSettings* s = nullptr;
};

TEST_F(XmlSubjectTest, PolishAddressMissingCommuneWarnsWithItsLine) {
  // The key is queued before the call because the warning waits for it inside CheckPolishAddress.
  uitest::Snap();
  uitest::Key(kKeyEnter);
  EXPECT_EQ(CheckPolishAddress("POLSKA", "MAZOWIECKIE", "Radom", "", "5", "Radom", "26-600", "", kAddressFirm, 1), 0);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  // (The title's text is the main program's message; this library's tests
  // have only the missing parts.)
  EXPECT_NE(uitest::Snapshots()[0].find("gmina"), std::string::npos);
  EXPECT_EQ(uitest::Snapshots()[0].find("powiat"), std::string::npos);
  // The country matches whatever its case and surrounding blanks, and one letter is enough for
  // each of the next three parts. The eighth argument is blank here too, so it is not required.
  EXPECT_EQ(CheckPolishAddress(" polska ", "M", "R", "G", "5", "Radom", "26-600", "", kAddressFirm, 1), 1);
  EXPECT_EQ(CheckForeignAddress("NIEMCY", "Berlin", kAddressFirm, 0), 1);
  EXPECT_EQ(CheckForeignAddress("POLSKA", "Berlin", kAddressFirm, 0), 0);
}

TEST_F(XmlSubjectTest, FirmAbroadWithoutTownWritesAdresZagrWithoutTown) {
  Taxpayer({{"NIP", "5260250274"}, {"NA1", "Firma"}, {"KRA", "NIEMCY"}, {"ULI", "Hauptstr."}, {"NRD", "1"}});
  XmlPrefixMode = 1;
  uitest::Key(kKeyEnter);  // the address warning
  uitest::Key(kKeyEnter);  // no countries table: the country code is told missing
  std::string xml = Xml([] { WriteFirmSubjectXml(1, 1, 0); });
  EXPECT_NE(xml.find("<etd:AdresZagr>"), std::string::npos);
  // The bare name is searched for, so an empty element would fail the test as well.
  EXPECT_EQ(xml.find("Miejscowosc"), std::string::npos);
  EXPECT_NE(xml.find("<etd:Ulica>Hauptstr.</etd:Ulica>"), std::string::npos);
  EXPECT_NE(xml.find("<etd:AdresZamieszkaniaSiedziby"), std::string::npos);
  EXPECT_NE(xml.find("</etd:AdresZamieszkaniaSiedziby>"), std::string::npos);
  EXPECT_NE(xml.find("<etd:OsobaNiefizyczna>"), std::string::npos);
}

// With both numbers present the NIP wins and is written without its hyphens. Once it is blank, the
// PESEL takes its place.
TEST_F(XmlSubjectTest, NaturalPersonIdentifierChoice) {
  Taxpayer({{"NIP", "526-025-02-74"}, {"IM1F", "Jan"}, {"NAZF", "Kowalski"}, {"NRPF", "44051401359"}});
  DbfTable* t = TaxpayerBinding.table;
  XmlPrefixMode = 1;
  std::string xml = Xml([&] {
    WriteOsobaFizycznaXml(2, d4field(t, "NIP"), d4field(t, "IM1F"), d4field(t, "NAZF"), d4field(t, "DATF"),
                          d4field(t, "NRPF"), 1, 1);
  });
  EXPECT_NE(xml.find("<etd:NIP>5260250274</etd:NIP>"), std::string::npos);
  EXPECT_EQ(xml.find("PESEL"), std::string::npos);
  // A blank birth date leaves an empty element here, whereas WritePersonIdXml omits it.
  EXPECT_NE(xml.find("<etd:DataUrodzenia/>"), std::string::npos);
  f4assign(d4field(t, "NIP"), " ");
  xml = Xml([&] {
    WriteOsobaFizycznaXml(2, d4field(t, "NIP"), d4field(t, "IM1F"), d4field(t, "NAZF"), d4field(t, "DATF"),
                          d4field(t, "NRPF"), 1, 1);
  });
  EXPECT_NE(xml.find("<etd:PESEL>44051401359</etd:PESEL>"), std::string::npos);
  EXPECT_EQ(xml.find("<etd:NIP"), std::string::npos);
}

// A blank date of birth is left out (an empty date is valid in no schema);
// the blank names stay as empty elements.
TEST_F(XmlSubjectTest, APersonsBlankBirthDateIsLeftOut) {
  Taxpayer({{"NIP", "526-025-02-74"}, {"IM1F", "Jan"}});
  DbfTable* t = TaxpayerBinding.table;
  XmlPrefixMode = 1;
  auto person = [&] {
    return Xml([&] { WritePersonIdXml(2, d4field(t, "NIP"), d4field(t, "IM1F"), d4field(t, "NAZF"), d4field(t, "DATF")); });
  };
  std::string xml = person();
  EXPECT_EQ(xml.find("DataUrodzenia"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<etd:Nazwisko/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<etd:NIP>5260250274</etd:NIP>"), std::string::npos) << xml;
  f4assign(d4field(t, "DATF"), "19700115");
  EXPECT_NE(person().find("<etd:DataUrodzenia>1970-01-15</etd:DataUrodzenia>"), std::string::npos);
}

TEST_F(XmlSubjectTest, PrefixesAndSmallTexts) {
  EXPECT_STREQ(NsPrefixEtd("NIP"), "NIP");
  XmlPrefixMode = 1;
  EXPECT_STREQ(NsPrefixEtd("NIP"), "etd:NIP");
  EXPECT_STREQ(NsPrefixZb36lx(17, "A"), "zb36l:A");
  EXPECT_STREQ(NsPrefixZb36lx(18, "A"), "zb36x:A");
  EXPECT_STREQ(NsPrefixZwz36(1, "A"), "zwz36x:A");
  EXPECT_STREQ(FieldByIndex(0, nullptr), "");
  struct Case {
    // Non-digits are dropped, then the last ten digits are kept or zeros are put in front: 12-34
    // becomes 1234 and then 0000001234, while twelve digits lose the first two. Text without
    // digits gives an empty string, not ten zeros.
    const char *in, *out;
  } digits[] = {{"123456789012", "3456789012"}, {"abc", ""}, {"12-34", "0000001234"}, {"", ""}};
  for (const Case& c : digits) EXPECT_STREQ(ZeroPaddedDigits(c.in), c.out) << c.in;
  std::string name = Utf8ToCodePage("Żółw & Syn-1");
  // Blank, ampersand and blank become one underscore each, hence three in a row. Polish letters
  // fall back to their base letters.
  EXPECT_STREQ(SafeFileName(name.data()), "Zolw___Syn-1");
  EXPECT_EQ(std::strlen(IsoTimestamp()), 19u);
}

TEST_F(XmlSubjectTest, OfficeCodeOfFourDigitsNeedsNoTable) {
  // Four leading digits are the code itself, so the table is neither opened nor created on disk.
  EXPECT_STREQ(TaxOfficeCode("1402xxxx", nullptr), "1402");
  EXPECT_EQ(TaxOfficesBinding.table, nullptr);
  EXPECT_FALSE(fs::exists(dir->file("common/Q5USKA.DBF")));
  uitest::Snap();
  uitest::Key(kKeyEnter);
  EXPECT_STREQ(TaxOfficeCode("    ", nullptr), "");
  // The warning was shown (its text is the main program's message).
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("UWAGA"), std::string::npos);
}

}  // namespace
