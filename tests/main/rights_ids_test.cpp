// Every right that a menu item or a key of the main program, of the modules
// and of the units they share checks is offered by the access-rights
// window, so that the administrator can grant it and take it away.  The ids are read
// from the sources: the items of MenuDefineItem and of the list menus
// (BuildListMenu and its wrappers), and the rights that pass_tab_test,
// hot_keys and ListKeys ask, given as numbers or as constants and
// enumerations of the file or of a header beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "env/program/environment.h"
#include "env/program/rights.h"
#include "main/users/rights_window.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WithoutComments(const std::string& source) {
  return std::regex_replace(source, std::regex(R"(//[^\n]*)"), "");
}

// The constants a source names: `kName = 123`, and the members of an
// enumeration that follow one with a value.
void CollectConstants(const std::string& source, std::map<std::string, int>* named) {
  static const std::regex assigned(R"(\b(k\w+)\s*=\s*(\d+)\b)");
  for (std::sregex_iterator m(source.begin(), source.end(), assigned), end; m != end; ++m)
    (*named)[(*m)[1].str()] = std::stoi((*m)[2].str());
  static const std::regex enumeration(R"(enum\b[^{;]*\{([^}]*)\})");
  static const std::regex member(R"(^\s*(k\w+)\s*(?:=\s*(\d+))?\s*$)");
  for (std::sregex_iterator m(source.begin(), source.end(), enumeration), end; m != end; ++m) {
    std::string body = (*m)[1].str();
    std::stringstream parts(body);
    std::string part;
    bool counting = false;
    int value = 0;
    while (std::getline(parts, part, ',')) {
      std::smatch one;
      if (!std::regex_match(part, one, member)) {
        counting = false;
        continue;
      }
      if (one[2].matched) {
        value = std::stoi(one[2].str());
        counting = true;
      } else if (counting) {
        ++value;
      } else {
        continue;
      }
      (*named)[one[1].str()] = value;
    }
  }
}

struct Checked {
  std::set<int> ids;
  std::vector<std::string> unresolved;  // simple names no constant gives
};

void Resolve(const std::string& where, const std::string& expression, const std::map<std::string, int>& named,
             Checked* out) {
  static const std::regex number(R"(\d+)"), name(R"([A-Za-z_]\w*)");
  if (std::regex_match(expression, number)) {
    out->ids.insert(std::stoi(expression));
  } else if (std::regex_match(expression, name)) {
    auto it = named.find(expression);
    if (it != named.end()) out->ids.insert(it->second);
    // A parameter of a routine that builds several menus is no constant.
    else if (expression.rfind('k', 0) == 0) out->unresolved.push_back(where + ": " + expression);
  }
  // Other expressions (a base and an offset, a member of a table of ids)
  // are the ids of tables the walk cannot follow.
}

Checked ChecksOf(const std::vector<std::string>& folders) {
  Checked out;
  static const std::regex item(R"(MenuDefineItem\(\s*(?:"(?:[^"\\]|\\.)*"(?:_cp)?|[^,]*),\s*([^,]+?)\s*,)");
  static const std::regex list(R"((?:BuildListMenu|Submenu)\(\{([\s\S]*?)\}\);)");
  static const std::regex listItem(R"(\{\s*"(?:[^"\\]|\\.)*"(?:_cp)?\s*,\s*([^,]+?)\s*,\s*')");
  static const std::regex test(R"(pass_tab_test(?:_and_inform)?\(\s*([^()]+?)\s*\))");
  static const std::regex keys(
      R"((?:hot_keys|ListKeys)\(\s*key\s*,((?:\s*[^,()]+\s*,){1,6}[^,()]*)\))");
  std::map<std::string, std::map<std::string, int>> headers;
  for (const std::string& folder : folders) {
    for (const auto& entry : fs::recursive_directory_iterator(std::string(QUIL_SOURCE_DIR) + "/" + folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::string source = ReadText(entry.path());
      if (source.find("MenuDefineItem") == std::string::npos && source.find("BuildListMenu") == std::string::npos &&
          source.find("Submenu(") == std::string::npos && source.find("pass_tab_test") == std::string::npos &&
          source.find("hot_keys") == std::string::npos && source.find("ListKeys") == std::string::npos)
        continue;
      source = WithoutComments(source);
      // The constants of the headers beside the source, read once a folder.
      const std::string folder = entry.path().parent_path().string();
      if (!headers.count(folder)) {
        std::map<std::string, int>& constants = headers[folder];
        for (const auto& beside : fs::directory_iterator(entry.path().parent_path()))
          if (beside.path().extension() == ".h") CollectConstants(WithoutComments(ReadText(beside.path())), &constants);
      }
      std::map<std::string, int> named = headers[folder];
      CollectConstants(source, &named);
      const std::string where = fs::relative(entry.path(), QUIL_SOURCE_DIR).string();
      for (std::sregex_iterator m(source.begin(), source.end(), item), end; m != end; ++m)
        Resolve(where, (*m)[1].str(), named, &out);
      for (std::sregex_iterator m(source.begin(), source.end(), list), end; m != end; ++m) {
        const std::string items = (*m)[1].str();
        for (std::sregex_iterator i(items.begin(), items.end(), listItem); i != end; ++i)
          Resolve(where, (*i)[1].str(), named, &out);
      }
      for (std::sregex_iterator m(source.begin(), source.end(), test), end; m != end; ++m)
        Resolve(where, (*m)[1].str(), named, &out);
      // hot_keys(key, add parameter, add right, modify parameter, modify
      // right, delete parameter, delete right, ...) and ListKeys(key, add,
      // modify, delete right, ...): the rights among the arguments.
      for (std::sregex_iterator m(source.begin(), source.end(), keys), end; m != end; ++m) {
        std::stringstream arguments((*m)[1].str());
        std::string argument;
        while (std::getline(arguments, argument, ',')) {
          argument = std::regex_replace(argument, std::regex(R"(^\s+|\s+$)"), "");
          if (argument.rfind("kRight", 0) == 0) Resolve(where, argument, named, &out);
        }
      }
    }
  }
  return out;
}

TEST(RightsIds, EveryRightTheMenusAndKeysCheckIsOfferedByTheWindow) {
  const std::vector<int> tree = RightsTreeIds();
  const std::set<int> offered(tree.begin(), tree.end());
  const Checked checked = ChecksOf({"main", "modules", "common"});
  for (const std::string& name : checked.unresolved) ADD_FAILURE() << "no value for " << name;
  // The walk reads the modules' own items, their lists' actions and their
  // keys.
  for (int id : {4200, 4201, 4206, 135, 136, 141, 142, 129, 131, 950, 954, 15000, 15002, 5441, 6631, 5781, 160, 170,
                 8871, 11421, 12600, 6272, 1913})
    EXPECT_TRUE(checked.ids.count(id)) << id;
  EXPECT_GT(checked.ids.size(), 650u);
  for (int id : checked.ids) {
    // " Zakończ " of a positions or cash window checks right 0 or 6, which
    // no menu of the tree offers: every user holds them.
    if (id == 0 || id == 6) continue;
    EXPECT_TRUE(offered.count(id)) << "right " << id << " cannot be granted or taken away";
  }
  for (int id : tree) EXPECT_TRUE(id >= 0 && id < kRightsBytes * 8) << id;
}

}  // namespace
