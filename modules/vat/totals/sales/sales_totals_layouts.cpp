// The pages of the sales register totals by working year: up to 2020
// template A, 2021 template B, 2022 and 2023 template C, from 2024 template
// D; each a table of cells over the page values of sales_totals_page.h.
#include <vector>

#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/totals/sales/sales_totals_page.h"

namespace {

using Cells = std::vector<TotalsCell>;

void Add(Cells& c, int value, int row, int col, int width = 0) {
  c.push_back({static_cast<int16_t>(value), static_cast<int16_t>(row), static_cast<int16_t>(col),
               static_cast<int16_t>(width)});
}

// The rows of the four parts (documents, without invoice, corrections,
// RAZEM) of a group starting at `first`.
struct PartRows {
  int offset[4];
};
constexpr PartRows kFourRows{{0, 1, 2, 3}};   // templates A to C
constexpr PartRows kRuledRows{{0, 1, 2, 4}};  // template D: an inner rule before RAZEM

// The upper part of templates A to C (78 columns; net 33, VAT 48, gross 63).
void UpperAtoC(Cells& c) {
  const int firstRows[4] = {3, 8, 13, 18};
  for (int group = 0; group < 4; ++group)
    for (int part = 0; part < 4; ++part)
      for (int k = 0; k < 3; ++k)
        Add(c, SalesPageTriple(group, part, k), firstRows[group] + kFourRows.offset[part], 33 + 15 * k);
  const int singleRows[3] = {23, 28, 33};
  for (int single = 0; single < 3; ++single)
    for (int part = 0; part < 4; ++part) {
      Add(c, SalesPageSingle(single, part), singleRows[single] + part, 33);
      Add(c, SalesPageSingle(single, part), singleRows[single] + part, 63);
    }
  for (int part = 0; part < 4; ++part) Add(c, SalesPageSingle(kSingleNoRate, part), 46 + part, 63);
  for (int i = 0; i < 3; ++i) {
    Add(c, kPageNotSubjectWithDeduction + i, 38 + i, 33);
    Add(c, kPageNotSubjectWithDeduction + i, 38 + i, 63);
    Add(c, kPageNotSubject + i, 42 + i, 63);
  }
  for (int k = 0; k < 3; ++k) Add(c, kPageTotal + k, 51, 33 + 15 * k);
}

// The lower part: structure rows and column, share row and column, the
// not-included row, the lump-sum slots from their first row, the
// corrections' rows.
struct Lower {
  int structureRow[3], structureCol, shareRow, shareCol, notIncludedRow;
  int lumpFirstRow, lumpCol;
  std::vector<int> lumpSlots;
  int correctionRow[3], correctionCol;
};

void AddLower(Cells& c, const Lower& l) {
  for (int i = 0; i < 3; ++i) Add(c, kPageStructure + i, l.structureRow[i], l.structureCol);
  Add(c, kPageStructure + 3, l.shareRow, l.shareCol, 7);
  Add(c, kPageStructure + 4, l.notIncludedRow, l.structureCol);
  for (std::size_t i = 0; i < l.lumpSlots.size(); ++i)
    Add(c, kPageLumpSum + l.lumpSlots[i] - 1, l.lumpFirstRow + static_cast<int>(i), l.lumpCol);
  for (int i = 0; i < 3; ++i) Add(c, kPageCorrections + i, l.correctionRow[i], l.correctionCol);
}

Cells TemplateA() {
  Cells c;
  UpperAtoC(c);
  AddLower(c, {{56, 57, 58}, 12, 59, 16, 61, 56, 37, {1, 2, 3, 4, 5, 6}, {57, 58, 60}, 63});
  return c;
}
Cells TemplateB() {
  Cells c;
  UpperAtoC(c);
  AddLower(c, {{55, 56, 57}, 11, 58, 15, 61, 54, 38, {1, 2, 3, 4, 5, 6, 7, 8}, {55, 56, 61}, 63});
  return c;
}
Cells TemplateC() {
  Cells c;
  UpperAtoC(c);
  AddLower(c, {{55, 56, 57}, 11, 58, 15, 62, 54, 38, {3, 2, 1, 8, 6, 9, 10, 4, 5}, {55, 56, 62}, 63});
  return c;
}
// From 2024 (84 columns; net 39, VAT 54, gross 69): no rows for the
// farmers' refund, the zero-rate export and the not-subject sales with
// deduction, and of the no-rate sales only those without invoice.
Cells TemplateD() {
  Cells c;
  const int firstRows[3] = {3, 9, 15};
  for (int group = 0; group < 3; ++group)
    for (int part = 0; part < 4; ++part)
      for (int k = 0; k < 3; ++k)
        Add(c, SalesPageTriple(group, part, k), firstRows[group] + kRuledRows.offset[part], 39 + 15 * k);
  const struct {
    int single, first;
  } singles[] = {{kSingleZeroDomestic, 21}, {kSingleExempt, 27}};
  for (const auto& s : singles)
    for (int part = 0; part < 4; ++part) {
      Add(c, SalesPageSingle(s.single, part), s.first + kRuledRows.offset[part], 39);
      Add(c, SalesPageSingle(s.single, part), s.first + kRuledRows.offset[part], 69);
    }
  const int notSubjectRows[3] = {33, 34, 36};
  for (int i = 0; i < 3; ++i) {
    Add(c, kPageNotSubject + i, notSubjectRows[i], 39);
    Add(c, kPageNotSubject + i, notSubjectRows[i], 69);
  }
  Add(c, SalesPageSingle(kSingleNoRate, 1), 38, 69);
  for (int k = 0; k < 3; ++k) Add(c, kPageTotal + k, 40, 39 + 15 * k);
  AddLower(c, {{44, 45, 46}, 17, 49, 21, 51, 43, 44, {3, 2, 1, 8, 6, 9, 10, 4, 5}, {44, 45, 51}, 69});
  return c;
}

const Cells& CellsA() { static const Cells c = TemplateA(); return c; }
const Cells& CellsB() { static const Cells c = TemplateB(); return c; }
const Cells& CellsC() { static const Cells c = TemplateC(); return c; }
const Cells& CellsD() { static const Cells c = TemplateD(); return c; }

}  // namespace

const TotalsPageLayout* SalesTotalsLayout(int year) {
  static const TotalsPageLayout layouts[] = {
      {0, 2020, VatResource<3060>, 78, 63, CellsA().data(), static_cast<int>(CellsA().size())},
      {2021, 2021, VatResource<3061>, 78, 63, CellsB().data(), static_cast<int>(CellsB().size())},
      {2022, 2023, VatResource<3062>, 78, 64, CellsC().data(), static_cast<int>(CellsC().size())},
      {2024, 9999, VatResource<3063>, 84, 53, CellsD().data(), static_cast<int>(CellsD().size())},
  };
  return TotalsLayoutOfYear(layouts, 4, year);
}
