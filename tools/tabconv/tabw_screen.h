// The converter's screens: its window with the output lines, the dialog of
// the conversion's parameters and the program's main part, which runs them
// on the text screen again after every resize of the terminal.
#pragma once

// What the user chose, kept over the passes of the screens.
struct TabwParameters {
  int year = 2024;          // the from-year Y
  char catalogue[2] = "N";  // 'T': the firm folders of the catalogue too
};

// The converter window (28 x 80 at the default position), shown and
// current; its handle, or -1.
int OpenConverterWindow();
// A text of the output in a colour on the blue background: on a new line
// (the window scrolls once its last row is reached) or after the cursor.
void TabwWrite(const char* text, int colour, bool newLine);

// Answers of the parameters dialog.
enum : int { kTabwEnd = 0, kTabwConvert = 1, kTabwResized = 2 };
// Runs the dialog "Parametry konwersji" over the values until they are
// accepted (Enter or F2), the user ends the program (Esc and yes), or the
// terminal was resized.
int TabwParametersDialog(TabwParameters* parameters);

// The whole life of the program; the process's exit code.
int Q5TabwRun(int argc, char** argv);
