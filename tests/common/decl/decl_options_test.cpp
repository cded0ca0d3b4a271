// The remembered declaration print options: the store a firm gets on its
// first dialog, values kept from one printout to the next, the keys read
// only from some years, and the dialogs on the headless screen.
#include "common/decl/decl_options.h"

#include <cstring>
#include <filesystem>

#include "common/tables/settings.h"
#include "platform/keys.h"
#include "tests/common/decl/decl_fixture.h"

namespace QUIL_FILE_SCOPE {

using decltest::DeclTest;
using decltest::StoreRows;

class DeclOptionsTest : public DeclTest {};

TEST_F(DeclOptionsTest, TheFirstLoadCreatesTheStoreWithEveryKeyOfTheYear) {
  ASSERT_FALSE(std::filesystem::exists(Firm("Q5PADE.DBF")));
  ASSERT_EQ(LoadDeclarationOptions(), 0) << ui->all();
  auto rows = StoreRows(Firm("Q5PADE.DBF"));
  EXPECT_EQ(rows["101 C"], "'T'");
  int flags = 0, texts = 0, numbers = 0;
  for (const auto& [key, value] : rows) {
    if (key.ends_with(" I")) {
      ++numbers;
      EXPECT_EQ(value, "0") << key;
    } else if (key != "101 C") {
      bool flag = DeclOptionKind(std::stoi(key)) == 'F';
      (flag ? flags : texts)++;
      if (flag) EXPECT_EQ(value, "'N'") << key;
      else EXPECT_EQ(value, "''") << key;
    }
  }
  EXPECT_EQ(flags, 39);
  EXPECT_EQ(texts, 6);
  EXPECT_EQ(rows.size(), 1u + flags + texts + numbers);
  EXPECT_EQ(DeclarationOptions.flag[kDeclPrintZeros], 'T');
  EXPECT_EQ(DeclarationOptions.flag[41], 'N');
}

TEST_F(DeclOptionsTest, SavedValuesComeBackAndEveryLoadClearsTheRecordFirst) {
  ASSERT_EQ(LoadDeclarationOptions(), 0);
  // The PIT/WZ shifts of pages 5 and 6 and the issuer's surname.
  DeclarationOptions.number[334] = 7;
  DeclarationOptions.number[336] = 9;
  std::snprintf(DeclarationOptions.text[kDeclIssuerSurname], kDeclOptionTextSize, "%-30s", "Kowalski");
  DeclarationOptions.flag[316] = 'T';
  ASSERT_EQ(SaveDeclarationOptions(), 0) << ui->all();
  std::memset(&DeclarationOptions, 'x', sizeof DeclarationOptions);
  ASSERT_EQ(LoadDeclarationOptions(), 0);
  EXPECT_EQ(DeclarationOptions.number[334], 7);
  EXPECT_EQ(DeclarationOptions.number[336], 9);
  EXPECT_EQ(DeclarationOptions.flag[316], 'T');
  EXPECT_EQ(std::string(DeclarationOptions.text[kDeclIssuerSurname]), "Kowalski" + std::string(22, ' '));
  EXPECT_EQ(DeclarationOptions.number[0], 0);   // no key: cleared
  EXPECT_EQ(DeclarationOptions.number[216], 0);
}

TEST_F(DeclOptionsTest, KeysOfLaterYearsAreLeftAsALaterYearStoredThem) {
  SetYear(2022);
  ASSERT_EQ(LoadDeclarationOptions(), 0);
  DeclarationOptions.number[292] = 5;
  DeclarationOptions.number[293] = 6;
  DeclarationOptions.number[340] = 8;
  ASSERT_EQ(SaveDeclarationOptions(), 0);

  SetYear(2015);
  ASSERT_EQ(LoadDeclarationOptions(), 0);
  EXPECT_EQ(DeclarationOptions.number[292], 0);
  EXPECT_EQ(DeclarationOptions.number[293], 0);
  EXPECT_EQ(DeclarationOptions.number[340], 0);
  ASSERT_EQ(SaveDeclarationOptions(), 0);
  auto rows = StoreRows(Firm("Q5PADE.DBF"));
  EXPECT_EQ(rows["292 I"], "5");
  EXPECT_EQ(rows["293 I"], "6");
  EXPECT_EQ(rows["340 I"], "8");

  SetYear(2016);
  ASSERT_EQ(LoadDeclarationOptions(), 0);
  EXPECT_EQ(DeclarationOptions.number[292], 5);
  EXPECT_EQ(DeclarationOptions.number[340], 0);
}

// The first print-options screen of a firm: its store is made with every
// key, the screen shows the options, Esc returns 0 and the values are
// saved as the screen left them.
TEST_F(DeclOptionsTest, TheFirstDialogOfAFirmCreatesTheStore) {
  ASSERT_FALSE(std::filesystem::exists(Firm("Q5PADE.DBF")));
  DeclarationOptions.number[130] = 0;
  int first = 1, last = 1;
  uitest::Snap();
  uitest::Key(kKeyEsc);
  EXPECT_EQ(DeclPrintOptionsShort("ORD-ZU", nullptr, &first, &last, nullptr, &DeclarationOptions.number[130], nullptr,
                                  &DeclarationOptions.number[131], nullptr, 1, 1,
                                  &DeclarationOptions.flag[kDeclPrintZeros], 0),
            0);
  auto shown = TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("ORD-ZU"), std::string::npos) << shown[0];
  auto rows = StoreRows(Firm("Q5PADE.DBF"));
  EXPECT_EQ(rows["101 C"], "'T'");
  EXPECT_EQ(rows["41 C"], "'N'");
  EXPECT_EQ(rows["130 I"], "0");
}

TEST_F(DeclOptionsTest, ADialogWithoutItsStoreShowsNoScreen) {
  std::filesystem::create_directory(Firm("Q5PADE.DBF"));  // a folder where the table should be
  int x = 0, y = 0, first = 1, last = 1;
  char zeros = 'N';
  EXPECT_EQ(DeclPrintOptionsShort("ORD-ZU", nullptr, &first, &last, nullptr, &x, nullptr, &y, nullptr, 1, 1, &zeros,
                                  0),
            0);
  EXPECT_EQ(LoadDeclarationOptions(), -1);
}

}  // namespace
