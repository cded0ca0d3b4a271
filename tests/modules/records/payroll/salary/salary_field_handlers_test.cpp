// The routines of the salary window's fields over a salary row: a changed
// amount recomputes at once while adding and only on F7 while changing a
// stored row, the 50 % costs, the PPK checks, the net-pay split, and the
// components line copying the component totals (the D512 limit) and
// writing a stored row at once (judged by dbfread).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/screen/dialog/entry.h"
#include "modules/records/payroll/salary/component_totals.h"
#include "modules/records/payroll/salary/salary_field_handlers.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using uitest::Key;
using uitest::Snap;

DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }

// An entry field over the row's field, as the window builds it.
EntryField FieldOf(const char* name) {
  EntryField f{};
  DbfField* d = R(name);
  f.kind = 'N';
  f.data = f4ptr(d);
  f.dataLength = static_cast<int32_t>(f4len(d));
  f.storedDecimals = f4decimals(d);
  f.width = f.dataLength;
  f.valid = SalaryAmountValid;
  return f;
}
EntryField DoubleField(double* value, EntryValidRoutine valid) {
  EntryField f{};
  f.kind = 'd';
  f.data = value;
  f.width = 5;
  f.valid = valid;
  return f;
}
EntryField IntField(int32_t* value, EntryValidRoutine valid) {
  EntryField f{};
  f.kind = 'i';
  f.data = value;
  f.width = 2;
  f.valid = valid;
  return f;
}

class SalaryFieldHandlers : public liststest::ListsTest {
 protected:
  void Row(const Fields& row, const Fields& person = {}) {
    SetYear(2025, "20250310");
    Fields p{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"KTU", "011000"}};
    p.insert(p.end(), person.begin(), person.end());
    AddPersons({p});
    Fields r{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"}, {"DWY", "20250310"},
             {"WY1", "1"}, {"WY2", "1"}, {"KTU", "011000"}};
    r.insert(r.end(), row.begin(), row.end());
    AddSalaries(2025, {r});
  }
  void OnRow(int mode, const std::function<void(PayrollListState*)>& body) {
    WithLists([&](PayrollListState* st) {
      d4go(EmployeesBinding.table, 1);
      d4go(SalariesBinding.table, 1);
      st->mode = mode;
      st->accidentRate = 1.67;
      body(st);
    });
  }
  // F3 on the components line of the stored row whose one component is a
  // D11 of the amount; the components window is left with Esc.
  void F3OnTheStoredRowWithD11(double amount) {
    AddComponents(2025, {{{"REK", "1"}, {"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D11"},
                          {"KWO", std::to_string(amount)}, {"POD", "T"}, {"ZUS", "T"}, {"PLC", "T"}}});
    Key(kKeyF3);
    Key(kKeyEsc);   // the components window
    Snap();
    Key(kKeyEnter);
    RunScreen([&] {
      OnRow(1, [&](PayrollListState*) {
        char line[2] = " ";
        EXPECT_EQ(SalaryComponentsKey(nullptr, line, 0), -1);
      });
    });
  }
};

// A changed PER recomputes the contributions at once while adding; a
// stored row keeps them until F7 is pressed in the field.
TEST_F(SalaryFieldHandlers, AChangedAmountRecomputesWhileAddingAndOnF7) {
  struct Case {
    const char* name;
    int mode;
    bool f7;
    double keu;
  } cases[] = {{"adding", 0, false, 390.40}, {"stored row", 1, false, 1.00}, {"stored row, F7", 1, true, 390.40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDataFolder();
    Row({{"PER", "5000"}, {"KEU", "1"}});
    if (c.f7) Key(kKeyF7);
    RunScreen([&] {
      OnRow(c.mode, [&](PayrollListState* st) {
        EntryField f = FieldOf("PER");
        if (c.f7) {
          char typed[16] = "  4000.00";
          EXPECT_EQ(SalaryRecalcKey(&f, typed, 0), -1);
          EXPECT_EQ(st->recalculateInModify, 0);
        } else {
          f4assign_double(R("PER"), 4000);
          EXPECT_EQ(SalaryAmountValid(&f), 0);
        }
        EXPECT_NEAR(f4double(R("PER")), 4000, 0.001);
        EXPECT_NEAR(f4double(R("KEU")), c.keu, 0.001);
      });
    });
  }
}

TEST_F(SalaryFieldHandlers, ANegativeAmountIsRefused) {
  Row({{"PER", "5000"}});
  Snap();
  Key(kKeyEnter);
  RunScreen([&] {
    OnRow(0, [&](PayrollListState*) {
      EntryField f = FieldOf("KEU");
      f4assign_double(R("KEU"), -5);
      EXPECT_EQ(SalaryAmountValid(&f), -1);
    });
  });
  EXPECT_GT(InShots("Wartość nie może być mniejsza od zera."), 0) << AllShots();
}

// F5 in the costs of an employee with 50 % costs: half of the gross less
// the employee's contributions; "Pensja przeliczona." on a stored row.
TEST_F(SalaryFieldHandlers, F5SetsTheHalfCosts) {
  Row({{"DPI", "8000"}, {"KEU", "780.80"}, {"KRU", "120"}, {"KCU", "196"}, {"KUZ", "250"}}, {{"N50", "T"}});
  Key(kKeyF5);
  Snap();
  Key(kKeyEnter);
  RunScreen([&] {
    OnRow(1, [&](PayrollListState*) {
      EntryField f = FieldOf("KUZ");
      char typed[16] = "   250.00";
      EXPECT_EQ(SalaryCostsKey(&f, typed, 0), -1);
      EXPECT_NEAR(f4double(R("KUZ")), 3451.60, 0.001);
      EXPECT_EQ(std::string(typed), "  3451.60");
    });
  });
  EXPECT_GT(InShots("Pensja przeliczona."), 0) << AllShots();
}

TEST_F(SalaryFieldHandlers, ThePpkChecks) {
  struct Case {
    const char* name;
    int which;  // 0 employee rate, 1 employer rate, 2 payment month
    double value;
    int participant;
    int month;
    int result;
    const char* message;
  } cases[] = {
      {"employee 0.49", 0, 0.49, 1, 3, -1, "Dopuszczalna wartość musi się zawierać w zakresie od 0,5 % do 4 %"},
      {"employee 4.01", 0, 4.01, 1, 3, -1, "Dopuszczalna wartość musi się zawierać w zakresie od 0,5 % do 4 %"},
      {"employee 2", 0, 2, 1, 3, 0, nullptr},
      {"employee 0 of a participant", 0, 0, 1, 3, -1, "Wartość musi być większa od zera."},
      {"employee 0 of another", 0, 0, 0, 3, 0, nullptr},
      {"employer 1.49", 1, 1.49, 1, 3, -1, "Dopuszczalna wartość musi się zawierać w zakresie od 1,5 % do 4 %"},
      {"employer 1.5", 1, 1.5, 1, 3, 0, nullptr},
      {"December, month 12", 2, 12, 1, 12, 0, nullptr},
      {"December, month 1", 2, 1, 1, 12, 0, nullptr},
      {"December, month 2", 2, 2, 1, 12, -1, "Dopuszczalny miesiąc to 12 lub 1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDataFolder();
    uitest::Snapshots().clear();
    Row({{"MIE", std::to_string(c.month)}, {"BRP", "5000"}});
    if (c.message) {
      Snap();
      Key(kKeyEnter);
    }
    int result = 99;
    RunScreen([&] {
      OnRow(0, [&](PayrollListState* st) {
        st->ppkOn = c.participant;
        st->ppkBase = 5000;
        if (c.which == 2) {
          st->ppkPaymentMonth = static_cast<int32_t>(c.value);
          EntryField f = IntField(&st->ppkPaymentMonth, SalaryPpkMonthValid);
          result = SalaryPpkMonthValid(&f);
        } else {
          double* rate = c.which == 0 ? &st->employeePpkRate : &st->employerPpkRate;
          *rate = c.value;
          EntryField f = DoubleField(rate, c.which == 0 ? SalaryPpkEmployeeRateValid : SalaryPpkEmployerRateValid);
          result = f.valid(&f);
        }
        if (result == 0 && c.which == 0) EXPECT_NEAR(f4double(R("PFE")), 5000 * c.value / 100, 0.001);
      });
    });
    EXPECT_EQ(result, c.result);
    if (c.message) EXPECT_GT(InShots(c.message), 0) << AllShots();
  }
}

// A non-participant passes the PPK fields: the routine gives the last key.
TEST_F(SalaryFieldHandlers, ANonParticipantPassesThePpkFields) {
  Row({});
  OnRow(0, [&](PayrollListState* st) {
    st->ppkOn = 0;
    EnvCurrent()->lastKey = kKeyUp;
    EntryField f = DoubleField(&st->employeePpkRate, SalaryPpkEmployeeRateValid);
    char typed[8] = "0.00";
    EXPECT_EQ(SalaryPpkKey(&f, typed, 0), kKeyUp);
  });
}

TEST_F(SalaryFieldHandlers, TheNetPaySplit) {
  struct Case {
    const char* name;
    const char* wyp;
    const char* pco;
    const char* sco;
    int (*valid)(EntryField*);
    double bank, cash;
  } cases[] = {
      {"net below the bank part", "1000", "1200", "0", SalaryNetPayValid, 1000, 0},
      {"cash typed", "1000", "0", "300", SalaryCashPartValid, 700, 300},
      {"bank typed", "1000", "250", "900", SalaryBankPartValid, 250, 750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDataFolder();
    Row({{"WYP", c.wyp}, {"PCO", c.pco}, {"SCO", c.sco}});
    OnRow(0, [&](PayrollListState*) {
      EntryField f{};
      EXPECT_EQ(c.valid(&f), 0);
      EXPECT_NEAR(f4double(R("PCO")), c.bank, 0.001);
      EXPECT_NEAR(f4double(R("SCO")), c.cash, 0.001);
    });
  }
}

// D512 of 600.00 in the first list of the month: 100.00 over the monthly
// limit is taxed pay, 500.00 within it is not; a paid-out D512 leaves none
// over.
TEST_F(SalaryFieldHandlers, TheD512LimitOfTheMonth) {
  struct Case {
    const char* name;
    const char* paid;
    double zap, zkz, dpi;
  } cases[] = {{"not paid out", "N", 100, 500, 100}, {"paid out", "T", 0, 500, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDataFolder();
    Row({});
    AddComponents(2025, {{{"REK", "1"}, {"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D512"}, {"KWO", "600"},
                          {"POD", "T"}, {"ZUS", "T"}, {"PLC", c.paid}}});
    OnRow(0, [&](PayrollListState*) {
      ClearComponentSums();
      ASSERT_EQ(SumSalaryComponents(1), 0);
      CopyComponentTotalsToRow();
      EXPECT_NEAR(f4double(R("ZAP")), c.zap, 0.001);
      EXPECT_NEAR(f4double(R("ZKZ")), c.zkz, 0.001);
      EXPECT_NEAR(f4double(R("DPI")), c.dpi, 0.001);
      EXPECT_NEAR(f4double(R("DNI")), 500, 0.001);
    });
  }
}

// F3 on the components line of a stored row: the components window, then
// the totals copied and the row written at once with "Zaktualizowano
// podsumowania !".
TEST_F(SalaryFieldHandlers, F3OnAStoredRowWritesTheTotalsAtOnce) {
  Row({{"DPI", "0"}});
  F3OnTheStoredRowWithD11(4200);
  EXPECT_GT(InShots("Zaktualizowano podsumowania !"), 0) << AllShots();
  EXPECT_EQ(Salaries(2025, "DPI,DZP,BRP"), (std::vector<std::string>{"4200.0|4200.0|4200.0"}));
}

// F3 for an employee with 50 % costs: the half costs are taken of the new
// gross less the contributions computed from it, not of the row's earlier
// (here none) contributions.
TEST_F(SalaryFieldHandlers, F3TakesTheHalfCostsOfTheNewContributions) {
  Row({{"DPI", "0"}, {"KEU", "0"}, {"KRU", "0"}, {"KCU", "0"}, {"KUZ", "250"}}, {{"N50", "T"}});
  F3OnTheStoredRowWithD11(8000);
  EXPECT_EQ(Salaries(2025, "KEU,KRU,KCU,KUZ"), (std::vector<std::string>{"780.8|120.0|196.0|3451.6"}));
}

}  // namespace
