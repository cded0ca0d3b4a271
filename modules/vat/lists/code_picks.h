// Picking a code from the VAT module's code lists: the pick window opens on
// the current code (or on its position where the list shows its codes in
// another order), and a choice is stored as the list's code; after Esc the
// code is left as it was.  Each picker returns 0 when a code was chosen and
// -1 after Esc.  The window is placed at (row, col); a negative row centres
// it.
#pragma once

#include "common/vat/code_lists.h"

// A plain list: the code is the position.
int PickListCode(const char* title, CodeList list, int* code, int row, int col);
// A paired list: the window opens on the pair holding the code (the first
// when none holds it) and the chosen pair's code is stored.
int PickPairCode(const char* title, CodeListPairs pairs, int* code, int row, int col);

// The kind of a new purchase document: before 2024 from PurchaseKindList,
// from 2024 from PurchaseKindList2024, its position stored as the kind.
int PickPurchaseKind(int year, int* kind, int row, int col);
// The kind of a corrected purchase document (" WYBIERZ TYP KORYGOWANEGO
// DOKUMENTU"): positions 1, 2, 3 stored as 1, 5, 6.
int PickCorrectedKind(int* kind, int row, int col);
// The acquisition type of a purchase: before 2024 the six types in code
// order, from 2024 AcquisitionTypePick through its position map; the list
// is titled " WYBIERZ " unless a title is given.
int PickAcquisitionType(int year, int* type, int row, int col, const char* title = nullptr);
// The deduction code of a purchase position ('1' to '9' in *code): before
// 2024 the nine codes; from 2024 "1. TAK", "2. TAK 50%", "3. NIE", opened
// on the group of the stored code (1, 5, 6, 7 "TAK"; 3, 4, 8, 9 "TAK 50%";
// 2 "NIE") and stored as 1, 4 or 2.
int PickDeduction(int year, char* code, int row, int col);
// The VAT rate kind of a position: before 2024 ChooseFromList over the
// thirteen kinds (the purchase or the sales variant), from 2024
// ChooseVatRate (without "BEZ STAWKI").
int PickVatKind(int year, int purchase, int* kind, int row, int col);
