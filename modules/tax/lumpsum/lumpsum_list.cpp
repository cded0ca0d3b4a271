/*
 * Runs the partner's list of monthly settlement rows and the actions started from it.
 * OpenRyczaltAdvances picks the partner, opens the year's table, makes sure the period rows exist,
 * splits the rental and builds a LumpSumWindowContext, which it publishes as LumpSumContext while
 * the list runs. The filter, cells, key hook and menu actions take no context of their own and
 * find it through that pointer. Actions that compute or print a settlement go through Locked,
 * which holds the table for them and redraws the list at the same row. The context is freed before
 * the table is closed.
 */
#include "modules/tax/lumpsum/lumpsum_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/decl_tables.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_screen.h"
#include "modules/tax/advances/return_items.h"
#include "modules/tax/lumpsum/lumpsum_compute.h"
#include "modules/tax/lumpsum/lumpsum_prints.h"
#include "modules/tax/lumpsum/lumpsum_window.h"
#include "modules/tax/returns/lumpsum_record.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"

namespace {

enum : unsigned { kMsgListTitle = 196 };  // "PODATEK ZRYCZAŁTOWANY za rok %d"

// The menu items, which are also the access rights.
enum : int {
  kRightCompute = 8310, kRightModify = 8321, kRightPrint = 8324, kRightTransfer = 8330, kRightArchive = 8335,
  kRightSettlement = 8325, kRightTabulogram = 8326, kRightArchiveMonth = 8336, kRightArchiveYear = 8337,
};
constexpr int kLumpSumForm = 3;
constexpr int kFilterKeep = 45, kFilterSkip = 40;
constexpr int kKeyAltK = 0x2500, kKeyAltD = 0x2000, kKeyAltM = 0x3200, kKeyAltU = 0x1600;
constexpr int kPanelRows = 10;
constexpr int kPrintOptions = 2304;
// From 2023 the annual returns of the list read the settlement of the year
// before.
constexpr int kFirstYearWithPit38 = 2023;

inline constexpr int (*SidePanel)() = TaxResource<992>;

int WorkingYear() { return EnvCurrent()->workingYear; }
LumpSumWindowContext* Ctx() { return LumpSumContext; }
DbfTable* Table() { return RyczaltTable(); }
double A(const char* name) { return RyczaltAmount(name); }
// Redraws the list at the given record, which the callers note before their action because the
// action may leave the table elsewhere.
int Redisplay(int32_t record) { return browse_call(0, record) == 0 ? 0 : -3; }
int32_t CurrentRecord() { return Table() ? d4recno(Table()) : 0; }

// ---- cells and hooks ---------------------------------------------------------------------

void MonthCell(ScrollCell* cell) {
  const int month = RyczaltMonthOfRow();
  cell->type = 'C';
  cell->length = 7;
  // Indexed by quarter, so month 9 gives entry 2, "III". The names are padded to three characters,
  // which with " kw." fills the seven-character cell.
  static const char* const kQuarters[4] = {"  I", " II", "III", " IV"};
  if (Ctx() && Ctx()->quarterly && IsQuarterEndMonth(month))
    std::snprintf(cell->text, sizeof cell->text, "%s kw.", kQuarters[month / 3 - 1]);
  else
    std::snprintf(cell->text, sizeof cell->text, "  %2i   ", month);
}

void QuarterRevenueScrollCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 12;
  // ComputeLumpSumMonth writes SUT on the other months too, where it is not a quarter's total, so
  // those rows are left blank.
  if (IsQuarterEndMonth(RyczaltMonthOfRow()))
    std::snprintf(cell->text, sizeof cell->text, "%12.2f", A("SUT"));
  else
    std::snprintf(cell->text, sizeof cell->text, "%12s", "");
}

int QuarterRevenueTabuCell(TabuColumn*, TabuValue* value) {
  value->type = 'N';
  value->length = 11;
  value->decimals = 2;
  value->amount = IsQuarterEndMonth(RyczaltMonthOfRow()) ? A("SUT") : 0;
  return 0;
}

// The advance paid: an empty one shows the tax due (the default that F6
// takes over).
void PaidAdvanceDefault(ScrollCell* cell) {
  // Changes the display alone; the row keeps its empty ZAP until the F6 window is confirmed.
  cell->type = 'N';
  cell->length = 11;
  cell->decimals = 0;
  cell->value = RyczaltAmountBlank("ZAP") ? A("RNA") : A("ZAP");
}

// Shows a sum of three fields; the SNA slot it is defined on serves as an anchor for the position.
void RentalRevenueCell(TextCtrlDefinition* c) {
  w4(c->row, c->col, PrintfQStr("%11.2f", A("SNA") + A("BNA") + A("NPU")));
}

// The table holds other partners' rows as well, so the partner is tested first. quartersOnly has
// an effect for a quarterly partner alone, and without a context no row is shown.
int LumpSumRowFilter(intptr_t) {
  const LumpSumWindowContext* c = Ctx();
  if (!c || RyczaltPartnerOfRow() != c->partnerRecord) return kFilterSkip;
  if (!c->quarterly || !c->quartersOnly || IsQuarterEndMonth(RyczaltMonthOfRow())) return kFilterKeep;
  return kFilterSkip;
}

// The current row under its lock for the paid-advance window: an empty ZAP
// takes RNA first; F2 writes it.
void EditPaidAdvance() {
  DbfTable* t = Table();
  const int32_t record = CurrentRecord();
  if (!t || record < 1 || go_and_lock(t, record) != 0) return;
  if (RyczaltAmountBlank("ZAP")) SetRyczaltAmount("ZAP", A("RNA"));
  if (EnterPaidAdvance(RyczaltSlot("ZAP"))) {
    write_and_unlock(t);
  } else {
    // The prefilled ZAP must not reach the table when the user leaves. The change mark is cleared
    // before the lock is released, and going to the record again restores the buffer.
    d4changed(t, 0);
    d4unlock(t);
    d4go(t, record);
  }
}

// Returning 1 means the key has been dealt with here; 0 leaves it to the list.
int LumpSumBrowseKeys(int key) {
  BrowseDefinition* b = CurrentBrowse();
  switch (key) {
    case kKeyF6:
      if (b && EmptyBrowseWarning(b) == 0) {
        const int32_t record = CurrentRecord();
        EditPaidAdvance();
        Redisplay(record);
      }
      return 1;
    case kKeyF8:
      if (Ctx() && Ctx()->quarterly) {
        Ctx()->quartersOnly = !Ctx()->quartersOnly;
        browse_call(0, 0);
      }
      return 1;
    // Rows are never added or deleted here; changing a row is its
    // computation.
    case kKeyIns: case kKeyAltD: case kKeyDel: case kKeyAltU:
      return 1;
    case kKeyAltM:
      // The shortcut does not pass through the menu item, so the right to modify is checked here.
      if (pass_tab_test_and_inform(kRightModify)) LumpSumComputeAction(1);
      return 1;
    case kKeyAltK:
      return hot_keys(key, 27, 0, 27, kRightModify, 27, 0, RyczaltField("INF"));
    default:
      return 0;
  }
}

// An action on a list that shows a row, with the table locked for it (a
// wait given up does nothing); the list redrawn at the row afterwards.
template <typename Action>
int Locked(Action action) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!b || !t || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = CurrentRecord();
  // The record is noted before the lock and gone to again under it, so the action works on that
  // row. If either step fails the action is left out, but the list is still redrawn.
  if (set_lock(t, -1) == 0 && d4go(t, record) == 0) action();
  d4unlock(t);
  return Redisplay(record);
}

// The quarter's last month of a month.
int QuarterEnd(int month) { return ((month + 2) / 3) * 3; }

// ---- the window's definitions ---------------------------------------------------------

void DefineMenus(LumpSumWindowContext* c, int quarterly) {
  const int desk = w4select(-1);
  const int year = WorkingYear();
  c->printMenu = DefineMenuWindow();
  w4select(c->printMenu);
  // The number after the hot key is the argument the action receives: 0 for the month, 1 for the
  // quarter here, and the mode of LumpSumComputeAction for the first two items of the main menu.
  MenuDefineItem(" Rozliczenie ", kRightSettlement, 'm', 0, LumpSumSettlementAction, nullptr);
  if (quarterly) MenuDefineItem(" Rozliczenie kwartał "_cp, kRightSettlement, 'k', 1, LumpSumSettlementAction, nullptr);
  MenuDefineItem(" Rozliczenie rok ", kRightSettlement, 'r', -1, LumpSumYearAction, nullptr);
  MenuDefineItem(" Tabulogram ", kRightTabulogram, 't', 1, browse_drukuj, nullptr);
  c->archiveMenu = DefineLumpSumArchiveMenu(quarterly, LumpSumArchivePrint);
  c->mainMenu = DefineMenuWindow();
  w4select(c->mainMenu);
  MenuDefineItem(" Oblicz ", kRightCompute, 'o', 0, LumpSumComputeAction, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 1, LumpSumComputeAction, nullptr);
  // The item keeps the address of the context's field, so the context has to stay in place as long
  // as the menu exists.
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, nullptr, &c->printMenu);
  MenuDefineItem(" Przelew ", kRightTransfer, 'p', -1, LumpSumTransferAction, nullptr);
  MenuDefineItem(" Archiwum ", kRightArchive, 'a', -1, nullptr, &c->archiveMenu);
  DefineAnnualReturnItems(ReturnItemsMenu::kLumpSum, year);
  w4select(desk);
}

// The slots are taken while the year's table is open, so this must not run before
// OpenRyczaltYearTable.
void DefineColumns(LumpSumWindowContext* c, int quarterly) {
  ResetScrollDefinition(c->columns, sizeof c->columns);
  DefineScrollColumn(RyczaltSlot("MIE"), 0, "miesiąc"_cp)->cell = MonthCell;
  DefineScrollColumn(RyczaltSlot("SUM"), 0, quarterly ? "przychód/mc"_cp : "przychód"_cp);
  if (quarterly) DefineScrollColumn(RyczaltSlot("SUT"), 0, "przychód"_cp)->cell = QuarterRevenueScrollCell;
  DefineScrollColumn(RyczaltSlot("ORZ"), 0, "odl.od przych.");
  DefineScrollColumn(RyczaltSlot("RNA"), 0, "ryczałt należ."_cp);
  DefineScrollColumn(RyczaltSlot("ZAP"), 0, "ryczałt zapł."_cp)->cell = PaidAdvanceDefault;

  ResetTextCtrlDefinition(c->panel, sizeof c->panel);
  // The panel's rows and columns are positions on the SidePanel text and have to move together
  // with it. Rows run from 0 to 9, which is what kPanelRows allows for.
  DefineTextCtrl(0, 65, RyczaltSlot("SNA"), 0)->display = RentalRevenueCell;
  for (int i = 0; i < kLumpSumRates; ++i) DefineTextCtrl(1 + i, 8, RyczaltSlotOf('C', kLumpSumRateSuffix[i]), 0);
  const char* const deductions[6] = {"OST", "OZU", "OIN", "OTP", "DLM", "DLW"};
  for (int k = 0; k < 6; ++k) DefineTextCtrl(3 + k, 65, RyczaltSlot(deductions[k]), 0);
  DefineTextCtrl(9, 64, RyczaltSlot("ZAP"), 0);

  ResetTabuDefinition(c->tabulogram, sizeof c->tabulogram);
  // The groups are numbered in the order of definition, so the quarter's extra column shifts the
  // later ones without leaving a gap.
  int group = 1;
  DefineTabuColumn("m-c", nullptr, RyczaltSlot("MIE"), 0, group++);
  DefineTabuColumn("przychód"_cp, "miesiąc"_cp, RyczaltSlot("SUM"), 0, group++);
  if (quarterly)
    DefineTabuColumn("przychód"_cp, "kwartał"_cp, RyczaltSlot("SUT"), 0, group++)->value = QuarterRevenueTabuCell;
  const struct {
    const char* name;
    const char* description;
    const char* field;
  } columns[] = {{"odliczenia", "od przychodu", "ORA"},      {"odliczone", "od przychodu", "ORZ"},
                 {"ryczałt"_cp, nullptr, "RRY"},              {"ryczałt"_cp, "należny"_cp, "RNA"},
                 {"ryczałt"_cp, "ryczałt zapł."_cp, "ZAP"},  {"przychód"_cp, "ewidencja", "ERA"},
                 {"udział"_cp, "ewidencja", "UDZ"},           {"przychód"_cp, "wspólnik"_cp, "RSR"},
                 {"przychód"_cp, "inne", "IRA"},              {"udział"_cp, "inne", "IUD"},
                 {"przychód"_cp, "wspólnik"_cp, "BIR"},       {"przychód"_cp, "zwolniony", "ZWO"},
                 {"przychód"_cp, "najem", "NPU"}};
  for (const auto& col : columns) DefineTabuColumn(col.name, col.description, RyczaltSlot(col.field), 0, group++);
}

// The partner's row of the month before the working date's month (of
// January in January).
int32_t StartRecord(long partner) {
  const int month = date4month(get_cur_das(0));
  // A working date in March starts at February. A month outside 2 to 12 starts at January.
  const int start = month > 1 && month <= 12 ? month - 1 : 1;
  return PartnerRowOfMonth(partner, start);
}

std::string PartnerName() { return TrimFldsToQStr_(PartnerField("NAZ"), PartnerField("IM1"), nullptr); }

// Runs the list over the open table of the partner in context `c`.
void RunList(LumpSumWindowContext* c, int32_t start) {
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, Table(), nullptr, c->columns, c->mainMenu) != 0) return;
  // No index tag is selected, so the list follows the table's record order and depends on
  // LumpSumRowFilter to pick the rows.
  d4tag_select(Table(), nullptr);
  std::snprintf(c->title, sizeof c->title, "%s", PrintfQStr(MSGID(kMsgListTitle), WorkingYear()));
  // The name comes as a temporary string, so it is copied into the context, which outlasts the
  // browse.
  std::snprintf(c->partnerName, sizeof c->partnerName, "%s", PartnerName().c_str());
  b->title = c->title;
  b->footer = c->partnerName;
  b->printTitle = c->title;
  b->printSubtitle = c->partnerName;
  b->tabuColumns = c->tabulogram;
  b->textControls = c->panel;
  b->textPage = SidePanel;
  b->textPageLines = kPanelRows;
  b->filter = LumpSumRowFilter;
  b->keyHook = LumpSumBrowseKeys;
  b->historyField = RyczaltField("INF");
  add_help_line();
  set_fun_help("F6", "Wpłacona zaliczka"_cp, 1);
  // The F8 hint appears under the same condition as the key works in LumpSumBrowseKeys.
  if (c->quarterly) set_fun_help("F8", "Kwartały / Miesiące"_cp, 2);
  zrob_browse(kPanelRows + 2, kPanelRows + 2, start);
  remove_help_line();
  free_browse(&b);
}

}  // namespace

// Takes the print action as a parameter and passes it the kind: 1 month, 2 quarter, 3 year.
// LumpSumArchivePrint relies on these numbers.
int32_t DefineLumpSumArchiveMenu(int quarterly, MenuAction print) {
  const int previous = w4select(-1);
  const int32_t menu = DefineMenuWindow();
  w4select(menu);
  if (quarterly)
    MenuDefineItem(" Kwartalny ", kRightArchiveMonth, 'k', 2, print, nullptr);
  else
    MenuDefineItem(" Miesięczny "_cp, kRightArchiveMonth, 'm', 1, print, nullptr);
  MenuDefineItem(" Roczny ", kRightArchiveYear, 'r', 3, print, nullptr);
  w4select(previous);
  return menu;
}

int DefineLumpSumWindow(LumpSumWindowContext** out, int quarterly) {
  auto* c = static_cast<LumpSumWindowContext*>(take_mem(sizeof(LumpSumWindowContext)));
  *out = c;
  if (!c) return -1;
  std::memset(static_cast<void*>(c), 0, sizeof *c);
  // The menus start at -1 because FreeLumpSumWindow closes any handle from 0 up; the zeros left by
  // the memset would look like an open window.
  c->mainMenu = c->printMenu = c->archiveMenu = -1;
  c->quarterly = quarterly ? 1 : 0;
  // The partner's row has to be current here, as its code becomes the key by which the rows are
  // filtered and summed.
  c->partnerRecord = static_cast<int32_t>(CurrentPartnerCode());
  c->reliefApplies = PartnerReliefApplies();
  DefineMenus(c, quarterly);
  DefineColumns(c, quarterly);
  return 0;
}

// Accepts a null pointer or an empty context, so it can be called after a failed
// DefineLumpSumWindow. The menus are closed before the memory holding their handles is released.
void FreeLumpSumWindow(LumpSumWindowContext** context) {
  LumpSumWindowContext* c = context ? *context : nullptr;
  if (!c) return;
  for (int32_t* menu : {&c->mainMenu, &c->printMenu, &c->archiveMenu})
    if (*menu >= 0) w4close(*menu);
  free_mem(context);
}

int OpenRyczaltAdvances() {
  const int previous = w4select(-1);
  if (ChoosePartnerByTaxForm(kLumpSumForm) != 1) {
    w4select(previous);
    return 0;
  }
  const long partner = CurrentPartnerCode();
  if (SeekPartnerTaxOffice() < 0) {
    w4select(previous);
    return -1;
  }
  CheckPartnerRelief();
  // Makes the chosen partner's row current again after the relief check, since the flags read
  // next, RE5 first, come from that row. The partner's code serves as the record number.
  d4go(PartnersBinding.table, static_cast<int32_t>(partner));
  const int quarterly = PartnerFlag("RE5") == 'T' ? 1 : 0;
  const int year = WorkingYear();
  if (year >= kFirstYearWithPit38) {
    // The year before's table of the kind is there for the annual returns.
    if (OpenRyczaltYearTable(year - 1, quarterly, 0) != 0) {
      if (RyczaltYearBinding.table) d4close(RyczaltYearBinding.table);
      RyczaltYearBinding.table = nullptr;
      w4select(previous);
      return -1;
    }
    // Both years use the same binding, so it is closed and emptied before the working year's table
    // is opened into it.
    d4close(RyczaltYearBinding.table);
    RyczaltYearBinding.table = nullptr;
  }
  if (OpenRyczaltYearTable(year, quarterly, 0) != 0) {
    if (RyczaltYearBinding.table) d4close(RyczaltYearBinding.table);
    RyczaltYearBinding.table = nullptr;
    w4select(previous);
    return 0;
  }
  DbfTable* t = Table();
  int result = 0;
  if (EnsurePartnerPeriodRecords('N', partner, t, RyczaltField("KOD"), RyczaltField("MIE"), RyczaltField("INF")) ==
      1) {
    // Done before the list opens, so the rows show the rental already split at the limit.
    SplitRentalAtLimit(partner);
    const int32_t start = StartRecord(partner);
    LumpSumWindowContext* c = nullptr;
    if (DefineLumpSumWindow(&c, quarterly) == 0) {
      // The outer context is put back afterwards, so a list opened from within another one leaves
      // the outer list's actions working.
      LumpSumWindowContext* outer = LumpSumContext;
      LumpSumContext = c;
      RunList(c, start);
      LumpSumContext = outer;
    }
    FreeLumpSumWindow(&c);
  }
  d4close(RyczaltYearBinding.table);
  RyczaltYearBinding.table = nullptr;
  w4select(previous);
  return result;
}

// ---- the actions -------------------------------------------------------------------------

int LumpSumComputeAction(int mode) {
  LumpSumWindowContext* c = Ctx();
  if (!c) return 0;
  return Locked([&] {
    const int month = RyczaltMonthOfRow();
    // The limit is looked up for the row's month on each run, because ComputeLumpSumMonth splits
    // the private rental by the value in the context.
    c->privateRentalLimit = PrivateRentalLimitOf(WorkingYear(), month, PartnerFlag("KON"));
    ComputeLumpSumWindow(c, month, mode == 1 ? 1 : 0);
  });
}

// The quarter's settlement can be asked for from any of its rows: from April or May, too, it is
// printed for period 6.
int LumpSumSettlementAction(int quarter) {
  LumpSumWindowContext* c = Ctx();
  if (!c) return 0;
  return Locked([&] {
    const int month = RyczaltMonthOfRow();
    if (quarter == 1)
      PrintLumpSumPeriod(c, QuarterEnd(month));
    else
      PrintLumpSumMonth(c, month);
  });
}

int LumpSumYearAction(int) {
  LumpSumWindowContext* c = Ctx();
  if (!c) return 0;
  return Locked([&] { PrintLumpSumPeriod(c, kLumpSumYearPeriod); });
}

int LumpSumTransferAction(int) {
  LumpSumWindowContext* c = Ctx();
  BrowseDefinition* b = CurrentBrowse();
  if (!c || !b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = CurrentRecord();
  const int month = RyczaltMonthOfRow();
  if (c->quarterly && !IsQuarterEndMonth(month)) {
    Uwaga("Za ten miesiąc nie płacimy ryczałtu!"_cp);
  } else if (A("RNA") >= 0) {
    // A quarterly partner's period is the quarter's number, not its month: June gives 2.
    IssueLumpSumTransfer(c, c->quarterly ? (month + 2) / 3 : month, ROUND(A("RNA"), 0));
  }
  return Redisplay(record);
}

int LumpSumArchivePrint(int kind) {
  LumpSumWindowContext* c = Ctx();
  BrowseDefinition* b = CurrentBrowse();
  if (!c || !b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = CurrentRecord();
  const int month = RyczaltMonthOfRow();
  // A quarter's print is kept under its last month.
  const int form = kind == 2 ? kLumpSumStoredQuarter : kLumpSumStoredMonth;
  const int period = kind == 3 ? kLumpSumYearPeriod : kind == 2 ? QuarterEnd(month) : month;
  const PrintoutKey key{kLumpSumStoredOwner, static_cast<uint8_t>(form), c->partnerRecord, period, WorkingYear()};
  edytuj_i_drukuj_archiwum(Table(), &key, "SUM", "Rozliczenie ryczałtu"_cp, kPrintOptions);
  return Redisplay(record);
}
