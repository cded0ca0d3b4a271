// Printing on this platform: raw jobs go to CUPS (`lp -o raw -d NAME`) when a
// printer is named, else into a spool folder; graphic pages become PBM
// pages (spool folder or print file) or one PDF document sent to CUPS.
// Printer names are passed to `lp` as single arguments of a started process,
// never through a shell.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The printers CUPS knows, in its order; empty when CUPS is absent.
std::vector<std::string> ListPrinters();

// A raw job.  The bytes are collected in a file: in the spool folder under a
// name of its own (the job stays there), or in a temporary file that is
// handed to `lp` when the job ends.
struct RawJob;
// nullptr on failure, with the reason in `error`.
RawJob* RawJobStart(const std::string& printerName, const std::string& spoolDir, const std::string& docName,
                    std::string* error);
// The bytes are kept and written in blocks: the count taken, or -1 when a
// block could not be written (then every later write and the end fail).
long RawJobWrite(RawJob* job, const void* data, std::size_t count);
// Finishes the job (for a printer: runs `lp` and waits for it) and frees it;
// false when the job could not be delivered (also when its last bytes could
// not be written), with the reason in `error`.
bool RawJobEnd(RawJob* job, std::string* error);
// Drops the job without delivering it: nothing goes to the printer and its
// file (in the spool folder too) is removed; frees it.
void RawJobCancel(RawJob* job);
// The spool file of a job that went to the spool folder ("" for a printer).
std::string RawJobSpoolFile(const RawJob* job);

// A document of one-bit pages.  With `outputFile` the pages are written one
// after another as PBM images into that file; with a printer name they are
// gathered into a PDF document that `lp` prints; else each page becomes
// "<spoolDir>/<docName>-NNN.pbm", NNN the next number that no file of the
// folder has (an earlier print's pages are kept).
struct PageDoc;
PageDoc* PageDocStart(const std::string& printerName, const std::string& spoolDir, const std::string& outputFile,
                      const std::string& docName, int dpi, std::string* error);
// One page: `height` rows of `stride` bytes, the first row at the top, the
// most significant bit the leftmost pixel, a set bit black.
bool PageDocPage(PageDoc* doc, const uint8_t* bits, int width, int height, int stride, std::string* error);
bool PageDocEnd(PageDoc* doc, std::string* error);

// Starts a program found on the search path with the arguments (no shell)
// and waits for it; its exit status, or -1 when it could not be started.
// The program's standard output is collected into `output` when given.
int RunPrintCommand(const std::vector<std::string>& args, std::string* output);

}  // namespace platform
