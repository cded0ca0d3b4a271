/*
 * Numbers new cash entries, adds up what the cash book has paid for a document and carries that
 * total over to the document and its settlement. PostCashPaymentToDocument drives the posting: it
 * reads the document's kind, year and identifier from the current cash row, computes the total and
 * calls the ledger, sales or purchase routine, then updates the settlement. These routines read
 * the same cash row again through CashBookBinding, so it must stay current throughout. Document
 * changes are first made in the record buffer of the locked document and written at the end, after
 * the paid flag, description and VAT date are set.
 */
#include "common/cash/cash_book.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/validators.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : int { kDocumentTag = 1, kLedgerIdentifierTag = 5, kSettlementKeyLength = 12 };

DbfField* CashField(const char* name) { return BoundField(&CashBookBinding, name); }

// The routine of the append in progress and the number it took.
CashRowFillRoutine g_fill;
long g_number;

// The fill routine of lock_and_append: the whole cash table is locked here,
// so the highest number read from the numbering tag cannot be taken by
// another station before this row is appended.
int FillUnderLock(int) {
  // The caller's routine runs first, because the type, account and date it fills in decide which
  // numbering the row belongs to. A nonzero result from it gives up the append.
  if (g_fill && g_fill() != 0) return 1;
  DbfField* num = CashField("NUM");
  if (!num) return 1;
  char type = f4char(CashField("TYP"));
  int account = f4int(CashField("TYK"));
  int year = date4year(f4ptr(CashField("DAT")));
  // The number continues the highest one of the same type, account and year: after 41 the row gets
  // 42.
  g_number = FindCashDocumentNumber(type, account, year) + 1;
  ToFieldCopyLongint(num, g_number);
  return 0;
}

// The record of the document whose identifier (REC, the record number of
// its settlement key) is given, found on the binding's identifier tag (its
// index in the binding); the selected tag is kept.  0 when there is none.
int32_t RecordOfIdentifier(TableBinding* b, int tagIndex, long identifier) {
  DbfTable* t = b->table;
  DbfTag* tag = b->tags[tagIndex];
  DbfField* rec = BoundField(b, "REC");
  // An identifier tag that is not available gives 0, the same as a document that is not found.
  if (!t || !tag || !rec) return 0;
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, tag);
  int32_t record = 0;
  // The field is compared again after the seek, so a neighbouring key is never taken for the
  // document. The seek moves the table's position, and only the tag is put back.
  if (d4seek_double(t, static_cast<double>(identifier)) == 0 && f4long(rec) == identifier) record = d4recno(t);
  d4tag_select(t, previous);
  return record;
}

enum : int { kSalesIdentifierTag = 4, kPurchaseIdentifierTag = 4 };
enum : unsigned { kMsgVatDateMoved = 20166 };

bool DateEmpty(const char* date) { return std::string_view(date, 8).find_first_not_of(' ') == std::string_view::npos; }

// The description written into a document's OZA: the new text, or with
// kPostAppendDescription the old one trimmed followed by it.
void WriteDescription(DbfField* oza, const char* description, int flags) {
  // A null description leaves OZA alone, whereas an empty one without the append flag clears it.
  if (!oza || !description) return;
  std::string text = Trim(std::string(description));
  if (flags & kPostAppendDescription) {
    std::string old = Trim(std::string(f4ptr(oza), f4len(oza)));
    // The blank goes in only between two non-empty parts, so neither end gains a stray one.
    if (!old.empty() && !text.empty()) old += ' ';
    text = old + text;
  }
  FldCopyString(oza, text.c_str());
}

}  // namespace

int SetPositionsVatDate(TableBinding* items, long document, const char* date) {
  DbfTable* t = items->table;
  if (!t) return -1;
  // One lock covers the whole loop and is released after it, also when a write fails.
  if (set_lock(t, -1) != 0) return -1;
  char key[8];
  // The key is the number right-aligned in 7 characters, so 42 becomes five blanks and "42". It
  // has no terminator, hence the seek by length.
  c4ltoa(document, key, 7);
  d4tag_select(t, items->tags[3]);
  int rc = d4seek_n(t, key, 7);
  DbfField* rek = BoundField(items, "REK");
  DbfField* dav = BoundField(items, "DAV");
  // A document without positions is no failure: a seek that finds nothing gives a positive code
  // and the result stays 0.
  int result = rc < 0 ? -1 : 0;
  // The tag keeps a document's positions together, so the loop ends at the first one of another
  // document.
  for (; rc == 0 && f4long(rek) == document; rc = d4skip(t, 1)) {
    FldCopyString(dav, std::string(date, 8).c_str());
    if (d4write(t, d4recno(t)) != 0 || d4flush(t) != 0) {
      result = -1;
      break;
    }
  }
  if (rc < 0) result = -1;
  if (d4unlock(t) != 0) result = -1;
  return result;
}

namespace {

// The cash row's document of its year, open (opened here when `open` and
// not open yet) and locked; released on every path when the use ends.
class LockedDocument {
 public:
  // When opening is not allowed, a routine that just fails takes the place of the real one. ok()
  // is true only once the document was found and locked, and has to be checked before its fields
  // are used.
  LockedDocument(TableBinding* b, int tagIndex, long identifier, const std::function<int()>& open, bool mayOpen)
      : use_(b, mayOpen ? open : [] { return -1; }) {
    if (!use_.ok()) return;
    int32_t rec = RecordOfIdentifier(b, tagIndex, identifier);
    if (rec > 0 && go_and_lock(use_.table(), rec) == 0) locked_ = true;
  }
  ~LockedDocument() {
    // Runs before the member use_ is destroyed, so the lock is released while the table is still
    // held.
    if (use_.ok()) d4unlock(use_.table());
  }
  bool ok() const { return locked_; }
  DbfTable* table() const { return use_.table(); }
  // Writes the record buffer with all changes made since the lock; to be called only when ok().
  int Write() { return d4write(table(), d4recno(table())) == 0 && d4flush(table()) == 0 ? 0 : -1; }

 private:
  TableUse use_;
  bool locked_ = false;
};

int SalesOpenKind(int kind) { return kind == kSettlementAuxiliarySales ? 2 : 1; }
}  // namespace

const char* CashDateInWorkingYear() {
  // The result lives in one static buffer, so the next call overwrites it.
  static char date[9];
  std::memcpy(date, get_cur_das(0), 9);
  Environment* env = EnvCurrent();
  const int year = env ? env->workingYear : 0;
  const int dated = date4year(date);
  // Today's date is moved to the nearest day of the working year: on 20240215 the year 2023 gives
  // 20231231 and 2025 gives 20250101. Without an environment the year is 0 and the date stays.
  if (year > 0 && year != dated) std::snprintf(date, sizeof date, "%04d%s", year % 10000, year < dated ? "1231" : "0101");
  return date;
}

int AppendNumberedCashEntry(long* number, CashRowFillRoutine fill) {
  DbfTable* t = CashBookBinding.table;
  if (!t) return -1;
  g_fill = fill;
  g_number = 0;
  int rc = lock_and_append(t, FillUnderLock, nullptr);
  // Cleared at once, so that no later append runs this caller's routine.
  g_fill = nullptr;
  // The number is handed out only when the row was really appended; after a failure the caller's
  // variable keeps its value.
  if (rc == 0 && number) *number = g_number;
  return rc;
}

double AmountStillDue(double due, double paid) {
  // The rest keeps the sign of the amount due and never crosses zero: 100 due with 120 paid leaves
  // 0, and -100 due with -40 paid leaves -60.
  double rest = due - paid;
  if (due > 0) return rest > 0 ? rest : 0;
  if (due < 0) return rest < 0 ? rest : 0;
  return 0;
}

double CashPaidForDocument(int kind, int year, long recordNumber) {
  return CashPaidForDocumentBetween(kind, year, recordNumber, nullptr, nullptr);
}

double CashPaidForDocumentBetween(int kind, int year, long recordNumber, const char* firstDay, const char* lastDay) {
  DbfTable* t = CashBookBinding.table;
  if (!t || recordNumber == 0) return 0;
  char key[kSettlementKeyLength + 1];
  std::memcpy(key, SettlementKey(kind, year, recordNumber), kSettlementKeyLength);
  TableScan scan{};
  // The caller's cash row and tag are saved here and restored by DbScan below, because the posting
  // routines go on reading that row after the sum.
  InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord);
  d4tag_select(t, CashBookBinding.tags[kDocumentTag]);
  DbfField* amount = CashField("KWO");
  DbfField* date = CashField("DAT");
  // Both days are included, and a null bound leaves that side open. Dates are stored as YYYYMMDD,
  // so comparing the characters compares the days.
  auto inRange = [&] {
    if (!firstDay && !lastDay) return true;
    const char* d = f4ptr(date);
    return (!firstDay || std::memcmp(d, firstDay, 8) >= 0) && (!lastDay || std::memcmp(d, lastDay, 8) <= 0);
  };
  double sum = 0;
  for (int rc = d4seek_n(t, key, kSettlementKeyLength); rc == 0 && CashRowMatchesDocument(kind, year, recordNumber);
       rc = d4skip(t, 1))
    if (!d4deleted(t) && inRange()) sum += f4double(amount);
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return ROUND(sum, 2);
}

int PostCashPaymentToDocument(double change, const char* description, int flags) {
  DbfTable* t = CashBookBinding.table;
  if (!t) return -1;
  int kind = f4int(CashField("TYZ"));
  int year = f4int(CashField("ROK"));
  long record = f4long(CashField("REK"));
  // A cash entry that belongs to no document has nothing to post, which is a success.
  if (record < 1) return 0;
  // The change is added to what the table already holds: 300.00 found and a change of 50.00 post
  // 350.00. The routines below thus receive the total, not the single payment.
  double paid = ROUND(CashPaidForDocument(kind, year, record) + change, 2);
  switch (kind) {
    case kSettlementLedger: {
      int rc = PostPaymentToLedger(paid, flags);
      // The settlement is updated even when posting to the document failed; either failure gives
      // -1.
      if (UpdateSettlementPaid(paid) != 0) rc = -1;
      return rc;
    }
    case kSettlementSales:
    case kSettlementAuxiliarySales: {
      int rc = PostPaymentToSales(paid, description, flags, kind);
      if (UpdateSettlementPaid(paid) != 0) rc = -1;
      return rc;
    }
    case kSettlementPurchases: {
      int rc = PostPaymentToPurchase(paid, description, flags);
      // Money paid out is negative in the cash book, while the settlement of a purchase holds it
      // as positive: a cash total of -200.00 is stored as 200.00. PostPaymentToPurchase turns the
      // sign itself and so gets the total unchanged.
      if (UpdateSettlementPaid(-paid) != 0) rc = -1;
      return rc;
    }
    default:
      return 0;
  }
}

int PostPaymentToLedger(double paid, int flags) {
  DbfTable* cash = CashBookBinding.table;
  if (!cash) return -1;
  int year = f4int(CashField("ROK"));
  long record = f4long(CashField("REK"));
  // The ledger of the entry's year is opened here only when asked and not
  // open already: a second open would take the caller's binding away.
  bool opened = false;
  if ((flags & kPostOpenLedger) && !LedgerBinding.table) {
    if (OpenLedgerTable(year, 2) != 0 || !LedgerBinding.table) return -1;
    opened = true;
  }
  DbfTable* t = LedgerBinding.table;
  if (!t) return -1;
  int32_t entry = RecordOfIdentifier(&LedgerBinding, kLedgerIdentifierTag, record);
  // An entry that is not found takes the same path as one that cannot be locked: nothing is
  // written and the result is -1.
  int rc = entry > 0 ? go_and_lock(t, entry) : -1;
  if (rc == 0) {
    auto value = [](const char* name) { return f4double(BoundField(&LedgerBinding, name)); };
    // The balance is negative when the four subtracted amounts are larger. The cash total is
    // compared with its own sign, without the turn made for purchases.
    double balance = (value("PSP") + value("POP")) - (value("ZAK") + value("UBO") + value("WYN") + value("INN"));
    FldCopyString(BoundField(&LedgerBinding, "ZAP"), AmountFullyPaid(balance, paid) ? "T" : "N");
    rc = write_and_unlock(t);
  } else {
    d4unlock(t);
  }
  if (opened) {
    d4close(t);
    // The binding must not keep pointing to the closed table, since other code takes a set pointer
    // as an open ledger.
    LedgerBinding.table = nullptr;
  }
  return rc == 0 ? 0 : -1;
}

int UpdateSettlementPaid(double paid) {
  if (!CashBookBinding.table) return -1;
  return WriteSettlementPaid(f4int(CashField("TYZ")), f4int(CashField("ROK")), f4long(CashField("REK")), paid);
}

// ---- sales and purchase documents -------------------------------------------------------

int PostPaymentToSales(double paid, const char* description, int flags, int kind) {
  if (!CashBookBinding.table) return -1;
  int year = f4int(CashField("ROK"));
  long identifier = f4long(CashField("REK"));
  TableBinding* b = &SalesBinding;
  LockedDocument doc(b, kSalesIdentifierTag, identifier,
                     [&] { return OpenSalesTable(year, 2, SalesOpenKind(kind)); }, (flags & kPostOpenSales) != 0);
  if (!doc.ok()) return -1;
  auto field = [b](const char* name) { return BoundField(b, name); };
  // The cash total is divided by the document's rate: 430.00 at a rate of 4.30 is 100.00 in its
  // currency. A missing rate counts as 1, which also avoids dividing by zero.
  double rate = f4double(field("KKS"));
  if (rate <= 0) rate = 1;
  double paidInCurrency = ROUND(paid / rate, 2);
  ToFieldCopyDouble(field("KZA"), paidInCurrency);
  int type = 0;
  double gross = SalesDocumentGross(&type);
  // KZA and ZAP must be set before the VAT date routine runs, because it reads both to decide
  // whether the document is paid.
  FldCopyString(field("ZAP"), AmountFullyPaid(gross, paidInCurrency) ? "T" : "N");
  WriteDescription(field("OZA"), description, flags);
  // The routine itself decides whether a set VAT date moves (a payment
  // before it moves it), so it runs for set dates as well as empty ones.
  if (kind == kSettlementSales) SetSalesVatDateOnPayment(f4ptr(CashField("DAT")), flags, kind);
  // For these two types the header's net and VAT follow the amount paid, so they are recomputed
  // from the positions before the header is written.
  if (type == 9 || type == 11) {
    TableUse items(&SalesItemsBinding, (flags & kPostOpenSales)
                                           ? std::function<int()>([&] { return OpenSalesItemsTable(year, 2, SalesOpenKind(kind)); })
                                           : std::function<int()>([] { return -1; }));
    if (items.ok() && SplitPaidSalesGross(paidInCurrency) != 0) {
      // Nothing of the document is written; its lock and tables are
      // released by the uses as the routine returns.
      d4changed(doc.table(), 0);
      return -1;
    }
  }
  return doc.Write();
}

// Moves the VAT date of the current sales document to the payment day under the cash method.
// Returns 1 when moved, 0 when nothing applies and -1 when the positions failed. DAV changes only
// in the record buffer, so the caller has to write the document.
int SetSalesVatDateOnPayment(const char* paymentDate, int flags, int kind) {
  if (RegisterOptions.cashMethodVat != 'T' || !paymentDate || DateEmpty(paymentDate)) return 0;
  TableBinding* b = &SalesBinding;
  auto field = [b](const char* name) { return BoundField(b, name); };
  // With TYV 7 any amount paid is enough; otherwise the document must be fully paid.
  bool paid = f4int(field("TYV")) == 7 ? f4double(field("KZA")) > 0 : f4char(field("ZAP")) == 'T';
  if (!paid) return 0;
  if (std::memcmp(paymentDate, f4ptr(field("DAW")), 8) < 0) return 0;
  const char* dav = f4ptr(field("DAV"));
  // A set date only moves back: with DAW 20240110 and DAV 20240131, a payment on 20240120 moves
  // it, while one on 20240205 or before DAW does not.
  if (!DateEmpty(dav) && std::memcmp(paymentDate, dav, 8) >= 0) return 0;
  std::string date(paymentDate, 8);
  FldCopyString(field("DAV"), date.c_str());
  int year = f4int(CashField("ROK"));
  TableUse items(&SalesItemsBinding, (flags & kPostOpenSales)
                                         ? std::function<int()>([&] { return OpenSalesItemsTable(year, 2, SalesOpenKind(kind)); })
                                         : std::function<int()>([] { return -1; }));
  int rc = items.ok() ? SetPositionsVatDate(&SalesItemsBinding, f4long(field("REC")), date.c_str()) : -1;
  EnvInformation(MSGID(kMsgVatDateMoved));
  return rc == 0 ? 1 : -1;
}

int PostPaymentToPurchase(double paid, const char* description, int flags) {
  if (!CashBookBinding.table) return -1;
  int year = f4int(CashField("ROK"));
  long identifier = f4long(CashField("REK"));
  TableBinding* b = &PurchasesBinding;
  bool open = (flags & kPostOpenPurchases) != 0;
  LockedDocument doc(b, kPurchaseIdentifierTag, identifier, [&] { return OpenPurchasesTable(year, 2); }, open);
  if (!doc.ok()) return -1;
  auto field = [b](const char* name) { return BoundField(b, name); };
  double rate = f4double(field("KKS"));
  if (rate <= 0) rate = 1;
  // The sign is turned because money paid out is negative in the cash book: -430.00 at a rate of
  // 4.30 gives 100.00.
  double paidInCurrency = ROUND(-paid / rate, 2);
  ToFieldCopyDouble(field("KZA"), paidInCurrency);
  // Held until the routine returns, because the VAT date routine below also writes to the
  // positions.
  TableUse items(&PurchaseItemsBinding, open ? std::function<int()>([&] { return OpenPurchaseItemsTable(year, 2); })
                                             : std::function<int()>([] { return -1; }));
  // When the positions were to be opened here but could not be, ZAP keeps its old value.
  if (items.ok() || !open) {
    double gross = PurchaseDocumentGross(nullptr);
    FldCopyString(field("ZAP"), AmountFullyPaid(gross, paidInCurrency) ? "T" : "N");
  }
  WriteDescription(field("OZA"), description, flags);
  SetPurchaseVatDateOnPayment(f4ptr(CashField("DAT")));
  return doc.Write();
}

// Unlike the sales routine, this one only fills an empty VAT date and opens no table, so the
// caller must have the positions open. DAV is set in the record buffer and saved by the caller.
int SetPurchaseVatDateOnPayment(const char* paymentDate) {
  TableBinding* b = &PurchasesBinding;
  auto field = [b](const char* name) { return BoundField(b, name); };
  if (RegisterOptions.cashMethodVat != 'T' && f4int(field("TYV")) != 6) return 0;
  if (!paymentDate || DateEmpty(paymentDate)) return 0;
  if (f4char(field("ZAP")) != 'T' || !DateEmpty(f4ptr(field("DAV")))) return 0;
  const char* received = f4ptr(field("DZK"));
  std::string date(paymentDate, 8);
  // The later of the two days wins: a payment on 20240110 for a document with DZK 20240115 gives
  // 20240115.
  if (!DateEmpty(received) && std::memcmp(received, paymentDate, 8) > 0) date.assign(received, 8);
  FldCopyString(field("DAV"), date.c_str());
  int rc = SetPositionsVatDate(&PurchaseItemsBinding, f4long(field("REC")), date.c_str());
  EnvInformation(MSGID(kMsgVatDateMoved));
  return rc == 0 ? 1 : -1;
}

int SplitPaidSalesGross(double paid) {
  if (paid < 0) return 0;
  TableBinding* h = &SalesBinding;
  TableBinding* p = &SalesItemsBinding;
  DbfTable* t = p->table;
  if (!t) return -1;
  long document = f4long(BoundField(h, "REC"));
  bool netPrices = f4int(BoundField(h, "TRY")) == 1;
  auto item = [p](const char* name) { return BoundField(p, name); };
  auto grossOf = [&]() {
    double rate = f4double(item("VAS")) / 100;
    return netPrices ? f4double(item("ILO")) * f4double(item("CNR")) * (1 + rate)
                     : f4double(item("ILO")) * f4double(item("CBR"));
  };
  double total = 0;
  int rc = SeekSalesItemsByDocument(document);
  if (rc < 0) return -1;
  for (; rc == 0 && f4long(item("REK")) == document; rc = d4skip(t, 1)) total += ROUND(grossOf(), 2);
  if (rc < 0) return -1;
  double net = 0, vat = 0;
  // Guards the division below; without a positive total the positions stay as they are and the
  // header amounts become 0.
  if (total > 0) {
    // An overpayment is cut to the total, so no position gets more than its own gross.
    double x = paid > total ? total : paid;
    for (rc = SeekSalesItemsByDocument(document); rc == 0 && f4long(item("REK")) == document; rc = d4skip(t, 1)) {
      double rate = f4double(item("VAS")) / 100;
      double g = ROUND(x / total * grossOf(), 2);
      double wav = ROUND(rate / (1 + rate) * g, 2);
      ToFieldCopyDouble(item("WAV"), wav);
      ToFieldCopyDouble(item("WNE"), ROUND(g - wav, 2));
      if (d4write(t, d4recno(t)) != 0 || d4flush(t) != 0) return -1;
      net += g - wav;
      vat += wav;
    }
    if (rc < 0) return -1;
  }
  // Only the header's record buffer changes here, while the positions are already written; the
  // caller writes the header.
  ToFieldCopyDouble(BoundField(h, "NET"), ROUND(net, 2));
  ToFieldCopyDouble(BoundField(h, "VAT"), ROUND(vat, 2));
  return 0;
}

const char* PaymentDescriptionOfDocument() {
  if (!CashBookBinding.table) return "";
  int kind = f4int(CashField("TYZ"));
  int year = f4int(CashField("ROK"));
  long identifier = f4long(CashField("REK"));
  std::string text;
  if (kind == kSettlementSales || kind == kSettlementAuxiliarySales) {
    LockedDocument doc(&SalesBinding, kSalesIdentifierTag, identifier,
                       [&] { return OpenSalesTable(year, 2, SalesOpenKind(kind)); }, true);
    // The text is copied while the document is held, because its lock is released at the end of
    // this block. A document that is missing or cannot be locked gives an empty description.
    if (doc.ok()) text = FldQStr(BoundField(&SalesBinding, "OZA"), kQsTrimRight);
  } else if (kind == kSettlementPurchases) {
    LockedDocument doc(&PurchasesBinding, kPurchaseIdentifierTag, identifier,
                       [&] { return OpenPurchasesTable(year, 2); }, true);
    if (doc.ok()) text = FldQStr(BoundField(&PurchasesBinding, "OZA"), kQsTrimRight);
  }
  return QuickStr(text.c_str(), -1, kQsTrimRight);
}
