#include "modules/vat/positions/sales_sums.h"

#include <cstring>
#include <string>

#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/positions_fields.h"

int SalesExemptSalesMark = 0;

namespace {

enum : unsigned {
  kMsgTotalsDiffer = 20131,    // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
  kMsgCheckPositions = 20165,  // "Skontroluj pozycje !"
  kMsgPaidAboveGross = 177,    // "Kwota zapłacona jest większa od wartości brutto!"
};

// VAT rate kinds of the rules below.
enum : int { kExempt = 4, kNoRate = 6 };

DbfTable* Items() { return SalesItemsBinding.table; }
DbfField* I(const char* name) { return BoundField(&SalesItemsBinding, name); }
DbfField* D(const char* name) { return BoundField(&SalesBinding, name); }
double IN(const char* name) { return f4double(I(name)); }
int II(const char* name) { return static_cast<int>(f4long(I(name))); }
char IC(const char* name) { return f4char(I(name)); }
double DN(const char* name) { return f4double(D(name)); }
int DI(const char* name) { return static_cast<int>(f4long(D(name))); }
char DC(const char* name) { return f4char(D(name)); }

bool Correction(int kind) { return kind == 3 || kind == 4; }
// The lump-sum rates below this code are summed by rate.
int FlatRateBound() {
  int year = MainOptions.workingYear;
  return year >= 2022 ? 10 : year == 2021 ? 9 : 8;
}
bool FlatRateTarget() { return RegisterOptions.option15 == 2; }

// Walks the positions of the current document: `each` on every one (a
// non-zero result stops the walk and is returned); -1 on an engine error.
template <typename Each>
int ForEachDocumentPosition(Each each) {
  DbfTable* t = Items();
  if (!t || !SalesBinding.table) return -1;
  const long document = f4long(D("REC"));
  int rc = SeekSalesItemsByDocument(document);
  if (rc < 0) return -1;
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(I("REK")) != document) break;
    if (int stop = each(); stop != 0) return stop;
  }
  return rc < 0 ? -1 : 0;
}

int WriteCurrentPosition() {
  DbfTable* t = Items();
  return d4write(t, d4recno(t)) < 0 || d4flush(t) < 0 ? -1 : 0;
}

// The gross of a position by the document's price basis: from the net
// price for net-entered documents (TRY 1), else from the gross price.
double PositionGross(double quantity) {
  const double rate = IN("VAS") * 0.01;
  return DI("TRY") == 1 ? ROUND(quantity * IN("CNR") * (1 + rate), 2) : ROUND(quantity * IN("CBR"), 2);
}

}  // namespace

int IsMarginSalesDocument() {
  const int kind = DI("TYV");
  return kind == 8 || (kind == 5 && DI("RE5") == 2) ? 1 : 0;
}

void ClearSalesPositionSums() {
  ClearPositionTotals();
  std::memset(PositionSums.byRevenueType, 0, sizeof PositionSums.byRevenueType);
}

void ClearSalesFlatRateSums() {
  ClearPositionTotals();
  std::memset(PositionSums.byFlatRate, 0, sizeof PositionSums.byFlatRate);
}

void AccumulateSalesPosition(int recompute) {
  const int kind = DI("TYV");
  const int type = II("TYP");
  const int flatRate = II("RYT");
  if (type < 0 || type > 3 || kind < 1 || kind > 11) return;
  double* t = PositionSums.totals;
  const bool flat = FlatRateTarget() && flatRate > 0 && flatRate < FlatRateBound();
  if (Correction(kind)) {
    const double krn = IN("KRN");
    t[kSumCorrectionNet] += krn;
    t[kSumCorrectionVat] += IN("KRV");
    const double margin = DI("TYM") == 8 && DI("STA") != 2 ? IN("RE2") - IN("ZFM") : 0.0;
    PositionSums.byRevenueType[type] += krn + margin;
    if (flat) PositionSums.byFlatRate[flatRate] += krn + margin;
    return;
  }
  double net = IN("WNE"), vat = IN("WAV"), gross = IN("WAB");
  const char origin = IC("ODC");
  if (recompute && (kind == 1 || kind == 7) && (origin == 'Z' || origin == 'A')) {
    // Positions taken over from advance invoices: their amounts follow
    // from quantity and price again.  The net is what remains of the gross
    // after the VAT, so that the three stay in step to the grosz.
    const double rate = IN("VAS") * 0.01;
    gross = PositionGross(IN("ILO"));
    vat = ROUND(gross * rate / (1 + rate), 2);
    net = ROUND(gross - vat, 2);
  }
  t[kSumNet] += net;
  t[kSumVat] += vat;
  t[kSumGross] += gross;
  const int vatKind = II("VAT");
  const int saleType = II("STM");
  const char reverse = IC("RE3");
  if (vatKind == kNoRate && saleType != 4 && reverse != 'T' && reverse != '8') {
    PositionSums.byRevenueType[0] += gross;
    return;
  }
  double revenue = net;
  if (IsMarginSalesDocument()) revenue = gross - vat - (DI("STA") == 2 ? IN("ZFM") : 0.0);
  if (vatKind == kExempt) {
    PositionSums.byRevenueType[type] += gross;
    if (gross > 0 && saleType != 4) SalesExemptSalesMark = 1;
  } else {
    PositionSums.byRevenueType[type] += revenue;
  }
  if (flat) PositionSums.byFlatRate[flatRate] += revenue;
}

int SumSalesPositions(int recompute) {
  if (FlatRateTarget()) ClearSalesFlatRateSums();
  else ClearSalesPositionSums();
  SalesExemptSalesMark = 0;
  DbfField* marks = D("NKK");
  return ForEachDocumentPosition([&] {
    AccumulateSalesPosition(recompute);
    const int gtu = II("RE5");
    if (marks && gtu >= 1 && gtu <= 13 && static_cast<uint32_t>(gtu) <= f4len(marks)) f4ptr(marks)[gtu - 1] = 'T';
    return 0;
  });
}

int SalesTotalsMatchPositions(int documentKind, int skip) {
  if (skip) return 0;
  const double* t = PositionSums.totals;
  auto same = [](double a, double b) { return ROUND(a, 2) == ROUND(b, 2); };
  if (Correction(documentKind))
    return same(DN("KRN"), t[kSumCorrectionNet]) && same(DN("KRV"), t[kSumCorrectionVat]) ? 0 : -1;
  return same(DN("NET"), t[kSumNet]) && same(DN("VAT"), t[kSumVat]) && same(DN("BRU"), t[kSumGross]) ? 0 : -1;
}

int SyncSalesPositions() {
  ClearSalesPositionSums();
  SalesExemptSalesMark = 0;
  const int saleType = DI("STM");
  const bool ownSaleType = saleType != 1 && saleType != 2 && saleType != 5 && saleType != 6;
  const bool freeNumber = DC("RE4") == 'N';
  // Each position rewritten, the table flushed once at the end.
  DbfTable* t = Items();
  const int rc = ForEachDocumentPosition([&] {
    for (const char* name : {"TYV", "PRE", "NRV", "POS", "DAW", "DAV", "WAL", "KVA", "KKS"})
      ToFieldCopyField(I(name), D(name));
    if (freeNumber) ToFieldCopyField(I("RE1"), D("OSM"));
    ToFieldCopyField(I("REK"), D("REC"));
    if (ownSaleType) ToFieldCopyField(I("STM"), D("STM"));
    ToFieldCopyField(I("STV"), D("TTR"));
    f4assign_int(I("RFK"), DI("AKT"));
    if (d4write(t, d4recno(t)) < 0) return -1;
    AccumulateSalesPosition(0);
    return 0;
  });
  if (t && d4flush(t) < 0) return -1;
  return rc;
}

int CheckSalesTotalsOrWarn(int documentKind) {
  if (SyncSalesPositions() != 0) return -1;
  if (SalesTotalsMatchPositions(documentKind, DI("AKT") != 0) == 0) return 0;
  MessageWindow(kMwWarning, MSGID(kMsgTotalsDiffer), MSGID(kMsgCheckPositions), nullptr);
  return -1;
}

int DeleteSalesPositions(int mode) {
  DbfTable* items = Items();
  if (!items || !SalesBinding.table) return -1;
  const RegisterOptionsRecord& o = RegisterOptions;
  const int kind = DI("TYV");
  const bool proFormaKept = DI("AKT") == 2 && o.stockRulesForAuxiliarySales == 'T' && o.updateStockOnProForma == 'T';
  const bool counted = o.updateStockOnVatDocuments == 'T' && (mode == 1 || (mode == 2 && o.stockRulesForAuxiliarySales == 'T'));
  // First every quantity taken off the stock goes back, each position
  // marked as no longer counted as soon as its stock is back.  A stop of
  // the stock update leaves every position (and so the document) in place,
  // and what went back already is taken off the stock again with its
  // position's mark; the header totals, the JPK files and the register
  // totals keep reading a whole document, and the stock agrees with it.
  int rc = 0;
  if (counted && !proFormaKept) {
    goods::StockChangeLog log;
    rc = ForEachDocumentPosition([&] {
      if (IC("STA") != 'T') return 0;
      std::string code(f4ptr(I("KOT")), f4len(I("KOT"))), name(f4ptr(I("NA1")), f4len(I("NA1")));
      const double quantity = IN(Correction(kind) ? "ILK" : "ILO");
      if (goods::LoggedGoodsQuantity(&log, d4recno(items), code.c_str(), name.c_str(), -quantity, 1) != 0) return 1;
      f4assign_char(I("STA"), 'N');
      return WriteCurrentPosition();
    });
    if (rc != 0)
      goods::PutStockBack(&log, [&](int32_t position) {
        if (d4go(items, position) != 0) return;
        f4assign_char(I("STA"), 'T');
        WriteCurrentPosition();
      });
  }
  if (rc == 0) {
    const long document = f4long(D("REC"));
    for (;;) {
      int seek = SeekSalesItemsByDocument(document);
      if (seek < 0) {
        rc = -1;
        break;
      }
      if (seek == 3 || d4eof(items) || f4long(I("REK")) != document) break;
      d4delete(items);
      if (WriteCurrentPosition() != 0) {
        rc = -1;
        break;
      }
    }
  }
  goods::CloseStockUpdateWindow(1);
  return rc;
}

int SplitAdvanceOverPositions(double paid) {
  if (paid < 0) return 0;
  double sum = 0;
  if (ForEachDocumentPosition([&] {
        sum += PositionGross(IN("ILO"));
        return 0;
      }) != 0)
    return -1;
  if (sum > 0) {
    if (paid > sum) {
      paid = sum;
      Uwaga(MSGID(kMsgPaidAboveGross));
    }
    const double share = paid / sum;
    if (ForEachDocumentPosition([&] {
          const double rate = IN("VAS") * 0.01;
          const double gross = PositionGross(share * IN("ILO"));
          const double vat = ROUND(rate / (1 + rate) * gross, 2);
          f4assign_double(I("WAV"), vat);
          f4assign_double(I("WNE"), gross - vat);
          return WriteCurrentPosition();
        }) != 0)
      return -1;
  }
  if (DN("KZA") >= sum) f4assign_char(D("ZAP"), 'T');
  return 0;
}

int RelateSalesPositionAccount() { return RelatePositionAccount(f4long(I("KON"))); }
