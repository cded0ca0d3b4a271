// The table of the published PIT-36 and PIT-36S variants and what is read
// from it.
#include "modules/tax/pit36/pit36_variants.h"

#include <cstring>

#include "env/dbf/dbf.h"
#include "env/text/qstr.h"
#include "modules/tax/pit36/compute/pit36_compute_v19.h"
#include "modules/tax/pit36/compute/pit36_compute_v28.h"
#include "modules/tax/pit36/compute/pit36_compute_v29.h"
#include "modules/tax/pit36/compute/pit36_compute_v30.h"
#include "modules/tax/pit36/compute/pit36_compute_v31.h"
#include "modules/tax/pit36/print/pit36_print_v28.h"
#include "modules/tax/pit36/print/pit36_print_v30.h"
#include "modules/tax/pit36/print/pit36_print_v31.h"
#include "modules/tax/pit36/screens/pit36_pages_k_s.h"
#include "modules/tax/pit36/screens/pit36_screen_v19.h"
#include "modules/tax/pit36/screens/pit36_screen_v26.h"
#include "modules/tax/pit36/screens/pit36_screen_v28.h"
#include "modules/tax/pit36/screens/pit36_screen_v29.h"
#include "modules/tax/pit36/screens/pit36_screen_v30.h"
#include "modules/tax/pit36/screens/pit36_screen_v31.h"
#include "modules/tax/pit36/xml/pit36_xml_v19_v23.h"
#include "modules/tax/pit36/xml/pit36_xml_v25_v26.h"
#include "modules/tax/pit36/xml/pit36_xml_v27_v28.h"
#include "modules/tax/pit36/xml/pit36_xml_v29.h"
#include "modules/tax/pit36/xml/pit36_xml_v31.h"
#include "modules/tax/returns/pit/pit36_print_v29.h"

namespace {

// The "etd" namespaces.
constexpr const char* kEtd2011 = "/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/";
// The year in the path is that of the type definitions, not of the return: variant 23 (2016) and
// variant 25 (2017) both name this one.
constexpr const char* kEtd2016 = "/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
// Shared by variants 26 and 27 and by the PIT-36S, so a change here reaches the e-declarations of
// 2018 and 2019.
constexpr const char* kEtd2018 = "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/";
constexpr const char* kEtd2020 = "/xml/schematy/dziedzinowe/mf/2020/07/06/eD/DefinicjeTypy/";
constexpr const char* kEtd2021 = "/xml/schematy/dziedzinowe/mf/2021/06/09/eD/DefinicjeTypy/";
// Named by variant 30 and by both records of variant 31, so it holds for the working years from
// 2022 on.
constexpr const char* kEtd2022 = "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/";

// The e-filing register's kinds of the two forms.
constexpr int16_t kRegisterPit36 = 14, kRegisterPit36S = 22;

// A first year of 0: every working year up to the last; a last year of
// kOpenEnd: every working year from the first.
constexpr int16_t kAnyYear = 0, kOpenEnd = 9999;

// Variants 25 to 28 (and PIT-36S) share one computation and one print (the
// year of the return chooses the print's row of this table); the list's
// export of 2020 names the file itself, of the earlier years asks.
// The variants of 2013 to 2016: one screen whose pages follow the variant,
// the work amount and the attachment comparison of their save.
const Pit36Units kUnitsV19To23 = {ComputePit36V19To25,        DefinePit36ScreenV19To25,
                                  nullptr,                    PrintPit36FormV19To25,
                                  ReprintPit36ArchiveV19To25, WritePit36XmlV19To25,
                                  0,                          OpenPit36ReturnV19To25,
                                  SavePit36ReturnV19To25};
// The values are positional and stop before the open and save functions that kUnitsV19To23 sets;
// those two members keep the defaults of the struct here and in the sets below.
const Pit36Units kUnitsV25To26 = {ComputePit36V25To28, DefinePit36ScreenV26, nullptr, PrintPit36FormV28,
                                  ReprintPit36ArchiveV28, WritePit36XmlV26, 0};
// Only the screen and the XML writer are the PIT-36S's own. The shared print tells the two forms
// apart by the TYP field of the return, so the same function pointers serve both.
const Pit36Units kUnitsPit36S = {ComputePit36V25To28, DefinePit36SScreen, nullptr, PrintPit36FormV28,
                                 ReprintPit36ArchiveV28, WritePit36SXml, 0};
// Variant 27 borrows the screen of variant 28; the sets of the two differ in the XML writer and in
// the last value.
const Pit36Units kUnitsV27 = {ComputePit36V25To28, DefinePit36ScreenV28, nullptr, PrintPit36FormV28,
                              ReprintPit36ArchiveV28, WritePit36XmlV27, 0};
const Pit36Units kUnitsV28 = {ComputePit36V25To28, DefinePit36ScreenV28, nullptr, PrintPit36FormV28,
                              ReprintPit36ArchiveV28, WritePit36XmlV28, 1};
const Pit36Units kUnitsV29 = {ComputePit36V29, DefinePit36ScreenV29, nullptr, PrintPit36FormV29, ReprintPit36ArchiveV29, WritePit36XmlV29, 1};
// The writer is variant 30's own, but its record in the table points to kPit36XmlV31: a change to
// that data touches the returns of 2022 as well.
const Pit36Units kUnitsV30 = {ComputePit36V30,   DefinePit36ScreenV30,   nullptr,
                              PrintPit36FormV30, ReprintPit36ArchiveV30, WritePit36XmlV30,
                              0};
// The one set with a function in the third slot; the others hold null there, so a caller must test
// it first. Both records of variant 31 share this set, so what differs between the 2023 and 2024
// editions has to come from the record, not from these pointers.
const Pit36Units kUnitsV31 = {ComputePit36V31,   DefinePit36ScreenV31,   UpdatePit36WidgetStatesV31,
                              PrintPit36FormV31, ReprintPit36ArchiveV31, WritePit36XmlV31,
                              0};

}  // namespace

// Variant 19 serves the working years up to 2014 (the years before 2013
// too), but a return of 2014 is written in variant 20.  Variant 31 serves
// every working year from 2023, in the 2023 edition of its e-declaration
// for 2023 and in the 2024 edition from 2024.
const Pit36Variant kPit36Variants[] = {
    {kPit36Form, 19, kAnyYear, 2014, 0, "PIT-36", "PIT-36 (19)", "1-0E", 77, "/wzor/2013/11/25/1384/", kEtd2011,
     kRegisterPit36, &kPit36BoxMapV19, &kPit36XmlV19, nullptr, &kPit36PrintV19, &kUnitsV19To23},
    {kPit36Form, 20, kAnyYear, 2014, 2014, "PIT-36", "PIT-36 (20)", "1-1E", 78, "/wzor/2014/12/31/1961/", kEtd2011,
     kRegisterPit36, &kPit36BoxMapV20, &kPit36XmlV20, nullptr, &kPit36PrintV20, &kUnitsV19To23},
    {kPit36Form, 22, 2015, 2015, 0, "PIT-36", "PIT-36 (22)", "1-0E", 79, "/wzor/2016/01/05/3059/", kEtd2011,
     kRegisterPit36, &kPit36BoxMapV22, &kPit36XmlV22, nullptr, &kPit36PrintV22, &kUnitsV19To23},
    {kPit36Form, 23, 2016, 2016, 0, "PIT-36", "PIT-36 (23)", "1-1E", 80, "/wzor/2016/08/18/3470/", kEtd2016,
     kRegisterPit36, &kPit36BoxMapV23, &kPit36XmlV23, nullptr, &kPit36PrintV23, &kUnitsV19To23},
    {kPit36Form, 25, 2017, 2017, 0, "PIT-36", "PIT-36 (25)", "1-0E", 81, "/wzor/2017/12/20/4844/", kEtd2016,
     kRegisterPit36, &kPit36BoxMapV25, &kPit36XmlV25, nullptr, &kPit36PrintV25, &kUnitsV25To26},
    {kPit36Form, 26, 2018, 2018, 0, "PIT-36", "PIT-36 (26)", "1-0E", 82, "/wzor/2018/12/12/6398/", kEtd2018,
     kRegisterPit36, &kPit36BoxMapV26, &kPit36XmlV26, nullptr, &kPit36PrintV26, &kUnitsV25To26},
    {kPit36Form, 27, 2019, 2019, 0, "PIT-36", "PIT-36 (27)", "1-1E", 411, "/wzor/2020/01/21/9033/", kEtd2018,
     kRegisterPit36, &kPit36BoxMapV27, &kPit36XmlV27, nullptr, &kPit36PrintV27, &kUnitsV27},
    {kPit36Form, 28, 2020, 2020, 0, "PIT-36", "PIT-36 (28)", "1-0E", 439, "/wzor/2021/01/21/10311/", kEtd2020,
     kRegisterPit36, &kPit36BoxMapV28, &kPit36XmlV28, nullptr, &kPit36PrintV28, &kUnitsV28},
    {kPit36Form, 29, 2021, 2021, 0, "PIT-36", "PIT-36 (29)", "1-0E", 476, "/wzor/2022/01/03/11192/", kEtd2021,
     kRegisterPit36, &kPit36BoxMapV29, &kPit36XmlV29, nullptr, &kPit36PrintV29, &kUnitsV29},
    {kPit36Form, 30, 2022, 2022, 0, "PIT-36", "PIT-36 (30)", "1-0E", 491, "/wzor/2022/12/06/11974/", kEtd2022,
     kRegisterPit36, &kPit36BoxMapV30, &kPit36XmlV31, nullptr, &kPit36PrintV30, &kUnitsV30},
    {kPit36Form, 31, 2023, 2023, 0, "PIT-36", "PIT-36 (31)", "1-1E", 515, "/wzor/2023/11/10/12988/", kEtd2022,
     kRegisterPit36, &kPit36BoxMapV31, &kPit36XmlV31, nullptr, &kPit36PrintV31, &kUnitsV31},
    {kPit36Form, 31, 2024, kOpenEnd, 0, "PIT-36", "PIT-36 (31)", "3-0E", 539, "/wzor/2024/10/29/13559/", kEtd2022,
     kRegisterPit36, &kPit36BoxMapV31, &kPit36XmlV31, nullptr, &kPit36PrintV31, &kUnitsV31},
    {kPit36SForm, 26, 2018, 2018, 0, "PIT-36S", "PIT36S (26)", "1-0E", 91, "/wzor/2018/12/12/6397/", kEtd2018,
     kRegisterPit36S, &kPit36SBoxMap, &kPit36SXml, nullptr, &kPit36SPrintV26, &kUnitsPit36S},
};
// Taken from the array, so a new record is counted by itself. It has to stand in this file: the
// header declares the array without a size, and sizeof does not work on it there.
const int kPit36VariantCount = static_cast<int>(sizeof kPit36Variants / sizeof kPit36Variants[0]);

// One pass over the table in its order. For working year 2014 a return of 2014 gets variant 20,
// while a return of 2013 finds no record naming its year and gets variant 19. Otherwise the
// working year decides: a 2019 return in working year 2020 gets variant 28.
const Pit36Variant* FindPit36Variant(char form, int workingYear, int returnYear) {
  // Must come before the loop. A 0 left in place would equal the 0 of a general record and end the
  // search there: working year 2014 would give variant 19 instead of 20.
  if (returnYear == 0) returnYear = workingYear;
  const Pit36Variant* any = nullptr;
  for (const Pit36Variant& v : kPit36Variants) {
    // Both ends of the range are inclusive, and kAnyYear and kOpenEnd are plain numbers, so open
    // ranges need no case of their own. A year of 0 therefore still finds variant 19 for the
    // PIT-36.
    if (v.form != form || workingYear < v.firstYear || workingYear > v.lastYear) continue;
    if (v.returnYear == returnYear) return &v;
    // A general record is only remembered, because one that names the return's year may follow, as
    // variant 20 follows 19. The first one found is kept, so table order decides between
    // overlapping ranges.
    if (v.returnYear == 0 && !any) any = &v;
  }
  // Null when no range held the year, as for a PIT-36S in any working year but 2018; callers have
  // to check.
  return any;
}

// No return year is passed, so the working year stands in for it: in 2014 this gives variant 20
// even if the current row is a return of 2013. Where the return matters, call FindPit36Variant
// with its year.
const Pit36Variant* Pit36VariantOfList(char returnKind, int workingYear) {
  return FindPit36Variant(returnKind == kPit36SForm ? kPit36SForm : kPit36Form, workingYear);
}

// The form is part of the key because number 26 exists for both forms. Number 31 has two records
// and the first, the 2023 edition, is returned; the edition from 2024 is reached only by year,
// through FindPit36Variant.
const Pit36Variant* Pit36VariantRecord(char form, int variant) {
  for (const Pit36Variant& v : kPit36Variants)
    if (v.form == form && v.variant == variant) return &v;
  // The numbers have gaps: 21 and 24, for example, end here.
  return nullptr;
}
