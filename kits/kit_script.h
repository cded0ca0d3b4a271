// What the stand-in kits share: the folder of the kit's own library file
// (where its script and trace lie) and the conversions between the UTF-8 of
// the scripts and traces and the Windows code page the kits speak.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace kitscript {

// The folder of this library: the mapping of the process that holds this
// very function (each kit has its own copy, hidden in its library).
inline std::string KitFolder() {
  std::ifstream maps("/proc/self/maps");
  auto self = reinterpret_cast<uintptr_t>(&KitFolder);
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long long from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx", &from, &to) != 2) continue;
    if (self < from || self >= to) continue;
    std::size_t slash = line.find('/');
    if (slash == std::string::npos) return ".";
    std::string path = line.substr(slash);
    return path.substr(0, path.find_last_of('/'));
  }
  return ".";
}

struct Letter {
  const char* utf8;
  char win;
};
inline constexpr Letter kPolishLetters[] = {
    {"ą", '\xB9'}, {"ć", '\xE6'}, {"ę", '\xEA'}, {"ł", '\xB3'}, {"ń", '\xF1'}, {"ó", '\xF3'},
    {"ś", '\x9C'}, {"ź", '\x9F'}, {"ż", '\xBF'}, {"Ą", '\xA5'}, {"Ć", '\xC6'}, {"Ę", '\xCA'},
    {"Ł", '\xA3'}, {"Ń", '\xD1'}, {"Ó", '\xD3'}, {"Ś", '\x8C'}, {"Ź", '\x8F'}, {"Ż", '\xAF'},
};

// UTF-8 to the Windows code page for the Polish letters (everything else as
// it is).
inline std::string ToKitText(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    bool done = false;
    for (const auto& l : kPolishLetters) {
      std::size_t n = std::strlen(l.utf8);
      if (utf8.compare(i, n, l.utf8) == 0) {
        out += l.win;
        i += n;
        done = true;
        break;
      }
    }
    if (!done) out += utf8[i++];
  }
  return out;
}

// The other way, for the traces: the Polish letters of the Windows code
// page as UTF-8, any other high byte as "\xNN".
inline std::string FromKitText(const char* text, std::size_t size) {
  std::string out;
  for (std::size_t i = 0; i < size && text[i]; ++i) {
    char c = text[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      continue;
    }
    const char* utf8 = nullptr;
    for (const auto& l : kPolishLetters)
      if (l.win == c) utf8 = l.utf8;
    if (utf8) {
      out += utf8;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      out += hex;
    }
  }
  return out;
}

inline void Copy(char* to, std::size_t size, const std::string& from) {
  std::size_t n = from.size() < size - 1 ? from.size() : size - 1;
  std::memcpy(to, from.data(), n);
  to[n] = 0;
}

// Calls `directive` with the first word and the rest of every line of the
// script that is not blank or a comment ('#').
template <typename Fn>
void ForEachDirective(const std::string& script, Fn directive) {
  std::ifstream file(script);
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word[0] == '#') continue;
    directive(word, in);
  }
}

// The rest of a directive's line, leading blanks skipped.
inline std::string RestOfLine(std::istringstream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  return rest;
}

inline void AppendLine(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::app);
  out << text << '\n';
}

}  // namespace kitscript
