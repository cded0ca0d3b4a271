// The contractor of a purchase document on the headless screen: the code
// field with its list and validation copying the card and its terms, the NIP
// field's lookups in the card file and in the register, the list filter by
// register side, the bank account lookup and the browse item that adds the
// document's seller to the card file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cards/contractors.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "modules/vat/parties/contractor_fields.h"
#include "platform/clock.h"
#include "tests/modules/vat/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr char kNip[] = "5260250274";

struct Card {
  const char* code;
  const char* name;
  const char* nip;
  const char* country = "";
  const char* vat = "";
  int type = 1;
  const char* status = "A";
  int days = 0;
  const char* payment = "";
  const char* remark1 = "";
  double discount = 0;
  int costType = 0;
  const char* priceLetter = "";
  const char* re1 = "";
  const char* idNumber = "";
  const char* idDate = "";
  const char* idIssuer = "";
  const char* bank = "";
  const char* account = "";
};

class ContractorFields : public vattest::VatScreen {
 protected:
  void SetUp() override {
    VatScreen::SetUp();
    platform::SetVirtualClock(true);
    MainOptions.sharedContractors = 'N';
    MainOptions.checkNipOnline = 'N';
    RegisterOptions.costTypeFromContractor = 'T';
    ASSERT_EQ(OpenPurchasesTable(0, 0), 0);
    ContractorTargets& t = contractorTargets;
    t = {};
    t.side = kSidePurchases;
    t.code = F("KDO");
    t.name1 = F("NA1");
    t.name2 = F("NA2");
    t.postalCode = F("KOP");
    t.town = F("MIA");
    t.street = F("ULI");
    t.nip = F("NIP");
    t.paymentForm = F("PLA");
    t.remark1 = F("OP1");
    t.remark2 = F("OP2");
    t.rrDocument = F("UWA");
    t.country = F("KRA");
    t.costType = F("TKO");
    t.table = PurchasesBinding.table;
    t.nipTag = PurchasesBinding.tags[5];
    t.kind = F("TYV");
    t.baseDate = F("DAM");
    t.dueDate = F("DPL");
    t.paid = F("ZAP");
    t.paidAmount = F("KZA");
    t.refreshDocument = [] { ++refreshed; };
    refreshed = 0;
  }
  void TearDown() override {
    contractorTargets = {};
    contractorPrefill = {};
    d4close_all(s);
    PurchasesBinding.table = nullptr;
    ContractorsBinding.table = nullptr;
    platform::SetVirtualClock(false);
    VatScreen::TearDown();
  }
  static DbfField* F(const char* name) { return BoundField(&PurchasesBinding, name); }
  static DbfField* C(const char* name) { return BoundField(&ContractorsBinding, name); }
  static std::string Text(DbfField* f) {
    std::string s(f4ptr(f), f4len(f));
    s.erase(s.find_last_not_of(' ') + 1);
    return quiltest::Utf8(s.c_str());
  }
  void AddCard(const Card& c) {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* t = ContractorsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    auto put = [](const char* field, const char* text) { f4assign(C(field), Utf8ToCodePage(text).c_str()); };
    put("KOD", c.code);
    put("NA1", c.name);
    put("NA2", "cd nazwy");
    put("KOP", "00-950");
    put("MIA", "Warszawa");
    put("ULI", "Długa 5");
    put("NIP", c.nip);
    put("KRA", c.country);
    put("CZV", c.vat);
    put("STA", c.status);
    put("PLA", c.payment);
    put("OP1", c.remark1);
    put("TYC", c.priceLetter);
    put("RE1", c.re1);
    put("NDT", c.idNumber);
    put("DDT", c.idDate);
    put("OWT", c.idIssuer);
    put("BAN", c.bank);
    put("KON", c.account);
    f4assign_long(C("TYP"), c.type);
    f4assign_long(C("ILD"), c.days);
    f4assign_double(C("UPU"), c.discount);
    f4assign_long(C("TKO"), c.costType);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    ContractorsBinding.table = nullptr;
  }
  // A purchase document appended, current, as a new document's form sees it.
  void Document(int kind, const char* nip = "", const char* code = "") {
    DbfTable* t = PurchasesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(F("TYV"), kind);
    f4assign(F("NIP"), nip);
    f4assign(F("KDO"), code);
    f4assign(F("DAM"), "20250310");
    f4assign(F("PLA"), Utf8ToCodePage("GOTÓWKA").c_str());
    f4assign(F("ZAP"), "T");
    f4assign_double(F("KZA"), 123.0);
    f4assign_long(F("REC"), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // The document form's code and NIP fields read once on a window.
  int ReadCodeAndNip(long kind = kFieldPurchase) {
    int w = DefineAutoModyfikacjaWindow(3, 0, 10, 80, nullptr);
    w4activate(w);
    g4field(1, 2, F("KDO"));
    g4call(ContractorCodeKey, kind);
    g4valid(ContractorCodeFieldValid);
    g4field(2, 2, F("NIP"));
    g4call(NipFieldKey, kind);
    g4field(3, 2, F("NA1"));
    int key = g4read();
    w4deactivate(w);
    w4close(w);
    return key;
  }
  bool Said(const std::string& text) const {
    if (maintest::Shows(ui->all(), text)) return true;
    for (const std::string& s : Snapshots())
      if (maintest::Shows(s, text)) return true;
    return false;
  }
  static int refreshed;
};
int ContractorFields::refreshed = 0;

// A typed code fills the seller from the card with its defaults and applies
// the card's terms to the new document.
TEST_F(ContractorFields, ACodeFillsTheSellerAndTheTermsOfANewDocument) {
  AddCard({.code = "K1", .name = "Hurtownia Łódź", .nip = kNip, .days = 14, .payment = "PRZELEW",
           .remark1 = "towary", .discount = 5, .costType = 3, .priceLetter = "C"});
  Document(1);
  Type("k1");
  Key(kKeyEnter);
  Key(kKeyEnter);   // NIP passed over: a code is filled
  Key(kKeyEnter);
  ReadCodeAndNip();
  EXPECT_EQ(Text(F("KDO")), "K1");
  EXPECT_EQ(Text(F("NA1")), "Hurtownia Łódź");
  EXPECT_EQ(Text(F("NA2")), "cd nazwy");
  EXPECT_EQ(Text(F("KOP")), "00-950");
  EXPECT_EQ(Text(F("MIA")), "Warszawa");
  EXPECT_EQ(Text(F("ULI")), "Długa 5");
  EXPECT_EQ(Text(F("NIP")), kNip);
  EXPECT_EQ(Text(F("KRA")), "POLSKA");
  EXPECT_EQ(Text(F("TKO")), "3");
  EXPECT_EQ(Text(F("PLA")), "PRZELEW");
  EXPECT_EQ(Text(F("OP1")), "towary");
  EXPECT_EQ(Text(F("DPL")), "20250324");
  EXPECT_EQ(Text(F("ZAP")), "N");
  EXPECT_DOUBLE_EQ(f4double(F("KZA")), 0);
  EXPECT_EQ(refreshed, 1);
  EXPECT_DOUBLE_EQ(contractorDiscount, 5);
  EXPECT_EQ(contractorPaymentDays, 14);
  EXPECT_EQ(contractorPriceLetter, 'C');
  EXPECT_EQ(contractorCostType, 3);
}

TEST_F(ContractorFields, TheCostTypeTermFollowsTheRegisterOption) {
  AddCard({.code = "K1", .name = "A", .nip = kNip, .costType = 2});
  Document(1);
  RegisterOptions.costTypeFromContractor = 'N';
  EXPECT_EQ(ContractorByCodeQuiet("K1", 20), 0);
  EXPECT_EQ(contractorCostType, 0);
  EXPECT_EQ(contractorPriceLetter, 'A');
  RegisterOptions.costTypeFromContractor = 'T';
  EXPECT_EQ(ContractorByCodeQuiet("K1", 20), 0);
  EXPECT_EQ(contractorCostType, 2);
  EXPECT_EQ(ContractorByCodeQuiet("  ", 2), 0);
  EXPECT_EQ(contractorCostType, 0);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(ContractorByCodeQuiet("NOPE", 4), -1);
  EXPECT_TRUE(Said("Niezdefiniowany kod pozycji!"));
}

// While a document is changed the card fills the seller but leaves its
// payment form, due date and paid amount.
TEST_F(ContractorFields, ChangingTheSellerOfAStoredDocumentKeepsItsPayment) {
  AddCard({.code = "K2", .name = "Nowy", .nip = kNip, .days = 30, .payment = "PRZELEW"});
  Document(1);
  f4assign(F("DPL"), "20250401");
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&PurchasesBinding.fields[4], 0, "numer");
  BrowseDefinition* b = nullptr;
  ASSERT_EQ(allocate_browse(&b, PurchasesBinding.table, PurchasesBinding.tags[1], columns, -1), 0);
  b->modifying = 1;
  Type("K2");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  ReadCodeAndNip();
  free_browse(&b);
  EXPECT_EQ(Text(F("NA1")), "Nowy");
  EXPECT_EQ(Text(F("PLA")), "GOTÓWKA");
  EXPECT_EQ(Text(F("DPL")), "20250401");
  EXPECT_EQ(Text(F("ZAP")), "T");
  EXPECT_DOUBLE_EQ(f4double(F("KZA")), 123.0);
  EXPECT_EQ(contractorPaymentDays, 30);
  EXPECT_EQ(refreshed, 0);
}

TEST_F(ContractorFields, AnUnknownCodeIsRefusedAndABlankOneOnlyInFilters) {
  AddCard({.code = "K1", .name = "A", .nip = kNip});
  Document(1);
  Type("XYZ");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);   // the warning
  Key(kKeyEsc);     // the form left
  ReadCodeAndNip();
  EXPECT_TRUE(Said("Niezdefiniowany kod pozycji!"));
  EXPECT_TRUE(Said("XYZ"));
  EXPECT_EQ(Text(F("NA1")), "");

  // A blank code of a document is accepted (no cost type); a filter that
  // needs the name refuses it.
  Snapshots().clear();
  f4assign(F("KDO"), "");
  f4assign_long(F("TKO"), 4);
  Key(kKeyEnter);
  Key(kKeyEsc);
  ReadCodeAndNip();
  EXPECT_EQ(Text(F("TKO")), "0");
  EXPECT_FALSE(Said("Wprowadź kod !"));
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  ReadCodeAndNip(kFieldFilterName);
  EXPECT_TRUE(Said("Wprowadź kod !"));
}

// F4 lists the contractors of the register's side; Enter takes the code
// and the validation fills the seller.
TEST_F(ContractorFields, F4PicksFromTheListOfTheSide) {
  AddCard({.code = "BUYER", .name = "Aaa nabywca", .nip = kNip, .type = 2});
  AddCard({.code = "SUP", .name = "Bbb dostawca", .nip = kNip, .type = 1});
  Document(1);
  Key(kKeyF4);
  Snap();
  Key(kKeyEnter);   // the first listed
  Key(kKeyEnter);
  Key(kKeyEnter);
  ReadCodeAndNip();
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Bbb dostawca")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "Aaa nabywca")) << Snapshots()[0];
  EXPECT_EQ(Text(F("KDO")), "SUP");
  EXPECT_EQ(Text(F("NA1")), "Bbb dostawca");
}

TEST_F(ContractorFields, TheListFilterHidesBySideTypeAndStatus) {
  struct Case {
    int side, type;
    const char* status;
    int shown;
  };
  const Case cases[] = {
      {kSidePurchases, 1, "A", 45}, {kSidePurchases, 2, "A", 40}, {kSidePurchases, 3, "A", 45},
      {kSidePurchases, 4, "A", 40}, {kSidePurchases, 5, "A", 40}, {kSidePurchases, 1, "N", 40},
      {kSideSales, 1, "A", 40},     {kSideSales, 2, "A", 45},     {kSideSales, 3, "A", 45},
      {kSideSales, 4, "A", 40},     {kSideSales, 5, "A", 40},     {kSideInternal, 4, "A", 45},
      {kSideInternal, 3, "A", 40},  {kSideInternal, 4, "N", 40},
  };
  AddCard({.code = "X", .name = "X", .nip = kNip});
  ASSERT_EQ(OpenContractorsTable(0), 0);
  ASSERT_EQ(d4go(ContractorsBinding.table, 1), 0);
  for (const Case& c : cases) {
    contractorTargets.side = c.side;
    f4assign_long(C("TYP"), c.type);
    f4assign(C("STA"), c.status);
    EXPECT_EQ(ContractorListFilter(0), c.shown) << c.side << " " << c.type << " " << c.status;
  }
}

// Without a code the NIP field finds the seller in the card file (F7) or in
// the register's other documents (Alt+F8).
TEST_F(ContractorFields, TheNipFieldFindsTheSellerInTheCardsAndInTheRegister) {
  AddCard({.code = "K7", .name = "Z kartoteki", .nip = kNip, .country = "NIEMCY"});
  Document(1);
  Key(kKeyEnter);   // no code
  Type(kNip);
  Key(kKeyF7);
  Key(kKeyEnter);
  ReadCodeAndNip();
  EXPECT_EQ(Text(F("KDO")), "K7");
  EXPECT_EQ(Text(F("NA1")), "Z kartoteki");
  EXPECT_EQ(Text(F("KRA")), "NIEMCY");

  // Another document of that NIP, typed without a code: Alt+F8 copies the
  // first document's seller into the second.
  ASSERT_EQ(d4write(PurchasesBinding.table, 1), 0);
  Document(1);
  Key(kKeyEnter);
  Type(kNip);
  Key(0x6F00);
  Key(kKeyEnter);
  ReadCodeAndNip();
  EXPECT_EQ(d4recno(PurchasesBinding.table), 2);
  EXPECT_EQ(Text(F("KDO")), "K7");
  EXPECT_EQ(Text(F("NA1")), "Z kartoteki");
  EXPECT_EQ(Text(F("KRA")), "NIEMCY");
  EXPECT_EQ(Text(F("DAM")), "20250310") << "the document's own fields stay";
}

TEST_F(ContractorFields, ANipFoundNowhereSaysSo) {
  Document(1, kNip);
  // The only document with the NIP is the one being edited.
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(DocumentsByNip(kNip, kFieldPurchase), 1);
  EXPECT_TRUE(Said("Brak pozycji z zadanym NIP-em."));
  EXPECT_EQ(d4recno(PurchasesBinding.table), 1);
  Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(ContractorByNip(kNip, kFieldPurchase), -1);
  EXPECT_TRUE(Said("Brak pozycji z zadanym NIP-em."));
}

// The buffer of the document being edited survives the look at another
// document: nothing of it is written, nothing of it is lost.
TEST_F(ContractorFields, LookingAtAnotherDocumentKeepsTheEditedOne) {
  Document(1, kNip, "");
  f4assign(F("NA1"), "Pierwszy");
  ASSERT_EQ(d4write(PurchasesBinding.table, 1), 0);
  Document(1, kNip, "");
  f4assign(F("OP2"), "niezapisane");
  ASSERT_EQ(DocumentsByNip(kNip, kFieldPurchase), 0);
  EXPECT_EQ(d4recno(PurchasesBinding.table), 2);
  EXPECT_EQ(Text(F("NA1")), "Pierwszy");
  EXPECT_EQ(Text(F("OP2")), "niezapisane");
  std::vector<std::string> rows = DbfRows(data + "/Q5ZAKU25.DBF", "NA1,OP2");
  EXPECT_EQ(rows, (std::vector<std::string>{"Pierwszy|", "|"}));
}

// A sales document takes the card's default procedure and GTU marks in
// addition to its own.
TEST_F(ContractorFields, ASalesDocumentTakesTheCardsMarks) {
  AddCard({.code = "S1", .name = "Kupiec", .nip = kNip, .type = 2,
           .re1 = "T.T..........  ..T.........T"});
  contractorTargets.side = kSideSales;
  contractorTargets.procedureMarks = F("NKV");
  contractorTargets.gtuMarks = F("NKK");
  Document(1);
  f4assign(F("NKV"), "..............N");
  f4assign(F("NKK"), "T..............");
  Type("S1");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  ReadCodeAndNip(kFieldSales);
  EXPECT_EQ(Text(F("NKV")), "T.T...........N");
  EXPECT_EQ(Text(F("NKK")), "T.T.........T..") << "GTU mark 3 from character 18";
}

TEST_F(ContractorFields, AVatRrSupplierGivesItsIdentityDocument) {
  AddCard({.code = "R1", .name = "Rolnik", .nip = kNip, .idNumber = "ABC123456", .idDate = "20200115",
           .idIssuer = "Wójt Gminy"});
  Document(5);
  EXPECT_EQ(ContractorByCodeQuiet("R1", 2), 0);
  EXPECT_EQ(Text(F("UWA")), "ABC123456,15.01.2020,Wójt Gminy");
  // Another kind leaves the field.
  Document(1);
  EXPECT_EQ(ContractorByCodeQuiet("R1", 2), 0);
  EXPECT_EQ(Text(F("UWA")), "");
}

TEST_F(ContractorFields, TheBankAccountOfACode) {
  AddCard({.code = "B1", .name = "Bank", .nip = kNip, .bank = "PKO BP", .account = "12 3456"});
  char bank[31], account[43];
  EXPECT_EQ(GetContractorBankAccount("B1", 2, bank, account), 0);
  EXPECT_EQ(std::string(bank).substr(0, 6), "PKO BP");
  EXPECT_EQ(std::string(account).substr(0, 7), "12 3456");
  EXPECT_EQ(GetContractorBankAccount("NONE", 4, bank, account), 0);
  EXPECT_EQ(std::string(bank), std::string(30, ' '));
  EXPECT_EQ(std::string(account), std::string(42, ' '));
}

TEST_F(ContractorFields, AKnownCodeIsNotAddedToTheCardsAgain) {
  AddCard({.code = "K1", .name = "A", .nip = kNip});
  Document(1, kNip, "K1");
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(AddDocumentContractorToCards(0), 0);
  EXPECT_TRUE(Said("Kontrahent o podanym kodzie już istnieje."));
  ASSERT_EQ(OpenContractorsTable(0), 0);
  EXPECT_EQ(d4reccount(ContractorsBinding.table), 1);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// " Kontrahent " of a document whose seller the card file lacks: the card
// is added from the document's seller and the document is written.
TEST_F(ContractorFields, ASellerMissingFromTheCardsIsAddedFromTheDocument) {
  AddCard({.code = "K1", .name = "A", .nip = kNip});
  Document(1, "7770000005", "NOWY");
  f4assign(F("NA1"), "Nowa firma");
  f4assign(F("MIA"), "Radom");
  Snap();
  Key(kKeyF2);      // the card form, filled from the document, saved
  Key('T');         // the code put on the document
  Key(kKeyEsc);
  EXPECT_EQ(AddDocumentContractorToCards(0), 0);
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Nowa firma")) << Snapshots()[0];
  // The card's pages belong to the main program: they are found while the
  // module's resources are the active ones.
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "NIP")) << Snapshots()[0];
  EXPECT_FALSE(Said("ERRCODE(21)")) << ui->all();
  std::vector<std::string> cards = DbfRows(data + "/Q5KHNT.DBF", "KOD,NA1,MIA,NIP,TYP");
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1], "NOWY|Nowa firma|Radom|7770000005|1");
  EXPECT_EQ(DbfRows(data + "/Q5ZAKU25.DBF", "KDO,NA1"), (std::vector<std::string>{"NOWY|Nowa firma"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The NIP field is passed over (the last key given back at once, no key
// read) while the document has a seller code and in an OSS sale.
TEST_F(ContractorFields, TheNipFieldIsPassedOverWithACodeOrInAnOssSale) {
  struct Case {
    const char* code;
    long kind;
    int saleType;
    bool passed;
  };
  const Case cases[] = {
      {"K1", kFieldPurchase, 0, true},
      {"", kFieldPurchase, 4, false},
      {"", kFieldSales, 4, true},
      {"", kFieldSales, 1, false},
  };
  contractorTargets.saleType = F("STM");
  Document(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.kind) + " " + std::to_string(c.saleType));
    f4assign(F("KDO"), c.code);
    f4assign_long(F("STM"), c.saleType);
    platform::HeadlessClearScript();
    env->lastKey = kKeyDown;
    Key('x');
    char buffer[21] = "                    ";
    int key = NipFieldKey(nullptr, buffer, c.kind);
    EXPECT_EQ(key, c.passed ? kKeyDown : 'x');
  }
}

}  // namespace
