// What a salary component's code decides: one row of rules for each code
// of the component code table (additions D, deductions P, benefits S),
// found by the code's position in that table.  An own code of the user (not
// in the table) has no rules.
#pragma once
#include <cstdint>

enum ComponentRule : uint64_t {
  // Adding and the absence components.
  kRuleNeedsBenefitRight = 1ull << 0,   // refused when the firm may not pay benefits (adding)
  kRuleAbsenceNeedsRight = 1ull << 1,   // no component from an absence without that right
  kRuleSpansMonth = 1ull << 2,          // dates of the salary month
  kRuleSpansMonthFrom2003 = 1ull << 3,  // the same, October 2003 for the years before 2003
  kRuleTitle1211 = 1ull << 4,           // KTU "1211" + the row's characters 5 and 6
  kRuleTitle1240 = 1ull << 5,
  kRuleTitle12xx = 1ull << 6,
  kRuleOneBenefit = 1ull << 7,          // ILS 1
  kRuleFirstDaysUnpaid = 1ull << 8,     // the first days of a short illness not paid
  kRuleReducesByHours = 1ull << 9,      // a deduction computed from the hours and days
  // The fields a code enters.
  kRuleEntersTitle = 1ull << 10,        // KTU
  kRuleEntersDisease = 1ull << 11,      // KCH
  kRuleNoDates = 1ull << 12,            // DOD and DDO not entered
  kRuleEntersCount = 1ull << 13,        // ILS
  kRuleNoDays = 1ull << 14,             // ILD not entered
  kRuleEntersHours = 1ull << 15,        // ILG
  kRuleEntersDelivery = 1ull << 16,     // DDZ and IDO
  kRuleEntersAverage = 1ull << 17,      // SRE
  kRuleEntersStanding = 1ull << 18,     // STA
  // The checks and fills of the fields.
  kRuleAmountByCount = 1ull << 19,      // the amount checked against ILS
  kRuleAmountByDays = 1ull << 20,       // the amount checked against ILD
  kRuleTitleFrom12 = 1ull << 21,        // KTU must begin with "12"
  kRuleProrated = 1ull << 22,           // RE2 prorated by the days (D507, D508)
  kRuleOvertime = 1ull << 23,           // D121, D122, D123
  kRuleBenefitByDays = 1ull << 24,      // the amount from the benefit calculation on the days
  kRuleRecalcDays = 1ull << 25,         // F7 "Przelicz" in the days field
  kRuleSickPay = 1ull << 26,            // counted against the employer-paid sick days (S331, S333, S399)
  kRuleSickLeave = 1ull << 27,          // sickness paid by the employer (S313, S398)
  kRuleHoursFromDays = 1ull << 28,      // ILG = 8 x the days (adding)
  kRuleEndInMonth = 1ull << 29,         // the end-date check of the salary month
  kRuleStartInMonth = 1ull << 30,       // D and P codes dated in the salary-month window
  kRuleFrom2003 = 1ull << 31,           // not before October 2003
  kRuleFrom2013 = 1ull << 32,           // not before November 2013
  kRuleNoStartCheck = 1ull << 33,       // S211, S213 and the unchecked codes
  kRuleCalculator = 1ull << 34,         // F8 "Kalkulator" in the amount
  kRuleOutdated = 1ull << 35,           // S500, S501: refused
  // The averages of pay.
  kRuleAverageAbsenceDays = 1ull << 36,  // its days are days of absence of the month
  kRuleBenefitMonth = 1ull << 37,        // a month with a sickness benefit or sick pay
  kRuleBenefitMonthWithoutRight = 1ull << 38,  // the same when the firm may not pay benefits
};

// The rules of a code (four characters, blank padded or shorter); 0 for an
// own code.
uint64_t ComponentCodeRules(const char* code);
inline bool HasRule(const char* code, ComponentRule rule) { return (ComponentCodeRules(code) & rule) != 0; }
// Whether the code is in the component code table.
bool IsTableComponentCode(const char* code);
