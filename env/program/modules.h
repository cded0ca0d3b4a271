// Feature modules, client kits and timers.
#pragma once
#include <cstdint>

#include "env/program/environment.h"

// The single entry every module library exports.
typedef int (*ModuleProcFunc)(Environment* env, int interfaceNumber);
// The resources a module library carries, exported beside its entry.
typedef const ResourceDirectory* (*ModuleResourcesFunc)();

// What a module's ModuleProc answers besides 0 (its menu was left) and -1
// (another interface number): this version of the module has no function
// for the entry yet, and the caller tells the user so.
enum : int { kModuleNotBuilt = 1 };

// Runs a feature module named by its deliverable (Qvat, Qtax, Qrec, Qstock,
// Qretail): loads <program folder>/<name>.so, calls ModuleProc with the
// environment and 91, restores what the module may have changed, unloads.
// Returns what ModuleProc answered, or -1 when the module could not be run
// (a missing module has been reported).
int EnvLoadModule(const char* module);
// Loads a client library from the program folder; nullptr after telling the
// user why.
void* EnvLoadLibrary(const char* fileName);
void EnvFreeLibrary(void* library);
void* EnvLibrarySymbol(void* library, const char* name);

int AllocTimer(int kind, int periodMs, TimerRoutine routine, int32_t value);
void FreeTimer(int* timerId);
void ForceTimer(int timerId);
void EnvSleep(int ms);
void beep();
void write_beep();

// For the key wait: the earliest due tick (-1 when no timer runs), running
// the routines that are due, and restarting the idle timers after a key.
int64_t EnvTimerNextDue();
void EnvTimerDispatchDue(int64_t nowMs);
void EnvTimerRestartIdle(int64_t nowMs);
