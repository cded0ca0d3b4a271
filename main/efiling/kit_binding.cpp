// The binding of the e-filing kit (see kit_binding.h).
#include "main/efiling/kit_binding.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/modules.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

// Loads the kit library, resolves its entries into one of two tables, and turns the kit's answers
// into log lines, boxes and program text. Load and Unload are written once and driven by a set of
// entry names, with a thin wrapper for each binding. A binding has to be loaded before its entries
// are called through KitEntry, which notes the entry's name in the table; Report later puts that
// name in the log. Codes and texts travel in the context that the caller passes in.
EFilingKitEntries DeclarationKit{}, JpkKit{};

const char* const kGatewayAddress = "https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty";
const char* const kDocumentServiceAddress = "https://e-dokumenty.mf.gov.pl";
const char* const kPublicKeyAddress = "http://wsparcie.quillaner.pl/jpk/publicKeyProd.pem";
const char* const kSupportServiceAddress = "http://wsparcie.quillaner.pl/jpk";

namespace {

constexpr char kKitLibrary[] = "QD_Daz5";
constexpr uint32_t kLoadRefusedFlags = 4754;

// The names of the entries of one binding.
struct EntryNames {
  const char *init, *deInit, *verify;
  // Codes for the log: the first for a refused load, the second for both lines written around the
  // de-initialisation.
  unsigned refusedCode, deInitCode;
  const char* deInitLog;
  const char *signCertificate, *signAuthorisation, *send, *fetchReceipt, *saveReceiptPdf, *readReceiptPdf;
};
// The values are matched by position, and two swapped names would still compile, so keep them in
// the order of the fields above.
constexpr EntryNames kDeclarationNames{"Init", "DeInit", "Weryfikuj", 150, 137, "elib_DeInit",
                                       "PodpiszCert", "PodpiszDaneAut", "WyslijDoUS",
                                       "PobierzUPO", "ZapiszUPO_PDF", "CzytajUPO_PDF"};
constexpr EntryNames kJpkNames{"JPK_Init", "JPK_DeInit", "JPK_Weryfikuj", 171, 62, "jpk_DeInit",
                               "JPK_PodpiszCert", "JPK_PodpiszDaneAut", "JPK_Wyslij",
                               "JPK_PobierzUPO", "JPK_ZapiszUPO_PDF", "JPK_CzytajUPO_PDF"};

// The error of the binding's kit in its own box.
void ReportBindingError(bool jpk, EFilingKitContext* ctx, int quiet) {
  if (jpk)
    ReportJpkKitError(ctx, "", quiet);
  else
    ReportKitError(ctx, "", quiet);
}

template <typename Fn>
Fn Resolve(void* library, const char* name) {
  // The cast is unchecked: Fn has to match the real signature of the entry. A name the library
  // lacks gives null.
  return reinterpret_cast<Fn>(EnvLibrarySymbol(library, name));
}

void Release(EFilingKitEntries& kit) {
  if (kit.library) EnvFreeLibrary(kit.library);
  // Clears every entry with the handle, since pointers into a released library must not be called.
  // The name becomes an empty text, not null.
  kit = EFilingKitEntries{};
  kit.entry = "";
}

int Load(EFilingKitEntries& kit, const EntryNames& names, bool jpk, EFilingKitContext* ctx) {
  // A second load neither initialises again nor counts users, so a single Unload releases the
  // binding for everyone.
  if (kit.library) return 1;
  void* library = EnvLoadLibrary(kKitLibrary);
  if (!library) return 0;
  kit = EFilingKitEntries{};
  kit.library = library;
  kit.entry = "";
  kit.init = Resolve<KitCtxFn>(library, names.init);
  kit.deInit = Resolve<KitCtxFn>(library, names.deInit);
  // Fetched untyped, because the two bindings give this entry different parameters; it gets its
  // type in the branches below.
  void* verify = EnvLibrarySymbol(library, names.verify);
  // Only these two entries are required. Another one missing stays null, and KitEntry turns it
  // into a failure when it is wanted.
  if (!kit.init || !verify) {
    ErrLogMessage(kLoadRefusedFlags, names.refusedCode, "%ld, %ld", reinterpret_cast<long>(kit.init),
                  reinterpret_cast<long>(verify));
    Release(kit);
    return 0;
  }
  if (jpk) {
    kit.jpkVerify = reinterpret_cast<KitJpkVerifyFn>(verify);
    kit.jpkPack = Resolve<KitJpkPackFn>(library, "JPK_Kompresuj_Szyfruj");
    kit.jpkSignCertificate = Resolve<KitJpkSignCertFn>(library, names.signCertificate);
    kit.jpkSignAuthorisation = Resolve<KitJpkSignAuthFn>(library, names.signAuthorisation);
    kit.jpkSend = Resolve<KitJpkSendFn>(library, names.send);
  } else {
    kit.verify = reinterpret_cast<KitPathFn>(verify);
    kit.signCertificate = Resolve<KitSignCertFn>(library, names.signCertificate);
    kit.signAuthorisation = Resolve<KitSignAuthFn>(library, names.signAuthorisation);
    kit.send = Resolve<KitSendFn>(library, names.send);
  }
  kit.fetchReceipt = Resolve<KitFetchUpoFn>(library, names.fetchReceipt);
  kit.saveReceiptPdf = Resolve<KitSaveUpoPdfFn>(library, names.saveReceiptPdf);
  kit.readReceiptPdf = Resolve<KitPathFn>(library, names.readReceiptPdf);
  // These two have no prefix in either binding, so their names are not part of EntryNames.
  kit.fetchCertificate = Resolve<KitPathFn>(library, "PobierzCert");
  kit.certificateInfo = Resolve<KitInfoCertFn>(library, "InfoCert");
  kit.entry = names.init;
  if (kit.init(ctx)) return 1;
  // Reported before Release, which would empty the entry name that the log line needs.
  ReportBindingError(jpk, ctx, 0);
  Release(kit);
  return 0;
}

// Returns 0 also when nothing was loaded, and -1 when the de-initialisation failed or its entry is
// missing. The library is released in both failing cases too.
int Unload(EFilingKitEntries& kit, const EntryNames& names, bool jpk, EFilingKitContext* ctx) {
  if (!kit.library) return 0;
  int failed = 0;
  // Written and flushed before the call, with a second line such as "elib_DeInitRET" after it. If
  // the kit never returns, the log ends with the first.
  ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, names.deInitCode, names.deInitLog);
  kit.entry = names.deInit;
  int ok = kit.deInit ? kit.deInit(ctx) : 0;
  std::string ret = std::string(names.deInitLog) + "RET";
  ErrLogMessage(kLogText | kLogFlush, names.deInitCode, ret.c_str());
  if (!ok) {
    failed = -1;
    ReportBindingError(jpk, ctx, 1);
  }
  Release(kit);
  return failed;
}

// The lines of a text wrapped at `width`, at most `count`, empty ones left out.
std::vector<std::string> Wrapped(const std::string& text, int width, int count) {
  // One zeroed block holds all the rows, each with room for its closing zero: width 75 and count 4
  // give 4 * 76 = 304 bytes. div_str below is handed four rows whatever count says, so count must
  // not be less than 4.
  std::vector<char> buffers(static_cast<std::size_t>(count) * static_cast<std::size_t>(width + 1), 0);
  char* b = buffers.data();
  int size = width + 1;
  div_str(text.c_str(), static_cast<int>(text.size()), b, size, b + size, size, b + 2 * size, size, b + 3 * size,
          size, nullptr);
  std::vector<std::string> lines;
  for (int i = 0; i < count && i < 4; ++i) {
    std::string line(b + i * size, strnlen(b + i * size, static_cast<std::size_t>(width)));
    // For a blank line find_last_not_of gives npos, and npos + 1 is 0, so the whole line is erased
    // and then left out.
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Padding with nulls keeps all eight indexes valid for a short list; lines after the eighth are
// not shown. The pointers refer to the caller's strings, which outlive the call.
void Box(int flags, const std::vector<std::string>& lines) {
  std::vector<const char*> texts;
  for (const std::string& l : lines) texts.push_back(l.c_str());
  while (texts.size() < 8) texts.push_back(nullptr);
  MessageWindow(flags, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], nullptr);
}

// Maps the result code to a message. An empty message means the code is not mapped: the failure is
// then logged as an error, but no box appears even when quiet is 0.
void Report(const EFilingKitContext* ctx, const char* path, int quiet, bool jpk) {
  std::string detail = KitText(ctx->detail, sizeof ctx->detail);
  std::string where = path ? path : "";
  std::string message;
  std::vector<std::string> further;
  switch (ctx->resultCode) {
    case -14: message = jpk ? "DotNET 3.5 nie został zainstalowany w systemie."_cp
                            : "DotNET 4.0 nie został zainstalowany w systemie."_cp;
      break;
    case -13: message = "Błąd otwarcia PDF-u lub brak domyślnego readera PDF."_cp; break;
    // Mapped for declarations only; in the JPK binding this code stays without a message.
    case -10: if (!jpk) message = "ELIB_BRAK_ADMIN"; break;
    case -6: message = "Brak certyfikatu lub nie wybrano z listy."_cp; break;
    case -4:
      message = "Nieprawidłowa struktura pliku XML:"_cp;
      further = {where, detail};
      break;
    case -3:
      message = jpk ? "JPKL_ZAPIS_PLIKU" : "ELIB_ZAPIS_PLIKU";
      further = {where};
      break;
    case -2: {
      // For this code the detail is used as the path of the file. With an access result other than
      // -1 or 0 no message is set.
      int access = EnvFileAccess(detail.c_str());
      if (access == -1)
        message = "Plik nie istnieje:";
      else if (access == 0)
        message = "Brak dostępu do pliku:"_cp;
      if (!message.empty()) further = {detail};
      break;
    }
    case -1: message = "Operacja wymaga dostępu do internetu."_cp; break;
    default: break;
  }
  // A service status from 400 to 499 replaces whatever the result code gave, with its extra lines.
  // A status that is empty or not a number reads as 0 and changes nothing.
  int status = std::atoi(ctx->statusCode);
  if (status >= 400 && status <= 499) {
    message = jpk ? "Błąd przetwarzania wysłanej deklaracji."_cp : "Błąd przetwarzania."_cp;
    further.clear();
  }
  uint32_t flags = 0x442;
  if (ctx->winError) {
    errno = static_cast<int>(ctx->winError);
    flags |= kLogSystemError;
  }
  if (message.empty()) flags |= kLogError;
  // Mapped and unmapped failures get different codes: 70 against 170 for JPK, 60 against 160 for
  // declarations.
  unsigned code = message.empty() ? (jpk ? 170 : 160) : (jpk ? 70 : 60);
  const char* entry = (jpk ? JpkKit : DeclarationKit).entry;
  ErrLogMessage(flags, code, jpk ? " JpkQD.%s(%i), %s, Path1(%s)" : " QD_Daz5.%s(%i), %s, Path1(%s)",
                entry ? entry : "", static_cast<int>(ctx->resultCode), detail.c_str(), where.c_str());
  std::string result = KitText(ctx->resultText, sizeof ctx->resultText);
  if (!result.empty()) ErrLogMessage(kLogText | kLogSpaceBefore, jpk ? 74 : 52, result.c_str());
  std::string statusCode = QuickStr(ctx->statusCode, -1, kQsTrimLeft | kQsTrimRight);
  if (!statusCode.empty())
    ErrLogMessage(kLogFormat | kLogSpaceBefore, jpk ? 75 : 53, "Status(%s), %s", statusCode.c_str(),
                  KitText(ctx->statusMessage, sizeof ctx->statusMessage).c_str());
  // Quiet suppresses only the box and the log line of its message; the lines above are written
  // regardless.
  if (!message.empty() && !quiet) {
    ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, kLcAlarm, message.c_str());
    std::vector<std::string> lines = {message};
    for (const std::string& l : further)
      if (!l.empty()) lines.push_back(l.substr(0, 76));
    Box(kMwError, lines);
  }
}

}  // namespace

int LoadDeclarationKit(EFilingKitContext* ctx) { return Load(DeclarationKit, kDeclarationNames, false, ctx); }
int LoadJpkKit(EFilingKitContext* ctx) { return Load(JpkKit, kJpkNames, true, ctx); }
int UnloadDeclarationKit(EFilingKitContext* ctx) { return Unload(DeclarationKit, kDeclarationNames, false, ctx); }
int UnloadJpkKit(EFilingKitContext* ctx) { return Unload(JpkKit, kJpkNames, true, ctx); }

void MissingKitEntry(EFilingKitEntries&, const char* name, EFilingKitContext* ctx) {
  std::memset(ctx, 0, sizeof *ctx);
  // Report has no case for -99, so a missing entry is logged without a box. A sending that lacks
  // "JPK_Wyslij" leaves " -99" as the row's status and the entry's name as its text.
  ctx->resultCode = -99;
  std::snprintf(ctx->detail, sizeof ctx->detail, "%s", name);
}

int KitStatusIs(const EFilingKitContext* ctx, const char* text) {
  return EqualText(ctx->statusCode, text, kQsTrimLeft | kQsTrimRight) ? 1 : 0;
}

char* KitTextForProgram(char* buffer) {
  for (char* p = buffer; *p; ++p) {
    // Done before the conversion, while the byte still has its Windows meaning, a dash. Each byte
    // is replaced by one byte, so a CR LF pair becomes two blanks.
    if (static_cast<unsigned char>(*p) == 0x96) *p = '-';
    if (*p == '\r' || *p == '\n') *p = ' ';
  }
  Environment* env = EnvCurrent();
  // Without an environment or a table of its own the built-in pairs are used. ProgramTextForKit
  // chooses the table in the same way and converts in the opposite direction.
  ConvChars(buffer, -1, env && env->codePageTable ? env->codePageTable : kCodePagePairs, kConvReverse);
  return buffer;
}

std::string KitText(const char* text, int size) {
  // Copies at most size bytes and adds a zero, so a kit field filled to its last byte is not read
  // past its end, and the context itself stays unchanged.
  std::vector<char> b(text, text + strnlen(text, static_cast<std::size_t>(size)));
  b.push_back(0);
  KitTextForProgram(b.data());
  std::string s = b.data();
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string ProgramTextForKit(const std::string& text) {
  std::vector<char> b(text.begin(), text.end());
  b.push_back(0);
  Environment* env = EnvCurrent();
  ConvChars(b.data(), -1, env && env->codePageTable ? env->codePageTable : kCodePagePairs, 0);
  // The return value is a new string built up to the first zero byte, so nothing refers to the
  // local buffer afterwards.
  return b.data();
}

// Shows one heading, such as "Błąd(-4)", and at most four wrapped lines, which fits the eight that
// Box can take. It writes nothing to the log; that is left to the Report functions.
void ShowKitResult(const EFilingKitContext* ctx, int error) {
  std::vector<std::string> lines;
  if (error) {
    lines.push_back(PrintfQStr("Błąd(%i)"_cp, static_cast<int>(ctx->resultCode)));
    for (const std::string& l : Wrapped(KitText(ctx->detail, sizeof ctx->detail), 75, 4)) lines.push_back(l);
    Box(kMwError | kMwNoPrompt, lines);
  } else {
    lines.push_back(PrintfQStr("Status(%s)", QuickStr(ctx->statusCode, -1, kQsTrimLeft | kQsTrimRight)));
    for (const std::string& l : Wrapped(KitText(ctx->statusMessage, sizeof ctx->statusMessage), 75, 4))
      lines.push_back(l);
    Box(kMwInfo | kMwNoPrompt, lines);
  }
}

void ReportKitError(const EFilingKitContext* ctx, const char* path, int quiet) { Report(ctx, path, quiet, false); }
void ReportJpkKitError(const EFilingKitContext* ctx, const char* path, int quiet) { Report(ctx, path, quiet, true); }
