// Rules of the current sales document (see sales_rules.h).
#include "modules/vat/sales/sales_rules.h"

#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "modules/vat/sales/sales_fields.h"

namespace {

constexpr unsigned kMsgChooseTN = 50042;       // "Wybierz 'T'-Tak lub 'N'-Nie"
constexpr unsigned kMsgHasFinal = 168;         // "Faktura ma fakturę końcową."
constexpr unsigned kMsgNotAdvised = 169;       // "Modyfikacje nie są wskazane."
constexpr unsigned kMsgIsFinal = 170;          // "To jest faktura końcowa."

int Year() { return MainOptions.workingYear; }

// Codes from 0x100 up all count as control keys. Neither letter T nor N is in the set, so an
// answer cannot be mistaken for leaving the field.
bool ControlKey(int key) {
  return key == kKeyEnter || key == kKeyEsc || key == kKeyUp || key == kKeyDown || key == kKeyF2 ||
         key == kKeyPgUp || key == kKeyPgDn || key == kKeyTab || key == kKeyShiftTab || key == kKeyCtrlUp ||
         key == kKeyCtrlDown || key == kKeyLeft || key == kKeyRight || key == kKeyHome || key == kKeyEnd ||
         key == kKeyF1 || key >= 0x100;
}

// Reads keys until T, N or a control key.
int TakeYesNo(char* buffer, bool writeNo) {
  // A control key returns before the buffer is touched. A letter comes back as Enter, so one
  // keystroke both fills and leaves the field.
  int key = ReadYesNoKey(ControlKey);
  if (key != 'T' && key != 'N') return key;
  buffer[0] = static_cast<char>(key);
  if (writeNo && key == 'N') SdSetChar(kSdPKA, 'N');
  EntryShowEditBuffer();
  return kKeyEnter;
}

}  // namespace

int ReadYesNoKey(bool (*leaves)(int key)) {
  for (;;) {
    // The letters are tested before the callback, so a callback cannot claim T or N for itself.
    int key = g4char();
    if (key == 't' || key == 'T') return 'T';
    if (key == 'n' || key == 'N') return 'N';
    if (leaves(key)) return key;
    Uwaga(MSGID(kMsgChooseTN));
  }
}

bool IsInvoiceToReceipt(int registerKind, int entryMode) {
  int kind = SdInt(kSdTYV);
  // From 2024 register and entry mode no longer matter; before it kSaleZP gives false.
  if (Year() >= 2024) return kind == kSaleFP || kind == kSaleZP;
  if (kind != kSaleFP) return false;
  if (registerKind == 1) return true;
  // In 2023, register 2, kSaleFP with SDR '1' and entry mode 0 gives false, while register 1 gives
  // true for the same document.
  return SdChar(kSdSDR) == '3' || entryMode == 3;
}

int IsCashPitSale(int ask) {
  int kind = SdInt(kSdTYV);
  int corrected = SdInt(kSdTYM);
  // TYM counts only for a correction; on other kinds its value is ignored.
  bool candidate = kind == kSaleFV || kind == kSaleMP || kind == kSaleFM ||
                   (kind == kSaleFK && (corrected == 1 || corrected == 7 || corrected == 8 || corrected == 11));
  if (!candidate) return 0;
  // The conditional operator binds last, so the whole conjunction decides between 1 and 0. With
  // ask 0 the content of PKA plays no part.
  return SdChar(kSdSTV) == 'T' && (!ask || SdChar(kSdPKA) == 'T') ? 1 : 0;
}

int IsCashPitCandidate() {
  int kind = SdInt(kSdTYV);
  int corrected = SdInt(kSdTYM);
  int akt = SdInt(kSdAKT);
  // Narrower than IsCashPitSale: a kSaleFV with AKT 1 and STV 'T' gives 0 here but 1 from
  // IsCashPitSale(0). The AKT test does not apply to kSaleFM.
  bool candidate = kind == kSaleFM || ((kind == kSaleFV || kind == kSaleMP) && akt != 1 && akt != 3) ||
                   (kind == kSaleFK && (corrected == 1 || corrected == 7 || corrected == 8));
  return candidate && SdChar(kSdSTV) == 'T' ? 1 : 0;
}

int CashPitFlagKey(EntryField*, char* buffer, long) { return TakeYesNo(buffer, true); }

int CashPitEntryKey(EntryField*, char* buffer, long) {
  // Returns without reading a key, so no keystroke is lost and the buffer stays as it was.
  if (!IsCashPitCandidate()) return kKeyEnter;
  return TakeYesNo(buffer, false);
}

void SetMarginProcedureMarks() {
  // KSM holds a digit character. A blank gives 32 - 48 = -16, which fits neither range, so both
  // marks are cleared. Both are written on every call, so a change from kind 1 to 3 also removes
  // mark 6.
  int kind = SdChar(kSdKSM) - '0';
  SdSetMark(kSdNKV, 6, kind == 1);
  SdSetMark(kSdNKV, 7, kind >= 2 && kind <= 4);
}

void ClearMarginProcedureMarks() {
  SdSetMark(kSdNKV, 6, false);
  SdSetMark(kSdNKV, 7, false);
}

int WarnFinalInvoiceLinks(int operation, int mark) {
  if (Year() < 2024) return 1;
  // The mark comes from the caller, while the later test reads AKT from the current record, so the
  // table must already point at the document concerned. Operation 3 passes both tests.
  if (operation != 3 && (mark == 1 || mark == 3)) {
    MessageWindow(kMwWarning, MSGID(kMsgIsFinal), MSGID(kMsgNotAdvised), nullptr);
    return 0;
  }
  if (operation == 11 && SdInt(kSdAKT) == 1) {
    MessageWindow(kMwWarning, MSGID(kMsgHasFinal), MSGID(kMsgNotAdvised), nullptr);
    return 0;
  }
  return 1;
}
