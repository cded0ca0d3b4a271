// The purchase register totals (see purchase_totals.h).
#include "common/docprint/totals_page.h"
#include "modules/vat/totals/purchase/purchase_totals.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/docprint/print_page.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/totals/purchase/purchase_filter_window.h"
#include "modules/vat/views/currency_views.h"

namespace {

constexpr unsigned kMsgMismatch = 20131;  // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
constexpr unsigned kMsgContinue = 50006;  // "Czy kontynuować ?"
constexpr unsigned kMsgLocked = 3801;     // the purchase tables are held by another station
constexpr const char* kTitle = "Sumy rejestru zakupów"_cp;
// kLayout counts on these sizes: its last line is 119, within the 120 rows of the page.
constexpr int kWidth = 78, kRows = 120, kFirstPageRows = 57;

inline constexpr int (*TotalsPage)() = VatResource<8>;

// Rate kinds of the positions (VAT).
enum : int {
  kBasic = 1, kReduced = 2, kZero = 3, kExempt = 4, kNotSubject = 7, kReduced2 = 8, kFarmers = 9,
  kReducedOther = 12, kZeroRefund = 13,
};
// Rows of block R.
enum : int { kRowExemptOfVat = 5, kRowUntaxed = 6, kRowNoDeduction = 7, kRowMinus = 8, kRowPlus = 9 };

double R2(double x) { return ROUND(x, 2); }

DbfField* Item(const char* name) { return BoundField(&PurchaseItemsBinding, name); }
double Num(const char* name) { return f4double(Item(name)); }
int Int(const char* name) { return static_cast<int>(f4long(Item(name))); }

// The rate row of block R of a rate kind for inwestyc. or pozostałe; -1 none.
int RegisterRateRow(int rateKind, bool other) {
  switch (rateKind) {
    case kBasic: return 0;
    case kReduced: return 1;
    // This rate kind has a row only for pozostałe, where it shares row 1 with kReduced.
    case kReducedOther: return other ? 1 : -1;
    case kReduced2: return 2;
    case kFarmers: return 3;
    case kZero:
    case kZeroRefund: return 4;
    case kExempt: return 5;
    default: return -1;
  }
}
// The row of block G of a rate kind; -1 none.
int GoodsRow(int rateKind) {
  switch (rateKind) {
    case kBasic: return 0;
    case kReduced:
    case kReducedOther: return 1;
    case kReduced2: return 2;
    case kFarmers: return 3;
    case kZero:
    case kZeroRefund: return 4;
    case kExempt: return 5;
    default: return -1;
  }
}
// The group of blocks S and C of a purchase type TYZ.
int SalesGroup(int tyz) { return tyz == 1 ? 2 : tyz == 4 ? 1 : 0; }

bool ZeroRatesCounted() { return RegisterOptions.zeroRatePurchasesOnReturn == 'T'; }

void AddPurchaseToGoodsStructure(PurchaseTotals* t, int kind, double gross) {
  int row = GoodsRow(Int("VAT"));
  if (row < 0) return;
  // With the option on, a bill (kind 2) is raised by the VAT it would have carried: 100 at VAS 23
  // enters as 123. Only block G sees the raised amount, as gross is a copy here.
  if (kind == 2 && RegisterOptions.hypotheticalVatOnBills == 'T') gross += R2(gross * Num("VAS") * 0.01);
  t->goods[row][0] += gross;
  t->goodsTotal += gross;
  // Column 1 is the bills' part of column 0, not an addition to it, so goodsTotal takes the amount
  // only once.
  if (kind == 2) t->goods[row][1] += gross;
}

// Kind 3 enters with its VAT. Kind 4 enters with its net, raised by the hypothetical VAT when the
// option is on (-50 at VAS 23 becomes -61.50), and counts in the bills' column too. Negative
// corrections lower the row and the total.
void AddCorrectionToGoodsStructure(PurchaseTotals* t, int kind, double net, double vat) {
  const int rateKind = Int("VAT");
  int row = GoodsRow(rateKind);
  if (row < 0) return;
  if (kind == 3) {
    t->goods[row][0] += net + vat;
    t->goodsTotal += net + vat;
    return;
  }
  if (RegisterOptions.hypotheticalVatOnBills == 'T' && rateKind != kNotSubject) net += R2(net * Num("VAS") * 0.01);
  t->goods[row][0] += net;
  t->goods[row][1] += net;
  t->goodsTotal += net;
}

// The triple is netto, VAT, brutto, in the order of kAmountCols.
void Add3(double (&to)[3], double a, double b, double c) {
  to[0] += a;
  to[1] += b;
  to[2] += c;
}

}  // namespace

void ClearPurchaseTotals(PurchaseTotals* t) { *t = PurchaseTotals{}; }

// Adds the position the list stands on to the totals. Its fields are first turned into amounts in
// the chosen basis and currency, then TYV picks the blocks they enter. One position can count in
// several blocks, so the blocks are not parts of one sum. The totals must have been cleared before
// the first call.
void AccumulatePurchasePosition(PurchaseTotals* t, int basis) {
  const int kind = Int("TYV");
  const int rateKind = Int("VAT");
  const int costType = Int("TYW");
  const int tyz = Int("TYZ");
  const int tys = Int("TYS");
  const bool half = PurchaseItemHalfDeductible() != 0;
  const bool deductible = PurchaseItemDeductible() != 0;
  const double rate = CurrencyViewRate(basis, Item("KVA"), Item("KKS"));
  const double krn = Num("KRN"), krv = Num("KRV"), wan = Num("WAN"), wav = Num("WAV"), vas = Num("VAS");
  // Used only for the nets of basis 1: cost type 7 counts at 75% and type 8 at 20%, so a net of
  // 1000 becomes 750 or 200. Other types count in full.
  auto costShare = [costType](double x) { return costType == 7 ? R2(x * 0.75) : costType == 8 ? R2(x * 0.2) : x; };

  // The correction's amounts.
  const double cv = half ? R2(krn * vas * 0.01) : krv;
  // The deducted part of the correction's VAT. Halved, with KRN -200 and VAS 23, cv is -46 and cd
  // -23: basis 1 shows net -223 and VAT -23, the other bases net -100 and VAT -23. Not halved, cd
  // equals cv, so basis 1 gets a VAT of 0.
  const double cd = half ? R2(cv * 0.5) : krv;
  double corrNet, corrVat;
  if (basis == 1) {
    corrVat = cv - cd;
    corrNet = costShare(krn + (cv - cd));
  } else {
    corrVat = cd;
    corrNet = half ? R2(krn * 0.5) : krn;
  }
  // Taken from the full net and full VAT, so halving does not change it: -246 in the example
  // above.
  double corrGross = krn + cv;
  // The position's amounts.
  double vat = wav;
  if (kind == 1 || kind == 6) {
    vat = half ? R2(wav * 0.5) : wav + krv;
    // Basis 1 wants the part that is not deducted, so the rounded half is taken from the whole,
    // and both parts always add up to WAV.
    if (basis == 1 && half) vat = wav - vat;
  }
  // In basis 1 the undeducted VAT becomes part of the net. A halved position of WAN 100 and WAV 23
  // gives 100 + 11.50 = 111.50 there, and 50 in the other bases.
  double net = basis == 1 ? costShare(wan + (half ? vat : 0)) : (half ? R2(wan * 0.5) : wan);
  double gross = Num("WAB");
  // The rate comes last and each amount is rounded on its own, so after conversion net plus VAT
  // can differ from gross by 0.01.
  for (double* x : {&net, &vat, &gross, &corrNet, &corrVat, &corrGross}) *x = R2(*x * rate);

  const bool other = tyz == 1;
  const int side = other ? 1 : 0;
  const bool trade = costType == 1;
  // Zero-rated positions enter blocks S and C only with this option on. Their row in block R does
  // not depend on it.
  const bool zeroCounted = ZeroRatesCounted() && (rateKind == kZero || rateKind == kZeroRefund);
  // A correction (kind 3 or 4) not subject to VAT counts only outside the
  // register; any other enters the goods structure when the option says so.
  auto CorrectionCounted = [&](int correctionKind) {
    // Besides answering, this lambda adds to outsideVat or to the goods structure, so it may be
    // called only once for a position.
    if (rateKind == kNotSubject) {
      t->outsideVat[1] += corrNet;
      return false;
    }
    if (trade && RegisterOptions.purchaseCorrectionsInStructure == 'T')
      AddCorrectionToGoodsStructure(t, correctionKind, corrNet, corrVat);
    return true;
  };
  switch (kind) {
    case 1:
    case 5:
    case 6:
      if (rateKind == kNotSubject) {
        t->outsideVat[0] += net;
        break;
      }
      if (trade) AddPurchaseToGoodsStructure(t, kind, gross);
      // A position without deduction is kept whole in its own row and never reaches the rate rows
      // or the sales groups.
      if (!deductible) {
        Add3(t->registerRows[kRowNoDeduction][side], net, vat, gross);
        break;
      }
      if (int row = RegisterRateRow(rateKind, other); row >= 0) Add3(t->registerRows[row][side], net, vat, gross);
      // TYS is used as an index just below, so the range test also protects the four rows of the
      // array.
      if ((rateKind == kBasic || rateKind == kReduced || rateKind == kReduced2 || rateKind == kFarmers ||
           zeroCounted) &&
          tys >= 1 && tys <= 4)
        Add3(t->bySales[SalesGroup(tyz)][tys - 1], net, vat, gross);
      break;
    case 2:
      if (rateKind == kNotSubject) {
        t->outsideVat[0] += net;
        break;
      }
      if (trade) AddPurchaseToGoodsStructure(t, 2, gross);
      // A bill has no VAT to show, so its gross stands in both the net and the gross column.
      Add3(t->registerRows[kRowUntaxed][side], gross, 0, gross);
      break;
    case 3:
      if (!CorrectionCounted(3)) break;
      if (!deductible) {
        Add3(t->registerRows[kRowNoDeduction][side], corrNet, corrVat, other ? corrGross : corrNet + corrVat);
        break;
      }
      // Each column by its own sign: a negative net with a positive VAT
      // goes to korekty (-) netto and korekty (+) VAT.
      {
        const double amounts[3] = {corrNet, corrVat, corrGross};
        for (int c = 0; c < 3; ++c) t->registerRows[amounts[c] >= 0 ? kRowPlus : kRowMinus][side][c] += amounts[c];
      }
      if ((rateKind == kBasic || rateKind == kReduced || rateKind == kReducedOther || rateKind == kReduced2 ||
           rateKind == kFarmers || zeroCounted) &&
          tys >= 1 && tys <= 4)
        Add3(t->correctionsBySales[SalesGroup(tyz)][tys - 1], corrNet, corrVat, corrGross);
      break;
    case 4:
      if (!CorrectionCounted(4)) break;
      // Only the net column is filled. The same amount goes to untaxedCorrections as well, which
      // feeds block N, while block R splits it by sign.
      t->registerRows[corrNet >= 0 ? kRowPlus : kRowMinus][side][0] += corrNet;
      t->untaxedCorrections[other ? 1 : 0] += corrNet;
      break;
    default: break;
  }
  (void)kRowExemptOfVat;
}

// Returns 0 when the whole list was summed, 1 when the user stopped at a question, 2 when the
// tables are held elsewhere and -1 on an error. The totals are cleared first, and after any result
// but 0 they are incomplete and not for printing.
int SumFilteredPurchasePositions(TableScan* view, PurchaseTotals* t, int check, int basis) {
  ClearPurchaseTotals(t);
  DbfTable* items = PurchaseItemsBinding.table;
  DbfTable* documents = PurchaseTable();
  if (!view || !items) return -1;
  // The positions and their documents are read as one state of the
  // register: either both are held for the time, or nothing is summed.
  if (set_lock(items, -1) != 0 || (documents && set_lock(documents, -1) != 0)) {
    d4unlock(items);
    if (documents) d4unlock(documents);
    Uwaga(MSGID(kMsgLocked));
    return 2;
  }
  int rc = 0;
  int moved = x4top(view);
  // Code 3 means the end of the scan. An empty list is no error and leaves all totals at zero.
  if (moved != 0 && moved != 3) rc = -1;
  for (; rc == 0 && moved == 0; moved = x4skip(view, 1)) {
    // Asked only when check is 1, and for each position whose document record gives REC 0. Esc
    // stops the sum, and any other answer counts the position like the rest.
    if (check == 1 && documents && PdInt(kPdREC) == 0) {
      // Field data in the record buffer has no closing zero, so the text is built with its length.
      std::string number(f4ptr(Item("NRV")), f4len(Item("NRV")));
      if (MessageWindow(kMwError | kMwYesEsc, MSGID(kMsgMismatch), number.c_str(), MSGID(kMsgContinue), nullptr) ==
          kKeyEsc) {
        rc = 1;
        break;
      }
    }
    AccumulatePurchasePosition(t, basis);
  }
  // The loop must have ended at 3. Any other code means that reading broke off midway, and a
  // partial sum must not pass as complete.
  if (rc == 0 && moved != 3 && moved != 0) rc = -1;
  d4unlock(items);
  if (documents) d4unlock(documents);
  return rc;
}

// ---- the page ------------------------------------------------------------------------

namespace {

constexpr int kColNet = 34, kColVat = 49, kColGross = 63;
constexpr int kAmountWidth = 12, kShareWidth = 8;
constexpr int kAmountCols[3] = {kColNet, kColVat, kColGross};

// The first row (1-based) of each block of the page and the years its
// "w tym na rachunki" amounts are printed in.
struct TotalsLayout {
  int registerRow, registerTotal;  // block R: first rate row, RAZEM
  int salesRow, salesTotal;        // block S: first group, RAZEM
  int goodsRow, goodsTotal;        // block G
  int correctionsRow, correctionsTotal;  // block C
  int untaxedRow, untaxedTotal;    // block N
  int outsideRow, outsideTotal;    // block X
  int billsUntilYear;              // the bills' share of block G printed before this year
};
// Rows follow from the loops that fill them. Block R uses 10 rows of 2 lines from 5 to 24, with
// RAZEM on 26. Blocks S and C take 3 groups of 7 lines, so 34 leads to RAZEM on 56 and 81 to 103.
// Block G has 6 pairs of lines, 62 to 73. A change in the printed form has to be matched here.
constexpr TotalsLayout kLayout = {5, 26, 34, 56, 62, 75, 81, 103, 109, 112, 116, 119, 2024};
constexpr int kGroupRows = 7;  // a group of blocks S and C: heading, four rows, razem, blank
constexpr int kBillsLabelCol = 2, kBillsLabelWidth = 17;

// Rows are 1-based here and in kLayout, while PutNumber counts from 0.
void Amount(docprint::PrintPage* p, int row, int col, double value) {
  docprint::PutNumber(p, row - 1, col, value, kAmountWidth, 2);
}

// Prints three groups of four rows, each with its razem, then the RAZEM of all groups. With first
// at 34, group 1 has its heading on 41, its rows on 42 to 45 and its razem on 46.
void SalesBlock(docprint::PrintPage* p, const double (&block)[3][4][3], int first, int totalRow) {
  double all[3] = {};
  for (int g = 0; g < 3; ++g) {
    double sum[3] = {};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) {
        Amount(p, first + g * kGroupRows + 1 + r, kAmountCols[c], block[g][r][c]);
        sum[c] += block[g][r][c];
      }
    for (int c = 0; c < 3; ++c) {
      Amount(p, first + g * kGroupRows + 5, kAmountCols[c], sum[c]);
      all[c] += sum[c];
    }
  }
  for (int c = 0; c < 3; ++c) Amount(p, totalRow, kAmountCols[c], all[c]);
}

}  // namespace

void FillPurchaseTotalsPage(const PurchaseTotals& t, int year, docprint::PrintPage* p) {
  const TotalsLayout& l = kLayout;
  double sum[3] = {};
  for (int r = 0; r < 10; ++r)
    for (int side = 0; side < 2; ++side)
      for (int c = 0; c < 3; ++c) {
        // The two sides lie on neighbouring lines: row 8 (korekty minus) of pozostałe is on 5 + 16
        // + 1 = 22. RAZEM adds all ten rows, so corrections are already counted in it with their
        // sign.
        Amount(p, l.registerRow + 2 * r + side, kAmountCols[c], t.registerRows[r][side][c]);
        sum[c] += t.registerRows[r][side][c];
      }
  for (int c = 0; c < 3; ++c) Amount(p, l.registerTotal, kAmountCols[c], sum[c]);
  SalesBlock(p, t.bySales, l.salesRow, l.salesTotal);
  const bool bills = year < l.billsUntilYear;
  for (int r = 0; r < 6; ++r) {
    const int row = l.goodsRow + 2 * r;
    Amount(p, row, kColNet, t.goods[r][0]);
    // With no goods at all the total is 0, and the test avoids dividing by it. A row of 250 in a
    // total of 1000 shows 25.0000.
    double share = t.goodsTotal != 0 ? t.goods[r][0] / t.goodsTotal * 100 : 0;
    docprint::PutNumber(p, row - 1, kColVat, share, kShareWidth, 4);
    if (bills) {
      Amount(p, row + 1, kColNet, t.goods[r][1]);
    } else {
      // From 2024 the bills line has no amount, so its label is blanked out of the form. RowOf
      // counts from 0, so row here means the line below the 1-based row used above, the same line
      // as row + 1 in Amount.
      std::memset(docprint::RowOf(p, docprint::kForm, row) + kBillsLabelCol, ' ', kBillsLabelWidth);
    }
  }
  Amount(p, l.goodsTotal, kColNet, t.goodsTotal);
  SalesBlock(p, t.correctionsBySales, l.correctionsRow, l.correctionsTotal);
  Amount(p, l.untaxedRow, kColGross, t.untaxedCorrections[0]);
  Amount(p, l.untaxedRow + 1, kColGross, t.untaxedCorrections[1]);
  // Added up here from the two lines, as PurchaseTotals holds no sum for blocks N and X.
  Amount(p, l.untaxedTotal, kColGross, t.untaxedCorrections[0] + t.untaxedCorrections[1]);
  Amount(p, l.outsideRow, kColNet, t.outsideVat[0]);
  Amount(p, l.outsideRow + 1, kColNet, t.outsideVat[1]);
  Amount(p, l.outsideTotal, kColNet, t.outsideVat[0] + t.outsideVat[1]);
}

// ---- the run -------------------------------------------------------------------------

namespace {

// The line of the active criteria under the title, then the basis label.
std::string FilterLine(const PurchaseListFilter* f, int basis, const char* currency) {
  // Only the dates, the acquisition type and the deduction are described, and only while the
  // filter is active. The basis label is added in any case.
  std::string line;
  if (f && !f->noFilter) {
    if (f->dateFromOn) line += std::string("Od daty VAT:") + DateQStr(f->dateFrom);
    if (f->dateToOn) line += std::string(" do daty VAT:") + DateQStr(f->dateTo);
    if (f->acquisition[0]) {
      // The list of acquisition types depends on the working year, so the same code can need a
      // different text.
      CodeList list = MainOptions.workingYear >= 2024 ? AcquisitionTypeList : AcquisitionTypeListOld;
      const char* text = CodeListText(list, f->acquisition[0]);
      // The first three characters of a list entry are skipped. A missing or shorter entry leaves
      // just the heading of the criterion.
      line += std::string(" typ nabycia:") + (text && std::strlen(text) > 3 ? text + 3 : "");
    }
    if (f->deduction[0]) {
      const char* text = CodeListText(DeductionList, f->deduction[0]);
      line += std::string(" czy odliczac VAT? ") + (text && std::strlen(text) > 3 ? text + 3 : "");
    }
  }
  char label[120] = "";
  CurrencyBasisLabel(label, basis, currency ? currency : "");
  return line + label;
}

int PrintTotalsPage(docprint::PrintPage* page, const std::string& filterLine) {
  return PrintOnePageReport(page, kRows, PurchaseItemsBinding.table, kTitle, kWidth, kPrnCharacterOnly,
                            {kTitle, filterLine.c_str()}, kFirstPageRows);
}

}  // namespace

// Asks for the basis, sums the filtered list, lays the totals out on a page and shows it. It is
// printed only when the user leaves the view with F2. Without a filter or a list, or when the
// question is dropped, nothing happens.
void PrintPurchaseRegisterTotals(int check) {
  PurchaseListFilter* f = CurrentPurchaseListFilter();
  BrowseDefinition* b = CurrentBrowse();
  if (!f || !b) return;
  // Null here means amounts in PLN, so the calls that need a text get an empty one instead.
  const char* currency = PurchaseFilterForeignCurrency(f);
  int basis = 2;
  if (AskSummaryBasis(&basis, currency ? 1 : 0) != 0) return;
  auto* totals = new PurchaseTotals{};
  int rc = SumFilteredPurchasePositions(&b->relation, totals, check, basis);
  // A stopped or failed sum shows no page, so incomplete totals are never seen or printed. The
  // totals are still freed below.
  if (rc == 0) {
    docprint::PrintPage page;
    if (docprint::AllocPrintPage(&page, TotalsPage, kWidth, kRows) == 0) {
      FillPurchaseTotalsPage(*totals, MainOptions.workingYear, &page);
      char title[120];
      std::snprintf(title, sizeof title, "%s w %s", kTitle, CurrencyBasisName(basis, currency ? currency : ""));
      const std::string line = FilterLine(f, basis, currency);
      // The view works on the form and overlay of this page, and the printout takes the same page,
      // so it can be freed only after both.
      if (edytuj_memory(page.form, page.overlay, kRows, kWidth, title, 1, 1, 0) == kKeyF2) PrintTotalsPage(&page, line);
      docprint::FreePrintPage(&page);
    }
  }
  delete totals;
}
