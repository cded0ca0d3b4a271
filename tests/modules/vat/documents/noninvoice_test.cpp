// The sale without invoice printed to a print file: the amounts by rate
// group as stored, and a position of no rate group counted in its gross
// only.
#include <gtest/gtest.h>

#include <string>

#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using salesprinttest::NetPos;
using salesprinttest::Pos;
using salesprinttest::SalesPrintTest;
using salesregtest::Doc;

class NonInvoiceTest : public SalesPrintTest {};

TEST_F(NonInvoiceTest, APositionOfNoRateGroupCountsOnlyInTheGross) {
  Doc d;
  d.kind = kSaleBR;
  long rec = AddInvoice(d);
  AddPos(rec, NetPos("Towar", 2, 50, 1, 23), kSaleBR);      // 100.00 + 23.00
  AddPos(rec, NetPos("Towar 19", 1, 100, 1, 19), kSaleBR);  // the basic kind at another rate
  AddPos(rec, NetPos("Chleb", 1, 40, 8, 5), kSaleBR);       // 40.00 + 2.00
  AddPos(rec, NetPos("Lekarz", 1, 30, 4, 0), kSaleBR);      // exempt
  Pos none = NetPos("Bilet", 1, 50, 6, 0);                 // no rate group
  AddPos(rec, none, kSaleBR);
  GoDoc(rec);
  std::string printed;
  ASSERT_EQ(Print(kSaleBR, &printed), 0);
  salesprinttest::ExpectGolden("noninvoice_groups.txt", printed);
  struct Row {
    const char* caption;
    int index;  // 0 the caption's own row, 1 the row below it
    std::vector<std::string> amounts;
  };
  const Row rows[] = {
      {"podstawowa", 0, {"23.0", "100.00", "23.00", "123.00"}},
      {"podstawowa", 1, {"19.0", "100.00", "19.00", "119.00"}},
      {"s.obniżona", 0, {" 5.0", "40.00", "2.00", "42.00"}},
      {"zwolniona", 0, {"30.00", "30.00"}},
      {"bez stawki", 0, {"50.00"}},
      {"RAZEM", 0, {"270.00", "44.00", "364.00"}},
  };
  std::vector<std::string> lines = screentest::Lines(printed);
  for (const Row& r : rows) {
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find(r.caption) == std::string::npos) ++at;
    ASSERT_LT(at + static_cast<std::size_t>(r.index), lines.size()) << r.caption << "\n" << printed;
    const std::string& line = lines[at + static_cast<std::size_t>(r.index)];
    for (const std::string& amount : r.amounts) EXPECT_NE(line.find(amount), std::string::npos) << line;
  }
  // The kind-6 gross is in no other row.
  EXPECT_EQ(Count(printed, "50.00"), 1) << printed;
}

}  // namespace
