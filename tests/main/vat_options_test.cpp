// The register options window " Opcje " of the VAT module on the headless
// screen: a new firm's store read back by dbfread with every parameter at
// its default, the six pages and their hints, F2 and its question, Esc
// writing nothing; the document kinds of page 1 by the working year; the
// JPK_FA export folder's checks; the markings' defaults; and the window
// writing back only what it changed, so that a numbering counter another
// station moved meanwhile is not set back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "common/tables/settings.h"
#include "env/text/cp_literal.h"
#include "tests/main/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kOtherStationKey = 0x6F00;  // Alt+F8

// What "another station" writes while the window is open: the two
// numbering counters, through a store handle of its own.
int g_otherNk = 0, g_otherRr = 0;
int OtherStationNumbers(int, int) {
  ParamTable store{};
  if (ParamOpenStore(&store, kStoreRegisterOptions, 0, 0) != 0) return 0;
  ParamPutInt(&store, 54, &g_otherNk);
  ParamPutInt(&store, 82, &g_otherRr);
  d4close(store.table);
  return 0;
}

class VatOptions : public vattest::VatModule {
 protected:
  void SetUp() override {
    VatModule::SetUp();
    // The questions of the window are asked.
    env->askConfirmations = 'T';
    g4set_key_to(kOtherStationKey, OtherStationNumbers);
  }
  void TearDown() override {
    g4set_key_to(kOtherStationKey, nullptr);
    VatModule::TearDown();
  }

  // The parameters of the register options as dbfread reads them: number ->
  // type letter, ':' and the value (texts without their trailing blanks,
  // numbers as python prints them).
  std::map<int, std::string> Stored() {
    const std::string script = dir->file("params.py");
    quiltest::WriteFile(script,
                        "import sys, dbfread\n"
                        "for r in dbfread.DBF(sys.argv[1], encoding='latin-1'):\n"
                        "    t = r['TY']\n"
                        "    v = r['CH'].rstrip() if t == 'C' else '%.2f' % r['DO'] if t == 'D' else \\\n"
                        "        str(r['IN']) if t == 'I' else str(r['LO'])\n"
                        "    line = '>%d|%d|%d|%s:%s\\n' % (r['K1'], r['K2'], r['K3'], t, v)\n"
                        "    sys.stdout.buffer.write(line.encode('latin-1'))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 '" + script + "' '" + Firm("Q5PAQV.DBF") + "' 2>&1", &out), 0) << out;
    std::map<int, std::string> params;
    for (const std::string& line : screentest::Lines(out)) {
      if (line.empty() || line[0] != '>') continue;
      std::size_t a = line.find('|'), b = line.find('|', a + 1), c = line.find('|', b + 1);
      EXPECT_EQ(line.substr(1, b - 1), "1|1") << line;
      int key = std::stoi(line.substr(b + 1, c - b - 1));
      EXPECT_EQ(params.count(key), 0u) << "parameter " << key << " twice";
      params[key] = quiltest::Utf8(line.substr(c + 1).c_str());
    }
    return params;
  }
  std::string Bytes(const std::string& name) { return quiltest::ReadFile(Firm(name)); }

  // The options window from the module's menu; `keys` run in it and close
  // it, then the module's menu is left.
  void Options(const std::vector<int>& keys) {
    Key('o');
    for (int k : keys) Key(k);
    Key(kKeyEsc);
    RunModule();
  }
  static void Repeat(int key, int times) {
    for (int i = 0; i < times; ++i) Key(key);
  }
  // The page row `row` of the window in a snapshot (the window's inside
  // starts on screen row 2, column 1).
  static std::string PageRow(const std::string& shot, int row) {
    std::string line = RowOf(shot, 2 + row);
    return line.size() > 1 ? line.substr(line.find("║") == 0 ? 3 : 1) : std::string();
  }
};

// Every register option with its stored type and default.
const std::map<int, std::string> kDefaults = {
    {63, "C:FAKTURA nr"}, {1, "C:FV"}, {2, "C:"}, {64, "C:RACHUNEK nr"}, {3, "C:RU"}, {4, "C:"},
    {65, "C:FAKTURA KORYGUJĄCA nr"}, {5, "C:FK"}, {6, "C:"}, {66, "C:RACHUNEK KORYGUJĄCY nr"}, {7, "C:RK"},
    {8, "C:"}, {67, "C:SPRZEDAŻ BEZRACHUNKOWA nr"}, {9, "C:BR"}, {10, "C:"}, {68, "C:FAKTURA PRO FORMA nr"},
    {45, "C:PF"}, {46, "C:"}, {69, "C:NOTA KORYGUJĄCA nr"}, {53, "C:NK"}, {54, "I:1"}, {55, "C:"},
    {92, "C:FAKTURA VAT-MP nr"}, {90, "C:MP"}, {91, "C:"}, {84, "C:FAKTURA VAT RR nr"}, {81, "C:RR"}, {82, "I:1"},
    {83, "C:"}, {119, "C:FAKTURA VAT MARŻA nr"}, {117, "C:FM"}, {118, "C:"}, {116, "C:FAKTURA ZALICZKOWA nr"},
    {114, "C:FZ"}, {115, "C:"}, {135, "C:FAKTURA do paragonu nr"}, {136, "C:FP"}, {137, "C:"},
    {141, "C:FAKTURA ZALICZKOWA nr"}, {142, "C:ZP"}, {143, "C:"}, {70, "C:"}, {71, "C:"}, {72, "C:"}, {73, "C:"},
    {102, "I:1"}, {62, "C:N"}, {48, "C:N"}, {39, "C:T"},
    // page 2
    {18, "C:N"}, {24, "C:N"}, {25, "C:N"}, {15, "I:1"}, {79, "I:1"}, {101, "I:1"}, {56, "I:1"}, {75, "C:"},
    {76, "C:"}, {108, "C:N"}, {113, "C:N"}, {124, "C:T"}, {74, "C:N"}, {120, "I:1"}, {129, "C:N"}, {19, "C:N"},
    {105, "D:450.00"}, {106, "D:100.00"},
    // page 3
    {93, "C:N"}, {144, "C:N"}, {59, "C:N"}, {28, "C:N"}, {21, "C:T"}, {103, "I:4"}, {125, "C:N"}, {127, "C:N"},
    {134, "C:T"}, {131, "I:14"}, {132, "I:14"}, {13, "I:1"}, {14, "I:1"}, {128, "I:3"},
    // page 4
    {27, "C:N"}, {44, "I:1"}, {60, "I:4"}, {61, "I:1"}, {77, "I:1"}, {122, "C:N"}, {22, "C:N"}, {36, "C:N"},
    {47, "C:N"}, {42, "C:N"}, {41, "C:N"}, {58, "C:T"}, {43, "C:N"}, {126, "C:N"},
    // page 5
    {20, "C:N"}, {12, "C:"}, {11, "C:"}, {50, "I:1"}, {51, "I:1"}, {104, "C:N"}, {78, "C:PKWiU"}, {26, "C:N"},
    {107, "I:3"}, {89, "C:N"}, {133, "C:N"}, {40, "C:N"},
    {109, "C:data dokonania,zakończenia dostawy towarów / wykonania usługi"},
    {110, "C:miesiąc dokonania,zakończenia dostawy towarów / wykonania usługi"},
    // page 6
    {52, "C:N"}, {111, "C:N"}, {112, "C:odebrał"}, {35, "C:T"}, {33, "C:N"}, {30, "C:"}, {31, "C:"}, {32, "C:"},
    {16, "I:1"}, {37, "I:0"}, {130, "C:"}, {140, "C:"}, {138, "C:"}, {139, "C:"},
    // read, not on the window
    {23, "C:N"}, {34, "C:"}, {49, "C:T"}, {121, "C:120"},
};

TEST_F(VatOptions, NewFirmGetsEveryDefaultSixPagesAndEscWritesNothing) {
  ASSERT_FALSE(Exists("Q5PAQV.DBF"));
  Key('o');
  Snap();
  for (int i = 0; i < 5; ++i) {
    Key(kKeyPgDn);
    Snap();
  }
  Key(kKeyPgDn);  // no page after the sixth
  Snap();
  Key(kKeyPgUp);
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);  // the question answered no: nothing is written
  Key(kKeyEsc);
  RunModule();
  ASSERT_EQ(Snapshots().size(), 9u) << AllShots();
  const char* headings[6][2] = {
      {"1. NUMERACJA DOKUMENTÓW", "Standardowy sposób numeracji"},
      {"3. KSIĘGOWANIE", "5. RÓŻNE"},
      {"6. OPCJE DLA VAT, PIT, ryczałt", "Używać oznaczeń procedur oraz towarów i usług?"},
      {"7. POBIERANIE DANYCH Z KARTOTEK TOWARÓW I USŁUG", "Typ kosztu pobierać z kartoteki kontrahentów?"},
      {"8. WYDRUKI", "Opis miesiąca sprzedaży na wydruku:"},
      {"9. RYCZAŁT", "10. IMPORT / EKSPORT FAKTUR"},
  };
  const char* hints[6] = {"[PgDn]-Zmiana stron", "[PgUp,PgDn]-Zmiana stron", "[PgUp,PgDn]-Zmiana stron",
                          "[PgUp,PgDn]-Zmiana stron", "[PgUp,PgDn]-Zmiana stron", "[PgUp]-Zmiana stron"};
  for (int page = 0; page < 6; ++page) {
    SCOPED_TRACE(page + 1);
    const std::string& shot = Snapshots()[static_cast<std::size_t>(page)];
    EXPECT_TRUE(Shows(RowOf(shot, 1), "OPCJE")) << shot;
    for (const char* text : headings[page]) EXPECT_TRUE(Shows(shot, text)) << shot;
    EXPECT_TRUE(Shows(RowOf(shot, 29), "[F2]-Zapisz")) << shot;
    EXPECT_TRUE(Shows(RowOf(shot, 29), hints[page])) << shot;
  }
  EXPECT_TRUE(Shows(Snapshots()[6], "10. IMPORT / EKSPORT FAKTUR")) << Snapshots()[6];
  EXPECT_TRUE(Shows(Snapshots()[7], "8. WYDRUKI")) << Snapshots()[7];
  EXPECT_TRUE(Shows(Snapshots()[8], "Czy zapisać zmiany ?")) << Snapshots()[8];
  // Page 2 shows the amounts, page 6 the label of the received-by field.
  EXPECT_TRUE(Shows(Snapshots()[1], "PLN ....... 450.00")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[5], "Opis pola ODEBRAŁ:  odebrał")) << Snapshots()[5];

  // The item's reader made every row with its default.
  EXPECT_EQ(Stored(), kDefaults);

  // A value typed and the window left with Esc, or with F2 and Esc to the
  // question, or saved unchanged: the store stays byte for byte.
  const std::string dbf = Bytes("Q5PAQV.DBF"), mdx = Bytes("Q5PAQV.MDX");
  ASSERT_FALSE(dbf.empty());
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Key('o');
    if (way < 2) Type("ZMIANA");
    if (way > 0) Key(kKeyF2);
    if (way == 1) Key(kKeyEsc);
    if (way == 2) Key('t');
    if (way == 0) Key(kKeyEsc);
    Key(kKeyEsc);
    RunModule();
    EXPECT_EQ(Bytes("Q5PAQV.DBF"), dbf);
    EXPECT_EQ(Bytes("Q5PAQV.MDX"), mdx);
  }
}

TEST_F(VatOptions, SavingWritesOnlyWhatChangedSoACounterMovedMeanwhileStays) {
  // The store as the first opening leaves it.
  Options({kKeyEsc});
  std::map<int, std::string> before = Stored();
  // FV's prefix changed; meanwhile another station numbers an NK and an RR
  // document; F2 and yes.
  g_otherNk = 17;
  g_otherRr = 9;
  Key('o');
  Key(kKeyEnter);  // FV's name
  Type("FA");
  Key(kKeyEnter);
  Key(kOtherStationKey);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunModule();
  std::map<int, std::string> after = Stored();
  std::map<int, std::string> expected = before;
  expected[1] = "C:FA";
  expected[54] = "I:17";
  expected[82] = "I:9";
  EXPECT_EQ(after, expected);

  // The user's own change of a counter is written.  NK's counter is 34
  // Enters after FV's name: three fields on each of the rows FV to RK but
  // two on FP's and ZP's, whose names are not entered, then NK's three.
  Key('o');
  Repeat(kKeyEnter, 34);
  Type("5");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunModule();
  expected[54] = "I:5";
  EXPECT_EQ(Stored(), expected);
}

TEST_F(VatOptions, PageOneListsTheKindsOfTheWorkingYear) {
  struct Case {
    int year;
    std::vector<std::string> kinds;
    bool bills;  // the bill summaries' row
  } cases[] = {
      {2023, {"FV", "RA", "FK", "RK", "BR", "PF", "NK", "MP", "RR", "FM", "FZ", "FP"}, true},
      {2024, {"FV", "MP", "FM", "FK", "BR", "PF", "FP", "FZ", "ZP", "RU", "RK", "NK", "RR"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    WorkingYear(c.year);
    Snapshots().clear();
    Key('o');
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunModule();
    ASSERT_EQ(Snapshots().size(), 1u);
    const std::string& shot = Snapshots()[0];
    for (std::size_t i = 0; i < c.kinds.size(); ++i)
      EXPECT_EQ(PageRow(shot, 2 + static_cast<int>(i)).substr(1, 2), c.kinds[i]) << shot;
    EXPECT_EQ(PageRow(shot, 2 + static_cast<int>(c.kinds.size())).substr(0, 10), std::string(10, ' ')) << shot;
    EXPECT_EQ(Shows(shot, "Numeracja zestawień rachunków"), c.bills) << shot;
  }

  // From 2024 FP and ZP show the printed names of FV and FZ and cannot be
  // entered: FV's new name shows on FP's row at once, and 17 Enters after
  // FV's prefix (its suffix, then MP to PF three fields each) land in
  // FP's prefix.
  Snapshots().clear();
  Key('o');
  Type("FAKTURA VAT nr");
  Key(kKeyEnter);
  Snap();
  Repeat(kKeyEnter, 2 + 5 * 3);
  Type("XX");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunModule();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(PageRow(Snapshots()[0], 8), "FP FAKTURA VAT nr ")) << Snapshots()[0];
  EXPECT_TRUE(Shows(PageRow(Snapshots()[0], 10), "ZP FAKTURA ZALICZKOWA nr ")) << Snapshots()[0];
  std::map<int, std::string> stored = Stored();
  EXPECT_EQ(stored[63], "C:FAKTURA VAT nr");
  EXPECT_EQ(stored[135], "C:FAKTURA do paragonu nr");
  EXPECT_EQ(stored[136], "C:XX");
  EXPECT_EQ(stored[141], "C:FAKTURA ZALICZKOWA nr");
}

TEST_F(VatOptions, TheJpkFaExportFolderMustBeAFolderAndNoDeviceName) {
  fs::create_directory(dir->file("eksport"));
  quiltest::WriteFile(dir->file("plik"), "nie katalog");
  const std::string folder = fs::canonical(dir->file("eksport")).string();
  struct Case {
    std::string typed;
    const char* refusal;  // null: accepted
  } cases[] = {
      {"lpt1", "Nazwa jest zastrzeżona dla systemu."},
      {"Com2", "Nazwa jest zastrzeżona dla systemu."},
      {"PRN", "Nazwa jest zastrzeżona dla systemu."},
      {dir->file("brak"), "Nie ma takiego katalogu."},
      {dir->file("plik"), "Nie ma takiego katalogu."},
      {folder, nullptr},
  };
  Key('o');
  Repeat(kKeyPgDn, 5);
  // Page 6: ORYGINAŁ, ODEBRAŁ, its text, the list, its amounts, rows A to
  // C, the lump-sum rate (its list opens, Enter keeps it), the import folder.
  Repeat(kKeyEnter, 8);
  Key(kKeyEnter);
  Key(kKeyEnter);
  for (const Case& c : cases) {
    Type(c.typed);
    Key(kKeyEnter);
    if (c.refusal) {
      Snap();
      Key(kKeyEnter);
    }
  }
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunModule();
  ASSERT_EQ(Snapshots().size(), 5u) << AllShots();
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(Shows(Snapshots()[i], cases[i].refusal)) << Snapshots()[i];
  EXPECT_EQ(Stored()[140], "C:" + folder);
}

TEST_F(VatOptions, WithoutTheMarkingsTheirDefaultsAreNoneAndPassedOver) {
  // Stored defaults of a procedure and a GTU marking.
  Options({kKeyEsc});
  ParamTable store{};
  ASSERT_EQ(ParamOpenStore(&store, kStoreRegisterOptions, 0, 0), 0);
  int procedure = 5, marking = 7;
  ParamPutInt(&store, 131, &procedure);
  ParamPutInt(&store, 132, &marking);
  d4close(store.table);
  // Page 3: the answers up to the markings (the exemption's list opens on
  // its field and Enter keeps it), 'n' for the markings, then the next
  // field is the sales VAT kind.
  Key('o');
  Repeat(kKeyPgDn, 2);
  Repeat(kKeyEnter, 5);
  Key(kKeyEnter);
  Snap();
  Key('n');
  Snap();
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunModule();
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(PageRow(Snapshots()[0], 11), "WDT poza terytorium kraju drugiego podatnika")) << Snapshots()[0];
  EXPECT_EQ(PageRow(Snapshots()[1], 11).find_first_not_of(" ║"), std::string::npos) << Snapshots()[1];
  EXPECT_EQ(PageRow(Snapshots()[1], 13).find_first_not_of(" ║"), std::string::npos) << Snapshots()[1];
  std::map<int, std::string> stored = Stored();
  EXPECT_EQ(stored[134], "C:N");
  EXPECT_EQ(stored[131], "I:14");
  EXPECT_EQ(stored[132], "I:14");
}

}  // namespace
