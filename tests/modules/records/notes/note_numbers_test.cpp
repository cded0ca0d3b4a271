// The numbers of new notes: the latest note of the kind by date plus one,
// the highest of a prefix, a number another note holds, and the running
// number REC, judged by dbfread.
#include <gtest/gtest.h>

#include "tests/modules/records/notes/notes_fixture.h"

namespace QUIL_FILE_SCOPE {

using notestest::NotesTest;

TEST_F(NotesTest, TheProposalFollowsTheLatestNoteOfTheKindByDate) {
  struct Case {
    std::vector<notestest::Fields> notes;
    int kind;
    const char* pre;
    long num;
    const char* pos;
  } cases[] = {
      {{}, kDebitNote, "", 1, ""},
      // The latest by date is 3 even though an older note has 7.
      {{{{"TYP", "1"}, {"NUM", "7"}, {"DAT", "20260105"}},
        {{"TYP", "1"}, {"NUM", "3"}, {"DAT", "20260201"}, {"PRE", "a"}, {"POS", "x"}},
        {{"TYP", "2"}, {"NUM", "9"}, {"DAT", "20260301"}}},
       kDebitNote, "A", 4, "X"},
      {{{{"TYP", "1"}, {"NUM", "7"}, {"DAT", "20260105"}}}, kInterestNote, "", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    std::remove((data + "/Q5NOTY26.DBF").c_str());
    std::remove((data + "/Q5NOTY26.MDX").c_str());
    AddNotes(c.notes);
    ASSERT_EQ(OpenDebitNotesTable(0), 0);
    NextNoteNumber(c.kind);
    EXPECT_EQ(Trim(FldQStr(BoundField(&DebitNotesBinding, "PRE"), 0)), c.pre);
    EXPECT_EQ(f4long(BoundField(&DebitNotesBinding, "NUM")), c.num);
    EXPECT_EQ(Trim(FldQStr(BoundField(&DebitNotesBinding, "POS"), 0)), c.pos);
    d4close(DebitNotesBinding.table);
    DebitNotesBinding.table = nullptr;
  }
}

TEST_F(NotesTest, APrefixHasItsOwnNumbersAndATakenNumberIsKnown) {
  AddNotes({{{"TYP", "1"}, {"PRE", "A"}, {"NUM", "1"}},
            {{"TYP", "1"}, {"PRE", "A"}, {"NUM", "2"}},
            {{"TYP", "2"}, {"PRE", "A"}, {"NUM", "5"}},
            {{"TYP", "1"}, {"NUM", "8"}}});
  ASSERT_EQ(OpenDebitNotesTable(0), 0);
  EXPECT_EQ(NextFreeNoteNumber(kDebitNote, "A", 0), 3);
  EXPECT_EQ(NextFreeNoteNumber(kDebitNote, "", 0), 9);
  EXPECT_EQ(NextFreeNoteNumber(kCreditNote, "B", 0), 1);
  EXPECT_TRUE(NoteNumberTaken(kDebitNote, "A", 2, 0));
  EXPECT_FALSE(NoteNumberTaken(kDebitNote, "A", 2, 2));  // the note itself
  EXPECT_FALSE(NoteNumberTaken(kDebitNote, "A", 5, 0));  // of another kind
}

}  // namespace
