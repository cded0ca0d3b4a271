/*
 * Wraps the dlopen family: the handle from a load serves symbol lookups until it is given back to
 * dlclose.
 */
#include "platform/dynlib.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace platform {

void* LoadLibraryAbsolute(const char* path, LoadError* error, std::string* detail) {
  LoadError e = LoadError::None;
  void* h = nullptr;
  if (!path || path[0] != '/') {
    e = LoadError::NotAbsolute;
  } else {
    struct stat st;
    // Tested before dlopen so that an absent file is told apart from one the loader rejects; any
    // stat failure counts as NotFound.
    if (stat(path, &st) != 0) {
      e = LoadError::NotFound;
    } else {
      h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
      if (!h) {
        e = LoadError::Other;
        if (detail) {
          const char* msg = dlerror();
          *detail = msg ? msg : "";
        }
      }
    }
  }
  if (error) *error = e;
  return h;
}

void* FindSymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

void FreeLibrary(void* library) {
  if (library) dlclose(library);
}

}  // namespace platform
