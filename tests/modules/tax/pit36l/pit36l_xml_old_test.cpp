// The PIT-36L and PIT-36LS e-declarations of 2013 to 2021: each year's file
// checked by xmllint and python's reader (namespace, codes, the elements
// that tell the years apart, the instructions and the embedded PIT/B and
// PIT/BR), the register's kinds 15 and 23, and the PIT/B remarks that stop
// before a piece would pass their limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36l/pit36l_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class Pit36LXmlOld : public pit36ltest::Pit36LXmlFiles {
 protected:
  // A blank return of the year (form '3' or '6') on the fixture partner.
  void Blank(int year, char form = kPit36LForm) {
    UseYear(year, "1207", form);
    BlankReturn(d4reccount(AnnualReturnsBinding.table) + 1);
    const char typ[2] = {form, 0};
    Set("TYP", typ);
    Set("A01", "1");
    Set("F01", "KOWALSKI");
    Set("E01", "JAN");
    Set("D01", "526-000-12-46");
    Set("DA1", "19800115");
    WriteReturn();
  }
  // An attachment row of the current return.
  void Row(char kind, int ordinal, const std::vector<std::pair<const char*, std::string>>& fields) {
    AppendBlank(&ReturnAttachmentsBinding);
    const char typ[2] = {kind, 0};
    f4assign(Field(&ReturnAttachmentsBinding, "TYP"), typ);
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), static_cast<long>(Get("REC")));
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), ordinal);
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
    for (const auto& [name, value] : fields) {
      DbfField* f = Field(&ReturnAttachmentsBinding, name);
      ASSERT_NE(f, nullptr) << name;
      if (f4type(f) == 'N' || f4type(f) == 'F') f4assign_double(f, std::stod(value));
      else f4assign(f, value.c_str());
    }
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
    d4flush(ReturnAttachmentsBinding.table);
  }
  // The written file checked by xmllint and read by python; "" when none.
  std::string Written(const std::string& body) {
    WriteReturn();
    const std::string file = Export();
    EXPECT_FALSE(file.empty()) << AllShots();
    if (file.empty()) return {};
    std::string out;
    EXPECT_EQ(quiltest::Run("xmllint --noout --nonet '" + PathOf(file) + "' 2>&1", &out), 0) << out;
    return Python(PathOf(file), body);
  }
};

// The header, the codes and the top-level elements' order of a script.
constexpr const char* kHead =
    "k = root.find(q('Naglowek')).find(q('KodFormularza'))\n"
    "print(ns, k.text, k.get('kodSystemowy'), k.get('wersjaSchemy'), "
    "root.find(q('Naglowek')).find(q('WariantFormularza')).text)\n"
    "print(' '.join(c.tag[c.tag.index('}') + 1:] for c in root))\n";

// 2021: the return's elements by their 2021 numbers, the monthly table row
// by row, the embedded PIT/B (19) with its partnership group, share total
// and remarks and the PIT/BR (5) of a centre's whole year; kind 15 in the
// register and no exported mark.
TEST_F(Pit36LXmlOld, AReturnOf2021WithItsPitBAndPitBR) {
  Blank(2021);
  Set("O01", 150000.00);
  Set("O03", 90000.00);
  Set("O25", 2000.00);
  Set("N36", 1500);
  Set("A.N118", 1500);
  Set("N42", 1200);
  Set("A.N137", 1200);
  Set("K01", 1);
  Set("K04", 1);
  Row('3', 1, {{"O01", "150000.00"}, {"O02", "60000.00"}, {"I05", "ALFA"}, {"I06", "SP. J."}, {"M01", "50.000"},
               {"D05", "526-000-12-46"}, {"O11", "40000.00"}, {"O12", "35000.00"}, {"O33", "1000.00"},
               {"I14", "UWAGA"}, {"D11", "123"}, {"H01", "TEKST"}});
  Row('8', 1, {{"K01", "1"}, {"A08", "T"}, {"DA0", "20210101"}, {"DA2", "20211231"}, {"A02", "T"}});
  const std::string read = Written(
      std::string(kHead) +
      "etd = [u for e, (p, u) in E.iterparse(sys.argv[1], events=['start-ns']) if p == 'etd'][0]\n"
      "print(etd)\n"
      "for n in ['P_21','P_22','P_23','P_25','P_26','P_30','P_31','P_32','P_33','P_66','P_67','P_75','P_76',"
      "'P_136','P_137']: print(n, val(n))\n"
      "i = names.index('P_77')\n"
      "print(' '.join(names[i:i + 4]), val('P_101'), val('P_108'))\n"
      "z = root.find(q('Zalaczniki'))\n"
      "b, r = list(z)\n"
      "bns = b.tag[1:b.tag.index('}')]\n"
      "bq = lambda n: '{' + bns + '}' + n\n"
      "bk = b.find(bq('Naglowek')).find(bq('KodFormularza'))\n"
      "bp = b.find(bq('PozycjeSzczegolowe'))\n"
      "g = bp.find(bq('P_C'))\n"
      "print(bns, bk.get('kodSystemowy'), bp.find(bq('P_7')).text, bp.find(bq('P_8')).text, g.get('typ'))\n"
      "print([c.tag[c.tag.index('}') + 1:] + '=' + c.text for c in g])\n"
      "print(bp.find(bq('P_34')).text, repr(bp.find(bq('P_35')).text.strip()))\n"
      "rns = r.tag[1:r.tag.index('}')]\n"
      "rp = r.find('{' + rns + '}PozycjeSzczegolowe')\n"
      "print(rns, r.find('{' + rns + '}Naglowek').find('{' + rns + '}KodFormularza').get('kodSystemowy'))\n"
      "print([c.tag[c.tag.index('}') + 1:] for c in rp][:3], [c.tag[c.tag.index('}') + 1:] for c in rp][-2:])\n");
  EXPECT_EQ(read,
            "http://crd.gov.pl/wzor/2022/01/04/11200/ PIT-36L PIT36L (18) 1-0E 18\n"
            "Naglowek Podmiot1 PozycjeSzczegolowe Zalaczniki Pouczenia\n"
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/06/09/eD/DefinicjeTypy/\n"
            "P_21 150000.00\nP_22 None\nP_23 90000.00\nP_25 0\nP_26 None\nP_30 None\nP_31 2000.00\nP_32 None\n"
            "P_33 None\nP_66 None\nP_67 None\nP_75 None\nP_76 0\nP_136 0\nP_137 None\n"
            "P_77 P_83 P_101 P_108 1200 1200\n"
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITB36X/ PIT/B (19) 150000.00 60000.00 G\n"
            "['P_C11=ALFA SP. J.', 'P_C12=50.00', 'P_C13=5260001246', 'P_C14=0.00', 'P_C15=0.00', 'P_C16=0.00', "
            "'P_C17=0.00', 'P_C18=40000.00', 'P_C19=35000.00']\n"
            "1000.00 'UWAGA 123 TEKST'\n"
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITBR36X/ PITBR (5)\n"
            "['P_9', 'P_12', 'P_37'] ['P_59', 'P_60']\n");
  EXPECT_EQ(Register("KDE,ROK,NRK,CEL"), (std::vector<std::string>{"15|2021|0|1"}));
  EXPECT_EQ(Rows("Q5PDRR.DBF", "N49").back(), "1");
  EXPECT_EQ(Rows("Q5PDRA.DBF", "A18").back(), "");
}

// The years 2013 to 2020, one fixture each: the namespace and codes, where
// the instructions stand and the elements that tell the years apart.
TEST_F(Pit36LXmlOld, EachYearFrom2013To2020WritesItsForm) {
  const struct {
    int year;
    std::vector<std::pair<const char*, double>> amounts;
    const char* elements;  // printed: the value of each
    const char* expected;
  } cases[] = {
      {2020, {{"O01", 1000}, {"O68", 500}}, "P_22 P_20",
       "http://crd.gov.pl/wzor/2021/02/12/10402/ PIT-36L PIT36L (17) 1-0E 17\n"
       "Naglowek Podmiot1 PozycjeSzczegolowe Zalaczniki Pouczenia\nP_22 1500.00\nP_20 None\n"},
      {2019, {{"O01", 1000}, {"O68", 500}, {"K05", 1}, {"K06", 2}}, "P_20 P_160 P_161",
       "http://crd.gov.pl/wzor/2020/01/15/9021/ PIT-36L PIT36L (16) 1-0E 16\n"
       "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenia Zalaczniki\nP_20 1500.00\nP_160 1\nP_161 1\n"},
      {2018, {{"O34", 0}, {"O35", 10}, {"O48", 5}, {"K01", 0}}, "P_48 P_49 P_50 P_146",
       "http://crd.gov.pl/wzor/2018/12/10/6351/ PIT-36L PIT36L (15) 1-0E 15\n"
       "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenia Zalaczniki\nP_48 None\nP_49 10.00\nP_50 5.00\nP_146 None\n"},
      {2017, {{"O38", 0}, {"O39", 7}, {"O31", 3}}, "P_55 P_56 P_57",
       "http://crd.gov.pl/wzor/2017/12/20/4845/ PIT-36L PIT36L (14) 1-0E 14\n"
       "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenia Zalaczniki\nP_55 0.00\nP_56 None\nP_57 0.00\n"},
      {2016, {{"O38", 0}, {"O39", 7}}, "P_56 P_57",
       "http://crd.gov.pl/wzor/2016/07/18/3389/ PIT-36L PIT36L (12) 1-0E 12\n"
       "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenia Zalaczniki\nP_56 None\nP_57 7.00\n"},
      {2015, {{"K05", 1}, {"K06", 2}}, "P_102 P_103",
       "http://crd.gov.pl/wzor/2016/01/07/3064/ PIT-36L PIT36L (11) 1-0E 11\n"
       "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenie1 Pouczenie2 Zalaczniki\nP_102 2\nP_103 None\n"},
      {2014, {{"O38", 0}, {"O39", 7}, {"K05", 1}}, "P_53 P_54 P_102",
       "http://crd.gov.pl/wzor/2014/12/12/1925/ PIT-36L PIT36L (10) 1-0E 10\n"
       "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenie1 Pouczenie2 Zalaczniki\nP_53 None\nP_54 7.00\nP_102 1\n"},
      {2013, {{"O38", 4}, {"N06", 9}}, "P_49 P_54 P_55",
       "http://crd.gov.pl/wzor/2013/11/25/1385/ PIT-36L PIT36L (9) 1-0E 9\n"
       "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenie1 Pouczenie2 Pouczenie3 Zalaczniki\n"
       "P_49 9\nP_54 4.00\nP_55 None\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Blank(c.year);
    Set("K01", 1);
    for (const auto& [name, value] : c.amounts) Set(name, value);
    // A PIT/B row, and a PIT/BR row that only 2016 on embed.
    Row('3', 1, {{"I01", "SKLEP"}, {"D03", "5260001246"}, {"I02", "KRAKÓW"}, {"O01", "100.00"}});
    Row('8', 1, {{"K01", "1"}});
    const std::string read = Written(std::string(kHead) + "for n in '" + c.elements +
                                     "'.split(): print(n, val(n))\n");
    EXPECT_EQ(read, c.expected);
  }
}

// The subject of 2015 without the "etd:" prefix, the instructions' texts of
// 2013 and 2015, the PIT/B of each year (the return's totals in its only
// one, 2017 ending with its marks) and the PIT/BR only from 2016.
TEST_F(Pit36LXmlOld, TheSubjectTheInstructionsAndTheAttachmentsOfTheOlderYears) {
  const struct {
    int year;
    const char* subject;
    const char* instruction;
    const char* attachments;
  } cases[] = {
      {2013, "etd:NIP etd:ImiePierwsze etd:Nazwisko etd:DataUrodzenia",
       "W przypadku niewpłacenia w obowiązujących terminach kwot z poz.56",
       "zb36l: PIT/B (12) 1-0E 12 P_55"},
      {2015, "NIP ImiePierwsze Nazwisko DataUrodzenia", "W przypadku niewpłacenia w obowiązujących terminach kwot z poz. 55",
       "zb36l: PIT/B (14) 1-0E 14 P_55"},
      {2016, "etd:NIP etd:ImiePierwsze etd:Nazwisko etd:DataUrodzenia", "",
       "zb36l: PIT/B (14) 2-0E 14 P_55 | zbr36l: PIT/BR (1) P_21_1 P_D"},
      {2017, "etd:NIP etd:ImiePierwsze etd:Nazwisko etd:DataUrodzenia", "",
       "zb36l: PIT/B (15) 1-0E 15 P_58 | zbr36l: PITBR (2) P_25 P_D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Blank(c.year);
    Set("K01", 1);
    Row('3', 1, {{"I01", "SKLEP"}, {"D03", "5260001246"}, {"I02", "KRAKÓW"}, {"O01", "100.00"}, {"A02", "T"}});
    Row('8', 1, {{"K01", "1"}, {"A03", "T"}, {"A05", "T"}, {"I01", "INSTYTUT"}, {"G01", "POLSKA"}, {"F06", "Warszawa"}});
    WriteReturn();
    const std::string file = Export();
    ASSERT_FALSE(file.empty()) << AllShots();
    std::string text;
    ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + PathOf(file) + "' 2>&1", &text), 0) << text;
    // The raw tags: the prefixes as written.
    const std::string script = dir->file("raw.py");
    quiltest::WriteFile(script,
                        "import re, sys\n"
                        "t = open(sys.argv[1], encoding='utf-8').read()\n"
                        "o = t[t.index('<OsobaFizyczna>'):t.index('</OsobaFizyczna>')]\n"
                        "print(' '.join(re.findall(r'<([\\w:]+)>', o)[1:]))\n"
                        "m = re.search(r'<Pouczenie1>([^<]*)', t)\n"
                        "print(m.group(1).split(',')[0] if m else '')\n"
                        "parts = []\n"
                        "for a in [m.group(0) for m in re.finditer(r'<(\\w+:)?Zalacznik_PIT_BR?\\b.*?</(\\w+:)?Zalacznik_PIT_BR?>', t, re.S)]:\n"
                        "  p = re.search(r'<(\\w+:)PozycjeSzczegolowe', a).group(1)\n"
                        "  k = re.search(r'kodSystemowy=\"([^\"]*)\"(?: wersjaSchemy=\"([^\"]*)\")?', a)\n"
                        "  w = re.search(r'WariantFormularza>(\\d+)<', a)\n"
                        "  tags = re.findall(r'<' + p + r'(P_\\w+)', a)\n"
                        "  if 'PIT_BR' in a[:60]:\n"
                        "    parts.append(p + ' ' + k.group(1) + ' ' + [x for x in tags if x.startswith('P_2')][-1] + ' ' + "
                        "('P_D' if 'P_D' in tags else ''))\n"
                        "  else:\n"
                        "    parts.append(p + ' ' + k.group(1) + ' ' + k.group(2) + ' ' + w.group(1) + ' ' + tags[-1])\n"
                        "print(' | '.join(parts))\n");
    std::string out;
    ASSERT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + PathOf(file) + "' 2>&1", &out), 0) << out;
    EXPECT_EQ(out, std::string(c.subject) + "\n" + c.instruction + "\n" + c.attachments + "\n");
  }
}

// 2018: one PIT/B (16) per row, the return's business amounts only in the
// one whose count is K01.
TEST_F(Pit36LXmlOld, The2018PitBIsOnePerRowWithTheTotalsInTheLast) {
  Blank(2018);
  Set("K01", 3);
  Set("O01", 300.00);
  Set("O02", 100.00);
  Set("O03", 200.00);
  for (int i = 1; i <= 3; ++i)
    Row('3', i, {{"I01", "SKLEP " + std::to_string(i)}, {"I02", "KRAKÓW"}, {"O01", "100.00"}});
  const std::string read = Written(
      "z = root.find(q('Zalaczniki'))\n"
      "for b in z:\n"
      "  bns = b.tag[1:b.tag.index('}')]\n"
      "  p = b.find('{' + bns + '}PozycjeSzczegolowe')\n"
      "  print(bns[-25:], [c.tag[c.tag.index('}') + 1:] for c in p if c.tag.endswith(('P_3','P_7','P_52','P_55'))])\n");
  EXPECT_EQ(read,
            "mf/2018/11/30/eD/PITB36L/ ['P_3', 'P_7']\n"
            "mf/2018/11/30/eD/PITB36L/ ['P_3', 'P_7']\n"
            "mf/2018/11/30/eD/PITB36L/ ['P_3', 'P_7', 'P_52', 'P_55']\n");
}

// PIT-36LS of 2018: its own name, codes and register kind 23; once the file
// is sent (its receipt not fetched yet) the next export is a correction in
// a row of its own, the sent row kept with its reference.
TEST_F(Pit36LXmlOld, APit36LSReturnIsKind23AndASentFileIsNeverReused) {
  Blank(2018, kPit36LSForm);
  Set("A06", "T");
  Set("L03", 2015);
  Set("O36", 50);
  const std::string read = Written(std::string(kHead) +
                                   "for n in ['P_11','P_11B','P_12_2','P_26','P_29']: print(n, val(n))\n");
  EXPECT_EQ(read,
            "http://crd.gov.pl/wzor/2018/12/10/6352/ PIT-36LS PT36LS (15) 1-0E 15\n"
            "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenia\n"
            "P_11 None\nP_11B 1\nP_12_2 2015\nP_26 50.00\nP_29 None\n");
  EXPECT_TRUE(pit36ltest::fs::exists(PathOf("PIT-36LS 2018(0) KOWALSKI JAN.xml")));
  DbfTable* reg = EFilingRegisterBinding.table;
  ASSERT_EQ(d4go(reg, 1), 0);
  f4assign(BoundField(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(BoundField(&EFilingRegisterBinding, "NRF"), "REF-23");
  d4write(reg, 1);
  d4flush(reg);
  Key('T');  // "Czy wyeksportować jako korektę?"
  EXPECT_EQ(Export(), "PIT-36LS 2018(1) KOWALSKI JAN.xml");
  EXPECT_EQ(Register("KDE,ROK,NRK,CEL,WYS,NRF"),
            (std::vector<std::string>{"23|2018|0|1|T|REF-23", "23|2018|1|2||"}));
  EXPECT_EQ(Rows("Q5PDRR.DBF", "N49").back(), "2");
}

// The PIT/B remarks of sixty rows of 70 characters each stop before the
// piece that would pass 3,499 characters: no piece is cut.
TEST_F(Pit36LXmlOld, ThePitBRemarksTakeWholePiecesOnly) {
  Blank(2021);
  Set("K01", 60);
  for (int i = 1; i <= 60; ++i) {
    char text[80];
    std::snprintf(text, sizeof text, "UWAGA %02d %s", i, std::string(61, 'X').c_str());
    Row('3', i, {{"I14", text}});
  }
  const std::string read = Written(
      "b = root.find(q('Zalaczniki'))[0]\n"
      "bns = b.tag[1:b.tag.index('}')]\n"
      "t = b.find('{' + bns + '}PozycjeSzczegolowe').find('{' + bns + '}P_35').text\n"
      "pieces = t.split(' ')\n"
      "print(len(t) <= 3499, all(len(p) == 61 and p == 'X' * 61 for p in pieces[2::3]), pieces[-3:-1])\n");
  // A piece is "UWAGA nn" and the 61 characters: 70 with its blank, 49 fit.
  EXPECT_EQ(read, "True True ['UWAGA', '49']\n");
}

// A file a full disk cuts short (a process allowed 1,000 bytes a file) is
// told and reported as not written: the export answers -1, no file stands
// under its name, the register has no row and N49 keeps its number; for a
// PIT-36L of 2021 (kind 15) and a PIT-36LS of 2018 (kind 23).
TEST_F(Pit36LXmlOld, AFileCutShortByAFullDiskIsNeitherKeptNorRegistered) {
  struct Case {
    int year;
    char form;
  };
  for (const Case c : {Case{2021, kPit36LForm}, Case{2018, kPit36LSForm}}) {
    SCOPED_TRACE(c.year);
    Blank(c.year, c.form);
    Set("O01", 150000.00);
    Set("O03", 90000.00);
    WriteReturn();
    const std::string n49 = Rows("Q5PDRR.DBF", "N49").back();
    const std::vector<std::string> before = Files();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{1000, 1000};
      setrlimit(RLIMIT_FSIZE, &limit);
      RunScreen([&] { result = WritePit36LXml(work->variant, 1); });
      const bool told = ui->all().find("Błąd zapisu na dysk lub brak miejsca na dysku.") != std::string::npos;
      _exit(result != -1 ? 3 : !told ? 4 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Register("KDE,ROK"), std::vector<std::string>{});
    EXPECT_EQ(Rows("Q5PDRR.DBF", "N49").back(), n49);
  }
}

// A PIT/BR row that names no person and is no person's main row (A01 and
// K01 empty), the return's only attachment: up to 2021 the attachment is
// written from the return's first PIT/BR row whoever it names; from 2022,
// where each person's attachment is written from his main row, there is
// none to write and the file has no attachments' element (never an empty
// one).
TEST_F(Pit36LXmlOld, APitBRRowNamingNoPersonLeavesNoEmptyAttachments) {
  const std::pair<int, const char*> kCases[] = {
      {2021, "Naglowek Podmiot1 PozycjeSzczegolowe Zalaczniki Pouczenia\n['Zalacznik_PIT_BR'] 2 2500.00\n"},
      {2022, "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenia\n"},
      {2023, "Naglowek Podmiot1 PozycjeSzczegolowe Pouczenia\n"},
  };
  for (const auto& [year, expected] : kCases) {
    SCOPED_TRACE(year);
    Blank(year);
    Set("K04", 1);
    Row('8', 1, {{"A01", " "}, {"K01", "0"}, {"O15", "2500.00"}});
    EXPECT_EQ(Written("print(' '.join(c.tag[c.tag.index('}') + 1:] for c in root))\n"
                      "z = root.find(q('Zalaczniki'))\n"
                      "if z is not None:\n"
                      "  r = z[0]\n"
                      "  rq = lambda n: r.tag[:r.tag.index('}') + 1] + n\n"
                      "  p = r.find(rq('PozycjeSzczegolowe'))\n"
                      "  print([c.tag[c.tag.index('}') + 1:] for c in z], p.find(rq('P_9')).text, "
                      "p.find(rq('P_42')).text)\n"),
              expected);
  }
}

}  // namespace
