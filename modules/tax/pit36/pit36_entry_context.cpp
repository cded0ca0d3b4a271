/*
 * Looks up the form variant of a working year, fills a zeroed context from it, and keeps one
 * pointer to the context in use. That pointer is only stored, so the caller must keep the context
 * alive while it is active. Recomputation does not need it: it goes by the current return and the
 * program's working year.
 */
#include "modules/tax/pit36/pit36_entry_context.h"

#include <cstring>

#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "modules/tax/pit36/pit36_variants.h"

namespace {

ReturnEntryContext* active = nullptr;

}  // namespace

int Pit36VariantOfYear(int workingYear) {
  const Pit36Variant* v = FindPit36Variant(kPit36Form, workingYear);
  return v ? v->variant : 25;
}

void InitReturnEntryContext(ReturnEntryContext* context, int workingYear, char sourceCode, char returnKind) {
  std::memset(context, 0, sizeof *context);
  context->workingYear = workingYear;
  context->variant = Pit36VariantOfYear(workingYear);
  context->amountLimit = TaxFiguresOfYearOrFirst(workingYear)->pit36ScreenLimit;
  context->returnKind = returnKind;
  context->sourceCode = sourceCode;
  context->fromSource3 = sourceCode == '3';
  context->fromSource1 = sourceCode == '1';
}

ReturnEntryContext* ActivePit36Context() { return active; }
void SetActivePit36Context(ReturnEntryContext* context) { active = context; }

// A missing or empty TYP counts as PIT-36, and a variant without a compute unit leaves the return
// unchanged.
void ComputePit36(int step) {
  DbfField* typ = BoundField(&AnnualReturnsBinding, "TYP");
  const char kind = typ && f4len(typ) > 0 && f4ptr(typ)[0] == kPit36SForm ? kPit36SForm : kPit36Form;
  const Pit36Variant* v = Pit36VariantOfList(kind, EnvCurrent()->workingYear);
  if (v && v->units && v->units->compute) v->units->compute(step);
}
