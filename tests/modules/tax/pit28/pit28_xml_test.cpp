// The PIT-28 e-declarations of variants 26, 25 and 24: the file of a
// computed return read by xmllint (header, subject, the boxes and their
// rules), the register row and the return's marks, the second file of a
// year as a correction, and the refusals that write and register nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/keyboard.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/pit28/pit28_xml.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Stores PIT-28 returns in test tables, runs the XML writers on them and reads the resulting files
// back through XPath. A test fills the return with OpenReturn and Put, queues the keys the
// writer's boxes will wait for, runs the writer inside RunScreen, and then checks the file, the
// register and the return's own fields. The keys must be queued first, because RunScreen comes
// back after the writer has finished. The tables' current records are shared by test and writer,
// so tests that add attachment rows go back to record 1 of the return before writing. Tests
// covering several years call TearDown and SetUp themselves between them.
class Pit28Xml : public pit28test::Pit28Return {
 protected:
  // The 8.5 % fixture: own business 200000.00, contributions 12000.00,
  // health 8000.00, paid 15000.
  void FixtureReturn(int year) {
    // A failed ASSERT_ in this helper leaves the helper and not the test that called it, so the
    // test goes on with whatever had been stored by then.
    OpenReturn(year);
    // Some values are entered in a form the file must not show: the NIP has dashes and is expected
    // as 1234563218, and the mixed-case names are expected in capitals. "Żółta" must become
    // "ŻÓŁTA", which proves the capitals for Polish letters as well.
    Put({{"L01", std::to_string(year)}, {"D01", "123-456-32-18"}, {"F01", "Kowalski"}, {"E03", "Jan"},
         {"DA1", "19800101"}, {"F02", "MAZOWIECKIE"}, {"F03", "WARSZAWA"}, {"F04", "WARSZAWA"}, {"F05", "Żółta"},
         {"C01", "5"}, {"F06", "WARSZAWA"}, {"B01", "00-001"}, {"A03", "3"},
         {"O03", "200000"}, {"O47", "12000"}, {"N.O84", "8000"}, {"N14", "15000"}});
    const Pit28Variant* v = FindPit28Variant(year);
    ASSERT_NE(v, nullptr);
    // A variant may have no compute function. A test of such a year has to put the computed
    // amounts in by hand after this call, as the 2021 tests do with O08 and N12.
    if (v->compute) RunScreen([&] { v->compute(); });
    // Both halves of the return, its data and its amounts, are written to record 1 of their
    // tables, the record the tests later return to with d4go.
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  }
  int Write(int (*writer)(int)) {
    // Starts at -1, a value the tests never expect, so a writer that did not run cannot be taken
    // for one that returned 0 or 1.
    int rc = -1;
    Key(kKeyEnter);  // the information at the end
    RunScreen([&] { rc = writer(1); });
    return rc;
  }
};

// Follows one return through two files: the first submission with all its amounts, then a
// correction of the same year. The first part also fixes the success signs of variant 26, a result
// of 1 and "T" in A13.
TEST_F(Pit28Xml, The2023FileOfTheFixtureReturn) {
  FixtureReturn(2023);
  ASSERT_EQ(Write(WritePit28XmlV26), 1) << AllShots();
  EXPECT_EQ(Text("A13"), "T");
  // The name is built from the year, the correction number in brackets and the taxpayer's name in
  // capitals. The correction further down has (1) here, so it does not replace the first file.
  const std::string path = FileNamed("PIT-28 2023(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(path.empty()) << AllShots();
  std::string lint;
  ASSERT_EQ(Lint(path, &lint), 0) << lint;
  // Elements are matched by local-name() because the document has a namespace; a plain element
  // name in XPath 1.0 would match nothing.
  EXPECT_EQ(Q(path, "string(//*[local-name()='KodFormularza']/@kodSystemowy)"), "PIT-28 (26)");
  EXPECT_EQ(Q(path, "string(//*[local-name()='KodFormularza']/@kodPodatku)"), "PPE");
  EXPECT_EQ(Q(path, "string(//*[local-name()='KodFormularza']/@wersjaSchemy)"), "1-0E");
  EXPECT_EQ(Q(path, "namespace-uri(/*)"), "http://crd.gov.pl/wzor/2023/11/10/12989/");
  EXPECT_EQ(Q(path, "string(//*[local-name()='CelZlozenia'])"), "1");
  EXPECT_EQ(Q(path, "string(//*[local-name()='CelZlozenia']/@poz)"), "P_6");
  EXPECT_EQ(Q(path, "string(//*[local-name()='KodUrzedu'])"), "1207");
  EXPECT_EQ(Q(path, "string(//*[local-name()='OsobaFizyczna']/*[local-name()='NIP'])"), "1234563218");
  EXPECT_EQ(Q(path, "string(//*[local-name()='Nazwisko'])"), "KOWALSKI");
  EXPECT_EQ(Q(path, "string(//*[local-name()='Ulica'])"), "ŻÓŁTA");
  EXPECT_FALSE(Has(path, "P_6A"));
  // The chain of the computation in numbers: 200000.00 less contributions of 12000.00 gives
  // 188000.00 (P_99), less health of 8000.00 gives 180000.00 (P_134). At 8.5 % that is a tax of
  // 15300.00 (P_214), and with 15000 already paid (P_235) 300 remains (P_236). From P_199 on, some
  // boxes hold whole zlotys without decimals, so the text has to match exactly, not just the
  // amount.
  const std::pair<const char*, const char*> boxes[] = {
      {"P_27", "200000.00"}, {"P_34", "200000.00"}, {"P_54", "200000.00"}, {"P_62", "200000.00"},
      {"P_73", "0.00"},      {"P_78", "100.00"},    {"P_97", "12000.00"},  {"P_99", "188000.00"},
      {"P_101", "188000.00"}, {"P_103", "12000.00"}, {"P_104", "8000.00"}, {"P_106", "8000.00"},
      {"P_111", "12000.00"}, {"P_122", "8000.00"},  {"P_134", "180000.00"}, {"P_143", "180000.00"},
      {"P_174", "180000.00"}, {"P_182", "180000.00"}, {"P_199", "180000"}, {"P_214", "15300.00"},
      {"P_223", "15300.00"}, {"P_227", "15300.00"}, {"P_229", "15300.00"}, {"P_231", "15300"},
      {"P_234", "3"},        {"P_235", "15000"},    {"P_236", "300"}};
  for (const auto& [box, value] : boxes) EXPECT_EQ(Box(path, box), value) << box;
  // Boxes that must be missing altogether. Box compares a text, so a box written empty or as zero
  // is told from a missing one by Has.
  for (const char* absent : {"P_237", "P_25", "P_35", "P_144", "P_157", "P_184", "P_252", "P_257", "P_260"})
    EXPECT_FALSE(Has(path, absent)) << absent;
  EXPECT_EQ(Q(path, "count(//*[local-name()='Zalaczniki'])"), "0");
  // The register row and the return's link to it.
  const std::vector<std::string> rows = Register("KDE,ROK");
  // Exactly one row: one export must not register itself twice. The 13 is the register's kind for
  // a PIT-28; the PIT-28S of 2018 gets 24.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "13|2023");
  EXPECT_NE(Amount("N49"), 0);
  // After the first file was sent, the next one is a correction.
  ASSERT_EQ(d4go(EFilingRegisterBinding.table, 1), 0);
  // The sent mark is set straight in the register row, since nothing is really sent here.
  f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
  ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
  // A01 becomes the purpose of the file, CelZlozenia 2 in place of 1. A02 is the correction's
  // number, found both in the file name and in box P_6A, which the first file did not have.
  Put({{"A01", "2"}, {"A02", "1"}});
  ASSERT_EQ(Write(WritePit28XmlV26), 1) << AllShots();
  const std::string second = FileNamed("PIT-28 2023(1) KOWALSKI JAN.xml");
  ASSERT_FALSE(second.empty()) << AllShots();
  EXPECT_EQ(Q(second, "string(//*[local-name()='CelZlozenia'])"), "2");
  EXPECT_EQ(Box(second, "P_6A"), "1");
}

// Variant 26 serves two years with different schemas: the same writer has to pick the namespace
// and schema version from the year, 1-0E for 2023 and 2-0E for 2024. The 2022 and 2021 returns
// then go through their own writers.
TEST_F(Pit28Xml, The2024EditionAnd2022And2021Variants) {
  FixtureReturn(2024);
  ASSERT_EQ(Write(WritePit28XmlV26), 1) << AllShots();
  std::string path = FileNamed("PIT-28 2024(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(Q(path, "namespace-uri(/*)"), "http://crd.gov.pl/wzor/2024/10/29/13558/");
  EXPECT_EQ(Q(path, "string(//*[local-name()='KodFormularza']/@wersjaSchemy)"), "2-0E");
  // The fixture is rebuilt by hand so the next year does not meet the tables and files of the one
  // before; the count of one register row at the end depends on it. SetUp has to follow TearDown,
  // because the framework calls TearDown once more when the test ends.
  TearDown();
  SetUp();
  FixtureReturn(2022);
  ASSERT_EQ(Write(WritePit28XmlV25), 1) << AllShots();
  path = FileNamed("PIT-28 2022(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(path.empty());
  std::string lint;
  EXPECT_EQ(Lint(path, &lint), 0) << lint;
  EXPECT_EQ(Q(path, "namespace-uri(/*)"), "http://crd.gov.pl/wzor/2022/11/09/11893/");
  EXPECT_EQ(Q(path, "string(//*[local-name()='KodFormularza']/@kodSystemowy)"), "PIT-28 (25)");
  EXPECT_EQ(Box(path, "P_27"), "200000.00");
  EXPECT_EQ(Box(path, "P_34"), "200000.00");
  TearDown();
  SetUp();
  // Variant 24 (computed by the older years' code) writes and registers its
  // file but leaves A13 alone.
  FixtureReturn(2021);
  // The amounts a computation would have left: 15300 is 8.5 % of 180000. They come back as P_21
  // with decimals and P_194 without.
  Put({{"O08", "200000"}, {"N12", "15300"}});
  // Here 0 is the result of a successful export, while variant 26 returns 0 for a refusal. For the
  // older variants the result therefore proves nothing by itself; the file and the register row
  // do.
  ASSERT_EQ(Write(WritePit28XmlV24), 0) << AllShots();
  EXPECT_NE(Text("A13"), "T");
  path = FileNamed("PIT-28 2021(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(path.empty()) << AllShots();
  EXPECT_EQ(Lint(path, &lint), 0) << lint;
  EXPECT_EQ(Q(path, "namespace-uri(/*)"), "http://crd.gov.pl/wzor/2022/01/10/11216/");
  EXPECT_EQ(Box(path, "P_21"), "200000.00");
  EXPECT_EQ(Box(path, "P_194"), "15300");
  EXPECT_EQ(Register("KDE").size(), 1u);
}

// The PIT-28/B attachment of a 2023 file: one partnership group with its
// rates and shares, the taxpayer's totals by rate (the others 0.00).
TEST_F(Pit28Xml, The2023FileEmbedsThePit28BAttachment) {
  FixtureReturn(2023);
  // The last three amounts are the 50 % share of the first three: 200000 gives 100000, 50000 gives
  // 25000 and 150000 gives 75000. O03 is left out on purpose of the checks below, where its
  // element P_C12 must be absent.
  Attachment('2', 1, {{"M01", "50"}, {"O01", "200000"}, {"O02", "50000"}, {"O04", "150000"}, {"O14", "100000"},
                      {"O15", "25000"}, {"O17", "75000"}});
  // Text with Polish letters is converted by hand, because f4assign stores the bytes as they are
  // and the tables hold the code page, not UTF-8.
  f4assign(Field(&ReturnAttachmentsBinding, "I01"), Utf8ToCodePage("ABC SPÓŁKA CYWILNA").c_str());
  f4assign(Field(&ReturnAttachmentsBinding, "D03"), "5250000015");
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  AppendBlank(&ReturnAttachmentDetailsBinding);
  // The detail row is tied to its attachment by record number, so the attachment row must exist
  // and still be the current record when REK is filled.
  f4assign_long(Field(&ReturnAttachmentDetailsBinding, "REK"), d4recno(ReturnAttachmentsBinding.table));
  ASSERT_EQ(d4write(ReturnAttachmentDetailsBinding.table, d4recno(ReturnAttachmentDetailsBinding.table)), 0);
  // Adding attachments works on other tables; this puts the return itself back on the record
  // FixtureReturn wrote before the writer reads it.
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(Write(WritePit28XmlV26), 1) << AllShots();
  const std::string path = FileNamed("PIT-28 2023(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(path.empty()) << AllShots();
  std::string lint;
  ASSERT_EQ(Lint(path, &lint), 0) << lint;
  const std::string b = "//*[local-name()='Zalacznik_PIT-28_B']";
  EXPECT_EQ(Q(path, "namespace-uri(" + b + ")"), "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2023/10/27/eD/PIT28B/");
  // name() keeps the prefix, unlike local-name(), so this line fixes the prefix z28b as well as
  // the element.
  EXPECT_EQ(Q(path, "name(" + b + ")"), "z28b:Zalacznik_PIT-28_B");
  EXPECT_EQ(Q(path, "string(" + b + "//*[local-name()='KodFormularza']/@kodSystemowy)"), "PIT28B (20)");
  // string() of several matches gives the first one, and of none an empty text. For repeated or
  // missing elements a count() is needed beside it.
  auto at = [&](const std::string& element) {
    return Q(path, "string(" + b + "//*[local-name()='" + element + "'])");
  };
  EXPECT_EQ(at("P_6"), "1");
  EXPECT_EQ(Q(path, "count(" + b + "//*[local-name()='P_C'])"), "1");
  const std::pair<const char*, const char*> group[] = {
      {"P_C7", "ABC SPÓŁKA CYWILNA"}, {"P_C8", "5250000015"}, {"P_C9", "50.00"},      {"P_C10", "200000.00"},
      {"P_C11", "50000.00"},          {"P_C13", "150000.00"}, {"P_C29", "100000.00"}, {"P_C30", "25000.00"},
      {"P_C32", "75000.00"}};
  for (const auto& [element, value] : group) EXPECT_EQ(at(element), value) << element;
  // Within the group a rate without an amount is left out, whereas the totals by rate below are
  // written for all rates, with 0.00 where there is nothing.
  EXPECT_EQ(Q(path, "count(" + b + "//*[local-name()='P_C12'])"), "0");
  for (int n = 48; n <= 65; ++n) {
    // With one partnership the totals equal its shares: P_48 repeats the 25000.00 of P_C30 and
    // P_50 the 75000.00 of P_C32.
    const std::string want = n == 48 ? "25000.00" : n == 50 ? "75000.00" : "0.00";
    EXPECT_EQ(at("P_" + std::to_string(n)), want) << n;
  }
}

// A 2022 file embeds its PIT/WZR attachment: parts B and D of business
// activity with their sums; a row of another activity adds nothing.
TEST_F(Pit28Xml, The2022FileEmbedsThePitWzrAttachment) {
  FixtureReturn(2022);
  // The O17 of 300 must not reach the file's sums: part D shows 0.00 and 250.00, and its total
  // P_24 is 250.00, the O21 amount alone.
  Attachment('9', 1, {{"K01", "1"}, {"O03", "1000"}, {"O16", "0"}, {"O17", "300"}, {"O21", "250"}});
  // Each entry with its name, invoice number and date, which the schema
  // requires.
  const std::pair<const char*, const char*> entries[] = {
      {"I01", "GAMMA SP. Z O.O."}, {"I02", "FV 1/2022"}, {"I09", "DELTA"}, {"I10", "FV 9/2021"},
      {"I11", "OMEGA"},            {"I12", "FV 11/2021"}};
  for (const auto& [name, value] : entries) f4assign(Field(&ReturnAttachmentsBinding, name), value);
  // These three O fields hold dates, not amounts. date4long turns the date text into a day number,
  // which is stored as a double like the other numeric fields.
  for (const char* date : {"O01", "O13", "O18"})
    f4assign_double(Field(&ReturnAttachmentsBinding, date), static_cast<double>(date4long("20220110")));
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  // K01 of 2 makes this a row of another activity. If it were counted, P_12 would be 6000.00 and
  // not 1000.00, and a part P_F might appear.
  Attachment('9', 2, {{"K01", "2"}, {"O03", "5000"}});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(Write(WritePit28XmlV25), 1) << AllShots();
  const std::string path = FileNamed("PIT-28 2022(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(path.empty()) << AllShots();
  std::string lint;
  ASSERT_EQ(Lint(path, &lint), 0) << lint;
  const std::string w = "//*[local-name()='Zalacznik_PIT_WZR']";
  EXPECT_EQ(Q(path, "string(" + w + "//*[local-name()='KodFormularza']/@kodSystemowy)"), "PITWZR (2)");
  EXPECT_EQ(Q(path, "string(" + w + "//*[local-name()='KodFormularza']/@wersjaSchemy)"), "2-0E");
  auto at = [&](const std::string& element) {
    return Q(path, "string(" + w + "//*[local-name()='" + element + "'])");
  };
  EXPECT_EQ(at("P_B7"), "GAMMA SP. Z O.O.");
  EXPECT_EQ(at("P_B11"), "1000.00");
  EXPECT_EQ(at("P_12"), "1000.00");
  // Part D: the entry settled after the year only is written with the value
  // 0.00, which the schema requires; the file validates against it.
  EXPECT_EQ(Q(path, "count(" + w + "//*[local-name()='P_D'])"), "2");
  EXPECT_EQ(at("P_D19"), "DELTA");
  EXPECT_EQ(Q(path, "count(" + w + "//*[local-name()='P_D23'])"), "2");
  EXPECT_EQ(at("P_D23"), "0.00");
  // The brackets around the path matter: they pick the second P_D23 of the whole document. Without
  // them [2] would mean a second P_D23 inside the same parent, and there is none.
  EXPECT_EQ(Q(path, "string((" + w + "//*[local-name()='P_D23'])[2])"), "250.00");
  EXPECT_EQ(quiltest::XmlFileErrors(path), "");
  EXPECT_EQ(at("P_24"), "250.00");
  EXPECT_EQ(Q(path, "count(" + w + "//*[local-name()='P_F'])"), "0");

  // Without the second entry's value the entry settled after the year only
  // is still written, the part's sum 0.00.
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  f4assign_double(Field(&ReturnAttachmentsBinding, "O21"), 0);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, 1), 0);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  // The return still has the same year and correction number, so this export writes to the same
  // path. The drop from two P_D to one shows that the file was replaced and not left from the
  // first run.
  ASSERT_EQ(Write(WritePit28XmlV25), 1) << AllShots();
  EXPECT_EQ(Q(path, "count(" + w + "//*[local-name()='P_D'])"), "1");
  EXPECT_EQ(at("P_D19"), "DELTA");
  EXPECT_EQ(at("P_D23"), "0.00");
  EXPECT_EQ(at("P_24"), "0.00");
  EXPECT_EQ(quiltest::XmlFileErrors(path), "");
}

// The 2021 file (variant 24) writes its PIT-28/B in the layout of 2021: a
// partnership with a business total and the thirty stored amounts, the row
// totals summed, the suspension text.
TEST_F(Pit28Xml, The2021FileWritesThePit28BOfItsLayout) {
  FixtureReturn(2021);
  Put({{"O08", "200000"}, {"N12", "15300"}});
  // Apart from O01 and the zero, each amount equals the number of its field, so a wrong mapping is
  // visible at once: 65.00 in P_C15 can come from O65 and from no other field. The box numbers do
  // not run parallel to the field numbers, as O26 goes to P_C39 but O53 to P_40.
  Attachment('2', 1, {{"O01", "1000"}, {"O65", "65"}, {"O26", "26"}, {"O27", "0"}, {"O53", "53"}, {"O64", "64"}});
  f4assign(Field(&ReturnAttachmentsBinding, "I03"), Utf8ToCodePage("SPÓŁKA ZAWIESZONA").c_str());
  f4assign(Field(&ReturnAttachmentsBinding, "H01"), "01-03 2021");
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(Write(WritePit28XmlV24), 0) << AllShots();
  const std::string path = FileNamed("PIT-28 2021(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(path.empty()) << AllShots();
  std::string lint;
  ASSERT_EQ(Lint(path, &lint), 0) << lint;
  const std::string b = "//*[local-name()='Zalacznik_PIT-28_B']";
  EXPECT_EQ(Q(path, "namespace-uri(" + b + ")"), "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PIT28B/");
  EXPECT_EQ(Q(path, "string(" + b + "//*[local-name()='KodFormularza']/@kodSystemowy)"), "PIT28B (18)");
  auto at = [&](const std::string& element) {
    return Q(path, "string(" + b + "//*[local-name()='" + element + "'])");
  };
  EXPECT_EQ(Q(path, "count(" + b + "//*[local-name()='P_C'])"), "1");
  EXPECT_EQ(at("P_C10"), "1000.00");
  EXPECT_EQ(at("P_C15"), "65.00");
  EXPECT_EQ(at("P_C39"), "26.00");
  EXPECT_EQ(at("P_40"), "53.00");
  EXPECT_EQ(at("P_53"), "64.00");
  EXPECT_EQ(at("P_41"), "0.00");
  // Compares the first word of P_54, up to the first blank; what follows it is left open. An
  // element without a blank would give an empty text and fail.
  EXPECT_EQ(Q(path, "substring-before(" + b + "//*[local-name()='P_54'], ' ')"), "SPÓŁKA");
}

// The 2021 file embeds the return's PIT/O in its lump-sum form PPE/OD (26)
// before the PIT-28/B, the donees of both PIT/O rows in it.
TEST_F(Pit28Xml, The2021FileEmbedsThePpeOdAttachment) {
  FixtureReturn(2021);
  Attachment('6', 1, {{"O01", "150"}, {"O27", "100"}, {"O15", "150"}, {"O25", "0"}});
  // These assignments go to the current record, the row just made, so they have to be stored
  // before the next Attachment call moves on to another row.
  f4assign(Field(&ReturnAttachmentsBinding, "D01"), "80010112345");
  f4assign(Field(&ReturnAttachmentsBinding, "E01"), "JAN");
  f4assign(Field(&ReturnAttachmentsBinding, "F01"), "KOWALSKI");
  f4assign(Field(&ReturnAttachmentsBinding, "DA1"), "19800101");
  f4assign(Field(&ReturnAttachmentsBinding, "I01"), "FUNDACJA A");
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  // This row has an amount but no name of a donee, and it still has to give a P_D of its own in
  // the one attachment.
  Attachment('6', 2, {{"O27", "25"}});
  Attachment('2', 1, {{"O01", "1000"}});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(Write(WritePit28XmlV24), 0) << AllShots();
  const std::string path = FileNamed("PIT-28 2021(0) KOWALSKI JAN.xml");
  ASSERT_FALSE(path.empty()) << AllShots();
  std::string lint;
  ASSERT_EQ(Lint(path, &lint), 0) << lint;
  // Addressed by position, not by name: the first child must be the PIT/O and the second the
  // PIT-28/B, so a changed order fails.
  const std::string o = "/*/*[local-name()='Zalaczniki']/*[1]";
  EXPECT_EQ(Q(path, "name(" + o + ")"), "zo28:Zalacznik_PIT_O");
  EXPECT_EQ(Q(path, "string(" + o + "//*[local-name()='KodFormularza']/@kodSystemowy)"), "PPE/OD (26)");
  EXPECT_EQ(Q(path, "count(" + o + "//*[local-name()='P_D'])"), "2");
  EXPECT_EQ(Q(path, "string(" + o + "//*[local-name()='P_40'])"), "150.00");
  EXPECT_EQ(Q(path, "name(/*/*[local-name()='Zalaczniki']/*[2])"), "z28b:Zalacznik_PIT-28_B");
  EXPECT_EQ(Register("KDE").size(), 1u);
}

// A partner without an office, or with an office whose code is not in the
// table: the warning, no file, no register row, no link.
TEST_F(Pit28Xml, RefusalsWriteAndRegisterNothing) {
  const struct {
    long office;
    const char* message;
  } cases[] = {{0, "Brak urzędu skarbowego wspólnika !"}, {9999, "Nie znaleziono kodu urzędu skarbowego."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.office);
    OpenReturn(2023, c.office);
    Put({{"L01", "2023"}, {"F01", "KOWALSKI"}, {"E03", "JAN"}, {"O03", "1000"}});
    Snapshots().clear();
    // Queued ahead of the Enter, so the picture is taken while the message box is still up.
    // Clearing the list first keeps earlier pictures out of the check.
    Snap();
    Key(kKeyEnter);
    int rc = -1;
    RunScreen([&] { rc = WritePit28XmlV26(1); });
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_NE(Snapshots().back().find(c.message), std::string::npos) << AllShots();
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Register("KDE").empty());
    EXPECT_EQ(Amount("N49"), 0);
    EXPECT_NE(Text("A13"), "T");
    TearDown();
    SetUp();
  }
}


// The files of the data folder while a refusal box waits for its key: a
// refused export left its 0-byte "<name>.xml.tmp" there until the box was
// closed.
std::vector<std::string> g_filesAtBox;
// Kept at file scope because the key handler is a plain function pointer and can carry no data of
// the test. The test sets the folder and empties the list before the run.
std::string g_folder;
// Key handler that runs in the middle of the writer, while its box waits. It looks for ".xml"
// anywhere in the path, not just at the end, so a temporary "<name>.xml.tmp" is caught too.
int ListFilesAtTheBox(int, int) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(g_folder))
    if (e.is_regular_file() && e.path().string().find(".xml") != std::string::npos)
      g_filesAtBox.push_back(e.path().filename().string());
  return 0;
}

// Looking at the folder after the export would not be enough, since a temporary file could be gone
// by then. The folder is therefore listed from inside the wait for a key, and once more at the
// end.
TEST_F(Pit28Xml, ARefusedExportLeavesNoFileWhileItsBoxIsUp) {
  constexpr int kListKey = 0x8E00;  // a scan code no key of the program has
  g4set_key_to(kListKey, ListFilesAtTheBox);
  g_folder = dir->file("");
  g_filesAtBox.clear();
  // A taxpayer without his date of birth: refused while the file is written.
  OpenReturn(2023);
  Put({{"L01", "2023"}, {"F01", "KOWALSKI"}, {"E03", "JAN"}, {"D01", "1234563218"}, {"O03", "1000"}});
  Snapshots().clear();
  Snap();
  // The listing has to come before the Enter, which closes the box and lets the writer go on.
  Key(kListKey);
  Key(kKeyEnter);
  RunScreen([&] { WritePit28XmlV26(1); });
  // The key is released before the first ASSERT_, so a failing test cannot leave the handler bound
  // for the tests after it.
  g4set_key_to(kListKey, nullptr);
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_NE(Snapshots().front().find("Brak daty urodzenia osoby:"), std::string::npos) << AllShots();
  // front() is evaluated when the check fails, and then the list has at least one entry, so it is
  // never called on an empty one.
  EXPECT_TRUE(g_filesAtBox.empty()) << g_filesAtBox.front();
  EXPECT_TRUE(Files().empty());
}

// The e-declarations of 2013 to 2020 and the PIT-28S of 2018 from one
// stored return: each year's header, its numbering of the boxes, the sum of
// the shares, the instructions, the post office and the register's kind.
TEST_F(Pit28Xml, EveryOlderYearWritesItsEdition) {
  struct Case {
    int year;
    char kind;
    const char* system;
    const char* ns;
    const char* ownTotal;  // the element of the own business's total
    const char* toPay;
    // The same stored shares, 33.33 in M01 and 40 in M13, are summed by edition: 2013 and 2014
    // give 33.33, 2016 and 2017 give 33.33 + 40 = 73.33, and from 2018 on 100.00 is expected.
    const char* shares;  // P_UDZ
    const char* instructions;
    // Whether the address has the element Poczta. It does up to the PIT-28 of 2018, but not in the
    // PIT-28S of that year or in 2019 and 2020.
    bool postOffice;
    const char* file;
    const char* registerRow;
  };
  const Case cases[] = {
      {2013, '1', "PIT-28 (17)", "http://crd.gov.pl/wzor/2013/11/28/1397/", "P_26", "P_110", "33.33", "Pouczenie1",
       true, "PIT-28 2013(0) KOWALSKI JAN.xml", "13|2013"},
      {2014, '1', "PIT-28 (18)", "http://crd.gov.pl/wzor/2014/12/12/1917/", "P_26", "P_110", "33.33", "Pouczenie1",
       true, "PIT-28 2014(0) KOWALSKI JAN.xml", "13|2014"},
      {2016, '1', "PIT-28 (19)", "http://crd.gov.pl/wzor/2016/07/18/3388/", "P_26", "P_119", "73.33", "Pouczenia",
       true, "PIT-28 2016(0) KOWALSKI JAN.xml", "13|2016"},
      {2017, '1', "PIT-28 (20)", "http://crd.gov.pl/wzor/2017/12/18/4812/", "P_26", "P_119", "73.33", "Pouczenia",
       true, "PIT-28 2017(0) KOWALSKI JAN.xml", "13|2017"},
      {2018, '1', "PIT-28 (21)", "http://crd.gov.pl/wzor/2018/12/19/6467/", "P_26", "P_124", "100.00", "Pouczenia",
       true, "PIT-28 2018(0) KOWALSKI JAN.xml", "13|2018"},
      {2018, '7', "PIT28S (21)", "http://crd.gov.pl/wzor/2018/12/19/6465/", "P_26", "P_124", "100.00", "Pouczenia",
       false, "PIT-28S 2018(0) KOWALSKI JAN.xml", "24|2018"},
      {2019, '1', "PIT-28 (22)", "http://crd.gov.pl/wzor/2020/01/09/8995/", "P_25", "P_123", "100.00", "Pouczenia",
       false, "PIT-28 2019(0) KOWALSKI JAN.xml", "13|2019"},
      {2020, '1', "PIT-28 (23)", "http://crd.gov.pl/wzor/2021/01/07/10284/", "P_25", "P_160", "100.00", "Pouczenia",
       false, "PIT-28 2020(0) KOWALSKI JAN.xml", "13|2020"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + c.kind);
    OpenReturn(c.year);
    // TYP tells the two returns of 2018 apart. The variant is looked up by year alone, so both get
    // the same one and the writer has to choose PIT-28 or PIT-28S from the stored return.
    Put({{"TYP", std::string(1, c.kind)}, {"L01", std::to_string(c.year)}, {"D01", "1234563218"},
         {"F01", "Kowalski"}, {"E03", "Jan"}, {"DA1", "19800101"}, {"F02", "MAZOWIECKIE"}, {"F03", "WARSZAWA"},
         {"F04", "WARSZAWA"}, {"F05", "Żółta"}, {"C01", "5"}, {"F06", "WARSZAWA"}, {"B01", "00-001"},
         {"E06", "WARSZAWA"}, {"O01", "1000"}, {"O07", "1000"}, {"M01", "33.33"}, {"M13", "40"}, {"N12", "500"},
         {"O64", "5"}, {"F07", "0000012345"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    const Pit28Variant* v = FindPit28Variant(c.year);
    ASSERT_NE(v, nullptr);
    int rc = -1;
    Key(kKeyEnter);
    RunScreen([&] { rc = WritePit28Xml(*v, 1); });
    EXPECT_EQ(rc, 0) << AllShots();  // the older lists keep no e-filing state
    const std::string path = FileNamed(c.file);
    ASSERT_FALSE(path.empty()) << AllShots();
    std::string lint;
    ASSERT_EQ(Lint(path, &lint), 0) << lint;
    EXPECT_EQ(Q(path, "string(//*[local-name()='KodFormularza']/@kodSystemowy)"), c.system);
    EXPECT_EQ(Q(path, "string(//*[local-name()='KodFormularza'])"), c.kind == '7' ? "PIT-28S" : "PIT-28");
    // The variant is cut from the system code: "PIT-28 (17)" has its number at position 8, and so
    // has "PIT28S (21)", because both names are six characters long. A code of another length
    // would need another offset.
    EXPECT_EQ(Q(path, "string(//*[local-name()='WariantFormularza'])"), std::string(c.system).substr(8, 2));
    EXPECT_EQ(Q(path, "namespace-uri(/*)"), c.ns);
    EXPECT_EQ(Q(path, "string(//*[local-name()='Rok'])"), std::to_string(c.year));
    // For the years after 2013 the attribute must be missing; string() of a missing attribute is
    // the empty text compared here.
    EXPECT_EQ(Q(path, "string(//*[local-name()='Podmiot1']/@poz)"), c.year == 2013 ? "P_1A" : "");
    EXPECT_EQ(Q(path, "string(//*[local-name()='OsobaFizyczna']/*[local-name()='NIP'])"), "1234563218");
    EXPECT_EQ(Q(path, "count(//*[local-name()='AdresZamieszkania'])"), c.kind == '7' ? "0" : "1");
    EXPECT_EQ(Q(path, "count(//*[local-name()='Poczta'])"), c.postOffice ? "1" : "0");
    EXPECT_EQ(Box(path, c.ownTotal), "1000.00");
    EXPECT_EQ(Box(path, c.toPay), "500");
    EXPECT_EQ(Box(path, "P_UDZ"), c.shares);
    EXPECT_EQ(Q(path, "count(/*/*[local-name()='" + std::string(c.instructions) + "'])"), "1");
    EXPECT_FALSE(Has(path, "P_6A"));
    const std::vector<std::string> rows = Register("KDE,ROK");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], c.registerRow);
    TearDown();
    SetUp();
  }
}

// The years each writer refuses: the older one before 2013, the one of
// 2018 on before 2017.
TEST_F(Pit28Xml, TheOlderWritersRefuseTheYearsBeforeTheirs) {
  const struct {
    int workingYear, returnYear;
    const char* message;
  } cases[] = {{2013, 2012, "Eksport danych od roku 2013."}, {2018, 2016, "Eksport danych od roku 2017."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workingYear);
    OpenReturn(c.workingYear);
    Put({{"L01", std::to_string(c.returnYear)}, {"F01", "KOWALSKI"}, {"E03", "JAN"}});
    Snapshots().clear();
    Snap();
    Key(kKeyEnter);
    int rc = -1;
    RunScreen([&] { rc = WritePit28Xml(*FindPit28Variant(c.workingYear), 1); });
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_NE(Snapshots().back().find(c.message), std::string::npos) << AllShots();
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Register("KDE").empty());
    TearDown();
    SetUp();
  }
}


// The PIT-28/B rows of a return: 2018 embeds one attachment for every row,
// 2019 and 2020 one attachment listing both; 2018 adds its PIT-28/A and
// 2020 its PIT/WZR.
TEST_F(Pit28Xml, TheOlderYearsEmbedTheirAttachmentsInTheirWay) {
  const struct {
    int year;
    const char* pit28B;
    const char* pit28A;
    const char* wzr;
  } cases[] = {{2018, "2", "1", "0"}, {2019, "1", "0", "0"}, {2020, "1", "0", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    OpenReturn(c.year);
    Put({{"L01", std::to_string(c.year)}, {"D01", "1234563218"}, {"F01", "Kowalski"}, {"E03", "Jan"},
         {"DA1", "19800101"}, {"O01", "1000"}, {"O07", "1000"}, {"N12", "30"}, {"K06", "1"}, {"K07", "2"},
         {"K08", "1"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    // The first argument is the form of the attachment: '2' is the PIT-28/B, '1' the PIT-28/A and
    // '9' the PIT/WZR. The second numbers the rows of one form.
    Attachment('2', 1, {{"O01", "1000"}});
    Attachment('2', 2, {{"O01", "2000"}});
    Attachment('1', 1, {{"O01", "500"}});
    Attachment('9', 1, {{"O01", "100"}});
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    int rc = -1;
    Key(kKeyEnter);
    RunScreen([&] { rc = WritePit28Xml(*FindPit28Variant(c.year), 1); });
    EXPECT_EQ(rc, 0);
    const std::string path = FileNamed("PIT-28 " + std::to_string(c.year) + "(0) KOWALSKI JAN.xml");
    ASSERT_FALSE(path.empty()) << AllShots();
    std::string lint;
    ASSERT_EQ(Lint(path, &lint), 0) << lint;
    EXPECT_EQ(Q(path, "count(//*[local-name()='Zalacznik_PIT-28_B'])"), c.pit28B);
    EXPECT_EQ(Q(path, "count(//*[local-name()='Zalacznik_PIT-28_A'])"), c.pit28A);
    EXPECT_EQ(Q(path, "count(//*[local-name()='Zalacznik_PIT_WZR'])"), c.wzr);
    // However many attachments there are, they share one Zalaczniki element under the root.
    EXPECT_EQ(Q(path, "count(/*/*[local-name()='Zalaczniki'])"), "1");
    TearDown();
    SetUp();
  }
}

}  // namespace
