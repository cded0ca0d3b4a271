// A table opened on a module-wide binding for a while (as a rule the file
// of another year): what the binding held before is put back when the
// borrow ends, and the table opened for it is closed.
#pragma once

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"

class BorrowedBinding {
 public:
  // `open` opens the table on the binding and answers 0 when it is open.
  template <typename Open>
  BorrowedBinding(TableBinding* binding, Open open) : binding_(binding), saved_(*binding) {
    binding_->table = nullptr;
    opened_ = open() == 0 && binding_->table != nullptr;
  }
  ~BorrowedBinding() {
    if (binding_->table) d4close(binding_->table);
    *binding_ = saved_;
  }
  BorrowedBinding(const BorrowedBinding&) = delete;
  BorrowedBinding& operator=(const BorrowedBinding&) = delete;
  bool opened() const { return opened_; }
  DbfTable* table() const { return binding_->table; }
  DbfField* field(const char* name) const { return BoundField(binding_, name); }
  double value(const char* name) const {
    DbfField* f = field(name);
    return f ? f4double(f) : 0;
  }

 private:
  TableBinding* binding_;
  TableBinding saved_;
  bool opened_ = false;
};
