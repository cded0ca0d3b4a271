/*
 * Runs the list of a partner's lump-sum tax advances for the working year, one row per month or
 * quarter, with a menu to compute, settle, transfer and print them. RyczaltAdvancesBrowse picks
 * the partner, opens the table, has the period records ensured and builds a context with menus,
 * columns and panel, which RunList then shows. While the list runs, the menu actions and the row
 * filter reach that context through one global pointer, so they do nothing useful outside it. The
 * actions work on the list's current row and then redraw it. Years before 2016 go to the PIT-28
 * list instead.
 */
#include "modules/tax/lumpsum/lumpsum_advance_browse.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/column_report.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/lumpsum/lumpsum_advance_compute.h"
#include "modules/tax/lumpsum/lumpsum_advance_prints.h"
#include "modules/tax/lumpsum/lumpsum_list.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/returns/partner_helpers.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgListTitle = 196,  // "PODATEK ZRYCZAŁTOWANY za rok %d"
  kMsgAdvancesOf = 384, // "Zaliczki dla -"
};

enum : int {
  kRightCompute = 8310, kRightModify = 8321, kRightPaid = 8320, kRightPrint = 8324, kRightSettlement = 8325,
  kRightTabulogram = 8326, kRightTransfer = 8330, kRightArchive = 8335, kRightPit28 = 8340, kRightPit28S = 8341,
};
constexpr int kFirstYear = 2016, kYearWithPit28S = 2018;
constexpr int kPrintOptions = 2304;
constexpr int kKeyAltD = 0x2000, kKeyAltU = 0x1600;

// Set only while RunList is active, because the browse callbacks have no argument for it. The
// actions test it for null before they use it.
LumpSumAdvanceContext* g_context = nullptr;

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfTable* Table() { return LumpSumAdvanceTable(); }
double A(const char* name) { return LumpSumAdvanceAmount(name); }
int32_t CurrentRecord() { return Table() ? d4recno(Table()) : 0; }
// Gives 0 when the field is missing; otherwise the month or quarter number of the current row.
int Period() {
  DbfField* f = LumpSumAdvanceField("MIE");
  return f ? static_cast<int>(f4long(f)) : 0;
}

// ---- cells, panel and hooks ----------------------------------------------------------------

void WholeZloty(ScrollCell* cell, const char* name) { SetScrollCellNumber(cell, LumpSumAdvanceField(name), 10, 0); }
void AdvancePaidCell(ScrollCell* cell) { WholeZloty(cell, "RE2"); }
void TaxDueCell(ScrollCell* cell) { WholeZloty(cell, "RNA"); }

void PanelTotal(TextCtrlDefinition* c, double value) {
  char text[16];
  MemPrintDoubleFmt(text, value, 10, 2u | 0x40u);
  // Cuts the text at the 10 columns of the field, so a longer number cannot overwrite the panel
  // beside it.
  text[10] = 0;
  w4(c->row, c->col, text);
}
// Adds up the single deductions when the panel is drawn instead of showing the stored ORA, to
// whose slot the control is bound.
void PanelRevenueDeductionsTotal(TextCtrlDefinition* c) {
  PanelTotal(c, A("OST") + A("OZU") + A("OIN") + A("OKM") + A("OWM") + A("IRO"));
}
void PanelTaxDeductionsTotal(TextCtrlDefinition* c) { PanelTotal(c, A("DUZ") + A("DIN") + A("DUM")); }

int RowFilter(intptr_t) {
  // Without a context the filter gets -1 in place of a partner code.
  return LumpSumAdvancePartnerFilter(static_cast<intptr_t>(g_context ? g_context->partner : -1));
}

void PrefillAdvancePaid() {
  // Runs as an edit starts, so the amount due is offered as the amount paid: RNA = 340 puts 340 in
  // an empty RE2. Zero counts as not filled in, so a saved zero is replaced at the next edit; any
  // other amount stays.
  if (A("RE2") == 0) SetLumpSumAdvanceAmount("RE2", A("RNA"));
}

int BrowseKeys(int key) {
  switch (key) {
    // The rows are the year's periods: never added or deleted here.
    case kKeyIns: case kKeyAltD: case kKeyDel: case kKeyAltU:
      // Answered here, so these keys do not reach hot_keys.
      return 1;
    default:
      return hot_keys(key, 27, 0, 0, kRightModify, 27, 0, LumpSumAdvanceField("INF"));
  }
}

// Turns a non-zero answer of the browse into -3, the one code the menu actions return for it.
int Redisplay() { return browse_call(0, 0) == 0 ? 0 : -3; }

// An action over the current row with the whole table locked (a wait given
// up does nothing); the list redrawn from its first row.
template <typename Action>
int Locked(Action action) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!b || !t || !g_context || EmptyBrowseWarning(b) != 0) return 0;
  // The record number is taken before the lock and gone back to afterwards, so the action works on
  // the row the user chose. The period is read only after that move.
  const int32_t record = CurrentRecord();
  if (set_lock(t, -1) == 0 && d4go(t, record) == 0) action(Period());
  // Runs also when the lock or the move failed, and before the list is redrawn.
  d4unlock(t);
  return Redisplay();
}

// Items go into the selected window, so each new menu is selected before its items are defined,
// and the caller's window is selected again at the end. The main menu gets the addresses of the
// submenu handles inside the context, so the context must outlive it.
void DefineMenus(LumpSumAdvanceContext* c) {
  const int desk = w4select(-1);
  const bool quarterly = c->periodKind == 'T';
  c->printMenu = DefineMenuWindow();
  w4select(c->printMenu);
  MenuDefineItem(" Rozliczenie ", kRightSettlement, 'r', -1, LumpSumAdvanceSettlementAction, nullptr);
  MenuDefineItem(" Tabulogram ", kRightTabulogram, 't', 1, browse_drukuj, nullptr);
  c->archiveMenu = DefineLumpSumArchiveMenu(quarterly, LumpSumAdvanceArchivePrint);
  c->mainMenu = DefineMenuWindow();
  w4select(c->mainMenu);
  MenuDefineItem(" Oblicz ", kRightCompute, 'o', 0, LumpSumAdvanceComputeAction, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 1, LumpSumAdvanceComputeAction, nullptr);
  MenuDefineItem(" Zaliczka ", kRightPaid, 'z', -1, browse_modyfikuj, nullptr);
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, nullptr, &c->printMenu);
  MenuDefineItem(" Przelew ", kRightTransfer, 'p', -1, LumpSumAdvanceTransferAction, nullptr);
  MenuDefineItem(" Archiwum ", kRightArchive, 'a', -1, nullptr, &c->archiveMenu);
  MenuDefineItem(" PIT-28 ", kRightPit28, '8', 0, Pit28AdvancesMenuItem, nullptr);
  // The item exists for the working year 2018 only.
  if (WorkingYear() == kYearWithPit28S) MenuDefineItem(" PIT-28S ", kRightPit28S, 'S', 1, Pit28AdvancesMenuItem, nullptr);
  w4select(desk);
}

void DefineColumns(LumpSumAdvanceContext* c) {
  const bool quarterly = c->periodKind == 'T';
  ResetScrollDefinition(c->columns, sizeof c->columns);
  DefineScrollColumn(LumpSumAdvanceSlot("MIE"), 0, quarterly ? "kwartał"_cp : "m-c");
  DefineScrollColumn(LumpSumAdvanceSlot("RSR"), 0, "przychód"_cp);
  DefineScrollColumn(LumpSumAdvanceSlot("ORZ"), 0, "odl.od przych.");
  DefineScrollColumn(LumpSumAdvanceSlot("ORY"), 0, "odl.od ryczał."_cp);
  // These two columns replace the default cell, so the tax due and the amount paid show without
  // decimals.
  DefineScrollColumn(LumpSumAdvanceSlot("RNA"), 0, "ryczałt należ."_cp)->cell = TaxDueCell;
  DefineScrollColumn(LumpSumAdvanceSlot("RE2"), 0, "zaliczka zapł."_cp)->cell = AdvancePaidCell;

  ResetTextCtrlDefinition(c->panel, sizeof c->panel);
  auto at = [](int row, int col, const char* name) { DefineTextCtrl(row, col, LumpSumAdvanceSlot(name), 0); };
  // The two panels order their fields differently, so the positions belong to the panel page of
  // the variant: row 6 holds SUI here but PR1 in the other branch. The first layout shows computed
  // deduction totals, the second the stored ORA and ORY.
  if (!c->variantB) {
    at(0, 19, "RE2");
    const char* const revenue[] = {"SHA", "SPR", "SUS", "SUI", "SWZ", "SNI", "SRO", "IR1", "IR2"};
    for (int i = 0; i < 9; ++i) at(3 + i, 20, revenue[i]);
    const char* const deductions[] = {"OST", "OZU", "OIN", "OKM", "OWM", "IRO"};
    for (int i = 0; i < 6; ++i) at(1 + i, 64, deductions[i]);
    DefineTextCtrl(7, 64, LumpSumAdvanceSlot("ORA"), 0)->display = PanelRevenueDeductionsTotal;
    at(9, 64, "DUZ");
    at(10, 64, "DIN");
    at(11, 64, "DUM");
    DefineTextCtrl(12, 64, LumpSumAdvanceSlot("DRA"), 0)->display = PanelTaxDeductionsTotal;
  } else {
    at(0, 18, "RE2");
    const char* const revenue[] = {"SHA", "SPR", "SUS", "PR1", "SNI", "ER2", "SUI", "SWZ", "SRO"};
    for (int i = 0; i < 9; ++i) at(3 + i, 19, revenue[i]);
    const char* const deductions[] = {"OST", "OZU", "IRO", "OIN", "ORA", "OKM", "OWM"};
    for (int i = 0; i < 7; ++i) at(1 + i, 65, deductions[i]);
    at(9, 65, "DUZ");
    at(10, 65, "DIN");
    at(11, 65, "ORY");
  }

  ResetEditCtrlDefinition(c->paid, sizeof c->paid);
  // RE2 is the one field that can be edited in the row; the other amounts are only shown.
  DefineEditCtrl(0, 20, LumpSumAdvanceSlot("RE2"), kEditField);

  ResetTabuDefinition(c->tabulogram, sizeof c->tabulogram);
  const struct {
    const char* name;
    const char* description;
    const char* field;
  } columns[] = {{quarterly ? "kwartał"_cp : "m-c", nullptr, "MIE"},
                 {"przychód"_cp, nullptr, "RSR"},
                 {"odliczenia", "od przychodu", "ORA"},
                 {"odliczone", "od przychodu", "ORZ"},
                 {"ryczałt"_cp, nullptr, "RRY"},
                 {"odliczenia", "od ryczałtu"_cp, "DRA"},
                 {"odliczone", "od ryczałtu"_cp, "ORY"},
                 {"ryczałt"_cp, "należny"_cp, "RNA"},
                 {"zaliczka", nullptr, "RE2"}};
  // Each column gets a number of its own, 1 for MIE up to 9 for RE2.
  int group = 1;
  for (const auto& col : columns)
    DefineTabuColumn(col.name, col.description, LumpSumAdvanceSlot(col.field), 0, group++);
}

std::string PartnerLine() {
  return std::string(EnvFindString(MSGID(kMsgAdvancesOf))) + " " + TrimFldsToQStr_(PartnerField("NAZ"), PartnerField("IM1"), nullptr);
}

void RunList(LumpSumAdvanceContext* c) {
  BrowseDefinition* b = nullptr;
  DbfTable* t = Table();
  // When the browse cannot be allocated the list is skipped silently; the caller still frees the
  // context and closes the table.
  if (allocate_browse(&b, t, LumpSumTaxAdvancesBinding.tags[0], c->columns, c->mainMenu) != 0) return;
  std::snprintf(c->title, sizeof c->title, "%s", PrintfQStr(MSGID(kMsgListTitle), WorkingYear()));
  std::snprintf(c->partnerLine, sizeof c->partnerLine, "%s", PartnerLine().c_str());
  // The browse keeps pointers to these texts, so they live in the context and not in local
  // buffers. Both were cut to the buffer size above.
  b->title = c->title;
  b->footer = c->partnerLine;
  b->printTitle = c->title;
  b->printSubtitle = c->partnerLine;
  // Keeps the rows of other partners out of the list.
  b->filter = RowFilter;
  b->keyHook = BrowseKeys;
  b->modifyStart = PrefillAdvancePaid;
  b->editControls = c->paid;
  b->textControls = c->panel;
  b->textPage = c->variant->panel;
  b->textPageLines = c->variant->panelRows;
  b->tabuColumns = c->tabulogram;
  b->historyField = LumpSumAdvanceField("INF");
  // The edit window holds the panel inside its frame.
  zrob_browse(c->variant->panelRows + 2, c->variant->panelRows + 2, 0);
  free_browse(&b);
}

void CloseTable() {
  if (LumpSumTaxAdvancesBinding.table) d4close(LumpSumTaxAdvancesBinding.table);
  // Clearing the pointer makes a second call harmless and lets the helpers above see that no table
  // is open.
  LumpSumTaxAdvancesBinding.table = nullptr;
}

}  // namespace

// The context is handed out before anything can fail, so the caller frees it after a -1 as well.
int DefineLumpSumAdvanceBrowse(LumpSumAdvanceContext** out, char periodKind) {
  auto* c = static_cast<LumpSumAdvanceContext*>(take_mem(sizeof(LumpSumAdvanceContext)));
  *out = c;
  if (!c) return -1;
  std::memset(static_cast<void*>(c), 0, sizeof *c);
  // The cleared memory would leave 0, which the freeing code takes for an open window; -1 marks a
  // menu not yet made.
  c->mainMenu = c->printMenu = c->archiveMenu = -1;
  // Any kind other than 'T' is taken as monthly, so the rest of the code tests for 'T' alone.
  c->periodKind = periodKind == 'T' ? 'T' : 'N';
  c->variant = LumpSumAdvanceVariantOf(WorkingYear());
  c->variantB = c->variant && c->variant->rentalShared ? 1 : 0;
  c->partner = CurrentPartnerCode();
  if (!c->variant) return -1;
  DefineMenus(c);
  DefineColumns(c);
  return 0;
}

// Accepts a null pointer and a half-built context, closing only the menus that were really
// defined.
void FreeLumpSumAdvanceContext(LumpSumAdvanceContext** context) {
  LumpSumAdvanceContext* c = context ? *context : nullptr;
  if (!c) return;
  for (int32_t* menu : {&c->mainMenu, &c->printMenu, &c->archiveMenu})
    if (*menu >= 0) w4close(*menu);
  free_mem(context);
}

int RyczaltAdvancesBrowse() {
  const bool advances = WorkingYear() >= kFirstYear;
  if (!advances) {
    Uwaga("Ta wersja programu obsługuje ryczałt od roku 2016."_cp);
    // The annual returns of those years are kept all the same: the year's
    // PIT-28 list opens for the partner chosen.
    if (!FindPit28Variant(WorkingYear())) return 0;
  }
  const int previous = w4select(-1);
  if (ChoosePartner(0, 0) != 1) {
    w4select(previous);
    return 0;
  }
  const long partner = CurrentPartnerCode();
  // The window selected on entry is put back here, as on the other ways out after the choice of
  // partner.
  if (SeekPartnerTaxOffice() < 0) {
    w4select(previous);
    return -1;
  }
  if (!advances) {
    Pit28AdvancesMenuItem(0);
    w4select(previous);
    return 0;
  }
  const char kind = PartnerFlag("POK") == 'T' ? 'T' : 'N';
  // The table is closed even after a failed open, since the binding may already hold it.
  if (OpenLumpSumTaxAdvancesTable(0, kind) != 0) {
    CloseTable();
    w4select(previous);
    return 0;
  }
  // The list opens only on the answer 1; any other falls through to closing the table.
  if (EnsurePartnerPeriodRecords(kind, partner, Table(), LumpSumAdvanceField("KOD"), LumpSumAdvanceField("MIE"),
                                 LumpSumAdvanceField("INF")) == 1) {
    LumpSumAdvanceContext* c = nullptr;
    if (DefineLumpSumAdvanceBrowse(&c, kind) == 0) {
      // The former context is put back rather than cleared, so a list opened from within another
      // leaves the outer one working.
      LumpSumAdvanceContext* outer = g_context;
      g_context = c;
      RunList(c);
      g_context = outer;
    }
    FreeLumpSumAdvanceContext(&c);
  }
  CloseTable();
  w4select(previous);
  return 0;
}

int LumpSumAdvanceComputeAction(int code) {
  // Oblicz and Modyfikuj share this action; they are defined with 0 and 1, and only 1 sets the
  // last argument.
  return Locked([&](int period) { RunLumpSumAdvancePeriod(g_context, period, 0, code == 1 ? 1 : 0); });
}

int LumpSumAdvanceSettlementAction(int) {
  return Locked([&](int period) { RunLumpSumAdvancePeriod(g_context, period, 1, 0); });
}

int LumpSumAdvanceTransferAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_context || !b || EmptyBrowseWarning(b) != 0) return 0;
  // A negative tax due issues no transfer, while zero still does. The amount is rounded to whole
  // zloty: 340.40 goes out as 340. Unlike computing, this does not lock the table.
  if (A("RNA") >= 0) IssueLumpSumAdvanceTransfer(g_context, Period(), ROUND(A("RNA"), 0));
  return Redisplay();
}

int LumpSumAdvanceArchivePrint(int code) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_context || !b || EmptyBrowseWarning(b) != 0) return 0;
  // Code 2 asks for the stored quarter. Code 3 keeps the month kind but replaces the row's period
  // with the one for the whole year. Any other code is the month of the current row.
  const int kind = code == 2 ? kLumpSumAdvanceStoredQuarter : kLumpSumAdvanceStoredMonth;
  const int period = code == 3 ? kLumpSumAdvanceYearPeriod : Period();
  // Partner and year are both part of the key, so the same period of another year is a different
  // printout.
  const PrintoutKey key{kLumpSumAdvanceStoredOwner, static_cast<uint8_t>(kind), static_cast<int32_t>(g_context->partner),
                        period, WorkingYear()};
  edytuj_i_drukuj_archiwum(Table(), &key, "SUM", "Rozliczenie ryczałtu"_cp, kPrintOptions);
  return Redisplay();
}
