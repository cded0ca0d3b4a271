// The warehouse module's resources, each named by a function that returns
// its number: the loaders and the message-table registration take these
// functions, never bare numbers.  Resource 1 is the module's message table.
#pragma once

// The numbers the module uses: 1 and 3 to 45 but 25 (and the goods
// registers' pages of common/goods/goods_pages.h, which it carries too).
constexpr bool IsStockResourceNumber(int n) { return n == 1 || (n >= 3 && n <= 45 && n != 25); }

template <int N>
int StockResource() {
  static_assert(IsStockResourceNumber(N), "not a resource number of the warehouse module");
  return N;
}

// The message table, ids 1 to 54 (no 32).
inline constexpr int (*StockMessages)() = StockResource<1>;

// The positions of a document: the view page (11 rows) and the entry
// screen (78 x 11) of a goods-in and of an issue position.
inline constexpr int (*GoodsInPositionView)() = StockResource<4>;
inline constexpr int (*GoodsInPositionForm)() = StockResource<5>;
inline constexpr int (*IssuePositionView)() = StockResource<6>;
inline constexpr int (*IssuePositionForm)() = StockResource<7>;
// The documents: the view page and the entry screen (78 x 14).
inline constexpr int (*GoodsInDocumentView)() = StockResource<18>;
inline constexpr int (*GoodsInDocumentForm)() = StockResource<19>;
inline constexpr int (*IssueDocumentView)() = StockResource<22>;
inline constexpr int (*IssueDocumentForm)() = StockResource<23>;

// The print templates (131 x 33) of a goods-in and of an issue document.
inline constexpr int (*GoodsInDocumentPrint)() = StockResource<20>;
inline constexpr int (*IssueDocumentPrint)() = StockResource<24>;

// The sums pages of the position registers (78 x 22) and the document
// sums pages of the document lists (78 x 7).
inline constexpr int (*GoodsInPositionSums)() = StockResource<3>;
inline constexpr int (*IssuePositionSums)() = StockResource<8>;
inline constexpr int (*GoodsInDocumentSums)() = StockResource<21>;
inline constexpr int (*IssueDocumentSums)() = StockResource<26>;

// The two pages of the warehouse options window.
inline constexpr int (*WarehouseOptionsPage1)() = StockResource<40>;
inline constexpr int (*WarehouseOptionsPage2)() = StockResource<41>;

// The pages of the cash-register options window, one per register
// family, by the number the register type's row names.
inline constexpr int (*NovitusOptionsPage)() = StockResource<9>;
inline constexpr int (*ElzabOptionsPage)() = StockResource<10>;
inline constexpr int (*Ps2000OptionsPage)() = StockResource<11>;
inline constexpr int (*Cr280OptionsPage)() = StockResource<12>;
inline constexpr int (*MalaOptionsPage)() = StockResource<13>;
inline constexpr int (*OmronOptionsPage)() = StockResource<14>;
inline constexpr int (*AdaxOptionsPage)() = StockResource<15>;
inline constexpr int (*TangoOptionsPage)() = StockResource<16>;
inline constexpr int (*DsaOptionsPage)() = StockResource<17>;

// Every function above, for the check that the module carries each.
inline constexpr int (*kStockResourceFunctions[])() = {
    StockMessages,       GoodsInPositionView, GoodsInPositionForm, IssuePositionView,  IssuePositionForm,
    GoodsInDocumentView, GoodsInDocumentForm, IssueDocumentView,   IssueDocumentForm,  WarehouseOptionsPage1,
    WarehouseOptionsPage2, GoodsInDocumentPrint, IssueDocumentPrint, GoodsInPositionSums, IssuePositionSums,
    GoodsInDocumentSums,   IssueDocumentSums,   NovitusOptionsPage,  ElzabOptionsPage,   Ps2000OptionsPage,
    Cr280OptionsPage,      MalaOptionsPage,     OmronOptionsPage,    AdaxOptionsPage,    TangoOptionsPage,
    DsaOptionsPage};
