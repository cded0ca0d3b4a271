// The VAT returns' XML on a firm of the tax module: the taxpayer with its
// tax office code, the e-filing register and the bad-debt table open, a
// returns table standing on a period, and readers of what was written (the
// element sequence of the detailed positions, xmllint's word on the file,
// the register rows through dbfread).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/io/xml_writer.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace vat7xmltest {

namespace fs = std::filesystem;

class XmlFirm : public vat7test::Vat7Firm {
 protected:
  void SetUp() override {
    Vat7Firm::SetUp();
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    vat7test::Set(TaxpayerBinding, "TLX", "1471");
    vat7test::Set(TaxpayerBinding, "REG", "012345678");
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    Names().clear();
    Proposed().clear();
    EnvUiHooks()->inputLine = [](const char*, char* buffer, int size) {
      std::string proposed = quiltest::Utf8(buffer);
      Proposed().push_back(proposed.substr(0, proposed.find_last_not_of(' ') + 1));
      if (Names().empty()) return 27;
      std::string answer = Names().front();
      Names().erase(Names().begin());
      if (answer == "\x1b") return 27;
      if (!answer.empty())
        std::snprintf(buffer, static_cast<std::size_t>(size), "%-*s", size - 1, Utf8ToCodePage(answer.c_str()).c_str());
      return 13;
    };
  }
  // The answers to the file-name line, in order: "" takes the proposed
  // name, "\x1b" is Esc, any other text is typed instead; and the names
  // proposed.
  static std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
  }
  static std::vector<std::string>& Proposed() {
    static std::vector<std::string> proposed;
    return proposed;
  }
  void TearDown() override {
    XmlClose();
    for (TableBinding* b : {&BadDebtReliefBinding, &EFilingRegisterBinding, &TaxpayerBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    Vat7Firm::TearDown();
  }
  // The working year and the returns of the kind on the period, with the
  // bad-debt table of the kind open.
  void Period(int y, int period, int kind = 1) {
    year = y;
    SetYear(y);
    TaxOptions.vatDeclarationType = kind;
    std::snprintf(env->workingDate, sizeof env->workingDate, "%04d0331", y);
    if (BadDebtReliefBinding.table) d4close(BadDebtReliefBinding.table);
    BadDebtReliefBinding.table = nullptr;
    ASSERT_EQ(OpenBadDebtReliefTable(kind, 0), 0);
    OpenReturns(period, kind);
    SetVat7Text(&Vat7Returns(), vat7f::D(1), "5250001009");
    SetVat7Mark(&Vat7Returns(), vat7f::A(1), '1');
    SetVat7Amount(&Vat7Returns(), vat7f::ROK, y);
    WriteReturn();
  }
  void Person(bool person) {
    vat7test::Set(TaxpayerBinding, "FIZF", person ? "T" : "N");
    vat7test::Set(TaxpayerBinding, "IM1F", "Jan");
    vat7test::Set(TaxpayerBinding, "NAZF", "Kowalski");
    vat7test::Set(TaxpayerBinding, "DATF", "19700115");
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
  }
  // A bad-debt row of the return of the period (ETY 1).
  void BadDebt(int period, char letter, int cde, double kne, double kpo, const char* nrd) {
    DbfTable* t = BadDebtReliefBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    vat7test::Set(BadDebtReliefBinding, "ETY", 1);
    vat7test::Set(BadDebtReliefBinding, "RZL", year);
    vat7test::Set(BadDebtReliefBinding, "MZL", period);
    char okr[2] = {letter, 0};
    vat7test::Set(BadDebtReliefBinding, "OKR", okr);
    vat7test::Set(BadDebtReliefBinding, "CDE", cde);
    vat7test::Set(BadDebtReliefBinding, "KNE", kne);
    vat7test::Set(BadDebtReliefBinding, "KPO", kpo);
    vat7test::Set(BadDebtReliefBinding, "NRD", nrd);
    vat7test::Set(BadDebtReliefBinding, "NA1", Utf8ToCodePage("Dłużnik").c_str());
    vat7test::Set(BadDebtReliefBinding, "NIP", "526-025-02-74");
    vat7test::Set(BadDebtReliefBinding, "DWY", "20190110");
    vat7test::Set(BadDebtReliefBinding, "DPL", "20190210");
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }

  // The numbers of the P_ elements of the first PozycjeSzczegolowe (the
  // declaration's own), in the order written.
  static std::vector<int> Boxes(const std::string& xml) {
    std::vector<int> out;
    const std::size_t from = xml.find("<PozycjeSzczegolowe>");
    const std::size_t to = xml.find("</PozycjeSzczegolowe>");
    if (from == std::string::npos || to == std::string::npos) return out;
    const std::string body = xml.substr(from, to - from);
    static const std::regex element("<P_([0-9]+)>");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), element); it != std::sregex_iterator(); ++it)
      out.push_back(std::stoi((*it)[1]));
    return out;
  }
  // The text of the element (its first occurrence), or "<none>".
  static std::string Value(const std::string& xml, const std::string& tag) {
    const std::string open = "<" + tag + ">";
    std::size_t at = xml.find(open);
    if (at == std::string::npos) return "<none>";
    at += open.size();
    return xml.substr(at, xml.find('<', at) - at);
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
  }
  static std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
  }
  // xmllint --noout: 0 when the file is well-formed.
  static int WellFormed(const std::string& file, std::string* out) {
    return quiltest::Run("xmllint --noout --nonet '" + file + "' 2>&1", out);
  }
  // The XML files under the test's folder.
  std::vector<std::string> XmlFiles() const {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir->path()))
      if (e.path().extension() == ".xml") files.push_back(e.path().string());
    return files;
  }
  // Rows of the e-filing register: "KDE|ROK|OKR|CEL|NRK|XNA|WYS".
  std::vector<std::string> RegisterRows() {
    std::string shared = env->sharedDir;
    shared.erase(shared.find_last_not_of(' ') + 1);
    return DbfRows(shared + "/Q5DEKL.DBF", "KDE,ROK,OKR,CEL,NRK,XNA,WYS");
  }
  // Marks the register row (record number) sent, its receipt fetched.
  void MarkSent(int32_t row) {
    DbfTable* t = EFilingRegisterBinding.table;
    ASSERT_EQ(d4go(t, row), 0);
    vat7test::Set(EFilingRegisterBinding, "WYS", "T");
    vat7test::Set(EFilingRegisterBinding, "UPO", "T");
    ASSERT_EQ(d4write(t, row), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
};

}  // namespace vat7xmltest
