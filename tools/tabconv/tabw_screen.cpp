#include "tools/tabconv/tabw_screen.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "env/dbf/dbf_table.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/program_start.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "platform/console.h"
#include "platform/dbf_io.h"
#include "tools/tabconv/tabw_convert.h"

extern const ResourceDirectory TabconvResources;

namespace {

constexpr char kTitle[] = "Konwerter Q5TABW.DBF";
constexpr int kTextAttr = 0x17, kTitleAttr = 0xF1, kFrameAttr = 0x1F;
constexpr unsigned char kFrame[8] = {0xCB, 0xCA, 0xCC, 0xB9, 0xC9, 0xBB, 0xC8, 0xBC};
constexpr int kLabelAttr = 0x8E, kFieldAttr = 0x8F;

int g_window = -1;

// The year after the from-year, beside it in the dialog.
void ShowNextYear(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", year + 1);
  w4num_att(3, 21, text, 4, kLabelAttr);
}

int NextYearShown(EntryField* field) {
  ShowNextYear(*static_cast<int*>(field->data));
  return 0;
}

// The catalogue switch takes only t, T, n and N (the cursor then moves on
// as after Enter); the keys that move between fields or end the dialog act
// as usual, every other key is ignored.
int CatalogueSwitchKey(EntryField*, char* buffer, long) {
  EntryShowEditBuffer();
  for (;;) {
    int key = g4char();
    if (WigetCtrlKey(key)) return key;
    if (key == 't' || key == 'T' || key == 'n' || key == 'N') {
      buffer[0] = static_cast<char>(key == 't' || key == 'T' ? 'T' : 'N');
      EntryShowEditBuffer();
      return kKeyEnter;
    }
  }
}

void TearDownScreens(Environment* env) {
  if (g_window >= 0) {
    w4deactivate(g_window);
    w4close(g_window);
    g_window = -1;
  }
  close_envr_win();
  d4init_undo(&env->engineSettings);
  w4init_undo();
  w4close_video(1);
  mem4reset();
}

// One pass of the screens: 0 when the program is to end, 1 when the pass is
// to run again on the terminal's new size, -1 when the screen cannot start.
int ScreenPass(Environment* env, TabwParameters* p) {
  if (w4init_video(1) != 0) {
    WaitFor(kWaitKey, 30000);
    return -1;
  }
  platform::ConsoleSetTitle(kTitle);
  // Resizing waits while the screens are being built.
  Desktop.menuLevel = 2;
  EngineSettings* s = &env->engineSettings;
  StartProgramEngine(s);
  // The converter opens no table with its index, and a field it asks for
  // that a table lacks is no error.  The tables it opens through the engine
  // are its own; the firm catalogue alone is read shared.
  s->autoOpen = 0;
  s->exclusive = 1;
  s->fieldNameErrors = 0;
  open_envr_win();
  clr_key_buf();
  OpenConverterWindow();

  for (;;) {
    w4select(g_window);
    w4clear(0);
    int answer = TabwParametersDialog(p);
    if (answer != kTabwConvert) break;
    if (ConvertTabwTables(p->year, p->catalogue[0] == 'T') == 0) {
      char done[120];
      std::snprintf(done, sizeof done, "Konwersja z %04i na %04i zakończona pomyślnie."_cp, p->year, p->year + 1);
      TabwWrite("", 7, true);
      TabwWrite(done, 14, true);
      TabwWrite("Naciśnij dowolny klawisz..."_cp, 7, true);
      clr_key_buf();
      g4char();
      break;
    }
  }
  Desktop.menuLevel = 0;
  TearDownScreens(env);
  return Desktop.resizePending ? 1 : 0;
}

}  // namespace

int OpenConverterWindow() {
  int result = 0;
  g_window = DefineWindow(-1, -1, -1, -1, 0, 1, 0, 28, 80, 0, &result);
  if (g_window < 0) return -1;
  w4attribute(kTextAttr);
  w4border(kFrame, kFrameAttr);
  w4title(0, -1, "Konwerter ustawień wydruków i tabulogramów"_cp, kTitleAttr);
  w4activate(g_window);
  w4clear(0);
  return g_window;
}

void TabwWrite(const char* text, int colour, bool newLine) {
  int previous = w4select(g_window);
  int row = w4row(), col = w4col();
  if (newLine) {
    if (row >= w4height() - 1) {
      w4scroll(1);
      row = w4height() - 1;
    } else {
      ++row;
    }
    col = 0;
  }
  int length = static_cast<int>(std::strlen(text));
  if (length > 0) w4num_att(row, col, text, length, (colour & 0x0F) | 0x10);
  w4position(row, col + length);
  w4select(previous);
}

int TabwParametersDialog(TabwParameters* p) {
  for (;;) {
    // The dialog stands where the main menu stands in the main program: a
    // size the terminal asked for meanwhile is taken now.
    Desktop.menuLevel = 1;
    DesktopMainMenuReached();
    if (Desktop.resizePending) {
      ClearKeyMessages();
      Desktop.menuLevel = 0;
      return kTabwResized;
    }
    int previous = w4select(-1);
    int window = DefineWprowadzWindow(9, 2, 7, 76, "Parametry konwersji", nullptr, 0);
    if (window < 0) {
      Desktop.menuLevel = 0;
      return kTabwEnd;
    }
    w4activate(window);
    const char* switchLabel = "Konwersja wg kartoteki firm..";
    const char* yearLabel = "Konwersja z      na";
    w4num_att(1, 1, switchLabel, static_cast<int>(std::strlen(switchLabel)), kLabelAttr);
    w4num_att(3, 1, yearLabel, static_cast<int>(std::strlen(yearLabel)), kLabelAttr);
    ShowNextYear(p->year);
    w4attribute(kFieldAttr);
    g4(1, 31, p->catalogue);
    g4width(1, 1);
    g4call(CatalogueSwitchKey, 0);
    g4int(3, 13, &p->year);
    g4picture("9999");
    g4valid(NextYearShown);
    int key = g4read();
    Desktop.menuLevel = 0;
    w4deactivate(window);
    w4close(window);
    w4select(previous);
    if (Desktop.resizePending) {
      ClearKeyMessages();
      return kTabwResized;
    }
    if (key == kKeyEnter || key == kKeyF2) return kTabwConvert;
    if (key == kKeyEsc && Pytanie("Zakończyć działanie programu ?"_cp) != kKeyEsc) return kTabwEnd;
  }
}

int Q5TabwRun(int argc, char** argv) {
  // The data root is the start-up folder, taken as the main program takes
  // it; the rest of the command line goes to the environment (the station's
  // -#NN and -$TEXT name the error log).
  std::vector<char*> args;
  if (EnvTakeDataRoot(argc, argv, "q5tabw", &args) != 0) return 1;
  if (EnvEnterDataRoot() != 0) return 1;
  argc = static_cast<int>(args.size()) - 1;
  argv = args.data();
  // A write past a file-size limit fails and is reported like any other.
  platform::DbfFailWritesPastSizeLimit();
  ExecutableInstance = &TabconvResources;
  ActiveInstance = &TabconvResources;
  Environment* env = CreateEnvironment(argc, argv);
  if (!env) return 0;
  ErrLogMessage(kLogText | kLogBlankLine | kLogSpaceBefore, kLcStart, kTitle);

  TabwParameters parameters;
  int pass;
  while ((pass = ScreenPass(env, &parameters)) == 1) Desktop.resizePending = 0;
  Desktop.resizePending = 0;
  DeleteEnvironment();
  return 0;
}
