// The rows of the VAT-UE return.
#include "modules/vat/eu/vat_ue_rows.h"

#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/screen/dialog/validators.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"

namespace {

// The member states' prefixes the generation accepts, by the working year.
// Up to 2020 the United Kingdom is a member state; from 2021 a British
// number is foreign, and Northern Ireland (XI) remains inside the Union for
// goods only.
constexpr const char* kMemberPrefixes = "AT BE BG CY CZ DE DK EE EL ES FI FR HR HU IE IT LT LU LV MT NL PT RO SE SI SK";
constexpr int kFirstYearWithoutGb = 2021;

// Compares whole entries by stepping three characters, two letters and a blank, so letters of
// neighbouring entries never match as a pair.
bool InList(const char* list, char a, char b) {
  for (const char* p = list; p[0] && p[1]; p += 3) {
    if (p[0] == a && p[1] == b) return true;
    // The last entry has no blank after it; stepping on would read past the end of the string.
    if (!p[2]) break;
  }
  return false;
}

}  // namespace

DbfTable* VatUeTable() { return VatUeBinding.table; }
DbfField* VatUeField(const char* name) { return BoundField(&VatUeBinding, name); }
DbfTag* VatUeListTag() { return VatUeBinding.tags[0]; }
DbfTag* VatUePeriodTag() { return VatUeBinding.tags[1]; }

bool VatUeQuarterly() {
  const int year = EuYear();
  if (year < 2010) return true;
  return year < 2017 && RegisterOptions.quarterlyVatUe == 'T';
}

std::string VatUePeriodKey(int period, char kind) {
  // March with kind 'S' gives " 3S"; without a kind the key covers all rows of the period.
  std::string key = LongQStr(period, 2);
  if (kind) key += kind;
  return key;
}

int AskVatUePeriod() {
  int month = date4month(get_cur_das(0)) - 1;
  // January yields month 0, which becomes December. In May the proposal is month 4, or quarter (4
  // + 2) / 3 = 2.
  if (month < 1) month = 12;
  if (VatUeQuarterly())
    return AskEuPeriod("Podaj kwartał - "_cp, "9", (month + 2) / 3, valid_int_kwartal);
  return AskEuPeriod("Podaj miesiąc - "_cp, "99", month, valid_int_month);
}

bool VatUePeriodCorrected(int period) {
  bool corrected = false;
  // Kind 0 takes in every kind. The callback has no way to stop the walk, so all rows of the
  // period are visited.
  ForVatUeRows(period, 0, [&] {
    if (f4char(VatUeField("KOR")) == 'T') corrected = true;
  });
  return corrected;
}

bool VatUePeriodHasRows(int period) {
  bool any = false;
  ForVatUeRows(period, 0, [&] { any = true; });
  return any;
}

VatUeCounts CountVatUeRows(int period, bool correctedOnly) {
  VatUeCounts c;
  ForVatUeRows(period, 0, [&] {
    if (correctedOnly && f4char(VatUeField("KOR")) != 'T') return;
    switch (f4char(VatUeField("TYZ"))) {
      case 'S': ++c.goods; break;
      case 'Z': ++c.acquisitions; break;
      case 'U': ++c.services; break;
      case 'M': ++c.movements; break;
      // A row of another kind is left out of the total as well.
      default: break;
    }
  });
  return c;
}

bool EuVatPrefixAccepted(const char* number, int year, bool services) {
  // The tests run in this order so that a null, empty or one-character number is refused before
  // its second character is used.
  if (!number || !number[0] || !number[1]) return false;
  // The cast keeps characters above 127 from turning negative.
  const char a = static_cast<char>(EnvToUpper(static_cast<unsigned char>(number[0])));
  const char b = static_cast<char>(EnvToUpper(static_cast<unsigned char>(number[1])));
  if (InList(kMemberPrefixes, a, b)) return true;
  // Before 2021 XI is refused; from 2021 GB is.
  if (year < kFirstYearWithoutGb) return a == 'G' && b == 'B';
  return a == 'X' && b == 'I' && !services;
}
