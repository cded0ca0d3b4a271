// A table record held in memory, with fields laid out as a .DBF record lays
// them out, for the units that read and write single fields.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"

namespace quiltest {

class MemTable {
 public:
  MemTable() {
    fields_.reserve(32);
    record_.assign(1, ' ');  // the deletion byte
    Bind();
  }
  MemTable(const MemTable&) = delete;
  MemTable& operator=(const MemTable&) = delete;

  DbfField* Add(const char* name, char type, int length, int decimals = 0) {
    DbfField f{};
    std::strncpy(f.name, name, sizeof f.name - 1);
    f.type = type;
    f.length = static_cast<uint32_t>(length);
    f.decimals = decimals;
    f.offset = static_cast<uint32_t>(record_.size());
    f.table = &table_;
    fields_.push_back(f);
    record_.append(static_cast<std::size_t>(length), ' ');
    Bind();
    return &fields_.back();
  }
  // Puts a value into the field as the table holds it: numbers right-aligned,
  // everything else left-aligned, padded with blanks and cut to the length.
  void Set(DbfField* f, const std::string& text) {
    std::string v = text.substr(0, f->length);
    std::string pad(f->length - v.size(), ' ');
    v = f->type == 'N' || f->type == 'F' ? pad + v : v + pad;
    record_.replace(f->offset, f->length, v);
  }
  std::string Get(const DbfField* f) const { return record_.substr(f->offset, f->length); }

 private:
  void Bind() {
    record_.reserve(1024);
    table_.record = record_.data();
    table_.recordWidth = static_cast<uint32_t>(record_.size());
    table_.fields = fields_.data();
    table_.fieldCount = static_cast<int32_t>(fields_.size());
    table_.settings = &settings_;
  }
  EngineSettings settings_{};
  DbfTable table_{};
  std::vector<DbfField> fields_;
  std::string record_;
};

}  // namespace quiltest
