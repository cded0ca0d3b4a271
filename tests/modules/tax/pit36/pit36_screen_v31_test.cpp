// The entry screen of PIT-36 variant 31 over a return of 2023: every box
// has its control within the table, the exclusive marks and the reliefs
// that clear each other (in the working copies too, which F2 writes back),
// the taxation manner that empties the spouse's part, the 1.5 % amount's
// cap and F4, and the card's relief markers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/windows.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36/screens/pit36_screen_v31.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;

class Pit36ScreenV31 : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    ClosePit36ReturnTables();
    SetYear(2023);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", 2023);
    Put(kPit36Return, "A01", "2");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "E09", "NNNNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "E10", "NNNNNNNNNNNNNNNNNNNN");
    Put(kPit36Return, "D03", "NNNNNNNNNNNNN");
    Put(kPit36Return, "D04", "NNNNNNNNNNNNN");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
  }
  void TearDown() override {
    SetActivePit36Context(nullptr);
    if (list) FreeWigets(list->controls);
    FreePit36ListMenu(&list);
    if (PartnersBinding.table) d4close(PartnersBinding.table);
    PartnersBinding.table = nullptr;
    Pit36Tables::TearDown();
  }
  // The screen defined on the list's context, the copies from the return,
  // the initial states.
  void Define() {
    list = DefinePit36ListMenu('2');
    ASSERT_NE(list, nullptr);
    ResetWigetsDefinition(list->controls, sizeof list->controls, 1);
    DefinePit36ScreenV31(&list->entry);
    std::memcpy(list->entry.taxpayerFlags, f4ptr(Pit36Field(kPit36Return, "E09")), 20);
    std::memcpy(list->entry.spouseFlags, f4ptr(Pit36Field(kPit36Return, "E10")), 20);
    std::memcpy(list->entry.firstString, f4ptr(Pit36Field(kPit36Return, "D03")), 13);
    std::memcpy(list->entry.secondString, f4ptr(Pit36Field(kPit36Return, "D04")), 13);
    SetActivePit36Context(&list->entry);
    UpdatePit36WidgetStatesV31(&list->entry);
  }
  DbfField** BoxSlot(int box, const char* suffix = "") {
    const Pit36Box* b = FindPit36Box(Pit36VariantOfList('2', 2023), box, suffix);
    return b ? BoundFieldSlot(Pit36Binding(static_cast<Pit36Table>(b->field.table)),
                              Pit36FieldName(b->field).c_str())
             : nullptr;
  }
  WigetDefinition* Control(const void* source) { return WigetBySource(list->controls, source); }
  bool Off(const void* source) {
    WigetDefinition* w = Control(source);
    EXPECT_NE(w, nullptr);
    return w && (w->state & kWsHidden);
  }
  // The routine of the control on a stored value.
  void Stored(const void* source) {
    WigetDefinition* w = Control(source);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->routine, nullptr);
    WigetEvent e{};
    e.code = kWeStored;
    w->routine(&e, w, 0);
  }
  char At(const char* field, int position) { return f4ptr(Pit36Field(kPit36Return, field))[position]; }
  // The dialog from the control of `first` on the queued keys.
  int Run(const void* first) {
    int key = -1;
    RunScreen([&] {
      const int window = DefineDochodoweWindow(1, 0, 26, 78, "PIT-36(31)", list->controls, 0);
      ASSERT_GE(window, 0);
      key = ActivateWindow(window, Control(first), nullptr, kDlgEnterStays | kDlgNoQuestions);
      w4deactivate(window);
      w4close(window);
    });
    return key;
  }

  Pit36ListContext* list = nullptr;
};

TEST_F(Pit36ScreenV31, EveryBoxHasItsControlWithinTheTable) {
  Define();
  int count = 0;
  for (WigetDefinition* w = list->controls; !(w->state & kWsEnd); ++w) ++count;
  EXPECT_GT(count, 500);
  EXPECT_LT(count, kPit36MaxControls);
  for (int box : {6, 11, 67, 77, 87, 91, 135, 200, 260, 286, 296, 300, 351, 403, 425, 427, 498, 501, 515, 521})
    EXPECT_NE(Control(BoxSlot(box)), nullptr) << box;
  for (const char* s : {"_1", "_2"}) EXPECT_NE(Control(BoxSlot(58, s)), nullptr) << s;
  for (int p = 1; p < 12; ++p) {
    EXPECT_NE(Control(&list->entry.taxpayerFlags[p]), nullptr) << p;
    EXPECT_NE(Control(&list->entry.spouseFlags[p]), nullptr) << p;
  }
}

// Marks 7 and 8, 10 and 11 of each person exclude each other, in the
// working copy and in the field alike.
TEST_F(Pit36ScreenV31, ExclusiveMarksClearTheOtherInTheCopyAndTheField) {
  Define();
  const struct {
    bool spouse;
    int set, other;
  } cases[] = {{false, 7, 8}, {false, 8, 7}, {false, 10, 11}, {true, 11, 10}, {true, 7, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.spouse) + " " + std::to_string(c.set));
    char* copy = c.spouse ? list->entry.spouseFlags : list->entry.taxpayerFlags;
    const char* field = c.spouse ? "E10" : "E09";
    copy[c.other - 1] = 'T';
    copy[c.set - 1] = 'T';
    Stored(&copy[c.set - 1]);
    EXPECT_EQ(copy[c.other - 1], 'N');
    EXPECT_EQ(At(field, c.other - 1), 'N');
    EXPECT_TRUE(Off(&copy[c.other - 1]));
    copy[c.set - 1] = 'N';
    Stored(&copy[c.set - 1]);
    EXPECT_FALSE(Off(&copy[c.other - 1]));
  }
}

// The spouse's young-relief mark clears the spouse's seniors mark only; the
// seniors mark clears the young one and the traineeship amount.
TEST_F(Pit36ScreenV31, ReliefMarksClearEachOtherPerPerson) {
  Define();
  ReturnEntryContext& e = list->entry;
  e.firstString[3] = 'T';
  e.secondString[3] = 'T';
  e.secondString[0] = 'T';
  Stored(&e.secondString[0]);
  EXPECT_EQ(e.secondString[3], 'N');
  EXPECT_EQ(At("D04", 3), 'N');
  EXPECT_EQ(e.firstString[3], 'T');
  EXPECT_TRUE(Off(&e.secondString[3]));
  EXPECT_FALSE(Off(BoxSlot(72)));

  f4assign_double(*BoxSlot(71), 500);
  e.firstString[0] = 'T';
  e.firstString[3] = 'T';
  Stored(&e.firstString[3]);
  EXPECT_EQ(e.firstString[0], 'N');
  EXPECT_EQ(At("D03", 0), 'N');
  EXPECT_DOUBLE_EQ(f4double(*BoxSlot(71)), 0);
  EXPECT_TRUE(Off(&e.firstString[0]));
}

// Manner '2' to '1': the spouse's amounts and marks emptied, the controls
// off, the return recomputed; back to '2' the controls on again.
TEST_F(Pit36ScreenV31, FilingAloneEmptiesAndSwitchesOffTheSpousesPart) {
  f4assign_double(*BoxSlot(145), 30000);
  f4assign_double(*BoxSlot(87), 100000);
  Define();
  list->entry.spouseFlags[4] = 'T';
  list->entry.secondString[1] = 'T';
  Put(kPit36Return, "A01", "1");
  Stored(Pit36Binding(kPit36Return) ? BoundFieldSlot(Pit36Binding(kPit36Return), "A01") : nullptr);
  EXPECT_DOUBLE_EQ(f4double(*BoxSlot(145)), 0);
  EXPECT_EQ(list->entry.spouseFlags[4], 'N');
  EXPECT_EQ(At("E10", 4), 'N');
  EXPECT_EQ(At("D04", 1), 'N');
  EXPECT_TRUE(Off(BoxSlot(145)));
  EXPECT_TRUE(Off(&list->entry.spouseFlags[4]));
  EXPECT_FALSE(Off(BoxSlot(87)));
  EXPECT_DOUBLE_EQ(f4double(*BoxSlot(286)), 8400);  // recomputed alone

  f4assign_double(*BoxSlot(87), 300000);
  Put(kPit36Return, "A01", "2");
  Stored(BoundFieldSlot(Pit36Binding(kPit36Return), "A01"));
  EXPECT_FALSE(Off(BoxSlot(145)));
  EXPECT_FALSE(Off(&list->entry.spouseFlags[4]));
  EXPECT_DOUBLE_EQ(f4double(*BoxSlot(286)), 8400);  // not recomputed
}

// F4 on the 1.5 % amount puts the cap (cut to 10 grosze); a typed amount
// above it is warned about and replaced by it.
TEST_F(Pit36ScreenV31, TheTransferAmountTakesItsCap) {
  f4assign_double(*BoxSlot(296), 12345);
  f4assign(*BoxSlot(500), "0000012345");
  Define();
  Key(kKeyF4);
  Key(kKeyF2);
  Run(BoxSlot(501));
  EXPECT_DOUBLE_EQ(f4double(*BoxSlot(501)), 185.1);

  Type("200");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyF2);
  Run(BoxSlot(501));
  EXPECT_DOUBLE_EQ(f4double(*BoxSlot(501)), 185.1);
  bool warned = false;
  for (const std::string& s : uitest::Snapshots()) warned = warned || s.find("Maksymalna kwota wynosi 185.10") != std::string::npos;
  EXPECT_TRUE(warned) << AllShots();
}

// A card with the seniors marker locks the seniors mark and switches the
// young mark off.
TEST_F(Pit36ScreenV31, TheCardsSeniorsMarkerLocksItsMark) {
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  f4assign(BoundField(&PartnersBinding, "USN"), "T");
  ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  Define();
  WigetDefinition* senior = Control(&list->entry.firstString[3]);
  ASSERT_NE(senior, nullptr);
  EXPECT_TRUE(senior->state & kWsDisabled);
  EXPECT_TRUE(Off(&list->entry.firstString[0]));
  EXPECT_FALSE(Off(&list->entry.secondString[0]));
}

}  // namespace
