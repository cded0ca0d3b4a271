/*
 * Keeps the last Up, Down or Enter read, so fields passed over follow the same direction.
 */
#include "modules/stock/documents/form_keys.h"

#include "env/screen/screen.h"

namespace {
int g_lastMove = kKeyDown;
}

int ReadFormKey() {
  const int key = g4char();
  if (key == kKeyUp || key == kKeyDown || key == kKeyEnter) g_lastMove = key;
  return key;
}

int PassOverKey() { return g_lastMove == kKeyUp ? kKeyUp : kKeyDown; }
