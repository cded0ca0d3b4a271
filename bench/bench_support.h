// Pieces every timed benchmark program uses: the clock, the peak memory, an
// answer to the windows the measured work shows, and (bench_support.cpp) a
// firm of its own in new folders with the engine started over them.
#pragma once
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "common/tables/catalogue.h"
#include "platform/dbf_io.h"

struct Environment;
struct EngineSettings;

namespace benchsupport {

using Clock = std::chrono::steady_clock;

// The field of a bound table, by its name.
inline DbfField* F(const TableBinding& b, const char* name) { return BoundField(&b, name); }
inline double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}
inline double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The engine's reads of its files (system calls and reads through a file's
// view, platform::DbfIoCount) from the moment it is made: a step prints them
// per row beside its time, so that work reading its tables again and again
// for every row shows even where the system's cache hides it in the time.
// Its syncs (each a wait for the disk) are counted alongside, for the steps
// that write.
class ReadCount {
 public:
  ReadCount() { Restart(); }
  int64_t Reads() const { return platform::DbfIoCount().reads - start_; }
  int64_t Syncs() const { return platform::DbfIoCount().syncs - startSyncs_; }
  // The reads per row of ROWS rows (the reads themselves when ROWS < 1).
  double PerRow(long rows) const { return Per(Reads(), rows); }
  // The syncs per row of ROWS rows (the syncs themselves when ROWS < 1).
  double SyncsPerRow(long rows) const { return Per(Syncs(), rows); }
  void Restart() {
    start_ = platform::DbfIoCount().reads;
    startSyncs_ = platform::DbfIoCount().syncs;
  }

 private:
  static double Per(int64_t n, long rows) {
    return rows > 0 ? static_cast<double>(n) / static_cast<double>(rows) : static_cast<double>(n);
  }
  int64_t start_ = 0, startSyncs_ = 0;
};

// The largest resident set of the process so far, in kB.
inline long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Messages shown meanwhile (EnvUiHooks()->messageBox): counted and answered
// with Esc, as the tests' windows do.
inline int g_messages = 0;
inline int CountMessage(uint32_t, const char*, const char*, const char*) {
  ++g_messages;
  return 27;
}

// A firm of the benchmark's own: the folders prog, common and firm in a new
// folder below /tmp, and the engine started over them.
struct BenchFirm {
  std::filesystem::path top;
  Environment* env = nullptr;
  EngineSettings* s = nullptr;
};

// The folders made in /tmp/PREFIXnnnnnn (short: the common folder's name has
// room for 34 characters) and the top one entered; the engine started with
// its messages answered by CountMessage, the firm folder the data folder
// (entered) and the main options blank but for the working year.
BenchFirm StartFirm(char** argv, const char* prefix, int year);
// Every table closed, the engine stopped and the folders removed.
void StopFirm(const BenchFirm& firm);

// A firm in the folder FIRM below the data root ROOT (both made when
// missing), laid out as the main program finds it there: the data root its
// program folder, data root and common card-file folder (the main option
// left blank), the firm folder the data folder (entered).  The engine is
// started as the program starts it (tables shared, the block cache on) with
// its messages answered by CountMessage, the main options blank but for the
// working year.  `top` is the data root.
BenchFirm StartFirmInDataRoot(char** argv, const std::filesystem::path& root, const char* firm, int year);
// Every table closed and the engine stopped; the folders stay.
void LeaveFirm(const BenchFirm& firm);

// The firm made ready for JPK files of YEAR: its own record (name, NIP and
// town) in a new taxpayer table, the register of sent files open, the files'
// names formatted and the working date the last day of the year.
void PrepareJpkFirm(const BenchFirm& firm, int year);

// The headless console of 30 rows by 80 columns with the screens started
// on it and, with `desk`, a window over the whole screen made current and the
// virtual clock on, as the registers run; CloseHeadlessScreen ends it all.
void OpenHeadlessScreen(bool desk);
void CloseHeadlessScreen();

// DAY (0 = 1 January, up to 364) of YEAR as YYYYMMDD, February of 28 days.
void DateOfDay(int year, long day, char out[9]);
// DAY of YEAR (from 0) as DateOfDay, the days past the year going on into
// the next years.
void DateAfter(int year, long day, char out[9]);

// A document a timed program wrote: its record, year, due day (DateAfter's
// count from the year's start) and gross, for the payments made of it.
struct Doc {
  long record;
  int year;
  long dueDay;
  double gross;
};

// The closing line of a run: the peak memory after HEAD (in WIDTH columns)
// and the messages answered.
void PrintPeak(const char* head, int width = 0);

// Every print job of the firm into the spool folder of its own folder: a
// character job of a 9-pin printer on plain paper, `columns` wide (enough
// for every layout by default) with `copies` (the settings dialog answered
// at once).
void SpoolEveryPrint(const BenchFirm& firm, int columns = 320, int copies = 0);
// The print job ended and the stored settings' dialog back.
void EndSpooledPrints();

}  // namespace benchsupport
