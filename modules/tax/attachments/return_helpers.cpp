/*
 * Gives the annual returns shared work around their rows: opening and closing the list's tables,
 * discarding or deleting a return's rows, reckoning the stock-taking difference and answering
 * control events. The table functions go through the global bindings and read or move their
 * current records. The integer event routines answer 1 to refuse a value or use up a key, and 0 to
 * let the event go on. Boxes that a pass adds to are kept as typed part plus pass part, and both
 * setters must be used for that split to hold. The offers after a save begin by releasing the
 * returns table's lock and take it again only for the XML.
 */
#include "modules/tax/attachments/return_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/decl_file.h"
#include "common/decl/entry_helpers.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgTooMuch = 313,     // "Za duża kwota !"
  kMsgExportXml = 20041,  // "Czy eksportować do pliku XML ?"
};

// The start of the year and twelve month ends: 1 + 12 records.
constexpr int kLastStockRecord = 13;

// REM of the stock-taking record; false when the record cannot be reached.
bool StockValue(int32_t record, double* value) {
  DbfTable* t = StockTakingBinding.table;
  DbfField* rem = BoundField(&StockTakingBinding, "REM");
  // The range is tested before the move. On failure *value is left untouched, so the caller
  // supplies its own default.
  if (!t || !rem || record < 1 || record > d4reccount(t) || d4go(t, record) != 0) return false;
  *value = f4double(rem);
  return true;
}

struct ListTable {
  TableBinding* binding;
  int (*open)();
};
int OpenListReturns() { return OpenAnnualReturnsTable(0, '0'); }
int OpenListAmounts() { return OpenReturnAmountsTable(0); }
int OpenListRows() { return OpenReturnAttachmentsTable(0); }
int OpenListDetails() { return OpenReturnAttachmentDetailsTable(0); }
// The order matters: tables are opened from the first entry and closed from the last.
// kListTableCount must match the number of entries.
const ListTable kListTables[] = {{&AnnualReturnsBinding, OpenListReturns},
                                 {&ReturnAmountsBinding, OpenListAmounts},
                                 {&ReturnAttachmentsBinding, OpenListRows},
                                 {&ReturnAttachmentDetailsBinding, OpenListDetails}};
constexpr int kListTableCount = 4;

// Closes the first `opened` entries. Each pointer is cleared after closing, so a second call finds
// null and closes nothing twice.
void CloseListTables(int opened) {
  for (int i = opened - 1; i >= 0; --i) {
    TableBinding* b = kListTables[i].binding;
    if (b->table) d4close(b->table);
    b->table = nullptr;
  }
}

}  // namespace

int OpenAnnualReturnListTables() {
  for (int i = 0; i < kListTableCount; ++i)
    if (kListTables[i].open() != 0) {
      // i + 1 includes the table whose opening failed, in case its opener left one in the binding;
      // a null one is skipped. A failure at index 2 clears 2, 1 and 0.
      CloseListTables(i + 1);
      return -1;
    }
  return 0;
}

void CloseAnnualReturnListTables() { CloseListTables(kListTableCount); }

void DropReturnEdits(int32_t record) {
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* amounts = ReturnAmountsBinding.table;
  // Both flags are cleared before either table moves, because CodeBase writes a changed record
  // buffer before it leaves the record.
  if (t) d4changed(t, 0);
  if (amounts) d4changed(amounts, 0);
  if (t) d4go(t, record);
  if (amounts) d4go_eof(amounts);
}

void DeleteAnnualReturnRows(long rec) {
  // A blank REK reads as 0, so a record number of 0 would match rows that belong to no return.
  if (rec <= 0) return;
  for (TableBinding* b : {&ReturnAmountsBinding, &ReturnContinuationBinding, &ReturnSupplementBinding}) {
    DbfTable* t = b->table;
    DbfField* rek = BoundField(b, "REK");
    if (!t || !rek) continue;
    const int32_t keep = d4recno(t);
    bool changed = false;
    // Goes by record number and not through an index, so rows are found whatever tag is selected.
    // Rows already marked deleted are passed over.
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      if (d4go(t, r) != 0 || d4deleted(t) || f4long(rek) != rec) continue;
      d4delete(t);
      d4write(t, r);
      changed = true;
    }
    if (changed) d4flush(t);
    // Before the first read or at end of file there is no valid record to return to; the table
    // then stays where the scan ended.
    if (keep >= 1 && keep <= d4reccount(t)) d4go(t, keep);
  }
}

bool IsFiledWithoutSpouse() {
  DbfField* a01 = BoundField(&AnnualReturnsBinding, "A01");
  // Without the table or the field the answer is false, so the return counts as a joint one.
  if (!AnnualReturnsBinding.table || !a01) return false;
  const char manner = f4ptr(a01)[0];
  return manner == '1' || manner == '4';
}

double RemanentDifferenceOpen(char quarterly, int first, int last) {
  // Quarter q starts at record 3q - 2 and ends at record 3q + 1; month m
  // starts at record m and ends at record m + 1.
  const bool quarters = quarterly == 'T';
  // Quarters 2 to 3 give records 4 and 10, the start of April and the end of September. Month 2
  // alone gives records 2 and 3.
  const int32_t startRecord = quarters ? 3 * first - 2 : first;
  const int32_t endRecord = quarters ? 3 * last + 1 : last + 1;
  double start = 0, end = 0;
  if (!StockValue(startRecord, &start)) start = 0;
  if (endRecord > kLastStockRecord || !StockValue(endRecord, &end)) return 0;
  return end - start;
}

double RemanentDifference(char quarterly, int first, int last) {
  BorrowedBinding stock(&StockTakingBinding, [] { return OpenStockTakingTable(); });
  if (!stock.opened()) return 0;
  return RemanentDifferenceOpen(quarterly, first, last);
}

void SetPassPart(const PassAddedBox& b, double part) {
  if (!b.box || !b.passPart) return;
  // The typed part is worked out before either field is overwritten. With box 150, old part 50 and
  // new part 80, typed is 100, the box becomes 180 and the part 80; running again with 80 leaves
  // 180.
  const double typed = f4double(b.box) - f4double(b.passPart);
  f4assign_double(b.box, ROUND(typed + part, 2));
  f4assign_double(b.passPart, ROUND(part, 2));
}

void SetTypedPart(const PassAddedBox& b, double typed) {
  if (!b.box) return;
  // A missing passPart counts as 0 here, whereas SetPassPart does nothing without it. Typing 120
  // over a part of 80 stores 200.
  f4assign_double(b.box, ROUND(typed + (b.passPart ? f4double(b.passPart) : 0), 2));
}

bool TypedIntoPassAddedBox(const WigetEvent* event, const PassAddedBox& b) {
  if (!event || event->code != kWeStored || !b.box) return false;
  // Without this test, merely passing through a box showing 180, of which 80 is the pass's part,
  // would count 180 as typed and raise the box to 260.
  if (ROUND(event->newDouble, 2) == ROUND(event->oldDouble, 2)) return false;
  SetTypedPart(b, event->newDouble);
  return true;
}

int RejectAboveLimitField(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (!event || !control || event->code != kWeValidate) return 0;
  DbfField* limit = reinterpret_cast<DbfField*>(control->extra);
  // The limit field is read at each check, so the cap follows its current amount. A value equal to
  // the limit passes.
  if (!limit || event->newDouble <= f4double(limit)) return 0;
  event->message = MSGID(kMsgTooMuch);
  return 1;
}

int OppAmountEvent(WigetEvent* e, WigetDefinition* control, double maximum, DbfField* amount, void (*changed)()) {
  switch (e->code) {
    case kWeEntered: set_fun_help("F4", "Oblicz", 4); return 0;
    case kWeLeaving: remove_fun_help("F4"); return 0;
    case kWeKey:
      if (e->key != kKeyF4) return 0;
      WigetSetDouble(control, maximum);
      if (amount) f4assign_double(amount, maximum);
      if (changed) changed();
      return 1;
    case kWeValidate: {
      // The small addition offsets binary rounding: 12.3 may be held as slightly less and would be
      // cut to 12.2. A typed 12.39 becomes 12.3.
      const double typed = TruncateOneDecimal(e->newDouble + 1e-9);
      e->newDouble = typed;
      if (ROUND(typed, 2) > ROUND(maximum, 2)) {
        char text[64];
        std::snprintf(text, sizeof text, "Maksymalna kwota wynosi %0.2f", maximum);
        Uwaga(text);
        // The value is replaced and the result stays 0, so the control accepts the maximum instead
        // of holding the user in the field.
        e->newDouble = maximum;
      }
      return 0;
    }
    case kWeStored:
      if (changed) changed();
      return 0;
    default: return 0;
  }
}

int KrsNumberEvent(WigetEvent* e, double amount) {
  // Uses up printable characters other than digits: 'A' (65) is stopped, '7' goes through. Codes
  // below 32 and above 255 pass, so Enter still works.
  if (e->code == kWeKey) return e->key >= 32 && e->key <= 255 && (e->key < '0' || e->key > '9');
  if (e->code != kWeValidate || !e->text) return 0;
  const std::string typed = QuickStr(e->text, -1, kQsTrimLeft | kQsTrimRight);
  if (amount > 0 && typed.empty()) {
    e->message = "Pole nie może być puste."_cp;
    return 1;
  }
  const std::string padded = ZeroPaddedDigits(typed.c_str());
  const int room = e->textLength > 0 ? e->textLength : static_cast<int>(padded.size());
  // The text is blanked first so that no old characters remain behind a shorter number. Copying
  // stops at the room available and adds no terminator.
  std::memset(e->text, ' ', static_cast<std::size_t>(room));
  std::memcpy(e->text, padded.data(), std::min(padded.size(), static_cast<std::size_t>(room)));
  return 0;
}

void OfferSavedReturn(DbfTable* returns, int32_t record, const SavedReturnOffers& offers) {
  if (!returns) return;
  // Runs again after every step that may move the tables, so the next callback finds the return
  // and its other rows current.
  auto stand = [&] {
    if (record >= 1 && record <= d4reccount(returns)) d4go(returns, record);
    if (offers.position) offers.position();
  };
  d4flush(returns);
  d4unlock(returns);
  browse_call(0, record);
  stand();
  if (offers.print) {
    offers.print();
    stand();
  }
  // With no writeXml the question is not asked at all. Esc leaves with the table already unlocked.
  if (!offers.writeXml || Pytanie(MSGID(kMsgExportXml)) == kKeyEsc) return;
  // Where the file stands is told once the table is let go again.
  HeldDeclFileMessage told;
  if (set_lock(returns, -1) == 0) {
    stand();
    offers.writeXml();
    d4flush(returns);
  }
  d4unlock(returns);
  stand();
  told.Show();
}
