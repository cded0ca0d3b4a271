// Dialog controls: the table of controls a dialog window shows (labels, text
// blocks, text, number, date and table-field entries, T/N switches, radio
// buttons, code lists, a folder list, nested groups and page breaks), the
// calls that build it, the value calls with their checks (the NRB and IBAN
// account checks among them) and the drawing of the controls.
//
// A control edits its source (a variable or a table field of the feature)
// directly, or, with the own-buffer option, keeps a working value of its own
// that is written back to the source only when the dialog is accepted.  The
// dialog itself is run by ActivateWindow (dialog.h).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "env/program/environment.h"
#include "env/screen/dialog/dialog_state.h"

struct CodeListEntry;
struct DbfField;
struct WigetDefinition;

// The width (bits 8-12; for texts bits 8-15) and decimals (bits 13-15)
// options.
constexpr uint32_t WigetWidth(int width) { return static_cast<uint32_t>(width & 0x1F) << 8; }
constexpr uint32_t WigetTextWidth(int width) { return static_cast<uint32_t>(width & 0xFF) << 8; }
constexpr uint32_t WigetDecimals(int decimals) { return static_cast<uint32_t>(decimals & 7) << 13; }

// Control types (low 8 bits of the type word) and options (the bits above
// it), in one set so that they combine.
enum : uint32_t {
  kWigetText = 0,          // text buffer; or a length up to 65534 (own buffer only)
  kWigetField = 1,         // the variable holding a DbfField (C, D or N)
  kWigetSmall = 2,         // int, width 2
  kWigetPage = 3,          // page break
  kWigetNumber = 4,        // int, width 6
  kWigetBlank = 5,         // empty area of the width in bits 8-12
  kWigetAmount = 6,        // double, width 11, 2 decimals
  kWigetTextBlock = 7,     // a ResourceIdFunc of a text resource, or a message id
  kWigetDate = 8,          // CCYYMMDD buffer
  kWigetGroup = 9,         // another control table, placed at the group's row and column
  kWigetCodeList = 10,     // int with a code from the code list (extra)
  kWigetCodeField = 11,    // coded table field
  kWigetSwitch = 12,       // 'T'/'N' char
  kWigetSwitchField = 13,  // 'T'/'N' at character `extra` of a table field
  kWigetRadio = 14,        // int of the group (first button); extra: the button's code
  kWigetRadioField = 15,   // table field of the group (first button)
  kWigetLabel = 16,        // message id or text
  kWigetFolders = 19,      // FolderList record
  kWigetTypeMask = 0xFF,
  // options
  kWigetSub1 = 1u << 16,         // long dates, grouped numbers, T/N as a box, code lists that do
                                 // not open their list, radio buttons a second space clears,
                                 // texts with inverted case
  kWigetPostal = 2u << 16,       // postal code "99-999"
  kWigetSecret = 3u << 16,       // hidden text, shown as '*'
  kWigetNrb = 4u << 16,          // NRB account number
  kWigetIban = 5u << 16,         // IBAN account number
  kWigetSubMask = 7u << 16,
  kWigetNotEmpty = 1u << 20,
  kWigetNotZero = 1u << 21,
  kWigetNotNegative = 1u << 22,
  kWigetWorkingYear = 1u << 23,  // dates: the working year; code lists: no warning for empty codes
  kWigetMonth = 1u << 24,
  kWigetOwnBuffer = 1u << 28,
  kWigetReadOnly = 1u << 29,
  kWigetFirstAttr = 1u << 30,
  kWigetSection = 1u << 31,      // target of Ctrl+Down and Ctrl+Up
};

// State bits.
enum : uint16_t {
  kWsEnd = 0x001,          // the last control of the table
  kWsEditing = 0x002,      // the value lives in the dialog's edit buffer
  kWsHidden = 0x004,
  kWsDisabled = 0x008,     // shown, never entered
  kWsEntered = 0x010,      // the current control
  kWsRedraw = 0x020,
  kWsValidating = 0x040,   // its own validation is running
  kWsStored = 0x080,       // a value has been stored
  kWsNoChecks = 0x100,     // store without checks and without change events
  kWsNoStoredEvent = 0x200,
  kWsRecheck = 0x400,      // errors are shown with the control's identity
  kWsSilent = 0x800,       // errors are not shown
};

// Event codes of the control routines.
enum : int16_t {
  kWeEntered = 1,      // the control became the current one
  kWeLeaving = 2,      // answer 2 keeps the control
  kWeValidate = 3,     // answer 1 refuses the new value (message in the event)
  kWeStored = 4,
  kWeChanged = 5,      // the stored value differs from the dialog's saved copy
  kWeLoad = 6,         // answer 3 skips loading from the source
  kWeWriteBack = 7,    // answer 3 skips writing an own value back on accept
  kWeKey = 8,          // answer 1 swallows the key; else the key in the event is used
  kWeDraw = 9,         // answers 4 (date), 6 and 7 (text) select a value in the event
  kWeEmpty = 11, kWeZero = 12, kWeNegative = 13, kWeMonthBad = 14, kWeYearBad = 15,
  kWeIbanBad = 16, kWeNrbBad = 17,
};

// The record of one event (cleared before it is raised).
struct WigetEvent {
  int16_t code;
  int32_t key;              // event 8: the key, which the routine may replace
  const char* message;      // events 3 and 11-17: text or message id to show (null: none)
  long newLong, oldLong;
  double newDouble, oldDouble;
  char date[9];             // the new value as CCYYMMDD (dates)
  char* text;               // the new value as text (texts), may be changed in event 3
  int32_t textLength;
};

// Receives the events of a control; the user value is the window's.
typedef int (*WigetRoutine)(WigetEvent* event, WigetDefinition* control, int32_t userValue);

union WigetOwnValue {
  char* text;               // own text buffer
  int32_t number;           // int, code, radio code
  double amount;
  char date[8];
  char tn;                  // 'T' or 'N'; for type 13 bytes[1] is the position
  unsigned char bytes[8];
};

struct WigetDefinition {
  uint32_t type;            // type and options
  uint16_t state;
  int16_t row, col;         // in the window (in a group: relative to the group)
  int16_t shownWidth;       // the width drawn last
  const void* source;       // what the control shows and edits, by type
  WigetOwnValue own;
  intptr_t extra;           // text length (0, 16), code list (10, 11), button code (14, 15),
                            // character position (13)
  WigetRoutine routine;     // set by the caller on the returned entry
  WigetRoutine second;      // called after the routine for the same events
  int32_t userValue;        // free for the caller's routines
  uint32_t labelAttr;       // low 4 bits: 0 the window's first attribute, n its attribute n - 1
  uint16_t copyPosition;    // in the dialog's saved copy; 65535 none
};

// The record of a folder list (type 19).
struct FolderListEntry {
  char name[256];           // program code page
  uint8_t attributes;       // kFolderIsDir for folders
};
enum : uint8_t { kFolderIsDir = 0x10 };
struct FolderList {
  int16_t width;            // shown width
  int16_t rows;             // rows shown
  int16_t top;              // first entry shown
  int16_t current;          // entry chosen
  int16_t count;            // entries listed (0: not listed yet)
  FolderListEntry* entries; // 512 entries, allocated by DefineWigetEx
  char path[256];           // the folder listed
};
enum { kFolderListCapacity = 512 };

// Makes the buffer the current control table, empty, with room for as many
// controls as fit in `bytes`; rows and columns given later are reduced by
// `base`.  Returns the buffer.
WigetDefinition* ResetWigetsDefinition(WigetDefinition* buffer, int bytes, int base);
// Appends a control and returns it; null when the table is full (error 52)
// or the type is refused (error 51).
WigetDefinition* DefineWigetEx(int row, int col, const void* source, intptr_t extra, uint32_t typeAndOptions);
// Frees what the controls allocated (own buffers, loaded text blocks, folder
// entries, nested groups).  0.
int FreeWigets(WigetDefinition* table);
// The first control whose source is `source` (page breaks skipped, groups
// searched), or null.
WigetDefinition* WigetBySource(WigetDefinition* table, const void* source);
// Sets (on != 0) or clears state bits of the controls up to a null; bits 0x1,
// 0x10 and 0x40 never change.  On the first radio button: the whole group.
void StateOfWigets_(unsigned bits, int on, WigetDefinition* control, ...);
// The same for the controls found by source, up to a null source.
void StateOfWigetsBySrc_(unsigned bits, int on, WigetDefinition* table, const void* source, ...);
// Makes the control the next one its running dialog moves to.
void WigetToEnter(WigetDefinition* control);

// The control's current value (the edit buffer while it is being edited).
long WigetAsLong(WigetDefinition* control);
double WigetAsDouble(WigetDefinition* control);
// CCYYMMDD into `date` (8 characters, no NUL); returns it.
char* WigetAsDate(WigetDefinition* control, char* date);
// A result string (QuickStr flags) of the text's length; null when refused.
const char* WigetAsQStr(WigetDefinition* control, unsigned flags);

// Check and store a value: 1 stored, 0 refused.
int WigetSetLong(WigetDefinition* control, long value);
int WigetSetDouble(WigetDefinition* control, double value);
int WigetSetDate(WigetDefinition* control, const char* date);
int WigetSetString(WigetDefinition* control, const char* text);

// Drawing modes of DisplayPageWigets.
enum : int {
  kDrawAll = 0x01,          // all controls (else those marked for redrawing)
  kDrawClearOld = 0x02,     // clear the old width first
  kDrawSource = 0x04,       // show the source even for own-buffer controls
  kDrawNoWarning = 0x08,    // no warning attribute for codes missing from the list
  kDrawHiddenOnly = 0x10,   // only hidden controls (their area is cleared)
};
// Draws the controls of the current page of `window` (-1: the current one;
// a page of -1 counts as page 0) in that window at the given offsets, and
// sets the window's page count.
void DisplayPageWigets(int window, WigetDefinition* table, int colOffset, int rowOffset, int mode);
// The window style of folder and disk dialogs (default row 10, column 14,
// 6 rows by 51 columns).  Its handle, or -1.
int DefineDiskWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* table,
                     int32_t userValue);

// ISO 7064 MOD 97-10 checks on the compact text: 26 digits of an NRB, or an
// IBAN (two letters, then the rest).  1 when the number passes.
int NrbValid(const char* compact);
int IbanValid(const char* compact);

// ---- shared with the dialog engine -----------------------------------------------------
// The slots of a table (page breaks and groups themselves left out); returns
// the number of pages.
int WigetFlatten(WigetDefinition* table, std::vector<WigetSlot>* slots);
uint32_t WigetTypeOf(const WigetDefinition* control);
DbfField* WigetFieldOf(const WigetDefinition* control);
// The first button of the control's radio group (the control itself for
// other types).
WigetDefinition* WigetRadioFirst(WigetDefinition* control);
bool WigetUsesOwn(const WigetDefinition* control);
int WigetTextLength(const WigetDefinition* control);
const CodeListEntry* WigetList(const WigetDefinition* control);
// The mask of an NRB or IBAN text control, else null.
const char* WigetMask(const WigetDefinition* control);
std::string WigetLay(const char* mask, std::string_view compact);
std::string WigetCompact(const char* mask, std::string_view laid);
// Width and decimals of a number (types 1 with N fields, 2, 4, 6).
void WigetNumberForm(const WigetDefinition* control, int* width, int* decimals);
bool WigetLongDate(const WigetDefinition* control);
// The picture a date control is typed and shown in: "DD-MM-CCYY" or "DD-MM/YY".
const char* WigetDatePicture(const WigetDefinition* control);
// Bytes of the saved copy: 0 for a control without a value (and for radio
// buttons after the first).
int WigetCopySize(const WigetDefinition* control);
// The source value, and the control's value in the same form.
std::string WigetSourceImage(const WigetDefinition* control);
std::string WigetValueImage(const WigetDefinition* control);
// The stored value (own or source), without errors and without the edit
// buffer.
long WigetStoredLong(const WigetDefinition* control);
double WigetStoredDouble(const WigetDefinition* control);
void WigetStoredDate(const WigetDefinition* control, char* date);
std::string WigetStoredText(const WigetDefinition* control);
// Raises an event on the control (its routine, then its second routine).
int WigetRaise(WigetDefinition* control, WigetEvent* event);
// Copies the source value into the own value, without checks.
void WigetLoadOwn(WigetDefinition* control);
// Stores the source value again through the WigetSet call of its kind, with
// `extraState` set for the time of the call; 1 stored, 0 refused.
int WigetReload(WigetDefinition* control, uint16_t extraState);
// Stores the control's current value again (see CaseValidateWiget).
int WigetRestore(WigetDefinition* control);
// Writes the own value back to the source.
void WigetWriteBack(WigetDefinition* control);
// Empties a text or C-field control (stored without checks).
void WigetEmpty(WigetDefinition* control);
// "WIGET(row,col), POLE(name)".
std::string WigetIdentity(const WigetDefinition* control);
// Shows a programming error of the control ("ERRCODE(code)").
void WigetProgError(const WigetDefinition* control, int code, const char* detail);
// The window user value of the window that holds the control (0 when none).
int32_t WigetUserValueOf(const WigetDefinition* control);
// The window whose control table holds the control, or -1.
int WigetWindowOf(const WigetDefinition* control);
// Lists a folder list's folder when it is not listed yet.
void WigetListFolder(FolderList* list);
