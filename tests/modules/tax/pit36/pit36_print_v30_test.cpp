// The printed PIT-36 (30) filled in memory over its slot table 1075: eleven
// pages with their footers, every slot row written on the page whose
// template carries its box, the tax at its box, box 3 only from the
// register, the attachment counts of part U and the two squares of the
// PIT/D filer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/print/dekl.h"
#include "env/text/msgtab.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit36/print/pit36_print_v30.h"
#include "modules/tax/returns/tax_resources.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

constexpr int kSlots = 566;

struct FilledPage {
  int width = 129;
  std::vector<char> text, values;
  std::vector<unsigned char> slots;
  int Row(int slot) const { return slots[static_cast<std::size_t>(2 * slot - 2)]; }
  std::string At(int slot, int length) const {
    const int row = Row(slot), col = slots[static_cast<std::size_t>(2 * slot - 1)];
    if (row == 0) return "<no slot>";
    return std::string(values.data() + (row - 1) * width + col, static_cast<std::size_t>(length));
  }
  std::string TextAt(int row, int col, int length) const {
    return quiltest::Utf8(std::string(text.data() + row * width + col, static_cast<std::size_t>(length)).c_str());
  }
  std::string Line(int row) const { return std::string(text.data() + (row - 1) * width, static_cast<std::size_t>(width)); }
};

class Pit36PrintV30 : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    env->printZeroAmounts = 'N';
    ClosePit36ReturnTables();
    SetYear(2022);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", 2022);
    Put(kPit36Return, "A01", "1");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "A11", "3");
    Put(kPit36Return, "D01", "5260001246");
    Put(kPit36Return, "O38", 8640.0);
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_GE(PositionPit36Return(), 0);
  }
  void Set(Pit36Table table, const char* name, const char* text) {
    Put(table, name, text);
    Write(table);
  }
  void Set(Pit36Table table, const char* name, double value) {
    Put(table, name, value);
    Write(table);
  }
  FilledPage Fill(int page) {
    FilledPage p;
    p.text.assign(static_cast<std::size_t>(p.width * 63), ' ');
    p.values = p.text;
    p.slots.assign(2 * kSlots, 0);
    EnvLoadBinResource(p.slots.data(), 2 * kSlots, TaxResource<1075>);
    EnvLoadBinResource(p.text.data(), p.width * 63, kPit36PrintV30.pages[page - 1]);
    DeklCtx = DeklPage{p.values.data(), p.slots.data(), static_cast<uint32_t>(p.width), 63, 0, 2 * kSlots};
    FillAnnualPage(kPit36PrintV30, page, false, p.width, p.text.data());
    DeklCtx = DeklPage{};
    return p;
  }
};

TEST_F(Pit36PrintV30, ElevenPagesEachWritingTheBoxesOfItsTemplate) {
  EXPECT_EQ(kPit36PrintV30.pageCount, 11);
  for (int page = 1; page <= 11; ++page) {
    SCOPED_TRACE(page);
    const FilledPage p = Fill(page);
    const std::string footer = std::string("QuillanerWIN   PIT-36(30) ") + (page < 10 ? " " : "") +
                               std::to_string(page) + "/11";
    EXPECT_EQ(p.TextAt(62, 96, static_cast<int>(footer.size())), footer);
    // Every slot the page writes is placed, on a line of this page's
    // template that names the box, or on the line below it (the extra places
    // after 554 name their own number too).
    const AnnualPrintPage& rows = kPit36PrintV30.layout[page - 1];
    for (int r = 0; r < rows.count; ++r)
      for (int i = 0; i < rows.slots[r].count; ++i) {
        const int slot = rows.slots[r].slot + i;
        ASSERT_NE(p.Row(slot), 0) << slot;
        const std::string label = std::to_string(slot) + ".";
        const bool named = p.Line(p.Row(slot)).find(label) != std::string::npos ||
                           (p.Row(slot) > 1 && p.Line(p.Row(slot) - 1).find(label) != std::string::npos);
        EXPECT_TRUE(named) << slot;
      }
  }
  const FilledPage p7 = Fill(7);
  EXPECT_EQ(p7.At(306, 11), "    8640.00");
  EXPECT_EQ(p7.At(305, 11), "          0");
  EXPECT_EQ(p7.At(311, 11), "       0.00");
}

// Box 3 is the reference number of the register, never the return's own H06.
TEST_F(Pit36PrintV30, TheDocumentNumberComesFromTheRegisterOnly) {
  Set(kPit36Return, "H06", "NUMER-WLASNY");
  const FilledPage p = Fill(1);
  EXPECT_EQ(p.At(3, 12), std::string(12, ' '));
}

// Part U: the seventeen counts at 525 to 541; box 542 marks the taxpayer,
// slot 561 the spouse, as the PIT/D filer.
TEST_F(Pit36PrintV30, TheAttachmentCountsAndThePitDFiler) {
  const struct {
    int box;
    Pit36Table table;
    const char* field;
  } counts[] = {{525, kPit36Return, "K01"}, {526, kPit36Return, "K13"}, {531, kPit36Return, "K02"},
                {533, kPit36Return, "K04"}, {537, kPit36Continuation, "K15"}, {538, kPit36Return, "K10"},
                {541, kPit36Return, "K12"}};
  for (const auto& c : counts) Set(c.table, c.field, 2.0);
  const struct {
    const char* code;
    std::string squares;
  } filers[] = {{"1", "X "}, {"2", " X"}, {"3", "  "}};
  for (const auto& f : filers) {
    SCOPED_TRACE(f.code);
    Set(kPit36Return, "A11", f.code);
    const FilledPage p = Fill(11);
    for (const auto& c : counts) EXPECT_EQ(p.At(c.box, 2), " 2") << c.box;
    EXPECT_EQ(p.At(542, 1) + p.At(561, 1), f.squares);
  }
}

}  // namespace
