// The cost corrections of unpaid documents built from ledger entries and
// their cash payments, the register's proofs on the headless screen, and
// the work tables of one run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/cost_corrections/corrections_register.h"
#include "common/tables/private_tables.h"
#include "env/dbf/dbf_lock.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "main/ledger/cost_corrections.h"
#include "tests/main/ledger_corrections_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using ledgercorrections::LedgerBooksTest;
using ledgercorrections::Values;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

// Gives the day number of a CCYYMMDD date as text. REL and ILO hold dates in this form, so a test
// reading ILO back compares it with this text followed by ".0".
std::string Day(const char* date) { return std::to_string(date4long(date)); }

// A register comes about in two ways here. Build computes one from ledger entries and returns its
// rows; Register writes given rows, on which RunRegister then plays the scripted keys. Both use
// CostCorrectionsBinding and name, so one register has to be dropped before the next is made.
class CostCorrectionsTest : public LedgerBooksTest {
 protected:
  void SetUp() override {
    LedgerBooksTest::SetUp();
    // With 1 the browse issues proofs. The lump-sum test sets 2 after this and gets a message
    // instead of the form.
    RegisterOptions.option15 = 1;
  }
  // A cost entry due on 10 January.
  void Cost(const char* lpo, const char* number, Values amounts, Values more = {}) {
    Values v = {{"LPO", lpo}, {"DAT", "20250105"}, {"NUM", number}, {"NA1", "Dostawca"}, {"REL", Day("20250110")}};
    v.insert(v.end(), amounts.begin(), amounts.end());
    v.insert(v.end(), more.begin(), more.end());
    Entry(v);
  }
  // rec is the number of the entry being paid, and money going out is negative: "-400" pays 400 of
  // a cost. Calling it again for the same rec adds another part payment.
  void Paid(const char* rec, const char* date, const char* amount) {
    CashRow({{"TYP", "2"}, {"DAT", date}, {"KWO", amount}, {"TYZ", "3"}, {"ROK", "2025"}, {"REK", rec}});
  }
  // The register built over the whole ledger into a table of this run.
  std::vector<std::string> Build(int* result) {
    // These checks are EXPECTs because a fatal ASSERT works only in a function returning void.
    EXPECT_EQ(OpenLedgerTable(2025, 0), 0);
    EXPECT_EQ(OpenCashBookTable(0), 0);
    EXPECT_EQ(CreatePrivateWorkTable("Q5KORE.DBF", "Q5KR", &CostCorrectionsBinding, name), 0);
    *result = BuildCostCorrections(nullptr);
    // Read takes the rows from the file on disk, so they are flushed first, and they must be read
    // before the drop removes the file.
    d4flush(CostCorrectionsBinding.table);
    auto rows = Read(File(name), "STA,ROK,MIE,NRD,KOR,KTO,KIN,DZA,KZA,RZA,BRU");
    DropPrivateWorkTable(&CostCorrectionsBinding, name);
    d4close_all(s);
    return rows;
  }
  // A register of its own with the rows given, for the browse.
  void Register(const std::vector<Values>& rows) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(CreatePrivateWorkTable("Q5KORE.DBF", "Q5KR", &CostCorrectionsBinding, name), 0);
    DbfTable* t = CostCorrectionsBinding.table;
    for (const Values& row : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      // Fields that a row does not name have to be empty, above all NDW, which the tests read to
      // see which rows received a proof.
      d4blank(t);
      for (const auto& [field, value] : row) {
        DbfField* f = d4field(t, field);
        ASSERT_NE(f, nullptr) << field;
        // std::stod throws on empty text, so a row must give numeric fields a figure such as "0".
        // Other fields may be "", as DPL is in the month's summary row.
        if (f4type(f) == 'N') f4assign_double(f, std::stod(value));
        else f4assign(f, value.c_str());
      }
      ASSERT_EQ(d4append(t), 0);
    }
    d4flush(t);
  }
  void RunRegister() {
    EXPECT_EQ(CorrectionsRegister(3), 0) << AllShots();
    // Keys left over from one run must not feed the next, since a test may open the register more
    // than once.
    platform::HeadlessClearScript();
  }
  std::vector<std::string> RegisterRows(const std::string& fields) {
    // The table is still open at this point, so its changes are flushed before the file is read
    // from disk.
    d4flush(CostCorrectionsBinding.table);
    return Read(File(name), fields);
  }
  void TearDown() override {
    // Also runs after tests that made no register or have already dropped theirs, so the drop has
    // to accept an empty name and a binding without an open table. It comes before the fixture's
    // own teardown.
    DropPrivateWorkTable(&CostCorrectionsBinding, name);
    LedgerBooksTest::TearDown();
  }
  // A sta of "*" marks a month's summary row. In the rows used here kor is the sum of kto and kin,
  // for example -500 = -300 + -200. DWY is fixed at 5 January, the date the positions of a proof
  // must carry.
  static Values Row(const char* month, const char* sta, const char* kor, const char* kto, const char* kin,
                    const char* dpl, const char* nrd) {
    return {{"STA", sta}, {"ROK", "2025"}, {"MIE", month}, {"NRD", nrd}, {"KOR", kor}, {"KTO", kto},
            {"KIN", kin}, {"DWY", "20250105"}, {"DPL", dpl}, {"NA1", "Dostawca"}};
  }
  char name[kPrivateTableNameSize] = "";
};

// Ninety days after 10 January is 10 April, so what is unpaid by then is taken out in month 4 and
// put back in the month of its payment. FZ 2 has 600 of 1000 left, divided as its costs are, 60 to
// 40: 360 in KTO and 240 in KIN.
TEST_F(CostCorrectionsTest, UnpaidCostsAreTakenOutAfterNinetyDaysAndPutBackWhenPaid) {
  Cost("1", "FZ 1", {{"ZAK", "1000"}});                  // never paid
  Cost("2", "FZ 2", {{"ZAK", "600"}, {"INN", "400"}});   // 400 in time, 600 late
  Cost("3", "FZ 3", {{"INN", "100"}});                   // 150 late: more than the costs
  Cost("4", "FZ 4", {{"ZAK", "500"}}, {{"ZRK", "2"}});   // from the purchase register
  // An entry with ANU "K" or "A", like the one with ZRK 2 above, brings no row at all, although
  // nothing was paid for it.
  Cost("5", "FZ 5", {{"ZAK", "500"}}, {{"ANU", "K"}});
  Cost("6", "FZ 6", {{"ZAK", "500"}}, {{"ANU", "A"}});
  Paid("2", "20250301", "-400");
  Paid("2", "20250615", "-600");
  // What is put back stops at what was taken out: KZA shows the 150 paid, while KOR and RZA stay
  // at 100.
  Paid("3", "20250601", "-150");
  int result = 0;
  auto rows = Build(&result);
  EXPECT_EQ(result, 1);
  // The starred rows add up their month. April has KOR -1000 - 600 - 100 = -1700, KTO -1000 - 360
  // = -1360 and KIN -240 - 100 = -340.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "|2025|4|FZ 1|-1000.0|-1000.0|0.0|None|None|None|1000.0",
                      "|2025|4|FZ 2|-600.0|-360.0|-240.0|2025-03-01|400.0|400.0|1000.0",
                      "|2025|6|FZ 2|600.0|360.0|240.0|2025-06-15|600.0|1000.0|1000.0",
                      "|2025|4|FZ 3|-100.0|0.0|-100.0|None|None|None|100.0",
                      "|2025|6|FZ 3|100.0|0.0|100.0|2025-06-01|150.0|100.0|100.0",
                      AsRead("*|2025|4|** podsumowanie miesiąca **|-1700.0|-1360.0|-340.0|None|None|None|None"),
                      AsRead("*|2025|6|** podsumowanie miesiąca **|700.0|360.0|340.0|None|None|None|None"),
                  }));
  // The check holds whether or not the drop empties name: with an empty one it looks for the first
  // name of the series.
  EXPECT_FALSE(fs::exists(File(name[0] ? name : "Q5KR0000.DBF")));
}

TEST_F(CostCorrectionsTest, NothingToCorrectSaysSoAndMakesNoRegister) {
  Cost("1", "FZ 1", {{"ZAK", "100"}});
  // Paid in full 22 days after the due date, well within the ninety, so there is nothing to take
  // out.
  Paid("1", "20250201", "-100");
  Key('r');
  Key('o');
  Box();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Brak danych.")) << AllShots();
  // Looks for any file starting with Q5KR, whatever its number; rfind with position 0 matches only
  // at the start of the name.
  for (const auto& entry : fs::directory_iterator(firm))
    EXPECT_EQ(entry.path().filename().string().rfind("Q5KR", 0), std::string::npos) << entry.path();
}

TEST_F(CostCorrectionsTest, TheRegisterOpensFromTheLedgerMenuWithItsRows) {
  Cost("1", "FZ 1", {{"ZAK", "1000"}});
  const std::string shot = ShotAfter({'r', 'o'});
  EXPECT_TRUE(maintest::Shows(shot, "Korekty kosztów.")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "FZ 1")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "-1000.00")) << shot;
}

TEST_F(CostCorrectionsTest, ANegativeRowGivesADecreaseProofOrARevenueProof) {
  // answer is the key given to the question about revenue. Esc makes a proof of kind 5 with KTO
  // and KIN as positions of their own; 'T' makes kind 7 with a single position of +500, while RAZ
  // in the header stays -500.
  struct Case {
    int answer;
    std::string header;
    std::vector<std::string> positions;
  } cases[] = {
      {kKeyEsc, "5|         1|-500.0", {"1|-300.0|FZ 9", "4|-200.0|FZ 9"}},
      {'T', "7|         1|-500.0", {"6|500.0|FZ 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each case must begin with no proofs, or the second would not get number 1. The tables are
    // closed before their files and indexes are deleted.
    d4close_all(s);
    for (const char* f : {"Q5DOWO25.DBF", "Q5DOWO25.MDX", "Q5DOWE25.DBF", "Q5DOWE25.MDX"}) fs::remove(File(f));
    Register({Row("4", " ", "-500", "-300", "-200", "20250110", "FZ 9")});
    Key('d');
    Box(c.answer);     // "Czy zwiększenie przychodów ?"
    Key(kKeyF2, 50);   // the proof as proposed
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said("Czy zwiększenie przychodów ?")) << AllShots();
    EXPECT_EQ(Read(File("Q5DOWO25.DBF"), "TYP,NUM,RAZ"), (std::vector<std::string>{c.header})) << AllShots();
    std::vector<std::string> positions;
    // Cuts each row after the document number; adding 5 leaves out the bar that closes "|FZ 9|".
    // REK and ILO, the rest of the row, are checked below.
    for (const std::string& p : Read(File("Q5DOWE25.DBF"), "RYT,WAR,NA2,REK,ILO"))
      positions.push_back(p.substr(0, p.find("|FZ 9|") + 5));
    EXPECT_EQ(positions, c.positions);
    // Every position names its proof and the document's issue date.
    for (const std::string& p : Read(File("Q5DOWE25.DBF"), "REK,ILO")) EXPECT_EQ(p, "1|" + Day("20250105") + ".0");
    // The register row keeps the number of its proof, right-aligned in ten characters.
    EXPECT_EQ(RegisterRows("NDW"), (std::vector<std::string>{"         1"}));
    DropPrivateWorkTable(&CostCorrectionsBinding, name);
  }
}

TEST_F(CostCorrectionsTest, AMonthOfMixedSignsGetsTwoProofsAndRegeneratedRowsFindTheirProofsAgain) {
  // The June rows have opposite signs, 200 and -100, and their summary holds the sum, 100. One
  // proof cannot carry both, so the summary row leads to two.
  std::vector<Values> rows = {Row("6", " ", "200", "200", "0", "20250301", "FZ 1"),
                              Row("6", " ", "-100", "0", "-100", "20250302", "FZ 2"),
                              Row("6", "*", "100", "200", "-100", "", "** podsumowanie miesiąca **"_cp),
                              Row("7", " ", "50", "50", "0", "20250303", "FZ 3")};
  Register(rows);
  // The summary row: a kind-6 month proof for the positive row, then the
  // negative row's proof (no revenue: kind 5).  Then the July row's own.
  Key(kKeyDown);
  Key(kKeyDown);
  Key('d');
  Key(kKeyF2, 50);
  // Only the negative proof asks about revenue; the positive one before it opened its form
  // directly.
  Box(kKeyEsc);
  Key(kKeyF2, 50);
  Key(kKeyDown);
  Key('d');
  Key(kKeyF2, 50);
  Key(kKeyEsc);
  RunRegister();
  // Numbers run separately in each kind, REC across all of them: July's proof is number 2 of kind
  // 6 but record 3.
  EXPECT_EQ(Read(File("Q5DOWO25.DBF"), "TYP,NUM,RAZ,RE1,REC"),
            (std::vector<std::string>{"6|         1|200.0|3202506|1", "5|         1|-100.0|3202506|2",
                                      "6|         2|50.0||3"}))
      << AllShots();
  EXPECT_EQ(Read(File("Q5DOWE25.DBF"), "REK,RYT,WAR,NA2"),
            (std::vector<std::string>{"1|1|200.0|FZ 1", "2|4|-100.0|FZ 2", "3|1|50.0|FZ 3"}));
  // Only the rows on which 'd' was pressed are marked; the two June rows under the summary stay
  // empty.
  EXPECT_EQ(RegisterRows("NDW"), (std::vector<std::string>{"", "", "         1", "         2"}));
  // The register made again: the rows issued for show their proofs.
  DropPrivateWorkTable(&CostCorrectionsBinding, name);
  // The same rows again, without NDW and DDW, so whatever these show afterwards was found by the
  // relinking.
  Register(rows);
  ASSERT_EQ(RelinkCorrectionProofs(3), 0);
  // DDW must be today's date; the CCYYMMDD text is cut into the YYYY-MM-DD form that Read returns.
  EXPECT_EQ(RegisterRows("NDW,DDW"),
            (std::vector<std::string>{"|None", "|None", "         1|" + std::string(get_cur_das(0)).substr(0, 4) + "-" +
                                                     std::string(get_cur_das(0)).substr(4, 2) + "-" +
                                                     std::string(get_cur_das(0)).substr(6, 2),
                                      "         2|" + std::string(get_cur_das(0)).substr(0, 4) + "-" +
                                          std::string(get_cur_das(0)).substr(4, 2) + "-" +
                                          std::string(get_cur_das(0)).substr(6, 2)}));
}

// Another station's proof of the same kind and number, appended while this
// station's proof window is open.
EngineSettings* g_other = nullptr;
// Globals, because the key handler is a plain function and receives nothing that could lead it to
// the test's own objects.
std::string g_otherFolder;
constexpr int kOtherStationKey = 0x4500;
// Opens the proofs table through a second engine settings object, so its lock and its append
// compete with the form's as another station's would.
int OtherStationTakesNumberOne(int, int) {
  DbfTable* t = d4open(g_other, (g_otherFolder + "/Q5DOWO25.DBF").c_str());
  if (!t) return 0;
  if (d4lock_file(t) == 0 && d4append_start(t, 0) == 0) {
    d4blank(t);
    f4assign_int(d4field(t, "TYP"), 5);
    f4assign(d4field(t, "NUM"), "         1");
    // The count does not yet include the record being added. Three proofs exist when the key
    // comes, so this one gets REC 4.
    f4assign_long(d4field(t, "REC"), d4reccount(t) + 1);
    d4append(t);
  }
  d4close(t);
  return 0;
}

TEST_F(CostCorrectionsTest, ANumberTakenInItsKindIsRefusedAlsoWhenAnotherStationTookItMeanwhile) {
  Voucher({{"TYP", "5"}, {"NUM", "         4"}, {"REC", "1"}});
  Voucher({{"TYP", "6"}, {"NUM", "         9"}, {"REC", "2"}});
  Register({Row("4", " ", "-500", "-500", "0", "20250110", "FZ 1"), Row("4", " ", "-300", "-300", "0", "20250111", "FZ 2")});
  EngineSettings other;
  d4init(&other);
  g_other = &other;
  g_otherFolder = firm;
  g4set_key_to(kOtherStationKey, OtherStationTakesNumberOne);
  // Row 1: number 4 of kind 5 is refused in the form; number 9 (taken in
  // kind 6 only) is accepted.
  Key('d');
  Box(kKeyEsc);
  Type("4");
  Key(kKeyEnter);
  Box();  // "Podany numer już istnieje!"
  Type("9");
  Key(kKeyEnter);
  Key(kKeyF2, 50);
  // Row 2: the form proposes 10; the number typed (1) is free when it is
  // checked, but another station takes it before F2: refused at the
  // append, then saved as 11.
  Key(kKeyDown);
  Key('d');
  Box(kKeyEsc);
  Type("1");
  Key(kKeyEnter);
  Key(kOtherStationKey);
  Key(kKeyF2, 50);
  Box();  // "Podany numer już istnieje!"
  Key(kKeyHome);
  // The blanks fill the ten characters of the field and wipe out what it showed before.
  Type("11        ");
  Key(kKeyEnter);
  Key(kKeyF2, 50);
  Key(kKeyEsc);
  RunRegister();
  // The handler is unbound and the second engine closed before other goes out of scope, since
  // g_other points to it.
  g4set_key_to(kOtherStationKey, nullptr);
  d4init_undo(&other);
  EXPECT_TRUE(Said("Podany numer już istnieje!")) << AllShots();
  // Record 4 went to the other station, so the proof refused at first is saved with REC 5, and its
  // positions have to carry 5 as well.
  EXPECT_EQ(Read(File("Q5DOWO25.DBF"), "TYP,NUM,REC"),
            (std::vector<std::string>{"5|         4|1", "6|         9|2", "5|         9|3", "5|         1|4",
                                      "5|        11|5"}))
      << AllShots();
  // Each proof's positions carry its own identifier.
  EXPECT_EQ(Read(File("Q5DOWE25.DBF"), "REK,WAR"), (std::vector<std::string>{"3|-500.0", "5|-300.0"}));
}

TEST_F(CostCorrectionsTest, LumpSumTaxationIssuesNoProof) {
  RegisterOptions.option15 = 2;
  Register({Row("4", " ", "-500", "-500", "0", "20250110", "FZ 1")});
  Key('d');
  Box();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Dla rozliczenia ryczałtem nie generujemy dowodu.")) << AllShots();
  // No table and an empty table both pass; the exists test comes first so that Read is not called
  // on an absent file.
  EXPECT_FALSE(fs::exists(File("Q5DOWO25.DBF")) && !Read(File("Q5DOWO25.DBF"), "TYP").empty());
}

TEST_F(CostCorrectionsTest, EachRunHasAWorkTableNoOtherStationUsesAndLeavesNoneBehind) {
  TableBinding first{}, second{};
  char a[kPrivateTableNameSize] = "", b[kPrivateTableNameSize] = "";
  ASSERT_EQ(CreatePrivateWorkTable("Q5KONTKS.DBF", "Q5KS", &first, a), 0);
  ASSERT_EQ(CreatePrivateWorkTable("Q5KONTKS.DBF", "Q5KS", &second, b), 0);
  // The name is the prefix and a four-digit number, the lowest not in use: the first table holds
  // 0000, so the second gets 0001.
  EXPECT_STREQ(a, "Q5KS0000.DBF");
  EXPECT_STREQ(b, "Q5KS0001.DBF");
  DropPrivateWorkTable(&first, a);
  EXPECT_FALSE(fs::exists(File("Q5KS0000.DBF")));
  // A file left by a run that ended without removing it, held by no one,
  // is taken over.
  quiltest::WriteFile(File("Q5KS0000.DBF"), "stale");
  // The text "stale" is no valid table, so creation has to replace the file rather than open it.
  ASSERT_EQ(CreatePrivateWorkTable("Q5KONTKS.DBF", "Q5KS", &first, a), 0);
  EXPECT_STREQ(a, "Q5KS0000.DBF");
  DropPrivateWorkTable(&first, a);
  DropPrivateWorkTable(&second, b);
  EXPECT_FALSE(fs::exists(File("Q5KS0001.DBF")));
}

TEST_F(CostCorrectionsTest, F4InTheAuthorsLineOffersTheEmployeesButTheLeftOnes) {
  auto employee = [&](const char* surname, const char* first, const char* status) {
    Put(&EmployeesBinding, [] { return OpenEmployeesTable(0); },
        {{"NAZ", surname}, {"IM1", first}, {"STA", status}});
  };
  employee("Nowak", "Jan", " ");
  employee("Kowal", "Anna", "N");
  employee("Zieliński"_cp, "Piotr", " ");
  Register({Row("4", " ", "-500", "-500", "0", "20250110", "FZ 1")});
  // " Dowód ", not revenue; in the form: number, date, then F4 in the
  // authors' line and the second person of the list.
  Key('d');
  Box(kKeyEsc);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyF4);
  Snap();
  // Zieliński is second only while Kowal, with status "N", is left out, so the authors read at the
  // end confirm the list too.
  Key('2');
  Key(kKeyF2, 50);
  Key(kKeyEsc);
  RunRegister();
  // Fatal, because back() on an empty list of snapshots would be undefined.
  ASSERT_FALSE(uitest::Snapshots().empty()) << AllShots();
  const std::string& list = uitest::Snapshots().back();
  EXPECT_TRUE(maintest::Shows(list, "Nowak Jan")) << list;
  EXPECT_FALSE(maintest::Shows(list, "Kowal Anna")) << list;
  EXPECT_EQ(Read(File("Q5DOWO25.DBF"), "TYP,NA1,NA2"), (std::vector<std::string>{AsRead("5|Zieliński|Piotr")}))
      << AllShots();
}

}  // namespace
