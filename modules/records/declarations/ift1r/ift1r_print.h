// The printout of the current IFT-1R information of the register (Q5PDRR
// on a TYP 'a' row) on the form of the year's variant (ift1r_variants.h):
// two pages up to 2023, drawn or on the pre-printed form, seven from 2024,
// in Polish or, when the printer settings' language is 1, in English; kept
// as the row's stored printout, followed by the ORD-ZU page of a correction.
#pragma once
#include <string>

// 0 printed; another value when the options were left, the preview left
// with Esc or a page failed.
int PrintIft1r();
// The stored printout of the row and, for a correction, its ORD-ZU page.
// 0.
int ReprintIft1rArchive();
// A day number as "DD-MM-CCYY"; empty for none.
std::string PrintDate(long day);
