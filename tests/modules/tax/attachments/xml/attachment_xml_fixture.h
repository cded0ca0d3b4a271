// The attachments' XML writers over a small firm: the annual returns, their
// amounts and attachment rows of the working year, rows appended field by
// field, an XML output opened around a "Zalaczniki" element as a return's
// writer opens it, and xmllint's word on the file written.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace attxmltest {

namespace fs = std::filesystem;

// Fields of a row by name: numbers as "25000.00", dates as CCYYMMDD, texts
// in UTF-8.
using Fields = std::vector<std::pair<const char*, std::string>>;

// The day number of a date CCYYMMDD, as the PIT/WZ rows keep their dates.
inline std::string Day(const char* date) { return std::to_string(date4long(date)); }

class AttachmentXml : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    Open(2021);
    XmlPrefixMode = 1;
  }
  void TearDown() override {
    XmlClose();
    XmlPrefixMode = 0;
    ReturnTables::TearDown();
  }
  // The working year with its tables of the returns opened.
  void Open(int year) {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &ReturnAttachmentsBinding,
                            &ReturnAttachmentDetailsBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    SetYear(year);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    ASSERT_EQ(OpenReturnAmountsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
  }
  void Put(TableBinding* b, const char* name, const std::string& value) {
    DbfField* f = BoundField(b, name);
    ASSERT_NE(f, nullptr) << name;
    if (f4type(f) == 'N')
      f4assign_double(f, std::stod(value));
    else if (f4type(f) == 'D')
      FldCopyString(f, value.c_str());
    else
      FldCopyString(f, Utf8ToCodePage(value).c_str());
  }
  void Append(TableBinding* b, const Fields& fields) {
    AppendBlank(b);
    for (const auto& [name, value] : fields) Put(b, name, value);
    ASSERT_EQ(d4write(b->table, d4recno(b->table)), 0);
    ASSERT_EQ(d4flush(b->table), 0);
    d4unlock(b->table);  // another station may lock the table next
  }
  // A return REC `number` of the year with its amounts row.
  void Return(long number, int year, const Fields& fields = {}, const Fields& amounts = {}) {
    Fields all{{"REC", std::to_string(number)}, {"L01", std::to_string(year)}};
    all.insert(all.end(), fields.begin(), fields.end());
    Append(&AnnualReturnsBinding, all);
    Fields a{{"REK", std::to_string(number)}};
    a.insert(a.end(), amounts.begin(), amounts.end());
    Append(&ReturnAmountsBinding, a);
  }
  // An attachment row of the kind of return REK, person and ordinal.
  // The person's identification, which every attachment's person block
  // requires, is the taxpayer's unless the fields give another.
  void Row(char kind, long returnNumber, char person, int ordinal, const Fields& fields) {
    Fields all{{"TYP", std::string(1, kind)},
               {"REK", std::to_string(returnNumber)},
               {"A01", std::string(1, person)},
               {"LPO", std::to_string(ordinal)},
               {"D01", "5260250274"},
               {"E01", "Jan"},
               {"F01", "Kowalski"},
               {"DA1", "19800101"}};
    all.insert(all.end(), fields.begin(), fields.end());
    Append(&ReturnAttachmentsBinding, all);
  }
  // The detail row of the attachment row appended last.
  void DetailOfLastRow(const Fields& fields) {
    Fields all{{"REK", std::to_string(d4recno(ReturnAttachmentsBinding.table))}};
    all.insert(all.end(), fields.begin(), fields.end());
    Append(&ReturnAttachmentDetailsBinding, all);
  }
  // The return REC `number` made current, with its amounts row.
  void Current(long number) {
    DbfTable* t = AnnualReturnsBinding.table;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      ASSERT_EQ(d4go(t, r), 0);
      if (f4long(BoundField(&AnnualReturnsBinding, "REC")) == number) break;
    }
    DbfTable* a = ReturnAmountsBinding.table;
    for (int32_t r = 1; r <= d4reccount(a); ++r) {
      ASSERT_EQ(d4go(a, r), 0);
      if (f4long(BoundField(&ReturnAmountsBinding, "REK")) == number) break;
    }
    d4tag_select(ReturnAttachmentsBinding.table, ReturnAttachmentsBinding.tags[2]);
  }

  // The file `name` under the test's folder holding a declaration whose
  // "Zalaczniki" the writer fills.
  // The root declares the "etd" namespace the returns of the tax year
  // declare (the working year when not given).
  std::string Write(const std::function<void()>& writer, const std::string& name = "zal.xml", int taxYear = 0) {
    const std::string path = dir->file(name);
    EXPECT_EQ(XmlOpen(path.c_str()), 1);
    const std::string root = RootOf(taxYear ? taxYear : env->workingYear);
    XmlElement(0, kXmlOpenTag, root.c_str());
    XmlElement(1, kXmlOpenTag, "Zalaczniki");
    const int unanswered = platform::HeadlessExhaustedWaits();
    writer();
    // A message no key was queued for (a refusal of the file among them)
    // fails the test: a refused file is never one a user gets.
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), unanswered) << "a message nobody answered while writing " << name;
    XmlElement(1, 0, "Zalaczniki");
    XmlElement(0, 0, kRoot);
    EXPECT_EQ(XmlClose(), 0);
    EXPECT_EQ(quiltest::XmlFileErrors(path), "");
    return path;
  }
  static const char* EtdOfYear(int year) {
    if (year <= 2015) return "2011/06/21";
    if (year <= 2017) return "2016/01/25";
    if (year <= 2019) return "2018/08/24";
    if (year == 2020) return "2020/07/06";
    if (year == 2021) return "2021/06/09";
    return "2022/09/13";
  }
  static constexpr const char* kRoot = "Deklaracja xmlns=\"http://crd.gov.pl/wzor/2022/01/03/11192/\"";
  // The root's opening tag, declaring the "etd" of the tax year.
  static std::string RootOf(int taxYear) {
    return std::string(kRoot) + " xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/" + EtdOfYear(taxYear) +
           "/eD/DefinicjeTypy/\"";
  }
  // The body of an export (WriteRegisteredDeclFile) of a declaration whose
  // "Zalaczniki" the writer fills: false when the writer gave up.
  static std::function<bool()> DeclarationBody(int taxYear, std::function<int()> writer) {
    return [taxYear, writer] {
      XmlElement(0, kXmlOpenTag, RootOf(taxYear).c_str());
      XmlElement(1, kXmlOpenTag, "Zalaczniki");
      const bool whole = writer() == 0;
      XmlElement(1, 0, "Zalaczniki");
      XmlElement(0, 0, kRoot);
      return whole;
    };
  }

  // xmllint's value of the XPath expression over the file.
  static std::string Eval(const std::string& file, const std::string& expression) {
    std::string out = quiltest::XPath(file, expression);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  // A step matching elements by local name: L("P_9") is *[local-name()='P_9'].
  static std::string L(const std::string& name) { return "*[local-name()='" + name + "']"; }
  // The i-th (from 1) attachment element of the name.
  static std::string Nth(const std::string& element, int i) {
    return "(//" + L(element) + ")[" + std::to_string(i) + "]";
  }
  static int Count(const std::string& file, const std::string& path) {
    const std::string n = Eval(file, "count(" + path + ")");
    return n.empty() ? -1 : std::stoi(n);
  }
  static std::string Text(const std::string& file, const std::string& path) {
    return Eval(file, "string(" + path + ")");
  }
  // The local names of the element's children, in order, ';'-joined.
  static std::string Children(const std::string& file, const std::string& path) {
    std::string out;
    for (int i = 1;; ++i) {
      const std::string name = Eval(file, "local-name((" + path + ")/*[" + std::to_string(i) + "])");
      if (name.empty()) break;
      if (!out.empty()) out += ';';
      out += name;
    }
    return out;
  }
  // How many snapshots show the text.
  static int Said(const std::string& text) {
    int n = 0;
    for (const std::string& shot : uitest::Snapshots()) n += shot.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace attxmltest
