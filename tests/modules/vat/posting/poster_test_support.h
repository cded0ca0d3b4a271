// What the tests of both posters (purchases and sales) share: the keys
// typed into the engine's re-post of an entry, and a document's payment
// row appended to the cash book.
#pragma once
#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "platform/keys.h"
#include "tests/env/screen/ui_fixture.h"

namespace postertest {

// "POWTÓRNE KSIĘGOWANIE" accepted: the old and the new entry seen (Enter),
// "Czy zaksięgować ponownie ?" T, the entry's form saved with F2 and its
// question T, then Esc back to the register.
inline void AcceptRepost() {
  uitest::Key(kKeyEnter);  // the old and the new entry seen
  uitest::Key('t');        // "Czy zaksięgować ponownie ?"
  uitest::Key(kKeyF2);
  uitest::Key('t');
  uitest::Key(kKeyEsc);
}

// A cash-book row of the document (REK) of 2025 in złoty, till G, numbered
// after the last row: `type` its TYP, `amount` its KWO as stored, `source`
// its TYZ.  The row's record number.
inline long AddCashRow(const char* type, long document, const char* date, double amount, int source) {
  DbfTable* t = CashBookBinding.table;
  TableBinding* b = &CashBookBinding;
  d4changed(t, 0);
  EXPECT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(BoundField(b, "TYP"), type);
  f4assign(BoundField(b, "TKA"), "G");
  f4assign(BoundField(b, "DAT"), date);
  f4assign_long(BoundField(b, "NUM"), d4reccount(t) + 1);
  f4assign_double(BoundField(b, "KWO"), amount);
  f4assign(BoundField(b, "WAL"), "PLN");
  f4assign_long(BoundField(b, "TYZ"), source);
  f4assign_long(BoundField(b, "ROK"), 2025);
  f4assign_long(BoundField(b, "REK"), document);
  EXPECT_EQ(d4append(t), 0);
  EXPECT_EQ(d4flush(t), 0);
  return d4reccount(t);
}

}  // namespace postertest
