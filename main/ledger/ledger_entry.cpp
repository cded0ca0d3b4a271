// The ledger's entry form: proposals, numbering under the file lock, the
// checks of the date, the document number, the account and the contractor.
#include "main/ledger/ledger_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/contractors.h"
#include "common/fields.h"
#include "common/identifiers.h"
#include "common/ledger/entry_number.h"
#include "common/ledger/keep_record.h"
#include "common/ledger/ledger_totals.h"
#include "common/lookup/lookup.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_links.h"

namespace {

constexpr unsigned kMsgBadDate = 50136;        // "Nielegalna data !"
constexpr unsigned kMsgBadMonth = 50137;       // "Nielegalny miesiąc !"
constexpr unsigned kMsgEmptyField = 50140;     // "Pole nie może być puste."
constexpr unsigned kMsgEarlierDate = 7;        // "Wprowadzona data jest młodsza od ostatnio zapisanej."
constexpr unsigned kMsgAdvanceChange = 5;      // "Zmiany tej pozycji mogą zmienić wartość zaliczek !"
constexpr unsigned kMsgNotSaved = 20159;       // "Pozycja nie została zapisana."
constexpr unsigned kMsgNumberExists = 263;     // "Wprowadzony numer: %s już istnieje !"
constexpr unsigned kMsgCorrectNumber = 264;    // "Czy korygujesz numer dokumentu ?"
constexpr unsigned kMsgNumberAgain = 265;      // "Znaleziono kolejny zapis z numerem %s."
constexpr unsigned kMsgNumberEntry = 266;      // "l.p. %i    data zapisu: %s"
constexpr unsigned kMsgNumberCount = 267;      // "Ilość zapisów z numerem: %s - %i ."

LedgerScreen* Screen() { return CurrentLedgerScreen(); }
int WorkingYear() { return EnvCurrent()->workingYear; }
BrowseDefinition* Browse() { return CurrentBrowse(); }
// With no current browse this answers false, so the checks below then behave as they do for an
// existing entry.
bool Adding() {
  BrowseDefinition* b = Browse();
  return b && !b->modifying;
}

// Trailing blanks and zero bytes both go, but at the front only blanks. A field of nothing but
// blanks becomes an empty string, which is what the emptiness checks in this code rely on.
std::string Trim(const char* text, std::size_t length) {
  std::string s(text, length);
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  std::size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}
std::string FieldText(DbfField* f) { return f ? Trim(f4ptr(f), f4len(f)) : std::string(); }

// The caller's buffer needs nine bytes: eight for the date and one for the terminator set here.
void DateOf(int day, int month, int year, char* out) {
  set_data_str(year, month, day, out);
  out[8] = 0;
}


// The year's highest entry number plus one (1 for an empty ledger); -1 on
// a positioning error.
long NextEntryNumber() {
  return NextEntryNumberOfYear(LedgerTable(), LedgerTag(kLedgerTagMonth), LedgerField(kLedgerLpo));
}

// The date of the latest entry in date order into the screen (1, 1 when empty).
void LatestDate(LedgerScreen* s) {
  DbfTable* t = LedgerTable();
  // The default stands when the ledger is empty, when d4bottom fails and when the latest entry has
  // no readable month. The month and day checks then refuse nothing as too early.
  s->lastMonth = s->lastDay = 1;
  if (d4reccount(t) <= 0) return;
  // Declared ahead of the tag change and the move to the bottom, so that its scope covers both;
  // they take the ledger away from the entry the user is working on.
  KeepRecord keep(LedgerTable());
  d4tag_select(t, LedgerTag(kLedgerTagDate));
  if (d4bottom(t) == 0) {
    const char* d = f4ptr(LedgerField(kLedgerDat));
    if (date4month(d) >= 1) {
      s->lastMonth = date4month(d);
      s->lastDay = date4day(d);
    }
  }
}

// A gives the second text, K the third and any other code the first. The padding to 18 characters
// keeps the text one length, so a shorter status fully covers a longer one when LedgerStatusKey
// copies it into the edit buffer.
void SetStatusText(LedgerScreen* s, char status) {
  const char* text = status == 'A' ? LedgerStatusTexts[1] : status == 'K' ? LedgerStatusTexts[2] : LedgerStatusTexts[0];
  std::snprintf(s->statusText, sizeof s->statusText, "%-18s", text);
}

// Word-wraps the text into lines of `width` characters (blank-padded).
std::vector<std::string> Wrap(const std::string& text, std::size_t width, std::size_t lines) {
  std::vector<std::string> out;
  std::string rest = text;
  // The loop ends only at the requested count, adding empty lines once the text is used up, so
  // callers may index each line without asking for the size. Text that does not fit into the last
  // line is dropped.
  while (out.size() < lines) {
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    if (rest.size() <= width) {
      out.push_back(rest);
      rest.clear();
      continue;
    }
    // The search starts at position width itself, so a word that ends exactly at the width still
    // fits. With width 10, "ABC DEFGHIJKL" has its last usable blank at 3 and gives "ABC", then
    // "DEFGHIJKL" once the leading blank is stripped. A word longer than the width is cut hard.
    std::size_t cut = rest.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    out.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  return out;
}

void AssignText(DbfField* f, const std::string& text) { f4assign(f, text.c_str()); }

// The attributes the browse paints its add/modify form in: the page and
// the shown-only values.
constexpr int kFormPageAttr = 23, kFormValueAttr = 31;

// The whole form again: its page, its shown-only values (the source, the
// number, the account's name) and its fields, after a check or a key
// routine has changed what they show.
void RedisplayForm() {
  // Does nothing while no form window is open. The window selected before is selected again
  // afterwards, because callers may be drawing elsewhere.
  if (BrowseDefinition* b = Browse(); b && b->formWindow >= 0) {
    int r = w4select(b->formWindow);
    wyswietl_edit_window_modify(b, b->formWindow, kFormPageAttr, kFormValueAttr);
    EntryDisplayWindow(b->formWindow);
    w4select(r);
  }
}

}  // namespace

// ---- checks ------------------------------------------------------------------------------

int LedgerMonthDays(int month, int year) { return DaysOfMonth(year, month); }

// The month is tested first, so the day count is asked only for months 1 to 12. For 30, 2, 2023
// the message shows 30-02-2023 and the answer is -1.
int ValidateEntryDate(int day, int month, int year) {
  if (month >= 1 && month <= 12 && day >= 1 && day <= LedgerMonthDays(month, year)) return 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
  MessageWindow(kMwError, MSGID(kMsgBadDate), text, nullptr);
  return -1;
}

// Answers 0 to accept and 1 to refuse, as the other field checks here do.
int ValidLedgerMonth(EntryField* field) {
  LedgerScreen* s = Screen();
  int month = *static_cast<int*>(field->data);
  bool ok = month >= 1 && month <= 12;
  // A new entry may not go into a month before that of the latest entry unless the screen is
  // unlocked. With the latest entry in May, 4 is refused while 5 and 6 pass. Existing entries are
  // free of this rule.
  if (ok && s && Adding() && !s->unlocked && month < s->lastMonth) ok = false;
  if (!ok) {
    Uwaga(MSGID(kMsgBadMonth));
    return 1;
  }
  // ValidLedgerDay and the completion hooks build the date from this value, so it has to be right
  // before the day is checked.
  if (s) s->formMonth = month;
  return 0;
}

int ValidLedgerDay(EntryField* field) {
  LedgerScreen* s = Screen();
  // While an existing entry is modified the day passes unchecked here, and the ledger's date field
  // keeps its stored value; CompleteLedgerEdit checks and assigns the new date on saving.
  if (!s || !Adding()) return 0;
  int day = *static_cast<int*>(field->data);
  int year = WorkingYear();
  if (day < 1 || day > LedgerMonthDays(s->formMonth, year)) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, s->formMonth, year);
    MessageWindow(kMwError, MSGID(kMsgBadDate), text, nullptr);
    return 1;
  }
  // Only the latest entry's own month needs the day compared, since ValidLedgerMonth has refused
  // the earlier months. The same day as the latest entry passes.
  if (!s->unlocked && s->formMonth == s->lastMonth && day < s->lastDay) {
    Uwaga(MSGID(kMsgEarlierDate));
    return 1;
  }
  s->formDay = day;
  char date[9];
  DateOf(day, s->formMonth, year, date);
  f4assign(LedgerField(kLedgerDat), date);
  // The due date follows the entry date each time the day is accepted for a new entry, so a due
  // date typed before returning to the day is replaced. Nine bytes take the terminator along.
  std::memcpy(s->dueDate, date, 9);
  RedisplayForm();
  return 0;
}

// An empty number is refused whatever the options say. A number already in use only brings
// messages and a question, and the user may keep it.
int CheckLedgerDocumentNumber(EntryField* field) {
  DbfField* num = LedgerField(kLedgerNum);
  std::string typed = FieldText(num);
  if (typed.empty()) {
    Uwaga(MSGID(kMsgEmptyField));
    return 1;
  }
  if (MainOptions.checkLedgerNumbers == 'N') return 0;
  DbfTable* t = LedgerTable();
  // Record numbers start at 1, so 0 excludes no record for a new entry, while a modified entry
  // must not be reported as a duplicate of itself.
  int32_t self = Adding() ? 0 : d4recno(t);
  // The key is copied at full field width before the search, because num reads the current record
  // and changes with every seek and skip. The full width also keeps the comparison exact: 12
  // padded with blanks does not match 123.
  std::string key(f4ptr(num), f4len(num));
  int finds = 0;
  {
    // The inner block ends this object's scope before the question is asked, so the search is
    // closed by the time the user answers.
    KeepRecord keep(LedgerTable());
    d4tag_select(t, LedgerTag(kLedgerTagNumber));
    int rc = d4seek(t, key.c_str());
    // Equal numbers stand next to each other in this tag, so the walk goes from the first match to
    // the first different key, the end of the table or a failed skip.
    while (rc == 0 && !d4eof(t) && std::memcmp(f4ptr(num), key.data(), key.size()) == 0) {
      // Entries with a nonzero Zrk are passed over silently and do not count towards the total
      // shown at the end.
      if (d4recno(t) != self && f4int(LedgerField(kLedgerZrk)) == 0) {
        const char* head = PrintfQStr(MSGID(finds == 0 ? kMsgNumberExists : kMsgNumberAgain), typed.c_str());
        // Copied into a string of its own, since more formatting calls follow before the message
        // is shown.
        std::string headCopy = head;
        std::string date = DateFmtQStr(f4ptr(LedgerField(kLedgerDat)), "DD-MM-CCYY");
        std::string entry = PrintfQStr(MSGID(kMsgNumberEntry), f4int(LedgerField(kLedgerLpo)), date.c_str());
        std::string na1 = FieldText(LedgerField(kLedgerNa1)), na2 = FieldText(LedgerField(kLedgerNa2));
        std::string op = FieldText(LedgerField(kLedgerOp1));
        std::string op2 = FieldText(LedgerField(kLedgerOp2));
        if (!op2.empty()) op += (op.empty() ? "" : " ") + op2;
        char opis[64], koszty[40];
        std::snprintf(opis, sizeof opis, "opis: %s", op.c_str());
        // The costs shown are the sum of four amount fields, so a duplicate can be recognised by
        // its total as well as by its date and contractor.
        double costs = f4double(LedgerField(kLedgerZak)) + f4double(LedgerField(kLedgerUbo)) +
                       f4double(LedgerField(kLedgerWyn)) + f4double(LedgerField(kLedgerInn));
        std::snprintf(koszty, sizeof koszty, "koszty: %11.2f", costs);
        MessageWindow(kMwInfo, headCopy.c_str(), entry.c_str(), na1.c_str(), na2.c_str(), opis, koszty, nullptr);
        ++finds;
      }
      if (d4skip(t, 1) != 0) break;
    }
  }
  if (finds == 0) return 0;
  std::string count = PrintfQStr(MSGID(kMsgNumberCount), typed.c_str(), finds);
  int answer = MessageWindow(kMwQuestion | kMwYesEsc, count.c_str(), MSGID(kMsgCorrectNumber), nullptr);
  // T means the user wants to correct the number, so the check refuses it. Any other answer
  // accepts the duplicate.
  if (answer == 'T' || answer == 't') return 1;
  // A key other than Esc that closed the question is passed on, so what the user typed ahead is
  // not lost.
  if (answer != kKeyEsc && answer != 0) PushKeyMessage(answer, 1);
  (void)field;
  return 0;
}

int ValidLedgerAccount(EntryField* field) {
  LedgerScreen* s = Screen();
  long record = 0;
  // Starts empty, so if the lookup writes no name the form does not go on showing that of the
  // previous account.
  char name[35] = {};
  int rc = ValidAccountField(field, LedgerField(kLedgerKon), &record, name);
  if (s) std::snprintf(s->accountName, sizeof s->accountName, "%s", name);
  RedisplayForm();
  return rc == 0 ? 0 : 1;
}

// ---- key routines ------------------------------------------------------------------------

int LedgerSkipOnceKey(EntryField*, char*, long) {
  LedgerScreen* s = Screen();
  // PrepareNewLedgerEntry sets the flag. The status field is reached first, answers Enter without
  // waiting and clears the flag; the month field then finds it clear and reads the keyboard. A new
  // entry thus starts at the month, and going back to the status opens its menu.
  if (s && s->skipStatus && Adding()) {
    s->skipStatus = 0;
    return kKeyEnter;
  }
  return g4char();
}

int LedgerStatusKey(EntryField* field, char* buffer, long value) {
  LedgerScreen* s = Screen();
  if (s && s->skipStatus && Adding()) return LedgerSkipOnceKey(field, buffer, value);
  // An entry that came from depreciation keeps its status: the field is left at once and no menu
  // opens.
  if (f4int(LedgerField(kLedgerZrk)) == kSourceDepreciation) return kKeyEnter;
  char status = f4char(LedgerField(kLedgerAnu));
  int start = status == 'A' ? 2 : status == 'K' ? 3 : 1;
  // The three choices stand at indexes 1 to 3, in the order of the codes below. The start
  // position, this list and the codes must change together.
  static const char* const pick[] = {"3. KOREKTA KOSZTÓW"_cp, LedgerStatusTexts[0], LedgerStatusTexts[1],
                                     LedgerStatusTexts[2], nullptr};
  int chosen = get_menu_function(" WYBIERZ ", pick, start, 8, 8);
  if (chosen < 0) return kKeyEsc;
  const char codes[] = {' ', 'A', 'K'};
  // The menu counts from 1 and the codes from 0: choice 2 stores A, choice 3 stores K and choice 1
  // a blank.
  f4assign_char(LedgerField(kLedgerAnu), codes[chosen - 1]);
  if (s) {
    SetStatusText(s, codes[chosen - 1]);
    // The buffer's own length limits the copy, so its terminator stays in place.
    std::memcpy(buffer, s->statusText, std::strlen(buffer));
  }
  return kKeyEnter;
}

// Replaces the typed amount by a share of it and leaves the field as if Enter had been pressed.
// For 250.00, F5 gives 50.00 and F6 gives 187.50.
int LedgerPercentKeys(EntryField* field, char* buffer, long) {
  set_fun_help("F5", "20%", 6);
  set_fun_help("F6", "75%", 7);
  int key = g4char();
  if (key == kKeyF5 || key == kKeyF6) {
    double* value = static_cast<double*>(field->data);
    // The amount is taken from the edit buffer, which holds what is being typed, and not from the
    // field's value.
    double typed = std::atof(QuickStr(buffer, -1, kQsTrimLeft | kQsTrimRight));
    *value = ROUND(typed * (key == kKeyF5 ? 0.20 : 0.75), 2);
    int len = static_cast<int>(std::strlen(buffer));
    char text[64];
    std::snprintf(text, sizeof text, "%*.2f", len, *value);
    // The result goes into both the value and the buffer, right-aligned to the buffer's length.
    // The copy leaves out the terminator, so the buffer keeps its length.
    std::memcpy(buffer, text, static_cast<std::size_t>(len));
    key = kKeyEnter;
  }
  if (key != kKeyF5 && key != kKeyF6) {
    remove_fun_help("F5");
    remove_fun_help("F6");
  }
  return key;
}

// Reads the contractors' current record, so the table must be open and positioned first. The
// caller closes it afterwards.
void CopyContractorToLedgerEntry() {
  LedgerScreen* s = Screen();
  TableBinding& c = ContractorsBinding;
  // The name fills at most two lines of 35 characters and the street two of 32; whatever is longer
  // is lost in the entry.
  auto name = Wrap(FieldText(c.fields[1]), 35, 2);
  auto name2 = Wrap(FieldText(c.fields[2]), 35, 2);
  auto street = Wrap(FieldText(c.fields[6]), 32, 2);
  AssignText(LedgerField(kLedgerNa1), name[0]);
  AssignText(LedgerField(kLedgerNa2), name[1]);
  AssignText(LedgerField(kLedgerNa3), name2[0]);
  AssignText(LedgerField(kLedgerNa4), name2[1]);
  AssignText(LedgerField(kLedgerUl1), street[0]);
  AssignText(LedgerField(kLedgerUl2), street[1]);
  std::string town = FieldText(c.fields[3]);
  std::string miasto = FieldText(c.fields[5]);
  if (!town.empty() && !miasto.empty()) town += ' ';
  AssignText(LedgerField(kLedgerMia), town + miasto);
  f4assign_n(LedgerField(kLedgerOp1), f4ptr(c.fields[28]), f4len(c.fields[28]));
  f4assign_n(LedgerField(kLedgerOp2), f4ptr(c.fields[29]), f4len(c.fields[29]));
  // The address is now filled, so LedgerAddressSkipKey may pass the cursor over it.
  if (s) s->skipAddress = 1;
}

namespace {

// Keeps the buffer's length: a shorter name is padded with blanks, a longer one is cut, and the
// terminator is not touched.
void PutNameIntoBuffer(char* buffer, DbfField* name) {
  std::size_t len = std::strlen(buffer);
  std::string n(f4ptr(name), f4len(name));
  n.resize(len, ' ');
  std::memcpy(buffer, n.data(), len);
}

void CloseContractors() {
  if (ContractorsBinding.table) d4close(ContractorsBinding.table);
  // The pointer is cleared because both contractor routines test it after opening; a stale one
  // would pass for an open table.
  ContractorsBinding.table = nullptr;
}

}  // namespace

// Mode 0 serves the ledger form and fills the whole address from the list. Any other mode puts
// just the contractor's name into the buffer and does not offer F6.
int LedgerContractorKeys(EntryField* field, char* buffer, long mode) {
  set_fun_help("F4", "Lista", 4);
  if (mode == 0) set_fun_help("F6", "GUS wg NIP", 5);
  int key = g4char();
  if (key == kKeyF6 && mode == 0) return FillLedgerEntryFromGus(field, buffer);
  if (key == kKeyF4) {
    // Noted before the table and its list are opened, so that the cursor returns to the caller's
    // window whether or not a contractor was picked.
    int window = Desktop.currentWindow;
    if (OpenContractorsTable(0) == 0 && ContractorsBinding.table) {
      if (ContractorPickList(5) == 0) {
        if (mode == 0) {
          CopyContractorToLedgerEntry();
          PutNameIntoBuffer(buffer, LedgerField(kLedgerNa1));
        } else {
          PutNameIntoBuffer(buffer, ContractorsBinding.fields[1]);
        }
      }
    }
    CloseContractors();
    w4select(window);
    if (mode == 0) RedisplayForm();
    (void)field;
    return -1;
  }
  remove_fun_help("F4");
  remove_fun_help("F6");
  return key;
}

// Lets the user type a contractor's code where the name belongs. It never refuses the field: a
// code that is not found simply stays there as the name.
int ValidLedgerContractorCode(EntryField* field) {
  long mode = field->keyValue;
  char* text = field->kind == 'C' && field->dataLength > 0 ? static_cast<char*>(field->data) : nullptr;
  if (!text) return 0;
  std::string typed = Trim(text, static_cast<std::size_t>(field->dataLength));
  // Only one to five characters are tried as a code; longer text is taken as a name and spares
  // opening the table.
  if (typed.empty() || typed.size() > 5) return 0;
  if (OpenContractorsTable(0) == 0 && ContractorsBinding.table) {
    std::string code = typed;
    // The cast matters for Polish letters: in the code page they lie above 127, and a negative
    // char is not a valid argument for toupper.
    for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (SeekContractorByCode(code.c_str()) == 0) {
      if (mode == 0) {
        CopyContractorToLedgerEntry();
      } else {
        std::string n(f4ptr(ContractorsBinding.fields[1]), f4len(ContractorsBinding.fields[1]));
        n.resize(static_cast<std::size_t>(field->dataLength), ' ');
        // Fills exactly the field's data length and writes no terminator.
        std::memcpy(text, n.data(), n.size());
      }
    }
  }
  CloseContractors();
  if (mode == 0) RedisplayForm();
  return 0;
}

int LedgerAddressSkipKey(EntryField*, char*, long clearing) {
  LedgerScreen* s = Screen();
  // After a contractor is copied, the second to fourth name lines, the town and the first street
  // line each answer Enter by themselves. The first street line is defined with a nonzero call
  // value and clears the flag, so the cursor stops at the second one and the address can be edited
  // on a later pass.
  if (s && s->skipAddress) {
    if (clearing) s->skipAddress = 0;
    return kKeyEnter;
  }
  return g4char();
}

namespace {

// The NIP of the lookup: only a valid Polish NIP passes.
int ValidGusNip(EntryField* field) {
  const char* text = static_cast<const char*>(field->data);
  if (CheckNipText(QuickStr(text, field->dataLength, kQsTrimRight | kQsTrimLeft)) == 0) return 0;
  Uwaga(MSGID(20020));
  return 1;
}

}  // namespace

// Asks for a NIP, looks it up and writes name and address into the entry. A new entry is filled at
// once, while an existing one shows its stored data beside the fetched data first. Giving up or
// finding nothing answers -1 and leaves the ledger fields as they were.
int FillLedgerEntryFromGus(EntryField*, char* buffer) {
  int previous = w4select(-1);
  char nip[14];
  // Thirteen places hold the ten digits of a NIP together with its three hyphens.
  std::memset(nip, ' ', 13);
  nip[13] = 0;
  // Preset to Esc, so a window that cannot be opened counts as giving up.
  int key = kKeyEsc;
  int window = DefineAutoModyfikacjaWindow(13, 22, 3, 35, nullptr);
  if (window >= 0) {
    w4activate(window);
    w4(0, 1, "Wpisz NIP");
    g4(0, 12, nip);
    g4width(13, 13);
    g4upper();
    g4valid(ValidGusNip);
    set_fun_help("F2", "Zapisz", 1);
    key = g4read();
    remove_fun_help("F2");
    w4close(window);
  }
  w4select(previous);
  if (key != kKeyF2) return -1;
  std::string typed = Trim(nip, 13);
  std::vector<char> number(typed.begin(), typed.end());
  number.push_back(0);
  unsigned char* answer = nullptr;
  if (SearchGusByNip(number.data(), &answer) <= 0) {
    w4select(previous);
    RedisplayForm();
    return -1;
  }
  GusMailingAddress a;
  GusAddressOf(answer, &a);
  // Freed only once the address has been taken out of it; everything below works on that result.
  free_mem(&answer);
  auto name = Wrap(a.name, 35, 4);
  std::string town = TrimStringsToQStr_(a.postalCode.c_str(), a.postOffice.c_str(), nullptr);
  town = town.substr(0, 32);
  auto street = Wrap(a.streetLine, 32, 2);
  name.resize(4);
  street.resize(2);
  auto padded = [](std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
  };
  // Each line is padded to its field's full width, so that the edit buffers made from them have
  // room for longer corrections.
  std::string lines[7] = {padded(name[0], 35), padded(name[1], 35), padded(name[2], 35), padded(name[3], 35),
                          padded(town, 32),    padded(street[0], 32), padded(street[1], 32)};
  int answerKey = 0;
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->modifying) {
    // Esc is preset here as well: if the comparison window does not open, the stored address is
    // not overwritten.
    answerKey = kKeyEsc;
    int w = DefineOpcjeWindow(8, 1, 14, 78, "Dane pobrane z GUS", nullptr, 0, 1);
    if (w >= 0) {
      w4select(w);
      w4activate(w);
      w4(1, 0, "nazwa QUILLANER:");
      w4(1, 41, "nazwa GUS:");
      const int stored[7] = {kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4, kLedgerMia, kLedgerUl1, kLedgerUl2};
      w4(6, 0, "adres QUILLANER:");
      w4(6, 41, "adres GUS:");
      std::vector<std::vector<char>> edits;
      for (int i = 0; i < 7; ++i) {
        // The four name lines take rows 2 to 5 and the three address lines rows 7 to 9, leaving
        // row 6 for the address headings.
        int row = i < 4 ? 2 + i : 3 + i;
        w4(row, 1, FieldText(LedgerField(stored[i])).c_str());
        edits.emplace_back(lines[i].begin(), lines[i].end());
        edits.back().push_back(0);
      }
      // A second loop, because the entry fields keep pointers into these buffers; they are handed
      // out only when the list has stopped growing.
      for (int i = 0; i < 7; ++i) {
        int row = i < 4 ? 2 + i : 3 + i;
        g4(row, 41, edits[static_cast<std::size_t>(i)].data());
        g4width(i < 4 ? 35 : 32, static_cast<int>(lines[i].size()));
      }
      w4centre(11, "[F2]-przepisz");
      answerKey = g4read();
      // Read back before the window closes, so corrections typed in the right-hand column are what
      // F2 stores.
      for (int i = 0; i < 7; ++i) lines[i] = edits[static_cast<std::size_t>(i)].data();
      w4deactivate(w);
      w4close(w);
    }
    w4select(previous);
    if (answerKey != kKeyF2) {
      RedisplayForm();
      // Esc becomes -1, while any other key that ended the comparison is returned for the caller
      // to act on.
      return answerKey == kKeyEsc ? -1 : answerKey;
    }
  }
  const int targets[7] = {kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4, kLedgerMia, kLedgerUl1, kLedgerUl2};
  for (int i = 0; i < 7; ++i) AssignText(LedgerField(targets[i]), Trim(lines[i].c_str(), lines[i].size()));
  // The first name line is the field being edited, so its buffer has to show the new text too. A
  // null buffer is allowed.
  if (buffer) {
    std::size_t len = std::strlen(buffer);
    std::string first = FieldText(LedgerField(kLedgerNa1));
    first.resize(len, ' ');
    std::memcpy(buffer, first.data(), len);
  }
  w4select(previous);
  RedisplayForm();
  return 0x4A00;
}

// ---- the form ----------------------------------------------------------------------------

void DefineLedgerForm(EditCtrlDefinition* table, int bytes, int withResearch) {
  LedgerScreen* s = Screen();
  ResetEditCtrlDefinition(table, bytes);
  // The status and account controls edit these screen texts in place, so both get their full
  // length before the controls are defined.
  SetStatusText(s, ' ');
  std::memset(s->accountText, ' ', kLedgerAccountTextLength);
  s->accountText[kLedgerAccountTextLength] = 0;
  EditCtrlDefinition* c = DefineEditCtrl(0, 8, s->statusText, kEditTextInPlace);
  c->call = LedgerStatusKey;
  c = DefineEditCtrl(1, 8, &s->formMonth, kEditInt);
  c->picture = "99";
  c->call = LedgerSkipOnceKey;
  c->valid = ValidLedgerMonth;
  c = DefineEditCtrl(2, 8, &s->formDay, kEditInt);
  c->picture = "99";
  c->valid = ValidLedgerDay;
  DefineEditCtrl(3, 8, LedgerFieldSlot(kLedgerNum), kEditField)->valid = CheckLedgerDocumentNumber;
  c = DefineEditCtrl(4, 8, LedgerFieldSlot(kLedgerNa1), kEditField);
  c->call = LedgerContractorKeys;
  c->callValue = 0;
  c->valid = ValidLedgerContractorCode;
  int skipped[] = {kLedgerNa2, kLedgerNa3, kLedgerNa4, kLedgerMia};
  for (int i = 0; i < 4; ++i) DefineEditCtrl(5 + i, 8, LedgerFieldSlot(skipped[i]), kEditField)->call = LedgerAddressSkipKey;
  c = DefineEditCtrl(9, 8, LedgerFieldSlot(kLedgerUl1), kEditField);
  c->call = LedgerAddressSkipKey;
  // Marks the last of the skipped address fields: passing it clears the skip flag.
  c->callValue = 1;
  DefineEditCtrl(10, 8, LedgerFieldSlot(kLedgerUl2), kEditField);
  c = DefineEditCtrl(11, 8, LedgerFieldSlot(kLedgerOp1), kEditField);
  c->call = EventDescriptionListKey;
  c->callValue = 0;
  c->valid = ValidEventDescriptionCode;
  DefineEditCtrl(12, 8, LedgerFieldSlot(kLedgerOp2), kEditField);
  c = DefineEditCtrl(13, 13, s->accountText, kEditTextInPlace);
  c->picture = "999-9999";
  c->call = AccountListKey;
  c->valid = ValidLedgerAccount;
  DefineEditCtrl(2, 64, LedgerFieldSlot(kLedgerPsp), kEditField);
  DefineEditCtrl(3, 64, LedgerFieldSlot(kLedgerPop), kEditField);
  DefineEditCtrl(5, 64, LedgerFieldSlot(kLedgerZak), kEditField);
  DefineEditCtrl(6, 64, LedgerFieldSlot(kLedgerUbo), kEditField);
  DefineEditCtrl(8, 64, LedgerFieldSlot(kLedgerWyn), kEditField);
  DefineEditCtrl(9, 64, LedgerFieldSlot(kLedgerInn), kEditField)->call = LedgerPercentKeys;
  c = DefineEditCtrl(11, 64, LedgerFieldSlot(kLedgerZap), kEditField | kEditUpper);
  c->call = wybierz_tak_nie;
  c = DefineEditCtrl(12, 64, s->dueDate, kEditDate);
  c->picture = "DD-MM/YY";
  c->valid = test_daty;
  DefineEditCtrl(13, 54, LedgerFieldSlot(kLedgerK15), kEditField);
  DefineEditCtrl(14, 54, LedgerFieldSlot(kLedgerUwa), kEditField);
  // Row 15 exists only when the caller asks for the two research fields.
  if (withResearch) {
    DefineEditCtrl(15, 13, LedgerFieldSlot(kLedgerRe1), kEditField);
    DefineEditCtrl(15, 64, LedgerFieldSlot(kLedgerRe2), kEditField);
  }
}

// ---- the hooks ---------------------------------------------------------------------------

int PrepareNewLedgerEntry() {
  LedgerScreen* s = Screen();
  if (!s) return -1;
  DbfTable* t = LedgerTable();
  descriptionTarget1 = LedgerField(kLedgerOp1);
  descriptionTarget2 = LedgerField(kLedgerOp2);
  s->skipStatus = 1;
  s->skipAddress = 0;
  // Must come before the proposals below: month, day, entry date and due date all start from the
  // latest entry's date.
  LatestDate(s);
  s->formMonth = s->lastMonth;
  s->formDay = s->lastDay;
  long number = NextEntryNumber();
  // A failed search still lets the form open with 1, since this number is only a proposal.
  // NumberNewLedgerEntry determines it again on saving and refuses there.
  if (number < 0) number = 1;
  f4assign_long(LedgerField(kLedgerRec), d4reccount(t) + 1);
  f4assign_long(LedgerField(kLedgerLpo), number);
  std::memset(s->accountText, ' ', kLedgerAccountTextLength);
  s->accountName[0] = 0;
  f4assign(LedgerField(kLedgerZap), "T");
  char date[9];
  DateOf(s->formDay, s->formMonth, WorkingYear(), date);
  f4assign(LedgerField(kLedgerDat), date);
  std::memcpy(s->dueDate, date, 9);
  f4assign(LedgerField(kLedgerAnu), " ");
  SetStatusText(s, ' ');
  // Cleared after the last assignment, so the proposals alone do not leave the record marked as
  // changed.
  t->recordChanged = 0;
  return 0;
}

// Another station may have saved an entry while the form was open: if 57 was proposed and has
// since been used, this gives 58. It takes no lock itself, so the number holds only while the
// caller keeps the ledger locked through the append.
int NumberNewLedgerEntry() {
  DbfTable* t = LedgerTable();
  long number = NextEntryNumber();
  if (number < 0) return -1;
  f4assign_long(LedgerField(kLedgerRec), d4reccount(t) + 1);
  f4assign_long(LedgerField(kLedgerLpo), number);
  t->recordChanged = 0;
  return 0;
}

int CompleteNewLedgerEntry(int) {
  LedgerScreen* s = Screen();
  if (!s) return -1;
  DbfTable* t = LedgerTable();
  // A form left with F2 from another field did not pass the number's check.
  if (FieldText(LedgerField(kLedgerNum)).empty()) {
    Uwaga(MSGID(kMsgEmptyField));
    return -1;
  }
  // Numbering comes before the date check and the month's marking, so a positioning error stops
  // the save with no month marked stale.
  if (NumberNewLedgerEntry() != 0) return -1;
  if (ValidateEntryDate(s->formDay, s->formMonth, WorkingYear()) != 0) return -1;
  // Marked before the entry is written: if this fails nothing is saved, and totals that lack the
  // entry cannot pass for current.
  if (MarkLedgerMonthStale(s->formMonth) != 0) return -1;
  if (s->formDay > s->lastDay) s->lastDay = s->formDay;
  char date[9];
  DateOf(s->formDay, s->formMonth, WorkingYear(), date);
  // Assigned again from the form's day and month, because the month may have changed without the
  // day field being passed afterwards.
  f4assign(LedgerField(kLedgerDat), date);
  // The due date is stored as a day number, with 0 for a date that is blank or cannot be read.
  f4assign_long(LedgerField(kLedgerRel), date4long(s->dueDate) > 0 ? date4long(s->dueDate) : 0);
  t->recordChanged = 0;
  return 0;
}

int AfterLedgerAppend() {
  LedgerScreen* s = Screen();
  int source = f4int(LedgerField(kLedgerZrk));
  // Under the cash method, entries from sales, purchases and secondary sales do not go on to the
  // payments, even when Zap holds T.
  if (s && s->cashMethod &&
      (source == kSourceSales || source == kSourcePurchases || source == kSourceSecondarySales))
    return 0;
  if (f4char(LedgerField(kLedgerZap)) == 'T') LedgerPayments(1);
  return 0;
}

void BeginLedgerEdit() {
  LedgerScreen* s = Screen();
  if (!s) return;
  descriptionTarget1 = LedgerField(kLedgerOp1);
  descriptionTarget2 = LedgerField(kLedgerOp2);
  s->skipStatus = 0;
  s->skipAddress = 0;
  const char* d = f4ptr(LedgerField(kLedgerDat));
  s->formDay = date4day(d);
  // The original month is kept beside the editable one, so that CompleteLedgerEdit can tell
  // whether the entry has moved.
  s->formMonth = s->oldMonth = date4month(d);
  long due = f4long(LedgerField(kLedgerRel));
  date4assign(s->dueDate, due);
  s->dueDate[8] = 0;
  char number[16] = {};
  AccountNumberByRecord(number, sizeof number, LedgerField(kLedgerKon));
  std::memset(s->accountText, ' ', kLedgerAccountTextLength);
  std::size_t n = std::strlen(number);
  // The number is laid over a blank field and capped at its length, so a short number leaves
  // trailing blanks and a long one cannot run past the buffer.
  std::memcpy(s->accountText, number, std::min<std::size_t>(n, kLedgerAccountTextLength));
  s->accountName[0] = 0;
  // An entry without an account shows no name. Otherwise the name comes from the record the
  // accounts stand on, so this has to follow the lookup of the account number.
  if (f4long(LedgerField(kLedgerKon)) != 0 && AccountsBinding.fields[0])
    std::snprintf(s->accountName, sizeof s->accountName, "%s", FieldText(AccountsBinding.fields[0]).c_str());
  SetStatusText(s, f4char(LedgerField(kLedgerAnu)));
}

int LedgerEditCancelled() {
  Informacja(MSGID(kMsgNotSaved));
  return 0;
}

// A refused date answers 1, as does a missing screen; a month that cannot be marked answers -1.
int CompleteLedgerEdit() {
  LedgerScreen* s = Screen();
  if (!s) return 1;
  const char* d = f4ptr(LedgerField(kLedgerDat));
  // The entry keeps the year of its stored date, and the working year serves only when that date
  // is blank. Year and month must be read before the new date is assigned, because d points into
  // the field.
  int year = date4year(d) > 0 ? date4year(d) : WorkingYear();
  if (ValidateEntryDate(s->formDay, s->formMonth, year) != 0) return 1;
  if (date4month(d) != s->lastMonth) Uwaga(MSGID(kMsgAdvanceChange));
  char date[9];
  DateOf(s->formDay, s->formMonth, year, date);
  f4assign(LedgerField(kLedgerDat), date);
  f4assign_long(LedgerField(kLedgerRel), date4long(s->dueDate) > 0 ? date4long(s->dueDate) : 0);
  if (MarkLedgerMonthStale(s->formMonth) != 0) return -1;
  // An entry moved from March to May changes the totals of both months, so May is marked first and
  // then March. With the month unchanged one marking is enough.
  if (s->oldMonth != s->formMonth && MarkLedgerMonthStale(s->oldMonth) != 0) return -1;
  return 0;
}

// The changed number and date go into the source document and the cash row
// posted to the entry.
int AfterLedgerEdit() { return PropagateLedgerEntry(1) == 0 ? 0 : -1; }
