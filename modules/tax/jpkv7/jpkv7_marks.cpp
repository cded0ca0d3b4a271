// The GTU and procedure mark windows of a JPK_V7 row.
#include <cstring>
#include <string>

#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "modules/tax/jpkv7/jpkv7_browse.h"
#include "modules/tax/jpkv7/jpkv7_row.h"
#include "modules/tax/jpkv7/jpkv7_variants.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"

namespace {

// TaxResource takes the page number as a template argument, so a page known only at run time has
// to be matched to its instance here. A page without a case gives nullptr, and RunMarks then shows
// the switches without a text block.
ResourceIdFunc MarksPage(int id) {
  switch (id) {
    case 780: return TaxResource<780>;
    case 781: return TaxResource<781>;
    case 996: return TaxResource<996>;
    case 997: return TaxResource<997>;
    default: return nullptr;
  }
}

// The field the controls edit (they hold its variable).
DbfField* g_marks = nullptr;

// A window of one control per position of the field, on rows `firstRow`
// on; Esc puts the field back as it was.
int RunMarks(const char* title, int row, int col, int rows, int cols, int16_t field, int page, int firstRow,
             int boxCol, int count, int readOnly) {
  // Each control is handed the address of g_marks, not the field itself, so the pointer must sit
  // in a variable that stays valid while the window is up.
  g_marks = JpkRowField(field);
  if (!g_marks) return kKeyEsc;
  // The copy goes by length because the field's bytes lie inside the record buffer with no closing
  // zero.
  const std::string before(f4ptr(g_marks), f4len(g_marks));
  WigetDefinition controls[20];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  if (ResourceIdFunc text = MarksPage(page)) DefineWigetEx(0, 0, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
  // Control i edits character i of the field. `count` must not exceed the 20 entries of
  // `controls`.
  for (int i = 0; i < count; ++i) {
    uint32_t options = kWigetSwitchField | kWigetSub1;
    if (readOnly) options |= kWigetReadOnly;
    DefineWigetEx(firstRow + i, boxCol, &g_marks, i, options);
  }
  const int previous = w4select(-1);
  const int window = DefineWprowadzWindow(row, col, rows, cols, title, controls, 0);
  int key = kKeyEsc;
  if (window >= 0)
    key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays | (readOnly ? kDlgViewOnly : 0));
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  // The switches change the record buffer directly, so any key but acceptance has to write the old
  // bytes back.
  if (key != kDlgAccepted) std::memcpy(f4ptr(g_marks), before.data(), before.size());
  return key;
}

const JpkV7Variant* Edition() { return FindJpkV7Variant(EnvCurrent()->workingYear); }

}  // namespace

int EditJpkRowGtuMarks(int readOnly) {
  const JpkV7Variant* v = Edition();
  return RunMarks("OZNACZENIA TOWARÓW I USŁUG (GTU)"_cp, 4, 1, 18, 78, jpkf::OZN, v->gtuPage, 2, 5, kJpkGtuCount,
                  readOnly);
}

int EditJpkRowProcedureMarks(int readOnly) {
  const JpkV7Variant* v = Edition();
  // The constants are positions counted from 0, hence the 1 added to get a count.
  const int count = v->mppControl ? kJpkProcMpp + 1 : kJpkProcLastCommon + 1;
  return RunMarks("PROCEDURY", 4, 0, 17, 80, jpkf::PRO, v->procedurePage, 2, v->procedureColumn, count, readOnly);
}
