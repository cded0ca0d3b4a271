// The VAT-7 entry window: the screens of every form variant built from their
// page arrays, the control states, the refused input that leaves the record
// as it was, and the compute and save of a return with its carry-over.
#include "modules/tax/vat/vat7_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "env/program/memory.h"
#include "env/text/msgtab.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Vat7Window : public vat7test::Vat7Firm {
 protected:
  Vat7Window() {
    // The window stands 26 rows high from row 2.
    rows = 32;
  }
  void SetUp() override {
    Vat7Firm::SetUp();
    TaxOptions.vatDeclarationType = 1;
    TaxOptions.vatReturnsKind = 13;
  }
  // The window of the period's record run on the queued keys.
  int RunWindow(int action) {
    int saved = 0;
    RunScreen([&] { saved = RunVat7EntryWindow(&state, action); });
    return saved;
  }
  // The stored values of a record by dbfread.
  std::string Stored(int record, const std::string& fields) { return Row(Yearly("Q5VATM", year), record, fields); }
};

// ---- the screens of the variants -----------------------------------------------------

// Every variant's screen fits its window and the control room, its
// editable controls do not overlap on a page, and every page text exists
// and has no more rows than the window.
TEST_F(Vat7Window, EveryVariantScreenFitsItsWindow) {
  OpenReturns(3);
  std::vector<char> room(166 * sizeof(WigetDefinition));
  state.controls = reinterpret_cast<WigetDefinition*>(room.data());
  for (int variant : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    SCOPED_TRACE(variant);
    const Vat7Variant* form = Vat7VariantRecord(variant);
    ASSERT_NE(form, nullptr);
    state.variant = variant;
    state.form = form;
    int defined = DefineVat7Screen(&state);
    int expected = form->pageCount * 2 - 1;  // texts and page breaks
    for (int p = 0; p < form->pageCount; ++p) {
      const Vat7Page& page = form->pages[p];
      unsigned size = 0;
      const unsigned char* text = FindResourceData(kMsgClassActive, page.text, &size);
      ASSERT_NE(text, nullptr) << "page " << p + 1 << " text " << page.text;
      int lines = 0;
      for (unsigned i = 0; i < size && text[i]; ++i) lines += text[i] == '\n';
      EXPECT_LE(lines, form->windowRows) << page.text;
      std::set<std::pair<int, int>> cells;
      for (int i = 0; i < page.count; ++i) {
        const Vat7PageControl& c = page.controls[i];
        ++expected;
        if (c.kind == kVat7CtlLabel) continue;
        EXPECT_LT(c.row, form->windowRows) << "page " << p + 1 << " control " << i;
        EXPECT_LT(c.col, 78) << "page " << p + 1 << " control " << i;
        EXPECT_TRUE(cells.insert({c.row, c.col}).second) << "page " << p + 1 << " row " << c.row << " col " << c.col;
      }
    }
    // The structure note is shown only when the option asks for it.
    int labels = 0;
    for (int p = 0; p < form->pageCount; ++p)
      for (int i = 0; i < form->pages[p].count; ++i) labels += form->pages[p].controls[i].kind == kVat7CtlLabel;
    EXPECT_EQ(defined, expected - (RegisterOptions.purchaseCorrectionsInStructure == 'T' ? 0 : labels));
    FreeWigets(state.controls);
  }
  state.controls = nullptr;
}

// The refund requests follow the refund: a saved VAT-ZZ request stays while
// there is a refund and is cleared, with its lines locked, when there is
// none; variants from 8 never carry one.
TEST_F(Vat7Window, TheRefundRequestFollowsTheRefundAmount) {
  struct Case {
    int variant;
    double refund;
    char request;      // A07 after the states
    bool linesLocked;  // I08 (VAT-ZZ justification), when the variant has it
  } cases[] = {
      {5, 300, 'T', false}, {5, 0, 'N', true}, {1, 300, 'T', false}, {7, 0, 'N', true}, {8, 300, 'N', true},
  };
  OpenReturns(3);
  std::vector<char> room(166 * sizeof(WigetDefinition));
  state.controls = reinterpret_cast<WigetDefinition*>(room.data());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << " refund " << c.refund);
    state.variant = c.variant;
    state.form = Vat7VariantRecord(c.variant);
    SetBox(O(42), 500);
    SetBox(O(43), c.refund);
    SetVat7Mark(&Vat7Returns(), A(7), 'T');
    DefineVat7Screen(&state);
    Vat7WidgetStates(&state);
    EXPECT_EQ(Vat7Mark(&Vat7Returns(), A(7)), c.request);
    WigetDefinition* lines = WigetBySource(state.controls, &Vat7Returns().fields[I(8)]);
    if (c.variant <= 7) {
      ASSERT_NE(lines, nullptr);
      EXPECT_EQ((lines->state & kWsDisabled) != 0, c.linesLocked);
    } else {
      EXPECT_EQ(lines, nullptr);
    }
    FreeWigets(state.controls);
  }
  state.controls = nullptr;
}

// The declaration part of JPK_V7 (variants 10 and 11): the cash-register
// boxes open only with a number of registers, the refund's term, future
// liability and its kind only with a refund (the kind also only with that
// amount).
TEST_F(Vat7Window, TheJpkDeclarationLocksFollowTheRegistersAndTheRefund) {
  struct Case {
    double registers, refund, future;
    bool cashLocked, termLocked, futureLocked, kindLocked;
  } cases[] = {
      {0, 0, 0, true, true, true, true},
      {1, 0, 0, false, true, true, true},
      {1, 300, 0, false, false, false, true},
      {1, 300, 100, false, false, false, false},
  };
  OpenReturns(3);
  std::vector<char> room(166 * sizeof(WigetDefinition));
  state.controls = reinterpret_cast<WigetDefinition*>(room.data());
  auto locked = [&](int16_t f) {
    WigetDefinition* c = WigetBySource(state.controls, &Vat7Returns().fields[f]);
    EXPECT_NE(c, nullptr) << f;
    return c && (c->state & kWsDisabled) != 0;
  };
  for (int variant : {10, 11})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "variant " << variant << " registers " << c.registers << " refund "
                                      << c.refund << " future " << c.future);
      state.variant = variant;
      state.form = Vat7VariantRecord(variant);
      SetBox(O(24), 1000);
      SetBox(O(37), 100);
      SetBox(K(4), c.registers);
      SetBox(O(42), 500);
      SetBox(O(43), c.refund);
      SetBox(O(45), c.future);
      DefineVat7Screen(&state);
      Vat7WidgetStates(&state);
      for (int16_t f : {O(49), L(2)}) EXPECT_EQ(locked(f), c.cashLocked) << f;
      EXPECT_EQ(locked(K(2)), c.termLocked);
      EXPECT_EQ(locked(O(45)), c.futureLocked);
      EXPECT_EQ(locked(I(17)), c.kindLocked);
      FreeWigets(state.controls);
    }
  state.controls = nullptr;
}

// ---- compute and save ------------------------------------------------------------------

class Vat7March : public Vat7Window {
 protected:
  void SetUp() override {
    Vat7Window::SetUp();
    AddSales({{1, 10000.40, 2300.09}, {2, 1000.00, 80.00}, {4, 500.00, 0.00}});
    AddPurchases({{4000.00, 920.00}});
    OpenReturns(3);
    SetBox(O(25), 150);
    WriteReturn();
  }
  // F2 and the questions after it: no XML file, no print, no payment
  // order.
  void SaveAndDecline() {
    Key(kKeyF2);
    Key(kKeyEsc);    // "Czy eksportować do pliku XML ?"
    Key(kKeyEsc);    // no print
    Key(kKeyEsc);    // "Czy wystawić przelew ?"
  }
};

TEST_F(Vat7March, ComputeFillsTheBoxesAndF2WritesTheReturn) {
  SaveAndDecline();
  EXPECT_EQ(RunWindow(kVat7Compute), 1) << AllShots();
  EXPECT_EQ(Stored(3, "O01,O07,O08,O09,O10,O23,O24,O32,O34,O37,O40"),
            "500|1000|80|10000|2300|11500|2380|4000|920|1070|1310");
}

TEST_F(Vat7March, TheTypedCarryOverSettlesAndGoesOnToApril) {
  SaveAndDecline();
  ASSERT_EQ(RunWindow(kVat7Compute), 1) << AllShots();
  // O25 on page 3 (after O22 and O26), the signer on page 5.
  OpenReturns(3);
  state.action = kVat7Modify;
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("2000");
  Key(kKeyEnter);
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  for (int i = 0; i < 6; ++i) Key(kKeyEnter);
  Type("Jan");
  Key(kKeyEnter);
  Type("Kowalski");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);    // no XML
  Key(kKeyEsc);    // no print
  EXPECT_EQ(RunWindow(kVat7Modify), 1) << AllShots();
  EXPECT_EQ(Stored(3, "O25,O37,O40,O42,O47"), "2000|2920|0|540|540");
  EXPECT_EQ(Stored(4, "O25,F06,F07"), "540|Jan|Kowalski");
}

TEST_F(Vat7March, EscWritesNothing) {
  Key(kKeyEsc);
  EXPECT_EQ(RunWindow(kVat7Compute), 0) << AllShots();
  EXPECT_EQ(Stored(3, "O01,O24,O25"), "None|None|150") << AllShots();
}

// ---- refused input ---------------------------------------------------------------------

// Each refused value shows its message, keeps the dialog open and, left
// with Esc, leaves the stored record as it was.
TEST_F(Vat7March, RefusedInputShowsItsMessageAndLeavesTheRecord) {
  struct Case {
    const char* name;
    int pages;    // PgDn from the first page
    int enters;   // to the field on the page
    const char* typed;
    const char* message;
  } cases[] = {
      {"O38 above O24 - O37", 3, 4, "2000", "Za duża kwota !"},
      {"O69 positive", 3, 2, "5", "Tylko kwoty ujemne lub zero!"},
      {"DAT before April 2013", 4, 10, "31032013", "Data poza dopuszczalnym zakresem."},
  };
  SaveAndDecline();
  ASSERT_EQ(RunWindow(kVat7Compute), 1) << AllShots();
  const std::string before = Stored(3, "O24,O37,O38,O40,O69,DAT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenReturns(3);
    state.action = kVat7Modify;
    Snapshots().clear();
    for (int i = 0; i < c.pages; ++i) Key(kKeyPgDn);
    for (int i = 0; i < c.enters; ++i) Key(kKeyEnter);
    Type(c.typed);
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);  // the message
    Key(kKeyEsc);    // the window
    EXPECT_EQ(RunWindow(kVat7Modify), 0);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], c.message)) << Snapshots()[0];
    EXPECT_EQ(Stored(3, "O24,O37,O38,O40,O69,DAT"), before);
  }
}

TEST_F(Vat7Window, DecemberCarriesIntoNextYearsFirstRecordWithoutItsShare) {
  OpenReturns(12);
  SetBox(O(25), 700);
  SetBox(L(1), 80);
  WriteReturn();
  // Next year's table exists with its own share.
  {
    VatReturnRecord next{};
    ASSERT_EQ(OpenVatReturnsTable(&next, 1, year + 1, 1, 0), 0);
    ASSERT_EQ(d4go(next.table, 1), 0);
    SetVat7Amount(&next, L(1), 60);
    ASSERT_EQ(d4write(next.table, 1), 0);
    d4close(next.table);
  }
  OpenReturns(12);
  state.action = kVat7Modify;
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunWindow(kVat7Modify), 1) << AllShots();
  EXPECT_EQ(Row(Yearly("Q5VATM", year + 1), 1, "O25,L01"), "700|60");
}

// Choosing the ordinary return on a correction empties the ORD-ZU choice and
// its lines.
TEST_F(Vat7Window, TheOrdinaryPurposeEmptiesTheOrdZuExplanation) {
  OpenReturns(3);
  SetVat7Mark(&Vat7Returns(), A(1), '2');
  SetVat7Mark(&Vat7Returns(), A(15), 'T');
  SetVat7Text(&Vat7Returns(), I(3), "Korekta sprzedaży");
  WriteReturn();
  OpenReturns(3);
  state.action = kVat7Modify;
  for (int i = 0; i < 5; ++i) Key(kKeyPgDn);  // page 6, on the button '1'
  Key(' ');
  Key(kKeyF2);
  Key(kKeyEsc);    // no XML
  Key(kKeyEsc);    // no print
  EXPECT_EQ(RunWindow(kVat7Modify), 1) << AllShots();
  EXPECT_EQ(Stored(3, "A01,A15,I03"), "1|N|");
}

// The refund term marks its request: term 1 the VAT account (A10), term 2
// the shortened term (A08), any other neither.
TEST_F(Vat7Window, TheRefundTermMarksItsRequest) {
  struct Case {
    char term;
    const char* marks;  // K02, A10, A08
  } cases[] = {{'1', "1|T|N"}, {'2', "2|N|T"}, {'3', "3|N|N"}};
  year = 2018;
  SetYear(2018);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks);
    OpenReturns(9);
    SetBox(O(25), 2000);
    SetBox(O(37), 2000);
    SetBox(O(42), 2000);
    SetBox(O(43), 500);
    SetBox(O(72), 500);
    SetBox(K(2), c.term == '3' ? 1 : 3);
    SetVat7Mark(&Vat7Returns(), A(10), c.term == '3' ? 'T' : 'N');
    // The shortened term needs its justification (VAT-ZT) to be saved.
    SetVat7Text(&Vat7Returns(), I(13), "Zakup maszyny");
    WriteReturn();
    OpenReturns(9);
    state.action = kVat7Modify;
    for (int i = 0; i < 3; ++i) Key(kKeyPgDn);   // page 4
    for (int i = 0; i < 6; ++i) Key(kKeyEnter);  // O36, O69, O71, O41, O43, K02 with its list
    Key(c.term);
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyEsc);    // no XML
    Key(kKeyEsc);    // no print
    if (c.term == '2') Key(kKeyEsc);  // nor its VAT-ZT
    EXPECT_EQ(RunWindow(kVat7Modify), 1) << AllShots();
    EXPECT_EQ(Row(Yearly("Q5VATM", 2018), 9, "K02,A10,A08"), c.marks) << AllShots();
  }
}

// The share of taxed sales as typed on page 3: up to 2010 the small ends
// are rounded away, and no year takes more than 100.
TEST_F(Vat7Window, TheShareOfTaxedSalesIsRoundedByTheYear) {
  struct Case {
    int year;
    const char* typed;
    const char* stored;
  } cases[] = {{2010, "99", "100"}, {2010, "1", "0"}, {2011, "99", "99"}, {2019, "101", "100"}, {2019, "99", "99"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << " " << c.typed);
    year = c.year;
    SetYear(c.year);
    OpenReturns(3);
    state.action = kVat7Modify;
    Key(kKeyPgDn);
    Key(kKeyPgDn);
    for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // O22, O26, O25
    Type(c.typed);
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyEsc);    // no XML
    Key(kKeyEsc);    // no print
    EXPECT_EQ(RunWindow(kVat7Modify), 1) << AllShots();
    EXPECT_EQ(Stored(3, "L01"), c.stored);
  }
}

}  // namespace
