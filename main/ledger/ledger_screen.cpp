// The context of the running ledger browse.
#include "main/ledger/ledger_screen.h"

namespace {

LedgerScreen* g_screen = nullptr;

}  // namespace

LedgerScreen* CurrentLedgerScreen() { return g_screen; }

void SetCurrentLedgerScreen(LedgerScreen* screen) { g_screen = screen; }
