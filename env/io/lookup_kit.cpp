/*
 * Looks up identifiers and checks statuses through an external library that is loaded on first use
 * and kept in g_kit until Free_Enip_Module. A lookup makes sure the kit is ready, clears the
 * caller's result, notes the entry's name, calls it and passes a failure to FailureLog. The
 * session identifier is read from the registry for initialisation, and the BIR1 searches store a
 * new one when the login step supplies it. The state is shared without locking, so calls must not
 * overlap.
 */
#include "env/io/lookup_kit.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "env/io/registry.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/modules.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

constexpr char kKitLibrary[] = "eNipyQD4";
constexpr char kSettingsKey[] = "Software\\Darmeko\\WinQuil";
constexpr char kUserKeyValue[] = "BIR1_KEY";

constexpr unsigned kErrMissingEntry = 191;
constexpr unsigned kErrKnownFailure = 90;
constexpr unsigned kErrKitFailure = 190;
constexpr unsigned kLogKit = 94;

// A non-null library means fully resolved and initialised once LoadKit has returned, because its
// failure paths reset the whole structure.
struct Kit {
  void* library = nullptr;
  KitContextEntry init = nullptr, deInit = nullptr, viesInit = nullptr, vatInit = nullptr;
  KitContextEntry loginSid = nullptr, serviceSession = nullptr, serviceStatus = nullptr, login = nullptr;
  KitInitEntry bir1Init = nullptr;
  KitSearchEntry searchNip = nullptr, searchRegon = nullptr, searchKrs = nullptr, vatCheck = nullptr;
  KitViesEntry vies = nullptr;
  const char* entry = "";      // the entry called last, for the failure log
  std::string sessionId;       // never written to the log
};
Kit g_kit;

void Unload() {
  if (g_kit.library) EnvFreeLibrary(g_kit.library);
  // Besides the library handle this clears the entry pointers, the entry name and the session
  // identifier, so the next LoadKit starts from nothing.
  g_kit = Kit{};
}

// The kit's texts come in the Windows code page.
std::string FromKitText(const char* text, std::size_t size) {
  // The kit's text may fill its field without a terminator; the length is therefore limited to the
  // field size.
  std::string s(text, strnlen(text, size));
  Environment* env = EnvCurrent();
  ConvChars(s.data(), -1, env ? env->codePageTable : kCodePagePairs, kConvReverse);
  return s;
}

// The session identifier is a credential: wherever the kit repeats it in a
// text bound for the log, it is masked.
std::string Masked(std::string text) {
  const std::string& sid = g_kit.sessionId;
  // Without this check the loop below would not end, since an empty string is found at position 0
  // every time.
  if (sid.empty()) return text;
  for (std::size_t at; (at = text.find(sid)) != std::string::npos;) text.replace(at, sid.size(), "***");
  return text;
}

// Null means the code is not one of the three named ones; FailureLog then logs error 190 instead
// of 90 and raises no alarm of its own.
const char* KnownFailureName(int32_t result) {
  switch (result) {
    case -5: return "ENIP_Bir1PrzerwaTech";
    case -4: return "ENIP_Bir1BrakSesji";
    case -3: return "ENIP_Bir1UslugaNieDostepna";
    default: return nullptr;
  }
}

// Must run before Unload, because it reads the entry name and needs the session identifier for
// masking. `quiet` holds back only the alarm and its log line, not the failure entry.
void FailureLog(const KitContext& ctx, const char* path, bool quiet) {
  const char* known = KnownFailureName(ctx.result);
  uint32_t flags = kLogFormat | kLogError | kLogBlankLine | kLogShowLines;
  if (ctx.winError) {
    errno = static_cast<int>(ctx.winError);
    flags |= kLogSystemError;
  }
  std::string message = Masked(FromKitText(ctx.message, sizeof ctx.message));
  ErrLogMessage(flags, known ? kErrKnownFailure : kErrKitFailure, " EnipQD.%s(%i), %s, Path1(%s)", g_kit.entry,
                static_cast<int>(ctx.result), message.c_str(), path ? path : "");
  if (known && !quiet) {
    ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, kLcAlarm, known);
    EnvAlarm(known);
  }
}

template <class F>
bool Resolve(F* slot, const char* name) {
  *slot = reinterpret_cast<F>(EnvLibrarySymbol(g_kit.library, name));
  if (*slot) return true;
  errno = 0;
  ErrLogMessage(kLogFormat | kLogError | kLogSpaceBefore | kLogSystemError | kLogCwd, kErrMissingEntry, "%ld %s",
                0L, name);
  return false;
}

// A missing key or value, or a failed read, gives an empty string. The length limit lets LoadKit
// copy the result into its buffer and keep the final zero.
std::string UserKey() {
  RegistryKey key(RegRoot::CurrentUser);
  char buffer[256] = {};
  if (key.KeyExists(kSettingsKey) && key.OpenKey(kSettingsKey, 0) && key.ValueExists(kUserKeyValue) &&
      key.ReadString(kUserKeyValue, buffer, sizeof buffer))
    return std::string(buffer, strnlen(buffer, kKitUserKeySize));
  return "";
}

// Loads and initialises the kit unless it is ready.  False after the user
// was told.
bool LoadKit(KitContext* ctx) {
  if (g_kit.library) return true;
  g_kit.library = EnvLoadLibrary(kKitLibrary);
  if (!g_kit.library) return false;
  // The chain stops at the first entry that cannot be found, so the log names only that one.
  bool resolved = Resolve(&g_kit.init, "Init") && Resolve(&g_kit.deInit, "DeInit") &&
                  Resolve(&g_kit.bir1Init, "BIR1_Init") && Resolve(&g_kit.loginSid, "BIR1_ZalogujSid") &&
                  Resolve(&g_kit.searchNip, "BIR1_SzukajNip") && Resolve(&g_kit.searchRegon, "BIR1_SzukajRegon") &&
                  Resolve(&g_kit.searchKrs, "BIR1_SzukajKrs") && Resolve(&g_kit.serviceSession, "BIR1_UslugaSesja") &&
                  Resolve(&g_kit.serviceStatus, "BIR1_UslugaStatus") && Resolve(&g_kit.login, "BIR1_Zaloguj") &&
                  Resolve(&g_kit.viesInit, "VIES_Init") && Resolve(&g_kit.vies, "VIES_Status_NET") &&
                  Resolve(&g_kit.vatInit, "VAT_CzynnyInit") && Resolve(&g_kit.vatCheck, "VAT_CzynnySprawdz");
  if (!resolved) {
    // The handle must not stay set here, or the check at the top would take the half-resolved kit
    // for a ready one on the next call.
    Unload();
    return false;
  }
  char sid[kKitSessionIdSize + 1] = {};
  RegReadSessionId(sid, sizeof sid);
  // Stored before the first kit call, so a failure message from initialisation is masked too.
  g_kit.sessionId = sid;
  char userKey[kKitUserKeySize + 1] = {};
  std::string key = UserKey();
  std::memcpy(userKey, key.data(), key.size());

  // Set before the call, as FailureLog reports whichever entry was noted last. The kit's entries
  // return nonzero for success.
  g_kit.entry = "BIR1_Init";
  bool ready = g_kit.bir1Init(userKey, sid, ctx) != 0;
  if (ready) {
    g_kit.entry = "VIES_Init";
    ready = g_kit.viesInit(ctx) != 0;
  }
  if (ready) {
    g_kit.entry = "VAT_CzynnyInit";
    ready = g_kit.vatInit(ctx) != 0;
  }
  if (!ready) {
    FailureLog(*ctx, nullptr, false);
    Unload();
    return false;
  }
  return true;
}

// The entry comes as a pointer to member because the kit may not be loaded yet when the caller
// picks it: the value of g_kit.searchNip would still be null on the first call.
int SearchBir1(KitSearchEntry Kit::*entry, const char* name, const char* identifier, void* result) {
  KitContext ctx{};
  if (!LoadKit(&ctx)) return 0;
  g_kit.entry = "BIR1_ZalogujSid";
  // Nonzero brings a session identifier in ctx.text, kept in memory for masking and in the
  // registry for later loads. Zero is not treated as a failure: the stored identifier stays and
  // the search goes ahead.
  if (g_kit.loginSid(&ctx)) {
    ctx.text[sizeof ctx.text - 1] = 0;
    g_kit.sessionId = ctx.text;
    RegWriteSessionId(ctx.text);
  }
  // The caller's buffer, if given, must hold at least kBir1ResultSize bytes. Clearing it first
  // keeps data of an earlier search from passing for the new answer.
  if (result) std::memset(result, 0, kBir1ResultSize);
  g_kit.entry = name;
  int r = (g_kit.*entry)(identifier, result, &ctx);
  if (!r) FailureLog(ctx, nullptr, false);
  return r;
}

struct ViesStatusText {
  int status;
  const char* text;
  // Set for statuses where the alarm also asks the user to check again.
  bool again;
};
constexpr ViesStatusText kViesStatuses[] = {
    {-1, "Błędny kod kraju."_cp, false},
    {-2, "Przerwa techniczna (-2)."_cp, true},
    {-3, "Przerwa techniczna (-3)."_cp, true},
    {-4, "Przerwa techniczna (-4)."_cp, true},
    {-5, "Przerwa techniczna (-5)."_cp, true},
    {-6, "VAT zablokowany."_cp, false},
    {-7, "Blokada adresu IP tego komputera."_cp, false},
    {-8, "Przeciążenie serwera (-8)."_cp, true},
    {-9, "Przeciążenie serwera (-9)."_cp, true},
    {-10, "Przeciążenie serwera (-10)."_cp, true},
    {-11, "Przeciążenie serwera (-11)."_cp, true},
};

}  // namespace

int Szukaj_BIR1_Nip(const char* nip, void* result) { return SearchBir1(&Kit::searchNip, "BIR1_SzukajNip", nip, result); }
int Szukaj_BIR1_Regon(const char* regon, void* result) {
  return SearchBir1(&Kit::searchRegon, "BIR1_SzukajRegon", regon, result);
}
int Szukaj_BIR1_Krs(const char* krs, void* result) { return SearchBir1(&Kit::searchKrs, "BIR1_SzukajKrs", krs, result); }

int Sprawdz_VAT_Czynny(const char* nip, void* result) {
  KitContext ctx{};
  if (!LoadKit(&ctx)) return 0;
  if (result) std::memset(result, 0, kVatResultSize);
  g_kit.entry = "VAT_CzynnySprawdz";
  int r = g_kit.vatCheck(nip, result, &ctx);
  if (!r) FailureLog(ctx, nullptr, false);
  return r;
}

// Failure can come at two levels: the call itself returns zero, or it succeeds but the result
// carries an error status. Both end as 0 for the caller.
int Szukaj_VIES(const char* country, const char* number, void* result) {
  KitContext ctx{};
  if (!LoadKit(&ctx)) return 0;
  if (result) std::memset(result, 0, kViesResultSize);
  g_kit.entry = "VIES_Status_NET";
  int r = g_kit.vies(country, number, result, &ctx);
  if (!r) {
    FailureLog(ctx, nullptr, false);
    return 0;
  }
  int32_t status = 0;
  // The status is the first four bytes of the untyped result; copying them needs no particular
  // alignment. With a null result the status stays 0, so no error status is reported.
  if (result) std::memcpy(&status, result, sizeof status);
  // Statuses 0 and 1 are answers for the caller to read from the result; other values are shown to
  // the user as errors.
  if (status == 0 || status == 1) return r;
  const char* text = nullptr;
  bool again = false;
  for (const auto& s : kViesStatuses)
    if (s.status == status) {
      text = s.text;
      again = s.again;
    }
  // A status outside the table, such as -12, is shown with its number and without the advice to
  // check again.
  std::string shown = text ? text : PrintfQStr("Nierozpoznany błąd VIES (%i)."_cp, static_cast<int>(status));
  ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, kLcAlarm, shown.c_str());
  EnvAlarm(shown.c_str(), again ? "Proszę sprawdzić ponownie."_cp : nullptr);
  return 0;
}

void Free_Enip_Module() {
  // Nothing to do when the kit was not loaded, so a repeated call is harmless.
  if (!g_kit.library) return;
  KitContext ctx{};
  g_kit.entry = "DeInit";
  // Flushed before the call, with a matching line after it: a log that ends here shows that DeInit
  // did not return.
  ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, kLogKit, "enip_DeInit");
  int ok = g_kit.deInit(&ctx);
  ErrLogMessage(kLogText | kLogFlush, kLogKit, "...RET");
  // Quiet, so a failure while closing is logged without raising the alarm.
  if (!ok) FailureLog(ctx, nullptr, true);
  Unload();
}
