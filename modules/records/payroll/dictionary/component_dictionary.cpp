// The pay-component dictionary (see component_dictionary.h).
#include "modules/records/payroll/dictionary/component_dictionary.h"

#include <cstring>
#include <algorithm>
#include <string>

#include "common/identifiers.h"
#include "common/lists/list_screen.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/shell/records_resources.h"

namespace {

enum : unsigned { kMsgTitle = 146, kMsgBadType = 16, kMsgTypeHint = 9 };
constexpr unsigned kMsgCodeExists = 20153;  // "Podany kod już istnieje!"
constexpr int kRight = 5511;
// Where the kind's text stands on the page (beside the kind's digit).
constexpr int kKindRow = 2, kKindCol = 19;

inline constexpr int (*EntryPage)() = RecordsResource<147>;

// Both lookups go by field name on each call and keep no pointer here. D gives the field itself
// for the current dictionary entry, DS the slot that the column and control definitions take.
DbfField* D(const char* name) { return BoundField(&SalaryComponentTypesBinding, name); }
DbfField** DS(const char* name) { return BoundFieldSlot(&SalaryComponentTypesBinding, name); }

// The five answers in the order of the page.
const char* const kAnswers[] = {"POD", "ZUS", "OBN", "SRE", "PLC"};

// The index is the kind minus one. The first text must stay the longest: its length is the width
// to which PaintKind and ComponentKindText work, and a longer text would be cut by the resize.
const char* const kKinds[] = {"1. miesięczny"_cp, "2. kwartalny", "3. roczny"};
const char* const kKindList[] = {" WYBIERZ ", "1. miesięczny"_cp, "2. kwartalny ", "3. roczny    ", nullptr};

char Letter() {
  DbfField* f = D("KGS");
  return f ? f4ptr(f)[0] : ' ';
}
bool AbsenceKind() { return Letter() == 'N'; }

// `values` must hold at least five characters, one for each field in the order of kAnswers:
// "TTNTT" stores N in OBN and T in the other four.
void SetAnswers(const char* values) {
  for (int i = 0; i < 5; ++i) {
    const char v[2] = {values[i], 0};
    f4assign(D(kAnswers[i]), v);
  }
}

// The kind's text beside its field, on the window that is current.
void PaintKind() {
  std::string text = ComponentKindText(static_cast<int>(f4long(D("ROD"))));
  text.resize(std::strlen(kKinds[0]), ' ');  // over a longer text shown before
  w4(kKindRow, kKindCol, text.c_str());
}

// The key that brought the cursor to a skipped field, passed on.
int PassOn() {
  // With the arrow up the cursor goes on upwards over the skipped field instead of being thrown
  // back down; after another key, or without an environment, it goes on as with Enter.
  Environment* env = EnvCurrent();
  return env && env->lastKey == kKeyUp ? kKeyUp : kKeyEnter;
}

// ---- the fields ----------------------------------------------------------------------

// The code: a known letter, unique in the dictionary; its letter decides
// the answers and the kind.
// The field is stored before it is checked.
int ValidCode(EntryField*) {
  const std::string code = FldQStr(D("KGS"), kQsTrimRight);
  // The zero is tested apart because strchr also finds the terminating zero of "DNPS", so an empty
  // code would pass as a known letter.
  const char letter = code.empty() ? 0 : code[0];
  if (letter == 0 || std::strchr("DNPS", letter) == nullptr) {
    MessageWindow(kMwWarning, MSGID(kMsgBadType), MSGID(kMsgTypeHint), nullptr);
    return 1;
  }
  std::string key = code;
  // The code was trimmed above, but the uniqueness test needs the key in the field's full width:
  // in a field of four characters "D1" becomes "D1" and two blanks.
  key.resize(static_cast<std::size_t>(f4len(D("KGS"))), ' ');
  BrowseDefinition* b = CurrentBrowse();
  if (ValidUniqueTag(SalaryComponentTypesBinding.table, SalaryComponentTypesBinding.tags[1], key.c_str(),
                     b && b->modifying ? 1 : 0, MSGID(kMsgCodeExists)))
    return 1;
  // An absence kind has no answers and no kind, so whatever an earlier letter left there is wiped.
  if (letter == 'N') {
    SetAnswers("     ");
    f4assign_long(D("ROD"), 0);
  } else {
    // An empty POD is taken as the sign that no answers were given yet; then POD, ZUS and SRE
    // become T and OBN becomes N. The loop ends before PLC. Answers already given survive a change
    // of the code.
    if (FieldIsEmpty(D("POD"))) {
      for (int i = 0; i < 4; ++i) f4assign(D(kAnswers[i]), i == 2 ? "N" : "T");
    }
    // Only an addition has a kind. A D entry with kind 0 becomes monthly (1) while 1 to 3 stay;
    // for P and S the kind goes back to 0.
    if (letter != 'D') f4assign_long(D("ROD"), 0);
    else if (f4long(D("ROD")) == 0) f4assign_long(D("ROD"), 1);
  }
  PaintKind();
  RedrawInputFields();
  return 0;
}

// The ZUS code and the amount of an absence kind are not entered.
int SkipForAbsence(EntryField*, char*, long) { return AbsenceKind() ? PassOn() : 0; }

// The kind of an addition from its list; Esc goes up; other letters skip.
int KindKey(EntryField*, char* buffer, long) {
  if (Letter() != 'D') return PassOn();
  // The list opens on the stored kind, or on the first line when the stored value is outside 1 to
  // 3. Leaving it without a choice changes nothing and moves the cursor up.
  const int current = static_cast<int>(f4long(D("ROD")));
  const int chosen = get_menu_function(" WYBIERZ ", kKindList, current >= 1 && current <= 3 ? current : 1, -1, -1);
  if (chosen < 1 || chosen > 3) return kKeyUp;
  f4assign_long(D("ROD"), chosen);
  // The digit goes into the edit buffer as well as into the field, so that both agree when Enter
  // leaves the field: choosing the quarterly line stores 2 and puts '2' in the buffer. One
  // character is enough as the kinds end at 3.
  buffer[0] = static_cast<char>('0' + chosen);
  PaintKind();
  RedrawInputFields();
  return kKeyEnter;
}

// The answers: T or N, passed with Enter for an absence kind.
int AnswerKey(EntryField* field, char* buffer, long value) {
  if (AbsenceKind()) return kKeyEnter;
  return wybierz_tak_nie(field, buffer, value);
}

// ---- the browse's hooks ----------------------------------------------------------------

int NewEntry() {
  // The kind starts at 0 because the letter is not known yet; ValidCode raises it to 1 once the
  // code begins with D, and blanks these answers again for N.
  SetAnswers("TTNTT");
  f4assign_long(D("ROD"), 0);
  f4assign_double(D("KWO"), 0);
  f4assign_double(D("PRO"), 0);
  return 0;
}

// Under the lock: a paid-out answer for an addition, none for a deduction.
void ModifyStart() {
  // An answer already given for an addition is kept, N included; for a deduction the answer is
  // blanked each time.
  if (Letter() == 'D' && FieldIsEmpty(D("PLC"))) f4assign(D("PLC"), "T");
  if (Letter() == 'P') f4assign(D("PLC"), " ");
}

void PaintKindOnWindow() { PaintKind(); }

int Keys(int key) { return hot_keys(key, 0, kRight, 0, kRight, 1, kRight, D("INF")); }

// The kind's text is not one of the controls, so nothing would draw it with the form or the
// record; both display hooks therefore call PaintKind.
void Setup(BrowseDefinition* b) {
  b->modifyStart = ModifyStart;
  b->formDisplay = PaintKindOnWindow;
  b->recordDisplay = PaintKindOnWindow;
}

// ---- the code window of a new component ------------------------------------------------

bool g_absenceKinds = false;
constexpr int kKeep = 45, kSkip = 40;

// The filter of the F4 list. Its argument is not used, so the wanted group comes through
// g_absenceKinds: true keeps only the N entries, false keeps the entries with another letter.
int OfTheKinds(intptr_t) { return (Letter() == 'N') == g_absenceKinds ? kKeep : kSkip; }

// The dictionary opened from within the F4 list selects windows and moves the cursor of its own;
// both are put back so that the list goes on where it was.
int EditDictionary() {
  Environment* env = EnvCurrent();
  const int row = env->cursorRow, col = env->cursorCol;
  const int window = w4select(-1);
  ComponentDictionaryBrowse();
  w4select(window);
  env->cursorRow = row;
  env->cursorCol = col;
  return 0;
}

// Reads the key itself, so F4 can be answered here and other keys handed on to the entry. A choice
// from the list ends the field as Enter does; leaving the list without one gives -1.
int CodeKey(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  const int key = g4char();
  if (key == kKeyF4) {
    CodedFieldEntry columns[4];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    DefinePoleKodowane(0, "kod", DS("KGS"), &SalaryComponentTypesBinding.tags[1], 1, -1);
    DefinePoleKodowane(0, "nazwa", DS("NA1"), nullptr, 0, -1);
    const int window = w4select(-1);
    const int chosen = pole_kodowane_fun(EditDictionary, MSGID(kMsgTitle), columns, OfTheKinds, 5, 0,
                                         SalaryComponentTypesBinding.table);
    w4select(window);
    if (chosen == kKeyEnter) {
      // The choice comes back as the dictionary's position, not as a value, so the code is read
      // from the entry the table now stands on.
      const std::string code = FldQStr(D("KGS"), kQsTrimRight);
      // The buffer belongs to a field four characters wide, so no more than four are copied,
      // whatever the width of KGS.
      std::memcpy(buffer, code.c_str(), std::min<std::size_t>(code.size(), 4));
      remove_fun_help("F4");
      return kKeyEnter;
    }
    return -1;
  }
  if (WigetCtrlKey(key)) remove_fun_help("F4");
  return key;
}

}  // namespace

std::string AskComponentCode(const char* prompt, bool absenceKinds) {
  char code[5] = "    ";
  // Has to be set before g4read, since the F4 list opened from CodeKey filters by it.
  g_absenceKinds = absenceKinds;
  const int remembered = w4select(-1);
  // The code after the prompt (at least at column 24).
  const int col = std::max(24, static_cast<int>(std::strlen(prompt)) + 2);
  // The width follows the prompt: 30 characters put the code at column 32 in a window of 40, while
  // 10 characters keep column 24 and a width of 32.
  const int window = DefineBroAppeWindow(10, 24, 3, col + 8, nullptr, 0, nullptr, 0);
  if (window < 0) return {};
  w4activate(window);
  w4(0, 1, prompt);
  g4(0, col, code);
  g4width(4, 4);
  g4upper();
  g4call(CodeKey, 0);
  const int key = g4read();
  remove_fun_help("F4");
  w4deactivate(window);
  w4close(window);
  w4select(remembered);
  // Only Esc or a window that could not be made gives an empty string. A code left blank comes
  // back as four blanks, so a caller can tell the two apart.
  if (key == kKeyEsc) return {};
  return std::string(code, 4);
}

bool SeekComponentType(const std::string& code) {
  DbfTable* t = SalaryComponentTypesBinding.table;
  if (!t) return false;
  std::string key = code;
  // Brings a shorter code to the full key width, so that "D1" does not stop at an entry which
  // merely begins with it.
  key.resize(static_cast<std::size_t>(f4len(D("KGS"))), ' ');
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, SalaryComponentTypesBinding.tags[1]);
  const bool found = d4seek(t, key.c_str()) == 0;
  // Only the tag is put back. The record position is the result of the call, and after a miss the
  // former position is not restored.
  d4tag_select(t, tag);
  return found;
}

const char* ComponentKindText(int kind) {
  // Static, because the pointer is handed out and has to outlive the call.
  static const std::string blank(std::strlen(kKinds[0]), ' ');
  return kind >= 1 && kind <= 3 ? kKinds[kind - 1] : blank.c_str();
}

int ComponentDictionaryBrowse() {
  TableBinding& b = SalaryComponentTypesBinding;
  ScrollColumn columns[7];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(DS("KGS"), 0, "kod");
  DefineScrollColumn(DS("NA1"), 0, "nazwa");
  DefineScrollColumn(DS("KZU"), 0, "kod ZUS");
  DefineScrollColumn(DS("POD"), 0, "PIT?");
  DefineScrollColumn(DS("ZUS"), 0, "ZUS?");
  DefineScrollColumn(DS("PLC"), 0, "wypłacany?"_cp);

  // Five of the controls come from the answers' loop and six are defined singly, so eleven of the
  // twelve places are used and the last stays as the reset left it. The text controls below repeat
  // the same rows and columns, and a field moved here has to be moved there too.
  EditCtrlDefinition edits[12];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 17, DS("KGS"), kEditField | kEditUpper)->valid = ValidCode;
  DefineEditCtrl(1, 17, DS("KZU"), kEditField)->call = SkipForAbsence;
  DefineEditCtrl(2, 17, DS("ROD"), kEditField)->call = KindKey;
  DefineEditCtrl(5, 17, DS("NA1"), kEditField);
  DefineEditCtrl(6, 17, DS("NA2"), kEditField);
  DefineEditCtrl(3, 17, DS("KWO"), kEditField | kEditFormatted)->call = SkipForAbsence;
  for (int i = 0; i < 5; ++i) DefineEditCtrl(i, 69, DS(kAnswers[i]), kEditField)->call = AnswerKey;

  TextCtrlDefinition texts[12];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 17, DS("KGS"), 0);
  DefineTextCtrl(1, 17, DS("KZU"), 0);
  DefineTextCtrl(2, 17, DS("ROD"), 0);
  DefineTextCtrl(3, 17, DS("KWO"), 0);
  DefineTextCtrl(5, 17, DS("NA1"), 0);
  DefineTextCtrl(6, 17, DS("NA2"), 0);
  for (int i = 0; i < 5; ++i) DefineTextCtrl(i, 69, DS(kAnswers[i]), 0);

  const int menu = BuildListMenu({{" Dopisz ", kRight, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRight, 'm', 0, browse_modyfikuj},
                                  {" Usuń "_cp, kRight, 'u', 1, browse_skasuj}});
  // The tag is taken only when the table is open; the code order it gives is the one ValidCode and
  // SeekComponentType search in.
  RunListScreen({b.table, b.table ? b.tags[1] : nullptr, MSGID(kMsgTitle), columns, edits, texts, nullptr, EntryPage,
                 7, 7, D("INF"), Keys, NewEntry, nullptr, 0, Setup},
                menu);
  return 0;
}
