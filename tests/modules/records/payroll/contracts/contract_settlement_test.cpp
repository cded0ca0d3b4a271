// The settlement of a contract over the record buffer: the contributions,
// costs, income, advance and payout of the working year's rules for the
// person's settings, the relief for the young and its limit, flat-rate
// contracts, the dated rates, the yearly maximum base, PPK and the age
// exemption from the Labour Fund and FGŚP.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "env/text/qstr.h"
#include "tests/modules/records/payroll/contracts/contracts_fixture.h"

namespace QUIL_FILE_SCOPE {

using contest::C;
using contest::Cd;
using contest::Fields;
using uitest::Key;
using uitest::Snap;

class ContractSettlementTest : public contest::ContractsTest {};

const Fields kPerson = {{"NAZ", "KOWALSKI"}, {"IM1", "JAN"},  {"DAU", "19800315"}, {"PLE", "M"},
                        {"UBS", "T"},        {"UBC", "N"},    {"UBZ", "T"},       {"FPU", "T"},
                        {"FGU", "T"},        {"GUS", "T"},    {"ROD", "Z"},       {"KTU", "041100"}};
const Fields kContract = {{"KOD", "1"},   {"TYP", "1"},        {"TYT", "5"},        {"KTU", "041100"},
                          {"BRU", "3000"}, {"DAR", "20260301"}, {"DAW", "20260301"}, {"NAZ", "KOWALSKI"}};

Fields With(Fields base, const Fields& more) {
  for (const auto& m : more) {
    bool replaced = false;
    for (auto& b : base)
      if (std::string(b.first) == m.first) {
        b.second = m.second;
        replaced = true;
      }
    if (!replaced) base.push_back(m);
  }
  return base;
}

// The fixture contract of 2026 in every field the settlement fills, then
// the cases that change the person or the contract.
TEST_F(ContractSettlementTest, TheSettlementOfAContract) {
  const std::map<std::string, double> fixture = {
      {"KEU", 292.80}, {"KEP", 292.80}, {"KRU", 45.00},   {"KRP", 195.00}, {"KCU", 0.00},   {"KWP", 50.10},
      {"FUP", 73.50},  {"FUG", 3.00},   {"PSZ", 2662.20}, {"UZP", 20.0},   {"UZW", 532.44}, {"DOP", 2129.76},
      {"POP", 2130},   {"POS", 12.0},   {"POD", 256},     {"RE2", 362.10}, {"KZU", 239.60}, {"NPO", 256},
      {"NET", 2166.60}, {"WOL", 95.54}, {"IZU", 0.00},    {"ODL", 0.00}};
  struct Case {
    const char* name;
    int year;
    Fields person, contract;
    std::map<std::string, double> expected;
  } cases[] = {
      {"fixture", 2026, {}, {}, fixture},
      {"reduction by halves", 2026, {{"ZMN", "2"}}, {}, {{"ODL", 150}, {"NPO", 106}, {"NET", 2316.60}}},
      {"no reduction for kind W", 2026, {{"ZMN", "2"}, {"ROD", "W"}}, {}, {{"ODL", 0}, {"NPO", 256}}},
      {"young, no advance", 2026, {{"DAU", "20020510"}, {"GUS", "N"}}, {},
       {{"IZU", 3000}, {"UZW", 0}, {"DOP", 0}, {"POS", 0}, {"POD", 0}, {"NPO", 0}, {"NET", 2422.60}}},
      {"young, advance kept", 2026, {{"DAU", "20020510"}, {"GUS", "T"}}, {},
       {{"IZU", 0}, {"UZW", 532.44}, {"DOP", 2129.76}, {"POS", 12}, {"POD", 256}, {"NET", 2166.60}}},
      {"flat-rate without insurance", 2026, {{"UBS", "N"}, {"UBZ", "N"}}, {{"TYP", "3"}, {"BRU", "200"}},
       {{"UZP", 0}, {"UZW", 0}, {"KEU", 0}, {"KZU", 0}, {"POP", 200}, {"POD", 24}, {"NPO", 24}, {"NET", 176}}},
      {"costs of an o dzieło title 2", 2026, {}, {{"TYP", "2"}, {"TYT", "2"}}, {{"UZP", 0}, {"UZW", 250}}},
      {"a bill of 2021", 2021, {}, {{"DAR", "20210310"}, {"DAW", "20210310"}}, {{"POS", 17}}},
      {"an employee's code", 2026, {{"KTU", "011000"}}, {{"KTU", "011000"}},
       {{"KCU", 73.50}, {"PCW", 3000}, {"PSZ", 2588.70}, {"KZU", 232.98}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    SetYear(c.year, "20260301");
    AddPersons({With(kPerson, c.person)});
    AddContracts(0, {});
    OnNewContract(1, With(kContract, c.contract), [&] {
      ASSERT_EQ(ComputeContractContributions(), 0);
      ContractHoursFromAmount();
      for (const auto& [field, value] : c.expected) EXPECT_NEAR(Cd(field.c_str()), value, 0.005) << field;
    });
  }
}

// A young person's contract of 2021 that crosses the limit of 85528: only
// the part above the limit is taxed and bears costs.
TEST_F(ContractSettlementTest, OnlyThePartAboveTheYoungsLimitIsTaxed) {
  SetYear(2021, "20211101");
  AddPersons({With(kPerson, {{"DAU", "20000510"}, {"GUS", "N"}, {"UBS", "N"}, {"UBZ", "N"}})});
  AddContracts(2021, {{{"KOD", "1"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20211015"}, {"BRU", "85000"},
                       {"IZU", "85000"}}});
  OnNewContract(1, With(kContract, {{"DAR", "20211101"}, {"DAW", "20211101"}, {"BRU", "1000"}}), [&] {
    ASSERT_EQ(ComputeContractContributions(), 0);
    // 528.00 of the 1000.00 is still exempt; 472.00 bears 20 % costs.
    EXPECT_NEAR(Cd("IZU"), 528.00, 0.005);
    EXPECT_NEAR(Cd("UZW"), 94.40, 0.005);
    EXPECT_NEAR(Cd("DOP"), 377.60, 0.005);
    EXPECT_NEAR(Cd("POP"), 378, 0.005);
  });
}

// The costs of title 6 with 50 % costs after 120000 of such costs in 2022:
// none, with "Ograniczono koszty uzyskania.".
TEST_F(ContractSettlementTest, TheHalfCostsStopAtTheYearsLimit) {
  SetYear(2022, "20220901");
  AddPersons({With(kPerson, {{"N50", "T"}, {"UBS", "N"}, {"UBZ", "N"}})});
  AddContracts(2022, {{{"KOD", "1"}, {"TYP", "1"}, {"TYT", "6"}, {"DAR", "20220801"}, {"BRU", "240000"},
                       {"UZW", "120000"}}});
  Snap();
  Key(kKeyEnter);
  RunScreen([&] {
    OnNewContract(1, With(kContract, {{"TYT", "6"}, {"DAR", "20220901"}, {"DAW", "20220901"}}), [&] {
      ASSERT_EQ(ComputeContractContributions(), 0);
      EXPECT_NEAR(Cd("UZP"), 50.0, 0.005);
      EXPECT_NEAR(Cd("UZW"), 0.00, 0.005);
    });
  });
  EXPECT_EQ(InShots("Ograniczono koszty uzyskania."), 1);
}

// January to June 2022: below 12800.00 of gross (and CTZ not 'N') the
// advance is the smaller of the new and the 2021 rules'.
TEST_F(ContractSettlementTest, The2021ComparisonOfTheFirstHalfOf2022) {
  struct Case {
    const char* gross;
    const char* ctz;
    bool compared;
  } cases[] = {{"12799.99", "T", true}, {"12800.00", "T", false}, {"5000.00", "N", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gross);
    NextCase();
    SetYear(2022, "20220115");
    AddPersons({With(kPerson, {{"CTZ", c.ctz}})});
    AddContracts(0, {});
    OnNewContract(1, With(kContract, {{"DAR", "20220115"}, {"DAW", "20220115"}, {"BRU", c.gross}}), [&] {
      ASSERT_EQ(ComputeContractContributions(), 0);
      const double expected = c.compared ? std::min(Cd("POD"), Cd("RE2")) : Cd("POD");
      EXPECT_LT(Cd("RE2"), Cd("POD"));
      EXPECT_NEAR(Cd("NPO"), ROUND(expected, 0), 0.005);
    });
  }
}

// The rate of the end of 2019 (17.75 % with GOS 'T', else 17 %) and a
// stored 17.8 used as 17.75 %.
TEST_F(ContractSettlementTest, TheRatesOfTheEndOf2019) {
  for (const char* gos : {"T", "N"}) {
    SCOPED_TRACE(gos);
    NextCase();
    SetYear(2019, "20191015");
    AddPersons({With(kPerson, {{"GOS", gos}, {"UBS", "N"}, {"UBZ", "N"}})});
    AddContracts(0, {});
    OnNewContract(1, With(kContract, {{"DAR", "20191015"}, {"DAW", "20191015"}, {"BRU", "1000"}}), [&] {
      ASSERT_EQ(ComputeContractContributions(), 0);
      const double rate = gos[0] == 'T' ? 17.75 : 17.0;
      EXPECT_NEAR(ContractShownRate(Cd("POS")), rate, 0.005);
      EXPECT_NEAR(Cd("POD"), ROUND(800 * rate / 100, 0), 0.005);
    });
  }
  EXPECT_NEAR(ContractShownRate(17.8), 17.75, 1e-9);
  EXPECT_NEAR(ContractShownRate(17.0), 17.0, 1e-9);
}

// A person above the maximum base (PMA) needs its date; the employees'
// code of a person whose salary bases reach the year's cap gets the rest
// of the cap only.
TEST_F(ContractSettlementTest, TheYearlyMaximumBase) {
  {
    SCOPED_TRACE("no date of exceeding");
    SetYear(2026, "20260301");
    AddPersons({With(kPerson, {{"PMA", "1"}})});
    AddContracts(0, {});
    Snap();
    Key(kKeyEnter);
    RunScreen([&] { OnNewContract(1, kContract, [&] { EXPECT_NE(ComputeContractContributions(), 0); }); });
    EXPECT_EQ(InShots("Wprowadź datę przekroczenia max. podstawy składek ZUS."), 1);
  }
  for (const char* pma : {"1", " "}) {
    SCOPED_TRACE(pma);
    NextCase();
    SetYear(2026, "20260301");
    AddPersons({With(kPerson, {{"KTU", "011000"}, {"PMA", pma}, {"DPM", pma[0] == '1' ? "20260320" : ""}})});
    AddSalaries(2026, {{{"KOD", "1"}, {"MIE", "1"}, {"NRL", "1"}, {"DWY", "20260131"}, {"PER", "150000"}},
                       {{"KOD", "1"}, {"MIE", "2"}, {"NRL", "1"}, {"DWY", "20260228"}, {"PER", "131000"}}});
    AddContracts(0, {});
    Snap();
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);
    RunScreen([&] {
      OnNewContract(1, With(kContract, {{"KTU", "011000"}}), [&] {
        ASSERT_EQ(ComputeContractContributions(), 0);
        EXPECT_NEAR(Cd("PER"), 1600.00, 0.005);
        EXPECT_NEAR(Cd("KEU"), 156.16, 0.005);
        EXPECT_NEAR(Cd("PSZ"), 3000.00 - Cd("KCU"), 0.005);
      });
    });
    EXPECT_EQ(InShots("Przekroczona max. podstawa na emerytalne i rentowe !"), 1);
    EXPECT_EQ(InShots(pma[0] == '1' ? "Zmniejszono składki !" : "Ustaw kod i datę przekroczenia w danych pracownika."),
              1);
  }
}

// The PPK rates of a new contract from the person's card once the firm
// pays PPK, only for title 5 with pension insurance.
TEST_F(ContractSettlementTest, ThePpkRatesOfANewContract) {
  struct Case {
    const char* name;
    const char* title;
    const char* ubs;
    double person, payer, seu, sep;
  } cases[] = {{"title 5", "5", "T", 2.0, 2.5, 60.0, 75.0}, {"title 1", "1", "T", 0, 0, 0, 0},
               {"no pension insurance", "5", "N", 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    SetYear(2026, "20260301");
    AddPersons({With(kPerson, {{"KZR", "2"}, {"KZP", "1"}, {"UBS", c.ubs}})});
    AddContracts(0, {});
    OnNewContract(1, With(kContract, {{"TYT", c.title}}), [&] {
      std::snprintf(ZusOptions.date57, sizeof ZusOptions.date57, "20200101");
      SetContractPpkRates("20260301");
      EXPECT_NEAR(Settlement().ppkPerson, c.person, 0.001);
      EXPECT_NEAR(Settlement().ppkPayer, c.payer, 0.001);
      EXPECT_EQ(Settlement().ppkActive, c.person > 0);
      ASSERT_EQ(ComputeContractContributions(), 0);
      EXPECT_NEAR(Cd("SEU"), c.seu, 0.005);
      EXPECT_NEAR(Cd("SEP"), c.sep, 0.005);
    });
  }
}

// The exemption from the Labour Fund and FGŚP by age (men 60): from the
// birthday's month for a birthday on the 1st, else from the next month;
// the message once, when the exemption begins.
TEST_F(ContractSettlementTest, TheAgeExemptionFromTheLabourFund) {
  struct Case {
    const char* born;
    const char* before;
    const char* from;
  } cases[] = {{"19660301", "20260228", "20260301"},
               {"19660302", "20260331", "20260401"},
               {"19651202", "20251231", "20260101"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.born);
    NextCase();
    SetYear(2026, "20260301");
    AddPersons({With(kPerson, {{"DAU", c.born}})});
    AddContracts(0, {});
    Snap();
    Key(kKeyEnter);
    RunScreen([&] {
      // No bill date yet: the flags are set by the dates below only.
      OnNewContract(1, With(kContract, {{"DAR", ""}}), [&] {
        SetContractReliefFlags(c.before);
        EXPECT_FALSE(Settlement().ageExempt);
        SetContractReliefFlags(c.from);
        EXPECT_TRUE(Settlement().ageExempt);
        SetContractReliefFlags(c.from);  // no second message
        SetContractInsuranceFlags();
        EXPECT_FALSE(Settlement().labourFund);
        EXPECT_FALSE(Settlement().fgsp);
      });
    });
    EXPECT_EQ(InShots("Zleceniobiorca osiągnął wiek 60 lat i jest zwolniony"), 1);
  }
}

// The insurances of the ZUS codes and the card's choices.
TEST_F(ContractSettlementTest, TheInsurancesOfTheCodes) {
  struct Case {
    const char* code;
    const char *ubs, *ubc, *ubz;
    bool pension, sickness, accident, health, fund;
  } cases[] = {
      {"011000", "N", "N", "N", true, true, true, true, true},
      {"011100", "N", "N", "N", true, true, true, false, true},
      {"041100", "T", "T", "N", true, true, true, true, true},
      {"041100", "N", "N", "T", false, false, false, true, false},
      {"041700", "T", "N", "T", true, false, true, false, true},
      {"224000", "T", "T", "T", false, false, false, true, false},
      {"224200", "T", "T", "T", true, false, false, false, false},
  };
  SetYear(2026, "20260301");
  AddPersons({kPerson});
  AddContracts(0, {});
  OnNewContract(1, kContract, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.code) + c.ubs + c.ubc + c.ubz);
      f4assign(C("KTU"), c.code);
      f4assign(BoundField(&EmployeesBinding, "UBS"), c.ubs);
      f4assign(BoundField(&EmployeesBinding, "UBC"), c.ubc);
      f4assign(BoundField(&EmployeesBinding, "UBZ"), c.ubz);
      SetContractInsuranceFlags();
      const ContractSettlement& s = Settlement();
      EXPECT_EQ(s.pension, c.pension);
      EXPECT_EQ(s.sickness, c.sickness);
      EXPECT_EQ(s.accident, c.accident);
      EXPECT_EQ(s.health, c.health);
      EXPECT_EQ(s.labourFund, c.fund);
    }
    d4changed(EmployeesBinding.table, 0);
  });
}

// A changed contract keeps its amounts until the recalculation is asked
// for.
TEST_F(ContractSettlementTest, AChangedContractRecomputesOnlyWhenAsked) {
  SetYear(2026, "20260301");
  AddPersons({kPerson});
  AddContracts(0, {});
  OnNewContract(1, kContract, [&] {
    ASSERT_EQ(ComputeContractContributions(), 0);
    Settlement().modifying = true;
    f4assign_double(C("BRU"), 4000);
    EXPECT_EQ(ComputeContractContributions(), 0);
    EXPECT_NEAR(Cd("KEU"), 292.80, 0.005);
    EXPECT_NEAR(Cd("NET"), 2166.60, 0.005);
    EXPECT_EQ(RecalculateContract(), 0);
    EXPECT_NEAR(Cd("KEU"), 390.40, 0.005);
    EXPECT_FALSE(Settlement().recalculation);
  });
}

// The dated rules and the year figures.
TEST(ContractRules, TheDatedRulesAndYearFigures) {
  EXPECT_FALSE(ContractRuleApplies(kRuleAccidentRateFrom2018, "20180331"));
  EXPECT_TRUE(ContractRuleApplies(kRuleAccidentRateFrom2018, "20180401"));
  EXPECT_TRUE(ContractRuleApplies(kRuleRate2019End, "20191231"));
  EXPECT_FALSE(ContractRuleApplies(kRuleRate2019End, "20200101"));
  EXPECT_FALSE(ContractRuleApplies(kRuleRatesFrom2022July, "20220630"));
  EXPECT_TRUE(ContractRuleApplies(kRuleRatesFrom2022July, "20220701"));
  EXPECT_FALSE(ContractRuleApplies(kRuleReductionShares, "        "));
  EXPECT_EQ(ContractFiguresOfYear(2018).exemptionLimit, 0.0);
  EXPECT_NEAR(ContractFiguresOfYear(2019).exemptionLimit, 35636.67, 1e-9);
  EXPECT_EQ(ContractFiguresOfYear(2021).exemptionLimit, 85528.0);
  EXPECT_EQ(ContractFiguresOfYear(2021).halfCostsLimit, 85528.0);
  EXPECT_EQ(ContractFiguresOfYear(2026).halfCostsLimit, 120000.0);
}

}  // namespace
