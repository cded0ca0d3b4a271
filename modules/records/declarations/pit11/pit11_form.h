// The form of a PIT-11 information of the register (2018 to 2021): the
// header page, the amount pages of the year's variant and the closing
// page, over the Q5PDRR record buffer; every amount change recomputes the
// derived boxes.
#pragma once

struct Pit11Accumulator;
struct Pit11Variant;

// The form over the record buffer: true when F2 saved it (the caller
// stores the row), false on Esc.
bool RunPit11Form(const Pit11Variant& variant);
// The seven-page form "PIT-11(29)" of the informations from 2022 over the
// buffers of Q5PDRR and its amounts row (Q5PDRN); RunPit11Form runs it for
// a variant of that layout.
bool RunPit11FormV29(const Pit11Variant& variant);

struct WigetEvent;
// The keys of an annual return's tax-office field (Q5PDRR open, Q5USKA
// open): F4 picks the office from "Ewidencja urzędów skarbowych" and copies
// its name and code into the two fields; typing is refused.  1 when the key
// was taken (the caller redraws after F4), else 0.
int TaxOfficeFieldKeys(WigetEvent* e, const char* nameField, const char* codeField);
