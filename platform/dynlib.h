// Dynamic libraries.  Libraries are loaded by absolute path only: never by a
// bare name through a search order that could reach the shared data folder.
#pragma once
#include <string>

namespace platform {

enum class LoadError { None, NotFound, NotAbsolute, Other };

// Loads the library at an absolute path; nullptr on failure with the reason
// in `error` and the loader's text in `detail`.
void* LoadLibraryAbsolute(const char* path, LoadError* error, std::string* detail);
void* FindSymbol(void* library, const char* name);
void FreeLibrary(void* library);

}  // namespace platform
