/*
 * Keeps parameters as rows of small indexed tables and reads or writes them one at a time by
 * section, number and type letter. Opening a store sets the section keys and title, resolves the
 * file name and folder, and binds the fields that later calls use. Each typed read or write passes
 * through one general routine, which seeks the row, appends it when missing and then touches the
 * value field of its type. An error state in the open store links the calls: once it is set, reads
 * leave the caller's default alone and writes do nothing until the store is opened again.
 */
#include "common/tables/settings.h"

#include <cstdio>
#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/layouts.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/station.h"
#include "env/program/ui_hooks.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Messages of the main program's common table.
enum : unsigned { kMsgParamReadError = 20008, kMsgParamWriteError = 20017 };
enum : unsigned { kLcStoreFolder = 14, kLcStoreLayout = 1091 };

// The layout of every store.  The callers name the file, so the entry has
// none of its own.
constexpr TableSource kStoreSource = {
    .files = {},
    .folder = kFolderGiven,
    .openers = "ParamOpen",
    .fieldCount = 12,
    .fields = "K1 N 3, K2 N 3, K3 N 3, TY C 1, DO N 11.2, LO N 10, IN N 5, CH C 80, "
              "R1 C 20, R2 N 5, R3 C 20, R4 N 11.2",
    .tags = {{"STR(K1,3)+STR(K2,3)+STR(K3,3)+TY"}},
    .boundFields = 8,
    .workingTag = 1,
};

// The layout is parsed on the first call and shared by every store after that. A faulty layout is
// logged once; later calls return null without logging again.
const TableLayout* StoreLayout() {
  static TableLayout layout;
  static int state = 0;  // 0 not read, 1 read, -1 faulty
  if (state == 0) {
    char message[200];
    state = ReadTableLayout(&kStoreSource, &layout, message, sizeof message) == 0 ? 1 : -1;
    if (state < 0) ErrLogMessage(kLogError | kLogShowLines | kLogText, kLcStoreLayout, message);
  }
  return state > 0 ? &layout : nullptr;
}

// Equals the width of field CH in the layout above; the two must change together, since reads copy
// this many bytes straight from the record.
constexpr int kTextLength = 80;

bool KnownType(char type) { return type == 'C' || type == 'D' || type == 'I' || type == 'L'; }

// The default branch serves 'L', so a letter must pass KnownType before it comes here.
DbfField* ValueField(ParamTable* p, char type) {
  switch (type) {
    case 'C': return p->fieldCH;
    case 'D': return p->fieldDO;
    case 'I': return p->fieldIN;
    default: return p->fieldLO;
  }
}

// Setting the state is what limits a pass to one message: ParamGet and ParamPut return at once
// while it is not 0.
void Fail(ParamTable* p, unsigned message) {
  p->errorState = -1;
  EnvAlarm(MSGID(message), p->title);
}

// Assigns the value to the row's value field by the type letter.
void AssignValue(ParamTable* p, char type, const void* value, int size) {
  DbfField* f = ValueField(p, type);
  switch (type) {
    // Only text uses the size, a negative one counting as 0; the other types read a whole value
    // through the pointer, which must not be null.
    case 'C': f4assign_n(f, static_cast<const char*>(value), static_cast<uint32_t>(size < 0 ? 0 : size)); break;
    case 'D': f4assign_double(f, *static_cast<const double*>(value)); break;
    case 'I': f4assign_int(f, *static_cast<const int*>(value)); break;
    default: f4assign_long(f, *static_cast<const long*>(value)); break;
  }
}

// Indexed by the SettingsStore values, so the rows must stay in the order of that enum. K2 repeats
// between stores because each has a file of its own.
const SettingsStoreInfo kStores[kStoreCount] = {
    {"Q5PAQM%s.DBF", "OPCJE GŁÓWNE"_cp, 1, kParamFolderProgram},
    {"Q5PAQV.DBF", "EWIDENCJE", 1, kParamFolderCurrent},
    {"Q5PAQT.DBF", "PODATKI", 1, kParamFolderCurrent},
    {"Q5PAZU.DBF", "ZUS", 1, kParamFolderCurrent},
    {"Q5PADE.DBF", "DEKLARACJE", 1, kParamFolderCurrent},
    {"Q5PAPL  .DBF", "PARAMETRY PŁACOWE"_cp, 1, kParamFolderCommon},
    {"Q5PAZR  .DBF", "ZUR", 1, kParamFolderCurrent},
    {"Q5PAQS.DBF", "MAGAZYN", 1, kParamFolderCurrent},
    {"Q5PAQP.DBF", "DETAL", 1, kParamFolderCurrent},
    {"Q5PAKF.DBF", "KASY FISKALNE", 1, kParamFolderCurrent},
    {"Q5PAPO.DBF", "POSNET", 2, kParamFolderCurrent},
    {"Q5PASP.DBF", "SPARK", 2, kParamFolderCurrent},
    {"Q5PACO.DBF", "COMPART", 3, kParamFolderCurrent},
    {"Q5PAEL.DBF", "ELZAB", 4, kParamFolderCurrent},
    {"Q5PAOR.DBF", "ORHMET", 5, kParamFolderCurrent},
};

}  // namespace

int ParamOpen(ParamTable* p, const char* fileName, int mode, int folderKind) {
  p->errorState = 0;
  const TableLayout* layout = StoreLayout();
  if (!layout) return -1;
  bool entered = folderKind == kParamFolderCommon || folderKind == kParamFolderProgram;
  // The folder is saved before the change, so that the restore below also undoes a change or an
  // open that failed.
  if (entered) SaveDir();
  int rc = 0;
  if (folderKind == kParamFolderCommon)
    rc = SwitchDir(kDirShared, kLcStoreFolder);
  else if (folderKind == kParamFolderProgram)
    rc = ChangeDir(&EnvCurrent()->dataRootDir, kLcStoreFolder, 0);
  if (rc == 0) {
    // The slots are filled in the order of the layout's field list, K1 to CH; the four R fields
    // after them are not bound. Reordering the layout means reordering the assignments below.
    DbfField* fields[8] = {};
    BindingSlots slots{&p->table, &p->index, &p->tag, 1, fields, 8};
    rc = OpenTableLayout(layout, fileName, 0, mode, &slots, nullptr);
    p->fieldK1 = fields[0];
    p->fieldK2 = fields[1];
    p->fieldK3 = fields[2];
    p->fieldTY = fields[3];
    p->fieldDO = fields[4];
    p->fieldLO = fields[5];
    p->fieldIN = fields[6];
    p->fieldCH = fields[7];
  }
  if (entered) RestoreDir();
  return rc;
}

// Builds the same ten characters as the index expression: three numbers of width 3, right-aligned,
// then the letter. With k1 = 1, k2 = 3, number 12 and type 'I' the key is "  1  3 12I". A number
// must fit in three characters.
int ParamSeek(ParamTable* p, int number, char type) {
  char key[11];
  c4ltoa(p->k1, key, 3);
  c4ltoa(p->k2, key + 3, 3);
  c4ltoa(number, key + 6, 3);
  key[9] = type;
  key[10] = '\0';
  return d4seek_n(p->table, key, 10);
}

// Leaves the new row current with its value field still blank; the caller assigns the value next.
int ParamAppendKey(ParamTable* p, int number, char type) {
  if (d4append_blank(p->table) != 0) return 0;
  f4assign_int(p->fieldK1, p->k1);
  f4assign_int(p->fieldK2, p->k2);
  f4assign_int(p->fieldK3, number);
  f4assign_char(p->fieldTY, type);
  return 1;
}

void ParamGet(ParamTable* p, int number, char type, void* out, int size) {
  if (p->errorState != 0) return;
  if (!KnownType(type)) return Fail(p, kMsgParamReadError);
  // The seek gives 0 for a found row, a negative result for a failure, and a positive one when the
  // key is not there.
  int rc = ParamSeek(p, number, type);
  if (rc < 0) return Fail(p, kMsgParamReadError);
  if (rc == 0) {
    switch (type) {
      case 'C': {
        std::memset(out, 0, static_cast<std::size_t>(size));
        // The field's bytes carry no terminator and end after 80, so the copy is capped there. A
        // size of 100 gets 80 characters and 20 zero bytes.
        int n = size < kTextLength ? size : kTextLength;
        std::memcpy(out, f4ptr(p->fieldCH), static_cast<std::size_t>(n));
        break;
      }
      case 'D': *static_cast<double*>(out) = f4double(p->fieldDO); break;
      case 'I': *static_cast<int*>(out) = f4int(p->fieldIN); break;
      default: *static_cast<long*>(out) = f4long(p->fieldLO); break;
    }
    return;
  }
  // A missing parameter is added with its default; a failed append leaves
  // the default without a word.
  if (!ParamAppendKey(p, number, type)) return;
  // The buffer still holds the default at this point, so the default is what the new row stores.
  AssignValue(p, type, out, size);
}

void ParamGetInt(ParamTable* p, int number, int* out, int defaultValue) {
  *out = defaultValue;
  ParamGet(p, number, 'I', out, sizeof *out);
}

void ParamGetChar(ParamTable* p, int number, char* out, char defaultValue) {
  *out = defaultValue;
  // One byte is read and no terminator is written, so the target is a single character, not a
  // string.
  ParamGet(p, number, 'C', out, 1);
}

void ParamGetString(ParamTable* p, int number, char* out, int size, const char* defaultText) {
  if (size <= 1) return;
  // With size 21, 20 bytes are filled and out[20] stays as it was; a caller that wants a C string
  // puts the terminator there itself.
  BufCopy(out, size - 1, defaultText ? EnvFindString(defaultText) : nullptr);
  ParamGet(p, number, 'C', out, size - 1);
}

void ParamGetDouble(ParamTable* p, int number, double* out, double defaultValue) {
  *out = defaultValue;
  ParamGet(p, number, 'D', out, sizeof *out);
}

void ParamPut(ParamTable* p, int number, char type, const void* value, int size) {
  if (p->errorState != 0) return;
  if (!KnownType(type)) return Fail(p, kMsgParamWriteError);
  int rc = ParamSeek(p, number, type);
  if (rc < 0) return Fail(p, kMsgParamWriteError);
  // Unlike in ParamGet, a failed append is reported here, because the caller's value would
  // otherwise be lost silently.
  if (rc != 0 && !ParamAppendKey(p, number, type)) return Fail(p, kMsgParamWriteError);
  AssignValue(p, type, value, size);
}

void ParamPutString(ParamTable* p, int number, const char* text) {
  const char* t = text ? text : "";
  // The length goes without the terminator; a null text is stored as an empty one.
  ParamPut(p, number, 'C', t, static_cast<int>(std::strlen(t)));
}

void ParamPutInt(ParamTable* p, int number, const int* value) { ParamPut(p, number, 'I', value, sizeof *value); }

void ParamPutDouble(ParamTable* p, int number, const double* value) {
  ParamPut(p, number, 'D', value, sizeof *value);
}

const SettingsStoreInfo* SettingsStoreAt(int store) {
  return store >= 0 && store < kStoreCount ? &kStores[store] : nullptr;
}

int ParamOpenStore(ParamTable* p, int store, int year, int mode) {
  const SettingsStoreInfo* info = SettingsStoreAt(store);
  if (!info) return -1;
  // Keys and title must be in place before any seek or message; ParamOpen does not set them.
  p->k1 = 1;
  p->k2 = info->k2;
  p->title = info->title;
  char name[32];
  // Only this store's file name is a format with a %s; the others are copied as plain text.
  if (store == kStoreMainOptions) {
    // The station code follows "-#" on the command line; stations started
    // without one share one file.
    std::snprintf(name, sizeof name, info->file, EnvStationCode());
  } else {
    std::snprintf(name, sizeof name, "%s", info->file);
    // The two blanks mark a yearly file. Even the shortest name, such as Q5PAQV.DBF, reaches past
    // position 7, and its position 6 holds the dot, so it is left unchanged.
    if (name[6] == ' ' && name[7] == ' ') SetDbfYear(name, YearOrWorking(year));
  }
  return ParamOpen(p, name, mode, info->folderKind);
}
