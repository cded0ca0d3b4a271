// The table of the published PIT-36L and PIT-36LS variants.
#include "modules/tax/pit36l/pit36l_variants.h"

#include "modules/tax/pit36l/pit36l_compute.h"
#include "modules/tax/pit36l/pit36l_print.h"
#include "modules/tax/pit36l/pit36l_screens.h"
#include "modules/tax/pit36l/pit36l_xml.h"

namespace {

// The "etd" namespaces.
constexpr const char* kEtd2011 = "/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/";
constexpr const char* kEtd2016 = "/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
// Serves the 2018 and 2019 rows, PIT-36LS included: the types path changes less often than the
// form path, so check both when adding a row.
constexpr const char* kEtd2018 = "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/";
constexpr const char* kEtd2020 = "/xml/schematy/dziedzinowe/mf/2020/07/06/eD/DefinicjeTypy/";
constexpr const char* kEtd2021 = "/xml/schematy/dziedzinowe/mf/2021/06/09/eD/DefinicjeTypy/";
// Shared by variant 19 and both editions of variant 20; those rows differ in form path, root
// message and layout while the types stay the same.
constexpr const char* kEtd2022 = "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/";

// The last working year a row can serve.
constexpr int16_t kOpenEnd = 9999;

}  // namespace

// The initializers are positional and must follow the field order of Pit36LVariant. For one form
// the year ranges must not overlap, because the lookup takes the first row that fits. Variant 20
// has two rows: 2023 alone with schema 1-1E, and 2024 onwards with 2-0E. When a row for a later
// year is added, the open-ended row needs a real last year, or it goes on answering for that year.
// Neighbouring rows may share a screen, computation or print layout, as variants 15 to 17 do with
// kPit36LPrintV17.
const Pit36LVariant kPit36LVariants[] = {
    {kPit36LForm, 9, 2013, 2013, kPit36LListOld, "PIT-36L", "PIT36L (9)", "1-0E", 84, "/wzor/2013/11/25/1385/",
     kEtd2011, kRegisterPit36L, DefinePit36LScreenOld, ComputePit36LOld, &kPit36LXmlV9, &kPit36LPrintV9},
    {kPit36LForm, 10, 2014, 2014, kPit36LListOld, "PIT-36L", "PIT36L (10)", "1-0E", 85, "/wzor/2014/12/12/1925/",
     kEtd2011, kRegisterPit36L, DefinePit36LScreenOld, ComputePit36LOld, &kPit36LXmlV10, &kPit36LPrintV10},
    {kPit36LForm, 11, 2015, 2015, kPit36LListOld, "PIT-36L", "PIT36L (11)", "1-0E", 86, "/wzor/2016/01/07/3064/",
     kEtd2011, kRegisterPit36L, DefinePit36LScreenOld, ComputePit36LOld, &kPit36LXmlV11, &kPit36LPrintV11},
    {kPit36LForm, 12, 2016, 2016, kPit36LListOld, "PIT-36L", "PIT36L (12)", "1-0E", 87, "/wzor/2016/07/18/3389/",
     kEtd2016, kRegisterPit36L, DefinePit36LScreenOld, ComputePit36LOld, &kPit36LXmlV12, &kPit36LPrintV12},
    {kPit36LForm, 14, 2017, 2017, kPit36LListOld, "PIT-36L", "PIT36L (14)", "1-0E", 88, "/wzor/2017/12/20/4845/",
     kEtd2016, kRegisterPit36L, DefinePit36LScreenOld, ComputePit36LOld, &kPit36LXmlV14, &kPit36LPrintV14},
    {kPit36LForm, 15, 2018, 2018, kPit36LList, "PIT-36L", "PIT36L (15)", "1-0E", 89, "/wzor/2018/12/10/6351/",
     kEtd2018, kRegisterPit36L, DefinePit36LScreen2018, ComputePit36LV15To17, &kPit36LXmlV15, &kPit36LPrintV17},
    {kPit36LSForm, 15, 2018, 2018, kPit36LList, "PIT-36LS", "PT36LS (15)", "1-0E", 90, "/wzor/2018/12/10/6352/",
     kEtd2018, kRegisterPit36LS, DefinePit36LScreen2018, ComputePit36LV15To17, &kPit36LSXmlV15, &kPit36LPrintV17},
    {kPit36LForm, 16, 2019, 2019, kPit36LList, "PIT-36L", "PIT36L (16)", "1-0E", 406, "/wzor/2020/01/15/9021/",
     kEtd2018, kRegisterPit36L, DefinePit36LScreen2018, ComputePit36LV15To17, &kPit36LXmlV16, &kPit36LPrintV17},
    {kPit36LForm, 17, 2020, 2020, kPit36LList, "PIT-36L", "PIT36L (17)", "1-0E", 445, "/wzor/2021/02/12/10402/",
     kEtd2020, kRegisterPit36L, DefinePit36LScreenV17, ComputePit36LV15To17, &kPit36LXmlV17, &kPit36LPrintV17},
    {kPit36LForm, 18, 2021, 2021, kPit36LList, "PIT-36L", "PIT36L (18)", "1-0E", 487, "/wzor/2022/01/04/11200/",
     kEtd2021, kRegisterPit36L, DefinePit36LScreenV18, ComputePit36LV18, &kPit36LXmlV18, &kPit36LPrintV18},
    {kPit36LForm, 19, 2022, 2022, kPit36LList, "PIT-36L", "PIT36L (19)", "1-1E", 503, "/wzor/2023/01/09/12053/",
     kEtd2022, kRegisterPit36L, DefinePit36LScreenV19, ComputePit36LV19, &kPit36LXmlV19, &kPit36LPrintV19},
    {kPit36LForm, 20, 2023, 2023, kPit36LList, "PIT-36L", "PIT36L (20)", "1-1E", 549, "/wzor/2023/12/07/13041/",
     kEtd2022, kRegisterPit36L, DefinePit36LScreenV20, ComputePit36LV20, &kPit36LXmlV20For2023, &kPit36LPrintV20},
    {kPit36LForm, 20, 2024, kOpenEnd, kPit36LList, "PIT-36L", "PIT36L (20)", "2-0E", 548, "/wzor/2024/10/30/13562/",
     kEtd2022, kRegisterPit36L, DefinePit36LScreenV20, ComputePit36LV20, &kPit36LXmlV20For2024, &kPit36LPrintV20},
};
// Derived from the array, so a new row is counted without a second edit.
const int kPit36LVariantCount = static_cast<int>(sizeof kPit36LVariants / sizeof kPit36LVariants[0]);

// Scans the table in order and compares both ends of the range inclusively. Form '3' with 2025
// passes the 2023 row and stops at the one that starts in 2024; form '6' with 2018 finds the
// PIT-36LS row. The pointer refers to the static table, so the caller may keep it and must not
// free it.
const Pit36LVariant* FindPit36LVariant(char form, int workingYear) {
  for (const Pit36LVariant& v : kPit36LVariants)
    if (v.form == form && workingYear >= v.firstYear && workingYear <= v.lastYear) return &v;
  // Reached for form '3' with 2012 or form '6' with 2019, for example. Callers have to test for
  // null; WritePit36LXml does so before it reads the layout.
  return nullptr;
}
