// A firm folder with the revenue register of a year and its month totals
// open, and entries appended straight through the engine, for the tests of
// the register's totals, rent split, JPK_EWP file and prints; the rows read
// back with dbfread for sums the tests compute on their own.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "tests/common/catalogue_fixture.h"

namespace ryczalttest {

// One entry of a test; amounts by handle name.
struct Entry {
  const char* dpr = "";  // revenue date CCYYMMDD
  const char* num = "FV";
  std::map<int, double> amounts;
  long lpo = 0;          // 0: record count + 1
  const char* dat = "";  // entry date; the revenue date when empty
  const char* anu = "";
  const char* uw1 = "";
  const char* uw2 = "";
  int zrk = 0;
  long rew = 0;
};

template <class Base>
class RevenueEntriesOn : public Base {
 protected:
  void OpenRegister(int y) {
    year = MainOptions.workingYear = y;
    EnvCurrent()->workingYear = y;
    LumpSumRatesOfYear(y, MainOptions.lumpSumRates);
    MonthTable[1].days = FebruaryDays(y);
    ASSERT_EQ(OpenRevenueRegister(y, 0), 0);
    ASSERT_EQ(OpenRevenueTotalsTable(y), 0);
  }
  // Appends the entry with RAZ by the year's rule (from 2022 NAJ = NAO
  // until a split) and REC = record count + 1.
  void Add(const Entry& e) {
    DbfTable* t = RevenueTable();
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(RevenueField(kRevLpo), e.lpo ? e.lpo : d4reccount(t) + 1);
    f4assign(RevenueField(kRevDpr), e.dpr);
    f4assign(RevenueField(kRevDat), *e.dat ? e.dat : e.dpr);
    f4assign(RevenueField(kRevNum), e.num);
    for (auto [field, value] : e.amounts) {
      ASSERT_NE(RevenueField(field), nullptr) << field;
      f4assign_double(RevenueField(field), value);
    }
    if (year > 2021 && e.amounts.count(kRevNao) && !e.amounts.count(kRevNaj))
      f4assign_double(RevenueField(kRevNaj), e.amounts.at(kRevNao));
    f4assign_double(RevenueField(kRevRaz), RevenueEntryTotal(year));
    if (*e.anu) f4assign(RevenueField(kRevAnu), e.anu);
    if (*e.uw1) f4assign(RevenueField(kRevUw1), e.uw1);
    if (*e.uw2) f4assign(RevenueField(kRevUw2), e.uw2);
    f4assign_long(RevenueField(kRevZrk), e.zrk);
    if (e.rew) f4assign_long(RevenueField(kRevRew), e.rew);
    f4assign(RevenueField(kRevZap), "T");
    f4assign_long(RevenueField(kRevRec), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  std::string Firm(const std::string& name) const { return this->dir->file("firm/" + name); }
  std::string Digits() const {
    char d[8];
    std::snprintf(d, sizeof d, "%02d", year % 100);
    return d;
  }
  std::string RegisterFile() const { return Firm((year > 2021 ? "Q5RYPR" : "Q5RYCZ") + Digits() + ".DBF"); }
  std::string TotalsFile() const { return Firm((year > 2021 ? "Q5STRB" : "Q5STRY") + Digits() + ".DBF"); }

  // Runs python3 with dbfread on a script; its output lines.
  std::vector<std::string> Python(const std::string& body) {
    const std::string script = this->dir->file("check.py");
    quiltest::WriteFile(script, "import sys, dbfread\n" + body);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script, &out), 0) << out;
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < out.size()) {
      std::size_t end = out.find('\n', at);
      if (end == std::string::npos) end = out.size();
      lines.push_back(out.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  int year = 2025;
};

class RevenueTest : public RevenueEntriesOn<cattest::InstallationTest> {};

}  // namespace ryczalttest
