#include "common/goods/cash_register_types.h"

#include "env/text/cp_literal.h"

// Each text 14 characters wide.
const CodeListEntry kCashRegisterTypeList[] = {
    {"1. BRAK KASY  ", 1},  {"2. ELZAB      ", 4},  {"3. NOVITUS    ", 17}, {"4. BRAVO      ", 15},
    {"5. TANGO      ", 10}, {"6. MAŁA       "_cp, 9}, {"7. PS2000     ", 2},  {"8. CR280 PLUS ", 3},
    {"9. CR280 THER3", 7},  {"a. CR280 THER4", 8},  {"b. CR280 PLUS3", 14}, {"c. DSA40      ", 11},
    {"d. DSA100     ", 12}, {"e. DSA4000S   ", 13}, {"f. OMRON GR30 ", 5},  {"g. ADAX-3100  ", 6},
    {"h. TOTAL TAX  ", 16}, {nullptr, 0},
};
