// The rows table of the JPK files and its row builders.
#include "modules/vat/jpk/jpk_rows.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/jpk/jpk_period.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/vat_decl_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/jpk/jpk_fields.h"

namespace {

// Builds the rows of the JPK work table from the current sales document and position. The invoice
// builders first collect the required texts and return a positive code if one is empty; only then
// do they start a row, fill it and append it. Their amounts come from the sums in the export
// context, which must be cleared by ClearJpkDocumentSums and gathered for the document beforehand;
// AddOssItemToJpkFaSums gathers them for OSS positions. BuildJpkFaItemRow reads the position
// directly. JpkSalesRowOutcome turns a builder's result into a message for the user.
int WorkingYear() { return EnvCurrent()->workingYear; }

double Round2(double v) { return ROUND(v, 2); }

// A tax number whose first two characters are letters (they sort after '9').
bool HasCountryPrefix(const std::string& nip) {
  // The size test keeps short numbers from being read past their end; the cast keeps code-page
  // letters above 127 from counting as negative.
  return nip.size() >= 2 && static_cast<unsigned char>(nip[0]) > '9' && static_cast<unsigned char>(nip[1]) > '9';
}

const char* Mark(bool on) { return on ? "true" : "false"; }

// Only '2' to '4' have a text. '1' has none, as PutMarginMarks reports it by a mark of its own.
const char* MarginText(char ksm) {
  switch (ksm) {
    case '2': return "procedura marży - towary używane"_cp;
    case '3': return "procedura marży - dzieła sztuki"_cp;
    case '4': return "procedura marży - przedmioty kolekcjonerskie i antyki"_cp;
    default: return "";
  }
}

// The parts of a row that the ordinary and the OSS invoice rows share:
// the record, dates, currency, split payment, number, buyer and seller.
// 0, or the empty-field code (nothing started then).
struct InvoiceTexts {
  std::string number, name, address, seller;
};
// Gathers everything before a row is started, so that an empty field leaves no half-filled row.
// The document number and the seller's tax number are required; an empty name or address becomes
// "brak".
int ReadInvoiceTexts(int reg, InvoiceTexts* t) {
  using namespace jpkdoc;
  t->number = JpkSalesDocumentNumber(reg);
  if (t->number.empty()) return kJpkEmptyNumber;
  t->name = JpkJoinedText({JpkText(JpkDocField(reg, NA1)), JpkText(JpkDocField(reg, NA2))});
  if (t->name.empty()) t->name = "brak";
  t->address = JpkPartyAddress(JpkDocField(reg, KRA), JpkDocField(reg, KOP), JpkDocField(reg, MIA),
                               JpkDocField(reg, ULI));
  if (t->address.empty()) t->address = "brak";
  t->seller = JpkSellerNip();
  if (t->seller.empty()) return kJpkEmptySellerNip;
  return 0;
}
// Fills the row being built, so it belongs between StartJpkRow and AppendJpkRow.
void PutInvoiceTexts(int reg, const InvoiceTexts& t) {
  using namespace jpkdoc;
  const JpkRowFields& r = JpkRows();
  SetJpkText(r.typ, "S");
  f4assign_int(r.tdo, JpkInt(JpkDocField(reg, TYV)));
  f4assign_long(r.rec, static_cast<long>(JpkNum(JpkDocField(reg, REC))));
  if (DbfField* d = JpkDocField(reg, DAV)) SetJpkDate(r.dav, f4ptr(d));
  if (DbfField* d = JpkDocField(reg, DAS)) SetJpkDate(r.das, f4ptr(d));
  if (DbfField* d = JpkDocField(reg, DAW)) SetJpkDate(r.dwy, f4ptr(d));
  SetJpkText(r.rc2, JpkText(JpkDocField(reg, WAL)));
  SetJpkText(r.rc1, JpkNum(JpkDocField(reg, NRM)) > 0 ? "T" : "N");
  SetJpkText(r.nrd, t.number.c_str());
  SetJpkText(r.nab, t.name.c_str());
  SetJpkText(r.adr, t.address.c_str());
  SetJpkText(r.p4b, t.seller.c_str());
}

// The corrected invoice of a correction: 0, or the empty-field code.
struct CorrectionTexts {
  std::string number, period, reason;
};
// Stops at the first gap in the order number, date, reason, so the user hears of one empty field
// at a time.
int ReadCorrectionTexts(int reg, CorrectionTexts* t) {
  using namespace jpkdoc;
  t->number = JpkText(JpkDocField(reg, NUK));
  if (t->number.empty()) return kJpkEmptyCorrected;
  DbfField* dak = JpkDocField(reg, DAK);
  if (!dak || BufferIsEmpty(f4ptr(dak), 8)) return kJpkEmptyCorrectedPeriod;
  t->period = FullDateQStr(f4ptr(dak));
  t->reason = JpkText(JpkDocField(reg, TYK));
  if (t->reason.empty()) return kJpkEmptyReason;
  return 0;
}
void PutCorrectionTexts(const CorrectionTexts& t) {
  SetJpkText(JpkRows().knr, t.number.c_str());
  SetJpkText(JpkRows().kof, t.period.c_str());
  SetJpkText(JpkRows().kpk, t.reason.c_str());
}

// '1' marks pe2, '2' to '9' mark pe3, and any other character, a blank included, leaves both
// "false". With '3' pe3 is "true" and pe3a names works of art.
void PutMarginMarks(char ksm) {
  SetJpkText(JpkRows().pe2, Mark(ksm == '1'));
  SetJpkText(JpkRows().pe3, Mark(ksm > '1' && ksm <= '9'));
  SetJpkText(JpkRows().pe3a, MarginText(ksm));
}

}  // namespace

// Poland is left out, so a domestic address begins with the postal code and a foreign one with its
// country.
std::string JpkPartyAddress(DbfField* country, DbfField* postalCode, DbfField* town, DbfField* street) {
  std::string land = JpkText(country);
  if (EqualText(land.c_str(), "POLSKA", kQsUpper)) land.clear();
  return JpkJoinedText({land, JpkPostalCode(postalCode), JpkText(town), JpkText(street)});
}

// Both end dates belong to the period. Dates written as YYYYMMDD sort as text, and comparing eight
// bytes needs no closing NUL in the field's buffer.
bool JpkInPeriod(DbfField* date, const JpkExportContext* c) {
  if (!date || !c) return false;
  const char* d = f4ptr(date);
  return std::memcmp(d, c->dateFrom, 8) >= 0 && std::memcmp(d, c->dateTo, 8) <= 0;
}

// "Błąd zapisu do pomocniczej bazy JPK!"
constexpr unsigned kMsgRowWriteError = 223;

// A positive result is the code of an empty field and is shown with the document's number and
// `date`; a negative one is a failed write. Both come back as -1, so the caller has one failure
// value to test.
int JpkSalesRowOutcome(int result, int registerNumber, const char* date) {
  if (result == 0) return 0;
  if (result > 0) {
    JpkDataErrorBox(JpkEmptyFieldName(result),
                    registerNumber == 1 ? "Dokument sprzedaży nr %s z %s."_cp
                                        : "Dokument sprzedaży pomocniczej nr %s z %s."_cp,
                    JpkSalesDocumentNumber(registerNumber), date);
  } else {
    MessageWindow(kMwError, MSGID(kMsgRowWriteError), nullptr);
  }
  return -1;
}

// With 'N' in RE4 the number is the text in OSM, otherwise it is composed of PRE, NRV and POS.
// Cutting the trailing blanks lets ReadInvoiceTexts see a blank number as empty.
const char* JpkSalesDocumentNumber(int reg) {
  using namespace jpkdoc;
  std::string number = JpkChar(JpkDocField(reg, RE4)) == 'N'
                           ? std::string(JpkText(JpkDocField(reg, OSM)))
                           : std::string(DocumentNumberText(JpkDocField(reg, PRE), JpkDocField(reg, NRV),
                                                            JpkDocField(reg, POS)));
  while (!number.empty() && number.back() == ' ') number.pop_back();
  // `number` ends with this function, so its own buffer could not be returned.
  return PrintfQStr("%s", number.c_str());
}

// Needed before each document, or the amounts of the one before would be added to it.
void ClearJpkDocumentSums(JpkExportContext* c) {
  ClearDeclarationVatSums(&c->sums);
  ClearSalesVatSums(&c->sums);
  ClearPurchaseVatSums(&c->sums);
  ClearVatSumsTail(&c->sums);
}

// `v` sets how much is written: at 0 the texts of a correction are neither required nor stored,
// from 2 the taxi amounts have fields of their own, and from 3 the VAT amounts multiplied by the
// currency rate are added.
int BuildJpkSalesRow(JpkExportContext* c, int reg, int v) {
  using namespace jpkdoc;
  if (!c || !JpkVatRowsBinding.table) return -1;
  const VatDeclSums& s = c->sums;
  const int kind = JpkInt(JpkDocField(reg, TYV));
  const int year = WorkingYear();
  InvoiceTexts texts;
  if (int empty = ReadInvoiceTexts(reg, &texts)) return empty;
  const bool correction = kind == 3 || kind == 4;
  CorrectionTexts corrected;
  if (v > 0 && correction)
    if (int empty = ReadCorrectionTexts(reg, &corrected)) return empty;

  const JpkRowFields& r = JpkRows();
  StartJpkRow();
  PutInvoiceTexts(reg, texts);
  // Kind 5 is "POZ" only below `v` 2, and kind 9 is "ZAL" only in register 2 before 2024.
  const char* kindText = "VAT";
  if (correction) kindText = "KOREKTA";
  else if (kind == 5) kindText = v >= 2 ? "VAT" : "POZ";
  else if (kind == 9) kindText = year >= 2024 || reg != 2 ? "VAT" : "ZAL";
  else if (kind == 11) kindText = "ZAL";
  SetJpkText(r.rod, kindText);

  // The buyer's tax number: a letter prefix of an intra-Community supply
  // goes into its own field, with the seller's country beside it.
  std::string nip = NipDigits(JpkDocField(reg, NIP));
  // "BRAK" is ruled out first, since its letters would pass for a country prefix. DE123456789 is
  // split into DE and 123456789 when the delivery type is '2'; with other types the prefix stays
  // in the number.
  if (!EqualText(nip.c_str(), "BRAK", kQsUpper) && HasCountryPrefix(nip) && JpkChar(JpkDocField(reg, STM)) == '2') {
    SetJpkText(r.p4a, "PL");
    SetJpkText(r.p5a, nip.substr(0, 2).c_str());
    nip = nip.substr(2, 20);
  }
  SetJpkText(r.nip, nip.empty() ? "brak" : nip.c_str());

  const bool taxiApart = v >= 2;
  // The first number of each pair is the index of the K field, kept as a double because the array
  // has one type; hence the cast below.
  const double amounts[][2] = {{10, s.exemptAll},       {11, s.outsideCountryAll}, {12, s.euServicesAll},
                               {13, s.zeroDomesticAll}, {14, s.taxFreeAll},        {15, s.reduced2NetAll},
                               {16, s.reduced2VatAll},  {19, s.basicNetAll},       {20, s.basicVatAll},
                               {21, s.wdtAll},          {22, s.exportAll},         {31, s.buyerSettledNet}};
  for (const auto& a : amounts) SetJpkAmount(r.k[static_cast<int>(a[0])], Round2(a[1]));
  // Below `v` 2 the taxi amounts are counted with this rate, from 2 they go to rn1 and rn2
  // instead, so they never appear twice: 100 and 20 of taxi give 120 here, or 100 here and 20
  // there.
  SetJpkAmount(r.k[17], Round2(s.reduced1NetAll + (taxiApart ? 0 : s.taxiNetAll)));
  SetJpkAmount(r.k[18], Round2(s.reduced1VatAll + (taxiApart ? 0 : s.taxiVatAll)));
  SetJpkAmount(r.bru, s.rowsGross);
  SetJpkAmount(r.net, s.rowsNet);
  // Adds the VAT fields just filled, so the total agrees with the parts as stored; it has to
  // follow the lines that set them.
  SetJpkAmount(r.vna, f4double(r.k[16]) + f4double(r.k[18]) + f4double(r.k[20]));
  SetJpkAmount(r.p15, s.rowsGross);
  if (v >= 2) {
    SetJpkAmount(r.rn1, Round2(s.taxiNetAll + s.buyerSettledNet));
    SetJpkAmount(r.rn2, Round2(s.taxiVatAll));
    SetJpkAmount(r.rn3, Round2(s.outsideCountryAll));
  }
  if (v >= 3) {
    // Without a currency rate the factor is 1 and the amounts pass unchanged. VAT of 23 at a rate
    // of 4.30 becomes 98.90.
    const double k = s.lastRate > 0 ? s.lastRate : 1.0;
    SetJpkAmount(r.zpo, Round2(k * s.reduced2VatAll));
    SetJpkAmount(r.zza, Round2(k * s.reduced1VatAll));
    SetJpkAmount(r.rn4, Round2(k * s.basicVatAll));
    SetJpkAmount(r.p10, Round2(k * s.taxiVatAll));
  }
  // Register 2 replaces values set above, so this must come after them. From `v` 3 KZA takes the
  // place of the gross in p15; below that zza and zpo are not used for converted VAT and take KZA
  // and the document's VAT.
  if (reg == 2) {
    if (v >= 3) {
      SetJpkAmount(r.p15, JpkNum(JpkDocField(reg, KZA)));
    } else {
      SetJpkAmount(r.zza, JpkNum(JpkDocField(reg, KZA)));
      SetJpkAmount(r.zpo, JpkNum(JpkDocField(reg, VAT)));
    }
  }

  SetJpkText(r.p16, Mark(RegisterOptions.cashMethodVat == 'T'));
  SetJpkText(r.p17, Mark(false));
  SetJpkText(r.p18, Mark(s.buyerSettledNet > 0 || s.euServicesAll > 0));
  const bool exempt = s.exemptAll > 0;
  SetJpkText(r.p19, Mark(exempt));
  SetJpkText(r.p19a, Mark(false));
  SetJpkText(r.p19b, Mark(false));
  SetJpkText(r.p19c, Mark(false));
  // A basis beginning with "art." goes to p19a and any other text to p19b; an empty one or one
  // beginning with "brak" goes to neither.
  if (exempt) {
    const std::string basis = JpkText(JpkDocField(reg, RE1));
    if (basis.compare(0, 4, "art.") == 0)
      SetJpkText(r.p19a, basis.c_str());
    else if (!basis.empty() && basis.compare(0, 4, "brak") != 0)
      SetJpkText(r.p19b, basis.c_str());
  }
  SetJpkText(r.p20, Mark(false));
  SetJpkText(r.p23, Mark(JpkChar(JpkDocField(reg, STM)) == '2' && JpkChar(JpkDocField(reg, TTR)) == 'T' &&
                         (kind == 1 || kind == 7)));
  PutMarginMarks(JpkChar(JpkDocField(reg, KSM)));
  if (v > 0 && correction) PutCorrectionTexts(corrected);
  return AppendJpkRow();
}

// Reads register 1 only, and a correction must always name the corrected invoice, its date and the
// reason.
int BuildJpkFaOssInvoiceRow(JpkExportContext* c) {
  using namespace jpkdoc;
  constexpr int reg = 1;
  if (!c || !JpkVatRowsBinding.table) return -1;
  const VatDeclSums& s = c->sums;
  const int kind = JpkInt(JpkDocField(reg, TYV));
  InvoiceTexts texts;
  if (int empty = ReadInvoiceTexts(reg, &texts)) return empty;
  const bool correction = kind == 3 || kind == 4;
  CorrectionTexts corrected;
  if (correction)
    if (int empty = ReadCorrectionTexts(reg, &corrected)) return empty;

  const JpkRowFields& r = JpkRows();
  StartJpkRow();
  PutInvoiceTexts(reg, texts);
  // The kinds without an OSS meaning of their own are ordinary invoices.
  SetJpkText(r.rod, correction ? "KOREKTA" : "VAT");
  std::string nip = NipDigits(JpkDocField(reg, NIP));
  // The prefix is split off whatever the delivery type, unlike in BuildJpkSalesRow.
  if (!EqualText(nip.c_str(), "BRAK", kQsUpper) && HasCountryPrefix(nip)) {
    SetJpkText(r.p4a, "PL");
    SetJpkText(r.p5a, nip.substr(0, 2).c_str());
    nip = nip.substr(2, 20);
  }
  SetJpkText(r.nip, nip.empty() ? "brak" : nip.c_str());

  const double k = s.lastRate > 0 ? s.lastRate : 1.0;
  // Slots 1 to 3 use the field pairs of the basic and reduced rates, slot 4 uses rn1 and rn2. The
  // third field takes the VAT multiplied by the currency rate.
  const struct {
    DbfField *net, *vat, *pln;
    double slotNet, slotVat;
  } slots[] = {{r.k[19], r.k[20], r.rn4, s.oss1Net, s.oss1Vat},
               {r.k[17], r.k[18], r.zza, s.oss2Net, s.oss2Vat},
               {r.k[15], r.k[16], r.zpo, s.oss3Net, s.oss3Vat},
               {r.rn1, r.rn2, r.p10, s.oss4Net, s.oss4Vat}};
  double nets = 0, vats = 0;
  for (const auto& slot : slots) {
    const double net = Round2(slot.slotNet), vat = Round2(slot.slotVat);
    SetJpkAmount(slot.net, net);
    SetJpkAmount(slot.vat, vat);
    SetJpkAmount(slot.pln, Round2(k * slot.slotVat));
    // The totals add the rounded amounts, so rn3 and vna agree with the slots as stored.
    nets += net;
    vats += vat;
  }
  SetJpkAmount(r.rn3, nets);
  SetJpkAmount(r.vna, vats);
  SetJpkAmount(r.p15, s.ossGross);
  for (DbfField* f : {r.p16, r.p17, r.p18, r.p19, r.p19a, r.p19b, r.p19c, r.p20, r.p23}) SetJpkText(f, Mark(false));
  PutMarginMarks(JpkChar(JpkDocField(reg, KSM)));
  if (correction) PutCorrectionTexts(corrected);
  return AppendJpkRow();
}

// Adds the current position of register 1, so it is to be called once for each position of the
// document.
void AddOssItemToJpkFaSums(JpkExportContext* c) {
  using namespace jpkitem;
  if (!c) return;
  VatDeclSums& s = c->sums;
  auto I = [](Field f) { return JpkItemField(1, f); };
  auto slot = [&s](int code, double net, double vat) {
    double* pairs[4][2] = {{&s.oss1Net, &s.oss1Vat}, {&s.oss2Net, &s.oss2Vat}, {&s.oss3Net, &s.oss3Vat},
                           {&s.oss4Net, &s.oss4Vat}};
    // The code is used as an index into the four pairs; a code outside 1 to 4 changes no slot.
    if (code < 1 || code > 4) return;
    *pairs[code - 1][0] += net;
    *pairs[code - 1][1] += vat;
  };
  const int kind = JpkInt(I(TYV));
  const int code = JpkInt(I(VAT));
  switch (kind) {
    case 1: case 2: case 5: case 7: case 8: {
      const double net = Round2(JpkNum(I(WNE))), vat = Round2(JpkNum(I(WAV)));
      s.ossGross += net + vat;
      slot(code, net, vat);
      break;
    }
    case 3: case 4: {
      // The gross moves by what the correction changes, as the rate slots
      // do: by the values after it less those before it when it changes
      // the rate, else by its net and VAT difference.
      const int after = JpkInt(I(KVAT));
      // An empty rate after the correction counts as unchanged, and the stored differences are
      // enough.
      if (after == code || after < 1) {
        const double net = Round2(JpkNum(I(KRN))), vat = Round2(JpkNum(I(KRV)));
        slot(code, net, vat);
        s.ossGross += net + vat;
      } else {
        const double net = Round2(JpkNum(I(KWNE))), vat = Round2(JpkNum(I(KWAV)));
        const double before = Round2(JpkNum(I(WNE))), beforeVat = Round2(JpkNum(I(WAV)));
        // The new values enter their slot and the old ones leave theirs. From 100 + 23 in slot 1
        // to 100 + 8 in slot 2, slot 2 gains 100 and 8, slot 1 loses 100 and 23, and the gross
        // moves by -15.
        slot(after, net, vat);
        slot(code, -before, -beforeVat);
        s.ossGross += net + vat - (before + beforeVat);
      }
      break;
    }
    default: break;
  }
}

// Describes the current position, taking its kind, delivery type and, where needed, number from
// the current document; both records must belong together.
int BuildJpkFaItemRow(int reg, int amountsInCurrency) {
  using namespace jpkitem;
  if (!JpkVatRowsBinding.table) return -1;
  auto I = [reg](Field f) { return JpkItemField(reg, f); };
  // Amounts are multiplied by the position's currency rate unless they are wanted in the currency
  // itself; without a KVA field the factor is 1. Quantities are not multiplied.
  const double e = amountsInCurrency ? 1.0 : (I(KVA) ? FldKurs(I(KVA)) : 1.0);
  const int kind = JpkInt(JpkDocField(reg, jpkdoc::TYV));
  const bool correction = kind == 3 || kind == 4;
  const JpkRowFields& r = JpkRows();
  StartJpkRow();
  SetJpkText(r.typ, "W");
  // The number kept with the position comes first; ImportJpkFaPosition puts the document's OSM
  // there.
  std::string number = JpkText(I(RE1));
  if (number.empty())
    number = DocumentNumberText(JpkDocField(reg, jpkdoc::PRE), JpkDocField(reg, jpkdoc::NRV),
                                JpkDocField(reg, jpkdoc::POS));
  SetJpkText(r.nrd, number.c_str());
  // NA2 follows NA1 without a blank; each later part that is not empty brings one.
  std::string name = std::string(JpkText(I(NA1))) + JpkText(I(NA2));
  for (Field f : {NA3, NA4, NA5, NA6}) {
    const std::string part = JpkText(I(f));
    if (!part.empty()) name += " " + part;
  }
  SetJpkText(r.p07, name.c_str());
  SetJpkText(r.p8a, JpkText(I(JED)));
  // A correction shows the quantity and prices after it, but its values are the change: KRN -100
  // and KRV -23 give p11 -100 and p11a -123.
  if (correction) {
    SetJpkAmount(r.p8b, JpkNum(I(KILO)));
    SetJpkAmount(r.p9a, JpkNum(I(KCNR)) * e);
    SetJpkAmount(r.p9b, JpkNum(I(KCBR)) * e);
    SetJpkAmount(r.p11, JpkNum(I(KRN)) * e);
    SetJpkAmount(r.p11a, (JpkNum(I(KRN)) + JpkNum(I(KRV))) * e);
  } else {
    SetJpkAmount(r.p8b, JpkNum(I(ILO)));
    SetJpkAmount(r.p9a, JpkNum(I(CNR)) * e);
    SetJpkAmount(r.p9b, JpkNum(I(CBR)) * e);
    SetJpkAmount(r.p11, JpkNum(I(WNE)) * e);
    // Kind 8 takes the stored gross, because there it may exceed net plus VAT by the amount
    // MarginLine leaves in `zfm`.
    SetJpkAmount(r.p11a, kind == 8 ? JpkNum(I(WAB)) * e : (JpkNum(I(WNE)) + JpkNum(I(WAV))) * e);
  }
  if (JpkChar(JpkDocField(reg, jpkdoc::STM)) == '4') {
    // The percentage itself, with one decimal and at least four characters: 21 gives "21.0", and 8
    // gives " 8.0" with a leading blank.
    SetJpkText(r.rc3, PrintfQStr("%4.1f", JpkNum(I(VAS))));
  } else {
    // For a correction the rate after it counts, along with the matching mark in RE4.
    const int code = JpkInt(I(correction ? KVAT : VAT));
    const char reverse = JpkChar(I(correction ? RE4 : RE3));
    const char* rate = nullptr;
    switch (code) {
      case 1: rate = "23"; break;
      case 2: rate = "8"; break;
      case 8: rate = "5"; break;
      case 9: rate = "3"; break;
      case 12: rate = "4"; break;
      case 4: rate = "zw"; break;
      case 7: case 10: case 11: rate = "np"; break;
      // These codes are told apart by the mark alone: 'N' gives "0", anything else, a blank
      // included, gives "oo".
      case 3: case 5: case 6: case 13: rate = reverse == 'N' ? "0" : "oo"; break;
      default:
        // An unknown code warns the user, but the row is still appended with a blank rate.
        MessageWindow(kMwWarning, PrintfQStr("Błąd stawki VAT dokum. nr %s."_cp, number.c_str()), nullptr);
        rate = "  ";
        break;
    }
    SetJpkText(r.p12, rate);
  }
  return AppendJpkRow();
}
