// The exchange of stock documents (see stock_exchange.h).
#include "modules/stock/exchange/stock_exchange.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/inventory.h"
#include "common/goods/stock_params.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/layouts.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_register.h"

// Filled by ExchangeDocumentsTable and ExchangePositionsTable and read directly by both loops, so
// only one exchange can run at a time.
TableBinding StockExchangeDocumentsBinding{}, StockExchangePositionsBinding{};

namespace {

constexpr unsigned kMsgWrongWarehouse = 33;    // "Niezgodność kodu magazynu."
constexpr unsigned kMsgNoWarehouseCode = 36;   // "Brak kodu magazynu."
constexpr unsigned kMsgAlreadyImported = 54;   // "Dokument nr %s z dnia %s już zaimportowany."
constexpr unsigned kMsgStart = 20050;          // "Czy rozpocząć operację?"
constexpr unsigned kMsgExportFailed = 20089, kMsgExportDone = 20090;
constexpr unsigned kMsgImportFailed = 20106, kMsgImportDone = 20107;
constexpr unsigned kMsgNothing = 50007;        // " Brak pozycji !"

int Year() { return EnvCurrent()->workingYear; }
// The field without its trailing blanks.
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }
// Pads or cuts to the field's exact length: "AB" for a five-character field becomes "AB" and three
// blanks. Character keys and raw field contents are compared at full width, so an unpadded code
// would not match.
std::string Padded(const std::string& s, DbfField* f) {
  std::string p = s;
  p.resize(static_cast<std::size_t>(f4len(f)), ' ');
  return p;
}
DbfField* X(TableBinding& b, const char* name) { return BoundField(&b, name); }

// A copy of a layout's table in the folder, without its tags.
int OpenExchange(const char* layoutFile, const char* fileName, int create, const char* folder, TableBinding* binding) {
  const TableSource* original = FindTableSource(layoutFile);
  if (!original) return -1;
  // Both statics are overwritten by the next call. The catalogue's own entry is copied first, so
  // setting the folder here does not alter where the regular table is opened.
  static TableSource source;
  source = *original;
  source.folder = kFolderGiven;
  static TableLayout layout;
  if (ReadTableLayout(&source, &layout, nullptr, 0) != 0) return -1;
  layout.source = &source;
  // With no tags the exchange tables can only be read in record order, which is why ImportLoop
  // walks documents and positions side by side instead of seeking.
  layout.tagCount = 0;
  layout.boundTags = 0;
  layout.boundFields = layout.fieldCount;
  BindingSlots slots = BindingSlotsOf(binding);
  const int rc = OpenTableLayout(&layout, fileName, Year(), create ? kOpenCreateAfresh : kOpenNoCreate, &slots,
                                 folder ? folder : "");
  return rc == 0 && binding->table ? 0 : -1;
}

// Accepts a binding that was never opened, so the callers can close everything after a partial
// start. A failed close is only added to the flag, which never gets reset here, and the remaining
// tables are still closed.
void Close(TableBinding& b, bool* failed) {
  if (b.table && d4close(b.table) != 0) *failed = true;
  b.table = nullptr;
}

// A record appended as a whole copy of another table's current record.
int AppendCopy(DbfTable* to, DbfTable* from) {
  // The append has to start before the copy, so that the bytes land in the new record's buffer and
  // not over the current one. The raw copy needs both tables to share one record layout. Nothing
  // is stored until the caller, having changed what fields it wants, calls d4append.
  if (d4append_start(to, 0) != 0) return -1;
  std::memcpy(d4record(to), d4record(from), d4record_width(to));
  return 0;
}

std::string DocumentLine(long count, TableBinding& b) {
  char line[96];
  std::snprintf(line, sizeof line, "%5ld %s %-30.30s %s", count, FldDateQStr(X(b, "DAT")), Text(X(b, "NA1")).c_str(),
                DocumentNumberFieldText(X(b, "PRE"), X(b, "NUM"), X(b, "POS")));
  return line;
}

// The goods card of a position copied into Q5SPISEX.DBF once per code,
// with its quantity and values empty and the position's purchase prices.
int AddExchangeCard(DbfTable* positions) {
  // Works on the current record of the issue positions, so it must run before the export loop
  // skips to the next one. A position without a code, or whose code has no goods card, is passed
  // over with 0 and does not stop the export.
  const std::string code = Text(PositionField(kIssueTwin, "KOT"));
  if (code.empty()) return 0;
  const int found = goods::SeekGoodsByCode(code.c_str());
  if (found < 0) return -1;
  if (found > 0) return 0;
  TableBinding& ex = goods::InventoryExchangeBinding();
  DbfTable* cards = ex.table;
  d4tag_select(cards, ex.tags[0]);
  // 0 means the card is already in the exchange table, so the purchase prices of the first
  // exported position with that code stay. 2 (a later key) and 3 (end of file) both mean not
  // found; anything else is an error.
  const int rc = d4seek(cards, Padded(code, X(ex, "KOD")).c_str());
  if (rc == 0) return 0;
  if (rc != 2 && rc != 3) return -1;
  if (AppendCopy(cards, GoodsBinding.table) != 0) return -1;
  // The stock of the issuing warehouse must not travel with the card: UpdateCardFromExchange may
  // append this record as it is, and the receiver's quantity then grows only from the imported
  // positions.
  for (const char* name : {"ILO", "WZN", "WZB", "WSN", "WSB", "WBN", "WBB", "WCN", "WCB"})
    f4assign_double(X(ex, name), 0);
  for (const char* name : {"KOZ", "KOS"}) f4assign(X(ex, name), "");
  f4assign_double(X(ex, "CZN"), f4double(PositionField(kIssueTwin, "CEN")));
  f4assign_double(X(ex, "CZB"), f4double(PositionField(kIssueTwin, "CEB")));
  (void)positions;
  return d4append(cards) == 0 ? 0 : -1;
}

// Period limits as year, month, day digits, the form a DBF date field holds, so plain string
// comparison orders them by time. Both limits are inclusive.
std::string g_from, g_to;
bool OutsidePeriod(DbfTable* positions) {
  if (d4eof(positions)) return true;
  const std::string date(f4ptr(PositionField(kIssueTwin, "DAT")), 8);
  return date < g_from || date > g_to;
}

// Returns 0 when the period is exhausted, 1 when no position falls in it and -1 on an error. The
// result is 0 with a zero count when there are positions but none for this receiver.
int ExportLoop(const std::string& own, const std::string& receiver, long* count, ExchangeLine line) {
  DbfTable* p = PositionTable(kIssueTwin);
  DbfTable* t = DocumentTable(kIssueTwin);
  d4tag_select(p, kIssueTwin.positions->tags[kPositionsByDate]);
  d4tag_select(t, kIssueTwin.documents->tags[kDocumentsByRec]);
  // The starting date need not occur: a result of 2 leaves the table on the first later position
  // and 3 at its end, and OutsidePeriod then decides whether anything is there to export.
  int rc = d4seek(p, g_from.c_str());
  if (rc != 0 && rc != 2 && rc != 3) return -1;
  if (OutsidePeriod(p)) return 1;
  TableBinding& docs = StockExchangeDocumentsBinding;
  TableBinding& items = StockExchangePositionsBinding;
  // An empty receiver becomes a key of blanks, so it selects the documents with an empty
  // contractor code, not all documents.
  const std::string receiverKey = Padded(receiver, DocumentField(kIssueTwin, "KOO"));
  // Each pass takes one run of positions with the same REK and the document whose REC equals it. A
  // position without its document ends the export with -1.
  for (;;) {
    const long rec = f4long(PositionField(kIssueTwin, "REK"));
    if (d4seek_double(t, static_cast<double>(rec)) != 0) return -1;
    const bool forReceiver = std::string(f4ptr(DocumentField(kIssueTwin, "KOO")), receiverKey.size()) == receiverKey;
    for (;;) {
      if (forReceiver) {
        // Positions are written before their document, but both tables receive the documents in
        // the same order. ImportLoop depends on that order, and on REC and REK being copied
        // unchanged, to pair them again.
        if (AppendCopy(items.table, p) != 0 || d4append(items.table) != 0) return -1;
        if (AddExchangeCard(p) != 0) return -1;
      }
      rc = d4skip(p, 1);
      if (rc == 3 || d4eof(p)) break;
      if (rc != 0) return -1;
      if (f4long(PositionField(kIssueTwin, "REK")) != rec) break;
    }
    if (forReceiver) {
      if (AppendCopy(docs.table, t) != 0) return -1;
      // The contractor is turned round for the other side: the receiver sees the issuing warehouse
      // in KOO. OPI carries the receiver's code, which ImportLoop compares with its own warehouse
      // code and then clears.
      f4assign(X(docs, "KOO"), own.c_str());
      f4assign(X(docs, "OPI"), receiver.c_str());
      if (d4append(docs.table) != 0) return -1;
      ++*count;
      if (line) line(DocumentLine(*count, docs));
    }
    // The period is tested only between documents, so a run of positions once begun is exported
    // whole.
    if (OutsidePeriod(p)) return 0;
  }
}

// The goods card of an imported position brought up to the exchange card:
// the sale prices taken over (option 10), or the card added (option 9).
void UpdateCardFromExchange(const std::string& code) {
  // Does nothing unless at least one of the two options is 'T'. A code missing from the exchange
  // cards also leaves the goods table untouched.
  if (code.empty() || (StockParams.addGoodsOnImport != 'T' && StockParams.updatePricesOnImport != 'T')) return;
  TableBinding& ex = goods::InventoryExchangeBinding();
  d4tag_select(ex.table, ex.tags[0]);
  if (d4seek(ex.table, Padded(code, X(ex, "KOD")).c_str()) != 0) return;
  DbfTable* g = GoodsBinding.table;
  const int found = goods::SeekGoodsByCode(code.c_str());
  if (found == 0 && StockParams.updatePricesOnImport == 'T') {
    if (go_and_lock(g, d4recno(g)) != 0) return;
    // The old CSB price has to be compared before the loop below overwrites it; afterwards the two
    // would always be equal and no card would be marked.
    if (StockParams.markOnChange == 'T' && f4double(goods::G(goods::kCsb)) != f4double(X(ex, "CSB")))
      f4assign_char(goods::G(goods::kZna), goods::kMarker);
    const std::pair<int, const char*> prices[] = {{goods::kCsn, "CSN"}, {goods::kCsb, "CSB"}, {goods::kCbn, "CBN"},
                                                  {goods::kCbb, "CBB"}, {goods::kCcn, "CCN"}, {goods::kCcb, "CCB"}};
    const std::pair<int, int> values[] = {{goods::kWsn, goods::kCsn}, {goods::kWsb, goods::kCsb},
                                          {goods::kWbn, goods::kCbn}, {goods::kWbb, goods::kCbb},
                                          {goods::kWcn, goods::kCcn}, {goods::kWcb, goods::kCcb}};
    for (auto [field, name] : prices) f4assign_double(goods::G(field), f4double(X(ex, name)));
    const double quantity = f4double(goods::G(goods::kIlo));
    // Values follow from the new prices and the quantity already on the card: a price of 2.50 with
    // 4 in stock gives 10.00. The loop must come after the one that assigns the prices.
    for (auto [value, price] : values) f4assign_double(goods::G(value), f4double(goods::G(price)) * quantity);
    f4assign_char(goods::G(goods::kSta), 'A');
    write_and_unlock(g);
  } else if (found > 0 && StockParams.addGoodsOnImport == 'T') {
    // Reached only when the code was not found. The appended card brings the zero quantity and
    // values set by AddExchangeCard, so stock appears on it only through UpdateGoodsQuantity.
    if (AppendCopy(g, ex.table) != 0) return;
    f4assign_char(goods::G(goods::kSta), 'A');
    if (StockParams.markOnChange == 'T') f4assign_char(goods::G(goods::kZna), goods::kMarker);
    set_pass_inf(0, goods::G(goods::kInf));
    d4append(g);
    d4flush(g);
  }
}

// A goods-in document of the same issuing warehouse, number and date is
// there already.
bool AlreadyImported() {
  TableBinding& docs = StockExchangeDocumentsBinding;
  DbfTable* t = DocumentTable(kGoodsInTwin);
  // Leaves the goods-in table on another tag and another record, so ImportLoop calls it before
  // starting its append.
  d4tag_select(t, kGoodsInTwin.documents->tags[kDocumentsByNumber]);
  char key[16];
  // The number is right-aligned to five places to match the tag's key, 42 becoming three blanks
  // and "42". Several documents may share a number, so the loop goes through all of them and
  // compares contractor and date.
  std::snprintf(key, sizeof key, "%5ld", f4long(X(docs, "NUM")));
  for (int rc = d4seek(t, key); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4long(DocumentField(kGoodsInTwin, "NUM")) != f4long(X(docs, "NUM"))) break;
    if (Text(DocumentField(kGoodsInTwin, "KOO")) == Text(X(docs, "KOO")) &&
        std::memcmp(f4ptr(DocumentField(kGoodsInTwin, "DAT")), f4ptr(X(docs, "DAT")), 8) == 0)
      return true;
  }
  return false;
}

// Returns 0 when all documents are read, 1 when the positions table is empty and -1 on an error.
// Documents completed before an error stay in the goods-in tables; repeating the import skips
// those AlreadyImported recognises.
int ImportLoop(const std::string& own, long* count, ExchangeLine line) {
  TableBinding& docs = StockExchangeDocumentsBinding;
  TableBinding& items = StockExchangePositionsBinding;
  DbfTable* t = DocumentTable(kGoodsInTwin);
  DbfTable* p = PositionTable(kGoodsInTwin);
  if (d4top(docs.table) != 0) return -1;
  const int first = d4top(items.table);
  if (first == 3) return 1;
  if (first != 0) return -1;
  // Tested on the first document only, before anything is written; an export puts the same
  // receiver code in every document.
  if (Padded(own, X(docs, "OPI")) != std::string(f4ptr(X(docs, "OPI")), f4len(X(docs, "OPI")))) {
    Uwaga(MSGID(kMsgWrongWarehouse));
    return -1;
  }
  for (;;) {
    const long issued = f4long(X(docs, "REC"));
    // Both tables stand at the start of a document here. A document without positions, or
    // positions belonging to another one, stops the import.
    if (d4eof(items.table) || f4long(X(items, "REK")) != issued) return -1;
    const bool skip = AlreadyImported();
    if (skip) {
      if (line) {
        line(PrintfQStr(MSGID(kMsgAlreadyImported),
                        DocumentNumberFieldText(X(docs, "PRE"), X(docs, "NUM"), X(docs, "POS")),
                        FldFullDateQStr(X(docs, "DAT"))));
      }
    } else {
      // Appended marked: a set that stops midway leaves no complete-looking
      // document with part of its positions.
      if (AppendCopy(t, docs.table) != 0) return -1;
      // The record count grows only with d4append, so count plus one is the number the new record
      // will get: with 120 records REC becomes 121. The lock held by the caller keeps others from
      // appending in between.
      f4assign_long(DocumentField(kGoodsInTwin, "REC"), d4reccount(t) + 1);
      f4assign(DocumentField(kGoodsInTwin, "OPI"), "");
      f4assign_long(DocumentField(kGoodsInTwin, "AKT"), 1);
      set_pass_inf(0, DocumentField(kGoodsInTwin, "INF"));
      if (d4append(t) != 0) return -1;
      d4flush(t);
    }
    const long rec = skip ? 0 : f4long(DocumentField(kGoodsInTwin, "REC"));
    int rc = 0;
    // A skipped document's positions are still stepped over, because the next document expects the
    // positions table to stand on its first one.
    for (; rc == 0 && !d4eof(items.table) && f4long(X(items, "REK")) == issued; rc = d4skip(items.table, 1)) {
      if (skip) continue;
      if (AppendCopy(p, items.table) != 0) return -1;
      // The issuer's record number is replaced by the new document's own, which ties the position
      // to the goods-in document.
      f4assign_long(PositionField(kGoodsInTwin, "REK"), rec);
      f4assign_char(PositionField(kGoodsInTwin, "STP"), 'N');
      set_pass_inf(0, PositionField(kGoodsInTwin, "INF"));
      if (d4append(p) != 0) return -1;
      const std::string code = Text(PositionField(kGoodsInTwin, "KOT"));
      // The card comes before the quantity, so that a card just added here is already there to be
      // booked on.
      UpdateCardFromExchange(code);
      if (StockParams.updateQuantitiesOnImport == 'T' &&
          goods::UpdateGoodsQuantity(code.c_str(), Text(PositionField(kGoodsInTwin, "NA1")).c_str(),
                                     -f4double(PositionField(kGoodsInTwin, "ILO")), 0) == 0) {
        // STP is stored as 'N' with the append and turns to 'T' only once the quantity has been
        // booked, hence the second write. The quantity is passed negated because a positive one
        // lowers the stock.
        f4assign_char(PositionField(kGoodsInTwin, "STP"), 'T');
        d4write(p, d4recno(p));
      }
      d4flush(p);
    }
    if (rc != 0 && rc != 3) return -1;
    if (!skip) {
      // Complete: its totals agree with its positions.
      d4go(t, d4reccount(t));
      // The check works on the current document, so the table was first moved to its last record,
      // the one just appended. If the totals disagree, AKT stays 1 and the import goes on, with
      // the document still counted.
      if (CheckStockDocument(kGoodsInTwin) == 0) {
        f4assign_long(DocumentField(kGoodsInTwin, "AKT"), 0);
        d4write(t, d4recno(t));
        d4flush(t);
      }
      ++*count;
      if (line) line(DocumentLine(*count, docs));
    }
    const int next = d4skip(docs.table, 1);
    if (next == 3 || d4eof(docs.table)) return 0;
    if (next != 0) return -1;
  }
}

}  // namespace

int ExchangeDocumentsTable(int create, const char* folder) {
  return OpenExchange("Q5MAWY  .DBF", "Q5MAEX  .DBF", create, folder, &StockExchangeDocumentsBinding);
}
// Like the documents, positions use the issue layout in both directions; the import copies these
// records whole into the goods-in tables, so the twin layouts have to stay identical.
int ExchangePositionsTable(int create, const char* folder) {
  return OpenExchange("Q5MAWE  .DBF", "Q5EMEX  .DBF", create, folder, &StockExchangePositionsBinding);
}

// The issue documents and positions must already be open, since only the exchange and goods tables
// are opened and closed here. Exchange files are created afresh, replacing those of an earlier
// export in the folder.
int ExportIssueDocumentsTo(const char* folder, const char* from, const char* to, const std::string& receiver,
                           long* count, ExchangeLine line) {
  *count = 0;
  g_from = from;
  g_to = to;
  std::string code = StockParams.warehouseCode;
  // For an all-blank code find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  code.erase(code.find_last_not_of(' ') + 1);
  int rc = -1;
  bool failed = false;
  if (ExchangePositionsTable(1, folder) == 0 && ExchangeDocumentsTable(1, folder) == 0 &&
      goods::OpenInventoryExchangeTable(1, folder) == 0 && OpenGoodsTable(0) == 0) {
    DbfTable* t = DocumentTable(kIssueTwin);
    // Held for the whole loop. When the lock is refused rc keeps its initial -1, and the tables
    // are closed all the same.
    if (set_lock(t, -1) == 0) {
      rc = ExportLoop(code, receiver, count, line);
      d4unlock(t);
    }
  }
  if (GoodsBinding.table) d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  Close(StockExchangeDocumentsBinding, &failed);
  Close(StockExchangePositionsBinding, &failed);
  Close(goods::InventoryExchangeBinding(), &failed);
  // A table that did not close properly may be incomplete on disk, so it overrides even a
  // successful loop.
  return failed ? -1 : rc;
}

// The goods-in documents and positions must be open beforehand. Both are locked before the first
// record is written and released in reverse order; missing either lock gives -1 with nothing
// imported.
int ImportGoodsInDocumentsFrom(const char* folder, long* count, ExchangeLine line) {
  *count = 0;
  std::string own = StockParams.warehouseCode;
  own.erase(own.find_last_not_of(' ') + 1);
  int rc = -1;
  bool failed = false;
  if (ExchangePositionsTable(0, folder) == 0 && ExchangeDocumentsTable(0, folder) == 0 &&
      goods::OpenInventoryExchangeTable(0, folder) == 0 && OpenGoodsTable(0) == 0) {
    DbfTable* t = DocumentTable(kGoodsInTwin);
    DbfTable* p = PositionTable(kGoodsInTwin);
    if (set_lock(t, -1) == 0) {
      if (set_lock(p, -1) == 0) {
        rc = ImportLoop(own, count, line);
        d4unlock(p);
      }
      d4unlock(t);
    }
  }
  if (GoodsBinding.table) d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  Close(StockExchangeDocumentsBinding, &failed);
  Close(StockExchangePositionsBinding, &failed);
  Close(goods::InventoryExchangeBinding(), &failed);
  return failed ? -1 : rc;
}

// ---- the windows -----------------------------------------------------------------------------

namespace {

int g_window = -1, g_row = 0;
void ShowLine(const std::string& text) {
  const int rows = 15;
  // The row after the last one scrolls the window by a line and is written at row 14, so the
  // latest document is always at the bottom.
  if (g_row >= rows) {
    w4scroll(1);
    g_row = rows - 1;
  }
  w4(g_row++, 1, text.c_str());
}

char g_fromDate[9], g_toDate[9], g_receiver[21];

int AskPeriod() {
  std::snprintf(g_toDate, sizeof g_toDate, "%.8s", get_cur_das(0));
  // Keeps the year and month of today's date and sets the day to 01, so the proposed period runs
  // from the start of the month to today.
  std::snprintf(g_fromDate, sizeof g_fromDate, "%.6s01", g_toDate);
  std::memset(g_receiver, ' ', 20);
  g_receiver[20] = '\0';
  const int window = DefineWprowadzWindow(3, 29, 5, 40, "ZA OKRES", nullptr, 0);
  w4activate(window);
  w4(0, 1, "Od dnia - ");
  g4date(0, 12, g_fromDate);
  g4picture("DD-MM/YY");
  w4(1, 1, "Do dnia - ");
  g4date(1, 12, g_toDate);
  g4picture("DD-MM/YY");
  w4(2, 1, "Kod odbiorcy - ");
  g4(2, 17, g_receiver);
  g4width(20, 20);
  g4upper();
  g4call(ContractorCodeKey, 7);
  g4valid(ContractorCodeValid);
  const int key = g4read();
  w4deactivate(window);
  w4close(window);
  return key == kKeyEnter ? 0 : -1;
}

bool Blank(const char* date) { return std::strspn(date, " ") >= 8; }

bool StartConfirmed() { return MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgStart), nullptr) != kKeyEsc; }

// The progress window of an exchange: `run` asks what it needs and runs
// (0 done with `count`, 1 nothing, -1 failed, 2 given up); the count under
// a rule and the operation's message follow.
void ExchangeWindow(int window, int (*run)(const char* folder, long* count), const char* countLabel,
                    unsigned done, unsigned failed) {
  const int previous = w4select(-1);
  g_window = window;
  w4activate(g_window);
  g_row = 0;
  // The buffer is filled by run, which receives it as const and casts that away; this holds only
  // while the array here stays writable and longer than the 58 characters asked for.
  char folder[64] = "";
  long count = 0;
  const int rc = run(folder, &count);
  // The dialogs opened by run may have left another window selected, and the summary belongs in
  // this one. A result of 2 falls through the branches below without a message.
  w4select(g_window);
  if (rc == 0) {
    w4(g_row++, 0, std::string(78, '-').c_str());
    char line[48];
    std::snprintf(line, sizeof line, "%s - %5ld", countLabel, count);
    w4(g_row++, 20, line);
    Uwaga(MSGID(done));
  } else if (rc == 1) {
    Uwaga(MSGID(kMsgNothing));
  } else if (rc < 0) {
    Alarm(MSGID(failed));
  }
  w4deactivate(g_window);
  w4close(g_window);
  g_window = -1;
  w4select(previous);
}

}  // namespace

int ExportIssueDocuments(int) {
  std::string own = StockParams.warehouseCode;
  own.erase(own.find_last_not_of(' ') + 1);
  // The code is needed before anything is asked, because it is what identifies this warehouse to
  // the receiver in each exported document.
  if (own.empty()) {
    Uwaga(MSGID(kMsgNoWarehouseCode));
    return 0;
  }
  // The lambda captures nothing, as ExchangeWindow takes a plain function pointer, so the answers
  // of AskPeriod arrive through the file-level buffers.
  ExchangeWindow(DefineEksportoweWindow(4, 0, 18, 80, "EXPORT-MAGAZYN"), [](const char* folder, long* count) {
    if (AskPeriod() != 0 || Blank(g_fromDate) || Blank(g_toDate)) return 2;
    if (goods::AskFolderPath(1, const_cast<char*>(folder), 58) != 0) return 2;
    if (!StartConfirmed()) return 2;
    std::string receiver = g_receiver;
    receiver.erase(receiver.find_last_not_of(' ') + 1);
    return ExportIssueDocumentsTo(folder, g_fromDate, g_toDate, receiver, count, ShowLine);
  }, "Zapisano dokumentów"_cp, kMsgExportDone, kMsgExportFailed);
  return 0;
}

int ImportGoodsInDocuments(int) {
  ExchangeWindow(DefineAutoModyfikacjaWindow(4, 0, 18, 80, "IMPORT-MAGAZYN"), [](const char* folder, long* count) {
    if (goods::AskFolderPath(0, const_cast<char*>(folder), 58) != 0 || !StartConfirmed()) return 2;
    return ImportGoodsInDocumentsFrom(folder, count, ShowLine);
  }, "Odczytano dokumentów"_cp, kMsgImportDone, kMsgImportFailed);
  return 0;
}
