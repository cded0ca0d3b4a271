// The entry screen of PIT-36 variants 27 and 28 over returns of 2019 and
// 2020: each variant's pages within the control table, the boxes only
// variant 28 has, the exemption mark that zeroes the exempt business income,
// the income rows balanced with their second line and attachments, and the
// page counter of a shared text page written for the variant.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/windows.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/screens/pit36_screen_v28.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

class Pit36ScreenV28 : public pit36test::Pit36Tables, public ::testing::WithParamInterface<int> {
 protected:
  void Open(int year) {
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "A01", "2");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "E09", "NNTNNNNNNNNTTNNNNNNN");
    Put(kPit36Return, "E10", "NNNNNNNNNNNNNNNNNNNN");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
  }
  void TearDown() override {
    SetActivePit36Context(nullptr);
    if (list) FreeWigets(list->controls);
    FreePit36ListMenu(&list);
    Pit36Tables::TearDown();
  }
  void Define() {
    list = DefinePit36ListMenu('2');
    ASSERT_NE(list, nullptr);
    ResetWigetsDefinition(list->controls, sizeof list->controls, 1);
    DefinePit36ScreenV28(&list->entry);
    std::memcpy(list->entry.taxpayerFlags, f4ptr(Pit36Field(kPit36Return, "E09")), 20);
    std::memcpy(list->entry.spouseFlags, f4ptr(Pit36Field(kPit36Return, "E10")), 20);
    SetActivePit36Context(&list->entry);
    UpdatePit36WidgetStates(&list->entry);
  }
  static DbfField** Slot(Pit36Table t, const char* name) { return BoundFieldSlot(Pit36Binding(t), name); }
  static double Get(Pit36Table t, const char* name) { return f4double(*Slot(t, name)); }
  static void Set(Pit36Table t, const char* name, double v) { f4assign_double(*Slot(t, name), v); }
  WigetDefinition* Control(const void* source) { return WigetBySource(list->controls, source); }
  int Bound(const void* source) {
    int n = 0;
    for (WigetDefinition* w = list->controls; !(w->state & kWsEnd); ++w) n += w->source == source;
    return n;
  }
  void Stored(const void* source, double value = 0) {
    WigetDefinition* w = Control(source);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->routine, nullptr);
    WigetEvent e{};
    e.code = kWeStored;
    e.newDouble = value;
    w->routine(&e, w, 0);
  }

  Pit36ListContext* list = nullptr;
};

// 2019 (variant 27) and 2020 (variant 28): the page count, every page's
// fields bound once, the boxes of variant 28 alone.
TEST_P(Pit36ScreenV28, ThePagesOfTheVariant) {
  const int year = GetParam();
  const bool v28 = year == 2020;
  Open(year);
  Define();
  EXPECT_EQ(list->entry.variant, v28 ? 28 : 27);
  int count = 0, pages = 1;
  for (WigetDefinition* w = list->controls; !(w->state & kWsEnd); ++w) {
    ++count;
    if ((w->type & kWigetTypeMask) == kWigetPage) ++pages;
  }
  EXPECT_EQ(pages, v28 ? 18 : 17);
  EXPECT_LT(count, kPit36MaxControls);
  const struct {
    Pit36Table t;
    const char* name;
  } everyPage[] = {{kPit36Return, "DAT"},         {kPit36Return, "F05"},         {kPit36Return, "L02"},
                   {kPit36Amounts, "O01"},        {kPit36Amounts, "O09"},        {kPit36Amounts, "O119"},
                   {kPit36Continuation, "O121"},  {kPit36Amounts, "O44"},        {kPit36Amounts, "O63"},
                   {kPit36Continuation, "O123"},  {kPit36Return, "O01"},         {kPit36Return, "O10"},
                   {kPit36Return, "O23"},         {kPit36Return, "N01"},         {kPit36Return, "N02"},
                   {kPit36Amounts, "N49"},        {kPit36Amounts, "N60"},        {kPit36Continuation, "N197"},
                   {kPit36Amounts, "O111"},       {kPit36Amounts, "O106"},       {kPit36Amounts, "N48"},
                   {kPit36Continuation, "N221"},  {kPit36Return, "O62"},         {kPit36Return, "K12"},
                   {kPit36Return, "H03"},         {kPit36Continuation, "A20"},   {kPit36Amounts, "O87"}};
  for (const auto& f : everyPage) EXPECT_EQ(Bound(Slot(f.t, f.name)), 1) << f.name;
  for (const char* name : {"O139", "O148", "O149", "O157", "O172", "O174"})
    EXPECT_EQ(Bound(Slot(kPit36Continuation, name)), v28 ? 1 : 0) << name;
  EXPECT_EQ(Bound(Slot(kPit36Return, "I12")), v28 ? 1 : 0);
  // Section C: marks 1 to 11, 12 and 13 only in variant 28; the copies of
  // variant 27 keep what E09 held there.
  for (int k = 0; k < 13; ++k) {
    const bool shown = k < 11 || v28;
    EXPECT_EQ(Control(&list->entry.taxpayerFlags[k]) != nullptr, shown) << k;
    EXPECT_EQ(Control(&list->entry.spouseFlags[k]) != nullptr, shown) << k;
  }
  EXPECT_EQ(list->entry.taxpayerFlags[11], 'T');
  EXPECT_EQ(list->entry.taxpayerFlags[12], 'T');
  // The page count written over the shared pages, and the whole counter of
  // the page of O and P (15 of 18, 14 of 17).
  std::string labels;
  for (WigetDefinition* w = list->controls; !(w->state & kWsEnd); ++w)
    if ((w->type & kWigetTypeMask) == kWigetLabel && w->source) labels += std::string(static_cast<const char*>(w->source)) + "|";
  EXPECT_NE(labels.find(v28 ? "18|" : "17|"), std::string::npos) << labels;
  EXPECT_NE(labels.find(v28 ? "15/18|" : "14/17|"), std::string::npos) << labels;
  // The manners in the wording of the 2017-2020 forms.
  const auto* manners = reinterpret_cast<const CodeListEntry*>(Control(Slot(kPit36Return, "A01"))->extra);
  ASSERT_NE(manners, nullptr);
  EXPECT_NE(std::string(manners[2].text).find("art.6a ust.1"), std::string::npos);
}

// Mark 3 other than 'T' zeroes the exempt business income and hides it;
// 'T' keeps the typed amount and shows it.  The spouse's mark likewise.
TEST_P(Pit36ScreenV28, TheExemptionMarkGovernsTheExemptIncome) {
  Open(GetParam());
  Set(kPit36Amounts, "O14", 1234.5);
  Set(kPit36Amounts, "O57", 700);
  Define();
  const struct {
    char* mark;
    const char* field;
  } people[] = {{&list->entry.taxpayerFlags[2], "O14"}, {&list->entry.spouseFlags[2], "O57"}};
  for (const auto& p : people) {
    *p.mark = 'T';
    Stored(p.mark);
    EXPECT_NE(Get(kPit36Amounts, p.field), 0) << p.field;
    EXPECT_FALSE(Control(Slot(kPit36Amounts, p.field))->state & kWsHidden) << p.field;
    *p.mark = 'N';
    Stored(p.mark);
    EXPECT_DOUBLE_EQ(Get(kPit36Amounts, p.field), 0) << p.field;
    EXPECT_TRUE(Control(Slot(kPit36Amounts, p.field))->state & kWsHidden) << p.field;
  }
}

// The rows' revenue and costs set income and loss: a full row with its
// second line and its attachments' revenue, a row with attachments only and
// a plain row, the taxpayer's and the spouse's.
TEST_P(Pit36ScreenV28, TheIncomeRowsBalance) {
  Open(GetParam());
  Define();
  const struct {
    Pit36Table t;
    const char* revenue;
    double amounts[6];  // revenue, costs, second revenue, second costs, attachment revenue
    Pit36Table lt;
    const char* income;
    const char* loss;
    double wantIncome, wantLoss;
    Pit36Table st = kPit36Continuation;
    const char* second = nullptr;
    const char* secondCosts = nullptr;
    const char* attached = nullptr;
    const char* costs = nullptr;
  } rows[] = {
      {kPit36Amounts, "O20", {1000, 1500, 200, 0, 100}, kPit36Amounts, "O22", "O23", 0, 200, kPit36Continuation,
       "O135", "O136", "O179", "O21"},
      {kPit36Amounts, "O68", {5000, 1000, 0, 0, 300}, kPit36Amounts, "O70", "O71", 4300, 0, kPit36Continuation,
       nullptr, nullptr, "O193", "O69"},
      {kPit36Amounts, "O15", {100, 400}, kPit36Amounts, "O17", "O18", 0, 300, kPit36Continuation, nullptr, nullptr,
       nullptr, "O16"},
      {kPit36Amounts, "O119", {900, 100}, kPit36Continuation, "O121", "O122", 800, 0, kPit36Continuation, nullptr,
       nullptr, nullptr, "O120"},
      {kPit36Amounts, "O30", {1000, 0, 500, 800, 0}, kPit36Amounts, "O32", "O33", 700, 0, kPit36Amounts, "O91",
       "O92", nullptr, "O31"},
  };
  for (const auto& r : rows) {
    Set(r.t, r.revenue, r.amounts[0]);
    Set(r.t, r.costs, r.amounts[1]);
    if (r.second) Set(r.st, r.second, r.amounts[2]);
    if (r.secondCosts) Set(r.st, r.secondCosts, r.amounts[3]);
    if (r.attached) Set(kPit36Continuation, r.attached, r.amounts[4]);
    Stored(Slot(r.t, r.revenue), r.amounts[0]);
    EXPECT_DOUBLE_EQ(Get(r.lt, r.income), r.wantIncome) << r.revenue;
    EXPECT_DOUBLE_EQ(Get(r.lt, r.loss), r.wantLoss) << r.revenue;
  }
  // The pension's revenue is its income too.
  Stored(Slot(kPit36Amounts, "O49"), 2500);
  EXPECT_DOUBLE_EQ(Get(kPit36Amounts, "O50"), 2500);
}

INSTANTIATE_TEST_SUITE_P(Years, Pit36ScreenV28, ::testing::Values(2019, 2020));

}  // namespace
