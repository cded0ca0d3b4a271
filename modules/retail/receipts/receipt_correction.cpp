// The per-rate summary correction (see receipt_correction.h).
#include "modules/retail/receipts/receipt_correction.h"

#include <string>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/qstr.h"
#include "modules/retail/receipts/receipt_lines.h"

// Corrects a receipt's VAT in two passes over its lines: one sums them by rate, the next adjusts
// one correction line per corrected kind. This table carries the sums and differences between the
// passes, indexed directly by VAT kind, so slot 0 stays unused. WriteCorrectionLine reads its slot
// as it stands, so SumReceiptByRate and the difference step in CorrectReceiptSummary must come
// first.
RateCorrectionSlot RateCorrectionTable[14];

namespace {

constexpr const char* kCorrectionName = "KOREKTA PODSUMOWANIA";

double N(const char* name) { return f4double(ItemField(name)); }
double R2(double v) { return ROUND(v, 2); }
long Rec() { return f4long(ReceiptField("REC")); }
bool CorrectionLine() { return f4ptr(ItemField("ODC"))[0] == 'T'; }
int Kind() { return static_cast<int>(f4long(ItemField("VAT"))); }

// With a quantity of 1 the unit prices equal the line values, so one difference fills all three
// fields. The side the receipt is entered in keeps its zero difference from the table's reset.
void PutDifferences(const RateCorrectionSlot& s) {
  f4assign_long(ItemField("ILO"), 1);
  f4assign(ItemField("NA1"), kCorrectionName);
  for (const char* f : {"CNB", "CNR", "WNE"}) f4assign_double(ItemField(f), s.netDifference);
  f4assign_double(ItemField("WAV"), s.vatDifference);
  for (const char* f : {"CBB", "CBR", "WAB"}) f4assign_double(ItemField(f), s.grossDifference);
}

// Walks the receipt's lines; `each` returns 0 to go on, 1 to stop there,
// -1 on a failure.  0 when walked (or stopped), -1 on a failure.
template <typename Each>
int WalkLines(Each each) {
  const long rec = Rec();
  int rc = SeekFirstReceiptItem(rec);
  // Status 3 on the seek means the receipt has no lines, which counts as a finished walk.
  if (rc == 3) return 0;
  if (rc != 0) return -1;
  for (; rc == 0 && ItemOfReceipt(rec); rc = d4skip(ItemsTable(), 1)) {
    const int r = each();
    if (r < 0) return -1;
    if (r > 0) return 0;
  }
  return rc == 0 || rc == 3 ? 0 : -1;
}

}  // namespace

bool CorrectedVatKind(int kind) { return kind == 1 || kind == 2 || kind == 8 || kind == 9 || kind == 12; }

int SumReceiptByRate() {
  for (RateCorrectionSlot& s : RateCorrectionTable) s = {};
  return WalkLines([] {
    // Leaving out earlier correction lines lets the correction be repeated without counting its
    // own result.
    if (CorrectionLine()) return 0;
    const int k = Kind();
    if (!CorrectedVatKind(k)) return 0;
    RateCorrectionSlot& s = RateCorrectionTable[k];
    s.lineNet += N("WNE");
    s.lineVat += N("WAV");
    s.lineGross += N("WAB");
    // The last line of a kind sets the rate used for its whole total.
    s.rate = N("VAS");
    return 0;
  });
}

int WriteCorrectionLine(int kind) {
  const RateCorrectionSlot& s = RateCorrectionTable[kind];
  DbfTable* p = ItemsTable();
  bool updated = false;
  int rc = 0;
  if (WalkLines([&] {
        if (!CorrectionLine() || Kind() != kind) return 0;
        PutDifferences(s);
        // The walk stops after this line even when the write fails; the failure travels in rc, not
        // in the walk's result.
        rc = d4write(p, d4recno(p)) == 0 && d4flush(p) == 0 ? 0 : -1;
        updated = true;
        return 1;
      }) != 0)
    return -1;
  if (updated) return rc;
  if (d4append_start(p, 0) != 0) return -1;
  d4blank(p);
  f4assign_char(ItemField("ODC"), 'T');
  f4assign_long(ItemField("VAT"), kind);
  f4assign_double(ItemField("VAS"), s.rate);
  PutDifferences(s);
  f4assign_long(ItemField("REK"), Rec());
  // The fields are cut by explicit width, as the record buffer does not end each one with a null.
  f4assign(ItemField("PRE"), std::string(f4ptr(ReceiptField("PRE")), 4).c_str());
  f4assign_long(ItemField("NRV"), f4long(ReceiptField("NRV")));
  f4assign(ItemField("POS"), std::string(f4ptr(ReceiptField("POS")), 9).c_str());
  f4assign(ItemField("DAV"), std::string(f4ptr(ReceiptField("DSP")), 8).c_str());
  return d4append(p) == 0 && d4flush(p) == 0 ? 0 : -1;
}

int DeleteCorrectionLines(int kind) {
  DbfTable* p = ItemsTable();
  return WalkLines([&] {
    if (!CorrectionLine() || Kind() != kind) return 0;
    d4delete(p);
    return d4write(p, d4recno(p)) == 0 && d4flush(p) == 0 ? 0 : -1;
  });
}

int CorrectReceiptSummary() {
  DbfTable* p = ItemsTable();
  // The lock covers both summing and writing; the write and delete helpers take none themselves.
  const int locked = set_lock(p, -1);
  if (locked != 0) return locked;
  int rc = SumReceiptByRate();
  const bool net = f4long(ReceiptField("TRY")) == kNetItems;
  for (int k = 1; rc == 0 && k <= 13; ++k) {
    RateCorrectionSlot& s = RateCorrectionTable[k];
    bool differs;
    if (net) {
      // Net example: two lines of 1.02 net, 0.23 VAT and 1.25 gross at 23% total 2.04, giving VAT
      // 0.47 and gross 2.51, so both differences are 0.01.
      s.lineNet = R2(s.lineNet);
      s.vat = R2(s.lineNet * s.rate * 0.01);
      s.gross = R2(s.lineNet + s.vat);
      s.vatDifference = R2(s.vat - s.lineVat);
      s.grossDifference = R2(s.gross - s.lineGross);
      differs = s.vatDifference != 0 || s.grossDifference != 0;
    } else {
      // Gross example: two lines of 1.00 gross with 0.19 VAT at 23% give VAT 0.37 on 2.00, so VAT
      // differs by -0.01 and net by +0.01.
      s.lineGross = R2(s.lineGross);
      s.vat = R2(s.lineGross * s.rate / (s.rate + 100));
      s.net = R2(s.lineGross - s.vat);
      s.vatDifference = R2(s.vat - s.lineVat);
      s.netDifference = R2(s.net - s.lineNet);
      differs = s.vatDifference != 0 || s.netDifference != 0;
    }
    if (!CorrectedVatKind(k)) continue;
    // A kind with no lines left has zero sums, so its stale correction line is deleted here.
    rc = differs ? WriteCorrectionLine(k) : DeleteCorrectionLines(k);
  }
  d4unlock(p);
  return rc == 0 ? 0 : -1;
}

int SumPrintedReceiptLines(double* gross) {
  *gross = 0;
  return WalkLines([gross] {
    if (!CorrectionLine()) *gross += N("WAB");
    return 0;
  });
}
