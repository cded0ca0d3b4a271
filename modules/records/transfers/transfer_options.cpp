// The payment orders' printing options "OPCJE PRZELEWÓW" (see
// transfer_register.h).
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/dialog_pages.h"
#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/shell/records_resources.h"
#include "modules/records/transfers/transfer_register.h"

namespace {

// Lets the user edit the printing options of payment orders in a window and saves them if
// accepted. Load copies the options from MainOptions into g_copies, the window's controls edit
// those copies, and Store writes them back before SaveMainOptions. Cancelling therefore leaves
// MainOptions unchanged. The validators read g_copies too, so that the allowed line length follows
// the box choice of the same section, ordinary or tax.
constexpr unsigned kMsgOutOfRange = 258;  // "Wartość poza zakresem !"
constexpr int kRows = 25, kColumns = 78;

// The null entry ends the list. The codes are the letters kept in the options.
const CodeListEntry kPaymentForms[] = {{"P. Przelew", 'P'}, {"W. Wpłata "_cp, 'W'}, {nullptr, 0}};

// The window's working copies of the options it shows.
struct Copies {
  char ordinaryForms, printAddresses, splitAccount, ordinaryBoxes, taxAsOrdinary, taxForms, taxBoxes, zusForms;
  // One character and its terminator, since the text control works on a string.
  char frame[2];
  int32_t ordinaryParts, frameCount, ordinaryLine, taxParts, taxLine;
  // Payment forms are held as 32-bit values for the code-list control and narrowed to a char again
  // in Store.
  int32_t ordinaryPayment, taxPayment, zusPayment;
};
// Static, because the check routines receive no pointer to the copies; Load refills it each time
// the window opens.
Copies g_copies;

// The line length fits the paired boxes' choice: 24 to 27 with boxes, 48
// to 54 without.
bool LineFits(long length, char boxes) {
  return boxes == 'T' ? length >= 24 && length <= 27 : length >= 48 && length <= 54;
}
int32_t LineShown(int32_t length, char boxes) {
  // A stored length that does not fit the box choice is replaced by the upper limit for display:
  // 54 with boxes becomes 27, and 27 without boxes becomes 54. A fitting length such as 25 with
  // boxes is kept.
  if (LineFits(length, boxes)) return length;
  return boxes == 'T' ? 27 : 54;
}

int Refuse(WigetEvent* e) {
  // The message goes into the event and the result 1 rejects the value.
  e->message = MSGID(kMsgOutOfRange);
  return 1;
}
int CheckParts(WigetEvent* e, WigetDefinition*, int32_t) {
  // Only the validation event is examined, and other events pass with 0. The form may have 2 or 4
  // parts, so 3 is refused.
  if (e->code == kWeValidate && e->newLong != 2 && e->newLong != 4) return Refuse(e);
  return 0;
}
int CheckOrdinaryLine(WigetEvent* e, WigetDefinition*, int32_t) {
  // The limits come from the box switch in the working copies, not from the saved options. With
  // boxes 'T' a length of 30 is refused; without them it must be 48 to 54.
  if (e->code == kWeValidate && !LineFits(e->newLong, g_copies.ordinaryBoxes)) return Refuse(e);
  return 0;
}
int CheckTaxLine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && !LineFits(e->newLong, g_copies.taxBoxes)) return Refuse(e);
  return 0;
}

void Load() {
  const MainOptionsRecord& m = MainOptions;
  Copies& c = g_copies;
  c.ordinaryForms = m.transferPrePrintedForms;
  c.ordinaryParts = m.transferFormParts;
  // Anything but 'W' is shown as 'P', so the code list starts on one of its own entries. Accepting
  // the window then stores that normalised letter.
  c.ordinaryPayment = m.transferPaymentForm == 'W' ? 'W' : 'P';
  c.printAddresses = m.transferPrintAddresses;
  // A zero character would make the string empty, so a space stands in for it; Store applies the
  // same rule on the way back.
  c.frame[0] = m.transferAmountFrameChar ? m.transferAmountFrameChar : ' ';
  c.frame[1] = 0;
  c.frameCount = m.transferAmountFrameCount;
  c.splitAccount = m.transferSplitAccount;
  c.ordinaryBoxes = m.transferSeparateBoxes;
  c.ordinaryLine = LineShown(m.transferLineLength, m.transferSeparateBoxes);
  c.taxAsOrdinary = m.taxTransferAsOrdinary;
  c.taxForms = m.taxTransferPrePrintedForms;
  c.taxParts = m.taxTransferFormParts;
  c.taxPayment = m.taxTransferPaymentForm == 'W' ? 'W' : 'P';
  c.taxBoxes = m.taxTransferSeparateBoxes;
  c.taxLine = LineShown(m.taxTransferLineLength, m.taxTransferSeparateBoxes);
  c.zusForms = m.zusTransferPrePrintedForms;
  c.zusPayment = m.zusTransferPaymentForm == 'W' ? 'W' : 'P';
}

void Store() {
  MainOptionsRecord& m = MainOptions;
  const Copies& c = g_copies;
  // Must stay the mirror of Load: an option added to one and not the other would be lost or
  // overwritten with an old copy.
  m.transferPrePrintedForms = c.ordinaryForms;
  m.transferFormParts = c.ordinaryParts;
  m.transferPaymentForm = static_cast<char>(c.ordinaryPayment);
  m.transferPrintAddresses = c.printAddresses;
  m.transferAmountFrameChar = c.frame[0] ? c.frame[0] : ' ';
  m.transferAmountFrameCount = c.frameCount;
  m.transferSplitAccount = c.splitAccount;
  m.transferSeparateBoxes = c.ordinaryBoxes;
  m.transferLineLength = c.ordinaryLine;
  m.taxTransferAsOrdinary = c.taxAsOrdinary;
  m.taxTransferPrePrintedForms = c.taxForms;
  m.taxTransferFormParts = c.taxParts;
  m.taxTransferPaymentForm = static_cast<char>(c.taxPayment);
  m.taxTransferSeparateBoxes = c.taxBoxes;
  m.taxTransferLineLength = c.taxLine;
  m.zusTransferPrePrintedForms = c.zusForms;
  m.zusTransferPaymentForm = static_cast<char>(c.zusPayment);
}

}  // namespace

int TransferOptionsWindow() {
  // Runs before the controls are defined, since they are bound to the addresses of the copies.
  Load();
  const std::vector<std::string> lines = DialogPageLines(TransferOptionsPage, kRows, kColumns);
  // Labels and value controls share this array. With 25 label rows and the 17 controls below, 42
  // of its 49 places are taken, so added controls must fit the remaining seven.
  WigetDefinition controls[kRows + 24];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  // The index in the list is the screen row, so blank rows are skipped without shifting the labels
  // after them.
  for (std::size_t row = 0; row < lines.size(); ++row)
    if (!lines[row].empty()) DefineWigetEx(static_cast<int>(row), 0, lines[row].c_str(), 0, kWigetLabel);
  Copies& c = g_copies;
  auto sw = [](int row, int col, char* value) { DefineWigetEx(row, col, value, 0, kWigetSwitch); };
  auto number = [](int row, int col, int32_t* value, WigetRoutine check) {
    // The check routine is attached only when a control was returned; null as the routine means no
    // extra check, as for the frame count.
    if (WigetDefinition* w = DefineWigetEx(row, col, value, 0, kWigetNumber | WigetWidth(2))) w->routine = check;
  };
  auto payment = [](int row, int col, int32_t* value) {
    DefineWigetEx(row, col, value, reinterpret_cast<intptr_t>(kPaymentForms), kWigetCodeList);
  };
  // Rows and columns have to match the label page, because labels and values are placed
  // independently.
  sw(2, 49, &c.ordinaryForms);
  number(3, 49, &c.ordinaryParts, CheckParts);
  payment(4, 49, &c.ordinaryPayment);
  sw(5, 49, &c.printAddresses);
  DefineWigetEx(6, 49, c.frame, 1, kWigetText);
  number(7, 49, &c.frameCount, nullptr);
  sw(8, 49, &c.splitAccount);
  sw(9, 70, &c.ordinaryBoxes);
  number(10, 70, &c.ordinaryLine, CheckOrdinaryLine);
  sw(14, 49, &c.taxAsOrdinary);
  sw(15, 49, &c.taxForms);
  number(16, 49, &c.taxParts, CheckParts);
  payment(17, 49, &c.taxPayment);
  sw(18, 70, &c.taxBoxes);
  number(19, 70, &c.taxLine, CheckTaxLine);
  sw(23, 49, &c.zusForms);
  payment(24, 49, &c.zusPayment);

  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  const int window = DefineOpcjeGlobalneWindow(2, 0, 27, 80, "OPCJE PRZELEWÓW"_cp, controls, 0);
  // A window that could not be opened counts as cancelled, so nothing is stored, while the help
  // line and the controls are still cleaned up below.
  const int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays)
                              : kDlgCancelled;
  if (key == kDlgAccepted) {
    // The copies must reach MainOptions before the save, or the old values would be written out.
    Store();
    SaveMainOptions();
  }
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  remove_fun_help("F2");
  remove_help_line();
  // Comes after the window is closed, as the window was built on these controls.
  FreeWigets(controls);
  return 0;
}
