// The JPK_V7 share of the VAT returns list: the month dialog, the JPK VAT
// rows of a period and the deletion of a record together with its rows.
#include "modules/tax/vat/jpk_v7_list.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/pack.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

using namespace vat7f;

enum : unsigned {
  kMsgJpkFrom2020Oct = 416,  // "JPK_V7 obowiązuje od października 2020."
  kMsgRunVat7 = 418,         // "Dla poprzednich miesięcy uruchom VAT-7."
  kMsgCannotDelete = 428,    // "Tej pozycji nie można usunąć!"
};

// The limit matters in 2020 alone: AcceptJpkMonth compares the month when the year equals this one
// and lets other years through.
constexpr int kFirstJpkYear = 2020, kFirstJpkMonth = 10;
// The tag of the JPK VAT rows by kind, month and correction.
constexpr int kRowsKindMonthTag = 2;

Vat7ReturnRecord& Returns() { return Vat7Returns(); }
DbfTable* Rows() { return JpkVatReturnsBinding.table; }

// The month field of the dialog, checked as it is left.
int g_month = 0;
// The month of a correction the export offered: the dialog is not shown.
int g_correctionMonth = 0;
// Answers 1 for a refused month. The range is tested first and its text goes into the event;
// AcceptJpkMonth shows a window of its own, so its refusal leaves e->message alone.
int MonthFieldRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  if (e->newLong < 1 || e->newLong > 12) {
    e->message = MSGID(50137);  // "Nielegalny miesiąc !"
    return 1;
  }
  return AcceptJpkMonth(EnvCurrent()->workingYear, static_cast<int>(e->newLong)) ? 0 : 1;
}

// The last correction number of the month in the returns table, or -1.
int LastCorrection(int month) {
  // Goes by record number, so the selected order has no influence, and skips deleted records.
  // Starting from -1 tells a month without records from one that has just the original, number 0.
  // Callers add 1: records 0 and 1 give 1, so the next correction is 2.
  DbfTable* t = Returns().table;
  int32_t keep = d4recno(t);
  int last = -1;
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0) break;
    if (d4deleted(t) || f4int(Vat7Field(&Returns(), MIE)) != month) continue;
    last = std::max(last, f4int(Vat7Field(&Returns(), K(3))));
  }
  // The list works on the same table, so its position is put back; a number outside the table is
  // not tried.
  if (keep > 0 && keep <= d4reccount(t)) d4go(t, keep);
  return last;
}

}  // namespace

int ProposedReturnMonth(int year) {
  int month = year == kFirstJpkYear ? kFirstJpkMonth : 1;
  DbfTable* t = Returns().table;
  if (!t) return month;
  // The month after the last record (in the table's month order); December
  // stays December.
  int32_t keep = d4recno(t);
  // The highest month counts, not the first gap: records for months 1, 2 and 5 propose 6. With no
  // records the starting value stays, 10 in 2020 and 1 in other years.
  int last = 0;
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0) break;
    if (!d4deleted(t)) last = std::max(last, f4int(Vat7Field(&Returns(), MIE)));
  }
  if (keep > 0 && keep <= d4reccount(t)) d4go(t, keep);
  if (last > 0) month = last < 12 ? last + 1 : 12;
  return month;
}

int AcceptJpkMonth(int year, int month) {
  if (year == kFirstJpkYear && month < kFirstJpkMonth) {
    MessageWindow(kMwWarning, MSGID(kMsgJpkFrom2020Oct), MSGID(kMsgRunVat7), nullptr);
    return 0;
  }
  return 1;
}

int AskReturnMonth(Vat7ListState* s) {
  const int year = EnvCurrent()->workingYear;
  // Set by AddJpkCorrection. The value is cleared once it is used, so the following call shows the
  // dialog again.
  if (g_correctionMonth > 0) {
    s->chosenMonth = g_correctionMonth;
    s->chosenCorrection = LastCorrection(g_correctionMonth) + 1;
    // Integer division gives the quarter: month 3 gives 5 / 3 = 1, month 4 gives 2 and month 12
    // gives 4.
    s->period = s->quarterly ? (s->chosenMonth + 2) / 3 : s->chosenMonth;
    g_correctionMonth = 0;
    return 0;
  }
  // The control edits g_month in place. It is proposed once, before the loop, so a user who
  // declines a correction finds the month last entered.
  g_month = ProposedReturnMonth(year);
  for (;;) {
    WigetDefinition controls[4];
    ResetWigetsDefinition(controls, sizeof controls, 0);
    DefineWigetEx(1, 3, "Miesiąc:"_cp, 0, kWigetLabel);
    if (WigetDefinition* c = DefineWigetEx(1, 12, &g_month, 0, kWigetSmall)) c->routine = MonthFieldRule;
    const char* title = s->quarterly ? "MIESIĄC DEKLARACJI / EWIDENCJI VAT"_cp : "MIESIĄC DEKLARACJI"_cp;
    int key = RunListDialog(12, 22, 5, 36, title, controls);
    if (key != kDlgAccepted && key != kKeyEnter) return -1;
    int month = g_month;
    int correction = 0;
    int last = LastCorrection(month);
    if (last >= 0) {
      correction = last + 1;
      // Esc turns down the correction and returns to the month dialog; it does not end the
      // function.
      if (MessageWindow(kMwQuestion | kMwYesEsc, "Dla wybranego miesiąca dane już są !"_cp,
                        PrintfQStr("Czy chcesz dopisać korektę nr %i ?"_cp, correction), nullptr) == kKeyEsc)
        continue;
    }
    s->chosenMonth = month;
    s->chosenCorrection = correction;
    s->period = s->quarterly ? (month + 2) / 3 : month;
    return 0;
  }
}

bool JpkVatRowsExist(int month, int correction) {
  DbfTable* t = Rows();
  DbfTag* tag = JpkVatReturnsBinding.tags[kRowsKindMonthTag];
  if (!t || !tag) return false;
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, tag);
  bool found = false;
  // The kind leads the key, so the three kinds need separate searches. Month 3 with correction 0
  // gives "S 3 0": five characters, with blanks in place of leading zeros.
  for (char kind : {'S', 'X', 'Z'}) {
    char key[8];
    std::snprintf(key, sizeof key, "%c%2i%2i", kind, month, correction);
    if (d4seek_n(t, key, 5) == 0) found = true;
  }
  // Callers may be working in another order of this table, so the tag found on entry is selected
  // again.
  d4tag_select(t, saved);
  return found;
}

int RemoveJpkVatRowsOfReturn() {
  DbfTable* t = Rows();
  DbfTable* returns = Returns().table;
  if (!t || !returns) return 0;
  // The returns table must stand on the return being deleted, because its record number is what
  // RED is matched with.
  const long rec = d4recno(returns);
  WaitMessage wait("Usuwanie zapisów z JPK_VAT."_cp, nullptr, true, false);
  DbfField* red = BoundField(&JpkVatReturnsBinding, "RED");
  if (!red || set_lock(t, -1) != 0) return 0;
  bool any = false;
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0) break;
    if (!d4deleted(t) && f4long(red) == rec) {
      d4delete(t);
      any = true;
    }
  }
  // Packing renumbers the records, so it waits until the loop by record number has ended, and it
  // is skipped when nothing was marked.
  if (any) d4pack(t);
  d4flush(t);
  d4unlock(t);
  return 0;
}

int DeleteJpkReturnWithRows() {
  DbfTable* t = Returns().table;
  if (!t) return -1;
  int32_t rec = d4recno(t);
  // The lock comes before the rows are touched: a return that cannot be locked keeps its rows.
  if (go_and_lock(t, rec) != 0) return -1;
  RemoveJpkVatRowsOfReturn();
  // The return is read again after the work on its rows, so that d4delete marks this record; if
  // that fails the lock is given back.
  if (d4go(t, rec) != 0) {
    d4unlock(t);
    return -1;
  }
  d4delete(t);
  d4flush(t);
  d4unlock(t);
  return 0;
}

int DeleteJpkV7Return(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  const char* status = f4ptr(Vat7Field(&Returns(), B(2)));
  // These two characters are the ones SyncJpkV7Status copies from WYS and UPO; a T in either
  // refuses the deletion.
  if (status[1] == 'T' || status[2] == 'T') {
    Uwaga(MSGID(kMsgCannotDelete));
    return 0;
  }
  return browse_skasuj(1);
}

int AddJpkCorrection(int month) {
  // RunVat7Action has no parameter for the month, so it travels in this variable to
  // AskReturnMonth. It is cleared again afterwards in case the action ended before reaching
  // AskReturnMonth; a value left behind would make the next new record skip its dialog.
  g_correctionMonth = month;
  int rc = RunVat7Action(kVat7AddJpk);
  g_correctionMonth = 0;
  return rc;
}

int ExportJpkV7FromList(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  int month = f4int(Vat7Field(&Returns(), MIE));
  int correction = f4int(Vat7Field(&Returns(), K(3)));
  Vat7ListState* s = CurrentVat7ListState();
  // A quarterly list puts the declaration in for the month that ends a quarter; a monthly list, or
  // no list state, puts it in for any month.
  bool declaration = !(s && s->quarterly) || IsQuarterEndMonth(month);
  // A sent file is not replaced: the user may add a correction instead.
  if (ExportJpkV7Xml(month, correction, declaration ? 1 : 0, 0, 0) == kJpkV7CorrectionWanted)
    return AddJpkCorrection(month);
  return browse_call(0, d4recno(Returns().table));
}

int JpkVatRegisterView(int) {
  JpkRegisterBrowse();
  return browse_call(0, Returns().table ? d4recno(Returns().table) : 0);
}
