// The shop cash registers the warehouse can work with: the list the user
// picks the register type from, each text a hot key, ". " and the model,
// with the type code kept in the environment record (1: no register).
#pragma once
#include "env/screen/dialog/validators.h"

// Seventeen types in the order of the pick list, ended by a null text.
extern const CodeListEntry kCashRegisterTypeList[];
