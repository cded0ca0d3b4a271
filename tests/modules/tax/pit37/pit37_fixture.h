// A PIT-37 return of the working year on the headless console: the returns
// table, its amounts table and the attachment tables open, a return with
// its amounts row appended and current, fields set and read by name.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/text/codepage.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"
#include "tests/modules/tax/declaration_xml.h"

namespace pit37test {

using Values = std::vector<std::pair<const char*, std::string>>;

class Pit37Return : public taxtest::ReturnTables, public taxtest::DeclarationXml {
 protected:
  void TearDown() override {
    for (TableBinding* b : {&EFilingRegisterBinding, &PartnersBinding, &TaxOfficesBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    ReturnTables::TearDown();
  }
  // The return's four tables closed, so that the list or the window under
  // test opens them itself.
  void CloseReturnTables() {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &ReturnAttachmentsBinding,
                            &ReturnAttachmentDetailsBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  }
  // The tables of the year with one return (REC `rec`) of the manner and
  // its amounts row, both current.
  void Open(int year, char manner = '1', long rec = 1) {
    OpenAttachmentTables(year);
    AddReturn(year, manner, rec);
  }
  void AddReturn(int year, char manner, long rec) {
    AppendBlank(&AnnualReturnsBinding);
    f4assign_char(Field(&AnnualReturnsBinding, "TYP"), '4');
    f4assign_char(Field(&AnnualReturnsBinding, "A01"), manner);
    f4assign_long(Field(&AnnualReturnsBinding, "REC"), rec);
    f4assign_long(Field(&AnnualReturnsBinding, "L01"), year);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
    AppendBlank(&ReturnAmountsBinding);
    f4assign_long(Field(&ReturnAmountsBinding, "REK"), rec);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table)), 0);
  }
  // Fields by name: "N." before a name is a field of the amounts row.
  DbfField* F(const std::string& name) {
    return name.rfind("N.", 0) == 0 ? Field(&ReturnAmountsBinding, name.substr(2).c_str())
                                    : Field(&AnnualReturnsBinding, name.c_str());
  }
  void Put(const Values& values) {
    for (const auto& [name, value] : values) {
      DbfField* f = F(name);
      if (!f) continue;
      if (f4type(f) == 'N' || f4type(f) == 'F')
        f4assign_double(f, std::stod(value));
      else
        f4assign(f, Utf8ToCodePage(value).c_str());
    }
  }
  double Amount(const std::string& name) {
    DbfField* f = F(name);
    return f ? f4double(f) : -1;
  }
  std::string Text(const std::string& name) {
    DbfField* f = F(name);
    if (!f) return "?";
    std::string s(f4ptr(f), f4len(f));
    s.erase(s.find_last_not_of(' ') + 1);
    return CodePageToUtf8(s);
  }
  // An attachment row of the current return.
  void Attachment(char kind, int ordinal, const Values& values) {
    AppendBlank(&ReturnAttachmentsBinding);
    f4assign_char(Field(&ReturnAttachmentsBinding, "TYP"), kind);
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), ordinal);
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), f4long(Field(&AnnualReturnsBinding, "REC")));
    for (const auto& [name, value] : values) f4assign_double(Field(&ReturnAttachmentsBinding, name), std::stod(value));
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
    ASSERT_EQ(d4flush(ReturnAttachmentsBinding.table), 0);
  }
  // The return's tables, the owners and the offices closed (the files then
  // whole for the reader); the register stays open, flushed.
  void CloseAllTables() {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &ReturnAttachmentsBinding,
                            &ReturnAttachmentDetailsBinding, &PartnersBinding, &TaxOfficesBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    if (EFilingRegisterBinding.table) d4flush(EFilingRegisterBinding.table);
  }
  std::vector<std::string> Read(const char* file, const char* fields) { return DbfRows(data + "/" + file, fields); }

  // ---- the e-filing register and the XML files -----------------------------------
  std::vector<std::string> Register(const char* fields) {
    d4flush(EFilingRegisterBinding.table);
    return DbfRows(dir->file("common") + "/Q5DEKL.DBF", fields);
  }
  std::string ReturnField(const char* name) {
    d4flush(AnnualReturnsBinding.table);
    const std::vector<std::string> rows = DbfRows(data + "/Q5PDRR.DBF", name);
    return rows.empty() ? std::string() : rows.back();
  }
  // The file of that name, well-formed for xmllint, read by Q from now on.
  void UseFile(const std::string& name) { UseFileUnder(dir->file(""), name); }
  // The file the register's only row names.
  void UseRegisteredFile() {
    const std::vector<std::string> rows = Register("XNA");
    ASSERT_EQ(rows.size(), 1u);
    UseFile(rows[0]);
  }
  // The partner (record 1 of the owners) with the identifier and the tax
  // office, and the office with its e-filing code.
  void PartnerWithOffice(const char* surname, const char* name, const char* nip, long office, const char* code) {
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    f4assign(Field(&PartnersBinding, "NAZ"), surname);
    f4assign(Field(&PartnersBinding, "IM1"), name);
    f4assign(Field(&PartnersBinding, "NIP"), nip);
    f4assign(Field(&PartnersBinding, "DAU"), "19800101");  // every e-declaration's person requires it
    f4assign_long(Field(&PartnersBinding, "URZ"), office);
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), office);
    f4assign(Field(&TaxOfficesBinding, "XML"), code);
    ASSERT_EQ(d4write(TaxOfficesBinding.table, d4recno(TaxOfficesBinding.table)), 0);
  }
};



}  // namespace pit37test
