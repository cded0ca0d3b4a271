// The payroll parameters window on the headless console: the dialog of
// 2026 over a new year's store (the year table's figures shown), a negative
// value refused, the accident rate saved into ZUS option 55; the form of
// 2021 (five parental bases, parameter 54 above zero, the question on F2,
// the list of parameter 61), 2011 without the bases, and the values the
// loader replaces; every field of both layouts walked with a value typed
// into it and read back from the store of the parameter its label names;
// the stores judged by dbfread.
#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PayrollParameters : public liststest::ListsTest {
 protected:
  // " Parametry " of the payroll's Pomocnicze on the queued keys.
  void RunWindow() { RunScreen([] { PayrollMenuDispatch(9); }); }
  // The rows of a settings store by their key: "value" of its type.
  std::map<int, std::string> Store(const std::string& path) {
    std::map<int, std::string> rows;
    for (const std::string& r : DbfRows(path, "K3,TY,DO,IN,CH")) {
      std::vector<std::string> cells;
      std::size_t at = 0;
      for (;;) {
        const std::size_t bar = r.find('|', at);
        cells.push_back(r.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
      }
      if (cells.size() < 5) continue;
      const int key = std::stoi(cells[0]);
      rows[key] = cells[1] == "D" ? cells[2] : cells[1] == "I" ? cells[3] : cells[4];
    }
    return rows;
  }
  std::map<int, std::string> Payroll(int year) {
    return Store(Common("Q5PAPL" + std::to_string(year % 100) + ".DBF"));
  }
  std::map<int, std::string> Zus() { return Store(data + "/Q5PAZU.DBF"); }
  void StoreZus(double option52, double option56) {
    ASSERT_EQ(LoadZusOptions(), 0);
    ZusOptions.rateTo2018 = option52;
    ASSERT_EQ(SaveZusOptions(), 0);
    ParamTable p{};
    ASSERT_EQ(ParamOpenStore(&p, kStoreZusOptions, env->workingYear, 0), 0);
    ParamPutDouble(&p, 56, &option56);
    ASSERT_EQ(ClosePass(&p), 0);
  }
};

TEST_F(PayrollParameters, TheDialogOf2026ShowsTheYearsFiguresAndSavesTheAccidentRate) {
  SetYear(2026, "20260310");
  StoreZus(2.00, 0);
  Snap();                      // page 1
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);
  Type("-1");                  // parameter 1
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);              // "Wartość nie może być mniejsza od zera."
  Type("250");
  Key(kKeyEnter);
  Key(kKeyPgDn);               // page 2
  Snap();
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);
  Type("1,80");                // the accident rate
  Key(kKeyEnter);
  Key(kKeyF2);
  RunWindow();
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  const std::string& page1 = Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(page1, "Parametry płacowe 2026")) << page1;
  EXPECT_TRUE(maintest::Shows(page1, "1/3")) << page1;
  for (const char* text : {"4806.00", "31.40"}) {
    const std::size_t first = page1.find(text);
    ASSERT_NE(first, std::string::npos) << text << "\n" << page1;
    EXPECT_NE(page1.find(text, first + 1), std::string::npos) << text << " twice\n" << page1;
  }
  EXPECT_TRUE(maintest::Shows(page1, "9420.00")) << page1;
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Wartość nie może być mniejsza od zera.")) << Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "2/3")) << Snapshots()[2];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "282600.00")) << Snapshots()[2];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "5652.00")) << Snapshots()[2];
  std::map<int, std::string> p = Payroll(2026);
  EXPECT_EQ(p[1], "250.0");
  EXPECT_EQ(p[2], "300.0");
  EXPECT_EQ(p[3], "12.0");
  EXPECT_EQ(p[47], "9.76");
  EXPECT_EQ(p[53], "9.0");
  EXPECT_EQ(p[23], "9420.0");
  EXPECT_EQ(p[54], "282600.0");
  EXPECT_EQ(p[17], "5652.0");
  std::map<int, std::string> z = Zus();
  EXPECT_EQ(z[55], "1.8");
  EXPECT_EQ(z[52], "2.0");
}

// The form of 2021: the five parental bases on page 3, parameter 54 of zero
// refused, F2 asking before it saves (Esc there saves nothing), and the
// list of parameter 61 stored as 2 for "2. NIE".
TEST_F(PayrollParameters, TheFormOf2021) {
  SetYear(2021, "20210310");
  SetPayrollParameter(61, 0);  // the store made
  {
    ParamTable p{};
    ASSERT_EQ(OpenPayrollParamTable(&p, 0), 0);
    int yes = 1;
    ParamPutInt(&p, 61, &yes);
    ASSERT_EQ(ClosePass(&p), 0);
  }
  for (int save : {0, 1}) {
    SCOPED_TRACE(save);
    Snapshots().clear();
    Key(kKeyPgDn);             // page 2
    Key(kKeyEnter);            // 44; the list of 61 opens
    Key(kKeyDown);
    Key(kKeyEnter);            // "2. NIE"
    Key(kKeyEnter);            // the list of 62: as it is
    Key(kKeyEnter);            // 67
    Type("0");                 // 54
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);            // "Wartość musi być większa od zera."
    Type("157770");
    Key(kKeyEnter);
    Key(kKeyPgDn);             // page 3
    Snap();
    Key(kKeyF2);
    Snap();                    // " Czy zapisać zmiany ?"
    Key(save ? int('t') : int(kKeyEsc));
    RunWindow();
    ASSERT_GE(Snapshots().size(), 3u) << AllShots();
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Wartość musi być większa od zera.")) << Snapshots()[0];
    for (const char* text : {"styczeń,luty", "marzec-maj", "czerwiec-sierpień", "wrzesień-listopad", "grudzień", "3/5"})
      EXPECT_TRUE(maintest::Shows(Snapshots()[1], text)) << text << "\n" << Snapshots()[1];
    EXPECT_TRUE(maintest::Shows(Snapshots()[2], "Czy zapisać zmiany ?")) << Snapshots()[2];
    EXPECT_EQ(Payroll(2021)[61], save ? "2" : "1");
  }
}

TEST_F(PayrollParameters, TheFormOf2011HasNoParentalBases) {
  SetYear(2011, "20110310");
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Snap();
  Key(kKeyEsc);
  RunWindow();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "3/5")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "styczeń,luty")) << Snapshots()[0];
}

// What the loader replaces: 78 of 2023 shown as 6965.94 whatever is
// stored; ZUS option 56 of 4.00 with option 2 at 0 shown as 2.50 and
// stored as 0 after F2.
TEST_F(PayrollParameters, TheValuesTheLoadReplaces) {
  SetYear(2023, "20230310");
  SetPayrollParameter(78, 7000.00);
  StoreZus(1.80, 4.00);
  Key(kKeyPgDn);
  Snap();                      // page 2: option 2
  Key(kKeyPgDn);
  Snap();                      // page 3: 78
  Key(kKeyF2);
  RunWindow();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  const std::string& page2 = Snapshots()[0];
  const std::size_t at = page2.find("dodatkowa [%]");
  ASSERT_NE(at, std::string::npos) << page2;
  EXPECT_NE(page2.substr(at, page2.find('\n', at) - at).find("2.50"), std::string::npos) << page2;
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "6965.94")) << Snapshots()[1];
  std::map<int, std::string> z = Zus();
  EXPECT_EQ(z[56], "0.0");
  EXPECT_EQ(z[2], "2.5");
}

// ---- every field bound to the parameter its label names ------------------------------------

// Where a field of the window keeps its value: the payroll parameters
// (Q5PAPL of the year), the ZUS options (Q5PAZU) or the working-time
// calendar (Q5PAZR of the year); what is typed into it and how the store
// holds it.  A field the window shows but no store keeps (the built-in
// minimum wages) and the lists are passed with Enter.
enum Store { kPass, kPayroll, kZus, kCalendar };
struct Bound {
  const char* label;  // the label, dots cut, "#n" for its n-th field
  Store store;
  int number;
  const char* typed;   // nullptr: a distinct number made by the walk
  const char* stored;  // with `typed`: what the store holds
};

// The label of the field at the caret: the text between the field before
// it on its row (its value skipped) and the caret, back to the window's
// frame or a gap of two blanks, the dots cut.  Empty when only the value of
// the field before stands there: a second field of the same label.
std::string LabelAt(const std::string& shotRow, int from, int col) {
  // In the program's code page a screen column is one character.
  const std::string row = Utf8ToCodePage(shotRow), frame = Utf8ToCodePage("║");
  const std::size_t end = std::min(row.size(), static_cast<std::size_t>(col));
  std::size_t start = std::min(end, static_cast<std::size_t>(from));
  auto value = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '/' || c == ' '; };
  if (from > 0)
    while (start < end && value(row[start])) ++start;
  std::string left = row.substr(start, end - start);
  // A gap at the end is the room before the field, not the label's start.
  while (!left.empty() && left.back() == ' ') left.pop_back();
  std::size_t gap = left.rfind("  ");
  std::size_t at = gap == std::string::npos ? 0 : gap + 2;
  if (std::size_t f = left.rfind(frame); f != std::string::npos && f + frame.size() > at) at = f + frame.size();
  std::string label = at < left.size() ? left.substr(at) : std::string();
  while (!label.empty() && (label.back() == '.' || label.back() == ' ')) label.pop_back();
  while (!label.empty() && label.front() == ' ') label.erase(0, 1);
  return CodePageToUtf8(label);
}

// The page number in the window's corner ("2/3"), on the row above the
// bottom of the frame.
std::string PageOf(const std::string& shot) {
  const std::vector<std::string> lines = screentest::Lines(shot);
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i].find("╚") != std::string::npos) {
      const std::string& above = lines[i - 1];
      const std::size_t slash = above.rfind('/');
      return slash == std::string::npos || slash == 0 ? "" : above.substr(slash - 1, 3);
    }
  return "";
}

class ParametersWalk : public PayrollParameters {
 protected:
  // The fields in the order Enter walks them: the label of each (with its
  // count) or "" where a list was open.  The window is left with Esc.
  std::vector<std::string> Fields(int count) {
    Snapshots().clear();
    uitest::Carets().clear();
    for (int i = 0; i < count; ++i) {
      Snap();
      Key(kKeyEnter);
    }
    Key(kKeyEsc);
    RunWindow();
    std::vector<std::string> labels;
    std::map<std::string, int> seen;
    // The fields met so far on each row of each page: their columns and
    // labels (the page known by its number in the corner).
    std::map<std::pair<std::string, int>, std::map<int, std::string>> rows;
    for (std::size_t i = 0; i < Snapshots().size(); ++i) {
      const platform::HeadlessCaretState c = uitest::Carets()[i];
      if (c.row < 0) {
        labels.push_back("");
        continue;
      }
      const std::string& shot = Snapshots()[i];
      const std::string page = PageOf(shot);
      std::map<int, std::string>& row = rows[{page, c.row}];
      auto before = row.lower_bound(c.col);
      const bool first = before == row.begin();
      const int from = first ? 0 : std::prev(before)->first;
      std::string label = LabelAt(RowOf(shot, c.row), from, c.col);
      if (label.empty() && !first) label = std::prev(before)->second;
      row[c.col] = label;
      labels.push_back(label + "#" + std::to_string(++seen[label]));
    }
    return labels;
  }
  // Every field walked with a value typed into each one the table binds,
  // F2 (and `confirm`) saving; then each store read back against what was
  // typed.  `fields` counts the fields (the walk's Enters).
  void Walk(int fields, const std::vector<Bound>& table, const std::vector<int>& confirm) {
    std::map<std::string, const Bound*> byLabel;
    for (const Bound& b : table) byLabel[b.label] = &b;
    const std::vector<std::string> labels = Fields(fields);
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(fields));
    std::vector<std::pair<const Bound*, std::string>> typed;
    std::set<std::string> walked;
    int distinct = 10;
    for (const std::string& label : labels) {
      if (!label.empty()) {
        auto it = byLabel.find(label);
        EXPECT_NE(it, byLabel.end()) << "a field the table does not know: " << label;
        walked.insert(label);
        if (it != byLabel.end() && it->second->store != kPass) {
          std::string value = it->second->typed ? it->second->typed : std::to_string(++distinct);
          Type(value);
          typed.push_back({it->second, it->second->typed ? it->second->stored : value});
          // A switch's letter fills the field, and
          // the cursor moves on by itself.
          if (value.size() == 1 && std::isalpha(static_cast<unsigned char>(value[0]))) continue;
        }
      }
      Key(kKeyEnter);
    }
    for (const Bound& b : table) EXPECT_TRUE(walked.count(b.label)) << "not walked: " << b.label;
    Snapshots().clear();
    Snap();
    Key(kKeyF2);
    for (int key : confirm) Key(key);
    RunWindow();
    // The help line offers the change of pages once.
    ASSERT_FALSE(Snapshots().empty());
    const std::string& shot = Snapshots()[0];
    const std::size_t first = shot.find("Zmiana stron");
    EXPECT_NE(first, std::string::npos) << shot;
    EXPECT_EQ(shot.find("Zmiana stron", first + 1), std::string::npos) << shot;
    const int year = env->workingYear;
    std::map<int, std::string> payroll = Payroll(year), zus = Zus();
    std::map<int, std::string> calendar = Store(data + "/Q5PAZR" + std::to_string(year % 100) + ".DBF");
    for (const auto& [b, value] : typed) {
      std::map<int, std::string>& store = b->store == kPayroll ? payroll : b->store == kZus ? zus : calendar;
      std::string stored = store.count(b->number) ? store[b->number] : "(none)";
      // dbfread gives decimals as Python floats: 17.0 for 17.
      std::string expected = value;
      if (!b->typed && b->store != kCalendar && stored.find('.') != std::string::npos) expected += ".0";
      EXPECT_EQ(stored, expected) << b->label << " -> " << (b->store == kPayroll ? "payroll parameter "
                                                            : b->store == kZus   ? "ZUS option "
                                                                                 : "calendar entry ")
                                  << b->number;
    }
  }
};

// The calendar's fields of one month: hours, days and the transfer date.
void CalendarFields(std::vector<Bound>& table) {
  static const char* const kMonths[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  static std::deque<std::string> labels;
  for (int m = 0; m < 12; ++m) {
    for (int k = 1; k <= 3; ++k) labels.push_back(std::string(kMonths[m]) + "#" + std::to_string(k));
    const std::size_t n = labels.size();
    table.push_back({labels[n - 3].c_str(), kCalendar, 1 + m, nullptr, nullptr});
    table.push_back({labels[n - 2].c_str(), kCalendar, 13 + m, nullptr, nullptr});
    table.push_back({labels[n - 1].c_str(), kPass, 25 + m, nullptr, nullptr});
  }
}

TEST_F(ParametersWalk, EveryFieldOfTheDialogStoresTheParameterItsLabelNames) {
  SetYear(2026, "20260310");
  std::vector<Bound> table = {
      {"płaca minimalna I-VI#1", kPass, 0, nullptr, nullptr},
      {"płaca minimalna VII-XII#1", kPass, 0, nullptr, nullptr},
      {"stawka godzinowa I-VI#1", kPass, 0, nullptr, nullptr},
      {"stawka godzinowa VII-XII#1", kPass, 0, nullptr, nullptr},
      {"koszt uzysku / mc#1", kPayroll, 1, nullptr, nullptr},
      {"podwyższony#1", kPayroll, 98, nullptr, nullptr},
      {"zaliczka [%]#1", kPayroll, 3, nullptr, nullptr},
      {"kwota zmniejszająca#1", kPayroll, 2, nullptr, nullptr},
      {"nadgodziny do 2 godz. [%]#1", kPayroll, 41, nullptr, nullptr},
      {"nadgodziny pow. 2 godz. [%]#1", kPayroll, 42, nullptr, nullptr},
      {"praca w dni wolne [%]#1", kPayroll, 43, nullptr, nullptr},
      {"nadgodziny w roku (max)#1", kPayroll, 44, nullptr, nullptr},
      {"stałych#1", kPayroll, 62, "T", "1"},
      {"z nieobecności#1", kPayroll, 61, "T", "1"},
      {"podatek [%]#1", kPayroll, 8, nullptr, nullptr},
      {"koszt uzysku [%]#1", kPayroll, 7, nullptr, nullptr},
      {"przeciętne wynagrodzenie#1", kPayroll, 23, nullptr, nullptr},
      {"kwota graniczna#1", kPayroll, 10, nullptr, nullptr},
      {"podatek [%]#2", kPayroll, 11, nullptr, nullptr},
      {"nierezydenci [%]#1", kPayroll, 22, nullptr, nullptr},
      {"emerytalne#1", kPayroll, 47, nullptr, nullptr},
      {"emerytalne#2", kPayroll, 48, nullptr, nullptr},
      {"rentowe#1", kPayroll, 49, nullptr, nullptr},
      {"rentowe#2", kPayroll, 50, nullptr, nullptr},
      {"chorobowe#1", kPayroll, 51, nullptr, nullptr},
      {"wypadkowe#1", kZus, 55, nullptr, nullptr},
      {"zdrowotne#1", kPayroll, 53, nullptr, nullptr},
      {"roczna podstawa maks#1", kPayroll, 54, nullptr, nullptr},
      {"podst. urlopu wychow#1", kPayroll, 17, nullptr, nullptr},
      {"chorobowy#1", kPayroll, 38, nullptr, nullptr},
      {"chorobowa zawodowa#1", kPayroll, 39, nullptr, nullptr},
      {"dni choroby do 50 lat#1", kPayroll, 37, nullptr, nullptr},
      {"dni choroby po 50 latach#1", kPayroll, 74, nullptr, nullptr},
      {"rehabilitacyjne#1", kPayroll, 88, nullptr, nullptr},
      {"rehabilitacyjne - wypadek#1", kPayroll, 89, nullptr, nullptr},
      {"macierzyński#1", kPayroll, 90, nullptr, nullptr},
      {"opiekuńczy#1", kPayroll, 40, nullptr, nullptr},
      {"zasiłek pielęgnacyjny#1", kPayroll, 46, nullptr, nullptr},
      {"zasiłek stały#1", kPayroll, 71, nullptr, nullptr},
      {"dni na dostarczenie L4#1", kPayroll, 86, nullptr, nullptr},
      {"obniżenie za zwłokę [%]#1", kPayroll, 87, nullptr, nullptr},
      {"FP [%]#1", kPayroll, 5, nullptr, nullptr},
      {"FP poniżej minimum#1", kPayroll, 72, "N", "N"},
      {"FGŚP [%]#1", kPayroll, 6, nullptr, nullptr},
      {"wiek kobiety (FP)#1", kPayroll, 24, nullptr, nullptr},
      {"wiek mężczyzny (FP)#1", kPayroll, 25, nullptr, nullptr},
      {"FEP [%]#1", kPayroll, 12, nullptr, nullptr},
      {"stanowiska szczeg#1", kCalendar, 37, nullptr, nullptr},
      {"pracodawca [%]#1", kPayroll, 75, nullptr, nullptr},
      {"pracownik [%]#1", kPayroll, 76, nullptr, nullptr},
      {"dodatkowa [%]#1", kZus, 2, nullptr, nullptr},
      {"data umowy#1", kZus, 57, "150326", "20260315"},
      {"folder eksportu#1", kZus, 1, "KATALOG", "KATALOG"},
      {"skrócona nazwa osoby#1", kZus, 51, "N", "N"},
      {"składki właścicieli#1", kZus, 26, "T", "T"},
      {"osobne foldery właścicieli#1", kZus, 27, "N", "N"},
      {"wynagr. płatnika - zasiłki#1", kPayroll, 57, nullptr, nullptr},
      {"wynagr. płatnika - zdrowotne#1", kPayroll, 56, nullptr, nullptr},
      {"emerytalna [%]#1", kPayroll, 93, nullptr, nullptr},
      {"rentowa [%]#1", kPayroll, 94, nullptr, nullptr},
      {"chorobowa [%]#1", kPayroll, 95, nullptr, nullptr},
      {"zdrowotna PIT [%]#1", kPayroll, 96, nullptr, nullptr},
      {"zdrowotna PIT/L [%]#1", kPayroll, 77, nullptr, nullptr},
      {"emerytalna i rentowa#1", kPayroll, 14, nullptr, nullptr},
      {"chorobowa i wypadkowa#1", kPayroll, 15, nullptr, nullptr},
      {"zdrowotna#1", kPayroll, 16, nullptr, nullptr},
      {"zdrowotne ryczałt#1", kPayroll, 78, nullptr, nullptr},
  };
  CalendarFields(table);
  Walk(108, table, {});
}

TEST_F(ParametersWalk, EveryFieldOfTheFormOf2021StoresTheParameterItsLabelNames) {
  SetYear(2021, "20210310");
  std::vector<Bound> table = {
      {"koszt uzysku / mc#1", kPayroll, 1, nullptr, nullptr},
      {"podwyższony#1", kPayroll, 98, nullptr, nullptr},
      {"miesięczne odliczenie#1", kPayroll, 2, nullptr, nullptr},
      {"zaliczka [%]#1", kPayroll, 3, nullptr, nullptr},
      {"nadgodziny do 2 godz. [%]#1", kPayroll, 41, nullptr, nullptr},
      {"nadgodziny pow. 2 godz. [%#1", kPayroll, 42, nullptr, nullptr},  // the label cut by its field
      {"praca w dni wolne [%]#1", kPayroll, 43, nullptr, nullptr},
      {"chorobowy#1", kPayroll, 38, nullptr, nullptr},
      {"chorobowa zawodowa#1", kPayroll, 39, nullptr, nullptr},
      {"rehabilitacyjne#1", kPayroll, 88, nullptr, nullptr},
      {"rehabilitacyjne - wypadek#1", kPayroll, 89, nullptr, nullptr},
      {"macierzyński#1", kPayroll, 90, nullptr, nullptr},
      {"opiekuńczy#1", kPayroll, 40, nullptr, nullptr},
      {"zasiłek pielęgnacyjny#1", kPayroll, 46, nullptr, nullptr},
      {"zasiłek stały#1", kPayroll, 71, nullptr, nullptr},
      {"emerytalne#1", kPayroll, 47, nullptr, nullptr},
      {"emerytalne#2", kPayroll, 48, nullptr, nullptr},
      {"rentowe#1", kPayroll, 49, nullptr, nullptr},
      {"rentowe#2", kPayroll, 50, nullptr, nullptr},
      {"chorobowe#1", kPayroll, 51, nullptr, nullptr},
      {"zdrowotne#1", kPayroll, 53, nullptr, nullptr},
      {"zdrowotne odliczane#1", kPayroll, 73, nullptr, nullptr},
      {"wypadkowe#1", kZus, 52, nullptr, nullptr},
      {"wypadkowe od 04.2018#1", kZus, 55, nullptr, nullptr},
      {"FP#1", kPayroll, 5, nullptr, nullptr},
      {"FP poniżej minimum#1", kPayroll, 72, "N", "N"},
      {"FGŚP#1", kPayroll, 6, nullptr, nullptr},
      {"wiek kobiety (FP)#1", kPayroll, 24, nullptr, nullptr},
      {"wiek mężczyzny (FP)#1", kPayroll, 25, nullptr, nullptr},
      {"FEP#1", kPayroll, 12, nullptr, nullptr},
      {"pracodawca [%]#1", kPayroll, 75, "3", "3.0"},
      {"pracownik [%]#1", kPayroll, 76, "4", "4.0"},
      {"dodatkowa pracodawcy#1", kZus, 2, nullptr, nullptr},
      {"data umowy#1", kZus, 57, "150321", "20210315"},
      {"maksymalna liczba nadgodzin w roku#1", kPayroll, 44, nullptr, nullptr},
      {"ograniczenie zdrowotnej do zaliczki#1", kPayroll, 67, "N", "N"},
      {"maksymalna roczna podstawa#1", kPayroll, 54, nullptr, nullptr},
      {"dni choroby płatne do 50 lat#1", kPayroll, 37, nullptr, nullptr},
      {"dni choroby płatne po 50 latach#1", kPayroll, 74, nullptr, nullptr},
      {"dni na dostarczenie L4#1", kPayroll, 86, nullptr, nullptr},
      {"obniżenie za zwłokę [%]#1", kPayroll, 87, nullptr, nullptr},
      {"choroba krótsza niż (dni)#1", kPayroll, 91, nullptr, nullptr},
      {"niepłatne pierwsze dni choroby#1", kPayroll, 92, nullptr, nullptr},
      {"wynagrodzenie płatnika: zdrowotne#1", kPayroll, 56, nullptr, nullptr},
      {"wynagrodzenie płatnika: zasiłki#1", kPayroll, 57, nullptr, nullptr},
      {"płaca minimalna#1", kPayroll, 55, nullptr, nullptr},
      {"minimalna stawka za godzinę pracy#1", kPayroll, 99, nullptr, nullptr},
      {"folder eksportu#1", kZus, 1, "KATALOG", "KATALOG"},
      {"skrócona nazwa osoby#1", kZus, 51, "N", "N"},
      {"składki właścicieli#1", kZus, 26, "T", "T"},
      {"właściciele w osobnych folderach#1", kZus, 27, "N", "N"},
      {"styczeń,luty#1", kPayroll, 17, nullptr, nullptr},
      {"marzec-maj#1", kPayroll, 18, nullptr, nullptr},
      {"czerwiec-sierpień#1", kPayroll, 19, nullptr, nullptr},
      {"wrzesień-listopad#1", kPayroll, 20, nullptr, nullptr},
      {"grudzień#1", kPayroll, 21, nullptr, nullptr},
      {"stanowiska w szczególnych warunkach#1", kCalendar, 37, nullptr, nullptr},
      {"podatek [%]#1", kPayroll, 8, nullptr, nullptr},
      {"koszt uzysku [%]#1", kPayroll, 7, "19", "19.0"},
      {"przeciętne wynagrodzenie#1", kPayroll, 23, nullptr, nullptr},
      {"kwota graniczna#1", kPayroll, 10, nullptr, nullptr},
      {"podatek [%]#2", kPayroll, 11, nullptr, nullptr},
      {"nierezydenci [%]#1", kPayroll, 22, nullptr, nullptr},
      {"zdrowotne odliczane od ryczałtu#1", kPayroll, 68, "T", "T"},
      {"nazwa banku#1", kPayroll, 63, "BANK POLNY", "BANK POLNY"},
      {"konto ZUS płatnika#1", kPass, 0, nullptr, nullptr},
      {"emerytalna [%]#1", kPayroll, 93, nullptr, nullptr},
      {"rentowa [%]#1", kPayroll, 94, nullptr, nullptr},
      {"chorobowa [%]#1", kPayroll, 95, nullptr, nullptr},
      {"zdrowotna [%]#1", kPayroll, 96, nullptr, nullptr},
      {"zdrowotna odliczana [%]#1", kPayroll, 97, nullptr, nullptr},
      {"podstawa emerytalna i rentowa#1", kPayroll, 14, nullptr, nullptr},
      {"podstawa chorobowa i wypadkowa#1", kPayroll, 15, nullptr, nullptr},
      {"podstawa zdrowotna#1", kPayroll, 16, nullptr, nullptr},
  };
  CalendarFields(table);
  Walk(117, table, {'t'});
}

}  // namespace
