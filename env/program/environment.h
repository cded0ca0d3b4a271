// The environment record: the one process-wide record of the suite, owned by
// the environment library.  The main program creates and deletes it; every
// module receives it as the first argument of its entry.
#pragma once
#include <cstdint>

#include "env/dbf/engine_settings.h"
#include "env/text/resource_dir.h"

// A text argument: wherever a text is expected, a value from 1 to 65534 is a
// message id standing for the text (see msgtab.h).
inline const char* MSGID(unsigned id) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(id)); }
inline bool IsMessageId(const char* p) {
  auto v = reinterpret_cast<uintptr_t>(p);
  return v >= 1 && v <= 65534;
}

// Split flags of a DirRecord: which parts the path had.
enum : uint32_t {
  kSplitDrive = 0x10,
  kSplitDirectory = 0x08,
  kSplitName = 0x04,
  kSplitExtension = 0x02,
  kSplitWildcards = 0x01,
};

// One folder (or file path), split into its parts.  On this platform
// `drive` stays empty and `directory` holds the path with '/' separators.
struct DirRecord {
  char drive[3];
  char directory[256];
  char name[256];
  char extension[256];
  uint32_t splitFlags;
};

// A registered message table (up to five in the environment).
typedef int (*ResourceIdFunc)();
struct ResourceSlot {
  ResourceIdFunc idFunc;       // empty slot when null
  uint16_t cls;                // 1 the library's own, 2 the executable's, 3 the active instance's
  uint16_t size;               // size of the cached copy, filled on first use
  unsigned char* cache;        // cached copy, owned by the slot
};

// Header of the result-string ring (see qstr.h).
struct QStrRing {
  char* base;
  char* writePos;
  int16_t bytesLeft;
  int16_t sinceWrap;
};

// One timer slot (see modules.h).
typedef void (*TimerRoutine)(int32_t value);
struct TimerSlot {
  uint8_t kind;                // 1 idle timer, 0 periodic
  uint8_t busy;
  TimerRoutine routine;        // free slot when null
  int32_t value;
  int32_t period;              // milliseconds
  int64_t dueAt;               // next tick, monotonic milliseconds
};

// One hot-key entry, indexed by the scan code of a key code.
typedef int (*HotKeyHandler)(int scanCode, int arg);
struct HotKeyEntry {
  HotKeyHandler handler;
  uint8_t busy;
};

// Reads a key for the active menu (called with no argument).
typedef int (*MenuKeyRoutine)();
typedef int (*TabuPrintRoutine)(void*);

enum { kMessageSlots = 5, kTimerSlots = 10, kHotKeys = 144, kRightsBytes = 2000, kQStrRingSize = 8192 };

struct Environment {
  EngineSettings engineSettings;
  int32_t keyboardMode;
  int32_t workingYear;
  int32_t windowWidth, windowHeight;
  int32_t clientWidth, clientHeight;
  int32_t frameWidth, frameHeight;
  int32_t marginX, marginY;
  uint8_t windowShown;
  MenuKeyRoutine menuKeyRoutine;
  TabuPrintRoutine tabuPrintCallback;
  int32_t activeMenuItem;
  int32_t keyCounter;
  int32_t lastKey;
  int32_t fieldKeyCount;
  int32_t messageWindow;
  int32_t statusWindow;
  DirRecord* currentDir;
  int32_t userRecNo;
  char userName[16];
  char userPassword[10];
  char firstUserPassword[10];
  unsigned char* rightsTable;
  int32_t lastCodedChoice;
  int32_t badDeleteFlagAction;
  int32_t reportedMemory;
  int32_t envTimerId;
  int32_t tabuPrintStarted;
  int32_t copiesLeft;
  uint8_t printZeroAmounts;
  uint8_t keyboardFlag;
  uint8_t rememberCodedChoice;
  uint8_t calculatorPasteNext;
  int32_t cursorRow, cursorCol;
  char workingDate[9];
  uint8_t askConfirmations;
  uint8_t dateFromClock;
  uint8_t printFilesInProgramDir;
  uint8_t usageHistoryOn;
  uint8_t screenLockPassword;
  uint8_t colourScheme;
  int32_t cashRegisterModel;
  int32_t cashRegisterPort;
  int32_t fiscalPrinterError;
  uint8_t fiscalTestFile;
  uint8_t cashRegisterLog;
  uint8_t stockCashOption;
  uint8_t tabuInCurrentDir;
  char sharedDir[35];
  char printSettingsDir[35];
  char firmName1[80];
  char firmName2[80];
  char firmNip[14];
  int32_t taxpayerWindow;
  int32_t stockTextState;
  uint8_t noStretchBlt;
  const uint16_t* nationalLetterTable;
  const uint16_t* codePageTable;
  ResourceSlot messageTables[kMessageSlots];
  QStrRing qstrRing;
  TimerSlot timers[kTimerSlots];
  DirRecord programDir;
  DirRecord startupDir;
  DirRecord dataDir;
  HotKeyEntry hotKeys[kHotKeys];
  unsigned char glyphFont[12288];
  unsigned char definitionArena[6000];
  int32_t argc;
  char** argv;
  char stationOption[5];
  char extraOption[23];
  char operatorName[31];   // the logged-in user's full name (operator names table)
  // The data root: the folder of what the program keeps as data (users and
  // rights, the firm catalogue, station options, usage history, the error
  // log, layouts and settings, print files, firm folders named relatively).
  // The program folder (programDir) only holds what ships with the program.
  DirRecord dataRootDir;
};

// The interface number every module entry must be called with.
enum { kInterfaceNumber = 91 };

// Data exports: the main window and the active resource instance (the
// resources of the main program, or of the module that is running).
extern void* MainHWND;
extern const ResourceDirectory* ActiveInstance;
// The environment library's own resources and the executable's (set by the
// program that links the library, before CreateEnvironment).
extern const ResourceDirectory* EnvInstance;
extern const ResourceDirectory* ExecutableInstance;

Environment* CreateEnvironment(int argc, char** argv);
void DeleteEnvironment();
// The current environment (nullptr before CreateEnvironment).
Environment* EnvCurrent();
// Full path of the running program's file.
const char* EnvGetProgramPath();
// Names the data root (a native absolute folder) before the error log and
// the environment are opened.  Unnamed, the data root is the program's own
// folder, as for tools and tests that keep their tables beside them.
void EnvChooseDataRoot(const char* folder);
// The data root's folder with its trailing separator.
const char* EnvGetDataRootPath();

// Fills a DirRecord from a path (file or folder).
void SplitPathInto(const char* path, DirRecord* rec);
// Joins drive and directory of a record into `out` (size bytes).
void JoinDriveDir(const DirRecord* rec, char* out, int size);

// The station option (first argument beginning "-#", cut to 4 characters,
// else "-#") and the extra option (first "-$" argument cut to 22, else "-$").
void TakeCommandOptions(int argc, char** argv, char station[5], char extra[23]);
