// The spinner of the environment status window, which shows that a long
// job is alive.  (The date display of the same windows, DispDateBuf, lives
// with the number and date displays in screen/calc.h.)
#pragma once

// Advances the spinner in the last column of the environment status window:
// / - \ | and again.  Nothing without the status window.
void SpinProgress();
// The job is over once a screen reads a key: the spinner's cell gets back
// what the spinner covered, unless something was drawn there since.  The
// key reader calls it; nothing when no spinner is shown.
void EndProgress();
