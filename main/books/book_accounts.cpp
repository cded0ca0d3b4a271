// The bank accounts behind the entries of the books.
#include "main/books/book_accounts.h"

#include <cstdio>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/browse/filters.h"

int SeekBookAccount(long record) {
  DbfTable* accounts = AccountsBinding.table;
  DbfTag* saved = d4tag_selected(accounts);
  d4tag_select(accounts, AccountsBinding.tags[1]);
  char key[8];
  // Right-aligns the number as the tag's key expects: 42 becomes "   42".
  std::snprintf(key, sizeof key, "%5ld", record);
  int rc = d4seek(accounts, key);
  d4tag_select(accounts, saved);
  return rc;
}

int BookFilterRoutine(DbfField* accountField, intptr_t filterSet) {
  DbfTable* accounts = AccountsBinding.table;
  if (accounts) {
    int rc = SeekBookAccount(f4long(accountField));
    if (rc < 0) return -1;
    // With no account found, a blank record keeps the filter from reading the account of an
    // earlier entry.
    if (rc != 0) EmptyLookupRecord(accounts);
    // The table serves only for lookup here; clearing the mark keeps the blanked record from being
    // written back.
    d4changed(accounts, 0);
  }
  auto* filters = reinterpret_cast<FilterDefinition*>(filterSet);
  if (!filters || filters->off) return 45;
  return FilterFunction(filters);
}
