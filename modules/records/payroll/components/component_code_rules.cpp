// The rules of the component codes (see component_code_rules.h).
#include "modules/records/payroll/components/component_code_rules.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/decl/rep_writers.h"

namespace {

// Turns lists of codes grouped by rule into one word of rule bits for each component code, and
// answers questions about a code from that word. The first lookup builds a table indexed by the
// position AbsenceCodeIndex gives; later lookups only read it. Building and looking up pad the
// code in the same way first, so a short code such as "D11" reaches the same entry from both
// sides. A code without a position gets no rules and raises no error.
constexpr int kCodes = 96;

// Each rule with the codes it applies to.
struct RuleCodes {
  // The bits to set for the listed codes. They are merged with OR, so the order of the rows does
  // not matter and a code may stand in many of them.
  uint64_t rule;
  // An initializer_list does not own its elements. These stay valid because the rows are built in
  // place in kRules, which has static storage; a row built in a function and returned would point
  // at dead memory.
  std::initializer_list<const char*> codes;
};

// Some rows hang together through the form. The codes of kRuleAmountByCount are exactly those of
// kRuleEntersCount, because the amount is checked against a count the user must be able to type.
// The same codes stand in kRuleNoDays and are absent from kRuleAmountByDays. Changing one of these
// rows for a code means looking at the other three.
const RuleCodes kRules[] = {
    {kRuleNeedsBenefitRight, {"S311", "S312", "S313", "S321", "S323", "S324", "S337", "S338", "S319", "S320", "S325",
                              "S326", "S327", "S328", "S398", "S329", "S339", "S340"}},
    {kRuleAbsenceNeedsRight, {"S311", "S312", "S313", "S314", "S321", "S322", "S323", "S324", "S337", "S338", "S319",
                              "S325", "S327", "S398", "S339", "S340"}},
    {kRuleSpansMonth, {"S211", "S212", "S220", "S311", "S312", "S313", "S314", "S321", "S322", "S331", "S332", "S333",
                       "S334", "S337", "S338", "S350", "S319", "S320", "S325", "S326", "S327", "S328", "S398", "S399",
                       "S329", "S339", "S340"}},
    {kRuleSpansMonthFrom2003, {"S214", "S215", "S216", "S315", "S316", "S317", "S318", "S323", "S324"}},
    {kRuleTitle1211, {"P121", "P122", "S502"}},
    {kRuleTitle1240, {"P155", "P311", "S311", "S337", "S338", "P319", "P325", "P327", "S319", "S320", "S325", "S326",
                      "S327", "S328", "S329", "S339", "S340", "P337", "P338"}},
    {kRuleTitle12xx, {"S350"}},
    {kRuleOneBenefit, {"S211", "S213", "S321", "S322", "S323", "S324"}},
    {kRuleFirstDaysUnpaid, {"S313", "S331", "S398", "S399"}},
    {kRuleReducesByHours, {"P111", "P112", "P121", "P122", "P151", "P152", "P155", "P311", "P312", "P313", "P314",
                           "P321", "P322", "P331", "P332", "P333", "P334", "P999", "P319", "P325", "P327",
                           "P398", "P399", "P337", "P338"}},
    {kRuleEntersTitle, {"P121", "P122", "P311", "P337", "P338", "S311", "S337", "S338", "S339", "S340", "S350",
                        "S502"}},
    {kRuleEntersDisease, {"S313", "S314", "S317", "S318", "S331", "S332", "S333", "S334", "S335", "S336", "S350",
                          "S398", "S399"}},
    {kRuleNoDates, {"S213"}},
    {kRuleEntersCount, {"S211", "S321", "S322", "S323", "S324"}},
    {kRuleNoDays, {"P140", "S211", "S321", "S322", "S323", "S324", "D510", "D511"}},
    {kRuleEntersHours, {"D11", "D121", "D122", "D123", "P111", "P112", "P121", "P122", "P151", "P152"}},
    {kRuleEntersDelivery, {"S313", "S314", "S398"}},
    {kRuleEntersAverage, {"D32", "D501"}},
    {kRuleEntersStanding, {"D11", "D211", "D32", "D501", "D504", "D505", "D507", "D508", "P901", "P902", "P903",
                           "S502"}},
    {kRuleAmountByCount, {"S211", "S321", "S322", "S323", "S324"}},
    {kRuleAmountByDays, {"S212", "S214", "S215", "S216", "S311", "S312", "S313", "S314", "S315", "S316", "S317",
                         "S318", "S331", "S332", "S333", "S334", "S337", "S338", "S350", "S319", "S320", "S325",
                         "S326", "S327", "S328", "S398", "S399", "S339", "S340"}},
    {kRuleTitleFrom12, {"P121", "P122", "P155", "P311", "P337", "P338", "S311", "S337", "S338", "S339", "S340",
                        "S502"}},
    {kRuleProrated, {"D507", "D508"}},
    {kRuleOvertime, {"D121", "D122", "D123"}},
    {kRuleBenefitByDays, {"S311", "S312", "S314", "S319", "S325", "S327", "S332", "S333", "S334", "S337", "S338",
                          "S313", "S331", "S398", "S399"}},
    {kRuleRecalcDays, {"S311", "S312", "S313", "S314", "S331", "S332", "S333", "S334", "S337", "S338", "S319", "S325",
                       "S327", "S398", "S399", "S329"}},
    {kRuleSickPay, {"S331", "S333", "S399"}},
    {kRuleSickLeave, {"S313", "S398"}},
    {kRuleHoursFromDays, {"P111", "P112", "P121", "P122", "P151", "P152"}},
    {kRuleEndInMonth, {"P900", "P901", "P902", "P903", "S212", "S214", "S215", "S216", "S311", "S312", "S313", "S314",
                       "S315", "S316", "S317", "S318", "S319", "S320", "S321", "S322", "S323", "S324", "S325", "S326",
                       "S327", "S328", "S329", "S331", "S332", "S333", "S334", "S335", "S336", "S337", "S338", "S339",
                       "S340", "S350", "S398", "S399", "S502", "D11", "D121", "D122", "D123", "D211", "D507", "D508",
                       "D510", "D511"}},
    {kRuleStartInMonth, {"P111", "P112", "P121", "P122", "P130", "P140", "P151", "P152", "P155", "P311", "P312",
                         "P313", "P314", "P321", "P322", "P331", "P332", "P333", "P334", "P999", "P319", "P325",
                         "P327", "P398", "P399", "P337", "P338", "D11", "D121", "D122", "D123", "D211", "D507",
                         "D508", "D510", "D511"}},
    {kRuleFrom2003, {"S214", "S215", "S216", "S315", "S316", "S317", "S318", "S323", "S324", "S335", "S336"}},
    {kRuleFrom2013, {"S319", "S320", "S325", "S326", "S327", "S328"}},
    {kRuleNoStartCheck, {"S211", "S213", "S220", "S223", "S224", "S500", "S501", "S329"}},
    {kRuleCalculator, {"D11", "D211", "D221", "D31", "D32"}},
    {kRuleOutdated, {"S500", "S501"}},
    {kRuleAverageAbsenceDays, {"P111", "P112", "P121", "P122", "P151", "P311", "P312", "P313", "P314", "P321",
                               "P322", "P331", "P332", "P333", "P334", "P319", "P325", "P327", "P398", "P399", "P337",
                               "P338"}},
    {kRuleBenefitMonth, {"S311", "S312", "S313", "S314", "S331", "S332", "S333", "S334", "S337", "S338", "S319",
                         "S325", "S327", "S398", "S399", "S339", "S340"}},
    {kRuleBenefitMonthWithoutRight, {"P311", "P312", "P313", "P314", "P332", "P334", "P319", "P325", "P327", "P398",
                                     "P337", "P338"}},
};

// Brings a code to exactly four characters: "D11" gets one blank, a longer text is cut, and null
// becomes four blanks.
std::string Padded(const char* code) {
  std::string c(code ? code : "");
  c.resize(4, ' ');
  return c;
}

const std::array<uint64_t, kCodes>& Table() {
  // The lambda runs once, on the first call, and C++ makes concurrent first callers wait for it.
  // Building on first use also keeps AbsenceCodeIndex out of the program's static initialization.
  static const std::array<uint64_t, kCodes> table = [] {
    std::array<uint64_t, kCodes> t{};
    for (const RuleCodes& r : kRules)
      for (const char* code : r.codes) {
        // The rows are searched code by code, so "D32" collects kRuleEntersAverage,
        // kRuleEntersStanding and kRuleCalculator from three separate rows.
        const int i = AbsenceCodeIndex(Padded(code).c_str());
        // A code of kRules without a position in the code table is skipped silently, so a mistyped
        // code simply receives no rule. The upper bound keeps the write inside the array.
        if (i >= 0 && i < kCodes) t[static_cast<std::size_t>(i)] |= r.rule;
      }
    return t;
  }();
  return table;
}

}  // namespace

uint64_t ComponentCodeRules(const char* code) {
  const int i = AbsenceCodeIndex(Padded(code).c_str());
  // The range test comes before the table is touched, so an own code gives 0 and every HasRule
  // question about it is answered with no.
  return i >= 0 && i < kCodes ? Table()[static_cast<std::size_t>(i)] : 0;
}

// Asks for the position and not for the rules, because a word of 0 would not tell an own code from
// a table code that no rule names.
bool IsTableComponentCode(const char* code) { return AbsenceCodeIndex(Padded(code).c_str()) >= 0; }
