// " Drukuj " / " Zestawienie rej. " of register 1's positions list:
// "Zestawienie rejestrów", one row per document of the register, of the
// auxiliary register's advance invoices and of the purchases with
// self-assessed output VAT, in Q5ESZT?? (VAT date, then number), numbered,
// closed by a totals row and printed as a column report.
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/work_tables.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/wait_message.h"
#include "env/text/qstr.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/sales/purchase_output_vat.h"
#include "modules/vat/totals/sales/register_columns.h"
#include "modules/vat/totals/sales/register_rows.h"
#include "modules/vat/totals/sales/register_run.h"
#include "modules/vat/totals/sales/sales_list_filters.h"
#include "modules/vat/totals/sales/sales_rows.h"

namespace {

// Fills the sheet's table from three sources through callbacks given to RunRegisterPrintout, then
// prints it with a column report. Each adder converts and rounds the amounts of one position or
// item and books them in a RegisterRowAccumulator, which a flush appends through
// RegisterSheetBinding. The working year and the receipt tests choose the columns. The column
// rules are the sheet's own and differ from those of the register printout even where column names
// match, so a change in one does not carry over to the other.
constexpr unsigned kMsgTitle = 5;            // "Zestawienie rejestrów. "

int Year() { return MainOptions.workingYear; }
double R(double x) { return ROUND(x, 2); }
// Takes the rate field itself, so sales positions and purchase items share the same conversion.
double Factor(DbfField* rate) { return FilterCurrencyRate(SalesFilterItems().currency, rate); }

// The null names stand in the slots of texts that this sheet does not have; they must stay, as the
// list is positional.
const RegisterRowTexts kTexts{"NUM", "DAW", "DAS", "DAV", "NA1", "NA2", "MIA", "ULI", "NIP", "LPK",
                              nullptr, nullptr, nullptr, nullptr, nullptr, false};

// Used for the register's own documents: a row of kind 6 is given up with 0 and not appended.
int FlushRegister(RegisterRowAccumulator* a) {
  if (a->kind == 6) return 0;
  return AppendRegisterRow(&RegisterSheetBinding, kTexts, *a);
}
// Used for auxiliary and purchase rows, which are appended whatever their kind.
int FlushAlways(RegisterRowAccumulator* a) { return AppendRegisterRow(&RegisterSheetBinding, kTexts, *a); }

// From 2024; single columns take the net.
void AddToSheetRowByRate2024(RegisterRowAccumulator* a, int rate, char delivery, double net, double vat) {
  if (AddTaxedByRate(a, rate, net, vat)) return;
  // Deliveries '2', '7' and '9' go to DWE alone and '3' to N0E, so a net is booked in one column
  // at most. Pairs without a branch reach BRU alone.
  switch (rate) {
    case 3:
      if (delivery == '1' || delivery == '8') a->Add("N0K", net);
      else if (delivery == '2' || delivery == '7' || delivery == '9') a->Add("DWE", net);
      else if (delivery == '3') a->Add("N0E", net);
      else if (delivery == '5') a->Add("WDU", net);
      return;
    case 4: a->Add("WOL", net); return;
    case 7:
      if (delivery == '5') a->Add("WDU", net);
      else if (delivery == '6') a->Add("NPD", net);
      return;
    default: return;
  }
}

// Up to 2023 (and the auxiliary rows of every year): `single` is what the
// single columns of rate kinds 6, 7, 10 and 11 take (net + VAT, or the
// after gross of a rate change); `sixToNoRate` sends kind 6 to SBE.
void AddToSheetRowOld(RegisterRowAccumulator* a, int rate, char delivery, double net, double vat, double single,
                      bool sixToNoRate) {
  if (AddTaxedByRate(a, rate, net, vat)) return;
  // An unlisted kind adds to no rate column; there is no fallback to SBE as in the register
  // printout.
  switch (rate) {
    case 3:
    case 13: a->Add("N0K", net); return;
    case 4: a->Add("WOL", net); return;
    // This is the one kind here for which the delivery type matters: a net of 200 goes to DWE for
    // '2' and to N0E otherwise.
    case 5: a->Add(delivery == '2' ? "DWE" : "N0E", net); return;
    case 6: a->Add(sixToNoRate ? "SBE" : "NPN", single); return;
    case 7: a->Add("NPD", single); return;
    case 10:
    case 11: a->Add("NIO", single); return;
    default: return;
  }
}

// ---- the register's positions ------------------------------------------------------------

bool SheetReceipt(const SalesRow& p) {
  const int kind = p.Int("TYV"), related = p.DocInt(kSdTYM), akt = p.DocInt(kSdAKT);
  const bool invoice = kind == 1 || kind == 7;
  // These cases hold in every year; the line after them can widen the result but never narrow it.
  bool receipt = kind == 9 || (kind == 3 && related == 9) || (invoice && akt == 3);
  if (Year() >= 2024) receipt = receipt || (invoice && akt == 1 && p.DocChar(kSdSDR) == '3');
  return receipt;
}

// Receipts bypass the rate altogether. `single` has an effect just in the rules up to 2023; from
// 2024 the single columns get the net, so a kind 7 position of 100 + 23 with delivery '6' gives
// NPD 100 in 2024 and, with single 123, NPD 123 in 2023.
void PutSheet(RegisterRowAccumulator* a, const SalesRow& p, bool receipt, int rate, double net, double vat,
              double single, bool afterValues) {
  if (receipt) {
    a->Add("PAN", net), a->Add("PAV", vat);
  } else if (Year() >= 2024) {
    AddToSheetRowByRate2024(a, rate, p.Char("STM"), net, vat);
  } else {
    // A rate change's after gross goes to SBE for kind 6 whatever the
    // document.
    AddToSheetRowOld(a, rate, p.Char("STM"), net, vat, single, afterValues || p.Int("TYV") == 5);
  }
}

// Books one position into its rate column and its gross into BRU. Kinds outside the two branches
// return before anything is added.
void AddPositionToSheetRow(RegisterRowAccumulator* a, const SalesRow& p) {
  const bool receipt = SheetReceipt(p);
  const double f = Factor(p.Field("KVA"));
  const int kind = p.Int("TYV"), rate = p.Int("VAT");
  double net = 0, vat = 0, gross = 0;
  if (kind == 1 || kind == 2 || kind == 5 || (kind >= 7 && kind <= 11)) {
    net = R(p.Num("WNE") * f), vat = R(p.Num("WAV") * f), gross = R(p.Num("WAB") * f);
    const int akt = p.DocInt(kSdAKT);
    // With AKT 1 or 3 the gross follows the rounded net and VAT instead of the stored WAB.
    if (akt == 1 || akt == 3) gross = net + vat;
  } else if (kind == 3 || kind == 4) {
    net = R(p.Num("KRN") * f), vat = R(p.Num("KRV") * f), gross = net + vat;
    const double bn = R(p.Num("WNE") * f), bv = R(p.Num("WAV") * f), bg = R(p.Num("WAB") * f);
    const double an = R(p.Num("KWNE") * f), av = R(p.Num("KWAV") * f), ag = R(p.Num("KWAB") * f);
    // Compares after rounding the difference, so binary noise such as 0.1 + 0.2 against 0.3 does
    // not make equal amounts look different.
    auto same = [](double x, double y) { return R(x - y) == 0; };
    // A correction is split when before plus difference equals after for net, VAT and gross alike;
    // otherwise the plain difference is booked at the old rate.
    if (same(bn + net, an) && same(bv + vat, av) && same(bg + gross, ag)) {
      // The after amounts go to the rate in KVAT, then the before amounts are turned negative for
      // the rate in VAT. Before 100, difference 20, after 120 gives +120 and -100; with an
      // unchanged rate both fall into the same column and leave 20.
      PutSheet(a, p, receipt, p.Int("KVAT"), an, av, ag, true);
      net = -bn, vat = -bv, gross = ag - bg;
    }
  } else {
    return;
  }
  // Kind 6 hands over the net as its single amount, other kinds net + VAT: 100 + 23 gives 123 for
  // kind 7 but 100 for kind 6.
  PutSheet(a, p, receipt, rate, net, vat, rate == 6 ? net : net + vat, false);
  a->Add("BRU", gross);
}

// ---- the auxiliary register's advance invoices -----------------------------------------------

bool KeepSheetAux(const SalesRow& p) {
  // Kind, related kind and VAT are read from the document, so the positions of one document are
  // kept or left out together.
  const int kind = p.DocInt(kSdTYV), related = p.DocInt(kSdTYM);
  const bool positive = p.DocNum(kSdVAT) > 0;
  // Corrections of kind 3 are kept without a VAT test, since their VAT may be zero or negative;
  // the advance invoices themselves need a positive one.
  if (Year() >= 2024) return ((kind == 11 || kind == 10) && positive) || (kind == 3 && (related == 11 || related == 9));
  return (kind == 9 && positive) || (kind == 3 && related == 9);
}

void LoadedAux(RegisterRowAccumulator* a, const SalesRow&) { a->kind = 0; }

// Takes the WNE and WAV amounts for every kind and builds the gross from them, so BRU is net + VAT
// also for receipts.
void AddAuxPositionToSheetRow(RegisterRowAccumulator* a, const SalesRow& p) {
  const double f = Factor(p.Field("KVA"));
  const double net = R(p.Num("WNE") * f), vat = R(p.Num("WAV") * f);
  const int kind = p.DocInt(kSdTYV), related = p.DocInt(kSdTYM);
  // Up to 2023 SDR '3' alone makes a receipt; from 2024 the document's kind decides.
  const bool receipt = Year() <= 2023 ? p.DocChar(kSdSDR) == '3' || related == 9
                                      : kind == 9 || (kind == 3 && related == 9);
  const int rate = p.Int("VAT");
  if (receipt) a->Add("PAN", net), a->Add("PAV", vat);
  else if (rate == 6) a->Add("SBE", net);
  else AddToSheetRowOld(a, rate, p.Char("STM"), net, vat, net + vat, true);
  a->Add("BRU", net + vat);
}

// ---- purchases with output VAT ---------------------------------------------------------

DbfField* PurchaseItem(const char* name) { return BoundField(&PurchaseItemsBinding, name); }
// Items of type 1 or 6 count just when RE3 holds '5', '8' or 'T', and then as type 4, in every
// year; without such a mark the 0 makes PurchaseCounts reject them.
int PurchaseType() {
  const int type = static_cast<int>(f4long(PurchaseItem("STM")));
  const char mark = f4char(PurchaseItem("RE3"));
  if (type == 1 || type == 6) return mark == '5' || mark == '8' || mark == 'T' ? 4 : 0;
  return type;
}
bool PurchaseCounts() { return PurchaseType() != 0; }

// Books the current purchase item: full amounts for kinds 1 and 6, differences for kind 3, nothing
// for other kinds.
void AddPurchaseToSheetRow(RegisterRowAccumulator* a) {
  const double f = Factor(PurchaseItem("KVA"));
  const int kind = static_cast<int>(f4long(PurchaseItem("TYV")));
  double net = 0, vat = 0, gross = 0;
  if (kind == 1 || kind == 6) {
    net = R(f4double(PurchaseItem("WAN")) * f);
    // WAV and KRV are added before conversion and rounding, so the sum is rounded once.
    vat = R((f4double(PurchaseItem("WAV")) + f4double(PurchaseItem("KRV"))) * f);
    gross = R(f4double(PurchaseItem("WAB")) * f);
  } else if (kind == 3) {
    net = R(f4double(PurchaseItem("KRN")) * f);
    vat = PurchaseItemHalfDeductible() ? R(VatAmountOfNet() * f) : R(f4double(PurchaseItem("KRV")) * f);
    gross = net + vat;
  } else {
    return;
  }
  // The half-deductible codes count the VAT twice in the acquisition and
  // import columns.
  const double doubled = PurchaseItemHalfDeductible() ? 2 * vat : vat;
  auto pair = [&](const char* n, const char* v, double amount) { a->Add(n, net), a->Add(v, amount); };
  const int type = PurchaseType();
  if (Year() >= 2024) {
    switch (type) {
      // Three types share one pair of columns here, which the register printout keeps apart as
      // UEN, UTN and UPN.
      case 2: case 8: case 9: pair("NUN", "NUV", doubled); break;
      case 3: case 7: pair("IUN", "IUV", doubled); break;
      case 5: case 6: pair("ITN", "ITV", doubled); break;
      case 4: pair("NN5", "NV5", vat); break;
      // These types have their net booked without VAT, while BRU still takes the full gross.
      case 10: case 11: case 12: case 13: a->Add("NUN", net); break;
      default: break;
    }
  } else {
    const char mark = f4char(PurchaseItem("RE3"));
    switch (type) {
      // Up to 2023 types 2 and 3 take the plain VAT; the doubling applies to ITN and ITV alone.
      case 2: pair("NUN", "NUV", vat); break;
      case 3: pair("IUN", "IUV", vat); break;
      case 5: case 6: pair("ITN", "ITV", doubled); break;
      case 4:
        // RE3 picks the pair for type 4 up to 2023; from 2024 the same marks all lead to NN5 and
        // NV5.
        if (mark == '5') pair("NN5", "NV5", vat);
        else if (mark == '8') pair("NN8", "NV8", vat);
        else if (mark == 'T') pair("NN7", "NV7", vat);
        break;
      default: break;
    }
  }
  a->Add("BRU", gross);
}

int PrintSheetTable(bool basic) {
  // The filter description is built with the currency item included, so the sheet's subtitle shows
  // the currency its amounts are in when one is filtered.
  char subtitle[228];
  CollectFilterStatus(SalesFilterItems().set, subtitle, sizeof subtitle, 1, 1);
  std::vector<TabuColumn> columns(kRegisterColumnCapacity);
  // The capacity is passed in bytes; the vector has to outlive the print call below, which reads
  // the columns.
  DefineRegisterSheetColumns(columns.data(), static_cast<int>(columns.size() * sizeof(TabuColumn)), basic);
  DbfTable* t = RegisterSheetBinding.table;
  TableScan scan{};
  x4init(&scan, t, nullptr, 0);
  return prn_tab_rap(columns.data(), &scan, t, RegisterSheetBinding.tags[0], MSGID(kMsgTitle), subtitle, nullptr, 0);
}

}  // namespace

namespace {

// Stands where the register printout tests the VAT date filter, so the purchases do not depend on
// any filter here.
bool Always() { return true; }

}  // namespace

// Passes the groups in the order register, auxiliary register, purchases and returns the run's
// result. The register group has neither keep test nor loader, and the purchases have no loader,
// so this file sets no marks.
int PrintSalesRegisterSheet() {
  return RunRegisterPrintout({&RegisterSheetBinding, CreateRegisterSheetTable,
                              {nullptr, nullptr, AddPositionToSheetRow, FlushRegister},
                              {KeepSheetAux, LoadedAux, AddAuxPositionToSheetRow, FlushAlways},
                              {PurchaseCounts, nullptr, AddPurchaseToSheetRow, FlushAlways}, Always,
                              {"LPO", "NUM", "NA1", "NA2", "MIA", "ULI", "NIP", "LPK", "DAV"}, PrintSheetTable});
}
