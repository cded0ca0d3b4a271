/*
 * Looks a right up as one bit; without an environment or table it is denied.
 */
#include "env/rights.h"

#include "env/environment.h"
#include "env/screen/msgbox.h"

namespace {
constexpr int kRightsCount = kRightsBytes * 8;
}

int pass_tab_test(int right) {
  Environment* env = EnvCurrent();
  if (!env || !env->rightsTable || right < 0 || right >= kRightsCount) return 0;
  // Right 10 tests byte 1 with mask 0x20, so a granted right returns 32, not 1.
  return env->rightsTable[right / 8] & (0x80 >> (right % 8));
}

int pass_tab_test_and_inform(int right) {
  if (pass_tab_test(right)) return 1;
  Uwaga(MSGID(50054));
  return 0;
}
