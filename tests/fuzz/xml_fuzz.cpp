// An XML file from outside (an official list, a returned declaration) read
// as a reader of the program would: loaded, then walked element by element
// with the names the document itself uses, every attribute and content
// read with each reader, into buffers of exactly the size given so that a
// byte written past one shows at once.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/io/xml_reader.h"
#include "env/program/environment.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kMaxDepth = 6;
constexpr int kMaxNames = 8;
constexpr int kMaxSiblings = 8;
constexpr int kMaxSearches = 120;
constexpr int kMaxElements = 40;

// The names of elements and attributes that occur in the text (whatever
// the reader makes of the markup), with and without their prefix.
struct Names {
  std::vector<std::string> elements, attributes;
};

bool NameByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
         c == '-' || c == '.' || c >= 0x80;
}

Names Collect(const uint8_t* d, std::size_t n) {
  std::set<std::string> elements, attributes;
  for (std::size_t i = 0; i < n; ++i) {
    bool element = d[i] == '<', attribute = d[i] == ' ' || d[i] == '\t' || d[i] == '\n';
    if (!element && !attribute) continue;
    std::size_t j = i + 1;
    while (j < n && j - i <= 40 && NameByte(d[j])) ++j;
    if (j == i + 1) continue;
    std::string name(reinterpret_cast<const char*>(d + i + 1), j - i - 1);
    if (element && elements.size() < kMaxNames) {
      elements.insert(name);
    } else if (attribute && j < n && d[j] == '=' && attributes.size() < kMaxNames) {
      attributes.insert(name);
    }
  }
  Names out{{elements.begin(), elements.end()}, {attributes.begin(), attributes.end()}};
  if (out.elements.empty()) out.elements.push_back("a");
  return out;
}

// A table of one record that XmlGetContentFld fills: fields of each type.
struct FieldTable {
  DbfTable table{};
  DbfField fields[6]{};
  std::vector<char> record;
  FieldTable(EngineSettings* s) {
    struct {
      const char* name;
      char type;
      uint32_t length;
      int32_t decimals;
    } kinds[] = {{"NAZWA", 'C', 40, 0}, {"FLAGA", 'C', 1, 0}, {"KWOTA", 'N', 12, 2},
                 {"ILOSC", 'F', 5, 0},  {"DATA", 'D', 8, 0},  {"DLUGI", 'C', 300, 0}};
    uint32_t offset = 1;
    for (int i = 0; i < 6; ++i) {
      std::snprintf(fields[i].name, sizeof fields[i].name, "%s", kinds[i].name);
      fields[i].type = kinds[i].type;
      fields[i].length = kinds[i].length;
      fields[i].decimals = kinds[i].decimals;
      fields[i].offset = offset;
      fields[i].table = &table;
      offset += kinds[i].length;
    }
    record.assign(offset, ' ');
    table.record = record.data();
    table.recordWidth = offset;
    table.fields = fields;
    table.fieldCount = 6;
    table.settings = s;
  }
};

// A buffer of exactly `size` bytes on the heap.
struct Exact {
  explicit Exact(std::size_t size) : p(static_cast<char*>(std::malloc(size ? size : 1))) {}
  ~Exact() { std::free(p); }
  char* p;
};

// Each reader scans from its cursor on: the walk is bounded by the number
// of elements read and of searches, so that a large document stays quick.
class Walker {
 public:
  Walker(const Names& names, FieldTable& fields) : names_(names), fields_(fields) {}

  void Element(const XmlCursor* c) {
    for (const std::string& a : names_.attributes)
      for (int size : {1, 6, 256}) {
        Exact out(static_cast<std::size_t>(size));
        if (XmlGetAttr(c, a.c_str(), out.p, size)) fuzz::Keep(static_cast<long>(std::strlen(out.p)));
      }
    for (int size : {1, 300}) {
      Exact out(static_cast<std::size_t>(size));
      XmlGetContentStr(c, out.p, size);
      fuzz::Keep(static_cast<long>(std::strlen(out.p)));
    }
    int i = 0;
    double d = 0;
    Exact date(8);
    char flag = 0;
    fuzz::Keep(XmlGetContentInt(c, &i));
    fuzz::Keep(i);
    fuzz::Keep(XmlGetContentDbl(c, &d));
    fuzz::Keep(d > 0);
    fuzz::Keep(XmlGetContentDate(c, date.p));
    fuzz::Keep(XmlGetContentBool(c, &flag));
    fuzz::Keep(flag);
    // One field of each kind in turn, and the flag form.
    fuzz::Keep(XmlGetContentFld(c, &fields_.fields[elements_ % 6], 0));
    fuzz::Keep(XmlGetContentFld(c, &fields_.fields[1], kXmlFldBool));
  }

  void Children(const XmlCursor* parent, int depth) {
    if (depth > kMaxDepth) return;
    for (const std::string& name : names_.elements)
      for (int flags : {0, kXmlNoPrefix}) {
        if (++searches_ > kMaxSearches || elements_ >= kMaxElements) return;
        XmlCursor c;
        if (!XmlFindFirst(parent, name.c_str(), &c, flags)) continue;
        int siblings = 0;
        do {
          if (++elements_ > kMaxElements) return;
          Element(&c);
          Children(&c, depth + 1);
        } while (++siblings < kMaxSiblings && XmlFindNext(&c));
      }
  }

  // The finding readers, straight from the root.
  void Finders(const XmlCursor* root) {
    const std::string& name = names_.elements.front();
    char text[64];
    int i;
    double d;
    char date[8], flag;
    for (int flags : {0, kXmlNoPrefix}) {
      fuzz::Keep(XmlFindContentStr(root, name.c_str(), text, sizeof text, flags));
      fuzz::Keep(XmlFindContentInt(root, name.c_str(), &i, flags));
      fuzz::Keep(XmlFindContentDbl(root, name.c_str(), &d, flags));
      fuzz::Keep(XmlFindContentDate(root, name.c_str(), date, flags));
      fuzz::Keep(XmlFindContentBool(root, name.c_str(), &flag, flags));
      fuzz::Keep(XmlFindContentFld(root, name.c_str(), &fields_.fields[2], flags));
    }
  }

 private:
  const Names& names_;
  FieldTable& fields_;
  int searches_ = 0;
  int elements_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Environment* env = fuzz::Start();
  fuzz::TrimLog();
  fuzz::WriteBytes("in.xml", data, size);
  XmlCursor root;
  if (!XmlParseLoad(&root, "in.xml")) return 0;
  Names names = Collect(data, size);
  FieldTable fields(&env->engineSettings);
  Walker walker(names, fields);
  walker.Children(&root, 0);
  walker.Finders(&root);
  XmlParseFree(&root);
  env->engineSettings.errorCode = 0;
  return 0;
}
