// Posting into the revenue and expense ledger (PostToBook, LastLedgerMonth).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/ledger/ledger_table.h"
#include "common/ledger/ledger_totals.h"
#include "common/posting/posting_engine.h"
#include "common/posting/posting_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

using namespace posting;

namespace {

constexpr unsigned kMsgBadMonth = 50137;    // "Nielegalny miesiąc !"
// ValidMonth shows this as a warning and still accepts the month.
constexpr unsigned kMsgEarlierMonth = 20154; // "Podany miesiąc jest młodszy od rozrachunkowego !"
constexpr unsigned kMsgEmptyField = 50140;   // "Pole nie może być puste."

// The screens: the posting form and the re-post comparison.
constexpr int kScreenPage = 2153, kScreenRow = 11, kScreenRows = 16, kAgainPage = 2154, kAgainRows = 23;
// The pages fill the windows inside their frames.
constexpr int kPageCols = kPageColumns;
constexpr int kPageAttr = kPageAttribute;
// An amount is 11 characters wide, so it fills columns 67 to 77.
constexpr int kAmountCol = 67;

// The table and its fields are asked for at each use: the ledger is opened for one posting and
// closed after it, so a pointer kept between postings would dangle.
DbfTable* Ledger() { return LedgerTable(); }
DbfField* F(int index) { return LedgerField(index); }

// ---- the working record ---------------------------------------------------------------

void FillRecord(PostingRun& run) {
  // Puts the request into the record buffer, which the form then edits and WriteEntry writes.
  // PostOpen has blanked the buffer for a new entry; for a re-post it still holds the stored
  // entry, so a field not assigned here, such as UWA or KON, keeps its stored value.
  PostingRequest* r = run.r;
  DbfTable* t = Ledger();
  AssignText(F(kLedgerNum), r->number);
  // The fields stand in the order of the request's party lines; the two lists are paired by index.
  const int party[kPartyLines] = {kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4, kLedgerMia, kLedgerUl1, kLedgerUl2};
  for (int i = 0; i < kPartyLines; ++i) AssignText(F(party[i]), r->partyLines[i]);
  if (!KeepsText(r->description1)) AssignText(F(kLedgerOp1), r->description1);
  if (!KeepsText(r->description2)) AssignText(F(kLedgerOp2), r->description2);
  const int amounts[kBookSlots] = {kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn};
  // Rounded here, so that the buffer holds what AllAmountsZero and the form are to see: 0.004
  // becomes 0.00.
  for (int i = 0; i < kBookSlots; ++i) f4assign_double(F(amounts[i]), ROUND(r->bookAmounts[i], 2));
  f4assign_long(F(kLedgerRel), r->dueDay);
  AssignText(F(kLedgerK15), r->note15);
  f4assign_char(F(kLedgerAnu), r->annulMark ? r->annulMark : ' ');
  f4assign_long(F(kLedgerZrk), r->sourceKind);
  f4assign_long(F(kLedgerNlp), r->listNumber);
  // A re-post keeps its stored number, identifier and paid mark. For a new entry the number and
  // identifier are provisional: NumberNewEntry takes them again when the record is appended.
  if (!run.repost) {
    f4assign_long(F(kLedgerLpo), r->entryNumber);
    f4assign_long(F(kLedgerRec), d4reccount(t) + 1);
    f4assign_char(F(kLedgerZap), r->paidMark);
  }
  char date[9];
  // The month and day have been defaulted by now; RunFormKeys writes DAT again when the user
  // accepts other ones.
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

// Reads the buffer, not the request, so amounts typed in the form count. An amount that rounds to
// 0.00 is zero; a negative one is not, and amounts that cancel out, 5.00 and -5.00, do not make
// the entry zero.
bool AllAmountsZero() {
  for (int f : {kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn})
    if (ROUND(f4double(F(f)), 2) != 0) return false;
  return true;
}

// ---- the screen and the form ------------------------------------------------------------


void ShowAmount(int row, int field) { ShowText(row, kAmountCol, AmountText(f4double(F(field))), 11); }

// Paints the page afresh from the record buffer. RunForm calls it before the keys are read, and
// ValidDescription calls it again.
void DrawScreen(const PostingRun& run) {
  w4clear(-1);
  DrawPage(kScreenPage, kPageCols, kScreenRows, kPageAttr);
  w4attribute(kPageAttr);
  char status = f4char(F(kLedgerAnu));
  ShowText(0, 8, status == 'A' ? "ANULOWANA" : status == 'K' ? "KOREKTA KOSZTÓW"_cp : "NORMALNA", 15);
  ShowText(0, 31, SourceText(f4int(F(kLedgerZrk))), 13);
  char lpo[8];
  std::snprintf(lpo, sizeof lpo, "%5ld", f4long(F(kLedgerLpo)));
  ShowText(0, 72, lpo, 5);
  // The month and day come from the run, where the form edits them as integers; DAT follows them
  // only once the day is checked or the form accepted.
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
  // A day number of 0 means no due date and is shown blank.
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
  if (ActiveRun && ActiveRun->advancing) return kKeyEnter;
  return g4char();
}
// Any refusal ends the first run, so that the user mends the field.
int Refuse() {
  // Without this a refused field would be answered with Enter again and again, and the user would
  // never get the keyboard.
  if (ActiveRun) ActiveRun->advancing = false;
  return 1;
}

int ValidMonth(EntryField* field) {
  // The control is defined as kEditInt over run.formMonth, so its data is an int.
  int month = *static_cast<int*>(field->data);
  if (month < 1 || month > 12) {
    Uwaga(MSGID(kMsgBadMonth));
    return Refuse();
  }
  // With the latest entry in May (5), typing 3 shows the message but the 3 is accepted; 13 has
  // already been refused above.
  if (ActiveRun && month < ActiveRun->r->latestMonth) Uwaga(MSGID(kMsgEarlierMonth));
  return 0;
}

// CheckFormDay also writes the accepted date into DAT of the buffer.
int ValidDay(EntryField* field) { return CheckFormDay(field, F(kLedgerDat)) != 0 ? Refuse() : 0; }

int DescriptionKey(EntryField* field, char* buffer, long value) {
  // The cursor has reached the description, where the automatic Enters are to stop; from here the
  // user's own keys count.
  if (ActiveRun) ActiveRun->advancing = false;
  return EventDescriptionListKey(field, buffer, value);
}
int ValidDescription(EntryField* field) {
  // The code is resolved before the test for emptiness, because choosing a description can put
  // text into OP1 through descriptionTarget1.
  if (ValidEventDescriptionCode(field) != 0) return 1;
  if (FieldText(F(kLedgerOp1)).empty()) {
    // OP1 may still be empty while the control already holds typed text, so the control's own data
    // is looked at too, up to its length or a null byte. The field is refused when both are blank.
    const char* text = static_cast<const char*>(field->data);
    bool blank = true;
    for (int i = 0; i < field->dataLength && text && text[i]; ++i)
      if (text[i] != ' ') blank = false;
    if (blank) {
      Uwaga(MSGID(kMsgEmptyField));
      return 1;
    }
  }
  // Shows the texts that the description brought into the buffer.
  if (ActiveRun) DrawScreen(*ActiveRun);
  return 0;
}

int ValidAccount(EntryField* field) { return CheckFormAccount(field, F(kLedgerKon)); }

// One array shared by the postings and reset by DefineForm; the fullest form, a new entry with an
// account, uses 22 of the 32 places.
EditCtrlDefinition g_form[32];

void DefineForm(PostingRun& run) {
  ResetEditCtrlDefinition(g_form, sizeof g_form);
  EditCtrlDefinition* c;
  // A re-post has no month field: formMonth stays at the request's month, set by RunForm.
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
  // Controls over a field slot edit the record buffer itself. After Esc the typed text is
  // therefore still there, and PostOpen clears the changed mark so that it is not written.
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
  // Screen rows in the order of the amounts above; they must match the rows that DrawScreen
  // paints.
  const int rows[kBookSlots] = {2, 3, 5, 6, 8, 9};
  for (int i = 0; i < kBookSlots; ++i) DefineEditCtrl(rows[i], kAmountCol, LedgerFieldSlot(amounts[i]), kEditField);
  c = DefineEditCtrl(11, 64, LedgerFieldSlot(kLedgerZap), kEditField | kEditUpper);
  c->call = wybierz_tak_nie;
  DefineEditCtrl(13, 54, LedgerFieldSlot(kLedgerK15), kEditField);
  DefineEditCtrl(14, 54, LedgerFieldSlot(kLedgerUwa), kEditField);
}

// The form over the working record: true when it was accepted and the
// entry is to be written.
bool RunForm(PostingRun& run) {
  // The description list writes into these two fields; PostCurrentRequest puts the former targets
  // back after the posting.
  descriptionTarget1 = F(kLedgerOp1);
  descriptionTarget2 = F(kLedgerOp2);
  // The form works on copies: the request's month and day change only when RunFormKeys accepts the
  // form.
  run.formMonth = run.r->month;
  run.formDay = run.r->day;
  run.advancing = true;
  DefineForm(run);
  DrawScreen(run);
  return RunFormKeys(run, g_form, nullptr);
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
  // Texts start 8 columns into the side and amounts 19, so the side at column 41 has them at 49
  // and 60. A text ends at column 38 of the left side, clear of the right one.
  for (int i = 0; i < 10; ++i) ShowText(4 + i, col + 8, texts[i], 31);
  for (int i = 0; i < kBookSlots; ++i) ShowText(14 + i, col + 19, AmountText(amounts[i]), 11);
  ShowText(20, col + 8, SourceText(source), 13);
}

// "POWTÓRNE KSIĘGOWANIE" over the entry the buffer holds: both sides; true
// when the user posts again.
bool RunRepostWindow(PostingRun& run) {
  PostingRequest* r = run.r;
  // This points into the record buffer, which still holds the stored entry: PostOpen calls the
  // comparison before FillRecord. Filling first would show the new values on both sides.
  const char* stored = f4ptr(F(kLedgerDat));
  const int lines[10] = {kLedgerNum, kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4,
                         kLedgerMia, kLedgerUl1, kLedgerUl2, kLedgerOp1, kLedgerOp2};
  std::string old[10], fresh[10];
  for (int i = 0; i < 10; ++i) old[i] = FieldText(F(lines[i]));
  double oldAmounts[kBookSlots];
  const int amounts[kBookSlots] = {kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn};
  for (int i = 0; i < kBookSlots; ++i) oldAmounts[i] = f4double(F(amounts[i]));
  std::string number = RequestText(r->number);
  // Cut to the width of NUM, so that the window shows the number as the field can hold it; a
  // shorter one is left alone.
  number.resize(std::min<std::size_t>(number.size(), f4len(F(kLedgerNum))));
  fresh[0] = number;
  for (int i = 0; i < kPartyLines; ++i) fresh[1 + i] = RequestText(r->partyLines[i]);
  // A description marked to be kept shows the stored text on both sides, as FillRecord will leave
  // it.
  fresh[8] = KeepsText(r->description1) ? old[8] : RequestText(r->description1);
  fresh[9] = KeepsText(r->description2) ? old[9] : RequestText(r->description2);
  return RunRepostComparison(3, kAgainRows, kAgainPage, [&] {
    // Both sides carry the same LPO, because a re-post does not renumber the entry.
    ShowSide(0, f4long(F(kLedgerLpo)), run.oldMonth, date4day(stored), old, oldAmounts, f4int(F(kLedgerZrk)));
    ShowSide(41, f4long(F(kLedgerLpo)), r->month, r->day, fresh, r->bookAmounts, r->sourceKind);
  });
}

// ---- the book --------------------------------------------------------------------------

// The ledger's own step after a new entry of the registers or the cash
// book was written: its payments.
void AfterWrite(PostingRun& run) {
  // Kinds 3 and 5 to 8 qualify. A re-post is left out, as its entry is not new.
  int source = run.r->sourceKind;
  if (!run.repost && (source == 3 || (source >= 5 && source <= 8))) LedgerPayments(1);
}

void Finish(PostingRun& run, int result) {
  PostingRequest* r = run.r;
  // The result is also 0 when the user declined the form, so entryDate alone does not prove a
  // write; `written` does.
  if (result == 0) EntryDateText(r->year, r->month, r->day, r->entryDate);
}

// The open ledger as PostEntry works on it (one form whatever the year).
BookPosting LedgerPosting(int) {
  // Needs the ledger open, since it collects live table, tag and field pointers. PostOpen calls
  // the steps in the order compare (re-post only), fill, form (unless quiet), allZero, afterWrite,
  // finish.
  BookPosting b{};
  b.table = Ledger();
  b.monthTag = LedgerTag(kLedgerTagMonth);
  b.dateTag = LedgerTag(kLedgerTagDate);
  b.recTag = LedgerTag(kLedgerTagRec);
  b.lpo = F(kLedgerLpo);
  b.rec = F(kLedgerRec);
  b.inf = F(kLedgerInf);
  b.kon = F(kLedgerKon);
  b.date = F(kLedgerDat);
  b.markStale = MarkLedgerMonthStale;
  b.formRow = kScreenRow;
  b.formRows = kScreenRows;
  b.fill = FillRecord;
  b.compare = RunRepostWindow;
  b.form = RunForm;
  b.allZero = AllAmountsZero;
  b.afterWrite = AfterWrite;
  b.finish = Finish;
  return b;
}

}  // namespace

int PostToBook(int quiet) {
  return PostCurrentRequest(&LedgerBinding, OpenLedgerTable, &LedgerTotalsBinding, OpenLedgerTotalsTable,
                            LedgerPosting, quiet);
}

int LastLedgerMonth(int year) {
  // The guard opens the ledger of `year` in place of one already open and puts that one back on
  // return, so this may be called while another year's ledger is in use.
  BookTable ledger(&LedgerBinding, [&] { return OpenLedgerTable(year, 0); });
  if (!ledger.ok()) return -1;
  return LatestEntryMonth(Ledger(), LedgerTag(kLedgerTagDate), F(kLedgerDat));
}
