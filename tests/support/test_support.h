// Helpers shared by the tests: temporary folders, an environment per test,
// and windows that record what they would have shown.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "tests/support/xml_schemas.h"

namespace quiltest {

// The program folder of this build (where the executables, modules and kits
// are built) and the checkout's top folder.
const char* ProgramDirPath();
const char* SourceDirPath();
// The tax administration's schemas: where QUIL_XSD names them, else beside
// the checkout (one folder up; two for a worktree of it).
std::string SchemaDir();

// A fresh folder under /tmp that is the current folder for the object's
// life; removed with everything in it afterwards, once every XML file left
// in it has been judged (xml_schemas.h).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};

// What the windows were asked to show, in order (UTF-8).
struct Shown {
  std::string kind;  // "box", "critical", "system", "input"
  std::string text;
};

// Replaces the window hooks with recorders; keys to answer are taken from
// `answers` in order (Esc when none are left).
class RecordingUi {
 public:
  RecordingUi();
  ~RecordingUi();
  std::vector<Shown> shown;
  std::vector<int> answers;
  // Text typed into input windows, in order.
  std::vector<std::string> inputs;
  std::string all() const;  // every shown text, one per line
  static RecordingUi* current;
  int next();
};

// A test with an environment created in a temporary folder (argv: the
// program's name and `args`).
class EnvTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<std::string> args;
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<RecordingUi> ui;
  Environment* env = nullptr;

 private:
  std::vector<std::string> argStore_;
  std::vector<char*> argv_;
};

// Reads a whole file ("" when missing).
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
// Written under another name and then renamed: a process waiting for the
// file (another station) finds it whole or not at all.
void WriteFileWhole(const std::string& path, const std::string& content);
// Runs a shell command; returns its exit status and its standard output.
int Run(const std::string& command, std::string* output = nullptr);
// xmllint's answer to the XPath expression over the file, its trailing
// line ends cut ("" when the file cannot be read).
std::string XPath(const std::string& file, const std::string& expression);
// A shell command that waits until every one of the files exists (for the
// given number of seconds at most): the stations of a test that each make a
// file once they are ready, before they are started together.
std::string ShellWaitForFiles(const std::vector<std::string>& files, int seconds);
// Code page text shown as UTF-8 (for readable assertions).
std::string Utf8(const char* codePageText);

}  // namespace quiltest

#define QUIL_PROGRAM_DIR (quiltest::ProgramDirPath())
#define QUIL_SOURCE_DIR (quiltest::SourceDirPath())
