/*
 * Answers three list entry points with RecordsFunctionNotBuilt alone; a program links either this
 * or exchange_rates_list.cpp, not both.
 */
#include "modules/records/notes/notes_register.h"
#include "modules/records/rates/exchange_rates_list.h"
#include "modules/records/rates/interest_rate_lists.h"
#include "modules/records/shell/records_menu.h"
int ExchangeRatesList() { return RecordsFunctionNotBuilt(); }
int EcbRatesList() { return RecordsFunctionNotBuilt(); }
int NotesRegister() { return RecordsFunctionNotBuilt(); }
