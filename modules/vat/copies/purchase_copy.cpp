// The purchase document copy (see purchase_copy.h).
#include "modules/vat/copies/purchase_copy.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/work_tables.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/salesops/sales_transfer.h"

namespace {

// Copies the pointed purchase document, with its positions, under a new number and issue date. The
// key routine checks the kind and asks for the new data, then locks the documents and the
// positions tables. One step writes the source into the two exchange files, and the next reads
// them back as new records, so the storing step must succeed first. The header is appended before
// its positions, which carry its REC in their REK. Both steps share the global exchange bindings
// and close them before returning.
constexpr unsigned kMsgNoPositions = 50007;   // " Brak pozycji !"
constexpr unsigned kMsgExportFailed = 20089;  // "Eksport zakończony błędnie."
constexpr unsigned kMsgImportFailed = 20106;  // "Import zakończony błędnie."
constexpr int kRrKind = 5;

DbfField* F(DbfTable* t, const char* name) { return d4field(t, name); }

// A kind outside this list makes the key do nothing, before any dialog or lock.
bool Copyable(int kind) { return kind == 1 || kind == 2 || kind == kRrKind || kind == 6; }

// The null test lets this run when only one exchange table was opened, and clearing the pointer
// makes a second call harmless.
void CloseExchange() {
  for (TableBinding* b : {&PurchaseDocsExchangeBinding, &PurchaseItemsExchangeBinding}) {
    if (b->table) d4close(b->table);
    b->table = nullptr;
  }
}

std::string Trimmed(const char* text) { return QuickStr(text, -1, kQsTrimLeft | kQsTrimRight); }
// A field's bytes have no terminator of their own, so its length bounds the copy before trimming;
// a null field gives an empty text.
std::string Text(DbfField* f) { return f ? Trimmed(std::string(f4ptr(f), f4len(f)).c_str()) : std::string(); }

// The stock of a copied position's goods raised by its quantity: 1 done,
// 0 refused.
int ReceiveStock(DbfTable* items, int kind) {
  // Code and name come from the current record of the positions table, so the new position must
  // already be appended and still current.
  const std::string code = Text(F(items, "KOT"));
  const std::string name = Text(F(items, "NA1"));
  // The quantity goes in negated: a position of 5 is passed as -5 and raises the stock by 5.
  const int rc = goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), -PurchasePositionQuantity(kind), 1);
  goods::CloseStockUpdateWindow(0);
  return rc == 0 ? 1 : 0;
}

// The dialog of the new number and issue date: 1 accepted.
bool AskCopy(PurchaseCopyRequest* r) {
  // The kind indexes the list directly, so it must have passed Copyable first; the title starts
  // after the entry's first three characters.
  const char* title = PurchaseKindList[r->kind] + 3;
  int previous = w4select(-1);
  int window = DefineWprowadzWindow(12, 12, 5, 56, title, nullptr, 0);
  // A window that can't be defined counts as a cancelled dialog, and nothing is copied.
  if (window < 0) return false;
  w4activate(window);
  if (r->kind == kRrKind) {
    // The slashes fall in columns 28 and 34, so the prefix fills 24 to 27, the counter 29 to 33
    // and the suffix starts at 35. Changing a width means moving this text too.
    w4(1, 0, "Podaj numer dokumentu:      /     /");
    g4(1, 24, r->prefix);
    g4width(4, 4);
    g4upper();
    g4long(1, 29, &r->counter);
    g4picture("99999");
    g4(1, 35, r->suffix);
    g4width(9, 9);
    g4upper();
  } else {
    w4(1, 0, "Podaj numer dokumentu:");
    g4(1, 24, r->number);
    g4width(30, 30);
    g4upper();
  }
  w4(2, 0, "Podaj datę wystawienia:"_cp);
  g4date(2, 24, r->date);
  g4picture("DD-MM/YY");
  g4valid(IssueDateInYearCheck);
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  const int key = g4read();
  remove_fun_help("F2");
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return key == kKeyEnter || key == kKeyF2;
}

}  // namespace

int StorePurchaseDocumentForCopy() {
  DbfTable* t = PurchaseTable();
  DbfTable* items = PurchaseItemsBinding.table;
  if (!t || !items) return -1;
  if (OpenPurchaseItemsExchange(1, nullptr, 0) != 0) return -1;
  if (OpenPurchaseDocsExchange(1, nullptr, 0) != 0) {
    // The positions file is already open here and has to be closed with the failed pair.
    CloseExchange();
    return -1;
  }
  DbfTable* outDocs = PurchaseDocsExchangeBinding.table;
  DbfTable* outItems = PurchaseItemsExchangeBinding.table;
  const long document = PdInt(kPdREC);
  DbfTag* saved = d4tag_selected(items);
  DbfField* rek = F(items, "REK");
  int positions = 0, rc = 0;
  // Zero means a first position was found and a negative result is a failure; any other result
  // skips the loop and leaves the count at 0, which is returned as 1.
  int at = SeekPurchaseItemsByDocument(document);
  if (at < 0) rc = -1;
  // The walk ends at the first position whose REK differs, so it depends on the order set by the
  // seek, which keeps one document's positions together.
  for (; rc == 0 && at == 0 && !d4eof(items) && f4long(rek) == document; at = d4skip(items, 1)) {
    rc = AppendRecordCopy(outItems, items, [] {});
    ++positions;
  }
  // Catches a failed skip, which ends the loop just as the end of the table does.
  if (at < 0) rc = -1;
  d4tag_select(items, saved);
  // The header is written only once at least one position has been stored without error.
  if (rc == 0 && positions > 0) rc = AppendRecordCopy(outDocs, t, [] {});
  for (DbfTable* w : {outDocs, outItems})
    if (d4flush(w) != 0) rc = -1;
  CloseExchange();
  if (rc != 0) return -1;
  return positions == 0 ? 1 : 0;
}

int AppendCopiedPurchaseDocument(const PurchaseCopyRequest& r) {
  DbfTable* docs = PurchaseTable();
  DbfTable* items = PurchaseItemsBinding.table;
  if (!docs || !items) return -1;
  const int year = MainOptions.workingYear;
  if (OpenPurchaseItemsExchange(0, nullptr, year) != 0) return -1;
  if (OpenPurchaseDocsExchange(0, nullptr, year) != 0) {
    CloseExchange();
    return -1;
  }
  DbfTable* inDocs = PurchaseDocsExchangeBinding.table;
  DbfTable* inItems = PurchaseItemsExchangeBinding.table;
  // With no tag selected both files are read in record order, so the positions keep the order in
  // which they were stored.
  d4tag_select(inDocs, nullptr);
  d4tag_select(inItems, nullptr);
  if (d4top(inDocs) != 0 || d4eof(inDocs)) {
    CloseExchange();
    return -1;
  }
  if (d4top(inItems) != 0 || d4eof(inItems)) {
    CloseExchange();
    return 1;
  }
  // The source's REC ties the two files together; a first position with another REK means they
  // don't belong to one document.
  const long stored = f4long(F(inDocs, "REC"));
  if (f4long(F(inItems, "REK")) != stored) {
    CloseExchange();
    return -1;
  }
  // The new record's buffer first: the VAT RR counter's number is made in
  // it, read and raised under the lock of the counter's row in the options
  // store, never from this station's copy of the options.
  const long rec = d4reccount(docs) + 1;
  std::string number = Trimmed(r.number);
  VatRrCounterHold* hold = nullptr;
  int rc = d4append_start(docs, 0) == 0 ? 0 : -1;
  if (rc == 0) {
    d4blank(docs);
    if (r.kind == kRrKind && !(hold = TakeVatRrNumber())) rc = -1;
  }
  if (rc == 0) {
    if (hold) {
      // If 17 was proposed and left alone but the stored counter is now 19, the copy takes 19; a
      // typed 25 stays 25.
      const long counter = r.counter == r.proposedCounter ? HeldVatRrCounter(hold) : r.counter;
      number = VatRrNumberText(r.prefix, counter, r.suffix);
    }
    // The whole source record is copied first, and the assignments below then replace what must
    // not pass to the copy. Reversing the order would bring the old values back.
    CopySalesRecordFields(docs, inDocs);
    f4assign_long(F(docs, "REC"), rec);
    for (const char* name : {"TRK", "REK", "LPO", "DZA", "NKV"}) f4blank(F(docs, name));
    f4assign_double(F(docs, "KZA"), 0);
    f4assign(F(docs, "ZAP"), "N");
    f4assign_long(F(docs, "TYV"), r.kind);
    f4assign(F(docs, "NRV"), number.c_str());
    for (const char* name : {"DZK", "DAV", "DAM", "DPL"}) f4assign(F(docs, name), r.date);
    set_pass_inf(0, F(docs, "INF"));
    rc = d4append(docs) == 0 ? 0 : -1;
  } else {
    // Drops the unfinished buffer, so that a later move or flush doesn't take it for a change to
    // be written.
    docs->recordChanged = 0;
  }
  // The stored counter goes up only if the header was appended; a failed copy uses no number. For
  // kinds other than 5 the hold is null.
  ReleaseVatRrNumber(hold, rc == 0);
  const bool stock = RegisterOptions.updateStockOnVatDocuments == 'T';
  const std::string dav(f4ptr(F(docs, "DAV")), 8);
  for (int move = 0; rc == 0 && move == 0 && !d4eof(inItems); move = d4skip(inItems, 1)) {
    if (f4long(F(inItems, "REK")) != stored) continue;
    // The fields are set while the new record is being built, so it is never written with the
    // source's REK or number.
    rc = AppendRecordCopy(items, inItems, [&] {
      f4assign_long(F(items, "REK"), rec);
      f4assign_long(F(items, "REC"), d4reccount(items) + 1);
      f4assign_long(F(items, "TYV"), r.kind);
      f4assign(F(items, "NRV"), number.c_str());
      f4assign(F(items, "DAV"), dav.c_str());
      f4assign(F(items, "STA"), "N");
      set_pass_inf(0, F(items, "INF"));
    });
    // The position stays at STA "N" when the option is off, it has no goods code or the stock
    // update is refused; a refusal doesn't stop the copy.
    if (rc == 0 && stock && !Text(F(items, "KOT")).empty() && ReceiveStock(items, r.kind)) {
      f4assign(F(items, "STA"), "T");
      rc = d4write(items, d4recno(items)) == 0 ? 0 : -1;
    }
  }
  CloseExchange();
  if (d4flush(items) != 0 || d4flush(docs) != 0) rc = -1;
  // Leaves the new document current, since the caller learns its record number from the table's
  // position.
  if (rc == 0) d4go(docs, static_cast<int32_t>(rec));
  return rc == 0 ? 0 : -1;
}

int CopyPurchaseDocumentKey() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = PurchaseTable();
  DbfTable* items = PurchaseItemsBinding.table;
  if (!b || b->empty || !t || !items || d4eof(t) || d4recno(t) < 1) return 0;
  const int32_t source = d4recno(t);
  // Zeroing the request supplies the terminators of the number and the date, which are filled
  // below without one.
  PurchaseCopyRequest r{};
  r.kind = PdInt(kPdTYV);
  if (!Copyable(r.kind)) return 0;
  std::memset(r.number, ' ', 30);
  // Pads or cuts to exactly four characters to fit the entry field: "AB" becomes "AB" and two
  // spaces. The suffix is treated the same way at nine.
  std::snprintf(r.prefix, sizeof r.prefix, "%-4.4s", RegisterOptions.numbering[kNumberingRR].prefix);
  std::snprintf(r.suffix, sizeof r.suffix, "%-9.9s", RegisterOptions.numbering[kNumberingRR].suffix);
  r.counter = r.proposedCounter = RegisterOptions.rrNumberPart;
  std::memcpy(r.date, get_cur_das(0), 8);
  // The dialog runs before any lock is taken, so other stations don't wait while the user types.
  if (!AskCopy(&r)) return RedrawPurchaseBrowse(source);
  int32_t current = source;
  bool copied = false;
  // Documents are locked before positions and unlocked in reverse. If either lock is refused,
  // nothing is copied and the browse returns to the source.
  if (set_lock(t, -1) == 0) {
    if (set_lock(items, -1) == 0) {
      // The storing step works on the current record, so the source has to be current again after
      // the dialog and the locks.
      d4go(t, source);
      const int stored = StorePurchaseDocumentForCopy();
      if (stored == 1) {
        Uwaga(MSGID(kMsgNoPositions));
      } else if (stored != 0) {
        Uwaga(MSGID(kMsgExportFailed));
      } else {
        const int appended = AppendCopiedPurchaseDocument(r);
        if (appended == 0) {
          copied = true;
          current = d4recno(t);
        } else {
          Uwaga(MSGID(appended == 1 ? kMsgNoPositions : kMsgImportFailed));
        }
      }
      d4unlock(items);
    }
    d4unlock(t);
  }
  if (!copied) {
    d4go(t, source);
    return RedrawPurchaseBrowse(source);
  }
  // The copy is complete and unlocked before its change form opens, so
  // that other stations are not held while the user edits it.
  RedrawPurchaseBrowse(current);
  browse_modyfikuj(0);
  // The position is read again because the change form may have left the table on another record.
  return RedrawPurchaseBrowse(d4recno(t));
}
