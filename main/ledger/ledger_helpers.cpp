/*
 * Gives the ledger's actions their shared services: the working year from the environment, a wait
 * note that lives as long as its object, the check of the modify right, and a redraw that returns
 * 0 when there is no current browse.
 */
#include "main/ledger/ledger_helpers.h"

#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/windows.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {
constexpr unsigned kMsgPleaseWait = 50030;  // " Proszę czekać. "
constexpr int kRightModify = 2210;
}  // namespace

int LedgerWorkingYear() { return EnvCurrent()->workingYear; }

LedgerWaitNote::LedgerWaitNote() {
  Environment* env = EnvCurrent();
  window_ = env ? env->messageWindow : -1;
  // Kept so that constructor and destructor both leave the caller's window selected.
  previous_ = w4select(-1);
  if (window_ >= 0) {
    w4activate(window_);
    w4centre(0, RcQStr(kMsgPleaseWait));
  }
  if (previous_ >= 0) w4select(previous_);
}

LedgerWaitNote::~LedgerWaitNote() {
  if (window_ >= 0) w4deactivate(window_);
  if (previous_ >= 0) w4select(previous_);
}

int MayChangeLedgerEntries() { return pass_tab_test_and_inform(kRightModify); }

int RedrawLedger(int record) { return CurrentBrowse() ? browse_call(0, record) : 0; }
