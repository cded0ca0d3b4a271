/*
 * Finds a free table name by trying numbers from 0000 upwards, with the engine's create call
 * itself as the test, so no gap lies between checking a name and taking it. The search changes the
 * engine settings shared by the whole program and puts them back before it returns. Binding and
 * name are filled together on success, and the drop routine needs both to close the table and then
 * delete its files.
 */
#include "common/tables/private_tables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "platform/dbf_io.h"

namespace {

// Four digits give 0000 to 9999, which keeps a candidate at 12 characters and a terminator.
enum : int { kNames = 10000 };

// True while another station has the file open.
bool HeldElsewhere(const char* path) {
  platform::DbfIoError error;
  int fd = platform::DbfOpen(path, false, platform::DbfShare::DenyWrite, &error);
  if (fd >= 0) {
    platform::DbfClose(fd);
    return false;
  }
  // The open failed: a file that has vanished meanwhile counts as free, one still there as held.
  return platform::DbfFileExists(path, nullptr);
}

// The name must end in a three-letter extension: Q5KS0003.DBF gives Q5KS0003.MDX.
std::string IndexNameOf(const char* name) {
  std::string index = name;
  return index.substr(0, index.size() - 3) + "MDX";
}

}  // namespace

int CreatePrivateWorkTable(const char* layoutFile, const char* prefix, TableBinding* b, char* name) {
  if (b->table) d4close(b->table);
  *b = TableBinding{};
  name[0] = '\0';
  const TableSource* source = FindTableSource(layoutFile);
  static TableLayout layout;
  if (!source || ReadTableLayout(source, &layout, nullptr, 0) != 0) return -1;
  EngineSettings* s = &EnvCurrent()->engineSettings;
  const EngineSettings saved = *s;
  const bool withTags = layout.tagCount > 0;
  DefineTableLayout(&layout, withTags);
  int rc = -1;
  for (int i = 0; i < kNames && rc != 0; ++i) {
    char candidate[kPrivateTableNameSize];
    std::snprintf(candidate, sizeof candidate, "%.4s%04d.DBF", prefix, i);
    for (int attempt = 0; attempt < 2; ++attempt) {
      s->autoOpen = 0;
      s->safety = 1;
      s->exclusive = 1;
      // A refused name is a normal step of the search, so it must raise no message; the error code
      // is cleared before and after the attempt.
      s->createErrors = 0;
      s->errorCode = 0;
      DbfTable* t = d4create(s, candidate, GetFieldsInfo(), nullptr);
      s->errorCode = 0;
      if (t) {
        b->table = t;
        t->owner = &b->table;
        rc = 0;
        s->safety = 0;  // the name is this run's: an index left beside it is replaced
        if (withTags && !(b->index = i4create(t, nullptr, GetTagsInfo()))) rc = -1;
        BindingSlots slots = BindingSlotsOf(b);
        if (rc == 0 && BindTableLayout(&layout, &slots) != 0) rc = -1;
        // Tag numbers count from 1: working tag 1 is tags[0], and 0 selects none.
        int tag = layout.source->workingTag;
        if (rc == 0 && tag > 0 && b->tags[tag - 1]) d4tag_select(t, b->tags[tag - 1]);
        if (rc == 0) std::snprintf(name, kPrivateTableNameSize, "%s", candidate);
        else {
          d4close(b->table);
          b->table = nullptr;
          platform::DbfRemove(candidate);
          platform::DbfRemove(IndexNameOf(candidate).c_str());
        }
        break;
      }
      // A file of that name that no station holds was left by a run that
      // did not end: it is removed and the name taken again.
      if (attempt > 0 || !platform::DbfFileExists(candidate, nullptr) || HeldElsewhere(candidate)) break;
      platform::DbfRemove(candidate);
      platform::DbfRemove(IndexNameOf(candidate).c_str());
    }
  }
  s->autoOpen = saved.autoOpen;
  s->safety = saved.safety;
  s->exclusive = saved.exclusive;
  s->createErrors = saved.createErrors;
  ReleaseDbfDefinition();
  return rc;
}

void DropPrivateWorkTable(TableBinding* b, char* name) {
  // The table is closed before its files are removed. After a failed creation handle and name are
  // both empty, and nothing happens here.
  if (b->table) d4close(b->table);
  b->table = nullptr;
  b->index = nullptr;
  if (name && name[0]) {
    platform::DbfRemove(name);
    platform::DbfRemove(IndexNameOf(name).c_str());
    name[0] = '\0';
  }
}
