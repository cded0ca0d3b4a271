// The employees' pick list (see employees.h).
#include "common/cards/employees.h"

#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/screen/screen.h"
#include "env/text/qstr.h"

namespace {

// Reads the employees into memory as pairs of names, offers them in a menu and returns the pair
// picked. The table is opened if need be and closed again if it was opened here. The two outputs
// are written just when the result is true.
std::string Trimmed(const char* name) {
  DbfField* f = BoundField(&EmployeesBinding, name);
  std::string s = f ? std::string(f4ptr(f), f4len(f)) : std::string();
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

bool PickEmployeeName(std::string* surname, std::string* firstName) {
  const bool openedHere = !EmployeesBinding.table;
  bool chosen = false;
  if (OpenEmployeesTable(0) == 0 && EmployeesBinding.table) {
    DbfTable* t = EmployeesBinding.table;
    DbfField* status = BoundField(&EmployeesBinding, "STA");
    std::vector<std::pair<std::string, std::string>> people;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      if (d4go(t, r) != 0) break;
      // Leaves out deleted records and those with status 'N'; without a status field, deletion
      // alone decides.
      if (d4deleted(t) || (status && f4char(status) == 'N')) continue;
      people.push_back({Trimmed("NAZ"), Trimmed("IM1")});
    }
    std::vector<std::string> texts;
    for (const auto& [last, first] : people) texts.push_back((last + " " + first).substr(0, 48));
    std::vector<const char*> pick;
    std::string heading(40, ' ');
    pick.push_back(heading.c_str());
    // The pointers are taken once `texts` is complete, as further growth could move the strings.
    for (const std::string& text : texts) pick.push_back(text.c_str());
    pick.push_back(nullptr);
    const int choice = people.empty() ? -1 : get_menu_function(" WYBIERZ ", pick.data(), 1, -1, -1);
    // The heading takes index 0, so choice 1 is people[0]. Names come back uncut, though the menu
    // shows 48 characters.
    if (choice >= 1 && choice <= static_cast<int>(people.size())) {
      *surname = people[static_cast<std::size_t>(choice - 1)].first;
      *firstName = people[static_cast<std::size_t>(choice - 1)].second;
      chosen = true;
    }
  }
  if (openedHere && EmployeesBinding.table) {
    d4close(EmployeesBinding.table);
    EmployeesBinding.table = nullptr;
  }
  return chosen;
}
