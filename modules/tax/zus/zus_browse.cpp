/*
 * Drives the yearly list of ZUS declarations: adding, editing, deleting, exporting, reporting and
 * paying them. A declaration is an owner's record plus those of its co-workers, tied by month,
 * number and the owner's partner row, so adding, deleting and paying treat them as a group. The
 * helpers work on the current row of the contributions and partners tables; code that walks a
 * table therefore remembers the row and returns to it, and PositionPartner runs before a
 * computation or an export. New numbers are taken and their records appended under one table lock.
 * ZusBrowse locks the partners table for as long as the list is open.
 */
#include "modules/tax/zus/zus_browse.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/entry_helpers.h"
#include "common/decl/payroll_params.h"
#include "common/decl/rep_writers.h"
#include "common/fields.h"
#include "common/firm/zus_options.h"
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
#include "env/io/folders.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/health_settlement.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/zus_record.h"
#include "modules/tax/zus/kedu_file.h"
#include "modules/tax/zus/zus_breaks.h"
#include "modules/tax/zus/zus_reports.h"

namespace {

enum : unsigned {
  kMsgExportQuestion = 35,   // "Czy eksportować dane do katalogu programu 'PŁATNIK' ?"
  kMsgFundQuestion = 36,     // "Fundusz Pracy i FGŚP ?"
  kMsgGenerateAll = 37,      // "Czy generować raporty ZUS dla wszystkich wspólników ?"
  kMsgSocialQuestion = 60,   // "Ubezpieczenie społeczne ?"
  kMsgHealthQuestion = 61,   // "Ubezpieczenie zdrowotne ?"
  kMsgTitle = 131,           // "Ewidencja deklaracji ZUS %d"
  kMsgOrderTitle = 158,      // "NIP %s, identyfikator P %s, typ wpłaty S, deklaracja %d/%d nr %d"
  kMsgCombinedTitle = 217,   // "Składki ZUS, deklaracja %d/%d nr %d"
  kMsgPointOwner = 271,      // "Wskaż wspólnika !"
  kMsgFinished = 321,        // "Zakończono !"
  kMsgSumsUpdated = 322,     // "Zaktualizowano podsumowania !"
  kMsgGoOnComputing = 463,   // "Czy kontynuować obliczenia?"
  kMsgFailed = 20208,        // "Zakończono błędnie !"
};

// The panel under the list and the edit window.
inline constexpr int (*ZusPanel)() = TaxResource<880>;
inline constexpr int (*ZusForm)() = TaxResource<881>;
constexpr int kPanelRows = 13, kFormRows = 14;

constexpr int kHealthFromIncomeYear = 2022;
constexpr int kFirstSingleOrderYear = 2018;
constexpr int kAltD = 0x2000, kAltM = 0x3200, kAltU = 0x1600, kAltK = 0x2500;

// Holds what the browse points at while it runs, so it is freed after the browse. In use are 9 of
// 12 columns, 27 of 32 panel entries, 23 of 28 form entries and at most 11 of 12 report columns;
// check these counts before adding a control.
struct ZusScreen {
  ScrollColumn columns[12];
  TextCtrlDefinition panel[32];
  TextCtrlDefinition formPanel[1];  // the form shows its own controls only
  EditCtrlDefinition form[28];
  TabuColumn report[12];
  char title[64];
  int32_t menu = -1;
};
ZusScreen* g_screen = nullptr;

int Year() { return EnvCurrent()->workingYear; }
DbfTable* T() { return OwnerZusContributionsBinding.table; }
DbfField** Slot(const char* name) { return BoundFieldSlot(&OwnerZusContributionsBinding, name); }
double A(const char* name) { return ZusAmount(name); }
long L(const char* name) { return ZusNumber(name); }
char C(const char* name) { return ZusFlag(name); }
int Redisplay(int32_t record) { return browse_call(0, record); }

// ---- list cells and panel ---------------------------------------------------------

void TaxFormCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 7;
  // The texts are all seven characters wide, matching the length above, and an unknown POT keeps
  // the blank one, so the column stays aligned.
  const char* text = "       ";
  switch (C("POT")) {
    case 'K': text = " KARTA "; break;
    case 'L': text = " PIT-L "; break;
    case 'P': text = " PIT   "; break;
    case 'R': text = " RYCZ. "; break;
    default: break;
  }
  std::snprintf(cell->text, sizeof cell->text, "%s", text);
}
void NameCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 30;
  std::string name = Trim(FldQStr(ZusField("NAZ"), kQsTrimRight)) + " " + Trim(FldQStr(ZusField("IMI"), kQsTrimRight));
  // Pads a short name and cuts a long one to exactly the 30 characters declared as the cell's
  // length.
  name.resize(30, ' ');
  std::snprintf(cell->text, sizeof cell->text, "%s", name.c_str());
}
void AmountCell(ScrollCell* cell) {
  cell->type = 'N';
  cell->length = 9;
  cell->decimals = 2;
  cell->value = cell->field ? f4double(cell->field) : 0;
}

// "wakacje" beside the rows the holiday month waives.
void HolidayMark(TextCtrlDefinition* c, bool on) { w4(c->row, c->col, on ? "wakacje" : "       "); }
void HolidayRow(TextCtrlDefinition* c) { HolidayMark(c, L("ILR") == 1); }
void HolidaySicknessRow(TextCtrlDefinition* c) { HolidayMark(c, L("ILP") == 1); }
void HolidayFundRow(TextCtrlDefinition* c) { HolidayMark(c, L("ILI") == 1); }
// The FGŚP row of a co-worker who pays it.
void FgspAmount(TextCtrlDefinition* c, const char* field) {
  char text[16];
  // Both FGŚP cells depend on the same test, so the basis and the contribution appear or vanish
  // together. The hidden case prints 11 blanks, the width of the number, to clear the former
  // amount.
  const bool shown = C("TYP") == 'P' && A("SFG") > 0;
  if (shown)
    std::snprintf(text, sizeof text, "%11.2f", A(field));
  else
    std::snprintf(text, sizeof text, "%11s", "");
  w4(c->row, c->col, text);
}
void FgspBasis(TextCtrlDefinition* c) { FgspAmount(c, "WER"); }
void FgspContribution(TextCtrlDefinition* c) { FgspAmount(c, "SFG"); }

void DefinePanel(ZusScreen* s) {
  ResetTextCtrlDefinition(s->panel, sizeof s->panel);
  struct Row {
    int row;
    const char *declared, *effective, *due;
  };
  // A null name leaves that cell out: row 3 gets just KSR in column 50, while the other rows have
  // all three amounts.
  const Row rows[] = {{2, "PWE", "WER", "KSE"}, {3, nullptr, nullptr, "KSR"}, {4, "PCH", "WCH", "SUC"},
                      {5, "PWY", "WWY", "SUW"}, {6, "PZD", "WZD", "NSP"},     {7, "PFP", "WFP", "SFP"}};
  for (const Row& r : rows) {
    if (r.declared) DefineTextCtrl(r.row, 20, Slot(r.declared), 0);
    if (r.effective) DefineTextCtrl(r.row, 35, Slot(r.effective), 0);
    DefineTextCtrl(r.row, 50, Slot(r.due), 0);
  }
  DefineTextCtrl(8, 35, Slot("WER"), 0)->display = FgspBasis;
  DefineTextCtrl(8, 50, Slot("SFG"), 0)->display = FgspContribution;
  for (int row : {2, 3, 5}) DefineTextCtrl(row, 63, Slot("ILR"), 0)->display = HolidayRow;
  DefineTextCtrl(4, 63, Slot("ILP"), 0)->display = HolidaySicknessRow;
  DefineTextCtrl(7, 63, Slot("ILI"), 0)->display = HolidayFundRow;
  DefineTextCtrl(9, 41, Slot("DUS"), 0);
  DefineTextCtrl(10, 41, Slot("DUZ"), 0);
  DefineTextCtrl(11, 41, Slot("DFF"), 0);
  DefineTextCtrl(12, 41, Slot("DEP"), 0);
  // The form gets a single hidden control in place of the panel's list, so the panel's amounts are
  // not drawn over the edit window.
  ResetTextCtrlDefinition(s->formPanel, sizeof s->formPanel);
  DefineTextCtrl(0, 0, nullptr, kTextCtrlHidden);
}

// ---- the edit window ------------------------------------------------------------------

// The form again after a recomputation.
void RedrawForm() {
  BrowseDefinition* b = CurrentBrowse();
  // The validators may run with no edit window open; a negative formWindow ends the redraw there.
  // Otherwise the window selected before is selected again, so that input goes on where it was.
  if (!b || b->formWindow < 0) return;
  int r = w4select(b->formWindow);
  EntryDisplayWindow(b->formWindow);
  w4select(r);
}

// An amount below zero is refused; an accepted basis recomputes the record
// with the bases as they stand.
int BasisValid(EntryField* field) {
  if (valid_wart_nieujemna(field) != 0) return 1;
  // The computation comes before the redraw, so the form shows amounts that already follow from
  // the accepted basis. The refusal above returns first, which keeps a negative basis out of the
  // record's sums.
  ComputeZusContributions(Year(), 1, 0);
  RedrawForm();
  return 0;
}
// DUS, DUZ and DFF take the same path as the bases: a negative amount is refused, an accepted one
// recomputes the record and redraws the form.
int AmountValid(EntryField* field) {
  if (valid_wart_nieujemna(field) != 0) return 1;
  ComputeZusContributions(Year(), 1, 0);
  RedrawForm();
  return 0;
}

void DefineForm(ZusScreen* s) {
  ResetEditCtrlDefinition(s->form, sizeof s->form);
  constexpr int kShown = kEditField | kEditFormatted | kEditDisabled;
  constexpr int kEdited = kEditField | kEditFormatted;
  auto shown = [](int row, int col, const char* name) { DefineEditCtrl(row, col, Slot(name), kShown); };
  // The validator is attached here, so a field defined through this helper cannot be left without
  // one by oversight; shown above gives disabled fields and needs none.
  auto edited = [](int row, int col, const char* name, EntryValidRoutine valid) {
    if (EditCtrlDefinition* c = DefineEditCtrl(row, col, Slot(name), kEdited)) c->valid = valid;
  };
  DefineEditCtrl(0, 12, Slot("NAZ"), kEditField | kEditDisabled);
  DefineEditCtrl(0, 50, Slot("IMI"), kEditField | kEditDisabled);
  shown(1, 12, "MIE");
  shown(1, 30, "NUM");
  if (EditCtrlDefinition* c = DefineEditCtrl(1, 60, Slot("DWY"), kEditField)) {
    c->picture = "DD-MM/YY";
    c->valid = test_daty;
  }
  shown(3, 26, "PWE");
  edited(3, 40, "WER", BasisValid);
  shown(3, 54, "KSE");
  shown(4, 54, "KSR");
  edited(5, 40, "WCH", BasisValid);
  shown(5, 54, "SUC");
  edited(6, 40, "WWY", BasisValid);
  shown(6, 54, "SUW");
  // The editable side of the health basis changes with the year: for 2022 and later PZD is entered
  // and WZD displayed, for 2021 and earlier the reverse. The year is read when the form is built,
  // not at each edit.
  if (Year() >= kHealthFromIncomeYear) {
    edited(7, 26, "PZD", BasisValid);
    shown(7, 40, "WZD");
  } else {
    shown(7, 26, "PZD");
    edited(7, 40, "WZD", BasisValid);
  }
  shown(7, 54, "NSP");
  edited(8, 40, "WFP", BasisValid);
  shown(8, 54, "SFP");
  shown(9, 54, "SFG");
  edited(10, 41, "DUS", AmountValid);
  edited(11, 41, "DUZ", AmountValid);
  edited(12, 41, "DFF", AmountValid);
  DefineEditCtrl(13, 41, Slot("DEP"), kEditField);
}

// ---- hooks ------------------------------------------------------------------------

void PositionPartner() {
  if (PartnersBinding.table && L("KOD") > 0) d4go(PartnersBinding.table, static_cast<int32_t>(L("KOD")));
}

// Before an edit: the person's partners row and the month's accident rate.
int BeforeModify() {
  PositionPartner();
  // The validators of the form recompute the record after each accepted amount, so the partner row
  // and the rate of this month must be in place before the first field is entered.
  UseDefaultAccidentRateOf(Year(), static_cast<int>(L("MIE")));
  return 0;
}

// The records of the owner's co-workers of the same month and number.
std::vector<int32_t> CoworkerRecords(int month, long ownerCode, int number) {
  // The numbers are gathered first and the table is put back on its tag and row, so callers can
  // then move to the records or delete them without disturbing this walk.
  std::vector<int32_t> found;
  DbfTable* t = T();
  DbfTag* tag = d4tag_selected(t);
  const int32_t at = d4recno(t);
  if (SeekZusByMonthRgaNum(month, ownerCode, number) == 0) {
    // RGA of a co-worker's record holds the KOD of its owner, which is why the callers pass the
    // owner's KOD. The TYP test leaves out other records found under the same key.
    while (!d4eof(t) && L("MIE") == month && L("RGA") == ownerCode && L("NUM") == number) {
      if (C("TYP") == 'P') found.push_back(d4recno(t));
      if (d4skip(t, 1) != 0) break;
    }
  }
  d4tag_select(t, tag);
  if (at > 0) d4go(t, at);
  return found;
}

// Before an owner's record goes, its co-workers' records of the month and
// number go; a co-worker's record takes nothing with it.
int BeforeDelete() {
  DbfTable* t = T();
  // Returning 0 lets the deletion go on. A co-worker's record leaves here at once, before any lock
  // is asked for.
  if (!IsPartnerNotCoworker(ZusField("KTU"))) return 0;
  const int32_t record = d4recno(t);
  const std::vector<int32_t> coworkers =
      CoworkerRecords(static_cast<int>(L("MIE")), L("KOD"), static_cast<int>(L("NUM")));
  if (coworkers.empty()) return 0;
  // The lock is taken before the first co-worker is deleted, so a refused lock ends with 1 and
  // nothing changed.
  if (set_lock(t, -1) != 0) return 1;
  for (int32_t r : coworkers)
    if (d4go(t, r) == 0) d4delete(t);
  d4flush(t);
  // The browse deletes the current row next, so the table has to stand on the owner's record
  // again; -1 stops the deletion if that row cannot be reached.
  return d4go(t, record) == 0 ? 0 : -1;
}

int ZusListKeys(int key) {
  // The health settlement sees the key first; when it reports the key as handled, the list's own
  // keys are not tried.
  if (ShowHealthSettlementOfZusRecord(key)) return 1;
  switch (key) {
    case kKeyIns:
    case kAltD:
      if (pass_tab_test_and_inform(8810)) {
        // Adding goes through AddZusMonth instead of the browse's own append, because one addition
        // may create several records. The right 8810 is tested here, before any question is asked.
        const int rc = AddZusMonth(1, Year(), 1);
        Redisplay(rc > 0 && rc != 27 ? rc : d4recno(T()));
      }
      return 1;
    case kAltM:
    case kKeyDel:
    case kAltU:
    case kAltK:
      return hot_keys(key, 27, 8810, 0, 8820, 1, 8830, ZusField("INF"));
    default:
      return 0;
  }
}

// ---- the month prompt -----------------------------------------------------------------

int ValidMonth(EntryField* field) {
  const int v = *static_cast<int*>(field->data);
  if (v < 1 || v > 12) {
    Uwaga(MSGID(50137));  // "Nielegalny miesiąc !"
    return 1;
  }
  return 0;
}

// "Podaj miesiąc -" on the status line: the month, or 0 when left.
int AskMonth(int start) {
  int remembered = -1;
  const int len = StatusLinePrompt("Podaj miesiąc -"_cp, &remembered);
  // A negative length means the prompt could not be shown; 0 then reads as a cancelled question,
  // since a valid month starts at 1.
  if (len < 0) return 0;
  int month = start;
  g4int(0, len + 1, &month);
  g4picture("99");
  g4valid(ValidMonth);
  const int key = StatusLineRead(remembered);
  // Just Enter and F2 accept the month. Leaving with another key gives 0 even when a valid number
  // was typed.
  return key == kKeyEnter || key == kKeyF2 ? month : 0;
}

// In 2022 the first two months' health contribution of an owner who is not
// on the tax card comes from the advances: asked whether to go on.
bool Confirm2022(int month, const char* function) {
  DbfField* form = PartnerField("ILR");
  // March 2022, or any month of 2021 or 2023, passes without a question. January 2022 asks unless
  // ILR is 4; when the field cannot be found the question is asked too.
  if (Year() != kHealthFromIncomeYear || month > 2 || (form && f4int(form) == 4)) return true;
  const std::string first = PrintfQStr("Od roku 2022 funkcja ZUS / %s nie oblicza składki"_cp, function);
  return MessageWindow(kMwQuestion | kMwYesEsc, first.c_str(), "na ubezpieczenie zdrowotne właściciela."_cp,
                       "Raporty ZUS zostaną wygenerowane podczas obliczeń zaliczek na podatek."_cp,
                       MSGID(kMsgGoOnComputing), nullptr) != kKeyEsc;
}

// Appends the record of the current partner row; its record number or -1.
int32_t AppendPersonRecord(int year, int month, int number) {
  DbfTable* t = T();
  // The person is identified by the partners row number, so that table must stand on the person
  // before the call.
  const long person = d4recno(PartnersBinding.table);
  // The order is fixed: the append is started, the buffer blanked, the amounts generated, INF
  // stamped, and then the record written. Blanking later would wipe the generated values.
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  GenerateZusMonthRecord(year, month, number, person);
  set_pass_inf(0, ZusField("INF"));
  if (d4append(t) != 0) return -1;
  return d4recno(t);
}

// The owner's record and its co-workers' under the table's lock, which is
// held already.
int AppendDeclaration(int year, int month, int number) {
  DbfTable* partners = PartnersBinding.table;
  const int32_t owner = d4recno(partners);
  // The owner comes first because its record number is the result that callers use to place the
  // list on the new declaration.
  const int32_t record = AppendPersonRecord(year, month, number);
  if (record < 0) return -1;
  DbfField* poc = PartnerField("POC");
  // Rows are visited by number rather than through a tag, so the active order cannot hide a
  // co-worker. POC is looked up once and reads the value of whichever row is current.
  for (int32_t r = 1; poc && r <= d4reccount(partners); ++r) {
    if (d4go(partners, r) != 0) continue;
    // A co-worker belongs to this owner when its POC equals the owner's row number; with the owner
    // in row 3, only co-workers having POC 3 are added.
    if (IsPartnerNotCoworker(PartnerField("KTU")) || f4long(poc) != owner) continue;
    if (AppendPersonRecord(year, month, number) < 0) {
      d4go(partners, owner);
      return -1;
    }
  }
  d4go(partners, owner);
  return record;
}

}  // namespace

// Gives the highest number used for the month and owner, 0 when there is none and -1 on failure,
// so the next free number is the result plus 1. The tag is restored but the row is not.
int LastZusNumber(int month, long ownerCode) {
  DbfTable* t = T();
  if (!t) return -1;
  DbfTag* tag = d4tag_selected(t);
  const int rc = SeekZusByMonthKod(month, ownerCode);
  int last = 0;
  if (rc < 0) {
    last = -1;
  } else if (rc == 0) {
    while (!d4eof(t) && L("MIE") == month && L("KOD") == ownerCode) {
      // The value of the last matching row wins without a comparison, so the tag behind
      // SeekZusByMonthKod has to keep the numbers ascending within a month and owner.
      last = static_cast<int>(L("NUM"));
      if (d4skip(t, 1) != 0) break;
    }
  }
  d4tag_select(t, tag);
  return last;
}

int AddZusMonth(int withQuestions, int year, int month) {
  DbfTable* t = T();
  if (!t || !PartnersBinding.table) return -1;
  // Without questions, the month argument is used as given and the partners table must already
  // stand on the owner. With them, the argument is merely the starting value of the prompt, and
  // leaving any question returns 27.
  if (withQuestions) {
    if (PickPartnerFromList(0, 0) != 1) return 27;
    month = AskMonth(month);
    if (month == 0) return 27;
    if (!Confirm2022(month, "DOPISZ")) return 27;
  }
  // The number is taken and the records appended under the table's lock,
  // so that another station adding the same owner's month waits and then
  // takes the next number.
  if (set_lock(t, -1) != 0) return 27;
  const long owner = d4recno(PartnersBinding.table);
  const int last = LastZusNumber(month, owner);
  int rc = 27;
  // With declarations 1 and 2 present the new one gets 3, and the first of a month gets 1. A
  // failed search, -1, appends nothing and keeps 27.
  if (last >= 0) rc = AppendDeclaration(year, month, last + 1);
  // Flushed before the lock is released, so the next station to get the lock already finds these
  // records when it looks for the last number.
  d4flush(t);
  d4unlock(t);
  return rc;
}

namespace {

// ---- menu actions ---------------------------------------------------------------------

int AddAction(int) {
  const int rc = AddZusMonth(1, Year(), 1);
  // After an addition the list moves to the owner's new record; when the dialog was left or the
  // append failed it is shown again at the table's current row.
  return Redisplay(rc > 0 && rc != 27 ? rc : d4recno(T()));
}

int ModifyAction(int) { return browse_modyfikuj(0); }
int DeleteAction(int) { return browse_skasuj(1); }

int BreaksAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = T();
  // The number is remembered because the breaks list and the computation may move the tables; the
  // steps below return to this record by it.
  const int32_t record = d4recno(t);
  ZusBreaksList();
  // If the record cannot be reached and locked, nothing is recomputed and the list is just shown
  // again. The lock is held from here until write_and_unlock.
  if (go_and_lock(t, record) != 0) return Redisplay(record);
  PositionPartner();
  UseDefaultAccidentRateOf(Year(), static_cast<int>(L("MIE")));
  // The days are summed after the breaks list has closed, so breaks just added, changed or removed
  // are counted. The partner row and the accident rate are set first because the computation works
  // from the current state.
  ComputeZusContributions(Year(), 0, BreakDaysOfRecord(record));
  // Marks the record as changed before the write, so the recomputed amounts are stored whichever
  // fields the computation touched.
  d4changed(t, 1);
  write_and_unlock(t);
  Informacja(MSGID(kMsgSumsUpdated));
  return Redisplay(record);
}

// The export's question with its folder, shown as the system names it
// (without the separator that ends it); true unless Esc.
bool AskExport(const char* folder) {
  std::string shown = FromOsPath(OsPath(folder));
  while (shown.size() > 1 && (shown.back() == '/' || shown.back() == '\\')) shown.pop_back();
  return MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgExportQuestion), shown.c_str(), nullptr) != kKeyEsc;
}
void ExportResult(int rc) {
  if (rc == kOwnerKeduRefused) return;  // told already
  if (rc == 0)
    Informacja(MSGID(kMsgFinished));
  else
    Uwaga(MSGID(kMsgFailed));
}

int ExportAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(T());
  if (C("TYP") != 'W') {
    Uwaga(MSGID(kMsgPointOwner));
    return 0;
  }
  // ExportOwnerKedu takes no arguments and works from the current rows, so the partner has to be
  // positioned before it is called.
  PositionPartner();
  if (!AskExport(OwnerKeduFolder())) return 0;
  const int rc = ExportOwnerKedu();
  ExportResult(rc);
  return Redisplay(record);
}

int GenerateAction(int) {
  DbfTable* t = T();
  DbfTable* partners = PartnersBinding.table;
  const int32_t at = d4recno(t);
  if (FindFirstPartner(0) != 0) return 0;
  if (Pytanie(MSGID(kMsgGenerateAll)) == kKeyEsc) return 0;
  const int month = AskMonth(1);
  if (month == 0) return 0;
  if (!Confirm2022(month, "GENERUJ")) return 0;
  // Nothing is made when any person of the register has a record of the
  // month already.
  for (int32_t r = 1; r <= d4reccount(partners); ++r) {
    // Partner row numbers serve as KOD here. A single hit is enough to refuse the whole run,
    // because the loop below gives number 1 to every declaration and would otherwise repeat a
    // number.
    if (SeekZusByMonthKod(month, r) == 0) {
      d4tag_select(t, OwnerZusContributionsBinding.tags[0]);
      MessageWindow(kMwWarning, "Wykonano raporty numer 1 dla danego miesiąca !"_cp,
                    "Generacja zbiorcza niemożliwa !"_cp, nullptr);
      return Redisplay(at);
    }
  }
  // The searches above select another tag; the list's own tag has to be active again before
  // records are appended and the list is shown.
  d4tag_select(t, OwnerZusContributionsBinding.tags[0]);
  int first = -1;
  if (set_lock(t, -1) != 0) return Redisplay(at);
  // Every owner in the register's order, each followed by its co-workers.
  DbfTag* order = d4tag_selected(partners);
  for (int rc = d4top(partners); rc == 0 && !d4eof(partners); rc = d4skip(partners, 1)) {
    if (!IsPartnerNotCoworker(PartnerField("KTU"))) continue;
    const int32_t partner = d4recno(partners);
    const int record = AppendDeclaration(Year(), month, 1);
    // AppendDeclaration visits the partners by row number. Restoring the order and the owner's row
    // lets d4skip go on to the next owner and not from some co-worker's place.
    d4tag_select(partners, order);
    d4go(partners, partner);
    if (record < 0) break;
    // Remembers the first owner's new record, where the list is placed at the end. A failed append
    // breaks off the loop, and the records made before it still count here.
    if (first < 0) first = record;
  }
  d4flush(t);
  d4unlock(t);
  // The export is offered after the lock is released, so other stations do not wait while the
  // question is on the screen, and not at all when no record was made.
  if (first > 0 && AskExport(ExportFolder())) ExportResult(ExportAllOwnersKedu(month, 1));
  return Redisplay(first > 0 ? first : at);
}

// ---- the payment order ------------------------------------------------------------

struct OrderParts {
  double social, health, fund;
};
// The record's parts and those of its co-workers' records.
OrderParts PaymentParts() {
  // Reads whichever contributions row is current, so the table must be moved before each call.
  // Every part joins a computed amount with its extra one, for example PLA 800 and DUS 50 give a
  // social part of 850.
  auto partsOf = [](bool owner) {
    OrderParts p{A("PLA") + A("DUS"), A("KZ1") + A("DUZ"), A("KZ2") + A("DFF")};
    // ZAPR raises the health part in month 4 and for the owner alone: KZ1 300, DUZ 0 and ZAPR 120
    // give 420 in April and 300 in May. Zero or negative values are ignored.
    if (owner && L("MIE") == 4 && A("ZAPR") > 0) p.health += A("ZAPR");
    return p;
  };
  OrderParts total = partsOf(true);
  const int32_t record = d4recno(T());
  // The list of numbers is complete before the loop starts, so moving the table inside it is
  // harmless; the owner's row is restored afterwards because FillZusOrder reads its fields.
  for (int32_t r : CoworkerRecords(static_cast<int>(L("MIE")), L("KOD"), static_cast<int>(L("NUM")))) {
    if (d4go(T(), r) != 0) continue;
    OrderParts p = partsOf(false);
    total.social += p.social;
    total.health += p.health;
    total.fund += p.fund;
  }
  d4go(T(), record);
  return total;
}

// Passes the choice to FillZusOrder, which is a callback without arguments. The value must lie
// between 1 and 4: 1 social, 2 health, 3 fund, 4 all in one order; it indexes kSymbols after
// subtracting 1.
int g_orderKind = 4;
double g_orderAmount = 0;
DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
void Put(const char* name, const char* text) {
  if (DbfField* f = O(name)) ToFieldCopyMaxString(f, text);
}

int FillZusOrder() {
  static const char* const kSymbols[] = {"ZUSSP  ", "ZUSZD  ", "ZUSFP  ", "ZUS    "};
  if (DbfField* date = O("DAP")) f4assign(date, get_cur_das(0));
  if (DbfField* amount = O("KWO")) ToFieldCopyDouble(amount, ROUND(g_orderAmount, 2));
  Put("SYP", kSymbols[g_orderKind - 1]);
  switch (g_orderKind) {
    case 1: ZusPaymentOrderSocial(); break;
    case 2: ZusPaymentOrderHealth(); break;
    case 3: ZusPaymentOrderFp(); break;
    default: ZusPaymentOrderCombined(1); break;
  }
  ZusPaymentOrderFill();
  // Written after ZusPaymentOrderFill, so that the values of the combined order are the ones that
  // remain. KOZ is the owner's code padded with zeros: 7 becomes 00007.
  if (g_orderKind == 4) {
    Put("NO1", "ZUS");
    Put("SYP", "ZUS");
    Put("KOO", "ZUS");
    Put("KOZ", PrintfQStr("%05ld", L("KOD")));
  }
  Put("RE1", FldQStr(ZusField("DEP"), kQsTrimRight));
  Put("TWP", "S");
  const int month = static_cast<int>(L("MIE")), number = static_cast<int>(L("NUM"));
  // Year, month and declaration number run together in eight digits: declaration 1 of April 2018
  // gives 20180401.
  Put("DEK", PrintfQStr("%04i%02i%02i", Year(), month, number));
  char kind = C("TID");
  // A blank TID counts as P. The kind and the number must agree, so the same variable chooses
  // both: 1 and 2 take NUD, R takes REG, anything else takes PES.
  if (kind == ' ') kind = 'P';
  const char kindText[2] = {kind, 0};
  Put("IDD", kindText);
  const char* id = kind == '1' || kind == '2' ? FldQStr(ZusField("NUD"), kQsTrimRight)
                   : kind == 'R'              ? FldQStr(ZusField("REG"), kQsTrimRight)
                                              : FldQStr(ZusField("PES"), kQsTrimRight);
  Put("NRD", id);
  const char row[2] = {MainOptions.taxTransferPaymentForm ? MainOptions.taxTransferPaymentForm : 'P', 0};
  Put("ROW", row);
  std::string title = g_orderKind == 4
                          ? PrintfQStr(MSGID(kMsgCombinedTitle), month, Year(), number)
                          : PrintfQStr(MSGID(kMsgOrderTitle), FldQStr(ZusField("NIP"), kQsTrimRight),
                                       FldQStr(ZusField("PES"), kQsTrimRight), month, Year(), number);
  if (O("TY1") && O("TY2")) {
    // The title is cut at the width of TY1 and the rest goes to TY2: 50 characters with a width of
    // 35 give 35 and 15. A title that fits writes an empty TY2, which clears any text from before.
    const std::size_t width = f4len(O("TY1"));
    Put("TY1", title.substr(0, width).c_str());
    Put("TY2", title.size() > width ? title.substr(width).c_str() : "");
  }
  return 0;
}

int PaymentAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  if (C("TYP") != 'W') {
    Uwaga(MSGID(kMsgPointOwner));
    return 0;
  }
  const int32_t record = d4recno(T());
  PositionPartner();
  // The sums are taken before any window opens. They already contain the co-workers' records,
  // which is why the action accepts nothing but an owner's record.
  const OrderParts parts = PaymentParts();
  const int today = date4year(get_cur_das(0));
  // Either year is enough for the single order: a declaration of 2017 paid in 2018 gets one
  // combined order, while the three separate ones need both the working year and today's year to
  // be before 2018.
  if (Year() >= kFirstSingleOrderYear || today >= kFirstSingleOrderYear) {
    g_orderKind = 4;
    g_orderAmount = parts.social + parts.health + parts.fund;
    double saved = -1;
    PaymentOrderWindow(2, FillZusOrder, &saved, 0);
  } else {
    const struct {
      unsigned question;
      double amount;
    } orders[] = {{kMsgSocialQuestion, parts.social}, {kMsgHealthQuestion, parts.health}, {kMsgFundQuestion, parts.fund}};
    // Esc leaves out that order alone and the next question still follows. Kind and amount are set
    // before the window opens because the callback reads them; k = 1 gives kind 2, the health
    // order.
    for (int k = 0; k < 3; ++k) {
      if (MessageWindow(kMwQuestion | kMwTitle | kMwYesEsc, "PRZELEW", MSGID(orders[k].question), nullptr) == kKeyEsc)
        continue;
      g_orderKind = k + 1;
      g_orderAmount = orders[k].amount;
      double saved = -1;
      PaymentOrderWindow(2, FillZusOrder, &saved, 0);
    }
  }
  return Redisplay(record);
}

int ReportAction(int) {
  // The row is remembered because the report may walk the contributions table; the list then
  // returns to the record it was started from.
  const int32_t record = d4recno(T());
  ZusSettlementReport();
  return Redisplay(record);
}
int SumAction(int) {
  const int32_t record = d4recno(T());
  ZusAnnualSummary();
  return Redisplay(record);
}

void DefineMenu(ZusScreen* s) {
  int desk = Desktop.currentWindow;
  s->menu = DefineMenuWindow();
  // Items are added to the selected window, so the menu is selected for the definitions and the
  // desktop window chosen again at the end.
  w4select(s->menu);
  MenuDefineItem(" Dopisz ", 8810, 'd', -1, AddAction, nullptr);
  MenuDefineItem(" Modyfikuj ", 8820, 'm', -1, ModifyAction, nullptr);
  MenuDefineItem(" Usuń "_cp, 8830, 'u', -1, DeleteAction, nullptr);
  MenuDefineItem(" Przerwy ", 8870, 'z', -1, BreaksAction, nullptr);
  // Carries the same code as Dopisz, 8810, the one ZusListKeys tests before it adds a month.
  MenuDefineItem(" Generuj ", 8810, 'g', -1, GenerateAction, nullptr);
  MenuDefineItem(" Export ", 8850, 'e', -1, ExportAction, nullptr);
  MenuDefineItem(" Raport ", 8880, 'r', -1, ReportAction, nullptr);
  MenuDefineItem(" Przelew ", 8860, 'p', -1, PaymentAction, nullptr);
  MenuDefineItem(" Sumuj ", 8890, 's', -1, SumAction, nullptr);
  w4select(desk);
}

// The health deducted in the list print up to 2021.
int DeductibleHealthValue(TabuColumn*, TabuValue* value);

void DefineColumns(ZusScreen* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(Slot("TYP"), 0, "");
  DefineScrollColumn(Slot("POT"), kScrollFixedWidth, "podatek")->cell = TaxFormCell;
  DefineScrollColumn(Slot("MIE"), 0, "mc");
  DefineScrollColumn(Slot("NUM"), 0, "nr");
  DefineScrollColumn(Slot("NAZ"), kScrollFixedWidth, "nazwisko")->cell = NameCell;
  DefineScrollColumn(Slot("PLA"), 0, "społeczne"_cp)->cell = AmountCell;
  DefineScrollColumn(Slot("KZ1"), 0, "zdrowotne")->cell = AmountCell;
  DefineScrollColumn(Slot("KZ2"), 0, "FP")->cell = AmountCell;
  DefineScrollColumn(Slot("RAZ"), 0, "razem")->cell = AmountCell;

  ResetTabuDefinition(s->report, sizeof s->report);
  // The increment decides which columns share a group: NAZ and IMI are both in 1, SES and SUS both
  // in 5. Leave it off for all but the last column of a group.
  int group = 1;
  DefineTabuColumn("nazwisko", nullptr, Slot("NAZ"), 0, group);
  DefineTabuColumn("nazwisko", nullptr, Slot("IMI"), 0, group++);
  DefineTabuColumn("m-c", nullptr, Slot("MIE"), 0, group++);
  DefineTabuColumn("nr", nullptr, Slot("NUM"), 0, group++);
  DefineTabuColumn("społeczne"_cp, "podstawa", Slot("WER"), 0, group++);
  DefineTabuColumn("społeczne"_cp, "składka"_cp, Slot("SES"), 0, group);
  DefineTabuColumn("społeczne"_cp, "składka"_cp, Slot("SUS"), 0, group++);
  DefineTabuColumn("zdrowotne", "podstawa", Slot("WZD"), 0, group++);
  DefineTabuColumn("zdrowotne", "składka"_cp, Slot("NSP"), 0, group++);
  if (Year() < kHealthFromIncomeYear)
    DefineTabuColumn("skł. zdr."_cp, "do odlicz.", Slot("NSP"), 0, group++)->value = DeductibleHealthValue;
  DefineTabuColumn("FP", "składka"_cp, Slot("SFP"), 0, group++);
}

}  // namespace

int ZusBrowse() {
  DbfTable* t = T();
  DbfTable* partners = PartnersBinding.table;
  if (!t || !partners) return 0;
  // The partners are this browse's while it runs: a second station's ZUS
  // browse waits here.
  if (set_lock(partners, -1) != 0) return 0;
  // From here on the partners lock is held, so each way out has to release it, the one for failed
  // memory included.
  int previous = w4select(-1);
  auto* s = static_cast<ZusScreen*>(take_mem(sizeof(ZusScreen)));
  if (!s) {
    d4unlock(partners);
    return 0;
  }
  *s = ZusScreen{};
  ZusScreen* outer = g_screen;
  g_screen = s;
  UseDefaultAccidentRateOf(Year(), 1);
  DefineMenu(s);
  DefineColumns(s);
  DefinePanel(s);
  DefineForm(s);
  // The text is copied into the screen because the browse keeps a pointer to it, for its heading
  // and for the printout.
  std::snprintf(s->title, sizeof s->title, "%s", PrintfQStr(MSGID(kMsgTitle), Year()));
  d4tag_select(t, OwnerZusContributionsBinding.tags[0]);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, OwnerZusContributionsBinding.tags[0], s->columns, s->menu) == 0) {
    b->title = s->title;
    b->printTitle = s->title;
    b->tabuColumns = s->report;
    b->textControls = s->panel;
    b->textPage = ZusPanel;
    b->textPageLines = kPanelRows;
    b->editControls = s->form;
    b->formTextControls = s->formPanel;
    b->formTextPage = ZusForm;
    b->formPageLines = kFormRows;
    b->keyHook = ZusListKeys;
    // These two hooks run before the edit and the delete: the first prepares the partner and the
    // rate, the second removes the co-workers' records and can stop the deletion.
    b->modifyVeto = BeforeModify;
    b->deleteVeto = BeforeDelete;
    b->historyField = ZusField("INF");
    add_help_line();
    set_fun_help("F6", "Zdrowotne rocznie", 6);
    // The panel and the form are each given two rows more than their text has, 15 and 16.
    zrob_browse(kPanelRows + 2, kFormRows + 2, 0);
    remove_fun_help("F6");
    remove_help_line();
    free_browse(&b);
  }
  // The browse has been freed by now, so the menu and then the screen it pointed to can go. The
  // partners lock is released last of the resources.
  if (s->menu >= 0) w4close(s->menu);
  g_screen = outer;
  free_mem(&s);
  d4unlock(partners);
  w4select(previous);
  return 0;
}

namespace {

int DeductibleHealthValue(TabuColumn*, TabuValue* value) {
  const double rate = PayrollParams.value[96];
  value->type = 'N';
  value->decimals = 2;
  // Scales the health contribution by the ratio of two payroll parameters: with value[97] at 8 and
  // value[96] at 10, an NSP of 50.00 gives 40.00. A zero rate gives 0 instead of a division by
  // zero.
  value->amount = rate != 0 ? ROUND(A("NSP") * PayrollParams.value[97] / rate, 2) : 0;
  return 0;
}

}  // namespace
