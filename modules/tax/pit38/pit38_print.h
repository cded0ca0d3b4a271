// The text-form print of a PIT-38 return: variant 16 (2023) and 17 (from
// 2024) on three drawn pages each through the annual returns' print frame
// (modules/tax/annual_print), and the stored printout shown again.
#pragma once

struct AnnualPrintForm;
struct Pit38Variant;

extern const AnnualPrintForm kPit38PrintV16, kPit38PrintV17;

// Prints the current return on the variant's form (`fromMenu` non-zero
// from the list's menu: an empty list only warns), then the ORD-ZU of a
// correction.  0.
int PrintPit38Form(const Pit38Variant& variant, int fromMenu);
int PrintPit38FormV16(int fromMenu);
int PrintPit38FormV17(int fromMenu);
// The stored printout of the current return (key 6/16) and of its ORD-ZU
// shown and printed again.  0.
int ReprintPit38Archive(const Pit38Variant& variant);
