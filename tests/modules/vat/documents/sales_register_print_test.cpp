// The sales register on the headless console prints a document it has just
// saved when its options ask for it and the user agrees to " Czy rozpocząć
// wydruk ?".
#include <gtest/gtest.h>

#include <string>

#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using salesprinttest::SalesPrintTest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesRegisterPrintTest : public SalesPrintTest {
 protected:
  // Adds an FV through the form and saves it; `answer` to the question.
  std::string AddAndAnswer(int answer) {
    RegisterOptions.printAfterSalesSave = 'T';
    std::filesystem::remove_all(data + "/spool");
    Snapshots().clear();
    Key(kKeyIns);
    Key(kKeyEnter);  // 1. FAKTURA
    Key(kKeyEnter);  // 1. KRAJOWA
    Key(kKeyF2);     // saved
    Snap();          // the question
    Key(answer);
    Snap();          // what follows it
    Key(kKeyEnter);
    Key(kKeyEsc);    // the kind pick of the next one
    Key(kKeyEsc);    // the register
    Key(kKeyEsc);
    RunRegister();
    return printtest::SpoolText(data + "/spool");
  }
};

TEST_F(SalesRegisterPrintTest, ASavedDocumentIsPrintedAfterTheQuestion) {
  struct Case {
    int answer;
    int dialogs;
    const char* after;  // what the screen shows after the answer
  };
  const Case cases[] = {{'T', 0, "Brak pozycji !"}, {kKeyEsc, 0, nullptr}};
  for (const Case& c : cases) {
    salesprinttest::g_settings = salesprinttest::Settings{};
    std::string printed = AddAndAnswer(c.answer);
    ASSERT_GE(Snapshots().size(), 2u) << Screens();
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Czy rozpocząć wydruk ?")) << Snapshots()[0];
    if (c.after) EXPECT_TRUE(maintest::Shows(Snapshots()[1], c.after)) << Snapshots()[1];
    else EXPECT_FALSE(Said("Brak pozycji !")) << Screens();
    EXPECT_EQ(printed, "");
    EXPECT_EQ(salesprinttest::g_settings.dialogs, c.dialogs);
  }
}

}  // namespace
