// The PIT/ZG country field: the country's code follows the name in F02.
#include <string>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/dialog/dialog_controls.h"
#include "modules/tax/attachments/field_routines.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace QUIL_FILE_SCOPE {

class CountryField : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    SetYear(2024);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    EmptyRecord(ReturnAttachmentsBinding.table);
  }
  std::string Code() {
    std::string b01(f4ptr(Field(&ReturnAttachmentsBinding, "B01")), 6);
    return b01.substr(0, b01.find_last_not_of(' ') + 1);
  }
  int Event(int code) {
    WigetEvent event{};
    event.code = static_cast<int16_t>(code);
    WigetDefinition control{};
    int answer = 0;
    RunScreen([&] { answer = CountryFieldRoutine(&event, &control, 0); });
    return answer;
  }
};

TEST_F(CountryField, TheCodeFollowsTheNameWhenTheFieldIsLeftOrStored) {
  struct Case {
    const char* name;
    int event;
    const char* code;
  } const cases[] = {
      {"NIEMCY", kWeLeaving, "DE"},
      {"FRANCJA", kWeStored, "FR"},
      {"NIEMCY", kWeDraw, "FR"},  // drawing looks nothing up
      {"", kWeLeaving, "FR"},     // a blank name leaves the code
  };
  for (const Case& c : cases) {
    f4assign(Field(&ReturnAttachmentsBinding, "F02"), c.name);
    EXPECT_EQ(Event(c.event), 0) << c.name;
    EXPECT_EQ(Code(), c.code) << c.name;
  }
  // A name the countries table does not know: said once, when it is
  // stored, and no code; entering or leaving the field again says nothing.
  f4assign(Field(&ReturnAttachmentsBinding, "F02"), "ATLANTYDA");
  uitest::Snap();
  uitest::Key(kKeyEnter);
  Event(kWeStored);
  EXPECT_EQ(Code(), "");
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "Nie znaleziono kodu kraju ATLANTYDA.")) << uitest::Snapshots()[0];
  uitest::Snapshots().clear();
  f4assign(Field(&ReturnAttachmentsBinding, "B01"), "XX");
  for (int event : {kWeEntered, kWeLeaving}) {
    Event(event);
    EXPECT_EQ(Code(), "") << event;
    f4assign(Field(&ReturnAttachmentsBinding, "B01"), "XX");
  }
  EXPECT_TRUE(uitest::Snapshots().empty());
}

}  // namespace
