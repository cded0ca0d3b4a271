#include "common/xml/xml_box.h"

#include "env/text/qstr.h"

const char* PozName(int box) { return PrintfQStr("P_%i", box); }
