// The JPK_FA file written from the rows table (see jpk_fa_file.h).
#include "common/jpk/jpk_fa_file.h"

#include <cstring>
#include <string>

#include "common/jpk/jpk_fa_variants.h"
#include "common/jpk/jpk_period.h"
#include "common/jpk/jpk_rows_table.h"
#include "common/jpk/jpk_values.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgFormCodeTag = 20188,    // KodFormularza with kodSystemowy and wersjaSchemy
};

// Gives null while the binding's table is not open, so the name is looked up only in a table that
// is there.
DbfField* Field(const TableBinding& b, const char* name) { return b.table ? BoundField(&b, name) : nullptr; }

const char* Mark(DbfField* f) { return JpkText(f); }
bool IsTrue(DbfField* f) { return std::strcmp(JpkText(f), "true") == 0; }
// A null field counts as zero, and a negative amount, as on a correction, counts as non-zero.
bool NonZero(DbfField* f) { return f && f4double(f) != 0; }

// Writes the record the rows table stands on: the fields in `r` follow the table's position, so
// the caller must not move it during the call. The order of the calls is the order of the elements
// in the file.
void WriteInvoice(const JpkFaVariant* v, const JpkRowFields& r, const std::string& seller,
                  const std::string& sellerAddress) {
  const std::string currency = JpkText(r.rc2);
  // An empty currency counts as PLN. "EUR" makes the invoice foreign in editions 3 and 4, but not
  // in 1 and 2, whose records have `invoiceCurrency` off.
  const bool foreign = v->invoiceCurrency && !currency.empty() && currency != "PLN";
  XmlElement(1, kXmlOpenTag, v->rowTypeAttribute ? XmlAttrTag("Faktura", "typ=\"G\"") : "Faktura");
  if (v->invoiceCurrency) XmlString(2, "KodWaluty", currency.empty() ? "PLN" : currency.c_str(), 0);
  XmlField(2, "P_1", r.dwy, 0);
  XmlField(2, "P_2A", r.nrd, 0);
  XmlField(2, "P_3A", r.nab, 0);
  XmlField(2, "P_3B", r.adr, 0);
  XmlString(2, "P_3C", seller.c_str(), 0);
  XmlString(2, "P_3D", sellerAddress.c_str(), 0);
  XmlField(2, "P_4A", r.p4a, 0);
  XmlField(2, "P_4B", r.p4b, 0);
  XmlField(2, "P_5A", r.p5a, 0);
  // An edition that knows only Polish tax numbers gets no other buyer's.
  const std::string buyer = JpkText(r.nip);
  // Only the length and the digits are tested here, not the check digit. A number stored with "PL"
  // in front has twelve characters, so edition 1 leaves it out as well.
  if (!v->polishBuyerNip || (buyer.size() == 10 && buyer.find_first_not_of("0123456789") == std::string::npos))
    XmlField(2, "P_5B", r.nip, 0);
  XmlField(2, "P_6", r.das, 0);
  // `zza` and `zpo` have two uses: here they hold the PLN tax of the second and third groups of a
  // foreign invoice, further down the amounts of a "ZAL" invoice. The uses do not meet, because no
  // edition record sets both `invoiceCurrency` and `headerCurrency`; a new edition has to keep it
  // so.
  const struct {
    const char *net, *vat, *pln;
    DbfField *netField, *vatField, *plnField;
  } groups[] = {{"P_13_1", "P_14_1", "P_14_1W", r.k[19], r.k[20], r.rn4},
                {"P_13_2", "P_14_2", "P_14_2W", r.k[17], r.k[18], r.zza},
                {"P_13_3", "P_14_3", "P_14_3W", r.k[15], r.k[16], r.zpo},
                {"P_13_4", "P_14_4", "P_14_4W", r.rn1, r.rn2, r.p10}};
  for (int g = 0; g < 4; ++g) {
    const auto& x = groups[g];
    if (g == 3 && !v->fourthRateGroup) break;
    // One non-zero amount is enough to write both: a net of 100.00 with no tax still gets its P_14
    // element. Only a group with both at zero is left out.
    if (!NonZero(x.netField) && !NonZero(x.vatField)) continue;
    XmlField(2, x.net, x.netField, 0);
    XmlField(2, x.vat, x.vatField, 0);
    if (foreign) XmlField(2, x.pln, x.plnField, 0);
  }
  // The base alone decides: with `rn3` at zero, P_14_5 is not written either, whatever `vna`
  // holds.
  if (v->ossTax != kFaNoP13_5 && NonZero(r.rn3)) {
    XmlField(2, "P_13_5", r.rn3, 0);
    if (v->ossTax == kFaP14_5Vat) XmlField(2, "P_14_5", r.vna, 0);
    if (v->ossTax == kFaP14_5Zero) XmlString(2, "P_14_5", "0", 0);
  }
  XmlField(2, "P_13_6", r.k[13], kXmlSkipZero);
  XmlField(2, "P_13_7", r.k[10], kXmlSkipZero);
  XmlField(2, "P_15", r.p15, 0);
  XmlString(2, "P_16", Mark(r.p16), 0);
  XmlString(2, "P_17", Mark(r.p17), 0);
  XmlString(2, "P_18", Mark(r.p18), 0);
  // `rc1` holds a 'T' mark, unlike the neighbouring fields, which already hold the text "true" or
  // "false" and are written as they are.
  if (v->invoiceCurrency) XmlString(2, "P_18A", JpkChar(r.rc1) == 'T' ? "true" : "false", 0);
  XmlString(2, "P_19", Mark(r.p19), 0);
  if (IsTrue(r.p19)) {
    XmlField(2, "P_19A", r.p19a, kXmlKeepCase);
    XmlField(2, "P_19B", r.p19b, kXmlKeepCase);
    XmlField(2, "P_19C", r.p19c, kXmlKeepCase);
  }
  XmlString(2, "P_20", "false", 0);
  XmlString(2, "P_21", "false", 0);
  if (v->invoiceCurrency) XmlString(2, "P_22", "false", 0);
  XmlString(2, "P_23", Mark(r.p23), 0);
  XmlString(2, "P_106E_2", Mark(r.pe2), 0);
  // Editions with an invoice currency get P_106E_3 on every invoice, the others only when it is
  // true. P_106E_3A needs a true mark in both cases.
  if (v->invoiceCurrency || IsTrue(r.pe3)) {
    XmlString(2, "P_106E_3", Mark(r.pe3), 0);
    if (IsTrue(r.pe3)) XmlField(2, "P_106E_3A", r.pe3a, kXmlKeepCase);
  }
  const std::string kind = JpkText(r.rod);
  XmlString(2, "RodzajFaktury", kind.c_str(), 0);
  if (kind == "KOREKTA") {
    XmlField(2, "PrzyczynaKorekty", r.kpk, 0);
    XmlField(2, "NrFaKorygowanej", r.knr, 0);
    XmlField(2, "OkresFaKorygowanej", r.kof, 0);
  }
  if (v->headerCurrency && kind == "ZAL") {
    XmlField(2, "ZALZaplata", r.zza, 0);
    XmlField(2, "ZALPodatek", r.zpo, 0);
  }
  XmlElement(1, 0, "Faktura");
}

void WriteLine(const JpkFaVariant* v, const JpkRowFields& r) {
  XmlElement(1, kXmlOpenTag, v->rowTypeAttribute ? XmlAttrTag("FakturaWiersz", "typ=\"G\"") : "FakturaWiersz");
  // The same field as P_2A of the invoice, which ties the line to its Faktura; the lines are not
  // nested in it.
  XmlField(2, "P_2B", r.nrd, 0);
  XmlField(2, "P_7", r.p07, 0);
  XmlField(2, "P_8A", r.p8a, 0);
  XmlField(2, "P_8B", r.p8b, 0);
  XmlString(2, "P_9A", JpkAmount(f4double(r.p9a)).c_str(), 0);
  XmlString(2, "P_9B", JpkAmount(f4double(r.p9b)).c_str(), 0);
  XmlString(2, "P_10", "0", 0);
  XmlField(2, "P_11", r.p11, 0);
  XmlField(2, "P_11A", r.p11a, 0);
  // A rate the edition's schema lacks is left out.
  const std::string oss = JpkText(r.rc3);
  // An OSS rate replaces the ordinary one. With `rc3` filled, edition 4 writes P_12_XII and the
  // others write no rate at all; with it empty, "oo" is written by editions 2 to 4 but not by
  // edition 1.
  if (oss.empty()) {
    const std::string rate = JpkText(r.p12);
    if (JpkFaRateAllowed(v, rate.c_str())) XmlString(2, "P_12", rate.c_str(), 0);
  } else if (v->ossLineRate) {
    XmlString(2, "P_12_XII", oss.c_str(), 0);
  }
  XmlElement(1, 0, "FakturaWiersz");
}

}  // namespace

long WriteJpkFaFile(const JpkFaVariant& variant, const JpkExportContext& period, const char* path,
                   const char* office) {
  const JpkFaVariant* v = &variant;
  const JpkExportContext* c = &period;
  if (!XmlOpenWhole(path)) return -2;
  const std::string root = v->root;
  XmlElement(0, kXmlOpenTag, root.c_str());
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string system = PrintfQStr("JPK_FA (%i)", v->variant);
  // The message supplies the element name together with its attributes, so the result serves as
  // the tag. For edition 4 the first value filled in is "JPK_FA (4)".
  const std::string formTag = PrintfQStr(MSGID(kMsgFormCodeTag), system.c_str(), "1-0");
  XmlString(2, formTag.c_str(), "JPK_FA", 0);
  XmlString(2, "WariantFormularza", LongQStr(v->variant, 0), 0);
  XmlString(2, "CelZlozenia", "1", 0);
  XmlString(2, "DataWytworzeniaJPK", IsoTimestamp(), 0);
  XmlString(2, "DataOd", JpkXmlDate(c->dateFrom).c_str(), 0);
  XmlString(2, "DataDo", JpkXmlDate(c->dateTo).c_str(), 0);
  if (v->headerCurrency) XmlString(2, "DomyslnyKodWaluty", "PLN", 0);
  XmlString(2, "KodUrzedu", office, 0);
  XmlElement(1, 0, "Naglowek");
  WriteSubjectHeaderXml(1, v->subjectWithoutPostOffice ? 1 : 0, v->ownIdentifier ? 1 : 0);

  const TableBinding& p = TaxpayerBinding;
  const std::string seller = JpkJoinedName(Field(p, "NA1"), Field(p, "NA2"));
  std::string sellerAddress;
  // Empty parts are skipped before the separator is added, so a taxpayer without a street gets no
  // doubled blank between town and house number.
  for (const char* n : {"KOD", "MIA", "ULI", "NRD", "NRM"}) {
    const std::string part = std::strcmp(n, "KOD") == 0 ? JpkPostalCode(Field(p, n)) : JpkText(Field(p, n));
    if (part.empty()) continue;
    if (!sellerAddress.empty()) sellerAddress += ' ';
    sellerAddress += part;
  }

  DbfTable* t = JpkRowsTable();
  const JpkRowFields& r = JpkRows();
  // Set once for both passes below, so invoices and lines come in the same order.
  if (JpkVatRowsBinding.tags[0]) d4tag_select(t, JpkVatRowsBinding.tags[0]);
  long n = 0, w = 0;
  double due = 0, lines = 0;
  // First pass, invoices only. `n` and `due` count just the rows written, so the control element
  // agrees with the file; with no such row it is still written, with zeros.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || JpkChar(r.typ) != 'S') continue;
    ++n;
    due += f4double(r.p15);
    WriteInvoice(v, r, seller, sellerAddress);
  }
  XmlElement(1, kXmlOpenTag, "FakturaCtrl");
  XmlString(2, "LiczbaFaktur", LongQStr(n, 0), 0);
  XmlString(2, "WartoscFaktur", JpkAmount(due).c_str(), 0);
  XmlElement(1, 0, "FakturaCtrl");
  if (v->headerCurrency) {
    XmlElement(1, kXmlOpenTag, "StawkiPodatku");
    const char* rates[] = {"0.23", "0.08", "0.05", "0.00", "0.00"};
    // The element numbers start at 1 and the array at 0: i = 2 writes Stawka3 with "0.05".
    for (int i = 0; i < 5; ++i) XmlString(2, PrintfQStr("Stawka%d", i + 1), rates[i], 0);
    XmlElement(1, 0, "StawkiPodatku");
  }
  // The second pass starts from the top again, because the lines follow all the invoices and their
  // control element, however the rows are mixed in the table.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || JpkChar(r.typ) != 'W') continue;
    ++w;
    lines += f4double(r.p11);
    WriteLine(v, r);
  }
  XmlElement(1, kXmlOpenTag, "FakturaWierszCtrl");
  XmlString(2, "LiczbaWierszyFaktur", LongQStr(w, 0), 0);
  XmlString(2, "WartoscWierszyFaktur", JpkAmount(lines).c_str(), 0);
  XmlElement(1, 0, "FakturaWierszCtrl");
  XmlElement(0, 0, root.c_str());
  // The number of lines is not returned. A result of 0 is a complete file without invoices, so
  // callers must test for a negative value to detect failure.
  return XmlCloseWhole(path, 1) == 0 ? n : -1;
}

