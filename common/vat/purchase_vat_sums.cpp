#include "common/vat/purchase_vat_sums.h"

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/named_fields.h"
#include "common/vat/vat_decl_sums.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/qstr.h"

namespace {

// Document kinds of purchase positions (TYV).
enum : int { kDocFV = 1, kDocRA = 2, kDocFK = 3, kDocRK = 4, kDocFR = 5, kDocMP = 6 };

// Purchase types (STM) from 2024; before 2024 only 1 to 6, with 2 the
// intra-community acquisition and 4 the purchases where the buyer pays.
enum : int {
  kBuyDomestic = 1, kBuyWnt = 2, kBuyImportServices = 3, kBuyBuyerPays = 4, kBuyImport33a = 5, kBuyImport = 6,
  kBuyImport28b = 7, kBuyWntTransport = 8, kBuyWntFuel = 9, kBuyTriangular = 10, kBuyTriangularTransport = 11,
  kBuyTriangularFuel = 12, kBuyTriangularSecond = 13,
};

enum Field : int {
  kVAT, kVAS, kSTM, kTYV, kCZO, kTYS, kTYZ, kTYW, kCET, kSTV, kRE3, kWAN, kWAV, kWAB, kKRN, kKRV, kKVA, kFields,
};
const char* const kNames[kFields] = {"VAT", "VAS", "STM", "TYV", "CZO", "TYS", "TYZ", "TYW", "CET",
                                     "STV", "RE3", "WAN", "WAV", "WAB", "KRN", "KRV", "KVA"};
int g_indexes[kFields];
NamedFieldSet g_fields{"Q5ZAKE  .DBF", kNames, kFields, g_indexes, false};

DbfField* F(int which) { return FieldOfSet(&g_fields, &PurchaseItemsBinding, which); }
double Number(int which) {
  DbfField* f = F(which);
  return f ? f4double(f) : 0.0;
}
int Integer(int which) {
  DbfField* f = F(which);
  return f ? static_cast<int>(f4long(f)) : 0;
}
char Letter(int which) {
  DbfField* f = F(which);
  return f ? f4char(f) : ' ';
}

struct PurchaseRow {
  int rateKind;     // VAT
  double ratePct;   // VAS
  int type;         // STM
  int kind;         // TYV
  char deduction;   // CZO
  int servedSales;  // TYS: 1 taxed, 2 taxed and exempt, 3 exempt, 4 not taxable
  int purchaseKind; // TYZ: 1 other, 2 investment, 3 investment into costs, 4 real estate
  int ledgerColumn; // TYW: 1 trade goods ... 7 other 75 %, 8 other 20 %
  char summedMark;  // CET
  char wntMark;     // STV
  char reverseMark; // RE3
  double wan, wav, wab, krn, krv;
  double rate;      // KVA as FldKurs reads it
};

PurchaseRow ReadRow() {
  PurchaseRow r{};
  r.rateKind = Integer(kVAT);
  r.ratePct = Number(kVAS);
  r.type = Integer(kSTM);
  r.kind = Integer(kTYV);
  r.deduction = Letter(kCZO);
  r.servedSales = Integer(kTYS);
  r.purchaseKind = Integer(kTYZ);
  r.ledgerColumn = Integer(kTYW);
  r.summedMark = Letter(kCET);
  r.wntMark = Letter(kSTV);
  r.reverseMark = Letter(kRE3);
  r.wan = Number(kWAN);
  r.wav = Number(kWAV);
  r.wab = Number(kWAB);
  r.krn = Number(kKRN);
  r.krv = Number(kKRV);
  DbfField* rate = F(kKVA);
  r.rate = rate ? FldKurs(rate) : 1.0;
  return r;
}

bool Deductible(char code) { return code == '1' || (code >= '4' && code <= '9'); }
bool HalfDeductible(char code) { return code == '4' || code == '8' || code == '9'; }
double VatOfNet(const PurchaseRow& r) { return ROUND(r.krn * r.ratePct * 0.01, 2); }

// The field times the factor, rounded; halved first when asked.
struct Converter {
  double factor;
  double operator()(double amount, bool halved = false) const {
    return ROUND(amount * factor * (halved ? 0.5 : 1.0), 2);
  }
};

// Adds to a field of the purchase block and to its running twin.
#define BOTH(field) &VatDeclSums::field, &PurchaseRunningSums::field
void Add(VatDeclSums* s, double VatDeclSums::*field, double PurchaseRunningSums::*twin, double amount) {
  s->*field += amount;
  s->running.*twin += amount;
}

// The trade-goods field of a rate kind; 12 and 13 count under the earlier rules only.
void AddTrade(VatDeclSums* s, int rateKind, bool earlierRules, double gross) {
  switch (rateKind) {
    case kVatBasic: Add(s, BOTH(tradeGrossBasic), gross); break;
    case kVatTaxi:
      if (!earlierRules) break;
      [[fallthrough]];
    case kVatReduced1: Add(s, BOTH(tradeGrossReduced1), gross); break;
    case kVatReduced2: Add(s, BOTH(tradeGrossReduced2), gross); break;
    case kVatExempt: Add(s, BOTH(tradeGrossExempt), gross); break;
    case kVatZeroRefund:
      if (!earlierRules) break;
      [[fallthrough]];
    case kVatZero: Add(s, BOTH(tradeGrossZero), gross); break;
    default: break;
  }
}

// The gross of the position in the purchase structure, converted and
// rounded: of a correction its net plus the VAT as stored, of any other
// document its gross.  Under the earlier rules with option 21 'T' a bill
// counts with the VAT it would bear: an RK its net and an RA its gross
// increased by the rate.
double TradeGross(const PurchaseRow& r, const Converter& C, bool earlierRules) {
  const bool bills = earlierRules && RegisterOptions.hypotheticalVatOnBills == 'T';
  if (r.kind == kDocFK || r.kind == kDocRK) {
    if (bills && r.kind == kDocRK) {
      double net = C(r.krn);
      return net + ROUND(net * r.ratePct * 0.01, 2);
    }
    return C(r.krn) + C(HalfDeductible(r.deduction) ? VatOfNet(r) : r.krv);
  }
  double gross = C(r.wab);
  if (bills && r.kind == kDocRA) gross += ROUND(gross * r.ratePct * 0.01, 2);
  return gross;
}

// The rate kinds whose positions reach the deduction amounts.
bool DeductedRateKind(int rateKind) {
  switch (rateKind) {
    case kVatBasic:
    case kVatReduced1:
    case kVatExempt:
    case kVatReduced2:
    case kVatFarmersRefund:
    case kVatTaxi: return true;
    case kVatZero:
    case kVatZeroRefund: return RegisterOptions.zeroRatePurchasesOnReturn == 'T';
    default: return false;
  }
}

// The deduction groups by purchase kind and served sales.
void AddDeduction(VatDeclSums* s, const PurchaseRow& r, double net, double vat) {
  if (r.rateKind == kVatExempt) net = 0;
  const bool taxed = r.servedSales == 1 || r.servedSales == 2;
  const bool mixed = r.servedSales == 2;
  switch (r.purchaseKind) {
    case 1:
      if (taxed) Add(s, BOTH(otherForTaxedNet), net), Add(s, BOTH(otherForTaxedVat), vat);
      if (mixed) {
        Add(s, BOTH(otherForMixedNet), net);
        if (r.ledgerColumn == 7)
          Add(s, BOTH(other75MixedVat), vat);
        else if (r.ledgerColumn == 8)
          Add(s, BOTH(other20MixedVat), vat);
        else
          Add(s, BOTH(otherForMixedVat), vat);
      }
      break;
    case 2:
    case 3:
    case 4:
      if (taxed) Add(s, BOTH(investForTaxedNet), net), Add(s, BOTH(investForTaxedVat), vat);
      if (mixed) {
        Add(s, BOTH(investForMixedNet), net);
        if (r.purchaseKind == 2)
          Add(s, BOTH(investMixedVat), vat);
        else if (r.purchaseKind == 3)
          Add(s, BOTH(investCostsMixedVat), vat);
        else
          Add(s, BOTH(realEstateMixedVat), vat);
      }
      break;
    default: break;
  }
}

// The amounts of one position: those summed for deduction (halved for a
// half-deductible position where the rules say so), the full ones, and the
// gross.
struct Amounts {
  double net, vat;
  double fullNet, fullVat;
  double gross;
};

}  // namespace

int PurchaseItemDeductible() { return Deductible(Letter(kCZO)) ? 1 : 0; }

int PurchaseItemHalfDeductible() { return HalfDeductible(Letter(kCZO)) ? 1 : 0; }

double VatAmountOfNet() { return VatOfNet(ReadRow()); }

void AddTradeGrossByRate(VatDeclSums* sums, double multiplier) {
  if (!sums) return;
  PurchaseRow r = ReadRow();
  AddTrade(sums, r.rateKind, false, TradeGross(r, Converter{multiplier * r.rate}, false));
}

// Both earlier-rules forms: the gross follows the position's kind.
void AddTradeCorrectionGrossByRate(VatDeclSums* sums, double multiplier) {
  if (!sums) return;
  PurchaseRow r = ReadRow();
  AddTrade(sums, r.rateKind, true, TradeGross(r, Converter{multiplier * r.rate}, true));
}

void AddTradeDocumentGrossByRate(VatDeclSums* sums, double multiplier) {
  AddTradeCorrectionGrossByRate(sums, multiplier);
}

void AddPurchaseItemToVatSums(VatDeclSums* s, double multiplier, int forceDeductible) {
  if (!s) return;
  const PurchaseRow r = ReadRow();
  if (r.rateKind == kVatNotSubject && !(r.type >= kBuyTriangular && r.type <= kBuyTriangularSecond) &&
      r.summedMark != 'T')
    return;
  const Converter C{multiplier * r.rate};
  const bool half = HalfDeductible(r.deduction);
  Amounts a{};
  switch (r.kind) {
    case kDocFV:
    case kDocMP:
      a = {C(r.wan, half), C(r.wav, half), C(r.wan), C(r.wav), C(r.wab)};
      break;
    case kDocFK:
      a = {C(r.krn, half), C(r.krv, half), C(r.krn), C(r.krv), C(r.krn) + C(r.krv)};
      break;
    case kDocFR:
      a = {C(r.wan), C(r.wav), C(r.wan), C(r.wav), C(r.wab)};
      break;
    default: return;
  }
  s->purchasesGross += a.gross;
  // A not-taxable purchase summed all the same: its gross is kept apart,
  // and counts among the rows processed.
  if (r.kind != kDocFR && r.summedMark == 'T' && r.rateKind == kVatNotSubject) {
    s->running.notSubjectGross += a.gross;
    s->rowsGross += a.gross;
  }
  if (r.ledgerColumn == 1 && (r.kind != kDocFK || RegisterOptions.purchaseCorrectionsInStructure == 'T'))
    AddTrade(s, r.rateKind, false, TradeGross(r, C, false));
  if (r.type == kBuyTriangularSecond) {
    Add(s, BOTH(wntNet), a.fullNet);
    s->rowsGross += a.fullNet;
    return;
  }
  if (!(Deductible(r.deduction) || forceDeductible) || !DeductedRateKind(r.rateKind)) return;
  s->rowsNet += a.net;
  s->rowsGross += a.net + a.vat;
  switch (r.type) {
    case kBuyWnt:
    case kBuyTriangular:
      Add(s, BOTH(wntNet), a.fullNet), Add(s, BOTH(wntVat), a.fullVat);
      break;
    case kBuyWntTransport:
    case kBuyTriangularTransport:
      Add(s, BOTH(wntNet), a.fullNet), Add(s, BOTH(wntVat), a.fullVat);
      Add(s, BOTH(wntTransportVat), a.fullVat);
      break;
    case kBuyWntFuel:
    case kBuyTriangularFuel:
      Add(s, BOTH(wntNet), a.fullNet), Add(s, BOTH(wntVat), a.fullVat);
      Add(s, BOTH(wntFuelVat), a.fullVat);
      break;
    case kBuyImportServices:
      Add(s, BOTH(importServicesNet), a.fullNet), Add(s, BOTH(importServicesVat), a.fullVat);
      break;
    case kBuyBuyerPays:
      Add(s, BOTH(buyerPaysNet), a.fullNet), Add(s, BOTH(buyerPaysVat), a.fullVat);
      break;
    case kBuyImport33a:
      Add(s, BOTH(import33aNet), a.fullNet), Add(s, BOTH(import33aVat), a.fullVat);
      break;
    case kBuyImport28b:
      Add(s, BOTH(import28bNet), a.fullNet), Add(s, BOTH(import28bVat), a.fullVat);
      break;
    default: break;  // domestic purchases and the import of goods
  }
  AddDeduction(s, r, a.net, a.vat);
}

void AddPurchaseItemToVatSumsByKind(VatDeclSums* s, double multiplier) {
  if (!s) return;
  PurchaseRow r = ReadRow();
  if (r.reverseMark == '5' || r.reverseMark == '8' || r.reverseMark == 'T') r.type = kBuyBuyerPays;
  const bool markedWnt = r.type == kBuyWnt && r.wntMark == 'T';
  if (r.rateKind == kVatNotSubject && r.summedMark != 'T' && !markedWnt) return;
  const Converter C{multiplier * r.rate};
  const bool half = HalfDeductible(r.deduction);
  const bool trade = r.ledgerColumn == 1;
  // Here the "full" amounts are the halved ones doubled back.
  Amounts a{};
  switch (r.kind) {
    case kDocFV:
    case kDocMP:
      if (half)
        a = {C(r.wan, true), C(r.wav, true), C(r.wan), C(r.wav), C(r.wab)};
      else
        a = {C(r.wan), C(r.wav + r.krv), C(r.wan), C(r.wav + r.krv), C(r.wab)};
      break;
    case kDocFK: {
      const double vat = half ? VatOfNet(r) : r.krv;
      a = {C(r.krn, half), C(vat, half), C(r.krn), C(vat), C(r.krn) + C(r.krv)};
      break;
    }
    case kDocFR:
      a = {C(r.wan), C(r.wav), C(r.wan), C(r.wav), C(r.wab)};
      break;
    case kDocRA:
    case kDocRK:
      // Bills only enter the purchase structure.
      if (trade && (r.kind == kDocRA || RegisterOptions.purchaseCorrectionsInStructure == 'T'))
        AddTrade(s, r.rateKind, true, TradeGross(r, C, true));
      return;
    default: return;
  }
  s->purchasesGross += a.gross;
  if (r.kind != kDocFR && r.summedMark == 'T' && r.rateKind == kVatNotSubject) {
    s->running.notSubjectGross += a.gross;
    s->rowsGross += a.gross;
  }
  // A not-taxable intra-community acquisition marked to be summed as such.
  if (markedWnt && r.rateKind == kVatNotSubject) Add(s, BOTH(wntNet), a.net);
  if (trade && (r.kind != kDocFK || RegisterOptions.purchaseCorrectionsInStructure == 'T'))
    AddTrade(s, r.rateKind, true, TradeGross(r, C, true));
  if (!Deductible(r.deduction) || !DeductedRateKind(r.rateKind)) return;
  s->rowsNet += a.net;
  s->rowsGross += a.net + a.vat;
  // Where the box takes the whole amount of a half-deductible position.
  bool whole = (r.type == kBuyWnt && half) || (r.deduction == '4' && r.type >= kBuyImportServices &&
                                               r.type <= kBuyImport33a) ||
               (r.type == kBuyImportServices && r.deduction == '9');
  const double boxNet = whole ? a.fullNet : a.net;
  const double boxVat = whole ? a.fullVat : a.vat;
  switch (r.type) {
    case kBuyWnt:
      Add(s, BOTH(wntNet), boxNet), Add(s, BOTH(wntVat), boxVat);
      if (r.deduction == '5' || r.deduction == '8') Add(s, BOTH(wntTransportVat), boxVat);
      if (r.deduction == '7') Add(s, BOTH(wntFuelVat), boxVat);
      break;
    case kBuyImportServices:
      if (r.deduction == '6' || r.deduction == '9')
        Add(s, BOTH(import28bNet), boxNet), Add(s, BOTH(import28bVat), boxVat);
      else
        Add(s, BOTH(importServicesNet), boxNet), Add(s, BOTH(importServicesVat), boxVat);
      break;
    case kBuyImport33a: Add(s, BOTH(import33aNet), boxNet), Add(s, BOTH(import33aVat), boxVat); break;
    case kBuyBuyerPays:
      if (r.reverseMark == '5') {
        Add(s, BOTH(buyerPaysNet), boxNet), Add(s, BOTH(buyerPaysVat), boxVat);
      } else if (r.reverseMark == 'T' || r.reverseMark == '8') {
        Add(s, BOTH(buyerSettledPurchNet), boxNet), Add(s, BOTH(buyerSettledPurchVat), boxVat);
        if (r.reverseMark == '8') Add(s, BOTH(item8Net), boxNet), Add(s, BOTH(item8Vat), boxVat);
      }
      break;
    default: break;
  }
  AddDeduction(s, r, a.net, a.vat);
}
