// Register positions written through the catalogue's openers into a firm
// folder, walked the way the VAT returns walk them (each position with its
// document), and the VAT declaration sums they give set box by box against
// an independent sum of the same files (tests/common/vat/vat_sums_check.py
// with python3-dbfread).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/vat_decl_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/text/msgtab.h"
#include "env/text/resource_dir.h"
#include "tests/env/screen/ui_fixture.h"

extern const ResourceDirectory MainResources;

namespace vattest {

inline int CommonTable() { return 1; }

// One sales document (its header fields that the sums read).
struct SalesDoc {
  int tyv = 1;
  int tym = 0;     // kind of the corrected document
  int akt = 0;     // settlement of advances
  char sdr = '1';  // document sort
  int re5 = 0;
  const char* pre = "FV";
  long nrv = 1;
  const char* pos = "";
};

// One sales position of the document added last.
struct SalesPos {
  int vat = 1;
  char stm = '1';
  char css = 'T';
  char stv = 'N';
  double wne = 0, wav = 0, wab = 0;
  int kvat = 0;
  double kwne = 0, kwav = 0, krn = 0, krv = 0;
  double kva = 1;
  double re2 = 0;
  char re3 = 'N', re4 = 'N';
  const char* re1 = "";  // the document number as text
};

// One purchase position.
struct PurchasePos {
  int tyv = 1;
  int vat = 1;
  double vas = 23;
  int stm = 1;
  char czo = '1';
  int tys = 1, tyz = 1, tyw = 5;
  char cet = 'N', stv = 'N', re3 = ' ';
  double wan = 0, wav = 0, wab = 0, krn = 0, krv = 0;
  double kva = 1;
};

// Every box of the record by the name the check script prints.
inline std::map<std::string, double> Boxes(const VatDeclSums& s) {
  std::map<std::string, double> b;
#define BOX(name) b[#name] = s.name
#define RUN(name) b["running." #name] = s.running.name
  BOX(netTotal); BOX(lastRate); BOX(grossTotal); BOX(noRateSalesGross); BOX(buyerSettledNet);
  BOX(exemptInStructureNet); BOX(structureNet); BOX(outsideCountryNet); BOX(wdtNet); BOX(euServicesNet);
  BOX(exportNet); BOX(exemptNet); BOX(zeroDomesticNet); BOX(taxFreeNet); BOX(reduced2Net); BOX(reduced2Vat);
  BOX(reduced1Net); BOX(reduced1Vat); BOX(basicNet); BOX(basicVat); BOX(taxiNet); BOX(taxiVat); BOX(wdtAll);
  BOX(outsideCountryAll); BOX(euServicesAll); BOX(outsideCountryOtherAll); BOX(exportAll); BOX(exemptAll);
  BOX(zeroDomesticAll); BOX(taxFreeAll); BOX(reduced2NetAll); BOX(reduced2VatAll); BOX(reduced1NetAll);
  BOX(reduced1VatAll); BOX(basicNetAll); BOX(basicVatAll); BOX(taxiNetAll); BOX(taxiVatAll); BOX(rowsNet);
  BOX(rowsGross); BOX(marginGross); BOX(ossGross); BOX(oss1Net); BOX(oss1Vat); BOX(oss2Net); BOX(oss2Vat);
  BOX(oss3Net); BOX(oss3Vat); BOX(oss4Net); BOX(oss4Vat);
  b["outsideCountryMarked"] = s.outsideCountryMarked;
  BOX(tradeGrossBasic); BOX(tradeGrossReduced1); BOX(tradeGrossReduced2); BOX(tradeGrossExempt);
  BOX(tradeGrossZero); BOX(wntNet); BOX(wntVat); BOX(import33aNet); BOX(import33aVat); BOX(importServicesNet);
  BOX(importServicesVat); BOX(buyerSettledPurchNet); BOX(buyerSettledPurchVat); BOX(wntTransportVat);
  BOX(import28bNet); BOX(import28bVat); BOX(otherForTaxedNet); BOX(otherForMixedNet); BOX(otherForTaxedVat);
  BOX(otherForMixedVat); BOX(investForTaxedNet); BOX(investForMixedNet); BOX(investForTaxedVat);
  BOX(investMixedVat); BOX(investCostsMixedVat); BOX(realEstateMixedVat); BOX(other20MixedVat);
  BOX(other75MixedVat); BOX(buyerPaysNet); BOX(buyerPaysVat); BOX(wntFuelVat); BOX(item8Net); BOX(item8Vat);
  BOX(purchasesGross);
  RUN(tradeGrossBasic); RUN(tradeGrossReduced1); RUN(tradeGrossReduced2); RUN(tradeGrossExempt);
  RUN(tradeGrossZero); RUN(wntNet); RUN(wntVat); RUN(import33aNet); RUN(import33aVat); RUN(importServicesNet);
  RUN(importServicesVat); RUN(buyerSettledPurchNet); RUN(buyerSettledPurchVat); RUN(wntTransportVat);
  RUN(import28bNet); RUN(import28bVat); RUN(otherForTaxedNet); RUN(otherForMixedNet); RUN(otherForTaxedVat);
  RUN(otherForMixedVat); RUN(investForTaxedNet); RUN(investForMixedNet); RUN(investForTaxedVat);
  RUN(investMixedVat); RUN(investCostsMixedVat); RUN(realEstateMixedVat); RUN(other20MixedVat);
  RUN(other75MixedVat); RUN(notSubjectGross); RUN(buyerPaysNet); RUN(buyerPaysVat); RUN(wntFuelVat);
  RUN(item8Net); RUN(item8Vat);
#undef BOX
#undef RUN
  return b;
}

// The boxes that are not zero, as "name value" lines (for messages).
inline std::string NonZero(const std::map<std::string, double>& boxes) {
  std::ostringstream out;
  for (const auto& [name, value] : boxes)
    if (std::fabs(value) >= 0.005) out << name << ' ' << value << '\n';
  return out.str();
}

// A firm folder of an installation (program, common card-file and firm
// folders under the test's temporary folder, the engine started) on the
// headless console, so that the warning boxes can be seen.
class VatSumsTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    uitest::DeskWindow();
    s = &env->engineSettings;
    d4init(s);
    for (const char* d : {"prog", "common", "firm"}) std::filesystem::create_directory(dir->file(d));
    SplitPathInto((dir->file("prog") + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", dir->file("common").c_str());
    SplitPathInto((dir->file("firm") + "/").c_str(), &env->dataDir);
    ChangeDir(&env->dataDir, 0, 0);
    MainOptions = MainOptionsRecord{2025, 'N', {}};
    RegisterOptions = RegisterOptionsRecord{};
    ExecutableInstance = &MainResources;
    ActiveInstance = &MainResources;
    EnvAddRcsObj(CommonTable, kMsgClassExe);
    MainOptions.workingYear = year;
    const double rates[4] = {23, 8, 5, 7};
    for (int i = 0; i < 4; ++i) MainOptions.vatRatesFrom2011[i] = MainOptions.vatRates[i] = rates[i];
    MainOptions.vatRate5 = 4;
  }

  void TearDown() override {
    CloseAll();
    s->errorCode = 0;
    d4init_undo(s);
    UiScreen::TearDown();
  }
  // Closes every table with its index files.
  void CloseAll() {
    for (void* n = l4first(&s->openTables); n; n = l4first(&s->openTables)) {
      auto* t = static_cast<DbfTable*>(n);
      while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
      d4close(t);
    }
  }
  // Every box that comes is seen: a snapshot of the screen is taken at its
  // first key, then it is answered with Esc.  Room for `count` boxes.
  void SeeBoxes(int count) {
    for (int i = 0; i < count; ++i) {
      uitest::Snap();
      uitest::Key(27);
    }
  }
  // The screens of the boxes seen since SeeBoxes; fails when fewer boxes
  // came than there was room for.
  std::vector<std::string> BoxesSeen() {
    EXPECT_EQ(platform::HeadlessScriptLength(), 0) << "fewer boxes than expected";
    platform::HeadlessClearScript();
    std::vector<std::string> seen = uitest::Snapshots();
    uitest::Snapshots().clear();
    return seen;
  }

  // ---- sales --------------------------------------------------------------------------

  // Opens register 1 (Q5SPRZ and Q5SPRE of the year) on the main handle.
  void OpenSales() {
    ASSERT_EQ(OpenSalesTable(year, 0, 1), 0);
    ASSERT_EQ(OpenSalesItemsTable(year, 0, 1), 0);
  }
  static void Put(const TableBinding* b, const char* field, const char* text) {
    DbfField* f = BoundField(b, field);
    ASSERT_NE(f, nullptr) << field;
    f4assign(f, text);
  }
  static void Put(const TableBinding* b, const char* field, char letter) {
    char text[2] = {letter, 0};
    Put(b, field, text);
  }
  static void Put(const TableBinding* b, const char* field, double value) {
    DbfField* f = BoundField(b, field);
    ASSERT_NE(f, nullptr) << field;
    f4assign_double(f, value);
  }
  // Appends a document to the binding's table; its REC is its record number.
  long AddDoc(const SalesDoc& d, TableBinding* b = &SalesBinding) {
    DbfTable* t = b->table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Put(b, "TYV", static_cast<double>(d.tyv));
    Put(b, "TYM", static_cast<double>(d.tym));
    Put(b, "AKT", static_cast<double>(d.akt));
    Put(b, "SDR", d.sdr);
    Put(b, "RE5", static_cast<double>(d.re5));
    Put(b, "PRE", d.pre);
    Put(b, "NRV", static_cast<double>(d.nrv));
    Put(b, "POS", d.pos);
    long rec = d4reccount(t) + 1;
    Put(b, "REC", static_cast<double>(rec));
    EXPECT_EQ(d4append(t), 0);
    lastDoc_ = d;
    lastRec_ = rec;
    return rec;
  }
  // Appends a position of the document added last.
  void AddPos(const SalesPos& p, TableBinding* b = &SalesItemsBinding) {
    DbfTable* t = b->table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Put(b, "TYV", static_cast<double>(lastDoc_.tyv));
    Put(b, "PRE", lastDoc_.pre);
    Put(b, "NRV", static_cast<double>(lastDoc_.nrv));
    Put(b, "POS", lastDoc_.pos);
    Put(b, "REK", static_cast<double>(lastRec_));
    Put(b, "VAT", static_cast<double>(p.vat));
    Put(b, "STM", p.stm);
    Put(b, "CSS", p.css);
    Put(b, "STV", p.stv);
    Put(b, "WNE", p.wne);
    Put(b, "WAV", p.wav);
    Put(b, "WAB", p.wab);
    Put(b, "KVAT", static_cast<double>(p.kvat));
    Put(b, "KWNE", p.kwne);
    Put(b, "KWAV", p.kwav);
    Put(b, "KWAB", p.kwne + p.kwav);
    Put(b, "KRN", p.krn);
    Put(b, "KRV", p.krv);
    Put(b, "KVA", p.kva);
    Put(b, "RE2", p.re2);
    Put(b, "RE3", p.re3);
    Put(b, "RE4", p.re4);
    Put(b, "RE1", p.re1);
    Put(b, "REC", static_cast<double>(d4reccount(t) + 1));
    ASSERT_EQ(d4append(t), 0);
  }
  // Walks the positions of the binding in file order, each with its
  // document on `docs`, through `add`.
  template <typename Add>
  void Walk(Add add, TableBinding* items = &SalesItemsBinding, TableBinding* docs = &SalesBinding) {
    DbfTable* t = items->table;
    for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
      ASSERT_EQ(d4go(docs->table, static_cast<int32_t>(f4long(BoundField(items, "REK")))), 0);
      add();
    }
  }

  // ---- purchases ------------------------------------------------------------------------

  void OpenPurchases() { ASSERT_EQ(OpenPurchaseItemsTable(year, 0), 0); }
  void AddPurchase(const PurchasePos& p) {
    const TableBinding* b = &PurchaseItemsBinding;
    DbfTable* t = b->table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Put(b, "TYV", static_cast<double>(p.tyv));
    Put(b, "VAT", static_cast<double>(p.vat));
    Put(b, "VAS", p.vas);
    Put(b, "STM", static_cast<double>(p.stm));
    Put(b, "CZO", p.czo);
    Put(b, "TYS", static_cast<double>(p.tys));
    Put(b, "TYZ", static_cast<double>(p.tyz));
    Put(b, "TYW", static_cast<double>(p.tyw));
    Put(b, "CET", p.cet);
    Put(b, "STV", p.stv);
    Put(b, "RE3", p.re3);
    Put(b, "WAN", p.wan);
    Put(b, "WAV", p.wav);
    Put(b, "WAB", p.wab);
    Put(b, "KRN", p.krn);
    Put(b, "KRV", p.krv);
    Put(b, "KVA", p.kva);
    Put(b, "REK", 1.0);
    Put(b, "REC", static_cast<double>(d4reccount(t) + 1));
    ASSERT_EQ(d4append(t), 0);
  }
  template <typename Add>
  void WalkPurchases(Add add) {
    DbfTable* t = PurchaseItemsBinding.table;
    for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) add();
  }

  // ---- the independent check -------------------------------------------------------------

  std::string TwoDigits() const {
    char d[8];
    std::snprintf(d, sizeof d, "%02d", year % 100);
    return d;
  }
  std::string Firm(const std::string& name) const { return dir->file("firm/" + name); }
  // The script's boxes ("name" -> value) and its warning lines.
  std::map<std::string, double> Script(const std::string& arguments, std::vector<std::string>* warnings = nullptr) {
    for (TableBinding* b : {&SalesBinding, &SalesItemsBinding, &SecondSalesBinding, &SecondSalesItemsBinding,
                            &PurchaseItemsBinding})
      if (b->table) d4flush(b->table);
    std::string out;
    std::string cmd = std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tests/common/vat/vat_sums_check.py " +
                      arguments + " 2>&1";
    EXPECT_EQ(quiltest::Run(cmd, &out), 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
    std::map<std::string, double> boxes;
    std::istringstream lines(out);
    std::string name, value;
    while (lines >> name) {
      if (name == "warn") {
        std::string kind, stm;
        lines >> kind >> stm;
        if (warnings) warnings->push_back(kind + " " + stm);
        continue;
      }
      lines >> value;
      boxes[name] = std::stod(value);
    }
    return boxes;
  }
  std::string SalesArgs(const char* family, int mode, int noConversion = 0, int negativeMargin = 0,
                        const char* multiplier = "1") {
    return std::string("sales '") + Firm("Q5SPRE" + TwoDigits() + ".DBF") + "' '" +
           Firm("Q5SPRZ" + TwoDigits() + ".DBF") + "' " + family + " " + std::to_string(mode) + " " +
           std::to_string(noConversion) + " " + std::to_string(negativeMargin) + " " + multiplier;
  }
  std::string PurchaseArgs(const char* rules, int force = 0, const char* multiplier = "1") {
    auto flag = [](char c) { return std::string(1, c == 'T' ? 'T' : 'N'); };
    return std::string("purchases '") + Firm("Q5ZAKE" + TwoDigits() + ".DBF") + "' " + rules + " " +
           flag(RegisterOptions.purchaseCorrectionsInStructure) + " " +
           flag(RegisterOptions.zeroRatePurchasesOnReturn) + " " + flag(RegisterOptions.hypotheticalVatOnBills) + " " +
           std::to_string(force) + " " + multiplier;
  }
  // Box by box: every box either side names agrees to the grosz.
  static std::string Disagreements(const VatDeclSums& sums, const std::map<std::string, double>& script) {
    std::map<std::string, double> ours = Boxes(sums);
    std::ostringstream out;
    for (const auto& [name, value] : script)
      if (!ours.count(name)) out << "unknown box " << name << '\n';
    for (const auto& [name, value] : ours) {
      double theirs = script.count(name) ? script.at(name) : 0.0;
      if (std::fabs(value - theirs) >= 0.005) out << name << ": ours " << value << ", script " << theirs << '\n';
    }
    return out.str();
  }

  int year = 2025;
  EngineSettings* s = nullptr;

 private:
  SalesDoc lastDoc_;
  long lastRec_ = 0;
};

}  // namespace vattest
