// The invoice to a receipt on the headless console: its number proposed
// after the last one of the prefix and checked, its header row written
// with the receipt's values and the contractor's, the goods-and-services
// marks of the items, the refusals, and its removal (tables read back by
// dbfread).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/text/cp_literal.h"
#include "modules/retail/invoices/receipt_invoice.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class ReceiptInvoiceTest : public retailtest::ReceiptsFirm {
 protected:
  void SetUp() override {
    ReceiptsFirm::SetUp();
    std::snprintf(RetailOptions.invoicePrefix, sizeof RetailOptions.invoicePrefix, "FR");
    RetailOptions.invoiceSuffix[0] = 0;
    std::snprintf(RetailOptions.paymentForm, sizeof RetailOptions.paymentForm, "GOTÓWKA"_cp);
    std::snprintf(RegisterOptions.issuingPerson, sizeof RegisterOptions.issuingPerson, "Anna Wiśniewska"_cp);
    RegisterOptions.procedureAndGoodsMarks = 'T';
  }
  // A receipt (no suffix) with its lines: (name, gross value, GTU number).
  struct Line {
    const char* name;
    double gross;
    int gtu = 0;
  };
  void AddReceipt(long number, const char* date, long rec, const std::vector<Line>& lines, long invoice = 0) {
    DbfTable* t = ReceiptsTable();
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    double gross = 0;
    for (const Line& l : lines) gross += l.gross;
    f4assign(ReceiptField("PRE"), "  PA");
    f4assign_long(ReceiptField("NRV"), number);
    f4assign(ReceiptField("DSP"), date);
    f4assign_double(ReceiptField("BRU"), gross);
    f4assign_long(ReceiptField("REC"), rec);
    f4assign_long(ReceiptField("TRY"), 1);
    f4assign(ReceiptField("RE1"), "7251801126");
    if (invoice) {
      f4assign_long(ReceiptField("TYF"), 9);
      f4assign(ReceiptField("PRF"), "  FR");
      f4assign_long(ReceiptField("NRF"), invoice);
    }
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
    DbfTable* p = ItemsTable();
    for (const Line& l : lines) {
      ASSERT_EQ(d4append_start(p, 0), 0);
      d4blank(p);
      f4assign(ItemField("PRE"), "  PA");
      f4assign_long(ItemField("NRV"), number);
      f4assign(ItemField("DAV"), date);
      f4assign(ItemField("NA1"), l.name);
      f4assign_double(ItemField("ILO"), 1);
      f4assign_double(ItemField("WAB"), l.gross);
      f4assign_long(ItemField("REK"), rec);
      f4assign_double(ItemField("RE2"), l.gtu);
      ASSERT_EQ(d4append(p), 0);
    }
    d4flush(p);
    d4top(t);
  }
  void AddContractor(const char* code, int type, char state, const char* name, const char* nip) {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* k = ContractorsBinding.table;
    auto F = [](const char* n) { return BoundField(&ContractorsBinding, n); };
    ASSERT_EQ(d4append_start(k, 0), 0);
    d4blank(k);
    f4assign(F("KOD"), code);
    f4assign_long(F("TYP"), type);
    f4assign_char(F("STA"), state);
    f4assign(F("NA1"), name);
    f4assign(F("NA2"), "Spółka jawna"_cp);
    f4assign(F("KOP"), "00-950");
    f4assign(F("MIA"), "Warszawa");
    f4assign(F("ULI"), "ul. Świętokrzyska 12"_cp);
    f4assign(F("NIP"), nip);
    f4assign(F("PLA"), "PRZELEW");
    f4assign(F("OSO"), "Jan Kowalski");
    f4assign_long(F("ILD"), 14);
    ASSERT_EQ(d4append(k), 0);
    d4close(k);
    ContractorsBinding.table = nullptr;
  }
  void Run() { RunScreen([] { ReceiptRegister(); }); }
  std::vector<std::string> Headers(const char* fields) {
    std::vector<std::string> rows = DbfRows(data + "/Q5PARO26.DBF", fields, "encoding='latin-1'");
    for (std::string& row : rows) row = maintest::FromCodePage(row);
    return rows;
  }
  // Whether any snapshot shows the text.
  bool Seen(const std::string& text) {
    for (const std::string& shot : Snapshots())
      if (shot.find(text) != std::string::npos) return true;
    return false;
  }
  // The row of the last snapshot that holds `text`, or "".
  std::string LineWith(const std::string& text) {
    for (auto s = Snapshots().rbegin(); s != Snapshots().rend(); ++s)
      for (const std::string& l : screentest::Lines(*s))
        if (l.find(text) != std::string::npos) return l;
    return "";
  }
};

// No earlier invoice of the prefix: FR/1 is proposed and the invoice
// window shows it; F2 in the window writes the header with the receipt's
// values and the receipt's number, then the print list opens on the
// invoice.
TEST_F(ReceiptInvoiceTest, TheFirstInvoiceOfThePrefixIsNumberOneAndTakesTheReceiptsValues) {
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20}, {"Chleb", 12.96}, {"Przejazd", 52.00}});
  Key('k');        // " Faktura "
  Snap();          // the number window
  Key(kKeyF2);     // FR/1 taken
  Snap();          // the invoice window
  Key(kKeyF2);     // saved
  Snap();          // the print list
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_NE(Snapshots()[0].find("FAKTURA DO PARAGONU"), std::string::npos) << AllShots();
  EXPECT_NE(LineWith("Podaj numer dokumentu").find("-   FR/    1/"), std::string::npos) << AllShots();
  EXPECT_NE(Snapshots()[1].find("data wystawienia."), std::string::npos);
  // The window shows the number chosen.
  EXPECT_NE(Snapshots()[1].find("nr dokumentu... FR/1 "), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[2].find("2. FAKTURĘ"), std::string::npos);
  EXPECT_EQ(Receipts("NRV,TYF,PRF,NRF,POF"), (std::vector<std::string>{"1|9|  FR|1|"})) << AllShots();
  EXPECT_EQ(Headers("REK,KZA,UWA,DAW,PLA,ZAP,WYS,NIP,TYB"),
            (std::vector<std::string>{"1|114.16|do paragonu nr PA/1|2026-02-10|GOTÓWKA|N|Anna Wiśniewska|7251801126|1"}))
      << AllShots();
  // Again: refused, nothing added.
  Snapshots().clear();
  Key('k');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Seen("Dokument VAT już przydzielony !")) << AllShots();
  EXPECT_EQ(Headers("REK").size(), 1u);
}

// With FR/2 held by another receipt: FR/3 is proposed; 2 with F2 is taken
// and 0 is refused, the window staying until a free number is given.
TEST_F(ReceiptInvoiceTest, TheNumberFollowsTheLastOneAndATakenOrZeroNumberIsRefused) {
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20}});
  AddReceipt(2, "20260212", 2, {{"Woda", 14.94}}, 2);
  Key(kKeyUp);     // on PA/1
  Key('k');
  Key(kKeyEnter);  // the prefix: the proposal shown again
  Snap();
  Type("2");
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // "Podany numer już istnieje!"
  Key(kKeyHome);
  Type("0");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Wypełnij numer dokumentu."
  Type("3");
  Key(kKeyF2);
  Key(kKeyEsc);    // the invoice window left: nothing written
  Key(kKeyEsc);
  Run();
  EXPECT_NE(LineWith("Podaj numer dokumentu").find("-   FR/    3/"), std::string::npos) << AllShots();
  EXPECT_TRUE(Seen("Podany numer już istnieje!")) << AllShots();
  EXPECT_TRUE(Seen("Wypełnij numer dokumentu.")) << AllShots();
  EXPECT_EQ(Receipts("NRV,TYF,NRF"), (std::vector<std::string>{"1|None|None", "2|9|2"})) << AllShots();
  EXPECT_TRUE(Headers("REK").empty());
}

// The contractor from the list (only open cards of the types 2 and 3 are
// offered) fills the buyer, the payment form, the receiver and the payment
// date; the buyer's fields are then skipped.
TEST_F(ReceiptInvoiceTest, AContractorFromTheListFillsTheBuyerAndThePayment) {
  AddContractor("HURT", 2, 'A', "Hurtownia Róża"_cp, "5261040828");
  AddContractor("DOST", 1, 'A', "Dostawca Jeden", "");
  AddContractor("ODB4", 4, 'A', "Odbiorca Cztery", "");
  AddContractor("ODB5", 5, 'A', "Odbiorca Pięć"_cp, "");
  AddContractor("ZAMK", 2, 'N', "Zamknięty kontrahent"_cp, "");
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20}});
  Key('k');
  Key(kKeyF2);     // FR/1
  Key(kKeyEnter);  // the issue date
  Key(kKeyF4);     // the contractors' list
  Snap();
  Key(kKeyEnter);  // HURT
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);    // the print list
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Seen("Hurtownia Róża")) << AllShots();
  for (const char* hidden : {"Dostawca Jeden", "Odbiorca Cztery", "Odbiorca Pięć", "Zamknięty"})
    EXPECT_FALSE(Seen(hidden)) << hidden;
  EXPECT_EQ(Headers("KNA,NA1,NA2,KOP,MIA,ULI,NIP,PLA,ODE,DPL,ZAP"),
            (std::vector<std::string>{"HURT|Hurtownia Róża|Spółka jawna|00-950|Warszawa|ul. Świętokrzyska 12|"
                                      "5261040828|PRZELEW|Jan Kowalski|2026-02-24|N"}))
      << AllShots();
}

// A contractor chosen when the invoice is changed copies the buyer but
// leaves the payment form, the receiver and the payment date as they are:
// those are taken from the card only when the invoice is made.
TEST_F(ReceiptInvoiceTest, AContractorChosenOnAChangeLeavesThePaymentAsItWas) {
  AddContractor("HURT", 2, 'A', "Hurtownia Róża"_cp, "5261040828");
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20}});
  Key('k');
  Key(kKeyF2);     // FR/1
  Key(kKeyF2);     // saved without a contractor
  Key(kKeyEsc);    // the print list
  Key('m');
  Key('o');
  Key('f');        // " Modyfikuj " / " Opis " / " Faktura "
  Key(kKeyEnter);  // the issue date
  Key(kKeyF4);     // the contractors' list
  Key(kKeyEnter);  // HURT
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Headers("KNA,NA1,NIP,PLA,ODE,DPL"),
            (std::vector<std::string>{"HURT|Hurtownia Róża|5261040828|GOTÓWKA||None"}))
      << AllShots();
}

// The refusals of the window keep the cursor in the field; Esc then
// leaves the window with nothing written.
TEST_F(ReceiptInvoiceTest, AnUnknownCodeOrAWrongNipKeepsTheCursor) {
  struct Case {
    const char* what;
    const char* message;
    void (*keys)();
  } cases[] = {
      {"unknown contractor", "Niezdefiniowany kod kontrahenta!",
       [] {
         Type("NIEMA");
         Key(kKeyEnter);
       }},
      {"wrong NIP", "Błędny NIP lub PESEL !",
       [] {
         Key(kKeyEnter);  // no contractor
         Type("5260250275");
         Key(kKeyEnter);
       }},
  };
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshots().clear();
    Key('k');
    Key(kKeyF2);     // FR/1
    Key(kKeyEnter);  // the issue date
    c.keys();
    Snap();
    Key(kKeyEnter);  // the warning
    Snap();          // still in the field
    Key(kKeyEsc);
    Key(kKeyEsc);
    Run();
    EXPECT_TRUE(Seen(c.message)) << AllShots();
    EXPECT_TRUE(Headers("REK").empty());
    EXPECT_EQ(Receipts("TYF,NRF"), (std::vector<std::string>{"None|None"}));
  }
}

// "6. ZAPŁACONO GOTÓWKĄ" sets ZAP; an item's GTU number sets its mark
// ("TAK" shown), which reopening the window never clears.
TEST_F(ReceiptInvoiceTest, CashPaidSetsZapAndTheItemsGtuMarksStay) {
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20, 1}, {"Chleb", 12.96}});
  Key('k');
  Key(kKeyF2);
  for (int i = 0; i < 10; ++i) Key(kKeyEnter);  // to the payment form
  Key(kKeyF4);
  for (int i = 0; i < 5; ++i) Key(kKeyDown);
  Key(kKeyEnter);  // "6. ZAPŁACONO GOTÓWKĄ"
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);    // the print list
  // The item's mark taken away; the window reopened and saved.
  Key('m');
  Key('o');
  Key('f');        // " Modyfikuj " / " Opis " / " Faktura "
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([this] {
    ReceiptRegister();
  });
  EXPECT_NE(LineWith("oznaczenia towarów i usług:").find("TAK"), std::string::npos) << AllShots();
  const std::vector<std::string> rows = Headers("PLA,ZAP,RE1");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  EXPECT_EQ(rows[0].substr(0, rows[0].rfind('|')), "ZAPŁACONO GOTÓWKĄ|T");
  const std::string re1 = rows[0].substr(rows[0].rfind('|') + 1);
  ASSERT_GE(re1.size(), 16u) << re1;
  EXPECT_EQ(re1[15], 'T') << re1;
  EXPECT_EQ(re1.find('T'), 15u) << re1;
}

// " Usuń " / " Faktura " on a receipt whose header row is missing still
// blanks its invoice fields; with a header row both go.
TEST_F(ReceiptInvoiceTest, DeletingClearsTheReceiptEvenWithoutItsHeaderRow) {
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20}}, 2);
  Key('m');
  Key('u');
  Key('f');
  Key('t');        // "Czy usunąć pozycję ?"
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Receipts("TYF,PRF,NRF,POF"), (std::vector<std::string>{"0||0|"})) << AllShots();

  Key('k');
  Key(kKeyF2);
  Key(kKeyF2);
  Key(kKeyEsc);    // the print list
  Key('m');
  Key('u');
  Key('f');
  Key('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Receipts("TYF,PRF,NRF,POF"), (std::vector<std::string>{"0||0|"})) << AllShots();
  EXPECT_TRUE(Headers("REK").empty());
}

// A header row left over for the receipt is taken up again, not doubled.
TEST_F(ReceiptInvoiceTest, ALeftOverHeaderRowIsReused) {
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20}});
  DbfTable* v = InvoicesTable();
  ASSERT_EQ(d4append_start(v, 0), 0);
  d4blank(v);
  f4assign_long(InvoiceField("REK"), 1);
  f4assign(InvoiceField("NA1"), "Stary nabywca");
  ASSERT_EQ(d4append(v), 0);
  d4flush(v);
  Key('k');
  Key(kKeyF2);     // FR/1
  Key(kKeyF2);     // the window saved
  Key(kKeyEsc);    // the print list
  Key(kKeyEsc);
  Run();
  EXPECT_EQ(Headers("REK,NA1,KZA"), (std::vector<std::string>{"1|Stary nabywca|49.2"})) << AllShots();
  EXPECT_EQ(Receipts("TYF,NRF"), (std::vector<std::string>{"9|1"}));
}

// " Numer " / " Faktura ": the prefix proposes after the last number, a
// number another receipt holds is refused, a free one is written.
TEST_F(ReceiptInvoiceTest, RenumberingRefusesANumberAnotherReceiptHolds) {
  AddReceipt(1, "20260210", 1, {{"Kawa ziarnista", 49.20}}, 2);
  AddReceipt(2, "20260212", 2, {{"Woda", 14.94}}, 5);
  Key(kKeyUp);     // on PA/1
  Key('m');
  Key('n');
  Key('f');
  Key(kKeyEnter);  // the prefix: FR/6 proposed
  Snap();
  Type("5");
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // "Podany numer już istnieje!"
  Type("7");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_NE(Snapshots()[0].find("-   FR/    6/"), std::string::npos) << AllShots();
  EXPECT_TRUE(Seen("Podany numer już istnieje!")) << AllShots();
  EXPECT_EQ(Receipts("NRV,TYF,NRF"), (std::vector<std::string>{"1|9|7", "2|9|5"})) << AllShots();
}

}  // namespace
