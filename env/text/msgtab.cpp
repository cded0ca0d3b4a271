/*
 * Finds message texts by number in tables registered per environment, and copies binary resources
 * into buffers. The number's range picks a class, and the class picks the instance whose resources
 * are read. EnvAddRcsObj has to register a table before RcQStr can search it; the first lookup
 * copies the table into its slot and later ones reuse that copy. FreeMessageCaches drops the
 * copies but keeps the registrations, while ClearMessageSlots forgets the slots without freeing,
 * so the caches of a class must be freed first.
 */
#include "env/text/msgtab.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "env/program/errlog.h"
#include "env/text/qstr.h"

namespace {

int ClassOf(unsigned id) {
  // Only the low 16 bits count: 70000 becomes 4464 and falls in the active class.
  id &= 0xFFFF;
  if (id <= 20000) return kMsgClassActive;
  if (id <= 50000) return kMsgClassExe;
  return kMsgClassEnv;
}

const ResourceDirectory* InstanceOf(int cls) {
  switch (cls) {
    case kMsgClassEnv: return EnvInstance;
    case kMsgClassExe: return ExecutableInstance;
    default: return ActiveInstance;
  }
}

// Searches one cached table; the text or nullptr.
const char* Search(const unsigned char* t, unsigned size, unsigned id) {
  // Entries start after two leading bytes: a little-endian number, then a NUL-terminated text.
  // "Ab" at position 2 takes 2 + 2 + 1 bytes, so the next entry starts at 7.
  unsigned pos = 2;
  while (size >= 2 && pos < size - 2) {
    unsigned entry = t[pos] | (t[pos + 1] << 8);
    const char* text = reinterpret_cast<const char*>(t + pos + 2);
    std::size_t len = strnlen(text, size - pos - 2);
    // A text whose NUL lies beyond the table's end counts as not found.
    if (entry == id) return pos + 2 + len < size ? text : nullptr;
    pos += 2 + static_cast<unsigned>(len) + 1;
  }
  return nullptr;
}

}  // namespace

const unsigned char* FindResourceData(int cls, int id, unsigned* size) {
  const ResourceEntry* e = FindResource(InstanceOf(cls), id);
  if (!e) return nullptr;
  if (size) *size = e->size;
  return e->data;
}

void EnvAddRcsObj(ResourceIdFunc idFunc, int cls) {
  Environment* env = EnvCurrent();
  if (!env) return;
  for (auto& slot : env->messageTables)
    if (!slot.idFunc) {
      slot = {idFunc, static_cast<uint16_t>(cls), 0, nullptr};
      return;
    }
}

const char* RcQStr(unsigned id) {
  id &= 0xFFFF;
  Environment* env = EnvCurrent();
  int cls = ClassOf(id);
  if (env) {
    for (auto& slot : env->messageTables) {
      if (!slot.idFunc || slot.cls != cls) continue;
      // A failed load leaves the cache null, so the next lookup tries again.
      if (!slot.cache) {
        unsigned size = 0;
        const unsigned char* data = FindResourceData(cls, slot.idFunc(), &size);
        if (!data || size < 2) continue;
        // The slot holds a 16-bit size, so a longer table is cut to 65535 bytes.
        slot.size = static_cast<uint16_t>(size > 0xFFFF ? 0xFFFF : size);
        slot.cache = static_cast<unsigned char*>(std::malloc(slot.size));
        if (!slot.cache) continue;
        std::memcpy(slot.cache, data, slot.size);
      }
      if (const char* text = Search(slot.cache, slot.size, id)) return QuickStr(text, -1, 0);
    }
  }
  static char missing[16];
  std::snprintf(missing, sizeof missing, "?%ld", static_cast<long>(id));
  // Without an environment the static buffer itself is returned, and the next miss overwrites it.
  return env ? QuickStr(missing, -1, 0) : missing;
}

const char* EnvFindString(const char* textOrId) {
  if (IsMessageId(textOrId)) return RcQStr(static_cast<unsigned>(reinterpret_cast<uintptr_t>(textOrId)));
  return textOrId;
}

void* EnvLoadBinResource(void* buffer, int size, ResourceIdFunc idFunc) {
  int number = idFunc ? idFunc() : 0;
  const ResourceEntry* e = FindResource(ActiveInstance, number);
  // The pages of the common library's screens (the contractors, countries
  // and other card files) are the main program's: while a module is the
  // active instance they are taken from the program when the module has no
  // resource of that number.
  if ((!e || e->size == 0) && ExecutableInstance && ExecutableInstance != ActiveInstance)
    e = FindResource(ExecutableInstance, number);
  if (!e || e->size == 0) {
    ErrLogMessage(kLogFormat | kLogError | kLogSystemError, 21, " %i", number);
    return buffer;
  }
  if (!buffer) {
    // With no buffer given, the size argument is ignored and the resource's first two bytes, low
    // byte first, set the allocation: 0x34 0x12 gives 4660.
    size = e->size >= 2 ? (e->data[0] | (e->data[1] << 8)) : static_cast<int>(e->size);
    buffer = std::calloc(1, size > 0 ? static_cast<std::size_t>(size) : 1);
    if (!buffer) return nullptr;
  }
  unsigned want = size > 0 ? static_cast<unsigned>(size) : 0;
  if (e->size < want)
    ErrLogMessage(kLogFormat | kLogError, 19, " %u < %u, ResObj(%i)", e->size, want, number);
  // A shorter resource leaves the buffer's tail as it was, zeros if allocated here.
  std::memcpy(buffer, e->data, std::min(e->size, want));
  return buffer;
}

void* overcpy(void* buffer, ResourceIdFunc idFunc, int size) { return EnvLoadBinResource(buffer, size, idFunc); }

void FreeMessageCaches(int cls) {
  Environment* env = EnvCurrent();
  if (!env) return;
  for (auto& slot : env->messageTables)
    if (cls == 0 || slot.cls == cls) {
      std::free(slot.cache);
      slot.cache = nullptr;
      slot.size = 0;
    }
}

void ClearMessageSlots(int cls) {
  Environment* env = EnvCurrent();
  if (!env) return;
  for (auto& slot : env->messageTables)
    if (slot.cls == cls) slot = {};
}
