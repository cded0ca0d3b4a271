/*
 * Loads shared libraries from the program folder and keeps the environment's table of timers. A
 * feature module lives for one call: EnvLoadModule loads it, lets it work on the shared
 * Environment, puts the saved state back and unloads it. A client library stays loaded, and its
 * handle serves EnvLibrarySymbol until it is passed to EnvFreeLibrary. Timers sit in env->timers:
 * AllocTimer arms a slot, EnvTimerNextDue tells a wait when to wake, and EnvTimerDispatchDue runs
 * the due routines within the caller's own call.
 */
#include "env/program/modules.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "env/io/folders.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/clock.h"
#include "platform/dynlib.h"

namespace {

// The library file of a module or kit: always a full path in the program
// folder, so that nothing is ever found through a search order that could
// include the current (shared data) folder.
std::string ProgramFolderPath(const char* fileName) {
  Environment* env = EnvCurrent();
  std::string dir = env ? env->programDir.directory : "";
  std::string name = fileName ? fileName : "";
  // A folder in the name is cut off, so "kits/Qvat" becomes "Qvat" and then "Qvat.so" in the
  // program folder.
  std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // The size test comes first because size() - 3 would wrap round for a shorter name.
  if (name.size() < 3 || name.compare(name.size() - 3, 3, ".so") != 0) name += ".so";
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + name;
}

void Missing(const std::string& path) {
  char buf[600];
  std::snprintf(buf, sizeof buf, "Brak modułu %s"_cp, path.c_str());
  ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, kLcAlarm, buf);
  EnvAlarm(buf);
}

}  // namespace

int EnvLoadModule(const char* module) {
  Environment* env = EnvCurrent();
  std::string path = ProgramFolderPath(module);
  platform::LoadError error;
  std::string detail;
  void* lib = platform::LoadLibraryAbsolute(OsPath(path.c_str()).c_str(), &error, &detail);
  if (!lib) {
    if (error == platform::LoadError::NotFound) {
      char buf[600];
      std::snprintf(buf, sizeof buf, "Brak modułu %s"_cp, path.c_str());
      EnvAlarm(buf);
    } else {
      std::string text = path + "\r\n" + FromOsPath(detail);
      ErrLogMessage(kLogText | kLogError | kLogSpaceBefore | kLogSystemError | kLogShowLines, 100, text.c_str());
    }
    return -1;
  }
  // Stays -1 when the library has no ModuleProc or there is no environment; the library is still
  // freed below.
  int answer = -1;
  auto proc = reinterpret_cast<ModuleProcFunc>(platform::FindSymbol(lib, "ModuleProc"));
  if (proc && env) {
    auto resources = reinterpret_cast<ModuleResourcesFunc>(platform::FindSymbol(lib, "ModuleResourceDirectory"));
    const ResourceDirectory* savedInstance = ActiveInstance;
    ResourceSlot savedSlots[kMessageSlots];
    std::memcpy(savedSlots, env->messageTables, sizeof savedSlots);
    auto* savedKeys = static_cast<HotKeyEntry*>(std::malloc(sizeof env->hotKeys));
    if (savedKeys) std::memcpy(savedKeys, env->hotKeys, sizeof env->hotKeys);

    ActiveInstance = resources ? resources() : nullptr;
    // The saved slots keep their cached copies; only the module's own are
    // freed afterwards.
    for (auto& slot : env->messageTables)
      if (slot.cls == kMsgClassActive) slot = {};

    answer = proc(env, kInterfaceNumber);

    if (savedKeys) {
      std::memcpy(env->hotKeys, savedKeys, sizeof env->hotKeys);
      std::free(savedKeys);
    }
    // Must run before the saved slots are copied back: now the active class holds the module's own
    // caches, afterwards it would hold the caller's, which are still in use.
    FreeMessageCaches(kMsgClassActive);
    std::memcpy(env->messageTables, savedSlots, sizeof savedSlots);
    ActiveInstance = savedInstance;
  }
  // Unloading comes last, since until the lines above ActiveInstance may point at resources inside
  // the library.
  platform::FreeLibrary(lib);
  return answer;
}

void* EnvLoadLibrary(const char* fileName) {
  std::string path = ProgramFolderPath(fileName);
  std::string native = OsPath(path.c_str());
  platform::LoadError error;
  std::string detail;
  void* lib = platform::LoadLibraryAbsolute(native.c_str(), &error, &detail);
  if (lib) return lib;
  // The load has already failed; this check only picks the message. -1 goes on to the
  // missing-module report below.
  switch (EnvFileAccess(path.c_str())) {
    case -1:
      break;
    case 0: {
      ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, 82, path.c_str());
      EnvAlarm("Brak dostępu do pliku"_cp, path.c_str());
      return nullptr;
    }
    default: {
      // Present but not loadable: its own dependencies are missing or its
      // start failed.  The loader's text says which.
      std::string text = path + " " + FromOsPath(detail);
      ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, 81, text.c_str());
      EnvAlarm("Nie można załadować modułu"_cp, path.c_str(),
               "z powodu braku wymaganych blibliotek lub problemu z inicjalizacją."_cp);
      return nullptr;
    }
  }
  Missing(path);
  return nullptr;
}

void EnvFreeLibrary(void* library) { platform::FreeLibrary(library); }
void* EnvLibrarySymbol(void* library, const char* name) { return platform::FindSymbol(library, name); }

// Timers.  Slot n has the timer id n (1 to 10); the key wait asks for the
// next due tick and runs the routines that are due.

int AllocTimer(int kind, int periodMs, TimerRoutine routine, int32_t value) {
  Environment* env = EnvCurrent();
  if (!env || !routine) return 0;
  // A slot is free while its routine is null. With slots 0 and 1 taken the answer is id 3, which
  // leaves 0 to mean that no timer was given.
  for (int i = 0; i < kTimerSlots; ++i) {
    TimerSlot& s = env->timers[i];
    if (s.routine) continue;
    s.kind = static_cast<uint8_t>(kind);
    s.busy = 0;
    s.routine = routine;
    s.value = value;
    // A period of at least 1 ms makes each new due time lie after the tick that set it.
    s.period = periodMs > 0 ? periodMs : 1;
    s.dueAt = platform::MonotonicMs() + s.period;
    return i + 1;
  }
  return 0;
}

static TimerSlot* ValidSlot(int id) {
  Environment* env = EnvCurrent();
  if (!env || id < 1 || id > kTimerSlots || !env->timers[id - 1].routine) {
    ErrLogMessage(kLogError, 22, nullptr);
    return nullptr;
  }
  return &env->timers[id - 1];
}

// Clearing the slot makes it free for AllocTimer. The caller's id becomes 0, so a second call is
// logged as a bad id and cannot release a slot that has since been given to another timer.
void FreeTimer(int* timerId) {
  if (!timerId) return;
  TimerSlot* s = ValidSlot(*timerId);
  if (!s) return;
  *s = {};
  *timerId = 0;
}

// Runs nothing itself: the routine starts at the next EnvTimerDispatchDue, and its period counts
// from there.
void ForceTimer(int timerId) {
  if (TimerSlot* s = ValidSlot(timerId)) s->dueAt = platform::MonotonicMs();
}

void EnvSleep(int ms) { platform::SleepMs(ms); }
void beep() {}
void write_beep() {}

int64_t EnvTimerNextDue() {
  Environment* env = EnvCurrent();
  if (!env) return -1;
  int64_t next = -1;
  for (const auto& s : env->timers)
    if (s.routine && (next < 0 || s.dueAt < next)) next = s.dueAt;
  return next;
}

void EnvTimerDispatchDue(int64_t nowMs) {
  Environment* env = EnvCurrent();
  if (!env) return;
  for (auto& s : env->timers) {
    if (!s.routine || s.dueAt > nowMs) continue;
    // A busy routine (still running, pumping keys) skips this tick.
    s.dueAt = nowMs + s.period;
    // Set when a routine leads back into this function. The due time has already moved on, so the
    // skipped tick is lost, not queued. Missed ticks are not made up either: period 100, due at
    // 1000, dispatched at 1350 gives one run and a next tick at 1450.
    if (s.busy) continue;
    s.busy = 1;
    TimerRoutine routine = s.routine;
    routine(s.value);
    s.busy = 0;
  }
}

// Only timers of kind 1 are put off: with a period of 5000, a call at 12000 moves the tick to
// 17000. Other kinds keep their due time.
void EnvTimerRestartIdle(int64_t nowMs) {
  Environment* env = EnvCurrent();
  if (!env) return;
  for (auto& s : env->timers)
    if (s.routine && s.kind == 1) s.dueAt = nowMs + s.period;
}
