// The payroll parameters window (see payroll_parameters_window.h).
#include "modules/records/payroll/parameters/payroll_parameters_window.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/payroll/working_calendar.h"

namespace {

// The title text is used as a snprintf format that takes the working year as its one argument, so
// a changed text may hold no other conversion than one for an int.
enum : unsigned { kMsgTitle = 167 };
constexpr unsigned kMsgSaveChanges = 50003;     // " Czy zapisać zmiany ?"_cp
constexpr unsigned kMsgAboveZero = 50134;       // "Wartość musi być większa od zera."_cp
// Working years below this get the five-page form, this year and later the three-page dialog: 2021
// opens FormPages, 2022 opens DialogPages.
constexpr int kFirstDialogYear = 2022;
constexpr int kFirstParentalBasesYear = 2012;
constexpr int kWindowRows = 26, kWindowCols = 78;

// The number beside each text is what the list stores in the bound int; the null entry ends the
// table and must stay last.
const CodeListEntry kAccountKinds[] = {{"1. PODSTAWOWE  ", 1}, {"2. POMOCNICZE 1", 2}, {"3. POMOCNICZE 2", 3},
                                       {"4. POMOCNICZE 3", 4}, {"5. POMOCNICZE 4", 5}, {"6. WSPÓLNIKA   "_cp, 6},
                                       {nullptr, 0}};
const CodeListEntry kYesNo[] = {{"1. TAK", 1}, {"2. NIE", 2}, {nullptr, 0}};
const char* const kMonths[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

PayrollParamSet& P() { return PayrollParams; }
// One key indexes three parallel arrays of the parameter set: amounts, integers and character
// flags. The helpers return the address inside the loaded block and check no range, so a control
// edits the live parameters at once; that is why EditPayrollParameters keeps copies for a
// cancelled edit.
double* V(int key) { return &PayrollParams.value[key]; }
int* I(int key) { return reinterpret_cast<int*>(&PayrollParams.integer[key]); }
char* F(int key) { return &PayrollParams.flag[key]; }
int* Z(int32_t& choice) { return reinterpret_cast<int*>(&choice); }

// What the window edits besides the loaded blocks.
struct WindowState {
  double accidentRate;       // the dialog's, copied into ZUS option 55 on F2
  // Holds the texts built at run time, because the controls get bare pointers to them. A deque
  // leaves its existing elements in place on push_back; a vector could move them, and short
  // strings would then lose the characters the labels point at.
  std::deque<std::string> labels;
  WigetDefinition* controls = nullptr;
};
// Set for the time the window is being built and shown. Dotted, PageNumber and the accident rate
// field use it without a null test, so the page functions may run only after EditPayrollParameters
// has set it.
WindowState* g_state = nullptr;

// A refusal of zero or less (parameter 54 of the form).
int AboveZero(WigetEvent* e, WigetDefinition*, int32_t) {
  // Events other than validation pass with 0, as does a new value above zero. For the rest, 0.00
  // included, the message is attached to the event and 1 refuses the value.
  if (e->code != kWeValidate || e->newDouble > 0) return 0;
  e->message = MSGID(kMsgAboveZero);
  return 1;
}

// A column of labelled fields: its label and field columns and the row of
// its next field.
struct Column {
  int labelCol, fieldCol, row;
};

// The label padded with dots to the field.
const char* Dotted(const Column& c, const char* text) {
  std::string s(text);
  // One column is left free before the field. With the label at 1 and the field at 30 the room is
  // 28 characters: a shorter text is filled with dots, a longer one cut to 28. The field column
  // must lie to the right of the label column, since a negative difference would turn into a huge
  // unsigned room.
  const std::size_t room = static_cast<std::size_t>(c.fieldCol - c.labelCol - 1);
  if (s.size() < room) s.append(room - s.size(), '.');
  g_state->labels.push_back(s.substr(0, room));
  return g_state->labels.back().c_str();
}
void Label(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }
void Heading(Column& c, const char* text) {
  // A blank row parts a heading from the fields above it, but not at the top of the page: with the
  // next row at 6 the heading goes to row 7 and its first field to row 8, while at row 1 it stays
  // there.
  if (c.row > 1) ++c.row;
  Label(c.row++, c.labelCol, text);
}
WigetDefinition* Amount(Column& c, const char* label, double* v, int width = 9, int decimals = 2,
                        bool notNegative = true) {
  Label(c.row, c.labelCol, Dotted(c, label));
  // The row moves on only here, after the label has used it, so both stand on the same line. The
  // definition is returned so that the caller can attach a validation routine to it.
  return DefineWigetEx(c.row++, c.fieldCol, v, 0,
                       kWigetAmount | WigetWidth(width) | WigetDecimals(decimals) |
                           (notNegative ? static_cast<uint32_t>(kWigetNotNegative) : 0u));
}
// Two amounts on one row (the employee's and the employer's rate).
void Amounts(Column& c, const char* label, double* a, double* b) {
  Label(c.row, c.labelCol, Dotted(c, label));
  DefineWigetEx(c.row, c.fieldCol, a, 0, kWigetAmount | WigetWidth(6) | WigetDecimals(2) | kWigetNotNegative);
  // The second rate stands 8 columns right of the first; a null pointer leaves that place empty,
  // for contributions with a single rate.
  if (b) DefineWigetEx(c.row, c.fieldCol + 8, b, 0, kWigetAmount | WigetWidth(6) | WigetDecimals(2) | kWigetNotNegative);
  ++c.row;
}
void Integer(Column& c, const char* label, int* v, int width = 3) {
  Label(c.row, c.labelCol, Dotted(c, label));
  DefineWigetEx(c.row++, c.fieldCol, v, 0, kWigetNumber | WigetWidth(width) | kWigetNotNegative);
}
void Switch(Column& c, const char* label, char* v) {
  Label(c.row, c.labelCol, Dotted(c, label));
  DefineWigetEx(c.row++, c.fieldCol, v, 0, kWigetSwitch);
}
void List(Column& c, const char* label, int* v, const CodeListEntry* list) {
  Label(c.row, c.labelCol, Dotted(c, label));
  DefineWigetEx(c.row++, c.fieldCol, v, reinterpret_cast<intptr_t>(list), kWigetCodeList);
}
void Text(Column& c, const char* label, char* buffer, int length, int width) {
  Label(c.row, c.labelCol, Dotted(c, label));
  DefineWigetEx(c.row++, c.fieldCol, buffer, length, kWigetText | WigetTextWidth(width));
}
void Date(Column& c, const char* label, char* buffer) {
  Label(c.row, c.labelCol, Dotted(c, label));
  DefineWigetEx(c.row++, c.fieldCol, buffer, 0, kWigetDate);
}
void PageBreak() { DefineWigetEx(0, 0, nullptr, 0, kWigetPage); }
// The page's number in the bottom right corner.
void PageNumber(int page, int pages) {
  // Kept in the state's labels like the dotted texts, since the control needs the characters after
  // this function has returned.
  g_state->labels.push_back(std::to_string(page) + "/" + std::to_string(pages));
  Label(kWindowRows - 2, kWindowCols - 6, g_state->labels.back().c_str());
}

// The calendar of the year: months 1 to 6 and 7 to 12 side by side, each
// with its hours, days and the date the advances were transferred.
void Calendar(int row) {
  // Takes seven rows from the given one, a header and six months; callers place what follows below
  // that. The second half starts at column 39, and its third line (half 1, m 2) is month index 8,
  // shown as IX.
  PayrollCalendar& k = PayrollCalendarData;
  for (int half = 0; half < 2; ++half) {
    const int col = 1 + half * 38;
    Label(row, col, "m-c   godz.  dni  przekazanie zal.");
    for (int m = 0; m < 6; ++m) {
      const int month = half * 6 + m;
      Label(row + 1 + m, col, kMonths[month]);
      DefineWigetEx(row + 1 + m, col + 5, &k.hours[month], 0, kWigetNumber | WigetWidth(3) | kWigetNotNegative);
      DefineWigetEx(row + 1 + m, col + 12, &k.days[month], 0, kWigetNumber | WigetWidth(2) | kWigetNotNegative);
      DefineWigetEx(row + 1 + m, col + 18, k.transferDates[month], 0, kWigetDate);
    }
  }
}

// ---- the dialog from 2022 ----------------------------------------------------------------

void DialogPages(int year) {
  // The controls are defined in the order they are laid out, page after page. Each column
  // structure counts its own rows, so a field inserted in one moves only the later rows of that
  // column and whatever is placed from its row counter.
  ZusOptionsRecord& z = ZusOptions;
  PayrollParamSet& p = P();
  // Page 1: salaries and contracts.
  PageNumber(1, 3);
  Column l{1, 30, 1}, r{41, 66, 1};
  Heading(l, "PENSJE");
  Amount(l, "płaca minimalna I-VI"_cp, &p.minimumWageHalf[0], 9, 2, false);
  Amount(l, "płaca minimalna VII-XII"_cp, &p.minimumWageHalf[1], 9, 2, false);
  Amount(l, "stawka godzinowa I-VI", &p.minimumHourlyHalf[0], 9, 2, false);
  Amount(l, "stawka godzinowa VII-XII", &p.minimumHourlyHalf[1], 9, 2, false);
  Amount(l, "koszt uzysku / mc", V(1));
  Amount(l, "podwyższony"_cp, V(98));
  Amount(l, "zaliczka [%]", V(3), 6);
  Amount(l, "kwota zmniejszająca"_cp, V(2));
  Amount(l, "nadgodziny do 2 godz. [%]", V(41), 6);
  Amount(l, "nadgodziny pow. 2 godz. [%]"_cp, V(42), 6);
  Amount(l, "praca w dni wolne [%]", V(43), 6);
  Integer(l, "nadgodziny w roku (max)", I(44));
  Label(l.row++, l.labelCol, "automatycznie dopisuj składniki:"_cp);
  Switch(l, "  stałych"_cp, F(62));
  Switch(l, "  z nieobecności"_cp, F(61));
  List(l, "konto dla przelewów pensji"_cp, Z(z.choice49), kAccountKinds);
  Heading(r, "UMOWY");
  Amount(r, "podatek [%]", V(8), 6);
  Amount(r, "koszt uzysku [%]", V(7), 6);
  Amount(r, "przeciętne wynagrodzenie"_cp, V(23));
  List(r, "konto przelewów"_cp, Z(z.choice50), kAccountKinds);
  Heading(r, "UMOWY RYCZAŁT"_cp);
  Amount(r, "kwota graniczna", V(10));
  Amount(r, "podatek [%]", V(11), 6);
  Amount(r, "nierezydenci [%]", V(22), 6);
  PageBreak();

  // Page 2: insurance, benefits, funds, the capital plan and accounts.
  PageNumber(2, 3);
  // A new page starts both columns again at row 1, with other label and field positions than the
  // page before.
  l = {1, 28, 1};
  r = {45, 65, 1};
  Heading(l, "UBEZPIECZENIA  pracownik pracodawca");
  Amounts(l, "emerytalne", V(47), V(48));
  Amounts(l, "rentowe", V(49), V(50));
  Amounts(l, "chorobowe", V(51), nullptr);
  // This rate has only the employer's part, so the row is built by hand with the field 8 columns
  // to the right, under the second rates that Amounts places. It edits the window's own copy, not
  // the ZUS options.
  Label(l.row, l.labelCol, Dotted(l, "wypadkowe"));
  DefineWigetEx(l.row++, l.fieldCol + 8, &g_state->accidentRate, 0,
                kWigetAmount | WigetWidth(6) | WigetDecimals(2) | kWigetNotNegative);
  Amounts(l, "zdrowotne", V(53), nullptr);
  Amount(l, "roczna podstawa maks.", V(54));
  // Only the first of the five bases is edited here; the form before 2022 edits all five, one for
  // each group of months.
  Amount(l, "podst. urlopu wychow.", &p.parentalBasis[0]);
  Heading(l, "ZASIŁKI, ŚWIADCZENIA [%]"_cp);
  Amount(l, "chorobowy", V(38), 6);
  Amount(l, "chorobowa zawodowa", V(39), 6);
  Integer(l, "dni choroby do 50 lat", I(37));
  Integer(l, "dni choroby po 50 latach", I(74));
  Amount(l, "rehabilitacyjne", V(88), 6);
  Amount(l, "rehabilitacyjne - wypadek", V(89), 6);
  Amount(l, "macierzyński"_cp, V(90), 6);
  Amount(l, "opiekuńczy"_cp, V(40), 6);
  Amount(l, "zasiłek pielęgnacyjny"_cp, V(46));
  Amount(l, "zasiłek stały"_cp, V(71));
  Integer(l, "dni na dostarczenie L4", I(86));
  Amount(l, "obniżenie za zwłokę [%]"_cp, V(87), 6);
  Heading(r, "FUNDUSZE");
  Amount(r, "FP [%]", V(5), 6);
  Switch(r, "FP poniżej minimum"_cp, F(72));
  Amount(r, "FGŚP [%]"_cp, V(6), 6);
  Integer(r, "wiek kobiety (FP)", I(24));
  Integer(r, "wiek mężczyzny (FP)"_cp, I(25));
  Amount(r, "FEP [%]", V(12), 6);
  Integer(r, "stanowiska szczeg.", &PayrollCalendarData.specialJobs);
  Heading(r, "PRACOWNICZE PLANY KAPITAŁOWE"_cp);
  Amount(r, "pracodawca [%]", V(75), 6);
  Amount(r, "pracownik [%]", V(76), 6);
  Amount(r, "dodatkowa [%]", &z.option2, 6);
  Date(r, "data umowy", z.date57);
  Heading(r, "KONTA");
  List(r, "podatek od wynagr.", Z(z.choice47), kAccountKinds);
  List(r, "podatek zryczałt."_cp, Z(z.choice44), kAccountKinds);
  List(r, "do ZUS", Z(z.choice28), kAccountKinds);
  PageBreak();

  // Page 3: ZUS, the calendar, the self-employed.
  PageNumber(3, 3);
  l = {1, 30, 1};
  r = {45, 69, 1};
  Heading(l, "ZUS");
  // The folder field is 56 wide from column 18 and so crosses both columns. It gets a column of
  // its own, and the left and right columns then go on from the row below it.
  Column wide{1, 18, l.row};
  Text(wide, "folder eksportu", z.payerFolder, 78, 56);
  l.row = wide.row;
  Switch(l, "skrócona nazwa osoby"_cp, &z.option51);
  Switch(l, "składki właścicieli"_cp, &z.option26);
  Switch(l, "osobne foldery właścicieli"_cp, &z.option27);
  Amount(l, "wynagr. płatnika - zasiłki"_cp, V(57), 6);
  Amount(l, "wynagr. płatnika - zdrowotne"_cp, V(56), 6);
  r.row = wide.row;
  Heading(r, "SKŁADKI NA UBEZPIECZENIA"_cp);
  Amount(r, "emerytalna [%]", V(93), 6);
  Amount(r, "rentowa [%]", V(94), 6);
  Amount(r, "chorobowa [%]", V(95), 6);
  Amount(r, "zdrowotna PIT [%]", V(96), 6);
  Amount(r, "zdrowotna PIT/L [%]", V(77), 6);
  // Counted from the end of the right column, which is the longer one here: its next row is 10, so
  // the calendar's title stands in row 11, the calendar itself in 12 to 18 and the bases from 20
  // on. Fields added to the left column need a check that it still ends above the title.
  const int calendarRow = r.row + 1;
  Label(calendarRow, 1, "CZAS PRACY, ZALICZKI");
  Calendar(calendarRow + 1);
  Column b{1, 30, calendarRow + 9};
  Heading(b, "MINIMALNE PODSTAWY WYMIARU SKŁADEK"_cp);
  // Made after the heading has moved b on, so that both pairs of bases start in the same row,
  // right under the heading.
  Column b2{45, 66, b.row};
  Amount(b, "emerytalna i rentowa", V(14));
  Amount(b, "chorobowa i wypadkowa", V(15));
  Amount(b2, "zdrowotna", V(16));
  Amount(b2, "zdrowotne ryczałt"_cp, V(78));
  (void)year;
}

// ---- the form before 2022 ------------------------------------------------------------------

void FormPages(int year) {
  // Unlike the dialog, the form binds both accident rates straight to the ZUS options, and may
  // also edit a field of the taxpayer's record; SaveAll and the cancel path treat the form
  // separately for that reason.
  ZusOptionsRecord& z = ZusOptions;
  PayrollParamSet& p = P();
  // Page 1.
  PageNumber(1, 5);
  Column l{1, 28, 1}, r{41, 62, 1};
  Heading(l, "DODATKI ZA PRACĘ"_cp);
  Amount(l, "koszt uzysku / mc", V(1));
  Amount(l, "podwyższony"_cp, V(98));
  Amount(l, "miesięczne odliczenie"_cp, V(2));
  Amount(l, "zaliczka [%]", V(3), 6);
  Amount(l, "nadgodziny do 2 godz. [%]", V(41), 7);
  Amount(l, "nadgodziny pow. 2 godz. [%]"_cp, V(42), 7);
  Amount(l, "praca w dni wolne [%]", V(43), 7);
  Heading(l, "ZASIŁKI, ŚWIADCZENIA [%]"_cp);
  Amount(l, "chorobowy", V(38), 7);
  Amount(l, "chorobowa zawodowa", V(39), 7);
  Amount(l, "rehabilitacyjne", V(88), 7);
  Amount(l, "rehabilitacyjne - wypadek", V(89), 7);
  Amount(l, "macierzyński"_cp, V(90), 7);
  Amount(l, "opiekuńczy"_cp, V(40), 7);
  Amount(l, "zasiłek pielęgnacyjny"_cp, V(46));
  Amount(l, "zasiłek stały"_cp, V(71));
  Heading(r, "SKŁADKI NA UBEZPIECZENIA"_cp);
  Amounts(r, "emerytalne", V(47), V(48));
  Amounts(r, "rentowe", V(49), V(50));
  Amounts(r, "chorobowe", V(51), nullptr);
  Amounts(r, "zdrowotne", V(53), nullptr);
  Amounts(r, "zdrowotne odliczane", V(73), nullptr);
  Amounts(r, "wypadkowe", &z.rateTo2018, nullptr);
  Amounts(r, "wypadkowe od 04.2018", &z.rateFrom2018, nullptr);
  Heading(r, "FUNDUSZE");
  Amounts(r, "FP", V(5), nullptr);
  Switch(r, "FP poniżej minimum"_cp, F(72));
  Amounts(r, "FGŚP"_cp, V(6), nullptr);
  Integer(r, "wiek kobiety (FP)", I(24));
  Integer(r, "wiek mężczyzny (FP)"_cp, I(25));
  Amounts(r, "FEP", V(12), nullptr);
  Heading(r, "PRACOWNICZE PLANY KAPITAŁOWE"_cp);
  Amount(r, "pracodawca [%]", V(75), 3, 1);
  Amount(r, "pracownik [%]", V(76), 3, 1);
  Amount(r, "dodatkowa pracodawcy", &z.option2, 6);
  Date(r, "data umowy", z.date57);
  PageBreak();

  // Page 2.
  PageNumber(2, 5);
  l = {1, 40, 1};
  Integer(l, "maksymalna liczba nadgodzin w roku", I(44));
  // Here keys 61 and 62 are edited as integers, 1 for yes and 2 for no, while the dialog switches
  // their character flags. On saving, the form's 2 becomes N and any other number T, so the flags
  // follow the lists only after acceptance.
  List(l, "automatycznie składniki z nieobecności"_cp, I(61), kYesNo);
  List(l, "automatycznie składniki stałe"_cp, I(62), kYesNo);
  Switch(l, "ograniczenie zdrowotnej do zaliczki", F(67));
  // The validator is attached to this amount alone; the control's own not-negative rule would
  // still let zero through.
  Amount(l, "maksymalna roczna podstawa", V(54))->routine = AboveZero;
  Integer(l, "dni choroby płatne do 50 lat"_cp, I(37));
  Integer(l, "dni choroby płatne po 50 latach"_cp, I(74));
  Integer(l, "dni na dostarczenie L4", I(86));
  Amount(l, "obniżenie za zwłokę [%]"_cp, V(87), 6);
  Integer(l, "choroba krótsza niż (dni)"_cp, I(91));
  Integer(l, "niepłatne pierwsze dni choroby"_cp, I(92));
  Amount(l, "wynagrodzenie płatnika: zdrowotne"_cp, V(56), 6);
  Amount(l, "wynagrodzenie płatnika: zasiłki"_cp, V(57), 6);
  Amount(l, "płaca minimalna"_cp, V(55));
  Amount(l, "minimalna stawka za godzinę pracy"_cp, V(99));
  Column wide{1, 18, l.row + 1};
  Text(wide, "folder eksportu", z.payerFolder, 78, 56);
  l.row = wide.row;
  Switch(l, "skrócona nazwa osoby"_cp, &z.option51);
  Switch(l, "składki właścicieli"_cp, &z.option26);
  Switch(l, "właściciele w osobnych folderach"_cp, &z.option27);
  PageBreak();

  // Page 3: the parental-leave bases (from 2012), the calendar, accounts.
  PageNumber(3, 5);
  // The calendar is placed from this counter: with the bases above it its title is in row 6 and
  // the accounts start in row 15, without them in rows 1 and 10.
  int row = 1;
  if (year >= kFirstParentalBasesYear) {
    Label(row++, 1, "PODSTAWA W CZASIE URLOPU WYCHOWAWCZEGO");
    static const char* const kGroups[] = {"styczeń,luty"_cp, "marzec-maj"_cp, "czerwiec-sierpień"_cp,
                                          "wrzesień-listopad"_cp, "grudzień"_cp};
    for (int g = 0; g < 5; ++g) {
      // The groups run in two columns, left then right: g = 3 gives label column 41, field column
      // 61 and the second row. Five groups fill three rows, and the 4 added after the loop leaves
      // one blank row.
      Column c{1 + (g % 2) * 40, 1 + (g % 2) * 40 + 20, row + g / 2};
      Amount(c, kGroups[g], &p.parentalBasis[g]);
    }
    row += 4;
  }
  Label(row, 1, "CZAS PRACY, ZALICZKI");
  Calendar(row + 1);
  l = {1, 40, row + 9};
  Integer(l, "stanowiska w szczególnych warunkach"_cp, &PayrollCalendarData.specialJobs);
  List(l, "konto dla podatku od wynagrodzeń"_cp, Z(z.choice47), kAccountKinds);
  List(l, "konto dla przelewów pensji"_cp, Z(z.choice49), kAccountKinds);
  PageBreak();

  // Page 4.
  PageNumber(4, 5);
  l = {1, 40, 1};
  Heading(l, "PARAMETRY UMÓW ZLECENIA"_cp);
  Amount(l, "podatek [%]", V(8), 6);
  Amount(l, "koszt uzysku [%]", V(7), 4, 1);
  Amount(l, "przeciętne wynagrodzenie"_cp, V(23));
  List(l, "konto przelewów"_cp, Z(z.choice50), kAccountKinds);
  Heading(l, "PARAMETRY UMÓW ZLECENIA rozliczanych ryczałtem"_cp);
  Amount(l, "kwota graniczna", V(10));
  Amount(l, "podatek [%]", V(11), 6);
  Amount(l, "nierezydenci [%]", V(22), 6);
  Switch(l, "zdrowotne odliczane od ryczałtu"_cp, F(68));
  Heading(l, "PARAMETRY KONTA ZUS");
  Text(l, "nazwa banku", p.zusBank, 30, 30);
  // The account is a database field edited in the current taxpayer record, not a copy in memory.
  // Without an open table or a bound ZN1 the row is left out and the lists below move up.
  if (TaxpayerBinding.table)
    if (DbfField** zn1 = BoundFieldSlot(&TaxpayerBinding, "ZN1")) {
      Label(l.row, l.labelCol, Dotted(l, "konto ZUS płatnika"_cp));
      DefineWigetEx(l.row++, l.fieldCol, zn1, 0, kWigetField);
    }
  List(l, "konto dla przelewów do ZUS"_cp, Z(z.choice28), kAccountKinds);
  List(l, "konto podatku zryczałtowanego"_cp, Z(z.choice44), kAccountKinds);
  PageBreak();

  // Page 5.
  PageNumber(5, 5);
  l = {1, 40, 1};
  Heading(l, "DOTYCZY OSÓB PROWADZĄCYCH DZIAŁALNOŚĆ GOSPODARCZĄ LUB WSPÓŁPRACUJĄCYCH"_cp);
  Amount(l, "emerytalna [%]", V(93), 6);
  Amount(l, "rentowa [%]", V(94), 6);
  Amount(l, "chorobowa [%]", V(95), 6);
  Amount(l, "zdrowotna [%]", V(96), 6);
  Amount(l, "zdrowotna odliczana [%]", V(97), 6);
  Amount(l, "podstawa emerytalna i rentowa", V(14));
  Amount(l, "podstawa chorobowa i wypadkowa", V(15));
  Amount(l, "podstawa zdrowotna", V(16));
}

// The three stores written in their order; the form's taxpayer record
// after them.  Each is attempted; -1 when any failed.
int SaveAll(int year, bool form) {
  int rc = 0;
  if (SavePayrollParameters() != 0) rc = -1;
  // The dialog stops at its first failed store and leaves the later ones unwritten; the form goes
  // on through all of them and reports the failure at the end.
  if (!form && rc != 0) return rc;
  if (SaveZusOptions() != 0) rc = -1;
  if (!form && rc != 0) return rc;
  if (PayrollMonthParams(year) != 0) rc = -1;
  if (form) {
    // Under its lock, waiting while another station holds the record.
    DbfTable* t = TaxpayerBinding.table;
    // A record number below 1 means there is no current record to write.
    if (t && d4recno(t) >= 1 && write_and_unlock(t) != 0) rc = -1;
  }
  return rc;
}

}  // namespace

int EditPayrollParameters() {
  const int year = EnvCurrent()->workingYear;
  const bool form = year < kFirstDialogYear;
  // What the window changes, kept to be put back when nothing is saved.
  const PayrollParamSet params = PayrollParams;
  const ZusOptionsRecord zus = ZusOptions;
  const PayrollCalendar calendar = PayrollCalendarData;

  WindowState st;
  // The former pointer is put back at the end, so the state is never left pointing at this
  // function's local variable.
  WindowState* previous = g_state;
  g_state = &st;
  st.accidentRate = ZusOptions.rateFrom2018;
  // Labels and page breaks are defined by the same call as fields and count towards this number
  // too; the calendar alone makes 50 definitions. Raise it when a page grows beyond the room.
  constexpr int kControls = 400;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  int result = 0;
  if (controls) {
    st.controls = controls;
    // Must come before the page functions: their DefineWigetEx calls name no array and rely on the
    // one prepared here.
    ResetWigetsDefinition(controls, bytes, 1);
    if (form) FormPages(year);
    else DialogPages(year);
    char title[64];
    std::snprintf(title, sizeof title, RcQStr(kMsgTitle), year);
    const int remembered = w4select(-1);
    const int window = DefineWprowadzWindow(2, 1, kWindowRows, kWindowCols, title, controls, 0);
    // If the window can't be opened the key stays Esc, so the edit counts as cancelled and the
    // copies are put back.
    int key = kKeyEsc;
    if (window >= 0) {
      add_help_line();
      set_fun_help("F2", "Zapisz", 1);
      key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
      remove_help_line();
      w4deactivate(window);
      w4close(window);
    }
    w4select(remembered);
    // The controls are released before the memory that holds them.
    FreeWigets(controls);
    free_mem(&controls);
    bool save = key == kDlgAccepted;
    if (save && form) save = Pytanie(MSGID(kMsgSaveChanges)) != kKeyEsc;
    if (save) {
      // Only for the dialog, which edited the copy. The form edited the option itself, and copying
      // here would put the rate from before the edit over the new one.
      if (!form) ZusOptions.rateFrom2018 = st.accidentRate;
      // The form's lists of keys 61 and 62 give their T/N flags.
      if (form)
        for (int key61 : {kPayAbsenceAutomatic, kPayFixedAutomatic})
          PayrollParams.flag[key61] = PayrollParams.integer[key61] == 2 ? 'N' : 'T';
      result = SaveAll(year, form);
    } else {
      PayrollParams = params;
      ZusOptions = zus;
      PayrollCalendarData = calendar;
      if (DbfTable* t = TaxpayerBinding.table; t && d4recno(t) >= 1) {
        // The changed mark is cleared first, because d4go would otherwise write the edited record
        // before moving. Going to the same record number then reads it again and drops an account
        // number typed in the form.
        d4changed(t, 0);
        d4go(t, d4recno(t));
      }
    }
  }
  g_state = previous;
  return result;
}
