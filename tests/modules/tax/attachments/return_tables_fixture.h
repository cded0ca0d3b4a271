// The tax module on the headless console with the annual returns' tables
// of the working year: blank records appended, fields by name, and every
// table of the returns and their attachments closed after each test.
#pragma once
#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "modules/tax/attachments/list/attachments_list.h"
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
  // The attachment editor on a context of the current return under the
  // lock of the whole table, as the attachments list runs it: a new row
  // (mode 0) or the current row (mode 1), on the queued keys; the key that
  // closed it.
  int EditAttachmentAsTheList(int mode, const void* start = nullptr) {
    AttachmentContext* c = nullptr;
    EXPECT_EQ(AllocateAttachmentContext(&c, 1), 0);
    c->returnKind = f4ptr(BoundField(&AnnualReturnsBinding, "TYP"))[0];
    SetCurrentAttachmentContext(c);
    int key = -1;
    RunScreen([&] {
      EXPECT_EQ(set_lock(ReturnAttachmentsBinding.table, -1), 0);
      key = EditAttachment(c, mode, start);
      d4unlock(ReturnAttachmentsBinding.table);
    });
    SetCurrentAttachmentContext(nullptr);
    FreeAttachmentContext(c, 1);
    return key;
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
  // A new record of the binding's table, blank, appended.  An attachment
  // row takes the identification of the current return's taxpayer (NIP or
  // PESEL, first name, surname, date of birth), as the program's new rows
  // do and as every attachment's person block requires.
  void AppendBlank(TableBinding* b) {
    ASSERT_EQ(d4append_start(b->table, 0), 0);
    d4blank(b->table);
    if (b == &ReturnAttachmentsBinding && AnnualReturnsBinding.table && d4recno(AnnualReturnsBinding.table) > 0)
      for (const char* name : {"D01", "E01", "F01", "DA1"}) {
        DbfField* to = BoundField(b, name);
        DbfField* from = BoundField(&AnnualReturnsBinding, name);
        if (to && from) f4assign_n(to, f4ptr(from), f4len(from));
      }
    ASSERT_EQ(d4append(b->table), 0);
  }
  DbfField* Field(TableBinding* b, const char* name) {
    DbfField* f = BoundField(b, name);
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
};

}  // namespace taxtest
