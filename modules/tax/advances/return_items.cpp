// The annual returns of the advance menus from 2022: one table.
#include "modules/tax/advances/return_items.h"

#include "env/screen/screen.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "modules/tax/pit37/pit37_variants.h"
#include "modules/tax/pit38/pit38_list.h"
#include "modules/tax/pit38/pit38_variants.h"

namespace {

// Whether the family's table has a form variant for the working year (and,
// for the families whose items open the year's list through the variant,
// a list).
bool Pit36Serves(int year) { return FindPit36Variant(kPit36Form, year) != nullptr; }
bool Pit36LServes(int year) { return FindPit36LVariant(kPit36LForm, year) != nullptr; }
bool Pit37Serves(int year) {
  const Pit37Variant* v = FindPit37Variant(year);
  return v && v->list;
}
bool Pit28Serves(int year) {
  const Pit28Variant* v = FindPit28Variant(year);
  return v && v->list;
}
bool Pit38Serves(int year) { return FindPit38Variant(year) != nullptr; }

using M = ReturnItemsMenu;

struct ReturnItem {
  M menu;
  int firstYear, lastYear;  // where the menu offers the return in some years only (0: every year)
  bool (*serves)(int year);
  const char* text;
  int id, letter, code;
  int (*action)(int);
};

constexpr int kEvery = 0;

// The menus' items in their order.  PIT-36's list takes its code (50 the
// scale, 51 the linear tax, 49 the lump-sum menu), PIT-28's 1 from the
// lump-sum menu.  In 2022 the scale and linear menus give PIT-28 the letter
// '8', so PIT-38 takes '3' there, as in the lump-sum menu.
const ReturnItem kItems[] = {
    {M::kScale, 2022, 2022, Pit28Serves, " PIT-28 ", 8340, '8', 0, Pit28MenuItem},
    {M::kScale, 2023, kEvery, Pit36Serves, " PIT-36 ", 8160, '6', 50, Pit36ReturnList},
    {M::kScale, kEvery, kEvery, Pit37Serves, " PIT-37 ", 8170, '7', 0, Pit37MenuItem},
    {M::kScale, 2022, 2022, Pit36Serves, " PIT-36 ", 8160, '6', 50, Pit36ReturnList},
    {M::kScale, 2022, 2022, Pit38Serves, " PIT-38 ", 8180, '3', 0, Pit38List},
    {M::kScale, 2023, kEvery, Pit38Serves, " PIT-38 ", 8180, '8', 0, Pit38List},

    {M::kLinear, 2022, 2022, Pit36Serves, " PIT-36 ", 8160, '6', 51, Pit36ReturnList},
    {M::kLinear, 2023, kEvery, Pit36LServes, " PIT-36L ", 8942, 'l', 0, Pit36LMenuItem},
    {M::kLinear, kEvery, kEvery, Pit37Serves, " PIT-37 ", 8170, '7', 0, Pit37MenuItem},
    {M::kLinear, 2022, 2022, Pit28Serves, " PIT-28 ", 8340, '8', 0, Pit28MenuItem},
    {M::kLinear, 2022, 2022, Pit36LServes, " PIT-36L ", 8942, 'l', 0, Pit36LMenuItem},
    {M::kLinear, 2022, 2022, Pit38Serves, " PIT-38 ", 8180, '3', 0, Pit38List},
    {M::kLinear, 2023, kEvery, Pit38Serves, " PIT-38 ", 8180, '8', 0, Pit38List},

    {M::kLumpSum, 2022, 2022, Pit36Serves, " PIT-36 ", 8160, '6', 49, Pit36ReturnList},
    {M::kLumpSum, 2023, kEvery, Pit28Serves, " PIT-28 ", 8340, '8', 1, Pit28MenuItem},
    {M::kLumpSum, kEvery, kEvery, Pit37Serves, " PIT-37 ", 8170, '7', 0, Pit37MenuItem},
    {M::kLumpSum, 2022, 2022, Pit28Serves, " PIT-28 ", 8340, '8', 1, Pit28MenuItem},
    {M::kLumpSum, kEvery, kEvery, Pit38Serves, " PIT-38 ", 8180, '3', 0, Pit38List},
};

}  // namespace

void DefineAnnualReturnItems(ReturnItemsMenu menu, int workingYear) {
  for (const ReturnItem& item : kItems) {
    if (item.menu != menu) continue;
    if (item.firstYear != kEvery && workingYear < item.firstYear) continue;
    if (item.lastYear != kEvery && workingYear > item.lastYear) continue;
    if (!item.serves(workingYear)) continue;
    MenuDefineItem(item.text, item.id, item.letter, item.code, item.action, nullptr);
  }
}
