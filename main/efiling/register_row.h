// The open e-filing register's row and the call context of its kit: what
// the register window (efiling_register.h) and its handlers (certificate,
// sending, receipts, preview) share.
#pragma once
#include <cstdint>
#include <string>

#include "env/screen/browse/filters.h"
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

// 1 for the kinds whose period is a quarter (7, 8, 11, 12, 17, 26).
int IsQuarterlyKind(int kind);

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
