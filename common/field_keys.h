// The key of a window field that opens a list or a lookup: its hint on the
// help line while the field is edited, and the key running the field's own
// routine.
#pragma once

#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"

// For the events of entering and leaving the field (the hint shown, then
// removed) and for `key` (`run` called with the event and the control, its
// answer the event's: 1 swallows the key, 0 uses the key the event holds
// then): true, with that answer in *answer.  Other events are the
// caller's: false.
template <typename Run>
bool FieldKeyEvent(WigetEvent* e, WigetDefinition* control, const char* keyName, const char* hint, int key,
                   Run run, int* answer) {
  switch (e->code) {
    case kWeEntered:
      set_fun_help(keyName, hint, 5);
      *answer = 0;
      return true;
    case kWeLeaving:
      remove_fun_help(keyName);
      *answer = 0;
      return true;
    case kWeKey:
      if (e->key != key) return false;
      *answer = run(e, control);
      return true;
    default:
      return false;
  }
}
