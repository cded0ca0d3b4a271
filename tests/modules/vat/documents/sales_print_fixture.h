// The sales printouts on the headless console: the sales register's
// fixture (firm of 2025, register 1 with the auxiliary register on the
// second handles) with the firm's taxpayer record, the register options as
// a new firm reads them, the recipients table, and a print settings dialog
// that sends the job to a print file in the spool folder with the language,
// currency of amounts and copies a test asks for.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/codepage.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/sales_printout.h"
#include "modules/vat/sales/sales_fields.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/documents/printout_text.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace salesprinttest {

// What the print settings dialog answers.
struct Settings {
  int copies = 0;
  int language = 0;   // 1 English
  char amountsIn = 'P';
  bool cancel = false;
  int dialogs = 0;    // how many times it was shown
};
inline Settings g_settings;
// Run inside the dialog (while the document is locked for its printout).
inline void (*g_inDialog)() = nullptr;

inline int Dialog(void* t, const char* r, const char* title, int w, int flags) {
  ++g_settings.dialogs;
  if (g_inDialog) g_inDialog();
  if (g_settings.cancel) return 0;
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  Printer.copies = g_settings.copies;
  Printer.languageVersion = g_settings.language;
  Printer.amountsIn = g_settings.amountsIn;
  return rc;
}

// True when an open of the table other than a new one holds the lock of
// the record (the engine's locks belong to the open file, so this process's
// own open of the table counts as another station).
inline bool LockedElsewhere(const std::string& file, long record) {
  int fd = ::open(file.c_str(), O_RDWR);
  if (fd < 0) return false;
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(LockRecordOffset(static_cast<int32_t>(record)));
  fl.l_len = 1;
  bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

// The amount as the printouts write it ("1 234.56").
inline std::string Amount(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", ROUND(value, 2));
  std::string digits(text);
  std::size_t point = digits.find('.');
  for (long at = static_cast<long>(point) - 3; at > (digits[0] == '-' ? 1 : 0); at -= 3)
    digits.insert(static_cast<std::size_t>(at), " ");
  return digits;
}

// A position as a test writes it (values as the entry would store them).
struct Pos {
  std::string name = "Towar";
  std::vector<std::string> more;  // NA2 .. NA6
  std::string code, symbol, unit = "szt";
  double qty = 1, netPrice = 0, grossPrice = 0, discount = 0, netAfter = 0, grossAfter = 0;
  double net = 0, vat = 0, gross = 0;
  int kind = 1;
  double rate = 23;
  double exchange = 1;
  char reverse = ' ';
  // Correction: the change and the state after it.
  double ilk = 0, krn = 0, krv = 0;
  double kilo = 0, kcnr = 0, kcbr = 0, kwne = 0, kwav = 0, kwab = 0;
  int kkind = 0;
  double krate = 0;
  bool afterBlank = false;  // KWNE left empty (entered by an older version)
};

// A net position: quantity x price at the rate (VAT rounded per position).
inline Pos NetPos(const std::string& name, double qty, double price, int kind, double rate) {
  Pos p;
  p.name = name;
  p.qty = qty;
  p.netPrice = p.netAfter = price;
  p.net = ROUND(qty * price, 2);
  p.vat = ROUND(p.net * rate / 100, 2);
  p.gross = p.net + p.vat;
  p.grossPrice = p.grossAfter = ROUND(price * (1 + rate / 100), 2);
  p.kind = kind;
  p.rate = rate;
  return p;
}

class SalesPrintTest : public salesregtest::SalesRegisterScreen {
 protected:
  void SetUp() override {
    SalesRegisterScreen::SetUp();
    g_settings = Settings{};
    g_inDialog = nullptr;
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", data.c_str());
    SetPrintSettingsDialog(Dialog);
    // The register options as a new firm reads them, with the entry options
    // of the register's fixture.
    RegisterOptionsRecord entry = RegisterOptions;
    ASSERT_EQ(LoadRegisterOptions(), 0);
    RegisterOptions.autoNumberSales = entry.autoNumberSales;
    RegisterOptions.procedureAndGoodsMarks = 'N';
    std::memcpy(RegisterOptions.issuingPerson, entry.issuingPerson, sizeof entry.issuingPerson);
    std::snprintf(RegisterOptions.issuePlace, sizeof RegisterOptions.issuePlace, "%-25s", "Warszawa");
    RegisterOptions.option107 = 2;  // no simplified invoices unless a test asks
    WriteFirm();
    ASSERT_EQ(OpenSalesRecipientsTable(0, 0, 0), 0);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    g_inDialog = nullptr;
    SalesRegisterScreen::TearDown();
  }
  // The seller: the firm's taxpayer record.
  void WriteFirm() {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    auto put = [](const char* name, const char* text) { f4assign(BoundField(&TaxpayerBinding, name), text); };
    put("NA1", "Firma Testowa Sp. z o.o.");
    put("NA2", "Oddział Handlowy"_cp);
    put("NIP", "5260250274");
    put("REG", "012345678");
    put("KOD", "00-950");
    put("MIA", "Warszawa");
    put("ULI", "Prosta");
    put("NRD", "5");
    put("TEL", "22 123 45 67");
    put("BAN1", "Bank Testowy S.A.");
    put("NRR1", "12 1020 1026 0000 0102 0347 7410");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  // A document of the basic register (the sales fixture's Doc), current.
  long AddInvoice(salesregtest::Doc d, const std::string& currency = "PLN", double exchange = 1) {
    d.currency = currency;
    long rec = AddDoc(d);
    SdSetNumber(kSdKVA, exchange);
    SdSetNumber(kSdKKS, exchange);
    SdSetInt(kSdTYB, 1);
    SdSetText(kSdDPL, "20250324");
    SdSetText(kSdWYS, "Jan Kowalski");
    SdSetInt(kSdTRY, 1);
    EXPECT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
    return rec;
  }
  // Appends the position to the document with that REC.
  static void AddPos(long document, const Pos& p, int docKind = 1) {
    DbfTable* t = SalesItemsBinding.table;
    TableBinding* b = &SalesItemsBinding;
    auto f = [b](const char* name) { return BoundField(b, name); };
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(f("TYV"), docKind);
    f4assign_long(f("REK"), document);
    f4assign_long(f("REC"), d4reccount(t) + 1);
    f4assign(f("STM"), "1");
    f4assign(f("NA1"), Utf8ToCodePage(p.name).c_str());
    const char* more[] = {"NA2", "NA3", "NA4", "NA5", "NA6"};
    for (std::size_t i = 0; i < p.more.size() && i < 5; ++i) f4assign(f(more[i]), Utf8ToCodePage(p.more[i]).c_str());
    f4assign(f("KOT"), p.code.c_str());
    f4assign(f("KWU"), p.symbol.c_str());
    f4assign(f("JED"), p.unit.c_str());
    f4assign_double(f("ILO"), p.qty);
    f4assign_double(f("CNB"), p.netPrice);
    f4assign_double(f("CBB"), p.grossPrice);
    f4assign_double(f("RAS"), p.discount);
    f4assign_double(f("CNR"), p.netAfter);
    f4assign_double(f("CBR"), p.grossAfter);
    f4assign_double(f("WNE"), p.net);
    f4assign_double(f("WAV"), p.vat);
    f4assign_double(f("WAB"), p.gross);
    f4assign_long(f("VAT"), p.kind);
    f4assign_double(f("VAS"), p.rate);
    f4assign_double(f("KVA"), p.exchange);
    f4assign_double(f("KKS"), p.exchange);
    f4assign(f("RE3"), std::string(1, p.reverse).c_str());
    if (docKind == kSaleFK || docKind == kSaleRK) {
      f4assign_double(f("ILK"), p.ilk);
      f4assign_double(f("KRN"), p.krn);
      f4assign_double(f("KRV"), p.krv);
      f4assign_double(f("KILO"), p.kilo);
      f4assign_double(f("KCNR"), p.kcnr);
      f4assign_double(f("KCBR"), p.kcbr);
      if (!p.afterBlank) f4assign_double(f("KWNE"), p.kwne);
      f4assign_double(f("KWAV"), p.kwav);
      f4assign_double(f("KWAB"), p.kwab);
      f4assign_long(f("KVAT"), p.kkind);
      f4assign_double(f("KVAS"), p.krate);
    }
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // Prints the current document as the register would; the print file's
  // text (UTF-8, the printer's control sequences left out) in *printed.
  int Print(int kind, std::string* printed, int registerKind = 1) {
    std::filesystem::remove_all(data + "/spool");
    int rc = ChooseSalesPrintout(kind, SalesTable(), 0, nullptr, registerKind);
    deinit_prn();
    *printed = printtest::SpoolText(data + "/spool");
    return rc;
  }
  static std::vector<std::string> Pages(const std::string& printed) { return printouttest::Pages(printed); }
  static int Count(const std::string& s, const std::string& what) { return printouttest::Count(s, what); }
  static std::string LineWith(const std::string& printed, const std::string& text, std::size_t from = 0) {
    return printouttest::LineWith(printed, text, from);
  }
  // Runs python3 over the script with the arguments; its output.
  std::string Python(const std::string& name, const std::string& script, const std::string& args) {
    const std::string path = dir->file(name);
    quiltest::WriteFile(path, script);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + path + " " + args, &out), 0) << out;
    return out;
  }
  std::string PrintFile(const std::string& printed) {
    const std::string path = dir->file("printed.txt");
    quiltest::WriteFile(path, printed);
    return path;
  }
};

using printouttest::ExpectGolden;

}  // namespace salesprinttest
