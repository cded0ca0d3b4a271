// The element name of a numbered box of an e-declaration.
#pragma once

// "P_<box>" in the result-string ring: pass it on at once.
const char* PozName(int box);
