// The export register of e-filing files (Q5DEKL.DBF).
#include "common/xml/export_register.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "platform/clock.h"

namespace {

enum : unsigned { kMsgRegisterUpdateError = 20003 };  // "Błąd aktualizacji kartoteki e-Deklaracji."

constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

// The form names by kind: declarations 1 to 27 at their own index, JPK
// kinds 100 to 105 at 30 to 35.
const char* const kKindNames[36] = {
    "",         "PIT-4R  ", "PIT-8AR ", "PIT-11  ", "PIT-40  ", "VAT-UE  ", "VAT-UEK ", "VAT-UE  ", "VAT-UEK ",
    "NIP-2   ", "VAT-7   ", "VAT-7K  ", "VAT-7D  ", "PIT-28  ", "PIT-36  ", "PIT-36L ", "VAT-27M ", "VAT-27K ",
    "PIT-37  ", "VAT-8   ", "VAT-9M  ", "VAT-12  ", "PIT-36S ", "PIT-36LS", "PIT-28S ", "IFT-1R  ", "VIU-DO  ",
    "PIT-38  ", "",         "",         "JPK_EWP ", "JPK_FA  ", "JPK_KPiR", "JPK_VAT ", "JPK_V7M ", "JPK_V7K ",
};

bool PersonKind(int kind) {
  switch (kind) {
    case 13: case 14: case 15: case 18: case 22: case 23: case 24: case 27: return true;
    default: return false;
  }
}
bool FirmPersonKind(int kind) { return kind == kExportPit11 || kind == kExportIft1r; }

std::string Fld(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
std::string Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

DbfTable* Reg() { return EFilingRegisterBinding.table; }
DbfField* R(const char* name) { return Reg() ? BoundField(&EFilingRegisterBinding, name) : nullptr; }

// A row written is let go when the writer returns: the engine keeps the
// record it appends or writes locked, and the register stays open as long
// as the caller's screen runs, so another station sending that file (or
// writing that row) would wait for it until then.  A whole-table lock the
// caller holds stays.
struct RowLocksReleased {
  ~RowLocksReleased() {
    if (Reg()) d4unlock_keeping_file(Reg());
  }
};
DbfField* Tp(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
DbfField* Ret(const char* name) {
  return AnnualReturnsBinding.table ? d4field(AnnualReturnsBinding.table, name) : nullptr;
}
DbfField* Emp(const char* name) { return EmployeesBinding.table ? d4field(EmployeesBinding.table, name) : nullptr; }

std::string Digits(DbfField* f) { return f ? std::string(NipDigits(f)) : std::string(); }
std::string FirmNip() { return Digits(Tp("NIP")); }
bool FirmIsPerson() { return Tp("FIZF") && f4char(Tp("FIZF")) == 'T'; }

int WorkingYear() {
  Environment* env = EnvCurrent();
  return env ? env->workingYear : 0;
}

// The working date, CCYYMMDD (today when none was set).
std::string WorkingDate() {
  Environment* env = EnvCurrent();
  if (env && !BufferIsEmpty(env->workingDate, 8) && env->workingDate[0]) return std::string(env->workingDate, 8);
  platform::LocalTime t = platform::LocalNow();
  char d[16];
  std::snprintf(d, sizeof d, "%04d%02d%02d", t.year, t.month, t.day);
  return d;
}

bool A04Person() {
  std::string a04 = Fld(Ret("A04"));
  return !a04.empty() && std::strchr("123489", a04[0]);
}

// The person's identifier (NPR) of the firm + person kinds.
std::string PersonNpr(int kind, int personFlag) {
  if (kind == kExportIft1r) return Fld(Ret("E04"));
  int year = WorkingYear();
  if (year < 2018) return personFlag ? Digits(Emp("NIP")) : Fld(Emp("PES"));
  if (year <= 2021) return A04Person() ? Fld(Ret("E03")) : Digits(Ret("D01"));
  return A04Person() ? Fld(Ret("E01")) : Digits(Ret("D01"));
}
// The person's joined name (NAP) of the firm + person kinds.
std::string PersonName(int kind) {
  if (kind == kExportIft1r) return Join(Fld(Ret("F01")), Fld(Ret("E01")));
  int year = WorkingYear();
  if (year < 2018) return Join(Fld(Emp("NAZ")), Fld(Emp("IM1")));
  if (year <= 2021) return Join(Fld(Ret("F01")), Fld(Ret("E01")));
  return Join(Fld(Ret("G02")), Fld(Ret("E03")));
}

// The taxpayer key (NIP column) of a kind.
std::string TaxpayerKey(int kind) { return PersonKind(kind) ? Digits(Ret("D01")) : FirmNip(); }

// The NIP the scan compares with: the key it sought, i.e. the identifier
// typed on a personal return (which may differ from the partner's card), else
// the firm's.  A scan that compared with another NIP than it sought would end
// at once and take an exported, or sent, filing for none.
std::string ScanNip(int kind) { return PersonKind(kind) ? TaxpayerKey(kind) : FirmNip(); }

std::string Padded(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

void Put(const char* name, const std::string& value) {
  if (DbfField* f = R(name)) FldCopyString(f, value.c_str());
}
void PutLong(const char* name, long value) {
  if (DbfField* f = R(name)) f4assign_long(f, value);
}
void PutDouble(const char* name, double value) {
  if (DbfField* f = R(name)) f4assign_double(f, value);
}
void Blank(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (DbfField* f = R(n)) f4blank(f);
}

// Taxpayer name (NAZ) of the kind.
std::string TaxpayerName(int kind) {
  if (PersonKind(kind)) {
    std::string first = Fld(Ret(kind == 13 || kind == 24 ? "E03" : "E01"));
    return Join(Fld(Ret("F01")), first);
  }
  if (FirmIsPerson()) return Join(Fld(Tp("NAZF")), Fld(Tp("IM1F")));
  std::string shortName = Fld(Tp("SKN"));
  return shortName.empty() ? Fld(Tp("NA1")) : shortName;
}

// The authorisation data of a declaration row (and of a JPK row with `jpk`).
void PutAuthorisation(int kind, bool jpk) {
  if (kind == 4 || kind == kExportViuDo) return;
  if (PersonKind(kind)) {
    Put("OFI", "T");
    Put("ANP", TaxpayerKey(kind));
    Put("ANA", Fld(Ret("F01")));
    Put("AIM", Fld(Ret(kind == 13 || kind == 24 ? "E03" : "E01")));
    if (DbfField* d = Ret("DA1")) Put("ADA", std::string(f4ptr(d), 8));
    return;
  }
  if (!FirmIsPerson()) return;
  Put("OFI", "T");
  Put("ANP", FirmNip());
  Put("ANA", Fld(Tp("NAZF")));
  Put("AIM", Fld(Tp("IM1F")));
  std::string birth = Tp("DATF") ? std::string(f4ptr(Tp("DATF")), 8) : std::string();
  if (jpk) {
    PutDouble("RNU", BufferIsEmpty(birth.c_str(), 8) ? 0.0 : static_cast<double>(date4long(birth.c_str())));
    std::string mail = Fld(Tp("RE1"));
    Put("NAP", mail.empty() ? Fld(Tp("EMA")) : mail);
  } else {
    Put("ADA", birth);
  }
}

// The folder and the name of the file: the given folder, else the folder
// part of the name when it has one (below the data folder when relative),
// else the current data folder.
void SplitFile(const char* fileName, const char* folder, std::string* dir, std::string* name) {
  std::string file = fileName ? fileName : "";
  Environment* env = EnvCurrent();
  std::string data = env ? env->dataDir.directory : "";
  size_t slash = file.rfind('/');
  if (slash != std::string::npos) {
    std::string part = file.substr(0, slash + 1);
    *name = file.substr(slash + 1);
    *dir = folder ? std::string(folder) : (part[0] == '/' ? part : data + part);
  } else {
    *name = file;
    *dir = folder ? std::string(folder) : data;
  }
}

// The whole path of a folder and a name, with single slashes.
std::string PathOf(const std::string& dir, const std::string& name) {
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  std::string single;
  for (char c : path)
    if (c != '/' || single.empty() || single.back() != '/') single += c;
  return single;
}

std::string ToWindows(std::string text) {
  Environment* env = EnvCurrent();
  std::vector<char> b(text.begin(), text.end());
  b.push_back(0);
  ConvChars(b.data(), -1, env ? env->codePageTable : kCodePagePairs, 0);
  return b.data();
}

// The files the rows of the register name, while an ExportRegisterRun lives.
struct RunFiles {
  bool active = false;
  DbfTable* table = nullptr;  // the register the rows were read from
  int32_t seen = 0;           // its rows 1 to `seen` are noted
  std::unordered_map<std::string, std::vector<int32_t>> rows;  // a file's whole path: the rows naming it
};
RunFiles g_runFiles;

// The whole path of the file the current row names.
std::string RowPath() { return PathOf(Fld(R("XKA")), Fld(R("XNA"))); }

// The current row (number r) noted under the file it names.
void NoteRowFile(int32_t r) {
  std::vector<int32_t>& rows = g_runFiles.rows[RowPath()];
  if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
}

// Rows `first` to `last` of the register read in record order (the
// engine then reads many of them at a time), each handed to `each` as the
// current row; a row that cannot be read is passed over.  `each` answers
// true to stop: then true.  The selected tag stays.
template <typename Each>
bool ReadRows(int32_t first, int32_t last, Each each) {
  DbfTable* t = Reg();
  DbfTag* const selected = d4tag_selected(t);
  d4tag_select(t, nullptr);
  bool previous = false;  // the row before is the current one
  bool stopped = false;
  for (int32_t r = first; r <= last && !stopped; ++r) {
    int rc = previous ? d4skip(t, 1) : d4go(t, r);
    if (rc == 0 && d4recno(t) != r) rc = d4go(t, r);
    previous = rc == 0;
    stopped = previous && each(r);
  }
  d4tag_select(t, selected);
  return stopped;
}

// The rows past those noted, read and noted: every row when the register
// is not the one the run read, or holds fewer rows than it did.
void NoteNewRows() {
  RunFiles& run = g_runFiles;
  DbfTable* t = Reg();
  const int32_t count = d4reccount(t);
  if (count < 0) return;
  if (t != run.table || count < run.seen) {
    run.table = t;
    run.seen = 0;
    run.rows.clear();
  }
  ReadRows(run.seen + 1, count, [](int32_t r) {
    NoteRowFile(r);
    return false;
  });
  run.seen = count;
}

// A row is written only under its lock, which waits for a station that
// holds the register (its sending of a set runs) with the engine's window;
// the user may give up.  A row that cannot be written is told, so that a
// file is never taken for registered when it is not.
bool AppendLocked() {
  if (set_lock(Reg(), 0) == 0) return true;
  Uwaga(MSGID(kMsgRegisterUpdateError));
  return false;
}
// The current row read again under its lock: a sending meanwhile counts.
bool RowLocked() { return go_and_lock(Reg(), d4recno(Reg())) == 0; }
bool Written(int rc) {
  if (rc == 0) return true;
  Uwaga(MSGID(kMsgRegisterUpdateError));
  return false;
}

// After a row of the register was written (the current one): its file
// noted for the run, whatever it named before.
void NoteWrittenRow() {
  if (g_runFiles.active && Reg() == g_runFiles.table) NoteRowFile(d4recno(Reg()));
}

// A sent row is never written over, whether its receipt was fetched or not:
// its reference number is what fetches the receipt of the file really sent.
bool IsSent() { return R("WYS") && f4char(R("WYS")) == 'T'; }
int RowVersion() { return R("NRK") ? f4int(R("NRK")) : 0; }

// The tag and key prefix of a scan over the kind's versions.
void SelectTag(int kind) { d4tag_select(Reg(), EFilingRegisterBinding.tags[FirmPersonKind(kind) ? 7 : 6]); }

std::string KeyOf(int kind, int year, int period, int version, int personFlag) {
  if (FirmPersonKind(kind))
    return ExportRegisterKey(kind, year, period, version, 1, FirmNip().c_str(), PersonNpr(kind, personFlag).c_str());
  return ExportRegisterKey(kind, year, period, version, 0, TaxpayerKey(kind).c_str(), "");
}

// Seeks the exact key; 0 found.
int SeekKey(const std::string& key) { return d4seek_n(Reg(), key.c_str(), static_cast<int>(key.size())); }

// For the firm + person kinds: the row belongs to another person of the same key.
bool OtherPerson(int kind) { return FirmPersonKind(kind) && Fld(R("NAP")) != PersonName(kind); }

// The range of a JPK row matches the given one (a row without a range
// matches every range; no range given matches every row).
bool SameRange(const char* firstDay, const char* lastDay) {
  if (!firstDay || !lastDay || !*firstDay || !*lastDay) return true;
  DbfField* ada = R("ADA");
  DbfField* rda = R("RDA");
  if (!ada || !rda) return true;
  const char* a = f4ptr(ada);
  if (BufferIsEmpty(a, 8)) return true;
  return std::memcmp(a, firstDay, 8) == 0 && std::memcmp(f4ptr(rda), lastDay, 8) == 0;
}

// A JPK row's key fields equal the scan's (NIP, kind, year, period).
bool SameJpkRow(int kind, int year, int period, const std::string& nip) {
  return !d4eof(Reg()) && f4int(R("KDE")) == kind && f4int(R("ROK")) == year && f4int(R("OKR")) == period &&
         Fld(R("NIP")) == nip;
}

void Stamp(int kind) { set_pass_inf(kind, R("INF")); }

// ---- the register rows of a personal annual return ----------------------------------
//
// A personal annual return is the current row of Q5PDRR.  Its rows in the
// register are the versions of its kind and year under the identifier typed
// on it (D01) and, when the row its N49 link names stands under another
// identifier (the identifier was changed after that export), the versions
// under that one as well: the return is found by itself, not only by what is
// typed on it.  A version may be written over only while none of its rows
// was sent and one of them belongs to no other return of the table (no other
// return's N49 names it): a sent file keeps its row and its reference number,
// and another return keeps its own file.

bool ReturnCurrent() {
  DbfTable* t = AnnualReturnsBinding.table;
  return t && Ret("N49") && d4recno(t) >= 1 && d4recno(t) <= d4reccount(t);
}

// The register rows that other returns of the table link to.
std::vector<long> OtherReturnsRows() {
  std::vector<long> rows;
  DbfTable* t = AnnualReturnsBinding.table;
  DbfField* n49 = Ret("N49");
  if (!t || !n49) return rows;
  std::vector<char> buffer(d4record_width(t) + 1, 0);
  const int32_t current = d4recno(t);
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (r == current || d4read(t, r, buffer.data()) != 0 || buffer[0] == '*') continue;
    const std::string text(buffer.data() + n49->offset, n49->length);
    const long link = std::strtol(text.c_str(), nullptr, 10);
    if (link > 0) rows.push_back(link);
  }
  return rows;
}

struct VersionGroup {
  bool sent = false;
  int32_t target = 0;  // the row to write over: the return's own, else a free one
};

// The row a version code of 100 or more is to write over, as
// NextExportNumber chose it for a personal return; RegisterExport takes it.
struct PlannedOverwrite {
  int kind = 0, year = 0, period = 0, version = -1;
  int32_t record = 0;
};
PlannedOverwrite g_planned;

// The versions of the current return, by version number.
std::map<int, VersionGroup> ReturnVersions(int kind, int year, int period) {
  std::map<int, VersionGroup> versions;
  const long link = static_cast<long>(f4double(Ret("N49")));
  std::vector<std::string> keys{TaxpayerKey(kind)};
  if (link >= 1 && link <= d4reccount(Reg()) && d4go(Reg(), static_cast<int32_t>(link)) == 0 && !d4deleted(Reg()) &&
      f4int(R("KDE")) == kind && f4int(R("ROK")) == year && f4int(R("OKR")) == period && Fld(R("NIP")) != keys[0])
    keys.push_back(Fld(R("NIP")));
  const std::vector<long> others = OtherReturnsRows();
  auto other = [&](long row) { return std::find(others.begin(), others.end(), row) != others.end(); };
  d4tag_select(Reg(), EFilingRegisterBinding.tags[6]);
  for (const std::string& nip : keys) {
    const std::string prefix = PrintfQStr("%s%3i%4i%2i", Padded(nip, 11).c_str(), kind, year, period);
    if (d4seek_n(Reg(), prefix.c_str(), static_cast<int>(prefix.size())) != 0) continue;
    for (; SameJpkRow(kind, year, period, nip); d4skip(Reg(), 1)) {
      if (d4deleted(Reg())) continue;
      VersionGroup& g = versions[RowVersion()];
      const int32_t row = d4recno(Reg());
      if (IsSent()) {
        g.sent = true;
      } else if (row == link || (!other(row) && g.target == 0)) {
        g.target = row;
      }
    }
  }
  return versions;
}

// NextExportNumber for a personal return: as for every declaration, but
// over the return's own rows, and a version sent or another return's is
// never offered to be written over.
int NextReturnExportNumber(int kind, int year, int period, int purpose) {
  const std::map<int, VersionGroup> versions = ReturnVersions(kind, year, period);
  const int start = purpose == 1 ? 0 : 1;
  if (versions.find(start) == versions.end()) return start;
  int result = start;
  bool first = purpose == 1;
  for (auto it = versions.lower_bound(start); it != versions.end(); ++it) {
    const int version = it->first;
    const VersionGroup& g = it->second;
    if (g.target != 0 && !g.sent) {
      g_planned = {kind, year, period, version, g.target};
      return version + 100;
    }
    if (first && version == 0) {
      first = false;
      if (g.sent) {
        int answer = MessageWindow(kMwQuestion | kMwYesEsc, "Deklaracja wysłana do M.F."_cp,
                                   "Czy wyeksportować jako korektę?"_cp, nullptr);
        if (answer == 27) return -1;
      }
      result = 1;
      continue;
    }
    result = version + 1;
  }
  return result;
}

// The row NextExportNumber chose to write over for the code, current; false
// when there is none or it was sent meanwhile.
bool PlannedRow(int kind, int year, int period, int version) {
  const PlannedOverwrite p = g_planned;
  g_planned = {};
  if (p.kind != kind || p.year != year || p.period != period || p.version != version || p.record < 1) return false;
  if (p.record > d4reccount(Reg()) || d4go(Reg(), p.record) != 0 || d4deleted(Reg())) return false;
  return f4int(R("KDE")) == kind && f4int(R("ROK")) == year && f4int(R("OKR")) == period && RowVersion() == version;
}

}  // namespace

const char* ExportKindName(int kind) {
  int index = kind >= 100 ? kind - 70 : kind;
  if (index < 1 || index > 35) return QuickStr("", 0, 0);
  return QuickStr(kKindNames[index], -1, 0);
}

const char* ExportRegisterKey(int kind, int year, int period, int version, int personFlag, const char* nip,
                              const char* npr) {
  std::string n = Padded(nip ? nip : "", 11);
  if (personFlag) return PrintfQStr("%s%s%3i%4i%2i", n.c_str(), Padded(npr ? npr : "", 11).c_str(), kind, year,
                                    version);
  return PrintfQStr("%s%3i%4i%2i%2i", n.c_str(), kind, year, period, version);
}

int SameExportTaxpayer(int kind, int year, int period, int personFlag, int employeeNipFlag) {
  if (!Reg() || d4eof(Reg())) return 0;
  if (f4int(R("KDE")) != kind || f4int(R("ROK")) != year) return 0;
  if (FirmPersonKind(kind) && (personFlag || kind == kExportIft1r)) {
    if (!EqualText(FldQStr(R("NIP"), 0), FirmNip().c_str(), kTrim)) return 0;
    return EqualText(FldQStr(R("NPR"), 0), PersonNpr(kind, employeeNipFlag).c_str(), kTrim);
  }
  if (f4int(R("OKR")) != period) return 0;
  return EqualText(FldQStr(R("NIP"), 0), ScanNip(kind).c_str(), kTrim);
}

int NextExportNumber(int kind, int year, int period, int purpose, int personFlag) {
  if (!Reg()) return -1;
  g_planned = {};
  if (PersonKind(kind) && ReturnCurrent()) return NextReturnExportNumber(kind, year, period, purpose);
  SelectTag(kind);
  std::string key = KeyOf(kind, year, period, purpose == 1 ? 0 : 1, personFlag);
  if (SeekKey(key) != 0) return purpose == 1 ? 0 : 1;
  int result = purpose == 1 ? 0 : 1;
  bool first = purpose == 1;
  for (; SameExportTaxpayer(kind, year, period, 1, personFlag); d4skip(Reg(), 1)) {
    if (OtherPerson(kind)) continue;
    if (first && result == 0) {
      if (!IsSent()) return 100;
      int answer = MessageWindow(kMwQuestion | kMwYesEsc, "Deklaracja wysłana do M.F."_cp,
                                 "Czy wyeksportować jako korektę?"_cp, nullptr);
      if (answer == 27) return -1;
      result = 1;
      continue;
    }
    result = RowVersion();
    if (!IsSent()) return result + 100;
    result += 1;
  }
  return result;
}

int RegisterExport(int code, int kind, int year, int period, char* fileName, int personFlag, long* recordNumber) {
  if (recordNumber) *recordNumber = 0;
  if (!Reg()) return -1;
  RowLocksReleased release;
  Environment* env = EnvCurrent();
  if (fileName) ConvChars(fileName, -1, env ? env->codePageTable : kCodePagePairs, kConvReverse);
  int version = code >= 100 ? code - 100 : code;
  std::string dir, name;
  SplitFile(fileName, nullptr, &dir, &name);
  auto fill = [&] {
    Put("NDE", ExportKindName(kind));
    Put("NAZ", TaxpayerName(kind));
    Put("NIP", FirmPersonKind(kind) ? FirmNip() : TaxpayerKey(kind));
    Put("XKA", dir);
    Put("XNA", name);
    Put("XDA", WorkingDate());
    PutAuthorisation(kind, false);
    if (FirmPersonKind(kind)) {
      Put("NAP", PersonName(kind));
      Put("NPR", PersonNpr(kind, personFlag));
    }
  };
  if (code < 100) {
    if (!AppendLocked()) return version;
    d4append_start(Reg(), 0);
    d4blank(Reg());
    PutLong("KDE", kind);
    PutLong("ROK", year);
    PutLong("OKR", period);
    PutLong("CEL", version ? 2 : 1);
    PutLong("NRK", version);
    fill();
    Stamp(0);
    if (!Written(d4append(Reg()))) return version;
    if (recordNumber) *recordNumber = d4recno(Reg());
  } else {
    // The row NextExportNumber chose (a personal return's own or free one),
    // else the first unsent row of the version.
    if (!PlannedRow(kind, year, period, version)) {
      SelectTag(kind);
      if (SeekKey(KeyOf(kind, year, period, version, personFlag)) != 0) {
        Uwaga(MSGID(kMsgRegisterUpdateError));
        return version;
      }
      bool found = false;
      for (; SameExportTaxpayer(kind, year, period, 1, personFlag); d4skip(Reg(), 1)) {
        if (RowVersion() != version) break;
        if (OtherPerson(kind)) continue;
        found = true;
        break;
      }
      if (!found) {
        Uwaga(MSGID(kMsgRegisterUpdateError));
        return version;
      }
    }
    if (!RowLocked() || IsSent()) {
      Uwaga(MSGID(kMsgRegisterUpdateError));
      return version;
    }
    Blank({"XKA", "XNA", "XDA", "VPO", "VST", "WYS", "WDA", "STA", "OST", "OER", "NRF", "UPO"});
    PutLong("CEL", version ? 2 : 1);
    PutLong("NRK", version);
    fill();
    Stamp(1);
    if (!Written(d4write(Reg(), d4recno(Reg())))) return version;
    if (recordNumber) *recordNumber = d4recno(Reg());
  }
  NoteWrittenRow();
  d4flush(Reg());
  return version;
}

const char* SentExportReference(int kind, int year, int period, int version, int personFlag) {
  std::string result;
  if (Reg()) {
    SelectTag(kind);
    const std::string key = KeyOf(kind, year, period, version, personFlag);
    if (version == 0) {
      if (SeekKey(key) == 0 && IsSent()) result = Fld(R("NRF"));
    } else {
      // A correction names the last sent filing of the taxpayer's rows,
      // whatever its version: the corrected filing is sent before its
      // correction is.  The key ends in the version's two characters.
      if (d4seek_n(Reg(), key.c_str(), static_cast<int>(key.size()) - 2) == 0)
        for (; SameExportTaxpayer(kind, year, period, 1, personFlag); d4skip(Reg(), 1)) {
          if (OtherPerson(kind)) continue;
          if (IsSent()) result = Fld(R("NRF"));
        }
    }
  }
  if (result.size() > 120) result.resize(120);
  return QuickStr(result.c_str(), -1, 0);
}

int CheckAlreadyExported(int kind, int year, int period, int askingMode, const char* firstDay, const char* lastDay) {
  if (!Reg()) return -1;
  d4tag_select(Reg(), EFilingRegisterBinding.tags[6]);
  std::string nip = FirmNip();
  std::string key = PrintfQStr("%s%3i%4i%2i", Padded(nip, 11).c_str(), kind, year, period);
  int result = 0;
  if (d4seek_n(Reg(), key.c_str(), static_cast<int>(key.size())) != 0) return 0;
  for (; SameJpkRow(kind, year, period, nip); d4skip(Reg(), 1)) {
    if (!SameRange(firstDay, lastDay)) continue;
    int version = RowVersion();
    // A sent row is asked about as in the default mode in either mode: Esc
    // gives up, for the sent file is never written over.
    const bool sent = IsSent();
    const bool asking = askingMode != 0 && !sent;
    std::string line = period == 0 ? PrintfQStr(asking ? "Plik za rok %i nr %i został już wyeksportowany."_cp
                                                       : "Plik za rok %i nr %i został już wysłany do MF."_cp,
                                                year, version)
                                   : PrintfQStr(asking ? "Plik za %i-%02i nr %i został już wyeksportowany."_cp
                                                       : "Plik za %i-%02i nr %i został już wysłany do MF."_cp,
                                                year, period, version);
    if (askingMode == 0) {
      result = version;
      if (!sent) return result;
    }
    int answer =
        MessageWindow(kMwQuestion | kMwYesEsc, line.c_str(), "Czy eksportować kolejną wersję?"_cp, nullptr);
    if (answer == 27) {
      if (!asking) return -1;
      result = version;
    } else {
      result = version + 1;
    }
  }
  return result;
}

namespace {

// The row of the kind, year, period, version (and date range) on tag 7; 1
// when found (current), 0 when not.
bool FindJpkRow(int kind, int year, int period, int version, const char* firstDay, const char* lastDay) {
  d4tag_select(Reg(), EFilingRegisterBinding.tags[6]);
  std::string nip = FirmNip();
  std::string key = ExportRegisterKey(kind, year, period, version, 0, nip.c_str(), "");
  if (SeekKey(key) != 0) return false;
  for (; SameJpkRow(kind, year, period, nip) && RowVersion() == version; d4skip(Reg(), 1))
    if (SameRange(firstDay, lastDay)) return true;
  return false;
}

// The common writer of RegisterJpkExport and RegisterExportByPurpose.
long RegisterFile(int kind, int year, int period, int version, int purpose, const char* fileName,
                  const char* firstDay, const char* lastDay, const char* folder, bool jpk) {
  if (!Reg()) return 0;
  RowLocksReleased release;
  std::string dir, name;
  SplitFile(fileName, folder, &dir, &name);
  name = ToWindows(name);
  bool found = FindJpkRow(kind, year, period, version, jpk ? firstDay : nullptr, jpk ? lastDay : nullptr);
  auto fill = [&] {
    Put("NDE", ExportKindName(kind));
    Put("NAZ", TaxpayerName(kind));
    Put("NIP", FirmNip());
    Put("XKA", dir);
    Put("XNA", name);
    Put("XDA", WorkingDate());
    if (jpk) {
      Put("ADA", firstDay ? firstDay : "");
      Put("RDA", lastDay ? lastDay : "");
      PutAuthorisation(kind, true);
    }
  };
  if (!found) {
    if (!AppendLocked()) return 0;
    d4append_start(Reg(), 0);
    d4blank(Reg());
    PutLong("KDE", kind);
    PutLong("ROK", year);
    PutLong("OKR", period);
    PutLong("CEL", purpose);
    PutLong("NRK", version);
    fill();
    Stamp(0);
    if (!Written(d4append(Reg()))) return 0;
  } else {
    if (!RowLocked()) {
      Uwaga(MSGID(kMsgRegisterUpdateError));
      return 0;
    }
    // A file written again is a new file: nothing of the old one's sending,
    // verification or receipt may stay with it.
    Blank({"VPO", "WYS", "STA", "OST", "NRF", "RC2", "UPO", "WDA", "RC1"});
    fill();
    Stamp(1);
    if (!Written(d4write(Reg(), d4recno(Reg())))) return 0;
  }
  NoteWrittenRow();
  d4flush(Reg());
  return d4recno(Reg());
}

}  // namespace

int JpkExportState(int kind, int year, int period, int version, const char* firstDay, const char* lastDay) {
  if (!Reg() || !FindJpkRow(kind, year, period, version, firstDay, lastDay)) return 0;
  if (!IsSent()) return 1;
  return R("UPO") && f4char(R("UPO")) == 'T' ? 3 : 2;
}

long RegisterJpkExport(int kind, int year, int period, int version, const char* fileName, const char* firstDay,
                       const char* lastDay, const char* folder) {
  return RegisterFile(kind, year, period, version, 1, fileName, firstDay, lastDay, folder, true);
}

long RegisterExportByPurpose(int kind, int year, int period, int purpose, const char* fileName, const char* folder) {
  return RegisterFile(kind, year, period, purpose, purpose, fileName, nullptr, nullptr, folder, false);
}

int ExportFileWasSent(const char* fileName) {
  if (!Reg() || !fileName || !*fileName) return 0;
  Environment* env = EnvCurrent();
  std::vector<char> file(fileName, fileName + std::strlen(fileName) + 1);
  ConvChars(file.data(), -1, env ? env->codePageTable : kCodePagePairs, kConvReverse);
  std::string dir, name;
  SplitFile(file.data(), nullptr, &dir, &name);
  const std::string path = PathOf(dir, name);
  const auto sent = [&path] { return !d4deleted(Reg()) && IsSent() && RowPath() == path; };
  if (!g_runFiles.active) return ReadRows(1, d4reccount(Reg()), [&sent](int32_t) { return sent(); }) ? 1 : 0;
  // Within a run: the rows appended since the last question, then every
  // row that named the file when it was read, each read again as it stands.
  NoteNewRows();
  const auto named = g_runFiles.rows.find(path);
  if (named == g_runFiles.rows.end()) return 0;
  for (const int32_t r : named->second)
    if (d4go(Reg(), r) == 0 && sent()) return 1;
  return 0;
}

ExportRegisterRun::ExportRegisterRun() {
  if (g_runFiles.active) return;
  if (!Reg()) {
    if (OpenEFilingRegisterTable(0) != 0 || !Reg()) {
      if (Reg()) d4close(Reg());
      EFilingRegisterBinding.table = nullptr;
      return;
    }
    opened_ = true;
  }
  own_ = true;
  g_runFiles = {};
  g_runFiles.active = true;
  NoteNewRows();
}

ExportRegisterRun::~ExportRegisterRun() {
  if (!own_) return;
  g_runFiles = {};
  if (opened_ && Reg()) {
    d4close(Reg());
    EFilingRegisterBinding.table = nullptr;
  }
}

void DeleteExportEntry(long recordNumber) {
  if (!Reg() || recordNumber < 1 || recordNumber > d4reccount(Reg())) return;
  RowLocksReleased release;
  if (d4go(Reg(), static_cast<int32_t>(recordNumber)) != 0) return;
  d4delete(Reg());
  d4write(Reg(), static_cast<int32_t>(recordNumber));
  d4flush(Reg());
}
