// The links of a ledger entry in its source document and in the cash book.
#include "main/ledger/ledger_links.h"

#include <cstring>

#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "main/ledger/ledger.h"

namespace {

// Tags of the source tables and of the cash book.
enum : int {
  kRegisterLinkTag = 3,   // "REK" of the sales and purchase documents
  kVoucherLinkTag = 2,    // "REK" of the vouchers
  kContractGrossTag = 3,  // "RKB"
  kContractZusTag = 4,    // "RKZ"
  kCashDocumentTag = 1,   // "STR(TYZ,2,0)+STR(ROK,4,0)+STR(REK,6,0)"
  kCashLedgerTag = 6,     // "STR(YEAR(DKS),4,0)+STR(RKS,6,0)"
};

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfField* F(TableBinding* b, const char* name) { return BoundField(b, name); }
int YearOf(DbfField* date) { return date ? date4year(f4ptr(date)) : 0; }

// What the entry carries, read once from the ledger's record buffer.
struct Entry {
  int source;
  long rec, lpo, rew;
  char dat[9];
  int year;
};
Entry CurrentEntry() {
  Entry e{};
  e.source = f4int(LedgerField(kLedgerZrk));
  e.rec = f4long(LedgerField(kLedgerRec));
  e.lpo = f4long(LedgerField(kLedgerLpo));
  e.rew = f4long(LedgerField(kLedgerRew));
  std::memcpy(e.dat, f4ptr(LedgerField(kLedgerDat)), 8);
  e.year = date4year(e.dat);
  return e;
}

// A table of the catalogue opened for one action unless it is open
// already, and closed again when it was opened here.
class Use {
 public:
  template <typename Open>
  Use(TableBinding* b, Open open) : b_(b) {
    if (b_->table) {
      ok_ = true;
      return;
    }
    ok_ = open() == 0 && b_->table;
    opened_ = ok_;
  }
  ~Use() {
    if (opened_ && b_->table) {
      d4close(b_->table);
      b_->table = nullptr;
    }
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  bool ok() const { return ok_; }
  DbfTable* t() const { return b_->table; }

 private:
  TableBinding* b_;
  bool ok_ = false, opened_ = false;
};

// The register of a source (1, 2, 9) and its opener.
TableBinding* RegisterOf(int source) {
  return source == kSourcePurchases ? &PurchasesBinding : source == kSourceSecondarySales ? &SecondSalesBinding
                                                                                          : &SalesBinding;
}
int OpenRegister(int source) {
  int year = WorkingYear();
  if (source == kSourcePurchases) return OpenPurchasesTable(year, 0);
  return OpenSalesTable(year, 0, source == kSourceSecondarySales ? 4 : 1);
}
bool IsRegisterSource(int source) {
  return source == kSourceSales || source == kSourcePurchases || source == kSourceSecondarySales;
}

// Positions `b` on the first record of the link tag whose link field equals
// `rec`, whose date field lies in `year` and (with `posted`) whose TRK is 1.
// 1 found, 0 none, -1 an engine error.
int FindLinked(TableBinding* b, int tag, const char* linkField, const char* dateField, long rec, int year,
               bool posted) {
  DbfTable* t = b->table;
  DbfField* link = F(b, linkField);
  DbfField* date = F(b, dateField);
  DbfField* trk = posted ? F(b, "TRK") : nullptr;
  if (!t || !link || !date || !b->tags[tag] || (posted && !trk)) return -1;
  d4tag_select(t, b->tags[tag]);
  int rc = d4seek_double(t, static_cast<double>(rec));
  if (rc < 0) return -1;
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(link) != rec) return 0;
    if ((!posted || f4int(trk) == 1) && YearOf(date) == year) return 1;
    if (rc == 2) rc = 0;
  }
  return rc < 0 ? -1 : 0;
}

// The cash row posted to the entry (tag of DKS's year and RKS) made
// current; 1 found, 0 none, -1 an error.  The cash book is open.
int SeekCashRowOfEntry(const Entry& e) {
  DbfTable* t = CashBookBinding.table;
  DbfTag* tag = CashBookBinding.tags[kCashLedgerTag];
  if (!t || !tag) return -1;
  d4tag_select(t, tag);
  char key[11];
  c4ltoa(e.year, key, 4);
  c4ltoa(e.rec, key + 4, 6);
  int rc = d4seek_n(t, key, 10);
  if (rc < 0) return -1;
  return rc == 0 && f4long(F(&CashBookBinding, "RKS")) == e.rec ? 1 : 0;
}

// Writes the current record of a table; 0 or -1.
int Write(DbfTable* t) { return d4write(t, d4recno(t)) == 0 ? 0 : -1; }

// The new number and date into the cash row posted to the entry, under the
// cash book's lock.
int PropagateCashLink(const Entry& e) {
  Use cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
  if (!cash.ok()) return -1;
  DbfTable* t = cash.t();
  DbfTag* selected = d4tag_selected(t);
  if (set_lock(t, -1) != 0) return -1;
  int rc = 0;
  int found = SeekCashRowOfEntry(e);
  if (found < 0) rc = -1;
  if (found == 1) {
    f4assign_long(F(&CashBookBinding, "LKS"), e.lpo);
    f4assign(F(&CashBookBinding, "DKS"), e.dat);
    rc = Write(t);
  }
  if (d4unlock(t) != 0) rc = -1;
  d4tag_select(t, selected);
  return rc;
}

// Runs `change` under the whole-table lock of a table opened for it.
template <typename Open, typename Change>
int UnderLock(TableBinding* b, Open open, Change change) {
  Use use(b, open);
  if (!use.ok()) return -1;
  if (set_lock(use.t(), -1) != 0) return -1;
  int rc = change(use.t());
  if (d4unlock(use.t()) != 0) rc = -1;
  return rc;
}

// The salary records linked to the entry through the gross (source 5) or
// ZUS (source 6) fields: every one of them is changed.
int ForEachSalary(const Entry& e, bool zus, bool clear) {
  return UnderLock(&SalariesBinding, [] { return OpenSalariesTable(WorkingYear(), 0, 0); }, [&](DbfTable* t) {
    DbfField* link = F(&SalariesBinding, zus ? "ZRE" : "BRE");
    DbfField* number = F(&SalariesBinding, zus ? "ZLP" : "BLP");
    DbfField* date = F(&SalariesBinding, zus ? "ZDZ" : "BDZ");
    if (!link || !number || !date) return -1;
    int32_t count = d4reccount(t);
    for (int32_t r = 1; r <= count; ++r) {
      if (d4go(t, r) != 0) return -1;
      if (d4deleted(t) || f4long(link) != e.rec || YearOf(date) != e.year) continue;
      if (clear) {
        f4blank(number);
        f4blank(date);
        f4blank(link);
      } else {
        f4assign_long(number, e.lpo);
        f4assign(date, e.dat);
      }
      if (Write(t) != 0) return -1;
    }
    return 0;
  });
}

// The first voucher (source 3) or contract (7, 8) linked to the entry.
int FirstVoucherOrContract(const Entry& e, bool clear) {
  if (e.source == kSourceVouchers)
    return UnderLock(&VouchersBinding, [] { return OpenVouchersTable(0); }, [&](DbfTable* t) {
      int found = FindLinked(&VouchersBinding, kVoucherLinkTag, "REK", "DAZ", e.rec, e.year, false);
      if (found != 1) return found;
      if (clear) {
        f4blank(F(&VouchersBinding, "DAZ"));
        f4blank(F(&VouchersBinding, "LPO"));
      } else {
        f4assign(F(&VouchersBinding, "DAZ"), e.dat);
        f4assign_long(F(&VouchersBinding, "LPO"), e.lpo);
      }
      return Write(t);
    });
  bool zus = e.source == 8;
  return UnderLock(&ContractsBinding, [] { return OpenContractsTable(WorkingYear(), 0); }, [&](DbfTable* t) {
    const char* date = zus ? "DAZ" : "DAB";
    const char* number = zus ? "LPZ" : "LPB";
    int found = FindLinked(&ContractsBinding, zus ? kContractZusTag : kContractGrossTag, zus ? "RKZ" : "RKB", date,
                           e.rec, e.year, false);
    if (found != 1) return found;
    if (clear) {
      f4blank(F(&ContractsBinding, date));
      f4blank(F(&ContractsBinding, number));
    } else {
      f4assign(F(&ContractsBinding, date), e.dat);
      f4assign_long(F(&ContractsBinding, number), e.lpo);
    }
    return Write(t);
  });
}

// The posted document of a register source: the record REW names, or the
// first posted document linked to the entry.  1 current, 0 none, -1 error.
int RegisterDocument(const Entry& e, TableBinding* b) {
  DbfTable* t = b->table;
  if (e.rew >= 1 && e.rew <= d4reccount(t)) return d4go(t, e.rew) == 0 ? 1 : -1;
  return FindLinked(b, kRegisterLinkTag, "REK", "DZA", e.rec, e.year, true);
}

// Clears the cash row posted to the entry; for a register source then
// answers whether another cash row of the document is still posted (1) or
// not (0); -1 on a failure.  The cash book is open and locked.
int ClearLedgerCashLink(const Entry& e) {
  DbfTable* cash = CashBookBinding.table;
  int found = SeekCashRowOfEntry(e);
  if (found < 0) return -1;
  if (found == 1) {
    for (const char* name : {"KSI", "RKS", "LKS", "DKS", "KKS"}) f4blank(F(&CashBookBinding, name));
    if (Write(cash) != 0) return -1;
  }
  if (!IsRegisterSource(e.source)) return 0;
  TableBinding* b = RegisterOf(e.source);
  int document = RegisterDocument(e, b);
  if (document < 0) return -1;
  if (document == 0) return 0;
  long docRec = f4long(F(b, "REC"));
  int kind = e.source == kSourcePurchases ? kSettlementPurchases
             : e.source == kSourceSecondarySales ? kSettlementAuxiliarySales
                                                 : kSettlementSales;
  d4tag_select(cash, CashBookBinding.tags[kCashDocumentTag]);
  char key[13];
  std::memcpy(key, SettlementKey(kind, WorkingYear(), docRec), 12);
  DbfField* ksi = F(&CashBookBinding, "KSI");
  int rc = d4seek_n(cash, key, 12);
  for (; rc == 0 && CashRowMatchesDocument(kind, WorkingYear(), docRec); rc = d4skip(cash, 1))
    if (f4int(ksi) > 0) return 1;
  return rc < 0 ? -1 : 0;
}

// Clears the register document's posting: on the REW path a purchase keeps
// its number and date and loses only its mark.
int ClearRegisterLink(const Entry& e) {
  TableBinding* b = RegisterOf(e.source);
  DbfTable* t = b->table;
  bool byRew = e.rew >= 1 && e.rew <= d4reccount(t);
  int document = RegisterDocument(e, b);
  if (document != 1) return document;
  f4blank(F(b, "TRK"));
  if (!byRew || e.source != kSourcePurchases) {
    f4blank(F(b, "LPO"));
    f4blank(F(b, "DZA"));
  }
  return Write(t);
}

bool g_registersHeld = false;

}  // namespace

int OpenRegistersForRenumbering() {
  g_registersHeld = false;
  for (int source : {kSourceSales, kSourceSecondarySales, kSourcePurchases}) {
    if (OpenRegister(source) != 0 || !RegisterOf(source)->table || set_lock(RegisterOf(source)->table, -1) != 0) {
      CloseRegistersForRenumbering();
      return -1;
    }
  }
  g_registersHeld = true;
  return 0;
}

void CloseRegistersForRenumbering() {
  for (int source : {kSourceSales, kSourceSecondarySales, kSourcePurchases}) {
    TableBinding* b = RegisterOf(source);
    if (!b->table) continue;
    d4unlock(b->table);
    d4close(b->table);
    b->table = nullptr;
  }
  g_registersHeld = false;
}

int PropagateLedgerEntry(int locking) {
  Entry e = CurrentEntry();
  switch (e.source) {
    case kSourceSales:
    case kSourcePurchases:
    case kSourceSecondarySales: {
      auto update = [&](DbfTable* t) {
        if (e.rew > 0) return 0;
        TableBinding* b = RegisterOf(e.source);
        int found = FindLinked(b, kRegisterLinkTag, "REK", "DZA", e.rec, e.year, true);
        if (found != 1) return found;
        f4assign(F(b, "DZA"), e.dat);
        f4assign_long(F(b, "LPO"), e.lpo);
        return Write(t);
      };
      int rc;
      if (locking) {
        rc = UnderLock(RegisterOf(e.source), [&] { return OpenRegister(e.source); }, update);
      } else {
        DbfTable* t = RegisterOf(e.source)->table;
        rc = t ? update(t) : -1;
      }
      if (rc != 0) return -1;
      return PropagateCashLink(e);
    }
    case kSourceVouchers:
    case 7:
    case 8:
      return FirstVoucherOrContract(e, false) < 0 ? -1 : 0;
    case 5:
    case 6:
      return ForEachSalary(e, e.source == 6, false);
    default:
      return 0;
  }
}

int ClearLedgerSourceLinks() {
  Entry e = CurrentEntry();
  switch (e.source) {
    case kSourceSales:
    case kSourcePurchases:
    case kSourceSecondarySales: {
      Use reg(RegisterOf(e.source), [&] { return OpenRegister(e.source); });
      if (!reg.ok()) return -1;
      int still;
      {
        Use cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
        if (!cash.ok()) return -1;
        DbfTag* selected = d4tag_selected(cash.t());
        if (set_lock(cash.t(), -1) != 0) return -1;
        still = ClearLedgerCashLink(e);
        if (d4unlock(cash.t()) != 0) still = -1;
        d4tag_select(cash.t(), selected);
      }
      if (still < 0) return -1;
      if (set_lock(reg.t(), -1) != 0) return -1;
      int rc = 0;
      if (e.source == kSourcePurchases || still == 0) rc = ClearRegisterLink(e) < 0 ? -1 : 0;
      if (d4unlock(reg.t()) != 0) rc = -1;
      return rc;
    }
    case kSourceVouchers:
    case 7:
    case 8:
      return FirstVoucherOrContract(e, true) < 0 ? -1 : 0;
    case 5:
    case 6:
      return ForEachSalary(e, e.source == 6, true);
    default:
      return 0;
  }
}
