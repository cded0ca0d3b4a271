// The browse of " PIT " and " PIT-L " before 2022: one partner's period
// records, the same for both forms but for the fields, titles and menus of
// the form's descriptor below.
#include "modules/tax/advances_old/old_advances.h"

#include <cstdio>
#include <new>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_order.h"
#include "modules/tax/advances/advance_print.h"
#include "modules/tax/advances/advance_screen.h"
#include "modules/tax/advances_old/old_advance.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "modules/tax/pit37/pit37_list.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/return_window.h"

namespace {

enum : unsigned {
  kMsgScaleTitle = 195,   // "PODATEK DOCHODOWY za rok %d"
  kMsgLinearTitle = 452,  // "PODATEK DOCHODOWY liniowy za rok %d"
};

constexpr int kKeyAltD = 0x2000, kKeyAltU = 0x1600;
constexpr int kPaneRows = 5, kPaneCol = 22;
constexpr int kModifyRight = 8110;
// The years of the annual returns' items.
constexpr int kFirstReturnsYear = 2018, kReturnsVariantYear = 2018;
// From this working year the column report has the bad-debt columns.
constexpr int kFirstYearWithBadDebts = 2020;

// What differs between the browses of the two forms.
struct BrowseForm {
  const OldAdvanceKind* kind;
  unsigned titleMessage;
  ResourceIdFunc pane;
  // These numbers go to MenuDefineItem as the second argument of the form's menu items; the two
  // forms use separate ranges.
  int compute, modify, transfer, print, columnReport, archive;
  const char* columns[5];  // income, base, advance, social, health
  const char* report[6];   // revenue, costs, income, base (cumulative), advance, health
};

const BrowseForm kScaleForm{&kOldPit5, kMsgScaleTitle, TaxResource<452>, 8120, 8110, 8130, 8140, 8141, 8150,
                            {"R29", "R44", "R53", "R34", "R46"}, {"R27", "R28", "R29", "R44", "R53", "R46"}};
const BrowseForm kLinearForm{&kOldPit5L, kMsgLinearTitle, TaxResource<453>, 8920, 8910, 8930, 8940, 8941, 8950,
                             {"R21", "R27", "R32", "R24", "R29"}, {"R19", "R20", "R21", "R27", "R32", "R29"}};

// Holds what one open browse needs. The library's browse structure keeps pointers into these
// arrays and titles, so the object must live until free_browse has run.
struct Browse {
  OldAdvanceWork w{};
  const BrowseForm* form = nullptr;
  ScrollColumn columns[10];
  TextCtrlDefinition panel[8];
  TabuColumn report[16];
  char title[96];
  char subtitle[96];
};
// The menu actions, the filter and the key hook get no pointer to their browse and find it here.
// Null means that none is open. The helpers below use it unchecked, so an action must call
// HasRecord first.
Browse* g_browse = nullptr;

int WorkingYear() { return EnvCurrent()->workingYear; }
OldAdvanceWork* W() { return &g_browse->w; }
const OldAdvanceKind& Kind() { return *g_browse->w.kind; }
DbfTable* Table() { return OldTable(Kind()); }
int CurrentPeriod() { return static_cast<int>(OldAmount(Kind(), "MIE")); }
int Redisplay(int32_t record) { return browse_call(0, record); }

int RecordFilter(intptr_t) {
  // Gives 45 for a row of the chosen partner and 40 for any other, and also 40 when no browse is
  // open or the KOD field is not bound.
  if (!g_browse) return 40;
  DbfField* kod = OldField(Kind(), "KOD");
  return kod && f4long(kod) == W()->partnerCode ? 45 : 40;
}

void DefineColumns(Browse* b) {
  // The columns take the addresses of field slots, so the table must be open and b->w and b->form
  // already set. Six scroll columns, four panel fields and at most eleven report columns are
  // defined, within the sizes of the arrays.
  const OldAdvanceKind& k = *b->w.kind;
  const BrowseForm& f = *b->form;
  const char* period = b->w.quarterly == 'T' ? "kwartał"_cp : "m-c";
  ResetScrollDefinition(b->columns, sizeof b->columns);
  DefineScrollColumn(OldSlot(k, "MIE"), 0, period);
  const char* heads[5] = {"dochód"_cp, "podstawa", "zaliczka", "składki ZUS"_cp, "składka zdr."_cp};
  for (int i = 0; i < 5; ++i) DefineScrollColumn(OldSlot(k, f.columns[i]), 0, heads[i]);

  ResetTextCtrlDefinition(b->panel, sizeof b->panel);
  DefineTextCtrl(0, kPaneCol, OldSlot(k, "MIE"), 0);
  DefineTextCtrl(2, kPaneCol, OldSlot(k, k.toPay), 0);
  DefineTextCtrl(3, kPaneCol, OldSlot(k, k.interest), 0);
  DefineTextCtrl(4, kPaneCol, OldSlot(k, k.paid), 0);

  ResetTabuDefinition(b->report, sizeof b->report);
  // The counter numbers the report columns without gaps: 1 to 9 up to 2019, and 1 to 11 from 2020
  // when the two columns below are added.
  int group = 1;
  DefineTabuColumn(period, nullptr, OldSlot(k, "MIE"), 0, group++);
  const char* names[4] = {"przychód"_cp, "koszty", "dochód"_cp, "podstawa"};
  for (int i = 0; i < 4; ++i) DefineTabuColumn(names[i], "narastająco"_cp, OldSlot(k, f.report[i]), 0, group++);
  DefineTabuColumn("zaliczka", nullptr, OldSlot(k, f.report[4]), 0, group++);
  DefineTabuColumn("zaliczka", "zapłacona"_cp, OldSlot(k, k.paid), 0, group++);
  DefineTabuColumn("składka zdr."_cp, "odliczona", OldSlot(k, f.report[5]), 0, group++);
  DefineTabuColumn("składki ZUS"_cp, nullptr, OldSlot(k, k.social), 0, group++);
  if (WorkingYear() >= kFirstYearWithBadDebts) {
    // The same column reads a different field in each form, because the two record layouts name
    // these amounts differently.
    DefineTabuColumn("zwiększenie "_cp, "podstawy", OldSlot(k, k.linear ? "R67" : "RE3"), 0, group++);
    DefineTabuColumn("zmniejszenie", "podstawy", OldSlot(k, k.linear ? "R68" : "RE4"), 0, group++);
  }
}

// ---- the actions -------------------------------------------------------------------

bool HasRecord() {
  // The null tests come first because EmptyBrowseWarning is handed the browse. A false result
  // makes the actions return 0 without touching the table.
  BrowseDefinition* b = CurrentBrowse();
  return g_browse && b && EmptyBrowseWarning(b) == 0;
}

// " Oblicz ": the period computed with the advance table locked whole
// (another station's computation waited for).
int ComputeAction(int) {
  if (!HasRecord()) return 0;
  DbfTable* t = Table();
  const int32_t record = d4recno(t);
  // The whole table is locked, not one record, because the computation reads all periods from the
  // first to this one. If the lock or the return to the record fails, nothing is computed; the
  // unlock and the redisplay follow in either case.
  if (set_lock(t, -1) == 0 && d4go(t, record) == 0) ComputeOldAdvance(W(), CurrentPeriod());
  d4unlock(t);
  return Redisplay(record);
}

// " Modyfikuj ": the amount paid.
int ModifyAction(int) {
  if (!HasRecord()) return 0;
  DbfTable* t = Table();
  const int32_t record = d4recno(t);
  // One locked record is enough here, since a single field of it is edited and no other period is
  // read.
  if (go_and_lock(t, record) != 0) return Redisplay(record);
  if (EnterPaidAdvance(OldSlot(Kind(), Kind().paid))) {
    set_pass_inf(1, OldField(Kind(), "INF"));
    write_and_unlock(t);
  } else {
    // When the entry is given up, the stored record is read back so that the buffer holds no
    // half-made change, and the lock is released.
    RereadReturnRecord(t, record);
    d4unlock(t);
  }
  return Redisplay(record);
}

int TransferAction(int) {
  if (!HasRecord()) return 0;
  const int32_t record = d4recno(Table());
  // Uses the paid amount as it stands in the record, with the same order fields as the offer at
  // the end of ComputeOldAdvance, so a transfer can be issued later without computing again.
  const AdvanceOrder order{OldAmount(Kind(), Kind().paid), CurrentPeriod(), W()->quarterly, Kind().formSymbol,
                           nullptr, Kind().formSymbol};
  IssueAdvanceOrder(&order, Table(), OldField(Kind(), Kind().paid));
  return Redisplay(record);
}

int ArchiveAction(int variant) {
  if (!HasRecord()) return 0;
  Kind().linear ? Pit5LPrintArchive(variant) : Pit5PrintArchive(variant);
  return Redisplay(d4recno(Table()));
}

// The linear summary of the sources stored for the current period.
int SummaryArchiveAction(int variant) {
  if (!HasRecord()) return 0;
  // The key picks the printout by partner, period and year. The second value depends on the
  // variant that DefineMenus passes: 24 for a quarterly partner (variant 2), otherwise 23.
  const PrintoutKey key{1, static_cast<uint8_t>(variant == 2 ? 24 : 23), static_cast<int32_t>(W()->partnerCode),
                        CurrentPeriod(), WorkingYear()};
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "PITLA", "ZESTAWIENIE PRZYCHODÓW"_cp, 2304);
  return Redisplay(d4recno(Table()));
}

int ListKeys(int key) {
  if (!g_browse) return 0;
  // These four keys are answered with 1 and do nothing, so they do not reach hot_keys. The set of
  // period records has to stay complete, because ComputeOldAdvanceEntries refuses a partner whose
  // periods have a gap.
  switch (key) {
    case kKeyIns: case kKeyAltD: case kKeyDel: case kKeyAltU:
      return 1;
    default:
      return hot_keys(key, 27, 0, 27, kModifyRight, 27, 0, OldField(Kind(), "INF"));
  }
}

void DefineMenus(Browse* b) {
  OldAdvanceWork& w = b->w;
  const BrowseForm& f = *b->form;
  const int year = WorkingYear();
  const int variant = w.quarterly == 'T' ? 2 : 1;
  // The selected window is remembered because each menu window is selected while its items are
  // defined. Inner menus are built before the outer ones that refer to them: archive, then print,
  // then the main menu.
  const int desk = w4select(-1);
  // The linear form's archive holds the calculation and the summary.
  if (w.kind->linear) {
    // Created for the linear form only. For the scale form the number stays -1 from
    // StartOldAdvanceWork, and OpenBrowse skips closing it.
    w.archiveMenuWindow = DefineMenuWindow();
    w4select(w.archiveMenuWindow);
    MenuDefineItem(" PIT-L ", f.archive, 'p', variant, ArchiveAction, nullptr);
    MenuDefineItem(" Zestawienie przychodów "_cp, f.archive, 'z', variant, SummaryArchiveAction, nullptr);
  }
  w.printMenuWindow = DefineMenuWindow();
  w4select(w.printMenuWindow);
  MenuDefineItem(" Tabulogram ", f.columnReport, 'p', 1, browse_drukuj, nullptr);
  if (w.kind->linear)
    MenuDefineItem(" Archiwum ", f.archive, 'a', -1, nullptr, &w.archiveMenuWindow);
  else
    MenuDefineItem(" Archiwum ", f.archive, 'a', variant, ArchiveAction, nullptr);
  w.menuWindow = DefineMenuWindow();
  w4select(w.menuWindow);
  MenuDefineItem(" Oblicz ", f.compute, 'o', 0, ComputeAction, nullptr);
  MenuDefineItem(" Modyfikuj ", f.modify, 'm', 0, ModifyAction, nullptr);
  MenuDefineItem(" Przelew ", f.transfer, 'p', 0, TransferAction, nullptr);
  MenuDefineItem(" Drukuj ", f.print, 'd', -1, nullptr, &w.printMenuWindow);
  // The annual returns (their lists belong to the annual-return modules).
  if (!w.kind->linear) {
    // The year decides both items: 2017 passes 0 and has no PIT-36S, 2018 passes 50 and adds
    // PIT-36S, 2019 passes 50 without it.
    MenuDefineItem(" PIT-36 ", 8160, '6', year >= kFirstReturnsYear ? 50 : 0, Pit36ReturnList, nullptr);
    if (year == kReturnsVariantYear) MenuDefineItem(" PIT-36S ", 8161, 'S', 53, Pit36ReturnList, nullptr);
    MenuDefineItem(" PIT-37 ", 8170, '7', 0, Pit37ListBefore2022, nullptr);
  } else {
    MenuDefineItem(" PIT-36L ", 8942, 'L', 0, Pit36LMenuItem, nullptr);
    if (year == kReturnsVariantYear) MenuDefineItem(" PIT-36LS ", 8943, 'S', 1, Pit36LMenuItem, nullptr);
  }
  w4select(desk);
}

// Runs from choosing the partner to closing the table. Leaving the choice returns 0 and a failed
// tax-office lookup returns -1, both before a table is opened; later exits share the clean-up at
// the end.
int OpenBrowse(const BrowseForm& form) {
  const OldAdvanceKind& kind = *form.kind;
  const int previousWindow = w4select(-1);
  if (ChoosePartner(kind.linear ? 1 : 0, kind.linear ? 0 : 1) != 1) {
    w4select(previousWindow);
    return 0;
  }
  const long code = CurrentPartnerCode();
  if (SeekPartnerTaxOffice() < 0) {
    w4select(previousWindow);
    return -1;
  }
  // The flag is needed before the work record exists, because monthly and quarterly advances are
  // opened as different tables. StartOldAdvanceWork applies the same test, so the two must stay in
  // step.
  const char quarterly = PartnerFlag(kind.quarterlyFlag) == 'T' ? 'T' : 'N';
  const int opened = kind.linear ? OpenLinearTaxAdvancesTable(0, quarterly) : OpenIncomeTaxAdvancesTable(0, quarterly);
  DbfTable* t = OldTable(kind);
  // Stays null when the table did not open or memory ran out. The block below is then skipped and
  // the clean-up still runs, as deleting a null pointer does nothing.
  auto* b = opened == 0 && t ? new (std::nothrow) Browse : nullptr;
  if (b && EnsurePartnerPeriodRecords(quarterly, code, t, OldField(kind, "KOD"), OldField(kind, "MIE"),
                                      OldField(kind, "INF")) == 1) {
    Browse* outer = g_browse;
    g_browse = b;
    b->form = &form;
    OldAdvanceWork& w = b->w;
    // Must precede DefineColumns and DefineMenus: it resets the whole work record, sets the kind
    // and the period type they read, and would wipe the menu window numbers if it came later.
    StartOldAdvanceWork(&w, kind, code);
    DefineColumns(b);
    DefineMenus(b);
    const std::string head = PrintfQStr(MSGID(form.titleMessage), WorkingYear());
    const std::string name = TrimFldsToQStr_(PartnerField("NAZ"), PartnerField("IM1"), nullptr);
    std::snprintf(b->title, sizeof b->title, "%s   %s", head.c_str(), name.c_str());
    std::snprintf(b->subtitle, sizeof b->subtitle, "%s", name.c_str());
    // The browse and the partner seek in ComputeOldAdvanceEntries use this same first tag.
    d4tag_select(t, kind.binding->tags[0]);
    BrowseDefinition* browse = nullptr;
    if (allocate_browse(&browse, t, kind.binding->tags[0], b->columns, w.menuWindow) == 0) {
      browse->title = b->title;
      browse->printTitle = b->title;
      browse->printSubtitle = b->subtitle;
      browse->tabuColumns = b->report;
      browse->textControls = b->panel;
      browse->textPage = form.pane;
      browse->textPageLines = kPaneRows;
      browse->filter = RecordFilter;
      browse->keyHook = ListKeys;
      browse->historyField = OldField(kind, "INF");
      zrob_browse(kPaneRows + 2, 0, 0);
      free_browse(&browse);
    }
    // The menu windows are closed after the browse that used them. The test skips those never
    // created, whose number is still -1.
    if (w.menuWindow >= 0) w4close(w.menuWindow);
    if (w.printMenuWindow >= 0) w4close(w.printMenuWindow);
    if (w.archiveMenuWindow >= 0) w4close(w.archiveMenuWindow);
    // Puts back the enclosing browse, if there was one, before this one is deleted, so no callback
    // can reach the freed object.
    g_browse = outer;
  }
  delete b;
  if (kind.binding->table) d4close(kind.binding->table);
  // Cleared after closing so that OldTable and the computation's null test see that no table is
  // open.
  kind.binding->table = nullptr;
  w4select(previousWindow);
  return 0;
}

}  // namespace

int PitAdvancesBrowse() { return OpenBrowse(kScaleForm); }
int PitLAdvancesBrowse() { return OpenBrowse(kLinearForm); }
