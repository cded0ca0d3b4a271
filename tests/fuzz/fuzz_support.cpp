/*
 * Gives fuzz targets and the seed writer one environment in a private temporary folder, with
 * windows that answer by themselves. Start must come first: it sets the folder that the file
 * helpers build their paths on, and later calls return the same environment. Files, the current
 * folder and the environment carry over from one input to the next, so callers clean up through
 * EnterCleanFolder and TrimLog.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// Ends with a slash, so file names are appended directly; empty until Start has made the folder.
std::string g_folder;
Environment* g_env = nullptr;

// Runs at exit. It steps out of the folder before deleting it and takes error codes, since an
// exception leaving an exit handler would end the process.
void RemoveFolder() {
  if (g_folder.empty()) return;
  std::error_code ec;
  fs::current_path("/", ec);
  fs::remove_all(g_folder, ec);
}

void QuietWindows() {
  UiHooks* h = EnvUiHooks();
  h->messageBox = [](uint32_t, const char*, const char*, const char*) { return 27; };
  // Ordinary errors pass silently; a fatal one aborts, so that the fuzzer records the input as a
  // crash.
  h->criticalError = [](const char* lines, const char* note, int fatal) {
    if (!fatal) return;
    std::fprintf(stderr, "fuzz: engine fatal exit:\n%s\n", CodePageToUtf8(lines ? lines : "").c_str());
    std::abort();
  };
  h->systemBox = [](const char*, const char*) {};
  h->inputLine = [](const char*, char*, int) { return 27; };
  h->waitKey = [] { return 27; };
  h->idleWait = [](int) {};
  h->lockWaitOpen = nullptr;
  h->lockWaitKey = nullptr;
  h->lockWaitClose = nullptr;
}

}  // namespace

Environment* Start() {
  if (g_env) return g_env;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quil-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("fuzz: mkdtemp");
    std::abort();
  }
  g_folder = pattern + "/";
  std::atexit(RemoveFolder);
  fs::current_path(g_folder);
  // Set before the environment is created too, so that a message during its start cannot wait for
  // a key.
  QuietWindows();
  EnvChooseDataRoot(g_folder.c_str());
  static char name[] = "qfuzz";
  static char* argv[] = {name, nullptr};
  g_env = CreateEnvironment(1, argv);
  // The windows above stay: nothing the environment starts replaces them.
  QuietWindows();
  fs::current_path(g_folder);
  return g_env;
}

const std::string& Folder() { return g_folder; }

void WriteBytes(const std::string& name, const uint8_t* data, std::size_t size) {
  std::string path = name.empty() || name[0] == '/' ? name : g_folder + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::abort();
  }
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void EnterCleanFolder(const std::string& name) {
  fs::path dir = fs::path(g_folder) / name;
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  fs::current_path(dir);
}

namespace {
// Volatile, so the compiler can't drop the reads whose results go into Keep.
volatile unsigned long g_kept;
}

void Keep(long value) { g_kept = g_kept + static_cast<unsigned long>(value); }

void TrimLog() {
  static unsigned runs = 0;
  // Empties the log on every 1000th call, and only once it has a name.
  if (++runs % 1000 != 0 || !ErrLogName()[0]) return;
  // The log is written in append mode: it goes on at the new end.
  if (truncate((g_folder + ErrLogName()).c_str(), 0) != 0) return;
}

}  // namespace fuzz
