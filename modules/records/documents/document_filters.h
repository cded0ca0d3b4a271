// The filter set of the documents register while its screen runs, read by
// the printouts of the list.
#pragma once

struct FilterDefinition;

// The filters of the screen that runs (null outside it).
FilterDefinition* DocumentFilters();
// Set by the screen when it starts, the previous set given back when it ends.
void SetDocumentFilters(FilterDefinition* filters);
