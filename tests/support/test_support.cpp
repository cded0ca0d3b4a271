/*
 * Gives a test its folder, its recording windows and its environment, with helpers for files,
 * shell commands and schemas. EnvTest makes the three in that order and takes them down in
 * reverse, so the environment lives wholly within the folder and the recorder. The window hooks
 * are functions without captures and reach the recorder through the static `current`, so one
 * recorder can be in force at a time.
 */
#include "tests/support/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "env/dbf/dbf_list.h"
#include "env/program/errlog.h"
#include "env/text/codepage.h"
#include "tests/support/xml_schemas.h"

namespace fs = std::filesystem;

namespace quiltest {

namespace {
// The tests run the engine's lists with their full checks (every add and
// remove walks the list) in every build, also where the program runs
// without them.
[[maybe_unused]] const bool kListChecks = (l4full_checks(true), true);
}  // namespace

TempDir::TempDir() {
  previous_ = fs::current_path().string();
  char tmpl[] = "/tmp/quil-test-XXXXXX";
  char* made = mkdtemp(tmpl);
  // Going on without the folder would let the test write into whatever folder it was started from.
  if (!made) std::abort();
  path_ = made;
  fs::current_path(path_);
}

TempDir::~TempDir() {
  // Every XML file the test left is judged by xmllint with the stored
  // schemas before it goes.
  JudgeXmlFilesIn(path_);
  std::error_code ec;
  // The process leaves the folder before it is removed; the error code keeps a failure from
  // throwing out of the destructor.
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

RecordingUi* RecordingUi::current = nullptr;

int RecordingUi::next() {
  if (answers.empty()) return 27;
  int k = answers.front();
  answers.erase(answers.begin());
  return k;
}

RecordingUi::RecordingUi() {
  current = this;
  UiHooks* h = EnvUiHooks();
  h->messageBox = [](uint32_t, const char* a, const char* b, const char* c) {
    std::string t;
    for (const char* l : {a, b, c})
      if (l) t += (t.empty() ? "" : "\n") + Utf8(l);
    current->shown.push_back({"box", t});
    return current->next();
  };
  h->criticalError = [](const char* lines, const char* note, int) {
    current->shown.push_back({"critical", Utf8(lines) + (note && *note ? "\n" + Utf8(note) : "")});
  };
  h->systemBox = [](const char*, const char* text) { current->shown.push_back({"system", text}); };
  h->inputLine = [](const char* title, char* buffer, int size) {
    current->shown.push_back({"input", Utf8(title)});
    // With no text left the window is answered with Esc and the buffer stays as it was.
    if (current->inputs.empty()) return 27;
    std::string typed = Utf8ToCodePage(current->inputs.front().c_str());
    current->inputs.erase(current->inputs.begin());
    // The text is padded with blanks to the full field or cut to it: with size 10, "ab" becomes
    // "ab" and seven blanks before the terminator.
    std::snprintf(buffer, static_cast<std::size_t>(size), "%-*s", size - 1, typed.c_str());
    return 13;
  };
  h->waitKey = [] { return current->next(); };
}

RecordingUi::~RecordingUi() {
  EnvResetUiHooks();
  current = nullptr;
}

std::string RecordingUi::all() const {
  std::string s;
  for (const auto& e : shown) s += e.text + "\n";
  return s;
}

void EnvTest::SetUp() {
  dir = std::make_unique<TempDir>();
  ui = std::make_unique<RecordingUi>();
  argStore_ = {"test"};
  argStore_.insert(argStore_.end(), args.begin(), args.end());
  // The pointers lead into the strings of `argStore_`, which must not change from here on. `args`
  // has to be filled before SetUp runs.
  for (auto& a : argStore_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
  env = CreateEnvironment(static_cast<int>(argStore_.size()), argv_.data());
}

void EnvTest::TearDown() {
  // The environment goes first, while its folder and the window hooks are still there.
  DeleteEnvironment();
  ui.reset();
  dir.reset();
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream f(path, std::ios::binary);
  f << content;
}

void WriteFileWhole(const std::string& path, const std::string& content) {
  // The part file lies beside the target, so the rename stays within one file system and the name
  // appears in one step.
  const std::string part = path + ".part";
  WriteFile(part, content);
  std::filesystem::rename(part, path);
}

std::string XPath(const std::string& file, const std::string& expression) {
  std::string out;
  // The expression stands in the shell's double quotes: its own string literals need single
  // quotes, and a "$" would be expanded by the shell.
  Run("xmllint --nonet --xpath \"" + expression + "\" '" + file + "' 2>/dev/null", &out);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

int Run(const std::string& command, std::string* output) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  if (output) *output = out;
  // A shell ended by a signal gives -1, the same as a pipe that could not be opened.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ShellWaitForFiles(const std::vector<std::string>& files, int seconds) {
  std::string test;
  for (const auto& f : files) test += (test.empty() ? "" : " && ") + std::string("[ -e '") + f + "' ]";
  // For files a and b and 2 seconds the loop tests "[ -e 'a' ] && [ -e 'b' ]" until n reaches 200,
  // a hundredth of a second apart. It ends with status 0 on a timeout too, so the status does not
  // tell whether the files came.
  return "n=0; until " + test + " || [ $n -ge " + std::to_string(seconds * 100) + " ]; do sleep 0.01; n=$((n+1)); done";
}

std::string Utf8(const char* codePageText) { return CodePageToUtf8(codePageText ? codePageText : ""); }

std::string SchemaDir() {
  if (const char* given = std::getenv("QUIL_XSD")) return given;
  for (const char* up : {"/../shared/xsd", "/../../shared/xsd"}) {
    const std::string folder = std::string(SourceDirPath()) + up;
    if (std::filesystem::is_directory(folder)) return folder;
  }
  // Neither folder was found: the first candidate is returned all the same, so the path may not
  // exist.
  return std::string(SourceDirPath()) + "/../shared/xsd";
}

}  // namespace quiltest
