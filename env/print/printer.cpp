/*
 * Carries one print job at a time from its settings to its delivery. init_prn runs the installed
 * dialog, opens a raw job, an output file or a temporary capture, and sends the printer's
 * initialisation. The text functions then all end in fwrite_spec, which watches for Esc and passes
 * the bytes to Emit and its page filter. A captured job keeps only text, which deinit_prn renders
 * before it delivers the result. The functions share the Printer record and the job state in
 * PrnJob, so printing must stand between init_prn and deinit_prn; fwrite_spec returns -1 when no
 * job is open.
 */
#include "env/print/print_settings.h"
#include "env/print/printer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/io/folders.h"
#include "env/print/render/pcl_render.h"
#include "env/print/render/raster.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/station.h"
#include "env/program/ui_hooks.h"
#include "env/screen/keyboard.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/print.h"


namespace {

constexpr unsigned kLogPrint = kLcParWydr;
constexpr char ESC = 0x1B;

// The job of the process, kept with the state the other printing units read.
PrnJobState& g = PrnJob;

// Null stands for PrnSettingsDialog; init_prn and SetPrintSettingsDialog both put that in its
// place when they read this.
PrintSettingsDialog g_dialog = nullptr;


// The data root, where print files and the spool folder go when no other
// folder is named.
std::string DataRootFolder() {
  Environment* env = EnvCurrent();
  // Without an environment the current folder serves as the root.
  if (!env) return ".";
  char dir[300];
  JoinDriveDir(&env->dataRootDir, dir, sizeof dir);
  return dir;
}

// The folder from the job settings wins; only when it is empty is "spool" under the data root
// used.
std::string SpoolFolder() {
  if (PrnJobSettings.spoolDir[0]) return OsPath(PrnJobSettings.spoolDir);
  return OsPath((DataRootFolder() + "/spool").c_str());
}

// ---- code-page tables of the printers ---------------------------------------------

// Mazovia codes of the eighteen Polish letters: Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż.
constexpr unsigned char kPolish[18] = {143, 134, 149, 141, 144, 145, 156, 146, 165,
                                       164, 163, 162, 152, 158, 160, 166, 161, 167};
constexpr unsigned char kLatin2[18] = {0xA4, 0xA5, 0x8F, 0x86, 0xA8, 0xA9, 0x9D, 0x88, 0xE3,
                                       0xE4, 0xE0, 0xA2, 0x97, 0x98, 0x8D, 0xAB, 0xBD, 0xBE};
constexpr unsigned char kIsoLatin2[18] = {0xA1, 0xB1, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1,
                                          0xF1, 0xD3, 0xF3, 0xA6, 0xB6, 0xAC, 0xBC, 0xAF, 0xBF};
// Double-line corners and tees to single-line ones.
constexpr unsigned char kFrameSingle[8][2] = {{0xC9, 0xDA}, {0xCB, 0xC2}, {0xCC, 0xC3}, {0xBB, 0xBF},
                                              {0xC8, 0xC0}, {0xB9, 0xB4}, {0xCA, 0xC1}, {0xBC, 0xD9}};

// Pairs of code and replacement. The 8 frame pairs and 18 letter pairs fill 52 elements, and the
// last two stay zero as the closing pair, like the one that ends kFrameTable.
struct PairTable {
  std::uint16_t pairs[2 * 26 + 2] = {};
};

// The argument must hold eighteen codes in the order of kPolish. The frame pairs take elements 0
// to 15, so with kLatin2 the first letter pair, 143 to 0xA4, lands in elements 16 and 17.
PairTable MakeLetterTable(const unsigned char* to) {
  PairTable t;
  int k = 0;
  for (const auto& f : kFrameSingle) {
    t.pairs[k++] = f[0];
    t.pairs[k++] = f[1];
  }
  for (int i = 0; i < 18; ++i) {
    t.pairs[k++] = kPolish[i];
    t.pairs[k++] = to[i];
  }
  return t;
}

const PairTable kLatin2Table = MakeLetterTable(kLatin2);
const PairTable kIsoTable = MakeLetterTable(kIsoLatin2);
constexpr std::uint16_t kFrameTable[] = {0xB3, '|', 0xC4, '-', 0xDA, '-', 0xC2, '-', 0xBF, '-', 0xC0, '-',
                                         0xC1, '-', 0xD9, '-', 0xC3, '|', 0xC5, '|', 0xB4, '|', 0,    0};

// Character set 0 takes the environment's own table when it has one and the built-in table
// otherwise. A value other than 0, 2 and 3 gives null, and conv_str then leaves the letters as
// they are.
const std::uint16_t* LetterTable() {
  switch (Printer.polishCharset) {
    case 0: {
      Environment* env = EnvCurrent();
      return env && env->nationalLetterTable ? env->nationalLetterTable : kNationalLetterPairs;
    }
    case 2: return kLatin2Table.pairs;
    case 3: return kIsoTable.pairs;
    default: return nullptr;
  }
}

// ---- the page filter and the output ---------------------------------------------

bool InPageRange() {
  // A toPage of 0 means no upper limit: from 2 to 3 passes pages 2 and 3, from 2 to 0 passes every
  // page from 2 on.
  return Printer.currentPage >= Printer.fromPage && !(Printer.toPage != 0 && Printer.currentPage > Printer.toPage);
}

// Bytes of a page outside the range are dropped and still count as success, so callers print every
// page and need no test of their own. The capture comes first, then the raw job, then the file;
// with none of them open the bytes are dropped with 0 as well.
int Emit(const char* bytes, std::size_t count) {
  if (count == 0 || !InPageRange()) return 0;
  if (g.capturing) {
    if (!g.capture || std::fwrite(bytes, 1, count, g.capture) != count) return -1;
    return 0;
  }
  if (g.raw && Printer.toFile == 0) {
    long written = platform::RawJobWrite(g.raw, bytes, count);
    // A partial write is a failure too; the log gets the wanted and the written count.
    if (written != static_cast<long>(count)) {
      ErrLogMessage(kLogFormat, kLogPrint, " %i, %i", static_cast<int>(count), static_cast<int>(written));
      return -1;
    }
    return 0;
  }
  if (!g.out) return 0;
  return std::fwrite(bytes, 1, count, g.out) == count ? 0 : -1;
}

int SendControl(const std::string& s) { return fwrite_spec(s.data(), static_cast<int>(s.size()), 0); }

// The small "a" joins two PCL commands under one prefix: the page size, and 0L, which turns the
// perforation skip off.
std::string PageSize() { return Printer.widePaper == 1 ? "\033&l27a0L" : "\033&l26a0L"; }

// Values other than 1 and 2 give an empty string, so nothing is sent and the printer keeps its own
// setting. The laser branch asks for the reset here; the DeskJet branch does not, because its own
// string begins with ESC E.
std::string EconomodeSequence(bool withReset) {
  if (Printer.economode != 1 && Printer.economode != 2) return {};
  std::string s = Printer.economode == 1 ? "\033%-12345X@PJL SET ECONOMODE=OFF\r\n"
                                         : "\033%-12345X@PJL SET ECONOMODE=ON\r\n";
  if (withReset) s += "\033E";
  return s;
}

// Sends the initialisation of the printer kind, or starts capturing.
int SendInitialisation() {
  bool normal = (g.flags & kPrnNormalPitch) != 0;
  bool graphic = !(PrnJobSettings.variantFlags & kVariantCharacter);
  // A graphic job is captured instead of sent, and no control codes go out for it: deinit_prn
  // hands the captured text to PrnRenderCapture. The kPrnCharacterOnly flag forces the direct way
  // below.
  if (graphic && !(g.flags & kPrnCharacterOnly)) {
    g.capture = std::tmpfile();
    if (!g.capture) {
      ErrLogMessage(kLogError | kLogText, kLogPrint, MSGID(50085));
      return -1;
    }
    g.capturing = true;
    return 0;
  }
  switch (Printer.kind) {
    case kPrnEpson9: case kPrnEpson24: case kPrnEscP2: case kPrnEscPRaster:
      return SendControl(normal ? std::string{ESC, 'P'} : std::string{0x0F});
    case kPrnIbm9: case kPrnIbm24: case kPrnIbmPro:
      return SendControl(normal ? std::string{0x12} : std::string{0x0F});
    case kPrnHpLaser: {
      if (SendControl(EconomodeSequence(true)) != 0) return -1;
      // A form feed makes fwrite_spec send motionIndex again, so the column pitch is set anew for
      // the next page.
      g.resendMotion = true;
      g.motionIndex = normal ? "\033&k11.9H" : "\033&k7.0H";
      const char* font = normal ? (Printer.bold == 1 ? "courb.fnt" : "courn.fnt") : "lport.fnt";
      double pitch = normal ? 29.75 : 17.5;
      // Tenths of a millimetre become dots, then whole columns, rounded down. A margin of 100 (10
      // mm) at 300 dpi is 118.1 dots, which gives 3 columns at the pitch of 29.75 and 6 at 17.5.
      Printer.leftMargin = static_cast<int>(Printer.leftMarginTenthsMm * static_cast<double>(Printer.dpiX) / 254.0 / pitch);
      // The same with a line height of 50 dots: 118.1 dots give 2 lines.
      Printer.topMargin = static_cast<int>(Printer.topMarginTenthsMm * static_cast<double>(Printer.dpiY) / 254.0 / 50.0);
      std::vector<unsigned char> data;
      // The font goes to the printer before the page size and the pitch; if it cannot be read or
      // sent, the job does not start.
      if (PrnLoadFontFile(font, &data) != 0) return -1;
      if (fwrite_spec(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()), 0) != 0) return -1;
      if (SendControl(PageSize()) != 0) return -1;
      return SendControl(g.motionIndex);
    }
    case kPrnHpDeskJet: {
      bool symbol17 = Printer.polishCharset == 1 || Printer.polishCharset == 2;
      std::string s = std::string("\033E\033&l0O\033(") + (symbol17 ? "17U" : "10U") + "\033(s0p" +
                      (normal ? "10" : "16.67") + "h12v0s0b3t1Q\033&k0W\033&l2E";
      // Overwrites the digit before "t1Q", the typeface number in the font selection, so typeface
      // 1 turns "0b3t1Q" into "0b1t1Q". There is room for one digit only: the number must lie
      // between 0 and 9.
      s[s.find("t1Q") - 1] = static_cast<char>('0' + Printer.typefaceNumber);
      if (SendControl(EconomodeSequence(false)) != 0) return -1;
      if (SendControl(s) != 0 || SendControl(PageSize()) != 0) return -1;
      // Kept because fwrite_spec sends the whole string again after a form feed, so that the next
      // page starts with the same font and page size.
      g.deskJetInit = s + PageSize();
      return 0;
    }
    default:
      // A printer kind with no initialisation here is told to the user, and init_prn then undoes
      // the job.
      EnvInformation(MSGID(50128), MSGID(50022));
      return -1;
  }
}

// Closes what is still open without delivering it: a raw job left open
// here (a job that failed to start) goes neither to the printer nor stays
// in the spool folder.
void CloseOutputs() {
  // Every handle is set to null once it is closed, so a second call does nothing.
  if (g.capture) std::fclose(g.capture);
  if (g.out) std::fclose(g.out);
  g.capture = g.out = nullptr;
  if (g.raw) platform::RawJobCancel(g.raw);
  g.raw = nullptr;
}

// Removes the file the job created (a job that failed or was refused
// leaves no print file behind).
void RemoveCreatedFile() {
  // The path is set only after init_prn has opened the file itself, and it is cleared here so that
  // the same name is not removed twice.
  if (!g.createdPath.empty()) std::remove(g.createdPath.c_str());
  g.createdPath.clear();
}

// Clears only the two mode flags; the handles belong to CloseOutputs.
void ClosePrinter() {
  g.spooler = false;
  g.device = false;
}

// The full path of a native path taken in the current folder.
std::string NativeFullPath(const std::string& native) {
  // The path is made absolute at the time of the call, so a later change of folder does not move
  // the file. When that fails, the name comes back as it was given.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(native, ec);
  return ec ? native : p.lexically_normal().string();
}

// Tells the user where the output of a finished job went: the printer by
// name, or the file (or the folder of the page files) by its full path.
void SayWhereItWent(const std::string& printer, const std::string& file, const std::string& folder) {
  std::string what, where;
  if (!file.empty()) {
    what = "Wydruk zapisano w pliku:"_cp;
    where = FromOsPath(file);
  } else if (!folder.empty()) {
    what = "Strony wydruku zapisano w katalogu:"_cp;
    where = FromOsPath(folder);
  } else {
    what = "Wydruk wysłano na drukarkę:"_cp;
    where = Utf8ToCodePage(printer);
  }
  // A path wider than the box goes on two lines, broken after a '/'.
  std::string second;
  std::size_t room = static_cast<std::size_t>(std::max(Desktop.columns - 6, 20));
  if (where.size() > room) {
    // The slash stays at the end of the first line. With room for 74 and the last fitting '/' at
    // index 60, the first line takes 61 characters and the second starts at 61. Without a usable
    // slash the first line is filled to exactly the room.
    std::size_t cut = where.rfind('/', room - 1);
    if (cut == std::string::npos || cut == 0) cut = room - 1;
    second = where.substr(cut + 1);
    where.resize(cut + 1);
  }
  EnvInformation(what.c_str(), where.c_str(), second.empty() ? nullptr : second.c_str());
}

}  // namespace

// ---- the environment's message window ----------------------------------------------

void PrnShowMessageLine(int line, unsigned id) {
  Environment* env = EnvCurrent();
  if (!env || env->messageWindow < 0 || !w4record(env->messageWindow)) return;
  // Shown before the line is written: a popup keeps what it covers when it is
  // shown, so a line written first would come back when it is hidden.
  w4activate(env->messageWindow);
  // The caller's selected window is remembered here and selected again at the end, so a message
  // does not redirect the caller's own output.
  int remembered = w4select(env->messageWindow);
  std::string text = RcQStr(id);
  int width = w4width();
  if (width > 0) {
    std::string row(static_cast<std::size_t>(width), ' ');
    std::size_t len = std::min(text.size(), row.size());
    // The text is centred in a row of blanks, which also wipes the previous message. In a window
    // 40 wide, 11 characters start at column 14; a longer text is cut on the right.
    std::memcpy(&row[(row.size() - len) / 2], text.data(), len);
    w4num(line, 0, row.c_str(), width);
  }
  if (remembered >= 0) w4select(remembered);
}

void PrnHideMessageWindow() {
  Environment* env = EnvCurrent();
  if (env && env->messageWindow >= 0 && w4record(env->messageWindow)) w4deactivate(env->messageWindow);
}

// ---- settings --------------------------------------------------------------------------

void PrnLoadDefaults(PrinterRecord* p) {
  // Fields not named here, such as toFile and sheetsPerPage, keep their old values; a caller that
  // needs them fresh must set them itself, as PrnDefaultSettingsDialog does with sheetsPerPage.
  p->printerId = 0;
  p->leftMarginTenthsMm = p->topMarginTenthsMm = 0;
  p->kind = kPrnHpLaser;
  p->openOutput = 1;
  p->graphicDensity = 1;
  p->orientation = 1;
  p->paper = 0;
  p->widePaper = 0;
  p->printMethod = 0;
  p->polishCharset = 0;
  p->rasterCompression = 0;
  p->economode = 0;
  p->unidirectional = 0;
  p->leftMargin = p->topMargin = p->rasterOffsetX = p->rasterOffsetY = 0;
  p->typefaceNumber = 1;
  p->headersMode = p->summariesMode = 0;
  p->languageVersion = 0;
  p->amountsIn = 'P';
  p->copies = 0;
  p->positionCount = 0;
  p->underlineEvery = 1;
  // From 1 to 0 is the whole job, as 0 sets no upper limit in InPageRange.
  p->fromPage = 1;
  p->toPage = 0;
  p->variant = 0;
  p->fontCode = 0;
  p->bold = 0;
  p->formType = 0;
}

// The same variant means different things in the two form modes: variant 1 is raw only when
// formMode is 1, but character and raw otherwise. Variants outside 0 to 3 give 0, with which
// init_prn captures the text and opens no raw output.
int PrnVariantFlags(int formMode, int variant) {
  static const int kTwoSheet[4] = {kVariantRaw, kVariantRaw, kVariantCharacter | kVariantRaw, 0};
  static const int kOther[4] = {kVariantRaw, kVariantCharacter | kVariantRaw, 0, 0};
  if (variant < 0 || variant > 3) return 0;
  return (formMode == 1 ? kTwoSheet : kOther)[variant];
}

// Both flags are cleared first, so exactly one is set afterwards: spooler for a character job,
// device for a graphic one. The device capabilities are read only for the graphic one.
// variantFlags must therefore be set before the call.
int PrnOpenPrinter() {
  ClosePrinter();
  if (PrnJobSettings.variantFlags & kVariantCharacter) {
    g.spooler = true;
  } else {
    g.device = true;
    PrnReadDeviceCaps();
  }
  return 0;
}

// Asks the user nothing and fills the record from defaults and flags. When several font flags are
// set, the last one tested wins, so kPrnSoftCondensed beats the other two.
int PrnDefaultSettingsDialog(void*, const char*, const char* title, int, int flags) {
  Printer.sheetsPerPage = 1;
  Printer.extraSpacingEvery = Printer.extraSpacingRows = Printer.extraSpacingCountdown = 0;
  PrnLoadDefaults(&Printer);
  if (flags & kPrnLegalFont) Printer.fontCode = 2;
  if (flags & kPrnSoftCourier) Printer.fontCode = 22;
  if (flags & kPrnSoftCondensed) Printer.fontCode = 21;
  PrnJobSettings.variantFlags = PrnVariantFlags(flags & kPrnFormModeMask, Printer.variant);
  // The geometry is computed twice: with 0 before the printer is opened, and with 1 afterwards,
  // when PrnOpenPrinter may have read the device capabilities.
  PrnGeometry(&Printer, PrnJobSettings.variantFlags, flags, 0);
  if (PrnOpenPrinter() != 0) return 0;
  PrnGeometry(&Printer, PrnJobSettings.variantFlags, flags, 1);
  Printer.perPageOrientation = 0;
  std::memset(Printer.orientations, Printer.orientation, sizeof Printer.orientations);
  return 1;
}

// Never returns null: when no dialog was installed the default is returned, so the result can be
// passed back later to restore the earlier state. Null as argument brings the default back.
PrintSettingsDialog SetPrintSettingsDialog(PrintSettingsDialog dialog) {
  PrintSettingsDialog previous = g_dialog ? g_dialog : PrnSettingsDialog;
  g_dialog = dialog;
  return previous;
}

// ---- the job ------------------------------------------------------------------------

int init_prn(void* table, const char* reportName, const char* title, int reportWidth, int flags) {
  // A job still open is finished first. Whatever handles remain are closed before the state is
  // overwritten below, because the assignment would lose them.
  if (g.open) deinit_prn();
  CloseOutputs();
  ClosePrinter();
  g = PrnJobState{};
  g.idle = 0;
  g.flags = flags;
  // Set before the dialog runs, so a width the dialog chooses is not overwritten.
  Printer.columns = 132;
  PrintSettingsDialog dialog = g_dialog ? g_dialog : PrnSettingsDialog;
  if (dialog(table, reportName, title, reportWidth, flags) != 1) {
    ClosePrinter();
    g.idle = 1;
    return -1;
  }
  Environment* env = EnvCurrent();
  // The extra copies of a page; PrintTextPageCopies counts them down.
  if (env) env->copiesLeft = Printer.copies;
  const char* docName = title ? EnvFindString(title) : (reportName ? EnvFindString(reportName) : "");
  std::string doc = CodePageToUtf8(docName);

  // Failures below are only noted, not returned at once, so that RestoreDir is reached on every
  // path that changed the folder.
  bool failed = false;
  if (Printer.openOutput == 1) {
    bool inProgramDir = env && env->printFilesInProgramDir == 'T';
    if (inProgramDir) {
      SaveDir();
      ChangeDir(&env->dataRootDir, 0, kChangeDirSilent);
    }
    if (Printer.toFile == 1) {
      char name[31];
      if (GetFileOutputName(name, sizeof name, PrnStationFileName("win.prn").c_str(), 0) != 0) {
        failed = true;
      } else {
        std::snprintf(Printer.outputFileName, sizeof Printer.outputFileName, "%s", name);
        // Named in the folder the name was asked in, whatever folder is
        // current when the pages are written.
        g.outputPath = NativeFullPath(OsPath(Printer.outputFileName));
      }
    }
    if (!failed && (PrnJobSettings.variantFlags & kVariantRaw)) {
      // A character job goes to the file the user named or, without one, to a raw job. A graphic
      // job gets Wydruk.prn, which deinit_prn later passes to PrnPrintPclFile.
      if (!g.spooler || Printer.toFile == 1) {
        bool printFile = g.spooler && Printer.toFile == 1;
        std::string file = printFile ? std::string(Printer.outputFileName) : PrnStationFileName("Wydruk.prn");
        std::string path = printFile ? g.outputPath : NativeFullPath(OsPath(file.c_str()));
        // Opened for reading as well as writing, since deinit_prn gives this same handle to
        // PrnPrintPclFile.
        g.out = std::fopen(path.c_str(), "w+b");
        if (!g.out) {
          ErrLogMessage(kLogFile, kLogPrint, file.c_str());
          failed = true;
        } else {
          g.createdPath = path;
        }
      } else {
        std::string error;
        g.raw = platform::RawJobStart(PrnJobSettings.printerName, SpoolFolder(), doc, &error);
        if (!g.raw) {
          ErrLogMessage(kLogFormat, kLogPrint, " RAW %s: %s", PrnJobSettings.printerName, error.c_str());
          failed = true;
        }
      }
    }
    if (inProgramDir) RestoreDir();
  }
  if (failed) {
    // The file is closed before it is removed, because Windows does not remove a file that is
    // still open this way.
    CloseOutputs();
    RemoveCreatedFile();
    ClosePrinter();
    g.idle = 1;
    return -1;
  }

  g.open = true;
  // The job counts as cancelled until its initialisation has gone out, so a deinit_prn in between
  // would drop it.
  g.cancelled = true;
  PrnShowMessageLine(2, 50095);
  // Lets the initialisation through the page filter. With printing from page 3 and the current
  // page at 1, Emit would drop the codes without an error. The count goes back to 1 below.
  Printer.currentPage = Printer.fromPage;
  int rc = 0;
  if (PrnJobSettings.variantFlags & kVariantRaw) {
    rc = SendInitialisation();
  } else {
    // A job without the raw flag is captured too and sends no initialisation.
    g.capture = std::tmpfile();
    g.capturing = g.capture != nullptr;
    if (!g.capture) rc = -1;
  }
  if (rc != 0) {
    PrnHideMessageWindow();
    CloseOutputs();
    RemoveCreatedFile();
    ClosePrinter();
    g.open = false;
    g.idle = 1;
    return -1;
  }
  Printer.currentPage = 1;
  g.cancelled = false;
  // Sending the codes set the flag in fwrite_spec; left set, it would make deinit_prn deliver a
  // job without any text.
  g.handed = false;  // the initialisation is the job's own
  PrnShowMessageLine(1, g.capturing ? 50096 : 50097);
  return 0;
}

// Ends the job in a fixed order: closing codes, rendering of the capture, delivery, removal of
// leftovers, and last the message to the user. With no job open it returns 0 and shows nothing. A
// dropped job raises no alarm, and returns -1 only if a write had failed.
int deinit_prn() {
  g.idle = 1;
  int rc = 0;
  bool delivered = false;             // something reached the printer or the file
  bool said = false;                  // the failure was told to the user
  std::string spoolFile, spoolPages;  // where a job without a printer went
  if (g.open) {
    // A job the caller handed nothing after it opened was refused before it
    // printed (or had nothing to print); one cancelled with Esc is not
    // wanted: neither is delivered, and what it began is removed.
    bool drop = !g.handed || g.cancelled;
    PrnHideMessageWindow();
    if (!drop && (PrnJobSettings.variantFlags & kVariantRaw)) {
      // Puts the closing codes inside the page range, as init_prn does for the opening ones. While
      // capturing, fwrite_spec ignores them, so they reach only a job that is sent directly.
      Printer.currentPage = Printer.fromPage;
      bool pcl = Printer.kind == kPrnHpLaser || Printer.kind == kPrnHpDeskJet;
      SendControl(pcl ? std::string("\033E") : std::string{0x12, ESC, 'H'});
    }
    if (g.capturing) {
      if (!drop && !g.failed) {
        PrnShowMessageLine(1, 50097);
        PrnShowMessageLine(2, 50095);
        // Reads the capture and writes to the output, so it must run while both are still open.
        if (PrnRenderCapture(g.capture, g.out) != 0) rc = -1;
        PrnHideMessageWindow();
      }
      std::fclose(g.capture);
      g.capture = nullptr;
      g.capturing = false;
    }
    // A write that failed earlier fails the whole job here, even if its caller ignored the result;
    // the raw job is then cancelled, not ended.
    if (g.failed) rc = -1;
    if (g.spooler) {
      if (g.out) {
        if (std::fclose(g.out) != 0) rc = -1;
        g.out = nullptr;
      }
      if (g.raw) {
        if (drop || rc != 0) {
          platform::RawJobCancel(g.raw);
        } else {
          std::string error;
          // Asked before RawJobEnd, while the job handle is still in use.
          spoolFile = platform::RawJobSpoolFile(g.raw);
          if (!platform::RawJobEnd(g.raw, &error)) {
            // The job did not reach the printer: said so, not reported as printed.
            ErrLogMessage(kLogFormat, kLogPrint, " RAW %s: %s", PrnJobSettings.printerName, error.c_str());
            EnvAlarm(MSGID(50086));
            said = true;
            rc = -1;
            if (!spoolFile.empty()) std::remove(spoolFile.c_str());
          }
        }
        g.raw = nullptr;
      }
      delivered = !drop && rc == 0;
      // The print file of a job to disk is kept only when the job was delivered.
      if (!delivered) RemoveCreatedFile();
    } else {
      if (g.out) {
        int pages = 0;
        if (!drop && rc == 0) {
          // Negative means failure and 0 means no page came out; only a positive count is reported
          // as delivered.
          pages = PrnPrintPclFile(g.out);
          if (pages < 0) {
            rc = -1;
            // The pages begun in the print file are no print.
            if (Printer.toFile == 1 && !g.outputPath.empty()) std::remove(g.outputPath.c_str());
          }
        }
        delivered = pages > 0;
        // Without a printer name the pages stay in the spool folder, and the closing message names
        // that folder.
        if (Printer.toFile != 1 && !PrnJobSettings.printerName[0]) spoolPages = NativeFullPath(SpoolFolder());
        std::fclose(g.out);
        g.out = nullptr;
        // Wydruk.prn stays beside the pages of a job to disk only.
        if (Printer.toFile == 0 || !delivered) RemoveCreatedFile();
      }
    }
    if (drop) delivered = false;
    else if (rc != 0 && !said) EnvAlarm(MSGID(50086));
  }
  CloseOutputs();
  ClosePrinter();
  // What the message needs is copied before the state is cleared, as the message is shown only
  // after the job is closed. If pages went to the spool folder, the file name stays empty so that
  // SayWhereItWent names the folder.
  bool toFile = Printer.toFile == 1 && !g.outputPath.empty();
  std::string printer = PrnJobSettings.printerName;
  std::string file = toFile ? g.outputPath : (spoolPages.empty() ? spoolFile : std::string());
  g.open = false;
  g.capturing = false;
  g.outputPath.clear();
  g.createdPath.clear();
  if (rc == 0 && delivered) SayWhereItWent(printer, file, toFile ? std::string() : spoolPages);
  return rc;
}

// Puts the station code before the extension, which keeps the files of two stations apart: with
// the code "A1", "win.prn" becomes "winA1.prn". A name without a dot gets the code at its end;
// without a code the name is unchanged.
std::string PrnStationFileName(const char* name) {
  std::string file = name ? name : "";
  const char* code = EnvStationCode();
  if (!*code) return file;
  std::size_t dot = file.rfind('.');
  file.insert(dot == std::string::npos ? file.size() : dot, code);
  return file;
}

// With textFlag 0 the bytes are control codes: they go out in one piece and are left out of a
// capture. Otherwise they are text, and form feeds in them are acted on. Returns -1 on cancelling,
// on a failed write and on bad arguments.
int fwrite_spec(const char* bytes, int count, int textFlag) {
  if (!g.open || count < 0 || (count > 0 && !bytes)) return -1;
  // A waiting key is read on every call, and keys other than Esc are discarded. Esc cancels only
  // when the question is answered with Esc again.
  if (KeyPressed()) {
    int key = g4char();
    if (key == 27 && EnvQuestion(MSGID(50006)) == 27) {
      // Only cancelled is set, not failed, so deinit_prn drops the job without an alarm.
      g.cancelled = true;
      return -1;
    }
  }
  std::size_t n = static_cast<std::size_t>(count);
  if (n > 0) g.handed = true;
  if (g.capturing) return textFlag ? Emit(bytes, n) : 0;
  if (!textFlag) return Emit(bytes, n) == 0 ? 0 : (g.failed = true, -1);
  // The text is cut after each form feed so that the page setup comes between two pages: "AB\fCD"
  // goes out as "AB\f", the setup codes, then "CD". The page number is not advanced here; Emit
  // goes by whatever Printer.currentPage holds.
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] != '\f') continue;
    if (Emit(bytes + start, i + 1 - start) != 0) return g.failed = true, -1;
    start = i + 1;
    if (g.out && InPageRange()) std::fflush(g.out);
    if (g.resendMotion)
      for (char c : g.motionIndex)
        if (Emit(&c, 1) != 0) return g.failed = true, -1;
    if (Printer.kind == kPrnHpDeskJet && !g.deskJetInit.empty() &&
        Emit(g.deskJetInit.data(), g.deskJetInit.size()) != 0)
      return g.failed = true, -1;
  }
  // The rest after the last form feed; when it is empty, Emit returns 0.
  if (Emit(bytes + start, n - start) != 0) return g.failed = true, -1;
  return 0;
}

int fwrite_spec_maxstring(const char* text, int textFlag) {
  if (!text) return -1;
  return fwrite_spec(text, static_cast<int>(std::strlen(text)), textFlag);
}

// Sends one character per call, so Esc is looked for at every character. Null prints nothing and
// is no error, unlike in fwrite_spec_maxstring.
int drukuj_bez_marginesu(const char* text) {
  if (!text) return 0;
  for (const char* p = text; *p; ++p)
    if (fwrite_spec(p, 1, 1) != 0) return -1;
  return 0;
}

int drukuj_left_margin(int count) {
  for (int i = 0; i < count; ++i)
    if (fwrite_spec(" ", 1, 1) != 0) return -1;
  return 0;
}

// Prints the left margin and the text but no line end; the caller adds it with drukuj_line_feed.
int drukuj(const char* text) {
  g.lineMargin = Printer.leftMargin;
  if (drukuj_left_margin(Printer.leftMargin) != 0) return -1;
  return drukuj_bez_marginesu(text);
}

int drukuj_line_feed(int count) {
  for (int i = 0; i < count; ++i)
    if (fwrite_spec("\r\n", 2, 1) != 0) return -1;
  return 0;
}

// Must go out as text: only then does fwrite_spec see the form feed and send the page setup again.
int drukuj_form_feed() { return fwrite_spec("\r\f", 2, 1); }

int drukuj_top_margin() { return drukuj_line_feed(Printer.topMargin); }

// Prints the page once and then once for each copy left: with copiesLeft at 2 it prints three and
// leaves 0. The counter is not refilled here, so a later page of the same job prints once unless
// the caller sets it again.
int PrintTextPageCopies(const char* text, const char* boldMask, int width, int rows, bool ownerLine) {
  Environment* env = EnvCurrent();
  for (;;) {
    if (drukuj_top_margin() != 0 || (ownerLine && drukuj_nazwa_wlasciciela() != 0) ||
        print_lines(text, boldMask, width, 0, rows, 0, -1) != 0 || drukuj_form_feed() != 0)
      return -1;
    if (!env || env->copiesLeft <= 0) return 0;
    --env->copiesLeft;
  }
}

// The text is a block of rows of rowWidth characters without line ends; firstRow is printed and
// endRow is not. A negative margin stands for Printer.leftMargin. The optional mask has the same
// layout and holds the bold characters, with blanks elsewhere.
int print_lines(const char* text, const char* boldMask, int rowWidth, int firstRow, int endRow, int lineFeeds,
                int margin) {
  constexpr int kLine = 600;
  if (!text || rowWidth <= 0) return -1;
  auto* line = static_cast<char*>(take_mem(kLine + 1));
  auto* bold = static_cast<char*>(take_mem(kLine + 1));
  if (!line || !bold) {
    free_mem(&line);
    free_mem(&bold);
    return -1;
  }
  if (margin < 0) margin = Printer.leftMargin;
  // The buffers hold 600 characters; a wider row is cut there.
  int width = rowWidth > kLine ? kLine : rowWidth;
  int rc = drukuj_line_feed(lineFeeds);
  for (int row = firstRow; rc == 0 && row < endRow; ++row) {
    // The offset uses the full rowWidth, not the cut width, or rows after the first would start in
    // the wrong place. With 80 columns, row 2 starts at 160.
    const char* src = text + static_cast<std::size_t>(row) * static_cast<std::size_t>(rowWidth);
    const char* mask = boldMask ? boldMask + static_cast<std::size_t>(row) * static_cast<std::size_t>(rowWidth) : nullptr;
    g.lineMargin = margin;
    if (drukuj_left_margin(margin) != 0) {
      rc = -1;
      break;
    }
    // Only the row's width is printed: only that much is made blank first.
    std::memset(line, ' ', static_cast<std::size_t>(width));
    std::memset(bold, ' ', static_cast<std::size_t>(width));
    line[width] = bold[width] = 0;
    // A zero byte ends the row early, and the rest stays blank.
    for (int i = 0; i < width && src[i]; ++i) line[i] = src[i];
    if (mask) {
      for (int i = 0; i < width && mask[i]; ++i) {
        // Bold characters also replace the text in the normal pass, so they are printed even where
        // no second pass follows.
        if (mask[i] != ' ') line[i] = mask[i];
        bold[i] = mask[i];
      }
    }
    // Only what the row holds before its trailing blanks is converted for
    // the printer (the tables map letters and frame characters, never a
    // blank), then cut again after what the conversion made of it; past the
    // row's width both buffers hold blanks only.
    int n1 = width, n2 = mask ? width : 0;
    while (n1 > 0 && line[n1 - 1] == ' ') --n1;
    while (n2 > 0 && bold[n2 - 1] == ' ') --n2;
    // Each buffer is converted in place, and only up to its last character that is not a blank.
    conv_str(line, n1);
    conv_str(bold, n2);
    while (n1 > 0 && line[n1 - 1] == ' ') --n1;
    while (n2 > 0 && bold[n2 - 1] == ' ') --n2;
    if (fwrite_spec(line, n1, 1) != 0) {
      rc = -1;
      break;
    }
    // Bold is made by a second pass over the same line: a carriage return, the margin again, then
    // the mask alone. The laser starts this pass at dot 2, so the strokes come out thicker. The
    // DeskJet switches to a bold font and the others to double strike, and both switch back before
    // the line ends. Captured jobs skip the pass.
    if (Printer.bold == 1 && !g.capturing && mask) {
      bool ok = fwrite_spec("\r", 1, 0) == 0;
      if (Printer.kind == kPrnHpLaser) {
        ok = ok && SendControl("\033*p2X") == 0 && drukuj_left_margin(margin) == 0;
      } else if (Printer.kind == kPrnHpDeskJet) {
        ok = ok && drukuj_left_margin(margin) == 0 && SendControl("\033(s3B") == 0;
      } else {
        ok = ok && drukuj_left_margin(margin) == 0 && SendControl(std::string{ESC, 'G'}) == 0;
      }
      ok = ok && fwrite_spec(bold, n2, 1) == 0;
      if (Printer.kind == kPrnHpDeskJet) ok = ok && SendControl("\033(s0B") == 0;
      else if (Printer.kind != kPrnHpLaser) ok = ok && SendControl(std::string{ESC, 'H'}) == 0;
      if (!ok) {
        rc = -1;
        break;
      }
    }
    if (fwrite_spec("\r\n", 2, 1) != 0) rc = -1;
  }
  free_mem(&line);
  free_mem(&bold);
  return rc;
}

// The first name is printed even when empty; the second gets a line only when it holds something.
// Returns -1 without an environment, which also stops a page that asks for the owner line.
int drukuj_nazwa_wlasciciela() {
  Environment* env = EnvCurrent();
  if (!env) return -1;
  for (const char* name : {env->firmName1, env->firmName2}) {
    if (name == env->firmName2 && name[0] == 0) break;
    char buffer[sizeof env->firmName1];
    // conv_str changes its text in place, so it works on a copy and the names in the environment
    // keep their codes.
    std::snprintf(buffer, sizeof buffer, "%s", name);
    conv_str(buffer, static_cast<int>(std::strlen(buffer)));
    if (drukuj(buffer) != 0 || drukuj_line_feed(1) != 0) return -1;
  }
  return 0;
}

int test_ibm_printer() {
  return Printer.kind == kPrnIbm9 || Printer.kind == kPrnIbm24 || Printer.kind == kPrnIbmPro ? 1 : 0;
}

// Converts in place and returns the same pointer. Captured text keeps its codes, as do printer
// kinds not listed below, the HP laser among them.
char* conv_str(char* text, int length) {
  if (!text || g.capturing) return text;
  const std::uint16_t* letters = LetterTable();
  switch (Printer.kind) {
    case kPrnEpson9: case kPrnEpson24: case kPrnEscP2: case kPrnEscPRaster:
      // The letters go first because their table also turns double-line corners into single ones,
      // which the frame table then replaces: with polishCharset 2, 0xC9 becomes 0xDA and then '-'.
      if (letters) ConvChars(text, length, letters, 0);
      ConvChars(text, length, kFrameTable, 0);
      break;
    case kPrnIbm9: case kPrnIbm24: case kPrnIbmPro: case kPrnHpDeskJet:
      // These printers get no frame table, so single-line frame characters are sent as they are.
      if (letters) ConvChars(text, length, letters, 0);
      break;
    default:
      break;
  }
  return text;
}

