// A book's record buffer, position and tag kept around a look at other
// records of the table (the numbering of a new entry, the latest date), so
// that a form's record stays as the user typed it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"

class KeepRecord {
 public:
  explicit KeepRecord(DbfTable* table) : t_(table) {
    saved_.assign(d4record(t_), d4record(t_) + d4record_width(t_));
    rec_ = d4recno(t_);
    tag_ = d4tag_selected(t_);
    changed_ = t_->recordChanged;
    t_->recordChanged = 0;
  }
  ~KeepRecord() {
    d4tag_select(t_, tag_);
    t_->recordChanged = 0;
    if (rec_ >= 1 && rec_ <= d4reccount(t_)) d4go(t_, rec_);
    std::memcpy(d4record(t_), saved_.data(), saved_.size());
    t_->recordChanged = changed_;
  }
  KeepRecord(const KeepRecord&) = delete;
  KeepRecord& operator=(const KeepRecord&) = delete;

 private:
  DbfTable* t_;
  std::vector<char> saved_;
  int32_t rec_;
  DbfTag* tag_;
  int changed_;
};
