// The printed PIT-36 (31) filled in memory over its slot table 2083: the
// identifier labels, the tax's boxes printed even at zero, box 521's two
// squares for its stored codes, the H.4 box with its own field, the footer
// of every page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/print/dekl.h"
#include "env/text/msgtab.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit36/print/pit36_print_v31.h"
#include "modules/tax/returns/tax_resources.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

struct FilledPage {
  int width = 129;
  std::vector<char> text, values;
  std::vector<unsigned char> slots;
  std::string At(int slot, int length) const {
    const int row = slots[static_cast<std::size_t>(2 * slot - 2)], col = slots[static_cast<std::size_t>(2 * slot - 1)];
    if (row == 0) return "<no slot>";
    return std::string(values.data() + (row - 1) * width + col, static_cast<std::size_t>(length));
  }
  std::string TextAt(int row, int col, int length) const {
    return quiltest::Utf8(std::string(text.data() + row * width + col, static_cast<std::size_t>(length)).c_str());
  }
};

class Pit36PrintV31 : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    env->printZeroAmounts = 'N';
    AddReturn(1);
    Put(kPit36Return, "L01", 2023);
    Put(kPit36Return, "A01", "1");
    Put(kPit36Return, "A02", "1");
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
    p.slots.assign(2 * 546, 0);
    EnvLoadBinResource(p.slots.data(), 2 * 546, TaxResource<2083>);
    EnvLoadBinResource(p.text.data(), p.width * 63, kPit36PrintV31.pages[page - 1]);
    DeklCtx = DeklPage{p.values.data(), p.slots.data(), static_cast<uint32_t>(p.width), 63, 0, 2 * 546};
    FillAnnualPage(kPit36PrintV31, page, false, p.width, p.text.data());
    DeklCtx = DeklPage{};
    return p;
  }
};

TEST_F(Pit36PrintV31, TenPagesWithTheirFooterAndTheTaxAtItsSlots) {
  EXPECT_EQ(kPit36PrintV31.pageCount, 10);
  for (int page = 1; page <= 10; ++page) {
    SCOPED_TRACE(page);
    const FilledPage p = Fill(page);
    const std::string footer = "QuillanerWIN   PIT-36(31)  " + std::to_string(page) + "/10";
    EXPECT_EQ(p.TextAt(62, 96, static_cast<int>(footer.size())), footer);
  }
  const FilledPage p7 = Fill(7);
  EXPECT_EQ(p7.At(286, 11), "    8640.00");
  // The basis per person and the tax print even at zero.
  EXPECT_EQ(p7.At(285, 11), "          0");
  EXPECT_EQ(p7.At(291, 11), "       0.00");
  EXPECT_EQ(p7.At(288, 11), "           ");
}

// Box 1's caption names the identifier the return holds.
TEST_F(Pit36PrintV31, TheFirstBoxNamesTheIdentifier) {
  const struct {
    const char* identifier;
    const char* caption;
  } cases[] = {{"5260001246", "Identyfikator podatkowy NIP podatnika"}, {"85010112345", "Numer PESEL podatnika"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    Set(kPit36Return, "D01", c.identifier);
    const FilledPage p = Fill(1);
    EXPECT_EQ(p.TextAt(1, 6, static_cast<int>(std::string(c.caption).size())), c.caption);
    EXPECT_EQ(p.At(1, static_cast<int>(std::string(c.identifier).size())), c.identifier);
  }
}

// Box 521: the stored '2' ("1. małżonek") marks its first square, '3'
// ("2. nikt") the second; the form code only when the spouse attaches it.
TEST_F(Pit36PrintV31, ThePitDFilerMarksItsOwnSquare) {
  const struct {
    const char* code;
    std::string squares;
    std::string form;
  } cases[] = {{"2", "X ", " X "}, {"3", " X", "   "}, {"1", "  ", "   "}};
  Set(kPit36Return, "A12", "2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Set(kPit36Return, "A11", c.code);
    const FilledPage p = Fill(10);
    EXPECT_EQ(p.At(521, 1) + p.At(536, 1), c.squares);
    EXPECT_EQ(p.At(522, 1) + p.At(537, 1) + p.At(538, 1), c.form);
  }
}

// H.4: box 260 has its own field, box 259 keeps the spouse's H.3 addition.
TEST_F(Pit36PrintV31, TheH4IncreaseHasItsOwnField) {
  Set(kPit36Return, "A01", "2");
  Set(kPit36Supplement, "O219", 500.0);
  Set(kPit36Supplement, "O258", 70.0);
  const FilledPage p = Fill(6);
  EXPECT_EQ(p.At(259, 11), "     500.00");
  EXPECT_EQ(p.At(260, 11), "      70.00");
}

}  // namespace
