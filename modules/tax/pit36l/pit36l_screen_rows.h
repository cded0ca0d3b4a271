// The control rows of the PIT-36L entry screens of 2013 to 2021: each row
// a control over one line of a page of the variant (the pages and these
// rows are written together by tools/formgen/pit36l_old_screens.py), the
// kind of control and the routine bound to it.
#pragma once
#include <cstdint>

enum Pit36LRowKind : uint8_t {
  kRowAmount,          // an amount typed
  kRowShown,           // a value shown, never entered
  kRowYesNo,           // 'T' / 'N'
  kRowText,            // a text
  kRowDate,            // a date
  kRowPurpose,         // "1. ZŁOŻENIE" / "2. KOREKTA"
  kRowCorrectionKind,  // the kind of correction
  kRowYear,            // a year
  kRowRevenue,         // the revenue shown (the work record's)
  kRowMarker,          // a relief marker (the work record's)
};

enum Pit36LRowRule : uint8_t {
  kRuleNone,
  kRuleRecompute,        // the return recomputed when the value changes
  kRulePurpose,          // the kind of correction by the purpose
  kRuleExemption,        // A03's year L02
  kRuleEstateExemption,  // A06's year L03
  kRuleAgriculture,      // the agricultural income and loss, then recompute
  kRuleMonth,            // section K's columns summed, then recompute
  kRuleLosses,           // the sources of the losses by their amount, then recompute
  kRuleShareOnePercent,  // the share request, at most 1 % of the tax due (refused above)
  kRuleKrs,              // the KRS number padded, needed for a share
  kRuleNotAboveO29,      // not above O29 ("Za duża kwota !"), then recompute
  kRuleNotAboveO43,      // not above O43 ("Maksymalna kwota wynosi"), then recompute
  kRuleRecentYear,       // a year of the five before the working year ("Nielegalny rok !")
  kRuleReturnDate,       // no other return of the list with the date
  kRuleNip,              // the NIP checked
  kRuleBusiness,         // 2013-2017: the business income and loss, then recompute
  kRuleMonthOld,         // 2013-2017: the advances due summed, then recompute
};

struct Pit36LScreenRow {
  int8_t page;        // from 0
  int8_t row, col;    // as the control table takes them
  const char* field;  // "A." names a field of the continuation row
  uint8_t kind;       // Pit36LRowKind
  uint8_t rule;       // Pit36LRowRule
};

extern const Pit36LScreenRow kScreenRowsV18[];
extern const int kScreenRowCountV18;
extern const Pit36LScreenRow kScreenRowsV17[];
extern const int kScreenRowCountV17;
extern const Pit36LScreenRow kScreenRowsV16[];
extern const int kScreenRowCountV16;
extern const Pit36LScreenRow kScreenRowsV15[];
extern const int kScreenRowCountV15;
// 2013 to 2017: variants 9, 10, 11, 12 and 14, six pages each.
extern const Pit36LScreenRow kScreenRowsV14[];
extern const int kScreenRowCountV14;
extern const Pit36LScreenRow kScreenRowsV12[];
extern const int kScreenRowCountV12;
extern const Pit36LScreenRow kScreenRowsV11[];
extern const int kScreenRowCountV11;
extern const Pit36LScreenRow kScreenRowsV10[];
extern const int kScreenRowCountV10;
extern const Pit36LScreenRow kScreenRowsV9[];
extern const int kScreenRowCountV9;
