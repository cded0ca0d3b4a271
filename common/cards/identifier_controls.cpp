/*
 * Turns the value-check event of a dialog field into a tax identifier check: the typed text goes
 * to the check, whose result is not used, and the routines return 0 for every event.
 */
#include "common/cards/identifier_controls.h"

#include <string>

#include "common/identifiers.h"
#include "env/screen/dialog/dialog_controls.h"

namespace {

// The value being checked, as typed (the whole width of the control).
std::string Typed(const WigetEvent* e) {
  // A missing text or a length of zero or less is checked as an empty string.
  if (!e->text) return {};
  std::string text(e->text, static_cast<std::size_t>(e->textLength > 0 ? e->textLength : 0));
  const std::size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  return text;
}

}  // namespace

int NipFieldCallback(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) ValidNip(Typed(e).c_str(), 1, 1);
  return 0;
}

int NipOrPeselFieldCallback(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) WarnUnlessNipOrPesel(Typed(e).c_str());
  return 0;
}

int PeselFieldCallback(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) ValidPesel(Typed(e).c_str(), 1, 1);
  return 0;
}
