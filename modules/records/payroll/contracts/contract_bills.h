// The printouts of the current civil-law contract (Q5UMOW): the bill the
// contractor signs ("RAC", the template of the working year: before 2022
// or from 2022) and the contract document itself ("UZL" for a mandate
// contract, "UDZ" for a contract for a specific work), the latter kept as
// a stored printout (group 9, document 1 or 2, the contract's record, 0,
// the year) that the archive reopens.
#pragma once
#include <vector>

#include "common/decl/form_page.h"

// The bill's page of the current contract (the contract, the person's card
// and the taxpayer current), by the working year.
decl::Form ContractBillPage(int workingYear);
// The contract document's page of the current contract: the standard
// layout, or the alternative one that the print settings' form type 1
// chooses (another page size and the gross and the insurance line placed
// elsewhere).
decl::Form ContractDocumentPage(bool alternative = false);

// " Rachunek ": the contract locked while the bill is previewed and
// printed; the register redrawn on it.  The redraw's result (0 for an
// empty register).
int ContractBillPrint();
// " Umowę ": printed anew and kept, or the kept copy reopened.  0.  The
// layout is taken from the print settings the job's dialog leaves.
int ContractDocumentPrint();
int ContractDocumentArchive();
