// The price arithmetic of a goods item (see goods_prices.h).
#include "common/goods/goods_prices.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/goods/catalogue_browse.h"
#include "common/goods/goods_pages.h"
#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/identifiers.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace goods {

namespace {

constexpr unsigned kMsgMarginsFollow = 20038;  // "Czy aktualizować marże wg nowej ceny sprzedaży ?"
constexpr unsigned kMsgMarkDown = 20047;       // "Czy przecenić towary ?"
constexpr unsigned kMsgRecalc = 20049;         // "Czy przeliczyć spis towarów ?"

// The fields of one sale price: net, gross, value net, value gross, margin.
struct PriceFields {
  int net, gross, valueNet, valueGross, margin;
};
// Indexed by PriceLetter, so the rows have to stay in the order A, B, C: kPrices[kPriceB] is the
// second row, with CBN as its net price and MRB as its margin.
constexpr PriceFields kPrices[3] = {
    {kCsn, kCsb, kWsn, kWsb, kMra}, {kCbn, kCbb, kWbn, kWbb, kMrb}, {kCcn, kCcb, kWcn, kWcb, kMrc}};

double D(int i) { return f4double(G(i)); }
void Set(int i, double v) { f4assign_double(G(i), v); }
bool NetIsBase() { return f4char(G(kTrc)) == 'T'; }

// Any option value other than 'N' leaves the margin fields open for editing; GoodsMarkdownItem is
// stricter and asks its margin question only on 'T'.
bool MarginsFromPurchase() { return StockParams.priceFromMargin != 'N'; }

// A negative amount typed is refused with the validator's message.
bool Refused(EntryField* field) { return field && valid_wart_nieujemna(field) != 0; }

// Common end of the validators: the screen is redrawn because they change fields other than the
// one being typed in, and 0 accepts the entry.
int Done() {
  RedrawInputFields();
  return 0;
}

// The refusal comes first, so a negative amount changes no other field. Gross is derived only when
// net is the base: net 100 at 23% stores 123. With gross as the base, a typed net price changes
// just the stock values. The typed price itself is not rounded here, and the margin is left as it
// was.
int ValidSaleNet(EntryField* field, PriceLetter letter) {
  if (Refused(field)) return -1;
  const PriceFields& p = kPrices[letter];
  if (NetIsBase()) Set(p.gross, RoundSalePrice(D(p.net) * (1 + D(kVss) / 100)));
  UpdateSaleValues(letter);
  return Done();
}

// Mirror of ValidSaleNet: the net price follows only when gross is the base, so gross 123 at 23%
// gives 123 * 100 / 123 = 100.
int ValidSaleGross(EntryField* field, PriceLetter letter) {
  if (Refused(field)) return -1;
  const PriceFields& p = kPrices[letter];
  if (!NetIsBase()) Set(p.net, RoundSalePrice(D(p.gross) * 100 / (D(kVss) + 100)));
  UpdateSaleValues(letter);
  return Done();
}

// The typed text of a control as a number, written back formatted.
double TypedNumber(EntryField* field, char* buffer) {
  // Text without a leading number counts as 0. At most the field's width is copied back and no
  // terminator is added, so the buffer keeps its fixed length.
  double value = std::strtod(buffer, nullptr);
  if (field && field->width > 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", field->width, field->decimals, value);
    std::memcpy(buffer, text, std::strlen(text) < static_cast<std::size_t>(field->width) + 1
                                  ? std::strlen(text)
                                  : static_cast<std::size_t>(field->width));
    EntryShowEditBuffer();
  }
  return value;
}

// ---- the markdown and the recalculation ----------------------------------------------

MarkdownRates g_rates{};
// Set by MarkDownGoods before its pass, because ForEachListed calls its routine without arguments
// and MarkDownOne has no other way to receive them.
bool g_marginsFollow = false;

// A margin of a price over the purchase price, kept only inside (-100, 1000).
void FollowMargin(int margin, int net) {
  // A purchase price of 0 gives no ratio, so the stored margin stays. Otherwise purchase 80 and
  // net 100 give (100 / 80 - 1) * 100 = 25. A result outside the limits also leaves the old margin
  // standing.
  double purchase = D(kCzn);
  if (purchase == 0) return;
  double m = (D(net) / purchase - 1) * 100;
  if (m < 1000 && m > -100) Set(margin, m);
}

// Net and gross are each multiplied by the same factor instead of one being derived from the
// other; a rate of -10 gives 0.9, so 50 becomes 45. The results do not go through RoundSalePrice.
void MarkDownOne() {
  const double factors[3] = {1 + g_rates.a / 100, 1 + g_rates.b / 100, 1 + g_rates.c / 100};
  double quantity = D(kIlo);
  for (int l = 0; l < 3; ++l) {
    const PriceFields& p = kPrices[l];
    double net = ZerujMinusowe(D(p.net) * factors[l]);
    double gross = ZerujMinusowe(factors[l] * D(p.gross));
    // Has to run before the new gross price is stored, since it compares with the old one. Only
    // price A sets the marker, and a difference that vanishes at four places does not count as a
    // change.
    if (l == kPriceA && StockParams.markOnChange == 'T' && ROUND(gross, 4) != ROUND(D(p.gross), 4))
      f4assign_char(G(kZna), kMarker);
    Set(p.net, net);
    Set(p.gross, gross);
    // A negative stock counts as none for the values, as everywhere else.
    Set(p.valueNet, ZerujMinusowe(net * quantity));
    Set(p.valueGross, ZerujMinusowe(quantity * gross));
  }
  // Runs after the loop because FollowMargin reads the net prices back from the record and needs
  // the new ones.
  if (g_marginsFollow)
    for (const PriceFields& p : kPrices) FollowMargin(p.margin, p.net);
}

// The derived price is stored before the value that depends on it: with gross as the base, net
// comes first and then its value; with net as the base, gross is computed just ahead of its value.
// At 23%, gross 123 gives net 100.
void RecalcPricePair(const PriceFields& p, double quantity, double rate) {
  if (!NetIsBase()) Set(p.net, D(p.gross) / (1 + rate / 100));
  Set(p.valueNet, ZerujMinusowe(quantity * D(p.net)));
  if (NetIsBase()) Set(p.gross, D(p.net) * (1 + rate / 100));
  Set(p.valueGross, ZerujMinusowe(quantity * D(p.gross)));
}

// The order matters, as every step reads fields set by an earlier one: the purchase rate before
// the purchase gross price, that price before its value, and the sale rate before the three price
// pairs. The purchase net price and the margins are not changed.
void RecalcOne() {
  double quantity = D(kIlo);
  Set(kVzs, VatRateOfKind(f4int(G(kVzt))));
  Set(kCzb, D(kCzn) * (1 + D(kVzs) / 100));
  Set(kWzn, ZerujMinusowe(D(kCzn) * quantity));
  Set(kWzb, ZerujMinusowe(quantity * D(kCzb)));
  Set(kVss, VatRateOfKind(f4int(G(kVst))));
  for (const PriceFields& p : kPrices) RecalcPricePair(p, quantity, D(kVss));
}

// The markdown window: three rates, Enter accepts.
bool AskMarkdownRates(MarkdownRates* rates) {
  // A window that cannot be defined counts as a cancelled question, so the caller changes no
  // record. The three rates sit on rows 1, 3 and 5 and are read straight into the caller's struct.
  int remembered = w4select(-1);
  int w = DefineAutoModyfikacjaWindow(4, 32, 9, 48, nullptr);
  if (w < 0) return false;
  w4activate(w);
  const char* labels[3] = {" Stopa przeceny dla A  -       [%]", " Stopa przeceny dla B  -       [%]",
                           " Stopa przeceny dla C  -       [%]"};
  double* values[3] = {&rates->a, &rates->b, &rates->c};
  for (int i = 0; i < 3; ++i) {
    w4(1 + 2 * i, 1, labels[i]);
    g4double(1 + 2 * i, 26, values[i]);
    g4picture("###.#");
  }
  return ReadWindowAndClose(w, remembered) != kKeyEsc;
}

void Redraw() {
  // Nothing happens without a current browse. An empty list is redrawn from 0, any other from the
  // record the table stands on.
  if (BrowseDefinition* b = CurrentBrowse()) browse_call(0, b->empty ? 0 : d4recno(b->table));
}

}  // namespace

double RoundSalePrice(double value) { return ROUND(value, StockParams.roundPrices == 'T' ? 2 : 4); }

// Kinds outside the list give 0 without asking VatRateOfKind. The register hands this function to
// the coded fields as their source of rates.
double GoodsRateOfKind(int kind) {
  switch (kind) {
    case kVatBasic:
    case kVatReduced1:
    case kVatReduced2:
    case kVatFarmersRefund:
    case kVatTaxi: return VatRateOfKind(kind);
    default: return 0;
  }
}

// Reads both prices from the record, so they must be stored before the call; the same holds for
// UpdateSaleValues.
void UpdatePurchaseValues() {
  Set(kWzn, ZerujMinusowe(D(kIlo) * D(kCzn)));
  Set(kWzb, ZerujMinusowe(D(kIlo) * D(kCzb)));
}

void UpdateSaleValues(PriceLetter letter) {
  const PriceFields& p = kPrices[letter];
  Set(p.valueNet, ZerujMinusowe(D(kIlo) * D(p.net)));
  Set(p.valueGross, ZerujMinusowe(D(kIlo) * D(p.gross)));
}

void UpdateAllValues() {
  UpdatePurchaseValues();
  for (int l = 0; l < 3; ++l) UpdateSaleValues(static_cast<PriceLetter>(l));
}

// The second price is computed from the first one after rounding, so the stored pair agrees.
// Purchase 100, margin 20 and rate 23 give net 120 and gross 147.60; with gross as the base,
// 147.60 comes first and 14760 / 123 leads back to 120. The margin field and the stock values are
// left to the caller.
void PriceFromMargin(PriceLetter letter, double margin) {
  const PriceFields& p = kPrices[letter];
  double base = D(kCzn) * (1 + margin / 100);
  double rate = D(kVss);
  if (NetIsBase()) {
    double net = RoundSalePrice(ZerujMinusowe(base));
    Set(p.net, net);
    Set(p.gross, RoundSalePrice(net * (1 + rate / 100)));
  } else {
    double gross = RoundSalePrice(ZerujMinusowe(base * (1 + rate / 100)));
    Set(p.gross, gross);
    Set(p.net, RoundSalePrice(gross * 100 / (rate + 100)));
  }
}

// Joins the price to its values, which PriceFromMargin alone would leave at the old price.
void ApplyMarginA(double margin) {
  PriceFromMargin(kPriceA, margin);
  UpdateSaleValues(kPriceA);
}
void ApplyMarginB(double margin) {
  PriceFromMargin(kPriceB, margin);
  UpdateSaleValues(kPriceB);
}
void ApplyMarginC(double margin) {
  PriceFromMargin(kPriceC, margin);
  UpdateSaleValues(kPriceC);
}

void ApplyStoredMargins() {
  ApplyMarginA(D(kMra));
  ApplyMarginB(D(kMrb));
  ApplyMarginC(D(kMrc));
}

// Unlike the sale validators, this one also rounds the typed price, and it derives gross from the
// rounded figure. The sale prices do not move; that takes F7 in PurchasePriceRecalcKey.
int ValidPurchaseNet(EntryField* field) {
  if (Refused(field)) return -1;
  double rate = D(kVzs);
  Set(kCzn, RoundSalePrice(D(kCzn)));
  Set(kCzb, RoundSalePrice(D(kCzn) * (1 + rate / 100)));
  UpdatePurchaseValues();
  return Done();
}

int ValidPurchaseGross(EntryField* field) {
  if (Refused(field)) return -1;
  Set(kCzb, RoundSalePrice(D(kCzb)));
  Set(kCzn, RoundSalePrice(D(kCzb) * 100 / (D(kVzs) + 100)));
  UpdatePurchaseValues();
  return Done();
}

int ValidSaleNetA(EntryField* f) { return ValidSaleNet(f, kPriceA); }
int ValidSaleGrossA(EntryField* f) { return ValidSaleGross(f, kPriceA); }
int ValidSaleNetB(EntryField* f) { return ValidSaleNet(f, kPriceB); }
int ValidSaleGrossB(EntryField* f) { return ValidSaleGross(f, kPriceB); }
int ValidSaleNetC(EntryField* f) { return ValidSaleNet(f, kPriceC); }
int ValidSaleGrossC(EntryField* f) { return ValidSaleGross(f, kPriceC); }

int QuantityChanged(EntryField*) {
  UpdateAllValues();
  return Done();
}

// Expects the new rate to be in VZS already. The net price is kept, so only the gross price and
// its value change.
int PurchaseVatKindChanged(EntryField*) {
  Set(kCzb, D(kCzn) + ProcentKwoty(G(kCzn), G(kVzs)));
  Set(kWzb, ZerujMinusowe(D(kIlo) * D(kCzb)));
  return Done();
}

// The base side is kept and the other follows. When the rate goes from 23 to 8, net 100 gives
// gross 108; with gross 123 as the base, net becomes 113.89 when rounding to two places.
void SalePricesAfterRateChange() {
  double rate = D(kVss);
  if (NetIsBase()) {
    double f = 1 + rate / 100;
    for (const PriceFields& p : kPrices) Set(p.gross, RoundSalePrice(D(p.net) * f));
  } else {
    double f = 100 / (rate + 100);
    for (const PriceFields& p : kPrices) Set(p.net, RoundSalePrice(D(p.gross) * f));
  }
  for (int l = 0; l < 3; ++l) UpdateSaleValues(static_cast<PriceLetter>(l));
}

int SaleVatKindChanged(EntryField*) {
  SalePricesAfterRateChange();
  return Done();
}

// The letter is checked before it is used as an index into kPrices. F7 works from the text still
// in the edit buffer, and -1 replaces the key once it has been handled. The F7 hint is removed
// only on a key that leaves the field.
int PriceFieldRecalcKey(EntryField* field, char* buffer, long letter) {
  set_fun_help("F7", "Przelicz", 7);
  int key = g4char();
  if (key == kKeyF7 && letter >= kPriceA && letter <= kPriceC) {
    double margin = TypedNumber(field, buffer);
    PriceFromMargin(static_cast<PriceLetter>(letter), margin);
    UpdateSaleValues(static_cast<PriceLetter>(letter));
    RedrawInputFields();
    PushKeyMessage(kKeyEnter, 3);
    key = -1;
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) remove_fun_help("F7");
  return key;
}

// The typed price goes into the record first, because ApplyStoredMargins reads it from there and
// not from the buffer. The purchase gross price is not touched here; ValidPurchaseNet derives it.
int PurchasePriceRecalcKey(EntryField* field, char* buffer, long) {
  set_fun_help("F7", "Przelicz", 7);
  int key = g4char();
  if (key == kKeyF7) {
    Set(kCzn, TypedNumber(field, buffer));
    ApplyStoredMargins();
    RedrawInputFields();
    key = -1;
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) remove_fun_help("F7");
  return key;
}

int SetSalePrices() {
  int remembered = w4select(-1);
  int w = DefineAutoModyfikacjaWindow(2, 0, 20, 80, "USTALENIE CEN SPRZEDAŻY"_cp);
  if (w < 0) return -1;
  w4activate(w);
  PaintGoodsPage(GoodsSalePricesPage, kSalePricesPageLines);
  // Shown: code, names, the purchase prices and the price base.
  w4field(0, 7, G(kKod));
  for (int i = 0; i < 6; ++i) w4field(1 + i, 7, G(kNa1 + i));
  w4field(8, 16, G(kCzn));
  w4field(8, 29, G(kCzb));
  w4field(9, 26, G(kTrc));
  EditCtrlDefinition controls[10];
  ResetEditCtrlDefinition(controls, sizeof controls);
  const bool margins = MarginsFromPurchase();
  // Each row defines margin, net and gross in that order, which is what the three Enter keys
  // pushed by PriceFieldRecalcKey walk through. With option 'N' the margin is disabled while both
  // prices stay open.
  for (int l = 0; l < 3; ++l) {
    const PriceFields& p = kPrices[l];
    EditCtrlDefinition* e = DefineEditCtrl(12 + l, 9, Gp(p.margin), kEditField | (margins ? 0u : static_cast<uint32_t>(kEditDisabled)));
    e->call = PriceFieldRecalcKey;
    e->callValue = l;
    static const EntryValidRoutine nets[3] = {ValidSaleNetA, ValidSaleNetB, ValidSaleNetC};
    static const EntryValidRoutine grosses[3] = {ValidSaleGrossA, ValidSaleGrossB, ValidSaleGrossC};
    DefineEditCtrl(12 + l, 16, Gp(p.net), kEditField)->valid = nets[l];
    DefineEditCtrl(12 + l, 29, Gp(p.gross), kEditField)->valid = grosses[l];
  }
  add_help_line();
  set_fun_help("F2", "Zapisz", 2);
  int rc = build_get_struct(0, controls, 112);
  remove_help_line();
  w4deactivate(w);
  w4close(w);
  w4select(remembered);
  return rc == 0 ? 0 : -1;
}

// Any start result other than 0 and 2 means no record is processed, yet the result is still 0. A
// failed write stops the loop but not the cleanup below, so the table is flushed and unlocked
// either way.
int ForEachListed(DbfTable* t, ScanFilterRoutine filter, intptr_t value, void (*apply)()) {
  TableScan scan{};
  int rc = InitDbScan(&scan, t, filter, value, kScanSaveRecord | kScanLock | kScanTop);
  if (rc == 2) return 2;
  int result = 0;
  if (rc == 0) {
    for (;;) {
      apply();
      if (d4write(t, d4recno(t)) != 0) {
        result = -1;
        break;
      }
      if (x4skip(&scan, 1) != 0) break;
    }
  }
  d4flush(t);
  DbScan(&scan, kScanUnlock | kScanBack | kScanFreeRecord);
  return result;
}

// The rates and the flag must be in place before the pass starts. A lock that was not had, 2 from
// ForEachListed, is reported as -1 like a failed write.
int MarkDownGoods(ScanFilterRoutine filter, intptr_t value, MarkdownRates rates, bool marginsFollow) {
  g_rates = rates;
  g_marginsFollow = marginsFollow;
  return ForEachListed(GoodsBinding.table, filter, value, MarkDownOne) == 0 ? 0 : -1;
}

int RecalcGoods(ScanFilterRoutine filter, intptr_t value) {
  return ForEachListed(GoodsBinding.table, filter, value, RecalcOne) == 0 ? 0 : -1;
}

int GoodsMarkdownItem(int) {
  MarkdownRates rates{};
  if (!AskMarkdownRates(&rates)) return 0;
  bool follow = false;
  // Esc here only means that the margins stay as they are; Esc at the next question gives up the
  // whole markdown.
  if (StockParams.priceFromMargin == 'T') follow = Pytanie(MSGID(kMsgMarginsFollow)) != kKeyEsc;
  if (Pytanie(MSGID(kMsgMarkDown)) == kKeyEsc) return 0;
  // The pass takes the filter of the list on screen, so records hidden by it keep their prices.
  // Without a browse it runs with no filter.
  BrowseDefinition* b = CurrentBrowse();
  MarkDownGoods(b ? b->filter : nullptr, b ? b->filterValue : 0, rates, follow);
  Redraw();
  return 0;
}

int RecalcGoodsItem(int) {
  if (Pytanie(MSGID(kMsgRecalc)) == kKeyEsc) return 0;
  BrowseDefinition* b = CurrentBrowse();
  RecalcGoods(b ? b->filter : nullptr, b ? b->filterValue : 0);
  Redraw();
  return 0;
}

}  // namespace goods
