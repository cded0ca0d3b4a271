// The settings of the shop cash register chosen in the warehouse options:
// one page per register family with the register's VAT characters for the
// program's rates and the family's own settings, saved with F2 into the
// cash-register settings store.
#pragma once

// The goods register's " Kasa " / " Opcje ": the page of the current
// register type ("Niewybrana kasa fiskalna." and no window without one);
// returns 0.
int CashRegisterOptionsWindow();
