// Posting into the revenue and expense ledger (PostToBook, LastLedgerMonth).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/fields.h"
#include "common/ledger/entry_number.h"
#include "common/ledger/keep_record.h"
#include "common/ledger/ledger_table.h"
#include "common/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/convert.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx.h"
#include "env/environment.h"
#include "env/msgtab.h"
#include "env/qstr.h"
#include "env/rights.h"
#include "env/screen/screen.h"
#include "modules/vat/posting/posting_engine.h"
#include "modules/vat/posting/posting_support.h"

using namespace posting;

namespace {

constexpr unsigned kMsgBadMonth = 50137;    // "Nielegalny miesiąc !"
constexpr unsigned kMsgEarlierMonth = 20154; // "Podany miesiąc jest młodszy od rozrachunkowego !"
constexpr unsigned kMsgEmptyField = 50140;   // "Pole nie może być puste."

// The screens: the posting form and the re-post comparison.
constexpr int kScreenPage = 2153, kScreenRows = 16, kAgainPage = 2154, kAgainRows = 23, kPageWidth = 80;
// The pages fill the windows inside their frames.
constexpr int kPageCols = kPageWidth - 2;
constexpr int kPageAttr = kPageAttribute, kFieldAttr = 112;
constexpr int kAmountCol = 67;

DbfTable* Ledger() { return LedgerTable(); }
DbfField* F(int index) { return LedgerField(index); }

// The state of one PostToBook.
struct LedgerRun {
  PostingRequest* r;
  bool repost;
  int oldMonth;              // the re-posted entry's stored month
  int formMonth, formDay;    // the form's date fields
  char accountText[9];       // "999-9999"
  char accountName[35];
  bool advancing;            // the form's first run through the fields
};
LedgerRun* g_run = nullptr;


// The last entry number in month-and-number order plus one (1 for an empty
// ledger); -1 on a read error.  The record buffer stays as it was.
long NextEntryNumber() { return NextEntryNumberOfYear(Ledger(), LedgerTag(kLedgerTagMonth), F(kLedgerLpo)); }

// The date of the latest entry in date order into `out` (blank when the
// ledger is empty); -1 on a read error.
int LatestEntryDate(char out[9]) {
  std::memset(out, ' ', 8);
  out[8] = 0;
  DbfTable* t = Ledger();
  if (d4reccount(t) <= 0) return 0;
  KeepRecord keep(t);
  d4tag_select(t, LedgerTag(kLedgerTagDate));
  int rc = d4bottom(t);
  if (rc == 3) return 0;
  if (rc != 0) return -1;
  std::memcpy(out, f4ptr(F(kLedgerDat)), 8);
  return 0;
}

// ---- the working record ---------------------------------------------------------------

void FillRecord(LedgerRun& run) {
  PostingRequest* r = run.r;
  DbfTable* t = Ledger();
  AssignText(F(kLedgerNum), r->number);
  const int party[kPartyLines] = {kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4, kLedgerMia, kLedgerUl1, kLedgerUl2};
  for (int i = 0; i < kPartyLines; ++i) AssignText(F(party[i]), r->partyLines[i]);
  if (!KeepsText(r->description1)) AssignText(F(kLedgerOp1), r->description1);
  if (!KeepsText(r->description2)) AssignText(F(kLedgerOp2), r->description2);
  const int amounts[kBookSlots] = {kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn};
  for (int i = 0; i < kBookSlots; ++i) f4assign_double(F(amounts[i]), ROUND(r->bookAmounts[i], 2));
  f4assign_long(F(kLedgerRel), r->dueDay);
  AssignText(F(kLedgerK15), r->note15);
  f4assign_char(F(kLedgerAnu), r->annulMark ? r->annulMark : ' ');
  f4assign_long(F(kLedgerZrk), r->sourceKind);
  f4assign_long(F(kLedgerNlp), r->listNumber);
  if (!run.repost) {
    f4assign_long(F(kLedgerLpo), r->entryNumber);
    f4assign_long(F(kLedgerRec), d4reccount(t) + 1);
    f4assign_char(F(kLedgerZap), r->paidMark);
  }
  char date[9];
  EntryDateText(r->year, r->month, r->day, date);
  f4assign(F(kLedgerDat), date);
  f4assign_char(F(kLedgerKas), r->cashMark ? r->cashMark : ' ');
  f4assign(F(kLedgerDwf), r->issueDate);
  f4assign(F(kLedgerDnf), r->paymentDate);
  f4assign_double(F(kLedgerKnf), ROUND(r->cashBase, 2));
  f4assign_long(F(kLedgerRew), r->sourceRecord);
  // The buffer is the posting's own until it is written: no move may write
  // it over the record it stands on.
  d4changed(t, 0);
}

bool AllAmountsZero() {
  for (int f : {kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn})
    if (ROUND(f4double(F(f)), 2) != 0) return false;
  return true;
}

// ---- the screen and the form ------------------------------------------------------------


void ShowAmount(int row, int field) { ShowText(row, kAmountCol, AmountText(f4double(F(field))), 11); }

void DrawScreen(const LedgerRun& run) {
  w4clear(-1);
  DrawPage(kScreenPage, kPageCols, kScreenRows, kPageAttr);
  w4attribute(kPageAttr);
  char status = f4char(F(kLedgerAnu));
  ShowText(0, 8, status == 'A' ? "ANULOWANA" : status == 'K' ? "KOREKTA KOSZTÓW"_cp : "NORMALNA", 15);
  ShowText(0, 31, SourceText(f4int(F(kLedgerZrk))), 13);
  char lpo[8];
  std::snprintf(lpo, sizeof lpo, "%5ld", f4long(F(kLedgerLpo)));
  ShowText(0, 72, lpo, 5);
  char two[4];
  std::snprintf(two, sizeof two, "%2d", run.formMonth);
  ShowText(1, 8, two, 2);
  std::snprintf(two, sizeof two, "%2d", run.formDay);
  ShowText(2, 8, two, 2);
  ShowText(3, 8, FieldText(F(kLedgerNum)), 30);
  const int lines[] = {kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4, kLedgerMia,
                       kLedgerUl1, kLedgerUl2, kLedgerOp1, kLedgerOp2};
  for (int i = 0; i < 9; ++i) ShowText(4 + i, 8, FieldText(F(lines[i])), static_cast<int>(f4len(F(lines[i]))));
  if (run.r->useAccounts) {
    ShowText(13, 13, run.accountText, 8);
    ShowText(14, 0, run.accountName, 34);
  } else {
    ShowText(13, 0, "", 44);
  }
  ShowAmount(2, kLedgerPsp);
  ShowAmount(3, kLedgerPop);
  ShowAmount(5, kLedgerZak);
  ShowAmount(6, kLedgerUbo);
  ShowAmount(8, kLedgerWyn);
  ShowAmount(9, kLedgerInn);
  ShowText(11, 64, std::string(1, f4char(F(kLedgerZap))), 1);
  long due = f4long(F(kLedgerRel));
  char date[9];
  date4assign(date, due);
  date[8] = 0;
  ShowText(12, 64, due > 0 ? DateFmtQStr(date, "DD-MM-CCYY") : "", 10);
  ShowText(13, 54, FieldText(F(kLedgerK15)), 22);
  ShowText(14, 54, FieldText(F(kLedgerUwa)), 22);
}

// The form's first run: Enter through the month, day, number and party
// fields, so that the cursor stops on the description.
int AdvanceKey(EntryField*, char*, long) {
  if (g_run && g_run->advancing) return kKeyEnter;
  return g4char();
}
// Any refusal ends the first run, so that the user mends the field.
int Refuse() {
  if (g_run) g_run->advancing = false;
  return 1;
}

int ValidMonth(EntryField* field) {
  int month = *static_cast<int*>(field->data);
  if (month < 1 || month > 12) {
    Uwaga(MSGID(kMsgBadMonth));
    return Refuse();
  }
  if (g_run && month < g_run->r->latestMonth) Uwaga(MSGID(kMsgEarlierMonth));
  return 0;
}

int ValidDay(EntryField* field) {
  if (!g_run) return 0;
  int day = *static_cast<int*>(field->data);
  if (CheckEntryDate(day, g_run->formMonth, g_run->r->year) != 0) return Refuse();
  char date[9];
  EntryDateText(g_run->r->year, g_run->formMonth, day, date);
  f4assign(F(kLedgerDat), date);
  return 0;
}

int DescriptionKey(EntryField* field, char* buffer, long value) {
  if (g_run) g_run->advancing = false;
  return EventDescriptionListKey(field, buffer, value);
}
int ValidDescription(EntryField* field) {
  if (ValidEventDescriptionCode(field) != 0) return 1;
  if (FieldText(F(kLedgerOp1)).empty()) {
    const char* text = static_cast<const char*>(field->data);
    bool blank = true;
    for (int i = 0; i < field->dataLength && text && text[i]; ++i)
      if (text[i] != ' ') blank = false;
    if (blank) {
      Uwaga(MSGID(kMsgEmptyField));
      return 1;
    }
  }
  if (g_run) DrawScreen(*g_run);
  return 0;
}

int ValidAccount(EntryField* field) {
  long record = 0;
  char name[35] = {};
  int rc = ValidAccountField(field, F(kLedgerKon), &record, name);
  if (g_run) std::snprintf(g_run->accountName, sizeof g_run->accountName, "%s", name);
  return rc == 0 ? 0 : 1;
}

EditCtrlDefinition g_form[32];

void DefineForm(LedgerRun& run) {
  ResetEditCtrlDefinition(g_form, sizeof g_form);
  EditCtrlDefinition* c;
  if (!run.repost) {
    c = DefineEditCtrl(1, 8, &run.formMonth, kEditInt);
    c->picture = "99";
    c->call = AdvanceKey;
    c->valid = ValidMonth;
  }
  c = DefineEditCtrl(2, 8, &run.formDay, kEditInt);
  c->picture = "99";
  c->call = AdvanceKey;
  c->valid = ValidDay;
  DefineEditCtrl(3, 8, LedgerFieldSlot(kLedgerNum), kEditField)->call = AdvanceKey;
  const int party[kPartyLines] = {kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4, kLedgerMia, kLedgerUl1, kLedgerUl2};
  for (int i = 0; i < kPartyLines; ++i) DefineEditCtrl(4 + i, 8, LedgerFieldSlot(party[i]), kEditField)->call = AdvanceKey;
  c = DefineEditCtrl(11, 8, LedgerFieldSlot(kLedgerOp1), kEditField);
  c->call = DescriptionKey;
  c->callValue = 0;
  c->valid = ValidDescription;
  DefineEditCtrl(12, 8, LedgerFieldSlot(kLedgerOp2), kEditField);
  if (run.r->useAccounts) {
    c = DefineEditCtrl(13, 13, run.accountText, kEditTextInPlace);
    c->picture = "999-9999";
    c->call = AccountListKey;
    c->valid = ValidAccount;
  }
  const int amounts[kBookSlots] = {kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn};
  const int rows[kBookSlots] = {2, 3, 5, 6, 8, 9};
  for (int i = 0; i < kBookSlots; ++i) DefineEditCtrl(rows[i], kAmountCol, LedgerFieldSlot(amounts[i]), kEditField);
  c = DefineEditCtrl(11, 64, LedgerFieldSlot(kLedgerZap), kEditField | kEditUpper);
  c->call = wybierz_tak_nie;
  DefineEditCtrl(13, 54, LedgerFieldSlot(kLedgerK15), kEditField);
  DefineEditCtrl(14, 54, LedgerFieldSlot(kLedgerUwa), kEditField);
}

// The form over the working record: true when it was accepted and the
// entry is to be written.
bool RunForm(LedgerRun& run) {
  descriptionTarget1 = F(kLedgerOp1);
  descriptionTarget2 = F(kLedgerOp2);
  run.formMonth = run.r->month;
  run.formDay = run.r->day;
  run.advancing = true;
  DefineForm(run);
  DrawScreen(run);
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  int key = build_get_struct(2, g_form, kFieldAttr);
  remove_fun_help("F2");
  remove_help_line();
  if (key == kKeyEsc) return false;
  // F2 may end the form before the date's checks ran.
  if (run.formMonth < 1 || run.formMonth > 12) {
    Uwaga(MSGID(kMsgBadMonth));
    return false;
  }
  if (CheckEntryDate(run.formDay, run.formMonth, run.r->year) != 0) return false;
  if (!ConfirmAddEntry()) return false;
  run.r->month = run.formMonth;
  run.r->day = run.formDay;
  char date[9];
  EntryDateText(run.r->year, run.r->month, run.r->day, date);
  f4assign(F(kLedgerDat), date);
  return true;
}

// ---- the re-post window --------------------------------------------------------------------

// One side of the comparison from column `col`: the number, the date, the
// texts NUM, NA1-NA4, MIA, UL1, UL2, OP1, OP2 (rows 4 to 13), the six amounts
// and the source.
void ShowSide(int col, long number, int month, int day, const std::string (&texts)[10],
              const double (&amounts)[kBookSlots], int source) {
  char text[16];
  std::snprintf(text, sizeof text, "%5ld", number);
  ShowText(1, col + 8, text, 5);
  std::snprintf(text, sizeof text, "%2d", month);
  ShowText(2, col + 8, text, 2);
  std::snprintf(text, sizeof text, "%2d", day);
  ShowText(3, col + 8, text, 2);
  for (int i = 0; i < 10; ++i) ShowText(4 + i, col + 8, texts[i], 31);
  for (int i = 0; i < kBookSlots; ++i) ShowText(14 + i, col + 19, AmountText(amounts[i]), 11);
  ShowText(20, col + 8, SourceText(source), 13);
}

// "POWTÓRNE KSIĘGOWANIE" over the entry the buffer holds: the months of the
// stored entry and of the request marked stale first, then both sides; true
// when the user posts again.  A failed mark declines.
bool RunRepostWindow(LedgerRun& run) {
  PostingRequest* r = run.r;
  const char* stored = f4ptr(F(kLedgerDat));
  run.oldMonth = date4month(stored);
  if (MarkLedgerMonthStale(run.oldMonth) != 0 || MarkLedgerMonthStale(r->month) != 0) return false;
  const int lines[10] = {kLedgerNum, kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4,
                         kLedgerMia, kLedgerUl1, kLedgerUl2, kLedgerOp1, kLedgerOp2};
  std::string old[10], fresh[10];
  for (int i = 0; i < 10; ++i) old[i] = FieldText(F(lines[i]));
  double oldAmounts[kBookSlots];
  const int amounts[kBookSlots] = {kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn};
  for (int i = 0; i < kBookSlots; ++i) oldAmounts[i] = f4double(F(amounts[i]));
  std::string number = RequestText(r->number);
  number.resize(std::min<std::size_t>(number.size(), f4len(F(kLedgerNum))));
  fresh[0] = number;
  for (int i = 0; i < kPartyLines; ++i) fresh[1 + i] = RequestText(r->partyLines[i]);
  fresh[8] = KeepsText(r->description1) ? old[8] : RequestText(r->description1);
  fresh[9] = KeepsText(r->description2) ? old[9] : RequestText(r->description2);
  return RunRepostComparison(3, kAgainRows, kAgainPage, [&] {
    ShowSide(0, f4long(F(kLedgerLpo)), run.oldMonth, date4day(stored), old, oldAmounts, f4int(F(kLedgerZrk)));
    ShowSide(41, f4long(F(kLedgerLpo)), r->month, r->day, fresh, r->bookAmounts, r->sourceKind);
  });
}

// ---- the append ----------------------------------------------------------------------------

// The fill step of lock_and_append, with the ledger locked: the number and
// the identifier taken again, the month marked stale.
int FillNewEntry(int) {
  if (!g_run) return -1;
  return NumberNewEntry(g_run->r, Ledger(), LedgerTag(kLedgerTagMonth), F(kLedgerLpo), F(kLedgerRec),
                        MarkLedgerMonthStale);
}

// The posting itself over the open tables; the result of PostToBook.
int PostOpen(LedgerRun& run, int quiet) {
  PostingRequest* r = run.r;
  DbfTable* t = Ledger();
  long number = NextEntryNumber();
  if (number < 0) return -1;
  r->entryNumber = static_cast<int32_t>(number);
  char latest[9];
  if (LatestEntryDate(latest) != 0) return -1;
  DefaultEntryDate(r, latest[0] == ' ' ? nullptr : latest);

  run.repost = false;
  int found = SeekRepostEntry(r, t, LedgerTag(kLedgerTagRec), F(kLedgerRec));
  if (found < 0) return -1;
  if (found == 1) {
    if (!RunRepostWindow(run)) return 0;
    run.repost = true;
    r->entryNumber = static_cast<int32_t>(f4long(F(kLedgerLpo)));
  }
  if (!run.repost) {
    d4blank(t);
    d4changed(t, 0);
  }
  if (run.repost && r->useAccounts) {
    AccountNumberByRecord(run.accountText, sizeof run.accountText, F(kLedgerKon));
    run.accountText[8] = 0;
  } else {
    std::memset(run.accountText, ' ', 8);
    run.accountText[8] = 0;
  }
  run.accountName[0] = 0;

  int window = -1, previous = w4select(-1);
  bool go = true;
  FillRecord(run);
  if (!quiet) {
    // The page inside the frame: its rows and the two of the frame.
    window = DefineOpcjeWindow(11, 0, kScreenRows + 2, kPageWidth, "KSIĘGOWANIE"_cp, nullptr, 0, 0);
    if (window < 0) return -1;
    w4activate(window);
    go = RunForm(run);
    d4changed(t, 0);
  } else if (CheckEntryDate(r->day, r->month, r->year) != 0) {
    // A batch has no form to mend an impossible date in: nothing is written.
    go = false;
  }
  if (go && AllAmountsZero()) go = ConfirmZeroPosting();
  int result = 0;
  if (go) {
    result = WriteEntry(r, t, F(kLedgerInf), run.repost, MarkLedgerMonthStale, FillNewEntry);
    int source = r->sourceKind;
    if (result == 0 && !run.repost && (source == 3 || (source >= 5 && source <= 8))) LedgerPayments(1);
  }
  d4changed(t, 0);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  if (result == 0) EntryDateText(r->year, r->month, r->day, r->entryDate);
  return result;
}

}  // namespace

int PostToBook(int quiet) {
  PostingRequest* r = CurrentPostingRequest;
  if (!r) return -1;
  r->written = 0;
  SplitPostingDate(r);
  BookTable ledger(&LedgerBinding, [&] { return OpenLedgerTable(r->year, 0); });
  if (!ledger.ok()) return -1;
  BookTable totals(&LedgerTotalsBinding, [&] { return OpenLedgerTotalsTable(r->year); });
  if (!totals.ok()) return -1;
  int result;
  {
    std::unique_ptr<BookTable> accounts;
    if (r->useAccounts) {
      accounts = std::make_unique<BookTable>(&AccountsBinding, [] { return OpenAccountsTable(0); });
      if (!accounts->ok()) return -1;
    }
    DbfField* savedTarget1 = descriptionTarget1;
    DbfField* savedTarget2 = descriptionTarget2;
    LedgerRun run{};
    run.r = r;
    LedgerRun* outer = g_run;
    g_run = &run;
    result = PostOpen(run, quiet);
    g_run = outer;
    descriptionTarget1 = savedTarget1;
    descriptionTarget2 = savedTarget2;
  }
  return result;
}

int LastLedgerMonth(int year) {
  BookTable ledger(&LedgerBinding, [&] { return OpenLedgerTable(year, 0); });
  if (!ledger.ok()) return -1;
  char latest[9];
  if (LatestEntryDate(latest) != 0) return -1;
  int month = latest[0] == ' ' ? 0 : date4month(latest);
  return month >= 1 && month <= 12 ? month : 1;
}
