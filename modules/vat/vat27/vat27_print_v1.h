// The version 1 printout of the VAT-27 return (working years 2015 and
// 2016): copies of a two-page form.
#pragma once

struct EuFilerData;

// The period's return (correction 0) or correction (1): the dialog of
// copies (with the print on the official form), the chosen copies
// composed, previewed, printed and stored.
void PrintVat27Form2015(int period, int correction, const EuFilerData& filer);
