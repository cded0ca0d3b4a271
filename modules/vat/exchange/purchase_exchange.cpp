// The purchase register's export and import (see purchase_exchange.h).
#include "modules/vat/exchange/purchase_exchange.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/stock_update.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/work_tables.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/selection.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/exchange/exchange_files.h"
#include "modules/vat/exchange/exchange_period.h"
#include "modules/vat/exchange/exchange_run.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/salesops/sales_transfer.h"

namespace {

constexpr unsigned kMsgNoPositions = 50007;   // " Brak pozycji !"
constexpr unsigned kMsgImportDone = 20107;    // "Import zakończony pomyślnie."
// Upper bound of the VAT kinds accepted from a file; the lower one is 1.
constexpr int kLastVatKind = 13;

DbfField* F(DbfTable* t, const char* name) { return d4field(t, name); }
// Gives a blank for a missing field, so callers can compare the result without testing for null.
char Char(DbfTable* t, const char* name) {
  DbfField* f = F(t, name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}
std::string NumberOf(DbfTable* t) { return ExchangeText(F(t, "NRV")); }

// The kind's code of the short list ("FV" of "1. FV").
std::string KindText(int kind) {
  // Matches the first character only, so just one-digit kinds are found: kind 1 meets "1. FV", and
  // skipping three characters leaves "FV". Other kinds give an empty text.
  for (CodeList item = PurchaseKindShortList; *item; ++item)
    if ((*item)[0] == '0' + kind && std::strlen(*item) > 3) return *item + 3;
  return std::string();
}

// ---- export -----------------------------------------------------------------------------

int AskExportChoice() {
  static const CodeListEntry choices[] = {{"1. WG DATY OTRZYMANIA", 1},
                                          {"2. WG DATY VAT", 2},
                                          {"3. WG PUSTEJ DATY VAT", 3},
                                          {nullptr, 0}};
  return OpenSelectionList(choices, 1, -2, -2);
}

// Writes the documents of the period into the staging folder in date
// order, stopping at the first one outside it: the count, or -1.
long WritePurchaseExport(int choice, const std::string& stage, ExchangeListing* list) {
  DbfTable* t = PurchaseTable();
  DbfTable* items = PurchaseItemsBinding.table;
  // The two output tables are opened one after the other, and if the second fails the first is
  // closed here, since the cleanup at the end isn't reached.
  if (OpenPurchaseItemsExchange(1, stage.c_str(), 0) != 0) return -1;
  if (OpenPurchaseDocsExchange(1, stage.c_str(), 0) != 0) {
    d4close(PurchaseItemsExchangeBinding.table);
    return -1;
  }
  DbfTable* outDocs = PurchaseDocsExchangeBinding.table;
  DbfTable* outItems = PurchaseItemsExchangeBinding.table;
  DbfTag* saved = d4tag_selected(t);
  // The order must follow the date that the chosen export tests, because the walk stops at the
  // first document outside. Choices 2 and 3 both use the VAT date.
  d4tag_select(t, PurchasesBinding.tags[choice == 1 ? kPdTagReceipt : kPdTagVatDate]);
  // Blank dates sort first, so choice 3 starts at the top. The others start at the first date not
  // before the lower bound, which need not match it exactly.
  int move = choice == 3 ? d4top(t) : d4seek_n(t, ExchangePeriod.from, 8);
  long count = 0;
  int rc = move < 0 ? -1 : 0;
  DbfField* rek = F(items, "REK");
  for (; rc == 0 && move >= 0 && !d4eof(t); move = d4skip(t, 1)) {
    const bool inside = choice == 1   ? WithinExchangePeriod(f4ptr(PurchaseDoc(kPdDZK))) != 0
                        : choice == 2 ? WithinExchangePeriod(f4ptr(PurchaseDoc(kPdDAV))) != 0
                                      : PdBlank(kPdDAV);
    // In date order nothing after this document can be inside. For choice 3 the first filled VAT
    // date ends the run.
    if (!inside) break;
    const long document = PdInt(kPdREC);
    int positions = 0;
    DbfTag* itemsTag = d4tag_selected(items);
    // Copies the document's positions before the document itself. As both files grow in the same
    // document order, the positions come out grouped the way PlanExchangeSet demands.
    for (int at = SeekPurchaseItemsByDocument(document); rc == 0 && at == 0 && !d4eof(items) &&
                                                         f4long(rek) == document;
         at = d4skip(items, 1)) {
      rc = AppendRecordCopy(outItems, items, [] {});
      ++positions;
    }
    // The seek may have changed the order of the positions table, so the order found before it is
    // put back for each document.
    d4tag_select(items, itemsTag);
    // A document without positions is left out, since the import refuses a set that contains one.
    // After an error the loop condition ends the walk.
    if (rc != 0 || positions == 0) continue;
    rc = AppendRecordCopy(outDocs, t, [] {});
    ++count;
    list->Document(KindText(PdInt(kPdTYV)), PurchaseDoc(kPdDZK), PurchaseDoc(kPdNA1), PdText(kPdNRV));
  }
  // A negative move is a failed seek or skip, not the end of the table, and must not pass for a
  // complete export.
  if (move < 0) rc = -1;
  d4tag_select(t, saved);
  // A flush that fails turns the result into -1, so the staged files aren't moved over the old
  // ones.
  for (DbfTable* w : {outDocs, outItems})
    if (d4flush(w) != 0) rc = -1;
  d4close(outDocs);
  d4close(outItems);
  return rc == 0 ? count : -1;
}

int RunPurchaseExport() {
  const int choice = AskExportChoice();
  if (choice < 1) return 0;
  // Choice 3 has no period to ask for. Its lower bound is blanked instead; only eight characters
  // are set, which keeps the terminator.
  if (choice < 3 && AskPeriodDates() != 0) return 0;
  if (choice == 3) std::memset(ExchangePeriod.from, ' ', 8);
  std::string folder;
  if (!AskExchangeFolder(RegisterOptions.documentExportDir, "C:\\Quil_eksport", &folder)) return 0;
  if (!ConfirmExchangeStart()) return 0;
  DbfTable* t = PurchaseTable();
  if (!t || !PurchaseItemsBinding.table) return 0;
  // Writing the export moves through the register, so the user's place is noted here and restored
  // at the end if the row still exists.
  const int32_t current = d4recno(t);
  WriteExchangeExport(folder, t, "EXPORT-ZAKUPY", [&](const std::string& stage, ExchangeListing* list) {
    return WritePurchaseExport(choice, stage, list);
  });
  if (current > 0 && current <= d4reccount(t)) d4go(t, current);
  return 0;
}

// ---- import -----------------------------------------------------------------------------

std::string CheckDocument(DbfTable* docs) {
  // The kind must lie between kPurchaseFV and kPurchaseMP. Both dates may be blank, but a filled
  // one must convert to a day.
  const int kind = f4int(F(docs, "TYV"));
  if (kind < kPurchaseFV || kind > kPurchaseMP) return PrintfQStr("nieznany rodzaj dokumentu %d", kind);
  if (!ExchangeDateValid(F(docs, "DZK"), true) || !ExchangeDateValid(F(docs, "DAV"), true))
    return "zła data otrzymania lub VAT"_cp;
  return std::string();
}

// Run on each position while the plan is built, so a bad kind or VAT value stops the import before
// the register is touched.
std::string CheckPosition(DbfTable* items) {
  const int kind = f4int(F(items, "TYV"));
  if (kind < kPurchaseFV || kind > kPurchaseMP) return PrintfQStr("nieznany rodzaj dokumentu %d", kind);
  const int vat = f4int(F(items, "VAT"));
  if (vat < 1 || vat > kLastVatKind) return PrintfQStr("nieznany rodzaj stawki VAT %d", vat);
  return std::string();
}

// Owns the two opened files and closes them on every way out. The plan holds only row numbers into
// these files, so it is of use only while they are open.
struct PurchaseImportSet {
  DbfTable* docs = nullptr;
  DbfTable* items = nullptr;
  std::vector<ExchangeDocument> plan;
  ~PurchaseImportSet() {
    for (DbfTable* t : {docs, items})
      if (t) d4close(t);
  }
};

// Returns 0 with a plan, -1 with the reason in *why, or 1 when a file has no rows and the user has
// already been told. The layouts are checked against the register's own tables, which must
// therefore be open.
int ReadPurchaseSet(const std::string& folder, int year, PurchaseImportSet* set, std::string* why) {
  const std::string docsPath = ExchangeFilePath(folder, "Q5ZAEX  .DBF", year);
  const std::string itemsPath = ExchangeFilePath(folder, "Q5EZEX  .DBF", year);
  if (CheckExchangeLayout(docsPath, PurchaseTable(), why) != 0) return -1;
  if (CheckExchangeLayout(itemsPath, PurchaseItemsBinding.table, why) != 0) return -1;
  // Both results go into the set before they are tested, so if only one file opened, the
  // destructor still closes it.
  set->docs = OpenExchangeForReading(docsPath);
  set->items = OpenExchangeForReading(itemsPath);
  if (!set->docs || !set->items) {
    *why = "pliki nieczytelne";
    return -1;
  }
  if (d4reccount(set->docs) == 0 || d4reccount(set->items) == 0) {
    Uwaga(MSGID(kMsgNoPositions));
    return 1;
  }
  return PlanExchangeSet(set->docs, set->items, CheckDocument, CheckPosition, &set->plan, why);
}

// The goods of an imported position put into the stock: 1 done, -1 not,
// 0 when not applicable.
int ReceiveStockForImportedPurchase(int kind) {
  // Only 'T' turns the stock update on; with any other value the position is stored and the goods
  // are left alone.
  if (RegisterOptions.updateStockOnPurchaseImport != 'T') return 0;
  DbfTable* items = PurchaseItemsBinding.table;
  const std::string code = ExchangeText(F(items, "KOT"));
  const std::string name = ExchangeText(F(items, "NA1"));
  // Works on the current record of the positions table, so it must be called right after the
  // position is appended. The quantity is passed with its sign turned: 5 goes in as -5.
  const int rc = goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), -PurchasePositionQuantity(kind), 0);
  goods::CloseStockUpdateWindow(0);
  return rc == 0 ? 1 : -1;
}

// Expects the caller to hold the locks on both register tables, because new numbers are derived
// from their row counts.
int AppendPurchaseSet(PurchaseImportSet* set, ExchangeListing* list) {
  DbfTable* docs = PurchaseTable();
  DbfTable* items = PurchaseItemsBinding.table;
  for (const ExchangeDocument& d : set->plan) {
    if (!d.take) continue;
    if (d4go(set->docs, d.record) != 0) return -1;
    // The document gets the number of the row it is about to fill: with 120 rows it becomes 121,
    // and its positions get REK 121. The REC from the file served only to build the plan and isn't
    // kept.
    const long rec = d4reccount(docs) + 1;
    const int kind = f4int(F(set->docs, "TYV"));
    if (AppendRecordCopy(docs, set->docs, [&] {
          f4assign_long(F(docs, "REC"), rec);
          // These four values come from the register the file was exported from, so they are
          // emptied rather than carried over.
          for (const char* name : {"TRK", "REK", "LPO", "DZA"}) f4blank(F(docs, name));
          set_pass_inf(0, F(docs, "INF"));
        }) != 0)
      return -1;
    // Noted so that the document can be found again once its positions are stored.
    const int32_t document = d4recno(docs);
    list->Document(KindText(kind), PurchaseDoc(kPdDZK), PurchaseDoc(kPdNA1), PdText(kPdNRV));
    // Starts with the document's own value and then follows each stored position, so the last
    // position decides what the document ends up with.
    int lastType = f4int(F(docs, "STM"));
    for (int i = 0; i < d.items; ++i) {
      if (d4go(set->items, d.firstItem + i) != 0) return -1;
      if (d4deleted(set->items)) continue;
      // Worked out from the file's values, before the copy is made, by the rules of
      // ImportedAcquisitionType.
      const int type = ImportedAcquisitionType(f4int(F(set->items, "STM")), Char(set->items, "CZO"),
                                               Char(set->items, "STV"));
      // Kind FR always takes 9, whatever the file says; the other kinds have their VAT value,
      // already checked, mapped by VatKindGroup.
      const int vat = kind == kPurchaseFR ? 9 : VatKindGroup(f4int(F(set->items, "VAT")));
      if (AppendRecordCopy(items, set->items, [&] {
            f4assign_long(F(items, "REK"), rec);
            f4assign_long(F(items, "REC"), d4reccount(items) + 1);
            f4assign_long(F(items, "STM"), type);
            f4assign_long(F(items, "VAT"), vat);
            // Each position starts as "N", whatever the file held, and turns to "T" only when its
            // goods have really been put into the stock.
            f4assign(F(items, "STA"), "N");
            set_pass_inf(0, F(items, "INF"));
          }) != 0)
        return -1;
      // A failed stock update (-1) and one switched off (0) are treated alike: the mark stays "N"
      // and the import goes on. Only a failed write of the mark ends it.
      if (ReceiveStockForImportedPurchase(kind) == 1) {
        f4assign(F(items, "STA"), "T");
        if (d4write(items, d4recno(items)) != 0) return -1;
      }
      lastType = type;
    }
    // Back to the document to store the type found from its positions, which wasn't known when the
    // row was appended.
    if (d4go(docs, document) != 0) return -1;
    f4assign_long(F(docs, "STM"), lastType);
    if (d4write(docs, document) != 0) return -1;
  }
  return 0;
}

// The whole set is read and checked first, then the duplicates are asked about, and only then are
// the tables locked and written. A refused file therefore changes nothing, and no lock is held
// while the user thinks.
int RunPurchaseImport() {
  DbfTable* docs = PurchaseTable();
  DbfTable* items = PurchaseItemsBinding.table;
  if (!docs || !items) return 0;
  const int year = goods::AskImportYear();
  if (year < 0) return 0;
  std::string folder;
  if (!AskExchangeFolder(RegisterOptions.documentImportDir, "C:\\Quil_import", &folder)) return 0;
  if (!ConfirmExchangeStart()) return 0;
  const int32_t current = d4recno(docs);
  PurchaseImportSet set;
  std::string why;
  const int read = ReadPurchaseSet(folder, year, &set, &why);
  if (read < 0) ImportFailed(why);
  // 1 ends quietly, as its message was shown while reading; -1 has just been reported above.
  if (read != 0) return 0;
  // Collected once before anything is appended, so each document is compared with the register as
  // it stood before this import.
  std::set<std::string> known = ExchangeRegisterKeys(docs, NumberOf, "NIP");
  for (ExchangeDocument& d : set.plan) {
    d4go(set.docs, d.record);
    if (known.count(ExchangeKey(NumberOf(set.docs), F(set.docs, "NIP"))))
      d.take = AskImportDuplicate(NumberOf(set.docs), F(set.docs, "NIP"));
  }
  {
    ExchangeListing list("IMPORT-ZAKUPY");
    // Starts as a failure, so a refused lock is reported like a failed write.
    int rc = -1;
    {
      WholeTableLocks locks({items, docs});
      if (locks.ok()) rc = AppendPurchaseSet(&set, &list);
      // Both tables are flushed while still locked, even after an error, and a failed flush makes
      // the import count as failed.
      for (DbfTable* t : {items, docs})
        if (d4flush(t) != 0) rc = -1;
    }
    EnvCurrent()->engineSettings.errorCode = 0;
    if (rc == 0) list.End("Odczytano dokumentów -"_cp, list.count(), MSGID(kMsgImportDone));
    else ImportFailed("zapis do rejestru nie powiódł się"_cp);
  }
  // Collecting the keys and appending both moved the current record; the user's place is restored
  // if that row exists.
  if (current > 0 && current <= d4reccount(docs)) d4go(docs, current);
  return 0;
}

}  // namespace

// Recodes STM from two further marks. Only 2 and 3 can change: 3 with '6' gives 7, but 3 with '5'
// stays 3. For 2, '7' gives 9, '5' or '8' gives 8, and the rest stay 2; when the triangular mark
// is 'T' these become 12, 11 and 10.
int ImportedAcquisitionType(int stm, char deduction, char triangular) {
  const bool t = triangular == 'T';
  // Must come before the next test, which returns every value other than 2 unchanged.
  if (stm == 3 && (deduction == '6' || deduction == '9')) return 7;
  if (stm != 2) return stm;
  if (deduction == '7') return t ? 12 : 9;
  if (deduction == '5' || deduction == '8') return t ? 11 : 8;
  return t ? 10 : 2;
}

// The outcome of the export isn't passed on. If a browse is open, browse_call is made after the
// run and its result returned; otherwise the result is 0.
int PurchaseExportItem(int) {
  RunPurchaseExport();
  return CurrentBrowse() ? browse_call(0, 0) : 0;
}

int PurchaseImportItem(int) {
  RunPurchaseImport();
  return CurrentBrowse() ? browse_call(0, 0) : 0;
}
