// The tax module's " Opcje ": one two-page dialog over the firm's tax
// options, the station's linear-tax rate and the year's ZUS rates and
// minimum bases of the payroll parameters, laid out one way up to the
// working year 2021 and another from 2022.  F2 saves the three stores in
// turn; Esc keeps what was stored.
#pragma once

// 0; -1 when the payroll parameters cannot be loaded (the dialog is not
// shown) or a save failed (the later stores are not written).
int TaxOptionsWindow();
