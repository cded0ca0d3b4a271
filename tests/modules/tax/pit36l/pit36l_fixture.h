// PIT-36L returns of a working year on the tax module's firm: the partner
// KOWALSKI JAN with his tax office, the e-filing register, the linear-tax
// advance table, the return tables the list opens, and a list's work record
// active, as the list has them while it runs.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/text/codepage.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "modules/tax/pit36l/pit36l_record.h"
#include "modules/tax/pit36l/pit36l_screens.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace pit36ltest {

class Pit36LTables : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    UseYear(2025);
  }
  void TearDown() override {
    XmlClose();
    SetActivePit36LWork(nullptr);
    CloseAll();
    ReturnTables::TearDown();
  }
  void CloseAll() {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnContinuationBinding, &ReturnAttachmentsBinding,
                            &ReturnAttachmentDetailsBinding, &PartnersBinding, &TaxOfficesBinding,
                            &EFilingRegisterBinding, &LinearTaxAdvancesBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  // The year's tables opened afresh with the partner (record 1), his office
  // 1471 with the XML code `xml` and the register; the work record of a
  // PIT-36L list of the year active.
  void UseYear(int year, const char* xml = "1207", char form = kPit36LForm) {
    CloseAll();
    SetYear(year);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnContinuationTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
    d4tag_select(AnnualReturnsBinding.table, AnnualReturnsBinding.tags[0]);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    if (d4reccount(PartnersBinding.table) == 0) {
      AppendBlank(&PartnersBinding);
      f4assign(Field(&PartnersBinding, "NAZ"), "KOWALSKI");
      f4assign(Field(&PartnersBinding, "IM1"), "JAN");
      f4assign(Field(&PartnersBinding, "NIP"), "526-000-12-46");
      f4assign_long(Field(&PartnersBinding, "URZ"), 1471);
      f4assign(Field(&PartnersBinding, "RE5"), "N");
      f4assign(Field(&PartnersBinding, "DAU"), "19800115");
      ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    }
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    DbfTable* offices = TaxOfficesBinding.table;
    d4tag_select(offices, TaxOfficesBinding.tags[0]);
    if (d4seek_double(offices, 1471) != 0) {
      AppendBlank(&TaxOfficesBinding);
      f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1471);
      f4assign(Field(&TaxOfficesBinding, "NAZ"), "URZAD SKARBOWY KRAKOW-KROWODRZA");
    }
    f4assign(Field(&TaxOfficesBinding, "XML"), xml);
    ASSERT_EQ(d4write(offices, d4recno(offices)), 0);
    d4flush(TaxOfficesBinding.table);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    work = std::make_unique<Pit36LWork>();
    work->form = form;
    work->variant = FindPit36LVariant(form, year);
    work->partnerRecord = 1;
    SetActivePit36LWork(work.get());
  }
  // The partner's monthly advance table of the year: twelve months with the
  // advance due and paid, the social contributions and the health
  // contribution so far (largest in December).
  void MonthlyAdvances(double due, double paid, double social, double health) {
    ASSERT_EQ(OpenLinearTaxAdvancesTable(0, 'N'), 0);
    for (int month = 1; month <= 12; ++month) {
      AppendBlank(&LinearTaxAdvancesBinding);
      f4assign_long(Field(&LinearTaxAdvancesBinding, "KOD"), 1);
      f4assign_long(Field(&LinearTaxAdvancesBinding, "MIE"), month);
      f4assign_double(Field(&LinearTaxAdvancesBinding, "R32"), due);
      f4assign_double(Field(&LinearTaxAdvancesBinding, "P41"), paid);
      f4assign_double(Field(&LinearTaxAdvancesBinding, "R24"), social);
      f4assign_double(Field(&LinearTaxAdvancesBinding, "R78"), health * month / 12);
      ASSERT_EQ(d4write(LinearTaxAdvancesBinding.table, d4recno(LinearTaxAdvancesBinding.table)), 0);
    }
    d4flush(LinearTaxAdvancesBinding.table);
  }
  // A PIT/B attachment row (ordinal 1) of the return `rec`: revenue, costs,
  // income and loss of all the partner's businesses.
  void PitBRow(long rec, double revenue, double costs) {
    AppendBlank(&ReturnAttachmentsBinding);
    f4assign(Field(&ReturnAttachmentsBinding, "TYP"), "3");
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), rec);
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
    f4assign_double(Field(&ReturnAttachmentsBinding, "O29"), revenue);
    f4assign_double(Field(&ReturnAttachmentsBinding, "O30"), costs);
    f4assign_double(Field(&ReturnAttachmentsBinding, "O31"), revenue > costs ? revenue - costs : 0);
    f4assign_double(Field(&ReturnAttachmentsBinding, "O32"), costs > revenue ? costs - revenue : 0);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
    d4flush(ReturnAttachmentsBinding.table);
  }
  // The fixture return of the year, new and saved: its PIT/B row (300000 /
  // 180000 / 120000) and twelve months of advances (1500 due, paid and of
  // social contributions, 13500 of health contributions by December).  The
  // returns of every year share the table: the new one's number is the next.
  void FixtureReturn(int year) {
    UseYear(year);
    PitBRow(d4reccount(AnnualReturnsBinding.table) + 1, 300000.00, 180000.00);
    MonthlyAdvances(1500, 1500, 1500, 13500.00);
    ASSERT_EQ(InitNewPit36LReturn(), 0);
    WriteReturn();
  }
  // A blank return (and its continuation row) of the year with the number,
  // current; for the computation cases.
  void BlankReturn(long rec = 1) {
    AppendBlank(&AnnualReturnsBinding);
    Set("TYP", "3");
    Set("REC", static_cast<double>(rec));
    Set("L01", static_cast<double>(EnvYear()));
    Set("B04", "NNNNNN");
    d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table));
    AppendBlank(&ReturnContinuationBinding);
    f4assign_long(Field(&ReturnContinuationBinding, "REK"), rec);
    d4write(ReturnContinuationBinding.table, d4recno(ReturnContinuationBinding.table));
  }
  static int EnvYear() { return EnvCurrent()->workingYear; }
  // A field of the return ("A." a field of the continuation row).
  static void Set(const char* name, double value) {
    DbfField* f = Std(name);
    ASSERT_NE(f, nullptr) << name;
    f4assign_double(f, value);
  }
  static void Set(const char* name, const char* utf8) {
    DbfField* f = Std(name);
    ASSERT_NE(f, nullptr) << name;
    f4assign(f, Utf8ToCodePage(utf8).c_str());
  }
  static double Get(const char* name) {
    DbfField* f = Std(name);
    EXPECT_NE(f, nullptr) << name;
    return f ? f4double(f) : -1;
  }
  static DbfField* Std(const char* name) {
    return std::string(name).rfind("A.", 0) == 0 ? Pit36LNextField(name + 2) : Pit36LField(name);
  }
  // Both rows of the current return written and flushed.
  void WriteReturn() {
    for (DbfTable* t : {AnnualReturnsBinding.table, ReturnContinuationBinding.table}) {
      ASSERT_EQ(d4write(t, d4recno(t)), 0);
      d4flush(t);
    }
  }
  std::vector<std::string> Rows(const char* file, const char* fields) {
    return DbfRows(data + "/" + file, fields, "encoding='cp852'");
  }

  std::unique_ptr<Pit36LWork> work;
};

}  // namespace pit36ltest
