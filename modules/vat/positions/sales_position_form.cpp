/*
 * Computes the amounts of one sales position and runs its entry form, its panel and the columns of
 * its list. Amounts live in the fields of the bound position record, and each routine reads them
 * there and writes its results back, so the order of the steps matters. A validator of the form
 * runs the chain for the changed field in the net or gross mode, then the form is redrawn from the
 * record. The key routines open picks or step over closed fields. The routines of the form find
 * their modes and texts through CurrentSalesPositions, which must point to the definition in use
 * while the form runs.
 */
#include "modules/vat/positions/sales_position_form.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/numbering/document_names.h"
#include "modules/vat/positions/goods_pick.h"
#include "modules/vat/positions/positions_fields.h"
#include "modules/vat/positions/sales_positions.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/sales/sales_fields.h"

// Entry callbacks get only their field and buffer, so the definition reaches them through this
// pointer. Modes() and most key routines read it without a null test; it has to be set before the
// form opens.
SalesPositionsBrowseDef* CurrentSalesPositions = nullptr;

namespace {

constexpr unsigned kMsgValueLimit = 20160;  // "Przekroczona maks. wartość %s !"
constexpr double kValueLimit = 100000000.0;
enum : unsigned {
  kMsgTooMuch = 68,    // "Za duża ilość towaru."
  kMsgTooLittle = 69,  // "Za mała ilość towaru w magazynie."
};

// The short readers and writers below work on the position record by field name, so a value set by
// one step is what the next step reads.
DbfField* I(const char* name) { return BoundField(&SalesItemsBinding, name); }
double N(const char* name) { return f4double(I(name)); }
int Int(const char* name) { return static_cast<int>(f4long(I(name))); }
char C(const char* name) { return f4char(I(name)); }
void Set(const char* name, double v) { f4assign_double(I(name), v); }
void SetInt(const char* name, int v) { f4assign_int(I(name), v); }

int Year() { return MainOptions.workingYear; }
double R2(double x) { return ROUND(x, 2); }
// Unit prices: to the grosz by register option 124, else to 4 places.
double P(double x) { return ROUND(x, RegisterOptions.roundSalesPrices == 'T' ? 2 : 4); }
double NotBelowZero(double x) { return x < 0 ? 0 : x; }
bool MarginFm(const SalesPositionModes& m) { return m.documentKind == 8; }

// The limit of a value computed from quantity x price: "Przekroczona
// maks. wartość <what> !".
bool OverLimit(double value, const char* what) {
  // The bound itself is refused: 99999999.99 passes, 100000000.00 does not, and the same holds for
  // negative values. The chains ask before they write, so a refused entry leaves the computed
  // fields as they were.
  if (std::fabs(value) < kValueLimit) return false;
  MessageWindow(kMwWarning, PrintfQStr(MSGID(kMsgValueLimit), what), nullptr);
  return true;
}

}  // namespace

// ---- modes and defaults ------------------------------------------------------------------

SalesPositionModes SalesModesOfDocument(int documentKind, int priceMode) {
  SalesPositionModes m{};
  m.documentKind = documentKind;
  // Any price mode other than 2 counts as the net mode.
  m.priceMode = priceMode == 2 ? 2 : 1;
  const int stm = SdInt(kSdSTM);
  // Sale type 4 keeps the full form even when the register works without goods data, because its
  // positions need the goods or service choice that only the full form has.
  m.simpleForm = stm != 4 && (RegisterOptions.noGoodsData == 'T' || documentKind == 5) ? 1 : 0;
  m.correction = documentKind == 3 || documentKind == 4 ? 1 : 0;
  // A correction counts as a margin one also when the document carries TYM 8, since its own kind
  // is then 3 or 4.
  m.margin = IsMarginSalesDocument() || (m.correction && SdInt(kSdTYM) == 8) ? 1 : 0;
  return m;
}

// The kind follows the sale type of the document. For type 1 the exemption of option 103 goes
// before the usual kind of the register, and a usual kind below 1 means the basic one. The other
// types depend on the year: type 2 gives the zero kind from 2024 on, but before that the zero
// export kind, or not subject when TTR is 'T'.
int DefaultSalesVatKind() {
  const int stm = SdInt(kSdSTM);
  const bool exempt = RegisterOptions.option103 == 2 || RegisterOptions.option103 == 3;
  const int usual = RegisterOptions.salesVatKind >= 1 ? RegisterOptions.salesVatKind : kVatBasic;
  if (stm == 1) return exempt ? kVatExempt : usual;
  if (Year() >= 2024) {
    switch (stm) {
      case 2: case 3: case 7: case 8: case 9: return kVatZero;
      case 5: case 6: return kVatNotSubject;
      default: return kVatBasic;
    }
  }
  if (stm == 2) return SdChar(kSdTTR) == 'T' ? kVatNotSubject : kVatZeroExport;
  if (stm == 4) return kVatBasic;
  return kVatZeroExport;
}

// Corrections count by the change of quantity, the others by the quantity itself. With ILO 4 and
// KILO 3, ILK is -1, and that is the answer for document kinds 3 and 4.
double SalesPositionQuantity(int documentKind) {
  const bool own = documentKind == 1 || documentKind == 2 || (documentKind >= 5 && documentKind <= 9);
  return N(own ? "ILO" : "ILK");
}

// A negative discount is a surcharge: -5 makes the price factor 1.05. Values outside the range are
// cut to its ends, so -12 becomes -9.9 and 100 becomes 99.9.
double DiscountWithinField(double percent) {
  if (percent <= -10) return -9.9;
  if (percent > 99.9) return 99.9;
  return percent;
}

// ---- the net mode ------------------------------------------------------------------------

namespace {

// After a net value from quantity and price: a position not subject to
// VAT (kinds 7 and 10) leaves the sales structure.
void LeaveStructureIfNotSubject() {
  const int kind = Int("VAT");
  if (kind == kVatNotSubject || kind == kVatNotSubjectDeductible) f4assign_char(I("CSS"), 'N');
}

}  // namespace

// Gross is the sum of the stored net and VAT, never a product of its own, so the three agree to
// the grosz. In a correction the differences are after minus before: WNE 100 and KWNE 80 give KRN
// -20.
void SumPositionGross(const SalesPositionModes& m) {
  Set("WAB", R2(N("WNE") + N("WAV")));
  if (m.correction) {
    Set("KRN", R2(N("KWNE") - N("WNE")));
    Set("KRV", R2(N("KWAV") - N("WAV")));
  }
}

// Starts from the stored WNE, CNR and CNB, which the callers must set first. VAT comes from the
// net value and not from the unit price: WNE 27.00 at 23% gives WAV 6.21 and WAB 33.21. The gross
// prices are derived for their fields only and do not enter the value.
void NetToGross(const SalesPositionModes& m) {
  const double vas = N("VAS");
  const double f = (vas + 100) * 0.01;
  Set("CBR", P(N("CNR") * f));
  Set("CBB", P(f * N("CNB")));
  double vat = R2(vas * N("WNE") * 0.01);
  if (MarginFm(m)) vat = NotBelowZero(vat);
  Set("WAV", vat);
  SumPositionGross(m);
}

// Each step uses the rounded result of the one before: CNB 10.00 with a 10% discount gives CNR
// 9.00, and 3 pieces give WNE 27.00. The limit is tested before the first write, so -1 leaves the
// record unchanged.
int NetFromListPrice(const SalesPositionModes& m) {
  const double cnb = RegisterOptions.roundSalesPrices == 'T' ? R2(N("CNB")) : N("CNB");
  const double cnr = P((1 - N("RAS") * 0.01) * cnb);
  const double wne = R2(cnr * N("ILO"));
  if (OverLimit(wne, "netto")) return -1;
  Set("CNB", cnb);
  Set("CNR", cnr);
  Set("WNE", wne);
  LeaveStructureIfNotSubject();
  NetToGross(m);
  return 0;
}

// Here the price after discount was typed, so CNB and RAS are left alone; they need not multiply
// out to CNR afterwards.
int NetFromPriceAfterDiscount(const SalesPositionModes& m) {
  const double wne = R2(N("CNR") * N("ILO"));
  if (OverLimit(wne, "netto")) return -1;
  Set("WNE", wne);
  LeaveStructureIfNotSubject();
  NetToGross(m);
  return 0;
}

// ---- the gross mode ----------------------------------------------------------------------

void GrossToNet(const SalesPositionModes& m) {
  // The unit prices are divided by the quantity, so a quantity of zero or less counts as 1 to
  // avoid a division by zero.
  const double q = N("ILO") > 0 ? N("ILO") : 1;
  const double vas = N("VAS");
  const double d = vas / (vas + 100);
  const double wab = N("WAB");
  // VAT is taken out of the gross value: WAB 123.00 at 23% gives 23.00. For document kind 8 only
  // the part above the purchase value is taxed, and a sale below it gives no VAT: WAB 200.00 with
  // ZFM 77.00 leaves 123.00 and again 23.00 of VAT.
  const double vat = MarginFm(m) ? NotBelowZero(R2(d * (wab - N("ZFM")))) : R2(wab * d);
  Set("WAV", vat);
  // CNR uses the VAT share of the whole gross value even for document kind 8. With WAB 123.00, 23%
  // and 2 pieces it is 50.
  Set("CNR", P((wab - R2(wab * d)) / q));
  // The list price is split through its rounded value as well, so that CNB and CNR come out equal
  // when there is no discount.
  const double value = R2(q * N("CBB"));
  Set("CNB", P((value - R2(d * value)) / q));
  Set("WNE", R2(wab - vat));
}

// Net here is the margin without its VAT: WAB 200.00, ZFM 77.00 and 23% give WAV 23.00 and WNE
// 100.00. In the net mode WAV is kept as it stands and only WNE is recomputed. A loss gives no
// VAT, and WNE is then negative.
void RecalcMarginPosition(const SalesPositionModes& m) {
  if (m.simpleForm) SimpleFormPrices();
  const double wab = N("WAB"), zfm = N("ZFM");
  if (m.priceMode == 2) {
    const double vas = N("VAS");
    Set("WAV", NotBelowZero(R2((wab - zfm) * vas / (vas + 100))));
  }
  Set("WNE", R2(wab - (zfm + N("WAV"))));
}

// The gross counterpart of NetFromListPrice: the discount is applied to the gross price, the
// product is checked against the limit and stored, and GrossToNet takes net and VAT out of it. A
// margin position still needs RecalcMarginPosition afterwards, since GrossToNet does not subtract
// the purchase value from WNE.
int GrossFromListPrice(const SalesPositionModes& m) {
  const double cbb = RegisterOptions.roundSalesPrices == 'T' ? R2(N("CBB")) : N("CBB");
  const double cbr = P((1 - N("RAS") * 0.01) * cbb);
  const double wab = R2(cbr * N("ILO"));
  if (OverLimit(wab, "brutto")) return -1;
  Set("CBB", cbb);
  Set("CBR", cbr);
  Set("WAB", wab);
  GrossToNet(m);
  return 0;
}

int GrossFromPriceAfterDiscount(const SalesPositionModes& m) {
  const double wab = R2(N("CBR") * N("ILO"));
  if (OverLimit(wab, "brutto")) return -1;
  Set("WAB", wab);
  GrossToNet(m);
  return 0;
}

// The value form has no quantity or price fields, so the value stands as one piece without
// discount. The recalculation that follows replaces the prices of the other side, which are copied
// here from values not yet computed.
void SimpleFormPrices() {
  Set("ILO", 1);
  Set("CNB", N("WNE"));
  Set("CBB", N("WAB"));
  Set("RAS", 0);
  Set("CNR", N("WNE"));
  Set("CBR", N("WAB"));
}

void SimpleFormCorrectionPrices() {
  Set("KILO", 1);
  Set("KCNB", N("KWNE"));
  Set("KCBB", N("KWAB"));
  Set("KRAS", 0);
  Set("KCNR", N("KWNE"));
  Set("KCBR", N("KWAB"));
}

// ---- the column after the correction --------------------------------------------------

void SumCorrectionGross(const SalesPositionModes&) {
  Set("KWAB", R2(N("KWNE") + N("KWAV")));
  Set("KRV", R2(N("KWAV") - N("WAV")));
  Set("KRN", R2(N("KWNE") - N("WNE")));
}

// The net chain for the column after the correction. It uses its own rate KVAS, so a correction
// may change the rate alone: KWNE 100.00 at 8% gives KWAV 8.00, and against a WAV of 23.00 KRV is
// -15.00.
void CorrectionNetToGross(const SalesPositionModes& m) {
  const double kvas = N("KVAS");
  const double f = (kvas + 100) * 0.01;
  Set("KCBR", P(N("KCNR") * f));
  Set("KCBB", P(f * N("KCNB")));
  Set("KWAV", R2(kvas * N("KWNE") * 0.01));
  SumCorrectionGross(m);
}

int CorrectionNetFromListPrice(const SalesPositionModes& m) {
  const double kcnb = RegisterOptions.roundSalesPrices == 'T' ? R2(N("KCNB")) : N("KCNB");
  const double kcnr = P((1 - N("KRAS") * 0.01) * kcnb);
  const double kwne = R2(kcnr * N("KILO"));
  if (OverLimit(kwne, "korekty netto")) return -1;
  Set("KCNB", kcnb);
  Set("KCNR", kcnr);
  Set("KWNE", kwne);
  CorrectionNetToGross(m);
  return 0;
}

int CorrectionNetFromPriceAfterDiscount(const SalesPositionModes& m) {
  const double kwne = R2(N("KCNR") * N("KILO"));
  if (OverLimit(kwne, "korekty netto")) return -1;
  Set("KWNE", kwne);
  CorrectionNetToGross(m);
  return 0;
}

// For a margin document the purchase value RE2 is taken off before the split: KWAB 200.00, RE2
// 77.00 and 23% give KWAV 23.00 and KWNE 100.00. A negative base gives no VAT and goes whole into
// KWNE. The differences come last because they read both new values.
void CorrectionGrossSplit(const SalesPositionModes& m) {
  const double base = m.margin ? N("KWAB") - N("RE2") : N("KWAB");
  const double kvas = N("KVAS");
  const double vat = NotBelowZero(R2(base * kvas / (kvas + 100)));
  Set("KWAV", vat);
  Set("KWNE", R2(base - vat));
  Set("KRN", R2(N("KWNE") - N("WNE")));
  Set("KRV", R2(N("KWAV") - N("WAV")));
}

// Sets the net prices from the gross value and then leaves value, VAT and differences to
// CorrectionGrossSplit. A quantity of zero, as when all goods are returned, is divided as 1.
void CorrectionGrossToNet(const SalesPositionModes& m) {
  const double q = N("KILO") > 0 ? N("KILO") : 1;
  const double kvas = N("KVAS");
  const double d = kvas / (kvas + 100);
  const double kwab = N("KWAB");
  Set("KCNR", P((kwab - R2(kwab * d)) / q));
  const double value = R2(q * N("KCBB"));
  Set("KCNB", P((value - R2(d * value)) / q));
  CorrectionGrossSplit(m);
}

// Same order as GrossFromListPrice on the fields after the correction. The fields before the
// correction are only read, for the differences.
int CorrectionGrossFromListPrice(const SalesPositionModes& m) {
  const double kcbb = RegisterOptions.roundSalesPrices == 'T' ? R2(N("KCBB")) : N("KCBB");
  const double kcbr = P((1 - N("KRAS") * 0.01) * kcbb);
  const double kwab = R2(kcbr * N("KILO"));
  if (OverLimit(kwab, "korekty brutto")) return -1;
  Set("KCBB", kcbb);
  Set("KCBR", kcbr);
  Set("KWAB", kwab);
  CorrectionGrossToNet(m);
  return 0;
}

int CorrectionGrossFromPriceAfterDiscount(const SalesPositionModes& m) {
  const double kwab = R2(N("KCBR") * N("KILO"));
  if (OverLimit(kwab, "korekty brutto")) return -1;
  Set("KWAB", kwab);
  CorrectionGrossToNet(m);
  return 0;
}

// ---- the sale type -----------------------------------------------------------------------

int SwitchSaleType(const SalesPositionModes& m) {
  // Types 1 and 6 change places, and so do 2 and 5, each with the VAT kind that goes with the new
  // type. Any other type answers 1 with nothing changed.
  int type = Int("STM"), kind;
  switch (type) {
    case 1: type = 6, kind = kVatNotSubject; break;
    case 6: type = 1, kind = kVatReduced1; break;
    case 2: type = 5, kind = kVatNotSubject; break;
    case 5: type = 2, kind = kVatZero; break;
    default: return 1;
  }
  const double rate = VatRateOfKind(kind);
  // The values as the fields hold them: each rounded to the grosz, the
  // gross the sum of the other two.
  double net, vat, gross;
  if (m.priceMode == 2) {
    // The value is made again from quantity and price after discount, on the side the price mode
    // rules: 2 pieces at a gross price of 61.50 and 23% give 123.00, 23.00 and 100.00. All is kept
    // in locals until the limit has been passed, so -1 leaves type, kind and amounts together as
    // they were.
    gross = R2(N("ILO") * N("CBR"));
    if (OverLimit(gross, "brutto")) return -1;
    vat = R2(gross * rate / (rate + 100));
    net = R2(gross - vat);
  } else {
    net = R2(N("ILO") * N("CNR"));
    if (OverLimit(net, "netto")) return -1;
    vat = R2(rate * 0.01 * net);
    gross = R2(net + vat);
  }
  SetInt("STM", type);
  SetInt("VAT", kind);
  Set("VAS", rate);
  Set("WNE", net);
  Set("WAV", vat);
  Set("WAB", gross);
  return 0;
}

// ---- the display texts -------------------------------------------------------------------

namespace {

// The buffer needs width + 1 bytes. Longer text is cut and shorter text is filled with blanks, so
// nothing of a former text stays on the screen; a null text gives blanks.
void CopyText(char* buffer, std::size_t width, const char* text) {
  std::memset(buffer, ' ', width);
  buffer[width] = '\0';
  if (!text) return;
  std::size_t len = std::strlen(text);
  std::memcpy(buffer, text, len < width ? len : width);
}
// Takes the width from the array, less the NUL. The N of the template hides the field reader N
// inside this function.
template <std::size_t N>
void CopyText(char (&buffer)[N], const char* text) {
  CopyText(buffer, N - 1, text);
}

bool Oss() { return Int("STM") == 4; }
int RateCount(const SalesPositionsBrowseDef* d) { return d ? d->countryRateCount : 0; }

// The text of a VAT kind: for an OSS position from the four-item OSS list.
const char* VatKindText(int kind, bool oss) {
  // An OSS position numbers its kinds by another list, so the same number means a different text
  // there. Outside OSS a number beyond the known kinds gives an empty text.
  if (oss) return CodeListText(OssRateKindList, kind);
  return kind >= 1 && kind <= kVatKindCount ? VatRateKindItem(kind) : "";
}

const char* ReverseText(char mark) {
  switch (mark) {
    case 'T': return "TAK art.17 ust.1 pkt 7";
    case '8': return "TAK art.17 ust.1 pkt 8";
    default: return "NIE";
  }
}

int GtuCode() {
  // A code outside 1 to 13 becomes 14, the list item after the thirteen marks. A stored 14 is
  // shown as blanks in the list and the panel.
  const int code = Int("RE5");
  return code >= 1 && code <= 13 ? code : 14;
}

const char* RevenueText() {
  // Option 15 decides which field holds the choice: RYT for the lump-sum rates, TYP for the
  // revenue kinds. PickRevenue must use the same test.
  if (RegisterOptions.option15 == 2) return CodeListText(LumpSumRateListOfYear(Year()), Int("RYT"));
  return CodeListText(RevenueKindList, Int("TYP"));
}

const char* SaleTypeText() {
  const char* const* list = SupplyTypeList(Year());
  const int type = Int("STM");
  // The list is read from index 1, and its count itself is still a valid index; any other type
  // gives an empty text.
  return type >= 1 && type < CodeListCount(list) + 1 ? list[type] : "";
}

}  // namespace

// The in-place controls are bound to these buffers and not to record fields, so a change of a
// coded field appears in the form only after this has run. A null definition is ignored.
void RefreshPositionTexts(SalesPositionsBrowseDef* d) {
  if (!d) return;
  const bool oss = Oss();
  CopyText(d->texts.gtu, CodeListText(GtuListOfYear(Year()), GtuCode()));
  CopyText(d->texts.vat, VatKindText(Int("VAT"), oss));
  CopyText(d->texts.kvat, VatKindText(Int("KVAT"), oss));
  CopyText(d->texts.revenue, RevenueText());
  CopyText(d->texts.reverse, ReverseText(C("RE3")));
  CopyText(d->texts.kreverse, ReverseText(C("RE4")));
  if (oss) {
    const char akc = C("AKC");
    CopyText(d->texts.kind, CodeListText(GoodsOrServiceList, akc == '2' ? 2 : 1));
  } else {
    CopyText(d->texts.kind, CodeListText(GoodsOrServicesList, Int("ZRP")));
  }
  CopyText(d->texts.saleType, SaleTypeText());
  AccountNumberByRecord(d->texts.account, sizeof d->texts.account, I("KON"));
}

// ---- the form's routines -------------------------------------------------------------------

namespace {

SalesPositionsBrowseDef* Def() { return CurrentSalesPositions; }
const SalesPositionModes& Modes() { return Def()->modes; }
bool Gross() { return Modes().priceMode == 2; }

// The form drawn again: its shown values and its entry fields.
void Redraw() {
  // The texts come first, as the entry fields drawn last show them. The window is redrawn only
  // while the form is open.
  RefreshPositionTexts(Def());
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->formShown && b->formWindow >= 0) wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  RedrawInputFields();
}
// The shape of every amount validator: a refusal keeps the cursor in the
// field; otherwise the form is drawn again and the field accepted.
int Accept(int rc) {
  if (rc != 0) return -1;
  Redraw();
  return 0;
}

// GrossToNet sets WNE to gross less VAT; a margin position also has to lose its purchase value. An
// error code is passed on with no recalculation.
int Margin(int rc) {
  if (rc == 0 && Modes().margin && Gross()) RecalcMarginPosition(Modes());
  return rc;
}

// The answer is 0, or -1 when the value is over the limit; Accept turns that into a refusal.
int ListPriceChain() {
  return Gross() ? Margin(GrossFromListPrice(Modes())) : NetFromListPrice(Modes());
}

// The price before discount and the discount.
int ListPriceValid(EntryField*) { return Accept(ListPriceChain()); }
int PriceAfterDiscountValid(EntryField*) {
  return Accept(Gross() ? Margin(GrossFromPriceAfterDiscount(Modes())) : NetFromPriceAfterDiscount(Modes()));
}
// The value, the VAT kind and the rate.
int ValueChain() {
  // The typed value is taken as given, without the limit test, which belongs to the quantity x
  // price chains. This chain therefore answers 0.
  if (Gross()) {
    GrossToNet(Modes());
    return Margin(0);
  }
  NetToGross(Modes());
  return 0;
}
int ValueValid(EntryField*) {
  // The prices must be set before the chain, because it derives the other side from them: a net
  // value of 100.00 at 23% becomes a price of 100 and then a gross price of 123.
  if (Modes().simpleForm) SimpleFormPrices();
  return Accept(ValueChain());
}
int RateValid(EntryField*) { return Accept(ValueChain()); }
int PurchaseValueValid(EntryField*) {
  RecalcMarginPosition(Modes());
  return Accept(0);
}
// A typed VAT amount stands, and only the figure that depends on it changes. In the gross mode WAB
// 123.00 with WAV typed as 22.99 gives WNE 100.01; a margin position also loses ZFM. Leaving the
// rate field afterwards computes WAV anew.
int VatValueValid(EntryField*) {
  if (!Gross()) SumPositionGross(Modes());
  else if (Modes().margin) Set("WNE", R2(N("WAB") - (N("ZFM") + N("WAV"))));
  else Set("WNE", R2(N("WAB") - N("WAV")));
  return Accept(0);
}

// The quantity: the correction column follows a position whose code
// changed; the stock of the goods (register option 122) caps it; then the
// list-price chain.
int QuantityValid(EntryField*) {
  SalesPositionsBrowseDef* d = Def();
  const std::string code = posf::ItemText("KOT");
  if (Modes().correction) {
    // The copy is made once per code and the code is remembered, so going through the quantity
    // again does not overwrite what was typed in the column after the correction.
    if (code != d->correctionCode) {
      const std::pair<const char*, const char*> copies[] = {{"KILO", "ILO"}, {"KCNB", "CNB"}, {"KCBB", "CBB"},
                                                           {"KRAS", "RAS"}, {"KCNR", "CNR"}, {"KCBR", "CBR"},
                                                           {"KVAT", "VAT"}, {"KVAS", "VAS"}};
      for (auto [to, from] : copies) ToFieldCopyField(I(to), I(from));
      std::snprintf(d->correctionCode, sizeof d->correctionCode, "%s", code.c_str());
    }
  } else if (Int("ZRP") == 1 && !code.empty() && RegisterOptions.blockSaleWithoutStock == 'T' &&
             N("ILO") > SalesPick.availableStock) {
    // The quantity is cut to the stock and the entry goes on with it: 12 typed with 10 in stock is
    // stored as 10, after a message that differs between changing and adding a position. Services
    // and positions without a code are not capped.
    Set("ILO", SalesPick.availableStock);
    BrowseDefinition* b = CurrentBrowse();
    Uwaga(MSGID(b && b->modifying ? kMsgTooMuch : kMsgTooLittle));
  }
  return Accept(ListPriceChain());
}

int CorrectionListPriceChain() {
  return Gross() ? CorrectionGrossFromListPrice(Modes()) : CorrectionNetFromListPrice(Modes());
}
int CorrectionQuantityValid(EntryField*) {
  const double ilo = N("ILO");
  // The purchase value of one piece before the correction, from ILO 4 and ZFM 200.00 50 each; with
  // no quantity it is 0, which avoids the division.
  const double unit = ilo > 0 ? N("ZFM") / ilo : 0;
  if (CorrectionListPriceChain() != 0) return -1;
  // ILK is the signed change, which SalesPositionQuantity answers for corrections: a KILO of 3
  // after an ILO of 4 gives -1. It is written only when the new value passed the limit.
  Set("ILK", N("KILO") - ilo);
  if (Modes().margin) Set("RE2", N("KILO") == 0 ? 0 : R2(N("KILO") * unit));
  return Accept(0);
}
int CorrectionListPriceValid(EntryField*) { return Accept(CorrectionListPriceChain()); }
int CorrectionPriceAfterDiscountValid(EntryField*) {
  return Accept(Gross() ? CorrectionGrossFromPriceAfterDiscount(Modes())
                        : CorrectionNetFromPriceAfterDiscount(Modes()));
}
int CorrectionValueValid(EntryField*) {
  // As in ValueValid, the one-piece prices are set first, because the recalculation then derives
  // the other side from them.
  if (Modes().simpleForm) SimpleFormCorrectionPrices();
  if (Gross()) CorrectionGrossToNet(Modes());
  else CorrectionNetToGross(Modes());
  return Accept(0);
}
int CorrectionRateValid(EntryField*) {
  if (Gross()) CorrectionGrossToNet(Modes());
  else CorrectionNetToGross(Modes());
  return Accept(0);
}
int CorrectionSplitValid(EntryField*) {
  CorrectionGrossSplit(Modes());
  return Accept(0);
}
int CorrectionVatValueValid(EntryField*) {
  if (Gross()) CorrectionGrossSplit(Modes());
  else SumCorrectionGross(Modes());
  return Accept(0);
}

// ---- key routines ----------------------------------------------------------------------

// A field passed over, in the direction the cursor came from.
int PassOver() {
  // No key is read here, so the cursor runs through a row of closed fields by itself: upwards
  // after Up, otherwise downwards.
  Environment* env = EnvCurrent();
  return env && env->lastKey == kKeyUp ? kKeyUp : kKeyEnter;
}

// A position with free text has its name lines open; otherwise they open only for as long as
// namesUnlocked is set.
bool NamesOpen() { return PositionFreeText() || Def()->namesUnlocked; }

int NameLineKey(EntryField*, char*, long) {
  if (!NamesOpen()) return PassOver();
  return g4char();
}
// Leaving the first name line after F6 with a control key closes the names
// again and moves down.
int FirstNameLineKey(EntryField*, char*, long) {
  if (!NamesOpen()) return PassOver();
  int key = g4char();
  // Up does not close the names, because QuantityKey gets to this line by Up keys.
  if (Def()->namesUnlocked && (key >= 0x100 || key == kKeyEnter) && key != kKeyUp) Def()->namesUnlocked = 0;
  return key;
}

// F6 "Modyfikuj towar" / "Modyfikuj usługę" on the quantity of a card
// position opens its name lines.
int QuantityKey(EntryField*, char*, long) {
  const bool card = !posf::ItemText("KOT").empty();
  if (card) set_fun_help("F6", Int("ZRP") == 2 ? "Modyfikuj usługę"_cp : "Modyfikuj towar", 6);
  int key = g4char();
  if (card && key == kKeyF6) {
    // The flag has to be set before the cursor moves, or the name lines would be passed over.
    Def()->namesUnlocked = 1;
    remove_fun_help("F6");
    // Up to the first name line: the unit and the symbol, the GTU line.
    int fields = 7 + 1 + (RegisterOptions.procedureAndGoodsMarks == 'T' ? 1 : 0);
    // One Up is the answer itself and the rest are pushed: with the GTU line shown there are 9
    // fields from the quantity to the first name line, so 8 are pushed. Adding or removing a
    // control between these rows in DefineControls changes the count.
    PushKeyMessage(kKeyUp, fields - 1);
    return kKeyUp;
  }
  // The F6 hint belongs to this field only, so any key that may leave it takes the hint away.
  if (key >= 0x100 || key == kKeyEnter || key == kKeyEsc) remove_fun_help("F6");
  return key;
}

// Alt+I on the value: the quantity of the value at the price after
// discount.
int ValueKey(EntryField* field, char* buffer, long) {
  int key = g4char();
  if (key != 0x1700) return key;
  // A value of 200.00 at a price of 50 gives a quantity of 4. With a price of 0 the quantity stays
  // as it is, and the key still acts as Enter.
  const double price = Gross() ? N("CBR") : N("CNR");
  if (price != 0) {
    // The typed text is read from the edit buffer, since the record may not hold it yet, and is
    // limited to the width of the field.
    const double typed = std::atof(std::string(buffer, field ? static_cast<std::size_t>(field->width) : 0).c_str());
    Set("ILO", typed / price);
    Redraw();
  }
  return kKeyEnter;
}

void ShowBuffer(char* buffer, const char* text) {
  // Copies the text without its NUL; it must not be longer than the edit buffer of the field.
  std::memcpy(buffer, text, std::strlen(text));
  EntryShowEditBuffer();
}

// The coded fields open their pick on Enter or F4; the keys that would
// type into the shown text are passed over; other keys do what they do in
// any field (F2 saves, Esc gives up, the arrows move).  A pick left with Esc
// keeps the field: the answer is no key (the field is drawn again and read
// on), never Up, which would move the cursor to the field above and give it
// what is typed next.
bool TypesIntoText(int key) { return (key >= 32 && key <= 255) || key == kKeyBackspace || key == kKeyDel; }
// The pick is a template argument because an entry key routine carries no data of its own: each
// pick gets an instance with the signature the controls expect.
template <int (*Pick)(char*)>
int PickKey(EntryField*, char* buffer, long) {
  for (;;) {
    int key = g4char();
    if (key == kKeyEnter || key == kKeyF4) return Pick(buffer);
    if (!TypesIntoText(key)) return key;
  }
}
constexpr int kKeepField = -1;

// Serves both VAT columns. An OSS position picks from the rates of the buyer's country, a reverse
// charge leaves no choice but the kind without a rate, and the rest pick from the list of the
// year. Kind and rate are stored together before the amounts are computed.
int PickVatKindOf(const char* kindField, const char* rateField, bool correction, char* buffer) {
  SalesPositionsBrowseDef* d = Def();
  int kind = Int(kindField);
  if (Oss()) {
    const int count = RateCount(d);
    // With one rate there is nothing to choose, and kind 1 is taken without opening a list.
    if (count <= 1) {
      kind = 1;
    } else if (PickListCode(" WYBIERZ ", OssRateKindListForCount(count), &kind, -1, -1) != 0) {
      return kKeepField;
    }
    SetInt(kindField, kind);
    Set(rateField, CountryVatRate(SdText(kSdKRA).c_str(), kind));
  } else if (const char mark = C(correction ? "RE4" : "RE3"); mark == 'T' || mark == '8') {
    SetInt(kindField, kVatNoRate);
    Set(rateField, 0);
  } else {
    if (Year() >= 2024) {
      int chosen = ChooseVatRate(kind, Modes().documentKind != 5);
      // From 2024 the pick answers with the kind itself, and below 1 means it was left; the older
      // one changes its argument and answers non-zero when left.
      if (chosen < 1) return kKeepField;
      kind = chosen;
    } else if (PickVatKind(Year(), 0, &kind, -1, -1) != 0) {
      return kKeepField;
    }
    SetInt(kindField, kind);
    Set(rateField, VatRateOfKind(kind));
    // Kept for ReverseValid, which brings this kind back when the reverse charge is taken off. The
    // column after the correction falls back on VAT and VAS instead.
    if (!correction) d->lastVatKind = kind;
  }
  // The validator also redraws and so refreshes the texts; the buffer is filled after it, or it
  // would show the former kind.
  if ((correction ? CorrectionRateValid(nullptr) : RateValid(nullptr)) != 0) return kKeepField;
  ShowBuffer(buffer, correction ? d->texts.kvat : d->texts.vat);
  return kKeyEnter;
}
int PickVatKind(char* buffer) { return PickVatKindOf("VAT", "VAS", false, buffer); }
int PickCorrectionVatKind(char* buffer) { return PickVatKindOf("KVAT", "KVAS", true, buffer); }

int PickReverseCharge(const char* field, char* buffer, char* text) {
  const char mark = C(field);
  // The list numbers are 1 for none, 2 for 'T' and 3 for '8'. Any other stored mark is read as 1
  // and saved as 'N' once the pick is confirmed.
  int code = mark == 'T' ? 2 : mark == '8' ? 3 : 1;
  if (PickListCode(" WYBIERZ ", ReverseChargeSalesList, &code, -1, -1) != 0) return kKeepField;
  f4assign_char(I(field), code == 2 ? 'T' : code == 3 ? '8' : 'N');
  Redraw();
  ShowBuffer(buffer, text);
  return kKeyEnter;
}
int PickReverse(char* buffer) { return PickReverseCharge("RE3", buffer, Def()->texts.reverse); }
int PickCorrectionReverse(char* buffer) { return PickReverseCharge("RE4", buffer, Def()->texts.kreverse); }
// The VAT kind follows the reverse charge: no rate under it, else the kind
// chosen last.
int ReverseValid(EntryField*) {
  const char mark = C("RE3");
  if (mark == 'T' || mark == '8') {
    SetInt("VAT", kVatNoRate);
    Set("VAS", 0);
  } else if (Def()->lastVatKind > 0) {
    SetInt("VAT", Def()->lastVatKind);
    Set("VAS", VatRateOfKind(Def()->lastVatKind));
  }
  return RateValid(nullptr);
}
int CorrectionReverseValid(EntryField*) {
  const char mark = C("RE4");
  if (mark == 'T' || mark == '8') {
    SetInt("KVAT", kVatNoRate);
    Set("KVAS", 0);
  } else {
    // Without a reverse charge after the correction, the kind and rate start again from the column
    // before it.
    ToFieldCopyField(I("KVAT"), I("VAT"));
    ToFieldCopyField(I("KVAS"), I("VAS"));
  }
  return CorrectionRateValid(nullptr);
}

int PickRevenue(char* buffer) {
  if (RegisterOptions.option15 == 2) {
    int code = Int("RYT");
    if (PickListCode(" WYBIERZ ", LumpSumRateListOfYear(Year()), &code, -1, -1) != 0) return kKeepField;
    SetInt("RYT", code);
    // The percentage is stored beside the code, so both change in one step.
    Set("RYS", goods::FlatRatePercent(code));
  } else {
    int code = Int("TYP");
    if (PickListCode(" WYBIERZ ", RevenueKindList, &code, -1, -1) != 0) return kKeepField;
    SetInt("TYP", code);
  }
  Redraw();
  ShowBuffer(buffer, Def()->texts.revenue);
  return kKeyEnter;
}

int PickGtu(char* buffer) {
  int code = GtuCode();
  if (PickListCode(kMarkingTitle, GtuListOfYear(Year()), &code, -1, -1) != 0) return kKeepField;
  SetInt("RE5", code);
  Redraw();
  ShowBuffer(buffer, Def()->texts.gtu);
  return kKeyEnter;
}
// Not for OSS documents.
int GtuKey(EntryField* field, char* buffer, long value) {
  // The sale type of the document decides here, not that of the position.
  if (SdInt(kSdSTM) == 4) return PassOver();
  return PickKey<PickGtu>(field, buffer, value);
}

int PickPositionKind(char* buffer) {
  // A mark other than '2' counts as item 1, and the pick then stores '1' or '2'.
  int code = C("AKC") == '2' ? 2 : 1;
  if (PickListCode(" WYBIERZ ", GoodsOrServiceList, &code, -1, -1) != 0) return kKeepField;
  f4assign_char(I("AKC"), code == 2 ? '2' : '1');
  Redraw();
  ShowBuffer(buffer, Def()->texts.kind);
  return kKeyEnter;
}

// F4 "Zmień" switches the sale type; other keys that are not control keys
// are refused.
int SaleTypeKey(EntryField*, char* buffer, long) {
  // F4 can be pressed again and again, and the cursor stays in the field. A switch that is refused
  // or does not apply leaves the text alone. The hint is removed only by a key that leaves.
  set_fun_help("F4", "Zmień"_cp, 4);
  for (;;) {
    int key = g4char();
    if (key == kKeyF4) {
      if (SwitchSaleType(Modes()) == 0) {
        Redraw();
        ShowBuffer(buffer, Def()->texts.saleType);
      }
      continue;
    }
    if (key >= 0x100 || key == kKeyEnter || key == kKeyEsc || key == kKeyTab) {
      remove_fun_help("F4");
      return key;
    }
  }
}

int AccountValid(EntryField* field) {
  long record = 0;
  return ValidAccountField(field, I("KON"), &record, nullptr);
}

// The code field: a card fills the position, whose amounts then follow
// from its quantity and price.
int CodeValid(EntryField* field) {
  if (PositionCodeFieldValid(field) != 0) return -1;
  // A correction takes its amounts later, when the quantity is left, where the column after the
  // correction is filled too.
  if (Int("ZRP") != 0 && !Modes().correction) {
    ListPriceChain();
    Redraw();
  }
  return 0;
}

// ---- the controls ------------------------------------------------------------------------

EditCtrlDefinition* Field(SalesPositionsBrowseDef* d, int row, int col, const char* name,
                          EntryValidRoutine valid = nullptr, EntryKeyRoutine key = nullptr) {
  // The control gets the address of the slot in the definition, and the slot is filled right
  // after. The definition must therefore stay in place as long as its controls are used.
  EditCtrlDefinition* e = DefineEditCtrl(row, col, &d->fields[d->fieldCount], kEditField);
  d->fields[d->fieldCount++] = I(name);
  if (e) {
    e->valid = valid;
    e->call = key;
  }
  return e;
}
EditCtrlDefinition* Coded(int row, int col, char* text, EntryKeyRoutine key, EntryValidRoutine valid = nullptr) {
  EditCtrlDefinition* e = DefineEditCtrl(row, col, text, kEditTextInPlace);
  if (e) {
    e->call = key;
    e->valid = valid;
  }
  return e;
}
// A null name leaves the slot empty; the value then comes from the display routine.
void Shown(SalesPositionsBrowseDef* d, int row, int col, const char* name, TextCtrlDisplayRoutine display = nullptr) {
  DbfField** slot = &d->shown[d->shownCount++];
  *slot = name ? I(name) : nullptr;
  TextCtrlDefinition* t = DefineTextCtrl(row, col, slot, 0);
  if (t) t->display = display;
}

// Display routines of the shown texts (values of the current record).
void ShowText(TextCtrlDefinition* c, const char* text, std::size_t width) {
  std::string s(text ? text : "");
  // Filled up to the width so that a shorter text wipes the longer one of the record shown before.
  s.resize(width, ' ');
  w4num_att(c->row, c->col, s.c_str(), static_cast<int>(s.size()), 31);
}
void ShowVat(TextCtrlDefinition* c) { ShowText(c, VatKindText(Int("VAT"), Oss()), kSalesTextWidth); }
void ShowRevenue(TextCtrlDefinition* c) { ShowText(c, RevenueText(), kSalesTextWidth); }
void ShowSaleType(TextCtrlDefinition* c) { ShowText(c, SaleTypeText(), 30); }
void ShowKind(TextCtrlDefinition* c) {
  if (Oss()) ShowText(c, CodeListText(GoodsOrServiceList, C("AKC") == '2' ? 2 : 1), kSalesTextWidth);
  else ShowText(c, CodeListText(GoodsOrServicesList, Int("ZRP")), kSalesTextWidth);
}
void ShowGtuDigits(TextCtrlDefinition* c) {
  char text[3] = "  ";
  const int code = Int("RE5");
  if (code >= 1 && code <= 13) std::snprintf(text, sizeof text, "%02d", code);
  ShowText(c, text, 2);
}
void ShowAccount(TextCtrlDefinition* c) {
  char number[10];
  AccountNumberByRecord(number, sizeof number, I("KON"));
  ShowText(c, number, 9);
}
void ShowDocumentKind(TextCtrlDefinition* c) {
  const int kind = SdInt(kSdTYV);
  const char* text = CodeListText(SalesKindShortList, kind);
  // The first three characters of the list text are left out, and a text no longer than that shows
  // as blanks.
  ShowText(c, std::strlen(text) > 3 ? text + 3 : "", 10);
}
void ShowDocumentNumber(TextCtrlDefinition* c) { ShowText(c, SalesDocumentNumberText().c_str(), 20); }
void ShowDocumentDate(TextCtrlDefinition* c) {
  DbfField* f = SalesDoc(kSdDAW);
  char text[11] = "";
  if (f) {
    const char* d = f4ptr(f);
    // The raw field holds year, month and day: 20240315 is shown as 15-03-2024. An empty date
    // starts with a blank and stays blank.
    if (d[0] != ' ') std::snprintf(text, sizeof text, "%.2s-%.2s-%.4s", d + 6, d + 4, d);
  }
  ShowText(c, text, 10);
}

// The fields of the full form and of the value form.
void DefineControls(SalesPositionsBrowseDef* d) {
  const SalesPositionModes& m = d->modes;
  const bool full = !m.simpleForm, gross = m.priceMode == 2, corr = m.correction != 0;
  const bool oss = SdInt(kSdSTM) == 4;
  ResetEditCtrlDefinition(d->controls, sizeof d->controls);
  d->fieldCount = 0;
  // Rows of the value block in the two forms.
  const int value = full ? 13 : 1, zfm = value + 1, re3 = value + 2, vat = value + 3, wav = value + 4,
            other = value + 5, revenue = value + 6, account = value + 7;
  constexpr int kRight = 56;
  if (full) {
    EditCtrlDefinition* code = Field(d, 0, 17, "KOT", CodeValid, ChooseGoodsOrService);
    if (code) {
      code->flags |= kEditUpper;
      // Tells the goods pick which price mode the position uses.
      code->callValue = gross ? kPickSalesGross : kPickSalesNet;
    }
    if (oss) Coded(0, 53, d->texts.kind, PickKey<PickPositionKind>);
    const char* names[6] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
    for (int i = 0; i < 6; ++i) Field(d, 1 + i, 17, names[i], nullptr, i == 0 ? FirstNameLineKey : NameLineKey);
    Field(d, 7, 17, "JED", nullptr, NameLineKey);
    Field(d, 7, 53, "KWU", nullptr, NameLineKey);
    if (RegisterOptions.procedureAndGoodsMarks == 'T') Coded(8, 17, d->texts.gtu, GtuKey);
    Field(d, 9, 17, "ILO", QuantityValid, QuantityKey);
    if (corr) Field(d, 9, kRight, "KILO", CorrectionQuantityValid);
    Field(d, 10, 17, gross ? "CBB" : "CNB", ListPriceValid);
    if (corr) Field(d, 10, kRight, gross ? "KCBB" : "KCNB", CorrectionListPriceValid);
    Field(d, 11, 17, "RAS", ListPriceValid);
    if (corr) Field(d, 11, kRight, "KRAS", CorrectionListPriceValid);
    Field(d, 12, 17, gross ? "CBR" : "CNR", PriceAfterDiscountValid);
    if (corr) Field(d, 12, kRight, gross ? "KCBR" : "KCNR", CorrectionPriceAfterDiscountValid);
  }
  Field(d, value, 17, gross ? "WAB" : "WNE", ValueValid, ValueKey);
  if (corr) Field(d, value, kRight, gross ? "KWAB" : "KWNE", CorrectionValueValid);
  if (m.margin) {
    Field(d, zfm, 17, "ZFM", PurchaseValueValid);
    if (corr) Field(d, zfm, kRight, "RE2", CorrectionSplitValid);
  }
  if (Year() < 2020) {
    Coded(re3, 17, d->texts.reverse, PickKey<PickReverse>, ReverseValid);
    if (corr) Coded(re3, kRight, d->texts.kreverse, PickKey<PickCorrectionReverse>, CorrectionReverseValid);
  }
  Coded(vat, 17, d->texts.vat, PickKey<PickVatKind>, RateValid);
  Field(d, vat, 40, "VAS", RateValid);
  if (corr) {
    Coded(vat, 49, d->texts.kvat, PickKey<PickCorrectionVatKind>, CorrectionRateValid);
    Field(d, vat, 72, "KVAS", CorrectionRateValid);
  }
  Field(d, wav, 17, "WAV", VatValueValid);
  if (corr) Field(d, wav, kRight, "KWAV", CorrectionVatValueValid);
  Coded(revenue, 17, d->texts.revenue, PickKey<PickRevenue>);
  if (RegisterOptions.useAccounts == 'T') {
    EditCtrlDefinition* a = DefineEditCtrl(account, 17, d->texts.account, kEditTextInPlace);
    if (a) {
      a->call = AccountListKey;
      a->valid = AccountValid;
      a->picture = "999-9999";
    }
  }
  if (full) {
    const int stm = SdInt(kSdSTM);
    // These are the types SwitchSaleType can change. The shown values below test the opposite
    // condition, so the row holds either the field or the plain text.
    if (Year() >= 2024 && d->registerKind == 1 && (stm == 1 || stm == 2 || stm == 5 || stm == 6))
      Coded(21, 17, d->texts.saleType, SaleTypeKey);
  }
  EditCtrlDefinition* css = Field(d, full ? 21 : 9, full ? 76 : 46, "CSS");
  if (css) {
    css->flags |= kEditUpper;
    css->call = wybierz_tak_nie;
  }

  // The form's shown values.
  ResetTextCtrlDefinition(d->form, sizeof d->form);
  d->shownCount = 0;
  if (full) {
    if (!oss) Shown(d, 0, 53, nullptr, ShowKind);
    Shown(d, 1, 68, nullptr, ShowDocumentDate);
    Shown(d, 2, 68, nullptr, ShowDocumentKind);
    const int stm = SdInt(kSdSTM);
    if (!(Year() >= 2024 && d->registerKind == 1 && (stm == 1 || stm == 2 || stm == 5 || stm == 6)))
      Shown(d, 21, 17, nullptr, ShowSaleType);
    if (corr) {
      Shown(d, 22, 17, "KRN");
      Shown(d, 22, 44, "KRV");
    }
    Shown(d, 22, 71, "WAL");
  } else {
    Shown(d, 0, 17, nullptr, ShowDocumentKind);
    Shown(d, 0, 42, nullptr, ShowDocumentDate);
    Shown(d, 9, 71, "WAL");
  }
  // The amount that is not entered is shown only: net in the gross mode, gross in the net mode.
  Shown(d, other, 17, gross ? "WNE" : "WAB");
  if (corr) Shown(d, other, kRight, gross ? "KWNE" : "KWAB");

  // The panel under the list.
  ResetTextCtrlDefinition(d->panel, sizeof d->panel);
  // The count of slots is not set back here: the panel goes on after the form's values, which
  // still use their slots.
  Shown(d, 0, 17, nullptr, ShowDocumentKind);
  Shown(d, 0, 34, nullptr, ShowDocumentNumber);
  Shown(d, 0, 66, nullptr, ShowDocumentDate);
  if (full) {
    Shown(d, 1, 17, "KOT");
    Shown(d, 1, 53, nullptr, ShowKind);
    Shown(d, 2, 17, "NA1");
    if (RegisterOptions.procedureAndGoodsMarks == 'T') Shown(d, 2, 68, nullptr, ShowGtuDigits);
    Shown(d, 3, 17, "NA2");
    Shown(d, 4, 17, "JED");
    Shown(d, 4, 53, "KWU");
    Shown(d, 5, 17, "ILO");
    Shown(d, 5, 54, "ILK");
    Shown(d, 6, 17, gross ? "CBB" : "CNB");
    Shown(d, 6, 54, "RAS");
    Shown(d, 7, 17, gross ? "CBR" : "CNR");
    Shown(d, 7, 54, "KRN");
    Shown(d, 8, 17, gross ? "WAB" : "WNE");
    Shown(d, 8, 54, nullptr, ShowVat);
    Shown(d, 9, 17, "WAV");
    Shown(d, 9, 54, "VAS");
    Shown(d, 10, 17, gross ? "WNE" : "WAB");
    Shown(d, 10, 54, nullptr, ShowRevenue);
    Shown(d, 11, 17, nullptr, ShowAccount);
    Shown(d, 12, 17, nullptr, ShowSaleType);
    Shown(d, 12, 61, "CSS");
    Shown(d, 12, 72, "WAL");
  } else {
    Shown(d, 1, 17, "WNE");
    Shown(d, 1, 54, "KRN");
    Shown(d, 2, 17, "WAV");
    Shown(d, 2, 54, "KRV");
    Shown(d, 3, 17, "WAB");
    Shown(d, 3, 54, nullptr, ShowVat);
    Shown(d, 4, 17, nullptr, ShowRevenue);
    Shown(d, 4, 54, "VAS");
    Shown(d, 5, 17, nullptr, ShowAccount);
    Shown(d, 6, 17, nullptr, ShowSaleType);
    Shown(d, 6, 61, "CSS");
    Shown(d, 6, 72, "WAL");
    if (m.margin) Shown(d, 7, 17, "ZFM");
  }
}

// The page is one block of 78 characters a row with no line ends, so row 13 starts at 1014. Row,
// column and length must stay inside it.
void Blank(char* page, int row, int col, int count) { std::memset(page + row * 78 + col, ' ', count); }
void Put(char* page, int row, int col, const char* text) {
  std::size_t n = std::strlen(text);
  std::memcpy(page + row * 78 + col, text, n);
}

}  // namespace

// The page carries the labels of the net mode with every row present. This overwrites those of the
// gross mode and blanks those whose control DefineControls left out, so the conditions here must
// match the ones there.
void PositionFormLabels(char* page) {
  SalesPositionsBrowseDef* d = Def();
  if (!d) return;
  const SalesPositionModes& m = d->modes;
  const bool full = !m.simpleForm, gross = m.priceMode == 2;
  const int value = full ? 13 : 1;
  if (gross) {
    if (full) Put(page, 10, 0, "cena brutto....:");
    Put(page, value, 0, "wartość brutto.:"_cp);
    Put(page, value + 5, 0, "wartość netto..:"_cp);
  }
  if (m.correction) {
    Put(page, full ? 8 : 0, 56, "PO KOREKCIE");
    Put(page, value + 3, 77, "%");
    if (full) Put(page, 11, 68, "[%]");
  } else if (full) {
    // Without a correction there are no differences in the last row, so their labels go; the rest
    // of that row stays.
    Blank(page, 22, 0, 44);
  }
  if (!m.margin) Blank(page, value + 1, 0, 16);
  if (Year() >= 2020) Blank(page, value + 2, 0, 16);
  if (RegisterOptions.option15 == 2) Put(page, value + 6, 0, "stawka ryczałtu:"_cp);
  if (RegisterOptions.useAccounts != 'T') Blank(page, value + 7, 0, 16);
  if (full && RegisterOptions.procedureAndGoodsMarks != 'T') Blank(page, 8, 0, 16);
}

void PositionPanelLabels(char* page) {
  SalesPositionsBrowseDef* d = Def();
  if (!d) return;
  const bool full = !d->modes.simpleForm;
  if (full && RegisterOptions.procedureAndGoodsMarks != 'T') Blank(page, 2, 63, 7);
  // The same choice as in RevenueText, at the place where each panel shows it: row 10 of the full
  // one, row 4 of the short one.
  if (RegisterOptions.option15 == 2) Put(page, full ? 10 : 4, full ? 37 : 0, "stawka ryczałtu:"_cp);
  if (RegisterOptions.useAccounts != 'T') Blank(page, full ? 11 : 5, 0, 16);
  if (!d->modes.margin && !full) Blank(page, 7, 0, 16);
}

// Builds the definition for the current document and hands it to the caller, who releases it with
// FreeSalesPositionsBrowse. Without memory it answers -1 and leaves *out untouched.
int DefineSalesPositionsBrowse(SalesPositionsBrowseDef** out, int documentKind, int priceMode, int readOnly,
                               int registerKind) {
  auto* d = static_cast<SalesPositionsBrowseDef*>(take_mem(sizeof(SalesPositionsBrowseDef)));
  if (!d) return -1;
  d->menu = -1;
  d->modes = SalesModesOfDocument(documentKind, priceMode);
  d->registerKind = registerKind == 2 ? 2 : 1;
  d->readOnly = readOnly ? 1 : 0;
  d->defaultVatKind = DefaultSalesVatKind();
  SalesPositionsBrowseDef* previous = CurrentSalesPositions;
  // Current only while the controls are built; the former one is put back, so a browse already
  // open keeps its own. The caller has to make the new definition current before its form runs.
  CurrentSalesPositions = d;
  ResetScrollDefinition(d->columns, sizeof d->columns);
  int n = 0;
  auto column = [&](const char* name, const char* header, ScrollCellRoutine cell = nullptr, int width = -1) {
    // The column is given the address of its slot in the definition, so each column needs a slot
    // of its own.
    d->columnFields[n] = I(name);
    ScrollColumn* c = DefineScrollColumn(&d->columnFields[n++], 0, header);
    if (c) {
      c->cell = cell;
      if (width > 0) {
        c->width = static_cast<int8_t>(width);
        c->flags |= kScrollFixedWidth;
      }
    }
  };
  column("KOT", "kod");
  if (RegisterOptions.procedureAndGoodsMarks == 'T') column("RE5", "OZ", GtuColumn, 2);
  column("NA1", "nazwa", nullptr, 24);
  if (d->modes.correction) {
    column("KRN", "korekta");
    column("KRV", "VAT");
  } else {
    column("WNE", "netto");
    column("VAS", "VAT");
    column("WAB", "brutto");
  }
  DefineControls(d);
  CurrentSalesPositions = previous;
  *out = d;
  return 0;
}

void FreeSalesPositionsBrowse(SalesPositionsBrowseDef* d) {
  if (!d) return;
  if (d->menu >= 0) w4close(d->menu);
  // Clears at most the local pointer; the caller's copy, and CurrentSalesPositions if it points
  // here, must not be used afterwards.
  free_mem(&d);
}

void GtuColumn(ScrollCell* cell) {
  const int code = cell->field ? static_cast<int>(f4long(cell->field)) : 0;
  // The number is turned into a two-character text, so 7 shows as 07; a missing field or a code
  // outside 1 to 13 shows as blanks.
  cell->type = 'C';
  cell->length = 2;
  if (code >= 1 && code <= 13) std::snprintf(cell->text, sizeof cell->text, "%02d", code);
  else std::snprintf(cell->text, sizeof cell->text, "  ");
}
