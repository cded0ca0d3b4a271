// The records the e-filing register and the e-filing kit QD_Daz5 exchange,
// and the kit's entries with their arguments in call order.  One header for
// both sides: the layouts are fixed byte for byte (checked below), texts are
// NUL-terminated in the Windows code page.
#pragma once
#include <cstddef>
#include <cstdint>

// The call context: every entry takes it last and writes its result there.
struct EFilingKitContext {
  char resultText[121];     // verification text, reference number, or an error description
  char statusCode[5];       // three-digit status of the service
  char statusMessage[242];
  int32_t resultCode;       // negative: the failure
  uint32_t winError;        // 0 when none
  char detail[244];         // error detail or the path the failure concerns
};

// Filled by InfoCert.
struct CertificateInfo {
  char validTo[21];         // "CCYY-MM-DD hh:mm:ss"
  char owner[151];
  char issuer[151];
  char identifier[151];
};

// Filled by the register before signing with authorisation data.
struct AuthorisationData {
  char nip[11];             // ten digits, zeroed when a PESEL is given
  char pesel[12];           // eleven digits, zeroed when a NIP is given
  char surname[82];
  char firstName[31];
  char birthDate[11];       // "CCYY-MM-DD"
  char amount[17];          // two decimals
  char unused[256];
  char email[256];          // JPK files only
};

// Filled by the receipt download, read by the PDF rendering; the register
// reads the office code and the date and writes the descriptive texts.
struct ReceiptRecord {
  char kitHead[1538];
  char officeCode[489];     // the tax office's e-filing code
  char receiptDate[35];     // its first eight digits give CCYYMMDD
  char officeName[71];
  char taxpayerName[141];
  char personId[12];
  char personName[82];
  char description[81];
};

// The register's kit block: the context with the records beside it.
struct EFilingKitBlock {
  EFilingKitContext context;
  CertificateInfo certificate;
  AuthorisationData authorisation;
  ReceiptRecord receipt;
  char certificatePath[257];
};

static_assert(offsetof(EFilingKitContext, statusCode) == 121);
static_assert(offsetof(EFilingKitContext, statusMessage) == 126);
static_assert(offsetof(EFilingKitContext, resultCode) == 368);
static_assert(offsetof(EFilingKitContext, winError) == 372);
static_assert(offsetof(EFilingKitContext, detail) == 376);
static_assert(sizeof(EFilingKitContext) == 620);
static_assert(sizeof(CertificateInfo) == 474);
static_assert(offsetof(CertificateInfo, owner) == 21 && offsetof(CertificateInfo, identifier) == 323);
static_assert(sizeof(AuthorisationData) == 676);
static_assert(offsetof(AuthorisationData, pesel) == 11 && offsetof(AuthorisationData, surname) == 23);
static_assert(offsetof(AuthorisationData, firstName) == 105 && offsetof(AuthorisationData, birthDate) == 136);
static_assert(offsetof(AuthorisationData, amount) == 147 && offsetof(AuthorisationData, email) == 420);
static_assert(sizeof(ReceiptRecord) == 2449);
static_assert(offsetof(ReceiptRecord, officeCode) == 1538 && offsetof(ReceiptRecord, receiptDate) == 2027);
static_assert(offsetof(ReceiptRecord, officeName) == 2062 && offsetof(ReceiptRecord, taxpayerName) == 2133);
static_assert(offsetof(ReceiptRecord, personId) == 2274 && offsetof(ReceiptRecord, personName) == 2286);
static_assert(offsetof(ReceiptRecord, description) == 2368);
static_assert(offsetof(EFilingKitBlock, certificate) == 620);
static_assert(offsetof(EFilingKitBlock, authorisation) == 620 + 474);
static_assert(offsetof(EFilingKitBlock, receipt) == 620 + 474 + 676);
static_assert(offsetof(EFilingKitBlock, certificatePath) == 620 + 474 + 676 + 2449);

// Result codes the register interprets.
enum : int32_t {
  kKitNoDotNet = -14, kKitPdfReader = -13, kKitNoAdmin = -10, kKitNoCertificate = -6, kKitBadXml = -4,
  kKitWriteFile = -3, kKitNoFile = -2, kKitNoInternet = -1,
};

// The entries (each returns non-zero for success, 0 for failure).
extern "C" {
typedef int (*KitCtxFn)(EFilingKitContext* ctx);                                   // Init, DeInit, JPK_Init, JPK_DeInit
typedef int (*KitPathFn)(const char* path, EFilingKitContext* ctx);                // Weryfikuj, PobierzCert, CzytajUPO_PDF, JPK_CzytajUPO_PDF
typedef int (*KitJpkVerifyFn)(const char* folder, const char* name, const char* rc2, const char* supportBase,
                              EFilingKitContext* ctx);                             // JPK_Weryfikuj
typedef int (*KitInfoCertFn)(const char* certificatePath, CertificateInfo* info, EFilingKitContext* ctx);
typedef int (*KitSignCertFn)(const char* xmlPath, const char* certificatePath, EFilingKitContext* ctx);
typedef int (*KitSignAuthFn)(AuthorisationData* data, const char* xmlPath, EFilingKitContext* ctx);
typedef int (*KitJpkPackFn)(const char* folder, const char* name, const char* publicKey, const char* supportBase,
                            EFilingKitContext* ctx);                               // JPK_Kompresuj_Szyfruj
typedef int (*KitJpkSignCertFn)(const char* folder, const char* name, const char* certificatePath,
                                EFilingKitContext* ctx);
typedef int (*KitJpkSignAuthFn)(const char* folder, const char* name, AuthorisationData* data,
                                EFilingKitContext* ctx);
typedef int (*KitSendFn)(const char* gateway, const char* xmlPath, EFilingKitContext* ctx);  // WyslijDoUS
typedef int (*KitJpkSendFn)(const char* service, const char* folder, const char* name, EFilingKitContext* ctx);
typedef int (*KitFetchUpoFn)(const char* address, const char* reference, const char* folder, ReceiptRecord* receipt,
                             EFilingKitContext* ctx);                              // PobierzUPO, JPK_PobierzUPO
typedef int (*KitSaveUpoPdfFn)(const char* upoPath, const char* pdfPath, ReceiptRecord* receipt,
                               EFilingKitContext* ctx);                            // ZapiszUPO_PDF, JPK_ZapiszUPO_PDF
}
