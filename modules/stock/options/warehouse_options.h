// The window " Opcje " of the warehouse module: every warehouse option on
// two pages, saved with F2 into the firm's warehouse settings.
#pragma once

// Edits the loaded options; the result of SaveStockParams after F2, else 0
// (the edits stay in the module's variables until the next reload).
int WarehouseOptionsWindow();
// The list text of the environment's cash-register type without its "n. "
// and its trailing blanks; empty for a type not in the list.
const char* CashRegisterTypeName();
