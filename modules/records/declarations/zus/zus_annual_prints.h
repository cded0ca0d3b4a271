// The annual printouts of the ZUS register (" Info rok "): for one insured
// person and title chosen from the year's settlements, the annual RMUA
// (contributions of every month, then the benefits and breaks) and the
// annual information (a page per month, more for further titles).  Of
// every month only its last report counts.
#pragma once
#include <vector>

#include "common/decl/form_page.h"
#include "common/tables/catalogue.h"

// The choice table of one run (a private name per station): NAZ, IMI, KTU,
// REK (the person's code), tags by name and by person and title.
extern TableBinding RmuaWorkBinding;
// Fills it from the year's person rows; 0, -1 when it cannot be created.
int CreateRmuaWorkTable();
// Closes it and removes its files.
void DropRmuaWorkTable();

// The pages for the work table's current row.
std::vector<decl::Form> AnnualRmuaPages();
std::vector<decl::Form> AnnualInfoPages();

// The two menu items: the choice, the printout, the work table removed.
int PrintAnnualRmua();
int PrintAnnualInfo();
