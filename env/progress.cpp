/*
 * Draws one spinner frame per call, from a step that successive callers share.
 */
#include "env/progress.h"

#include "env/environment.h"
#include "env/screen/windows.h"

namespace {
int spinnerStep = 0;
}

void SpinProgress() {
  static const char kSpinner[] = "/-\\|";
  Environment* env = EnvCurrent();
  if (!env || env->statusWindow < 0) return;
  // Remembered so the caller's window is selected again after drawing.
  int previous = w4select(-1);
  w4select(env->statusWindow);
  w4num(0, w4width() - 1, &kSpinner[spinnerStep], 1);
  spinnerStep = (spinnerStep + 1) % 4;
  w4select(previous);
}
