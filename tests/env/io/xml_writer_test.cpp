/*
 * Checks an XML writer with a single open file behind free functions: XmlOpen writes the
 * declaration, the element, string and field calls append lines to it, and XmlClose ends the file
 * and reports whether writing succeeded. The expected texts are compared byte for byte, which
 * fixes the indents, the escaping and the conversion from the code page to UTF-8. Most tests pass
 * a few calls to Body, which opens and closes the writer around them and returns what they wrote.
 * Since the calls share that one writer, a file has to be closed before it is read or another is
 * opened.
 */
#include "env/io/xml_writer.h"

#include <cstring>
#include <functional>
#include <string>

#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "tests/env/io/mem_table.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::MemTable;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

constexpr char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

class XmlWriter : public EnvTest {
 protected:
  void TearDown() override {
    // Closes a file that a failed assertion left open. On a closed writer the call does nothing
    // and returns 0.
    XmlClose();
    EnvTest::TearDown();
  }
  // What the calls write after the declaration line.
  std::string Body(const std::function<void()>& write) {
    // The same path serves for every call, so a test can use Body repeatedly and see only the
    // output of the last one.
    std::string path = dir->file("part.xml");
    EXPECT_EQ(XmlOpen(path.c_str()), 1);
    write();
    EXPECT_EQ(XmlClose(), 0);
    // A part of a document, not a document: the schemas have no word on it.
    quiltest::LeaveXmlUnjudged(path);
    std::string all = ReadFile(path);
    EXPECT_EQ(all.substr(0, std::strlen(kDecl)), kDecl);
    // A failed comparison above does not stop the function. The limit keeps substr from throwing
    // when the file is shorter than the declaration.
    return all.substr(std::min(all.size(), std::strlen(kDecl)));
  }
  MemTable table;
};

TEST_F(XmlWriter, WritesADeclarationByteForByteAndXmllintAcceptsIt) {
  DbfField* name = table.Add("NAZWA", 'C', 30);
  DbfField* from = table.Add("DATA_OD", 'D', 8);
  DbfField* p10 = table.Add("P_10", 'N', 14, 2);
  DbfField* p11 = table.Add("P_11", 'N', 14, 2);
  DbfField* p12 = table.Add("P_12", 'N', 14, 2);
  DbfField* p13 = table.Add("P_13", 'N', 5, 0);
  table.Set(name, "Sklep ogólny & <syn>"_cp);
  table.Set(from, "20240301");
  table.Set(p10, "1234.50");
  table.Set(p11, "0.00");
  table.Set(p12, "0.00");
  table.Set(p13, "-7");

  std::string path = dir->file("VAT-7.xml");
  ASSERT_EQ(XmlOpen(path.c_str()), 1);
  const char* root = XmlAttrTag("Deklaracja", "xmlns=\"http://crd.gov.pl/wzor/2023/06/29/12648/\"");
  std::string rootTag = root;  // the ring may be reused by the calls below
  // The first argument is the depth, written as that many tabs. The flag selects the kind of tag,
  // and 0 writes the end tag.
  XmlElement(0, kXmlOpenTag, rootTag.c_str());
  XmlElement(1, kXmlOpenTag, "Naglowek");
  // Attributes may follow the name in the same string: they go into the start tag, and the end tag
  // takes the name alone. The end of Podmiot1 below is written from its full string in the same
  // way.
  XmlString(2, "KodFormularza kodSystemowy=\"VAT-7 (23)\"", "VAT-7", 0);
  XmlField(2, "OkresOd", from, 0);
  XmlElement(1, 0, "Naglowek");
  XmlElement(1, kXmlOpenTag, "Podmiot1 rola=\"Podatnik\"");
  // A text field is written in capitals unless kXmlKeepCase is given, while XmlString below keeps
  // the text as it is.
  XmlField(2, "PelnaNazwa", name, 0);
  XmlString(2, "Uwagi", "'cytat' \"Źródło\""_cp, 0);
  XmlElement(1, 0, "Podmiot1 rola=\"Podatnik\"");
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  XmlField(2, "P_10", p10, 0);
  // Three treatments of small numbers: P_11 is zero and is left out, P_12 is zero and becomes an
  // empty tag, and P_13 is written because -7 is not zero.
  XmlField(2, "P_11", p11, kXmlSkipZero);
  XmlField(2, "P_12", p12, kXmlEmptyElem);
  XmlField(2, "P_13", p13, 0);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  XmlElement(1, kXmlEmptyTag, "Pouczenia");
  XmlElement(0, 0, rootTag.c_str());
  ASSERT_EQ(XmlClose(), 0);

  const std::string golden =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2023/06/29/12648/\">\n"
      "\t<Naglowek>\n"
      "\t\t<KodFormularza kodSystemowy=\"VAT-7 (23)\">VAT-7</KodFormularza>\n"
      "\t\t<OkresOd>2024-03-01</OkresOd>\n"
      "\t</Naglowek>\n"
      "\t<Podmiot1 rola=\"Podatnik\">\n"
      "\t\t<PelnaNazwa>SKLEP OG\xC3\x93LNY &amp; &lt;SYN&gt;</PelnaNazwa>\n"
      "\t\t<Uwagi>&apos;cytat&apos; &quot;\xC5\xB9r\xC3\xB3" "d\xC5\x82o&quot;</Uwagi>\n"
      "\t</Podmiot1>\n"
      "\t<PozycjeSzczegolowe>\n"
      "\t\t<P_10>1234.50</P_10>\n"
      "\t\t<P_12/>\n"
      "\t\t<P_13>-7</P_13>\n"
      "\t</PozycjeSzczegolowe>\n"
      "\t<Pouczenia/>\n"
      "</Deklaracja>\n";
  EXPECT_EQ(ReadFile(path), golden);

  std::string out;
  // Needs xmllint on the machine. It returns 0 for a well-formed document; its error output is
  // joined to the normal one so that a failure can print it.
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + path + "' 2>&1", &out), 0) << out;
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(XmlWriter, StringFlagsDecideWhatIsWritten) {
  struct Case {
    // Zero is judged by value and not by spelling: "0.00", "-0" and a blank are all skipped under
    // kXmlSkipZero, while "0.01" is written. kXmlRaw turns the escaping off, so its text must
    // already be valid markup.
    const char* text;
    int flags;
    std::string expected;
  } cases[] = {
      {"", 0, ""},
      {"", kXmlEmptyElem, "\t<A/>\n"},
      {"0", kXmlSkipZero, ""},
      {"0.00", kXmlSkipZero, ""},
      {"-0", kXmlSkipZero, ""},
      {" ", kXmlSkipZero, ""},
      {"0.01", kXmlSkipZero, "\t<A>0.01</A>\n"},
      {"0", 0, "\t<A>0</A>\n"},
      {"a&b<c", 0, "\t<A>a&amp;b&lt;c</A>\n"},
      {"a&b<c", kXmlRaw, "\t<A>a&b<c</A>\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Body([&] { XmlString(1, "A", c.text, c.flags); }), c.expected) << c.text << " flags " << c.flags;
}

TEST_F(XmlWriter, FieldsByTypeAndFlags) {
  DbfField* text = table.Add("T", 'C', 20);
  DbfField* blankText = table.Add("BT", 'C', 5);
  DbfField* date = table.Add("D", 'D', 8);
  DbfField* blankDate = table.Add("BD", 'D', 8);
  DbfField* zero = table.Add("Z", 'N', 10, 2);
  DbfField* blankNumber = table.Add("BN", 'N', 10, 2);
  DbfField* whole = table.Add("W", 'N', 6, 0);
  DbfField* logical = table.Add("L", 'L', 1);
  table.Set(text, "Sklep ogólny"_cp);
  table.Set(date, "20241231");
  table.Set(zero, "0.00");
  table.Set(whole, "-7");
  table.Set(logical, "T");

  // A blank date writes nothing even under kXmlEmptyElem, whereas a blank text or number gives an
  // empty tag there. For a blank number kXmlSkipBlank wins over kXmlEmptyElem. A logical field is
  // not written at all.
  struct Case {
    DbfField* field;
    int flags;
    std::string expected;
  } cases[] = {
      {text, 0, "<F>SKLEP OG\xC3\x93LNY</F>\n"},
      {text, kXmlKeepCase, "<F>Sklep og\xC3\xB3lny</F>\n"},
      {blankText, 0, ""},
      {blankText, kXmlEmptyElem, "<F/>\n"},
      {date, 0, "<F>2024-12-31</F>\n"},
      {blankDate, 0, ""},
      {blankDate, kXmlEmptyElem, ""},
      {blankDate, kXmlEmptyElem | kXmlSkipBlank | kXmlRaw, ""},
      {zero, 0, "<F>0.00</F>\n"},
      {zero, kXmlSkipZero, ""},
      {zero, kXmlEmptyElem, "<F/>\n"},
      {blankNumber, kXmlSkipBlank | kXmlEmptyElem, ""},
      {blankNumber, kXmlEmptyElem, "<F/>\n"},
      {whole, 0, "<F>-7</F>\n"},
      {logical, kXmlEmptyElem, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Body([&] { XmlField(0, "F", c.field, c.flags); }), c.expected) << c.field->name << " flags " << c.flags;

  // In the variants ending in _m the last argument is a condition: with 0 the call writes nothing,
  // so only the third call leaves a line.
  EXPECT_EQ(Body([&] {
              XmlField_m(0, "F", text, 0, 0);
              XmlElement_m(0, kXmlEmptyTag, "E", 0);
              XmlElement_m(0, kXmlEmptyTag, "E", 1);
            }),
            "<E/>\n");
}

TEST_F(XmlWriter, CheckBoxesAndTwoWayChoices) {
  DbfField* flags = table.Add("FLAGI", 'C', 4);
  DbfField* count = table.Add("ILE", 'N', 5, 1);
  DbfField* choice = table.Add("WYBOR", 'C', 1);
  DbfField* date = table.Add("DATA", 'D', 8);
  // Positions count from 0, so the T stands at position 1 and position 4 is the first one past the
  // field.
  table.Set(flags, "NTN ");

  auto one = [&](DbfField* f, int position, int condition) {
    return Body([&] { XmlFldWybor1(0, "P", f, position, condition); });
  };
  EXPECT_EQ(one(flags, 1, 1), "<P>1</P>\n");
  EXPECT_EQ(one(flags, 0, 1), "");
  EXPECT_EQ(one(flags, 1, 0), "");
  EXPECT_EQ(one(flags, 4, 1), "");  // past the field
  // In a numeric field any set box is a value other than zero, here 2.0 read at position 0.
  table.Set(count, "2.0");
  EXPECT_EQ(one(count, 0, 1), "<P>1</P>\n");

  // A text field must hold exactly 1 or 2 to be written. A number is less strict: 1.5 gives 2, but
  // 0.5, a negative value and a blank give nothing.
  struct Case {
    DbfField* field;
    const char* value;
    std::string expected;
  } cases[] = {
      {choice, "1", "<P>1</P>\n"}, {choice, "2", "<P>2</P>\n"}, {choice, "3", ""}, {choice, " ", ""},
      {count, "1.0", "<P>1</P>\n"}, {count, "1.5", "<P>2</P>\n"}, {count, "0.5", ""}, {count, "-1.0", ""},
      {count, "", ""},
  };
  for (const auto& c : cases) {
    table.Set(c.field, c.value);
    EXPECT_EQ(Body([&] { XmlFldWybor2(0, "P", c.field, 1); }), c.expected) << c.field->name << " " << c.value;
  }
  EXPECT_TRUE(ui->shown.empty()) << ui->all();

  table.Set(date, "20240101");
  // A date field is refused: no element is written and the user sees a message, while the file is
  // still closed without an error.
  EXPECT_EQ(Body([&] { XmlFldWybor2(0, "P", date, 1); }), "");
  EXPECT_NE(ui->all().find("Error tylko pola C lub N"), std::string::npos) << ui->all();
}

TEST_F(XmlWriter, BytesWithoutACharacterBecomeAMiddleDot) {
  int missing = 0;
  // Looks for the first high byte that Utf8PairFor hands back unchanged, which marks a byte
  // without a character. Searching for it keeps the test independent of the table's content.
  for (int c = 0x80; c <= 0xFF && !missing; ++c)
    if (Utf8PairFor(c) == static_cast<std::uint32_t>(c)) missing = c;
  ASSERT_NE(missing, 0) << "every high byte of the code page has a character";
  const char text[] = {'a', static_cast<char>(missing), 'b', 0};
  // The middle dot is C2 B7 in UTF-8. The literal is split because the letter b would otherwise be
  // read as part of the escape.
  EXPECT_EQ(Body([&] { XmlString(0, "A", text, 0); }), "<A>a\xC2\xB7" "b</A>\n");
}

// A medium that takes nothing: the failure must come back from XmlClose and
// be shown, however much was written before it.
TEST_F(XmlWriter, AWriteThatFailsIsReportedAsAFailure) {
  // On Linux /dev/full can be opened, but writing to it fails for lack of space. One element may
  // sit in a buffer until the close, while 5000 lines of 22 bytes, about 110 kB, can fail long
  // before it; the error must be kept until XmlClose in both cases.
  for (int elements : {1, 5000}) {
    ui->shown.clear();
    ASSERT_EQ(XmlOpen("/dev/full"), 1);
    XmlElement(0, kXmlOpenTag, "Deklaracja");
    for (int i = 0; i < elements; ++i) XmlString(1, "P_10", "1234.50", 0);
    XmlElement(0, 0, "Deklaracja");
    EXPECT_EQ(XmlClose(), -1) << elements;
    EXPECT_NE(ui->all().find("Błąd zapisu na dysk lub brak miejsca na dysku."), std::string::npos) << ui->all();
    EXPECT_NE(ui->all().find("/dev/full"), std::string::npos) << ui->all();
  }
  // The writer is closed again and the next file is written normally.
  ui->shown.clear();
  // The failure is reported once. A further close finds no open file and returns 0.
  EXPECT_EQ(XmlClose(), 0);
  EXPECT_EQ(Body([] { XmlString(0, "A", "x", 0); }), "<A>x</A>\n");
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(XmlWriter, AFileThatCannotBeCreatedLeavesTheWriterClosed) {
  std::string path = dir->file("brak/folderu/plik.xml");
  EXPECT_EQ(XmlOpen(path.c_str()), 0);
  EXPECT_NE(ui->all().find(path), std::string::npos) << ui->all();
  // Callers may go on writing after a failed open, as the calls are ignored and the close that
  // follows reports no error.
  XmlString(0, "A", "x", 0);  // does nothing
  EXPECT_EQ(XmlClose(), 0);
}

TEST_F(XmlWriter, ConvertsToUtf8WithoutCuttingACharacter) {
  char out[8];
  // Filled with 'x' so that the two closing zeros checked below are known to come from the call.
  std::memset(out, 'x', sizeof out);
  // "żółw" takes seven bytes; size 8 leaves room for six, then two NULs.
  EXPECT_EQ(StrConvMazToUTF8("żółw"_cp, out, 8), 1);
  EXPECT_EQ(std::string(out), "\xC5\xBC\xC3\xB3\xC5\x82");
  EXPECT_EQ(out[6], 0);
  EXPECT_EQ(out[7], 0);

  std::memset(out, 'x', sizeof out);
  // The third letter would need bytes 4 and 5, but only one of the five is left after two letters,
  // so it is dropped whole. The result 1 tells that the text was cut.
  EXPECT_EQ(StrConvMazToUTF8("żółw"_cp, out, 7), 1);  // 5 bytes of room: "żó" only
  EXPECT_EQ(std::string(out), "\xC5\xBC\xC3\xB3");
  EXPECT_EQ(out[4], 0);
  EXPECT_EQ(out[5], 0);

  char big[16];
  // The result 0 means that everything fitted. Only the encoding changes here; markup characters
  // are not escaped.
  EXPECT_EQ(StrConvMazToUTF8("a<&ź"_cp, big, sizeof big), 0);
  EXPECT_EQ(std::string(big), "a<&\xC5\xBA");
}

}  // namespace
