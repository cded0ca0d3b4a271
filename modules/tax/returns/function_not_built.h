#pragma once

// Tells the user that the chosen function is not part of this version.  0.
int TaxFunctionNotBuilt();
