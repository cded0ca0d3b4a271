/*
 * Runs the window of the program's main options on a private copy, so that leaving it without
 * accepting changes nothing. TakeOptions gathers the values from MainOptions and the environment,
 * DefineControls binds them to controls, and PutOptions writes them back on acceptance, after
 * which they are applied, saved and loaded again. The control routines reach the running window
 * through two file-level pointers, which GlobalOptionsWindow sets before the controls are defined
 * and restores afterwards. A question for the working date may follow, depending on the option's
 * value before the window opened.
 */
#include "main/global_options.h"

#include <cstring>

#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "main/desktop.h"
#include "main/users/login.h"

namespace {

constexpr unsigned kMsgIllegalYear = 20125;  // "Nielegalny rok !"
int GlobalOptionsPage() { return 94; }       // labels of rows 1 to 20

constexpr int kTextLength = 34;
constexpr int kValueColumn = 43;

// What the window edits: copies of the options, written back on F2.
struct OptionsCopy {
  // A new option needs a member here, a line in both TakeOptions and PutOptions, a control in
  // DefineControls and room in kControlCount.
  int32_t workingYear;                    // 3
  char tabuInCurrentDir;                  // 75
  char archiveDir[kTextLength + 1];       // 29
  char sharedDir[kTextLength + 1];        // 30
  char sharedContractorsDir[kTextLength + 1];  // 72
  char printSettingsDir[kTextLength + 1]; // 64
  char sharedContractors;                 // 71
  char askConfirmations;                  // 2
  char colourScheme;                      // 1
  // Lives only in the window: ColourVariantControl sets it on load from colourScheme, and
  // PutOptions does not write it.
  int32_t colourItem;                     // the list item of option 1
  int32_t screenFont;                     // 16
  int32_t screenSaverMinutes;             // 5
  char screenLockPassword;                // 25
  char usageHistoryOn;                    // 26
  char checkNip;                          // 31
  char checkNipOnline;                    // 73
  char checkPesel;                        // 32
  char dateFromClock;                     // 27
  char printFilesInProgramDir;            // 52
  char formatJpkFileNames;                // 74
  char checkLedgerNumbers;                // 81
  char noStretchBlt;                      // 82
};

// The window being run (one at a time), for its control routines.
OptionsCopy* g_copy = nullptr;
// Null while no window runs; the control routines test for that before using either pointer.
WigetDefinition* g_controls = nullptr;

const CodeListEntry kColourVariants[] = {{"1. Domyślny"_cp, 1}, {"2. Mono    ", 2}, {nullptr, 0}};
// The stored value is one less than the number in the label: "3. Mała" stores 2. The null entry
// ends the list.
const CodeListEntry kScreenFonts[] = {
    {"1. Pogrubiona   8x16", 0}, {"2. Wysoka       8x16", 1}, {"3. Mała         8x16"_cp, 2},
    {"4. Zagęszczona  8x13"_cp, 3}, {"5. Średnia     10x20"_cp, 4}, {"6. Duża        12x24"_cp, 5},
    {nullptr, 0},
};

// A text option into a copy buffer: at most 34 characters, blank padded.
void CopyText(char* to, const char* from, std::size_t fromSize) {
  // The scan stops at the source's size or at 34, whichever is smaller, so an unterminated source
  // is not read past its end. "C:\ARCH" gives 7 characters followed by 27 blanks.
  std::size_t n = strnlen(from, fromSize < kTextLength ? fromSize : kTextLength);
  std::memcpy(to, from, n);
  std::memset(to + n, ' ', kTextLength - n);
  to[kTextLength] = 0;
}

OptionsCopy TakeOptions() {
  const Environment* env = EnvCurrent();
  // Starts zeroed, so colourItem is 0, which matches no list entry, until the control is loaded.
  OptionsCopy c{};
  c.workingYear = MainOptions.workingYear;
  c.tabuInCurrentDir = static_cast<char>(env->tabuInCurrentDir);
  CopyText(c.archiveDir, MainOptions.archiveDir, sizeof MainOptions.archiveDir);
  CopyText(c.sharedDir, env->sharedDir, sizeof env->sharedDir);
  CopyText(c.sharedContractorsDir, MainOptions.sharedContractorsDir, sizeof MainOptions.sharedContractorsDir);
  CopyText(c.printSettingsDir, env->printSettingsDir, sizeof env->printSettingsDir);
  c.sharedContractors = MainOptions.sharedContractors;
  c.askConfirmations = static_cast<char>(env->askConfirmations);
  c.colourScheme = static_cast<char>(env->colourScheme);
  c.screenFont = MainOptions.screenFont;
  c.screenSaverMinutes = MainOptions.screenSaverMinutes;
  c.screenLockPassword = static_cast<char>(env->screenLockPassword);
  c.usageHistoryOn = static_cast<char>(env->usageHistoryOn);
  c.checkNip = MainOptions.checkNip;
  c.checkNipOnline = MainOptions.checkNipOnline;
  c.checkPesel = MainOptions.checkPesel;
  c.dateFromClock = static_cast<char>(env->dateFromClock);
  c.printFilesInProgramDir = static_cast<char>(env->printFilesInProgramDir);
  c.formatJpkFileNames = MainOptions.formatJpkFileNames;
  c.checkLedgerNumbers = MainOptions.checkLedgerNumbers;
  c.noStretchBlt = static_cast<char>(env->noStretchBlt);
  return c;
}

// The reverse of TakeOptions, member for member; an option missing here would be edited and then
// lost.
void PutOptions(const OptionsCopy& c) {
  Environment* env = EnvCurrent();
  MainOptions.workingYear = c.workingYear;
  env->tabuInCurrentDir = static_cast<uint8_t>(c.tabuInCurrentDir);
  // Copies the whole 35 bytes, blanks and terminator included, so each of the four targets must be
  // at least that large. The folders end up padded with blanks, and their readers must allow for
  // that.
  std::memcpy(MainOptions.archiveDir, c.archiveDir, sizeof c.archiveDir);
  std::memcpy(env->sharedDir, c.sharedDir, sizeof c.sharedDir);
  std::memcpy(MainOptions.sharedContractorsDir, c.sharedContractorsDir, sizeof c.sharedContractorsDir);
  std::memcpy(env->printSettingsDir, c.printSettingsDir, sizeof c.printSettingsDir);
  MainOptions.sharedContractors = c.sharedContractors;
  env->askConfirmations = static_cast<uint8_t>(c.askConfirmations);
  env->colourScheme = static_cast<uint8_t>(c.colourScheme);
  MainOptions.screenFont = c.screenFont;
  MainOptions.screenSaverMinutes = c.screenSaverMinutes;
  env->screenLockPassword = static_cast<uint8_t>(c.screenLockPassword);
  env->usageHistoryOn = static_cast<uint8_t>(c.usageHistoryOn);
  MainOptions.checkNip = c.checkNip;
  MainOptions.checkNipOnline = c.checkNipOnline;
  MainOptions.checkPesel = c.checkPesel;
  env->dateFromClock = static_cast<uint8_t>(c.dateFromClock);
  env->printFilesInProgramDir = static_cast<uint8_t>(c.printFilesInProgramDir);
  MainOptions.formatJpkFileNames = c.formatJpkFileNames;
  MainOptions.checkLedgerNumbers = c.checkLedgerNumbers;
  env->noStretchBlt = static_cast<uint8_t>(c.noStretchBlt);
}

// The controls of the window, in the order the cursor goes through them.
void DefineControls(OptionsCopy* c) {
  const int col = kValueColumn;
  // This text block paints the labels of rows 1 to 20 from a page, so those rows define just their
  // values; rows 21 to 23 bring labels of their own.
  DefineWigetEx(1, 0, reinterpret_cast<const void*>(&GlobalOptionsPage), 0, kWigetTextBlock);
  DefineWigetEx(1, col, &c->workingYear, 0, kWigetNumber | WigetWidth(4))->routine = ValidOptionsYear;
  DefineWigetEx(2, col, &c->tabuInCurrentDir, 0, kWigetSwitch)->routine = SeparatePrintSettingsControl;
  DefineWigetEx(4, col, c->archiveDir, kTextLength, kWigetText);
  DefineWigetEx(5, col, c->sharedDir, kTextLength, kWigetText);
  DefineWigetEx(6, col, c->sharedContractorsDir, kTextLength, kWigetText);
  DefineWigetEx(7, col, c->printSettingsDir, kTextLength, kWigetText);
  DefineWigetEx(9, col, &c->sharedContractors, 0, kWigetSwitch);
  DefineWigetEx(10, col, &c->askConfirmations, 0, kWigetSwitch);
  // The list works with the numbers 1 and 2 while the option is a letter, so the control edits
  // colourItem and its routine converts both ways.
  DefineWigetEx(11, col, &c->colourItem, reinterpret_cast<intptr_t>(kColourVariants),
                kWigetCodeList | kWigetOwnBuffer)
      ->routine = ColourVariantControl;
  DefineWigetEx(12, col, &c->screenFont, reinterpret_cast<intptr_t>(kScreenFonts), kWigetCodeList);
  DefineWigetEx(13, col, &c->screenSaverMinutes, 0, kWigetSmall);
  DefineWigetEx(14, col, &c->screenLockPassword, 0, kWigetSwitch);
  DefineWigetEx(15, col, &c->usageHistoryOn, 0, kWigetSwitch);
  DefineWigetEx(16, col, &c->checkNip, 0, kWigetSwitch);
  DefineWigetEx(17, col, &c->checkNipOnline, 0, kWigetSwitch);
  DefineWigetEx(18, col, &c->checkPesel, 0, kWigetSwitch);
  DefineWigetEx(19, col, &c->dateFromClock, 0, kWigetSwitch);
  DefineWigetEx(20, col, &c->printFilesInProgramDir, 0, kWigetSwitch);
  DefineWigetEx(21, 0, "Formatować nazwy plików JPK? ............."_cp, 0, kWigetLabel);
  DefineWigetEx(21, col, &c->formatJpkFileNames, 0, kWigetSwitch);
  DefineWigetEx(22, 0, "Czy sprawdzać numery dokumentów w księdze?"_cp, 0, kWigetLabel);
  DefineWigetEx(22, col, &c->checkLedgerNumbers, 0, kWigetSwitch);
  DefineWigetEx(23, 0, "Czy wyłączyć funkcję StretchBlt?.........."_cp, 0, kWigetLabel);
  DefineWigetEx(23, col, &c->noStretchBlt, 0, kWigetSwitch);
}
// Sizes the control array: DefineControls makes 25 calls, which leaves one entry over. Raise it
// with each control added, or the definitions outgrow the memory taken for them.
constexpr int kControlCount = 26;

// The print-settings folder is entered only while the print settings are
// common to all firms.
void SetPrintSettingsFolderState(char separate) {
  if (!g_controls || !g_copy) return;
  // Finds the control by the address of the text it edits, so this must be the same buffer
  // DefineControls was given. 'T' disables the folder, any other letter enables it.
  StateOfWigetsBySrc_(kWsDisabled, separate == 'T', g_controls, g_copy->printSettingsDir, nullptr);
}

}  // namespace

int ValidOptionsYear(WigetEvent* event, WigetDefinition*, int32_t) {
  // Other events pass untouched. On validation both limits are themselves accepted, and a non-zero
  // result with the message refuses the year.
  if (event->code != kWeValidate) return 0;
  if (event->newLong < FirstWorkingYear() || event->newLong > LastWorkingYear()) {
    event->message = MSGID(kMsgIllegalYear);
    return 1;
  }
  return 0;
}

int SeparatePrintSettingsControl(WigetEvent* event, WigetDefinition* control, int32_t) {
  // Once the switch is stored the new letter comes with the event; on load it is read from the
  // control's source instead, so the folder has the right state before the user touches anything.
  if (event->code == kWeStored)
    SetPrintSettingsFolderState(static_cast<char>(event->newLong));
  else if (event->code == kWeLoad && control->source)
    SetPrintSettingsFolderState(*static_cast<const char*>(control->source));
  return 0;
}

int ColourVariantControl(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (!g_copy) return 0;
  if (event->code == kWeLoad) {
    // Any letter but 'T' shows as item 2, and writing back item 2 gives 'N'; a blank scheme
    // therefore becomes 'N' after an accepted edit.
    g_copy->colourItem = g_copy->colourScheme == 'T' ? 1 : 2;
  } else if (event->code == kWeWriteBack) {
    g_copy->colourScheme = WigetAsLong(control) == 2 ? 'N' : 'T';
    return 3;
  }
  return 0;
}

int GlobalOptionsWindow() {
  Environment* env = EnvCurrent();
  // Read before the window can change it: switching the option from 'N' to 'T' asks for no date
  // this time, and switching it off still does. Any value but 'N' counts as on.
  const bool dateFromClockBefore = env->dateFromClock != 'N';
  OptionsCopy copy = TakeOptions();
  const int bytes = kControlCount * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(static_cast<std::size_t>(bytes)));
  if (controls) {
    // The former pointers are kept and put back at the end, so a window started from within
    // another leaves the outer one's routines working.
    OptionsCopy* outerCopy = g_copy;
    WigetDefinition* outerControls = g_controls;
    // Both pointers must be set before any control is loaded; without the copy
    // ColourVariantControl returns at once and the colour item stays 0.
    g_copy = &copy;
    g_controls = controls;
    ResetWigetsDefinition(controls, bytes, 0);
    DefineControls(&copy);
    int window = DefineOpcjeGlobalneWindow(2, 0, 26, 80, "OPCJE GŁÓWNE"_cp, controls, 0);
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    // A window that could not be defined counts as cancelled, so the options stay as they were and
    // the cleanup below still runs.
    int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, 0) : kDlgCancelled;
    if (key == kDlgAccepted) {
      // Must come first: the font and the timer below take their values from MainOptions, and the
      // save has to find the new ones there.
      PutOptions(copy);
      ScreenSwitchFont(MainOptions.screenFont);
      ArmScreenSaverTimer(MainOptions.screenSaverMinutes);
      SaveMainOptions();
      LoadMainOptions();
    }
    remove_help_line();
    FreeWigets(controls);
    if (window >= 0) {
      w4deactivate(window);  // hidden first, so that the screen under it comes back
      w4close(window);
    }
    g_copy = outerCopy;
    g_controls = outerControls;
    // The memory goes last, after the window is closed and the pointers no longer lead to it.
    free_mem(&controls);
  }
  // Reached on acceptance, on cancelling and when no memory was available; the date question's
  // result then becomes the function's own.
  if (dateFromClockBefore) return AskWorkingDate();
  return 0;
}
