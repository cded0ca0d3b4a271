// The notice of a function the running version does not carry, which the
// menu and every return's list give alike.
#include "modules/tax/returns/function_not_built.h"

#include "env/program/environment.h"
#include "env/screen/msgbox.h"

namespace {

constexpr unsigned kMsgNotBuilt = 600;  // "Funkcja niedostępna w tej wersji programu."

}  // namespace

int TaxFunctionNotBuilt() {
  Informacja(MSGID(kMsgNotBuilt));
  return 0;
}
