// PIT/M: the blocks of each edition in box order, the sections left out
// when their totals are zero, the person's identifier.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_m_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using attxmltest::Fields;

class PitMXml : public attxmltest::AttachmentXml {
 protected:
  // Puts one row of kind '5' on return 30 of 2021 and seeks it, the state the PIT/M writers start
  // from. Current must come before the search, which looks within the current return.
  void Child(const Fields& fields) {
    Return(30, 2021);
    Fields all{{"D01", "85010112345"}, {"E01", "Zofia"}, {"F01", "Nowak"}};
    all.insert(all.end(), fields.begin(), fields.end());
    Row('5', 30, 'P', 1, all);
    Current(30);
    ASSERT_TRUE(FindAttachmentOfKind('5'));
  }
  static std::string Boxes(const std::string& f) { return Children(f, "//" + L("PozycjeSzczegolowe")); }
};

// The amounts of one attachment with its sections filled. Several values repeat, so a wrong source
// field is not always visible in the result; the distinct ones, such as 2000.00 and 150.00, are
// the telling ones.
const Fields k2021 = {{"O09", "6000.00"}, {"O10", "1000.00"}, {"O11", "5000.00"}, {"O13", "500"},
                      {"O19", "6000.00"}, {"O20", "1000.00"}, {"O21", "5000.00"}, {"O22", "500"},
                      {"O33", "4000.00"}, {"O35", "4000.00"}, {"O37", "300"},     {"O43", "4000.00"},
                      {"O45", "4000.00"}, {"O46", "300"},     {"O47", "2000.00"}, {"O48", "150.00"},
                      {"O23", "5000.00"}, {"O24", "500.00"}};

TEST_F(PitMXml, The2021AttachmentWritesItsBlocksInBoxOrder) {
  Child(k2021);
  const std::string f = Write([] { WritePitMXmlV8(8); });
  // The numbers have gaps where a section or box is not written, such as P_19 to P_23. Within a
  // written section a box without an amount stays as a zero: P_17 is 0.00 between P_16 and P_18.
  EXPECT_EQ(Boxes(f),
            "P_14;P_15;P_16;P_17;P_18;P_24;P_25;P_26;P_27;P_36;P_37;P_38;P_39;P_40;"
            "P_46;P_47;P_48;P_49;P_50;P_51;P_52;P_53");
  const std::string p = "//" + L("PozycjeSzczegolowe") + "/";
  const std::pair<const char*, const char*> values[] = {
      {"P_14", "6000.00"}, {"P_15", "1000.00"}, {"P_16", "5000.00"}, {"P_17", "0.00"}, {"P_18", "500"},
      {"P_27", "500"},     {"P_40", "300"},     {"P_49", "300"},     {"P_50", "2000.00"}, {"P_51", "150.00"},
      {"P_52", "5000.00"}, {"P_53", "500.00"}};
  for (const auto& [box, value] : values) EXPECT_EQ(Text(f, p + L(box)), value) << box;
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/M (8)");
  // Eleven digits are a PESEL.
  EXPECT_EQ(Eval(f, "name(//" + L("Podmiot1") + "/*[1])"), "etd:PESEL");
  EXPECT_EQ(Text(f, "//" + L("PESEL")), "85010112345");
}

TEST_F(PitMXml, ASectionWithoutItsTotalIsLeftOutWhole) {
  Fields fields = k2021;
  // The loop works by reference on a copy, so the shared fields stay intact for the other test.
  // Only O19 becomes zero while O09 keeps its 6000.00, and still both P_14 to P_18 and P_24 to
  // P_27 disappear.
  for (auto& [name, value] : fields)
    if (std::string(name) == "O19") value = "0";
  Child(fields);
  const std::string f = Write([] { WritePitMXmlV8(8); });
  EXPECT_EQ(Boxes(f), "P_36;P_37;P_38;P_39;P_40;P_46;P_47;P_48;P_49;P_50;P_51;P_52;P_53");
}

// Every edition with every amount filled: the elements in box order, but
// in variant 7 the last rows' columns as its schema orders them (P_48,
// P_50, P_49, P_51); the edition of 2020, whose schema is stored, validates.
TEST_F(PitMXml, EveryEditionWritesItsElementsInBoxOrder) {
  Fields all;
  // The field list is given pointers into these strings, so they must outlive it and must not
  // move. A growing vector of strings could relocate them and leave the pointers dangling.
  static std::string names[48];
  for (int i = 1; i <= 48; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "O%02i", i);
    names[i - 1] = name;
    // Each amount repeats its field's number, O07 being 7.00, and none is zero, so no section is
    // dropped for lack of a total.
    all.push_back({names[i - 1].c_str(), std::to_string(i) + ".00"});
  }
  Child(all);
  for (int e = 0; e < kPitMXmlEditionCount; ++e) {
    const PitMXmlEdition* edition = &kPitMXmlEditions[e];
    const std::string f =
        Write([edition] { WritePitMXml(edition); }, "m" + std::to_string(e) + ".xml", edition->code == 74 ? 2020 : 0);
    std::string boxes = Boxes(f);
    // The variant's own order is first required to be present and then put into ascending order,
    // so the check below can serve all editions alike.
    if (edition->header.variant == 7) {
      const std::string schemaOrder = "P_48;P_50;P_49;P_51";
      const std::size_t at = boxes.find(schemaOrder);
      // An ASSERT is needed here: with npos the replace below would throw.
      ASSERT_NE(at, std::string::npos) << "code " << edition->code << ": " << boxes;
      boxes.replace(at, schemaOrder.size(), "P_48;P_49;P_50;P_51");
    }
    int previous = 0;
    std::size_t at = 0;
    while (at < boxes.size()) {
      std::size_t end = boxes.find(';', at);
      if (end == std::string::npos) end = boxes.size();
      // Skips the "P_" and reads the number: for an entry from 0 to 4, "P_48", it takes two
      // characters from position 2 and gives 48.
      const int box = std::stoi(boxes.substr(at + 2, end - at - 2));
      // Strictly greater, so a box written twice fails as well as one out of order.
      EXPECT_GT(box, previous) << "code " << edition->code << ": " << boxes;
      previous = box;
      at = end + 1;
    }
    // Still 0 if the edition wrote no box at all, a case in which the loop never runs and would
    // report nothing.
    EXPECT_GT(previous, 0) << edition->code;
  }
}

TEST_F(PitMXml, The2013AttachmentWritesAllItsBoxesEvenWhenZero) {
  Open(2013);
  Return(30, 2013);
  Row('5', 30, 'P', 1, {{"D01", "5260250274"}});
  Current(30);
  ASSERT_TRUE(FindAttachmentOfKind('5'));
  const std::string f = Write([] { WritePitMXmlV5To7(0, 0, 0); });
  std::string expected;
  // Builds the 25 names P_6 to P_30, with the ';' before every one but the first. The row has only
  // an identifier, so none of these boxes owes its presence to an amount.
  for (int box = 6; box <= 30; ++box) expected += (expected.empty() ? "P_" : ";P_") + std::to_string(box);
  EXPECT_EQ(Boxes(f), expected);
  EXPECT_EQ(Text(f, "//" + L("P_8")), "0");
  EXPECT_EQ(Text(f, "//" + L("P_28")), "P");
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/M (5)");
}

TEST_F(PitMXml, TheWorkingYear2015WritesThePersonWithTheAttachmentsPrefix) {
  Open(2015);
  Return(30, 2015);
  // Ten digits in D01 make the identifier a NIP, where the eleven of the first test made a PESEL.
  // The names and the birth date are not set, yet their elements are expected in the person block.
  Row('5', 30, 'P', 1, {{"D01", "5260250274"}, {"O19", "10.00"}});
  Current(30);
  ASSERT_TRUE(FindAttachmentOfKind('5'));
  const std::string f = Write([] { WritePitMXmlV5To7(0, 1, 0); });
  EXPECT_EQ(Children(f, "//" + L("Podmiot1")), "NIP;ImiePierwsze;Nazwisko;DataUrodzenia");
  EXPECT_EQ(Eval(f, "name(//" + L("Podmiot1") + "/*[1])"), "zm:NIP");
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@wersjaSchemy"), "1-0E");
  EXPECT_EQ(Eval(f, "namespace-uri(//" + L("Zalacznik_PIT_M") + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2015/12/31/eD/PITM/");
}

}  // namespace
