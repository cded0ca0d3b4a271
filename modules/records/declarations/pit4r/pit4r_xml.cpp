// The annual PIT-4R e-declaration (see pit4r_xml.h).
#include "modules/records/declarations/pit4r/pit4r_variants.h"
#include "modules/records/declarations/pit4r/pit4r_xml.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/decl_file.h"
#include "common/decl/ord_zu.h"
#include "common/fields.h"
#include "common/formatters.h"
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
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_menu.h"

namespace {

// Gathers one year's figures and form data from the bound advances table and writes them as a
// registered XML file. ExportPit4rXml drives it: it picks the year's variant, fills a Run with
// office code, purpose and box values, and hands Document to WriteRegisteredDeclFile as a
// callback. The two dialogs edit form data kept in the same table: correction reasons in row 1,
// purpose and explanation in row 2, signer and deferral flags in row 3. Since the table has one
// current record shared by these helpers, code must go to the right row before it touches a field.
enum : unsigned {
  kMsgFrom2013 = 208, kMsgCorrection = 53, kMsgFormCodeTag = 20189, kMsgExportDone = 20080,
};
constexpr int kRegisterKind = 1;  // PIT-4R in the e-filing register
// The size of the vectors indexed by box number. Document indexes them without a bounds check, so
// a variant's lastPosition has to stay below this.
constexpr int kMaxPositions = 200;


int WorkingYear() { return EnvCurrent()->workingYear; }
DbfTable* Rows() { return Pit4AdvancesBinding.table; }
// The field belongs to whichever record is current, so its content changes with the next d4go.
DbfField* F(const char* name) { return BoundField(&Pit4AdvancesBinding, name); }
// Null while the taxpayer table is not open; Text turns that null into an empty string.
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }


// The reasons or lines of a row's KW1-KW5 joined by blanks.
std::string Lines(int32_t row) {
  // A row that cannot be reached gives an empty text, which Document takes as no explanation and
  // writes no element for.
  if (d4go(Rows(), row) != 0) return {};
  std::string joined;
  for (const char* name : {"KW1", "KW2", "KW3", "KW4", "KW5"}) {
    const std::string line = Text(F(name));
    // Blank lines are skipped before the separator is added, so "a", blank, "b" becomes "a b" with
    // a single blank between.
    if (line.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  return joined;
}

void WritePayer(const Pit4rVariant& v) { WritePayrollPayerXml(v.payer == Pit4rPayer::kFrom2019); }

// What Document needs, settled before the file is begun. The variant is borrowed, not owned, and
// both vectors are indexed by the form's position number P_n.
struct Run {
  const Pit4rVariant* v;
  int purpose;
  long kind;  // P0R
  std::string office;
  std::vector<double> values;
  std::vector<bool> always;
  bool reduced = false;  // some month's advances were reduced
};

// Writes the elements in a fixed order, opening and closing each level by hand, so an added
// element must keep the levels paired. It moves the table through rows 2, 3 and 1; ExportPit4rXml
// puts the record back afterwards.
bool Document(const Run& run) {
  const Pit4rVariant& v = *run.v;
  XmlElement(0, kXmlOpenTag, RcQStr(v.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  XmlString(2, PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode, "PIT", "P", v.schemaVersion), "PIT-4R", 0);
  XmlString(2, "WariantFormularza", std::to_string(v.variant).c_str(), 0);
  XmlString(2, "CelZlozenia poz=\"P_6\"", run.purpose == 2 ? "2" : "1", 0);
  XmlString(2, "Rok", std::to_string(WorkingYear()).c_str(), 0);
  XmlString(2, "KodUrzedu", run.office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  WritePayer(v);
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  if (v.correctionKind && run.purpose == 2) XmlString(2, "P_7", run.kind == 1 ? "1" : "2", 0);
  for (int p = v.firstPosition; p <= v.lastPosition; ++p) {
    // This position holds a yes or no answer inside the range of amounts, so it is written from
    // the reduced flag and its entry in values is passed over.
    if (p == v.reductionAnswer) {
      XmlString(2, ("P_" + std::to_string(p)).c_str(), run.reduced ? "1" : "2", 0);
      continue;
    }
    const double value = run.values[static_cast<std::size_t>(p)];
    // The test looks at the value before rounding: 0.4 passes and is written as 0, while an exact
    // 0 or a negative amount is left out unless the position is marked as always written.
    if (value > 0 || run.always[static_cast<std::size_t>(p)])
      XmlString(2, ("P_" + std::to_string(p)).c_str(), std::to_string(static_cast<long>(ROUND(value, 0))).c_str(), 0);
  }
  const std::string explanation = Lines(2);
  if (!explanation.empty())
    XmlString(2, ("P_" + std::to_string(v.explanationPosition)).c_str(), explanation.c_str(), kXmlKeepCase);
  // The row is visited only when the variant has flags. Flag i goes to the position i after the
  // first: with six flags from 159, the last one is P_164.
  if (v.postponementFlags && d4go(Rows(), 3) == 0)
    for (int i = 0; i < v.postponementFlags; ++i)
      XmlFldWybor1(2, ("P_" + std::to_string(v.postponementPosition + i)).c_str(), F("KW3"), i, 1);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  XmlString(1, "Pouczenia", "1", 0);
  // The reasons are attached to a correction only, and only when some text is there. Row 1 must
  // stay current until WriteOrdZuXml returns, because the field pointers read the current record.
  if (run.purpose == 2 && d4go(Rows(), 1) == 0) {
    DbfField* reasons[5] = {F("KW1"), F("KW2"), F("KW3"), F("KW4"), F("KW5")};
    if (OrdZuReasonText(reasons)[0] != 0) WriteOrdZuXml(v.ordZuSelector, 1, reasons);
  }
  XmlElement(0, 0, "Deklaracja");
  return true;
}

}  // namespace

void WritePayrollPayerXml(bool from2019) {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", "rola=\"Płatnik\""_cp));
  WritePayerIdentityXml(2, from2019);
  XmlElement(1, 0, "Podmiot1");
}

std::string PitOfficeXmlCode() {
  DbfField* codes = T("TLX");
  // The field is taken at its full stored length, not trimmed, because the code is found by its
  // place: "11112222" gives "2222". The length test also keeps substr from throwing on a text
  // shorter than four characters.
  const std::string text = codes ? std::string(f4ptr(codes), f4len(codes)) : std::string();
  std::string code = TaxOfficeCode(text.size() > 4 ? text.substr(4).c_str() : "", T("UNA4"));
  if (code.size() > 4) code.resize(4);
  return code;
}

namespace {

// The open form, kept here so that the change handler can redraw it; null when no window is open.
WigetDefinition* g_dialog = nullptr;
// The controls that make sense for a correction alone: the kind at index 0, the five reason lines
// at 1 to 5. They are null outside the window, and CorrectionEnabled skips nulls.
WigetDefinition* g_correction[6] = {};

void CorrectionEnabled() {
  // Anything but '2' counts as a first filing and disables the correction's controls. Row 2 must
  // be current, since KOR is read from there.
  const bool filing = f4char(F("KOR")) != '2';
  for (WigetDefinition* w : g_correction)
    if (w) StateOfWigets_(kWsDisabled, filing ? 1 : 0, w, nullptr);
}

// The purpose's change handler: the correction's controls follow it.
int Pit4rPurposeChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  // Other events are ignored; the state is worked out again once a new purpose has been stored.
  if (e->code == kWeStored) {
    CorrectionEnabled();
    RedrawAllWigets(g_dialog);
  }
  return 0;
}

// The codes are characters because KOR is handled as a character, while the kinds below use the
// numbers 1 and 2 because P0R is handled as a number. A null text ends each list.
const CodeListEntry kPurpose[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA "_cp, '2'}, {nullptr, 0}};
const CodeListEntry kCorrectionKinds[] = {{"1. zwykła                         "_cp, 1},
                                          {"2. w toku postępowania podatkowego"_cp, 2},
                                          {nullptr, 0}};
const char* const kMonthNames[] = {"styczeń"_cp, "luty", "marzec", "kwiecień"_cp, "maj", "czerwiec",
                                   "lipiec", "sierpień"_cp, "wrzesień"_cp, "październik"_cp, "listopad", "grudzień"_cp};

// The five lines of a row's KW1-KW5.
constexpr int kLine = 71;
// Leaves the table on the given row and cuts each text to 70 characters plus the terminator. If
// the row cannot be reached the buffers stay as the caller set them.
void ReadLines(int32_t row, char (*lines)[kLine]) {
  if (d4go(Rows(), row) != 0) return;
  const char* const names[] = {"KW1", "KW2", "KW3", "KW4", "KW5"};
  for (int i = 0; i < 5; ++i) std::snprintf(lines[i], kLine, "%s", Text(F(names[i])).c_str());
}
void WriteLines(int32_t row, char (*lines)[kLine]) {
  if (d4go(Rows(), row) != 0) return;
  const char* const names[] = {"KW1", "KW2", "KW3", "KW4", "KW5"};
  for (int i = 0; i < 5; ++i) f4assign(F(names[i]), lines[i]);
  d4write(Rows(), row);
}

void Label(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }

}  // namespace

// Row 2 is edited directly in the record buffer, while rows 1 and 3 are edited through local
// copies, because one window can have just one record current. On acceptance row 2 is therefore
// written first, before any move to the others.
int Pit4rDeclarationWindow() {
  DbfTable* t = Rows();
  const int year = WorkingYear();
  // Reported as Esc, so the export stops as it does when the user cancels.
  if (!t || d4reccount(t) < 3) return kKeyEsc;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // Row 3: the signer, the position and the deferral flags.
  char signer[kLine] = {}, position[kLine] = {}, flags[13] = {};
  d4go(t, 3);
  std::snprintf(signer, sizeof signer, "%s", Text(F("KW1")).c_str());
  std::snprintf(position, sizeof position, "%s", Text(F("KW2")).c_str());
  if (!signer[0]) std::snprintf(signer, sizeof signer, "%s", TrimFldsToQStr_(T("IMIP"), T("NAZP"), nullptr));
  if (!position[0]) std::snprintf(position, sizeof position, "%s", Text(T("ZN2")).c_str());
  const std::string kept(f4ptr(F("KW3")), 12);
  const int flagCount = year >= 2021 ? 12 : year == 2020 ? 6 : 0;
  // Anything other than 'T', blanks included, becomes 'N', so each switch starts from a definite
  // value.
  for (int i = 0; i < 12; ++i) flags[i] = kept[static_cast<std::size_t>(i)] == 'T' ? 'T' : 'N';
  // Row 1: the reasons of a correction.
  char reasons[5][kLine] = {};
  ReadLines(1, reasons);
  // From here until the window closes row 2 has to stay current: the controls defined below are
  // bound to its fields.
  d4go(t, 2);
  // An invalid purpose or kind is replaced in the record buffer. The default reaches the table
  // only if the window is accepted.
  if (f4char(F("KOR")) != '1' && f4char(F("KOR")) != '2') f4assign_char(F("KOR"), '1');
  if (f4long(F("P0R")) != 1 && f4long(F("P0R")) != 2) f4assign_long(F("P0R"), 1);
  // Room for the fullest form: with twelve flags the code below defines 45 controls, labels
  // included.
  constexpr int kControls = 80;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  if (!controls) return kKeyEsc;
  // The previous form is remembered and put back after the window, so a window opened from within
  // another does not lose the outer one.
  WigetDefinition* outer = g_dialog;
  g_dialog = controls;
  ResetWigetsDefinition(controls, bytes, 1);
  auto S = [](const char* name) { return BoundFieldSlot(&Pit4AdvancesBinding, name); };
  Label(2, 1, "Cel złożenia:"_cp);
  if (WigetDefinition* w = DefineWigetEx(2, 17, S("KOR"), reinterpret_cast<intptr_t>(kPurpose), kWigetCodeField))
    w->routine = Pit4rPurposeChanged;
  static char heading[80];
  if (flagCount) {
    std::snprintf(heading, sizeof heading, "%s %d:", "Przesunięcie terminu przekazania zaliczek w roku"_cp, year);
    Label(3, 1, heading);
    // Four columns of three months; 2020 names March to May and October
    // to December.
    static const int k2020[] = {2, 3, 4, 9, 10, 11};
    static const int kLabelColumns[] = {2, 21, 40, 59}, kFieldColumns[] = {11, 30, 49, 71};
    for (int i = 0; i < flagCount; ++i) {
      // In 2020 the flag's index is not its month: flag 3 is month 9, October, placed in row 4 of
      // the last column. Flag 2 is May, month 4, in row 5 of the second column.
      const int month = flagCount == 12 ? i : k2020[i];
      Label(4 + month % 3, kLabelColumns[month / 3], kMonthNames[month]);
      DefineWigetEx(4 + month % 3, kFieldColumns[month / 3], &flags[i], 0, kWigetSwitch);
    }
  }
  Label(7, 1, "Wyjaśnienie różnicy pomiędzy kwotą podatku pobranego i wpłaconego:"_cp);
  int row = 8;
  for (const char* name : {"KW1", "KW2", "KW3", "KW4", "KW5"}) DefineWigetEx(row++, 3, S(name), 0, kWigetField);
  Label(13, 1, "Imię i nazwisko:"_cp);
  DefineWigetEx(14, 3, signer, kLine - 1, kWigetText);
  Label(15, 1, "Stanowisko służbowe:"_cp);
  DefineWigetEx(16, 3, position, kLine - 1, kWigetText);
  Label(18, 1, "Rodzaj korekty:");
  g_correction[0] = DefineWigetEx(18, 17, S("P0R"), reinterpret_cast<intptr_t>(kCorrectionKinds), kWigetCodeField);
  Label(19, 1, "Przyczyna złożenia korekty:"_cp);
  for (int i = 0; i < 5; ++i) g_correction[1 + i] = DefineWigetEx(20 + i, 3, reasons[i], kLine - 1, kWigetText);
  // Runs once the controls exist and before the window opens, so that a first filing starts with
  // the correction part disabled.
  CorrectionEnabled();
  const int key = RunFormWindow(2, 2, 26, 76, "Cel złożenia formularza i inne informacje"_cp, controls);
  FreeWigets(controls);
  free_mem(&controls);
  g_dialog = outer;
  // These pointed into the control memory just released, so they are cleared before anything could
  // use them.
  for (WigetDefinition*& w : g_correction) w = nullptr;
  if (key == kDlgAccepted) {
    // Read while row 2 is still current; the writes below move to other rows.
    const bool correction = f4char(F("KOR")) == '2';
    d4write(t, 2);
    if (correction) WriteLines(1, reasons);
    if (d4go(t, 3) == 0) {
      f4assign(F("KW1"), signer);
      f4assign(F("KW2"), position);
      if (flagCount) {
        // Starts from the whole stored field and overwrites just the year's flags, so in 2020 the
        // characters after the sixth keep their content.
        std::string text(f4ptr(F("KW3")), f4len(F("KW3")));
        for (int i = 0; i < flagCount; ++i) text[static_cast<std::size_t>(i)] = flags[i];
        f4assign(F("KW3"), text.c_str());
      }
      d4write(t, 3);
    }
    d4flush(t);
  } else {
    // Marks the record as unchanged, so the edits and defaults in its buffer are not saved by the
    // move that follows.
    d4changed(t, 0);
  }
  d4go(t, 2);
  return key;
}

// The controls work directly on row 2's fields, so the table must not move while the window is
// open.
int Pit4rDifferenceExplanationDialog() {
  DbfTable* t = Rows();
  if (!t || d4go(t, 2) != 0) return kKeyEsc;
  constexpr int kControls = 10;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  if (!controls) return kKeyEsc;
  ResetWigetsDefinition(controls, bytes, 1);
  Label(1, 4, "Wyjaśnienie różnicy pomiędzy kwotą podatku pobranego i wpłaconego:"_cp);
  int row = 2;
  for (const char* name : {"KW1", "KW2", "KW3", "KW4", "KW5"})
    DefineWigetEx(row++, 2, BoundFieldSlot(&Pit4AdvancesBinding, name), 0, kWigetField);
  const int key = RunFormWindow(8, 2, 8, 76, "Wyjaśnienie"_cp, controls);
  FreeWigets(controls);
  free_mem(&controls);
  if (key == kDlgAccepted) {
    d4write(t, 2);
    d4flush(t);
  } else {
    // The change mark is cleared first, then the row is read again, which brings the stored
    // explanation back into the buffer.
    d4changed(t, 0);
    d4go(t, 2);
  }
  return key;
}


std::string Pit4rXmlFileName(int number) {
  // The name shows the plain number: both 2 and 102 give "(2)".
  return PrintfQStr("PIT-4R %04i(%i) %s.xml", WorkingYear(), number >= 100 ? number - 100 : number,
                    DeclFileTaxpayerName(39).c_str());
}

// The checks and questions come before a number is taken, so a refusal or a cancel leaves the
// register alone. Once the table is known to be open and the year supported, its record is
// remembered for the browse.
int ExportPit4rXml(int) {
  DbfTable* t = Rows();
  if (!t) return -1;
  const Pit4rVariant* v = Pit4rVariantOfYear(WorkingYear());
  if (WorkingYear() < 2013) {
    Uwaga(MSGID(kMsgFrom2013));
    return -1;
  }
  if (!v || !v->systemCode) return RecordsFunctionNotBuilt(), -1;
  const int32_t at = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // Without the payer's identification the file is refused: nothing is
  // written or registered.
  if (!CheckPayerIdData()) return -1;
  XmlPrefixMode = 1;
  // Starts as a first filing of kind 1, with both vectors at full size so that they can be indexed
  // by position at once.
  Run run{v, 1, 1, {}, std::vector<double>(kMaxPositions, 0.0), std::vector<bool>(kMaxPositions, false)};
  // A file without its office code is refused by the service: the lookup
  // has told the user why, and nothing is written or registered.
  run.office = v->pitOffice ? PitOfficeXmlCode() : TaxOfficeCode(MaxFldQStr(T("TLX")), T("UNAV"));
  if (run.office.size() > 4) run.office.resize(4);
  // A leading blank counts as no code, since a looked-up text may be blank without being empty.
  if (run.office.empty() || run.office[0] == ' ') return -1;
  int wanted = 1;
  if (v->correctionKind) {
    if (Pit4rDeclarationWindow() != kDlgAccepted) {
      if (at >= 1) d4go(t, at);
      return -1;
    }
    d4go(t, 2);
    wanted = f4char(F("KOR")) == '2' ? 2 : 1;
    run.kind = f4long(F("P0R")) == 2 ? 2 : 1;
  } else {
    // Esc means a first filing and any other answer a correction. The key of the explanation
    // dialog is not looked at, so leaving it with Esc does not stop the export.
    wanted = Pytanie(MSGID(kMsgCorrection)) == kKeyEsc ? 1 : 2;
    // The explanation of a difference is typed before the file is made.
    Pit4rDifferenceExplanationDialog();
  }
  const int code = NextExportNumber(kRegisterKind, WorkingYear(), 0, wanted, 0);
  if (code < 0) return -1;
  // The purpose written is the one the register will record for the number.
  run.purpose = (code >= 100 ? code - 100 : code) != 0 ? 2 : 1;
  if (!CollectPit4rBoxes(*v, &run.values, &run.always, &run.reduced)) return -1;
  const std::string made = Pit4rXmlFileName(code);
  // The record borrows the name's characters and the callback refers to run, so both must live
  // until WriteRegisteredDeclFile has returned.
  DeclFileExport file{code, kRegisterKind, WorkingYear(), 0, 0, made.c_str(), "PIT-4R", [&] { return Document(run); }};
  long row = 0;
  const int rc = WriteRegisteredDeclFile(file, &row);
  // Row 2 keeps the register's row number, stored only after a successful write that gave a
  // positive row.
  if (rc == 0 && row > 0 && d4go(t, 2) == 0) {
    f4assign_long(F("Z0R"), row);
    d4write(t, 2);
    d4flush(t);
  }
  if (at >= 1) d4go(t, at);
  browse_call(0, at);
  return rc;
}
