/*
 * Adds the current sales position, or the change a correction makes, to the VAT sums. Each Add
 * entry point reads the position and its document header into a SalesRow, describes the rules to
 * apply in a Variant and hands both to AddRow, which updates the totals and files the amounts by
 * rate kind. The first-handle sums routine sends OSS rows down a separate, unconverted path. The
 * declaration routines file through a stricter table and warn when rate kind and supply type
 * disagree. Nothing here moves a table, so the position and its header must already be the current
 * rows.
 */
#include "common/vat/sales_vat_sums.h"

#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/named_fields.h"
#include "common/vat/vat_decl_sums.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned { kMsgRateUnfitForSupply = 20171 };

// Document kinds of sales positions (TYV).
enum : int {
  kDocFV = 1, kDocFK = 3, kDocRK = 4, kDocBR = 5, kDocPF = 6, kDocMP = 7, kDocFM = 8, kDocFP = 9, kDocZP = 10,
  kDocFZ = 11,
};

// ---- the fields read ----------------------------------------------------------------

enum ItemField : int {
  kTYV, kVAT, kSTM, kCSS, kSTV, kWNE, kWAV, kWAB, kKVAT, kKWNE, kKWAV, kKRN, kKRV, kKVA, kRE2, kRE3, kRE4,
  kPRE, kNRV, kPOS, kRE1, kItemFields,
};
// The order must follow ItemField, because a field is asked for by its position in this list; a
// name out of place would silently read another field.
const char* const kItemNames[kItemFields] = {"TYV",  "VAT", "STM", "CSS", "STV", "WNE", "WAV",
                                             "WAB",  "KVAT", "KWNE", "KWAV", "KRN", "KRV", "KVA",
                                             "RE2",  "RE3", "RE4", "PRE", "NRV", "POS", "RE1"};
int g_itemIndexes[kItemFields];
// One set serves both sales handles, since the indexes come from the catalogue layout and not from
// a binding.
NamedFieldSet g_items{"Q5SPRE  .DBF", kItemNames, kItemFields, g_itemIndexes, false};

enum HeaderField : int { kHTYM, kHAKT, kHSDR, kHRE5, kHeaderFields };
const char* const kHeaderNames[kHeaderFields] = {"TYM", "AKT", "SDR", "RE5"};
int g_headerIndexes[kHeaderFields];
NamedFieldSet g_headers{"Q5SPRZ  .DBF", kHeaderNames, kHeaderFields, g_headerIndexes, false};

double Number(DbfField* f) { return f ? f4double(f) : 0.0; }
int Integer(DbfField* f) { return f ? static_cast<int>(f4long(f)) : 0; }
char Letter(DbfField* f) { return f ? f4char(f) : ' '; }
// A code stored as one digit character ('1' to '9'); 0 for anything else.
int DigitCode(DbfField* f) {
  char c = Letter(f);
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// One sales position with what its document says, as the routines read it.
struct SalesRow {
  int kind;            // TYV
  int rateKind;        // VAT
  int supplyType;      // STM
  int afterRateKind;   // KVAT
  bool inStructure;    // CSS is not 'N'
  char notTaxableMark; // STV
  char reverseBefore;  // RE3
  char reverseAfter;   // RE4
  double net, vat, gross;      // WNE, WAV, WAB
  double afterNet, afterVat;   // KWNE, KWAV
  double diffNet, diffVat;     // KRN, KRV
  double marginPurchase;       // RE2
  double rate;                 // KVA as FldKurs reads it
  // The document's.
  int correctedKind;   // TYM
  int advances;        // AKT
  int sort;            // SDR
  int saleKind;        // RE5
};

// A closed table or absent field reads as 0 or a space instead of failing. Without a header the
// corrected kind, advances and sort are 0, so no exclusion that looks for one of their values
// applies, and an absent CSS counts as in the structure.
SalesRow ReadRow(const TableBinding* items, const TableBinding* header) {
  auto f = [items](int which) { return FieldOfSet(&g_items, items, which); };
  auto h = [header](int which) { return FieldOfSet(&g_headers, header, which); };
  SalesRow r{};
  r.kind = Integer(f(kTYV));
  r.rateKind = Integer(f(kVAT));
  r.supplyType = DigitCode(f(kSTM));
  r.afterRateKind = Integer(f(kKVAT));
  r.inStructure = Letter(f(kCSS)) != 'N';
  r.notTaxableMark = Letter(f(kSTV));
  r.reverseBefore = Letter(f(kRE3));
  r.reverseAfter = Letter(f(kRE4));
  r.net = Number(f(kWNE));
  r.vat = Number(f(kWAV));
  r.gross = Number(f(kWAB));
  r.afterNet = Number(f(kKWNE));
  r.afterVat = Number(f(kKWAV));
  r.diffNet = Number(f(kKRN));
  r.diffVat = Number(f(kKRV));
  r.marginPurchase = Number(f(kRE2));
  DbfField* rate = f(kKVA);
  // An absent rate field means 1, which leaves amounts unconverted; 0 would wipe them out.
  r.rate = rate ? FldKurs(rate) : 1.0;
  r.correctedKind = Integer(h(kHTYM));
  r.advances = Integer(h(kHAKT));
  r.sort = DigitCode(h(kHSDR));
  r.saleKind = Integer(h(kHRE5));
  return r;
}

// Converts and rounds a field's amount.
struct Converter {
  double factor;
  // Each amount is rounded before it is summed: 10.01 at a factor of 4.3215 gives 43.258215 and
  // enters as 43.26.
  double operator()(double amount) const { return ROUND(amount * factor, 2); }
};

// The kinds whose rows the sums leave out entirely.
bool KindAddsNothing(int kind) { return kind == 0 || kind == kDocPF || kind == kDocZP || kind > kDocFZ; }

// Takes no counted flag, so a row left out of the counted fields still moves all four totals.
void AddTotals(VatDeclSums* s, double net, double gross) {
  s->netTotal += net;
  s->rowsNet += net;
  s->grossTotal += gross;
  s->rowsGross += gross;
}

// ---- the OSS part ----------------------------------------------------------------------

void AddOssPair(VatDeclSums* s, int ossRate, double net, double vat) {
  double* pairs[4][2] = {{&s->oss1Net, &s->oss1Vat}, {&s->oss2Net, &s->oss2Vat}, {&s->oss3Net, &s->oss3Vat},
                         {&s->oss4Net, &s->oss4Vat}};
  if (ossRate < 1 || ossRate > 4) return;  // other codes reach no pair
  *pairs[ossRate - 1][0] += net;
  *pairs[ossRate - 1][1] += vat;
}

// OSS amounts stand in the buyer's currency as entered and are not
// converted.  A correction moves the gross by its difference, as it moves
// the rate pairs: by the values after it less those before it when it
// changes the rate, else by its net and VAT difference.
void AddOssRow(VatDeclSums* s, const SalesRow& r) {
  const Converter raw{1.0};
  if (r.kind != kDocFK) {
    s->ossGross += raw(r.net) + raw(r.vat);
    AddOssPair(s, r.rateKind, raw(r.net), raw(r.vat));
  } else if (r.afterRateKind != r.rateKind && r.afterRateKind > 0) {
    // Example: net 100 and VAT 20 under code 1 become 100 and 10 under code 2. The gross moves by
    // 110 - 120 = -10, pair 2 gains 100 and 10, and pair 1 loses 100 and 20.
    s->ossGross += raw(r.afterNet) + raw(r.afterVat) - (raw(r.net) + raw(r.vat));
    AddOssPair(s, r.afterRateKind, raw(r.afterNet), raw(r.afterVat));
    AddOssPair(s, r.rateKind, -raw(r.net), -raw(r.vat));
  } else {
    s->ossGross += raw(r.diffNet) + raw(r.diffVat);
    AddOssPair(s, r.rateKind, raw(r.diffNet), raw(r.diffVat));
  }
}

// ---- the declaration table ----------------------------------------------------------------

// Files one amount pair by the declaration table; true when the rate kind
// does not fit the supply type.  `reverseMark` is the row's reverse-charge
// mark for these amounts.
bool FileDeclarationRow(VatDeclSums* s, int rateKind, double net, double vat, int supplyType, bool inStructure,
                        bool counted, char notTaxableMark, char reverseMark) {
  // The plain fields take this value, 0 for an uncounted row, while the fields ending in All take
  // the net regardless.
  const double c = counted ? net : 0.0;
  // The zero-rate kinds by supply type: domestic, WDT, export, or none.
  auto zeroBySupply = [&](bool domesticTaxFree) {
    switch (supplyType) {
      case kSupplyDomestic:
        s->zeroDomesticNet += c;
        s->zeroDomesticAll += net;
        if (domesticTaxFree) {
          s->taxFreeNet += c;
          s->taxFreeAll += net;
        }
        break;
      case kSupplyWdt:
        s->wdtNet += c;
        s->wdtAll += net;
        break;
      case kSupplyExport:
        s->exportNet += c;
        s->exportAll += net;
        break;
      default: break;
    }
  };
  switch (rateKind) {
    case kVatBasic:
    case kVatReduced1:
    case kVatReduced2:
    case kVatTaxi:
      AccumulateVatRow(s, rateKind, net, vat, supplyType, inStructure, counted);
      // The supply type does not affect where these amounts go; a non-domestic one is only
      // reported, after they have been added.
      return supplyType != kSupplyDomestic;
    case kVatZero:
      zeroBySupply(false);
      return supplyType == kSupplyWdt || supplyType == kSupplyExport;
    case kVatZeroExport:
      zeroBySupply(false);
      // The net is already in the domestic zero-rate fields when this reports the mismatch, so a
      // warned row stays in the sums.
      return supplyType == kSupplyDomestic;
    case kVatZeroRefund:
      zeroBySupply(true);
      return supplyType == kSupplyWdt || supplyType == kSupplyExport;
    case kVatExempt:
      if (supplyType == kSupplyDomestic) {
        s->exemptNet += c;
        s->exemptAll += net;
      }
      if (inStructure) s->exemptInStructureNet += c;
      return false;
    case kVatNoRate:
      // A no-rate row without the OSS supply type or one of these two marks adds nothing in this
      // table.
      if (supplyType == kSupplyOss || reverseMark == 'T' || reverseMark == '8') s->buyerSettledNet += c;
      return false;
    case kVatNotSubject:
      // Takes the net of every row of this kind, while the fields below need the 'T' mark as well.
      s->outsideCountryOtherAll += net;
      if (notTaxableMark == 'T') {
        s->outsideCountryNet += c;
        s->outsideCountryAll += net;
        s->outsideCountryMarked = 1;
      }
      return false;
    case kVatNotSubjectDeductible:
      s->outsideCountryNet += c;
      s->outsideCountryAll += net;
      return false;
    case kVatEuServicesExport:
      s->outsideCountryNet += c;
      s->euServicesNet += c;
      s->outsideCountryAll += net;
      s->euServicesAll += net;
      return false;
    default: return false;
  }
}

// Which position the routines read and how they treat it.
struct Variant {
  bool declaration;        // the declaration family (else the sums family)
  bool second;             // the second handle
  int mode;                // declaration family: 1 or 2
  bool negativeMarginCheck;
  double factor;           // multiplier, and the rate unless the amounts are not converted
};

// What is counted, by family and handle.
bool RowCounted(const Variant& v, const SalesRow& r) {
  const bool fvOrMp = r.kind == kDocFV || r.kind == kDocMP;
  // For the second handle in the declaration family only sort 3 excludes a row; mode, advances and
  // the corrected kind are not looked at.
  if (v.declaration && v.second) return r.sort != 3;
  if (v.declaration) {
    if (v.mode == 1 && r.kind == kDocFP) return false;
    if (v.mode == 1 && fvOrMp && r.advances == 3) return false;
    if (v.mode == 1 && fvOrMp && r.advances == 1 && r.sort == 3) return false;
    if (r.kind == kDocFK && r.correctedKind == kDocFP) return false;
    // Modes 1 and 2 split the documents: mode 1 leaves out FP, mode 2 counts nothing but FP, and
    // of those only the ones whose sort is not 3. A correction of an FP is counted in neither.
    if (v.mode == 2 && (r.kind != kDocFP || r.sort == 3)) return false;
    return true;
  }
  // On the first handle AddRow drops a ZP entirely, so the ZP half of this test matters only for
  // the second handle.
  if (r.kind == kDocFP || r.kind == kDocZP) return false;
  if (r.kind == kDocFK && (r.correctedKind == kDocFP || r.correctedKind == kDocZP)) return false;
  if (!v.second && fvOrMp && r.advances == 3) return false;
  return true;
}

// Adds the row; true when the declaration table found the rate kind unfit
// for the supply type (the warning is the caller's).
bool AddRow(VatDeclSums* s, const Variant& v, const SalesRow& r, int* unfitKind) {
  bool counted = RowCounted(v, r);
  const Converter C{v.factor};
  // An RK is a correction on the first handle only; on the second it is added by its own net, VAT
  // and gross like any other document.
  const bool correction = r.kind == kDocFK || (!v.second && r.kind == kDocRK);
  if (!v.second && KindAddsNothing(r.kind)) return false;
  bool unfit = false;
  auto file = [&](int kind, double net, double vat, char reverseMark) {
    if (v.declaration) {
      // The filing call must stay first in the condition: with the operands swapped, a mismatch in
      // the first half of a correction would keep the second half from being filed. The first
      // unfit kind is the one kept for the warning.
      if (FileDeclarationRow(s, kind, net, vat, r.supplyType, r.inStructure, counted, r.notTaxableMark,
                             reverseMark) &&
          !unfit) {
        unfit = true;
        *unfitKind = kind;
      }
    } else {
      AccumulateVatRow(s, kind, net, vat, r.supplyType, r.inStructure, counted);
    }
  };
  // These two kinds stay out of structureNet; exempt sales in the structure have their own field,
  // filled when the row is filed.
  const bool structureKind = r.rateKind != kVatExempt && r.rateKind != kVatNotSubject;
  if (correction) {
    const double net = C(r.diffNet), vat = C(r.diffVat);
    // The gross of a correction is built from the two rounded differences, as the WAB field is not
    // used here.
    AddTotals(s, net, net + vat);
    if (!v.second && r.kind == kDocFK && r.correctedKind == kDocFM) {
      // Moves the margin gross by the value after less the value before: from 100 + 23 to 80 +
      // 18.40 it changes by 98.40 - 123 = -24.60.
      s->marginGross += (C(r.afterNet) + C(r.afterVat)) - (C(r.net) + C(r.vat));
      // Compares unconverted amounts: 80 + 18.40 after the correction against a RE2 of 100 gives
      // -1.60, so the row is not counted. The totals and margin gross above have already taken it;
      // structureNet and the filing below must come later to see the cleared flag.
      if (!v.declaration && v.negativeMarginCheck && r.afterNet + r.afterVat - r.marginPurchase < 0) counted = false;
    }
    if (r.inStructure && structureKind && counted) s->structureNet += net;
    if (r.afterRateKind != r.rateKind && r.afterRateKind > 0) {
      // A changed rate moves the whole amount between kinds. From 100 + 23 at kind 1 to 100 + 8 at
      // kind 2, kind 2 gains 100 and 8 and kind 1 loses 100 and 23; filing just the difference
      // would leave the net under the old rate. A kind after of 0 means no change.
      file(r.afterRateKind, C(r.afterNet), C(r.afterVat), r.reverseAfter);
      file(r.rateKind, -C(r.net), -C(r.vat), r.reverseBefore);
    } else {
      file(r.rateKind, net, vat, r.reverseBefore);
    }
  } else {
    const double net = C(r.net), vat = C(r.vat), gross = C(r.gross);
    AddTotals(s, net, gross);
    if (!v.second) {
      if (r.kind == kDocFM || (r.kind == kDocBR && r.saleKind == 2)) s->marginGross += gross;
      // Such a row has entered the totals, and the margin gross if its sale kind is 2, but leaves
      // before structureNet and the filing by rate kind.
      if (r.kind == kDocBR && r.rateKind == kVatNoRate) {
        s->noRateSalesGross += gross;
        return false;
      }
      // Unlike the check on corrections, this one applies to both families. It clears only the
      // counted flag, so the totals, margin gross and All fields keep the row.
      if (r.kind == kDocFM && v.negativeMarginCheck && r.net < 0) counted = false;
    }
    if (r.inStructure && structureKind && counted) s->structureNet += net;
    file(r.rateKind, net, vat, r.reverseBefore);
  }
  // Set whether or not the row is counted, and never cleared here, so one such row marks the whole
  // run of sums.
  if (!v.declaration && !v.second &&
      ((r.supplyType == kSupplyWdt && r.rateKind == kVatNotSubject && r.notTaxableMark == 'T') ||
       r.supplyType == kSupplyWdtTriangularSecond))
    s->outsideCountryMarked = 1;
  return unfit;
}

// The lines of the warning box.
void ShowRateWarning(const std::string& rateLine, const std::string& number) {
  std::string numberLine = std::string("Nr dokumentu: ") + number;
  // The second-handle warning passes an empty rate line and shows the document number alone.
  if (rateLine.empty())
    MessageWindow(kMwWarning, MSGID(kMsgRateUnfitForSupply), numberLine.c_str(), nullptr);
  else
    MessageWindow(kMwWarning, MSGID(kMsgRateUnfitForSupply), rateLine.c_str(), numberLine.c_str(), nullptr);
}

std::string Trimmed(const char* text) {
  std::string s = text ? text : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t start = s.find_first_not_of(' ');
  // Text of spaces only is empty by now, and substr with npos would throw, hence the separate
  // result.
  return start == std::string::npos ? std::string() : s.substr(start);
}

}  // namespace

// Shared by both families: the sums family files every kind here, the declaration table only the
// four taxed ones. For those four the supply type and structure flag are ignored.
void AccumulateVatRow(VatDeclSums* s, int rateKind, double net, double vat, int supplyType, int inStructure,
                      int counted) {
  if (!s) return;
  const double c = counted ? net : 0.0;
  const double cv = counted ? vat : 0.0;
  switch (rateKind) {
    case kVatBasic:
      s->basicNet += c, s->basicVat += cv, s->basicNetAll += net, s->basicVatAll += vat;
      return;
    case kVatReduced1:
      s->reduced1Net += c, s->reduced1Vat += cv, s->reduced1NetAll += net, s->reduced1VatAll += vat;
      return;
    case kVatReduced2:
      s->reduced2Net += c, s->reduced2Vat += cv, s->reduced2NetAll += net, s->reduced2VatAll += vat;
      return;
    case kVatTaxi:
      s->taxiNet += c, s->taxiVat += cv, s->taxiNetAll += net, s->taxiVatAll += vat;
      return;
    case kVatZero:
      switch (supplyType) {
        case kSupplyDomestic: s->zeroDomesticNet += c, s->zeroDomesticAll += net; break;
        case kSupplyWdt:
        case kSupplyWdtTriangular: s->wdtNet += c, s->wdtAll += net; break;
        case kSupplyExport: s->exportNet += c, s->exportAll += net; break;
        case kSupplyTravellersRefund:
          // A travellers' refund is a domestic zero-rate sale too, so the same net enters both
          // pairs of fields.
          s->zeroDomesticNet += c, s->taxFreeNet += c, s->zeroDomesticAll += net, s->taxFreeAll += net;
          break;
        case kSupplyWdtTriangularSecond:
          // A zero-rate row of this supply type counts as a sale outside the country and does not
          // enter the WDT fields, unlike the plain triangular one above.
          s->outsideCountryNet += c, s->outsideCountryAll += net, s->outsideCountryOtherAll += net;
          break;
        default: break;
      }
      return;
    case kVatExempt:
      // With another supply type an exempt row can still reach the structure field below, but not
      // the exempt sums.
      if (supplyType == kSupplyDomestic) s->exemptNet += c, s->exemptAll += net;
      if (inStructure) s->exemptInStructureNet += c;
      return;
    case kVatNotSubject:
      if (supplyType == kSupplyEuServices) {
        s->outsideCountryNet += c, s->euServicesNet += c, s->outsideCountryAll += net, s->euServicesAll += net;
      } else if (supplyType == kSupplyOutsideCountry) {
        s->outsideCountryNet += c, s->outsideCountryAll += net, s->outsideCountryOtherAll += net;
      }
      return;
    // Other kinds, no-rate among them, have no field here; AddRow has already put them in the
    // totals and, where it applies, in structureNet.
    default: return;
  }
}

void AddSalesItemToVatSums(VatDeclSums* sums, int, int negativeMarginCheck, double multiplier) {
  if (!sums) return;
  SalesRow r = ReadRow(&SalesItemsBinding, &SalesBinding);
  sums->lastRate = r.rate;
  // Leaves before AddRow, so an OSS row touches neither the general totals nor the rate fields,
  // and the multiplier does not apply to it.
  if (r.supplyType == kSupplyOss) return AddOssRow(sums, r);
  Variant v{false, false, 0, negativeMarginCheck != 0, multiplier * r.rate};
  int unfitKind = 0;
  // The result is dropped because only the declaration family can report an unfit rate kind.
  AddRow(sums, v, r, &unfitKind);
}

void AddSecondSalesItemToVatSums(VatDeclSums* sums) {
  if (!sums) return;
  SalesRow r = ReadRow(&SecondSalesItemsBinding, &SecondSalesBinding);
  sums->lastRate = r.rate;
  Variant v{false, true, 0, false, r.rate};
  int unfitKind = 0;
  AddRow(sums, v, r, &unfitKind);
}

void AddSalesItemToDeclSums(VatDeclSums* sums, int noConversion, int mode, int negativeMarginCheck,
                            double multiplier) {
  if (!sums) return;
  SalesRow r = ReadRow(&SalesItemsBinding, &SalesBinding);
  sums->lastRate = r.rate;
  // Dropping the conversion leaves the multiplier in force: with a multiplier of -1 the amounts
  // are still subtracted, in the document's currency.
  Variant v{true, false, mode, negativeMarginCheck != 0, multiplier * (noConversion ? 1.0 : r.rate)};
  int unfitKind = 0;
  // The warning follows the adding and does not undo it. One row shows at most one box, even when
  // both halves of a correction are unfit.
  if (AddRow(sums, v, r, &unfitKind)) WarnRateForSupplyType(unfitKind, r.supplyType);
}

void AddSecondSalesItemToDeclSums(VatDeclSums* sums, int noConversion) {
  if (!sums) return;
  SalesRow r = ReadRow(&SecondSalesItemsBinding, &SecondSalesBinding);
  sums->lastRate = r.rate;
  // The mode is 0 because RowCounted does not consult it for the second handle.
  Variant v{true, true, 0, false, noConversion ? 1.0 : r.rate};
  int unfitKind = 0;
  if (AddRow(sums, v, r, &unfitKind)) WarnRateForSupplyTypeSecond();
}

void WarnRateForSupplyType(int rateKind, int supplyType) {
  const TableBinding* b = &SalesItemsBinding;
  std::string number;
  // Reads the number from the current row, so the table must still stand on the position just
  // added. A blank RE1 falls back to the number composed from PRE, NRV and POS.
  if (DbfField* re1 = FieldOfSet(&g_items, b, kRE1))
    number = Trimmed(std::string(f4ptr(re1), f4len(re1)).c_str());
  if (number.empty())
    number = DocumentNumberText(FieldOfSet(&g_items, b, kPRE), FieldOfSet(&g_items, b, kNRV),
                                FieldOfSet(&g_items, b, kPOS));
  std::string rateLine = std::string("Stawka VAT ") + VatRateKindItem(rateKind) + "   typ dostawy " +
                         SupplyTypeItem(supplyType, MainOptions.workingYear);
  ShowRateWarning(rateLine, number);
}

void WarnRateForSupplyTypeSecond() {
  const TableBinding* b = &SecondSalesItemsBinding;
  // RE1 is not tried here; the number is always composed from the three parts.
  std::string number = DocumentNumberText(FieldOfSet(&g_items, b, kPRE), FieldOfSet(&g_items, b, kNRV),
                                          FieldOfSet(&g_items, b, kPOS));
  ShowRateWarning(std::string(), number);
}
