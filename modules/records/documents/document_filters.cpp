// The filter set of the running documents register.
#include "modules/records/documents/document_filters.h"

namespace {

FilterDefinition* g_filters = nullptr;

}  // namespace

FilterDefinition* DocumentFilters() { return g_filters; }

void SetDocumentFilters(FilterDefinition* filters) { g_filters = filters; }
