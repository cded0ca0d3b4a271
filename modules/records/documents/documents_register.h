// The register of the firm's internal accounting documents of the working
// year (" Dowody "): the list over Q5DOWO in date order with its panel, the
// type choice and numbering of a new document, its entry form, the copy
// (Ctrl+C), the delete with its positions, the searches and the filters;
// the positions, the posting and the printouts are units of their own.
#pragma once

// The screen, with the documents and their positions open (and the tax
// offices, the payroll parameters and the register options loaded).  0.
int DocumentsBrowse();

// The number proposed for the current document's type: the last number of
// the type that begins with digits, plus one, with the rest of its text
// ("12/2024" gives "13/2024", none "1"); NUM takes it right-aligned.
void NextDocumentNumber();
