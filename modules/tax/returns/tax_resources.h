// The tax module's resources, each named by a function that returns its
// number: the resource loaders and the message-table registration take these
// functions, never bare numbers.  Resources 1 and 302 are the module's two
// message tables, registered in that order, so that an id both hold (230)
// yields the text of resource 1.
#pragma once

// The numbers the module uses: 1 to 994, 996 to 1163, 2000 to 2093, 2095
// to 2168 (995 and 2094 are not used), 2380 to 2386 (PIT-36L print pages
// moved off the numbers that the PIT-36 screens of 2017 and 2018 hold), 2400 to 2414 (the attachment editor's pages of the working
// years before 2018) and 2430 to 2444 (the PIT-38 window and print pages).
constexpr bool IsTaxResourceNumber(int n) {
  return (n >= 1 && n <= 994) || (n >= 996 && n <= 1163) || (n >= 2000 && n <= 2093) || (n >= 2095 && n <= 2168) ||
         (n >= 2380 && n <= 2386) || (n >= 2400 && n <= 2414) || (n >= 2430 && n <= 2444) ||
         (n >= 2500 && n <= 2599);
}

template <int N>
int TaxResource() {
  static_assert(IsTaxResourceNumber(N), "not a resource number of the tax module");
  return N;
}

// The message tables: ids 1 to 230, then ids 230 to 543.
inline constexpr int (*TaxMessages)() = TaxResource<1>;
inline constexpr int (*TaxMessagesMore)() = TaxResource<302>;

// The shell's pages: the tax options dialog (up to 2021 and from 2022), the
// remanent list's pane and the tax-scale window's pane.  (The payment-order
// window's screens are the declaration layer's, beside the window that the
// VAT module shares.)
inline constexpr int (*TaxOptionsPage1)() = TaxResource<480>;
inline constexpr int (*TaxOptionsPage2)() = TaxResource<481>;
inline constexpr int (*TaxOptionsPage1From2022)() = TaxResource<1018>;
inline constexpr int (*TaxOptionsPage2From2022)() = TaxResource<991>;
inline constexpr int (*RemanentPane)() = TaxResource<491>;
inline constexpr int (*TaxScalePane)() = TaxResource<496>;
