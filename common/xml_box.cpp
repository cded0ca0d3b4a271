/*
 * Builds a box name from its number: 12 gives P_12.
 */
#include "common/xml_box.h"

#include "env/qstr.h"

const char* PozName(int box) { return PrintfQStr("P_%i", box); }
