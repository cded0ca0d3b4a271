// The dialog text pages of the running module: a text resource of lines
// separated by CR LF, which option dialogs lay out as label controls; and
// the small data-entry dialogs of the lists.
#pragma once
#include <string>
#include <vector>

#include "env/environment.h"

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
