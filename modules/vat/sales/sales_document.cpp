// Operations on the current sales document (see sales_document.h).
#include "modules/vat/sales/sales_document.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/numbering/document_names.h"
#include "modules/vat/positions/sales_positions.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"

namespace {

// The table under these kinds is shared by the link, the write and the scan, so each routine here
// puts back the record or tag it moved, or leaves its position for a named follower.
constexpr unsigned kMsgNoProForma = 89;   // "Brak dokum.PRO FORMA"
constexpr unsigned kMsgNoVatDocument = 90;  // "Brak dokum.VAT"

// The most chained documents the list shows.
constexpr int kChainedShown = 14;

int Year() { return MainOptions.workingYear; }

// A text longer than the target is cut, and the result always ends with a null.
void CopyText(char* to, std::size_t size, const std::string& text) { std::snprintf(to, size, "%s", text.c_str()); }

// Whether the current document links to another one, and the kind it
// looks for.
bool LinksToAnother() {
  int kind = SdInt(kSdTYV);
  int tym = SdInt(kSdTYM);
  if (SdInt(kSdAKT) != 0 || tym <= 0) return false;
  // Kind 2 follows the rule of kind 1. So kind 2 with TYM 6 links, kind 6 with TYM 9 links, and
  // kind 1 with TYM 1 does not.
  if (kind == 2) kind = 1;
  if (kind == 1 || kind == 7 || kind == 9) return tym == 6;
  if (kind == 6) return tym == 1 || tym == 2 || tym == 9;
  return false;
}

std::string Trim(std::string s) {
  // Only blanks are taken off, at both ends; a text of nothing but blanks gives an empty one.
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  s = s.substr(a);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

int SalesSettlementKind() { return SalesRegisterKind() == 2 ? kSettlementAuxiliarySales : kSettlementSales; }

int LinkReferencedSalesDocument(int unlink) {
  DbfTable* t = SalesTable();
  if (!t || !LinksToAnother()) return 0;
  const int kind = SdInt(kSdTYV);
  const int wanted = SdInt(kSdTYM);
  const std::string target = Trim(SdText(kSdNUK));
  // Number and date are copied before the scan moves the table, because the record buffer will
  // then hold another document's fields.
  const std::string number = SalesDocumentNumberText();
  char date[9];
  std::memcpy(date, f4ptr(SalesDoc(kSdDAW)), 8);
  date[8] = 0;
  const int32_t own = d4recno(t);
  // The caller's changed mark is kept here, cleared for the search so that moving off the record
  // does not store the unfinished entry, and put back at the very end.
  const bool changed = t->recordChanged != 0;

  // The referenced document is sought among the documents of its kind on
  // the numbering tag, by its number as the documents show it.
  TableScan scan{};
  if (InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord) != 0) return -1;
  t->recordChanged = 0;
  d4tag_select(t, SalesBinding.tags[kSdTagNumbering]);
  char key[3];
  // The kind is right-aligned in two characters to match the start of the tag's key: kind 6 seeks
  // " 6".
  std::snprintf(key, sizeof key, "%2d", wanted);
  int32_t found = 0;
  int rc = d4seek_n(t, key, 2);
  // Result 2 means that the seek stopped on the next higher key. The loop still runs then, and the
  // comparison of TYV ends it at once if that record is of another kind.
  while (rc == 0 || rc == 2) {
    if (d4eof(t) || SdInt(kSdTYV) != wanted) break;
    // The own record and deleted ones are skipped. Both numbers are trimmed, so the padding of NUK
    // does not prevent a match.
    if (d4recno(t) != own && !d4deleted(t) && Trim(SalesDocumentNumberText()) == target) {
      found = d4recno(t);
      break;
    }
    rc = d4skip(t, 1);
    if (rc != 0) break;
  }
  int result = 0;
  if (found == 0) {
    Uwaga(MSGID(kind == 1 || kind == 2 || kind == 9 ? kMsgNoProForma : kMsgNoVatDocument));
    result = 1;
  } else if (go_and_lock(t, found) == 0) {
    // From here the buffer holds the referenced document, so these writes change its fields and
    // not those of the caller's document.
    if (unlink) {
      SdSetInt(kSdTYM, 0);
      SdSetText(kSdNUK, "");
      SdSetText(kSdDAK, "        ");
    } else {
      SdSetText(kSdNUK, number.c_str());
      SdSetText(kSdDAK, date);
    }
    if (d4write(t, found) != 0 || d4flush(t) != 0) result = -1;
    d4unlock(t);
  } else {
    result = -1;
  }
  // Back on the own document, locked again (the other record's lock took
  // its place), with the buffer as the caller left it.
  if (own >= 1) set_lock(t, own);
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  t->recordChanged = changed ? 1 : 0;
  return result;
}

int WriteSalesDocument() {
  DbfTable* t = SalesTable();
  DbfTable* items = SalesItemsBinding.table;
  if (!t || !items) return -1;
  // Only an engine error stops the write. Result 1, the referenced document not found, has already
  // been reported to the user and lets the document be stored.
  if (LinkReferencedSalesDocument(0) < 0) return -1;
  if (set_lock(items, -1) != 0) return -1;
  int rc = CheckSalesTotalsOrWarn(SdInt(kSdTYV));
  // After a failed totals check the record write is skipped, but control still reaches the unlock
  // below, so the positions table is not left locked.
  if (rc == 0 && (d4write(t, d4recno(t)) != 0 || d4flush(t) != 0)) rc = -1;
  d4flush(items);
  if (d4unlock(items) != 0) rc = -1;
  return rc == 0 ? 0 : -1;
}

DocumentPaymentLink SalesDocumentLink() {
  // The empty braces start everything at zero, which is why amounts and direction stay unset until
  // UpdateSalesSettlement fills them.
  DocumentPaymentLink link{};
  link.kind = SalesSettlementKind();
  link.year = Year();
  link.recordNumber = SdInt(kSdREC);
  link.amountDueRate = link.amountPaidRate = 1;
  CopyText(link.currency, sizeof link.currency, "PLN");
  std::memcpy(link.documentDate, f4ptr(SalesDoc(kSdDAW)), 8);
  std::memcpy(link.dueDate, f4ptr(SalesDoc(kSdDPL)), 8);
  CopyText(link.documentNumber, sizeof link.documentNumber, SalesDocumentNumberText());
  CopyText(link.title, sizeof link.title, SalesDocumentCaption(SalesRegisterKind()));
  CopyText(link.contractorCode, sizeof link.contractorCode, SdText(kSdKNA));
  CopyText(link.nameLine1, sizeof link.nameLine1, SdText(kSdNA1));
  CopyText(link.nameLine2, sizeof link.nameLine2, SdText(kSdNA2));
  CopyText(link.postalCode, sizeof link.postalCode, SdText(kSdKOP));
  CopyText(link.town, sizeof link.town, SdText(kSdMIA));
  CopyText(link.street, sizeof link.street, SdText(kSdULI));
  return link;
}

int UpdateSalesSettlement(int mode) {
  DocumentPaymentLink link = SalesDocumentLink();
  double rate = SalesBookRate();
  link.amountDue = ROUND(SalesDocumentGross(nullptr) * rate, 2);
  link.amountPaid = ROUND(SdNumber(kSdKZA) * rate, 2);
  // The sign of the rounded amount decides: 100.00 at rate 4.25 gives 425.00 and 'N', while a
  // correction of -100.00 gives -425.00 and 'Z'.
  link.direction = link.amountDue > 0 ? 'N' : 'Z';
  // A document with nothing due ends here with success, and no settlement row is touched.
  if (ROUND(link.amountDue, 2) == 0) return 0;
  return UpdateSettlementRow(mode, &link);
}

int SeekSalesDocumentsLinkedTo(long recordNumber) {
  DbfTable* t = SecondSalesBinding.table;
  if (!t) return -1;
  d4tag_select(t, SecondSalesBinding.tags[kSdTagRek]);
  // The second handle stays on the first match; ShowAdvanceInvoicesOfFinal walks on from that
  // position along the same tag.
  return d4seek_double(t, static_cast<double>(recordNumber));
}

void ShowAdvanceInvoicesOfFinal() {
  int tym = SdInt(kSdTYM), akt = SdInt(kSdAKT);
  bool qualifies = Year() < 2024 ? (tym == 9 || tym == 6) : (akt >= 1 && akt <= 3);
  if (!qualifies || !SecondSalesBinding.table) return;
  long rec = SdInt(kSdREC);
  // Both "no linked document" and an engine error end quietly, before a window is opened.
  if (SeekSalesDocumentsLinkedTo(rec) != 0) return;
  bool proForma = Year() < 2024 ? tym == 6 : akt == 2;
  const char* title = proForma ? "FAKTURY PRO FORMA" : akt == 3 ? "FAKTURY ZALICZKOWE do paragonów"_cp
                                                               : "FAKTURY ZALICZKOWE";
  int previous = w4select(-1);
  int window = DefineBroAppeWindow(10, 0, 18, 80, title, 0, nullptr, 0);
  if (window < 0) return;
  w4attribute(178);
  w4activate(window);
  w4num_att(0, 0, " data wystawienia           numer", 33, 23);
  DbfTable* t = SecondSalesBinding.table;
  auto field = [](const char* name) { return BoundField(&SecondSalesBinding, name); };
  // The walk stops at the end of the table, at the first record with another REK, or after the
  // last row allowed, since the tag keeps the documents of one REK together.
  for (int row = 1; row <= kChainedShown && !d4eof(t) && f4long(field("REK")) == rec; ++row) {
    w4num_att(row, 3, FldFullDateQStr(field("DAW")), 10, 31);
    // RE4 'N' marks a number kept as free text in OSM, taken at 20 characters; otherwise the
    // number is put together from PRE, NRV and POS.
    std::string number = f4char(field("RE4")) == 'N'
                             ? std::string(f4ptr(field("OSM")), 20)
                             : std::string(DocumentNumberFieldText(field("PRE"), field("NRV"), field("POS")));
    w4num_att(row, 23, number.c_str(), static_cast<int>(number.size()), 31);
    if (d4skip(t, 1) != 0) break;
  }
  g4char();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
}
