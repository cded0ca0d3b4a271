// The dictionary of pay components (Q5PELI of the common data folder): the
// additions (D), absence deductions (P), benefits (S) and absence kinds (N)
// with their ZUS code, name, default amount and the answers that decide how
// a component is taxed, insured, averaged and paid.
#pragma once
#include <string>

// The list "Lista składników płac" in code order with " Dopisz ",
// " Modyfikuj " and " Usuń "; the caller opened Q5PELI.  0 when left.
int ComponentDictionaryBrowse();

// The kinds of an addition: 1 monthly, 2 quarterly, 3 yearly; the text of
// a kind ("1. miesięczny"), blanks for 0 or another value.
const char* ComponentKindText(int kind);

// The code of a new salary component (or, with `absenceKinds`, of a new
// absence) asked in a small window with `prompt`, upper case; F4 "Lista"
// offers the dictionary's entries of those kinds (the dictionary open),
// with the dictionary itself to add to.  Four characters, blank padded;
// empty when the user gave up.
std::string AskComponentCode(const char* prompt, bool absenceKinds);

// Positions the open dictionary on the entry of the code (blank padded or
// shorter); its tag is kept.  False when there is none.
bool SeekComponentType(const std::string& code);
