// The state of a running dialog that the dialog engine (dialog.h) and the
// controls (dialog_controls.h) share: the running dialogs, innermost last,
// each with its controls' slots and its edit field. The engine makes and
// runs a dialog; a control finds the dialog that holds it here and tells it
// what the control's routines did.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "env/screen/dialog/typing.h"

struct WigetDefinition;

// Sees every key read: (key, current page, the window's user value).
typedef int (*DialogKeyRoutine)(int key, int page, int32_t userValue);

// One control of a table as the dialog sees it: nested groups flattened,
// with the offsets of their groups and the page the control stands on (-1 on
// a hidden page).
struct WigetSlot {
  WigetDefinition* control;
  int row, col;          // offsets of the enclosing groups
  int page;
  bool hidden;           // an enclosing group is hidden
};

// How the edit field of the current control takes keys.
enum class DialogEdit { kText, kNumber, kDate, kSwitch, kCode, kRadio, kFolder };

struct DialogState {
  int window = -1;
  WigetDefinition* table = nullptr;
  WigetDefinition* current = nullptr;
  WigetDefinition* next = nullptr;
  bool errorFlag = false;
  bool viewMode = false;
  int navKey = 0;
  bool done = false;
  int result = 27;           // kDlgCancelled until accepted
  uint16_t changeFlags = 0;   // bit 0 a routine saw event 2, 4, 5 or 8; bit 1 silent re-check
  bool loaded = false;
  std::string saved;          // each control's last known source value at its copy position
  int options = 0;
  DialogKeyRoutine keyRoutine = nullptr;
  std::vector<WigetSlot> slots;
  int pages = 1;
  bool codeListEsc = false;
  // The arrow key that made the current control current (0: another way).
  int reachedBy = 0;
  // The edit field.
  DialogEdit kind = DialogEdit::kText;
  int row = 0, col = 0;       // on the window
  int shown = 0;              // shown width
  int first = 0;              // first shown position
  int length = 0;
  int decimals = 0;
  int pos = 0;
  bool firstKey = true;
  std::string buffer;         // the text being typed
  std::string fixed;          // per position: 0 editable, else the fixed character
  std::string allow;          // per position: 'X' any, '9' digit, 'A' letter, 'D' digit or blank,
                              // '#' number characters, 'T' T/N
  WholeNumberTyping whole;    // the fraction typed into a number without decimals
  DateTyping date;            // the positions of a date typed since the control was entered
  // The runner's edit field, which a control changed by its own routines
  // (a value stored, a check failed) has refilled from its value.
  void (*refillEdit)(DialogState& dialog) = nullptr;
  int (*firstEditable)(const DialogState& dialog) = nullptr;
};

// The running dialogs, the innermost last.
std::vector<DialogState*>& RunningDialogs();
// The running dialog that holds the control (innermost first), or null.
DialogState* DialogHolding(const WigetDefinition* control);
// The window of a running dialog.
int DialogWindow(const DialogState* dialog);
// After a value was stored: refills the edit buffer when the control is the
// current one, and compares the control with the saved copy (copying its
// source value in).  Returns 1 when the value differed from the saved copy.
int DialogAfterStore(DialogState* dialog, WigetDefinition* control);
// A check of the control failed and was shown: the next typed character
// replaces the content.
void DialogNoteError(DialogState* dialog, WigetDefinition* control);
// The edit buffer of the control when it is the dialog's current control, or
// null.
const char* DialogEditBuffer(const DialogState* dialog, const WigetDefinition* control);
// True when the control is the dialog's current control and its edit buffer
// holds a date typed in part or past the end of the control (DateTyping),
// which is refused whole.
bool DialogDateNotWhole(const DialogState* dialog, const WigetDefinition* control);
// The box of an illegal date for such a date (DateTyping::Refuse).
void DialogRefuseDate(DialogState* dialog, const WigetDefinition* control);
// Notes that a control routine received event 2, 4, 5 or 8.
void DialogNoteRoutineEvent(DialogState* dialog);
// Makes the control the next one.
void DialogSetNext(DialogState* dialog, WigetDefinition* control);
