// The goods register: the card file of goods of one firm and one working
// year (Q5TOWA??.DBF) shown as the window "Spis towarów", with its menu,
// list keys, entry window, filters, search, clipboard, prints and export;
// the entry that a document offers for an unknown goods code.
//
// The register is one definition for every module that links it.  What
// differs between them is given by the caller before the register opens
// (GoodsRegisterSetup): the code lists of the VAT module, the routines of
// the cash-register and data-collector submenus (none: no submenu), the
// pickers of the two VAT kinds, and the switch of the goods markings.
#pragma once
#include <cstdint>

#include "common/goods/inventory.h"
#include "env/screen/screen.h"

namespace goods {

using PickList = const char* const*;

// What the module supplies.
struct GoodsRegisterSetup {
  PickList (*gtuList)(int year);        // " WYBIERZ OZNACZENIE " (14 items, "e. BRAK" last)
  PickList (*gtuFilterList)(int year);  // the filter's form of it
  PickList (*flatRateList)(int year);   // the flat-rate codes of the year
  PickList saleUseList;                 // NAS: "1. OPODATKOWANĄ" ...
  PickList purchaseTypeList;            // TYZ: "1. POZOSTAŁY" ...
  PickList revenueTypeList;             // TYP: "1. SPRZEDAŻ" ...
  PickList (*deductionList)(int year);  // CVA: nine items before 2024, three from 2024
  // The VAT kind keys of the entry (null: the register's own).
  EntryKeyRoutine purchaseKindKey, saleKindKey;
  // " Kasa ": " Cennik ", " Raport ", " Zerowanie ", " Weryfikacja ",
  // " Usuń ", " Opcje "; the submenu only when all are given.
  MenuAction cashRoutines[6];
  // " Kolektor ": " Zerowanie ", " Aktualizacja "; likewise.
  MenuAction collectorRoutines[2];
  char goodsMarkings;                   // 'T': the GTU marking is shown and edited
  int defaultFlatRate;                  // the register options' default flat-rate code
};
void SetGoodsRegisterSetup(const GoodsRegisterSetup& setup);
// The setup every module starts from: the VAT code lists, the VAT kind keys
// of the register, the markings switch and the default flat-rate code of
// the loaded register options; no " Kasa " and no " Kolektor ".
GoodsRegisterSetup StandardGoodsRegisterSetup();
const GoodsRegisterSetup& CurrentGoodsRegisterSetup();

// The register state of one open register window.
struct GoodsRegisterState;

// Builds the state (with-menus 1: the menus, filters and columns of the
// browse; 0: only what the entry of one item needs).  0 or -1 (memory).
int DefineGoodsRegister(GoodsRegisterState** state, int withMenus);
void FreeGoodsRegister(GoodsRegisterState** state, int withMenus);

// The register over the open goods table (the caller has loaded the
// options and opened the chart of accounts and the goods table): the
// browse's result, -1 when it could not be set up.
int GoodsRegister();
// The same behind the rights 7000 and 7500, the window and the cursor kept;
// 0 when a right is missing.
int GoodsRegisterHotKey();
// A document did not find the code: " Niezdefiniowany kod towaru !" and
// "Czy dopisać towar do spisu?"; Esc -1; a user without the add right gets
// "Zabroniony dostęp !" and -1; otherwise the entry of a new item with the
// code (quantity 0): -1 when the append failed, 1 otherwise.
int OfferAddUnknownGoods(const char* code);
int AddGoodsWithCode(GoodsRegisterState* state, const char* code);

// The VAT kind keys of the entry: before 2024 the kinds' list "ZAKUP" or
// "SPRZEDAŻ", from 2024 "Wybierz stawkę VAT"; the kind stored with its rate
// (GoodsRateOfKind), Enter after a choice, Up after Esc.
int PickPurchaseVatKindKey(EntryField* field, char* buffer, long value);
int PickSaleVatKindKey(EntryField* field, char* buffer, long value);

// The list keys and the hot keys of the browse (for the tests of the
// register's definition in other builds).
int GoodsBrowseKeys(int key);

// The record clipboard: 'Z' saves the current record (with a beep unless
// silent), 'O' reads it back when it is filled.
void GoodsRecordClipboard(GoodsRegisterState* state, char operation, bool silent);

// The search of the menu: 1 by code, 2 by name, 3 the marked items.
int SeekGoodsItem(int kind);
// " Znacznik " of " Usuń ": every listed item unmarked after the question.
int ClearGoodsMarkers(int parameter);

// The register state of the open register (null when none), for the units
// of the register (prices, prints).
GoodsRegisterState* OpenGoodsRegisterState();
InventorySettings* RegisterInventorySettings();

}  // namespace goods
