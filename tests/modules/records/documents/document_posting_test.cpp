// The numbering of a new document, the sums of a document's positions by
// book column and by lump-sum code of the year, and the posting into the
// tax book and the revenue register: one entry per document, rewritten on
// a second posting, recognised when the document could not keep it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cost_corrections/corrections_register.h"
#include "tests/modules/records/documents/documents_fixture.h"

namespace QUIL_FILE_SCOPE {

using documentstest::DocumentsTest;
using uitest::Key;

class DocumentPosting : public DocumentsTest {
 protected:
  // The posting of the document as " Księguj " runs it, the engine's form
  // accepted with F2 and T (or the keys given).
  int Post(long rec, std::vector<int> keys = {kKeyF2, 't'}) {
    Current(rec);
    for (int k : keys) Key(k);
    int rc = -2;
    RunScreen([&] { rc = PostDocument(); });
    return rc;
  }
};

// The next number of a type: the last one that begins with digits, plus
// one, with the rest of its text; "1" when there is none.
TEST_F(DocumentPosting, TheNextNumberContinuesTheLastNumberedOne) {
  AddDocuments({{{"TYP", "2"}, {"NUM", "       7/A"}, {"REC", "1"}},
                {{"TYP", "2"}, {"NUM", "       ABC"}, {"REC", "2"}},
                {{"TYP", "3"}, {"NUM", "   12/2024"}, {"REC", "3"}},
                {{"TYP", "4"}, {"NUM", "         X"}, {"REC", "4"}}});
  struct Case {
    int type;
    const char* next;
  };
  for (const Case& c : {Case{2, "       8/A"}, Case{3, "   13/2024"}, Case{1, "         1"}, Case{4, "         1"}}) {
    SCOPED_TRACE(c.type);
    f4assign_int(BoundField(&VouchersBinding, "TYP"), c.type);
    NextDocumentNumber();
    EXPECT_EQ(std::string(f4ptr(BoundField(&VouchersBinding, "NUM")), 10), c.next);
  }
}

// A new document's key is the highest key plus one, also when documents
// are gone from the middle; a number is taken only by its own type.
TEST_F(DocumentPosting, TheNewKeyAndTheTakenNumber) {
  AddDocuments({{{"TYP", "1"}, {"NUM", "         5"}, {"REC", "9"}}, {{"TYP", "1"}, {"NUM", "         6"}, {"REC", "4"}}});
  EXPECT_EQ(NextProofKey(), 10);
  EXPECT_EQ(ProofNumberTaken(1, "         5"), 1);
  EXPECT_EQ(ProofNumberTaken(2, "         5"), 0);
  EXPECT_EQ(ProofNumberTaken(1, "         5", 1), 0) << "the document itself";
}

// The sums by book column and by the revenue amount of each year's code.
TEST_F(DocumentPosting, PositionsAreSummedByColumnOrCode) {
  struct Case {
    int year;
    bool taxBook;
    int code;
    int slot;  // book or revenue slot
  };
  const Case cases[] = {
      {2026, true, 1, kBookZak}, {2026, true, 2, kBookUbo},  {2026, true, 3, kBookWyn},  {2026, true, 4, kBookInn},
      {2026, true, 5, kBookPsp}, {2026, true, 6, kBookPop},  {2023, false, 9, kFlatWza}, {2023, false, 4, kFlatRent},
      {2020, false, 7, kFlatRent2}, {2020, false, 3, kFlatHan}, {2021, false, 8, kFlatRent},
      {2021, false, 7, kFlatRent2}, {2015, false, 1, kFlatUsl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.code));
    Year(c.year);
    RegisterOptions.option15 = c.taxBook ? 1 : 2;
    AddDocuments({{{"TYP", "1"}, {"NUM", "1"}, {"REC", "1"}}});
    AddPositions({{{"REK", "1"}, {"WAR", "12.5"}, {"RYT", std::to_string(c.code)}},
                  {{"REK", "1"}, {"WAR", "7.5"}, {"RYT", std::to_string(c.code)}},
                  {{"REK", "2"}, {"WAR", "1000"}, {"RYT", std::to_string(c.code)}}});
    Current(1);
    DocumentSums sums{};
    ASSERT_EQ(SumDocumentPositions(true, &sums), 0);
    EXPECT_DOUBLE_EQ(sums.total, 20);
    double summed = 0;
    for (double v : c.taxBook ? std::vector<double>(sums.book, sums.book + kBookSlots)
                              : std::vector<double>(sums.revenue, sums.revenue + kFlatSlots))
      summed += v;
    EXPECT_DOUBLE_EQ(summed, 20);
    EXPECT_DOUBLE_EQ(c.taxBook ? sums.book[c.slot] : sums.revenue[c.slot], 20);
    CloseTables();
    d4close_all(s);
    std::remove((data + "/Q5DOWO" + Yy() + ".DBF").c_str());
    std::remove((data + "/Q5DOWE" + Yy() + ".DBF").c_str());
    std::remove((data + "/Q5DOWO" + Yy() + ".MDX").c_str());
    std::remove((data + "/Q5DOWE" + Yy() + ".MDX").c_str());
  }
}

// A position without a column is asked for one while summing; Esc takes
// the other expenses, stored.
TEST_F(DocumentPosting, APositionWithoutAColumnGetsOneWhenSummed) {
  AddDocuments({{{"TYP", "1"}, {"NUM", "1"}, {"REC", "1"}}});
  AddPositions({{{"REK", "1"}, {"WAR", "10"}, {"RYT", "0"}}});
  Current(1);
  Key(kKeyEsc);
  DocumentSums sums{};
  RunScreen([&] { EXPECT_EQ(SumDocumentPositions(true, &sums), 0); });
  EXPECT_DOUBLE_EQ(sums.book[kBookInn], 10);
  EXPECT_EQ(Items("RYT"), std::vector<std::string>{"4"});
}

// One entry of source kind 3 with the columns' sums, the number without
// its leading blanks, the person's lines and the type in the two
// description lines; the document keeps the entry.  A second posting
// rewrites the same entry; a correction type carries the mark 'K'.
TEST_F(DocumentPosting, ADocumentPostsOneEntryAndRewritesIt) {
  AddDocuments({{{"TYP", "1"}, {"NUM", "       1/A"}, {"DAT", "20260315"}, {"NA1", "Kowalski"}, {"NA2", "Jan"},
                 {"REC", "1"}},
                {{"TYP", "5"}, {"NUM", "         1"}, {"DAT", "20260316"}, {"REC", "2"}}});
  AddPositions({{{"REK", "1"}, {"WAR", "100"}, {"RYT", "1"}},
                {{"REK", "1"}, {"WAR", "50"}, {"RYT", "4"}},
                {{"REK", "2"}, {"WAR", "-10"}, {"RYT", "1"}}});
  EXPECT_EQ(Post(1), 0);
  EXPECT_EQ(Book("LPO,ZRK,ZAK,INN,NUM,NA1,NA2,OP1,OP2,DAT,ANU"),
            std::vector<std::string>{"1|3|100.0|50.0|1/A|Kowalski|Jan|DOWÓD wewnętrzny||2026-03-15|"});
  EXPECT_EQ(Documents("LPO,REK,DAZ,TRK"), (std::vector<std::string>{"1|1|2026-03-15|1", "None|None|None|None"}));

  AddPositions({{{"REK", "1"}, {"WAR", "25"}, {"RYT", "4"}}});
  EXPECT_EQ(Post(1, {kKeyEnter, 't', kKeyF2, 't'}), 0);  // the two entries seen, the re-post accepted
  EXPECT_EQ(Book("LPO,ZAK,INN"), std::vector<std::string>{"1|100.0|75.0"}) << Screens();

  EXPECT_EQ(Post(2), 0);
  EXPECT_EQ(Book("LPO,ZRK,ZAK,ANU,OP1,OP2"),
            (std::vector<std::string>{"1|3|100.0||DOWÓD wewnętrzny|", "2|3|-10.0|K|DOWÓD zmniejszenia|kosztów"}));
}

// The book entry is written but the document could not keep it: the next
// posting finds the entry no document names and posts over it.
TEST_F(DocumentPosting, AnEntryTheDocumentLostIsPostedOver) {
  AddDocuments({{{"TYP", "2"}, {"NUM", "         7"}, {"DAT", "20260315"}, {"REC", "1"}}});
  AddPositions({{{"REK", "1"}, {"WAR", "100"}, {"RYT", "1"}}});
  ASSERT_EQ(Post(1), 0);
  // As if the document's write had failed.
  Current(1);
  EmptyFields_(BoundField(&VouchersBinding, "DAZ"), BoundField(&VouchersBinding, "REK"),
               BoundField(&VouchersBinding, "LPO"), nullptr);
  ASSERT_EQ(d4write(VouchersBinding.table, d4recno(VouchersBinding.table)), 0);
  EXPECT_EQ(Post(1, {kKeyEnter, 't', kKeyF2, 't'}), 0);
  EXPECT_EQ(Book("LPO,NUM,ZAK"), std::vector<std::string>{"1|7|100.0"});
  EXPECT_EQ(Documents("LPO,REK,TRK"), std::vector<std::string>{"1|1|1"}) << Screens();
}

// The revenue register of 2021: the rental at 8.5 % reaches the register's
// rental amount.
TEST_F(DocumentPosting, TheRentalOf2021ReachesTheRegister) {
  Year(2021);
  RegisterOptions.option15 = 2;
  AddDocuments({{{"TYP", "1"}, {"NUM", "1"}, {"DAT", "20210315"}, {"REC", "1"}}});
  AddPositions({{{"REK", "1"}, {"WAR", "300"}, {"RYT", "8"}}, {{"REK", "1"}, {"WAR", "20"}, {"RYT", "3"}}});
  EXPECT_EQ(Post(1), 0);
  EXPECT_EQ(Rows("Q5RYCZ21.DBF", "LPO,DAT,HAN,RAZ"), std::vector<std::string>{"1|2021-03-15|20.0|320.0"});
  EXPECT_EQ(Documents("TRK,LPO"), std::vector<std::string>{"2|1"});
}

}  // namespace
