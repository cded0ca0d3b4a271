// Small pieces the ledger's actions share: the working year, the " Proszę
// czekać. " note in the environment's message window while a long action
// runs, and the right of " Modyfikuj " that every action changing entries
// asks for.
#pragma once

int LedgerWorkingYear();

// Shows " Proszę czekać. " in the message window for its lifetime.
class LedgerWaitNote {
 public:
  LedgerWaitNote();
  ~LedgerWaitNote();
  LedgerWaitNote(const LedgerWaitNote&) = delete;
  LedgerWaitNote& operator=(const LedgerWaitNote&) = delete;

 private:
  int window_, previous_;
};

// 1 when the user holds the right of " Modyfikuj " (2210); otherwise
// "Zabroniony dostęp !" and 0.
int MayChangeLedgerEntries();

// Redraws the ledger browse from a record (0: the top); 0, or -1.
int RedrawLedger(int record);
