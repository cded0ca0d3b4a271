// The sales registers' export and import (see sales_exchange.h).
#include "modules/vat/exchange/sales_exchange.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/formatters.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/stock_update.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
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
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/salesops/sales_transfer.h"
#include "platform/files.h"

namespace {

// Carries sales documents, their positions and their recipients between the running sales register
// and the exchange files of a folder. On export, the chosen register rows are copied into work
// tables in a staging folder, and the count or -1 goes back to WriteExchangeExport. On import,
// ReadSalesSet checks the files and fills a plan, RunSalesImport marks in it which documents to
// take and with what kind, and AppendSalesSet writes those under whole-table locks. The plan links
// the three steps, so they have to run in that order. Both runs end on the register record that
// was current before.
constexpr unsigned kMsgNoPositions = 50007;   // " Brak pozycji !"
constexpr unsigned kMsgImportDone = 20107;    // "Import zakończony pomyślnie."
constexpr int kLastSalesKind = 14;
constexpr int kLastVatKind = 13;

int Year() { return MainOptions.workingYear; }
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }
DbfField* F(DbfTable* t, const char* name) { return d4field(t, name); }

// The number of the current row of a sales documents table as the list
// shows it (the free number for RE4 'N').
std::string NumberOf(DbfTable* t) {
  // This text is half of the duplicate key on import, so it must come out alike for a register row
  // and a file row. The table is therefore a parameter, and the number is read from its current
  // row.
  if (ExchangeText(F(t, "RE4")) == "N") {
    std::string s = ExchangeText(F(t, "OSM"));
    std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
  }
  std::string s = DocumentNumberText(F(t, "PRE"), F(t, "NRV"), F(t, "POS"));
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  s = s.substr(a);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The recipients table of the working year, opened for the run when it
// is not open; closed again by the destructor then.
struct Recipients {
  Recipients() {
    // `opened` is set only when this object opened the table itself, so a table that was open
    // before the run stays open after it.
    if (!SalesRecipientsBinding.table) opened = OpenSalesRecipientsTable(0, 0, 1) == 0;
  }
  ~Recipients() {
    if (opened && SalesRecipientsBinding.table) {
      d4close(SalesRecipientsBinding.table);
      SalesRecipientsBinding.table = nullptr;
    }
  }
  // Null when the table could not be opened; a caller that needs its layout or appends to it has
  // to test first.
  DbfTable* table() const { return SalesRecipientsBinding.table; }
  bool opened = false;
};

// ---- export -----------------------------------------------------------------------------

int AskExportChoice() {
  static const CodeListEntry choices[] = {{"1. wg daty wystawienia", 1},
                                          {"2. wg daty VAT", 2},
                                          {"3. z niewypełnioną datą VAT"_cp, 3},
                                          {nullptr, 0}};
  return OpenSelectionList(choices, 1, -2, -2);
}

bool Taken(int choice, int reg) {
  // Holds for every choice: a row with TYM above 0 is never exported from register 2, while
  // register 1 does not look at TYM.
  if (reg == 2 && SdInt(kSdTYM) > 0) return false;
  if (choice == 1) return WithinExchangePeriod(f4ptr(SalesDoc(kSdDAW))) != 0;
  if (choice == 2) return WithinExchangePeriod(f4ptr(SalesDoc(kSdDAV))) != 0;
  // Choice 3 looks only for an empty DAV and ignores the period, which is why RunSalesExport asks
  // for no dates then.
  return SdBlank(kSdDAV);
}

// Writes the taken documents into the staging folder: the count, or -1.
long WriteSalesExport(int choice, const std::string& stage, ExchangeListing* list) {
  DbfTable* t = SalesTable();
  if (CreateSalesWorkTables(1, stage.c_str()) != 0) return -1;
  const int reg = Register();
  long count = 0;
  int rc = 0;
  for (int move = d4top(t); rc == 0 && move == 0 && !d4eof(t); move = d4skip(t, 1)) {
    if (!Taken(choice, reg)) continue;
    // 0 means copied, a negative result ends the loop and fails the export, and a positive one
    // passes over the document without counting or listing it.
    const int copied = CopySalesDocumentToWorkTables(1);
    if (copied < 0) rc = -1;
    if (copied != 0) continue;
    ++count;
    list->Document(SalesKindShortText(reg), SalesDoc(kSdDAW), SalesDoc(kSdNA1), SalesDocumentNumberText());
  }
  // Flushed while still open, so that a failed write turns the count into -1 before the files are
  // handed on as a complete set.
  for (DbfTable* w : {SalesExportBinding.table, SalesItemsExportBinding.table, SalesRecipientsExportBinding.table})
    if (w && d4flush(w) != 0) rc = -1;
  CloseSalesWorkTables();
  return rc == 0 ? count : -1;
}

int RunSalesExport() {
  const int choice = AskExportChoice();
  if (choice < 1) return 0;
  if (choice < 3 && AskPeriodDates() != 0) return 0;
  std::string folder;
  if (!AskExchangeFolder(RegisterOptions.documentExportDir, "c:\\Quil_eksport", &folder)) return 0;
  if (!ConfirmExchangeStart()) return 0;
  DbfTable* t = SalesTable();
  if (!t) return 0;
  // The export walks the whole table, so the user's place is noted here and restored at the end.
  const int32_t current = d4recno(t);
  Recipients recipients;
  WriteExchangeExport(folder, t, "EXPORT-SPRZEDAŻ"_cp, [&](const std::string& stage, ExchangeListing* list) {
    return WriteSalesExport(choice, stage, list);
  });
  if (current > 0 && current <= d4reccount(t)) d4go(t, current);
  return 0;
}

// ---- import -----------------------------------------------------------------------------

struct SalesImportSet {
  DbfTable* docs = nullptr;
  DbfTable* items = nullptr;
  DbfTable* recipients = nullptr;
  // One entry per document of the file: where its row, positions and recipient stand, its old REC,
  // and the kind and take mark set later by RunSalesImport.
  std::vector<ExchangeDocument> plan;
  ~SalesImportSet() {
    // Closes whatever was opened, also when ReadSalesSet gave up halfway; the tables belong to
    // this set alone.
    for (DbfTable* t : {docs, items, recipients})
      if (t) d4close(t);
  }
};

// The kind a document of the file is stored with in register `reg`, or 0
// when it belongs to the other register.
int KindInRegister(DbfTable* docs, int reg) {
  const int kind = f4int(F(docs, "TYV"));
  const int akt = f4int(F(docs, "AKT"));
  // The working year decides, not the year of the files the user picked.
  if (Year() >= 2024) {
    const bool auxiliary = kind == 6 || kind == 9 || kind == 10 || kind == 11;
    // Kind 9 gives true, so register 2 stores it as 9 and register 1 gets 0; kind 3 gives false
    // and goes the other way round.
    return auxiliary == (reg == 2) ? kind : 0;
  }
  if (reg == 2) {
    if (akt > 0) return 0;
    // Before 2024 register 2 splits this kind by SDR: "3" is stored as 10, any other value as 11.
    if (kind == kSaleFP) return ExchangeText(F(docs, "SDR")) == "3" ? 10 : 11;
    return kind;
  }
  return kind == kSalePF && akt > 0 ? 0 : kind;
}

std::string CheckDocument(DbfTable* docs) {
  const int kind = f4int(F(docs, "TYV"));
  // Kinds 1 to 14 pass. Kind 0 must not get through, since KindInRegister uses 0 for a document of
  // the other register.
  if (kind < 1 || kind > kLastSalesKind) return PrintfQStr("nieznany rodzaj dokumentu %d", kind);
  if (!ExchangeDateValid(F(docs, "DAW"), false)) return "zła data wystawienia"_cp;
  if (!ExchangeDateValid(F(docs, "DAS"), true) || !ExchangeDateValid(F(docs, "DAV"), true))
    return "zła data sprzedaży lub VAT"_cp;
  if (f4long(F(docs, "NRV")) < 0) return "zły numer dokumentu"_cp;
  // An empty text means the row is accepted; any other text is the reason for refusal.
  return std::string();
}

std::string CheckPosition(DbfTable* items) {
  const int kind = f4int(F(items, "TYV"));
  if (kind < 1 || kind > kLastSalesKind) return PrintfQStr("nieznany rodzaj dokumentu %d", kind);
  const int vat = f4int(F(items, "VAT"));
  if (vat < 1 || vat > kLastVatKind) return PrintfQStr("nieznany rodzaj stawki VAT %d", vat);
  return std::string();
}

// Opens and checks the three files of the year in the folder: 0, 1 after
// " Brak pozycji !", or -1 with the reason.
int ReadSalesSet(const std::string& folder, int year, DbfTable* recipientsLayout, SalesImportSet* set,
                 std::string* why) {
  const std::string docsPath = ExchangeFilePath(folder, "Q5SPEX  .DBF", year);
  const std::string itemsPath = ExchangeFilePath(folder, "Q5ESEX  .DBF", year);
  const std::string recipientsPath = ExchangeFilePath(folder, "Q5SOEX  .DBF", year);
  // The register's own open tables serve as the pattern, so they must be open before this call.
  if (CheckExchangeLayout(docsPath, SalesTable(), why) != 0) return -1;
  if (CheckExchangeLayout(itemsPath, SalesItemsBinding.table, why) != 0) return -1;
  // The recipients' file may be missing: no document has a recipient then.
  const bool withRecipients = platform::FileAccess(recipientsPath.c_str()) != platform::Access::Missing;
  // Only a file reported as missing is passed over; one that exists but cannot be accessed still
  // has to pass the check.
  if (withRecipients && CheckExchangeLayout(recipientsPath, recipientsLayout, why) != 0) return -1;
  set->docs = OpenExchangeForReading(docsPath);
  set->items = OpenExchangeForReading(itemsPath);
  if (withRecipients) set->recipients = OpenExchangeForReading(recipientsPath);
  if (!set->docs || !set->items || (withRecipients && !set->recipients)) {
    *why = "pliki nieczytelne";
    return -1;
  }
  if (d4reccount(set->docs) == 0) {
    *why = "brak dokumentów"_cp;
    return -1;
  }
  // Returned as 1 and not -1 because the user has been told here; RunSalesImport then stops
  // without a second message.
  if (d4reccount(set->items) == 0) {
    Uwaga(MSGID(kMsgNoPositions));
    return 1;
  }
  if (PlanExchangeSet(set->docs, set->items, CheckDocument, CheckPosition, &set->plan, why) != 0) return -1;
  if (!set->recipients) return 0;
  // A recipient names its document by the old REC. If the document with REC 7 is plan entry 2, a
  // recipient with REK 7 leads to plan[2].
  std::map<long, std::size_t> byRec;
  for (std::size_t i = 0; i < set->plan.size(); ++i) byRec[set->plan[i].oldRec] = i;
  DbfField* spr = F(set->recipients, "SPR");
  DbfField* rek = F(set->recipients, "REK");
  for (int32_t r = 1; r <= d4reccount(set->recipients); ++r) {
    if (d4go(set->recipients, r) != 0) {
      *why = "nieczytelny odbiorca";
      return -1;
    }
    if (d4deleted(set->recipients)) continue;
    const int kind = f4int(spr);
    auto at = byRec.find(f4long(rek));
    // One bad recipient refuses the whole set: an SPR other than 1 or 2, a REK without a document,
    // or a second recipient for the same document. Record numbers start at 1, so 0 can stand for
    // "none yet".
    if ((kind != 1 && kind != 2) || at == byRec.end() || set->plan[at->second].recipient != 0) {
      *why = PrintfQStr("odbiorca %ld: zły rejestr lub dokument"_cp, static_cast<long>(r));
      return -1;
    }
    set->plan[at->second].recipient = r;
  }
  return 0;
}

// The goods of an imported position taken out of the stock: 1 done, -1
// not, 0 when not applicable.
int IssueStockForImportedPosition(DbfTable* items, int kind) {
  if (RegisterOptions.updateStockOnSalesImport != 'T') return 0;
  if (kind == kSalePF && RegisterOptions.updateStockOnProForma == 'N') return 0;
  if (kind == kSaleFP) return 0;
  // The kind selects the quantity field: kind 2 takes ILO, kind 3 takes ILK.
  const bool ordinary = kind == 1 || kind == 2 || kind == 5 || kind == 6 || kind == 7 || kind == 8;
  const double quantity = f4double(F(items, ordinary ? "ILO" : "ILK"));
  const std::string code = ExchangeText(F(items, "KOT"));
  const std::string name = ExchangeText(F(items, "NA1"));
  const int rc = goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), quantity, 0);
  // Closed after success and failure alike, before the result is passed on.
  goods::CloseStockUpdateWindow(0);
  return rc == 0 ? 1 : -1;
}

// Appends the planned documents: 0, or -1 when an append failed.
int AppendSalesSet(SalesImportSet* set, int reg, ExchangeListing* list) {
  DbfTable* docs = SalesTable();
  DbfTable* items = SalesItemsBinding.table;
  DbfTable* recipients = SalesRecipientsBinding.table;
  for (const ExchangeDocument& d : set->plan) {
    if (!d.take) continue;
    // The file is moved to the document's row before the copy, because CopySalesRecordFields is
    // given only the tables.
    if (d4go(set->docs, d.record) != 0 || d4append_start(docs, 0) != 0) return -1;
    d4blank(docs);
    CopySalesRecordFields(docs, set->docs);
    // With 120 rows in the register the new REC is 121, and the positions and the recipient get
    // 121 as their REK. This relies on the caller's locks: a row added by another station in
    // between would shift the number.
    const long rec = d4reccount(docs) + 1;
    f4assign_long(F(docs, "REC"), rec);
    f4assign_long(F(docs, "TYV"), d.kind);
    // Emptied after the copy, so the file's values of these four fields do not reach the register.
    for (const char* name : {"TRK", "REK", "LPO", "DZA"}) f4blank(F(docs, name));
    set_pass_inf(0, F(docs, "INF"));
    if (d4append(docs) != 0) return -1;
    list->Document(SalesKindShortText(reg), SalesDoc(kSdDAW), SalesDoc(kSdNA1), SalesDocumentNumberText());
    for (int i = 0; i < d.items; ++i) {
      // A document's positions lie in one run of records: firstItem 40 with 3 items reads 40, 41
      // and 42. Deleted rows within the run are skipped.
      if (d4go(set->items, d.firstItem + i) != 0) return -1;
      if (d4deleted(set->items)) continue;
      if (d4append_start(items, 0) != 0) return -1;
      d4blank(items);
      CopySalesRecordFields(items, set->items);
      f4assign_long(F(items, "REK"), rec);
      f4assign_long(F(items, "REC"), d4reccount(items) + 1);
      // STA starts as "N" whatever the file says and becomes "T" only once the stock has really
      // been changed.
      f4assign(F(items, "STA"), "N");
      set_pass_inf(0, F(items, "INF"));
      if (d4append(items) != 0) return -1;
      // The position is appended first and rewritten after the stock update. A result of 0 or -1
      // leaves "N" and does not stop the import.
      if (f4int(F(items, "ZRP")) == 1 && IssueStockForImportedPosition(items, d.kind) == 1) {
        f4assign(F(items, "STA"), "T");
        if (d4write(items, d4recno(items)) != 0) return -1;
      }
    }
    if (d.recipient && recipients && set->recipients) {
      if (d4go(set->recipients, d.recipient) != 0 || d4append_start(recipients, 0) != 0) return -1;
      d4blank(recipients);
      CopySalesRecordFields(recipients, set->recipients);
      // The receiving register replaces the SPR of the file, as the document may come from the
      // other register.
      f4assign_long(F(recipients, "SPR"), reg);
      f4assign_long(F(recipients, "REK"), rec);
      f4assign_long(F(recipients, "REC"), d4reccount(recipients) + 1);
      set_pass_inf(0, F(recipients, "INF"));
      if (d4append(recipients) != 0) return -1;
    }
  }
  return 0;
}

int RunSalesImport() {
  DbfTable* docs = SalesTable();
  DbfTable* items = SalesItemsBinding.table;
  if (!docs || !items) return 0;
  const int year = goods::AskImportYear();
  if (year < 0) return 0;
  std::string folder;
  if (!AskExchangeFolder(RegisterOptions.documentImportDir, "c:\\Quil_import", &folder)) return 0;
  if (!ConfirmExchangeStart()) return 0;
  Recipients recipients;
  // Needed even when the folder has no recipients' file, since the table is also locked and
  // flushed below.
  if (!recipients.table()) {
    ImportFailed("brak tabeli odbiorców"_cp);
    return 0;
  }
  const int reg = Register();
  const int32_t current = d4recno(docs);
  SalesImportSet set;
  std::string why;
  const int read = ReadSalesSet(folder, year, recipients.table(), &set, &why);
  if (read < 0) ImportFailed(why);
  if (read != 0) return 0;
  // Which documents go into this register, and the question before each
  // one that is in it already.
  std::set<std::string> known = ExchangeRegisterKeys(docs, NumberOf, "NIP");
  for (ExchangeDocument& d : set.plan) {
    d4go(set.docs, d.record);
    d.kind = KindInRegister(set.docs, reg);
    d.take = d.kind != 0;
    // The question comes only for documents that belong to this register; the others are already
    // out with kind 0.
    if (d.take && known.count(ExchangeKey(NumberOf(set.docs), F(set.docs, "NIP"))))
      d.take = AskImportDuplicate(NumberOf(set.docs), F(set.docs, "NIP"));
  }
  {
    ExchangeListing list("IMPORT-SPRZEDAŻ"_cp);
    // Starts as failed, so locks that could not be had are reported like a failed write.
    int rc = -1;
    {
      WholeTableLocks locks({items, docs, recipients.table()});
      if (locks.ok()) rc = AppendSalesSet(&set, reg, &list);
      // Flushed inside the block, while the locks are still held; a failed flush also makes the
      // import count as failed.
      for (DbfTable* t : {items, docs, recipients.table()})
        if (d4flush(t) != 0) rc = -1;
    }
    EnvCurrent()->engineSettings.errorCode = 0;
    if (rc == 0) list.End("Odczytano dokumentów -"_cp, list.count(), MSGID(kMsgImportDone));
    else ImportFailed("zapis do rejestru nie powiódł się"_cp);
  }
  if (current > 0 && current <= d4reccount(docs)) d4go(docs, current);
  return 0;
}

}  // namespace

int SalesExportItem(int) {
  RunSalesExport();
  // Redraws the list after the run, also when the user backed out; without a browse the menu
  // simply stays.
  return CurrentBrowse() ? browse_call(0, 0) : 0;
}

int SalesImportItem(int) {
  RunSalesImport();
  return CurrentBrowse() ? browse_call(0, 0) : 0;
}
