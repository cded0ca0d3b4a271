// The per-employee PIT-11 before 2018 (see pit11_old.h).
#include "modules/records/declarations/pit11/pit11_old.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/decl_file.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit11/employee_identifier.h"
#include "modules/records/declarations/pit11/pit11_amounts.h"
#include "modules/records/declarations/pit11/pit11_old_amounts.h"
#include "modules/records/declarations/pit11/pit11_old_print.h"
#include "modules/records/declarations/pit11/pit11_register.h"
#include "modules/records/declarations/pit11/pit11_variants.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/shell/records_menu.h"

namespace {

enum : unsigned {
  kMsgResetData = 62, kMsgInstruction = 280, kMsgExportXml = 20041,
  kMsgFormCodeTag = 20189, kMsgAddressKind = 20196,
};
// Both values share one int with the address kinds. 10 makes WritePit11OldXml call
// CheckEmployeeAddresses for a kind, while 9 ends the export without a file and without an export
// offer after printing.
constexpr int kAddressNotChosen = 10, kAddressRefused = 9;

DbfTable* Rows() { return Pit11Binding.table; }
// Looks the field up by name in the current binding. Text, Flag and V check for a null result and
// read such a field as empty, blank or zero.
DbfField* F(const char* name) { return BoundField(&Pit11Binding, name); }
// Gives the address of the bound field pointer rather than the pointer itself, which is the form
// the window controls take.
DbfField** Slot(const char* name) { return BoundFieldSlot(&Pit11Binding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
int WorkingYear() { return EnvCurrent()->workingYear; }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
// A missing field reads as a blank, but a stored character may also be 0, so callers that care
// about "not set" test for both.
char Flag(const char* name) { return F(name) ? f4char(F(name)) : ' '; }
long Person() { return f4long(E("REK")); }

// ---- the person and the row ---------------------------------------------------------------

// The person's row of Q5PI11 current: 0 found, 3 none, negative an error.
int SeekRow() {
  // The person's number is right-aligned to five places, so 42 is sought as three spaces and "42".
  // The buffer holds at most seven digits.
  char key[8];
  std::snprintf(key, sizeof key, "%5ld", Person());
  d4tag_select(Rows(), Pit11Binding.tags[0]);
  const int rc = d4seek(Rows(), key);
  if (rc < 0) return rc;
  // A zero result is still checked against KOPR and the end of the table, so the caller cannot go
  // on to change another person's row. Any positive seek result becomes 3.
  return rc == 0 && !d4eof(Rows()) && f4long(F("KOPR")) == Person() ? 0 : 3;
}

// The office of the employee current in Q5USKA (its record blanked when
// the code is 0 or unknown).
void PositionOffice() {
  if (TaxOfficesBinding.table) SeekEmployeeTaxOffice();
}

// Q5PI11 of the working year open while the object lives.
struct RowsTable {
  bool ok = false;
  RowsTable() { ok = OpenPit11Table(0) == 0; }
  // Closing here covers every early return of the menu functions. The binding is set to null so
  // that Rows() does not hand out a closed table.
  ~RowsTable() {
    if (Pit11Binding.table) d4close(Pit11Binding.table);
    Pit11Binding.table = nullptr;
  }
};

void NotComputed() {
  MessageWindow(kMwInfo, "PIT-11 niewypełniony!"_cp, "Uruchom OBLICZ.", nullptr);
}

// The fields the question "Czy wyzerować dane ?" zeroes: rows 1 to 12 and
// the totals.
void ZeroAmounts() {
  // Works by the physical order of the fields: numeric ones from R01P up to and including RPOM are
  // zeroed, others in that span are left. A numeric field inserted between the two would be zeroed
  // as well, and moving either end changes what is reset.
  DbfTable* t = Rows();
  bool inside = false;
  for (int i = 1; i <= d4num_fields(t); ++i) {
    DbfField* f = d4field_j(t, i);
    const std::string name = f4name(f);
    if (name == "R01P") inside = true;
    if (inside && f4type(f) == 'N') f4assign_double(f, 0);
    if (name == "RPOM") break;
  }
}

// ---- the window ---------------------------------------------------------------------------

struct WindowRun {
  WigetDefinition* controls = nullptr;
  // The texts of the window's labels, alive while the window runs.
  std::string who, year;
};
// The window now running, or null. The control routines get at the whole control array through it,
// and RunWindow puts the previous value back when it ends.
WindowRun* g_window = nullptr;

void RedrawAll() {
  if (g_window) RedrawAllWigets(g_window->controls);
}

// Acts only once a new value has been stored, so the recalculation reads the record with the
// change in it. All the controls are then redrawn, because one amount can alter computed fields
// elsewhere on the form.
int Recompute(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    RecalcPit11Old();
    RedrawAll();
  }
  return 0;
}

// Runs before the value is stored. Returning 1 with a message refuses it, so 0 or 6 never reaches
// ROSZ from this window, while 1 to 5 pass.
int CostsKindRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && (e->newLong < 1 || e->newLong > 5)) {
    e->message = "Dopuszczalne wartości: 1 - 5."_cp;
    return 1;
  }
  return 0;
}

void Label(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }
// An editable amount gets Recompute as its routine. A computed one is read-only and gets none,
// since the user cannot store into it.
void Amount(int row, int col, const char* field, bool computed = false) {
  WigetDefinition* w = DefineWigetEx(row, col, Slot(field), 0, kWigetField | (computed ? kWigetReadOnly : 0u));
  if (w && !computed) w->routine = Recompute;
}
void Switch(int row, int col, const char* label, const char* field) {
  Label(row, 1, label);
  DefineWigetEx(row, col, Slot(field), 0, kWigetSwitchField);
}

// The starting columns of the seven amounts, 11 apart. The headings and the fields both use them,
// so the two stay aligned.
constexpr int kCols[7] = {1, 12, 23, 34, 45, 56, 67};
void Columns(int row) {
  static const char* const kHeads[7] = {"przychód"_cp, "koszty", "dochód"_cp, "doch. zwo.", "zaliczka", "społeczne"_cp,
                                         "zdrowotne"};
  for (int i = 0; i < 7; ++i) Label(row, kCols[i], kHeads[i]);
}
// A row of the form: its name, then its fields in the columns given (null:
// none in that column); `computed` names the income column's computed field.
void FormRow(int* row, const char* name, const char* const fields[7], int computedColumn = 2) {
  Label((*row)++, 1, name);
  for (int i = 0; i < 7; ++i)
    if (fields[i]) Amount(*row, kCols[i], fields[i], i == computedColumn);
  ++*row;
}
// Controls defined after this one belong to the next page, so callers start counting rows again
// after it.
void PageBreak() { DefineWigetEx(0, 0, nullptr, 0, kWigetPage); }

// The labels point at the texts of `run`, which live until the window ends.
void BuildPages(const WindowRun& run) {
  int row = 1;
  Label(row, 1, run.who.c_str());
  Label(row++, 60, run.year.c_str());
  Switch(row++, 40, "Czy korekta?", "KOR");
  Switch(row++, 40, "Nieograniczony obowiązek podatkowy?"_cp, "RE1C");
  Columns(++row);
  ++row;
  {
    // The exempt amount of this row is kept in R08P. The other R08 fields likewise belong to
    // different places on the form: R08K to row 3, R08L to row 10, and R08D and R08S to the
    // foreign contributions.
    const char* const r1[7] = {"R01P", "R01K", "R01D", "R08P", "R01Z", "R01S", "R01L"};
    FormRow(&row, "1. Stosunek pracy, zasiłki pieniężne wypłacone przez zakład pracy"_cp, r1);
    // This row has only revenue and costs. Its income column is null, so it gets no read-only
    // field.
    const char* const art[7] = {"RP01", "RK01", nullptr, nullptr, nullptr, nullptr, nullptr};
    FormRow(&row, "   w tym art. 22 ust. 9 pkt 3", art);
  }
  Label(++row, 1, "Koszty do wysokości przysługującej z: 1, 2, 3, 4, 5 (BRAK)"_cp);
  // ROSZ is a kind and not an amount, so it gets the range check in place of Recompute.
  if (WigetDefinition* w = DefineWigetEx(row, 62, Slot("ROSZ"), 0, kWigetField)) w->routine = CostsKindRule;
  PageBreak();

  row = 1;
  Columns(row++);
  ++row;
  const char* const r2[7] = {"R02P", nullptr, "R02D", nullptr, "R02Z", "R02S", "R02L"};
  FormRow(&row, "2. Członkostwo w rolniczej spółdzielni produkcyjnej"_cp, r2);
  const char* const r3[7] = {"R03P", nullptr, "R03D", "R08K", "R03Z", "R03S", "R03L"};
  FormRow(&row, "3. Emerytury - renty zagraniczne", r3);
  const char* const r4[7] = {"R04P", nullptr, "R04D", nullptr, "R04Z", "R04S", "R04L"};
  FormRow(&row, "4. Należności osób tymczasowo aresztowanych lub skazanych"_cp, r4);
  const char* const r5[7] = {"R05P", nullptr, "R05D", nullptr, "R05Z", "R05S", "R05L"};
  FormRow(&row, "5. Świadczenia z Funduszu Pracy i FGŚP"_cp, r5);
  const char* const r6[7] = {"R06P", "R06K", "R06D", nullptr, "R06Z", "R06S", "R06L"};
  FormRow(&row, "6. Działalność wykonywana osobiście"_cp, r6);
  PageBreak();

  row = 1;
  Columns(row++);
  ++row;
  const char* const r7[7] = {"R07P", "R07K", "R07D", nullptr, "R07Z", "R07S", "R07L"};
  FormRow(&row, "7. Obowiązki społeczne i obywatelskie"_cp, r7);
  // Row 8 takes its revenue from R09P but its income, advance and contributions from the R10
  // fields. R10P and R10K are the part shown on the line below. The XML groups use the same split.
  const char* const r8[7] = {"R09P", nullptr, "R10D", nullptr, "R10Z", "R10S", "R10L"};
  FormRow(&row, "8. Prawa autorskie i inne prawa", r8);
  const char* const r8a[7] = {"R10P", "R10K", nullptr, nullptr, nullptr, nullptr, nullptr};
  FormRow(&row, "   w tym art. 22 ust. 9 pkt 1-3", r8a);
  const char* const r9[7] = {"R11P", "R11K", "R11D", nullptr, "R11Z", "R11S", "R11L"};
  FormRow(&row, "9. Umowa aktywizacyjna", r9);
  const char* const r10[7] = {"R12P", nullptr, "R12D", "R08L", "R12Z", "R12S", "R12L"};
  FormRow(&row, "10. Inne źródła"_cp, r10);
  PageBreak();

  row = 2;
  Label(row, 1, "Składki na ubezpieczenia społeczne"_cp);
  // The two contribution totals are read-only; only their foreign parts, below each of them, are
  // typed in.
  Amount(row++, 56, "RSPO", true);
  Label(row, 1, "   w tym zagraniczne (art. 26 ust. 1 pkt 2)");
  Amount(row++, 56, "R08D");
  Label(row, 1, "Składki na ubezpieczenie zdrowotne"_cp);
  Amount(row++, 56, "RZDR", true);
  Label(row, 1, "   w tym zagraniczne (art. 27b ust. 1 pkt 2)");
  Amount(row++, 56, "R08S");
  ++row;
  Label(row, 1, "Przychody zwolnione z zagranicy (art. 21 ust. 1 pkt 74)");
  Amount(row++, 56, "RZAG");
  Label(row, 1, "Przychody z bezzwrotnej pomocy zagranicznej");
  Amount(row++, 56, "RPOM");
  ++row;
  Switch(row, 56, "Czy informacja PIT-R?", "PITR");
}

// The window over the current record buffer: F2 answers true.
bool RunWindow() {
  // Must cover every label, field, switch and page break. The four pages now define 119 of them,
  // so added rows have to fit in the remaining 41.
  constexpr int kControls = 160;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  // Lack of memory looks like a cancelled window to the caller, which then drops its changes.
  if (!controls) return false;
  WindowRun run;
  run.controls = controls;
  WindowRun* outer = g_window;
  g_window = &run;
  ResetWigetsDefinition(controls, bytes, 1);
  // The texts have to be final before BuildPages, because the labels keep pointers into these
  // strings. Assigning to them later could leave the labels pointing at freed memory.
  run.who = Text(E("NAZ")) + " " + Text(E("IM1"));
  run.year = PrintfQStr("za rok %i", WorkingYear());
  BuildPages(run);
  const int key = RunFormWindow(1, 0, 23, 80, "PIT-11", controls);
  // The controls are released before the array that holds them.
  FreeWigets(controls);
  free_mem(&controls);
  g_window = outer;
  return key == kDlgAccepted;
}

// ---- the XML file -------------------------------------------------------------------------

void Number(const std::string& tag, double value, int decimals) {
  char text[32];
  // Adding 0.0 turns a negative zero into a plain one, so a value such as -0.004 at two decimals
  // is written as 0.00 and not as -0.00.
  std::snprintf(text, sizeof text, "%.*f", decimals, ROUND(value, decimals) + 0.0);
  XmlString(2, tag.c_str(), text, 0);
}

// One item of PozycjeSzczegolowe: the field and whether a zero is left out.
struct Item {
  int number;          // from 2015; up to 2014 four less
  const char* field;
  bool skipZero;
};
// A group of items written together when its condition holds.
struct Group {
  bool (*holds)();
  // WriteItems stops at the first entry with a null field. The longest group has seven items, so
  // the zero-filled rest of the array marks the end.
  Item items[8];
};
double V(const char* name) { return F(name) ? f4double(F(name)) : 0; }
// Exempt income alone is enough to write the group; R01P is then written as zero, as its skipZero
// is false.
bool Row1() { return V("R01P") > 0 || V("R08P") > 0; }
bool Row2() { return V("R02P") > 0; }
bool Row3() { return V("R03P") > 0 || V("R08K") > 0; }
bool Row4() { return V("R04P") > 0; }
bool Row5() { return V("R05P") > 0; }
bool Row6() { return V("R06P") > 0; }
bool Row7() { return V("R07P") > 0; }
bool Row8() { return V("R10P") > 0 || V("R09P") > 0; }
bool Row8Art() { return V("R10P") > 0; }
bool Row9() { return V("R11P") > 0; }
bool Row10() { return V("R12P") > 0; }
bool Social() { return V("RSPO") > 0; }
bool Health() { return V("RZDR") > 0; }
bool Always() { return true; }

// The groups are written in this order, with numbers of the layout from 2015. Once a group holds,
// items with skipZero false appear even when zero. Contributions of single rows, such as R01S and
// R01L, are not listed; only the totals RSPO and RZDR go to the file.
const Group kGroups[] = {
    {Row1, {{29, "R01P", false}, {30, "R01K", true}, {31, "R01D", false}, {32, "R08P", true}, {33, "R01Z", false},
            {34, "RP01", true}, {35, "RK01", true}}},
    {Row2, {{36, "R02P", false}, {37, "R02D", false}, {38, "R02Z", false}}},
    {Row3, {{39, "R03P", false}, {40, "R03D", false}, {41, "R08K", true}, {42, "R03Z", false}}},
    {Row4, {{43, "R04P", false}, {44, "R04D", false}, {45, "R04Z", false}}},
    {Row5, {{46, "R05P", false}, {47, "R05D", false}, {48, "R05Z", false}}},
    {Row6, {{49, "R06P", false}, {50, "R06K", true}, {51, "R06D", false}, {52, "R06Z", false}}},
    {Row7, {{53, "R07P", false}, {54, "R07K", true}, {55, "R07D", false}, {56, "R07Z", false}}},
    {Row8, {{57, "R09P", false}, {58, "R10D", false}, {59, "R10Z", false}}},
    {Row8Art, {{60, "R10P", false}, {61, "R10K", false}}},
    {Row9, {{62, "R11P", false}, {63, "R11K", true}, {64, "R11D", false}, {65, "R11Z", false}}},
    {Row10, {{66, "R12P", false}, {67, "R12D", false}, {68, "R08L", true}, {69, "R12Z", false}}},
    {Social, {{70, "RSPO", false}, {71, "R08D", true}}},
    {Health, {{72, "RZDR", false}, {73, "R08S", true}}},
    {Always, {{74, "RZAG", true}, {75, "RPOM", true}}},
};

// The choices made once in WritePit11OldXml and read by all the writers. A purpose of 2 marks a
// correction, and a nonzero byNip has the person identified by NIP instead of PESEL.
struct XmlRun {
  const Pit11Variant* variant;
  int year, purpose, byNip, addressKind;
  std::string office;
};

// The older layout has the same items four numbers lower: 28 gives P_28 from 2015 and P_24 before.
// Items existing only in the newer layout must not go through here.
int ItemNumber(const XmlRun& run, int from2015) {
  return run.variant->items == Pit11Items::kFrom2015 ? from2015 : from2015 - 4;
}
std::string P(const XmlRun& run, int from2015) { return "P_" + std::to_string(ItemNumber(run, from2015)); }

// Leaves the element out altogether when the text is empty, so no empty tags are written for
// unfilled parts of an address.
void Opt(int indent, const std::string& tag, const std::string& text) {
  if (!text.empty()) XmlString(indent, tag.c_str(), text.c_str(), kXmlKeepCase);
}

// The chosen address of the employee: registered (kinds 1, 3) or residence.
struct Address {
  std::string country, voivodeship, county, commune, street, house, flat, town, postal, post;
};
Address EmployeeAddress(int kind) {
  const bool registered = kind == 1 || kind == 3;
  // Both name lists and the parts array below must keep the same order of ten entries, as they are
  // matched by index alone.
  static const char* const kRegistered[] = {"KRA", "WOJ", "POW", "GMI", "ULI", "NRD", "NRM", "MIA", "KOD", "POC"};
  static const char* const kResidence[] = {"ZKR", "ZWO", "ZPW", "ZGM", "ZUL", "ZND", "ZNM", "ZMI", "ZKO", "ZPO"};
  const char* const* names = registered ? kRegistered : kResidence;
  Address a;
  std::string* parts[] = {&a.country, &a.voivodeship, &a.county, &a.commune, &a.street,
                          &a.house,   &a.flat,        &a.town,   &a.postal,  &a.post};
  for (int i = 0; i < 10; ++i) *parts[i] = Text(E(names[i]));
  return a;
}

void WritePerson(const XmlRun& run) {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot2", MSGID(run.variant->personRoleMessage)));
  const std::string person = NsPrefixEtd("OsobaFizyczna");
  XmlElement(2, kXmlOpenTag, person.c_str());
  if (run.byNip) {
    std::string nip = NipDigits(E("NIP"));
    // Also reached when the person has neither number, because WritePit11OldXml then sets byNip
    // without asking.
    if (nip.empty()) nip = kPit11NoIdentifier;
    XmlString(3, NsPrefixEtd("NIP"), nip.c_str(), 0);
  } else {
    XmlString(3, NsPrefixEtd("PESEL"), NipDigits(E("PES")), 0);
  }
  XmlField(3, NsPrefixEtd("ImiePierwsze"), E("IM1"), 0);
  XmlField(3, NsPrefixEtd("Nazwisko"), E("NAZ"), 0);
  XmlField(3, NsPrefixEtd("DataUrodzenia"), E("DAU"), 0);
  const bool from2015 = run.variant->items == Pit11Items::kFrom2015;
  const std::string foreignNumber = Text(E("RE3"));
  if (from2015 && !foreignNumber.empty()) {
    Opt(3, "NrId poz=\"P_12\"", foreignNumber);
    const char kind = f4char(E("TID"));
    // The test for 0 comes first because strchr also finds the terminating zero of its string. A
    // kind outside the listed digits is written as 1.
    const bool foreign = kind != 0 && std::strchr("123489", kind);
    XmlString(3, "RodzajNrId poz=\"P_13\"", foreign ? std::string(1, kind).c_str() : "1", 0);
    const std::string country = Text(E("RE1"));
    // The country name is read from the second character of RE1. With one character or none, an
    // empty name is looked up.
    Opt(3, "KodKrajuWydania poz=\"P_14A\"", CountryCodeOfName(country.size() > 1 ? country.substr(1).c_str() : "", nullptr));
  }
  XmlElement(2, 0, person.c_str());
  const Address a = EmployeeAddress(run.addressKind);
  // Kinds 1 and 2 are Polish addresses and 1 and 3 registered ones, so kind 3 is a registered
  // address abroad and kind 2 a Polish residence.
  const bool polish = run.addressKind == 1 || run.addressKind == 2;
  const std::string open = XmlAttrTag("AdresZamieszkania", MSGID(kMsgAddressKind));
  if (from2015) {
    // In the newer layout the town decides: without it the whole address element is left out, even
    // if other parts are filled.
    if (!a.town.empty()) {
      XmlElement(2, kXmlOpenTag, open.c_str());
      Opt(3, "KodKraju poz=\"P_18A\"", polish ? "PL" : CountryCodeOfName(a.country.c_str(), nullptr));
      Opt(3, "Wojewodztwo", a.voivodeship);
      Opt(3, "Powiat", a.county);
      Opt(3, "Gmina", a.commune);
      Opt(3, "Ulica poz=\"P_22\"", a.street);
      Opt(3, "NrDomu poz=\"P_23\"", a.house);
      Opt(3, "NrLokalu poz=\"P_24\"", a.flat);
      Opt(3, "Miejscowosc poz=\"P_25\"", a.town);
      Opt(3, "KodPocztowy poz=\"P_26\"", a.postal);
      Opt(3, "Poczta", a.post);
      XmlElement(2, 0, "AdresZamieszkania");
    }
  } else {
    // The older layout always writes the address element and wraps its content in a Polish or a
    // foreign one. The foreign form has no voivodeship, county, commune or post office, and its
    // parts come in a different order.
    XmlElement(2, kXmlOpenTag, open.c_str());
    const std::string kind = NsPrefixEtd(polish ? "AdresPol" : "AdresZagr");
    XmlElement(3, kXmlOpenTag, kind.c_str());
    if (polish) {
      Opt(4, NsPrefixEtd("KodKraju"), "PL");
      Opt(4, NsPrefixEtd("Wojewodztwo"), a.voivodeship);
      Opt(4, NsPrefixEtd("Powiat"), a.county);
      Opt(4, NsPrefixEtd("Gmina"), a.commune);
      Opt(4, NsPrefixEtd("Ulica"), a.street);
      Opt(4, NsPrefixEtd("NrDomu"), a.house);
      Opt(4, NsPrefixEtd("NrLokalu"), a.flat);
      Opt(4, NsPrefixEtd("Miejscowosc"), a.town);
      Opt(4, NsPrefixEtd("KodPocztowy"), a.postal);
      Opt(4, NsPrefixEtd("Poczta"), a.post);
    } else {
      Opt(4, NsPrefixEtd("KodKraju"), CountryCodeOfName(a.country.c_str(), nullptr));
      Opt(4, NsPrefixEtd("KodPocztowy"), a.postal);
      Opt(4, NsPrefixEtd("Miejscowosc"), a.town);
      Opt(4, NsPrefixEtd("Ulica"), a.street);
      Opt(4, NsPrefixEtd("NrDomu"), a.house);
      Opt(4, NsPrefixEtd("NrLokalu"), a.flat);
    }
    XmlElement(3, 0, kind.c_str());
    XmlElement(2, 0, "AdresZamieszkania");
  }
  XmlElement(1, 0, "Podmiot2");
}

void WriteItems(const XmlRun& run) {
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  if (run.variant->items == Pit11Items::kFrom2015) XmlString(2, "P_10", Flag("RE1C") == 'T' ? "1" : "2", 0);
  if (Row1()) {
    // The cost kind is written only together with row 1. Kind 5 goes out as 1, the others
    // unchanged.
    const long costs = f4long(F("ROSZ"));
    XmlString(2, P(run, 28).c_str(), std::to_string(costs == 5 ? 1 : costs).c_str(), 0);
  }
  for (const Group& g : kGroups) {
    if (!g.holds()) continue;
    for (const Item& i : g.items) {
      if (!i.field) break;
      DbfField* f = F(i.field);
      const double v = f4double(f);
      // The test uses the value rounded to two decimals, so a remainder such as 0.004 counts as
      // zero and the item is skipped.
      if (i.skipZero && ROUND(v, 2) == 0) continue;
      Number(P(run, i.number), v, f4decimals(f));
    }
  }
  // An unset flag writes nothing; otherwise T gives 1 and any other character 2.
  if (Flag("PITR") != ' ' && Flag("PITR") != 0) XmlString(2, P(run, 76).c_str(), Flag("PITR") == 'T' ? "1" : "2", 0);
  XmlElement(1, 0, "PozycjeSzczegolowe");
}

// Called back by WriteRegisteredDeclFile. It reads the current employee and PIT-11 row directly,
// so both must still be positioned when it runs.
bool Document(const XmlRun& run) {
  const Pit11Variant& v = *run.variant;
  XmlElement(0, kXmlOpenTag, RcQStr(v.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string code = PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode, "PIT", "Z", v.schemaVersion);
  XmlString(2, code.c_str(), "PIT-11", 0);
  XmlString(2, "WariantFormularza", std::to_string(v.variant).c_str(), 0);
  XmlString(2, "CelZlozenia poz=\"P_6\"", run.purpose == 2 ? "2" : "1", 0);
  XmlString(2, "Rok", std::to_string(run.year).c_str(), 0);
  XmlString(2, "KodUrzedu", run.office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", "rola=\"Płatnik\""_cp));
  WriteFirmSubjectXml(0, 0, 0);
  XmlElement(1, 0, "Podmiot1");
  WritePerson(run);
  WriteItems(run);
  XmlString(1, "Pouczenie", RcQStr(kMsgInstruction), 0);
  DbfField* reasons[5] = {F("KW1"), F("KW2"), F("KW3"), F("KW4"), F("KW5")};
  // The reasons are attached only to a correction with a nonempty reason text.
  if (Flag("KOR") == 'T' && OrdZuReasonText(reasons)[0] != 0) WriteOrdZuXml(v.ordZuEdition, 1, reasons);
  XmlElement(0, 0, "Deklaracja");
  return true;
}

std::string FileName(int year, int number) {
  std::string name = Text(E("NAZ")) + " " + Text(E("IM1"));
  const std::string nip = NipDigits(E("NIP"));
  if (!nip.empty()) name += " " + nip;
  // The limit covers the name and the NIP together, so a long name cuts off digits of the NIP or
  // all of it.
  if (name.size() > 39) name.resize(39);
  // Numbers from 100 up are shown less 100, so 103 appears as (3), the same as 3.
  return PrintfQStr("PIT-11 %i(%i) %s.xml", year, number >= 100 ? number - 100 : number, SafePathText(name.c_str()));
}

}  // namespace

// Needs the employee and the PIT-11 row current in open tables. Returns 0 when the file was
// written and -1 when it was refused or failed. All the questions are settled before an export
// number is requested.
int WritePit11OldXml(int addressKind, int automatic) {
  const Pit11Variant* v = Pit11VariantOfYear(WorkingYear());
  if (!v || v->storage != Pit11Storage::kPerEmployee || !Rows() || !EmployeesBinding.table) return -1;
  // Without the payer's identification the file is refused: nothing is
  // written or registered.
  if (!CheckPayerIdData()) return -1;
  if (addressKind == kAddressNotChosen) addressKind = CheckEmployeeAddresses();
  if (addressKind == kAddressRefused) return -1;
  XmlPrefixMode = 1;
  XmlRun run{v, WorkingYear(), 1, 0, addressKind, {}};
  run.byNip = Text(E("PES")).empty() && Text(E("NIP")).empty() ? 1 : ChooseEmployeeIdentifier();
  const int wanted = Flag("KOR") == 'T' ? 2 : 1;
  const int code = NextExportNumber(kExportPit11, run.year, 0, wanted, run.byNip);
  if (code < 0) return -1;
  // Any file but the first counts as a correction even without the KOR flag: numbers 0 and 100
  // give purpose 1, while 3 and 103 give 2.
  run.purpose = wanted == 2 || (code >= 100 ? code - 100 : code) != 0 ? 2 : 1;
  run.office = TaxOfficeXmlCode(E("KOU"));
  // Remembered because the row is needed again after the export, which may move the table.
  const int32_t record = d4recno(Rows());
  const std::string made = FileName(run.year, code);
  DeclFileExport file{code, kExportPit11, run.year, 0, automatic, made.c_str(), "PIT-11",
                      [&] { return Document(run); }};
  file.personFlag = run.byNip;
  long row = 0;
  if (WriteRegisteredDeclFile(file, &row) != 0) return -1;
  // Links the information to its row in the export register. If the row cannot be reached again,
  // the link is left out and the export still counts as done.
  if (row > 0 && record >= 1 && d4go(Rows(), record) == 0) {
    f4assign_long(F("RE1N"), row);
    d4write(Rows(), record);
    d4flush(Rows());
  }
  return 0;
}

// Opens the stored printout of the current person and year, followed by the stored ORD-ZU when the
// row is marked as a correction.
int ReprintPit11OldArchive() {
  const int year = WorkingYear();
  const PrintoutKey key{1, 7, static_cast<int32_t>(Person()), 0, year};
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "P11", "PIT-11", 2304);
  if (Flag("KOR") == 'T') {
    const PrintoutKey ordZu{8, 6, static_cast<int32_t>(Person()), 0, year};
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &ordZu, "ORD", "ORD-ZU", 2304);
  }
  return 0;
}

// Works in the record buffer until the window is accepted; only then is the row written, and
// printing and the file offer follow. Cancelling leaves the table as it was.
int ComputePit11Old(int) {
  if (!PickPit11Person()) return 0;
  RowsTable table;
  if (!table.ok) return 0;
  DbfTable* t = Rows();
  const int found = SeekRow();
  if (found < 0) return -1;
  const bool fresh = found != 0;
  const int32_t record = fresh ? 0 : d4recno(t);
  PositionOffice();
  if (fresh) {
    // The new row is appended only when the window is saved.
    d4append_start(t, 0);
    d4blank(t);
    // Starting values for a new row. KOPR ties it to the person and is what SeekRow looks for next
    // time.
    f4assign_long(F("ROSZ"), 1);
    f4assign_char(F("PITR"), 'N');
    f4assign_char(F("RE1C"), 'T');
    f4assign_long(F("KOPR"), Person());
  }
  if (Flag("KOR") == ' ' || Flag("KOR") == 0) f4assign_char(F("KOR"), 'N');
  // Any answer but Esc resets the row. This must come before the amounts are filled, or the new
  // figures would be wiped. ROSZ and PITR are set separately because zero is not a valid value for
  // either.
  if (Pytanie(MSGID(kMsgResetData)) != kKeyEsc) {
    f4assign_char(F("PITR"), 'N');
    f4assign_long(F("ROSZ"), 1);
    ZeroAmounts();
  }
  Pit11Accumulator acc = Pit11AccumulatorOfYear(WorkingYear());
  const bool filled = FillPit11OldAmounts(&acc) == 0;
  const bool saved = filled && RunWindow();
  if (!saved) {
    // The changed mark is cleared first, since moving to another record would otherwise write the
    // abandoned edits to the table. A new row was never appended, so there is no record to return
    // to.
    d4changed(t, 0);
    if (!fresh) d4go(t, record);
    return 0;
  }
  if ((fresh ? d4append(t) : d4write(t, record)) != 0) return -1;
  d4flush(t);
  // Taken after the write, because only then does a new row have its record number. It brings the
  // row back after printing.
  const int32_t at = d4recno(t);
  if (Flag("KOR") == 'T') {
    DbfField* reasons[5] = {F("KW1"), F("KW2"), F("KW3"), F("KW4"), F("KW5")};
    StoreOrdZuReasons(t, reasons);
  }
  // The result doubles as the address kind for the file, so the user is not asked again. A
  // negative result or a refused address ends here without the offer.
  const int printed = PrintPit11Old();
  d4go(t, at);
  if (printed >= 0 && printed != kAddressRefused && Pytanie(MSGID(kMsgExportXml)) != kKeyEsc)
    WritePit11OldXml(printed, 1);
  return 0;
}

namespace {

// Drukuj and Eksportuj: the person picked and the person's row current, or
// "PIT-11 niewypełniony!" without one; `run` then works on the row.
template <typename Run>
int WithPersonRow(Run run) {
  if (!PickPit11Person()) return 0;
  RowsTable table;
  if (!table.ok) return 0;
  // A failed seek and a missing row both end with the same message, and `run` is not called.
  if (SeekRow() != 0) {
    NotComputed();
    return 0;
  }
  PositionOffice();
  return run();
}

}  // namespace

int PrintPit11OldMenu(int archive) {
  // The printing branch discards the address kind returned by PrintPit11Old, since no file follows
  // from this menu, and returns 0.
  return WithPersonRow([archive] { return archive == 1 ? ReprintPit11OldArchive() : (PrintPit11Old(), 0); });
}

int ExportPit11Old(int) {
  return WithPersonRow([] {
    // No printout has settled the address here, so the export finds the kind itself.
    WritePit11OldXml(kAddressNotChosen, 0);
    return 0;
  });
}
