#include "common/tables/special.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/tables/official_lists.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/pack.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/validators.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/dbf_io.h"

TableBinding TaxpayerBinding, LedgerTotalsBinding, RevenueTotalsBinding, StockTakingBinding;
TableBinding GoodsBinding, ServicesBinding, FixedAssetsBinding, SalaryComponentTypesBinding, SalaryComponentsBinding;
TableBinding LedgerAccountTotalsBinding, VatUeWorkBinding, VatUeErrorsBinding, CostCorrectionsBinding,
    GoodsWorkBinding, ServicesWorkBinding, ContractorsWorkBinding;
TableBinding SalesItemsExportBinding, SalesExportBinding, SalesRecipientsExportBinding, CashBookExportBinding,
    SettlementsExportBinding, AccountsExportBinding, ContractorsExportBinding, EventDescriptionsExportBinding,
    TaxpayerExportBinding;
int LedgerTotalsYear, RevenueTotalsYear;

namespace {

// Messages of the main program's common table.
enum : unsigned {
  kMsgNewYearFailed = 20009,
  kMsgPreviousYearFailed = 20010,
  kMsgNoFixedAssets = 20028,
  kMsgNoGoods = 20029,
  kMsgNoPartners = 20030,
  kMsgCarryOverQuestion = 20056,
  kMsgQuarterlyVat = 20149,
  kMsgMonthlyVat = 20150,
  kMsgStockTaking = 20151,
  kMsgRowsCannotBeCompleted = 20600,
};
enum : unsigned { kLcFixedRows = 1092 };

EngineSettings* Settings() { return &EnvCurrent()->engineSettings; }
int WorkingYear() { return MainOptions.workingYear; }

// The layout being opened (one definition at a time).
TableLayout g_layout;

bool ReadLayout(const char* file) {
  const TableSource* source = FindTableSource(file);
  char message[200] = "";
  if (!source || ReadTableLayout(source, &g_layout, message, sizeof message) != 0) {
    ErrLogMessage(kLogError | kLogShowLines | kLogFormat | kLogSpaceBefore, 1091, "%s: %s", file, message);
    return false;
  }
  return true;
}

// The settings direct creation and opening rely on: no index opened by
// d4open, an existing file replaced by d4create.
void PrepareDirect() {
  EngineSettings* s = Settings();
  s->autoOpen = 0;
  s->safety = 0;
  s->errorCode = 0;
}

std::string YearlyName(const char* pattern, int year) {
  char name[32];
  std::snprintf(name, sizeof name, "%s", pattern);
  if (std::strlen(name) > 8 && name[6] == ' ' && name[7] == ' ') SetDbfYear(name, year);
  return name;
}

bool Exists(const std::string& name) { return platform::DbfFileExists(name.c_str(), nullptr); }

// Whether the file exists and some open of it (another station's, or
// another open of this one) keeps it from being opened for one alone.
bool OpenElsewhere(const char* name) {
  if (!platform::DbfFileExists(name, nullptr)) return false;
  platform::DbfIoError error;
  int fd = platform::DbfOpen(name, true, platform::DbfShare::DenyReadWrite, &error);
  if (fd >= 0) {
    platform::DbfClose(fd);
    return false;
  }
  return error == platform::DbfIoError::AccessDenied;
}

// Gives the table to its binding (closing it clears the handle).
void Adopt(DbfTable* t, DbfTable** variable) {
  *variable = t;
  t->owner = variable;
}

int Bind(TableBinding* b) {
  BindingSlots slots = BindingSlotsOf(b);
  return BindTableLayout(&g_layout, &slots);
}

DbfField* Field(TableBinding* b, const char* name) { return b->table ? d4field(b->table, name) : nullptr; }

// ---- fixed rows ------------------------------------------------------------------------

// One kind of fixed-row table: n rows, each with its key fields.
struct FixedRows {
  int count;
  // True when the current record is row i (1-based) of the set.
  bool (*isRow)(DbfTable* t, int i, const void* context);
  // Fills the key fields of row i into the blank record buffer.
  void (*fill)(DbfTable* t, int i, const void* context);
  const void* context;
};

// Appends rows from+1 .. count (the table locked by the caller).  0, or -1.
int AppendRows(DbfTable* t, const FixedRows& rows, int from) {
  for (int i = from + 1; i <= rows.count; ++i) {
    if (d4append_start(t, 0) != 0) return -1;
    d4blank(t);
    rows.fill(t, i, rows.context);
    if (d4append(t) != 0) return -1;
  }
  return d4flush(t) == 0 ? 0 : -1;
}

// A table that holds another number of records than its set: when the
// records are the leading rows of the set in order, the missing rows are
// appended (0); when they are not, nothing is changed and the user is told
// (1); -1 on an engine failure.  Nothing a user entered is ever removed.
int CompleteRows(DbfTable* t, const FixedRows& rows, const char* fileName, unsigned warning) {
  int32_t count = d4reccount(t);
  if (count < 0) return -1;
  bool leading = count < rows.count;
  for (int32_t i = 1; leading && i <= count; ++i) {
    if (d4go(t, i) != 0) return -1;
    leading = !d4deleted(t) && rows.isRow(t, i, rows.context);
  }
  if (!leading) {
    ErrLogMessage(kLogFormat | kLogSpaceBefore, kLcFixedRows, "%s, %li <> %i", fileName, static_cast<long>(count),
                  rows.count);
    EnvWarning("Uszkodzona baza."_cp, fileName, PrintfQStr(MSGID(kMsgRowsCannotBeCompleted), static_cast<long>(count),
                                                          rows.count));
    return 1;
  }
  if (warning) EnvWarning(MSGID(warning));
  return AppendRows(t, rows, count);
}

bool MonthKeyIs(DbfTable* t, int i, const void*) {
  DbfField* mie = d4field(t, "MIE");
  char want[3];
  if (i == 13)
    std::memcpy(want, "**", 2);
  else
    c4ltoa(i, want, 2);
  return mie && std::memcmp(f4ptr(mie), want, 2) == 0;
}

void FillTotalsRow(DbfTable* t, int i, const void* context) {
  char fil = *static_cast<const char*>(context);
  char mie[3];
  if (i == 13) {
    f4assign(d4field(t, "MIE"), "**");
    return;
  }
  c4ltoa(i, mie, 2);
  f4assign_n(d4field(t, "MIE"), mie, 2);
  f4assign_char(d4field(t, "STA"), 'A');
  f4assign_char(d4field(t, "FIL"), fil);
}

bool StockRowIs(DbfTable* t, int i, const void*) {
  DbfField* mie = d4field(t, "MIE");
  return mie && f4int(mie) == i - 1;
}

void FillStockRow(DbfTable* t, int i, const void*) {
  f4assign_int(d4field(t, "MIE"), i - 1);
  f4assign_double(d4field(t, "REM"), 0);
}

// Opens a table of fixed rows directly (d4open, or d4create for a missing
// file), makes sure it holds its rows and binds it.
int OpenFixedRows(const char* pattern, int year, TableBinding* b, const FixedRows& rows, unsigned warning) {
  if (!ReadLayout(pattern)) return -1;
  PrepareDirect();
  std::string name = YearlyName(pattern, year);
  DefineTableLayout(&g_layout, 0);
  auto fail = [&]() {
    if (b->table) d4close(b->table);
    ReleaseDbfDefinition();
    return -1;
  };
  b->table = nullptr;
  b->index = nullptr;
  EngineSettings* s = Settings();
  // Two stations may open a new table at once: it is put in place whole,
  // and its rows are written by the first station to lock it (the other
  // finds them there).
  if (!Exists(name) && CreateInPlace(s, name.c_str(), nullptr, GetFieldsInfo()) < 0) return fail();
  DbfTable* t = d4open(s, name.c_str());
  if (!t) return fail();
  Adopt(t, &b->table);
  if (set_lock(t, -1) != 0) return fail();
  int32_t count = d4reccount(t);
  if (count < 0) return fail();
  if (count != rows.count && CompleteRows(t, rows, name.c_str(), warning) != 0) return fail();
  d4unlock(b->table);
  Bind(b);
  ReleaseDbfDefinition();
  return 0;
}

// ---- file copies ---------------------------------------------------------------------------

// Copies last year's file byte for byte into this year's name: the copy is
// made under a name of this process beside it, `prepare` (when given) runs
// on it, and it is put in place whole only when no other station has put
// this year's file there meanwhile, so that two stations opening a new
// year at once never copy over each other.  1 placed here, 0 placed by
// another station (its file is used), -1 on a failure (the message of the
// side that failed shown).
int CopyYearFile(const std::string& from, const std::string& to, int (*prepare)(const char* copy)) {
  // Last year's table may be open at a station still working in that year:
  // it is read under the table's whole lock, which that station's writes and
  // appends wait for, so that the copy holds no half-written record.
  EngineSettings* s = Settings();
  const int32_t autoOpen = s->autoOpen;
  s->autoOpen = 0;  // the bytes of the table are copied, its index is built anew
  DbfTable* source = d4open(s, from.c_str());
  s->autoOpen = autoOpen;
  auto releaseSource = [&source] {
    if (!source) return;
    d4unlock(source);
    d4close(source);
    source = nullptr;
  };
  platform::DbfIoError err;
  int in = -1;
  if (source && set_lock(source, -1) == 0)
    in = platform::DbfOpen(from.c_str(), true, platform::DbfShare::DenyNone, &err);
  if (in < 0) {
    releaseSource();
    EnvAlarm(MSGID(kMsgPreviousYearFailed));
    return -1;
  }
  const std::size_t slash = to.find_last_of('/');
  char temp[400];
  std::snprintf(temp, sizeof temp, "%sY%07u.TMP", slash == std::string::npos ? "" : to.substr(0, slash + 1).c_str(),
                platform::DbfProcessNumber() % 10000000u);
  platform::DbfRemove(temp);  // left by an earlier process of this number
  int out = platform::DbfCreate(temp, true, platform::DbfShare::DenyReadWrite, &err);
  if (out < 0) {
    platform::DbfClose(in);
    releaseSource();
    EnvAlarm(MSGID(kMsgNewYearFailed));
    return -1;
  }
  char buffer[16384];
  int64_t position = 0, n;
  bool ok = true;
  while (ok && (n = platform::DbfRead(in, position, buffer, sizeof buffer)) > 0) {
    ok = platform::DbfWrite(out, position, buffer, static_cast<std::size_t>(n)) == 0;
    position += n;
  }
  ok = ok && n == 0 && platform::DbfFlush(out) == 0;
  platform::DbfClose(in);
  releaseSource();
  platform::DbfClose(out);
  ok = ok && (!prepare || prepare(temp) == 0);
  int rc = -1;
  if (ok) {
    rc = platform::DbfPlaceNew(temp, to.c_str(), &err) == 0 ? 1 : -1;
    if (rc < 0 && err == platform::DbfIoError::Exists) rc = 0;
  }
  platform::DbfRemove(temp);
  if (rc < 0) EnvAlarm(MSGID(kMsgNewYearFailed));
  return rc;
}

// The offer to start this year's table from last year's: 1 copied, 0 not
// (declined, no previous file, or another station's copy placed first), -1
// a failed copy.
int OfferCarryOver(const char* pattern, const char* question, int (*prepare)(const char* copy) = nullptr) {
  int year = WorkingYear();
  std::string now = YearlyName(pattern, year), before = YearlyName(pattern, year - 1);
  if (Exists(now) || !Exists(before)) return 0;
  if (EnvQuestion(question, MSGID(kMsgCarryOverQuestion)) == 27) return 0;
  return CopyYearFile(before, now, prepare);
}

// Last year's write-offs carried forward into the accumulated ones, on the
// copy before it is put in place: AWO goes into DWU and WUZ, an asset
// written off whole gets no annual amount and instalment, AWO becomes 0.
// The pass stops at the first failed write.  0, or -1 when the copy cannot
// be opened.
int CarryOverAssets(const char* copy) {
  EngineSettings* s = Settings();
  const int32_t autoOpen = s->autoOpen;
  s->autoOpen = 0;  // the copy has no index of its own name
  DbfTable* t = d4open(s, copy);
  s->autoOpen = autoOpen;
  if (!t) return -1;
  DbfField *awo = d4field(t, "AWO"), *dwu = d4field(t, "DWU"), *wuz = d4field(t, "WUZ");
  DbfField *wpz = d4field(t, "WPZ"), *rso = d4field(t, "RSO"), *rmo = d4field(t, "RMO");
  if (awo && dwu && wuz && wpz && rso && rmo) {
    const int32_t count = d4reccount(t);
    for (int32_t r = 1; r <= count; ++r) {
      if (d4go(t, r) != 0) break;
      const double written = f4double(awo);
      f4assign_double(dwu, f4double(dwu) + written);
      f4assign_double(wuz, f4double(wuz) + written);
      if (f4double(wpz) <= f4double(wuz)) {
        f4assign_double(rso, 0);
        f4assign_double(rmo, 0);
      }
      f4assign_double(awo, 0);
      if (d4write(t, r) != 0) break;
    }
  }
  const int closed = d4close(t);
  return closed < 0 ? -1 : 0;
}

// ---- upgrades ------------------------------------------------------------------------------

bool BlankOrZero(DbfField* f) {
  const char* p = f4ptr(f);
  for (uint32_t i = 0; i < f4len(f); ++i)
    if (p[i] != ' ') return f4double(f) == 0;
  return true;
}

// Lump-sum rate codes from the old code RYT: the new code and its rate.
void RecodeRates(TableBinding* b) {
  DbfTable* t = b->table;
  DbfField* ryt = Field(b, "RYT");
  DbfField* rty = Field(b, "RTY");
  DbfField* rys = Field(b, "RYS");
  if (!t || !ryt || !rty || !rys || d4reccount(t) < 1 || d4go(t, 1) != 0 || !BlankOrZero(rty)) return;
  if (set_lock(t, -1) != 0) return;
  struct Rate {
    int code;
    double rate;
  } static const kRates[] = {{1, 3.0}, {3, 8.5}, {2, 5.5}, {1, 3.0}, {8, 15.0}, {9, 17.0}, {5, 10.0}, {4, 12.5}, {4, 8.5}};
  int32_t count = d4reccount(t);
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) break;
    int old = f4int(ryt);
    Rate rate = old >= 0 && old <= 8 ? kRates[old] : Rate{1, 3.0};
    f4assign_int(rty, rate.code);
    f4assign_double(rys, rate.rate);
  }
  d4unlock(t);
}

// Salary component kinds from the component code KGS.
void UpgradeComponentKinds(TableBinding* b) {
  DbfTable* t = b->table;
  DbfField* rod = Field(b, "ROD");
  DbfField* kgs = Field(b, "KGS");
  if (!t || !rod || !kgs || d4reccount(t) < 1 || d4go(t, 1) != 0) return;
  const char* p = f4ptr(rod);
  for (uint32_t i = 0; i < f4len(rod); ++i)
    if (p[i] != ' ') return;
  // Under the table's lock, let go at the end: the record locks of the
  // writes would otherwise stay and hold up another station's whole-table
  // lock (a copy, a posting, a salary stored) for as long as this one works.
  if (set_lock(t, -1) != 0) return;
  int32_t count = d4reccount(t);
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) break;
    const char* code = f4ptr(kgs);
    int kind = 0;
    if (code[0] == 'D') kind = std::memcmp(code, "D31 ", 4) == 0 ? 3 : std::memcmp(code, "D221", 4) == 0 ? 2 : 1;
    f4assign_int(rod, kind);
    if (d4write(t, r) != 0) break;
  }
  d4unlock(t);
}

// ---- work tables and export copies ----------------------------------------------------------

// Creates the table afresh (an existing file is replaced), with its index
// when asked, and binds it; on a failure the table is closed again.
int CreateWorkTable(const char* layoutFile, const char* name, const char* indexName, TableBinding* b, int tags) {
  if (!ReadLayout(layoutFile)) return -1;
  PrepareDirect();
  DefineTableLayout(&g_layout, tags != 0);
  b->table = nullptr;
  b->index = nullptr;
  int rc = -1;
  if (DbfTable* t = d4create(Settings(), name, GetFieldsInfo(), nullptr)) {
    Adopt(t, &b->table);
    rc = 0;
    if (tags) {
      b->index = i4create(t, indexName, GetTagsInfo());
      if (!b->index) rc = -1;
    }
    if (rc == 0) {
      BindingSlots slots = BindingSlotsOf(b);
      slots.tagRoom = tags < 0 ? kLayoutMaxTags : tags;
      if (BindTableLayout(&g_layout, &slots) != 0) rc = -1;
    }
    if (rc != 0) d4close(b->table);
    else d4unlock(b->table);
  }
  ReleaseDbfDefinition();
  return rc;
}

struct ExportCopy {
  const char* layoutFile;          // the entry of the export copy
  bool byOpenDbf;                  // opened (and converted) by open_dbf with mode 4
  bool createWhenMissing;
  const char* fields[10];          // bound by name, in this order; ended by a null
};

int OpenExport(const ExportCopy& e, const char* name, int createFlag, const char* folder, int year,
               TableBinding* b) {
  if (!name || !ReadLayout(e.layoutFile)) return -1;
  PrepareDirect();
  std::string file = YearlyName(name, createFlag ? WorkingYear() : year);
  char path[300];
  MergePath(path, sizeof path, folder ? 1 | 4 : 4, folder ? folder : file.c_str(), file.c_str());
  bool withTags = g_layout.tagCount > 0;
  DefineTableLayout(&g_layout, withTags);
  b->table = nullptr;
  b->index = nullptr;
  for (DbfTag*& tag : b->tags) tag = nullptr;
  for (DbfField*& field : b->fields) field = nullptr;
  EngineSettings* s = Settings();
  int rc = -1;
  if (createFlag) {
    // A table made anew for an export is this run's alone until it is
    // closed: opened exclusive, its rows are appended without a lock, a
    // header read and a sync each.
    const int shared = s->exclusive;
    s->exclusive = 1;
    if (DbfTable* t = d4create(s, path, GetFieldsInfo(), nullptr)) {
      Adopt(t, &b->table);
      rc = 0;
      // The production index: named like the table.
      if (withTags && !(b->index = i4create(t, nullptr, GetTagsInfo()))) rc = -1;
      if (rc == 0) d4unlock(t);
    }
    s->exclusive = shared;
  } else if (e.byOpenDbf) {
    int mode = kOpenKeepExtension | (e.createWhenMissing ? 0 : kOpenNoCreate);
    rc = open_dbf(path, &b->table, GetFieldsInfo(), withTags ? &b->index : nullptr, withTags ? GetTagsInfo() : nullptr,
                  mode) == 0
             ? 0
             : -1;
  } else if (DbfTable* t = d4open(s, path)) {
    Adopt(t, &b->table);
    rc = 0;
  }
  if (rc == 0) {
    for (int i = 0; rc == 0 && e.fields[i]; ++i)
      if (!(b->fields[i] = d4field(b->table, e.fields[i]))) rc = -1;
    if (rc == 0 && b->index) {
      b->tags[0] = i4tag(b->index, "1");
      if (g_layout.source->workingTag) d4tag_select(b->table, b->tags[0]);
    }
  }
  ReleaseDbfDefinition();
  return rc;
}

bool ExportRowMatches(TableBinding* b, int kind, int year, long recordNumber) {
  DbfField* tyz = BoundField(b, "TYZ");
  DbfField* rok = BoundField(b, "ROK");
  DbfField* rek = BoundField(b, "REK");
  return tyz && rok && rek && f4long(rek) == recordNumber && f4int(tyz) == kind && f4int(rok) == year;
}

char g_goodsWork[2][16], g_servicesWork[2][16], g_contractorsWork[2][16];

int Reserve(char (*names)[16]) {
  File file;
  int rc = 0;
  for (int i = 0; i < 2; ++i)
    if (open_tmp(&file, names[i]) != 0) rc = -1;
  return rc;
}

void DeleteReserved(char (*names)[16]) {
  for (int i = 0; i < 2; ++i) {
    if (names[i][0]) platform::DbfRemove(names[i]);
    names[i][0] = '\0';
  }
}

}  // namespace

// ---- the taxpayer ------------------------------------------------------------------------

int OpenTaxpayerTable() {
  if (!ReadLayout("Q5PAWL.DBF")) return -1;
  PrepareDirect();
  DefineTableLayout(&g_layout, 0);
  TableBinding* b = &TaxpayerBinding;
  b->table = nullptr;
  EngineSettings* s = Settings();
  DbfTable* t = Exists("Q5PAWL.DBF") ? d4open(s, "Q5PAWL.DBF") : d4create(s, "Q5PAWL.DBF", GetFieldsInfo(), nullptr);
  int rc = -1;
  if (t) {
    Adopt(t, &b->table);
    // A new firm's table has no record yet: that is told by the result
    // alone, never by a failed read (which would log an error and leave the
    // engine's error code set for the next call).
    if (Bind(b) == 0 && d4reccount(t) > 0 && d4go(t, 1) == 0) rc = 0;
  }
  ReleaseDbfDefinition();
  return rc;
}

char TaxpayerNameChoiceFlag() {
  DbfField* cns = BoundField(&TaxpayerBinding, "CNS");
  char c = cns ? f4ptr(cns)[0] : ' ';
  return c == ' ' ? 'N' : c;
}

void CopyFirmTitleData() {
  Environment* env = EnvCurrent();
  auto copy = [](DbfField* f, char* out, int size) {
    if (!f) return;
    StrCopy(out, size, QuickStr(f4ptr(f), static_cast<int>(f4len(f)), kQsTrimRight));
  };
  copy(BoundField(&TaxpayerBinding, "NA1"), env->firmName1, sizeof env->firmName1);
  copy(BoundField(&TaxpayerBinding, "NA2"), env->firmName2, sizeof env->firmName2);
  copy(BoundField(&TaxpayerBinding, "NIP"), env->firmNip, sizeof env->firmNip);
}

std::string TaxpayerFileNamePart() {
  auto text = [](const char* name) {
    DbfField* f = BoundField(&TaxpayerBinding, name);
    return f ? std::string(QuickStr(f4ptr(f), static_cast<int>(f4len(f)), kQsTrimRight | kQsTrimLeft)) : std::string();
  };
  std::string name = text("SKN");
  DbfField* person = BoundField(&TaxpayerBinding, "FIZF");
  if (name.empty() && person && f4char(person) == 'T') {
    name = text("NAZF");
    const std::string first = text("IM1F");
    if (!first.empty()) name += (name.empty() ? "" : " ") + first;
  }
  if (name.empty()) name = text("NA1");
  return name;
}

// ---- fixed record counts -------------------------------------------------------------------

int OpenStockTakingTable() {
  return OpenFixedRows("Q5REMA  .DBF", WorkingYear(), &StockTakingBinding, {13, StockRowIs, FillStockRow, nullptr},
                       kMsgStockTaking);
}

int OpenPreviousStockTakingTable() {
  return OpenFixedRows("Q5REMA  .DBF", WorkingYear() - 1, &StockTakingBinding,
                       {13, StockRowIs, FillStockRow, nullptr}, kMsgStockTaking);
}

int OpenLedgerTotalsTable(int year) {
  static const char kFil = ' ';
  LedgerTotalsYear = year;
  return OpenFixedRows("Q5STAK  .DBF", year, &LedgerTotalsBinding, {13, MonthKeyIs, FillTotalsRow, &kFil}, 0);
}

int OpenRevenueTotalsTable(int year) {
  static const char kFil = 'N';
  RevenueTotalsYear = year;
  const char* file = TableSourceCoversYear(FindTableSource("Q5STRY  .DBF"), year) ? "Q5STRY  .DBF" : "Q5STRB  .DBF";
  return OpenFixedRows(file, year, &RevenueTotalsBinding, {13, MonthKeyIs, FillTotalsRow, &kFil}, 0);
}

namespace {
struct VatKind {
  const char* file;
  int records;
  char typ;
};
VatKind VatKindOf(int kind) {
  switch (kind) {
    case 2: return {"Q5VATK  .DBF", 4, 'K'};
    case 5: return {"Q5VATD  .DBF", 4, 'D'};
    case 8: return {"Q5VAT8  .DBF", 12, 'M'};
    case 9: return {"Q5VAT9  .DBF", 12, 'M'};
    case 12: return {"Q5VA12  .DBF", 12, 'M'};
    default: return {"Q5VATM  .DBF", 12, 'M'};
  }
}
int VatVersion(int kind, int year) {
  switch (kind) {
    case 2: return year >= 2015 ? 9 : year >= 2013 ? 7 : 6;
    case 5: return year >= 2015 ? 6 : year >= 2013 ? 4 : 3;
    case 8: return 9;
    case 9: return 8;
    case 12: return 4;
    default: return 18;
  }
}
struct VatRowContext {
  int year;
  char typ;
  int version;
};
bool VatRowIs(DbfTable* t, int i, const void*) {
  DbfField* mie = d4field(t, "MIE");
  return mie && f4int(mie) == i;
}
void FillVatRow(DbfTable* t, int i, const void* context) {
  const auto* c = static_cast<const VatRowContext*>(context);
  f4assign_int(d4field(t, "ROK"), c->year);
  f4assign_int(d4field(t, "MIE"), i);
  f4assign_char(d4field(t, "TYP"), c->typ);
  f4assign_int(d4field(t, "VER"), c->version);
}
}  // namespace

int OpenVatReturnsTable(VatReturnRecord* record, int createFlag, int year, int kind, int mode) {
  BindingSlots slots{&record->table, &record->index, &record->tag, 1, record->fields, 236};
  if (kind == 13 || kind == 14) {
    const char* file = kind == 13 ? "Q5V7MC  .DBF" : "Q5V7KW  .DBF";
    if (!ReadLayout(file)) return -1;
    return OpenTableLayout(&g_layout, file, year, mode, &slots, nullptr);
  }
  VatKind k = VatKindOf(kind);
  if (!ReadLayout(k.file)) return -1;
  PrepareDirect();
  std::string name = YearlyName(k.file, year);
  VatRowContext context{year, k.typ, VatVersion(kind, year)};
  FixedRows rows{k.records, VatRowIs, FillVatRow, &context};
  record->table = nullptr;
  record->index = nullptr;
  record->tag = nullptr;
  bool exists = Exists(name);
  if (!exists && !createFlag) return -1;
  DefineTableLayout(&g_layout, 0);
  auto fail = [&]() {
    if (record->table) d4close(record->table);
    ReleaseDbfDefinition();
    return -1;
  };
  // A missing table is put in place whole (two stations may make it at
  // once); its periods are written by the first station to lock it.
  if (open_dbf(name.c_str(), &record->table, GetFieldsInfo(), nullptr, nullptr, 0) != 0) return fail();
  if (set_lock(record->table, -1) != 0) return fail();
  int32_t count = d4reccount(record->table);
  if (count < 0) return fail();
  if (count != k.records) {
    // Without the create flag the table is left to the user; with it the
    // missing periods are appended after the ones there, when they are
    // the leading periods (else the table stays as it is).
    if (!createFlag) {
      EnvWarning("Uszkodzona baza."_cp, name.c_str());
      return fail();
    }
    if (CompleteRows(record->table, rows, name.c_str(), k.records == 4 ? kMsgQuarterlyVat : kMsgMonthlyVat) != 0)
      return fail();
  }
  d4unlock(record->table);
  BindTableLayout(&g_layout, &slots);
  ReleaseDbfDefinition();
  return 0;
}

int OpenAnnualReturnsTable(int mode, char variant) {
  int rc = OpenCatalogueTable("Q5PDRR.DBF", 0, mode, &AnnualReturnsBinding);
  if (rc != 0 || variant != '9') return rc;
  TableBinding* b = &AnnualReturnsBinding;
  DbfTable* t = b->table;
  DbfField* typ = BoundField(b, "TYP");
  DbfField* dat = BoundField(b, "DAT");
  DbfField* l01 = BoundField(b, "L01");
  DbfField* k01 = BoundField(b, "K01");
  if (!typ || !dat || !l01 || !k01 || set_lock(t, -1) != 0) return rc;
  int year = WorkingYear();
  bool present = false;
  int32_t count = d4reccount(t);
  for (int32_t r = 1; !present && r <= count; ++r)
    present = d4go(t, r) == 0 && f4char(typ) == '9' && f4int(l01) == year;
  for (int month = 1; !present && month <= 12; ++month) {
    if (d4append_start(t, 0) != 0) break;
    EmptyRecord(t);
    f4assign_char(typ, '9');
    char date[9];
    set_data_str(year, month, 1, date);
    f4assign_n(dat, date, 8);
    f4assign_int(l01, year);
    f4assign_int(k01, month);
    if (d4append(t) != 0) break;
  }
  d4unlock(t);
  return rc;
}

// ---- carry-over and upgrades ---------------------------------------------------------------

int OpenGoodsTable(int mode) {
  if (!(mode & kOpenNoCreate)) {
    const char* question = PrintfQStr(MSGID(kMsgNoGoods), WorkingYear());
    std::string text = question;
    if (OfferCarryOver("Q5TOWA  .DBF", text.c_str()) == 1) mode |= kOpenRebuildIndex;
  }
  int rc = OpenCatalogueTable("Q5TOWA  .DBF", WorkingYear(), mode, &GoodsBinding);
  if (rc == 0) RecodeRates(&GoodsBinding);
  return rc;
}

int OpenServicesTable(int mode) {
  int rc = OpenCatalogueTable("Q5USLU.DBF", 0, mode, &ServicesBinding);
  if (rc == 0) RecodeRates(&ServicesBinding);
  return rc;
}

int OpenPartnersTable(int mode) {
  int copied = OfferCarryOver("Q5WSPL  .DBF", MSGID(kMsgNoPartners));
  if (copied != 0 && !(mode & kOpenNoCreate)) mode |= kOpenRebuildIndex;
  int rc = OpenCatalogueTable("Q5WSPL  .DBF", WorkingYear(), mode, &PartnersBinding);
  if (rc == 0 && copied == 1) {
    DbfTable* t = PartnersBinding.table;
    DbfField* mws = BoundField(&PartnersBinding, "MWS");
    DbfField* pcz = BoundField(&PartnersBinding, "PCZ");
    if (mws && pcz && set_lock(t, -1) == 0) {
      int32_t count = d4reccount(t);
      for (int32_t r = 1; r <= count; ++r) {
        if (d4go(t, r) != 0) break;
        EmptyFields_(mws, pcz, nullptr);
        d4changed(t, 1);  // the blanking writes the buffer only
      }
      d4unlock(t);
    }
  }
  return rc;
}

int OpenFixedAssetsTable(int mode) {
  int copied = 0;
  if (!(mode & kOpenNoCreate)) copied = OfferCarryOver("Q5AMOR  .DBF", MSGID(kMsgNoFixedAssets), CarryOverAssets);
  if (copied == 1) mode |= kOpenRebuildIndex;
  return OpenCatalogueTable("Q5AMOR  .DBF", WorkingYear(), mode, &FixedAssetsBinding);
}

// A new dictionary gets the components the payroll's rules name (not while
// the service only rebuilds the indexes).
int OpenSalaryComponentTypesTable(int mode) {
  int rc = OpenCatalogueTable("Q5PELI.DBF", 0, mode, &SalaryComponentTypesBinding);
  if (rc == 0 && !(mode & kOpenNoCreate)) FillPayComponentsFromList(&SalaryComponentTypesBinding);
  if (rc == 0) UpgradeComponentKinds(&SalaryComponentTypesBinding);
  return rc;
}

int OpenSalaryComponentsTable(int year, int mode, int handle) {
  if (handle == 1) {
    int rc = OpenCatalogueTable("Q5PESK  .DBF", YearOrWorking(year), mode, &SecondSalaryComponentsBinding);
    if (rc == 0 && SecondSalaryComponentsBinding.tags[1])
      d4tag_select(SecondSalaryComponentsBinding.table, SecondSalaryComponentsBinding.tags[1]);
    return rc;
  }
  int rc = OpenCatalogueTable("Q5PESK  .DBF", YearOrWorking(year), mode, &SalaryComponentsBinding);
  if (rc == 0) UpgradeComponentKinds(&SalaryComponentsBinding);
  return rc;
}

int CopyOldBadDebtReliefRows(int kind) {
  const char* old = kind == 2 || kind == 5 ? "Q5VZDK.DBF" : "Q5VZDM.DBF";
  DbfTable* target = BadDebtReliefBinding.table;
  if (!target || !Exists(old)) return 0;
  EngineSettings* s = Settings();
  int32_t autoOpen = s->autoOpen;
  s->autoOpen = 0;
  DbfTable* source = d4open(s, old);
  s->autoOpen = autoOpen;
  int rc = source ? 0 : -1;
  if (source) {
    int32_t nameErrors = s->fieldNameErrors;
    s->fieldNameErrors = 0;
    int32_t count = d4reccount(source);
    for (int32_t r = 1; r <= count; ++r) {
      if (d4go(source, r) != 0 || d4append_start(target, 0) != 0) break;
      EmptyRecord(target);
      for (int j = 1; j <= d4num_fields(source); ++j) {
        DbfField* from = d4field_j(source, j);
        if (DbfField* to = d4field(target, from->name)) f4assign_field(to, from);
      }
      if (d4deleted(source)) d4delete(target);
      if (d4append(target) != 0) break;
    }
    s->fieldNameErrors = nameErrors;
    s->errorCode = 0;
    d4close(source);
  }
  return rc;
}

// ---- work tables ---------------------------------------------------------------------------

int CreateLedgerAccountTotalsTable() {
  return CreateWorkTable("Q5KONTKS.DBF", "Q5KONTKS.DBF", nullptr, &LedgerAccountTotalsBinding, 0);
}
int CreateVatUeWorkTable() { return CreateWorkTable("UE_TMP.DBF", "UE_TMP.DBF", nullptr, &VatUeWorkBinding, 0); }
int CreateVatUeErrorsTable() { return CreateWorkTable("UE_ERR.DBF", "UE_ERR.DBF", nullptr, &VatUeErrorsBinding, 0); }
int CreateCostCorrectionsTable() {
  // Made anew over a table another station reads or writes, the register
  // would change under that station's browse.
  for (const char* file : {"Q5KORE.DBF", "Q5KORE.MDX"})
    if (OpenElsewhere(file)) return kTableInUse;
  EngineSettings* s = Settings();
  const int exclusive = s->exclusive;
  s->exclusive = 1;  // created denying writes to others, then opened for this station alone
  int rc = CreateWorkTable("Q5KORE.DBF", "Q5KORE.DBF", nullptr, &CostCorrectionsBinding, -1);
  s->exclusive = exclusive;
  return rc;
}
int ReserveGoodsWorkFiles() { return Reserve(g_goodsWork); }
int ReserveServicesWorkFiles() { return Reserve(g_servicesWork); }
int CreateGoodsWorkTable() {
  // Only the KOD tag is bound.
  return CreateWorkTable("Q5TOWA  .DBF", g_goodsWork[0], g_goodsWork[1], &GoodsWorkBinding, 1);
}
int CreateServicesWorkTable() {
  return CreateWorkTable("Q5USLU.DBF", g_servicesWork[0], g_servicesWork[1], &ServicesWorkBinding, -1);
}
void DeleteGoodsWorkFiles() { DeleteReserved(g_goodsWork); }
void DeleteServicesWorkFiles() { DeleteReserved(g_servicesWork); }
int ReserveContractorsWorkFiles() { return Reserve(g_contractorsWork); }
int CreateContractorsWorkTable() {
  return CreateWorkTable("Q5KHNT.DBF", g_contractorsWork[0], g_contractorsWork[1], &ContractorsWorkBinding, -1);
}
void DeleteContractorsWorkFiles() { DeleteReserved(g_contractorsWork); }

// ---- export copies -------------------------------------------------------------------------

int OpenSalesItemsExportTable(const char* name, int createFlag, const char* folder, int year) {
  return OpenExport({"Q5ESEX  .DBF", true, false, {"REC", "REK"}}, name, createFlag, folder, year,
                    &SalesItemsExportBinding);
}
int OpenSalesExportTable(const char* name, int createFlag, const char* folder, int year) {
  return OpenExport({"Q5SPEX  .DBF", true, true, {"REC", "DAW", "TYV", "NRV", "PRE", "POS", "OSM", "NIP", "RE4"}},
                    name, createFlag, folder, year, &SalesExportBinding);
}
int OpenSalesRecipientsExportTable(const char* name, int createFlag, const char* folder, int year) {
  return OpenExport({"Q5SOEX  .DBF", true, true, {"REK"}}, name, createFlag, folder, year,
                    &SalesRecipientsExportBinding);
}
int OpenCashBookExportTable(const char* name, int createFlag, const char* folder) {
  return OpenExport({"Q5KASAEX.DBF", true, false, {"TYZ", "ROK", "REK"}}, name, createFlag, folder, 0,
                    &CashBookExportBinding);
}
int OpenSettlementsExportTable(const char* name, int createFlag, const char* folder) {
  return OpenExport({"Q5ROZLEX.DBF", true, false, {"TYZ", "ROK", "REK"}}, name, createFlag, folder, 0,
                    &SettlementsExportBinding);
}
int OpenAccountsExportTable(const char* name, int createFlag, const char* folder) {
  return OpenExport({"Q5KONTEX.DBF", false, false, {"NAZ", "NUM"}}, name, createFlag, folder, 0,
                    &AccountsExportBinding);
}
int OpenContractorsExportTable(const char* name, int createFlag, const char* folder) {
  return OpenExport({"Q5KHNTEX.DBF", false, false, {"KOD", "NIP"}}, name, createFlag, folder, 0,
                    &ContractorsExportBinding);
}
int OpenEventDescriptionsExportTable(const char* name, int createFlag, const char* folder) {
  return OpenExport({"Q5OPISEX.DBF", false, false, {"KOD"}}, name, createFlag, folder, 0,
                    &EventDescriptionsExportBinding);
}
int OpenTaxpayerExportTable(const char* name, int createFlag, const char* folder) {
  int rc = OpenExport({"Q5PAWLEX.DBF", false, false, {"NA1", "SKN", "NIP"}}, name, createFlag, folder, 0,
                      &TaxpayerExportBinding);
  if (rc == 0 && d4go(TaxpayerExportBinding.table, 1) != 0) rc = -1;
  return rc;
}

int SeekSalesItemsExportByDocument(long documentNumber) {
  TableBinding* b = &SalesItemsExportBinding;
  if (!b->table || !b->tags[0]) return -1;
  char key[8];
  c4ltoa(documentNumber, key, 7);
  d4tag_select(b->table, b->tags[0]);
  return d4seek_n(b->table, key, 7);
}

int SeekSalesRecipientExport(int registerDigit, long documentNumber) {
  TableBinding* b = &SalesRecipientsExportBinding;
  if (!b->table || !b->tags[0]) return -1;
  char key[9];
  c4ltoa(registerDigit, key, 1);
  c4ltoa(documentNumber, key + 1, 7);
  d4tag_select(b->table, b->tags[0]);
  return d4seek_n(b->table, key, 8);
}

int CashBookExportRowMatches(int kind, int year, long recordNumber) {
  return ExportRowMatches(&CashBookExportBinding, kind, year, recordNumber) ? 1 : 0;
}
int SettlementsExportRowMatches(int kind, int year, long recordNumber) {
  return ExportRowMatches(&SettlementsExportBinding, kind, year, recordNumber) ? 1 : 0;
}

namespace {

// Copies every record of the card table into the work table with the
// accumulator fields set to 0; the card table is locked meanwhile.
int CopyCardsToWork(TableBinding* cards, TableBinding* work, std::initializer_list<const char*> accumulators) {
  DbfTable* from = cards->table;
  DbfTable* to = work->table;
  if (!from || !to || set_lock(from, -1) != 0) return -1;
  int rc = 0;
  const int32_t count = d4reccount(from);
  const int fields = d4num_fields(from);
  for (int32_t r = 1; rc == 0 && r <= count; ++r) {
    if (d4go(from, r) != 0) {
      rc = -1;
      break;
    }
    if (d4deleted(from)) continue;
    if (d4append_start(to, 0) != 0) {
      rc = -1;
      break;
    }
    d4blank(to);
    for (int j = 1; j <= fields && j <= d4num_fields(to); ++j) f4assign_field(d4field_j(to, j), d4field_j(from, j));
    for (const char* name : accumulators)
      if (DbfField* f = d4field(to, name)) f4assign_double(f, 0);
    if (d4append(to) != 0) rc = -1;
  }
  d4unlock(from);
  if (rc == 0) rc = d4flush(to) == 0 ? 0 : -1;
  return rc;
}

}  // namespace

int CopyContractorsToWorkTable() {
  return CopyCardsToWork(&ContractorsBinding, &ContractorsWorkBinding, {"NET", "VAT", "BRU"});
}
int CopyGoodsToWorkTable() { return CopyCardsToWork(&GoodsBinding, &GoodsWorkBinding, {"ILO", "WSN", "WSB"}); }
int CopyServicesToWorkTable() {
  return CopyCardsToWork(&ServicesBinding, &ServicesWorkBinding, {"ILO", "CSN", "CSB"});
}
