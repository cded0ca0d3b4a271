// The table of the published PIT-37 variants and what is read from it.
#include "modules/tax/pit37/pit37_variants.h"

#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/pit37/pit37_compute.h"
#include "modules/tax/pit37/pit37_list.h"
#include "modules/tax/pit37/pit37_print.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/pit37/pit37_xml.h"
#include "modules/tax/returns/function_not_built.h"

namespace {

// Ties each PIT-37 variant to its working years, rules, routines and e-declaration editions in
// constant tables, and looks them up. A menu call takes the current working year, finds the row
// whose year range holds it and runs that row's list; code that already knows the variant number
// fetches the row by number. The edition is a second step, chosen within the row by the return's
// year, which need not equal the working year. Small adapters give the attachment writers the
// signatures the edition records expect. The lookups hand out pointers into these tables, so
// callers neither free nor change what they get.
constexpr const char* kEtd2011 = "/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/";
constexpr const char* kEtd2016 = "/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
constexpr const char* kEtd2018 = "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/";
constexpr const char* kEtd2020 = "/xml/schematy/dziedzinowe/mf/2020/07/06/eD/DefinicjeTypy/";
constexpr const char* kEtd2021 = "/xml/schematy/dziedzinowe/mf/2021/06/09/eD/DefinicjeTypy/";
constexpr const char* kEtd2022 = "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/";

// The PIT/O of the 2024 form is written without the spouse's person.
int PitOOf2024(int kind, bool) { return WritePitOXmlV29(kind, false); }

constexpr int kOrdZu3 = 310;

// The rows must stay in ascending order of first return year. A return of 2023 takes the first
// row, one of 2024 or later the second, which differs in root message, form path, schema version
// and PIT/O writer.
const Pit37XmlEdition kEditions30[] = {
    {0, 531, "/wzor/2023/11/06/12974/", kEtd2022, "1-0E", "P_7", &kPit37XmlV30, WritePitOXmlV28, WritePitDXmlV31,
     kOrdZu3},
    {2024, 550, "/wzor/2024/10/29/13556/", kEtd2022, "2-0E", "P_7", &kPit37XmlV30, PitOOf2024, WritePitDXmlV31,
     kOrdZu3},
};
const Pit37XmlEdition kEditions29[] = {{0, 513, "/wzor/2022/10/28/11885/", kEtd2022, "1-0E", "P_10",
                                        &kPit37XmlV29, WritePitOXmlV27, WritePitDXmlV30, kOrdZu3}};
// These adapters drop the return kind, which the shared writers do not take, and fix the last
// argument. One writer can serve two editions: PitO25 and PitO24 both call WritePitOXmlV25, with
// 25 and 24.
int PitO26(int, bool joint) { return WritePitOXmlV26(false, joint, 26); }
int PitO25(int, bool joint) { return WritePitOXmlV25(false, joint, 25); }
int PitO24(int, bool joint) { return WritePitOXmlV25(false, joint, 24); }
int PitD30(bool joint) { return WritePitDXml(joint, 30); }
int PitD29(bool joint) { return WritePitDXml(joint, 29); }
int PitD28(bool joint) { return WritePitDXml(joint, 28); }

const Pit37XmlEdition kEditions28[] = {
    {0, 486, "/wzor/2022/01/03/11181/", kEtd2021, "1-0E", "P_10", &kPit37XmlV28, PitO26, PitD30, 37}};
// Variants 24 to 27 are written by the return's year.
const Pit37XmlEdition kEditions27[] = {
    {0, 417, "/wzor/2021/01/05/10280/", kEtd2020, "1-0E", "P_10", &kPit37XmlV26, PitO25, PitD29, 34}};
// Shares the element rules kPit37XmlV26 with variant 27, so a change to those rules reaches the
// output of both variants.
const Pit37XmlEdition kEditions26[] = {
    {0, 410, "/wzor/2020/01/15/9019/", kEtd2018, "2-0E", "P_10", &kPit37XmlV26, PitO24, PitD28, 3}};
int PitO23(int, bool joint) { return WritePitOXmlV23(joint, 23); }
int PitO22(int, bool joint) { return WritePitOXmlV23(joint, 22); }
int PitD27(bool joint) { return WritePitDXml(joint, 27); }
int PitD26(bool joint) { return WritePitDXml(joint, 26); }
const Pit37XmlEdition kEditions25[] = {
    {0, 95, "/wzor/2018/12/10/6355/", kEtd2018, "1-0E", "P_10", &kPit37XmlV25, PitO23, PitD27, 3}};
// The lists of 2015 to 2017: the PIT/O of 2015 is member 21, later 22; the
// PIT/D by the return's year.
int PitOOld21(int, bool joint) { return WritePitOXmlV19To22(joint, 21); }
int PitOOld22(int, bool joint) { return WritePitOXmlV19To22(joint, 22); }
// The year comes from the return row current at the time of the call, so that row must be
// positioned first. A return of 2015 gives 25 and one of 2016 gives 26; if the field is not found,
// the result is 25.
int PitDOld(bool joint) {
  DbfField* l01 = Pit36Field(kPit36Return, "L01");
  return WritePitDXmlPre2018(joint, l01 && f4int(l01) > 2015 ? 26 : 25);
}
const Pit37XmlEdition kEditions24[] = {
    {0, 94, "/wzor/2017/12/20/4843/", kEtd2016, "1-0E", "P_10", &kPit37XmlV23To24, PitOOld22, PitDOld, 2}};
const Pit37XmlEdition kEditions23[] = {
    {0, 93, "/wzor/2016/06/28/3369/", kEtd2016, "1-0E", "P_10", &kPit37XmlV23To24, PitOOld22, PitDOld, 3}};
const Pit37XmlEdition kEditions22[] = {
    {0, 92, "/wzor/2016/01/05/3061/", kEtd2011, "1-0E", "P_10", &kPit37XmlV22, PitOOld21, PitDOld, 2}};

// The ceilings of the window: the costs of the 50 % lines (the year's limit
// of those costs) and each exempt revenue of the reliefs.
constexpr double kHalfCostsTo2017 = 42764.00, kHalfCosts2018To2021 = 85528.00, kHalfCostsFrom2022 = 120000.00;
// The entry window refuses a larger amount: 85528.00 passes, 85528.01 does not. The half-cost
// ceilings above only bring up a warning.
constexpr double kExemptRevenue = 85528.00;

// Keeps the newest row open-ended. When a row for a later year is added, this end year has to be
// replaced by a real one, because the search by year returns the first match and would never reach
// the new row.
constexpr int16_t kEver = 9999;

// Takes the length from the array type, since a variant row holds just a pointer to its editions.
// Adding an edition to an array therefore updates the count by itself, up to the 127 an int8_t can
// hold.
template <int N>
constexpr int8_t CountOf(const Pit37XmlEdition (&)[N]) {
  return static_cast<int8_t>(N);
}

}  // namespace

// Has the same root message and form path as kEditions24, but other element rules, attachment
// writers and ORD-ZU edition. It belongs to no variant row, so FindPit37XmlEdition never returns
// it; callers name it directly.
const Pit37XmlEdition kPit37XmlEdition24Of2018Lists = {
    0, 94, "/wzor/2017/12/20/4843/", kEtd2016, "1-0E", "P_10", &kPit37XmlV24, PitO22, PitD26, 3};

// The lists of the years before 2022 are reached from the older advances'
// menu; every row carries its computation and companions.
const Pit37Variant kPit37Variants[] = {
    {22, 2015, 2015, Pit37Rules::kBefore2018, &kPit37BoxMapV22, kHalfCostsTo2017, kExemptRevenue, Pit37ListBefore2022,
     ComputePit37Before2018, TakeOverPit37AttachmentsBefore2018, NewPit37ReturnBefore2018, kEditions22,
     CountOf(kEditions22), WritePit37XmlV22To24, PrintPit37FormV24, ReprintPit37Archive},
    {23, 2016, 2016, Pit37Rules::kBefore2018, &kPit37BoxMapV22, kHalfCostsTo2017, kExemptRevenue, Pit37ListBefore2022,
     ComputePit37Before2018, TakeOverPit37AttachmentsBefore2018, NewPit37ReturnBefore2018, kEditions23,
     CountOf(kEditions23), WritePit37XmlV22To24, PrintPit37FormV24, ReprintPit37Archive},
    {24, 2017, 2017, Pit37Rules::kBefore2018, &kPit37BoxMapV22, kHalfCostsTo2017, kExemptRevenue, Pit37ListBefore2022,
     ComputePit37Before2018, TakeOverPit37AttachmentsBefore2018, NewPit37ReturnBefore2018, kEditions24,
     CountOf(kEditions24), WritePit37XmlV22To24, PrintPit37FormV24, ReprintPit37Archive},
    {25, 2018, 2018, Pit37Rules::k2018To2020, &kPit37BoxMapV25, kHalfCosts2018To2021, kExemptRevenue, Pit37ListBefore2022,
     ComputePit37Years2018To2020, TakeOverPit37AttachmentsYears2018To2020, NewPit37ReturnYears2018To2020,
     kEditions25, CountOf(kEditions25), WritePit37XmlV24To27, PrintPit37FormV27, ReprintPit37Archive},
    {26, 2019, 2019, Pit37Rules::k2018To2020, &kPit37BoxMapV26, kHalfCosts2018To2021,
     kExemptRevenue, Pit37ListBefore2022, ComputePit37Years2018To2020, TakeOverPit37AttachmentsYears2018To2020,
     NewPit37ReturnYears2018To2020, kEditions26, CountOf(kEditions26), WritePit37XmlV24To27, PrintPit37FormV27, ReprintPit37Archive},
    {27, 2020, 2020, Pit37Rules::k2018To2020, &kPit37BoxMapV26, kHalfCosts2018To2021,
     kExemptRevenue, Pit37ListBefore2022, ComputePit37Years2018To2020, TakeOverPit37AttachmentsYears2018To2020,
     NewPit37ReturnYears2018To2020, kEditions27, CountOf(kEditions27), WritePit37XmlV24To27, PrintPit37FormV27, ReprintPit37Archive},
    {28, 2021, 2021, Pit37Rules::k2021, &kPit37BoxMapV28, kHalfCosts2018To2021, kExemptRevenue,
     Pit37ListBefore2022, ComputePit37V28, TakeOverPit37AttachmentsV28, NewPit37ReturnV28, kEditions28, CountOf(kEditions28),
     WritePit37XmlV28, PrintPit37FormV28, ReprintPit37Archive},
    {29, 2022, 2022, Pit37Rules::k2022, &kPit37BoxMapV29, kHalfCostsFrom2022, kExemptRevenue,
     Pit37List2022, ComputePit37V29, TakeOverPit37AttachmentsV29, NewPit37ReturnV29, kEditions29,
     CountOf(kEditions29), WritePit37XmlV29},
    {30, 2023, kEver, Pit37Rules::kFrom2023, &kPit37BoxMapV30, kHalfCostsFrom2022, kExemptRevenue,
     Pit37List, ComputePit37V30, TakeOverPit37Attachments, NewPit37ReturnV30, kEditions30, CountOf(kEditions30),
     WritePit37XmlV30, PrintPit37FormV30, ReprintPit37Archive},
};
// The header declares the table without a size, so code outside this unit cannot use sizeof or a
// range loop on it and needs this count.
const int kPit37VariantCount = static_cast<int>(sizeof kPit37Variants / sizeof kPit37Variants[0]);

// Both ends of a range count: 2021 gives variant 28, 2025 gives variant 30, and 2014 gives null
// because the table starts at 2015.
const Pit37Variant* FindPit37Variant(int workingYear) {
  for (const Pit37Variant& v : kPit37Variants)
    if (workingYear >= v.firstYear && workingYear <= v.lastYear) return &v;
  return nullptr;
}

// Ignores the working year. Optional routines in the row can be null, as printForm and reprint are
// for variant 29, so test them before calling.
const Pit37Variant* Pit37VariantRecord(int variant) {
  for (const Pit37Variant& v : kPit37Variants)
    if (v.variant == variant) return &v;
  return nullptr;
}

const Pit37XmlEdition* FindPit37XmlEdition(const Pit37Variant* variant, int returnYear) {
  if (!variant || variant->editionCount < 1) return nullptr;
  // The first edition is the fallback and its own first year is not checked, so a variant with
  // editions always yields one. The loop keeps the last match, which is the newest edition only
  // while the array is in ascending order.
  const Pit37XmlEdition* found = &variant->editions[0];
  for (int i = 1; i < variant->editionCount; ++i)
    if (returnYear >= variant->editions[i].firstReturnYear) found = &variant->editions[i];
  return found;
}

int Pit37MenuItem(int parameter) {
  const Pit37Variant* v = FindPit37Variant(EnvCurrent()->workingYear);
  // A row without a list is answered like a year without a row, so the call below never goes
  // through a null pointer.
  if (!v || !v->list) return TaxFunctionNotBuilt();
  return v->list(parameter);
}
