// Validators of entry fields, the working date and text helpers, the choice
// popup and option items, code lists, the uniqueness test and the
// coded-field lookup over a card file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screendef.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using uitest::UiScreen;

// Runs entry-field validators, date and text helpers, menus and the coded-field lookup on the
// headless console. The routines wait for keys, so a test first queues its whole key script and
// then makes the call that consumes it; a queued snapshot key saves the screen in between, and
// Shown searches those saved screens afterwards. Snapshots pile up within a test, so loops clear
// them before each case, or an earlier message would satisfy a later check. The second fixture
// adds a small indexed table to the first one. Callbacks are plain functions without a context
// argument, so they reach that table and report back through globals.
bool Shown(const std::string& utf8) {
  for (const std::string& s : Snapshots())
    if (s.find(utf8) != std::string::npos) return true;
  return false;
}

// Every test starts with a current blank window, so that boxes and menus have something to draw
// over.
class Validators : public UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    uitest::DeskWindow();
  }
  void TearDown() override {
    // Checked before the base TearDown, which clears the script.
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
    UiScreen::TearDown();
  }
};

// An entry field record as the field editor hands it to a validator.
EntryField FieldOf(char kind, void* data, int length = 0) {
  // Value-initialised, so every member not set below is zero or null when the validator reads it.
  EntryField f{};
  f.kind = kind;
  f.data = data;
  f.dataLength = length;
  return f;
}

TEST_F(Validators, EachValidatorAcceptsItsRangeAndRefusesWithItsMessage) {
  // 2024 is a leap year and 2023 is not, so 29 February separates a real date from an impossible
  // one. The empty date is eight blanks, not a zero-length string.
  char good[9] = "20240229", bad[9] = "20230229", empty[9] = "        ";
  char blank[6] = "     ", text[6] = "ab   ";
  int i0 = 0, i1 = 1, i4 = 4, i5 = 5, i12 = 12, i13 = 13;
  double dNeg = -0.5, dZero = 0, dPos = 0.01;
  struct Case {
    EntryValidRoutine routine;
    EntryField field;
    bool accepted;
    const char* message;
  };
  // The values sit on the edges of each range: quarters 1 and 4 pass while 0 and 5 fail, month 12
  // passes while 13 fails. Zero tells the two amount validators apart: valid_wart_dodat refuses
  // it, valid_wart_nieujemna takes it.
  const Case cases[] = {
      {test_daty, FieldOf('D', good, 8), true, nullptr},
      {test_daty, FieldOf('D', empty, 8), true, nullptr},
      {test_daty, FieldOf('D', bad, 8), false, "Nielegalna data !"},
      {test_daty_niepustej, FieldOf('D', empty, 8), false, "Pole nie może być puste."},
      {test_daty_niepustej, FieldOf('D', good, 8), true, nullptr},
      {valid_empty_get, FieldOf('C', blank, 5), false, "Pole nie może być puste."},
      {valid_empty_get, FieldOf('C', text, 5), true, nullptr},
      {valid_int_kwartal, FieldOf('i', &i0), false, "Nielegalny kwartał !"},
      {valid_int_kwartal, FieldOf('i', &i1), true, nullptr},
      {valid_int_kwartal, FieldOf('i', &i4), true, nullptr},
      {valid_int_kwartal, FieldOf('i', &i5), false, "Nielegalny kwartał !"},
      {valid_int_month, FieldOf('i', &i12), true, nullptr},
      {valid_int_month, FieldOf('i', &i13), false, "Nielegalny miesiąc !"},
      {valid_wart_dodat, FieldOf('d', &dZero), false, "Wartość musi być większa od zera."},
      {valid_wart_dodat, FieldOf('d', &dPos), true, nullptr},
      {valid_wart_nieujemna, FieldOf('d', &dZero), true, nullptr},
      {valid_wart_nieujemna, FieldOf('d', &dNeg), false, "Wartość nie może być mniejsza od zera."},
  };
  for (const Case& c : cases) {
    Snapshots().clear();
    // Only a refusal opens a box that reads keys. Queued for an accepted case, these two would
    // stay in the script and upset the next one. The snapshot must come before Esc, which closes
    // the box.
    if (!c.accepted) {
      Snap();
      Key(kKeyEsc);
    }
    // The routine takes a pointer to a non-const record, so it gets a copy of the const table
    // entry.
    EntryField f = c.field;
    int r = c.routine(&f);
    // A validator answers 0 to accept; the pointer difference is the index of the case.
    EXPECT_EQ(r == 0, c.accepted) << "case " << (&c - cases);
    if (c.message) {
      EXPECT_TRUE(Shown(c.message)) << "case " << (&c - cases);
    }
  }
  // The refused date is shown as typed.
  Snapshots().clear();
  Snap();
  Key(kKeyEsc);
  EntryField f = FieldOf('D', bad, 8);
  test_daty(&f);
  // The stored 20230229 appears as day 29, month 02 and a two-digit year 23.
  EXPECT_TRUE(Shown("29-02/23"));
}

TEST_F(Validators, AValidatorOfAFormRefusesBadInputAndKeepsTheField) {
  int month = 1;
  EditCtrlDefinition edits[1];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 0, &month, kEditInt)->valid = valid_int_month;
  int w = w4define(3, 3, 6, 40);
  w4activate(w);
  // The whole dialogue is queued before the form runs: 13 and Enter are refused, the box is
  // photographed and closed, then 7 and Enter are accepted.
  Type("13");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Type("7");         // the cursor is back at the start and the field is retyped
  Key(kKeyEnter);
  EXPECT_EQ(build_get_struct(2, edits, 112), kKeyEnter);
  EXPECT_TRUE(Shown("Nielegalny miesiąc !"));
  // Exactly 7: nothing of the refused 13 is left in the field.
  EXPECT_EQ(month, 7);
}

TEST_F(Validators, TheWorkingDateComesFromTheClockOrTheEnvironment) {
  // Nine bytes: the eight digits and the terminating zero.
  std::memcpy(env->workingDate, "20230615", 9);
  char today[9] = {};
  TodayAsDateText(today);
  // With 'N', argument 0 gives the stored working date and argument 1 still gives today; with 'T',
  // argument 0 gives today as well.
  env->dateFromClock = 'N';
  EXPECT_STREQ(get_cur_das(0), "20230615");
  EXPECT_STREQ(get_cur_das(1), today);
  env->dateFromClock = 'T';
  EXPECT_STREQ(get_cur_das(0), today);
  // Back to the stored date, from which the filter dates below follow.
  env->dateFromClock = 'N';
  // A filler that no date could produce, so an untouched buffer can be recognised.
  char d[9] = "xxxxxxxx";
  set_dzien_filter(1, d, 1);
  EXPECT_STREQ(d, "xxxxxxxx");   // active: left alone
  // The last argument picks the day: 1 gives the first of the working month, 0 the working date
  // itself.
  set_dzien_filter(0, d, 1);
  EXPECT_STREQ(d, "20230601");
  set_dzien_filter(0, d, 0);
  EXPECT_STREQ(d, "20230615");
  char s[9] = {};
  set_data_str(2024, 3, 5, s);
  EXPECT_STREQ(s, "20240305");
}

TEST_F(Validators, TextHelpersCompareCaseBlindAndSplitAmountsInWords) {
  // The length counts bytes; in the code page each Polish letter is one byte, so 4 covers the
  // whole word.
  EXPECT_EQ(cmp_str("Żółw"_cp, "ŻÓŁW"_cp, 4), 0);
  EXPECT_EQ(cmp_str("abc", "abd", 3), -1);
  EXPECT_EQ(cmp_str("abd", "ABC", 3), 1);
  // The difference lies in the third character, beyond the length of 2.
  EXPECT_EQ(cmp_str("abx", "aby", 2), 0);
  // Room for a line of 20 characters and its terminator.
  char l1[21], l2[21];
  pisz_slownie(l1, l2, "sto dwadzieścia trzy złote zero groszy"_cp, 20);
  // "sto dwadzieścia trzy" fills the 20 characters exactly. The rest has 18 with its leading blank
  // and is padded with two more.
  EXPECT_EQ(quiltest::Utf8(l1), "sto dwadzieścia trzy");
  EXPECT_EQ(quiltest::Utf8(l2), " złote zero groszy  ");   // a blank token may open a line
}

TEST_F(Validators, TheChoicePopupNumbersItsItemsAndF2ActsAsEnter) {
  // The first string is not counted as an item and the null pointer ends the list, so 13 strings
  // give 12 items and an answer equals the item's index in this array.
  static const char* const kList[] = {"Wybierz okres ", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                      "10", "11", "12", nullptr};
  EXPECT_EQ(PickListCount(kList), 12);
  struct Case {
    int start;
    std::vector<int> keys;
    int result;
  };
  // A start of 0 lands on the first item. Digits and letters choose at once, without Enter: nine
  // digits cover items 1 to 9, so 'b' is item 11. Esc answers -1.
  const Case cases[] = {
      {0, {kKeyEnter}, 1},
      {3, {kKeyEnter}, 3},
      {1, {'b'}, 11},      // items 10 to 12 have the hot keys 'a' to 'c'
      {1, {'c'}, 12},
      {1, {'9'}, 9},
      {5, {kKeyF2}, 5},
      {1, {kKeyEsc}, -1},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) Key(k);
    EXPECT_EQ(get_menu_function(nullptr, kList, c.start, -1, -1), c.result) << "case " << (&c - cases);
  }
  EXPECT_EQ(env->menuKeyRoutine, nullptr) << "the menu key routine is restored";
}

int g_option = 0;
// Records which item ran; its -1 is also what n4activate answers in the test below.
int Option(int parameter) {
  g_option = parameter;
  return -1;
}

// The last argument of n4item_menu selects the binding: 0 leaves the item without a hot key, 1
// adds a separator after it, 0x80 binds F2, and a letter binds itself.
TEST_F(Validators, OptionItemsBindTheirKeyAndMayAddASeparator) {
  int m = w4define(2, 2, 8, 30);
  int a = n4item_menu(" Pierwsza ", 0, 0, 10, Option, 0);
  int b = n4item_menu(" Druga ", 1, 0, 20, Option, 1);
  int c = n4item_menu(" Trzecia ", 3, 0, 30, Option, 0x80);
  int d = n4item_menu(" Czwarta ", 4, 0, 40, Option, 'Q');
  EXPECT_EQ(MenuItemAt(a)->hotKey, 0);
  EXPECT_EQ(MenuItemAt(c)->hotKey, kKeyF2);
  EXPECT_EQ(MenuItemAt(d)->hotKey, 'Q');
  EXPECT_EQ(MenuItemAt(a)->attr, 142);
  EXPECT_EQ(w4record(m)->selectedAttr, 126);
  // A blank item that the cursor skips follows the item with key 1.
  MenuItem* separator = MenuItemAt(MenuItemAt(b)->next);
  ASSERT_NE(separator, nullptr);
  EXPECT_STREQ(separator->text, " ");
  EXPECT_EQ(separator->skip, 1);
  // Row 2 is the gap left between " Druga " on row 1 and " Trzecia " on row 3.
  EXPECT_EQ(separator->row, 2);
  // From " Pierwsza " the first Down reaches " Druga " and the second " Trzecia ", whose parameter
  // is 30.
  Key(kKeyDown);
  Key(kKeyDown);    // passes over the separator
  Key(kKeyEnter);
  EXPECT_EQ(n4activate(m, 0, nullptr, nullptr, 1), -1);
  EXPECT_EQ(g_option, 30);
  // The lower-case letter matches the hot key 'Q' and runs the item without Enter.
  Key('q');
  EXPECT_EQ(n4activate(m, 0, nullptr, nullptr, 1), -1);
  EXPECT_EQ(g_option, 40);
}

// The answer is the position in the list, or -1 for an unknown code and for a null list.
TEST(CodeLists, CodesAreFoundByValue) {
  static const CodeListEntry kList[] = {{"1. Tak", 'T'}, {"2. Nie", 'N'}, {"3. Brak", kEmptyCode}, {nullptr, 0}};
  EXPECT_EQ(ListCodeIndex(kList, 'N'), 1);
  EXPECT_EQ(ListCodeIndex(kList, kEmptyCode), 2);
  EXPECT_EQ(ListCodeIndex(kList, 'X'), -1);
  EXPECT_EQ(ListCodeIndex(nullptr, 'T'), -1);
}

// ---- over a card file ------------------------------------------------------------------

const DbfFieldInfo kFields[] = {
    {"KOD", 'C', 6, 0}, {"NAZWA", 'C', 12, 0}, {"TYP", 'N', 2, 0}, {nullptr, 0, 0, 0}};
const DbfTagInfo kTags[] = {
    {"KOD", "KOD", nullptr, 0, 0}, {"NAZWA", "NAZWA", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};

// Adds a table "KONTR" to the screen fixture. The engine starts after the screen is set up and is
// shut down before the screen goes.
class CardFile : public Validators {
 protected:
  void SetUp() override {
    Validators::SetUp();
    s = &env->engineSettings;
    d4init(s);
  }
  void TearDown() override {
    // An error left behind by a test is cleared before the engine shuts down.
    s->errorCode = 0;
    d4init_undo(s);
    Validators::TearDown();
  }
  // Creates the table and appends the rows in the order given, so record numbers follow that order
  // from 1. The field and tag members are filled here, so Columns and Name depend on this call.
  DbfTable* Make(std::vector<std::pair<const char*, const char*>> rows) {
    DbfTable* t = d4create(s, "KONTR", kFields, kTags);
    EXPECT_NE(t, nullptr) << s->errorCode << " " << ui->all() << platform::HeadlessDump();
    if (!t) return nullptr;
    kod = d4field(t, "KOD");
    nazwa = d4field(t, "NAZWA");
    typ = d4field(t, "TYP");
    for (auto [k, n] : rows) Append(t, k, n);
    tagKod = d4tag(t, "KOD");
    tagNazwa = d4tag(t, "NAZWA");
    return t;
  }

 public:
  // Static and public because AddFirm, outside the fixture, calls it too; hence it looks the
  // fields up by name instead of using the members.
  static void Append(DbfTable* t, const char* k, const char* n) {
    EXPECT_EQ(d4append_start(t, 0), 0);
    // Blanks the record before the fields are assigned, so nothing of an earlier record remains in
    // it.
    d4blank(t);
    f4assign(d4field(t, "KOD"), k);
    f4assign(d4field(t, "NAZWA"), n);
    f4assign_long(d4field(t, "TYP"), 1);
    EXPECT_EQ(d4append(t), 0);
  }
 protected:
  std::string Name() const {
    // Field data is taken by its length, not up to a terminator. The trailing blanks go; for an
    // all-blank field npos + 1 wraps to 0 and the name is empty.
    std::string n(f4ptr(nazwa), f4len(nazwa));
    return n.substr(0, n.find_last_not_of(' ') + 1);
  }
  // Columns "kod" and "nazwa", both searchable; the name searched first.
  CodedFieldEntry* Columns() {
    // Built anew for each lookup, so every one starts from the same definition.
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    DefinePoleKodowane(0, "kod", &kod, &tagKod, 0, -1);
    DefinePoleKodowane(0, "nazwa", &nazwa, &tagNazwa, 1, -1);
    return columns;
  }

  // Points at the settings inside env; the fixture does not own them.
  EngineSettings* s = nullptr;
  DbfField* kod = nullptr;
  DbfField* nazwa = nullptr;
  DbfField* typ = nullptr;
  DbfTag* tagKod = nullptr;
  DbfTag* tagNazwa = nullptr;
  CodedFieldEntry columns[4];
};

// Deliberately unsorted, so record order, name order and code order can be told apart. NOWAK is
// record 3; by name the order is ADAM, KOWAL, KOWALSKI, NOWAK, ZENON.
const std::vector<std::pair<const char*, const char*>> kFirms = {
    {"K01", "KOWAL"}, {"A01", "ADAM"}, {"N01", "NOWAK"}, {"Z01", "ZENON"}, {"K02", "KOWALSKI"}};

TEST_F(CardFile, ALookupFindsItsEntryByTypingTheStartOfAKey) {
  DbfTable* t = Make(kFirms);
  struct Case {
    std::vector<int> keys;
    int answer;
    const char* name;
  };
  // Lower-case typing finds upper-case keys. KOWALSKI needs its "s", as "kowal" would stop at
  // KOWAL. In the fourth case the cursor goes KOWAL, KOWALSKI, KOWAL, and PgDn then reaches the
  // end of the five records.
  const Case cases[] = {
      {{'n', 'o', kKeyEnter}, 0, "NOWAK"},
      {{'k', 'o', 'w', 'a', 'l', 's', kKeyEnter}, 0, "KOWALSKI"},
      {{kKeyDown, kKeyEnter}, 0, "KOWAL"},                        // ADAM, KOWAL, ... by name
      {{kKeyDown, kKeyDown, kKeyUp, kKeyPgDn, kKeyEnter}, 0, "ZENON"},
      {{kKeyEnd, kKeyEnter}, 0, "ZENON"},
      {{'q', kKeyEnter}, 0, "ZENON"},                             // no such start: the last record
      {{'k', 'x', kKeyBackspace, kKeyEnter}, 0, "KOWAL"},         // Backspace searches again
      {{kKeyRight, 'n', kKeyEnter}, 0, "NOWAK"},                  // now by code: N01
      {{kKeyEsc}, 1, nullptr},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) Key(k);
    // Answers 0 when an entry is chosen, leaving the table on that record for Name() to read, and
    // 1 after Esc.
    int answer = pole_kodowane_fun(nullptr, "Kontrahenci", Columns(), nullptr, 3, 0, t);
    EXPECT_EQ(answer, c.answer) << "case " << (&c - cases);
    if (c.name) {
      EXPECT_EQ(Name(), c.name) << "case " << (&c - cases);
    }
  }
}

TEST_F(CardFile, TheLookupShowsItsColumnsAndTheSearchWindow) {
  DbfTable* t = Make(kFirms);
  Key('n');
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(pole_kodowane_fun(nullptr, "Kontrahenci", Columns(), nullptr, 3, 0, t), 0);
  // Must hold before the first snapshot is indexed.
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& shot = Snapshots()[0];
  // The column is as wide as the field: KOD has 6 characters, so three blanks precede the divider.
  EXPECT_NE(shot.find("kod   │nazwa"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Szukaj"), std::string::npos) << shot;
  EXPECT_NE(shot.find("N01   │NOWAK"), std::string::npos) << shot;
  // The list stands at the right edge of the desktop.
  std::vector<std::string> lines = screentest::Lines(shot);
  // back() is a single byte, so it is compared with the last of the three UTF-8 bytes of the
  // corner.
  EXPECT_EQ(lines[3].back(), "╗"[2]);
  // Its edges are double lines (the byte of the PC set's double line is a
  // letter of the program code page).
  EXPECT_NE(lines[3].find("╔═══"), std::string::npos) << lines[3];
  EXPECT_EQ(shot.find("Š"), std::string::npos) << shot;
}

int g_adds = 0;
DbfTable* g_table = nullptr;
// Stands in for an entry form: it appends a firm and reports the record number through
// SetLastCodedChoice, so that the lookup can reopen on the new record.
int AddFirm() {
  ++g_adds;
  CardFile::Append(g_table, "B01", "BARTEK");
  SetLastCodedChoice(d4recno(g_table));
  return 0;
}

TEST_F(CardFile, AnEmptyCardFileOffersToAddAndReopensOnTheNewEntry) {
  DbfTable* t = Make({});
  g_table = t;
  g_adds = 0;
  // Without an add routine: a warning and -3.
  Snap();
  // Closes the warning; no question follows when there is no add routine.
  Key(kKeyEsc);
  EXPECT_EQ(pole_kodowane_fun(nullptr, "Kontrahenci", Columns(), nullptr, 3, 0, t), -3);
  EXPECT_TRUE(Shown("Brak danych."));
  // With one: the question, the add routine, and the list on the new record.
  Snapshots().clear();
  Snap();
  // 't' answers yes to the question; the Enter after it picks the new entry in the list.
  Key('t');
  Key(kKeyEnter);
  // Once an entry has been added, the choice is answered with kKeyEnter instead of the plain 0.
  EXPECT_EQ(pole_kodowane_fun(AddFirm, "Kontrahenci", Columns(), nullptr, 3, 0, t), kKeyEnter);
  EXPECT_TRUE(Shown("Czy dopisać ?"));
  EXPECT_EQ(g_adds, 1);
  EXPECT_EQ(Name(), "BARTEK");
  // F6 adds again; Esc afterwards answers Home.
  Key(kKeyF6);
  Key(kKeyEsc);
  EXPECT_EQ(pole_kodowane_fun(AddFirm, "Kontrahenci", Columns(), nullptr, 3, 0, t), kKeyHome);
  // A running total: one from the call before and one from F6.
  EXPECT_EQ(g_adds, 2);
}

// Judges the record on which g_table currently stands: 45 lets the list show it, 40 leaves it out.
int OnlyTypeTwo(intptr_t) { return f4int(d4field(g_table, "TYP")) == 2 ? 45 : 40; }

TEST_F(CardFile, TheFilterRoutineDecidesWhichRecordsTheListShows) {
  DbfTable* t = Make(kFirms);
  g_table = t;
  d4go(t, 3);   // NOWAK
  // Append gave every record type 1, so after this change only NOWAK passes the filter.
  f4assign_long(typ, 2);
  d4write(t, 3);
  // Home goes to the first record shown. Unfiltered that would be ADAM, so arriving at NOWAK
  // proves the filter.
  Key(kKeyHome);
  Key(kKeyEnter);
  EXPECT_EQ(pole_kodowane_fun(nullptr, "Kontrahenci", Columns(), OnlyTypeTwo, 3, 0, t), 0);
  EXPECT_EQ(Name(), "NOWAK");
}

TEST_F(CardFile, AUniqueKeyTestFindsADuplicateButNotTheRecordBeingChanged) {
  DbfTable* t = Make(kFirms);
  // The name tag is selected while the test searches by code, which makes a failure to restore the
  // tag visible.
  d4tag_select(t, tagNazwa);
  ASSERT_EQ(d4go(t, 3), 0);   // NOWAK, code N01, being changed in a form
  // Changed in the record buffer only, like a form not yet saved; the uniqueness test must move
  // through the table without writing or losing it.
  f4assign(nazwa, "NOWY");
  // -1 only asks for the changed flag, while the 0 further down clears it.
  int changed = d4changed(t, -1);
  struct Case {
    const char* key;
    int exclude;
    int duplicate;
  };
  // N01 is held only by the current record: excluded it is free, included it is a duplicate. K02
  // belongs to record 5, so excluding the current record does not help. X99 is nowhere.
  const Case cases[] = {{"N01", 1, 0}, {"N01", 0, 1}, {"K02", 1, 1}, {"X99", 0, 0}};
  for (const Case& c : cases) {
    Snapshots().clear();
    if (c.duplicate) {
      Snap();
      Key(kKeyEsc);
    }
    EXPECT_EQ(ValidUniqueTag(t, tagKod, c.key, c.exclude, "Kod już istnieje."_cp), c.duplicate) << c.key;
    if (c.duplicate) {
      EXPECT_TRUE(Shown("Kod już istnieje.")) << c.key;
    }
    // The table stands where it stood, with the form's values and tag.
    EXPECT_EQ(d4recno(t), 3);
    EXPECT_EQ(Name(), "NOWY");
    EXPECT_EQ(d4tag_selected(t), tagNazwa);
    EXPECT_EQ(d4changed(t, -1), changed);
  }
  // Nothing of the form was written.
  d4changed(t, 0);
  // With the flag cleared, moving to the record reads it again from the table instead of saving
  // the buffer.
  ASSERT_EQ(d4go(t, 3), 0);
  EXPECT_EQ(Name(), "NOWAK");
}

TEST_F(CardFile, ACodedFieldKeepsItsCodeAsNumberOrFirstCharacter) {
  DbfTable* t = Make({{"K01", "KOWAL"}});
  ASSERT_EQ(d4go(t, 1), 0);
  // A numeric field gives its value, a character field its first character: 'K' from "K01". A
  // blank one gives kEmptyCode.
  EXPECT_EQ(FldListCode(typ), 1);
  EXPECT_EQ(FldListCode(kod), 'K');
  f4blank(kod);
  EXPECT_EQ(FldListCode(kod), kEmptyCode);
}

}  // namespace
