// A firm of 2021 with a partner taxed by lump sum (settling by quarters),
// another partner and a co-worker, the partner's PIT-28 return (REC 7)
// current, the attachment tables and the partner's flat-rate advance table
// open.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "tests/modules/tax/attachments/row_text.h"
#include "tests/modules/tax/partners/partners_fixture.h"

namespace attachmentstest {

class LumpSumPartner : public partnerstest::PartnersFirm {
 protected:
  void SetUp() override {
    PartnersFirm::SetUp();
    OpenYear(Year());
    const std::map<std::string, std::string> firm = {
        {"NA1", "Firma Testowa"}, {"NA2", "spółka cywilna"}, {"NIP", "5252248481"}, {"REG", "012345678"},
        {"DZI", "handel"},        {"KOD", "00-950"},         {"POC", "Warszawa"},   {"MIA", "Warszawa"},
        {"ULI", "Polna"},         {"NRD", "5"},              {"NRM", "2"}};
    for (const auto& [name, value] : firm)
      f4assign(BoundField(&TaxpayerBinding, name.c_str()), Utf8ToCodePage(value).c_str());
    d4write(TaxpayerBinding.table, 1);
    partner_ = AddPerson(zustest::Owner({{"ILR", "3"}, {"POK", "T"}}));
    AddPerson(zustest::Owner({{"NAZ", "Nowak"}, {"IM1", "Adam"}}));
    AddPerson(zustest::Coworker(partner_));
    ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(partner_)), 0);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    DbfTable* r = AnnualReturnsBinding.table;
    ASSERT_EQ(d4append_start(r, 0), 0);
    d4blank(r);
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"TYP", "1"}, {"D01", "5261040828"}, {"F01", "Kowalski"}, {"E03", "Jan"}, {"DA1", "19800115"}})
      f4assign(BoundField(&AnnualReturnsBinding, name.c_str()), value.c_str());
    f4assign_long(BoundField(&AnnualReturnsBinding, "REC"), 7);
    f4assign_long(BoundField(&AnnualReturnsBinding, "RWS"), partner_);
    ASSERT_EQ(d4append(r), 0);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
    ASSERT_EQ(OpenLumpSumTaxAdvancesTable(0, 'T'), 0);
  }
  void TearDown() override {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &ReturnAttachmentsBinding,
                            &ReturnAttachmentDetailsBinding, &LumpSumTaxAdvancesBinding, &RyczaltYearBinding})
      b->table = nullptr;
    PartnersFirm::TearDown();
  }
  virtual int Year() const { return 2021; }
  // The partner's advance record of the period.
  void Advance(int period, const std::map<std::string, double>& values) {
    DbfTable* t = LumpSumTaxAdvancesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&LumpSumTaxAdvancesBinding, "KOD"), partner_);
    f4assign_int(BoundField(&LumpSumTaxAdvancesBinding, "MIE"), period);
    for (const auto& [name, value] : values) {
      DbfField* f = BoundField(&LumpSumTaxAdvancesBinding, name.c_str());
      ASSERT_NE(f, nullptr) << name;
      f4assign_double(f, value);
    }
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
  }
  // Four quarters: 50 % of 10,000.00 trade, 30 % of 20,000.00 services,
  // 40 % of 5,000.00 free professions, the whole of 8,000.00 trade.
  void QuarterlyAdvances() {
    Advance(1, {{"UDZ", 50}, {"EHA", 10000}});
    Advance(2, {{"UDZ", 30}, {"EUS", 20000}});
    Advance(3, {{"UDZ", 40}, {"ENI", 5000}});
    Advance(4, {{"UDZ", 100}, {"EHA", 8000}});
  }
  // The bytes of a text that dbfread decoded as latin-1 (each character
  // one byte of the program's code page).
  static std::string Latin1Bytes(const std::string& utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      if (c < 0x80 || i + 1 == utf8.size()) {
        bytes += static_cast<char>(c);
      } else {
        bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        ++i;
      }
    }
    return bytes;
  }
  // The attachment rows as dbfread reads them.
  std::vector<std::string> Rows(const std::string& fields) {
    if (ReturnAttachmentsBinding.table) d4flush(ReturnAttachmentsBinding.table);
    std::vector<std::string> rows = DbfRows(data + "/Q5PDRX.DBF", fields, "encoding='latin-1'");
    for (std::string& row : rows) row = CodePageToUtf8(Latin1Bytes(row));
    return rows;
  }
  // The named fields of the attachment row buffer.
  std::string Buffer(std::initializer_list<const char*> names) {
    return attachmentstest::FieldsText(&ReturnAttachmentsBinding, names);
  }
  long partner_ = 0;
};

}  // namespace attachmentstest
