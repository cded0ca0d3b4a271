// " Drukuj " / " Rejestr " of the sales positions list: the VAT sales
// register, one row per document in Q5ESPP?? (issue date, then number),
// numbered and closed by a totals row, printed as a column report.
// Register 1 adds the auxiliary register's advance invoices and, with a
// VAT-date filter, the purchases with output VAT.
#include <cstring>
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
#include "env/text/cp_literal.h"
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
#include "modules/vat/totals/sales/sales_totals.h"

namespace {

// Turns sales positions, auxiliary register positions and purchase items into register rows by
// handing RunRegisterPrintout one group of callbacks per source. In a group a loader sets the
// row's marks, an adder books the converted amounts of a position into named columns of a
// RegisterRowAccumulator, and a flush appends the accumulator through RegisterPrintBinding. The
// working year picks the rules that map a rate to a column, with the main change between 2023 and
// 2024. The adders take no record argument beyond the row wrapper: they read the current records
// of the bound tables and the running list's filter items.
constexpr unsigned kMsgTitleBasic = 1;       // "Rejestr sprzedaży. "
constexpr unsigned kMsgTitleAuxiliary = 2;   // "Pomocniczy rejestr sprzedaży. "

// The working year, not a date of the document, selects the rules below, so one printout is
// classified by one year's rules throughout.
int Year() { return MainOptions.workingYear; }
// Each converted amount is rounded on its own before it is added, so net + VAT is a sum of rounded
// parts: 10.00 at a rate of 4.3217 enters as 43.22.
double R(double x) { return ROUND(x, 2); }
double Factor(const SalesRow& p) { return FilterCurrencyRate(SalesFilterItems().currency, p.Field("KVA")); }

// The names are matched by position, so swapping two of them would put a text into the wrong
// column without a compile error.
const RegisterRowTexts kTexts{"NUM", "DAW", "DAS", "DAV", "NA1", "NA2", "AD1", "AD2", "NIP", "LPK",
                              "UW1", "UW2", "PRO", "GTU", "OZN", true};

// A row of kind 6 is dropped here and 0 returned without an append. LoadedAux sets the kind to 0,
// so auxiliary rows pass this test.
int Flush(RegisterRowAccumulator* a) {
  if (a->kind == 6) return 0;
  return AppendRegisterRow(&RegisterPrintBinding, kTexts, *a);
}

// ---- columns by rate -------------------------------------------------------------------

// From 2024: the rate kind with the delivery type; single columns take the net.
void AddByRate2024(RegisterRowAccumulator* a, int rate, char delivery, double net, double vat) {
  // Rates that AddTaxedByRate accepts are finished here; the switch sees just the remaining kinds.
  if (AddTaxedByRate(a, rate, net, vat)) return;
  // A rate and delivery pair without a branch reaches no rate column, though the callers still add
  // its gross to BRU. Deliveries '2', '7' and '9' book the net twice: a net of 500 gives WDT 500
  // and N0E 500, so adding up the columns does not give the row's net.
  switch (rate) {
    case 3:
      if (delivery == '1' || delivery == '8') a->Add("N0K", net);
      else if (delivery == '2' || delivery == '7' || delivery == '9') a->Add("WDT", net), a->Add("N0E", net);
      else if (delivery == '3') a->Add("EXP", net);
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

// Up to 2023 by the rate kind; `gross` goes to the no-rate column, rate
// kind 6 to the reverse-charge supply unless `sixToNoRate`.
void AddByRateOld(RegisterRowAccumulator* a, int rate, double net, double vat, double gross, bool sixToNoRate) {
  if (AddTaxedByRate(a, rate, net, vat)) return;
  // Unlike the rules from 2024, an unlisted kind is not left out: the default branch books its
  // gross in SBE.
  switch (rate) {
    case 3:
    case 13: a->Add("N0K", net); return;
    case 4: a->Add("WOL", net); return;
    case 5: a->Add("EXP", net); return;
    case 6:
      // With net 100 and VAT 23, kind 6 gives SBE 123 when the flag is set and DON 100 when it is
      // not.
      if (sixToNoRate) a->Add("SBE", gross);
      else a->Add("DON", net);
      return;
    case 7: a->Add("NPD", net); return;
    case 10:
    case 11: a->Add("NIO", net); return;
    default: a->Add("SBE", gross); return;
  }
}

// The code is an index into the year's table, and the meaning of a code changed with 2022: code 1
// is RUS up to 2021 and RHA after. The range tests keep the null entry 0 and codes past the end
// away from Add, so code 9 adds nothing in 2021.
void AddToRegisterLumpSumColumn(RegisterRowAccumulator* a, double amount, int code) {
  static const char* const kUpTo2021[9] = {nullptr, "RUS", "RPR", "RHA", "RUI", "RWZ", "RNI", "RNW", "RNA"};
  static const char* const kFrom2022[10] = {nullptr, "RHA", "RPR", "RUS", "RNA", "RNI", "RKO", "RZD", "RUI", "RWZ"};
  if (Year() <= 2021) {
    if (code >= 1 && code <= 8) a->Add(kUpTo2021[code], amount);
  } else if (code >= 1 && code <= 9) {
    a->Add(kFrom2022[code], amount);
  }
}

// ---- the register's positions ------------------------------------------------------------

bool ReceiptInvoice(const SalesRow& p) {
  // The kind comes from the position, the related kind, AKT and SDR from its document, so the
  // document record has to be the one belonging to the position.
  const int kind = p.Int("TYV"), related = p.DocInt(kSdTYM), akt = p.DocInt(kSdAKT);
  const char sort = p.DocChar(kSdSDR);
  // Up to 2023 kinds 1 and 7 with AKT 1 and SDR '3' count as well; from 2024 they do not, but a
  // kind 3 document related to kind 10 does.
  if (Year() <= 2023)
    return kind == 9 || kind == 10 || (kind == 3 && related == 9) ||
           ((kind == 1 || kind == 7) && akt == 1 && sort == '3') || ((kind == 1 || kind == 7) && akt == 3);
  return kind == 9 || (kind == 3 && related == 9) || ((kind == 1 || kind == 7) && akt == 3) || kind == 10 ||
         (kind == 3 && related == 10);
}

// The blank goes in front of a later mark, so the text has no leading or trailing separator.
void JoinMark(std::string* marks, const char* mark) {
  if (!marks->empty()) *marks += ' ';
  *marks += mark;
}

// Builds the marks from the document and assigns them as a whole, so nothing of the previous row's
// marks remains.
void LoadedRegister(RegisterRowAccumulator* a, const SalesRow& p) {
  std::string marks;
  if (p.DocChar(kSdSDR) == '2') JoinMark(&marks, "WEW");
  if (ReceiptInvoice(p)) JoinMark(&marks, "FP");
  const int re5 = p.DocInt(kSdRE5);
  // This assignment replaces WEW and FP instead of joining them, and it must stay ahead of the MPP
  // test: such a document can end as "RO MPP".
  if (p.DocInt(kSdTYV) == 5 && (re5 == 1 || re5 == 2)) marks = "RO";
  if (p.DocMark(kSdNKV, 13)) JoinMark(&marks, "MPP");
  a->marks = marks;
}

// The amounts of a position into the columns of its rate kind.
void PutByRate(RegisterRowAccumulator* a, const SalesRow& p, bool receipt, int rate, double net, double vat,
               double gross, bool sixToNoRate) {
  // The receipt test comes before the rate, so receipt amounts go to PAN and PAV whatever their
  // rate kind.
  if (receipt) {
    a->Add("PAN", net), a->Add("PAV", vat);
  } else if (Year() >= 2024) {
    // The delivery type matters just in the rules from 2024; the older ones get the gross and the
    // kind 6 switch instead.
    AddByRate2024(a, rate, p.Char("STM"), net, vat);
  } else {
    AddByRateOld(a, rate, net, vat, gross, sixToNoRate);
  }
}

// Adds one position to the row of its document; called once per position, it lets the accumulator
// sum positions of the same column.
void AddPositionToRegisterRow(RegisterRowAccumulator* a, const SalesRow& p) {
  const bool receipt = ReceiptInvoice(p);
  if (p.Char("STM") == '2')
    for (const char* name : {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"}) a->AddServiceNameLine(p.Text(name));
  const double f = Factor(p);
  const int kind = p.Int("TYV"), rate = p.Int("VAT");
  const bool nonInvoice = kind == 5;
  double net = 0, vat = 0, gross = 0;
  switch (kind) {
    case 1: case 2: case 5: case 7: case 8: case 9: case 10: case 11: {
      net = R(p.Num("WNE") * f), vat = R(p.Num("WAV") * f), gross = R(p.Num("WAB") * f);
      const int akt = p.DocInt(kSdAKT);
      // For AKT 1 and 3 the stored gross WAB is set aside and the gross rebuilt from the rounded
      // net and VAT.
      if (akt == 1 || akt == 3) gross = net + vat;
      break;
    }
    case 3:
    case 4: {
      // Corrections start from the stored differences KRN and KRV, which are enough while the rate
      // stays the same.
      net = R(p.Num("KRN") * f), vat = R(p.Num("KRV") * f), gross = net + vat;
      const int after = p.Int("KVAT");
      // A changed rate cannot be booked as one difference, because the old and new amounts belong
      // to different columns. The after amounts go to the new rate here, and the before amounts
      // are then booked negative at the old one. From 100 + 23 to 100 + 8 the new rate gets 100
      // and 8, the old one -100 and -23, and BRU 108 - 123 = -15.
      if (after >= 1 && after != rate && p.DocInt(kSdTYM) != 9) {
        const double an = R(p.Num("KWNE") * f), av = R(p.Num("KWAV") * f), ag = R(p.Num("KWAB") * f);
        // Up to 2023 an after rate above 13 goes straight to SBE with its gross, ahead of the
        // receipt test in PutByRate.
        if (Year() <= 2023 && after > 13) a->Add("SBE", ag);
        else PutByRate(a, p, receipt, after, an, av, ag, nonInvoice);
        net = -R(p.Num("WNE") * f), vat = -R(p.Num("WAV") * f);
        gross = ag - R(p.Num("WAB") * f);
      }
      break;
    }
    // Other kinds leave before BRU, so they add no amounts at all.
    default: return;
  }
  // The rate columns get net + VAT as gross, while BRU below takes the gross worked out above,
  // which may be the stored WAB.
  PutByRate(a, p, receipt, rate, net, vat, net + vat, nonInvoice);
  a->Add("BRU", gross);
  if (p.Int("RYT") != 0) AddToRegisterLumpSumColumn(a, net, p.Int("RYT"));
}

// ---- the auxiliary register's advance invoices -----------------------------------------------

bool AuxReceipt(const SalesRow& p) {
  // Decides whether the amounts go to PAN and PAV; the FP mark has its own test in AuxFp.
  const int kind = p.Int("TYV"), related = p.DocInt(kSdTYM);
  if (Year() <= 2023) return p.DocChar(kSdSDR) == '3' || related == 9;
  return kind == 9 || (kind == 3 && related == 9) || kind == 10 || (kind == 3 && related == 10);
}
// Up to 2023 this is narrower than AuxReceipt: a kind 1 document with SDR '3' has its amounts in
// the receipt columns but gets no FP mark. From 2024 the two tests agree.
bool AuxFp(const SalesRow& p) {
  const int kind = p.Int("TYV"), related = p.DocInt(kSdTYM);
  if (Year() <= 2023) return (kind == 9 && p.DocChar(kSdSDR) == '3') || (kind == 3 && related == 9);
  return AuxReceipt(p);
}

// The position filter decides first. Up to 2023 the document's VAT is then tested, so its
// positions stand or fall together, apart from kind 3 related to kind 9, which needs no VAT. From
// 2024 each position is judged by its own amounts, and the after amounts may be negative.
bool KeepAuxRow(const SalesRow& p) {
  if (AuxRegisterPositionFilter(0) != 45) return false;
  if (Year() <= 2023) return p.DocNum(kSdVAT) > 0 || (p.DocInt(kSdTYV) == 3 && p.DocInt(kSdTYM) == 9);
  return p.Num("WNE") > 0 || p.Num("WAV") > 0 || p.Num("KWNE") != 0 || p.Num("KWAV") != 0;
}

void LoadedAux(RegisterRowAccumulator* a, const SalesRow& p) {
  std::string marks;
  if (p.DocChar(kSdSDR) == '2') JoinMark(&marks, "WEW");
  if (AuxFp(p)) JoinMark(&marks, "FP");
  if (p.DocMark(kSdNKV, 13)) JoinMark(&marks, "MPP");
  a->marks = marks;
  a->kind = 0;
}

// Works like AddPositionToRegisterRow but books a correction as its plain difference, without
// splitting a changed rate into before and after.
void AddAuxPositionToRegisterRow(RegisterRowAccumulator* a, const SalesRow& p) {
  if (p.Char("STM") == '2')
    for (const char* name : {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"}) a->AddServiceNameLine(p.Text(name));
  const double f = Factor(p);
  const bool correction = p.Int("TYV") == 3;
  const double net = R(p.Num(correction ? "KRN" : "WNE") * f), vat = R(p.Num(correction ? "KRV" : "WAV") * f);
  const int rate = p.Int("VAT");
  if (AuxReceipt(p)) a->Add("PAN", net), a->Add("PAV", vat);
  else if (Year() >= 2024) AddByRate2024(a, rate, p.Char("STM"), net, vat);
  else if (rate == 6) a->Add("DON", net);
  else AddByRateOld(a, rate, net, vat, net + vat, false);
  // The gross is always net + VAT here; the stored WAB is not read.
  a->Add("BRU", net + vat);
  if (p.Int("RYT") != 0) AddToRegisterLumpSumColumn(a, net, p.Int("RYT"));
}

// ---- purchases with output VAT ---------------------------------------------------------

DbfField* PurchaseItem(const char* name) { return BoundField(&PurchaseItemsBinding, name); }
DbfField* PurchaseDoc(const char* name) { return BoundField(&PurchasesBinding, name); }
// Returns 0 for an item that has no place in the register. Types 1 and 6 become 4 from 2024 when
// RE3 holds '5', '8' or 'T': type 1 with '5' gives 4 in 2024 but 0 in 2023. Other types pass
// unchanged.
int PurchaseType() {
  const int type = static_cast<int>(f4long(PurchaseItem("STM")));
  const char mark = f4char(PurchaseItem("RE3"));
  if (type == 1 || type == 6) {
    if (Year() >= 2024 && (mark == '5' || mark == '8' || mark == 'T')) return 4;
    return 0;
  }
  return type;
}

bool PurchaseCounts() { return PurchaseType() != 0; }

void PurchaseLoaded(RegisterRowAccumulator* a) {
  std::string marks;
  const int kind = static_cast<int>(f4long(PurchaseDoc("TYV")));
  if (kind == 6) JoinMark(&marks, "MK");
  if (kind == 5) JoinMark(&marks, "VAT_RR");
  if (f4char(PurchaseDoc("KHC")) == 'T') JoinMark(&marks, "WEW");
  // The raw STM is read because PurchaseType turns 6 into 0 or 4, which would lose the IMP mark.
  const int type = static_cast<int>(f4long(PurchaseItem("STM")));
  if (type == 5 || type == 6) JoinMark(&marks, "IMP");
  if (f4char(PurchaseDoc("KHD")) == 'T') JoinMark(&marks, "MPP");
  a->marks = marks;
}

// Books the current purchase item. Kinds 1 and 6 use the full amounts, kind 3 the differences, and
// other kinds add nothing.
void AddPurchaseToRegisterRow(RegisterRowAccumulator* a) {
  const double f = FilterCurrencyRate(SalesFilterItems().currency, PurchaseItem("KVA"));
  const int kind = static_cast<int>(f4long(PurchaseItem("TYV")));
  double net = 0, vat = 0;
  if (kind == 1 || kind == 6) {
    net = R(f4double(PurchaseItem("WAN")) * f), vat = R(f4double(PurchaseItem("WAV")) * f);
  } else if (kind == 3) {
    net = R(f4double(PurchaseItem("KRN")) * f);
    // For half-deductible items the VAT is calculated from the net instead of being taken from
    // KRV.
    vat = PurchaseItemHalfDeductible() ? R(VatAmountOfNet() * f) : R(f4double(PurchaseItem("KRV")) * f);
  } else {
    return;
  }
  const double gross = net + vat;
  const int type = PurchaseType();
  auto pair = [&](const char* n, const char* v) { a->Add(n, net), a->Add(v, vat); };
  // Types 10 to 13 have their net alone booked in a column, while BRU below still takes net + VAT.
  if (Year() >= 2024) {
    switch (type) {
      case 2: pair("UEN", "UEV"); break;
      case 3: case 7: pair("IUN", "IUV"); break;
      case 4: pair("NN5", "NV5"); break;
      case 5: pair("ITN", "ITV"); break;
      case 8: pair("UTN", "UTV"); break;
      case 9: pair("UPN", "UPV"); break;
      case 10: case 13: a->Add("UEN", net); break;
      case 11: a->Add("UTN", net); break;
      case 12: a->Add("UPN", net); break;
      default: break;
    }
  } else {
    // Up to 2023 type 2 is divided by CZO and type 4 by RE3; a type 4 item with another mark
    // reaches BRU alone.
    const char code = f4char(PurchaseItem("CZO")), mark = f4char(PurchaseItem("RE3"));
    switch (type) {
      case 2:
        if (code == '5' || code == '8') pair("UTN", "UTV");
        else if (code == '7') pair("UPN", "UPV");
        else pair("UEN", "UEV");
        break;
      case 3: pair("IUN", "IUV"); break;
      case 4:
        if (mark == '5') pair("NN5", "NV5");
        else if (mark == '8') pair("NN8", "NV8");
        else if (mark == 'T') pair("NN7", "NV7");
        break;
      case 5: pair("ITN", "ITV"); break;
      default: break;
    }
  }
  a->Add("BRU", gross);
}

// Purchase rows are appended whatever their kind, because the kind 6 exclusion in Flush applies to
// sales documents.
int FlushPurchase(RegisterRowAccumulator* a) { return AppendRegisterRow(&RegisterPrintBinding, kTexts, *a); }

// ---- printing ----------------------------------------------------------------------------

int PrintRegisterTable(bool basic) {
  char subtitle[228];
  CollectFilterStatus(SalesFilterItems().set, subtitle, sizeof subtitle, 1, 1);
  std::vector<TabuColumn> columns(kRegisterColumnCapacity);
  // The size is given in bytes, not in columns, so it has to follow the vector's length.
  DefineRegisterPrintColumns(columns.data(), static_cast<int>(columns.size() * sizeof(TabuColumn)), basic);
  DbfTable* t = RegisterPrintBinding.table;
  TableScan scan{};
  x4init(&scan, t, nullptr, 0);
  return prn_tab_rap(columns.data(), &scan, t, RegisterPrintBinding.tags[0],
                     MSGID(basic ? kMsgTitleBasic : kMsgTitleAuxiliary), subtitle, nullptr, 0);
}

}  // namespace

namespace {

// One bound of the VAT date range is enough; an issue date filter does not count.
bool VatDateFiltered() {
  const SalesListFilterItems& s = SalesFilterItems();
  return FilterItemOn(s.vatFrom) || FilterItemOn(s.vatTo);
}

}  // namespace

// The groups follow the order register, auxiliary register, purchases, and each lists keep test,
// loader, adder and flush. The slots are positional, so a callback has to stay in its place.
int PrintSalesVatRegister() {
  return RunRegisterPrintout({&RegisterPrintBinding, CreateRegisterPrintTable,
                              {nullptr, LoadedRegister, AddPositionToRegisterRow, Flush},
                              {KeepAuxRow, LoadedAux, AddAuxPositionToRegisterRow, Flush},
                              {PurchaseCounts, PurchaseLoaded, AddPurchaseToRegisterRow, FlushPurchase},
                              VatDateFiltered,
                              {"LPO", "NUM", "NA1", "NA2", "AD1", "AD2", "NIP", "LPK", "DAV", "DAW", "DAS"},
                              PrintRegisterTable});
}
