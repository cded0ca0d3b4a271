#include "env/dbf/def/dbf_def.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "platform/dbf_io.h"

namespace {

// Message ids of this unit (resources/qenv/7/dbfdef.msg).
enum : unsigned {
  kMsgF4AssignField = 50416,
  kMsgF4AssignFieldType = 50417,
  kMsgDefineField = 50600,
  kMsgConversionLoses = 50601,
  kMsgConversionInUse = 50602,
  kMsgConversionNoBackup = 50603,
  kMsgConversionNotReplaced = 50604,
  kMsgConversionTooManyFields = 50605,
};

// A record of more fields cannot come from a definition.
constexpr int kConversionFieldLimit = 242;
// Older backups of a table are kept as NAME.B01 to NAME.B99.
constexpr int kKeptBackups = 99;

const char kDefaultFilter[] = ".NOT.DELETED()";
const char* const kTagNames[kDefMaxTags] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"};

// The one definition of the process and the room for its three parts.
struct DefinitionRoom {
  DbfFieldInfo fields[kDefMaxFields + 1];
  char names[kDefNameBufferSize];
  DbfTagInfo tags[kDefMaxTags + 2];
};
DefinitionRoom g_room;
DbfDefinition g_def;
bool g_live = false;

EngineSettings* Settings() { return &EnvCurrent()->engineSettings; }

void LogDefinitionError(unsigned code) { ErrLogMessage(kLogError, code, nullptr); }

// ---- file operations of a conversion -------------------------------------------

int CopyWholeFile(const char* from, const char* to) {
  std::string source = platform::DbfResolveName(from), target = platform::DbfResolveName(to);
  std::error_code ec;
  if (!std::filesystem::copy_file(source, target, std::filesystem::copy_options::none, ec)) {
    std::filesystem::remove(target, ec);
    return -1;
  }
  // The copy is what protects the data from here on: it goes to the disk
  // before the table is replaced.
  platform::DbfIoError err;
  int fd = platform::DbfOpen(to, false, platform::DbfShare::DenyNone, &err);
  int rc = fd >= 0 && platform::DbfFlush(fd) == 0 ? 0 : -1;
  if (fd >= 0) platform::DbfClose(fd);
  return rc;
}

int RenameFile(const char* from, const char* to) {
  std::string source = platform::DbfResolveName(from), target = platform::DbfResolveName(to);
  // Within one folder the system replaces the target in one step, so the
  // table's name never stands without a file behind it.
  return std::rename(source.c_str(), target.c_str()) == 0 ? 0 : -1;
}

DbfConversionFileOps g_fileOps = {CopyWholeFile, RenameFile};

bool Exists(const char* name) { return platform::DbfFileExists(name, nullptr); }

// The name with its extension replaced (u4name_ext also cuts trailing
// blanks and upper-cases it).
void WithExtension(char* out, int size, const char* name, const char* extension) {
  std::snprintf(out, static_cast<std::size_t>(size), "%s", name);
  u4name_ext(out, size, extension, 1);
}

// The folder part of a name, up to and including its last separator.
std::string FolderOf(const char* name) {
  const char* cut = nullptr;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') cut = p + 1;
  return cut ? std::string(name, static_cast<std::size_t>(cut - name)) : std::string();
}

// ---- structure comparison --------------------------------------------------------

const DbfFieldInfo* FindDefined(const DbfFieldInfo* fields, const char* name) {
  for (const DbfFieldInfo* f = fields; f->name; ++f)
    if (std::strcmp(f->name, name) == 0) return f;
  return nullptr;
}

// True when the table's fields differ from the definition; the first
// difference goes into the log.
bool StructureDiffers(DbfTable* t, const DbfFieldInfo* fields, const char* fileName) {
  const uint32_t flags = kLogFormat | kLogSpaceBefore;
  int defined = 0;
  while (fields[defined].name) ++defined;
  int count = d4num_fields(t);
  if (count != defined) {
    ErrLogMessage(flags, kLcKonwersja, "FCNT(%i -> %i), %s", count, defined, fileName);
    return true;
  }
  for (int j = 1; j <= count; ++j) {
    DbfField* f = d4field_j(t, j);
    const DbfFieldInfo* d = FindDefined(fields, f->name);
    if (!d) {
      ErrLogMessage(flags, kLcKonwersja, "%s, Brak, %s", f->name, fileName);
      return true;
    }
    if (f->type != static_cast<char>(d->type)) {
      ErrLogMessage(flags, kLcKonwersja, "%s, TYP(%c -> %c), %s", f->name, f->type, static_cast<char>(d->type),
                    fileName);
      return true;
    }
    if (f->type != 'D' && static_cast<int32_t>(f->length) != d->length) {
      ErrLogMessage(flags, kLcKonwersja, "%s, VOL(%i -> %i), %s", f->name, static_cast<int>(f->length),
                    static_cast<int>(d->length), fileName);
      return true;
    }
    if (f->type == 'N' && f->decimals != d->decimals) {
      ErrLogMessage(flags, kLcKonwersja, "%s, DEC(%i -> %i), %s", f->name, f->decimals,
                    static_cast<int>(d->decimals), fileName);
      return true;
    }
  }
  return false;
}

// ---- conversion ------------------------------------------------------------------

bool Blank(const char* p, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (p[i] != ' ' && p[i] != '\0') return false;
  return true;
}

bool IsNumberType(char type) { return type == 'N' || type == 'F'; }

// Whether the text (without surrounding blanks) is a number equal to value.
bool TextIsValue(const char* p, uint32_t n, double value) {
  std::string text(p, n);
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) return value == 0.0;
  text = text.substr(first, last - first + 1);
  errno = 0;
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && errno == 0 && parsed == value;
}

// Whether the value the destination received after f4assign_field is the
// whole value of the source: a conversion never drops part of a value.
bool ValueKept(DbfField* dest, DbfField* src) {
  const char* s = f4ptr(src);
  const char* d = f4ptr(dest);
  switch (dest->type) {
    case 'C':
      return static_cast<uint32_t>(RTrimLength(s, static_cast<int>(src->length))) <= dest->length;
    case 'N':
    case 'F': {
      if (IsNumberType(src->type) && src->length == dest->length && src->decimals == dest->decimals) return true;
      if (Blank(s, src->length)) return true;
      if (std::memchr(d, '*', dest->length)) return false;
      double kept = f4double(dest);
      if (IsNumberType(src->type)) return f4double(src) == kept;
      return src->type == 'C' && TextIsValue(s, src->length, kept);
    }
    default:  // 'D' and 'L' take only their own kind
      return src->type == dest->type || Blank(s, src->length);
  }
}

struct FieldPair {
  DbfField* from;
  DbfField* to;
};

void ShowConversionError(unsigned code, unsigned message, const char* fileName, const char* detail = nullptr,
                         long recNo = 0) {
  ErrLogMessage(kLogError | kLogShowLines | kLogFormat | kLogSpaceBefore, code, MSGID(message), fileName,
                detail ? detail : "",
                recNo);
}

}  // namespace

int CreateInPlace(EngineSettings* s, const char* tableName, const char* indexName, const DbfFieldInfo* fields) {
  if (indexName && Exists(indexName) && !Exists(tableName)) platform::DbfRemove(indexName);
  char temp[300];
  std::snprintf(temp, sizeof temp, "%sN%07u.TMP", FolderOf(tableName).c_str(),
                platform::DbfProcessNumber() % 10000000u);
  platform::DbfRemove(temp);  // left by an earlier process of this number
  s->safety = 1;
  DbfTable* made = d4create(s, temp, fields, nullptr);
  s->safety = 0;
  if (!made) return -1;
  d4close(made);
  platform::DbfIoError error = platform::DbfIoError::None;
  int rc = platform::DbfPlaceNew(temp, tableName, &error);
  platform::DbfRemove(temp);
  if (rc == 0) return 1;
  if (error == platform::DbfIoError::Exists) return 0;
  EngineError(s, kErrCreate, tableName);
  return -1;
}

namespace {

// An index file that an open for everybody is refused: another station is
// building it (it holds the table's lock meanwhile).
bool IndexBeingBuilt(const char* indexName) {
  platform::DbfIoError error = platform::DbfIoError::None;
  int fd = platform::DbfOpen(indexName, false, platform::DbfShare::DenyNone, &error);
  if (fd >= 0) {
    platform::DbfClose(fd);
    return false;
  }
  return error == platform::DbfIoError::AccessDenied;
}

// A name for the converted copy beside the table, TEMP0000.TMP to
// TEMP0999.TMP; false when all are taken.
bool TempName(const char* tableName, char* out, int size) {
  std::string folder = FolderOf(tableName);
  for (int n = 0; n < 1000; ++n) {
    std::snprintf(out, static_cast<std::size_t>(size), "%sTEMP%04d.TMP", folder.c_str(), n);
    if (!Exists(out)) return true;
  }
  return false;
}

// Keeps a backup that is already there under the first free NAME.Bnn, so
// that no earlier backup is ever lost.  False when it cannot be kept.
bool KeepEarlierBackup(const char* tableName, const char* backupName) {
  if (!Exists(backupName)) return true;
  for (int n = 1; n <= kKeptBackups; ++n) {
    char older[16], name[300];
    std::snprintf(older, sizeof older, "B%02d", n);
    WithExtension(name, sizeof name, tableName, older);
    if (!Exists(name)) return g_fileOps.renameFile(backupName, name) == 0;
  }
  return false;
}

// Converts the open table into the definition's structure.  The table is
// closed in every case (*tableVar cleared).  0 when the file now has the new
// structure, -1 when it was left as it was (the user has been told).
//
// Safety of the data: the table is reopened for this station alone, so no
// other station keeps writing into a file that is being replaced; every
// value is checked to survive the new structure before anything changes;
// the previous file is copied to NAME.BAK (earlier backups are kept as
// NAME.Bnn) and flushed, and only then does the converted copy take the
// table's name in one rename.  Any failure leaves the table as it was.
int ConvertTable(DbfTable** tableVar, const char* tableName, const DbfFieldInfo* fields) {
  EngineSettings* s = Settings();
  DbfTable* t = *tableVar;
  if (d4num_fields(t) >= kConversionFieldLimit) {
    d4close(t);
    ShowConversionError(kLcConversionWouldLose, kMsgConversionTooManyFields, tableName);
    return -1;
  }
  d4close(t);  // clears *tableVar

  int32_t exclusive = s->exclusive, openErrors = s->openErrors;
  s->exclusive = 1;
  s->openErrors = 0;
  DbfTable* old = d4open(s, tableName);
  s->exclusive = exclusive;
  s->openErrors = openErrors;
  if (!old) {
    if (s->errorCode == kDbfNoOpen) {
      s->errorCode = 0;
      ShowConversionError(kLcConversionInUse, kMsgConversionInUse, tableName);
    }
    return -1;
  }
  if (set_lock(old, -1) != 0) {
    d4close(old);
    return -1;
  }

  char tempName[300];
  if (!TempName(tableName, tempName, sizeof tempName)) {
    EngineError(s, kErrCreate, MSGID(50173));
    d4close(old);
    return -1;
  }
  s->safety = 1;
  s->exclusive = 1;
  DbfTable* fresh = d4create(s, tempName, fields, nullptr);
  s->exclusive = exclusive;
  s->safety = 0;
  if (!fresh) {
    d4close(old);
    return -1;
  }

  int32_t nameErrors = s->fieldNameErrors;
  s->fieldNameErrors = 0;
  int count = d4num_fields(old);
  FieldPair pairs[kConversionFieldLimit];
  int paired = 0;
  for (int j = 1; j <= count; ++j) {
    DbfField* from = d4field_j(old, j);
    if (DbfField* to = d4field(fresh, from->name)) pairs[paired++] = {from, to};
  }
  s->errorCode = 0;

  bool failed = false;
  const char* lostField = nullptr;
  long lostRecord = 0;
  int32_t records = d4reccount(old);
  if (records < 0) failed = true;
  for (int32_t r = 1; !failed && !lostField && r <= records; ++r) {
    if (d4go(old, r) != 0 || d4append_start(fresh, 0) != 0) {
      failed = true;
      break;
    }
    d4blank(fresh);
    for (int i = 0; i < paired; ++i) {
      f4assign_field(pairs[i].to, pairs[i].from);
      if (!ValueKept(pairs[i].to, pairs[i].from)) {
        lostField = pairs[i].from->name;
        lostRecord = r;
        break;
      }
    }
    if (lostField) break;
    if (d4deleted(old)) d4delete(fresh);
    if (d4append(fresh) != 0) failed = true;
  }
  s->fieldNameErrors = nameErrors;
  char lostName[16] = "";
  if (lostField) std::snprintf(lostName, sizeof lostName, "%s", lostField);
  if (d4close(fresh) < 0) failed = true;
  s->errorCode = 0;

  auto giveUp = [&](unsigned code, unsigned message) {
    platform::DbfRemove(tempName);
    d4close(old);
    if (message) ShowConversionError(code, message, tableName, lostName, lostRecord);
    return -1;
  };
  if (failed) return giveUp(0, 0);
  if (lostName[0]) return giveUp(kLcConversionWouldLose, kMsgConversionLoses);

  char backupName[300];
  WithExtension(backupName, sizeof backupName, tableName, "BAK");
  if (!KeepEarlierBackup(tableName, backupName) || g_fileOps.copyFile(tableName, backupName) != 0)
    return giveUp(kLcConversionBackup, kMsgConversionNoBackup);
  if (g_fileOps.renameFile(tempName, tableName) != 0)
    return giveUp(kLcConversionReplace, kMsgConversionNotReplaced);
  d4close(old);
  s->errorCode = 0;
  ErrLogMessage(kLogFormat | kLogBlankLine | kLogSpaceBefore | kLogFlush | kLogCwd, kLcKonwersja,
                "%s zakończona."_cp, tableName);
  return 0;
}

// Hands the open table out without an index: block cache on, locks off.
int HandOut(DbfTable* t) {
  d4optimize(t, 1);
  d4unlock(t);
  return 0;
}

}  // namespace

// ---- the definition --------------------------------------------------------------

DbfTagInfo* AllocDbfDefinition() {
  if (g_live) LogDefinitionError(kLcDefinitionTwice);
  std::memset(&g_room, 0, sizeof g_room);
  g_def = DbfDefinition{};
  g_def.fields = g_room.fields;
  g_def.names = g_room.names;
  g_def.tags = g_room.tags;
  g_live = true;
  return g_def.tags;
}

const DbfDefinition* CurrentDbfDefinition() { return g_live ? &g_def : nullptr; }

void DefineField_(const char* name, uint32_t fieldCode) {
  if (!g_live) {
    LogDefinitionError(kLcDefinitionNoFields);
    return;
  }
  if (!name) EngineFatal(kErrParameter, kMsgDefineField);
  int32_t type = 0, length = static_cast<int32_t>(fieldCode >> 8);
  int32_t decimals = static_cast<int32_t>((fieldCode >> 4) & 0xF);
  switch (fieldCode & 0xF) {
    case kSpecNumeric: type = 'N'; break;
    case kSpecCharacter: type = 'C'; decimals = 0; break;
    case kSpecDate: type = 'D'; length = 8; decimals = 0; break;
    case kSpecLongText: type = 'C'; length = kDefLongTextLength; decimals = 0; break;
    default: EngineFatal(kErrParameter, kMsgDefineField);
  }
  if (g_def.fieldCount >= kDefMaxFields) {
    LogDefinitionError(kLcDefinitionFull);
    return;
  }
  g_def.fields[g_def.fieldCount++] = DbfFieldInfo{name, type, length, decimals};
}

void DefineField(uint32_t packedName, uint32_t fieldCode) {
  if (!g_live) {
    LogDefinitionError(kLcDefinitionNoFields);
    return;
  }
  if (g_def.fieldCount >= kDefMaxFields) {
    LogDefinitionError(kLcDefinitionFull);
    return;
  }
  char* name = g_def.names + g_def.nameBytes;
  int letters = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = static_cast<char>((packedName >> shift) & 0xFF);
    if (!c) break;
    name[letters++] = c;
  }
  name[letters] = '\0';
  g_def.nameBytes += letters == 4 ? 5 : 4;
  DefineField_(name, fieldCode);
}

DbfTagInfo* DefineTag_(const char* keyExpression, const char* filter, int descending) {
  if (!g_live) {
    LogDefinitionError(kLcDefinitionNoTags);
    return nullptr;
  }
  if (!keyExpression) EngineFatal(kErrParameter, kMsgDefineField);
  if (g_def.tagCount >= kDefMaxTags) {
    LogDefinitionError(kLcDefinitionTagsFull);
    return nullptr;
  }
  DbfTagInfo* tag = &g_def.tags[g_def.tagCount];
  *tag = DbfTagInfo{kTagNames[g_def.tagCount], keyExpression, filter ? filter : kDefaultFilter, 0,
                    static_cast<uint16_t>(descending)};
  ++g_def.tagCount;
  return tag;
}

DbfTagInfo* DefineTag(const char* keyExpression) { return DefineTag_(keyExpression, nullptr, 0); }

DbfFieldInfo* GetFieldsInfo() {
  if (!g_live) {
    LogDefinitionError(kLcDefinitionNoFields);
    return nullptr;
  }
  return g_def.fields;
}

DbfTagInfo* GetTagsInfo() {
  if (!g_live) {
    LogDefinitionError(kLcDefinitionNoTags);
    return nullptr;
  }
  return g_def.tags;
}

int ReleaseDbfDefinition() {
  if (!g_live) {
    LogDefinitionError(kLcDefinitionPart);
    return 0;
  }
  g_live = false;
  g_def = DbfDefinition{};
  return 0;
}

void ResetDbfActivation(DbfTable* table, IndexFile* index) {
  g_def.table = table;
  g_def.index = index;
  g_def.nextField = 0;
  g_def.nextTag = 0;
  Settings()->errorCode = 0;
}

DbfField* ActivateField() {
  if (!g_live || !g_def.table || g_def.nextField >= g_def.fieldCount) return nullptr;
  return d4field(g_def.table, g_def.fields[g_def.nextField++].name);
}

DbfTag* ActivateTag() {
  if (!g_live || !g_def.index || g_def.nextTag >= g_def.tagCount) return nullptr;
  return i4tag(g_def.index, g_def.tags[g_def.nextTag++].name);
}

char* SetDbfYear(char* nameTemplate, int year) {
  int digits = ((year % 100) + 100) % 100;
  nameTemplate[6] = static_cast<char>('0' + digits / 10);
  nameTemplate[7] = static_cast<char>('0' + digits % 10);
  return nameTemplate;
}

// ---- opening ---------------------------------------------------------------------

int open_dbf(const char* name, DbfTable** tableVar, const DbfFieldInfo* fields, IndexFile** indexVar,
             const DbfTagInfo* tags, int flags) {
  EngineSettings* s = Settings();
  if (!name || !tableVar || !fields) EngineFatal(kErrParameter, kMsgD4Open);
  s->autoOpen = 0;
  s->safety = 0;
  s->errorCode = 0;
  *tableVar = nullptr;
  if (indexVar) *indexVar = nullptr;
  bool withIndex = indexVar && tags && tags->name;

  char tableName[300], indexName[300];
  std::snprintf(tableName, sizeof tableName, "%s", name);
  if (!(flags & kOpenKeepExtension)) u4name_ext(tableName, sizeof tableName, "DBF", 1);
  WithExtension(indexName, sizeof indexName, tableName, "MDX");

  DbfTable* t = nullptr;
  bool rebuild = (flags & kOpenRebuildIndex) != 0;
  bool exists = Exists(tableName);
  auto fail = [&]() {
    s->safety = 0;
    if (t) d4close(t);
    *tableVar = nullptr;
    if (indexVar) *indexVar = nullptr;
    return -1;
  };

  if (!exists && !(flags & kOpenCreateAfresh)) {
    if (flags & kOpenNoCreate) return 1;
    // Two stations may make the same new table at once: it is put in place
    // whole, and its index is made below by the first station to lock it.
    if (CreateInPlace(s, tableName, withIndex ? indexName : nullptr, fields) < 0) return fail();
    t = d4open(s, tableName);
    if (!t) return fail();
  } else if (flags & kOpenCreateAfresh) {
    s->safety = 0;
    t = d4create(s, tableName, fields, nullptr);
    if (!t) return fail();
    rebuild = true;
  } else {
    t = d4open(s, tableName);
    if (!t) return fail();
    if (StructureDiffers(t, fields, tableName)) {
      *tableVar = t;
      int rc = ConvertTable(tableVar, tableName, fields);
      t = nullptr;
      if (rc != 0) return fail();
      t = d4open(s, tableName);
      if (!t) return fail();
      rebuild = true;
    }
  }

  *tableVar = t;
  t->owner = tableVar;
  if (!withIndex) return HandOut(t);

  // An index is built under the table's lock.  A station that finds the
  // index missing or being built waits for that lock ("Oczekiwanie na
  // dostęp do danych.") and looks again once it holds it: what another
  // station built meanwhile is opened, the lock let go first.
  bool built = false, waited = false, locked = false;
  auto lock = [&] {
    if (!locked && set_lock(t, -1) != 0) return false;
    locked = waited = true;
    return true;
  };
  for (;;) {
    if (rebuild || !Exists(indexName) || IndexBeingBuilt(indexName)) {
      if (!locked) {
        if (!lock()) return fail();
        continue;
      }
      if (rebuild || !Exists(indexName)) {
        int32_t exclusive = s->exclusive;
        s->exclusive = 1;
        IndexFile* made = i4create(t, nullptr, tags);
        s->exclusive = exclusive;
        if (!made) return fail();
        if (IndexFileClose(made) < 0) return fail();
        built = true;
        rebuild = false;
      }
    }
    if (locked && !built) {
      d4unlock(t);
      locked = false;
    }
    // A station making the index holds it whole from a moment after its
    // file appears, so an open that has not waited yet may find it refused
    // without a word: then the table's lock is waited for, under which the
    // index is finished, and everything is looked at again.
    IndexFile* index = nullptr;
    if (!waited) {
      const int32_t openErrors = s->openErrors;
      s->openErrors = 0;
      index = i4open(t, nullptr, tags);
      s->openErrors = openErrors;
      if (!index && s->errorCode == kDbfNoOpen) {
        s->errorCode = 0;
        if (!lock()) return fail();
        continue;
      }
    } else {
      index = i4open(t, nullptr, tags);
    }
    if (!index) return fail();
    if (index == kIndexDiffers) {
      if (built) {
        ErrLogMessage(kLogError | kLogShowLines | kLogText, kLcIndexStillDiffers, indexName);
        return fail();
      }
      // Another station may be rebuilding it: looked at again under the lock.
      if (!waited) {
        if (!lock()) return fail();
        continue;
      }
      ErrLogMessage(kLogText | kLogSpaceBefore, kLcIndexRebuilt, indexName);
      rebuild = true;
      continue;
    }
    *indexVar = index;
    d4optimize(t, 1);
    d4unlock(t);
    return 0;
  }
}

// ---- value copy ------------------------------------------------------------------

void f4assign_field(DbfField* dest, DbfField* src) {
  if (!dest || !src) EngineFatal(kErrParameter, kMsgF4AssignField);
  DbfTable* table = f4data(dest);
  if (table && table->settings && table->settings->errorCode < 0) return;
  switch (dest->type) {
    case 'C':
      f4assign_n(dest, f4ptr(src), src->length);
      return;
    case 'D':
      if (src->type == 'D') f4assign_n(dest, f4ptr(src), src->length);
      return;
    case 'N':
    case 'F':
      if (IsNumberType(src->type) && src->length == dest->length && src->decimals == dest->decimals)
        f4assign_n(dest, f4ptr(src), src->length);
      else
        f4assign_double(dest, f4double(src));
      return;
    case 'L':
      if (src->type == 'L') f4assign_n(dest, f4ptr(src), src->length);
      return;
    default:
      EngineFatal(kErrInfo, kMsgF4AssignFieldType);
  }
}

DbfConversionFileOps* DbfConversionFiles() { return &g_fileOps; }
