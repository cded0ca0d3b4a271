/*
 * Translates VAT rate kinds and supply types into rates, texts and menu positions. The text tables
 * are indexed by the code itself, with a blank entry at 0, so the order of their entries matters.
 * ChooseVatRate turns the current kind into a menu position, shows the menu and maps the answer
 * back to a kind. Rates are read from MainOptions on each call.
 */
#include "common/vat/vat_kinds.h"

#include "common/tables/options.h"
#include "env/screen/dialog/validators.h"
#include "env/text/cp_literal.h"

namespace {

// A new kind needs an entry at the same index here and in kKindList. The fixed size would leave a
// missing last name null instead of failing to compile.
const char* const kKindNames[kVatKindCount + 1] = {
    "",
    "PODSTAWOWA",
    "OBNIŻONA 1"_cp,
    "ZEROWA",
    "ZWOLNIONA",
    "ZEROWA-Eksport",
    "BEZ STAWKI",
    "NIE PODLEGA",
    "OBNIŻONA 2"_cp,
    "ZWROT ROLNIKOM",
    "NIE PODLEGA Z ODL.",
    "EKSPORT USŁUG UE"_cp,
    "RYCZAŁT TAXI"_cp,
    "ZEROWA-Zwrot",
};

const char* const kKindList[] = {
    "                     ",
    "1. PODSTAWOWA",
    "2. OBNIŻONA 1"_cp,
    "3. ZEROWA",
    "4. ZWOLNIONA",
    "5. ZEROWA-Eksport",
    "6. BEZ STAWKI",
    "7. NIE PODLEGA",
    "8. OBNIŻONA 2"_cp,
    "9. ZWROT ROLNIKOM",
    "a. NIE PODLEGA Z ODL.",
    "b. EKSPORT USŁUG UE"_cp,
    "c. RYCZAŁT TAXI"_cp,
    "d. ZEROWA-Zwrot",
    nullptr,
};

const char* const kSupplyTypes2024[] = {
    "                              ",
    "1. KRAJOWA",
    "2. WDT",
    "3. EKSPORT",
    "4. OSS",
    "5. UE-usługi"_cp,
    "6. POZA KRAJEM",
    "7. WDT trójstronna"_cp,
    "8. ZWROT podróżnym"_cp,
    "9. WDT trójstr. drugi podatnik"_cp,
    nullptr,
};

const char* const kSupplyTypesOld[] = {
    "                       ",
    "1. KRAJOWA",
    "2. WEWNĄTRZWSPÓLNOTOWA"_cp,
    "3. EKSPORT",
    "4. OSS",
    nullptr,
};

// The order differs from the kind codes (item 3 is kind 8, item 5 is kind 3), so moving an item
// means changing VatKindToPickerItem and kKinds too.
const char* const kRatePicker[] = {
    "                ",
    "1. PODSTAWOWA",
    "2. OBNIŻONA 1"_cp,
    "3. OBNIŻONA 2"_cp,
    "4. RYCZAŁT TAXI"_cp,
    "5. ZEROWA",
    "6. ZWOLNIONA",
    "7. NIE PODLEGA",
    "8. BEZ STAWKI",
    nullptr,
};
// The same items without the last one.
const char* const kRatePickerShort[] = {
    kRatePicker[0], kRatePicker[1], kRatePicker[2], kRatePicker[3], kRatePicker[4],
    kRatePicker[5], kRatePicker[6], kRatePicker[7], nullptr,
};

}  // namespace

double VatRateOfKind(int kind) {
  switch (kind) {
    case kVatReduced1: return MainOptions.vatRates[1];
    case kVatReduced2: return MainOptions.vatRates[2];
    case kVatFarmersRefund: return MainOptions.vatRates[3];
    case kVatTaxi: return MainOptions.vatRate5;
    case kVatZero:
    case kVatExempt:
    case kVatZeroExport:
    case kVatNoRate:
    case kVatNotSubject:
    case kVatNotSubjectDeductible:
    case kVatEuServicesExport:
    case kVatZeroRefund: return 0.0;
    // A new zero-rate kind must be listed above, otherwise it gets the basic rate, as 14 does.
    default: return MainOptions.vatRates[0];
  }
}

const char* VatRateKindName(int kind) { return kind >= 1 && kind <= kVatKindCount ? kKindNames[kind] : ""; }

const char* const* VatRateKindList() { return kKindList; }

const char* VatRateKindItem(int kind) { return kind >= 1 && kind <= kVatKindCount ? kKindList[kind] : ""; }

const char* const* SupplyTypeList(int year) { return year >= 2024 ? kSupplyTypes2024 : kSupplyTypesOld; }

const char* SupplyTypeItem(int type, int year) {
  const char* const* list = SupplyTypeList(year);
  int count = PickListCount(list);
  return type >= 1 && type <= count ? list[type] : "";
}

// Several kinds share an item, so the way back is not exact: kind 10 opens on item 7, and
// PickerItemToVatKind(7) gives kind 7.
int VatKindToPickerItem(int kind) {
  switch (kind) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 6;
    case 6: return 8;
    case 7:
    case 10:
    case 11: return 7;
    case 8: return 3;
    case 12: return 4;
    default: return 5;
  }
}

int PickerItemToVatKind(int item) {
  static const int kKinds[] = {0, 1, 2, 8, 12, 3, 4, 7, 6};
  return item >= 1 && item <= 8 ? kKinds[item] : 0;
}

int ChooseVatRate(int currentKind, int withNoRate) {
  const char* const* items = withNoRate ? kRatePicker : kRatePickerShort;
  int chosen = get_menu_function("Wybierz stawkę VAT"_cp, items, VatKindToPickerItem(currentKind), -1, -1);
  // Returned before the mapping, so that a caller can tell giving up from choosing.
  if (chosen < 0) return chosen;
  int kind = PickerItemToVatKind(chosen);
  return kind > 0 ? kind : currentKind;
}

// Not reversible: kinds 2 and 4 both give 4.
int VatKindPickerItem(int kind) {
  switch (kind) {
    case 2: return 4;
    case 3: return 2;
    default: return kind;
  }
}

int VatKindPickerGroup(int kind) {
  switch (kind) {
    case 2: return 3;
    case 3:
    case 4:
    case 8:
    case 9: return 2;
    case 5:
    case 6:
    case 7: return 1;
    // Kind 1 passes through here and so joins 5, 6 and 7 in group 1, while 10 to 13 keep their own
    // numbers.
    default: return kind;
  }
}
