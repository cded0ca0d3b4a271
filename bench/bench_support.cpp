/*
 * Builds a firm for a benchmark, starts the engine over it and takes both down again. StartFirm or
 * StartFirmInDataRoot hands out a BenchFirm whose settings pointer lies inside the environment it
 * created, so it is good until LeaveFirm deletes that environment. Both replace MainOptions as a
 * whole, so a caller sets its own options afterwards. The other helpers work on process-wide state
 * too: the console and virtual clock, the printer settings and the count of messages answered.
 */
#include "bench/bench_support.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/io/folders.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/program/environment.h"
#include "env/program/program_start.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace fs = std::filesystem;

namespace benchsupport {

BenchFirm StartFirm(char** argv, const char* prefix, int year) {
  BenchFirm f;
  f.top = fs::path("/tmp") / (prefix + std::to_string(std::random_device{}() % 1000000));
  for (const char* d : {"prog", "common", "firm"}) fs::create_directories(f.top / d);
  fs::current_path(f.top);

  f.env = CreateEnvironment(1, argv);
  f.s = &f.env->engineSettings;
  d4init(f.s);
  EnvUiHooks()->messageBox = CountMessage;
  SplitPathInto(((f.top / "prog").string() + "/").c_str(), &f.env->programDir);
  std::snprintf(f.env->sharedDir, sizeof f.env->sharedDir, "%s", (f.top / "common").c_str());
  SplitPathInto(((f.top / "firm").string() + "/").c_str(), &f.env->dataDir);
  ChangeDir(&f.env->dataDir, 0, 0);
  MainOptions = MainOptionsRecord{year, 'N', {}};
  f.env->workingYear = year;
  return f;
}

void StopFirm(const BenchFirm& f) {
  // LeaveFirm goes first: it closes the tables and moves the process to /tmp, so the tree being
  // removed is neither in use nor the current folder.
  LeaveFirm(f);
  fs::remove_all(f.top);
}

BenchFirm StartFirmInDataRoot(char** argv, const fs::path& root, const char* firm, int year) {
  BenchFirm f;
  fs::create_directories(root / firm);
  // canonical needs an existing path, hence after the folders are made; the absolute result still
  // holds once the current folder changes.
  f.top = fs::canonical(root);
  fs::current_path(f.top);

  f.env = CreateEnvironment(1, argv);
  f.s = &f.env->engineSettings;
  StartProgramEngine(f.s);
  EnvUiHooks()->messageBox = CountMessage;
  SplitPathInto((f.top.string() + "/").c_str(), &f.env->programDir);
  f.env->dataRootDir = f.env->programDir;
  f.env->sharedDir[0] = 0;
  SplitPathInto(((f.top / firm).string() + "/").c_str(), &f.env->dataDir);
  ChangeDir(&f.env->dataDir, 0, 0);
  MainOptions = MainOptionsRecord{year, 'N', {}};
  f.env->workingYear = year;
  return f;
}

void LeaveFirm(const BenchFirm& f) {
  // The tables close while the engine still runs, and the environment goes after both because f.s
  // points into it.
  d4close_all(f.s);
  d4init_undo(f.s);
  DeleteEnvironment();
  fs::current_path("/tmp");
}

void PrepareJpkFirm(const BenchFirm& firm, int year) {
  MainOptions.formatJpkFileNames = 'T';
  std::snprintf(firm.env->workingDate, sizeof firm.env->workingDate, "%04u1231", static_cast<unsigned>(year) % 10000);
  OpenTaxpayerTable();
  DbfTable* t = TaxpayerBinding.table;
  firm.s->errorCode = 0;
  d4append_start(t, 0);
  d4blank(t);
  f4assign(d4field(t, "NA1"), "Firma testowa");
  f4assign(d4field(t, "NIP"), "5260250274");
  f4assign(d4field(t, "KRA"), "POLSKA");
  f4assign(d4field(t, "MIA"), "Warszawa");
  d4append(t);
  OpenEFilingRegisterTable(0);
}

void OpenHeadlessScreen(bool desk) {
  if (desk) platform::SetVirtualClock(true);
  platform::ConsoleOpenHeadless(30, 80);
  w4init_video(1);
  if (desk) w4activate(w4define(0, 0, -1, -1));
}

void CloseHeadlessScreen() {
  w4close_video(1);
  platform::ConsoleClose();
  platform::SetVirtualClock(false);
}

// Takes whole months off the day until the rest fits: day 59 less 31 and 28 leaves 0 in month 3,
// so 2025 gives 20250301. Day 364 ends at 31 December; a larger one would run past the twelve
// months, which is why DateAfter reduces it first.
void DateOfDay(int year, long day, char out[9]) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 1, d = static_cast<int>(day);
  while (d >= kDays[month - 1]) d -= kDays[month++ - 1];
  std::snprintf(out, 9, "%04u%02u%02u", static_cast<unsigned>(year) % 10000, static_cast<unsigned>(month) % 100,
                static_cast<unsigned>(d + 1) % 100);
}

void DateAfter(int year, long day, char out[9]) {
  // Every year counts 365 days, leap years too: day 400 of 2025 becomes day 35 of 2026, written
  // 20260205.
  while (day > 364) {
    day -= 365;
    ++year;
  }
  DateOfDay(year, day, out);
}

void PrintPeak(const char* head, int width) {
  std::printf("%s%*ld kB; messages answered: %d\n", head, width, PeakKb(), g_messages);
}

namespace {
// The dialog's fixed signature has no place for these, so SpoolEveryPrint leaves them here.
int g_spoolColumns = 320, g_spoolCopies = 0;
int SpoolDialog(void*, const char*, const char*, int, int flags) {
  PrnLoadDefaults(&Printer);
  Printer.sheetsPerPage = 1;
  Printer.kind = kPrnEpson9;
  Printer.variant = 1;
  Printer.polishCharset = 1;
  Printer.fromPage = 1;
  Printer.toPage = 0;
  Printer.toFile = 0;
  Printer.fontCode = 9;
  Printer.orientation = 1;
  Printer.copies = g_spoolCopies;
  PrnJobSettings.printerName[0] = 0;
  PrnJobSettings.variantFlags = PrnVariantFlags(flags & kPrnFormModeMask, Printer.variant);
  PrnGeometry(&Printer, PrnJobSettings.variantFlags, flags, 0);
  if (PrnOpenPrinter() != 0) return 0;
  PrnGeometry(&Printer, PrnJobSettings.variantFlags, flags, 1);
  std::memset(Printer.orientations, Printer.orientation, sizeof Printer.orientations);
  // These come after the second PrnGeometry so that the values it works out cannot replace them.
  Printer.columns = g_spoolColumns;
  Printer.leftMargin = Printer.topMargin = 0;
  Printer.rows = 62;
  return 1;
}
}  // namespace

void SpoolEveryPrint(const BenchFirm& firm, int columns, int copies) {
  g_spoolColumns = columns;
  g_spoolCopies = copies;
  std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", firm.top.c_str());
  SetPrintSettingsDialog(SpoolDialog);
}

void EndSpooledPrints() {
  // The job ends while its dialog and settings still stand; the blank settings then also drop the
  // spool folder set by SpoolEveryPrint.
  deinit_prn();
  SetPrintSettingsDialog(nullptr);
  PrnJobSettings = PrintJobSettings{};
}

}  // namespace benchsupport
