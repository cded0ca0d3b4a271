// The IFT-1R register (see ift1r_register.h).
#include "modules/records/declarations/ift1r/ift1r_register.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <string>

#include "common/cash/settlement.h"
#include "common/decl/annual_returns.h"
#include "common/decl/ord_zu.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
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
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/ift1r/ift1r_print.h"
#include "modules/records/declarations/ift1r/ift1r_variants.h"
#include "modules/records/declarations/ift1r/ift1r_xml.h"
#include "modules/records/declarations/pit11/pit11_form.h"
#include "modules/records/declarations/pit11/pit11_register.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_menu.h"

namespace {

enum : unsigned { kMsgAskXml = 20041 };
// The menu ids of this register. DefineScreen hands them all to the shared PIT-11 menus in the
// order add, modify, generate, delete, export, print, archive, and Keys uses the delete id again.
enum : int {
  kItemAdd = 5532, kItemModify = 5533, kItemGenerate = 5534, kItemDelete = 5535, kItemExport = 5536,
  kItemPrint = 5537, kItemArchive = 5538,
};
constexpr int kKeyOff = 27;
// The two answers of the row filters, PersonFilter for the employee list and RegisterFilter for
// the register.
constexpr int kFilterKeep = 45, kFilterSkip = 40;

// Read from the binding at each call, since the table is open only for part of the run:
// Ift1rRegisterBrowse sets the pointer to null after closing it, and callers test for that.
DbfTable* Returns() { return AnnualReturnsBinding.table; }
DbfField* R(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
// The address of the bound field pointer, not the field itself; the form's controls and the list's
// columns are defined with it.
DbfField** RS(const char* name) { return BoundFieldSlot(&AnnualReturnsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
// Null when the taxpayer table is not open. Text turns that into an empty string, so Copy blanks
// the target field instead of failing.
DbfField* P(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
DbfField* Office(const char* name) { return BoundField(&TaxOfficesBinding, name); }
int WorkingYear() { return EnvCurrent()->workingYear; }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
void Put(const char* field, const std::string& text) { f4assign(R(field), text.c_str()); }
void Copy(const char* field, DbfField* from) { Put(field, Text(from)); }
// The key of the current employee row. The contract search, the existence test and the new row all
// go by it, so the employees table must stay on the person while an information is filled.
long Person() { return f4long(E("REK")); }
// Null for a year without a variant. ThreeRates and Sections are both false then, so a caller that
// needs the variant itself must test it, as RunForm does.
const Ift1rVariant* Variant() { return Ift1rVariantOfYear(WorkingYear()); }
bool ThreeRates() { return Variant() && Variant()->income == Ift1rIncome::kThreeRates; }
bool Sections() { return Variant() && Variant()->income == Ift1rIncome::kSections; }

// The lines of section D: exempt, taxable, rate, tax and the tax's decimals.
struct TaxLine {
  // The label, then the field names in the order in which SectionDPage sets them out. The exempt
  // amount takes no part in the tax.
  const char* label;
  const char* exempt;
  const char* taxable;
  const char* rate;
  const char* tax;
  int decimals;
  // Such a line is drawn only on a form with three rates, but its tax is recomputed on the others
  // too.
  bool threeRatesOnly;
};
const TaxLine kLines[] = {
    {"D.1 Dochody z żeglugi morskiej, śródlądowej i transp. lotniczego"_cp, "N01", "N02", "K01", "N03", 0, false},
    {"D.2 Dywidendy", "N04", "N05", "K02", "N06", 0, false},
    {"D.3 Odsetki", "O01", "O02", "K03", "O03", 2, false},
    {"D.4 Należności licencyjne"_cp, "N07", "N08", "K04", "N09", 0, false},
    {"D.5 Dochód z wykonywania wolnych zawodów"_cp, "N10", "N11", "K05", "N12", 0, false},
    {"D.6 Wynagrodzenie dyrektorów"_cp, "N13", "N14", "K06", "N15", 0, false},
    {"D.7 Dochód z działalności artystycznej lub sportowej"_cp, "N16", "N17", "K07", "N18", 0, false},
    {"D.8 Dochód z emerytury lub renty i innych podobnych świadczeń"_cp, "N19", "N20", "K08", "N21", 0, false},
    {"D.9 Inne dochody", "N22", "N23", "K09", "N24", 0, false},
    {"D.10 Przychód określony zgodnie z art. 29-30a ustawy"_cp, "O04", "O05", "K10", "O06", 0, false},
    {"D.10 druga stawka"_cp, "O07", "O08", "K11", "O09", 2, true},
    {"D.10 trzecia stawka"_cp, "O10", "O11", "K12", "O12", 2, true},
};

struct RegisterRun {
  // Filled by DefineScreen and passed on to the browse; -1 until the menus are defined.
  int listMenu = -1, printMenu = -1;
  ScrollColumn columns[5]{};
  WigetDefinition* controls = nullptr;
  // The hand-over date as eight digits and a terminator. The record keeps it in N25 as a day
  // number, so RunForm converts it before the form and back after F2.
  char handedOver[9] = {};
  // A deque, because push_back leaves its earlier elements where they are. The controls hold
  // c_str() pointers into these strings, and a growing vector would move them and leave the
  // pointers dangling.
  std::deque<std::string> texts;  // the form's composed labels, alive while it is shown
};
// The state of the register now open, through which the form's callbacks reach their controls.
// Null outside the browse, hence the tests of g_run in the callbacks and menu actions.
RegisterRun* g_run = nullptr;

// ---- the header and the amounts -----------------------------------------------------------

// The address of the registration (KRA ...) or of the residence (ZKR ...).
void FillAddress(bool registered) {
  // The three lists are read side by side by index, so they need the same order and six entries
  // each: G01 takes KRA or ZKR, F03 takes MIA or ZMI.
  static const char* const kForm[] = {"G01", "F03", "E06", "F04", "C01", "C02"};
  static const char* const kRegistered[] = {"KRA", "MIA", "KOD", "ULI", "NRD", "NRM"};
  static const char* const kResidence[] = {"ZKR", "ZMI", "ZKO", "ZUL", "ZND", "ZNM"};
  for (int i = 0; i < 6; ++i) Copy(kForm[i], E(registered ? kRegistered[i] : kResidence[i]));
}

// Without the date or the place of birth the form cannot be filed.
bool BirthDataComplete() {
  const bool date = !Text(E("DAU")).empty(), place = !Text(E("MIE")).empty();
  if (date && place) return true;
  const std::string head = PrintfQStr("%s %s - dane są niekompletne!"_cp, Text(E("IM1")).c_str(), Text(E("NAZ")).c_str());
  MessageWindow(kMwWarning, head.c_str(), "Brakuje:", date ? "" : "daty urodzenia   ", place ? "" : "miejsca urodzenia",
                nullptr);
  return false;
}

}  // namespace

// Seeks the person's first contract and walks on while KOD stays the same, so the table's order
// must keep a person's contracts together. The year is not tested here: a person whose contracts
// of type 5 or 6 were billed in other years qualifies, and ForEachForeignContract then finds
// nothing to add up.
bool Ift1rPersonQualifies() {
  DbfTable* t = ContractsBinding.table;
  if (!t || SeekContractByEmployee(Person()) != 0) return false;
  const long person = Person();
  for (int rc = 0; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4long(C("KOD")) != person) break;
    const long type = f4long(C("TYP"));
    if (!d4deleted(t) && (type == 5 || type == 6)) return true;
  }
  return false;
}

// Besides stopping a second generated information, the answer makes a row added by hand a
// correction.
bool Ift1rExists() { return AnnualReturnExists('a', "L02", Person(), WorkingYear()); }

// Fills a new row in the record buffer for the current employee and returns 0; the caller must
// then append it or drop it with Discard. Returns 1 when generating for a person who already has
// an information for the year, otherwise a nonzero value when a check fails. All checks come
// before d4append_start, so a refusal leaves no row begun.
int FillIft1rHeader(int generating) {
  DbfTable* t = Returns();
  if (!t) return -1;
  const bool exists = Ift1rExists();
  if (generating && exists) return 1;
  // The starting values stand for no office and for the residence address: 9 is neither 1 nor 3,
  // the two values that select the registration address below.
  int office = 0, address = 9;
  if (const int checked = CheckNewInformationPerson(generating, &office, &address); checked != 0) return checked;
  if (!BirthDataComplete()) return -1;
  // The highest link + 1: after a pack the row count would repeat a live row's.
  const long link = NextAnnualReturnLink();
  d4append_start(t, 0);
  d4blank(t);
  // Eight digits and the terminator: for 2024 the period runs from "20240101" to "20241231".
  char first[9], last[9];
  std::snprintf(first, sizeof first, "%04d0101", WorkingYear());
  std::snprintf(last, sizeof last, "%04d1231", WorkingYear());
  f4assign(R("DA1"), first);
  f4assign(R("DA2"), last);
  Copy("H02", office > 0 ? Office("NAZ") : nullptr);
  f4assign_long(R("L01"), office > 0 ? f4long(E("KOU")) : 0);
  // '2' is a correction, '1' a first filing. While generating it can only be '1', as an existing
  // information has already returned above.
  f4assign_char(R("A01"), exists ? '2' : '1');
  f4assign_long(R("REC"), link);
  f4assign_char(R("TYP"), 'a');
  f4assign_long(R("RWS"), Person());
  f4assign(R("DAT"), get_cur_das(0));
  f4assign_long(R("L02"), WorkingYear());
  Copy("F01", E("NAZ"));
  Copy("E01", E("IM1"));
  Copy("E02", E("IMO"));
  Copy("E03", E("IMM"));
  // f4ptr points into the record, where no terminator follows the field, so exactly the eight
  // characters of the date are taken.
  f4assign(R("DA3"), std::string(f4ptr(E("DAU")), 8).c_str());
  Copy("F02", E("MIE"));
  Copy("E04", E("RE3"));
  // A kind the form does not know is "none".
  const char kind = f4char(E("TID"));
  // The test for 0 is needed because strchr also finds the terminator of its string. A blank or a
  // '5' becomes '0'.
  f4assign_char(R("A02"), kind != 0 && std::strchr("123489", kind) ? kind : '0');
  const std::string country = Text(E("RE1"));
  // The first character of RE1 is dropped and at most 29 of the rest are kept; a text of one
  // character or none gives an empty country.
  Put("G02", country.size() > 1 ? country.substr(1, 29) : std::string());
  FillAddress(address == 1 || address == 3);
  // Today as a day number, the first proposal for the hand-over date that the closing page lets
  // the user change.
  f4assign_long(R("N25"), date4long(get_cur_das(0)));
  Copy("E07", P("IMIP"));
  Copy("F05", P("NAZP"));
  Put("I01", TrimFldsToQStr_(P("IMIP"), P("NAZP"), P("ZN2"), nullptr));
  return 0;
}

// Calls take with each matching contract as the current row: the current person's, not deleted,
// type 5 or 6, billed (DAR) in the working year. Returns 0 after the walk and -1 when the lock is
// refused, in which case take was never called. The former tag is selected again afterwards, but
// the table is not moved back to its former row.
int ForEachForeignContract(const std::function<void()>& take) {
  DbfTable* t = ContractsBinding.table;
  if (!t) return 0;
  // A table the user gave up waiting for stops the filling: an information
  // without the person's contracts is never stored.
  if (set_lock(t, -1) != 0) return -1;
  // The whole table in the order the contracts were entered: the first
  // rate met is the first line's.
  DbfTag* tag = d4tag_selected(t);
  // No tag means record order. The tag selected before is kept above and put back after the walk,
  // as other searches in the table depend on it.
  d4tag_select(t, nullptr);
  const long person = Person();
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    const long type = f4long(C("TYP"));
    const std::string billed(f4ptr(C("DAR")), 8);
    if (d4deleted(t) || f4long(C("KOD")) != person || (type != 5 && type != 6) ||
        date4year(billed.c_str()) != WorkingYear())
      continue;
    take();
  }
  d4tag_select(t, tag);
  d4unlock(t);
  return 0;
}

// Adds up the year's contracts by tax rate into the row begun by FillIft1rHeader. With contracts
// of 1000 at 20 %, 500 at 10 % and 300 at 20 %, a form with three rates gets 1300 at 20 % in its
// first line and 500 at 10 % in its second. A form with one line keeps the 1300 and names the 10 %
// in the warning. A form with sections goes to ApplyIftContractTotals instead.
int FillIft1rAmounts() {
  if (Sections()) return ApplyIftContractTotals();
  double revenue[3] = {}, tax[3] = {};
  double rates[3] = {};
  int used = 0;
  const int lines = ThreeRates() ? 3 : 1;
  std::string leftOut;
  const int rc = ForEachForeignContract([&] {
    // A contract without tax adds nothing here, not even its revenue, while RateClass keeps such
    // amounts as untaxed.
    if (!(f4double(C("POD")) > 0)) return;
    const double rate = f4double(C("POS"));
    int slot = -1;
    for (int i = 0; i < used; ++i)
      if (rates[i] == rate) slot = i;
    // A new rate takes the next free line, so the order of the contracts decides which rates find
    // a place when there are more than the form can hold.
    if (slot < 0 && used < lines) {
      slot = used++;
      rates[slot] = rate;
    }
    if (slot < 0) {
      // No line of the form carries this rate: the user completes it.
      const std::string shown = PrintfQStr("%g%%", rate);
      if (leftOut.find(shown) == std::string::npos) leftOut += (leftOut.empty() ? "" : ", ") + shown;
      return;
    }
    revenue[slot] += f4double(C("POP"));
    tax[slot] += f4double(C("POD"));
  });
  // Left before any amount is assigned; the caller then drops the row.
  if (rc != 0) return -1;
  if (!leftOut.empty()) {
    const std::string head = PrintfQStr("%s %s - umowy o stawce %s nie zostały ujęte w informacji!"_cp,
                                        Text(E("IM1")).c_str(), Text(E("NAZ")).c_str(), leftOut.c_str());
    MessageWindow(kMwWarning, head.c_str(), "Uzupełnij informację ręcznie."_cp, nullptr);
  }
  static const char* const kFields[3][3] = {{"O05", "K10", "O06"}, {"O08", "K11", "O09"}, {"O11", "K12", "O12"}};
  // All three lines are written whatever the form, so unused ones hold zeros.
  for (int i = 0; i < 3; ++i) {
    f4assign_double(R(kFields[i][0]), revenue[i]);
    f4assign_double(R(kFields[i][1]), rates[i]);
    // The sum of the contracts' own taxes, not rate times revenue. It stands until an amount or a
    // rate of section D is stored on the form, when RecalcIft1rTaxes replaces it.
    ToFieldCopyDouble(R(kFields[i][2]), tax[i]);
  }
  return 0;
}

namespace {

// The contracts of one amount class (above 200 or up to 200): the first and
// the second rate met among those with a tax, their amounts and taxes, the
// amounts without a tax, and whether a further rate was left out.
struct RateClass {
  // A rate of 0 means that none has been met yet.
  double first = 0, second = 0, untaxed = 0;
  double amount[2] = {}, tax[2] = {};
  bool further = false;
  // Amount, rate and tax of one contract. With taxed contracts at 20, 10, 20 and 5 %, first
  // becomes 20 and second 10, the third contract joins the first line, and the fourth only sets
  // further, its amount and tax being left out.
  void Take(double pop, double pos, double pod) {
    if (!(pod > 0)) {
      untaxed += pop;
      return;
    }
    if (first == 0) first = pos;
    if (pos != first && second == 0) second = pos;
    const int line = pos == first ? 0 : pos == second ? 1 : -1;
    if (line < 0) {
      further = true;
      return;
    }
    amount[line] += pop;
    tax[line] += pod;
  }
};

void StoreRateClass(const RateClass& c, const char* const fields[8]) {
  // Rate, exempt, taxable and tax of the first line, then the same four of the second; the field
  // lists of the caller must keep this order. The untaxed amounts all go to the first line, so the
  // second line's exempt income is 0.
  const double values[8] = {c.first, c.untaxed, c.amount[0], c.tax[0], c.second, 0, c.amount[1], c.tax[1]};
  for (int i = 0; i < 8; ++i) f4assign_double(R(fields[i]), values[i]);
}

}  // namespace

// Fills the amounts of the form with sections in the current row buffer. On -1 no field has been
// changed; a third rate still returns 0, with a warning.
int ApplyIftContractTotals() {
  RateClass above, upTo;
  const int rc = ForEachForeignContract([&] {
    // The class goes by the single contract, not by the person's total: 200 still belongs to the
    // lower class, 200.01 to the upper, and three contracts of 150 stay in the lower one.
    const double pop = f4double(C("POP"));
    (pop > 200 ? above : upTo).Take(pop, f4double(C("POS")), f4double(C("POD")));
  });
  if (rc != 0) return -1;
  static const char* const kAbove[8] = {"M05", "O45", "O46", "O47", "M06", "O49", "O50", "O51"};
  static const char* const kUpTo[8] = {"M07", "O53", "O54", "O55", "M08", "O56", "O57", "O58"};
  StoreRateClass(above, kAbove);
  StoreRateClass(upTo, kUpTo);
  // Must follow both stores, since the sums are read back from the fields just written.
  RecomputeIftSums();
  if (above.further || upTo.further) {
    // Two lines a class: the contracts of a third rate are the user's to add.
    const std::string head = PrintfQStr("%s %s - więcej niż dwie stawki podatku w umowach!"_cp,
                                        Text(E("IM1")).c_str(), Text(E("NAZ")).c_str());
    MessageWindow(kMwWarning, head.c_str(), "Uzupełnij informację ręcznie."_cp, nullptr);
  }
  return 0;
}

// Each sum is its section's first line plus its second, for the exempt, taxable, tax and art. 41
// columns. A null sum name skips the column, and the names of the two lines are read only when the
// sum exists, so a section with an art. 41 sum needs that field on both lines.
void RecomputeIftSums() {
  for (const IftSection& s : kIftSections) {
    const char* const first[4] = {s.lines[0].exempt, s.lines[0].taxable, s.lines[0].tax, s.lines[0].art41};
    const char* const second[4] = {s.lines[1].exempt, s.lines[1].taxable, s.lines[1].tax, s.lines[1].art41};
    for (int i = 0; i < 4; ++i)
      if (s.sums[i]) f4assign_double(R(s.sums[i]), f4double(R(first[i])) + f4double(R(second[i])));
  }
}

// Recomputes every line from its rate and taxable income, the rate being in percent: 20 and 1234
// give 246.80 with two decimals and 247 with none.
void RecalcIft1rTaxes() {
  for (const TaxLine& l : kLines)
    ToFieldCopyDouble(R(l.tax), ROUND(f4double(R(l.rate)) * f4double(R(l.taxable)) * 0.01, l.decimals));
}

namespace {

// ---- the form --------------------------------------------------------------------------------

void Label(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }
// A label composed for this form: kept until the form is closed.
void Label(int row, int col, const std::string& text) {
  // Stored first, so that the control points to the kept copy and not to the caller's temporary
  // string.
  g_run->texts.push_back(text);
  Label(row, col, g_run->texts.back().c_str());
}
WigetDefinition* Field(int row, int col, const char* name, uint32_t options = 0) {
  return DefineWigetEx(row, col, RS(name), 0, kWigetField | options);
}
void PageBreak() { DefineWigetEx(0, 0, nullptr, 0, kWigetPage); }

// Bound to the exempt, taxable and rate fields of section D. Storing any of them recomputes the
// taxes of all lines, also those that still held the contracts' sums, and the redraw shows them in
// their read-only fields.
int AmountChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && g_run) {
    RecalcIft1rTaxes();
    RedrawAllWigets(g_run->controls);
  }
  return 0;
}

// The office's name and its number L01 belong together; after F4 the whole form is redrawn so that
// the screen follows the record.
int OfficeKeys(WigetEvent* e, WigetDefinition*, int32_t) {
  const int taken = TaxOfficeFieldKeys(e, "H02", "L01");
  if (taken && e->key == kKeyF4 && g_run) RedrawAllWigets(g_run->controls);
  return taken;
}

const CodeListEntry kPurpose[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA "_cp, '2'}, {nullptr, 0}};
// The number shown is not the code stored: 5, 6 and 7 on the screen are '8', '9' and '0' in the
// record. These are the codes FillIft1rHeader lets through, so a new kind must be added in both
// places.
const CodeListEntry kIdentifierKinds[] = {{"1. numer identyfikacyjny TIN", '1'},
                                          {"2. numer ubezpieczeniowy", '2'},
                                          {"3. paszport", '3'},
                                          {"4. urzędowy dokument tożsamości"_cp, '4'},
                                          {"5. inny rodzaj identyfikacji podatkowej", '8'},
                                          {"6. inny dokument tożsamości"_cp, '9'},
                                          {"7. BRAK", '0'},
                                          {nullptr, 0}};

// The person's page (the first): office, purpose, the recipient, his
// identification and address; the positions of the forms from 2024, which
// the earlier forms share without the fields they do not carry.
void PersonPage(const Ift1rVariant& v) {
  Label(1, 70, std::string(PrintfQStr("1/%d", v.formPages)));
  Label(3, 3, "Urząd skarbowy, do którego adresowana jest informacja:"_cp);
  if (WigetDefinition* w = Field(4, 3, "H02")) w->routine = OfficeKeys;
  Label(5, 3, "Cel złożenia:"_cp);
  // On the form with sections the purpose stays as FillIft1rHeader set it; on the earlier forms
  // the user may change it.
  DefineWigetEx(5, 25, RS("A01"), reinterpret_cast<intptr_t>(kPurpose),
                kWigetCodeField | (v.income == Ift1rIncome::kSections ? kWigetReadOnly : 0u));
  if (v.income == Ift1rIncome::kSections) {
    Label(7, 3, "Podatnik i płatnik są podmiotami powiązanymi:"_cp);
    DefineWigetEx(7, 50, RS("A03"), 0, kWigetSwitchField);
  }
  Label(10, 3, "DANE IDENTYFIKACYJNE PODATNIKA");
  Label(12, 3, "Nazwisko:");
  Field(12, 16, "F01");
  Label(12, 46, "Imię:"_cp);
  Field(12, 60, "E01");
  Label(13, 3, "Imię ojca:"_cp);
  Field(13, 16, "E02");
  Label(13, 46, "Imię matki:"_cp);
  Field(13, 60, "E03");
  Label(14, 3, "Urodzony:");
  Field(14, 16, "DA3");
  Label(14, 28, "miejsce urodzenia:");
  Field(14, 46, "F02");
  Label(16, 3, "Numer identyfikacyjny podatnika:");
  Field(16, 39, "E04");
  Label(17, 3, "Rodzaj numeru identyfikacyjnego:");
  DefineWigetEx(17, 39, RS("A02"), reinterpret_cast<intptr_t>(kIdentifierKinds), kWigetCodeField);
  Label(18, 3, "Kraj wydania numeru:");
  Field(18, 39, "G02");
  Label(20, 3, "ADRES ZAMIESZKANIA");
  Label(21, 1, "Kraj:");
  Field(21, 6, "G01");
  Label(21, 41, "Kod pocztowy:");
  Field(21, 55, "E06");
  Label(22, 1, "Miejscowość:"_cp);
  Field(22, 13, "F03");
  Label(23, 1, "Ulica:");
  Field(23, 7, "F04");
  Label(23, 41, "Nr domu:");
  Field(23, 50, "C01");
  Label(23, 61, "Nr lok.:");
  Field(23, 69, "C02");
}

// The income of section D (the forms up to 2023): one row a line.
void SectionDPage(const Ift1rVariant& v) {
  // Every line takes two rows, its label and below it its four fields: D.1 has its label in row 3
  // and its fields in row 4.
  int row = 1;
  Label(row++, 70, std::string(PrintfQStr("2/%d", v.formPages)));
  Label(row++, 1, "                                 zwolniony     do opodatk.  stawka        podatek");
  for (const TaxLine& l : kLines) {
    if (l.threeRatesOnly && v.income != Ift1rIncome::kThreeRates) continue;
    Label(row++, 1, l.label);
    int col = 30;
    for (const char* f : {l.exempt, l.taxable, l.rate, l.tax}) {
      // The comparison is of pointers, not of texts, which holds because f comes from the same
      // TaxLine. The tax is read-only because it is computed from the others.
      if (WigetDefinition* w = Field(row, col, f, f == l.tax ? kWigetReadOnly : 0u)) {
        if (f != l.tax) w->routine = AmountChanged;
      }
      // The rate is the narrow column: the fields start at 30, 44, 58 and 64.
      col += f == l.rate ? 6 : 14;
    }
    ++row;
  }
}

// The rate of a line of the sections E to P: at most 100 %, not below 0.
int SectionRateKeys(WigetEvent* e, WigetDefinition*, int32_t) {
  // Returning 1 with a message refuses the value; 0 and 100 themselves are accepted.
  if (e->code == kWeValidate) {
    if (e->newDouble > 100) {
      e->message = "Za duża stawka !"_cp;
      return 1;
    }
    if (e->newDouble < 0) {
      e->message = "Stawka nie może być ujemna!"_cp;
      return 1;
    }
  } else if (e->code == kWeStored && g_run) {
    RecomputeIftSums();
    RedrawAllWigets(g_run->controls);
  }
  return 0;
}

// The exempt income, a tax or an art. 41 tax of a line: the sums follow.
int SectionAmountChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  // Nothing here recomputes a tax, so one typed by hand stays until the line's taxable income
  // changes.
  if (e->code == kWeStored && g_run) {
    RecomputeIftSums();
    RedrawAllWigets(g_run->controls);
  }
  return 0;
}

// The taxable income of a line: its tax is computed from the rate, rounded
// as its section is, then the sums follow.  The rate alone never does it.
int SectionTaxableChanged(WigetEvent* e, WigetDefinition* c, int32_t) {
  // Passing through the field without changing it must keep the tax, which may be the contracts'
  // sum or the user's own figure.
  if (e->code != kWeStored || !g_run || e->newDouble == e->oldDouble) return 0;
  // Undoes the numbering of SectionPages, section * 2 + line: 5 is the second line of the section
  // at index 2.
  const IftSection& s = kIftSections[c->userValue / 2];
  const IftLine& l = s.lines[c->userValue % 2];
  // Takes the new income from the event: 1000 at a rate of 20 gives 200, rounded to the section's
  // decimals.
  ToFieldCopyDouble(R(l.tax), ROUND(e->newDouble * (f4double(R(l.rate)) * 0.01), s.decimals));
  RecomputeIftSums();
  RedrawAllWigets(g_run->controls);
  return 0;
}

WigetDefinition* Amount(int row, int col, const char* name, int decimals, uint32_t options = 0) {
  return Field(row, col, name, WigetWidth(11) | WigetDecimals(decimals) | options);
}

constexpr int kRateCol = 31, kExemptCol = 40, kTaxableCol = 52, kTaxCol = 64;
void SectionHeading(int row) {
  Label(row, kRateCol, "stawka");
  Label(row, kExemptCol + 2, "zwolniony");
  Label(row, kTaxableCol, "do opodatk.");
  Label(row, kTaxCol + 4, "podatek");
}

// The income of the sections E to P (pages 2 and 3) and their sums (page 4).
void SectionPages(const Ift1rVariant& v) {
  for (int page = 2; page <= 3; ++page) {
    PageBreak();
    Label(1, 1, std::string(PrintfQStr("%d/%d", page, v.formPages)));
    SectionHeading(1);
    // Walks all twelve sections for each page and draws those whose entry names it, so their place
    // on the form is set in kIftSections alone.
    for (int i = 0; i < 12; ++i) {
      const IftSection& s = kIftSections[i];
      if (s.page != page) continue;
      Label(s.rows[0] - 1, 1, s.label);
      for (int n = 0; n < 2; ++n) {
        const IftLine& l = s.lines[n];
        const int row = s.rows[n];
        Label(row, 3, std::string(PrintfQStr("%d.", n + 1)));
        // Rates in fields whose names begin with K start four columns further right, at 35 instead
        // of 31.
        const bool wholeRate = l.rate[0] == 'K';
        if (WigetDefinition* w = Field(row, wholeRate ? kRateCol + 4 : kRateCol, l.rate)) w->routine = SectionRateKeys;
        if (WigetDefinition* w = Amount(row, kExemptCol, l.exempt, s.decimals)) w->routine = SectionAmountChanged;
        if (WigetDefinition* w = Amount(row, kTaxableCol, l.taxable, s.decimals)) {
          w->routine = SectionTaxableChanged;
          // The number by which SectionTaxableChanged finds its section and line again; both
          // places must change together.
          w->userValue = i * 2 + n;
        }
        if (WigetDefinition* w = Amount(row, kTaxCol, l.tax, s.decimals)) w->routine = SectionAmountChanged;
        if (l.art41) {
          Label(s.art41Rows[n], 30, "podatek z art. 41 ust. 12:");
          if (WigetDefinition* w = Amount(s.art41Rows[n], kTaxCol, l.art41, s.decimals))
            w->routine = SectionAmountChanged;
        }
      }
    }
  }
  PageBreak();
  Label(1, 1, std::string(PrintfQStr("4/%d", v.formPages)));
  Label(4, 1, "PODSUMOWANIE DOCHODÓW I PODATKU"_cp);
  Label(6, kExemptCol + 2, "zwolniony");
  Label(6, kTaxableCol, "do opodatk.");
  Label(6, kTaxCol + 4, "podatek");
  for (const IftSection& s : kIftSections) {
    // Cut to 38 characters from column 1, so that a long label ends before the exempt sums at
    // column 40.
    Label(s.sumRow, 1, std::string(s.label).substr(0, 38));
    const int cols[3] = {kExemptCol, kTaxableCol, kTaxCol};
    // Read-only, because RecomputeIftSums overwrites the sums after every stored amount or rate.
    for (int i = 0; i < 3; ++i) Amount(s.sumRow, cols[i], s.sums[i], s.decimals, kWigetReadOnly);
    if (s.sums[3]) {
      Label(s.art41SumRow, 30, "podatek z art. 41 ust. 12:");
      Amount(s.art41SumRow, kTaxCol, s.sums[3], s.decimals, kWigetReadOnly);
    }
  }
}

// The last page: dates, the preparer and the persons signing.
void ClosingPage(const Ift1rVariant& v) {
  Label(1, 70, std::string(PrintfQStr("%d/%d", v.formPages, v.formPages)));
  Label(4, 3, "Data złożenia wniosku przez podatnika:"_cp);
  Field(4, 66, "DA4");
  Label(5, 3, "Data przekazania informacji podatnikowi:");
  // Bound to the text in g_run and not to a record field, so leaving the form with Esc does not
  // touch N25.
  DefineWigetEx(5, 66, g_run->handedOver, 0, kWigetDate);
  Label(8, 3, "DANE OSOBY SPORZĄDZAJĄCEJ INFORMACJĘ"_cp);
  Label(10, 1, "Imię:"_cp);
  Field(10, 10, "E07");
  Label(11, 1, "Nazwisko:");
  Field(11, 10, "F05");
  Label(13, 1, "Data wypełnienia:"_cp);
  Field(13, 29, "DAT", kWigetReadOnly);
  Label(15, 2, "Osoba odpowiedzialna za informację (imię, nazwisko, stanowisko):"_cp);
  Field(16, 2, "I01");
  Label(17, 2, "Osoba reprezentująca płatnika:"_cp);
  Field(18, 2, "I02");
  if (v.income == Ift1rIncome::kSections) {
    Label(21, 1, "Telefon:");
    Field(21, 16, "F06");
    Label(22, 1, "E-mail:");
    Field(22, 16, "H03");
  }
}

// The first page needs no break before it, and SectionPages puts in its own. This makes five pages
// with sections and three without, which formPages in the variant has to match, as the page labels
// are printed from it.
void FormPages(const Ift1rVariant& v) {
  PersonPage(v);
  if (v.income == Ift1rIncome::kSections) {
    SectionPages(v);
  } else {
    PageBreak();
    SectionDPage(v);
  }
  PageBreak();
  ClosingPage(v);
}

// The form over the record buffer: true when F2 saved it.
bool RunForm() {
  const Ift1rVariant* v = Variant();
  // The room for the controls of all pages together, labels and page breaks included; new fields
  // must still fit in.
  constexpr int kControls = 420;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = v ? static_cast<WigetDefinition*>(take_mem(bytes)) : nullptr;
  if (!controls) return false;
  // Must be set before the form runs, because the callbacks redraw through it; it is null again
  // once the memory is freed.
  g_run->controls = controls;
  date4assign(g_run->handedOver, f4long(R("N25")));
  g_run->handedOver[8] = 0;
  ResetWigetsDefinition(controls, bytes, 1);
  FormPages(*v);
  const int key = RunFormWindow(2, 0, 25, 78, "IFT-1R", controls, "F4", "Urząd"_cp);
  FreeWigets(controls);
  free_mem(&controls);
  g_run->controls = nullptr;
  // Only after the controls are freed, as the composed labels point into these strings.
  g_run->texts.clear();
  // The other fields are bound to the record buffer and may already be changed here, so on false
  // the caller has to call Discard.
  if (key != kDlgAccepted) return false;
  f4assign_long(R("N25"), date4long(g_run->handedOver));
  return true;
}

// ---- the list ---------------------------------------------------------------------------------

int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -3; }

// A row begun but not stored is dropped; the list's row is current again
// (none in an empty table).
void Discard(int32_t record) {
  DbfTable* t = Returns();
  // Clearing the changed mark first keeps the move below from writing the abandoned buffer to the
  // table.
  d4changed(t, 0);
  if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
  else d4top(t);
}

// Does nothing unless the purpose is '2'; a correction has its five reasons kept in I03 to I07 of
// the same row.
void CorrectionReasons() {
  if (f4char(R("A01")) != '2') return;
  DbfField* reasons[5] = {R("I03"), R("I04"), R("I05"), R("I06"), R("I07")};
  StoreOrdZuReasons(Returns(), reasons);
}

// After a saved form (the row current): the reasons of a correction, the
// printout, the e-declaration on request.
void AfterSaved(int32_t row) {
  // Returns to the saved row after each step that may have moved the table, since the next one
  // works on the current row.
  DbfTable* t = Returns();
  CorrectionReasons();
  d4go(t, row);
  PrintIft1r();
  d4go(t, row);
  // Any answer but Esc starts the export.
  if (Pytanie(MSGID(kMsgAskXml)) != kKeyEsc) ExportIft1rXml(1, 0);
}

// " Drukuj ": the printout, or the stored one, of the current row.
int PrintItem(int) {
  DbfTable* t = Returns();
  BrowseDefinition* b = CurrentBrowse();
  if (!t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t at = d4recno(t);
  PrintIft1r();
  d4go(t, at);
  return 0;
}
int ArchiveItem(int) {
  DbfTable* t = Returns();
  BrowseDefinition* b = CurrentBrowse();
  if (!t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t at = d4recno(t);
  ReprintIft1rArchive();
  d4go(t, at);
  return 0;
}

// Exports under a lock of the table; when the lock is refused nothing is exported and the list
// stays as it is.
int ExportItem(int) {
  DbfTable* t = Returns();
  BrowseDefinition* b = CurrentBrowse();
  if (!t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t at = d4recno(t);
  if (set_lock(t, -1) != 0) return 0;
  ExportIft1rXml(1, 0);
  d4unlock(t);
  return Redraw(at);
}

int PersonFilter(intptr_t) { return Ift1rPersonQualifies() ? kFilterKeep : kFilterSkip; }

// Picks a person, fills the buffer, shows the form and only then appends the row. The table stays
// locked from before the filling until after the printout, so the link number worked out by
// FillIft1rHeader cannot be taken by another station meanwhile.
int AddItem(int) {
  DbfTable* t = Returns();
  if (!g_run || !t) return 0;
  const int32_t at = d4recno(t);
  if (set_lock(t, -1) != 0) return 0;
  int32_t shown = at;
  // The pick moves the employees table to the chosen person; its former row is restored at the
  // end.
  const int32_t person = d4recno(EmployeesBinding.table);
  if (PickEmployeeFromList(PersonFilter)) {
    // The order matters: the header begins the row that the amounts and the form then write into.
    // The first step to fail ends the chain, and Discard drops whatever was begun.
    if (FillIft1rHeader(0) == 0 && FillIft1rAmounts() == 0 && RunForm()) {
      // Set before the append so that it is stored with the row; 0 is passed for a new row, 1 in
      // ModifyItem for a changed one.
      set_pass_inf(0, R("INF"));
      if (d4append(t) == 0) {
        d4flush(t);
        shown = d4recno(t);
        AfterSaved(shown);
      }
    } else {
      Discard(at);
    }
  }
  d4unlock(t);
  if (person >= 1) d4go(EmployeesBinding.table, person);
  return Redraw(shown);
}

// Edits the stored row as it stands: the header and the contract amounts are not filled again, so
// corrections made by hand survive.
int ModifyItem(int) {
  DbfTable* t = Returns();
  BrowseDefinition* b = CurrentBrowse();
  if (!g_run || !t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  const int32_t at = d4recno(t);
  if (set_lock(t, -1) != 0) return 0;
  if (go_and_lock(t, at) == 0 && RunForm()) {
    set_pass_inf(1, R("INF"));
    d4write(t, at);
    d4flush(t);
    AfterSaved(at);
  } else {
    Discard(at);
  }
  d4unlock(t);
  return Redraw(at);
}

int GenerateItem(int) {
  const int32_t at = Returns() ? d4recno(Returns()) : 0;
  GenerateIft1rRegister();
  return Redraw(at);
}

// The table also holds other kinds of annual returns; this register shows those of TYP 'a' for the
// working year, the same two values FillIft1rHeader writes.
int RegisterFilter(intptr_t) {
  return f4char(R("TYP")) == 'a' && f4long(R("L02")) == WorkingYear() ? kFilterKeep : kFilterSkip;
}

int Keys(int key) { return hot_keys(key, kKeyOff, 0, kKeyOff, 0, 1, kItemDelete, R("INF")); }

void PurposeColumn(ScrollCell* cell) { SetScrollCellText(cell, FilingPurposeText(f4char(cell->field)), 8); }

void DefineScreen(RegisterRun* run) {
  // The menus of the PIT-11 registers, bound to this register's actions and ids.
  DefinePit11Menus({AddItem, ModifyItem, GenerateItem, ExportItem, PrintItem, ArchiveItem,
                    {kItemAdd, kItemModify, kItemGenerate, kItemDelete, kItemExport, kItemPrint, kItemArchive}},
                   &run->listMenu, &run->printMenu);
  // Four of the five columns are defined below; the last stays as the reset leaves it.
  ResetScrollDefinition(run->columns, sizeof run->columns);
  ScrollColumn* c = DefineScrollColumn(RS("DAT"), 0, "data");
  c->tag = &AnnualReturnsBinding.tags[0];
  c = DefineScrollColumn(RS("A01"), 0, " cel ");
  c->cell = PurposeColumn;
  c->width = 8;
  c = DefineScrollColumn(RS("F01"), 0, "nazwisko");
  c->tag = &AnnualReturnsBinding.tags[1];
  c = DefineScrollColumn(RS("E01"), 0, "imię"_cp);
  c->width = 19;
}

}  // namespace

// Makes the informations without showing the form, so the amounts are stored as the contracts give
// them. For a person who already has one for the year, FillIft1rHeader(1) begins no row and
// returns 1.
int GenerateIft1rRegister() {
  // Each new information is filed at once, its file named as made.
  return GenerateAnnualReturns({Ift1rPersonQualifies, [] { return FillIft1rHeader(1); }, FillIft1rAmounts,
                                [] { ExportIft1rXml(0, 1); }, "Ilość dopisanych IFT-1R = %i"_cp,
                                "Dopisano %i informacji IFT-1R.", 'a', "L02"});
}

int Ift1rRegisterBrowse(int) {
  BrowseDefinition* employees = CurrentBrowse();
  if (employees && EmptyBrowseWarning(employees) != 0) return 0;
  // Past this test the year has a variant, which the form and the amounts rely on.
  if (!Variant()) return RecordsFunctionNotBuilt();
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  TableUse offices(&TaxOfficesBinding, [] { return OpenTaxOfficesTable(0); });
  TableUse contracts(&ContractsBinding, [] { return OpenContractsTable(0, 0); });
  if (OpenAnnualReturnsTable(0, '0') != 0) return 0;
  const int32_t person = d4recno(EmployeesBinding.table);
  const int selected = w4select(-1);
  RegisterRun run;
  // The state lives on this function's stack, so the pointer to the outer one must be back in
  // place before returning; keeping it also lets one browse open within another.
  RegisterRun* outer = g_run;
  g_run = &run;
  DefineScreen(&run);
  RunAnnualReturnsBrowse({"IFT-1R", run.columns, run.listMenu, run.printMenu, RegisterFilter, Keys, nullptr});
  g_run = outer;
  w4select(selected);
  d4close(Returns());
  // Marks the table as closed for Returns(), which would otherwise go on giving the old pointer.
  AnnualReturnsBinding.table = nullptr;
  // The employee list below this register must find its own row current again, as adding or
  // generating may have moved it.
  if (person >= 1) d4go(EmployeesBinding.table, person);
  return browse_call(0, person) == 0 ? 0 : -3;
}
