// Links of revenue entries to their source documents and payments.
#include "main/ryczalt/revenue_links.h"

#include <cstdio>
#include <cstring>

#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"

namespace {

// Finds the documents and cash-book payments that belong to the current revenue entry and rewrites
// or clears their posting marks. Documents are found through REK equal to the entry's REC, or for
// some sales directly by the record number in REW; payments are found by year and REC. The caller
// must have the revenue table on the entry concerned, as its fields supply the keys. Tables opened
// here are closed by destructors, on early returns too. Deleting clears the links first, so a
// failure there leaves the entry in place.
constexpr unsigned kMsgPostedFrom = 4;  // "Dokument został zaksięgowany na podstawie ewidencji"
constexpr int kPostedToRegister = 2;    // TRK and KSI: the revenue register
constexpr int kSalesRekTag = 3, kPurchasesRekTag = 3, kVouchersRekTag = 2;
constexpr int kCashDocumentTag = 1, kCashPostingTag = 6;

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfField* F(TableBinding* b, const char* name) { return BoundField(b, name); }
int YearOf(DbfField* d) { return d ? date4year(f4ptr(d)) : 0; }

void Close(TableBinding* b) {
  if (b->table) d4close(b->table);
  // The null handle tells later code that the table is closed; CashBook::Open tests it.
  b->table = nullptr;
}

// A table this routine opened itself is closed again when it ends.
struct Opened {
  // Set after a successful open, so a failed open closes nothing.
  TableBinding* binding = nullptr;
  ~Opened() {
    if (binding) Close(binding);
  }
};

// The cash book, opened when it was not open; closed when opened here.
struct CashBook {
  bool mine = false;
  int Open() {
    if (CashBookBinding.table) return 0;
    if (OpenCashBookTable(0) != 0) return -1;
    // Stays false for a book that was already open, which the destructor then leaves open.
    mine = true;
    return 0;
  }
  ~CashBook() {
    if (mine) Close(&CashBookBinding);
  }
};

// Seeks the cash-book payment posted to the entry (year, REC) in the
// posting tag; 0 found, 1 none, -1 an error.
int SeekPostedPayment(int year, long rec) {
  DbfTable* c = CashBookBinding.table;
  d4tag_select(c, CashBookBinding.tags[kCashPostingTag]);
  char key[16];
  // Year in four places and REC right-aligned in six: 2023 and 57 give "2023    57".
  std::snprintf(key, sizeof key, "%4d%6ld", year, rec);
  int rc = d4seek(c, key);
  if (rc < 0) return -1;
  return rc == 0 ? 0 : 1;
}

// The first document with REK equal to the entry's REC posted to the
// register (TRK 2); 0 positioned, 1 none, -1 an error.
int SeekPostedDocument(TableBinding* b, int tag, long rec) {
  DbfTable* t = b->table;
  DbfField* rek = F(b, "REK");
  DbfField* trk = F(b, "TRK");
  if (!t || !rek || !trk) return -1;
  d4tag_select(t, b->tags[tag]);
  int rc = d4seek_double(t, static_cast<double>(rec));
  if (rc < 0) return -1;
  // Documents with the same REK but another TRK are passed over: of two with REK 57 and TRK 1 and
  // 2, the second is the match. Leaving the run of equal REK values gives 1, a read error -1.
  for (; rc == 0 && !d4eof(t) && f4long(rek) == rec; rc = d4skip(t, 1))
    if (f4int(trk) == kPostedToRegister) return 0;
  return rc < 0 ? -1 : 1;
}

TableBinding* SalesOf(int source) { return source == 9 ? &SecondSalesBinding : &SalesBinding; }
int OpenSalesOf(int source) { return OpenSalesTable(WorkingYear(), 0, source == 9 ? 4 : 1); }

}  // namespace

int UpdateSourcePostingLinks(int openTables) {
  int source = f4int(RevenueField(kRevZrk));
  if (source != 1 && source != 9) return 0;
  const long rec = f4long(RevenueField(kRevRec));
  char dat[9];
  // The field in the record buffer has no terminator, so the date is copied out before it is used
  // as a string.
  std::memcpy(dat, f4ptr(RevenueField(kRevDat)), 8);
  dat[8] = 0;
  const long lpo = f4long(RevenueField(kRevLpo));
  DbfField* rew = RevenueField(kRevRew);
  TableBinding* sales = SalesOf(source);
  {
    Opened opened;
    if (openTables) {
      if (OpenSalesOf(source) != 0) return -1;
      opened.binding = sales;
    }
    if (!sales->table) return -1;
    if (!rew || f4long(rew) <= 0) {
      // With openTables 0 no lock is taken or released on the sales table; that is left to the
      // caller.
      if (openTables && set_lock(sales->table, -1) != 0) return -1;
      // A result of 1, no document found, is no error: nothing is written and the payment is still
      // looked for.
      int rc = SeekPostedDocument(sales, kSalesRekTag, rec);
      if (rc == 0) {
        f4assign(F(sales, "DZA"), dat);
        f4assign_long(F(sales, "LPO"), lpo);
        if (d4write(sales->table, d4recno(sales->table)) != 0) rc = -1;
      }
      if (openTables) d4unlock(sales->table);
      if (rc < 0) return -1;
    }
  }
  CashBook cash;
  if (cash.Open() != 0) return -1;
  DbfTable* c = CashBookBinding.table;
  if (set_lock(c, -1) != 0) return -1;
  int rc = SeekPostedPayment(date4year(dat), rec);
  if (rc == 0) {
    f4assign(F(&CashBookBinding, "DKS"), dat);
    f4assign_long(F(&CashBookBinding, "LKS"), lpo);
    if (d4write(c, d4recno(c)) != 0) rc = -1;
  }
  // A failed unlock counts as a failure even when the payment was written.
  if (d4unlock(c) != 0) rc = -1;
  return rc < 0 ? -1 : 0;
}

namespace {

// Needs the document's table locked and on its record; the caller writes it. REK keeps its value:
// the blank TRK is what stops SeekPostedDocument from matching the document again.
void ClearDocumentMarks(TableBinding* b, const char* dateField) {
  f4assign(F(b, dateField), "        ");
  f4assign_long(F(b, "LPO"), 0);
  f4blank(F(b, "LPO"));
  f4assign(F(b, "TRK"), " ");
  f4blank(F(b, "TRK"));
}

// Clears the payment first, then looks whether the same document has another posted payment, and
// clears the document's marks if it has none.
int ClearSales(int source, long rec, int revenueYear) {
  TableBinding* sales = SalesOf(source);
  Opened opened;
  if (OpenSalesOf(source) != 0) return -1;
  opened.binding = sales;
  long rew = RevenueField(kRevRew) ? f4long(RevenueField(kRevRew)) : 0;
  bool stillPosted = false;
  {
    // The block closes a cash book opened here before the sales table is locked.
    CashBook cash;
    if (cash.Open() != 0) return -1;
    DbfTable* c = CashBookBinding.table;
    if (set_lock(c, -1) != 0) return -1;
    int rc = SeekPostedPayment(revenueYear, rec);
    if (rc == 0) {
      // KSI has to be blank before the search below, or this payment would itself count as still
      // posted.
      for (const char* name : {"KSI", "RKS", "LKS", "KKS"}) f4blank(F(&CashBookBinding, name));
      f4assign(F(&CashBookBinding, "DKS"), "        ");
      if (d4write(c, d4recno(c)) != 0) rc = -1;
    }
    // Another payment of the same document still posted keeps it marked.
    long documentRec = 0;
    if (rc >= 0) {
      // REW is a record number in the sales table, so it is held against the record count before
      // the jump; without it the document is searched by REK.
      if (rew > 0) {
        if (rew <= d4reccount(sales->table) && d4go(sales->table, rew) == 0) documentRec = f4long(F(sales, "REC"));
      } else if (SeekPostedDocument(sales, kSalesRekTag, rec) == 0) {
        documentRec = f4long(F(sales, "REC"));
      }
    }
    if (rc >= 0 && documentRec > 0) {
      d4tag_select(c, CashBookBinding.tags[kCashDocumentTag]);
      char key[20];
      // The register, 4 for source 9 and 1 otherwise, stands before year and document: register 1,
      // 2023 and REC 12 give " 12023    12".
      std::snprintf(key, sizeof key, "%2d%4d%6ld", source == 9 ? 4 : 1, WorkingYear(), documentRec);
      int s = d4seek(c, key);
      DbfField* tyz = F(&CashBookBinding, "TYZ");
      DbfField* rek = F(&CashBookBinding, "REK");
      DbfField* ksi = F(&CashBookBinding, "KSI");
      // With two payments of one invoice and the first just cleared, a KSI above 0 on the second
      // sets stillPosted, and the invoice stays marked.
      for (; s == 0 && !d4eof(c) && f4long(rek) == documentRec && f4int(tyz) == (source == 9 ? 4 : 1);
           s = d4skip(c, 1))
        if (f4int(ksi) > 0) stillPosted = true;
      if (s < 0) rc = -1;
    }
    if (d4unlock(c) != 0) rc = -1;
    if (rc < 0) return -1;
  }
  if (stillPosted) return 0;
  DbfTable* t = sales->table;
  if (set_lock(t, -1) != 0) return -1;
  int rc = 0;
  // A REW of 0 or beyond the last record falls back to the search by REK.
  if (rew >= 1 && rew <= d4reccount(t)) {
    rc = d4go(t, rew) == 0 ? 0 : -1;
  } else {
    rc = SeekPostedDocument(sales, kSalesRekTag, rec);
  }
  if (rc == 0) {
    ClearDocumentMarks(sales, "DZA");
    if (d4write(t, d4recno(t)) != 0) rc = -1;
  }
  d4unlock(t);
  return rc < 0 ? -1 : 0;
}

// Purchases and vouchers differ in how they are opened, in the tag and in the date field, DZA or
// DAZ. No matching document returns 0, as there is nothing to clear.
int ClearOther(TableBinding* b, int (*open)(), int tag, const char* dateField, long rec) {
  Opened opened;
  if (open() != 0) return -1;
  opened.binding = b;
  DbfTable* t = b->table;
  if (set_lock(t, -1) != 0) return -1;
  int rc = SeekPostedDocument(b, tag, rec);
  if (rc == 0) {
    ClearDocumentMarks(b, dateField);
    if (d4write(t, d4recno(t)) != 0) rc = -1;
  }
  d4unlock(t);
  return rc < 0 ? -1 : 0;
}

}  // namespace

// Any other source, 0 included, has no links cleared and returns 0, so deleting goes on.
int ClearSourcePostingLinks() {
  int source = f4int(RevenueField(kRevZrk));
  long rec = f4long(RevenueField(kRevRec));
  switch (source) {
    case 1:
    case 9:
      return ClearSales(source, rec, YearOf(RevenueField(kRevDpr)));
    case 2:
      return ClearOther(&PurchasesBinding, [] { return OpenPurchasesTable(0, 0); }, kPurchasesRekTag, "DZA", rec);
    case 3:
      return ClearOther(&VouchersBinding, [] { return OpenVouchersTable(0); }, kVouchersRekTag, "DAZ", rec);
    default:
      return 0;
  }
}

int DeleteRevenueEntry() {
  DbfTable* t = RevenueTable();
  int32_t rec = d4recno(t);
  int month = date4month(f4ptr(RevenueField(kRevDpr)));
  if (MarkRevenueMonthStale(month) != 0) return -1;
  // Marking the month may have moved the table, and the link fields must be read from the entry
  // itself.
  if (d4go(t, rec) != 0) return -1;
  // A posted entry: the message window says so while its links are cleared.
  Environment* env = EnvCurrent();
  // The notice is shown for entries with a source; a negative window leaves it out.
  int window = f4int(RevenueField(kRevZrk)) != 0 ? env->messageWindow : -1;
  int previous = w4select(-1);
  if (window >= 0) {
    w4activate(window);
    w4centre(0, EnvFindString(MSGID(kMsgPostedFrom)));
  }
  int cleared = ClearSourcePostingLinks();
  if (window >= 0) w4deactivate(window);
  w4select(previous);
  // Stops before d4delete, so an entry whose links could not be cleared is kept. Its month stays
  // marked stale, which costs a recomputation.
  if (cleared != 0) return -1;
  if (d4go(t, rec) != 0) return -1;
  d4delete(t);
  if (d4write(t, rec) != 0 || d4flush(t) != 0) return -1;
  return 0;
}
