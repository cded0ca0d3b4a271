// The attachment editor's pages in a headless dialog over a row in the
// record buffers of the working year's attachment tables: the pages
// defined into a control table of the context, run on the queued keys,
// the fields read back by name and the controls' hidden states.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/windows.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace pagestest {

using PageRoutine = void (*)(AttachmentContext*, int);

class Pages : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    Open(2024);
    savedNip_ = IdentifierCheckSettings()->checkNip;
    IdentifierCheckSettings()->checkNip = 'T';
  }
  void TearDown() override {
    IdentifierCheckSettings()->checkNip = savedNip_;
    if (defined_) FreeWigets(Controls());
    ReturnTables::TearDown();
  }
  // The working year's tables with blank buffers and a fresh context.
  void Open(int year) {
    for (TableBinding* b : {&ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    SetYear(year);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
    EmptyRecord(ReturnAttachmentsBinding.table);
    EmptyRecord(ReturnAttachmentDetailsBinding.table);
    context = {};
  }
  WigetDefinition* Controls() { return reinterpret_cast<WigetDefinition*>(buffer_.data()); }
  // The pages defined as the editor defines them, without a dialog.
  void Define(PageRoutine define, int ordinal = 1) {
    if (defined_) FreeWigets(Controls());
    const int bytes = kAttachmentControlCount * static_cast<int>(sizeof(WigetDefinition));
    buffer_.assign(static_cast<std::size_t>(bytes), '\0');
    ResetWigetsDefinition(Controls(), bytes, 1);
    context.controls = Controls();
    define(&context, ordinal);
    defined_ = true;
  }
  // The pages run on the queued keys; the key that closed the dialog.
  int Run(PageRoutine define, int ordinal = 1) {
    Define(define, ordinal);
    int key = -1;
    RunScreen([&] {
      const int window = DefineDochodoweWindow(2, 0, 25, 78, "PIT", Controls(), 0);
      ASSERT_GE(window, 0);
      key = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays);
      w4deactivate(window);
      w4close(window);
    });
    return key;
  }
  // The control of the field; null when the pages have none.
  WigetDefinition* ControlOf(const char* name) {
    DbfField** slot = name[0] == 'Y' ? BoundFieldSlot(&ReturnAttachmentDetailsBinding, name + 2)
                                     : BoundFieldSlot(&ReturnAttachmentsBinding, name);
    return slot ? WigetBySource(Controls(), slot) : nullptr;
  }
  bool Hidden(const char* name) {
    WigetDefinition* c = ControlOf(name);
    EXPECT_NE(c, nullptr) << name;
    return c && (c->state & kWsHidden);
  }
  static void SetText(const char* name, const char* text) { FldCopyString(AttachmentField(name), text); }
  static std::string Text(const char* name) {
    DbfField* f = AttachmentField(name);
    std::string s(f4ptr(f), f4len(f));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  AttachmentContext context{};

 private:
  std::string buffer_;
  bool defined_ = false;
  char savedNip_ = 'N';
};

}  // namespace pagestest
