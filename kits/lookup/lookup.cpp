// Stand-in registry-lookup kit: the entries the lookup binding calls, with
// answers taken from a fixture file beside the kit's own library file,
// "eNipyQD4.txt", read afresh on every call, so that a test can script each
// path.  One directive per line ('#' starts a comment):
//
//   key <text>                    BIR1_Init fails (-1) unless given this user key
//   sid <text>                    the session identifier BIR1_ZalogujSid gives
//                                 (without it: the one given to BIR1_Init, and
//                                 when that is empty the login fails with -4)
//   fail <entry> <result> <system error> <message...>
//                                 the entry fails with these in the context
//   answer <entry> <id> <offset> i32 <number>
//   answer <entry> <id> <offset> text <text...>
//                                 what the entry writes into the result buffer
//                                 for the identifier (VIES: country code and
//                                 number together, e.g. DE123456789)
//
// The fixture is UTF-8; like the real kit, the stand-in gives its texts in
// the Windows code page (Polish letters converted, everything else as it is).
//
// Every call is appended to "eNipyQD4.trace" beside the fixture: the entry's
// name and its arguments, one call a line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../env/io/lookup_kit.h"
#include "../kit_script.h"

#define KIT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using kitscript::Copy;
using kitscript::KitFolder;
using kitscript::ToKitText;

struct Answer {
  std::string entry, id;
  long offset = 0;
  bool isNumber = false;
  long number = 0;
  std::string text;
};
struct Failure {
  std::string entry;
  int result = 0;
  unsigned long winError = 0;
  std::string message;
};
struct Fixture {
  bool hasKey = false, hasSid = false;
  std::string key, sid;
  std::vector<Failure> failures;
  std::vector<Answer> answers;
};

std::string Rest(std::istringstream& in) { return ToKitText(kitscript::RestOfLine(in)); }

Fixture Load() {
  Fixture f;
  kitscript::ForEachDirective(KitFolder() + "/eNipyQD4.txt", [&f](const std::string& word, std::istringstream& in) {
    if (word == "key") {
      f.hasKey = true;
      f.key = Rest(in);
    } else if (word == "sid") {
      f.hasSid = true;
      f.sid = Rest(in);
    } else if (word == "fail") {
      Failure x;
      in >> x.entry >> x.result >> x.winError;
      x.message = Rest(in);
      f.failures.push_back(x);
    } else if (word == "answer") {
      Answer a;
      std::string kind;
      in >> a.entry >> a.id >> a.offset >> kind;
      a.isNumber = kind == "i32";
      if (a.isNumber)
        in >> a.number;
      else
        a.text = Rest(in);
      f.answers.push_back(a);
    }
  });
  return f;
}

void Trace(const std::string& text) { kitscript::AppendLine(KitFolder() + "/eNipyQD4.trace", text); }

// The scripted failure of an entry: 0 with the context filled in, else 1.
int Outcome(const Fixture& f, const char* entry, KitContext* ctx) {
  for (const Failure& x : f.failures) {
    if (x.entry != entry) continue;
    ctx->result = x.result;
    ctx->winError = static_cast<uint32_t>(x.winError);
    Copy(ctx->message, sizeof ctx->message, x.message);
    return 0;
  }
  ctx->result = 0;
  return 1;
}

void FillAnswer(const Fixture& f, const char* entry, const std::string& id, void* result, std::size_t size) {
  if (!result) return;
  auto* bytes = static_cast<unsigned char*>(result);
  for (const Answer& a : f.answers) {
    if (a.entry != entry || a.id != id || a.offset < 0) continue;
    auto at = static_cast<std::size_t>(a.offset);
    if (a.isNumber) {
      if (at + 4 > size) continue;
      auto v = static_cast<int32_t>(a.number);
      std::memcpy(bytes + at, &v, 4);
    } else if (at < size) {
      Copy(reinterpret_cast<char*>(bytes + at), size - at, a.text);
    }
  }
}

std::string g_session;

int Simple(const char* entry, KitContext* ctx) {
  Trace(entry);
  return Outcome(Load(), entry, ctx);
}

int Search(const char* entry, const char* id, void* result, std::size_t size, KitContext* ctx) {
  std::string key = id ? id : "";
  Trace(std::string(entry) + " " + key);
  Fixture f = Load();
  if (!Outcome(f, entry, ctx)) return 0;
  FillAnswer(f, entry, key, result, size);
  return 1;
}

}  // namespace

KIT_EXPORT int Init(KitContext* ctx) { return Simple("Init", ctx); }
KIT_EXPORT int DeInit(KitContext* ctx) {
  g_session.clear();
  return Simple("DeInit", ctx);
}

KIT_EXPORT int BIR1_Init(const char* userKey, const char* sessionId, KitContext* ctx) {
  std::string key = userKey ? userKey : "", sid = sessionId ? sessionId : "";
  Trace("BIR1_Init " + key + " " + sid);
  Fixture f = Load();
  if (!Outcome(f, "BIR1_Init", ctx)) return 0;
  if (f.hasKey && f.key != key) {
    ctx->result = -1;
    Copy(ctx->message, sizeof ctx->message, "user key refused");
    return 0;
  }
  g_session = sid;
  return 1;
}

KIT_EXPORT int BIR1_ZalogujSid(KitContext* ctx) {
  Trace("BIR1_ZalogujSid");
  Fixture f = Load();
  if (!Outcome(f, "BIR1_ZalogujSid", ctx)) return 0;
  if (f.hasSid) g_session = f.sid;
  if (g_session.empty()) {
    ctx->result = -4;
    Copy(ctx->message, sizeof ctx->message, "no session");
    return 0;
  }
  Copy(ctx->text, sizeof ctx->text, g_session);
  return 1;
}

KIT_EXPORT int BIR1_Zaloguj(KitContext* ctx) { return Simple("BIR1_Zaloguj", ctx); }
KIT_EXPORT int BIR1_UslugaSesja(KitContext* ctx) { return Simple("BIR1_UslugaSesja", ctx); }
KIT_EXPORT int BIR1_UslugaStatus(KitContext* ctx) { return Simple("BIR1_UslugaStatus", ctx); }

KIT_EXPORT int BIR1_SzukajNip(const char* nip, void* result, KitContext* ctx) {
  return Search("BIR1_SzukajNip", nip, result, kBir1ResultSize, ctx);
}
KIT_EXPORT int BIR1_SzukajRegon(const char* regon, void* result, KitContext* ctx) {
  return Search("BIR1_SzukajRegon", regon, result, kBir1ResultSize, ctx);
}
KIT_EXPORT int BIR1_SzukajKrs(const char* krs, void* result, KitContext* ctx) {
  return Search("BIR1_SzukajKrs", krs, result, kBir1ResultSize, ctx);
}

KIT_EXPORT int VIES_Init(KitContext* ctx) { return Simple("VIES_Init", ctx); }
KIT_EXPORT int VIES_Status_NET(const char* country, const char* number, void* result, KitContext* ctx) {
  std::string id = std::string(country ? country : "") + (number ? number : "");
  return Search("VIES_Status_NET", id.c_str(), result, kViesResultSize, ctx);
}

KIT_EXPORT int VAT_CzynnyInit(KitContext* ctx) { return Simple("VAT_CzynnyInit", ctx); }
KIT_EXPORT int VAT_CzynnySprawdz(const char* nip, void* result, KitContext* ctx) {
  return Search("VAT_CzynnySprawdz", nip, result, kVatResultSize, ctx);
}
