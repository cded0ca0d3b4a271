// The system's own message box, for errors before the text screen exists.
// Here: the text on standard error (the terminal is not in screen mode yet).
#pragma once

namespace platform {
// caption and text in UTF-8.
void SystemBox(const char* caption, const char* text);
}  // namespace platform
