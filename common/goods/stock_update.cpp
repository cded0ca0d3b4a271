// Quantity and price updates of the goods register (see stock_update.h).
#include "common/goods/stock_update.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_prices.h"
#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/modules.h"
#include "env/screen/glyphs.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace goods {

namespace {

constexpr unsigned kMsgOpenFailed = 20015;      // " Błąd otwarcia spisu ! "
constexpr unsigned kMsgNoGoods = 20035;         // " Brak towaru w spisie ! "
constexpr unsigned kMsgDatabase = 20007;        // " Błąd obsługi bazy ! "
constexpr unsigned kMsgQuantityNotDone = 20120; // "Nie zaktualizowano stanu ilościowego !"
constexpr unsigned kMsgPriceNotDone = 20119;    // "Nie zaktualizowano ceny zakupu !"
constexpr unsigned kMsgContinue = 20042;        // "Czy kontynuować operację ?"
constexpr unsigned kMsgUpdatePrice = 20037;     // "Czy aktualizować cenę  zakupu w spisie ?"
constexpr unsigned kMsgSetSalePrices = 20053;   // "Czy ustalić nowe ceny sprzedaży w spisie ?"
constexpr unsigned kMsgSalePricesKept = 20118;  // "Nie zaktualizowano ceny sprzedaży !"

constexpr char kArrow = static_cast<char>(kScreenArrow);

int g_window = -1;
int g_before = -1;

// The goods table for one call: opened here unless it is open already.
struct GoodsTableForCall {
  bool opened = false;
  bool ok = false;
  // A table the caller has open is given back where it stood.
  int32_t record = 0;
  DbfTag* tag = nullptr;
  GoodsTableForCall() {
    if (DbfTable* t = GoodsBinding.table) {
      ok = true;
      record = d4recno(t);
      tag = d4tag_selected(t);
    } else {
      ok = OpenGoodsTable(0) == 0 && GoodsBinding.table;
      opened = ok;
    }
  }
  ~GoodsTableForCall() {
    DbfTable* t = GoodsBinding.table;
    if (!t) return;
    if (opened) {
      d4close(t);
      return;
    }
    d4tag_select(t, tag);
    if (record > 0 && record <= d4reccount(t)) d4go(t, record);
  }
};

// The changed record written and released; a failed write leaves nothing
// changed in the buffer for a later unlock to write.
bool Written(DbfTable* t) {
  if (write_and_unlock(t) == 0) return true;
  d4changed(t, 0);
  d4unlock(t);
  return false;
}

// The whole code sought: a code is never the beginning of another one.
int SeekWholeCode(const std::string& code) {
  std::string key = code;
  if (DbfField* f = G(kKod); f && key.size() < f4len(f)) key.resize(f4len(f), ' ');
  return SeekGoodsByCode(key.c_str());
}

// The report window, opened or selected, scrolled one line up; the column
// where the next part of the line goes.
int g_col = 0;
void ReportLine(const char* code, const char* name, int reportFlag) {
  if (g_window < 0) {
    g_before = w4select(-1);
    g_window = reportFlag ? DefinePopupWindow(17, 0, 11, 80, "AKTUALIZACJA ILOŚCI"_cp) : w4define(28, 0, 28, 79);
    if (g_window < 0) return;
    if (!reportFlag) w4attribute(178);
    w4activate(g_window);
    w4clear(0);
  }
  w4select(g_window);
  w4scroll(1);
  int last = w4height() - 1;
  if (reportFlag) w4repeat(last, 0, ' ', w4width());
  char text[32];
  std::snprintf(text, sizeof text, "%-9.9s %-20.20s ", code, name);
  w4(last, 0, text);
  g_col = 31;
}

void ReportText(const char* text) {
  if (g_window < 0) return;
  w4select(g_window);
  w4(w4height() - 1, g_col, text);
  g_col += static_cast<int>(std::strlen(text));
}

std::string Number(double value, DbfField* like) {
  char text[40];
  std::snprintf(text, sizeof text, "%*.*f", like ? static_cast<int>(f4len(like)) : 13,
                like ? f4decimals(like) : 4, value);
  return text;
}

std::string Cut70(std::string s) {
  if (s.size() > 70) s.resize(70);
  return s;
}

// A label and its value on one line of at most 70 characters.  (Built piece
// by piece: clang 14 crashes on a code-page literal made a std::string
// inside a longer expression.)
std::string LabelLine(const char* label, const std::string& value) {
  std::string s = label;
  s += value;
  return Cut70(std::move(s));
}

// The error box of a failed position and the question whether to go on.
void CloseReportWindow(int wait, const char* text);

int Failed(unsigned headline, unsigned reason, const char* code, const char* name, double amount, int reportFlag,
           bool skipMissingQuietly, bool waitOnClose) {
  char line[40];
  std::snprintf(line, sizeof line, "%13.4f", amount);
  std::string a = LabelLine("Powód         - "_cp, RcQStr(reason));
  std::string b = LabelLine("Kod           - ", code);
  std::string c = LabelLine("Nazwa         - ", name);
  std::string d = LabelLine("Korekta ilość - "_cp, line);
  MessageWindow(kMwError, MSGID(headline), a.c_str(), b.c_str(), c.c_str(), d.c_str(), nullptr);
  if (skipMissingQuietly && reason == kMsgNoGoods && reportFlag == 0) return 0;
  if (Pytanie(MSGID(kMsgContinue)) == kKeyEsc) {
    CloseReportWindow(waitOnClose ? reportFlag : 0, "Aktualizacja spisu towarów przerwana."_cp);
    return -1;
  }
  return 0;
}

std::string Copy30(const char* code) {
  std::string s = code ? code : "";
  if (s.size() > 30) s.resize(30);
  return s;
}

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The goods record of the code changed for one call: the goods table for
// the call, the code sought; `unchanged` (when given) of the record found
// ends the call before anything is shown.  Then the report line, the
// `label` with the value of `shown`, the record locked and handed to
// `change`, which writes it.  The reason of a failure (a message id), or 0.
template <class Change>
unsigned ChangeGoodsRecord(const std::string& code, const std::string& name, int reportFlag, bool (*unchanged)(),
                           const char* label, int shown, Change change) {
  GoodsTableForCall goods;
  if (!goods.ok) return kMsgOpenFailed;
  DbfTable* t = GoodsBinding.table;
  int found = SeekWholeCode(code);
  if (found == 0 && unchanged && unchanged()) return 0;
  ReportLine(code.c_str(), name.c_str(), reportFlag);
  if (found != 0) return found > 0 ? kMsgNoGoods : kMsgDatabase;
  ReportText((label + Number(f4double(G(shown)), G(shown))).c_str());
  int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return kMsgDatabase;
  return change(t, rec);
}

}  // namespace

int StockUpdateWindowOpen() { return g_window >= 0 ? 1 : 0; }

namespace {

// The information box says how the updates ended and waits for any key
// before the list goes.
void CloseReportWindow(int wait, const char* text) {
  if (g_window < 0) return;
  if (wait) MessageWindow(kMwInfo, text, nullptr);
  w4deactivate(g_window);
  w4close(g_window);
  g_window = -1;
  if (g_before >= 0) w4select(g_before);
  g_before = -1;
}

}  // namespace

void CloseStockUpdateWindow(int wait) { CloseReportWindow(wait, "Aktualizacja spisu towarów zakończona."_cp); }

namespace {
// UpdateGoodsQuantity; `changed` (when given) tells whether the quantity
// was really changed (not skipped).
int ChangeQuantity(const char* codeText, const char* nameText, double change, int reportFlag, bool* changed) {
  if (changed) *changed = false;
  if (change == 0) return 0;
  std::string code = Copy30(codeText);
  std::string name = nameText ? nameText : "";
  if (Blank(code)) return 0;
  unsigned reason = ChangeGoodsRecord(code, name, reportFlag, nullptr, "Ilość: "_cp, kIlo, [&](DbfTable* t, int32_t) {
    double quantity = FldAddDouble(G(kIlo), -change);
    double q = ZerujMinusowe(quantity);
    const int pairs[][2] = {{kWzn, kCzn}, {kWzb, kCzb}, {kWsn, kCsn}, {kWsb, kCsb},
                            {kWbn, kCbn}, {kWbb, kCbb}, {kWcn, kCcn}, {kWcb, kCcb}};
    for (const auto& p : pairs) f4assign_double(G(p[0]), f4double(G(p[1])) * q);
    ReportText((std::string(1, kArrow) + Number(quantity, G(kIlo))).c_str());
    if (StockParams.minimumWarning == 'T' && f4double(G(kIlm)) >= quantity) {
      ReportText(" MINIMUM !");
      beep();
    }
    return Written(t) ? 0u : kMsgDatabase;
  });
  if (reason == 0) {
    if (changed) *changed = true;
    return 0;
  }
  return Failed(kMsgQuantityNotDone, reason, code.c_str(), name.c_str(), change, reportFlag, true, true);
}
}  // namespace

int UpdateGoodsQuantity(const char* codeText, const char* nameText, double change, int reportFlag) {
  return ChangeQuantity(codeText, nameText, change, reportFlag, nullptr);
}

namespace {
// The purchase price the same as the new one: nothing to change.
double g_newPrice = 0;
bool SamePrice() { return ROUND(f4double(G(kCzn)), 4) == ROUND(g_newPrice, 4); }
}  // namespace

int UpdateGoodsPrice(const char* codeText, const char* nameText, double quantity, double newPrice,
                     int reportFlag) {
  std::string code = Copy30(codeText);
  std::string name = nameText ? nameText : "";
  if (Blank(code)) return 0;
  g_newPrice = newPrice;
  unsigned reason = ChangeGoodsRecord(code, name, reportFlag, SamePrice, "Cena  :", kCzn, [&](DbfTable* t, int32_t rec) {
    f4assign_double(G(kCzn), newPrice);
    f4assign_double(G(kCzb), f4double(G(kCzn)) + ProcentKwoty(G(kCzn), G(kVzs)));
    UpdatePurchaseValues();
    ReportText((std::string(1, kArrow) + Number(f4double(G(kCzn)), G(kCzn))).c_str());
    if (Pytanie(MSGID(kMsgUpdatePrice)) == kKeyEsc) {
      // The changed buffer is dropped before the lock goes, so that
      // nothing (an unlock, a move, the close) writes it.
      d4changed(t, 0);
      d4unlock(t);
      d4go(t, rec);
      return 0u;
    }
    if (Pytanie(MSGID(kMsgSetSalePrices)) != kKeyEsc) {
      std::vector<char> copy(d4record(t), d4record(t) + d4record_width(t));
      double oldGross = f4double(G(kCsb));
      if (SetSalePrices() != 0) {
        Uwaga(MSGID(kMsgSalePricesKept));
        std::memcpy(d4record(t), copy.data(), copy.size());
        d4changed(t, 1);
      } else if (StockParams.markOnChange == 'T' && ROUND(f4double(G(kCsb)), 4) != ROUND(oldGross, 4)) {
        f4assign_char(G(kZna), kMarker);
      }
    }
    return Written(t) ? 0u : kMsgDatabase;
  });
  if (reason == 0) return 0;
  return Failed(kMsgPriceNotDone, reason, code.c_str(), name.c_str(), quantity, reportFlag, false, false);
}

int LoggedGoodsQuantity(StockChangeLog* log, int32_t position, const char* code, const char* name, double change,
                        int reportFlag) {
  bool changed = false;
  int rc = ChangeQuantity(code, name, change, reportFlag, &changed);
  if (changed && log) log->done.push_back({position, code ? code : "", name ? name : "", change});
  return rc;
}

void PutStockBack(StockChangeLog* log, const std::function<void(int32_t position)>& restored) {
  if (!log) return;
  for (auto c = log->done.rbegin(); c != log->done.rend(); ++c)
    if (UpdateGoodsQuantity(c->code.c_str(), c->name.c_str(), -c->change, 1) == 0 && restored) restored(c->position);
  log->done.clear();
}

}  // namespace goods
