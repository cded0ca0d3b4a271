// A firm of the tax module for the partner registry's tests: the owners'
// ZUS firm (its partners rows and monthly records, the module run from a
// closed firm, the printouts spooled), with the partners file read back.
#pragma once
#include <string>
#include <vector>

#include "tests/modules/tax/zus/zus_fixture.h"

namespace partnerstest {

using zustest::Coworker;
using zustest::Owner;
using zustest::Values;

class PartnersFirm : public zustest::ZusFirm {
 protected:
  std::string PartnersFile(int year = 0) const {
    return data + "/Q5WSPL" + std::to_string((year ? year : year_) % 100) + ".DBF";
  }
  std::vector<std::string> Partners(const std::string& fields, int year = 0) {
    return DbfRows(PartnersFile(year), fields);
  }
  // The keys from the partners list back out of the module.
  static void LeaveList() {
    uitest::Key(kKeyEsc);  // the list
    uitest::Key(kKeyEsc);  // the menu
  }
  // Takes away the user's access right (a menu item or an action).
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
};

}  // namespace partnerstest
