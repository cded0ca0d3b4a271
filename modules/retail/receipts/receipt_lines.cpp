// The receipt lines and their arithmetic (see receipt_lines.h).
#include "modules/retail/receipts/receipt_lines.h"

#include <cstdio>
#include <string>

#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgValueLimit = 20160;      // "Przekroczona maks. wartość %s !"
constexpr unsigned kMsgTotalsDiffer = 20131;    // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
constexpr unsigned kMsgCheckPositions = 20165;  // "Skontroluj pozycje !"
// Exclusive upper bound: 99999999.99 is accepted, 100000000.00 is refused.
constexpr double kValueLimit = 100000000.0;

// Reads the item record currently in the buffer, so each calculation below works on whichever line
// the table stands on. Set changes that buffer only; storing the record is a separate d4write.
double N(const char* name) { return f4double(ItemField(name)); }
void Set(const char* name, double value) { f4assign_double(ItemField(name), value); }
double R2(double v) { return ROUND(v, 2); }

// Shows the message itself, so callers just return -1. Only the upper side is tested; negative
// values pass.
bool OverLimit(double value, const char* what) {
  if (value < kValueLimit) return false;
  Uwaga(PrintfQStr(MSGID(kMsgValueLimit), what));
  return true;
}

// ---- net mode ---------------------------------------------------------------------------

void NetFromNet() {
  // Tax is taken on the line value, not summed from unit prices, so CBR times quantity may differ
  // from WAB. With CNR 0.33, quantity 3 and VAS 23: WNE 0.99 gives WAV 0.23 and WAB 1.22, while
  // CBR is 0.41.
  const double vas = N("VAS");
  Set("CBR", R2(N("CNR") * (vas + 100) * 0.01));
  Set("CBB", R2(N("CNB") * (vas + 100) * 0.01));
  const double wav = R2(N("WNE") * vas * 0.01);
  Set("WAV", wav);
  Set("WAB", R2(wav + N("WNE")));
}
int SetNetValue(double v) {
  if (OverLimit(v, "netto")) return -1;
  Set("WNE", R2(v));
  NetFromNet();
  return 0;
}
// The discount amount is rounded before it is subtracted. CNB 10.00, RAS 15 and ILO 3 give a
// discount of 1.50, CNR 8.50 and WNE 25.50.
int NetFromPrice() {
  const double cnb = R2(N("CNB"));
  const double cnr = R2(cnb - R2(N("RAS") * cnb * 0.01));
  // Nothing is changed when the value is refused.
  if (OverLimit(cnr * N("ILO"), "netto")) return -1;
  Set("CNB", cnb);
  Set("CNR", cnr);
  return SetNetValue(cnr * N("ILO"));
}

// ---- gross mode ----------------------------------------------------------------------------

void GrossFromGross() {
  const double vas = N("VAS");
  // Share of tax contained in a gross amount: at VAS 23 it is 23/123, so WAB 123.00 holds WAV
  // 23.00 and leaves WNE 100.00.
  const double c = vas / (vas + 100);
  // A quantity of zero or less counts as 1, which keeps the divisions below defined.
  const double q = N("ILO") > 0 ? N("ILO") : 1;
  const double wab = N("WAB");
  const double wav = R2(wab * c);
  Set("WAV", wav);
  Set("CNR", R2((wab - R2(wab * c)) / q));
  // Tax is taken out of the amount for the whole quantity and only then divided, which keeps
  // rounding per unit out of it. CBB 61.50 with quantity 2 gives m 123.00, tax 23.00 and CNB
  // 50.00.
  const double m = R2(q * N("CBB"));
  Set("CNB", R2((m - R2(m * c)) / q));
  Set("WNE", R2(wab - wav));
}
int SetGrossValue(double v) {
  if (OverLimit(v, "brutto")) return -1;
  Set("WAB", R2(v));
  GrossFromGross();
  return 0;
}
int GrossFromPrice() {
  const double cbb = R2(N("CBB"));
  const double cbr = R2(cbb - R2(N("RAS") * cbb * 0.01));
  if (OverLimit(cbr * N("ILO"), "brutto")) return -1;
  Set("CBB", cbb);
  Set("CBR", cbr);
  return SetGrossValue(cbr * N("ILO"));
}

std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }

// The index is the menu position used by VatKindTo2024Position and VatKindFrom2024Position, so the
// order here must match both. The blank entry holds index 0, and nullptr ends the list.
const char* const k2024Picker[] = {
    "                    ", "1. PODSTAWOWA",     "2. OBNIŻONA 1"_cp,     "3. OBNIŻONA 2"_cp,
    "4. ZEROWA",            "5. ZWOLNIONA",      "6. ZWROT rolnikom", "7. ZEROWA (marża)"_cp, nullptr};
const char* const k2024PickerShort[] = {k2024Picker[0], k2024Picker[1], k2024Picker[2], k2024Picker[3],
                                        k2024Picker[4], k2024Picker[5], k2024Picker[6], nullptr};

}  // namespace

DbfField* ReceiptField(const char* name) { return BoundField(&ReceiptsBinding, name); }
DbfField* ItemField(const char* name) { return BoundField(&ReceiptItemsBinding, name); }
DbfField* InvoiceField(const char* name) { return BoundField(&ReceiptInvoicesBinding, name); }
DbfTable* ReceiptsTable() { return ReceiptsBinding.table; }
DbfTable* ItemsTable() { return ReceiptItemsBinding.table; }
DbfTable* InvoicesTable() { return ReceiptInvoicesBinding.table; }

// Recalculates what depends on the changed field. VAS must already hold the line's rate, as it is
// read and never looked up here. Returns -1 when the value reaches the limit, before any field is
// changed.
int RecomputeReceiptLine(int mode, LineChange changed) {
  const bool net = mode != kGrossItems;
  switch (changed) {
    case LineChange::Quantity:
    case LineChange::Price:
    case LineChange::Discount:
      return net ? NetFromPrice() : GrossFromPrice();
    // The typed price is taken as final: RAS and the undiscounted price in the entry mode stay as
    // they were.
    case LineChange::DiscountedPrice: {
      const char* price = net ? "CNR" : "CBR";
      const double p = R2(N(price));
      if (OverLimit(N("ILO") * p, net ? "netto" : "brutto")) return -1;
      Set(price, p);
      return net ? SetNetValue(N("ILO") * p) : SetGrossValue(N("ILO") * p);
    }
    case LineChange::Value:
      return net ? SetNetValue(N("WNE")) : SetGrossValue(N("WAB"));
    case LineChange::VatKind:
      if (net)
        NetFromNet();
      else
        GrossFromGross();
      return 0;
    // A tax amount typed by hand is kept and only the opposite total follows: WNE 100.00 with WAV
    // 22.99 gives WAB 122.99. Any of the other changes computes WAV afresh.
    case LineChange::VatValue:
      if (net)
        Set("WAB", R2(N("WAV") + N("WNE")));
      else
        Set("WNE", R2(N("WAB") - N("WAV")));
      return 0;
  }
  return 0;
}

double ReceiptKindRate(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 8:
    case 9:
    case 12:
      return VatRateOfKind(kind);
    default:
      return 0;
  }
}

// Kinds without a position of their own, such as 12, fall to position 1, so converting there and
// back restores only the seven listed kinds.
int VatKindTo2024Position(int kind) {
  switch (kind) {
    case 2: return 2;
    case 8: return 3;
    case 3: return 4;
    case 4: return 5;
    case 9: return 6;
    case 14: return 7;
    default: return 1;
  }
}
int VatKindFrom2024Position(int position) {
  static const int kKinds[] = {0, 1, 2, 8, 3, 4, 9, 14};
  return position >= 1 && position <= 7 ? kKinds[position] : 0;
}

// A negative menu result is handed back unchanged, so callers must test for it before storing a
// kind. The blank entry maps to kind 0 and keeps currentKind.
int ChooseVatKind2024(int currentKind, int withMargin) {
  const int chosen = get_menu_function("Wybierz stawkę VAT"_cp, withMargin ? k2024Picker : k2024PickerShort,
                                       VatKindTo2024Position(currentKind), -1, -1);
  if (chosen < 0) return chosen;
  const int kind = VatKindFrom2024Position(chosen);
  return kind > 0 ? kind : currentKind;
}

// ---- the receipt's lines ------------------------------------------------------------------

int SeekFirstReceiptItem(long rec) {
  DbfTable* p = ItemsTable();
  d4tag_select(p, ReceiptItemsBinding.tags[kItemsByReceipt]);
  char key[16];
  // The number is right-aligned to the seven characters sought: 42 becomes five spaces and "42".
  std::snprintf(key, sizeof key, "%7ld", rec);
  const int rc = d4seek_n(p, key, 7);
  if (rc == 0) return 0;
  // The seek stopped after the key or at the end of the table, so the record itself decides.
  if (rc == 2 || rc == 3) return ItemOfReceipt(rec) ? 0 : 3;
  return rc;
}

bool ItemOfReceipt(long rec) {
  DbfTable* p = ItemsTable();
  return !d4eof(p) && f4long(ItemField("REK")) == rec;
}

namespace {
// Walks the current receipt's lines; `each` may write the line.
template <typename Each>
int ForReceiptLines(ReceiptTotals* totals, Each each) {
  // A receipt without lines succeeds with zero totals. The walk ends at another receipt's line or
  // at the end of the table; any other code gives -1.
  const long rec = f4long(ReceiptField("REC"));
  *totals = {};
  int rc = SeekFirstReceiptItem(rec);
  if (rc != 0 && rc != 3) return -1;
  for (; rc == 0 && ItemOfReceipt(rec); rc = d4skip(ItemsTable(), 1)) {
    totals->net += N("WNE");
    totals->vat += N("WAV");
    totals->gross += N("WAB");
    if (each() != 0) return -1;
  }
  return rc == 0 || rc == 3 ? 0 : -1;
}
}  // namespace

int SumReceiptItems(ReceiptTotals* totals) {
  return ForReceiptLines(totals, [] { return 0; });
}

int StampReceiptItems(ReceiptTotals* totals) {
  // Field data has no terminating zero, hence the explicit lengths.
  const std::string pre(f4ptr(ReceiptField("PRE")), 4), pos(f4ptr(ReceiptField("POS")), 9);
  const std::string date(f4ptr(ReceiptField("DSP")), 8);
  const long number = f4long(ReceiptField("NRV")), rec = f4long(ReceiptField("REC"));
  DbfTable* p = ItemsTable();
  return ForReceiptLines(totals, [&] {
    f4assign(ItemField("PRE"), pre.c_str());
    f4assign_long(ItemField("NRV"), number);
    f4assign(ItemField("POS"), pos.c_str());
    f4assign(ItemField("DAV"), date.c_str());
    f4assign_long(ItemField("REK"), rec);
    // Each line is stored at once, so after a failure the lines already visited keep their new
    // stamp.
    return d4write(p, d4recno(p)) == 0 && d4flush(p) == 0 ? 0 : -1;
  });
}

int CompareReceiptTotals(const ReceiptTotals& t) {
  // Sums of doubles drift by tiny fractions, so both sides are rounded to two decimals before
  // comparing.
  const bool agree = R2(t.net) == R2(f4double(ReceiptField("NET"))) &&
                     R2(t.vat) == R2(f4double(ReceiptField("VAT"))) &&
                     R2(t.gross) == R2(f4double(ReceiptField("BRU")));
  return agree ? 0 : -1;
}

int StampAndCheckReceiptItems() {
  ReceiptTotals totals;
  // Stamping comes first, so the lines are already written even when the totals then turn out to
  // differ.
  if (StampReceiptItems(&totals) != 0) return -1;
  if (CompareReceiptTotals(totals) == 0) return 0;
  MessageWindow(kMwWarning, MSGID(kMsgTotalsDiffer), MSGID(kMsgCheckPositions), nullptr);
  return -1;
}

int DeleteReceiptItems() {
  DbfTable* p = ItemsTable();
  const long rec = f4long(ReceiptField("REC"));
  int result = 0;
  // Seeks the first remaining line afresh each round and finishes when the seek reports none.
  for (bool first = true;; first = false) {
    const int rc = SeekFirstReceiptItem(rec);
    if (rc == 3) break;
    if (rc != 0) {
      result = first ? -1 : result;
      break;
    }
    // Only lines with STA 'T' and ZRP 1 touch the stock, with the quantity negated: ILO 3 is
    // passed as -3. If that update fails, the line stays undeleted and the loop stops.
    if (f4ptr(ItemField("STA"))[0] == 'T' && f4long(ItemField("ZRP")) == 1) {
      const std::string code = Text(ItemField("KOT")), name = Text(ItemField("NA1"));
      if (goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), -N("ILO"), 1) != 0) {
        result = -1;
        break;
      }
      f4assign_char(ItemField("STA"), 'N');
    }
    // d4delete only marks the buffered record; the write stores the mark together with the changed
    // STA.
    d4delete(p);
    if (d4write(p, d4recno(p)) != 0 || d4flush(p) != 0) {
      result = -1;
      break;
    }
  }
  // The loop leaves by break, never by return, so this runs after failures too.
  goods::CloseStockUpdateWindow(1);
  return result;
}
