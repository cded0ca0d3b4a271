// The sales register totals (see sales_totals.h, PrintSalesRegisterTotals of
// register_totals.h).
#include "modules/vat/totals/sales/sales_totals.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/sales/sales_list_filters.h"
#include "modules/vat/totals/sales/sales_rows.h"
#include "modules/vat/totals/sales/sales_totals_page.h"

namespace {

// Adds the positions of the current sales list into one SalesTotals block and spreads that block
// into the values of a printed page. ComputeSalesRegisterTotals scans the list: a position must
// pass SkippedDocument, is converted by its currency factor, and goes to a part by its TYV and to
// a slot by its VAT rate kind. Outside register kind 2 a second scan adds the auxiliary positions
// that AuxRegisterPositionFilter accepts. The structure share comes last, because it needs the
// finished sums.
constexpr unsigned kMsgNoDocument = 20131;  // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
constexpr unsigned kMsgGoOn = 50006;        // "Czy kontynuować ?"
constexpr unsigned kMsgAuxLocked = 3811;    // the auxiliary positions are held: no totals

int Year() { return MainOptions.workingYear; }
// Amounts are rounded after conversion and before adding, so a total is the sum of rounded
// positions, not a rounded sum.
double R(double x) { return ROUND(x, 2); }

// ---- the groups of a rate kind ----------------------------------------------------------------

enum Slot : int { kSlotTriple, kSlotSingle, kSlotNotSubject, kSlotNotSubjectWithDeduction, kSlotNoRate };
struct RateSlot {
  Slot kind;
  int index;  // the triple group or the single group
};

// Rate 6 and any number not listed end in the no-rate slot, so AddToPart has a place for a
// position whatever its rate field holds.
RateSlot SlotOfRate(int rate) {
  switch (rate) {
    case 1: return {kSlotTriple, 0};
    case 2:
    case 12: return {kSlotTriple, 1};
    case 8: return {kSlotTriple, 2};
    case 9: return {kSlotTriple, 3};
    case 3:
    case 13: return {kSlotSingle, kSingleZeroDomestic};
    case 5: return {kSlotSingle, kSingleZeroExport};
    case 4: return {kSlotSingle, kSingleExempt};
    case 7: return {kSlotNotSubject, 0};
    case 10:
    case 11: return {kSlotNotSubjectWithDeduction, 0};
    default: return {kSlotNoRate, 0};
  }
}

// The group order must match SalesPageTriple, or amounts print in another group's rows. The group
// is not range-checked: callers pass 0 to 3. The pointer leads into t, so adding through it
// changes the block.
double* Triple(SalesTotals& t, int group) {
  double* groups[4] = {t.basic, t.reduced1, t.reduced2, t.farmersRefund};
  return groups[group];
}
double* Single(SalesTotals& t, int group) {
  double* groups[4] = {t.zeroDomestic, t.zeroExport, t.exempt, t.noRate};
  return groups[group];
}

struct Amounts {
  double net, vat, gross;
};

// A part of a rated slot: net, VAT and gross of a triple slot or the net
// of a single one, and the total net (and VAT).
void AddToRatedPart(SalesTotals& t, const RateSlot& s, int part, const Amounts& a) {
  // A triple group keeps three amounts per part, so corrections (part 2) of rate 2 use reduced1[6]
  // to [8]. A single group has one net per part and adds nothing to the VAT total. The total gross
  // is left to the calling code.
  if (s.kind == kSlotTriple) {
    double* g = Triple(t, s.index) + part * 3;
    g[0] += a.net, g[1] += a.vat, g[2] += a.gross;
    t.totalVat += a.vat;
  } else {
    Single(t, s.index)[part] += a.net;
  }
  t.totalNet += a.net;
}

// A document or sale without invoice (part 0 or 1) of the rate kind;
// `auxiliary` keeps kind 7 out of the total net.
void AddToPart(SalesTotals& t, int rate, int part, const Amounts& a, bool auxiliary) {
  RateSlot s = SlotOfRate(rate);
  switch (s.kind) {
    case kSlotTriple:
    case kSlotSingle: AddToRatedPart(t, s, part, a); break;
    case kSlotNotSubject:
      t.notSubject += a.net;
      if (!auxiliary) t.totalNet += a.net;
      break;
    case kSlotNotSubjectWithDeduction:
      t.notSubjectWithDeduction += a.net;
      t.totalNet += a.net;
      break;
    case kSlotNoRate: t.noRate[part] += a.gross; break;
  }
  t.totalGross += a.gross;
}

// The corrections part of the rate kind's slots: the difference plus the
// after value (after 1) or less the before value (after 0).
void AddSalesCorrectionToTotals(SalesTotals& t, int rate, const Amounts& diff, const Amounts& side, bool after) {
  // On a change of rate the function runs twice with a zero difference. Before 100 net and 23 VAT
  // at rate 1, after 100 and 8 at rate 2: the first call puts -100 and -23 into basic, the second
  // 100 and 8 into reduced1. With a zero side value the difference passes unchanged.
  const double sign = after ? 1 : -1;
  const Amounts a{diff.net + sign * side.net, diff.vat + sign * side.vat, diff.gross + sign * side.gross};
  if (rate == 6) {
    t.noRate[kPartCorrections] += a.gross;
    return;
  }
  RateSlot s = SlotOfRate(rate);
  switch (s.kind) {
    case kSlotTriple:
    case kSlotSingle: AddToRatedPart(t, s, kPartCorrections, a); break;
    case kSlotNotSubject: t.notSubjectCorrections += a.net; break;
    case kSlotNotSubjectWithDeduction:
      t.notSubjectWithDeductionCorrections += a.net;
      t.totalNet += a.net;
      break;
    case kSlotNoRate: break;
  }
}

void AddToLumpSumRateSlot(SalesTotals& t, double amount, int code) {
  int slot = LumpSumRateSlot(code, Year());
  if (slot >= 1 && slot <= 10) t.lumpSum[slot - 1] += amount;
}

void AddToStructure(SalesTotals& t, const SalesRow& p, double net) {
  if (p.Char("CSS") != 'T') {
    t.structureNotIncluded += net;
    return;
  }
  const int rate = p.Int("VAT");
  // Rate 7 stays out of all three sums. Rate 6 and numbers outside 1 to 13 reach the structure
  // total without counting as taxed or exempt.
  if (rate == 4) t.structureExempt += net;
  else if (rate != 7 && rate != 6 && rate >= 1 && rate <= 13) t.structureTaxed += net;
  if (rate != 7) t.structureTotal += net;
}

void AddSalesPositionToTotals(SalesTotals& t, const SalesRow& p) {
  const double f = FilterCurrencyRate(SalesFilterItems().currency, p.Field("KVA"));
  const int kind = p.Int("TYV");
  const int rate = p.Int("VAT");
  double net = R(p.Num("WNE") * f), vat = R(p.Num("WAV") * f), gross = R(p.Num("WAB") * f);
  // Here the gross is rebuilt from net and VAT and converted as one sum. With a factor of 0.3, net
  // 1.11 and VAT 0.48 become 0.33 and 0.14, but the gross 1.59 becomes 0.48, not 0.47.
  if (p.DocInt(kSdTYM) == 9) gross = R((p.Num("WNE") + p.Num("WAV")) * f);
  // A kind left at -1 adds nothing, not even to the lump-sum and structure sums. Kind 6 counts as
  // a document only while the pf filter item is on.
  int part = -1;
  switch (kind) {
    case 1: case 2: case 7: case 8: case 9: case 11: part = kPartDocuments; break;
    case 6: part = FilterItemOn(SalesFilterItems().pf) ? kPartDocuments : -1; break;
    case 5: part = kPartNoInvoice; break;
    case 3: case 4: part = kPartCorrections; break;
    default: break;
  }
  if (part < 0) return;
  if (part != kPartCorrections) {
    AddToPart(t, rate, part, {net, vat, gross}, false);
  } else {
    const Amounts before{net, vat, gross};
    const Amounts after{R(p.Num("KWNE") * f), R(p.Num("KWAV") * f), R(p.Num("KWAB") * f)};
    const double krn = R(p.Num("KRN") * f), krv = R(p.Num("KRV") * f);
    const Amounts diff{krn, krv, R((p.Num("KRN") + p.Num("KRV")) * f)};
    // A KVAT equal to VAT or below 1 is treated as an unchanged rate, and the difference goes to
    // one slot. Otherwise the before amounts leave the old rate's slot and the after amounts enter
    // the new one's.
    const int rateAfter = p.Int("KVAT");
    if (rateAfter == rate || rateAfter < 1) {
      AddSalesCorrectionToTotals(t, rate, diff, {0, 0, 0}, false);
    } else {
      AddSalesCorrectionToTotals(t, rate, {0, 0, 0}, before, false);
      AddSalesCorrectionToTotals(t, rateAfter, {0, 0, 0}, after, true);
    }
    // Added once here and not in AddSalesCorrectionToTotals, because that runs twice on a change
    // of rate.
    t.totalGross += diff.gross;
    // From here the net is the difference, so the lump-sum and structure sums move by the change
    // and not by the value before it.
    net = krn;
  }
  if (p.Int("RYT") != 0) AddToLumpSumRateSlot(t, net, p.Int("RYT"));
  AddToStructure(t, p, net);
}

void AddAuxRegisterPositionToTotals(SalesTotals& t, const SalesRow& p) {
  const double f = FilterCurrencyRate(SalesFilterItems().currency, p.Field("KVA"));
  const double net = R(p.Num("WNE") * f), vat = R(p.Num("WAV") * f), gross = R((p.Num("WNE") + p.Num("WAV")) * f);
  AddToPart(t, p.Int("VAT"), kPartDocuments, {net, vat, gross}, true);
  if (p.Int("RYT") != 0) AddToLumpSumRateSlot(t, net, p.Int("RYT"));
  AddToStructure(t, p, net);
}

// Positions whose document no register total counts.
bool SkippedDocument(const SalesRow& p, int registerKind) {
  const int kind = p.DocInt(kSdTYV), related = p.DocInt(kSdTYM);
  if (p.DocChar(kSdSTM) == '4' || kind == 9) return true;
  // Up to 2023 a kind 3 document related to kind 9 is left out of register 1, and out of register
  // 2 when its SDR is 3. From 2024 both registers leave it out, along with kinds 1 and 7 whose AKT
  // is 3.
  if (Year() <= 2023) return kind == 3 && related == 9 && (registerKind == 1 || p.DocInt(kSdSDR) == 3);
  const int akt = p.DocInt(kSdAKT);
  return (kind == 3 && related == 9) || ((kind == 1 || kind == 7) && akt == 3);
}

// The question at a position without its document: true to go on.
bool GoOnWithoutDocument(const SalesRow& p) {
  std::string number = p.NumberText();
  return MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgNoDocument), number.c_str(), MSGID(kMsgGoOn), nullptr) !=
         kKeyEsc;
}

void FinishStructure(SalesTotals& t) {
  t.structureShare = 0;
  // Taxed 300 and exempt 100 with a total of 400 give 75. Without exempt sales the share is 100
  // with no division; without taxed sales it stays 0.
  if (t.structureExempt > 0 && t.structureTaxed > 0) t.structureShare = 100 * t.structureTaxed / t.structureTotal;
  else if (t.structureExempt <= 0 && t.structureTaxed > 0) t.structureShare = 100;
}

// The header line of the printed page: the title and the filters it names.
std::string HeaderLine(const char* title) {
  std::string line = std::string(title) + " ";
  SalesListFilterItems& s = SalesFilterItems();
  auto date = [&](FilterItem* it, const char* label) {
    if (!FilterItemOn(it)) return;
    line += label;
    line += DateQStr(it->date);
  };
  if (s.set && !s.set->off) {
    date(s.vatFrom, "Od daty VAT:");
    date(s.vatTo, " do daty VAT:");
    date(s.issueFrom, "od daty wyst:");
    date(s.issueTo, " do daty wyst:");
    if (FilterItemOn(s.structure)) line += " czy w strukturze? TAK";
    if (FilterItemOn(s.delivery)) {
      char text[200] = "";
      AddFilterItemStatus(s.delivery, text);
      line += text;
    }
  }
  if (line.size() > 227) line.resize(227);
  return line;
}

int PrintTotals(int check) {
  DbfTable* items = SalesItemsBinding.table;
  if (!items) return -1;
  const int window = Desktop.currentWindow;
  if (set_lock(items, -1) != 0) return -1;
  auto* totals = new SalesTotals{};
  int rc = ComputeSalesRegisterTotals(check, totals);
  // Unlocked before the result is looked at, so a stopped or failed count leaves no lock behind
  // and none is held while the page is on the screen.
  d4unlock(items);
  if (rc != 0) {
    delete totals;
    w4select(window);
    return -1;
  }
  const TotalsPageLayout* layout = SalesTotalsLayout(Year());
  double values[kPageValueCount];
  SalesTotalsPageValues(*totals, values);
  delete totals;
  docprint::PrintPage page;
  // A year without a layout, or a page that cannot be filled, shows nothing and still returns 0.
  if (layout && FillTotalsPage(&page, *layout, values) == 0) {
    const bool auxiliary = SalesRegisterKind() == 2;
    const char* name = auxiliary ? "Sumy rejestru sprzedaży pomocniczej"_cp : "Sumy rejestru sprzedaży"_cp;
    char title[64];
    std::snprintf(title, sizeof title, "%s w %s", name, FilterCurrencyCode(SalesFilterItems().currency));
    ShowTotalsPage(&page, *layout, title, HeaderLine(title).c_str(), items, "Sumy rejestru sprzedaży"_cp);
  }
  w4select(window);
  return 0;
}

}  // namespace

// Code 1 is slot 1 in 2021 but slot 3 from 2022; code 9 has no slot in 2021 and slot 5 later.
// Slots count from 1, so callers subtract 1 to index lumpSum.
int LumpSumRateSlot(int code, int year) {
  // The slot of each code: up to 2021 the code itself (1 to 8), from 2022
  // the nine rates of the list in their slots.
  static const int k2022[10] = {0, 3, 2, 1, 8, 6, 9, 10, 4, 5};
  if (year <= 2021) return code >= 1 && code <= 8 ? code : 0;
  return code >= 1 && code <= 9 ? k2022[code] : 0;
}

int AuxRegisterPositionFilter(int finalOnly) {
  SalesRow p = SalesRow::Auxiliary();
  if (p.SeekDocument() < 0) return -1;
  if (SalesFilterItems().account && FilterItemOn(SalesFilterItems().account)) {
    if (RelatePositionAccount(static_cast<long>(p.Num("KON"))) < 0) return -1;
  }
  if (p.Char("STM") == '4') return 40;
  const int kind = p.Int("TYV"), related = p.DocInt(kSdTYM);
  // Up to 2023 only kind 9 passes and finalOnly changes nothing. From 2024 kind 11 and kind 3
  // related to 11 pass in both modes; kinds 9 and 10 and kind 3 related to 9 pass only with
  // finalOnly 0.
  if (Year() <= 2023) {
    if (kind != 9) return 40;
  } else {
    const bool advance = kind == 11 || (kind == 3 && related == 11);
    const bool receipt = kind == 9 || kind == 10 || (kind == 3 && related == 9);
    if (!(advance || (!finalOnly && receipt))) return 40;
  }
  SalesListFilterItems& s = SalesFilterItems();
  return FilterFunctionEx(s.set, SecondSalesItemsBinding.table);
}

int ComputeSalesRegisterTotals(int check, SalesTotals* totals) {
  SalesTotals& t = *totals;
  t = SalesTotals{};
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return -1;
  const int registerKind = SalesRegisterKind() == 2 ? 2 : 1;
  const SalesRow p = SalesRow::Register();
  for (int rc = x4top(&b->relation); rc == 0; rc = x4skip(&b->relation, 1)) {
    if (SkippedDocument(p, registerKind)) continue;
    // An emptied document record reads REC as 0, which is how a missing document is noticed.
    // Stopping here comes before the auxiliary table is locked, so nothing has to be undone.
    if (check && p.DocInt(kSdREC) == 0 && !GoOnWithoutDocument(p)) return -1;
    AddSalesPositionToTotals(t, p);
  }
  if (registerKind == 1 && SecondSalesItemsBinding.table) {
    DbfTable* aux = SecondSalesItemsBinding.table;
    // Without the auxiliary register's advance invoices the totals would
    // look complete and be short: none are shown.
    if (set_lock(aux, -1) != 0) {
      Uwaga(MSGID(kMsgAuxLocked));
      return -2;
    }
    // The selected tag is kept and put back after the scan, so the table's order is unchanged for
    // whoever uses this handle next.
    DbfTag* tag = d4tag_selected(aux);
    d4tag_select(aux, SecondSalesItemsBinding.tags[kItemTagDocument]);
    const SalesRow a = SalesRow::Auxiliary();
    int rc = 0;
    // This scan runs over the table by its document tag and not over the list's relation, so the
    // filters have to be applied row by row; 45 is the one answer that adds a position.
    for (int s = d4top(aux); s == 0 && !d4eof(aux); s = d4skip(aux, 1)) {
      int keep = AuxRegisterPositionFilter(1);
      if (keep < 0) continue;
      if (keep == 45) AddAuxRegisterPositionToTotals(t, a);
    }
    d4tag_select(aux, tag);
    d4unlock(aux);
    if (rc != 0) return rc;
  }
  FinishStructure(t);
  return 0;
}

void SalesTotalsPageValues(const SalesTotals& in, double v[kPageValueCount]) {
  SalesTotals t = in;
  // The RAZEM entries below are built with +=, so they must start from zero.
  for (int i = 0; i < kPageValueCount; ++i) v[i] = 0;
  for (int group = 0; group < 4; ++group) {
    const double* g = Triple(t, group);
    for (int k = 0; k < 3; ++k) {
      for (int part = 0; part < 3; ++part) {
        // The corrections net of reduced1 (group 1) is g[6] and goes to value 1*12 + 2*3 + 0 = 18;
        // the group's RAZEM net gathers in value 21.
        v[SalesPageTriple(group, part, k)] = g[part * 3 + k];
        v[SalesPageTriple(group, 3, k)] += g[part * 3 + k];
      }
    }
  }
  for (int single = 0; single < 4; ++single) {
    const double* g = Single(t, single);
    for (int part = 0; part < 3; ++part) {
      v[SalesPageSingle(single, part)] = g[part];
      v[SalesPageSingle(single, 3)] += g[part];
    }
  }
  v[kPageNotSubjectWithDeduction] = t.notSubjectWithDeduction;
  v[kPageNotSubjectWithDeduction + 1] = t.notSubjectWithDeductionCorrections;
  v[kPageNotSubjectWithDeduction + 2] = t.notSubjectWithDeduction + t.notSubjectWithDeductionCorrections;
  v[kPageNotSubject] = t.notSubject;
  v[kPageNotSubject + 1] = t.notSubjectCorrections;
  v[kPageNotSubject + 2] = t.notSubject + t.notSubjectCorrections;
  v[kPageTotal] = t.totalNet;
  v[kPageTotal + 1] = t.totalVat;
  v[kPageTotal + 2] = t.totalGross;
  // The order is fixed by the layouts, which read the share at offset 3 and the not-included sum
  // at offset 4.
  const double structure[5] = {t.structureTaxed, t.structureExempt, t.structureTotal, t.structureShare,
                               t.structureNotIncluded};
  for (int i = 0; i < 5; ++i) v[kPageStructure + i] = structure[i];
  for (int i = 0; i < 10; ++i) v[kPageLumpSum + i] = t.lumpSum[i];
  const int c = kPartCorrections;
  // Index 6 of a triple group is its corrections net and 7 its VAT. Exempt corrections get a value
  // of their own; no-rate and not-subject ones are in none of the three.
  v[kPageCorrections] = t.basic[c * 3] + t.reduced1[c * 3] + t.reduced2[c * 3] + t.farmersRefund[c * 3] +
                        t.zeroDomestic[c] + t.zeroExport[c];
  v[kPageCorrections + 1] = t.basic[c * 3 + 1] + t.reduced1[c * 3 + 1] + t.reduced2[c * 3 + 1] +
                            t.farmersRefund[c * 3 + 1];
  v[kPageCorrections + 2] = t.exempt[c];
}

// Both entry points run the same code. The rules and the layout follow the working year in
// MainOptions, not the function that was called.
int PrintSalesRegisterTotalsBefore2024(int check) { return PrintTotals(check); }
int PrintSalesRegisterTotals(int check) { return PrintTotals(check); }
