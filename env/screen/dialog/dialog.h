// The dialog engine: ActivateWindow runs the controls of a dialog window
// (dialog_controls.h) page by page, one control at a time in an edit field,
// checks each control as it is left, and ends when the dialog is accepted
// with F2 (or Enter on the last control) or abandoned with Esc.  Features take
// part through the control routines, which receive events at fixed points,
// and through a key routine that sees every key.
#pragma once
#include <cstdint>

#include "env/screen/dialog/dialog_controls.h"

// Options of ActivateWindow.
enum : int {
  kDlgNoQuestions = 0x01,    // no questions on Esc and F2
  kDlgViewOnly = 0x02,       // no control is entered
  kDlgAskContinue = 0x04,    // F2 also asks "Czy kontynuować ?"
  kDlgEnterStays = 0x08,     // Enter on the last control does not accept
};

// Results of ActivateWindow.
enum : int { kDlgAccepted = 0x3C00, kDlgCancelled = 27 };

// Runs the dialog on a window defined by a dialog window style (which gave it
// its controls, user value and attribute table); first control or null.
// 15360 when accepted, 27 when left with Esc.
int ActivateWindow(int window, WigetDefinition* first, DialogKeyRoutine keyRoutine, int options);
// Stores the control's current value again so that its checks run (only a
// control being edited or never stored; hidden controls count as valid).
// With a window: without the "stored" event; a failing control becomes the
// dialog's next control; 1 failed, 0 valid.  Without: 1 valid, 0 failed.
int CaseValidateWiget(WigetDefinition* control, int window);
