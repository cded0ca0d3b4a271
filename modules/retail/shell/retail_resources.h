// The retail module's resources, each named by a function that returns its
// number: the loaders and the message-table registration take these
// functions, never bare numbers.  Resource 1 is the module's message table.
#pragma once

// The numbers the module carries itself (the goods, contractor, account and
// marking screens are the common ones of the goods catalogue).
constexpr bool IsRetailResourceNumber(int n) {
  return n == 1 || (n >= 15 && n <= 29) || n == 31 || n == 32 || n == 33 || n == 34;
}

template <int N>
int RetailResource() {
  static_assert(IsRetailResourceNumber(N), "not a resource number of the retail module");
  return N;
}

// The message table, ids 1 to 34.
inline constexpr int (*RetailMessages)() = RetailResource<1>;
// The print templates of a receipt's invoice (131 x 57) and of a receipt
// on paper (107 x 32).
inline constexpr int (*ReceiptInvoiceTemplate)() = RetailResource<15>;
inline constexpr int (*PaperReceiptTemplate)() = RetailResource<16>;
// The options screens of the printer families: SPARK 482G, ELZAB, ORHMET,
// TP-Line and the POSNET-compatible printers; the status screens of the
// SPARK 482G and POSNET printers.
inline constexpr int (*SparkOptionsPage)() = RetailResource<17>;
inline constexpr int (*ElzabOptionsPage)() = RetailResource<18>;
inline constexpr int (*OrhmetOptionsPage)() = RetailResource<19>;
inline constexpr int (*TpLineOptionsPage)() = RetailResource<20>;
inline constexpr int (*PosnetOptionsPage)() = RetailResource<21>;
inline constexpr int (*SparkStatusPage)() = RetailResource<22>;
inline constexpr int (*PosnetStatusPage)() = RetailResource<23>;
// The item entry screens (78 x 16): a new item in net and gross mode, a
// changed item (with its line number) in net and gross mode.
inline constexpr int (*NewNetItemForm)() = RetailResource<24>;
inline constexpr int (*NewGrossItemForm)() = RetailResource<25>;
inline constexpr int (*ChangedNetItemForm)() = RetailResource<26>;
inline constexpr int (*ChangedGrossItemForm)() = RetailResource<27>;
// The item register's sums page (78 x 26) and its record view (78 x 17).
inline constexpr int (*ItemRegisterSumsPageResource)() = RetailResource<28>;
inline constexpr int (*ItemRegisterViewPage)() = RetailResource<29>;
// The "Sumy paragonów" page (79 x 22).
inline constexpr int (*ReceiptSumsPage)() = RetailResource<31>;
// The chart's line definitions (63 x 12).
inline constexpr int (*ItemChartFiltersPage)() = RetailResource<32>;
// The receipt entry screen (78 x 15) and the retail options screen.
inline constexpr int (*ReceiptForm)() = RetailResource<33>;
inline constexpr int (*RetailOptionsPage)() = RetailResource<34>;

inline constexpr int (*kRetailResourceFunctions[])() = {
    RetailMessages,    ReceiptInvoiceTemplate, PaperReceiptTemplate, SparkOptionsPage, ElzabOptionsPage, OrhmetOptionsPage,    TpLineOptionsPage,
    PosnetOptionsPage, SparkStatusPage,  PosnetStatusPage, NewNetItemForm,       NewGrossItemForm,
    ChangedNetItemForm, ChangedGrossItemForm, ItemRegisterSumsPageResource, ItemRegisterViewPage, ReceiptSumsPage, ItemChartFiltersPage, ReceiptForm, RetailOptionsPage};
