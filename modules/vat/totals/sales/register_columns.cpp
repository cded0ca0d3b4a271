// The column sets of the sales register printouts (see register_columns.h).
#include "modules/vat/totals/sales/register_columns.h"

#include <cstdint>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/work_tables.h"
#include "env/print/column_report.h"
#include "env/screen/screendef.h"
#include "env/text/cp_literal.h"

namespace {

// Defines which columns the sales register print, the register sheet and the margin register show.
// Constant tables list the entries, each with its headings, the work table field it prints and the
// condition under which it applies. The public functions choose the tables by working year and
// hand them to Define in printing order. Define drops the entries that do not apply, binds the
// rest to their fields and numbers the report columns afresh. A change of layout is thus a change
// of the tables, as long as entries that share a column stay next to each other.
enum : uint8_t { kAlways = 0, kRegister1 = 1, kMarksOption = 2 };

// One printed entry: entries of one group share a report column.
struct Column {
  // Only tells neighbours apart: equal numbers in a row share one report column. The printed
  // number is counted by Define, so gaps between the values do no harm.
  uint8_t group;
  const char* name;
  // Second heading line, null when the name is enough.
  const char* description;
  // Name of the field in the work table given to Define; the print and the sheet use different
  // tables, so the same heading can have another field there.
  const char* field;
  // kAlways, or the single condition the entry needs: kRegister1 the `basic` argument,
  // kMarksOption the marks switched on in the register options.
  uint8_t only;
};

// ---- the VAT register print ------------------------------------------------------------

// The taxed rates' columns, alike in the print and the sheet.
constexpr Column kRatesHead[] = {
    {7, "23,22 [%]", "netto", "NPO", kAlways},     {7, "23,22 [%]", "VAT", "VPO", kAlways},
    {8, "8,7,4 [%]", "netto", "NP1", kAlways},     {8, "8,7,4 [%]", "VAT", "VP1", kAlways},
    {9, " 5,3 [%]", "netto", "NP2", kAlways},      {9, " 5,3 [%]", "VAT", "VP2", kAlways},
};

// Shared by the print of all years. The gross must stay last, because in 2024 the next part
// continues its group 6.
constexpr Column kPrintHead[] = {
    {1, "l.p.", nullptr, "LPO", kAlways},          {1, "numer", "dokumentu", "NUM", kAlways},
    {2, "data wyst", nullptr, "DAW", kAlways},     {2, "data sprz", nullptr, "DAS", kAlways},
    {3, "nazwa", nullptr, "NA1", kAlways},         {3, "cd.", nullptr, "NA2", kAlways},
    {4, "adres", nullptr, "AD1", kAlways},         {4, "cd.", nullptr, "AD2", kAlways},
    {5, "NIP", nullptr, "NIP", kAlways},           {6, "wartość"_cp, "brutto", "BRU", kAlways},
};
// The print before 2024: the 7,6 rate and the columns for 0, exempt and non-taxable sales, two
// entries to a column.
constexpr Column kPrintMiddleOld[] = {
    {10, " 7,6 [%]", "netto", "NP3", kAlways},  {10, " 7,6 [%]", "VAT", "VP3", kAlways},
    {11, "0 [%]", "kraj", "N0K", kAlways},      {11, "eksport", nullptr, "EXP", kAlways},
    {12, "nie podlega", "VAT", "NPD", kAlways}, {12, "z odlicz.", nullptr, "NIO", kAlways},
    {13, "bez stawki", nullptr, "SBE", kAlways}, {13, "zwolniona", nullptr, "WOL", kAlways},
};
// The order matters: DefinePrint2024 takes the first entry out by position and places it beside
// the gross, and the other nine after the rates. A new entry put in front of ZAP would land in the
// wrong place.
constexpr Column kPrintMiddle2024[] = {
    {6, "zapłacono"_cp, nullptr, "ZAP", kAlways},
    {10, "0 [%]", nullptr, "N0K", kAlways},        {10, "zwolniona", nullptr, "WOL", kAlways},
    {11, "nie podlega", "VAT", "NPD", kAlways},    {11, "bez stawki", nullptr, "SBE", kAlways},
    {12, "do paragonu", "netto", "PAN", kAlways},  {12, "do paragonu", "VAT", "PAV", kAlways},
    {13, "WDT", nullptr, "WDT", kAlways},          {13, "usługi UE"_cp, nullptr, "WDU", kAlways},
    {14, "eksport", nullptr, "EXP", kAlways},
};
// The lump-sum columns, each its own group: before 2021, 2021, from 2022.
constexpr Column kLumpBefore2021[] = {
    {20, "ryczałt"_cp, "8.5%", "RUS", kAlways}, {21, "ryczałt"_cp, "5.5%", "RPR", kAlways},
    {22, "ryczałt"_cp, "3%", "RHA", kAlways},   {23, "ryczałt"_cp, "17%", "RUI", kAlways},
    {24, "ryczałt"_cp, "20%", "RWZ", kAlways},  {25, "ryczałt"_cp, " 2%", "RNW", kAlways},
    {26, "ryczałt"_cp, "10%", "RNI", kAlways},
};
// A field does not stand for a fixed rate across the years: RUI is headed 17% before 2021 and 15%
// in 2021, RWZ 20% and then 17%. Field and heading must therefore be changed together, per table.
constexpr Column kLump2021[] = {
    {20, "ryczałt"_cp, "3%", "RHA", kAlways},         {21, "ryczałt"_cp, "5.5%", "RPR", kAlways},
    {22, "ryczałt"_cp, "8.5%", "RUS", kAlways},       {23, "ryczałt"_cp, "8.5% najem", "RNA", kAlways},
    {24, "ryczałt"_cp, "10%", "RNI", kAlways},        {25, "ryczałt"_cp, "12.5% najem", "RNW", kAlways},
    {26, "ryczałt"_cp, "15%", "RUI", kAlways},        {27, "ryczałt"_cp, "17%", "RWZ", kAlways},
};
// From 2022 the rates stand two to a column, nine entries in five columns, and RNW is no longer
// printed.
constexpr Column kLumpFrom2022[] = {
    {20, "ryczałt"_cp, "3%", "RHA", kAlways},       {20, "ryczałt"_cp, "5,5%", "RPR", kAlways},
    {21, "ryczałt"_cp, "8,5%", "RUS", kAlways},     {21, "ryczałt"_cp, "8,5-12,5%", "RNA", kAlways},
    {22, "ryczałt"_cp, "10%", "RNI", kAlways},      {22, "ryczałt"_cp, "12%", "RKO", kAlways},
    {23, "ryczałt"_cp, "14%", "RZD", kAlways},      {23, "ryczałt"_cp, "15%", "RUI", kAlways},
    {24, "ryczałt"_cp, "17%", "RWZ", kAlways},
};
// Every entry is for register 1 only, so for another register the whole part drops out and the
// tail follows directly on the lump sums.
constexpr Column kPrintPurchasesOld[] = {
    {30, "nabycie UE", "netto", "UEN", kRegister1},      {30, "nabycie UE", "VAT", "UEV", kRegister1},
    {31, "paliwa UE", "netto", "UPN", kRegister1},       {31, "paliwa UE", "VAT", "UPV", kRegister1},
    {32, "śr. tran. UE"_cp, "netto", "UTN", kRegister1},  {32, "śr. tran. UE"_cp, "VAT", "UTV", kRegister1},
    {33, "import usług"_cp, "netto", "IUN", kRegister1},  {33, "import usług"_cp, "VAT", "IUV", kRegister1},
    {34, "imp. art.33a", "netto", "ITN", kRegister1},    {34, "imp. art.33a", "VAT", "ITV", kRegister1},
    {35, "odw.obc.dos.", "netto", "DON", kRegister1},
    {36, "odw.obc.nab.", "pkt.5 netto", "NN5", kRegister1}, {36, "odw.obc.nab.", "pkt.5 VAT", "NV5", kRegister1},
    {37, "odw.obc.nab.", "pkt.7 netto", "NN7", kRegister1}, {37, "odw.obc.nab.", "pkt.7 VAT", "NV7", kRegister1},
    {38, "odw.obc.nab.", "pkt.8 netto", "NN8", kRegister1}, {38, "odw.obc.nab.", "pkt.8 VAT", "NV8", kRegister1},
    {39, "do paragonu", "netto", "PAN", kRegister1},     {39, "do paragonu", "VAT", "PAV", kRegister1},
};
// Reverse charge is a single pair here, NN5 and NV5, in place of the three of the older years. The
// receipts pair PAN and PAV is not repeated, as kPrintMiddle2024 already prints it, and for any
// register.
constexpr Column kPrintPurchases2024[] = {
    {30, "WNT", "netto", "UEN", kRegister1},             {30, "WNT", "VAT", "UEV", kRegister1},
    {31, "paliwa UE", "netto", "UPN", kRegister1},       {31, "paliwa UE", "VAT", "UPV", kRegister1},
    {32, "śr. tran. UE"_cp, "netto", "UTN", kRegister1},  {32, "śr. tran. UE"_cp, "VAT", "UTV", kRegister1},
    {33, "import usług"_cp, "netto", "IUN", kRegister1},  {33, "import usług"_cp, "VAT", "IUV", kRegister1},
    {34, "import towar", "netto", "ITN", kRegister1},    {34, "import towar", "VAT", "ITV", kRegister1},
    {35, "odw.obc.nab.", "netto", "NN5", kRegister1},    {35, "odw.obc.nab.", "VAT", "NV5", kRegister1},
};
// Closes the print of every year. PRO and GTU have a column each, so with the marks switched off
// no empty column is left behind; the six service names are stacked in one.
constexpr Column kPrintTail[] = {
    {40, "oznaczenie", nullptr, "OZN", kAlways},
    {41, "procedury", nullptr, "PRO", kMarksOption}, {42, "GTU", nullptr, "GTU", kMarksOption},
    {43, "l.p.", "księgowa"_cp, "LPK", kAlways},     {44, "data VAT", nullptr, "DAV", kAlways},
    {45, "uwagi", nullptr, "UW1", kAlways},          {45, "cd.", nullptr, "UW2", kAlways},
    {46, "nazwa usługi"_cp, nullptr, "US1", kAlways}, {46, "nazwa usługi"_cp, nullptr, "US2", kAlways},
    {46, "nazwa usługi"_cp, nullptr, "US3", kAlways}, {46, "nazwa usługi"_cp, nullptr, "US4", kAlways},
    {46, "nazwa usługi"_cp, nullptr, "US5", kAlways}, {46, "nazwa usługi"_cp, nullptr, "US6", kAlways},
};

// ---- the register sheet ----------------------------------------------------------------

constexpr Column kSheetHead[] = {
    {1, "l.p.", nullptr, "LPO", kAlways},          {1, "numer", "dokumentu", "NUM", kAlways},
    {2, "data wyst", nullptr, "DAW", kAlways},     {2, "data", "sprz/zaku", "DAS", kAlways},
    {3, "nazwa", nullptr, "NA1", kAlways},         {3, "cd.", nullptr, "NA2", kAlways},
    {4, "adres", nullptr, "MIA", kAlways},         {4, "cd.", nullptr, "ULI", kAlways},
    {5, "NIP", nullptr, "NIP", kAlways},           {6, "wartość"_cp, "brutto", "BRU", kAlways},
};
// The sheet before 2024. Nothing here depends on the register, so the purchase columns are defined
// for any of them, unlike in the print. Some fields differ from the print for a like heading:
// export is N0E here and EXP there.
constexpr Column kSheetRestOld[] = {
    {10, " 7,6 [%]", "netto", "NP3", kAlways},        {10, " 7,6 [%]", "VAT", "VP3", kAlways},
    {11, "0 [%]", "kraj", "N0K", kAlways},            {11, "eksport", nullptr, "N0E", kAlways},
    {12, "dostawa", "wewnątrzwsp."_cp, "DWE", kAlways}, {12, "zwolniona", nullptr, "WOL", kAlways},
    {13, "bez stawki", nullptr, "SBE", kAlways},
    {14, "nie podlega", "VAT", "NPD", kAlways},       {14, "z odlicz.", nullptr, "NIO", kAlways},
    {15, "nabycie UE", "netto", "NUN", kAlways},      {15, "nabycie UE", "VAT", "NUV", kAlways},
    {16, "import usług"_cp, "netto", "IUN", kAlways},  {16, "import usług"_cp, "VAT", "IUV", kAlways},
    {18, "imp. art.33a", "netto", "ITN", kAlways},    {18, "imp. art.33a", "VAT", "ITV", kAlways},
    {19, "odw.obc.dos.", "netto", "NPN", kAlways},    {19, "odw.obc.nab.", "pkt.5 netto", "NN5", kAlways},
    {20, "odw.obc.nab.", "pkt.5 VAT", "NV5", kAlways},
    {21, "pkt.7 netto", nullptr, "NN7", kAlways},     {21, "pkt.7 VAT", nullptr, "NV7", kAlways},
    {22, "pkt.8 netto", nullptr, "NN8", kAlways},     {22, "pkt.8 VAT", nullptr, "NV8", kAlways},
    {23, "do paragonu", "netto", "PAN", kAlways},     {23, "do paragonu", "VAT", "PAV", kAlways},
    {24, "l.p.", "księgowa"_cp, "LPK", kAlways},       {24, "data VAT", nullptr, "DAV", kAlways},
};
// From 2024 the purchase columns and the ledger number LPK apply to register 1 only, while the
// receipts pair and the VAT date stay for any register.
constexpr Column kSheetRest2024[] = {
    {10, "0 [%]", nullptr, "N0K", kAlways},            {10, "zwolniona", nullptr, "WOL", kAlways},
    {11, "bez stawki", nullptr, "SBE", kAlways},       {11, "nie podlega", nullptr, "NPD", kAlways},
    {12, "WDT", nullptr, "DWE", kAlways},              {12, "usługi UE"_cp, nullptr, "WDU", kAlways},
    {13, "eksport", nullptr, "N0E", kAlways},
    {14, "WNT", "netto", "NUN", kRegister1},           {14, "WNT", "VAT", "NUV", kRegister1},
    {15, "import usług"_cp, "netto", "IUN", kRegister1}, {15, "import usług"_cp, "VAT", "IUV", kRegister1},
    {16, "import towar", "netto", "ITN", kRegister1},  {16, "import towar", "VAT", "ITV", kRegister1},
    {17, "odwrot. obc.", "netto", "NN5", kRegister1},  {17, "odwrot. obc.", "VAT", "NV5", kRegister1},
    {18, "l.p.", "księgowa"_cp, "LPK", kRegister1},
    {19, "do paragonu", "netto", "PAN", kAlways},      {19, "do paragonu", "VAT", "PAV", kAlways},
    {20, "data VAT", nullptr, "DAV", kAlways},
};

// One entry to a column, in the order of the report; the fields are those AppendRow of the margin
// register fills.
constexpr Column kMargin[] = {
    {1, "l.p.", nullptr, "LPO", kAlways},          {2, "nr dokumentu", nullptr, "NUM", kAlways},
    {3, "sprzedaż"_cp, nullptr, "BRU", kAlways},    {4, "zakup", nullptr, "ZAK", kAlways},
    {5, "marża brutto"_cp, nullptr, "MAR", kAlways}, {6, "netto", nullptr, "NET", kAlways},
    {7, "VAT", nullptr, "VAT", kAlways},           {8, "data VAT", nullptr, "DAV", kAlways},
};

// A run of entries within one of the tables. It holds only a pointer and a count, so part of a
// table can be passed without copying, as DefinePrint2024 does.
struct Part {
  const Column* columns;
  int count;
};
// Takes the count from the array type, so a table can grow without a number to keep in step.
template <std::size_t N>
constexpr Part PartOf(const Column (&c)[N]) {
  return {c, static_cast<int>(N)};
}

// Defines the columns of the parts in order, the groups numbered from 1 in
// the order they come; an entry that does not apply is left out.
void Define(TabuColumn* buffer, int bytes, TableBinding* table, std::initializer_list<Part> parts, bool basic) {
  // Static because the addresses of its elements are handed to DefineTabuColumn and have to stay
  // valid after the return. There is one array for all the sets: a new call writes over the fields
  // of the previous one, so a set should be printed before the next is defined.
  static DbfField* fields[kRegisterColumnCapacity];
  ResetTabuDefinition(buffer, bytes);
  // -1 equals no group of the tables, so the first entry kept always opens column 1.
  int n = 0, group = 0, lastSpec = -1;
  const bool marks = RegisterOptions.procedureAndGoodsMarks == 'T';
  // The parts run as one sequence and `n` counts only the entries kept. Defining stops one short
  // of the capacity, and whatever would follow is left out silently.
  for (const Part& part : parts)
    for (int i = 0; i < part.count && n < kRegisterColumnCapacity - 1; ++i) {
      const Column& c = part.columns[i];
      // Tested before the group is looked at, so an entry left out neither opens a column nor uses
      // a number.
      if ((c.only == kRegister1 && !basic) || (c.only == kMarksOption && !marks)) continue;
      // For 2020 the groups 1 to 13 keep their numbers and the lump sums 20 to 26 become 14 to 20.
      // Group 40 then becomes 21 when the register 1 purchases are left out. The comparison is
      // with the last kept entry only, so equal groups in adjoining parts merge into one column.
      if (c.group != lastSpec) ++group, lastSpec = c.group;
      // Looked up by name in the table of this set, so an entry's field must exist in that table.
      fields[n] = BoundField(table, c.field);
      DefineTabuColumn(c.name, c.description, &fields[n], kTabuChosen, group);
      ++n;
    }
}

// The zapłacono column of 2024 stands in group 6 beside the gross.
void DefinePrint2024(TabuColumn* buffer, int bytes, bool basic) {
  // The gross ends kPrintHead with group 6 and the single entry after it has group 6 too, so they
  // share a column. The rates come next, then the rest of the middle table from its second entry
  // on.
  Define(buffer, bytes, &RegisterPrintBinding,
         {PartOf(kPrintHead), {kPrintMiddle2024, 1}, PartOf(kRatesHead),
          {kPrintMiddle2024 + 1, static_cast<int>(sizeof kPrintMiddle2024 / sizeof kPrintMiddle2024[0]) - 1},
          PartOf(kLumpFrom2022), PartOf(kPrintPurchases2024), PartOf(kPrintTail)},
         basic);
}

}  // namespace

void DefineRegisterPrintColumns(TabuColumn* buffer, int bytes, bool basic) {
  const int year = MainOptions.workingYear;
  // The 2024 print has another order of parts and not just other tables, hence its own function.
  if (year >= 2024) return DefinePrint2024(buffer, bytes, basic);
  // Only the lump-sum part changes among the years before 2024: one table from 2022, one for 2021
  // alone and one for everything earlier.
  const Part lump = year >= 2022 ? PartOf(kLumpFrom2022) : year == 2021 ? PartOf(kLump2021) : PartOf(kLumpBefore2021);
  Define(buffer, bytes, &RegisterPrintBinding,
         {PartOf(kPrintHead), PartOf(kRatesHead), PartOf(kPrintMiddleOld), lump, PartOf(kPrintPurchasesOld),
          PartOf(kPrintTail)},
         basic);
}

void DefineRegisterSheetColumns(TabuColumn* buffer, int bytes, bool basic) {
  const bool from2024 = MainOptions.workingYear >= 2024;
  // Head and rates are common to all years; only the rest changes in 2024. The sheet has no
  // lump-sum columns.
  Define(buffer, bytes, &RegisterSheetBinding,
         {PartOf(kSheetHead), PartOf(kRatesHead), from2024 ? PartOf(kSheetRest2024) : PartOf(kSheetRestOld)}, basic);
}

void DefineMarginColumns(TabuColumn* buffer, int bytes) {
  // `basic` makes no difference here, because each margin entry is kAlways.
  Define(buffer, bytes, &MarginWorkBinding, {PartOf(kMargin)}, true);
}
