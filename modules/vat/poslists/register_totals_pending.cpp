// The register totals and summaries this version does not have yet: the
// filter windows tell the user they are not available and leave the
// filters as they stand (every criterion off), so that a printout of the
// lists goes over all their positions; the totals, the printouts of the
// register totals unit and the charts tell the user they are not available.
#include <cstring>

#include "env/screen/browse.h"
#include "env/screen/filters.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/registers/vat_menu.h"


