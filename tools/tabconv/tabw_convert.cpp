#include "tools/tabconv/tabw_convert.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/firm/firm_change.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/dbf_def.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/history.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "platform/dbf_io.h"
#include "platform/files.h"
#include "tools/tabconv/tabw_record.h"
#include "tools/tabconv/tabw_screen.h"

namespace {

// Error-log codes of the conversion.
constexpr unsigned kLogWrite = 240;       // " err(%i), %s": a write of the copy failed
constexpr unsigned kLogOpenSource = 241;  // the table cannot be opened or is not of its layout
constexpr unsigned kLogOpenCopy = 242;    // the copy cannot be made
// Steps of a failed write, as error 240 names them.
enum : int { kStepHeader = -1, kStepCreate = -2, kStepRecord = -3, kStepCopy = -4, kStepFinish = -5 };

constexpr unsigned kMsgBadDataPath = 50001;  // "Błąd podanej ścieżki do danych !"
constexpr unsigned kMsgInUse = 50602;        // the table is open at another station
constexpr unsigned kMsgNotReplaced = 50604;  // the copy could not take the table's place

constexpr int kColourPath = 7, kColourMissing = 2, kColourDone = 14, kColourNotCarried = 12;

std::string Field(const unsigned char* row, int at, int length) {
  std::string text(reinterpret_cast<const char*>(row + at), static_cast<std::size_t>(length));
  while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.pop_back();
  return text;
}

// A row as the user knows it: its report or table, its field and the table
// of the field.
std::string RowName(const unsigned char* row) {
  return Field(row, 1, 3) + " " + Field(row, kTabwBazAt, kTabwBazLength) + " " +
         Field(row, kTabwPolAt, kTabwPolLength) + " (" + Field(row, kTabwRe1At, kTabwRe1Length) + ")";
}

// A text of the file layer (UTF-8) in the code page, for the log.
std::string SystemText() { return Utf8ToCodePage(platform::DbfLastErrorText()); }

void ShowError(const char* text, const std::string& path) { EnvAlarm(text, path.c_str()); }

void ReportWrite(int step, const std::string& table) {
  ErrLogMessage(kLogError | kLogShowLines | kLogFormat, kLogWrite, " err(%i), %s", step, table.c_str());
  ShowError("Błąd zapisu do pliku"_cp, table);
}

uint16_t Word(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Checks the header against the table's definition; empty when it matches,
// else what was found (for the log).
std::string HeaderMismatch(const unsigned char* h, int64_t got) {
  char found[160];
  if (got < kTabwHeaderLength) {
    std::snprintf(found, sizeof found, "rozmiar(%lld)", static_cast<long long>(got));
    return found;
  }
  if (Word(h + 8) != kTabwHeaderLength) {
    std::snprintf(found, sizeof found, "HLEN(%u -> %i)", Word(h + 8), kTabwHeaderLength);
    return found;
  }
  if (Word(h + 10) != kTabwRecordLength) {
    std::snprintf(found, sizeof found, "RLEN(%u -> %i)", Word(h + 10), kTabwRecordLength);
    return found;
  }
  std::string result;
  DefineTabu();
  const DbfFieldInfo* fields = GetFieldsInfo();
  for (int i = 0; i < kTabwFieldCount && result.empty(); ++i) {
    const unsigned char* d = h + 32 + 32 * i;
    const DbfFieldInfo& f = fields[i];
    char name[12] = {};
    std::memcpy(name, d, 11);
    if (!f.name || std::strcmp(name, f.name) != 0) {
      std::snprintf(found, sizeof found, "%s, Brak", name);
      result = found;
    } else if (d[11] != static_cast<unsigned char>(f.type)) {
      std::snprintf(found, sizeof found, "%s, TYP(%c -> %c)", name, d[11], static_cast<char>(f.type));
      result = found;
    } else if (d[16] != f.length) {
      std::snprintf(found, sizeof found, "%s, VOL(%i -> %i)", name, d[16], static_cast<int>(f.length));
      result = found;
    }
  }
  ReleaseDbfDefinition();
  if (result.empty() && h[kTabwHeaderLength - 1] != 0x0D) result = "ZNACZNIK(0x0D)";
  return result;
}

// The copy's file, removed unless it took the table's place.
struct Copy {
  std::string name;
  int fd = -1;
  bool kept = false;
  ~Copy() {
    if (fd >= 0) platform::DbfClose(fd);
    if (!kept && !name.empty()) platform::DbfRemove(name.c_str());
  }
};

// The table, held for this station alone until its copy has replaced it.
struct Source {
  int fd = -1;
  ~Source() {
    if (fd >= 0) platform::DbfClose(fd);
  }
};

}  // namespace

int ConvertTabwFolder(const char* folder, int year) {
  std::string dir = folder;
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  const std::string table = dir + kTabwTable;
  TabwWrite(table.c_str(), kColourPath, true);

  // Opened as the engine opens an exclusive table: no station can open it
  // while its copy is written, and none has it open now.
  Source source;
  platform::DbfIoError error;
  source.fd = platform::DbfOpen(table.c_str(), true, platform::DbfShare::DenyReadWrite, &error);
  if (source.fd < 0) {
    if (error == platform::DbfIoError::NotFound) {
      TabwWrite(" -> brak", kColourMissing, false);
      return 0;
    }
    // A file this process may read, refused all the same, is held by
    // another open: another station has the table open.
    std::string why = SystemText();
    if (error == platform::DbfIoError::AccessDenied &&
        platform::FileAccess(platform::DbfResolveName(table.c_str()).c_str()) == platform::Access::Exists) {
      ErrLogMessage(kLogError | kLogShowLines | kLogFormat | kLogSpaceBefore, kLcConversionInUse, MSGID(kMsgInUse),
                    table.c_str());
      return -1;
    }
    ErrLogMessage(kLogError | kLogShowLines | kLogFormat | kLogSpaceBefore, kLogOpenSource, "%s, %s", table.c_str(), why.c_str());
    ShowError("Błąd otwarcia pliku źródłowego"_cp, table);
    return -1;
  }

  // Nothing is written before the file is known to be the table of its
  // definition: a table of another layout would become shifted fields.
  unsigned char header[kTabwHeaderLength];
  int64_t got = platform::DbfRead(source.fd, 0, header, sizeof header);
  std::string mismatch = got < 0 ? SystemText() : HeaderMismatch(header, got);
  if (!mismatch.empty()) {
    ErrLogMessage(kLogFormat | kLogSpaceBefore | kLogBlankLine | kLogFlush, kLogOpenSource, "%s, %s", table.c_str(),
                  mismatch.c_str());
    ShowError("Błąd otwarcia pliku źródłowego"_cp, table);
    return -1;
  }

  Copy copy;
  const std::string copyName = dir + kTabwCopy;
  copy.fd = platform::DbfCreate(copyName.c_str(), false, platform::DbfShare::DenyReadWrite, &error);
  if (copy.fd < 0) {
    ErrLogMessage(kLogError | kLogShowLines | kLogFormat | kLogSpaceBefore, kLogOpenCopy, "%s, %s", copyName.c_str(),
                  SystemText().c_str());
    ShowError("Błąd otwarcia pliku docelowego"_cp, copyName);
    ReportWrite(kStepCreate, table);
    return -1;
  }
  copy.name = copyName;
  if (platform::DbfWrite(copy.fd, 0, header, sizeof header) != 0) {
    ReportWrite(kStepHeader, table);
    return -1;
  }

  int64_t at = kTabwHeaderLength;
  int64_t out = kTabwHeaderLength;
  uint32_t written = 0;
  std::vector<std::string> notCarried;
  unsigned char row[kTabwRecordLength], extra[kTabwRecordLength];
  for (;; at += kTabwRecordLength) {
    int64_t n = platform::DbfRead(source.fd, at, row, sizeof row);
    if (n < 0) {
      ErrLogMessage(kLogError | kLogShowLines | kLogFormat | kLogSpaceBefore, kLogOpenSource, "%s, %s", table.c_str(),
                    SystemText().c_str());
      ShowError("Błąd otwarcia pliku źródłowego"_cp, table);
      return -1;
    }
    // The end-of-file byte (or a record cut short) ends the records.
    if (n < kTabwRecordLength) break;
    TabwRowFate fate = TabwCarryRow(row, year, extra);
    if (fate == TabwRowFate::Dropped) continue;
    if (fate == TabwRowFate::KeptNotCarried) notCarried.push_back(RowName(row));
    if (platform::DbfWrite(copy.fd, out, row, sizeof row) != 0) {
      ReportWrite(kStepRecord, table);
      return -1;
    }
    out += kTabwRecordLength;
    ++written;
    if (fate == TabwRowFate::KeptCopied) {
      if (platform::DbfWrite(copy.fd, out, extra, sizeof extra) != 0) {
        ReportWrite(kStepCopy, table);
        return -1;
      }
      out += kTabwRecordLength;
      ++written;
    }
  }

  // The end byte and the header with the records written, then the copy on
  // the disk and closed: only a complete copy may replace the table.
  const unsigned char end = 0x1A;
  header[4] = static_cast<unsigned char>(written & 0xFF);
  header[5] = static_cast<unsigned char>((written >> 8) & 0xFF);
  header[6] = static_cast<unsigned char>((written >> 16) & 0xFF);
  header[7] = static_cast<unsigned char>((written >> 24) & 0xFF);
  header[8] = kTabwHeaderLength & 0xFF;
  header[9] = kTabwHeaderLength >> 8;
  bool finished = platform::DbfWrite(copy.fd, out, &end, 1) == 0 &&
                  platform::DbfWrite(copy.fd, 0, header, 8 + 2) == 0 && platform::DbfFlush(copy.fd) == 0;
  int closed = platform::DbfClose(copy.fd);
  copy.fd = -1;
  if (!finished || closed != 0) {
    ReportWrite(kStepFinish, table);
    return -1;
  }

  // The index describes the records as they were: it goes before the new
  // table takes the name, while no station can open the table, so that the
  // next opening rebuilds it and none meets a stale one.
  const std::string index = dir + kTabwIndex;
  if (platform::DbfFileExists(index.c_str(), nullptr) && platform::DbfRemove(index.c_str()) != 0) {
    ShowError("Nie można usunąć pliku MDX"_cp, index);
    return -1;
  }
  // One step: the name never stands without a complete table behind it.
  if (DbfConversionFiles()->renameFile(copyName.c_str(), table.c_str()) != 0) {
    ErrLogMessage(kLogError | kLogShowLines | kLogFormat | kLogSpaceBefore, kLcConversionReplace,
                  MSGID(kMsgNotReplaced), table.c_str());
    return -1;
  }
  copy.kept = true;
  TabwWrite(" -> OK", kColourDone, false);
  for (const std::string& name : notCarried) {
    std::string line = "  nie przeniesiono: "_cp + name;
    TabwWrite(line.c_str(), kColourNotCarried, true);
  }
  return 0;
}

namespace {

// The firm catalogue opened for its rows alone, in record order: without its
// index, which a reader that may not write could not rebuild.  As the
// openers: 0 open, 1 missing, negative when it cannot be opened.
int OpenCatalogueForReading() {
  static TableLayout layout;
  if (ReadTableLayout(FindTableSource("Q5KATA.DBF"), &layout, nullptr, 0) != 0) return -1;
  BindingSlots slots{&FirmCatalogueBinding.table, nullptr, nullptr, 0, FirmCatalogueBinding.fields,
                     kLayoutMaxFields};
  return OpenTableLayout(&layout, "Q5KATA.DBF", 0, kOpenNoCreate, &slots, nullptr);
}

// The firm folders of the catalogue: -1 when a folder failed or the
// catalogue exists and cannot be opened.
int ConvertCatalogueFolders(int year) {
  Environment* env = EnvCurrent();
  EngineSettings* s = &env->engineSettings;
  const char* empty = "Kartoteka firm jest pusta."_cp;
  // Read and shared: a station at the firm choice or in the catalogue
  // window keeps it open meanwhile.
  const int32_t exclusive = s->exclusive, readOnly = s->readOnly;
  s->exclusive = 0;
  s->readOnly = 1;
  int rc = OpenCatalogueForReading();
  s->exclusive = exclusive;
  s->readOnly = readOnly;
  if (rc == 1) {
    s->errorCode = 0;
    EnvWarning(empty);
    return 0;
  }
  if (rc != 0) {
    s->errorCode = 0;
    return -1;
  }
  DbfTable* t = firmcat::Catalogue();
  const int32_t count = d4reccount(t);
  // The undeleted rows, in order.
  std::vector<int32_t> rows;
  int result = 0;
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) {
      result = -1;
      break;
    }
    if (!d4deleted(t)) rows.push_back(r);
  }
  if (result == 0 && rows.empty()) EnvWarning(empty);
  // A folder that fails leaves the others to be converted.
  for (int32_t r : rows) {
    if (d4go(t, r) != 0) {
      result = -1;
      break;
    }
    DbfField* kat = *firmcat::Kat();
    std::string text(f4ptr(kat), f4len(kat));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.size() > 255) text.resize(255);
    DirRecord dir;
    int resolved = ResolveFirmFolder(text.c_str(), &dir);
    if (resolved == -1) continue;  // a blank folder names none
    if (resolved != 0) {
      EnvWarning(MSGID(kMsgBadDataPath), text.c_str());
      result = -1;
      continue;
    }
    char folder[600];
    JoinDriveDir(&dir, folder, sizeof folder);
    if (ConvertTabwFolder(folder, year) != 0) result = -1;
  }
  d4close(t);
  s->errorCode = 0;
  return result;
}

}  // namespace

int ConvertTabwTables(int year, bool catalogue) {
  char root[600];
  JoinDriveDir(&EnvCurrent()->dataRootDir, root, sizeof root);
  int result = ConvertTabwFolder(root, year);
  if (catalogue && ConvertCatalogueFolders(year) != 0) result = -1;
  return result;
}
