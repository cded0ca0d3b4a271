// A record's fields copied into another table's buffer by their names: in
// a table of the same layout, in one whose fields stand in another order,
// one that lacks a field (left out) and one that has a field the source
// lacks (left as it was, and no engine error that would stop the work).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_create.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/qstr.h"
#include "modules/vat/salesops/sales_transfer.h"
#include "tests/modules/vat/sales_ops/sales_ops_fixture.h"

namespace QUIL_FILE_SCOPE {

class SalesRecordCopyTest : public salesopstest::SalesOpsScreen {
 protected:
  DbfTable* Make(const std::string& name, const std::vector<DbfFieldInfo>& fields) {
    std::vector<DbfFieldInfo> all = fields;
    all.push_back({nullptr, 0, 0, 0});
    DbfTable* t = d4create(s, (data + "/" + name).c_str(), all.data(), nullptr);
    if (t && d4append_start(t, 0) == 0) {
      d4blank(t);
      if (d4append(t) != 0) return nullptr;
    }
    return t;
  }
  // The field's text, "(none)" when the table has no such field (looked
  // for without the engine's report of an unknown name).
  static std::string Text(DbfTable* t, const char* name) {
    for (int j = 1; j <= d4num_fields(t); ++j)
      if (std::string(f4name(d4field_j(t, j))) == name) return FldQStr(d4field_j(t, j), kQsTrimLeft | kQsTrimRight);
    return "(none)";
  }
};

TEST_F(SalesRecordCopyTest, FieldsGoByTheirNamesWhateverTheirPlaces) {
  DbfTable* from = Make("ZRODLO", {{"NUM", 'N', 6, 0}, {"NAZ", 'C', 20, 0}, {"KWO", 'N', 10, 2}});
  ASSERT_NE(from, nullptr);
  f4assign_long(d4field(from, "NUM"), 17);
  f4assign(d4field(from, "NAZ"), "Łąka sp. z o.o.");
  f4assign_double(d4field(from, "KWO"), 1234.56);
  struct Case {
    const char* name;
    std::vector<DbfFieldInfo> fields;
    std::vector<std::string> expected;  // NUM|NAZ|KWO|DOD
  };
  const std::vector<Case> cases = {
      {"SAMO", {{"NUM", 'N', 6, 0}, {"NAZ", 'C', 20, 0}, {"KWO", 'N', 10, 2}}, {"17", "Łąka sp. z o.o.", "1234.56", "(none)"}},
      {"INNE", {{"KWO", 'N', 10, 2}, {"NUM", 'N', 6, 0}, {"NAZ", 'C', 20, 0}}, {"17", "Łąka sp. z o.o.", "1234.56", "(none)"}},
      {"BRAK", {{"NUM", 'N', 6, 0}, {"KWO", 'N', 10, 2}}, {"17", "(none)", "1234.56", "(none)"}},
      {"WIECEJ", {{"DOD", 'C', 5, 0}, {"NUM", 'N', 6, 0}, {"NAZ", 'C', 20, 0}, {"KWO", 'N', 10, 2}},
       {"17", "Łąka sp. z o.o.", "1234.56", "stare"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbfTable* to = Make(c.name, c.fields);
    ASSERT_NE(to, nullptr);
    if (Text(to, "DOD") != "(none)") f4assign(d4field(to, "DOD"), "stare");
    CopySalesRecordFields(to, from);
    EXPECT_EQ((std::vector<std::string>{Text(to, "NUM"), Text(to, "NAZ"), Text(to, "KWO"), Text(to, "DOD")}),
              c.expected);
    EXPECT_GE(s->errorCode, 0);  // a field the source lacks is no engine error
    d4changed(to, 0);
    d4close(to);
  }
  d4changed(from, 0);
  d4close(from);
}

}  // namespace QUIL_FILE_SCOPE
