// The register's PIT-11 form (see pit11_form.h).
#include "modules/records/declarations/pit11/pit11_form.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit11/pit11_amounts.h"
#include "modules/records/declarations/pit11/pit11_record.h"
#include "modules/records/declarations/pit11/pit11_variants.h"

namespace {

// Builds and runs the PIT-11 entry form as an array of screen controls bound to the record
// buffers; storing the row is left to the caller. RunForm allocates the array, publishes the run
// through g_form and calls the page builders, which append labels, fields and page breaks in
// display order. Layout kV29 takes its amount pages from kBoxes29, the older variants from the
// income-row tables. While the window runs, a stored amount comes back through Recompute and the
// tax-office field through OfficeRule, and both reach the form through g_form.
enum : unsigned { kMsgOfficesTitle = 20087 };

// Gives the address of the binding's field pointer, not the field itself: this is the form in
// which the controls and the office list take their fields.
DbfField** Slot(const char* name) { return BoundFieldSlot(&AnnualReturnsBinding, name); }

// One running form. It lives on RunForm's stack, and the control callbacks reach it through g_form
// because none of their parameters carries it. The labels sit in a deque since emplace_back there
// leaves earlier strings in place; a vector would move them when it grows and break the pointers
// the controls hold.
struct FormRun {
  const Pit11Variant* variant = nullptr;
  // Allocated and freed by RunForm; kept here for the redraw.
  WigetDefinition* controls = nullptr;
  // Labels made while the pages are defined: the controls keep pointers to
  // their texts, which must live as long as the form.
  std::deque<std::string> labels;
};
// The innermost running form, null when none runs. RunForm saves and restores the previous value,
// so a form started from within another gives the outer one back.
FormRun* g_form = nullptr;

// Redraws the whole form, as one changed amount or a picked office alters fields other than the
// one being edited. Without a running form it does nothing.
void RedrawAll() {
  if (g_form) RedrawAllWigets(g_form->controls);
}

// Hooked to the amounts the user may type. It acts when a value has been stored in its field, not
// on each key, and picks the recalculation by the variant's rules, because the same field name
// holds a different box from one rule set to another. The redraw has to follow the recalculation,
// or the read-only boxes would still show their old sums.
int Recompute(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && g_form) {
    if (g_form->variant->rules == Pit11Rules::kFrom2022) RecomputePit11Totals();
    else if (g_form->variant->rules == Pit11Rules::kFrom2019) RecalcPit11V25();
    else RecalcPit11V24();
    RedrawAll();
  }
  return 0;
}

// Binds the shared office picker to this form's fields: the office name goes to H02 in layout kV29
// and to H04 in the older ones, the code to L02 in both. Refused typing also counts as taken but
// changes nothing, so the redraw is kept for F4.
int OfficeRule(WigetEvent* e, WigetDefinition*, int32_t) {
  const bool v29 = g_form && g_form->variant->layout == Pit11Layout::kV29;
  const int taken = TaxOfficeFieldKeys(e, v29 ? "H02" : "H04", "L02");
  if (taken && e->key == kKeyF4) RedrawAll();
  return taken;
}

// The codes are characters, as A03 (A01 in layout kV29) stores them; pit11_list.cpp tests A01 for
// '2' to recognise a correction. The null entry ends the list.
const CodeListEntry kPurpose[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA "_cp, '2'}, {nullptr, 0}};
// The number shown in the text is not always the stored code: "5." stores '8', "6." stores '9' and
// "7. BRAK" stores '0'. Reordering the texts must keep each with its code.
const CodeListEntry kIdentifierKinds[] = {{"1. numer identyfikacyjny TIN", '1'},
                                          {"2. numer ubezpieczeniowy", '2'},
                                          {"3. paszport", '3'},
                                          {"4. urzędowy dokument tożsamości"_cp, '4'},
                                          {"5. inny rodzaj identyfikacji podatkowej", '8'},
                                          {"6. inny dokument tożsamości"_cp, '9'},
                                          {"7. BRAK", '0'},
                                          {nullptr, 0}};
// Unlike the two lists above, the codes here are the numbers 1 to 5, not characters. The same list
// serves K01 on the older forms and K02 in layout kV29.
const CodeListEntry kCosts[] = {{"1. jednego stosunku pracy", 1},
                                {"2. więcej niż z jednego stosunku pracy"_cp, 2},
                                {"3. jednego stosunku pracy, podwyższone"_cp, 3},
                                {"4. więcej niż jednego stosunku pracy, podwyższone"_cp, 4},
                                {"5. BRAK", 5},
                                {nullptr, 0}};

void Label(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }
// The extra options are added to kWigetField. The result is tested for null by the callers that
// attach a routine to it.
WigetDefinition* Field(int row, int col, const char* name, uint32_t options = 0) {
  return DefineWigetEx(row, col, Slot(name), 0, kWigetField | options);
}
// A computed box is read-only and gets no routine, as it is a result of the recalculation; an
// entered one triggers it. Marking a box computed here does not make anything calculate it: the
// recalculation functions must cover it as well.
void Amount(int row, int col, const char* name, bool computed) {
  WigetDefinition* w = Field(row, col, name, computed ? kWigetReadOnly : 0u);
  if (w && !computed) w->routine = Recompute;
}
// Ends the current page. Controls defined afterwards belong to the next one, so a builder has to
// start its row count again.
void PageBreak() { DefineWigetEx(0, 0, nullptr, 0, kWigetPage); }

// One income row of the form: the fields of the columns przychód, koszty,
// dochód, zwolniony, zaliczka, społeczne, zdrowotne (null: none); the
// computed income column; the variants showing it.
struct IncomeRow {
  const char* label;
  // Indexes 0 to 3 go on the first line under the four column heads, 4 to 6 on a second line under
  // the first three. The advance at index 4 decides whether that second line exists at all.
  const char* fields[7];
  // Concerns index 2 alone: true makes the income read-only, false leaves it open for typing where
  // the row has one.
  bool computedIncome;
  // Inclusive range of form variants. A row with 27, 27 is absent from variants 25 and 26.
  int firstVariant, lastVariant;
};
// Rows for variants 25 to 27. Fields left out at the end of an initializer are null, so a "w tym"
// row such as {"O07", "O08"} fills the first two columns and gets no second line. The field names
// follow the storage, not the order on screen: E.2 keeps its contributions in O11 and O12.
const IncomeRow kRowsFrom2019[] = {
    {"E.1 Stosunek pracy i pokrewne", {"O01", "O02", "O03", "O04", "N01", "O05", "O06"}, true, 25, 27},
    {"    w tym art. 22 ust. 9 pkt 3", {"O07", "O08"}, false, 25, 27},
    {"E.2 Stosunek pracy - do ukończenia 26 lat"_cp, {"O18", "O19", "O20", "O21", "N04", "O11", "O12"}, true, 25, 27},
    {"    w tym art. 22 ust. 9 pkt 3", {"O22", "O23"}, false, 25, 27},
    {"E.3 Emerytury - renty zagraniczne", {"O13", nullptr, nullptr, "O15", "N03", "O16", "O17"}, false, 25, 27},
    {"E.4 Działalność wykonywana osobiście"_cp, {"O26", "O27", "O28", nullptr, "N06", "O29", "O30"}, true, 25, 27},
    {"E.5 Umowy zlecenia", {"O31", "O32", "O33", nullptr, "N07", "O34", "O35"}, true, 25, 27},
    {"E.6 Umowy zlecenia - do ukończenia 26 lat"_cp, {"O42", "O43", "O44", nullptr, "N09", "O45", "O46"}, true, 25,
     27},
    {"E.7 Prawa autorskie i inne prawa (art. 18)", {"O36", nullptr, "O39", nullptr, "N08", "O40", "O41"}, true, 25,
     27},
    {"    w tym art. 22 ust. 9 pkt 1-3", {"O37", "O38"}, false, 25, 27},
    {"E.8 Staż absolwencki"_cp, {"O66", nullptr, nullptr, nullptr, "N12", "O67", "O69"}, false, 27, 27},
    {"E.9 Staż absolwencki - do ukończenia 26 lat"_cp, {"O68", nullptr, nullptr, nullptr, "N11", "O14", "O71"}, false,
     27, 27},
    {"Inne źródła"_cp, {"O47", "O65", "O48", "O49", "N10", "O50", "O51"}, true, 25, 27},
};
// Rows for variant 24. The same record fields carry other boxes here: O18 is the revenue of row
// E.4, while in the table above it belongs to E.2. A record must therefore be shown with the table
// of its own rules.
const IncomeRow kRows2018[] = {
    {"E.1 Stosunek pracy, zasiłki wypłacone przez zakład pracy"_cp, {"O01", "O02", "O03", "O04", "N01", "O05", "O06"},
     true, 24, 24},
    {"    w tym art. 22 ust. 9 pkt 3", {"O07", "O08"}, false, 24, 24},
    {"E.2 Członkostwo w rolniczej spółdzielni produkcyjnej"_cp, {"O09", nullptr, "O10", nullptr, "N02", "O11", "O12"},
     true, 24, 24},
    {"E.3 Emerytury - renty zagraniczne", {"O13", nullptr, "O14", "O15", "N03", "O16", "O17"}, true, 24, 24},
    {"E.4 Należności osób aresztowanych lub skazanych"_cp, {"O18", nullptr, "O19", nullptr, "N04", "O20", "O21"}, true,
     24, 24},
    {"E.5 Świadczenia z Funduszu Pracy i FGŚP"_cp, {"O22", nullptr, "O23", nullptr, "N05", "O24", "O25"}, true, 24, 24},
    {"E.6 Działalność wykonywana osobiście"_cp, {"O26", "O27", "O28", nullptr, "N06", "O29", "O30"}, true, 24, 24},
    {"E.7 Obowiązki społeczne i obywatelskie"_cp, {"O31", "O32", "O33", nullptr, "N07", "O34", "O35"}, true, 24, 24},
    {"E.8 Prawa autorskie i inne prawa", {"O37", nullptr, "O39", nullptr, "N08", "O40", "O41"}, true, 24, 24},
    {"    w tym art. 22 ust. 9 pkt 1-3", {"O36", "O38"}, false, 24, 24},
    {"E.9 Umowa aktywizacyjna", {"O42", "O43", "O44", nullptr, "N09", "O45", "O46"}, true, 24, 24},
    {"E.10 Inne źródła"_cp, {"O47", nullptr, "O48", "O49", "N10", "O50", "O51"}, true, 24, 24},
};

// Screen columns of the four amounts; the second line of a row reuses the first three.
constexpr int kCols[4] = {1, 20, 39, 58};

// Each of the first three heads names two amounts, the one on the row's first line and the one
// below it on the second. It takes one screen row, which the caller counts.
void ColumnHeads(int row) {
  Label(row, kCols[0], "przychód/zaliczka"_cp);
  Label(row, kCols[1], "koszty/społeczne"_cp);
  Label(row, kCols[2], "dochód/zdrowotne"_cp);
  Label(row, kCols[3], "zwolniony");
}

// First page of the older forms. The position is carried in row: row++ on the last field of a line
// moves to the next one, so inserting a field means checking which call on that line advances.
void HeaderPage(const Pit11Variant& v) {
  int row = 1;
  Label(row, 1, "Data wypełnienia"_cp);
  Field(row++, 20, "DAT");
  Label(row, 1, "Urząd, do którego adresowana jest informacja:"_cp);
  // The office field stands on the line below its label, hence the ++row before it and another
  // after it.
  if (WigetDefinition* w = Field(++row, 1, "H04")) w->routine = OfficeRule;
  ++row;
  Label(row, 1, "Cel złożenia formularza"_cp);
  // The purpose is in A03 and the tax-obligation switch in A01 on these forms. Layout kV29 keeps
  // the purpose in A01 and the switch in A02, so code reading these fields has to know the layout.
  DefineWigetEx(row++, 40, Slot("A03"), reinterpret_cast<intptr_t>(kPurpose), kWigetCodeField);
  Label(row, 1, "Nieograniczony obowiązek podatkowy?"_cp);
  DefineWigetEx(row++, 40, Slot("A01"), 0, kWigetSwitchField);
  Label(row, 1, "NIP/PESEL");
  Field(row++, 40, "D01");
  Label(row, 1, "Zagraniczny numer identyfikacyjny");
  Field(row++, 40, "E03");
  Label(row, 1, "Rodzaj numeru identyfikacyjnego");
  DefineWigetEx(row++, 40, Slot("A04"), reinterpret_cast<intptr_t>(kIdentifierKinds), kWigetCodeField);
  Label(row, 1, "Kraj wydania numeru identyfikacyjnego");
  Field(row++, 40, "G02");
  Label(row, 1, "Nazwisko, imię, data urodzenia"_cp);
  Field(row, 33, "F01");
  Field(++row, 33, "E01");
  Field(row++, 60, "DA1");
  Label(row, 1, "Kraj, województwo"_cp);
  Field(row, 20, "G01");
  Field(row++, 52, "E02");
  Label(row, 1, "Powiat, gmina");
  Field(row, 20, "F02");
  Field(row++, 48, "F03");
  Label(row, 1, "Ulica, nr domu, lokalu");
  Field(row, 24, "F05");
  Field(row, 51, "C01");
  Field(row++, 62, "C02");
  Label(row, 1, "Miejscowość, kod"_cp);
  Field(row, 20, "F04");
  Field(row++, 48, "B01");
  // Variant 24 alone has the post-office line; later variants close up the gap because row is not
  // advanced.
  if (v.variant == 24) {
    Label(row, 1, "Poczta");
    Field(row++, 20, "E04");
  }
  Label(row, 1, "Koszty przysługujące z:"_cp);
  DefineWigetEx(row, 26, Slot("K01"), reinterpret_cast<intptr_t>(kCosts), kWigetCodeField);
  PageBreak();
}

// Lays the income rows out under repeated column heads and breaks pages as they fill. It is
// reached for the older layouts only, so any rules other than kFrom2019 mean the 2018 table here.
void AmountPages(const Pit11Variant& v) {
  const bool from2019 = v.rules == Pit11Rules::kFrom2019;
  const IncomeRow* rows = from2019 ? kRowsFrom2019 : kRows2018;
  const int count = from2019 ? static_cast<int>(std::size(kRowsFrom2019)) : static_cast<int>(std::size(kRows2018));
  int row = 1;
  ColumnHeads(row++);
  for (int i = 0; i < count; ++i) {
    const IncomeRow& r = rows[i];
    // Skipped before any space is reckoned, so a hidden row leaves no gap and cannot cause a page
    // break.
    if (v.variant < r.firstVariant || v.variant > r.lastVariant) continue;
    const bool twoLines = r.fields[4] != nullptr;
    if (row + (twoLines ? 3 : 2) > 20) {
      PageBreak();
      row = 1;
      ColumnHeads(row++);
    }
    Label(row++, 1, r.label);
    for (int c = 0; c < 4; ++c)
      if (r.fields[c]) Amount(row, kCols[c], r.fields[c], c == 2 && r.computedIncome);
    ++row;
    if (twoLines) {
      // Indexes 4 to 6 fall back to columns 0 to 2 by c - 4. Advance and contributions are always
      // typed, never computed.
      for (int c = 4; c < 7; ++c)
        if (r.fields[c]) Amount(row, kCols[c - 4], r.fields[c], false);
      ++row;
    }
  }
  // Separates the last amount page from the closing page, which starts again at row 1.
  PageBreak();
}

// Last page of the older forms. The lines present depend on the rules and the variant, so rows are
// counted as they are added; variant 27 is the longest, with its last field on row 23.
void ClosingPage(const Pit11Variant& v) {
  const bool from2019 = v.rules == Pit11Rules::kFrom2019;
  int row = 1;
  // One labelled amount on its own line; it advances the shared row, so the order of the calls is
  // the order on screen.
  auto line = [&](const char* label, const char* field, bool computed) {
    Label(row, 1, label);
    Amount(row++, 58, field, computed);
  };
  line("Składki na ubezpieczenia społeczne"_cp, "O52", true);
  // O53 changes its role with the rules: a computed part for the young from 2019, a typed foreign
  // part in 2018. O55 below does the same for the health contributions.
  line(from2019 ? "   z przychodów osób do 26 lat"_cp : "   w tym zagraniczne", "O53", from2019);
  if (from2019) line("   od przychodów zwolnionych"_cp, "O09", true);
  line("Składki na ubezpieczenie zdrowotne"_cp, "O54", true);
  line(from2019 ? "   z przychodów osób do 26 lat"_cp : "   w tym zagraniczne", "O55", from2019);
  if (from2019) line("   od przychodów zwolnionych"_cp, "O10", true);
  line("Wynagrodzenie za pomoc przy zbiorach", "O56", false);
  // Three free lines: a typed description in H01 to H03 paired with its amount in O57 to O59.
  for (const auto& [kind, amount] : {std::pair{"H01", "O57"}, {"H02", "O58"}, {"H03", "O59"}}) {
    Label(row, 1, "Rodzaj przychodu");
    Field(row, 18, kind);
    Amount(row++, 58, amount, false);
  }
  line("Razem", "O60", true);
  line("Stypendium do wysokości zwolnienia"_cp, "O61", false);
  line("Przychody z zagranicy (art. 21 ust. 1 pkt 74)", "O62", false);
  line("Przychody z bezzwrotnej pomocy zagranicznej", "O63", false);
  if (from2019) {
    line("Przychody zwolnione (art. 21 ust. 1 pkt 148)", "O25", true);
    line("   w tym ze stosunku pracy", "O64", false);
    line("   w tym z umów zlecenia"_cp, "O24", false);
    // Shown from the variant that also has the internship rows E.8 and E.9.
    if (v.variant >= 27) line("   w tym ze stażu absolwenckiego"_cp, "O70", false);
  }
  Label(row, 1, "Dołączono informację PIT-R?"_cp);
  DefineWigetEx(row++, 58, Slot("A02"), 0, kWigetSwitchField);
  Label(row, 1, "Imię, nazwisko, stanowisko służbowe płatnika"_cp);
  Field(++row, 1, "I01");
  Label(++row, 1, "Osoba upoważniona do sporządzenia informacji"_cp);
  Field(++row, 1, "I02");
}

// ---- the form from 2022 (variant 29) -----------------------------------------------------

DbfField** AmountSlot(const char* name) { return BoundFieldSlot(&ReturnAmountsBinding, name); }

// One box of the form: its number (0: a heading or a line without a box),
// its label, the field ("N:" a field of the amounts row) and whether the
// form computes it.
struct FormBox {
  // Printed in front of the label and used for nothing else. The storage field cannot be derived
  // from it: box 29 is O01, box 33 is N02.
  int box;
  const char* label;
  // Null makes the entry a heading, or a page end when the label is kPage.
  const char* field;
  bool computed = false;
};
// Recognised by its address, not by its text, so a page end in the table has to be written as
// kPage itself.
constexpr const char* kPage = "";  // the entry that ends a page

// The whole amount part of the form in display order; BoxPages turns it into pages. A combined
// line such as "przychód = dochód" is one field standing under its first number, so 50 is followed
// by 52. The contribution lines without a number are still fields, stored and recomputed like the
// others.
const FormBox kBoxes29[] = {
    {0, "E.1 Stosunek pracy, stosunki pokrewne"_cp, nullptr},
    {29, "przychód"_cp, "O01"}, {30, "koszty uzyskania", "O02"}, {31, "dochód"_cp, "O03", true},
    {32, "dochód zwolniony"_cp, "O04"}, {33, "zaliczka", "N02"}, {34, "przychód art.22"_cp, "O05"},
    {35, "koszty art.22", "O06"}, {0, "składki społeczne"_cp, "O07"},
    {0, "E.2 Stosunek pracy - ulga dla młodych"_cp, nullptr},
    {36, "przychód"_cp, "O09"}, {37, "koszty uzyskania", "O10"}, {38, "dochód"_cp, "O11", true},
    {39, "dochód zwolniony"_cp, "O12"}, {40, "zaliczka", "N03"}, {41, "przychód art.22"_cp, "O13"},
    {42, "koszty art.22", "O14"}, {0, "składki społeczne"_cp, "O15"},
    {0, "E.3 Stosunek pracy - wiek emerytalny", nullptr},
    {43, "przychód"_cp, "O17"}, {44, "koszty uzyskania", "O18"}, {45, "dochód"_cp, "O19", true},
    {46, "dochód zwolniony"_cp, "O20"}, {47, "zaliczka", "N04"}, {48, "przychód art.22"_cp, "O21"},
    {49, "koszty art.22", "O22"}, {0, "składki społeczne"_cp, "O23"},
    {0, kPage, nullptr},
    {0, "E.4 Emerytury - renty zagraniczne", nullptr},
    {50, "przychód = dochód"_cp, "O25"}, {52, "dochód zwolniony"_cp, "O26"}, {53, "zaliczka", "N05"},
    {0, "składki społeczne"_cp, "O27"},
    {0, "E.5 Działalność wykonywana osobiście"_cp, nullptr},
    {54, "przychód"_cp, "O29"}, {55, "koszty uzyskania", "O30"}, {56, "dochód"_cp, "O31", true},
    {57, "zaliczka", "N06"}, {0, "składki społeczne"_cp, "O32"},
    {0, "E.6 Umowy zlecenia", nullptr},
    {58, "przychód"_cp, "O34"}, {59, "koszty uzyskania", "O35"}, {60, "dochód"_cp, "O36", true},
    {61, "zaliczka", "N07"}, {0, "składki społeczne"_cp, "O37"},
    {0, "E.7 Umowy zlecenia - ulga dla młodych"_cp, nullptr},
    {62, "przychód"_cp, "O39"}, {63, "koszty uzyskania", "O40"}, {64, "dochód"_cp, "O41", true},
    {65, "zaliczka", "N08"}, {0, "składki społeczne"_cp, "O42"},
    {0, "E.8 Umowy zlecenia - wiek emerytalny", nullptr},
    {66, "przychód"_cp, "O44"}, {67, "koszty uzyskania", "O45"}, {68, "dochód"_cp, "O46", true},
    {69, "zaliczka", "N09"}, {0, "składki społeczne"_cp, "O47"},
    {0, kPage, nullptr},
    {0, "E.9 Prawa autorskie i inne prawa", nullptr},
    {70, "przychód"_cp, "O49"}, {71, "dochód"_cp, "O50", true}, {72, "zaliczka", "N10"},
    {73, "przychód art.22"_cp, "O51"}, {74, "koszty art.22", "O52"},
    {0, "składki społeczne"_cp, "O53"},
    {0, "E.10 Staż absolwencki"_cp, nullptr},
    {75, "przychód = dochód"_cp, "O55"}, {77, "zaliczka", "N11"}, {0, "składki społeczne"_cp, "O56"},
    {0, "E.11 Staż absolwencki - ulga dla młodych"_cp, nullptr},
    {78, "przychód = dochód"_cp, "O58"}, {80, "zaliczka", "N12"}, {0, "składki społeczne"_cp, "O59"},
    {0, "E.12 Zasiłek macierzyński"_cp, nullptr},
    {81, "przychód = dochód"_cp, "O61"}, {83, "zaliczka", "N13"},
    {0, kPage, nullptr},
    {0, "E.13 Zasiłek macierzyński - ulga dla młodych"_cp, nullptr},
    {84, "przychód = dochód"_cp, "N:O17"}, {86, "zaliczka", "N14"},
    {0, "E.14 Zasiłek macierzyński - wiek emerytalny"_cp, nullptr},
    {87, "przychód = dochód"_cp, "N:O18"}, {89, "zaliczka", "N15"},
    {0, "E.15 Inne źródła"_cp, nullptr},
    {90, "przychód"_cp, "N:O19"}, {91, "koszty uzyskania", "N:O20"}, {92, "dochód"_cp, "N:O21", true},
    {93, "dochód zwolniony"_cp, "N:O22"}, {94, "zaliczka", "N16"}, {0, "składki społeczne"_cp, "N:O23"},
    {0, "Składki na ubezpieczenia społeczne"_cp, nullptr},
    {95, "bez wykazanych w 96", "O67", true}, {96, "z E.2, 3, 7, 8, 11", "O68", true},
    {97, "od zwolnionych", "O69", true},
    {0, kPage, nullptr},
    {0, "F. Należności, od których nie pobrano zaliczki"_cp, nullptr},
    {98, "pomoc przy zbiorach"_cp, "O70"}, {100, "kwota", "O71"}, {102, "kwota", "N:O01"},
    {104, "kwota", "N:O02"}, {105, "razem", "N:O03", true},
    {106, "stypendia", "N:O04"}, {107, "z zagranicy", "N:O05"},
    {108, "bezzwrotna pomoc", "N:O06"},
    {0, "Przychody zwolnione - ulga dla młodych"_cp, nullptr},
    {109, "razem", "N:O07", true}, {110, "stosunek pracy", "N:O08"}, {111, "umowy zlecenia"_cp, "N:O09"},
    {112, "staż absolwencki"_cp, "N:O10"}, {113, "zasiłek macierz."_cp, "N:O25"},
    {0, "Przychody zwolnione - ulgi PIT-0"_cp, nullptr},
    {114, "razem", "N:O11", true}, {115, "stosunek pracy", "N:O12"}, {116, "umowy zlecenia"_cp, "N:O13"},
    {117, "zasiłek macierz."_cp, "N:O26"},
    {0, kPage, nullptr},
    {122, "składki zdrowotne"_cp, "N:O14"}, {123, "składki związkowe"_cp, "N:O15"},
};

// Both tables have fields of the same name, so the prefix chooses the table: "N:O17" is O17 of the
// amounts row, "O17" that of the return itself. A name like "N02" has no colon and stays with the
// return.
DbfField** BoxSlot(const char* field) {
  return std::strncmp(field, "N:", 2) == 0 ? AmountSlot(field + 2) : Slot(field);
}

// Two boxes a line: the label from column 1 or 40, the field from 24 or 63.
void BoxPages(int firstRow) {
  // The first page starts lower because Header29Page has already put the costs code on its row 1;
  // after a page end counting restarts at 1.
  int row = firstRow, column = 0;
  for (const FormBox& b : kBoxes29) {
    if (b.label == kPage) {
      PageBreak();
      row = 1;
      column = 0;
      continue;
    }
    if (!b.field) {
      // Closes a line left half full. E.5 has five fields, so its contributions stand alone on the
      // left and the next heading would otherwise be written on that same line.
      if (column) ++row;
      Label(row++, 1, b.label);
      column = 0;
      continue;
    }
    const int at = column ? 40 : 1;
    // The number takes four characters, and entries without one are indented as far, so the texts
    // line up. With the field 23 columns from the label's start, 19 characters are left for the
    // text before it runs into the field.
    char label[40];
    if (b.box) std::snprintf(label, sizeof label, "%3d %s", b.box, b.label);
    else std::snprintf(label, sizeof label, "    %s", b.label);
    // The local buffer is gone after this pass, so the text is first copied into the run's own
    // labels and the control points there. This needs g_form to be set already.
    Label(row, at, g_form->labels.emplace_back(label).c_str());
    WigetDefinition* w = DefineWigetEx(row, at + 23, BoxSlot(b.field), 0,
                                       kWigetField | (b.computed ? kWigetReadOnly : 0u));
    if (w && !b.computed) w->routine = Recompute;
    // The row moves on after the right-hand field only. In E.1, boxes 29 and 30 share row 4, 31
    // and 32 row 5.
    if (column) ++row;
    column = !column;
  }
}

// Header page of layout kV29, followed by the first lines of the next page. The same record fields
// mean other things than in HeaderPage: E01, for one, holds the foreign number here and the first
// name there.
void Header29Page() {
  int row = 1;
  Label(row, 1, "Urząd skarbowy"_cp);
  if (WigetDefinition* w = Field(row++, 20, "H02")) w->routine = OfficeRule;
  Label(row, 1, "Cel złożenia"_cp);
  // The purpose is displayed but cannot be changed on this form.
  DefineWigetEx(row, 20, Slot("A01"), reinterpret_cast<intptr_t>(kPurpose), kWigetCodeField | kWigetReadOnly);
  Label(row, 40, "Data wypełnienia"_cp);
  Field(row++, 63, "DAT");
  Label(row, 1, "Nieograniczony obowiązek podatkowy"_cp);
  DefineWigetEx(row++, 63, Slot("A02"), 0, kWigetSwitchField);
  Label(row, 1, "12 NIP/PESEL");
  Field(row++, 20, "D01");
  Label(row, 1, "13 Zagraniczny numer identyfikacyjny");
  Field(row++, 40, "E01");
  Label(row, 1, "14 Rodzaj numeru");
  DefineWigetEx(row++, 20, Slot("A04"), reinterpret_cast<intptr_t>(kIdentifierKinds), kWigetCodeField);
  Label(row, 1, "15 Kraj wydania");
  Field(row++, 20, "G01");
  Label(row, 1, "16 Nazwisko");
  Field(row++, 20, "G02");
  Label(row, 1, "17 Imię"_cp);
  Field(row, 20, "E03");
  Label(row, 44, "18 Data urodzenia");
  Field(row++, 63, "DA1");
  Label(row, 1, "19 Kraj");
  Field(row++, 20, "G03");
  Label(row, 1, "20 Województwo"_cp);
  Field(row++, 20, "E04");
  Label(row, 1, "21 Powiat");
  Field(row, 20, "F02");
  Label(row, 46, "22 Gmina");
  Field(row++, 55, "F03");
  Label(row, 1, "23 Ulica");
  Field(row++, 20, "F04");
  Label(row, 1, "24 Nr domu");
  Field(row, 20, "C01");
  Label(row, 40, "25 Nr lokalu");
  Field(row++, 55, "C02");
  Label(row, 1, "26 Miejscowość"_cp);
  Field(row++, 20, "F05");
  Label(row, 1, "27 Kod pocztowy");
  Field(row++, 20, "B01");
  // The label and field after this break already belong to the first amount page, which BoxPages
  // continues from row 3.
  PageBreak();
  // The costs code heads the employment rows.
  Label(1, 1, "28 Koszty uzyskania przychodów z:"_cp);
  DefineWigetEx(1, 36, Slot("K02"), reinterpret_cast<intptr_t>(kCosts), kWigetCodeField);
}

// Shares the seventh page with boxes 122 and 123, which BoxPages leaves on row 1 without a page
// end after them. Starting at 4 keeps clear of them; further boxes there would have to move this
// start.
void Closing29Page() {
  int row = 4;
  const char* const flags[][2] = {{"118 Podstawa zwolnienia PIT-0: powrót z zagranicy"_cp, "A05"},
                                  {"119 rodzina 4+"_cp, "A06"},
                                  {"120 pracujący senior"_cp, "A07"}};
  for (const auto& f : flags) {
    Label(row, 1, f[0]);
    DefineWigetEx(row++, 63, Slot(f[1]), 0, kWigetSwitchField);
  }
  Label(row, 1, "121 Dołączono PIT-R"_cp);
  DefineWigetEx(row++, 63, Slot("A03"), 0, kWigetSwitchField | kWigetReadOnly);
  Label(++row, 1, "124 Imię, nazwisko i stanowisko płatnika"_cp);
  Field(++row, 1, "I01");
  Label(++row, 1, "125 Osoba upoważniona"_cp);
  Field(++row, 1, "I02");
}

// The form's window over the pages `build` defines.
bool RunForm(const Pit11Variant& variant, int controlCount, void (*build)(const Pit11Variant&)) {
  // The capacity is fixed before the pages are built, so controlCount must cover labels, fields
  // and page breaks together. Layout kV29 defines 267 of its 300.
  const int bytes = controlCount * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  // A failed allocation gives the same answer as Esc, so the caller stores nothing.
  if (!controls) return false;
  FormRun run{&variant, controls};
  FormRun* outer = g_form;
  // Must precede build: BoxPages keeps its label texts in the run, and the callbacks look here for
  // the variant and the controls.
  g_form = &run;
  ResetWigetsDefinition(controls, bytes, 1);
  build(variant);
  char title[16];
  std::snprintf(title, sizeof title, "%s(%i)", "PIT-11", variant.variant);
  const int key = RunFormWindow(0, 0, variant.formHeight - 2, 80, title, controls, "F4", "Urząd"_cp);
  // The controls are released before their memory, and both before run goes out of scope with the
  // label texts they point to.
  FreeWigets(controls);
  free_mem(&controls);
  g_form = outer;
  return key == kDlgAccepted;
}

}  // namespace

// Handles key events alone; for others it returns 0. F4 counts as taken even if the office table
// is closed or the user picks nothing, so a caller cannot read the result as "an office was
// chosen".
int TaxOfficeFieldKeys(WigetEvent* e, const char* nameField, const char* codeField) {
  if (e->code != kWeKey) return 0;
  if (e->key == kKeyF4) {
    DbfTable* offices = TaxOfficesBinding.table;
    if (!offices) return 1;
    CodedFieldEntry columns[3];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    DefinePoleKodowane(0, "nazwa", BoundFieldSlot(&TaxOfficesBinding, "SKN"), &TaxOfficesBinding.tags[2], 1, -1);
    DefinePoleKodowane(0, "kod", BoundFieldSlot(&TaxOfficesBinding, "KOD"), &TaxOfficesBinding.tags[0], 0, -1);
    // The list needs the table in name order, so the selected tag is kept here and put back after
    // the pick. The window selection is saved and restored likewise.
    DbfTag* tag = d4tag_selected(offices);
    d4tag_select(offices, TaxOfficesBinding.tags[2]);
    const int window = w4select(-1);
    const int answer = pole_kodowane_fun(TaxOfficeListHotKey, MSGID(kMsgOfficesTitle), columns, nullptr, 5, 0, offices);
    w4select(window);
    // Any other answer leaves both fields of the return as they were.
    if (answer == 13 || answer == 0) {
      DbfField* name = BoundField(&TaxOfficesBinding, "NAZ");
      // A field's bytes in the record buffer have a fixed length and no terminating zero, so a
      // string of exactly that length is built before assigning.
      f4assign(BoundField(&AnnualReturnsBinding, nameField), std::string(f4ptr(name), f4len(name)).c_str());
      f4assign_long(BoundField(&AnnualReturnsBinding, codeField), f4long(BoundField(&TaxOfficesBinding, "KOD")));
    }
    d4tag_select(offices, tag);
    return 1;
  }
  // Swallows printable characters, so that the name can come from the register alone: 'A' (65) is
  // refused, while Tab (9) or a code above 255 goes on to the control.
  return e->key >= 32 && e->key <= 255 ? 1 : 0;
}

// Entry for all variants: layout kV29 is passed on, the rest get the three-part form. The builders
// are lambdas without captures, as RunForm takes a plain function pointer.
bool RunPit11Form(const Pit11Variant& variant) {
  if (variant.layout == Pit11Layout::kV29) return RunPit11FormV29(variant);
  return RunForm(variant, 260, [](const Pit11Variant& v) {
    HeaderPage(v);
    AmountPages(v);
    ClosingPage(v);
  });
}

bool RunPit11FormV29(const Pit11Variant& variant) {
  // The three calls depend on one another: Header29Page ends on row 1 of the first amount page,
  // BoxPages continues it from row 3 and leaves its last page open for Closing29Page.
  return RunForm(variant, 300, [](const Pit11Variant&) {
    Header29Page();
    BoxPages(3);
    Closing29Page();
  });
}
