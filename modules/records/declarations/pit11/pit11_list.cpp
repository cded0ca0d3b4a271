// The PIT-11 register from 2022 (see pit11_list.h).
#include "modules/records/declarations/pit11/pit11_list.h"
#include "modules/records/payroll/payroll_tables.h"

#include <cstdio>
#include <string>

#include "common/cash/settlement.h"
#include "common/decl/annual_returns.h"
#include "common/decl/check_mark.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit11/pit11_form.h"
#include "modules/records/declarations/pit11/pit11_print.h"
#include "modules/records/declarations/pit11/pit11_record.h"
#include "modules/records/declarations/pit11/pit11_register.h"
#include "modules/records/declarations/pit11/pit11_sums.h"
#include "modules/records/declarations/pit11/pit11_variants.h"
#include "modules/records/declarations/pit11/pit11_xml.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/shell/records_menu.h"

namespace {

// Runs the register of PIT-11 informations in a browse over two tables that move together: the
// return and its amounts row. Pit11List opens the tables, publishes the run in g_list, refreshes
// the sending marks and starts the browse, whose menu items call back into the functions here.
// Adding, modifying and exporting hold the whole return table locked, and a form given up leaves
// through Discard so that neither buffer is written. The link to the e-filing register is a bare
// record number, checked by IsPit11RegisterRow before it is relied on.
enum : unsigned { kMsgExportXml = 20041 };
constexpr int kKeyOff = 27;
constexpr int kFilterKeep = 45, kFilterSkip = 40;

DbfTable* Returns() { return AnnualReturnsBinding.table; }
DbfTable* Amounts() { return ReturnAmountsBinding.table; }
DbfField* R(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* D(const char* name) { return BoundField(&EFilingRegisterBinding, name); }
int WorkingYear() { return EnvCurrent()->workingYear; }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
// Trimmed on both sides; a missing field gives an empty string.
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
// A missing or empty field reads as a space, which matches neither 'T' nor '2', so such a mark
// counts as not set.
char Flag(const char* name) {
  DbfField* f = R(name);
  return f && f4len(f) > 0 ? f4char(f) : ' ';
}
// Goes character by character through the environment's own conversion, which the Polish letters
// of the code page need.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(EnvToUpper(c));
  return s;
}
// "Kowalski Jan": the person of the current row as the register names him.
std::string RowPerson() { return Text(R("G02")) + " " + Text(R("E03")); }

// The register that runs: its sums, variant, menus and columns.
struct ListRun {
  // Working storage for the payroll sums, reused by each filling during this run of the register.
  PayrollSums sums;
  const Pit11Variant* variant = nullptr;
  // Filled in by DefinePit11Menus before the browse starts.
  int listMenu = -1, printMenu = -1;
  ScrollColumn columns[9]{};
};
// Null outside Pit11List. EditPit11 and GeneratePit11ForAll return 0 then, as they have neither
// sums nor a variant to work with.
ListRun* g_list = nullptr;

int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -3; }

// The buffers of an information not stored: nothing of them is written.
void Discard(int32_t record) {
  // The marks are cleared before the move below, so that moving off the record finds no change to
  // write.
  d4changed(Returns(), 0);
  if (Amounts()) d4changed(Amounts(), 0);
  // With an empty register, or a position past its end, there is no row to go back to. Otherwise
  // the row is read again and its amounts row after it, which restores both buffers.
  if (record >= 1 && record <= d4reccount(Returns())) {
    d4go(Returns(), record);
    PositionReturnAmounts();
  }
}

// Writes both rows of the current information: the amounts row at its own
// record, or appended when the information has none.
void WriteInformation(int32_t record) {
  set_pass_inf(1, R("INF"));
  d4write(Returns(), record);
  d4flush(Returns());
  DbfTable* a = Amounts();
  // The amounts table's own position tells the cases apart: PositionReturnAmounts has put it on
  // the row or outside the valid range. With 10 rows, 7 is rewritten, while 0 or 11 leads to the
  // append.
  const int32_t row = d4recno(a);
  if (row >= 1 && row <= d4reccount(a)) {
    d4write(a, row);
  } else {
    // The buffer holds the amounts of an information that had no row of
    // them: it becomes a new row.
    d4changed(a, 0);
    d4append_start(a, 0);
    // REK of the amounts row repeats REC of the return. It is the key joining the two, so a row
    // appended without it would not be found again.
    f4assign_long(BoundField(&ReturnAmountsBinding, "REK"), f4long(R("REC")));
    d4append(a);
  }
  d4flush(a);
}

// The locks of a sent information before " Modyfikuj " or " Export ":
// true to go on.
bool SentInformationMayChange(const char* refused, const char* question) {
  // A fetched receipt is final and is tested first; a sending without a receipt below still leaves
  // the choice to the user, with Esc meaning no.
  if (Flag("A10") == 'T') {
    MessageWindow(kMwWarning, "Informacja została wysłana do M.F. i pobrano UPO!"_cp, refused, nullptr);
    return false;
  }
  if (Flag("A09") == 'T' &&
      MessageWindow(kMwQuestion | kMwYesEsc, "Informacja została wysłana do M.F. !"_cp, question, nullptr) ==
          kKeyEsc)
    return false;
  return true;
}

// After a saved form: the ORD-ZU reasons of a correction, the printout and
// the offer of the file.
void AfterSave() {
  // '2' is the correction code of the form's purpose list; a first filing has no reasons to store.
  if (Flag("A01") == '2') {
    DbfField* reasons[5] = {R("I03"), R("I04"), R("I05"), R("I06"), R("I07")};
    StoreOrdZuReasons(Returns(), reasons);
  }
  // Printing may move the tables, so the return is found again and its amounts row after it before
  // the file is offered.
  const int32_t at = d4recno(Returns());
  PrintPit11Form(0);
  d4go(Returns(), at);
  PositionReturnAmounts();
  if (Pytanie(MSGID(kMsgExportXml)) != kKeyEsc) WritePit11Xml(1, 0);
}

void PurposeColumn(ScrollCell* cell) { SetScrollCellText(cell, FilingPurposeText(f4char(cell->field)), 8); }

// Moves the amounts row along with each return tested, before deciding, so the two stay paired
// while the browse moves. Rows of other declaration types and of other years are skipped.
int RowFilter(intptr_t) {
  PositionReturnAmounts();
  return f4char(R("TYP")) == '8' && f4long(R("L01")) == WorkingYear() ? kFilterKeep : kFilterSkip;
}

int Keys(int key) { return hot_keys(key, kKeyOff, 0, kKeyOff, 0, 1, kPit11MenuIds.remove, R("INF")); }

int AddItem(int) { return EditPit11(0); }
int ModifyItem(int) { return EditPit11(1); }

// Generation moves through the tables, so the row shown before is remembered and redrawn.
int GenerateItem(int) {
  const int32_t at = d4recno(Returns());
  GeneratePit11ForAll();
  return Redraw(at);
}

int ExportItem(int) {
  DbfTable* t = Returns();
  BrowseDefinition* b = CurrentBrowse();
  if (!t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t at = d4recno(t);
  // Asked before locking, so that other stations do not wait while the question stands on the
  // screen.
  if (!SentInformationMayChange("Nie można jej ponownie eksportować."_cp, "Czy na pewno chcesz ją eksportować ?"_cp))
    return 0;
  if (set_lock(t, -1) != 0) return 0;
  // Reads the row again under the lock. When that fails nothing is exported, yet the unlock below
  // still runs.
  if (d4go(t, at) == 0) {
    PositionReturnAmounts();
    WritePit11Xml(1, 0);
  }
  d4unlock(t);
  return Redraw(at);
}

int PrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  PositionReturnAmounts();
  PrintPit11Form(0);
  return 0;
}
int ArchiveItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  ReprintPit11Archive(0);
  return 0;
}

// " Usuń ": a sent information only after the question, one whose receipt
// was fetched never.  Its amounts row goes with it; its row of the
// e-filing register only when that row is its own and not sent (a sent
// row keeps the reference number that fetches the receipt).
int DeleteVeto() {
  if (Flag("A10") == 'T') {
    MessageWindow(kMwWarning, "Informacja została wysłana do M.F. i pobrano UPO !"_cp, "Nie można jej usunąć."_cp,
                  nullptr);
    return 1;
  }
  if (Flag("A09") == 'T' &&
      MessageWindow(kMwQuestion | kMwYesEsc, "Informacja została wysłana do M.F. i pobrano UPO !"_cp,
                    "Czy na pewno chcesz ją usunąć ?"_cp, nullptr) == kKeyEsc)
    return 1;
  // N49 holds the record number of the information's row in the e-filing register; 0 means it has
  // none.
  const long link = f4long(R("N49"));
  TableUse reg(&EFilingRegisterBinding, [] { return OpenEFilingRegisterTable(0); });
  // The order matters: IsPit11RegisterRow also positions the register, so WYS is read from the
  // linked row and not from wherever the table stood. The amounts row below is removed even if the
  // register did not open.
  if (reg.ok() && link > 0 && IsPit11RegisterRow(link) && f4char(D("WYS")) != 'T') DeleteExportEntry(link);
  DeleteReturnAmounts(f4long(R("REC")));
  return 0;
}

void DefineColumns(ListRun* run) {
  // Makes run->columns the array that the following definitions fill, in the order they are shown.
  // Eight of its nine places are used.
  ResetScrollDefinition(run->columns, sizeof run->columns);
  ScrollColumn* c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "DAT"), 0, "data");
  // Ties the column to an index tag of the table: the date to the first, the surname to the
  // second.
  c->tag = &AnnualReturnsBinding.tags[0];
  c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "A01"), 0, " cel ");
  c->cell = PurposeColumn;
  c->width = 8;
  DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "A08"), kScrollFixedWidth, "exp")->cell = CheckMarkColumn;
  DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "A09"), kScrollFixedWidth, "wys")->cell = CheckMarkColumn;
  DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "A10"), kScrollFixedWidth, "UPO")->cell = CheckMarkColumn;
  c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "G02"), 0, "nazwisko");
  c->tag = &AnnualReturnsBinding.tags[1];
  c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "E03"), 0, "imię"_cp);
  c->width = 17;
  c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "D01"), 0, "NIP/PESEL");
  c->width = 13;
}


// The information's amounts from the payroll, or nothing when the user
// gave up waiting for a table (the buffers then left unchanged).
bool FilledFromPayroll() { return g_list && FillPit11FromPayroll(&g_list->sums) == 0; }

}  // namespace

// Tells whether the record number still leads to this person's PIT-11, since the row there may
// belong to another declaration. It must be a live row of the right kind with the same name,
// letter case ignored: "KOWALSKI JAN" matches "Kowalski Jan". On true the register is left on that
// row, and callers read its fields straight away.
bool IsPit11RegisterRow(long link) {
  DbfTable* reg = EFilingRegisterBinding.table;
  if (!reg || link < 1 || link > d4reccount(reg) || d4go(reg, static_cast<int32_t>(link)) != 0 || d4deleted(reg))
    return false;
  return f4long(D("KDE")) == kExportPit11 && Upper(Text(D("NAP"))) == Upper(RowPerson());
}

// Copies the sending state from the e-filing register into the informations of the working year.
// If the register cannot be opened or the lock is not obtained, the old marks stay.
void RefreshPit11SendStatus() {
  DbfTable* t = Returns();
  if (!t) return;
  TableUse reg(&EFilingRegisterBinding, [] { return OpenEFilingRegisterTable(0); });
  if (!reg.ok()) return;
  // A station saving an information meanwhile must not lose its amounts to
  // a stale copy: the pass runs under the whole-table lock, or not at all.
  if (set_lock(t, -1) != 0) return;
  DbfTable* r = reg.table();
  const int32_t keep = d4recno(t);
  // Goes by record number, not through a tag, so every physical row is visited once whatever the
  // writes do to the index.
  for (int32_t row = 1; row <= d4reccount(t); ++row) {
    if (d4go(t, row) != 0 || d4deleted(t)) continue;
    if (f4char(R("TYP")) != '8' || f4long(R("L01")) != WorkingYear()) continue;
    const long link = f4long(R("N49"));
    // Without a link, or with one beyond the register's end, the row keeps its present marks.
    if (link <= 0 || link > d4reccount(r) || d4go(r, static_cast<int32_t>(link)) != 0) continue;
    if (IsPit11RegisterRow(link)) {
      // Whatever is not 'T' in the register, a blank included, becomes 'N'.
      f4assign_char(R("A09"), f4char(D("WYS")) == 'T' ? 'T' : 'N');
      f4assign_char(R("A10"), f4char(D("UPO")) == 'T' ? 'T' : 'N');
      const std::string reference(f4ptr(D("NRF")), f4len(D("NRF")));
      // The reference number is copied with its explicit length, as the field's bytes carry no
      // terminating zero.
      f4assign_n(R("H01"), reference.data(), static_cast<uint32_t>(reference.size()));
    } else {
      char line[160];
      std::snprintf(line, sizeof line, "PIT-11 dla %s za rok %ld", RowPerson().c_str(), f4long(R("L01")));
      MessageWindow(kMwWarning, "Błąd aktualizacji statusu !"_cp, line, nullptr);
      // A wrong link says nothing about this information, so all three marks and the reference
      // number are withdrawn with it. With N49 at 0 the next refresh passes the row over and the
      // warning is not repeated.
      for (const char* mark : {"A08", "A09", "A10"}) f4assign_char(R(mark), 'N');
      f4assign(R("H01"), "");
      // The row is another declaration's: the information no longer names it.
      f4assign_long(R("N49"), 0);
    }
    // The argument -1 asks for the changed mark without altering it.
    if (d4changed(t, -1)) d4write(t, row);
  }
  // Flushed before the lock is released, so another station reads the finished rows.
  d4flush(t);
  d4unlock(t);
  if (keep >= 1 && keep <= d4reccount(t)) d4go(t, keep);
}

// Adds (0) or modifies (non-zero) one information. Both ways fill the buffers, run the form and
// then either store both rows or discard both. The table lock is held until the end, through the
// form, the printout and the file.
int EditPit11(int modify) {
  DbfTable* t = Returns();
  if (!g_list || !t || !Amounts()) return 0;
  BrowseDefinition* b = CurrentBrowse();
  if (modify && b && EmptyBrowseWarning(b) != 0) return 0;
  const int32_t at = d4recno(t);
  if (modify && !SentInformationMayChange("Nie można jej modyfikować."_cp, "Czy na pewno chcesz ją modyfikować ?"_cp))
    return 0;
  if (set_lock(t, -1) != 0) return 0;
  // Picking or finding the person moves the employee table; its position is put back before
  // returning.
  const int32_t person = d4recno(EmployeesBinding.table);
  // The row to show afterwards: the old one, unless a new one is really appended.
  int32_t shown = at;
  if (!modify) {
    if (PickPit11Person()) {
      // A table the user gave up waiting for stops the filling: no form, nothing stored.
      if (NewPit11Record(0) == 0 && FilledFromPayroll() && RunPit11Form(*g_list->variant)) {
        set_pass_inf(0, R("INF"));
        // Printing and export follow only when both rows were appended.
        if (d4append(t) == 0 && d4append(Amounts()) == 0) {
          d4flush(t);
          d4flush(Amounts());
          shown = d4recno(t);
          AfterSave();
        }
      } else {
        Discard(at);
      }
    }
  } else if (go_and_lock(t, at) == 0) {
    PositionReturnAmounts();
    const long rws = f4long(R("RWS"));
    DbfTable* persons = EmployeesBinding.table;
    // The employee is looked up first because the payroll sums are taken for the current one. If
    // he is not found, the form does not open.
    if (!persons || GoToPerson(rws) != 0) {
      MessageWindow(kMwWarning, "Błąd - w kartotece pracownikow nie znaleziono danych !"_cp, RowPerson().c_str(),
                    nullptr);
      Discard(at);
    } else if ((Pytanie("Czy chcesz ponownie podsumować pensje?"_cp) == kKeyEsc || FilledFromPayroll()) &&
               RunPit11Form(*g_list->variant)) {
      WriteInformation(at);
      AfterSave();
    } else {
      Discard(at);
    }
  }
  d4unlock(t);
  if (person >= 1) d4go(EmployeesBinding.table, person);
  return Redraw(shown);
}

int GeneratePit11ForAll() {
  if (!g_list) return 0;
  DbfTable* a = Amounts();
  // Hands the steps for one person to the generator shared by the annual returns: the income test,
  // the new record, the filling and the work after storing.
  return GenerateAnnualReturns({Pit11PersonHasIncome, [] { return NewPit11Record(1); },
                                [a] {
                                  const int rc = FillPit11FromPayroll(&g_list->sums);
                                  if (rc != 0) {
                                    // A failed filling must not leave this person's amounts for
                                    // the next one: the buffer is blanked, then its mark cleared
                                    // so that the blank is not written either.
                                    d4blank(a);
                                    d4changed(a, 0);
                                  }
                                  return rc;
                                },
                                [a] {
                                  // The amounts row goes with the information, which is filed at once.
                                  if (d4append(a) != 0) return;
                                  d4flush(a);
                                  WritePit11Xml(0, 1);
                                },
                                "Ilość dopisanych PIT-11 = %i"_cp, "Dopisano %i informacji PIT-11.", '8', "L01"});
}

int Pit11List(int) {
  BrowseDefinition* employees = CurrentBrowse();
  if (employees && EmptyBrowseWarning(employees) != 0) return 0;
  const Pit11Variant* variant = Pit11VariantOfYear(WorkingYear());
  // This register handles layout kV29 only; for a year with another layout, or with none, it stops
  // before opening any table.
  if (!variant || variant->layout != Pit11Layout::kV29) return RecordsFunctionNotBuilt();
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // Not checked like the taxpayer table: the office picker tests for the open table itself, and
  // the rest of the register works without it.
  TableUse offices(&TaxOfficesBinding, [] { return OpenTaxOfficesTable(0); });
  if (!taxpayer.ok()) return 0;
  if (OpenAnnualReturnsTable(0, ' ') != 0) return 0;
  if (OpenReturnAmountsTable(0) != 0) {
    // Opened by hand and not through TableUse, so this early way out has to close the table
    // itself. The binding is cleared because Returns() would otherwise hand out a closed table.
    d4close(Returns());
    AnnualReturnsBinding.table = nullptr;
    return 0;
  }
  const int32_t person = d4recno(EmployeesBinding.table);
  const int selected = w4select(-1);
  ListRun run;
  run.variant = variant;
  ListRun* outer = g_list;
  // Set before the browse starts, since its menu items give up without it; the previous value
  // returns afterwards.
  g_list = &run;
  // Runs before the first screen is drawn, so the columns "wys" and "UPO" start from the
  // register's present state.
  RefreshPit11SendStatus();
  DefinePit11Menus({AddItem, ModifyItem, GenerateItem, ExportItem, PrintItem, ArchiveItem}, &run.listMenu,
                   &run.printMenu);
  DefineColumns(&run);
  RunAnnualReturnsBrowse({"PIT-11", run.columns, run.listMenu, run.printMenu, RowFilter, Keys, DeleteVeto});
  g_list = outer;
  w4select(selected);
  d4close(Amounts());
  ReturnAmountsBinding.table = nullptr;
  d4close(Returns());
  AnnualReturnsBinding.table = nullptr;
  // The employee list underneath gets its row back before it is redrawn.
  if (person >= 1) d4go(EmployeesBinding.table, person);
  return browse_call(0, person) == 0 ? 0 : -3;
}
