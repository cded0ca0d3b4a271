// The procedure and GTU mark windows (see marks.h).
#include "common/cards/marks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"

namespace {

// kGtuFirst is 0-based, as are the item numbers in this file, whereas the Edit routines and
// AnyMarkSet take a 1-based first character.
enum : int { kMarks = 13, kGtuFirst = 15, kTriangularMark = 3, kNewLawYear = 2022 };

const char* const kGtuBefore2022[kMarks] = {
    "napoje alkoholowe - piwa, wina, napoje fermentowane",
    "benzyny, oleje, gaz płynny (art.103 ust. 5aa)"_cp,
    "oleje opałowe, smarowe i inne"_cp,
    "wyroby tytoniowe, płyn do e-papierosów, wyroby nowatorskie"_cp,
    "odpady, surowce wtórne, wraki"_cp,
    "urządzenia i materiały elektroniczne"_cp,
    "pojazdy samochodowe i części"_cp,
    "metale szlachetne oraz nieszlachetne",
    "leki oraz wyroby medyczne - produkty lecznicze, spec. środki spożywcze"_cp,
    "budynki, budowle i grunty",
    "usługi przenoszenia uprawnień do emisji gazów cieplarnianych"_cp,
    "usługi niematerialne: doradcze, księgowe, prawne i in., w zakresie B-R"_cp,
    "usługi transportowe i gospodarki magazynowej"_cp,
};
// From 2022 items 1, 2, 9 and 12 read otherwise.
const char* GtuText(int item, int year) {
  // The cases are 0-based, so case 8 is item 9. Items without a new wording fall through to the
  // older table.
  if (year >= kNewLawYear) {
    switch (item) {
      case 0: return "napoje alkoholowe pow. 1,2%, mieszanki piwa pow. 0,5%";
      case 1: return "benzyny, gazy, oleje napędowe, biopaliwa (art.103 ust. 5aa)"_cp;
      case 8: return "produkty lecznicze oraz wyroby medyczne, spec. środki spożywcze"_cp;
      case 11: return "usługi niematerialne: doradcze, księgowe, prawne i in."_cp;
      default: break;
    }
  }
  return kGtuBefore2022[item];
}

const char* const kProceduresBefore2022[kMarks] = {
    "Dostawa w ramach sprzedaży wysyłkowej z terytorium kraju (art.23)"_cp,
    "Usługi telekomunikacyjne, nadawcze i elektroniczne (art.28k)"_cp,
    "Powiązania między nabywcą a dostawcą / usługodawcą (art.32 ust.2 pkt 1)"_cp,
    "WNT drugiego w kolejności podatnika w ramach transakcji trójstronnej"_cp,
    "WDT poza terytorium kraju drugiego w kolejności podatnika VAT"_cp,
    "Usługi turystyki opodatkowane na zasadach marży (art.119)"_cp,
    "Dostawy towarów używanych, dzieł sztuki, antyków, ... - marża (art.120)"_cp,
    "WDT po imporcie towarów w ramach procedury celnej 42 (import)"_cp,
    "WDT po imporcie towarów w ramach procedury celnej 63 (import)"_cp,
    "Transfer bonu jednego przeznaczenia we własnym imieniu (art.8a ust.1)"_cp,
    "Dostawa towarów i usługi - bon jednego przeznaczenia (art.8a ust.4)"_cp,
    "Usługi pośrednictwa - bon różnego przeznaczenia (art.8b ust.2)"_cp,
    "Transakcja objęta mechanizmem podzielonej płatności"_cp,
};
// Twelve codes for twelve boxes: the window of the new law must not ask for a thirteenth. They are
// at most 9 characters long, so from column 1 they end before the boxes at column 11.
const char* const kProcedureCodes2022[12] = {"WSTO_EE", "IED",  "TP",  "TT_WNT", "TT_D",      "MR_T",
                                             "MR_UZ",   "I_42", "I_63", "B_SPV", "B_SPV_DOS", "B_MPV_PRO"};

// The field the boxes edit (the controls hold the variable).
DbfField* g_re1 = nullptr;

// Runs the window of `count` boxes bound to the field from character
// `first` (0-based), one text per box from `text`.  Esc leaves the field as
// it was.
int RunMarks(DbfField* field, const char* title, int row, int col, int rows, int cols, int boxCol, int first,
             int count, const char* (*text)(int item, int year), int readOnly, bool procedures) {
  g_re1 = field;
  // A missing field, or one too short for the marks, counts as Esc and no window opens. The GTU
  // marks of RE1 need 15 + 13 = 28 characters.
  if (!g_re1 || f4len(g_re1) < static_cast<uint32_t>(first + count)) return kKeyEsc;
  // The boxes work on the field itself, so its whole content is kept here for the restore after
  // the window.
  std::string before(f4ptr(g_re1), f4len(g_re1));
  int year = EnvCurrent()->workingYear;
  bool codes = procedures && year >= kNewLawYear;
  // A mark takes at most three controls (code, box and text), which makes 39 for thirteen marks;
  // the hint needs one more.
  WigetDefinition controls[3 * kMarks + 4];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  // The GTU window: a blank line, the marks, a blank line and the hint on
  // its last line; the procedures from its third line.
  const int top = procedures ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    if (codes) DefineWigetEx(top + i, 1, kProcedureCodes2022[i], 0, kWigetLabel);
    uint32_t options = kWigetSwitchField | kWigetSub1;
    // The fourth procedure mark can be seen but not changed, whatever the caller asks for.
    if (readOnly || (procedures && i == kTriangularMark)) options |= kWigetReadOnly;
    DefineWigetEx(top + i, boxCol, &g_re1, first + i, options);
    // Procedures have no text from 2022, their code label standing in for it, so no empty label is
    // defined.
    if (*text(i, year)) DefineWigetEx(top + i, boxCol + 5, text(i, year), 0, kWigetLabel);
  }
  if (!procedures) DefineWigetEx(top + count + 1, 25, "SPACJA - zmiana zaznaczenia", 0, kWigetLabel);
  int previous = w4select(-1);
  int window = DefineWprowadzWindow(row, col, rows, cols, title, controls, 0);
  int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays) : kKeyEsc;
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  // Any key but acceptance puts the old characters back, marks outside the window included. An
  // accepted change is only in the record buffer.
  if (key != kDlgAccepted) std::memcpy(f4ptr(g_re1), before.data(), before.size());
  return key;
}

const char* GtuItem(int item, int year) { return GtuText(item, year); }
const char* ProcedureItem(int item, int year) { return year >= kNewLawYear ? "" : kProceduresBefore2022[item]; }

}  // namespace

int AnyMarkSet(const char* re1, int length, int first) {
  // The length bounds the search, so a text shorter than the marks is not read past its end. For
  // first 16 the indexes run from 15 to 27.
  for (int i = first - 1; i < first - 1 + kMarks && i < length; ++i)
    if (re1[i] == 'T') return 1;
  return 0;
}

int EditGtuMarksOf(DbfField* field, int first, int readOnly) {
  return RunMarks(field, "OZNACZENIA TOWARÓW I USŁUG (GTU)"_cp, 4, 1, 18, 78, 5, first - 1, kMarks, GtuItem,
                  readOnly, false);
}

int EditProcedureMarksOf(DbfField* field, int first, int readOnly) {
  bool newLaw = EnvCurrent()->workingYear >= kNewLawYear;
  // The box column and count must agree with the year test in RunMarks: the wider column leaves
  // room for the codes, and 12 keeps the loop inside their table. The thirteenth character of the
  // field is then not shown and stays as it is.
  return RunMarks(field, "PROCEDURY", 4, 0, 17, 80, newLaw ? 11 : 5, first - 1, newLaw ? 12 : kMarks, ProcedureItem,
                  readOnly, true);
}

int EditGtuMarks(int readOnly) {
  return EditGtuMarksOf(BoundField(&ContractorsBinding, "RE1"), kGtuFirst + 1, readOnly);
}

int EditProcedureMarks(int readOnly) { return EditProcedureMarksOf(BoundField(&ContractorsBinding, "RE1"), 1, readOnly); }

namespace {
// Needs a terminated text, unlike AnyMarkSet, which is given a length. A null text has no mark
// set.
bool MarkSet(const char* marks, int n) { return marks && static_cast<int>(std::strlen(marks)) > n && marks[n] == 'T'; }
}  // namespace

std::string ProcedureCodesText(const char* procedures, int workingYear) {
  const bool before2022 = workingYear < kNewLawYear;
  // Only the first two names depend on the year. The thirteenth mark is listed in every year, also
  // when its window shows twelve boxes.
  const char* names[kMarks] = {before2022 ? "SW " : "WSTO_EE ", before2022 ? "EE " : "IED ", "TP ", "TT_WNT ", "TT_D ",
                               "MR_T ", "MR_UZ ", "I_42 ", "I_63 ", "B_SPV ", "B_SPV_DOSTAWA ", "B_MPV_PROWIZJA ",
                               "MPP "};
  std::string text;
  for (int n = 0; n < kMarks; ++n)
    if (MarkSet(procedures, n)) text += names[n];
  return text;
}

std::string GtuNumbersText(const char* gtu) {
  std::string text;
  char number[8];
  for (int n = 0; n < kMarks; ++n)
    if (MarkSet(gtu, n)) {
      // The number is the 1-based position of the mark: marks 1 and 12 give "01 12 ".
      std::snprintf(number, sizeof number, "%02i ", n + 1);
      text += number;
    }
  return text;
}

std::string ProcedureGtuLine(const char* procedures, const char* gtu, bool withGtu, int workingYear) {
  // The third procedure mark and the sixth GTU mark give "PROC: TP ", three blanks and "GTU: 06 ".
  // Without GTU the line still ends in those blanks and one more.
  return "PROC: " + ProcedureCodesText(procedures, workingYear) + "   " + (withGtu ? "GTU:" : "") + " " +
         (withGtu ? GtuNumbersText(gtu) : std::string());
}
