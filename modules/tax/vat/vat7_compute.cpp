// The VAT-7 return computation and settlement.
#include "modules/tax/vat/vat7_compute.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/vat/vat_decl_sums.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/wait_message.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/jpkv7/jpkv7_prepare.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/sales_structure.h"
#include "modules/tax/vat/vat7_list.h"

// Fills the buffer of a VAT return from a period's registers and derives its dependent boxes.
// ComputeVat7Return drives the run: it clears the boxes, writes the header, gathers the period's
// sums in s->sums through the register scans or this hook, splits the sales without a rate, stores
// the boxes, applies the deduction share and settles. The order matters, since the split is
// weighted by purchase figures stored just before it and the settlement adds up boxes the earlier
// steps wrote. The steps share the list state and reach the record through Boxes, which reads and
// writes the fields directly.
int (*Vat7PrepareJpkData)(Vat7ListState*, int, int, int) = PrepareJpkV7Rows;

namespace {

using namespace vat7f;

enum : unsigned {
  kMsgSalesScan = 1,           // "Analiza ewidencji sprzedaży"
  kMsgPurchaseScan = 2,        // "Analiza ewidencji zakupów"
  kMsgNoFirmNip = 21,          // "Brak NIP firmy !"
  kMsgNoTradePurchases = 32,   // "Brak zakupów towarów handlowych !"
  kMsgToBasicRate = 218,       // "Sprzedaż bezrachunkowa przydzielona stawce podstawowej."
  kMsgTaxiRate = 276,          // "Wykryto zapisy ze stawką 'ryczałt TAXI'."
  kMsgMakeVat12 = 390,         // "Zrób deklarację VAT-12."
  kMsgJpkWriteError = 423,     // "Błąd zapisu do pomocniczej bazy JPK!"
  kMsgBoxesError = 429,        // "Błąd ustawienia pól deklaracji!"
  kMsgAddToCorrections = 541,  // "Czy dodać do poprzednich korekt?"
};

// Split groups.
enum : int { kExempt = 0, kZero = 1, kSuperReduced = 2, kReduced = 3, kBasic = 4 };

double Max0(double x) { return x < 0 ? 0.0 : x; }

// The amounts of the record by field number.
struct Boxes {
  Vat7ReturnRecord* r;
  double operator[](int16_t field) const { return Vat7Amount(r, field); }
  void set(int16_t field, double v) const { SetVat7Amount(r, field, v); }
  // Written with the field's decimals and read back as stored.
  double put(int16_t field, double v) const {
    SetVat7Amount(r, field, v);
    return Vat7Amount(r, field);
  }
  double sum(std::initializer_list<int16_t> fields) const {
    double s = 0;
    for (int16_t f : fields) s += (*this)[f];
    return s;
  }
};

// The cached edition is kept while its variant matches s->variant; otherwise it is looked up by
// variant, then by working year and period. The result can still be null, so callers have to test
// it.
const Vat7Variant* FormOf(Vat7ListState* s) {
  if (!s->form || s->form->variant != s->variant) {
    s->form = Vat7VariantRecord(s->variant);
    if (!s->form) s->form = FindVat7Variant(EnvCurrent()->workingYear, s->quarterly, s->period);
  }
  return s->form;
}

// Both ends of a pair are cleared, so a single field is given as a pair of itself, such as {O(26),
// O(26)}.
void ZeroFields(const Boxes& b, std::initializer_list<std::pair<int16_t, int16_t>> ranges) {
  for (auto [first, last] : ranges)
    for (int16_t f = first; f <= last; ++f) b.set(f, 0);
}

// ---- the header -----------------------------------------------------------------------

DbfField* Payer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
// An unopened taxpayer table, an unknown field and a blank one all come back as an empty string,
// so callers need only one test.
std::string PayerText(const char* name) {
  DbfField* f = Payer(name);
  return f ? FldQStr(f, kQsTrimRight | kQsTrimLeft) : "";
}

// Empty parts are skipped together with their space: a person without a birth date gets no double
// gap in I01.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

void FillHeader(Vat7ListState* s, const Vat7Variant* form) {
  Vat7ReturnRecord* r = s->record;
  if (!TaxpayerBinding.table) OpenTaxpayerTable();
  const std::string nip = PayerText("NIP");
  // Only a warning: the header is still filled, with an empty D01.
  if (nip.empty()) Uwaga(MSGID(kMsgNoFirmNip));
  if (DbfField* dat = Vat7Field(r, DAT)) f4assign_n(dat, get_cur_das(0), 8);
  SetVat7Text(r, D(1), nip.c_str());
  SetVat7Amount(r, ROK, EnvCurrent()->workingYear);
  SetVat7Amount(r, K(2), 1);
  SetVat7Text(r, H(1), PayerText("UNAV").c_str());
  // A new JPK record takes its mark from the correction number K03: 0 gives '1', anything else
  // '2'. On a plain compute a mark already present survives and only a blank one becomes '1'.
  const char a01 = Vat7Mark(r, A(1));
  if (s->action == kVat7AddJpk)
    SetVat7Mark(r, A(1), Vat7Amount(r, K(3)) == 0 ? '1' : '2');
  else if (a01 == ' ' || a01 == '\0')
    SetVat7Mark(r, A(1), '1');
  DbfField* fizf = Payer("FIZF");
  const bool person = fizf && f4char(fizf) == 'T';
  if (person) {
    SetVat7Mark(r, A(2), '2');
    std::string born;
    if (DbfField* datf = Payer("DATF")) {
      const char* d = f4ptr(datf);
      // The date field holds YYYYMMDD, so the pieces at 6, 4 and 0 make DD-MM-YYYY. A blank date
      // leaves born empty and Joined drops it.
      if (d[0] != ' ') born = std::string(d + 6, 2) + "-" + std::string(d + 4, 2) + "-" + std::string(d, 4);
    }
    const std::string pesel = form && (form->header & kVat7HeaderPesel) ? PayerText("NRPF") : "";
    SetVat7Text(r, I(1), Joined({PayerText("NAZF"), PayerText("IM1F"), born, pesel}).c_str());
    SetVat7Text(r, I(2), nullptr);
    SetVat7Text(r, D(2), nullptr);
  } else {
    SetVat7Mark(r, A(2), '1');
    SetVat7Text(r, I(1), PayerText("NA1").c_str());
    SetVat7Text(r, I(2), PayerText("NA2").c_str());
    SetVat7Text(r, D(2), PayerText("REG").c_str());
  }
  std::string country = PayerText(person ? "KRAF" : "KRA");
  SetVat7Text(r, G(1), country.empty() ? "POLSKA" : country.c_str());
  struct AddressField {
    int16_t field;
    const char *own, *firm;
  };
  // Each row pairs a box with two taxpayer fields: the first is read for a natural person, the
  // second for a firm.
  static const AddressField kAddress[] = {
      {F(1), "WOJF", "WOJ"}, {F(2), "POWF", "POW"}, {F(3), "GMIF", "GMI"}, {F(4), "ULIF", "ULI"},
      {C(1), "NRDF", "NRD"}, {C(2), "NRMF", "NRM"}, {F(5), "MIAF", "MIA"}, {B(1), "KODF", "KOD"},
      {E(1), "POCF", "POC"},
  };
  for (const AddressField& a : kAddress) SetVat7Text(r, a.field, PayerText(person ? a.own : a.firm).c_str());
  if (form && (form->header & kVat7HeaderEmail)) {
    std::string mail = PayerText("RE1");
    if (mail.empty()) mail = PayerText("EMA");
    SetVat7Text(r, H(2), mail.c_str());
  }
  // SettleVat7Return puts A07, A08, A09 and A14 back to 'N' when their amounts vanish, but does
  // not set them to anything else.
  for (int n : {7, 8, 9, 10, 13, 14, 11}) SetVat7Mark(r, A(n), 'N');
  SetVat7Amount(r, K(1), 1);
}

// ---- the register scans ------------------------------------------------------------------

// Runs `scan` for every month of the period; the first failure ends the
// run and is its result, so that a quarter is never settled from the
// months that happened to scan.
template <typename Scan>
int ForMonths(const Vat7ListState* s, Scan scan) {
  // Quarter 2 runs from month 3 * 2 - 2 = 4 to month 6; a monthly period 5 runs for month 5 alone.
  // The scan's second argument is true for the closing month.
  const int first = s->quarterly ? 3 * s->period - 2 : s->period;
  const int last = s->quarterly ? 3 * s->period : s->period;
  for (int m = first; m <= last; ++m)
    if (int rc = scan(m, m == last); rc != 0) return rc;
  return 0;
}

// Stored unrounded. P20 to P24 must follow the order of the split groups (exempt, zero,
// super-reduced, reduced, basic), because SplitSalesWithoutRate reads the weight of group i from
// P(20 + i).
void StorePurchaseFigures(const Boxes& b, const VatDeclSums& d) {
  b.set(P(24), d.tradeGrossBasic);
  b.set(P(23), d.tradeGrossReduced1);
  b.set(P(22), d.tradeGrossReduced2);
  b.set(P(20), d.tradeGrossExempt);
  b.set(P(21), d.tradeGrossZero);
  b.set(P(16), d.investForTaxedNet);
  b.set(P(17), d.investForTaxedVat);
  b.set(P(18), d.otherForTaxedNet);
  b.set(P(19), d.otherForTaxedVat);
  b.set(P(5), d.investMixedVat);
  b.set(P(8), d.investCostsMixedVat);
  b.set(P(11), d.realEstateMixedVat);
  b.set(P(14), d.otherForMixedVat);
  b.set(P(29), d.investForMixedNet);
  b.set(P(27), d.otherForMixedNet);
  b.set(P(31), d.other20MixedVat);
  b.set(P(33), d.other75MixedVat);
}

void StoreSalesBoxes(const Boxes& b, const Vat7ListState* s, const Vat7Variant* form) {
  const VatDeclSums& d = s->sums;
  const Vat7SalesSplit& x = s->split;
  // The register sum and the split part are added before rounding: 100.30 + 50.40 gives 151,
  // whereas rounding each part first would give 150.
  auto box = [&](int16_t field, double amount) { b.set(field, ROUND(amount, 0)); };
  // The exempt and zero groups use the gross, as the split fills net and vat for the three taxed
  // groups only.
  box(O(1), d.exemptNet + x.gross[kExempt]);
  box(O(2), d.outsideCountryNet);
  box(O(53), d.euServicesNet);
  box(O(3), d.zeroDomesticNet + x.gross[kZero]);
  box(O(4), d.taxFreeNet);
  box(O(5), d.reduced2Net + x.net[kSuperReduced]);
  box(O(6), d.reduced2Vat + x.vat[kSuperReduced]);
  box(O(7), d.reduced1Net + x.net[kReduced]);
  box(O(8), d.reduced1Vat + x.vat[kReduced]);
  box(O(9), d.basicNet + x.net[kBasic]);
  box(O(10), d.basicVat + x.vat[kBasic]);
  box(O(11), d.wdtNet);
  box(O(12), d.exportNet);
  box(O(13), d.wntNet);
  box(O(14), d.wntVat);
  box(O(15), d.import33aNet);
  box(O(16), d.import33aVat);
  box(O(17), d.importServicesNet);
  box(O(18), d.importServicesVat);
  box(O(54), d.import28bNet);
  box(O(55), d.import28bVat);
  box(O(66), d.buyerSettledNet);
  box(O(67), d.buyerPaysNet);
  box(O(68), d.buyerPaysVat);
  box(O(19), d.buyerSettledPurchNet);
  box(O(20), d.buyerSettledPurchVat);
  box(O(22), d.wntTransportVat);
  // For other editions O26 keeps the 0 that ComputeVat7Return gave it.
  if (form && form->o26InOutputTax) box(O(26), d.wntFuelVat);
  // Unlike the O boxes, P01 and P02 are not rounded to whole zloty here.
  b.set(P(1), d.exemptInStructureNet + x.gross[kExempt]);
  b.set(P(2), d.structureNet + x.gross[kZero] + x.net[kSuperReduced] + x.net[kReduced] + x.net[kBasic]);
}

}  // namespace

// Needs P03 and P20 to P24 in the record already. The split is reset first, so when P03 is zero or
// negative StoreSalesBoxes adds nothing from it.
int SplitSalesWithoutRate(Vat7ListState* s) {
  const Boxes b{s->record};
  s->split = Vat7SalesSplit{};
  const double g = b[P(3)];
  double w[5];
  // A group with negative purchases counts as zero, so no share can be negative or exceed 1.
  for (int i = 0; i < 5; ++i) w[i] = Max0(b[P(20 + i)]);
  if (g <= 0) return 0;
  const double total = w[0] + w[1] + w[2] + w[3] + w[4];
  s->split.weightTotal = total;
  const double rates[5] = {0, 0, VatRateOfKind(kVatReduced2), VatRateOfKind(kVatReduced1), VatRateOfKind(kVatBasic)};
  auto taxedPart = [&](int group, double gross) {
    s->split.gross[group] = gross;
    // The tax is contained in the gross: at a rate of 23, 123.00 gives net 100.00 and tax 23.00.
    // Taking the tax as the difference keeps net plus tax equal to the gross.
    s->split.net[group] = ROUND(gross / (0.01 * rates[group] + 1), 2);
    s->split.vat[group] = ROUND(gross - s->split.net[group], 2);
  };
  if (total <= 0) {
    taxedPart(kBasic, g);
    return 1;
  }
  for (int group : {kBasic, kReduced, kSuperReduced, kZero, kExempt}) {
    // With weights of 300 basic and 100 zero and P03 of 1000, the shares are 0.75 and 0.25 and the
    // parts 750 and 250.
    s->split.share[group] = ROUND(w[group] / total, 6);
    const double gross = ROUND(g * s->split.share[group], 2);
    // Relies on the enum order: groups from kSuperReduced up carry tax.
    if (group >= kSuperReduced)
      taxedPart(group, gross);
    else
      s->split.gross[group] = gross;
  }
  return 0;
}

// L01 is a percentage, so 60 becomes 0.6. Run it after the purchase figures are stored and before
// SettleVat7Return, which adds O28, O30, O32 and O34 into its totals. P04, P07, P10 and P13 are
// added to the figures StorePurchaseFigures writes, though that function does not fill them.
void ApplyDeductionShare(Vat7ListState* s) {
  const Boxes b{s->record};
  const double share = b[L(1)] * 0.01;
  s->shareFraction = share;
  // With a share of 0.6 and P04 + P05 = 100, P06 becomes 60. The stored value is read back so that
  // the later sums use what the record holds.
  const double p06 = b.put(P(6), (b[P(4)] + b[P(5)]) * share);
  const double p09 = b.put(P(9), (b[P(7)] + b[P(8)]) * share);
  const double p12 = b.put(P(12), (b[P(10)] + b[P(11)]) * share);
  double p15 = b.put(P(15), (b[P(13)] + b[P(14)]) * share);
  const double p30to33 = b.sum({P(30), P(31), P(32), P(33)});
  // The part of the tax that is not deducted goes to costs, with P32 and P33 counted at 0.75 and
  // P30 and P31 at 0.2. At a share of 0.6, 100 in P33 adds 100 * 0.4 * 0.75 = 30, and 100 in P31
  // adds 8.
  s->deduction.vatToCosts = b.sum({P(7), P(8), P(13), P(14)}) - (p09 + p15) +
                            (b[P(32)] + b[P(33)]) * (1 - share) * 0.75 + (b[P(30)] + b[P(31)]) * (1 - share) * 0.2;
  b.set(P(25), s->deduction.vatToCosts);
  // Done after vatToCosts, which needs p15 without this part, and before O34, which needs it
  // included. P15 was rewritten from P13 and P14 above, so a repeated call does not add the part
  // twice.
  if (DbfField* f = Vat7Field(s->record, P(15))) p15 = FldAddDouble(f, p30to33 * share);
  s->deduction.notDeductedAssetsVat = b.sum({P(4), P(5), P(10), P(11)}) - (p06 + p12);
  // P16 enters in full and the non-deductible fraction of the mixed purchases is taken off: 1000
  // in P16 with 200 in P29 at a share of 0.6 gives 1000 - 80 = 920, if O27 and P28 are 0.
  b.set(O(28), ROUND(b[P(16)] + b[O(27)] - (b[P(28)] + b[P(29)]) * (1 - share), 0));
  // The mixed tax is replaced by its deductible part: P17 of 230 with 46 in P05 at a share of 0.5
  // gives 230 + 23 - 46 = 207, the other terms being 0.
  b.set(O(30), ROUND(b[O(29)] + b[P(17)] + p06 + p09 + p12 - b.sum({P(4), P(7), P(10), P(5), P(8), P(11)}), 0));
  b.set(O(32), ROUND(b[P(18)] + b[O(31)] - (b[P(26)] + b[P(27)]) * (1 - share), 0));
  b.set(O(34), ROUND(b[O(33)] + b[P(19)] + p15 - (b.sum({P(13), P(14)}) + p30to33), 0));
}

// Works down a chain of totals, each needing the ones before: output tax O24, input tax O37, cash
// register relief O38 and O41, payment O40, surplus O42, refund O43 and carry-over O47. Without a
// form edition the record is left untouched.
void SettleVat7Return(Vat7ListState* s) {
  if (!s || !s->record) return;
  const Vat7Variant* form = FormOf(s);
  if (!form) return;
  const Boxes b{s->record};
  Vat7DisplaySums& show = s->display;
  // Display figures are cut, not rounded: 10.9 shows as 10 and -10.9 as -10.
  auto trunc = [](double v) { return static_cast<long>(std::trunc(v)); };
  show.base5 = trunc(b[O(5)] + b[O(58)]);
  show.vat5 = trunc(b[O(6)] + b[O(61)]);
  show.base8 = trunc(b[O(7)] + b[O(57)]);
  show.vat8 = trunc(b[O(8)] + b[O(60)]);
  show.base23 = trunc(b[O(9)] + b[O(56)]);
  show.vat23 = trunc(b[O(10)] + b[O(59)]);
  show.assetsBase = trunc(b[O(28)] + b[O(64)]);
  show.assetsVat = trunc(b[O(30)] + b[O(65)]);
  show.otherBase = trunc(b[O(32)] + b[O(62)]);
  show.otherVat = trunc(b[O(34)] + b[O(63)]);
  show.otherPurchasesVatCurrent = b.sum({P(14), P(31), P(33)});
  show.otherPurchasesVatPrevious = b.sum({P(13), P(30), P(32)});

  // Totals of the sales part.
  double o23 = b.sum({O(1), O(2), O(3), O(5), O(58), O(7), O(57), O(9), O(56), O(11), O(12), O(13), O(15), O(17)});
  double o24 = b.sum({O(6), O(61), O(8), O(60), O(10), O(59), O(14), O(16), O(18), O(21)}) - b[O(22)];
  // O19 and O20 count in the old and middle editions; the middle and later ones add O54, O66 and
  // O67 to the base and O55, O68 and O70 to the tax.
  if (form->totals == kVat7TotalsOld) {
    o23 += b[O(19)];
    o24 += b[O(20)];
  } else {
    o23 += b.sum({O(54), O(66), O(67)});
    o24 += b.sum({O(55), O(68), O(70)});
    if (form->totals == kVat7TotalsMiddle) {
      o23 += b[O(19)];
      o24 += b[O(20)];
    }
  }
  if (form->o26InOutputTax) o24 -= b[O(26)];
  // From here on the stored values are used, so the comparisons below agree with what the record
  // shows.
  o23 = b.put(O(23), o23);
  o24 = b.put(O(24), o24);

  // Old editions count O26, O63 and O65 as input tax; the others leave these out and count O69 and
  // O71.
  const double o37 = b.put(O(37), form->input == kVat7InputOld
                                      ? b.sum({O(25), O(26), O(30), O(65), O(34), O(63), O(35), O(36)})
                                      : b.sum({O(25), O(30), O(34), O(35), O(36), O(69), O(71)}));
  // Cash registers.
  double o38 = b[O(38)], o41 = b[O(41)];
  switch (form->cash) {
    case kVat7CashRelief: {
      const double p34 = b.put(P(34), Vat7CashRelief(form, b[O(49)], b[K(4)]));
      // The relief first covers output tax not met by input tax, and O41 keeps the rest: relief of
      // 700 against a gap of 500 gives O38 = 500 and O41 = 200.
      o38 = b.put(O(38), std::min(p34, Max0(o24 - o37)));
      o41 = b.put(O(41), Max0(p34 - o38));
      break;
    }
    case kVat7CashCapped:
      o38 = b.put(O(38), std::min(b[O(49)], Max0(o24 - o37)));
      o41 = b.put(O(41), b[O(49)] - o38);
      break;
    case kVat7CashEntered:
      // Here O38 is kept as it stands in the record and dropped only when input tax exceeds output
      // tax.
      if (o37 > o24) o38 = b.put(O(38), 0);
      break;
  }
  double o39 = b[O(39)];
  if (o37 + o38 >= o24) o39 = b.put(O(39), 0);
  // Output tax of 1000 with input tax of 600, relief of 100 and O39 of 0 leaves 300 to pay. O39
  // was cleared above if nothing was left for it to reduce.
  const double o40 = b.put(O(40), o37 >= o24 ? 0 : o24 - (o37 + o38 + o39));
  const bool newer = form->refund == kVat7RefundNew;
  double o42;
  // The newer rule allows a surplus only when nothing is to be paid, and counts the relief on both
  // sides. With O24 1000, O37 800, O38 200 and O41 500, both rules give 500.
  if (newer)
    o42 = b.put(O(42), o40 > 0 ? 0 : Max0(o37 + o38 + o41 - o24));
  else
    o42 = b.put(O(42), Max0(o37 - o24) + o41);
  // The refund.
  double o43 = b[O(43)];
  if (o42 == 0)
    o43 = b.put(O(43), 0);
  else if (!newer)
    b.set(O(72), o43);
  // In the newer editions O43 follows O72; in the older ones O72 was copied from O43 above.
  if (newer) {
    // With L02 equal to 1, O41 does not count towards a refund: a surplus of 500 made up wholly of
    // O41 gives 0 and clears both refund boxes.
    const double x = o42 - (b[L(2)] == 1 ? o41 : 0);
    if (x == 0) {
      b.set(O(72), 0);
      o43 = b.put(O(43), 0);
    }
    if (o43 != b[O(72)]) o43 = b.put(O(43), b[O(72)]);
    if (o42 == 0 || o43 == 0) {
      SetVat7Mark(s->record, A(14), 'N');
      b.set(O(45), 0);
      SetVat7Text(s->record, I(17), nullptr);
    }
  } else if (o43 == 0) {
    // Without a refund, the boxes and marks that describe it must not linger from an earlier state
    // of the record.
    for (int n : {72, 48, 44, 45, 46}) b.set(O(n), 0);
    SetVat7Mark(s->record, A(7), 'N');
    SetVat7Mark(s->record, A(8), 'N');
  }
  // What is not refunded moves on: 500 less a refund of 200 leaves 300, which
  // CarryOverToNextPeriod writes into the next period's O25.
  b.set(O(47), Max0(o42 - o43));
  if (b[O(51)] == 0) {
    SetVat7Mark(s->record, A(9), 'N');
    b.set(O(52), 0);
  }
}

void AddAnnualDeductionCorrections(int year, int flag, Vat7ReturnRecord* record) {
  if (!record) record = &Vat7Returns();
  if (year < 2005 || !record->table) return;
  // The ratio table may already be in use by the caller. It is closed at the end only if it was
  // opened here; otherwise just the caller's tag is restored.
  const bool opened = !VatDeductionRatioBinding.table;
  if (opened && OpenVatDeductionRatioTable(0) != 0) return;
  DbfTable* t = VatDeductionRatioBinding.table;
  DbfTag* savedTag = d4tag_selected(t);
  d4tag_select(t, VatDeductionRatioBinding.tags[0]);
  auto get = [](const char* name) {
    DbfField* f = BoundField(&VatDeductionRatioBinding, name);
    return f ? f4double(f) : 0.0;
  };
  double other = 0, assets = 0;
  // Flag 1 reads the first-year instalments from the row of the year itself and leaves L01 alone.
  if (flag == 1) {
    if (d4seek_double(t, year) == 0) {
      other = get("KOP");
      assets = get("I01") + get("N01");
    }
  } else {
    // Walks back year by year and stops at the first missing row, so older rows beyond a gap are
    // not counted.
    for (int y = year - 1; y >= std::max(year - 11, 2004); --y) {
      if (d4seek_double(t, y) != 0) break;
      const int k = year - y;
      if (k == 1) {
        // KOP and the share come from the previous year's row only; L01 is set even if no
        // correction amount follows.
        other = get("KOP");
        SetVat7Amount(record, L(1), get("USO"));
      }
      // The column number is the row's age: three years back gives I03 and N03, seven back only
      // N07, eleven back nothing.
      if (k <= 5) assets += get(PrintfQStr("I%02i", k));
      if (k <= 10) assets += get(PrintfQStr("N%02i", k));
    }
  }
  if (other != 0 || assets != 0) {
    bool keep = false;
    // ComputeVat7Return has just zeroed both boxes, so the question arises only for other callers.
    // With 20 stored and 15.40 new, keeping gives 35 and Esc gives 15.
    if (Vat7Amount(record, O(36)) != 0 || Vat7Amount(record, O(35)) != 0)
      keep = Pytanie(MSGID(kMsgAddToCorrections)) != 27;
    SetVat7Amount(record, O(36), (keep ? Vat7Amount(record, O(36)) : 0) + ROUND(other, 0));
    SetVat7Amount(record, O(35), (keep ? Vat7Amount(record, O(35)) : 0) + ROUND(assets, 0));
  }
  if (opened)
    CloseVatDeductionRatioTable();
  else
    d4tag_select(t, savedTag);
}

// The boxes are cleared before anything is read, so a failed run returns with an incomplete,
// unsettled buffer rather than the former figures.
void ComputeVat7Return(Vat7ListState* s) {
  if (!s || !s->record || !s->record->table) return;
  const Vat7Variant* form = FormOf(s);
  const Boxes b{s->record};
  const int year = EnvCurrent()->workingYear;
  // 1-2: a clean start.
  ClearDeclarationVatSums(&s->sums);
  ClearPurchaseVatSums(&s->sums);
  s->sums.outsideCountryMarked = 0;
  s->salesMarker = 0;
  s->split = Vat7SalesSplit{};
  s->deduction = Vat7DeductionShare{};
  // The gaps between the ranges are deliberate limits: O25, carried from the previous period, and
  // O27, O29, O31, O33, P04, P07, P10 and P13, which ApplyDeductionShare reads, keep their values.
  // Clearing must precede the yearly corrections, which fill O35 and O36.
  ZeroFields(b, {{P(1), P(3)}, {O(1), O(24)}, {O(26), O(26)}, {O(56), O(61)}, {P(5), P(6)}, {P(8), P(9)},
                 {P(11), P(12)}, {P(14), P(24)}, {O(28), O(28)}, {O(64), O(65)}, {O(30), O(30)}, {O(32), O(32)},
                 {O(62), O(63)}, {O(34), O(34)}, {O(35), O(48)}, {O(50), O(52)}, {O(66), O(69)}});
  // 3: the header.
  if (s->action == kVat7Compute || s->action == kVat7AddJpk) FillHeader(s, form);
  // 4: the corrections of the earlier years.
  const bool jpk = s->jpk && Vat7PrepareJpkData;
  // This also sets L01 for the new year, so it has to run before ApplyDeductionShare.
  if (s->period == 1) {
    AddAnnualDeductionCorrections(year, 0, s->record);
    if (jpk && Vat7PrepareJpkData(s, 0, 1, 1) != 0) {
      Alarm(MSGID(kMsgJpkWriteError));
      return;
    }
  }
  // 5-7: the purchases.
  int rc;
  if (jpk) {
    rc = ForMonths(s, [&](int m, bool last) {
      // The hook has no month parameter; the month reaches it through the state.
      s->jpkMonth = m;
      return Vat7PrepareJpkData(s, 0, 0, last ? 1 : 0);
    });
  } else {
    WaitMessage wait(RcQStr(kMsgPurchaseScan), nullptr, true, false);
    rc = ForMonths(s, [&](int m, bool) { return ScanPurchaseItemsMonth(&s->sums, year, m, 0); });
  }
  // Either route stops here on a failed month, before any purchase figure reaches the record.
  if (rc != 0) {
    Alarm(MSGID(kMsgBoxesError));
    return;
  }
  StorePurchaseFigures(b, s->sums);
  // 8: the sales.
  if (!jpk) {
    WaitMessage wait(RcQStr(kMsgSalesScan), nullptr, true, false);
    // A month that cannot be read whole leaves the boxes of the sales
    // cleared, and the user is told rather than shown a return without them.
    if (ForMonths(s, [&](int m, bool) { return ScanSalesItemsMonth(&s->sums, year, m, s->record); }) != 0 ||
        ForMonths(s, [&](int m, bool) { return ScanAuxSalesItemsMonth(&s->sums, year, m); }) != 0) {
      wait.Close();
      Alarm(MSGID(kMsgBoxesError));
      return;
    }
  }
  // 9-11: the split, the sales boxes and the figures of the share.
  b.set(P(3), s->sums.noRateSalesGross);
  // P03 and the purchase weights are in place by now, and the split has to be ready before
  // StoreSalesBoxes adds it to the register sums.
  if (SplitSalesWithoutRate(s) == 1)
    MessageWindow(kMwWarning, MSGID(kMsgNoTradePurchases), MSGID(kMsgToBasicRate), nullptr);
  StoreSalesBoxes(b, s, form);
  // 12: the share, the marker and the settlement.
  ApplyDeductionShare(s);
  s->salesMarker = s->sums.outsideCountryMarked;
  SetVat7Mark(s->record, A(6), s->salesMarker ? 'T' : 'N');
  SettleVat7Return(s);
  // 13: sales at the taxi rate belong to another return.
  if (s->sums.taxiNet > 0 || s->sums.taxiVat > 0)
    MessageWindow(kMwWarning, MSGID(kMsgTaxiRate), MSGID(kMsgMakeVat12), " ", nullptr);
}
