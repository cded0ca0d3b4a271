// The binding of the e-filing kit QD_Daz5: two independent bindings over
// the one library, for e-declarations (entries without prefix) and for JPK
// files (entries with "JPK_", plus the two certificate entries both share).
// Each keeps its own library handle and entry table; every call names its
// entry first, so that the error-log line of a failure names it.
#pragma once
#include <string>

#include "kits/efiling/efiling_kit.h"

// The library handle and the entries of one binding.  An entry missing from
// the library stays null and counts as a failed call.
struct EFilingKitEntries {
  void* library;
  KitCtxFn init, deInit;
  KitPathFn verify;           // Weryfikuj
  KitJpkVerifyFn jpkVerify;   // JPK_Weryfikuj
  KitPathFn fetchCertificate; // PobierzCert
  KitInfoCertFn certificateInfo;
  KitSignCertFn signCertificate;
  KitSignAuthFn signAuthorisation;
  KitJpkPackFn jpkPack;
  KitJpkSignCertFn jpkSignCertificate;
  KitJpkSignAuthFn jpkSignAuthorisation;
  KitSendFn send;
  KitJpkSendFn jpkSend;
  KitFetchUpoFn fetchReceipt;
  KitSaveUpoPdfFn saveReceiptPdf;
  KitPathFn readReceiptPdf;
  const char* entry;          // the entry called last
};
extern EFilingKitEntries DeclarationKit, JpkKit;

// Loads, resolves and initialises the binding: 1 when ready (also when it
// was loaded already), 0 otherwise (the user has been told).
int LoadDeclarationKit(EFilingKitContext* context);
int LoadJpkKit(EFilingKitContext* context);
// De-initialises and releases the library; 0 when nothing failed.
int UnloadDeclarationKit(EFilingKitContext* context);
int UnloadJpkKit(EFilingKitContext* context);

// The service addresses the calls are given (fixed texts of the program).
extern const char* const kGatewayAddress;
extern const char* const kDocumentServiceAddress;
extern const char* const kPublicKeyAddress;
extern const char* const kSupportServiceAddress;

// Names the entry about to be called on the binding: null when the library
// lacks it (then the context holds a failure and the call is not made).
template <typename Fn>
Fn KitEntry(EFilingKitEntries& kit, Fn fn, const char* name, EFilingKitContext* context);

// 1 when the context's status code is the text (trimmed comparison).
int KitStatusIs(const EFilingKitContext* context, const char* text);
// A kit text converted in place for storing and showing: 0x96 to '-',
// line breaks to blanks, then from the Windows code page.  The buffer.
char* KitTextForProgram(char* buffer);
// The same of a copy of at most `size` bytes.
std::string KitText(const char* text, int size);
// A program text in the Windows code page (for the kit's records).
std::string ProgramTextForKit(const std::string& text);
// The error box of a failure ("Błąd(%i)" and the detail) or, without the
// error flag, the status box ("Status(%s)" and the status message).
void ShowKitResult(const EFilingKitContext* context, int error);
// The error mapping of a failed call: the log lines and, unless quiet, the
// box of the mapped message.  `path` is the path the call worked on.
void ReportKitError(const EFilingKitContext* context, const char* path, int quiet);
void ReportJpkKitError(const EFilingKitContext* context, const char* path, int quiet);

// ---- template ------------------------------------------------------------------------

void MissingKitEntry(EFilingKitEntries& kit, const char* name, EFilingKitContext* context);
template <typename Fn>
Fn KitEntry(EFilingKitEntries& kit, Fn fn, const char* name, EFilingKitContext* context) {
  kit.entry = name;
  if (!fn) MissingKitEntry(kit, name, context);
  return fn;
}
