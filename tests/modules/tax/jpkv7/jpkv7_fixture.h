// A JPK_V7 firm: the VAT registers of a working year filled with documents
// and their positions, the cash book, the bad-debt relief table, the JPK
// returns table with a declaration row, the JPK_V7 rows table and the
// e-filing register open as the JPK VAT-7 item opens them, and a list state
// of the JPK family standing on the month.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/cp_literal.h"
#include "modules/tax/jpkv7/jpkv7.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/jpk_v7_list.h"
#include "modules/tax/vat/vat7_compute.h"
#include "modules/tax/vat/vat7_list.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace jpkv7test {

namespace fs = std::filesystem;
using vat7test::Fld;
using vat7test::Set;

const std::string kXsd = quiltest::SchemaDir();
constexpr const char* kSchemaV7M2 = "crd.gov.pl/wzor/2021/12/27/11148/Schemat_JPK_V7M(2)_v1-0E.xsd";
constexpr const char* kSchemaV7K2 = "crd.gov.pl/wzor/2021/12/27/11149/Schemat_JPK_V7K(2)_v1-0E.xsd";
constexpr const char* kSchemaV7M1 = "crd.gov.pl/wzor/2020/05/08/9393/Schemat_JPK_V7M(1)_v1-2E.xsd";
constexpr const char* kSchemaV7K1 = "crd.gov.pl/wzor/2020/05/08/9394/Schemat_JPK_V7K(1)_v1-2E.xsd";

// One position of a document: its rate kind (1 basic, 2 reduced, 8 the
// lower reduced rate, 3 zero, 4 exempt, ...), net and tax.
struct Line {
  int rate = 1;
  double net = 0, vat = 0;
  const char* supply = "1";  // STM of the position
};

// A sales document of register 1 (or 2) with its positions.
struct SaleDoc {
  int kind = 1;                   // TYV: 1 FV, 3 FK, 5 BR, 6 PF, 7 MP, 9 FP
  long number = 1;                // NRV; the number reads "FV/<n>/25"
  const char* issued = "20250310";  // DAW, DAV
  const char* sold = "20250310";    // DAS
  std::vector<Line> lines = {{1, 100, 23}};
  const char* nip = "5260250274";
  const char* name = "Odbiorca Sp. z o.o.";
  const char* country = "POLSKA";
  const char* supply = "1";       // STM: '4' OSS
  const char* sort = "1";         // SDR: '2' internal
  const char* marks = "";         // NKV: the procedure marks
  const char* goods = "";         // NKK: the GTU marks
  const char* triangular = " ";   // TTR
  const char* restPaid = " ";     // RE3 of a cash-method sale
  int corrected = 0;              // TYM
  int advances = 0;               // AKT
};

// A purchase document with its positions.
struct PurchaseDoc {
  int kind = 1;                     // TYV: 1 FV, 2 RA, 3 FK, 4 RK, 5 RR, 6 MP
  const char* number = "Z/1/2025";  // NRV
  const char* issued = "20250305";  // DAM
  const char* received = "20250306";  // DZK, DAV
  std::vector<Line> lines = {{1, 200, 46}};
  int type = 1;                     // STM: 2 WNT, 5 import art. 33a, 13 triangular second
  const char* nip = "PL7740001454";
  const char* name = "Dostawca S.A.";
  const char* internal = " ";       // KHC: 'T' internal document
  const char* split = " ";          // KHD: split payment
  const char* triangular = " ";     // TTR
  int servedSales = 1;              // TYS of the positions
  int purchaseKind = 1;             // TYZ of the positions (1 other, 2 fixed assets)
};

class JpkFirm : public vat7test::Vat7Firm {
 protected:
  JpkFirm() { rows = 32; }
  void SetUp() override {
    year = 2025;
    Vat7Firm::SetUp();
    s->lockAttempts = 1;
    MainOptions.formatJpkFileNames = 'T';
    TaxOptions.vatDeclarationType = 1;
    TaxOptions.vatReturnsKind = 13;
    RegisterOptions.procedureAndGoodsMarks = 'T';
    TaxpayerDetails();
  }
  void TearDown() override {
    CloseAll();
    Vat7Firm::TearDown();
  }

  // The working year (the registers created) and the frequency.
  void Year(int y, bool quarterly = false) {
    CloseAll();
    year = y;
    SetYear(y);
    env->dateFromClock = 'N';
    std::snprintf(env->workingDate, sizeof env->workingDate, "%04d0331", y);
    CreateRegisters();
    TaxOptions.vatDeclarationType = quarterly ? 2 : 1;
    TaxOptions.vatReturnsKind = quarterly ? 14 : 13;
  }
  int Kind() const { return TaxOptions.vatReturnsKind; }

  void TaxpayerDetails() {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    Set(TaxpayerBinding, "SKN", "Firma Testowa");
    Set(TaxpayerBinding, "EMA", "biuro@firma.pl");
    Set(TaxpayerBinding, "TEL", "221234567");
    Set(TaxpayerBinding, "TLX", "14021402");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }

  // ---- the registers -------------------------------------------------------------------

  // The document's header with the totals of its lines, appended and
  // stamped with its own record number.
  static void AppendDocument(const TableBinding& h, const std::vector<Line>& lines, long* doc) {
    double net = 0, vat = 0;
    for (const Line& l : lines) net += l.net, vat += l.vat;
    Set(h, "NET", net);
    Set(h, "VAT", vat);
    Set(h, "BRU", net + vat);
    ASSERT_EQ(d4append(h.table), 0);
    *doc = d4recno(h.table);
    Set(h, "REC", static_cast<double>(*doc));
    ASSERT_EQ(d4write(h.table, *doc), 0);
  }

  void AddSales(std::initializer_list<SaleDoc> docs, bool second = false) {
    ASSERT_EQ(OpenSalesTable(year, 0, second ? 4 : 1), 0);
    ASSERT_EQ(OpenSalesItemsTable(year, 0, second ? 4 : 1), 0);
    const TableBinding& h = second ? SecondSalesBinding : SalesBinding;
    const TableBinding& items = second ? SecondSalesItemsBinding : SalesItemsBinding;
    for (const SaleDoc& d : docs) {
      ASSERT_EQ(d4append_start(h.table, 0), 0);
      d4blank(h.table);
      Set(h, "TYV", d.kind);
      Set(h, "PRE", "FV");
      Set(h, "NRV", static_cast<double>(d.number));
      Set(h, "POS", "25");
      Set(h, "DAW", d.issued);
      Set(h, "DAV", d.issued);
      Set(h, "DAS", d.sold);
      Set(h, "NIP", d.nip);
      Set(h, "NA1", d.name);
      Set(h, "KRA", d.country);
      Set(h, "KOP", "00-001");
      Set(h, "MIA", "Warszawa");
      Set(h, "ULI", "Prosta 1");
      Set(h, "STM", d.supply);
      Set(h, "SDR", d.sort);
      Set(h, "NKV", d.marks);
      Set(h, "NKK", d.goods);
      Set(h, "TTR", d.triangular);
      Set(h, "RE3", d.restPaid);
      Set(h, "TYM", d.corrected);
      Set(h, "AKT", d.advances);
      long doc = 0;
      ASSERT_NO_FATAL_FAILURE(AppendDocument(h, d.lines, &doc));
      for (const Line& l : d.lines) {
        ASSERT_EQ(d4append_start(items.table, 0), 0);
        d4blank(items.table);
        Set(items, "TYV", d.kind);
        Set(items, "VAT", l.rate);
        Set(items, "STM", l.supply);
        Set(items, "CSS", "T");
        Set(items, "WNE", l.net);
        Set(items, "WAV", l.vat);
        Set(items, "WAB", l.net + l.vat);
        Set(items, "KRN", l.net);
        Set(items, "KRV", l.vat);
        Set(items, "KVA", 1.0);
        Set(items, "DAV", d.issued);
        Set(items, "REK", static_cast<double>(doc));
        ASSERT_EQ(d4append(items.table), 0);
      }
    }
    CloseVatRegisterTables();
  }

  void AddPurchaseDocs(std::initializer_list<PurchaseDoc> docs) {
    ASSERT_EQ(OpenPurchasesTable(year, 0), 0);
    ASSERT_EQ(OpenPurchaseItemsTable(year, 0), 0);
    const TableBinding& h = PurchasesBinding;
    const TableBinding& items = PurchaseItemsBinding;
    for (const PurchaseDoc& d : docs) {
      ASSERT_EQ(d4append_start(h.table, 0), 0);
      d4blank(h.table);
      Set(h, "TYV", d.kind);
      Set(h, "STM", d.type);
      Set(h, "NRV", d.number);
      Set(h, "DAM", d.issued);
      Set(h, "DZK", d.received);
      Set(h, "DAV", d.received);
      Set(h, "NIP", d.nip);
      Set(h, "NA1", d.name);
      Set(h, "KRA", "POLSKA");
      Set(h, "MIA", "Radom");
      Set(h, "KHC", d.internal);
      Set(h, "KHD", d.split);
      Set(h, "TTR", d.triangular);
      Set(h, "KVA", 1.0);
      long doc = 0;
      ASSERT_NO_FATAL_FAILURE(AppendDocument(h, d.lines, &doc));
      for (const Line& l : d.lines) {
        ASSERT_EQ(d4append_start(items.table, 0), 0);
        d4blank(items.table);
        Set(items, "TYV", d.kind);
        Set(items, "STM", d.type);
        Set(items, "VAT", l.rate);
        Set(items, "VAS", 23);
        Set(items, "CZO", "1");
        Set(items, "TYS", d.servedSales);
        Set(items, "TYZ", d.purchaseKind);
        Set(items, "TYW", 5);
        Set(items, "WAN", l.net);
        Set(items, "WAV", l.vat);
        Set(items, "WAB", l.net + l.vat);
        Set(items, "KVA", 1.0);
        Set(items, "DAV", d.received);
        Set(items, "REK", static_cast<double>(doc));
        ASSERT_EQ(d4append(items.table), 0);
      }
    }
    CloseVatRegisterTables();
  }

  // A cash-book payment of a document (register 1 sales, 2 purchases; a
  // purchase is paid out with a negative amount).
  void AddPayment(int reg, long document, const char* date, double amount) {
    ASSERT_EQ(OpenCashBookTable(0), 0);
    DbfTable* t = CashBookBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Set(CashBookBinding, "TYP", "P");
    Set(CashBookBinding, "DAT", date);
    Set(CashBookBinding, "TYZ", reg);
    Set(CashBookBinding, "ROK", year);
    Set(CashBookBinding, "REK", static_cast<double>(document));
    Set(CashBookBinding, "KWO", amount);
    ASSERT_EQ(d4append(t), 0);
    d4close(t);
    CashBookBinding.table = nullptr;
  }

  // A bad-debt relief document (ETY 1 the seller's correction, 2 the buyer's).
  struct BadDebt {
    int party = 1;
    long document = 1;
    const char* number = "FV 7/24";
    double net = 1000, vat = 230;     // NET, VAT of the invoice
    double basic = 1000, basicVat = 230;  // NEP, VAP
    double netCorrection = -1000, vatCorrection = -230;  // KNE, KPO
    int month = 3;                    // MDE
    const char* due = "20240920";     // DPL
    const char* paid = "20250315";    // DZA
  };
  void AddBadDebts(std::initializer_list<BadDebt> debts) {
    ASSERT_EQ(OpenBadDebtReliefTable(TaxOptions.vatDeclarationType, 0), 0);
    const TableBinding& b = BadDebtReliefBinding;
    for (const BadDebt& d : debts) {
      ASSERT_EQ(d4append_start(b.table, 0), 0);
      d4blank(b.table);
      Set(b, "ETY", d.party);
      Set(b, "ERO", year - 1);
      Set(b, "ERE", static_cast<double>(d.document));
      Set(b, "NA1", "Dłużnik Sp. z o.o."_cp);
      Set(b, "ADR", "Łódź, Piotrkowska 1"_cp);
      Set(b, "NIP", "5260250274");
      Set(b, "NRD", d.number);
      Set(b, "DWY", "20240820");
      Set(b, "DPL", d.due);
      Set(b, "DZA", d.paid);
      Set(b, "NET", d.net);
      Set(b, "VAT", d.vat);
      Set(b, "NEP", d.basic);
      Set(b, "VAP", d.basicVat);
      Set(b, "KNE", d.netCorrection);
      Set(b, "KPO", d.vatCorrection);
      Set(b, "RDE", year);
      Set(b, "MDE", d.month);
      ASSERT_EQ(d4append(b.table), 0);
    }
    d4close(b.table);
    BadDebtReliefBinding.table = nullptr;
  }

  // ---- the tables of the JPK VAT-7 item -----------------------------------------------------
 public:

  // Opens what the JPK VAT-7 item opens, with a declaration row of the month
  // and correction (its status characters) current, and the list state.
  void OpenJpk(int month, int correction = 0, const char* status = "   ") {
    OpenTables();
    AddDeclarationRow(month, correction, status);
    StateFor(month, correction);
  }
  void OpenTables() {
    CloseAll();
    ASSERT_EQ(OpenCashBookTable(0), 0);
    ASSERT_NE(TaxpayerRecord(), nullptr);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    ASSERT_EQ(OpenBadDebtReliefTable(TaxOptions.vatDeclarationType, 0), 0);
    ASSERT_EQ(OpenJpkVatReturnsTable(0, Kind()), 0);
    ASSERT_EQ(OpenVatReturnsTable(&Vat7Returns(), 1, year, Kind(), 0), 0);
  }
  void AddDeclarationRow(int month, int correction, const char* status = "   ") {
    DbfTable* t = Vat7Returns().table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_int(Vat7Field(&Vat7Returns(), vat7f::ROK), year);
    f4assign_int(Vat7Field(&Vat7Returns(), vat7f::MIE), month);
    f4assign_int(Vat7Field(&Vat7Returns(), vat7f::K(3)), correction);
    f4assign_long(Vat7Field(&Vat7Returns(), vat7f::REC), d4reccount(t) + 1);
    f4assign(Vat7Field(&Vat7Returns(), vat7f::B(2)), status);
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d28", year, month);
    f4assign(Vat7Field(&Vat7Returns(), vat7f::DAT), date);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  void StateFor(int month, int correction) {
    state = Vat7ListState{};
    state.kind = Kind();
    state.jpk = 1;
    state.quarterly = Kind() == 14;
    state.chosenMonth = month;
    state.chosenCorrection = correction;
    state.period = state.quarterly ? (month + 2) / 3 : month;
    state.record = &Vat7Returns();
    state.shareFraction = 1.0;
  }
  void CloseAll() {
    CloseVatRegisterTables();
    CloseReturns();
    for (TableBinding* b : {&JpkVatReturnsBinding, &CashBookBinding, &BadDebtReliefBinding, &EFilingRegisterBinding,
                            &TaxpayerBinding, &TaxOfficesBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }

  // The rows of the month prepared (register rows, or bad debts), every
  // message box answered with Enter; the boxes' texts.
  std::string Prepare(int badDebts = 0) {
    EXPECT_EQ(OpenVatRegisterTables(), 0);
    std::string shots = Answering({kKeyEnter}, [&] { prepared = PrepareJpkV7Rows(&state, badDebts, 0, 1); });
    CloseVatRegisterTables();
    return shots;
  }
  // The declaration of the current row computed as " Dopisz " computes it
  // (the rows of its months prepared through the preparation hook) and
  // written; the boxes' texts.
  std::string Compute() {
    state.action = kVat7AddJpk;
    state.variant = SelectVatFormVariant(year, state.quarterly, state.period);
    state.form = FindVat7Variant(year, state.quarterly, state.period);
    EXPECT_EQ(OpenVatRegisterTables(), 0);
    std::string shots = Answering({kKeyEnter}, [&] { ComputeVat7Return(&state); });
    CloseVatRegisterTables();
    WriteReturn();
    return shots;
  }
  // The file of the current declaration row written with its default name
  // and without messages; the path ("" when none was registered).
  std::string Export(int declarationPart = 1) {
    const int month = state.chosenMonth, correction = state.chosenCorrection;
    exported = ExportJpkV7Xml(month, correction, declarationPart, 1, 1);
    std::string path = data + "/" + JpkV7FileName(year, month, correction, state.quarterly);
    return fs::exists(path) ? path : std::string();
  }

  // The rows table (monthly or quarterly) of the working year as dbfread reads it.
  std::string RowsFile() const { return Yearly(Kind() == 13 ? "Q5V7JM" : "Q5V7JK", year); }
  std::vector<std::string> JpkRowsRead(const std::string& fields) { return DbfRows(RowsFile(), fields); }

  // The common card-file folder (the e-filing register's).
  std::string Shared() const {
    std::string d = env->sharedDir;
    return d.substr(0, d.find_last_not_of(' ') + 1);
  }
  int Validate(const std::string& file, const std::string& schema, std::string* out) {
    return quiltest::Run("XML_CATALOG_FILES='" + kXsd + "/catalog.xml' xmllint --noout --nonet --schema '" + kXsd +
                             "/" + schema + "' '" + file + "' 2>&1",
                         out);
  }
  // The file's text, checked against its schema.
  std::string ValidXml(const std::string& file, const std::string& schema) {
    std::string out;
    const std::string xml = quiltest::ReadFile(file);
    EXPECT_EQ(Validate(file, schema, &out), 0) << out << xml;
    return xml;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
  // The text of the first element of the name.
  static std::string Element(const std::string& xml, const std::string& name) {
    const std::string open = "<" + name + ">";
    std::size_t a = xml.find(open);
    if (a == std::string::npos) return "<none>";
    a += open.size();
    return xml.substr(a, xml.find("</" + name + ">", a) - a);
  }

  int prepared = -2;
  int exported = -2;
  using Vat7Firm::state;
};

}  // namespace jpkv7test
