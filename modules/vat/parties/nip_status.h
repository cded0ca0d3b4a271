// The NIP status of the sellers and buyers of the VAT registers: the texts
// of the status codes, the check of one document's NIP and the scan that
// checks the NIPs of every filtered document of a register.
//
// The status codes are those of the registry lookups (common/lookup):
// 0 not registered / not found in VIES, 1 found in VIES, 2 active VAT
// payer, 3 exempt, 4 ended or suspended, -1 VIES failed, -2 the VAT
// register failed, -3 unexpected answer, -4 a PESEL, -5 neither a Polish
// nor an EU NIP, and -6 for a document without a NIP.
#pragma once

struct DbfTable;
struct DbfField;
struct FilterDefinition;

// The document has no NIP (blank or "brak").
enum : int { kNipStatusNoNip = -6 };

// The text of a status code (program code page).
const char* NipStatusText(int code);

// 1 when the NIP field's text is blank or reads "brak" (any case).
int DocumentHasNoNip(DbfField* nip);

// The silent status of one document's NIP: -6 without a NIP, else the
// white-list or VIES check of it.
int DocumentNipStatus(DbfField* nip);

// F8 of a register: the NIP of the pointed document checked with the
// lookup's own windows ("Brak NIP." when it has none).  Returns the status.
int CheckDocumentNip(DbfField* nip);

// True when a key is waiting, it is Esc and the answer to "Przerwać
// operację?" is not Esc (the key is read either way).
bool ScanInterrupted();

// What one register gives the scan of its documents.
struct NipScanSetup {
  DbfTable* table;             // the register's documents table
  FilterDefinition* filters;   // the register's filters (asked first)
  DbfField* nip;               // the NIP field of the documents
  // Whether the current document is checked at all (null: every one).
  bool (*checked)();
  // The line naming the current document in the question about a doubtful
  // status (null: none), e.g. "Dokument nr ... z ...".
  const char* (*documentLine)();
  // Shown centred on the first row when the scan ran to its end (null:
  // the row is blanked).
  const char* finishedText;
};

// The scan itself (Alt+F8): the filters window (nothing happens unless the
// user stores the filters), the window "Sprawdzanie NIP" with the counters
// "AKTYWNY:", "NIEAKTYWNY:" and "BŁĘDNY lub nie NIP:", a question on every
// lookup failure and doubtful status ("Czy kontynuować ?"; Esc stops with
// the browse on that document), the any-key pause when it ran to its end,
// the offer to reset the filters and the redisplay of the current browse.
// The counters of the last scan are kept for the caller.
struct NipScanCounters {
  int total, done, active, inactive, wrong;
  int stopped;                 // 1 when the user stopped the scan
  int stoppedAt;               // record number of the document it stopped on (0: none)
};
int ScanRegisterNips(const NipScanSetup& setup, NipScanCounters* counters);

// Alt+F8 of the purchase register over PurchasesBinding: every filtered
// document but bills (kinds 2 and 4).  `counters` may be null.  0.
int ScanPurchaseNips(FilterDefinition* filters, NipScanCounters* counters = nullptr);

// F8 and Alt+F8 of a register browse's key hook: with main option 73 'T',
// F8 checks the pointed purchase document's seller (CheckDocumentNip) and
// Alt+F8 runs ScanPurchaseNips.  1 when the key was taken; 0 when it is
// neither key or the option is off (the key stays the caller's).
int PurchaseNipKeys(int key, FilterDefinition* filters);
// The help-line labels of the two keys ("F8" "weryfikuj NIP", "Alt+F8"
// "Sprawdź NIP-y", at `order` and `order` + 1), only with main option 73 'T'.
void SetNipKeysHelp(int order);
