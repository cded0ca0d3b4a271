#include "modules/tax/pit36/pit36_entry_context.h"

#include <cstring>

#include "common/decl/tax_year.h"
#include "common/tables/options.h"
#include "modules/tax/pit36/pit36_compute_v29.h"

namespace {

ReturnEntryContext* active = nullptr;

}  // namespace

int Pit36VariantOfYear(int workingYear) {
  if (workingYear > 2022) return 31;
  if (workingYear >= 2018) return 26 + (workingYear - 2018);
  return 25;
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

void ComputePit36(int page) {
  if (MainOptions.workingYear == 2021) ComputePit36V29(page);
}
