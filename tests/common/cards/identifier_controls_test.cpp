// The identifier routines of dialog controls in a headless dialog: a wrong
// identifier warns and the typed text stays, whatever the check said.
#include "common/cards/identifier_controls.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/identifiers.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/windows.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

class IdentifierControls : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    // The check settings are global, reached through a pointer; the copy taken here lets TearDown
    // put them back for other tests.
    saved_ = *IdentifierCheckSettings();
    *IdentifierCheckSettings() = {'T', 'T', nullptr};
    uitest::DeskWindow();
  }
  void TearDown() override {
    platform::HeadlessClearScript();
    *IdentifierCheckSettings() = saved_;
    UiScreen::TearDown();
  }
  // The texts of the boxes shown since the last call, then forgets them.
  std::vector<std::string> TakeShown() {
    std::vector<std::string> texts;
    for (const auto& e : ui->shown) texts.push_back(e.text);
    ui->shown.clear();
    return texts;
  }

 private:
  IdentifierSettings saved_{};
};

TEST_F(IdentifierControls, AWrongIdentifierWarnsAndTheTypedTextStays) {
  struct Case {
    WigetRoutine routine;
    const char* typed;
    std::vector<std::string> shown;  // the warnings, by message id
  };
  const std::vector<std::string> none;
  // For 123456321 the weighted NIP sum is 118 and 118 mod 11 is 8, so a final 9 is wrong. Each
  // routine has one message for a wrong check digit and the single-kind ones another for a missing
  // digit; the combined routine accepts either kind, and an empty field.
  const Case cases[] = {
      {NipFieldCallback, "1234563219", {"?20020"}},
      {NipFieldCallback, "123456321", {"?20219"}},
      {NipFieldCallback, "5260250274", none},
      {PeselFieldCallback, "44051401358", {"?20022"}},
      {PeselFieldCallback, "4405140135", {"?20220"}},
      {PeselFieldCallback, "44051401359", none},
      {NipOrPeselFieldCallback, "1234563219", {"?20021"}},
      {NipOrPeselFieldCallback, "5260250274", none},
      {NipOrPeselFieldCallback, "44051401359", none},
      {NipOrPeselFieldCallback, "", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    char buffer[14];
    std::memset(buffer, ' ', 13);
    buffer[13] = '\0';
    WigetDefinition controls[4] = {};
    // The DefineWigetEx calls take no array, so this call must come first to tell them which one
    // to fill.
    ResetWigetsDefinition(controls, sizeof controls, 1);
    WigetDefinition* field = DefineWigetEx(2, 2, buffer, 13, kWigetText);
    ASSERT_NE(field, nullptr);
    field->routine = c.routine;
    DefineWigetEx(3, 2, nullptr, 0, kWigetLabel);
    uitest::Type(c.typed);
    uitest::Key(kKeyEnter);
    // Each expected warning gets its own Enter, so that the F2 after them reaches the dialog and
    // not a warning box.
    for (std::size_t i = 0; i < c.shown.size(); ++i) uitest::Key(kKeyEnter);  // the warnings
    uitest::Key(kKeyF2);
    const int window = DefineDochodoweWindow(2, 0, 10, 40, "NIP", controls, 0);
    ASSERT_GE(window, 0);
    EXPECT_EQ(ActivateWindow(window, nullptr, nullptr, kDlgEnterStays | kDlgNoQuestions), kDlgAccepted);
    w4deactivate(window);
    w4close(window);
    FreeWigets(controls);
    // Keys left over from a failed case would otherwise be typed into the next one.
    platform::HeadlessClearScript();
    EXPECT_EQ(TakeShown(), c.shown);
    // Compares only the typed length, since the rest of the 13 characters is padding; for the
    // empty case nothing is compared.
    EXPECT_EQ(std::string(buffer, std::strlen(c.typed)), c.typed);
  }
}

}  // namespace
