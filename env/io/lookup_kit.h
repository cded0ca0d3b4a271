// The binding of the registry-lookup kit eNipyQD4: firm data from the
// statistical register (BIR1, by NIP, REGON or KRS), the active-VAT-payer
// check and the EU VIES check.  The kit is loaded from the program folder on
// the first lookup, initialised with the service's user key and the session
// identifier kept for the user (registry.h), and kept until
// Free_Enip_Module.
//
// The user key is the value "BIR1_KEY" of the registry key
// "Software\Darmeko\WinQuil" (up to 20 characters; empty when not set).
#pragma once
#include <cstdint>

// The record passed by reference to every kit call; each lookup uses its
// own, zeroed.
struct KitContext {
  char text[368];       // the session identifier after the session login
  int32_t result;       // -3, -4, -5: the service's known failures
  uint32_t winError;    // the system error, 0 when none
  char message[244];    // the kit's description of a failure
};

// Result buffers, zeroed by the binding before each call.
enum : int {
  kBir1ResultSize = 3796,   // i32 found indicator, then the entity's data
  kViesResultSize = 728,    // i32 status (0 or 1 the answer, negative: failures), then the answer
  kVatResultSize = 1084,    // i32 status, then the answer
  kKitUserKeySize = 20,
  kKitSessionIdSize = 30,
};

// The kit's entries (each returns non-zero for success, 0 for failure):
//   Init, DeInit, VIES_Init, VAT_CzynnyInit, BIR1_ZalogujSid,
//   BIR1_UslugaSesja, BIR1_UslugaStatus, BIR1_Zaloguj   (context)
//   BIR1_Init                       (user key, session identifier, context)
//   BIR1_SzukajNip, BIR1_SzukajRegon, BIR1_SzukajKrs,
//   VAT_CzynnySprawdz               (identifier, result buffer, context)
//   VIES_Status_NET                 (country code, VAT number, result buffer, context)
extern "C" {
typedef int (*KitContextEntry)(KitContext* context);
typedef int (*KitInitEntry)(const char* userKey, const char* sessionId, KitContext* context);
typedef int (*KitSearchEntry)(const char* identifier, void* result, KitContext* context);
typedef int (*KitViesEntry)(const char* country, const char* number, void* result, KitContext* context);
}

// Non-zero on success, 0 on failure (the user has been told).
int Szukaj_BIR1_Nip(const char* nip, void* result);
int Szukaj_BIR1_Regon(const char* regon, void* result);
int Szukaj_BIR1_Krs(const char* krs, void* result);
int Sprawdz_VAT_Czynny(const char* nip, void* result);
// Non-zero when the kit answered with status 0 or 1; 0 on any failure.
int Szukaj_VIES(const char* country, const char* number, void* result);
// De-initialises and unloads the kit when it is loaded.
void Free_Enip_Module();
