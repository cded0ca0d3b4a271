// The pickers over the VAT code lists (see code_picks.h).
#include "modules/vat/lists/code_picks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/vat/vat_kinds.h"
#include "env/screen/dialog/validators.h"

namespace {

// The numbered popup at (row, col) or centred; the chosen position or -1.
int Popup(const char* title, CodeList list, int start, int row, int col) {
  // The start position goes ahead of row and col here, the reverse of the order in which this
  // helper takes them.
  return get_menu_function(title, list, start, row, col);
}

// A blank item (the procedure list's code 13 from 2022) is not offered.
CodeList g_shown = nullptr;
// The skip test receives an item number but no list, so it reads the list through g_shown. A null
// entry is not counted as blank, and while g_shown is null no item is.
bool BlankItem(int item, int) { return g_shown && g_shown[item] && !g_shown[item][0]; }

}  // namespace

int PickListCode(const char* title, CodeList list, int* code, int row, int col) {
  if (!list || !code) return -1;
  // The previous list is put back after the window closes, so a pick started while another is open
  // does not leave the outer one testing the wrong list.
  CodeList outer = g_shown;
  g_shown = list;
  int chosen = get_menu_function_skipping(title, list, *code, row, col, BlankItem, 0);
  g_shown = outer;
  // Position 0 is the heading, so 0 is treated like Esc and the caller's code stays untouched.
  if (chosen < 1) return -1;
  *code = chosen;
  return 0;
}

int PickPairCode(const char* title, CodeListPairs pairs, int* code, int row, int col) {
  if (!pairs || !code) return -1;
  // The pairs as a plain list with its blank heading.
  std::vector<const char*> items(1, "");
  std::size_t widest = 0;
  // The array has no length: the pair with a null text ends it.
  for (CodeListPairs p = pairs; p->text; ++p) {
    items.push_back(p->text);
    widest = std::max(widest, std::char_traits<char>::length(p->text));
  }
  // The heading is as wide as the longest text. The string must outlive the popup, because items
  // holds only a pointer into it.
  std::string blank(widest, ' ');
  items[0] = blank.c_str();
  items.push_back(nullptr);
  // The heading takes position 0, so positions run one ahead of pair indexes: the pair at index 2
  // opens at position 3, and choosing position 3 stores pairs[2].code.
  int start = ListCodeIndex(pairs, *code) + 1;
  int chosen = Popup(title, items.data(), start, row, col);
  if (chosen < 1) return -1;
  *code = pairs[chosen - 1].code;
  return 0;
}

int PickPurchaseKind(int year, int* kind, int row, int col) {
  if (!kind) return -1;
  if (year < 2024) return PickListCode(" WYBIERZ ", PurchaseKindList, kind, row, col);
  int chosen = Popup(" WYBIERZ ", PurchaseKindList2024, PurchaseKindToList2024(*kind), row, col);
  if (chosen < 1) return -1;
  *kind = PurchaseKindFromList2024(chosen);
  return 0;
}

int PickCorrectedKind(int* kind, int row, int col) {
  if (!kind) return -1;
  int chosen = Popup(kCorrectedKindTitle, CorrectedKindList, CorrectedKindToListPos(*kind), row, col);
  if (chosen < 1) return -1;
  *kind = CorrectedKindFromListPos(chosen);
  return 0;
}

int PickAcquisitionType(int year, int* type, int row, int col, const char* title) {
  if (!type) return -1;
  if (!title) title = " WYBIERZ ";
  if (year < 2024) return PickListCode(title, AcquisitionTypeListOld, type, row, col);
  int chosen = Popup(title, AcquisitionTypePick, AcquisitionTypeToListPos(*type), row, col);
  if (chosen < 1) return -1;
  *type = AcquisitionTypeFromListPos(chosen);
  return 0;
}

int PickDeduction(int year, char* code, int row, int col) {
  if (!code) return -1;
  // The code is a digit character, not a number: '4' becomes 4, while a blank or any other
  // character opens the list on 1.
  int stored = *code >= '1' && *code <= '9' ? *code - '0' : 1;
  int chosen;
  if (year < 2024) {
    chosen = Popup(" WYBIERZ ", DeductionList, stored, row, col);
  } else {
    // The three items stand for the groups of the stored codes.
    chosen = Popup(" WYBIERZ ", DeductionList2024, VatKindPickerGroup(stored), row, col);
    // Only a real choice is turned from a group into a code, so the result of Esc reaches the test
    // below unchanged.
    if (chosen >= 1) chosen = VatKindPickerItem(chosen);
  }
  if (chosen < 1) return -1;
  *code = static_cast<char>('0' + chosen);
  return 0;
}

int PickVatKind(int year, int purchase, int* kind, int row, int col) {
  if (!kind) return -1;
  int chosen;
  if (year < 2024) {
    chosen = ChooseFromList(VatRateKindList(), *kind, row, col, purchase ? kChoicePurchases : kChoiceSales);
  } else {
    // The purchase flag has no effect on this branch.
    chosen = ChooseVatRate(*kind, 0);
  }
  if (chosen < 1) return -1;
  *kind = chosen;
  return 0;
}
