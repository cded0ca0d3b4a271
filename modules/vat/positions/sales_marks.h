// Two small windows of the registers: the GTU marks and the procedure marks
// of the current sales document, and the key shortcuts of a register.
#pragma once

// The thirteen GTU marks of the current sales document (characters 1 to 13
// of NKK, 'T' when set), toggled with the space bar unless `viewOnly`.  The
// caller writes the document.  The key that closed the window (F2 / 15360
// accepted; after Esc NKK is as it was).
int GtuMarkingsDialog(int viewOnly);
// The same for the procedure marks (characters 1 to 13 of NKV) in the
// window "PROCEDURY".
int EditSalesProcedureMarks(int viewOnly);

// "Skróty klawiszowe": the key shortcuts of register 3 (purchases), 1 (the
// basic sales register) or 2 (the auxiliary one) in the working year; any
// other register shows an empty window.  Waits for a key; the key.
int ShortcutHelpWindow(int registerKind);
