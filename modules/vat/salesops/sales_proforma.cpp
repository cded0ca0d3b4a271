// The invoice made from a pro forma invoice (see sales_proforma.h).
#include "modules/vat/salesops/sales_proforma.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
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
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/salesops/sales_transfer.h"

namespace {

// Copies the pointed pro forma out to work tables and appends it back to the same register as a
// new document. InvoiceFromProForma drives the whole path: it checks the pro forma, asks for the
// kind, settles the number, locks the sales and then the positions table, copies, pastes and
// cross-links the two rows. SalesEntry carries the number from the entry step to
// StoreSalesEntryNumber. CopySalesToExchangeTables must succeed before
// PasteSalesFromExchangeTables, which reads the work tables it left open and closes them.
constexpr unsigned kMsgUnpaid = 31;            // "Dokument niezapłacony !"
constexpr unsigned kMsgHasVatDocument = 88;    // "Faktura PRO FORMA posiada już stowarzyszony dokument VAT."
constexpr unsigned kMsgNoPositions = 50007;    // " Brak pozycji !"
constexpr unsigned kMsgExportFailed = 20089;   // "Eksport zakończony błędnie."
constexpr unsigned kMsgImportFailed = 20106;   // "Import zakończony błędnie."

int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }
bool Standard() { return RegisterOptions.standardNumbering == 'T'; }
// Needs standard numbering too; any setting other than 'N', a blank one included, counts as on.
bool Automatic() { return Standard() && RegisterOptions.autoNumberSales != 'N'; }

DbfField* Field(DbfTable* t, const char* name) { return d4field(t, name); }

// Whether the new document's goods positions take their quantity off the
// stock: only when the pro forma did not already.
bool NewDocumentMovesStock() {
  return RegisterOptions.updateStockOnVatDocuments == 'T' && RegisterOptions.updateStockOnProForma != 'T';
}

// Appends the work tables' positions to the new document `record`; 0 or
// -1.
int PastePositions(long record, const SalesPasteChanges* changes) {
  DbfTable* items = SalesItemsBinding.table;
  DbfTable* work = SalesItemsExportBinding.table;
  // With no tag selected the rows come in record order, so the positions keep the order in which
  // they were copied out.
  d4tag_select(work, nullptr);
  // A moveStock of 0 or 1 decides by itself; a negative value or no `changes` falls back to the
  // register options.
  const bool stock = changes && changes->moveStock >= 0 ? changes->moveStock == 1 : NewDocumentMovesStock();
  for (int rc = d4top(work); rc == 0 && !d4eof(work); rc = d4skip(work, 1)) {
    if (rc < 0) return -1;
    if (d4append_start(items, 0) != 0) return -1;
    d4blank(items);
    CopySalesRecordFields(items, work);
    f4assign_long(Field(items, "REK"), record);
    // An append goes to the end of the table, so the coming record number is the count plus one.
    // This holds only while no other station can append, so the caller must hold the positions
    // table's lock.
    f4assign_long(Field(items, "REC"), d4reccount(items) + 1);
    // Overwrites the mark copied from the source row; it turns to 'T' below only if this row's own
    // stock update succeeds.
    f4assign(Field(items, "STA"), "N");
    set_pass_inf(0, Field(items, "INF"));
    if (changes && changes->position) changes->position(changes->context);
    if (d4append(items) != 0) return -1;
    // A field's text lies in the record buffer without a terminator and padded with blanks, hence
    // the copy by length and the trimming.
    auto text = [items](const char* name) {
      DbfField* f = Field(items, name);
      std::string s(f4ptr(f), f4len(f));
      while (!s.empty() && s.back() == ' ') s.pop_back();
      return s;
    };
    // Only rows with ZRP 1 and a non-empty KOT touch the stock. A failed stock update does not
    // stop the paste: the row just keeps STA 'N'.
    if (stock && f4int(Field(items, "ZRP")) == 1 && !text("KOT").empty() &&
        goods::UpdateGoodsQuantity(text("KOT").c_str(), text("NA1").c_str(), f4double(Field(items, "ILO")), 1) ==
            0) {
      f4assign(Field(items, "STA"), "T");
      // The row was appended before its stock was taken, so the changed STA needs a second write.
      if (d4write(items, d4recno(items)) != 0) return -1;
    }
  }
  return d4flush(items) == 0 ? 0 : -1;
}

// The recipient row of the work table as the new document's.
int PasteRecipient(long record) {
  DbfTable* work = SalesRecipientsExportBinding.table;
  DbfTable* recipients = SalesRecipientsBinding.table;
  // A recipient is optional: a table that is not open, or an empty work table, counts as success.
  if (!work || !recipients) return 0;
  d4tag_select(work, nullptr);
  if (d4top(work) != 0 || d4eof(work)) return 0;
  // The caller's locks cover only sales and positions, so this table is locked here, and released
  // below after a failed append as well.
  if (set_lock(recipients, -1) != 0) return -1;
  int rc = d4append_start(recipients, 0);
  if (rc == 0) {
    d4blank(recipients);
    CopySalesRecordFields(recipients, work);
    // Documents are found here by register and number together: CopySalesDocumentToWorkTables
    // builds its seek key from both.
    f4assign_long(Field(recipients, "SPR"), Register());
    f4assign_long(Field(recipients, "REK"), record);
    f4assign_long(Field(recipients, "REC"), d4reccount(recipients) + 1);
    set_pass_inf(0, Field(recipients, "INF"));
    rc = d4append(recipients);
  }
  if (rc == 0 && d4flush(recipients) != 0) rc = -1;
  d4unlock(recipients);
  return rc == 0 ? 0 : -1;
}

}  // namespace

void StoreSalesEntryNumber() {
  if (Standard()) {
    StoreDocumentNumber(SalesDoc(kSdPRE), SalesDoc(kSdNRV), SalesDoc(kSdPOS), &SalesEntry.number);
    // The buffer may hold a free text copied from the pro forma, which must not stay beside a
    // standard number.
    SdSetText(kSdOSM, "");
    SdSetChar(kSdRE4, 'T');
  } else {
    SdSetText(kSdOSM, SalesEntry.freeNumber);
    SdSetChar(kSdRE4, 'N');
  }
}

int CopySalesToExchangeTables() {
  if (CreateSalesWorkTables(1) != 0) {
    Uwaga(MSGID(kMsgExportFailed));
    return -1;
  }
  int rc = CopySalesDocumentToWorkTables();
  if (rc == 1) {
    Uwaga(MSGID(kMsgNoPositions));
  } else if (rc != 0) {
    Uwaga(MSGID(kMsgExportFailed));
  }
  // On success the tables stay open, because the paste reads them next; on any other result nobody
  // will, so they are closed here.
  if (rc != 0) CloseSalesWorkTables();
  return rc;
}

long PasteSalesFromExchangeTables(int kind, const char* date, const SalesPasteChanges* changes) {
  DbfTable* t = SalesTable();
  DbfTable* work = SalesExportBinding.table;
  long record = -1;
  if (t && work && SalesItemsBinding.table) {
    d4tag_select(work, nullptr);
    if (d4top(work) == 0 && !d4eof(work) && d4append_start(t, 0) == 0) {
      d4blank(t);
      CopySalesRecordFields(t, work);
      // Taken before the append so that the positions and the recipient can point to it: with 120
      // records in the table the document gets REC 121 and its positions REK 121.
      record = d4reccount(t) + 1;
      SdSetInt(kSdREC, record);
      // These belong to the source document. A copied TRK or DZA would make the new document look
      // posted already.
      for (int field : {kSdTRK, kSdREK, kSdLPO, kSdDZA}) f4blank(SalesDoc(field));
      SdSetInt(kSdTYV, kind);
      StoreSalesEntryNumber();
      for (int field : {kSdDAW, kSdDAV, kSdDAS, kSdDPL}) SdSetText(field, date);
      set_pass_inf(0, SalesDoc(kSdINF));
      // Runs after all the defaults are set, so the routine can override any of them, and before
      // the append, so its changes need no second write.
      if (changes && changes->document) changes->document(changes->context);
      // The document goes first, then the rows that point to it; the first failure skips the rest.
      if (d4append(t) != 0 || PastePositions(record, changes) != 0 || PasteRecipient(record) != 0) record = -1;
    }
  }
  CloseSalesWorkTables();
  if (record < 0) Uwaga(MSGID(kMsgImportFailed));
  return record;
}

int InvoiceFromProForma(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  DbfTable* items = SalesItemsBinding.table;
  if (!b || !t || !items || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t proForma = d4recno(t);
  if (SdInt(kSdTYV) != kSalePF) return 0;
  // TYM is set on the pro forma at the end of this function, so a second invoice to it is refused
  // here.
  if (SdInt(kSdTYM) > 0) {
    Uwaga(MSGID(kMsgHasVatDocument));
    return RedrawSalesBrowse(proForma);
  }
  // Only a notice: an unpaid pro forma can still be invoiced.
  if (SdChar(kSdZAP) == 'N') Uwaga(MSGID(kMsgUnpaid));
  int pick = get_menu_function(" WYBIERZ ", SummaryDocKinds, 1, 8, 30);
  if (pick < 1 || pick > 3) return RedrawSalesBrowse(proForma);
  // The first two menu choices are the kind numbers themselves; the third stands for kSaleFP.
  const int kind = pick == 3 ? kSaleFP : pick;
  char date[9];
  std::memcpy(date, get_cur_das(0), 8);
  date[8] = 0;
  SalesEntry = SalesEntryState{};
  SalesEntry.kind = kind;
  SalesEntry.registerKind = Register();
  std::memcpy(SalesEntry.issueDate, date, 9);
  // A number asked for is checked free under the table's lock, which the
  // window leaves set; an automatic one is taken under the locks below.
  if (!Automatic() && AskDocumentNumberDate(Standard() ? 1 : 0, 0, 0) != 0) {
    d4unlock(t);
    return RedrawSalesBrowse(proForma);
  }
  if (Automatic()) {
    // Only the prefix and suffix are settled here; the number waits for ProposeNextSalesNumber
    // under both locks.
    MakeDocumentNumber(&SalesEntry.number, DefaultNumberPrefix(kind, Register()), 0,
                       DefaultNumberSuffix(kind, Register()));
    RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
  }
  // Sales first, then positions, the order used wherever both are locked, so two stations cannot
  // each hold the table the other waits for.
  if (set_lock(t, -1) != 0) return RedrawSalesBrowse(proForma);
  if (set_lock(items, -1) != 0) {
    d4unlock(t);
    return RedrawSalesBrowse(proForma);
  }
  long record = -1;
  bool numbered = !Automatic() || ProposeNextSalesNumber(0) == 0;
  // The copy takes the current record, so the table is put back on the pro forma after the
  // numbering, which may have moved it.
  if (numbered && d4go(t, proForma) == 0 && CopySalesToExchangeTables() == 0)
    record = PasteSalesFromExchangeTables(kind, date);
  if (record > 0) {
    // The pro forma and the new document name each other.
    d4go(t, proForma);
    // Number and date are copied out because the next d4go replaces the record buffer they are
    // read from.
    const std::string proFormaNumber = SalesDocumentNumberText();
    char proFormaDate[9];
    std::memcpy(proFormaDate, f4ptr(SalesDoc(kSdDAW)), 8);
    proFormaDate[8] = 0;
    d4go(t, static_cast<int32_t>(record));
    const std::string number = SalesDocumentNumberText();
    SdSetInt(kSdTYM, kSalePF);
    SdSetText(kSdNUK, proFormaNumber.c_str());
    SdSetText(kSdDAK, proFormaDate);
    bool written = SyncSalesPositions() == 0 && d4write(t, static_cast<int32_t>(record)) == 0;
    d4go(t, proForma);
    SdSetInt(kSdTYM, kind);
    SdSetText(kSdNUK, number.c_str());
    SdSetText(kSdDAK, date);
    // The write stands before `&& written`, so the pro forma gets its link even when the new
    // document's write failed.
    written = d4write(t, proForma) == 0 && written;
    if (d4flush(t) != 0 || !written) Uwaga(MSGID(kMsgImportFailed));
    d4go(t, static_cast<int32_t>(record));
  }
  // Reached with or without a new document, so both locks are released either way.
  d4flush(items);
  d4unlock(items);
  d4unlock(t);
  goods::CloseStockUpdateWindow(1);
  if (record <= 0) return RedrawSalesBrowse(proForma);
  // Runs with the new document current and after the locks are gone.
  UpdateSalesSettlement(0);
  return RedrawSalesBrowse(static_cast<int32_t>(record));
}
