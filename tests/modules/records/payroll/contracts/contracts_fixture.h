// The contracts register over a firm on the headless console: persons,
// salary rows and contracts written straight into their tables, the
// settlement run over the contract record buffer with the person's card
// current, the tables read back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/text/codepage.h"
#include "modules/records/payroll/contracts/contract_settlement.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace contest {

using emptest::Fields;

inline DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
inline double Cd(const char* name) { return f4double(C(name)); }

class ContractsTest : public liststest::ListsTest {
 protected:
  // The tables of the register open and the settings of the working year
  // loaded (accident rate 1.67), the person `person` (1-based) current and
  // a fresh contract of the fields in the buffer, the state as for a new
  // contract; `body` runs with them.
  void OnNewContract(long person, const Fields& contract, const std::function<void()>& body) {
    zusSetup = [] {
      ZusOptions.rateFrom2018 = 1.67;
      ZusOptions.rateTo2018 = 1.67;
    };
    WithLists([&](PayrollListState*) {
      ASSERT_EQ(d4go(EmployeesBinding.table, person), 0);
      DbfTable* t = ContractsBinding.table;
      d4blank(t);
      for (const auto& [name, value] : contract) {
        DbfField* f = C(name);
        ASSERT_NE(f, nullptr) << name;
        if (f4type(f) == 'N') f4assign_double(f, std::atof(value.c_str()));
        else f4assign(f, Utf8ToCodePage(value).c_str());
      }
      d4changed(t, 0);
      ContractSettlement& s = Settlement();
      s = ContractSettlement{};
      s.halfCostsLimit = ContractFiguresOfYear(env->workingYear).halfCostsLimit;
      s.hourlyRate = PayrollParams.value[99];
      f4assign_double(C("UZP"), PayrollParams.value[7]);
      std::string bill(f4ptr(C("DAR")), 8);
      SetContractDateRates(bill.c_str());
      body();
    });
  }
  // A case of a table starts with no screen shots of the ones before.
  void NextCase() {
    ClearDataFolder();
    uitest::Snapshots().clear();
  }
  std::vector<std::string> Contracts(int year, const std::string& fields) {
    char file[32];
    std::snprintf(file, sizeof file, "/Q5UMOW%02d.DBF", year % 100);
    return DbfRows(data + file, fields);
  }
};

}  // namespace contest
