/*
 * Describes the tax-scale and linear advance records as two tables of field names, so that shared
 * code can reach an amount by the part it plays and not by its form. The accessors look the name
 * up in the kind's binding, and StartAdvanceWork ties an emptied work record to one kind and one
 * partner. The partners row has to be current before that call, because the partner's settings are
 * read there and then kept for the run.
 */
#include "modules/tax/advances/advance_record.h"

#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

// The tax scale's sources, in the order of the record: eight places of
// business, two in special economic zones and four rentals.
const AdvanceSource kScaleSources[] = {
    {"R68", "R69", "R70", "R71", "R72", kSourceBusiness, nullptr},
    {"R77", "R78", "R79", "R80", "R81", kSourceBusiness, "P75"},
    {"R86", "R87", "R88", "R89", "R90", kSourceBusiness, "A11"},
    {"R95", "R96", "R97", "R98", "R99", kSourceBusiness, "A20"},
    {"A13", "A14", "A15", "A16", "A17", kSourceBusiness, "A29"},
    {"A22", "A23", "A24", "A25", "A26", kSourceBusiness, "A38"},
    {"A31", "A32", "A33", "A34", "A35", kSourceBusiness, "A47"},
    {"A40", "A41", "A42", "A43", "A44", kSourceBusiness, "A56"},
    {"R109", "R110", "R111", "R112", "R113", kSourceZone, "P85"},
    {"R125", "R126", "R127", "R128", "R129", kSourceZone, "P101"},
    {"R134", "R135", "R136", "R137", "R138", kSourceRental, "P114"},
    {"R141", "R142", "R143", "R144", "R145", kSourceRental, "P121"},
    {"A69", "A70", "A71", "A72", "A73", kSourceRental, "A67"},
    {"A76", "A77", "A78", "A79", "A80", kSourceRental, "A74"},
};

// The linear tax's eight places of business.
const AdvanceSource kLinearSources[] = {
    {"R47", "R48", "R49", "R50", "R51", kSourceBusiness, nullptr},
    {"R56", "R57", "R58", "R59", "R60", kSourceBusiness, "P75"},
    {"A13", "A14", "A15", "A16", "A17", kSourceBusiness, "A11"},
    {"A22", "A23", "A24", "A25", "A26", kSourceBusiness, "A20"},
    {"A31", "A32", "A33", "A34", "A35", kSourceBusiness, "A29"},
    {"A40", "A41", "A42", "A43", "A44", kSourceBusiness, "A38"},
    {"A49", "A50", "A51", "A52", "A53", kSourceBusiness, "A47"},
    {"A58", "A59", "A60", "A61", "A62", kSourceBusiness, "A56"},
};

}  // namespace

// The values follow the member order of AdvanceKind, and since nearly all are strings, two swapped
// names still compile. The count 14 must match kScaleSources and stay within kMaxAdvanceSources,
// the size of sourceIncome.
const AdvanceKind kPit5Advances{
    false, &IncomeTaxAdvancesBinding, kScaleSources, 14, true,
    "R34", "R53", "R32", "A63", "R62", "PRZ", "R27", "R29", "R44", "R45", "R63", "R61", "RE3", "RE4",
    'P', "PIT-5",
};

// The same name can play another part here: R32 is the month's advance, while in the tax scale it
// holds the deducted losses.
const AdvanceKind kPit5LAdvances{
    true, &LinearTaxAdvancesBinding, kLinearSources, 8, false,
    "R24", "R32", "R22", "R77", "R41", "P41", "R19", "R21", "R27", "R28", "R75", "R76", "R67", "R68",
    'L', "PIT-5L",
};

DbfField* AdvanceField(const AdvanceKind& kind, const char* name) { return BoundField(kind.binding, name); }
DbfField** AdvanceSlot(const AdvanceKind& kind, const char* name) { return BoundFieldSlot(kind.binding, name); }
// An unbound name reads as 0, so the caller cannot tell it from an empty amount.
double AdvanceAmount(const AdvanceKind& kind, const char* name) {
  DbfField* f = AdvanceField(kind, name);
  return f ? f4double(f) : 0;
}
// An unbound name is skipped silently. The value goes into the record buffer, and writing the
// record is left to the caller.
void SetAdvanceAmount(const AdvanceKind& kind, const char* name, double value) {
  if (DbfField* f = AdvanceField(kind, name)) f4assign_double(f, value);
}
DbfTable* AdvanceTable(const AdvanceKind& kind) { return kind.binding->table; }

void StartAdvanceWork(AdvanceWorkRecord* w, const AdvanceKind& kind, long code) {
  *w = AdvanceWorkRecord{};
  w->kind = &kind;
  w->partnerCode = code;
  w->quarterly = PartnerFlag("RE5") == 'T' ? 'T' : 'N';
  w->reliefApplies = PartnerReliefApplies() == 1;
  // A year without figures leaves the cap at 0.
  const TaxYearFigures* f = TaxFiguresOfYear(EnvCurrent()->workingYear);
  w->healthDeductionLimit = f ? f->linearHealthDeductionCap : 0;
  // Zero counts as an open window when the screen closes its menus, so "none" has to be -1.
  w->menuWindow = w->printMenuWindow = -1;
}
