// The tax module on the headless console with the annual returns' tables
// of the working year: blank records appended, fields by name, and every
// table of the returns and their attachments closed after each test.
#pragma once
#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "tests/modules/tax/tax_fixture.h"

namespace taxtest {

class ReturnTables : public TaxScreen {
 protected:
  void TearDown() override {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &StockTakingBinding,
                            &ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    TaxScreen::TearDown();
  }
  // The working year's return register and attachment tables opened (the
  // detail table too), whatever was open on their bindings closed first.
  void OpenAttachmentTables(int year) {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &ReturnAttachmentsBinding,
                            &ReturnAttachmentDetailsBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    SetYear(year);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    ASSERT_EQ(OpenReturnAmountsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
  }
  // A new record of the binding's table, blank, appended.
  void AppendBlank(TableBinding* b) {
    ASSERT_EQ(d4append_start(b->table, 0), 0);
    d4blank(b->table);
    ASSERT_EQ(d4append(b->table), 0);
  }
  DbfField* Field(TableBinding* b, const char* name) {
    DbfField* f = BoundField(b, name);
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
};

}  // namespace taxtest
