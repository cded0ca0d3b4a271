// rcgen <resource folder> [<more folders>...] <symbol> <output.cpp>
//
// Reads the resource sources of one deliverable and writes a C++ file that
// defines `const ResourceDirectory <symbol>`.  Further folders (the
// generated resources of the build) join the first one as if their files
// stood in it; the directory is named after the first.  Sources, by file name:
//   NNNN-any.msg  or  NNNN/any.msg   message table number NNNN; all .msg
//                                    files of one number are joined in name
//                                    order.  Lines:  id "text"  (C escapes,
//                                    UTF-8); blank lines and # lines skipped.
//   NNNN-any.txt                     text, UTF-8 converted to the code page
//   NNNN-any.bin                     raw bytes
//   NNNN-any.page                    a fixed page: the first line "page W H",
//                                    then at most H lines of at most W
//                                    characters (UTF-8), each padded with
//                                    blanks to W, missing lines blank; W x H
//                                    bytes without line ends
//   NNNN-any.slots                   a slot-position table: the first line
//                                    "slots N", then lines "n row column"
//                                    (n from 1 to N); 2N bytes, a slot not
//                                    listed 0, 0; # lines skipped
// A message table is a 16-bit total size, then entries of a 16-bit id and the
// NUL-terminated text in the program code page, all little-endian.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage_data.h"

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

static int g_errors = 0;

static void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
  ++g_errors;
}

static Bytes ToCodePage(const std::string& s, const std::string& where) {
  Bytes out;
  for (std::size_t i = 0; i < s.size();) {
    char32_t u = quil::cp::DecodeUtf8(s.data(), s.size(), i);
    int c = u == 0xFFFFFFFF ? -1 : quil::cp::FromUnicode(u);
    if (c < 0) {
      Fail(where, "character not in the program code page");
      continue;
    }
    out.push_back(static_cast<unsigned char>(c));
  }
  return out;
}

static std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Parses a quoted text with C escapes; returns false on a syntax error.
static bool ParseQuoted(const std::string& line, std::size_t pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  for (std::size_t i = pos + 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      for (std::size_t k = i + 1; k < line.size(); ++k)
        if (line[k] != ' ' && line[k] != '\t' && line[k] != '\r') return false;
      return true;
    }
    if (c != '\\') { out += c; continue; }
    if (++i >= line.size()) return false;
    switch (line[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'x': {
        if (i + 2 >= line.size()) return false;
        out += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return false;
}

static void AddMessages(const fs::path& p, Bytes& table, std::map<unsigned, std::string>& seen) {
  std::istringstream in(ReadFile(p));
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = p.string() + ":" + std::to_string(lineNo);
    std::size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string::npos || line[i] == '#') continue;
    std::size_t j = i;
    while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
    if (j == i) { Fail(where, "expected a message id"); continue; }
    unsigned long id = std::stoul(line.substr(i, j - i));
    if (id == 0 || id > 65534) { Fail(where, "message id out of range"); continue; }
    j = line.find_first_not_of(" \t", j);
    std::string text;
    if (j == std::string::npos || !ParseQuoted(line, j, text)) { Fail(where, "expected a quoted text"); continue; }
    if (!seen.emplace(id, where).second) { Fail(where, "message id already used at " + seen[id]); continue; }
    Bytes cp = ToCodePage(text, where);
    table.push_back(id & 0xFF);
    table.push_back(id >> 8);
    table.insert(table.end(), cp.begin(), cp.end());
    table.push_back(0);
  }
}

// The lines of a file, without their CR; lines starting with '#' and blank
// lines are dropped when `skipComments` is set.
static std::vector<std::string> Lines(const std::string& text, bool skipComments) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (skipComments) {
      std::size_t i = line.find_first_not_of(" \t");
      if (i == std::string::npos || line[i] == '#') continue;
    }
    out.push_back(line);
  }
  return out;
}

static Bytes FixedPage(const fs::path& p) {
  std::vector<std::string> lines = Lines(ReadFile(p), false);
  int width = 0, rows = 0;
  if (lines.empty() || std::sscanf(lines[0].c_str(), "page %d %d", &width, &rows) != 2 || width <= 0 || rows <= 0) {
    Fail(p.string(), "expected \"page <width> <rows>\" on the first line");
    return {};
  }
  if (static_cast<int>(lines.size()) - 1 > rows) Fail(p.string(), "more lines than the page has rows");
  Bytes out(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), ' ');
  for (int r = 0; r < rows && r + 1 < static_cast<int>(lines.size()); ++r) {
    std::string where = p.string() + ":" + std::to_string(r + 2);
    Bytes cp = ToCodePage(lines[static_cast<std::size_t>(r + 1)], where);
    if (static_cast<int>(cp.size()) > width) Fail(where, "line longer than the page");
    std::copy_n(cp.begin(), std::min(cp.size(), static_cast<std::size_t>(width)),
                out.begin() + static_cast<std::ptrdiff_t>(r) * width);
  }
  return out;
}

static Bytes SlotTable(const fs::path& p) {
  std::vector<std::string> lines = Lines(ReadFile(p), true);
  int count = 0;
  if (lines.empty() || std::sscanf(lines[0].c_str(), "slots %d", &count) != 1 || count <= 0 || count > 1000) {
    Fail(p.string(), "expected \"slots <count>\" on the first line");
    return {};
  }
  Bytes out(static_cast<std::size_t>(count) * 2, 0);
  std::vector<bool> given(static_cast<std::size_t>(count) + 1, false);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int n = 0, row = 0, col = 0;
    std::string where = p.string() + ": slot line " + std::to_string(i);
    if (std::sscanf(lines[i].c_str(), "%d %d %d", &n, &row, &col) != 3) { Fail(where, "expected \"n row column\""); continue; }
    if (n < 1 || n > count) { Fail(where, "slot number out of range"); continue; }
    if (row < 0 || row > 255 || col < 0 || col > 255) { Fail(where, "row or column out of range"); continue; }
    if (given[static_cast<std::size_t>(n)]) { Fail(where, "slot given twice"); continue; }
    given[static_cast<std::size_t>(n)] = true;
    out[static_cast<std::size_t>(n - 1) * 2] = static_cast<unsigned char>(row);
    out[static_cast<std::size_t>(n - 1) * 2 + 1] = static_cast<unsigned char>(col);
  }
  return out;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: rcgen <folder> [<folder>...] <symbol> <output.cpp>\n");
    return 2;
  }
  fs::path dir = argv[1];
  std::string symbol = argv[argc - 2];
  const char* output = argv[argc - 1];
  std::map<int, std::vector<fs::path>> messageFiles;
  std::map<int, Bytes> resources;

  // Each file with its name below its folder, in the order of those names.
  std::vector<std::pair<fs::path, fs::path>> files;
  for (int a = 1; a < argc - 2; ++a) {
    fs::path top = argv[a];
    if (fs::exists(top))
      for (auto& e : fs::recursive_directory_iterator(top))
        // Lexically: a file that links to another folder's resource keeps
        // the name it has here.
        if (e.is_regular_file()) files.emplace_back(e.path().lexically_relative(top), e.path());
  }
  std::sort(files.begin(), files.end());

  for (const auto& [rel, f] : files) {
    std::string first = rel.begin()->string();
    std::size_t n = 0;
    while (n < first.size() && std::isdigit(static_cast<unsigned char>(first[n]))) ++n;
    if (n == 0) { Fail(f.string(), "resource file name must start with its number"); continue; }
    int id = std::stoi(first.substr(0, n));
    std::string ext = f.extension().string();
    if (ext == ".msg") {
      messageFiles[id].push_back(f);
    } else if (ext == ".txt") {
      if (resources.count(id)) Fail(f.string(), "resource number used twice");
      resources[id] = ToCodePage(ReadFile(f), f.string());
    } else if (ext == ".bin") {
      if (resources.count(id)) Fail(f.string(), "resource number used twice");
      std::string raw = ReadFile(f);
      resources[id] = Bytes(raw.begin(), raw.end());
    } else if (ext == ".page" || ext == ".slots") {
      if (resources.count(id)) Fail(f.string(), "resource number used twice");
      resources[id] = ext == ".page" ? FixedPage(f) : SlotTable(f);
    } else if (ext != ".md") {
      Fail(f.string(), "unknown resource kind");
    }
  }
  for (auto& [id, list] : messageFiles) {
    if (resources.count(id)) Fail(list.front().string(), "resource number used twice");
    Bytes table{0, 0};
    std::map<unsigned, std::string> seen;
    for (const auto& f : list) AddMessages(f, table, seen);
    if (table.size() > 65535) Fail(list.front().string(), "message table larger than 65535 bytes");
    table[0] = table.size() & 0xFF;
    table[1] = (table.size() >> 8) & 0xFF;
    resources[id] = table;
  }
  if (g_errors) return 1;

  std::ostringstream o;
  o << "// Generated by rcgen from " << dir.filename().string() << "; do not edit.\n";
  o << "#include \"env/text/resource_dir.h\"\n\nnamespace {\n";
  for (auto& [id, bytes] : resources) {
    o << "const unsigned char r" << id << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) o << (i % 24 ? "" : "\n") << int(bytes[i]) << ",";
    o << "0};\n";
  }
  o << "const ResourceEntry entries[] = {\n";
  for (auto& [id, bytes] : resources) o << "  {" << id << ", r" << id << ", " << bytes.size() << "u},\n";
  o << "  {0, nullptr, 0u}};\n}  // namespace\n\n";
  o << "extern const ResourceDirectory " << symbol << ";\n";
  o << "const ResourceDirectory " << symbol << " = {\"" << dir.filename().string() << "\", entries, "
    << resources.size() << "};\n";
  std::string text = o.str();
  // Write only when changed, so that unchanged resources rebuild nothing.
  if (fs::exists(output) && ReadFile(output) == text) return 0;
  std::ofstream out(output, std::ios::binary);
  out << text;
  return out ? 0 : 1;
}
