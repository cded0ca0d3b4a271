// The positions of an accounting document (see document_positions.h).
#include "modules/records/documents/document_positions.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/identifiers.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/documents/document_kinds.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_resources.h"

namespace {

constexpr unsigned kMsgTitle = 117;  // "Ewidencja pozycji dowodu nr - %s"
const char* const kValueError = "Błąd wartości dowodu !"_cp;
const char* const kMustBeNegative = "Wartość musi być mniejsza od zera."_cp;
const char* const kMustBePositive = "Wartość musi być większa od zera."_cp;
const char* const kTooLarge = "Za duża wartość !"_cp;
enum : int { kRightAdd = 5170, kRightModify = 5180, kRightDelete = 5190 };

// The table is looked up in its binding on each call and can be null, which the public functions
// test before they touch a field.
DbfTable* Documents() { return VouchersBinding.table; }
DbfTable* Positions() { return VoucherItemsBinding.table; }
DbfField* D(const char* name) { return BoundField(&VouchersBinding, name); }
DbfField* P(const char* name) { return BoundField(&VoucherItemsBinding, name); }
// Gives the address of the bound field pointer, which is what the column and control definitions
// take, where P gives the field itself.
DbfField** PS(const char* name) { return BoundFieldSlot(&VoucherItemsBinding, name); }

int WorkingYear() { return EnvCurrent()->workingYear; }

// What the positions screen keeps while it runs.
struct PositionsScreen {
  // Decides the form, the sign check, the columns allowed and the meaning of ILO: a quantity for
  // types 1 to 4, an issue date for 5 to 7.
  int type;
  // REC of the document, written into REK of each new position and used to limit the browse to its
  // rows.
  long rec;
  char issueDate[9];  // types 5-7: ILO as a date while the form runs
  char title[96];
};
// The form's callbacks have no parameter for the screen, so they reach it here. It points to a
// local of DocumentPositionsBrowse and is valid only while that function runs.
PositionsScreen* g_positions = nullptr;

// The default lump-sum code of a new position: register option 16, a code
// the year's list does not have counting as 1.
int DefaultFlatRateCode() {
  // The limit follows the year's list: option 9 is kept in 2022, which has nine codes, but becomes
  // 1 in 2021, which has eight.
  const int code = RegisterOptions.registerDocumentKind;
  return code >= 1 && code <= FlatRateCodesOfYear(WorkingYear()).count ? code : 1;
}

// The menu passes its item number, which equals the column number because the title pattern takes
// index 0.
bool ColumnSkipped(int item, int type) { return !BookColumnAllowed(type, item); }

// ---- the entry form ------------------------------------------------------------------------

// The value: quantity x price; a product that does not fit is refused.
int ValidPrice(EntryField* field) {
  // 2.5 x 10.10 puts 25.25 into WAR. On refusal WAR keeps its former value, as the check comes
  // before the assignment.
  const double value = f4double(P("ILO")) * f4double(P("CEN"));
  if (std::fabs(value) > 99999999999.0) {
    Uwaga(kTooLarge);
    return -1;
  }
  (void)field;
  f4assign_double(P("WAR"), ROUND(value, 2));
  // WAR was changed behind the form, so its input field has to be drawn again.
  RedrawInputFields();
  return 0;
}

// A correction's value: below zero for a cost decrease, above for the
// increases.
int ValidCorrection(EntryField* field) {
  (void)field;
  // Zero is refused for every correction type: the first test takes >= 0, the second <= 0.
  const double value = f4double(P("WAR"));
  if (g_positions->type == 5 && value >= 0) {
    Uwaga(kMustBeNegative);
    return -1;
  }
  if (g_positions->type != 5 && value <= 0) {
    Uwaga(kMustBePositive);
    return -1;
  }
  return 0;
}

// The book column or lump-sum code, chosen from its list on entering the
// field: a choice goes into the field and moves on, Esc moves back.
int ColumnKeys(EntryField* field, char* buffer, long) {
  // The field buffer is read by its width, not up to a terminating zero. Blank contents give 0,
  // which the choices below turn into a preselected 1.
  const int current = std::atoi(std::string(buffer, static_cast<std::size_t>(field->width)).c_str());
  int chosen;
  if (DocumentsTaxBook()) {
    chosen = ChooseBookColumn(current, g_positions->type);
  } else {
    const FlatRateCodeList& list = FlatRateCodesOfYear(WorkingYear());
    chosen = get_menu_function(" WYBIERZ ", list.pick, current >= 1 && current <= list.count ? current : 1, -1, -1);
  }
  // The buffer has not been touched at this point, so leaving the list keeps the former number.
  if (chosen < 1) return kKeyUp;
  char text[16];
  // Right-aligned to the field: with width 2, choice 3 becomes " 3". Only the digits and blanks
  // are copied, without the terminating zero, because the buffer is exactly as wide as the field.
  std::snprintf(text, sizeof text, "%*d", static_cast<int>(field->width), chosen);
  std::memcpy(buffer, text, static_cast<std::size_t>(field->width));
  return kKeyEnter;
}

// The code left in the field: the form line shows its own text after it,
// not the text of the code the form was drawn with.
int ShowColumnText(EntryField*) {
  if (BrowseDefinition* b = CurrentBrowse()) BrowseRefreshRecord(b);
  RedrawInputFields();
  return 0;
}

// Fills a new position before its form opens. REK has to be set here, since it is the only link to
// the document and the key by which the sums, the browse and the deletion find the row.
int PreparePosition() {
  f4assign_long(P("REK"), g_positions->rec);
  std::memset(g_positions->issueDate, ' ', 8);
  // Type 7 may take only columns 5 and 6, so it starts at 5; each other type starts at 1, which
  // BookColumnAllowed accepts for them. The revenue register takes its default code instead.
  const int column = DocumentsTaxBook() ? (g_positions->type == 7 ? 5 : 1) : DefaultFlatRateCode();
  f4assign_int(P("RYT"), column);
  return 0;
}

// Runs when a modification starts and is the counterpart of StoreIssueDate. For types 1 to 4 the
// buffer stays blank, because ILO is then a quantity and not a day number.
void RememberIssueDate() {
  std::memset(g_positions->issueDate, ' ', 8);
  const long day = static_cast<long>(f4double(P("ILO")));
  if (IsCorrectionType(g_positions->type) && day > 0) date4assign(g_positions->issueDate, day);
}

// The issue date of a correction back into ILO as a day number.
int StoreIssueDate() {
  // The type test protects the quantity of an ordinary position, which would otherwise be
  // overwritten. A date that gives no positive day number is stored as 0, which the other
  // functions read as no date.
  if (IsCorrectionType(g_positions->type)) {
    const long day = date4long(g_positions->issueDate);
    f4assign_double(P("ILO"), day > 0 ? static_cast<double>(day) : 0.0);
  }
  return 0;
}

// The issue date shown in the panel from ILO.
void IssueDateDisplay(TextCtrlDefinition* control) {
  char date[9] = "        ";
  const long day = static_cast<long>(f4double(P("ILO")));
  if (day > 0) date4assign(date, day);
  date[8] = 0;
  // Ten blanks are drawn when there is no date, so that the date of the row shown before does not
  // stay on the screen.
  const std::string shown = day > 0 ? std::string(FullDateQStr(date)) : std::string(10, ' ');
  w4(control->row, control->col, shown.c_str());
}

// Passes the same three rights as the menu entries, so a key and its menu item depend on the same
// permission.
int Keys(int key) { return ListKeys(key, kRightAdd, kRightModify, kRightDelete, P("INF")); }

// Writes the document's total from its positions; false when it failed.
bool WriteTotal() {
  // Adds everything up again instead of following the single changes, so RAZ is right after
  // additions, changes and deletions alike, and 0 when no position is left. The false keeps it
  // from asking for columns. The documents table must stand on the document, as its current record
  // is written.
  DocumentSums sums{};
  if (SumDocumentPositions(false, &sums) != 0) return false;
  f4assign_double(D("RAZ"), ROUND(sums.total, 2));
  return d4write(Documents(), d4recno(Documents())) == 0 && d4flush(Documents()) == 0;
}

}  // namespace

bool DocumentsTaxBook() { return RegisterOptions.option15 == 1; }

int ChooseBookColumn(int current, int type) {
  // Without a valid current column the cursor starts at 1; the columns the type may not take are
  // passed over through ColumnSkipped.
  const int start = current >= 1 && current <= kBookColumns ? current : 1;
  return get_menu_function_skipping(" WYBIERZ ", BookColumnPickList(), start, -1, -1, ColumnSkipped, type);
}

// Seeks the first position by REK and walks on while REK stays the same, which needs the first tag
// of the positions selected. The tag in use before is restored on each way out after the change,
// but the record is not: callers find the positions table on another row.
int SumDocumentPositions(bool byColumn, DocumentSums* sums) {
  std::memset(sums, 0, sizeof *sums);
  DbfTable* p = Positions();
  if (!p || !Documents()) return -1;
  const long rec = f4long(D("REC"));
  DbfTag* saved = d4tag_selected(p);
  d4tag_select(p, VoucherItemsBinding.tags[0]);
  char key[8];
  // The number is right-aligned to 7 characters to match the tag's key: REC 42 becomes "     42".
  std::snprintf(key, sizeof key, "%7ld", rec);
  // A positive result means that no position has this key. It is not an error: the loop condition
  // then fails at once and the sums stay 0.
  int rc = d4seek_n(p, key, 7);
  if (rc < 0) {
    d4tag_select(p, saved);
    return -1;
  }
  const bool taxBook = DocumentsTaxBook();
  const int year = WorkingYear();
  int result = 0;
  for (; !d4eof(p) && f4long(P("REK")) == rec; rc = d4skip(p, 1)) {
    if (rc < 0) {
      result = -1;
      break;
    }
    const double value = f4double(P("WAR"));
    sums->total += value;
    // Without byColumn the codes are not looked at, so the function neither asks nor writes.
    if (!byColumn) continue;
    int code = f4int(P("RYT"));
    if (taxBook) {
      if (code < 1 || code > kBookColumns) {
        code = get_menu_function(" WYBIERZ ", BookColumnPickList(), 4, -1, -1);
        if (code < 1) code = 4;
        f4assign_int(P("RYT"), code);
        // The chosen column is stored so that the next summing does not ask again. A failed write
        // ends the loop with -1 and only partial sums.
        if (d4write(p, d4recno(p)) != 0 || d4flush(p) != 0) {
          result = -1;
          break;
        }
      }
      sums->book[BookColumnOf(code).slot] += value;
    } else {
      const int slot = FlatRateSlotOf(year, code);
      // A code without a slot counts in the total but in no revenue amount, so the amounts can add
      // up to less than the total.
      if (slot >= 0) sums->revenue[slot] += value;
    }
  }
  d4tag_select(p, saved);
  // Rounded once after adding, which removes the binary remainder: 0.10 + 0.20 gives
  // 0.30000000000000004 before and 0.30 after.
  sums->total = ROUND(sums->total, 2);
  for (double& v : sums->book) v = ROUND(v, 2);
  for (double& v : sums->revenue) v = ROUND(v, 2);
  return result;
}

// Marks each row that carries the REC in REK as deleted. A document without positions is a
// success. After a failed write the loop stops, and the rows already marked stay so.
int DeleteDocumentPositions(long rec) {
  DbfTable* p = Positions();
  if (!p) return -1;
  DbfTag* saved = d4tag_selected(p);
  d4tag_select(p, VoucherItemsBinding.tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%7ld", rec);
  int result = 0;
  // Locked before the seek, so nothing is touched unless the lock is held. From here on each path
  // runs through the flush, the unlock and the restoring of the tag.
  if (set_lock(p, -1) != 0) {
    d4tag_select(p, saved);
    return -1;
  }
  for (int rc = d4seek_n(p, key, 7); rc == 0 && !d4eof(p) && f4long(P("REK")) == rec;) {
    d4delete(p);
    if (d4write(p, d4recno(p)) != 0) {
      result = -1;
      break;
    }
    rc = d4skip(p, 1);
  }
  if (d4flush(p) != 0) result = -1;
  d4unlock(p);
  d4tag_select(p, saved);
  return result;
}

// Locks the document, builds the form for its kind of type, runs the list and writes the total.
// The lock is held over all of it, so that the positions and RAZ change under one lock.
int DocumentPositionsBrowse(int type) {
  DbfTable* t = Documents();
  DbfTable* p = Positions();
  if (!t || !p) return -1;
  const int32_t document = d4recno(t);
  // Leaves before g_positions is set, so there is nothing to restore here.
  if (go_and_lock(t, document) != 0) return 0;
  PositionsScreen screen{};
  // Kept so that a screen started from within another one gives the outer state back.
  PositionsScreen* previous = g_positions;
  g_positions = &screen;
  screen.type = type;
  screen.rec = f4long(D("REC"));
  std::memset(screen.issueDate, ' ', 8);
  std::snprintf(screen.title, sizeof screen.title, EnvFindString(MSGID(kMsgTitle)),
                Trim(std::string(f4ptr(D("NUM")), f4len(D("NUM")))).c_str());
  const bool correction = IsCorrectionType(type);
  const bool taxBook = DocumentsTaxBook();

  // At most four scroll columns, six edit fields and seven texts are defined below, which leaves
  // cleared entries at the end of each array. Keep the sizes ahead when adding a row.
  ScrollColumn columns[5];
  ResetScrollDefinition(columns, sizeof columns);
  EditCtrlDefinition edits[8];
  ResetEditCtrlDefinition(edits, sizeof edits);
  TextCtrlDefinition texts[9];
  ResetTextCtrlDefinition(texts, sizeof texts);
  const char* const* columnTexts = taxBook ? BookColumnPickList() : FlatRateCodesOfYear(WorkingYear()).pick;
  if (!correction) {
    DefineScrollColumn(PS("NA1"), 0, "tytuł"_cp);
    DefineScrollColumn(PS("ILO"), 0, "ilość"_cp);
    DefineScrollColumn(PS("CEN"), 0, "cena");
    DefineScrollColumn(PS("WAR"), 0, "wartość"_cp);
    EditCtrlDefinition* e = DefineEditCtrl(0, 15, PS("NA1"), kEditField);
    e->valid = ValidEventDescriptionCode;
    e->call = EventDescriptionListKey;
    e->callValue = 1;
    DefineEditCtrl(1, 15, PS("NA2"), kEditField);
    DefineEditCtrl(2, 15, PS("ILO"), kEditField);
    DefineEditCtrl(3, 15, PS("CEN"), kEditField)->valid = ValidPrice;
    DefineEditCtrl(4, 15, PS("WAR"), kEditField);
    EditCtrlDefinition* column = DefineEditCtrl(5, 15, PS("RYT"), kEditField);
    column->call = ColumnKeys;
    column->valid = ShowColumnText;
    for (const auto& [row, name] : {std::pair{0, "NA1"}, {1, "NA2"}, {2, "ILO"}, {3, "CEN"}, {4, "WAR"}})
      DefineTextCtrl(row, 15, PS(name), 0);
  } else {
    DefineScrollColumn(PS("NA1"), 0, "nazwa kontrahenta");
    DefineScrollColumn(PS("NA2"), 0, "nr dokumentu");
    DefineScrollColumn(PS("WAR"), 0, "korekta");
    DefineEditCtrl(0, 20, PS("NA1"), kEditField);
    DefineEditCtrl(1, 20, PS("NA2"), kEditField);
    // The date is edited in the screen's own buffer, because ILO holds a number. The hooks set
    // below carry it between the two.
    EditCtrlDefinition* date = DefineEditCtrl(2, 20, screen.issueDate, kEditDate);
    date->valid = test_daty;
    date->picture = "DD-MM/YY";
    DefineEditCtrl(3, 20, PS("WAR"), kEditField)->valid = ValidCorrection;
    EditCtrlDefinition* column = DefineEditCtrl(4, 20, PS("RYT"), kEditField);
    column->call = ColumnKeys;
    column->valid = ShowColumnText;
    // Row 5 is free in a correction, whose column number stands in row 4.
    if (type == 6) DefineEditCtrl(5, 20, PS("RE1"), kEditField);
    DefineTextCtrl(0, 20, PS("NA1"), 0);
    DefineTextCtrl(1, 20, PS("NA2"), 0);
    DefineTextCtrl(2, 20, PS("ILO"), 0)->display = IssueDateDisplay;
    DefineTextCtrl(3, 20, PS("WAR"), 0);
    if (type == 6) DefineTextCtrl(5, 20, PS("RE1"), 0);
  }
  // The column's or code's number, and its text after it.
  const int columnRow = correction ? 4 : 5, columnCol = correction ? 20 : 15;
  DefineTextCtrl(columnRow, columnCol, PS("RYT"), 0);
  // The list has its title pattern at index 0, so the stored number is also the index of its text.
  // RYT 3 shows the third entry.
  DefineTextCtrl(columnRow, columnCol + 2, PS("RYT"), 0)->valueTexts = columnTexts;

  ResourceIdFunc page = correction ? CorrectionPositionsPage : taxBook ? BookPositionsPage : RegisterPositionsPage;
  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj}});
  d4tag_select(p, VoucherItemsBinding.tags[0]);
  ListScreen list{p, VoucherItemsBinding.tags[0], screen.title, columns, edits, texts, nullptr, page, 6 + 2, 6,
                  P("INF"), Keys, PreparePosition, nullptr, 0,
                  [](BrowseDefinition* b) {
                    // The three dynfiltr functions work with parentField and parentValue, which
                    // name the rows of this document.
                    b->top = dynfiltr_top;
                    b->bottom = dynfiltr_bottom;
                    b->skip = dynfiltr_skip;
                    b->parentField = P("REK");
                    b->parentValue = g_positions->rec;
                    // Adding and modifying both store the date, but only modifying loads it first;
                    // for a new row PreparePosition blanks it.
                    b->addAccepted = StoreIssueDate;
                    b->modifyStart = RememberIssueDate;
                    b->modifyAccepted = StoreIssueDate;
                  }};
  RunListScreen(list, menu);
  // Has to happen before the return, as the screen it pointed to ends with this function.
  g_positions = previous;
  // Back to the locked document before the total is written, since WriteTotal works on the current
  // record.
  d4go(t, document);
  int rc = 0;
  if (!WriteTotal()) {
    Alarm(kValueError);
    rc = -1;
  }
  d4unlock(t);
  return rc;
}
