// A firm folder with the annual returns' tables of a working year and one
// return current (REC 12), its attachment rows appended as the editor
// appends them; the list and the editor run on the headless console.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/rights.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "modules/tax/attachments/list/attachments_list.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace listtest {

constexpr long kReturnNumber = 12;
constexpr long kOtherReturn = 99;

// A field of a new row: a name ("Y." for the detail row) and a value, text
// or amount.
struct Value {
  const char* name;
  std::string text;
  double amount = 0;
  Value(const char* n, const char* t) : name(n), text(t) {}
  Value(const char* n, double a) : name(n), amount(a) {}
  Value(const char* n, int a) : name(n), amount(a) {}
};

class ListFirm : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    std::memcpy(env->userName, "ANNA NOWAK     ", 16);
  }
  // The tables of the working year with the return of the kind (REC 12),
  // filed in the manner, current.
  void OpenYear(int year, char returnKind, char manner = '2') {
    SetYear(year);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
    AppendBlank(&AnnualReturnsBinding);
    const std::pair<const char*, const char*> texts[] = {
        {"D01", "5260250274"}, {"F01", "Kowalski"}, {"E01", "Jan"}, {"E03", "Janusz"},
        {"D02", "7740001454"}, {"F05", "Kowalska"}, {"E05", "Ewa"}};
    for (const auto& t : texts) f4assign(Field(&AnnualReturnsBinding, t.first), t.second);
    f4assign_char(Field(&AnnualReturnsBinding, "TYP"), returnKind);
    f4assign_char(Field(&AnnualReturnsBinding, "A01"), manner);
    f4assign_long(Field(&AnnualReturnsBinding, "REC"), kReturnNumber);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  }
  // A row of the current return (or of `returnNumber`) appended with its
  // detail row; its record number.
  long Add(char kind, int ordinal, char person, std::initializer_list<Value> values = {},
           long returnNumber = kReturnNumber) {
    EXPECT_EQ(StartAttachmentRow(kind, ordinal, person, true), 0);
    for (const Value& v : values) {
      DbfField* f = AttachmentField(v.name);
      EXPECT_NE(f, nullptr) << v.name;
      if (!f) continue;
      if (!v.text.empty())
        f4assign(f, v.text.c_str());
      else
        SetAttachmentAmount(v.name, v.amount);
    }
    if (returnNumber != kReturnNumber) f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), returnNumber);
    const long record = AppendAttachmentRow(true);
    EXPECT_GT(record, 0);
    return record;
  }
  std::vector<std::string> Rows(const char* fields) { return DbfRows(data + "/Q5PDRX.DBF", fields); }
  std::vector<std::string> Details(const char* fields) { return DbfRows(data + "/Q5PDRY.DBF", fields); }
  // The list run on the queued keys.
  void RunList(int declarationKind = 14) {
    RunScreen([&] { AttachmentsList(declarationKind); });
  }
  // The editor on a context of the current return under the lock of the
  // whole table, as the list runs it; the key that closed it.
  int Edit(int mode, const void* start = nullptr) { return EditAttachmentAsTheList(mode, start); }
  // The stamp of the table's record, unscrambled.
  std::string Stamp(TableBinding* b, int32_t record) {
    EXPECT_EQ(d4go(b->table, record), 0);
    std::string stamp(f4ptr(Field(b, "INF")), 32);
    deconver_pass(stamp.data(), 32, 1);
    return stamp;
  }
  // The snapshot that shows the text, or -1.
  static int ShotShowing(const std::string& text) {
    for (std::size_t i = 0; i < uitest::Snapshots().size(); ++i)
      if (maintest::Shows(uitest::Snapshots()[i], text)) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace listtest
