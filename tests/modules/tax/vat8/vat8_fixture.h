// VAT-8 and VAT-9M on a firm of the tax module: the taxpayer with its tax
// office code, the e-filing register, the purchase positions of the year,
// the returns table of kind 8 or 9 standing on a month, and a list state
// for it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat8/vat8.h"
#include "modules/tax/vat8/vat8_forms.h"
#include "tests/modules/tax/vat7xml/vat7xml_fixture.h"

namespace vat8test {

using namespace vat7f;

class Vat8Firm : public vat7xmltest::XmlFirm {
 protected:
  Vat8Firm() { rows = 32; }
  void TearDown() override {
    CloseKind();
    if (PurchaseItemsBinding.table) d4close(PurchaseItemsBinding.table);
    PurchaseItemsBinding.table = nullptr;
    XmlFirm::TearDown();
  }
  // The working year and date, its registers, and the returns of the kind
  // standing on the month.
  void Kind(int kind, int y, int month, const char* date = nullptr) {
    CloseKind();
    year = y;
    SetYear(y);
    env->dateFromClock = 'N';
    char today[9];
    std::snprintf(today, sizeof today, "%04d%02d28", y, month);
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", date ? date : today);
    CreateRegisters();
    ASSERT_EQ(OpenVatReturnsTable(&TaxVatReturns, 1, y, kind, 0), 0);
    ASSERT_EQ(d4go(TaxVatReturns.table, month), 0);
    state = Vat8ListState{};
    state.family = &Vat8FamilyOf(kind);
    state.record = &TaxVatReturns;
    state.month = month;
  }
  void CloseKind() {
    if (TaxVatReturns.table) d4close(TaxVatReturns.table);
    TaxVatReturns.table = nullptr;
  }
  // One purchase position of the month: its type (STM), deduction (CZO)
  // and reverse-charge mark (RE3).
  void Purchase(int type, const char* deduction, const char* reverse, double net, double vat, const char* date) {
    ASSERT_EQ(OpenPurchaseItemsTable(year, 0), 0);
    const TableBinding& items = PurchaseItemsBinding;
    ASSERT_EQ(d4append_start(items.table, 0), 0);
    d4blank(items.table);
    vat7test::Set(items, "TYV", 1);
    vat7test::Set(items, "STM", type);
    vat7test::Set(items, "VAT", 1);
    vat7test::Set(items, "VAS", 23);
    vat7test::Set(items, "CZO", deduction);
    vat7test::Set(items, "RE3", reverse);
    vat7test::Set(items, "TYS", 1);
    vat7test::Set(items, "TYZ", 1);
    vat7test::Set(items, "TYW", 5);
    vat7test::Set(items, "WAN", net);
    vat7test::Set(items, "WAV", vat);
    vat7test::Set(items, "WAB", net + vat);
    vat7test::Set(items, "KVA", 1.0);
    vat7test::Set(items, "DAV", date);
    ASSERT_EQ(d4append(items.table), 0);
    d4close(items.table);
    PurchaseItemsBinding.table = nullptr;
  }
  double V(int16_t f) const { return Vat7Amount(&TaxVatReturns, f); }
  void SetV(int16_t f, double v) { SetVat7Amount(&TaxVatReturns, f, v); }
  std::string T(int16_t f) const { return Vat7Text(&TaxVatReturns, f); }
  void Write() {
    DbfTable* t = TaxVatReturns.table;
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // The returns table of the kind and year through dbfread.
  std::string Table(int kind, int y) const { return Yearly(kind == 9 ? "Q5VAT9" : "Q5VAT8", y); }

  Vat8ListState state{};
};

}  // namespace vat8test
