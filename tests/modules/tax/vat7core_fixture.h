// A firm of the tax module with its VAT registers of one working year: the
// nine register tables created, positions written straight into them, the
// taxpayer record and the VAT returns table of the year, and a list state
// of the VAT-7 family standing on a period.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/dbf_def.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/sales_structure.h"
#include "modules/tax/vat/vat7_carry_over.h"
#include "modules/tax/vat/vat7_list.h"
#include "tests/modules/tax/tax_fixture.h"

namespace vat7test {

inline DbfField* Fld(const TableBinding& b, const char* name) { return BoundField(&b, name); }
inline void Set(const TableBinding& b, const char* name, double v) {
  if (DbfField* f = Fld(b, name)) f4assign_double(f, v);
}
inline void Set(const TableBinding& b, const char* name, const char* v) {
  if (DbfField* f = Fld(b, name)) f4assign(f, v);
}

// One sales position (and its own document) of register 1 or 2.
struct Sale {
  int rateKind;
  double net, vat;
  const char* date = "20190315";
  int documentKind = 1;
  const char* sort = "1";   // SDR of the document
  long nrm = 0;             // NRM of the document
  const char* supply = "1"; // STM of the position and its document
  long rek = 0;             // the position's REK when not its own document's
};

// One purchase position.
struct Purchase {
  double net, vat;
  const char* date = "20190320";
  int rateKind = 1;
  int servedSales = 1;   // TYS
  int purchaseKind = 1;  // TYZ
  int column = 5;        // TYW (1 trade goods)
  const char* reverse = " ";  // RE3, the reverse-charge mark of the rules before 2024
};

// Waits until the file exists, for `seconds` at most.
inline bool AwaitFile(const std::string& path, int seconds) {
  for (int i = 0; i < seconds * 20 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return std::filesystem::exists(path);
}

// A second station in a process of its own that locks the purchase
// positions of 2019 whole (or what `lock` locks: it opens its table and
// answers the table locked, null when it cannot) and lets them go once this
// station shows its wait window (whose text it keeps), after `change` has
// written what that station changed under its lock; the wait answers
// `waitKey` (27 gives up).  Every table of this station must be closed
// before Start, so that the other station opens the files itself.
class PurchaseLocker {
 public:
  using LockRoutine = DbfTable* (*)();
  using ChangeRoutine = void (*)(DbfTable*);
  static DbfTable* LockPurchaseItems() {
    if (OpenPurchaseItemsTable(2019, 0) != 0 || set_lock(PurchaseItemsBinding.table, -1) != 0) return nullptr;
    return PurchaseItemsBinding.table;
  }
  void Start(const std::string& top, EngineSettings* s, int waitKey, LockRoutine lock = LockPurchaseItems,
             ChangeRoutine change = nullptr) {
    release_ = top + "/release";
    const std::string locked = top + "/locked";
    std::filesystem::remove(release_);
    std::filesystem::remove(locked);
    Release() = release_;
    Text().clear();
    Key() = waitKey;
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      DbfTable* held = lock();
      if (!held) _exit(5);
      std::ofstream(locked) << "locked\n";
      AwaitFile(release_, 30);
      if (change) change(held);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      d4unlock(held);
      d4close(held);
      _exit(0);
    }
    ASSERT_TRUE(AwaitFile(locked, 30));
    saved_ = *EnvUiHooks();
    hooked_ = true;
    s->lockAttempts = 1;
    EnvUiHooks()->lockWaitOpen = [](const char* text) {
      Text() = quiltest::Utf8(text);
      std::ofstream(Release()) << "go\n";
    };
    EnvUiHooks()->lockWaitKey = [] { return Key(); };
    EnvUiHooks()->lockWaitClose = [] {};
  }
  // The other station's exit status once it ended (0: it locked and let go).
  int Finish() {
    int status = 0;
    if (child_ > 0) {
      EXPECT_EQ(waitpid(child_, &status, 0), child_);
    }
    child_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~PurchaseLocker() {
    if (hooked_) *EnvUiHooks() = saved_;
    if (child_ > 0) {
      std::ofstream(release_) << "go\n";
      int status = 0;
      waitpid(child_, &status, 0);
    }
  }
  // The text of this station's wait window ("" when it did not wait).
  static std::string& Text() {
    static std::string text;
    return text;
  }

 private:
  static std::string& Release() {
    static std::string path;
    return path;
  }
  static int& Key() {
    static int key = 0;
    return key;
  }
  std::string release_;
  pid_t child_ = 0;
  UiHooks saved_{};
  bool hooked_ = false;
};

class Vat7Firm : public taxtest::TaxScreen {
 protected:
  void SetUp() override {
    TaxScreen::SetUp();
    SetYear(year);
    env->dateFromClock = 'N';
    std::snprintf(env->workingDate, sizeof env->workingDate, "%04d0331", year);
    CreateRegisters();
    Taxpayer();
  }
  void TearDown() override {
    CloseReturns();
    TaxScreen::TearDown();
  }

  // The nine register tables of the year, created and closed again.
  void CreateRegisters() {
    ASSERT_EQ(OpenSalesTable(year, 0, 1), 0);
    ASSERT_EQ(OpenSalesItemsTable(year, 0, 1), 0);
    ASSERT_EQ(OpenSalesTable(year, 0, 4), 0);
    ASSERT_EQ(OpenSalesItemsTable(year, 0, 4), 0);
    ASSERT_EQ(OpenPurchasesTable(year, 0), 0);
    ASSERT_EQ(OpenPurchaseItemsTable(year, 0), 0);
    ASSERT_EQ(OpenReceiptInvoicesTable(0), 0);
    ASSERT_EQ(OpenReceiptItemsTable(0), 0);
    ASSERT_EQ(OpenReceiptsTable(0), 0);
    CloseVatRegisterTables();
  }

  void Taxpayer() {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    Set(TaxpayerBinding, "NIP", "5250001009");
    Set(TaxpayerBinding, "NA1", "Firma Testowa");
    Set(TaxpayerBinding, "UNAV", "Urząd Skarbowy Warszawa-Mokotów"_cp);
    Set(TaxpayerBinding, "MIA", "Warszawa");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }

  // Writes the positions into the registers (register 2 with `second`).
  void AddSales(std::initializer_list<Sale> sales, bool second = false) {
    ASSERT_EQ(OpenSalesTable(year, 0, second ? 4 : 1), 0);
    ASSERT_EQ(OpenSalesItemsTable(year, 0, second ? 4 : 1), 0);
    const TableBinding& docs = second ? SecondSalesBinding : SalesBinding;
    const TableBinding& items = second ? SecondSalesItemsBinding : SalesItemsBinding;
    for (const Sale& s : sales) {
      ASSERT_EQ(d4append_start(docs.table, 0), 0);
      d4blank(docs.table);
      Set(docs, "TYV", s.documentKind);
      Set(docs, "SDR", s.sort);
      Set(docs, "STM", s.supply);
      Set(docs, "NRM", static_cast<double>(s.nrm));
      Set(docs, "DAV", s.date);
      ASSERT_EQ(d4append(docs.table), 0);
      const long doc = d4recno(docs.table);
      Set(docs, "REC", static_cast<double>(doc));
      ASSERT_EQ(d4write(docs.table, doc), 0);
      ASSERT_EQ(d4append_start(items.table, 0), 0);
      d4blank(items.table);
      Set(items, "TYV", s.documentKind);
      Set(items, "VAT", s.rateKind);
      Set(items, "STM", s.supply);
      Set(items, "CSS", "T");
      Set(items, "WNE", s.net);
      Set(items, "WAV", s.vat);
      Set(items, "WAB", s.net + s.vat);
      Set(items, "KRN", s.net);  // what a correction position holds as its difference
      Set(items, "KRV", s.vat);
      Set(items, "KVA", 1.0);
      Set(items, "DAV", s.date);
      Set(items, "REK", static_cast<double>(s.rek ? s.rek : doc));
      ASSERT_EQ(d4append(items.table), 0);
    }
    CloseVatRegisterTables();
  }

  void AddPurchases(std::initializer_list<Purchase> purchases) {
    ASSERT_EQ(OpenPurchaseItemsTable(year, 0), 0);
    const TableBinding& items = PurchaseItemsBinding;
    for (const Purchase& p : purchases) {
      ASSERT_EQ(d4append_start(items.table, 0), 0);
      d4blank(items.table);
      Set(items, "TYV", 1);
      Set(items, "STM", 1);
      Set(items, "VAT", p.rateKind);
      Set(items, "VAS", 23);
      Set(items, "CZO", "1");
      Set(items, "TYS", p.servedSales);
      Set(items, "TYZ", p.purchaseKind);
      Set(items, "TYW", p.column);
      Set(items, "WAN", p.net);
      Set(items, "WAV", p.vat);
      Set(items, "WAB", p.net + p.vat);
      Set(items, "KVA", 1.0);
      Set(items, "DAV", p.date);
      Set(items, "RE3", p.reverse);
      ASSERT_EQ(d4append(items.table), 0);
    }
    CloseVatRegisterTables();
  }

  // The returns table of the year and kind in the list's slot, standing on
  // the period, and a list state of the VAT-7 family for it.
  void OpenReturns(int period, int kind = 1) {
    CloseReturns();
    ASSERT_EQ(OpenVatReturnsTable(&Vat7Returns(), 1, year, kind, 0), 0);
    ASSERT_EQ(d4go(Vat7Returns().table, period), 0);
    state = Vat7ListState{};
    state.action = kVat7Compute;
    state.kind = kind;
    state.quarterly = kind == 2;
    state.period = period;
    state.variant = SelectVatFormVariant(year, state.quarterly, period);
    state.record = &Vat7Returns();
  }
  void CloseReturns() {
    if (Vat7Returns().table) d4close(Vat7Returns().table);
    Vat7Returns().table = nullptr;
  }
  // The record buffer written as the entry window's F2 writes it.
  void WriteReturn() {
    DbfTable* t = Vat7Returns().table;
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  double Box(int16_t field) const { return Vat7Amount(&Vat7Returns(), field); }
  void SetBox(int16_t field, double v) { SetVat7Amount(&Vat7Returns(), field, v); }

  // The file of a yearly table of the firm.
  std::string Yearly(const char* stem, int y) const {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d.DBF", stem, y % 100);
    return data + "/" + name;
  }
  // One record (1-based) of a table as dbfread reads it.
  std::string Row(const std::string& file, int record, const std::string& fields) {
    auto rows = DbfRows(file, fields);
    return record >= 1 && record <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(record - 1)]
                                                                   : std::string("<no record>");
  }

  // Runs the call on the keys queued, each message box answered with the
  // key given after a snapshot of it; the texts of the boxes shown.
  template <typename F>
  std::string Answering(std::initializer_list<int> answers, F call) {
    std::size_t before = uitest::Snapshots().size();
    for (int key : answers) {
      uitest::Snap();
      uitest::Key(key);
    }
    RunScreen(call);
    std::string shots;
    for (std::size_t i = before; i < uitest::Snapshots().size(); ++i) shots += uitest::Snapshots()[i] + "\n";
    return shots;
  }
  static bool Has(const std::string& shots, const std::string& text) { return shots.find(text) != std::string::npos; }

  int year = 2019;
  Vat7ListState state{};
};

}  // namespace vat7test
