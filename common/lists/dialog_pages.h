// The dialog text pages of the running module: a text resource of lines
// separated by CR LF, which option dialogs lay out as label controls; and
// the small data-entry dialogs of the lists.
#pragma once
#include <string>
#include <vector>

#include "env/program/environment.h"

// The page's lines, each cut to `width` characters, at most `maxLines` of
// them (a missing resource gives none).
std::vector<std::string> DialogPageLines(ResourceIdFunc page, int maxLines, int width);

struct WigetDefinition;
// Runs a small dialog of a list in a window of the data-entry style with the
// F2 hint, and frees the controls; the closing key (kDlgAccepted, Enter on
// the last control, or Esc).  `options` are ActivateWindow's (the default:
// no questions).
int RunListDialog(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                  int options = 1);

// Runs a paged form of controls (PgUp and PgDn between its pages) in a
// window of the data-entry style with the F2 "Zapisz" hint and the given
// second hint (key and text, none when null); the table is not freed.  The
// closing key: kDlgAccepted on F2, else the key that left it.
int RunFormWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                  const char* hintKey = nullptr, const char* hintText = nullptr);
// Runs an options window (the options style; rows and columns with the
// frame) with the F2 "Zapisz" hint, no questions and Enter on the last
// control staying, and frees the controls.  The closing key: kDlgAccepted
// on F2, else Esc.
int RunOptionsDialog(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls);
// Marks every control of the table to be drawn again (after a
// recomputation changed the values they show).
void RedrawAllWigets(WigetDefinition* controls);
