// The employees card file (Q5PRAC) as the other screens pick from it.
#pragma once
#include <string>

// The list of the employees but those whose status STA is 'N', each shown
// by surname and first name, over the employees table (opened here when it
// is not open, and then closed again).  True with the chosen employee's
// surname and first name; false when the list was left, was empty or the
// table could not be opened.
bool PickEmployeeName(std::string* surname, std::string* firstName);
