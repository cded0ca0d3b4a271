/*
 * Opens the two mark editors on fields of the current sales document and shows the key shortcuts
 * of a register in a window of its own. The marks are handed on to the shared editors, each with
 * the field it edits. The shortcut window picks a resource page by register and working year,
 * turns its lines into labels, waits for a key and puts the former window back.
 */
#include "modules/vat/positions/sales_marks.h"

#include <string>
#include <vector>

#include "common/cards/marks.h"
#include "common/lists/dialog_pages.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_fields.h"

namespace {

constexpr int kNewTextsYear = 2024;
constexpr int kTextWidth = 76;

struct ShortcutText {
  ResourceIdFunc page;
  int lines;
};

// The text of a register in the working year; no text for any other
// register.
ShortcutText ShortcutTextOf(int registerKind, int year) {
  bool recent = year >= kNewTextsYear;
  switch (registerKind) {
    case 3: return recent ? ShortcutText{VatResource<136>, 16} : ShortcutText{VatResource<137>, 16};
    case 1: return recent ? ShortcutText{VatResource<177>, 26} : ShortcutText{VatResource<162>, 25};
    case 2: return recent ? ShortcutText{VatResource<185>, 24} : ShortcutText{VatResource<162>, 25};
    default: return ShortcutText{nullptr, 0};
  }
}

}  // namespace

int GtuMarkingsDialog(int viewOnly) { return EditGtuMarksOf(SalesDoc(kSdNKK), 1, viewOnly); }

int EditSalesProcedureMarks(int viewOnly) { return EditProcedureMarksOf(SalesDoc(kSdNKV), 1, viewOnly); }

int ShortcutHelpWindow(int registerKind) {
  ShortcutText text = ShortcutTextOf(registerKind, EnvCurrent()->workingYear);
  std::vector<std::string> lines;
  if (text.page) lines = DialogPageLines(text.page, text.lines, kTextWidth);
  // The longest page asked for has 26 lines, so the labels fit in the 32 entries.
  WigetDefinition controls[32];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  for (std::size_t i = 0; i < lines.size(); ++i)
    DefineWigetEx(static_cast<int>(i), 0, lines[i].c_str(), 0, kWigetLabel);
  int previous = w4select(-1);
  int rows = static_cast<int>(lines.size()) + 2;
  int window = DefineWprowadzWindow(2, 1, rows, 78, "Skróty klawiszowe"_cp, controls, 0);
  // A window that could not be defined answers as Esc, and the labels are still freed below.
  int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgViewOnly) : kKeyEsc;
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  return key;
}
