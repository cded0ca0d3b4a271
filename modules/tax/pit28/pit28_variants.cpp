// The table of the published PIT-28 variants and what is read from it.
#include "modules/tax/pit28/pit28_variants.h"

#include <cstdio>

#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"

#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_list.h"
#include "modules/tax/pit28/pit28_print.h"
#include "modules/tax/pit28/pit28_xml.h"
#include "modules/tax/returns/function_not_built.h"

namespace {

// The form path and the type path are kept apart because editions share the latter: both editions
// of variant 26 and the one of variant 25 point at kEtd2022, so changing it changes the files of
// working years 2022 onwards.
constexpr const char* kEtd2021 = "/xml/schematy/dziedzinowe/mf/2021/06/09/eD/DefinicjeTypy/";
constexpr const char* kEtd2022 = "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/";

// Rows must stand in ascending firstReturnYear, the newest last, since FindPit28XmlEdition keeps
// the last row that fits. A 2023 return gets root message 532, a return of 2024 or 2025 gets 535.
const Pit28XmlEdition kEditions26[] = {
    {0, 532, "/wzor/2023/11/10/12989/", kEtd2022, "1-0E"},
    {2024, 535, "/wzor/2024/10/29/13558/", kEtd2022, "2-0E"},
};
const Pit28XmlEdition kEditions25[] = {{0, 504, "/wzor/2022/11/09/11893/", kEtd2022, "1-0E"}};
const Pit28XmlEdition kEditions24[] = {{0, 470, "/wzor/2022/01/10/11216/", kEtd2021, "1-0E"}};

// Leaves the newest variant open-ended. When a further variant is added, the lastYear of the
// record that uses this must be lowered, or the older record, met first in the search, would go on
// serving the new years.
constexpr int16_t kEver = 9999;
constexpr unsigned kOrdZu10 = 310, kOrdZu7 = 37;

// The lists' columns: from 2022 with the e-filing state; 2021; 2018-2020
// (PIT-28/A only in 2018, PIT/WZR only from 2020); up to 2017.
const Pit28ListColumn kColumnsWithState[] = {
    {"A01", " cel "}, {"DAT", "data wypeł."_cp}, {"A13", "exp"}, {"A14", "wys"}, {"A15", "UPO"},
    {"K07", "PIT-28/B"}, {"K01", "PIT/O"}, {"K02", "PIT/D"}, {"K08", "PIT/WZR"}, {"N15", "do zapłaty"_cp},
    {"N16", " nadpłata "_cp}, {nullptr, nullptr}};
// No column count is stored, so each list has to end with the null pair.
const Pit28ListColumn kColumns2021[] = {
    {"DAT", "data wypeł."_cp}, {"A01", " cel "}, {"K07", "PIT-28/B"}, {"K01", "PIT/O"}, {"K02", "PIT/D"},
    {"K08", "PIT/WZR"}, {"N15", "do zapłaty"_cp}, {"N16", " nadpłata "_cp}, {nullptr, nullptr}};
// 2021: the art. 17 boxes 52 to 58 hold the taxpayer's own revenue at 3 %,
// 5.5 %, 8.5 %, 10 %, 12.5 %, 15 % and 17 % with the partnerships' share the
// PIT-28/B rows add, which N O100-O106 remember.
const Pit28PassAddedField kArt17PassAdded2021[] = {{"O34", "O100"}, {"O35", "O101"}, {"O36", "O102"},
                                                   {"O37", "O103"}, {"O38", "O104"}, {"O39", "O105"},
                                                   {"O40", "O106"}, {nullptr, nullptr}};
// The payable and overpaid amounts are in N12 and N13 in the lists up to 2020 and in N15 and N16
// from 2021, so a column row can't be copied across that boundary unchanged.
const Pit28ListColumn kColumns2020[] = {
    {"DAT", "data wypeł."_cp}, {"A01", " cel "}, {"K07", "PIT-28/B"}, {"K01", "PIT/O"}, {"K02", "PIT/D"},
    {"K08", "PIT/WZR"}, {"N12", "do zapłaty"_cp}, {"N13", " nadpłata "_cp}, {nullptr, nullptr}};
const Pit28ListColumn kColumns2019[] = {
    {"DAT", "data wypeł."_cp}, {"A01", " cel "}, {"K07", "PIT-28/B"}, {"K01", "PIT/O"}, {"K02", "PIT/D"},
    {"N12", "do zapłaty"_cp}, {"N13", " nadpłata "_cp}, {nullptr, nullptr}};
const Pit28ListColumn kColumns2018[] = {
    {"DAT", "data wypeł."_cp}, {"A01", " cel "}, {"K06", "PIT-28/A"}, {"K07", "PIT-28/B"}, {"K01", "PIT/O"},
    {"K02", "PIT/D"}, {"N12", "do zapłaty"_cp}, {"N13", " nadpłata "_cp}, {nullptr, nullptr}};
const Pit28ListColumn kColumnsBefore2018[] = {
    {"DAT", "data wypeł."_cp}, {"A01", " cel "}, {"K01", "PIT/O"}, {"K02", "PIT/D"}, {"K06", "PIT-28/A"},
    {"K07", "PIT-28/B"}, {"N12", "do zapłaty"_cp}, {"N13", " nadpłata "_cp}, {nullptr, nullptr}};

// Taking the array by reference lets the compiler deduce N, so a row added to an edition table is
// counted without touching the variant record. A pointer parameter would lose the length. The
// result has to fit int8_t, at most 127.
template <int N>
constexpr int8_t CountOf(const Pit28XmlEdition (&)[N]) {
  return static_cast<int8_t>(N);
}


// The e-declarations up to 2020: each working year's edition (2015 and
// 2016 share one) and the PIT-28S of 2018.
constexpr const char* kEtd2011 = "/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/";
constexpr const char* kEtd2016 = "/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
// Serves the editions of 2018, PIT-28S included, and also that of 2019.
constexpr const char* kEtd2018 = "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/";
constexpr const char* kEtd2020 = "/xml/schematy/dziedzinowe/mf/2020/07/06/eD/DefinicjeTypy/";
constexpr Pit28Instructions kTwoTexts = Pit28Instructions::kTwoTexts, kAfterBoxes = Pit28Instructions::kAfterBoxes,
                            kAfterAttachments = Pit28Instructions::kAfterAttachments;
const Pit28XmlEdition kEditions13[] = {
    {0, 71, "/wzor/2013/11/28/1397/", kEtd2011, "1-0E", 17, kTwoTexts, 282, true, true}};
const Pit28XmlEdition kEditions14[] = {{0, 72, "/wzor/2014/12/12/1917/", kEtd2011, "1-0E", 18, kTwoTexts, 283}};
// Shared by the records of variants 18 and 19. The explicit form variant 19 overrides the record's
// number, so a 2015 return, served by record 18, is marked 19 in the e-declaration.
const Pit28XmlEdition kEditions15[] = {{0, 73, "/wzor/2016/07/18/3388/", kEtd2016, "2-0E", 19, kAfterBoxes}};
const Pit28XmlEdition kEditions17[] = {{0, 74, "/wzor/2017/12/18/4812/", kEtd2016, "1-0E", 20, kAfterBoxes}};
const Pit28XmlEdition kEditions18[] = {{0, 75, "/wzor/2018/12/19/6467/", kEtd2018, "1-0E", 21, kAfterBoxes}};
// A single object, not an array: the record refers to it through editionS, so the search by return
// year never yields it. It brings its own boxes, because the record's boxes are those of the
// ordinary PIT-28.
const Pit28XmlEdition kEditions18S = {0,     76,    "/wzor/2018/12/19/6465/", kEtd2018, "1-0E", 21, kAfterBoxes, 0,
                                      false, false, &kPit28XmlBoxesV21S,      true};
// The trailing pair sets subjectBox and postOffice. The second false has to be written out because
// postOffice defaults to true; rows that stop earlier, such as that of 2017, keep the post office.
const Pit28XmlEdition kEditions19[] = {
    {0, 229, "/wzor/2020/01/09/8995/", kEtd2018, "1-0E", 22, kAfterBoxes, 0, false, false}};
const Pit28XmlEdition kEditions20[] = {
    {0, 434, "/wzor/2021/01/07/10284/", kEtd2020, "1-0E", 23, kAfterAttachments, 0, false, false}};
constexpr unsigned kOrdZu2 = 2, kOrdZu3 = 3, kOrdZu34 = 34;

}  // namespace

// Per working year up to 2020: the list, computation, attachment pass,
// print and e-declaration (not yet the window).  The return of 2013 takes
// the form of 2014 (variant 17) on paper and its own edition in the file.
constexpr Pit28ListKind kNumbered = Pit28ListKind::kNumbered, kBefore2018 = Pit28ListKind::kBefore2018;
constexpr Pit28XmlLayout kOlder = Pit28XmlLayout::kOlder;
// Fields are filled by position, so a member inserted in the middle of Pit28Variant shifts the
// values in every row; new ones belong at the end with a default. Year ranges must not overlap,
// and the oldest record stays first because Pit28AdvancesMenuItem reads element 0 as such.
const Pit28Variant kPit28Variants[] = {
    {17, 2013, 2013, Pit28Rules::kTo2017, kOlder, &kPit28XmlBoxesV17, kEditions13, 1, 19, 23, 12, 0, kOrdZu2,
     ComputePit28V20, nullptr, &kPit28PrintV17, kBefore2018, kColumnsBefore2018, false, nullptr, 14},
    {17, 2014, 2014, Pit28Rules::kTo2017, kOlder, &kPit28XmlBoxesV17, kEditions14, 1, 20, 24, 13, 0, kOrdZu2,
     ComputePit28V20, nullptr, &kPit28PrintV17, kBefore2018, kColumnsBefore2018, false, nullptr, 15},
    {18, 2015, 2015, Pit28Rules::kTo2017, kOlder, &kPit28XmlBoxesV19, kEditions15, 1, 21, 25, 14, 0, kOrdZu3,
     ComputePit28V20, nullptr, &kPit28PrintV18, kBefore2018, kColumnsBefore2018, false, nullptr, 16},
    {19, 2016, 2016, Pit28Rules::kTo2017, kOlder, &kPit28XmlBoxesV19, kEditions15, 1, 22, 26, 14, 0, kOrdZu3,
     ComputePit28V20, nullptr, &kPit28PrintV19, kBefore2018, kColumnsBefore2018, false, nullptr, 16},
    {20, 2017, 2017, Pit28Rules::kTo2017, kOlder, &kPit28XmlBoxesV20, kEditions17, 1, 22, 26, 14, 0, kOrdZu3,
     ComputePit28V20, nullptr, &kPit28PrintV20, kBefore2018, kColumnsBefore2018, false, nullptr, 17},
    {21, 2018, 2018, Pit28Rules::kTo2020, kOlder, &kPit28XmlBoxesV21, kEditions18, 1, 23, 27, 15, 0, kOrdZu3,
     ComputePit28V23, nullptr, &kPit28PrintV21, kNumbered, kColumns2018, true, &kPit28PrintV21S, 18, &kEditions18S},
    {22, 2019, 2019, Pit28Rules::kTo2020, kOlder, &kPit28XmlBoxesV22, kEditions19, 1, 24, 28, 16, 0, kOrdZu3,
     ComputePit28V23, nullptr, &kPit28PrintV22, kNumbered, kColumns2019},
    {23, 2020, 2020, Pit28Rules::kTo2020, kOlder, &kPit28XmlBoxesV23, kEditions20, 1, 25, 29, 17, 20, kOrdZu34,
     ComputePit28V23, nullptr, &kPit28PrintV23, kNumbered, kColumns2020},
    {24, 2021, 2021, Pit28Rules::k2021, Pit28XmlLayout::kOlder, &kPit28XmlBoxesV24, kEditions24,
     CountOf(kEditions24), 26, 30, 18, 1, kOrdZu7, ComputePit28V24, Pit28ListV24, &kPit28PrintV24, kNumbered, kColumns2021,
     false, nullptr, 0, nullptr, kArt17PassAdded2021},
    {25, 2022, 2022, Pit28Rules::k2022, Pit28XmlLayout::kInline, &kPit28XmlBoxesV25, kEditions25,
     CountOf(kEditions25), 27, 30, 19, 2, kOrdZu10, ComputePit28V25, Pit28ListV25, &kPit28PrintV25,
     Pit28ListKind::kFilingState, kColumnsWithState},
    {26, 2023, kEver, Pit28Rules::kFrom2023, Pit28XmlLayout::kInline, &kPit28XmlBoxesV26, kEditions26,
     CountOf(kEditions26), 28, 31, 20, 0, kOrdZu10, ComputePit28V26, Pit28ListV26, &kPit28PrintV26,
     Pit28ListKind::kFilingState, kColumnsWithState},
};
// Computed here because other sources see only an extern array without a bound, on which sizeof
// can't be used.
const int kPit28VariantCount = static_cast<int>(sizeof kPit28Variants / sizeof kPit28Variants[0]);

// Both year bounds are inclusive: 2015 gives variant 18, 2030 gives variant 26, 2012 gives null.
// The pointer refers to the static table, so it stays valid and must not be freed.
const Pit28Variant* FindPit28Variant(int workingYear) {
  for (const Pit28Variant& v : kPit28Variants)
    if (workingYear >= v.firstYear && workingYear <= v.lastYear) return &v;
  return nullptr;
}

// Variant 17 has two records, and this lookup returns the one of 2013. Code that needs the data of
// 2014, such as its edition, has to look up by working year.
const Pit28Variant* Pit28VariantRecord(int variant) {
  for (const Pit28Variant& v : kPit28Variants)
    if (v.variant == variant) return &v;
  return nullptr;
}

const Pit28XmlEdition* FindPit28XmlEdition(const Pit28Variant* variant, int returnYear) {
  // Accepts the null of a failed variant lookup, so calls can be chained; the count check protects
  // the read of element 0 below.
  if (!variant || variant->editionCount < 1) return nullptr;
  // The first row's year is never compared, so a return older than every listed year still gets an
  // edition.
  const Pit28XmlEdition* found = &variant->editions[0];
  // Runs to the end without a break, so that a later matching row replaces an earlier one.
  for (int i = 1; i < variant->editionCount; ++i)
    if (returnYear >= variant->editions[i].firstReturnYear) found = &variant->editions[i];
  return found;
}

const char* Pit28SystemCode(const Pit28Variant& variant) {
  // One buffer serves all calls: the text must be used or copied before the next call, which
  // overwrites it. The longest number an int8_t can hold still fits in 24 bytes.
  static char text[24];
  std::snprintf(text, sizeof text, "PIT-28 (%d)", variant.variant);
  return text;
}

int Pit28AdvancesMenuItem(int parameter) {
  constexpr int kLastYearWithoutReturns = 2012;
  const int year = EnvCurrent()->workingYear;
  // Tested before the table is searched, so these years get the message naming 2013. The limit,
  // the message and the first record's firstYear have to change together.
  if (year <= kLastYearWithoutReturns) {
    Uwaga("Ta wersja programu obsługuje deklaracje od roku 2013."_cp);
    return 0;
  }
  const Pit28Variant* v = FindPit28Variant(year);
  if (!v && year < kPit28Variants[0].firstYear) v = &kPit28Variants[0];
  if (!v) return TaxFunctionNotBuilt();
  // Goes by the record itself and not by its list handler, so the years 2013 to 2020, whose
  // handler is null, do open a list from this menu.
  return Pit28ListOfVariant(*v, parameter != 0 ? kPit28SForm : kPit28Form, false);
}

int Pit28MenuItem(int parameter) {
  const Pit28Variant* v = FindPit28Variant(EnvCurrent()->workingYear);
  // Years before 2013 have no record and those up to 2020 have no handler; both end in the same
  // message.
  if (!v || !v->list) return TaxFunctionNotBuilt();
  // Here the parameter tells which menu the call came from and is passed on unchanged, whereas in
  // Pit28AdvancesMenuItem it selects the return kind.
  return v->list(parameter);
}
