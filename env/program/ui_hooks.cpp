/*
 * Routes the messages of the lower layers through a replaceable table of functions. EnvWarning,
 * EnvAlarm, EnvInformation and EnvQuestion differ only in the kind they hand to Show, which
 * resolves the texts and calls the messageBox hook in place at that moment.
 */
#include "env/program/ui_hooks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "platform/sysbox.h"

namespace {

// Joins the lines that have text, so "A", "" and "B" show as two lines, and answers 27 (Esc)
// without waiting.
int DefaultMessageBox(uint32_t, const char* l1, const char* l2, const char* l3) {
  std::string text;
  for (const char* l : {l1, l2, l3})
    if (l && *l) {
      if (!text.empty()) text += '\n';
      text += l;
    }
  platform::SystemBox("Quillaner WIN", CodePageToUtf8(text).c_str());
  return 27;
}

void DefaultCriticalError(const char* lines, const char* note, int) {
  std::string text = lines ? lines : "";
  if (note && *note) text += std::string("\n") + note;
  platform::SystemBox("Quillaner WIN", CodePageToUtf8(text).c_str());
}

void DefaultSystemBox(const char* caption, const char* text) { platform::SystemBox(caption, text); }

int DefaultWaitKey() { return 27; }

UiHooks Defaults() {
  // Hooks not set here stay null, so their callers must test them first.
  UiHooks h{};
  h.messageBox = DefaultMessageBox;
  h.criticalError = DefaultCriticalError;
  h.systemBox = DefaultSystemBox;
  h.waitKey = DefaultWaitKey;
  return h;
}

UiHooks g_hooks = Defaults();

int Show(uint32_t kind, const char* t1, const char* t2, const char* t3) {
  // Resolve message ids here, so that every window gets plain texts.  Each
  // resolved text is copied, since the result ring may be reused meanwhile.
  std::string a = t1 ? EnvFindString(t1) : "", b = t2 ? EnvFindString(t2) : "", c = t3 ? EnvFindString(t3) : "";
  // An absent line stays null. The texts live only until this call returns, so a hook that keeps
  // one must copy it.
  return g_hooks.messageBox(kind, t1 ? a.c_str() : nullptr, t2 ? b.c_str() : nullptr, t3 ? c.c_str() : nullptr);
}

}  // namespace

UiHooks* EnvUiHooks() { return &g_hooks; }
void EnvResetUiHooks() { g_hooks = Defaults(); }

int EnvWarning(const char* a, const char* b, const char* c) { return Show(kMbWarning, a, b, c); }
int EnvAlarm(const char* a, const char* b, const char* c) { return Show(kMbError, a, b, c); }
int EnvInformation(const char* a, const char* b, const char* c) { return Show(kMbInfo, a, b, c); }
int EnvQuestion(const char* a, const char* b, const char* c) { return Show(kMbQuestion, a, b, c); }
