#include "modules/tax/attachments/before2018/old_pito_totals.h"

#include <initializer_list>
#include <vector>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/row_fields.h"

namespace {

// The first working year whose donations are told apart by their kind.
constexpr int kFirstYearOfDonationKinds = 2016;
constexpr int kDonees = 5;
// The taxpayer's and the spouse's amount of each donee.
constexpr const char* kDoneeAmounts[kDonees][2] = {
    {"O27", "O28"}, {"O29", "O30"}, {"O49", "O50"}, {"O51", "O52"}, {"O53", "O54"}};
// The boxes of the donation kinds '1', '2', '3' and of any other kind.
constexpr int kBoxes = 4;
constexpr const char* kDonationBoxes[kBoxes][2] = {{"O01", "O02"}, {"O35", "O36"}, {"O37", "O38"}, {"O03", "O04"}};

int BoxOfKind(char kind) { return kind >= '1' && kind <= '3' ? kind - '1' : 3; }

}  // namespace

bool CarryPitOTotalsOld() {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const long returnNumber = CurrentReturnNumber();
  if (!rows || returnNumber < 0) return false;
  const bool byKind = EnvCurrent()->workingYear >= kFirstYearOfDonationKinds;
  double donations[kBoxes][2] = {};
  double reliefs[2] = {};
  if (FindAttachmentOfKind(kAttachmentPitO)) {
    for (; MatchAttachmentRow(kAttachmentPitO); d4skip(rows, 1)) {
      DbfField* kinds = AttachmentField("B06");
      for (int donee = 0; donee < kDonees; ++donee) {
        const char kind = kinds && donee < static_cast<int>(f4len(kinds)) ? f4ptr(kinds)[donee] : ' ';
        const int box = byKind ? BoxOfKind(kind) : 3;
        for (int person = 0; person < 2; ++person)
          donations[box][person] += AttachmentAmount(kDoneeAmounts[donee][person]);
      }
      reliefs[0] += AttachmentAmount("O21");
      reliefs[1] += AttachmentAmount("O22");
    }
  }
  // This return's own first row, never another return's.
  if (SeekDeclAttachment(kAttachmentPitO, returnNumber, 1) != 0 || !MatchAttachmentRow(kAttachmentPitO) ||
      AttachmentAmount("LPO") != 1)
    return false;
  for (int box = byKind ? 0 : 3; box < kBoxes; ++box)
    for (int person = 0; person < 2; ++person)
      SetAttachmentAmount(kDonationBoxes[box][person], ROUND(donations[box][person], 2));
  SetAttachmentAmount("O15", AttachmentSum({"O01", "O35", "O37", "O03", "O05", "O07", "O09", "O11", "O33", "O13"}));
  SetAttachmentAmount("O16", AttachmentSum({"O02", "O36", "O38", "O04", "O06", "O08", "O10", "O12", "O14", "O34"}));
  SetAttachmentAmount("O21", ROUND(reliefs[0], 2));
  SetAttachmentAmount("O22", ROUND(reliefs[1], 2));
  SetAttachmentAmount("O25", AttachmentSum({"O17", "O19", "O21", "O31", "O23"}));
  // The spouse's art. 27g relief (O32) is entered and printed, so it counts
  // in the spouse's total as the taxpayer's O31 does in O25.
  SetAttachmentAmount("O26", AttachmentSum({"O18", "O20", "O22", "O32", "O24"}));
  d4write(rows, d4recno(rows));
  return true;
}
