// The rows of the VAT-27 return.
#include "modules/vat/vat27/vat27_rows.h"

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"

namespace {

enum : unsigned {
  kMsgFromJuly2015 = 209,     // "VAT-27 obowiązuje od lipca 2015r."
  kMsgFromQuarter2015 = 210,  // "VAT-27 obowiązuje od III kwartalu 2015r."
};
// The return is filed from July 2015.
constexpr int kFirstYear = 2015, kFirstMonth = 7, kFirstQuarter = 3;

// Gives 0 for an entry without integer data; the start checks below then treat it as a period
// before the first one.
int PeriodValue(const EntryField* f) { return f && f->data && f->kind == 'i' ? *static_cast<const int*>(f->data) : 0; }

// The general month check runs first, then the start of the form: in 2015 month 6 is refused and 7
// accepted, before 2015 every month is refused, and from 2016 on every valid one passes.
int ValidMonth(EntryField* field) {
  if (valid_int_month(field) != 0) return -1;
  const int year = EuYear();
  if (year < kFirstYear || (year == kFirstYear && PeriodValue(field) < kFirstMonth)) {
    Uwaga(MSGID(kMsgFromJuly2015));
    return -1;
  }
  return 0;
}
int ValidQuarter(EntryField* field) {
  if (valid_int_kwartal(field) != 0) return -1;
  const int year = EuYear();
  if (year < kFirstYear || (year == kFirstYear && PeriodValue(field) < kFirstQuarter)) {
    Uwaga(MSGID(kMsgFromQuarter2015));
    return -1;
  }
  return 0;
}

}  // namespace

DbfTable* Vat27Table() { return Vat27Binding.table; }
DbfField* Vat27Field(const char* name) { return BoundField(&Vat27Binding, name); }
// The tags count from 0, the orders from 1, so order 1 is tags[0].
DbfTag* Vat27ListTag() { return Vat27Binding.tags[0]; }
DbfTag* Vat27PeriodTag() { return Vat27Binding.tags[1]; }
DbfTag* Vat27NipTag() { return Vat27Binding.tags[2]; }

bool Vat27Quarterly() { return RegisterOptions.quarterlyVat27 == 'T'; }

std::string Vat27Key(int period, char kind, const std::string& nip) {
  std::string key = LongQStr(period, 2);
  // The parts follow the index order, so a NIP without a kind is ignored; it would otherwise stand
  // in the kind's place. Period 12 and kind 'T' give 12T, then the NIP.
  if (kind) key += kind;
  if (kind && !nip.empty()) key += nip.substr(0, 10);
  return key;
}

int AskVat27Period() {
  if (Vat27Quarterly()) return AskEuPeriod("Podaj kwartał - "_cp, "9", 1, ValidQuarter);
  return AskEuPeriod("Podaj miesiąc - "_cp, "99", 1, ValidMonth);
}

bool Vat27PeriodHasRows(int period) {
  bool any = false;
  // Kind 0 covers goods and services alike. The callback cannot stop the walk, so all rows of the
  // period are visited.
  ForVat27Rows(period, 0, [&] { any = true; });
  return any;
}
