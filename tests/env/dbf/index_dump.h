// What the independent reader index_dump (libdbd-xbase-perl) makes of an
// index file the engine wrote.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"

namespace dbftest {

using DumpEntry = std::pair<std::string, int32_t>;  // key bytes, record number

// What index_dump prints for a tag: per entry the key's bytes as stored, a
// blank, the record number and a new line.
inline std::vector<DumpEntry> IndexDump(const std::string& file, const std::string& tag, std::size_t keyLen) {
  std::string out;
  int rc = quiltest::Run("index_dump " + file + " " + tag + " 2>&1", &out);
  EXPECT_EQ(rc, 0) << out;
  std::vector<DumpEntry> entries;
  std::size_t pos = 0;
  while (pos + keyLen + 2 < out.size()) {
    std::string key = out.substr(pos, keyLen);
    std::size_t end = out.find('\n', pos + keyLen);
    EXPECT_EQ(out[pos + keyLen], ' ');
    if (end == std::string::npos) break;
    entries.emplace_back(key, std::atoi(out.substr(pos + keyLen + 1, end - pos - keyLen - 1).c_str()));
    pos = end + 1;
  }
  EXPECT_EQ(pos, out.size()) << out.substr(pos, 200);
  return entries;
}

inline bool HaveIndexDump() { return quiltest::Run("command -v index_dump >/dev/null") == 0; }

}  // namespace dbftest
