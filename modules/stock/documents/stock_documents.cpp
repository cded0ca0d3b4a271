/*
 * Numbers stock documents, keeps a header's totals in step with its positions, and completes a new
 * document or empties one for deletion. A position belongs to a header when its REK equals the
 * header's REC, so the walks start with SeekFirstStockPosition and go on while PositionOfDocument
 * holds. Except for the number search, the work is done on the current header, so the caller must
 * stand on it first. Deletion and completion write AKT 1 before they go on, and completion writes
 * 0 after the totals agree, which leaves an interrupted document recognisable.
 */
#include "modules/stock/documents/stock_documents.h"

#include <cstdio>
#include <string>

#include "common/goods/stock_update.h"
#include "common/ledger/keep_record.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgTotalsDiffer = 20131;  // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
constexpr unsigned kMsgCheckPositions = 20165;  // "Skontroluj pozycje !"

// The field without its trailing blanks.
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }


}  // namespace

// The last record on the number tag carries the highest number: 41 there gives 42, and code 3 from
// d4bottom means an empty table. The result is a proposal until the caller holds the table's lock,
// because another station can take the same number in between.
long NextStockDocumentNumber(const StockTwin& twin) {
  DbfTable* t = DocumentTable(twin);
  KeepRecord kept(t);
  d4tag_select(t, twin.documents->tags[kDocumentsByNumber]);
  const int rc = d4bottom(t);
  if (rc == 3) return 1;
  if (rc != 0) return -1;
  return f4long(DocumentField(twin, "NUM")) + 1;
}

int StockDocumentNumberExists(const StockTwin& twin, long number, long except) {
  DbfTable* t = DocumentTable(twin);
  KeepRecord kept(t);
  d4tag_select(t, twin.documents->tags[kDocumentsByNumber]);
  char key[16];
  // The key is right-aligned in five places, so 42 is sought as three blanks and 42.
  std::snprintf(key, sizeof key, "%5ld", number);
  int rc = d4seek(t, key);
  // Equal numbers stand next to each other on the tag, so the walk steps over the excepted record
  // and ends at the first different number.
  for (; rc == 0; rc = d4skip(t, 1)) {
    if (f4long(DocumentField(twin, "NUM")) != number) return 0;
    if (d4recno(t) != except) return 1;
  }
  return rc == 2 || rc == 3 ? 0 : -1;
}

int SeekFirstStockPosition(const StockTwin& twin, long rec) {
  DbfTable* p = PositionTable(twin);
  d4tag_select(p, twin.positions->tags[kPositionsByDocument]);
  char key[16];
  std::snprintf(key, sizeof key, "%7ld", rec);
  const int rc = d4seek(p, key);
  if (rc == 0) return 0;
  // Code 2 leaves the table on the next higher key and 3 at its end. Both are reduced to 0 or 3
  // here, so callers can take any other code as an engine error.
  if (rc == 2 || rc == 3) return PositionOfDocument(twin, rec) ? 0 : 3;
  return rc;
}

bool PositionOfDocument(const StockTwin& twin, long rec) {
  DbfTable* p = PositionTable(twin);
  return !d4eof(p) && f4long(PositionField(twin, "REK")) == rec;
}

int SumStockDocumentPositions(const StockTwin& twin) {
  const long rec = f4long(DocumentField(twin, "REC"));
  double net = 0, vat = 0, gross = 0;
  int rc = SeekFirstStockPosition(twin, rec);
  if (rc != 0 && rc != 3) return -1;
  for (; rc == 0 && PositionOfDocument(twin, rec); rc = d4skip(PositionTable(twin), 1)) {
    net += f4double(PositionField(twin, "WAN"));
    vat += f4double(PositionField(twin, "WAV"));
    gross += f4double(PositionField(twin, "WAB"));
  }
  if (rc != 0 && rc != 3) return -1;
  // The header's fields are assigned after the whole walk has succeeded, so a failed seek or skip
  // leaves the old totals in place.
  f4assign_double(DocumentField(twin, "NET"), ROUND(net, 2));
  f4assign_double(DocumentField(twin, "VAT"), ROUND(vat, 2));
  f4assign_double(DocumentField(twin, "BRU"), ROUND(gross, 2));
  return 0;
}

int CheckStockDocument(const StockTwin& twin) {
  DbfTable* p = PositionTable(twin);
  const long rec = f4long(DocumentField(twin, "REC"));
  const long number = f4long(DocumentField(twin, "NUM"));
  // f4ptr points into the record buffer without a terminating zero, so exactly the 8 characters of
  // the date are copied.
  const std::string date(f4ptr(DocumentField(twin, "DAT")), 8);
  double net = 0, vat = 0, gross = 0;
  int rc = SeekFirstStockPosition(twin, rec);
  if (rc != 0 && rc != 3) return -1;
  for (; rc == 0 && PositionOfDocument(twin, rec); rc = d4skip(p, 1)) {
    net += f4double(PositionField(twin, "WAN"));
    vat += f4double(PositionField(twin, "WAV"));
    gross += f4double(PositionField(twin, "WAB"));
    f4assign_long(PositionField(twin, "NUM"), number);
    f4assign(PositionField(twin, "DAT"), date.c_str());
    // REK gets the value it was found by, so the record keeps its place on the tag that the walk
    // follows.
    f4assign_long(PositionField(twin, "REK"), rec);
    if (d4write(p, d4recno(p)) != 0 || d4flush(p) != 0) return -1;
  }
  if (rc != 0 && rc != 3) return -1;
  // Both sides are rounded, so the binary residue of adding does not count as a difference: 0.1 +
  // 0.2 agrees with 0.30, while 0.31 does not.
  const bool agree = ROUND(net, 2) == ROUND(f4double(DocumentField(twin, "NET")), 2) &&
                     ROUND(vat, 2) == ROUND(f4double(DocumentField(twin, "VAT")), 2) &&
                     ROUND(gross, 2) == ROUND(f4double(DocumentField(twin, "BRU")), 2);
  if (agree) return 0;
  MessageWindow(kMwWarning, MSGID(kMsgTotalsDiffer), MSGID(kMsgCheckPositions), nullptr);
  return -1;
}

double BookingChange(const StockTwin& twin, double quantity) { return twin.bookingSign * quantity; }

int DeleteStockDocumentPositions(const StockTwin& twin) {
  DbfTable* t = DocumentTable(twin);
  DbfTable* p = PositionTable(twin);
  if (set_lock(p, -1) != 0) return -1;
  f4assign_long(DocumentField(twin, "AKT"), 1);
  const int32_t header = d4recno(t);
  if (d4write(t, header) != 0 || d4flush(t) != 0) {
    d4unlock(p);
    return -1;
  }
  const long rec = f4long(DocumentField(twin, "REC"));
  int result = 0;
  for (;;) {
    // Each pass seeks the first position anew, so the loop ends only if a deleted position no
    // longer turns up on this tag.
    const int rc = SeekFirstStockPosition(twin, rec);
    if (rc == 3) break;
    if (rc != 0) {
      result = -1;
      break;
    }
    if (f4ptr(PositionField(twin, "STP"))[0] == 'T') {
      const std::string code = Text(PositionField(twin, "KOT")), name = Text(PositionField(twin, "NA1"));
      // A refused taking-back keeps this position and those after it.
      if (goods::UpdateGoodsQuantity(code.c_str(), name.c_str(),
                                     -BookingChange(twin, f4double(PositionField(twin, "ILO"))), 1) != 0) {
        result = -1;
        break;
      }
      f4assign_char(PositionField(twin, "STP"), 'N');
    }
    d4delete(p);
    if (d4write(p, d4recno(p)) != 0 || d4flush(p) != 0) {
      result = -1;
      break;
    }
  }
  goods::CloseStockUpdateWindow(1);
  d4unlock(p);
  d4go(t, header);
  return result;
}

int CompleteStockDocument(const StockTwin& twin, char autoNumber) {
  DbfTable* t = DocumentTable(twin);
  DbfTable* p = PositionTable(twin);
  const int32_t header = d4recno(t);
  // The header is written under the table's lock: while another station
  // holds the table (numbering its own document) this one waits for it.
  if (set_lock(t, -1) != 0) return -1;
  f4assign_long(DocumentField(twin, "AKT"), 1);
  bool ok = d4write(t, header) == 0 && d4flush(t) == 0;
  if (ok && autoNumber == 'T') {
    // The number is read and written within one hold of the table's lock, so two stations cannot
    // both get 42. d4go reloads the header, so NUM and AKT are assigned after it.
    const long number = NextStockDocumentNumber(twin);
    ok = number > 0 && d4go(t, header) == 0;
    if (ok) {
      f4assign_long(DocumentField(twin, "NUM"), number);
      f4assign_long(DocumentField(twin, "AKT"), 1);
      ok = d4write(t, header) == 0 && d4flush(t) == 0;
    }
  }
  d4unlock(t);
  if (!ok) return -1;
  if (set_lock(p, -1) != 0) return -1;
  // The check comes after the numbering because it copies the final NUM into the positions.
  int result = CheckStockDocument(twin);
  if (result == 0) {
    f4assign_long(DocumentField(twin, "AKT"), 0);
    if (d4write(t, header) != 0 || d4flush(t) != 0) result = -1;
  } else if (twin.failedCheckKeepsDocument) {
    result = 1;
  }
  d4unlock(p);
  return result;
}
