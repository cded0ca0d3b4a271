// Shared pieces of the navigation and view tests: a small shared table
// with three tags, and a view routine that accepts, skips or stops on
// chosen record numbers.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "tests/env/dbf/dbf_fixture.h"

namespace dbftest {

inline const DbfFieldInfo kFields[] = {
    {"NAZWA", 'C', 10, 0}, {"NUM", 'N', 5, 0}, {"DATA", 'D', 8, 0}, {nullptr, 0, 0, 0}};
inline const DbfTagInfo kTags[] = {{"NAZWA", "NAZWA", nullptr, 0, 0},
                                   {"NUM", "NUM", nullptr, 0, 0},
                                   {"DATA", "DATA", nullptr, 0, 0},
                                   {nullptr, nullptr, nullptr, 0, 0}};

struct Row {
  const char* name;
  long num;
  const char* date;
};
// By NAZWA: ADAM(4) KOWAL(1) KOWALSKI(2) NOWAK(3) ZENON(5).  By DATA the
// two records of 20240110 stand NOWAK(3) before KOWALSKI(2): an inserted
// key goes in front of the keys equal to it.
inline const Row kRows[] = {{"KOWAL", 10, "20240105"},
                            {"KOWALSKI", 20, "20240110"},
                            {"NOWAK", 30, "20240110"},
                            {"ADAM", 40, "20231231"},
                            {"ZENON", 50, "20240201"}};

class NavTest : public DbfTest {
 protected:

  // A shared table with the rows (or none) and, when asked, its production
  // index with the three tags.
  DbfTable* Make(const std::string& name, bool rows, bool index = true) {
    s->exclusive = 0;
    DbfTable* t = d4create(s, name.c_str(), kFields, nullptr);
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    if (index) {
      EXPECT_NE(i4create(t, nullptr, kTags), nullptr);
      EXPECT_EQ(d4unlock(t), 0);
    }
    for (const Row& r : kRows) {
      if (!rows) break;
      EXPECT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(d4field(t, "NAZWA"), r.name);
      f4assign_long(d4field(t, "NUM"), r.num);
      f4assign(d4field(t, "DATA"), r.date);
      EXPECT_EQ(d4append(t), 0);
    }
    return t;
  }
};

inline std::string Name(DbfTable* t) {
  std::string n(f4ptr(d4field(t, "NAZWA")), 10);
  n.erase(n.find_last_not_of(' ') + 1);
  return n;
}

inline void Select(DbfTable* t, const char* tag) { d4tag_select(t, d4tag(t, tag)); }

// Index entries for records that do not exist (yet): what another station
// appending leaves in the index for a moment.
inline void AddEntriesPastTheEnd(DbfTable* t, const std::vector<std::pair<std::string, int32_t>>& entries) {
  ASSERT_EQ(d4lock_index(t), 0);
  for (auto [key, recNo] : entries) {
    key.resize(10, ' ');
    ASSERT_EQ(t4add(d4tag(t, "NAZWA"), key.data(), recNo), 0);
  }
  ASSERT_EQ(d4unlock_index(t), 0);
}

// A view's routine: accepts the records whose numbers are in `accept`,
// answers 27 (as after Esc) for those in `stop`, skips the rest.
struct Filter {
  DbfTable* t;
  uint32_t accept;
  uint32_t stop;
};
inline int FilterRoutine(intptr_t value) {
  auto* f = reinterpret_cast<Filter*>(value);
  if (f->t->eof || f->t->recNo < 1 || f->t->recNo > 31) return kDbfFilterSkip;
  uint32_t bit = 1u << f->t->recNo;
  if (f->stop & bit) return 27;
  return f->accept & bit ? kDbfFilterKeep : kDbfFilterSkip;
}
constexpr uint32_t Recs(std::initializer_list<int> recs) {
  uint32_t m = 0;
  for (int r : recs) m |= 1u << r;
  return m;
}

// Runs a view over the table with the records accepted and stopped.
inline int View(DbfTable* t, uint32_t accept, uint32_t stop, const std::function<int(TableScan*)>& act) {
  Filter f{t, accept, stop};
  TableScan scan{};
  x4init(&scan, t, FilterRoutine, reinterpret_cast<intptr_t>(&f));
  return act(&scan);
}

}  // namespace dbftest
