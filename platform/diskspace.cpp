/*
 * Turns one statvfs call into byte counts, blocks times fragment size; free counts only the blocks
 * open to unprivileged users.
 */
#include "platform/diskspace.h"

#include <sys/statvfs.h>

namespace platform {

bool DiskSpace(const char* path, uint64_t* total, uint64_t* free) {
  *total = *free = 0;
  struct statvfs st {};
  if (!path || statvfs(path, &st) != 0) return false;
  *total = static_cast<uint64_t>(st.f_blocks) * st.f_frsize;
  *free = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
  return true;
}

}  // namespace platform
