// The dialog text pages of the running module: a text resource of lines
// separated by CR LF, which option dialogs lay out as label controls.
#pragma once
#include <string>
#include <vector>

#include "env/environment.h"

// The page's lines, each cut to `width` characters, at most `maxLines` of
// them (a missing resource gives none).
std::vector<std::string> DialogPageLines(ResourceIdFunc page, int maxLines, int width);
