// The retail module's resources, each named by a function that returns its
// number: the loaders and the message-table registration take these
// functions, never bare numbers.  Resource 1 is the module's message table.
#pragma once

// The numbers the module carries itself (the goods, contractor, account and
// marking screens are the common ones of the goods catalogue).
constexpr bool IsRetailResourceNumber(int n) { return n == 1 || (n >= 24 && n <= 27) || n == 33 || n == 34; }

template <int N>
int RetailResource() {
  static_assert(IsRetailResourceNumber(N), "not a resource number of the retail module");
  return N;
}

// The message table, ids 1 to 34.
inline constexpr int (*RetailMessages)() = RetailResource<1>;
// The item entry screens (78 x 16): a new item in net and gross mode, a
// changed item (with its line number) in net and gross mode.
inline constexpr int (*NewNetItemForm)() = RetailResource<24>;
inline constexpr int (*NewGrossItemForm)() = RetailResource<25>;
inline constexpr int (*ChangedNetItemForm)() = RetailResource<26>;
inline constexpr int (*ChangedGrossItemForm)() = RetailResource<27>;
// The receipt entry screen (78 x 15) and the retail options screen.
inline constexpr int (*ReceiptForm)() = RetailResource<33>;
inline constexpr int (*RetailOptionsPage)() = RetailResource<34>;

inline constexpr int (*kRetailResourceFunctions[])() = {RetailMessages,     NewNetItemForm, NewGrossItemForm,
                                                        ChangedNetItemForm, ChangedGrossItemForm, ReceiptForm,
                                                        RetailOptionsPage};
