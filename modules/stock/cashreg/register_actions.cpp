// The goods register's cash-register and collector actions (see
// register_actions.h).
#include "modules/stock/cashreg/register_actions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/wait_message.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/cashreg_options.h"

namespace {

// Numbers of texts in the message table, fetched with MSGID; the quoted text beside a number is
// what the user reads. kMsgSalesValue is a format with one floating-point place, so the caller has
// to pass it exactly one double.
enum : unsigned {
  kMsgReport = 6,            // "Raport."
  kMsgNoRegister = 10,       // "Niewybrana kasa fiskalna."
  kMsgSureUpdate = 12,       // "Czy na pewno aktualizować stan ilościowy spisu o raport kasowy ?"
  kMsgReadPriceList = 13,    // "Czy odczytać cennik z kasy ?"
  kMsgSendPriceList = 14,    // "Czy przesłać cennik spisu do kasy ?"
  kMsgDeletePlu = 15,        // "Czy kasować wskazany PLU w kasie ?"
  kMsgReadReport = 16,       // "Czy pobrać raport o ilości sprzedanych towarów ?"
  kMsgSalesValue = 17,       // "Wartość brutto sprzedaży towarów = %12.2f"
  kMsgAskUpdate = 18,        // "Czy aktualizować stan spisu o raport kasowy ?"
  kMsgUpdated = 19,          // "Spis zaktualizowany."
  kMsgNotUpdated = 20,       // "Spis nie został zaktualizowany."
  kMsgZeroInRegister = 21,   // "Uruchom zerowanie raportu w kasie !"
  kMsgNothingSold = 22,      // "Brak sprzedanych towarów."
  kMsgAskVerify = 23,        // "Czy zweryfikować cennik spisu dla kasy ?"
  kMsgVerified = 24,         // "Weryfikacja zakończona poprawnie."
  kMsgAskZero = 25,          // "Czy na pewno wyzerować ilościowy stan sprzedaży towarów w kasie ?"
  kMsgZeroed = 26,           // "Zerowanie zakończone poprawnie."
  kMsgInactive = 50,         // "Towar ma status nieaktywny."
  kMsgEmptyList = 50005,     // the browse's empty list
};
// Line buffers are declared two bytes larger, 160 in all, so one fgets stores at most 159
// characters and the closing NUL. A longer line would arrive in pieces, each taken as a line of
// its own.
constexpr int kLineRoom = 158;

int Type() { return EnvCurrent()->cashRegisterModel; }
// Models 0 and 1 both count as no register. The user is told here, so a caller just returns.
bool NoRegister() {
  if (Type() > 1) return false;
  Uwaga(MSGID(kMsgNoRegister));
  return true;
}
// Esc is the one answer taken as "no"; whatever other key closes the window counts as consent.
bool Ask(unsigned message) { return MessageWindow(kMwQuestion | kMwYesEsc, MSGID(message), nullptr) != kKeyEsc; }

using goods::G;
// The length comes from f4len because a field's bytes in the record buffer are not NUL-terminated.
// The result keeps the field's full width, trailing blanks included, so it can be used as a seek
// key as it stands.
std::string Text(DbfField* f) { return std::string(f4ptr(f), static_cast<std::size_t>(f4len(f))); }

// The goods under the record buffer as the operations take it.
struct CurrentGoods {
  // These strings own the bytes that g.code and g.name point to. The object must outlive the
  // register call it is passed to, and a copy's pointers would still refer to the strings of the
  // original.
  std::string code, name;
  RegisterGoods g;
  // Everything is taken from the current record at this moment, so build it after moving to the
  // goods and before a call that may move the table.
  CurrentGoods() {
    code = Text(G(goods::kKod));
    name = Text(G(goods::kNa1));
    g.group = static_cast<int>(f4long(G(goods::kDzi)));
    g.code = code.c_str();
    g.codeLen = static_cast<int>(code.size());
    g.name = name.c_str();
    g.nameLen = static_cast<int>(name.size());
    DbfField* price = G(goods::kCsb);
    // The field's width and decimals travel with the price, as the number alone does not tell how
    // it is laid out in the table.
    g.price = f4double(price);
    g.priceLen = static_cast<int>(f4len(price));
    g.priceDecimals = f4decimals(price);
    g.vat = static_cast<int>(f4long(G(goods::kVst)));
    g.date = get_cur_das(0);
    g.recno = d4recno(GoodsBinding.table);
  }
};

bool Active() { return f4ptr(G(goods::kSta))[0] == 'A'; }

// The goods the register shows, scanned with the table locked; the list
// redrawn afterwards on the goods where the scan stopped.
class GoodsScan {
 public:
  // The scan takes over the filter of the list on screen, so an action covers the goods the user
  // sees. A missing table gives -1: nothing is locked and Next() returns false at once.
  GoodsScan() {
    BrowseDefinition* b = CurrentBrowse();
    DbfTable* t = GoodsBinding.table;
    const int rc = t ? InitDbScan(&scan_, t, b ? b->filter : nullptr, b ? b->filterValue : 0, kScanLock | kScanTop) : -1;
    ok_ = rc == 0;
    // A result of 1 still has to be unlocked although there is no goods to visit, so the lock is
    // remembered apart from ok_.
    locked_ = rc == 0 || rc == 1;
  }
  // The lock is held until the object goes out of scope, which lets an action write to the goods
  // after its loop has ended. The unlock comes before the redraw. Record 0 is passed after a
  // complete scan, otherwise the record where the scan stopped.
  ~GoodsScan() {
    if (locked_) DbScan(&scan_, kScanUnlock);
    browse_call(0, done_ || !GoodsBinding.table ? 0 : d4recno(GoodsBinding.table));
  }
  bool ok() const { return ok_; }
  // The next accepted goods; false at the end (the whole list done).
  bool Next() {
    // InitDbScan with kScanTop has already placed the table on the first accepted goods, so the
    // first call must not skip or that goods would be left out. When the start failed, done_ stays
    // false and Done() does not report a completed scan.
    if (first_) {
      first_ = false;
      return ok_;
    }
    if (x4skip(&scan_, 1) != 0 || d4eof(GoodsBinding.table)) {
      done_ = true;
      return false;
    }
    return true;
  }
  void StoppedHere() { done_ = false; }
  bool Done() const { return done_; }

 private:
  TableScan scan_{};
  bool ok_ = false, locked_ = false, first_ = true, done_ = false;
};

// The eight stock values of the goods: each price times q.
void SetStockValues(double q) {
  using namespace goods;
  // Pairs of value field and price field. With q = 10 and a price of 2.50 the value stored is
  // 25.00. The record buffer alone is changed; the caller writes it.
  static const int kPairs[8][2] = {{kWzn, kCzn}, {kWzb, kCzb}, {kWsn, kCsn}, {kWsb, kCsb},
                                   {kWbn, kCbn}, {kWbb, kCbb}, {kWcn, kCcn}, {kWcb, kCcb}};
  for (const auto& p : kPairs) f4assign_double(G(p[0]), q * f4double(G(p[1])));
}

// ---- the work table and its list -------------------------------------------------------

DbfField* W(const char* name) { return BoundField(&GoodsWorkBinding, name); }

// The order matters: the files are reserved before the table is created in them. A failure may
// leave part of this done, so callers run DropWorkTable() after a failure too.
bool OpenWorkTable() { return ReserveGoodsWorkFiles() == 0 && CreateGoodsWorkTable() == 0 && GoodsWorkBinding.table; }
// Can be called with no table open. The table is closed before its files are deleted, and the
// cleared pointer keeps a second call from closing it again.
void DropWorkTable() {
  if (GoodsWorkBinding.table) d4close(GoodsWorkBinding.table);
  GoodsWorkBinding.table = nullptr;
  DeleteGoodsWorkFiles();
}

// The new record is started and blanked before the fields are set, so nothing of the previous row
// is carried over; d4append then stores it. False means the row was not added.
bool AddWorkRow(const std::string& code, const std::string& name, double quantity, double value) {
  DbfTable* w = GoodsWorkBinding.table;
  if (d4append_start(w, 0) != 0) return false;
  d4blank(w);
  f4assign(W("KOD"), code.c_str());
  f4assign(W("NA1"), name.c_str());
  f4assign_double(W("ILO"), quantity);
  f4assign_double(W("WSB"), value);
  return d4append(w) == 0;
}

// The work table's rows to look through, print and delete.
int WorkTableWindow() {
  // Both callers show the window before they ask whether to change the stock, so the user decides
  // after seeing the rows.
  DbfTable* w = GoodsWorkBinding.table;
  ScrollColumn columns[5];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(BoundFieldSlot(&GoodsWorkBinding, "KOD"), 0, "kod");
  if (ScrollColumn* c = DefineScrollColumn(BoundFieldSlot(&GoodsWorkBinding, "NA1"), 0, "nazwa")) c->width = 30;
  DefineScrollColumn(BoundFieldSlot(&GoodsWorkBinding, "ILO"), 0, "ilość"_cp);
  DefineScrollColumn(BoundFieldSlot(&GoodsWorkBinding, "WSB"), 0, "wartość"_cp);
  TabuColumn tabu[5];
  ResetTabuDefinition(tabu, sizeof tabu);
  // Four columns of the printout side by side.
  DefineTabuColumn("kod", "towaru", BoundFieldSlot(&GoodsWorkBinding, "KOD"), 0, 1);
  DefineTabuColumn("nazwa", "towaru", BoundFieldSlot(&GoodsWorkBinding, "NA1"), 0, 2);
  DefineTabuColumn("ilość"_cp, nullptr, BoundFieldSlot(&GoodsWorkBinding, "ILO"), 0, 3);
  DefineTabuColumn("wartość"_cp, "brutto", BoundFieldSlot(&GoodsWorkBinding, "WSB"), 0, 4);
  // The selected window is remembered because defining the menu changes the selection; it is
  // selected again at the end.
  const int window = w4select(-1);
  const int menu = DefineMenuWindow();
  if (menu < 0) return 0;
  MenuDefineItem(" Drukuj ", 7533, 'd', 0, browse_drukuj, nullptr);
  MenuDefineItem(" Usuń "_cp, 7534, 'u', 1, browse_skasuj, nullptr);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, w, GoodsWorkBinding.tags[0], columns, menu) == 0) {
    b->title = MSGID(kMsgReport);
    b->printTitle = MSGID(kMsgReport);
    // The browse keeps a pointer to the local array, so it has to be freed before this function
    // returns.
    b->tabuColumns = tabu;
    zrob_browse(16, 0, 0);
    free_browse(&b);
  }
  w4close(menu);
  w4select(window);
  return 0;
}

// ---- the price list read from the register -------------------------------------------------

// The fields of a price-list line (TAB, newline or the end end a field).
std::vector<std::string> LineFields(const char* line) {
  // An empty field before a TAB is kept, so later fields do not shift; an empty one at the end of
  // the line is dropped. "5\t\t2\n" gives "5", "" and "2", while "5\t\n" gives just "5".
  std::vector<std::string> fields;
  std::string current;
  bool any = false;
  for (const char* p = line;; ++p) {
    if (*p == '\t' || *p == '\n' || *p == '\r' || *p == '\0') {
      if (any || *p == '\t') fields.push_back(current);
      current.clear();
      any = false;
      if (*p != '\t') break;
    } else {
      current += *p;
      any = true;
    }
  }
  return fields;
}

// Reached when the goods table is empty. The register's list goes to cennik.cen first and is
// imported from there, so a transfer that breaks off adds no goods.
int ReadRegisterPriceList() {
  if (!Ask(kMsgReadPriceList)) return 0;
  DbfTable* t = GoodsBinding.table;
  // The lock is taken before the register is contacted; if it is refused, no transfer is started.
  if (set_lock(t, -1) != 0) return 0;
  const std::string path = RegisterDataFile("cennik.cen");
  // Opened for writing and reading, as the same stream is filled by the driver and then read back
  // by the import.
  std::FILE* file = std::fopen(path.c_str(), "w+");
  if (file) {
    WaitMessage shown("Odczyt", nullptr, true, false);
    const int read = OpenRegisterTransfer() == 0 ? kasfis_cennik_odczyt(file) : -1;
    CloseRegisterTransfer();
    shown.Close();
    if (read == 0) ImportPriceListFile(file);
    std::fclose(file);
  }
  d4unlock(t);
  browse_call(0, 0);
  return 0;
}

}  // namespace

// Appends one goods per line. The fields are code, name, VAT kind, gross price and group,
// separated by TABs. It returns -1 at the first bad line or failed append, and goods appended
// before that stay in the table. It takes no lock itself; ReadRegisterPriceList() holds one around
// the call.
int ImportPriceListFile(std::FILE* file) {
  // The stream was just written, and C requires a repositioning between writing and reading; this
  // also returns to the first line.
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    ErrLogMessage(kLogError | kLogErrno | kLogFormat, 141, " %d", errno);
    return -1;
  }
  WaitMessage shown("Aktualizacja", nullptr, true, false);
  DbfTable* t = GoodsBinding.table;
  using namespace goods;
  char line[kLineRoom + 2];
  while (std::fgets(line, sizeof line, file)) {
    const std::vector<std::string> f = LineFields(line);
    if (f.size() < 5) {
      ErrLogMessage(kLogError | kLogText, 142, line);
      return -1;
    }
    if (d4append_start(t, 0) != 0) return -1;
    d4blank(t);
    std::string code = f[0];
    // A code may arrive right-aligned in a blank-padded field; the leading blanks go so that it is
    // stored from the left. A code of blanks alone becomes empty.
    code.erase(0, code.find_first_not_of(' '));
    f4assign(G(kKod), code.c_str());
    f4assign(G(kNa1), f[1].c_str());
    f4assign_long(G(kDzi), std::atol(f[4].c_str()));
    f4assign_double(G(kIlo), 0);
    for (int n : {kNas, kTyz, kTyk, kTyp}) f4assign(G(n), "1");
    const bool margins = StockParams.priceFromMargin != 'N';
    f4assign_double(G(kMra), margins ? StockParams.marginA : 0);
    f4assign_double(G(kMrb), margins ? StockParams.marginB : 0);
    f4assign_double(G(kMrc), margins ? StockParams.marginC : 0);
    f4assign(G(kTrc), "N");
    f4assign(G(kSta), "A");
    // The kind is taken from the field's first character, and an empty field counts as kind 1.
    int kind = f[2].empty() ? 1 : f[2][0] - '0';
    double rate = 0;
    // Some kinds take their rate from the VAT table, others are stored with rate 0. Anything not
    // listed is turned into kind 1, so the kind and the rate written below agree.
    switch (kind) {
      case 2: case 8: case 9: rate = VatRateOfKind(kind); break;
      case 3: case 4: case 5: case 7: case 13: rate = 0; break;
      default: kind = 1; rate = VatRateOfKind(1);
    }
    f4assign_long(G(kVzt), kind);
    f4assign_long(G(kVst), kind);
    f4assign_double(G(kVzs), rate);
    f4assign_double(G(kVss), rate);
    f4assign_long(G(kRyt), 3);
    f4assign_long(G(kRty), 1);
    const double gross = std::atof(f[3].c_str());
    f4assign_double(G(kCsb), gross);
    // The register gives the gross price; the net one is worked out from it. At a rate of 23,
    // 123.00 gross gives 123 * 100 / 123 = 100.00 net.
    f4assign_double(G(kCsn), gross * 100 / (rate + 100));
    if (d4append(t) != 0) return -1;
  }
  d4flush(t);
  // fgets returns null both at the end and on a read error, so the two are told apart here.
  if (std::ferror(file)) {
    ErrLogMessage(kLogError | kLogErrno | kLogFormat, 141, " %d", errno);
    return -1;
  }
  return 0;
}

// Subtracts the sales in the work table from the stock. Returns 0 when the update is done, -1 when
// a code is missing, the user declines or a write fails. It does not lock the goods;
// CashReportAction() calls it while its scan still holds them.
int UpdateStockFromReport() {
  DbfTable* w = GoodsWorkBinding.table;
  DbfTable* t = GoodsBinding.table;
  if (!w || !t) return -1;
  WaitMessage shown("Weryfikacja", nullptr, true, true);
  // A first pass only looks the codes up. One that cannot be found ends the update before a single
  // goods has been changed.
  for (int rc = d4top(w); rc == 0 && !d4eof(w); rc = d4skip(w, 1))
    if (goods::SeekGoodsByCode(Text(W("KOD")).c_str()) != 0) return -1;
  shown.Close();
  if (!Ask(kMsgSureUpdate)) return -1;
  WaitMessage updating("Aktualizacja", nullptr, true, false);
  for (int rc = d4top(w); rc == 0 && !d4eof(w); rc = d4skip(w, 1)) {
    if (goods::SeekGoodsByCode(Text(W("KOD")).c_str()) != 0) return -1;
    // Stock may go below zero, but the values are then set to 0. With 3 in stock and 5 sold, -2 is
    // stored as the quantity and the eight values become 0.
    const double left = f4double(G(goods::kIlo)) - f4double(W("ILO"));
    f4assign_double(G(goods::kIlo), left);
    SetStockValues(left > 0 ? left : 0);
    if (d4write(t, d4recno(t)) != 0) return -1;
  }
  d4flush(t);
  return 0;
}

// One action for both directions: an empty goods table is filled from the register, a filled one
// is sent to it.
int CashPriceListAction(int) {
  if (NoRegister()) return 0;
  DbfTable* t = GoodsBinding.table;
  if (!t) return 0;
  if (d4reccount(t) == 0) return ReadRegisterPriceList();
  if (!Ask(kMsgSendPriceList)) return 0;
  LoadCashRegisterParamsFile();
  RegisterPriceOnly() = -1;
  GoodsScan scan;
  if (OpenRegisterTransfer() == 0 && KFOpenSendTowar() == 0) {
    while (scan.Next()) {
      // Inactive goods are passed over, not sent.
      if (!Active()) continue;
      CurrentGoods goods;
      // A negative result alone ends the sending; the list is then redrawn on the goods that
      // failed.
      if (KFSendTow(goods.g) < 0) {
        scan.StoppedHere();
        break;
      }
    }
    // Called only when KFOpenSendTowar() succeeded, whereas the transfer itself is closed in
    // either case.
    KFCloseSendTowar();
  }
  CloseRegisterTransfer();
  return 0;
}

int CashReportAction(int) {
  if (NoRegister() || !Ask(kMsgReadReport)) return 0;
  LoadCashRegisterParamsFile();
  // Lives to the end of the function on purpose: its lock also covers the stock update made after
  // the register has been closed.
  GoodsScan scan;
  if (!OpenWorkTable()) {
    DropWorkTable();
    return 0;
  }
  double total = 0;
  // whole says the report was read without a failure, sold that some quantity was not zero. An
  // incomplete report is neither shown nor used for the stock.
  bool sold = false, whole = false;
  if (OpenRegisterTransfer() == 0 && KFOpenRaport() == 0) {
    whole = true;
    while (scan.Next()) {
      if (!Active()) continue;
      CurrentGoods goods;
      double quantity = 0, value = 0;
      if (KFRapTow(goods.g, &quantity, &value) != 0) {
        whole = false;
        scan.StoppedHere();
        break;
      }
      // Goods without sales get no row, so the later update does not touch them.
      if (quantity == 0 && value == 0) continue;
      if (!AddWorkRow(goods.code, goods.name, quantity, value)) {
        whole = false;
        scan.StoppedHere();
        break;
      }
      total += value;
      sold = sold || quantity != 0;
    }
  }
  KFCloseRaport();
  CloseRegisterTransfer();
  if (whole) {
    if (!sold) {
      Uwaga(MSGID(kMsgNothingSold));
    } else {
      Informacja(PrintfQStr(MSGID(kMsgSalesValue), total));
      WorkTableWindow();
      if (Ask(kMsgAskUpdate)) {
        DbfTable* t = GoodsBinding.table;
        // The update seeks goods by code, which can change the selected tag, so the list's own
        // order is put back afterwards.
        DbfTag* before = d4tag_selected(t);
        const int rc = UpdateStockFromReport();
        d4tag_select(t, before);
        if (rc == 0)
          MessageWindow(kMwWarning | kMwNoPrompt, MSGID(kMsgUpdated), MSGID(kMsgZeroInRegister), nullptr);
        else
          Alarm(MSGID(kMsgNotUpdated));
      }
    }
  }
  DropWorkTable();
  return 0;
}

// Clears the sales counters in the register; the goods table is not written. The closing message
// appears only on success.
int CashZeroingAction(int) {
  if (NoRegister() || !Ask(kMsgAskZero)) return 0;
  LoadCashRegisterParamsFile();
  const int rc = OpenRegisterTransfer() == 0 ? KFZerowanie(get_cur_das(0)) : -1;
  CloseRegisterTransfer();
  if (rc == 0) Uwaga(MSGID(kMsgZeroed));
  return 0;
}

// Stops at the first goods that does not pass and leaves the list on it. The message of success
// needs a scan that reached the end of the list.
int CashVerifyAction(int) {
  if (NoRegister() || !Ask(kMsgAskVerify)) return 0;
  LoadCashRegisterParamsFile();
  GoodsScan scan;
  while (scan.Next()) {
    if (!Active()) continue;
    CurrentGoods goods;
    if (KFCheckTow(goods.g) != 0) {
      scan.StoppedHere();
      break;
    }
  }
  if (scan.Done()) Uwaga(MSGID(kMsgVerified));
  return 0;
}

// The goods record is not removed: after the register has dropped the goods, the record is marked
// inactive, and the other actions then pass over it.
int CashDeleteAction(int) {
  DbfTable* t = GoodsBinding.table;
  BrowseDefinition* b = CurrentBrowse();
  if (!t || (b && b->empty) || d4reccount(t) == 0) {
    Uwaga(MSGID(kMsgEmptyList));
    return 0;
  }
  if (NoRegister()) return 0;
  if (!Active()) {
    Uwaga(MSGID(kMsgInactive));
    return 0;
  }
  if (!Ask(kMsgDeletePlu)) return 0;
  LoadCashRegisterParamsFile();
  // The record number is kept because the table may stand elsewhere after the register call; the
  // mark and the redraw must concern the goods the user chose.
  const int32_t rec = d4recno(t);
  if (set_lock(t, -1) != 0) return 0;
  if (OpenRegisterTransfer() == 0) {
    CurrentGoods goods;
    // The register goes first. If it refuses, the goods stays active and the two still agree.
    if (KFDelete(goods.g) == 0) {
      d4go(t, rec);
      f4assign(G(goods::kSta), "N");
      d4write(t, rec);
    }
  }
  CloseRegisterTransfer();
  d4unlock(t);
  browse_call(0, rec);
  return 0;
}

int CashOptionsAction(int) { return CashRegisterOptionsWindow(); }

// ---- the data collector ------------------------------------------------------------------

namespace {

enum : unsigned {
  kMsgBadInput = 11,        // "Błąd zbioru wejściowego !"
  kMsgAskZeroStock = 27,    // "Czy na pewno zerować stan ilościowy spisu ?"
  kMsgAskArchive = 28,      // "Czy archiwować zbiór inwentaryzacyjny ?"
  kMsgNoInventory = 29,     // "Brak zbiorów inwentaryzacyjnych."
  kMsgAskAddInventory = 30, // "Czy na pewno aktualizować stan ilościowy spisu ?"
  kMsgEndedBadly = 20208,   // "Zakończono błędnie !"
};

// The collector's folder: the option's folder (under the data root when it
// is not absolute), the data root when the option is blank; made when
// missing.  Empty when it cannot be made.
std::string CollectorFolder() {
  // Trailing blanks are cut; for an option of blanks alone find_last_not_of gives npos, npos + 1
  // is 0, and the whole text is erased.
  std::string folder = StockParams.collectorDir;
  folder.erase(folder.find_last_not_of(' ') + 1);
  for (char& c : folder)
    if (c == '\\') c = '/';
  const std::string root = RegisterDataFile("");
  if (folder.empty()) return root;
  if (folder[0] != '/') folder = root + folder;
  // Callers append a file name directly, so the path has to end with a slash. An option "inw"
  // becomes the data root followed by "inw/".
  if (folder.back() != '/') folder += '/';
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Judged by whether the folder exists now, not by the result of create_directories, which is
  // false for a folder that was already there.
  return std::filesystem::is_directory(folder, error) ? folder : std::string();
}

// Tells the user itself. Records may exist while the list's filter shows none, so both the table's
// count and the list's own flag are checked.
bool ListEmpty() {
  DbfTable* t = GoodsBinding.table;
  BrowseDefinition* b = CurrentBrowse();
  if (t && d4reccount(t) > 0 && !(b && b->empty)) return false;
  Uwaga(MSGID(kMsgEmptyList));
  return true;
}

// The goods table locked whole for the writing part of an action, another
// station's hold awaited (Esc gives up before anything is written).
class WholeTableLock {
 public:
  // A null table gives a lock that is not ok; the destructor unlocks only what was really locked.
  explicit WholeTableLock(DbfTable* t) : t_(t), ok_(t && set_lock(t, -1) == 0) {}
  ~WholeTableLock() {
    if (ok_) d4unlock(t_);
  }
  bool ok() const { return ok_; }

 private:
  DbfTable* t_;
  bool ok_;
};

// The inventory file chosen among the "*.inw" of the folder, "" for none.
std::string ChooseInventoryFile(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With an error code passed, a folder that cannot be opened yields no entries instead of an
  // exception, and the user is told there are no files.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // At least one character before the extension and at most eight: "a.inw" has 5 characters,
    // "remazero.inw" exactly 12.
    if (name.size() > 4 && name.size() <= 12 && entry.is_regular_file(error)) {
      std::string ext = name.substr(name.size() - 4);
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ext == ".inw") names.push_back(name);
    }
  }
  if (names.empty()) {
    Uwaga(MSGID(kMsgNoInventory));
    return "";
  }
  // The menu gets bare pointers into pattern and names, so neither may change until it returns.
  // The first item is a blank pattern and a null ends the list; choice 1 is therefore names[0].
  std::vector<const char*> items;
  std::size_t width = 12;
  std::string pattern(width, ' ');
  items.push_back(pattern.c_str());
  for (const std::string& n : names) items.push_back(n.c_str());
  items.push_back(nullptr);
  const int chosen = get_menu_function(nullptr, items.data(), 1, -1, -1);
  return chosen >= 1 && chosen <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(chosen - 1)] : "";
}

}  // namespace

// Saves the quantities of the listed goods to a file, then zeroes them. The file has the form
// CollectorUpdateAction() reads and a name its menu accepts, so the old quantities can be added
// back from it.
int CollectorZeroingAction(int) {
  if (ListEmpty() || !Ask(kMsgAskZeroStock)) return 0;
  DbfTable* t = GoodsBinding.table;
  const std::string folder = CollectorFolder();
  bool failed = folder.empty();
  if (!failed) {
    // The lock lives in this inner block, so the table is free again before a message waits for
    // the user.
    WholeTableLock lock(t);
    if (!lock.ok()) return browse_call(0, 0) == 0 ? 0 : 0;
    // A file left by an earlier zeroing is replaced.
    std::FILE* out = std::fopen((folder + "remazero.inw").c_str(), "w");
    failed = out == nullptr;
    if (out) {
      WaitMessage shown("Zerowanie", nullptr, true, false);
      BrowseDefinition* b = CurrentBrowse();
      TableScan scan{};
      int rc = InitDbScan(&scan, t, b ? b->filter : nullptr, b ? b->filterValue : 0, kScanTop);
      for (; rc == 0 && !d4eof(t); rc = x4skip(&scan, 1)) {
        // The old quantity is written out before the record is changed; if that fails, this goods
        // keeps its stock.
        if (std::fprintf(out, "%s,%s\n", Text(G(goods::kKod)).c_str(), Text(G(goods::kIlo)).c_str()) < 0) {
          failed = true;
          break;
        }
        f4assign_double(G(goods::kIlo), 0);
        SetStockValues(0);
        if (d4write(t, d4recno(t)) != 0) {
          failed = true;
          break;
        }
      }
      if (rc != 0 && rc != 1 && !d4eof(t)) failed = true;
      d4flush(t);
      // Output is buffered, so a full disk may show up only when the file is closed; that counts
      // as a failure as well.
      if (std::fclose(out) != 0) failed = true;
    }
  }
  if (failed) Alarm(MSGID(kMsgEndedBadly));
  browse_call(0, 0);
  return 0;
}

// Adds the quantities of a chosen file to the stock. The lines go to the work table first, the
// user looks through them, and the goods are written only after a second question.
int CollectorUpdateAction(int) {
  if (ListEmpty()) return 0;
  const std::string folder = CollectorFolder();
  if (folder.empty()) return 0;
  const std::string name = ChooseInventoryFile(folder);
  if (name.empty()) return 0;
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgAskAddInventory), name.c_str(), nullptr) == kKeyEsc) return 0;
  DbfTable* t = GoodsBinding.table;
  const std::string path = folder + name;
  std::FILE* in = std::fopen(path.c_str(), "r+");
  bool ok = in != nullptr && OpenWorkTable();
  if (ok) {
    WaitMessage shown("Odczyt stanów"_cp, nullptr, true, false);
    const int width = static_cast<int>(f4len(G(goods::kKod)));
    char line[kLineRoom + 2];
    while (ok && std::fgets(line, sizeof line, in)) {
      // A line is a code, a comma and a quantity: "123,5.000" gives code "123" and 5. A line
      // without a comma ends the reading as failed.
      const char* comma = std::strchr(line, ',');
      if (!comma) {
        ok = false;
        break;
      }
      std::string key(line, static_cast<std::size_t>(comma - line));
      // Padded or cut to the width of the code field, so it matches the stored codes, which are
      // blank-filled.
      key.resize(static_cast<std::size_t>(width), ' ');
      const double quantity = std::atof(comma + 1);
      const int found = goods::SeekGoodsByCode(key.c_str());
      // A negative result is a failure of the search. A positive one means the code is not in the
      // table: its row is still shown, with a notice for a name and value 0.
      if (found < 0) {
        ok = false;
        break;
      }
      const std::string goodsName = found == 0 ? Text(G(goods::kNa1)) : std::string("BRAK KODU W SPISIE !");
      const double price = found == 0 ? f4double(G(goods::kCzn)) : 0;
      ok = AddWorkRow(key, goodsName, quantity, quantity * price);
    }
    if (ok && std::ferror(in)) {
      Uwaga(MSGID(kMsgBadInput));
      ok = false;
    }
  }
  if (ok) {
    WorkTableWindow();
    ok = Ask(kMsgSureUpdate);
  }
  if (ok) {
    // Taken only now, so other stations are not held up while the user looks through the rows.
    WholeTableLock lock(t);
    ok = lock.ok();
    WaitMessage shown("Aktualizacja", nullptr, true, false);
    DbfTable* w = GoodsWorkBinding.table;
    for (int rc = d4top(w); ok && rc == 0 && !d4eof(w); rc = d4skip(w, 1)) {
      // Codes not found are skipped here; the loop still moves on to the next row.
      if (goods::SeekGoodsByCode(Text(W("KOD")).c_str()) != 0) continue;
      // The quantity is added, not set, so a code that occurs in two lines with 2 and 3 raises the
      // stock by 5.
      FldAddDouble(G(goods::kIlo), f4double(W("ILO")));
      const double now = f4double(G(goods::kIlo));
      SetStockValues(now > 0 ? now : 0);
      if (d4write(t, d4recno(t)) != 0) ok = false;
    }
    d4flush(t);
  }
  DropWorkTable();
  // The file is closed before the rename below.
  if (in) std::fclose(in);
  if (!ok) {
    Alarm(MSGID(kMsgEndedBadly));
  } else if (Ask(kMsgAskArchive)) {
    // The new extension takes the file out of the menu, so it is not offered for adding a second
    // time: "stany.inw" becomes "STANY.INX".
    std::string archived = name.substr(0, name.size() - 4) + ".inx";
    for (char& c : archived) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::error_code error;
    std::filesystem::rename(path, folder + archived, error);
  }
  browse_call(0, 0);
  return 0;
}
