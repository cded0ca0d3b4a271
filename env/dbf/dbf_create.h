// Creating a table: a new, empty .DBF file written from a field list, then
// opened.  The lists are those of a table definition.
#pragma once
#include <cstdint>

#include "env/dbf/engine_settings.h"

struct DbfTable;

// One field of a field list; the list ends with an entry whose name is null.
struct DbfFieldInfo {
  const char* name;
  int32_t type;      // 'C', 'N', 'F', 'D' or 'L'
  int32_t length;    // C: 1 to 65534 (within the record length); N, F: 1 to 20
  int32_t decimals;  // N, F: below 19, at most length - 2 when not 0
};

// One tag of a tag list; the list ends with an entry whose name is null.
struct DbfTagInfo {
  const char* name;
  const char* expression;
  const char* filter;
  int16_t unique;
  uint16_t descending;  // 0 ascending, 10 descending
};

// Writes a new empty table (".DBF" added when the name has no extension; an
// existing file is refused while safety is 1) and opens it; with a tag list
// its production index is created as well.  The table, or NULL after the
// error was shown.
DbfTable* d4create(EngineSettings* settings, const char* name, const DbfFieldInfo* fields,
                   const DbfTagInfo* tags);
