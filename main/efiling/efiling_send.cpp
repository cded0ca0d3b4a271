// Verifying and sending the register's files through the kit.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/efiling/efiling_certificate.h"
#include "main/efiling/efiling_send.h"
#include "main/efiling/kit_binding.h"
#include "main/efiling/register_row.h"

namespace {


// Verifies, signs and sends the files behind the rows of the register table through the entries of
// the open kit binding. VerifyRegisterFile and SendRegisterFile work on the table's current row
// and share the one kit context in EFilingRegister, reading result codes and texts from it after a
// call. SendRegisterSet walks the table under a lock and runs both on each accepted row.
// Verification must come before sending, since for a JPK file it stores in kEfRc2 the name that
// packing, signing and sending then use.
DbfTable* Table() { return EFilingRegisterBinding.table; }

// The statuses that mark a file sent.
bool SentStatus(const EFilingKitContext* ctx) {
  // The comparison ignores blanks around the code. 499 is not in this list; SendRegisterFile
  // handles it separately.
  for (const char* s : {"100", "120", "200", "301", "302", "303"})
    if (KitStatusIs(ctx, s)) return true;
  return false;
}

// Right-aligned in four places, so -4 is stored as two blanks and "-4".
std::string ResultCodeText(int32_t code) { return PrintfQStr("%4i", static_cast<int>(code)); }


// The register's kind picks the mapping, because each binding has its own messages, log codes and
// last-called entry.
void Report(const EFilingKitContext* ctx, const std::string& path, int quiet) {
  if (EFilingRegister->jpk)
    ReportJpkKitError(ctx, path.c_str(), quiet);
  else
    ReportKitError(ctx, path.c_str(), quiet);
}

// Zeroes the whole field first, so no bytes of an earlier text stay behind the new one. A longer
// text is cut to size - 1 characters and is still terminated.
void FillText(char* to, std::size_t size, const std::string& text) {
  std::memset(to, 0, size);
  std::snprintf(to, size, "%s", text.c_str());
}

// The authorisation data of the current row into the kit's record: the
// identifier given (PESEL or NIP) in its field, the other one left zeroed.
void FillAuthorisation(AuthorisationData* a, bool jpk) {
  std::memset(a, 0, sizeof *a);
  std::string anp = RegisterText(kEfAnp);
  if (LooksLikePesel(RegisterField(kEfAnp)))
    std::memcpy(a->pesel, anp.data(), std::min<std::size_t>(anp.size(), 11));
  else
    std::memcpy(a->nip, anp.data(), std::min<std::size_t>(anp.size(), 10));
  // Two decimals in any case: 1234.5 becomes "1234.50". The zero put at index 16 below limits the
  // amount to 16 characters.
  FillText(a->amount, sizeof a->amount,
           PrintfQStr("%.2f", f4double(RegisterField(kEfAkw))));
  a->amount[16] = 0;
  // Cut after the conversion, so that the limit counts bytes as the kit receives them: 81 and the
  // closing zero fill the 82. The first name follows the same rule with 30 and 31.
  FillText(a->surname, 82, ProgramTextForKit(RegisterText(kEfAna)).substr(0, 81));
  FillText(a->firstName, 31, ProgramTextForKit(RegisterText(kEfAim)).substr(0, 30));
  char birth[9] = {0};
  if (jpk) {
    FillText(a->email, sizeof a->email, RegisterText(kEfNap).substr(0, 255));
    // The JPK register keeps this date as a number, which date4assign turns into eight digits; a
    // declaration row holds the eight characters already. Both branches therefore leave the same
    // form for the formatting below.
    date4assign(birth, static_cast<long>(f4double(RegisterField(kEfRnu))));
  } else {
    std::memcpy(birth, f4ptr(RegisterField(kEfAda)), 8);
  }
  // "19800131" becomes "1980-01-31". An empty date starts with a blank or a zero byte, and
  // birthDate then stays zeroed.
  if (birth[0] != ' ' && birth[0] != 0)
    std::snprintf(a->birthDate, sizeof a->birthDate, "%.4s-%.2s-%.2s", birth, birth + 4, birth + 6);
}

}  // namespace

// Does not wait for a key: with none pressed it returns 0 at once. A key other than Esc is read
// and dropped.
int AskInterrupt() {
  if (!KeyPressed()) return 0;
  if (g4char() != kKeyEsc) return 0;
  // Esc as the answer means carry on; any other answer returns 1 and stops the set.
  return Pytanie("Przerwać operację?"_cp) != kKeyEsc ? 1 : 0;
}

// Returns 1 only when the kit's call succeeded, and stores the outcome in the current row either
// way. The checks for an empty list and an existing receipt run only when interactive, as
// SendRegisterSet has filtered its rows before calling.
int VerifyRegisterFile(int interactive, int jpk, int report) {
  if (interactive) {
    if (RegisterListEmpty()) return 0;
    if (RegisterMark(kEfUpo) == 'T') {
      Informacja(PrintfQStr("%s %s", jpk ? "Plik JPK z UPO." : "Deklaracja z UPO.", "Nie trzeba weryfikować."_cp));
      return 0;
    }
  }
  SetRegisterText(kEfSta, "");
  SetRegisterText(kEfOst, "");
  EFilingKitContext* ctx = RegisterKitContext();
  // The context is shared by the register's kit calls, so it is cleared to keep an earlier call's
  // code or text from being taken for this one's.
  std::memset(ctx, 0, sizeof *ctx);
  EFilingKitEntries& kit = RegisterKit();
  int ok = 0;
  std::string path;
  {
    WaitMessage wait("Weryfikacja pliku XML", nullptr, interactive != 0, false);
    if (jpk) {
      path = KitFolderPath();
      // Copied before the call, because the row's kEfRc2 is replaced below by the kit's result
      // text, or emptied on failure.
      std::string rc2 = RegisterText(kEfRc2);
      if (auto fn = KitEntry(kit, kit.jpkVerify, "JPK_Weryfikuj", ctx))
        ok = fn(path.c_str(), KitFileName().c_str(), rc2.c_str(), kSupportServiceAddress, ctx);
    } else {
      path = KitFilePath();
      if (auto fn = KitEntry(kit, kit.verify, "Weryfikuj", ctx)) ok = fn(path.c_str(), ctx);
    }
    SetRegisterText(kEfVpo, ok ? "T" : "");
    // strnlen keeps the copy inside the buffer even if the text fills it without a closing zero.
    SetRegisterText(kEfRc2, ok ? std::string(ctx->resultText, strnlen(ctx->resultText, sizeof ctx->resultText)) : "");
    SetRegisterText(kEfSta, ok ? "" : ResultCodeText(ctx->resultCode));
    SetRegisterText(kEfOst, ok ? "Nie wykryto błędów."_cp : KitText(ctx->detail, sizeof ctx->detail));
    WriteRegisterRow(1);
  }
  if (!ok) {
    // ShowKitResult puts up the box, so Report is called quiet and only writes the log.
    ShowKitResult(ctx, 1);
    Report(ctx, path, 1);
    return 0;
  }
  if (report) Informacja("Nie wykryto błędów."_cp);
  return 1;
}

// A single send does its own checks and verification, shows the result and mostly ends by
// redrawing the register at the same row. In a set it shows no result box and returns 1 or 0,
// which SendRegisterSet counts; the row must then have been verified by the caller.
int SendRegisterFile(int mode) {
  bool single = mode == 1 || mode == 5;
  bool jpk = mode == 5 || mode == 6;
  int32_t rec = RegisterRecord();
  if (single) {
    if (RegisterListEmpty()) return 0;
    if (RegisterMark(kEfUpo) == 'T') {
      MessageWindow(kMwInfo, jpk ? "Plik JPK z UPO." : "Deklaracja z UPO.", "Nie można wysłać."_cp, nullptr);
      return 0;
    }
    if (RegisterMark(kEfWys) == 'T' &&
        MessageWindow(kMwQuestion | kMwYesEsc, jpk ? "Plik JPK wysłany."_cp : "Deklaracja wysłana."_cp,
                      "Czy na pewno chcesz wysłać jeszcze raz?"_cp, nullptr) == kKeyEsc)
      return 0;
  }
  EFilingKitBlock& block = EFilingRegister->kit;
  EFilingKitContext* ctx = &block.context;
  EFilingKitEntries& kit = RegisterKit();
  bool authorised = RegisterMark(kEfAut) == 'T';
  // Rows with authorisation data are signed without a certificate, so only the others need one. It
  // is read and its validity checked before the file is touched, and the returns in this block
  // leave the row unwritten.
  if (!authorised) {
    std::memset(ctx, 0, sizeof *ctx);
    int ok = 0;
    if (auto fn = KitEntry(kit, kit.certificateInfo, "InfoCert", ctx))
      ok = fn(block.certificatePath, &block.certificate, ctx);
    if (!ok) {
      KitTextForProgram(ctx->detail);
      Report(ctx, block.certificatePath, 0);
      return single ? RedrawRegisterAt(rec) : 0;
    }
    if (CertificateStillValid(block.certificate.validTo) == 0) {
      MessageWindow(kMwWarning, MSGID(89), " ", MSGID(86), MSGID(87), " ", nullptr);
      return single ? RedrawRegisterAt(rec) : 0;
    }
  }
  WaitMessage wait(jpk ? "Wysyłanie pliku JPK"_cp : "Wysyłanie deklaracji."_cp, nullptr, single, false);
  if (single && !VerifyRegisterFile(1, jpk, 0)) {
    wait.Close();
    return RedrawRegisterAt(rec);
  }
  // Read after the verification above, which may have put a new name into kEfRc2; taken earlier, a
  // JPK file would be packed and sent under the old one.
  std::string full = KitFilePath(), folder = KitFolderPath();
  std::string name = jpk ? RegisterText(kEfRc2) : KitFileName();
  std::memset(ctx, 0, sizeof *ctx);
  int ok = 0;
  bool packFailed = false;
  if (authorised) FillAuthorisation(&block.authorisation, jpk);
  if (jpk) {
    if (auto fn = KitEntry(kit, kit.jpkPack, "JPK_Kompresuj_Szyfruj", ctx))
      ok = fn(folder.c_str(), name.c_str(), kPublicKeyAddress, kSupportServiceAddress, ctx);
    // Tells the two JPK stages apart for the message below. After a failed packing signing is
    // skipped, and the context still holds the packing error.
    packFailed = !ok;
    if (ok) {
      std::memset(ctx, 0, sizeof *ctx);
      ok = 0;
      if (authorised) {
        if (auto fn = KitEntry(kit, kit.jpkSignAuthorisation, "JPK_PodpiszDaneAut", ctx))
          ok = fn(folder.c_str(), name.c_str(), &block.authorisation, ctx);
      } else if (auto fn = KitEntry(kit, kit.jpkSignCertificate, "JPK_PodpiszCert", ctx)) {
        ok = fn(folder.c_str(), name.c_str(), block.certificatePath, ctx);
      }
    }
  } else if (authorised) {
    if (auto fn = KitEntry(kit, kit.signAuthorisation, "PodpiszDaneAut", ctx))
      ok = fn(&block.authorisation, full.c_str(), ctx);
  } else if (auto fn = KitEntry(kit, kit.signCertificate, "PodpiszCert", ctx)) {
    ok = fn(full.c_str(), block.certificatePath, ctx);
  }
  if (!ok) {
    if (single) {
      const char* text = packFailed                ? "Błąd kompresji / szyfrowania JPK."_cp
                         : jpk && authorised       ? "Błąd podpisania pliku JPK danymi autoryzacyjnymi."_cp
                         : jpk                     ? "Błąd podpisania JPK certyfikatem."_cp
                         : authorised              ? "Błąd podpisania deklaracji danymi autoryzacyjnymi."_cp
                                                   : "Błąd podpisania deklaracji certyfikatem."_cp;
      wait.Close();
      Alarm(text);
    }
    // Only the status and its text change here; a sent mark from an earlier sending stays.
    SetRegisterText(kEfSta, ResultCodeText(ctx->resultCode));
    SetRegisterText(kEfOst, KitText(ctx->detail, sizeof ctx->detail));
    WriteRegisterRow(1);
    Report(ctx, full, single ? 0 : 1);
    if (!single) return 0;
    wait.Close();
    Informacja("Błąd wysyłki."_cp);
    return RedrawRegisterAt(rec);
  }
  std::memset(ctx, 0, sizeof *ctx);
  ok = 0;
  if (jpk) {
    if (auto fn = KitEntry(kit, kit.jpkSend, "JPK_Wyslij", ctx))
      ok = fn(kDocumentServiceAddress, folder.c_str(), name.c_str(), ctx);
  } else if (auto fn = KitEntry(kit, kit.send, "WyslijDoUS", ctx)) {
    ok = fn(kGatewayAddress, full.c_str(), ctx);
  }
  // The mark is set only for the listed statuses. After a successful call with another status it
  // keeps its earlier value, apart from the 499 case below.
  if (ok && SentStatus(ctx)) SetRegisterText(kEfWys, "T");
  // Unlike 'T', 'N' lets a later set take the row again, as long as it has no receipt.
  if (ok && jpk && authorised && KitStatusIs(ctx, "499")) SetRegisterText(kEfWys, "N");
  // The service's status after a successful call, the kit's own result code after a failed one:
  // "200" against "  -1".
  SetRegisterText(kEfSta, ok ? QuickStr(ctx->statusCode, -1, kQsTrimLeft | kQsTrimRight)
                             : ResultCodeText(ctx->resultCode));
  SetRegisterText(kEfNrf, ok ? KitText(ctx->resultText, sizeof ctx->resultText) : "");
  SetRegisterText(kEfOst, ok ? KitText(ctx->statusMessage, sizeof ctx->statusMessage)
                             : KitText(ctx->detail, sizeof ctx->detail));
  WriteRegisterRow(1);
  if (!single) {
    if (!ok) Report(ctx, full, 1);
    return ok ? 1 : 0;
  }
  wait.Close();
  if (ok)
    ShowKitResult(ctx, 0);
  else
    Report(ctx, full, 0);
  Informacja(ok ? "Wysłano pomyślnie."_cp : "Błąd wysyłki."_cp);
  return RedrawRegisterAt(rec);
}

int SendRegisterSet(int mode) {
  bool jpk = mode == 6;
  FilterDefinition* filters = &EFilingRegister->filters;
  OpenFiltersWindow(filters);
  if (!filters->stored) return RedrawRegisterAt(0);
  DbfTable* t = Table();
  auto accepted = [&]() {
    // Kind 99 belongs to the declarations and 100 to the JPK files. The test reads the current
    // record, so the table must be positioned on the row first.
    long kind = f4long(RegisterField(kEfKde));
    return !d4deleted(t) && (kind >= 100) == jpk && FilterFunction(filters) == 45;
  };
  // The table stays locked against the other stations while the set is
  // counted and while it is sent.
  if (set_lock(t, -1) != 0) return RedrawRegisterAt(0);
  int total = 0;
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
    if (accepted() && RegisterMark(kEfWys) != 'T' && RegisterMark(kEfUpo) != 'T') ++total;
  d4unlock(t);
  if (total == 0) {
    Informacja(jpk ? "Brak plików do wysłania."_cp : "Brak deklaracji do wysłania."_cp);
  } else {
    int previous = w4select(-1);
    int window = DefineAutoModyfikacjaWindow(8, 10, 8, 60,
                                             jpk ? "Wysyłanie zestawu plików JPK."_cp : "Wysyłanie zestawu deklaracji."_cp);
    if (window >= 0) w4activate(window);
    int sent = 0, failed = 0;
    // The table was unlocked after counting, so each row is tested again here; total serves only
    // for display.
    if (set_lock(t, -1) == 0) {
      for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
        // Only rows neither sent nor received: a row with its receipt (a
        // 499 answer leaves WYS 'N' with a reference whose UPO was
        // fetched) is never sent again.
        if (!accepted() || RegisterMark(kEfWys) == 'T' || RegisterMark(kEfUpo) == 'T') continue;
        if (window >= 0) {
          w4select(window);
          w4(1, 1, PrintfQStr(jpk ? "plik      : %s" : "deklaracja: %s", RowFormText().c_str()));
          w4(2, 1, PrintfQStr("dla: %s", RegisterText(kEfNaz).substr(0, 42).c_str()));
          w4(3, 4, PrintfQStr(jpk ? "pliki do wysłania     : %5i"_cp : "deklaracje do wysłania: %5i"_cp, total));
          w4(4, 4, PrintfQStr("     wysłane pomyślnie: %5i"_cp, sent));
          w4(5, 4, PrintfQStr("    nie wysłane (błąd): %5i"_cp, failed));
          w4(1, 33, "WERYFIKACJA");
        }
        // Not interactive, as the row has been checked above. A file that fails here is not sent
        // and counts as failed.
        int ok = VerifyRegisterFile(0, jpk, 0);
        if (ok) {
          if (window >= 0) {
            w4select(window);
            // Two trailing blanks make up the eleven characters of "WERYFIKACJA", so that none of
            // it is left on the screen.
            w4(1, 33, "WYSYŁANIE  "_cp);
          }
          ok = SendRegisterFile(jpk ? 6 : 2);
        }
        if (ok)
          ++sent;
        else
          ++failed;
        if (window >= 0) {
          // Selected again, because the calls above may open windows of their own. Column 28 is
          // where the counters begin: the texts start at column 4 and have 24 characters before
          // the number.
          w4select(window);
          w4(4, 28, PrintfQStr("%5i", sent));
          w4(5, 28, PrintfQStr("%5i", failed));
        }
        // Asked only between files, so an interruption never leaves a row half processed; the lock
        // is released after the loop.
        if (AskInterrupt()) break;
      }
      d4unlock(t);
    }
    if (window >= 0) {
      w4deactivate(window);
      w4close(window);
    }
    w4select(previous);
    if (failed)
      Uwaga(PrintfQStr(jpk ? "Nie wysłano %i plików!"_cp : "Nie wysłano %i deklaracji!"_cp, failed));
  }
  AskResetFilter(filters);
  return RedrawRegisterAt(0);
}
