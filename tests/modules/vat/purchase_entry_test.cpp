// The entry of a purchase invoice through the register on the headless
// console: the seller from the card file with the due date of its payment
// days, a position entered from the form with the net basis, the totals in
// the header and the positions pointing to the document; and the rules of
// the entry: the split-payment limit compared in PLN, the paid mark by the
// payment form, the caption of a document.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/text/convert.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/registers/purchase_document.h"
#include "modules/vat/registers/purchase_entry.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace purchasetest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PurchaseEntry : public PurchaseScreen {
 protected:
  static DbfField* C(const char* name) { return BoundField(&ContractorsBinding, name); }
  // A supplier of the card file with its payment days.
  void AddSupplier(const char* code, const char* name, int days) {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* t = ContractorsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(C("KOD"), code);
    f4assign(C("NA1"), name);
    f4assign(C("KOP"), "00-950");
    f4assign(C("MIA"), "Warszawa");
    f4assign(C("NIP"), "5260250274");
    f4assign(C("STA"), "A");
    f4assign(C("PLA"), "PRZELEW");
    f4assign_long(C("TYP"), 1);
    f4assign_long(C("ILD"), days);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    ContractorsBinding.table = nullptr;
  }
  std::string Shots() const {
    std::string all;
    for (const std::string& s : Snapshots()) all += s + "\n----\n";
    return all;
  }
};

TEST_F(PurchaseEntry, AnInvoiceWithItsSellerFromTheCardsAndAPositionEnteredAtNetPrices) {
  RegisterOptions.noGoodsData = 'N';
  AddSupplier("K1", "Hurtownia Beta", 14);
  Key(kKeyIns);
  Key(kKeyEnter);  // 1. FAKTURA
  Key(kKeyEnter);  // 1. KRAJOWE
  Type("FV/10/2025");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the date of receipt
  Key(kKeyEnter);  // the date of issue
  Key(kKeyEnter);  // PLN: the rates are passed over
  Key(kKeyF4);     // the seller's list
  Key(kKeyEnter);  // K1
  Key(kKeyEnter);  // the NIP
  Snap();
  Key(kKeyF4);     // "Poz.Netto" in the first description
  Key(kKeyIns);
  Key(kKeyEnter);  // no code: a value position
  Type("Towar A");
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);  // name lines, unit, symbol
  Type("3");
  Key(kKeyEnter);
  Type("33.33");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);     // the position saved
  Key(kKeyEsc);    // the next new position
  Key(kKeyEsc);    // the positions
  Snap();
  Key(kKeyF2);     // the document saved
  Key(kKeyEsc);    // the kind pick of the next document
  Key(kKeyEsc);    // the register
  RunRegister();
  std::string all = Shots();
  ASSERT_EQ(Snapshots().size(), 3u) << all;
  EXPECT_TRUE(Shows(Snapshots()[0], "Hurtownia Beta")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "termin          24-03/25")) << "due date: issue date 10-03 + 14 days\n" << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "99.99")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "122.99")) << Snapshots()[2];
  d4close_all(s);
  std::vector<std::string> docs = DbfRows(DocumentsFile(), "REC,NRV,KDO,NET,VAT,BRU,DPL");
  ASSERT_EQ(docs.size(), 1u) << all;
  EXPECT_EQ(docs[0], "1|FV/10/2025|K1|99.99|23.0|122.99|2025-03-24") << docs[0];
  std::vector<std::string> positions = DbfRows(PositionsFile(), "REK,ILO,CEN,WAN,WAV,CEB,WAB");
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0], "1|3.0|33.33|99.99|23.0|41.0|122.99") << positions[0];
}

// The correction form drew values over its labels: the acquisition type's
// code over its text ("1RAJOWE") and the corrected VAT over "DATA
// ZAKSIĘGOWANIA...".
TEST_F(PurchaseEntry, TheCorrectionFormShowsItsValuesBesideTheirLabels) {
  {
    const int year = 2023;   // the acquisition type is entered before 2024
    SetYear(year);
    Snapshots().clear();
    Key(kKeyIns);
    Key('3');        // 3. FAKTURA KORYGUJĄCA
    Key(kKeyEnter);  // 1. KRAJOWE
    Snap();
    RunRegister();
    ASSERT_GE(Snapshots().size(), 1u);
    const std::string& form = Snapshots()[0];
    std::vector<std::string> lines = screentest::Lines(form);
    bool total = false, type = false;
    for (const std::string& l : lines) {
      if (l.find("RAZEM korekty:") != std::string::npos) {
        total = true;
        EXPECT_NE(l.find("0.00 DATA ZAKSIĘGOWANIA..."), std::string::npos) << l;
      }
      if (l.find(" nabycie ") != std::string::npos) {
        type = true;
        EXPECT_NE(l.find(" nabycie  1 KRAJOWE"), std::string::npos) << l;
      }
    }
    EXPECT_TRUE(total && type) << form;
  }
}

// The split-payment question of a purchase compares the amount in PLN: a
// document in EUR counts at its VAT rate.
TEST_F(PurchaseEntry, TheSplitPaymentLimitIsComparedInPln) {
  struct Case {
    double amount, rate;
    bool above;
  } cases[] = {
      {15000.00, 1, false}, {15000.01, 1, true}, {5000.00, 4.30, true}, {3488.37, 4.30, false},
      {3488.38, 4.30, true}, {15000.01, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AboveSplitPaymentLimit(c.amount, c.rate), c.above) << c.amount << " at " << c.rate;
}

TEST_F(PurchaseEntry, TotalsIntoTheHeaderAskTheSplitPaymentUntil2020) {
  struct Case {
    int year;
    const char* currency;
    double rate, gross;
    bool asked;
  } cases[] = {
      {2020, "EUR", 4.30, 5000.00, true},
      {2020, "PLN", 1, 15000.00, false},
      {2020, "PLN", 1, 15000.01, true},
      {2021, "EUR", 4.30, 5000.00, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.currency + " " + std::to_string(c.gross));
    SetYear(c.year);
    Document d;
    d.currency = c.currency;
    d.vatRate = c.rate;
    long rec = AddDocument(d);
    AddPosition(rec, 1, {c.gross, 0, c.gross});
    GoDocument(rec);
    PdSetChar(kPdKHD, 'N');
    PositionSums = {};
    PositionSums.totals[kSumNet] = c.gross;
    PositionSums.totals[kSumGross] = c.gross;
    Snapshots().clear();
    Snap();          // taken only while the question waits
    Key('t');
    PurchaseTotalsToHeader(1);
    platform::HeadlessClearScript();
    ASSERT_EQ(Snapshots().size(), c.asked ? 1u : 0u);
    if (c.asked) EXPECT_TRUE(Shows(Snapshots()[0], "Czy mechanizm podzielonej płatności?")) << Snapshots()[0];
    EXPECT_EQ(PdChar(kPdKHD), c.asked ? 'T' : 'N');
    EXPECT_DOUBLE_EQ(PdNumber(kPdBRU), c.gross);
  }
}

// The caption of a purchase document names its kind, number and issue date.
TEST_F(PurchaseEntry, TheCaptionNamesKindNumberAndIssueDate) {
  struct Case {
    int kind;
    const char* number;
    const char* dam;
    const char* caption;
  } cases[] = {
      {1, "FV/1", "20250305", "Faktura nr FV/1 z 05-03/25"},
      {3, "K 7/2025", "20250131", "Faktura korygująca nr K 7/2025 z 31-01/25"},
      {5, "RR/    7", "20250310", "Faktura VAT RR nr RR/    7 z 10-03/25"},
      {6, "MP 2", "        ", "Faktura mały podatnik nr MP 2 z"},
  };
  for (const Case& c : cases) {
    Document d;
    d.kind = c.kind;
    d.number = c.number;
    d.dam = c.dam;
    GoDocument(AddDocument(d));
    EXPECT_EQ(quiltest::Utf8(PurchaseDocumentCaption()), c.caption);
  }
}

// The position of the payment form in its list, by the text after the key;
// a text the list lacks is one past its end.
TEST_F(PurchaseEntry, ThePaymentFormIsFoundInItsList) {
  struct Case {
    const char* form;
    int index;
  } cases[] = {
      {"GOTÓWKA", 1}, {"PRZELEW", 2}, {"CZEK Nr", 3}, {"ZAPŁACONO GOTÓWKĄ", 6}, {"KARTA PŁATNICZA", 7},
      {"POLECENIE ZAPŁATY", 8}, {"INNA", 9}, {"", 9},
  };
  GoDocument(AddDocument(Document{}));
  for (const Case& c : cases) {
    PdSetText(kPdPLA, Utf8ToCodePage(c.form).c_str());
    EXPECT_EQ(PaymentFormIndex(PurchaseDoc(kPdPLA)), c.index) << c.form;
  }
}

// The check of a new VAT date: blank accepted; before the receipt warned
// and accepted; an unpaid document refused for an MP invoice without the
// VAT cash method, and with it for any acquisition type but 2.
TEST_F(PurchaseEntry, ANewVatDateIsCheckedAgainstTheReceiptAndThePayment) {
  struct Case {
    int kind, type;
    char paid, cashMethod;
    const char* date;
    int result;
    const char* shown;  // the message, or null
  } cases[] = {
      {1, 1, 'N', 'N', "        ", 0, nullptr},
      {1, 1, 'N', 'N', "20250306", 0, nullptr},
      {1, 1, 'N', 'N', "20250301", 0, "Data VAT mniejsza od daty zakupu !"},
      {6, 1, 'N', 'N', "20250306", -1, "Dokument niezapłacony !"},
      {6, 1, 'T', 'N', "20250306", 0, nullptr},
      {1, 1, 'N', 'T', "20250306", -1, "Dokument niezapłacony !"},
      {1, 2, 'N', 'T', "20250306", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " kind " + std::to_string(c.kind));
    Document d;
    d.kind = c.kind;
    d.type = c.type;
    d.zap = c.paid;
    GoDocument(AddDocument(d));
    RegisterOptions.cashMethodVat = c.cashMethod;
    char date[9];
    std::memcpy(date, c.date, 9);
    EntryField field{};
    field.kind = 'D';
    field.data = date;
    field.dataLength = 8;
    Snapshots().clear();
    Snap();
    Key(kKeyEnter);
    EXPECT_EQ(CheckNewVatDate(&field), c.result);
    platform::HeadlessClearScript();
    if (c.shown) {
      ASSERT_EQ(Snapshots().size(), 1u);
      EXPECT_TRUE(Shows(Snapshots()[0], c.shown)) << Snapshots()[0];
    } else {
      EXPECT_TRUE(Snapshots().empty());
    }
  }
}

// The sales twin of the split-payment question converts the document's
// amount at its VAT rate too.
TEST_F(PurchaseEntry, TheSalesSplitPaymentQuestionComparesThePlnAmount) {
  ASSERT_EQ(OpenSalesTable(0, 0, 1), 0);
  DbfTable* t = SalesBinding.table;
  struct Case {
    double gross, rate;
    bool asked;
  } cases[] = {{5000, 4.30, true}, {5000, 1, false}, {15000.01, 1, true}};
  for (const Case& c : cases) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&SalesBinding, "TYV"), 1);
    f4assign_double(BoundField(&SalesBinding, "KVA"), c.rate);
    f4assign(BoundField(&SalesBinding, "NKV"), "               ");
    ASSERT_EQ(d4append(t), 0);
    PositionSums = {};
    PositionSums.totals[kSumGross] = c.gross;
    char mark = 'N';
    Snapshots().clear();
    Snap();
    Key('t');
    AskSplitPayment(&mark, 0, 1);
    platform::HeadlessClearScript();
    EXPECT_EQ(mark, c.asked ? 'T' : 'N') << c.gross << " at " << c.rate;
    EXPECT_EQ(Snapshots().size(), c.asked ? 1u : 0u);
    EXPECT_DOUBLE_EQ(f4double(BoundField(&SalesBinding, "BRU")), c.gross);
    if (c.asked) EXPECT_EQ(f4ptr(BoundField(&SalesBinding, "NKV"))[12], 'T');
  }
}



// The promotion fund of a VAT RR invoice chosen from its list (Enter on
// the field) is the one stored, not the code the field showed before.
TEST_F(PurchaseEntry, TheFundChosenFromItsListIsStored) {
  Document d;
  d.kind = kPurchaseFR;
  d.number = "RR/5/2025";
  long rec = AddDocument(d);
  PdSetInt(kPdTYM, 1);
  ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  Key('m');
  Key('o');
  Snap();
  for (int i = 0; i < 19; ++i) Key(kKeyEnter);  // down to "Fundusz Promocji."
  Snap();
  Key(kKeyEnter);  // its list
  for (int i = 0; i < 5; ++i) Key(kKeyDown);
  Key(kKeyEnter);  // "6. Ziarna Zbóż i Przetworów Zbożowych"
  Snap();
  Key(kKeyF2);
  Key('t');        // "Czy zapisać zmiany ?"
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 3u) << Shots();
  EXPECT_TRUE(Shows(Snapshots()[1], "Fundusz Promocji. 1")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Fundusz Promocji. 6")) << Snapshots()[2];
  ASSERT_EQ(d4go(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  EXPECT_EQ(PdInt(kPdTYM), 6);
}


// After the positions of a new purchase: a paid document pays its whole
// amount due, an unpaid one keeps the paid amount typed at entry and its
// mark follows that amount.
TEST_F(PurchaseEntry, APaidAmountTypedAtEntryStaysAfterThePositions) {
  struct Case {
    char zap;
    double typed;
    double kza;
    char paid;
  } cases[] = {
      {'T', 0, 122.99, 'T'},
      {'N', 0, 0, 'N'},
      {'N', 50.00, 50.00, 'N'},
      {'N', 122.99, 122.99, 'T'},
      {'N', 150.00, 150.00, 'T'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.zap) + " " + std::to_string(c.typed));
    Document d;
    d.net = 99.99;
    d.vat = 23.00;
    d.gross = 122.99;
    d.zap = c.zap;
    d.paid = c.typed;
    long rec = AddDocument(d);
    AddPosition(rec, 1, {99.99, 23.00, 122.99});
    GoDocument(rec);
    PaidAmountAfterPositions();
    EXPECT_DOUBLE_EQ(PdNumber(kPdKZA), c.kza);
    EXPECT_EQ(PdChar(kPdZAP), c.paid);
  }
}

}  // namespace
