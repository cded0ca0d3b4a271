#include "common/xml/decl_refusal.h"

#include "env/screen/msgbox.h"

namespace {

// The refusal of the file being written, and whether a file is being written.
bool g_refused = false;
bool g_writing = false;

}  // namespace

void RefuseDeclFile(const char* line1, const char* line2, const char* line3) {
  if (g_writing && g_refused) return;
  g_refused = true;
  MessageWindow(kMwWarning, line1, line2, line3, nullptr);
}

bool DeclFileRefused() { return g_refused; }

void BeginDeclFileWriting() {
  g_refused = false;
  g_writing = true;
}

void EndDeclFileWriting() { g_writing = false; }
