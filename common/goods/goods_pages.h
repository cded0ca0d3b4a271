// The text pages and print templates of the goods and services registers,
// named by the resource-id functions the resource loaders take.  Every
// deliverable that links the registers carries them under these numbers
// among its own resources.
#pragma once

namespace goods {

inline int InventorySheetTemplate() { return 28; }  // 29 lines of 128 characters
inline int InventoryValueTemplate() { return 29; }  // 9 lines of 78
inline int GoodsPanelPage() { return 30; }          // the panel under the list
inline int GoodsSalePricesPage() { return 31; }     // "USTALENIE CEN SPRZEDAŻY"
inline int GoodsEntryPage() { return 32; }          // the goods entry window
inline int ServiceEntryPage() { return 27; }        // the service entry window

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
