// The pay-component dictionary on the headless console: a code refused
// for its letter or because it is taken, a changed entry keeping its own
// code, the answers and the kind that the code's letter gives, judged by
// dbfread over Q5PELI of the common folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/special.h"
#include "modules/records/payroll/dictionary/component_dictionary.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// The user's own dictionary, started empty: the program's resources here
// lack the list a new installation starts with.
class ComponentDictionary : public emptest::EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    SetYear(2025, "20250310");
    program_ = ExecutableInstance;
    ExecutableInstance = liststest::ProgramWithoutPayComponents();
  }
  void TearDown() override {
    ExecutableInstance = program_;
    if (SalaryComponentTypesBinding.table) d4close(SalaryComponentTypesBinding.table);
    SalaryComponentTypesBinding.table = nullptr;
    EmployeesTest::TearDown();
  }
  const ResourceDirectory* program_ = nullptr;
  // " Składniki " of the payroll's Pomocnicze on the queued keys.
  void RunDictionary() { RunScreen([] { PayrollMenuDispatch(7); }); }
  std::vector<std::string> Entries(const std::string& fields) {
    return liststest::Utf8Rows(DbfRows(Common("Q5PELI.DBF"), fields, "encoding='latin-1'"));
  }
  // A new entry: its code, the kind's list when the code is an addition,
  // the name, F2, and Esc in the next entry's form.
  void AddEntry(const char* code, const char* name) {
    Key('d');
    Type(code);
    Key(kKeyEnter);
    Key(kKeyEnter);  // ZUS code (or passed on)
    if (code[0] == 'D') Key(kKeyEnter);  // the kind's list: the proposed kind
    Type(name);
    Key(kKeyF2);
    Key(kKeyEsc);
  }
};

TEST_F(ComponentDictionary, ATakenCodeIsRefusedAndAChangedEntryKeepsItsOwn) {
  AddEntry("S311", "Zasiłek chorobowy");
  Key('d');
  Type("S311");
  Key(kKeyEnter);
  Snap();            // "Podany kod już istnieje!"
  Key(kKeyEnter);
  Type("S312");      // the cursor stayed on the code
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyHome);     // S311, the first in code order
  Key('m');
  Key(kKeyEnter);    // its own code kept
  Key(kKeyEnter);
  Type("Zasiłek opiekuńczy");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunDictionary();
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Podany kod już istnieje!")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Lista składników płac")) << AllShots();
  EXPECT_EQ(Entries("KGS,NA1,ROD,POD,ZUS,OBN,SRE,PLC"),
            (std::vector<std::string>{"S311|Zasiłek opiekuńczy|0|T|T|N|T|T", "S312||0|T|T|N|T|T"}))
      << AllShots();
}

TEST_F(ComponentDictionary, TheLetterOfTheCodeDecidesTheAnswersAndTheKind) {
  Key('d');
  Type("X100");
  Key(kKeyEnter);
  Snap();           // "Błąd typu składnika !"
  Key(kKeyEnter);
  Type("D100");     // an addition: kind 1 proposed in the list
  Key(kKeyEnter);
  Type("123");      // the ZUS code
  Key(kKeyEnter);
  Key(kKeyEnter);   // the kind's list: "1. miesięczny"
  Snap();
  Type("Premia");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key('m');         // the code changed to an absence kind
  Type("N900");
  Key(kKeyEnter);   // the ZUS code and the kind passed on to the name
  Type("Urlop");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunDictionary();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Błąd typu składnika !")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "(Dxxx-Dodatek,Sxxx-Świadczenie,Pxxx-potrącenie,Nxxx-Nieobecność) !"))
      << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "1. miesięczny")) << Snapshots()[1];
  EXPECT_EQ(Entries("KGS,KZU,NA1,ROD,POD,ZUS,OBN,SRE,PLC"), (std::vector<std::string>{"N900|123|Urlop|0|||||"}))
      << AllShots();
}

}  // namespace
