// The last pages of the PIT-36 screens of 2017 and 2018 and the PIT-36S
// screen of 2018 over stored returns: the pages each layout appends, the
// fields they bind, the PIT/D form on its own field, the cap of the foreign
// tax, the month columns' Ctrl+Down targets and the PIT-36S counters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/screens/pit36_pages_k_s.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

class Pit36PagesKS : public pit36test::Pit36Tables {
 protected:
  void Open(int year, const char* kind = "2") {
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "TYP", kind);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "A01", "1");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    list = DefinePit36ListMenu(kind[0]);
    ASSERT_NE(list, nullptr);
    ResetWigetsDefinition(list->controls, sizeof list->controls, 1);
    SetActivePit36Context(&list->entry);
  }
  void TearDown() override {
    SetActivePit36Context(nullptr);
    if (list) FreeWigets(list->controls);
    FreePit36ListMenu(&list);
    Pit36Tables::TearDown();
  }
  void DefineLastPages() {
    ReturnEntryContext* c = &list->entry;
    for (auto define : {DefinePit36PageK1, DefinePit36PageK2, DefinePit36PageL, DefinePit36PageNO, DefinePit36PageP,
                        DefinePit36PageS})
      define(c);
  }
  // Every control defined (the last one carries the end mark).
  template <typename F>
  void Each(F f) {
    for (WigetDefinition* w = list->controls;; ++w) {
      f(w);
      if (w->state & kWsEnd) break;
    }
  }
  // The text pages in the order defined.
  std::vector<int> Texts() {
    std::vector<int> texts;
    Each([&](WigetDefinition* w) {
      if ((w->type & kWigetTypeMask) == kWigetTextBlock)
        texts.push_back(reinterpret_cast<int (*)()>(const_cast<void*>(w->source))());
    });
    return texts;
  }
  static DbfField** Slot(Pit36Table t, const char* name) { return BoundFieldSlot(Pit36Binding(t), name); }
  WigetDefinition* Control(Pit36Table t, const char* name) { return WigetBySource(list->controls, Slot(t, name)); }
  int Bound(Pit36Table t, const char* name) {
    int n = 0;
    Each([&](WigetDefinition* w) { n += w->source == Slot(t, name); });
    return n;
  }

  Pit36ListContext* list = nullptr;
};

TEST_F(Pit36PagesKS, TheLayoutOfEachYearAppendsItsPages) {
  const struct {
    int year;
    std::vector<int> texts;
    std::vector<const char*> bound;  // return fields bound once
  } cases[] = {
      {2018, {169, 170, 171, 172, 173, 174}, {"N03", "O58", "O62", "F09", "K01", "K11", "A11", "A12", "H04"}},
      {2017, {154, 155, 156, 157}, {"N03", "O58", "O62", "F09", "K01", "K11", "L04", "A11", "A12", "H04"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Open(c.year);
    DefineLastPages();
    EXPECT_EQ(Texts(), c.texts);
    for (const char* name : c.bound) EXPECT_EQ(Bound(kPit36Return, name), 1) << name;
    // The months of both layouts, the K grids only in 2018.
    EXPECT_EQ(Bound(kPit36Amounts, "N01"), 1);
    EXPECT_EQ(Bound(kPit36Amounts, "N48"), 1);
    EXPECT_EQ(Bound(kPit36Amounts, "N96"), c.year == 2018 ? 0 : 1);
    EXPECT_EQ(Bound(kPit36Continuation, "N157"), c.year == 2018 ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Continuation, "N197"), c.year == 2018 ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Continuation, "A20"), c.year == 2018 ? 1 : 0);
    // The form list has a field of its own, the attacher's list the other.
    WigetDefinition* form = Control(kPit36Return, "A12");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->routine, OnPitDFormCodeChanged);
    EXPECT_EQ(Control(kPit36Return, "A11")->routine, OnPitDAttacherChanged);
    TearDown();
    SetUp();
  }
}

// The foreign tax of art. 30a ust. 9 may not exceed the flat-rate tax it
// stands beside: equal is accepted, 0.01 more refused.
TEST_F(Pit36PagesKS, TheForeignTaxIsCappedByTheFlatRateTax) {
  for (int year : {2018, 2017}) {
    SCOPED_TRACE(year);
    Open(year);
    DefineLastPages();
    f4assign_double(*Slot(kPit36Return, "O56"), 250.0);
    WigetDefinition* w = Control(kPit36Return, "O58");
    ASSERT_NE(w, nullptr);
    for (const auto& [typed, refused] : {std::pair{250.0, 0}, {250.01, 1}}) {
      WigetEvent e{};
      e.code = kWeValidate;
      e.newDouble = typed;
      EXPECT_EQ(w->routine(&e, w, 0), refused) << typed;
      if (refused) {
        EXPECT_EQ(e.message, MSGID(313));
        EXPECT_EQ(CodePageToUtf8(RcQStr(313)), "Za duża kwota !");
      }
    }
    EXPECT_TRUE(w->type & kWigetNotNegative);
    TearDown();
    SetUp();
  }
}

// Page 169: month I of column 12 is no Ctrl+Down target, month I of the
// other three columns is, so the cursor goes down column 12 and then to the
// top of column 30.
TEST_F(Pit36PagesKS, TheMonthColumnsOf2018AreCtrlDownTargetsButTheFirst) {
  Open(2018);
  DefineLastPages();
  EXPECT_FALSE(Control(kPit36Amounts, "N49")->type & kWigetSection);
  for (const char* name : {"N118", "N124", "N130"}) EXPECT_TRUE(Control(kPit36Continuation, name)->type & kWigetSection) << name;
  EXPECT_FALSE(Control(kPit36Continuation, "N119")->type & kWigetSection);
  EXPECT_TRUE(Control(kPit36Continuation, "N157")->type & kWigetReadOnly);
}

// PIT-36S: eight pages (the fifth the K.1 page counted "5/8"), the manner
// shown but not edited, the taxpayer's fields alone.
TEST_F(Pit36PagesKS, ThePit36SScreenHasEightPages) {
  Open(2018, "5");
  DefinePit36SScreen(&list->entry);
  EXPECT_EQ(Texts(), (std::vector<int>{323, 324, 325, 326, 169, 327, 328, 329}));
  WigetDefinition* manner = Control(kPit36Return, "A01");
  ASSERT_NE(manner, nullptr);
  EXPECT_TRUE(manner->type & kWigetReadOnly);
  bool counted = false;
  Each([&](WigetDefinition* w) {
    if ((w->type & kWigetTypeMask) == kWigetLabel && w->source &&
        std::strcmp(static_cast<const char*>(w->source), "  5/8") == 0)
      counted = true;
  });
  EXPECT_TRUE(counted);
  for (const char* name : {"DAT", "D01", "F01", "A05", "L05", "O62", "F09", "K13", "H05", "O58", "O11"})
    EXPECT_EQ(Bound(kPit36Return, name), 1) << name;
  EXPECT_EQ(Bound(kPit36Continuation, "A18"), 1);
  EXPECT_EQ(Bound(kPit36Continuation, "O129"), 1);
  EXPECT_EQ(Bound(kPit36Continuation, "N209"), 1);
  for (const char* spouse : {"D02", "F05", "O02", "O10", "O57", "A11"}) EXPECT_EQ(Bound(kPit36Return, spouse), 0) << spouse;
  EXPECT_EQ(Bound(kPit36Amounts, "N13"), 0);
}

}  // namespace
