// Shared pieces of the common library's tests: an environment with a started
// table engine in a temporary folder, tables to hold field values, and the
// verdicts of python-stdnum as an independent check of identifiers.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "tests/support/test_support.h"

namespace commontest {

class CommonTest : public quiltest::EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    s = &env->engineSettings;
    d4init(s);
    s->exclusive = 1;
  }
  void TearDown() override {
    d4init_undo(s);
    EnvTest::TearDown();
  }
  // A new empty table whose record buffer holds the values of a test.
  DbfTable* MakeTable(const char* name, const std::vector<DbfFieldInfo>& fields) {
    std::vector<DbfFieldInfo> list = fields;
    list.push_back({nullptr, 0, 0, 0});
    DbfTable* t = d4create(s, name, list.data(), nullptr);
    if (t) d4blank(t);
    return t;
  }
  // The texts of the boxes shown since the last call (UTF-8), then forgets them.
  std::vector<std::string> TakeShown() {
    std::vector<std::string> texts;
    for (const auto& e : ui->shown) texts.push_back(e.text);
    ui->shown.clear();
    return texts;
  }
  EngineSettings* s = nullptr;
};

// The verdicts (1 valid, 0 invalid) of python-stdnum's checker of `kind`
// ("nip", "pesel" or "iban") on the numbers; empty when the checker could not
// be run.
inline std::vector<int> StdnumVerdicts(const std::string& kind, const std::vector<std::string>& numbers) {
  std::string command = std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tests/common/stdnum_verdicts.py " + kind;
  for (const auto& n : numbers) command += " '" + n + "'";
  std::string output;
  if (quiltest::Run(command + " 2>&1", &output) != 0) {
    ADD_FAILURE() << "python3-stdnum is needed (scripts/setup installs it): " << output;
    return {};
  }
  std::vector<int> verdicts;
  for (char c : output)
    if (c == '0' || c == '1') verdicts.push_back(c - '0');
  return verdicts;
}

}  // namespace commontest
