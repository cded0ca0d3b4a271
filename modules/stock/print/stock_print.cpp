// The stock document printouts (see stock_print.h).
#include "modules/stock/print/stock_print.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/docprint/print_page.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/shell/stock_resources.h"

using namespace docprint;

namespace {

constexpr unsigned kMsgEmpty = 31;       // "Pusta ewidencja sprzedaży!"
constexpr unsigned kMsgNoCode = 37;      // "Brak kodu towaru"
// The width and the number of rows of one page image. Rows 0 to 15 are the heading, 16 to 22 are
// refilled for each position, and the closing part is printed from row 23.
constexpr int kWidth = 131, kRows = 33;
// A position takes at most seven rows, NA1 to NA6 and the goods code, so it ends at row 22 and
// never runs into the totals.
constexpr int kFirstPositionRow = 16, kLastPositionRow = 23, kTotalsRow = 24;
// The values are the codes stored by the warehouse options. The three sale prices must stay
// consecutive, because PositionValues uses the distance from kSaleA as an index.
enum : int { kPurchasePrices = 1, kSaleA, kSaleB, kSaleC, kAsk };

// One state serves a whole print. It reaches Pass, Totals and ContinuationHeader as the untyped
// context pointer, so all three must cast it back to this type.
struct PrintState {
  const StockTwin* twin;
  bool gross;
  int basis;            // kPurchasePrices or a sale price
  double net, vat, value;  // running totals: the value of the mode is `value`
  double other;
  bool failed;
};

// The field without its trailing blanks.
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }
// D reads the current document and P the position the table stands on at that moment, so every
// skip in Pass changes what P returns. F reads the firm and needs the taxpayer table open.
DbfField* D(const PrintState& s, const char* name) { return DocumentField(*s.twin, name); }
DbfField* P(const PrintState& s, const char* name) { return PositionField(*s.twin, name); }
DbfField* F(const char* name) { return BoundField(&TaxpayerBinding, name); }

const char* BasisText(int basis) {
  switch (basis) {
    case kSaleA: return "* wg cen sprzedaży typ A *"_cp;
    case kSaleB: return "* wg cen sprzedaży typ B *"_cp;
    case kSaleC: return "* wg cen sprzedaży typ C *"_cp;
    default: return "* wg cen zakupu *";
  }
}

// The document's party or the firm at the block's first row.
void PartyBlock(PrintPage* page, int row, const PrintState& s, bool firm) {
  // The firm comes from the taxpayer table, the other party from the fields kept in the document
  // itself.
  if (firm) {
    PutField(page, row, 22, F("NA1"));
    PutField(page, row + 1, 22, F("NA2"));
    PutText(page, kData, row + 2, 22,
            JoinNameAddress(F("KOD"), F("POC"), F("MIA"), F("ULI"), F("NRD"), F("NRM")));
    return;
  }
  PutField(page, row, 22, D(s, "NA1"));
  PutField(page, row + 1, 22, D(s, "NA2"));
  // The parts are joined by a blank only where both sides have text: "00-950" and "Warszawa" with
  // no street give "00-950 Warszawa", without a trailing blank.
  std::string address = Text(D(s, "KOP"));
  for (const char* part : {"MIA", "ULI"}) {
    const std::string t = Text(D(s, part));
    if (!t.empty()) address += (address.empty() ? "" : " ") + t;
  }
  PutText(page, kData, row + 2, 22, address);
}

std::string Title(const PrintState& s) {
  std::string name = s.twin == &kIssueTwin ? StockParams.issueDocumentName : StockParams.receiptDocumentName;
  // For a name of blanks only the search finds nothing, and its result plus one wraps to 0, so the
  // whole name is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// Fills and prints the rows above the positions, once for each copy; later pages of the copy get
// the shorter ContinuationHeader instead.
int Header(PrintPage* page, PrintState& s) {
  if (PrintTopMargin(page) != 0) return -1;
  std::string place = StockParams.issuePlace;
  place.erase(place.find_last_not_of(' ') + 1);
  PutText(page, kData, 0, 4, place + (place.empty() ? "" : " ") + FldFullDateQStr(D(s, "DAT")));
  char line[kWidth + 1];
  std::memset(line, ' ', kWidth);
  line[kWidth] = '\0';
  PutDuplicateMark(line, kWidth, Title(s).c_str(), DocumentNumberFieldText(D(s, "PRE"), D(s, "NUM"), D(s, "POS")));
  PutText(page, kData, 2, 0, std::string(line, kWidth));
  const bool issue = s.twin == &kIssueTwin;
  // The firm stands in the upper block of an issue document and in the lower one of a goods-in
  // document; the other party takes the remaining block.
  PartyBlock(page, 4, s, issue);
  PartyBlock(page, 8, s, !issue);
  PutPageNumber(page, 11, 122);
  const char* mode = s.gross ? "z podatkiem" : "bez podatku";
  const char* otherMode = s.gross ? "bez podatku" : "z podatkiem";
  // The words stand over the price, the value and, at column 117, the value of the opposite mode.
  // Pass and Totals put their amounts in the same order, so the columns have to be moved together.
  PutText(page, kForm, 14, 70, mode);
  PutText(page, kForm, 14, 84, mode);
  PutText(page, kForm, 14, 117, otherMode);
  return PrintRows(page, 0, kFirstPositionRow);
}

// Used for the running sums at a page break and for the final sums. The columns 83, 102 and 117
// are those of the position amounts above them.
void Totals(PrintPage* page, int row, void* context) {
  const PrintState& s = *static_cast<PrintState*>(context);
  PutAmount(page, row, 83, s.value);
  PutAmount(page, row, 102, s.vat);
  PutAmount(page, row, 117, s.other);
}

int ContinuationHeader(PrintPage* page, void* context) {
  PrintState& s = *static_cast<PrintState*>(context);
  // Row 11 of the first page is replaced by the title, the number and the new page number, and
  // only rows 11 to 15 are printed again, so the parties are not repeated.
  ClearRows(page, 11, 12);
  PutText(page, kData, 11, 4,
          Title(s) + " " + DocumentNumberFieldText(D(s, "PRE"), D(s, "NUM"), D(s, "POS")));
  PutPageNumber(page, 11, 122);
  return PrintRows(page, 11, kFirstPositionRow);
}

// The rows a position takes: its name lines and the code row.
int RowsOf(const PrintState& s) {
  // Starts at 1 for NA1, which is printed even when empty. The conditions must match those in
  // Pass, or the page break is judged by a wrong height: a position with NA2 and a printed code
  // gives 3.
  int rows = 1;
  for (const char* name : {"NA2", "NA3", "NA4", "NA5", "NA6"})
    if (!Text(P(s, name)).empty()) ++rows;
  if (StockParams.printGoodsCode == 'T' && !Text(P(s, "KOT")).empty()) ++rows;
  return rows;
}

// The values of the current position by the print's basis: -1 when the
// goods card could not be sought.
int PositionValues(PrintState& s, double* price, double* net, double* vat, double* gross) {
  const double vas = f4double(P(s, "VAS"));
  // Only an issue document at a sale price is valued anew from the goods card as it is now. The
  // other prints take the price and the three amounts stored in the position.
  if (s.twin == &kIssueTwin && s.basis >= kSaleA && s.basis <= kSaleC) {
    const std::string code = Text(P(s, "KOT"));
    *price = 0;
    // A position without a code, or with one the goods table does not know, keeps the price 0 and
    // prints zero amounts; the unknown code is also reported.
    if (!code.empty()) {
      const int rc = goods::SeekGoodsByCode(code.c_str());
      if (rc < 0) return -1;
      if (rc > 0) {
        MessageWindow(kMwWarning, MSGID(kMsgNoCode), code.c_str(), nullptr);
      } else {
        // Both tables run A, B, C, so basis kSaleC gives index 2 and picks kCcn for a net print or
        // kCcb for a gross one.
        static const int kNet[] = {goods::kCsn, goods::kCbn, goods::kCcn};
        static const int kGross[] = {goods::kCsb, goods::kCbb, goods::kCcb};
        *price = f4double(goods::G((s.gross ? kGross : kNet)[s.basis - kSaleA]));
      }
    }
    const double value = ROUND(*price * f4double(P(s, "ILO")), 2);
    // The value of the mode is the base and the rest follows from it. Gross 123.00 at 23%: the
    // share 23/123 is rounded to 0.1870, VAT is 23.00 and net 100.00. The last amount comes by
    // subtraction or addition, so the three agree to the cent.
    if (s.gross) {
      *gross = value;
      *vat = ROUND(value * ROUND(vas / (vas + 100), 4), 2);
      *net = ROUND(value - *vat, 2);
    } else {
      *net = value;
      *vat = ROUND(vas * value / 100, 2);
      *gross = ROUND(value + *vat, 2);
    }
    return 0;
  }
  *price = f4double(P(s, s.gross ? "CEB" : "CEN"));
  *net = f4double(P(s, "WAN"));
  *vat = f4double(P(s, "WAV"));
  *gross = f4double(P(s, "WAB"));
  return 0;
}

// Prints one copy. PrintCopies may call it again, so the totals are zeroed and the first position
// is sought anew each time.
int Pass(PrintPage* page, int, void* context) {
  PrintState& s = *static_cast<PrintState*>(context);
  s.net = s.vat = s.value = s.other = 0;
  DbfTable* positions = PositionTable(*s.twin);
  const long rec = f4long(D(s, "REC"));
  if (SeekFirstStockPosition(*s.twin, rec) != 0) return -1;
  if (Header(page, s) != 0) return -1;
  int number = 0;
  for (;;) {
    double price, net, vat, gross;
    if (PositionValues(s, &price, &net, &vat, &gross) != 0) return -1;
    // Added before the page break is considered, so the sums carried to the next page include the
    // position just printed.
    s.net += net;
    s.vat += vat;
    s.value += s.gross ? gross : net;
    s.other += s.gross ? net : gross;
    // Removes the previous position's lines; otherwise a shorter position would leave old text in
    // the page image.
    ClearRows(page, kFirstPositionRow, kLastPositionRow);
    int row = kFirstPositionRow;
    char lp[8];
    std::snprintf(lp, sizeof lp, "%3d", ++number);
    PutText(page, kData, row, 3, lp);
    PutField(page, row, 7, P(s, "NA1"));
    PutField(page, row, 48, P(s, "JED"));
    PutQuantity(page, row, 55, f4double(P(s, "ILO")));
    PutPrice(page, row, 70, price);
    PutAmount(page, row, 83, s.gross ? gross : net);
    char rate[8] = "";
    VatRateLabel(rate, P(s, "VAS"), static_cast<int>(f4long(P(s, "VAT"))));
    PutText(page, kData, row, 98, rate);
    PutAmount(page, row, 102, vat);
    PutAmount(page, row, 117, s.gross ? net : gross);
    for (const char* name : {"NA2", "NA3", "NA4", "NA5", "NA6"})
      if (!Text(P(s, name)).empty()) PutField(page, ++row, 7, P(s, name));
    if (StockParams.printGoodsCode == 'T' && !Text(P(s, "KOT")).empty())
      PutText(page, kData, ++row, 7, "kod: " + Text(P(s, "KOT")));
    // The end row is exclusive, so only the rows this position filled are printed.
    if (PrintRows(page, kFirstPositionRow, row + 1) != 0) return -1;
    const int rc = d4skip(positions, 1);
    if (rc != 0 || d4eof(positions) || !PositionOfDocument(*s.twin, rec)) break;
    // The table already stands on the next position, so RowsOf measures the one about to be
    // printed. As the loop has ended by now when no position follows, the last one is never
    // followed by an empty carried-over page.
    if (NeedsCarryOver(page, RowsOf(s))) {
      CarryOver carry{kTotalsRow, 81, CarryOutLabel(false), CarryInLabel(false), {23, 24}, {24},
                      Totals, ContinuationHeader, &s};
      if (CarryOverPage(page, carry) != 0) return -1;
    }
  }
  ClearRows(page, kTotalsRow, kTotalsRow + 1);
  // Goods-in documents are printed from their stored amounts whatever the basis, so their footer
  // names purchase prices.
  PutText(page, kData, kTotalsRow, 4, BasisText(s.twin == &kIssueTwin ? s.basis : kPurchasePrices));
  PutTextRight(page, kData, kTotalsRow, 81, "RAZEM");
  Totals(page, kTotalsRow, &s);
  PutField(page, 27, 13, D(s, "UWA"));
  PutField(page, 29, 14, D(s, "WYS"));
  PutField(page, 29, 96, D(s, "ODE"));
  return PrintRows(page, 23, kRows);
}

// Mode 2 means gross and every other value net. The positions are sought before the printer is set
// up, so an empty document (result 3) gives its message without starting a print.
int PrintDocument(const StockTwin& twin, int mode, int basis) {
  PrintState s{&twin, mode == 2, basis, 0, 0, 0, 0, false};
  const long rec = f4long(DocumentField(twin, "REC"));
  const int found = SeekFirstStockPosition(twin, rec);
  if (found != 0 && found != 3) return -1;
  if (found == 3) {
    Uwaga(MSGID(kMsgEmpty));
    return -1;
  }
  const bool issue = &twin == &kIssueTwin;
  const unsigned title = issue ? (s.gross ? 38 : 39) : (s.gross ? 34 : 35);
  if (init_prn(DocumentTable(twin), issue ? "DOW" : "DOP", RcQStr(title), kWidth, 2304) != 0) return -1;
  const int rc = PrintCopies(issue ? IssueDocumentPrint : GoodsInDocumentPrint, kWidth, kRows, false, Pass, &s);
  deinit_prn();
  return rc;
}

// A choice of the options' "PYTAJ": the item, or -1 after Esc.
int Ask(const char* const* items) {
  // Every result below 1 becomes -1, so callers have a single value to test.
  const int chosen = get_menu_function(" WYBIERZ ", items, 1, 8, 30);
  return chosen >= 1 ? chosen : -1;
}

}  // namespace

// These two entries open no tables: the taxpayer table must be open already, because the party
// block reads the firm from it. The goods table is not needed at purchase prices.
int PrintIssueDocument(int mode) { return PrintDocument(kIssueTwin, mode, kPurchasePrices); }
int PrintGoodsInDocument(int mode) { return PrintDocument(kGoodsInTwin, mode, kPurchasePrices); }

int PrintStockDocument(int kind) {
  const StockTwin& twin = kind == 1 ? kIssueTwin : kGoodsInTwin;
  DbfTable* t = DocumentTable(twin);
  if (OpenTaxpayerTable() != 0) return 0;
  // A goods table that does not open does not stop the print, since stored amounts can be printed
  // without it. The flag keeps the closing below from touching a table that was not opened here.
  const bool goodsOpened = OpenGoodsTable(0) == 0;
  const int32_t rec = d4recno(t);
  // The document stays locked until the print ends; if the lock is not obtained, nothing is
  // printed and the tables are still closed.
  if (go_and_lock(t, rec) == 0) {
    int basis = kPurchasePrices;
    bool net = false;
    if (kind == 1) {
      basis = StockParams.issuePrintPrices;
      if (basis == kAsk) {
        static const char* const kBases[] = {"                     ", "1. WG CEN ZAKUPU", "2. WG CEN SPRZEDAZY A",
                                             "3. WG CEN SPRZEDAZY B", "4. WG CEN SPRZEDAZY C", nullptr};
        basis = Ask(kBases);
        // Esc at the price question does not cancel the print: it chooses purchase prices and net,
        // and the second question is skipped.
        if (basis < 0) {
          basis = kPurchasePrices;
          net = true;
        }
      }
    }
    int mode = StockParams.printPriceBasis;
    if (!net && mode == 3) {
      static const char* const kModes[] = {"                ", "1. OD CEN NETTO", "2. OD CEN BRUTTO", nullptr};
      // Esc gives -1 here, which PrintDocument takes as net because it is not 2.
      mode = Ask(kModes);
    }
    if (net) mode = 1;
    PrintDocument(twin, mode, basis);
    d4unlock(t);
  }
  if (goodsOpened) d4close(GoodsBinding.table);
  // Cleared along with the closing, so that the binding does not keep a pointer to a closed table.
  GoodsBinding.table = nullptr;
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  return 0;
}
