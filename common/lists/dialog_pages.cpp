#include "common/lists/dialog_pages.h"

#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"
#include "env/text/msgtab.h"

std::vector<std::string> DialogPageLines(ResourceIdFunc page, int maxLines, int width) {
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, page(), &size);
  std::string text = data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size() && lines.size() < static_cast<std::size_t>(maxLines)) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<std::size_t>(width)) line.resize(static_cast<std::size_t>(width));
    lines.push_back(line);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

int RunListDialog(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls, int options) {
  int window = DefineWprowadzWindow(row, col, rows, cols, title, controls, 0);
  if (window < 0) {
    FreeWigets(controls);
    return kKeyEsc;
  }
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  int key = ActivateWindow(window, nullptr, nullptr, options);
  remove_help_line();
  FreeWigets(controls);
  w4deactivate(window);
  w4close(window);
  return key;
}

int RunFormWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                  const char* hintKey, const char* hintText) {
  const int remembered = w4select(-1);
  const int window = DefineWprowadzWindow(row, col, rows, cols, title, controls, 0);
  int key = kKeyEsc;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    if (hintKey) set_fun_help(hintKey, hintText ? hintText : "", 2);
    key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }
  w4select(remembered);
  return key;
}

int RunOptionsDialog(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls) {
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  const int window = DefineOpcjeWindow(row, col, rows, cols, title, controls, 0, 0);
  const int key =
      window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays) : kDlgCancelled;
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  remove_help_line();
  FreeWigets(controls);
  return key;
}

void RedrawAllWigets(WigetDefinition* controls) {
  if (!controls) return;
  for (WigetDefinition* c = controls;; ++c) {
    c->state |= kWsRedraw;
    if (c->state & kWsEnd) break;
  }
}
