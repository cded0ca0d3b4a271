// The IFT-1R variants and the sections of the forms from 2024 (see
// ift1r_variants.h).
#include "modules/records/declarations/ift1r/ift1r_variants.h"

#include "env/text/cp_literal.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Builds the layout of a two-page printout from six consecutive resources starting at First: the
// drawn slot table, the pre-printed one, two Polish pages, then two English pages. TwoPages<219>
// therefore takes 219 to 224, and kSevenPages starts at 225. The unused entries of the page arrays
// stay null.
template <int First>
constexpr Ift1rPrintLayout TwoPages(int slotCount, int offset, bool postOffice, bool regon) {
  // The values are matched to the members of Ift1rPrintLayout by position, so a member added or
  // moved there has to be followed here and in kSevenPages. Neighbouring members of the same type
  // would swap silently.
  return {2,
          slotCount,
          RecordsResource<First>,
          RecordsResource<First + 1>,
          {RecordsResource<First + 2>, RecordsResource<First + 3>},
          {RecordsResource<First + 4>, RecordsResource<First + 5>},
          offset,
          {7, 82},
          {8, 83},
          {0, 0},
          10,
          postOffice,
          regon};
}

// One drawn slot table serves all seven pages, and there is no pre-printed table. The highest
// mark, 202, equals the slot count, so a further slot means raising that count too.
constexpr Ift1rPrintLayout kSevenPages = {
    7,
    202,
    RecordsResource<225>,
    nullptr,
    {RecordsResource<226>, RecordsResource<227>, RecordsResource<228>, RecordsResource<229>, RecordsResource<230>,
     RecordsResource<231>, RecordsResource<232>},
    {RecordsResource<233>, RecordsResource<234>, RecordsResource<235>, RecordsResource<236>, RecordsResource<237>,
     RecordsResource<238>, RecordsResource<239>},
    0,
    {7, 200},
    {8, 201},
    {10, 202},
    11,
    false,
    false};

// The year ranges must not overlap or leave gaps, because the lookup takes the first row that
// fits. 2020 to 2023 share form 16 and its page templates, but two rows are needed: schema
// version, root message, ORD-ZU edition and the refusal of specialised offices differ. The shift
// moves the XML boxes: the first line of section D starts at P_35 in 2018 and at 35 - 1 = P_34 in
// 2019.
const Ift1rVariant kVariants[] = {
    {2018, 2018, 14, "IFT-1R (14)", "1-1E", 77, 0, {"P_26", "P_27", "P_28A"}, true, true, false, true, false,
     Ift1rIncome::kOneRate, 3, true, 3, TwoPages<219>(83, 0, true, true)},
    {2019, 2019, 15, "IFT-1R (15)", "1-0E", 306, -1, {"P_25", "P_26", "P_27A"}, false, false, true, false, false,
     Ift1rIncome::kOneRate, 3, true, 3, TwoPages<251>(83, -1, false, false)},
    {2020, 2021, 16, "IFT-1R (16)", "1-0E", 314, -1, {"P_25", "P_26", "P_27A"}, false, false, true, false, true,
     Ift1rIncome::kThreeRates, 34, true, 3, TwoPages<295>(107, -1, false, false)},
    {2022, 2023, 16, "IFT-1R (16)", "2-0E", 322, -1, {"P_25", "P_26", "P_27A"}, false, false, true, false, false,
     Ift1rIncome::kThreeRates, 38, true, 3, TwoPages<295>(107, -1, false, false)},
    {2024, 9999, 17, "IFT-1R (17)", "1-0E", 330, 0, {"P_26", "P_27", "P_28A"}, false, false, false, true, false,
     Ift1rIncome::kSections, 310, false, 5, kSevenPages},
};

}  // namespace

// The result points into the static table, so it stays valid and is not the caller's to free.
// Callers must test for null; ExportIft1rXml then returns -1.
const Ift1rVariant* Ift1rVariantOfYear(int year) {
  for (const Ift1rVariant& v : kVariants)
    if (year >= v.firstYear && year <= v.lastYear) return &v;
  // The first row starts in 2018, so every earlier year ends here.
  return nullptr;
}

// The XML writes the sections in this order. Sum boxes run on without gaps: three per section,
// four in N and P, so N holds P_62 to P_65 and O starts at 66. Printed line boxes advance by 8, or
// by 10 where the art. 41 tax exists. That tax is null in the lines and the sums alike, with its
// rows 0. Columns are reused from the older forms: O04 to O06 are sums of section N here but the
// first D.10 line up to 2023, so a stored row must be read by its own year's variant.
const IftSection kIftSections[12] = {
    {'E', "E. Dochody z żeglugi morskiej i transportu lotniczego"_cp, "E. Income from sea and air transport",
     {{"K01", "N26", "N27", "N28", nullptr}, {"K02", "N29", "N30", "N31", nullptr}}, {"N01", "N02", "N03", nullptr},
     0, 0, 35, 100, 2, {7, 8}, {0, 0}, 8, 0},
    {'F', "F. Dywidendy", "F. Dividends",
     {{"K03", "N32", "N33", "N34", nullptr}, {"K04", "N35", "N36", "N37", nullptr}}, {"N04", "N05", "N06", nullptr},
     0, 0, 38, 108, 2, {10, 11}, {0, 0}, 9, 0},
    {'G', "G. Odsetki", "G. Interest",
     {{"K05", "O15", "O16", "O17", nullptr}, {"K06", "O18", "O19", "O20", nullptr}}, {"O01", "O02", "O03", nullptr},
     2, 2, 41, 116, 2, {13, 14}, {0, 0}, 10, 0},
    {'H', "H. Należności licencyjne"_cp, "H. Royalties",
     {{"K07", "N38", "N39", "N40", nullptr}, {"K08", "N41", "N42", "N43", nullptr}}, {"N07", "N08", "N09", nullptr},
     0, 0, 44, 124, 2, {16, 17}, {0, 0}, 11, 0},
    {'I', "I. Dochód z wykonywania wolnych zawodów"_cp, "I. Independent personal services",
     {{"K09", "N44", "N45", "N46", nullptr}, {"K10", "N47", "N48", "N49", nullptr}}, {"N10", "N11", "N12", nullptr},
     0, 0, 47, 132, 2, {19, 20}, {0, 0}, 12, 0},
    {'J', "J. Wynagrodzenie dyrektorów"_cp, "J. Directors' fees",
     {{"K11", "O21", "O22", "O23", nullptr}, {"K12", "O24", "O25", "O26", nullptr}}, {"N13", "N14", "N15", nullptr},
     0, 0, 50, 140, 2, {22, 23}, {0, 0}, 13, 0},
    {'K', "K. Dochód z działalności artystycznej lub sportowej"_cp, "K. Artistes and sportsmen",
     {{"K13", "O27", "O28", "O29", nullptr}, {"K14", "O30", "O31", "O32", nullptr}}, {"N16", "N17", "N18", nullptr},
     0, 0, 53, 148, 3, {3, 4}, {0, 0}, 15, 0},
    {'L', "L. Emerytury, renty i inne podobne świadczenia"_cp, "L. Pensions and similar payments",
     {{"M01", "O33", "O34", "O35", nullptr}, {"M02", "O36", "O37", "O38", nullptr}}, {"N19", "N20", "N21", nullptr},
     0, 0, 56, 156, 3, {6, 7}, {0, 0}, 17, 0},
    {'M', "M. Inne dochody", "M. Other income",
     {{"M03", "O39", "O40", "O41", nullptr}, {"M04", "O42", "O43", "O44", nullptr}}, {"N22", "N23", "N24", nullptr},
     0, 0, 59, 164, 3, {9, 10}, {0, 0}, 18, 0},
    {'N', "N. Przychody z umów powyżej 200 zł (art. 29 ust. 1)"_cp,
     "N. Income under contracts above PLN 200 (art. 29 sec. 1)",
     {{"M05", "O45", "O46", "O47", "O48"}, {"M06", "O49", "O50", "O51", "O52"}}, {"O04", "O05", "O06", "O13"},
     2, 2, 62, 172, 3, {12, 14}, {13, 15}, 19, 20},
    {'O', "O. Przychody z umów do 200 zł"_cp, "O. Income under contracts up to PLN 200",
     {{"M07", "O53", "O54", "O55", nullptr}, {"M08", "O56", "O57", "O58", nullptr}}, {"O07", "O08", "O09", nullptr},
     0, 2, 66, 182, 3, {17, 18}, {0, 0}, 21, 0},
    {'P', "P. Przychody z art. 30a"_cp, "P. Income under art. 30a",
     {{"M09", "O59", "O60", "O61", "O62"}, {"M10", "O63", "O64", "O65", "O66"}}, {"O10", "O11", "O12", "O14"},
     2, 2, 69, 190, 3, {20, 22}, {21, 23}, 22, 23},
};
