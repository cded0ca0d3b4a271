/*
 * Runs the dialog that writes the firm and common archives or reads them back, and draws the
 * progress log inside that same window. ArchiveWindow fills the shared form g_form, defines the
 * controls over its buffers and waits for acceptance; meanwhile NameControl recomputes both
 * archive paths as the name is edited. After acceptance it stores the name in the tax options,
 * points g_log at the window and runs the firm archive, then the common one. ArchiveLogLine and
 * ArchiveLogPercent draw only while g_log holds a window, so calls outside that stretch do
 * nothing.
 */
#include "main/archives/archive_window.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/firm/zus_options.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/archives/archives.h"
#include "main/service.h"

namespace {

enum : unsigned {
  kMsgNoArchiveFolder = 19,
  kMsgArchiveFailed = 21,
  kMsgWritten = 22,
  kMsgRead = 23,
  kMsgNoPath = 50034,
};
// Window row of the first log line; the dashed rule goes into the row above it, below the last
// control row, 8.
constexpr int kLogTop = 10;
constexpr int kNameLength = 12;

// The log drawn in the window from its top row down, scrolling.
struct LogArea {
  // Negative means that no log is open, and every drawing entry returns at once.
  int window = -1;
  int rows = 0;
  std::vector<std::string> lines;
  // Kept from the last line added, because the column of the percentage depends on its length.
  std::string action;
  void Draw() {
    if (window < 0) return;
    int selected = w4select(window);
    for (int r = 0; r < rows; ++r) {
      std::string line = r < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(r)] : std::string();
      // Cuts or pads to 72 columns, so that a shorter line wipes out what the row showed before;
      // rows without a line are drawn blank.
      line.resize(72, ' ');
      w4(kLogTop + r, 1, line.c_str());
    }
    w4select(selected);
  }
} g_log;


// The working date, or the computer's when none was typed at login.
std::string WorkingDateText() {
  const char* date = EnvCurrent()->workingDate;
  // At most eight characters are taken, so the field needs no terminator.
  if (date[0] && date[0] != ' ') return std::string(date, strnlen(date, 8));
  char today[9] = {};
  TodayAsDateText(today);
  return today;
}

// The dialog's values.
struct ArchiveForm {
  // 1 writes the archives, 2 reads them.
  int mode = 1;
  char date[9] = {};
  char folder[36] = {};
  char name[kNameLength + 1] = {};
  // The switches firm, common and verify hold 'T' for yes and 'N' for no.
  char firm = 'T';
  char owner[71] = {};
  char firmPath[53] = {};
  char common = 'N';
  char commonPath[53] = {};
  char verify = 'T';
  // The full paths the run works with; firmPath and commonPath are display copies cut to 52
  // characters.
  std::string firmArchive, commonArchive;
  WigetDefinition* ownerControl = nullptr;
  WigetDefinition* dateControl = nullptr;
  WigetDefinition* firmPathControl = nullptr;
  WigetDefinition* commonPathControl = nullptr;
} g_form;

// Fills a field buffer to its full width with blanks and terminates it. Text longer than size - 1
// is cut, so values read back from such a buffer need Trim.
void SetText(char* buffer, std::size_t size, const std::string& text) {
  std::memset(buffer, ' ', size - 1);
  std::memcpy(buffer, text.data(), std::min(text.size(), size - 1));
  buffer[size - 1] = 0;
}

std::string ArchivePath(const std::string& name, bool common) {
  char path[600];
  MergePath(path, sizeof path, 1 | 2 | 4, g_form.folder, name.c_str(),
            ArchiveFileName(MainOptions.workingYear, common).c_str());
  return path;
}

// The paths of both archives from the name; reading also shows the owner
// and the date of the firm archive.
void Recompute(const std::string& name) {
  // Needs g_form.folder to be set already. The control pointers may still be null, as on the first
  // call before the dialog is defined; then only the buffers are filled.
  ArchiveForm& f = g_form;
  f.firmArchive = ArchivePath(name, false);
  f.commonArchive = ArchivePath(name, true);
  SetText(f.firmPath, sizeof f.firmPath, f.firmArchive);
  SetText(f.commonPath, sizeof f.commonPath, f.commonArchive);
  if (f.firmPathControl) WigetSetString(f.firmPathControl, f.firmPath);
  if (f.commonPathControl) WigetSetString(f.commonPathControl, f.commonPath);
  if (f.mode != 2) return;
  std::string owner, date;
  if (ReadArchiveOwner(f.firmArchive, &owner, &date)) {
    SetText(f.owner, sizeof f.owner, owner);
    std::snprintf(f.date, sizeof f.date, "%-8.8s", date.c_str());
  } else {
    SetText(f.owner, sizeof f.owner, RcQStr(kMsgNoPath));
    // Blanks the eight date characters and leaves the terminator in the ninth byte alone.
    std::memset(f.date, ' ', 8);
  }
  if (f.ownerControl) WigetSetString(f.ownerControl, f.owner);
  if (f.dateControl) WigetSetDate(f.dateControl, f.date);
}

// Event text comes with a length and is copied by it; without event text the name in the form
// buffer is used.
int NameControl(WigetEvent* event, WigetDefinition*, int32_t) {
  if (event->code == kWeStored || event->code == kWeChanged)
    Recompute(Trim(event->text ? std::string(event->text, static_cast<std::size_t>(event->textLength))
                               : std::string(g_form.name)));
  return 0;
}

// The folder of an archive file can be made: a missing one is created.
bool MakeFolderOf(const std::string& path) {
  std::string folder = ExtractDirQStr(path.c_str());
  std::error_code ec;
  std::filesystem::path native = OsPath(folder.c_str());
  // Checked first because create_directories returns false for a folder that already exists.
  if (std::filesystem::is_directory(native, ec)) return true;
  return std::filesystem::create_directories(native, ec);
}

// Success is a result of exactly 1 from each step. Verification follows only a successful write;
// reading uses neither the mask nor the verify flag.
bool RunOne(int mode, const std::string& path, unsigned mask, bool verify,
            const std::vector<ArchiveEntry>& list) {
  if (!MakeFolderOf(path)) return false;
  if (mode == 1) return WriteArchive(list, path, mask) == 1 && (!verify || VerifyArchive(list, path, mask) == 1);
  return ReadArchive(list, path) == 1;
}

}  // namespace

void ArchiveLogLine(const char* action, const char* name) {
  if (g_log.window < 0) return;
  g_log.action = action ? action : "";
  std::string line = g_log.action + "  " + std::string(name ? name : "").substr(0, 40);
  g_log.lines.push_back(line);
  // Drops the oldest line once the area is full, which scrolls the log up by one.
  if (static_cast<int>(g_log.lines.size()) > g_log.rows) g_log.lines.erase(g_log.lines.begin());
  g_log.Draw();
}

void ArchiveLogPercent(int percent) {
  if (g_log.window < 0 || g_log.lines.empty()) return;
  char text[8];
  std::snprintf(text, sizeof text, "%3i%%", percent);
  std::string& line = g_log.lines.back();
  // The name takes at most 40 characters after two blanks, so the text ends by action length + 42
  // and the percentage starts four columns further on. With a five-letter action it fills columns
  // 51 to 54 of the line.
  std::size_t at = g_log.action.size() + 46;
  if (line.size() < at + 4) line.resize(at + 4, ' ');
  line.replace(at, 4, text);
  g_log.Draw();
}

int ArchiveWindow(int mode) {
  std::string folder = Trim(std::string(MainOptions.archiveDir, strnlen(MainOptions.archiveDir, sizeof MainOptions.archiveDir)));
  if (folder.empty()) {
    Alarm(MSGID(kMsgNoArchiveFolder));
    return 0;
  }
  if (LoadZusOptions() != 0 || LoadTaxParams() != 0) return 0;
  // Kept unchanged so that SaveChangedTaxParams can be given the state before and after the
  // dialog.
  const TaxOptionsRecord before = TaxOptions;
  const int year = MainOptions.workingYear;
  const std::vector<ArchiveEntry> list = ArchiveList(year);

  // Starts from defaults, so no value or control pointer of an earlier dialog remains.
  g_form = ArchiveForm{};
  ArchiveForm& f = g_form;
  f.mode = mode;
  std::snprintf(f.date, sizeof f.date, "%s", WorkingDateText().c_str());
  SetText(f.folder, sizeof f.folder, folder);
  SetText(f.name, sizeof f.name, Trim(std::string(TaxOptions.archiveFolder, strnlen(TaxOptions.archiveFolder, 13))));
  Environment* env = EnvCurrent();
  SetText(f.owner, sizeof f.owner, Trim(std::string(env->firmName1, strnlen(env->firmName1, sizeof env->firmName1))));
  Recompute(Trim(f.name));

  WigetDefinition controls[24];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  const char* labels[] = {" data..............", " katalog...........", " archiwum firmowe..", "     ścieżka......."_cp,
                          " archiwum wspólne.."_cp, "     ścieżka......."_cp, " weryfikacja......."};
  const int labelRows[] = {1, 2, 3, 5, 6, 7, 8};
  // The seventh label, for verification, appears only when writing, as does its switch in row 8.
  for (int i = 0; i < (mode == 1 ? 7 : 6); ++i) DefineWigetEx(labelRows[i], 0, labels[i], 0, kWigetLabel);
  f.dateControl = DefineWigetEx(1, 21, f.date, 0, kWigetDate | kWigetReadOnly);
  const int folderWidth = static_cast<int>(folder.size());
  DefineWigetEx(2, 21, f.folder, folderWidth, kWigetText | kWigetReadOnly);
  // The name stands one column after the folder: a folder of 10 characters fills columns 21 to 30
  // and the name starts at 32.
  WigetDefinition* name = DefineWigetEx(2, 22 + folderWidth, f.name, kNameLength, kWigetText);
  if (name) name->routine = NameControl;
  DefineWigetEx(3, 21, &f.firm, 0, kWigetSwitch);
  f.ownerControl = DefineWigetEx(4, 6, f.owner, 66, kWigetText | kWigetReadOnly);
  f.firmPathControl = DefineWigetEx(5, 21, f.firmPath, 52, kWigetText | kWigetReadOnly);
  DefineWigetEx(6, 21, &f.common, 0, kWigetSwitch);
  f.commonPathControl = DefineWigetEx(7, 21, f.commonPath, 52, kWigetText | kWigetReadOnly);
  if (mode == 1) DefineWigetEx(8, 21, &f.verify, 0, kWigetSwitch);
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(5, 3, 20, 74, mode == 1 ? "Zapis archiwum" : "Odczyt danych z archiwum", controls, 0, 1);
  // A window that could not be defined counts as a cancelled dialog.
  int key = window >= 0 ? ActivateWindow(window, name, nullptr, kDlgNoQuestions) : kDlgCancelled;
  bool accepted = key == kDlgAccepted || key == 13;
  int result = -1;
  if (accepted) {
    std::string archiveName = Trim(f.name);
    // Repeated with the final name, so the paths used match the form buffer whatever event came
    // last.
    Recompute(archiveName);
    TaxOptionsRecord after = TaxOptions;
    std::snprintf(after.archiveFolder, sizeof after.archiveFolder, "%-12s", archiveName.c_str());
    SaveChangedTaxParams(before, after);
    TaxOptions = after;
    w4select(window);
    w4repeat(kLogTop - 1, 0, '-', 72);
    g_log = LogArea{};
    g_log.window = window;
    // 20 - 10 - 2 gives eight log rows, window rows 10 to 17.
    g_log.rows = 20 - kLogTop - 2;
    // Closes the engine's open tables before the archive run starts.
    d4close_all(&env->engineSettings);
    bool ok = true;
    if (f.firm == 'T') ok = RunOne(mode, f.firmArchive, kArcFirmMask, f.verify == 'T', list);
    // Skipped when the firm archive failed, so a failure there leaves the common archive
    // untouched.
    if (ok && f.common == 'T') ok = RunOne(mode, f.commonArchive, kArcCommonMask, f.verify == 'T', list);
    // Ends logging before the window is closed; later log calls then find no window to draw in.
    g_log = LogArea{};
    result = ok ? 0 : 1;
    if (!ok)
      Alarm(MSGID(kMsgArchiveFailed));
    else if (mode == 1)
      Informacja(MSGID(kMsgWritten));
    else {
      Informacja(MSGID(kMsgRead));
      // Runs only after a successful read, with flags for the archives that were read.
      TableService(year, f.firm == 'T', f.common == 'T');
    }
  }
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  // The controls are freed by now, so the shared form must not keep pointers to them.
  g_form.ownerControl = g_form.dateControl = g_form.firmPathControl = g_form.commonPathControl = nullptr;
  (void)result;
  return 0;
}
