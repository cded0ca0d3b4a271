// A PIT-37 return of the working year on the headless console: the returns
// table, its amounts table and the attachment tables open, a return with
// its amounts row appended and current, fields set and read by name.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/codepage.h"
#include "env/dbf/dbf.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace pit37test {

using Values = std::vector<std::pair<const char*, std::string>>;

class Pit37Return : public taxtest::ReturnTables {
 protected:
  void TearDown() override {
    for (TableBinding* b : {&EFilingRegisterBinding, &PartnersBinding, &TaxOfficesBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    ReturnTables::TearDown();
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
  std::vector<std::string> XmlFiles() {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
      if (e.path().extension() == ".xml") found.push_back(e.path().string());
    return found;
  }
  // The file of that name, well-formed for xmllint, read by Q from now on.
  void UseFile(const std::string& name) {
    fileName = name;
    path.clear();
    for (const std::string& f : XmlFiles())
      if (std::filesystem::path(f).filename() == fileName) path = f;
    ASSERT_FALSE(path.empty()) << fileName;
    std::string out;
    ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + path + "' 2>&1", &out), 0) << out;
  }
  // The file the register's only row names.
  void UseRegisteredFile() {
    const std::vector<std::string> rows = Register("XNA");
    ASSERT_EQ(rows.size(), 1u);
    UseFile(rows[0]);
  }
  std::string Q(const std::string& expression) const {
    std::string out;
    quiltest::Run("xmllint --nonet --xpath \"" + expression + "\" '" + path + "' 2>/dev/null", &out);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  static std::string L(const std::string& name) { return "*[local-name()='" + name + "']"; }
  // The boxes of PozycjeSzczegolowe in order, "name=value;".
  std::string Boxes() const {
    std::string all;
    const int n = std::stoi(Q("count(/*/" + L("PozycjeSzczegolowe") + "/*)"));
    for (int i = 1; i <= n; ++i) {
      const std::string at = "/*/" + L("PozycjeSzczegolowe") + "/*[" + std::to_string(i) + "]";
      all += Q("local-name(" + at + ")") + "=" + Q("string(" + at + ")") + ";";
    }
    return all;
  }
  // One box of PozycjeSzczegolowe ("" when the file has none).
  std::string Box(const std::string& name) const {
    return Q("string(/*/" + L("PozycjeSzczegolowe") + "/" + L(name) + ")");
  }
  // The local names of the root's children in order.
  std::string Parts() const {
    std::string all;
    const int n = std::stoi(Q("count(/*/*)"));
    for (int i = 1; i <= n; ++i) all += Q("local-name(/*/*[" + std::to_string(i) + "])") + ";";
    return all;
  }
  std::string Head(const std::string& element) const {
    return Q("string(/*/" + L("Naglowek") + "/" + element + ")");
  }

  std::string path, fileName;
};


}  // namespace pit37test
