// The posting of an accounting document (see document_posting.h).
#include "modules/records/documents/document_posting.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/fields.h"
#include "common/ledger/keep_record.h"
#include "common/posting/posting_engine.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "modules/records/documents/document_kinds.h"
#include "modules/records/documents/document_positions.h"

namespace {

// The book entries of accounting documents.
constexpr int kSourceDocument = 3;

DbfTable* Documents() { return VouchersBinding.table; }
DbfField* D(const char* name) { return BoundField(&VouchersBinding, name); }

// Register being posted to. EntryClaimed has a fixed signature, so the value reaches it here;
// PostDocument sets it before the search.
int g_target = 0;

// Whether a posted document of the register names the entry.
int EntryClaimed(int32_t entryRecord, const char*) {
  // Asked for each candidate entry while PostDocument still works on the current document. The
  // search moves that same table, hence the KeepRecord before the tag is changed.
  DbfTable* t = Documents();
  KeepRecord keep(t);
  d4tag_select(t, VouchersBinding.tags[2]);
  char key[8];
  std::snprintf(key, sizeof key, "%7ld", static_cast<long>(entryRecord));
  int claimed = 0;
  // Several documents can carry the same number in REK, because ledger and revenue register are
  // different targets. Entry 120 of one is not claimed by a document whose TRK names the other, so
  // the walk goes on past it.
  for (int rc = d4seek_n(t, key, 7); rc == 0 && !d4eof(t) && f4long(D("REK")) == entryRecord; rc = d4skip(t, 1))
    if (!FieldIsEmpty(D("DAZ")) && f4int(D("TRK")) == g_target) {
      claimed = 1;
      break;
    }
  return claimed;
}

}  // namespace

// Sums the positions, fills a posting request, posts it and writes the entry's numbers back into
// the document. The documents table must stand on the document to post.
int PostDocument() {
  DbfTable* t = Documents();
  if (!t) return -1;
  const bool taxBook = DocumentsTaxBook();
  DocumentSums sums{};
  // Summed by column first, so a position without a valid column is settled, and an error
  // returned, before anything is posted.
  if (SumDocumentPositions(true, &sums) != 0) return -1;
  const int type = f4int(D("TYP"));

  auto request = std::make_unique<PostingRequest>();
  PostingRequest* r = request.get();
  // Clears every amount, so the set not filled below, book or flat-rate, stays at zero.
  std::memset(r, 0, sizeof *r);
  const std::string number = Trim(std::string(f4ptr(D("NUM")), f4len(D("NUM"))));
  std::snprintf(r->number, sizeof r->number, "%s", number.c_str());
  // Record fields have no terminating zero, so the field length limits the copy.
  std::snprintf(r->partyLines[0], sizeof r->partyLines[0], "%.*s", static_cast<int>(f4len(D("NA1"))), f4ptr(D("NA1")));
  std::snprintf(r->partyLines[1], sizeof r->partyLines[1], "%.*s", static_cast<int>(f4len(D("NA2"))), f4ptr(D("NA2")));
  char name[64];
  std::snprintf(name, sizeof name, "%s", DocumentTypeName(type));
  c4lower(name);
  const std::string text = std::string("DOWÓD "_cp) + name;
  char line1[21] = {}, line2[21] = {};
  // The text can exceed one line: "DOWÓD zwiększenia przychodów" has 28 characters, and each
  // description line holds 20.
  div_str(text.c_str(), static_cast<int>(text.size()), line1, 20, line2, 20, nullptr);
  std::snprintf(r->description1, sizeof r->description1, "%.20s", line1);
  std::snprintf(r->description2, sizeof r->description2, "%.20s", line2);
  if (taxBook)
    for (int s = 0; s < kBookSlots; ++s) r->bookAmounts[s] = sums.book[s];
  else
    for (int s = 0; s < kFlatSlots; ++s) r->flatRateAmounts[s] = sums.revenue[s];
  r->sourceKind = kSourceDocument;
  std::memcpy(r->postingDate, f4ptr(D("DAT")), 8);
  r->dueDay = static_cast<int32_t>(date4long(r->postingDate));
  r->paidMark = 'T';
  // 'K' marks the corrections, types 5 to 7.
  r->annulMark = IsCorrectionType(type) ? 'K' : ' ';
  r->cashMark = ' ';
  std::memset(r->issueDate, ' ', 8);
  std::memset(r->paymentDate, ' ', 8);
  g_target = taxBook ? kTargetLedger : kTargetRevenueRegister;
  // A filled DAZ means the document is already posted, so REK names the entry to post to again.
  if (!FieldIsEmpty(D("DAZ"))) {
    r->entryRecord = static_cast<int32_t>(f4long(D("REK")));
  } else {
    // An entry this document wrote before its own write failed.
    const int32_t left = FindUnclaimedEntry(*r, g_target, EntryClaimed);
    // Only a negative result is an error; any other, 0 included, goes into the request.
    if (left < 0) return -1;
    r->entryRecord = left;
  }

  // The posting functions take the request from this global, so the former one is put back
  // whatever the result.
  PostingRequest* previous = CurrentPostingRequest;
  CurrentPostingRequest = r;
  int rc = taxBook ? PostToBook(0) : PostToRevenueRegister(0);
  CurrentPostingRequest = previous;
  // Nothing written without an error returns 0 and leaves the document as it was.
  if (rc != 0 || !r->written) return rc;
  f4assign_long(D("LPO"), r->entryNumber);
  f4assign_long(D("REK"), r->entryRecord);
  f4assign(D("DAZ"), r->entryDate);
  // TRK is stored along with REK, as EntryClaimed needs both to recognise the entry.
  f4assign_int(D("TRK"), g_target);
  // If this write fails, the entry exists but no document names it. The next call finds DAZ still
  // empty and looks for that entry instead of adding a second one.
  if (d4write(t, d4recno(t)) != 0 || d4flush(t) != 0) return -1;
  return 0;
}
