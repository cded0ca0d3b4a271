// A PIT-36 return and its attachments through the list's screens, typed as
// a user types: the return added, an attachment typed in its editor, the
// attachments list left, and what the return's rows and files hold then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/tax/pit36/pit36_list.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_list_fixture.h"

namespace {

using uitest::Key;
using uitest::Snap;
using uitest::Type;

class Pit36AttachmentScreens : public pit36test::Pit36ListScreen {
 protected:
  // " Dopisz " in the list: the new return saved with F2, its print and
  // its e-declaration declined.
  void AddReturnKeys() {
    Key('d');
    Key(kKeyF2);
    Key(kKeyEsc);  // the print's options
    Key(kKeyEsc);  // "Czy eksportować do pliku XML ?"
  }
  // " Załączniki " / " Dopisz " and the attachment kind's line of the choice.
  void AddAttachmentKeys(char line) {
    Key('z');
    Key('d');
    Key(line);
  }
  // The list run on the queued keys, left with Esc at the end.
  void RunList() {
    Key(kKeyEsc);
    RunScreen([] { Pit36ReturnList('2'); });
  }
  std::vector<std::string> Rows(const char* file, const char* fields) {
    return DbfRows(data + "/" + file, fields, "encoding='cp852'");
  }
};

// The PIT/B's business revenue and costs typed in the editor reach the
// return's business row and its tax in every year the editor keeps its
// totals after adding (2019 on): the first row's part D.3.
TEST_F(Pit36AttachmentScreens, APitBTypedInTheEditorGivesTheBusinessIncome) {
  const struct {
    int year;
    int entersToRevenue;  // from the editor's first field
    const char* tax;      // R O52, to pay, by the year's scale on 70000
  } cases[] = {{2019, 4, "11877.0"}, {2021, 4, "11375.0"}, {2022, 4, "4800.0"}, {2023, 4, "4800.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    UseYear(c.year);
    pit36test::DropEveryRow();  // the earlier year's return
    AddReturnKeys();
    AddAttachmentKeys('1');
    for (int i = 0; i < c.entersToRevenue; ++i) Key(kKeyEnter);
    Type("120000.00");
    Key(kKeyEnter);
    Type("50000.00");
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyEsc);  // the attachments list
    RunList();
    EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP,LPO,O29,O30,O31,O32"),
              std::vector<std::string>{"3|1|120000.0|50000.0|70000.0|0.0"})
        << AllShots();
    EXPECT_EQ(Rows("Q5PDRN.DBF", "O09,O10,O11,O12"), std::vector<std::string>{"120000.0|50000.0|70000.0|0.0"});
    EXPECT_EQ(Rows("Q5PDRR.DBF", "K01,O52"), std::vector<std::string>{std::string("1|") + c.tax});
  }
}

}  // namespace
