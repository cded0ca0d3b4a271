// The table of the PIT-36 and PIT-36S variants: which variant serves a
// working year and return year with its codes and namespaces, the start tags
// of the module's texts against the namespaces of the table (read back by
// xmllint), and the box map of variant 29 against the return tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "env/text/msgtab.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/vat/decl_xml.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

// One row of the year table, filled by position. A row that expects no variant stops after the 0,
// so its remaining members are zero and its pointers null; the loop has to leave such a row before
// it compares them.
struct VariantCase {
  char form;
  int workingYear, returnYear;
  int variant;  // 0: none serves the year
  const char* systemCode;
  const char* schema;
  unsigned root;
  const char* formPath;
  const char* etdPath;  // null: not checked
  int kind;
};

TEST(Pit36Variants, EachYearFindsItsPublishedVariant) {
  // The rows go past the edges of the table as well: 2012 still gets variant 19, and 2030 keeps
  // the 2024 edition of 31. A return year of 0 means no separate return year, so 2014 with 0 gives
  // variant 20 while 2014 with 2013 gives 19.
  const VariantCase cases[] = {
      {kPit36Form, 2013, 0, 19, "PIT-36 (19)", "1-0E", 77, "/wzor/2013/11/25/1384/",
       "/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/", 14},
      {kPit36Form, 2014, 0, 20, "PIT-36 (20)", "1-1E", 78, "/wzor/2014/12/31/1961/", nullptr, 14},
      // Working year 2014 writes a return of another year in variant 19.
      {kPit36Form, 2014, 2013, 19, "PIT-36 (19)", "1-0E", 77, "/wzor/2013/11/25/1384/", nullptr, 14},
      {kPit36Form, 2012, 0, 19, "PIT-36 (19)", "1-0E", 77, "/wzor/2013/11/25/1384/", nullptr, 14},
      {kPit36Form, 2015, 0, 22, "PIT-36 (22)", "1-0E", 79, "/wzor/2016/01/05/3059/", nullptr, 14},
      {kPit36Form, 2016, 0, 23, "PIT-36 (23)", "1-1E", 80, "/wzor/2016/08/18/3470/",
       "/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/", 14},
      {kPit36Form, 2017, 0, 25, "PIT-36 (25)", "1-0E", 81, "/wzor/2017/12/20/4844/", nullptr, 14},
      {kPit36Form, 2018, 0, 26, "PIT-36 (26)", "1-0E", 82, "/wzor/2018/12/12/6398/", nullptr, 14},
      {kPit36Form, 2019, 0, 27, "PIT-36 (27)", "1-1E", 411, "/wzor/2020/01/21/9033/",
       "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/", 14},
      {kPit36Form, 2020, 0, 28, "PIT-36 (28)", "1-0E", 439, "/wzor/2021/01/21/10311/",
       "/xml/schematy/dziedzinowe/mf/2020/07/06/eD/DefinicjeTypy/", 14},
      {kPit36Form, 2021, 0, 29, "PIT-36 (29)", "1-0E", 476, "/wzor/2022/01/03/11192/",
       "/xml/schematy/dziedzinowe/mf/2021/06/09/eD/DefinicjeTypy/", 14},
      {kPit36SForm, 2018, 0, 26, "PIT36S (26)", "1-0E", 91, "/wzor/2018/12/12/6397/",
       "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/", 22},
      {kPit36Form, 2022, 0, 30, "PIT-36 (30)", "1-0E", 491, "/wzor/2022/12/06/11974/",
       "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/", 14},
      // Variant 31 in its two editions: 2023, and 2024 on.
      {kPit36Form, 2023, 0, 31, "PIT-36 (31)", "1-1E", 515, "/wzor/2023/11/10/12988/",
       "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/", 14},
      {kPit36Form, 2024, 0, 31, "PIT-36 (31)", "3-0E", 539, "/wzor/2024/10/29/13559/",
       "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/", 14},
      {kPit36Form, 2030, 0, 31, "PIT-36 (31)", "3-0E", 539, "/wzor/2024/10/29/13559/",
       "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/", 14},
      // No PIT-36S outside 2018.
      {kPit36SForm, 2019, 0, 0},
      {kPit36SForm, 2017, 0, 0},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.form) + " " + std::to_string(c.workingYear) + "/" + std::to_string(c.returnYear));
    // The address counts as well as the content: the lookup by number below must return this same
    // pointer, except that for 2024 and 2030 it returns the record of 2023.
    const Pit36Variant* v = FindPit36Variant(c.form, c.workingYear, c.returnYear);
    if (c.variant == 0) {
      EXPECT_EQ(v, nullptr);
      continue;
    }
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->variant, c.variant);
    EXPECT_STREQ(v->systemCode, c.systemCode);
    EXPECT_STREQ(v->schemaVersion, c.schema);
    EXPECT_EQ(v->rootMessage, c.root);
    EXPECT_STREQ(v->formPath, c.formPath);
    if (c.etdPath) {
      EXPECT_STREQ(v->etdPath, c.etdPath);
    }
    EXPECT_EQ(v->registerKind, c.kind);
    // The form code keeps the hyphen that the system code of the PIT-36S drops (PIT-36S against
    // PIT36S (26)), so cutting the variant off the one does not give the other.
    EXPECT_STREQ(v->formCode, c.form == kPit36Form ? "PIT-36" : "PIT-36S");
    // A variant of two editions names its first.
    EXPECT_EQ(Pit36VariantRecord(c.form, c.variant),
              c.variant == 31 ? FindPit36Variant(kPit36Form, 2023) : v);
  }
  // The form is part of the key: number 29 exists for PIT-36 but not for PIT-36S. Number 21 lies
  // between 20 (2014) and 22 (2015) and must give null, not a neighbour.
  EXPECT_EQ(Pit36VariantRecord(kPit36SForm, 29), nullptr);
  EXPECT_EQ(Pit36VariantRecord(kPit36Form, 21), nullptr);
}

class Pit36VariantTexts : public pit36test::Pit36Tables {};

// The module's start tag of every record opens a well-formed document whose
// default and etd namespaces are the record's paths at the schema host.
TEST_F(Pit36VariantTexts, EveryStartTagDeclaresTheRecordsNamespaces) {
  const std::string host = TaxSchemaHost();
  ASSERT_EQ(host.rfind("http", 0), 0u) << host;
  for (int i = 0; i < kPit36VariantCount; ++i) {
    const Pit36Variant& v = kPit36Variants[i];
    SCOPED_TRACE(v.systemCode);
    // Compares the raw message, which has no angle brackets, so the order of the two declarations,
    // the quotes and the single spaces count too; a parser would accept other spellings.
    EXPECT_EQ(std::string(RcQStr(v.rootMessage)), "Deklaracja xmlns=\"" + host + v.formPath + "\" xmlns:etd=\"" +
                                                       host + v.etdPath + "\"");
    // The index keeps the files of the records apart (root0.xml, root1.xml). The document is
    // closed before the queries because xmllint cannot parse one whose root is still open.
    OpenXml("root" + std::to_string(i) + ".xml", v.rootMessage);
    CloseXml();
    EXPECT_EQ(XPath("namespace-uri(/*)"), host + v.formPath);
    EXPECT_EQ(XPath("local-name(/*)"), "Deklaracja");
    // No element of this document uses the etd prefix, so only the namespace axis of the root
    // shows what it is bound to.
    EXPECT_EQ(XPath("string(/*/namespace::etd)"), host + v.etdPath);
  }
}

class Pit36BoxMapV29 : public pit36test::Pit36Tables {
 protected:
  // googletest builds a new fixture for each test, so the lookup runs anew each time, before
  // SetUp. Working year 2021 is the one that gives variant 29; the pointer is null if the table
  // stops serving it.
  const Pit36Variant* v29 = FindPit36Variant(kPit36Form, 2021);
};

// Every box names a field its table holds, no two boxes share an element or
// a field (the revenue sums' PIT/ZG fields included), and the boxes follow
// the form's order.
TEST_F(Pit36BoxMapV29, EveryBoxHasAFieldOfItsOwnInTheFormsOrder) {
  ASSERT_NE(v29, nullptr);
  ASSERT_NE(v29->boxes, nullptr);
  const Pit36BoxMap& map = *v29->boxes;
  std::set<std::string> elements;
  std::map<std::string, std::string> owner;  // "table field" -> element
  int previous = 0;
  for (int i = 0; i < map.count; ++i) {
    const Pit36Box& b = map.boxes[i];
    const std::string element = Pit36BoxElement(b);
    SCOPED_TRACE(element);
    EXPECT_TRUE(elements.insert(element).second) << "written twice";
    // Equal numbers are allowed, since a box can be split by suffix: 199_1 and 199_2 both carry
    // 199. Only a step back fails.
    EXPECT_GE(b.number, previous);
    previous = b.number;
    EXPECT_TRUE(b.person == 'P' || b.person == 'M' || b.person == ' ');
    for (const Pit36FieldRef* ref : {&b.field, &b.second}) {
      if (!ref->pool) continue;
      EXPECT_NE(Pit36Field(*ref), nullptr) << "table " << int(ref->table) << " has no " << Pit36FieldName(*ref);
      // The table number belongs in the key because tables share field names: the return and the
      // amounts table both have an O09.
      const std::string key = std::to_string(ref->table) + " " + Pit36FieldName(*ref);
      // The part C flags share their field, one character a box.
      if (b.source == kPit36BoxFlag) continue;
      // emplace leaves an existing entry alone and returns it, so the message names the box that
      // took the field first. Flag boxes never get here: 42 and 58 both read E09, at positions 3
      // and 12.
      auto [at, fresh] = owner.emplace(key, element);
      EXPECT_TRUE(fresh) << Pit36FieldName(*ref) << " also holds " << at->second;
    }
    // The comparison works in both directions: a box that needs a field must have one, and a fixed
    // text or a value from the register, such as box 10, must not carry a stray one.
    const bool needsField = b.source != kPit36BoxLiteral && b.source != kPit36BoxRegister;
    EXPECT_EQ(b.field.pool != nullptr, needsField);
    // Only two sources read a second field: box 67 adds O175 to O01, and box 522 joins H02 and
    // H03. On any other box a second reference fails here.
    EXPECT_EQ(b.second.pool != nullptr, b.source == kPit36BoxSum || b.source == kPit36BoxJoined);
  }
  // The boxes the form leaves unwritten in this variant are not in the map.
  for (int unwritten : {124, 186})
    EXPECT_EQ(FindPit36Box(v29, unwritten), nullptr) << unwritten;
  // With the order checked above, the first and last entries fix the range of the whole map: 6 to
  // 528.
  EXPECT_EQ(map.boxes[0].number, 6);
  EXPECT_EQ(map.boxes[map.count - 1].number, 528);
}

// A row may stop after field; table2, field2 and position are then zero and not compared. A flag
// row has to fill table2 and field2 with placeholders to reach position.
struct BoxCase {
  int number;
  const char* suffix;
  char person;
  uint8_t source;
  Pit36Table table;
  const char* field;
  Pit36Table table2;
  const char* field2;  // null: none
  int position;
};

// Boxes where the form's lines change table, pair up across tables, or
// carry a suffix, a flag character or a fixed text.
TEST_F(Pit36BoxMapV29, BoxesLieInTheFieldsOfTheForm) {
  // Some rows sit on either side of a change of table: 329 is N60 of the amounts, 330 is N136 of
  // the continuation. Flag boxes of P and M at the same position differ by field, as 58 in E09 and
  // 59 in E10, both at 12.
  const BoxCase cases[] = {
      {6, "", ' ', kPit36BoxField, kPit36Return, "A01"},
      {11, "", ' ', kPit36BoxField, kPit36Continuation, "A21"},
      {42, "", 'P', kPit36BoxFlag, kPit36Return, "E09", kPit36Return, nullptr, 3},
      {57, "", 'M', kPit36BoxFlag, kPit36Return, "E10", kPit36Return, nullptr, 10},
      {58, "", 'P', kPit36BoxFlag, kPit36Return, "E09", kPit36Return, nullptr, 12},
      {59, "", 'M', kPit36BoxFlag, kPit36Return, "E10", kPit36Return, nullptr, 12},
      {60, "_2", 'M', kPit36BoxField, kPit36Return, "L03"},
      {62, "", 'M', kPit36BoxField, kPit36Continuation, "O132"},
      {67, "", 'P', kPit36BoxSum, kPit36Amounts, "O01", kPit36Continuation, "O175"},
      {82, "", 'P', kPit36BoxField, kPit36Amounts, "O14"},
      {114, "", 'P', kPit36BoxField, kPit36Continuation, "O122"},
      {128, "", 'P', kPit36BoxField, kPit36Amounts, "O43"},
      {181, "", 'M', kPit36BoxSum, kPit36Amounts, "O78", kPit36Continuation, "O197"},
      {190, "", 'M', kPit36BoxField, kPit36Amounts, "O86"},
      {199, "_1", 'P', kPit36BoxField, kPit36Return, "I01"},
      {215, "", 'M', kPit36BoxField, kPit36Continuation, "O129"},
      {218, "", 'P', kPit36BoxField, kPit36Continuation, "O130"},
      {219, "", 'M', kPit36BoxField, kPit36Return, "O18"},
      {235, "", 'M', kPit36BoxField, kPit36Return, "O34"},
      {255, "", 'M', kPit36BoxField, kPit36Supplement, "O219"},
      {257, "", 'M', kPit36BoxField, kPit36Supplement, "O220"},
      {265, "", 'M', kPit36BoxField, kPit36Supplement, "O228"},
      {279, "", 'M', kPit36BoxField, kPit36Continuation, "O169"},
      {283, "", ' ', kPit36BoxField, kPit36Return, "N01"},
      {299, "", ' ', kPit36BoxField, kPit36Return, "O55"},
      {305, "", 'P', kPit36BoxField, kPit36Amounts, "N54"},
      {329, "", 'P', kPit36BoxField, kPit36Amounts, "N60"},
      {330, "", 'P', kPit36BoxField, kPit36Continuation, "N136"},
      {337, "", 'P', kPit36BoxField, kPit36Continuation, "N143"},
      {351, "", 'P', kPit36BoxField, kPit36Continuation, "N157"},
      {381, "", 'M', kPit36BoxField, kPit36Amounts, "N72"},
      {403, "", 'M', kPit36BoxField, kPit36Continuation, "N197"},
      {420, "", 'M', kPit36BoxField, kPit36Return, "O51"},
      {436, "", 'P', kPit36BoxField, kPit36Amounts, "N12"},
      {496, "", 'M', kPit36BoxField, kPit36Continuation, "N221"},
      {513, "", ' ', kPit36BoxField, kPit36Return, "K06"},
      {522, "", ' ', kPit36BoxJoined, kPit36Return, "H02", kPit36Return, "H03"},
      {525, "A", ' ', kPit36BoxField, kPit36Return, "G03"},
      {527, "_2", ' ', kPit36BoxField, kPit36Return, "C05"},
      {528, "_2", 'M', kPit36BoxField, kPit36Continuation, "A20"},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE("P_" + std::to_string(c.number) + c.suffix);
    const Pit36Box* b = FindPit36Box(v29, c.number, c.suffix);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->person, c.person);
    EXPECT_EQ(b->source, c.source);
    EXPECT_EQ(b->field.table, c.table);
    EXPECT_EQ(Pit36FieldName(b->field), c.field);
    // A row without field2 does not prove that the box has no second field; the test above does
    // that for the whole map.
    if (c.field2) {
      EXPECT_EQ(b->second.table, c.table2);
      EXPECT_EQ(Pit36FieldName(b->second), c.field2);
    }
    if (c.source == kPit36BoxFlag) {
      EXPECT_EQ(b->position, c.position);
    }
  }
  // Box 199 has two halves: 199_1 reads field I01, while this one must give its text although the
  // test stores no return.
  const Pit36Box* brak = FindPit36Box(v29, 199, "_2");
  ASSERT_NE(brak, nullptr);
  EXPECT_EQ(Pit36BoxText(*brak), "brak");
  ASSERT_NE(FindPit36Box(v29, 10), nullptr);
  EXPECT_EQ(FindPit36Box(v29, 10)->source, kPit36BoxRegister);
}

}  // namespace
