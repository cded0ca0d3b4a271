// A firm folder with the ledger of a year and its month totals open, and
// entries appended straight through the engine, for the tests of the
// ledger's totals, prints and income computation.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "tests/common/catalogue_fixture.h"

namespace ledgertest {

// One ledger entry of a test.
struct Entry {
  long lpo = 0;
  const char* date = "";  // CCYYMMDD
  const char* num = "";
  const char* na[4] = {"", "", "", ""};
  const char* mia = "";
  const char* ul1 = "";
  const char* ul2 = "";
  const char* op1 = "";
  const char* op2 = "";
  double psp = 0, pop = 0, zak = 0, ubo = 0, wyn = 0, inn = 0, re2 = 0;
  const char* anu = "";
  const char* k15 = "";
  const char* uwa = "";
  const char* re1 = "";
};

// The ledger helpers over a test base that has set up the folders (the
// installation below, or a headless screen test with folders of its own).
template <class Base>
class LedgerEntriesOn : public Base {
 protected:
  // Opens the ledger and the totals of `y` (the working year when 0).
  void OpenLedger(int y = 0) {
    if (y) year = MainOptions.workingYear = y;
    ASSERT_EQ(OpenLedgerTable(year, 0), 0);
    ASSERT_EQ(OpenLedgerTotalsTable(year), 0);
  }
  void Put(const char* field, const char* text) {
    if (text && *text) f4assign(BoundField(&LedgerBinding, field), text);
  }
  void Put(const char* field, double value) {
    if (value != 0) f4assign_double(BoundField(&LedgerBinding, field), value);
  }
  // Appends the entry; its REC is the record count plus one.
  void Add(const Entry& e) {
    DbfTable* t = LedgerBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&LedgerBinding, "LPO"), e.lpo ? e.lpo : d4reccount(t) + 1);
    Put("DAT", e.date);
    Put("NUM", e.num);
    static const char* kNames[4] = {"NA1", "NA2", "NA3", "NA4"};
    for (int i = 0; i < 4; ++i) Put(kNames[i], e.na[i]);
    Put("MIA", e.mia);
    Put("UL1", e.ul1);
    Put("UL2", e.ul2);
    Put("OP1", e.op1);
    Put("OP2", e.op2);
    Put("PSP", e.psp);
    Put("POP", e.pop);
    Put("ZAK", e.zak);
    Put("UBO", e.ubo);
    Put("WYN", e.wyn);
    Put("INN", e.inn);
    Put("RE2", e.re2);
    Put("ANU", e.anu);
    Put("K15", e.k15);
    Put("UWA", e.uwa);
    Put("RE1", e.re1);
    f4assign_long(BoundField(&LedgerBinding, "REC"), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  std::string Firm(const std::string& name) const { return this->dir->file("firm/" + name); }
  std::string TwoDigits() const {
    char d[8];
    std::snprintf(d, sizeof d, "%02d", year % 100);
    return d;
  }
  std::string LedgerFile() const { return Firm("Q5DANE" + TwoDigits() + ".DBF"); }
  std::string TotalsFile() const { return Firm("Q5STAK" + TwoDigits() + ".DBF"); }

  int year = 2025;
};

class LedgerTest : public LedgerEntriesOn<cattest::InstallationTest> {
 protected:
  void SetUp() override {
    InstallationTest::SetUp();
    MainOptions.workingYear = year;
  }
};

}  // namespace ledgertest
