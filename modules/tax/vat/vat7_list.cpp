// The VAT returns list of the working year: the browse of the VAT-7 family
// (one record per period) or of the JPK_V7 declaration records (one per
// month and correction), its menu and its actions.
#include "modules/tax/vat/vat7_list.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/payments/payment_orders.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/baddebt/baddebt_list.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/returns/vat/vat_tax_order.h"
#include "modules/tax/vat/jpk_v7_list.h"
#include "modules/tax/vat/sales_structure.h"
#include "modules/tax/vat/vat7_compute.h"
#include "modules/tax/vat/vat7_window.h"
#include "modules/tax/vat7print/vat7_print.h"
#include "modules/tax/vat7xml/vat7_xml.h"

using namespace vat7f;

// The list's own screen data: its columns, panels, tabulogram and menus.
struct Vat7ScreenState {
  ScrollColumn columns[12];
  TextCtrlDefinition panel[12];
  TabuColumn report[10];
  char title[96];
  int32_t menuWindow = -1;       // the list's menu bar
  int32_t printMenuWindow = -1;  // the " Drukuj " submenu
};

namespace {

enum : unsigned {
  kMsgFrom2013 = 236,          // "Ta wersja programu obsługuje deklaracje od roku 2013."
  kMsgRunJpk = 415,            // "Uruchom JPK VAT-7."
  kMsgVat7UpToSeptember = 421, // "VAT-7 obowiązuje do września 2020."
  kMsgVat7KUpToQ3 = 422,       // "VAT-7K obowiązuje do III kw. 2020."
  kMsgTitleJpkMonthly = 420,   // "Miesięczne rozliczenie VAT %d (JPK_V7M)"
  kMsgTitleJpkQuarterly = 419, // "Kwartalne rozliczenie VAT %d (JPK_V7K)"
  kMsgTitleMonthly = 146,      // "Miesięczne rozliczenie VAT %d"
  kMsgTitleQuarterly = 141,    // "Kwartalne rozliczenie VAT %d"
  kMsgSavePaid = 490,          // "Czy zapisać wpłatę?"
  kMsgOrderMonth = 249,        // "VAT-7 za m-c %d  NIP:%s"
  kMsgOrderQuarter = 251,      // "VAT-7K za kwartał %d  NIP:%s"
};

constexpr int kFirstYear = 2013;
// The last year of the VAT-7 family and its last periods.
constexpr int kLastVat7Year = 2020, kLastVat7Month = 9, kLastVat7Quarter = 3;
constexpr int kJpkPanelRows = 5, kVat7PanelRows = 7;
constexpr int kKeyAltK = 0x2500, kKeyCtrlZ = 26, kKeyAltD = 0x2000, kKeyAltM = 0x3200, kKeyAltU = 0x1600;
constexpr char kMarkCharacter = static_cast<char>(157);

// The panes under the list: the VAT-7 family's and the JPK records'.
inline constexpr int (*Vat7Pane)() = TaxResource<845>;
inline constexpr int (*JpkPane)() = TaxResource<846>;

VatReturnRecord g_returns{};
Vat7ListState* g_state = nullptr;

Vat7ReturnRecord* Rec() { return &g_returns; }
DbfTable* Table() { return g_returns.table; }
DbfField** Slot(int16_t f) { return &g_returns.fields[f]; }
int Year() { return EnvCurrent()->workingYear; }
long Whole(int16_t f) { return std::lround(Vat7Amount(Rec(), f)); }
char StatusAt(int position) {
  DbfField* f = Vat7Field(Rec(), B(2));
  return f && static_cast<int>(f4len(f)) > position ? f4ptr(f)[position] : ' ';
}
bool HasDeclarationPart(const Vat7ListState* s, int month) { return !s->jpk || !s->quarterly || IsQuarterEndMonth(month); }

// ---- cells of the list and of its pane ------------------------------------------------

void MarkCell(ScrollCell* cell, int position, bool showStatus) {
  cell->type = 'C';
  cell->length = 2;
  char c = StatusAt(position);
  cell->text[0] = ' ';
  cell->text[1] = c == 'T' ? kMarkCharacter : (showStatus ? c : ' ');
  cell->text[2] = 0;
}
void ExportedMarkColumn(ScrollCell* cell) { MarkCell(cell, 0, true); }
void SentMarkColumn(ScrollCell* cell) { MarkCell(cell, 1, false); }
void ReceiptMarkColumn(ScrollCell* cell) { MarkCell(cell, 2, false); }

void PaintAmount(TextCtrlDefinition* c, double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%10.0f", value);
  w4(c->row, c->col, text);
}
void SalesCorrectionSum(TextCtrlDefinition* c) { PaintAmount(c, Whole(O(59)) + Whole(O(60)) + Whole(O(61))); }
void PurchaseCorrectionSum(TextCtrlDefinition* c) { PaintAmount(c, Whole(O(63)) + Whole(O(65))); }
void RefundTermText(TextCtrlDefinition* c) {
  static const char* const kTerms[] = {"1. VAT", "2. w terminie 25 dni", "3. w terminie 60 dni",
                                       "4. w terminie 180 dni", "5. w terminie 15 dni", "6. w terminie 40 dni"};
  char text[24];
  long term = Whole(K(2));
  std::snprintf(text, sizeof text, "%-21s", Whole(O(43)) > 0 && term >= 1 && term <= 6 ? kTerms[term - 1] : "");
  w4(c->row, c->col, text);
}
void PeriodText(TextCtrlDefinition* c) {
  char text[24];
  int period = f4int(Vat7Field(Rec(), MIE));
  std::snprintf(text, sizeof text, "%-14s", g_state && g_state->quarterly ? QuarterRoman(period)
                                                                           : (period >= 1 && period <= 12 ? MonthTable[period - 1].name : ""));
  w4(c->row, c->col, text);
}

// ---- the menus ----------------------------------------------------------------------------

int PaidVatDialog();
int RunAction(int code) { return RunVat7Action(code); }

// The period of the pointed return for its prints: the month, or the
// quarter of a quarterly return (a JPK_V7K record of the quarter's last
// month); 0 for a JPK_V7K month without a declaration.
int PrintedPeriod() {
  int period = f4int(Vat7Field(Rec(), MIE));
  if (g_state->jpk && g_state->quarterly) period = IsQuarterEndMonth(period) ? period / 3 : 0;
  return period;
}
int PrintReturnFromList(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0 || !g_state) return 0;
  if (int period = PrintedPeriod(); period > 0) PrintVat7Return(period);
  return browse_call(0, d4recno(Table()));
}
int ReprintStoredReturn(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0 || !g_state) return 0;
  if (int period = PrintedPeriod(); period > 0) ReprintVat7Archive(period);
  return browse_call(0, d4recno(Table()));
}
int WriteVat7XmlFromList(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  WriteVat7Xml(0);
  return browse_call(0, d4recno(Table()));
}
int SalesStructureItem(int family) {
  SalesStructureList(family);
  return browse_call(0, d4recno(Table()));
}

int PayFromList(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0 || !g_state) return 0;
  int period = f4int(Vat7Field(Rec(), MIE));
  if (g_state->jpk && g_state->quarterly) {
    if (!IsQuarterEndMonth(period)) return 0;
    period = (period + 2) / 3;
  }
  Vat7PaymentOrder(period);
  return browse_call(0, d4recno(Table()));
}

void DefineVat7ListMenus(Vat7ListState* s) {
  int desk = Desktop.currentWindow;
  s->screen->printMenuWindow = DefineMenuWindow();
  w4select(s->screen->printMenuWindow);
  MenuDefineItem(" Deklarację "_cp, 8233, 'd', s->jpk, PrintReturnFromList, nullptr);
  MenuDefineItem(" Archiwum ", 8232, 'a', -1, ReprintStoredReturn, nullptr);
  MenuDefineItem(" Tabulogram ", 8231, 't', -1, browse_drukuj, nullptr);
  s->screen->menuWindow = DefineMenuWindow();
  w4select(s->screen->menuWindow);
  if (s->jpk) {
    MenuDefineItem(" Dopisz ", 8201, 'd', kVat7AddJpk, RunAction, nullptr);
    MenuDefineItem(" Modyfikuj ", 8202, 'm', kVat7ModifyJpk, RunAction, nullptr);
    MenuDefineItem(" Export ", 8203, 'e', -1, ExportJpkV7FromList, nullptr);
    MenuDefineItem(" Usuń "_cp, 8205, 'u', -1, DeleteJpkV7Return, nullptr);
    MenuDefineItem(" JPK_VAT ", 8204, 'j', -1, JpkVatRegisterView, nullptr);
  } else {
    MenuDefineItem(" Oblicz ", 8210, 'o', kVat7Compute, RunAction, nullptr);
    MenuDefineItem(" Modyfikuj ", 8220, 'm', kVat7Modify, RunAction, nullptr);
    MenuDefineItem(" Export ", 8260, 'e', 0, WriteVat7XmlFromList, nullptr);
  }
  MenuDefineItem(" Przelew ", 8240, 'p', -1, PayFromList, nullptr);
  MenuDefineItem(" Drukuj ", 8230, 'r', -1, nullptr, &s->screen->printMenuWindow);
  // Every letter of " Kor.rok " but k is another item's in the VAT-7 list:
  // it takes k, and " Korekty " the t.
  MenuDefineItem(" Kor.rok ", 8250, 'k', s->jpk, SalesStructureItem, nullptr);
  MenuDefineItem(" Korekty ", 8270, 't', s->jpk, BadDebtCorrectionsList, nullptr);
  w4select(desk);
}

// ---- the browse's tables ------------------------------------------------------------------

void DefineColumns(Vat7ListState* s, Vat7ScreenState* v) {
  ResetScrollDefinition(v->columns, sizeof v->columns);
  if (s->jpk) {
    DefineScrollColumn(Slot(MIE), 0, "m-c");
    DefineScrollColumn(Slot(K(3)), 0, "nr kor");
    DefineScrollColumn(Slot(B(2)), kScrollFixedWidth, "exp")->cell = ExportedMarkColumn;
    DefineScrollColumn(Slot(B(2)), kScrollFixedWidth, "wys")->cell = SentMarkColumn;
    DefineScrollColumn(Slot(B(2)), kScrollFixedWidth, "UPO")->cell = ReceiptMarkColumn;
    DefineScrollColumn(Slot(O(24)), kScrollLong, "należny"_cp);
    DefineScrollColumn(Slot(O(37)), kScrollLong, "naliczony");
    DefineScrollColumn(Slot(O(40)), kScrollLong, "do zapłacenia"_cp);
    DefineScrollColumn(Slot(O(73)), kScrollLong, "zapłacony"_cp);
    DefineScrollColumn(Slot(P(25)), kScrollLong, "VAT w koszty");
  } else {
    DefineScrollColumn(Slot(MIE), 0, s->quarterly ? "kwartał"_cp : "m-c");
    DefineScrollColumn(Slot(O(24)), kScrollLong, "należny"_cp);
    DefineScrollColumn(Slot(O(37)), kScrollLong, "naliczony");
    DefineScrollColumn(Slot(O(40)), kScrollLong, "do zapłacenia"_cp);
    DefineScrollColumn(Slot(O(47)), kScrollLong, "przeniesienie");
    DefineScrollColumn(Slot(P(25)), kScrollLong, "VAT w koszty");
  }

  ResetTextCtrlDefinition(v->panel, sizeof v->panel);
  if (s->jpk) {
    DefineTextCtrl(0, 20, Slot(DAT), 0);
    DefineTextCtrl(1, 35, Slot(O(59)), 0)->display = SalesCorrectionSum;
    DefineTextCtrl(1, 62, Slot(O(63)), 0)->display = PurchaseCorrectionSum;
    DefineTextCtrl(2, 35, Slot(O(38)), 0);
    DefineTextCtrl(2, 62, Slot(O(41)), 0);
    DefineTextCtrl(3, 20, Slot(K(2)), 0)->display = RefundTermText;
    DefineTextCtrl(3, 62, Slot(O(43)), 0);
    DefineTextCtrl(4, 62, Slot(O(47)), 0);
  } else {
    DefineTextCtrl(0, 20, Slot(MIE), 0)->display = PeriodText;
    DefineTextCtrl(1, 62, Slot(O(59)), 0)->display = SalesCorrectionSum;
    DefineTextCtrl(2, 62, Slot(O(69)), 0);
    DefineTextCtrl(3, 62, Slot(O(71)), 0);
    DefineTextCtrl(4, 62, Slot(O(38)), 0);
    DefineTextCtrl(5, 62, Slot(O(41)), 0);
    DefineTextCtrl(6, 62, Slot(O(43)), 0);
  }

  ResetTabuDefinition(v->report, sizeof v->report);
  int group = 1;
  DefineTabuColumn(s->quarterly ? "kwartał"_cp : "m-c", nullptr, Slot(MIE), 0, group++);
  DefineTabuColumn("kor.", nullptr, Slot(K(3)), 0, group++);
  DefineTabuColumn("należny"_cp, nullptr, Slot(O(24)), 0, group++);
  DefineTabuColumn("naliczony", nullptr, Slot(O(37)), 0, group++);
  DefineTabuColumn("do zapłacenia"_cp, nullptr, Slot(O(40)), 0, group++);
  DefineTabuColumn("przeniesienie", nullptr, Slot(O(47)), 0, group++);
  DefineTabuColumn("VAT w koszty", nullptr, Slot(P(25)), 0, group++);
  DefineTabuColumn("zwrot", nullptr, Slot(O(43)), 0, group++);
}

// Ins, Alt+D, Alt+M, Del and Alt+U do nothing here (records are added,
// changed and deleted through the menu); Alt+K shows the stamp; Ctrl+Z the
// paid amount.
int Vat7ListHotKeys(int key) {
  switch (key) {
    case kKeyIns: case kKeyAltD: case kKeyAltM: case kKeyDel: case kKeyAltU:
      return 1;
    case kKeyAltK:
      return hot_keys(key, 27, 0, 27, 0, 27, 0, Vat7Field(Rec(), INF));
    case kKeyCtrlZ:
      PaidVatDialog();
      return 1;
    default:
      return 0;
  }
}

// The paid amount of the pointed return (Ctrl+Z).
int PaidVatDialog() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || b->empty || !Table()) return 0;
  DbfTable* t = Table();
  int32_t rec = d4recno(t);
  // Held from the reading to the write, as the returns' window holds it.
  if (go_and_lock(t, rec) != 0) return browse_call(0, rec);
  WigetDefinition controls[6];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(0, 1, "Do wpłaty wg deklaracji:"_cp, 0, kWigetLabel);
  DefineWigetEx(0, 27, Slot(O(40)), 0, kWigetField | kWigetReadOnly);
  DefineWigetEx(1, 1, "Kwota zapłacona:"_cp, 0, kWigetLabel);
  DefineWigetEx(1, 27, Slot(O(73)), 0, kWigetField);
  if (RunListDialog(12, 20, 4, 42, "VAT ZAPŁACONY"_cp, controls) == kDlgAccepted) {
    write_and_unlock(t);
  } else {
    d4changed(t, 0);
    d4go(t, rec);
    d4unlock(t);
  }
  return browse_call(0, rec);
}

// The record the VAT-7 list starts on: the working date's period.
int32_t StartRecord(const Vat7ListState* s) {
  if (s->jpk) return 0;
  int month = date4month(get_cur_das(0));
  int period = s->quarterly ? (month + 2) / 3 : month;
  return period >= 1 && period <= d4reccount(Table()) ? period : 0;
}

// The amount carried into a new JPK record and its own fields, in the
// buffer before it is appended.
void PrepareNewJpkRecord(Vat7ListState* s) {
  DbfTable* t = Table();
  int32_t count = d4reccount(t);
  d4blank(t);
  f4assign_int(Vat7Field(Rec(), ROK), Year());
  f4assign_int(Vat7Field(Rec(), MIE), s->chosenMonth);
  f4assign_int(Vat7Field(Rec(), K(3)), s->chosenCorrection);
  f4assign_long(Vat7Field(Rec(), REC), count + 1);
  f4assign(Vat7Field(Rec(), DAT), get_cur_das(0));
  NewJpkV7Declaration(s);
  d4changed(t, 0);
}

}  // namespace

VatReturnRecord& Vat7Returns() { return g_returns; }

Vat7ListState* CurrentVat7ListState() { return g_state; }

int RunVat7Action(int code) {
  Vat7ListState* s = g_state;
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!s || !b || !t) return 0;
  s->recompute = 1;
  s->action = code;
  // Every action but adding works on the pointed record.
  if (code != kVat7AddJpk && EmptyBrowseWarning(b) != 0) return 0;
  const int year = Year();
  int month = 0;
  if (s->jpk) {
    if (code == kVat7AddJpk) {
      if (AskReturnMonth(s) != 0) return browse_call(0, d4recno(t));
      {
        WaitMessage wait("Przygotowanie danych."_cp, nullptr, true, false);
        PrepareNewJpkRecord(s);
        if (lock_and_append(t, nullptr, nullptr) != 0) return browse_call(0, 0);
      }
    } else {
      s->chosenMonth = f4int(Vat7Field(Rec(), MIE));
      s->chosenCorrection = f4int(Vat7Field(Rec(), K(3)));
      if (StatusAt(2) == 'T') {
        MessageWindow(kMwWarning, "Plik JPK został już wysłany do M.F. i pobrano UPO!"_cp,
                      "Nie można go modyfikować."_cp, nullptr);
        return 0;
      }
      if (StatusAt(1) == 'T' &&
          MessageWindow(kMwQuestion | kMwYesEsc, "Plik JPK został już wysłany do M.F.!"_cp,
                        "Czy na pewno chcesz go modyfikować?"_cp, nullptr) == kKeyEsc)
        return 0;
    }
    month = s->chosenMonth;
    s->period = s->quarterly ? (month + 2) / 3 : month;
  } else {
    s->period = f4int(Vat7Field(Rec(), MIE));
    if (year == kLastVat7Year && s->period > (s->quarterly ? kLastVat7Quarter : kLastVat7Month)) {
      MessageWindow(kMwWarning, MSGID(s->quarterly ? kMsgVat7KUpToQ3 : kMsgVat7UpToSeptember), MSGID(kMsgRunJpk),
                    nullptr);
      return 0;
    }
    month = s->quarterly ? s->period * 3 : s->period;
  }
  s->variant = SelectVatFormVariant(year, s->quarterly, s->period);
  s->form = FindVat7Variant(year, s->quarterly, s->period);
  s->record = Rec();
  const int32_t rec = d4recno(t);
  // The pointed return is this station's from here to the end of its
  // window, as a list holds the record it changes: another station that
  // changes it waits, and this one waits until the other's change is saved
  // and then reads it (Esc in the wait gives the action up).
  if (code != kVat7AddJpk && go_and_lock(t, rec) != 0) return browse_call(0, rec);

  if (s->jpk) {
    if (code == kVat7AddJpk) {
      if (Whole(L(1)) == 0)
        SetVat7Amount(Rec(), L(1), AskSalesShare(year, s->chosenMonth, 0, s->kind, s->chosenCorrection, Rec()));
    } else if (JpkVatRowsExist(s->chosenMonth, s->chosenCorrection) &&
               Pytanie("Czy aktualizować ewidencję VAT?"_cp) == kKeyEsc) {
      s->recompute = 0;
    }
    s->shareFraction = Vat7Amount(Rec(), L(1)) * 0.01;
    if (s->recompute) {
      WaitMessage wait("Przygotowanie danych."_cp, nullptr, true, false);
      if (OpenVatRegisterTables() == 0) {
        if (HasDeclarationPart(s, month)) {
          ComputeVat7Return(s);
        } else {
          bool corrections = Pytanie("Czy dodać korekty za złe długi?"_cp) != kKeyEsc;
          if (PrepareJpkV7Rows(s, corrections ? 1 : 0, 0, 1) == 0)
            ExportJpkV7Xml(s->chosenMonth, s->chosenCorrection, 0, 1, 1);
        }
        CloseVatRegisterTables();
      }
      set_pass_inf(code == kVat7ModifyJpk ? 1 : 0, Vat7Field(Rec(), INF));
      d4changed(t, 1);
      write_and_unlock(t);
    }
  }
  if (HasDeclarationPart(s, month)) {
    // The JPK recomputation above wrote the record and let it go.
    if (go_and_lock(t, rec) != 0) return browse_call(0, rec);
    int saved = RunVat7EntryWindow(s, code);
    // Without its returns table (it could not be opened again) the list ends.
    if (!Table()) return browse_zakoncz(0);
    // F2 wrote and unlocked; Esc read the stored record again.
    d4unlock(Table());
    // The carry-over after December reopens the returns table: the list
    // goes on over the new handle.
    if (b->table != Table()) {
      t = Table();
      if (s->jpk) d4tag_select(t, g_returns.tag);
      b->table = t;
      b->relation.table = t;
      b->headerTag = d4tag_selected(t);
      b->historyField = Vat7Field(Rec(), INF);
    }
    // A record added for the window and left with Esc goes, and with it
    // the JPK VAT rows prepared for it, as " Usuń " would take them.
    if (!saved && s->jpk && code == kVat7AddJpk && d4go(t, rec) == 0) {
      DeleteJpkReturnWithRows();
      return browse_call(0, 0);
    }
  }
  d4unlock(t);
  return browse_call(0, rec);
}

int Vat7ReturnsList(int family) {
  if (MainOptions.workingYear < kFirstYear) {
    EnvWarning(MSGID(kMsgFrom2013));
    return 0;
  }
  DbfTable* t = Table();
  if (!t) return 0;
  int previousWindow = w4select(-1);
  auto* s = static_cast<Vat7ListState*>(take_mem(sizeof(Vat7ListState)));
  auto* v = static_cast<Vat7ScreenState*>(take_mem(sizeof(Vat7ScreenState)));
  if (v) *v = Vat7ScreenState{};
  if (!s || !v) {
    free_mem(&s);
    free_mem(&v);
    return 0;
  }
  Vat7ListState* outer = g_state;
  g_state = s;
  s->jpk = family == kJpkV7Family;
  s->kind = s->jpk ? TaxOptions.vatReturnsKind : TaxOptions.vatDeclarationType;
  s->quarterly = s->kind != 1 && s->kind != 13;
  s->record = Rec();
  s->screen = v;
  DefineVat7ListMenus(s);
  DefineColumns(s, v);
  unsigned titleId = s->jpk ? (s->quarterly ? kMsgTitleJpkQuarterly : kMsgTitleJpkMonthly)
                            : (s->quarterly ? kMsgTitleQuarterly : kMsgTitleMonthly);
  std::snprintf(v->title, sizeof v->title, "%s", PrintfQStr(MSGID(titleId), Year()));

  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, s->jpk ? g_returns.tag : nullptr, v->columns, s->screen->menuWindow) == 0) {
    b->title = v->title;
    b->printTitle = v->title;
    b->tabuColumns = v->report;
    b->textControls = v->panel;
    b->textPage = s->jpk ? JpkPane : Vat7Pane;
    b->textPageLines = s->jpk ? kJpkPanelRows : kVat7PanelRows;
    b->keyHook = Vat7ListHotKeys;
    b->historyField = Vat7Field(Rec(), INF);
    if (s->jpk) b->deleteVeto = RemoveJpkVatRowsOfReturn;
    add_help_line();
    set_fun_help("Ctrl+Z", "VAT zapłacony"_cp, 6);
    int rows = s->jpk ? kJpkPanelRows : kVat7PanelRows;
    zrob_browse(rows + 2, 0, StartRecord(s));
    remove_fun_help("Ctrl+Z");
    remove_help_line();
    free_browse(&b);
  }
  if (s->screen->menuWindow >= 0) w4close(s->screen->menuWindow);
  if (s->screen->printMenuWindow >= 0) w4close(s->screen->printMenuWindow);
  g_state = outer;
  free_mem(&v);
  free_mem(&s);
  w4select(previousWindow);
  return 0;
}

namespace {

// The period of the order being made, for its fill routine.
int g_orderPeriod = 0;

DbfField* Firm(const char* name) { return BoundField(&TaxpayerBinding, name); }

// The new order of the period's VAT: the return's tax to the VAT office,
// the declaration and its title.
int FillVat7PaymentOrder() {
  const int kind = TaxOptions.vatDeclarationType;
  const char letter = kind == 1 ? 'M' : 'K';
  char declaration[8];
  std::snprintf(declaration, sizeof declaration, "%02i%c%02i", Year() % 100, letter, g_orderPeriod);
  const char* nip = Firm("NIP") ? FldQStr(Firm("NIP"), kQsTrimRight) : "";
  const std::string title =
      PrintfQStr(MSGID(letter == 'M' ? kMsgOrderMonth : kMsgOrderQuarter), g_orderPeriod, nip);
  FillVatReturnOrder(Vat7Amount(Rec(), O(40)), Vat7FormName(kind == 1 ? 1 : 2), declaration, title.c_str());
  return 0;
}

}  // namespace

int Vat7PaymentOrder(int period) {
  g_orderPeriod = period;
  double amount = -1;
  if (PaymentOrderWindow(3, FillVat7PaymentOrder, &amount, 0) != 0) return 0;
  if (std::lround(amount) == Whole(O(73))) return 0;
  if (Pytanie(MSGID(kMsgSavePaid)) == kKeyEsc) return 0;
  DbfTable* t = Table();
  SetVat7Amount(Rec(), O(73), amount);
  d4write(t, d4recno(t));
  d4flush(t);
  return 0;
}
