// The NIP status of the documents of the VAT registers (see nip_status.h).
#include "modules/vat/parties/nip_status.h"

#include <cctype>
#include <string>

#include "common/lookup/lookup.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Checks the NIPs of register documents, singly or in a scan of the records that pass a filter,
// and words the result for the user. Both ways first sort out documents without a NIP and leave
// the rest to ValidNipPlOrEu. ScanRegisterNips serves a register described by a NipScanSetup;
// ScanPurchaseNips supplies the purchases table and its condition. The scan reads the NIP through
// a field of the table's current record, so table and field must belong together.
constexpr unsigned kMsgContinue = 50006;   // "Czy kontynuować ?"
constexpr unsigned kMsgAnyKey = 50011;     // " Naciśnij dowolny klawisz... "
constexpr unsigned kMsgEscBreaks = 50095;  // " ESC - Przerwij "

// The field must not be null; DocumentHasNoNip deals with that case before its callers get here.
std::string TrimmedNip(DbfField* nip) {
  std::string text(f4ptr(nip), f4len(nip));
  std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The purchase documents the scan checks: bills carry no VAT.
bool PurchaseChecked() {
  int kind = f4int(BoundField(&PurchasesBinding, "TYV"));
  return kind != 2 && kind != 4;
}

}  // namespace

const char* NipStatusText(int code) {
  switch (code) {
    case 0: return "Nie zarejestrowany w rejestrze VAT lub nie znaleziony w VIES.";
    case 1: return "Znaleziony w VIES.";
    case 2: return "Zarejestrowany w rejestrze VAT jako czynny.";
    case 3: return "Zarejestrowany w rejestrze VAT jako zwolniony.";
    case 4: return "Zarejestrowany w rejestrze VAT: zakończona lub zawieszona działalność."_cp;
    case -1: return "Błąd szukania w VIES."_cp;
    case -2: return "Błąd szukania w rejestrze VAT."_cp;
    case -3: return "Nieoczekiwany wynik szukania w rejestrze VAT.";
    case -4: return "To jest nr PESEL.";
    case -5: return "Błędny NIP lub nie polski i nie UE."_cp;
    case kNipStatusNoNip: return "Brak NIP.";
    default: return "Niezdefiniowany błąd sprawdzenia NIP."_cp;
  }
}

// Besides a null or blank field, the word "brak" in upper or lower case counts as no NIP. The
// length must be exactly four, so "BRAK1" goes on to the verification.
int DocumentHasNoNip(DbfField* nip) {
  if (!nip) return 1;
  std::string text = TrimmedNip(nip);
  if (text.empty()) return 1;
  if (text.size() != 4) return 0;
  for (std::size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != "brak"[i]) return 0;
  return 1;
}

int DocumentNipStatus(DbfField* nip) {
  if (DocumentHasNoNip(nip)) return kNipStatusNoNip;
  return ValidNipPlOrEu(TrimmedNip(nip).c_str(), 1);
}

// The single check for the F8 key. It reports a missing NIP itself, calls the verification with 0
// where the scan passes 1, and selects the earlier window again.
int CheckDocumentNip(DbfField* nip) {
  int previous = w4select(-1);
  int status;
  if (DocumentHasNoNip(nip)) {
    Uwaga(NipStatusText(kNipStatusNoNip));
    status = kNipStatusNoNip;
  } else {
    status = ValidNipPlOrEu(TrimmedNip(nip).c_str(), 0);
  }
  w4select(previous);
  return status;
}

// A key other than Esc is swallowed and the scan goes on. In this question Esc means carry on and
// another answer stops, the reverse of the scan's "continue" questions.
bool ScanInterrupted() {
  if (!KeyPressed()) return false;
  if (g4char() != kKeyEsc) return false;
  return Pytanie("Przerwać operację?"_cp) != kKeyEsc;
}

int ScanRegisterNips(const NipScanSetup& setup, NipScanCounters* out) {
  NipScanCounters c{};
  // The counters reach the caller through this on each way out, including the early ones, where
  // they are still zero.
  auto report = [&]() {
    if (out) *out = c;
  };
  DbfTable* t = setup.table;
  if (!t || !setup.filters || !setup.nip) {
    report();
    return 0;
  }
  OpenFiltersWindow(setup.filters);
  // Without a stored filter nothing is scanned and the browse is shown again on the current
  // record.
  if (!setup.filters->stored) {
    report();
    browse_call(0, d4recno(t));
    return 0;
  }
  int32_t start = d4recno(t);
  int previous = w4select(-1);
  int window = DefineAutoModyfikacjaWindow(7, 15, 15, 50, "Sprawdzanie NIP");
  if (window < 0) {
    Alarm("Błąd utworzenia okna szukania!"_cp);
    report();
    return 0;
  }
  w4activate(window);
  w4(1, 1, "Sprawdzam NIP:");
  w4centre(12, EnvFindString(MSGID(kMsgEscBreaks)));
  // Both passes use this one test, so the total and the number checked refer to the same
  // documents: not deleted, passing the filter and accepted by the register's own condition if it
  // has one.
  auto counted = [&]() {
    return !d4deleted(t) && FilterFunction(setup.filters) == 45 && (!setup.checked || setup.checked());
  };
  {
    // The first pass only counts, to give the progress line its total.
    IndexCheckOnce once;
    for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
      if (counted()) ++c.total;
  }
  // The record is remembered so that the browse can open on the document where the scan stopped.
  auto stopHere = [&]() {
    c.stopped = 1;
    c.stoppedAt = d4recno(t);
  };
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (!counted()) continue;
    w4(1, 16, QuickStr(TrimmedNip(setup.nip).c_str(), 20, 0));
    w4(10, 1, PrintfQStr("RAZEM sprawdzone:            %5i z %i", c.done, c.total));
    int status = DocumentNipStatus(setup.nip);
    if (status == kVatActive || status == kViesValid) {
      ++c.active;
    } else if (status == kViesCallFailed || status == kVatCallFailed) {
      // The lookup did not answer: nothing is counted for the document.
      if (Pytanie(MSGID(kMsgContinue)) == kKeyEsc) {
        stopHere();
        break;
      }
      // As such a document is left out, the number checked can end below the total even when the
      // scan runs to its end.
      continue;
    } else {
      const char* line = setup.documentLine ? setup.documentLine() : nullptr;
      std::string shown = line ? line : "";
      int answer = line ? MessageWindow(kMwQuestion | kMwYesEsc, NipStatusText(status), shown.c_str(),
                                        MSGID(kMsgContinue), nullptr)
                        : MessageWindow(kMwQuestion | kMwYesEsc, NipStatusText(status), MSGID(kMsgContinue),
                                        nullptr);
      // Stopping here leaves the current document uncounted, as the counters are raised after the
      // answer.
      if (answer == kKeyEsc) {
        stopHere();
        break;
      }
      // The sign of the status decides: 3, an exempt payer, is inactive, while -4, a PESEL number,
      // is wrong.
      if (status >= 0)
        ++c.inactive;
      else
        ++c.wrong;
    }
    // Reached once per counted document, so done equals active plus inactive plus wrong.
    ++c.done;
    w4(3, 1, PrintfQStr("AKTYWNY:                     %5i", c.active));
    w4(5, 1, PrintfQStr("NIEAKTYWNY:                  %5i", c.inactive));
    w4(7, 1, PrintfQStr("BŁĘDNY lub nie NIP:          %5i"_cp, c.wrong));
    w4(10, 1, PrintfQStr("RAZEM sprawdzone:            %5i z %i", c.done, c.total));
    if (ScanInterrupted()) {
      stopHere();
      break;
    }
  }
  if (!c.stopped) {
    w4(1, 1, std::string(48, ' ').c_str());
    if (setup.finishedText) w4centre(1, setup.finishedText);
    w4centre(12, EnvFindString(MSGID(kMsgAnyKey)));
    while (KeyPressed()) g4char();
    // Keys typed during the scan are dropped before the wait so that they do not end it at once,
    // and again after it so that they do not reach the browse. The wait ends by itself after its
    // limit.
    WaitFor(kWaitKey, 15000);
    while (KeyPressed()) g4char();
  }
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  AskResetFilter(setup.filters);
  report();
  // A completed scan returns to the record that was current when it began, an interrupted one to
  // the document it stopped at.
  browse_call(0, c.stopped && c.stoppedAt > 0 ? c.stoppedAt : start);
  return 0;
}

int ScanPurchaseNips(FilterDefinition* filters, NipScanCounters* counters) {
  NipScanSetup setup{};
  setup.table = PurchasesBinding.table;
  setup.filters = filters;
  setup.nip = BoundField(&PurchasesBinding, "NIP");
  setup.checked = PurchaseChecked;
  return ScanRegisterNips(setup, counters);
}

namespace {
constexpr int kKeyAltF8 = 0x6F00;
}  // namespace

// Returns 1 when the key was used and 0 to let the caller handle it. F8 counts as used even when
// the table stands on no record; with online checking off both keys are passed on.
int PurchaseNipKeys(int key, FilterDefinition* filters) {
  if (MainOptions.checkNipOnline != 'T') return 0;
  if (key == kKeyF8) {
    if (PurchasesBinding.table && d4recno(PurchasesBinding.table) > 0 && !d4eof(PurchasesBinding.table))
      CheckDocumentNip(BoundField(&PurchasesBinding, "NIP"));
    return 1;
  }
  if (key == kKeyAltF8) {
    ScanPurchaseNips(filters);
    return 1;
  }
  return 0;
}

// The condition is the same as in PurchaseNipKeys, so the hints appear only while the keys work.
// They take two places, `order` and the one after it.
void SetNipKeysHelp(int order) {
  if (MainOptions.checkNipOnline != 'T') return;
  set_fun_help("F8", "weryfikuj NIP", order);
  set_fun_help("Alt+F8", "Sprawdź NIP-y"_cp, order + 1);
}
