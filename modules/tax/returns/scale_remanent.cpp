/*
 * Runs two browse windows over tables of the working year, the income tax scale and the
 * stock-taking amounts, and checks a partner's percentage share. Each window describes its menu,
 * columns and controls in local arrays, hands them to a browse, stays in zrob_browse until the
 * user leaves, and then frees the browse, closes the menu and reselects the earlier window.
 * Modifying the scale replaces the whole table and enters it anew, while the stock-taking rows are
 * edited in place. The lower bounds of a scale are checked against a file-level variable that must
 * be reset before each new pass.
 */
#include "modules/tax/returns/scale_remanent.h"

#include <cstdlib>
#include <string>

#include "common/decl/decl_tables.h"
#include "common/fields.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

constexpr unsigned kMsgNewScale = 63;          // "Czy założyć nową tabelę podatkową?"
constexpr unsigned kMsgBoundNotHigher = 127;   // "Dolna granica zakresu musi być wyższa od ostatnio wprowadzonej."
constexpr unsigned kMsgNegativeRate = 222;     // "Stopa procentowa nie może być ujemna!"
constexpr unsigned kMsgScaleTitle = 240;       // "Tabela podatku dochodowego %d"
constexpr unsigned kMsgShareAbove100 = 246;    // "Udział wspólnika nie może być wyższy niż 100 %"
constexpr unsigned kMsgRemanentTitle = 386;    // "Zestawienie remanentów"
constexpr unsigned kMsgBelowZero = 50133;      // "Wartość nie może być mniejsza od zera."

// The rows of the two panes' pages (the pane window adds its frame's two
// rows to them) and of their add/modify forms.
constexpr int kScalePaneRows = 3, kRemanentPaneRows = 2;
constexpr int kPaneFrameRows = 2;

// The browse's own keys: 27 switches an action off.
constexpr int kOff = 27;
// The same number as the " Modyfikuj " item of the RemanentList menu.
constexpr int kRightRemanentModify = 8510;

// Fields of the two tables, in their definition order.
DbfField** Pods() { return &TaxScaleBinding.fields[0]; }
// These accessors return the address of the binding's slot, not the field itself, so whoever keeps
// it finds the field the slot holds at that moment, also after the table has been closed and
// opened again.
DbfField** Poda() { return &TaxScaleBinding.fields[1]; }
DbfField** Proc() { return &TaxScaleBinding.fields[2]; }
DbfField** Mie() { return &StockTakingBinding.fields[0]; }
DbfField** Rem() { return &StockTakingBinding.fields[1]; }
DbfField** Inf() { return &StockTakingBinding.fields[2]; }

// The number an amount entry field holds.
double EntryAmount(const EntryField* field) { return std::atof(Trim(EntryText(field)).c_str()); }

// A menu window with the items; the current window stays current.
struct MenuLine {
  const char* text;
  int id;
  int letter;
  MenuAction action;
};
// Returns a negative number when no window could be made; the callers then skip the browse and
// have no menu to close.
int BuildMenu(std::initializer_list<MenuLine> items) {
  int current = w4select(-1);
  int menu = DefineMenuWindow();
  if (menu >= 0) {
    w4select(menu);
    for (const MenuLine& m : items) MenuDefineItem(m.text, m.id, m.letter, 0, m.action, nullptr);
  }
  w4select(current);
  return menu;
}

// ---- the tax scale ------------------------------------------------------------------

// The last lower bound accepted in this pass of " Modyfikuj " (-1 before the
// first).
double g_lastLowerBound = -1;

// Returns 0 to accept the entry and -1 to refuse it after telling the user why. With 20000
// accepted before, 10000 is refused.
int ValidLowerBound(EntryField* field) {
  double bound = EntryAmount(field);
  if (bound < 0) {
    Uwaga(MSGID(kMsgBelowZero));
    return -1;
  }
  if (bound < g_lastLowerBound) {
    Uwaga(MSGID(kMsgBoundNotHigher));
    return -1;
  }
  // Only an accepted bound is remembered, so a refused entry does not move the limit for the next
  // attempt.
  g_lastLowerBound = bound;
  return 0;
}

int ValidRate(EntryField* field) {
  if (EntryAmount(field) < 0) {
    Uwaga(MSGID(kMsgBelowZero));
    return -1;
  }
  return 0;
}

// All three actions are switched off here, leaving the menu's " Modyfikuj " as the way to change
// the scale.
int ScaleKeys(int key) { return hot_keys(key, kOff, 0, kOff, 0, kOff, 0, nullptr); }

// " Modyfikuj ": the old scale's file deleted, the new one entered.
int NewTaxScale(int) {
  // Esc is the only answer that stops here; any other goes on to delete the existing scale.
  if (Pytanie(MSGID(kMsgNewScale)) == kKeyEsc) return 0;
  BrowseDefinition* b = CurrentBrowse();
  // The table is closed before its file is deleted, and the pointer is cleared so that nothing
  // reaches the closed table through the binding.
  if (TaxScaleBinding.table) d4close(TaxScaleBinding.table);
  TaxScaleBinding.table = nullptr;
  if (DeleteTaxScaleTable() != 0 || OpenTaxScaleTable(false) != 0) return -1;
  // The running browse keeps two pointers of its own to the table. Both still refer to the closed
  // one and must be moved to the new one before the browse is called again.
  if (b) {
    b->table = TaxScaleBinding.table;
    b->relation.table = TaxScaleBinding.table;
  }
  browse_call(0, 0);
  // Starts a new pass: -1 lies below each bound the check accepts, so a first bound of 0 goes
  // through.
  g_lastLowerBound = -1;
  return browse_dopisz(0);
}

// ---- the remanent -------------------------------------------------------------------

int RemanentKeys(int key) {
  return hot_keys(key, kOff, 0, 0, kRightRemanentModify, kOff, 0, *Inf());
}

}  // namespace

int TaxScaleWindow() {
  const int remembered = w4select(-1);
  int menu = BuildMenu({{" Modyfikuj ", 8410, 'm', NewTaxScale}});
  // One entry more than the columns defined; the spare stays as the reset leaves it. Enlarge the
  // array when adding a column, and likewise the control arrays below.
  ScrollColumn columns[4];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Pods(), kScrollGrouped, "dolna granica zakresu"_cp);
  DefineScrollColumn(Poda(), kScrollGrouped, "wartość stała podatku"_cp);
  DefineScrollColumn(Proc(), 0, "stopa [%]");
  TextCtrlDefinition texts[4];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 23, Pods(), kTextCtrlGrouped);
  DefineTextCtrl(1, 23, Poda(), kTextCtrlGrouped);
  DefineTextCtrl(2, 23, Proc(), 0);
  // The entry controls use the same row and column numbers as the display controls above, so a
  // moved field has to be changed in both sets.
  EditCtrlDefinition edits[4];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 23, Pods(), kEditField | kEditFormatted)->valid = ValidLowerBound;
  DefineEditCtrl(1, 23, Poda(), kEditField | kEditFormatted);
  DefineEditCtrl(2, 23, Proc(), kEditField)->valid = ValidRate;
  const std::string title = PrintfQStr(MSGID(kMsgScaleTitle), EnvCurrent()->workingYear);
  BrowseDefinition* b = nullptr;
  if (menu >= 0 && allocate_browse(&b, TaxScaleBinding.table, nullptr, columns, menu) == 0) {
    // The browse receives pointers into `title` and the local arrays, so these must outlive it; it
    // is freed before the function returns.
    b->title = title.c_str();
    b->printTitle = title.c_str();
    b->textControls = texts;
    b->editControls = edits;
    b->textPage = TaxScalePane;
    b->textPageLines = kScalePaneRows;
    b->keyHook = ScaleKeys;
    g_lastLowerBound = -1;
    // Returns only when the user leaves the window. The pane takes three rows of content and two
    // of frame, five in all.
    zrob_browse(kScalePaneRows + kPaneFrameRows, kScalePaneRows, 0);
    free_browse(&b);
  }
  if (menu >= 0) w4close(menu);
  w4select(remembered);
  return 0;
}

int RemanentList() {
  const int remembered = w4select(-1);
  int menu = BuildMenu({{" Modyfikuj ", 8510, 'm', browse_modyfikuj}, {" Drukuj ", 8520, 'r', browse_drukuj}});
  ScrollColumn columns[3];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Mie(), 0, "m-c");
  DefineScrollColumn(Rem(), kScrollGrouped, "remanent");
  TextCtrlDefinition texts[3];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 18, Mie(), 0);
  DefineTextCtrl(1, 18, Rem(), kTextCtrlGrouped);
  EditCtrlDefinition edits[2];
  ResetEditCtrlDefinition(edits, sizeof edits);
  // Only the amount has an entry control, so the month is shown but cannot be edited; the amount
  // keeps row 1, as in the display controls.
  DefineEditCtrl(1, 18, Rem(), kEditField | kEditFormatted);
  TabuColumn tabu[3];
  ResetTabuDefinition(tabu, sizeof tabu);
  DefineTabuColumn("m-c", nullptr, Mie(), 0, 1);
  DefineTabuColumn("wartość"_cp, "remanentu", Rem(), 0, 2);
  const std::string title = std::string(RcQStr(kMsgRemanentTitle)) + " " + std::to_string(EnvCurrent()->workingYear);
  BrowseDefinition* b = nullptr;
  if (menu >= 0 && allocate_browse(&b, StockTakingBinding.table, nullptr, columns, menu) == 0) {
    b->title = title.c_str();
    b->printTitle = title.c_str();
    b->textControls = texts;
    b->editControls = edits;
    b->tabuColumns = tabu;
    b->textPage = RemanentPane;
    b->textPageLines = kRemanentPaneRows;
    // The field in the third slot of the table serves as the browse's history field and is also
    // passed to hot_keys in RemanentKeys.
    b->historyField = *Inf();
    b->keyHook = RemanentKeys;
    zrob_browse(kRemanentPaneRows + kPaneFrameRows, kRemanentPaneRows, 0);
    free_browse(&b);
  }
  if (menu >= 0) w4close(menu);
  w4select(remembered);
  return 0;
}

// Returns the text to show, or null when the share is acceptable. Both limits are allowed: 0 and
// 100 pass, -0.5 and 100.01 each get their own message.
const char* SharePercentRefusal(double share) {
  if (share < 0) return MSGID(kMsgNegativeRate);
  if (share > 100) return MSGID(kMsgShareAbove100);
  return nullptr;
}

// The entry-field form of the check above: it shows the refusal and returns -1, which keeps the
// validator convention of ValidLowerBound and ValidRate.
int ValidSharePercent(EntryField* field) {
  if (const char* refusal = SharePercentRefusal(EntryAmount(field))) {
    Uwaga(refusal);
    return -1;
  }
  return 0;
}
