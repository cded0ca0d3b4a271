// The VAT registers' own tables (see work_tables.h).
#include "common/tables/work_tables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/clock.h"
#include "platform/dbf_io.h"

TableBinding PurchaseSheetBinding, MarginWorkBinding, RegisterPrintBinding, RegisterSheetBinding,
    AccountStructureBinding, AccountStructureSumBinding, PurchaseDocsExchangeBinding, PurchaseItemsExchangeBinding,
    CommunesBinding;

namespace {

enum : unsigned {
  kMsgLockWait = 50050,        // "Oczekiwanie na dostęp do danych."
  kMsgInUseElsewhere = 20601,  // "Zbiór %s jest otwarty na innym stanowisku."
};
enum : unsigned { kLcLayout = 1091 };
enum { kCommuneKeyLength = 40 };
constexpr int kProbePauseMs = 100;

EngineSettings* Settings() { return &EnvCurrent()->engineSettings; }

TableLayout g_layout;

bool ReadLayout(const char* file) {
  const TableSource* source = FindTableSource(file);
  char message[200] = "";
  if (!source || ReadTableLayout(source, &g_layout, message, sizeof message) != 0) {
    ErrLogMessage(kLogError | kLogShowLines | kLogFormat | kLogSpaceBefore, kLcLayout, "%s: %s", file, message);
    return false;
  }
  return true;
}

// The file name of the layout's entry for a year (yearly names get its two
// digits), joined to the folder when one is given.
std::string FileName(const char* pattern, int year, const char* folder) {
  char name[32];
  std::snprintf(name, sizeof name, "%s", pattern);
  if (std::strlen(name) > 8 && name[6] == ' ' && name[7] == ' ') SetDbfYear(name, year);
  if (!folder) return name;
  char path[300];
  MergePath(path, sizeof path, 1 | 4, folder, name);
  return path;
}

// True while another station has the file open for writing: a probe that
// would keep the file for this station alone is refused.
bool HeldElsewhere(const std::string& path) {
  platform::DbfIoError error;
  int fd = platform::DbfOpen(path.c_str(), false, platform::DbfShare::DenyWrite, &error);
  if (fd >= 0) {
    platform::DbfClose(fd);
    return false;
  }
  return error == platform::DbfIoError::AccessDenied && platform::DbfFileExists(path.c_str(), nullptr);
}

// Waits while another station holds the file, in the wait window of the
// locks; Esc gives up with the warning.  True when the file is free.
bool WaitUntilFree(const std::string& path) {
  if (!HeldElsewhere(path)) return true;
  UiHooks* hooks = EnvUiHooks();
  if (hooks->lockWaitOpen) hooks->lockWaitOpen(RcQStr(kMsgLockWait));
  bool free = false;
  for (;;) {
    if (!HeldElsewhere(path)) {
      free = true;
      break;
    }
    int key = hooks->lockWaitKey ? hooks->lockWaitKey() : 27;
    if (key == 27) break;
    if (hooks->idleWait) hooks->idleWait(kProbePauseMs);
    else platform::SleepMs(kProbePauseMs);
  }
  if (hooks->lockWaitClose) hooks->lockWaitClose();
  if (!free) {
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    EnvWarning(PrintfQStr(MSGID(kMsgInUseElsewhere), name.c_str()));
  }
  return free;
}

// Creates the table of the layout afresh under the name (an old file is
// replaced, one open at another station is waited for), with its
// production index when the layout has tags and `withIndex` asks for it,
// held for this station; binds it and selects the working tag.  On any
// failure the table is closed.
int CreateHeld(const char* layoutFile, const std::string& name, TableBinding* b, bool withIndex = true) {
  // This station's previous run of the table, left open, is over.
  if (b->table) d4close(b->table);
  b->table = nullptr;
  b->index = nullptr;
  for (DbfTag*& tag : b->tags) tag = nullptr;
  for (DbfField*& field : b->fields) field = nullptr;
  if (!ReadLayout(layoutFile) || !WaitUntilFree(name)) return -1;
  EngineSettings* s = Settings();
  const bool withTags = withIndex && g_layout.tagCount > 0;
  DefineTableLayout(&g_layout, withTags);
  s->autoOpen = 0;
  s->safety = 0;
  s->errorCode = 0;
  const int32_t exclusive = s->exclusive;
  s->exclusive = 1;
  int rc = -1;
  if (DbfTable* t = d4create(s, name.c_str(), GetFieldsInfo(), nullptr)) {
    b->table = t;
    t->owner = &b->table;
    rc = 0;
    if (withTags && !(b->index = i4create(t, nullptr, GetTagsInfo()))) rc = -1;
    BindingSlots slots = BindingSlotsOf(b);
    if (rc == 0 && BindTableLayout(&g_layout, &slots) != 0) rc = -1;
    int tag = g_layout.source->workingTag;
    if (rc == 0 && tag > 0 && b->tags[tag - 1]) d4tag_select(t, b->tags[tag - 1]);
    if (rc != 0) d4close(b->table);
  }
  s->exclusive = exclusive;
  ReleaseDbfDefinition();
  return rc;
}

int CreateWorkTable(const char* layoutFile, TableBinding* b) {
  return CreateHeld(layoutFile, FileName(layoutFile, MainOptions.workingYear, nullptr), b);
}

// Opens the existing table of the layout under the name, without its
// index, and binds every field.  On a failure the table is closed.
int OpenHeld(const char* layoutFile, const std::string& name, TableBinding* b) {
  b->table = nullptr;
  b->index = nullptr;
  if (!ReadLayout(layoutFile)) return -1;
  EngineSettings* s = Settings();
  s->autoOpen = 0;
  s->errorCode = 0;
  DefineTableLayout(&g_layout, 0);
  int rc = -1;
  if (DbfTable* t = d4open(s, name.c_str())) {
    b->table = t;
    t->owner = &b->table;
    BindingSlots slots = BindingSlotsOf(b);
    rc = BindTableLayout(&g_layout, &slots) == 0 ? 0 : -1;
    if (rc != 0) d4close(b->table);
  }
  ReleaseDbfDefinition();
  return rc;
}

int OpenExchange(const char* layoutFile, int createFlag, const char* folder, int year, TableBinding* b) {
  if (createFlag) return CreateHeld(layoutFile, FileName(layoutFile, MainOptions.workingYear, folder), b);
  return OpenHeld(layoutFile, FileName(layoutFile, year, folder), b);
}

// A work table of the working year closed and removed with its production
// index, so that nothing of it stays in the firm's folder.
void DropWorkTable(const char* layoutFile, TableBinding* b) {
  if (b->table) d4close(b->table);
  b->table = nullptr;
  const std::string name = FileName(layoutFile, MainOptions.workingYear, nullptr);
  platform::DbfRemove(name.c_str());
  platform::DbfRemove((name.substr(0, name.size() - 3) + "MDX").c_str());
}

}  // namespace

int CreatePurchaseSheetTable() { return CreateWorkTable("Q5EZAP  .DBF", &PurchaseSheetBinding); }
void DropPurchaseSheetTable() { DropWorkTable("Q5EZAP  .DBF", &PurchaseSheetBinding); }
int CreateMarginWorkTable() { return CreateWorkTable("Q5ESMA  .DBF", &MarginWorkBinding); }
void DropMarginWorkTable() { DropWorkTable("Q5ESMA  .DBF", &MarginWorkBinding); }
int CreateRegisterPrintTable() { return CreateWorkTable("Q5ESPP  .DBF", &RegisterPrintBinding); }
void DropRegisterPrintTable() { DropWorkTable("Q5ESPP  .DBF", &RegisterPrintBinding); }
int CreateRegisterSheetTable() { return CreateWorkTable("Q5ESZT  .DBF", &RegisterSheetBinding); }
int CreateAccountStructureTable() { return CreateWorkTable("Q5KONTE.DBF", &AccountStructureBinding); }
int CreateAccountStructureSumTable() { return CreateWorkTable("Q5KONTES.DBF", &AccountStructureSumBinding); }

int OpenPurchaseDocsExchange(int createFlag, const char* folder, int year) {
  return OpenExchange("Q5ZAEX  .DBF", createFlag, folder, year, &PurchaseDocsExchangeBinding);
}
int OpenPurchaseItemsExchange(int createFlag, const char* folder, int year) {
  return OpenExchange("Q5EZEX  .DBF", createFlag, folder, year, &PurchaseItemsExchangeBinding);
}

int OpenWorkTableAs(const char* layoutFile, const char* name, int create, TableBinding* binding) {
  const std::string file = FileName(name, MainOptions.workingYear, nullptr);
  if (create) return CreateHeld(layoutFile, file, binding, false);
  return OpenHeld(layoutFile, file, binding);
}

int OpenCommunesTable(int mode) { return OpenCatalogueTable("Q5GMINY.DBF", 0, mode, &CommunesBinding); }

int SeekCommune(const char* name) {
  DbfTable* t = CommunesBinding.table;
  if (!t || !CommunesBinding.tags[0]) return -1;
  d4tag_select(t, CommunesBinding.tags[0]);
  char key[kCommuneKeyLength + 1];
  std::memset(key, ' ', kCommuneKeyLength);
  key[kCommuneKeyLength] = '\0';
  std::size_t n = name ? strnlen(name, kCommuneKeyLength) : 0;
  if (n > 0) std::memcpy(key, name, n);
  c4upper(key);
  return d4seek_n(t, key, kCommuneKeyLength);
}
