/*
 * Ties documents to their rows in the cash book and in the settlements table, and works out what a
 * sales or purchase document is worth. A document is known by its kind, year and record number,
 * which form the key for seeks and are then compared field by field to see where its rows end. The
 * functions share the global table bindings, with their selected tag, current record and record
 * buffer, so a call can move a table its caller is using. Changes to settlement rows follow one
 * order: flush, lock, seek, change, write, flush, unlock. Tables reached through TableUse are
 * closed again only if that object opened them.
 */
#include "common/cash/settlement.h"

#include <cstdio>
#include <cstring>

#include "common/fields.h"
#include "common/formatters.h"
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
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgNoPurchaseItems = 20031,
  kMsgDeleteCashRows = 20054,
};
enum : int { kKeyEsc = 27, kSettlementKeyLength = 12 };

DbfField* CashField(const char* name) { return BoundField(&CashBookBinding, name); }
DbfField* SettlementField(const char* name) { return BoundField(&SettlementsBinding, name); }

// Indexed by the document's kind, with an empty entry for 0. A further kind needs its name here
// and a higher upper bound in SettlementSourceName.
const char* const kSourceNames[] = {"", "Ewidencja sprzedaży"_cp, "Ewidencja zakupów"_cp, "Księga"_cp,
                                    "Ew. sprzedaży pomoc."_cp, "Import ze sprzedaży"_cp};
// The longest name, "Ew. sprzedaży pomoc.", has exactly 20 characters.
constexpr int kSourceWidth = 20;

// Compares the current record, not the index key. A closed table or an unbound field gives false,
// which also ends the loops that walk a document's rows.
bool KeyFieldsMatch(TableBinding* b, int kind, int year, long recordNumber) {
  DbfField* tyz = BoundField(b, "TYZ");
  DbfField* rok = BoundField(b, "ROK");
  DbfField* rek = BoundField(b, "REK");
  if (!b->table || !tyz || !rok || !rek) return false;
  return f4long(tyz) == kind && f4long(rok) == year && f4long(rek) == recordNumber;
}

// Positions the open settlements table on the document's row (key tag).
// 1 found, 0 not found, -1 an engine error.
int SeekSettlementRow(int kind, int year, long recordNumber) {
  DbfTable* t = SettlementsBinding.table;
  // The key tag stays selected afterwards, and on success the table stands on the found row, which
  // the callers then change and write in place.
  d4tag_select(t, SettlementsBinding.tags[0]);
  char key[kSettlementKeyLength + 1];
  std::memcpy(key, SettlementKey(kind, year, recordNumber), kSettlementKeyLength);
  int rc = d4seek_n(t, key, kSettlementKeyLength);
  if (rc < 0) return -1;
  // Rows marked as deleted may still be met under the same key, so the walk passes over them until
  // a live row turns up or the document changes.
  for (; rc == 0 && SettlementRowMatchesDocument(kind, year, recordNumber); rc = d4skip(t, 1))
    if (!d4deleted(t)) return 1;
  return rc < 0 ? -1 : 0;
}

void CopyLinkToSettlement(const DocumentPaymentLink* link, bool paid) {
  FldCopyString(SettlementField("DOK"), link->documentNumber);
  FldCopyString(SettlementField("DAW"), link->documentDate);
  FldCopyString(SettlementField("DAP"), link->dueDate);
  FldCopyString(SettlementField("TYT"), link->title);
  ToFieldCopyLongint(SettlementField("TYZ"), link->kind);
  ToFieldCopyLongint(SettlementField("ROK"), link->year);
  ToFieldCopyLongint(SettlementField("REK"), link->recordNumber);
  FldCopyString(SettlementField("KOD"), link->contractorCode);
  FldCopyString(SettlementField("NA1"), link->nameLine1);
  FldCopyString(SettlementField("NA2"), link->nameLine2);
  FldCopyString(SettlementField("KOP"), link->postalCode);
  FldCopyString(SettlementField("MIA"), link->town);
  FldCopyString(SettlementField("ULI"), link->street);
  ToFieldCopyDouble(SettlementField("KWO"), link->amountDue);
  ToFieldCopyDouble(SettlementField("ZAP"), link->amountPaid);
  char direction[2] = {link->direction, 0};
  FldCopyString(SettlementField("TYP"), direction);
  FldCopyString(SettlementField("ROL"), paid ? "R" : "N");
}

// The VAT of a purchase position's correction net at its rate.
double CorrectionVatOfNet(DbfField* net, DbfField* rate) { return ROUND(f4double(net) * f4double(rate) * 0.01, 2); }

// For these codes PurchaseDocumentGross works out a correction's VAT from net and rate instead of
// taking the stored KRV.
bool HalfDeductible(char code) { return code == '4' || code == '8' || code == '9'; }

}  // namespace

// The parts have fixed widths: kind at offset 0 (2), year at 2 (4), record number at 6 (6), 12
// characters together. No zero ends the array, so the length travels with it.
const char* SettlementKey(int kind, int year, long recordNumber) {
  char key[kSettlementKeyLength];
  c4ltoa(kind, key, 2);
  c4ltoa(year, key + 2, 4);
  c4ltoa(recordNumber, key + 6, 6);
  return QuickStr(key, kSettlementKeyLength, 0);
}

// Rounding to 6 places keeps binary remainders from making a paid amount look short. A zero amount
// counts as paid, and negative amounts are compared the other way round: for -100, paid -100 or
// -120 is enough, -80 is not.
int AmountFullyPaid(double amount, double paid) {
  double a = ROUND(amount, 6), p = ROUND(paid, 6);
  if (a == 0) return 1;
  return a > 0 ? (p >= a ? 1 : 0) : (p <= a ? 1 : 0);
}

// A table that is already open is borrowed: opened_ is not set, so the destructor leaves it open.
// Nested uses of one binding therefore close it once, in the object that opened it.
TableUse::TableUse(TableBinding* binding, const std::function<int()>& open) : binding_(binding) {
  if (binding_->table) {
    ok_ = true;
    return;
  }
  ok_ = open() == 0 && binding_->table;
  opened_ = ok_;
}

DbfTable* TableUse::table() const { return binding_->table; }

TableUse::~TableUse() {
  if (opened_ && binding_->table) {
    d4close(binding_->table);
    // The binding must be cleared with the close, since a null table is how the next TableUse
    // knows it has to open it.
    binding_->table = nullptr;
  }
}

// Only the record buffer is filled, and its former contents are lost, so a pending change has to
// be flushed before the call. Nothing is written here; the append that follows does that, and may
// first replace KWO with the amount still owed.
void FillCashRowFromLink(const DocumentPaymentLink* link) {
  DbfTable* t = CashBookBinding.table;
  EmptyRecord(t);
  bool bank = link->direction == kCashStatement;
  char direction[2] = {link->direction, 0};
  FldCopyString(CashField("TYP"), direction);
  FldCopyString(CashField("TKA"), bank ? "K" : "G");
  // Only a bank statement entry carries an account type; cash entries get 0.
  ToFieldCopyLongint(CashField("TYK"), bank ? link->bankAccount : 0);
  FldCopyString(CashField("WAL"), "PLN");
  ToFieldCopyDouble(CashField("KUR"), 1);
  ToFieldCopyDouble(CashField("KUZ"), 1);
  FldCopyString(CashField("DAT"), link->documentDate);
  FldCopyString(CashField("PRE"), RegisterOptions.cashRegisterCode);
  ToFieldCopyDouble(CashField("KWO"), link->amountDue);
  FldCopyString(CashField("DOK"), link->documentNumber);
  FldCopyString(CashField("TYT"), link->title);
  FldCopyString(CashField("KOD"), link->contractorCode);
  FldCopyString(CashField("NA1"), link->nameLine1);
  FldCopyString(CashField("NA2"), link->nameLine2);
  FldCopyString(CashField("KOP"), link->postalCode);
  FldCopyString(CashField("MIA"), link->town);
  FldCopyString(CashField("ULI"), link->street);
  ToFieldCopyLongint(CashField("TYZ"), link->kind);
  ToFieldCopyLongint(CashField("ROK"), link->year);
  ToFieldCopyLongint(CashField("REK"), link->recordNumber);
  set_pass_inf(0, CashField("INF"));
}

// ---- the settlements table ------------------------------------------------------------

int UpdateSettlementRow(int force, const DocumentPaymentLink* link) {
  if (!link) return -1;
  bool paid = AmountFullyPaid(link->amountDue, link->amountPaid) != 0;
  // Without `force`, a fully paid document gets no new row, and a row it already has stays
  // untouched.
  if (!force && paid) return 0;
  TableUse use(&SettlementsBinding, [] { return OpenSettlementsTable(0); });
  if (!use.ok()) return -1;
  DbfTable* t = use.table();
  d4flush(t);
  if (set_lock(t, -1) != 0) return -1;
  // The seek comes after the lock: otherwise two stations could both find no row and each append
  // one for the same document.
  int found = SeekSettlementRow(link->kind, link->year, link->recordNumber);
  // Starting from -1 makes a failed seek, which enters neither branch, end as a failure after the
  // unlock.
  int rc = -1;
  if (found == 1) {
    CopyLinkToSettlement(link, paid);
    rc = d4write(t, d4recno(t));
  } else if (found == 0) {
    rc = d4append_start(t, 0);
    if (rc == 0) {
      // Starting an append does not blank the buffer, so it is emptied before the copy; fields the
      // link does not carry would otherwise keep values of the row read before.
      EmptyRecord(t);
      CopyLinkToSettlement(link, paid);
      rc = d4append(t);
    }
  }
  // The flush comes before the unlock so that the next station to take the lock reads the finished
  // row. The unlock is tried after a failure too.
  if (rc == 0 && d4flush(t) != 0) rc = -1;
  if (d4unlock(t) != 0) rc = -1;
  return rc == 0 ? 0 : -1;
}

namespace {

// Changes the settlement row of a document under the table's lock: `change`
// runs on the row when there is one and writes it.  0, or -1 when the table,
// the lock, the seek, the change or the write failed.
template <typename Change>
int ChangeSettlementRow(int kind, int year, long recordNumber, Change change) {
  TableUse use(&SettlementsBinding, [] { return OpenSettlementsTable(0); });
  if (!use.ok()) return -1;
  DbfTable* t = use.table();
  d4flush(t);
  if (set_lock(t, -1) != 0) return -1;
  int found = SeekSettlementRow(kind, year, recordNumber);
  // A document without a settlement row is no error: nothing is changed and 0 is returned.
  int rc = found < 0 ? -1 : 0;
  if (found == 1) {
    change(t);
    rc = d4write(t, d4recno(t));
  }
  if (rc == 0 && d4flush(t) != 0) rc = -1;
  if (d4unlock(t) != 0) rc = -1;
  return rc == 0 ? 0 : -1;
}

}  // namespace

int DeleteSettlementRow(int kind, int year, long recordNumber) {
  // d4delete only marks the record in the buffer; the d4write in ChangeSettlementRow puts the mark
  // into the table.
  return ChangeSettlementRow(kind, year, recordNumber, [](DbfTable* t) { d4delete(t); });
}

int SettlementRowMatchesDocument(int kind, int year, long recordNumber) {
  return KeyFieldsMatch(&SettlementsBinding, kind, year, recordNumber) ? 1 : 0;
}

int WriteSettlementPaid(int kind, int year, long recordNumber, double paid) {
  return ChangeSettlementRow(kind, year, recordNumber, [paid](DbfTable*) {
    DbfField* zap = SettlementField("ZAP");
    ToFieldCopyDouble(zap, paid);
    // ZAP is stored first and read back, so the status is judged on the values the row really
    // holds. With KWO 100, paying 60 gives N and paying 100 gives R.
    bool settled = AmountFullyPaid(f4double(SettlementField("KWO")), f4double(zap)) != 0;
    FldCopyString(SettlementField("ROL"), settled ? "R" : "N");
  });
}

// ---- the document's cash rows -----------------------------------------------------------

int CashRowMatchesDocument(int kind, int year, long recordNumber) {
  return KeyFieldsMatch(&CashBookBinding, kind, year, recordNumber) ? 1 : 0;
}

int DeleteCashEntriesOfDocument(int kind, int year, long recordNumber) {
  DbfTable* t = CashBookBinding.table;
  if (!t) return -1;
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, CashBookBinding.tags[1]);
  char key[kSettlementKeyLength + 1];
  // The key is kept in a local buffer because it is sought twice, with the question to the user in
  // between.
  std::memcpy(key, SettlementKey(kind, year, recordNumber), kSettlementKeyLength);
  int deleted = 0;
  int rc = d4seek_n(t, key, kSettlementKeyLength);
  // The question is asked before locking, so no other station is held up while the user decides.
  // Only Esc refuses, and the result is then 0, as for a document without rows.
  if (rc == 0 && CashRowMatchesDocument(kind, year, recordNumber) &&
      EnvQuestion(MSGID(kMsgDeleteCashRows)) != kKeyEsc) {
    d4flush(t);
    if (set_lock(t, -1) != 0) {
      d4tag_select(t, previous);
      return -1;
    }
    // Under the lock the rows are sought again: another station may have
    // added or removed some meanwhile.
    for (rc = d4seek_n(t, key, kSettlementKeyLength); rc == 0 && CashRowMatchesDocument(kind, year, recordNumber);
         rc = d4skip(t, 1)) {
      if (d4deleted(t)) continue;
      d4delete(t);
      if (d4write(t, d4recno(t)) != 0) {
        rc = -1;
        break;
      }
      ++deleted;
    }
    if (rc >= 0 && d4flush(t) != 0) rc = -1;
    if (d4unlock(t) != 0) rc = -1;
  }
  // The caller's tag comes back, but not its record: the table stays where the seek or the walk
  // ended.
  d4tag_select(t, previous);
  return rc < 0 ? -1 : deleted;
}

// ---- what a document is worth ---------------------------------------------------------------

double SalesDocumentGross(int* kind) {
  TableBinding* b = &SalesBinding;
  int type = f4int(BoundField(b, "TYV"));
  if (kind) *kind = type;
  // Types 3 and 4 are valued by their correction, net plus VAT: KRN -100 and KRV -23 give -123.
  // Other types use the stored gross.
  if (type == 3 || type == 4) return f4double(BoundField(b, "KRN")) + f4double(BoundField(b, "KRV"));
  return f4double(BoundField(b, "BRU"));
}

double PurchaseHeaderGross(int* kind) {
  TableBinding* b = &PurchasesBinding;
  int type = f4int(BoundField(b, "TYV"));
  if (kind) *kind = type;
  // Documents with another STM are valued at net alone, both here and in the item sum below.
  bool domestic = f4long(BoundField(b, "STM")) == 1;
  if (type != 3 && type != 4) return f4double(BoundField(b, domestic ? "BRU" : "NET"));
  double net = f4double(BoundField(b, "KRN"));
  if (!domestic) return net;
  return net + f4double(BoundField(b, "KRV")) + f4double(BoundField(b, "KVO"));
}

double PurchaseDocumentGross(int* kind) {
  TableBinding* h = &PurchasesBinding;
  TableBinding* p = &PurchaseItemsBinding;
  int type = f4int(BoundField(h, "TYV"));
  if (kind) *kind = type;
  long document = f4long(BoundField(h, "REC"));
  bool domestic = f4long(BoundField(h, "STM")) == 1;
  if (!p->table || SeekPurchaseItemsByDocument(document) != 0) {
    EnvWarning(MSGID(kMsgNoPurchaseItems));
    return 0;
  }
  DbfTable* t = p->table;
  DbfField* rek = BoundField(p, "REK");
  DbfField* re3 = BoundField(p, "RE3");
  DbfField* krn = BoundField(p, "KRN");
  double sum = 0;
  for (;;) {
    char reverse = f4char(re3);
    // The choice is made per item, since RE3 can differ between the items of one document; type
    // and STM hold for the whole document.
    bool countNet = !domestic || reverse == 'T' || reverse == '8' || reverse == '5';
    if (type == 3 || type == 4) {
      // A domestic correction item with KRN -200, rate 23 and code '4' adds -200 and then -46, so
      // -246; with other codes the second part is the stored KRV.
      sum += f4double(krn);
      if (!countNet)
        sum += HalfDeductible(f4char(BoundField(p, "CZO"))) ? CorrectionVatOfNet(krn, BoundField(p, "VAS"))
                                                            : f4double(BoundField(p, "KRV"));
    } else if (type == 1 || type == 2 || type == 5 || type == 6) {
      sum += f4double(BoundField(p, countNet ? "WAN" : "WAB"));
    }
    int rc = d4skip(t, 1);
    if (rc < 0) return -1;
    // The walk relies on a document's items lying next to each other in the order set by the seek,
    // and stops at the first foreign item or the end of the table.
    if (rc != 0 || f4long(rek) != document) break;
  }
  return ROUND(sum, 2);
}

const char* SettlementSourceName(int kind) {
  return kind >= kSettlementSales && kind <= kSettlementSalesImport ? kSourceNames[kind] : "";
}

int DocumentSourceColumn(DbfField* field, TabuValue* value) {
  // A missing field is treated as kind 0, which gives an empty text.
  return TabuTextValue(value, SettlementSourceName(field ? f4int(field) : 0), kSourceWidth);
}
