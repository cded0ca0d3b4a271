// What the scans of the JPK exports share: the environment's message
// window with the scan's title and running count, and the walk over the
// positions of one document.
#pragma once

#include <cstdio>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"

// The environment's message window while the registers are read; hidden
// on every way out, the caller's window selected again.
class JpkScanWindow {
 public:
  JpkScanWindow() : previous_(w4select(-1)) {
    Environment* env = EnvCurrent();
    window_ = env ? env->messageWindow : -1;
    if (window_ < 0) return;
    w4select(window_);
    w4activate(window_);
    for (int row = 0; row < 3; ++row) w4clear(row);
  }
  JpkScanWindow(const JpkScanWindow&) = delete;
  JpkScanWindow& operator=(const JpkScanWindow&) = delete;
  ~JpkScanWindow() { Hide(); }

  void Centre(int row, const char* text) {
    if (!Select()) return;
    w4clear(row);
    w4centre(row, text);
  }
  void Text(int row, int col, const char* text) {
    if (Select()) w4(row, col, text);
  }
  void Clear(int row) {
    if (Select()) w4clear(row);
  }
  // The count right-aligned in 5 characters.
  void Count(int row, int col, long n) {
    if (Select()) w4long(row, col, n, 5);
  }
  void Hide() {
    if (window_ >= 0) w4deactivate(window_);
    window_ = -1;
    w4select(previous_);
  }

 private:
  bool Select() {
    if (window_ < 0) return false;
    w4select(window_);
    return true;
  }
  int window_ = -1;
  int previous_;
};

// Calls `each` for every position of document `rec` (REK) of the
// positions table, in their order (tag 4, REK and record number), with the
// position current; deleted ones are passed over.
template <class Each>
void ForDocumentPositions(const TableBinding& items, long rec, Each each) {
  DbfTable* t = items.table;
  DbfField* rek = t ? d4field(t, "REK") : nullptr;
  if (!t || !rek || !items.tags[3]) return;
  d4tag_select(t, items.tags[3]);
  char key[8];
  std::snprintf(key, sizeof key, "%7ld", rec);
  for (int rc = d4seek_n(t, key, 7); rc == 0 && !d4eof(t) && f4long(rek) == rec; rc = d4skip(t, 1))
    if (!d4deleted(t)) each();
}
