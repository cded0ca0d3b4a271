// The VAT-27 list ("VAT-27" over the rows of the working year) with its
// panel of the corrected values, its filters, the kind correction on
// Ctrl+K and the actions: generate, add, modify, correct, print, delete (a
// row or a whole period), export and the stored printouts.
#pragma once
#include <cstdint>

// " VAT-27 " of the module's menu: the options, the taxpayer, the rows'
// table, the contractors and the e-filing register, then the list.  0.
int Vat27ReturnsList(int parameter);

// Redraws the list at the record (0: from the top); the browse's answer, -3
// when it failed.
int RedrawVat27List(int32_t record);

// The browse's key hook: Ctrl+K changes the kind of the current row into
// the other kind, or undoes such a change.
int ChangeVat27Kind(int key);

// " Usuń " / " Zapis ": the current row, with its kind-correction partner
// put back.  The redraw's answer.
int DeleteVat27Row(int parameter);
// Every row of the period deleted (the table locked by the caller); the
// deleted rows stay in the file, so the record numbers the links name do
// not change.
void DeleteVat27Period(int period);
