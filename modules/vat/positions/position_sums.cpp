/*
 * Keeps the stored positions of a purchase document, their sums and the goods stock in step with
 * the document's header. The routines share one walk, which seeks the first position by the
 * header's REC and skips along the tag until REK changes. Summing clears PositionSums and adds one
 * position at a time; the comparison only reads those sums, so one of the summing walks has to run
 * before it. Deletion makes two passes: the first gives the stock back, and only if it succeeds
 * does the second remove records.
 */
#include "modules/vat/positions/position_sums.h"

#include <cstdio>
#include <cstring>

#include "common/fields.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/positions_fields.h"

// One instance serves whichever document was summed last; summing another document replaces its
// purchase figures.
PositionSumsRecord PositionSums;

namespace {

enum : unsigned {
  kMsgTotalsDiffer = 20131,  // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
  kMsgCheckPositions = 20165,  // "Skontroluj pozycje !"
};

// Document kinds (TYV).
enum : int { kFV = 1, kRA = 2, kFK = 3, kRK = 4, kFR = 5, kMP = 6 };

// Callers take the other half as x - Half(x), so the two parts add up to x even when an odd grosz
// cannot be split.
double Half(double x) { return ROUND(x * 0.5, 2); }

// Seeks the first position of the current document: the seek status, the
// document's REC in *document.
int SeekFirstPosition(long* document) {
  *document = posf::DocLong("REC");
  // The seek and the later skips both follow the selected tag, so it is selected again before
  // every seek.
  d4tag_select(posf::Items(), PurchaseItemsBinding.tags[posf::kItemsByDocumentTag]);
  return SeekPurchaseItemsByDocument(*document);
}

// Walks the positions of the current document: `each` on every one (a
// non-zero result stops the walk and is returned); -1 on an engine error.
template <typename Each>
int ForEachDocumentPosition(Each each) {
  // `each` must leave the table on the same record with this tag selected and REK unchanged,
  // because the next skip starts from there.
  long document = 0;
  DbfTable* t = posf::Items();
  int rc = SeekFirstPosition(&document);
  if (rc < 0) return -1;
  // Status 2 enters the loop as well as 0; the REK test below then ends the walk if the record
  // belongs to another document.
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || posf::ItemLong("REK") != document) break;
    if (int stop = each(); stop != 0) return stop;
  }
  return rc < 0 ? -1 : 0;
}

}  // namespace

// Changes only the record in memory; the caller has to write it.
void CopyDocumentIntoPosition() {
  ToFieldCopyField(posf::Item("TYV"), posf::Doc("TYV"));
  ToFieldCopyField(posf::Item("NRV"), posf::Doc("NRV"));
  ToFieldCopyField(posf::Item("DAV"), posf::Doc("DAV"));
  ToFieldCopyField(posf::Item("REK"), posf::Doc("REC"));
  ToFieldCopyField(posf::Item("STM"), posf::Doc("STM"));
  ToFieldCopyField(posf::Item("STV"), posf::Doc("TTR"));
  ToFieldCopyField(posf::Item("WAL"), posf::Doc("WAL"));
  ToFieldCopyField(posf::Item("KVA"), posf::Doc("KVA"));
  ToFieldCopyField(posf::Item("KKS"), posf::Doc("KKS"));
}

void ClearPositionTotals() { std::memset(PositionSums.totals, 0, sizeof PositionSums.totals); }

// The sales arrays byRevenueType and byFlatRate are left as they are.
void ClearPurchasePositionSums() {
  ClearPositionTotals();
  std::memset(PositionSums.byCostColumn, 0, sizeof PositionSums.byCostColumn);
  std::memset(PositionSums.byPurchaseKind, 0, sizeof PositionSums.byPurchaseKind);
}

double PurchasePositionQuantity(int documentKind) {
  return posf::ItemNumber(documentKind == kFK || documentKind == kRK ? "ILK" : "ILO");
}

void AccumulatePurchasePosition() {
  const int kind = static_cast<int>(posf::ItemLong("TYV"));
  const int served = static_cast<int>(posf::ItemLong("TYS"));
  const int column = static_cast<int>(posf::ItemLong("TYW"));
  const int use = static_cast<int>(posf::ItemLong("TYZ"));
  // The column indexes byCostColumn directly, so a value outside 0 to 8 would write past the
  // array. Such a position is left out of the totals too.
  if (column < 0 || column > 8 || kind < kFV || kind > kMP) return;
  const double wan = posf::ItemNumber("WAN"), wav = posf::ItemNumber("WAV"), wab = posf::ItemNumber("WAB");
  const double krn = posf::ItemNumber("KRN"), krv = posf::ItemNumber("KRV");
  const bool half = PurchaseItemHalfDeductible() != 0;
  const bool deductible = PurchaseItemDeductible() != 0;
  const double c = half && kind == kFK ? VatAmountOfNet() : krv;
  // Share of the amount that counts as cost: 20% for column 8, 75% for column 7, otherwise all of
  // it.
  const double f = column == 8 ? 0.2 : column == 7 ? 0.75 : 1.0;
  const double fCost = column == 7 || column == 8 ? f : 1.0;
  const bool costs = use != 2;
  const bool exemptSales = served == 3 || served == 4;
  double* t = PositionSums.totals;
  double j = 0;
  switch (kind) {
    case kFV:
    case kMP:
      // With WAN 100, WAV 23 and half deductible, j is 100 + 23 - 11.50 = 111.50. When deductible
      // in full, a KRV of -5 gives 105, as the VAT not deducted becomes cost. Otherwise the gross
      // counts.
      j = half ? wan + wav - Half(wav) : deductible ? wan - krv : wab;
      if (costs) {
        // The scaling of j in the other branch carries on to byPurchaseKind below: 111.50 in
        // column 7 is added to both as 83.625. For exempt sales the column takes the scaled gross
        // and j stays whole.
        if (exemptSales) PositionSums.byCostColumn[column] += wab * f;
        else PositionSums.byCostColumn[column] += (j *= f);
      }
      // The entry form refuses a positive KRV on an invoice, so adding c lowers the deductible
      // VAT.
      t[8] += half ? wav * 0.5 : wav + c;
      t[9] += half ? wav - Half(wav) : wav + c;
      t[10] += half ? wan * 0.5 : wan;
      t[11] += (half ? wan + wav - Half(wav) : wan) * fCost;
      t[1] += wav;
      t[6] += c;
      t[0] += wan;
      t[3] += half ? -Half(wan) : 0;
      t[2] += wab;
      break;
    case kRA:
      j = wan;
      if (costs) PositionSums.byCostColumn[column] += (j *= f);
      t[0] += wan;
      t[1] += wav;
      t[2] += wab;
      break;
    case kFK:
      // Same three cases as for an invoice, on the correction amounts: KRN 200 with VAT 46, half
      // deductible, gives 200 + 46 - 23 = 223.
      j = half ? krn + c - Half(c) : deductible ? krn : krn + c;
      if (costs) {
        if (exemptSales) PositionSums.byCostColumn[column] += (krn + c) * f;
        else PositionSums.byCostColumn[column] += (j *= f);
      }
      t[8] += half ? c * 0.5 : c;
      t[9] += half ? c - Half(c) : c;
      t[10] += half ? krn * 0.5 : krn;
      t[11] += (half ? krn + c - Half(c) : krn) * fCost;
      t[3] += krn;
      t[7] += half ? -Half(krn) : 0;
      t[4] += c;
      t[5] += krn + c;
      t[6] += half ? c - Half(c) : 0;
      break;
    case kRK:
      j = krn;
      if (costs) PositionSums.byCostColumn[column] += (j *= f);
      t[3] += krn;
      t[4] += c;
      break;
    case kFR:
      j = deductible ? wan : wab;
      // The column share f is not applied to this kind.
      if (costs) PositionSums.byCostColumn[column] += exemptSales ? wab : j;
      t[0] += wan;
      t[1] += wav;
      t[2] += wab;
      break;
  }
  // A purchase kind outside 1 to 4 has no slot.
  if (use >= 1 && use <= 4) PositionSums.byPurchaseKind[use - 1] += j;
}

// Writes nothing to the tables. After an error the sums hold just the positions reached before it;
// a document without positions gives zeros.
int SumPurchasePositions() {
  ClearPurchasePositionSums();
  return ForEachDocumentPosition([] {
    AccumulatePurchasePosition();
    return 0;
  });
}

int PurchaseTotalsMatchPositions(int documentKind) {
  const double* t = PositionSums.totals;
  // Both sides are rounded because added doubles can differ in far decimals while the amounts in
  // grosze are equal.
  auto same = [](double a, double b) { return ROUND(a, 2) == ROUND(b, 2); };
  if (documentKind == kFK || documentKind == kRK) {
    if (!same(posf::DocNumber("KRN"), t[kSumCorrectionNet])) return -1;
    double krv = posf::DocNumber("KRV");
    // A header KRV of 11.50 agrees with positions summing to 23.00 or to 11.50.
    return same(krv * 2, t[kSumCorrectionVat]) || same(krv, t[kSumCorrectionVat]) ? 0 : -1;
  }
  return same(posf::DocNumber("NET"), t[kSumNet]) && same(posf::DocNumber("VAT"), t[kSumVat]) &&
                 same(posf::DocNumber("BRU"), t[kSumGross])
             ? 0
             : -1;
}

int SyncPurchasePositions() {
  ClearPurchasePositionSums();
  DbfTable* items = posf::Items();
  const int type = static_cast<int>(posf::DocLong("STM"));
  return ForEachDocumentPosition([&] {
    AccumulatePurchasePosition();
    CopyDocumentIntoPosition();
    char czo = posf::ItemChar("CZO");
    // Code '5' is kept only for type 2, '6' and '9' only for type 3; so '6' under type 2 becomes
    // '1', and other codes stay.
    if ((type != 2 && czo == '5') || (type != 3 && (czo == '6' || czo == '9')))
      f4assign_char(posf::Item("CZO"), '1');
    // The mark follows the acquisition type alone, so a 'T' or '8' in the position is replaced as
    // well.
    f4assign_char(posf::Item("RE3"), type == 4 ? '5' : 'N');
    // REK receives the REC the walk is matching, so the record keeps its place in the tag and the
    // skip goes on correctly. An error stops the walk with the earlier positions already
    // rewritten.
    if (d4write(items, d4recno(items)) < 0 || d4flush(items) < 0) return -1;
    return 0;
  });
}

int CheckPurchaseTotalsOrWarn(int documentKind) {
  // Must come first, as it fills the sums compared next.
  if (SyncPurchasePositions() != 0) return -1;
  if (PurchaseTotalsMatchPositions(documentKind) == 0) return 0;
  MessageWindow(kMwWarning, MSGID(kMsgTotalsDiffer), MSGID(kMsgCheckPositions), nullptr);
  return -1;
}

int DeletePurchasePositions() {
  DbfTable* items = posf::Items();
  const int kind = static_cast<int>(posf::DocLong("TYV"));
  // First every quantity booked into the stock goes back out of it, the
  // position marked as no longer counted as soon as its stock is given
  // back.  A stop of the stock update leaves every position (and so the
  // document) in place, and what was given back already goes into the
  // stock again with its position's mark, so that document, positions and
  // stock agree as before.
  int rc = 0;
  if (RegisterOptions.updateStockOnVatDocuments == 'T') {
    goods::StockChangeLog log;
    // Acts on the current record, so the table must stand on the position to be marked.
    auto mark = [items](char sta) {
      f4assign_char(posf::Item("STA"), sta);
      return d4write(items, d4recno(items)) < 0 || d4flush(items) < 0 ? -1 : 0;
    };
    rc = ForEachDocumentPosition([&] {
      // Passing over unmarked positions keeps a quantity from being given back twice if the
      // deletion is tried again.
      if (posf::ItemChar("STA") != 'T') return 0;
      if (goods::LoggedGoodsQuantity(&log, d4recno(items), posf::ItemText("KOT").c_str(),
                                     posf::ItemText("NA1").c_str(), PurchasePositionQuantity(kind), 1) != 0)
        return 1;
      return mark('N');
    });
    // Covers both a stop (1) and an engine error (-1). The walk has moved on by then, so each
    // position is reached again by its record number.
    if (rc != 0)
      goods::PutStockBack(&log, [&](int32_t position) {
        if (d4go(items, position) == 0) mark('T');
      });
  }
  if (rc == 0) {
    long document = 0;
    for (;;) {
      // Seeks the first remaining position on each pass instead of skipping from a deleted one.
      // The loop ends when the seek no longer lands on this document, so it depends on deleted
      // records not being found again.
      int seek = SeekFirstPosition(&document);
      if (seek < 0) {
        rc = -1;
        break;
      }
      if (seek == 3 || d4eof(items) || posf::ItemLong("REK") != document) break;
      d4delete(items);
      if (d4write(items, d4recno(items)) < 0 || d4flush(items) < 0) {
        rc = -1;
        break;
      }
    }
  }
  goods::CloseStockUpdateWindow(1);
  return rc;
}

int RelatePositionAccount(long account) {
  DbfTable* accounts = AccountsBinding.table;
  if (!accounts) return 45;
  // Tag 2 of the chart of accounts: "STR(REC,5,0)".
  d4tag_select(accounts, AccountsBinding.tags[1]);
  char key[12];
  // Padded on the left to match STR(REC,5,0): record 42 becomes three blanks and "42".
  std::snprintf(key, sizeof key, "%5ld", account);
  int rc = d4seek(accounts, key);
  if (rc < 0) return -1;
  // Any inexact result blanks the record, so a neighbouring account is not shown as this one.
  if (rc != 0) EmptyRecord(accounts);
  return 45;
}

int RelatePurchasePositionAccount() { return RelatePositionAccount(posf::ItemLong("KON")); }

void TogglePositionsRelationKey(int key) {
  if (key != 0x3D00) return;
  BrowseDefinition* browse = CurrentBrowse();
  if (!browse) return;
  // The old label goes first, since the new one for the same key tells what the next press will
  // bring.
  posf::RemoveKeyHelp("F3");
  if (browse->panelShown) {
    posf::AddKeyHelp("F3", "Pozycje");
    browse_reset_display_relate(browse);
  } else {
    posf::AddKeyHelp("F3", "Dokument");
    browse_active_display_relate(browse);
  }
}
