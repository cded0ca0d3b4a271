// The VAT-UE list ("VAT-UE" over the rows of the working year) with its
// panel of the contractor and the corrected values, its filters and the
// actions: generate, add, modify, correct, print, delete (a row or a whole
// period), export and the stored printouts.
#pragma once
#include <cstdint>

// " VAT-UE " of the module's menu: the options, the taxpayer, the rows'
// table, the contractors and the e-filing register, then the list.  0.
int VatUeReturnsList(int parameter);

// Redraws the list at the record (0: from the top); the browse's answer, -3
// when it failed.
int RedrawVatUeList(int32_t record);

// The filters of the running list (null while no list runs).
struct FilterDefinition;
FilterDefinition* VatUeListFilters();

// " Dopisz " (2), " Modyfikuj " (0) and " Koryguj " (1): the table locked
// whole around the form.  The redraw's answer.
int VatUeEditAction(int parameter);
// " Usuń " / " Informacje ": every row of the asked period deleted.
int DeleteVatUePeriod(int parameter);

// The month and the kind of a new row ("VAT-UE"): 1 when accepted (the
// month in MIE, the kind in TYZ of the record buffer), else 0.
int AskVatUeMonthAndKind();
