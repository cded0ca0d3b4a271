// Size and free room of the file system that holds a folder.
#pragma once
#include <cstdint>

namespace platform {

// Total and free bytes of the file system of `path`; false (both 0) when it
// cannot be read.
bool DiskSpace(const char* path, uint64_t* total, uint64_t* free);

}  // namespace platform
