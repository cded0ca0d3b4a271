// The equipment register and the ZUS code dictionary as the user adds to
// them: the entry checks, the unique register number, the disposed mark,
// the status switch, and the group a new ZUS code starts with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/text/codepage.h"
#include "modules/records/equipment/equipment_register.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/zus_codes/zus_codes.h"
#include "tests/modules/records/records_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;

class Equipment : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    SetYear(2026, "20260310");
  }
  void TearDown() override {
    for (TableBinding* b : {&EquipmentBinding, &ZusCodesBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    RecordsScreen::TearDown();
  }
  static void Field(const char* text) {
    Key(0x19);
    Type(text);
    Key(kKeyEnter);
  }
  // An item from the form's first field: the date as proposed.
  static void Item(const char* number, const char* name, const char* price, const char* disposal,
                   const char* year, const char* entry) {
    Key(kKeyEnter);  // DAZ
    Field("FV 12/2026");
    if (*number) Field(number);
    else Key(kKeyEnter);  // the number left blank
    Field(name);
    Key(kKeyEnter);  // NA2
    Field(price);
    if (*disposal) Field(disposal);
    else Key(kKeyEnter);
    Key(kKeyEnter);  // PRZ
    Field(year);
    Field(entry);
  }
  void RunList() {
    RunScreen([] {
      ASSERT_EQ(OpenEquipmentTable(0), 0);
      EquipmentBrowse();
      d4close(EquipmentBinding.table);
      EquipmentBinding.table = nullptr;
    });
  }
  std::vector<std::string> Items(const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(data + "/Q5WYPO.DBF", fields, "encoding='latin-1'");
    for (std::string& row : rows) row = maintest::FromCodePage(row);
    return rows;
  }
  // The ZUS code dictionary on the queued keys.
  void RunZusCodes() {
    RunScreen([] {
      ASSERT_EQ(OpenZusCodesTable(0), 0);
      ZusCodesBrowse();
    });
  }
  // The codes stored, read back by dbfread.
  std::vector<std::string> ZusCodes() {
    d4close_all(s);
    ZusCodesBinding.table = nullptr;
    return DbfRows(Common("Q5KZUS.DBF"), "KGL,KGR,NGR,KPG");
  }
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
};

// Kartoteki / Wyposażenie: the list opens without an error, painted at
// once also when the table's index had to be built again, and leaves the
// table closed when left.
TEST_F(Equipment, TheMenuOpensTheListCleanAndClosesItsTable) {
  ASSERT_EQ(OpenEquipmentTable(0), 0);
  DbfTable* t = EquipmentBinding.table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"DAZ", "20260305"}, {"NRE", "W/1"}, {"NA1", "Biurko dębowe"}, {"CEN", "1200.00"}, {"STA", "A"}})
    f4assign(BoundField(&EquipmentBinding, name), Utf8ToCodePage(value).c_str());
  ASSERT_EQ(d4append(t), 0);
  d4close(EquipmentBinding.table);
  EquipmentBinding.table = nullptr;
  for (bool rebuilt : {false, true}) {
    SCOPED_TRACE(rebuilt ? "index built again" : "index kept");
    if (rebuilt) std::filesystem::remove(data + "/Q5WYPO.MDX");
    uitest::Snapshots().clear();
    Snap();  // what the list shows before any key
    Key(kKeyEsc);
    RunScreen([] { RecordsMenuDispatch(2); });
    ASSERT_EQ(uitest::Snapshots().size(), 1u);
    const std::string& shot = uitest::Snapshots()[0];
    EXPECT_FALSE(maintest::Shows(shot, "ERRCODE")) << shot;
    EXPECT_TRUE(maintest::Shows(shot, "nr ewidencyjny")) << shot;
    EXPECT_TRUE(maintest::Shows(shot, "Biurko dębowe")) << shot;
    EXPECT_EQ(EquipmentBinding.table, nullptr);
  }
}

// Each refused value keeps the form on its field with its message; the
// years next to the limits pass.
TEST_F(Equipment, TheEntryChecksRefuseWithTheirMessages) {
  struct Case {
    const char* field;
    const char* value;
    const char* message;
  };
  // Ins, then one field typed wrong, fixed, and the item saved.
  Key(kKeyIns);
  Key(kKeyEnter);
  Field("FV 12/2026");
  Field("W/1");
  Key(kKeyEnter);  // a blank name
  Snap();
  Key(' ', 300);
  Type("Biurko dębowe");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Field("0");
  Snap();
  Key(' ', 300);
  Type("1234,50");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Field("1900");
  Snap();
  Key(' ', 300);
  Key(0x19);
  Type("2030");
  Key(kKeyEnter);
  Key(' ', 300);
  Key(0x19);
  Type("2029");
  Key(kKeyEnter);
  Field("0");
  Snap();
  Key(' ', 300);
  Type("7");
  Key(kKeyEnter);  // the last field: the item stored
  Key(kKeyEsc);    // the next item's form
  Key(kKeyEsc);
  RunList();
  const std::string shown = Screens();
  EXPECT_NE(shown.find("Pole nie może być puste."), std::string::npos) << shown;
  EXPECT_NE(shown.find("Wartość musi być większa od zera."), std::string::npos) << shown;
  EXPECT_NE(shown.find("Rok musi być większy od 1900 i mniejszy niż 2030."), std::string::npos) << shown;
  EXPECT_EQ(Items("DAZ,NRE,CEN,ROK,LPO,STA"), std::vector<std::string>{"2026-03-10|W/1|1234.5|2029|7|A"});
}

// The register number is unique in capitals; blank numbers may repeat; an
// item with a disposal date is stored disposed of; F7 switches the status.
TEST_F(Equipment, TheRegisterNumberIsUniqueAndADisposedItemIsMarked) {
  Key(kKeyIns);
  Item("W/1", "Szafa", "100", "", "2026", "1");
  // The same number in small letters: refused, then another one.
  Key(kKeyEnter);
  Field("FV 13/2026");
  Field("w/1");
  Snap();
  Key(kKeyEnter);  // the message box
  Field("W/2");
  Field("Krzesło");
  Key(kKeyEnter);
  Field("50");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Field("2026");
  Field("2");
  Item("", "Lampa", "30", "150326", "2026", "3");
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunList();
  EXPECT_NE(Screens().find("Podany numer już istnieje!"), std::string::npos) << Screens();
  EXPECT_EQ(Items("NRE,NA1,STA"), (std::vector<std::string>{"W/1|Szafa|A", "W/2|Krzesło|A", "|Lampa|N"}));
  // F7 on the item the list stands on.
  Key(kKeyF7);
  Key(kKeyEsc);
  RunList();
  EXPECT_EQ(Items("NA1,STA"), (std::vector<std::string>{"Szafa|N", "Krzesło|A", "Lampa|N"}));
}

// A new ZUS code starts with the main code, group and name of the last one
// added; the first with main code 1 and no group.
TEST_F(Equipment, ANewZusCodeStartsWithTheGroupOfTheLastOne) {
  Key(kKeyIns);
  Snap();
  Field("2");
  Field("2");
  Field("Ubezpieczenia");
  Field("0110");
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Field("0120");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunZusCodes();
  const std::vector<std::string> shots = uitest::Snapshots();
  ASSERT_GE(shots.size(), 2u);
  EXPECT_NE(shots[0].find("kod główny. 1"), std::string::npos) << shots[0];
  EXPECT_NE(shots[1].find("Ubezpieczenia"), std::string::npos) << shots[1];
  EXPECT_EQ(ZusCodes(), (std::vector<std::string>{"2|2|Ubezpieczenia|0110", "2|2|Ubezpieczenia|0120"}));
}

// A ZUS code is never stored without its code: Enter on the blank code
// stays on it with its message, and F2 before the code is reached brings the
// form back with the message; the code typed then is stored.
TEST_F(Equipment, AZusCodeWithoutItsCodeIsRefused) {
  Key(kKeyIns);
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // KGL KGR NGR as proposed
  Key(kKeyEnter);                              // the code left blank
  Snap();
  Key(' ', 300);
  Type("0110");
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // the code, SOP, OP1-OP3: stored
  Key(kKeyF2);                                 // the next code at once
  Snap();
  Key(' ', 300);
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Field("0120");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunZusCodes();
  const std::vector<std::string> shots = uitest::Snapshots();
  ASSERT_EQ(shots.size(), 2u) << Screens();
  for (const std::string& shot : shots) EXPECT_NE(shot.find("Pole nie może być puste."), std::string::npos) << shot;
  EXPECT_EQ(ZusCodes(), (std::vector<std::string>{"1|||0110", "1|||0120"}));
}

}  // namespace
