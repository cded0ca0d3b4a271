// Sales documents copied through the work tables (see sales_transfer.h).
#include "modules/vat/salesops/sales_transfer.h"

#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"

namespace {

int Year() { return MainOptions.workingYear; }

void Close(TableBinding* b) {
  if (b->table) d4close(b->table);
  b->table = nullptr;
}

DbfField* Field(DbfTable* t, const char* name) { return d4field(t, name); }

// Marks the records of the table after `kept` deleted (the target's
// half-made copy, a record whose append failed included).  The failure was
// shown by the engine already; its error state is cleared so that the
// deletion can be written.
void DeleteAppended(DbfTable* t, int32_t kept) {
  EngineSettings& engine = EnvCurrent()->engineSettings;
  engine.errorCode = 0;
  for (int32_t rec = kept + 1; rec <= d4reccount(t); ++rec) {
    if (d4go(t, rec) == 0) {
      d4delete(t);
      d4write(t, rec);
    }
    engine.errorCode = 0;
  }
  d4flush(t);
  engine.errorCode = 0;
}

// The target register's tables are locked whole while the copy is appended
// there, so that the record numbers it takes are its own.  When a position
// cannot be appended, what was appended of the copy is deleted again, so
// that the document stays only in its source register.
int AppendSalesDocumentFromWorkTables(int direction) {
  DbfTable* work = SalesExportBinding.table;
  DbfTable* workItems = SalesItemsExportBinding.table;
  DbfTable* docs = SecondSalesBinding.table;
  DbfTable* items = SecondSalesItemsBinding.table;
  if (!work || !workItems || !docs || !items) return -1;
  d4tag_select(work, nullptr);
  d4tag_select(workItems, nullptr);
  if (d4top(workItems) != 0 || d4eof(workItems) || d4top(work) != 0 || d4eof(work)) return -1;
  const int kind = direction == 2 ? 1 : 9;
  const bool correction = f4int(Field(work, "TYV")) == 3;
  if (set_lock(docs, -1) != 0) return -1;
  if (set_lock(items, -1) != 0) {
    d4unlock(docs);
    return -1;
  }
  const int32_t docsBefore = d4reccount(docs), itemsBefore = d4reccount(items);
  long record = 0;
  int rc = AppendRecordCopy(docs, work, [&] {
    if (correction) {
      f4assign_long(Field(docs, "TYM"), kind);
    } else {
      f4assign_long(Field(docs, "TYV"), kind);
      f4assign(Field(docs, "SDR"), direction == 2 ? "1" : "3");
    }
    record = d4reccount(docs) + 1;
    f4assign_long(Field(docs, "REC"), record);
    for (const char* name : {"REK", "LPO", "DZA", "TRK"}) f4blank(Field(docs, name));
    set_pass_inf(0, Field(docs, "INF"));
  });
  for (int move = 0; rc == 0 && move == 0 && !d4eof(workItems) && f4long(Field(workItems, "REK")) == 1;) {
    rc = AppendRecordCopy(items, workItems, [&] {
      if (!correction) f4assign_long(Field(items, "TYV"), kind);
      f4assign_long(Field(items, "REK"), record);
      f4assign_long(Field(items, "REC"), d4reccount(items) + 1);
      set_pass_inf(0, Field(items, "INF"));
    });
    if (rc == 0) {
      move = d4skip(workItems, 1);
      if (move < 0) rc = -1;
    }
  }
  // The copy reaches the files before the source may be deleted.
  if (rc == 0 && (d4flush(items) != 0 || d4flush(docs) != 0)) rc = -1;
  if (rc != 0) {
    DeleteAppended(items, itemsBefore);
    DeleteAppended(docs, docsBefore);
  }
  d4unlock(items);
  d4unlock(docs);
  return rc;
}

}  // namespace

// The fields of `from` copied into the same-named fields of `to`'s record
// buffer (the tables share one layout; a field the other lacks is left).
void CopySalesRecordFields(DbfTable* to, DbfTable* from) {
  const int sources = d4num_fields(from);
  for (int j = 1; j <= d4num_fields(to); ++j) {
    DbfField* target = d4field_j(to, j);
    const char* name = f4name(target);
    // The field of the same place is looked at first: where the layouts
    // agree, a row's copy costs one comparison a field instead of a search
    // of the other table's fields for each.  The search is the copy's own:
    // a field the other table lacks is no error of the engine's.
    DbfField* source = nullptr;
    if (j <= sources && std::strcmp(f4name(d4field_j(from, j)), name) == 0) source = d4field_j(from, j);
    for (int k = 1; !source && k <= sources; ++k)
      if (std::strcmp(f4name(d4field_j(from, k)), name) == 0) source = d4field_j(from, k);
    if (source) ToFieldCopyField(target, source);
  }
}

int BeginRecordCopy(DbfTable* to, DbfTable* from) {
  if (d4append_start(to, 0) != 0) return -1;
  d4blank(to);
  CopySalesRecordFields(to, from);
  return 0;
}

int EndRecordCopy(DbfTable* to) { return d4append(to) == 0 ? 0 : -1; }

int CreateSalesWorkTables(int recipients, const char* folder) {
  const int year = Year();
  if (OpenSalesItemsExportTable("Q5ESEX  .DBF", 1, folder, year) != 0) return -1;
  if (OpenSalesExportTable("Q5SPEX  .DBF", 1, folder, year) != 0) {
    CloseSalesWorkTables();
    return -1;
  }
  if (recipients && OpenSalesRecipientsExportTable("Q5SOEX  .DBF", 1, folder, year) != 0) {
    CloseSalesWorkTables();
    return -1;
  }
  return 0;
}

void CloseSalesWorkTables() {
  Close(&SalesExportBinding);
  Close(&SalesItemsExportBinding);
  Close(&SalesRecipientsExportBinding);
}

int CopySalesDocumentToWorkTables(int keepNumbers) {
  DbfTable* t = SalesTable();
  DbfTable* items = SalesItemsBinding.table;
  DbfTable* work = SalesExportBinding.table;
  DbfTable* workItems = SalesItemsExportBinding.table;
  if (!t || !items || !work || !workItems) return -1;
  const long document = SdInt(kSdREC);
  const long link = keepNumbers ? document : 1;
  DbfTag* saved = d4tag_selected(items);
  // A document without positions is not copied at all.
  int rc = SeekSalesItemsByDocument(document);
  DbfField* rek = BoundField(&SalesItemsBinding, "REK");
  if (rc != 0 || f4long(rek) != document) {
    d4tag_select(items, saved);
    return rc < 0 ? -1 : 1;
  }
  if (AppendRecordCopy(work, t, [&] { f4assign_long(Field(work, "REC"), link); }) != 0) {
    d4tag_select(items, saved);
    return -1;
  }
  int result = 0;
  while (result == 0 && !d4eof(items) && f4long(rek) == document) {
    result = AppendRecordCopy(workItems, items, [&] {
      if (!keepNumbers) f4assign_long(Field(workItems, "REC"), d4reccount(workItems) + 1);
      f4assign_long(Field(workItems, "REK"), link);
    });
    if (result == 0 && d4skip(items, 1) < 0) result = -1;
  }
  d4tag_select(items, saved);
  DbfTable* recipients = SalesRecipientsBinding.table;
  DbfTable* workRecipients = SalesRecipientsExportBinding.table;
  if (result == 0 && recipients && workRecipients && SalesRecipientsBinding.tags[0]) {
    char key[9];
    c4ltoa(SalesRegisterKind() == 2 ? 2 : 1, key, 1);
    c4ltoa(document, key + 1, 7);
    DbfTag* savedRecipients = d4tag_selected(recipients);
    d4tag_select(recipients, SalesRecipientsBinding.tags[0]);
    if (d4seek_n(recipients, key, 8) == 0)
      result = AppendRecordCopy(workRecipients, recipients, [&] { f4assign_long(Field(workRecipients, "REK"), link); });
    d4tag_select(recipients, savedRecipients);
  }
  // An export of many documents flushes its files once, at their end.
  if (!keepNumbers) {
    d4flush(work);
    d4flush(workItems);
    if (workRecipients) d4flush(workRecipients);
  }
  return result;
}

int TransferSalesDocument(int direction) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  if (!b || !t) return -1;
  if (EmptyBrowseWarning(b) != 0) return 0;
  const int32_t rec = d4recno(t);
  bool openedTarget = false;
  if (direction == 2) {
    if (OpenSalesItemsTable(Year(), 0, 5) != 0) return -1;
    if (OpenSalesTable(Year(), 0, 5) != 0) {
      Close(&SecondSalesItemsBinding);
      return -2;
    }
    openedTarget = true;
    d4go(t, rec);
  }
  int rc = -1;
  if (set_lock(t, -1) == 0) {
    if (CreateSalesWorkTables(0) == 0) {
      rc = CopySalesDocumentToWorkTables();
      if (rc == 0) rc = AppendSalesDocumentFromWorkTables(direction);
      CloseSalesWorkTables();
    }
    d4unlock(t);
  }
  if (openedTarget) {
    Close(&SecondSalesItemsBinding);
    Close(&SecondSalesBinding);
  }
  d4go(t, rec);
  return rc;
}
