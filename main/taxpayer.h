// The taxpayer data of a firm (Q5PAWL.DBF, one record): the editor of four
// pages opened by the Administrator item " Podatnik ", its print on two
// pages (Alt+D), the micro-account number filled in from the NIP or the
// PESEL when the program menu is entered, and the statistical-register
// lookup that fills the firm's data from its NIP (F6 on the NIP, through
// the common registry lookups).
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

// The statistical-register lookup of F6 on the NIP (FillFromGusByNip and
// its data) is the common one.
#include "common/lookup/lookup.h"
