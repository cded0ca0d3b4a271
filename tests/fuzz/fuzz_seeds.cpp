// fuzz_seeds FOLDER
// Writes the seed inputs of the fuzz targets into FOLDER/dbf, xml, archive,
// pcx and keys: small valid files made with the system's own writers where
// it has them (tables and indexes by the engine, archives by Compress2, an
// XML file by the XML writer), and by hand where it has none (pictures, key
// sequences, XML that the writer never produces).  Exits 1 when a writer
// fails.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/compress.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/text/codepage.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// Absolute path set once in main; the makers change the current folder as they work, so a relative
// path here would lead elsewhere.
fs::path g_out;
// Exit status of main. A failure only sets it, so the remaining seeds are still made.
int g_failed = 0;

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_seeds: %s\n", what);
  g_failed = 1;
}

// Writes one input into the target's folder, creating the folder when needed; a second seed with
// the same target and name replaces the first.
void Seed(const char* target, const std::string& name, const std::string& bytes) {
  fs::path dir = g_out / target;
  fs::create_directories(dir);
  std::ofstream((dir / name).string(), std::ios::binary) << bytes;
}

// A file that can't be opened gives an empty string, which TableSeed takes as a missing file.
// Relative paths are looked up in the folder last entered with EnterCleanFolder.
std::string Read(const fs::path& path) {
  std::ifstream f(path.string(), std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Low byte first: 329 (0x0149) becomes 49 01. The braces build the string from a list of
// characters, so zero bytes are kept.
std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// ---------------------------------------------------------------- tables

const DbfFieldInfo kFields[] = {{"NAZWA", 'C', 20, 0}, {"KWOTA", 'N', 10, 2}, {"DATA", 'D', 8, 0},
                                {"ZNAK", 'L', 1, 0},   {"ILOSC", 'F', 8, 3},  {nullptr, 0, 0, 0}};

// Character, descending numeric, filtered date, a compound key and a
// unique tag: each key type and tag kind the engine writes.
const DbfTagInfo kTags[] = {
    {"NAZWA", "UPPER(NAZWA)", nullptr, 0, 0},
    {"KWOTA", "KWOTA", nullptr, 0, 10},
    {"DATA", "DATA", "KWOTA > 0", 0, 0},
    {"DATNAZ", "DTOS(DATA)+NAZWA", ".NOT.DELETED()", 0, 0},
    {"JEDEN", "STR(KWOTA,10,2)+LEFT(NAZWA,5)", nullptr, kDbfUniqueSkipped, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

// A table of `count` records with national letters, negative amounts,
// blank dates and some deleted records, with or without its index; the
// seed is the target's input: options, the table's length, table, index.
void TableSeed(const std::string& seedName, int count, bool withIndex, int options) {
  // The table is always named FZ, so files left by the previous call have to go first; otherwise
  // an old FZ.MDX could stand beside a table made without an index.
  fuzz::EnterCleanFolder("table");
  Environment* env = EnvCurrent();
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  s->exclusive = 1;
  DbfTable* t = d4create(s, "FZ", kFields, withIndex ? kTags : nullptr);
  if (!t) {
    Fail("d4create failed");
    d4init_undo(s);
    return;
  }
  static const char* const kNames[] = {"Łukasz", "łódź", "Anna", "Zenon", "żaba", "Źdźbło", "Ćma", "Órka", "9 lat"};
  // Seeded with the record count, so a table's content depends on its size alone: both 20-record
  // tables hold the same records, one with an index and one without.
  std::mt19937 rng(static_cast<unsigned>(count));
  for (int r = 0; r < count; ++r) {
    d4append_start(t, 0);
    d4blank(t);
    // The record number keeps the names distinct although only nine are drawn from. The source
    // text is UTF-8 and is converted before it is stored.
    std::string name = Utf8ToCodePage(std::string(kNames[rng() % 9]) + " " + std::to_string(r));
    f4assign(d4field(t, "NAZWA"), name.c_str());
    // Amounts run from -500.00 to 1499.99: a draw of 12345 gives -37655, stored as -376.55. The
    // cast comes before the subtraction because the generator's numbers are unsigned and would
    // wrap instead of going negative. About a quarter are not above zero and so fail the DATA
    // tag's filter.
    f4assign_double(d4field(t, "KWOTA"), (static_cast<int>(rng() % 200000) - 50000) / 100.0);
    // About one record in eight keeps the empty date left by d4blank.
    if (rng() % 8) {
      char date[9];
      // Days stop at 28 so that the date exists in every month; eight digits and the ending zero
      // fill the buffer exactly.
      std::snprintf(date, sizeof date, "%04d%02d%02d", static_cast<int>(1995 + rng() % 30),
                    static_cast<int>(1 + rng() % 12), static_cast<int>(1 + rng() % 28));
      f4assign(d4field(t, "DATA"), date);
    }
    f4assign(d4field(t, "ZNAK"), rng() % 2 ? "T" : "F");
    f4assign_double(d4field(t, "ILOSC"), (rng() % 100000) / 1000.0);
    // Marked before d4append, so the record is already deleted when it is added and the
    // .NOT.DELETED() filter sees it that way.
    if (rng() % 7 == 0) d4delete(t);
    if (d4append(t) != 0) Fail("d4append failed");
  }
  // The files are read back only after the close, when the engine has finished writing them.
  if (d4close(t) != 0) Fail("d4close failed");
  d4init_undo(s);
  std::string dbf = Read("FZ.DBF");
  std::string mdx = withIndex ? Read("FZ.MDX") : "";
  if (dbf.empty() || (withIndex && mdx.empty())) Fail("the table's files are missing");
  // The layout has to match what the dbf target takes apart: byte 0 holds the options (1
  // exclusive, 2 read-only), bytes 1 to 4 the table's length, and whatever follows the table is
  // the index. Without an index nothing follows, and the target then removes its FZ.MDX.
  Seed("dbf", seedName, std::string(1, static_cast<char>(options)) + Le32(static_cast<unsigned>(dbf.size())) + dbf + mdx);
}

// ---------------------------------------------------------------- XML

void XmlSeeds() {
  fuzz::EnterCleanFolder("xml");
  // The writer's own output: nesting, attributes, escaped texts, national
  // letters, numbers and dates.
  if (XmlOpen("out.xml") != 1) {
    Fail("XmlOpen failed");
    return;
  }
  XmlElement(0, kXmlOpenTag, "tns:JPK xmlns:tns=\"http://jpk.mf.gov.pl/wzor/2022/02/17/02171/\" xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/06/08/eD/DefinicjeTypy/\"");
  XmlElement(1, kXmlOpenTag, "tns:Naglowek");
  XmlString(2, "tns:KodFormularza kodSystemowy=\"JPK_PKPIR (3)\" wersjaSchemy=\"1-0\"", "JPK_PKPIR", 0);
  XmlString(2, "tns:DataOd", "2025-03-01", 0);
  XmlString(2, "tns:DataDo", "2025-03-31", 0);
  // A closing call passes 0 and the bare name, without the attributes given when the element was
  // opened, at the same level.
  XmlElement(1, 0, "tns:Naglowek");
  XmlElement(1, kXmlOpenTag, "tns:Podmiot1");
  XmlString(2, "etd:NIP", "5260250274", 0);
  XmlString(2, "etd:PelnaNazwa", Utf8ToCodePage("Zakład \"Łąka\" & syn <Żółć>").c_str(), 0);
  XmlElement(1, 0, "tns:Podmiot1");
  for (int i = 1; i <= 3; ++i) {
    XmlElement(1, kXmlOpenTag, "tns:PKPIRWiersz typ=\"G\"");
    XmlString(2, "tns:K_1", std::to_string(i).c_str(), 0);
    // Gives 2025-03-11 to 2025-03-13; the pattern holds only while i is a single digit.
    std::string date = "2025-03-1" + std::to_string(i);
    XmlString(2, "tns:K_2", date.c_str(), 0);
    XmlString(2, "tns:K_7", i == 2 ? "-1234.56" : "1234.56", 0);
    XmlElement(2, kXmlEmptyTag, "tns:Pusty");
    XmlElement(1, 0, "tns:PKPIRWiersz");
  }
  XmlElement(0, 0, "tns:JPK");
  if (XmlClose() != 0) Fail("XmlClose failed");
  Seed("xml", "writer.xml", Read("out.xml"));

  // What the writer never writes: CDATA, comments, processing
  // instructions, references, single quotes, CR LF, flags, empty elements.
  Seed("xml", "features.xml",
       "<?xml version='1.0' encoding='UTF-8'?>\r\n"
       "<!-- a list -->\r\n"
       "<Lista wersja='2' data=\"2025-01-31\">\r\n"
       "  <?przetwarzanie tak?>\r\n"
       "  <Poz kod=\"1\"><Nazwa>Urz&#x105;d &#346;r&#243;dmie&#347;cie &lt;1&gt; &amp; &apos;2&apos;&#10;</Nazwa>"
       "<Aktywny>T</Aktywny><Kwota>+12.50</Kwota><Data>2024-02-29</Data></Poz>\r\n"
       "  <Poz kod=\"2\"><Nazwa><![CDATA[<b>Łódź</b> & co]]></Nazwa><Aktywny>0</Aktywny><Kwota> -3</Kwota>"
       "<Data/><Pusty></Pusty></Poz>\r\n"
       "  <Poz kod='3'><Nazwa>tekst <i>w środku</i> dalej</Nazwa><Aktywny>x</Aktywny></Poz>\r\n"
       "  <a:Poz xmlns:a=\"urn:x\"><a:Nazwa>z prefiksem</a:Nazwa></a:Poz>\r\n"
       "</Lista>\r\n");
  // A very short input with mixed content and an element nested in one of the same name, cheap to
  // mutate.
  Seed("xml", "small.xml", "<a b=\"c\">d<a>e</a></a>");
}

// ---------------------------------------------------------------- archives

void ArchiveSeeds() {
  struct File {
    const char* name;  // UTF-8, as the system names it
    std::string bytes;
  };
  std::mt19937 rng(5);
  std::string noise(5000, 0);
  for (char& c : noise) c = static_cast<char>(rng());
  std::string text = Utf8ToCodePage("Zażółć gęślą jaźń.\r\nDrugi wiersz, drugi wiersz, drugi wiersz.\r\n");
  // Needs the seed that TableSeed wrote, so the tables must be made first; if it were missing,
  // Read would return an empty string and substr would throw. Dropping 5 bytes removes the options
  // and the length and leaves the table followed by its index.
  std::string table = Read(g_out / "dbf" / "table-3.seed").substr(5);
  const std::vector<std::vector<File>> archives = {
      {{"DANE.TXT", text}},
      {{"A.TXT", text}, {"PUSTY.TXT", ""}, {"ZAŻÓŁĆ.TXT", text + text}, {"FZ.DBF", table}},
      // Enough different strings to fill the dictionary and start it anew.
      {{"SZUM.BIN", noise}},
  };
  int n = 0;
  for (const auto& files : archives) {
    // The pattern *.* packs whatever is in the current folder, so it must hold this archive's
    // files and nothing else. The archive itself is written one level up, out of the pattern's
    // reach.
    fuzz::EnterCleanFolder("archive");
    for (const File& f : files) std::ofstream(f.name, std::ios::binary) << f.bytes;
    const char* const patterns[] = {"*.*", nullptr};
    std::string out = fuzz::Folder() + "packed.arc";
    if (Compress2(patterns, Utf8ToCodePage(out).c_str(), 0) != 1) {
      Fail("Compress2 failed");
      continue;
    }
    // The number grows only on success, so after a failure the next archive takes the number the
    // failed one would have had.
    Seed("archive", "archive-" + std::to_string(++n) + ".arc", Read(out));
  }
}

// ---------------------------------------------------------------- pictures

// A 256-colour PCX file: 128-byte header, run-length coded lines (runs up
// to 63 that may cross a line's end), the mark 12 and the palette.
std::string Pcx(int width, int height, unsigned seed) {
  // Header fields sit at fixed offsets. The corners are inclusive, so a width of 330 is stored as
  // 329, and the four bytes before them stay zero for the top left corner. The bytes per line at
  // offset 66 must equal what each row adds to the pixels below, which is exactly the width.
  std::string h(128, '\0');
  h[0] = 10, h[1] = 5, h[2] = 1, h[3] = 8;
  h.replace(8, 2, Le16(static_cast<unsigned>(width - 1)));
  h.replace(10, 2, Le16(static_cast<unsigned>(height - 1)));
  h.replace(12, 2, Le16(72));
  h.replace(14, 2, Le16(72));
  h[65] = 1;
  h.replace(66, 2, Le16(static_cast<unsigned>(width)));
  h.replace(68, 2, Le16(1));
  // Every fifth row has bands of 40 equal pixels, which give long runs; the other rows change
  // quickly and give short runs or single bytes.
  std::vector<unsigned char> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(static_cast<unsigned char>(y % 5 == 0 ? (x / 40 + seed) : (x / 3 + y * 7 + seed * x)));
  std::string data;
  for (std::size_t i = 0; i < pixels.size();) {
    std::size_t run = 1;
    while (i + run < pixels.size() && run < 63 && pixels[i + run] == pixels[i]) ++run;
    // A byte of 192 or more is read as a run count, so even a single pixel that high needs a count
    // before it. A run of 40 zeros becomes 232 0, a single 200 becomes 193 200, and a single 10
    // stays 10. The limit of 63 keeps the count within one byte (255).
    if (run > 1 || pixels[i] >= 192) data += static_cast<char>(192 + run);
    data += static_cast<char>(pixels[i]);
    i += run;
  }
  std::string palette(768, '\0');
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<char>((i * 37 + seed) & 255);
  // The palette must come last: readers find it by counting 769 bytes back from the end of the
  // file, where the mark stands.
  return h + data + '\x0C' + palette;
}

void PcxSeeds() {
  // The screen value goes in as one byte before the picture. File names carry only the size, so
  // each size may appear once; the growing seed gives each picture other pixels and another
  // palette.
  struct {
    int screen, width, height;
  } pictures[] = {{0, 16, 8}, {0, 33, 5}, {0, 64, 64}, {1, 330, 3}, {2, 8, 600}, {0, 700, 2}};
  unsigned seed = 0;
  for (const auto& p : pictures)
    Seed("pcx", "logo-" + std::to_string(p.width) + "x" + std::to_string(p.height) + ".pcx",
         std::string(1, static_cast<char>(p.screen)) + Pcx(p.width, p.height, seed++));
}

// ---------------------------------------------------------------- keys

void KeySeeds() {
  // The mode becomes the first byte of the input. Some literals are split after \x1b because a hex
  // digit right behind it would be taken into the escape. The bytes come from plain literals, so a
  // zero byte inside one would cut it short.
  struct {
    int mode;
    const char* name;
    std::string bytes;
  } seeds[] = {
      {0, "arrows", "\x1b[A\x1bOB\x1b[1;2C\x1b[1;5D\x1b[1;6A\x1b[a\x1bOa"},
      {0, "editing", "\x1b[H\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6;5~\x1b[5^\x1b[1;5H"},
      {0, "functions", "\x1bOP\x1b[15~\x1b[21;2~\x1b[1;5P\x1b[1;3Q\x1bO2P\x1b[[A\x1b[11~"},
      {0, "text", "abc 123 \xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \t\r\x7f\x08\x01\x1a"},
      {0, "alt", "\x1b" "a\x1b" "1\x1b" "0\x1b[97;3u\x1b[97;5u\x1b[27;5;97~\x1b\x1b"},
      {0, "reports", "\x1b[<0;1;1M\x1b[?1;2c\x1b[I\x1b[Z\x1bOM\x1bOp\x1bOk"},
      {0, "incomplete", "x\x1b[1;5"},
      {0, "esc", "\x1b"},
      {1, "cp852", "\xa5\x86\xa9\x88\xe4\xa2\x98\xbe\xab"},
      {3, "win1250", "\xb9\xe6\xea\xb3\xf1\xf3\x9c\xbf\x9f"},
  };
  for (const auto& s : seeds) Seed("keys", std::string(s.name) + ".keys", std::string(1, static_cast<char>(s.mode)) + s.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  // Resolved before fuzz::Start, which moves the current folder to a temporary one.
  g_out = fs::absolute(argv[1]);
  fs::create_directories(g_out);
  fuzz::Start();
  TableSeed("table-0.seed", 0, true, 0);
  TableSeed("table-3.seed", 3, true, 0);
  TableSeed("table-60.seed", 60, true, 0);
  TableSeed("table-150-exclusive.seed", 150, true, 1);
  TableSeed("table-20-readonly.seed", 20, true, 2);
  TableSeed("table-20-no-index.seed", 20, false, 0);
  XmlSeeds();
  ArchiveSeeds();
  PcxSeeds();
  KeySeeds();
  return g_failed;
}
