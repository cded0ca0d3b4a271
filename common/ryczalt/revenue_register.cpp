// The revenue register's field handles and rate layouts.
#include "common/ryczalt/revenue_register.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// The handles, bound for the table they were taken from.
DbfField* g_fields[kRevFieldCount];
// The table and first field handle that g_fields was filled from. Bind compares both, so a
// reopened table that came out at the same address is still noticed when its field handles differ.
const DbfTable* g_boundTable = nullptr;
DbfField* g_boundFirst = nullptr;

// The field names by handle: the new layout's, then the old layout's where
// it differs (null: the old layout has no such field).
struct FieldName {
  const char* current;
  const char* old;
};
// Row i belongs to handle i, so the rows must stay in the order of RevenueFieldIndex: row 3 is
// kRevDpr, named DPR in the new layout and DAD in the old one. A field added to the enum needs its
// row at the same place.
constexpr FieldName kNames[kRevFieldCount] = {
    {"LPO", "LPO"}, {"DAT", "DAT"}, {"NUM", "NUM"}, {"DPR", "DAD"}, {"HAN", "HAN"}, {"PRO", "PRO"},
    {"USL", "USL"}, {"NAO", nullptr}, {"NAJ", "RE4"}, {"NAW", "RE2"}, {"NIE", "NIE"}, {"KOM", nullptr},
    {"ZDR", nullptr}, {"UIN", "UIN"}, {"WZA", "WZA"}, {"RAZ", "RAZ"}, {"UW1", "UW1"}, {"UW2", "UW2"},
    {"ANU", "ANU"}, {"ZRK", "ZRK"}, {"KON", "KON"}, {"ZAP", "ZAP"}, {"REC", "REC"}, {"KAS", nullptr},
    {"DWF", nullptr}, {"KNF", nullptr}, {"DNF", nullptr}, {"REW", nullptr}, {"INF", "INF"},
};

// Fills g_fields from the register's binding. The accessors call it on each use, so it returns at
// once while the binding still shows the table and first field of the last run.
void Bind() {
  const TableBinding* b = &RevenueRegisterBinding;
  if (g_boundTable == b->table && g_boundFirst == b->fields[0]) return;
  // The old layout is the one with a revenue date named DAD.
  bool old = BoundField(b, "DAD") != nullptr;
  for (int i = 0; i < kRevFieldCount; ++i) {
    const char* name = old ? kNames[i].old : kNames[i].current;
    // With no open table, or no name for the field in this layout, the slot is set to null, so
    // that no handle of an earlier table lingers in it.
    g_fields[i] = b->table && name ? BoundField(b, name) : nullptr;
  }
  g_boundTable = b->table;
  g_boundFirst = b->fields[0];
}

using C = RevenueRateColumn;

// Rates by their place in MainOptions.lumpSumRates.
enum : int { r3 = 0, r55 = 1, r85 = 2, r85rent = 3, r10 = 4, r12 = 5, r14 = 6, rA = 7, rB = 8, r125 = 9, r2 = 10 };

// Indexed by RevenueLayoutKind, so the three entries must keep that order. Within an entry
// formFields, formLabels and formRates run in parallel. Members left out are zero or null, and
// field index 0 is a real field (kRevLpo), so readers must stop at the counts instead of looking
// for an end value. The 2022 totalFields name NAJ and NAW but not NAO, as the rent would otherwise
// count twice: a rent of 300 split into 100 and 200 adds 300 to RAZ, not 600.
const RevenueLayout kLayouts[3] = {
    // Up to 2020: the 17 % and 20 % rates are the seventh and eighth; NAW is the 2 % revenue.
    {.kind = kRevenueUpTo2020,
     .formFields = {kRevUsl, kRevPro, kRevHan, kRevUin, kRevWza, kRevNie, kRevNaw},
     .formLabels = {},
     .formRates = {r85, r55, r3, rA, rB, r10, r2},
     .formCount = 7,
     .totalFields = {kRevUsl, kRevPro, kRevHan, kRevUin, kRevWza, kRevNie, kRevNaw, kRevNaj},
     .totalCount = 8,
     .tabuColumns = {{kRevUsl, -1, "8.5 %", -1}, {kRevPro, -1, "5.5 %", -1}, {kRevHan, -1, "  3 %", -1},
                     {kRevUin, -1, " 17 %", -1}, {kRevWza, -1, " 20 %", -1}, {kRevNaw, -1, "  2 %", -1},
                     {kRevNie, -1, " 10 %", -1}},
     .tabuCount = 7,
     .printColumns = {{kRevWza, -1, nullptr, rB}, {kRevUin, -1, nullptr, rA}, {kRevUsl, kRevNaj, nullptr, r85},
                      {kRevPro, -1, nullptr, r55}, {kRevHan, -1, nullptr, r3}},
     .printCount = 5,
     .totalLess = kRevNie,
     .printHeader = 106, .printEntry = 107, .printRule = 104, .printClosing = 108, .printSums = 103,
     .printYear = 105, .statistics = 109,
     .editRows = 8, .formRows = 15},
    // 2021: 15 % and 17 %, the rent at 8.5 % (NAJ) and 12.5 % (NAW).
    {.kind = kRevenue2021,
     .formFields = {kRevHan, kRevPro, kRevUsl, kRevNie, kRevUin, kRevWza, kRevNaj, kRevNaw},
     .formLabels = {},
     .formRates = {r3, r55, r85, r10, rA, rB, r85rent, r125},
     .formCount = 8,
     .totalFields = {kRevUsl, kRevPro, kRevHan, kRevUin, kRevWza, kRevNie, kRevNaw, kRevNaj},
     .totalCount = 8,
     .tabuColumns = {{kRevWza, -1, " 17 %", -1}, {kRevUin, -1, " 15 %", -1}, {kRevNaw, -1, "12,5 %", -1},
                     {kRevNie, -1, " 10 %", -1}, {kRevUsl, -1, "8,5 %", -1}, {kRevPro, -1, "5,5 %", -1},
                     {kRevHan, -1, "  3 %", -1}, {kRevNaj, -1, "najem 8,5 %", -1}},
     .tabuCount = 8,
     .printColumns = {{kRevWza, -1, nullptr, rB}, {kRevUin, -1, nullptr, rA}, {kRevNaw, -1, nullptr, r125},
                      {kRevNie, -1, nullptr, r10}, {kRevUsl, kRevNaj, nullptr, r85}, {kRevPro, -1, nullptr, r55},
                      {kRevHan, -1, nullptr, r3}},
     .printCount = 7,
     .totalLess = -1,
     .printHeader = 123, .printEntry = 119, .printRule = 121, .printClosing = 120, .printSums = 118,
     .printYear = 122, .statistics = 124,
     .editRows = 9, .formRows = 16},
    // From 2022: the rent NAO as entered, split into NAJ and NAW.
    {.kind = kRevenueFrom2022,
     .formFields = {kRevHan, kRevPro, kRevUsl, kRevNao, kRevNie, kRevKom, kRevZdr, kRevUin, kRevWza},
     .formLabels = {"3", "5,5", "8,5", "8,5/12,5", "10", "12", "14", "15", "17"},
     .formRates = {-1, -1, -1, -1, -1, -1, -1, -1, -1},
     .formCount = 9,
     .panelFields = {kRevHan, kRevPro, kRevUsl, kRevNie, kRevKom, kRevNaw, kRevZdr, kRevUin, kRevWza},
     .panelLabels = {"3", "5,5", "8,5", "10", "12", "12,5", "14", "15", "17"},
     .panelCount = 9,
     .totalFields = {kRevHan, kRevPro, kRevUsl, kRevNaj, kRevNaw, kRevNie, kRevKom, kRevZdr, kRevUin, kRevWza},
     .totalCount = 10,
     .tabuColumns = {{kRevWza, -1, " 17 %", -1}, {kRevUin, -1, " 15 %", -1}, {kRevZdr, -1, " 14 %", -1},
                     {kRevNaw, -1, "12,5 %", -1}, {kRevKom, -1, " 12 %", -1}, {kRevNie, -1, " 10 %", -1},
                     {kRevUsl, kRevNaj, "8,5 %", -1}, {kRevPro, -1, "5,5 %", -1}, {kRevHan, -1, "  3 %", -1}},
     .tabuCount = 9,
     .printColumns = {{kRevWza, -1, "17 %", -1}, {kRevUin, -1, "15 %", -1}, {kRevZdr, -1, "14 %", -1},
                      {kRevNaw, -1, "12,5 %", -1}, {kRevKom, -1, "12 %", -1}, {kRevNie, -1, "10 %", -1},
                      {kRevUsl, kRevNaj, "8,5 %", -1}, {kRevPro, -1, "5,5 %", -1}, {kRevHan, -1, "3 %", -1}},
     .printCount = 9,
     .totalLess = -1,
     .printHeader = 137, .printEntry = 133, .printRule = 135, .printClosing = 134, .printSums = 132,
     .printYear = 136, .statistics = 129,
     .editRows = 10, .formRows = 17},
};

}  // namespace

// Forgetting the bound table first makes Bind take new handles for an opened table even when its
// address equals the former one's. The binding is tried whatever the opener answered.
int OpenRevenueRegister(int year, int mode) {
  int rc = OpenRevenueRegisterTable(year, mode);
  g_boundTable = nullptr;
  Bind();
  return rc;
}

DbfTable* RevenueTable() { return RevenueRegisterBinding.table; }

// Binds before reading the slot, so the handle belongs to the table open now. Fetch it again after
// the register is reopened instead of keeping it.
DbfField* RevenueField(int index) {
  Bind();
  return index >= 0 && index < kRevFieldCount ? g_fields[index] : nullptr;
}

// The address stays the same for the whole run while Bind changes the handle stored there, so a
// screen table may keep it over a reopen. The index is not checked here: it must lie in 0 to
// kRevFieldCount - 1.
DbfField** RevenueFieldSlot(int index) {
  Bind();
  return &g_fields[index];
}

// The index is used as it comes, so it must be one of RevenueTagIndex, and the tags of the binding
// must stand in that order.
DbfTag* RevenueTag(int index) { return RevenueRegisterBinding.tags[index]; }

// Returns the value unrounded; callers that add amounts up round it themselves. The 0 for a
// missing field lets one loop serve both table layouts.
double RevenueAmount(int index) {
  DbfField* f = RevenueField(index);
  return f ? f4double(f) : 0.0;
}

// The result is also the index into kLayouts: 2019 gives 0, 2021 gives 1 and 2024 gives 2.
int RevenueLayoutOfYear(int year) {
  if (year == 2021) return kRevenue2021;
  return year > 2021 ? kRevenueFrom2022 : kRevenueUpTo2020;
}

const RevenueLayout& RevenueLayoutFor(int year) { return kLayouts[RevenueLayoutOfYear(year)]; }

// Each amount is rounded before it is added, so the total agrees with the amounts as shown to two
// places; the last rounding removes the binary remainder of the additions. From 2022 it reads NAJ
// and NAW as they stand in the record, so the split has to be set there first.
double RevenueEntryTotal(int year) {
  const RevenueLayout& l = RevenueLayoutFor(year);
  double total = 0;
  for (int i = 0; i < l.totalCount; ++i) total += ROUND(RevenueAmount(l.totalFields[i]), 2);
  return ROUND(total, 2);
}

// For the 2022 column of kRevUsl with kRevNaj added, 100.50 and 50.25 give 150.75. The test is for
// >= 0 because 0 is a valid field index and only -1 means no second field.
double RevenueColumnAmount(const RevenueRateColumn& column) {
  double v = RevenueAmount(column.field);
  if (column.plus >= 0) v += RevenueAmount(column.plus);
  return ROUND(v, 2);
}

// The rate label of a row: the 2022 text, or the rate from the options
// (2021's rent rows with "najem").
std::string RevenueRateLabel(const RevenueLayout& l, int i) {
  // This must come before the rate lookup: where the layout has fixed labels its formRates are -1,
  // which would index in front of the rate array.
  if (l.formLabels[i]) return l.formLabels[i];
  char text[24];
  double rate = MainOptions.lumpSumRates[l.formRates[i]];
  bool rent = l.kind == kRevenue2021 && (l.formFields[i] == kRevNaj || l.formFields[i] == kRevNaw);
  // A rate of 8.5 gives "stawka  8.50" up to 2020, padded to five places and with its point kept.
  // In 2021 it gives "8,5", or "8,5 najem" on a rent row, the point being replaced below.
  if (l.kind == kRevenueUpTo2020)
    std::snprintf(text, sizeof text, "stawka %5.2f", rate);
  else
    std::snprintf(text, sizeof text, rent ? "%.1f najem" : "%.1f", rate);
  std::string s = text;
  if (l.kind != kRevenueUpTo2020) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}
