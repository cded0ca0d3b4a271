// The new rows of the kinds as they are prepared from the return: the
// PIT/O marks and spouse, the PIT/BR refusals and marks taken from the
// person's first row, the one PIT/M of a person, the PIT/D identification
// and address by return family.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/new_rows.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"
#include "tests/modules/tax/attachments/row_text.h"

namespace QUIL_FILE_SCOPE {

using Values = std::map<std::string, std::string>;

class NewRows : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    OpenAttachmentTables(2024);
    AppendBlank(&AnnualReturnsBinding);
    f4assign_long(Field(&AnnualReturnsBinding, "REC"), 3);
  }
  void SetReturn(const Values& values) {
    for (const auto& [name, value] : values) f4assign(Field(&AnnualReturnsBinding, name.c_str()), value.c_str());
  }
  std::string RowFields(std::initializer_list<const char*> names) {
    return attachmentstest::FieldsText(&ReturnAttachmentsBinding, names);
  }
  std::string Marks(int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i) {
      char name[4];
      std::snprintf(name, sizeof name, "A%02d", i);
      out += f4ptr(Field(&ReturnAttachmentsBinding, name))[0];
    }
    return out;
  }
  // An appended row of the return with the marks.
  void StoredRow(char kind, int ordinal, char person, const Values& marks) {
    ASSERT_EQ(StartAttachmentRow(kind, ordinal, person, true), 0);
    for (const auto& [name, value] : marks) f4assign(Field(&ReturnAttachmentsBinding, name.c_str()), value.c_str());
    ASSERT_GT(AppendAttachmentRow(true), 0);
  }
};

const Values kJointPit37 = {{"TYP", "4"}, {"A01", "2"}, {"D01", "5260250274"}, {"F01", "Kowalski"},
                            {"E01", "Jan"}, {"D02", "7740001454"}, {"F05", "Kowalska"}, {"E05", "Ewa"},
                            {"DA2", "19820304"}};

TEST_F(NewRows, APitOHasItsMarksAndOnAJointReturnTheSpouse) {
  struct Case {
    const char* returnKind;
    const char* manner;
    const char* spouse;  // D02, F02, E02, DA2
  } const cases[] = {
      {"4", "2", "7740001454|Kowalska|Ewa|19820304"}, {"2", "3", "7740001454|Kowalska|Ewa|19820304"},
      {"4", "1", "|||"},  {"4", "4", "|||"},
      {"1", "2", "|||"},  // a PIT-28 has no spouse's part
  };
  SetReturn(kJointPit37);
  for (const Case& c : cases) {
    SetReturn({{"TYP", c.returnKind}, {"A01", c.manner}});
    ASSERT_EQ(NewPitORow(2), 0);
    EXPECT_EQ(RowFields({"TYP", "LPO", "D01"}), "6|2|5260250274") << c.returnKind << c.manner;
    EXPECT_EQ(Marks(1, 17), "TTTTTTTTTTNNNNTTN");
    EXPECT_EQ(RowFields({"D02", "F02", "E02", "DA2"}), c.spouse) << c.returnKind << c.manner;
  }
}

TEST_F(NewRows, AFurtherPitBRIsRefusedOrTakesTheFirstRowsMarks) {
  SetReturn({{"TYP", "2"}, {"A01", "2"}});
  AttachmentContext context{};
  // No PIT/BR yet: the first row of the person.
  ASSERT_EQ(NewPitBRRow(&context, 1, 'M', false), 0);
  EXPECT_EQ(RowFields({"TYP", "A01", "K01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A09", "G01"}),
            "8|M|1|T|N|N|N|N|N|N|N|");
  struct Case {
    const char* a03;
    const char* a05;
    int refused;      // without the skip
    const char* row;  // K01, A03, A05, G01, G02, G03 when prepared
  } const cases[] = {
      {"N", "T", 1, "0|N|T|||"},
      {"T", "N", 1, "0|T|N|||"},
      {"T", "T", 0, "0|T|T|POLSKA|POLSKA|POLSKA"},
  };
  long number = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a03) + c.a05);
    // Each case on a return of its own.
    f4assign_long(Field(&AnnualReturnsBinding, "REC"), ++number);
    StoredRow(kAttachmentPitBR, 1, 'P', {{"A03", c.a03}, {"A05", c.a05}});
    EXPECT_EQ(NewPitBRRow(&context, 2, 'P', false), c.refused);
    ASSERT_EQ(NewPitBRRow(&context, 2, 'P', true), 0);
    EXPECT_EQ(RowFields({"K01", "A03", "A05", "G01", "G02", "G03"}), c.row);
    // The spouse's first row is no further row of the taxpayer's.
    ASSERT_EQ(NewPitBRRow(&context, 1, 'M', false), 0);
    EXPECT_EQ(RowFields({"K01", "A03", "A05"}), "1|N|N");
  }
}

TEST_F(NewRows, APersonHasOnePitM) {
  SetReturn({{"TYP", "2"}, {"A01", "2"}});
  StoredRow(kAttachmentPitM, 1, 'M', {});
  EXPECT_EQ(NewPitMRow(2, 'M'), 1);
  ASSERT_EQ(NewPitMRow(2, 'P'), 0);
  EXPECT_EQ(RowFields({"TYP", "LPO", "A01", "A02"}), "5|2|1|P");
}

TEST_F(NewRows, APitDTakesTheIdentificationAndAddressOfTheReturnFamily) {
  const Values names = {{"D01", "5260250274"}, {"F01", "Kowalski"}, {"E01", "Jan"},  {"E02", "Maria"},
                        {"E03", "Janusz"},     {"E04", "Warszawa"}, {"E06", "Ewa2"}, {"F02", "Polska"},
                        {"F03", "Mazowieckie"}, {"F04", "Wola"},    {"F05", "Kowalska"}, {"F06", "Wolska"},
                        {"F10", "Gmina"},      {"G01", "POLSKA"},   {"C01", "00-001"}, {"B01", "12"},
                        {"D02", "7740001454"}, {"E05", "Ewa"},      {"E08", "Poczta2"}, {"F07", "Ulica2"}};
  SetReturn(names);
  struct Case {
    const char* returnKind;
    const char* manner;
    const char* taxpayer;  // E01, E02, F03, F04, F05, F06, E03
    const char* spouse;    // D02, F07, E04, F08, F09, F10, E05
  } const cases[] = {
      {"1", "2", "Janusz|Polska|Mazowieckie|Wola|Kowalska|Wolska|Ewa2", "||||||"},
      {"2", "1", "Jan|Maria|Polska|Mazowieckie|Gmina|Wola|Warszawa", "||||||"},
      {"4", "2", "Jan|Maria|Polska|Mazowieckie|Gmina|Wola|Warszawa",
       "7740001454|Kowalska|Ewa|Ewa2|Wolska|Ulica2|Poczta2"},
  };
  for (const Case& c : cases) {
    SetReturn({{"TYP", c.returnKind}, {"A01", c.manner}});
    ASSERT_EQ(NewPitDRow(), 0);
    EXPECT_EQ(RowFields({"TYP", "LPO", "D01", "F01", "G01", "C01", "B01"}), "4|1|5260250274|Kowalski|POLSKA|00-001|12");
    EXPECT_EQ(RowFields({"E01", "E02", "F03", "F04", "F05", "F06", "E03"}), c.taxpayer) << c.returnKind;
    EXPECT_EQ(RowFields({"D02", "F07", "E04", "F08", "F09", "F10", "E05"}), c.spouse) << c.returnKind;
  }
}

}  // namespace
