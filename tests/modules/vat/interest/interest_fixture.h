// The late-payment interest on the headless console: the VAT module's
// screen fixture with the days-off and the two rate tables of the common
// folder written by the tests, the published rates of 2023-2025 at hand.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "common/posting/late_interest.h"
#include "tests/modules/vat/vat_fixture.h"

namespace interesttest {

struct RateRow {
  const char* from;
  double rate;
  char period;  // 'R' yearly, else daily
};

inline void CloseBinding(TableBinding* b) {
  if (b->table) d4close(b->table);
  b->table = nullptr;
}

inline void WriteRates(int (*open)(int), TableBinding* b, const std::vector<RateRow>& rows) {
  ASSERT_EQ(open(0), 0);
  for (const RateRow& r : rows) {
    DbfTable* t = b->table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(b, "DAT"), r.from);
    f4assign_double(BoundField(b, "STO"), r.rate);
    f4assign(BoundField(b, "TYP"), std::string(1, r.period).c_str());
    ASSERT_EQ(d4append(t), 0);
  }
  ASSERT_EQ(d4flush(b->table), 0);
  CloseBinding(b);
}

inline void WriteDaysOff(const std::vector<const char*>& days) {
  TableBinding* b = &NonWorkingDaysBinding;
  ASSERT_EQ(OpenNonWorkingDaysTable(0), 0);
  for (const char* day : days) {
    ASSERT_EQ(d4append_start(b->table, 0), 0);
    d4blank(b->table);
    f4assign(BoundField(b, "DAT"), day);
    ASSERT_EQ(d4append(b->table), 0);
  }
  ASSERT_EQ(d4flush(b->table), 0);
  CloseBinding(b);
}

// The statutory delay rates and the tax-arrears rates in force since
// 2023-10-05 and 2025-05-08, and the days off around May 2025.
inline void PublishedRates() {
  WriteRates(OpenStatutoryInterestRatesTable, &StatutoryInterestRatesBinding,
             {{"20231005", 11.25, 'R'}, {"20250508", 10.75, 'R'}});
  WriteRates(OpenTaxArrearsInterestRatesTable, &TaxArrearsInterestRatesBinding,
             {{"20231005", 14.5, 'R'}, {"20250508", 13.5, 'R'}});
  WriteDaysOff({"20250501", "20250503"});
}

inline void CloseInterestTables() {
  for (TableBinding* b : {&NonWorkingDaysBinding, &StatutoryInterestRatesBinding, &TaxArrearsInterestRatesBinding})
    CloseBinding(b);
}

class InterestScreen : public vattest::VatScreen {
 protected:
  InterestScreen() { folders.shared = true; }
  void SetUp() override {
    VatScreen::SetUp();
    open_envr_win();
  }
  void TearDown() override {
    CloseInterestTables();
    VatScreen::TearDown();
  }

  static void OpenTables() {
    ASSERT_EQ(OpenNonWorkingDaysTable(0), 0);
    ASSERT_EQ(OpenStatutoryInterestRatesTable(0), 0);
    ASSERT_EQ(OpenTaxArrearsInterestRatesTable(0), 0);
  }
  // The three tables removed from the common folder.
  void RemoveTables() {
    CloseInterestTables();
    for (const char* f : {"Q5DNWO", "Q5ODUS", "Q5ZAPO"})
      for (const char* ext : {".DBF", ".MDX"}) std::remove(dir->file(std::string("common/") + f + ext).c_str());
  }

  static std::string Screens() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static bool Said(const std::string& text) { return Screens().find(text) != std::string::npos; }
};

}  // namespace interesttest
