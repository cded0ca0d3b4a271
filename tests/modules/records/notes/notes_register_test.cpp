// The notes register's list: its key hints, and the tabulogram over the
// filtered notes printed into the spool folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/modules/records/notes/notes_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using notestest::NotesTest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class NotesList : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    PrintIntoSpool();
  }
};

TEST_F(NotesList, TheListsKeyHints) {
  AddNotes({{{"TYP", "1"}, {"NUM", "1"}, {"DAT", "20260105"}, {"KWO", "10"}, {"WAL", "PLN"}, {"KUR", "1"}}});
  Snap();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  for (const char* hint : {"Kopia", "Podgląd", "Szukaj wszędzie"})
    EXPECT_TRUE(Shows(Snapshots()[0], hint)) << hint << "\n" << Snapshots()[0];
}

// F2 shows the note; Esc leaves it without a question, as nothing can be
// changed there.
TEST_F(NotesList, F2ShowsTheNoteAndEscLeavesIt) {
  AddNotes({{{"TYP", "1"}, {"NUM", "4"}, {"DAT", "20260105"}, {"KWO", "10"}, {"WAL", "PLN"}, {"KUR", "1"},
             {"NA1", "KOWALSKI JAN"}, {"OP1", "Szkoda"}, {"WYS", "ADAM NOWAK"}}});
  env->askConfirmations = 'T';  // the questions a form asks are on
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);  // the note
  Key(kKeyEsc);  // the list
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "NOTA OBCIĄŻENIOWA")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "nazwa: KOWALSKI JAN")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "[F2]-Zapisz")) << Snapshots()[0];
  EXPECT_EQ(Notes("NUM,NA1"), (std::vector<std::string>{"4|KOWALSKI JAN"}));
}

// Left without accepting the filters the tabulogram prints nothing; then
// the notes the filters let through, their amount in PLN rounded to the
// grosz.
TEST_F(NotesList, TheTabulogramPrintsTheFilteredNotesWithTheirAmountInPln) {
  AddNotes({{{"TYP", "1"}, {"NUM", "1"}, {"DAT", "20260105"}, {"KWO", "100"}, {"WAL", "EUR"}, {"KUR", "4.33335"},
             {"NA1", "KOWALSKI JAN"}, {"OP1", "Szkoda"}},
            {{"TYP", "2"}, {"NUM", "1"}, {"DAT", "20260106"}, {"KWO", "55.5"}, {"WAL", "PLN"}, {"KUR", "1"},
             {"NA1", "NOWAK ANNA"}},
            {{"TYP", "1"}, {"NUM", "2"}, {"DAT", "20260301"}, {"KWO", "7"}, {"WAL", "PLN"}, {"KUR", "1"},
             {"NA1", "LATER SP. Z O.O."}}});
  Key('t');
  Key(kKeyEsc);  // the filters left
  Key('t');
  Key(kKeyDown);  // "do dnia"
  Key(kKeyDown);
  Key(kKeyEnter);
  uitest::Type("310126");
  Key(kKeyEnter);
  Key(kKeyDown);  // " Zapamiętaj "
  Key(kKeyEnter);
  Key(kKeyF2);          // the columns as they are
  Key(kKeyEnter, 300);  // "Wydruk zapisano w pliku"
  Key(kKeyEsc);
  RunRegister();
  const std::string out = Printed();
  EXPECT_NE(out.find("433.34"), std::string::npos) << out << AllShots();
  EXPECT_NE(out.find("KOWALSKI JAN"), std::string::npos) << out;
  EXPECT_NE(out.find("NOWAK ANNA"), std::string::npos) << out;
  EXPECT_EQ(out.find("LATER"), std::string::npos) << out;
  // A note without a payment deadline prints none.
  EXPECT_EQ(out.find("  -  -"), std::string::npos) << out;
  EXPECT_NE(out.find("Ewidencja not księgowych"), std::string::npos) << out;
}

// The tabulogram's layout saved unchanged reads back the same: the columns
// computed without a table field (typ, numer, data, kwota~PLN, termin
// płatn.) were stored as one layout row, so that all of them read back as
// the last one; every column has its own row and the print keeps them.
TEST_F(NotesList, ATabulogramLayoutSavedUnchangedReadsBackTheSame) {
  AddNotes({{{"TYP", "1"}, {"NUM", "7"}, {"DAT", "20260105"}, {"KWO", "100"}, {"WAL", "EUR"}, {"KUR", "4.5"},
             {"NA1", "KOWALSKI JAN"}, {"DPL", "20260120"}}});
  Key('t');
  Key(kKeyF2);  // the filters as they are
  Snap();
  Key(kKeyF4);
  Key('t');     // "Zapisać konfigurację tabulogramu ?"
  Key(kKeyEsc);
  Key('t');
  Key(kKeyF2);
  Snap();
  Key(kKeyF2);          // printed
  Key(kKeyEnter, 300);  // "Wydruk zapisano w pliku"
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  // Each row of the columns screen as it was before the save.
  for (const char* row : {"typ", "numer", "data", "kwota~PLN", "termin płatn."})
    EXPECT_TRUE(Shows(Snapshots()[1], row)) << row << "\n" << Snapshots()[1];
  EXPECT_EQ(screentest::Lines(Snapshots()[0]), screentest::Lines(Snapshots()[1]));
  std::string found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(data).parent_path()))
    if (e.path().filename() == "Q5TABW.DBF") found = e.path().string();
  ASSERT_FALSE(found.empty());
  std::vector<std::string> rows = DbfRows(found, "POL");
  EXPECT_EQ(rows.size(), 16u);
  for (const std::string& r : rows) EXPECT_FALSE(r.empty()) << found;
  const std::string out = Printed();
  for (const char* value : {"OBCIĄŻENIOWA", "05-01-2026", "450.00", "20-01-2026"}) EXPECT_NE(out.find(value), std::string::npos) << value << out;
}

}  // namespace
