// The PIT-37 variant table: the variant of each working year, the
// e-declaration edition of a return's year, and the box maps of the older
// variants renumbered from variant 30's (no box twice, the boxes of the
// sections where their forms put them).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "modules/tax/pit37/pit37_variants.h"

namespace QUIL_FILE_SCOPE {

TEST(Pit37Variants, EachWorkingYearHasItsVariantAndTheNewestServesTheYearsAfter) {
  const std::pair<int, int> years[] = {{2014, 0}, {2015, 22}, {2017, 24}, {2018, 25}, {2020, 27},
                                       {2021, 28}, {2022, 29}, {2023, 30}, {2026, 30}};
  for (const auto& [year, variant] : years) {
    const Pit37Variant* v = FindPit37Variant(year);
    EXPECT_EQ(v ? v->variant : 0, variant) << year;
  }
  const Pit37Variant* v30 = Pit37VariantRecord(30);
  ASSERT_NE(v30, nullptr);
  EXPECT_STREQ(FindPit37XmlEdition(v30, 2023)->schemaVersion, "1-0E");
  EXPECT_STREQ(FindPit37XmlEdition(v30, 2025)->schemaVersion, "2-0E");
  // The yearly limit of the 50 % costs of the window's warning.
  EXPECT_EQ(v30->halfCostsCeiling, 120000.00);
  EXPECT_EQ(Pit37VariantRecord(28)->halfCostsCeiling, 85528.00);
  EXPECT_EQ(Pit37VariantRecord(24)->halfCostsCeiling, 42764.00);
}

std::string FieldOf(const Pit36BoxMap& map, int number, const char* suffix = "") {
  for (int i = 0; i < map.count; ++i)
    if (map.boxes[i].number == number && std::string(map.boxes[i].suffix) == suffix)
      return Pit36FieldName(map.boxes[i].field) + (map.boxes[i].field.table == kPit36Amounts ? "N" : "");
  return "-";
}

TEST(Pit37Variants, TheOlderBoxMapsHoldTheSameFieldsUnderTheirOwnNumbers) {
  struct Case {
    const Pit36BoxMap* map;
    int box;
    const char* suffix;
    const char* field;  // a trailing N: of the amounts row
  } const cases[] = {
      {&kPit37BoxMapV30, 52, "", "O01N"}, {&kPit37BoxMapV30, 129, "", "N01"}, {&kPit37BoxMapV30, 165, "", "I10"},
      {&kPit37BoxMapV29, 6, "", "A01"},   {&kPit37BoxMapV29, 11, "", "A07"},  {&kPit37BoxMapV29, 44, "", "O01"},
      {&kPit37BoxMapV29, 52, "", "O01N"}, {&kPit37BoxMapV29, 151, "", "I02"}, {&kPit37BoxMapV29, 152, "", "K05"},
      {&kPit37BoxMapV29, 155, "", "K02"}, {&kPit37BoxMapV29, 164, "_2", "A06"}, {&kPit37BoxMapV29, 50, "", "O08N"},
      {&kPit37BoxMapV28, 72, "", "O40N"}, {&kPit37BoxMapV28, 106, "", "O83N"}, {&kPit37BoxMapV28, 117, "", "N01"},
      {&kPit37BoxMapV28, 120, "", "O43"}, {&kPit37BoxMapV28, 134, "", "O106N"}, {&kPit37BoxMapV28, 141, "", "K05"},
      {&kPit37BoxMapV28, 153, "_1", "A05"}, {&kPit37BoxMapV26, 69, "", "O40N"}, {&kPit37BoxMapV26, 113, "", "N01"},
      {&kPit37BoxMapV26, 116, "", "O43"}, {&kPit37BoxMapV26, 130, "", "O106N"}, {&kPit37BoxMapV26, 137, "", "K05"},
      {&kPit37BoxMapV26, 148, "_2", "A06"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldOf(*c.map, c.box, c.suffix), c.field) << c.box << c.suffix;
  for (const Pit36BoxMap* map : {&kPit37BoxMapV30, &kPit37BoxMapV29, &kPit37BoxMapV28, &kPit37BoxMapV26}) {
    std::set<std::pair<int, std::string>> seen;
    for (int i = 0; i < map->count; ++i)
      EXPECT_TRUE(seen.insert({map->boxes[i].number, map->boxes[i].suffix}).second)
          << "box " << map->boxes[i].number << map->boxes[i].suffix << " twice";
  }
  // No box of variant 30's own: the exempt totals, the e-mail.
  EXPECT_EQ(FieldOf(kPit37BoxMapV29, 165), "-");
  EXPECT_EQ(FieldOf(kPit37BoxMapV28, 131), "O109N");  // 2021 has no title of additions
}

}  // namespace
