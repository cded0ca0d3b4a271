// " Wspólnik " on the screen: an owner and a co-worker added through their
// forms, the inputs the forms refuse (nothing stored), the right the save
// asks, and a second station changing a partner row while this one enters
// the list.
#include <string>
#include <vector>

#include "common/firm/micro_account.h"
#include "tests/modules/tax/partners/partners_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace partnerstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using vat7test::PurchaseLocker;

class PartnersScreen : public PartnersFirm {
 protected:
  // The first page's personal data down to the NIP, entered.
  static void TypeOwner(const char* surname, const char* nip) {
    Type(surname);
    Key(kKeyEnter);
    Type("Jan");
    Key(kKeyEnter);
    Key(kKeyEnter);  // the sex as set
    Type("15011980");
    Key(kKeyEnter);
    Type(nip);
    Key(kKeyEnter);
  }
};

TEST_F(PartnersScreen, AnOwnerIsAddedWithTheMicroAccountOfItsNip) {
  Key('w');
  Key('d');
  TypeOwner("Kowalski", "5261040828");
  Box(kKeyEnter);  // the micro-account information
  Key(kKeyPgDn);
  Type("0510");
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap();
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Wygenerowano numer mikrorachunku")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "na podstawie NIP.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Kowalski")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "5261040828")) << Snapshots()[1];
  const std::string account = MicroAccountNumber("5261040828");
  ASSERT_FALSE(account.empty());
  EXPECT_EQ(Partners("NAZ,IM1,KTU,UBE,ILR,NIP,N50,UDZ"),
            (std::vector<std::string>{"Kowalski|Jan|0510|T|1|5261040828|" + account + "|100.0"}));
  EXPECT_EQ(PartnersBinding.table, nullptr);
}

// Without a NIP the PESEL gives the micro-account; after the NIP's the
// PESEL leaves it as it is.
TEST_F(PartnersScreen, ThePeselGivesTheMicroAccountWhenTheNipDidNot) {
  const std::string pesel = "80011512347", nip = "5261040828";
  struct Case {
    int year;
    const char* nip;
    const char* source;
    std::string account;
  } cases[] = {{2024, "", "na podstawie PESEL.", MicroAccountNumber(pesel.c_str())},
               {2025, nip.c_str(), "na podstawie NIP.", MicroAccountNumber(nip.c_str())}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_FALSE(c.account.empty());
    OpenYear(c.year);
    Snapshots().clear();
    Key('w');
    Key('d');
    TypeOwner("Kowalski", c.nip);
    if (*c.nip) Box(kKeyEnter);  // the NIP's micro-account information
    Type(pesel.c_str());
    Key(kKeyEnter);
    if (!*c.nip) Box(kKeyEnter);  // the PESEL's
    Key(kKeyF2);
    LeaveList();
    EXPECT_EQ(RunClosed(), 0);
    EXPECT_EQ(Said("Wygenerowano numer mikrorachunku"), 1) << AllShots();
    EXPECT_EQ(Said(c.source), 1) << AllShots();
    EXPECT_EQ(Partners("NAZ,PES,N50", c.year), (std::vector<std::string>{"Kowalski|" + pesel + "|" + c.account}));
  }
}

TEST_F(PartnersScreen, ACoworkerIsAddedToTheOwnerChosenAndListedApart) {
  AddPerson(Owner());
  Key('w');
  Key('w');          // " Współpracownik "
  Key('d');
  Key(kKeyEnter);    // the owner from the choice list
  Type("Kowalska");
  Key(kKeyEnter);
  Type("Anna");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);      // the co-workers
  Snap();
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "OSOBY WSPÓŁPRACUJĄCE")) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 5), "Kowalska")) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[1], 5), "Kowalski")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], "Kowalska")) << Snapshots()[1];
  EXPECT_EQ(Partners("NAZ,IM1,KTU,POC,P75,P76,UBE,UEM,URE"),
            (std::vector<std::string>{"Kowalski|Jan|051000|None|||T|T|T", "Kowalska|Anna|0511|1|Kowalski|Jan|N|T|T"}));
}

// Each refusal shows its message and leaves the file as it was.
TEST_F(PartnersScreen, RefusedInputStoresNothing) {
  struct Case {
    const char* name;
    void (*keys)();
    const char* message;
  };
  const Case cases[] = {
      {"no surname",
       [] {
         Key('d');
         Key(kKeyF2);
         Box(kKeyEnter);
       },
       "Brak nazwiska wspólnika!"},
      {"holiday title code",
       [] {
         Key('d');
         Type("Nowak");
         Key(kKeyPgDn);
         Key(kKeyEnter);  // the title code as it is
         Type("0515");
         Key(kKeyEnter);
         Box(kKeyEnter);
         Key(kKeyEsc);    // the form
       },
       "Dopuszczalne kody:"},
      {"health base without the revenue",
       [] {
         Key('d');
         Type("Nowak");
         Key(kKeyPgDn);
         for (int i = 0; i < 19; ++i) Key(kKeyEnter);  // down to "podstawa zdrowotnej z przychodu"
         Key('T');
         Key(kKeyF2);
         Box(kKeyEnter);
         Key(kKeyEsc);
       },
       "Kwota musi być większa od zera!"},
      {"co-worker with an owner's code",
       [] {
         Key('w');
         Key('d');
         Key(kKeyEnter);
         Type("Kowalska");
         Key(kKeyPgDn);
         Type("0570");
         Key(kKeyEnter);
         Box(kKeyEnter);
         Key(kKeyEsc);  // the form
         Key(kKeyEsc);  // the co-workers
       },
       "Błędny kod !"},
      {"change without the right to save",
       [] {
         Key('m');
         Type("Nowak");
         Key(kKeyF2);
         Box(kKeyEnter);
       },
       "Zabroniony dostęp !"},
  };
  AddPerson(Owner());
  Refuse(8621);
  const std::vector<std::string> before = Partners("NAZ,IM1,KTU,KTW,N62,ZAR,INF");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Snapshots().clear();
    Key('w');
    c.keys();
    LeaveList();
    EXPECT_EQ(RunClosed(), 0);
    EXPECT_EQ(Said(c.message), 1) << AllShots();
    EXPECT_EQ(Partners("NAZ,IM1,KTU,KTW,N62,ZAR,INF"), before);
  }
}

// The dictionary of tax offices stays whole while partners are added
// without an office (the form's look-up of office 0 found none and its empty
// buffer was written over the first office), and the office pick list's
// Enter takes the row it highlights: the first office by name.
TEST_F(PartnersScreen, AnOfficeTakenFromThePickListIsTheHighlightedOneAndTheDictionaryStaysWhole) {
  const std::string offices = dir->file("common") + "/Q5USKA.DBF";
  Key('w');
  Key('d');
  TypeOwner("Kowalski", "");
  Key(kKeyF2);   // saved without an office
  Key('d');
  TypeOwner("Nowak", "");
  for (int i = 0; i < 14; ++i) Key(kKeyEnter);  // down to the office
  Key(kKeyF4);
  Snap();
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "DOLNOŚLĄSKI URZĄD SKARBOWY WE WROCŁAWIU")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "urząd skarbowy    DOLNOŚLĄSKI URZĄD SKARBOWY WE WROCŁAWIU")) << Snapshots()[1];
  const std::vector<std::string> rows = DbfRows(offices, "KOD,XML");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "1|0202");  // URZĄD SKARBOWY W BOLESŁAWCU, as the list filled it
  // The office the Enter took (code 0271), stored by its number.
  long wroclaw = 0;
  for (const std::string& row : rows)
    if (row.size() > 5 && row.substr(row.size() - 5) == "|0271") wroclaw = std::stol(row);
  ASSERT_GT(wroclaw, 0);
  EXPECT_EQ(Partners("NAZ,URZ"), (std::vector<std::string>{"Kowalski|None", "Nowak|" + std::to_string(wroclaw)}));
}

// F4 opens the office list at the office already chosen: F4 and Enter keep
// it (the list opened at its top, so that Enter took the first office).
TEST_F(PartnersScreen, TheOfficeListOpensAtTheOfficeChosen) {
  Key('w');
  Key('d');
  TypeOwner("Nowak", "");
  for (int i = 0; i < 14; ++i) Key(kKeyEnter);  // down to the office
  Key(kKeyF4);
  for (int i = 0; i < 3; ++i) Key(kKeyDown);
  Key(kKeyEnter);  // the fourth office by name, and on to the next field
  Snap();
  Key(kKeyUp);
  Key(kKeyF4);
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  auto officeLine = [](const std::string& shot) {
    for (const std::string& line : screentest::Lines(shot))
      if (line.find("urząd skarbowy ") != std::string::npos) return line;
    return std::string();
  };
  const std::string chosen = officeLine(Snapshots()[0]);
  EXPECT_FALSE(Shows(chosen, "DOLNOŚLĄSKI URZĄD SKARBOWY WE WROCŁAWIU")) << chosen;
  EXPECT_NE(chosen.find("URZĄD"), std::string::npos) << Snapshots()[0];
  EXPECT_EQ(officeLine(Snapshots()[1]), chosen) << Snapshots()[1];
}

// Another station changes the owner's row while this one enters the list:
// the carry-over of the partners waits for that station and keeps its
// change, and the form opened then shows it.
TEST_F(PartnersScreen, AChangeOfAnotherStationSurvivesTheEntryOfTheList) {
  long owner = AddPerson(Owner());
  CloseTables();
  static long s_owner = 0;
  s_owner = owner;
  PurchaseLocker other;
  other.Start(
      dir->path(), s, 0,
      [] {
        if (OpenPartnersTable(0) != 0 || go_and_lock(PartnersBinding.table, static_cast<int32_t>(s_owner)) != 0)
          return static_cast<DbfTable*>(nullptr);
        return PartnersBinding.table;
      },
      [](DbfTable* t) {
        f4assign(PartnerField("NAZ"), "Nowakowski");
        d4write(t, static_cast<int32_t>(s_owner));
        d4flush(t);
      });
  Key('w');
  Snap();
  Key('m');
  Snap();
  Key(kKeyEsc);
  LeaveList();
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_FALSE(PurchaseLocker::Text().empty());
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 5), "Nowakowski")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Nowakowski")) << Snapshots()[1];
  EXPECT_EQ(Partners("NAZ,IM1"), (std::vector<std::string>{"Nowakowski|Jan"}));
}

}  // namespace
