// The sales summaries (see sales_summary.h).
#include "modules/vat/totals/summaries/sales_summary.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/summaries/sales_summary_layouts.h"
#include "modules/vat/totals/summaries/summary_page.h"
#include "modules/vat/views/currency_views.h"

using namespace summaries;

namespace {

constexpr const char* kTitle = "Podsumowanie sprzedaży"_cp;

// Amounts are rounded one by one before they are added, so a total is the sum of rounded figures.
// Two documents of 10.00 at a rate of 4.3333 give 43.33 each and 86.66 together, where rounding
// only the sum would give 86.67.
double R(double x) { return ROUND(x, 2); }
// Chooses between the `ledger` and `lumpSum` arrays while summing, while filling cells and in the
// choice of the page. All three must get the same answer within one run, or the page would read
// the array that was never filled.
bool LedgerLayout() { return RegisterOptions.option15 == 1; }

// ---- the totals of one run ---------------------------------------------------------------

enum SumField : int { kNet, kVat, kGross, kPaid, kCorrectionNet, kCorrectionVat, kAmounts };
// Kind indexes of the totals columns.
enum : int { kCorrectionsTotal = 19, kDocumentsTotal = 20, kGrandTotal = 21, kKindIndexes = 22 };

struct Box {
  double net = 0, vat = 0, gross = 0, paid = 0;
  int count = 0;
};

struct SalesSummaryTotals {
  // Indexed by the document kind itself, not kind - 1. The totals rows from 19 up stay zero during
  // the scan and are filled only while the cells are built.
  double sums[kKindIndexes][kAmounts] = {};
  int counts[kKindIndexes + 1] = {};
  // Slot 0 is summed here and in `lumpSum` like the others, but the pages show slots from 1.
  double ledger[4][kKindIndexes] = {};
  double lumpSum[10][kKindIndexes] = {};
  // The boxes of the version before 2024 (outside every total).
  Box proForma, receipts, auxiliaryReceipts, advances, advanceCorrections;
};

// One document's amounts converted at the basis's rate.
struct Converted {
  double rate;
  double Of(int field) const { return R(SdNumber(field) * rate); }
  // Reads what SumSalesPositions left for the current document, so it is valid only after that
  // call and before the next document's.
  double Sum(int slot) const { return R(PositionSums.totals[slot] * rate); }
};

void AddSplit(SalesSummaryTotals* t, int kind, const Converted& c) {
  if (LedgerLayout())
    for (int j = 0; j < 4; ++j) t->ledger[j][kind] += R(PositionSums.byRevenueType[j] * c.rate);
  else
    for (int j = 0; j < 10; ++j) t->lumpSum[j][kind] += R(PositionSums.byFlatRate[j] * c.rate);
}

void AddDocument(SalesSummaryTotals* t, int kind, double net, double vat, double gross, double paid) {
  double* s = t->sums[kind];
  s[kNet] += net;
  s[kVat] += vat;
  s[kGross] += gross;
  s[kPaid] += paid;
  ++t->counts[kind];
}

// The changes of net and VAT go to fields of their own, without a gross, which CorrectionsOf
// derives. The paid amount shares its field with ordinary documents, which is unambiguous because
// a kind is summed either here or by AddDocument.
void AddCorrection(SalesSummaryTotals* t, int kind, const Converted& c) {
  double* s = t->sums[kind];
  s[kCorrectionNet] += c.Of(kSdKRN);
  s[kCorrectionVat] += c.Of(kSdKRV);
  s[kPaid] += c.Of(kSdKZA);
  ++t->counts[kind];
}

// From 2024: a sale without invoice by margin (RE5 2) counts as kind 8.
void Accumulate2024(SalesSummaryTotals* t, int kind, const Converted& c) {
  if (kind == kSaleBR && SdInt(kSdRE5) == 2) kind = kSaleFM;
  switch (kind) {
    case 1: case 2: case 5: case 6: case 7: case 8:
      AddDocument(t, kind, c.Of(kSdNET), c.Of(kSdVAT), c.Of(kSdBRU), c.Of(kSdKZA));
      AddSplit(t, kind, c);
      break;
    case 3: case 4:
      AddCorrection(t, kind, c);
      AddSplit(t, kind, c);
      break;
    // These kinds get no split, so their slots stay zero and add nothing to the split totals.
    case 9: case 10: case 11:
      AddDocument(t, kind, c.Of(kSdNET), c.Of(kSdVAT), c.Of(kSdBRU), c.Of(kSdKZA));
      break;
    default:
      break;
  }
}

void AddToBox(Box* b, double net, double vat, double gross, double paid = 0) {
  b->net += net;
  b->vat += vat;
  b->gross += gross;
  b->paid += paid;
  ++b->count;
}

// Before 2024: the first rule of the kind that matches.
void AccumulateBefore2024(SalesSummaryTotals* t, int registerKind, int kind, bool finalInvoice,
                          const Converted& c) {
  const bool toReceipt = SdChar(kSdSDR) == '3';
  const double krn = c.Of(kSdKRN), krv = c.Of(kSdKRV);
  // For a final invoice the amounts come from the positions instead of the header; the paid amount
  // is still the header's KZA.
  auto headerOrPositions = [&](double* net, double* vat, double* gross) {
    *net = finalInvoice ? c.Sum(kSumNet) : c.Of(kSdNET);
    *vat = finalInvoice ? c.Sum(kSumVat) : c.Of(kSdVAT);
    *gross = finalInvoice ? c.Sum(kSumGross) : c.Of(kSdBRU);
  };
  switch (kind) {
    case 1: case 7:
      // In register 1 the conversion has already run, so an invoice still marked SDR 3 here is
      // normally one with AKT 1 or 3. It joins the receipts box by its header amounts, while a
      // converted one arrives as kind 9 and joins the same box by its position sums.
      if (toReceipt) {
        AddToBox(&t->receipts, c.Of(kSdNET), c.Of(kSdVAT), c.Of(kSdBRU));
      } else {
        double net, vat, gross;
        headerOrPositions(&net, &vat, &gross);
        AddDocument(t, kind, net, vat, gross, c.Of(kSdKZA));
        AddSplit(t, kind, c);
      }
      break;
    case 2: case 8: case 5: {
      const int column = kind == kSaleBR && SdInt(kSdRE5) == 2 ? kSaleFM : kind;
      AddDocument(t, column, c.Of(kSdNET), c.Of(kSdVAT), c.Of(kSdBRU), c.Of(kSdKZA));
      AddSplit(t, column, c);
      break;
    }
    case 3:
      // The order of the tests decides the box. In register 2 SDR 3 is tested before TYM 9, so a
      // correction with both goes to the receipts, not to the advance corrections. A plain
      // correction of register 2 is counted without a split, unlike one of register 1.
      if (registerKind == 1 && SdInt(kSdTYM) == 9) {
        AddToBox(&t->receipts, krn, krv, krn + krv);
      } else if (registerKind == 1) {
        AddCorrection(t, kind, c);
        AddSplit(t, kind, c);
      } else if (toReceipt) {
        AddToBox(&t->receipts, krn, krv, krn + krv);
      } else if (SdInt(kSdTYM) == 9) {
        AddToBox(&t->advanceCorrections, krn, krv, krn + krv, c.Of(kSdKZA));
      } else {
        AddCorrection(t, kind, c);
      }
      break;
    case 4:
      AddCorrection(t, kind, c);
      AddSplit(t, kind, c);
      break;
    case 6:
      AddToBox(&t->proForma, c.Of(kSdNET), c.Of(kSdVAT), c.Of(kSdBRU), c.Of(kSdKZA));
      break;
    case 9:
      // Register 1 has one box for kind 9; register 2 separates documents to a receipt from
      // advances, and only the advances carry a paid amount.
      if (registerKind == 1)
        AddToBox(&t->receipts, c.Sum(kSumNet), c.Sum(kSumVat), c.Sum(kSumGross));
      else if (toReceipt)
        AddToBox(&t->auxiliaryReceipts, c.Sum(kSumNet), c.Sum(kSumVat), c.Sum(kSumGross));
      else
        AddToBox(&t->advances, c.Sum(kSumNet), c.Sum(kSumVat), c.Sum(kSumGross), c.Of(kSdKZA));
      break;
    default:
      break;
  }
}

// Register 1 before 2024: a document to a receipt (SDR 3) that settles no
// advance invoices is stored as the invoice to a receipt it is (an invoice
// 1 or 7 becomes kind 9) and as an ordinary document (SDR 1).  The
// documents are found first and rewritten after the walk, as a rewritten
// kind moves the document within the orders the browse may walk by.
bool NeedsReceiptConversion() {
  // False once SDR is 1, so running the summary again finds nothing more to rewrite in documents
  // already converted.
  const int settles = SdInt(kSdAKT);
  return SdChar(kSdSDR) == '3' && settles != 1 && settles != 3;
}

void ConvertInvoicesToReceipts(BrowseDefinition* b) {
  std::vector<int32_t> found;
  DbfTable* t = SalesTable();
  for (int rc = x4top(&b->relation); rc == 0; rc = x4skip(&b->relation, 1))
    if (NeedsReceiptConversion()) found.push_back(d4recno(t));
  for (int32_t rec : found) {
    // Going to the record loads its fields, and the condition is tested again on them before
    // anything is changed. A record that cannot be read or no longer qualifies is skipped.
    if (d4go(t, rec) != 0 || !NeedsReceiptConversion()) continue;
    const int kind = SdInt(kSdTYV);
    // Other kinds keep their kind and only lose the receipt mark: a correction of kind 3 with SDR
    // 3 stays kind 3 and gets SDR 1.
    if (kind == kSaleFV || kind == kSaleMP) SdSetInt(kSdTYV, kSaleFP);
    SdSetChar(kSdSDR, '1');
    d4write(t, rec);  // a failed write is reported by the engine; the summary goes on
  }
  if (!found.empty()) d4flush(t);
}

std::string DocumentLine() {
  return SalesDocumentNumberText() + " z " + FldFullDateQStr(SalesDoc(kSdDAW));
}

// The scan of the filtered documents.  0 summed, 1 a document left out or
// a table error ("Błąd dokumentów !"), -1 ended (positions failed or Esc).
int Scan(BrowseDefinition* b, int registerKind, int basis, bool before2024, SalesSummaryTotals* t, int* outsideYear) {
  const std::string year = std::to_string(MainOptions.workingYear);
  bool errors = false;
  int rc = x4top(&b->relation);
  for (; rc == 0; rc = x4skip(&b->relation, 1)) {
    const int kind = SdInt(kSdTYV);
    const int settles = SdInt(kSdAKT);
    const bool finalInvoice = before2024 && ((registerKind == 2 && kind == kSaleFP && SdChar(kSdSDR) != '3') ||
                                             ((kind == kSaleFV || kind == kSaleMP) && settles == 1));
    // Must come before the accumulation, which takes the split and the position sums from its
    // result. A failure ends the whole scan, so no page is shown from partial sums.
    if (SumSalesPositions(finalInvoice ? 1 : 0) != 0) return -1;
    // Going on leaves this document out and makes the result 1, for which Run shows no page.
    // Continuing therefore only lets the user see the further documents that disagree; Esc stops
    // at this one.
    if (SalesTotalsMatchPositions(kind, finalInvoice ? 1 : 0) != 0) {
      if (!GoOnAfterMismatch(DocumentLine())) return -1;
      errors = true;
      continue;
    }
    // Compares the first four characters of the stored date with the working year: in 2023 a
    // document dated 20240103 is counted here. It is still summed, as the count only feeds a
    // warning.
    if (std::strncmp(f4ptr(SalesDoc(kSdDAW)), year.c_str(), 4) != 0) ++*outsideYear;
    // The rate is found anew for each document from its own KVA and KKS, so documents in different
    // currencies can be added in one basis.
    const Converted c{CurrencyViewRate(basis, SalesDoc(kSdKVA), SalesDoc(kSdKKS))};
    if (before2024) AccumulateBefore2024(t, registerKind, kind, finalInvoice, c);
    else Accumulate2024(t, kind, c);
  }
  // The loop ends on any nonzero code. A positive one is the normal end, also for an empty
  // selection, which gives a page of zero sums; a negative one is a table error.
  if (rc < 0) errors = true;
  return errors ? 1 : 0;
}

// ---- the page ---------------------------------------------------------------------------

// Adds the four amounts of a column into the cells at `col` (rows from
// `first`) and into the totals given.
struct Column {
  double net, vat, gross, paid;
};

// Fills consecutive rows in the order net, VAT, gross, paid. With `paid` false the fourth row is
// left untouched, as for the receipts box, which keeps no paid amount.
void PutAmounts(CellMap* cells, int first, int col, const Column& v, bool paid = true) {
  cells->push_back(Amount(first, col, v.net));
  cells->push_back(Amount(first + 1, col, v.vat));
  cells->push_back(Amount(first + 2, col, v.gross));
  if (paid) cells->push_back(Amount(first + 3, col, v.paid));
}

void AddInto(double* to, const Column& v) {
  to[kNet] += v.net;
  to[kVat] += v.vat;
  to[kGross] += v.gross;
  to[kPaid] += v.paid;
}

Column DocumentsOf(const SalesSummaryTotals& t, int kind) {
  const double* s = t.sums[kind];
  return {s[kNet], s[kVat], s[kGross], s[kPaid]};
}
// The gross is the sum of the two changes: net -100 and VAT -23 give -123.
Column CorrectionsOf(const SalesSummaryTotals& t, int kind) {
  const double* s = t.sums[kind];
  return {s[kCorrectionNet], s[kCorrectionVat], s[kCorrectionNet] + s[kCorrectionVat], s[kPaid]};
}
Column BoxOf(const Box& b) { return {b.net, b.vat, b.gross, b.paid}; }
// Totals rows are filled by AddInto, which uses the plain net to paid fields even for corrections.
// The corrections total must therefore be read this way and not through CorrectionsOf, whose
// fields stay zero in that row.
Column TotalOf(const SalesSummaryTotals& t, int index) { return DocumentsOf(t, index); }

// Returns a reference so that PutSplit can add into the totals columns as well as read a kind's
// value.
double& Split(SalesSummaryTotals& t, int slot, int kind) {
  return LedgerLayout() ? t.ledger[slot][kind] : t.lumpSum[slot][kind];
}

// The split rows of a column (slot j in row `slotRow` + j); each value
// also added into the totals listed.
void PutSplit(CellMap* cells, SalesSummaryTotals& t, const SplitRows& rows, int slotRow, int col, int kind,
              std::initializer_list<int> into) {
  // A total is complete only after every kind feeding it has passed through here, so the callers
  // put the totals columns last, with an empty list so that nothing is added twice.
  for (int j = 1; j <= rows.shown; ++j) {
    const double v = Split(t, j, kind);
    cells->push_back(Amount(slotRow + j, col, v));
    for (int total : into) Split(t, j, total) += v;
  }
}

CellMap Cells2024(SalesSummaryTotals& t, const SalesLayout2024& l) {
  CellMap cells;
  const SplitRows rows = l.split;
  // Totals are built from the columns the page shows, not from all kinds summed. A kind missing
  // from the layout, such as 6 in register 1, appears neither in a column nor in a total. Filling
  // the cells changes `t`, so it may be done only once per run.
  for (const KindColumn& k : l.kinds) {
    if (k.kind == 0) break;
    const Column v = DocumentsOf(t, k.kind);
    cells.push_back(Count(l.countRow, k.countCol, t.counts[k.kind]));
    PutAmounts(&cells, l.firstAmountRow, k.amountCol, v);
    AddInto(t.sums[kDocumentsTotal], v);
    AddInto(t.sums[kGrandTotal], v);
    PutSplit(&cells, t, rows, l.firstAmountRow + 4, k.amountCol, k.kind, {kDocumentsTotal, kGrandTotal});
  }
  PutAmounts(&cells, l.firstAmountRow, l.totalCol, TotalOf(t, kDocumentsTotal));
  PutSplit(&cells, t, rows, l.firstAmountRow + 4, l.totalCol, kDocumentsTotal, {});
  const int a = l.correctionsRow;
  for (const KindColumn& k : l.corrections) {
    if (k.kind == 0) break;
    const Column v = CorrectionsOf(t, k.kind);
    cells.push_back(Count(a, k.countCol, t.counts[k.kind]));
    PutAmounts(&cells, a + 2, k.amountCol, v);
    AddInto(t.sums[kCorrectionsTotal], v);
    AddInto(t.sums[kGrandTotal], v);
    // This page has no split under the corrections total, so the values go to the grand total
    // alone.
    PutSplit(&cells, t, rows, a + 6, k.amountCol, k.kind, {kGrandTotal});
  }
  if (l.correctionsTotalCol > 0) PutAmounts(&cells, a + 2, l.correctionsTotalCol, TotalOf(t, kCorrectionsTotal));
  // Documents and corrections together: sales of 1000 net with corrections of -100 show 900.
  PutAmounts(&cells, a + 2, l.grandTotalCol, TotalOf(t, kGrandTotal));
  PutSplit(&cells, t, rows, a + 6, l.grandTotalCol, kGrandTotal, {});
  return cells;
}

CellMap CellsBefore2024(SalesSummaryTotals& t, const SalesLayoutBefore2024& l, int registerKind) {
  CellMap cells;
  const SplitRows rows = l.split;
  for (const KindColumn& k : kUpperColumnsBefore2024) {
    const Column v = DocumentsOf(t, k.kind);
    cells.push_back(Count(1, k.countCol, t.counts[k.kind]));
    PutAmounts(&cells, 3, k.amountCol, v);
    AddInto(t.sums[kDocumentsTotal], v);
    AddInto(t.sums[kGrandTotal], v);
    PutSplit(&cells, t, rows, 7, k.amountCol, k.kind, {kDocumentsTotal, kGrandTotal});
  }
  PutAmounts(&cells, 3, kTotalColBefore2024, TotalOf(t, kDocumentsTotal));
  PutSplit(&cells, t, rows, 7, kTotalColBefore2024, kDocumentsTotal, {});
  const int c = l.correctionsRow;
  for (const KindColumn& k : kCorrectionColumnsBefore2024) {
    const Column v = CorrectionsOf(t, k.kind);
    cells.push_back(Count(c, k.countCol, t.counts[k.kind]));
    PutAmounts(&cells, c + 2, k.amountCol, v);
    AddInto(t.sums[kCorrectionsTotal], v);
    AddInto(t.sums[kGrandTotal], v);
    PutSplit(&cells, t, rows, c + 6, k.amountCol, k.kind, {kCorrectionsTotal, kGrandTotal});
  }
  PutAmounts(&cells, c + 2, kCorrectionsTotalColBefore2024, TotalOf(t, kCorrectionsTotal));
  PutSplit(&cells, t, rows, c + 6, kCorrectionsTotalColBefore2024, kCorrectionsTotal, {});
  PutAmounts(&cells, c + 2, kTotalColBefore2024, TotalOf(t, kGrandTotal));
  PutSplit(&cells, t, rows, c + 6, kTotalColBefore2024, kGrandTotal, {});
  // The boxes below are read from their own sums and never pass through AddInto, which keeps them
  // out of the totals above.
  const int b = l.lowerRow;
  cells.push_back(Count(b, 16, t.proForma.count));
  PutAmounts(&cells, b + 2, 14, BoxOf(t.proForma));
  if (registerKind == 1) {
    cells.push_back(Count(b, 31, t.receipts.count));
    PutAmounts(&cells, b + 2, 29, BoxOf(t.receipts), false);
    return cells;
  }
  const Box& r1 = t.receipts;
  const Box& r2 = t.auxiliaryReceipts;
  // The receipts of register 2 come from two sources, invoices and corrections marked SDR 3 and
  // documents of kind 9 marked SDR 3, shown as one box.
  cells.push_back(Count(b, 30, r1.count + r2.count, 4));
  PutAmounts(&cells, b + 2, 29, {r1.net + r2.net, r1.vat + r2.vat, r1.gross + r2.gross, 0}, false);
  const Box& inv = t.advances;
  const Box& cor = t.advanceCorrections;
  cells.push_back(Count(b, 46, inv.count));
  PutAmounts(&cells, b + 2, 44, BoxOf(inv));
  cells.push_back(Count(b, 61, cor.count));
  PutAmounts(&cells, b + 2, 59, {cor.net, cor.vat, cor.net + cor.vat, cor.paid});
  // Advances after their corrections: 1000 net, 230 VAT and 1230 gross corrected by -200 and -46
  // show 800, 184 and 984.
  PutAmounts(&cells, b + 2, 74,
             {inv.net + cor.net, inv.vat + cor.vat, inv.gross + cor.net + cor.vat, inv.paid + cor.paid});
  return cells;
}

// ---- the run -------------------------------------------------------------------------------

int Run(int registerKind, bool before2024) {
  BrowseDefinition* b = CurrentBrowse();
  SalesRegisterState* s = CurrentSalesRegister();
  if (!b || !s || !SalesTable()) return 0;
  const std::string currency = ActiveCurrency(s->slots[kSlotCurrency]);
  int basis = 2;
  // Leaving the question ends the run before anything is allocated or, in register 1, any document
  // is rewritten.
  if (AskCurrencyBasis(&basis, currency.empty() ? 0 : 1) != 0) return 0;
  auto* totals = new SalesSummaryTotals{};
  int outsideYear = 0;
  // Both the conversion and the scan move the table, so the user's record is remembered before
  // either and restored at the end.
  const int32_t at = d4recno(SalesTable());
  // Has to precede the scan, which sorts documents into boxes by the kind and SDR written here.
  if (before2024 && registerKind == 1) ConvertInvoicesToReceipts(b);
  const int rc = Scan(b, registerKind, basis, before2024, totals, &outsideYear);
  if (rc == 1) WarnDocumentErrors();
  if (rc == 0) {
    const int window = Desktop.currentWindow;
    WarnOutsideYear(outsideYear);
    const int year = MainOptions.workingYear;
    SummaryReport report{kTitle, SalesTable(), {}, CurrencyBasisName(basis, currency.c_str()),
                         FilterLine({{s->slots[kSlotIssueFrom], " od daty wyst:"},
                                     {s->slots[kSlotIssueTo], " do daty wyst:"},
                                     {s->slots[kSlotVatFrom], " od daty VAT:"},
                                     {s->slots[kSlotVatTo], " do daty VAT:"},
                                     {s->slots[kSlotDeliveryType], " typ dostawy:"}},
                                    basis, currency)};
    CellMap cells;
    if (before2024) {
      const SalesLayoutBefore2024& l = SalesSummaryLayoutBefore2024(registerKind, LedgerLayout(), year);
      report.layout = l.page;
      cells = CellsBefore2024(*totals, l, registerKind);
    } else {
      const SalesLayout2024& l = SalesSummaryLayout2024(registerKind, LedgerLayout());
      report.layout = l.page;
      cells = Cells2024(*totals, l);
    }
    ShowSummaryPage(report, cells);
    w4select(window);
  }
  delete totals;
  if (at >= 1) d4go(SalesTable(), at);
  // Result 1 has already been reported by the warning and counts as a normal end; only -1 reaches
  // the caller.
  return rc < 0 ? -1 : 0;
}

}  // namespace

int SalesSummary(int registerKind) { return Run(registerKind, false); }
int SalesSummaryBefore2024(int registerKind) { return Run(registerKind, true); }
