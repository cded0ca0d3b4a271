// Message tables and resources.
#pragma once
#include <cstddef>
#include "env/program/environment.h"

enum { kMsgClassEnv = 1, kMsgClassExe = 2, kMsgClassActive = 3 };

void EnvAddRcsObj(ResourceIdFunc idFunc, int cls);
// The text of a message id, copied into the result-string ring; "?<id>" when
// no registered table holds it.
const char* RcQStr(unsigned id);
// A text argument resolved: the text itself, or RcQStr of the id.
const char* EnvFindString(const char* textOrId);
void* EnvLoadBinResource(void* buffer, int size, ResourceIdFunc idFunc);
void* overcpy(void* buffer, ResourceIdFunc idFunc, int size);

// Internal to the library.
// Finds a resource of the given class's instance: data and size, or nullptr.
const unsigned char* FindResourceData(int cls, int id, unsigned* size);
void FreeMessageCaches(int cls);  // frees the cached copies of a class (0: all)
void ClearMessageSlots(int cls);
