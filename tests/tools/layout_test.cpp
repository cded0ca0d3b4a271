// The layout of the sources: which folder may include which. The program is
// built as layers (platform, the environment library, the shared business
// units, the main program and the modules that it loads), and a file that
// reaches up or across them ties together what the build keeps apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace QUIL_FILE_SCOPE {

struct Include {
  std::string file;  // below the source root
  int line;
  std::string target;  // as the include names it
};

// Every quoted include of the sources below `folder` (relative to the root).
std::vector<Include> IncludesBelow(const std::string& folder) {
  static const std::regex kInclude("^\\s*#\\s*include\\s+\"([^\"]+)\"");
  std::vector<Include> found;
  const fs::path root = QUIL_SOURCE_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    int n = 0;
    for (std::string text; std::getline(in, text);) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, kInclude))
        found.push_back({entry.path().lexically_relative(root).string(), n, m[1].str()});
    }
  }
  return found;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The module a path below modules/ belongs to ("" for another path).
std::string ModuleOf(const std::string& path) {
  if (!StartsWith(path, "modules/")) return "";
  const std::size_t end = path.find('/', 8);
  return end == std::string::npos ? "" : path.substr(8, end - 8);
}

TEST(Layout, NoModuleIncludesAnotherModulesFiles) {
  std::vector<std::string> wrong;
  for (const Include& inc : IncludesBelow("modules")) {
    const std::string target = ModuleOf(inc.target);
    if (!target.empty() && target != ModuleOf(inc.file))
      wrong.push_back(inc.file + ":" + std::to_string(inc.line) + " " + inc.target);
  }
  EXPECT_TRUE(wrong.empty()) << "a module includes another module's file (move the unit into common/):\n"
                             << ::testing::PrintToString(wrong);
}

// The lower layers include nothing of the layers above them.
TEST(Layout, LowerLayersIncludeNothingAbove) {
  struct Rule {
    const char* folder;
    std::vector<const char*> above;
  };
  const Rule rules[] = {
      {"platform", {"env/", "common/", "main/", "modules/"}},
      {"common", {"main/", "modules/"}},
      {"env", {"common/", "main/", "modules/"}},
      {"main", {"modules/"}},
  };
  for (const Rule& rule : rules) {
    std::vector<std::string> wrong;
    for (const Include& inc : IncludesBelow(rule.folder))
      for (const char* up : rule.above)
        if (StartsWith(inc.target, up)) wrong.push_back(inc.file + ":" + std::to_string(inc.line) + " " + inc.target);
    EXPECT_TRUE(wrong.empty()) << rule.folder << "/ includes a file of a layer above it:\n"
                               << ::testing::PrintToString(wrong);
  }
}

// One area a folder: a folder of the program's sources holds about 25 source
// files at most, so that a reader finds a unit by its folder.
TEST(Layout, NoSourceFolderHoldsMoreThanAboutTwentyFiveFiles) {
  constexpr int kMost = 28;
  const fs::path root = QUIL_SOURCE_DIR;
  std::vector<std::string> crowded;
  for (const char* top : {"platform", "env", "common", "main", "modules", "kits", "tools", "bench"})
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_directory()) continue;
      int files = 0;
      for (const auto& f : fs::directory_iterator(entry.path())) {
        const std::string ext = f.path().extension().string();
        if (f.is_regular_file() && (ext == ".cpp" || ext == ".h")) ++files;
      }
      if (files > kMost) crowded.push_back(entry.path().lexically_relative(root).string() + " " + std::to_string(files));
    }
  EXPECT_TRUE(crowded.empty()) << "split these folders by area:\n" << ::testing::PrintToString(crowded);
}

}  // namespace QUIL_FILE_SCOPE
