// The PIT-36L list of the working year, its menu and its actions.
#include "modules/tax/pit36l/pit36l_list.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "common/decl/check_mark.h"
#include "common/decl/ord_zu.h"
#include "common/running_number.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/attachments/list/attachments_list.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/pitb_from_books.h"
#include "modules/tax/attachments/rows/pitb_rows.h"
#include "modules/tax/pit36l/pit36l_compute.h"
#include "modules/tax/pit36l/pit36l_print.h"
#include "modules/tax/pit36l/pit36l_record.h"
#include "modules/tax/pit36l/pit36l_screens.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "modules/tax/pit36l/pit36l_xml.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/function_not_built.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgFrom2013 = 236,  // "Ta wersja programu obsługuje deklaracje od roku 2013."
};


constexpr int kKeyAltD = 0x2000, kKeyAltU = 0x1600, kKeyAltM = 0x3200;
// The first working year whose list copies the e-filing status.
constexpr int kFirstStatusYear = 2022;

int Year() { return EnvCurrent()->workingYear; }
DbfTable* Returns() { return AnnualReturnsBinding.table; }
DbfTable* Continuations() { return ReturnContinuationBinding.table; }
Pit36LWork* W() { return ActivePit36LWork(); }

// The annual-return tables the list opens, in their order.
struct Opener {
  TableBinding* binding;
  int (*open)(int mode);
};
// The order matters in two ways. CloseListTables closes backwards from a count, so entry i must be
// the table opened i-th. OpenListTables stops at the continuation table when none is wanted, which
// leaves the entry after it closed as well. The lists below pass 4 to CloseListTables, so a new
// entry here changes that number too.
const Opener kOpeners[] = {
    {&AnnualReturnsBinding, [](int m) { return OpenAnnualReturnsTable(m, ' '); }},
    {&ReturnAttachmentsBinding, OpenReturnAttachmentsTable},
    {&ReturnContinuationBinding, OpenReturnContinuationTable},
    {&ReturnAttachmentDetailsBinding, OpenReturnAttachmentDetailsTable},
};
// Closes the first `opened` tables, last opened first. The binding's pointer is set to null so
// that Returns() and Continuations() give null afterwards instead of a closed table; an entry
// already null is passed over.
void CloseListTables(int opened) {
  for (int i = opened - 1; i >= 0; --i) {
    TableBinding* b = kOpeners[i].binding;
    if (b->table) d4close(b->table);
    b->table = nullptr;
  }
}
// 0 with every table open; else the tables opened are closed again.
int OpenListTables(bool continuation) {
  // Counts successful opens only. If the third table fails, the count is 2, so the attachments and
  // then the returns are closed, and the failed one is left alone.
  int opened = 0;
  for (const Opener& o : kOpeners) {
    if (!continuation && o.binding == &ReturnContinuationBinding) break;
    if (o.open(0) != 0) {
      CloseListTables(opened);
      return -1;
    }
    ++opened;
  }
  return 0;
}

// The menu actions end with this and hand its value back to the browse: 0 when the redisplay
// succeeds, -3 otherwise. They pass 0 instead of a record number when there is no particular row
// to stand on.
int Redisplay(int32_t record) { return browse_call(0, record) == 0 ? 0 : -3; }
// A missing browse counts as an empty list, so actions that need a current row stop in both cases.
bool EmptyList() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}

// ---- the columns and the filter -------------------------------------------------------

void FilingPurposeColumn(ScrollCell* cell) {
  SetScrollCellText(cell, FilingPurposeText(Pit36LChar("A01")), 8);
}

// Keeps a row (45) when its form, partner and year all match the list, and drops it (40)
// otherwise. `kind` is the form character RunList puts in filterValue. The continuation is
// positioned first because the A18 to A20 columns are read from that table, not from the return.
int FilterPit36LRows(intptr_t kind) {
  PositionPit36LContinuation();
  const bool mine = Pit36LChar("TYP") == static_cast<char>(kind) &&
                    static_cast<long>(Pit36LValue("RWS")) == W()->partnerRecord &&
                    static_cast<int>(Pit36LValue("L01")) == Year();
  return mine ? 45 : 40;
}

DbfField** R(const char* name) { return BoundFieldSlot(&AnnualReturnsBinding, name); }
DbfField** A(const char* name) { return BoundFieldSlot(&ReturnContinuationBinding, name); }

// " cel ": the purpose's text, 8 characters.
void PurposeColumn() {
  if (ScrollColumn* c = DefineScrollColumn(R("A01"), 0, " cel ")) {
    c->cell = FilingPurposeColumn;
    c->width = 8;
  }
}

// Columns appear in the order they are defined. For the newer returns, 2018 shows PIT/B and
// PIT/BR; 2019 adds PIT/O; 2021 has PIT/O, PIT/WZ and PIT/ZG; 2023 has PIT/O and PIT/ZG but no
// PIT/WZ, with the three status marks placed before them all.
void DefineColumns(Pit36LWork* w, bool old) {
  const int year = Year();
  ResetScrollDefinition(w->columns, sizeof w->columns);
  if (old) {
    DefineScrollColumn(R("DAT"), kScrollLong, "data wypełnienia"_cp);
    PurposeColumn();
    DefineScrollColumn(R("K01"), 0, "PIT/B");
    if (year >= 2016) DefineScrollColumn(R("K04"), 0, "PIT/BR");
  } else {
    PurposeColumn();
    DefineScrollColumn(R("DAT"), kScrollLong, "data zapisu");
    // The same year limit guards SyncReturnFilingStatus in Pit36LReturnList, which refreshes these
    // marks. The two conditions must stay equal, or the list would show marks that were not
    // brought up to date.
    if (year >= kFirstStatusYear) {
      DefineScrollColumn(A("A18"), kScrollFixedWidth, "exp")->cell = CheckMarkColumn;
      DefineScrollColumn(A("A19"), kScrollFixedWidth, "wys")->cell = CheckMarkColumn;
      DefineScrollColumn(A("A20"), kScrollFixedWidth, "UPO")->cell = CheckMarkColumn;
    }
    DefineScrollColumn(R("K01"), 0, "PIT/B");
    DefineScrollColumn(R("K04"), 0, "PIT/BR");
    if (year >= 2019) DefineScrollColumn(R("K10"), 0, "PIT/O");
    // This condition and the next one exclude each other, so PIT/ZG is defined at most once: here
    // from 2023, below for 2020 to 2022.
    if (year > 2022) DefineScrollColumn(R("K03"), 0, "PIT/ZG");
    if (year >= 2020 && year <= 2022) {
      DefineScrollColumn(R("K06"), 0, "PIT/WZ");
      DefineScrollColumn(R("K03"), 0, "PIT/ZG");
    }
  }
  DefineScrollColumn(R("O40"), kScrollLong, "do zapłaty"_cp);
  DefineScrollColumn(R("O41"), kScrollLong, " nadpłata "_cp);
}

// The add, modify, delete and attachment style keys are answered with 1 directly; other keys go to
// hot_keys together with the INF field of the current return.
int Pit36LListKeys(int key) {
  switch (key) {
    case kKeyIns: case kKeyAltD: case kKeyDel: case kKeyAltU: case kKeyAltM:
      return 1;
    default:
      return hot_keys(key, 27, -1, 27, -1, 27, -1, Pit36LField("INF"));
  }
}

// Menu items go into the window that is selected at the time, so each menu window is selected
// before its items are defined. The print menu is built first because the " Drukuj " item refers
// to its window. The window selected on entry is selected again at the end.
void DefineListMenu(Pit36LWork* w) {
  const int desk = w4select(-1);
  w->printMenuWindow = DefineMenuWindow();
  w4select(w->printMenuWindow);
  MenuDefineItem(" Zeznanie ", 165, 'z', 1, PrintPit36LFromList, nullptr);
  MenuDefineItem(" Archiwum ", 166, 'a', -1, ReprintPit36LFromList, nullptr);
  w->menuWindow = DefineMenuWindow();
  w4select(w->menuWindow);
  MenuDefineItem(" Dopisz ", 160, 'd', 0, AddOrModifyPit36LReturn, nullptr);
  MenuDefineItem(" Modyfikuj ", 161, 'm', 1, AddOrModifyPit36LReturn, nullptr);
  MenuDefineItem(" Usuń "_cp, 162, 'u', -1, browse_skasuj, nullptr);
  MenuDefineItem(" Export ", 167, 'e', 0, ExportPit36LReturnXml, nullptr);
  MenuDefineItem(" Drukuj ", 163, 'r', -1, nullptr, &w->printMenuWindow);
  MenuDefineItem(" Załączniki "_cp, 164, 'z', -1, Pit36LAttachmentsAction, nullptr);
  w4select(desk);
}

void FreeListMenu(Pit36LWork* w) {
  // A value of -1 marks a menu that does not exist. Setting it after closing makes a second call
  // harmless and skips a menu that was not created.
  for (int32_t* menu : {&w->menuWindow, &w->printMenuWindow})
    if (*menu >= 0) {
      w4close(*menu);
      *menu = -1;
    }
}

// ---- the status copy ----------------------------------------------------------------------

}  // namespace

// The e-filing status of the list's returns: the marks in the continuation
// row, the reference number in H04.  The warnings name the first name
// before the surname ("PIT-36L z 2026-03-10 dla JAN KOWALSKI za rok 2025").
FilingStatusParams Pit36LFilingStatus() {
  FilingStatusParams p{};
  p.formKind = kPit36LForm;
  p.registerKind = kRegisterPit36L;
  p.exportedField = "A18";
  p.sentField = "A19";
  p.receiptField = "A20";
  p.referenceField = "H04";
  p.formName = "PIT-36L";
  // The two names are crossed on purpose of order: InitNewPit36LReturn fills E01 from the
  // partner's IM1 and F01 from NAZ. Exchanging these assignments would turn round the names in the
  // warnings.
  p.surnameField = "E01";
  p.firstNameField = "F01";
  p.keepUnlinked = false;
  p.marksInContinuation = true;
  return p;
}

namespace {

// ---- the run of the list -------------------------------------------------------------------

struct ListScope {
  // The work record that was active before this list. The destructor makes it active again, so W()
  // in the menu actions refers to the innermost running list and to the outer one once that list
  // ends.
  Pit36LWork* outer;
  explicit ListScope(Pit36LWork* w) : outer(ActivePit36LWork()) { SetActivePit36LWork(w); }
  ~ListScope() { SetActivePit36LWork(outer); }
};

// The menu has to exist before allocate_browse, which takes its window, and the columns must be
// defined by then too. zrob_browse runs the list, with the actions called from inside it. The menu
// is freed even when no browse could be allocated.
void RunList(Pit36LWork* w, bool old) {
  DefineListMenu(w);
  DefineColumns(w, old);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, Returns(), AnnualReturnsBinding.tags[0], w->columns, w->menuWindow) == 0) {
    if (old) std::snprintf(w->title, sizeof w->title, "%s", w->variant->title);
    else std::snprintf(w->title, sizeof w->title, "%.22s(%i)", w->variant->title, w->variant->variant);
    b->title = w->title;
    b->printTitle = w->title;
    b->filter = FilterPit36LRows;
    b->filterValue = w->form;
    b->deleteVeto = BeforeDeletePit36LReturn;
    b->keyHook = Pit36LListKeys;
    b->historyField = Pit36LField("INF");
    zrob_browse(0, 0, 0);
    free_browse(&b);
  }
  FreeListMenu(w);
}

}  // namespace

// The year decides the generation: 2017 goes to the old list, which ignores `kind`, and 2018 to
// the newer one, where kind 1 selects the PIT-36LS form.
int Pit36LMenuItem(int kind) {
  if (Year() < 2018) return Pit36LReturnListOld(kind);
  return Pit36LReturnList(kind);
}

// Returns 0 on every path, including a year without a variant and tables that fail to open. The
// variant is looked up before opening, so that early exit has nothing to close.
int Pit36LReturnList(int kind) {
  const char form = kind == 1 ? kPit36LSForm : kPit36LForm;
  const Pit36LVariant* variant = FindPit36LVariant(form, Year());
  if (!variant) return 0;
  if (OpenListTables(true) != 0) return 0;
  const int previous = w4select(-1);
  auto w = std::unique_ptr<Pit36LWork>(new (std::nothrow) Pit36LWork);
  if (w) {
    w->form = form;
    w->variant = variant;
    w->partnerRecord = CurrentPartnerCode();
    // Declared after `w`, so it is destroyed first: the previous work record is active again
    // before this one is freed.
    ListScope scope(w.get());
    if (Year() >= kFirstStatusYear) SyncReturnFilingStatus(Pit36LFilingStatus());
    RunList(w.get(), false);
  }
  w4select(previous);
  // Reached even if the work record could not be allocated, since the tables are open by then. The
  // 4 is the full kOpeners count, valid because OpenListTables was called with `true`.
  CloseListTables(4);
  return 0;
}

int Pit36LReturnListOld(int) {
  if (Year() <= 2012) {
    Uwaga(MSGID(kMsgFrom2013));
    return 0;
  }
  const Pit36LVariant* variant = FindPit36LVariant(kPit36LForm, Year());
  if (!variant) return 0;
  if (OpenListTables(true) != 0) return 0;
  const int previous = w4select(-1);
  auto w = std::unique_ptr<Pit36LWork>(new (std::nothrow) Pit36LWork);
  if (w) {
    w->form = kPit36LForm;
    w->variant = variant;
    w->partnerRecord = CurrentPartnerCode();
    ListScope scope(w.get());
    RunList(w.get(), true);
  }
  w4select(previous);
  CloseListTables(4);
  return 0;
}

// ---- a new return ----------------------------------------------------------------------

namespace {

// The request for a share of the tax and the additional information of the
// first return of the same year, partner and form.
struct Inherited {
  bool found = false;
  std::string f05, i04, a04, i02;
  double o32 = 0;
};
// Walks the table from the top in its current order and stops at the first undeleted row that
// matches. It moves the table, so InitNewPit36LReturn calls it before starting the new row. The
// texts are taken at full field length, as field data has no terminating zero.
Inherited FirstReturnOfYear(const Pit36LWork* w) {
  Inherited kept;
  DbfTable* t = Returns();
  if (!t || d4reccount(t) == 0) return kept;
  auto raw = [](const char* name) {
    DbfField* f = Pit36LField(name);
    return f ? std::string(f4ptr(f), f4len(f)) : std::string();
  };
  for (int rc = d4top(t); rc == 0 && d4eof(t) != 1; rc = d4skip(t, 1)) {
    if (d4deleted(t) || Pit36LChar("TYP") != w->form || static_cast<long>(Pit36LValue("RWS")) != w->partnerRecord ||
        static_cast<int>(Pit36LValue("L01")) != Year())
      continue;
    kept.found = true;
    kept.f05 = raw("F05");
    kept.i04 = raw("I04");
    kept.a04 = raw("A04");
    kept.i02 = raw("I02");
    kept.o32 = Pit36LValue("O32");
    break;
  }
  return kept;
}

void PutText(const char* name, const std::string& text) {
  if (DbfField* f = Pit36LField(name)) FldCopyString(f, text.c_str());
}

bool OldGeneration(const Pit36LWork* w) { return w->variant && w->variant->list == kPit36LListOld; }

// 2013-2017: the partner's PESEL and address go into the return too.
void CopyPartnerAddress() {
  // Each pair is the partner's field and the return's field it fills. A partner field that does
  // not exist is skipped, leaving the box as EmptyRecord left it.
  static const char* const kFrom[][2] = {{"PES", "D02"}, {"KRA", "G01"}, {"WOJ", "E02"}, {"POW", "F02"},
                                         {"GMI", "F03"}, {"ULI", "F06"}, {"NRD", "C01"}, {"NRM", "C02"},
                                         {"MIA", "F04"}, {"KOD", "B01"}, {"PCZ", "E03"}};
  for (const auto& pair : kFrom)
    if (DbfField* from = PartnerField(pair[0]))
      FldCopyString(Pit36LField(pair[1]), FldQStr(from, kQsTrimLeft | kQsTrimRight));
}

}  // namespace

// Builds a return and its continuation row, appends both, then brings in the attachment totals.
// Gives 0 when both rows are stored and -1 when the work record, a table, a number, an append or a
// lock is missing. The caller opens the entry window only after 0.
int InitNewPit36LReturn() {
  Pit36LWork* w = W();
  DbfTable* t = Returns();
  DbfTable* a = Continuations();
  if (!w || !t || !a) return -1;
  const bool old = OldGeneration(w);
  // The returns of 2013-2017 are always filed first; a correction is chosen
  // on the screen.
  const Inherited kept = old ? Inherited{} : FirstReturnOfYear(w);
  const long rec = NextRunningNumber(t, Pit36LField("REC"));
  if (rec <= 0) return -1;
  // Clears the changed marks on the current rows, so that starting an append does not write
  // leftover edits into them.
  d4changed(t, 0);
  d4changed(a, 0);
  if (d4append_start(t, 0) != 0) return -1;
  EmptyRecord(t);
  if (d4append_start(a, 0) != 0) return -1;
  EmptyRecord(a);
  if (kept.found) {
    PutText("F05", kept.f05);
    PutText("I04", kept.i04);
    PutText("A04", kept.a04);
    PutText("I02", kept.i02);
    SetPit36LValue("O32", kept.o32);
  }
  FldCopyString(Pit36LField("DAT"), get_cur_das(0));
  SetPit36LValue("RWS", w->partnerRecord);
  SetPit36LValue("REC", rec);
  // The continuation row carries its return's number: if REC is 17, REK is 17 too.
  SetPit36LNextValue("REK", rec);
  SetPit36LChar("TYP", w->form);
  FldCopyString(Pit36LField("D01"), FldQStr(PartnerField("NIP"), kQsTrimLeft | kQsTrimRight));
  SetPit36LValue("L01", Year());
  // The office the return is addressed to.
  FldCopyString(Pit36LField("H01"), "");
  // H01 was blanked just above and stays blank when the partner has no office number, the offices
  // table is not open or the number is not found.
  const long office = PartnerNumber("URZ");
  if (office > 0 && TaxOfficesBinding.table) {
    DbfTable* o = TaxOfficesBinding.table;
    if (TaxOfficesBinding.tags[0]) d4tag_select(o, TaxOfficesBinding.tags[0]);
    if (d4seek_double(o, static_cast<double>(office)) == 0)
      FldCopyString(Pit36LField("H01"), FldQStr(BoundField(&TaxOfficesBinding, "NAZ"), kQsTrimLeft | kQsTrimRight));
  }
  // The first return of the year gets '1'. If one already exists for the same partner and form,
  // the new one gets '2', which later makes EditPit36LReturn store the reasons I05 to I09. Returns
  // of 2013-2017 start with '1' because `kept` is left empty for them.
  SetPit36LChar("A01", kept.found ? '2' : '1');
  SetPit36LChar("A14", '1');
  FldCopyString(Pit36LField("F01"), FldQStr(PartnerField("NAZ"), kQsTrimLeft | kQsTrimRight));
  FldCopyString(Pit36LField("E01"), FldQStr(PartnerField("IM1"), kQsTrimLeft | kQsTrimRight));
  if (DbfField* birth = PartnerField("DAU")) FldCopyString(Pit36LField("DA1"), std::string(f4ptr(birth), 8).c_str());
  for (const char* n : {"A08", "A03", "A05", "A09", "A10", "A11", "A02", "A12", "A13", "A07", "A06"})
    SetPit36LChar(n, 'N');
  // Only the first three of the six characters follow the partner's flags; the rest stay 'N'. With
  // RE6 set and the other two not, B04 becomes "TNNNNN" and w->markers holds T, N, N.
  char markers[7] = "NNNNNN";
  const char* relief[3] = {"RE6", "UR4", "USN"};
  for (int i = 0; i < 3; ++i) markers[i] = PartnerFlag(relief[i]) == 'T' ? 'T' : 'N';
  FldCopyString(Pit36LField("B04"), markers);
  std::memcpy(w->markers, markers, 3);
  FldCopyString(Pit36LField("B02"), "PLN");
  // For the old returns the address and advances are set before d4append, so they are part of the
  // row as first written. The newer returns take their advances at the end instead.
  if (old) {
    CopyPartnerAddress();
    ImportPitLAdvancesOld(0);
  }
  if (d4append(t) != 0) return -1;
  d4flush(t);
  if (set_lock(a, -1) != 0 || d4append(a) != 0) {
    d4unlock(a);
    return -1;
  }
  d4flush(a);
  d4unlock(a);
  if (old) {
    BuildAttachmentRows(true);
    CollectPit36LAttachmentTotalsOld();
    return 0;
  }
  // Runs once both rows are in their tables, because collecting the totals writes them both. The
  // attachment rows are computed first so that the sums collected are current. The advances follow
  // with 0, so no value is asked about.
  ComputeAttachmentTotals(false, kRegisterPit36L);
  CollectPit36LAttachmentTotals(w->markers);
  ImportPitLAdvances(0);
  return 0;
}

// ---- add, modify, delete ---------------------------------------------------------------------

namespace {

// Undoes InitNewPit36LReturn after a cancelled entry. The attachments go first, while their return
// is still the current row. The changed mark is cleared so that edits from the window are dropped
// before the row is marked deleted.
int DiscardNewPit36LReturn() {
  DeleteDeclarationAttachments();
  DbfTable* t = Returns();
  d4changed(t, 0);
  d4delete(t);
  d4flush(t);
  // A record number outside 1 to the record count, such as 0 or the position past the end, means
  // there is no real row to delete.
  if (DbfTable* a = Continuations(); a && d4recno(a) >= 1 && d4recno(a) <= d4reccount(a)) {
    d4changed(a, 0);
    if (set_lock(a, d4recno(a)) == 0) {
      d4delete(a);
      d4flush(a);
      d4unlock(a);
    }
  }
  return 0;
}

// The window of the variant; the key that closed it.
int RunEntryWindow(Pit36LWork* w) {
  ResetWigetsDefinition(w->controls, sizeof w->controls, 1);
  w->variant->defineScreen(w);
  // The revenue as it stood before editing, from both rows: O01 of 1000 and O124 of 250 give 1250.
  w->revenue = Pit36LValue("O01") + Pit36LNextValue("O124");
  SetOppWidgetStates(w);
  SetPit36LWidgetStates(w);
  if (w->form == kPit36LSForm) SetExemptionYearField(w, "L03", "A06");
  else SetExemptionYearField(w, "L02", "A03");
  char title[32];
  std::snprintf(title, sizeof title, "%.22s(%i)", w->variant->title, w->variant->variant);
  // 2013-2017: the six pages of 24 rows from column 0, titled by the form.
  const bool old = OldGeneration(w);
  const int window = old ? DefineDochodoweWindow(2, 0, 24, 78, w->variant->title, w->controls, 0)
                         : DefineDochodoweWindow(2, 1, 25, 78, title, w->controls, 0);
  // If the window cannot be created the result equals a cancel, so a new return is discarded and a
  // modified one gets its old values back.
  int key = kDlgCancelled;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    key = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays);
    remove_help_line();
  }
  FreeWigets(w->controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  return key;
}

// Writes each row back to its own record number and flushes it. A table that is closed or not on a
// real row is skipped, so the return is still saved without a continuation.
void WriteBoth() {
  for (DbfTable* t : {Returns(), Continuations()}) {
    if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) continue;
    d4write(t, d4recno(t));
    d4flush(t);
  }
}

// Returns 0 after a save or when a new return could not be set up, and 1 after a cancel.
int EditPit36LReturn(int modify) {
  Pit36LWork* w = W();
  w->modify = modify;
  if (!w->variant->defineScreen) return TaxFunctionNotBuilt();
  // Taken before the import and the window, since both change the fields directly;
  // DropPit36LChanges needs this copy to restore a cancelled modification.
  const Pit36LKeptRecords kept = KeepPit36LRecords();
  if (modify) {
    PositionPit36LContinuation();
    DbfField* b04 = Pit36LField("B04");
    for (int i = 0; i < 3; ++i) w->markers[i] = b04 && f4ptr(b04)[i] == 'T' ? 'T' : 'N';
    if (OldGeneration(w)) ImportPitLAdvancesOld(1);
    else ImportPitLAdvances(1);
  } else if (InitNewPit36LReturn() != 0) {
    return 0;
  }
  const int key = RunEntryWindow(w);
  if (key == kDlgAccepted) {
    DbfField* b04 = Pit36LField("B04");
    if (b04) {
      std::string markers(f4ptr(b04), f4len(b04));
      // Replaces only the three relief markers and keeps the rest of the field: "TNNNNN" with
      // edited markers N, T, N becomes "NTNNNN".
      for (int i = 0; i < 3 && i < static_cast<int>(markers.size()); ++i) markers[static_cast<std::size_t>(i)] = w->markers[i];
      FldCopyString(b04, markers.c_str());
    }
    // The older returns keep the date of filling shown on the screen.
    if (!OldGeneration(w)) FldCopyString(Pit36LField("DAT"), get_cur_das(0));
    // Stamped before WriteBoth, so that the INF entry is saved with the rest of the row.
    set_pass_inf(modify ? 'M' : 'D', Pit36LField("INF"));
    WriteBoth();
    DbfField* reasons[5] = {Pit36LField("I05"), Pit36LField("I06"), Pit36LField("I07"), Pit36LField("I08"),
                            Pit36LField("I09")};
    if (Pit36LChar("A01") == '2') StoreOrdZuReasons(Returns(), reasons);
  } else if (!modify) {
    DiscardNewPit36LReturn();
    BrowseDefinition* b = CurrentBrowse();
    if (b) BrowseSkip(b, -1);
    return 1;
  } else {
    // Nothing the import or the window changed is kept.
    DropPit36LChanges(kept);
    return 1;
  }
  if (w->variant->print) PrintPit36LReturn(w->variant, 0);
  else TaxFunctionNotBuilt();
  // Any answer but Esc counts as yes. Printing and export come after the save, so neither affects
  // what is stored.
  if (Pytanie("Czy eksportować do pliku XML ?"_cp) != kKeyEsc) {
    if (w->variant->xml) WritePit36LXml(w->variant, 1);
    else TaxFunctionNotBuilt();
  }
  return 0;
}

}  // namespace

// Adding works on an empty list, modifying does not. The record number is read before locking, and
// go_and_lock returns to that row before it is edited.
int AddOrModifyPit36LReturn(int modify) {
  Pit36LWork* w = W();
  DbfTable* t = Returns();
  if (!w || !t) return 0;
  if (modify && EmptyList()) return 0;
  const int32_t record = d4recno(t);
  if (set_lock(t, -1) != 0) return Redisplay(record);
  if (modify) go_and_lock(t, record);
  EditPit36LReturn(modify);
  d4unlock(t);
  // Stays on the row just edited or added, unless the table is off a real row or on a deleted one,
  // as can follow a cancelled addition; then 0 is passed.
  return Redisplay(d4recno(t) >= 1 && d4recno(t) <= d4reccount(t) && !d4deleted(t) ? d4recno(t) : 0);
}

// The browse's delete veto: 1 keeps the return, 0 lets it go. A20 of 'T' refuses outright; A19 of
// 'T' asks, and Esc refuses. The attachments are deleted only after these checks, so a refusal
// there leaves them whole.
int BeforeDeletePit36LReturn() {
  PositionPit36LContinuation();
  if (Pit36LNextChar("A20") == 'T') {
    MessageWindow(kMwWarning, "Deklaracja została wysłana do M.F. i pobrano UPO !"_cp, "Nie można jej usunąć."_cp,
                  nullptr);
    return 1;
  }
  if (Pit36LNextChar("A19") == 'T' &&
      MessageWindow(kMwQuestion | kMwYesEsc, "Deklaracja została już wysłana do M.F. !"_cp,
                    "Czy na pewno chcesz ją usunąć ?"_cp, nullptr) == kKeyEsc)
    return 1;
  // A sent return's register row keeps its reference number (its receipt
  // can still be fetched); an unsent one's row goes with the return.
  if (!DeleteDeclarationAttachments()) return 1;
  if (Pit36LNextChar("A19") != 'T') DeleteExportEntry(static_cast<long>(Pit36LValue("N49")));
  return 0;
}

int ExportPit36LReturnXml(int) {
  Pit36LWork* w = W();
  DbfTable* t = Returns();
  if (!w || !t || EmptyList()) return 0;
  const int32_t record = d4recno(t);
  if (!w->variant->xml) {
    TaxFunctionNotBuilt();
    return Redisplay(record);
  }
  if (set_lock(t, -1) != 0) return Redisplay(record);
  go_and_lock(t, record);
  PositionPit36LContinuation();
  const int rc = WritePit36LXml(w->variant, 0);
  d4unlock(t);
  // After a successful export the list is redisplayed with 0; after a failure it returns to the
  // same record.
  return Redisplay(rc == 0 ? 0 : record);
}

int Pit36LAttachmentsAction(int) {
  Pit36LWork* w = W();
  DbfTable* t = Returns();
  if (!w || !t || EmptyList()) return 0;
  const int32_t record = d4recno(t);
  PositionPit36LContinuation();
  AttachmentsList(kRegisterPit36L);
  // The attachments list may have moved the tables, so the return is found and locked again and
  // its continuation repositioned. If either step fails, the totals are left as they were.
  if (d4go(t, record) == 0 && go_and_lock(t, record) == 0) {
    PositionPit36LContinuation();
    DbfField* b04 = Pit36LField("B04");
    // Read again from this return, because w->markers may still hold those of another return
    // edited earlier in the same list.
    for (int i = 0; i < 3; ++i) w->markers[i] = b04 && f4ptr(b04)[i] == 'T' ? 'T' : 'N';
    CollectPit36LAttachmentTotals(w->markers);
    d4unlock(t);
  }
  return Redisplay(record);
}

int PrintPit36LFromList(int) {
  Pit36LWork* w = W();
  DbfTable* t = Returns();
  if (!w || !t || EmptyList()) return 0;
  const int32_t record = d4recno(t);
  PositionPit36LContinuation();
  if (w->variant->print) PrintPit36LReturn(w->variant, 1);
  else TaxFunctionNotBuilt();
  return Redisplay(record);
}

int ReprintPit36LFromList(int) {
  Pit36LWork* w = W();
  DbfTable* t = Returns();
  if (!w || !t || EmptyList()) return 0;
  const int32_t record = d4recno(t);
  if (w->variant->print) ReprintPit36LArchive(w->variant);
  else TaxFunctionNotBuilt();
  return Redisplay(record);
}
