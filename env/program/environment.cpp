/*
 * Builds the single environment record and takes it apart again, and answers questions about the
 * program path, the data root and the command options. CreateEnvironment publishes the record in
 * g_env, then fills its folders, options, tables, default font and result ring, opening the error
 * log on the way if it has no name yet. The data root has to be chosen and ExecutableInstance set
 * before that, because creation reads both. DeleteEnvironment releases what creation allocated and
 * clears g_env just ahead of freeing the record.
 */
#include "env/program/environment.h"
#include "env/program/station.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "env/program/errlog.h"
#include "env/program/modules.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "platform/files.h"
#include "platform/sysbox.h"

void* MainHWND = nullptr;
const ResourceDirectory* ActiveInstance = nullptr;
const ResourceDirectory* ExecutableInstance = nullptr;

extern const ResourceDirectory EnvResources;
const ResourceDirectory* EnvInstance = &EnvResources;

namespace {

Environment* g_env = nullptr;

int QenvMessageTable() { return 7; }
constexpr int kDefaultFontResource = 3;

// Cuts src to size - 1 bytes and adds a NUL; size must be at least 1, since size - 1 would wrap at
// 0.
void Copy(char* dst, std::size_t size, const std::string& src) {
  std::size_t n = std::min(size - 1, src.size());
  std::memcpy(dst, src.data(), n);
  dst[n] = 0;
}

[[noreturn]] void OutOfMemory() {
  platform::SystemBox("Quillaner WIN", "Brak pamięci !");
  std::exit(1);
}

}  // namespace

Environment* EnvCurrent() { return g_env; }

// The path is fetched once and kept, cut to 255 characters; an empty answer is asked for again at
// the next call.
const char* EnvGetProgramPath() {
  static char path[256];
  if (!path[0]) Copy(path, sizeof path, platform::ProgramPath());
  return path;
}

namespace {
std::string g_dataRoot;
}

void EnvChooseDataRoot(const char* folder) {
  g_dataRoot = folder ? folder : "";
  if (!g_dataRoot.empty() && g_dataRoot.back() != '/') g_dataRoot += '/';
}

// Without a chosen root, "/opt/q/prog" gives "/opt/q/", and a path without a slash gives an empty
// text, as npos + 1 is 0. The pointer refers to static storage that later calls may rewrite.
const char* EnvGetDataRootPath() {
  static std::string unnamed;
  if (!g_dataRoot.empty()) return g_dataRoot.c_str();
  std::string program = EnvGetProgramPath();
  unnamed = program.substr(0, program.rfind('/') + 1);
  return unnamed.c_str();
}

// Cuts at the last separator, then at the file's last dot: "C:/a/b.tar.gz" gives "C:", "/a/",
// "b.tar" and ".gz". A last folder without a closing separator counts as a name.
void SplitPathInto(const char* path, DirRecord* rec) {
  std::memset(rec, 0, sizeof *rec);
  std::string p = path ? path : "";
  if (p.size() >= 2 && p[1] == ':') {
    Copy(rec->drive, sizeof rec->drive, p.substr(0, 2));
    rec->splitFlags |= kSplitDrive;
    p.erase(0, 2);
  }
  std::size_t slash = p.find_last_of("/\\");
  std::string dir = slash == std::string::npos ? "" : p.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
  std::size_t dot = file.find_last_of('.');
  std::string name = dot == std::string::npos ? file : file.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : file.substr(dot);
  if (!dir.empty()) rec->splitFlags |= kSplitDirectory;
  if (!name.empty()) rec->splitFlags |= kSplitName;
  if (!ext.empty()) rec->splitFlags |= kSplitExtension;
  if (file.find_first_of("*?") != std::string::npos) rec->splitFlags |= kSplitWildcards;
  Copy(rec->directory, sizeof rec->directory, dir);
  Copy(rec->name, sizeof rec->name, name);
  Copy(rec->extension, sizeof rec->extension, ext);
}

void JoinDriveDir(const DirRecord* rec, char* out, int size) {
  std::snprintf(out, static_cast<std::size_t>(size), "%s%s", rec->drive, rec->directory);
}

// The first match of each kind wins, even a bare "-#", and argv[0] is passed over. "-#0123" is
// stored as "-#01".
void TakeCommandOptions(int argc, char** argv, char station[5], char extra[23]) {
  std::strcpy(station, "-#");
  std::strcpy(extra, "-$");
  bool haveStation = false, haveExtra = false;
  for (int i = 1; i < argc && argv && argv[i]; ++i) {
    const char* a = argv[i];
    if (!haveStation && std::strncmp(a, "-#", 2) == 0) {
      Copy(station, 5, a);
      haveStation = true;
    } else if (!haveExtra && std::strncmp(a, "-$", 2) == 0) {
      Copy(extra, 23, a);
      haveExtra = true;
    }
  }
}

// "-#01" gives "01"; a bare "-#" gives an empty text, as does a call before the environment
// exists.
const char* EnvStationCode() {
  Environment* env = EnvCurrent();
  if (!env) return "";
  const char* code = env->stationOption;
  return code[0] == '-' && code[1] == '#' ? code + 2 : code;
}

// Splits a folder path of the system (UTF-8) and drops the directory's
// trailing separator when the directory is longer than two characters (the
// root keeps its "/").  Folder records hold their paths in the program code
// page, as every other text, so that a folder named with Polish letters is
// entered and shown as itself.
static void FillFolder(const std::string& path, DirRecord* rec) {
  SplitPathInto(Utf8ToCodePage(path.c_str()).c_str(), rec);
  std::size_t n = std::strlen(rec->directory);
  if (n > 2 && (rec->directory[n - 1] == '/' || rec->directory[n - 1] == '\\')) rec->directory[n - 1] = 0;
}

Environment* CreateEnvironment(int argc, char** argv) {
  // Fields not set below rely on calloc having made them zero or null.
  auto* env = static_cast<Environment*>(std::calloc(1, sizeof(Environment)));
  if (!env) OutOfMemory();
  // Set this early, so that functions called further down can reach the record through EnvCurrent.
  g_env = env;
  env->argc = argc;
  env->argv = argv;

  std::string cwd = platform::CurrentDir();
  // The closing separator makes SplitPathInto take the whole path as directory; otherwise the last
  // folder would land in name.
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  FillFolder(cwd, &env->startupDir);
  // The first argument names the data folder when at least four arguments follow the program name;
  // otherwise the startup folder serves.
  if (argc > 4 && argv && argv[1]) {
    std::string data = platform::NativePath(argv[1]);
    if (data.empty() || data.back() != '/') data += '/';
    FillFolder(data, &env->dataDir);
  } else {
    env->dataDir = env->startupDir;
  }
  // The program folder record keeps the program file's name and extension.
  FillFolder(EnvGetProgramPath(), &env->programDir);
  FillFolder(EnvGetDataRootPath(), &env->dataRootDir);
  env->currentDir = &env->startupDir;

  TakeCommandOptions(argc, argv, env->stationOption, env->extraOption);
  // A log opened earlier has a name and is kept; after a failed opening the name is empty, so
  // opening is tried again.
  if (!ErrLogName()[0]) OpenErrLog(argc, argv);

  env->nationalLetterTable = kNationalLetterPairs;
  env->codePageTable = kCodePagePairs;
  env->statusWindow = -1;
  env->messageWindow = -1;
  env->badDeleteFlagAction = 1;
  env->printZeroAmounts = 'T';
  env->colourScheme = 'T';

  env->rightsTable = static_cast<unsigned char*>(std::malloc(kRightsBytes));
  if (!env->rightsTable) OutOfMemory();
  std::memset(env->rightsTable, 0xFF, kRightsBytes);

  if (!ActiveInstance) ActiveInstance = ExecutableInstance;
  unsigned size = 0;
  // If the font resource is not found, glyphFont stays zeroed; a larger resource is cut to the
  // array.
  if (const unsigned char* font = FindResourceData(kMsgClassEnv, kDefaultFontResource, &size))
    std::memcpy(env->glyphFont, font, std::min<std::size_t>(size, sizeof env->glyphFont));

  env->qstrRing.base = static_cast<char*>(std::calloc(1, kQStrRingSize));
  if (!env->qstrRing.base) OutOfMemory();
  env->qstrRing.writePos = env->qstrRing.base;
  // bytesLeft is a 16-bit signed number, so the ring size must stay below 32768.
  env->qstrRing.bytesLeft = kQStrRingSize;
  env->qstrRing.sinceWrap = 0;

  EnvAddRcsObj(QenvMessageTable, kMsgClassEnv);
  env->reportedMemory = 1000000;
  return env;
}

// Does nothing without an environment, so a second call is harmless. g_env stays set until the
// timer, caches and log are released, because those calls may still look up the record.
void DeleteEnvironment() {
  Environment* env = g_env;
  if (!env) return;
  std::free(env->qstrRing.base);
  env->qstrRing = {};
  if (env->envTimerId != 0) FreeTimer(&env->envTimerId);
  std::free(env->rightsTable);
  env->rightsTable = nullptr;
  FreeMessageCaches(0);
  CloseErrLog();
  g_env = nullptr;
  std::free(env);
}
