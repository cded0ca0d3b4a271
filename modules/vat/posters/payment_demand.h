// The payment demand "WEZWANIE DO ZAPŁATY" of the pointed sales document:
// the unpaid amount with the statutory interest for the delay, or the
// interest alone for a document paid in full but late, computed by the
// late-payment interest engine and printed from the module's page
// templates, original and copy on one sheet.
#pragma once

// The whole operation on the current document of the sales table
// (SalesBinding); the caller has checked the browse is not empty.  0.
int PaymentDemand();
