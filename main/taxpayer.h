// The taxpayer data of a firm (Q5PAWL.DBF, one record): the editor of four
// pages opened by the Administrator item " Podatnik ", its print on two
// pages (Alt+D), the micro-account number filled in from the NIP or the
// PESEL when the program menu is entered, and the statistical-register
// lookup that fills the firm's data from its NIP (F6 on the NIP).
//
// Every write of the record is made under its record lock, so that two
// stations working on one firm never write over each other's changes.
#pragma once
#include <cstdint>

struct DbfField;
struct PrintContext;
struct WigetDefinition;
struct WigetEvent;

// The right that lets the user save the taxpayer data.
inline constexpr int kRightTaxpayerSave = 9301;

// Edits the record the caller has opened (TaxpayerBinding) and stands on.
// The record is locked while the window is open; F2 saves it (with the
// right), Esc leaves it as it was.  0; -1 when the window could not be
// built or the record not locked (nothing was changed then).
int TaxpayerDataEditor();

// Control routines of the editor.
int TaxpayerNipControl(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int TaxpayerPeselControl(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int MicroAccountControl(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The control's userValue is the office slot: 0 for VAT, 1 for PIT.
int TaxOfficeControl(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The editor's key routine: Alt+D prints the data.
int TaxpayerPrintKey(int key, int page, int32_t userValue);

// Prints the data of the current taxpayer record: the print settings, the
// preview and the printer.  0.
int TaxpayerPrint();
// Fills the two pages of the print into a context made with InitPrint
// (templates 96 and 97, 81 x 46).  The number of pages ended.
int TaxpayerPrintPages(PrintContext* context);

// Entering the program menu: when the open record has no micro-account
// number and its NIP (else its owner's PESEL) is valid, the number is made
// from it, written under the record lock and the user told.  Nothing is
// written when there is nothing to fill.  1 when a number was written, else
// 0.
int FillTaxpayerMicroAccount();

// Main option 73 "Weryfikować poprawność NIP w Internecie ?": 'T' or 'N'.
char OnlineNipChecksOption();

// ---- the statistical-register lookup by NIP ------------------------------------------

// The registry data of one firm in space-padded working buffers.
struct GusFirmData {
  char name1[71], name2[71], shortName[55], country[31], voivodeship[21], county[26], commune[26],
      postOffice[21], postalCode[7], town[26], street[21], house[10], flat[10], regon[21], phone[21], www[41],
      email[41], startDate[9];
};
// Reads the answer record of the lookup (3,796 bytes, texts converted in
// place from the kit's code page) into the buffers.
void ReadGusAnswer(unsigned char* answer, GusFirmData* data);
// The order of the fields FillFromGusByNip fills.
enum : int {
  kGusName1, kGusName2, kGusShortName, kGusCountry, kGusVoivodeship, kGusCounty, kGusCommune, kGusPostOffice,
  kGusPostalCode, kGusTown, kGusStreet, kGusHouse, kGusFlat, kGusRegon, kGusPhone, kGusWww, kGusEmail,
  kGusStartDate, kGusFieldCount
};
// Copies the data into the fields given (null ones are skipped).
void CopyGusData(const GusFirmData& data, DbfField* const fields[kGusFieldCount]);
// Looks the NIP up and lets the user correct and copy the data (F2).  -1
// when the NIP is unusable or not found; 0 when the call failed or after the
// copy; otherwise the key that closed the window.  A "PL" prefix is removed
// from `nip` in place.
int FillFromGusByNip(char* nip, DbfField* const fields[kGusFieldCount]);
