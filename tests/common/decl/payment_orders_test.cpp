// Payment orders: the fill operations on a row of Q5PLEW (read back by
// dbfread), the reserved title symbols and the prints of the layouts to a
// print file against golden files.
#include "common/decl/payments/payment_orders.h"

#include <filesystem>
#include <string>

#include "common/decl/payments/payment_prints.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/screen/dialog/entry.h"
#include "env/text/cp_literal.h"
#include "platform/keys.h"
#include "tests/common/decl/decl_fixture.h"
#include "tests/env/print/print_fixture.h"

namespace QUIL_FILE_SCOPE {

using decltest::DeclTest;
using decltest::Python;
namespace fs = std::filesystem;

// Fills one payment order row from the taxpayer record, checks its fields in the buffer or on
// disk, and prints it to a spool file. SetUp leaves the row started but not appended, so the fill
// operations and the tests' own assignments all work on the same buffer. For prints, Printing
// installs PaymentDialog in place of the settings window, Print runs a form from start to end, and
// Spool returns the bytes to compare with a golden file. The two globals carry a test's choices
// into that dialog.
int g_copies = 0;
// A negative value leaves the job as the common test dialog set it up.
int g_landscapeKind = -1;  // a graphic landscape job on this printer kind
int PaymentDialog(void* t, const char* r, const char* title, int w, int flags) {
  // The common test dialog runs first, so the copies and printer kind set below are the ones the
  // print sees.
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.copies = g_copies;
  if (g_landscapeKind >= 0) {
    // The job as the settings window leaves a graphic landscape one; the
    // layouts that refuse it print nothing.
    PrnJobSettings.variantFlags &= ~kVariantCharacter;
    Printer.orientation = 2;
    Printer.kind = g_landscapeKind;
  }
  return rc;
}

class PaymentOrdersTest : public DeclTest {
 protected:
  void SetUp() override {
    DeclTest::SetUp();
    MainOptions.transferPrePrintedForms = 'N';
    MainOptions.transferFormParts = 4;
    MainOptions.transferPrintAddresses = 'T';
    MainOptions.transferSplitAccount = 'N';
    MainOptions.zusTransferPrePrintedForms = 'N';
    MainOptions.taxTransferPrePrintedForms = 'N';
    MainOptions.taxTransferFormParts = 2;
    MainOptions.taxTransferLineLength = 27;
    MainOptions.transferLineLength = 54;
    // The error switch is off only around this open and back on before the record is created
    // below, so later failures are reported again.
    s->goErrors = 0;  // a new firm's taxpayer table has no record yet
    OpenTaxpayerTable();
    s->goErrors = 1;
    DbfTable* taxpayer = TaxpayerBinding.table;
    ASSERT_NE(taxpayer, nullptr);
    if (d4reccount(taxpayer) == 0) ASSERT_EQ(d4append_blank(taxpayer), 0);
    ASSERT_EQ(d4go(taxpayer, 1), 0);
    ASSERT_EQ(OpenTransferOrdersTable(0), 0) << ui->all();
    Taxpayer({{"NA1", "Przedsiębiorstwo Handlowe"_cp}, {"NA2", "Jan Kowalski"}, {"SKN", "PH Kowalski"},
              {"NIP", "526-025-02-74"}, {"REG", "012345678"}, {"ULI", "ul. Długa"_cp}, {"NRD", "5"},
              {"NRM", "7"}, {"KOD", "00-950"}, {"MIA", "Warszawa"}, {"POC", "Warszawa"},
              {"BAN1", "Bank Pierwszy"}, {"NRR1", "12 1020 1026 0000 0402 0003 3445"},
              {"BAN2", "Bank Drugi"}, {"NRR2", "34 1140 2004 0000 3002 0123 4567"}, {"UNA4", "Urząd Skarbowy Warszawa-Wola"_cp},
              {"UNR4", "44 1010 1010 0066 4422 2300 0000"}, {"ZN3", "55 1010 0071 2221 5260 2502 7400"},
              {"ZN1", "60 6000 0002 6000 5260 2502 7400"}});
    // The row stays in the buffer until Stored appends it. DRU starts as T, and a successful print
    // turns it to N, which is how the tests tell a finished print from a refused one.
    d4append_start(TransferOrdersBinding.table, 0);
    d4blank(TransferOrdersBinding.table);
    Order({{"DRU", "T"}});
  }
  // The dialog hook and the job settings are global and would otherwise carry over into the next
  // test.
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    DeclTest::TearDown();
  }
  void Taxpayer(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) f4assign(BoundField(&TaxpayerBinding, name), value);
  }
  void Order(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) f4assign(BoundField(&TransferOrdersBinding, name), value);
  }
  // Only trailing blanks are cut, so a right-aligned number keeps its leading ones. For a field of
  // blanks the search gives npos, and npos + 1 wraps to 0, which yields an empty string.
  std::string Field(const char* name) {
    DbfField* f = BoundField(&TransferOrdersBinding, name);
    std::string s(f4ptr(f), f4len(f));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // Appends the row being filled and reads it back with dbfread.
  std::string Stored(const char* fields) {
    // All tables are closed afterwards so that the file can be read from outside. The bound fields
    // are gone then, which is why tests call Stored as their last step.
    EXPECT_EQ(d4append(TransferOrdersBinding.table), 0);
    CloseAll();
    // The texts are the program's code page: dbfread hands them over as
    // latin-1, which gives the same bytes back.
    return quiltest::Utf8(
        Python("import sys\nt = dbfread.DBF('" + Firm("Q5PLEW25.DBF") +
               "', encoding='latin-1')\nr = list(t)[-1]\nsys.stdout.buffer.write(('|'.join(str(r[f]) for f in '" +
               fields + "'.split()) + '\\n').encode('latin-1'))\n")
            .c_str());
  }
  // ---- prints ----
  void Printing(int copies = 0) {
    // Resets the landscape kind as well, so a test that wants one has to set it after this call.
    g_copies = copies;
    g_landscapeKind = -1;
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(PaymentDialog);
  }
  std::string Spool() {
    std::string found;
    std::error_code ec;
    // A missing folder yields an empty string. With several files the last one visited wins, in no
    // fixed order, so tests remove the folder between prints.
    for (const auto& e : fs::directory_iterator(dir->file("spool"), ec)) found = quiltest::ReadFile(e.path().string());
    return found;
  }
  // The end call runs even when the start failed. The result is 0 for a finished print and 1 for a
  // layout that refuses the printer.
  int Print(int kind) {
    int rc = InitPaymentOrderPrint(kind);
    EXPECT_EQ(rc, 0) << ui->all();
    if (rc == 0) rc = PrintPaymentOrderByKind(0, kind);
    EndPaymentOrderPrint();
    return rc;
  }
  void Golden(const std::string& name, const std::string& bytes) {
    std::string path = std::string(QUIL_SOURCE_DIR) + "/tests/common/decl/golden/" + name;
    // In update mode the file is rewritten and nothing is compared, so the check passes whatever
    // the bytes are.
    if (const char* u = std::getenv("QUIL_UPDATE_GOLDEN"); u && std::string(u) == "1") {
      quiltest::WriteFile(path, bytes);
      return;
    }
    std::string golden = quiltest::ReadFile(path);
    ASSERT_FALSE(golden.empty()) << "missing golden file " << path;
    // Comparing inside EXPECT_TRUE keeps raw printer bytes out of the failure text; the two sizes
    // are printed instead.
    EXPECT_TRUE(golden == bytes) << name << ": differs from the golden file (" << bytes.size() << " bytes against "
                                 << golden.size() << ")";
  }
  void OrdinaryOrder() {
    // The party goes first because it fills fields of the row itself; values assigned afterwards
    // are the ones that stay.
    ChooseTransferParty(0, kPartyOrdinary);
    Order({{"TYP", "1"}, {"DAP", "20250314"}, {"NO1", "Hurtownia Beta sp. z o.o."}, {"AO1", "ul. Polna 3"},
           {"AO2", "31-100 Kraków"_cp}, {"KNO", "61 1090 1014 0000 0712 1981 2874"}, {"KWO", "1234.56"},
           {"TY1", "Faktura FV 12/2025"}, {"ROW", "P"}});
  }
  void TaxOrder() {
    ChooseTransferParty(0, kPartyTaxOrder);
    FillPit4PaymentOrder();
    Order({{"TYP", "3"}, {"DAP", "20250220"}, {"KWO", "987"}, {"DEK", "25M01"}, {"ROW", "P"}});
  }
};

TEST_F(PaymentOrdersTest, TheSixthAccountOfTheMenuIsThePartnersWithoutBankOrAccount) {
  // Leftovers from an earlier choice: the sixth account has neither bank nor number, so both must
  // come out empty and not keep the old text.
  Order({{"BAZ", "stary bank"}, {"KNZ", "00 0000"}});
  for (int i = 0; i < 5; ++i) uitest::Key(kKeyDown);
  uitest::Key(kKeyEnter);
  EXPECT_EQ(ChooseFirmAccountAsPayer(), 6);
  EXPECT_EQ(Stored("KOZ BAZ KNZ SOZ TYB NZ1 AZ1 AZ2"),
            "WSPÓLNIKA|||5|6|Przedsiębiorstwo Handlowe Jan Kowalski|ul. Długa 5/7|00-950 Warszawa\n");
}

TEST_F(PaymentOrdersTest, EscOnTheAccountMenuTakesTheFirstAccount) {
  uitest::Key(kKeyEsc);
  // Esc returns 0 but still fills the payee from BAN1 and NRR1.
  EXPECT_EQ(ChooseFirmAccountAsPayee(), 0);
  EXPECT_EQ(Field("KOO"), "PODSTAWOWE");
  EXPECT_EQ(Field("BAO"), "Bank Pierwszy");
  EXPECT_EQ(Field("KNO"), "12 1020 1026 0000 0402 0003 3445");
  EXPECT_EQ(Field("SOO"), " 5");
}

TEST_F(PaymentOrdersTest, APit4OrderPaysToTheMicroAccountFrom2020) {
  struct Case {
    const char* date;
    const char* account;
  };
  // The last day of 2019 still takes the office's account from UNR4, and the first day of 2020
  // takes ZN3. An order without a date is treated like a new one.
  const Case cases[] = {{"20191231", "44 1010 1010 0066 4422 2300 0000"},
                        {"20200101", "55 1010 0071 2221 5260 2502 7400"},
                        {"        ", "55 1010 0071 2221 5260 2502 7400"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    Order({{"DAP", c.date}});
    FillPit4PaymentOrder();
    EXPECT_EQ(Field("KNO"), c.account);
    EXPECT_EQ(Field("KOO"), "PIT4URZ");
    EXPECT_EQ(Field("SYP"), "PIT-4");
    EXPECT_EQ(quiltest::Utf8(Field("NO1").c_str()), "Urząd Skarbowy Warszawa-Wola");
  }
  // The loop ended on the blank date, so the old date is set again to check the stored row with
  // the UNR4 account.
  Order({{"DAP", "20191231"}});
  FillPit4PaymentOrder();
  EXPECT_EQ(Stored("KNO KOO SYP SOO NO1"), "44 1010 1010 0066 4422 2300 0000|PIT4URZ|PIT-4|2|Urząd Skarbowy Warszawa-Wola\n");
}

TEST_F(PaymentOrdersTest, ATaxOrderIdentifiesThePayerByNipRegonPeselOrDocument) {
  struct Case {
    const char* nip;
    const char* regon;
    const char* natural;
    const char* pesel;
    const char* idd;
    const char* nrd;
  };
  // The NIP is used only when the REGON is filled too; the second case has a NIP but falls to the
  // PESEL. The REGON alone gives R. Without it a natural person goes by PESEL, and if that is
  // empty by the document's kind and number from IDOF and NUDF. Anyone else gets R with an empty
  // number.
  const Case cases[] = {
      {"526-025-02-74", "012345678", "T", "80010112345", "N", "526-025-02-74"},
      {"526-025-02-74", "", "T", "80010112345", "P", "80010112345"},
      {"", "012345678", "T", "80010112345", "R", "012345678"},
      {"", "", "T", "80010112345", "P", "80010112345"},
      {"", "", "T", "", "2", "ZS1234567"},
      {"", "", "N", "", "R", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nip) + "/" + c.regon + "/" + c.pesel);
    Taxpayer({{"NIP", c.nip}, {"REG", c.regon}, {"FIZF", c.natural}, {"NRPF", c.pesel}, {"IDOF", "2"},
              {"NUDF", "ZS1234567"}});
    EXPECT_EQ(ChooseTransferParty(0, kPartyTaxOrder), 0);
    EXPECT_EQ(Field("IDD"), c.idd);
    EXPECT_EQ(Field("NRD"), c.nrd);
    EXPECT_EQ(Field("KOZ"), "PODSTAWOWE");
  }
  EXPECT_EQ(Stored("IDD NRD NIP"), "R||\n");
}

TEST_F(PaymentOrdersTest, ReservedSymbolsAreRefusedByTheirBeginning) {
  // The entered text must begin with a whole reserved symbol: PIT-4X is refused for its beginning,
  // while PI is merely the start of one and passes.
  EXPECT_EQ(IsReservedTitleSymbol("PIT-4X"), 1);
  EXPECT_EQ(IsReservedTitleSymbol("ZUSSP"), 1);
  EXPECT_EQ(IsReservedTitleSymbol("INNE1"), 1);
  EXPECT_EQ(IsReservedTitleSymbol("PI"), 0);
  EXPECT_EQ(IsReservedTitleSymbol("ZU"), 0);
  EXPECT_EQ(IsReservedTitleSymbol("FAKTURA"), 0);
  char symbol[8] = "PIT-4X ";
  EntryField control{};
  control.data = symbol;
  // Seven characters without the terminator, so the check sees the symbol padded with blanks, as
  // in an entry field.
  control.dataLength = 7;
  Answer(kKeyEsc);
  EXPECT_EQ(CheckTitleSymbol(&control), -1);
  EXPECT_TRUE(Shows(TakeShown(), "Symbol zarezerwowany !"));
  std::snprintf(symbol, sizeof symbol, "%s", "PI     ");
  EXPECT_EQ(CheckTitleSymbol(&control), 0);
  EXPECT_TRUE(TakeShown().empty());
}

TEST_F(PaymentOrdersTest, FormHelpers) {
  // Both inputs hold 26 digits. The one written with a blank after the first two keeps a leading
  // pair; the one without is cut into fours from the start and ends with the pair 00.
  EXPECT_EQ(GroupAccountDigits("61 1090-1014 0000 0712 1981 2874"), "61 1090 1014 0000 0712 1981 2874");
  EXPECT_EQ(GroupAccountDigits("10901014000007121981287400"), "1090 1014 0000 0712 1981 2874 00");
  char account[40] = "61-1090 1014-0000";
  StripAccountSeparators(account);
  // The first hyphen stays, while the blank and the second hyphen are removed, all in the same
  // buffer.
  EXPECT_STREQ(account, "61-109010140000");
  EXPECT_EQ(DateToForm("20250314"), "14-03-2025");
  // An empty date still fills its ten places, so what follows it on the form does not move.
  EXPECT_EQ(DateToForm("        "), std::string(10, ' '));
  MainOptions.transferAmountFrameChar = '*';
  MainOptions.transferAmountFrameCount = 3;
  EXPECT_EQ(FramedAmountText("12,50"), "***12,50***");
  char line[40];
  std::memset(line, ' ', sizeof line);
  line[39] = 0;
  // Three characters at a step of 2 take six places, and the blank between A and B is replaced by
  // the given 0.
  EXPECT_EQ(FormCopySpaced(line, "A B", '0', 2), 6);
  EXPECT_EQ(std::string(line, 6), "A 0 B ");
  std::memset(line, ' ', 39);
  // A zero amount writes nothing, so the line keeps its blanks.
  AmountInWordsToForm(line, 0, 12, 2 | 16, 1);
  EXPECT_EQ(std::string(line, 39), std::string(39, ' '));
  AmountInWordsToForm(line, 12.5, 12, 2 | 16, 1);
  // The amount is spelled digit by digit, 1 and 2 for 12, with the hundredths as a fraction. The
  // length 18 counts bytes, as ł takes two in UTF-8.
  EXPECT_EQ(quiltest::Utf8(line).substr(0, 18), "jed*dwa*zł 50/100");
  EXPECT_EQ(quiltest::Utf8(PaymentKindName('W', 1)), "Wpłata oryg.");
  EXPECT_EQ(std::string(PaymentKindName(' ', 0)), "Przelew");
}

// ---- prints ------------------------------------------------------------------------------

TEST_F(PaymentOrdersTest, ThePlainOrdinaryFormPrintsTwoOrFourParts) {
  OrdinaryOrder();
  Printing();
  MainOptions.transferFormParts = 2;
  ASSERT_EQ(Print(1), 0) << ui->all();
  std::string two = Spool();
  // With two parts the date must not be printed at all, although the order has one.
  EXPECT_EQ(two.find("14-03-2025"), std::string::npos);
  Golden("ordinary_plain_2.prn", two);
  EXPECT_EQ(Field("DRU"), "N");
  fs::remove_all(dir->file("spool"));

  // The first print turned the flag to N, so it is set again to show that the second print changes
  // it too.
  Order({{"DRU", "T"}});
  MainOptions.transferFormParts = 4;
  ASSERT_EQ(Print(1), 0) << ui->all();
  std::string four = Spool();
  Golden("ordinary_plain_4.prn", four);
  // The date only on the last part, the bank's part of the payer.
  std::size_t date = four.find("14-03-2025");
  ASSERT_NE(date, std::string::npos);
  EXPECT_EQ(four.find("14-03-2025", date + 1), std::string::npos);
  EXPECT_GT(date, four.find("odcinek dla banku zleceniodawcy"));
  EXPECT_EQ(Field("DRU"), "N");
}

TEST_F(PaymentOrdersTest, TheCopiesCounterRepeatsTheWholeSequence) {
  OrdinaryOrder();
  MainOptions.transferFormParts = 2;
  for (int copies : {0, 1}) {
    SCOPED_TRACE(copies);
    Printing(copies);
    fs::remove_all(dir->file("spool"));
    ASSERT_EQ(Print(1), 0) << ui->all();
    std::string out = Spool();
    int forms = 0;
    // The form prints the payee in capitals once per part, so the count gives the parts: 2 for
    // copies 0 and 4 for copies 1.
    for (std::size_t at = out.find("HURTOWNIA BETA"); at != std::string::npos; at = out.find("HURTOWNIA BETA", at + 1))
      ++forms;
    EXPECT_EQ(forms, 2 * (copies + 1));
  }
}

TEST_F(PaymentOrdersTest, ThePlainTaxAndZusFormsAndThePrePrintedTaxForm) {
  TaxOrder();
  Printing();
  ASSERT_EQ(Print(3), 0) << ui->all();
  Golden("tax_plain.prn", Spool());
  fs::remove_all(dir->file("spool"));

  MainOptions.taxTransferPrePrintedForms = 'T';
  MainOptions.taxTransferSeparateBoxes = 'N';
  ASSERT_EQ(Print(3), 0) << ui->all();
  std::string form = Spool();
  // The caption belongs to the plain layout; on a pre-printed form it is already on the paper.
  EXPECT_EQ(form.find("nazwa odbiorcy"), std::string::npos) << "only the values on a pre-printed form";
  Golden("tax_preprinted.prn", form);
  fs::remove_all(dir->file("spool"));

  // The row of the tax order is reused: the party and the fields listed here replace its values
  // before the ZUS print.
  ChooseTransferParty(0, kPartyZusFrom2018);
  Order({{"TYP", "2"}, {"NO1", "ZUS"}, {"KWO", "1600.32"}, {"IDD", "R"}, {"NRD", "012345678"}, {"TWP", "S"},
         {"DEK", "20250101"}});
  ASSERT_EQ(Print(2), 0) << ui->all();
  Golden("zus_plain.prn", Spool());
}

TEST_F(PaymentOrdersTest, TheBoxedTaxFormIsRefusedOnANinePinPrinter) {
  TaxOrder();
  MainOptions.taxTransferPrePrintedForms = 'T';
  MainOptions.taxTransferSeparateBoxes = 'T';
  Printing();
  // Set after Printing, which would put it back to -1.
  g_landscapeKind = kPrnEpson9;
  Answer(kKeyEsc);
  EXPECT_EQ(Print(3), 1) << ui->all();
  EXPECT_TRUE(Shows(TakeShown(), "Zabroniony wydruk na drukarkach 9 igłowych !"));
  // A refused print must leave the order marked as not yet printed, so the same row can go to the
  // 24-pin printer below.
  EXPECT_EQ(Field("DRU"), "T");
  // A 24-pin printer takes it.
  g_landscapeKind = kPrnEpson24;
  EXPECT_EQ(Print(3), 0) << ui->all();
  EXPECT_EQ(Field("DRU"), "N");
}

}  // namespace
