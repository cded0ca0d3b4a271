// The tax module's message tables are searched one after the other for a
// number: a number given twice shows the first table's text where the
// second's is meant.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

TEST(TaxMessageTables, EveryNumberHasOneText) {
  std::map<long, std::string> seen;
  const std::filesystem::path root = std::filesystem::path(QUIL_SOURCE_DIR) / "resources" / "qtax";
  int files = 0;
  for (const auto& table : std::filesystem::directory_iterator(root)) {
    if (!table.is_directory()) continue;
    for (const auto& file : std::filesystem::directory_iterator(table.path())) {
      if (file.path().extension() != ".msg") continue;
      ++files;
      std::ifstream in(file.path());
      std::string line;
      while (std::getline(in, line)) {
        if (line.empty() || line[0] < '0' || line[0] > '9') continue;
        const long id = std::stol(line);
        const std::string where = file.path().filename().string() + ": " + line;
        auto [at, fresh] = seen.emplace(id, where);
        EXPECT_TRUE(fresh) << id << " in " << at->second << " and " << where;
      }
    }
  }
  EXPECT_GT(files, 1);
}

}  // namespace
