// The shared parts of the PIT-36 computations up to 2021.
#include "modules/tax/pit36/compute/pit36_compute_parts.h"

#include <algorithm>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/pit36/compute/pit36_pools.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/scale_tax.h"

namespace pit36pools {

Capped ContributionsCapped(bool spouse) {
  const KeptDeduction kept = Pit36Contributions(spouse);
  return {kept.box, spouse ? kMsgSpouseSocialLimited : kMsgSocialLimited, kept};
}

void ClampInTurn(double limit, std::initializer_list<Capped> fields) {
  for (const Capped& c : fields) {
    if (c.kept.box)
      ClampKeptDeduction(c.kept, limit, c.message);
    else
      ClampFieldValue(c.field, limit, c.message);
    limit -= V(c.field);
  }
}

// A deduction taken from an attachment field when the return has that
// attachment (asking to correct it when above the limit, then capped),
// else only capped with the message.
void DeductFromAttachment(bool hasAttachment, DbfField* deduction, DbfField* attachment, double limit,
                          unsigned firstText, unsigned secondText, DbfField* editorStart, int editorKind,
                          unsigned capMessage) {
  if (hasAttachment && attachment) {
    CheckAttachmentTotal(deduction, attachment, limit, firstText, secondText, editorStart, editorKind);
    Set(deduction, std::min(V(attachment), limit));
  } else {
    ClampFieldValue(deduction, limit, capMessage);
  }
}

// The child relief of the return's PIT/O rows from the current one on: the
// sum of the six relief fields from `first` (every second field, the last
// one `last`) of the rows that have it, and the relief already deducted
// (`deductedField` of the row numbered 1).
double ChildRelief(int first, int last, int deductedField, double* deducted) {
  double total = 0;
  *deducted = 0;
  DbfTable* t = ReturnAttachmentsBinding.table;
  if (!t) return 0;
  DbfField* lpo = BoundField(&ReturnAttachmentsBinding, "LPO");
  for (; d4eof(t) != 1; d4skip(t, 1)) {
    if (!MatchAttachmentRow(kAttachmentPitO)) continue;
    double s = V(XO(last));
    for (int n = first; n < first + 10; n += 2) s += V(XO(n));
    if (s > 0) total += s;
    if (lpo && f4int(lpo) == 1) *deducted = V(XO(deductedField));
  }
  return total;
}

// The relief to be deducted into `relief` and, when there is one and the
// limit field is still empty, its base (the contributions) into `limitField`.
void PlaceChildRelief(double total, double deducted, DbfField* relief, DbfField* limitField, double base) {
  if (total <= 0) return;
  Set(relief, std::max(total - deducted, 0.0));
  if (V(limitField) == 0 && V(relief) > 0) Set(limitField, base);
}

void NoPitOWindow(DbfField* deduction, const char* text) {
  if (V(deduction) <= 0) return;
  MessageWindow(kMwInfo | kMwNoPrompt, "Brak załącznika PIT/O"_cp, text, nullptr);
  Set(deduction, 0);
}

double Tax(double base) {
  double tax = 0;
  ScaleTax(&tax, base, 0);
  return tax;
}

void DeductPitOPartC(bool spouse) {
  double rest = std::max(V(RO(42)) - V(RO(43)) - V(RO(44)), 0.0);
  if (FindAttachmentOfKind(kAttachmentPitO)) {
    CheckAttachmentTotal(RO(45), XO(25), rest, kMsgDeductionTooBig, kMsgFixPitOC, XO(17), kEditPitOPartC);
    Set(RO(45), std::min(V(XO(25)), rest));
    CheckAttachmentField(kAttachmentPitO, RO(45), XO(25), rest, kMsgReturnDiffers, kMsgFixPitOC, XO(17),
                         kEditPitOPartC);
    double deducted = 0;
    const double total = ChildRelief(39, 55, 21, &deducted);
    // The relief first, so that its base follows it in the same run.
    PlaceChildRelief(total, deducted, NO(109), NO(107), V(RO(9)) + V(RO(43)));
  } else {
    NoPitOWindow(RO(45), "Kwoty odliczeń podatnika zostały wyzerowane."_cp);
  }
  if (!spouse) return;
  rest = std::max(V(RO(42)) - Sum({RO(43), RO(44), RO(45)}), 0.0);
  if (FindAttachmentOfKind(kAttachmentPitO)) {
    CheckAttachmentTotal(RO(46), XO(26), rest, kMsgSpouseDeductionTooBig, kMsgFixPitOC, XO(18), kEditPitOPartC);
    Set(RO(46), std::min(V(XO(26)), rest));
    double deducted = 0;
    const double total = ChildRelief(40, 56, 22, &deducted);
    PlaceChildRelief(total, deducted, NO(110), NO(108), V(RO(10)) + V(RO(44)));
  } else {
    NoPitOWindow(RO(46), "Kwoty odliczeń małżonka zostały wyzerowane."_cp);
  }
}

void SumMonthlyTotals(bool spouse) {
  Set(AN(136), SumRange(NN, 49, 60));
  Set(AN(143), SumRange(AN, 118, 123) + SumRange(AN, 137, 142));
  Set(AN(150), SumRange(AN, 124, 129) + SumRange(AN, 144, 149));
  Set(AN(157), SumRange(AN, 130, 135) + SumRange(AN, 151, 156));
  if (!spouse) return;
  Set(AN(176), SumRange(NN, 61, 72));
  Set(AN(183), SumRange(AN, 158, 163) + SumRange(AN, 177, 182));
  Set(AN(190), SumRange(AN, 164, 169) + SumRange(AN, 184, 189));
  Set(AN(197), SumRange(AN, 170, 175) + SumRange(AN, 191, 196));
}

}  // namespace pit36pools
