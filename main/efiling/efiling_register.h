// The e-filing register: the main program's screen over Q5DEKL.DBF, once for
// the declarations (kinds below 100, " e-Deklaracje ") and once for the JPK
// files (kinds from 100, " JPK "), with the kit loaded while it is open.
// From its menus each registered file is verified, signed and sent, the
// certificate and the authorisation data are handled, the receipts (UPO)
// fetched and shown, and in the JPK register the rows of a JPK_VAT or JPK_FA
// file previewed.  Every handler that changes a row writes it at once.
#pragma once
#include <cstdint>
#include <string>

#include "env/screen/filters.h"
#include "env/screen/screendef.h"
#include "kits/efiling/efiling_kit.h"

struct DbfField;
struct EFilingKitEntries;

// Fields of Q5DEKL.DBF in layout order.
enum EFilingField : int {
  kEfKde, kEfNde, kEfRok, kEfOkr, kEfCel, kEfNrk, kEfNaz, kEfNip, kEfOfi, kEfNap, kEfNpr, kEfXka, kEfXna, kEfXda,
  kEfVpo, kEfVst, kEfWys, kEfWda, kEfSta, kEfOst, kEfOer, kEfNrf, kEfUpo, kEfAut, kEfAnp, kEfAna, kEfAim, kEfAda,
  kEfAkw, kEfInf, kEfRnu, kEfRda, kEfRc1, kEfRc2,
};

// One zeroed block per open register.
struct EFilingRegisterContext {
  int32_t mainMenu, sendMenu, certificateMenu, receiptMenu;
  EFilingKitBlock kit;  // the call context with its records and the certificate path
  FilterDefinition filters;
  FilterItem filterItems[14];
  int filtersAccepted;
  ScrollColumn columns[12];
  TextCtrlDefinition panel[10];
  TabuColumn tabu[10];
  int jpk;
};
// The register that is open (null while none is).
extern EFilingRegisterContext* EFilingRegister;

// Rights of the register's items.
enum : int { kRightSendOne = 963, kRightSendSet = 964 };

// The program menu's handler of both items: opens, runs and closes one
// register.  0.
int OpenEFilingRegister(int jpk);
int CreateEFilingRegisterContext(EFilingRegisterContext** context, int jpk);
void FreeEFilingRegisterContext(EFilingRegisterContext** context);
// 1 for the kinds whose period is a quarter (7, 8, 11, 12, 17, 26).
int IsQuarterlyKind(int kind);

// ---- what the handlers share ------------------------------------------------------------

DbfField* RegisterField(EFilingField field);
std::string RegisterText(EFilingField field);  // trimmed
char RegisterMark(EFilingField field);         // the first character
void SetRegisterText(EFilingField field, const std::string& text);
// The binding of the open register and its call context.
EFilingKitEntries& RegisterKit();
EFilingKitContext* RegisterKitContext();
// The row's folder with the data folder's drive letter, as the register
// keeps it (program code page, ends with a separator); and the paths the
// kit is given (native): the folder, the folder and the file name, the
// receipt "<NRF>.UPO" and the receipt's PDF "<name>_UPO.PDF".
std::string RegisterRowFolder();
std::string KitFolderPath();
std::string KitFilePath();
std::string KitFileName();   // the file name, native
// "" when the reference number cannot name a file in the folder (a path
// separator, "..", a drive).
std::string KitReceiptPath();
std::string KitReceiptPdfPath();
// 1 when the reference number names a plain file name.
int ReceiptNameUsable(const std::string& reference);
// The form name, year and period of the row ("%s %i-%02i").
std::string RowFormText();
// Writes the current row (and flushes it with `flush`).  0 or the engine's error.
int WriteRegisterRow(int flush);
// Redraws the list at the record (0: from the first row).
int RedrawRegisterAt(int32_t record);
// 1 (after " Brak pozycji !") when the list shows no row.
int RegisterListEmpty();
// The number of the current row.
int32_t RegisterRecord();

// ---- handlers (menu parameter: 1 / 5 one declaration / JPK file, 2 / 6 a set) -------------

int VerifyRegisterFile(int interactive, int jpk, int report);
int SendRegisterFile(int mode);
int SendRegisterSet(int mode);
int AskInterrupt();

int FetchCertificate(int jpk);
int ShowCertificateInfo(int jpk);
int EditAuthorisationData(int jpk);
int AuthorisationDataWindow(EFilingRegisterContext* context, int jpk);
int CheckCertificateOnOpen(int jpk);
int CertificateStillValid(const char* validity);
struct EntryField;
int NipOrPeselControl(EntryField* field);
int NipOrPeselKeys(EntryField* field, char* buffer, long value);

int FetchReceipt(int mode);
int FetchReceiptSet(int mode);
int SaveReceiptPdf(int jpk);
int ReadReceiptPdf(int jpk);
std::string TaxOfficeNameByCode(const char* code);
// The description of a declaration in its receipt's PDF ("Deklaracja %s za
// %s %i " with the version's suffix), in the program code page.
std::string ReceiptDescription(const char* form, int kind, int year, int period, int version);

int PreviewJpkFile(int);
int ToggleJpkSentStatus();
