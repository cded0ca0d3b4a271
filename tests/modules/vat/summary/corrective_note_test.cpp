// " Nota " of the purchase register: the corrective note takes its number
// from the counter the options store holds under its lock (not from the
// module's copy of the options), printing it twice raises the counter
// once, and " Nota (archiwum) " prints the stored copy as it was.
#include <gtest/gtest.h>

#include <string>

#include "modules/vat/numbering/option_counter.h"
#include "tests/modules/vat/summary/summary_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using purchasetest::Document;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class CorrectiveNoteTest : public summarytest::SummaryScreen {
 protected:
  static int StoredCounter() {
    OptionCounterHold hold;
    EXPECT_TRUE(TakeOptionCounter(&hold, 54, 1));
    return ReleaseOptionCounter(&hold, false, 0);
  }
  static void SetStoredCounter(int value) {
    OptionCounterHold hold;
    ASSERT_TRUE(TakeOptionCounter(&hold, 54, 1));
    ReleaseOptionCounter(&hold, true, value);
  }
  long Invoice() {
    Document d;
    d.number = "FV/77/2025";
    d.seller = "Hurtownia Żółw";
    d.net = 100;
    d.vat = 23;
    d.gross = 123;
    d.seller = Utf8ToCodePage(d.seller);
    long rec = AddDocument(d);
    PdSetText(kPdKOP, "00-950");
    PdSetText(kPdMIA, "Warszawa");
    PdSetText(kPdULI, "Prosta 1");
    d4write(PurchaseTable(), d4recno(PurchaseTable()));
    return rec;
  }
};

// Another station printed notes meanwhile: the store's counter is 7 while
// this module's copy of the options still says 5.
TEST_F(CorrectiveNoteTest, TheNumberComesFromTheStoreAndTwoPrintsRaiseItOnce) {
  SetStoredCounter(7);
  RegisterOptions.nkNumberPart = 5;
  Invoice();
  ClearSpool();
  Key('m');
  Key('n');        // " Nota "
  Snap();
  Key(kKeyF2);     // printed
  Key(kKeyF2, 300);  // printed again, the same note
  Key(kKeyEsc, 600);
  Key(kKeyEsc, 900);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "NOTA KORYGUJĄCA")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Hurtownia Żółw")) << Snapshots()[0];
  // Every row of the window is its own: the place of issue and the note
  // date are not overwritten by the remark's field.
  EXPECT_TRUE(Shows(Snapshots()[0], "miejsce wystawienia. Kraków")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "data wystawienia. 10-03/25")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Treść pola uwagi dokumentu zakupu:")) << Snapshots()[0];
  std::string printed = Printed();
  EXPECT_TRUE(Shows(printed, "nr NK/7")) << printed;
  EXPECT_FALSE(Shows(printed, "nr NK/5")) << printed;
  EXPECT_TRUE(Shows(printed, "ORYGINAŁ")) << printed;
  EXPECT_TRUE(Shows(printed, "Firma Testowa Sp. z o.o.")) << printed;
  EXPECT_TRUE(Shows(printed, "FV/77/2025")) << printed;
  EXPECT_TRUE(Shows(printed, "NIP: 5260250274")) << printed;
  EXPECT_EQ(StoredCounter(), 8);
  EXPECT_EQ(RegisterOptions.nkNumberPart, 8);
}

// The key that lets "another station" take the proposed number while the
// window is open.
constexpr int kOtherStationKey = 0x5400;
int OtherStationTakesTheNumber(int, int) {
  OptionCounterHold hold;
  if (TakeOptionCounter(&hold, 54, 1)) ReleaseOptionCounter(&hold, true, hold.counter + 1);
  return 0;
}

// The window showed 7; another station took it before F2: the user is told
// the note's new number before it is printed with it.
TEST_F(CorrectiveNoteTest, ANumberTakenMeanwhileIsChangedWithAWordToTheUser) {
  SetStoredCounter(7);
  RegisterOptions.nkNumberPart = 7;
  Invoice();
  ClearSpool();
  g4set_key_to(kOtherStationKey, OtherStationTakesTheNumber);
  Key('m');
  Key('n');        // " Nota ": 7
  Key(kOtherStationKey);
  Key(kKeyF2);
  Snap();          // the box
  Key(kKeyEnter);
  Key(kKeyEsc, 300);
  Key(kKeyEsc, 600);
  RunRegister();
  g4set_key_to(kOtherStationKey, nullptr);
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "INFORMACJA")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Numer 7 został już nadany na innym stanowisku.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Nota otrzymuje numer 8.")) << Snapshots()[0];
  std::string printed = Printed();
  EXPECT_TRUE(Shows(printed, "nr NK/8")) << printed;
  EXPECT_FALSE(Shows(printed, "nr NK/7")) << printed;
  EXPECT_EQ(StoredCounter(), 9);
}

TEST_F(CorrectiveNoteTest, TheStoredNoteIsReprintedUnchanged) {
  SetStoredCounter(3);
  Invoice();
  ClearSpool();
  Key('m');
  Key('n');
  Key(kKeyF2);
  Key(kKeyEsc, 300);
  Key(kKeyEsc, 600);
  RunRegister();
  std::string first = Printed();
  ASSERT_TRUE(Shows(first, "nr NK/3")) << first;
  // The stored copy is the first page, the original.
  std::string original = first.substr(0, first.find('\f'));

  ClearSpool();
  Snapshots().clear();
  GoDocument(1);
  Key('r');
  Key('n');        // " Nota (archiwum) "
  Snap();
  Key(kKeyF2);     // printed from the preview
  Key(kKeyEsc, 300);
  Key(kKeyEsc, 600);
  RunRegister();
  std::string again = Printed();
  ASSERT_FALSE(again.empty()) << (Snapshots().empty() ? "" : Snapshots()[0]);
  EXPECT_TRUE(Shows(again, "nr NK/3")) << again;
  EXPECT_EQ(again.substr(0, again.find('\f')), original);
  EXPECT_EQ(StoredCounter(), 4);
}

}  // namespace
