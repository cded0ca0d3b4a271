// The yes/no marks of the declaration lists and prints.
#include "common/decl/check_mark.h"

#include <string>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/screen/screendef.h"
#include "tests/common/decl/decl_fixture.h"

namespace QUIL_FILE_SCOPE {

using decltest::DeclTest;

// Checks that the upper-case T alone, among the values tried, gives a mark, both in a list cell
// filled from a table field and in the string for print. The list test needs the fixture's started
// engine for its table; the print test works on bare characters.
class CheckMarkTest : public DeclTest {};

TEST_F(CheckMarkTest, ListCellShowsTheMarkOnlyForT) {
  DbfFieldInfo fields[] = {{"A04", 'C', 1, 0}, {nullptr, 0, 0, 0}};
  DbfTable* t = d4create(s, "MARKS.DBF", fields, nullptr);
  ASSERT_NE(t, nullptr);
  d4blank(t);
  DbfField* f = d4field(t, "A04");
  const struct {
    const char* value;
    std::string shown;
  } cases[] = {{"T", std::string(" ") + kCheckMarkCharacter}, {"N", "  "}, {" ", "  "}, {"t", "  "}, {"X", "  "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    f4assign(f, c.value);
    // A fresh zeroed cell for each value, so text, type and length must come from this call and
    // not from the previous case.
    ScrollCell cell{};
    cell.field = f;
    CheckMarkColumn(&cell);
    EXPECT_EQ(std::string(cell.text), c.shown);
    EXPECT_EQ(cell.type, 'C');
    EXPECT_EQ(cell.length, 2);
  }
  // With a null field the cell must still get its two blanks.
  ScrollCell none{};
  CheckMarkColumn(&none);
  EXPECT_EQ(std::string(none.text), "  ");
  d4close(t);
}

TEST(PrintCheckMark, XOnlyForT) {
  EXPECT_STREQ(PrintCheckMark('T'), "X");
  // Even '\0' must give one space, not an empty string.
  for (char c : {'N', ' ', 't', '\0', 'X'}) EXPECT_STREQ(PrintCheckMark(c), " ");
}

}  // namespace
