/*
 * Turns records of position, field and kind into controls of the current control table, and lets
 * field rules find those controls again by field name. Both directions meet at the address of the
 * field's slot: a control is defined with it as its source and later looked up by it. Lookup,
 * hiding and disabling go through a shared context pointer, so a page or state routine has to set
 * it first; the calls that read or change field values do not use that pointer here.
 */
#include "modules/tax/attachments/pages/page_fields.h"

#include <vector>

#include "common/cards/identifier_controls.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/windows.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/rows/row_fields.h"

namespace {

AttachmentContext* g_context = nullptr;


// Kinds without a case, such as text, short dates and the two NIP kinds, become plain fields; the
// NIP kinds get their check as a routine when they are placed.
uint32_t TypeOf(const AttachmentPageField& f) {
  switch (f.kind) {
    case kFieldRequired: return kWigetField | kWigetNotEmpty;
    case kFieldShown: return kWigetField | kWigetReadOnly;
    case kFieldAmount: case kFieldNumber: return kWigetField | kWigetNotNegative;
    case kFieldWhole: return kWigetField | kWigetNotNegative | WigetWidth(12) | WigetDecimals(0);
    case kFieldShownWhole: return kWigetField | kWigetReadOnly | WigetWidth(12) | WigetDecimals(0);
    case kFieldLongDate: return kWigetField | kWigetSub1;
    case kFieldYearDate: return kWigetField | kWigetSub1 | kWigetWorkingYear;
    case kFieldSwitch: return kWigetSwitchField;
    default: return kWigetField;
  }
}

}  // namespace

void UseAttachmentPagesContext(AttachmentContext* context) { g_context = context; }
AttachmentContext* AttachmentPagesContext() { return g_context; }

void StartAttachmentPage(int page, int (*text)()) {
  if (page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
}

WigetDefinition* PlaceAttachmentField(const AttachmentPageField& f) {
  DbfField** slot = AttachmentFieldSlot(f.field);
  if (!slot || !*slot) return nullptr;
  uint32_t type = TypeOf(f);
  if (f.width && f4type(*slot) == 'C') {
    type |= WigetTextWidth(f.width);
  } else if (f.width) {
    const bool whole = f.kind == kFieldWhole || f.kind == kFieldShownWhole || f.kind == kFieldNumber;
    // The width and decimals set by TypeOf have to be cleared first, because or-ing merges bits:
    // 12 with 6 would read as 14. A kFieldNumber of width 4 ends up with four digits and no
    // decimals.
    type = (type & ~(WigetWidth(31) | WigetDecimals(7))) | WigetWidth(f.width) | WigetDecimals(whole ? 0 : 2);
  }
  WigetDefinition* c = DefineWigetEx(f.row, f.col, slot, 0, type);
  if (!c) return nullptr;
  c->userValue = f.userValue;
  if (f.kind == kFieldNip) c->routine = NipFieldCallback;
  if (f.kind == kFieldNipPesel) c->routine = NipOrPeselFieldCallback;
  // On a NIP field the routine is already taken by the check, so the rule goes into second instead
  // of replacing it.
  if (f.rule) {
    if (c->routine) c->second = f.rule;
    else c->routine = f.rule;
  }
  return c;
}

void PlaceAttachmentFields(std::initializer_list<AttachmentPageField> fields) {
  for (const AttachmentPageField& f : fields) PlaceAttachmentField(f);
}

void PlaceAttachmentLabel(int row, int col, const char* text) { DefineWigetEx(row, col, text, 0, kWigetLabel); }

WigetDefinition* AttachmentFieldControl(const char* name) {
  if (!g_context || !g_context->controls) return nullptr;
  DbfField** slot = AttachmentFieldSlot(name);
  return slot ? WigetBySource(g_context->controls, static_cast<const void*>(slot)) : nullptr;
}

// Names without a slot are skipped. Only the controls change: the values stay in the record, and a
// caller that wants them gone clears them itself.
void HideAttachmentFields(const char* const* names, int count, bool hide) {
  if (!g_context || !g_context->controls) return;
  for (int i = 0; i < count; ++i)
    if (DbfField** slot = AttachmentFieldSlot(names[i]))
      StateOfWigetsBySrc_(kWsHidden, hide ? 1 : 0, g_context->controls, static_cast<const void*>(slot), nullptr);
}
void HideAttachmentFields(std::initializer_list<const char*> names, bool hide) {
  HideAttachmentFields(names.begin(), static_cast<int>(names.size()), hide);
}
void DisableAttachmentFields(std::initializer_list<const char*> names) {
  if (!g_context || !g_context->controls) return;
  for (const char* name : names)
    if (DbfField** slot = AttachmentFieldSlot(name))
      StateOfWigetsBySrc_(kWsDisabled, 1, g_context->controls, static_cast<const void*>(slot), nullptr);
}

// Negative amounts do not count, and an empty list gives false.
bool AnyAttachmentFieldAbove0(const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (AttachmentAmount(names[i]) > 0) return true;
  return false;
}

void ZeroAttachmentFields(const char* const* names, int count) {
  for (int i = 0; i < count; ++i) SetAttachmentAmount(names[i], 0);
}

void ClearAttachmentFields(const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (DbfField* f = AttachmentField(names[i])) EmptyField(f);
}
void ClearAttachmentFields(std::initializer_list<const char*> names) {
  ClearAttachmentFields(names.begin(), static_cast<int>(names.size()));
}

// Finds the dialog through the control's own window, not the shared context, and does nothing for
// a null control. It marks the controls and draws nothing itself.
void RedrawAttachmentPages(WigetDefinition* control) {
  const int window = control ? WigetWindowOf(control) : -1;
  WindowRecord* w = window >= 0 ? w4record(window) : nullptr;
  if (!w || !w->dialog.controls) return;
  std::vector<WigetSlot> slots;
  WigetFlatten(w->dialog.controls, &slots);
  for (const WigetSlot& s : slots) s.control->state |= kWsRedraw;
}
