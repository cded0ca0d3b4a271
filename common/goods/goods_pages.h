// The text pages and print templates of the goods and services registers,
// named by the resource-id functions the resource loaders take.  Every
// deliverable that links the registers carries them under these numbers
// among its own resources: numbers above the VAT module's own (1 to 185),
// whose 27 to 36 are its document print templates.
#pragma once

namespace goods {

inline int InventorySheetTemplate() { return 228; }  // 29 lines of 128 characters
inline int InventoryValueTemplate() { return 229; }  // 9 lines of 78
inline int GoodsPanelPage() { return 230; }          // the panel under the list
inline int GoodsSalePricesPage() { return 231; }     // "USTALENIE CEN SPRZEDAŻY"
inline int GoodsEntryPage() { return 232; }          // the goods entry window
inline int ServiceEntryPage() { return 227; }        // the service entry window

// Every page above, for the check that a deliverable carries each.
inline constexpr int (*kGoodsPageFunctions[])() = {InventorySheetTemplate, InventoryValueTemplate, GoodsPanelPage,
                                                   GoodsSalePricesPage,    GoodsEntryPage,         ServiceEntryPage};

enum : int {
  kSheetTemplateLines = 29, kSheetWidth = 128,
  kValueTemplateLines = 9,
  kPanelPageLines = 13,
  kSalePricesPageLines = 16,
  kEntryPageLines = 24,
  kAddEntryPageLines = 23,
  kServicePageLines = 20,
};

// Paints `lines` lines of 78 characters of the page on the current window.
void PaintGoodsPage(int (*page)(), int lines);

}  // namespace goods
