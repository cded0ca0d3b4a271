// The printouts of a monthly ZUS settlement: the monthly information for
// an insured person (one page, or more for further titles and benefit
// rows), the monthly personal report RMUA (two pages, more for many benefit
// rows) and the summary declaration over a range of months; and the
// register's per-person list that prints the first two.  Character pages
// over the module's templates, each value in its numbered box.
#pragma once
#include <string>
#include <vector>

#include "common/decl/form_page.h"

// The pages of the current person row (Q5ZUSS, of the current report row
// of Q5ZUSR): kinds 1 and 2 the information, 3 and 4 the RMUA.
std::vector<decl::Form> ZusPersonPages(int kind);
// The payer's fees of a summary: for paying benefits and for the health
// contributions, summed over the months by " Raport ".
struct ZusSummaryFees {
  double benefits, health;
};
// The two pages of the summary declaration from the print totals and the
// benefit groups of ZusSums() and the fees, for the months given.
std::vector<decl::Form> ZusSummaryPages(int firstMonth, int lastMonth, const ZusSummaryFees& fees);
// A page as text: the template with the values laid over it, trailing
// blanks cut.
std::string ZusPageText(const decl::Form& page);

// The per-person list's items: 1 " Info jeden ", 2 " Info wszystko ", 3
// " RMUA jeden ", 4 " RMUA wszystko ".  0.
int PrintZusPersonDocuments(int kind);
// One person's printout (preview with kinds 1 and 3); 0 or -1.
int PrintZusPerson(int kind);
// The summary declaration of the months (preview, F2 prints), titled with
// the payer's name; 0.
int PrintZusSummaryDeclaration(int firstMonth, int lastMonth, const ZusSummaryFees& fees);

// " Info mies. ": the list of the current report's persons.
int ZusMonthPersonsBrowse();
