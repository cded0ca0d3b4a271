/*
 * Checks an XML reader that loads a document into memory and moves through it with cursors.
 * XmlParseLoad fills the root cursor, the find functions derive cursors for child elements from a
 * parent cursor, and the content and attribute functions read from the element a cursor stands on.
 * The typed readers join a search and a conversion in one call. Much of the checking concerns what
 * stays untouched when something is missing, so values are preset before the calls. The root
 * cursor is released with XmlParseFree; the cursors found from it are not released separately.
 */
#include "env/io/xml_reader.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "env/program/errlog.h"
#include "env/text/cp_literal.h"
#include "tests/env/io/mem_table.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::MemTable;
using quiltest::Utf8;

namespace QUIL_FILE_SCOPE {

class XmlReader : public EnvTest {
 protected:
  // The reader's inputs are made by hand, damaged ones among them.
  void SetUp() override {
    EnvTest::SetUp();
    quiltest::LeaveXmlUnjudged(dir->path());
  }
  void TearDown() override {
    // Some tests never call Load, so this also runs on the zeroed cursor, which must be accepted.
    XmlParseFree(&root);
    EnvTest::TearDown();
  }
  // Loads the document into `root`.
  void Load(const std::string& xml) {
    // Releases the previous document first, so that one test may load several in turn.
    XmlParseFree(&root);
    std::string path = dir->file("in.xml");
    quiltest::WriteFile(path, xml);
    ASSERT_EQ(XmlParseLoad(&root, path.c_str()), 1) << ui->all();
  }
  // The element's text as UTF-8, "<none>" when the reader finds none.
  std::string Text(const XmlCursor& c, int size = 256) {
    // The buffer is filled with 'x' so that a missing terminator shows up in the result. The size
    // passed in must not exceed these 256 bytes.
    char buf[256];
    std::memset(buf, 'x', sizeof buf);
    int found = XmlGetContentStr(&c, buf, size);
    // The result and the buffer must agree: when no text is found, the buffer is made an empty
    // string and does not keep its old content.
    EXPECT_EQ(found != 0, buf[0] != 0);
    return found ? Utf8(buf) : "<none>";
  }
  // The text of the first element of that name under the root element.
  std::string TextOf(const char* name, int flags = kXmlNoPrefix) {
    XmlCursor top, c;
    if (!XmlFindFirst(&root, "r", &top, flags) || !XmlFindFirst(&top, name, &c, flags)) return "<missing>";
    return Text(c);
  }
  std::string ErrLogText() { return quiltest::ReadFile(std::string(env->programDir.directory) + "/" + ErrLogName()); }
  XmlCursor root{};
};

TEST_F(XmlReader, FindsChildrenOneLevelDownWithOrWithoutPrefixes) {
  Load(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<tns:JPK xmlns:tns=\"urn:x\">\r\n"
      "  <tns:Naglowek><tns:P_1>zagniezdzony</tns:P_1></tns:Naglowek>\r\n"
      "  <tns:P_1>pierwszy</tns:P_1>\r\n"
      "  <P_1>bez prefiksu</P_1>\r\n"
      "</tns:JPK>\r\n"
      "<P_1>poza korzeniem</P_1>\n");
  XmlCursor jpk, c;
  // Without kXmlNoPrefix the name must match as written, so "JPK" does not find tns:JPK.
  EXPECT_EQ(XmlFindFirst(&root, "JPK", &jpk, 0), 0);
  ASSERT_EQ(XmlFindFirst(&root, "JPK", &jpk, kXmlNoPrefix), 1);
  // The grandchild inside Naglowek is passed over.
  ASSERT_EQ(XmlFindFirst(&jpk, "P_1", &c, kXmlNoPrefix), 1);
  EXPECT_EQ(Text(c), "pierwszy");
  // The exact search passes over tns:P_1, although it stands earlier, and takes the second
  // element.
  ASSERT_EQ(XmlFindFirst(&jpk, "P_1", &c, 0), 1);
  EXPECT_EQ(Text(c), "bez prefiksu");
  ASSERT_EQ(XmlFindFirst(&jpk, "tns:P_1", &c, 0), 1);
  EXPECT_EQ(Text(c), "pierwszy");
  // The search ends with the parent: the element after the root is not its child.
  XmlCursor head;
  ASSERT_EQ(XmlFindFirst(&jpk, "Naglowek", &head, kXmlNoPrefix), 1);
  // The element passed over as a grandchild above is found once its own parent is the starting
  // point.
  EXPECT_EQ(XmlFindFirst(&head, "P_1", &c, kXmlNoPrefix), 1);
  // The starting element is not a candidate in its own search, which covers its children only.
  EXPECT_EQ(XmlFindFirst(&head, "Naglowek", &c, kXmlNoPrefix), 0);
  XmlCursor p1;
  ASSERT_EQ(XmlFindFirst(&jpk, "P_1", &p1, 0), 1);
  EXPECT_EQ(XmlFindNext(&p1), 0);  // the next P_1 lies outside the parent
}

// One pass over an element's children answers for each name as
// XmlFindFirst does: the first child of the name, with or without its
// prefix, never a grandchild nor an element after the parent.
TEST_F(XmlReader, FindsTheChildrenOfManyNamesInOnePassAsOneSearchEach) {
  Load(
      "<r><tns:Faktura><Wiersz><P_2>wnuk</P_2></Wiersz><tns:P_1>pierwszy</tns:P_1><P_1>drugi</P_1>"
      "<P_3></P_3><P_4 a=\"b\">z atrybutem</P_4></tns:Faktura><P_5>obok</P_5></r>");
  XmlCursor r, f;
  ASSERT_EQ(XmlFindFirst(&root, "r", &r, 0), 1);
  ASSERT_EQ(XmlFindFirst(&r, "Faktura", &f, kXmlNoPrefix), 1);
  // The names cover the differing cases: P_1 with and without a prefix, P_2 only as a grandchild,
  // P_3 empty, P_4 with an attribute, P_5 only after the parent, and a name asked for with its
  // prefix.
  const char* const names[] = {"P_1", "P_2", "P_3", "P_4", "P_5", "Wiersz", "tns:P_1"};
  constexpr int kCount = sizeof names / sizeof names[0];
  for (int flags : {0, kXmlNoPrefix}) {
    SCOPED_TRACE(flags);
    XmlCursor found[kCount];
    int expected = 0;
    for (int k = 0; k < kCount; ++k) {
      XmlCursor one;
      // The single searches set the expected count. With flags 0 it is 5: P_1, P_3, P_4, Wiersz
      // and tns:P_1.
      expected += XmlFindFirst(&f, names[k], &one, flags);
    }
    EXPECT_EQ(XmlFindChildren(&f, names, kCount, found, flags), expected);
    for (int k = 0; k < kCount; ++k) {
      SCOPED_TRACE(names[k]);
      XmlCursor one;
      const int alone = XmlFindFirst(&f, names[k], &one, flags);
      // A name without a match is marked by a null buffer in its slot, so callers can test the
      // slots one by one and need not rely on the count.
      ASSERT_EQ(found[k].buffer != nullptr, alone == 1);
      if (!alone) continue;
      EXPECT_EQ(Text(found[k]), Text(one));
      EXPECT_EQ(found[k].position, one.position);
      // The name is taken with its length, without counting on a terminator after it.
      EXPECT_EQ(std::string(found[k].elementName, found[k].elementLength),
                std::string(one.elementName, one.elementLength));
    }
  }
  XmlCursor p4[1];
  const char* const p4Name[] = {"P_4"};
  ASSERT_EQ(XmlFindChildren(&f, p4Name, 1, p4, 0), 1);
  char a[8] = "";
  // A cursor from the single pass serves for attributes just as one from XmlFindFirst does.
  EXPECT_EQ(XmlGetAttr(&p4[0], "a", a, sizeof a), 1);
  EXPECT_STREQ(a, "b");
}

TEST_F(XmlReader, WalksSiblingsOfOneNameUntilTheParentEnds) {
  Load(
      "<r><Faktura><Nr>1</Nr><Wiersz><Nr>x</Nr></Wiersz></Faktura>"
      "<Inny/><Faktura><Nr>2</Nr></Faktura>"
      "<Faktura a=\"b\"/><Faktura><Nr>4</Nr></Faktura></r>"
      "<Faktura><Nr>5</Nr></Faktura>");
  XmlCursor r, f;
  ASSERT_EQ(XmlFindFirst(&root, "r", &r, 0), 1);
  ASSERT_EQ(XmlFindFirst(&r, "Faktura", &f, 0), 1);
  std::string seen;
  // The first element is already found, so reading comes before moving on. The rounds give 1, 2,
  // "-" for the element with no Nr, and 4. Inny is stepped over, the Nr inside Wiersz is not a
  // direct child, and the Faktura with 5 lies outside r.
  do {
    char nr[8] = "";
    seen += XmlFindContentStr(&f, "Nr", nr, sizeof nr, 0) ? nr : "-";
  } while (XmlFindNext(&f));
  EXPECT_EQ(seen, "12-4");
}

TEST_F(XmlReader, DecodesTexts) {
  // The left side is placed inside an element as it stands, the right side is the text expected
  // from it. Carriage return and line feed become a space each, so a Windows line end gives two. A
  // reference that cannot be decoded stays in the text as written, and comments and processing
  // instructions vanish without splitting the text around them.
  struct Case {
    const char* xml;
    std::string text;
  } cases[] = {
      {"Kowalski &amp; syn \xC3\xB3", "Kowalski & syn ó"},
      {"a\r\nb", "a  b"},
      {"&lt;&gt;&apos;&quot;", "<>'\""},
      {"&#243;&#xF3;&#xf3;&#65;", "óóóA"},
      {"&amp;lt; &#38;amp;", "&lt; &amp;"},  // decoded once only
      {"&nbsp; &#xZZ; &#; & x", "&nbsp; &#xZZ; &#; & x"},
      {"&#0; &#xD800;", "&#0; &#xD800;"},  // not characters of a document
      {"<![CDATA[a &amp; <b>]]>", "a &amp; <b>"},
      {"przed <![CDATA[w]]> po", "przed w po"},
      {"<!-- uwaga -->tekst", "tekst"},
      {"ab<!--x-->cd<?pi x?>ef", "abcdef"},
      {"  ", "  "},
  };
  for (const auto& c : cases) {
    Load(std::string("<r><a>") + c.xml + "</a></r>");
    EXPECT_EQ(TextOf("a"), c.text) << c.xml;
  }
  // A character the code page lacks, given as UTF-8 or as a reference, reads as 255.
  Load("<a>\xE4\xB8\xAD&#x4E2D;</a>");
  XmlCursor a;
  ASSERT_EQ(XmlFindFirst(&root, "a", &a, 0), 1);
  char out[8];
  ASSERT_EQ(XmlGetContentStr(&a, out, sizeof out), 1);
  // One byte for each character, not for each byte of its UTF-8 form: three bytes and one
  // reference give two times 255.
  EXPECT_STREQ(out, "\xFF\xFF");
}

TEST_F(XmlReader, AnElementWithoutTextOfItsOwnHasNone) {
  Load(
      "<r>\n"
      "  <pusty/>\n"
      "  <zamkniety></zamkniety>\n"
      "  <rodzic>\n    <dziecko>cudzy</dziecko>\n  </rodzic>\n"
      "  <mieszany><b>cudzy</b>wlasny</mieszany>\n"
      "  <pelny>tekst</pelny>\n"
      "</r>");
  EXPECT_EQ(TextOf("pusty"), "<none>");
  EXPECT_EQ(TextOf("zamkniety"), "<none>");
  // The line breaks and indents around a child do not count as text of the parent, though an
  // element that holds nothing but blanks keeps them, as the last case of DecodesTexts shows.
  EXPECT_EQ(TextOf("rodzic"), "<none>");
  EXPECT_EQ(TextOf("mieszany"), "wlasny");
  EXPECT_EQ(TextOf("pelny"), "tekst");
}

TEST_F(XmlReader, AttributesBelongToTheirOwnStartTag) {
  // The start tags vary in form on purpose: single quotes, blanks around the equals sign, a
  // prefixed name, and a line break before the attribute.
  Load(
      "<r><a x=\"1\" y = '&lt;2 &#243;' p:z=\"3\"><b w=\"4\"/></a><c><d x=\"5\"/></c>"
      "<e\r\n   x=\"6\"/></r>");
  XmlCursor r, a, c, e;
  ASSERT_EQ(XmlFindFirst(&root, "r", &r, 0), 1);
  ASSERT_EQ(XmlFindFirst(&r, "a", &a, 0), 1);
  ASSERT_EQ(XmlFindFirst(&r, "c", &c, 0), 1);
  ASSERT_EQ(XmlFindFirst(&r, "e", &e, 0), 1);
  char out[16];
  ASSERT_EQ(XmlGetAttr(&a, "y", out, sizeof out), 1);
  EXPECT_EQ(Utf8(out), "<2 ó");
  ASSERT_EQ(XmlGetAttr(&a, "p:z", out, sizeof out), 1);
  EXPECT_STREQ(out, "3");
  ASSERT_EQ(XmlGetAttr(&e, "x", out, sizeof out), 1);
  EXPECT_STREQ(out, "6");
  // A known text is put in first, so the last check can show that failed lookups leave the
  // caller's buffer alone.
  std::strcpy(out, "stare");
  EXPECT_EQ(XmlGetAttr(&a, "z", out, sizeof out), 0);  // names match with their prefix
  EXPECT_EQ(XmlGetAttr(&a, "w", out, sizeof out), 0);  // the child's
  EXPECT_EQ(XmlGetAttr(&c, "x", out, sizeof out), 0);  // c has none; d's is not c's
  EXPECT_STREQ(out, "stare");
  // The attributes do not hide the element's text.
  EXPECT_EQ(Text(a), "<none>");
}

TEST_F(XmlReader, TextsAreCutToTheBuffer) {
  Load("<r><a>0123456789abcdefghij</a><b>&amp;&amp;&amp;</b></r>");
  XmlCursor r, a, b;
  ASSERT_EQ(XmlFindFirst(&root, "r", &r, 0), 1);
  ASSERT_EQ(XmlFindFirst(&r, "a", &a, 0), 1);
  ASSERT_EQ(XmlFindFirst(&r, "b", &b, 0), 1);
  // A size of 16 gives 15 characters and the terminator.
  EXPECT_EQ(Text(a, 16), "0123456789abcde");
  // The limit counts decoded characters: two ampersands fit into three bytes, though they take ten
  // in the document.
  EXPECT_EQ(Text(b, 3), "&&");
}

TEST_F(XmlReader, TypedReaders) {
  Load(
      "<r><i> -42x</i><d>1234.50</d><neg>-0.5</neg><dt>2024-03-15</dt>"
      "<t>true</t><f>0</f><y>yes</y><pusty/></r>");
  XmlCursor r;
  ASSERT_EQ(XmlFindFirst(&root, "r", &r, 0), 1);
  // The starting values differ from every expected result, so a reader that wrote nothing would be
  // noticed.
  int i = 7;
  double d = 7;
  char date[9] = "xxxxxxxx";
  char flag = 'x';
  EXPECT_EQ(XmlFindContentInt(&r, "i", &i, 0), 1);
  // A leading blank is skipped and the number ends at the first character that does not belong to
  // it.
  EXPECT_EQ(i, -42);
  EXPECT_EQ(XmlFindContentDbl(&r, "d", &d, 0), 1);
  EXPECT_DOUBLE_EQ(d, 1234.5);
  EXPECT_EQ(XmlFindContentDbl(&r, "neg", &d, 0), 1);
  EXPECT_DOUBLE_EQ(d, -0.5);
  EXPECT_EQ(XmlFindContentDate(&r, "dt", date, 0), 1);
  // The dashes are dropped. The buffer needs nine bytes: eight digits and the terminator.
  EXPECT_STREQ(date, "20240315");
  EXPECT_EQ(XmlFindContentBool(&r, "t", &flag, 0), 1);
  EXPECT_EQ(flag, 'T');
  EXPECT_EQ(XmlFindContentBool(&r, "f", &flag, 0), 1);
  EXPECT_EQ(flag, 'N');
  EXPECT_TRUE(ui->shown.empty()) << ui->all();

  // An unknown word still counts as found and sets the flag to a blank, unlike a missing element.
  // The user gets a message, and the log names both the parent and the element.
  EXPECT_EQ(XmlFindContentBool(&r, "y", &flag, 0), 1);
  EXPECT_EQ(flag, ' ');
  EXPECT_NE(ErrLogText().find("<r>..<y>yes</>"), std::string::npos) << ErrLogText();
  EXPECT_FALSE(ui->shown.empty());

  // Missing elements and elements without text leave the values alone.
  i = 7, d = 7, flag = 'x';
  // The result is 0 both for an element that is not there and for one without text, so a caller
  // cannot tell the two apart by it.
  EXPECT_EQ(XmlFindContentInt(&r, "brak", &i, 0), 0);
  EXPECT_EQ(XmlFindContentInt(&r, "pusty", &i, 0), 0);
  EXPECT_EQ(XmlFindContentDbl(&r, "pusty", &d, 0), 0);
  EXPECT_EQ(XmlFindContentBool(&r, "pusty", &flag, 0), 0);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(flag, 'x');
  char s[8] = "stare";
  EXPECT_EQ(XmlFindContentStr(&r, "brak", s, sizeof s, 0), 0);
  EXPECT_STREQ(s, "stare");
}

TEST_F(XmlReader, FieldsReceiveTextsByTheirType) {
  MemTable table;
  DbfField* name = table.Add("NAZWA", 'C', 10);
  DbfField* flag = table.Add("ZNAK", 'C', 2);
  DbfField* date = table.Add("DATA", 'D', 8);
  DbfField* amount = table.Add("KWOTA", 'N', 10, 2);
  DbfField* other = table.Add("L", 'L', 1);
  // Preset to show that a logical field is left as it was, although the call below returns 1 for
  // the element it found.
  table.Set(other, "?");
  Load(
      "<tns:r xmlns:tns=\"urn:x\"><tns:n>Żółta łódź podwodna</tns:n><tns:z>1</tns:z>"
      "<tns:d>2023-12-01</tns:d><tns:k>-1234.567</tns:k><tns:l>T</tns:l></tns:r>");
  XmlCursor r;
  ASSERT_EQ(XmlFindFirst(&root, "r", &r, kXmlNoPrefix), 1);
  EXPECT_EQ(XmlFindContentFld(&r, "n", name, kXmlNoPrefix), 1);
  // The cut is made at the field's ten bytes in the code page, where a Polish letter takes one
  // byte, so ten whole letters remain.
  EXPECT_EQ(Utf8(table.Get(name).c_str()), "Żółta łódź");
  EXPECT_EQ(XmlFindContentFld(&r, "z", flag, kXmlNoPrefix | kXmlFldBool), 1);
  // With kXmlFldBool the text "1" turns into T and is padded to the field's width; without the
  // flag, below, the same element gives a plain "1".
  EXPECT_EQ(table.Get(flag), "T ");
  EXPECT_EQ(XmlFindContentFld(&r, "z", name, kXmlNoPrefix), 1);
  EXPECT_EQ(table.Get(name), "1         ");
  EXPECT_EQ(XmlFindContentFld(&r, "d", date, kXmlNoPrefix), 1);
  EXPECT_EQ(table.Get(date), "20231201");
  EXPECT_EQ(XmlFindContentFld(&r, "k", amount, kXmlNoPrefix), 1);
  // -1234.567 is rounded to the field's two decimals and set flush right in its width of ten.
  EXPECT_EQ(table.Get(amount), "  -1234.57");
  EXPECT_EQ(XmlFindContentFld(&r, "l", other, kXmlNoPrefix), 1);
  EXPECT_EQ(table.Get(other), "?");
  EXPECT_EQ(XmlFindContentFld(&r, "brak", amount, kXmlNoPrefix), 0);
  EXPECT_EQ(table.Get(amount), "  -1234.57");
}

// Damaged markup costs the values it spoils, not the rest of the file.
TEST_F(XmlReader, DamagedMarkupYieldsMissingValuesOnly) {
  std::string xml =
      "<?xml version=\"1.0\"?><?pi?><r><a>1</a ><b x=>2</b><c>3<</c><d>4</d>";
  // Appended on its own, since a zero inside the literal would end it there. The elements after it
  // are found only if the reader goes by the length of the document and not by the first zero
  // byte.
  xml += std::string(1, '\0');
  xml += "<e>5</e><f>6</f></r>";
  Load(xml);
  // Only the elements around the damage are checked: the end tag of a has a stray blank, while b
  // and c hold the broken markup.
  EXPECT_EQ(TextOf("a"), "1");
  EXPECT_EQ(TextOf("d"), "4");
  EXPECT_EQ(TextOf("e"), "5");
  EXPECT_EQ(TextOf("f"), "6");
}

TEST_F(XmlReader, RefusesWhatItCannotSafelyRead) {
  std::string path = dir->file("brak.xml");
  XmlCursor c{};
  EXPECT_EQ(XmlParseLoad(&c, path.c_str()), 0);
  EXPECT_NE(ui->all().find(path), std::string::npos) << ui->all();
  // A failed load leaves a null buffer, so there is nothing to free and the same cursor can be
  // used for the next attempt.
  EXPECT_EQ(c.buffer, nullptr);

  // Three places for a declaration: with entities defined inline, with an external file, and after
  // the root element, where a check of the document's head alone would miss it.
  const char* refused[] = {
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">]>\n<r>&a;</r>",
      "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
      "<r/><!ENTITY x SYSTEM \"http://example.invalid/\">",
  };
  for (const char* xml : refused) {
    ui->shown.clear();
    path = dir->file("dtd.xml");
    quiltest::WriteFile(path, xml);
    EXPECT_EQ(XmlParseLoad(&c, path.c_str()), 0) << xml;
    EXPECT_NE(ui->all().find("Plik XML zawiera deklaracje DTD lub encji - odrzucono."), std::string::npos)
        << ui->all();
    EXPECT_EQ(c.buffer, nullptr);
  }
  // The same words inside a comment or a CDATA section are only text.
  ui->shown.clear();
  quiltest::WriteFile(path, "<r><!-- <!DOCTYPE --><a><![CDATA[<!ENTITY]]></a></r>");
  ASSERT_EQ(XmlParseLoad(&c, path.c_str()), 1) << ui->all();
  // Freeing also resets the buffer to null.
  XmlParseFree(&c);
  EXPECT_EQ(c.buffer, nullptr);

  // A file over the limit is refused before it is read (a sparse file).
  path = dir->file("duzy.xml");
  quiltest::WriteFile(path, "<r/>");
  // One byte over the limit. Only the size grows, so the test needs no 256 MB of disk space on a
  // file system with sparse files.
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kXmlMaxFileSize) + 1);
  EXPECT_EQ(XmlParseLoad(&c, path.c_str()), 0);
  EXPECT_NE(ui->all().find("Plik XML jest za duży (ponad 256 MB) - odrzucono."), std::string::npos) << ui->all();
}

TEST_F(XmlReader, AnEmptyFileHasNoElements) {
  Load("");
  XmlCursor c;
  // An empty file loads successfully; it is the searches that find nothing, even when started from
  // the root cursor itself.
  EXPECT_EQ(XmlFindFirst(&root, "r", &c, 0), 0);
  EXPECT_EQ(XmlFindNext(&root), 0);
  char out[4] = "x";
  EXPECT_EQ(XmlGetContentStr(&root, out, sizeof out), 0);
}

}  // namespace
