// The named fields of a table's record buffer as text: each trimmed at
// both ends, in UTF-8, joined by '|' ("?" for a field the table lacks).
#pragma once

#include <initializer_list>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/text/codepage.h"

namespace attachmentstest {

inline std::string FieldsText(TableBinding* binding, std::initializer_list<const char*> names) {
  std::string out;
  bool first = true;
  for (const char* name : names) {
    DbfField* f = binding->table ? BoundField(binding, name) : nullptr;
    std::string v = f ? std::string(f4ptr(f), f4len(f)) : "?";
    const auto begin = v.find_first_not_of(' ');
    v = begin == std::string::npos ? "" : v.substr(begin, v.find_last_not_of(' ') - begin + 1);
    out += (first ? "" : "|") + CodePageToUtf8(v);
    first = false;
  }
  return out;
}

}  // namespace attachmentstest
