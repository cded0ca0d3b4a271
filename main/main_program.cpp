#include "main/main_program.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_table.h"
#include "env/io/folders.h"
#include "env/io/lookup_kit.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/program_start.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/desktop.h"
#include "main/firms.h"
#include "main/global_options.h"
#include "main/menus.h"
#include "main/users/login.h"
#include "main/users/users.h"
#include "platform/files.h"

extern const ResourceDirectory MainResources;

namespace {

int CommonMessageTable() { return 1; }
// The picture shown before the login (a 256-colour PCX picture).
int LogoResource() { return 4; }
int OwnMessageTable() { return 2; }

constexpr unsigned kMsgHelp = 30;      // "Aby skorzystać z pomocy ..."
constexpr unsigned kMsgNoAccess = 31;  // "Brak dostępu."
constexpr unsigned kSiteEnd = 326;     // call-site code of the last folder change

// ---- items of the main menu --------------------------------------------------------

int QuillanerItem(int) { return RunProgramMenu(0); }

int FirmCatalogueItem(int) {
  FirmCatalogue();
  n4char_routine(nullptr);
  d4close_all(&EnvCurrent()->engineSettings);
  return 0;
}

// The users window is open to the first user only (or to a run without
// users).
int UsersItem(int) {
  int user = EnvCurrent()->userRecNo;
  if (user != 0 && user != 1) {
    Uwaga(MSGID(kMsgNoAccess));
    return 0;
  }
  UsersWindow();
  return 0;
}

int MainOptionsItem(int) {
  // Esc at the working-date question keeps the main menu (a negative result
  // would end the program).
  GlobalOptionsWindow();
  return 0;
}

int HelpItem(int) {
  Informacja(MSGID(kMsgHelp));
  return 0;
}

int EndProgramItem(int) { return -3; }

// The command line as the program reads it (EnvTakeDataRoot,
// CreateEnvironment, OpenErrLog).
constexpr char kUsage[] =
    "Użycie: qmain [--dane=KATALOG] [-#NN] [-$TEKST]\n"
    "        qmain [--dane=KATALOG] FIRMA ARG ARG ARG [-#NN] [-$TEKST]\n"
    "        qmain --help\n"
    "\n"
    "  --dane=KATALOG  katalog danych: użytkownicy i ich prawa, katalog firm,\n"
    "            opcje stanowisk, historia, dzienniki błędów, wydruki i firmy\n"
    "            podane nazwą względną; domyślnie\n"
    "            $XDG_DATA_HOME/quillaner, a bez niej ~/.local/share/quillaner;\n"
    "            tworzony przy pierwszym uruchomieniu\n"
    "  -#NN      kod stanowiska (dwa znaki): stanowisko ma własne opcje główne\n"
    "            (Q5PAQMNN.DBF) i własny dziennik błędów (ER#NN.Log) w katalogu\n"
    "            danych\n"
    "  -$TEKST   tekst dopisany do nazwy dziennika błędów (ER$TEKST.Log)\n"
    "  FIRMA     przy czterech lub więcej argumentach (opcje -# i -$ się\n"
    "            wliczają, --dane nie) pierwszy z nich jest katalogiem danych\n"
    "            firmy; po zalogowaniu program otwiera w nim od razu menu\n"
    "            programu, bez wyboru firmy; pozostałych argumentów nie odczytuje\n"
    "  --help    ten opis\n";

void TearDownEnvironmentWindows(Environment* env) {
  close_envr_win();
  d4init_undo(&env->engineSettings);
  w4init_undo();
  w4close_video(1);
  mem4reset();
}

// One pass of the screens; `first` on the first one.  Returns 0 when the
// program is to end, 1 when the pass is to run again on a new grid, -1 when
// the screen cannot start.
int UserInterfacePass(Environment* env, bool first, bool withArguments) {
  if (w4init_video(1) != 0) {
    WaitFor(kWaitKey, 30000);
    return -1;
  }
  // Resizing is refused while the screens are being built.
  Desktop.menuLevel = 2;
  StartProgramEngine(&env->engineSettings);
  open_envr_win();
  clr_key_buf();

  if (first) {
    LoadMainOptions();
    StartDesktopServices(withArguments);
    ShowLogo(LogoResource, 0);
    if (Login() != 0) {
      Desktop.menuLevel = 0;
      TearDownEnvironmentWindows(env);
      return 0;
    }
  }

  FrontWindow = DefineFrontoweWindow(" Quillaner WIN ");
  w4activate(FrontWindow);
  DrawFrontStatus(FrontWindow);
  env->taxpayerWindow = DefinePodatnikWindow();
  init_help_line();
  add_help_line();
  g4set_key_to(kKeyShiftF2, GeneralNotesKey);

  int result = 0;
  if (first && withArguments) result = RunProgramMenu(1);

  int menu = DefineMenuWindow();
  MenuDefineItem(" Quillaner ", 1, 'q', -1, QuillanerItem, nullptr);
  MenuDefineItem(" Katalogi ", 2, 'k' | 0x80, -1, FirmCatalogueItem, nullptr);
  MenuDefineItem(" Hasła "_cp, 3, 'h', -1, UsersItem, nullptr);
  MenuDefineItem(" Opcje główne "_cp, 41, 'o' | 0x80, -1, MainOptionsItem, nullptr);
  MenuDefineItem(" Pomoc ", 7, 'p', -1, HelpItem, nullptr);
  MenuDefineItem(" Zakończ "_cp, 5, 'z', -1, EndProgramItem, nullptr);
  n4lotus(menu);
  if (result >= 0) {
    do {
      Desktop.resizePending = 0;
      Desktop.menuLevel = 0;
      result = n4activate(menu, 1, nullptr, nullptr, 1);
    } while (!Desktop.resizePending && (result == kKeyEsc || result == '/'));
  }
  w4close(menu);

  remove_help_line();
  w4close(env->taxpayerWindow);
  env->taxpayerWindow = -1;
  w4close(FrontWindow);
  FrontWindow = -1;
  TearDownEnvironmentWindows(env);
  return Desktop.resizePending ? 1 : 0;
}

}  // namespace

int QmainRun(int argc, char** argv) {
  // --help prints the command line and ends before anything is opened.
  for (int i = 1; i < argc && argv[i]; ++i)
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      std::fflush(stdout);
      return 0;
    }
  // The data root is taken out of the arguments, so that it counts for none
  // of the other forms of the command line.
  std::vector<char*> args;
  if (EnvTakeDataRoot(argc, argv, "qmain", &args) != 0) return 1;
  argc = static_cast<int>(args.size()) - 1;
  argv = args.data();
  // The program starts in its data root, as it once started in its own
  // folder: what it keeps in the current folder before a firm is chosen
  // (the usage history of the main menu) goes there too.  A firm folder
  // given on the command line keeps the meaning it had where the program
  // was started.
  std::string firmFolder;
  if (argc >= 5) {
    firmFolder = platform::AbsolutePath(platform::NativePath(argv[1]));
    args[1] = firmFolder.data();
  }
  if (EnvEnterDataRoot() != 0) return 1;
  ExecutableInstance = &MainResources;
  ActiveInstance = &MainResources;
  OpenErrLog(argc, argv);
  ErrLogMessage(kLogFormat, kLcStart, " %s ver. %s kom. %s <%i>", "QUILLANER WIN", "2025.00.01", "1",
                kInterfaceNumber);
  Environment* env = CreateEnvironment(argc, argv);
  if (!env) return 0;
  EnvAddRcsObj(CommonMessageTable, kMsgClassExe);
  EnvAddRcsObj(OwnMessageTable, kMsgClassActive);
  env->taxpayerWindow = -1;
  // With four or more arguments the first one is the data folder and the
  // program menu opens at once; the user still logs in.
  const bool withArguments = argc >= 5;

  bool first = true;
  int pass;
  while ((pass = UserInterfacePass(env, first, withArguments)) == 1) first = false;
  Desktop.resizePending = 0;
  if (pass < 0) {
    DeleteEnvironment();
    return 0;
  }

  Free_Enip_Module();
  ChangeDir(&env->startupDir, kSiteEnd, 0);
  ErrLogMessage(kLogNoText, kLcKoniec, nullptr);
  DeleteEnvironment();
  return 0;
}
