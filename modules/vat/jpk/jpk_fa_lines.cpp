// The invoice lines of a JPK_FA file as sales positions.
#include "modules/vat/jpk/jpk_fa_lines.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "common/goods/catalogue_helpers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/io/xml_reader.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/jpk/jpk_fields.h"

namespace {

// Turns one invoice row of a JPK_FA file into a sales position. ReadJpkFaInvoiceRow fills a
// JpkFaLine from the XML through a JpkFaChildren lookup. ImportJpkFaPosition takes the kind and
// delivery type from the current sales document, settles the rate code and percentage, has
// ComputeJpkFaPosition derive the amounts and stores the result. The rate must be in the position
// before the computing starts, since net, VAT and gross are derived from it. The import works on
// the current records of tables already open, so the caller has to stand on the right document
// first.
double Round(double v, int decimals) { return ROUND(v, decimals); }
// The register option of the goods and services marking that means none.
constexpr int kNoMarking = 14;

// Works in place and changes only the letters a to z; accented letters of a code page stay as they
// are.
void UpperCase(char* text) {
  for (char* p = text; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

// Starts from the first thing the line gives, in the order net price, gross price, line value, and
// derives the rest. Net price 100, discount 10, rate 23 % and quantity 2 without values give cbb
// 123, ras 10, cnr 90, cbr 110.70, wne 180, wav 41.40 and wab 221.40. The quantity in `ilo` must
// already be above zero, because the last branch divides by it.
void OrdinaryLine(const JpkFaLine& l, double r, JpkFaPosition* p, int* write) {
  const double qty = p->ilo;
  if (l.netPrice > 0) {
    p->cnb = l.netPrice;
    p->cbb = Round(p->cnb * (1 + r), 4);
    p->ras = Round(l.discount / l.netPrice * 100, 1);
    p->cnr = Round(p->cnb * (1 - p->ras / 100), 4);
    p->cbr = Round(p->cbb * (1 - p->ras / 100), 4);
    // A value given by the line wins over price times quantity, so the rounding of the file is
    // kept.
    p->wne = l.net > 0 ? l.net : Round(p->cnr * qty, 2);
    p->wav = Round(p->wne * r, 2);
    p->wab = l.gross > 0 ? l.gross : p->wne + p->wav;
  } else if (l.grossPrice > 0) {
    p->cbb = l.grossPrice;
    p->ras = Round(l.discount / l.grossPrice * 100, 1);
    p->cbr = Round(p->cbb * (1 - p->ras / 100), 4);
    p->cnb = Round(p->cbb / (1 + r), 4);
    p->cnr = Round(p->cnb * (1 - p->ras / 100), 4);
    p->wab = l.gross > 0 ? l.gross : Round(p->cbr * qty, 2);
    // The VAT contained in a gross value: 123 at 23 % holds 23. The net is then the remainder, so
    // that rounding cannot make the two parts differ from the gross.
    p->wav = Round(p->wab * (1 - 1 / (1 + r)), 2);
    p->wne = p->wab - p->wav;
  } else if (l.net > 0 || l.gross > 0) {
    // No unit price at all: the net value is preferred to the gross, and the unit prices are
    // worked back from it by the quantity.
    if (l.net > 0) {
      p->wne = l.net;
      p->wav = Round(p->wne * r, 2);
      p->wab = p->wne + p->wav;
    } else {
      p->wab = l.gross;
      p->wav = Round(p->wab * r / (1 + r), 2);
      p->wne = p->wab - p->wav;
    }
    p->cnr = p->wne / qty;
    p->cbr = Round(p->cnr * (1 + r), 4);
    // The value left plus the discount stands for the value before it: a discount of 10 with 90
    // left gives 10 %.
    p->ras = Round(l.discount / (l.discount + p->wne) * 100, 1);
    p->cnb = Round(p->cnr * (1 + p->ras / 100), 4);
    p->cbb = Round(p->cbr * (1 + p->ras / 100), 4);
  } else {
    *write = 0;
  }
}

// Fills a missing gross price from the line's gross value and a missing net price from the gross
// price. There is no write flag here: a margin line without prices or values still becomes a
// position, with zero amounts.
void MarginLine(const JpkFaLine& l, double r, JpkFaPosition* p) {
  const double qty = p->ilo;
  p->cbb = l.grossPrice > 0 ? l.grossPrice : Round(l.gross / qty, 4);
  p->cnb = l.netPrice > 0 ? l.netPrice : Round(p->cbb / (1 + r), 4);
  // The prices after the discount as the margin documents keep them: the
  // gross unit price in CNR, the net one in CBR.
  p->cnr = p->cbb;
  p->cbr = p->cnb;
  p->wab = l.gross > 0 ? l.gross : Round(p->cbr * qty, 2);
  p->wne = l.net > 0 ? l.net : Round(p->cnr * qty, 2);
  p->wav = Round(p->wne * r, 2);
  // What the gross holds beyond the net value and its VAT: gross 1000 with net 200 at 23 % leaves
  // 1000 - 246 = 754. A negative remainder is held at 0.
  p->zfm = p->wab - (p->wne + p->wav);
  if (p->zfm < 0) p->zfm = 0;
}

// The line's net value is read as the change the correction makes, not as a value after it.
// Without net and gross the position is taken as removed; with a gross alone no amounts are
// derived; otherwise the state after the correction comes from the prices, and the state before it
// from that and the change.
void CorrectionLine(const JpkFaLine& l, double r, JpkFaPosition* p, int* write) {
  p->kilo = l.quantity > 0 ? l.quantity : 1;
  if (l.net == 0 && l.gross == 0) {
    // A line the correction removes.
    if (l.netPrice == 0 && l.grossPrice == 0) {
      *write = 0;
      return;
    }
    if (l.netPrice > 0) {
      p->wne = Round(l.netPrice, 2);
      p->wav = Round(p->wne * r, 2);
      p->wab = p->wne + p->wav;
    } else {
      p->wab = Round(l.grossPrice, 2);
      p->wav = Round(p->wab * r / (1 + r), 2);
      p->wne = p->wab - p->wav;
    }
    p->cnb = p->cnr = Round(p->wne / p->ilo, 4);
    p->cbb = p->cbr = Round(p->wab / p->ilo, 4);
    p->ras = 0;
    // The change takes back the whole position: 100 net and 23 VAT before give -100 and -23 here,
    // and the values after the correction are zero. Only the unit prices are carried over.
    p->krn = -p->wne;
    p->krv = -p->wav;
    p->ilk = -1;
    p->kilo = 0;
    p->kcnb = p->kcnr = p->cnb;
    p->kcbb = p->kcbr = p->cbb;
    p->kras = 0;
    p->kwne = p->kwav = p->kwab = 0;
    return;
  }
  // The cleared flag makes ImportJpkFaPosition leave out the amounts and store just the rate and
  // the quantity; the position itself is still written.
  if (l.net == 0) {
    p->amounts = false;
    return;
  }
  const double kr = p->vas / 100;
  // The net price after the correction: as given, else the gross price without its VAT, else the
  // size of the change spread over the quantity. The absolute value keeps that last price positive
  // when the correction lowers the document.
  p->kcnb = l.netPrice != 0 ? l.netPrice
            : l.grossPrice != 0 ? Round(l.grossPrice / (1 + kr), 4)
                                : std::fabs(l.net) / p->kilo;
  p->kcbb = l.grossPrice > 0 ? l.grossPrice : Round(p->kcnb * (1 + kr), 4);
  p->kras = l.netPrice != 0 ? Round(l.discount / l.netPrice * 100, 1) : 0;
  p->kcnr = Round(p->kcnb * (1 - p->kras / 100), 4);
  p->kcbr = Round(p->kcbb * (1 - p->kras / 100), 4);
  p->kwne = Round(p->kcnr * p->kilo, 2);
  p->kwav = Round(p->kwne * kr, 2);
  p->kwab = p->kwne + p->kwav;
  // The row has one quantity, so it serves both sides of the correction.
  p->ilo = l.quantity > 0 ? l.quantity : 1;
  // Before is after less the change: 150 after a change of -50 means 200 before, which at quantity
  // 2 makes an earlier unit price of 100.
  p->wne = p->kwne - l.net;
  p->wav = Round(p->wne * kr, 2);
  p->wab = p->wne + p->wav;
  p->cnb = p->cnr = Round(p->wne / p->ilo, 4);
  p->cbb = p->cbr = Round(p->wab / p->ilo, 4);
  p->ras = 0;
  p->ilk = 0;
  p->krn = l.net;
  p->krv = Round(kr * l.net, 2);
  (void)r;
}

}  // namespace

// Names and cursors share their order, so cursor k answers for name k. The name pointers are kept
// without copying the text, so the strings must outlive the object, as literals do.
JpkFaChildren::JpkFaChildren(const XmlCursor* element, std::initializer_list<const char*> names)
    : names_(names), found_(names.size()) {
  XmlFindChildren(element, names_.data(), static_cast<int>(names_.size()), found_.data(), kXmlNoPrefix);
}

// Null both for an element that was not found and for a name not given to the constructor. The
// pointer leads into this object and lasts no longer than it does.
const XmlCursor* JpkFaChildren::Find(const char* name) const {
  for (std::size_t k = 0; k < names_.size(); ++k)
    if (std::strcmp(names_[k], name) == 0) return found_[k].buffer ? &found_[k] : nullptr;
  return nullptr;
}

// A missing child returns 0 and leaves `out` untouched, as in the readers below; callers can
// therefore put a default there first.
int JpkFaChildren::Str(const char* name, char* out, int size) const {
  const XmlCursor* c = Find(name);
  return c ? XmlGetContentStr(c, out, size) : 0;
}
int JpkFaChildren::Dbl(const char* name, double* out) const {
  const XmlCursor* c = Find(name);
  return c ? XmlGetContentDbl(c, out) : 0;
}
int JpkFaChildren::Date(const char* name, char* out) const {
  const XmlCursor* c = Find(name);
  return c ? XmlGetContentDate(c, out) : 0;
}
int JpkFaChildren::Bool(const char* name, char* out) const {
  const XmlCursor* c = Find(name);
  return c ? XmlGetContentBool(c, out) : 0;
}

void ReadJpkFaInvoiceRow(const XmlCursor* element, JpkFaLine* l) {
  *l = JpkFaLine{};
  const JpkFaChildren e(element,
                        {"P_2B", "P_7", "P_8A", "P_8B", "P_9A", "P_9B", "P_10", "P_11", "P_11A", "P_12", "P_12_XII"});
  e.Str("P_2B", l->invoice, sizeof l->invoice);
  UpperCase(l->invoice);
  e.Str("P_7", l->name, sizeof l->name);
  e.Str("P_8A", l->unit, sizeof l->unit);
  // Set before the read, because a missing P_8B leaves the field alone.
  l->quantity = 1.0;
  e.Dbl("P_8B", &l->quantity);
  e.Dbl("P_9A", &l->netPrice);
  e.Dbl("P_9B", &l->grossPrice);
  e.Dbl("P_10", &l->discount);
  e.Dbl("P_11", &l->net);
  e.Dbl("P_11A", &l->gross);
  char rate[16] = {};
  if (e.Str("P_12", rate, sizeof rate)) {
    // The word rates become negative numbers so that they share one field with the percentages;
    // JpkFaRateCode tells them apart again. Other text goes through atof, which gives 0 when no
    // number leads it.
    if (std::strcmp(rate, "zw") == 0) l->rate = -1;
    else if (std::strcmp(rate, "oo") == 0) l->rate = -2;
    else if (std::strcmp(rate, "np") == 0) l->rate = -3;
    else l->rate = std::atof(rate);
  } else {
    l->rate = 23;
  }
  e.Dbl("P_12_XII", &l->ossRate);
  l->priceKind = l->grossPrice > 0 && l->netPrice == 0 ? 2 : 1;
}

// Looks at the whole part of the rate only, and pairs such as 23 and 22 share one code.
int JpkFaRateCode(double rate, int year, char supplyType) {
  const bool from2024 = year >= 2024;
  switch (static_cast<int>(rate)) {
    case 23: case 22: return 1;
    case 8: case 7: return 2;
    case 5: case 3: return 8;
    case 4: return 12;
    // Before 2024 a zero rate needs the delivery type: '1' gives 3, '2' and '3' give 5, others 0.
    // From 2024 it is 3 whatever the type.
    case 0: return from2024 || supplyType == '1' ? 3 : (supplyType == '2' || supplyType == '3' ? 5 : 0);
    case -1: return 4;
    case -2: return from2024 ? 3 : 6;
    case -3: return from2024 ? 3 : 7;
    default: return 0;
  }
}

// Replaces a missing, zero or negative quantity by 1 before choosing the rules, which the
// divisions in them rely on. A kind without rules here still returns 1, but with `amounts` false.
int ComputeJpkFaPosition(int kind, const JpkFaLine& l, JpkFaPosition* p) {
  const double r = p->vas / 100;
  p->ilo = l.quantity > 0 ? l.quantity : 1;
  p->amounts = true;
  int write = 1;
  switch (kind) {
    case 1: case 7: case 9: case 11: OrdinaryLine(l, r, p, &write); break;
    case 8: MarginLine(l, r, p); break;
    case 3: CorrectionLine(l, r, p, &write); break;
    default: p->amounts = false; break;
  }
  return write;
}

// Leaves the countries table as it was found: closed again only if it was opened here.
int CountryOssRateIndex(const char* country, double rate) {
  const bool wasOpen = CountriesBinding.table != nullptr;
  if (!wasOpen && (OpenCountriesTable(0) != 0 || !CountriesBinding.table)) {
    // The import goes on with the basic slot, so the failed opening must not stay behind as an
    // engine error.
    EnvCurrent()->engineSettings.errorCode = 0;
    return 1;
  }
  int slot = 1;
  if (SeekCountryByName(country) != 0) {
    MessageWindow(kMwWarning, PrintfQStr("Nie znaleziono kraju %s."_cp, country), nullptr);
  } else {
    // A missing field answers -1, which no ordinary percentage equals.
    auto value = [](const char* name) {
      DbfField* f = BoundField(&CountriesBinding, name);
      return f ? f4double(f) : -1.0;
    };
    // The basic rate is not looked up: a rate matching none of the three fields stays in slot 1.
    // When two fields hold the same rate, the higher slot wins.
    if (rate == value("VSO")) slot = 4;
    else if (rate == value("VO2")) slot = 3;
    else if (rate == value("VO1")) slot = 2;
  }
  if (!wasOpen) {
    d4close(CountriesBinding.table);
    // A pointer left here would make the next call take the table for open.
    CountriesBinding.table = nullptr;
  }
  return slot;
}

// The rate and amounts are settled before the record is touched, so a line with nothing to write
// returns 1 without starting or blanking one.
int ImportJpkFaPosition(const JpkFaLine& l, int overwrite, long* written) {
  using namespace jpkitem;
  DbfTable* t = SalesItemsBinding.table;
  if (!t || !SalesBinding.table) return -1;
  auto D = [](jpkdoc::Field f) { return JpkDocField(1, f); };
  auto I = [](Field f) { return JpkItemField(1, f); };
  const int kind = JpkInt(D(jpkdoc::TYV));
  const char supply = JpkChar(D(jpkdoc::STM));
  const int year = EnvCurrent()->workingYear;

  JpkFaPosition p{};
  if (supply == '4') {
    p.vat = CountryOssRateIndex(JpkText(D(jpkdoc::KRA)), l.ossRate);
    p.vas = l.ossRate;
  } else {
    p.vat = JpkFaRateCode(l.rate, year, supply);
    // The marks -1 to -3 must not pass as percentages: -1 would count as minus one per cent of
    // VAT.
    p.vas = p.vat == 1 || p.vat == 2 || p.vat == 8 ? l.rate : 0;
  }
  if (!ComputeJpkFaPosition(kind, l, &p)) return 1;

  // REC has to be saved before d4blank empties the record; the record number tells d4write where
  // to put it back.
  const int32_t kept = overwrite ? d4recno(t) : 0;
  const long keptRec = overwrite ? f4long(I(REC)) : 0;
  if (!overwrite && d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  f4assign(I(STV), JpkText(D(jpkdoc::TTR)));
  f4assign(I(STM), std::string(1, supply).c_str());
  f4assign_int(I(TYV), kind);
  // The header's dates as they stand (a field's buffer has no NUL).
  for (auto [item, doc] : {std::pair{DAW, jpkdoc::DAW}, std::pair{DAV, jpkdoc::DAV}})
    if (DbfField* from = D(doc)) f4assign(I(item), std::string(f4ptr(from), 8).c_str());
  f4assign(I(RE1), JpkText(D(jpkdoc::OSM)));
  f4assign_int(I(TYP), 1);
  f4assign(I(AKC), "1");
  if (RegisterOptions.option132 != kNoMarking) f4assign_int(I(RE5), RegisterOptions.option132);
  if (RegisterOptions.option15 != 1 && I(RYT)) {
    const int flat = year >= 2022 ? RegisterOptions.documentKind37 : RegisterOptions.registerDocumentKind;
    f4assign_int(I(RYT), flat);
    f4assign_double(I(RYS), goods::FlatRatePercent(flat));
  }
  // Six lines of 40 characters, padded with blanks (and closed here).
  char lines[6][41] = {};
  div_str(l.name, static_cast<int>(std::strlen(l.name)), lines[0], 40, lines[1], 40, lines[2], 40, lines[3], 40,
          lines[4], 40, lines[5], 40, nullptr);
  const Field names[] = {NA1, NA2, NA3, NA4, NA5, NA6};
  for (int i = 0; i < 6; ++i) f4assign(I(names[i]), lines[i]);
  f4assign(I(JED), l.unit);
  f4assign_int(I(VAT), p.vat);
  f4assign_double(I(VAS), p.vas);
  f4assign_double(I(ILO), p.ilo);
  // REK ties the position to its document by the document's REC; the position's own REC is set
  // near the end.
  f4assign_long(I(REK), f4long(D(jpkdoc::REC)));
  f4assign(I(STA), "N");
  f4assign(I(WAL), JpkText(D(jpkdoc::WAL)));
  f4assign_double(I(KVA), JpkNum(D(jpkdoc::KVA)));
  f4assign_double(I(KKS), JpkNum(D(jpkdoc::KKS)));
  f4assign(I(CSS), "T");
  if (p.amounts) {
    const struct {
      Field f;
      double v;
    } values[] = {{CNB, p.cnb},   {CBB, p.cbb},   {RAS, p.ras},   {CNR, p.cnr},   {CBR, p.cbr},   {WNE, p.wne},
                  {WAV, p.wav},   {WAB, p.wab},   {ZFM, p.zfm},   {KILO, p.kilo}, {KCNB, p.kcnb}, {KCBB, p.kcbb},
                  {KRAS, p.kras}, {KCNR, p.kcnr}, {KCBR, p.kcbr}, {KWNE, p.kwne}, {KWAV, p.kwav}, {KWAB, p.kwab},
                  {KRN, p.krn},   {KRV, p.krv},   {ILK, p.ilk}};
    for (const auto& v : values)
      if (DbfField* f = I(v.f)) f4assign_double(f, v.v);
  }
  // The row gives one rate, so it is also stored as the rate after the correction. Without amounts
  // the list above was skipped, and the quantity has to be stored here.
  if (kind == 3) {
    f4assign_int(I(KVAT), p.vat);
    f4assign_double(I(KVAS), p.vas);
    if (!p.amounts) f4assign_double(I(KILO), l.quantity > 0 ? l.quantity : 1);
  }
  set_pass_inf(overwrite ? 1 : 0, I(INF));
  // A new position is numbered from the record count before d4append adds it: with 120 records it
  // gets 121.
  f4assign_long(I(REC), overwrite ? keptRec : d4reccount(t) + 1);
  const int rc = overwrite ? d4write(t, kept) : d4append(t);
  if (rc != 0) {
    EnvCurrent()->engineSettings.errorCode = 0;
    return -1;
  }
  if (written) ++*written;

  // The document's price basis follows its lines (not for margin documents).
  DbfField* basis = D(jpkdoc::TRY);
  // The header is written only when the basis differs, so a run of lines of the same kind costs
  // one write at most.
  if (kind != 8 && basis && f4int(basis) != l.priceKind) {
    f4assign_int(basis, l.priceKind);
    d4write(SalesBinding.table, d4recno(SalesBinding.table));
  }
  return 0;
}
