// The PIT-36L text-form print of the variants from 2022.
#include "modules/tax/pit36l/pit36l_print.h"

#include "modules/tax/shell/tax_menu.h"

int PrintPit36LReturn(const Pit36LVariant*, int) { return TaxFunctionNotBuilt(); }
int ReprintPit36LArchive(const Pit36LVariant*) { return TaxFunctionNotBuilt(); }
