// The NIP status check of the purchase register with the stand-in lookup
// kit scripted: the status texts, F8 on one seller, the Alt+F8 scan over the
// filtered documents with its counters, questions and stops, and both keys
// gone while the online NIP services are off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "modules/vat/parties/nip_status.h"
#include "platform/clock.h"
#include "tests/modules/vat/nip_lookup_kit.h"
#include "tests/modules/vat/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

constexpr char kActive[] = "5260250274";
constexpr char kActive2[] = "7770000005";
constexpr char kGone[] = "9876543210";
constexpr char kBillNip[] = "5550001119";
constexpr int kAltF8 = 0x6F00;

class NipCheck : public vattest::VatScreen {
 protected:
  void SetUp() override {
    folders.shared = true;
    VatScreen::SetUp();
    platform::SetVirtualClock(true);
    MainOptions.checkNipOnline = 'T';
    kit.Start(dir->file("config"), prog);
    ASSERT_EQ(OpenPurchasesTable(0, 0), 0);
    ResetFiltersDefinition(&filters, items, sizeof items);
    DefineFilter(BoundField(&PurchasesBinding, "NIP"), "NIP kontrahenta...", "NIP", kFilterText, kFilterUpper, 20,
                 nullptr, 0L, nullptr);
    filters.off = 1;
  }
  void TearDown() override {
    FreeFilters(&filters);
    kit.Stop();
    d4close_all(s);
    PurchasesBinding.table = nullptr;
    platform::SetVirtualClock(false);
    VatScreen::TearDown();
  }
  void Script(const std::string& text) { kit.Script(text); }
  static std::string Active(const char* nip) { return viestest::NipLookupKit::Active(nip); }
  static std::string NotRegistered(const char* nip) { return viestest::NipLookupKit::NotRegistered(nip); }
  int Lookups(const std::string& entry) { return kit.Lookups(entry); }
  // A purchase document of the kind with the seller's NIP.
  void Document(int kind, const char* nip) {
    DbfTable* t = PurchasesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&PurchasesBinding, "TYV"), kind);
    f4assign(BoundField(&PurchasesBinding, "NIP"), nip);
    f4assign_long(BoundField(&PurchasesBinding, "REC"), d4reccount(t) + 1);
    f4assign(BoundField(&PurchasesBinding, "DZK"), "20250310");
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // Keys taken by the scan's questions and pause come a little later than
  // they are asked for, as typed keys do: a key already waiting between
  // two documents is a key that breaks the scan.
  static void Later(int code) { Key(code, 5); }
  static void SnapLater() { Snap(5); }
  // The filters window accepted ("Zapamiętaj", the last item).
  static void AcceptFilters() {
    Key(kKeyUp);
    Key(kKeyEnter);
  }
  std::string Shots() const {
    std::string all = ui->all() + "\n";
    for (const std::string& s : Snapshots()) all += s + "\n----\n";
    return all;
  }
  bool Said(const std::string& text) const { return Shots().find(text) != std::string::npos; }
  // The last snapshot that shows the scan window.
  std::string ScanWindow() const {
    for (auto it = Snapshots().rbegin(); it != Snapshots().rend(); ++it)
      if (it->find("Sprawdzanie NIP") != std::string::npos) return *it;
    return {};
  }

  FilterDefinition filters{};
  FilterItem items[2];
  viestest::NipLookupKit kit;
};

TEST(NipStatusTexts, EveryCodeHasItsText) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, "Nie zarejestrowany w rejestrze VAT lub nie znaleziony w VIES."},
      {1, "Znaleziony w VIES."},
      {2, "Zarejestrowany w rejestrze VAT jako czynny."},
      {3, "Zarejestrowany w rejestrze VAT jako zwolniony."},
      {4, "Zarejestrowany w rejestrze VAT: zakończona lub zawieszona działalność."},
      {-1, "Błąd szukania w VIES."},
      {-2, "Błąd szukania w rejestrze VAT."},
      {-3, "Nieoczekiwany wynik szukania w rejestrze VAT."},
      {-4, "To jest nr PESEL."},
      {-5, "Błędny NIP lub nie polski i nie UE."},
      {-6, "Brak NIP."},
      {5, "Niezdefiniowany błąd sprawdzenia NIP."},
      {-7, "Niezdefiniowany błąd sprawdzenia NIP."},
  };
  for (const Case& c : cases) EXPECT_EQ(quiltest::Utf8(NipStatusText(c.code)), c.text) << c.code;
}

TEST_F(NipCheck, F8OnAnActiveSellerSaysSoAndABlankNipIsNoNip) {
  Script(Active(kActive));
  Document(1, kActive);
  Document(1, "brak");
  ASSERT_EQ(d4go(PurchasesBinding.table, 1), 0);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(PurchaseNipKeys(kKeyF8, &filters), 1);
  EXPECT_TRUE(Said("NIP: 5260250274 jest zarejestrowany")) << Shots();
  EXPECT_TRUE(Said("jako podatnik VAT czynny.")) << Shots();

  Snapshots().clear();
  ASSERT_EQ(d4go(PurchasesBinding.table, 2), 0);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(CheckDocumentNip(BoundField(&PurchasesBinding, "NIP")), kNipStatusNoNip);
  EXPECT_TRUE(Said("Brak NIP.")) << Shots();
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 1);
}

TEST_F(NipCheck, WithoutTheOnlineServicesNeitherKeyExists) {
  Script(Active(kActive));
  Document(1, kActive);
  ASSERT_EQ(d4go(PurchasesBinding.table, 1), 0);
  MainOptions.checkNipOnline = 'N';
  open_envr_win();
  add_help_line();
  SetNipKeysHelp(8);
  EXPECT_EQ(PurchaseNipKeys(kKeyF8, &filters), 0);
  EXPECT_EQ(PurchaseNipKeys(kAltF8, &filters), 0);
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 0);
  EXPECT_FALSE(maintest::Shows(platform::HeadlessDump(), "weryfikuj NIP")) << platform::HeadlessDump();
  EXPECT_FALSE(maintest::Shows(platform::HeadlessDump(), "Sprawdź NIP-y")) << platform::HeadlessDump();
  MainOptions.checkNipOnline = 'T';
  SetNipKeysHelp(8);
  EXPECT_TRUE(maintest::Shows(platform::HeadlessDump(), "Sprawdź NIP-y")) << platform::HeadlessDump();
  EXPECT_EQ(PurchaseNipKeys(kKeyF2, &filters), 0);
  remove_help_line();
}

// Three invoices and a bill: the bill is not looked up, the three are
// counted, and the scan ends with the any-key pause.
TEST_F(NipCheck, TheScanChecksEveryDocumentButBillsAndCounts) {
  Script(Active(kActive) + Active(kActive2) + Active(kBillNip) + NotRegistered(kGone));
  Document(1, kActive);
  Document(2, kBillNip);
  Document(1, kActive2);
  Document(1, kGone);
  AcceptFilters();
  SnapLater();                     // the question about the inactive seller
  Later('T');
  SnapLater();                     // the any-key pause
  Later(kKeyEnter);
  Later(kKeyEsc);               // the filters kept
  NipScanCounters c{};
  EXPECT_EQ(ScanPurchaseNips(&filters, &c), 0);
  EXPECT_EQ(c.total, 3);
  EXPECT_EQ(c.done, 3);
  EXPECT_EQ(c.active, 2);
  EXPECT_EQ(c.inactive, 1);
  EXPECT_EQ(c.wrong, 0);
  EXPECT_EQ(c.stopped, 0);
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 3);
  EXPECT_EQ(Lookups(kBillNip), 0) << "a bill's seller is not looked up";
  EXPECT_TRUE(Said("Nie zarejestrowany w rejestrze VAT lub nie znaleziony w VIES.")) << Shots();
  std::string window = ScanWindow();
  EXPECT_TRUE(maintest::Shows(window, "AKTYWNY:                         2")) << window;
  EXPECT_TRUE(maintest::Shows(window, "NIEAKTYWNY:                      1")) << window;
  EXPECT_TRUE(maintest::Shows(window, "BŁĘDNY lub nie NIP:              0")) << window;
  EXPECT_TRUE(maintest::Shows(window, "RAZEM sprawdzone:                3 z 3")) << window;
  EXPECT_TRUE(maintest::Shows(window, "Naciśnij dowolny klawisz")) << window;
}

// Documents without a NIP or with a PESEL are asked about and counted as
// wrong; Esc at a question stops the scan on that document, without the
// pause.
TEST_F(NipCheck, DoubtfulNumbersAreAskedAboutAndEscStopsThere) {
  Script(Active(kActive));
  Document(1, "");
  Document(1, "44051401359");
  Document(1, kActive);
  Document(1, "BRAK");
  AcceptFilters();
  Later('T');                   // "Brak NIP." go on
  SnapLater();
  Later(kKeyEsc);               // the PESEL: stop
  Later(kKeyEsc);               // the filters kept
  NipScanCounters c{};
  ScanPurchaseNips(&filters, &c);
  EXPECT_TRUE(Said("To jest nr PESEL.")) << Shots();
  EXPECT_EQ(c.wrong, 1);
  EXPECT_EQ(c.active, 0);
  EXPECT_EQ(c.stopped, 1);
  EXPECT_EQ(c.stoppedAt, 2);
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 0);
  EXPECT_FALSE(Said("Naciśnij dowolny klawisz")) << Shots();
}

// A lookup that fails asks "Czy kontynuować ?": going on counts nothing for
// the document, Esc stops the scan on it.
TEST_F(NipCheck, ALookupFailureAsksWhetherToGoOn) {
  Script("fail VAT_CzynnySprawdz -3 0 usługa niedostępna\n");
  Document(1, kActive);
  Document(1, kActive2);
  Document(1, kGone);
  AcceptFilters();
  SnapLater();
  Later('T');                   // go on
  Later(kKeyEsc);               // stop at the second
  NipScanCounters c{};
  ScanPurchaseNips(&filters, &c);
  EXPECT_TRUE(Said("Czy kontynuować ?")) << Shots();
  EXPECT_EQ(c.active + c.inactive + c.wrong, 0);
  EXPECT_EQ(c.stopped, 1);
  EXPECT_EQ(c.stoppedAt, 2);
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 2);
}

TEST_F(NipCheck, OnlyBillsScanNothingAndEndWithThePause) {
  Script(Active(kActive));
  Document(2, kActive);
  Document(4, kActive);
  AcceptFilters();
  SnapLater();
  Later(kKeyEnter);             // the pause
  Later(kKeyEsc);
  NipScanCounters c{};
  ScanPurchaseNips(&filters, &c);
  EXPECT_EQ(c.total, 0);
  EXPECT_EQ(c.stopped, 0);
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 0);
  EXPECT_TRUE(maintest::Shows(ScanWindow(), "Naciśnij dowolny klawisz")) << Shots();
}

TEST_F(NipCheck, LeavingTheFiltersWindowScansNothing) {
  Script(Active(kActive));
  Document(1, kActive);
  Key(kKeyEsc);
  NipScanCounters c{};
  ScanPurchaseNips(&filters, &c);
  EXPECT_EQ(c.total, 0);
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 0);
  EXPECT_TRUE(ScanWindow().empty());
}

// Esc between two documents with "Przerwać operację?" answered yes stops the
// scan on the document checked last.
TEST_F(NipCheck, EscBetweenDocumentsInterruptsTheScan) {
  Script(Active(kActive) + Active(kActive2));
  Document(1, kActive);
  Document(1, kActive2);
  AcceptFilters();
  Key(kKeyEsc);               // waiting after the first document
  Later('T');                   // "Przerwać operację?"
  Later(kKeyEsc);               // the filters kept
  NipScanCounters c{};
  ScanPurchaseNips(&filters, &c);
  EXPECT_EQ(c.active, 1);
  EXPECT_EQ(c.stopped, 1);
  EXPECT_EQ(c.stoppedAt, 1);
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 1);
}

}  // namespace

#include "modules/vat/parties/contractor_fields.h"

namespace QUIL_FILE_SCOPE {

// F8 in the NIP field of a document without a seller code: the verification
// sets the VAT-payer mark and moves on for an active payer, else marks 'N'
// and keeps the cursor at the field's start.
TEST_F(NipCheck, TheNipFieldsVerificationSetsTheVatPayerMark) {
  Script(Active(kActive) + NotRegistered(kGone));
  Document(1, "");
  contractorTargets = {};
  contractorTargets.side = kSidePurchases;
  contractorTargets.code = BoundField(&PurchasesBinding, "KDO");
  contractorTargets.nip = BoundField(&PurchasesBinding, "NIP");
  contractorTargets.vatPayer = BoundField(&PurchasesBinding, "KHA");
  struct Case {
    const char* nip;
    int key;
    const char* mark;
  };
  const Case cases[] = {{kActive, kKeyEnter, "T"}, {kGone, kKeyHome, "N"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nip);
    char buffer[21];
    std::snprintf(buffer, sizeof buffer, "%-20s", c.nip);
    Key(kKeyF8);
    Key(kKeyEnter);           // the white-list box
    EXPECT_EQ(NipFieldKey(nullptr, buffer, kFieldPurchase), c.key);
    EXPECT_EQ(std::string(f4ptr(contractorTargets.vatPayer), 1), c.mark);
  }
  EXPECT_EQ(Lookups("VAT_CzynnySprawdz"), 2);
  contractorTargets = {};
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A white-list status the list does not know is an inactive seller, asked
// about without a box of the lookup's own.
TEST_F(NipCheck, AnUnknownWhiteListStatusCountsAsInactive) {
  Script(std::string("answer VAT_CzynnySprawdz ") + kActive + " 0 i32 7\n");
  Document(1, kActive);
  EXPECT_EQ(CheckVatWhiteList(kActive, 1), kVatNotRegistered);
  AcceptFilters();
  Later('T');                   // the question about the inactive seller
  Later(kKeyEnter);             // the pause
  NipScanCounters c{};
  ScanPurchaseNips(&filters, &c);
  EXPECT_EQ(c.inactive, 1);
  EXPECT_EQ(c.wrong, 0);
}

}  // namespace
