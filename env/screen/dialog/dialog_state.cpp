/*
 * Keeps the stack of running dialogs and finds the one holding a control, searching from the
 * innermost outwards. The two read accessors accept a null dialog, while the two setters write
 * through the pointer unchecked.
 */
#include "env/screen/dialog/dialog_state.h"

std::vector<DialogState*>& RunningDialogs() {
  static std::vector<DialogState*> r;
  return r;
}

DialogState* DialogHolding(const WigetDefinition* control) {
  for (auto it = RunningDialogs().rbegin(); it != RunningDialogs().rend(); ++it)
    for (const WigetSlot& s : (*it)->slots)
      if (s.control == control) return *it;
  return nullptr;
}

int DialogWindow(const DialogState* d) { return d ? d->window : -1; }

const char* DialogEditBuffer(const DialogState* d, const WigetDefinition* c) {
  return d && c == d->current ? d->buffer.c_str() : nullptr;
}

void DialogNoteRoutineEvent(DialogState* d) { d->changeFlags |= 1; }

void DialogSetNext(DialogState* d, WigetDefinition* c) { d->next = c; }
