// The table engine beside SQLite on the same work, in one run: every
// measurement is taken as paired runs (engine, SQLite, engine, SQLite ...)
// and printed as the ratio of the medians (engine / SQLite) with the limit
// the engine is held to beside it.  Run by hand:
//   dbf_bench [--quick[=SCALE]] [--runs=N] [--only=GROUP,...] [--dir=FOLDER]
//             [--appends=500000] [--seeks=200000] [--shared=20000]
//             [--scan=1000000] [--browse=200000] [--reindex=500000]
//             [--kill=500000] [--killappends=10000]
// Groups: appends, seeks, shared, changes, stations, kill, scan, browse,
// reindex.  --quick scales
// every size not given (0.05 when no scale is given), for a run of a minute
// or two; its ratios are not those of the full sizes, since the smaller
// files fit the caches (SQLite's above all).  The engine runs with the main program's settings
// (StartProgramEngine); the appends and seeks run also with a cache of
// 2 MB, the size SQLite's page cache has by default.
//
//   exclusive  appends with five tags (C30, N12.2, date, UPPER() of C40 and
//              a compound key) to a table opened exclusive, closed at the
//              end, beside inserts into a table with the same five indexes
//              in one transaction; random seeks alternating on two tags
//              beside indexed lookups.
//   shared     the table opened shared: lock_and_append (the whole table
//              locked, the record appended and flushed to the disk, as a
//              register's entry is stored) and d4append with d4flush (the
//              append taking its own locks, then flushed) beside WAL with
//              synchronous=FULL, one transaction per insert; plain appends
//              (d4append_start, d4append, d4unlock: locked, written and
//              visible to every other station, not flushed) beside WAL with
//              synchronous=NORMAL.  A line gives the floor of the durable
//              appends: one record and the count written to a file and
//              flushed to the disk, without keys or locks, and another
//              lock_and_append beside its floor.  The durable four run in
//              turns of 500 records, so that a disk others share serves
//              them alike.
//   changes    records of a table of `shared` records opened shared, each
//              changed once as a screen stores a change: go_and_lock, a
//              keyed amount assigned, write_and_unlock; beside SQLite's
//              UPDATE of the row's indexed amount in WAL with
//              synchronous=FULL, and the floor: the record written at its
//              place and flushed.  In turns of 500, as the appends.
//   stations   four processes appending a quarter of the shared records
//              each by lock_and_append to one table at once, beside one
//              station appending them all; and the longest and the 99th
//              percentile of one append (its wait for the lock with it).
//              Once on a quiet machine and once beside a busy process on
//              every core this program may use.
//   kill       a table of 500,000 records with three tags; in each of at
//              least five rounds a station appends 10,000 records by
//              lock_and_append and is killed (SIGKILL) while it waits; the
//              next open is timed, and every record of the killed station
//              must be found in every tag without the index being rebuilt
//              (log line 1093).
//   scan       a sum over 1,000,000 records, exclusive and shared, by
//              d4read of every record and by d4top and d4skip as the
//              features walk a table, beside SQLite's full scan.
//   browse     a browse on the headless screen over a table opened shared,
//              in the order of a tag, with a filter keeping 1 % of the
//              records: Home, End, PgDn and PgUp through the browse itself
//              (each key timed from its arrival to the next key's), beside
//              the keyset query of SQLite that yields the same page; both
//              must show the same first record after each key.
//   reindex    d4reindex of the five tags beside five CREATE INDEX.
//
// The files are made in a new folder under the temporary folder (or
// --dir), which is removed at the end.  SQLite is used as shipped (page
// cache 2 MB, synchronous=FULL) except where said; beside the exclusive
// table it keeps its file locked (locking_mode=EXCLUSIVE), since with the
// default each statement locks and checks the file, which the exclusive
// table does not (a seek then costs SQLite several times as much).
//
// bench/dbf/syscalls_per_append runs the program's probe of appends:
//   dbf_bench --syscalls=lock|plain|flushed|exclusive|change --count=N --dir=FOLDER
// which makes the table with its five tags in FOLDER and appends N records
// to it opened shared, by lock_and_append, by plain appends or by d4append
// with d4flush, or opened exclusive; or (change) makes it with N records and
// changes each of them once by go_and_lock and write_and_unlock.
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "env/dbf/dbf.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "main/main_program.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dbf_io.h"
#include "platform/keys.h"

namespace fs = std::filesystem;

namespace {

using benchsupport::Clock;
using benchsupport::Seconds;
double NowMs() {
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "dbf_bench: %s\n", what);
  std::exit(1);
}

EngineSettings* g_s = nullptr;
long g_programCache = 0;  // the program's cache size, bytes
double g_sink = 0;  // what the timed loops read, so that nothing is left out

// ---- the records ---------------------------------------------------------------------

// The five-tag table: the same records go to the engine and to SQLite.
const DbfFieldInfo kFields[] = {
    {"NAZ", 'C', 30, 0}, {"KWO", 'N', 12, 2}, {"DAT", 'D', 8, 0}, {"OPI", 'C', 40, 0},
    {"KTO", 'C', 1, 0},  {"GRP", 'N', 2, 0},  {nullptr, 0, 0, 0},
};
const DbfTagInfo kTags[] = {
    {"NAZ", "NAZ", nullptr, 0, 0},
    {"KWO", "KWO", nullptr, 0, 0},
    {"DAT", "DAT", nullptr, 0, 0},
    {"OPI", "UPPER(OPI)", nullptr, 0, 0},
    {"KTODAT", "KTO+DTOS(DAT)", nullptr, 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};
const char kSqliteTable[] = "CREATE TABLE t(naz TEXT, kwo REAL, dat TEXT, opi TEXT, kto TEXT, grp INTEGER)";
const char* const kSqliteIndexes[] = {
    "CREATE INDEX i_naz ON t(naz)",        "CREATE INDEX i_kwo ON t(kwo)",
    "CREATE INDEX i_dat ON t(dat)",        "CREATE INDEX i_opi ON t(upper(opi))",
    "CREATE INDEX i_ktodat ON t(kto, dat)",
};
const char* const kSqliteIndexNames[] = {"i_naz", "i_kwo", "i_dat", "i_opi", "i_ktodat"};

struct Rec {
  char naz[31];
  char opi[41];
  char dat[9];
  char kto[2];
  double kwo;
  int grp;  // 0 for 1 % of the records: what the browse's filter keeps
};

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

Rec MakeRec(long i) {
  Rec r{};
  uint64_t h = Mix(static_cast<uint64_t>(i));
  uint64_t g = Mix(h);
  std::snprintf(r.naz, sizeof r.naz, "Kontrahent %07u", static_cast<unsigned>(h % 10000000));
  std::snprintf(r.opi, sizeof r.opi, "Faktura nr %u/%u za uslugi", static_cast<unsigned>(g % 100000),
                static_cast<unsigned>(h >> 60));
  std::snprintf(r.dat, sizeof r.dat, "%04u%02u%02u", static_cast<unsigned>(2020 + (g >> 20) % 6),
                static_cast<unsigned>(1 + (g >> 30) % 12), static_cast<unsigned>(1 + (g >> 40) % 28));
  r.kto[0] = static_cast<char>('A' + (h >> 24) % 8);
  r.kwo = static_cast<double>((h >> 8) % 100000000) / 100.0;
  r.grp = static_cast<int>((g >> 50) % 100);
  return r;
}

std::vector<Rec> MakeRecs(long n) {
  std::vector<Rec> v(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = MakeRec(i);
  return v;
}

// ---- the engine's side -------------------------------------------------------------------

// The program's settings (StartProgramEngine), then the cache size given
// (0: the program's own).
void StartEngine(long cacheBytes) {
  static bool started = false;
  if (started) {
    g_s->errorCode = 0;
    d4init_undo(g_s);
  }
  StartProgramEngine(g_s);
  started = true;
  if (cacheBytes > 0 && cacheBytes != g_s->cacheMemory) {
    d4opt_suspend(g_s);
    g_s->cacheMemory = static_cast<int32_t>(cacheBytes);
    if (d4opt_start(g_s) != 0) Fail("the engine's cache could not be started");
  }
}

struct Fields {
  DbfField *naz, *kwo, *dat, *opi, *kto, *grp;
};

Fields FieldsOf(DbfTable* t) {
  Fields f{d4field(t, "NAZ"), d4field(t, "KWO"), d4field(t, "DAT"),
           d4field(t, "OPI"), d4field(t, "KTO"), d4field(t, "GRP")};
  if (!f.naz || !f.kwo || !f.dat || !f.opi || !f.kto || !f.grp) Fail("a field is missing");
  return f;
}

void Fill(DbfTable* t, const Fields& f, const Rec& r) {
  d4blank(t);
  f4assign(f.naz, r.naz);
  f4assign_double(f.kwo, r.kwo);
  f4assign(f.dat, r.dat);
  f4assign(f.opi, r.opi);
  f4assign(f.kto, r.kto);
  f4assign_long(f.grp, r.grp);
}

void RemoveTable(const std::string& name) {
  fs::remove(name + ".DBF");
  fs::remove(name + ".MDX");
}

// A new table opened exclusive, with the five tags or none.
DbfTable* CreateTable(const char* name, bool tags) {
  RemoveTable(name);
  g_s->exclusive = 1;
  g_s->safety = 0;
  DbfTable* t = d4create(g_s, name, kFields, tags ? kTags : nullptr);
  if (!t) Fail("the table could not be made");
  return t;
}

DbfTable* OpenTable(const char* name, bool exclusive) {
  g_s->exclusive = exclusive;
  DbfTable* t = d4open(g_s, name);
  g_s->exclusive = 0;
  if (!t) Fail("the table could not be opened");
  return t;
}

// The table with the records (not timed): written in sequence, then its
// index built on the given tags (none: nullptr).
void BulkTable(const char* name, const std::vector<Rec>& recs, const DbfTagInfo* tags) {
  StartEngine(0);
  DbfTable* t = CreateTable(name, false);
  Fields f = FieldsOf(t);
  static char buffer[1 << 16];
  FileSeqWriter w;
  file4seq_write_init(&w, &t->dataFile, d4record_position(t, 1), buffer, sizeof buffer);
  for (const Rec& r : recs) {
    Fill(t, f, r);
    file4seq_write(&w, d4record(t), static_cast<int32_t>(d4record_width(t)));
  }
  file4seq_write(&w, "\x1A", 1);
  file4seq_write_flush(&w);
  t->header.recordCount = static_cast<int32_t>(recs.size());
  d4update_header(t, 1, 1);
  t->recordChanged = 0;
  if (tags && !i4create(t, nullptr, tags)) Fail("the index could not be made");
  if (d4close(t) != 0 || g_s->errorCode < 0) Fail("the table could not be written");
  g_s->exclusive = 0;
}

// ---- SQLite's side -------------------------------------------------------------------------

void Check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(2);
  }
}

void Exec(sqlite3* db, const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* q = nullptr;
  Check(sqlite3_prepare_v2(db, sql, -1, &q, nullptr), db);
  return q;
}

void RemoveDb(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix);
}

sqlite3* OpenDb(const std::string& path) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db), db);
  return db;
}

// A new database with the table (and its indexes when asked).
sqlite3* CreateDb(const std::string& path, bool indexes, bool wal) {
  RemoveDb(path);
  sqlite3* db = OpenDb(path);
  if (wal) Exec(db, "PRAGMA journal_mode=WAL");
  Exec(db, kSqliteTable);
  if (indexes)
    for (const char* sql : kSqliteIndexes) Exec(db, sql);
  return db;
}

// Beside a table opened exclusive: the connection keeps its lock from the
// first statement to its close, as an exclusive open does, instead of
// locking and checking the file for every statement.
const char kExclusiveLocking[] = "PRAGMA locking_mode=EXCLUSIVE";

const char kInsert[] = "INSERT INTO t VALUES(?,?,?,?,?,?)";

void Insert(sqlite3* db, sqlite3_stmt* ins, const Rec& r) {
  sqlite3_bind_text(ins, 1, r.naz, -1, SQLITE_STATIC);
  sqlite3_bind_double(ins, 2, r.kwo);
  sqlite3_bind_text(ins, 3, r.dat, 8, SQLITE_STATIC);
  sqlite3_bind_text(ins, 4, r.opi, -1, SQLITE_STATIC);
  sqlite3_bind_text(ins, 5, r.kto, 1, SQLITE_STATIC);
  sqlite3_bind_int(ins, 6, r.grp);
  Check(sqlite3_step(ins), db);
  sqlite3_reset(ins);
}

// The records in one transaction (not timed).
void BulkDb(const std::string& path, const std::vector<Rec>& recs, bool indexes, bool wal) {
  sqlite3* db = CreateDb(path, false, wal);
  Exec(db, "BEGIN");
  sqlite3_stmt* ins = Prepare(db, kInsert);
  for (const Rec& r : recs) Insert(db, ins, r);
  sqlite3_finalize(ins);
  Exec(db, "COMMIT");
  if (indexes)
    for (const char* sql : kSqliteIndexes) Exec(db, sql);
  sqlite3_close(db);
}

// ---- paired runs and the table of results ---------------------------------------------------

double Median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Result {
  std::string label;
  double engine;  // median
  double sqlite;  // median; NAN for a line of the engine alone
  const char* unit;
  double limit;   // of the ratio, or of the engine's value for a line alone
};
std::vector<Result> g_results;
int g_runs = 3;

void Report(const Result& r) {
  g_results.push_back(r);
  if (std::isnan(r.sqlite))
    std::fprintf(stderr, "  %s: %.3f %s (limit %.0f %s)\n", r.label.c_str(), r.engine, r.unit, r.limit, r.unit);
  else
    std::fprintf(stderr, "  %s: engine %.3f %s, sqlite %.3f %s, ratio %.2f (limit %.2f)\n", r.label.c_str(),
                 r.engine, r.unit, r.sqlite, r.unit, r.engine / r.sqlite, r.limit);
}

// Runs engine and SQLite in turn, g_runs times each, and reports the
// medians of the seconds they answer.
void Paired(const std::string& label, double limit, const std::function<double()>& engine,
            const std::function<double()>& sqlite) {
  std::vector<double> e, q;
  for (int i = 0; i < g_runs; ++i) {
    e.push_back(engine());
    q.push_back(sqlite());
    std::fprintf(stderr, "  %s, run %d: engine %.3f s, sqlite %.3f s\n", label.c_str(), i + 1, e.back(), q.back());
  }
  Report({label, Median(e), Median(q), "s", limit});
}

void PrintTable() {
  std::printf("\n%-58s %12s %12s %7s %9s\n", "measurement (medians)", "engine", "sqlite", "ratio", "limit");
  int over = 0;
  for (const Result& r : g_results) {
    bool alone = std::isnan(r.sqlite);
    double value = alone ? r.engine : r.engine / r.sqlite;
    bool ok = value <= r.limit;
    if (!ok) ++over;
    char e[32], q[32], ratio[16], limit[24];
    std::snprintf(e, sizeof e, "%.3f %s", r.engine, r.unit);
    if (alone) {
      std::snprintf(q, sizeof q, "-");
      std::snprintf(ratio, sizeof ratio, "-");
      std::snprintf(limit, sizeof limit, "<=%.0f %s", r.limit, r.unit);
    } else {
      std::snprintf(q, sizeof q, "%.3f %s", r.sqlite, r.unit);
      std::snprintf(ratio, sizeof ratio, "%.2f", value);
      std::snprintf(limit, sizeof limit, "<=%.2f", r.limit);
    }
    std::printf("%-58s %12s %12s %7s %9s %s\n", r.label.c_str(), e, q, ratio, limit, ok ? "ok" : "OVER");
  }
  std::printf("%d of %zu over the limit\n", over, g_results.size());
}

std::string CacheName(long bytes) {
  char b[48];
  if (bytes <= 0) {
    std::snprintf(b, sizeof b, "program's cache %ld KB", g_programCache / 1024);
  } else {
    std::snprintf(b, sizeof b, "cache %ld MB", bytes / (1024 * 1024));
  }
  return b;
}

// ---- exclusive: appends and seeks --------------------------------------------------------

const char kAppendTable[] = "XAPP";
const char kAppendDb[] = "xapp.sqlite";

double EngineAppends(const std::vector<Rec>& recs, long cache) {
  StartEngine(cache);
  DbfTable* t = CreateTable(kAppendTable, true);
  Fields f = FieldsOf(t);
  auto start = Clock::now();
  for (const Rec& r : recs) {
    if (d4append_start(t, 0) != 0) Fail("d4append_start failed");
    Fill(t, f, r);
    if (d4append(t) != 0) Fail("d4append failed");
  }
  if (d4close(t) != 0) Fail("closing the table failed");
  double took = Seconds(start);
  g_s->exclusive = 0;
  return took;
}

double SqliteAppends(const std::vector<Rec>& recs) {
  sqlite3* db = CreateDb(kAppendDb, true, false);
  Exec(db, kExclusiveLocking);
  auto start = Clock::now();
  Exec(db, "BEGIN");
  sqlite3_stmt* ins = Prepare(db, kInsert);
  for (const Rec& r : recs) Insert(db, ins, r);
  sqlite3_finalize(ins);
  Exec(db, "COMMIT");
  sqlite3_close(db);
  return Seconds(start);
}

// Record indexes to seek: every second seek on the name tag, the others on
// the amount tag.
std::vector<long> SeekPlan(long seeks, long records) {
  std::vector<long> v(static_cast<std::size_t>(seeks));
  for (long i = 0; i < seeks; ++i) v[static_cast<std::size_t>(i)] = static_cast<long>(Mix(~static_cast<uint64_t>(i)) % records);
  return v;
}

double EngineSeeks(const std::vector<Rec>& recs, const std::vector<long>& plan, long cache) {
  StartEngine(cache);
  DbfTable* t = OpenTable(kAppendTable, true);
  DbfTag* naz = d4tag(t, "NAZ");
  DbfTag* kwo = d4tag(t, "KWO");
  DbfField* kwoField = d4field(t, "KWO");
  if (!naz || !kwo) Fail("a tag is missing");
  long found = 0;
  double sum = 0;
  auto start = Clock::now();
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const Rec& r = recs[static_cast<std::size_t>(plan[i])];
    int rc;
    if (i % 2 == 0) {
      d4tag_select(t, naz);
      rc = d4seek(t, r.naz);
    } else {
      d4tag_select(t, kwo);
      rc = d4seek_double(t, r.kwo);
    }
    if (rc == 0) {
      ++found;
      sum += f4double(kwoField);
    }
  }
  double took = Seconds(start);
  d4close(t);
  if (found != static_cast<long>(plan.size())) std::fprintf(stderr, "engine: %ld of %zu seeks found\n", found, plan.size());
  g_sink += sum;
  return took;
}

double SqliteSeeks(const std::vector<Rec>& recs, const std::vector<long>& plan) {
  sqlite3* db = OpenDb(kAppendDb);
  Exec(db, kExclusiveLocking);
  sqlite3_stmt* byName = Prepare(db, "SELECT kwo FROM t WHERE naz=?");
  sqlite3_stmt* byAmount = Prepare(db, "SELECT kwo FROM t WHERE kwo=?");
  long found = 0;
  double sum = 0;
  auto start = Clock::now();
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const Rec& r = recs[static_cast<std::size_t>(plan[i])];
    sqlite3_stmt* q = i % 2 == 0 ? byName : byAmount;
    if (i % 2 == 0) sqlite3_bind_text(q, 1, r.naz, -1, SQLITE_STATIC);
    else sqlite3_bind_double(q, 1, r.kwo);
    if (sqlite3_step(q) == SQLITE_ROW) {
      ++found;
      sum += sqlite3_column_double(q, 0);
    }
    sqlite3_reset(q);
  }
  double took = Seconds(start);
  sqlite3_finalize(byName);
  sqlite3_finalize(byAmount);
  sqlite3_close(db);
  if (found != static_cast<long>(plan.size())) std::fprintf(stderr, "sqlite: %ld of %zu seeks found\n", found, plan.size());
  g_sink += sum;
  return took;
}

// ---- shared appends ------------------------------------------------------------------------

const char kSharedTable[] = "SAPP";
const char kSharedDb[] = "sapp.sqlite";

// Appends to the table opened shared: by lock_and_append, or plain.  The
// longest single append goes to *longestMs when asked.
double EngineShared(const std::vector<Rec>& recs, bool lockAndAppend, double* longestMs = nullptr) {
  StartEngine(0);
  d4close(CreateTable(kSharedTable, true));
  DbfTable* t = OpenTable(kSharedTable, false);
  Fields f = FieldsOf(t);
  auto start = Clock::now();
  double longest = 0;
  for (const Rec& r : recs) {
    if (lockAndAppend) {
      auto at = Clock::now();
      Fill(t, f, r);
      if (lock_and_append(t, nullptr, nullptr) != 0) Fail("lock_and_append failed");
      longest = std::max(longest, Seconds(at) * 1000);
    } else {
      if (d4append_start(t, 0) != 0) Fail("d4append_start failed");
      Fill(t, f, r);
      if (d4append(t) != 0 || d4unlock(t) != 0) Fail("d4append failed");
    }
  }
  double took = Seconds(start);
  if (d4reccount(t) != static_cast<int32_t>(recs.size())) Fail("the shared appends lost records");
  d4close(t);
  if (longestMs) *longestMs = longest;
  return took;
}

double SqliteShared(const std::vector<Rec>& recs, bool full) {
  sqlite3* db = CreateDb(kSharedDb, true, true);
  Exec(db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  sqlite3_stmt* ins = Prepare(db, kInsert);
  auto start = Clock::now();
  for (const Rec& r : recs) Insert(db, ins, r);  // a transaction each
  double took = Seconds(start);
  sqlite3_finalize(ins);
  sqlite3_close(db);
  return took;
}

// The least that a durable append of one record to a growing table costs on
// this disk, whatever the engine does: the record written past the end, the
// count into the header and one flush to the disk, in a file without keys
// or locks (the record as long as the five-tag table's).  The lock_and_append
// line cannot go below this line's ratio.
const char kFloorFile[] = "FLOOR.DAT";
const std::size_t kFloorHeader = 225, kFloorRecord = 94;

void FloorAppend(int fd, long i) {
  static const std::string record(kFloorRecord, ' ');
  uint32_t n = static_cast<uint32_t>(i + 1);
  if (platform::DbfWrite(fd, static_cast<int64_t>(kFloorHeader + i * kFloorRecord), record.data(), kFloorRecord) != 0 ||
      platform::DbfWrite(fd, 4, &n, sizeof n) != 0 || platform::DbfFlush(fd) != 0)
    Fail("the floor's append failed");
}

// Work of several kinds on one disk taken in turns of `slice` items (the
// kind that goes first turning round), so that a disk whose speed drifts
// while others use it serves every kind alike: each kind's `one` does item
// i, and its seconds are summed over the turns.
struct Turned {
  std::function<void(long)> one;
  double seconds = 0;
};

void InTurns(long n, long slice, std::vector<Turned>* kinds) {
  const long k = static_cast<long>(kinds->size());
  for (long from = 0, turn = 0; from < n; from += slice, ++turn) {
    long to = std::min(n, from + slice);
    for (long j = 0; j < k; ++j) {
      Turned& kind = (*kinds)[static_cast<std::size_t>((turn + j) % k)];
      auto start = Clock::now();
      for (long i = from; i < to; ++i) kind.one(i);
      kind.seconds += Seconds(start);
    }
  }
}

// A new file of the floors (no keys, no locks).
int FloorFile() {
  platform::DbfIoError err;
  std::remove(kFloorFile);
  int fd = platform::DbfCreate(kFloorFile, false, platform::DbfShare::DenyNone, &err);
  if (fd < 0) Fail("the floor's file could not be made");
  return fd;
}

// The durable appends of the engine (by lock_and_append, and by d4append
// with d4flush, as a screen that stores a record under its own lock),
// SQLite's inserts and the floor, in turns.
struct DurableTimes {
  double engine, flushed, sqlite, floor;
};

const char kFlushedTable[] = "SAPF";

DurableTimes DurableInTurns(const std::vector<Rec>& recs, long slice) {
  StartEngine(0);
  d4close(CreateTable(kSharedTable, true));
  d4close(CreateTable(kFlushedTable, true));
  DbfTable* t = OpenTable(kSharedTable, false);
  DbfTable* u = OpenTable(kFlushedTable, false);
  Fields f = FieldsOf(t), g = FieldsOf(u);
  sqlite3* db = CreateDb(kSharedDb, true, true);
  Exec(db, "PRAGMA synchronous=FULL");
  sqlite3_stmt* ins = Prepare(db, kInsert);
  int fd = FloorFile();
  std::vector<Turned> kinds(4);
  kinds[0].one = [&](long i) {
    Fill(t, f, recs[static_cast<std::size_t>(i)]);
    if (lock_and_append(t, nullptr, nullptr) != 0) Fail("lock_and_append failed");
  };
  kinds[1].one = [&](long i) {
    if (d4append_start(u, 0) != 0) Fail("d4append_start failed");
    Fill(u, g, recs[static_cast<std::size_t>(i)]);
    if (d4append(u) != 0 || d4flush(u) != 0) Fail("d4append and d4flush failed");
  };
  kinds[2].one = [&](long i) { Insert(db, ins, recs[static_cast<std::size_t>(i)]); };
  kinds[3].one = [&](long i) { FloorAppend(fd, i); };
  long n = static_cast<long>(recs.size());
  InTurns(n, slice, &kinds);
  if (d4reccount(t) != static_cast<int32_t>(n) || d4reccount(u) != static_cast<int32_t>(n))
    Fail("the shared appends lost records");
  d4close(t);
  d4close(u);
  sqlite3_finalize(ins);
  sqlite3_close(db);
  platform::DbfClose(fd);
  platform::DbfRemove(kFloorFile);
  RemoveTable(kFlushedTable);
  return {kinds[0].seconds, kinds[1].seconds, kinds[2].seconds, kinds[3].seconds};
}

// ---- durable record changes ----------------------------------------------------------------
//
// A record changed as a screen stores it: go_and_lock (read, locked, read
// again), a keyed field changed, write_and_unlock (written, flushed to the
// disk, unlocked), on a table of the records opened shared; beside SQLite's
// UPDATE of the same row's amount (indexed) in WAL with synchronous=FULL,
// and the floor: the record written at its place and flushed.

const char kChangeTable[] = "SCHG";
const char kChangeDb[] = "schg.sqlite";

struct ChangeTimes {
  double engine, sqlite, floor;
};

// The amount that change i gives its record.
double ChangedAmount(long i) { return static_cast<double>(Mix(static_cast<uint64_t>(i) + 77) % 100000000) / 100.0; }

ChangeTimes ChangesInTurns(const std::vector<Rec>& recs, long slice) {
  BulkTable(kChangeTable, recs, kTags);
  BulkDb(kChangeDb, recs, true, true);
  long n = static_cast<long>(recs.size());
  // Each record once, in an order of their own.
  std::vector<int32_t> order(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = static_cast<int32_t>(i + 1);
  std::shuffle(order.begin(), order.end(), std::mt19937(4711));
  StartEngine(0);
  DbfTable* t = OpenTable(kChangeTable, false);
  DbfField* kwo = d4field(t, "KWO");
  sqlite3* db = OpenDb(kChangeDb);
  Exec(db, "PRAGMA synchronous=FULL");
  sqlite3_stmt* upd = Prepare(db, "UPDATE t SET kwo=?1 WHERE rowid=?2");
  int fd = FloorFile();
  const std::string record(kFloorRecord, ' ');
  // The floor's file holds the records from the start, as the table does.
  const std::string whole(kFloorHeader + static_cast<std::size_t>(n) * kFloorRecord, ' ');
  if (platform::DbfWrite(fd, 0, whole.data(), whole.size()) != 0 || platform::DbfFlush(fd) != 0)
    Fail("the floor's file could not be filled");
  std::vector<Turned> kinds(3);
  kinds[0].one = [&](long i) {
    int32_t r = order[static_cast<std::size_t>(i)];
    if (go_and_lock(t, r) != 0) Fail("go_and_lock failed");
    f4assign_double(kwo, ChangedAmount(i));
    if (write_and_unlock(t) != 0) Fail("write_and_unlock failed");
  };
  kinds[1].one = [&](long i) {
    sqlite3_bind_double(upd, 1, ChangedAmount(i));
    sqlite3_bind_int64(upd, 2, order[static_cast<std::size_t>(i)]);
    Check(sqlite3_step(upd), db);
    sqlite3_reset(upd);
  };
  kinds[2].one = [&](long i) {
    int64_t at = static_cast<int64_t>(kFloorHeader + (order[static_cast<std::size_t>(i)] - 1) * kFloorRecord);
    if (platform::DbfWrite(fd, at, record.data(), kFloorRecord) != 0 || platform::DbfFlush(fd) != 0)
      Fail("the floor's change failed");
  };
  InTurns(n, slice, &kinds);
  // Every record carries its change, and the amount tag finds it.
  d4tag_select(t, d4tag(t, "KWO"));
  for (long i = 0; i < n; i += std::max(1L, n / 500)) {
    if (d4seek_double(t, ChangedAmount(i)) != 0) Fail("a changed amount is missing from its tag");
  }
  d4close(t);
  sqlite3_finalize(upd);
  sqlite3_close(db);
  platform::DbfClose(fd);
  platform::DbfRemove(kFloorFile);
  return {kinds[0].seconds, kinds[1].seconds, kinds[2].seconds};
}

// ---- stations waiting for each other ---------------------------------------------------
//
// `stations` processes, each appending its share of the records by
// lock_and_append to one shared table at once, beside one station appending
// them all.  Each station times every append (from the call to its answer:
// the wait for the lock and the append); the longest and the 99th
// percentile over all stations are reported.

struct Waits {
  double seconds;  // from the start of the first to the end of the last
  double longestMs, p99Ms;
};

// Station processes on the shared table: each opens it, waits for the go
// file, runs its work (given its table, fields and number) and writes the
// figures the work answers to its file of figures.
struct StationProcesses {
  std::vector<pid_t> pids;
  std::vector<std::string> outs;
  std::string go;
};

StationProcesses StartStations(int stations, const std::string& name,
                               const std::function<std::vector<float>(DbfTable*, const Fields&, int)>& work) {
  StationProcesses sp;
  sp.go = name + ".go";
  std::remove(sp.go.c_str());
  for (int p = 0; p < stations; ++p) {
    sp.outs.push_back(name + "." + std::to_string(p));
    std::remove(sp.outs.back().c_str());
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
      DbfTable* t = OpenTable(kSharedTable, false);
      Fields f = FieldsOf(t);
      while (!fs::exists(sp.go)) platform::SleepMs(1);
      std::vector<float> figures = work(t, f, p);
      d4close(t);
      FILE* out = std::fopen(sp.outs.back().c_str(), "wb");
      if (!out || std::fwrite(figures.data(), sizeof(float), figures.size(), out) != figures.size() ||
          std::fclose(out) != 0)
        _exit(1);
      _exit(0);
    }
    sp.pids.push_back(pid);
  }
  return sp;
}

void GoStations(const StationProcesses& sp) {
  if (FILE* g = std::fopen(sp.go.c_str(), "w")) std::fclose(g);
}

// Waits for every station to end well.
void EndStations(const StationProcesses& sp) {
  for (pid_t pid : sp.pids) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("a station failed");
  }
  std::remove(sp.go.c_str());
}

// A station's figures (its file removed).
std::vector<float> StationFigures(const StationProcesses& sp, int p) {
  const std::string& name = sp.outs[static_cast<std::size_t>(p)];
  FILE* in = std::fopen(name.c_str(), "rb");
  if (!in) Fail("a station's times are missing");
  std::vector<float> figures;
  float v;
  while (std::fread(&v, sizeof v, 1, in) == 1) figures.push_back(v);
  std::fclose(in);
  std::remove(name.c_str());
  return figures;
}

Waits EngineStations(const std::vector<Rec>& recs, int stations) {
  StartEngine(0);
  d4close(CreateTable(kSharedTable, true));
  long each = static_cast<long>(recs.size()) / stations;
  StationProcesses sp = StartStations(stations, "station", [&](DbfTable* t, const Fields& f, int p) {
    std::vector<float> ms;
    ms.reserve(static_cast<std::size_t>(each));
    for (long k = 0; k < each; ++k) {
      const Rec& r = recs[static_cast<std::size_t>(p * each + k)];
      auto at = Clock::now();
      Fill(t, f, r);
      if (lock_and_append(t, nullptr, nullptr) != 0) _exit(1);
      ms.push_back(static_cast<float>(Seconds(at) * 1000));
    }
    return ms;
  });
  platform::SleepMs(200);  // every station has opened the table
  auto start = Clock::now();
  GoStations(sp);
  EndStations(sp);
  Waits w{Seconds(start), 0, 0};
  std::vector<float> all;
  for (int p = 0; p < stations; ++p) {
    std::vector<float> one = StationFigures(sp, p);
    all.insert(all.end(), one.begin(), one.end());
  }
  std::sort(all.begin(), all.end());
  if (!all.empty()) {
    w.longestMs = all.back();
    w.p99Ms = all[all.size() * 99 / 100];
  }
  DbfTable* t = OpenTable(kSharedTable, false);
  if (d4reccount(t) != stations * each) Fail("the stations lost records");
  d4close(t);
  return w;
}

// `stations` processes appending by lock_and_append to one shared table
// for as long as the rounds last; in each round the first of them is
// stopped (SIGSTOP) for `stopMs` while it is next in line for the table
// (it holds the range's waiting byte and waits for the range), then let run
// again.  Made so: this process takes the waiting byte and the whole-table
// range itself, stops the other stations, lets the waiting byte go so that
// the first station takes it, stops that one, lets the others run and the
// range go.  Per round: the appends the other stations made during the stop
// and the longest of their appends that stood within it (its wait with it).
struct StopRound {
  long appends;
  double longestMs;
};

std::vector<StopRound> EngineStoppedStation(const std::vector<Rec>& recs, int stations, int rounds, int stopMs) {
  StartEngine(0);
  d4close(CreateTable(kSharedTable, true));
  const std::string stop = "stopped.stop";
  std::remove(stop.c_str());
  using Ms = std::chrono::duration<double, std::milli>;
  const auto epoch = Clock::now();
  StationProcesses sp = StartStations(stations, "stopped", [&](DbfTable* t, const Fields& f, int) {
    std::vector<float> spans;  // start and end of each append, ms from the epoch
    for (long k = 0;; ++k) {
      if (k % 32 == 0 && fs::exists(stop)) break;
      auto at = Clock::now();
      Fill(t, f, recs[static_cast<std::size_t>(k) % recs.size()]);
      if (lock_and_append(t, nullptr, nullptr) != 0) _exit(1);
      spans.push_back(static_cast<float>(Ms(at - epoch).count()));
      spans.push_back(static_cast<float>(Ms(Clock::now() - epoch).count()));
    }
    return spans;
  });
  const std::vector<pid_t>& pids = sp.pids;
  DbfTable* own = OpenTable(kSharedTable, false);
  const int fd = own->dataFile.handle;
  const uint64_t waitingByte = (uint64_t{1} << 32) + kLockFileOffset;
  auto signalOthers = [&](int sig) {
    for (int p = 1; p < stations; ++p) kill(pids[static_cast<std::size_t>(p)], sig);
  };
  auto stopped = [&](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
  };
  auto takeWaiting = [&](uint64_t offset, uint64_t length) {
    while (platform::DbfLockRangeWait(fd, offset, length, 100) != platform::DbfLockAnswer::Granted) {
    }
  };
  platform::SleepMs(200);
  GoStations(sp);
  std::vector<std::pair<double, double>> stops;
  for (int round = 0; round < rounds; ++round) {
    platform::SleepMs(300);
    takeWaiting(waitingByte, 1);
    takeWaiting(kLockFileOffset, kLockFileLength);
    signalOthers(SIGSTOP);
    for (int p = 1; p < stations; ++p)
      if (!stopped(pids[static_cast<std::size_t>(p)])) Fail("a station did not stop");
    platform::DbfUnlockRange(fd, waitingByte, 1);
    bool inLine = false;
    for (int k = 0; k < 2000 && !inLine; ++k) {
      inLine = platform::DbfRangeHeldElsewhere(fd, waitingByte, 1);
      if (!inLine) platform::SleepMs(1);
    }
    if (!inLine) Fail("the first station does not wait for the table");
    kill(pids[0], SIGSTOP);
    if (!stopped(pids[0])) Fail("the first station did not stop");
    signalOthers(SIGCONT);
    double from = Ms(Clock::now() - epoch).count();
    platform::DbfUnlockRange(fd, kLockFileOffset, kLockFileLength);
    platform::SleepMs(stopMs);
    double to = Ms(Clock::now() - epoch).count();
    kill(pids[0], SIGCONT);
    stops.emplace_back(from, to);
  }
  d4close(own);
  if (FILE* g = std::fopen(stop.c_str(), "w")) std::fclose(g);
  EndStations(sp);
  std::vector<StopRound> result(stops.size(), StopRound{0, 0});
  for (int p = 1; p < stations; ++p) {
    std::vector<float> spans = StationFigures(sp, p);
    for (std::size_t k = 0; k + 1 < spans.size(); k += 2)
      for (std::size_t r = 0; r < stops.size(); ++r) {
        float begin = spans[k], end = spans[k + 1];
        if (end >= stops[r].first && end <= stops[r].second) ++result[r].appends;
        if (end >= stops[r].first && begin <= stops[r].second)
          result[r].longestMs =
              std::max(result[r].longestMs, static_cast<double>(end - std::max(begin, static_cast<float>(stops[r].first))));
      }
  }
  StationFigures(sp, 0);
  std::remove(stop.c_str());
  return result;
}

// A busy process on every core this process may run on, while it lives:
// the stations then share the cores with work that never waits.
class CpuLoad {
 public:
  CpuLoad() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    std::fflush(nullptr);
    for (int k = 0; k < cores; ++k) {
      pid_t pid = fork();
      if (pid < 0) Fail("fork failed");
      if (pid == 0) {
        volatile uint64_t x = 0;
        for (;;) x = x + 1;
      }
      pids_.push_back(pid);
    }
  }
  ~CpuLoad() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) {
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  int Cores() const { return static_cast<int>(pids_.size()); }

 private:
  std::vector<pid_t> pids_;
};

// ---- a station killed after its appends ---------------------------------------------------
//
// A table of `records` records with three tags; in each round a station
// (a process) opens it shared, appends `appends` records by lock_and_append,
// says so, and is killed (SIGKILL) while it waits.  The next open of the
// table by another station is timed: it must find every record the killed
// station was told is saved in every tag, without rebuilding the index (no
// log line 1093 of a repaired index).

const char kKillTable[] = "KILL";
const DbfTagInfo kKillTags[] = {
    {"NAZ", "NAZ", nullptr, 0, 0},
    {"KWO", "KWO", nullptr, 0, 0},
    {"KTODAT", "KTO+DTOS(DAT)", nullptr, 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

// The error log's entries of an index repaired (log line 1093; one that
// follows another within two seconds goes on the same line).
long RepairLines() {
  std::string path = std::string(EnvCurrent()->programDir.directory) + "/" + ErrLogName();
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return 0;
  long lines = 0;
  char line[2048];
  while (std::fgets(line, sizeof line, in))
    for (const char* at = line; (at = std::strstr(at, "przerwana zmiana indeksu")); ++at) ++lines;
  std::fclose(in);
  return lines;
}

struct KillRound {
  double openMs;   // the open after the kill
  long repairs;    // log lines 1093 it wrote
};

KillRound KillAfterAppends(long first, long appends) {
  const std::string done = "kill.done";
  std::remove(done.c_str());
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    DbfTable* t = OpenTable(kKillTable, false);
    Fields f = FieldsOf(t);
    for (long k = 0; k < appends; ++k) {
      Fill(t, f, MakeRec(first + k));
      if (lock_and_append(t, nullptr, nullptr) != 0) _exit(1);
    }
    if (FILE* g = std::fopen(done.c_str(), "w")) std::fclose(g);
    for (;;) platform::SleepMs(1000);  // killed here
  }
  int status = 0;
  while (!fs::exists(done)) {
    if (waitpid(pid, &status, WNOHANG) == pid) Fail("the killed station failed before its kill");
    platform::SleepMs(5);
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::remove(done.c_str());
  long before = RepairLines();
  auto start = Clock::now();
  DbfTable* t = OpenTable(kKillTable, false);
  double ms = Seconds(start) * 1000;
  KillRound round{ms, RepairLines() - before};
  // Not timed: every record of the killed station in every tag.
  long count = d4reccount(t);
  if (count != first + appends) Fail("the killed station's records are not all counted");
  DbfField* naz = d4field(t, "NAZ");
  for (long k = 0; k < appends; ++k) {
    const Rec r = MakeRec(first + k);
    const int32_t want = static_cast<int32_t>(first + k + 1);
    if (d4go(t, want) != 0 || std::strncmp(f4ptr(naz), r.naz, std::strlen(r.naz)) != 0)
      Fail("a record of the killed station is not there");
    for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag)) {
      char* key = nullptr;
      int len = expr4key(tag->expr, &key);
      if (len < 0 || t4go(tag, key, want) != 0) Fail("a record of the killed station is missing from a tag");
    }
  }
  d4close(t);
  return round;
}

// ---- scans ---------------------------------------------------------------------------------

// The table of the scans: four fields, as a register's totals read them.
const DbfFieldInfo kScanFields[] = {
    {"NAZ", 'C', 30, 0}, {"KWO", 'N', 12, 2}, {"DAT", 'D', 8, 0}, {"ILE", 'N', 8, 0}, {nullptr, 0, 0, 0},
};
const char kScanTable[] = "BIG";
const char kScanDb[] = "big.sqlite";

void FillScanRecord(DbfTable* t, long i) {
  d4blank(t);
  char name[32];
  std::snprintf(name, sizeof name, "Kontrahent %ld", i);
  f4assign(d4field_j(t, 1), name);
  f4assign_double(d4field_j(t, 2), static_cast<double>(i % 100000) / 100.0);
  f4assign_long(d4field_j(t, 3), 2460000 + i % 1000);
  f4assign_long(d4field_j(t, 4), i % 997);
}

// The bulk load (not timed): records through a sequential writer.
void BuildScanTable(long count) {
  StartEngine(0);
  RemoveTable(kScanTable);
  g_s->exclusive = 1;
  g_s->safety = 0;
  DbfTable* t = d4create(g_s, kScanTable, kScanFields, nullptr);
  if (!t) Fail("the scan table could not be made");
  static char buffer[1 << 16];
  FileSeqWriter w;
  file4seq_write_init(&w, &t->dataFile, d4record_position(t, 1), buffer, sizeof buffer);
  for (long i = 0; i < count; ++i) {
    FillScanRecord(t, i);
    file4seq_write(&w, d4record(t), static_cast<int32_t>(d4record_width(t)));
  }
  file4seq_write(&w, "\x1A", 1);
  file4seq_write_flush(&w);
  t->header.recordCount = static_cast<int32_t>(count);
  d4update_header(t, 1, 1);
  t->recordChanged = 0;
  d4close(t);
  g_s->exclusive = 0;
  if (g_s->errorCode < 0) Fail("the scan table could not be written");

  RemoveDb(kScanDb);
  sqlite3* db = OpenDb(kScanDb);
  Exec(db, "PRAGMA synchronous=OFF; CREATE TABLE t(naz TEXT, kwo REAL, dat TEXT, ile INTEGER)");
  Exec(db, "BEGIN");
  sqlite3_stmt* ins = Prepare(db, "INSERT INTO t VALUES(?,?,?,?)");
  for (long i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Kontrahent %ld", i);
    sqlite3_bind_text(ins, 1, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(ins, 2, static_cast<double>(i % 100000) / 100.0);
    sqlite3_bind_text(ins, 3, "20240101", 8, SQLITE_STATIC);
    sqlite3_bind_int64(ins, 4, i % 997);
    Check(sqlite3_step(ins), db);
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

double g_scanSqliteSum = 0;
double SqliteScan();

void CheckSum(double sum) {
  if (sum != g_scanSqliteSum) std::fprintf(stderr, "scan sums differ: engine %.2f, sqlite %.2f\n", sum, g_scanSqliteSum);
}

// Every record read by number and one numeric field summed.
double EngineScanRead(bool exclusive) {
  StartEngine(0);
  DbfTable* t = OpenTable(kScanTable, exclusive);
  DbfField* kwo = d4field(t, "KWO");
  auto start = Clock::now();
  int32_t n = d4reccount(t);
  double total = 0;
  for (int32_t i = 1; i <= n; ++i) {
    g_s->accessMask |= kAccessRead;  // as moving to a record records it
    if (d4read(t, i, d4record(t)) != 0) break;
    total += f4double(kwo);
  }
  double took = Seconds(start);
  d4close(t);
  CheckSum(total);
  return took;
}

// The walk of the features: d4top, then d4skip in record order.
double EngineScanSkip(bool exclusive) {
  StartEngine(0);
  DbfTable* t = OpenTable(kScanTable, exclusive);
  DbfField* kwo = d4field(t, "KWO");
  d4tag_select(t, nullptr);
  auto start = Clock::now();
  double total = 0;
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) total += f4double(kwo);
  double took = Seconds(start);
  d4close(t);
  CheckSum(total);
  return took;
}

double SqliteScan() {
  sqlite3* db = OpenDb(kScanDb);
  auto start = Clock::now();
  sqlite3_stmt* q = Prepare(db, "SELECT naz, kwo, dat, ile FROM t");
  double total = 0;
  while (sqlite3_step(q) == SQLITE_ROW) total += sqlite3_column_double(q, 1);
  sqlite3_finalize(q);
  double took = Seconds(start);
  sqlite3_close(db);
  g_scanSqliteSum = total;
  return took;
}

// ---- the browse ----------------------------------------------------------------------------

const char kBrowseTable[] = "BRW";
const char kBrowseDb[] = "brw.sqlite";
constexpr int kScreenRows = 30, kScreenColumns = 80;
constexpr int kListRows = kScreenRows - 7;  // a browse without an edit window

enum KeyKind { kHome, kEnd, kPgDn, kPgUp, kKinds };
const char* const kKindNames[] = {"Home", "End", "PgDn", "PgUp"};
const int kKindKeys[] = {kKeyHome, kKeyEnd, kKeyPgDn, kKeyPgUp};

// The keys of one browse session: Home and End in turn, then from the top
// PgDn down and PgUp back.
std::vector<KeyKind> BrowsePlan(long kept) {
  std::vector<KeyKind> keys;
  for (int i = 0; i < 5; ++i) {
    keys.push_back(kEnd);
    keys.push_back(kHome);
  }
  long pages = std::min<long>(40, std::max<long>(1, kept / (kListRows - 1) - 1));
  for (long i = 0; i < pages; ++i) keys.push_back(kPgDn);
  for (long i = 0; i < pages; ++i) keys.push_back(kPgUp);
  return keys;
}

// What one session measured: per key its time (ms) and the record on the
// first row of the page it showed.
struct Session {
  std::vector<double> ms;
  std::vector<long> top;
};

DbfTable* g_browseTable = nullptr;
DbfField *g_bNaz, *g_bKwo, *g_bDat, *g_bOpi, *g_bGrp;
DbfTag* g_bTag = nullptr;
std::vector<double> g_keyTimes;
std::vector<long> g_keyTops;

// Every key first: when it came and which record the page shown before it
// starts with.
int TimeKey(int) {
  g_keyTimes.push_back(NowMs());
  g_keyTops.push_back(d4recno(g_browseTable));
  return 0;
}

int QuietBox(uint32_t, const char* a, const char* b, const char* c) {
  std::fprintf(stderr, "message: %s %s %s\n", a ? a : "", b ? b : "", c ? c : "");
  return kKeyEsc;
}

void OpenScreen() {
  w4init_undo();
  init_help_line();
  platform::ConsoleOpenHeadless(kScreenRows, kScreenColumns);
  Desktop.menuLevel = 0;
  Desktop.resizePending = 0;
  clr_key_buf();
  if (w4init_video(1) != 0) Fail("the headless screen could not be opened");
  EnvUiHooks()->messageBox = QuietBox;
  w4activate(w4define(0, 0, -1, -1));
}

void CloseScreen() {
  close_envr_win();
  init_help_line();
  n4char_routine(nullptr);
  w4init_undo();
  platform::HeadlessClearScript();
  w4close_video(1);
  platform::ConsoleClose();
  platform::SetVirtualClock(false);
}

Session EngineBrowse(const std::vector<KeyKind>& keys) {
  StartEngine(0);
  g_browseTable = OpenTable(kBrowseTable, false);
  Fields f = FieldsOf(g_browseTable);
  g_bNaz = f.naz;
  g_bKwo = f.kwo;
  g_bDat = f.dat;
  g_bOpi = f.opi;
  g_bGrp = f.grp;
  g_bTag = d4tag(g_browseTable, "NAZ");
  if (!g_bTag) Fail("a tag is missing");

  // The filter as a feature defines it: one number item, switched on.
  FilterItem items[2];
  FilterDefinition filters{};
  ResetFiltersDefinition(&filters, items, sizeof items);
  FilterItem* group = DefineFilter(g_bGrp, "grupa", nullptr, kFilterNumber, 0, "99", static_cast<EntryValidRoutine>(nullptr));
  if (!group) Fail("the filter could not be defined");
  group->active = 1;
  group->number = 0;
  filters.off = 0;

  ScrollColumn columns[5];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&g_bNaz, 0, "Nazwa")->tag = &g_bTag;
  DefineScrollColumn(&g_bDat, 0, "Data");
  DefineScrollColumn(&g_bKwo, 0, "Kwota");
  DefineScrollColumn(&g_bGrp, 0, "Gr");
  DefineScrollColumn(&g_bOpi, 0, "Opis");
  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Koniec ", 1, 'K', 0, browse_zakoncz, nullptr);
  w4select(desk);

  g_keyTimes.clear();
  g_keyTops.clear();
  platform::HeadlessClearScript();
  for (KeyKind k : keys) platform::HeadlessQueueKey(kKindKeys[k]);
  platform::HeadlessQueueKey(kKeyEsc);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, g_browseTable, g_bTag, columns, menu) != 0) Fail("allocate_browse failed");
  b->filter = FilterRoutine;
  b->filterValue = reinterpret_cast<intptr_t>(&filters);
  b->keyHook = TimeKey;
  int rc = zrob_browse(0, 3, 0);
  free_browse(&b);
  w4close(menu);
  FreeFilters(&filters);
  d4close(g_browseTable);
  g_browseTable = nullptr;
  if (rc != 0 || g_keyTimes.size() != keys.size() + 1) Fail("the browse did not take every key");
  Session out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    out.ms.push_back(g_keyTimes[i + 1] - g_keyTimes[i]);
    out.top.push_back(g_keyTops[i + 1]);
  }
  return out;
}

// SQLite's side: the keyset queries of the same pages, in the order of the
// name index, the same filter.
struct SqlBrowse {
  sqlite3* db;
  sqlite3_stmt *first, *last, *from, *back;
  std::vector<std::string> page;
  std::vector<std::pair<std::string, long>> keys;  // name and rowid of each row shown

  explicit SqlBrowse(sqlite3* d) : db(d) {
    const char* cols = "SELECT rowid, naz, dat, kwo, grp, opi FROM t INDEXED BY i_naz WHERE grp = 0";
    std::string s(cols);
    first = Prepare(db, (s + " ORDER BY naz, rowid LIMIT ?1").c_str());
    last = Prepare(db, (s + " ORDER BY naz DESC, rowid DESC LIMIT 1").c_str());
    from = Prepare(db, (s + " AND (naz, rowid) >= (?1, ?2) ORDER BY naz, rowid LIMIT ?3").c_str());
    back = Prepare(db, (s + " AND (naz, rowid) < (?1, ?2) ORDER BY naz DESC, rowid DESC LIMIT ?3").c_str());
  }
  ~SqlBrowse() {
    for (sqlite3_stmt* q : {first, last, from, back}) sqlite3_finalize(q);
  }
  // The rows of a query as the list shows them.
  void Rows(sqlite3_stmt* q, bool reversed) {
    std::vector<std::string> rows;
    std::vector<std::pair<std::string, long>> k;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      std::string row;
      for (int c = 1; c <= 5; ++c) {
        const unsigned char* text = sqlite3_column_text(q, c);
        row += text ? reinterpret_cast<const char*>(text) : "";
        row += '|';
      }
      rows.push_back(row);
      k.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), static_cast<long>(sqlite3_column_int64(q, 0)));
    }
    Check(rc, db);
    sqlite3_reset(q);
    if (reversed) {
      std::reverse(rows.begin(), rows.end());
      std::reverse(k.begin(), k.end());
    }
    page = std::move(rows);
    keys = std::move(k);
  }
  void Home() {
    sqlite3_bind_int(first, 1, kListRows);
    Rows(first, false);
  }
  void End() { Rows(last, false); }
  void PgDn() {
    if (keys.empty()) return;
    auto [name, rowid] = keys.back();
    sqlite3_bind_text(from, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(from, 2, rowid);
    sqlite3_bind_int(from, 3, kListRows);
    Rows(from, false);
  }
  void PgUp() {
    if (keys.empty()) return;
    auto top = keys.front();
    std::string topRow = page.front();
    sqlite3_bind_text(back, 1, top.first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(back, 2, top.second);
    sqlite3_bind_int(back, 3, kListRows - 1);
    Rows(back, true);
    if (static_cast<int>(keys.size()) < kListRows - 1) {
      Home();  // fewer rows before the top than a page: the first page
      return;
    }
    page.push_back(topRow);
    keys.push_back(top);
  }
};

Session SqliteBrowse(const std::vector<KeyKind>& keys) {
  sqlite3* db = OpenDb(kBrowseDb);
  Session out;
  {
    SqlBrowse b(db);
    b.Home();  // the first page, shown when the browse opens
    for (KeyKind k : keys) {
      double start = NowMs();
      switch (k) {
        case kHome: b.Home(); break;
        case kEnd: b.End(); break;
        case kPgDn: b.PgDn(); break;
        case kPgUp: b.PgUp(); break;
        default: break;
      }
      out.ms.push_back(NowMs() - start);
      out.top.push_back(b.keys.empty() ? 0 : b.keys.front().second);
    }
  }
  sqlite3_close(db);
  return out;
}

void MeasureBrowse(long records) {
  std::fprintf(stderr, "browse: %ld records, filter keeping 1 %%, table shared\n", records);
  std::vector<Rec> recs = MakeRecs(records);
  long kept = std::count_if(recs.begin(), recs.end(), [](const Rec& r) { return r.grp == 0; });
  BulkTable(kBrowseTable, recs, kTags);
  BulkDb(kBrowseDb, recs, true, true);
  std::vector<KeyKind> keys = BrowsePlan(kept);
  OpenScreen();
  std::vector<double> e[kKinds], q[kKinds];
  long differ = 0;
  for (int run = 0; run < g_runs; ++run) {
    Session en = EngineBrowse(keys);
    Session sq = SqliteBrowse(keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      e[keys[i]].push_back(en.ms[i]);
      q[keys[i]].push_back(sq.ms[i]);
      if (en.top[i] != sq.top[i]) ++differ;
    }
    std::fprintf(stderr, "  browse, run %d: %zu keys\n", run + 1, keys.size());
  }
  CloseScreen();
  if (differ) std::fprintf(stderr, "browse: %ld pages began with another record than SQLite's\n", differ);
  char label[96];
  for (int k : {kHome, kEnd, kPgDn, kPgUp}) {
    std::snprintf(label, sizeof label, "browse %ld, 1 %% kept, shared: %s", records, kKindNames[k]);
    Report({label, Median(e[k]), Median(q[k]), "ms", 2.0});
  }
  std::snprintf(label, sizeof label, "browse %ld, 1 %% kept, shared: PgDn median", records);
  Report({label, Median(e[kPgDn]), NAN, "ms", 20});
  std::snprintf(label, sizeof label, "browse %ld, 1 %% kept, shared: PgDn max", records);
  Report({label, *std::max_element(e[kPgDn].begin(), e[kPgDn].end()), NAN, "ms", 40});
}

// ---- reindex -------------------------------------------------------------------------------

const char kReindexTable[] = "RIX";
const char kReindexDb[] = "rix.sqlite";

double EngineReindex() {
  StartEngine(0);
  DbfTable* t = OpenTable(kReindexTable, true);
  auto start = Clock::now();
  if (d4reindex(t) != 0) Fail("d4reindex failed");
  if (d4close(t) != 0) Fail("closing the table failed");
  return Seconds(start);
}

double SqliteReindex() {
  sqlite3* db = OpenDb(kReindexDb);
  Exec(db, kExclusiveLocking);
  auto start = Clock::now();
  Exec(db, "BEGIN");
  for (const char* sql : kSqliteIndexes) Exec(db, sql);
  Exec(db, "COMMIT");
  double took = Seconds(start);
  for (const char* name : kSqliteIndexNames) Exec(db, ("DROP INDEX " + std::string(name)).c_str());
  sqlite3_close(db);
  return took;
}

// ---- the probe of bench/dbf/syscalls_per_append -----------------------------------------------

// Changes of every record of a table of `count` records opened shared, as
// the changes group makes them (the table made first).
void ProbeChanges(long count) {
  std::vector<Rec> recs = MakeRecs(std::max(count, 1L));
  BulkTable(kChangeTable, recs, kTags);
  StartEngine(0);
  DbfTable* t = OpenTable(kChangeTable, false);
  DbfField* kwo = d4field(t, "KWO");
  for (long i = 0; i < count; ++i) {
    if (go_and_lock(t, static_cast<int32_t>(i + 1)) != 0) Fail("go_and_lock failed");
    f4assign_double(kwo, ChangedAmount(i));
    if (write_and_unlock(t) != 0) Fail("write_and_unlock failed");
  }
  d4close(t);
}

// Appends by d4append and d4flush to a table opened shared.
void ProbeFlushed(long count) {
  std::vector<Rec> recs = MakeRecs(count);
  StartEngine(0);
  d4close(CreateTable(kFlushedTable, true));
  DbfTable* t = OpenTable(kFlushedTable, false);
  Fields f = FieldsOf(t);
  for (const Rec& r : recs) {
    if (d4append_start(t, 0) != 0) Fail("d4append_start failed");
    Fill(t, f, r);
    if (d4append(t) != 0 || d4flush(t) != 0) Fail("d4append and d4flush failed");
  }
  d4close(t);
}

int Probe(const std::string& kind, long count) {
  if (kind != "lock" && kind != "plain" && kind != "exclusive" && kind != "flushed" && kind != "change")
    Fail("--syscalls=lock, plain, exclusive, flushed or change");
  std::vector<Rec> recs = MakeRecs(count);
  if (kind == "exclusive")
    EngineAppends(recs, 0);
  else if (kind == "flushed")
    ProbeFlushed(count);
  else if (kind == "change")
    ProbeChanges(count);
  else
    EngineShared(recs, kind == "lock");
  return 0;
}

// ---- the command line ----------------------------------------------------------------------

bool Option(const char* arg, const char* name, std::string* value) {
  std::size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0) return false;
  if (arg[n] == 0) {
    *value = "";
    return true;
  }
  if (arg[n] != '=') return false;
  *value = arg + n + 1;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  struct Size {
    const char* name;
    long value;
    bool given;
  } sizes[] = {{"--appends", 500000, false}, {"--seeks", 200000, false}, {"--shared", 20000, false},
               {"--scan", 1000000, false},   {"--browse", 200000, false}, {"--reindex", 500000, false},
               {"--kill", 500000, false},    {"--killappends", 10000, false}};
  double scale = 1;
  std::set<std::string> only;
  std::string dirArg, probe;
  long probeCount = 1000;
  for (int i = 1; i < argc; ++i) {
    std::string v;
    bool known = false;
    for (Size& s : sizes)
      if (Option(argv[i], s.name, &v) && !v.empty()) {
        s.value = std::atol(v.c_str());
        s.given = known = true;
      }
    if (known) continue;
    if (Option(argv[i], "--quick", &v)) {
      scale = v.empty() ? 0.05 : std::atof(v.c_str());
    } else if (Option(argv[i], "--runs", &v)) {
      g_runs = std::max(1, std::atoi(v.c_str()));
    } else if (Option(argv[i], "--only", &v)) {
      for (std::size_t at = 0; at <= v.size();) {
        std::size_t comma = v.find(',', at);
        if (comma == std::string::npos) comma = v.size();
        only.insert(v.substr(at, comma - at));
        at = comma + 1;
      }
    } else if (Option(argv[i], "--dir", &v)) {
      dirArg = v;
    } else if (Option(argv[i], "--syscalls", &v)) {
      probe = v;
    } else if (Option(argv[i], "--count", &v)) {
      probeCount = std::atol(v.c_str());
    } else {
      std::fprintf(stderr, "dbf_bench: unknown argument %s (see the head of bench/dbf_bench.cpp)\n", argv[i]);
      return 2;
    }
  }
  for (Size& s : sizes)
    if (!s.given) s.value = std::max(1L, std::lround(s.value * scale));
  const long appends = sizes[0].value, seeks = sizes[1].value, shared = sizes[2].value, scan = sizes[3].value,
             browse = sizes[4].value, reindex = sizes[5].value, killRecords = sizes[6].value,
             killAppends = sizes[7].value;
  for (const std::string& g : only)
    if (g != "appends" && g != "seeks" && g != "shared" && g != "changes" && g != "stations" && g != "kill" &&
        g != "scan" && g != "browse" && g != "reindex") {
      std::fprintf(stderr,
                   "dbf_bench: no group %s (appends, seeks, shared, changes, stations, kill, scan, browse, reindex)\n",
                   g.c_str());
      return 2;
    }
  auto wanted = [&](const char* group) { return only.empty() || only.count(group); };

  bool ownDir = dirArg.empty();
  fs::path dir = ownDir ? fs::temp_directory_path() / ("quil-dbf-bench-" + std::to_string(std::random_device{}()))
                        : fs::absolute(dirArg);
  fs::create_directories(dir);
  fs::current_path(dir);

  char* envArgv[] = {argv[0], nullptr};
  Environment* env = CreateEnvironment(1, envArgv);
  g_s = &env->engineSettings;
  EnvUiHooks()->messageBox = QuietBox;
  StartEngine(0);
  g_programCache = g_s->cacheMemory;

  if (!probe.empty()) {
    int rc = Probe(probe, probeCount);
    d4init_undo(g_s);
    DeleteEnvironment();
    return rc;
  }

  std::printf("SQLite %s; engine with the program's settings: cache %ld bytes in buffers of %ld; %d paired runs; "
              "folder %s\n",
              sqlite3_libversion(), static_cast<long>(g_s->cacheMemory), static_cast<long>(g_s->cacheBufferSize),
              g_runs, dir.c_str());
  std::fflush(stdout);
  auto begun = Clock::now();
  const long kSqliteCache = 2L * 1024 * 1024;

  if (wanted("appends") || wanted("seeks")) {
    std::vector<Rec> recs = MakeRecs(appends);
    char label[96];
    if (wanted("appends")) {
      std::fprintf(stderr, "exclusive appends: %ld, 5 tags\n", appends);
      for (long cache : {0L, kSqliteCache}) {
        std::snprintf(label, sizeof label, "exclusive %ld appends, 5 tags, %s", appends, CacheName(cache).c_str());
        Paired(label, 0.8, [&] { return EngineAppends(recs, cache); }, [&] { return SqliteAppends(recs); });
      }
    }
    if (wanted("seeks")) {
      std::fprintf(stderr, "exclusive seeks: %ld on two tags of %ld records\n", seeks, appends);
      if (!wanted("appends")) {
        EngineAppends(recs, 0);
        SqliteAppends(recs);
      }
      std::vector<long> plan = SeekPlan(seeks, appends);
      for (long cache : {0L, kSqliteCache}) {
        std::snprintf(label, sizeof label, "exclusive %ld seeks, 2 tags, %s", seeks, CacheName(cache).c_str());
        Paired(label, 0.8, [&] { return EngineSeeks(recs, plan, cache); }, [&] { return SqliteSeeks(recs, plan); });
      }
    }
    RemoveTable(kAppendTable);
    RemoveDb(kAppendDb);
  }

  if (wanted("shared")) {
    std::fprintf(stderr, "shared appends: %ld, 5 tags\n", shared);
    std::vector<Rec> recs = MakeRecs(shared);
    char label[96];
    std::vector<double> e, fe, q, fl;
    for (int i = 0; i < g_runs; ++i) {
      DurableTimes d = DurableInTurns(recs, 500);
      e.push_back(d.engine);
      fe.push_back(d.flushed);
      q.push_back(d.sqlite);
      fl.push_back(d.floor);
      std::fprintf(stderr,
                   "  durable, run %d in turns of 500: lock_and_append %.3f s, d4append+d4flush %.3f s, sqlite %.3f s, "
                   "floor %.3f s\n",
                   i + 1, d.engine, d.flushed, d.sqlite, d.floor);
    }
    std::snprintf(label, sizeof label, "shared %ld lock_and_append / WAL synchronous=FULL", shared);
    Report({label, Median(e), Median(q), "s", 0.85});
    std::snprintf(label, sizeof label, "shared %ld d4append+d4flush / WAL synchronous=FULL", shared);
    Report({label, Median(fe), Median(q), "s", 0.85});
    std::snprintf(label, sizeof label, "shared %ld floor: record+count+flush, no tags / WAL FULL", shared);
    Report({label, Median(fl), Median(q), "s", 0.85});
    std::snprintf(label, sizeof label, "shared %ld lock_and_append / its floor", shared);
    Report({label, Median(e), Median(fl), "s", 1.2});
    std::snprintf(label, sizeof label, "shared %ld plain appends / WAL synchronous=NORMAL", shared);
    Paired(label, 0.5, [&] { return EngineShared(recs, false); }, [&] { return SqliteShared(recs, false); });
    RemoveTable(kSharedTable);
    RemoveDb(kSharedDb);
  }

  if (wanted("changes")) {
    std::fprintf(stderr, "shared record changes: %ld, 5 tags\n", shared);
    std::vector<Rec> recs = MakeRecs(shared);
    char label[96];
    std::vector<double> e, q, fl;
    for (int i = 0; i < g_runs; ++i) {
      ChangeTimes c = ChangesInTurns(recs, 500);
      e.push_back(c.engine);
      q.push_back(c.sqlite);
      fl.push_back(c.floor);
      std::fprintf(stderr, "  changes, run %d in turns of 500: engine %.3f s, sqlite %.3f s, floor %.3f s\n", i + 1,
                   c.engine, c.sqlite, c.floor);
    }
    std::snprintf(label, sizeof label, "shared %ld go_and_lock+write_and_unlock / UPDATE, WAL FULL", shared);
    Report({label, Median(e), Median(q), "s", 0.85});
    std::snprintf(label, sizeof label, "shared %ld change floor: record+flush / UPDATE, WAL FULL", shared);
    Report({label, Median(fl), Median(q), "s", 0.85});
    std::snprintf(label, sizeof label, "shared %ld go_and_lock+write_and_unlock / its floor", shared);
    Report({label, Median(e), Median(fl), "s", 1.2});
    RemoveTable(kChangeTable);
    RemoveDb(kChangeDb);
  }

  if (wanted("stations")) {
    const int kStations = 4;
    std::fprintf(stderr, "stations: %d x %ld lock_and_append beside one station, quiet and loaded\n", kStations,
                 shared / kStations);
    std::vector<Rec> recs = MakeRecs(shared);
    for (bool loaded : {false, true}) {
      std::vector<double> together, alone, longest, p99, longestAlone;
      for (int i = 0; i < g_runs; ++i) {
        Waits w;
        double one, oneLongest = 0;
        int cores = 0;
        {
          std::unique_ptr<CpuLoad> load(loaded ? new CpuLoad : nullptr);
          if (load) cores = load->Cores();
          w = EngineStations(recs, kStations);
          one = EngineShared(recs, true, &oneLongest);
        }
        longestAlone.push_back(oneLongest);
        together.push_back(w.seconds);
        longest.push_back(w.longestMs);
        p99.push_back(w.p99Ms);
        alone.push_back(one);
        std::fprintf(stderr,
                     "  stations%s, run %d: %d stations %.3f s (longest append %.1f ms, p99 %.1f ms), one %.3f s "
                     "(longest append %.1f ms)\n",
                     loaded ? (" beside " + std::to_string(cores) + " busy processes").c_str() : "", i + 1, kStations,
                     w.seconds, w.longestMs, w.p99Ms, one, oneLongest);
      }
      const char* how = loaded ? ", a busy process on every core" : "";
      char label[120];
      std::snprintf(label, sizeof label, "%d stations x %ld lock_and_append / one station%s", kStations,
                    shared / kStations, how);
      Report({label, Median(together), Median(alone), "s", 1.5});
      std::snprintf(label, sizeof label, "%d stations: the longest append%s", kStations, how);
      Report({label, *std::max_element(longest.begin(), longest.end()), NAN, "ms", loaded ? 200.0 : 50.0});
      std::snprintf(label, sizeof label, "%d stations: 99th percentile of an append%s", kStations, how);
      Report({label, Median(p99), NAN, "ms", loaded ? 200.0 : 50.0});
      // What the disk alone makes an append wait: one station's longest.
      std::snprintf(label, sizeof label, "one station: the longest append%s", how);
      Report({label, *std::max_element(longestAlone.begin(), longestAlone.end()), NAN, "ms", loaded ? 200.0 : 50.0});
    }
    // One station stopped while next in line, beside the same four
    // stations quiet and loaded.
    const int kRounds = 20, kStopMs = 2000;
    std::fprintf(stderr, "stations: %d stations appending, the first stopped %d times for %d ms while next in line\n",
                 kStations, kRounds, kStopMs);
    std::vector<StopRound> rounds = EngineStoppedStation(recs, kStations, kRounds, kStopMs);
    std::vector<double> counts, longestStop;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
      std::fprintf(stderr, "  stop %zu: %ld appends of the others, longest %.1f ms\n", r + 1, rounds[r].appends,
                   rounds[r].longestMs);
      counts.push_back(static_cast<double>(rounds[r].appends));
      longestStop.push_back(rounds[r].longestMs);
    }
    // As the time of an append of the others during a stop (the stop over
    // their appends in it): in the slowest stop and the median one.
    double fewest = std::max(1.0, *std::min_element(counts.begin(), counts.end()));
    char label[120];
    std::snprintf(label, sizeof label, "%d stations, one stopped next in line: ms an append, slowest stop", kStations);
    Report({label, kStopMs / fewest, NAN, "ms", 2.0});
    std::snprintf(label, sizeof label, "%d stations, one stopped next in line: ms an append, median stop", kStations);
    Report({label, kStopMs / std::max(1.0, Median(counts)), NAN, "ms", 2.0});
    std::snprintf(label, sizeof label, "%d stations, one stopped next in line: the others' longest append", kStations);
    Report({label, *std::max_element(longestStop.begin(), longestStop.end()), NAN, "ms", 200.0});
    RemoveTable(kSharedTable);
  }

  if (wanted("kill")) {
    std::fprintf(stderr, "kill: %ld records, 3 tags; %d rounds of %ld lock_and_append, then SIGKILL\n", killRecords,
                 std::max(g_runs, 5), killAppends);
    std::vector<Rec> recs = MakeRecs(killRecords);
    BulkTable(kKillTable, recs, kKillTags);  // not timed
    StartEngine(0);
    std::vector<double> ms;
    long repairs = 0;
    for (int i = 0; i < std::max(g_runs, 5); ++i) {
      KillRound k = KillAfterAppends(killRecords + i * killAppends, killAppends);
      ms.push_back(k.openMs);
      repairs += k.repairs;
      std::fprintf(stderr, "  kill, round %d: the next open %.1f ms, %ld repair lines\n", i + 1, k.openMs, k.repairs);
    }
    char label[120];
    std::snprintf(label, sizeof label, "open after a kill after %ld lock_and_append, %ld records", killAppends,
                  killRecords);
    Report({label, Median(ms), NAN, "ms", 50});
    Report({"index repairs (log line 1093) after the kills", static_cast<double>(repairs), NAN, "", 0});
    RemoveTable(kKillTable);
  }

  if (wanted("scan")) {
    std::fprintf(stderr, "scans: %ld records\n", scan);
    BuildScanTable(scan);
    SqliteScan();  // the sum the engine's scans must find
    char label[96];
    for (bool exclusive : {true, false}) {
      std::snprintf(label, sizeof label, "scan %ld, %s, d4read / full scan", scan, exclusive ? "exclusive" : "shared");
      Paired(label, exclusive ? 1.0 : 2.0, [&] { return EngineScanRead(exclusive); }, SqliteScan);
      std::snprintf(label, sizeof label, "scan %ld, %s, d4skip / full scan", scan, exclusive ? "exclusive" : "shared");
      Paired(label, exclusive ? 1.0 : 2.0, [&] { return EngineScanSkip(exclusive); }, SqliteScan);
    }
    RemoveTable(kScanTable);
    RemoveDb(kScanDb);
  }

  if (wanted("browse")) {
    MeasureBrowse(browse);
    RemoveTable(kBrowseTable);
    RemoveDb(kBrowseDb);
  }

  if (wanted("reindex")) {
    std::fprintf(stderr, "reindex: %ld records, 5 tags\n", reindex);
    std::vector<Rec> recs = MakeRecs(reindex);
    BulkTable(kReindexTable, recs, kTags);
    BulkDb(kReindexDb, recs, false, false);
    char label[96];
    std::snprintf(label, sizeof label, "reindex %ld, 5 tags / 5 CREATE INDEX", reindex);
    Paired(label, 0.65, EngineReindex, SqliteReindex);
    RemoveTable(kReindexTable);
    RemoveDb(kReindexDb);
  }

  PrintTable();
  std::printf("%.0f s in all\n", Seconds(begun));

  g_s->errorCode = 0;
  d4init_undo(g_s);
  DeleteEnvironment();
  fs::current_path(fs::temp_directory_path());
  if (ownDir) fs::remove_all(dir);
  return 0;
}
