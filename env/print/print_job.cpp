/*
 * Holds the process-wide printer record, job settings and job state, and lets other units read
 * that state through small getters.
 */
#include "env/print/print_job.h"

#include "env/io/folders.h"

PrinterRecord Printer;
PrintJobSettings PrnJobSettings;
PrnJobState PrnJob;

int PrnLineMargin() { return PrnJob.lineMargin; }
int PrnIdle() { return PrnJob.idle; }
int PrnJobOpen() { return PrnJob.open ? 1 : 0; }
int PrnCapturing() { return PrnJob.capturing ? 1 : 0; }
int PrnCancelled() { return PrnJob.cancelled ? 1 : 0; }
int PrnJobFlags() { return PrnJob.flags; }
int PrnDeviceOpen() { return PrnJob.device ? 1 : 0; }

// The job's own path wins; without one, the name in Printer counts only while toFile is 1.
std::string PrnOutputPath() {
  if (!PrnJob.outputPath.empty()) return PrnJob.outputPath;
  return Printer.toFile == 1 ? OsPath(Printer.outputFileName) : std::string();
}
