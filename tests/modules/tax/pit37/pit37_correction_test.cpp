// A PIT-37 filed, sent and corrected through the list on the headless
// console: the return finds its register rows by itself, so a return whose
// identifier differs from the partner's card, or was changed after it was
// sent, is exported again as a correction numbered after the sent filing, and
// the sent file is never written over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit37/pit37_list.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;

class Pit37Correction : public pit37test::Pit37Return {
 protected:
  void SetUp() override {
    Pit37Return::SetUp();
    PartnerWithOffice("Kowalski", "Jan", "1234563218", 1228, "1228");
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  void List(int year) {
    RunScreen([year] { year >= 2023 ? Pit37List(0) : Pit37List2022(0); });
  }
  // The list's " Dopisz ": the identifier on page 1 typed, the employment
  // row, F2, no ORD-ZU reasons, no print, the export asked for.
  void AddReturn(int year, const char* identifier, bool correction = false) {
    Key('d');
    if (year == 2022) Key(kKeyEnter);  // the date of filling
    Key(kKeyEnter);                    // the manner as it stands
    Type(identifier);
    Key(kKeyEnter);
    Key(kKeyPgDn);
    Key(kKeyPgDn);
    Type("60000,00");
    Key(kKeyEnter);
    Type("3000");
    Key(kKeyEnter);
    Key(kKeyF2);
    if (correction) Key(kKeyEsc);  // the ORD-ZU reasons
    // The print options (the form of 2022 is not printed), and for a
    // correction the ORD-ZU without reasons.
    if (year != 2022) Key(kKeyEsc);
    if (year != 2022 && correction) Key(kKeyEnter);
    Key('t');  // "Czy eksportować do pliku XML ?"
    Key(kKeyEnter);
    Key(kKeyEsc);  // the list
    List(year);
  }
  // The register's row sent and receipted, as the main program marks it.
  void MarkSent(long row) {
    DbfTable* r = EFilingRegisterBinding.table;
    ASSERT_EQ(d4go(r, static_cast<int32_t>(row)), 0);
    f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
    f4assign(Field(&EFilingRegisterBinding, "UPO"), "T");
    f4assign(Field(&EFilingRegisterBinding, "NRF"), "A1B2C3D4E5F6");
    ASSERT_EQ(d4write(r, static_cast<int32_t>(row)), 0);
    ASSERT_EQ(d4flush(r), 0);
  }
  // The list's " Export " of its return: yes to the correction, the file
  // named, the end acknowledged.
  void ExportAgain(int year, const char* name) {
    Key('e');
    Snap();
    Key('t');  // "Czy wyeksportować jako korektę?"
    ui->inputs.push_back(name);
    Key(kKeyEnter);  // "Eksport zakończony."
    Key(kKeyEsc);
    List(year);
  }
  std::string FileText(const std::string& name) {
    UseFile(name);
    return quiltest::ReadFile(path);
  }
};

const char* const kFirst = "PIT-37 2023(0) KOWALSKI JAN.xml";
const char* const kCorrection = "PIT-37 2023(1) KOWALSKI JAN.xml";
const char* const kSecondCorrection = "PIT-37 2023(2) KOWALSKI JAN.xml";

// The identifier typed on page 1 is not the partner's: the sent filing is
// still the return's, so the next export is its correction.
TEST_F(Pit37Correction, AReturnWithAnotherIdentifierThanTheCardIsCorrectedAfterItWasSent) {
  SetYear(2023);
  AddReturn(2023, "5260250274");
  EXPECT_EQ(Register("NRK,CEL,NIP,XNA"), (std::vector<std::string>{std::string("0|1|5260250274|") + kFirst}));
  MarkSent(1);
  const std::string sent = FileText(kFirst);
  ExportAgain(2023, kCorrection);
  EXPECT_NE(AllShots().find("Czy wyeksportować jako korektę?"), std::string::npos) << AllShots();
  EXPECT_EQ(Register("NRK,CEL,WYS,UPO,XNA"),
            (std::vector<std::string>{std::string("0|1|T|T|") + kFirst, std::string("1|2|||") + kCorrection}));
  EXPECT_EQ(FileText(kFirst), sent);
  UseFile(kCorrection);
  EXPECT_EQ(Head(L("CelZlozenia")), "2");
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "D01,N49,A08,A09,A10"), (std::vector<std::string>{"5260250274|2|T|T|T"}));
}

// The identifier changed after the filing was sent (the list of 2022 takes
// over no sending state): the return still finds the sent row by its link,
// and its next export is the correction, under the new identifier.
TEST_F(Pit37Correction, AReturnWhoseIdentifierWasChangedAfterSendingIsCorrected) {
  SetYear(2022);
  AddReturn(2022, "1234563218");
  MarkSent(1);
  const std::string sent = FileText("PIT-37 2022(0) KOWALSKI JAN.xml");
  Key('m');
  Key(kKeyEnter);  // the date
  Key(kKeyEnter);  // the manner
  Type("5260250274");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // no export now
  Key(kKeyEsc);
  List(2022);
  ExportAgain(2022, "PIT-37 2022(1) KOWALSKI JAN.xml");
  EXPECT_EQ(Register("NRK,CEL,NIP,WYS"), (std::vector<std::string>{"0|1|1234563218|T", "1|2|5260250274|"}));
  EXPECT_EQ(FileText("PIT-37 2022(0) KOWALSKI JAN.xml"), sent);
  UseFile("PIT-37 2022(1) KOWALSKI JAN.xml");
  EXPECT_EQ(Head(L("CelZlozenia")), "2");
  EXPECT_EQ(Q("string(//" + L("Podmiot1") + "//" + L("NIP") + ")"), "5260250274");
}

// Two returns of the person: the second, a correction, is exported unsent;
// the first, exported again after its filing was sent, takes the next
// number and leaves the second's row and file as they are.
TEST_F(Pit37Correction, AnotherReturnsCorrectionIsNeverWrittenOver) {
  SetYear(2023);
  AddReturn(2023, "1234563218");
  MarkSent(1);
  AddReturn(2023, "1234563218", true);
  ASSERT_EQ(Register("NRK,CEL,XNA").size(), 2u) << AllShots();
  const std::string second = FileText(kCorrection);
  Key(kKeyHome);  // the first return (the list's order is the date, then the record)
  ExportAgain(2023, kSecondCorrection);
  EXPECT_EQ(Register("NRK,CEL,XNA"),
            (std::vector<std::string>{std::string("0|1|") + kFirst, std::string("1|2|") + kCorrection,
                                      std::string("2|2|") + kSecondCorrection}));
  EXPECT_EQ(FileText(kCorrection), second);
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "A02,N49"), (std::vector<std::string>{"1|3", "2|2"}));
}

// A name given for the export that is the sent file's: the file stays as it
// was sent and nothing is registered.
TEST_F(Pit37Correction, TheSentFileIsNeverWrittenOver) {
  SetYear(2023);
  AddReturn(2023, "1234563218");
  MarkSent(1);
  const std::string sent = FileText(kFirst);
  ui->answers.push_back('T');  // "Podany zbiór już istnieje. Kontynuować ?"
  Key('e');
  Key('t');  // "Czy wyeksportować jako korektę?"
  ui->inputs.push_back(kFirst);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  List(2023);
  EXPECT_NE(AllShots().find("Plik został już wysłany do M.F. i nie zostanie zastąpiony:"), std::string::npos)
      << AllShots();
  EXPECT_EQ(Register("NRK,WYS,XNA"), (std::vector<std::string>{std::string("0|T|") + kFirst}));
  EXPECT_EQ(FileText(kFirst), sent);
}

}  // namespace
