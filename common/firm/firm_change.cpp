// The firm choice and the firm change.
#include "common/firm/firm_change.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/files.h"

namespace {

constexpr unsigned kMsgFirmCatalogue = 20081;  // "Ewidencja katalogów"
constexpr unsigned kMsgBadDataPath = 50001;    // "Błąd podanej ścieżki do danych !"

// The right that shows every firm of the catalogue (the " Katalogi " item).
constexpr int kRightCatalogue = 2;

// Error and log codes.
constexpr unsigned kErrFolderMoved = 113;  // opening the catalogue left another folder current
constexpr unsigned kErrNoFolder = 114;     // the chosen firm has no folder

// Call-site codes of the folder changes.
constexpr unsigned kCdFirm = 312, kCdStartAfterFirm = 313, kCdStartForChange = 314, kCdBackAfterChange = 315,
                   kCdBackAfterCatalogue = 317;

using namespace firmcat;

std::string Trimmed(const char* text) { return Trim(text ? text : ""); }

std::string FieldText(DbfField* f) {
  if (!f) return {};
  return Trimmed(std::string(f4ptr(f), f->length).c_str());
}

void CloseTable(DbfTable*& table) {
  if (table) d4close(table);
  table = nullptr;
}

bool AnyTableOpen() {
  Environment* env = EnvCurrent();
  return env && l4first(&env->engineSettings.openTables) != nullptr;
}

}  // namespace

// ---- the firm folder ------------------------------------------------------------------

int ResolveFirmFolder(const char* text, DirRecord* out) {
  Environment* env = EnvCurrent();
  std::string t = Trimmed(text);
  if (t.empty()) return -1;
  for (char& c : t)
    if (c == '\\') c = '/';
  bool drive = t.size() >= 2 && std::isalpha(static_cast<unsigned char>(t[0])) && t[1] == ':';
  // A ".." component would lead out of the folder the text names (out of
  // the data root for a relative name).
  std::size_t at = drive ? 2 : 0;
  while (at <= t.size()) {
    std::size_t slash = t.find('/', at);
    std::string part = t.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (part == "..") return -2;
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  if (t.back() != '/') t += '/';
  // A name with a drive or from the root is used as given; a relative one
  // lies below the data root.
  bool given = drive || t[0] == '/';
  std::string full;
  if (given) {
    full = t;
  } else {
    std::string root = env->dataRootDir.directory;
    if (!root.empty() && (root.back() == '/' || root.back() == '\\')) root.pop_back();
    full = std::string(env->dataRootDir.drive) + root + "/" + t;
  }
  DirRecord rec;
  SplitPathInto(full.c_str(), &rec);
  if (!drive) rec.splitFlags |= kSplitDrive;
  // A file of that name cannot become the data folder.
  std::string folder = rec.directory;
  if (folder.size() > 1) folder.pop_back();
  if (EnvFileExists(folder.c_str()) && !platform::IsDirectory(OsPath(folder.c_str()).c_str())) return -3;
  *out = rec;
  return 0;
}

// ---- the firm choice ------------------------------------------------------------------

int UserMayOpenFirm(long userRecord, long firmRecord) {
  if (OpenUserFirmAccessTable(0) != 0) return 0;
  DbfTable* t = UserFirmAccessBinding.table;
  int found = 0;
  d4tag_select(t, UserFirmAccessBinding.tags[0]);
  if (d4top(t) == 0 && d4seek_double(t, static_cast<double>(firmRecord)) == 0) {
    while (!d4eof(t) && f4long(Wm()) == firmRecord) {
      if (f4long(Jk()) == userRecord) {
        found = 1;
        break;
      }
      if (d4skip(t, 1) != 0) break;
    }
  }
  CloseTable(UserFirmAccessBinding.table);
  return found;
}

int FirmListFilter(intptr_t) {
  Environment* env = EnvCurrent();
  DbfTable* t = Catalogue();
  if (!t) return 40;
  if (!pass_tab_test(kRightCatalogue) && UserMayOpenFirm(env->userRecNo, d4recno(t)) != 1) return 40;
  if (f4ptr(*Sta())[0] == 'N') return 40;
  return 45;
}

int ChooseFirm() {
  Environment* env = EnvCurrent();
  DirRecord* first = env->currentDir;
  std::string before = WorkDirQStr();
  int opened = OpenFirmCatalogueTable(0);
  std::string after = WorkDirQStr();
  if (first) ChangeDir(first, kCdBackAfterCatalogue, kChangeDirSilent);
  if (before != after) ErrLogMessage(kLogError | kLogFormat, kErrFolderMoved, "%s / %s", before.c_str(), after.c_str());
  if (opened != 0 || !Catalogue()) return 0;

  DbfTable* t = Catalogue();
  d4tag_select(t, *NameTag());
  int status = d4top(t);
  if (status < 0) {
    CloseTable(Catalogue());
    return -1;
  }
  // The data folder as it was, given back when the firm's folder fails.
  DirRecord previous = env->dataDir;
  int result = status;
  if (status == 0) {
    CodedFieldEntry columns[3];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    DefinePoleKodowane(0, "nazwa", Naz(), NameTag(), 1, -1);
    DefinePoleKodowane(0, "uwagi", Uwa(), nullptr, 0, -1);
    int answer = pole_kodowane_fun(nullptr, MSGID(kMsgFirmCatalogue), columns, FirmListFilter, 5, 0, t);
    if (answer != 0) {
      CloseTable(Catalogue());
      return 0;
    }
    w4cursor(-1, -1);
    std::string folder = FieldText(*Kat());
    if (folder.empty()) {
      ErrLogMessage(kLogError | kLogFormat, kErrNoFolder, "%s", FieldText(*Naz()).c_str());
      CloseTable(Catalogue());
      return 0;
    }
    DirRecord chosen;
    if (ResolveFirmFolder(folder.c_str(), &chosen) != 0) {
      // Refused like a folder that cannot be entered.
      ErrLogMessage(kLogFormat | kLogSpaceBefore, kCdFirm, "%s", folder.c_str());
      EnvWarning(MSGID(kMsgBadDataPath), folder.c_str());
      CloseTable(Catalogue());
      return ChangeDir(&env->startupDir, kCdStartAfterFirm, kChangeDirLog) == 0 ? 0 : -1;
    }
    env->dataDir = chosen;
    result = 1;
  }
  if (ChangeDir(&env->dataDir, kCdFirm, 0) == 0) {
    ErrLogMessage(kLogFormat | kLogSpaceBefore, kLcKatalog, "%s%s", env->dataDir.drive, env->dataDir.directory);
  } else {
    result = 0;
    env->dataDir = previous;
    if (ChangeDir(&env->startupDir, kCdStartAfterFirm, kChangeDirLog) != 0) result = -1;
  }
  CloseTable(Catalogue());
  return result;
}

// ---- the taxpayer line ----------------------------------------------------------------

int RefreshFirmTitleData() {
  if (OpenTaxpayerTable() != 0) {
    CloseTable(TaxpayerBinding.table);
    return -1;
  }
  CopyFirmTitleData();
  CloseTable(TaxpayerBinding.table);
  return 0;
}

void DrawTaxpayerLine() {
  Environment* env = EnvCurrent();
  std::string line = Trimmed(env->firmName1) + " " + Trimmed(env->firmName2);
  line = Trimmed(line.c_str());
  std::size_t room = Desktop.columns > 2 ? static_cast<std::size_t>(Desktop.columns - 2) : 0;
  if (line.size() > room) line.resize(room);
  w4centre(0, line.c_str());
}

int RefreshTaxpayerLine() {
  Environment* env = EnvCurrent();
  if (RefreshFirmTitleData() != 0) return -1;
  int previous = w4select(env->taxpayerWindow);
  w4clear(0);
  DrawTaxpayerLine();
  w4select(previous);
  return 0;
}

// ---- the firm change ------------------------------------------------------------------

int ChangeFirmKey() {
  Environment* env = EnvCurrent();
  // The firm changes only from a menu, never under a screen that holds tables.
  if (AnyTableOpen()) return 1;
  DirRecord* remembered = env->currentDir;
  int rc = ChangeDir(&env->startupDir, kCdStartForChange, 0);
  if (rc != 0) return rc;
  int chosen = ChooseFirm();
  if (chosen >= 1 && RefreshTaxpayerLine() == 0) return 0;
  return remembered ? ChangeDir(remembered, kCdBackAfterChange, kChangeDirLog) : -1;
}

int ChangeFirm() { return ChangeFirmKey(); }

int ChangeFirmHotKey(int, int) { return ChangeFirmKey(); }
