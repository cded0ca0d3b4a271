// The e-filing register on the headless screen: the two registers and their
// filters, sending through the stand-in kit with its answers scripted, the
// authorisation data, the receipts and their PDF, the certificate warnings,
// the kit's refusal and the JPK rows preview.
#include <filesystem>
#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/text/qstr.h"
#include "tests/main/efiling/efiling_fixture.h"

namespace efilingtest {
namespace QUIL_FILE_SCOPE {

// This is the first line of a kit script. It ends in a newline so that a test can append further
// answers, and its far date keeps the certificate warnings from adding boxes to the key sequence.
constexpr char kValid[] = "validity 2099-12-31 23:59:59\n";

class Register : public EFilingTest {
 protected:
  // The base runs first because it prepares the program folder and installs the kit there. Only
  // the certificate file is written here, not through Certificate(), since each test writes its
  // own script.
  void SetUp() override {
    EFilingTest::SetUp();
    quiltest::WriteFile(prog + "/certyfikat.crt", "CERT\n");
  }
  // " Wyślij " / " Wyślij JPK ".
  void SendJpk() {
    // The submenu is still open once the sending is over, so a test that wants to move in the list
    // afterwards has to queue Esc first.
    Key('w');
    Key('w');
  }
  std::string Screen() { return platform::HeadlessDump(); }
};

TEST_F(Register, EachRegisterShowsOnlyItsOwnKindsAndTheFiltersTellMonthsFromQuarters) {
  Script(kValid);
  AddJpkRow("kpir.xml");
  // Both rows carry period 3, so only the kind of declaration decides whether that 3 is a month or
  // a quarter.
  AddRow({{"KDE", "10"}, {"NDE", "VAT-7"}, {"ROK", "2026"}, {"OKR", "3"}, {"NAZ", "Miesieczna"}});
  AddRow({{"KDE", "11"}, {"NDE", "VAT-7K"}, {"ROK", "2026"}, {"OKR", "3"}, {"NAZ", "Kwartalna"}});
  // Keys and snapshots are queued before Run, which works through them while the register is open.
  // Nothing can be queued in between, so every test lays out its whole dialogue first.
  Snap();
  Run(1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Ewidencja JPK")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "JPK_KPiR")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "VAT-7")) << Snapshots()[0];

  // The declarations: both VAT rows, then the month filter 3 (third item)
  // and the quarter filter 3 (fourth item).
  Snapshots().clear();
  Key(kKeyHome);  // the list starts at its last row
  Snap();
  // The item counts from zero. For item 2, two Downs reach the third entry and the value 3 is
  // typed there; then three Ups pass entries 1 and 0 and wrap round to the last entry, which saves
  // the filter.
  auto filter = [&](int item) {
    Key('f');
    for (int i = 0; i < item; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Type("3");
    Key(kKeyEnter);
    for (int i = 0; i <= item; ++i) Key(kKeyUp);  // round to the last item
    Key(kKeyEnter);                               // Zapamiętaj
    Snap();
  };
  filter(2);
  Run(0);
  // The first snapshot was queued ahead of the filter and shows both declarations; the second is
  // taken by the lambda after the filter is saved.
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Ewidencja e-Deklaracji")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "VAT-7K")) << Snapshots()[0];
  // The trailing space matters: a plain "VAT-7" would also be found inside "VAT-7K".
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "VAT-7 ")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "JPK_KPiR")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "VAT-7 ")) << Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(Snapshots()[1], "VAT-7K")) << Snapshots()[1];

  Snapshots().clear();
  filter(3);
  Run(0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "VAT-7K")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "VAT-7 ")) << Snapshots()[0];
}

TEST_F(Register, AJpkFileAcceptedByTheServiceIsSentWithItsReference) {
  // The answer gives the entry, the status and the text, then the reference after the bar. Status
  // 200 and REF-2027-0001 are expected back in STA and NRF.
  Script(std::string(kValid) + "ok JPK_Wyslij 200 Przyjęto dokument | REF-2027-0001\n");
  AddJpkRow("kpir.xml");
  SendJpk();
  Box();  // the status box
  Box();  // "Wysłano pomyślnie."
  Run(1);
  EXPECT_TRUE(Said("Status(200)")) << AllShots();
  EXPECT_TRUE(Said("Wysłano pomyślnie.")) << AllShots();
  EXPECT_EQ(Read("WYS,STA,NRF,VPO,RC2"), std::vector<std::string>{"T|200|REF-2027-0001|T|kpir.zip"});
  std::vector<std::string> entries = Entries();
  // Only entries that begin with JPK_ are kept, apart from the opening and closing ones, so the
  // comparison checks the order of the sending steps and not what else the kit was asked.
  std::vector<std::string> sending;
  for (const std::string& e : entries)
    if (e.rfind("JPK_", 0) == 0 && e != "JPK_Init" && e != "JPK_DeInit") sending.push_back(e);
  EXPECT_EQ(sending, (std::vector<std::string>{"JPK_Weryfikuj", "JPK_Kompresuj_Szyfruj", "JPK_PodpiszCert",
                                               "JPK_Wyslij"}));
  // The name handed on after the verification is its result text.
  EXPECT_NE(Call("JPK_Wyslij").find(" | kpir.zip"), std::string::npos) << Call("JPK_Wyslij");
  // The row leaves AUT blank, so the file is signed with the certificate and not with
  // authorisation data.
  EXPECT_NE(Call("JPK_PodpiszCert").find("certyfikat.crt"), std::string::npos);
}

// One scripted answer to the sending and what the row must hold afterwards. The name becomes part
// of the test's name, so it must be unique and free of spaces and punctuation.
struct Refusal {
  const char* name;
  std::string script;
  const char* row;     // AUT
  const char* said;    // a text a box showed, or ""
  // Compared exactly as Read joins the fields, so the blanks before a negative status count: "|
  // -7|" is an empty WYS, the status -7 and no reference.
  std::string stored;  // WYS|STA|NRF
};

class Refusals : public Register, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, TheRowKeepsWhatTheServiceAnswered) {
  const Refusal& r = GetParam();
  Script(std::string(kValid) + r.script);
  AddJpkRow("kpir.xml", {{"AUT", r.row}, {"ANP", "5260250274"}, {"ANA", "Kowalski"}, {"AIM", "Jan"}});
  SendJpk();
  // The cases do not all raise the same number of boxes. Spare answers are Esc, which merely
  // closes menus, and Run clears whatever is left in the queue.
  for (int i = 0; i < 4; ++i) Box();
  Run(1);
  if (*r.said) {
    EXPECT_TRUE(Said(r.said)) << AllShots();
  }
  EXPECT_EQ(Read("WYS,STA,NRF"), std::vector<std::string>{r.stored});
}

// The kit's own result is what gets stored when a call fails: the first case keeps -7, not the 450
// in its text. Answers that bring a reference keep it even when the document does not count as
// sent, and 499 alone sets WYS to N.
INSTANTIATE_TEST_SUITE_P(
    Sending, Refusals,
    ::testing::Values(
        Refusal{"Status450", "fail JPK_Wyslij -7 0 Odrzucono | 450 Dokument odrzucony\n", " ",
                "Błąd przetwarzania wysłanej deklaracji.", "|  -7|"},
        Refusal{"TimeOut", "timeout JPK_Wyslij 20\n", " ", "Operacja wymaga dostępu do internetu.", "|  -1|"},
        Refusal{"Status499WithAuthorisation", "ok JPK_Wyslij 499 Do weryfikacji | REF-499\n", "T", "",
                "N|499|REF-499"},
        Refusal{"AnotherStatus", "ok JPK_Wyslij 305 W kolejce | REF-305\n", " ", "Status(305)", "|305|REF-305"}),
    [](const auto& info) { return std::string(info.param.name); });

// One field, ANP, holds either number. The eleven digits of a.xml must reach the kit as pesel with
// nip empty, the ten digits of b.xml the other way round.
TEST_F(Register, AuthorisationDataGoToTheKitAsPeselOrNip) {
  Script(kValid);
  // The birth date is stored as a day number, so 19440514 is converted here and must come out in
  // the kit's trace as 1944-05-14.
  AddJpkRow("a.xml", {{"AUT", "T"}, {"ANP", "44051401359"}, {"ANA", "Kowalska"}, {"AIM", "Anna"},
                      {"RNU", std::to_string(date4long("19440514"))}, {"NAP", "anna@example.pl"}});
  AddJpkRow("b.xml", {{"ROK", "2025"}, {"AUT", "T"}, {"ANP", "5260250274"}, {"ANA", "Kowalski"}, {"AIM", "Jan"},
                      {"AKW", "1234.5"}});
  // The list starts at its last row (a.xml: the order is by year first).
  SendJpk();
  Box();
  Box();
  Key(kKeyEsc);  // out of the submenu
  Key(kKeyUp);
  SendJpk();
  Box();
  Box();
  Run(1);
  // The trace keeps the order of the calls, so the first entry belongs to a.xml, which is sent
  // first, and the second to b.xml.
  std::vector<std::string> signs;
  for (const std::string& c : Calls())
    if (c.rfind("JPK_PodpiszDaneAut", 0) == 0) signs.push_back(c);
  ASSERT_EQ(signs.size(), 2u) << AllShots();
  EXPECT_NE(signs[0].find("| nip= pesel=44051401359 nazwisko=Kowalska imie=Anna urodzony=1944-05-14"),
            std::string::npos)
      << signs[0];
  EXPECT_NE(signs[0].find("email=anna@example.pl"), std::string::npos) << signs[0];
  EXPECT_NE(signs[1].find("| nip=5260250274 pesel= nazwisko=Kowalski imie=Jan"), std::string::npos)
      << signs[1];
  EXPECT_NE(signs[1].find("kwota=1234.50"), std::string::npos) << signs[1];
}

TEST_F(Register, TheAuthorisationWindowRefusesLettersAndBadNumbers) {
  Script(kValid);
  // The amount asked for is that of the year before the row's, hence 2022 in the window for a row
  // of 2023.
  AddJpkRow("a.xml", {{"ROK", "2023"}, {"OFI", "T"}, {"AUT", "T"}, {"ANP", "           "}});
  Key('c');
  Key('d');
  Key(kKeyEnter);                  // past the T/N field
  Type("4405140135X");             // the letter is refused
  Key(kKeyEnter);                  // ten digits: neither a NIP nor a PESEL
  Box();
  // The PESEL weights 1, 3, 7, 9 repeated over 4405140135 give 101, so the check digit is 10 - 1 =
  // 9. That makes 44051401358 wrong and 44051401359 right.
  Type("44051401358");             // a wrong check digit (the refused text is replaced)
  Key(kKeyEnter);
  Box();
  Type("44051401359");
  Key(kKeyEnter);
  Snap();
  // F2 stores the window. The row was added with a blank number, so finding the PESEL in it
  // afterwards proves the save.
  Key(kKeyF2);
  Run(1);
  EXPECT_TRUE(Said("kwota przychodu za 2022")) << AllShots();
  EXPECT_TRUE(Said("PIT-36(30) - poz. 147")) << AllShots();
  EXPECT_TRUE(Said("Błędny NIP lub PESEL !")) << AllShots();
  EXPECT_EQ(Read("ANP,AUT"), std::vector<std::string>{"44051401359|T"});
}

TEST_F(Register, ARowWithItsReceiptKeepsItsSigningMethod) {
  Script(kValid);
  AddJpkRow("a.xml", {{"OFI", "T"}, {"UPO", "T"}, {"WYS", "T"}, {"ANP", "5260250274"}});
  Key('c');
  Key('d');
  Box();
  Run(1);
  EXPECT_TRUE(Said("Nie można zmienić sposobu podpisania ani danych autoryzujących.")) << AllShots();
  // The refusal must leave the row as it was added: no signing method and the old number.
  EXPECT_EQ(Read("AUT,ANP"), std::vector<std::string>{"|5260250274"});
}

TEST_F(Register, TheReceiptIsFetchedWithItsOfficeAndRenderedAsPdf) {
  // The receipt answer carries an office code, a date and a time. The code 0202 has to be turned
  // into the office's name for RC1, while WDA takes the date alone.
  Script(std::string(kValid) + "upo 0202 2027-01-15 10:11:12\n");
  // The PDF heading is built from these fields: period 3 of a quarterly kind reads as "III
  // kwartał", and NRK 1 as "korekta nr 1".
  AddRow({{"KDE", "11"}, {"NDE", "VAT-7K"}, {"ROK", "2020"}, {"OKR", "3"}, {"NRK", "1"}, {"XNA", "vat7k.xml"},
          {"WYS", "T"}, {"NRF", "REF-7K"}});
  Key('u');
  Key('u');
  Box();  // status
  Box();  // "Pobrano i zapisano UPO."
  Run(0);
  EXPECT_TRUE(Said("Pobrano i zapisano UPO.")) << AllShots();
  std::vector<std::string> rows = Read("UPO,WDA,RC1,STA");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "T|2027-01-15|URZĄD SKARBOWY W BOLESŁAWCU|200");
  // The two files are named differently: the receipt after the reference number, its PDF after the
  // declaration's XML file.
  EXPECT_TRUE(fs::exists(data + "/REF-7K.UPO"));
  ASSERT_TRUE(fs::exists(data + "/vat7k_UPO.PDF"));
  std::string text;
  ASSERT_EQ(quiltest::Run("pdftotext '" + data + "/vat7k_UPO.PDF' -", &text), 0);
  EXPECT_NE(text.find("Deklaracja VAT-7K za III kwartał 2020 korekta nr 1"), std::string::npos) << text;
  EXPECT_NE(text.find("URZĄD SKARBOWY W BOLESŁAWCU"), std::string::npos) << text;
}

TEST_F(Register, AReceiptOfAnUnknownOfficeCodeLeavesTheOfficeEmptyAndTheSetCountsWhatIsMissing) {
  // The fail line overrides the receipt line above it, so neither row gets its receipt in the
  // first run.
  Script(std::string(kValid) + "upo 9999 2027-01-16\nfail JPK_PobierzUPO -1 12007 brak sieci\n");
  AddJpkRow("a.xml", {{"WYS", "T"}, {"NRF", "REF-A"}});
  AddJpkRow("b.xml", {{"WYS", "T"}, {"NRF", "REF-B"}});
  Key('u');
  Key('p');
  // The boxes of the set come later, so that no key waits between the
  // rows (a waiting key is asked about as an interruption).
  for (int i = 0; i < 3; ++i) {
    Snap(10);
    Key(kKeyEsc);
  }
  Run(1);
  EXPECT_TRUE(Said("Operacja wymaga dostępu do internetu.")) << AllShots();
  EXPECT_TRUE(Said("Nie pobrano 2 UPO!")) << AllShots();
  EXPECT_EQ(Read("UPO"), (std::vector<std::string>{"", ""}));

  // The rows still have UPO empty, so the same command fetches both now. The unknown code 9999
  // costs only the office name: the receipt is marked, dated and rendered all the same.
  Script(std::string(kValid) + "upo 9999 2027-01-16\n");
  // Said searches every snapshot taken so far, so the count shown in the first run would otherwise
  // still be found below.
  Snapshots().clear();
  Key('u');
  Key('p');
  Snap(10);
  Run(1);
  EXPECT_FALSE(Said("Nie pobrano")) << AllShots();
  EXPECT_EQ(Read("UPO,WDA,RC1"), (std::vector<std::string>{"T|2027-01-16|", "T|2027-01-16|"}));
  EXPECT_TRUE(fs::exists(data + "/a_UPO.PDF"));
}

TEST_F(Register, AReferenceThatIsNoFileNameNamesNoReceiptFile) {
  Script(kValid);
  // The reference becomes the name of the receipt file in the data folder. One with path
  // separators would point elsewhere, so it is turned down before the kit is asked, and Call finds
  // no such entry in the trace.
  AddJpkRow("a.xml", {{"WYS", "T"}, {"NRF", "../../etc/REF"}});
  Key('u');
  Key('u');
  Box();
  Run(1);
  EXPECT_TRUE(Said("Numer referencyjny nie może być nazwą pliku UPO.")) << AllShots();
  EXPECT_EQ(Call("JPK_PobierzUPO"), "");
  EXPECT_EQ(Read("UPO"), std::vector<std::string>{""});
}

struct Validity {
  const char* name;
  int days;
  const char* warning;  // "" none
};
class Certificates : public Register, public ::testing::WithParamInterface<Validity> {};

TEST_P(Certificates, TheRegisterWarnsOfACertificateRunningOut) {
  const Validity& v = GetParam();
  char date[9];
  // The days count from the working date set by the fixture, 20270110, and not from today: 5 gives
  // 20270115, which is then cut into 2027-01-15.
  date4assign(date, date4long(env->workingDate) + v.days);
  std::string validity = std::string(date, 4) + "-" + std::string(date + 4, 2) + "-" + std::string(date + 6, 2);
  Script("validity " + validity + " 23:00:00\n");
  AddJpkRow("a.xml");
  Box();
  Snap();
  Run(1);
  // Without a warning there is no text to look for, so the check uses "ważność", a word that all
  // the warnings share, over everything shown.
  if (*v.warning)
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], v.warning)) << Snapshots()[0];
  else
    EXPECT_FALSE(Said("ważność")) << AllShots();
}

INSTANTIATE_TEST_SUITE_P(Opening, Certificates,
                         ::testing::Values(Validity{"Tomorrow", 1, "Jutro twój certyfikat straci ważność!!!"},
                                           Validity{"InFiveDays", 5, "Twój certyfikat straci ważność za 5 dni!"},
                                           Validity{"Today", 0, "Dzisiaj twój certyfikat traci ważność!!!"},
                                           Validity{"EightDays", 8, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Register, AnExpiredCertificateStopsTheSendingBeforeAnythingIsWritten) {
  Script("validity 2020-01-01 00:00:00\n");
  AddJpkRow("a.xml");
  // An expired certificate does not keep the register from opening. The warning takes one answer
  // here, and only then do the sending keys reach the menu.
  Box();  // the warning on opening
  SendJpk();
  Box();
  Run(1);
  EXPECT_TRUE(Said("Twój certyfikat stracił ważność!!!")) << AllShots();
  EXPECT_EQ(Call("JPK_Weryfikuj"), "");
  EXPECT_EQ(Read("VPO,STA,WYS"), std::vector<std::string>{"||"});
}

TEST_F(Register, AKitWithoutItsVerificationIsRefusedAndTheRegisterDoesNotOpen) {
  // The other kit is copied over the first under the same name. It has to be in place before Run,
  // which loads the kit.
  InstallKit("QD_Daz5_noverify.so");
  Script(kValid);
  AddRow({{"KDE", "10"}, {"NDE", "VAT-7"}, {"ROK", "2026"}, {"OKR", "3"}});
  Snap();
  Run(0);
  EXPECT_FALSE(Said("Ewidencja e-Deklaracji")) << AllShots();
  // Logged returns only what was added since the fixture started, so the error must come from this
  // run. Init is never reached.
  EXPECT_NE(Logged().find("ERRCODE(150)"), std::string::npos) << Logged();
  EXPECT_EQ(Call("Init"), "");
}

TEST_F(Register, ThePreviewShowsTheSalesOfAJpkFaFileOnly) {
  Script(kValid);
  AddJpkRow("kpir.xml");
  Key('p');
  Box();
  Run(1);
  EXPECT_TRUE(Said("Podgląd działa tylko dla JPK_VAT i JPK_FA.")) << AllShots();

  // A JPK_FA file with its rows table beside it.
  ASSERT_EQ(OpenJpkVatRowsTable(data.c_str(), "fa.DBF", 0), 0);
  DbfTable* rows = JpkVatRowsBinding.table;
  // Two sales and one purchase, with document numbers that differ by type, so the screen shows
  // which rows were let through.
  for (const char* typ : {"S", "Z", "S"}) {
    ASSERT_EQ(d4append_start(rows, 0), 0);
    d4blank(rows);
    f4assign(BoundField(&JpkVatRowsBinding, "TYP"), typ);
    f4assign(BoundField(&JpkVatRowsBinding, "NRD"), typ[0] == 'S' ? "FV/SPRZEDAZ" : "FZ/ZAKUP");
    f4assign(BoundField(&JpkVatRowsBinding, "DAW"), "20260301");
    ASSERT_EQ(d4append(rows), 0);
  }
  d4close(rows);
  JpkVatRowsBinding.table = nullptr;
  // The register is started afresh: its binding is cleared and both the table and its index are
  // removed, so that fa.xml becomes the only row and the one the preview acts on.
  EFilingRegisterBinding.table = nullptr;
  std::filesystem::remove(RegisterFile());
  std::filesystem::remove(shared() + "/Q5DEKL.MDX");
  AddJpkRow("fa.xml", {{"KDE", "101"}, {"NDE", "JPK_FA"}});
  Snapshots().clear();
  Key('p');
  Snap();
  Run(1);
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "FV/SPRZEDAZ")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "FZ/ZAKUP")) << Snapshots()[0];

  // The name may exist in either letter case, and on a case-sensitive file system those are
  // different files. Removing one that does not exist is no error.
  for (const char* f : {"fa.DBF", "FA.DBF", "fa.MDX", "FA.MDX"}) std::filesystem::remove(data + "/" + f);
  Snapshots().clear();
  Key('p');
  Box();
  Run(1);
  EXPECT_TRUE(Said("Brak pomocniczej bazy danych!")) << AllShots();
}

}  // namespace
}  // namespace efilingtest

namespace efilingtest {
namespace QUIL_FILE_SCOPE {

TEST_F(Register, ADeclarationAnsweredOutsideTheSentStatusesKeepsItsReferenceButStaysUnsent) {
  Script(std::string(kValid) + "ok WyslijDoUS 150 W trakcie przetwarzania | REF-D-1\n");
  // AddRow writes only the register row, unlike AddJpkRow, so the file to be sent has to be
  // created here. The VIU-DO row is not sent and gets none.
  quiltest::WriteFile(data + "/vat7.xml", "<?xml version=\"1.0\"?>\n<Deklaracja><Naglowek/></Deklaracja>\n");
  AddRow({{"KDE", "10"}, {"NDE", "VAT-7"}, {"ROK", "2026"}, {"OKR", "3"}, {"XNA", "vat7.xml"}});
  AddRow({{"KDE", "26"}, {"NDE", "VIU-DO"}, {"ROK", "2025"}, {"OKR", "3"}, {"NRK", "2"}, {"XNA", "viu.xml"}});
  Key('w');
  Key('d');
  Box();
  Box();
  Key(kKeyEsc);
  Key(kKeyHome);
  Snap();
  Run(0);
  // Read follows the order in which the rows were added. The list is sorted by year instead, which
  // is why Home is needed to reach the VIU-DO row of 2025.
  EXPECT_EQ(Read("NDE,WYS,STA,NRF"), (std::vector<std::string>{"VAT-7||150|REF-D-1", "VIU-DO|||"}));
  std::vector<std::string> entries = Entries();
  std::vector<std::string> sending(entries.begin() + 1, entries.end() - 1);  // without Init and DeInit
  // A declaration goes through no compression step, unlike a JPK file, and the certificate is
  // queried twice before the verification.
  EXPECT_EQ(sending, (std::vector<std::string>{"InfoCert", "InfoCert", "Weryfikuj", "PodpiszCert", "WyslijDoUS"}));
  EXPECT_NE(Call("WyslijDoUS").find(data + "/vat7.xml"), std::string::npos) << Call("WyslijDoUS");
  // The VIU-DO row of version 2 is the working one.
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(maintest::Shows(Snapshots().back(), "2025│ 03│    rob│VIU-DO")) << Snapshots().back();
}

}  // namespace
}  // namespace efilingtest
