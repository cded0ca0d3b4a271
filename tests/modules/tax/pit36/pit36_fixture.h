// PIT-36 returns of a working year on the tax module's firm: the return
// tables open, rows added with their link numbers, fields set by name, an
// XML output opened the way the declarations open theirs, and xmllint's
// answers on the file written.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/io/xml_writer.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/text/codepage.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace pit36test {

class Pit36Tables : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    SetYear(2021);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
  }
  void TearDown() override {
    XmlClose();
    ClosePit36ReturnTables();
    ReturnTables::TearDown();
  }
  // A new return row (TYP '2', year 2021) with the link number; it stays current.
  void AddReturn(long rec) {
    AppendBlank(&AnnualReturnsBinding);
    Put(kPit36Return, "TYP", "2");
    Put(kPit36Return, "L01", 2021);
    Put(kPit36Return, "REC", rec);
    Write(kPit36Return);
  }
  // The return of the computation's example (working year 2021): Kowalski
  // Jan, manner `manner`, a filing; employment 60000.00 with costs 3000.00
  // and advances 4500.00, business 120000.00 with costs 50000.00, twelve
  // months of 1000 due and paid, contributions 12000.00 and the health
  // contribution 4000.00; one row in each continuation table, all written.
  void AddExampleReturn(long rec, const char* manner) {
    AddReturn(rec);
    Put(kPit36Return, "F01", "Kowalski");
    Put(kPit36Return, "E01", "Jan");
    Put(kPit36Return, "DA1", "19800101");
    Put(kPit36Return, "A01", manner);
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "O09", 12000.0);
    Put(kPit36Return, "O43", 4000.0);
    Write(kPit36Return);
    AddRow(kPit36Amounts, rec);
    Put(kPit36Amounts, "O01", 60000.0);
    Put(kPit36Amounts, "O02", 3000.0);
    Put(kPit36Amounts, "O05", 4500.0);
    Put(kPit36Amounts, "O09", 120000.0);
    Put(kPit36Amounts, "O10", 50000.0);
    for (int n = 49; n <= 60; ++n) Put(kPit36Amounts, ("N" + std::to_string(n)).c_str(), 1000.0);
    Write(kPit36Amounts);
    AddRow(kPit36Continuation, rec);
    for (int n = 130; n <= 135; ++n) Put(kPit36Continuation, ("N" + std::to_string(n)).c_str(), 1000.0);
    for (int n = 151; n <= 156; ++n) Put(kPit36Continuation, ("N" + std::to_string(n)).c_str(), 1000.0);
    Write(kPit36Continuation);
    AddRow(kPit36Supplement, rec);
    Write(kPit36Supplement);
  }
  // A new continuation row of the table for the return `rec`; it stays current.
  void AddRow(Pit36Table table, long rec) {
    AppendBlank(Pit36Binding(table));
    Put(table, "REK", rec);
    Write(table);
  }
  void Put(Pit36Table table, const char* name, double value) {
    DbfField* f = Pit36Field(table, name);
    ASSERT_NE(f, nullptr) << name;
    f4assign_double(f, value);
  }
  // A text in UTF-8, stored in the program code page.
  void Put(Pit36Table table, const char* name, const char* utf8) {
    DbfField* f = Pit36Field(table, name);
    ASSERT_NE(f, nullptr) << name;
    f4assign(f, Utf8ToCodePage(utf8).c_str());
  }
  void Write(Pit36Table table) {
    DbfTable* t = Pit36Binding(table)->table;
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
  }
  // The return row with the link number made current (a scan of the table).
  void GoToReturn(long rec) {
    DbfTable* t = AnnualReturnsBinding.table;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      ASSERT_EQ(d4go(t, r), 0);
      if (f4long(Pit36Field(kPit36Return, "REC")) == rec) return;
    }
    FAIL() << "no return " << rec;
  }

  // An output under the test's folder holding the root of the module's
  // message `root` and PozycjeSzczegolowe, as a declaration writer opens it;
  // CloseXml ends both and the file.
  std::string OpenXml(const std::string& name, unsigned root = 476) {
    path_ = dir->file(name);
    EXPECT_EQ(XmlOpen(path_.c_str()), 1);
    XmlElement(0, kXmlOpenTag, RcQStr(root));
    XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
    return path_;
  }
  void CloseXml() {
    XmlElement(1, 0, "PozycjeSzczegolowe");
    XmlElement(0, 0, "Deklaracja");
    ASSERT_EQ(XmlClose(), 0);
    std::string out;
    ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + path_ + "' 2>&1", &out), 0) << out;
  }
  // xmllint's answer to the XPath expression over the file written.
  std::string XPath(const std::string& expression) const { return quiltest::XPath(path_, expression); }
  // The names of the position elements, in the order written, one blank between.
  std::string Elements() const {
    std::string names;
    const std::string xml = quiltest::ReadFile(path_);
    for (std::size_t at = xml.find("<P_"); at != std::string::npos; at = xml.find("<P_", at + 1)) {
      const std::size_t end = xml.find_first_of(">/ ", at);
      names += (names.empty() ? "" : " ") + xml.substr(at + 1, end - at - 1);
    }
    return names;
  }
  // The text of the element (by its local name), "" when it is absent.
  std::string Text(const std::string& element) const {
    return XPath("string(//*[local-name()='" + element + "'])");
  }

 private:
  std::string path_;
};

// An entry screen's control table: each control to the end mark, the slot
// a control of a return field is bound to, the control of the field and how
// many controls edit it.
template <typename F>
void EachControl(WigetDefinition* controls, F f) {
  for (WigetDefinition* w = controls;; ++w) {
    f(w);
    if (w->state & kWsEnd) break;
  }
}
inline DbfField** ScreenSlot(Pit36Table t, const char* name) { return BoundFieldSlot(Pit36Binding(t), name); }
inline WigetDefinition* ControlOf(WigetDefinition* controls, Pit36Table t, const char* name) {
  return WigetBySource(controls, ScreenSlot(t, name));
}
inline int BoundControls(WigetDefinition* controls, Pit36Table t, const char* name) {
  int n = 0;
  EachControl(controls, [&](WigetDefinition* w) { n += w->source == ScreenSlot(t, name); });
  return n;
}

}  // namespace pit36test
