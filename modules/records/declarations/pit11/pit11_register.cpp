// The PIT-11 register of 2018 to 2021 (see pit11_register.h).
#include "modules/records/declarations/pit11/pit11_register.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "common/decl/annual_returns.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_subject.h"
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
#include "env/screen/dialog/validators.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit11/pit11_amounts.h"
#include "modules/records/declarations/pit11/pit11_form.h"
#include "modules/records/declarations/pit11/pit11_print.h"
#include "modules/records/declarations/pit11/pit11_variants.h"
#include "modules/records/declarations/pit11/pit11_xml.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_menu.h"

namespace {

// Runs the browse of one working year's informations and lets the user add, change, generate,
// export and print them. Pit11RegisterBrowse opens the tables and publishes its run through g_run,
// from which the menu actions take the variant and the accumulator. A new row takes shape in the
// returns table's record buffer, header first and amounts second, and is appended under the table
// lock. GenerateAnnualReturns repeats those steps over the employees through callbacks, with a set
// of persons answering the existence checks. Searching and filling move the tables, so the actions
// note record numbers and go back to them.
enum : unsigned {
  kMsgNoOffice = 45, kMsgOfficeNotFound = 151, kMsgCorrectEmployee = 177, kMsgPleaseWait = 50030,
  kMsgExportXml = 20041,
};
constexpr int kKeyOff = 27;
constexpr int kFilterKeep = 45, kFilterSkip = 40;
constexpr int kLockGivenUp = 50;

DbfTable* Returns() { return AnnualReturnsBinding.table; }
DbfField* R(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* Office(const char* name) { return BoundField(&TaxOfficesBinding, name); }
DbfField* Payer(const char* name) { return BoundField(&TaxpayerBinding, name); }
int WorkingYear() { return EnvCurrent()->workingYear; }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
void Put(const char* field, const std::string& text) { f4assign(R(field), text.c_str()); }
void Copy(const char* field, DbfField* from) { Put(field, Text(from)); }

// The register that runs: its accumulator, menus and columns.
struct RegisterRun {
  Pit11Accumulator acc;
  const Pit11Variant* variant = nullptr;
  int listMenu = -1, printMenu = -1;
  ScrollColumn columns[6]{};
};
// Null while no register is open, and the menu actions then return at once. It points at a local
// of Pit11RegisterBrowse, so it must be put back before that function returns.
RegisterRun* g_run = nullptr;

long Person() { return f4long(E("REK")); }
std::string PersonName() { return Text(E("NAZ")) + " " + Text(E("IM1")); }

// ---- the persons --------------------------------------------------------------------

bool HasSalaryRow() { return SalariesBinding.table && SeekSalaryByEmployee(Person()) == 0; }

// Starts at the contract the seek finds and stops at the first row of another person, so the
// selected order must keep one employee's contracts together. Deleted rows and other types are
// passed over without ending the walk.
bool HasIncomeContract() {
  DbfTable* t = ContractsBinding.table;
  if (!t || SeekContractByEmployee(Person()) != 0) return false;
  const long person = Person();
  for (int rc = 0; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4long(BoundField(&ContractsBinding, "KOD")) != person) break;
    const long type = f4long(BoundField(&ContractsBinding, "TYP"));
    if (!d4deleted(t) && (type == 1 || type == 2)) return true;
  }
  return false;
}


}  // namespace

// The result of the seek is not used. The code of the row the table now stands on is compared
// instead, so landing on a neighbouring office gives -1.
int PositionEmployeeOffice() {
  const long code = f4long(E("KOU"));
  if (code == 0) return 0;
  SeekEmployeeTaxOffice();
  DbfField* kod = Office("KOD");
  return kod && f4long(kod) == code ? 1 : -1;
}

void WarnAboutEmployee(unsigned message) {
  MessageWindow(kMwWarning, PrintfQStr(RcQStr(message), PersonName().c_str()), MSGID(kMsgCorrectEmployee),
                nullptr);
}

// An unknown office stops only a generation. Added by hand, the person gets the warning and the
// function can still return 0 with *office at -1, which the header fillers turn into an empty
// office name beside the kept code.
int CheckNewInformationPerson(int generating, int* office, int* address) {
  *address = 9;
  *office = PositionEmployeeOffice();
  if (*office == 0) {
    WarnAboutEmployee(kMsgNoOffice);
    return 1;
  }
  if (*office < 0) {
    WarnAboutEmployee(kMsgOfficeNotFound);
    if (generating) return 1;
  }
  *address = CheckEmployeeAddresses();
  return *address == 9 ? -1 : 0;
}

// Entry i of the caller's names receives entry i of the chosen source list, so a caller's list
// must keep this order. The second bound keeps the index inside the ten names whatever count is
// passed.
void FillPit11Address(bool registered, const char* const (&fields)[10], int count) {
  static const char* const kRegistered[] = {"KRA", "WOJ", "POW", "GMI", "ULI", "NRD", "NRM", "MIA", "KOD", "POC"};
  static const char* const kResidence[] = {"ZKR", "ZWO", "ZPW", "ZGM", "ZUL", "ZND", "ZNM", "ZMI", "ZKO", "ZPO"};
  for (int i = 0; i < count && i < 10; ++i) Copy(fields[i], E(registered ? kRegistered[i] : kResidence[i]));
}

void FillPit11Identifier(const char* foreignNumber, const char* country) {
  f4assign_char(R("A04"), '0');
  // Tested before the identity kind, so a person with PDG 'T' gets the NIP and keeps A04 at '0'
  // even when TID names a foreign identity.
  if (f4char(E("PDG")) == 'T') {
    Copy("D01", E("NIP"));
    return;
  }
  const char kind = f4char(E("TID"));
  // strchr also matches the terminating null of the list, so without the second test an empty TID
  // would pass as a foreign identity.
  if (std::strchr("123489", kind) && kind != 0) {
    f4assign_char(R("A04"), kind);
    Copy(foreignNumber, E("RE3"));
    const std::string text = Text(E("RE1"));
    // Drops the first character and keeps up to 29 after it, so "1ABC" gives "ABC". The size test
    // matters for an empty text, where substr from position 1 would throw.
    Put(country, text.size() > 1 ? text.substr(1, 29) : std::string());
  } else if (kind == 'N') {
    Copy("D01", E("NIP"));
  } else if (kind == 'P') {
    Copy("D01", E("PES"));
  } else {
    Put("D01", kPit11NoIdentifier);
  }
}

std::string Pit11PayerPerson() { return TrimFldsToQStr_(Payer("IMIP"), Payer("NAZP"), Payer("ZN2"), nullptr); }

namespace {


// ---- the register's screen ----------------------------------------------------------------

void PurposeColumn(ScrollCell* cell) { SetScrollCellText(cell, FilingPurposeText(f4char(cell->field)), 8); }

int RegisterFilter(intptr_t) {
  return f4char(R("TYP")) == '8' && f4long(R("L01")) == WorkingYear() ? kFilterKeep : kFilterSkip;
}

int Keys(int key) { return hot_keys(key, kKeyOff, 0, kKeyOff, 0, 1, kPit11MenuIds.remove, R("INF")); }

int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -3; }

int GenerateItem(int) {
  if (!g_run) return 0;
  // Noted before the run, which moves the table and appends to it, so that the browse is redrawn
  // on the row the user was on.
  const int32_t at = d4recno(Returns());
  GeneratePit11Register(&g_run->acc);
  return Redraw(at);
}

// The file and the printout of the variant's layout (24, or 25 to 27).
bool Layout24() { return g_run && g_run->variant->layout == Pit11Layout::kV24; }
int WriteXml(int messages, int automatic) {
  return Layout24() ? WritePit11XmlV24(messages, automatic) : WritePit11XmlV25(messages, automatic);
}

int PrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_run || (b && EmptyBrowseWarning(b) != 0)) return 0;
  return Layout24() ? PrintPit11FormV24(0) : PrintPit11FormV25(0);
}
int ArchiveItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_run || (b && EmptyBrowseWarning(b) != 0)) return 0;
  return Layout24() ? ReprintPit11ArchiveV24(0) : ReprintPit11ArchiveV25(0);
}

int ExportItem(int) {
  DbfTable* t = Returns();
  BrowseDefinition* b = CurrentBrowse();
  if (!g_run || !t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t at = d4recno(t);
  if (set_lock(t, -1) != 0) return 0;
  if (d4go(t, at) == 0) WriteXml(1, 0);
  d4unlock(t);
  return Redraw(at);
}

// After a saved form: the ORD-ZU reasons of a correction, the printout and
// the offer of the file.
void AfterSave() {
  // '2' is the value FillPit11Header gives a second information of the year.
  if (f4char(R("A03")) == '2') {
    DbfField* reasons[5] = {R("I03"), R("I04"), R("I05"), R("I06"), R("I07")};
    StoreOrdZuReasons(Returns(), reasons);
  }
  // WriteXml takes no record number and works on the current row, so the table is put back on the
  // saved row in case printing moved it.
  const int32_t at = d4recno(Returns());
  PrintItem(0);
  d4go(Returns(), at);
  if (Pytanie(MSGID(kMsgExportXml)) != kKeyEsc) WriteXml(1, 0);
}

// The buffer of an information not stored: nothing of it is written.
void Discard(int32_t record) {
  // The flag is cleared before the move because leaving a changed record would write it. A record
  // number below 1 means there is no row to go back to.
  d4changed(Returns(), 0);
  if (record >= 1) d4go(Returns(), record);
}

int AddItem(int) {
  DbfTable* t = Returns();
  if (!g_run || !t) return 0;
  const int32_t at = d4recno(t);
  if (set_lock(t, -1) != 0) return 0;
  int32_t shown = at;
  const int32_t person = d4recno(EmployeesBinding.table);
  // The picker moves the employees table, which is why its record was noted above. When the list
  // is left without a choice the returns buffer has not been filled, so there is nothing to
  // discard.
  if (PickPit11Person()) {
    // A table the user gave up waiting for stops the filling: no form, nothing stored.
    if (FillPit11Header(&g_run->acc, 0) == 0 && FillPit11Amounts(&g_run->acc) == 0 && RunPit11Form(*g_run->variant)) {
      set_pass_inf(0, R("INF"));
      // Only after the append does d4recno give the new row's number, which the redraw then uses.
      // If the append fails, the browse goes back to the old row.
      if (d4append(t) == 0) {
        d4flush(t);
        shown = d4recno(t);
        AfterSave();
      }
    } else {
      Discard(at);
    }
  }
  d4unlock(t);
  if (person >= 1) d4go(EmployeesBinding.table, person);
  return Redraw(shown);
}

int ModifyItem(int) {
  DbfTable* t = Returns();
  BrowseDefinition* b = CurrentBrowse();
  if (!g_run || !t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t at = d4recno(t);
  if (set_lock(t, -1) != 0) return 0;
  if (go_and_lock(t, at) == 0 && RunPit11Form(*g_run->variant)) {
    set_pass_inf(1, R("INF"));
    d4write(t, at);
    d4flush(t);
    AfterSave();
  } else {
    // Reached when the row could not be locked or the form was left without saving; going to the
    // row again brings back its stored values.
    Discard(at);
  }
  d4unlock(t);
  return Redraw(at);
}

void DefineColumns(RegisterRun* run) {
  // DefineScrollColumn is given no array, so this reset is what directs the definitions below into
  // this run's columns.
  ResetScrollDefinition(run->columns, sizeof run->columns);
  ScrollColumn* c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "DAT"), 0, "data");
  c->tag = &AnnualReturnsBinding.tags[0];
  c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "A03"), 0, " cel ");
  c->cell = PurposeColumn;
  c->width = 8;
  c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "F01"), 0, "nazwisko");
  c->tag = &AnnualReturnsBinding.tags[1];
  c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "E01"), 0, "imię"_cp);
  c->width = 19;
  c = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, "D01"), 0, "NIP/PESEL");
  c->width = 13;
}

}  // namespace

// The submenu is built first because the last item of the list menu refers to it. The window
// selected on entry is selected again at the end, since each menu has to be the current window
// while its items are defined.
void DefinePit11Menus(const Pit11MenuActions& a, int* listMenu, int* printMenu) {
  const int desk = w4select(-1);
  *printMenu = DefineMenuWindow();
  w4select(*printMenu);
  MenuDefineItem(" Informację "_cp, a.ids.print, 'i', 0, a.print, nullptr);
  MenuDefineItem(" Archiwum ", a.ids.archive, 'a', 0, a.archive, nullptr);
  *listMenu = DefineMainMenuWindow();
  w4select(*listMenu);
  MenuDefineItem(" Dopisz ", a.ids.add, 'd', 0, a.add, nullptr);
  MenuDefineItem(" Modyfikuj ", a.ids.modify, 'm', 1, a.modify, nullptr);
  MenuDefineItem(" Generuj ", a.ids.generate, 'g', 0, a.generate, nullptr);
  MenuDefineItem(" Usuń "_cp, a.ids.remove, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Export ", a.ids.exportFile, 'e', 0, a.exportFile, nullptr);
  MenuDefineItem(" Drukuj ", a.ids.print, 'r', -1, nullptr, printMenu);
  w4select(desk);
}

// Closes both menus even when the browse could not be allocated, so the caller must not use the
// handles afterwards. A negative handle counts as no menu.
void RunAnnualReturnsBrowse(const AnnualReturnsBrowse& r) {
  BrowseDefinition* b = nullptr;
  d4tag_select(Returns(), AnnualReturnsBinding.tags[0]);
  if (allocate_browse(&b, Returns(), AnnualReturnsBinding.tags[0], r.columns, r.listMenu) == 0) {
    b->title = r.title;
    b->filter = r.filter;
    b->keyHook = r.keys;
    b->deleteVeto = r.deleteVeto;
    b->historyField = R("INF");
    zrob_browse(-1, -1, 0);
    free_browse(&b);
  }
  if (r.listMenu >= 0) w4close(r.listMenu);
  if (r.printMenu >= 0) w4close(r.printMenu);
}

// The contracts are searched only when no salary row is found. Both searches move their tables, so
// a caller cannot count on the earlier positions.
bool Pit11PersonHasIncome() { return HasSalaryRow() || HasIncomeContract(); }

namespace {
int Pit11EmployeeFilter(intptr_t) { return Pit11PersonHasIncome() ? kFilterKeep : kFilterSkip; }
}  // namespace

bool PickPit11Person() { return PickEmployeeFromList(Pit11EmployeeFilter); }

namespace {
// The persons with a return of one kind and year, while a generation runs.
struct GenerationReturns {
  bool active = false;
  char kind = 0;
  std::string yearField;
  int year = 0;
  std::unordered_set<long> persons;
};
GenerationReturns g_generation;

// The live returns of KIND and YEAR read in record order: each one's person
// handed to EACH, which answers true to stop.
void ForEachReturnOf(char kind, const char* yearField, int year, const std::function<bool(long)>& each) {
  DbfTable* t = Returns();
  if (!t) return;
  DbfField* typ = R("TYP");
  DbfField* rws = R("RWS");
  DbfField* y = R(yearField);
  if (!typ || !rws || !y) return;
  // Goes by record number, so the selected tag plays no part and rows that are deleted or cannot
  // be read are passed over. The table is left on the last row visited; a caller that needs its
  // position must restore it.
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0 || d4deleted(t)) continue;
    if (f4char(typ) == kind && f4long(y) == year && each(f4long(rws))) return;
  }
}

// The persons of a generation's kind for the run, forgotten at its end.
class GenerationScope {
 public:
  GenerationScope(char kind, const char* yearField) {
    // Without a kind or a year field nothing is collected and the set stays inactive, so
    // AnnualReturnExists goes on reading the table.
    if (!kind || !yearField) return;
    GenerationReturns& g = g_generation;
    g.kind = kind;
    g.yearField = yearField;
    g.year = WorkingYear();
    g.persons.clear();
    ForEachReturnOf(kind, yearField, g.year, [&g](long person) {
      g.persons.insert(person);
      return false;
    });
    // Switched on only when the set is complete; earlier, a lookup could take a half-filled set
    // for the full answer.
    g.active = true;
    // The links of the new rows follow the highest one now in the table.
    AnnualReturnLinksForgotten();
    // Hands over the highest link in use, one below the next free one: when the next is 501, the
    // run starts from 500.
    AnnualReturnLinksKnown(NextAnnualReturnLink() - 1);
  }
  // Runs on each way out of the generation, also after an early break, so that a later lookup does
  // not answer from the persons of a finished run.
  ~GenerationScope() {
    g_generation.active = false;
    g_generation.persons.clear();
    AnnualReturnLinksForgotten();
  }
  GenerationScope(const GenerationScope&) = delete;
  GenerationScope& operator=(const GenerationScope&) = delete;
  // The row just appended, when it is of the generation's kind and year.
  static void Added() {
    // Must be called while the appended row is still current, because link, kind, year and person
    // are read from its buffer. An employee met again later in the run is then found in the set
    // and skipped.
    GenerationReturns& g = g_generation;
    if (!g.active) return;
    AnnualReturnLinkStored(f4long(R("REC")));
    if (f4char(R("TYP")) == g.kind && f4long(R(g.yearField.c_str())) == g.year) g.persons.insert(f4long(R("RWS")));
  }
};
}  // namespace

// The set answers only when kind, year field and year all match the running generation; the field
// name is compared by content, not by pointer. Any other question walks the table and moves its
// position.
bool AnnualReturnExists(char kind, const char* yearField, long person, int year) {
  const GenerationReturns& g = g_generation;
  if (g.active && g.kind == kind && g.yearField == yearField && g.year == year) return g.persons.count(person) != 0;
  bool found = false;
  // The lambda both stores the comparison in found and returns it, so the walk ends at the first
  // match with found still true.
  ForEachReturnOf(kind, yearField, year, [&](long p) { return found = p == person; });
  return found;
}

bool Pit11Exists() { return AnnualReturnExists('8', "L01", Person(), WorkingYear()); }

int FillPit11Header(Pit11Accumulator*, int generating) {
  DbfTable* t = Returns();
  if (!t) return -1;
  // Asked before the buffer is blanked: outside a generation the answer comes from a walk through
  // the same table, which would overwrite a header already begun.
  const bool exists = Pit11Exists();
  if (generating && exists) return 1;
  int office = 0, address = 9;
  if (const int checked = CheckNewInformationPerson(generating, &office, &address); checked != 0) return checked;
  const long link = NextAnnualReturnLink();
  const Pit11Variant* variant = Pit11VariantOfYear(WorkingYear());
  // The new row starts from a buffer no record of the table owns.
  d4append_start(t, 0);
  d4blank(t);
  Copy("H04", office > 0 ? Office("NAZ") : nullptr);
  f4assign_long(R("L02"), f4long(E("KOU")));
  f4assign_char(R("A03"), exists ? '2' : '1');
  if (variant && variant->variant > 24) f4assign_long(R("K02"), 1);
  f4assign_long(R("REC"), link);
  f4assign_char(R("A02"), 'N');
  f4assign_char(R("A01"), 'T');
  f4assign_long(R("K01"), f4char(E("CKU")) == 'T' ? 3 : 1);
  f4assign_char(R("TYP"), '8');
  f4assign_long(R("RWS"), Person());
  f4assign(R("DAT"), get_cur_das(0));
  f4assign_long(R("L01"), WorkingYear());
  Copy("F01", E("NAZ"));
  Copy("E01", E("IM1"));
  f4assign(R("DA1"), std::string(f4ptr(E("DAU")), 8).c_str());
  // These names belong to this layout alone: E04 takes the post office here, while NewPit11Record
  // puts the voivodeship there.
  static const char* const kAddress[10] = {"G01", "E02", "F02", "F03", "F05", "C01", "C02", "F04", "B01", "E04"};
  FillPit11Address(address == 1 || address == 3, kAddress, 10);
  FillPit11Identifier("E03", "G02");
  Put("I01", Pit11PayerPerson());
  return 0;
}

int GenerateAnnualReturns(const AnnualReturnGeneration& g) {
  // Every information added is filed at once: without the payer's
  // identification nothing is generated, so that no information stays
  // without its file.
  if (!CheckPayerIdData()) return 0;
  DbfTable* t = Returns();
  DbfTable* persons = EmployeesBinding.table;
  if (!t || !persons) return 0;
  if (set_lock(t, -1) != 0) return 0;
  // Built under the lock, so that other users cannot add returns between this reading of the
  // persons and the rows appended below.
  const GenerationScope known(g.kind, g.yearField);
  // The files the run writes are looked for in the e-filing register
  // without reading it whole for each of them.
  std::optional<ExportRegisterRun> files;
  if (g.stored) files.emplace();
  Environment* env = EnvCurrent();
  const int window = env->messageWindow;
  const int previous = w4select(-1);
  if (window >= 0) {
    w4activate(window);
    w4centre(0, EnvFindString(MSGID(kMsgPleaseWait)));
  }
  const int32_t keep = d4recno(persons);
  int added = 0;
  for (int rc = d4top(persons); rc == 0 && !d4eof(persons); rc = d4skip(persons, 1)) {
    if (d4deleted(persons) || !g.qualifies()) continue;
    // Any nonzero code skips just this person, so -1 for an unusable address does not end the run
    // as it ends a single addition. Clearing the flag keeps the buffer from being written when the
    // table next moves.
    if (g.header() != 0) {
      d4changed(t, 0);
      continue;
    }
    // A table the user gave up waiting for stops the run: an information
    // without the person's salaries or contracts is never stored.
    if (g.amounts() != 0) {
      // Blanking alters the buffer, so the changed flag has to be cleared after it and not before.
      // Rows appended earlier in the run stay and are counted.
      d4blank(t);
      d4changed(t, 0);
      break;
    }
    set_pass_inf(0, R("INF"));
    if (d4append(t) != 0) break;
    GenerationScope::Added();
    if (g.stored) {
      // The row is flushed before the callback works from it, and its number is kept because the
      // callback may move the table.
      d4flush(t);
      const int32_t row = d4recno(t);
      g.stored();
      d4go(t, row);
    }
    ++added;
    if (window >= 0) {
      w4select(window);
      w4centre(0, PrintfQStr(g.counter, added));
    }
  }
  d4flush(t);
  d4unlock(t);
  // The range test leaves out a position off the table: with 40 employees, standing past the end
  // reads as record 41, which cannot be gone to.
  if (keep >= 1 && keep <= d4reccount(persons)) d4go(persons, keep);
  if (window >= 0) w4deactivate(window);
  w4select(previous);
  Informacja(PrintfQStr(g.done, added));
  return added;
}

// The kind and year field passed at the end must be those Pit11Exists asks for. If they differed,
// the set would not be used and each header would read the whole returns table.
int GeneratePit11Register(Pit11Accumulator* acc) {
  // Each information added is filed at once.
  return GenerateAnnualReturns({Pit11PersonHasIncome, [acc] { return FillPit11Header(acc, 1); },
                                [acc] { return FillPit11Amounts(acc); }, [] { WriteXml(0, 1); },
                                "Ilość dopisanych PIT-11 = %i"_cp,
                                "Dopisano %i informacji PIT-11.", '8', "L01"});
}

int Pit11RegisterBrowse(int) {
  BrowseDefinition* employees = CurrentBrowse();
  if (employees && EmptyBrowseWarning(employees) != 0) return 0;
  const Pit11Variant* variant = Pit11VariantOfYear(WorkingYear());
  if (!variant || variant->storage != Pit11Storage::kRegister) return RecordsFunctionNotBuilt();
  // Remembers whether the taxpayer table was closed on entry: one that was already open belongs to
  // the caller and is left open below.
  const bool ownTaxpayer = TaxpayerBinding.table == nullptr;
  if (ownTaxpayer && OpenTaxpayerTable() != 0) return 0;
  if (OpenAnnualReturnsTable(0, ' ') != 0) return 0;
  const int32_t person = d4recno(EmployeesBinding.table);
  const int selected = w4select(-1);
  RegisterRun run;
  run.variant = variant;
  run.acc = Pit11AccumulatorOfYear(WorkingYear());
  RegisterRun* outer = g_run;
  g_run = &run;
  DefinePit11Menus({AddItem, ModifyItem, GenerateItem, ExportItem, PrintItem, ArchiveItem}, &run.listMenu,
                   &run.printMenu);
  DefineColumns(&run);
  RunAnnualReturnsBrowse({"PIT-11", run.columns, run.listMenu, run.printMenu, RegisterFilter, Keys, nullptr});
  g_run = outer;
  w4select(selected);
  d4close(Returns());
  // The binding is cleared with the close because code here takes a non-null table pointer to mean
  // an open table.
  AnnualReturnsBinding.table = nullptr;
  if (ownTaxpayer && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // Picking and generating move the employees table, and the employees list underneath is redrawn
  // from this row.
  if (person >= 1) d4go(EmployeesBinding.table, person);
  return browse_call(0, person) == 0 ? 0 : -3;
}
