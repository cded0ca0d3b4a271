// The spinner of the environment status window, which shows that a long
// job is alive.  (The date display of the same windows, DispDateBuf, lives
// with the number and date displays in screen/calc.h.)
#pragma once

// Advances the spinner in the last column of the environment status window:
// / - \ | and again.  Nothing without the status window.
void SpinProgress();
