#include "env/program/program_start.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_table.h"
#include "platform/files.h"

int EnvTakeDataRoot(int argc, char** argv, const char* program, std::vector<char*>* rest) {
  static constexpr char kOption[] = "--dane";
  const std::size_t n = std::strlen(kOption);
  rest->clear();
  std::string root;
  for (int i = 0; i < argc && argv[i]; ++i) {
    const char* a = argv[i];
    if (i > 0 && std::strncmp(a, kOption, n) == 0 && a[n] == '=') {
      root = a + n + 1;
    } else if (i > 0 && std::strcmp(a, kOption) == 0 && i + 1 < argc) {
      root = argv[++i];
    } else {
      rest->push_back(argv[i]);
    }
  }
  rest->push_back(nullptr);
  root = root.empty() ? platform::DefaultDataRoot() : platform::AbsolutePath(root);
  if (root.empty()) {
    std::fprintf(stderr, "Nie można ustalić katalogu danych: brak zmiennej HOME. Podaj go: %s --dane=KATALOG\n",
                 program);
    return 1;
  }
  std::string why;
  if (!platform::PrepareWritableFolder(root, &why)) {
    std::fprintf(stderr, "Nie można utworzyć katalogu danych ani w nim zapisywać: %s\n", why.c_str());
    return 1;
  }
  EnvChooseDataRoot(root.c_str());
  return 0;
}

int EnvEnterDataRoot() {
  if (platform::SetCurrentDir(EnvGetDataRootPath()) == 0) return 0;
  std::fprintf(stderr, "Nie można wejść do katalogu danych: %s\n", EnvGetDataRootPath());
  return 1;
}

void StartProgramEngine(EngineSettings* s) {
  d4init(s);
  // Four megabytes of block cache (sizes in bytes) in buffers of sixteen
  // blocks: the upper levels of every tag and the working set of an
  // exclusive table's appends and seeks stay in memory.
  s->cacheMemory = 4 * 1024 * 1024;
  s->cacheBufferSize = 16384;
  s->lockAttempts = 5;
  d4opt_start(s);
}

