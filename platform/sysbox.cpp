#include "platform/sysbox.h"

#include <cstdio>
#include <string>

#include "env/codepage.h"

namespace platform {

void SystemBox(const char* caption, const char* text) {
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  std::fflush(stderr);
}

void SystemBoxCodePage(const char* caption, const char* text) {
  SystemBox(caption, CodePageToUtf8(text ? text : "").c_str());
}

}  // namespace platform
