// The purchase register on the headless console: its title and list, the
// add that Esc at the kind pick gives up without a record, the bad input
// of the header, the repeated number warning, a modified document whose
// header disagrees with its positions, and the rights behind its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/def/field_helpers.h"
#include "env/screen/screen.h"
#include "modules/vat/registers/purchase_entry.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace purchasetest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kAltM = 0x3200, kAltG = 0x2200, kCtrlT = 20, kCtrlX = 24, kCtrlR = 18, kAltF2 = 0x6900;

class PurchaseRegisterTest : public PurchaseScreen {
 protected:
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
  std::string Screens() const {
    std::string all;
    for (const std::string& s : Snapshots()) all += s + "\n----\n";
    return all;
  }
};

TEST_F(PurchaseRegisterTest, OpensOnItsTitleAndEscAtTheKindPickLeavesNoRecord) {
  Document fv;
  fv.seller = "Hurtownia Alfa";
  AddDocument(fv);
  Snap();
  Key(kKeyIns);
  Snap();
  Key(kKeyEsc);  // the kind pick
  Snap();
  Key(kKeyEsc);  // the register
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Dokumenty zakupu 2025")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], " Dopisz  Księguj  Drukuj  Modyfikuj  Szukaj ")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Hurtownia Alfa"));
  EXPECT_TRUE(Shows(Snapshots()[1], "1. FAKTURA")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[2], "1. FAKTURA"));
  d4close_all(s);
  EXPECT_EQ(DbfRows(DocumentsFile(), "NRV").size(), 1u);
}

// The markings column: MK for an MP invoice, VAT_RR, WEW, IMP for the
// import types 5 and 6, MPP for the split payment, in this order.
TEST_F(PurchaseRegisterTest, TheMarkingsColumnNamesKindImportAndSplitPayment) {
  struct Case {
    int kind, type;
    char internal, split;
    const char* seller;
    const char* shown;
  };
  const Case cases[] = {
      {6, 6, 'N', 'T', "Sprzedawca A", "MK IMP MPP"},
      {5, 1, 'T', 'N', "Sprzedawca B", "VAT_RR WEW"},
      {1, 5, 'N', 'N', "Sprzedawca C", "IMP"},
  };
  for (const Case& c : cases) {
    Document d;
    d.kind = c.kind;
    d.type = c.type;
    d.seller = c.seller;
    long rec = AddDocument(d);
    GoDocument(rec);
    PdSetChar(kPdKHC, c.internal);
    PdSetChar(kPdKHD, c.split);
    ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  }
  Key(kKeyUp);
  Key(kKeyUp);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u);
  std::vector<std::string> rows = screentest::Lines(Snapshots()[0]);
  for (const Case& c : cases) {
    bool found = false;
    for (const std::string& row : rows)
      if (row.find(c.seller) != std::string::npos && row.find("│") != std::string::npos) {
        found = true;
        EXPECT_NE(row.find(c.shown), std::string::npos) << row;
      }
    EXPECT_TRUE(found) << c.seller << "\n" << Snapshots()[0];
  }
  EXPECT_TRUE(Shows(Snapshots()[0], "typ dokumentu  FAKTURA mały podatnik")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "nazwa 1 Sprzedawca A"));
}

// The receipt date of a new invoice: empty refused; a date of another year
// warned and kept.
TEST_F(PurchaseRegisterTest, TheReceiptDateIsNeverEmptyAndAnotherYearIsWarnedAndKept) {
  Key(kKeyIns);
  Key(kKeyEnter);  // 1. FAKTURA
  Key(kKeyEnter);  // 1. KRAJOWE
  Type("FV/2024/9");
  Key(kKeyEnter);
  Key(kKeyDel);    // the date blanked
  Key(kKeyEnter);
  Snap();          // refused
  Key(kKeyEsc);
  Type("311224");
  Key(kKeyEnter);
  Snap();          // warned
  Key(kKeyEsc);
  Snap();          // the form goes on at the issue date
  Key(kKeyEsc);    // the form: abandoned, the add ends
  Key(kKeyEsc);    // the register
  RunRegister();
  std::string all = Screens();
  ASSERT_GE(Snapshots().size(), 3u) << all;
  EXPECT_TRUE(Shows(Snapshots()[0], "Pole nie może być puste.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Rok różny od rozrachunkowego!")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "31-12/24")) << Snapshots()[2];
  d4close_all(s);
  EXPECT_TRUE(DbfRows(DocumentsFile(), "NRV").empty()) << "an abandoned form leaves no document";
}

// A seller's code the card file lacks is refused with its message.
TEST_F(PurchaseRegisterTest, AnUnknownSellerCodeIsRefused) {
  Key(kKeyIns);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("FV/1");
  Key(kKeyEnter);  // the number
  Key(kKeyEnter);  // the date of receipt
  Key(kKeyEnter);  // the date of issue
  Key(kKeyEnter);  // PLN
  Type("XX");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);    // the form: abandoned
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Niezdefiniowany kod pozycji!")) << Snapshots()[0];
}

// A rate that is not above zero is refused with the form's message.
TEST_F(PurchaseRegisterTest, ARateThatIsNotAboveZeroIsRefused) {
  double rate = 0;
  int window = DefineAutoModyfikacjaWindow(10, 10, 3, 30, nullptr);
  ASSERT_GE(window, 0);
  w4activate(window);
  g4double(0, 1, &rate);
  g4width(10, 10);
  g4picture("999.999999");
  g4valid(RateCheck);
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Type("4.3");
  Key(kKeyEnter);
  g4read();
  platform::HeadlessClearScript();
  w4close(window);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Wartość musi być większa od zera.")) << Snapshots()[0];
  EXPECT_DOUBLE_EQ(rate, 4.3);
}

// Option 74: an FV number two FV documents hold warns twice, once for
// each with its NIP; the FK holding it does not warn; the number is kept.
TEST_F(PurchaseRegisterTest, ARepeatedNumberWarnsOncePerDocumentOfTheSameKind) {
  RegisterOptions.checkRepeatedPurchase = 'T';
  Document a, b, c;
  a.number = b.number = c.number = "FV/77/2025";
  a.nip = "1111111111";
  b.nip = "2222222222";
  c.kind = 3;
  c.nip = "3333333333";
  AddDocument(a);
  AddDocument(b);
  AddDocument(c);
  Key(kKeyIns);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("fv/77/2025");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Snap();          // the form at the receipt date
  Key(kKeyF2);     // saved all the same: the positions first
  Key(kKeyEsc);    // the positions
  Key(kKeyEsc);    // the kind pick of the next document
  Key(kKeyEsc);    // the register
  RunRegister();
  std::string all = Screens();
  ASSERT_EQ(Snapshots().size(), 3u) << all;
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Shows(Snapshots()[i], "Wprowadzony numer:")) << Snapshots()[i];
    EXPECT_TRUE(Shows(Snapshots()[i], "FV/77/2025"));
    EXPECT_TRUE(Shows(Snapshots()[i], "już istnieje!"));
    EXPECT_TRUE(Shows(Snapshots()[i], "data wystawienia: 05-03-2025")) << Snapshots()[i];
  }
  EXPECT_TRUE(Shows(Snapshots()[0] + Snapshots()[1], "NIP: 1111111111")) << all;
  EXPECT_TRUE(Shows(Snapshots()[0] + Snapshots()[1], "NIP: 2222222222")) << all;
  EXPECT_FALSE(Shows(Snapshots()[2], "już istnieje!"));
  EXPECT_TRUE(all.find("3333333333") == std::string::npos);
  d4close_all(s);
  std::vector<std::string> rows = DbfRows(DocumentsFile(), "TYV,NRV");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.back(), "1|fv/77/2025");
}

// F2 shows the pointed document in its form, and F2 there its positions,
// to look at only.
TEST_F(PurchaseRegisterTest, F2PreviewsTheDocumentAndThenItsPositions) {
  Document d;
  d.number = "FV/5/2025";
  d.net = 100;
  d.vat = 23;
  d.gross = 123;
  long rec = AddDocument(d);
  AddPosition(rec, 1, {100, 23, 123});
  Key(kKeyF2);
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);    // the positions
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "numer.. FV/5/2025")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Faktura nr FV/5/2025 z 05-03/25")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], " Zakończ")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], " Dopisz "));
  d4close_all(s);
  EXPECT_EQ(DbfRows(PositionsFile(), "REK").size(), 1u);
}

// A change of a document whose header does not agree with its positions:
// the difference is shown and the changed record is not written.
TEST_F(PurchaseRegisterTest, AModifiedDocumentApartFromItsPositionsIsNotWritten) {
  Document d;
  d.net = 100;
  d.vat = 23;
  d.gross = 123;
  long rec = AddDocument(d);
  AddPosition(rec, 1, {50, 11.5, 61.5});
  Key(kAltM);
  Key(kKeyEnter);  // the number
  Key(kKeyEnter);  // the receipt date
  Key(kKeyEnter);  // the issue date
  Key(kKeyEnter);  // the currency
  Key(kKeyEnter);  // the seller's code
  Key(kKeyEnter);  // the NIP
  Type("Zmieniony");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  std::string all = Screens();
  ASSERT_GE(Snapshots().size(), 1u) << all;
  EXPECT_TRUE(Shows(all, "Nie zgadza się podsumowanie dokumentu z sumą pozycji !")) << all;
  d4close_all(s);
  std::vector<std::string> rows = DbfRows(DocumentsFile(), "NA1,NET,BRU");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "Hurtownia|100.0|123.0");
}

// The keys that post or change the pointed document ask the right of the
// menu item doing the same work.
TEST_F(PurchaseRegisterTest, TheKeysAskTheRightsOfTheirMenuItems) {
  AddDocument(Document{});
  struct Case {
    int key;
    int right;
  };
  const Case cases[] = {{kAltG, 1320}, {kAltF2, 1320}, {kCtrlR, 1320}, {kCtrlT, 1341}, {kCtrlX, 1341}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    Refuse(c.right);
    Snapshots().clear();
    Key(c.key);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
    Snapshots().clear();
    Key(c.key);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_FALSE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
  }
}

}  // namespace


namespace QUIL_FILE_SCOPE {

class PurchaseDeletion : public PurchaseRegisterTest {
 protected:
  // A document with a value position and a goods position whose quantity
  // is in the stock (STA 'T') of a code the goods table lacks.
  long AddDocumentWithStock() {
    Document d;
    d.net = 150;
    d.vat = 34.5;
    d.gross = 184.5;
    long rec = AddDocument(d);
    AddPosition(rec, 1, {100, 23, 123});
    AddPosition(rec, 1, {50, 11.5, 61.5});
    DbfTable* t = PurchaseItemsBinding.table;
    EXPECT_EQ(d4go(t, 2), 0);
    f4assign(BoundField(&PurchaseItemsBinding, "KOT"), "BRAK1");
    f4assign_long(BoundField(&PurchaseItemsBinding, "ZRP"), 1);
    f4assign_double(BoundField(&PurchaseItemsBinding, "ILO"), 5);
    f4assign(BoundField(&PurchaseItemsBinding, "STA"), "T");
    EXPECT_EQ(d4write(t, 2), 0);
    EXPECT_EQ(d4flush(t), 0);
    return rec;
  }
};

// A deletion that the stock update stops keeps the document with all its
// positions; one that goes through takes the positions and the document.
TEST_F(PurchaseDeletion, AStoppedDeletionKeepsTheDocumentAndItsPositions) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  AddDocumentWithStock();
  Key(kKeyDel);
  Key('t');        // "Czy usunąć pozycję ?"
  Key(kKeyEnter);  // the error box of the missing goods
  Key(kKeyEsc);    // "Czy kontynuować ?": stop
  Key(kKeyEnter);  // the closing boxes
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  d4close_all(s);
  EXPECT_EQ(DbfRows(DocumentsFile(), "NRV").size(), 1u);
  EXPECT_EQ(DbfRows(PositionsFile(), "REK").size(), 2u);
}

TEST_F(PurchaseDeletion, ADeletionThatGoesThroughTakesThePositionsAndTheDocument) {
  RegisterOptions.updateStockOnVatDocuments = 'N';
  AddDocumentWithStock();
  Key(kKeyDel);
  Key('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  d4close_all(s);
  EXPECT_TRUE(DbfRows(DocumentsFile(), "NRV").empty());
  EXPECT_TRUE(DbfRows(PositionsFile(), "REK").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The register's filters over documents written straight: each item set
// alone (kinds chosen together), the documents it keeps.
class PurchaseFiltersTest : public PurchaseRegisterTest {
 protected:
  void SetUp() override {
    PurchaseRegisterTest::SetUp();
    ASSERT_EQ(DefinePurchaseBrowse(&state_), 0);
  }
  void TearDown() override {
    FreePurchaseBrowse(state_);
    PurchaseRegisterTest::TearDown();
  }
  FilterItem* Item(const std::string& label) {
    for (int i = 0; i < state_->filters.count; ++i)
      if (quiltest::Utf8(state_->filters.items[i].label) == label) return &state_->filters.items[i];
    ADD_FAILURE() << label;
    return nullptr;
  }
  void Off() {
    for (int i = 0; i < state_->filters.count; ++i) state_->filters.items[i].active = 0;
    state_->filters.off = 1;
  }
  void On(FilterItem* item) {
    item->active = 1;
    state_->filters.off = 0;
  }
  // The numbers of the documents the filters keep, in record order.
  std::string Kept() {
    std::string kept;
    DbfTable* t = PurchaseTable();
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      d4go(t, r);
      if (FilterFunction(&state_->filters) == 45) kept += PdText(kPdNRV) + " ";
    }
    return kept;
  }
  PurchaseRegisterState* state_ = nullptr;
};

TEST_F(PurchaseFiltersTest, EachItemKeepsItsDocuments) {
  struct Doc {
    const char* number;
    int kind;
    char zap;
    double paid, gross;
    const char* country;
    bool posted;
  } docs[] = {
      {"A", 1, 'T', 123, 123, "", false},        {"B", 1, 'N', 0, 123, "NIEMCY", true},
      {"C", 6, 'N', 50, 123, "POLSKA", false},   {"D", 5, 'N', 0, 100, "", false},
      {"E", 3, 'N', 0, 0, "", false},
  };
  for (const Doc& d : docs) {
    Document doc;
    doc.number = d.number;
    doc.kind = d.kind;
    doc.zap = d.zap;
    doc.paid = d.paid;
    doc.gross = d.gross;
    long rec = AddDocument(doc);
    GoDocument(rec);
    PdSetText(kPdKRA, d.country);
    if (d.posted) PdSetText(kPdDZA, "20250306");
    ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  }
  Off();
  EXPECT_EQ(Kept(), "A B C D E ");
  On(Item("niezapłacone........."));
  EXPECT_EQ(Kept(), "B C D E ");
  Off();
  On(Item("zapłacone częściowo.."));
  EXPECT_EQ(Kept(), "C ");
  Off();
  // The status text names the payment marks in Polish letters.
  for (const auto& [label, description] : {std::pair<const char*, const char*>{"zapłacone............", " zapł."},
                                           {"niezapłacone.........", " niezapł."},
                                           {"zapłacone częściowo..", " częśc."}})
    if (FilterItem* f = Item(label)) EXPECT_EQ(quiltest::Utf8(f->description), description) << label;
  On(Item("nie zaksięgowane....."));
  EXPECT_EQ(Kept(), "A C D E ");
  Off();
  FilterItem* country = Item("kraj.................");
  ASSERT_NE(country, nullptr);
  std::memset(country->text, ' ', static_cast<std::size_t>(country->length));
  std::memcpy(country->text, "POLSKA", 6);
  On(country);
  EXPECT_EQ(Kept(), "A C D E ");
  Off();
  On(Item("faktura ............."));
  On(Item("faktura MP..........."));
  EXPECT_EQ(Kept(), "A B C ");
}

// From 2024 the bill kinds are not offered.
TEST_F(PurchaseFiltersTest, TheBillKindsAreOfferedBefore2024Only) {
  auto labels = [&] {
    std::string all;
    for (int i = 0; i < state_->filters.count; ++i) all += quiltest::Utf8(state_->filters.items[i].label) + "\n";
    return all;
  };
  EXPECT_EQ(labels().find("rachunek"), std::string::npos);
  FreePurchaseBrowse(state_);
  SetYear(2023);
  ASSERT_EQ(DefinePurchaseBrowse(&state_), 0);
  EXPECT_NE(labels().find("rachunek............."), std::string::npos);
  EXPECT_NE(labels().find("korekta rachunku....."), std::string::npos);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A correction of an MP invoice takes the acquisition type 1 without a
// question and opens the correction form.
TEST_F(PurchaseRegisterTest, ACorrectionOfAnMpInvoiceTakesTheDomesticTypeWithoutAQuestion) {
  Key(kKeyIns);
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);  // 4. KOREKTA
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);  // 3. FAKTURA mały podatnik
  Snap();
  Key(kKeyEsc);    // the form: abandoned
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "nabycie  KRAJOWE")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "do    nr")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "korekta zakupu")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "WNT towarów"));
}

// Opening a document to change it repairs what it lacks: the fund of a
// VAT RR document, the corrected kind of a bill correction, the country
// and the marks.
TEST_F(PurchaseRegisterTest, OpeningADocumentRepairsItsMissingDefaults) {
  for (int kind : {5, 4}) {
    Document d;
    d.kind = kind;
    d.number = kind == 5 ? "RR/1" : "RK/1";
    long rec = AddDocument(d);
    GoDocument(rec);
    for (int id : {kPdKRA, kPdKHC, kPdKHD, kPdANU}) EmptyField(PurchaseDoc(id));
    PdSetInt(kPdTYM, 0);
    ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
    Key(kAltM);
    Key(kKeyEsc);  // the form: given up, the repairs stay
    Key(kKeyEsc);
    RunRegister();
  }
  d4close_all(s);
  std::vector<std::string> rows = DbfRows(DocumentsFile(), "NRV,TYM,KRA,KHC,KHD,ANU");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "RR/1|1|POLSKA|N|N|T");
  EXPECT_EQ(rows[1], "RK/1|2|POLSKA|N|N|T");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// F8 checks the pointed seller's NIP only with the NIP verification of the
// main options; without it the key does nothing.
TEST_F(PurchaseRegisterTest, F8ChecksTheNipOnlyWithTheNipVerification) {
  AddDocument(Document{});
  for (char option : {'N', 'T'}) {
    SCOPED_TRACE(option);
    MainOptions.checkNipOnline = option;
    Snapshots().clear();
    Snap();
    Key(kKeyF8);
    Snap();
    for (int i = 0; i < 4; ++i) Key(kKeyEsc);
    RunRegister();
    ASSERT_GE(Snapshots().size(), 2u);
    EXPECT_EQ(Snapshots()[0] == Snapshots()[1], option == 'N') << Snapshots()[1];
  }
}

// Alt+F1 lists the register's key shortcuts of the working year.
TEST_F(PurchaseRegisterTest, AltF1ShowsTheKeyShortcuts) {
  AddDocument(Document{});
  Key(kKeyAltF1);
  Snap();
  Key(kKeyEsc);  // the shortcuts
  Key(kKeyEsc);  // the register
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Skróty klawiszowe")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "CTRL+K - uruchamia kartotekę KASA")) << Snapshots()[0];
}

}  // namespace
