// The detailed payroll list of a salary row: one page of 104 columns and
// 63 lines with the firm, the person, the row's components and its
// computation, on the template of the working year (before 2022, 2022,
// after 2022).
#pragma once
#include <string>
#include <vector>

// The page of the current salary row (the lists' tables open, the row's
// person current).  More component lines than rows 10 to 40 hold are told
// ("Przekroczona liczba składników do wydrukowania !") and left out.
std::vector<std::string> DetailedListPage(int year);

// " Jednego ": the page of the current row in the preview, F2 prints it
// (job "SUD").  " Wszystkich ": a page for every row the filter lets
// through.  0.
int PrintDetailedListCurrent();
int PrintDetailedListsAll();
