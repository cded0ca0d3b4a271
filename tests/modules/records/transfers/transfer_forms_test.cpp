// The payment orders' entry forms as the user adds them in the register:
// the defaults of each kind, the reserved symbols, the partner as payer,
// the copy of an order and the tax order's date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/decl/payments/payment_orders.h"
#include "common/transfer/transfer_partner.h"
#include "tests/modules/records/transfers/transfers_fixture.h"

namespace QUIL_FILE_SCOPE {

using transferstest::TransfersTest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class TransferForms : public TransfersTest {
 protected:
  // Ins, the type (downs in the type menu), F2 at once, Esc the next type.
  static void AddOfType(int downs) {
    Key(kKeyIns);
    for (int i = 0; i < downs; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyEsc);
  }
};

// Each kind starts with its defaults: the firm as payer (the NIP but on the
// split payment), the symbol, the period, the payee and the form of
// payment of its option; a ZUS order from 2018 is an ordinary one to ZUS.
TEST_F(TransferForms, EachKindStartsWithItsDefaults) {
  struct Case {
    int year;
    const char* date;
    int downs;
    const char* expected;
  };
  const Case cases[] = {
      {2026, "20260315", 0, "1|5|1|PODSTAWOWE|5260250274|T|W|||||2026-03-15"},
      {2026, "20260315", 1, "1|5|1|PODSTAWOWE|5260250274|T|P|ZUS|ZUS|ZUS|83 1010 1023 ZUS|2026-03-15"},
      {2017, "20170510", 1, "2|5|1|PODSTAWOWE|5260250274|T|P|ZUSSP||ZUS|60 ZUSSP|2017-05-10"},
      {2026, "20260315", 2, "3|5|1|PODSTAWOWE|5260250274|T|W|||||2026-03-15"},
      {2026, "20260315", 3, "4|5|1|PODSTAWOWE||T|P|PRZ_VAT||||2026-03-15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downs);
    Year(c.year, c.date);
    MainOptions.transferPaymentForm = 'W';
    MainOptions.taxTransferPaymentForm = 'W';
    MainOptions.zusTransferPaymentForm = 'P';
    AddOfType(c.downs);
    Key(kKeyEsc);
    RunRegister();
    const std::vector<std::string> rows = Orders("TYP,SOZ,TYB,KOZ,NIP,DRU,ROW,SYP,KOO,NO1,KNO,DAP");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), c.expected);
  }
}

TEST_F(TransferForms, TheZusOrderOf2017AndTheTaxOrderCarryTheirPeriods) {
  Year(2017, "20170510");
  AddOfType(1);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Orders("TYP,TWP,DEK,SOO,IDD,NRD"), std::vector<std::string>{"2|S|20170501|3|R|012345678"});
  for (const char* date : {"20260315", "20261201"}) {
    Year(2026, date);
    AddOfType(2);
    Key(kKeyEsc);
    RunRegister();
  }
  EXPECT_EQ(Orders("TYP,DEK,SOO,IDD,NRD"),
            (std::vector<std::string>{"3|26M03|2|N|5260250274", "3|26M12|2|N|5260250274"}));
}

// A reserved symbol is refused on an ordinary order; one that only holds
// it further on passes.
TEST_F(TransferForms, AReservedSymbolIsRefusedOnAnOrdinaryOrder) {
  Key(kKeyIns);
  Key(kKeyEnter);  // 1. ZWYKŁY
  Key(kKeyEnter);  // DAP
  Type("123,45");
  Key(kKeyEnter);
  Type("GL1");
  Key(kKeyEnter);
  Snap();
  Key(0x19);  // Ctrl+Y empties the field
  Type("XGL");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Symbol zarezerwowany !")) << Screens();
  EXPECT_EQ(Orders("TYP,KWO,SYP"), std::vector<std::string>{"1|123.45|XGL"});
}

// Ctrl+Z before any Ctrl+C adds nothing; after it an exact copy, its date
// and print mark included; F7 switches the form of payment.
TEST_F(TransferForms, CtrlZAddsAnExactCopyOfTheCopiedOrder) {
  AddOrders({{{"DAP", "20260102"}, {"TYP", "3"}, {"KWO", "77.70"}, {"DRU", "N"}, {"ROW", "P"}, {"SYP", "PIT"},
              {"DEK", "26M01"}, {"NO1", "Urząd Skarbowy Łódź"}, {"INF", ""}}});
  Key(26);  // Ctrl+Z with nothing copied
  Key(3);   // Ctrl+C
  Key(26);  // Ctrl+Z: the copy's form
  Key(kKeyF2);
  Key(kKeyF7);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Orders("DAP,TYP,KWO,DRU,ROW,SYP,DEK,NO1"),
            (std::vector<std::string>{"2026-01-02|3|77.7|N|P|PIT|26M01|Urząd Skarbowy Łódź",
                                      "2026-01-02|3|77.7|N|W|PIT|26M01|Urząd Skarbowy Łódź"}));
}

// A partner with a NIP and a PESEL: the tax order's payer names him by the
// NIP, an ordinary order's by the PESEL and takes his NIP.
TEST_F(TransferForms, APartnerAsPayerIsNamedByNipOnATaxOrderAndByPeselOtherwise) {
  AddPartners({{{"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"NIP", "7010000000"}, {"PES", "80010112345"},
                {"ULI", "Długa"}, {"NRD", "5"}, {"NRM", "7"}, {"KOD", "00-950"}, {"MIA", "Warszawa"},
                {"BAN", "Bank Wspólnika"}, {"KNT", "99 9999"}}});
  struct Case {
    int nipFirst;
    const char* expected;
  };
  for (const Case& c : {Case{1, "6|00001|N|7010000000||Kowalski|Jan|Długa 5/7|00-950 Warszawa|1|Bank Pierwszy"},
                        Case{0, "6|00001|P|80010112345|7010000000|Kowalski|Jan|Długa 5/7|00-950 Warszawa|1|Bank "
                                "Pierwszy"}}) {
    RunScreen([&] {
      OpenItemTables();
      DbfTable* t = TransferOrdersBinding.table;
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
      FillPayerFromPartner(0, c.nipFirst);
      ASSERT_EQ(d4append(t), 0);
    });
    EXPECT_EQ(Orders("SOZ,KOZ,IDD,NRD,NIP,NZ1,NZ2,AZ1,AZ2,TYB,BAZ").back(), c.expected);
  }
}

// The tax order's date refills the payee only from the office its code
// names, wherever the offices table stands; with no office named the payee
// stays as it is.
TEST_F(TransferForms, TheTaxDateRefillsThePayeeOnlyFromTheOfficeItNames) {
  AddOffices({{{"KOD", "1"}, {"NAZ", "Urząd Skarbowy Pierwszy"}, {"BCP", "NBP"}},
              {{"KOD", "2"}, {"NAZ", "Urząd Skarbowy Drugi"}, {"BCP", "NBP"}}});
  AddOrders({{{"DAP", "20260102"}, {"TYP", "3"}, {"SOO", "2"}, {"KOO", "00001"}, {"NO1", "Urząd Skarbowy Pierwszy"},
              {"KNO", "stare konto"}, {"DRU", "T"}, {"ROW", "P"}},
             {{"DAP", "20260103"}, {"TYP", "3"}, {"SOO", "7"}, {"KOO", "INNY"}, {"NO1", "Odbiorca Własny"},
              {"KNO", "własne konto"}, {"DRU", "T"}, {"ROW", "P"}}});
  // The list goes by the date: the order not yet changed is the first.
  for (int order = 0; order < 2; ++order) {
    Key(kKeyHome);
    Key(0x3200);  // Alt+M
    Key(0x19);
    Type("200326");
    Key(kKeyEnter);
    Key(kKeyF2);
  }
  Key(kKeyEsc);
  CloseTables();
  RunScreen([] {
    OpenItemTables();
    d4go(TaxOfficesBinding.table, 2);  // the table left on the second office
    TransferRegister();
  });
  EXPECT_EQ(Orders("DAP,KOO,NO1,KNO"),
            (std::vector<std::string>{"2026-03-20|00001|Urząd Skarbowy Pierwszy|44 MIKRORACHUNEK",
                                      "2026-03-20|INNY|Odbiorca Własny|własne konto"}));
}

}  // namespace
