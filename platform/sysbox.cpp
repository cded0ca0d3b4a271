/*
 * Writes caption and text to stderr as one line, reading null as empty.
 */
#include "platform/sysbox.h"

#include <cstdio>

namespace platform {

void SystemBox(const char* caption, const char* text) {
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  std::fflush(stderr);
}

}  // namespace platform
