// The absence register's tests: the components' fixture over a fresh firm
// in working year 2025 (15 March), with the table of days off closed after
// each test.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "common/tables/catalogue.h"
#include "tests/modules/records/payroll/components/components_fixture.h"

namespace abstest {

class AbsencesTest : public comptest::ComponentsTest {
 protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    ClearAll();
    SetYear(2025, "20250315");
  }
  void TearDown() override {
    if (NonWorkingDaysBinding.table) d4close(NonWorkingDaysBinding.table);
    NonWorkingDaysBinding.table = nullptr;
    ComponentsTest::TearDown();
  }
  // The days off of the common folder.
  void DaysOff(const std::vector<comptest::Fields>& rows) {
    ASSERT_EQ(OpenNonWorkingDaysTable(0), 0);
    Append(&NonWorkingDaysBinding, rows);
  }
};

}  // namespace abstest
