// Every published PIT-36 and PIT-36S edition against golden files: one
// stored return of the edition's working year, its whole drawn form printed
// through the variant's print and its e-declaration written through the
// variant's writer, each compared byte for byte with the file kept in
// golden/ (the XML judged by the stored schemas first).
#include <gtest/gtest.h>

#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/pit36/pit36_export_fixture.h"
#include "tests/modules/tax/pit36/pit36_print_fixture.h"
#include "tests/support/xml_schemas.h"

namespace QUIL_FILE_SCOPE {

// One edition: the form (the return's kind), the working year that selects
// it, and the stem of its golden files.
struct Edition {
  char form;
  int year;
  int variant;
  const char* stem;
  bool printCovered;  // the whole drawn form has a golden test of its own
};
const Edition kEditions[] = {
    {kPit36Form, 2013, 19, "pit36_v19_2013", false},  {kPit36Form, 2014, 20, "pit36_v20_2014", false},
    {kPit36Form, 2015, 22, "pit36_v22_2015", false},  {kPit36Form, 2016, 23, "pit36_v23_2016", false},
    {kPit36Form, 2017, 25, "pit36_v25_2017", false},  {kPit36Form, 2018, 26, "pit36_v26_2018", false},
    {kPit36Form, 2019, 27, "pit36_v27_2019", false},  {kPit36Form, 2020, 28, "pit36_v28_2020", false},
    {kPit36Form, 2021, 29, "pit36_v29_2021", true},   {kPit36Form, 2022, 30, "pit36_v30_2022", false},
    {kPit36Form, 2023, 31, "pit36_v31_2023", false},  {kPit36Form, 2024, 31, "pit36_v31_2024", false},
    {kPit36SForm, 2018, 26, "pit36s_v26_2018", false},
};
std::string Name(const testing::TestParamInfo<Edition>& info) { return info.param.stem; }

// The stored return of the edition's year: Kowalski Jan, a filing taxed
// alone, employment 60000.00 with costs 3000.00 and advances 4500.00, its
// tax base, tax and tax due as stored; the current return of the tables.
template <class Base>
class EditionReturn : public Base, public testing::WithParamInterface<Edition> {
 protected:
  const Pit36Variant* Variant() const { return Pit36VariantOfList(GetParam().form, GetParam().year); }
  void Return() {
    const Edition& e = GetParam();
    ClosePit36ReturnTables();
    this->SetYear(e.year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    this->AddReturn(1);
    const std::string kind(1, e.form);
    this->Put(kPit36Return, "TYP", kind.c_str());
    this->Put(kPit36Return, "L01", e.year);
    this->Put(kPit36Return, "F01", "Kowalski");
    this->Put(kPit36Return, "E01", "Jan");
    this->Put(kPit36Return, "D01", "5260001246");
    this->Put(kPit36Return, "DA1", "19800101");
    this->Put(kPit36Return, "E09", "NNNNNNNNNNNNN");
    this->Put(kPit36Return, "E10", "NNNNNNNNNNNNN");
    this->Put(kPit36Return, "H01", "Urząd Skarbowy Warszawa-Mokotów");
    this->Put(kPit36Return, "A01", "1");
    this->Put(kPit36Return, "A02", "1");
    this->Put(kPit36Return, "A11", "3");
    this->Put(kPit36Return, "O35", 57000.0);
    this->Put(kPit36Return, "N01", 57000);
    this->Put(kPit36Return, "O38", 9164.88);
    this->Put(kPit36Return, "O42", 9164.88);
    this->Put(kPit36Return, "N02", 9165);
    this->Put(kPit36Return, "O53", 4500.0);
    this->Put(kPit36Return, "O54", 4665.0);
    this->Write(kPit36Return);
    this->AddRow(kPit36Amounts, 1);
    for (auto [name, value] : {std::pair{"O01", 60000.0}, {"O02", 3000.0}, {"O03", 57000.0}, {"O05", 4500.0},
                               {"O40", 60000.0}, {"O41", 3000.0}, {"O42", 57000.0}, {"O43", 4500.0}})
      this->Put(kPit36Amounts, name, value);
    this->Write(kPit36Amounts);
    this->AddRow(kPit36Continuation, 1);
    this->AddRow(kPit36Supplement, 1);
    this->GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
  }
};

using Pit36GoldenPrint = EditionReturn<pit36test::Pit36PrintRun>;
using Pit36GoldenXml = EditionReturn<pit36test::Pit36Export>;

// The whole drawn form, every page of the edition, as the golden file has it.
TEST_P(Pit36GoldenPrint, TheWholeDrawnFormPrintsAsItsGoldenFile) {
  if (GetParam().printCovered) GTEST_SKIP() << "the whole drawn form has a golden test of its own";
  Return();
  const Pit36Variant* v = Variant();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->variant, GetParam().variant);
  ASSERT_NE(v->print, nullptr);
  int (*print)(int) = v->units->print;
  PrintWith([print] { return print(0); }, 1, v->print->pageCount);
  const std::string printed = Printed();
  ASSERT_EQ(Pages(printed).size(), static_cast<std::size_t>(v->print->pageCount)) << AllShots();
  printtest::ExpectGoldenIn("tests/modules/tax/pit36/golden", std::string(GetParam().stem) + "_form.txt", printed);
}

// The e-declaration written under its default name, sound by the stored
// schemas, byte for byte as the golden file has it.
TEST_P(Pit36GoldenXml, TheEDeclarationIsWrittenAsItsGoldenFile) {
  Return();
  const Pit36Variant* v = Variant();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->variant, GetParam().variant);
  int (*write)(int) = v->units->writeXml;
  uitest::Key(kKeyEnter);
  RunScreen([write] { EXPECT_EQ(write(1), 0); });
  UseRegisteredFile();
  ASSERT_FALSE(path.empty()) << AllShots();
  EXPECT_EQ(quiltest::XmlFileErrors(path), "");
  printtest::ExpectGoldenIn("tests/modules/tax/pit36/golden", std::string(GetParam().stem) + ".xml",
                            quiltest::ReadFile(path));
}

INSTANTIATE_TEST_SUITE_P(Editions, Pit36GoldenPrint, testing::ValuesIn(kEditions), Name);
INSTANTIATE_TEST_SUITE_P(Editions, Pit36GoldenXml, testing::ValuesIn(kEditions), Name);

}  // namespace QUIL_FILE_SCOPE
