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

// Inside the tax module the shell stands on the families (one return or
// book each, some of several folders), and the families on the shared
// return layer: the shell includes what it likes, a family includes its own
// folders and the shared layer, and the shared layer no family nor the
// shell. The few includes that still run across are named below with why;
// one that is no longer made fails the test too, so the list only shrinks.
enum class TaxLayer { kShared, kFamily, kShell };

struct TaxFolder {
  const char* folder;  // below modules/tax/
  TaxLayer layer;
  const char* family;  // the family a folder belongs to ("" for shell and shared)
};

const TaxFolder kTaxFolders[] = {
    {"shell", TaxLayer::kShell, ""},
    {"advances", TaxLayer::kFamily, "advances"},
    {"advances_old", TaxLayer::kFamily, "advances"},
    {"lumpsum", TaxLayer::kFamily, "advances"},
    {"zus", TaxLayer::kFamily, "zus"},
    {"partners", TaxLayer::kFamily, "partners"},
    {"pit28", TaxLayer::kFamily, "pit28"},
    {"pit36", TaxLayer::kFamily, "pit36"},
    {"pit36l", TaxLayer::kFamily, "pit36l"},
    {"pit37", TaxLayer::kFamily, "pit37"},
    {"pit38", TaxLayer::kFamily, "pit38"},
    {"vat", TaxLayer::kFamily, "vat7"},
    {"vat7print", TaxLayer::kFamily, "vat7"},
    {"vat7xml", TaxLayer::kFamily, "vat7"},
    {"jpkv7", TaxLayer::kFamily, "vat7"},
    {"baddebt", TaxLayer::kFamily, "vat7"},
    {"vat8", TaxLayer::kFamily, "vat8"},
    {"vat12", TaxLayer::kFamily, "vat12"},
    {"viudo", TaxLayer::kFamily, "viudo"},
    {"returns", TaxLayer::kShared, ""},
    {"attachments", TaxLayer::kShared, ""},
    {"annual_print", TaxLayer::kShared, ""},
};

// The includes that still cross, by the including folder and the included
// unit.
struct TaxCrossing {
  const char* from;    // folder below modules/tax/
  const char* target;  // the included header
};
const std::vector<TaxCrossing> kTaxCrossings = {
    // PIT-37 is entered by PIT-36's entry context and field logic, which
    // find the year's PIT-36 edition in its variant table.
    {"pit37", "modules/tax/pit36/pit36_entry_context.h"},
    {"pit37", "modules/tax/pit36/pit36_field_logic.h"},
    // The advances open the year's annual return of each form of taxation
    // from their lists (a dispatch over the families).
    {"advances", "modules/tax/pit28/pit28_variants.h"},
    {"advances", "modules/tax/pit36/pit36_list.h"},
    {"advances", "modules/tax/pit36/pit36_variants.h"},
    {"advances", "modules/tax/pit36l/pit36l_list.h"},
    {"advances", "modules/tax/pit36l/pit36l_variants.h"},
    {"advances", "modules/tax/pit37/pit37_variants.h"},
    {"advances", "modules/tax/pit38/pit38_list.h"},
    {"advances", "modules/tax/pit38/pit38_variants.h"},
    {"advances_old", "modules/tax/pit36/pit36_list.h"},
    {"advances_old", "modules/tax/pit36l/pit36l_list.h"},
    {"advances_old", "modules/tax/pit37/pit37_list.h"},
    {"lumpsum", "modules/tax/pit28/pit28_variants.h"},
    // The advances take the month's contributions from ZUS, which adds a
    // missing month through its browse.
    {"advances", "modules/tax/zus/zus_advances.h"},
    {"advances", "modules/tax/zus/health_into_zus.h"},
    {"lumpsum", "modules/tax/zus/zus_advances.h"},
    {"lumpsum", "modules/tax/zus/health_into_zus.h"},
};

// The folder of a path below modules/tax/ ("" for the module's top).
std::string TaxFolderOf(const std::string& path) {
  const std::string prefix = "modules/tax/";
  if (!StartsWith(path, prefix)) return "";
  const std::size_t end = path.find('/', prefix.size());
  return end == std::string::npos ? "" : path.substr(prefix.size(), end - prefix.size());
}

const TaxFolder* FindTaxFolder(const std::string& folder) {
  for (const TaxFolder& f : kTaxFolders)
    if (folder == f.folder) return &f;
  return nullptr;
}

TEST(Layout, TaxModuleReadsShellThenFamiliesThenSharedLayer) {
  const fs::path root = QUIL_SOURCE_DIR;
  std::vector<std::string> unknown;
  for (const auto& entry : fs::directory_iterator(root / "modules/tax"))
    if (entry.is_directory() && !FindTaxFolder(entry.path().filename().string()))
      unknown.push_back(entry.path().filename().string());
  EXPECT_TRUE(unknown.empty()) << "give these folders of modules/tax a layer:\n" << ::testing::PrintToString(unknown);

  std::vector<std::string> wrong;
  std::vector<bool> crossingSeen(kTaxCrossings.size(), false);
  for (const Include& inc : IncludesBelow("modules/tax")) {
    const std::string fromName = TaxFolderOf(inc.file);
    const std::string toName = TaxFolderOf(inc.target);
    if (fromName.empty() || toName.empty() || fromName == toName) continue;  // the top is the shell's
    const TaxFolder* from = FindTaxFolder(fromName);
    const TaxFolder* to = FindTaxFolder(toName);
    if (!from || !to) continue;  // reported above
    bool allowed = false;
    if (from->layer == TaxLayer::kShell) allowed = true;
    else if (from->layer == TaxLayer::kShared) allowed = to->layer == TaxLayer::kShared;
    else allowed = to->layer == TaxLayer::kShared || std::string(from->family) == to->family;
    if (allowed) continue;
    bool named = false;
    for (std::size_t i = 0; i < kTaxCrossings.size(); ++i)
      if (fromName == kTaxCrossings[i].from && inc.target == kTaxCrossings[i].target) crossingSeen[i] = named = true;
    if (!named) wrong.push_back(inc.file + ":" + std::to_string(inc.line) + " " + inc.target);
  }
  EXPECT_TRUE(wrong.empty()) << "inside modules/tax a file includes one of a higher layer or of another family "
                                "(move what both need into the shared layer):\n"
                             << ::testing::PrintToString(wrong);
  for (std::size_t i = 0; i < kTaxCrossings.size(); ++i)
    EXPECT_TRUE(crossingSeen[i]) << "no longer made, drop it from the list: " << kTaxCrossings[i].from << " -> "
                                 << kTaxCrossings[i].target;
}

}  // namespace QUIL_FILE_SCOPE
