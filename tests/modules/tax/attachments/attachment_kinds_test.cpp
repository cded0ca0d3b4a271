// The attachments' kinds: titles and form variants by working year.
#include <string>

#include <gtest/gtest.h>

#include "modules/tax/attachments/attachment_kinds.h"

namespace QUIL_FILE_SCOPE {

struct VariantCase {
  char kind;
  int year;
  int variant;
};

TEST(AttachmentKinds, VariantOfKindAndYear) {
  const VariantCase cases[] = {
      {'2', 2022, 19}, {'2', 2024, 20}, {'6', 2020, 25}, {'6', 2021, 26},
      {'3', 2018, 16}, {'8', 2017, 2},  {'b', 2023, 8},  {'b', 2022, 7},
      // Years before 2018 keep the oldest variants.
      {'3', 2017, 15}, {'6', 2016, 22}, {'5', 2020, 7},  {'1', 2018, 18}, {'1', 2019, 17},
  };
  for (const VariantCase& c : cases)
    EXPECT_EQ(AttachmentVariant(c.kind, c.year), c.variant) << c.kind << " " << c.year;
}

// Years after the last published edition take the 2024 record of each
// family, never the oldest one.
TEST(AttachmentKinds, YearsAfterLastEditionTakeThe2024Variant) {
  struct Latest {
    char kind;
    int variant;
  };
  const Latest cases[] = {{'6', 29}, {'3', 21}, {'4', 31}, {'2', 20}, {'5', 10}, {'8', 7}, {'b', 8}};
  for (int year : {2025, 2026})
    for (const Latest& c : cases) {
      EXPECT_EQ(AttachmentVariant(c.kind, year), c.variant) << c.kind << " " << year;
      EXPECT_EQ(AttachmentVariant(c.kind, year), AttachmentVariant(c.kind, 2024)) << c.kind << " " << year;
    }
}

TEST(AttachmentKinds, TitlesAndUnknownCode) {
  EXPECT_STREQ(AttachmentTitle('a'), "PIT/WZ");
  EXPECT_STREQ(AttachmentTitle('1'), "PIT-28/A");
  EXPECT_STREQ(AttachmentTitle('9'), "PIT/WZR");
  for (char code : {'z', '0', 'c', ' ', '\0'}) {
    EXPECT_STREQ(AttachmentTitle(code), "") << int(code);
    EXPECT_EQ(AttachmentVariant(code, 2022), 0) << int(code);
    EXPECT_EQ(FindAttachmentForm(code, 2022), nullptr) << int(code);
  }
  // PIT/UZ is a kind without a variant number.
  EXPECT_STREQ(AttachmentTitle('7'), "PIT/UZ");
  EXPECT_NE(FindAttachmentForm('7', 2020), nullptr);
  EXPECT_EQ(AttachmentVariant('7', 2020), 0);
}

// Every kind with a title has exactly one record for each working year, and
// every record belongs to a kind with a title.
TEST(AttachmentKinds, EveryYearOfEveryKindHasOneRecord) {
  const std::string codes = "123456789ab";
  for (char kind : codes) {
    ASSERT_STRNE(AttachmentTitle(kind), "") << kind;
    for (int year = 1990; year <= 2040; ++year) {
      int serving = 0;
      for (int i = 0; i < kAttachmentFormCount; ++i)
        if (kAttachmentForms[i].kind == kind && year >= kAttachmentForms[i].firstYear &&
            year <= kAttachmentForms[i].lastYear)
          ++serving;
      EXPECT_EQ(serving, 1) << kind << " " << year;
    }
  }
  for (int i = 0; i < kAttachmentFormCount; ++i)
    EXPECT_NE(codes.find(kAttachmentForms[i].kind), std::string::npos) << i;
}

}  // namespace
