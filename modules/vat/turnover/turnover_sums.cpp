// The sums of the turnover lists (see turnover_sums.h).
#include "modules/vat/turnover/turnover_sums.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/qstr.h"
#include "modules/vat/views/currency_views.h"

namespace {

// Adds up turnover per contractor, goods item or service by walking the caller's relation and
// adding each record to its card in a work table. For each record the pass seeks the card by code,
// has a turnover function convert the amounts at the record's own rate, and writes the card back.
// The work tables must therefore be open and filled with cards before a pass starts. Records
// without a matching card are skipped and don't stop the pass, while a failed move or write ends
// it with -1.
constexpr unsigned kMsgNoContractor = 106;  // "Brak kontrahenta w kartotece !"
constexpr unsigned kMsgNoGoods = 20035;     // " Brak towaru w spisie ! "

double R(double x) { return ROUND(x, 2); }

// A field the table lacks counts as 0.
double Number(DbfTable* t, const char* name) {
  DbfField* f = d4field(t, name);
  return f ? f4double(f) : 0.0;
}
int Kind(DbfTable* t) {
  DbfField* f = d4field(t, "TYV");
  return f ? f4int(f) : 0;
}
double Rate(DbfTable* t, int view) { return CurrencyViewRate(view, d4field(t, "KVA"), d4field(t, "KKS")); }
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Kinds 3 and 4 are missing because the caller reads them from the correction fields. Kind 9
// counts in DocumentTurnover but not here.
bool SalesCounts(int kind, int proForma) {
  return kind == 1 || kind == 2 || kind == 5 || kind == 7 || kind == 8 || (kind == 6 && proForma);
}
// Kind 6 counts unconditionally in purchases, whereas SalesCounts takes it only with proForma set.
bool PurchaseBasic(int kind) { return kind == 1 || kind == 2 || kind == 5 || kind == 6; }

// Seeks the code (padded to the field) on the work table's KOD tag.
bool SeekWork(TableBinding* work, DbfTag* tag, const std::string& code, int width) {
  // The key is cut or padded to the field width and put in upper case to match the tag: with width
  // 6, "ab12" is sought as "AB12  ". A hit leaves the card as the current record, which
  // AddAndWrite relies on.
  std::string key = code.substr(0, static_cast<std::size_t>(width));
  key.resize(static_cast<std::size_t>(width), ' ');
  for (char& c : key) c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
  d4tag_select(work->table, tag);
  return d4seek(work->table, key.c_str()) == 0;
}

// Adds the amounts to the work record's fields and writes it.
bool AddAndWrite(DbfTable* work, std::initializer_list<std::pair<const char*, double>> adds) {
  // Works on the current record, so a successful SeekWork must come directly before. Names the
  // table lacks are passed over.
  for (const auto& [name, value] : adds)
    if (DbfField* f = d4field(work, name)) f4assign_double(f, R(f4double(f) + value));
  return d4write(work, d4recno(work)) == 0;
}

// The walk over the caller's relation: `each` for every accepted record,
// false from it ends the pass with an error.
template <typename Each>
int Walk(TableScan* relation, Each each) {
  // The moves return 0 on a record and 3 past the last one. An empty relation is thus a success
  // with nothing added; other codes end in -1.
  if (!relation || !relation->table) return -1;
  int rc = x4top(relation);
  if (rc == 3) return 0;
  for (; rc == 0; rc = x4skip(relation, 1))
    if (!each()) return -1;
  return rc == 3 ? 0 : -1;
}

}  // namespace

TurnoverAmounts DocumentTurnover(DbfTable* t, int sales, int view) {
  TurnoverAmounts a;
  const int kind = Kind(t);
  const double r = Rate(t, view);
  const bool basic = sales ? kind == 1 || kind == 2 || kind == 5 || kind == 7 || kind == 8 || kind == 9
                           : PurchaseBasic(kind);
  if (basic) {
    // Each amount is converted and rounded by itself, so gross needn't equal net plus VAT: 10.01,
    // 2.30 and 12.31 at 4.31 give 43.14, 9.91 and 53.06, though the first two add up to 53.05.
    a = {R(Number(t, "NET") * r), R(Number(t, "VAT") * r), R(Number(t, "BRU") * r)};
  } else if (kind == 3 || kind == 4) {
    const double krn = Number(t, "KRN"), krv = Number(t, "KRV");
    // KVO enters only the gross of a purchase correction; the VAT returned stays KRV alone.
    const double gross = sales ? krn + krv : krn + krv + Number(t, "KVO");
    a = {R(krn * r), R(krv * r), R(gross * r)};
  }
  return a;
}

PositionTurnover GoodsPositionTurnover(DbfTable* p, int sales, int view, int proForma) {
  PositionTurnover a;
  const int kind = Kind(p);
  const double r = Rate(p, view);
  if (sales) {
    if (SalesCounts(kind, proForma)) {
      a = {true, Number(p, "ILO"), R(Number(p, "WNE") * r), R(Number(p, "WAB") * r)};
    } else if (kind == 3 || kind == 4) {
      const double krn = Number(p, "KRN");
      a = {true, Number(p, "ILK"), R(krn * r), R((krn + Number(p, "KRV")) * r)};
    }
    return a;
  }
  // The question takes no position, so the purchase item table must stand on the very record
  // passed in.
  const double d = PurchaseItemHalfDeductible() ? 2 : 1;
  // In purchases every kind is counted: what PurchaseBasic doesn't accept goes through the
  // correction fields below.
  a.counted = true;
  a.quantity = Number(p, kind == 3 || kind == 4 ? "ILK" : "ILO");
  if (PurchaseBasic(kind)) {
    // The book view adds the converted VAT to the converted net; each
    // amount is converted once.
    const double v = R((Number(p, "WAV") + Number(p, "KRV")) * r);
    // For a half-deductible position with net 100, VAT 23 and rate 1 the book view gives (100 +
    // 23) / 2 = 61.50, the other views 50.00.
    a.net = R((Number(p, "WAN") * r + (view == 1 ? v : 0)) / d);
    a.gross = R(Number(p, "WAB") * r);
  } else {
    // With KRN 100, KRV 23, rate 1, full deduction and no book view, the VAT is 23, the net 100
    // and the gross 123.
    const double w = d == 2 ? VatAmountOfNet() : Number(p, "KRV");
    const double v = R(w * r / d);
    a.net = R((Number(p, "KRN") * r + (view == 1 ? v : 0)) / d);
    a.gross = a.net + v;
  }
  return a;
}

PositionTurnover ServicePositionTurnover(DbfTable* p, int sales, int view, int proForma) {
  if (sales) return GoodsPositionTurnover(p, sales, view, proForma);
  PositionTurnover a;
  const int kind = Kind(p);
  const double r = Rate(p, view);
  const double d = PurchaseItemHalfDeductible() ? 2 : 1;
  a.counted = true;
  a.quantity = Number(p, kind == 3 || kind == 4 ? "ILK" : "ILO");
  if (PurchaseBasic(kind)) {
    // The book view's net holds the VAT in full; the others halve the net
    // of a half-deductible position.  Each amount is converted once.
    const double v = R((Number(p, "WAV") + Number(p, "KRV")) * r);
    const double wan = Number(p, "WAN") * r;
    // Differs from goods in the book view: net 100 and VAT 23 of a half-deductible service give
    // 123.00, not 61.50. The other views give 50.00 in both.
    a.net = view == 1 ? R(wan + v) : R(wan / d);
    a.gross = R(Number(p, "WAB") * r);
  } else {
    const double w = d == 2 ? VatAmountOfNet() : Number(p, "KRV");
    const double v = R(w * r / d);
    const double krn = Number(p, "KRN") * r;
    a.net = view == 1 ? R(krn + v) : R(krn / d);
    a.gross = a.net + v;
  }
  return a;
}


int SumContractorTurnover(TableScan* relation, int sales, int view) {
  TableBinding* work = &ContractorsWorkBinding;
  DbfTable* docs = relation ? relation->table : nullptr;
  DbfField* code = docs ? d4field(docs, sales ? "KNA" : "KDO") : nullptr;
  DbfField* kod = BoundField(work, "KOD");
  // Tables and fields are checked once before the walk, so the steps inside can use them without
  // testing.
  if (!work->table || !code || !kod) return -1;
  // The work copy's code tag (the contractors' second tag, UPPER(KOD)).
  DbfTag* tag = work->tags[1];
  const int width = static_cast<int>(f4len(kod));
  return Walk(relation, [&] {
    std::string c = Text(code);
    // Returning true goes on to the next record; a blank code is passed over without a message.
    if (Blank(c)) return true;
    if (!SeekWork(work, tag, c, width)) {
      while (!c.empty() && c.back() == ' ') c.pop_back();
      MessageWindow(kMwWarning, MSGID(kMsgNoContractor), c.c_str(), nullptr);
      return true;
    }
    TurnoverAmounts a = DocumentTurnover(docs, sales, view);
    return AddAndWrite(work->table, {{"NET", a.net}, {"VAT", a.vat}, {"BRU", a.gross}});
  });
}

namespace {

int SumPositions(TableScan* relation, TableBinding* work, const char* netName, const char* grossName, int sales,
                 int view, int proForma, bool goods) {
  DbfTable* p = relation ? relation->table : nullptr;
  DbfField* code = p ? d4field(p, "KOT") : nullptr;
  DbfField* zrp = p ? d4field(p, "ZRP") : nullptr;
  DbfField* kod = BoundField(work, "KOD");
  if (!work->table || !code || !zrp || !kod) return -1;
  // The goods and services copies are sought on their first tag, the contractors on their second.
  DbfTag* tag = work->tags[0];
  const int width = static_cast<int>(f4len(kod));
  return Walk(relation, [&] {
    // Goods count with ZRP 1 in sales (every position in purchases);
    // services with ZRP 2 on both sides.
    const int what = f4int(zrp);
    // Reads as goods ? (sales && what != 1) : (what != 2): a purchase position with ZRP 2 counts
    // in the goods list and in the services list.
    if (goods ? sales && what != 1 : what != 2) return true;
    std::string c = Text(code);
    if (Blank(c)) return true;
    if (!SeekWork(work, tag, c, width)) {
      if (goods) {
        while (!c.empty() && c.back() == ' ') c.pop_back();
        MessageWindow(kMwWarning, MSGID(kMsgNoGoods), c.c_str(), nullptr);
      }
      return true;
    }
    PositionTurnover a = goods ? GoodsPositionTurnover(p, sales, view, proForma)
                               : ServicePositionTurnover(p, sales, view, proForma);
    if (!a.counted) return true;
    return AddAndWrite(work->table, {{"ILO", a.quantity}, {netName, a.net}, {grossName, a.gross}});
  });
}

}  // namespace

int SumGoodsTurnover(TableScan* relation, int sales, int view, int proForma) {
  return SumPositions(relation, &GoodsWorkBinding, "WSN", "WSB", sales, view, proForma, true);
}
int SumServicesTurnover(TableScan* relation, int sales, int view, int proForma) {
  return SumPositions(relation, &ServicesWorkBinding, "CSN", "CSB", sales, view, proForma, false);
}
