// The PIT-36 list's screens on the tax module's firm: the person Kowalski
// Jan with his tax office, the e-filing register open, the PIT-5 table of
// the year filled by month, and the return tables read back by dbfread.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/codepage.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace pit36test {

// Every row of the return tables and of the attachments deleted, so that
// the next case's return is the only one.
inline void DropRows(DbfTable* table) {
  ASSERT_EQ(set_lock(table, -1), 0);
  for (int32_t r = 1; r <= d4reccount(table); ++r) {
    d4go(table, r);
    d4delete(table);
    d4write(table, r);
  }
  d4unlock(table);
  d4flush(table);
}
inline void DropEveryRow() {
  DropRows(ReturnAttachmentsBinding.table);
  for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement})
    DropRows(Pit36Binding(t)->table);
}

class Pit36ListScreen : public Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    f4assign(Field(&PartnersBinding, "NAZ"), "Kowalski");
    f4assign(Field(&PartnersBinding, "IM1"), "Jan");
    f4assign(Field(&PartnersBinding, "NIP"), "526-000-12-46");
    // The date of birth, which every attachment's person block requires.
    f4assign(Field(&PartnersBinding, "DAU"), "19800101");
    f4assign_long(Field(&PartnersBinding, "URZ"), 1471);
    f4assign(Field(&PartnersBinding, "MIA"), Utf8ToCodePage("Kraków").c_str());
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(Field(&TaxOfficesBinding, "NAZ"), "URZAD SKARBOWY KRAKOW");
    f4assign(Field(&TaxOfficesBinding, "XML"), "1207");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  void TearDown() override {
    FreePit36ListMenu(&list);
    for (TableBinding* b : {&PartnersBinding, &TaxOfficesBinding, &EFilingRegisterBinding, &IncomeTaxAdvancesBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    Pit36Tables::TearDown();
  }
  void UseYear(int year) {
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    d4tag_select(AnnualReturnsBinding.table, AnnualReturnsBinding.tags[0]);
  }
  // The PIT-5 table of the year with the person's twelve months.
  void Advances(double due, double paid, double contributions) {
    ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
    for (int month = 1; month <= 12; ++month) {
      AppendBlank(&IncomeTaxAdvancesBinding);
      f4assign_long(Field(&IncomeTaxAdvancesBinding, "KOD"), 1);
      f4assign_long(Field(&IncomeTaxAdvancesBinding, "MIE"), month);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "R53"), due);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "PRZ"), paid);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "R34"), contributions);
      ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, d4recno(IncomeTaxAdvancesBinding.table)), 0);
    }
    d4flush(IncomeTaxAdvancesBinding.table);
  }
  // The rows of a table of the return, fields as dbfread reads them.
  std::vector<std::string> Rows(const char* file, const char* fields) {
    return DbfRows(data + "/" + file, fields, "encoding='cp852'");
  }
  // A text field of the current row in UTF-8, its trailing blanks cut.
  std::string Text(Pit36Table table, const char* name) {
    DbfField* f = Pit36Field(table, name);
    const std::string s = CodePageToUtf8(std::string(f4ptr(f), f4len(f)));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  void Flush() {
    for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement})
      d4flush(Pit36Binding(t)->table);
  }

  Pit36ListContext* list = nullptr;
};

}  // namespace pit36test
