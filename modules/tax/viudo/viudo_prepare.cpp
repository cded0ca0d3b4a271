#include "modules/tax/viudo/viudo_prepare.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/pack.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/viudo/viudo_states.h"

namespace {

// The rates table's tag by year, quarter and currency; the countries' by
// currency.
constexpr int kRatesByCurrencyTag = 0, kCountriesByCurrencyTag = 2;
// The first date of completion a return may carry.
constexpr const char* kFirstFillDate = "20211001";

DbfField* V(const char* name) { return BoundField(&ViuDoBinding, name); }
DbfField* E(const char* name) { return BoundField(&ViuDoRowsBinding, name); }
DbfField* O(const char* name) { return BoundField(&OssBinding, name); }
DbfField* K(const char* name) { return BoundField(&EbcRatesBinding, name); }

int Year() { return EnvCurrent()->workingYear; }
std::string Raw(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Upper(DbfField* f) { return f ? QuickStr(f4ptr(f), static_cast<int>(f4len(f)), kQsTrimRight | kQsTrimLeft | kQsUpper) : ""; }

// A tag selected for the life of the object, the one before selected again.
class TagScope {
 public:
  TagScope(DbfTable* t, DbfTag* tag) : t_(t), saved_(t ? d4tag_selected(t) : nullptr) {
    if (t_) d4tag_select(t_, tag);
  }
  ~TagScope() {
    if (t_) d4tag_select(t_, saved_);
  }
  TagScope(const TagScope&) = delete;
  TagScope& operator=(const TagScope&) = delete;

 private:
  DbfTable* t_;
  DbfTag* saved_;
};

// The environment's message window with two lines and a counter.
class StatusWindow {
 public:
  StatusWindow(const char* line0, const char* line1) : previous_(w4select(-1)) {
    window_ = EnvCurrent() ? EnvCurrent()->messageWindow : -1;
    Show(line0, line1);
  }
  void Show(const char* line0, const char* line1) {
    if (window_ < 0) return;
    w4select(window_);
    w4activate(window_);
    for (int r = 0; r < 3; ++r) w4clear(r);
    if (line0) w4centre(0, line0);
    if (line1) w4centre(1, line1);
    w4select(previous_);
  }
  // "Ilość zapisów =" with the count on the window's third row.
  void Count(int n) {
    if (window_ < 0) return;
    w4select(window_);
    w4(2, 3, "Ilość zapisów ="_cp);
    char text[16];
    std::snprintf(text, sizeof text, "%5i", n % 100000);
    w4(2, 19, text);
    w4select(previous_);
  }
  ~StatusWindow() {
    if (window_ >= 0) w4deactivate(window_);
    w4select(previous_);
  }
  StatusWindow(const StatusWindow&) = delete;
  StatusWindow& operator=(const StatusWindow&) = delete;

 private:
  int previous_;
  int window_ = -1;
};

// ---- euro rates --------------------------------------------------------------------------

// The key of tag 1 of the rates table.
std::string RateKey(int year, int quarter, const std::string& currency) {
  return PrintfQStr("%4i%1i%s", year, quarter, currency.c_str());
}

// The factor that turns the currency into euro, by the stored rate: 1 for
// EUR and for a stored rate that is not positive; false when no rate of the
// quarter is stored.
bool EuroFactor(int year, int quarter, const std::string& currency, double* factor) {
  *factor = 1;
  if (currency == "EUR") return true;
  DbfTable* t = EbcRatesBinding.table;
  if (!t) return false;
  TagScope tag(t, EbcRatesBinding.tags[kRatesByCurrencyTag]);
  if (d4seek(t, RateKey(year, quarter, currency).c_str()) != 0) return false;
  const double rate = K("KUR") ? f4double(K("KUR")) : 0;
  if (rate > 0) *factor = 1 / rate;
  return true;
}

// The country name and code of the currency from the countries table (blank
// when the table cannot be opened or holds no such currency).
void CountryOfCurrency(const std::string& currency, std::string* name, std::string* code) {
  name->clear();
  code->clear();
  if (OpenCountriesTable(0) == 0 && CountriesBinding.table) {
    DbfTable* c = CountriesBinding.table;
    d4tag_select(c, CountriesBinding.tags[kCountriesByCurrencyTag]);
    if (d4seek(c, currency.c_str()) == 0) {
      *name = FldQStr(BoundField(&CountriesBinding, "KRA"), kQsTrimRight);
      *code = FldQStr(BoundField(&CountriesBinding, "KKR"), kQsTrimRight);
    }
  }
  if (CountriesBinding.table) d4close(CountriesBinding.table);
  CountriesBinding.table = nullptr;
}

// What the rate row being appended holds; read by its fill routine.
struct NewRate {
  int year = 0, quarter = 0;
  std::string currency, country, code;
  double rate = 0;
} g_newRate;

// Under the table's lock: another station may have stored the rate since
// it was found missing, and then its row is kept (nothing appended).
int FillRate(int) {
  DbfTable* t = EbcRatesBinding.table;
  const NewRate& r = g_newRate;
  {
    TagScope tag(t, EbcRatesBinding.tags[kRatesByCurrencyTag]);
    if (d4seek(t, RateKey(r.year, r.quarter, r.currency).c_str()) == 0) return 1;
  }
  d4blank(t);
  f4assign_int(K("ROK"), r.year);
  f4assign_int(K("KWA"), r.quarter);
  f4assign(K("KRA"), r.country.c_str());
  f4assign(K("KKR"), r.code.c_str());
  f4assign(K("WAL"), r.currency.c_str());
  f4assign_double(K("KUR"), r.rate);
  set_pass_inf(0, K("INF"));
  return 0;
}

// The rate's field in the rate window: any positive rate.
char g_rateError[96];
int RateRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate || e->newDouble > 0) return 0;
  e->message = g_rateError;
  return 1;
}

// The rows of the quarter of the OSS register, in month order.
template <typename Each>
void ForQuarterRows(int quarter, Each each) {
  DbfTable* t = OssBinding.table;
  if (!t) return;
  TagScope tag(t, OssBinding.tags[0]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    if ((f4int(O("MIE")) + 2) / 3 != quarter) continue;
    if (!each()) break;
  }
}

// ---- the detail rows ------------------------------------------------------------------------

bool IsSupply(int period) {
  const int kind = f4int(O("TYD"));
  if (kind == 1) return true;
  if (kind != 2) return false;
  const char* d = f4ptr(O("DAW"));
  const int dated = date4year(d) * 10 + (date4month(d) + 2) / 3;
  return f4int(O("KRO")) * 10 + f4int(O("KKW")) == period && dated == period;
}

// Seeks the detail row of the OSS row on the buffer, or appends it; false
// when it cannot be appended.
bool FindOrAddRow(long record, bool supply) {
  DbfTable* t = ViuDoRowsBinding.table;
  const std::string country = Raw(O("KRA"));
  std::string key;
  if (supply) {
    d4tag_select(t, ViuDoRowsBinding.tags[kViuDoSupplyRowsTag]);
    key = PrintfQStr("%6li1%s%i%i%4.1f", record, country.c_str(), f4int(O("ROD")), f4int(O("RST")),
                     f4double(O("VST")));
  } else {
    d4tag_select(t, ViuDoRowsBinding.tags[kViuDoCorrectionRowsTag]);
    key = PrintfQStr("%6li2%s%4i%i", record, country.c_str(), f4int(O("KRO")), f4int(O("KKW")));
  }
  if (d4seek(t, key.c_str()) == 0) return true;
  if (d4append_start(t, 0) != 0) return false;
  d4blank(t);
  f4assign_long(E("REK"), record);
  f4assign_int(E("KWA"), f4int(V("KWA")));
  f4assign_int(E("CEL"), f4int(V("CEL")));
  f4assign(E("KRA"), country.c_str());
  f4assign(E("KKR"), Raw(O("KKR")).c_str());
  f4assign_int(E("TYD"), supply ? 1 : f4int(O("TYD")));
  if (supply) {
    f4assign_int(E("ROD"), f4int(O("ROD")));
    f4assign_int(E("RST"), f4int(O("RST")));
    f4assign_double(E("STA"), f4double(O("VST")));
  } else {
    f4assign_int(E("KRO"), f4int(O("KRO")));
    f4assign_int(E("KKW"), f4int(O("KKW")));
  }
  return d4append(t) == 0;
}

// Adds the OSS row's net, in euro, into the detail row; the correction's
// VAT to the running total.
void AddIntoRow(bool supply, double factor, double* corrections) {
  const double net = ROUND(f4double(O("NET")) * factor, 2);
  if (supply) {
    const int kind = f4int(O("ROD"));
    const double goods = kind == 1 ? net : 0, services = kind == 2 ? net : 0;
    const double rate = f4double(E("STA"));
    FldAddDouble(E("PTO"), goods);
    FldAddDouble(E("PUS"), services);
    FldAddDouble(E("POD"), goods + services);
    // The VAT of the row from its accumulated net, rounded once.
    f4assign_double(E("VTO"), ROUND(f4double(E("PTO")) * rate * 0.01, 2));
    f4assign_double(E("VUS"), ROUND(f4double(E("PUS")) * rate * 0.01, 2));
    f4assign_double(E("VAT"), f4double(E("VTO")) + f4double(E("VUS")));
  } else {
    const double c = ROUND(f4double(O("VST")) * net * 0.01, 2);
    FldAddDouble(E("KVA"), c);
    *corrections += c;
  }
}

// The sums of the return's rows into the return's buffer.
void SumRowsIntoReturn(long record, double corrections) {
  DbfTable* t = ViuDoRowsBinding.table;
  TagScope tag(t, ViuDoRowsBinding.tags[kViuDoSupplyRowsTag]);
  const std::string key = PrintfQStr("%6li", record);
  const int quarter = f4int(V("KWA")), purpose = f4int(V("CEL"));
  for (int rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size())); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4long(E("REK")) != record) break;
    if (d4deleted(t) || f4int(E("KWA")) != quarter || f4int(E("CEL")) != purpose) continue;
    const std::string code = Raw(E("KKR"));
    AddCountryVat(code.c_str(), f4double(E("VAT")));
    AddCountryCorrection(code.c_str(), f4double(E("KVA")));
    if (f4int(E("ROD")) == 1) FldAddDouble(V("VTO"), f4double(E("VTO")));
    if (f4int(E("ROD")) == 2) FldAddDouble(V("VUS"), f4double(E("VUS")));
  }
  f4assign_double(V("RVA"), f4double(V("VTO")) + f4double(V("VUS")));
  f4assign_double(V("KVA"), ROUND(corrections, 2));
  double due = 0;
  for (int i = 0; i < kViuDoStateCount; ++i)
    due += ZerujMinusowe(f4double(ViuDoStateVat(i)) + f4double(ViuDoStateCorrection(i)));
  f4assign_double(V("KWO"), ROUND(due, 2));
}

// The date of completion: the working date, never before 2021-10-01.
void SetFillDate() {
  const char* today = get_cur_das(0);
  f4assign(V("DAW"), std::strncmp(today, kFirstFillDate, 8) < 0 ? kFirstFillDate : today);
}

}  // namespace

double AskEurRate(int year, int quarter, const char* currency) {
  double rate = 1;
  std::snprintf(g_rateError, sizeof g_rateError, "%s", PrintfQStr("Zły kurs dla %s! Wprowadź prawidłowy."_cp, currency));
  WigetDefinition controls[4];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  std::string text = PrintfQStr("1 EUR =              %s", currency);
  DefineWigetEx(1, 1, text.c_str(), 0, kWigetLabel);
  if (WigetDefinition* c = DefineWigetEx(1, 9, &rate, 0, kWigetAmount | WigetWidth(10) | WigetDecimals(5)))
    c->routine = RateRule;
  std::string title = PrintfQStr("WPISZ KURS %i kw. %i", year, quarter);
  int key = RunListDialog(12, 22, 4, 36, title.c_str(), controls);
  if (key != kDlgAccepted && key != kKeyEnter) return 0;
  return rate > 0 ? rate : 0;
}

int EnsureViuDoRates(int year, int quarter) {
  std::vector<std::string> missing;
  ForQuarterRows(quarter, [&] {
    const std::string currency = Upper(O("NWA"));
    double factor = 1;
    bool listed = false;
    for (const std::string& m : missing) listed = listed || m == currency;
    if (!listed && !EuroFactor(year, quarter, currency, &factor)) missing.push_back(currency);
    return true;
  });
  for (const std::string& currency : missing) {
    const double rate = AskEurRate(year, quarter, currency.c_str());
    if (rate <= 0) return -1;
    g_newRate = NewRate{year, quarter, currency, {}, {}, rate};
    CountryOfCurrency(currency, &g_newRate.country, &g_newRate.code);
    if (EbcRatesBinding.table) lock_and_append(EbcRatesBinding.table, FillRate, nullptr);
  }
  return 0;
}

void DeleteViuDoRows(long record) {
  DbfTable* t = ViuDoRowsBinding.table;
  if (!t) return;
  bool found = false;
  {
    TagScope tag(t, ViuDoRowsBinding.tags[kViuDoSupplyRowsTag]);
    const std::string key = PrintfQStr("%6li", record);
    for (int rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size())); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
      if (f4long(E("REK")) != record) break;
      found = true;
      if (!d4deleted(t)) d4delete(t);
    }
  }
  if (found) d4pack(t);
}

void ClearViuDoAmounts() {
  for (const char* f : {"VTO", "VUS", "RVA", "KVA", "KWO"}) f4assign_double(V(f), 0);
  for (int i = 0; i < kViuDoStateCount; ++i) {
    f4assign_double(ViuDoStateVat(i), 0);
    f4assign_double(ViuDoStateCorrection(i), 0);
  }
}

void DropEmptyViuDoSupplies(long record) {
  DbfTable* t = ViuDoRowsBinding.table;
  if (!t) return;
  bool found = false;
  ForViuDoRows(record, kViuDoSupplyRowsTag, '1', [&] {
    found = true;
    if (f4double(E("VAT")) <= 0) d4delete(t);
  });
  if (found) d4pack(t);
}

void AddCountryVat(const char* code, double amount) {
  if (DbfField* f = ViuDoStateVat(ViuDoStateIndex(code))) FldAddDouble(f, amount);
}

void AddCountryCorrection(const char* code, double amount) {
  if (DbfField* f = ViuDoStateCorrection(ViuDoStateIndex(code))) FldAddDouble(f, amount);
}

int PrepareViuDo(int modify, long record) {
  DbfTable* returns = ViuDoBinding.table;
  DbfTable* rows = ViuDoRowsBinding.table;
  if (!returns || !rows || record < 1 || record > d4reccount(returns)) return -1;
  const int year = Year();
  if (d4go(returns, static_cast<int32_t>(record)) != 0) return -1;
  const int quarter = f4int(V("KWA"));
  if (EnsureViuDoRates(year, quarter) != 0) return -1;
  // The return is this station's until it is written: another station
  // preparing it waits, then prepares it anew.
  if (go_and_lock(returns, static_cast<int32_t>(record)) != 0) return -1;
  if (set_lock(rows, -1) != 0) {
    d4unlock(returns);
    return -1;
  }
  SetFillDate();
  double corrections = 0;
  int taken = 0;
  bool locked = true, failed = false;
  {
    StatusWindow status("Przygotowanie bazy danych deklaracji."_cp, "Proszę czekać."_cp);
    DeleteViuDoRows(record);
    ClearViuDoAmounts();
    // The pack let the rows go: they are taken again for the scan.
    locked = set_lock(rows, -1) == 0;
    status.Show("Ewidencja VAT OSS", nullptr);
    const int period = year * 10 + quarter;
    if (locked)
      ForQuarterRows(quarter, [&] {
        const bool supply = IsSupply(period);
        double factor = 1;
        EuroFactor(year, quarter, Upper(O("NWA")), &factor);
        status.Count(++taken);
        if (!FindOrAddRow(record, supply)) {
          failed = true;
          return false;
        }
        AddIntoRow(supply, factor, &corrections);
        set_pass_inf(modify, E("INF"));
        d4write(rows, d4recno(rows));
        return true;
      });
    d4flush(rows);
  }
  if (!locked) {
    // The rows were deleted and cannot be built: the return keeps no amount.
  } else if (failed) {
    Alarm("Błąd zapisu do bazy danych deklaracji."_cp);
    DeleteViuDoRows(record);
    ClearViuDoAmounts();
  } else if (taken == 0) {
    Informacja("Brak danych.");
  } else {
    MessageWindow(kMwInfo, "Aktualizacja ewidencji VAT-VIU zakończona."_cp,
                  PrintfQStr("Sprawdzono zapisów ewidencji VAT OSS - %i."_cp, taken), nullptr);
    SumRowsIntoReturn(record, corrections);
    DropEmptyViuDoSupplies(record);
  }
  d4unlock(rows);
  // The buffer of the return is its own again (the rows' moves leave it).
  set_pass_inf(modify, V("INF"));
  d4write(returns, static_cast<int32_t>(record));
  d4flush(returns);
  d4unlock(returns);
  return locked && !failed ? 0 : -1;
}
