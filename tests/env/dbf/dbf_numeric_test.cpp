// Numeric fields of every width a table may have (1 to 20 characters, 0 to
// 5 decimals): what python3-dbf writes, f4double reads as the nearest double
// of the stored text, as dbfread and python3-dbf read it; what the engine
// writes, it reads back as written and so do dbfread and python3-dbf.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "tests/env/dbf/dbf_fixture.h"

using namespace dbftest;

namespace QUIL_FILE_SCOPE {

// The nearest double of a decimal text (the reference: the standard
// library's correctly rounding reader).
double Nearest(const std::string& text) {
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_EQ(r.ec, std::errc()) << text;
  return v;
}

int SignificantDigits(const std::string& text) {
  int n = 0;
  bool started = false;
  for (char c : text)
    if (c >= '1' && c <= '9') started = true, ++n;
    else if (c == '0' && started) ++n;
  return n;
}

struct Column {
  std::string name;
  int length, decimals;
  int intWidth() const { return decimals ? length - decimals - 1 : length; }
};

// Every width and decimals a numeric field may have, up to 5 decimals.
std::vector<Column> Columns() {
  std::vector<Column> all;
  for (int length = 1; length <= 20; ++length)
    for (int decimals = 0; decimals <= 5; ++decimals)
      if (decimals == 0 || decimals <= length - 2)
        all.push_back({"N" + std::to_string(length) + "_" + std::to_string(decimals), length, decimals});
  return all;
}

// The values each column holds, one record each.  python3-dbf refuses a
// negative value whose floor has one digit more than the value (-99.9 in
// N(4,1)), so the last kind is written by the engine alone.
const char* const kKinds[] = {"largest", "mixed digits", "negative", "smallest step", "one and a step", "zero",
                              "largest negative"};
constexpr int kKindCount = 7, kPythonKinds = 6;

// The largest value of `digits` integer places: all nines, unless the
// nearest double of that rounds up to the next power of ten (more than 15
// nines); then the double just below that power, cut to the decimals.
std::string Largest(int digits, int decimals) {
  std::string nines = std::string(static_cast<std::size_t>(digits), '9');
  if (decimals) nines += "." + std::string(static_cast<std::size_t>(decimals), '9');
  const double power = std::pow(10.0, digits);
  if (Nearest(nines) < power) return nines;
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%.30f", std::nextafter(power, 0.0));
  std::string text = buffer;
  return text.substr(0, text.find('.') + (decimals ? 1 + static_cast<std::size_t>(decimals) : 0));
}

std::string Text(const Column& c, int kind) {
  const int w = c.intWidth(), d = c.decimals;
  const std::string mixed = "12345678901234567890", fraction = d ? "." + mixed.substr(0, d) : "";
  const std::string zero = d ? "0." + std::string(d, '0') : "0";
  switch (kind) {
    case 0: return Largest(w, d);
    case 1: return mixed.substr(0, w) + fraction;
    case 2: return w >= 2 ? "-" + mixed.substr(0, w - 1) + fraction : zero;
    case 3: return d ? "0." + std::string(d - 1, '0') + "1" : "1";
    case 4: return "1" + std::string(w - 1, '0') + (d ? "." + std::string(d - 1, '0') + "1" : "");
    case 5: return zero;
    default:
      // The sign takes the only integer place: -.9 in N(3,1).
      if (w == 1) return d ? "-0." + std::string(d, '9') : zero;
      return "-" + Largest(w - 1, d);
  }
}

// What numeric_fields.py read prints: per record and field, the stored text,
// dbfread's value and python3-dbf's value.
struct Seen {
  std::string stored, dbfread, pythonDbf;
};
using Readings = std::map<std::pair<int, std::string>, Seen>;

Readings ReadWithPython(const std::string& table) {
  std::string out;
  int rc = quiltest::Run("/usr/bin/python3 " + std::string(QUIL_SOURCE_DIR) + "/tests/env/dbf/numeric_fields.py read " +
                             table + " 2>&1",
                         &out);
  EXPECT_EQ(rc, 0) << out;
  Readings seen;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> part;
    std::stringstream ss(line);
    std::string item;
    while (std::getline(ss, item, '|')) part.push_back(item);
    if (part.size() != 5) {
      ADD_FAILURE() << line;
      continue;
    }
    seen[{std::stoi(part[0]), part[1]}] = {part[2], part[3], part[4]};
  }
  return seen;
}

class NumericFieldTest : public DbfTest {};


TEST_F(NumericFieldTest, WhatPython3DbfWritesReadsToTheNearestDouble) {
  // Its dBASE III tables hold up to 19 digits; 20 only its FoxPro tables.
  for (const char* kind : {"db3", "vfp"}) {
    SCOPED_TRACE(kind);
    const bool wide = std::string(kind) == "vfp";
    std::vector<Column> columns;
    for (const Column& c : Columns())
      if ((c.length == 20) == wide) columns.push_back(c);
    std::string cases;
    for (const Column& c : columns) {
      cases += c.name + " " + std::to_string(c.length) + " " + std::to_string(c.decimals);
      for (int k = 0; k < kPythonKinds; ++k) cases += " " + Text(c, k);
      cases += "\n";
    }
    quiltest::WriteFile("cases.txt", cases);
    const std::string file = wide ? "PYWIDE.DBF" : "PYNUM.DBF";
    std::string out;
    ASSERT_EQ(quiltest::Run("/usr/bin/python3 " + std::string(QUIL_SOURCE_DIR) +
                                "/tests/env/dbf/numeric_fields.py write " + file + " " + kind + " cases.txt 2>&1",
                            &out),
              0)
        << out;
    Readings seen = ReadWithPython(file);
    ASSERT_EQ(seen.size(), columns.size() * kPythonKinds);

    DbfTable* t = d4open(s, file.c_str());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(d4reccount(t), kPythonKinds);
    for (int r = 1; r <= kPythonKinds; ++r) {
      ASSERT_EQ(d4go(t, r), 0);
      for (const Column& c : columns) {
        SCOPED_TRACE(c.name + " " + kKinds[r - 1]);
        const Seen& v = seen[{r, c.name}];
        DbfField* f = d4field(t, c.name.c_str());
        ASSERT_NE(f, nullptr);
        std::string stored(f4ptr(f), f4len(f));
        EXPECT_EQ(stored.substr(stored.find_first_not_of(' ')), v.stored);
        const double read = f4double(f);
        EXPECT_EQ(read, Nearest(v.stored)) << stored;
        EXPECT_EQ(read, Nearest(v.dbfread)) << stored;
        EXPECT_EQ(read, Nearest(v.pythonDbf)) << stored;
        EXPECT_EQ(read, Nearest(Text(c, r - 1))) << "python3-dbf wrote the double of " << Text(c, r - 1);
      }
    }
    ASSERT_EQ(d4close(t), 0);
  }
}

TEST_F(NumericFieldTest, WhatTheEngineWritesReadsBackAsWritten) {
  const std::vector<Column> columns = Columns();
  std::vector<DbfFieldInfo> info;
  for (const Column& c : columns) info.push_back({c.name.c_str(), 'N', c.length, c.decimals});
  info.push_back({nullptr, 0, 0, 0});
  s->exclusive = 1;
  DbfTable* t = d4create(s, "ENGNUM", info.data(), nullptr);
  ASSERT_NE(t, nullptr);
  for (int k = 0; k < kKindCount; ++k) {
    d4blank(t);
    for (const Column& c : columns) {
      SCOPED_TRACE(c.name + " " + kKinds[k]);
      const std::string text = Text(c, k);
      DbfField* f = d4field(t, c.name.c_str());
      f4assign_double(f, Nearest(text));
      std::string stored(f4ptr(f), f4len(f));
      EXPECT_EQ(stored.find('*'), std::string::npos) << stored;
      EXPECT_EQ(f4double(f), Nearest(text)) << stored;
      // A text a double holds digit for digit is stored as it stands.
      if (SignificantDigits(text) <= 15 && text.size() <= stored.size()) {
        EXPECT_EQ(stored, std::string(stored.size() - text.size(), ' ') + text);
      }
    }
    ASSERT_EQ(AppendBuffer(t), 0);
  }
  ASSERT_EQ(d4close(t), 0);
  s->exclusive = 0;

  Readings seen = ReadWithPython("ENGNUM.DBF");
  ASSERT_EQ(seen.size(), columns.size() * kKindCount);
  for (int k = 0; k < kKindCount; ++k)
    for (const Column& c : columns) {
      SCOPED_TRACE(c.name + " " + kKinds[k]);
      const Seen& v = seen[{k + 1, c.name}];
      const double want = Nearest(Text(c, k));
      EXPECT_EQ(Nearest(v.dbfread), want) << v.stored;
      EXPECT_EQ(Nearest(v.pythonDbf), want) << v.stored;
    }
}

TEST_F(NumericFieldTest, WideFieldsKeepEveryDigit) {
  // Written with f4assign_double, stored as the text, read by f4double.
  struct Case {
    double value;
    int length, decimals;
    const char* stored;
    double read;
  } cases[] = {
      {99999999999999.5, 20, 5, "99999999999999.50000", 99999999999999.5},
      {123456789012345678.0, 18, 0, "123456789012345680", 123456789012345678.0},  // the double's digits
      {-1234567890123.25, 20, 5, "-1234567890123.25000", -1234567890123.25},
      {12345678901234.5, 20, 5, "12345678901234.50000", 12345678901234.5},
      {-999999999999999.0, 16, 0, "-999999999999999", -999999999999999.0},
      {1e19, 20, 0, "10000000000000000000", 1e19},
      {-123456789012345678.0, 19, 0, "-123456789012345680", -123456789012345678.0},
      // rounding to the decimals: halves away from zero, the rest to the nearest
      {0.125, 20, 2, "                0.13", 0.13},
      {-0.125, 20, 2, "               -0.13", -0.13},
      {5e-6, 20, 5, "             0.00001", 0.00001},
      // halves of the last decimal where a double's step is wider than it
      {123456789012345.125, 18, 2, "123456789012345.13", 123456789012345.125},
      {999999999999999.625, 18, 2, "999999999999999.63", 999999999999999.625},
      {-999999999999999.875, 19, 2, "-999999999999999.88", -999999999999999.875},
      {4503599627370497.5, 18, 0, "  4503599627370498", 4503599627370498.0},
      // rounds up to one digit more: the sign no longer fits
      {-9999999999.999999, 17, 5, "*****************", 0},
      // too wide for the field: stars, read as 0
      {1e20, 20, 0, "********************", 0},
      {-1e19, 20, 0, "********************", 0},
      {-12345678901234.25, 20, 5, "********************", 0},
      {100000000000000.0, 20, 5, "********************", 0},
  };
  std::vector<DbfFieldInfo> info;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < std::size(cases); ++i) names.push_back("V" + std::to_string(i));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    info.push_back({names[i].c_str(), 'N', cases[i].length, cases[i].decimals});
  info.push_back({nullptr, 0, 0, 0});
  DbfTable* t = d4create(s, "WIDE", info.data(), nullptr);
  ASSERT_NE(t, nullptr);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.stored);
    DbfField* f = d4field(t, names[i].c_str());
    f4assign_double(f, c.value);
    std::string stored(f4ptr(f), f4len(f));
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(f4double(f), c.read);
  }
  ASSERT_EQ(d4close(t), 0);
}

}  // namespace
