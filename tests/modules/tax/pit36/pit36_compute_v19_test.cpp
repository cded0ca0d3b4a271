// The PIT-36 computation of the working years 2013 to 2016 over the record
// buffers of a return: the issue's return of 2016 on the tax-scale table
// (and of 2017 on the built-in scale), a second run that changes nothing,
// the single parent's halved base, the advances of a taxpayer without a
// business in the rent row, the deductions cut in turn with their messages,
// a year without a scale table, and an overpayment.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/official_lists.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit36/compute/pit36_compute_v19.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"
#include "tests/support/program_lists.h"

namespace QUIL_FILE_SCOPE {

using Fields = std::vector<std::pair<const char*, double>>;

class Pit36ComputeV19 : public pit36test::Pit36Tables {
 protected:
  // A new return of the working year with the scale table of 2013 to 2016
  // (none when `scale` is false).
  void NewReturn(int year, const char* manner, bool scale = true) {
    ClosePit36ReturnTables();
    SetYear(year);
    if (scale && year < 2017) {
      ASSERT_EQ(OpenTaxScaleTable(), 0);
      if (d4reccount(TaxScaleBinding.table) == 0)
        for (const auto& [bound, base, rate] : {std::tuple{0.0, -556.02, 18.0}, std::tuple{85528.0, 14839.02, 32.0}}) {
          AppendBlank(&TaxScaleBinding);
          f4assign_double(Field(&TaxScaleBinding, "PODS"), bound);
          f4assign_double(Field(&TaxScaleBinding, "PODA"), base);
          f4assign_double(Field(&TaxScaleBinding, "PROC"), rate);
          ASSERT_EQ(d4write(TaxScaleBinding.table, d4recno(TaxScaleBinding.table)), 0);
        }
      d4close(TaxScaleBinding.table);
      TaxScaleBinding.table = nullptr;
    }
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    rec = ++last;
    AddReturn(rec);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "A01", manner);
    Put(kPit36Return, "A07", "N");
    Put(kPit36Return, "A08", "N");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, rec);
    GoToReturn(rec);
    ASSERT_EQ(PositionPit36Return(), 7);
  }
  // The issue's return: employment, business, twelve months of 1000 due,
  // contributions, the health contribution and the advances paid.
  void IssueReturn() {
    for (const auto& [name, value] : Fields{{"N:O01", 60000},  {"N:O02", 1335},   {"N:O03", 58665},
                                            {"N:O05", 4500},   {"N:O09", 120000}, {"N:O10", 50000},
                                            {"N:O11", 70000},  {"R:O09", 12000},  {"R:O43", 4000},
                                            {"R:N03", 16500}})
      f4assign_double(F(name), value);
    for (int n = 49; n <= 60; ++n) f4assign_double(Pit36Field(kPit36Amounts, ("N" + std::to_string(n)).c_str()), 1000);
  }
  static DbfField* F(const char* name) {
    return Pit36Field(name[0] == 'N' ? kPit36Amounts : name[0] == 'A' ? kPit36Continuation : kPit36Return, name + 2);
  }
  void Compute() {
    RunScreen([] { ComputePit36V19To25(0); });
  }
  long rec = 0, last = 0;
};

// The working years 2013 to 2016 compute with this computation.
TEST_F(Pit36ComputeV19, TheVariantsOf2013To2016ComputeWithIt) {
  for (int year : {2013, 2014, 2015, 2016}) {
    const Pit36Variant* v = FindPit36Variant(kPit36Form, year);
    ASSERT_NE(v, nullptr) << year;
    ASSERT_NE(v->units, nullptr) << year;
    EXPECT_EQ(v->units->compute, &ComputePit36V19To25) << year;
  }
}

TEST_F(Pit36ComputeV19, TheIssuesReturnOf2016AndOf2017) {
  const struct {
    int year;
    const char* manner;
    Fields expected;
  } cases[] = {
      {2016, "1",
       {{"N:O13", 12000},    {"N:O40", 180000},   {"N:O41", 51335},    {"N:O42", 128665},   {"N:O43", 16500},
        {"R:O11", 116665},   {"R:O35", 116665},   {"R:N01", 116665},   {"R:O38", 24802.86}, {"R:O42", 24802.86},
        {"R:O50", 20802.86}, {"R:N02", 20803},    {"R:O53", 16500},    {"R:O54", 4303},     {"R:O55", 0},
        {"R:O52", 4303},     {"N:O105", 4303},    {"N:O88", 0},        {"N:O29", 0},        {"N:O87", 0}}},
      {2017, "1",
       {{"R:O35", 116665}, {"R:O38", 25220.32}, {"R:O50", 21220.32}, {"R:N02", 21220}, {"R:O54", 4720},
        {"R:O52", 4720}}},
      // A single parent: half the base, taxed and doubled.
      {2016, "4", {{"R:N01", 58333}, {"R:O38", 19887.84}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.manner);
    NewReturn(c.year, c.manner);
    IssueReturn();
    Compute();
    for (const auto& [name, value] : c.expected) EXPECT_NEAR(f4double(F(name)), value, 0.005) << name;
    // A second run gives the same.
    Compute();
    for (const auto& [name, value] : c.expected) EXPECT_NEAR(f4double(F(name)), value, 0.005) << name << " again";
  }
}

// Cases with the windows they show, in order.
TEST_F(Pit36ComputeV19, TableOfCases) {
  const struct {
    const char* name;
    int year;
    bool scale;
    Fields typed, expected;
    std::vector<const char*> shown;
  } cases[] = {
      {"no business: the advances go into the rent row", 2016, true,
       {{"N:O13", 500}, {"N:O87", 700}},
       {{"N:O29", 12000}, {"N:O13", 0}, {"N:O87", 0}, {"N:O43", 12000}}, {}},
      {"the deductions are cut in turn", 2016, true,
       {{"N:O03", 10000}, {"R:O05", 6000}, {"R:O07", 5000}, {"R:O09", 3000}},
       {{"R:O05", 6000}, {"R:O07", 4000}, {"R:O09", 0}, {"R:O11", 0}, {"R:O38", 0}},
       {"Ograniczono straty z lat ubiegłych podatnika", "Ograniczono wysokość składek ZUS podatnika"}},
      {"no scale table", 2015, false, {{"N:O03", 50000}}, {{"R:N01", 50000}, {"R:O38", 0}},
       {"Brak tabeli podatkowej!"}},
      {"advances above the tax: an overpayment and nothing to pay", 2016, true,
       {{"N:O03", 30000}, {"R:N03", 6000}},
       {{"R:N01", 30000}, {"R:O38", 4843.98}, {"R:N02", 4844}, {"R:O52", 0}, {"N:O88", 1156}, {"N:O106", 1156}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a scale: a program without the law's scales leaves the table empty.
    std::optional<quiltest::ProgramWithoutLists> noScales;
    if (!c.scale) noScales.emplace(std::initializer_list<int>{kTaxScaleListResource});
    NewReturn(c.year, "1", c.scale);
    for (int n = 49; n <= 60; ++n) f4assign_double(Pit36Field(kPit36Amounts, ("N" + std::to_string(n)).c_str()), 1000);
    for (const auto& [name, value] : c.typed) f4assign_double(F(name), value);
    uitest::Snapshots().clear();
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      uitest::Snap();
      uitest::Key(kKeyEnter);
    }
    Compute();
    for (const auto& [name, value] : c.expected) EXPECT_NEAR(f4double(F(name)), value, 0.005) << name;
    ASSERT_EQ(uitest::Snapshots().size(), c.shown.size()) << AllShots();
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_NE(uitest::Snapshots()[i].find(c.shown[i]), std::string::npos) << uitest::Snapshots()[i];
  }
}

}  // namespace
