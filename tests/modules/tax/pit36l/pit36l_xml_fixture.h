// The PIT-36L e-declarations written by the tests: the export after saving
// (the made name), the files found in the test's folders, python's reading
// of a file and the e-filing register's rows.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "modules/tax/pit36l/pit36l_xml.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36l/pit36l_fixture.h"

namespace pit36ltest {

namespace fs = std::filesystem;

class Pit36LXmlFiles : public Pit36LTables {
 protected:
  // Writes the current return after saving (the made name); the path of
  // the file written, "" when none.
  std::string Export() {
    const auto before = Files();
    uitest::Snap();
    uitest::Key(kKeyEnter);  // the box that names the file
    RunScreen([&] { result = WritePit36LXml(work->variant, 1); });
    for (const std::string& f : Files())
      if (std::find(before.begin(), before.end(), f) == before.end()) return f;
    return {};
  }
  // The XML files anywhere in the test's folders (the data folder is the
  // current one of the export), by name.
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir->path()))
      if (e.path().extension() == ".xml") {
        names.push_back(e.path().filename().string());
        paths[names.back()] = e.path().string();
      }
    return names;
  }
  std::string PathOf(const std::string& name) { return paths[name]; }
  std::map<std::string, std::string> paths;
  // python's reading of the file: the lines the script prints.
  std::string Python(const std::string& file, const std::string& body) {
    const std::string script = dir->file("read.py");
    quiltest::WriteFile(script,
                        "import sys, xml.etree.ElementTree as E\n"
                        "root = E.parse(sys.argv[1]).getroot()\n"
                        "ns = root.tag[1:root.tag.index('}')]\n"
                        "q = lambda n: '{' + ns + '}' + n\n"
                        "pos = root.find(q('PozycjeSzczegolowe'))\n"
                        "names = [c.tag[c.tag.index('}') + 1:] for c in pos]\n"
                        "val = lambda n: pos.find(q(n)).text if pos.find(q(n)) is not None else None\n" +
                            body);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' 2>&1", &out), 0) << out;
    return out;
  }
  // The e-filing register's rows (it lies in the common card-file folder).
  std::vector<std::string> Register(const char* fields) {
    d4flush(EFilingRegisterBinding.table);
    for (const auto& e : fs::recursive_directory_iterator(dir->path()))
      if (e.path().filename() == "Q5DEKL.DBF") return DbfRows(e.path().string(), fields, "encoding='cp852'");
    return {};
  }
  int result = -2;
};

}  // namespace pit36ltest
