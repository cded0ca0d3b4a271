// The program's resources without some of the lists a new installation's
// tables are filled from, for the time of a scope: a table opened then stays
// empty, as on an installation made before the program carried the list, so
// that what the program does with an empty table can be seen.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "env/program/environment.h"
#include "env/text/resource_dir.h"

namespace quiltest {

class ProgramWithoutLists {
 public:
  explicit ProgramWithoutLists(std::initializer_list<int> lists) : saved_(ExecutableInstance) {
    for (int i = 0; saved_ && i < saved_->count; ++i)
      if (std::find(lists.begin(), lists.end(), saved_->entries[i].id) == lists.end())
        kept_.push_back(saved_->entries[i]);
    directory_ = {"without lists", kept_.data(), static_cast<int>(kept_.size())};
    ExecutableInstance = &directory_;
  }
  ~ProgramWithoutLists() { ExecutableInstance = saved_; }
  ProgramWithoutLists(const ProgramWithoutLists&) = delete;
  ProgramWithoutLists& operator=(const ProgramWithoutLists&) = delete;

 private:
  const ResourceDirectory* saved_;
  std::vector<ResourceEntry> kept_;
  ResourceDirectory directory_{};
};

}  // namespace quiltest
