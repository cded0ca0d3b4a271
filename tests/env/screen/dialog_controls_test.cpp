// Dialog controls: building the table, the value calls with their checks
// (account numbers among them), state changes and drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/screen/dialog/dialog_controls.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "tests/env/screen/dialog_fixture.h"

namespace QUIL_FILE_SCOPE {

using dialogtest::DialogScreen;
using dialogtest::Key;
using dialogtest::Snap;
using dialogtest::Snapshots;

// Builds tables of controls and checks what storing, reading, changing state and drawing do to
// them and to the variables behind them. DefineWigetEx appends to the table last given to
// ResetWigetsDefinition, and Window() then puts the fixture's table into a dialog window, without
// which a value is not stored. A refused value opens a box that waits for a key, so a snapshot and
// an Esc are queued before the call and Shown searches the snapshots afterwards. Drawing is
// checked by reading cells back relative to the window's content.
TEST(AccountNumbers, Mod97ChecksOfNrbAndIban) {
  struct Case {
    const char* text;
    bool iban;
    int valid;
  };
  // The check moves the country and check digits behind the account part, reads letters as numbers
  // (A = 10, so PL = 2521) and wants remainder 1 modulo 97. For the first number the 24 digits
  // leave 11; shifted by six places that is 11 * 27 = 297, remainder 6; 252195 leaves 92, and 6 +
  // 92 = 98 leaves 1. With 2 as the last digit the sum is 33 + 92 = 125, which leaves 28.
  const Case cases[] = {
      {"95101000000000000000000001", false, 1},
      {"95101000000000000000000002", false, 0},   // the last digit changed
      {"59101000000000000000000001", false, 0},   // check digits swapped
      {"9510100000000000000000001", false, 0},    // 25 digits
      {"9510100000000000000000000A", false, 0},
      {"PL95101000000000000000000001", true, 1},
      {"pl95101000000000000000000001", true, 1},  // letters taken upper-cased
      {"PL95101000000000000000000002", true, 0},
      {"DE95101000000000000000000001", true, 0},  // the country takes part
      {"GB82WEST12345698765432", true, 1},         // letters after the check digits
      {"PL9", true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.iban ? IbanValid(c.text) : NrbValid(c.text), c.valid) << c.text;
}

TEST_F(DialogScreen, AnAccountNumberControlAcceptsAValidNumberAndRefusesAChangedDigit) {
  // 26 characters and the end mark. The buffer starts as blanks, which is also how an empty number
  // is stored.
  char nrb[27] = "                          ";
  char iban[29] = "                            ";
  WigetDefinition* n = DefineWigetEx(1, 1, nrb, 26, kWigetText | kWigetNrb);
  WigetDefinition* i = DefineWigetEx(2, 1, iban, 28, kWigetText | kWigetIban);
  Window();
  struct Case {
    WigetDefinition* control;
    const char* text;
    int stored;
    const char* message;   // shown when refused
  };
  // The cases run in order on the same two buffers, so each refused number meets the valid one
  // stored just before it and must leave that in place.
  const Case cases[] = {
      {n, "95101000000000000000000001", 1, nullptr},
      {n, "95101000000000000000000002", 0, "Nieprawidłowy NRB."},
      {n, "95 1010 0000 0000 0000 0000 0001", 1, nullptr},   // the blanks of the mask are dropped
      {n, "", 1, nullptr},                                   // empty is allowed without option 20
      {i, "PL95101000000000000000000001", 1, nullptr},
      {i, "PL95101000000000000000000002", 0, "Nieprawidłowy IBAN."},
  };
  for (const Case& c : cases) {
    std::string before = c.control == n ? std::string(nrb, 26) : std::string(iban, 28);
    // Without this a box from an earlier case would satisfy Shown.
    Snapshots().clear();
    // Keys are queued only where a box is expected. An unexpected box would find none, and
    // TearDown fails on a wait without keys.
    if (c.message) {
      Snap();
      Key(kKeyEsc);
    }
    EXPECT_EQ(WigetSetString(c.control, c.text), c.stored) << c.text;
    std::string after = c.control == n ? std::string(nrb, 26) : std::string(iban, 28);
    if (c.stored) {
      std::string compact;
      for (const char* p = c.text; *p; ++p)
        if (*p != ' ') compact += *p;
      // The stored value fills the whole field: the blanks between digits are gone and the rest is
      // padded, so an empty text becomes 26 blanks.
      compact.resize(after.size(), ' ');
      EXPECT_EQ(after, compact);
    } else {
      EXPECT_EQ(after, before) << "a refused number is not stored";
      EXPECT_TRUE(Shown(c.message)) << c.text;
      EXPECT_TRUE(Shown("UWAGA"));
    }
  }
  // With option 20 the empty number is refused as empty.
  n->type |= kWigetNotEmpty;
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(WigetSetString(n, ""), 0);
  EXPECT_TRUE(Shown("Pole nie może być puste."));
}

TEST_F(DialogScreen, TheAccountMaskIsShownAndTheErrorEventMayChangeTheMessage) {
  char nrb[27] = "95101000000000000000000001";
  WigetDefinition* n = DefineWigetEx(0, 0, nrb, 26, kWigetText | kWigetNrb);
  // The routine is a lambda without captures, so it can reach only static data; the list is
  // therefore emptied by hand.
  static std::vector<int> codes;
  codes.clear();
  n->routine = [](WigetEvent* e, WigetDefinition*, int32_t user) {
    // Packs the event code and the window's user value into one number; Window() gives 7, so each
    // entry ends in 07.
    codes.push_back(e->code * 100 + user);
    if (e->code == kWeNrbBad) e->message = nullptr;   // silenced by the routine
    return 0;
  };
  Window();
  w4activate(window);
  DisplayPageWigets(window, table, 0, 0, kDrawAll);
  EXPECT_EQ(RowNow(0, 0, 32), "95 1010 0000 0000 0000 0000 0001");
  EXPECT_EQ(WigetSetString(n, "95101000000000000000000002"), 0);   // no box: the message was cleared
  // Exactly two events: the drawing, then the refusal. The refused number brings neither a stored
  // event nor another drawing.
  EXPECT_EQ(codes, (std::vector<int>{kWeDraw * 100 + 7, kWeNrbBad * 100 + 7}));
}

TEST_F(DialogScreen, NumberChecksRefuseAndKeepTheOldValueUnlessStoredWithoutChecks) {
  int month = 5, amountless = 3;
  double amount = 2.5;
  WigetDefinition* m = DefineWigetEx(0, 0, &month, 0, kWigetSmall | kWigetMonth | kWigetNotZero);
  WigetDefinition* n = DefineWigetEx(1, 0, &amountless, 0, kWigetNumber | kWigetNotNegative);
  WigetDefinition* a = DefineWigetEx(2, 0, &amount, 0, kWigetAmount | kWigetNotZero | kWigetNotNegative);
  Window();
  struct Case {
    WigetDefinition* control;
    double value;
    const char* message;
  };
  // Zero and 13 fail different checks of the same month control, and the amount has both a zero
  // and a negative case.
  const Case refused[] = {
      {m, 0, "Wartość musi być różna od zera."},
      {m, 13, "Nielegalny miesiąc !"},
      {n, -1, "Wartość nie może być mniejsza od zera."},
      {a, 0, "Wartość musi być różna od zera."},
      {a, -0.01, "Wartość nie może być mniejsza od zera."},
  };
  for (const Case& c : refused) {
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    // The amount must go through the double call: cast to long, -0.01 would become 0 and pass the
    // check for negatives.
    int r = c.control == a ? WigetSetDouble(c.control, c.value) : WigetSetLong(c.control, static_cast<long>(c.value));
    EXPECT_EQ(r, 0) << c.message;
    EXPECT_TRUE(Shown(c.message)) << c.message;
  }
  EXPECT_EQ(month, 5);
  EXPECT_EQ(amountless, 3);
  EXPECT_EQ(amount, 2.5);
  // Stored without checks: taken as given.
  StateOfWigets_(kWsNoChecks, 1, m, a, nullptr);
  // The same zero was refused above. The number control was not in the list of changed controls,
  // so its 7 is stored under its usual checks.
  EXPECT_EQ(WigetSetLong(m, 0), 1);
  EXPECT_EQ(WigetSetDouble(a, 0), 1);
  EXPECT_EQ(month, 0);
  EXPECT_EQ(amount, 0.0);
  EXPECT_EQ(WigetSetLong(n, 7), 1);
  EXPECT_EQ(WigetAsLong(n), 7);
}

TEST_F(DialogScreen, SwitchesTakeTnAndRefuseOtherCharacters) {
  char tn = 'T';
  WigetDefinition* s = DefineWigetEx(0, 0, &tn, 0, kWigetSwitch);
  Window();
  // Small letters are stored as capitals and a blank counts as N. The last case leaves N, the
  // value the refused x must not change.
  const std::pair<int, char> cases[] = {{'n', 'N'}, {'t', 'T'}, {' ', 'N'}, {'T', 'T'}, {'N', 'N'}};
  for (auto [given, stored] : cases) {
    EXPECT_EQ(WigetSetLong(s, given), 1);
    EXPECT_EQ(tn, stored);
  }
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(WigetSetLong(s, 'x'), 0);
  EXPECT_TRUE(Shown("ERRCODE(63)"));
  EXPECT_EQ(tn, 'N');
}

TEST_F(DialogScreen, DatesAreCheckedForValidityEmptinessAndTheWorkingYear) {
  char date[9] = "20240115";
  WigetDefinition* d = DefineWigetEx(0, 0, date, 0, kWigetDate | kWigetNotEmpty | kWigetWorkingYear);
  Window();
  struct Case {
    const char* value;
    const char* message;
  };
  // Each value trips a different check: the first lies in the working year but names no real day,
  // the second is blank, and the third is a real date in 2023 while the fixture sets the working
  // year to 2024.
  const Case refused[] = {
      {"20240231", "Nielegalna data !"},
      {"        ", "Pole nie może być puste."},
      {"20230115", "Rok różny od rozrachunkowego!"},
  };
  for (const Case& c : refused) {
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(WigetSetDate(d, c.value), 0) << c.value;
    EXPECT_TRUE(Shown(c.message)) << c.value;
  }
  EXPECT_TRUE(Shown("Rok różny od rozrachunkowego!"));
  EXPECT_STREQ(date, "20240115");
  EXPECT_EQ(WigetSetDate(d, "20241231"), 1);
  char out[9] = {};
  EXPECT_STREQ(WigetAsDate(d, out), "20241231");
}

TEST_F(DialogScreen, ATextGivenAsALengthHasItsOwnBufferOnly) {
  // The 30 is a length carried in the pointer argument, not an address, and must never be
  // dereferenced. The control gets no source, only a buffer of 30 blanks.
  WigetDefinition* t = DefineWigetEx(0, 0, reinterpret_cast<const void*>(30), 0, kWigetText);
  char named[11] = "abc";
  WigetDefinition* u = DefineWigetEx(1, 0, named, 10, kWigetText | kWigetOwnBuffer);
  EXPECT_EQ(t->source, nullptr);
  EXPECT_EQ(t->extra, 30);
  ASSERT_NE(t->own.text, nullptr);
  EXPECT_EQ(std::string(t->own.text), std::string(30, ' '));
  EXPECT_EQ(t->copyPosition, 0xFFFF);
  // The end mark moves to the newest control.
  EXPECT_EQ(t->state & kWsEnd, 0);
  EXPECT_EQ(u->state & kWsEnd, kWsEnd);
  Window();
  // An own-buffer control stores into its own buffer; the source waits for
  // the dialog to be accepted.
  EXPECT_EQ(WigetSetString(u, "xyz"), 1);
  EXPECT_STREQ(named, "abc");
  EXPECT_STREQ(WigetAsQStr(u, kQsTrimRight), "xyz");
}

TEST_F(DialogScreen, ControlsOutsideAnyWindowAreNeverStoredAndFullTablesAreRefused) {
  int value = 1;
  WigetDefinition small[2];
  // The capacity comes from the size in bytes. Both entries can be used, as the end mark is a
  // state bit of the last control and takes no entry of its own.
  ResetWigetsDefinition(small, sizeof small, 0);
  WigetDefinition* a = DefineWigetEx(0, 0, &value, 0, kWigetNumber);
  ASSERT_NE(DefineWigetEx(1, 0, &value, 0, kWigetNumber), nullptr);
  EXPECT_EQ(DefineWigetEx(2, 0, &value, 0, kWigetNumber), nullptr);   // error 52
  // No window was made for this table, so even a value that breaks no check is refused and the
  // variable keeps its 1.
  EXPECT_EQ(WigetSetLong(a, 9), 0);
  EXPECT_EQ(value, 1);
  // A refused type leaves the entry cleared and appends nothing.
  ResetWigetsDefinition(small, sizeof small, 0);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(DefineWigetEx(0, 0, &value, 0, 17), nullptr);
  EXPECT_TRUE(Shown("ERRCODE(51)"));
  EXPECT_NE(DefineWigetEx(0, 0, &value, 0, kWigetNumber), nullptr);
  // The end mark on entry 0 shows that the control defined after the refusal took the first entry,
  // with no gap left.
  EXPECT_EQ(small[0].state & kWsEnd, kWsEnd);
}

TEST_F(DialogScreen, HidingTheFirstRadioButtonHidesTheGroupALaterOneOnlyItself) {
  int choice = 2;
  WigetDefinition* r1 = DefineWigetEx(0, 0, &choice, 1, kWigetRadio);
  // A later button passes its distance back to the first button in place of a source: 1 here, 2
  // for the next. The fourth argument is the code that the button stands for.
  WigetDefinition* r2 = DefineWigetEx(1, 0, reinterpret_cast<const void*>(1), 2, kWigetRadio);
  WigetDefinition* r3 = DefineWigetEx(2, 0, reinterpret_cast<const void*>(2), 3, kWigetRadio);
  int other = 0;
  // A control of another kind right behind the buttons shows where the group ends.
  WigetDefinition* after = DefineWigetEx(3, 0, &other, 0, kWigetNumber);
  Window();
  StateOfWigets_(kWsHidden, 1, r1, nullptr);
  EXPECT_TRUE(r1->state & kWsHidden);
  EXPECT_TRUE(r2->state & kWsHidden);
  EXPECT_TRUE(r3->state & kWsHidden);
  EXPECT_FALSE(after->state & kWsHidden);
  // Makes the whole group visible again, so that the next call shows what hiding the second button
  // alone does.
  StateOfWigets_(kWsHidden, 0, r1, nullptr);
  StateOfWigets_(kWsHidden | kWsEnd | kWsEntered, 1, r2, nullptr);
  EXPECT_FALSE(r1->state & kWsHidden);
  EXPECT_TRUE(r2->state & kWsHidden);
  EXPECT_FALSE(r3->state & kWsHidden);
  EXPECT_FALSE(r2->state & kWsEnd);   // never changed
  EXPECT_TRUE(r2->state & kWsRedraw);
  // The buttons share the first button's value; a later button stores
  // through it.
  EXPECT_EQ(WigetAsLong(r3), 2);
  // Stores through the first button's source, so the variable changes from 2 to 3 although this
  // button was defined without an address.
  EXPECT_EQ(WigetSetLong(r3, 3), 1);
  EXPECT_EQ(choice, 3);
  // Here controls are named by their source address. The second one belongs to no control and is
  // passed over.
  StateOfWigetsBySrc_(kWsDisabled, 1, table, &other, reinterpret_cast<const void*>(1234), nullptr);
  EXPECT_TRUE(after->state & kWsDisabled);
}

TEST_F(DialogScreen, DrawingShowsEachKindAndALabelSetShorterClearsItsRest) {
  int number = 42;
  double amount = 1234.5;
  char date[9] = "20240315";
  char tn = 'T';
  char secret[7] = "tajne ";
  // The entry with a null text ends the list. The number before each name is not drawn: code Z
  // appears as "Zakup".
  static const CodeListEntry kinds[] = {{"1. Sprzedaż"_cp, 'S'}, {"2. Zakup", 'Z'}, {nullptr, 0}};
  int kind = 'Z';
  int unknown = 'Q';
  WigetDefinition* label = DefineWigetEx(0, 0, "Etykieta długa"_cp, 0, kWigetLabel);
  DefineWigetEx(1, 0, &number, 0, kWigetNumber);
  DefineWigetEx(1, 10, &amount, 0, kWigetAmount | kWigetSub1);
  DefineWigetEx(2, 0, date, 0, kWigetDate);
  // Two controls may share one source; this one shows the same date with a four-digit year.
  DefineWigetEx(2, 10, date, 0, kWigetDate | kWigetSub1);
  DefineWigetEx(3, 0, &tn, 0, kWigetSwitch);
  DefineWigetEx(3, 10, &tn, 0, kWigetSwitch | kWigetSub1);
  DefineWigetEx(4, 0, secret, 0, kWigetText | kWigetSecret);
  DefineWigetEx(5, 0, &kind, reinterpret_cast<intptr_t>(kinds), kWigetCodeList);
  WigetDefinition* missing = DefineWigetEx(6, 0, &unknown, reinterpret_cast<intptr_t>(kinds), kWigetCodeList);
  Window();
  w4activate(window);
  DisplayPageWigets(window, table, 0, 0, kDrawAll);
  EXPECT_EQ(RowNow(0, 0, 14), "Etykieta długa");
  EXPECT_EQ(RowNow(1, 0, 6), "    42");
  // Grouped over the whole integer width (two separators for 8 places).
  EXPECT_EQ(RowNow(1, 10, 13), "     1 234.50");
  EXPECT_EQ(RowNow(2, 0, 8), "15-03/24");
  EXPECT_EQ(RowNow(2, 10, 10), "15-03-2024");
  EXPECT_EQ(RowNow(3, 0, 3), "TAK");
  EXPECT_EQ(RowNow(3, 10, 1), "X");
  // Only the five letters become stars; the trailing blank stays blank.
  EXPECT_EQ(RowNow(4, 0, 6), "***** ");
  EXPECT_EQ(RowNow(5, 0, 5), "Zakup");
  // A code missing from the list: blanks in the warning attribute.
  WindowRecord* w = w4record(window);
  EXPECT_EQ(RowNow(6, 0, 8), "        ");
  // AttrAt takes screen positions, so the window's start is added here, while RowNow adds it
  // itself.
  EXPECT_EQ(uitest::AttrAt(w->startRow + 6, w->startCol), 160);
  EXPECT_EQ(uitest::AttrAt(w->startRow + 5, w->startCol), 0x8F);   // the value attribute
  EXPECT_EQ(uitest::AttrAt(w->startRow, w->startCol), 0x8E);       // the label attribute
  (void)missing;
  // The label gets a shorter text: redrawn with the old text's rest cleared.
  EXPECT_EQ(WigetSetString(label, "Krótka"_cp), 1);
  DisplayPageWigets(window, table, 0, 0, kDrawClearOld);
  // The old label took 14 cells and the new one takes 6, so 8 cells must have been blanked.
  EXPECT_EQ(RowNow(0, 0, 14), "Krótka        ");
}

TEST_F(DialogScreen, PagesAndGroupsAreCountedAndPlacedByTheirOffsets) {
  int a = 1, b = 2, c = 3;
  WigetDefinition group[4];
  // The group is filled before the main table because new controls go to the table reset last; the
  // next reset switches back.
  ResetWigetsDefinition(group, sizeof group, 0);
  DefineWigetEx(0, 2, &b, 0, kWigetSmall);
  ResetWigetsDefinition(table, sizeof table, 0);
  DefineWigetEx(0, 0, &a, 0, kWigetSmall);
  DefineWigetEx(2, 5, group, 0, kWigetGroup);
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(0, 0, &c, 0, kWigetSmall);
  WigetDefinition* hiddenPage = DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(0, 0, &c, 0, kWigetSmall);
  // Hiding the page mark hides the page behind it: the controls lie on three pages, but only two
  // are counted.
  hiddenPage->state |= kWsHidden;
  std::vector<WigetSlot> slots;
  EXPECT_EQ(WigetFlatten(table, &slots), 2);
  // One slot for each value control: a, b from the group, and c twice. The page marks and the
  // group itself take none.
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[1].control, &group[0]);
  EXPECT_EQ(slots[1].row, 2);
  // The slot holds the group's offset, not the final column: b has column 2 within its group and
  // is drawn at 5 + 2 = 7, where the row is read below.
  EXPECT_EQ(slots[1].col, 5);
  EXPECT_EQ(slots[2].page, 1);
  EXPECT_EQ(slots[3].page, -1);   // on the hidden page
  // The search goes into groups and returns the control inside, not the group's own entry.
  EXPECT_EQ(WigetBySource(table, &b), &group[0]);
  Window();
  w4activate(window);
  DisplayPageWigets(window, table, 0, 0, kDrawAll);
  EXPECT_EQ(RowNow(2, 7, 2), " 2");
  EXPECT_EQ(w4record(window)->dialog.pageCount, 2);
  // What the table points into lives in this body: free it here.
  FreeWigets(table);
  ResetWigetsDefinition(table, sizeof table, 0);
}

TEST_F(DialogScreen, ATextBlockIsPlacedWordByWordAndCutBelowTheWindow) {
  DefineWigetEx(0, 1, MSGID(50140), 0, kWigetTextBlock);
  uitest::DeskWindow();
  window = DefineWprowadzWindow(5, 10, 4, 12, nullptr, table, 0);   // 2 x 10 inside the frame
  w4activate(window);
  DisplayPageWigets(window, table, 0, 0, kDrawAll);
  // The text starts in column 1, and its first two words end in column 8. The next word does not
  // fit in the 10 columns, so it moves down whole and starts in column 1 again.
  EXPECT_EQ(RowNow(0, 0, 10), " Pole nie ");
  EXPECT_EQ(RowNow(1, 0, 10), " może być ");
}

TEST_F(DialogScreen, AFolderListShowsFoldersFirstThenFilesByName) {
  // The folder is made before the files, yet the order on screen comes from the list: the parent
  // entry, folders, then files by name.
  std::filesystem::create_directory(dir->file("sub"));
  for (const char* name : {"b.txt", "a.txt", ".ukryty"}) quiltest::WriteFile(dir->file(name), "x");
  // Zeroed, so the list starts with its first entry current and at the top.
  FolderList list{};
  list.width = 10;
  list.rows = 3;
  std::snprintf(list.path, sizeof list.path, "%s", dir->path().c_str());
  WigetDefinition* f = DefineWigetEx(0, 0, &list, 0, kWigetFolders);
  Window();
  w4activate(window);
  DisplayPageWigets(window, table, 0, 0, kDrawAll);
  // The parent entry, one folder and two files; the name starting with a dot is left out.
  ASSERT_EQ(list.count, 4);
  EXPECT_EQ(RowNow(0, 0, 10), "[..]      ");
  EXPECT_EQ(RowNow(1, 0, 10), "[sub]     ");
  EXPECT_EQ(RowNow(2, 0, 10), "a.txt     ");
  // Moving in the running dialog scrolls the rows.
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyDown);
  // Queued before Esc, so it shows the list while the dialog is still running.
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions), kDlgCancelled);
  EXPECT_EQ(list.current, 3);
  // Three moves down reach entry 3. With three rows the list must start at entry 1 to show it,
  // which puts b.txt in the last row.
  EXPECT_EQ(list.top, 1);
  EXPECT_EQ(SnapRow(0, 2, 0, 10), "b.txt     ");
  (void)f;
  // What the table points into lives in this body: free it here.
  FreeWigets(table);
  ResetWigetsDefinition(table, sizeof table, 0);
}

}  // namespace
