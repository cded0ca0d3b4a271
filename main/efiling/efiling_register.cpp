// The e-filing register window (see efiling_register.h).
#include "main/efiling/efiling_register.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/glyphs.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/efiling/kit_binding.h"

namespace {

// Runs the register window for JPK files or for declarations, as the jpk flag selects.
// OpenEFilingRegister opens the tables, has CreateEFilingRegisterContext build the list, panel,
// print columns, filters and menus, loads the kit and runs the browse, then releases it all. Both
// registers live in one table: RegisterFilter tells them apart by the kind number, and each has
// its own set of index tags. The callbacks read the global EFilingRegister and the table's current
// record, so both must be in place while the browse runs.
constexpr unsigned kMsgNoEntries = 50007;   // " Brak pozycji !"
constexpr unsigned kMsgPleaseWait = 50030;  // " Proszę czekać. "
// Kinds from this number up belong to the JPK register: kJpkKinds holds 100 to 105, while the
// declaration lists stay between 1 and 27.
constexpr int kKindFirstJpk = 100;
constexpr char kMark = static_cast<char>(kScreenMark);

int JpkPanelPage() { return 9601; }
int DeclarationPanelPage() { return 9602; }

DbfTable* Table() { return EFilingRegisterBinding.table; }
// Gives the address of the binding's slot, which the column, panel and print definitions take; the
// filters want the field itself, so DefineRegisterFilters dereferences it.
DbfField** Slot(EFilingField f) { return &EFilingRegisterBinding.fields[f]; }
DbfTag* Tag(int i) { return EFilingRegisterBinding.tags[i]; }

// With no register open the answer is false, not a read through a null pointer.
bool JpkRegister() { return EFilingRegister && EFilingRegister->jpk; }
int PanelLines() { return JpkRegister() ? 11 : 14; }

// ---- the list --------------------------------------------------------------------------

void MarkCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 3;
  // Anything but 'T', an unbound field included, shows as blank. The text is three characters in
  // both cases, with the mark in the middle.
  bool set = cell->field && f4ptr(cell->field)[0] == 'T';
  cell->text[0] = ' ';
  cell->text[1] = set ? kMark : ' ';
  cell->text[2] = ' ';
  cell->text[3] = 0;
}

// Month 3 shows as "03"; 0, the yearly period, shows as two blanks.
void PeriodCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 2;
  long period = cell->field ? f4long(cell->field) : 0;
  if (period == 0)
    std::snprintf(cell->text, sizeof cell->text, "  ");
  else
    std::snprintf(cell->text, sizeof cell->text, "%02ld", period);
}

// Kind 26 uses the version as a state: 1 is blank and any other value shows " rob". For the other
// kinds it is the correction number, so 2 gives "   2" and 0 gives blanks.
void VersionCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 4;
  long version = cell->field ? f4long(cell->field) : 0;
  long kind = f4long(RegisterField(kEfKde));
  if (kind == 26)
    std::snprintf(cell->text, sizeof cell->text, "%s", version == 1 ? "    " : " rob");
  else if (version == 0)
    std::snprintf(cell->text, sizeof cell->text, "    ");
  else
    std::snprintf(cell->text, sizeof cell->text, "%4ld", version);
}

// ---- the panel -------------------------------------------------------------------------

// The first 32 characters of the reference number.
void ReferenceText(TextCtrlDefinition* c) {
  DbfField* f = c->field ? *c->field : nullptr;
  if (!f) return;
  w4num_att(c->row, c->col, f4ptr(f), 32, 31);
}

// Paints what the plain text controls do not cover: the status message over four lines, a date and
// the file name. For an empty list it still paints, with empty texts.
void PaintPanel() {
  bool jpk = JpkRegister();
  int status = jpk ? 1 : 4;
  BrowseDefinition* b = CurrentBrowse();
  bool empty = !b || b->empty;
  auto text = [&](EFilingField f) { return empty ? std::string() : RegisterText(f); };
  std::string ost = text(kEfOst);
  char lines[4][76];
  // Each piece has room for 75 characters and a terminator; the closing null ends the variable
  // argument list.
  div_str(ost.c_str(), static_cast<int>(ost.size()), lines[0], 76, lines[1], 76, lines[2], 76, lines[3], 76, nullptr);
  for (int i = 0; i < 4; ++i) w4num_att(status + 1 + i, 0, lines[i], 75, 31);
  std::string date = empty ? std::string(10, ' ') : std::string(FullDateQStr(f4ptr(RegisterField(kEfXda))));
  w4num_att(status + 5, 66, date.c_str(), static_cast<int>(date.size()), 31);
  // The name is laid over 75 blanks, so a shorter name also wipes the rest of a longer one painted
  // before, and one above 75 characters is cut. The buffer has no terminator, so its length is
  // passed along.
  std::vector<char> name(75, ' ');
  std::string file = empty ? std::string() : KitText(f4ptr(RegisterField(kEfXna)), f4len(RegisterField(kEfXna)));
  std::memcpy(name.data(), file.data(), std::min<std::size_t>(file.size(), 75));
  w4num_att(status + 6, 0, name.data(), 75, 31);
}

// ---- the filters -----------------------------------------------------------------------

const CodeListEntry kJpkKinds[] = {
    {"1. Ewidencje VAT ", 103}, {"2. KPiR          ", 102}, {"3. Ewid. przych. ", 100},
    {"4. Faktury       ", 101}, {"5. JPK VAT-7M    ", 104}, {"6. JPK VAT-7K    ", 105}, {nullptr, 0}};
// The position in the label is not the kind: " 6.VAT-UE  kw." stands for 7. The second number is
// what the filter compares with the row, and the null label ends the list.
const CodeListEntry kKindsUpTo2021[] = {
    {" 1.VAT-7      ", 10}, {" 2.VAT-7K     ", 11}, {" 3.VAT-7D     ", 12}, {" 4.VAT-UE     ", 5},
    {" 5.VAT-UEK    ", 6},  {" 6.VAT-UE  kw.", 7},  {" 7.VAT-UEK kw.", 8},  {" 8.VAT-27     ", 16},
    {" 9.VAT-27  kw.", 17}, {"10.VAT-8      ", 19}, {"11.VAT-9M     ", 20}, {"12.VAT-12     ", 21},
    {"13.PIT-4R     ", 1},  {"14.PIT-8AR    ", 2},  {"15.PIT-11     ", 3},  {"16.PIT-40     ", 4},
    {"17.PIT-28     ", 13}, {"18.PIT-36     ", 14}, {"19.PIT-36S    ", 22}, {"20.PIT-36L    ", 15},
    {"21.PIT-36LS   ", 23}, {"22.PIT-37     ", 18}, {"23.IFT-1R     ", 25}, {"24.VIU-DO     ", 26},
    {nullptr, 0}};
// Used for working years from 2022 on. Kinds 10 to 12 (VAT-7, VAT-7K, VAT-7D) are left out and 27
// (PIT-38) is added; the labels are renumbered, but a shared form keeps its kind.
const CodeListEntry kKindsFrom2022[] = {
    {" 1.VAT-UE     ", 5},  {" 2.VAT-UEK    ", 6},  {" 3.VAT-UE  kw.", 7},  {" 4.VAT-UEK kw.", 8},
    {" 5.VAT-27     ", 16}, {" 6.VAT-27  kw.", 17}, {" 7.VAT-8      ", 19}, {" 8.VAT-9M     ", 20},
    {" 9.VAT-12     ", 21}, {"10.VIU-DO     ", 26}, {"11.PIT-4R     ", 1},  {"12.PIT-8AR    ", 2},
    {"13.PIT-11     ", 3},  {"14.PIT-40     ", 4},  {"15.PIT-28     ", 13}, {"16.PIT-36     ", 14},
    {"17.PIT-36S    ", 22}, {"18.PIT-36L    ", 15}, {"19.PIT-36LS   ", 23}, {"20.PIT-37     ", 18},
    {"21.PIT-38     ", 27}, {"22.IFT-1R     ", 25}, {nullptr, 0}};

// Compares the type as well as the field, since one field can carry more than one filter; the
// first match wins, and null means there is none.
FilterItem* ItemOf(DbfField* field, uint8_t type) {
  FilterDefinition& h = EFilingRegister->filters;
  for (int i = 0; i < h.count; ++i)
    if (h.items[i].source == field && h.items[i].type == type) return &h.items[i];
  return nullptr;
}

// "[T/N]": 'T' matches 'T', 'N' matches 'N' or a blank.
int YesNoTest(DbfField* field, DbfTable*) {
  // The test is handed only the field, so the letter the user chose is looked up through the
  // filter item; without an item 'T' is assumed.
  FilterItem* item = ItemOf(field, kFilterMark);
  char wanted = item ? static_cast<char>(item->mark & 0xFF) : 'T';
  char value = f4ptr(field)[0];
  if (wanted == 'N') return value == 'N' || value == ' ' ? 45 : 40;
  return value == wanted ? 45 : 40;
}
// Waits until T or N, in either case, or Esc is pressed and ignores other keys. Esc returns 0 and
// leaves the earlier mark as it was.
int YesNoChoice(FilterItem* item) {
  for (;;) {
    int key = g4char();
    if (key == kKeyEsc) return 0;
    // Extended keys from 256 up become 0 first, because toupper is defined only for unsigned char
    // values and EOF.
    int c = key < 256 ? std::toupper(key) : 0;
    if (c == 'T' || c == 'N') {
      item->mark = c;
      return 1;
    }
  }
}

// The period: a month matches the monthly kinds, a quarter the quarterly ones.
int MonthTest(DbfField* field, long number, DbfTable*) {
  // The month and quarter filters read the same field, where 3 may be March or the third quarter,
  // so the row's kind decides. An entered 0 finds the yearly rows of the kinds that are not
  // quarterly.
  return f4long(field) == number && !IsQuarterlyKind(static_cast<int>(f4long(RegisterField(kEfKde)))) ? 45 : 40;
}
int QuarterTest(DbfField* field, long number, DbfTable*) {
  return f4long(field) == number && IsQuarterlyKind(static_cast<int>(f4long(RegisterField(kEfKde)))) ? 45 : 40;
}
// The kind tells how data is stored: 'l' a long, 'i' an int, otherwise text for atol, which gives
// 0 for a text that is no number. A null field or null data also counts as 0.
long EnteredNumber(EntryField* field) {
  if (!field || !field->data) return 0;
  if (field->kind == 'l') return *static_cast<long*>(field->data);
  if (field->kind == 'i') return *static_cast<int*>(field->data);
  return std::atol(static_cast<const char*>(field->data));
}
// Returns 0 to accept and 1, after the message, to refuse. 0 is a valid entry here, for yearly
// rows.
int ValidMonth(EntryField* field) {
  long n = EnteredNumber(field);
  if (n >= 0 && n <= 12) return 0;
  Uwaga("Nielegalny miesiąc !"_cp);
  return 1;
}
// Unlike in ValidMonth, 0 is refused, so an entry without data or with text that is no number
// fails too.
int ValidQuarter(EntryField* field) {
  long n = EnteredNumber(field);
  if (n >= 1 && n <= 4) return 0;
  Uwaga("Nielegalny kwartał !"_cp);
  return 1;
}

// '*' accepts the rest, '?' any character, other characters are compared
// with the field upper-cased.
int PatternTest(DbfField* field, const char* text, int length, DbfTable*) {
  // Trailing blanks of the pattern are dropped, and reaching its end counts as a match, so "KOW"
  // finds "KOWALSKI" even without a '*'.
  std::string pattern = QuickStr(text, length, kQsTrimRight | kQsUpper);
  std::string value = QuickStr(f4ptr(field), static_cast<int>(f4len(field)), kQsUpper);
  std::size_t i = 0;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return 45;
    // Past the end of the value only a blank still agrees: "AB?" fails on the two-character value
    // "AB", while "AB*" matches because '*' is tested first.
    if (i >= value.size()) return pattern[i] == ' ' ? 45 : 40;
    if (pattern[i] != '?' && pattern[i] != value[i]) return 40;
  }
  return 45;
}

void DefineRegisterFilters(EFilingRegisterContext* c) {
  bool jpk = c->jpk;
  ResetFiltersDefinition(&c->filters, c->filterItems, sizeof c->filterItems);
  // The working year picks the declaration list when the register opens: 2021 gives the first,
  // 2022 the second. The JPK register does not depend on the year.
  const CodeListEntry* kinds = jpk ? kJpkKinds : EnvCurrent()->workingYear < 2022 ? kKindsUpTo2021 : kKindsFrom2022;
  DefineFilter(*Slot(kEfKde), jpk ? "typ JPK............." : "typ deklaracji......", " typ:", kFilterCodeList, 0,
               kinds);
  DefineFilter(*Slot(kEfRok), "rok.................", " rok:", kFilterNumber, 0, "9999", nullptr);
  // DefineFilter may return null, so the special test is attached only to an item that was
  // created.
  if (FilterItem* f = DefineFilter(*Slot(kEfOkr), "miesiąc.. [0=roczne]"_cp, " m-c:", kFilterNumber, 0, "99",
                                   ValidMonth))
    f->test.number = MonthTest;
  if (!jpk)
    if (FilterItem* f = DefineFilter(*Slot(kEfOkr), "kwartał............."_cp, " kw:", kFilterNumber, 0, "9",
                                     ValidQuarter))
      f->test.number = QuarterTest;
  struct Mark {
    EFilingField field;
    const char* label;
    const char* status;
  };
  const Mark marks[] = {{kEfVpo, "zweryfikowane. [T/N]", " zwer."},
                        {kEfWys, "wysłane....... [T/N]"_cp, " wysł."_cp},
                        {kEfUpo, "złożone....... [T/N]"_cp, " złoż."_cp}};
  for (const Mark& m : marks)
    if (FilterItem* f = DefineFilter(*Slot(m.field), m.label, m.status, kFilterMark, 0, 'T')) {
      f->test.mark = YesNoTest;
      f->choose = YesNoChoice;
    }
  if (FilterItem* f = DefineFilter(*Slot(kEfNaz), jpk ? "podatnik........ [*]" : "płatnik/podatnik [*]"_cp, " podatnik:",
                                   kFilterText, kFilterUpper, 0, nullptr, 0L, nullptr))
    f->test.text = PatternTest;
  DefineFilter(*Slot(kEfNip), jpk ? "podatnik........ NIP" : "płatnik/podatnik NIP"_cp, " NIP:", kFilterText, 0, 0,
               nullptr, 0L, nullptr);
  if (!jpk)
    if (FilterItem* f = DefineFilter(*Slot(kEfNap), "pracownik....... [*]", " pracownik:", kFilterText, kFilterUpper, 0,
                                     nullptr, 0L, nullptr))
      f->test.text = PatternTest;
  // Both date filters work on the same field; kFilterUpperBound makes the second one the end of
  // the range.
  DefineFilter(*Slot(kEfWda), "data UPO od.........", " UPO od:", kFilterDate, 0);
  DefineFilter(*Slot(kEfWda), "data UPO do.........", " UPO do:", kFilterDate, kFilterUpperBound);
  c->filters.off = 1;
}

// The browse's filter: the register's kinds only, then the filters.
int RegisterFilter(intptr_t value) {
  long kind = f4long(RegisterField(kEfKde));
  // Both sides are true or false, so kind 103 passes only in the JPK register and kind 10 only in
  // the other. A row of the other register is dropped before any filter the user set is tried.
  // value holds the address of the filters, set in OpenEFilingRegister, and is only passed on.
  if ((kind >= kKindFirstJpk) != JpkRegister()) return 40;
  return FilterRoutine(value);
}

// ---- the menu actions -------------------------------------------------------------------

int DeleteRow(int ask) {
  if (RegisterListEmpty()) return 0;
  // A row that has its receipt is refused here, before browse_skasuj can delete it.
  if (RegisterMark(kEfUpo) == 'T') {
    Uwaga("Tego zapisu nie można usunąć."_cp);
    return 0;
  }
  return browse_skasuj(ask);
}

// Redraws at 0, not at the former record, as that row may no longer pass the new filters.
int FiltersAction(int) {
  OpenFiltersWindow(&EFilingRegister->filters);
  EFilingRegister->filtersAccepted = EFilingRegister->filters.stored;
  return RedrawRegisterAt(0);
}

// The report runs by the register's first tag, whichever column the list is sorted by, and the
// earlier tag is selected again afterwards. The filters are chosen before the status line is made,
// so the printed text describes the rows in the report; they can be reset only after it.
int PrintAction(int jpk) {
  DbfTable* t = Table();
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, Tag(jpk ? 1 : 0));
  FilterDefinition* h = &EFilingRegister->filters;
  OpenFiltersWindow(h);
  char status[512] = {0};
  MakeFilterStatusString(h, status);
  BrowseDefinition* b = CurrentBrowse();
  prn_tab_rap(EFilingRegister->tabu, &b->relation, t, Tag(jpk ? 1 : 0), b->title, status, "Q5EDEKL", 0);
  AskResetFilter(h);
  d4tag_select(t, previous);
  return RedrawRegisterAt(0);
}

// Returns 1 for a key it has dealt with and 0 for the others.
int RegisterKeys(int key) {
  if (key == kKeyF7 && JpkRegister()) {
    ToggleJpkSentStatus();
    return 1;
  }
  return 0;
}

}  // namespace

// Switches the sent mark of the current row between 'T' and 'N'. Rows that are both sent and have
// a receipt are refused twice: before the question, and again under the lock.
int ToggleJpkSentStatus() {
  if (RegisterListEmpty()) return 0;
  // The sent flag is what the modules copy back to lock their declarations:
  // changing it by hand is sending, and needs the right to send.
  if (!pass_tab_test_and_inform(kRightSendOne)) return 0;
  DbfTable* t = Table();
  int32_t rec = d4recno(t);
  if (RegisterMark(kEfUpo) == 'T' && RegisterMark(kEfWys) == 'T') {
    Informacja("Jest UPO - nie można zmienić statusu!."_cp);
    return 0;
  }
  if (Pytanie("Czy na pewno chcesz zmienić status WYSŁANY?"_cp) == kKeyEsc) return 0;
  // Goes back to the record the question was about; without the lock nothing is changed.
  if (go_and_lock(t, rec) != 0) return RedrawRegisterAt(rec);
  // Another user may have fetched the receipt while the question was open, so the marks are tested
  // again now that the row is locked. This exit has to release the lock itself, as
  // write_and_unlock is not reached.
  if (RegisterMark(kEfUpo) == 'T' && RegisterMark(kEfWys) == 'T') {
    d4unlock(t);
    Informacja("Jest UPO - nie można zmienić statusu!."_cp);
    return RedrawRegisterAt(rec);
  }
  // Any mark other than 'T', a blank included, becomes 'T'.
  SetRegisterText(kEfWys, RegisterMark(kEfWys) == 'T' ? "N" : "T");
  write_and_unlock(t);
  return RedrawRegisterAt(rec);
}

// ---- the context ---------------------------------------------------------------------------

int CreateEFilingRegisterContext(EFilingRegisterContext** out, int jpk) {
  auto* c = static_cast<EFilingRegisterContext*>(take_mem(sizeof(EFilingRegisterContext)));
  *out = c;
  if (!c) return -1;
  c->jpk = jpk;
  // From here the callbacks can find the context; FreeEFilingRegisterContext clears the global
  // again.
  EFilingRegister = c;

  ResetScrollDefinition(c->columns, sizeof c->columns);
  // The declarations use tags 0, 2 and 4 for year, name and NIP, and the JPK files 1, 3 and 5.
  // PrintAction and OpenEFilingRegister pick 0 or 1 by the same rule.
  DefineScrollColumn(Slot(kEfRok), 0, "rok")->tag = &EFilingRegisterBinding.tags[jpk ? 1 : 0];
  DefineScrollColumn(Slot(kEfOkr), 0, jpk ? "m-c" : "M/K")->cell = PeriodCell;
  DefineScrollColumn(Slot(kEfNrk), 0, jpk ? "nr" : "nr kor.")->cell = VersionCell;
  DefineScrollColumn(Slot(kEfNde), 0, "nazwa")->tag = &EFilingRegisterBinding.tags[jpk ? 3 : 2];
  if (jpk) {
    DefineScrollColumn(Slot(kEfAda), 0, "od");
    DefineScrollColumn(Slot(kEfRda), 0, "do");
  }
  DefineScrollColumn(Slot(kEfNip), 0, jpk ? "NIP" : "NIP/PESEL")->tag = &EFilingRegisterBinding.tags[jpk ? 5 : 4];
  DefineScrollColumn(Slot(kEfVpo), 0, "wer")->cell = MarkCell;
  DefineScrollColumn(Slot(kEfWys), 0, "wys")->cell = MarkCell;
  DefineScrollColumn(Slot(kEfUpo), 0, "UPO")->cell = MarkCell;
  DefineScrollColumn(Slot(kEfWda), 0, "data UPO");
  DefineScrollColumn(Slot(kEfAut), 0, "aut.")->cell = MarkCell;

  int status = jpk ? 1 : 4;
  ResetTextCtrlDefinition(c->panel, sizeof c->panel);
  DefineTextCtrl(0, 0, Slot(kEfNaz), 0);
  if (!jpk) {
    DefineTextCtrl(2, 11, Slot(kEfNap), 0);
    DefineTextCtrl(3, 11, Slot(kEfNpr), 0);
  }
  DefineTextCtrl(status, 15, Slot(kEfSta), 0);
  DefineTextCtrl(status + 5, 11, Slot(kEfXka), 0);
  DefineTextCtrl(status + 7, 11, Slot(kEfNrf), 0)->display = ReferenceText;

  ResetTabuDefinition(c->tabu, sizeof c->tabu);
  DefineTabuColumn("symbol", nullptr, Slot(kEfNde), 0, 1);
  DefineTabuColumn("rok", nullptr, Slot(kEfRok), 0, 2);
  DefineTabuColumn(jpk ? "m-c" : "M/K", nullptr, Slot(kEfOkr), 0, 3);
  DefineTabuColumn("firma", nullptr, Slot(kEfNaz), 0, 4);
  if (!jpk) {
    DefineTabuColumn("pracownik", nullptr, Slot(kEfNap), 0, 5);
    DefineTabuColumn("pracownik", "NIP/PESEL", Slot(kEfNpr), 0, 6);
  }
  DefineTabuColumn("data UPO", nullptr, Slot(kEfWda), 0, 7);

  DefineRegisterFilters(c);

  // Each group of items goes to the menu window selected just before it, so the order of select
  // and define matters. The caller's window is put back at the end.
  int desk = w4select(-1);
  c->sendMenu = DefineMenuWindow();
  w4select(c->sendMenu);
  MenuDefineItem(jpk ? " Wyślij JPK "_cp : " Wyślij deklarację "_cp, kRightSendOne, jpk ? 'w' : 'd', jpk ? 5 : 1,
                 SendRegisterFile, nullptr);
  MenuDefineItem(jpk ? " Wyślij zestaw JPK "_cp : " Wyślij zestaw "_cp, kRightSendSet, 'z', jpk ? 6 : 2,
                 SendRegisterSet, nullptr);
  c->certificateMenu = DefineMenuWindow();
  w4select(c->certificateMenu);
  MenuDefineItem(" Pobierz certyfikat ", 967, 'p', jpk, FetchCertificate, nullptr);
  MenuDefineItem(" Info ", 968, 'i', jpk, ShowCertificateInfo, nullptr);
  MenuDefineItem(" Dane autoryzacyjne ", 969, 'd', jpk, EditAuthorisationData, nullptr);
  c->receiptMenu = DefineMenuWindow();
  w4select(c->receiptMenu);
  // The numbers 5 and 6, or 1 and 2, are the modes that FetchReceipt and FetchReceiptSet decode,
  // while the two PDF items take the plain jpk flag.
  MenuDefineItem(" Pobierz UPO ", 971, 'u', jpk ? 5 : 1, FetchReceipt, nullptr);
  MenuDefineItem(" Pobierz zestaw ", 972, 'p', jpk ? 6 : 2, FetchReceiptSet, nullptr);
  MenuDefineItem(" Zapisz UPO w PDF ", 975, 'z', jpk, SaveReceiptPdf, nullptr);
  MenuDefineItem(" Czytaj UPO ", 973, 'c', jpk, ReadReceiptPdf, nullptr);
  c->mainMenu = DefineMenuWindow();
  w4select(c->mainMenu);
  // The item gets the address of the submenu's number inside the context, so the context must live
  // as long as the menu.
  MenuDefineItem(" Wyślij "_cp, 962, 'w', -1, nullptr, &c->sendMenu);
  MenuDefineItem(" Usuń "_cp, 965, 's', 1, DeleteRow, nullptr);
  MenuDefineItem(" Certyfikat ", 966, 'c', -1, nullptr, &c->certificateMenu);
  MenuDefineItem(" UPO ", 970, 'u', -1, nullptr, &c->receiptMenu);
  MenuDefineItem(" Filtry ", 974, 'f', -1, FiltersAction, nullptr);
  MenuDefineItem(" Drukuj ", 977, 'r', jpk, PrintAction, nullptr);
  if (jpk) MenuDefineItem(" Podgląd "_cp, 978, 'p', -1, PreviewJpkFile, nullptr);
  w4select(desk);
  return 0;
}

// Does nothing for a null context. The filters and windows are released first, as their handles
// are stored in the memory freed last.
void FreeEFilingRegisterContext(EFilingRegisterContext** context) {
  EFilingRegisterContext* c = *context;
  if (!c) return;
  FreeFilters(&c->filters);
  // The submenus are windows of their own: every one is closed here, so
  // that no window of a closed register stays allocated.
  for (int32_t* w : {&c->sendMenu, &c->receiptMenu, &c->certificateMenu, &c->mainMenu})
    if (*w > 0) w4close(*w);
  // Cleared before the memory goes, so that JpkRegister does not read a freed context; a global
  // that points to another context is left alone.
  if (EFilingRegister == c) EFilingRegister = nullptr;
  free_mem(context);
}

// ---- opening -------------------------------------------------------------------------------

int OpenEFilingRegister(int jpk) {
  Environment* env = EnvCurrent();
  int previous = w4select(-1);
  // The second table is not opened if the first fails, and if only the second fails, closing all
  // tables also closes the first.
  if (OpenTaxOfficesTable(0) != 0 || OpenEFilingRegisterTable(0) != 0) {
    d4close_all(&env->engineSettings);
    w4select(previous);
    return 0;
  }
  EFilingRegisterContext* c = nullptr;
  if (CreateEFilingRegisterContext(&c, jpk) != 0) {
    d4close_all(&env->engineSettings);
    w4select(previous);
    return 0;
  }
  int message = env->messageWindow;
  if (message >= 0) {
    w4select(message);
    w4activate(message);
    w4clear(0);
    w4centre(0, jpk ? "Ładowanie modułu JPK."_cp : "Ładowanie modułu e-Deklaracje."_cp);
    w4centre(2, EnvFindString(MSGID(kMsgPleaseWait)));
  }
  // The kit's context lies inside c, so the kit has to be unloaded before c is freed.
  EFilingKitContext* ctx = &c->kit.context;
  int loaded = jpk ? LoadJpkKit(ctx) : LoadDeclarationKit(ctx);
  if (message >= 0) w4deactivate(message);
  w4select(previous);
  if (!loaded) {
    FreeEFilingRegisterContext(&c);
    d4close_all(&env->engineSettings);
    w4select(previous);
    return 0;
  }
  std::string certificate = std::string(env->dataRootDir.directory);
  // A missing separator is added: "/data" gives "/data/certyfikat.crt", while an empty root leaves
  // just the file name.
  if (!certificate.empty() && certificate.back() != '/') certificate += '/';
  certificate = OsPath((certificate + "certyfikat.crt").c_str());
  std::snprintf(c->kit.certificatePath, sizeof c->kit.certificatePath, "%s", certificate.c_str());

  DbfTable* t = Table();
  DbfTag* tag = Tag(jpk ? 1 : 0);
  d4tag_select(t, tag);
  BrowseDefinition* b = nullptr;
  // When no browse can be allocated, control falls through to the same release steps as after a
  // normal run.
  if (allocate_browse(&b, t, tag, c->columns, c->mainMenu) == 0) {
    b->title = jpk ? "Ewidencja JPK" : "Ewidencja e-Deklaracji";
    b->printTitle = b->title;
    b->textControls = c->panel;
    b->textPage = jpk ? JpkPanelPage : DeclarationPanelPage;
    b->textPageLines = PanelLines();
    b->recordDisplay = PaintPanel;
    b->tabuColumns = c->tabu;
    b->filter = RegisterFilter;
    b->filterValue = reinterpret_cast<intptr_t>(&c->filters);
    b->historyField = RegisterField(kEfInf);
    add_help_line();
    if (jpk) {
      b->keyHook = RegisterKeys;
      set_fun_help("F7", "Status wysłany"_cp, 1);
    }
    // Runs once the browse is set up but before it takes over, so the certificate check comes
    // ahead of any work on the list.
    CheckCertificateOnOpen(jpk);
    // The counts include the panel's frame.
    zrob_browse(PanelLines() + 2, PanelLines() + 2, -1);
    remove_help_line();
    free_browse(&b);
  }
  // The order runs backwards from the opening: first the kit, then the context, and last the
  // tables, to whose binding slots the context's definitions point.
  if (jpk)
    UnloadJpkKit(ctx);
  else
    UnloadDeclarationKit(ctx);
  FreeEFilingRegisterContext(&c);
  d4close_all(&env->engineSettings);
  w4select(previous);
  return 0;
}
