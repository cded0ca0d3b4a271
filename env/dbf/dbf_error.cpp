#include "env/dbf/dbf_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"

namespace {

struct CodeText {
  int code;
  unsigned messageId;
};

constexpr CodeText kCodeTexts[] = {
    {-10, 50437},  {-20, 50432},  {-30, 50441},  {-40, 50442},  {-50, 50439},  {-60, 50433},
    {-70, 50434},  {-80, 50438},  {-90, 50443},  {-100, 50435}, {-110, 50440}, {-120, 50436},
    {-200, 50444}, {-210, 50446}, {-220, 50447}, {-230, 50445}, {-300, 50449}, {-310, 50448},
    {-330, 50451}, {-340, 50450}, {-400, 50452}, {-410, 50453}, {-420, 50454}, {-422, 50455},
    {-425, 50456}, {-430, 50457}, {-440, 50458}, {-450, 50459}, {-460, 50460}, {-470, 50461},
    {-480, 50462}, {-490, 50463}, {-500, 50464}, {-610, 50465}, {-620, 50466}, {-630, 50467},
    {-710, 50469}, {-720, 50468}, {-810, 50470}, {-910, 50471}, {-920, 50038}, {-930, 50429},
    {-950, 50431},
};

// The window's text: the number line, the code's or the operation's text,
// then the caller lines.  Message ids are resolved at once: the ring that
// holds the resolved texts may be reused by the window.
std::string WindowText(int code, unsigned messageId, const char* l1, const char* l2, const char* l3) {
  char head[40];
  std::snprintf(head, sizeof head, "Błąd numer %6i"_cp, code);
  std::string text = head;
  if (messageId) text += std::string("\n") + RcQStr(messageId);
  for (const char* l : {l1, l2, l3})
    if (l) text += std::string("\n") + EnvFindString(l);
  return text;
}

bool g_inFatal = false;

}  // namespace

unsigned EngineErrorMessage(int code) {
  for (const CodeText& c : kCodeTexts)
    if (c.code == code) return c.messageId;
  return 0;
}

int EngineError(EngineSettings* settings, int code, const char* l1, const char* l2, const char* l3) {
  if (settings) settings->errorCode = code;
  std::string text = WindowText(code, EngineErrorMessage(code), l1, l2, l3);
  std::string prompt = RcQStr(50011);
  EnvUiHooks()->criticalError(text.c_str(), prompt.c_str(), 0);
  return code;
}

int EngineFileError(EngineSettings* settings, int code, const char* fileName) {
  const char* name = fileName && *fileName ? fileName : "Nieznana nazwa"_cp;
  return EngineError(settings, code, "Zbiór:"_cp, name);
}

void EngineFatal(int code, unsigned messageId) {
  std::string text = WindowText(code, messageId, nullptr, nullptr, nullptr);
  std::string prompt = RcQStr(50011);
  UiHooks* h = EnvUiHooks();
  h->criticalError(text.c_str(), prompt.c_str(), 1);
  // A fatal error met while the engine is being stopped here must not start
  // the stop again.
  if (!g_inFatal) {
    g_inFatal = true;
    if (Environment* env = EnvCurrent())
      if (env->engineSettings.initMarker == kEngineInitMarker) d4init_undo(&env->engineSettings);
    if (h->screenShutdown) h->screenShutdown();
  }
  std::exit(1);
}
