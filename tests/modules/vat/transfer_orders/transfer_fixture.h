// Transfer orders from the VAT registers on the headless console: the
// purchase register's fixture with the firm's taxpayer record (its name,
// address and two bank accounts), a contractor card, and the orders table
// of the year read back with dbfread.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace transfertest {

using maintest::FromCodePage;

inline void WriteFirm(DbfTable* t) {
  ASSERT_NE(t, nullptr);
  auto put = [](const char* name, const char* text) { f4assign(BoundField(&TaxpayerBinding, name), text); };
  put("NA1", "Firma Testowa Sp. z o.o.");
  put("KOD", "00-950");
  put("MIA", "Warszawa");
  put("ULI", "Prosta");
  put("NRD", "5");
  put("NIP", "5260250274");
  put("BAN1", "Bank Pierwszy");
  put("NRR1", "11 1111 1111 1111 1111 1111 1111");
  put("BAN2", "Bank Drugi");
  put("NRR2", "22 2222 2222 2222 2222 2222 2222");
  ASSERT_EQ(d4write(t, 1), 0);
  d4close(t);
  TaxpayerBinding.table = nullptr;
}

// A card of the contractors file.
inline void AddContractor(const char* code, const char* name, const char* bank, const char* account) {
  ASSERT_EQ(OpenContractorsTable(0), 0);
  TableBinding* b = &ContractorsBinding;
  DbfTable* t = b->table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(BoundField(b, "KOD"), code);
  f4assign(BoundField(b, "NA1"), name);
  f4assign(BoundField(b, "ULI"), "Długa 7"_cp);
  f4assign(BoundField(b, "KOP"), "30-001");
  f4assign(BoundField(b, "MIA"), "Kraków"_cp);
  f4assign(BoundField(b, "NIP"), "6770065406");
  f4assign(BoundField(b, "BAN"), bank);
  f4assign(BoundField(b, "KON"), account);
  ASSERT_EQ(d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);
  d4close(t);
  b->table = nullptr;
}

}  // namespace transfertest
