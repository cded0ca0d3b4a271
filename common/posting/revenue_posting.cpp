// Posting into the lump-sum revenue register (PostToRevenueRegister,
// LastRevenueRegisterMonth).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/posting/posting_engine.h"
#include "common/posting/posting_support.h"
#include "common/ryczalt/rent_split.h"
#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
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

constexpr unsigned kMsgBadMonth = 50137;   // "Nielegalny miesiąc !"
constexpr unsigned kMsgEmptyField = 50140; // "Pole nie może być puste."
constexpr unsigned kMsgPleaseWait = 50030; // " Proszę czekać. "

// The register's own form pages by layout (up to 2020, 2021, from 2022) and
// their rows; the re-post comparison.
constexpr int kFormPages[3] = {2165, 2163, 2161};
constexpr int kFormRows[3] = {15, 16, 17};
constexpr int kAgainPage = 2155, kAgainRows[3] = {17, 18, 18};
constexpr int kFormWidth = kPageColumns;
constexpr int kPageAttr = kPageAttribute;
constexpr int kRateRow = 6, kRateLabelCol = 3, kRateCol = 16;

DbfTable* Register() { return RevenueTable(); }
DbfField* F(int index) { return RevenueField(index); }

// The register's layout of the posting's year (up to 2020, 2021, from 2022).
int LayoutOf(const PostingRun& run) { return RevenueLayoutOfYear(run.r->year); }

// The request's amount of a register field by the layout of the year.
double RequestAmount(const PostingRequest& r, int layout, int field) {
  const double* a = r.flatRateAmounts;
  switch (field) {
    case kRevHan: return a[kFlatHan];
    case kRevPro: return a[kFlatPro];
    case kRevUsl: return a[kFlatUsl];
    case kRevNie: return a[kFlatNie];
    case kRevUin: return a[kFlatUin];
    case kRevWza: return a[kFlatWza];
    case kRevKom: return a[kFlatKom];
    case kRevZdr: return a[kFlatZdr];
    case kRevNao: return a[kFlatRent];
    case kRevNaj: return a[kFlatRent];
    case kRevNaw: return layout == kRevenueFrom2022 ? 0 : a[kFlatRent2];
    default: return 0;
  }
}

double RequestTotal(const PostingRequest& r) {
  const double* a = r.flatRateAmounts;
  double sum = 0;
  for (int slot : {kFlatHan, kFlatPro, kFlatUsl, kFlatRent, kFlatNie, kFlatUin, kFlatWza, kFlatKom, kFlatRent2,
                   kFlatZdr})
    sum += ROUND(a[slot], 2);
  return ROUND(sum, 2);
}

// The date of entry a posting writes: the working date with the option
// "1. DATA BIEŻĄCA", else the revenue date; under the cash method always the
// revenue date.
void EntryDateOf(const PostingRequest& r, char out[9]) {
  EntryDateText(r.year, r.month, r.day, out);
  if (r.cashMark != 'T' && RegisterOptions.option56 == 1) {
    std::memcpy(out, get_cur_das(0), 8);
    out[8] = 0;
  }
}

void FillRecord(PostingRun& run) {
  PostingRequest* r = run.r;
  const int layout = LayoutOf(run);
  DbfTable* t = Register();
  AssignText(F(kRevNum), r->number);
  AssignText(F(kRevUw1), r->note15);
  if (!KeepsText(r->description1)) AssignText(F(kRevUw2), r->description1);
  f4assign_long(F(kRevZrk), r->sourceKind);
  char date[9];
  EntryDateText(r->year, r->month, r->day, date);
  f4assign(F(kRevDpr), date);
  if (!run.repost) {
    f4assign_long(F(kRevLpo), r->entryNumber);
    f4assign_long(F(kRevRec), d4reccount(t) + 1);
    f4assign(F(kRevAnu), " ");
    f4assign(F(kRevZap), "T");
  }
  for (int field : {kRevHan, kRevPro, kRevUsl, kRevNao, kRevNaj, kRevNaw, kRevNie, kRevKom, kRevZdr, kRevUin,
                    kRevWza})
    if (DbfField* f = F(field)) f4assign_double(f, ROUND(RequestAmount(*r, layout, field), 2));
  f4assign_double(F(kRevRaz), RequestTotal(*r));
  EntryDateOf(*r, r->entryDate);
  f4assign(F(kRevDat), r->entryDate);
  if (DbfField* f = F(kRevKas)) f4assign_char(f, r->cashMark ? r->cashMark : ' ');
  if (DbfField* f = F(kRevDwf)) f4assign(f, r->issueDate);
  if (DbfField* f = F(kRevDnf)) f4assign(f, r->paymentDate);
  if (DbfField* f = F(kRevKnf)) f4assign_double(f, ROUND(r->cashBase, 2));
  if (DbfField* f = F(kRevRew)) f4assign_long(f, r->sourceRecord);
  d4changed(t, 0);
}

// ---- the screen and the form ---------------------------------------------------------------


void DrawScreen(const PostingRun& run) {
  const RevenueLayout& l = RevenueLayoutFor(run.r->year);
  const int layout = LayoutOf(run);
  w4clear(0);
  DrawPage(kFormPages[layout], kFormWidth, kFormRows[layout], kPageAttr);
  w4attribute(kPageAttr);
  ShowText(0, 22, SourceText(f4int(F(kRevZrk))), 13);
  char text[16];
  std::snprintf(text, sizeof text, "%5ld", f4long(F(kRevLpo)));
  ShowText(0, 69, text, 5);
  std::snprintf(text, sizeof text, "%2d", run.formMonth);
  ShowText(1, 18, text, 2);
  std::snprintf(text, sizeof text, "%2d", run.formDay);
  ShowText(2, 18, text, 2);
  ShowText(3, 18, FieldText(F(kRevNum)), std::min<int>(40, static_cast<int>(f4len(F(kRevNum)))));
  // As the form's field shows it, so that the field drawn over it leaves
  // nothing of a longer text.
  ShowText(4, 18, DateFmtQStr(f4ptr(F(kRevDat)), "DD-MM/YY"), 10);
  for (int i = 0; i < l.formCount; ++i) {
    ShowText(kRateRow + i, kRateLabelCol, RevenueRateLabel(l, i), 12);
    ShowText(kRateRow + i, kRateCol, AmountText(RevenueAmount(l.formFields[i])), 11);
  }
  if (run.r->useAccounts) {
    ShowText(kRateRow, 38, run.accountText, 8);
    ShowText(kRateRow + 1, 30, run.accountName, 34);
  }
  ShowText(kRateRow + 2, 52, std::string(1, f4char(F(kRevZap))), 1);
  ShowText(kRateRow + 4, 38, FieldText(F(kRevUw1)), 30);
  ShowText(kRateRow + 5, 38, FieldText(F(kRevUw2)), 30);
}

int ValidMonth(EntryField* field) {
  int month = *static_cast<int*>(field->data);
  if (month >= 1 && month <= 12) return 0;
  Uwaga(MSGID(kMsgBadMonth));
  return 1;
}

int ValidDay(EntryField* field) { return CheckFormDay(field, F(kRevDpr)) != 0 ? 1 : 0; }

int ValidAccount(EntryField* field) { return CheckFormAccount(field, F(kRevKon)); }

// The date of entry may not be left empty.
bool EntryDateGiven() {
  if (date4long(f4ptr(F(kRevDat))) > 0) return true;
  Uwaga(MSGID(kMsgEmptyField));
  return false;
}

EditCtrlDefinition g_form[16];

bool RunForm(PostingRun& run) {
  run.formMonth = run.r->month;
  run.formDay = run.r->day;
  ResetEditCtrlDefinition(g_form, sizeof g_form);
  EditCtrlDefinition* c;
  if (!run.repost) {
    c = DefineEditCtrl(1, 18, &run.formMonth, kEditInt);
    c->picture = "99";
    c->valid = ValidMonth;
    c = DefineEditCtrl(2, 18, &run.formDay, kEditInt);
    c->picture = "99";
    c->valid = ValidDay;
  }
  DefineEditCtrl(3, 18, RevenueFieldSlot(kRevNum), kEditField);
  c = DefineEditCtrl(4, 18, RevenueFieldSlot(kRevDat), kEditField);
  c->picture = "DD-MM/YY";
  c->valid = test_daty_niepustej;
  if (run.r->useAccounts) {
    c = DefineEditCtrl(kRateRow, 38, run.accountText, kEditTextInPlace);
    c->picture = "999-9999";
    c->call = AccountListKey;
    c->valid = ValidAccount;
  }
  c = DefineEditCtrl(kRateRow + 2, 52, RevenueFieldSlot(kRevZap), kEditField | kEditUpper);
  c->call = wybierz_tak_nie;
  DefineEditCtrl(kRateRow + 4, 38, RevenueFieldSlot(kRevUw1), kEditField);
  DefineEditCtrl(kRateRow + 5, 38, RevenueFieldSlot(kRevUw2), kEditField);
  DrawScreen(run);
  if (!RunFormKeys(run, g_form, EntryDateGiven)) return false;
  std::memcpy(run.r->entryDate, f4ptr(F(kRevDat)), 8);
  run.r->entryDate[8] = 0;
  return true;
}

// ---- the re-post window ----------------------------------------------------------------------

bool RunRepostWindow(PostingRun& run) {
  PostingRequest* r = run.r;
  const RevenueLayout& l = RevenueLayoutFor(r->year);
  const int layout = LayoutOf(run);
  const char* stored = f4ptr(F(kRevDpr));
  int rows = kAgainRows[layout];
  return RunRepostComparison(26 - rows, rows, kAgainPage, [&] {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", run.oldMonth);
    ShowText(1, 15, text, 2);
    std::snprintf(text, sizeof text, "%2d", date4day(stored));
    ShowText(2, 15, text, 2);
    ShowText(3, 15, FieldText(F(kRevNum)), 25);
    ShowText(4, 15, DateFmtQStr(f4ptr(F(kRevDat)), "DD-MM-CCYY"), 10);
    ShowText(5, 7, FieldText(F(kRevUw1)), 33);
    std::snprintf(text, sizeof text, "%2d", r->month);
    ShowText(1, 56, text, 2);
    std::snprintf(text, sizeof text, "%2d", r->day);
    ShowText(2, 56, text, 2);
    ShowText(3, 56, RequestText(r->number).substr(0, f4len(F(kRevNum))), 24);
    char date[9];
    EntryDateOf(*r, date);
    ShowText(4, 56, DateFmtQStr(date, "DD-MM-CCYY"), 10);
    ShowText(5, 48, RequestText(r->note15), 32);
    for (int i = 0; i < l.formCount; ++i) {
      std::string label = RevenueRateLabel(l, i);
      ShowText(6 + i, 0, label, 12);
      ShowText(6 + i, 15, AmountText(RevenueAmount(l.formFields[i])), 11);
      ShowText(6 + i, 41, label, 12);
      ShowText(6 + i, 56, AmountText(RequestAmount(*r, layout, l.formFields[i])), 11);
    }
    ShowText(16, 20, SourceText(f4int(F(kRevZrk))), 13);
    ShowText(16, 61, SourceText(r->sourceKind), 13);
  });
}

// ---- writing ---------------------------------------------------------------------------------

// The splits HeldRentSplits leaves for later: how many of them live, and the
// years whose register a posting wrote meanwhile.
int g_heldSplits = 0;
std::vector<int> g_splitDueYears;

// The rent of the year split again between the two rent rates, with the
// whole register locked, in month-and-number order whatever order the
// caller's table stands in; every month whose entries changed is marked.
// The posted entry is read again afterwards.
void SplitRent() {
  DbfTable* t = Register();
  int32_t rec = d4recno(t);
  double limit = TaxOptions.rentHigherRateThreshold;
  TaxOptionsRecord saved = TaxOptions;
  if (LoadTaxParams() == 0) limit = TaxOptions.rentHigherRateThreshold;
  TaxOptions = saved;
  if (limit <= 0) limit = 100000;
  Environment* env = EnvCurrent();
  int window = env ? env->messageWindow : -1;
  int previous = w4select(-1);
  if (window >= 0) {
    w4activate(window);
    w4centre(0, EnvFindString(MSGID(kMsgPleaseWait)));
  }
  if (set_lock(t, -1) == 0) {
    SplitRentByYearLimit(limit);
    d4unlock(t);
  }
  if (window >= 0) w4deactivate(window);
  w4select(previous);
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
}

bool RegisterAmountZero() { return ROUND(f4double(F(kRevRaz)), 2) == 0; }

// The register's own steps after a written entry: the date of entry the
// form left, and from 2022 the rent split again.
void Finish(PostingRun& run, int) {
  PostingRequest* r = run.r;
  if (!r->written) return;
  std::memcpy(r->entryDate, f4ptr(F(kRevDat)), 8);
  r->entryDate[8] = 0;
  if (LayoutOf(run) != kRevenueFrom2022) return;
  if (g_heldSplits == 0)
    SplitRent();
  else if (std::find(g_splitDueYears.begin(), g_splitDueYears.end(), r->year) == g_splitDueYears.end())
    g_splitDueYears.push_back(r->year);
}

// The open register as PostEntry works on it (its form by the layout of
// `year`).
BookPosting RegisterPosting(int year) {
  BookPosting b{};
  b.table = Register();
  b.monthTag = RevenueTag(kRevTagMonth);
  b.dateTag = RevenueTag(kRevTagDate);
  b.recTag = RevenueTag(kRevTagRec);
  b.lpo = F(kRevLpo);
  b.rec = F(kRevRec);
  b.inf = F(kRevInf);
  b.kon = F(kRevKon);
  b.date = F(kRevDpr);
  b.markStale = MarkRevenueMonthStale;
  b.formRows = kFormRows[RevenueLayoutOfYear(year)];
  b.formRow = 26 - b.formRows;
  b.fill = FillRecord;
  b.compare = RunRepostWindow;
  b.form = RunForm;
  b.allZero = RegisterAmountZero;
  b.finish = Finish;
  return b;
}

}  // namespace

HeldRentSplits::HeldRentSplits() { ++g_heldSplits; }

HeldRentSplits::~HeldRentSplits() {
  if (--g_heldSplits > 0) return;
  std::vector<int> years;
  years.swap(g_splitDueYears);
  for (int year : years) {
    BookTable book(&RevenueRegisterBinding, [&] { return OpenRevenueRegister(year, 0); });
    BookTable totals(&RevenueTotalsBinding, [&] { return OpenRevenueTotalsTable(year); });
    if (book.ok() && totals.ok()) SplitRent();
  }
}

int PostToRevenueRegister(int quiet) {
  return PostCurrentRequest(&RevenueRegisterBinding, OpenRevenueRegister, &RevenueTotalsBinding,
                            OpenRevenueTotalsTable, RegisterPosting, quiet);
}

int LastRevenueRegisterMonth(int year) {
  BookTable book(&RevenueRegisterBinding, [&] { return OpenRevenueRegister(year, 0); });
  if (!book.ok()) return -1;
  return LatestEntryMonth(Register(), RevenueTag(kRevTagDate), F(kRevDpr));
}
