/*
 * Runs the two-page entry screen over the current row of the advances table. The row is prepared
 * first, from the earlier periods and, for a new calculation, from the registers; a layout table
 * chosen by the variant then becomes edit controls bound to the row's fields. The validation
 * routines receive only the field, so they reach the context through g_screen, recompute the row
 * and redraw it. Entries thus change the row in memory at once, and only a confirmed F2 writes it;
 * otherwise the changes are dropped and the stored record is read again.
 */
#include "modules/tax/lumpsum/lumpsum_advance_screen.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/lumpsum/lumpsum_advance_compute.h"
#include "modules/tax/returns/scale_remanent.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgWindowTitle = 67,     // "DANE DO OBLICZENIA PODATKU za %s"
  kMsgModifyShare = 389,    // "Zmodyfikuj udział w działalności podstawowej !"
  kMsgSaveChanges = 50003,  // " Czy zapisać zmiany ?"
};

constexpr int kWindowRow = 2, kWindowColumns = 78, kPageWidth = 78;
constexpr int kPageAttr = 30, kRateAttr = 31, kEntryAttr = 112;
// The COVID-19 donations are entered from this working year.
constexpr int kFirstDonationYear = 2020;

// How a field of a page is entered: an amount, a share, shown only, a base
// in whole zloty (shown), the donations (an amount from 2020, else no field).
enum Kind : char { kAmount = 'A', kShare = 'S', kShown = 'D', kBase = 'P', kDonation = 'C' };

// One place on page 0 or 1 and the field shown there. A field may stand in several cells but is
// entered in one: UDZ is a share in the first row of groups and only shown in the rows below.
struct Cell {
  int8_t page, row, col;
  const char* field;
  char kind;
};
// A group's rate, painted as text and not an edit control. Its row must match the row of that
// group's cells in the same layout.
struct Rate {
  int8_t page, row, col;
  int group;
};
// The spans own nothing; they point at the constant tables below, which last for the whole run.
struct ScreenLayout {
  std::span<const Cell> cells;
  std::span<const Rate> rates;
};

// 2016-2020.
constexpr Cell kCellsA[] = {
    {0, 5, 29, "EHA", kShown}, {0, 5, 40, "UDZ", kShare},  {0, 5, 49, "IHA", kAmount}, {0, 5, 60, "UHA", kShare},
    {0, 5, 67, "SHA", kShown}, {0, 6, 29, "EPR", kShown},  {0, 6, 40, "UDZ", kShown},  {0, 6, 49, "IPR", kAmount},
    {0, 6, 60, "UPR", kShare}, {0, 6, 67, "SPR", kShown},  {0, 7, 29, "EUS", kShown},  {0, 7, 40, "UDZ", kShown},
    {0, 7, 49, "IUS", kAmount}, {0, 7, 60, "UUS", kShare}, {0, 7, 67, "SUS", kShown},  {0, 8, 29, "EUI", kShown},
    {0, 8, 40, "UDZ", kShown}, {0, 8, 49, "IUI", kAmount}, {0, 8, 60, "UUI", kShare},  {0, 8, 67, "SUI", kShown},
    {0, 9, 29, "EWZ", kShown}, {0, 9, 40, "UDZ", kShown},  {0, 9, 49, "IWZ", kAmount}, {0, 9, 60, "UWZ", kShare},
    {0, 9, 67, "SWZ", kShown}, {0, 10, 29, "ENI", kShown}, {0, 10, 40, "UDZ", kShown}, {0, 10, 49, "INI", kAmount},
    {0, 10, 60, "UNI", kShare}, {0, 10, 67, "SNI", kShown}, {0, 11, 29, "ERO", kShown}, {0, 11, 40, "UDZ", kShown},
    {0, 11, 67, "SRO", kShown}, {0, 13, 29, "IR1", kShown}, {0, 13, 49, "IR2", kShown}, {0, 13, 67, "SR1", kAmount},
    {0, 15, 67, "RSR", kShown}, {0, 17, 67, "OST", kAmount}, {0, 18, 67, "OZU", kAmount}, {0, 19, 67, "OIN", kAmount},
    {0, 20, 67, "OKM", kAmount}, {0, 21, 67, "OWM", kAmount}, {0, 22, 67, "IRO", kDonation}, {0, 23, 67, "ORA", kShown},
    {1, 5, 28, "WHA", kShown}, {1, 5, 41, "OHA", kShown},  {1, 5, 54, "PHA", kBase},   {1, 5, 67, "RHA", kShown},
    {1, 6, 28, "WPR", kShown}, {1, 6, 41, "OPR", kShown},  {1, 6, 54, "PPR", kBase},   {1, 6, 67, "RPR", kShown},
    {1, 7, 28, "WUS", kShown}, {1, 7, 41, "OUS", kShown},  {1, 7, 54, "PUS", kBase},   {1, 7, 67, "RUS", kShown},
    {1, 8, 28, "WUI", kShown}, {1, 8, 41, "OUI", kShown},  {1, 8, 54, "PUI", kBase},   {1, 8, 67, "RUI", kShown},
    {1, 9, 28, "WWZ", kShown}, {1, 9, 41, "OWZ", kShown},  {1, 9, 54, "PWZ", kBase},   {1, 9, 67, "RWZ", kShown},
    {1, 10, 28, "WNI", kShown}, {1, 10, 41, "ONI", kShown}, {1, 10, 54, "PNI", kBase}, {1, 10, 67, "RNI", kShown},
    {1, 11, 28, "WRO", kShown}, {1, 11, 41, "ORO", kShown}, {1, 11, 54, "PRO", kBase}, {1, 11, 67, "RRO", kShown},
    {1, 12, 28, "WR1", kShown}, {1, 12, 41, "OR1", kShown}, {1, 12, 54, "PR1", kBase}, {1, 12, 67, "RR1", kShown},
    {1, 13, 28, "WR2", kShown}, {1, 13, 41, "OR2", kShown}, {1, 13, 54, "PR2", kBase}, {1, 13, 67, "RR2", kShown},
    {1, 15, 67, "RRY", kShown}, {1, 18, 67, "DUZ", kAmount}, {1, 19, 67, "DIN", kAmount}, {1, 20, 67, "DUM", kAmount},
    {1, 21, 67, "DRA", kShown}, {1, 22, 67, "ORY", kShown}, {1, 23, 67, "RNA", kShown},
};
// R1 and R2 share row 13 on the first page, at columns 19 and 41, but have rows 12 and 13 of their
// own on the second.
constexpr Rate kRatesA[] = {{0, 5, 10, kLaHA},  {0, 6, 10, kLaPR},  {0, 7, 10, kLaUS},  {0, 8, 10, kLaUI},
                            {0, 9, 10, kLaWZ},  {0, 10, 10, kLaNI}, {0, 11, 10, kLaRO}, {0, 13, 19, kLaR1},
                            {0, 13, 41, kLaR2}, {1, 5, 19, kLaHA},  {1, 6, 19, kLaPR},  {1, 7, 19, kLaUS},
                            {1, 8, 19, kLaUI},  {1, 9, 19, kLaWZ},  {1, 10, 19, kLaNI}, {1, 11, 19, kLaRO},
                            {1, 12, 19, kLaR1}, {1, 13, 19, kLaR2}};

// 2021.
constexpr Cell kCellsB[] = {
    {0, 4, 17, "EHA", kShown},  {0, 4, 31, "UDZ", kShare},  {0, 4, 43, "IHA", kAmount}, {0, 4, 57, "UHA", kShare},
    {0, 4, 67, "SHA", kShown},  {0, 5, 17, "EPR", kShown},  {0, 5, 31, "UDZ", kShown},  {0, 5, 43, "IPR", kAmount},
    {0, 5, 57, "UPR", kShare},  {0, 5, 67, "SPR", kShown},  {0, 6, 17, "EUS", kShown},  {0, 6, 31, "UDZ", kShown},
    {0, 6, 43, "IUS", kAmount}, {0, 6, 57, "UUS", kShare},  {0, 6, 67, "SUS", kShown},  {0, 7, 17, "WR1", kShown},
    {0, 7, 31, "UDZ", kShown},  {0, 7, 43, "IR1", kShown},  {0, 7, 57, "UR1", kShown},  {0, 7, 67, "PR1", kShown},
    {0, 8, 17, "ENI", kShown},  {0, 8, 31, "UDZ", kShown},  {0, 8, 43, "INI", kAmount}, {0, 8, 57, "UNI", kShare},
    {0, 8, 67, "SNI", kShown},  {0, 9, 17, "ER1", kShown},  {0, 9, 31, "UDZ", kShown},  {0, 9, 43, "IR2", kShown},
    {0, 9, 57, "UR1", kShown},  {0, 9, 67, "ER2", kShown},  {0, 10, 17, "EUI", kShown}, {0, 10, 31, "UDZ", kShown},
    {0, 10, 43, "IUI", kAmount}, {0, 10, 57, "UUI", kShare}, {0, 10, 67, "SUI", kShown}, {0, 11, 17, "EWZ", kShown},
    {0, 11, 31, "UDZ", kShown}, {0, 11, 43, "IWZ", kAmount}, {0, 11, 57, "UWZ", kShare}, {0, 11, 67, "SWZ", kShown},
    {0, 12, 43, "ERO", kAmount}, {0, 12, 57, "URO", kShare}, {0, 12, 67, "SRO", kShown}, {0, 14, 42, "SR1", kAmount},
    {0, 14, 57, "UR1", kShare}, {0, 16, 67, "RSR", kShown}, {0, 18, 67, "OST", kAmount}, {0, 19, 67, "OZU", kAmount},
    {0, 20, 67, "IRO", kAmount}, {0, 21, 67, "OIN", kAmount}, {0, 22, 67, "ORA", kShown}, {0, 23, 67, "OKM", kAmount},
    {0, 24, 67, "OWM", kAmount},
    {1, 6, 23, "WHA", kShown},  {1, 6, 38, "OHA", kShown},  {1, 6, 55, "PHA", kBase},   {1, 6, 67, "RHA", kShown},
    {1, 7, 23, "WPR", kShown},  {1, 7, 38, "OPR", kShown},  {1, 7, 55, "PPR", kBase},   {1, 7, 67, "RPR", kShown},
    {1, 8, 23, "WUS", kShown},  {1, 8, 38, "OUS", kShown},  {1, 8, 55, "PUS", kBase},   {1, 8, 67, "RUS", kShown},
    {1, 9, 23, "WNI", kShown},  {1, 9, 38, "ONI", kShown},  {1, 9, 55, "PNI", kBase},   {1, 9, 67, "RNI", kShown},
    {1, 10, 23, "WR2", kShown}, {1, 10, 38, "OR2", kShown}, {1, 10, 55, "PR2", kBase},  {1, 10, 67, "RR2", kShown},
    {1, 11, 23, "WUI", kShown}, {1, 11, 38, "OUI", kShown}, {1, 11, 55, "PUI", kBase},  {1, 11, 67, "RUI", kShown},
    {1, 12, 23, "WWZ", kShown}, {1, 12, 38, "OWZ", kShown}, {1, 12, 55, "PWZ", kBase},  {1, 12, 67, "RWZ", kShown},
    {1, 13, 23, "WRO", kShown}, {1, 13, 38, "ORO", kShown}, {1, 13, 55, "PRO", kBase},  {1, 13, 67, "RRO", kShown},
    {1, 15, 67, "RRY", kShown}, {1, 19, 67, "DUZ", kAmount}, {1, 20, 67, "DIN", kAmount}, {1, 21, 67, "DRA", kShown},
    {1, 22, 67, "ORY", kShown}, {1, 24, 67, "RNA", kShown},
};
// The groups stand here in another order than in the first layout, with R1 on row 7 and R2 on row
// 9 of the first page, so rows cannot be derived from the group's number.
constexpr Rate kRatesB[] = {{0, 4, 3, kLaHA},  {0, 5, 3, kLaPR},  {0, 6, 3, kLaUS},  {0, 7, 3, kLaR1},
                            {0, 8, 3, kLaNI},  {0, 9, 3, kLaR2},  {0, 10, 3, kLaUI}, {0, 11, 3, kLaWZ},
                            {0, 12, 3, kLaRO}, {1, 6, 6, kLaHA},  {1, 7, 6, kLaPR},  {1, 8, 6, kLaUS},
                            {1, 9, 6, kLaNI},  {1, 10, 6, kLaR2}, {1, 11, 6, kLaUI}, {1, 12, 6, kLaWZ},
                            {1, 13, 6, kLaRO}};

// The screen of a variant: A for a variant without the shared rental.
ScreenLayout LayoutOf(const LumpSumAdvanceVariant& v) {
  if (v.rentalShared) return {kCellsB, kRatesB};
  return {kCellsA, kRatesA};
}

int WorkingYear() { return EnvCurrent()->workingYear; }

// The screen that runs: its validation routines reach the context.
LumpSumAdvanceContext* g_screen = nullptr;

// Builds one page's controls from the layout. DefineEditCtrl is given no table, so the reset must
// come first and the pages are built one after the other.
void DefinePage(LumpSumAdvanceContext* c, const ScreenLayout& layout, int page) {
  EditCtrlDefinition* table = c->pages[page];
  ResetEditCtrlDefinition(table, sizeof c->pages[page]);
  for (const Cell& cell : layout.cells) {
    if (cell.page != page) continue;
    DbfField** slot = LumpSumAdvanceSlot(cell.field);
    // A name without a slot in the table gives no control, and the rest of the page is still
    // built.
    if (!slot) continue;
    const bool donation = cell.kind == kDonation;
    // With working year 2019 the IRO cell of the first layout gets no control; with 2020 it does.
    // The 2021 layout has IRO as a plain amount, so this test does not concern it.
    if (donation && WorkingYear() < kFirstDonationYear) continue;
    // Computed fields, bases included, are controls too, only disabled, so a redraw after a
    // recomputation brings their new values.
    const bool shown = cell.kind == kShown || cell.kind == kBase;
    EditCtrlDefinition* e = DefineEditCtrl(cell.row, cell.col, slot, kEditField | (shown ? kEditDisabled : 0u));
    if (!e) continue;
    if (cell.kind == kBase) e->picture = "99999999";
    // A share has its percentage checked before the recomputation, while an amount is recomputed
    // straight away.
    if (cell.kind == kShare) e->valid = CheckShareAndRecompute;
    if (cell.kind == kAmount || donation) e->valid = RecomputeLumpSumAdvanceScreen;
  }
}

// Gives an empty string for a month outside 1 to 12. Trailing blanks of the table's name are cut;
// a name of blanks alone becomes empty, because npos + 1 wraps to 0.
std::string MonthName(int month) {
  if (month < 1 || month > 12) return {};
  std::string name = MonthTable[month - 1].name;
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

}  // namespace

// Brings the current row up to date before it is shown. A step that fails returns -1 and may leave
// the row half changed, so the caller has to drop the changes.
int PrepareLumpSumAdvancePeriod(LumpSumAdvanceContext* c, int period, int mode) {
  // A wait for the table given up leaves the earlier periods unknown: the
  // carried deductions and the rental limit could not be right.
  if (SumEarlierLumpSumAdvances(c, period) != 0) return -1;
  // The shares are taken over before the test of UDZ below, so the warning concerns the row as it
  // stands after that.
  if (TakeOverLumpSumAdvanceShares(c, period) != 0) return -1;
  if (mode == 0) {
    WaitMessage wait(MSGID(50030), nullptr, true, false);
    // A zero share only brings a warning; the gathering goes on and the user can enter the share
    // on the screen.
    if (LumpSumAdvanceAmount("UDZ") == 0) Uwaga(MSGID(kMsgModifyShare));
    // The steps report failure differently: this one by 0, the next by a negative number and the
    // two above by anything but 0. A check copied from one to another would turn success into
    // failure.
    if (GatherRegisterRevenue(c, period) == 0) return -1;
    if (TakeLumpSumAdvanceContributions(c, period) < 0) return -1;
  }
  // Runs for a modification as well, so a stored row is recomputed against the earlier periods
  // before the user sees it.
  ComputeLumpSumAdvance(c);
  return 0;
}

namespace {

void PaintPage(const LumpSumAdvanceContext* c, const char* text, const ScreenLayout& layout, int page) {
  const LumpSumAdvanceVariant& v = *c->variant;
  w4clear(-1);
  write_to_screen(text, 0, kPageWidth, page * v.windowRows, v.windowRows, kPageAttr);
  w4attribute(kRateAttr);
  for (const Rate& r : layout.rates)
    if (r.page == page) w4(r.row, r.col, PrintfQStr("%4.1f", v.groups[r.group].rate));
}

// The row as stored again.
void DropChanges(DbfTable* t, int32_t record) {
  // The changed mark must be cleared before the move, as d4go would otherwise write the edited
  // record. Going to the same record then reads it again, and the range test skips this when there
  // was no valid record.
  d4changed(t, 0);
  if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
}

}  // namespace

// A quarter is named by its Roman numeral, a month by its name; without a context the period is
// taken as a month. The month's name is a temporary string, so it goes through PrintfQStr instead
// of being returned directly.
const char* LumpSumAdvancePeriodName(const LumpSumAdvanceContext* c, int period) {
  if (c && c->periodKind == 'T') return QuarterRoman(period);
  return PrintfQStr("%s", MonthName(period).c_str());
}

// Returns 0, which accepts the entry, and does nothing when no screen is running. The field is not
// used, since the whole row is recomputed whichever amount changed.
int RecomputeLumpSumAdvanceScreen(EntryField*) {
  if (g_screen) {
    ComputeLumpSumAdvance(g_screen);
    RedrawInputFields();
  }
  return 0;
}

// A share that fails the check returns 1 and leaves the computed fields as they were.
int CheckShareAndRecompute(EntryField* field) {
  if (ValidSharePercent(field) != 0) return 1;
  return RecomputeLumpSumAdvanceScreen(field);
}

// Returns 1 when the row was saved, 0 when the user left without saving and -1 on a failure.
int LumpSumAdvanceScreen(LumpSumAdvanceContext* c, int period, int mode) {
  DbfTable* t = LumpSumAdvanceTable();
  if (!c || !c->variant || !t) return -1;
  const LumpSumAdvanceVariant& v = *c->variant;
  const int previous = w4select(-1);
  // Remembered before the preparation, so that both the saving and the dropping of changes address
  // this row.
  const int32_t record = d4recno(t);
  if (PrepareLumpSumAdvancePeriod(c, period, mode) != 0) {
    DropChanges(t, record);
    w4select(previous);
    return -1;
  }
  // Room for two pages of windowRows lines with 78 characters each, and one byte more.
  const int bytes = kPageWidth * v.windowRows * 2;
  char* text = static_cast<char*>(take_mem(static_cast<std::size_t>(bytes) + 1));
  if (!text) {
    DropChanges(t, record);
    return -1;
  }
  EnvLoadBinResource(text, bytes, v.screenPages);
  // Zero bytes become blanks, so a line of the page has a character in all its columns.
  for (int i = 0; i < bytes; ++i)
    if (text[i] == 0) text[i] = ' ';
  const ScreenLayout layout = LayoutOf(v);
  DefinePage(c, layout, 0);
  DefinePage(c, layout, 1);

  // The previous context is put back at the end, so a screen opened from within another leaves the
  // outer one's validation working.
  LumpSumAdvanceContext* outer = g_screen;
  g_screen = c;
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  // The title is copied into the context, so the window's text does not depend on the PrintfQStr
  // result, which the painting of the rates calls for again.
  std::snprintf(c->screenTitle, sizeof c->screenTitle, "%s",
                PrintfQStr(MSGID(kMsgWindowTitle), LumpSumAdvancePeriodName(c, period)));
  const int window = DefineDochodoweWindow(kWindowRow, 0, v.windowRows, kWindowColumns, c->screenTitle, nullptr, 0);
  int result = 0;
  if (window >= 0) {
    w4activate(window);
    int page = 0;
    for (;;) {
      // The help line offers only the key that leads to the other page, so the opposite one is
      // removed at each turn.
      remove_fun_help(page == 0 ? "PgUp" : "PgDn");
      set_fun_help(page == 0 ? "PgDn" : "PgUp", "Zmiana stron", 2);
      PaintPage(c, text, layout, page);
      const int key = build_get_struct(1, c->pages[page], kEntryAttr);
      // F2 ends the screen whatever the answer; declining the question leaves the result at 0 and
      // the changes are dropped below.
      if (key == kKeyF2) {
        if (Pytanie(MSGID(kMsgSaveChanges)) != kKeyEsc) {
          // The mark in INF is set before the write, so that it is stored with the same record.
          set_pass_inf(1, LumpSumAdvanceField("INF"));
          // Saved means both written and flushed; if either fails the result is -1 and no printout
          // follows.
          result = d4write(t, record) == 0 && d4flush(t) == 0 ? 1 : -1;
        }
        break;
      }
      if (key == kKeyEsc) break;
      // Enter and Down on the last field lead to the second page, Up to the first. On the page
      // already reached these keys, like any other, simply show it again.
      if (key == kKeyEnter || key == kKeyDown || key == kKeyPgDn) page = 1;
      if (key == kKeyUp || key == kKeyPgUp) page = 0;
    }
    w4deactivate(window);
    w4close(window);
  } else {
    result = -1;
  }
  remove_help_line();
  g_screen = outer;
  free_mem(&text);
  // After a successful save there is nothing to drop, and the row stays current for the printout.
  if (result != 1) DropChanges(t, record);
  w4select(previous);
  return result;
}
