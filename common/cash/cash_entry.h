// The cash book's entries: the numbering of cash documents, the cash-register
// code, the checks of an entry and the entry window "KASA" through which
// every KP, KW, bank statement entry and sum of advances is added or
// changed.
//
// The whole cash table is locked while the entry window is open, so the
// number the window proposes (the highest number of the entry's register
// code, type, account type and year, plus one, read from the numbering tag
// by FindCashDocumentNumber) cannot be taken by another station before the
// entry is appended.  The caller has the cash book (OpenCashBookTable) and
// the contractors (OpenContractorsTable) open and the register options
// loaded.
#pragma once
#include <cstdint>

#include "common/cash/settlement.h"

struct BrowseDefinition;

enum : int { kCashAdd = 0, kCashChange = 1 };

// One running cash-book browse: the link of the document whose payments are
// shown (or none), what they already sum to, and what the entry window
// carries from one entry to the next.
struct CashBookState {
  int32_t menu, printMenu;             // menu windows (-1 none)
  DocumentPaymentLink* link;           // the document, or null for the whole book
  double paidSum;                      // the link's entries (without the one changed)
  char entryType;                      // '1'..'4'
  int mode;                            // kCashAdd or kCashChange
  int savedInRun;                      // entries saved in this window run
  char lastDate[9];                    // of the last saved entry
  int lastAccount;
  long lastNumber;
  double oldAmount;                    // of the entry being changed
  char description[61];                // the payment description
  int readOnly;
  int postingPanel;                    // the panel shows the posting line
};

// "KP", "KW", "Wyciąg" or "Suma zaliczek" of an entry type ("" else).
const char* CashKindText(char type);
// "*%s %ld %s" of the current entry's kind text, NUM and DAT as DD-MM-CCYY
// (a result string).
const char* CashDocumentTitle();
// The message id of a wrong sign of the amount for the entry type: KP above
// zero, KW below, a statement entry not zero, a sum of advances anything;
// 0 when the sign is right.
unsigned CashAmountSignMessage(char type, double amount);
// Sets NUM of the current buffer: a statement entry after the first of the
// window run keeps the previous entry's number unless `recompute`; else
// the highest number of the register code, type, account type and year of
// DAT plus one.
void NextCashNumber(CashBookState* state, int recompute);
// 1 when another live entry (not `ownRecord`) of the register code, type,
// account type and year holds the number.
int CashNumberTaken(char type, int account, int year, long number, int32_t ownRecord);

// The window " Kod kasy ": the four-character cash-register code, saved
// into the register options on Enter or F2.  0.
int EditCashCode(int ignored);
// Locks the whole cash table (waiting with "Oczekiwanie na dostęp do
// danych."; Esc gives up), runs CashEntryWindow, unlocks.  In change mode
// an empty list only warns "Brak pozycji !".  0, or -3 when the browse could
// not be redrawn.
int AddOrChangeCashEntry(CashBookState* state, int mode, char type);
// The entry window over the locked cash table; see AddOrChangeCashEntry.
int CashEntryWindow(CashBookState* state, int mode, char type);
// The flags of PostCashPaymentToDocument for the state: the document tables
// are opened here unless the window runs for a link.
int CashPostFlags(const CashBookState* state);
// The contractor pick list "Ewidencja kontrahentów" of the cash book, at
// `row`: active contractors but the internal ones and the recipients, the
// card browse on its add key.  0 when one was chosen (the table stands on
// it).
int CashContractorPickList(int row);
