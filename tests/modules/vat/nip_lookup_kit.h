// The NIP lookup kit of a test: the kit's library copied into the test's
// program folder and answering from its script file there, the lookups it
// was asked for counted from its trace, and the settings the kit reads
// (the configuration folder, the EU country test) put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/identifiers.h"
#include "common/lookup/lookup.h"
#include "env/io/lookup_kit.h"
#include "tests/support/test_support.h"

namespace viestest {

class NipLookupKit {
 public:
  // `config` is a folder of the test for the kit's configuration, `prog`
  // the test's program folder.
  void Start(const std::string& config, const std::string& prog) {
    prog_ = prog;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadConfig_ = old != nullptr;
    if (old) oldConfig_ = old;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::filesystem::copy_file(std::string(QUIL_PROGRAM_DIR) + "/eNipyQD4.so", prog + "/eNipyQD4.so",
                               std::filesystem::copy_options::overwrite_existing);
    IdentifierCheckSettings()->countryEuFlag = [](const char*) { return static_cast<int>(kCountryNotFound); };
  }
  void Stop() {
    Free_Enip_Module();
    IdentifierCheckSettings()->countryEuFlag = nullptr;
    if (hadConfig_)
      setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }
  // The kit's answers, after its session line.
  void Script(const std::string& text) const { quiltest::WriteFile(prog_ + "/eNipyQD4.txt", "sid S-1\n" + text); }
  static std::string Active(const char* nip) { return std::string("answer VAT_CzynnySprawdz ") + nip + " 0 i32 1\n"; }
  static std::string NotRegistered(const char* nip) {
    return std::string("answer VAT_CzynnySprawdz ") + nip + " 0 i32 0\n";
  }
  // How often the trace names `entry`.
  int Lookups(const std::string& entry = "VAT_CzynnySprawdz") const {
    std::string all = quiltest::ReadFile(prog_ + "/eNipyQD4.trace");
    int n = 0;
    for (std::size_t at = 0; (at = all.find(entry, at)) != std::string::npos; at += entry.size()) ++n;
    return n;
  }
  std::string Trace() const { return quiltest::ReadFile(prog_ + "/eNipyQD4.trace"); }

 private:
  std::string prog_;
  bool hadConfig_ = false;
  std::string oldConfig_;
};

}  // namespace viestest
