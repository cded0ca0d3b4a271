// The choices of the purchase list's filter window (see purchase_filter_picks.h).
#include "modules/vat/poslists/purchase_filter_picks.h"

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/screen/screen.h"
#include "common/vat/code_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"

namespace {

constexpr int kEsc = 27;
constexpr int kPickRow = 5, kPickCol = 30;

int Year() { return MainOptions.workingYear; }

// The pointed position's deduction code (0 when it has none).
int PositionDeduction() {
  DbfField* f = BoundField(&PurchaseItemsBinding, "CZO");
  char c = f ? f4char(f) : ' ';
  return c >= '1' && c <= '9' ? c - '0' : 0;
}

// Keeps the start inside the list: an unset criterion is 0, so the choice opens on item 1.
int Choose(CodeList list, int start) {
  return ChooseFromList(list, start >= 1 ? start : 1, kPickRow, kPickCol, 0);
}

}  // namespace

// The result is a position in the list, not a code; PickPurchaseFilterValue turns the chosen
// position back into a code through kCodes.
int DeductionPickItem2024(int code) {
  switch (code) {
    case 2: return 3;
    case 3:
    case 4:
    case 8:
    case 9: return 2;
    default: return 1;
  }
}

int PickPurchaseFilterValue(PurchaseListFilter* f, int pick) {
  const bool from2020 = Year() >= 2020, from2024 = Year() >= 2024;
  uint8_t* value = nullptr;
  int chosen = -1;
  switch (pick) {
    case kPickReverseCharge:
      // Index 1 is the edit copy of a single choice; the active copy at index 0 is not touched
      // here, so the list's record test does not see the choice yet.
      value = &f->reverseCharge[1];
      if (from2020) {
        chosen = Choose(ReverseChargeList2020, *value == 4 ? 2 : 1);
        // The short list has two items, but the criterion is compared with ReverseChargeClass,
        // where mark '5' is class 4. Item 2 is therefore stored as 4, and a stored 4 opens the
        // list on item 2 again.
        if (chosen == 2) chosen = 4;
      } else {
        chosen = Choose(ReverseChargeList, *value);
      }
      break;
    case kPickCostType:
      value = &f->costType[1];
      chosen = ChooseLedgerCostKind(*value >= 1 ? *value : 1, kPickRow, kPickCol);
      break;
    case kPickPurchaseType:
      value = &f->purchaseType[1];
      chosen = Choose(PurchaseUseList, *value);
      break;
    case kPickSalesServed:
      value = &f->salesServed[1];
      chosen = Choose(ServedSalesList, *value);
      break;
    case kPickDeduction: {
      value = &f->deduction[1];
      const int code = PositionDeduction();
      if (from2024) {
        // Indexed by list position, with entry 0 only a filler. For a position with CZO '8' the
        // list opens on item 2, and Enter there stores 4.
        static constexpr int kCodes[] = {0, 1, 4, 2};
        chosen = Choose(DeductionList2024, DeductionPickItem2024(code));
        if (chosen >= 1 && chosen <= 3) chosen = kCodes[chosen];
      } else {
        chosen = Choose(DeductionList, code);
      }
      break;
    }
    case kPickAcquisition:
      value = &f->acquisition[1];
      if (from2024) {
        // The order of this list differs from the stored type numbers, so the value is converted
        // on the way in and the choice on the way back.
        chosen = Choose(AcquisitionTypePick, AcquisitionTypeToListPos(*value >= 1 ? *value : 1));
        if (chosen >= 1) chosen = AcquisitionTypeFromListPos(chosen);
      } else {
        chosen = Choose(AcquisitionTypeListOld, *value);
      }
      break;
    case kPickVatKind:
      value = &f->vatKind[1];
      if (from2024) {
        chosen = ChooseVatRate(*value >= 1 ? *value : 1, 1);
      } else {
        chosen = ChooseFromList(VatRateKindList(), *value >= 1 ? *value : 1, kPickRow, kPickCol, kChoiceVatKinds);
      }
      break;
    default: return kEsc;
  }
  // Covers a cancelled choice as well as the initial -1; returning before the store keeps the
  // former value.
  if (chosen < 1) return kEsc;
  *value = static_cast<uint8_t>(chosen);
  return kKeyEnter;
}
