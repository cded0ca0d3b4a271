// The table of the published PIT-28 variants and what is read from it.
#include "modules/tax/pit28/pit28_variants.h"

#include <cstdio>

#include "env/environment.h"

#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_list.h"
#include "modules/tax/pit28/pit28_print.h"
#include "modules/tax/pit28/pit28_xml.h"
#include "modules/tax/shell/tax_menu.h"

namespace {

constexpr const char* kEtd2021 = "/xml/schematy/dziedzinowe/mf/2021/06/09/eD/DefinicjeTypy/";
constexpr const char* kEtd2022 = "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/";

const Pit28XmlEdition kEditions26[] = {
    {0, 532, "/wzor/2023/11/10/12989/", kEtd2022, "1-0E"},
    {2024, 535, "/wzor/2024/10/29/13558/", kEtd2022, "2-0E"},
};
const Pit28XmlEdition kEditions25[] = {{0, 504, "/wzor/2022/11/09/11893/", kEtd2022, "1-0E"}};
const Pit28XmlEdition kEditions24[] = {{0, 470, "/wzor/2022/01/10/11216/", kEtd2021, "1-0E"}};

constexpr int16_t kEver = 9999;
constexpr unsigned kOrdZu10 = 310, kOrdZu7 = 37;

template <int N>
constexpr int8_t CountOf(const Pit28XmlEdition (&)[N]) {
  return static_cast<int8_t>(N);
}

}  // namespace

const Pit28Variant kPit28Variants[] = {
    {24, 2021, 2021, Pit28Rules::k2021, Pit28XmlLayout::kOlder, &kPit28XmlBoxesV24, kEditions24,
     CountOf(kEditions24), 26, 30, 18, 1, kOrdZu7, nullptr},
    {25, 2022, 2022, Pit28Rules::k2022, Pit28XmlLayout::kInline, &kPit28XmlBoxesV25, kEditions25,
     CountOf(kEditions25), 27, 30, 19, 2, kOrdZu10, ComputePit28V25, Pit28ListV25, PrintPit28FormV25},
    {26, 2023, kEver, Pit28Rules::kFrom2023, Pit28XmlLayout::kInline, &kPit28XmlBoxesV26, kEditions26,
     CountOf(kEditions26), 28, 31, 20, 0, kOrdZu10, ComputePit28V26, Pit28ListV26, PrintPit28FormV26},
};
const int kPit28VariantCount = static_cast<int>(sizeof kPit28Variants / sizeof kPit28Variants[0]);

const Pit28Variant* FindPit28Variant(int workingYear) {
  for (const Pit28Variant& v : kPit28Variants)
    if (workingYear >= v.firstYear && workingYear <= v.lastYear) return &v;
  return nullptr;
}

const Pit28Variant* Pit28VariantRecord(int variant) {
  for (const Pit28Variant& v : kPit28Variants)
    if (v.variant == variant) return &v;
  return nullptr;
}

const Pit28XmlEdition* FindPit28XmlEdition(const Pit28Variant* variant, int returnYear) {
  if (!variant || variant->editionCount < 1) return nullptr;
  const Pit28XmlEdition* found = &variant->editions[0];
  for (int i = 1; i < variant->editionCount; ++i)
    if (returnYear >= variant->editions[i].firstReturnYear) found = &variant->editions[i];
  return found;
}

const char* Pit28SystemCode(const Pit28Variant& variant) {
  static char text[24];
  std::snprintf(text, sizeof text, "PIT-28 (%d)", variant.variant);
  return text;
}

int Pit28MenuItem(int parameter) {
  const Pit28Variant* v = FindPit28Variant(EnvCurrent()->workingYear);
  if (!v || !v->list) return TaxFunctionNotBuilt();
  return v->list(parameter);
}
