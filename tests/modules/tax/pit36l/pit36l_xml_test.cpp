// The PIT-36L e-declaration from 2022: the fixture return of 2025 written
// after saving, checked by xmllint and python's reader; the register row,
// N49 and A18; the file names and purposes; the refusals that write and
// register nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/text/convert.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "modules/tax/pit36l/pit36l_xml.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36l/pit36l_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

using Pit36LXml = pit36ltest::Pit36LXmlFiles;

TEST_F(Pit36LXml, TheFixtureReturnOf2025IsWrittenRegisteredAndMarked) {
  FixtureReturn(2025);
  const std::string file = Export();
  ASSERT_EQ(file, "PIT-36L 2025(0) KOWALSKI JAN.xml") << result << AllShots();
  EXPECT_EQ(result, 0);
  std::string out;
  ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + PathOf(file) + "' 2>&1", &out), 0) << out;
  const std::string read = Python(PathOf(file),
                                  "h = root.find(q('Naglowek'))\n"
                                  "k = h.find(q('KodFormularza'))\n"
                                  "print(ns)\n"
                                  "print(k.text, k.get('kodSystemowy'), k.get('kodPodatku'), "
                                  "k.get('rodzajZobowiazania'), k.get('wersjaSchemy'))\n"
                                  "c = h.find(q('CelZlozenia'))\n"
                                  "print(h.find(q('WariantFormularza')).text, c.get('poz'), c.text, "
                                  "h.find(q('Rok')).text, h.find(q('KodUrzedu')).text)\n"
                                  "for n in ['P_28','P_30','P_31','P_32','P_41','P_72','P_73','P_80','P_83',"
                                  "'P_114','P_144','P_145','P_176']: print(n, val(n))\n"
                                  "i = names.index('P_84')\n"
                                  "print(' '.join(names[i:i + 3]))\n"
                                  "z = root.find(q('Zalaczniki'))\n"
                                  "print([c.tag[c.tag.index('}') + 1:] for c in z])\n"
                                  "print(root.find(q('Pouczenia')).text)\n");
  EXPECT_EQ(read,
            "http://crd.gov.pl/wzor/2024/10/30/13562/\n"
            "PIT-36L PIT36L (20) PPL Z 2-0E\n"
            "20 P_6 1 2025 1207\n"
            "P_28 300000.00\nP_30 120000.00\nP_31 None\nP_32 18000\nP_41 12900.00\nP_72 89100\n"
            "P_73 16929.00\nP_80 16929\nP_83 1071\nP_114 18000\nP_144 None\nP_145 1071\nP_176 1\n"
            "P_84 P_102 P_85\n"
            "['Zalacznik_PIT_B']\n"
            "1\n");
  EXPECT_EQ(Register("KDE,ROK,NRK,CEL"), (std::vector<std::string>{"15|2025|0|1"}));
  EXPECT_EQ(Rows("Q5PDRR.DBF", "N49").back(), "1");
  EXPECT_EQ(Rows("Q5PDRA.DBF", "A18").back(), "T");
}

// The file names and the purposes of a table of cases.
TEST_F(Pit36LXml, FileNamesAndPurposes) {
  UseYear(2023);
  BlankReturn();
  Set("F01", "KONSTANTYNOPOLITAŃCZYKOWA");
  Set("E01", "MAGDALENA-KATARZYNA");
  EXPECT_EQ(CodePageToUtf8(Pit36LXmlFileName(work->variant, 2023, 0)),
            "PIT-36L 2023(0) KONSTANTYNOPOLITAŃCZYKOWA MAGDALENA-KA.xml");
  EXPECT_EQ(Pit36LXmlFileName(work->variant, 2023, 2).find("2023(2)"), 8u);
  EXPECT_EQ(Pit36LXmlFileName(work->variant, 2023, 100).find("2023(0)"), 8u);
}

// A correction numbered 1 writes CelZlozenia 2 and P_7, its ORD-ZU when a
// reason is given; A10 and A11 'T' leave P_15 out; B04 "T" with O70 zero
// writes P_22 and P_23 0.00; the share with one decimal.
TEST_F(Pit36LXml, TheElementsThatDependOnTheReturn) {
  FixtureReturn(2023);
  const std::string first = Export();
  ASSERT_FALSE(first.empty());
  // Without its PIT/B the correction has no income for the contributions.
  Key(kKeyEnter);
  RunScreen([] { ASSERT_EQ(InitNewPit36LReturn(), 0); });
  Set("A10", "T");
  Set("A11", "T");
  Set("B04", "TNNNNN");
  Set("O32", 12.3);
  Set("F05", "0000001234");
  Set("I05", "POWÓD KOREKTY");
  WriteReturn();
  const std::string file = Export();
  ASSERT_EQ(file, "PIT-36L 2023(1) KOWALSKI JAN.xml");
  std::string out;
  ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + PathOf(file) + "' 2>&1", &out), 0) << out;
  const std::string read = Python(PathOf(file),
                                  "print(ns)\n"
                                  "print(root.find(q('Naglowek')).find(q('CelZlozenia')).text)\n"
                                  "for n in ['P_7','P_14','P_15','P_22','P_23','P_172','P_171']: print(n, val(n))\n"
                                  "z = root.find(q('Zalaczniki'))\n"
                                  "print([c.tag[c.tag.index('}') + 1:] for c in z])\n");
  EXPECT_EQ(read,
            "http://crd.gov.pl/wzor/2023/12/07/13041/\n2\n"
            "P_7 1\nP_14 1\nP_15 None\nP_22 1\nP_23 0.00\nP_172 12.3\nP_171 0000001234\n"
            "['Zalacznik_ORD-ZU']\n");
}

// Nothing is written, registered or marked: a partner without an office,
// an office without its XML code.
TEST_F(Pit36LXml, RefusalsWriteNothing) {
  const struct {
    const char* name;
    long office;
    const char* xml;
    const char* message;
  } cases[] = {
      {"no office", 0, "1207", "Brak urzędu skarbowego wspólnika !"},
      {"no XML code", 1471, "", "Nie znaleziono kodu urzędu skarbowego."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureReturn(2025);
    UseYear(2025, c.xml);
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, d4reccount(AnnualReturnsBinding.table)), 0);
    PositionPit36LContinuation();
    f4assign_long(Field(&PartnersBinding, "URZ"), c.office);
    const auto before = Files();
    uitest::Snap();
    Key(kKeyEnter);
    RunScreen([&] { result = WritePit36LXml(work->variant, 1); });
    EXPECT_EQ(result, -1);
    EXPECT_NE(AllShots().find(c.message), std::string::npos) << AllShots();
    EXPECT_EQ(Files().size(), before.size());
    EXPECT_TRUE(Register("KDE").empty());
    EXPECT_EQ(Rows("Q5PDRR.DBF", "N49").back(), "None");
    EXPECT_EQ(Rows("Q5PDRA.DBF", "A18").back(), "");
    f4assign_long(Field(&PartnersBinding, "URZ"), 1471);
    d4write(PartnersBinding.table, 1);
  }
}

// The PIT-36L names its taxpayer by his NIP alone: a return whose box holds
// no NIP (left blank, or a PESEL typed) is refused naming the person, and
// nothing is written, registered or marked.
TEST_F(Pit36LXml, AReturnWithoutTheTaxpayersNipIsRefused) {
  for (const char* identifier : {"", "80010112340"}) {
    SCOPED_TRACE(identifier);
    FixtureReturn(2025);
    Set("D01", identifier);
    WriteReturn();
    const auto before = Files();
    uitest::Snapshots().clear();
    uitest::Snap();
    Key(kKeyEnter);
    RunScreen([&] { result = WritePit36LXml(work->variant, 1); });
    EXPECT_EQ(result, -1);
    for (const char* line : {"Brak NIP osoby:", "JAN KOWALSKI", "Eksport zostanie przerwany."})
      EXPECT_NE(AllShots().find(line), std::string::npos) << line << "\n" << AllShots();
    EXPECT_EQ(Files().size(), before.size());
    EXPECT_TRUE(Register("KDE").empty());
    EXPECT_EQ(Rows("Q5PDRR.DBF", "N49").back(), "None");
  }
}

// A return exported and sent but without its receipt: the next export is a
// correction with a row of its own; the sent row keeps its reference.
TEST_F(Pit36LXml, ASentFileIsNeverReusedByTheNextExport) {
  FixtureReturn(2025);
  ASSERT_FALSE(Export().empty());
  DbfTable* reg = EFilingRegisterBinding.table;
  ASSERT_EQ(d4go(reg, 1), 0);
  f4assign(BoundField(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(BoundField(&EFilingRegisterBinding, "NRF"), "REF-1");
  d4write(reg, 1);
  d4flush(reg);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, d4reccount(AnnualReturnsBinding.table)), 0);
  PositionPit36LContinuation();
  Key('T');  // "Czy wyeksportować jako korektę?"
  const std::string file = Export();
  EXPECT_EQ(file, "PIT-36L 2025(1) KOWALSKI JAN.xml");
  EXPECT_EQ(Register("KDE,NRK,CEL,WYS,NRF"),
            (std::vector<std::string>{"15|0|1|T|REF-1", "15|1|2||"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Variant 19 (2022): its namespace and codes, box 72 the base before
// rounding and the numbers one higher from there, the large-family card as
// P_193, and the PIT/WZ (2) attachment of 2022 embedded: the groups of the
// rows with amounts only, each entry a group of typ "G", the sum of a group
// over two rows.
TEST_F(Pit36LXml, AReturnOf2022IsVariant19WithItsPitWZ) {
  FixtureReturn(2022);
  Set("A07", "T");
  Set("K06", 3.0);
  WriteReturn();
  const long rec = static_cast<long>(Get("REC"));
  const struct {
    int kind;
    const char* name;
    double amount;
  } rows[] = {{1, "ODBIORCA A", 100}, {1, "ODBIORCA B", 200}, {2, "BEZ KWOTY", 0}, {3, "ODBIORCA C", 50}};
  for (const auto& r : rows) {
    AppendBlank(&ReturnAttachmentsBinding);
    f4assign(Field(&ReturnAttachmentsBinding, "TYP"), "a");
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), rec);
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
    f4assign_long(Field(&ReturnAttachmentsBinding, "K01"), r.kind);
    f4assign(Field(&ReturnAttachmentsBinding, "I01"), r.name);
    f4assign(Field(&ReturnAttachmentsBinding, "D02"), "5260250274");
    f4assign(Field(&ReturnAttachmentsBinding, "I02"), "FV 1/2022");
    f4assign_double(Field(&ReturnAttachmentsBinding, "O01"), static_cast<double>(date4long("20220315")));
    f4assign_double(Field(&ReturnAttachmentsBinding, "O03"), r.amount);
    d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table));
  }
  d4flush(ReturnAttachmentsBinding.table);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, d4reccount(AnnualReturnsBinding.table)), 0);
  PositionPit36LContinuation();
  const std::string file = Export();
  ASSERT_EQ(file, "PIT-36L 2022(0) KOWALSKI JAN.xml") << AllShots();
  std::string out;
  ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + PathOf(file) + "' 2>&1", &out), 0) << out;
  const std::string read = Python(PathOf(file),
                                  "k = root.find(q('Naglowek')).find(q('KodFormularza'))\n"
                                  "print(ns)\n"
                                  "print(k.get('kodSystemowy'), k.get('wersjaSchemy'))\n"
                                  "for n in ['P_71','P_72','P_73','P_74','P_81','P_177','P_187','P_193']: "
                                  "print(n, val(n))\n"
                                  "w = [c for c in root.find(q('Zalaczniki')) if c.tag.endswith('Zalacznik_PIT_WZ')][0]\n"
                                  "wns = w.tag[1:w.tag.index('}')]\n"
                                  "print(wns)\n"
                                  "p = w.find('{' + wns + '}PozycjeSzczegolowe')\n"
                                  "print([c.tag[c.tag.index('}') + 1:] + ':' + (c.get('typ') or c.text) for c in p])\n");
  EXPECT_EQ(read,
            "http://crd.gov.pl/wzor/2023/01/09/12053/\n"
            "PIT36L (19) 1-1E\n"
            "P_71 93300.00\nP_72 93300.00\nP_73 93300\nP_74 17727.00\nP_81 17727\nP_177 1\nP_187 1\nP_193 1\n"
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/12/15/eD/PITWZ36X/\n"
            "['P_B:G', 'P_B:G', 'P_12:300.00', 'P_J:G', 'P_60:50.00']\n");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The PIT/O of 2019 to 2022 (variants 24 to 27) is embedded after the
// PIT/B (and in 2022 before the PIT/WZ).
TEST_F(Pit36LXml, TheReturnsFrom2019EmbedTheirPitO) {
  const struct {
    int year;
    bool pitWZ;
    const char* attachments;
  } cases[] = {
      {2019, false, "['Zalacznik_PIT_B', 'Zalacznik_PIT_O']"},
      {2020, false, "['Zalacznik_PIT_B', 'Zalacznik_PIT_O']"},
      {2021, false, "['Zalacznik_PIT_B', 'Zalacznik_PIT_O']"},
      {2022, true, "['Zalacznik_PIT_B', 'Zalacznik_PIT_O', 'Zalacznik_PIT_WZ']"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    FixtureReturn(c.year);
    const long rec = static_cast<long>(Get("REC"));
    for (char kind : {'6', 'a'}) {
      if (kind == 'a' && !c.pitWZ) continue;
      AppendBlank(&ReturnAttachmentsBinding);
      const char typ[2] = {kind, 0};
      f4assign(Field(&ReturnAttachmentsBinding, "TYP"), typ);
      f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), rec);
      f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
      f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
      if (kind == '6') f4assign_double(Field(&ReturnAttachmentsBinding, "O25"), 10.00);
      if (kind == 'a') {
        f4assign_long(Field(&ReturnAttachmentsBinding, "K01"), 1);
        f4assign(Field(&ReturnAttachmentsBinding, "I01"), "ODBIORCA");
        f4assign(Field(&ReturnAttachmentsBinding, "I02"), "FV 3/2022");
        f4assign_double(Field(&ReturnAttachmentsBinding, "O01"), static_cast<double>(date4long("20220315")));
        f4assign_double(Field(&ReturnAttachmentsBinding, "O03"), 100.00);
      }
      d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table));
      if (kind == '6') {
        const long row = d4recno(ReturnAttachmentsBinding.table);
        AppendBlank(&ReturnAttachmentDetailsBinding);
        f4assign_long(Field(&ReturnAttachmentDetailsBinding, "REK"), row);
        d4write(ReturnAttachmentDetailsBinding.table, d4recno(ReturnAttachmentDetailsBinding.table));
        d4flush(ReturnAttachmentDetailsBinding.table);
      }
    }
    d4flush(ReturnAttachmentsBinding.table);
    const std::string file = Export();
    ASSERT_EQ(file, "PIT-36L " + std::to_string(c.year) + "(0) KOWALSKI JAN.xml") << AllShots();
    std::string out;
    ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + PathOf(file) + "' 2>&1", &out), 0) << out;
    EXPECT_EQ(Python(PathOf(file), "print([c.tag[c.tag.index('}') + 1:] for c in root.find(q('Zalaczniki'))])\n"),
              std::string(c.attachments) + "\n");
  }
}

}  // namespace
