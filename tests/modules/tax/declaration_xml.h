// An e-declaration file read back as the tax administration's service reads
// it: well-formed for xmllint, queried by local names (the prefixes of the
// attachments left aside), the boxes of PozycjeSzczegolowe in their order,
// the parts of the root and the header's elements.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace taxtest {

class DeclarationXml {
 public:
  // The XML files below the folder.
  static std::vector<std::string> XmlFilesUnder(const std::string& root) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
      if (e.path().extension() == ".xml") found.push_back(e.path().string());
    return found;
  }
  // The file of that name below the folder, well-formed for xmllint, read
  // by Q from now on.
  void UseFileUnder(const std::string& root, const std::string& name) {
    fileName = name;
    path.clear();
    for (const std::string& f : XmlFilesUnder(root))
      if (std::filesystem::path(f).filename() == fileName) path = f;
    ASSERT_FALSE(path.empty()) << fileName;
    std::string out;
    ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + path + "' 2>&1", &out), 0) << out;
  }
  std::string Q(const std::string& expression) const { return quiltest::XPath(path, expression); }
  static std::string L(const std::string& name) { return "*[local-name()='" + name + "']"; }
  // The boxes of PozycjeSzczegolowe in order, "name=value;".
  std::string Boxes() const {
    std::string all;
    const int n = std::stoi(Q("count(/*/" + L("PozycjeSzczegolowe") + "/*)"));
    for (int i = 1; i <= n; ++i) {
      const std::string at = "/*/" + L("PozycjeSzczegolowe") + "/*[" + std::to_string(i) + "]";
      all += Q("local-name(" + at + ")") + "=" + Q("string(" + at + ")") + ";";
    }
    return all;
  }
  // One box of PozycjeSzczegolowe ("" when the file has none).
  std::string Box(const std::string& name) const {
    return Q("string(/*/" + L("PozycjeSzczegolowe") + "/" + L(name) + ")");
  }
  // The local names of the root's children in order.
  std::string Parts() const {
    std::string all;
    const int n = std::stoi(Q("count(/*/*)"));
    for (int i = 1; i <= n; ++i) all += Q("local-name(/*/*[" + std::to_string(i) + "])") + ";";
    return all;
  }
  std::string Head(const std::string& element) const {
    return Q("string(/*/" + L("Naglowek") + "/" + element + ")");
  }

  std::string path, fileName;
};

}  // namespace taxtest
